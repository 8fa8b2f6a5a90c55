// COrder: imports of the history, book, credit, bank, gains, withdrawal,
// subscription and quota rows. Prices stay doubles: a row's price is never
// narrowed to single precision on the way in.
#include "order/OrderImport.h"
#include "qdproxy/QDProxy.h"

using namespace orderimport;

// Order history.
int COrder::ImportHistQueResData(const NXP_QUERYHISORDER_REC& r)
{
    // Must run first: it sets eType, and the symbol lookup inside it depends on that. On a refusal
    // the order already carries form type 256, the day and the deal type, and the caller gets 0
    // instead of 1.
    if (!StockHistHead(*this, r)) return Refuse("ImportHistQueResData", "trade type");
    ePT = NX_PT(r.nPT);
    fPrice = r.fPrice;
    Quantities(*this, r);
    strOrderNo = Txt(r.szOrderNo);
    strOrderSource = Txt(r.szOrderSource);
    // A row with neither an order date nor an order time gives 0. If only one of the two is 0,
    // both still go through the conversion.
    OrderDateTime = TimeIfAny(r.nOrderDate, r.nOrderTime);
    Outcome(*this, r);
    ActionTexts(*this, r);
    m_strExchCode = Txt(r.szExchCode);
    fMatchAvgPrice = r.fMatchAvgPrice;
    return 1;
}

// Unlike the stock history, this one never sets eType: the symbol is looked up under the deal type
// the order already has, so that must be right before the call. The quantities are doubles and go
// to dVol, dVolMatch and dVolCancel, leaving nVol and its companions alone.
int COrder::ImportHKHistQueResData(const NXP_QUERYHISORDER_REC_HK& r)
{
    dwOFT = 256;
    DealTime = Time(r.nDate, 0);
    // The trade type is moved up by 100 whatever the deal type, so a record value of 3 becomes
    // 103. Only values above 2147483547 are refused, and by then the form type and the day are
    // already set.
    if (!OverseasTT(r.nTT, eTT)) return Refuse("ImportHKHistQueResData", "trade type");
    StockSymbolSide(*this, r);
    ePT = NX_PT(r.nPT);
    fPrice = r.fPrice;
    dVol = r.dVol;
    dVolMatch = r.dVolMatch;
    dVolCancel = r.dVolCancel;
    strOrderNo = Txt(r.szOrderNo);
    strOrderSource = Txt(r.szOrderSourceHK);
    OrderDateTime = TimeIfAny(r.nOrderDate, r.nOrderTime);
    // The Outcome helper reads a field named szStatus, which this record calls szStatusHK, so the
    // two steps are written out: a nonzero success flag gives status 1, zero gives -7.
    nOrderStatus = Status(r.nSuccess);
    strStatusDesc = Txt(r.szStatusHK);
    ActionTexts(*this, r);
    m_strExchCode = Txt(r.szExchCode);
    strOID = Txt(r.szOID);
    strCurrencyID = Txt(r.szCurrency);
    Kind = ConvertNXP_KIND(NXP_KIND(r.nKind));
    return 1;
}

