// COrder: writing an order into the proxy's request records, and readying an
// order that is sent again. Quantities go to the proxy in order units (board
// lots, contracts); the order keeps shares. Every writer starts from a zeroed
// record, and a record it refuses is left zeroed, so that even a sender that
// does not look at the result cannot submit half an order.
#include "order/Order.h"

#include "frame/LibEntry.h"
#include "vxutil/VxLogMgr.h"
#include "win/Clock.h"

#include <cstdint>
#include <cstring>
#include <ctime>

namespace {

bool IsTwoLeg(NX_TT tt) { return tt == NX_TT_OPTION_M || tt == NX_TT_FUTURE_M; }

// Listed-stock trade types: a change takes a quantity off, a cancel sends what
// remains. Every other trade type sends the quantity it wants to keep.
bool IsStockTT(NX_TT tt)
{
    switch (tt) {
    case 0: case 1: case 2: case 3: case 9: case 11: return true;
    default: return false;
    }
}

// The trade type of a stock-side record: overseas orders keep theirs 100 up.
int32_t StockSideTT(const COrder& o) { return o.eType == NX_DEAL_HK ? o.eTT - 100 : o.eTT; }

// A new-order condition: ROD 0, FOK 1, IOC 2; any other has no code.
bool NewOrderCond(NX_COND c, int32_t& out)
{
    switch (c) {
    case NX_COND_ROD: out = 0; return true;
    case NX_COND_FOK: out = 1; return true;
    case NX_COND_IOC: out = 2; return true;
    default: out = 32; return false;
    }
}

// 1 buy, 2 sell; false for an order without a side, which is never sent.
bool Side(int32_t bs, int32_t& out)
{
    NXP_BSType v{};
    if (!COrderUtil::TransformBS(NX_BS(bs), v)) return false;
    out = v;
    return true;
}

const char* CIDText(const COrder& o) { return o.CID.IsEmpty() ? "5" : static_cast<const char*>(o.CID); }

int32_t Mark(const COrder& o) { return o.eMark == 1 ? 1 : 0; }
int32_t OFT2(const COrder& o) { return (o.dwOFT & 2) ? 1 : 0; }

template <class R>
int Refuse(R& rec)
{
    std::memset(&rec, 0, sizeof rec);
    return 0;
}

// The time of day HHMMSS of a time value (0 for one without a calendar
// form) and, for a dated order, its date YYYYMMDD: the trading day the send
// road dated it for, which the broker books it under only if it is the day
// the order reaches. An undated order (no time value) names no day.
void StampDay(int64_t t, int32_t& hhmmss, int32_t& ymd)
{
    hhmmss = ymd = 0;
    std::tm lt{};
    if (t < 0 || !vx::LocalTime(static_cast<std::time_t>(t), lt)) return;
    hhmmss = lt.tm_hour * 10000 + lt.tm_min * 100 + lt.tm_sec;
    if (t > 0) ymd = (lt.tm_year + 1900) * 10000 + (lt.tm_mon + 1) * 100 + lt.tm_mday;
}

CString ExtAttr(const COrder& o, const char* key)
{
    auto it = o.mapExtAttr.find(key);
    return it == o.mapExtAttr.end() ? CString() : it->second;
}

}  // namespace

int COrder::ExportNewOrderReqData(NXP_NEWORDER_INFO& rec)
{
    std::memset(&rec, 0, sizeof rec);
    int32_t side = 0;
    if (!Side(eBS, side)) return 0;
    const int unit = GetVolUnit();
    StampDay(DealTime, rec.nTime, rec.nTDate);
    rec.nTT = StockSideTT(*this);
    NXPSetText(rec.szSymbol, strProdID);
    NXPSetText(rec.szAccount, strAccDeal);
    NXPSetText(rec.szAccKey, strAccKey);
    rec.nBS = side;
    rec.nOT = ConvertOT(eOT);
    rec.nPT = ePT;
    rec.fPrice = fPrice;
    NewOrderCond(eCond, rec.nCond);  // no condition is sent as 32
    if (eType == NX_DEAL_EMERGE) {
        rec.nVol = nVol;
    } else if (eType == NX_DEAL_HK) {
        rec.nKind = Transform(Kind);
        rec.nOddDP = OddDP;
        rec.nUS = CheckHKUSStatus();
        // A fractional US sell goes in shares: it may be less than one unit.
        rec.dVol = (rec.nUS && eBS == NX_BS_SELL && Kind == NX_KIND_ODD) ? dVol : dVol / unit;
    } else {
        // Board lots go out as lots: a part of one would be dropped on the way.
        if (nVol % unit != 0) return Refuse(rec);
        rec.nVol = nVol / unit;
    }
    rec.nSettleCurrency = SettleCurrency;
    NXPSetText(rec.szEmergeBroker, strEmergeBroker);
    rec.nOFT2 = OFT2(*this);
    rec.nEMGType = Transform(eETT);
    NXPSetText(rec.szCID, CIDText(*this));
    NXPSetText(rec.szReqExtra, strReqExtra);
    NXPSetText(rec.szROID, ROID);
    rec.nMark = Mark(*this);
    return 1;
}

