/*
 * Gives the market order forms their common behaviour: control binding, account list, side, price
 * and volume fields, bar modes, and the way from the form to an order. An order starts at the
 * order button or the Enter key, is filled by MakeOrder, is expanded by Group2Orders and goes to
 * the parent bar as a message whose answer decides whether the input is reset. A template may lack
 * any of the shared controls, so HasWindow tests run through the code. The broker type, the bar
 * mode and the order-box flag together decide which buttons show and where an order goes.
 * HandleAccount refills the account list before it enables trading, because the button states
 * depend on that list having entries.
 */
#include "orderbar/TradeBarCtxBase.h"

#include "markets/OrderInputCheck.h"

#include "orderbar/DealMgrCalls.h"
#include "orderbar/TradeBar.h"
#include "orderbar/TradeBarLayout.h"

#include "common/SpinTable.h"
#include "common/TradeSymbolUtil.h"
#include "common/TradeUtility.h"
#include "common/VxtPricePicker2.h"
#include "common/VxtVolPicker.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/MainAcctMgr.h"
#include "frame/TradeColor.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "frame/TradeService.h"
#include "markets/FormDefaults.h"
#include "markets/FuturesMonths.h"
#include "markets/QuoteFollow.h"
#include "markets/SelectEdit.h"
#include "markets/TradeBarAgent.h"
#include "nxproxy/NXPRecords.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "rivu/RegularGrid.h"
#include "rivu/VxtButtonTheme.h"
#include "symbols/SymbolDlgSearch.h"
#include "vxsproxy/VXSProxy.h"
#include "vxutil/VxLogMgr.h"
#include "win/DC.h"
#include "win/Resources.h"
#include "xtp/XTPPropExchange.h"
#include "zarazeve/ZARazeve.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>

IMPLEMENT_DYNCREATE(CTradeBarCtxBase, CDialog)

const UINT CTradeBarCtxBase::s_marketIDs[6] = {520, 521, 522, 524, 525, 527};

namespace {

int BrokerType()
{
    // Without a deal manager, or when its parameters cannot be read, the type is 0, which is in
    // none of the broker lists tested below.
    DealMgrParam p;
    CDealMgr* mgr = DealMgr();
    return (mgr && mgr->GetParam(&p)) ? p.nBrokerType : 0;
}

bool IsBroker(int type, std::initializer_list<int> set)
{
    for (int t : set)
        if (t == type) return true;
    return false;
}

bool HasWindow(const CWnd& w) { return w.GetSafeHwnd() != nullptr; }

CString AccountId(const AccInfo* acc)
{
    // The length is bounded by the array, so an id that fills it without a terminator is still
    // read correctly.
    return acc ? CString(acc->szAccID, static_cast<int>(strnlen(acc->szAccID, sizeof acc->szAccID))) : CString();
}

void WriteLog(LPCSTR tag, LPCSTR text)
{
    if (CVxLogMgr* log = LogMgr()) log->WriteLog("CTradeBarCtxBase", tag, text);
}

}  // namespace

BEGIN_MESSAGE_MAP(CTradeBarCtxBase, CDialog)
    ON_COMMAND_RANGE(520, 527, OnBtnMarket)
    ON_BN_CLICKED(IDC_TB_BUY, OnBtnBuy)
    ON_BN_CLICKED(IDC_TB_SELL, OnBtnSell)
    ON_BN_CLICKED(IDC_TB_PICK, OnBtnPick)
    ON_BN_CLICKED(IDC_TB_ORDER, OnBtnOrder)
    ON_BN_CLICKED(IDC_TB_CLEAR, OnBtnClear)
    ON_BN_CLICKED(IDC_TB_VARIANT, OnBtnVariant)
    ON_BN_CLICKED(IDC_TB_CALENDAR, OnBtnCalendar)
    ON_BN_CLICKED(IDC_TB_QUOTA, OnBtnQuota)
    ON_BN_CLICKED(IDC_TB_ACCMENU, OnBtnAccMenu)
    ON_BN_CLICKED(IDC_TB_SMART, OnBtnSmartOrder)
    ON_BN_CLICKED(IDC_TB_BITMAP, OnBtnBitmap)
    ON_BN_CLICKED(IDC_TB_EMERGENCY, OnBtnEmergency)
    ON_COMMAND(50200, OnSettings)
    ON_COMMAND(50202, OnSafeSettings)
    ON_COMMAND(50201, OnTogglePriceToOrder)
    ON_CBN_SELCHANGE(IDC_TB_ACCOUNT, OnSelchangeAccount)
    ON_WM_CONTEXTMENU()
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTradeBarCtxBase::CTradeBarCtxBase() = default;

// Destroying the window runs OnDestroy, which deletes the keys and sets them to null, so the
// deletes that follow then do nothing. They matter for a context that holds keys without a window.
// At this point the derived part is already gone, so its handlers and overrides no longer run.
CTradeBarCtxBase::~CTradeBarCtxBase()
{
    if (GetSafeHwnd()) DestroyWindow();
    delete m_pStockKey[0];
    delete m_pStockKey[1];
}

// Prefers a layout named after the template id in the patch module's dialog folder. A missing or
// unparsable file falls through to the built-in template, so a patch needs to carry only the
// markets it changes.
BOOL CTradeBarCtxBase::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    // The host's resource-patch module may carry its own layout of a market.
    if (HINSTANCE patch = TradeGetRcPatchInstance()) {
        const std::string folder = vx::ModuleResourceFolder(patch, "dialogs");
        std::ifstream in(folder + "/" + std::to_string(nIDTemplate) + ".dlg", std::ios::binary);
        // An empty folder would turn the path into one at the file system's root, so it is refused
        // even if such a file opens.
        if (!folder.empty() && in) {
            std::stringstream ss;
            ss << in.rdbuf();
            vx::DialogTemplate tmpl;
            if (vx::ParseDialogTemplate(ss.str(), tmpl)) return CreateIndirect(tmpl, pParentWnd);
        }
    }
    return CDialog::Create(nIDTemplate, pParentWnd);
}

CTradeBar* CTradeBarCtxBase::GetTradeBar() const
{
    CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr;
    // Only the permanent handle map yields the bar's own C++ object; a temporary wrapper would
    // fail the cast. The result is null before the window exists or under another kind of parent,
    // and callers have to check it.
    return parent ? dynamic_cast<CTradeBar*>(CWnd::FromHandlePermanent(parent->GetSafeHwnd())) : nullptr;
}

void CTradeBarCtxBase::RelayOut()
{
    CTradeBar* bar = GetTradeBar();
    if (CTradeBarLayout* layout = bar ? bar->GetLayoutHandler() : nullptr) layout->LayoutChange(bar, bar->GetTrade());
}

LRESULT CTradeBarCtxBase::SendToBar(int nCode, LPARAM lParam)
{
    // Answers 0 when there is no bar to ask, which a caller cannot tell from a bar that answered
    // 0.
    CWnd* parent = GetSafeHwnd() ? GetParent() : nullptr;
    if (!parent || !::IsWindow(parent->GetSafeHwnd())) return 0;
    // The codes can be negative. Widening through INT_PTR keeps the sign, so that the bar can turn
    // WPARAM back into the same number on 64-bit systems.
    return parent->SendMessage(WM_TRADEBAR_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(nCode)), lParam);
}

// ---- creation --------------------------------------------------------------------

void CTradeBarCtxBase::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // Binds a control only if the template has it, since DDX_Control fails on a missing id. The
    // control objects of absent items stay without a window, and that is what HasWindow tests.
    auto bind = [&](int id, CWnd& ctrl) {
        if (GetDlgItem(id)) DDX_Control(pDX, id, ctrl);
    };
    // Slot i of m_btnMarket belongs to slot i of s_marketIDs, and later lookups rely on the
    // pairing. Ids 523 and 526 have no slot.
    for (int i = 0; i < 6; ++i) bind(static_cast<int>(s_marketIDs[i]), m_btnMarket[i]);
    bind(IDC_TB_PICK, m_btnPick);
    bind(IDC_TB_ORDER, m_btnOrder);
    bind(IDC_TB_CLEAR, m_btnClear);
    bind(IDC_TB_CALENDAR, m_btnCalendar);
    bind(IDC_TB_QUOTA, m_btnQuota);
    bind(IDC_TB_ACCMENU, m_btnAccMenu);
    bind(IDC_TB_SMART, m_btnSmart);
    // The shared controls the base's own behaviour needs; a market context
    // that binds them too finds them bound.
    bind(IDC_TB_ACCOUNT, m_cbAccount);
    bind(IDC_TB_BUY, m_btnBuy);
    bind(IDC_TB_SELL, m_btnSell);
    bind(IDC_TB_VOLUME, m_ctrlVol);
    bind(IDC_TB_PRICE, m_ctrlPrice);
    bind(IDC_TB_ORDERBOX, m_btnOrderBox);
    bind(IDC_TB_STATUS, m_lblStatus);
}

BOOL CTradeBarCtxBase::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Read right after the controls are bound, because the set-up steps below choose buttons,
    // fonts, captions and menus by it.
    m_nBrokerType = BrokerType();
    for (CXTButton* b : {&m_btnOrder, &m_btnClear, &m_btnPick, &m_btnCalendar})
        if (HasWindow(*b)) b->SetXButtonStyle(0x1010);

    // This button is made in code and has to exist before SetupControls, which gives it its theme
    // and, for type 5, its font.
    if (IsBroker(m_nBrokerType, {5, 11, 13})) {
        if (!m_btnEmergency.Create(LoadResString(50205), WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(50, 50, 100, 100),
                                   this, IDC_TB_EMERGENCY))
            return FALSE;
    }
    InitSideButtons();
    SetupControls();
    if (HasWindow(m_btnClear)) m_btnClear.SetTheme(new CXTButtonTheme);
    if (HasWindow(m_btnPick)) m_btnPick.SetTheme(new CXTButtonTheme);
    InitAccountMenu();
    SetupOrderButton();
    CreateFonts();

    // With the indicator off the form loses the label's height and ShowStatusLabel moves the
    // children up by the same amount: a form 120 high with a label of 20 becomes 100. This comes
    // before the market buttons and the form are measured, so the stored rectangles describe the
    // folded form.
    if (!m_bIndicator && HasWindow(m_lblStatus)) {
        CRect rcLabel, rc;
        m_lblStatus.GetWindowRect(&rcLabel);
        GetWindowRect(&rc);
        SetWindowPos(nullptr, 0, 0, rc.Width(), rc.Height() - rcLabel.Height(), SWP_NOMOVE | SWP_NOZORDER);
        ShowStatusLabel(0);
    }
    // Shows a text that was set before the window existed.
    if (!m_strStatus.IsEmpty()) SetStatusText(m_strStatus);

    // The outer loop gives the order of the visit and the inner one finds the slot of each id.
    // Rectangles are stored by slot, not by visit, and the count covers only buttons that are
    // present.
    const UINT order[6] = {520, 521, 522, 525, 524, 527};
    m_nMarketRects = 0;
    for (UINT id : order) {
        for (int i = 0; i < 6; ++i) {
            if (s_marketIDs[i] != id || !HasWindow(m_btnMarket[i])) continue;
            m_btnMarket[i].SetXButtonStyle(0x1010);
            m_btnMarket[i].SetTheme(new CXTButtonTheme);
            m_btnMarket[i].GetWindowRect(&m_rcMarket[i]);
            ScreenToClient(&m_rcMarket[i]);
            ++m_nMarketRects;
        }
    }
    CRect rc;
    GetWindowRect(&rc);
    m_nInitWidth = rc.Width();
    m_nInitHeight = rc.Height();

    // Both corner buttons start hidden; PlaceCornerButtons positions and shows them. A WM_SIZE
    // that arrives earlier finds them missing and leaves.
    if (!m_btnVariant.Create("", WS_CHILD | BS_OWNERDRAW, CRect(0, 0, 14, 14), this, IDC_TB_VARIANT)) return FALSE;
    if (!m_btnBitmap.Create("", WS_CHILD | BS_OWNERDRAW, CRect(0, 0, 17, 17), this, IDC_TB_BITMAP)) return FALSE;
    InitSimTradeLabel();
    return TRUE;
}

