// What the three send-and-wait dialogs share: the status line (650) and the
// detail line (651) under the order list, and the summary of a result.
#pragma once

#include "common/ColorCtrl.h"
#include "nxproxy/NXProxy.h"
#include "win/Collections.h"
#include "win/Controls.h"
#include "win/Dialog.h"

class COrder;

namespace authwait {

using CStatusLine = CColorCtrl<CFontCtrlEx<CStatic, 1, 18>>;
using CDetailLine = CColorCtrl<CFontCtrlEx<CStatic, 0, 15>>;

enum : UINT {
    IDS_ORDER_ERROR = 49139,     // "下單錯誤 (%s)"
    IDS_SEND_FAILED = 49161,     // "資料傳送失敗"
    IDS_SENDING = 49167,         // "資料送出中"
    IDS_PLEASE_QUERY = 49168,    // "請主動查詢委託情況或聯絡營業員"
    IDS_CLOSE = 49169,           // "關閉"
    IDS_SENT = 49170,            // "委託已送出"
    IDS_FAILED = 49171,          // "委託失敗"
    IDS_TIMEOUT = 49172,         // "作業逾時"
    IDS_EXECUTE = 49174,         // "委託執行"
    IDS_QUERY_ORDERS = 49182,    // "委託查詢"
    IDS_ACTION_BASE = 49510,     // plus the action
    IDS_INTERNAL_ERROR = 49335,  // "系統內部錯誤[下單]"
    IDS_NO_RESULT = 49143,       // "系統錯誤-無法取得結果"
    IDS_DATA_ERROR = 49146,      // "系統錯誤-內部資料錯誤"
    IDS_BATCH_SENT = 49481,      // "已送出"
    IDS_NOT_SENT = 49482,        // "未送出"
    IDS_SUCCEEDED_N = 49989,     // "%d筆成功"
    IDS_SUCCEEDED_SFU = 49990,   // "%d筆成功/%d筆失敗/%d筆未送出"
    IDS_SENT_N = 49993,          // "%d筆送出"
    IDS_SENT_SFU = 49994,        // "%d筆送出/%d筆失敗/%d筆未送出"
    IDS_REPLACE_WARN = 49484,    // "原委託已刪除，新委託未送出"
    IDS_REPLACE_CLOSE = 49488,   // the same, asking before the close
    IDS_REPLACE_LATE = 49485,    // a late cancel report: send the new order now?
    IDS_UNKNOWN_COUNT = 49486,   // "%d筆狀態不明"
    IDS_SOME_UNKNOWN = 49487,    // "部分委託狀態不明"
};

enum : DWORD { OFT_FAILED = 0x80 };
enum : UINT { IDS_STATE_UNKNOWN = 49483 };  // "狀態不明，請查詢委託"
enum : UINT { WM_WAIT_NOTICE = WM_USER + 309, WM_REQUEST_NOTICE = WM_USER + 313 };
enum : int { ORDER_NOT_SENT = -13 };

// The wait dialogs' title: "%s [%s]" of "委託執行" and the action's text.
CString WaitTitle(int nAction);

// The detail line's place in a wait dialog: on the row of the password label
// (where the status line starts) and the buttons, from a status-wide gap after
// the label's left edge to the close button. The confirmation keeps it hidden
// above that row; the wait dialogs show both lines there.
void PlaceDetailLine(CDialog* pDlg);

// Steps shared by the dialogs' initialisation: the status line moved beside the
// detail line and reading "資料送出中", the detail line emptied (with a
// narrowed font for broker type 8), both shown, button 8 reading "關閉".
void InitWaitLines(CDialog* pDlg, CStatusLine& status, CDetailLine& detail, CFont& detailFont);

// The summary line: kind 0 counts the orders sent, kind 1 those that
// succeeded; any other kind gives an empty text. With no failure and no
// unknown order it is the short form with the order count.
CString SummaryText(int nKind, int nOrders, int nGood, int nFailed, int nUnknown = 0);

// Counts of a list: failed (OFT 0x80), not sent (status -13), of unknown
// state (marked so by the parsers or the wait) and good.
struct Counts {
    int failed = 0;
    int notSent = 0;
    int unknown = 0;
    int good = 0;
};
Counts CountOrders(const CTypedPtrArray<CPtrArray, COrder*>& orders);

// The send road's outcome (CDealMgr::SendOutcome) of a list whose wait is
// over: unknown when any order may be live without an answer, sent when the
// service answered and took at least one order, else not sent.
int OutcomeOf(const CTypedPtrArray<CPtrArray, COrder*>& orders);
// Writes it to the caller's address (may be null).
void WriteOutcome(int* pOutcome, const CTypedPtrArray<CPtrArray, COrder*>& orders);

// Orders whose request the service would not take: "未送出", status -13.
void MarkNotSent(COrder* pOrder);

// A message box owned by the dialog with a string of the table.
void ShowBox(CWnd* pOwner, UINT nStringID);
void WriteLog(LPCSTR lpszClass, LPCSTR lpszTag, const CString& strText);
// "%s(%s)" of an answer's message and number, or the deal manager's text for
// the code; *pNo gets the number text when given.
CString AnswerErrorText(ITSResult* pResult, CString* pNo = nullptr);

}  // namespace authwait