int COrder::ExportNewOrderReqData(NXP_TFX_NEWORDER_INFO& rec)
{
    std::memset(&rec, 0, sizeof rec);
    const bool twoLeg = IsTwoLeg(eTT);
    int32_t side = 0, side2 = 0;
    if (!Side(twoLeg ? varData.dsOptM.eBS1 : int32_t(eBS), side)) return 0;
    if (twoLeg && !Side(varData.dsOptM.eBS2, side2)) return 0;

    rec.nTime = ConvertTime(DealTime);
    rec.nTT = Transform(eTT);
    NXPSetText(rec.szSymbol, strProdID);
    rec.nBS = side;
    if (twoLeg) {
        NXPSetText(rec.szSymbol2, strProdID2);
        rec.nBS2 = side2;
    }
    rec.nPT = (ePT == NX_PT_MARKET || ePT == NX_PT_RANGE_MARKET) ? int32_t(ePT) : 0;
    rec.fPrice = fPrice;
    rec.nVol = nVol;
    NXPSetText(rec.szAccount, strAccDeal);
    NXPSetText(rec.szAccKey, strAccKey);

    if (eTT == NX_TT_FUTURE) {
        rec.nOffset = Transform(eOffset);
        rec.nOffsetTrade = Transform(OffsetTrade);
    } else {
        auto map = [](NX_OFFSET v) { return (v == 0 || v == 1 || v == 2) ? int32_t(v) : 4; };
        rec.nOffset = map(eOffset);
        rec.nOffsetTrade = map(OffsetTrade);
        if (rec.nOffset == 4) return Refuse(rec);
    }
    if (!NewOrderCond(eCond, rec.nCond)) return Refuse(rec);

    NXPSetText(rec.szCID, CIDText(*this));
    rec.nOFT2 = OFT2(*this);
    NXPSetText(rec.szReqExtra, strReqExtra);
    NXPSetText(rec.szConID1, ExtAttr(*this, "ConID1"));
    NXPSetText(rec.szYM1, ExtAttr(*this, "YM1"));
    NXPSetText(rec.szCP1, ExtAttr(*this, "CP1"));
    NXPSetText(rec.szPrice1, ExtAttr(*this, "Price1"));
    if (!strProdID2.IsEmpty()) {
        NXPSetText(rec.szConID2, ExtAttr(*this, "ConID2"));
        NXPSetText(rec.szYM2, ExtAttr(*this, "YM2"));
        NXPSetText(rec.szCP2, ExtAttr(*this, "CP2"));
        NXPSetText(rec.szPrice2, ExtAttr(*this, "Price2"));
    }
    rec.nMark = Mark(*this);
    return 1;
}

namespace {

// The fields both change writers of the stock-side record fill alike.
bool ChangeCommon(COrder& o, NXP_CHANGEORDER_INFO& rec, int unit)
{
    std::memset(&rec, 0, sizeof rec);
    int32_t side = 0;
    if (!Side(o.eBS, side)) return false;
    rec.nOFT2 = OFT2(o);
    rec.nTime = COrderUtil::ConvertTime(o.DealTime);
    rec.nTT = StockSideTT(o);
    NXPSetText(rec.szSymbol, o.strProdID);
    rec.nBS = side;
    rec.nOT = COrderUtil::ConvertOT(o.eOT);
    rec.nPT = o.ePT;
    NXPSetText(rec.szOrderNo, o.strOrderNo);
    NXPSetText(rec.szOID, o.strOID);
    NXPSetText(rec.szOrderKey, o.strOrderKey);
    NXPSetText(rec.szAccount, o.strAccDeal);
    NXPSetText(rec.szAccKey, o.strAccKey);
    rec.nVolQcurrent = o.nVolQcurrent / unit;
    rec.nVolMatch = o.nVolMatch / unit;
    NXPSetText(rec.szCID, "5");
    return true;
}

}  // namespace

