/*
 * Handles the single-contract side of the futures form: choosing the contract, showing its margin
 * and converting between the fields and an order. SetProduct is the hub, reached from the product
 * search, the clears and incoming orders; for a new contract it replaces m_pKey, resets the
 * fields, notifies the host and only then fills a followed price. Price kind, condition and
 * open/close choice live in m_info, which UI2Order reads, so code that changes them calls
 * RefreshOptions to bring the lists along. Since SetProduct may reset quantity and options, an
 * order's own values have to be put in after it.
 */
#include "mini/MiniHVRTradeFuture.h"

#include "common/SpinTable.h"
#include "common/TradeUtility.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "markets/FormDefaults.h"
#include "markets/FuturesMonths.h"
#include "markets/FuturesOrderRules.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDProxy.h"
#include "ridavuv/StockKey.h"

IMPLEMENT_DYNCREATE(CMiniHVRTradeFuture, CMiniHVRFutForm)

BEGIN_MESSAGE_MAP(CMiniHVRTradeFuture, CMiniHVRFutForm)
    ON_BN_CLICKED(CMiniHVRTradeFuture::IDC_PRODUCT, OnBtnProduct)
    ON_BN_CLICKED(CMiniHVRTradeFuture::IDC_DAYTRADE, OnBtnDayTrade)
END_MESSAGE_MAP()

namespace {

constexpr const char* kWhere = "CTradeBarFuture";

bool HasWindow(const CWnd& w) { return ::IsWindow(w.GetSafeHwnd()) != 0; }

// Gives an empty name for a null key, so callers need no test of their own.
CString KeyName(const CStockKey* key)
{
    CString name;
    if (key) key->GetName(name);
    return name;
}

}  // namespace

CMiniHVRTradeFuture::CMiniHVRTradeFuture() : CMiniHVRTradeFuture(50631, nullptr) {}

CMiniHVRTradeFuture::CMiniHVRTradeFuture(UINT nIDTemplate, CWnd* pParentWnd) : CMiniHVRFutForm(nIDTemplate, pParentWnd)
{
    m_eDlgType = 1;
}

CMiniHVRTradeFuture::~CMiniHVRTradeFuture() = default;

void CMiniHVRTradeFuture::DoDataExchange(CDataExchange* pDX)
{
    CMiniHVRFutForm::DoDataExchange(pDX);
    // Bound once only, as a second DDX_Control would subclass the same window again; a template
    // without the box leaves the member unbound.
    if (GetDlgItem(IDC_DAYTRADE) && !m_chkDayTrade.GetSafeHwnd()) DDX_Control(pDX, IDC_DAYTRADE, m_chkDayTrade);
}

void CMiniHVRTradeFuture::InitLabels()
{
    if (HasWindow(m_lblProduct)) m_lblProduct.SetText("", GetSideBackColor(GetBuySell()));
}

// A form without the box never counts as day trade through it; the open/close list can still say
// so.
int CMiniHVRTradeFuture::IsDayTrade() const { return HasWindow(m_chkDayTrade) && m_chkDayTrade.GetCheck() == BST_CHECKED; }

void CMiniHVRTradeFuture::SetDayTrade(int bCheck)
{
    // SetCheck sends no click notice, so OnBtnDayTrade does not run; a caller that needs the
    // margin to follow has to refresh it.
    if (HasWindow(m_chkDayTrade)) m_chkDayTrade.SetCheck(bCheck ? BST_CHECKED : BST_UNCHECKED);
}

// ---- lists and margin ----------------------------------------------------------------

void CMiniHVRTradeFuture::FillOffsetList()
{
    // The broker type takes entries out of the mask before the trade service's setting is applied,
    // and the preferred entry is handed on as the one to select.
    const int mask = markets::FutBarSetting(NX_DEAL_FUTURE, markets::FutOffsetMaskWithout(BrokerType()), nullptr).Offset;
    markets::FillOffsetList(&m_cbOffset, mask, 4, markets::PreferredFutOffset());
}

void CMiniHVRTradeFuture::UpdateMargin()
{
    const int offset = markets::SelectedItemData(&m_cbOffset, NX_OFFSET_NONE);
    // Either control can ask for day trade: the checkbox, or the day-trade entry of the list.
    const int dayTrade = IsDayTrade() || offset == NX_OFFSET_DAYTRADE;
    // The margin of the lots the send would read; none for a text it refuses.
    double vol = 0;
    const CString text =
        markets::EstimateQuantity(m_ctrlSelQ, &vol) ? markets::MarginText(markets::FuturesMargin(m_pKey, dayTrade, vol))
                                                    : CString();
    if (!HasWindow(m_gridMargin)) return;
    // Closing a position takes no new margin, so the cell is emptied whatever the quantity.
    if (offset == NX_OFFSET_CLOSE) m_gridMargin.ClearAll();
    else m_gridMargin.SetGridString(text, 0, 0);
    m_gridMargin.RedrawGrid();
}

