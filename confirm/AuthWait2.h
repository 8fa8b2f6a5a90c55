// CAuthWait2: the batch send-and-wait dialog of the confirmed road for two or
// more orders. Once shown it cuts the list into batches of consecutive orders
// with the same group key (an order without an integer key counts as key 0),
// and for each batch in turn prepares and signs one request, sends it, waits
// for the answer through the deal manager (up to 120 seconds) and reads it into
// the batch's orders, each order with its own outcome (accepted, refused, or
// of unknown state when the answer says nothing of it). It stops at the first
// batch whose send or wait fails: a batch the service would not take is not
// sent, one taken without an answer is of unknown state (it may have reached
// the exchange), and the orders after it are marked not sent. It ends with a
// status line and a summary, writes the send road's outcome (CDealMgr::
// SendOutcome) to the caller's address, and closes by itself when auto-close
// is on and every order went through.
#pragma once

#include "confirm/AuthConfirm.h"
#include "confirm/AuthWaitLines.h"
#include "nxproxy/NXProxy.h"


class CAuthWait2 : public CAuthConfirm {
    DECLARE_DYNAMIC(CAuthWait2)
public:
    enum { IDC_STATUS_LINE = 650, IDC_DETAIL_LINE = 651, TIMER_SEND = 2 };
    using COrderList = CTypedPtrArray<CPtrArray, COrder*>;

    CAuthWait2(CWnd* pParent, int* pOutcome);
    ~CAuthWait2() override;

    void SetNotifyWnd(HWND hWnd) { m_hNotifyWnd = hWnd; }
    void SetAuthOption(AUTH_OPTION eAction, int bConditional);
    void SetAutoClose(int bAutoClose) { m_bAutoClose = bAutoClose; }
    // The trading password the user confirmed; every batch request carries it.
    void SetSendPassword(const CString& strPwd) { m_strPwdSend = strPwd; }

    // The group key of an order: the int of its fourth value slot, 0 without one.
    static int GetGroupKey(const COrder* pOrder);

    // ---- state, for the send road and the tests --------------------------------
    int IsFinished() const { return m_bFinished; }
    int IsResultShown() const { return m_bResultShown; }
    // Orders of unknown state: they may or may not have gone out.
    static int IsUnknown(const COrder* pOrder);
    int GetUnknownCount() const;
    // Batch requests the service took.
    int GetRequestsSent() const { return m_nRequestsSent; }
    CString GetStatusText() const;
    CString GetDetailText() const;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void DoRequest();
    int ParseBatchResult(ITSResult* pResult, COrderList& arrBatch, int* pKind);
    void OnRequestResult(int nCode, int nKind);

    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnClickClose();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    HWND m_hNotifyWnd = nullptr;
    int* m_pOutcome = nullptr;
    int m_bAutoClose = 0;
    int m_bFinished = 0;
    int m_bConditional = 0;
    CFont m_fontDetail;
    CString m_strErrorMsg;
    authwait::CStatusLine m_stStatus;
    authwait::CDetailLine m_stDetail;
    int m_bResultShown = 0;
    int m_bSending = 0;
    int m_nRequestsSent = 0;
};
