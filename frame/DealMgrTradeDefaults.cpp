// Trade defaults, simulated trading, the order-bar type and settings, the fee
// and tax rules, and the trade units with their conversions.
#include "frame/DealMgrConfig.h"

#include "nxproxy/NXObj.h"
#include "order/OrderLotSize.h"
#include "order/OrderUtil.h"
#include "ridavuv/StockKey.h"

using vx::config::ForEachItem;
using vx::config::OpenSection;

// Static like the rules they describe: COrderUtil holds one set for the process, so every CDealMgr
// has to see the same state.
int CDealMgr::s_bTaxFeeSet = 0;
CString CDealMgr::s_strTaxFeeTSID;
int CDealMgr::s_bTaxFeeUsed = 0;

// Reads the service's section into locals first, so rec stays untouched when the section cannot be
// opened. An attribute that is absent takes the default given in its PX_ call.
int CDealMgr::GetTradeDefaultSetting(const CString& strTSID, TradeDefaultSetting& rec)
{
    // TRUE makes this a loading exchange: the PX_ calls below read from the XML into the
    // variables.
    CXTPPropExchangeXMLNode px(TRUE, nullptr, "TradeDefault");
    if (!OpenSection(*this, strTSID, "TradeDefault", px)) return 0;
    px.SetCompactMode(TRUE);
    CString bs;
    int gtc = 0, rowColor = 0, confirmAC = 0, autoOffset = 0, hkDirt = 0, iOrderType = 0, firstPW = 0, sendLimit = 0;
    int clearType = 1, etfUnit = 1, delay = 0, news = 0, oddLot = 0;
    double rate = 0.05;
    PX_String(&px, "BS", bs, "");
    PX_Int(&px, "EnableGTC", gtc, 0);
    PX_Int(&px, "RowColorType", rowColor, 0);
    PX_Int(&px, "ConfirmAC", confirmAC, 0);
    PX_Int(&px, "AutoOffset", autoOffset, 0);
    PX_Int(&px, "HKDirt", hkDirt, 0);
    PX_Int(&px, "IOrderType", iOrderType, 0);
    PX_Int(&px, "FirstTimePW", firstPW, 0);
    PX_Int(&px, "SendLimit", sendLimit, 0);
    PX_Int(&px, "TradeBarClearType", clearType, 1);
    PX_Int(&px, "OverseaETFUnit", etfUnit, 1);
    PX_Int(&px, "ExecDelayTime", delay, 0);
    PX_Int(&px, "NewsEmbed", news, 0);
    PX_Double(&px, "CreditLoadModifyRate", rate, 0.05);
    PX_Int(&px, "IntradayOddLot", oddLot, 0);
    // Only the first byte counts, and an empty text becomes 'N'.
    rec.BS = bs.IsEmpty() ? 'N' : static_cast<unsigned char>(bs[0]);
    // The switches are on for exactly 1; a 2 in the file reads as off. The settings that are not
    // switches keep their number as it is.
    rec.EnableGTC = gtc == 1;
    rec.RowColorType = rowColor;
    rec.ConfirmAC = confirmAC == 1;
    rec.AutoOffset = autoOffset == 1;
    rec.HKDirt = hkDirt == 1;
    rec.IOrderType = iOrderType;
    rec.FirstTimePW = firstPW;
    rec.SendLimit = sendLimit;
    rec.TradeBarClearType = clearType;
    rec.OverseaETFUnit = etfUnit == 1;
    rec.ExecDelayTime = delay;
    rec.NewsEmbed = news;
    rec.CreditLoadModifyRate = rate;
    rec.IntradayOddLot = oddLot == 1;
    return 1;
}

int CDealMgr::GetTradeDefault(TradeDefaultSetting& rec)
{
    rec = m_TradeDefault;
    return 1;
}

int CDealMgr::SetTradeDefault(TradeDefaultSetting rec)
{
    m_TradeDefault = rec;
    return 1;
}

