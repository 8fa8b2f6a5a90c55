/*
 * Gives a compact order window the behaviour that does not depend on its market: badge, quote
 * button, default side and quantity, keys, error box and the traffic with the host. The window
 * joins the deal manager's notify list when the dialog is set up and leaves it on destruction.
 * Commands to the host go to m_pNotifyWnd as WM_MINI_CMD with a negative code; without a living
 * notify window they are dropped. The reset methods work out a value from the trade settings and
 * write it through virtual slots, whose bodies here do nothing until a window overrides them.
 */
#include "mini/MiniTradeBase.h"

#include "common/TradeUtility.h"
#include "frame/DealMgr.h"
#include "frame/DealRecords.h"
#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "markets/FormDefaults.h"
#include "markets/FormPictures.h"
#include "markets/OrderIntake.h"
#include "markets/TradeBarAgent.h"
#include "nxproxy/NXPRecords.h"
#include "order/Order.h"
#include "orderbar/TwoStateBtn.h"
#include "rivu/VxtButtonTheme.h"
#include "win/DC.h"
#include "xtp/XtpButton.h"

#include <algorithm>
#include <vector>

IMPLEMENT_DYNCREATE(CMiniTradeBase, CDialog)

BEGIN_MESSAGE_MAP(CMiniTradeBase, CDialog)
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_MINI_QUOTE, OnBtnQuote)
    ON_MESSAGE(WM_MINI_CMD, OnTradeCtxCommand)
END_MESSAGE_MAP()

namespace {

bool HasWindow(const CWnd* w) { return w && ::IsWindow(w->GetSafeHwnd()); }

// The window object bound to a control of the form, when the form bound one.
template <class T>
T* Bound(CWnd* parent, int id)
{
    CWnd* item = parent->GetDlgItem(id);
    // FromHandlePermanent finds only window objects that were attached to the handle, not the
    // temporary wrapper GetDlgItem may return. An unbound control, or one bound to another class
    // than T, therefore gives null.
    return item ? dynamic_cast<T*>(CWnd::FromHandlePermanent(item->GetSafeHwnd())) : nullptr;
}

CRect ChildRect(CWnd* parent, CWnd* child)
{
    // GetWindowRect answers in screen coordinates, while MoveWindow on a child wants the parent's
    // client coordinates.
    CRect rc;
    child->GetWindowRect(&rc);
    parent->ScreenToClient(&rc);
    return rc;
}

int BrokerType()
{
    DealMgrParam p{};
    CDealMgr* mgr = DealMgr();
    // Without a manager, or when it has no parameters to give, the type is 0, so no
    // broker-specific branch is taken.
    return (mgr && mgr->GetParam(&p)) ? p.nBrokerType : 0;
}

}  // namespace

CMiniTradeBase::CMiniTradeBase() = default;

CMiniTradeBase::CMiniTradeBase(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

CMiniTradeBase::~CMiniTradeBase()
{
    // The window goes first, while the font and images its controls draw with still exist. The
    // derived part of the object is already gone here, so virtual calls made during the
    // destruction end in this class.
    if (GetSafeHwnd()) DestroyWindow();
    m_fontSim.DeleteObject();
    m_imgQuote.DeleteImageList();
    m_bmpQuote.DeleteObject();
}

NX_DEAL CMiniTradeBase::GetDealType() const { return CTradeUtility::TransTypeToDeal(m_eDlgType); }

// ---- set-up and tear-down -------------------------------------------------------------

void CMiniTradeBase::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // DoDataExchange runs again with each UpdateData, so the badge is bound only once. Its
    // template text is read at that moment, before ShowBadge can put a board's text in its place.
    if (GetDlgItem(IDC_MINI_BADGE) && !m_stcSim.GetSafeHwnd()) {
        DDX_Control(pDX, IDC_MINI_BADGE, m_stcSim);
        m_stcSim.GetWindowText(m_strSimText);
    }
}

BOOL CMiniTradeBase::OnInitDialog()
{
    // The base call runs DoDataExchange, so the badge is bound once it returns.
    CDialog::OnInitDialog();
    // Account broadcasts (-16) of the other windows reach the window through the list.
    if (CDealMgr* mgr = DealMgr()) mgr->AddNotifyWnd(GetSafeHwnd());
    return TRUE;
}

void CMiniTradeBase::OnDestroy()
{
    // Taken off the list while the handle is still valid, so that no broadcast is sent to a
    // destroyed window.
    if (CDealMgr* mgr = DealMgr()) mgr->RemoveNotifyWnd(GetSafeHwnd());
    CDialog::OnDestroy();
}

