// CDealMgr: the checks of the send road before a road is chosen: the order
// split, the account and the user's safety settings, the overseas quantity
// and value limits, the market-order prompts, and the exported checks the
// host calls itself (pre-orders, day-trade permission, confirmation off).
#include "frame/DealMgr.h"

#include "common/StockWarning.h"
#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "frame/TradeService.h"
#include "markets/FuturesOrderRules.h"
#include "markets/OrderInputCheck.h"
#include "markets/StockInfo.h"
#include "nxproxy/NXPAccount.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "requests/DealMgrSendDialogs.h"
#include "ridavuv/StockKey.h"
#include "win/Big5.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string_view>

namespace {

// A key of the stock manager's pool for the length of one check, taken when
// a check first reads the quote: a limit order within the quantity and
// amount limits reads none.
class PoolKey {
public:
    // Building the object touches no pool: the key is added on the first get(), so a check that
    // needs no quote costs nothing.
    explicit PoolKey(const CString& id) : m_id(id) {}
    // The removal is paired with the add made in get(). If get() was not called, or had no manager
    // or an empty id, nothing was added and nothing is removed.
    ~PoolKey()
    {
        if (m_added) m_mgr->DelPoolStockKey(m_id);
    }
    // A copy would remove the same pool key a second time when it is destroyed.
    PoolKey(const PoolKey&) = delete;
    PoolKey& operator=(const PoolKey&) = delete;
    // The attempt is made once. m_taken is set before it, so a null result is kept and later calls
    // return null without going to the manager again. The key must be added before it can be
    // looked up, and the pointer is meant for use within this object's lifetime.
    CStockKey* get()
    {
        if (!m_taken) {
            m_taken = true;
            if (m_mgr && !m_id.IsEmpty()) {
                m_mgr->AddPoolStockKey(m_id, 0);
                m_added = true;
                m_key = m_mgr->GetPoolStockKey(m_id);
            }
        }
        return m_key;
    }

private:
    CStockMgr2* m_mgr = StockMgr();
    CString m_id;
    CStockKey* m_key = nullptr;
    bool m_taken = false;
    // Kept apart from m_key because the add has to be undone even when the lookup after it
    // returned null.
    bool m_added = false;
};

bool IsFutOpt(NX_DEAL d)
{
    return d == NX_DEAL_FUTURE || d == NX_DEAL_OPTION || d == NX_DEAL_OPTION_M || d == NX_DEAL_FUTURE_M;
}
bool IsMarketPT(NX_PT pt) { return pt == NX_PT_MARKET || pt == NX_PT_RANGE_MARKET; }
bool IsOddTT(NX_TT tt) { return tt == NX_TT_ODD || tt == NX_TT_ODD_INTRADAY; }

// Turns a raw integer quote field into a price by the key's decimal base: a raw 12345 with base
// 100 gives 123.45. The result is 0 for a null key, a base that is not positive or a field without
// a value, so callers treat 0 as "no price".
double QuoteField(CStockKey* key, int field)
{
    if (!key) return 0;
    long base = CStockMgr2::GetDecimalBase(key, 0);
    const LONG v = key->GetField(field);
    return base > 0 && v != kStockNoValue ? static_cast<double>(v) / base : 0;
}

// The price the amount limit counts: the entered price of a limit order, else
// the quote's price for the kind (limit up, limit down, the last price for the
// market kinds, the reference price for the flat price).
double AmountPrice(const COrder& o, PoolKey& key)
{
    // Both odd-lot sessions read their own fields for limit up, limit down and last price. The
    // reference price, field 6, is shared with the board lot.
    const bool odd = IsOddTT(o.eTT);
    switch (o.ePT) {
    case NX_PT_LIMIT: return o.fPrice;
    case NX_PT_UP: return QuoteField(key.get(), odd ? 853 : 10);
    case NX_PT_DOWN: return QuoteField(key.get(), odd ? 854 : 11);
    case NX_PT_FLAT: return QuoteField(key.get(), 6);
    default: return QuoteField(key.get(), odd ? 228 : 48);
    }
}

CString HostCaption()
{
    return LoadResString(57344);
}

}  // namespace