// An empty TSID means the active service. The result 1 says that a service was known; when its
// section cannot be opened, the defaults in use simply stay.
int CDealMgr::UpdateTradeDefault(CString strTSID)
{
    if (strTSID.IsEmpty()) strTSID = GetActServiceTSID();
    if (strTSID.IsEmpty()) return 0;
    GetTradeDefaultSetting(strTSID, m_TradeDefault);
    return 1;
}

// The value is matched as a whole, not bit by bit: 4 gives 1, 8 and 16 give 2, and 12 falls to 0
// like any other number.
int CDealMgr::GetDefaultSimType(int nEnableSim)
{
    switch (nEnableSim) {
    case 4: return 1;
    case 8:
    case 16: return 2;
    default: return 0;
    }
}

int CDealMgr::IsTradeSimType(int nType) { return nType == m_nTradeSimType ? 1 : 0; }

// Without an active service or its section, the type set before stays.
int CDealMgr::InitDefaultTradeSimType()
{
    CString tsid = GetActServiceTSID();
    if (tsid.IsEmpty()) return 0;
    CXTPPropExchangeXMLNode px(TRUE, nullptr, "TradeDefault");
    if (!OpenSection(*this, tsid, "TradeDefault", px)) return 0;
    px.SetCompactMode(TRUE);
    int enableSim = 0;
    PX_Int(&px, "EnableSim", enableSim, 0);
    m_nTradeSimType = GetDefaultSimType(enableSim);
    return 1;
}

int CDealMgr::InitTradeBarType(const CString& strTSID)
{
    CString doc = NXGetTradeConfig(0, strTSID);
    CXTPPropExchangeXMLNode px(TRUE, nullptr, "WQConfig");
    if (!px.LoadFromString(doc) || !px.OnBeforeExchange()) return 0;
    px.SetCompactMode(TRUE);
    CXTPPropExchangeSection docs(px.GetSection("GroupDocs"));
    int type = 0;
    PX_Int(&docs, "TradeBarType", type, 0);
    m_nTradeBarType = type;
    return 1;
}

// Returns the number of settings held for the service. A repeated call for the same TSID, compared
// with case, answers from the list without reading again.
int CDealMgr::InitTradeBarSetting(const CString& strTSID)
{
    if (!m_strTradeBarTSID.IsEmpty() && strTSID == m_strTradeBarTSID) return static_cast<int>(m_arrTradeBarSetting.GetSize());
    ClaerTradeBarSetting();
    // The settings of the TSID read before are gone now; forgetting it too makes
    // the next call for it read again instead of answering from an empty list.
    m_strTradeBarTSID.Empty();
    CXTPPropExchangeXMLNode px(TRUE, nullptr, "TradeBarSetting");
    if (!OpenSection(*this, strTSID, "TradeBarSetting", px)) return 0;
    int count = 0;
    ForEachItem(&px, "Item", true, [&](CXTPPropExchange* item) {
        TradeBarSetting s;
        PX_Int(item, "Deal", s.Deal, 99);
        PX_Int(item, "Offset", s.Offset, 15);
        PX_Int(item, "Cond", s.Cond, 15);
        PX_Int(item, "FOKAct", s.FOKAct, 1);
        PX_Int(item, "IOCAct", s.IOCAct, 1);
        // 99 is the default for a missing Deal, so an item without one, or with 99 itself, is left
        // out and not counted.
        if (s.Deal == 99) return;
        m_arrTradeBarSetting.Add(new TradeBarSetting(s));
        ++count;
    });
    // Set only after the read, so a section that could not be opened is tried again on the next
    // call.
    m_strTradeBarTSID = strTSID;
    return count;
}

// The first setting for the deal type wins. When none matches, or the service has no settings, rec
// is left alone.
int CDealMgr::GetTradeBarSetting(const CString& strTSID, NX_DEAL eDeal, TradeBarSetting& rec)
{
    if (InitTradeBarSetting(strTSID) == 0) return 0;
    for (INT_PTR i = 0; i < m_arrTradeBarSetting.GetSize(); ++i) {
        const TradeBarSetting* s = m_arrTradeBarSetting.GetAt(i);
        if (s && s->Deal == eDeal) {
            rec = *s;
            return 1;
        }
    }
    return 0;
}