// ---- the virtual operations' base behaviour ----------------------------------------

void CMiniTradeBase::ShowBadge(const CString& text)
{
    LOGFONT lf{};
    lf.lfHeight = -::MulDiv(16, ::GetDeviceCaps(nullptr, LOGPIXELSY), 72);
    lf.lfCharSet = DEFAULT_CHARSET;
    std::strcpy(lf.lfFaceName, "Arial");
    // The new font is given before the old one goes, so the badge never holds a deleted font.
    CFont made;
    made.CreateFontIndirect(&lf);
    m_stcSim.SetFont(&made);
    m_fontSim.DeleteObject();
    // Detach hands the font over to the member. Otherwise the destructor of the local object would
    // delete the font the badge is using.
    m_fontSim.Attach(made.Detach());
    m_stcSim.SetWindowText(text);
    m_stcSim.ShowWindow(SW_SHOW);
}

void CMiniTradeBase::InitSim()
{
    // Ends in one of three states: the simulation text beside a narrowed account list, a board's
    // text for a stock symbol, or a hidden badge.
    if (!HasWindow(&m_stcSim)) return;
    CDealMgr* mgr = DealMgr();
    if (mgr && mgr->IsTradeSimType(2)) {
        if (CWnd* list = GetDlgItem(IDC_MINI_ACCOUNT)) {
            CRect rc = ChildRect(this, list);
            // Makes room for the badge: a list 150 wide becomes 105, and one of 30 stops at 0
            // instead of going negative.
            list->MoveWindow(rc.left, rc.top, std::max(0, static_cast<int>(rc.Width()) - 45), rc.Height());
        }
        ShowBadge(m_strSimText);
        return;
    }
    // Hidden first, so that each early return below leaves no badge from an earlier symbol.
    // ShowBadge shows it again when a board text is found.
    m_stcSim.ShowWindow(SW_HIDE);
    if (GetDealType() != NX_DEAL_STOCK) return;
    CWnd* symbol = GetDlgItem(IDC_MINI_SYMBOL);
    if (!symbol) return;
    CString id;
    symbol->GetWindowText(id);
    const CString board = markets::BoardBadgeText(id);
    CWnd* button = GetDlgItem(IDC_MINI_PRICEBTN);
    if (board.IsEmpty() || !button) return;
    const CRect anchor = ChildRect(this, button);
    const CRect own = ChildRect(this, &m_stcSim);
    // Placed relative to the price button, with a fixed width of 60 and the badge's own height.
    m_stcSim.MoveWindow(anchor.left + 5, anchor.top + 145, 60, own.Height());
    ShowBadge(board);
}

void CMiniTradeBase::EnableDeal(CString, int) {}
CStockKey* CMiniTradeBase::GetStockKey(int) { return nullptr; }

int CMiniTradeBase::Order2UI(COrder* pOrder, DWORD dwFlags)
{
    // FillMode of the order picks the slot that fills the form, and a value other than 1 or 2
    // takes the default one. The three slots return 0 here, so a window overrides those it can
    // fill.
    if (!pOrder) return 0;
    switch (pOrder->FillMode) {
    case 1: return Order2UI_ID(pOrder, dwFlags);
    case 2: return Order2UI_BSID(pOrder, dwFlags);
    default: return Order2UI_default(pOrder, dwFlags);
    }
}

int CMiniTradeBase::TakesOrder(const COrder& order, const CComboBox* pAccounts) const
{
    // The account is looked up only after the order itself has passed the intake check. Both must
    // hold for a non-zero answer.
    return markets::CheckOrderIntake(order, GetDealType()) == markets::INTAKE_OK &&
           CTradeBarAgent::TakesOrderAccount(pAccounts, order.strAccDeal);
}

int CMiniTradeBase::Order2Quote(CString, CString) { return 1; }
int CMiniTradeBase::AccountChange(AccInfo*) { return 0; }

void CMiniTradeBase::SetQuoteEnable(int bShow)
{
    if (bShow == m_bQuoteEnable) return;
    // The state is kept even while the button does not exist yet; InitQuoteBtn applies it later.
    m_bQuoteEnable = bShow;
    SetQuoteWnd(bShow);
}