int COrder::ImportDRQHisOrderResData(const NXP_QUERYHISORDER2_REC& r)
{
    // The id and the order time are taken before the head is checked, so they stay on the order
    // even when the trade type is refused.
    strOID = Txt(r.szOID);
    OrderDateTime = TimeIfAny(r.nOrderDate, r.nOrderTime);
    if (!StockHistHead(*this, r)) return Refuse("ImportDRQHisOrderResData", "trade type");
    // Needs the DealTime that StockHistHead has just set, so it cannot move above that call.
    TimeStamp[STAMP_DEAL] = Built(DealTime);
    Quantities(*this, r);
    fPrice = r.fPrice;
    ePT = NX_PT(r.nPT);
    strOrderNo = Txt(r.szOrderNo);
    // The quantity still standing is the ordered one less the cancelled one: 1000 ordered and 300
    // cancelled give 700. It reads the members Quantities has just filled. A result outside 32
    // bits refuses the row and leaves nVolQcurrent as it was, though the fields set above stay.
    if (!Difference(nVol, nVolCancel, nVolQcurrent)) return Refuse("ImportDRQHisOrderResData", "quantity");
    // An amount worked out from the order price, not from the average fill price: 2000 matched at
    // 50.5 gives 101000. The fill imports take theirs from the record instead.
    SetSlotDouble(0, nVolMatch * fPrice);
    fMatchAvgPrice = r.fMatchAvgPrice;
    // The confirm time is placed on the row's trading day, not on its order date.
    ConfirmDateTime = Time(r.nDate, r.nConfirmTime);
    ActionTexts(*this, r);
    Outcome(*this, r);
    strOrderSource = Txt(r.szOrderSource);
    CID = Txt(r.szCID);
    // A flag of the record decides here whether the stamp counts, where the confirm stamp below is
    // judged by its own time value. Without the flag the stamp is built from -1.
    TimeStamp[STAMP_AUX] = r.nHasDate2 ? Stamp(r.tsDate2) : Built(-1);
    TimeStamp[STAMP_ORDER] = Stamp(r.tsOrder);
    // A row without a confirm time shows the order stamp instead, so STAMP_ORDER has to be filled
    // first.
    TimeStamp[STAMP_CONFIRM] = r.tsConfirm.tTime > 0 ? Stamp(r.tsConfirm) : TimeStamp[STAMP_ORDER];
    nDP = 2;
    return 1;
}

int COrder::ImportDRQTFXHisOrderResData(const NXP_TFX_QUERYHISORDER2_REC& r)
{
    dwOFT = 256;
    DealTime = Time(r.nDate, 0);
    strOID = Txt(r.szOID);
    strOrderNo = Txt(r.szOrderNo);
    // The first leg sets eType from the proxy trade type, and FutOptLeg2 looks up the second
    // symbol under it, so this order must hold. Neither has a range check, which is why this
    // import has no refusal.
    FutOptLeg1(*this, r);
    strProdLongName = Txt(r.szLongName);
    FutOptLeg2(*this, r);
    strProdLongName2 = Txt(r.szLongName2);
    // The price type is mapped from the proxy's code here, while the stock histories cast theirs
    // unchanged.
    ePT = Transform(NXP_PTType(r.nPT));
    fPrice = r.fPrice;
    OrderDateTime = Time(r.nOrderDate, r.nOrderTime);
    OffsetCond(*this, r);
    Quantities(*this, r);
    fMatchAvgPrice = r.fMatchAvgPrice;
    ActionTexts(*this, r);
    Outcome(*this, r);
    strOrderSource = Txt(r.szOrderSource);
    CID = Txt(r.szCID);
    strCurrencyID = Txt(r.szCurrency);
    nDP = 4;
    return 1;
}

// Fill history.
namespace {

// The part the stock fill imports share. It returns false instead of logging, so that each caller
// can put its own name in the refusal. A false return leaves price, quantity and amount untouched.
template <class R>
bool HisMatchCommon(COrder& o, const R& r)
{
    if (!StockHistHead(o, r)) return false;
    o.fPrice = r.fPrice;
    o.nVolMatch = r.nVolMatch;
    o.SetSlotDouble(0, r.dAmount);
    return true;
}

}  // namespace

int COrder::ImportHistMatchResData(const NXP_QUERYHISMATCH_REC& r)
{
    if (!HisMatchCommon(*this, r)) return Refuse("ImportHistMatchResData", "trade type");
    OrderDateTime = Time(r.nDate, r.nTime);
    return 1;
}

int COrder::ImportDRQHisMatchResData(const NXP_QUERYHISMATCH_REC& r)
{
    if (!HisMatchCommon(*this, r)) return Refuse("ImportDRQHisMatchResData", "trade type");
    OrderDateTime = Time(r.nDate, r.nTime);
    StockFillIds(*this, r);
    return 1;
}

int COrder::ImportDRQTFXHisMatchResData(const NXP_QUERYHISMATCH_REC&) { return 1; }

