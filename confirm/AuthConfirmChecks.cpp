// The confirmation dialog's last look at new orders, and its two information
// lines (the deal date of a single futures or options order, the reminder under
// a list of several orders).
#include "confirm/AuthConfirm.h"

#include "common/StockWarning.h"
#include "common/TradeSymbolUtil.h"
#include "confirm/ConfirmGrid.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDProxy.h"
#include "ridavuv/StockKey.h"
#include "vxutil/VxLogMgr.h"

namespace {

// GetTickRangeText presets both bounds with kNoBound, so a bound still holding it means that no
// price band was found. kOpenTop marks a band without an upper limit.
constexpr LONG kNoBound = static_cast<LONG>(0x80000000u);
constexpr LONG kOpenTop = 0x7FFFFFFF;

bool KnownProduct(const CString& id)
{
    char answer[20] = {};
    // Only whether the lookup succeeds matters; the answer itself is dropped.
    return QDGetTradeID(id, answer) != FALSE;
}

// A pooled key for one check, given back when the check is over.
class PoolKey {
public:
    explicit PoolKey(const CString& id) : m_id(id)
    {
        CStockMgr2* sm = StockMgr();
        // An empty id is never added. m_added is kept apart from m_key so that the entry is given
        // back even if the pool returned no key for it.
        if (sm && !m_id.IsEmpty() && sm->AddPoolStockKey(m_id, 0)) {
            m_added = true;
            m_key = sm->GetPoolStockKey(m_id);
        }
    }
    ~PoolKey()
    {
        if (m_added && StockMgr()) StockMgr()->DelPoolStockKey(m_id.GetString());
    }
    // A copy would give the same pool entry back twice.
    PoolKey(const PoolKey&) = delete;
    PoolKey& operator=(const PoolKey&) = delete;
    CStockKey* Get() const { return m_key; }

private:
    CString m_id;
    bool m_added = false;
    CStockKey* m_key = nullptr;
};

}  // namespace

// Builds the text for a price off the tick grid. Until a band is found the general price-step
// message stands in. Prices are looked up as integers scaled by the decimal base: with a base of
// 1000, a price of 52.5 is searched as 52500, and a band from 50000 to 100000 is shown as 50 to
// 100.
CString CAuthConfirm::GetTickRangeText(CStockKey* key, double price)
{
    CString text = COrderUtil::OrderCheckErrorString(ORDER_ERR_PRICE_STEP, "", NX_TT_NONE);
    if (!key) return text;
    double base = static_cast<double>(CStockMgr2::GetDecimalBase(key, 0));
    if (base <= 0) return text;
    LONG low = kNoBound, high = kNoBound;
    int index = 0;
    LONG tick = key->FindSpread1(COrderUtil::Double2Long(price * base), &low, &high, &index);
    if (low == kNoBound || high == kNoBound) return text;
    CString from = FormatValue(low / base, 3, 1), tickText = FormatValue(tick / base, 3, 1);
    // With an open top there is no upper price to print, so only the lower bound and the tick are
    // named.
    if (high == kOpenTop)
        return LoadResString(50421) + from + LoadResString(50423) + "，" + LoadResString(50422) + tickText;
    return LoadResString(50421) + from + "~" + FormatValue(high / base, 3, 1) + "，" + LoadResString(50422) + tickText;
}