// Returns 1 when the order's account is listed and may trade. A listed account without permission
// and an unlisted one each get a message and 0; a null order or a missing service object gives 0
// silently.
int CDealMgr::CheckOrderAccount(COrder* pOrder)
{
    if (!pOrder) return 0;
    // Runs for every order sent: the object and the accounts are read in
    // place where the proxy can, as the check needs two fields of a large
    // record.
    ITSObject* obj = KeptTSObject();
    if (!obj) return 0;
    AccInfo copy;
    const int count = obj->GetAccountCount();
    for (int i = 0; i < count; ++i) {
        const AccInfo* acc = NXPPeekAccount(obj, i, &copy);
        if (!acc) continue;
        // The same bytes are the same account in any case; only others are
        // compared without regard to case.
        const std::string_view id = NXPTextView(acc->szAccID);
        if (pOrder->strAccDeal.view() != id && vx::big5::CompareNoCase(pOrder->strAccDeal.view(), id) != 0) continue;
        // The first matching account decides; later entries are not looked at.
        if (acc->nTradeAllowed == 0) {
            CString text;
            text.Format(LoadDealString(51172), static_cast<LPCSTR>(pOrder->strAccDeal));
            MsgBoxStr(text, this, MB_OK);
            return 0;
        }
        return 1;
    }
    // An account the service does not list is not one the user may trade on.
    CString text;
    text.Format(LoadDealString(51173), static_cast<LPCSTR>(pOrder->strAccDeal));
    MsgBoxStr(text, this, MB_OK);
    return 0;
}

// Shows the reason, logs it with the order's position in the list (counted from 0) and returns 0,
// so that the caller can return this call directly.
int CDealMgr::RefuseOrderValue(const markets::ValueCheck& check, const COrder& order, INT_PTR nIndex, CWnd* pOwner)
{
    const CString text = check.Text();
    MsgBoxByIdText(49139, text, pOwner ? pOwner : this, MB_ICONHAND);
    CString log;
    log.Format("#%d %s %s", static_cast<int>(nIndex), static_cast<LPCSTR>(order.strProdID), static_cast<LPCSTR>(text));
    DealLog(check.price ? "CHECK_PRICE" : "CHECK_VOL", log);
    return 0;
}

// Stops at the first order that fails, so the user sees one message per attempt. Null entries are
// skipped and an empty list passes.
int CDealMgr::CheckOrderValues(COrderList& arrOrders, AUTH_OPTION eAction, CWnd* pOwner)
{
    for (INT_PTR i = 0; i < arrOrders.GetSize(); ++i) {
        const COrder* o = arrOrders.GetAt(i);
        if (!o) continue;
        // A new stock order names its session (board lot, odd lot, fixed
        // price): one of none goes out as a board-lot order counted in lots.
        if ((eAction == AUTH_NEW || eAction == AUTH_MULTI_NEW) && o->eType == NX_DEAL_STOCK && o->eTT == NX_TT_NONE) {
            const CString text = LoadResString(49138);  // "請選擇交易類別"
            MsgBoxByIdText(49139, text, pOwner ? pOwner : this, MB_ICONHAND);
            CString log;
            log.Format("#%d %s %s", static_cast<int>(i), static_cast<LPCSTR>(o->strProdID), static_cast<LPCSTR>(text));
            DealLog("CHECK_TT", log);
            return 0;
        }
        if (const markets::ValueCheck c = markets::CheckOrderValues(*o, eAction); !c.ok())
            return RefuseOrderValue(c, *o, i, pOwner);
    }
    return 1;
}

