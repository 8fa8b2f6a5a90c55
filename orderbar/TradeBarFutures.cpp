/*
 * Runs the order form for a single futures contract, from the symbol lists to the finished COrder.
 * Selection flows one way: InitProduct fills the products and calls InitMonth, which fills the
 * months and calls OnSelchangeMonth, which puts a new quote key in m_pStockKey[0]. That key is the
 * state shared by the limit price, the margin estimate and the quote picks. SelectPriceKind keeps
 * the three kind buttons and the condition list in step. MakeOrder reads month, offset and
 * condition from the controls when the order is built, so a selection made in code counts like one
 * made by the user.
 */
#include "orderbar/TradeBarFutures.h"

#include "orderbar/TradeBar.h"

#include "common/SpinTable.h"
#include "common/TradeSymbolUtil.h"
#include "common/TradeUtility.h"
#include "common/VxtPricePicker2.h"
#include "common/VxtVolPicker.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "frame/TradeService.h"
#include "markets/FuturesOrderRules.h"
#include "markets/FuturesTreeLists.h"
#include "markets/SelectEdit.h"
#include "nxproxy/NXPRecords.h"
#include "order/FutOptSymbol.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "symbols/SymbolDlgSearch.h"
#include "vxcommon/vxCommon.h"
#include "vxsproxy/VXSProxy.h"
#include "vxutil/VxLogMgr.h"
#include "xtp/XTPPropExchange.h"

#include <cmath>
#include <cstring>

IMPLEMENT_DYNCREATE(CTradeBarFutures, CTradeBarCtxBase)

namespace {

// The text has no final s, unlike the class name, so a log search has to use this spelling. The
// base's account, volume and price checks get the same text, which groups their refusals with
// those of WriteLog.
constexpr const char* kLogClass = "CTradeBarFuture";

// MFC control wrappers exist before and after their windows do, and using one without a handle
// asserts or fails, hence this test ahead of most control access.
bool HasWindow(const CWnd& w) { return w.GetSafeHwnd() != nullptr; }

// OnQuoteNotify passes the result of GetSelectedMonth straight in, so ContractId has to accept a
// null record.
CString SymbolId(const CSymbolInfoFutOpt* rec) { return markets::ContractId(rec); }
CString MonthText(const CSymbolInfoFutOpt* rec) { return markets::ContractText(rec); }

// Callers hand over m_pStockKey[0] without a null test and read an empty text as "no contract
// open".
CString KeyId(const CStockKey* key) { return CTradeBarCtxBase::StockKeyId(key); }

}  // namespace

// Windows sends CBN_SELCHANGE only for a choice by the user, not for SetCurSel. Code that selects
// an entry itself must therefore call the matching handler, as InitMonth and SymbolChange do with
// OnSelchangeMonth.
BEGIN_MESSAGE_MAP(CTradeBarFutures, CTradeBarCtxBase)
    ON_CBN_SELCHANGE(CTradeBarFutures::IDC_PRODUCT, OnSelchangeProduct)
    ON_CBN_SELCHANGE(CTradeBarFutures::IDC_MONTH, OnSelchangeMonth)
    ON_CBN_SELCHANGE(CTradeBarFutures::IDC_COND, OnSelchangeCond)
    ON_CBN_SELCHANGE(CTradeBarFutures::IDC_OFFSET, OnSelchangeOffset)
    ON_BN_CLICKED(CTradeBarFutures::IDC_SINGLE, OnBtnSingle)
    ON_BN_CLICKED(CTradeBarFutures::IDC_MULTI, OnBtnMulti)
    ON_BN_CLICKED(CTradeBarFutures::IDC_DAYTRADE, OnBtnDayTrade)
    ON_BN_CLICKED(CTradeBarFutures::IDC_KIND_LIMIT, OnBtnLimit)
    ON_BN_CLICKED(CTradeBarFutures::IDC_KIND_MARKET, OnBtnMarketKind)
    ON_BN_CLICKED(CTradeBarFutures::IDC_KIND_RANGE, OnBtnRange)
    ON_BN_CLICKED(CTradeBarFutures::IDC_MARKET_SEND, OnBtnMarketSend)
    ON_BN_CLICKED(IDC_TB_ORDERBOX, OnBtnOrderBox)
    ON_MESSAGE(WM_TRADEBAR_CMD, OnTradeBarCmd)
    ON_MESSAGE(WM_VXT_SELECT_NOTIFY, OnSelectNotify)
    ON_MESSAGE(WM_USER + 100, OnQuoteNotify)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTradeBarFutures::CTradeBarFutures() = default;
CTradeBarFutures::~CTradeBarFutures() = default;

