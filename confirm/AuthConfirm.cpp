// The confirmation dialog: view per broker, password row, keys, warnings.
#include "confirm/AuthConfirm.h"

#include "common/SendButtonTheme.h"
#include "confirm/ConfirmGrid.h"
#include "confirm/ConfirmWnd.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "order/Order.h"
#include "vxsproxy/VXSUserInfo.h"
#include "vxutil/VxLogMgr.h"
#include "win/MessageMap.h"

#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CAuthConfirm, CDialog)

BEGIN_MESSAGE_MAP(CAuthConfirm, CDialog)
    ON_WM_DESTROY()
    ON_WM_SHOWWINDOW()
    ON_WM_GETMINMAXINFO()
    ON_WM_TIMER()
    ON_BN_CLICKED(730, OnClickRemember)
    ON_BN_CLICKED(8, OnClickCancel)
    ON_WM_NCHITTEST()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()


namespace {
constexpr int kUserInfoBuffer = 1024;
constexpr UINT kAskSendAnyway = MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2;  // 0x124: No is the default

// Without a deal manager this gives whatever broker type a fresh DealMgrParam starts with.
int BrokerType()
{
    DealMgrParam p;
    if (CDealMgr* dm = DealMgr()) dm->GetParam(&p);
    return p.nBrokerType;
}
}  // namespace

CAuthConfirm::CAuthConfirm(CWnd* pParent) : CDialog(IDD, pParent) { m_arrOrders.RemoveAll(); }

// The orders belong to the caller, so just the list of pointers is cleared. The send password
// lives until here: the caller must read it before the dialog object goes. On a cancelled run this
// is also where the stored and the remembered password are wiped.
CAuthConfirm::~CAuthConfirm()
{
    if (m_hInfoBrush) ::DeleteObject(m_hInfoBrush);
    m_arrOrders.RemoveAll();
    m_mapBottom.RemoveAll();
    WipeText(m_strPwdSend);
    WipeText(m_strPwdUse);
    WipeText(m_strPwdStored);
}

int CAuthConfirm::AddOrder(COrder* order)
{
    if (!order) return 0;
    m_arrOrders.Add(order);
    return 1;
}

void CAuthConfirm::SetCreditType(int type)
{
    m_nCreditType = type;
    if (m_pView) m_pView->SetCreditType(type);
}

INT_PTR CAuthConfirm::DoModal()
{
    // Nothing to confirm: the dialog needs at least one order to measure.
    if (m_arrOrders.GetSize() == 0) {
        LogLine("CHECK_ORDER", "No Order");
        return IDCANCEL;
    }
    return CDialog::DoModal();
}

int CAuthConfirm::GetBottomMargin(int id) const
{
    int v = 0;
    return m_mapBottom.Lookup(id, v) ? v : -1;
}

void CAuthConfirm::LogLine(LPCSTR tag, LPCSTR text) const
{
    if (CVxLogMgr* log = LogMgr()) log->WriteLog("CAuthConfirm", tag, text);
}

void CAuthConfirm::WipeText(CString& text)
{
    int n = text.GetLength();
    if (n > 0) {
        char* p = text.GetBuffer(n);
        // Written through a volatile pointer, since the compiler could otherwise drop stores into
        // a text that is emptied right afterwards.
        volatile char* v = p;
        for (int i = 0; i < n; ++i) v[i] = 0;
        text.ReleaseBuffer(0);
    }
    text.Empty();
}

void CAuthConfirm::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, 1, m_btnOK);
    DDX_Control(pDX, IDC_CANCEL_BTN, m_btnCancel);
    DDX_Control(pDX, IDC_DEAL_DATE, m_stDealDate);
    DDX_Control(pDX, IDC_NOTE_LINE, m_stNote);
}

