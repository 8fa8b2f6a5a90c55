/*
 * Turns the confirmation's layout into a wait and holds the steps its derived dialogs share.
 * OpenWait runs the confirmation's OnInitDialog itself, then hides controls and hands the two text
 * lines to PlaceDetailLine and InitWaitLines. The text getters test for a window first, so they
 * give an empty text while the controls have none.
 */
#include "confirm/AuthWaitBase.h"

#include "frame/LibEntry.h"

using namespace authwait;

IMPLEMENT_DYNAMIC(CAuthWaitBase, CAuthConfirm)

CAuthWaitBase::~CAuthWaitBase()
{
    if (m_fontDetail.m_hObject) m_fontDetail.DeleteObject();
}

CString CAuthWaitBase::GetStatusText() const
{
    CString text;
    if (m_stStatus.GetSafeHwnd()) m_stStatus.GetWindowText(text);
    return text;
}

CString CAuthWaitBase::GetDetailText() const
{
    CString text;
    if (m_stDetail.GetSafeHwnd()) m_stDetail.GetWindowText(text);
    return text;
}

void CAuthWaitBase::DoDataExchange(CDataExchange* pDX)
{
    CAuthConfirm::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_STATUS_LINE, m_stStatus);
    DDX_Control(pDX, IDC_DETAIL_LINE, m_stDetail);
}

void CAuthWaitBase::OpenWait(std::initializer_list<int> hidden)
{
    m_bShowPwd = 0;
    CAuthConfirm::OnInitDialog();
    SetWindowText(WaitTitle(m_eAction));
    // Nothing here reads the password row: it is hidden for every broker.
    auto hide = [this](int id) {
        if (CWnd* w = GetDlgItem(id)) {
            w->ShowWindow(SW_HIDE);
            w->EnableWindow(FALSE);
        }
    };
    for (int id : {IDOK, static_cast<int>(IDC_PWD_EDIT), static_cast<int>(IDC_REMEMBER)}) hide(id);
    for (int id : hidden) hide(id);
    // Must come before InitWaitLines, which takes the status line's row and right edge from where
    // the detail line now stands.
    PlaceDetailLine(this);
    InitWaitLines(this, m_stStatus, m_stDetail, m_fontDetail);
    m_bFinished = 0;
    FitToOrders();
    RecordLayout();
    CenterWindow();
    if (m_pView) m_pView->SetFocus();
}

void CAuthWaitBase::CloseForQuery(const char* pszLogClass)
{
    // Until the result is shown this does nothing, so OK cannot end a wait that is still running.
    if (!m_bResultShown) return;
    WriteLog(pszLogClass, "BTN_QUERY", "Close Window and Query");
    EndDialog(IDOK);
}

HBRUSH CAuthWaitBase::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH brush = CAuthConfirm::OnCtlColor(pDC, pWnd, nCtlColor);
    const int id = pWnd ? pWnd->GetDlgCtrlID() : 0;
    if (id == IDC_STATUS_LINE || id == IDC_DETAIL_LINE) {
        // Created on first use and kept: a new brush for each colour message would use up GDI
        // handles.
        if (!m_hInfoBrush) m_hInfoBrush = ::CreateSolidBrush(::GetSysColor(COLOR_BTNFACE));
        return m_hInfoBrush;
    }
    return brush;
}
