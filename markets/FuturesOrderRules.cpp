/*
 * Decides which conditions and open/close kinds a futures form offers, and checks the lots before
 * they become an order's volume. FutBarSetting supplies the masks, the fill functions turn them
 * into list rows, and SelectedItemData reads the chosen value back from the item data. The two
 * constant tables are the one source of values, mask bits, captions and row order. Typed lots go
 * through the text overload of FuturesLotsCheck into the numeric one, which writes the order's
 * volume even on some refusals, so callers must go by the returned text.
 */
#include "markets/FuturesOrderRules.h"

#include "markets/OrderInputCheck.h"

#include "common/TradeUtility.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "ridavuv/StockKey.h"
#include "win/Controls.h"

#include <climits>
#include <cmath>

namespace markets {
namespace {

constexpr FutCondEntry kConds[] = {{NX_COND_ROD, 0x01, 49029}, {NX_COND_IOC, 0x02, 49033}, {NX_COND_FOK, 0x04, 49032}};
// Row order is part of the contract: FillOffsetList counts nEntries from the top, so 3 leaves out
// day trade, and moving a row changes what a shorter list offers.
constexpr FutOffsetEntry kOffsets[] = {{NX_OFFSET_AUTO, 0x04, 49196},
                                       {NX_OFFSET_OPEN, 0x01, 49026},
                                       {NX_OFFSET_CLOSE, 0x02, 49027},
                                       {NX_OFFSET_DAYTRADE, 0x08, 49028}};

// A control object whose window does not exist is treated like no list at all.
bool Usable(const CComboBox* list) { return list && list->GetSafeHwnd(); }

}  // namespace

const FutCondEntry* FutCondEntries(int* pCount)
{
    if (pCount) *pCount = static_cast<int>(std::size(kConds));
    return kConds;
}

const FutOffsetEntry* FutOffsetEntries(int* pCount)
{
    if (pCount) *pCount = static_cast<int>(std::size(kOffsets));
    return kOffsets;
}

TradeBarSetting FutBarSetting(NX_DEAL eDeal, int nOffsetWithout, int* pRead)
{
    TradeBarSetting s;
    CDealMgr* mgr = DealMgr();
    const int read = mgr && mgr->GetTradeBarSetting(mgr->GetActServiceTSID(), eDeal, s);
    if (!read) {
        // The record is reset first so that nothing a failed lookup wrote into it survives. Cond 7
        // is 1, 2 and 4 together, which offers all three conditions.
        s = TradeBarSetting{};
        s.Offset = nOffsetWithout;
        s.Cond = 7;
    }
    if (pRead) *pRead = read ? 1 : 0;
    return s;
}

int FutOffsetMaskWithout(int nBrokerType)
{
    return nBrokerType == 5 || nBrokerType == 11 || nBrokerType == 13 ? 12 : 15;
}

NX_COND CondOfPriceType(NX_PT ePT, NX_COND eCond)
{
    if (ePT == NX_PT_LIMIT) return NX_COND_ROD;
    return eCond == NX_COND_ROD ? NX_COND_IOC : eCond;
}

CString MarketOrderCondText(NX_DEAL eDeal, NX_PT ePT, NX_COND eCond)
{
    const bool taifex = eDeal == NX_DEAL_FUTURE || eDeal == NX_DEAL_FUTURE_M || eDeal == NX_DEAL_OPTION ||
                        eDeal == NX_DEAL_OPTION_M;
    const bool market = ePT == NX_PT_MARKET || ePT == NX_PT_RANGE_MARKET;
    return taifex && market && eCond == NX_COND_ROD ? LoadResString(59193) : CString();
}

// Unlike CondOfPriceType, the limit kind keeps IOC or FOK here unless the record's flag for that
// same condition is set; without a record the flags are not looked at.
NX_COND NextCond(NX_COND eCurrent, int nKind, const TradeBarSetting& rec, int bRecord)
{
    if (nKind == 0) {
        if (bRecord && ((eCurrent == NX_COND_IOC && rec.IOCAct) || (eCurrent == NX_COND_FOK && rec.FOKAct)))
            return NX_COND_ROD;
        return eCurrent;
    }
    if (nKind > 0 && eCurrent == NX_COND_ROD) return NX_COND_IOC;
    return eCurrent;
}

void FillCondList(CComboBox* pList, int nMask, int bLimit, NX_COND eSelect)
{
    if (!Usable(pList)) return;
    pList->ResetContent();
    for (const FutCondEntry& e : kConds) {
        // Mask 7 without the limit kind lists IOC and FOK. Mask 1 without it lists nothing, which
        // is why the entry count is checked before the first row is selected.
        if (!(nMask & e.bit) || (e.value == NX_COND_ROD && !bLimit)) continue;
        pList->SetItemData(pList->AddString(LoadResString(e.text)), static_cast<DWORD_PTR>(e.value));
    }
    if (!SelectItemWithData(pList, static_cast<DWORD_PTR>(eSelect)) && pList->GetCount() > 0) pList->SetCurSel(0);
}

void FillOffsetList(CComboBox* pList, int nMask, int nEntries, int nPreferred)
{
    if (!Usable(pList)) return;
    pList->ResetContent();
    // The cap keeps a larger nEntries from reading past the table.
    const int n = std::min(nEntries, static_cast<int>(std::size(kOffsets)));
    for (int i = 0; i < n; ++i) {
        if (!(nMask & kOffsets[i].bit)) continue;
        pList->SetItemData(pList->AddString(LoadResString(kOffsets[i].text)), static_cast<DWORD_PTR>(kOffsets[i].value));
    }
    // A negative preference is ruled out before the cast, which would turn -1 into a huge unsigned
    // value.
    if ((nPreferred < 0 || !SelectItemWithData(pList, static_cast<DWORD_PTR>(nPreferred))) && pList->GetCount() > 0)
        pList->SetCurSel(0);
}

// When no entry matches, the current selection stays as it was, so the fill functions choose the
// first row themselves.
BOOL SelectItemWithData(CComboBox* pList, DWORD_PTR value)
{
    if (!Usable(pList)) return FALSE;
    for (int i = 0; i < pList->GetCount(); ++i) {
        if (pList->GetItemData(i) != value) continue;
        pList->SetCurSel(i);
        return TRUE;
    }
    return FALSE;
}

int SelectedItemData(const CComboBox* pList, int nNone)
{
    if (!Usable(pList)) return nNone;
    const int sel = pList->GetCurSel();
    return sel >= 0 && sel < pList->GetCount() ? static_cast<int>(pList->GetItemData(sel)) : nNone;
}

// Automatic is tested first, so a detail word of 3 gives automatic. The -1 can go straight into
// FillOffsetList as nPreferred.
int PreferredFutOffset()
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    CTradeSafeSetting* safe = settings ? settings->GetSafeSetting() : nullptr;
    if (!safe || !(safe->GetTFXSetting() & 0x04)) return -1;
    if (safe->GetTFXDetailSet() & 0x01) return NX_OFFSET_AUTO;
    if (safe->GetTFXDetailSet() & 0x02) return NX_OFFSET_DAYTRADE;
    return -1;
}