void CTradeBarCtxBase::OnDestroy()
{
    // SetupVolumeField and SetupPriceField made this object the table provider of these fields, so
    // they are destroyed while it is still whole.
    if (HasWindow(m_ctrlVol)) m_ctrlVol.DestroyWindow();
    if (HasWindow(m_ctrlPrice)) m_ctrlPrice.DestroyWindow();
    delete m_pStockKey[0];
    delete m_pStockKey[1];
    // The destructor deletes the same two pointers again, so they must be null from here on.
    m_pStockKey[0] = m_pStockKey[1] = nullptr;
    CDialog::OnDestroy();
}

// ---- the virtual operations' base behaviour ---------------------------------------

void CTradeBarCtxBase::SetStatusText(CString strText)
{
    // Stored before the window test, so a text set early is kept until OnInitDialog shows it.
    m_strStatus = strText;
    if (!HasWindow(m_lblStatus)) return;
    m_lblStatus.SetWindowText(m_strStatus);
    m_lblStatus.UpdateWindow();
    CRect rc;
    m_lblStatus.GetWindowRect(&rc);
    ScreenToClient(&rc);
    // The label is drawn with a transparent background. The form area beneath it has to be
    // repainted as well, or the old text would show through the new one.
    InvalidateRect(&rc);
    UpdateWindow();
}

void CTradeBarCtxBase::DoPropExchange(CXTPPropExchange* pPX)
{
    if (!pPX) return;
    // The section object belongs to the caller, hence the unique_ptr. If there is no section,
    // nothing is read or written.
    std::unique_ptr<CXTPPropExchange> section(pPX->GetSection("Order"));
    if (!section) return;
    auto order = std::make_unique<COrder>();
    if (section->IsStoring()) {
        // A form saved on the way out is saved as it stands: no check, no box.
        MakeOrder(order.get(), 0);
        order->DoPropExchange(section.get());
    } else {
        order->DoPropExchange(section.get());
        // Loading goes the same way as a pick from a quote: the stored order is read into a
        // temporary one and then shown in the form, with flag 1.
        OnQuotePick(order.get(), 1, 0);
    }
}

int CTradeBarCtxBase::MakeOrder(COrder*, int) { return 0; }

// Sends a pick to the handler of its kind: 1 for a price, 2 for a volume, and anything else for a
// symbol. Market contexts can override a single handler and keep this dispatch.
int CTradeBarCtxBase::OnQuotePick(COrder* pOrder, int nFlag, int nParam)
{
    if (!pOrder) return 0;
    switch (pOrder->PickKind) {
    case 1: return OnQuotePickPrice(pOrder, nFlag, nParam);
    case 2: return OnQuotePickVolume(pOrder, nFlag, nParam);
    default: return OnQuotePickSymbol(pOrder, nFlag, nParam);
    }
}

void CTradeBarCtxBase::OnOrderSent(int nCode)
{
    // Code 2 follows an order the bar accepted: the side stays pressed and only the volume may be
    // cleared. Other codes release both side buttons and repaint the form in the neutral colour.
    if (nCode == 2) {
        ResetInput();
        return;
    }
    if (HasWindow(m_btnBuy)) m_btnBuy.SetCheck(0);
    if (HasWindow(m_btnSell)) m_btnSell.SetCheck(0);
    m_eBS = NX_BS('N');
    if (GetSafeHwnd()) Invalidate();
}

void CTradeBarCtxBase::ResetInput()
{
    CDealMgr* mgr = DealMgr();
    TradeDefaultSetting rec;
    if (mgr) mgr->GetTradeDefault(rec);
    // Bit 0 of the setting decides whether the volume is cleared. Value and text are both reset,
    // so nothing of the old quantity remains in either.
    if (!(rec.TradeBarClearType & 0x1) || !HasWindow(m_ctrlVol)) return;
    m_ctrlVol.SetValue(0);
    m_ctrlVol.SetValueText("");
}

void CTradeBarCtxBase::FillQuoteGrid(int) {}
int CTradeBarCtxBase::ApplyDefaultSetting(int) { return 1; }
int CTradeBarCtxBase::ApplyAccountDefault(int) { return 1; }
int CTradeBarCtxBase::OnFieldChange(UINT, CString*, CString*) { return 0; }
void CTradeBarCtxBase::PickSymbol() {}
int CTradeBarCtxBase::SymbolChange(CString) { return 0; }
CString CTradeBarCtxBase::GetDropDownText(CString strSymbol) { return TransStockID(strSymbol); }
int CTradeBarCtxBase::RestoreSwitchState(int) { return 0; }
int CTradeBarCtxBase::SaveSwitchState() { return 999; }
void CTradeBarCtxBase::SetHostParam(int, int) {}
int CTradeBarCtxBase::FillMarketCombo() { return 0; }
void CTradeBarCtxBase::OnQuoteTabChanged() {}
void CTradeBarCtxBase::OnAccountChanged() {}
// Clears the flag only; SyncOrderBoxButton is what brings the check mark into line with it.
void CTradeBarCtxBase::OnSetBucket() { m_bOrderBox = 0; }
int CTradeBarCtxBase::GetCurrentSymbol() { return 0; }
int CTradeBarCtxBase::OnQuotePickSymbol(COrder*, int, int) { return 1; }
int CTradeBarCtxBase::OnQuotePickPrice(COrder*, int, int) { return 1; }
int CTradeBarCtxBase::OnQuotePickVolume(COrder*, int, int) { return 1; }
void CTradeBarCtxBase::UpdateCalcGrid() {}
int CTradeBarCtxBase::UpdateBucketButton(int) { return 1; }
double CTradeBarCtxBase::GetFitPrice(CStockKey* pKey, NX_BS eBS) { return COrderUtil::GetFitPrice(pKey, eBS); }
LONG CTradeBarCtxBase::GetFitPriceLong(CStockKey* pKey, NX_BS eBS, int& nDecimals)
{
    return COrderUtil::GetFitPriceLong(pKey, eBS, nDecimals);
}

double CTradeBarCtxBase::GetTableValue(int, int, unsigned long, double) { return 0.0; }

// Steps a field's value through the price or quantity table. The user data is the address of the
// asking control, which selects the kind: 0 for the price field, 1 for the volume field, 2 for
// another one.
double CTradeBarCtxBase::TableStep(NX_DEAL eDeal, NX_TT eTT, int nDirection, int nSteps, unsigned long userData,
                                   double value)
{
    auto* ctrl = reinterpret_cast<CVxtSelectCtrl*>(static_cast<uintptr_t>(userData));
    CSelEditParam q;
    q.pStockKey = m_pStockKey[0];
    q.nValue1 = 0;
    q.nKind = ctrl == &m_ctrlPrice ? 0 : ctrl == &m_ctrlVol ? 1 : 2;
    q.nBS = static_cast<int32_t>(m_eBS);
    q.nTT = eTT;
    q.nValue2 = 0;
    // Direction and count become one signed number: direction -1 with 5 steps gives -5.
    q.nSteps = nDirection * nSteps;
    q.dCurrent = value;
    // The leading :: is needed, because the member of the same name would hide the free function.
    return ::GetTableValue(eDeal, &q);
}

int CTradeBarCtxBase::SyncOrderBoxButton()
{
    // Copies the flag to the button first, since RefreshLabels takes the order button's caption
    // from the check state.
    if (HasWindow(m_btnOrderBox)) m_btnOrderBox.SetCheck(m_bOrderBox ? BST_CHECKED : BST_UNCHECKED);
    RefreshLabels();
    return 1;
}

void CTradeBarCtxBase::ExchangeInSection(CXTPPropExchange* pPX, LPCSTR lpszSection)
{
    if (!pPX) return;
    std::unique_ptr<CXTPPropExchange> section(pPX->GetSection(lpszSection));
    // The qualified call keeps out virtual dispatch. An override of DoPropExchange that calls this
    // helper would otherwise call itself without end.
    if (section) CTradeBarCtxBase::DoPropExchange(section.get());
}

void CTradeBarCtxBase::ReportNoAccounts()
{
    // Reported only when the login is in place, because an empty list before that is normal. The
    // message is posted, so the bar handles it after the current work has finished.
    CStockMgr2* stocks = StockMgr();
    if (stocks && stocks->CheckVXSIsLogin() && HasWindow(m_cbAccount) && m_cbAccount.GetCount() == 0)
        if (CWnd* bar = GetParent())
            bar->PostMessage(WM_TRADEBAR_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(TBC_NO_ACCOUNTS)), 0);
}

void CTradeBarCtxBase::RelayoutForBarMode()
{
    // Passes all bits set where HandleAccount passes the service's account bits, so no market is
    // left out by that argument.
    if (CTradeBar* bar = GetTradeBar())
        if (CTradeBarLayout* layout = bar->GetLayoutHandler())
            layout->BarModeChange(bar, bar->GetTrade(), static_cast<DWORD>(-1), 0);
}

int CTradeBarCtxBase::PriceFieldDecimals(unsigned long userData)
{
    auto* ctrl = reinterpret_cast<CVxtSelectCtrl*>(static_cast<uintptr_t>(userData));
    if (ctrl != &m_ctrlPrice) return 0;
    // Other fields answer 0 above; -1 here says that no symbol is loaded, so the number of
    // decimals is unknown.
    return m_pStockKey[0] ? m_pStockKey[0]->GetDecimalPt() : -1;
}
int CTradeBarCtxBase::GetTableIndex(double) { return 0; }
int CTradeBarCtxBase::GetTableDecimals(unsigned long) { return 0; }

int CTradeBarCtxBase::ApplySharedAccount()
{
    // Answers 0 without a shared account and also when the list does not hold it.
    return CDealMgr::strAccLastTradeID.IsEmpty() ? 0 : SetAccount(CDealMgr::strAccLastTradeID);
}

// ---- the order road ----------------------------------------------------------------

void CTradeBarCtxBase::OnBtnOrder()
{
    if (!GetSafeHwnd() || !GetParent()) {
        WriteLog("OnBtnOrder", "pTrade == NULL");
        return;
    }
    // Any one of three conditions sends the order to the box: bar mode 5, a checked box, or the
    // flag set by an earlier click. The direct road is the remainder.
    const bool toBox = m_nBarMode == 5 || (HasWindow(m_btnOrderBox) && m_btnOrderBox.GetCheck() == BST_CHECKED) ||
                       m_bOrderBox;
    if (toBox) {
        SendOrderToBar(TBC_ORDER_BOX);
        return;
    }
    CString text;
    text.Format("Order From CTradeBar::TRADEBAR_MODE=[%d]", m_nBarMode);
    WriteLog("OnBtnOrder", text);
    CVxLogMgr* log = LogMgr();
    if (log) log->WriteProcStart("TRADE");
    // Only an answer of exactly 1 counts as accepted. With any other answer OnOrderSent is not
    // called, so the typed values stay for another try.
    if (SendOrderToBar(TBC_ORDERS) == 1) OnOrderSent(2);
    if (log) log->WriteProcEnd("TRADE");
}

