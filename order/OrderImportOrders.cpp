// COrder: imports of the live rows: order and fill rows of stocks, overseas
// stocks, futures and options, order details, open interest, the answers to
// new orders and changes, conditional-order rows and holding rows.
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "markets/ExchangeDate.h"
#include "order/OrderImport.h"
#include "qdproxy/QDProxy.h"
#include "vxutil/VxLogMgr.h"
#include "win/Clock.h"

#include <ctime>

using namespace orderimport;

// Fills an order object from one row or answer of the trading proxy, with a separate import for
// each kind. An import writes straight into the object it is called on and returns 1. Where the
// symbol step takes eType, the product is settled before it, and prices, quantities, ids and times
// follow in no fixed order. An import that turns a trade type down returns through this function,
// which logs if there is a log manager and gives 0. Fields written before that point keep their
// new values, so 0 does not mean an untouched order.
int orderimport::Refuse(const char* import, const char* what)
{
    if (CVxLogMgr* log = LogMgr()) log->WriteLog(1, "COrder", import, CString(what) + " out of range: record refused");
    return 0;
}

namespace {

// The order-row fields the stock and overseas rows share. Gives the deal
// time's offset from UTC, for its stamp.
template <class R>
long OrderRowCommon(COrder& o, const R& r)
{
    FormType(o, r.nOFT);
    o.eBS = SideCode(r.nBS);
    o.eOT = COrderUtil::ConvertNXP_OT(NXP_OTType(r.nOT));
    o.ePT = COrderUtil::Transform(NXP_PTType(r.nPT));
    o.ePayType = COrderUtil::Transform(NXP_PAYType(r.nPayType));
    o.fPrice = r.fPrice;
    o.fMatchAvgPrice = r.fMatchAvgPrice;
    o.nActionFlag = r.nActionFlag;
    long dealOffset;
    // The row gives a day without a time, so the deal time is taken at time 0 of that day. The
    // offset found here goes back to the caller, because the stamp cannot be built from DealTime
    // alone.
    o.DealTime = COrderUtil::ConvertTime(r.nDate, 0, dealOffset);
    Put(o.m_strExchCode, r.szExchCode);
    Put(o.strAccDeal, r.szAccount);
    Put(o.strOrderNo, r.szOrderNo);
    Put(o.strOID, r.szOID);
    Put(o.strOrderKey, r.szOrderKey);
    Put(o.strOrderSource, r.szOrderSource);
    ActionTexts(o, r);
    Put(o.CID, r.szCID);
    Outcome(o, r);
    o.eETT = NX_ETT_1;
    return dealOffset;
}

}  // namespace

// Joins the day of an order already held with the time of day from an answer that carries no date.
int64_t orderimport::TimeOnOrderDay(int64_t orderTime, int32_t time)
{
    std::tm lt{};
    // tm counts years from 1900 and months from 0, so 5 March 2024 gives (124 + 1900) * 10000 + (2
    // + 1) * 100 + 5 = 20240305. An order time of 0 or less, or a failed conversion, falls through
    // to the market day.
    if (orderTime > 0 && vx::LocalTime(static_cast<std::time_t>(orderTime), lt))
        return Time((lt.tm_year + 1900) * 10000 + (lt.tm_mon + 1) * 100 + lt.tm_mday, time);
    // An order built without a date: the answer has just come, so its day is
    // today in the markets' calendar, to which the answer's time belongs.
    return Time(markets::ExchangeDate(), time);
}

