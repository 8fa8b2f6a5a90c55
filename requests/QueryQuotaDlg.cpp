#include "requests/QueryQuotaDlg.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/ResultError.h"
#include "order/OrderUtil.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr UINT WM_PROXY_NOTICE = WM_USER + 313;
constexpr UINT WM_ANSWER = WM_USER + 400;
constexpr UINT IDS_APP_TITLE = 57344;
constexpr UINT kCellFormat = 0x8825;  // centred both ways, one line, ellipsis at the end

// The cookies of the queries, one a query, never 0 and never reused.
LPARAM NextQueryCookie()
{
    static LPARAM s_last = 0;
    return ++s_last;
}

CString FieldText(const char* field, size_t width)
{
    return CString(field, static_cast<int>(strnlen(field, width)));
}

// "-1" is a stopped quota; anything else a number with thousands separators.
CString QuotaText(const CString& value, UINT nStopped)
{
    return value == "-1" ? LoadResString(nStopped) : COrderUtil::ConvertNumber(value, -1);
}

}  // namespace

BEGIN_MESSAGE_MAP(CQueryQuotaDlg, CDialog)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_MESSAGE(WM_PROXY_NOTICE, CQueryQuotaDlg::OnProxyNotice)
ON_MESSAGE(WM_ANSWER, CQueryQuotaDlg::OnAnswer)
ON_BN_CLICKED(IDC_QUERY, CQueryQuotaDlg::OnQuery)
END_MESSAGE_MAP()

CQueryQuotaDlg::CQueryQuotaDlg(CWnd* pParent, int nMode) : CDialog(IDD, pParent), m_nMode(nMode) {}

CQueryQuotaDlg::~CQueryQuotaDlg()
{
    m_spRequest.Release();
    m_spView.Release();
}

int CQueryQuotaDlg::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    CDialog::OnCreate(lpCreateStruct);
    return 0;
}

void CQueryQuotaDlg::OnDestroy()
{
    // However the dialog ends, a query still out is given up with it: the
    // broker need not answer a window that is gone.
    KillTimer(TIMER_WAIT);
    if (m_spRequest && m_nQuery != 0) m_spRequest->Abandon();
    m_spRequest.Release();
    m_nQuery = 0;
    CDialog::OnDestroy();
}

void CQueryQuotaDlg::EnableQueryButton(bool bEnable)
{
    if (CWnd* button = GetDlgItem(IDC_QUERY)) button->EnableWindow(bEnable ? TRUE : FALSE);
}

BOOL CQueryQuotaDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (m_strSymbolID.IsEmpty() || m_strSymbolName.IsEmpty()) {
        EndDialog(2);
        return TRUE;
    }
    GetWindowText(m_strCaption);
    m_grid.SubclassDlgItem(IDC_GRID, this);
    m_grid.SetGridSize(2, 2);
    m_grid.SetLineType(1);
    EnableQueryButton(false);
    if (StartQuery()) SetTimer(TIMER_WAIT, WAIT_MS, nullptr);
    else EnableQueryButton(true);
    return TRUE;
}

int CQueryQuotaDlg::StartQuery()
{
    CDealMgr* mgr = DealMgr();
    if (!mgr) return 0;
    CComPtr<ITSObject> obj = mgr->GetTSObject();
    if (!obj) return 0;
    NXP_QUOTA_INFO rec{};
    // At most 19 bytes of the id, so the record's text always ends.
    std::memcpy(rec.szSymbol, m_strSymbolID.GetString(),
                std::min<size_t>(sizeof rec.szSymbol - 1, static_cast<size_t>(m_strSymbolID.GetLength())));
    rec.nFirst = m_bFirstQuery;
    m_spRequest.Release();
    m_nQuery = 0;
    if (!NXPRequest_Quota(obj, &m_spRequest, &rec) || !m_spRequest) return 0;
    const LPARAM cookie = NextQueryCookie();
    NXP_NOTIFYPARAM notify{m_hWnd, WM_PROXY_NOTICE, cookie};
    if (m_spRequest->Send(&notify) < 0) {
        m_spRequest.Release();
        return 0;
    }
    m_nQuery = cookie;
    return 1;
}