// Builds the order, expands it and sends the list to the bar; the answer is the bar's, or 0 if
// nothing was sent. SendMessage returns only after the bar has handled the list, and the orders
// are deleted right afterwards, so a receiver that wants to keep one needs its own copy.
LRESULT CTradeBarCtxBase::SendOrderToBar(int nCode)
{
    LRESULT result = 0;
    COrderPtrArray list;
    std::unique_ptr<COrder> order;
    try {
        order = std::make_unique<COrder>();
        // With 1 as the second argument MakeOrder checks the input, and a refusal returns 0, which
        // ends the attempt without a message to the bar.
        if (MakeOrder(order.get(), 1)) {
            // The box mark is set before Group2Orders runs, so it is already on the order from
            // which the list is made.
            if (nCode == TBC_ORDER_BOX) order->varValue[1] = true;
            CWnd* bar = GetParent();
            if (bar && tradebar::Group2Orders(DealMgr(), list, order.get(), this))
                result = bar->SendMessage(WM_TRADEBAR_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(nCode)),
                                          reinterpret_cast<LPARAM>(&list));
        }
    } catch (...) {
        // An exception counts as not sent. The list is declared outside the try block, so the
        // orders already in it are still freed below.
        result = 0;
    }
    for (INT_PTR i = 0; i < list.GetSize(); ++i) delete list[i];
    list.RemoveAll();
    // Handling the message may have destroyed this form's window, so the focus is moved only if it
    // still exists.
    if (!GetSafeHwnd()) return result;
    if (m_nBrokerType == 8 && HasWindow(m_cbAccount)) m_cbAccount.SetFocus();
    if (HasWindow(m_btnOrder)) m_btnOrder.SetFocus();
    return result;
}

BOOL CTradeBarCtxBase::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg && pMsg->message == WM_KEYDOWN) {
        // Enter must not reach the dialog's default handling, which would run OnOK and end the
        // dialog. It is consumed even when the order button is disabled. The click is posted, so
        // the key message is finished before the order is built.
        if (pMsg->wParam == VK_RETURN) {
            if (HasWindow(m_btnOrder) && m_btnOrder.IsWindowEnabled())
                PostMessage(WM_COMMAND, MAKEWPARAM(IDC_TB_ORDER, BN_CLICKED), 0);
            return TRUE;
        }
        // Escape would run OnCancel in the same way and take the form away.
        if (pMsg->wParam == VK_ESCAPE) return TRUE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CTradeBarCtxBase::OnBtnMarket(UINT nID)
{
    // The message map covers the whole range 520 to 527, but 526 is opened by OpenSpreadMarket,
    // which sends it straight to the bar.
    if (nID == 526) return;
    CTradeBar* bar = GetTradeBar();
    if (!bar) return;
    // The active context is compared before and after, because the bar may stay where it is. Only
    // a real switch asks the new context for its symbol.
    CTradeBarCtxBase* before = bar->GetActiveTradeDlg();
    bar->SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), 0);
    CTradeBarCtxBase* after = bar->GetActiveTradeDlg();
    if (!after || after == before) return;
    after->GetCurrentSymbol();
    // Market 523 goes on to its symbol picker at once.
    if (nID == 523) after->PickSymbol();
}

UINT CTradeBarCtxBase::GetCheckedMarket() const
{
    for (int i = 0; i < 6; ++i) {
        const CXTButton& b = m_btnMarket[i];
        if (!HasWindow(b)) continue;
        // A button counts as checked by the toolkit's own state or by the Windows check state,
        // whichever is set. The first match in table order wins, and 0 means that no market button
        // is checked.
        if (b.GetChecked() || b.SendMessage(BM_GETCHECK) == BST_CHECKED) return s_marketIDs[i];
    }
    return 0;
}

// ---- commands to the bar --------------------------------------------------------

void CTradeBarCtxBase::OnBtnClear() { OnOrderSent(1); }
void CTradeBarCtxBase::OnBtnPick() { PickSymbol(); }
void CTradeBarCtxBase::OnBtnVariant() { SendToBar(TBC_VARIANT_BUTTON, 0); }
void CTradeBarCtxBase::OnBtnBitmap() { SendToBar(TBC_BITMAP_BUTTON, 0); }
void CTradeBarCtxBase::OnBtnEmergency() { SendToBar(TBC_EMERGENCY, 0); }
// Both menu entries use the same command; lParam 1 or 0 tells the bar which of them was chosen.
void CTradeBarCtxBase::OnSettings() { SendToBar(TBC_SETTINGS, 1); }
void CTradeBarCtxBase::OnSafeSettings() { SendToBar(TBC_SETTINGS, 0); }

void CTradeBarCtxBase::OnTogglePriceToOrder()
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* setting = mgr ? mgr->GetTradeSetting() : nullptr;
    if (!setting) return;
    // Anything not above 0, a negative value included, counts as off and turns into 1.
    setting->SetPriceToOrder(setting->GetPriceToOrder() > 0 ? 0 : 1);
    // The whole file, so that the main accounts kept beside the switch survive it.
    mgr->SaveTradeSetting();
}

// ---- accounts -----------------------------------------------------------------------

int CTradeBarCtxBase::AccAdd(AccInfo* pAcc, int bApplyShared)
{
    // Kind -1 switches the type filter off, so this base version lists accounts of every type.
    return AddAccountOfKind(pAcc, bApplyShared, -1, CDealMgr::strAccLastTradeID, 1);
}

int CTradeBarCtxBase::AccClear()
{
    if (!HasWindow(m_cbAccount)) return 0;
    m_cbAccount.ResetContent();
    // Leaves the list without a selection, so no index from the previous accounts is carried over.
    m_cbAccount.SetCurSel(-1);
    return 1;
}

void CTradeBarCtxBase::FillAccountList()
{
    // HandleAccount has cleared the list already, but SetBarModeAndRelayout calls this directly
    // and would otherwise get each account twice.
    AccClear();
    CDealMgr* mgr = DealMgr();
    if (mgr) {
        if (CTradeServiceDat* svc = mgr->GetTradeService(mgr->GetActServiceTSID())) {
            const INT_PTR n = svc->m_accounts.GetSize();
            // The shared account is applied with the last entry only: with 3 accounts, at i = 2.
            // Any earlier, the wanted account might not be listed yet and the first entry would be
            // selected in its place.
            for (INT_PTR i = 0; i < n; ++i) AccAdd(svc->m_accounts[i], i == n - 1);
        }
        CTypedPtrArray<CPtrArray, AccInfo*> groups;
        tradebar::GetGroupList(mgr, groups);
        // Groups come after the accounts and never trigger a selection, so a list made of groups
        // alone has entries but none selected.
        for (INT_PTR i = 0; i < groups.GetSize(); ++i) AccAdd(groups[i], 0);
    }

    // Translates the checked market into the letter under which the host keeps its account.
    // Markets outside this table get no letter and keep the selection made above.
    const UINT market = GetCheckedMarket();
    const char* kind = (market == 520 || market == 525 || market == 527) ? "S"
                       : (market == 521 || market == 522)                 ? "F"
                       : market == 524                                    ? "H"
                                                                          : nullptr;
    // Runs after the shared account was applied, so an account the host names and the list holds
    // replaces it.
    if (kind) CTradeBarAgent::ApplyHostAccount(kind, [this](const CString& id) { return SetAccount(id); });
    if (HasWindow(m_btnCalendar)) m_btnCalendar.EnableWindow(HasWindow(m_cbAccount) && m_cbAccount.GetCount() > 0);
    OnAccountChanged();
}

// Selects the account by its id, ignoring case, and answers 1 if the entry has a record. Without a
// match the current selection stays as it was.
int CTradeBarCtxBase::SetAccount(CString strAccID)
{
    if (!HasWindow(m_cbAccount) || strAccID.IsEmpty()) return 0;
    for (int i = 0; i < m_cbAccount.GetCount(); ++i) {
        auto* acc = static_cast<AccInfo*>(m_cbAccount.GetItemDataPtr(i));
        if (!acc || AccountId(acc).CompareNoCase(strAccID) != 0) continue;
        // Selecting by code sends no CBN_SELCHANGE, so OnSelchangeAccount does not run and a
        // caller has to follow up itself.
        m_cbAccount.SetCurSel(i);
        return GetAccountItemData(i);
    }
    return 0;
}

int CTradeBarCtxBase::GetAccountItemData(int nIndex)
{
    // The range test is needed because the combo box answers -1 for a bad index, which as a
    // pointer is not null.
    if (!HasWindow(m_cbAccount) || nIndex < 0 || nIndex >= m_cbAccount.GetCount()) return 0;
    return m_cbAccount.GetItemDataPtr(nIndex) ? 1 : 0;
}

void CTradeBarCtxBase::OnSelchangeAccount()
{
    if (!HasWindow(m_cbAccount)) return;
    const int sel = m_cbAccount.GetCurSel();
    if (GetAccountItemData(sel)) {
        auto* acc = static_cast<AccInfo*>(m_cbAccount.GetItemDataPtr(sel));
        // The shared account is stored before the other windows are told, so a receiver that reads
        // it during the message sees the new one.
        CDealMgr::SetGrobalAccLastTradeID(acc);
        if (CDealMgr* mgr = DealMgr())
            mgr->SendNotifyWndMsg(WM_TRADEBAR_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(TBC_ACCOUNT_SYNC)),
                                  reinterpret_cast<LPARAM>(acc));
    }
    OnAccountChanged();
}

int CTradeBarCtxBase::AccountAct()
{
    CDealMgr* mgr = DealMgr();
    if (m_nBrokerType == 8 && mgr && mgr->GetMainAccMgr()) {
        const CString id = mgr->GetMainAccMgr()->GetAcctID(1);
        // The shared id changes only if this form's list really holds the account.
        if (!id.IsEmpty() && SetAccount(id)) CDealMgr::strAccLastTradeID = id;
    }
    return 1;
}