// Tests one order and returns 1 when nothing speaks against it. The credit check comes first and
// has its own message; the later checks share one text, and the first reason found is the one
// shown.
int CDealMgr::CheckOrderSound(COrder* pOrder, CWnd* pOwner)
{
    if (!pOrder) return 0;
    // A margin purchase or short sale goes only on an account that trades on
    // credit: the order's account as the trade service lists it.
    if (pOrder->eType == NX_DEAL_STOCK && markets::IsCreditOrderType(pOrder->eOT)) {
        const AccInfo* account = nullptr;
        // The order's own service is used when it names one, otherwise the active service. Without
        // a service the loop does not run and the account stays null.
        CTradeServiceDat* svc = GetTradeService(pOrder->strTSID.IsEmpty() ? GetActServiceTSID() : pOrder->strTSID);
        for (INT_PTR i = 0; svc && !account && i < svc->m_accounts.GetSize(); ++i) {
            const AccInfo* acc = svc->m_accounts[i];
            if (acc && vx::big5::CompareNoCase(pOrder->strAccDeal.view(), NXPTextView(acc->szAccID)) == 0) account = acc;
        }
        // Stands in for an account that was not found: a cleared record bearing just the order's
        // account number, so the credit rule still has a record to judge and no field holds
        // leftover data.
        AccInfo none;
        none.Clear();
        std::snprintf(none.szAccID, sizeof none.szAccID, "%s", static_cast<LPCSTR>(pOrder->strAccDeal));
        const CString credit = markets::CreditOrderRefusal(account ? *account : none, pOrder->eOT);
        if (!credit.IsEmpty()) {
            MsgBoxStr(credit, pOwner ? pOwner : this, MB_OK);
            DealLog("CHECK_OT", credit);
            return 0;
        }
    }
    CString detail = markets::MarketOrderCondText(pOrder->eType, pOrder->ePT, pOrder->eCond);
    // An overseas order names its market by its trade type (100 to 198, the market's own).
    if (detail.IsEmpty() && pOrder->eType == NX_DEAL_HK && (pOrder->eTT < 100 || pOrder->eTT > 198))
        detail = LoadDealString(49421);
    // Shares counted from board lots of a symbol whose lot cannot be found are no quantity of it.
    if (detail.IsEmpty() && !pOrder->IsVolUnitKnown()) detail = LoadDealString(49134);
    if (detail.IsEmpty()) return 1;
    MsgBoxByIdText(49139, detail, pOwner ? pOwner : this, MB_ICONHAND);
    DealLog("CHECK_ORDER", detail);
    return 0;
}

// Returns 1 when sending may go on, whether or not the order was split, and 0 when it must stop.
// It works on a list of exactly one order, and replaces that list's content when it splits.
int CDealMgr::SplitOrder(COrderList& arrOrders)
{
    if (arrOrders.GetSize() != 1) return 1;
    COrder* order = arrOrders.GetAt(0);
    CTradePriceSetting* ts = GetTradeSetting();
    if (!order || order->CID == "7" || order->eType == NX_DEAL_HK || !ts) return 1;
    if (ts->GetSplit() == 0 && ts->GetSplitOdd() == 0) return 1;

    const bool stock = order->eType == NX_DEAL_STOCK;
    const bool odd = stock && IsOddTT(order->eTT);
    int stored = 0;
    if (odd) {
        if (!ts->GetSplitOdd()) return 1;
        stored = ts->GetSplitOddVol();
    } else {
        if (!ts->GetSplit()) return 1;
        stored = ts->GetSplitVol();
    }
    // The unit turns shares into the lots that the split setting counts. A symbol with a unit
    // converter overrides both the general unit and the 1000 set for the emerging type.
    long unit = COrderUtil::GetVolUnit(order->eType, order->eTT, order->strProdID, NX_ETT_NONE);
    if (!odd && order->eType == NX_DEAL_EMERGE) unit = 1000;
    if (GetTradeUnitConverter(order->strProdID)) {
        int found = 0;
        unit = GetLotSize(order->strProdID, &found);
    }
    // Keeps the division below from dividing by zero when no lot size was found.
    if (unit < 1) unit = 1;
    const long lots = order->nVol / unit;
    // A stored size of zero or less counts as one lot per piece, which also keeps the divisor
    // positive.
    const long per = stored > 0 ? stored : 1;
    const long n = lots / per;
    const long rem = lots % per;
    // A split needs at least two pieces. With 10 lots per piece, 25 lots give n = 2 and rem = 5,
    // so pieces of 10, 10 and 5; 10 lots (n = 1, rem = 0) and 7 lots (n = 0) go out whole.
    if (!(n > 1 || (n == 1 && rem > 0))) return 1;

    if (stock && !odd) {
        CComPtr<ITSObject> obj = GetTSObject();
        if (!obj) return 0;
        AccInfo acc;
        bool found = false;
        const int count = obj->GetAccountCount();
        for (int i = 0; i < count && !found; ++i) {
            acc.Clear();
            if (!obj->GetAccount(i, &acc)) continue;
            found = acc.nType == 0 || order->strAccDeal.CompareNoCase(NXPGetText(acc.szAccID)) == 0;
        }
        // A cash sale in the regular stock session from an account with nSellFirst set stops here
        // with a notice. This has to come before the list is emptied, so the order is still in it
        // on return.
        if (found && acc.nSellFirst == 1 && order->eBS == NX_BS_SELL && order->eOT == NX_OT_CASH &&
            order->eTT == NX_TT_STOCK) {
            auto& notice = vx::send::Dialogs().ot16;
            if (notice) notice(this, LoadDealString(51022), nullptr, 1);
            return 0;
        }
    }
    // The pieces are new orders that the list owns; the caller's order stays
    // the caller's, untouched.
    arrOrders.RemoveAll();
    for (long i = 0; i < n; ++i) {
        // The copy carries over all the order's fields; just the volume is replaced, converted
        // from lots back to the order's own count. Ten lots of 1000 become 10000.
        auto* piece = new COrder(*order);
        piece->nVol = static_cast<int32_t>(per * unit);
        arrOrders.Add(piece);
    }
    if (rem > 0) {
        auto* piece = new COrder(*order);
        piece->nVol = static_cast<int32_t>(rem * unit);
        arrOrders.Add(piece);
    }
    auto& prompt = vx::send::Dialogs().split;
    const int pieces = static_cast<int>(n + (rem > 0 ? 1 : 0));
    // The list already holds the pieces when the user is asked, so after a 0 the caller must not
    // send it. A prompt that is not installed counts as a refusal.
    if (!prompt || prompt(static_cast<int>(lots), stored, pieces) != IDOK) return 0;
    return 1;
}