void CTradeBarFutures::DoDataExchange(CDataExchange* pDX)
{
    CTradeBarCtxBase::DoDataExchange(pDX);
    // The m_btnKind slots follow the PriceKind values (0 limit, 1 market, 2 range); GetPriceKind
    // returns the slot number as the kind, so this order must not change.
    BindControls(pDX, {{IDC_PRODUCT, &m_cbProduct}, {IDC_MONTH, &m_cbMonth}, {IDC_COND, &m_cbCond},
                       {IDC_OFFSET, &m_cbOffset}, {IDC_KIND_LIMIT, &m_btnKind[0]}, {IDC_KIND_MARKET, &m_btnKind[1]},
                       {IDC_KIND_RANGE, &m_btnKind[2]}, {IDC_SINGLE, &m_btnSingle}, {IDC_MULTI, &m_btnMulti},
                       {IDC_DAYTRADE, &m_chkDayTrade}, {IDC_MARGIN, &m_gridMargin},
                       {IDC_MARKET_SEND, &m_btnMarketSend}, {IDC_FOLLOW, &m_chkFollow}});
}

void CTradeBarFutures::WriteLog(LPCSTR tag, const CString& text)
{
    if (CVxLogMgr* log = LogMgr()) log->WriteLog(kLogClass, tag, text);
}

// A non-zero nMsg takes precedence over strText. MakeOrder returns the result as its own, so
// RefuseOrder has to answer 0 for the order to count as refused.
int CTradeBarFutures::Fail(LPCSTR tag, UINT nMsg, const CString& strText, UINT nFocus)
{
    return RefuseOrder(kLogClass, tag, nMsg ? LoadResString(nMsg) : strText, nFocus);
}

// pRead may be null when the caller has no use for it, as in FillOffsetList; FillCondList passes
// the value on to NextCond.
TradeBarSetting CTradeBarFutures::ReadBarSetting(int* pRead) const
{
    return markets::FutBarSetting(NX_DEAL_FUTURE, 15, pRead);
}

// ---- set-up ---------------------------------------------------------------------