// Brings the form in line with a service that connected or went away. The steps depend on each
// other: account list, service id, defaults, bar mode, button states and finally the layout.
void CTradeBarCtxBase::HandleAccount(const CString& strTSID, int bConnected, int bApplyDefaults)
{
    AccClear();
    if (bConnected) FillAccountList();
    // Has to be set before the defaults are applied, because ApplyDefaultBS with reason 4 reads
    // the settings of this service.
    m_strTSID = strTSID;
    CDealMgr* mgr = DealMgr();
    TradeDefaultSetting rec;
    if (mgr) mgr->GetTradeDefaultSetting(strTSID, rec);
    ApplyAccountDefault(rec.HKDirt);
    CTradeBar* bar = GetTradeBar();
    // A plain disconnect resets the order box in the contexts and releases the side. In the other
    // cases defaults are filled in, but only where no side is pressed and the volume is empty.
    if (!bConnected && !bApplyDefaults) {
        if (bar) bar->SetBucket();
        SetBS(NX_BS('N'));
    } else {
        ApplyDefaultBS(4, 1);
        ApplyDefaultVolume(4, 0, 1);
    }
    // Read before EnableDeal, which uses the mode to decide which send button is visible.
    if (bar) m_nBarMode = bar->GetBarMode();
    EnableDeal(bConnected, nullptr);
    if (bar && (m_nBarMode == 2 || m_nBarMode == 4)) {
        CTradeServiceDat* svc = mgr ? mgr->GetTradeService(strTSID) : nullptr;
        // Without the service the bits are 0, so the layout is told that no market is supported by
        // an account.
        const DWORD bits = svc ? svc->AccountSupportTrade() : 0;
        if (CTradeBarLayout* layout = bar->GetLayoutHandler()) {
            layout->BarModeChange(bar, bar->GetTrade(), bits, bConnected == 0);
            if (GetSafeHwnd()) Invalidate();
        }
    }
}

// Switches the form's trading controls on or off; bEnable alone is not enough, since the account
// list must have entries too. If pOrder is given it has to point to a COrder, which is shown in
// the form at the end.
void CTradeBarCtxBase::EnableDeal(int bEnable, void* pOrder)
{
    int effective = bEnable;
    // A form without both send buttons skips this block, and bEnable then reaches
    // UpdateBucketButton unchanged.
    if (HasWindow(m_btnOrder) && HasWindow(m_btnSmart)) {
        const bool items = HasWindow(m_cbAccount) && m_cbAccount.GetCount() > 0;
        effective = items ? bEnable : 0;
        if (m_nBrokerType == 8 && HasWindow(m_cbAccount)) m_cbAccount.SetFocus();
        // Mode 4 swaps the order and clear buttons for the smart button. Hidden buttons are
        // disabled too, so they cannot be reached by keyboard.
        const bool mode4 = m_nBarMode == 4;
        for (CXTButton* b : {&m_btnOrder, &m_btnClear}) {
            if (!HasWindow(*b)) continue;
            b->EnableWindow(effective && !mode4);
            b->ShowWindow(mode4 ? SW_HIDE : SW_SHOW);
        }
        m_btnSmart.EnableWindow(effective && mode4);
        m_btnSmart.ShowWindow(mode4 ? SW_SHOW : SW_HIDE);
        if (HasWindow(m_btnCalendar)) m_btnCalendar.EnableWindow(items);
        if (IsBroker(m_nBrokerType, {5, 11, 13}) && HasWindow(m_btnEmergency)) {
            // Follows the account list and the mode but not bEnable, so it stays usable while
            // trading is off.
            m_btnEmergency.EnableWindow(items && mode4);
            m_btnEmergency.ShowWindow(items && mode4 ? SW_SHOW : SW_HIDE);
        }
    }
    UpdateBucketButton(effective);
    PlaceCornerButtons();
    if (pOrder) OnQuotePick(static_cast<COrder*>(pOrder), 0, 0);
}

// ---- sides and defaults ----------------------------------------------------------

void CTradeBarCtxBase::ShowSide(NX_BS eBS)
{
    if (HasWindow(m_btnBuy)) m_btnBuy.SetCheck(eBS == NX_BS('B'));
    if (HasWindow(m_btnSell)) m_btnSell.SetCheck(eBS == NX_BS('S'));
    m_eBS = eBS;
    if (GetSafeHwnd()) {
        // The form's whole background carries the side's colour, so a change of side repaints it
        // at once.
        Invalidate();
        UpdateWindow();
    }
}

// Sets a side only when neither button is pressed, and otherwise accepts only 'N', which releases
// both. With Buy pressed, SetBS('S') answers 0 and Buy stays, so code cannot overturn the user's
// choice this way.
int CTradeBarCtxBase::SetBS(NX_BS eBS)
{
    if (!HasWindow(m_btnBuy) || !HasWindow(m_btnSell)) return 0;
    if (!m_btnBuy.GetCheck() && !m_btnSell.GetCheck()) {
        ShowSide(eBS);
        return 1;
    }
    if (eBS != NX_BS('N')) return 0;
    ShowSide(NX_BS('N'));
    return 1;
}

void CTradeBarCtxBase::OnBtnBuy()
{
    // A click replaces the other side directly, without the restriction in SetBS. The side is
    // stored before UpdateCalcGrid, so that an estimate can use the new one.
    m_btnBuy.SetCheck(1);
    m_btnSell.SetCheck(0);
    m_eBS = NX_BS('B');
    Invalidate();
    UpdateCalcGrid();
}

void CTradeBarCtxBase::OnBtnSell()
{
    m_btnSell.SetCheck(1);
    m_btnBuy.SetCheck(0);
    m_eBS = NX_BS('S');
    Invalidate();
    UpdateCalcGrid();
}

int CTradeBarCtxBase::GetClearType(int) const
{
    CDealMgr* mgr = DealMgr();
    CTradeBar* bar = GetTradeBar();
    // Without a bar there is no deal type to look up, and the answer is 0.
    return bar ? markets::ClearTypeOfDeal(mgr ? mgr->GetTradeSetting() : nullptr, bar->GetDealType()) : 0;
}

// Chooses the side for an occasion and then applies it. Reason 1 takes the deal's default, reason
// 2 does so only if the settings clear the side, and reason 4 falls back to the service's stored
// side. Other reasons do nothing. With bOnlyIfUnset a pressed button is left alone.
void CTradeBarCtxBase::ApplyDefaultBS(int nReason, int bOnlyIfUnset)
{
    CTradeBar* bar = GetTradeBar();
    if (!bar) return;
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    const NX_DEAL deal = bar->GetDealType();
    const NX_BS def = markets::DefaultSideOfDeal(deal);

    NX_BS side;
    switch (nReason) {
    // Where the deal has no default side the current one is kept, so applying it changes nothing.
    case 1: side = (deal == NX_DEAL_OPTION_M || def == NX_BS('N')) ? m_eBS : def; break;
    case 2: {
        if (!settings || deal == NX_DEAL_OPTION_M) return;
        TradeDefaultSetting rec;
        if (mgr) mgr->GetTradeDefault(rec);
        const int clear = GetClearType(0);
        if (!markets::ClearsSide(clear, rec.TradeBarClearType)) return;
        side = def == NX_BS('N') ? m_eBS : def;
        break;
    }
    case 4: {
        side = deal == NX_DEAL_OPTION_M ? NX_BS('N') : def;
        // Only a deal without a default of its own asks the stored settings of the connected
        // service.
        if (deal != NX_DEAL_OPTION_M && side == NX_BS('N')) {
            TradeDefaultSetting rec;
            if (mgr) mgr->GetTradeDefaultSetting(m_strTSID, rec);
            side = NX_BS(rec.BS);
        }
        break;
    }
    default: return;
    }

    if (!HasWindow(m_btnBuy) || !HasWindow(m_btnSell)) return;
    if (bOnlyIfUnset && (m_btnBuy.GetCheck() || m_btnSell.GetCheck())) return;
    // 'N' through SetBS releases a pressed side, while a real side goes through ShowSide, because
    // SetBS would refuse it when a button is already pressed.
    if (side == NX_BS('N')) SetBS(side);
    else if (bOnlyIfUnset) SetBS(side);
    else ShowSide(side);
}

// Writes the deal's default quantity. Reasons 1 and 4 ask for it outright and reason 2 depends on
// the clear settings. Reason 0, used when the field is set up or a pick has no volume, asks for
// nothing and relies on bForce.
void CTradeBarCtxBase::ApplyDefaultVolume(int nReason, int bForce, int bOnlyIfEmpty)
{
    CTradeBar* bar = GetTradeBar();
    if (!bar) return;
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    bool apply = false;
    if (nReason == 1 || nReason == 4) {
        apply = true;
    } else if (nReason == 2 && settings) {
        TradeDefaultSetting rec;
        if (mgr) mgr->GetTradeDefault(rec);
        const int clear = GetClearType(1);
        apply = markets::ClearsVolume(clear, rec.TradeBarClearType);
    }
    const int pieces = markets::DefaultPiecesOfDeal(bar->GetDealType());
    // A form without a volume field counts as not empty here, and the window test below then ends
    // the call.
    const bool empty = HasWindow(m_ctrlVol) && m_ctrlVol.GetValueText().IsEmpty();
    if (!markets::WritesDefaultVolume(apply, bForce != 0, bOnlyIfEmpty != 0, empty) || !HasWindow(m_ctrlVol)) return;
    // No default leaves the field empty, its value with it.
    m_ctrlVol.SetValue(pieces);
    if (pieces == 0) m_ctrlVol.SetValueText("");
}

int CTradeBarCtxBase::PriceToOrder(CWnd* pFocus, NX_DEAL eDeal, CString strID, CString strID2)
{
    // While SymbolChangeNoSync is running nothing is sent, yet the answer is 1, so the caller
    // carries on as if the symbol had been passed along.
    if (!m_bQuoteSync) return 1;
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    CWnd* bar = GetSafeHwnd() ? GetParent() : nullptr;
    // The user's switch for carrying prices into the order must be on, and a symbol must be given.
    if (!bar || !settings || settings->GetPriceToOrder() <= 0 || strID.IsEmpty()) return 0;
    auto* order = new COrder;
    order->eType = eDeal;
    order->strProdID = strID;
    order->strProdID2 = strID2;
    bar->SendMessage(WM_TRADEBAR_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(TBC_PRICE_TO_ORDER)),
                     reinterpret_cast<LPARAM>(order));
    // Handling the message may have moved the focus, so it is put back on the control the caller
    // names.
    if (pFocus && pFocus->GetSafeHwnd()) pFocus->SetFocus();
    return 1;
}

int CTradeBarCtxBase::SymbolChangeNoSync(CString strSymbol)
{
    // PriceToOrder tests this flag, so a symbol change made here is not reported back to the bar.
    // The flag is raised again as soon as the change is done.
    m_bQuoteSync = 0;
    const int result = SymbolChange(strSymbol);
    m_bQuoteSync = 1;
    return result;
}

// ---- calendar and quota ------------------------------------------------------------

CString CTradeBarCtxBase::GetCalendarSymbol()
{
    CString text;
    if (!GetDlgItem(IDC_TB_SYMBOL)) return text;
    GetDlgItemText(IDC_TB_SYMBOL, text);
    if (text.IsEmpty()) return text;
    // The suffix comes from the checked market: 1234 becomes 1234.TW in 520 or 527 and 1234.TE in
    // 525. For the remaining markets the typed text goes out unchanged.
    switch (GetCheckedMarket()) {
    case 520:
    case 527: text += ".TW"; break;
    case 525: text += ".TE"; break;
    case 524: text += ".HK"; break;
    default: break;
    }
    return text;
}

void CTradeBarCtxBase::OnBtnCalendar() { tradebar::DoCalendarDlg(DealMgr(), this, GetCalendarSymbol()); }

void CTradeBarCtxBase::OnBtnQuota()
{
    if (!HasWindow(m_cbAccount) || m_cbAccount.GetCount() == 0) return;
    // A list of group accounts alone has entries but no selection: the combo
    // then answers -1 for the record, which is no record.
    const int sel = m_cbAccount.GetCurSel();
    if (sel < 0 || sel >= m_cbAccount.GetCount()) return;
    auto* acc = static_cast<AccInfo*>(m_cbAccount.GetItemDataPtr(sel));
    if (acc) tradebar::DoQueryAmountDlg(DealMgr(), this, acc);
}

