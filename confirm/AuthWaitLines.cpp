/*
 * Lays out and fills the two text lines of a wait dialog, and turns a list of orders into counts,
 * a summary text and an outcome. The order's own fields carry the state: MarkNotSent writes the
 * flag and status that CountOrders later reads, and OutcomeOf reduces those counts to one value
 * for the caller. The layout steps have an order, PlaceDetailLine before InitWaitLines.
 */
#include "confirm/AuthWaitLines.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "nxproxy/NXProxy.h"
#include "order/Order.h"
#include "requests/ResultParser.h"
#include "vxutil/VxLogMgr.h"

#include <algorithm>

namespace authwait {

CString WaitTitle(int nAction)
{
    CString title;
    // The action is an offset into the string table: action 11 loads string 49510 + 11 = 49521.
    title.Format("%s [%s]", LoadResString(IDS_EXECUTE).GetString(),
                 LoadResString(IDS_ACTION_BASE + static_cast<UINT>(nAction)).GetString());
    return title;
}

void PlaceDetailLine(CDialog* pDlg)
{
    CWnd* status = pDlg->GetDlgItem(650);
    CWnd* detail = pDlg->GetDlgItem(651);
    CWnd* close = pDlg->GetDlgItem(8);
    if (!status || !detail || !close) return;
    CRect rs, rc;
    status->GetWindowRect(&rs);
    close->GetWindowRect(&rc);
    pDlg->ScreenToClient(&rs);
    pDlg->ScreenToClient(&rc);
    CRect unit(0, 0, 130, 4);
    pDlg->MapDialogRect(&unit);  // the status line's width: 130 dialog units
    const int left = rs.left + unit.Width();
    // The gap before the close button is 4 vertical dialog units in pixels. With 8 by 16 base
    // units, 130 units are 260 pixels and 4 are 8: a status line at 10 and a close button at 500
    // give 270 to 492. A close button at 200 would give 192, so max keeps the right edge at 270
    // and the width at zero, not negative.
    const int right = std::max(left, static_cast<int>(rc.left) - unit.Height());
    detail->MoveWindow(CRect(left, rc.top, right, rc.bottom), FALSE);
}

void InitWaitLines(CDialog* pDlg, CStatusLine& status, CDetailLine& detail, CFont& detailFont)
{
    if (status.GetSafeHwnd() && detail.GetSafeHwnd()) {
        CRect rs, rd;
        status.GetWindowRect(&rs);
        detail.GetWindowRect(&rd);
        pDlg->ScreenToClient(&rs);
        pDlg->ScreenToClient(&rd);
        // The status line keeps its left edge, takes the detail line's top and bottom, and ends
        // where the detail line begins, so the two never overlap.
        status.MoveWindow(CRect(rs.left, rd.top, rd.left, rd.bottom), TRUE);
    }
    status.m_clrText = GetColor(24);
    status.m_clrBack = 0;
    status.RefreshText(LoadResString(IDS_SENDING));

    DealMgrParam param{};
    if (CDealMgr* mgr = DealMgr()) mgr->GetParam(&param);
    if (param.nBrokerType == 8 && detail.GetSafeHwnd()) {
        LOGFONTA lf{};
        if (CFont* f = detail.GetFont()) f->GetLogFont(&lf);
        lf.lfWidth = -6;
        // A CFont must be empty before it is created again. The control only borrows the handle,
        // so the caller's font has to outlive its use there.
        if (detailFont.m_hObject) detailFont.DeleteObject();
        detailFont.CreateFontIndirect(&lf);
        detail.SetFont(&detailFont, TRUE);
    }
    detail.m_clrText = GetColor(30);
    detail.m_clrBack = 0;
    detail.RefreshText("");
    for (CWnd* w : {static_cast<CWnd*>(&status), static_cast<CWnd*>(&detail)}) {
        if (!w->GetSafeHwnd()) continue;
        w->ShowWindow(SW_SHOW);
        w->EnableWindow(TRUE);
    }
    if (CWnd* close = pDlg->GetDlgItem(8)) close->SetWindowText(LoadResString(IDS_CLOSE));
}

CString SummaryText(int nKind, int nOrders, int nGood, int nFailed, int nUnknown)
{
    UINT shortId = 0, longId = 0;
    if (nKind == 0) {
        shortId = IDS_SENT_N;
        longId = IDS_SENT_SFU;
    } else if (nKind == 1) {
        shortId = IDS_SUCCEEDED_N;
        longId = IDS_SUCCEEDED_SFU;
    } else {
        return CString();
    }
    CString text;
    // The long form derives the unsent orders as the remainder. With 5 orders, 2 good, 1 failed
    // and 1 unknown, 5 - 2 - 1 - 1 leaves 1 unsent, and the unknown one is added after a slash.
    if (nFailed == 0 && nUnknown == 0)
        text.Format(LoadResString(shortId), nOrders);
    else
        text.Format(LoadResString(longId), nGood, nFailed, nOrders - nGood - nFailed - nUnknown);
    if (nUnknown > 0) {
        CString unknown;
        unknown.Format(LoadResString(IDS_UNKNOWN_COUNT), nUnknown);
        text += "/" + unknown;
    }
    return text;
}

Counts CountOrders(const CTypedPtrArray<CPtrArray, COrder*>& orders)
{
    Counts c;
    for (INT_PTR i = 0; i < orders.GetSize(); ++i) {
        COrder* o = orders.GetAt(i);
        // Null entries are skipped, so the four counts can add up to less than the list's size.
        if (!o) continue;
        // The first matching test wins, so each order lands in one count: the failed flag outranks
        // the status, and good is whatever is left.
        if (o->dwOFT & 0x80)
            ++c.failed;
        else if (o->nOrderStatus == ORDER_NOT_SENT)
            ++c.notSent;
        else if (IsStateUnknown(o))
            ++c.unknown;
        else
            ++c.good;
    }
    return c;
}

int OutcomeOf(const CTypedPtrArray<CPtrArray, COrder*>& orders)
{
    const Counts c = CountOrders(orders);
    // One unknown order outweighs any number of good ones: 2 good and 1 unknown give SEND_UNKNOWN.
    // An empty list, or one with only failed and unsent orders, gives SEND_NOT_SENT.
    if (c.unknown > 0) return CDealMgr::SEND_UNKNOWN;
    return c.good > 0 ? CDealMgr::SEND_SENT : CDealMgr::SEND_NOT_SENT;
}

void WriteOutcome(int* pOutcome, const CTypedPtrArray<CPtrArray, COrder*>& orders)
{
    if (pOutcome) *pOutcome = OutcomeOf(orders);
}

void MarkNotSent(COrder* pOrder)
{
    if (!pOrder) return;
    // CountOrders tests this flag first; left set, the order would be counted as failed instead of
    // not sent.
    pOrder->dwOFT &= ~DWORD{OFT_FAILED};
    pOrder->strActionDesc = LoadResString(IDS_NOT_SENT);
    pOrder->nOrderStatus = ORDER_NOT_SENT;
}

void ShowBox(CWnd* pOwner, UINT nStringID)
{
    MsgBoxStr(LoadResString(nStringID), pOwner, MB_OK);
}

void WriteLog(LPCSTR lpszClass, LPCSTR lpszTag, const CString& strText)
{
    if (CVxLogMgr* log = LogMgr()) log->WriteLog(lpszClass, lpszTag, strText);
}

CString AnswerErrorText(ITSResult* pResult, CString* pNo)
{
    CString text;
    if (!pResult) return text;
    // When the deal manager supplies the text, *pNo is left untouched, as it is for a null result.
    if (CDealMgr::XferErrorCode(pResult->GetErrorCode(), text)) return text;
    CString no = pResult->GetErrorNo();
    if (pNo) *pNo = no;
    text.Format("%s(%s)", pResult->GetErrorMsg().GetString(), no.GetString());
    return text;
}

}  // namespace authwait