void CMiniTradeBase::SetQuoteWnd(int bShow)
{
    CWnd* button = GetDlgItem(IDC_MINI_QUOTE);
    if (!button) return;
    button->EnableWindow(bShow);
    button->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    CWnd* list = GetDlgItem(IDC_MINI_ACCOUNT);
    if (!list) return;
    const CRect rcButton = ChildRect(this, button);
    const CRect rc = ChildRect(this, list);
    // The width is worked out from the button's place and not from the list's old width, so
    // repeated calls give the same result. With the list at 10 and the button from 200 to 240, the
    // list is 184 wide beside a shown button and 230 wide over a hidden one.
    const int right = bShow ? rcButton.left - 6 : rcButton.right;
    list->MoveWindow(rc.left, rc.top, std::max(0, right - static_cast<int>(rc.left)), rc.Height());
}

void CMiniTradeBase::FillFormColor(CDC* pDC, CRect rc)
{
    if (pDC) pDC->FillSolidRect(&rc, markets::FormColorOfSide(GetBuySell()));
}

int CMiniTradeBase::SyncMyID() { return 0; }

void CMiniTradeBase::ResetDefaultBS(int nMode, int bNoApply)
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    const NX_DEAL deal = GetDealType();
    const NX_BS none = static_cast<NX_BS>('N');
    NX_BS side = none;
    switch (nMode) {
    case 2: {
        // An order was handed on: the side changes only if the clear settings ask for it. For
        // NX_DEAL_OPTION_M, or without settings, it stays as it is.
        if (!settings || deal == NX_DEAL_OPTION_M) return;
        TradeDefaultSetting rec;
        mgr->GetTradeDefault(rec);
        if (!markets::ClearsSide(markets::ClearTypeOfDeal(settings, deal), rec.TradeBarClearType)) return;
        side = markets::DefaultSideOfDeal(deal);
        break;
    }
    case 4:
        side = deal == NX_DEAL_OPTION_M ? none : markets::DefaultSideOfDeal(deal);
        // When the market has no default side of its own, the side stored for the active trade
        // service is used. NX_DEAL_OPTION_M skips this and ends with none.
        if (side == none && deal != NX_DEAL_OPTION_M && mgr) {
            TradeDefaultSetting rec;
            mgr->GetTradeDefaultSetting(mgr->GetActServiceTSID(), rec);
            side = static_cast<NX_BS>(rec.BS);
        }
        break;
    case 1:
        side = deal == NX_DEAL_OPTION_M ? none : markets::DefaultSideOfDeal(deal);
        // Without a default side the window keeps the one it shows, which is then set again.
        if (side == none) side = GetBuySell();
        break;
    default: return;
    }
    if (!bNoApply) SetBuySell(side);
}

void CMiniTradeBase::ResetDefaultVol(int nMode, int bForce, int bOnlyIfEmpty)
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    const NX_DEAL deal = GetDealType();
    // Modes 1 and 4 ask for the default quantity in any case. Mode 2 asks for it only when the
    // clear settings say so, and not at all without settings.
    bool due = nMode == 1 || nMode == 4;
    if (nMode == 2 && settings) {
        TradeDefaultSetting rec;
        mgr->GetTradeDefault(rec);
        due = markets::ClearsVolume(markets::ClearTypeOfDeal(settings, deal), rec.TradeBarClearType);
    }
    // The field is read only when its content can decide the matter: a reset is due, is limited to
    // an empty field and is not forced.
    const bool empty = due && bOnlyIfEmpty && !bForce ? m_ctrlSelQGetValueTextIsEmpty() != 0 : false;
    if (!markets::WritesDefaultVolume(due, bForce != 0, bOnlyIfEmpty != 0, empty)) return;
    const int pieces = markets::DefaultPiecesOfDeal(deal);
    m_ctrlSelQSetValue(pieces);
    // A default of 0 means no default quantity, so the text is blanked after the value is set and
    // the field does not show a zero.
    if (pieces == 0) m_ctrlSelQSetValueText("");
}

NX_BS CMiniTradeBase::GetBuySell() { return static_cast<NX_BS>('N'); }

void CMiniTradeBase::InitQuoteBtn()
{
    auto* button = Bound<CXTButton>(this, IDC_MINI_QUOTE);
    // A window that binds no button of its own to 745 gets the base's, so
    // that every compact window's quote button shows its picture.
    if (!button && GetDlgItem(IDC_MINI_QUOTE) && m_btnQuoteOwn.SubclassDlgItem(IDC_MINI_QUOTE, this))
        button = &m_btnQuoteOwn;
    if (!button) return;
    // The quote window's sign: bitmap 50823 through an image list of 16 x 16
    // images masked by its grey ground; image 0 is the button's icon.
    m_imgQuote.DeleteImageList();
    // Both objects are freed before they are filled again, which lets the set-up run more than
    // once.
    m_bmpQuote.DeleteObject();
    if (m_bmpQuote.LoadBitmap(markets::kQuotePicture) && m_imgQuote.Create(16, 16, ILC_COLOR24 | ILC_MASK, 6, 1))
        m_imgQuote.Add(&m_bmpQuote, RGB(192, 192, 192));
    button->SetXButtonStyle(0x1010, FALSE);
    button->SetTheme(new CVxtButtonTheme(1));
    button->SetIcon(CSize(16, 16), m_imgQuote.ExtractIcon(0), nullptr, TRUE);
    button->ModifyStyle(0, BS_CENTER);
    // Applies the state kept by SetQuoteEnable, which may have been called before the button was
    // there, and fits the account list to it.
    SetQuoteWnd(m_bQuoteEnable);
}

