/*
 * Runs the checks that decide whether an order may go out, asking the user where a finding is not
 * final. Results are int codes: 1 lets the order pass, while 0 and, for a cancelled prompt, -1
 * stop the normal path. The stock warning gathers every finding into one text before asking once,
 * and takes disposal marks from the same routine that callers can use alone. Order validation
 * borrows stock keys from the shared pool and must return them after their last use. The overseas
 * quantity check finds its market through the trade type when the order carries no exchange code.
 */
#include "common/StockWarning.h"

#include "common/QueryResultParser.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "vxcommon/vxCommon.h"
#include "win/Wnd.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The validation faults of a price: the user may know better and send anyway.
bool IsPriceFault(ORDER_CHECK_ERROR code)
{
    return code == ORDER_ERR_PRICE_STEP || code == ORDER_ERR_PRICE_ZERO || code == ORDER_ERR_PRICE_LIMIT;
}

// The resource text itself is the format string, so an edited string must keep exactly one integer
// placeholder.
CString FormatNumber(UINT id, int n)
{
    CString out;
    out.Format(LoadResString(id), n);
    return out;
}

}  // namespace

int CheckStockWarning(CWnd* pOwner, CStockKey* pKey, CString strStockID, CString strAccount)
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    CTradeSafeSetting* safe = settings ? settings->GetSafeSetting() : nullptr;
    if (!safe) return 0;
    // Each of the low five bits switches on one warning: 1 and 2 the stop flags, 4 and 8 the two
    // quota thresholds, 16 the disposal marks. With none set, no look-up is made.
    const int32_t bits = safe->GetSTOCKOrder();
    if (!(bits & 0x1F)) return 1;

    CString qty1, qty2, stop1, stop2;
    CStringArray quota;
    // The quota row is fetched only when one of its four warnings is on. A failed or short row
    // leaves the texts empty, so those four tests stay silent and the order is not held up by
    // them.
    if ((bits & 0x0F) && GetStockQuotaData(CString(), strStockID, strAccount, quota) && quota.GetSize() >= 7) {
        qty1 = quota[1];
        qty2 = quota[2];
        stop1 = quota[5];
        stop2 = quota[6];
    }
    CString warning;
    if ((bits & 0x01) && stop1.CompareNoCase("Y") == 0) warning += LoadResString(50237);
    if ((bits & 0x02) && stop2.CompareNoCase("Y") == 0) warning += LoadResString(50238);
    // Warns when the user's threshold is above the stock's figure: threshold 100 against "50"
    // warns, against "100" does not. The empty test keeps an absent figure from being read as 0.
    if ((bits & 0x04) && !qty1.IsEmpty() && safe->GetSTOCKQuota1() > std::atof(qty1))
        warning += FormatNumber(50239, safe->GetSTOCKQuota1());
    if ((bits & 0x08) && !qty2.IsEmpty() && safe->GetSTOCKQuota2() > std::atof(qty2))
        warning += FormatNumber(50299, safe->GetSTOCKQuota2());
    if (bits & 0x10) {
        CString marks;
        int count = 0;
        if (GetDisposalStockMsg(0, pKey, marks, count) == 1 && !marks.IsEmpty()) warning += LoadResString(50300);
    }
    // Nothing was found, so the user is not asked.
    if (warning.IsEmpty()) return 1;

    CString text;
    text.Format(LoadResString(50236), static_cast<const char*>(warning));
    CString caption;
    caption.LoadString(57344);
    HWND owner = pOwner ? pOwner->GetSafeHwnd() : nullptr;
    // Only OK continues; closing the box any other way counts as a cancel.
    return vxShowMessageStr(owner, text, MB_OKCANCEL, caption.IsEmpty() ? nullptr : caption.GetString()) == IDOK
               ? 1
               : -1;
}

int GetDisposalStockMsg(int nDeal, CStockKey* pKey, CString& strText, int& nCount)
{
    // The text is cleared but the counter is not: marks add to the value the caller passes in, and
    // the result is taken from that total. Start it at 0 to learn about this stock alone.
    strText.Empty();
    if (!pKey || (nDeal != 0 && nDeal != 10)) return 0;
    CString id;
    pKey->GetID(id, 1);
    CStringArray marks;
    if (!GetStockMarkMsg(id, marks) || marks.GetSize() < 9) return 0;
    // Marks come as flag and message pairs at 1-2, 3-4, 5-6 and 7-8, which is why nine entries are
    // required. Any flag other than "0" counts as set, an empty one included.
    for (int i = 1; i + 1 < 9; i += 2) {
        if (marks[i].CompareNoCase("0") == 0) continue;
        ++nCount;
        strText += marks[i + 1] + "\r\n";
    }
    return nCount != 0 ? 1 : 0;
}