BOOL CTradeBarFutures::OnInitDialog()
{
    CTradeBarCtxBase::OnInitDialog();
    m_bAutoOffset = 0;
    // Held at 0 during set-up: InitProduct below runs OnSelchangeMonth, which would otherwise
    // already call PriceToOrder for the first contract.
    m_bPriceToOrder = 0;
    OpenForm(0, 1);

    CheckMarketButton(521);
    StyleToggleButtons({&m_btnSingle, &m_btnMulti}, 1);
    if (HasWindow(m_btnSingle)) m_btnSingle.SetChecked(TRUE);
    StyleToggleButtons({&m_btnKind[0], &m_btnKind[1], &m_btnKind[2]}, 0, &m_btnKind[2]);
    // FillCondList has not run yet, so this matters for the buttons: that function asks
    // GetPriceKind which conditions to offer.
    SelectPriceKind(KIND_LIMIT);

    SetStatusText(BarModeStatus(49035));

    FillCondList();
    SetupEstimateGrid(m_gridMargin, DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    // With automatic offsets MakeOrder does not read this list, so it needs no entries.
    if (!m_bAutoOffset) FillOffsetList();
    ShowMarketSendButton(m_btnMarketSend);
    SetupVolumeField(2);
    SetupPriceField(2, 1);

    // Comes after the condition, offset, volume and price set-up, because choosing the month
    // resets volume and price and computes the margin.
    InitProduct();
    // The month was chosen by the reset above, before the margin cell was
    // set up: its margin is shown now, with no price needed.
    UpdateCalcGrid();
    // Paired with RemoveNotifyWnd in OnDestroy; the manager must not keep the handle of a
    // destroyed window.
    if (CStockMgr2* stocks = StockMgr()) stocks->AddNotifyWnd(GetSafeHwnd(), 1);
    FocusMarketButton(521);

    // The flag has to be set before UpdateBucketButton, which ignores its argument.
    if (m_nBarMode == 5) m_bOrderBox = 1;
    UpdateBucketButton(m_bOrderBox);
    m_bPriceToOrder = 1;
    if (HasWindow(m_chkFollow)) m_chkFollow.ShowWindow(SW_HIDE);
    // FALSE tells the dialog manager to leave the focus alone; TRUE would move it to the first
    // control and undo FocusMarketButton.
    return FALSE;
}

void CTradeBarFutures::OnDestroy()
{
    if (CStockMgr2* stocks = StockMgr()) stocks->RemoveNotifyWnd(GetSafeHwnd());
    // The lists are emptied before m_months releases the records, so that no item is left pointing
    // at a freed one.
    if (HasWindow(m_cbProduct)) m_cbProduct.ResetContent();
    if (HasWindow(m_cbMonth)) m_cbMonth.ResetContent();
    m_months.clear();
    CTradeBarCtxBase::OnDestroy();
}

// Refills the conditions for the current price kind and tries to keep the shown one; no selection
// counts as ROD. Market and range are one case here: both pass 1 to NextCond, limit passes 0.
void CTradeBarFutures::FillCondList()
{
    if (!HasWindow(m_cbCond)) return;
    const bool limit = GetPriceKind() == KIND_LIMIT;
    NX_COND def = GetCond();
    if (def == NX_COND_NONE) def = NX_COND_ROD;
    int read = 0;
    const TradeBarSetting s = ReadBarSetting(&read);
    markets::FillCondList(&m_cbCond, s.Cond, limit, markets::NextCond(def, limit ? 0 : 1, s, read));
}

void CTradeBarFutures::FillOffsetList()
{
    if (!HasWindow(m_cbOffset)) return;
    // The default offset: automatic, or the safety settings' day trade.
    const int preferred = markets::PreferredFutOffset();
    // A negative preference means none and becomes automatic. The value is stored so that
    // SelectDefaultOffset can return to it without reading the settings again.
    m_nDefaultOffset = preferred < 0 ? NX_OFFSET_AUTO : preferred;
    markets::FillOffsetList(&m_cbOffset, ReadBarSetting(nullptr).Offset, 4, m_nDefaultOffset);
}

void CTradeBarFutures::SelectDefaultOffset()
{
    if (!HasWindow(m_cbOffset) || m_cbOffset.GetCount() == 0) return;
    // If the remembered offset has no entry in the list, the first entry is taken, so a filled
    // list does not end up without a selection.
    if (!markets::SelectItemWithData(&m_cbOffset, static_cast<DWORD_PTR>(m_nDefaultOffset))) m_cbOffset.SetCurSel(0);
}

// ---- product and month lists ----------------------------------------------------------

int CTradeBarFutures::InitProduct()
{
    if (!HasWindow(m_cbProduct)) return 0;
    // Read before the refill, which replaces the entries; the text is what lets the same product
    // be found again in a rebuilt tree.
    const CString shown = SelectedEntryText(m_cbProduct);
    // The generation stored here is what LiveProduct and SymbolChange later compare with the tree.
    // A negative answer means the shown product was not found, and entry 0 is used.
    int candidate = markets::FillProductList(&m_cbProduct, 0, shown, &m_nTreeGeneration);
    if (candidate < 0) candidate = 0;
    // Set even when the list turns out empty, so SymbolChange does not refill it on each call but
    // waits for the tree's generation to change.
    m_bProductsValid = 1;
    if (m_cbProduct.GetCount() <= 0) {
        if (CVxLogMgr* log = LogMgr()) log->WriteLog(64, "CTradeBarFuture::InitProduct", "m_cbProduct.GetCount()", " <= 0");
        m_cbMonth.ResetContent();
        m_months.clear();
        return 0;
    }
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    // Bits 0x01 and 0x80 send each refill to the first product, not just the one after an order.
    // With 0x80 and the third product shown, candidate goes from 2 to 0; with 0x20 alone it stays
    // 2.
    if (settings && (settings->GetTFXClearType() & (0x01 | 0x80))) candidate = 0;
    m_cbProduct.SetCurSel(candidate);
    // Zero asks InitMonth to keep the shown month if the product still has it.
    return InitMonth(0) ? 1 : 0;
}

// The item data is a raw pointer into the tree, which may have been rebuilt since the list was
// filled. LiveProduct checks it against the stored generation, and callers must expect null even
// with an entry selected.
CStrikeMonth* CTradeBarFutures::GetSelectedProduct() const
{
    if (!HasWindow(m_cbProduct) || !m_bProductsValid) return nullptr;
    const int sel = m_cbProduct.GetCurSel();
    return sel >= 0 ? markets::LiveProduct(m_cbProduct.GetItemDataPtr(sel), m_nTreeGeneration) : nullptr;
}

int CTradeBarFutures::InitMonth(int bFirst)
{
    if (!HasWindow(m_cbMonth)) return 0;
    // Has to be read before ResetContent, which drops the selection.
    const CString shown = SelectedEntryText(m_cbMonth);
    m_cbMonth.ResetContent();
    m_months.clear();
    CVxLogMgr* log = LogMgr();
    if (!HasWindow(m_cbProduct) || m_cbProduct.GetCurSel() < 0) {
        if (log) log->WriteLog(64, "CTradeBarFuture::InitMonth", "m_cbProduct.GetCurSel()", " < 0");
        return 0;
    }
    // An entry without data and a pointer refused by LiveProduct are logged under separate tags,
    // so the log tells the two apart.
    if (!m_cbProduct.GetItemDataPtr(m_cbProduct.GetCurSel())) {
        if (log) log->WriteLog(64, "CTradeBarFuture::InitMonth", "pStrikeMonth", "NULL");
        return 0;
    }
    CStrikeMonth* product = GetSelectedProduct();
    if (!product) {
        if (log) log->WriteLog(64, "CTradeBarFuture::InitMonth", "AfxIsValidAddress()", "FALSE");
        return 0;
    }
    int candidate = -1;
    for (INT_PTR i = 0; i < product->m_arrSymbol.GetSize(); ++i) {
        CSymbolInfoFutOpt* rec = product->m_arrSymbol[i];
        if (!rec) continue;
        const CString text = MonthText(rec);
        const int item = m_cbMonth.AddString(text);
        // The item keeps the raw pointer and m_months the ownership. Growth of the vector moves
        // the shared pointers but not the records, so pointers stored earlier stay valid.
        m_months.push_back(rec->Hold());
        m_cbMonth.SetItemDataPtr(item, const_cast<CSymbolInfoFutOpt*>(m_months.back().get()));
        // The index comes from AddString rather than from i, because null records are skipped and
        // the two may differ. The first matching text wins.
        if (!bFirst && candidate < 0 && !shown.IsEmpty() && text == shown) candidate = item;
    }
    if (m_cbMonth.GetCount() <= 0) {
        if (log) log->WriteLog(64, "CTradeBarFuture::InitMonth", "m_cbMonth.GetCount()", "<= 0");
        return 0;
    }
    // If the shown month is found again at entry 2, entry 2 is selected; if it has left the
    // product, candidate is still -1 and entry 0 is taken. With bFirst it is entry 0 in either
    // case.
    m_cbMonth.SetCurSel(candidate >= 0 && !bFirst ? candidate : 0);
    OnSelchangeMonth();
    return 1;
}

// The pointer is borrowed from m_months and lasts only until the next InitMonth or OnDestroy.
const CSymbolInfoFutOpt* CTradeBarFutures::GetSelectedMonth() const
{
    if (!HasWindow(m_cbMonth)) return nullptr;
    const int sel = m_cbMonth.GetCurSel();
    return sel >= 0 ? static_cast<const CSymbolInfoFutOpt*>(m_cbMonth.GetItemDataPtr(sel)) : nullptr;
}

void CTradeBarFutures::OnSelchangeMonth()
{
    const CSymbolInfoFutOpt* rec = GetSelectedMonth();
    if (!rec) return;
    const CString id = SymbolId(rec);
    // A reference to the slot itself, so the delete and the assignment below act on the member.
    // The slot owns its key.
    CStockKey*& key = m_pStockKey[0];
    // When a refill ends on the contract already open, key, price and volume are left as they are.
    if (key && key->IsMyID(id)) return;
    delete key;
    key = OpenStockKey(id);
    SendToBar(TBC_QUOTE_REFRESH, 0);
    ApplyDefaultVolume(0, 1, 0);
    ClearPrice();
    // Follows the key and the volume, since the margin is computed from both.
    UpdateCalcGrid();
    const CString keyId = KeyId(key);
    if (!keyId.IsEmpty() && m_bPriceToOrder) PriceToOrder(&m_cbProduct, NX_DEAL_FUTURE, keyId, "");
    FollowSettingCheck(m_chkFollow, NX_DEAL_FUTURE);
    if (HasWindow(m_chkFollow) && m_chkFollow.GetCheck() == BST_CHECKED) {
        // The quote is brought up to date first, because the limit kind takes its price from the
        // key.
        if (key) key->UpdateQuote();
        ApplyCurrentPriceKind();
    }
}

// InitMonth alone is not enough: OnSelchangeMonth returns early when there is no month or the
// contract is unchanged. The resets here run in those cases too, and also bring back the limit
// kind.
void CTradeBarFutures::OnSelchangeProduct()
{
    InitMonth(1);
    ApplyDefaultVolume(0, 1, 0);
    ClearPrice();
    SelectPriceKind(KIND_LIMIT);
}

// ---- price kinds and conditions ---------------------------------------------------

int CTradeBarFutures::GetPriceKind() const
{
    // The first checked button wins; with none checked, or no windows yet, the kind is limit.
    for (int i = 0; i < 3; ++i)
        if (HasWindow(m_btnKind[i]) && m_btnKind[i].GetChecked()) return i;
    return KIND_LIMIT;
}

NX_COND CTradeBarFutures::GetCond() const
{
    if (!HasWindow(m_cbCond)) return NX_COND_NONE;
    const int sel = m_cbCond.GetCurSel();
    return sel >= 0 && sel < m_cbCond.GetCount() ? static_cast<NX_COND>(m_cbCond.GetItemData(sel)) : NX_COND_NONE;
}

// If the list has no such condition, the selection stays as it was.
void CTradeBarFutures::SelectCond(NX_COND eCond)
{
    if (!HasWindow(m_cbCond)) return;
    for (int i = 0; i < m_cbCond.GetCount(); ++i) {
        if (static_cast<NX_COND>(m_cbCond.GetItemData(i)) != eCond) continue;
        m_cbCond.SetCurSel(i);
        return;
    }
}

// Sets buttons and condition only. The price field is the business of the click handlers, so a
// caller that changes the kind here must fill or clear the price itself.
void CTradeBarFutures::SelectPriceKind(int nKind)
{
    for (int i = 0; i < 3; ++i)
        if (HasWindow(m_btnKind[i])) m_btnKind[i].SetChecked(i == nKind);
    // A market price never stays with ROD.
    NX_COND target = GetCond();
    // Limit takes ROD whatever was chosen before. For market and range only ROD is replaced: ROD
    // becomes IOC, while FOK stays FOK.
    if (nKind == KIND_LIMIT) target = NX_COND_ROD;
    else if (target == NX_COND_ROD) target = NX_COND_IOC;
    SelectCond(target);
}

void CTradeBarFutures::ClearPrice() { ClearPriceField(); }

// Without a connection or a key there is no price to offer, and the field is emptied so that a
// market text does not remain beside the limit kind.
void CTradeBarFutures::OnBtnLimit()
{
    CStockKey* key = m_pStockKey[0];
    if (TradeConnected() && key && HasWindow(m_ctrlPrice))
        m_ctrlPrice.SetValue(COrderUtil::GetFitPrice2(key, m_eBS, NX_DEAL_FUTURE));
    else
        ClearPrice();
    SelectPriceKind(KIND_LIMIT);
    UpdateCalcGrid();
}

void CTradeBarFutures::OnBtnMarketKind()
{
    ShowMarketPriceText(49017, m_eBS);
    if (GetCond() == NX_COND_ROD && HasWindow(m_cbCond)) {
        // Dropping the selection first means that a list without an IOC entry ends up with nothing
        // selected instead of still showing ROD.
        m_cbCond.SetCurSel(-1);
        SelectCond(NX_COND_IOC);
    }
    SelectPriceKind(KIND_MARKET);
    UpdateCalcGrid();
}

// The field shows a text here, not a number; MakeOrder sends a price of 0.0 for a type other than
// limit.
void CTradeBarFutures::OnBtnRange()
{
    if (HasWindow(m_ctrlPrice)) m_ctrlPrice.SetValueText(LoadResString(49023));
    if (GetCond() == NX_COND_ROD && HasWindow(m_cbCond)) {
        m_cbCond.SetCurSel(-1);
        SelectCond(NX_COND_IOC);
    }
    SelectPriceKind(KIND_RANGE);
    UpdateCalcGrid();
}

// Runs the same handler as a click, so a followed quote renews price, condition and margin
// together.
void CTradeBarFutures::ApplyCurrentPriceKind()
{
    switch (GetPriceKind()) {
    case KIND_MARKET: OnBtnMarketKind(); break;
    case KIND_RANGE: OnBtnRange(); break;
    default: OnBtnLimit(); break;
    }
}

void CTradeBarFutures::OnSelchangeCond()
{
    // ROD goes only with a limit price, so choosing it under market or range turns the form back
    // to limit. The reverse is allowed: a limit price may be given another condition.
    if (GetCond() == NX_COND_ROD && GetPriceKind() != KIND_LIMIT) OnBtnLimit();
}

void CTradeBarFutures::OnSelchangeOffset() { UpdateCalcGrid(); }
void CTradeBarFutures::OnBtnDayTrade() { UpdateCalcGrid(); }
void CTradeBarFutures::OnBtnSingle() { OnBtnMarket(521); }
void CTradeBarFutures::OnBtnMulti()
{
    OpenSpreadMarket();
}

void CTradeBarFutures::OnBtnMarketSend()
{
    // The kind has to be set before the order is started, because MakeOrder takes the price type
    // from the buttons. The form stays on market until something resets it.
    OnBtnMarketKind();
    OnBtnOrder();
}

void CTradeBarFutures::OnBtnOrderBox() { OrderBoxClicked(); }

// ---- margin --------------------------------------------------------------------------

void CTradeBarFutures::UpdateCalcGrid()
{
    if (!HasWindow(m_gridMargin)) return;
    const int offset = markets::SelectedItemData(&m_cbOffset, NX_OFFSET_NONE);
    // Either control makes it a day trade: the check box with any offset, or the day-trade entry
    // with the box unchecked.
    const bool dayTrade = (HasWindow(m_chkDayTrade) && m_chkDayTrade.GetCheck() == BST_CHECKED) || offset == NX_OFFSET_DAYTRADE;
    // The margin of the lots the send reads: none for a text it refuses.
    double vol = 0;
    // EstimateQuantity is evaluated first and fills vol, which FuturesMargin then reads.
    const CString text = markets::EstimateQuantity(m_ctrlVol, &vol) ? markets::MarginText(markets::FuturesMargin(m_pStockKey[0], dayTrade, vol))
                                                : CString();
    ShowEstimateText(m_gridMargin, text, offset == NX_OFFSET_CLOSE);
}

// ---- resets ----------------------------------------------------------------------

void CTradeBarFutures::OnOrderSent(int nCode)
{
    // Code 2 resets only what the user's clear type names; other codes go through the full clear
    // in FillQuoteGrid.
    if (nCode == 2) ResetInput();
    else FillQuoteGrid(nCode);
    UpdateCalcGrid();
}

// Product and month are kept if the tree still has them and the clear type does not ask for the
// first; the other inputs return to their defaults.
void CTradeBarFutures::FillQuoteGrid(int nReason)
{
    InitProduct();
    if (GetPriceKind() != KIND_LIMIT) SelectPriceKind(KIND_LIMIT);
    SelectDefaultOffset();
    if (HasWindow(m_chkDayTrade)) m_chkDayTrade.SetCheck(BST_UNCHECKED);
    ClearPrice();
    ApplyDefaultVolume(nReason, 1, 0);
    // Placed after SelectPriceKind, which chooses a condition of its own, so the first entry is
    // what stands.
    SelectFirstEntry(m_cbCond);
    // InitProduct may have filled the margin again through OnSelchangeMonth, so the grid is
    // cleared after it.
    ClearGrid(m_gridMargin);
    ApplyClearSide(nReason);
}

void CTradeBarFutures::ResetInput()
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    // Bit 0x01 is in each mask below and clears all groups. The others pick one: 0x80 product and
    // month, 0x40 price kind, 0x10 condition, 0x20 offset and day trade, 0x200 price. A value of
    // 0x30 thus resets condition and offset but keeps product, kind and price. Without settings
    // the value is 0; side and volume still get their defaults.
    const int clear = settings ? settings->GetTFXClearType() : 0;
    if (clear & (0x01 | 0x80)) InitProduct();
    ApplyDefaultBS(2, 0);
    if (clear & (0x01 | 0x40)) SelectPriceKind(KIND_LIMIT);
    if (clear & (0x01 | 0x10)) SelectFirstEntry(m_cbCond);
    if (clear & (0x01 | 0x20)) {
        SelectDefaultOffset();
        if (HasWindow(m_chkDayTrade)) m_chkDayTrade.SetCheck(BST_UNCHECKED);
    }
    // The limit kind goes with the cleared price, because under market or range the same field
    // holds a text.
    if (clear & (0x01 | 0x200)) {
        SelectPriceKind(KIND_LIMIT);
        ClearPrice();
    }
    ApplyDefaultVolume(2, 0, 0);
    UpdateCalcGrid();
    if (HasWindow(m_gridMargin)) m_gridMargin.RedrawGrid();
}