// The sequence follows the order of the settings, without removing repeats. Settings that
// translate to markets 0 and 1 give 0, 1, 7. On a return of 0 the caller's array is unchanged.
int CDealMgr::GetTradeBarSeq(const CString& strTSID, CUIntArray* pSeq)
{
    if (!pSeq || InitTradeBarSetting(strTSID) == 0) return 0;
    pSeq->RemoveAll();
    bool stocks = false;
    for (INT_PTR i = 0; i < m_arrTradeBarSetting.GetSize(); ++i) {
        int market = TransDealTypeToTradeType(m_arrTradeBarSetting.GetAt(i)->Deal);
        pSeq->Add(static_cast<UINT>(market));
        if (market == 0) stocks = true;
    }
    if (stocks) pSeq->Add(7);  // listed stocks bring the odd-lot bar with them
    return 1;
}

// ---- trade units

// The fee and tax rules are the order utilities' own, shared by the whole
// process: they are those of the active service, read once for it and kept
// until another service becomes active. A service whose sections the
// utilities refuse leaves no rules at all, rather than another service's
// rates. Without an active service what is set stays.
int CDealMgr::InitTaxAndFee()
{
    // Set before anything can fail, so it stays 1 whatever the outcome.
    s_bTaxFeeUsed = 1;
    CString tsid = GetActServiceTSID();
    if (s_bTaxFeeSet && (tsid.IsEmpty() || tsid.CompareNoCase(s_strTaxFeeTSID) == 0)) return 1;
    CString fee, tax;
    GetRate(tsid, "FeeRate", fee);
    GetRate(tsid, "TaxRate", tax);
    // The fee rules may already have been taken when the tax rules are refused, so both are reset;
    // otherwise new fees would stand beside the old service's taxes.
    if (!COrderUtil::SetFeeSpec(fee) || !COrderUtil::SetTaxSpec(tax)) {
        COrderUtil::SetFeeSpec("");
        COrderUtil::SetTaxSpec("");
        // With the flag down, the next call reads the rates again, even for the same service.
        s_bTaxFeeSet = 0;
        s_strTaxFeeTSID.Empty();
        return 0;
    }
    s_bTaxFeeSet = 1;
    s_strTaxFeeTSID = tsid;
    return 1;
}

// Puts the converters in use away under their service and brings back those
// of strTSID, when they were loaded before; else they load on first use.
void CDealMgr::SwitchTradeUnits(const CString& strTSID)
{
    auto move = [](CTradeUnitMap& from, CTradeUnitMap& to) {
        POSITION pos = from.GetStartPosition();
        while (pos) {
            CString key;
            CTradeUnitConverter* conv = nullptr;
            from.GetNextAssoc(pos, key, conv);
            to.SetAt(key, conv);
        }
        // The converters now belong to the other map, so the entries are dropped here without
        // deleting the objects.
        from.RemoveAll();
    };
    CString next = strTSID;
    // Upper case makes spellings that differ only in case one service. InitTradeUnitSetting stores
    // its TSID the same way, and the comparison below depends on it.
    next.MakeUpper();
    if (m_bTradeUnitLoaded && m_strTradeUnitTSID == next) return;
    if (m_bTradeUnitLoaded) {
        auto& kept = m_mapTradeUnitKept[m_strTradeUnitTSID];
        if (!kept) kept = std::make_unique<CTradeUnitMap>(10);
        kept->Clear();
        move(m_mapTradeUnit, *kept);
    }
    m_mapTradeUnit.Clear();
    // From here until a kept set is found nothing counts as loaded, which is what lets
    // InitTradeUnitSetting read the new service.
    m_bTradeUnitLoaded = 0;
    m_strTradeUnitTSID.Empty();
    auto it = m_mapTradeUnitKept.find(next);
    if (it != m_mapTradeUnitKept.end() && it->second) {
        move(*it->second, m_mapTradeUnit);
        // A set is either in use or kept, not both. Going from A to B and back, A is put away and
        // B is read on first use; the return puts B away and brings A back without reading.
        m_mapTradeUnitKept.erase(it);
        m_bTradeUnitLoaded = 1;
        m_strTradeUnitTSID = next;
    }
}

