// The dialogs the send road runs: the confirmation with the trading password,
// the three send-and-wait dialogs, the split prompt and the sell-first notice
// and reconfirmation. The road reaches them through this one table so that it
// stays a single road however each dialog is built; every entry runs its
// dialog modally and returns the dialog's result (IDOK is the only consent).
// A send-and-wait entry returns IDABORT when no request of it went out.
#pragma once

#include "frame/DealMgr.h"

#include <functional>

namespace vx::send {

struct ConfirmArgs {
    int nCreditType = 0;
    int bNewOrder = 0;     // actions 0 and 10
    int bShowPwd = 1;
    AUTH_OPTION eAction = AUTH_NEW;
};

struct SendDialogs {
    // The confirmation: fills the typed password and the user-forced flag on IDOK.
    std::function<int(CDealMgr::COrderList&, CWnd* pParent, const ConfirmArgs&, CString& strPwd, int& bForced)>
        confirm;
    // The send-and-wait dialog of one prepared request (send flag 1: the
    // request of a conditional order).
    std::function<int(CDealMgr::COrderList&, CWnd* pParent, int* pResult, ITSRequest* pRequest, AUTH_OPTION eAction,
                      int nSendFlag, int nAutoClose)>
        wait;
    // The batch dialog (two or more orders) and the cancel-and-replace dialog
    // (action 14); both prepare their requests with the confirmed password.
    std::function<int(CDealMgr::COrderList&, CWnd* pParent, int* pResult, AUTH_OPTION eAction, int nAutoClose,
                      const CString& strPwd)>
        wait2;
    std::function<int(CDealMgr::COrderList&, CWnd* pParent, int* pResult, AUTH_OPTION eAction, int nAutoClose,
                      const CString& strPwd)>
        wait3;
    // The split prompt: total lots, the piece size as stored, the number of pieces.
    std::function<int(int nTotal, int nPer, int nPieces)> split;
    // The sell-first dialog: mode 1 a notice (no orders), mode 0 the
    // reconfirmation of a refused sell with the service's message.
    std::function<int(CWnd* pParent, const CString& strMsg, CDealMgr::COrderList* pOrders, int nMode)> ot16;
    // The direct road and the special sends of the trade center.
    std::function<int(CDealMgr::COrderList&, AUTH_OPTION eAction, CWnd* pNotify, CWnd* pResultWnd)> direct;
    std::function<int(CDealMgr::COrderList&, AUTH_OPTION eAction, CWnd* pOwner, CWnd* pResultWnd)> special;
    // The expansion of an order on a group account into one order per member
    // (with the zero-quantity question); 1 when the list received them.
    std::function<int(CDealMgr::COrderList* pOut, COrder* pOrder, CWnd* pOwner)> group;
};

// The table the send road uses; a missing entry counts as a cancelled dialog
// (or, for the direct road, a list not taken).
SendDialogs& Dialogs();

}  // namespace vx::send