BOOL CAuthConfirm::OnInitDialog()
{
    CDialog::OnInitDialog();

    for (CXTButton* b : {&m_btnOK, &m_btnCancel}) {
        if (!b->GetSafeHwnd()) continue;
        b->SetXButtonStyle(0x1010, FALSE);
        b->SetTheme(new CSendButtonTheme());
    }
    if (CWnd* ok = GetDlgItem(1)) {
        LOGFONTA lf{};
        CFont* f = ok->GetFont();
        if (f && f->m_hObject && f->GetLogFont(&lf)) {
            int dpi = vx::GetScreenDpi();
            // Makes the font two points larger. A height of -11 at 96 dpi is 8 points (-8 after
            // MulDiv); 2 - (-8) gives 10 points, which is 13 pixels, stored as -13 because a
            // negative height means character height.
            lf.lfHeight = -::MulDiv(2 - ::MulDiv(lf.lfHeight, 72, dpi), dpi, 72);
            lf.lfWeight = 0;
            m_fontButton.DeleteObject();
            if (m_fontButton.CreateFontIndirect(&lf)) {
                // The buttons use the font's handle without owning it, so the font is a member
                // that lasts as long as the dialog.
                ok->SetFont(&m_fontButton, TRUE);
                if (CWnd* cancel = GetDlgItem(IDC_CANCEL_BTN)) cancel->SetFont(&m_fontButton, TRUE);
            }
        }
    }

    // Password row: the remember flag and the stored password of the account service.
    CString caption;
    GetWindowText(caption);
    const int remember = ReadStoredPassword(m_strPwdStored, m_bHasStoredPwd);
    // OnOK sends m_strPwdUse when the remember box is ticked. It starts as the stored password and
    // is replaced when the user types one and ticks the box.
    m_strPwdUse = m_strPwdStored;
    CheckDlgButton(IDC_REMEMBER, remember ? BST_CHECKED : BST_UNCHECKED);
    ApplyRememberState(remember);

    CString title;
    title.Format("%s [%s]", caption.GetString(), LoadResString(49510 + static_cast<UINT>(m_eAction)).GetString());
    SetWindowText(title);

    CreateView();
    if (m_pView) {
        // The view is told 0 for a batch of new orders and 1 for a batch cancel; other actions
        // pass unchanged.
        int action = m_eAction == AUTH_MULTI_NEW ? 0 : m_eAction == AUTH_MULTI_CANCEL ? 1 : m_eAction;
        m_pView->SetAuthOption(action);
        m_pView->SetResultMode(0);
        InitViewImages();
        // The order of these steps matters: the view gets one row per order here, CheckOrders then
        // fills the rows by index, and its counts decide below whether the warning timer is
        // needed.
        SetupView();
        CheckOrders();
        // the template's own distances place the bottom row at the first fit, so
        // that the information lines stand above the password row
        RecordTemplateMargins();
        FitToOrders();
        ShowPasswordRow();
        // The timer puts the warnings off until the message loop runs, so that their boxes don't
        // hold up the rest of the set-up here.
        if (m_nFailed || m_nPriceDPWarn) SetTimer(1, 1);
        RecordLayout();
        m_pView->SetFocus();
        m_pView->Redraw();
        if (CWnd* place = GetDlgItem(IDC_LIST_PLACE)) place->ShowWindow(SW_HIDE);
        // The two lines exclude each other: the date needs exactly one order, the note at least
        // two.
        if (!ShowDealDateLine()) ShowMultiOrderNote();
    }
    // FALSE tells Windows that the focus was set here and must not move to the first control.
    return FALSE;
}