// ---- bar mode and layout -----------------------------------------------------------

int CTradeBarCtxBase::SetBarMode(int nMode)
{
    // Stored first, so later calls such as PlaceCornerButtons and BarModeStatus see the new mode.
    m_nBarMode = nMode;
    if (HasWindow(m_btnOrder)) {
        m_btnOrder.ShowWindow(nMode == 1 ? SW_HIDE : SW_SHOW);
        // Mode 1 has no order button. ApplyModeLayout runs afterwards and reads this enabled
        // state.
        m_btnOrder.EnableWindow(nMode != 1);
    }
    ApplyModeLayout(nMode);
    return 1;
}

void CTradeBarCtxBase::ApplyModeLayout(int nMode)
{
    if (HasWindow(m_btnSmart) && HasWindow(m_btnOrder) && HasWindow(m_btnClear)) {
        // With both send buttons disabled nothing is changed, the emergency button included. In
        // mode 1 the order button was just disabled by SetBarMode, so if the smart button is
        // disabled too, this return keeps the order button hidden.
        if (!m_btnOrder.IsWindowEnabled() && !m_btnSmart.IsWindowEnabled()) return;
        const bool mode4 = nMode == 4;
        for (CXTButton* b : {&m_btnOrder, &m_btnClear}) {
            b->EnableWindow(!mode4);
            b->ShowWindow(mode4 ? SW_HIDE : SW_SHOW);
        }
        m_btnSmart.EnableWindow(mode4);
        m_btnSmart.ShowWindow(mode4 ? SW_SHOW : SW_HIDE);
    }
    if (IsBroker(m_nBrokerType, {5, 11, 13}) && HasWindow(m_btnEmergency)) {
        m_btnEmergency.EnableWindow(nMode == 4);
        m_btnEmergency.ShowWindow(nMode == 4 ? SW_SHOW : SW_HIDE);
    } else if (HasWindow(m_btnEmergency)) {
        // For the other broker types the button is kept out of sight in every mode.
        m_btnEmergency.EnableWindow(FALSE);
        m_btnEmergency.ShowWindow(SW_HIDE);
    }
}

void CTradeBarCtxBase::PlaceCornerButtons()
{
    CTradeBar* bar = GetTradeBar();
    // WM_SIZE arrives during creation too, before the corner buttons exist.
    if (!bar || !HasWindow(m_btnVariant) || !HasWindow(m_btnBitmap)) return;
    CRect rc;
    GetClientRect(&rc);
    const int r = rc.right, t = rc.top;
    // In a narrow form the corner buttons would cover other controls. With a client width of 300
    // the wider button starts at 278, and both are hidden if that lies left of the limit.
    if (r - 22 < m_nCornerLimit) {
        m_btnVariant.ShowWindow(SW_HIDE);
        m_btnBitmap.ShowWindow(SW_HIDE);
        return;
    }
    switch (m_nBarMode) {
    case 3:
        m_btnVariant.ShowWindow(SW_HIDE);
        // The picture button appears only for these brokers and for trade types 0 to 4.
        if (IsBroker(m_nBrokerType, {5, 11, 13}) && bar->GetTrade() >= 0 && bar->GetTrade() <= 4) {
            m_btnBitmap.MoveWindow(r - 22, t + 5, 17, 17);
            m_btnBitmap.ShowWindow(SW_SHOW);
        } else {
            m_btnBitmap.ShowWindow(SW_HIDE);
        }
        break;
    case 5:
        m_btnVariant.ShowWindow(SW_HIDE);
        m_btnBitmap.ShowWindow(SW_HIDE);
        if (HasWindow(m_btnOrderBox)) {
            // In mode 5 each order goes to the box, so the check mark is set for good and hidden,
            // and the order button gets its own caption.
            m_btnOrderBox.SendMessage(BM_SETCHECK, BST_CHECKED);
            m_btnOrderBox.ShowWindow(SW_HIDE);
        }
        if (HasWindow(m_btnOrder)) m_btnOrder.SetWindowText(LoadResString(50071));
        break;
    // Leaves the variant button as it was.
    case 4: m_btnBitmap.ShowWindow(SW_HIDE); break;
    default:
        m_btnBitmap.ShowWindow(SW_HIDE);
        // A width of 14 placed at r - 19 leaves 5 pixels at the right edge, the same margin the
        // 17-pixel button gets from r - 22.
        m_btnVariant.MoveWindow(r - 19, t + 5, 14, 14);
        m_btnVariant.ShowWindow(SW_SHOW);
        break;
    }
}

void CTradeBarCtxBase::SetIndicatorFlag(int bFlag)
{
    // Kept even without a window, because OnInitDialog reads it to decide whether to fold the
    // status label away.
    m_bIndicator = bFlag;
    if (GetSafeHwnd()) ShowStatusLabel(bFlag);
}

void CTradeBarCtxBase::ShowStatusLabel(int bShow)
{
    // The enabled state records whether the label is currently shown. Without this test a second
    // call with the same value would shift all children again.
    if (!HasWindow(m_lblStatus) || (m_lblStatus.IsWindowEnabled() != 0) == (bShow != 0)) return;
    m_lblStatus.EnableWindow(bShow);
    m_lblStatus.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    CRect rcLabel;
    m_lblStatus.GetWindowRect(&rcLabel);
    // Showing a label 20 high moves the children down by 20 and hiding it moves them up by 20, so
    // the two calls cancel out. The label is itself a child and moves along.
    m_nLabelShift = bShow ? rcLabel.Height() : -rcLabel.Height();
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
        CRect rc;
        child->GetWindowRect(&rc);
        ScreenToClient(&rc);
        child->SetWindowPos(nullptr, rc.left, rc.top + m_nLabelShift, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
}

// Finds the width the form needs from the right edges of its controls; the height is simply the
// current one.
CSize CTradeBarCtxBase::GetMinSize()
{
    CRect rcSelf;
    GetWindowRect(&rcSelf);
    int right = -1;
    // Every descendant, in the coordinates of its own parent.
    std::vector<CWnd*> stack;
    for (CWnd* c = GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) stack.push_back(c);
    while (!stack.empty()) {
        CWnd* w = stack.back();
        stack.pop_back();
        CRect rc;
        w->GetWindowRect(&rc);
        // Nested windows, such as the edit inside a field, are measured against their own parent
        // and not against the form.
        if (CWnd* parent = w->GetParent()) parent->ScreenToClient(&rc);
        right = std::max(right, static_cast<int>(rc.right));
        for (CWnd* c = w->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) stack.push_back(c);
    }
    // Adds a margin of 6: a rightmost edge at 310 gives 316. A form without children keeps its own
    // width.
    m_nMinWidth = right < 0 ? rcSelf.Width() : right + 6;
    m_nMinHeight = rcSelf.Height();
    return CSize(m_nMinWidth, m_nMinHeight);
}

void CTradeBarCtxBase::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // Placed after the base call, from the new client size, since both corner buttons hang on the
    // right edge.
    PlaceCornerButtons();
}

// ---- controls and looks ---------------------------------------------------------

void CTradeBarCtxBase::CreateFonts()
{
    LOGFONT lf{};
    if (CFont* font = GetFont()) font->GetLogFont(&lf);
    // The entry fields' large font, as high as the lower of the two edits
    // holds a line: in a field of the bar's row height a 16-pixel line lost
    // the bottom of its digits.
    int height = CTradeUtility::ScaleByDPI(16);
    for (CVxtSelectCtrl* field : {&m_ctrlVol, &m_ctrlPrice})
        if (HasWindow(*field) && field->GetEdit()->GetSafeHwnd()) {
            CRect rc;
            field->GetEdit()->GetClientRect(&rc);
            // With a scaled height of 16 and edits 14 and 18 high the font becomes 14. An edit
            // without height yet is ignored, as it would reduce the font to nothing.
            if (rc.Height() > 0) height = std::min(height, static_cast<int>(rc.Height()));
        }
    // A negative height asks for the height of the characters, without the extra leading that a
    // positive one includes.
    lf.lfHeight = -height;
    // Lets the function run again: the old font object is released before a new one is attached.
    m_fontEdit.DeleteObject();
    m_fontEdit.CreateFontIndirect(&lf);
    if (HasWindow(m_ctrlVol) && m_ctrlVol.GetEdit()->GetSafeHwnd()) m_ctrlVol.GetEdit()->SetFont(&m_fontEdit);
    if (HasWindow(m_ctrlPrice) && m_ctrlPrice.GetEdit()->GetSafeHwnd()) m_ctrlPrice.GetEdit()->SetFont(&m_fontEdit);
}

void CTradeBarCtxBase::SetupControls()
{
    LOGFONT lf{};
    if (CFont* font = HasWindow(m_btnOrder) ? m_btnOrder.GetFont() : GetFont()) font->GetLogFont(&lf);
    CClientDC dc(this);
    const int dpi = ::GetDeviceCaps(static_cast<HDC>(dc), LOGPIXELSY);
    // Raises the order button's font by one point. At 96 dpi a height of -12 is 9 points; 10
    // points then give a height of -13. A font that reports height 0 is taken as 9 points.
    const int points = lf.lfHeight ? ::MulDiv(lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight, 72, dpi) : 9;
    lf.lfHeight = -::MulDiv(points + 1, dpi, 72);
    lf.lfWeight = FW_BOLD;
    m_fontOrder.DeleteObject();
    m_fontOrder.CreateFontIndirect(&lf);
    if (HasWindow(m_btnOrder) && m_nBrokerType != 11) m_btnOrder.SetFont(&m_fontOrder);
    if (HasWindow(m_btnSmart)) m_btnSmart.SetFont(&m_fontOrder);
    if (m_nBrokerType == 5 && HasWindow(m_btnEmergency)) m_btnEmergency.SetFont(&m_fontOrder);

    auto redTheme = [] {
        auto* theme = new CXTButtonTheme;
        // A COLORREF keeps blue in its high byte, so this is red 0xDA, green 0x20 and blue 0x27.
        theme->m_crText.SetCustomValue(0x2720DA);
        return theme;
    };
    // Broker type 11 keeps the standard theme and, above, the standard font.
    if (HasWindow(m_btnOrder)) m_btnOrder.SetTheme(m_nBrokerType == 11 ? new CXTButtonTheme : redTheme());
    if (HasWindow(m_btnSmart)) m_btnSmart.SetTheme(redTheme());
    if (IsBroker(m_nBrokerType, {5, 11, 13}) && HasWindow(m_btnEmergency)) m_btnEmergency.SetTheme(new CXTButtonTheme);
    RefreshLabels();
}

// Keeps the order button's caption true to what a click will do. With the order box checked it
// takes over the box's own caption, so a change to either button must be followed by a call here.
void CTradeBarCtxBase::RefreshLabels()
{
    if (!HasWindow(m_btnOrder)) return;
    UINT caption = m_nBrokerType == 7 ? 50069 : m_nBrokerType == 11 ? 50072 : 50070;
    CString text = LoadResString(caption);
    // For types 7 and 10 the caption does not depend on the box and stays as chosen above.
    if (HasWindow(m_btnOrderBox) && m_nBrokerType != 7 && m_nBrokerType != 10) {
        if (m_btnOrderBox.SendMessage(BM_GETCHECK) == BST_CHECKED) {
            m_btnOrderBox.GetWindowText(text);
            if (text.IsEmpty()) text = LoadResString(50170);
        } else {
            text = LoadResString(m_nBrokerType == 11 ? 50072 : 50070);
        }
    }
    m_btnOrder.SetWindowText(text);
}