int COrder::ImportQueryResData(const NXP_QUERYORDER_RECORD& r)
{
    // Comes first because later steps read what it settles: the flag test reads eTT and the symbol
    // step takes eType.
    ProxyTT(*this, r.nTT);
    const long dealOffset = OrderRowCommon(*this, r);
    Quantities(*this, r);
    nVolQcurrent = r.nVolQcurrent;
    // Needs both the price from the shared part and the quantity, so it stays below them: 2000 at
    // 15.5 stores 31000.
    SetSlotDouble(0, nVol * fPrice);
    // The emerging board's flag 4 only means something in simulated trading.
    CDealMgr* dm = DealMgr();
    // Clears bit 4 alone, so 7 becomes 3. Without a deal manager the order counts as not simulated
    // and the bit goes too.
    if (eTT == NX_TT_EMERGE && !(dm && dm->IsTradeSimType(1))) nActionFlag &= ~4u;

    // A second date that reads as 0 counts as absent. Both AuxDateTime and its stamp are then made
    // from -1, so the two must keep using this same test.
    const bool hasDate2 = Int(r.szDate2) != 0;
    CString ms;
    AuxDateTime = hasDate2 ? TimeText(r.szDate2, r.szTime2, ms) : -1;
    long orderOffset;
    const std::string_view orderDate = View(r.szOrderDate), orderTime = View(r.szOrderTime);
    OrderDateTime = COrderUtil::ConvertTime(orderDate, orderTime, OrderDateTimeMillisecond, orderOffset);
    // A confirmation of the order's own moment, as most rows carry, is not read twice.
    if (OrderDateTime > 0 && View(r.szConfirmDate) == orderDate && View(r.szConfirmTime) == orderTime) {
        // Value and milliseconds are copied together. An order time that did not convert never
        // gets here, so the confirmation texts are then read on their own.
        ConfirmDateTime = OrderDateTime;
        ConfirmDateTimeMillisecond = OrderDateTimeMillisecond;
    } else {
        ConfirmDateTime = TimeText(r.szConfirmDate, r.szConfirmTime, ConfirmDateTimeMillisecond);
    }
    if (ConfirmDateTime <= 0) ConfirmDateTime = OrderDateTime;

    Put(ROID, r.szROID);
    Symbol(*this, r.szSymbol, eType);
    Put(strEmergeBroker, r.szEmergeBroker);
    if (!strEmergeBroker.IsEmpty()) strEmergeBroker.Trim();  // only emerging-board rows name one
    // Where these imports set nDP, it is 2 for stock rows, 3 for overseas rows and 4 for futures
    // and options.
    nDP = 2;
    eCond = Transform(NXP_FCondType(r.nCond));

    TimeStamp[STAMP_DEAL] = Built(DealTime, dealOffset);
    TimeStamp[STAMP_AUX] = hasDate2 ? Stamp(r.tsDate2) : Built(-1);
    TimeStamp[STAMP_ORDER] = StampOr(r.tsOrder, OrderDateTime, orderOffset);
    // The row's own confirmation stamp wins, then the order's stamp, and only when both are empty
    // is one built from ConfirmDateTime. STAMP_ORDER must therefore be filled before this step.
    if (r.tsConfirm.tTime > 0) TimeStamp[STAMP_CONFIRM] = Stamp(r.tsConfirm);
    else if (!TimeStamp[STAMP_ORDER].IsEmpty()) TimeStamp[STAMP_CONFIRM] = TimeStamp[STAMP_ORDER];
    else TimeStamp[STAMP_CONFIRM] = Built(ConfirmDateTime);
    return 1;
}

int COrder::ImportHKQueryResData(const NXP_QUERYORDER_RECORD_HK& r)
{
    eType = NX_DEAL_HK;
    SubMode = 4;
    // A refusal here comes before any price, quantity or id is taken, but eType and SubMode have
    // already changed.
    if (!OverseasTT(r.nTT, eTT)) return Refuse("ImportHKQueryResData", "trade type");
    // The returned offset is dropped because this import fills no TimeStamp entries.
    OrderRowCommon(*this, r);
    dVol = r.dVol;
    dVolMatch = r.dVolMatch;
    dVolCancel = r.dVolCancel;
    dVolQcurrent = r.dVolQcurrent;
    // Overseas rows work out the amount from dVol, not from nVol as stock rows do.
    SetSlotDouble(0, dVol * fPrice);
    AuxDateTime = TimeIfDate(Int(r.szDate2), Int(r.szTime2));
    OrderDateTime = Int(r.szOrderDate) ? TimeText(r.szOrderDate, r.szOrderTime, OrderDateTimeMillisecond) : 0;
    ConfirmDateTime = TimeText(Txt(r.szConfirmDate), CString(), ConfirmDateTimeMillisecond);
    if (ConfirmDateTime <= 0) ConfirmDateTime = OrderDateTime;
    Symbol(*this, Txt(r.szSymbol), eType);
    nDP = 3;
    strCurrencyID = Txt(r.szCurrency);
    SettleCurrency = Int(r.szSettleCurrency);
    Kind = ConvertNXP_KIND(NXP_KIND(r.nKind));
    return 1;
}