void CMiniTradeBase::InitBtnBuySell()
{
    for (int i = 0; i < 2; ++i) {
        // Index 0 is the buy button and 1 the sell button, and the same index goes to SetImages. A
        // window that bound no such button is skipped.
        auto* b = Bound<CVXTwoStateBtn>(this, i == 0 ? IDC_MINI_BUY : IDC_MINI_SELL);
        if (!b) continue;
        b->SetImages(50826, 50, 26, i);
        b->SetSkipFocus(0);
        b->SetSkipKeyBoard(0);
        b->ModifyStyle(0, WS_TABSTOP);
        b->SetCheck(0);
    }
}

int CMiniTradeBase::Order2UI_default(COrder*, DWORD) { return 0; }
int CMiniTradeBase::Order2UI_ID(COrder*, DWORD) { return 0; }
int CMiniTradeBase::Order2UI_BSID(COrder*, DWORD) { return 0; }
void CMiniTradeBase::SetBuySell(NX_BS) {}
int CMiniTradeBase::m_ctrlSelQGetValueTextIsEmpty() { return FALSE; }
void CMiniTradeBase::m_ctrlSelQSetValue(double) {}
void CMiniTradeBase::m_ctrlSelQSetValueText(LPCSTR) {}

// ---- shared by the windows ------------------------------------------------------------

int CMiniTradeBase::BarErrMsg(UINT nID) { return BarErrMsg(LoadResString(nID)); }

int CMiniTradeBase::BarErrMsg(LPCSTR text)
{
    // The application title is the host's: found along the resource chain.
    CString caption;
    caption.LoadString(57344);
    return MessageBox(text, caption, 0x10010);
}

void CMiniTradeBase::ChangeColor()
{
    if (!GetSafeHwnd()) return;
    // Invalidate with erase makes the background be drawn again, and UpdateWindow paints at once,
    // so the new colour shows before the call returns.
    Invalidate(TRUE);
    UpdateWindow();
}

int CMiniTradeBase::SyncQuoteID(CWnd* pRefocus, NX_DEAL eDeal, CString strID, CString strID2)
{
    // Returns 1 when synchronisation is switched off, as there is nothing to do, and 0 when the
    // symbol is empty or nobody can be told. After a send it returns 1 whether or not the order
    // was taken.
    if (!m_bSyncQuote) return 1;
    if (strID.IsEmpty() || !HasWindow(m_pNotifyWnd)) return 0;
    auto order = std::make_unique<COrder>();
    order->eType = eDeal;
    order->strProdID = strID;
    order->strProdID2 = strID2;
    order->varValue[3] = 1;
    const LRESULT taken = m_pNotifyWnd->SendMessage(WM_MINI_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(MTC_SYMBOL_SYNC)),
                                                    reinterpret_cast<LPARAM>(order.get()));
    if (taken) order.release();  // the receiver's now
    // The focus goes back to the caller's field only after the send, as the receiver may have
    // moved it.
    if (HasWindow(pRefocus)) pRefocus->SetFocus();
    return 1;
}

LRESULT CMiniTradeBase::HandOrderToNotify(std::unique_ptr<COrder> order)
{
    if (!order || !HasWindow(m_pNotifyWnd)) return 0;
    // SendMessage returns only after the receiver is done, and the unique_ptr then frees the
    // order. The receiver has to copy what it wants to keep.
    return m_pNotifyWnd->SendMessage(WM_MINI_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(MTC_ORDER)),
                                     reinterpret_cast<LPARAM>(order.get()));
}

LRESULT CMiniTradeBase::NotifyProductOrder(std::unique_ptr<COrder> order)
{
    if (!order || !HasWindow(m_pNotifyWnd)) return 0;
    // The ownership is that of HandOrderToNotify: the pointer is valid for the receiver only
    // during the send.
    return m_pNotifyWnd->SendMessage(WM_MINI_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(MTC_PRODUCT)),
                                     reinterpret_cast<LPARAM>(order.get()));
}