// Applies the user's own limits to one order, in a fixed sequence, and returns 0 at the first that
// refuses. The bits switch rules on, and the detail bits pick the cases within a rule. Without
// settings there is nothing to apply and the result is 1.
int CDealMgr::ISTradeSafeSettingOK(COrder* pOrder, AUTH_OPTION eAction)
{
    CTradePriceSetting* ts = GetTradeSetting();
    CTradeSafeSetting* safe = ts ? ts->GetSafeSetting() : nullptr;
    if (!pOrder || !safe) return 1;
    // Shows the text, with the product name filled in when one is given, and returns 0 so that a
    // rule can refuse in one statement.
    auto refuse = [this](UINT id, LPCSTR arg = nullptr) {
        CString text = LoadDealString(id);
        if (arg) {
            CString filled;
            filled.Format(text, arg);
            text = filled;
        }
        MsgBoxStr(text, this, MB_OK);
        return 0;
    };
    COrder& o = *pOrder;
    if (o.eType == NX_DEAL_STOCK) {
        const DWORD bits = safe->GetSTOCKSetting();
        const int detail = safe->GetSTOCKDetailSet();
        // Shared by all the stock rules below, so the symbol is added to the pool at most once and
        // is removed on whichever return is taken.
        PoolKey key(o.strProdID);
        // The setting is in thousands of shares: with 5, an order of 5000 passes and 5001 is
        // refused. The product is formed in 64 bits so that a large setting cannot overflow.
        if ((bits & 0x0001) && o.nVol > static_cast<int64_t>(safe->GetSTOCKVol()) * 1000) return refuse(50100);
        if (bits & 0x0002) {
            double price = AmountPrice(o, key);
            // The setting is in units of 10000: with 100 the limit is 1000000, so 2000 shares at
            // 600, worth 1200000, are refused.
            if (o.nVol * price > static_cast<double>(safe->GetSTOCKMoney()) * 10000) return refuse(50101);
        }
        // The bits are tested before get(), so the quote is not taken when neither percentage rule
        // is on.
        if ((bits & (0x0400 | 0x0800)) && key.get()) {
            key.get()->UpdateQuote();
            double ref = QuoteField(key.get(), 6);
            if (ref > 0 && o.ePT == NX_PT_LIMIT) {
                // Deviation from the reference price in percent, signed. With a reference of 100
                // and a limit of 3, a buy at 104 (+4) or a sale at 96 (-4) asks; a buy below or a
                // sale above the reference does not. Unlike the other rules this one can be
                // overridden: OK goes on to the remaining checks.
                double change = (o.fPrice - ref) / ref * 100;
                bool ask = (o.eBS == NX_BS_BUY && (bits & 0x0400) && change > 0 && change > safe->GetOrderBuyPercent()) ||
                           (o.eBS == NX_BS_SELL && (bits & 0x0800) && change < 0 &&
                            std::fabs(change) > safe->GetOrderSellPercent());
                if (ask && MsgBoxStr(LoadDealString(50113), this, MB_OKCANCEL) != IDOK) return 0;
            }
        }
        // A price change is exempt from the limit-up and limit-down rules, but not from the rules
        // around them.
        if ((bits & 0x0004) && eAction != AUTH_CHANGE_PRICE) {
            if ((detail & 0x01) && o.ePT == NX_PT_UP) return refuse(50102);
            if ((detail & 0x02) && o.ePT == NX_PT_DOWN) return refuse(50103);
        }
        if (bits & 0x0008) {
            if ((detail & 0x04) && o.eOT == NX_OT_MARGIN) return refuse(50104);
            if ((detail & 0x08) && o.eOT == NX_OT_SHORT) return refuse(50105);
        }
        if ((bits & 0x1000) && IsMarketPT(o.ePT)) return refuse(50110);
        if ((bits & 0x0200) && (detail & 0x20) && key.get()) {
            CString field;
            // The permit is accepted either as the returned number or as the text, with 1 or 2 in
            // either form. Without it just a cash buy is refused.
            LONG permit = key.get()->GetFieldString(452, field);
            bool allowed = permit == 1 || permit == 2 || field == "1" || field == "2";
            if (!allowed && o.eOT == NX_OT_CASH && o.eBS == NX_BS_BUY) return refuse(50112);
        }
        // The two product rules are independent: with both bits on, a product must pass the first
        // lookup and also be found by the second.
        if ((bits & 0x0010) && safe->ISNoUseProd(o.strProdID)) return refuse(50106, o.strProdName);
        if ((bits & 0x0020) && !safe->ISUseProd(o.strProdID)) return refuse(50107, o.strProdName);
        // Depends on no setting bit, so it holds whenever safety settings exist.
        if (o.eBS == NX_BS_BUY && o.eOT == NX_OT_SELLFIRST) return refuse(50175);
        return 1;
    }
    if (IsFutOpt(o.eType)) {
        const DWORD bits = safe->GetTFXSetting();
        // Here the setting is compared with the volume directly, without the thousand used for
        // stocks.
        if ((bits & 0x01) && o.nVol > safe->GetTFXVol()) return refuse(50100);
        if ((bits & 0x02) && IsMarketPT(o.ePT)) return refuse(50110);
    }
    return 1;
}

