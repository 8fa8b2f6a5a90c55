// COrderBase / COrder: the property form, a property exchange into one XML
// node in compact mode (each value an attribute), in either direction.
#include "order/Order.h"
#include "xtp/XTPPropExchange.h"

namespace {

// Runs one list of calls for both saving and loading: each call is handed a field's current value
// and, on load, may replace it. The helpers pass enums and wider integers through a local of the
// type the exchange takes, and write back only while loading, so saving leaves those fields
// untouched. COrder runs the base list first and then adds its own entries. The key texts are the
// stored names, so a renamed key no longer finds values saved under the old one.
template <typename E>
void PxInt(CXTPPropExchange* px, const char* key, E& field)
{
    int v = static_cast<int>(field);
    PX_Int(px, key, v);
    if (px->IsLoading()) field = static_cast<E>(v);
}

// A character-coded field as a one-character text; an empty or absent text
// leaves the field as it was.
template <typename E>
void PxChar(CXTPPropExchange* px, const char* key, E& field)
{
    CString s(static_cast<char>(field));
    PX_String(px, key, s, "");
    // Going through unsigned char keeps a code of 0x80 or above positive where char is signed:
    // 0xC8 loads as 200, not -56.
    if (px->IsLoading() && !s.IsEmpty()) field = static_cast<E>(static_cast<unsigned char>(s[0]));
}

// The low 16 bits of a 32-bit field.
template <typename E>
void PxShort(CXTPPropExchange* px, const char* key, E& field)
{
    short v = static_cast<short>(static_cast<int32_t>(field) & 0xFFFF);
    PX_Short(px, key, v);
    // The upper half stays as the field held it before the load, and the uint16_t cast stops a
    // negative short from overwriting it with sign bits: -2 loaded into 0x00010005 gives
    // 0x0001FFFE.
    if (px->IsLoading())
        field = static_cast<E>(static_cast<int32_t>((static_cast<uint32_t>(field) & 0xFFFF0000u) | static_cast<uint16_t>(v)));
}

// A time value as a signed 32-bit number (the form's own width).
void PxTime(CXTPPropExchange* px, const char* key, int64_t& t)
{
    LONG v = static_cast<LONG>(static_cast<uint32_t>(static_cast<uint64_t>(t) & 0xFFFFFFFFu));
    PX_Long(px, key, v, 0);
    // The assignment widens with the sign, so a stored -1 comes back as -1.
    if (px->IsLoading()) t = v;
}

}  // namespace

void COrderBase::DoPropExchange(CXTPPropExchange* px)
{
    if (!px) return;
    px->SetCompactMode(TRUE);
    PX_Int(px, "Vol", nVol);
    PX_Int(px, "VolMatch", nVolMatch);
    PX_Int(px, "VolCancel", nVolCancel);
    PX_DWord(px, "ActionFlag", nActionFlag);
    PX_Int(px, "OrderStatus", nOrderStatus);
    PX_Double(px, "dVol", dVol);
    PX_Double(px, "dVolMatch", dVolMatch);
    PX_Double(px, "dVolCancel", dVolCancel);
    PX_Double(px, "dVolUserCancel", dVolUserCancel);
    PX_Double(px, "dVolQcurrent", dVolQcurrent);
    PX_Int(px, "SupportGtC", nSupportGTC);
    PX_Int(px, "DP", nDP);
    PX_Int(px, "OddDP", OddDP);
    PX_Int(px, "OrderDP", OrderDP);
    PX_Int(px, "DispDP", DispDP);
    PX_Int(px, "SettleCurrency", SettleCurrency);
    PxInt(px, "ETT", eETT);
    PX_Double(px, "Price", fPrice);
    PxChar(px, "BS", eBS);
    PxChar(px, "Cond", eCond);
    PxShort(px, "DealType", eType);
    PxShort(px, "TT", eTT);
    PxShort(px, "OT", eOT);
    PxShort(px, "PT", ePT);
    PxShort(px, "Offset", eOffset);
    PxShort(px, "OffsetTrade", OffsetTrade);
    PX_DWord(px, "OFT", dwOFT);
    PxTime(px, "DealTime", DealTime);
    PxTime(px, "OrderDateTime", OrderDateTime);
    PX_String(px, "OrderDateTimeMillisecond", OrderDateTimeMillisecond);
    PxTime(px, "ConfirmDateTime", ConfirmDateTime);
    PX_String(px, "ConfirmDateTimeMillisecond", ConfirmDateTimeMillisecond);
    // The stamps follow the time values, in both directions.
    const int64_t times[STAMP_COUNT] = {DealTime, AuxDateTime, OrderDateTime, ConfirmDateTime};
    // Must come after the PxTime calls, so that a load builds the stamps from the values just
    // read. AuxDateTime is not exchanged here, so its stamp comes from the value the order already
    // holds. The order of times decides which stamp each value fills.
    for (int i = 0; i < STAMP_COUNT; ++i) TimeStamp[i] = COrderTimeStamp::FromTime(times[i]);
    PX_String(px, "ID", strProdID);
    PX_String(px, "ID2", strProdID2);
    PX_String(px, "Name", strProdName);
    // With "" as the default, an attribute missing on load clears the text instead of keeping the
    // old one.
    PX_String(px, "TSID", strTSID, "");
    PX_String(px, "EmergeBroker", strEmergeBroker);
    PX_String(px, "EmergeBrokerName", strEmergeBrokerName);
    PX_String(px, "CreatorAcc", strAccCreator);
    PX_String(px, "DealAcc", strAccDeal);
    PX_String(px, "DealAccUI", strAccUI);
    PX_String(px, "OID", strOID, "");
    PX_String(px, "OMID", strOMID, "");
    PX_String(px, "ODID", strODID, "");
    PX_String(px, "OrderNo", strOrderNo, "");
    PX_String(px, "OrderNo2", OrderNo2, "");
    PX_String(px, "StatusDesc", strStatusDesc, "");
    PX_String(px, "OrderSource", strOrderSource, "");
    PX_String(px, "CurrencyID", strCurrencyID, "");
    PX_String(px, "CurrencyName", strCurrencyName, "");
    PX_String(px, "MarketName", strMarketName, "");
    PX_String(px, "SSID", strAccSSID, "");
    PxShort(px, "Session", Session);
    PX_Int(px, "ShowConfirm", ShowConfirm);
    PxInt(px, "Kind", Kind);
}

void COrder::DoPropExchange(CXTPPropExchange* px)
{
    if (!px) return;
    COrderBase::DoPropExchange(px);
    px->SetCompactMode(TRUE);
    PX_Int(px, "ChkUI", ChkUI);
    for (int i = 0; i < HOLDING_COUNT; ++i) {
        CString key;
        // The slot index is part of the stored name (Holding0, Holding1 and so on), so reordering
        // the slots would load saved values into the wrong ones.
        key.Format("%s%d", "Holding", i);
        PX_Int(px, key, varData.nSlot[i], 0);
    }
    // A missing value loads as -1, which keeps it distinct from a stored 0.
    PX_Int(px, "SubMode", SubMode, -1);
    PX_String(px, "GroupID", GroupID, "");
}