int COrder::ImportStockHisMatch2Data(const NXP_QUERYHISMATCH2_REC& r)
{
    if (!HisMatchCommon(*this, r)) return Refuse("ImportStockHisMatch2Data", "trade type");
    StockFillIds(*this, r);
    strAccDeal = Txt(r.szAccount);
    // Replaces the bare day that StockHistHead put in DealTime with the moment of the fill, so it
    // must come after HisMatchCommon.
    DealTime = OrderDateTime = Time(r.nDate, r.nTime);
    // The record's own stamp is used when its time is above 0; otherwise one is built from the
    // OrderDateTime set just above.
    TimeStamp[STAMP_ORDER] = StampOr(r.tsOrder, OrderDateTime);
    return 1;
}

int COrder::ImportHKHistMatchResData(const NXP_QUERYHISMATCH_REC_HK& r)
{
    dwOFT = 256;
    DealTime = Time(r.nDate, r.nTime);
    OrderDateTime = Time(r.nDate, r.nOrderTime);
    // The result depends on the eType the order brings along, which this import does not set: for
    // NX_DEAL_HK a value of 2 becomes 102, for other deal types it stays 2.
    if (!OwnTT(*this, r.nTT)) return Refuse("ImportHKHistMatchResData", "trade type");
    StockSymbolSide(*this, r);
    fPrice = r.fPrice;
    dVolMatch = r.dVolMatch;
    SetSlotDouble(0, r.dAmount);
    m_strExchCode = Txt(r.szExchCode);
    strOrderNo = Txt(r.szOrderNo);
    strCurrencyID = Txt(r.szCurrency);
    strOrderSource = Txt(r.szOrderSource);
    ePT = NX_PT(r.nPT);
    Kind = ConvertNXP_KIND(NXP_KIND(r.nKind));
    return 1;
}

int COrder::ImportFutOptHisMatchData(const NXP_TFX_QUERYHISMATCH_REC& r)
{
    dwOFT = 256;
    DealTime = Time(r.nDate, 0);
    OrderDateTime = Time(r.nDate, r.nTime);
    FutOptLeg1(*this, r);
    strProdLongName = Txt(r.szLongName);
    fPrice = r.fPrice;
    nVol = r.nVol;
    // The second leg's name is the record's, whatever the symbol data knows.
    Symbol2(*this, Txt(r.szSymbol2), eType, CString());
    strProdName2 = Txt(r.szName2);
    strProdLongName2 = Txt(r.szLongName2);
    varData.dsOptM.eBS2 = SideCode(r.nBS2);
    SetSlotDouble(6, r.dValue272);
    SetSlot(8, r.nValue280);
    nVolMatch = r.nVolMatch;
    varValue[0] = r.dValue288;
    varValue[1] = r.dValue296;
    strOrderNo = Txt(r.szOrderNo);
    strCurrencyID = Txt(r.szCurrency);
    strOID = Txt(r.szOID);
    CID = Txt(r.szCID);
    eOffset = Transform(NXP_FOffsetType(r.nOffset));
    nDP = 4;
    return 1;
}

// Takes the row as ImportFutOptHisMatchData does, then also keeps the raw date and time numbers as
// text in the two broker fields. They are printed with no padding, so a time of 90530 reads
// "90530" without a leading zero.
int COrder::ImportQOMRFutOptHisMatchData(const NXP_TFX_QUERYHISMATCH_REC& r)
{
    ImportFutOptHisMatchData(r);
    strEmergeBroker.Format("%d", r.nDate);
    strEmergeBrokerName.Format("%d", r.nTime);
    return 1;
}