// Only records the mode. From then on MakeOrder and OnQuotePickSymbol use the day-trade box alone
// instead of the offset list.
int CTradeBarFutures::ApplyDefaultSetting(int bAutoOffset)
{
    m_bAutoOffset = bAutoOffset;
    return 1;
}

// ---- symbols and picks ------------------------------------------------------------

int CTradeBarFutures::SymbolChange(CString strSymbol)
{
    int found = 0;
    const CFutOptSymbolArray& tree = CStockMgr2::arrFutures;
    if (!HasWindow(m_cbProduct) || strSymbol.IsEmpty()) return 0;
    // The product list is the tree's as it stands.
    if (!m_bProductsValid || tree.GetGeneration() != m_nTreeGeneration) InitProduct();
    for (int p = 0; p < m_cbProduct.GetCount(); ++p) {
        // Used without LiveProduct, since the list was just brought to the tree's generation.
        auto* product = static_cast<CStrikeMonth*>(m_cbProduct.GetItemDataPtr(p));
        if (!product) continue;
        int month = -1;
        for (INT_PTR i = 0; i < product->m_arrSymbol.GetSize(); ++i) {
            const CSymbolInfoFutOpt* rec = product->m_arrSymbol[i];
            if (rec && SymbolId(rec).CompareNoCase(strSymbol) == 0) {
                // Only tells that this product has the contract. The list position is searched
                // again below, as the month list leaves out null records.
                month = static_cast<int>(i);
                break;
            }
        }
        if (month < 0) continue;
        m_cbProduct.SetCurSel(p);
        // Opens the key of the first month for the moment; OnSelchangeMonth below replaces it when
        // another month was asked for.
        InitMonth(1);
        ApplyDefaultVolume(0, 1, 0);
        ClearPrice();
        SelectPriceKind(KIND_LIMIT);
        for (int m = 0; m < m_cbMonth.GetCount(); ++m) {
            if (SymbolId(static_cast<const CSymbolInfoFutOpt*>(m_cbMonth.GetItemDataPtr(m))).CompareNoCase(strSymbol) != 0)
                continue;
            m_cbMonth.SetCurSel(m);
            OnSelchangeMonth();
            break;
        }
        found = 1;
    }
    return found;
}