// Takes the same row struct as ImportHKQueryResData but reads it by other rules: the trade type
// goes through OwnTT, and quantities go through the shared Quantities step instead of the dVol
// fields.
int COrder::ImportAuthQueryResData(const NXP_QUERYORDER_RECORD_HK& r)
{
    if (!OwnTT(*this, r.nTT)) return Refuse("ImportAuthQueryResData", "trade type");
    strAccDeal = Txt(r.szAccount);
    // The price type is cast as it stands, where the other order rows pass it through Transform.
    ePT = NX_PT(r.nPT);
    nActionFlag = r.nActionFlag;
    OrderDateTime = TimeText(r.szOrderDate, r.szOrderTime, OrderDateTimeMillisecond);
    StockSymbolSide(*this, r);
    Quantities(*this, r);
    fPrice = r.fPrice;
    strCurrencyID = Txt(r.szCurrency);
    fMatchAvgPrice = r.fMatchAvgPrice;
    strOrderNo = Txt(r.szOrderNo);
    Outcome(*this, r);
    strActionDesc = Txt(r.szActionDesc);
    strOrderSource = Txt(r.szOrderSource);
    DealTime = Time(r.nDate, 0);
    strOID = Txt(r.szOID);
    strOrderKey = Txt(r.szOrderKey);
    // Bit 1 is set for every row and bit 2 joins it when nOFT is 2, so the result is 1 or 3.
    dwOFT = 1;
    if (r.nOFT == 2) dwOFT |= 2;
    return 1;
}

int COrder::ImportMatchResData(const NXP_QUERYMATCH_RECORD& r)
{
    // The fill imports assign 4 outright, which drops any bits the object held before.
    dwOFT = 4;
    eType = Convert(NXP_TTType(r.nTT));
    eOT = ConvertNXP_OT(NXP_OTType(r.nOT));
    strAccDeal = Txt(r.szAccount);
    OrderDateTime = TimeText(r.szMatchDate, r.szMatchTime, OrderDateTimeMillisecond);
    TimeStamp[STAMP_ORDER] = Stamp(r.tsMatch);
    // The account, match time and stamp are already written here, so a refused row leaves them in
    // the object.
    if (!OwnTT(*this, r.nTT)) return Refuse("ImportMatchResData", "trade type");
    eBS = SideFlag(r.nBS);
    Symbol(*this, Txt(r.szSymbol), eType);
    nVol = r.nVol;
    fPrice = r.fPrice;
    FillSlots(*this, r);
    StockFillIds(*this, r);
    DealTime = Time(r.nDate, 0);
    eCond = Transform(NXP_FCondType(r.nCond));
    eETT = NX_ETT_1;
    return 1;
}

namespace {

// What an overseas fill row gives every import of it: the symbol and side,
// price, quantity, amounts, ids and currencies.
void HKFillRow(COrder& o, const NXP_QUERYMATCH_RECORD_HK& r)
{
    StockSymbolSide(o, r);
    o.fPrice = r.fPrice;
    // Only the dVol quantity is copied here. ImportHKMatchResData adds nVol itself, while
    // ImportMatchReportResData does not.
    o.dVol = r.dVol;
    FillSlots(o, r);
    FillIds(o, r);
    o.strOrderSource = Txt(r.szOrderSourceHK);
    o.strCurrencyID = Txt(r.szCurrency);
    o.SettleCurrency = Int(r.szSettleCurrency);
    o.Kind = COrderUtil::ConvertNXP_KIND(NXP_KIND(r.nKind));
}

}  // namespace

int COrder::ImportHKMatchResData(const NXP_QUERYMATCH_RECORD_HK& r)
{
    dwOFT = 4;
    eType = NX_DEAL_HK;
    if (!OverseasTT(r.nTT, eTT)) return Refuse("ImportHKMatchResData", "trade type");
    HKFillRow(*this, r);
    nVol = r.nVol;
    CString date;
    // The row holds its date as a number but TimeText takes text, so 20240305 is printed as
    // "20240305" first.
    date.Format("%d", r.nDate);
    OrderDateTime = TimeText(date, Txt(r.szMatchTime), OrderDateTimeMillisecond);
    strAccDeal = Txt(r.szAccountHK);
    m_strExchCode = Txt(r.szExchCode);
    return 1;
}

