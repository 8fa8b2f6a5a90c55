#include "keyboard/KBTradeDlg.h"

namespace {
constexpr UINT WM_BAR_COMMAND = WM_USER + 311;
}

BEGIN_MESSAGE_MAP(CKBTradeDlg, CDialog)
ON_MESSAGE(WM_BAR_COMMAND, CKBTradeDlg::OnBarCommand)
END_MESSAGE_MAP()

CKBTradeDlg::CKBTradeDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

LRESULT CKBTradeDlg::OnBarCommand(WPARAM wParam, LPARAM lParam)
{
    if (!m_pNotifyWnd || !::IsWindow(m_pNotifyWnd->GetSafeHwnd())) return 0;
    return m_pNotifyWnd->SendMessage(WM_BAR_COMMAND, wParam, lParam);
}
