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

#include "confirm/AuthWaitBase.h"
#include "nxproxy/NXProxy.h"


class CAuthWait2 : public CAuthWaitBase {
    DECLARE_DYNAMIC(CAuthWait2)
public:
    enum { TIMER_SEND = 2 };
    using COrderList = CTypedPtrArray<CPtrArray, COrder*>;

    CAuthWait2(CWnd* pParent, int* pOutcome);
    ~CAuthWait2() override;
    void SetAuthOption(AUTH_OPTION eAction, int bConditional);
    // The trading password the user confirmed; every batch request carries it.
    void SetSendPassword(const CString& strPwd) { m_strPwdSend = strPwd; }

    // The group key of an order: the int of its fourth value slot, 0 without one.
    static int GetGroupKey(const COrder* pOrder);

    // ---- state, for the send road and the tests --------------------------------
    // Orders of unknown state: they may or may not have gone out.
    static int IsUnknown(const COrder* pOrder);
    int GetUnknownCount() const;
    // Batch requests the service took.
    int GetRequestsSent() const { return m_nRequestsSent; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void DoRequest();
    int ParseBatchResult(ITSResult* pResult, COrderList& arrBatch, int* pKind);
    void OnRequestResult(int nCode, int nKind);

    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnClickClose();
    DECLARE_MESSAGE_MAP()
    CString m_strErrorMsg;
    int m_bSending = 0;
    int m_nRequestsSent = 0;
};