// Reads the same row as ImportHKMatchResData but places the times differently: the moment of the
// fill goes to DealTime and the order's own time to OrderDateTime, where the other import puts the
// fill's time in OrderDateTime.
int COrder::ImportMatchReportResData(const NXP_QUERYMATCH_RECORD_HK& r)
{
    dwOFT = 4;
    strAccDeal = Txt(r.szAccountHK);
    if (!OwnTT(*this, r.nTT)) return Refuse("ImportMatchReportResData", "trade type");
    ePT = NX_PT(r.nPT);
    CString ms;
    DealTime = TimeText(r.szMatchDate, r.szMatchTime, ms);
    HKFillRow(*this, r);
    OrderDateTime = Time(r.nOrderDate, r.nOrderTime);
    return 1;
}

int COrder::ImportQueryFutOptData(const NXP_TFX_QUERYORDER_RECORD& r)
{
    FormType(*this, r.nOFT);
    ProxyTT(*this, r.nTT);
    ePT = Transform(NXP_PTType(r.nPT));
    // The row carries two sets of terms side by side. The nNewPT, nNewCond and fNewPrice values go
    // to eUserPT, eUserCond and UserPrice, so they never overwrite ePT or fPrice.
    eUserPT = Transform(NXP_PTType(r.nNewPT));
    OffsetCond(*this, r);
    eUserCond = Transform(NXP_FCondType(r.nNewCond));
    DealTime = Time(r.nDate, 0);
    CString ms;
    AuxDateTime = TimePrinted(r.nDate2, r.nTime2, ms);
    OrderDateTime = TimePrinted(r.nOrderDate, r.nOrderTime, OrderDateTimeMillisecond);
    ConfirmDateTime = TimePrinted(r.nConfirmDate, r.nConfirmTime, ConfirmDateTimeMillisecond);
    if (ConfirmDateTime <= 0) ConfirmDateTime = OrderDateTime;
    Symbol(*this, Txt(r.szSymbol), eType);
    eBS = SideCode(r.nBS);
    // The first side is kept both in eBS and in the two-leg record, so a change to one must reach
    // the other.
    varData.dsOptM.eBS1 = eBS;
    varData.dsOptM.eBS2 = SideCode(r.nBS2);
    Symbol2(*this, Txt(r.szSymbol2), eType, CString());
    fPrice = r.fPrice;
    UserPrice = r.fNewPrice;
    Quantities(*this, r);
    strAccDeal = Txt(r.szAccount);
    fMatchAvgPrice = r.fMatchAvgPrice;
    strOrderNo = Txt(r.szOrderNo);
    nVolQcurrent = r.nVolQcurrent;
    nActionFlag = r.nActionFlag;
    // Bit 2 brings bit 4 with it: 2 becomes 6 and 3 becomes 7, while 1 stays 1.
    if (nActionFlag & 2) nActionFlag |= 4;
    nOrderStatus = Transform(NXP_OrderStatus(r.nStatus));
    strStatusDesc = Txt(r.szStatus);
    strOID = Txt(r.szOID);
    ROID = Txt(r.szROID);
    strOrderKey = Txt(r.szOrderKey);
    strOrderSource = Txt(r.szOrderSource);
    ActionTexts(*this, r);
    nDP = 4;
    CID = Txt(r.szCID);
    Session = r.nSession;
    strFutExtra = Txt(r.szExtra);
    fFutExtra = r.fExtra;
    return 1;
}

int COrder::ImportFutOptQueryMatchData(const NXP_TFX_QUERYMATCH_RECORD& r)
{
    dwOFT = 4;
    DealTime = Time(r.nDate, 0);
    FutOptLeg1(*this, r);
    ePT = Transform(NXP_PTType(r.nPT));
    fPrice = r.fPrice;
    nVolMatch = r.nVolMatch;
    OffsetCond(*this, r);
    FutOptLeg2(*this, r);
    // Set after FutOptLeg2, so the row's own text for the second symbol is what remains.
    strProdID2 = Txt(r.szSymbol2);
    SetSlotDouble(6, r.dValue184);
    SetSlot(8, r.nValue192);
    strOrderNo = Txt(r.szOrderNo);
    OrderDateTime = TimePrinted(r.nMatchDate, r.nMatchTime, OrderDateTimeMillisecond);
    ChkUI = r.nChkUI;
    varValue[0] = r.dValue240;
    varValue[1] = r.dValue248;
    strAccDeal = Txt(r.szAccount);
    strCurrencyID = Txt(r.szCurrency);
    strOID = Txt(r.szOID);
    strOMID = Txt(r.szOMID);
    strOrderSource = Txt(r.szOrderSource);
    CID = Txt(r.szCID);
    Session = r.nSession;
    nDP = 4;
    return 1;
}