// Hands each order to the view and, for new orders, validates it again. The result goes into the
// order (bits in dwOFT, text in strActionDesc) and into the counters that OnInitDialog, OnTimer
// and AskFailedOrders read. m_nFailed is only added to, so a second run would count the same
// orders again.
int CAuthConfirm::CheckOrders()
{
    if (!m_pView) return 0;
    for (INT_PTR i = m_arrOrders.GetSize() - 1; i >= 0; --i) {
        COrder* o = m_arrOrders.GetAt(i);
        m_pView->SetGridInfo(static_cast<int>(i), "", o, 0);
        if (!o) continue;
        // Cleared for all actions, so that no text from an earlier check is left on the order.
        o->strActionDesc.Empty();
        if (!m_nNewOrder) continue;

        CString log;
        // Counts, marks and logs the failure but leaves strActionDesc to the calling branch;
        // productFail sets its own text.
        auto fail = [&](const CString& text) {
            ++m_nFailed;
            o->dwOFT |= 0x80;
            log.Format("#%d %s", static_cast<int>(i), text.GetString());
            LogLine("CHECK_ORDER", log);
        };
        auto productFail = [&]() {
            ++m_nFailed;
            o->dwOFT |= 0x80;
            o->strActionDesc = COrderUtil::OrderCheckErrorString(ORDER_ERR_SYMBOL, "", NX_TT_NONE);
            log.Format("#%d Product ID Error", static_cast<int>(i));
            LogLine("CHECK_PROD", log);
        };

        if (o->eType == NX_DEAL_OPTION_M || o->eType == NX_DEAL_FUTURE_M) {
            if (!KnownProduct(o->strProdID) || !KnownProduct(o->strProdID2)) {
                productFail();
                continue;
            }
            ORDER_CHECK_ERROR r;
            // A combined option order is validated with one key per leg, a combined futures order
            // with a single key for the id built from both legs.
            if (o->eType == NX_DEAL_OPTION_M) {
                PoolKey k1(o->strProdID), k2(o->strProdID2);
                r = o->IsValid(k1.Get(), k2.Get(), m_eAction);
            } else {
                CString combined;
                COrderUtil::MakeFutureMProdID(o->strProdID, o->strProdID2, combined);
                PoolKey k(combined);
                r = o->IsValid(k.Get(), nullptr, m_eAction);
            }
            if (r != ORDER_VALID) {
                o->strActionDesc = COrderUtil::OrderCheckErrorString(r, "", NX_TT_NONE);
                fail(o->strActionDesc);
            }
            continue;
        }

        PoolKey k(o->strProdID);
        CStockKey* key = k.Get();
        // Runs before IsValid, because the price is written back into the order and the check must
        // see the new one.
        if (o->eType == NX_DEAL_HK && o->ePT == NX_PT_MARKET && o->eTT == NX_TT_HK && key) {
            double price = o->fPrice;
            o->CalcPricePT4HK(key, price, o->eBS == NX_BS_BUY ? 1 : 0);
            o->fPrice = price;
        }
        if (!KnownProduct(o->strProdID)) {
            productFail();
            continue;
        }
        ORDER_CHECK_ERROR r = o->IsValid(key, nullptr, m_eAction);
        // The first order that reports a price-decimals problem sets this, and later orders leave
        // it as it is. It leads to a note from OnTimer and doesn't count as a failure.
        if (!m_nPriceDPWarn) m_nPriceDPWarn = o->CheckHKUSPriceDPERRORStatus();
        CString notice, failure;
        // The notice is skipped only when both bits of 0x12 are set: with 0x10 alone the masked
        // value is 0x10, so the lookup still runs.
        if ((o->dwOFT & 0x12) != 0x12) {
            int count = 0;
            if (GetDisposalStockMsg(m_eAction, key, notice, count)) o->dwOFT |= 0x2000;
        }
        if (r != ORDER_VALID) {
            if (o->eType == NX_DEAL_EMERGE && (r == -9 || r == -8)) {
                CDealMgr* dm = DealMgr();
                LONG lot = dm ? dm->GetLotSize(o->strProdID, nullptr) : 0;
                // Both texts take the lot size, which is 0 when there is no deal manager.
                failure.Format(LoadResString(r == -9 ? 49941 : 49940), static_cast<int>(lot));
            } else if (o->eType == NX_DEAL_STOCK && r == ORDER_ERR_PRICE_STEP) {
                failure = GetTickRangeText(key, o->fPrice);
            } else {
                failure = COrderUtil::OrderCheckErrorString(r, o->strProdID, o->eTT);
            }
        }
        // The notice comes before the failure text. An order with just a notice shows it and
        // carries 0x2000 but isn't counted as failed.
        o->strActionDesc = notice + failure;
        if (!failure.IsEmpty()) fail(failure);
    }
    return 1;
}

int CAuthConfirm::IsSingleFutOptOrder() const
{
    if (m_arrOrders.GetSize() != 1 || !m_arrOrders.GetAt(0)) return 0;
    NX_DEAL d = m_arrOrders.GetAt(0)->eType;
    // A combined order is one list entry and so counts as single, despite its two legs.
    return (d == NX_DEAL_FUTURE || d == NX_DEAL_OPTION || d == NX_DEAL_OPTION_M || d == NX_DEAL_FUTURE_M) ? 1 : 0;
}

int CAuthConfirm::ShowDealDateLine()
{
    if (!IsSingleFutOptOrder() || !m_stDealDate.GetSafeHwnd()) return 0;
    m_stDealDate.m_clrText = GetColor(30);
    m_stDealDate.m_clrBack = 0;
    m_stDealDate.ShowWindow(SW_SHOW);
    m_stDealDate.EnableWindow(TRUE);
    m_stDealDate.RefreshText(LoadResString(50450) + " : " + CConfirmGrid::GetDateText(m_arrOrders.GetAt(0)));
    RaiseInfoLine(m_stDealDate);
    return 1;
}

int CAuthConfirm::ShowMultiOrderNote()
{
    if (m_arrOrders.GetSize() < 2 || !m_stNote.GetSafeHwnd()) return 0;
    m_stNote.m_clrText = 0;
    m_stNote.m_clrBack = 0;
    m_stNote.ShowWindow(SW_SHOW);
    m_stNote.EnableWindow(TRUE);
    CString text;
    if (m_eAction == AUTH_MULTI_NEW) text = LoadResString(51031);
    else if (m_eAction == AUTH_MULTI_CANCEL) text = LoadResString(51032);
    // For actions other than the two batch ones the text is empty, which also clears whatever the
    // control showed before.
    m_stNote.RefreshText(text);
    RaiseInfoLine(m_stNote);
    return 1;
}