double FuturesMargin(CStockKey* pKey, int bDayTrade, double dVol)
{
    if (bDayTrade && pKey) {
        // A scratch order serves only to ask for the trading date; its product, deal and trade
        // type are filled in before the call. If no date comes back, the day-trade wish stands.
        COrder probe;
        pKey->GetID(probe.strProdID, 0);
        probe.eType = NX_DEAL_FUTURE;
        probe.eTT = NX_TT_FUTURE;
        CDealMgr* mgr = DealMgr();
        // A trading date in the after-hours session has no day trading.
        if (mgr && mgr->GetOrderTDate(&probe) && probe.Session == 1) bDayTrade = 0;
    }
    return CTradeUtility::CalcGuaranteeMoneyFutures(pKey, bDayTrade ? 1 : 0, dVol);
}

CString MarginText(double dMargin)
{
    // Written as a negated comparison so that NaN also gives an empty text; a plain test for below
    // zero would let it through.
    if (!(dMargin >= 0)) return CString();
    CString text;
    text.Format("%.0f", dMargin);
    return COrderUtil::ConvertNumber(text, 0);
}

CString FuturesLotsCheck(COrder& order, double dLots, CStockKey* pKey)
{
    // A unit of zero or less would spoil the product below, so it counts as 1. With a unit of 50,
    // 42949672 lots still fit the range and 42949673 do not.
    const int unit = order.GetVolUnit() > 0 ? order.GetVolUnit() : 1;
    const CString notWhole = COrderUtil::OrderCheckErrorString(static_cast<ORDER_CHECK_ERROR>(-12), "", static_cast<NX_TT>(999));
    // A count no order can hold is refused before it becomes one: converting
    // it to the order's 32-bit volume would not be defined.
    if (!std::isfinite(dLots) || std::fabs(dLots) * unit > static_cast<double>(INT_MAX)) {
        order.nVol = 0;
        return notWhole;
    }
    // The cast cuts the fraction and the next line detects it: 2.5 lots at unit 2 give a volume of
    // 4 against 5 and are refused. The cut volume stays in the order, and 0.5 lots get this
    // refusal, not the one for nothing typed.
    order.nVol = unit * static_cast<int32_t>(dLots);
    if (static_cast<double>(order.nVol) != unit * dLots) return notWhole;
    if (order.nVol <= 0) return LoadResString(49135);
    if (!order.CheckVolValid(pKey))
        return COrderUtil::OrderCheckErrorString(static_cast<ORDER_CHECK_ERROR>(-11), order.strProdID, order.eTT);
    return CString();
}

CString FuturesLotsCheck(COrder& order, const CString& strLots, CStockKey* pKey)
{
    double lots = 0;
    const InputCheck check = ReadQuantity(strLots, 1, &lots);
    // No number, or one below zero, is refused as every form refuses it; a
    // fraction, with the whole-lots message below.
    if (check == INPUT_NOT_NUMBER || check == INPUT_NEGATIVE) {
        order.nVol = 0;
        return QuantityCheckText(check);
    }
    // Infinity fails the finite test in the other overload and so gets its refusal. Other failed
    // readings that reach this point, such as an empty text, go on as zero lots and end at the
    // not-above-zero message.
    if (check == INPUT_TOO_LARGE) lots = HUGE_VAL;
    else if (check != INPUT_OK) lots = 0;
    return FuturesLotsCheck(order, lots, pKey);
}

int QuoteFieldOfPriceKind(int nKind)
{
    switch (nKind) {
    case 1: return 10;
    case 2: return 11;
    case 3: return 6;
    default: return 0;
    }
}

BOOL FuturesQuoteText(CStockKey* pKey, int nField, CString& strText)
{
    // Set before the key is tested, so the caller has something to show even when the result is
    // FALSE.
    strText = "--";
    if (!pKey) return FALSE;
    pKey->UpdateDBData(2, "");
    const LONG r = pKey->GetFieldString(nField, strText, 0);
    // LONG(INT_MIN) is the return that marks a missing value; together with a text still reading
    // "--" it counts as TRUE.
    return r == LONG(INT_MIN) && strText.CompareNoCase("--") != 0 ? FALSE : TRUE;
}

}  // namespace markets