int COrder::ImportFutOptHisOrderData(const NXP_TFX_QUERYHISORDER_REC& r)
{
    dwOFT = 256;
    DealTime = Time(r.nDate, 0);
    FutOptLeg1(*this, r);
    ePT = Transform(NXP_PTType(r.nPT));
    fPrice = r.fPrice;
    Quantities(*this, r);
    OffsetCond(*this, r);
    // The second leg as the record writes it, not looked up.
    strProdID2 = Txt(r.szSymbol2);
    strProdName2 = Txt(r.szName2);
    varData.dsOptM.eBS2 = SideCode(r.nBS2);
    strOrderNo = Txt(r.szOrderNo);
    strOrderSource = Txt(r.szOrderSource);
    OrderDateTime = Time(r.nOrderDate, r.nOrderTime);
    Outcome(*this, r);
    fMatchAvgPrice = r.fMatchAvgPrice;
    ActionTexts(*this, r);
    nDP = 4;
    return 1;
}

// Neither the deal type nor the form type is set here, and the symbol is stored as the row writes
// it, without a lookup.
int COrder::ImportFutOptHisOpenData(const NXP_TFX_QUERYCLOSEDOI_REC& r)
{
    DealTime = Time(r.nDate, r.nTime);
    strProdID = Txt(r.szSymbol);
    eBS = SideCode(r.nBS);
    nVolMatch = r.nVolMatch;
    SetSlotDouble(0, r.dValue40);
    strCurrencyID = Txt(r.szCurrency);
    SetSlotDouble(2, r.dValue64);
    // The same value goes into slots 2 and 18, so a change to one must be made to the other as
    // well.
    SetSlotDouble(18, r.dValue64);
    SetSlotDouble(4, r.dValue72);
    SetSlotDouble(6, r.dValue80);
    SetSlotDouble(8, r.dValue88);
    SetSlotDouble(10, r.dValue96);
    strProdName = Txt(r.szName);
    strOrderNo = Txt(r.szOrderNo);
    strODID = Txt(r.szODID);
    return 1;
}

int COrder::ImportFutOptHisRightData(const NXP_TFX_HisPrivilege_REC& r)
{
    nVol = r.nVol;
    strCurrencyID = Txt(r.szCurrency);
    // Each double takes two slots, so the ten values land on the even slots 0 to 18.
    for (int i = 0; i < 10; ++i) SetSlotDouble(2 * i, r.dValue[i]);
    fPrice = r.fPrice;
    return 1;
}

int COrder::ImportFutOptMarginCallData(const NXP_TFX_MARGINPRESS_REC& r)
{
    DealTime = Time(r.nDate, 0);
    // The slots do not follow the order of the record. The even slots 0, 4, 12 and 16 are not
    // written and keep what the order held.
    SetSlotDouble(2, r.dValue40);
    SetSlotDouble(6, r.dValue48);
    SetSlotDouble(14, r.dValue56);
    AuxDateTime = Time(r.nDate2, 0);
    SetSlotDouble(18, r.dValue72);
    SetSlotDouble(8, r.dValue80);
    SetSlotDouble(10, r.dValue88);
    strCurrencyID = Txt(r.szCurrency);
    fPrice = r.fPrice;
    return 1;
}

int COrder::ImportFutOptCoverCall(const NXP_TFX_COVERCALL_REC& r)
{
    strProdID = Txt(r.szSymbol);
    strProdName = Txt(r.szName);
    nVol = r.nVol;
    const CString code = Txt(r.szCode2);
    // Zeroed so that the test of the first character reads a defined byte even if the call writes
    // nothing. A reported success with an empty text also falls back to the raw code, and in that
    // case strProdName2 is left as it was.
    char member[20] = {};
    if (QDGetZKID(-1, code, member) && member[0])
        COrderUtil::ConvertSymbol(NXPGetText(member), NX_DEAL_FUTURE, strProdID2, strProdName2);
    else
        strProdID2 = code;
    nVolQcurrent = r.nVolQcurrent;
    fPrice = r.fPrice;
    return 1;
}

// Withdrawals and deposits.
namespace {

// The ids, currency, symbol and source of a withdrawal query row.
template <class R>
void WithdrawRow(COrder& o, const R& r)
{
    o.strOID = Txt(r.szOID);
    o.strCurrencyID = Txt(r.szCurrency);
    o.strProdID = Txt(r.szSymbol);
    o.strProdName = Txt(r.szName);
    o.strOrderSource = Txt(r.szOrderSource);
    o.CID = Txt(r.szCID);
}

}  // namespace