// ---- the product ---------------------------------------------------------------------

void CMiniHVRTradeFuture::SetProduct(const CString& strID)
{
    const COLORREF color = GetSideBackColor(GetBuySell());
    // An empty id drops the product without a notice and without touching the other fields, which
    // is why ResetInput clears those itself.
    if (strID.IsEmpty()) {
        ReplaceKey(nullptr);
        if (HasWindow(m_lblProduct)) m_lblProduct.SetText("", color);
        return;
    }
    // The same contract again only repeats the notice; quantity, price and options stay as they
    // are.
    if (m_pKey && m_pKey->IsMyID(strID)) {
        NotifyProductChange();
        return;
    }
    // The former key goes before the load, so a failed load leaves the form without a product and
    // not with the old one under an empty label.
    ReplaceKey(nullptr);
    CStockKey* key = markets::NewLoadedKey(strID, 1);
    if (!key) {
        // No contract: the label names none either.
        if (HasWindow(m_lblProduct)) m_lblProduct.SetText("", color);
        return;
    }
    m_pKey = key;
    if (HasWindow(m_lblProduct)) m_lblProduct.SetText(KeyName(key), color);
    // Comes before the notice because the notice carries price kind, condition and open/close
    // choice from m_info, which are reset here.
    ResetForProduct();
    NotifyProductChange();
    SetFollowFromSetting(NX_DEAL_FUTURE);
    // Must follow ResetForProduct, which empties the price field.
    if (IsFollowing()) SetPriceByCurrentKind();
    // The contract is chosen and not typed, so no edit field is passed along.
    const CString id = KeyId(m_pKey);
    if (!id.IsEmpty()) SyncQuoteID(nullptr, NX_DEAL_FUTURE, id, "");
}

void CMiniHVRTradeFuture::ResetForProduct()
{
    ClearField(m_ctrlSelQ);
    ClearField(m_ctrlSelP);
    ResetDefaultVol(2, 0, 0);
    m_info.m_nPriceType = NX_PT_LIMIT;
    SetPriceKind(NX_PT_LIMIT);
    // Last, because the condition list depends on the price kind that has just been set.
    RefreshOptions();
}

void CMiniHVRTradeFuture::OnBtnProduct()
{
    CAccInfoArray accounts;
    for (int i = 0; HasWindow(m_cbAccount) && i < m_cbAccount.GetCount(); ++i)
        accounts.Add(static_cast<AccInfo*>(m_cbAccount.GetItemDataPtr(i)));
    CString symbol, name;
    CTradeUtility::SymbolDlgSearchFuture(this, accounts, symbol, name);
    // The dialog's return value is not used: an empty symbol is what marks a search that ended
    // without a choice.
    if (symbol.IsEmpty()) return;
    SetProduct(symbol);
    // Needed although SetProduct resets a new contract: picking the contract already shown returns
    // early there and would keep the old entries.
    ResetForProduct();
    ResetDefaultVol(0, 1, 0);
    // The reset above has emptied the price again, so a following form fetches it once more.
    if (IsFollowing()) {
        if (m_pKey) m_pKey->UpdateQuote();
        SetPriceByCurrentKind();
    }
}

int CMiniHVRTradeFuture::SyncMyID()
{
    const CString id = KeyId(m_pKey);
    if (id.IsEmpty()) return 0;
    SyncQuoteID(nullptr, NX_DEAL_FUTURE, id, "");
    return 1;
}

// ---- the order ---------------------------------------------------------------------

