// CRequestTracker: waits in place for one trading-service request, or for a
// service object the proxy hands over later. Its notify record {window,
// WM_USER+313, the tracker itself as cookie} goes with the request; Wait then
// runs a nested message loop (other windows' handlers keep running) until the
// proxy's notice for that record arrives, the time-out passes on the platform
// clock, or a handler calls Abort. Only one wait runs at a time per tracker.
#pragma once

#include "nxproxy/NXProxy.h"
#include "win/WinTypes.h"

class CRequestTracker
{
public:
    CRequestTracker();
    virtual ~CRequestTracker();
    CRequestTracker(const CRequestTracker&) = delete;
    CRequestTracker& operator=(const CRequestTracker&) = delete;

    // hWnd receives the proxy's notices; nCapacity is how many requests the
    // owner tracks at most (at least 1). FALSE for a null window.
    BOOL Init(HWND hWnd, int nCapacity);
    // Ends a running wait (status -1) and forgets the window.
    void Fini();

    // Waits for the answer to pRequest (already sent with GetNotifyParam()),
    // or, with no request, for a service object. *pStatus: 0 answered, -2 time
    // out (the request is abandoned), the Abort value, -1 when the loop quits.
    // Returns 0 without waiting while another wait runs, else 1.
    BOOL Wait(ITSRequest* pRequest, int nTimeOutSec, int* pStatus);
    // Ends the running wait with the given status (abandoning its request).
    void Abort(int nStatus);
    // Puts the tracker's own window back into the notify record (a dialog may
    // have put its own there).
    void ResetNotifyParam();

    const NXP_NOTIFYPARAM* GetNotifyParam() const { return &m_NotifyParam; }
    // The service object that came with the last object notice (a new
    // reference in *ppObject); FALSE when none came.
    BOOL TakeTSObject(ITSObject** ppObject);

    // Non-zero while a request sent with the notify record is outstanding.
    int m_bWaiting = 0;
    // The notice code of the last answer.
    int m_nResult = 0;
    NXP_NOTIFYPARAM m_NotifyParam{};

private:
    bool IsMyNotice(const struct MSG& msg) const;

    HWND m_hWnd = nullptr;
    int m_nCapacity = 0;
    bool m_bInWait = false;
    bool m_bDone = false;
    int m_nDoneStatus = 0;
    CComPtr<ITSObject> m_spObject;
};