void CAuthConfirm::CreateView()
{
    if (m_pView) return;
    CRect rc;
    // A placeholder control in the template marks where the view goes. Its screen rectangle is
    // turned into client coordinates, and OnInitDialog hides it once the view stands.
    if (CWnd* place = GetDlgItem(IDC_LIST_PLACE)) {
        place->GetWindowRect(&rc);
        ScreenToClient(&rc);
    }
    int broker = BrokerType();
    if (broker == 5 || broker == 11) {
        auto* wnd = new CConfirmWnd();
        if (!wnd->Create(nullptr, "", 0x50210000, rc, this, IDC_LIST_VIEW)) {
            if (!wnd->GetSafeHwnd()) delete wnd;
            return;
        }
        m_pView = wnd;
        // These brokers get the password row whatever the caller asked for, so the flag must be
        // set before ShowPasswordRow looks at it.
        m_bShowPwd = 1;
        SetButtonText(1, 50221);
        SetButtonText(IDC_CANCEL_BTN, 50222);
    } else {
        auto* grid = new CConfirmGrid();
        if (!grid->Create(0x1003C401, rc, this, IDC_LIST_VIEW)) {
            delete grid;
            return;
        }
        m_pView = grid;
    }
    m_pView->SetCreditType(m_nCreditType);
}

void CAuthConfirm::SetButtonText(int id, UINT strId)
{
    CString text = LoadResString(strId);
    CWnd* w = GetDlgItem(id);
    // A missing string leaves the caption from the template.
    if (w && !text.IsEmpty()) w->SetWindowText(text);
}

void CAuthConfirm::InitViewImages()
{
    if (!m_pView || !m_pView->GetViewHwnd()) return;
    m_pView->SetMaskColor(0xC0C0C0);
    static const UINT kSides[] = {48950, 48951, 49295};
    m_pView->SetIcons(50812, kSides, 3, CSize(32, 48), 0);
    // The row height is measured on the first order alone, the list width over all orders.
    m_nOrderHeight = m_pView->MeasureOrder(m_arrOrders.GetSize() ? m_arrOrders.GetAt(0) : nullptr);
    m_nListWidth = m_pView->MeasureOrders(&m_arrOrders);
}

void CAuthConfirm::SetupView()
{
    if (!m_pView || !m_pView->GetViewHwnd()) return;
    m_pView->SetGridStyle(1, 0, 0);
    m_pView->SetHeightRatio(static_cast<int>(CalcLinesPerOrder()));
    m_pView->InitGrid(1, static_cast<int>(m_arrOrders.GetSize()));
    m_pView->EnableWarnIcon(1);
}

void CAuthConfirm::ShowPasswordRow()
{
    if (m_bShowPwd) {
        if (CWnd* e = GetDlgItem(IDC_PWD_EDIT)) e->SetFocus();
        return;
    }
    for (int id : {IDC_PWD_LABEL, IDC_PWD_EDIT, IDC_REMEMBER})
        if (CWnd* w = GetDlgItem(id)) {
            w->ShowWindow(SW_HIDE);
            // Disabled as well as hidden, because a mnemonic key can still reach a control that is
            // merely hidden.
            w->EnableWindow(FALSE);
        }
}

void CAuthConfirm::StoreRemember(int flag)
{
    CString v;
    v.Format("%d", flag ? 1 : 0);
    VXSSetUserInfo(USERINFO_REMEMBER, v);
}

void CAuthConfirm::ShowRemembered(CWnd* pwdEdit, int flag)
{
    if (pwdEdit) {
        pwdEdit->EnableWindow(flag ? FALSE : TRUE);
        pwdEdit->SetWindowText(flag ? "                " : "");  // 16 spaces stand for a remembered password
    }
    // Turning the option on is not stored here: OnOK does that after the password has matched the
    // stored one.
    if (!flag) StoreRemember(0);
}

// The caller must start hasStored at 0, as it is left alone when the service gives no password. A
// flag of 1 beside an empty password gives hasStored 0 and a result of 0, so the box opens
// unticked.
int CAuthConfirm::ReadStoredPassword(CString& stored, int& hasStored)
{
    char buf[kUserInfoBuffer] = {};
    int remember = VXSGetUserInfo(USERINFO_REMEMBER, buf, sizeof buf) ? std::atoi(buf) : 0;
    // Both reads share the buffer; clearing it between them keeps the flag's text from being taken
    // for a password.
    std::memset(buf, 0, sizeof buf);
    if (VXSGetUserInfo(USERINFO_PASSWORD, buf, sizeof buf)) {
        stored = buf;
        hasStored = buf[0] != 0;
    }
    std::memset(buf, 0, sizeof buf);
    // A remembered password needs a stored one to stand for.
    return hasStored ? remember : 0;
}