// Sends the open contract to PriceToOrder again, whatever m_bPriceToOrder says; 0 means no key is
// open.
int CTradeBarFutures::GetCurrentSymbol()
{
    const CString id = KeyId(m_pStockKey[0]);
    if (id.IsEmpty()) return 0;
    PriceToOrder(&m_cbProduct, NX_DEAL_FUTURE, id, "");
    return 1;
}

int CTradeBarFutures::OnQuotePickSymbol(COrder* pOrder, int, int nFlags)
{
    if (!pOrder) return 0;
    if (!pOrder->strAccDeal.IsEmpty()) SetAccount(pOrder->strAccDeal);
    // The contract comes before the other fields, because a month change resets price, volume and
    // kind and would wipe what is filled in below.
    if (!SymbolChangeNoSync(pOrder->strProdID)) {
        ShowMessageID(50060);
        return 0;
    }
    ShowSide(pOrder->eBS);
    if (!m_bAutoOffset) {
        // An offset that is not in the list leaves the present selection standing.
        for (int i = 0; HasWindow(m_cbOffset) && i < m_cbOffset.GetCount(); ++i)
            if (static_cast<NX_OFFSET>(m_cbOffset.GetItemData(i)) == pOrder->eOffset) m_cbOffset.SetCurSel(i);
    } else if (HasWindow(m_chkDayTrade)) {
        m_chkDayTrade.SetCheck(pOrder->eOffset == NX_OFFSET_DAYTRADE ? BST_CHECKED : BST_UNCHECKED);
    }
    // The condition follows from the kind; the one in the picked order is not taken over.
    SelectPriceKind(KindOfPriceType(pOrder->ePT));
    PickPriceField(pOrder, nFlags);
    PickVolumeField(pOrder->nVol);
    UpdateCalcGrid();
    return 1;
}