void CQueryQuotaDlg::OnQuery()
{
    CWnd* button = GetDlgItem(IDC_QUERY);
    if (button && !button->IsWindowEnabled()) return;
    m_bFirstQuery = 0;
    EnableQueryButton(false);
    if (StartQuery()) SetTimer(TIMER_WAIT, WAIT_MS, nullptr);
    else EnableQueryButton(true);
}

LRESULT CQueryQuotaDlg::OnProxyNotice(WPARAM, LPARAM lParam)
{
    // Only the notice of the query waited for: another asker's, or a late one
    // of a query given up, leaves the timer and the pending query alone.
    if (m_nQuery == 0 || lParam != m_nQuery) return 0;
    KillTimer(TIMER_WAIT);
    PostMessage(WM_ANSWER, 0, m_nQuery);
    return 0;
}

void CQueryQuotaDlg::ShowError(const CString& strText)
{
    MessageBox(strText, LoadResString(IDS_APP_TITLE), MB_OK);
    EndDialog(2);
}

LRESULT CQueryQuotaDlg::OnAnswer(WPARAM, LPARAM lParam)
{
    if (m_nQuery == 0 || lParam != m_nQuery) return 0;  // posted for a query no longer waited for
    m_nQuery = 0;
    CComPtr<ITSResult> result;
    if (!m_spRequest || !m_spRequest->GetResult(&result) || !result) {
        ShowError(LoadResString(49143));
        return 0;
    }
    if (result->GetErrorCode()) {
        ShowError(ResultErrorText(result));
        return 0;
    }
    CComPtr<ITSResultQuota> view;
    m_spView.Release();
    if (NXPResult_Quota(result, &view) && view) m_spView = view;
    FillGrid();
    m_spRequest.Release();
    EnableQueryButton(true);
    return 0;
}

void CQueryQuotaDlg::FillGrid()
{
    const int n = m_spView ? m_spView->GetCount() : 0;
    CString margin, shortSale;
    if (n == 1) {
        const NXP_QUOTA_RESULT* row = m_spView->GetRecord(0);
        if (!row) return;
        m_strHeader = COrderUtil::FormatSymbolString(FieldText(row->szSymbol, sizeof row->szSymbol),
                                                     FieldText(row->szName, sizeof row->szName), 1);
        margin = QuotaText(FieldText(row->szMargin, sizeof row->szMargin), 49981);      // 停資
        shortSale = QuotaText(FieldText(row->szShort, sizeof row->szShort), 49982);     // 停券
    } else if (n == 0) {
        m_strHeader = COrderUtil::FormatSymbolString(m_strSymbolID, m_strSymbolName, 1);
        margin = shortSale = "- -";
    } else {
        return;
    }
    if (!::IsWindow(m_grid.m_hWnd)) return;
    m_grid.SetWindowText(m_strHeader);
    // The grid draws cells only: the caption names the stock the quotas are of.
    SetWindowText(m_strCaption.IsEmpty() ? m_strHeader : m_strCaption + "  " + m_strHeader);
    m_grid.SetGridString(LoadResString(50027), 0, 0);
    m_grid.SetGridString(LoadResString(50028), 0, 1);
    m_grid.SetGridString(margin, 1, 0);
    m_grid.SetGridString(shortSale, 1, 1);
    m_grid.SetTextFormat(0, kCellFormat);
    m_grid.SetTextFormat(1, kCellFormat);
    m_grid.RedrawGrid();
}

void CQueryQuotaDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TIMER_WAIT) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    if (m_spRequest) m_spRequest->Abandon();
    m_spRequest.Release();
    m_nQuery = 0;
    KillTimer(TIMER_WAIT);
    EnableQueryButton(true);
}