int COrder::ImportFutOptPanApply(const NXP_TFX_WITHDRAWAMOUNT_REC&) { return 1; }

int COrder::ImportFutOptPayApplyAmountData(const NXP_TFX_WITHDRAWAMOUNT_REC& r)
{
    strAccDeal = Txt(r.szAccount);
    // The amount of money travels in fPrice; the other withdrawal and deposit imports that read
    // fAmount do the same.
    fPrice = r.fAmount;
    strCurrencyID = Txt(r.szCurrency);
    return 1;
}

int COrder::ImportDRQFutOptPayApplyAmountData(const NXP_TFX_WITHDRAWBANKACCOUNT_REC& r)
{
    strCurrencyID = Txt(r.szCurrency);
    strAccDeal = Txt(r.szAccount);
    fPrice = r.fAmount;
    return 1;
}

int COrder::ImportDRQFutOptOnLineIncomeData(const NXP_TFX_PAYBANKACCOUNT_REC& r)
{
    strProdID = Txt(r.szSymbol);
    strOrderNo = Txt(r.szOrderNo);
    strCurrencyID = Txt(r.szCurrency);
    strProdName = Txt(r.szName);
    fPrice = r.fAmount;
    return 1;
}

int COrder::ImportFutOptPayApplyQueryData(const NXP_TFX_QueryWithdrawInfo& r)
{
    WithdrawRow(*this, r);
    strAccCreator = Txt(r.szAccCreator);
    AuxDateTime = Time(r.nDate2, 0);
    OrderDateTime = Time(r.nDate, r.nTime);
    // The record's status number is stored as it is, not turned into the 1 or -7 that the order
    // histories use.
    nOrderStatus = r.nStatus;
    // The double loses its fraction: 1500.9 gives 1500. A value beyond 32 bits, such as
    // 3000000000, or one that is not a number gives 0.
    nVol = Trunc(r.dVol);
    m_strExchCode = Txt(r.szExchCode);
    nSupportGTC = r.nSupportGTC;
    nActionFlag = r.nActionFlag;
    return 1;
}

int COrder::ImportFutOptQueryWithdrawData(const NXP_TFX_QueryHisWithdraw_REC& r)
{
    WithdrawRow(*this, r);
    DealTime = Time(r.nDate, 0);
    OrderDateTime = Time(r.nOrderDate, r.nOrderTime);
    nVol = r.nVol;
    fPrice = r.fPrice;
    strProdName2 = Txt(r.szName2);
    strStatusDesc = Txt(r.szStatus);
    return 1;
}

int COrder::ImportFutOptQueryReportData(const NXP_TFX_QueryReport_REC&) { return 0; }

namespace {

void HKWithdraw(COrder& o, const NXP_HKQueryWithdrawInfo& r)
{
    o.dwOFT = 256;
    o.strAccDeal = Txt(r.szAccount);
    o.strOID = Txt(r.szOID);
    o.DealTime = o.OrderDateTime = Time(r.nDate, r.nTime);
    o.strCurrencyID = Txt(r.szCurrency);
    o.fPrice = r.fAmount;
    o.nOrderStatus = r.nStatus;
    o.strStatusDesc = Txt(r.szStatus);
    // Any nonzero flag becomes 1, whereas ImportFutOptPayApplyQueryData keeps the record's number.
    o.nActionFlag = r.nActionFlag ? 1 : 0;
}

}  // namespace

int COrder::ImportHistWithdrawApplyResData(const NXP_HKQueryWithdrawInfo& r)
{
    HKWithdraw(*this, r);
    strOrderSource = Txt(r.szOrderSource);
    return 1;
}

int COrder::ImportHistWithdrawQueResData(const NXP_HKQueryWithdrawInfo& r)
{
    HKWithdraw(*this, r);
    return 1;
}