// Brings the form to the order's contract and leaves the price field alone; 1 means that contract
// is now shown.
int CTradeBarFutures::OnQuotePickPrice(COrder* pOrder, int, int)
{
    if (!pOrder) return 0;
    CStockKey* key = m_pStockKey[0];
    if (!key || !key->IsMyID(pOrder->strProdID)) {
        if (!SymbolChangeNoSync(pOrder->strProdID)) return 0;
        UpdateCalcGrid();
    }
    return 1;
}

int CTradeBarFutures::OnQuotePickVolume(COrder* pOrder, int, int)
{
    if (!pOrder) return 0;
    CStockKey* key = m_pStockKey[0];
    if (key && !key->IsMyID(pOrder->strProdID) && !SymbolChangeNoSync(pOrder->strProdID)) return 0;
    // The side is taken from the order; the volume field is not filled here.
    ShowSide(pOrder->eBS);
    UpdateCalcGrid();
    return 1;
}

void CTradeBarFutures::PickSymbol()
{
    CSymbolDlgSearch dlg(NX_DEAL_FUTURE, this);
    AddSearchNodes(dlg);
    if (vxDoModal(&dlg, this, 1, 0) != IDOK) return;
    CString symbol, name;
    dlg.GetResult(symbol, name);
    if (symbol.IsEmpty()) return;
    // The result is not needed: the resets below run whether or not the contract was found.
    SymbolChange(symbol);
    ApplyDefaultVolume(0, 1, 0);
    ClearPrice();
    SelectPriceKind(KIND_LIMIT);
}