void CMiniTradeBase::OnBtnQuote()
{
    if (HasWindow(m_pNotifyWnd)) m_pNotifyWnd->SendMessage(WM_MINI_QUOTE, 0, 0);
}

LRESULT CMiniTradeBase::OnTradeCtxCommand(WPARAM wParam, LPARAM lParam)
{
    // The cast through INT_PTR brings back the sign of the code, so -16 compares equal. The answer
    // is 1 for each command, handled or not.
    if (static_cast<int>(static_cast<INT_PTR>(wParam)) != MTC_ACCOUNT_SYNC) return 1;
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    auto* acc = reinterpret_cast<AccInfo*>(lParam);
    if (!settings || !settings->GetViewSyncAccTrade() || !acc) return 1;
    // The account is followed only if the user's setting asks for it and its type fits this
    // window's market.
    if (markets::AccountFitsDeal(acc->nType, GetDealType())) AccountChange(acc);
    return 1;
}

// ---- keys -------------------------------------------------------------------------------

BOOL CMiniTradeBase::PreTranslateFormKeys(MSG* pMsg, std::initializer_list<UINT> enterList)
{
    if (!pMsg || pMsg->message != WM_KEYDOWN) return FALSE;
    if (pMsg->wParam == VK_ESCAPE) {
        // Posted and not sent, so the host acts after this key message is finished and may then
        // close the window. Returning TRUE also keeps the dialog from its own Esc handling.
        if (HasWindow(m_pNotifyWnd))
            m_pNotifyWnd->PostMessage(WM_MINI_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(MTC_ESCAPE)), 0);
        return TRUE;
    }
    if (pMsg->wParam != VK_RETURN) return FALSE;

    const std::vector<UINT> ids(enterList);
    const int n = static_cast<int>(ids.size());
    if (n == 0) return TRUE;
    HWND focus = ::GetFocus();
    int at = -1;
    for (int i = 0; i < n && at < 0; ++i) {
        CWnd* field = GetDlgItem(static_cast<int>(ids[i]));
        // IsChild is needed for a combo box, where the focus sits in the edit control inside it.
        if (field && focus && (field->GetSafeHwnd() == focus || ::IsChild(field->GetSafeHwnd(), focus))) at = i;
    }
    if (at >= 0 && ids[at] == IDC_MINI_SYMBOL) {
        // Enter in the symbol runs the window's symbol handling, as a change of the edit does.
        CWnd* symbol = GetDlgItem(IDC_MINI_SYMBOL);
        // Sent and not posted, so that the symbol is handled before the next field is chosen; that
        // handling may enable or disable fields.
        SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MINI_SYMBOL, EN_CHANGE), reinterpret_cast<LPARAM>(symbol->GetSafeHwnd()));
    }
    // With three fields, Enter in the second (at 1) goes to index 2, and in the last (at 2) wraps
    // to 0. With the focus outside the list it goes to index 1, or to 0 if the list has one field.
    const int next = at >= 0 ? (at + 1) % n : (n > 1 ? 1 : 0);
    if (next == 0 && at >= 0 && BrokerType() == 13) {
        // This broker sends the order on Enter in the last field.
        if (CWnd* send = GetDlgItem(IDC_MINI_SEND))
            PostMessage(WM_COMMAND, MAKEWPARAM(IDC_MINI_SEND, 0), reinterpret_cast<LPARAM>(send->GetSafeHwnd()));
        return TRUE;
    }
    // Starts at the next field and wraps round past missing and disabled ones: with n 3 and next 2
    // it tries 2, 0, 1. If none is enabled the focus stays, and the key is consumed all the same.
    for (int k = 0; k < n; ++k) {
        CWnd* field = GetDlgItem(static_cast<int>(ids[(next + k) % n]));
        if (!field || !field->IsWindowEnabled()) continue;
        field->SetFocus();
        break;
    }
    return TRUE;
}

BOOL CMiniTradeBase::PreTranslateMessage(MSG* pMsg)
{
    // A mouse press in the window or in a child is passed to the owner first and then handled as
    // usual. lParam goes on unchanged, so its coordinates are those of the window that was
    // clicked.
    if (pMsg && HasWindow(m_pOwnerWnd) && (pMsg->message == WM_LBUTTONDOWN || pMsg->message == WM_RBUTTONDOWN) &&
        (pMsg->hwnd == GetSafeHwnd() || ::IsChild(GetSafeHwnd(), pMsg->hwnd)))
        m_pOwnerWnd->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
    return CDialog::PreTranslateMessage(pMsg);
}