// Books and credit.
int COrder::ImportBookStockResData(const NXP_QUERYTRANS_RECORD& r)
{
    if (!StockHistHead(*this, r)) return Refuse("ImportBookStockResData", "trade type");
    nVolMatch = r.nVolMatch;
    fPrice = r.fPrice;
    // Integers of the record are widened here because slots 0 and 4 hold doubles, as they do for a
    // stock fill. Each covers two slots, while slot 2 holds a plain integer.
    SetSlotDouble(0, r.nValue[0]);
    SetSlot(2, r.nValue[1]);
    SetSlotDouble(4, r.nValue[2]);
    for (int i = 3; i < 10; ++i) SetSlot(3 + i, r.nValue[i]);  // 148.. into slots 6..12
    return 1;
}

int COrder::ImportHKBookStockResData(const NXP_QUERYTRANS_RECORD_HK& r)
{
    dwOFT = 256;
    strAccDeal = Txt(r.szAccount);
    DealTime = Time(r.nDate, 0);
    AuxDateTime = Time(r.nDate2, 0);
    eTT = NX_TT_HK;
    eBS = SideFlag(r.nBS);
    fPrice = r.fPrice;
    nVolMatch = r.nVolMatch;
    Symbol(*this, Txt(r.szSymbol), eType);
    // When the symbol data has no name, one is made from the record's name and the id without its
    // last suffix: name "ABC" and id "123.HK" give "ABC(123)". An id without a dot is used whole.
    if (strProdName.IsEmpty()) {
        CString bare = strProdID;
        int dot = bare.ReverseFind('.');
        if (dot >= 0) bare = bare.Left(dot);
        strProdName.Format("%s(%s)", static_cast<const char*>(Txt(r.szName)), static_cast<const char*>(bare));
    }
    strCurrencyID = Txt(r.szCurrency);
    SetSlotDouble(0, r.dValue192);
    // ImportBookStockResData puts record values in slot 2 and slots 6 to 12. Here they are set to
    // 0, so that numbers from an earlier use of the order do not show through.
    SetSlot(2, 0);
    SetSlotDouble(4, r.dValue160);
    for (int i = 6; i <= 12; ++i) SetSlot(i, 0);
    SetSlotDouble(14, r.dValue200);
    SetSlotDouble(16, r.dValue208);
    return 1;
}

// Reads the same record type as ImportHKBookStockResData but lays out the slots differently: the
// price goes to slot 0 and not to fPrice, dValue192 to slot 2 and dValue160 to slot 18. DealTime
// is not set. Code reading the slots must know which of the two imports filled them.
int COrder::ImportZOVBookStockResData(const NXP_QUERYTRANS_RECORD_HK& r)
{
    dwOFT = 256;
    eTT = NX_TT_HK;
    Symbol(*this, Txt(r.szSymbol), eType);
    eBS = SideFlag(r.nBS);
    nVolMatch = r.nVolMatch;
    SetSlotDouble(0, r.fPrice);
    SetSlotDouble(18, r.dValue160);
    SetSlotDouble(2, r.dValue192);
    // The six values land on slots 4, 6, 8, 10, 12 and 14, just short of slot 16 set below.
    for (int i = 0; i < 6; ++i) SetSlotDouble(4 + 2 * i, r.dValue[i]);
    SetSlotDouble(16, r.dValue208);
    strCurrencyID = Txt(r.szCurrency);
    AuxDateTime = Time(r.nDate2, 0);
    strOrderSource = Txt(r.szOrderSource);
    return 1;
}