// ---- accounts, bar mode, order box ------------------------------------------------

int CTradeBarFutures::AccAdd(AccInfo* pAcc, int bApplyShared)
{
    // CTradeBarFuturesM passes the same last-account id, so both forms remember one account
    // between them.
    return AddAccountOfKind(pAcc, bApplyShared, 2, CDealMgr::strAccLastTradeIDFutOpt, 0);
}

void CTradeBarFutures::EnableDeal(int bEnable, void* pOrder)
{
    const bool accounts = HasWindow(m_cbAccount) && m_cbAccount.GetCount() > 0;
    // An empty account list overrides a request to enable. Mode 4 in addition keeps the
    // market-send button disabled.
    if (bEnable && !accounts) bEnable = 0;
    if (HasWindow(m_btnMarketSend)) m_btnMarketSend.EnableWindow(bEnable && accounts && m_nBarMode != 4);
    CTradeBarCtxBase::EnableDeal(bEnable, pOrder);
}

int CTradeBarFutures::SetBarMode(int nMode)
{
    CTradeBarCtxBase::SetBarMode(nMode);
    // The bar sets its mode after the form is made: the status line follows.
    if (GetSafeHwnd()) SetStatusText(BarModeStatus(49035));
    RelayoutForBarMode();
    FillAccountList();
    return 1;
}

int CTradeBarFutures::UpdateBucketButton(int)
{
    return SyncOrderBoxButton();
}

void CTradeBarFutures::DoPropExchange(CXTPPropExchange* pPX)
{
    // CTradeBarFuturesM uses a section of the same name, so a change of name here has to be
    // considered for both.
    ExchangeInSection(pPX, "TradeFutures");
}

// ---- messages ----------------------------------------------------------------------

LRESULT CTradeBarFutures::OnTradeBarCmd(WPARAM wParam, LPARAM lParam)
{
    // A rebuild notice refills the lists only when lParam is 10, and the reply is then
    // InitProduct's result; for other values the reply is 1 without a refill.
    const int code = static_cast<int>(static_cast<INT_PTR>(wParam));
    // The bar's word that the futures tree was rebuilt: the lists follow it.
    if (code == TBC_PRODUCTS_REBUILT) return lParam == 10 ? InitProduct() : 1;
    if (code == TBC_NO_ACCOUNTS) ReportNoAccounts();
    return 1;
}

LRESULT CTradeBarFutures::OnSelectNotify(WPARAM wParam, LPARAM lParam)
{
    // A picked price is a number, which only the limit kind can carry, so the kind follows it.
    if (PriceFieldPicked(wParam, lParam, m_chkFollow)) SelectPriceKind(KIND_LIMIT);
    if (wParam == 1) UpdateCalcGrid();
    return 1;
}

