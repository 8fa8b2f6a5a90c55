// CAuthWait: the modal dialog that submits one prepared trading-service request
// and waits for its answer while the user sees the orders. The request goes out
// through the deal manager's request tracker with this window as the target of
// the proxy's WM_USER+313 notice; the dialog gives up after 120 seconds, reads
// the answer into the orders with its result parsers, shows the outcome in the
// status and detail lines and in the list view (in result display), and closes
// by itself when every order was accepted and auto-close is on.
//
// The caller sets the notify window (WM_USER+309 1 when sent, 0 when the wait
// is over), the tracker with the address of a result code, the request with the
// action, auto-close, adds the orders and runs it with vxDoModal. The outcome
// address gets the send road's outcome (CDealMgr::SendOutcome) once the wait
// is over; the orders carry their own (failure bit, action text, imported
// numbers). A request the service would not take ends the dialog at once with
// IDABORT, after a message, its orders marked not sent.
#pragma once

#include "confirm/AuthWaitBase.h"
#include "confirm/AuthWaitParser.h"
#include "nxproxy/NXProxy.h"
#include "vxutil/CRequestTracker.h"

class CAuthWait : public CAuthWaitBase, public CAuthWaitParser {
    DECLARE_DYNAMIC(CAuthWait)
public:
    enum { TIMER_WAIT = 1, WAIT_MS = 120000 };

    CAuthWait(CWnd* pParent, int* pOutcome);
    ~CAuthWait() override;
    void SetRequestTracker(CRequestTracker* pTracker, int* pResultCode)
    {
        m_pTracker = pTracker;
        m_pResultCode = pResultCode;
    }
    void SetRequest(CComPtr<ITSRequest> spRequest, AUTH_OPTION eAction, int bConditional);

    // ---- state, for the send road and the tests --------------------------------
    int GetParseResult() const { return m_nParseResult; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    int SendRequest();
    // The request did not go out: the orders are not sent, the dialog ends.
    void EndNotSent();
    void OnRequestResult(int nCode);
    void ShowNoAnswer(UINT nStatusID);
    void ShowFailure(const CString& strMsg, ITSResult* pResult);

    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnClickClose();
    afx_msg LRESULT OnRequestNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
    int* m_pResultCode = nullptr;
    CRequestTracker* m_pTracker = nullptr;
    CComPtr<ITSRequest> m_spRequest;
    int m_nParseResult = 0;
};