int COrder::ImportBookCreditResData(const NXP_QUERYCREDIT_RECORD& r)
{
    const int32_t* v = r.nValue;  // 92, 96, 100, 104, 108, 112, 116
    // The remaining amount (slot 2) and the total (slot 12: slots 4 and 6, or
    // 3 and 5 when both are 0) must fit before anything of the row is taken.
    int32_t remaining = 0, total = 0;
    if (!Difference(v[1], v[2], remaining)) return Refuse("ImportBookCreditResData", "amount");
    // With v[2] = 300 and v[3] = 200 the total is 500. With both 0 and v[4] = 150 it is 300, since
    // v[4] is stored in slot 3 and again in slot 5 and both are counted.
    if (!((v[2] == 0 && v[3] == 0) ? Sum(v[4], v[4], total) : Sum(v[2], v[3], total)))
        return Refuse("ImportBookCreditResData", "amount");
    dwOFT = 256;
    eType = NX_DEAL_STOCK;
    eOT = ConvertNXP_OT(NXP_OTType(r.nOT));
    DealTime = Time(r.nDate, 0);
    Symbol(*this, Txt(r.szSymbol), eType, Txt(r.szName));
    fPrice = r.fPrice;
    fPriceRT = 0;
    nVolMatch = r.nVolMatch;
    SetSlot(0, v[0]);
    SetSlot(1, v[1]);
    SetSlot(2, remaining);
    SetSlot(3, v[4]);
    SetSlot(4, v[2]);
    SetSlot(5, v[4]);
    SetSlot(6, v[3]);
    SetSlot(7, v[5]);
    SetSlot(8, v[6]);
    // This double covers slots 10 and 11, so the total in slot 12 and the three values in slots 13
    // to 15 do not overlap it.
    SetSlotDouble(10, r.dValue120);
    for (int i = 0; i < 3; ++i) SetSlot(13 + i, r.nValue2[i]);
    SetSlot(12, total);
    return 1;
}

int COrder::ImportStockBankAcct(const NXP_BankBalance_REC& r)
{
    strTSID = Txt(r.szTSID);
    nVol = r.nVol;
    nVolMatch = r.nVolMatch;
    fPrice = r.fPrice;
    fPriceRT = r.fPriceRT;
    strAccCreator = Txt(r.szAccCreator);
    fMatchAvgPrice = r.fAvg;
    strAccDeal = Txt(r.szAccount);
    return 1;
}

// Subscriptions and quotas.
int COrder::ImportStockPurBussinessTran(const NXP_TRANSMONEY_REC& r)
{
    const int64_t t = Time(r.nDate, 0);
    // The 64-bit time is copied byte for byte across slots 0 and 1, not converted to a double, so
    // a reader has to copy it back the same way. The record's values therefore start at slot 2.
    std::memcpy(&varData.nSlot[0], &t, sizeof t);
    for (int i = 0; i < 7; ++i) SetSlot(2 + i, r.nValue[i]);
    return 1;
}

int COrder::ImportStockPurchaseQueryData(const NXP_PURCHASEQUERY_REC& r)
{
    dwOFT = 512;
    eType = NX_DEAL_STOCK;
    strProdID = Txt(r.szSymbol);
    strProdName = Txt(r.szName);
    strEmergeBrokerName = Txt(r.szBrokerName);
    fPrice = r.fPrice;
    fPriceRT = r.fPriceRT;
    nVol = r.nVol;
    nVolMatch = r.nVolMatch;
    nVolCancel = r.nVolCancel;
    DealTime = Time(r.nDate, 0);
    strOID = Txt(r.szOID);
    // Fills slots 2 to 8. Slot 1 gets its value separately below, and slot 0 is not written.
    for (int i = 0; i < 7; ++i) SetSlot(2 + i, r.nValue[i]);
    strOrderSource = Txt(r.szOrderSource);
    strStatusDesc = Txt(r.szStatus);
    strActionDesc = Txt(r.szActionDesc);
    strEmergeBroker = Txt(r.szEmergeBroker);
    SetSlot(1, r.nValue1220);
    nActionFlag = r.nActionFlag;
    nOrderStatus = r.nStatus;
    return 1;
}

int COrder::ImportStockPurchaseListData(const NXP_PURCHASELIST_REC&) { return 1; }

int COrder::ImportStockQueryQuota(const NXP_QUOTA_REC&)
{
    // Nothing is read from the record: the texts, quantities and auxiliary time are reset and the
    // order type becomes margin. Members not named here, such as the price and the deal time, keep
    // their values.
    strProdName.Empty();
    strProdID.Empty();
    strActionDesc.Empty();
    strActionCmd.Empty();
    eOT = NX_OT_MARGIN;
    nVol = 0;
    nVolMatch = 0;
    AuxDateTime = 0;
    return 1;
}