int COrder::ImportFutOptQueryOIData(const NXP_TFX_QUERYOI_REC& r)
{
    ProxyTT(*this, r.nTT);
    Symbol(*this, Txt(r.szSymbol), eType);
    eBS = SideCode(r.nBS);
    Symbol2(*this, Txt(r.szSymbol2), eType, Txt(r.szName2));
    varData.dsOptM.eBS1 = SideCode(r.nBS1);
    nVol = r.nVol;
    fMatchAvgPrice = r.fAvgPrice;
    SetSlotDouble(4, r.dValue168);
    fPriceRT = r.fPriceRT;
    // Several values are stored twice, in a named field and in a slot: this price, nVolQcurrent
    // with slot 13 and UserPrice with slot 14. Keep each pair in step.
    SetSlotDouble(6, r.fPriceRT);
    nVolQcurrent = r.nVolQcurrent;
    SetSlot(13, r.nVolQcurrent);
    UserPrice = r.dValue192;
    SetSlotDouble(14, r.dValue192);
    SetSlotDouble(16, r.dValue200);
    SetSlotDouble(2, r.dValue208);
    // The same value goes to slots 2 and 18. Doubles sit at even slot numbers with the next number
    // left free, as at 14, 16 and 18 before the whole numbers at 20 to 23; keep that spacing when
    // adding one.
    SetSlotDouble(18, r.dValue208);
    DealTime = OrderDateTime = Time(r.nDate, 0);
    SetSlotDouble(8, r.dValue224);
    SetSlotDouble(10, r.dValue232);
    AuxDateTime = TimeIfDate(r.nDate2, 0);
    varValue[0] = r.dValue248;
    varValue[1] = r.dValue256;
    // Entries 2 and 3 have no value in this row, so they are overwritten to remove what an earlier
    // import may have left.
    varValue[2] = CString();
    varValue[3] = CString();
    strCurrencyID = Txt(r.szCurrency);
    strEmergeBroker = Txt(r.szEmergeBroker);
    for (int i = 0; i < 4; ++i) SetSlot(20 + i, r.nQty[i]);
    fLoanCash = r.fLoanCash;
    eOffset = Transform(NXP_FOffsetType(r.nOffset));
    strOrderNo = Txt(r.szOrderNo);
    OrderNo2 = Txt(r.szOrderNo2);
    strOMID = Txt(r.szOMID);
    strOMID2 = Txt(r.szOMID2);
    strOID = Txt(r.szOID);
    strOID2 = Txt(r.szOID2);
    SetSlot(56, r.nValue632);
    SetSlotDouble(58, r.dValue640);
    SetSlot(60, r.nValue648);
    SetSlotDouble(62, r.dValue656);
    nDP = 4;
    ChkUI = 4;
    // A position with nothing left to close offers no action.
    nActionFlag = 1;
    // With nVol 3, nQty[1] 5 and nQty[3] 2 the sum is 2 - 5 + 3 = 0 and the flag drops to 0; with
    // nQty[1] 4 one is left and it stays 1. The cast to 64 bits keeps the sum from overflowing. A
    // sell uses entries 2 and 0 in the same way, and any other side keeps 1.
    if (eBS == NX_BS_BUY && int64_t(r.nQty[3]) - r.nQty[1] + nVol <= 0) nActionFlag = 0;
    if (eBS == NX_BS_SELL && int64_t(r.nQty[2]) - r.nQty[0] + nVol <= 0) nActionFlag = 0;
    return 1;
}

// The row brings no product, so eTT must already be right on this object: it decides which of the
// blocks below run.
int COrder::ImportFutOptQueryDetailData(const NXP_TFX_QUERYORDERDETAIL_RECORD& r)
{
    OrderDateTime = r.nTime ? Time(r.nDate, r.nTime) : 0;
    nActionFlag = r.nActionFlag;
    nVolCancel = r.nVolCancel;
    fMatchAvgPrice = r.fMatchAvgPrice;
    nVolMatch = r.nVolMatch;
    if (eTT == NX_TT_OPTION_M || eTT == NX_TT_FUTURE_M) {
        SetSlotDouble(6, r.dValue1304);
        SetSlot(8, r.nValue1312);
    }
    // NX_TT_FUTURE_M runs both this block and the one above, NX_TT_OPTION_M only the one above,
    // and other types only this one. For NX_TT_OPTION_M the earlier eUserCond and UserPrice stay.
    if (eTT != NX_TT_OPTION_M) {
        eUserCond = Transform(NXP_FCondType(r.nNewCond));
        UserPrice = r.fNewPrice;
    }
    return 1;
}