int CDealMgr::InitTradeUnitSetting(const CString& strTSID)
{
    // Returns at once for any loaded set, whatever strTSID says. A change of service therefore has
    // to go through SwitchTradeUnits first, as GetTradeUnitConverter does.
    if (m_bTradeUnitLoaded) return 1;
    CXTPPropExchangeXMLNode px(TRUE, nullptr, "TradeUnit");
    if (!OpenSection(*this, strTSID, "TradeUnit", px)) return 0;
    // One working converter for all items: a group keeps the unit factors of
    // the groups before it unless it sets the same names again.
    CTradeUnitConverter work;
    ForEachItem(&px, "Item", false, [&](CXTPPropExchange* item) {
        CString id;
        PX_String(item, "ID", id, "");
        if (id.IsEmpty()) return;
        struct Field {
            LPCTSTR name;
            void (CTradeUnitConverter::*set)(const CString&);
        };
        static const Field kFields[] = {
            {"TBarBigUnit", &CTradeUnitConverter::SetTBarBigUnit},
            {"TBarSmallUnit", &CTradeUnitConverter::SetTBarSmallUnit},
            {"QueryBigUnit", &CTradeUnitConverter::SetQueryBigUnit},
            {"QuerySmallUnit", &CTradeUnitConverter::SetQuerySmallUnit},
            {"NormalShowUnit", &CTradeUnitConverter::SetNormalShowUnit},
            {"BigTradeUnit", &CTradeUnitConverter::SetBigTradeUnit},
            {"SmallTradeUnit", &CTradeUnitConverter::SetSmallTradeUnit},
            {"SymbolGroupName", &CTradeUnitConverter::SetSymbolGroupName},
            {"ST", &CTradeUnitConverter::SetST},
            {"SST", &CTradeUnitConverter::SetSST},
        };
        // Every field is set, with an empty text where the attribute is missing, so these texts do
        // not carry over from one group to the next.
        for (const Field& f : kFields) {
            CString v;
            PX_String(item, f.name, v, "");
            (work.*f.set)(v);
        }
        ForEachItem(item, "Unit", false, [&](CXTPPropExchange* unit) {
            CString name;
            double factor = 0;
            PX_String(unit, "Name", name, "");
            PX_Double(unit, "TradeUnit", factor, 0);
            work.SetUnit(name, factor);
        });
        // The id "ST_SST" is a placeholder: with ST 1 and SST 2 it becomes "1_2", the same form as
        // the key GetTradeUnitConverter builds from a symbol's type and subtype.
        if (id.CompareNoCase("ST_SST") == 0) id.Format("%s_%s", work.GetST().GetString(), work.GetSST().GetString());
        CString piece;
        for (int i = 0; AfxExtractSubString(piece, id, i, ';'); ++i) {
            try {
                // An id such as "A;B" names two entries. Each gets its own copy, because the map
                // owns its converters and deletes them one by one.
                auto* copy = new CTradeUnitConverter(work);
                copy->SetID(piece);
                CTradeUnitConverter* old = nullptr;
                // A later group with the same id replaces the earlier one, whose converter must be
                // deleted here since the map holds plain pointers.
                if (m_mapTradeUnit.Lookup(piece, old)) delete old;
                m_mapTradeUnit.SetAt(piece, copy);
            } catch (const std::exception&) {
            }
        }
    });
    // Set even if the section had no items, so an empty section is not read on each lookup.
    m_bTradeUnitLoaded = 1;
    m_strTradeUnitTSID = strTSID;
    m_strTradeUnitTSID.MakeUpper();
    return 1;
}