void CAuthConfirm::WriteRemember(int flag) { StoreRemember(flag); }

void CAuthConfirm::ApplyRememberState(int flag) { ShowRemembered(GetDlgItem(IDC_PWD_EDIT), flag); }

int CAuthConfirm::ReadPassword(CString& out)
{
    CString text;
    GetDlgItemText(IDC_PWD_EDIT, text);
    // Trimming makes a password of nothing but spaces count as empty, and that includes the mask
    // shown for a remembered one.
    text.Trim();
    if (text.IsEmpty()) {
        MsgBoxStr(LoadResString(49162), this, MB_OK);
        return 0;
    }
    out = text;
    WipeText(text);
    return 1;
}

void CAuthConfirm::OnShowWindow(BOOL bShow, UINT nStatus)
{
    if (bShow) {
        // With a remembered password there is nothing to type, so the focus goes to OK instead of
        // the password edit.
        CWnd* target = IsDlgButtonChecked(IDC_REMEMBER) ? GetDlgItem(1) : GetDlgItem(IDC_PWD_EDIT);
        if (target && target->GetSafeHwnd()) target->SetFocus();
    }
    CDialog::OnShowWindow(bShow, nStatus);
}

void CAuthConfirm::OnClickRemember()
{
    BOOL ticked = IsDlgButtonChecked(IDC_REMEMBER);
    if (ticked) {
        CString typed;
        // Ticking the box takes over the password typed so far. With none typed, the tick is taken
        // back and the edit stays open.
        if (!ReadPassword(typed)) {
            CheckDlgButton(IDC_REMEMBER, BST_UNCHECKED);
            return;
        }
        WipeText(m_strPwdUse);
        m_strPwdUse = typed;
        WipeText(typed);
    }
    ApplyRememberState(ticked ? 1 : 0);
}

int CAuthConfirm::AskFailedOrders()
{
    if (m_bAskedFailed || !m_nFailed) return 1;
    // Set before the box opens, so that OnOK and the timer can't both ask the question.
    m_bAskedFailed = 1;
    CString text;
    // The number of failed orders is named only when the list holds more than one.
    if (m_arrOrders.GetSize() > 1) text.Format(LoadResString(49192), m_nFailed);
    text += LoadResString(49178) + "\n" + LoadResString(49179);
    if (MsgBoxStr(text, this, kAskSendAnyway) != IDYES) {
        LogLine("BTN_ERRCANCEL", "Wrong Order Data : User Cancel");
        EndDialog(IDCANCEL);
        return 0;
    }
    LogLine("BTN_ERRCONT", "Wrong Order Data : User Force");
    m_bUserForced = 1;
    return 1;
}