namespace {

// The exchange code on the order wins; the market is derived from the trade type when that code is
// empty.
CString OrderMarket(COrder& o, CDealMgr* mgr)
{
    CString market = o.m_strExchCode;
    if (market.IsEmpty()) GetExchMarketName(o.eTT, mgr, market);
    return market;
}

}  // namespace

// Applies to overseas orders on the HK market under three broker types; other orders pass with 1.
int CDealMgr::CheckVolOther(COrder* pOrder, CWnd* pOwner)
{
    if (!pOrder) return 0;
    const int broker = m_Param.nBrokerType;
    if (pOrder->eType != NX_DEAL_HK || (broker != 11 && broker != 12 && broker != 13)) return 1;
    if (OrderMarket(*pOrder, this).CompareNoCase("HK") != 0) return 1;
    if (CheckHKOrderVol(pOrder, this)) return 1;
    MsgBoxStr(LoadDealString(50038), pOwner ? pOwner : this, MB_OK);
    return 0;
}

// Asks about large overseas orders and returns 0 as soon as one question is not answered with OK.
// Volume times price is compared in the order's own figures, with no currency conversion.
int CDealMgr::CheckPriceOther(COrderList& arrOrders, CWnd* pOwner)
{
    const int broker = m_Param.nBrokerType;
    if (broker != 11 && broker != 12) return 1;
    CWnd* owner = pOwner ? pOwner : this;
    // One question per market for the whole list: once confirmed, further large orders on that
    // market pass without asking.
    bool askedHK = false, askedUS = false;
    for (INT_PTR i = 0; i < arrOrders.GetSize(); ++i) {
        COrder* o = arrOrders.GetAt(i);
        if (!o || o->eType != NX_DEAL_HK) continue;
        CString market = OrderMarket(*o, this);
        const double value = static_cast<double>(o->nVol) * o->fPrice;
        UINT id = 0;
        // The limit itself passes: 10000 shares at 450 make 4500000 and are not asked about, while
        // at 460 they make 4600000 and are.
        if (market.CompareNoCase("HK") == 0 && value > 4500000 && !askedHK) {
            askedHK = true;
            id = 50083;
        } else if (market.CompareNoCase("US") == 0 && value > 150000 && !askedUS) {
            askedUS = true;
            id = 50082;
        }
        if (id && owner->MessageBox(LoadDealString(id), HostCaption(), MB_OKCANCEL) != IDOK) return 0;
    }
    return 1;
}