// Looks for the symbol itself first, then for its type and subtype, so an entry for one symbol
// overrides its group. The map keeps ownership: callers must not delete the converter, and must
// expect null.
CTradeUnitConverter* CDealMgr::GetTradeUnitConverter(const CString& strSymbolID)
{
    CString tsid = GetActServiceTSID();
    // Without an active service the set in use stays.
    if (!tsid.IsEmpty()) SwitchTradeUnits(tsid);
    if (!m_bTradeUnitLoaded && !InitTradeUnitSetting(tsid)) return nullptr;
    if (strSymbolID.IsEmpty()) return nullptr;
    CTradeUnitConverter* conv = nullptr;
    if (m_mapTradeUnit.Lookup(strSymbolID, conv)) return conv;
    CStaticKey key;
    CString field;
    // The key is given the symbol only through this call, so it has to come before the type and
    // subtype are asked for; the field text is not used.
    key.GetFieldString(strSymbolID, 110, field);
    CString groupKey;
    groupKey.Format("%d_%d", key.GetSymbolType(), key.GetSubType());
    return m_mapTradeUnit.Lookup(groupKey, conv) ? conv : nullptr;
}

int CDealMgr::UnitConvert(const CString& strSymbolID, const CString& strFrom, const CString& strTo, double dValue,
                          double& dResult)
{
    // Where there is a converter its answer is final, failure included; the lot size below is not
    // tried after it.
    if (CTradeUnitConverter* conv = GetTradeUnitConverter(strSymbolID)) return conv->UnitConvert(strFrom, strTo, dValue, dResult);
    // The same unit on both sides needs no lot size, so this works for unit names unknown here
    // too.
    if (strFrom.CompareNoCase(strTo) == 0) {
        dResult = dValue;
        return 1;
    }
    // Without a converter only lots and shares are known, through the lot size;
    // their names are the string table's: lot and number of lots, share and
    // number of shares.
    auto named = [](const CString& unit, UINT word, UINT count) {
        CString a, b;
        a.LoadString(word);
        b.LoadString(count);
        // The empty test keeps an empty unit from matching a string that could not be loaded.
        return !unit.IsEmpty() && (unit.CompareNoCase(a) == 0 || unit.CompareNoCase(b) == 0);
    };
    auto classify = [&](const CString& unit) {
        if (named(unit, 49011, 49165)) return 2;
        if (named(unit, 49012, 49166)) return 1;
        return 0;
    };
    int from = classify(strFrom), to = classify(strTo);
    // The value is passed through unchanged, but the 0 tells the caller that it was not converted.
    if (from == 0 || to == 0) {
        dResult = dValue;
        return 0;
    }
    int found = 0;
    LONG lot = OrderLotSize(strSymbolID, &found);
    // A lot size of 0 is refused as well, since shares are divided by it below.
    if (!found || lot == 0) {
        dResult = dValue;
        return 0;
    }
    // With a lot of 1000, 3 lots become 3000 shares and 500 shares become 0.5 lots; nothing is
    // rounded.
    if (from == 2 && to == 1) dResult = dValue * lot;
    else if (from == 1 && to == 2) dResult = dValue / lot;
    else dResult = dValue;
    return 1;
}

int CDealMgr::TradeUnitConvertBig2Small(const CString& strSymbolID, double dValue, double& dResult)
{
    CString big, small;
    if (CTradeUnitConverter* conv = GetTradeUnitConverter(strSymbolID)) {
        big = conv->GetBigTradeUnit();
        small = conv->GetSmallTradeUnit();
    } else {
        // These are the names UnitConvert recognises as lot and share, so the conversion still
        // works through the lot size when there is no converter.
        big.LoadString(49011);
        small.LoadString(49012);
    }
    return UnitConvert(strSymbolID, big, small, dValue, dResult);
}