int IsOrderValid(COrder* pOrder, AUTH_OPTION eAction, CWnd* pOwner, int& bAccepted)
{
    if (!pOrder) return 0;
    // A two-leg future is checked as one combined product under id1. A two-leg option keeps a
    // separate key for each leg, so id2 stays empty for the other types.
    CString id1 = pOrder->strProdID, id2;
    if (pOrder->eType == NX_DEAL_FUTURE_M) {
        COrderUtil::MakeFutureMProdID(pOrder->strProdID, pOrder->strProdID2, id1);
    } else if (pOrder->eType == NX_DEAL_OPTION_M) {
        id2 = pOrder->strProdID2;
    }
    CStockMgr2* stocks = StockMgr();
    CStockKey* key = nullptr;
    CStockKey* key2 = nullptr;
    if (stocks) {
        stocks->AddPoolStockKey(id1, 0);
        key = stocks->GetPoolStockKey(id1);
        if (!id2.IsEmpty()) {
            stocks->AddPoolStockKey(id2, 0);
            key2 = stocks->GetPoolStockKey(id2);
        }
    }
    // Every path gives the pool entries back.
    auto release = [&] {
        if (!stocks) return;
        stocks->DelPoolStockKey(id1);
        if (!id2.IsEmpty()) stocks->DelPoolStockKey(id2);
    };
    ORDER_CHECK_ERROR code = pOrder->IsValid(key, key2, eAction);
    int result = 0;
    if (code == ORDER_VALID) {
        result = 1;
    } else if (IsPriceFault(code)) {
        // No is the default button, so a stray Enter does not send. bAccepted is written only on
        // Yes; the caller must initialise it.
        if (MsgBoxStr(LoadResString(49200), pOwner, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES) {
            bAccepted = 1;
            result = 1;
        }
    } else {
        // No side, no or too large a quantity, an unknown market: never sent.
        CString text = code == ORDER_ERR_VOL_MAX
                           ? COrderUtil::OrderCheckErrorString2(code, pOrder->strProdID, pOrder->eTT,
                                                                pOrder->GetMaxVol(key))
                           : COrderUtil::OrderCheckErrorString(code, pOrder->strProdID, pOrder->eTT);
        MsgBoxStr(text, pOwner, MB_OK | MB_ICONERROR);
    }
    // Released only here because the refusal text above still reads the largest quantity through
    // key.
    release();
    return result;
}

int CheckHKOrderVol(COrder* pOrder, CDealMgr* pMgr)
{
    if (!pOrder || !pMgr) return 0;
    if (!pOrder->CheckVolValid(nullptr)) return 0;
    if (pOrder->eType != NX_DEAL_HK) return 1;
    // The two markets' own limits on one order, in shares: Hong Kong at most
    // 600 board lots, the US at most 5000 shares. The market is the order's
    // exchange code, else the one of its trade type.
    CString market = pOrder->m_strExchCode;
    if (market.IsEmpty()) GetExchMarketName(static_cast<int>(pOrder->eTT), pMgr, market);
    // The larger of the two quantity fields is tested, so it does not matter which one the order
    // filled.
    const double shares = std::max(pOrder->dVol, static_cast<double>(pOrder->nVol));
    if (market.CompareNoCase("US") == 0) return shares <= 5000.0 ? 1 : 0;
    if (market.CompareNoCase("HK") != 0) return 1;
    long lot = 1;
    int minOnly = 0;
    CStockMgr2* stocks = StockMgr();
    // Without a usable lot size the lot counts as 1, which gives the tightest limit: 600 shares
    // instead of, say, 60000 for a lot of 100.
    if (!stocks || !stocks->GetProdLotSize(nullptr, lot, minOnly, pOrder->strProdID) || lot <= 0) lot = 1;
    return shares <= 600.0 * static_cast<double>(lot) ? 1 : 0;
}

int GetExchMarketName(int nTT, CDealMgr* pMgr, CString& strName)
{
    strName.Empty();
    // Trade types below 100 have no overseas market. The name was cleared first, so it is empty
    // after every failure.
    if (nTT < 100 || !pMgr) return 0;
    auto& markets = pMgr->GetActServiceMarketInfo();
    for (INT_PTR i = 0; i < markets.GetSize(); ++i) {
        if (markets[i] && markets[i]->m_nTT == nTT) {
            strName = markets[i]->m_strID;
            return 1;
        }
    }
    return 0;
}