int CMiniHVRTradeFuture::UI2Order(COrder* pOrder)
{
    // Checks run in order and the first failure returns 0, possibly with pOrder partly filled. The
    // options come from m_info and not from the lists, so the record must be up to date before
    // this is called.
    if (!pOrder) return 0;
    pOrder->eType = NX_DEAL_FUTURE;
    if (CDealMgr* mgr = DealMgr()) pOrder->strTSID = mgr->GetActServiceTSID();
    if (!CheckAccount(pOrder, kWhere, kWhere, kWhere)) return 0;
    if (!m_pKey) return Refuse(kWhere, nullptr, LoadResString(49134), 0);
    pOrder->strProdID = KeyId(m_pKey);
    pOrder->strProdName = KeyName(m_pKey);
    const NX_BS side = GetBuySell();
    if (side == static_cast<NX_BS>('N')) return Refuse(kWhere, nullptr, LoadResString(49137), 0);
    pOrder->eBS = side;
    pOrder->eTT = NX_TT_FUTURE;
    pOrder->eOT = static_cast<NX_OT>(0);
    pOrder->eCond = static_cast<NX_COND>(m_info.m_nCond);
    pOrder->ePT = static_cast<NX_PT>(m_info.m_nPriceType);
    pOrder->OffsetTrade = static_cast<NX_OFFSET>(m_info.m_nOffset);
    // The checkbox wins for eOffset, while OffsetTrade keeps the list's choice: with
    // NX_OFFSET_AUTO listed and the box checked, eOffset is NX_OFFSET_DAYTRADE and OffsetTrade
    // stays NX_OFFSET_AUTO.
    pOrder->eOffset = IsDayTrade() ? NX_OFFSET_DAYTRADE : static_cast<NX_OFFSET>(m_info.m_nOffset);

    if (!ReadLots(pOrder, kWhere)) return 0;

    if (pOrder->ePT == NX_PT_MARKET || pOrder->ePT == NX_PT_RANGE_MARKET) {
        // A list that offers the market kind no condition leaves ROD, which no market order carries.
        const CString cond = markets::MarketOrderCondText(NX_DEAL_FUTURE, pOrder->ePT, pOrder->eCond);
        if (!cond.IsEmpty()) return Refuse(kWhere, "CHECK_COND", cond, IDC_COND);
        // Market kinds carry no price, so the order gets 0 and the price field is not read at all,
        // whatever it holds.
        pOrder->fPrice = 0.0;
        return 1;
    }
    if (!CheckTypedPrice(kWhere, NX_DEAL_FUTURE)) return 0;
    // The rule's reading alone decides ("+23000" is 23000): what is left to refuse is an empty field.
    double price = 0;
    if (markets::ReadTypedPrice(m_ctrlSelP, NX_DEAL_FUTURE, &price) != markets::INPUT_OK)
        return Refuse(kWhere, nullptr, LoadResString(49136), IDC_MINI_PRICE);
    pOrder->fPrice = price;
    // A typed "0" is a readable number but no price for a limit order, so it is refused
    // separately.
    if (pOrder->fPrice == 0.0 || m_ctrlSelP.GetValueText().IsEmpty())
        return Refuse(kWhere, "CHECK_PRICE", LoadResString(49136), IDC_MINI_PRICE);
    return 1;
}

int CMiniHVRTradeFuture::NotifyProductChange()
{
    auto order = std::make_unique<COrder>();
    order->eType = NX_DEAL_FUTURE;
    if (CDealMgr* mgr = DealMgr()) order->strTSID = mgr->GetActServiceTSID();
    FillAccountFields(order.get(), 0);
    // Without a contract the user gets a message and no notice goes out, yet the result is still
    // 1.
    if (!m_pKey) {
        BarErrMsg(49134);
        return 1;
    }
    order->strProdID = KeyId(m_pKey);
    order->strProdName = KeyName(m_pKey);
    order->eBS = GetBuySell();
    order->eTT = NX_TT_FUTURE;
    order->eOT = static_cast<NX_OT>(0);
    order->eCond = static_cast<NX_COND>(m_info.m_nCond);
    order->ePT = static_cast<NX_PT>(m_info.m_nPriceType);
    order->eOffset = order->OffsetTrade = static_cast<NX_OFFSET>(m_info.m_nOffset);
    NotifyProductOrder(std::move(order));
    return 1;
}

// ---- clears ------------------------------------------------------------------------