// The sense is the reverse of the checks above: 1 means that a market order on such a product was
// found, 0 that there is none or that the broker type is not 5.
int CDealMgr::CheckFarCoolProd(COrderList& arrOrders, CWnd*)
{
    if (m_Param.nBrokerType != 5) return 0;
    CStockMgr2* sm = StockMgr();
    if (!sm) return 0;
    // Prepares the manager's map before the lookups in the loop use it.
    sm->CreateFarCoolProdMap(5, 0);
    for (INT_PTR i = 0; i < arrOrders.GetSize(); ++i) {
        COrder* o = arrOrders.GetAt(i);
        if (!o || !IsFutOpt(o->eType) || !IsMarketPT(o->ePT)) continue;
        if (sm->IsFarCoolProd(o->strProdID, o->eType)) return 1;
        // The two _M kinds carry a second product, and a hit on either is enough.
        if ((o->eType == NX_DEAL_FUTURE_M || o->eType == NX_DEAL_OPTION_M) && sm->IsFarCoolProd(o->strProdID2, o->eType))
            return 1;
    }
    return 0;
}

int CDealMgr::CheckFarCoolProd(COrder* pOrder, CWnd* pWnd)
{
    if (!pOrder) return 0;
    COrderList list;
    list.Add(pOrder);
    return CheckFarCoolProd(list, pWnd);
}

// The first futures or option market order above 50 raises the question, and its answer decides
// for the whole list. A volume of 50 passes, 51 asks.
int CDealMgr::AskMarketOrderOver50(COrderList& arrOrders, CWnd* pNotify)
{
    for (INT_PTR i = 0; i < arrOrders.GetSize(); ++i) {
        COrder* o = arrOrders.GetAt(i);
        if (!o || !IsFutOpt(o->eType) || !IsMarketPT(o->ePT) || o->nVol <= 50) continue;
        CWnd* owner = pNotify ? pNotify : this;
        return owner->MessageBox(LoadDealString(50018), HostCaption(), MB_OKCANCEL) == IDOK ? 1 : 0;
    }
    return 1;
}

// Turns the finding into a decision: 1 when nothing was found or the user accepts, 0 otherwise.
int CDealMgr::AskFarCoolProd(COrderList& arrOrders, CWnd* pNotify)
{
    if (!CheckFarCoolProd(arrOrders, pNotify)) return 1;
    CWnd* owner = pNotify ? pNotify : this;
    return owner->MessageBox(LoadDealString(50017), HostCaption(), MB_OKCANCEL) == IDOK ? 1 : 0;
}

// Needs the two lowest bits set and bit 0x80 clear: 0x03 and 0x43 give 1, while 0x01 and 0x83 give
// 0.
int CDealMgr::CheckPreOrder(COrder* pOrder)
{
    if (!pOrder) return 0;
    return (pOrder->dwOFT & 0x83) == 0x03 ? 1 : 0;
}

// One matching order is enough for 1. Null entries count as no match, and an empty list gives 0.
int CDealMgr::CheckPreOrder(COrderList& arrOrders)
{
    for (INT_PTR i = 0; i < arrOrders.GetSize(); ++i)
        if (CheckPreOrder(arrOrders.GetAt(i))) return 1;
    return 0;
}

// The result does not repeat the field's code: field value 1 returns 2 and field value 2 returns
// 1. Anything else, an empty symbol or a missing quote gives 0. The odd-lot flag selects field 878
// in place of 452.
int CDealMgr::CanHedge(const CString& strStockID, const AccInfo*, int bOdd)
{
    if (strStockID.IsEmpty()) return 0;
    PoolKey key(strStockID);
    if (!key.get()) return 0;
    CString field;
    LONG v = key.get()->GetFieldString(bOdd ? 878 : 452, field);
    if (v == 1 || field == "1") return 2;
    if (v == 2 || field == "2") return 1;
    return 0;
}

// Picks the setting for the order's kind and returns 1 when bit 0x001 or bit 0x400 is set in it.
// Missing settings, a null order or another kind give 0.
int CDealMgr::ISNoComfirmDB(COrder* pOrder)
{
    CTradePriceSetting* ts = GetTradeSetting();
    if (!ts || !pOrder) return 0;
    int32_t bits = 0;
    switch (pOrder->eType) {
    case NX_DEAL_STOCK:
    case NX_DEAL_EMERGE: bits = ts->GetSTOCKClearType(); break;
    case NX_DEAL_FUTURE:
    case NX_DEAL_OPTION:
    case NX_DEAL_OPTION_M:
    case NX_DEAL_FUTURE_M: bits = ts->GetTFXClearType(); break;
    case NX_DEAL_HK: bits = ts->GetHKClearType(); break;
    default: return 0;
    }
    return (bits & 0x001) || (bits & 0x400) ? 1 : 0;
}