void CAuthConfirm::OnOK()
{
    // Orders that failed the checks go only with the user's Yes, even when OK
    // comes before the warning's timer.
    if (!AskFailedOrders()) return;

    CString typed;
    // A typed password is needed only when the row is shown and the box is not ticked. Otherwise
    // m_strPwdUse is sent, which may be empty when the service gave no password.
    if (m_bShowPwd && !IsDlgButtonChecked(IDC_REMEMBER)) {
        if (!ReadPassword(typed)) {
            LogLine("CHECK_PWEMPTY", "Need Password");
            return;
        }
        WipeText(m_strPwdSend);
        m_strPwdSend = typed;
        WipeText(typed);
        // Clears the edit at once, so the password doesn't stay in the control and a retry after a
        // mismatch starts empty.
        if (CWnd* e = GetDlgItem(IDC_PWD_EDIT)) e->SetWindowText("");
    } else {
        WipeText(m_strPwdSend);
        m_strPwdSend = m_strPwdUse;
    }

    // Without a stored password there is nothing to compare with: the service
    // checks the password sent with the request.
    if (m_bHasStoredPwd && m_strPwdSend != m_strPwdStored) {
        LogLine("CHECK_PASSWORD", "Password Wrong");
        WipeText(m_strPwdSend);
        MsgBoxStr(LoadResString(49203), this, MB_OK);
        // After a mismatch the dialog stays open with the option off and the edit empty, so that
        // the password has to be typed again.
        CheckDlgButton(IDC_REMEMBER, BST_UNCHECKED);
        ApplyRememberState(0);
        return;
    }
    LogLine("BTN_OK", "Confirm to Send Order");
    // A password is remembered only when the stored one was matched.
    WriteRemember(m_bHasStoredPwd && IsDlgButtonChecked(IDC_REMEMBER) ? 1 : 0);
    // From here on the password remains only in m_strPwdSend, for the caller to fetch.
    WipeText(m_strPwdStored);
    WipeText(m_strPwdUse);
    EndDialog(IDOK);
}

void CAuthConfirm::OnClickCancel()
{
    LogLine("BTN_CANCEL", "Cancel");
    // The cancel button has id 8, not IDCANCEL, so the base class would not close the dialog for
    // it.
    EndDialog(IDCANCEL);
}

BOOL CAuthConfirm::PreTranslateMessage(MSG* pMsg)
{
    int broker = (pMsg && DealMgr()) ? BrokerType() : 0;
    // For these brokers plus and F12 act as OK, minus and Escape as cancel. Enter is swallowed, so
    // it can't press the default button and send the orders by accident.
    if (pMsg && (broker == 5 || broker == 11 || broker == 13) && pMsg->message == WM_KEYDOWN) {
        switch (pMsg->wParam) {
        case VK_OEM_PLUS:
        case VK_ADD:
        case VK_F12: SendMessage(WM_COMMAND, 1, 0); return TRUE;
        case VK_OEM_MINUS:
        case VK_SUBTRACT:
        case VK_ESCAPE: SendMessage(WM_COMMAND, IDC_CANCEL_BTN, 0); return TRUE;
        case VK_RETURN: return TRUE;
        default: break;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CAuthConfirm::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != 1) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    // Stopped first, because a message box runs its own message loop in which the timer would fire
    // again.
    KillTimer(1);
    if (m_nPriceDPWarn) {
        CString text;
        text.Format(LoadResString(49207), 2, 4);
        MsgBoxStr(text, this, MB_OK);
        LogLine("HKUSPriceBTN_ERRCONT", "Wrong Order Data : User Force");
        // The note offers nothing but OK, yet it counts as forced for the caller's IsUserForced.
        m_bUserForced = 1;
        m_nPriceDPWarn = 0;
        // the price note is only a note: failed orders still need their own Yes
        if (m_nFailed && !m_bAskedFailed) SetTimer(1, 1);
        return;
    }
    if (m_nFailed) AskFailedOrders();
}

HBRUSH CAuthConfirm::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hbr = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    int id = pWnd ? pWnd->GetDlgCtrlID() : 0;
    if (id == IDC_DEAL_DATE || id == IDC_NOTE_LINE) {
        // Windows asks for the brush at each repaint and doesn't free it, so one is made on first
        // use, kept, and deleted in the destructor.
        if (!m_hInfoBrush) m_hInfoBrush = ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
        return m_hInfoBrush;
    }
    return hbr;
}

void CAuthConfirm::OnDestroy()
{
    if (m_pView) {
        // Term destroys the window, and a CConfirmWnd goes with it: tell the
        // views apart before
        auto* grid = dynamic_cast<CConfirmGrid*>(m_pView);
        m_pView->Term();
        // For a CConfirmWnd the cast gave null and this does nothing. m_pView must not be used
        // once Term has run.
        delete grid;
        m_pView = nullptr;
    }
    CDialog::OnDestroy();
}