void CMiniHVRTradeFuture::ResetInput(int nMode)
{
    const int t = ClearType();
    const int d = TradeBarClearType();
    // Bit 0x01 is part of each test in mode 2 and clears everything. Bit 0x800 leaves side and
    // quantity to d: t = 0x800 with d = 1 clears the quantity and keeps the side.
    const auto has = [t](int bits) { return (t & bits) != 0; };
    if (nMode == 2) {
        if (has(0x80 | 0x01)) SetProduct("");
        if (has(0x02 | 0x01) || (has(0x800) && (d & 4))) SetBuySell(static_cast<NX_BS>('N'));
        if (has(0x40 | 0x01)) {
            m_info.m_nPriceType = NX_PT_LIMIT;
            SetPriceKind(NX_PT_LIMIT);
        }
        // Only the record changes here; RefreshOptions at the end carries it over to the list.
        if (has(0x10 | 0x01)) m_info.m_nCond = NX_COND_ROD;
        if (has(0x20 | 0x01)) {
            const int preferred = markets::PreferredFutOffset();
            // A negative preference means that none is set, and the automatic choice is used.
            m_info.m_nOffset = preferred < 0 ? NX_OFFSET_AUTO : preferred;
            SetDayTrade(0);
        }
        if (has(0x200 | 0x01)) {
            m_info.m_nPriceType = NX_PT_LIMIT;
            SetPriceKind(NX_PT_LIMIT);
            ClearField(m_ctrlSelP);
        }
        if (has(0x100 | 0x01) || (has(0x800) && (d & 1))) ClearField(m_ctrlSelQ);
        UpdateMargin();
        if (HasWindow(m_gridMargin)) m_gridMargin.RedrawGrid();
        ResetDefaultBS(2, 0);
        ResetDefaultVol(2, 0, 0);
    } else {
        if (HasWindow(m_gridMargin)) {
            m_gridMargin.ClearAll();
            m_gridMargin.RedrawGrid();
        }
        if (nMode == 1 || nMode == 4) {
            TradeDefaultSetting rec;
            CDealMgr* mgr = DealMgr();
            if (mgr) mgr->GetTradeDefaultSetting(mgr->GetActServiceTSID(), rec);
            // Bit 4 of d outranks the configured default side. Full clears in modes other than 1
            // and 4 leave the side alone.
            SetBuySell((d & 4) ? static_cast<NX_BS>('N') : static_cast<NX_BS>(rec.BS));
            ResetDefaultBS(nMode, 0);
        }
        SetProduct("");
        m_info.m_nPriceType = NX_PT_LIMIT;
        SetPriceKind(NX_PT_LIMIT);
        m_info.m_nCond = NX_COND_ROD;
        m_info.m_nOffset = NX_OFFSET_AUTO;
        SetDayTrade(0);
        ClearField(m_ctrlSelP);
        ResetDefaultVol(nMode, 1, 0);
    }
    // Shared by both branches, after the price kind and the record have their final values.
    RefreshOptions();
}

// ---- the form from an order ------------------------------------------------------------

int CMiniHVRTradeFuture::Order2UI_default(COrder* pOrder, DWORD dwFlags)
{
    if (!pOrder || !TakesOrder(*pOrder, &m_cbAccount)) return 0;
    SelectAccountById(&m_cbAccount, pOrder->strAccDeal);
    // Must be read before SetProduct: that call replaces the key compared here and clears the
    // quantity field for a new contract.
    const markets::TypedQuantity typed =
        KeepTypedLots(pOrder, m_pKey && m_pKey->IsMyID(pOrder->strProdID) && pOrder->eBS == GetBuySell());
    // Lowered around SetProduct, which ends in SyncQuoteID for a new contract, and raised again
    // directly after.
    m_bSyncQuote = 0;
    SetProduct(pOrder->strProdID);
    m_bSyncQuote = 1;
    // Follows SetProduct because a new contract sets the kind back to limit, which would undo the
    // order's kind.
    SetPriceKind(pOrder->ePT);
    m_info.m_nOffset = pOrder->eOffset;
    SetDayTrade(pOrder->eOffset == NX_OFFSET_DAYTRADE);
    // Runs once kind and open/close choice are both in place, so the lists are rebuilt for this
    // order and not for the previous state.
    RefreshOptions();
    // The order's own price is shown only for other kinds without flag 0x01. Market kinds, and a
    // flagged fill with a contract loaded, take a price by kind for the order's side, as the
    // form's side is not set until EndFill.
    if (pOrder->ePT == NX_PT_MARKET || pOrder->ePT == NX_PT_RANGE_MARKET)
        SetPriceByKind(NX_TT_FUTURE, pOrder->ePT, pOrder->eBS, static_cast<NX_BS>('N'));
    else if ((dwFlags & 0x01) && m_pKey)
        SetPriceByKind(NX_TT_FUTURE, pOrder->ePT, pOrder->eBS, static_cast<NX_BS>('N'));
    else if (HasWindow(m_ctrlSelP))
        m_ctrlSelP.SetValue(pOrder->fPrice);
    EndFill(pOrder->nVol, pOrder->eBS, typed);
    return 1;
}

int CMiniHVRTradeFuture::Order2UI_ID(COrder* pOrder, DWORD)
{
    if (!pOrder || !TakesOrder(*pOrder, &m_cbAccount)) return 0;
    // The contract is already shown, so the fill counts as done and the typed fields stay.
    if (m_pKey && m_pKey->IsMyID(pOrder->strProdID)) return 1;
    m_bSyncQuote = 0;
    SetProduct(pOrder->strProdID);
    m_bSyncQuote = 1;
    // The quantity and open/close choice may have been reset with the contract, so the margin is
    // worked out again.
    UpdateMargin();
    // The form shows the order's contract now: that is a fill.
    return m_pKey && m_pKey->IsMyID(pOrder->strProdID) ? 1 : 0;
}

// ---- spin steps ---------------------------------------------------------------------

double CMiniHVRTradeFuture::GetTableValue(int nDirection, int nSteps, unsigned long userData, double value)
{
    return TableValue(NX_DEAL_FUTURE, 0, nDirection, nSteps, userData, value);
}