int COrder::ImportQueryDetailData(const NXP_QUERYORDERDETAIL_RECORD& r)
{
    // A time that reads as 0 counts as missing: OrderDateTime becomes 0 and the milliseconds keep
    // their earlier value.
    OrderDateTime = Int(r.szTime) ? TimeText(r.szDate, r.szTime, OrderDateTimeMillisecond) : 0;
    nActionFlag = r.nActionFlag;
    nVolCancel = r.nVolCancel;
    fMatchAvgPrice = r.fMatchAvgPrice;
    nVolMatch = r.nVolMatch;
    return 1;
}

// Answers to new orders and changes.
namespace {

// An answer has come to a new order (1) or a change (64): the order no longer
// waits (128) and carries no refusal text.
void Answered(COrder& o, DWORD done)
{
    o.strActionDesc.Empty();
    // Other bits survive: 129 answered with 64 becomes 193, and clearing 128 leaves 65.
    o.dwOFT = (o.dwOFT | done) & ~128u;
}

}  // namespace

int COrder::ImportNewOrderResData(const NXP_ORDER& r)
{
    strOrderNo = Txt(r.szOrderNo);
    strOID = Txt(r.szOID);
    Answered(*this, 1);
    return 1;
}

int COrder::ImportNewOrderResData(const NXP_TFX_ORDER& r)
{
    strOrderNo = Txt(r.szOrderNo);
    // DealTime is both input and result: its day is kept and its time of day replaced.
    DealTime = TimeOnOrderDay(DealTime, r.nTime);
    strOID = Txt(r.szOID);
    Answered(*this, 1);
    return 1;
}

int COrder::ImportChangeOrderResData(const NXP_ORDER& r)
{
    // The number in a stock change answer goes to strODID and strOrderNo stays as it was. The
    // futures answer below fills strODID from szOID and replaces strOrderNo as well.
    strODID = Txt(r.szOrderNo);
    Answered(*this, 64);
    return 1;
}

int COrder::ImportChangeOrderResData(const NXP_TFX_ORDER& r)
{
    strODID = Txt(r.szOID);
    strOrderNo = Txt(r.szOrderNo);
    DealTime = TimeOnOrderDay(DealTime, r.nTime);
    Answered(*this, 64);
    return 1;
}

int COrder::ImportChangeWisdomOrderResData(const NXP_IORDER& r)
{
    strODID = Txt(r.szOID);
    DealTime = TimeOnOrderDay(DealTime, r.nTime);
    return 1;
}

// Conditional-order rows.
namespace {

// What the stock and futures conditional-order rows share besides the
// product: prices, quantities, times, texts, keys and the state.
template <class R>
void WisdomRow(COrder& o, const R& r)
{
    // Product, side and symbol are not touched here; both callers settle them before this step.
    o.strAccDeal = Txt(r.szAccount);
    o.strOID = Txt(r.szOID);
    o.ePT = COrderUtil::Transform(NXP_PTType(r.nPT));
    o.fPrice = r.fPrice;
    Quantities(o, r);
    o.nVolQcurrent = r.nVolQcurrent;
    o.fMatchAvgPrice = r.fMatchAvgPrice;
    o.nActionFlag = r.nActionFlag;
    o.OrderDateTime = TimeIfDate(r.nDate, r.nTime);
    o.AuxDateTime = TimeIfDate(r.nDate2, r.nTime2);
    ActionTexts(o, r);
    o.strStatusDesc = Txt(r.szStatus);
    // One key from the row serves as both the account key and the order key.
    o.strAccKey = o.strOrderKey = Txt(r.szAccKey);
    o.strOrderSource = Txt(r.szOrderSource);
    o.m_strExchCode = Txt(r.szExchCode);
    FormType(o, r.nOFT);
    // The status number is stored as it comes, without the Transform that ImportQueryFutOptData
    // applies.
    o.nOrderStatus = r.nStatus;
    o.ChkUI = 1;
}

}  // namespace