void CTradeBarCtxBase::InitSideButtons()
{
    for (int i = 0; i < 2; ++i) {
        CVXTwoStateBtn& b = i == 0 ? m_btnBuy : m_btnSell;
        if (!HasWindow(b)) continue;
        b.SetImages(50826, 50, 26, i);
        b.SetSkipFocus(0);
        b.SetSkipKeyBoard(0);
        // Makes the side buttons reachable with the Tab key.
        b.ModifyStyle(0, WS_TABSTOP);
        b.SetCheck(0);
    }
}

void CTradeBarCtxBase::SetupOrderButton()
{
    if (!HasWindow(m_btnOrderBox)) return;
    if (IsBroker(m_nBrokerType, {7, 10, 13})) {
        // Cleared first, because CBktButton passes painting and mouse moves to the toolkit only
        // while it is not plain.
        m_btnOrderBox.SetPlain(0);
        m_btnOrderBox.ModifyStyle(0, BS_OWNERDRAW);
        m_btnOrderBox.SetXButtonStyle(0x1010);
        m_btnOrderBox.SetTheme(new CXTButtonTheme);
        if (m_nBrokerType == 10) m_btnOrderBox.SetWindowText(LoadResString(50171));
        m_btnOrderBox.Invalidate();
        return;
    }
    if (IsBroker(m_nBrokerType, {5, 11})) m_btnOrderBox.SetWindowText(LoadResString(50171));
    m_btnOrderBox.SetPlain(1);
    // The button type is a number in the low four bits and not a set of flags, so the old one must
    // be removed completely. Owner-draw (0xB) combined with the automatic check box (3) would
    // still be 0xB.
    m_btnOrderBox.ModifyStyle(BS_OWNERDRAW | 0x0F, BS_AUTOCHECKBOX);
    m_btnOrderBox.Invalidate();
}

void CTradeBarCtxBase::InitSimTradeLabel()
{
    CWnd* label = GetDlgItem(IDC_TB_SIMLABEL);
    if (!label) return;
    auto setFont = [&] {
        // The font is made once, on first use; 160 is in tenths of a point, so 16 points.
        if (!static_cast<HFONT>(m_fontSimLabel)) m_fontSimLabel.CreatePointFont(160, "Arial");
        label->SetFont(&m_fontSimLabel);
    };
    CDealMgr* mgr = DealMgr();
    // Simulated trading takes precedence over the board badge and shows the label in any market,
    // with the text it already has.
    if (mgr && mgr->IsTradeSimType(2)) {
        setFont();
        label->ShowWindow(SW_SHOW);
        return;
    }
    if (GetCheckedMarket() != 520) {
        label->ShowWindow(SW_HIDE);
        return;
    }
    // Hidden first, so the early returns below leave no badge of an earlier symbol standing.
    label->ShowWindow(SW_HIDE);
    CString symbol;
    GetDlgItemText(IDC_TB_SYMBOL, symbol);
    if (symbol.IsEmpty()) return;
    const CString board = markets::BoardBadgeText(symbol);
    if (board.IsEmpty()) return;
    label->SetWindowText(board);
    CRect rc;
    label->GetWindowRect(&rc);
    ScreenToClient(&rc);
    setFont();
    // Position and height stay; only the width is fixed at 60.
    label->MoveWindow(rc.left, rc.top, 60, rc.Height());
    label->ShowWindow(SW_SHOW);
}

void CTradeBarCtxBase::PaintSideMarker(CDC* pDC)
{
    if (!pDC) return;
    CRect rc;
    GetClientRect(&rc);
    // Fills the entire client area, which is why OnEraseBkgnd has nothing left to do.
    pDC->FillSolidRect(&rc, markets::FormColorOfSide(m_eBS));
}

LRESULT CTradeBarCtxBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        // CPaintDC must be created even if little is drawn: it marks the area as painted, and
        // without that Windows would keep sending WM_PAINT.
        CPaintDC dc(this);
        PaintSideMarker(&dc);
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

// Reports the background as erased, which avoids a flash of another colour before WM_PAINT fills
// the area.
BOOL CTradeBarCtxBase::OnEraseBkgnd(CDC*) { return TRUE; }

HBRUSH CTradeBarCtxBase::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    LRESULT reflected = 0;
    // A control that answers for its own colours goes first; only then does the form decide.
    if (pWnd && CWnd::ReflectLastMsg(pWnd->GetSafeHwnd(), &reflected)) return reinterpret_cast<HBRUSH>(reflected);
    if (nCtlColor == CTLCOLOR_STATIC && pDC) {
        // Static texts let the side's colour show through instead of painting a box of their own.
        pDC->SetBkMode(TRANSPARENT);
        return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}

BOOL CTradeBarCtxBase::FillData(CVxtPicker* pPicker) { return CSelectEdit::FillPickerData(pPicker, m_pStockKey[0]); }

// ---- menus ---------------------------------------------------------------------------

void CTradeBarCtxBase::InitAccountMenu()
{
    // Emptied first, so that a second call does not list the entries twice.
    m_btnAccMenu.ClearMenu();
    // These types get three entries while the button itself is hidden and disabled. Types 8 and 10
    // get no entries, and the remaining types get two and a usable button.
    if (IsBroker(m_nBrokerType, {5, 11, 13})) {
        m_btnAccMenu.AddItem(50029, LoadResString(50029), &CTradeBarCtxBase::OnMenuOrders);
        m_btnAccMenu.AddItem(50030, LoadResString(50030), &CTradeBarCtxBase::OnMenuFills);
        m_btnAccMenu.AddItem(50031, LoadResString(50031), &CTradeBarCtxBase::OnMenuAccount);
        if (HasWindow(m_btnAccMenu)) {
            m_btnAccMenu.ShowWindow(SW_HIDE);
            m_btnAccMenu.EnableWindow(FALSE);
        }
    } else if (IsBroker(m_nBrokerType, {8, 10})) {
        if (HasWindow(m_btnAccMenu)) {
            m_btnAccMenu.ShowWindow(SW_HIDE);
            m_btnAccMenu.EnableWindow(FALSE);
        }
    } else {
        m_btnAccMenu.AddItem(50029, LoadResString(50029), &CTradeBarCtxBase::OnMenuOrders);
        m_btnAccMenu.AddItem(50030, LoadResString(50030), &CTradeBarCtxBase::OnMenuFills);
    }
}

void CTradeBarCtxBase::OnBtnAccMenu() { m_btnAccMenu.TrackMenu(this); }
void CTradeBarCtxBase::OnMenuOrders() { PostMenuPick(0); }
void CTradeBarCtxBase::OnMenuFills() { PostMenuPick(1); }
void CTradeBarCtxBase::OnMenuAccount() { PostMenuPick(2); }

void CTradeBarCtxBase::PostMenuPick(int nKind)
{
    CTradeBar* bar = GetTradeBar();
    if (!bar) return;
    // The message is posted and read after this function has ended, so the record lives on the
    // heap and goes to the receiver. Only a failed post leaves it here to be deleted.
    auto* pick = new TradeBarMenuPick{bar->GetTrade(), nKind};
    if (!bar->PostMessage(WM_TRADEBAR_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(TBC_ACCOUNT_MENU)),
                          reinterpret_cast<LPARAM>(pick)))
        delete pick;
}

void CTradeBarCtxBase::OnContextMenu(CWnd*, CPoint pos)
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    // The check mark shows the current state of the switch that OnTogglePriceToOrder flips.
    TradeBarMenu menu{{50201, LoadResString(50201), settings && settings->GetPriceToOrder() > 0},
                      {50200, LoadResString(50200), FALSE},
                      {50202, LoadResString(50202), FALSE}};
    const UINT id = TrackTradeBarMenu(GetSafeHwnd(), menu, pos);
    // The choice is sent as an ordinary command and reaches the handlers through the message map.
    // An id of 0 means the menu was dismissed.
    if (id) SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

// ---- helpers ---------------------------------------------------------------------

void CTradeBarCtxBase::ShowMessageID(UINT nID) { ShowMessageText(LoadResString(nID)); }

void CTradeBarCtxBase::ShowMessageText(const CString& strText) { MsgBoxStr(strText, this, 0x10010); }

// Logs a refusal, shows it and then moves the focus. The focus comes last because closing the
// message box gives it back to the previous control. The constant 0 lets a check end with a return
// of this call.
int CTradeBarCtxBase::RefuseOrder(LPCSTR logClass, LPCSTR tag, const CString& strText, UINT nFocus)
{
    if (CVxLogMgr* log = LogMgr()) log->WriteLog(logClass, tag, strText);
    ShowMessageText(strText);
    if (nFocus) FocusField(nFocus);
    return 0;
}

int CTradeBarCtxBase::CheckVolumeInput(LPCSTR logClass, int nDecimals)
{
    const CString text = m_ctrlVol.GetSafeHwnd() ? m_ctrlVol.GetValueText() : CString();
    const markets::InputCheck c = markets::ReadAmount(text, nDecimals, nullptr);
    // Empty input passes here, and so does a form without the field; whether a quantity is
    // required is decided by other checks such as CheckLotVolume.
    return c == markets::INPUT_OK || c == markets::INPUT_EMPTY ? 1 : RefuseOrder(logClass, "CHECK_VOL", markets::QuantityCheckText(c), IDC_TB_VOLUME);
}

CString CTradeBarCtxBase::TypedQuantityText() { return m_ctrlVol.GetSafeHwnd() ? m_ctrlVol.GetValueText() : CString(); }

markets::InputCheck CTradeBarCtxBase::ReadTypedQuantity(double* pValue)
{
    return markets::ReadAmount(TypedQuantityText(), TypedQuantityDecimals(), pValue);
}

double CTradeBarCtxBase::TypedQuantityValue()
{
    double value = 0;
    // Empty or unreadable text gives 0, just like a typed 0. A caller that has to tell them apart
    // needs ReadTypedQuantity.
    return ReadTypedQuantity(&value) == markets::INPUT_OK ? value : 0.0;
}

int32_t CTradeBarCtxBase::TypedQuantityCount()
{
    const double value = std::trunc(TypedQuantityValue());
    // Fractions are cut off, so 2.9 counts as 2. A value above 2147483647 becomes 0, because
    // converting it would be undefined.
    return value > std::numeric_limits<int32_t>::max() ? 0 : static_cast<int32_t>(value);
}

void CTradeBarCtxBase::RetypeQuantity(const CString& strText) { markets::RetypeField(m_ctrlVol, strText); }

int CTradeBarCtxBase::CheckPriceInput(LPCSTR logClass, NX_DEAL eDeal)
{
    const CString text = m_ctrlPrice.GetSafeHwnd() ? m_ctrlPrice.GetValueText() : CString();
    const markets::InputCheck c = markets::ReadPrice(text, eDeal, nullptr);
    // An empty price passes, unlike in CheckLimitPriceText, which demands one.
    return c == markets::INPUT_OK || c == markets::INPUT_EMPTY ? 1 : RefuseOrder(logClass, "CHECK_PRICE", markets::PriceCheckText(c), IDC_TB_PRICE);
}

