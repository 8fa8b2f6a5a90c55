// CProgressDlg: start, stop, step and hand the result on.
#include "requests/ProgressDlg.h"

#include "frame/DealMgr.h"
#include "frame/DealRecords.h"
#include "frame/LibEntry.h"
#include "requests/TradeCenter.h"
#include "win/DataExchange.h"
#include "win/MessageMap.h"

namespace {
// The captions and the time-out text are string resources, so these numbers must exist in the
// resource table that LoadResString reads.
constexpr UINT IDS_STOP = 50054;   // "取消"
constexpr UINT IDS_QUERY = 50136;  // "查詢"
constexpr UINT IDS_TIMED_OUT = 49172;  // "作業逾時"

}  // namespace

CTradeCenter* CProgressDlg::Center() const
{
    // A center given through SetTradeCenter wins; otherwise the deal manager is asked again at
    // each call. Both can be missing, so callers test the result for null.
    if (m_pCenter) return m_pCenter;
    CDealMgr* pDeal = DealMgr();
    return pDeal ? pDeal->GetTradeCenter() : nullptr;
}

BEGIN_MESSAGE_MAP(CProgressDlg, CDialog)
    ON_BN_CLICKED(CProgressDlg::IDC_START, OnStart)
    ON_WM_TIMER()
    ON_MESSAGE(WM_TC_RESULT, OnResult)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CProgressDlg::CProgressDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

CProgressDlg::~CProgressDlg() = default;

void CProgressDlg::SetQueryParam(CWnd* pNotify, const CString& strName, CComPtr<ITSParam> spParam, VxsAccType eType,
                                 IAccountMgr* pAccounts)
{
    // Must run before the dialog opens, because OnInitDialog closes it at once without a notify
    // window or an account manager. Both are kept as plain pointers and have to outlive the
    // dialog.
    m_pNotify = pNotify;
    m_strName = strName;
    m_spParam = spParam;
    m_eType = eType;
    m_pAccounts = pAccounts;
}

void CProgressDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PROGRESS, m_ctlProgress);
    DDX_Control(pDX, IDC_IDS, m_cboIDs);
    DDX_Control(pDX, IDC_START, m_btnStart);
    DDX_Control(pDX, IDC_INFO, m_stcInfo);
}

BOOL CProgressDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (!m_pNotify || !m_pAccounts) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_cboIDs.ResetContent();
    CStringArray arrIDs;
    m_pAccounts->GetAccountList(arrIDs);
    for (INT_PTR i = 0; i < arrIDs.GetSize(); ++i) m_cboIDs.AddString(arrIDs[i]);
    if (m_cboIDs.GetCount() > 0) m_cboIDs.SetCurSel(0);
    SetWindowText(m_strCaption);
    return TRUE;
}

void CProgressDlg::OnStart()
{
    // One button serves both ways: a click while a query runs stops it.
    if (m_nState != 0) {
        Stop();
        return;
    }
    m_btnStart.SetWindowText(LoadResString(IDS_STOP));
    m_nState = 1;
    SetTimer(kStepTimer, 100, nullptr);
    SetTimer(kGuardTimer, kGuardMs, nullptr);
    m_ctlProgress.ShowWindow(SW_SHOW);
    CString strID;
    int nSel = m_cboIDs.GetCurSel();
    if (nSel >= 0) m_cboIDs.GetLBText(nSel, strID);
    CString strAccount;
    CTradeCenter* pCenter = Center();
    // Without a trade center the number is -1 while the state stays 1, so the guard timer still
    // ends the dialog and reports the failure.
    m_nSeqNo = pCenter ? pCenter->QueryGenAPI(this, m_strName, m_spParam, m_eType, strID, strAccount) : -1;
}

void CProgressDlg::Stop()
{
    KillTimer(kStepTimer);
    KillTimer(kGuardTimer);
    m_ctlProgress.SetPos(0);
    m_stcInfo.SetWindowText("");
    m_btnStart.SetWindowText(LoadResString(IDS_QUERY));
    m_nState = 0;
    // A negative number means nothing was sent. With the state at 0, a result that still arrives
    // is dropped by OnResult.
    if (CTradeCenter* pCenter = Center(); pCenter && m_nSeqNo >= 0) pCenter->CancelRequest(m_nSeqNo);
    m_nSeqNo = -1;
}

void CProgressDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == kStepTimer) {
        m_ctlProgress.StepIt();
    } else if (nIDEvent == kGuardTimer && m_nState == 1) {
        // No result came (the query was never sent, or nobody answered): the
        // asking window hears of the failure as of any other.
        int nSeq = m_nSeqNo;
        // The number was copied first because Stop resets it to -1, and the failed result has to
        // name its query.
        Stop();
        auto* pGen = new CGenAPIResult;
        pGen->nStatus = 1;
        pGen->nSeq = nSeq;
        pGen->strName = m_strName;
        pGen->strText = LoadResString(IDS_TIMED_OUT);
        // The receiver takes over the result object; with no window to take it, it is deleted
        // here.
        if (m_pNotify) m_pNotify->SendMessage(WM_TC_RESULT, TC_RESULT_GENAPI, reinterpret_cast<LPARAM>(pGen));
        else delete pGen;
        EndDialog(IDOK);
    }
}

LRESULT CProgressDlg::OnResult(WPARAM wParam, LPARAM lParam)
{
    // A stopped query never reaches the notify window.
    if (wParam == TC_RESULT_GENAPI && lParam) {
        const auto* pGen = reinterpret_cast<const CGenAPIResult*>(lParam);
        // Both tests are needed: after a stop and a restart the state is 1 again, and only the
        // number tells the old result from the new one.
        if (m_nState != 1 || pGen->nSeq != m_nSeqNo) {
            delete pGen;
            return 0;
        }
    }
    KillTimer(kStepTimer);
    KillTimer(kGuardTimer);
    m_nState = 0;
    // Cleared before the result is passed on, so that OnDestroy finds no query to cancel.
    m_nSeqNo = -1;
    if (m_pNotify) m_pNotify->SendMessage(WM_TC_RESULT, wParam, lParam);
    else if (wParam == TC_RESULT_GENAPI) delete reinterpret_cast<CGenAPIResult*>(lParam);
    EndDialog(IDOK);
    return 1;
}

void CProgressDlg::OnDestroy()
{
    // However the dialog ends, a query still out is given up with it.
    if (CTradeCenter* pCenter = Center(); pCenter && m_nSeqNo >= 0) pCenter->CancelRequest(m_nSeqNo);
    m_nSeqNo = -1;
    m_nState = 0;
    CDialog::OnDestroy();
}

void CProgressDlg::OnCancel()
{
    // Stop writes to the controls, so it runs while the window still exists.
    if (m_nState != 0) Stop();
    CDialog::OnCancel();
}