int COrder::ImportWisdomSTOCKResData(const NXP_QUERYIORDER_RECORD& r)
{
    ProxyTT(*this, r.nTT);
    eOT = ConverNXP_IO_WIS(NXP_IOTType(r.nIOType));
    eBS = SideCode(r.nBS);
    Symbol(*this, Txt(r.szSymbol), eType);
    WisdomRow(*this, r);
    ePayType = Transform(NXP_PAYType(r.nPayType));
    strEmergeBroker = Txt(r.szEmergeBroker);
    nDP = nAvgDP = 2;
    return 1;
}

int COrder::ImportWisdomFUTOPTResData(const NXP_TFX_QUERYIORDER_RECORD& r)
{
    FutOptLeg1(*this, r);
    OffsetCond(*this, r);
    FutOptLeg2(*this, r);
    WisdomRow(*this, r);
    nDP = nAvgDP = 4;
    return 1;
}

// Holding rows.
int COrder::ImportStockHoldingRec(const NXP_HOLDING& r)
{
    const CString code = Txt(r.szSymbol);
    char trade[20] = {}, member[20] = {};
    // The data service's trade code decides the product. If the lookup fails, the row's own type
    // is used; an empty code, or one QDGetZKID does not match, means stock; a matched code means
    // emerging board, whatever type the row gives.
    if (!QDGetTradeID(code, trade)) {
        ProxyTT(*this, r.nTT);  // the data service does not know it
    } else if (!trade[0]) {
        eType = NX_DEAL_STOCK;
        eTT = Transform(NXP_TTType(r.nTT));
    } else if (QDGetZKID(2, trade, member)) {
        eType = NX_DEAL_EMERGE;
        eTT = NX_TT_EMERGE;
        // eTT is fixed for this board, so the row's trade type survives only as this choice
        // between two eETT values.
        eETT = Transform(NXP_TTType(r.nTT)) > 0 ? NX_ETT_1 : NX_ETT_0;
    } else {
        eType = NX_DEAL_STOCK;
        eTT = Transform(NXP_TTType(r.nTT));
    }
    Symbol(*this, code, eType, Txt(r.szName));
    // A holding without a name shows its id instead. This must follow the symbol step, which is
    // given the name.
    if (strProdName.IsEmpty()) strProdName = strProdID;
    for (int i = 0; i < HOLDING_COUNT; ++i) {
        // Holdings are kept both in the slots and in nHolding, so code that changes one must
        // change the other.
        SetSlot(i, r.nHolding[i]);
        nHolding[i] = r.nHolding[i];
    }
    varValue[0] = r.dValue360;
    varValue[2] = static_cast<int>(r.nValue632);
    strCurrencyID = Txt(r.szCurrency);
    m_strExchCode = Txt(r.szExchCode);
    nVolCancel = r.nValue472;
    ChkUI = 4;
    // Written after the loop, so these four values would win if HOLDING_COUNT ever reached past
    // slot 56.
    SetSlot(56, r.nValue616);
    SetSlot(57, r.nValue584);
    SetSlot(58, r.nValue600);
    SetSlot(59, r.nValue568);
    fMatchAvgPrice = r.fAvgPrice;
    return 1;
}

int COrder::ImportHKHoldingRec(const NXP_HOLDING& r)
{
    eType = NX_DEAL_HK;
    if (!OverseasTT(r.nTT, eTT)) return Refuse("ImportHKHoldingRec", "trade type");
    SubMode = 4;
    Symbol(*this, Txt(r.szSymbol), NX_DEAL_HK, Txt(r.szName));
    if (strProdName.IsEmpty()) strProdName = strProdID;
    // Fills slots 0 to 55 only. Unlike the stock import, it leaves nHolding and the slots from 56
    // on as they were.
    for (int i = 0; i < 56; ++i) SetSlot(i, r.nHoldingHK[i]);
    varValue[0] = r.dValue360;
    strCurrencyID = Txt(r.szCurrency);
    m_strExchCode = Txt(r.szExchCode);
    dVolCancel = r.dValue480;
    Kind = ConvertNXP_KIND(NXP_KIND(r.nKind));
    fMatchAvgPrice = r.fAvgPrice;
    return 1;
}