double CTradeBarCtxBase::ShownPrice(NX_DEAL eDeal) const
{
    if (!HasWindow(m_ctrlPrice)) return 0.0;
    double shown = 0;
    if (markets::ReadPrice(m_ctrlPrice.GetValueText(), eDeal, &shown) == markets::INPUT_OK) return shown;
    // Reached when the text is no readable price, for instance the caption that
    // ShowMarketPriceText puts there. The value stored behind the text is then used.
    return m_ctrlPrice.GetValue();
}

void CTradeBarCtxBase::BindIfPresent(CDataExchange* pDX, UINT nID, CWnd& ctrl)
{
    // A control that the base's exchange has already bound is left alone, so a context may list it
    // again.
    if (GetDlgItem(static_cast<int>(nID)) && !ctrl.GetSafeHwnd()) DDX_Control(pDX, static_cast<int>(nID), ctrl);
}

CString CTradeBarCtxBase::GetStockSymbolFullID(CString strSymbol, CString strExch, int nSymbolType)
{
    return GetSymbolFullID(StockMgr(), strSymbol, strExch, nSymbolType);
}

CString CTradeBarCtxBase::GetStockTradeSymbolName(CString strTradeSymbol, int nSymbolType)
{
    return GetTradeSymbolName(StockMgr(), strTradeSymbol, nSymbolType);
}

int CTradeBarCtxBase::FocusField(UINT nID) { return SetCtrlFocus(this, static_cast<int>(nID)); }

// ---- what the market contexts share -----------------------------------------------

void CTradeBarCtxBase::StyleToggleButtons(std::initializer_list<CXTButton*> buttons, int bCentre, CXTButton* pFramed)
{
    for (CXTButton* b : buttons) {
        // Null entries are allowed in the list.
        if (!b || !HasWindow(*b)) continue;
        b->SetXButtonStyle(0x1010);
        auto* theme = new CVxtButtonTheme(1);
        if (b == pFramed) theme->SetTextSPBorder(1);
        b->SetTheme(theme);
        if (bCentre) b->ModifyStyle(0, BS_CENTER);
    }
}

void CTradeBarCtxBase::CheckMarketButton(UINT nID)
{
    // Unchecks all the other slots in the same pass. An id without a slot, such as 526, leaves no
    // market button checked.
    for (int i = 0; i < 6; ++i) m_btnMarket[i].SetChecked(s_marketIDs[i] == nID);
}

void CTradeBarCtxBase::FocusMarketButton(UINT nID)
{
    for (int i = 0; i < 6; ++i)
        if (s_marketIDs[i] == nID && HasWindow(m_btnMarket[i])) m_btnMarket[i].SetFocus();
}

CString CTradeBarCtxBase::BarModeStatus(UINT nMarketText) const
{
    CString status;
    // GetString is needed because a CString object cannot be passed through the variable arguments
    // for %s.
    status.Format("%s - %s", LoadResString(m_nBarMode == 1 ? 49070 : 49069).GetString(),
                  LoadResString(nMarketText).GetString());
    return status;
}

void CTradeBarCtxBase::SetupVolumeField(int nLayout)
{
    if (!HasWindow(m_ctrlVol)) return;
    m_ctrlVol.SetPicker(new CVxtVolPicker(&m_ctrlVol, nLayout, 1), 1);
    m_ctrlVol.SetNotifyWindow(GetSafeHwnd());
    // The spin buttons ask this object for the next value, which leads to TableStep.
    m_ctrlVol.SetSpinTableProvider(this);
    m_ctrlVol.SetSpinRange(-32767, 32767, 1);
    // Forced, because reason 0 alone would not write a default.
    ApplyDefaultVolume(0, 1, 0);
    // The edit takes every key, as the price's does: a digits-only edit would
    // make 25 lots of a typed "2.5" before the typed text is checked
    // (CheckVolumeInput), which refuses it instead.
}

void CTradeBarCtxBase::SetupPriceField(int nLayout, int bDropUp)
{
    if (!HasWindow(m_ctrlPrice)) return;
    if (bDropUp) m_ctrlPrice.SetPickerDropDir(1);
    m_ctrlPrice.SetNotifyWindow(GetSafeHwnd());
    // A negative layout stands for a price field without a picker.
    if (nLayout >= 0) {
        auto* picker = new CVxtPricePicker2(&m_ctrlPrice, nLayout);
        picker->SetProvider(this);
        m_ctrlPrice.SetPicker(picker, 1);
    } else {
        m_ctrlPrice.SetPicker(nullptr, 0);
    }
    m_ctrlPrice.SetSpinTableProvider(this);
    m_ctrlPrice.SetLimitText(9);
    m_ctrlPrice.SetSpinRange(-32767, 32767, 1);
    // The field starts out empty, not with a price of 0.
    ClearPriceField();
}

void CTradeBarCtxBase::ClearPriceField()
{
    if (!HasWindow(m_ctrlPrice)) return;
    m_ctrlPrice.SetValue(0);
    m_ctrlPrice.SetValueText("");
}

void CTradeBarCtxBase::ShowMarketSendButton(CXTButton& btn)
{
    if (!HasWindow(btn)) return;
    const bool hide = IsBroker(m_nBrokerType, {5, 7, 10, 11, 13});
    btn.ShowWindow(hide ? SW_HIDE : SW_SHOW);
    btn.EnableWindow(!hide);
}

int CTradeBarCtxBase::DialogFontHeight()
{
    LOGFONT lf{};
    if (CFont* f = GetFont()) f->GetLogFont(&lf);
    // Font heights may be negative, so the absolute value is returned; without a font it is 0.
    return lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
}

void CTradeBarCtxBase::SetupEstimateGrid(CRegularGrid& grid, UINT nFormat)
{
    if (!HasWindow(grid)) return;
    grid.SetFontHeight(DialogFontHeight());
    grid.SetGridSize(1, 1);
    grid.SetLineType(1);
    grid.SetGridColor(0xB1B3B6, 0xFFFFFF);
    grid.SetTextFormat(0, nFormat);
}

void CTradeBarCtxBase::ClearGrid(CRegularGrid& grid)
{
    if (!HasWindow(grid)) return;
    grid.ClearAll();
    grid.RedrawGrid();
}

void CTradeBarCtxBase::SelectFirstEntry(CComboBox& list)
{
    if (HasWindow(list) && list.GetCount() > 0) list.SetCurSel(0);
}

void CTradeBarCtxBase::OrderBoxClicked()
{
    // The flag is updated before anything else, since OnBtnOrder reads it along with the check
    // mark.
    m_bOrderBox = HasWindow(m_btnOrderBox) && m_btnOrderBox.GetCheck() == BST_CHECKED;
    RefreshLabels();
    // A check box that is not plain works as a send button of its own: the click sends the order
    // to the box at once. A plain one only redirects the next press of the order button.
    if (HasWindow(m_btnOrderBox) && !m_btnOrderBox.IsPlain()) SendOrderToBar(TBC_ORDER_BOX);
}

void CTradeBarCtxBase::ApplyClearSide(int nReason)
{
    // The qualified call runs the base behaviour, releasing both sides, even if a context
    // overrides OnOrderSent. Reason 2 is not handled here and changes nothing.
    if (nReason == 3) CTradeBarCtxBase::OnOrderSent(3);
    else if (nReason == 1 || nReason == 4) ApplyDefaultBS(nReason, 0);
}

void CTradeBarCtxBase::FollowSettingCheck(CButton& follow, NX_DEAL eDeal)
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    // Without settings for this deal type the check mark keeps its current state.
    if (settings && HasWindow(follow))
        if (CTPSettingType* t = settings->GetTPSettingType(eDeal))
            follow.SetCheck(t->GetShowBarRTPrice() ? BST_CHECKED : BST_UNCHECKED);
}

// Copies the selected account into the order. With bCheck a missing list, selection or record
// refuses the order with its own message. Without it, as when a form is saved, the account fields
// are left untouched and the answer is still 1.
int CTradeBarCtxBase::TakeOrderAccount(COrder* pOrder, int bCheck, LPCSTR logClass)
{
    // Writes a log entry only if a log class is given; the message and the focus are the same
    // either way.
    auto refuse = [&](LPCSTR tag, UINT nMsg, UINT nFocus) {
        if (logClass) return RefuseOrder(logClass, tag, LoadResString(nMsg), nFocus);
        ShowMessageID(nMsg);
        if (nFocus) FocusField(nFocus);
        return 0;
    };
    // No focus target here, as an empty list offers nothing to choose.
    if (bCheck && (!HasWindow(m_cbAccount) || m_cbAccount.GetCount() == 0)) return refuse("CHECK_ACC", 49131, 0);
    const int sel = HasWindow(m_cbAccount) ? m_cbAccount.GetCurSel() : -1;
    if (bCheck && sel < 0) return refuse("CHECK_ACCSEL", 49132, IDC_TB_ACCOUNT);
    auto* acc = sel >= 0 ? static_cast<AccInfo*>(m_cbAccount.GetItemDataPtr(sel)) : nullptr;
    if (bCheck && !acc) return refuse("CHECK_ACCINFO", 49133, IDC_TB_ACCOUNT);
    if (acc) {
        pOrder->strAccSSID = CString(acc->szSSID, static_cast<int>(strnlen(acc->szSSID, sizeof acc->szSSID)));
        pOrder->strAccDeal = AccountId(acc);
        pOrder->strAccUI = acc->GetAccUI();
        pOrder->strAccKey = CString(acc->szAccKey, static_cast<int>(strnlen(acc->szAccKey, sizeof acc->szAccKey)));
    }
    return 1;
}

// Checks the quantity from the general to the specific, and the first failure decides the message:
// readable text, whole number, above zero, then the product's own volume rule.
int CTradeBarCtxBase::CheckLotVolume(COrder* pOrder, double dValue, NX_TT eTT, LPCSTR logClass)
{
    if (!CheckVolumeInput(logClass, 0)) return 0;
    CString msg;
    // The order holds a whole number, so a difference means that something was lost on the way: a
    // value of 2.5 stored as 2 is refused here.
    if (static_cast<double>(pOrder->nVol) != dValue)
        msg = COrderUtil::OrderCheckErrorString(static_cast<ORDER_CHECK_ERROR>(-12), "", NX_TT_NONE);
    else if (pOrder->nVol <= 0)
        msg = LoadResString(49135);
    else if (!pOrder->CheckVolValid(m_pStockKey[0]))
        msg = COrderUtil::OrderCheckErrorString(static_cast<ORDER_CHECK_ERROR>(-11), pOrder->strProdID, eTT);
    return msg.IsEmpty() ? 1 : RefuseOrder(logClass, "CHECK_VOL", msg, IDC_TB_VOLUME);
}

int CTradeBarCtxBase::CheckLimitPriceText(LPCSTR logClass, NX_DEAL eDeal)
{
    if (!HasWindow(m_ctrlPrice)) return 0;
    // The rule's reading alone decides: "+23000" and "023000" are 23000. An
    // empty field, blanks alone too, asks for a price ("請輸入商品價格");
    // any other text the rule refuses is answered with its message.
    const markets::InputCheck c = markets::ReadPrice(m_ctrlPrice.GetValueText(), eDeal, nullptr);
    if (c == markets::INPUT_OK) return 1;
    return RefuseOrder(logClass, "CHECK_PRICE",
                       c == markets::INPUT_EMPTY ? LoadResString(49136) : markets::PriceCheckText(c), IDC_TB_PRICE);
}

