/*
 * Fills a modal dialog with one keyboard trade bar and relays the bar's requests. OnInitDialog
 * creates, initialises and enables the bar, OnSize keeps it stretched over the client area, and
 * OnDestroy takes it down. OnBarCommand sends orders and settings requests on to the notify window
 * while that window exists, and answers for it otherwise.
 */
#include "keyboard/KBTradeDlg.h"

#include "keyboard/KBTradeBar.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"

BEGIN_MESSAGE_MAP(CKBTradeDlg, CDialog)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_MESSAGE(WM_KB_TRADE_CMD, CKBTradeDlg::OnBarCommand)
END_MESSAGE_MAP()

CKBTradeDlg::CKBTradeDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CKBTradeDlg::~CKBTradeDlg() { delete m_pKBBar; }

BOOL CKBTradeDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect rc;
    GetClientRect(&rc);
    m_pKBBar = new CKBTradeBar(NX_DEAL_STOCK);
    m_pKBBar->Create(nullptr, "", WS_CHILD | WS_VISIBLE, rc, this, 50570);
    m_pKBBar->SetNotifyWnd(this);
    m_pKBBar->Init();
    CDealMgr* mgr = DealMgr();
    m_pKBBar->EnableDeal(mgr ? mgr->GetActServiceTSID().GetString() : "", 1, 0);
    return FALSE;  // the bar's panel keeps the focus
}

BOOL CKBTradeDlg::PreTranslateMessage(MSG* pMsg)
{
    // FALSE leaves these keys to normal dispatch; the base dialog handling would spend them on
    // focus moves, the default button or closing.
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) {
        switch (pMsg->wParam) {
        case VK_LEFT:
        case VK_RIGHT:
        case VK_UP:
        case VK_DOWN:
        case VK_RETURN:
        case VK_ESCAPE: return FALSE;
        default: break;
        }
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CKBTradeDlg::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // WM_SIZE can arrive before OnInitDialog has made the bar.
    if (!cx || !cy || !m_pKBBar || !m_pKBBar->GetSafeHwnd()) return;
    CRect rc;
    GetClientRect(&rc);
    m_pKBBar->MoveWindow(&rc);
}

void CKBTradeDlg::OnDestroy()
{
    if (m_pKBBar) {
        m_pKBBar->DestroyWindow();
        delete m_pKBBar;
        // Cleared so that the destructor's delete finds null.
        m_pKBBar = nullptr;
    }
    CDialog::OnDestroy();
}

LRESULT CKBTradeDlg::OnBarCommand(WPARAM wParam, LPARAM lParam)
{
    const int code = static_cast<int>(static_cast<INT_PTR>(wParam));
    if (code != KBC_ORDER && code != KBC_SETTINGS) return 1;
    if (m_pNotifyWnd && ::IsWindow(m_pNotifyWnd->GetSafeHwnd())) return m_pNotifyWnd->SendMessage(WM_KB_TRADE_CMD, wParam, lParam);
    // Nobody takes the order: the sender must not count it as taken.
    return code == KBC_ORDER ? 0 : 1;
}