int COrder::ExportChangeOrderReqData(NXP_CHANGEORDER_INFO& rec, int del)
{
    // Emerging-board orders are changed in shares.
    const int unit = eType == NX_DEAL_EMERGE ? 1 : GetVolUnit();
    if (!ChangeCommon(*this, rec, unit)) return 0;
    const bool hk = eType == NX_DEAL_HK;
    rec.fPrice = fPrice;
    rec.fNewPrice = UserPrice;
    rec.nNewPT = eUserPT;

    if (hk) {
        rec.nUS = CheckHKUSStatus();
        rec.dVol = (rec.nUS && eBS == NX_BS_SELL && Kind == NX_KIND_ODD) ? dVol : dVol / unit;
        rec.nKind = Transform(Kind);
        rec.nOddDP = OddDP;
    } else {
        rec.nVol = nVol / unit;
    }
    // In 64 bits: quantities come from proxy records and a wrapped difference
    // must never go out as a change quantity.
    int64_t change = 0;
    if (del) {
        if (IsStockTT(eTT)) change = int64_t(nVol) - nVolCancel - nVolMatch;  // what remains
    } else {
        change = IsStockTT(eTT) ? nVolUserCancel : int64_t(nVol) - nVolUserCancel - nVolCancel;
    }
    if (change < 0 || change > INT32_MAX) {
        std::memset(&rec, 0, sizeof rec);
        if (CVxLogMgr* log = LogMgr())
            log->WriteLog(1, "COrder", "ExportChangeOrderReqData", "change quantity out of range: request refused");
        return 0;
    }
    // A reduction goes out in lots too: never a part of one.
    if (!hk && !del && change % unit != 0) return Refuse(rec);
    if (hk) rec.dChangeVol = static_cast<double>(change) / unit;
    else rec.nChangeVol = static_cast<int32_t>(change / unit);

    rec.nEMGType = Transform(eETT);
    rec.nMark = Mark(*this);
    rec.nNewCond = Transform(eUserCond);
    rec.nCond = Transform(eCond);
    return 1;
}

int COrder::ExportChangeOrderReqDataHK(NXP_CHANGEORDER_INFO& rec, int del)
{
    const int unit = GetVolUnit();
    if (!ChangeCommon(*this, rec, unit)) return 0;
    rec.fNewPrice = fPrice;
    rec.nSettleCurrency = SettleCurrency;
    NXPSetText(rec.szReqExtra, strReqExtra);
    // The order quantity goes in shares, the change quantity in units.
    rec.nVol = del ? nVol : nVolQcurrent;
    rec.nChangeVol = (del ? 0 : nVolUserCancel) / unit;
    return 1;
}

int COrder::ExportChangeTXFOrderReqData(NXP_TFX_CHANGEORDER_INFO& rec, int del)
{
    std::memset(&rec, 0, sizeof rec);
    const bool twoLeg = IsTwoLeg(eTT);
    int32_t side = 0, side2 = 0;
    if (!Side(twoLeg ? varData.dsOptM.eBS1 : int32_t(eBS), side)) return 0;
    if (twoLeg && !Side(varData.dsOptM.eBS2, side2)) return 0;
    const int unit = GetVolUnit();

    rec.nOFT2 = OFT2(*this);
    rec.nTime = ConvertTime(DealTime);
    NXPSetText(rec.szOID, strOID);
    NXPSetText(rec.szOrderKey, strOrderKey);
    rec.nChangeVol = (del ? 0 : nVolUserCancel) / unit;
    rec.nVol = nVol / unit;
    NXPSetText(rec.szAccount, strAccDeal);
    NXPSetText(rec.szOrderNo, strOrderNo);
    rec.nTT = Transform(eTT);
    rec.nVolQcurrent = nVolQcurrent / unit;
    rec.nVolMatch = nVolMatch / unit;
    NXPSetText(rec.szCID, "5");
    NXPSetText(rec.szSymbol, strProdID);
    if (twoLeg) NXPSetText(rec.szSymbol2, strProdID2);
    rec.nNewPT = Transform(eUserPT);
    rec.fNewPrice = UserPrice;
    rec.nNewCond = Transform(eUserCond);
    rec.nPT = Transform(ePT);
    rec.fPrice = fPrice;
    rec.nCond = Transform(eCond);
    rec.nOffset = Transform(eOffset);
    rec.nBS = side;
    if (twoLeg) rec.nBS2 = side2;
    NXPSetText(rec.szReqExtra, strReqExtra);
    rec.nMark = Mark(*this);
    return 1;
}

int COrder::ExportPreOrderReqData(NXP_CANCEL_PREORDERDEL_INFO& rec, int /*unused*/)
{
    std::memset(&rec, 0, sizeof rec);
    int32_t side = 0;
    if (!Side(eBS, side)) return 0;
    rec.nTime = ConvertTime(DealTime);
    rec.nTT = StockSideTT(*this);
    NXPSetText(rec.szOrderKey, strOrderKey);
    NXPSetText(rec.szSymbol, strProdID);
    rec.nBS = side;
    return 1;
}

void COrder::ResetNewOrderResData()
{
    strActionDesc.Empty();
    strOrderNo.Empty();
    strOID.Empty();
    dwOFT = 16;
    nResultFlag = 0;
    nOrderStatus = 1;
}

void COrder::ResetChangeOrderResData()
{
    strActionDesc.Empty();
    strODID.Empty();
    dwOFT = 1;
    nResultFlag = 0;
    nOrderStatus = 1;
}