void CTradeBarCtxBase::AddSearchNodes(CSymbolDlgSearch& dlg)
{
    // Old nodes are dropped first, so opening the search again does not pile them up.
    dlg.ResetHoldingNode();
    CDealMgr* mgr = DealMgr();
    const CString tsid = mgr ? mgr->GetActServiceTSID() : CString();
    for (int i = 0; HasWindow(m_cbAccount) && i < m_cbAccount.GetCount(); ++i) {
        auto* acc = static_cast<AccInfo*>(m_cbAccount.GetItemDataPtr(i));
        if (!acc) continue;
        char* held = nullptr;
        CString symbols;
        if (VXSGetTSAccountHolding(tsid, AccountId(acc), acc->nType, &held) && held) symbols = held;
        // The service hands over an allocated buffer. It has been copied by now and is released
        // even if the call reported failure; deleting null is harmless.
        delete[] held;
        symbols.Trim();
        // An account without holdings still gets its node, with an empty list.
        dlg.AddHoldingNode(CPrivateNode(acc->GetAccUI(), symbols));
    }
    dlg.ResetPrivateNode();
    CStockMgr2* stocks = StockMgr();
    AddPrivateListNodes(dlg, stocks ? stocks->GetZARazeveListMgr() : nullptr);
}

bool CTradeBarCtxBase::PriceFieldPicked(WPARAM wParam, LPARAM lParam, CButton& follow)
{
    return markets::PriceEntered(wParam, lParam, m_ctrlPrice.GetSafeHwnd(), follow);
}

bool CTradeBarCtxBase::FollowQuoteNotice(WPARAM wParam, LPARAM lParam, const CString& strID, const CButton& follow)
{
    CStockKey* key = m_pStockKey[0];
    if (!key || !markets::IsQuoteNoticeOf(wParam, lParam, strID)) return false;
    // A quote moves the key only while the follow box is checked. A notice for another symbol has
    // been turned away above, and false tells the caller to refresh nothing.
    if (!HasWindow(follow) || follow.GetCheck() != BST_CHECKED) return false;
    key->OnQDSDataNotify(static_cast<int>(wParam), reinterpret_cast<const char*>(lParam));
    return true;
}

// Enter in the price field posts the order command, and Enter in the volume field moves on to the
// price. FALSE leaves the key to the caller, and CTradeBarCtxBase::PreTranslateMessage would then
// turn it into an order.
BOOL CTradeBarCtxBase::EnterInOrderFields(MSG* pMsg, int bButtonParam, int bVolumeKeepsEnter)
{
    if (!pMsg || pMsg->message != WM_KEYDOWN || pMsg->wParam != VK_RETURN) return FALSE;
    const HWND focus = ::GetFocus();
    // The focus usually sits on the edit inside the field, so both windows are tested.
    if (HasWindow(m_ctrlPrice) && (focus == m_ctrlPrice.GetSafeHwnd() || m_ctrlPrice.IsFocuseOnEdit(focus))) {
        PostMessage(WM_COMMAND, MAKEWPARAM(IDC_TB_ORDER, BN_CLICKED),
                    bButtonParam ? reinterpret_cast<LPARAM>(m_btnOrder.GetSafeHwnd()) : 0);
        return TRUE;
    }
    if (!HasWindow(m_ctrlVol) || (focus != m_ctrlVol.GetSafeHwnd() && !m_ctrlVol.IsFocuseOnEdit(focus))) return FALSE;
    const bool priceOpen = HasWindow(m_ctrlPrice) && m_ctrlPrice.IsWindowEnabled();
    if (priceOpen) {
        FocusField(IDC_TB_PRICE);
        if (CWnd* edit = m_ctrlPrice.GetEdit(); edit && edit->GetSafeHwnd()) edit->SetFocus();
    }
    // With the price field closed there is nowhere to move to, and the caller's flag decides
    // whether the key is consumed.
    return priceOpen || bVolumeKeepsEnter;
}

int CTradeBarCtxBase::SetBarModeAndRelayout(int nMode)
{
    // The mode must be stored before the layout runs, and the accounts are filled last. The
    // qualified call avoids calling an override that uses this helper itself.
    CTradeBarCtxBase::SetBarMode(nMode);
    RelayoutForBarMode();
    FillAccountList();
    return 1;
}

CString CTradeBarCtxBase::StockKeyId(const CStockKey* pKey, int nForm)
{
    CString id;
    if (pKey) pKey->GetID(id, nForm);
    return id;
}

bool CTradeBarCtxBase::TradeConnected()
{
    CDealMgr* mgr = DealMgr();
    // Without a deal manager the state is 0, which counts as not connected.
    const int state = mgr ? static_cast<int>(mgr->TradeConnState()) : 0;
    return state == 2 || state == 3;
}

void CTradeBarCtxBase::OpenForm(int bReadBarMode, int bClear)
{
    if (CTradeBar* bar = bReadBarMode ? GetTradeBar() : nullptr) m_nBarMode = bar->GetBarMode();
    RelayOut();
    // Trading starts disabled; HandleAccount enables it once accounts are present.
    EnableDeal(0, nullptr);
    if (bClear) OnOrderSent(1);
}

void CTradeBarCtxBase::OpenSpreadMarket()
{
    CTradeBar* bar = GetTradeBar();
    if (!bar) return;
    CTradeBarCtxBase* before = bar->GetActiveTradeDlg();
    // Sent straight to the bar, because OnBtnMarket ignores 526.
    bar->SendMessage(WM_COMMAND, MAKEWPARAM(526, BN_CLICKED), 0);
    CTradeBarCtxBase* after = bar->GetActiveTradeDlg();
    if (after && after != before) after->GetCurrentSymbol();
}

int CTradeBarCtxBase::AddAccountOfKind(AccInfo* pAcc, int bApplyShared, int nKind, const CString& strShared,
                                       int bReadFirst)
{
    if (!HasWindow(m_cbAccount) || !pAcc) return 0;
    // A negative kind takes every account, and accounts of type 0 fit any kind. With nKind 2 the
    // types 0 and 2 are listed and type 1 is not.
    if (nKind < 0 || pAcc->nType == 0 || pAcc->nType == nKind) {
        const int item = m_cbAccount.AddString(pAcc->GetAccUI());
        // The entry holds the address of the record and not a copy, so the list has to be refilled
        // before those records are released.
        m_cbAccount.SetItemDataPtr(item, pAcc);
    }
    // Runs even if this account was filtered out: the last account may be of another kind, and the
    // list still needs its selection.
    if (bApplyShared) {
        if (!strShared.IsEmpty()) SetAccount(strShared);
        // The first entry is the fallback when the shared account is not in the list.
        if (m_cbAccount.GetCount() > 0 && m_cbAccount.GetCurSel() < 0) {
            m_cbAccount.SetCurSel(0);
            if (bReadFirst) GetAccountItemData(0);
        }
    }
    return 1;
}

NX_PT CTradeBarCtxBase::PriceTypeOfKind(int nKind)
{
    // The reverse of KindOfPriceType: 1 is market, 2 is range market, and any other number becomes
    // a limit price.
    return nKind == 1 ? NX_PT_MARKET : nKind == 2 ? NX_PT_RANGE_MARKET : NX_PT_LIMIT;
}

int CTradeBarCtxBase::KindOfPriceType(NX_PT ePT)
{
    // Price types other than the two market ones all map to 0.
    return ePT == NX_PT_MARKET ? 1 : ePT == NX_PT_RANGE_MARKET ? 2 : 0;
}

void CTradeBarCtxBase::PickPriceField(COrder* pOrder, int nFlags)
{
    if (pOrder->ePT == NX_PT_MARKET || pOrder->ePT == NX_PT_RANGE_MARKET) {
        if (!HasWindow(m_ctrlPrice)) return;
        m_ctrlPrice.SetValue(pOrder->fPrice);
        // The text is set after the value, so the caption and not the number is what the field
        // shows.
        m_ctrlPrice.SetValueText(LoadResString(pOrder->ePT == NX_PT_MARKET ? 49017 : 49023));
        return;
    }
    // The fitting price is written into the order itself, so the caller sees it even if the form
    // has no price field.
    if (PickTakesFitPrice(nFlags, m_pStockKey[0])) pOrder->fPrice = GetFitPrice(m_pStockKey[0], m_eBS);
    if (!HasWindow(m_ctrlPrice)) return;
    m_ctrlPrice.SetValue(pOrder->fPrice);
    // A price of 0 means none, so the field is shown empty.
    if (pOrder->fPrice == 0.0) m_ctrlPrice.SetValueText("");
}

void CTradeBarCtxBase::PickVolumeField(int nVol)
{
    if (!HasWindow(m_ctrlVol)) return;
    m_ctrlVol.SetValue(nVol);
    // A pick without a volume gets the deal's default quantity.
    if (nVol == 0) ApplyDefaultVolume(0, 1, 0);
    m_ctrlVol.SetFocus();
}

void CTradeBarCtxBase::ShowMarketPriceText(UINT nText, NX_BS eBS)
{
    if (!HasWindow(m_ctrlPrice)) return;
    // The fitting price stays behind the caption as the field's value, where ShownPrice can still
    // find it.
    if (CStockKey* key = m_pStockKey[0]) m_ctrlPrice.SetValue(GetFitPrice(key, eBS));
    m_ctrlPrice.SetValueText(LoadResString(nText));
}

CString CTradeBarCtxBase::SelectedEntryText(CComboBox& list)
{
    CString text;
    // Without a selection the text stays empty.
    if (HasWindow(list) && list.GetCurSel() >= 0) list.GetLBText(list.GetCurSel(), text);
    return text;
}

CStockKey* CTradeBarCtxBase::OpenStockKey(const CString& strID) { return markets::NewLoadedKey(strID, m_nBarMode != 3); }

void CTradeBarCtxBase::BindControls(CDataExchange* pDX, std::initializer_list<ControlBinding> controls)
{
    for (const ControlBinding& c : controls) BindIfPresent(pDX, c.nID, *c.pCtrl);
}

void CTradeBarCtxBase::ShowEstimateText(CRegularGrid& grid, const CString& strText, int bClose)
{
    if (!HasWindow(grid)) return;
    // Closing clears the whole grid; otherwise only the first cell is rewritten.
    if (bClose) grid.ClearAll();
    else grid.SetGridString(strText, 0, 0);
    grid.RedrawGrid();
}

void AddPrivateListNodes(CSymbolDlgSearch& dlg, CZARazeveListMgr* lists)
{
    if (!lists) return;
    for (int i = 0; i < lists->GetZARazeveListCount(1); ++i) {
        ZAListInfo info{};
        // A list whose data cannot be read is skipped, and the rest are still added.
        if (!lists->GetZARazeveListInfo(i, &info, 1)) continue;
        CString ids;
        lists->GetSymbolListIDs(1, info.nListID, ids, nullptr);
        dlg.AddPrivateNode(CPrivateNode(CString(info.szName, static_cast<int>(strnlen(info.szName, sizeof info.szName))), ids));
    }
}