// Gains.
namespace {

// What the realized and unrealized gains rows share: the day, the symbol as
// the row writes it, the trade and order type, the side and the quantity.
template <class R>
void GainsRow(COrder& o, const R& r)
{
    o.DealTime = Time(r.nDate, 0);
    o.strProdID = Txt(r.szSymbol);
    o.strProdName = Txt(r.szName);
    // The trade type goes through the proxy mapping, without the move by 100 that StockHistHead
    // can apply.
    ProxyTT(o, r.nTT);
    o.eOT = COrderUtil::ConvertNXP_OT(NXP_OTType(r.nOT));
    // This row gives a proxy side code, so 3 is a buy. Read as the 1/2 flag of the stock
    // histories, the same 3 would be a sell.
    o.eBS = SideCode(r.nBS);
    o.nVol = r.nVol;
    o.nDP = 2;
}

}  // namespace

int COrder::ImportStockRealizedGLData(const NXP_GAINS_REC& r)
{
    GainsRow(*this, r);
    strAccDeal = Txt(r.szAccount);
    strOrderNo = Txt(r.szOrderNo);
    fPrice = r.fPrice;
    // Slots 2 and 0 take the record's values in swapped order: dValue184 goes to 2 and dValue192
    // to 0.
    SetSlotDouble(2, r.dValue184);
    SetSlotDouble(0, r.dValue192);
    SetSlotDouble(4, r.dValue200);
    return 1;
}

int COrder::ImportStockUnrealizedGLData(const NXP_UNGAINS_REC& r)
{
    GainsRow(*this, r);
    fMatchAvgPrice = r.fAvgPrice;
    // The even slots from 0 to 18 are filled except 6 and 14, which keep what the order held.
    SetSlotDouble(0, r.dValue112);
    SetSlotDouble(2, r.dValue160);
    SetSlotDouble(18, r.dValue208);
    SetSlotDouble(8, r.dValue216);
    SetSlotDouble(10, r.dValue232);
    SetSlotDouble(12, r.dValue240);
    SetSlotDouble(16, r.dValue248);
    SetSlotDouble(4, r.dValue256);
    fPriceRT = r.fPriceRT;
    return 1;
}

int COrder::ImportPEVStockUnGAINData(const NXP_UNGAINS_REC& r)
{
    eOT = ConvertNXP_OT(NXP_OTType(r.nOT));
    const CString code = Txt(r.szSymbol), name = Txt(r.szName);
    strProdID = code;
    strProdName = name;
    // A name the row leaves out comes from the listed, then the emerging board.
    if (strProdName.IsEmpty()) Symbol(*this, code, NX_DEAL_STOCK);
    // Tried only when the listed board gave no name. Each lookup also receives strProdID to write
    // to, so the id may differ from the row's code afterwards.
    if (strProdName.IsEmpty()) Symbol(*this, code, NX_DEAL_EMERGE);
    // When neither board knows the code, the id stands in, so the order still shows something as
    // its name.
    if (strProdName.IsEmpty()) strProdName = name.IsEmpty() ? strProdID : name;
    nVol = r.nVol;
    // The average and current prices go into slots 0 and 2 here, while ImportStockUnrealizedGLData
    // puts those of the same record type in fMatchAvgPrice and fPriceRT.
    SetSlotDouble(0, r.fAvgPrice);
    SetSlotDouble(2, r.fPriceRT);
    nDP = 2;
    return 1;
}

int COrder::ImportStockUnrealizedDetailData(const NXP_UNGAINS_DETAIL_REC& r)
{
    DealTime = Time(r.nDate, 0);
    // Truncated toward zero, with 0 for a quantity that does not fit 32 bits. The row brings no
    // symbol, so the order's own stays.
    nVol = Trunc(r.dVol);
    fPrice = r.fPrice;
    SetSlotDouble(0, r.dValue40);
    SetSlotDouble(4, r.dValue48);
    SetSlotDouble(6, r.dValue56);
    return 1;
}
