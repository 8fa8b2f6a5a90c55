// CAuthWait3: a price change carried out as two orders. It cancels the order
// (action 11), waits until the trade service reports how much of it was
// cancelled (the order reports the deal manager posts to its running modal
// dialog as WM_USER+311 -25), then sends a new order for exactly that quantity
// at the new price (UserPrice, ModifyPT) from a message of its own
// (WM_USER+499). Timer 1 guards the whole change for 120 seconds.
//
// Once the time-out has been shown, a cancel report that still arrives does not
// send the new order by itself: the user is asked. Closing while the report is
// awaited (the original already cancelled) asks first, since the new order
// will then not be sent.
#pragma once

#include "confirm/AuthWaitBase.h"
#include "nxproxy/NXProxy.h"

class CAuthWait3 : public CAuthWaitBase {
    DECLARE_DYNAMIC(CAuthWait3)
public:
    enum {
        TIMER_GUARD = 1,
        TIMER_REQUEST = 2,
        GUARD_MS = 120000,
    };
    enum : UINT { WM_TRADE_CTX = WM_USER + 311, WM_NEW_ORDER = WM_USER + 499 };
    enum : int { CMD_ACT_REPORT = -25 };
    // Where the change stands.
    enum Stage { STAGE_CANCELLING, STAGE_AWAIT_REPORT, STAGE_NEW_ORDER, STAGE_DONE };
    using COrderList = CTypedPtrArray<CPtrArray, COrder*>;

    CAuthWait3(CWnd* pParent, int* pOutcome);
    ~CAuthWait3() override;
    void SetAuthOption(AUTH_OPTION eAction, int bConditional);
    // The trading password the user confirmed; the cancel and the new order carry it.
    void SetSendPassword(const CString& strPwd) { m_strPwdSend = strPwd; }

    static CString GetOrderKey(const COrder* pOrder);         // "%s-%d-%s" OrderNo, TT, ID
    static CString GetOrderKeyWithOID(const COrder* pOrder);  // "%s-%s-%d-%s" OrderNo, OID, TT, ID

    // ---- state, for the send road and the tests --------------------------------
    Stage GetStage() const { return m_eStage; }
    int GetOrgUserCancel() const { return m_nOrgUserCancel; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void DoRequest();
    void RecvActReport(COrder* pReport, int bAccepted);
    void OnRequestResult(int nCode, int bAnswered, int nKind);
    // An answer's error: its text as the order's action text.
    void TakeAnswerError(ITSResult* pResult, COrder* pOrder);

    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnClickClose();
    afx_msg LRESULT OnTradeCtxCommand(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnNewOrderAction(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
    CString m_strErrorMsg;
    CString m_strErrorNo;
    CString m_strOrderKeyWithOID;
    CString m_strOrderKey;
    int m_nOrgUserCancel = 0;
    // The day and session the confirmation showed: the new order leaves with
    // the day of its own moment, and a change is put to the trader first.
    CString m_strShownDate, m_strShownTiming;
    int m_nUserCancelVol = 0;
    Stage m_eStage = STAGE_CANCELLING;
    int m_bTimedOut = 0;
};