LRESULT CTradeBarFutures::OnQuoteNotify(WPARAM wParam, LPARAM lParam)
{
    // The id compared is that of the selected month. A matching quote refreshes the field by the
    // current kind, so market and range keep their texts.
    if (FollowQuoteNotice(wParam, lParam, SymbolId(GetSelectedMonth()), m_chkFollow)) ApplyCurrentPriceKind();
    return 1;
}

BOOL CTradeBarFutures::PreTranslateMessage(MSG* pMsg)
{
    // The quantity field passes Enter on to the order button when the price field is disabled.
    return EnterInOrderFields(pMsg, 0, 0) || CTradeBarCtxBase::PreTranslateMessage(pMsg);
}

// ---- spin steps ---------------------------------------------------------------------

double CTradeBarFutures::GetTableValue(int nDirection, int nSteps, unsigned long userData, double value)
{
    return TableStep(NX_DEAL_FUTURE, NX_TT_FUTURE, nDirection, nSteps, userData, value);
}

int CTradeBarFutures::GetTableIndex(double) { return 0; }

int CTradeBarFutures::GetTableDecimals(unsigned long userData)
{
    return PriceFieldDecimals(userData);
}

// ---- the order ---------------------------------------------------------------------

int CTradeBarFutures::MakeOrder(COrder* pOrder, int bCheck)
{
    if (!pOrder) return 0;
    pOrder->eType = NX_DEAL_FUTURE;
    pOrder->strTSID = m_strTSID;

    if (!TakeOrderAccount(pOrder, bCheck, kLogClass)) return 0;

    // Contract.
    const CSymbolInfoFutOpt* month = GetSelectedMonth();
    if (bCheck && (!HasWindow(m_cbMonth) || m_cbMonth.GetCurSel() < 0))
        return Fail("CHECK_NAME", 49134, CString(), IDC_MONTH);
    // Without the check flag a missing month is passed over, and the order keeps the id and name
    // it came with.
    if (month) {
        pOrder->strProdID = SymbolId(month);
        pOrder->strProdName = MonthText(month);
    }

    // Side.
    if (bCheck && m_eBS == NX_BS('N')) return Fail("CHECK_BS", 49137, CString(), 0);
    pOrder->eBS = m_eBS;
    pOrder->eTT = NX_TT_FUTURE;
    pOrder->eOT = static_cast<NX_OT>(0);

    // Volume, in lots.
    const double value = TypedQuantityValue();
    pOrder->nVol = TypedQuantityCount();
    if (bCheck && !CheckLotVolume(pOrder, value, NX_TT_FUTURE, kLogClass)) return 0;

    // Offset: checked with or without the check flag, but a form saved without
    // the check is never interrupted by a message box.
    const bool dayTrade = HasWindow(m_chkDayTrade) && m_chkDayTrade.GetCheck() == BST_CHECKED;
    // The two modes share the day-trade box: it overrides eOffset in either, while OffsetTrade
    // keeps the chosen or automatic offset. With the close entry selected and the box checked,
    // OffsetTrade is close and eOffset is day trade.
    if (!m_bAutoOffset) {
        const int off = HasWindow(m_cbOffset) ? m_cbOffset.GetCurSel() : -1;
        if (off < 0) {
            if (!bCheck) {
                WriteLog("CHECK_OFFSET", LoadResString(49138));
                return 0;
            }
            return Fail("CHECK_OFFSET", 49138, CString(), IDC_OFFSET);
        }
        pOrder->eOffset = pOrder->OffsetTrade = static_cast<NX_OFFSET>(m_cbOffset.GetItemData(off));
        if (dayTrade) pOrder->eOffset = NX_OFFSET_DAYTRADE;
    } else {
        pOrder->OffsetTrade = NX_OFFSET_AUTO;
        pOrder->eOffset = dayTrade ? NX_OFFSET_DAYTRADE : NX_OFFSET_AUTO;
    }

    // Price, by its kind.
    if (bCheck) {
        // Type and price are written only for a checked order; an unchecked one keeps the values
        // it came with.
        pOrder->ePT = PriceTypeOfKind(GetPriceKind());
        if (pOrder->ePT != NX_PT_LIMIT) {
            pOrder->fPrice = 0.0;
        } else {
            if (!CheckLimitPriceText(kLogClass, NX_DEAL_FUTURE)) return 0;
            pOrder->fPrice = ShownPrice(NX_DEAL_FUTURE);
            // Zero is refused like an empty field, in contrast to the spread form, where zero is a
            // valid price.
            if (pOrder->fPrice == 0.0 || m_ctrlPrice.GetValueText().IsEmpty())
                return Fail("CHECK_PRICE", 49136, CString(), IDC_TB_PRICE);
        }
    }

    // Condition.
    if (HasWindow(m_cbCond)) {
        // With nothing selected the order's eCond is left as it came.
        const int c = m_cbCond.GetCurSel();
        if (c >= 0 && c < m_cbCond.GetCount()) pOrder->eCond = static_cast<NX_COND>(m_cbCond.GetItemData(c));
    }
    return 1;
}
