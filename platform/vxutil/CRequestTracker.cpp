// CRequestTracker: the nested wait for a proxy notice.
#include "vxutil/CRequestTracker.h"

#include "win/WinApi.h"
#include "win/Wnd.h"

namespace {
// The time-out timer lives on the tracker's window under an id that the
// module's own timers (1001, request sequence numbers 1..999) never use.
constexpr UINT_PTR kTimeoutTimer = 0x7E57;
}

CRequestTracker::CRequestTracker() = default;

CRequestTracker::~CRequestTracker()
{
    Fini();
}

BOOL CRequestTracker::Init(HWND hWnd, int nCapacity)
{
    if (!hWnd) return FALSE;
    m_hWnd = hWnd;
    m_nCapacity = nCapacity < 1 ? 1 : nCapacity;
    ResetNotifyParam();
    m_bWaiting = 0;
    m_nResult = 0;
    return TRUE;
}

void CRequestTracker::Fini()
{
    // When a handler inside the nested loop calls this, Abort only marks the wait as done; Wait
    // itself returns after that handler has come back.
    if (m_bInWait) Abort(-1);
    m_spObject.Release();
    m_hWnd = nullptr;
    m_NotifyParam = NXP_NOTIFYPARAM{};
}

void CRequestTracker::ResetNotifyParam()
{
    m_NotifyParam.hWnd = m_hWnd;
    m_NotifyParam.uMsg = NXP_WM_NOTIFY;
    // The object's address is the cookie, so several trackers can share one window and still tell
    // their notices apart.
    m_NotifyParam.lCookie = reinterpret_cast<LPARAM>(this);
}

BOOL CRequestTracker::TakeTSObject(ITSObject** ppObject)
{
    if (!ppObject) return FALSE;
    *ppObject = m_spObject.Detach();
    return *ppObject != nullptr;
}

bool CRequestTracker::IsMyNotice(const MSG& msg) const
{
    // Message and cookie must both match, but either window will do, because the record may name a
    // dialog's window instead of the tracker's own.
    return msg.message == m_NotifyParam.uMsg && msg.lParam == m_NotifyParam.lCookie &&
           (msg.hwnd == m_NotifyParam.hWnd || msg.hwnd == m_hWnd);
}

void CRequestTracker::Abort(int nStatus)
{
    // The first ending wins: Abort(5) followed by Abort(7) leaves status 5.
    if (!m_bInWait || m_bDone) return;
    m_bDone = true;
    m_nDoneStatus = nStatus;
}

BOOL CRequestTracker::Wait(ITSRequest* pRequest, int nTimeOutSec, int* pStatus)
{
    // A handler run by the loop below can call Wait again on this tracker. It is turned away here,
    // before the running wait's state or *pStatus is touched.
    if (m_bInWait || !m_hWnd) return FALSE;
    int localStatus = 0;
    int& status = pStatus ? *pStatus : localStatus;
    CComPtr<ITSRequest> request(pRequest);

    m_bInWait = true;
    m_bDone = false;
    m_nDoneStatus = 0;
    m_bWaiting = 1;
    m_nResult = 0;
    // Drops an object left from an earlier wait, so that TakeTSObject cannot hand it out as this
    // wait's result.
    if (!request) m_spObject.Release();

    // Fini may clear m_hWnd while the loop runs; the copy still identifies the timer and lets it
    // be killed afterwards.
    HWND timerWnd = m_hWnd;
    UINT timeoutMs = nTimeOutSec > 0 ? static_cast<UINT>(nTimeOutSec) * 1000u : 0u;
    bool timed = timeoutMs > 0 && SetTimer(timerWnd, kTimeoutTimer, timeoutMs, nullptr) != 0;
    // A time-out of zero or less skips the loop and ends with -2, which also abandons a given
    // request.
    if (timeoutMs == 0) {  // nothing to wait for
        m_bDone = true;
        m_nDoneStatus = -2;
    }

    while (!m_bDone) {
        MSG msg{};
        if (!GetMessageA(&msg, nullptr, 0, 0)) {
            PostQuitMessage(static_cast<int>(msg.wParam));  // let the outer loop see it too
            m_bDone = true;
            m_nDoneStatus = -1;
            break;
        }
        // Caught before dispatch, so the window's own timer handling does not see this id.
        if (msg.message == WM_TIMER && msg.hwnd == timerWnd && msg.wParam == kTimeoutTimer) {
            m_bDone = true;
            m_nDoneStatus = -2;
            break;
        }
        if (IsMyNotice(msg)) {
            if (!request) {
                // An object notice carries one reference to the service object.
                m_spObject.Attach(reinterpret_cast<ITSObject*>(msg.wParam));
                m_nResult = 0;
            } else {
                m_nResult = static_cast<int>(msg.wParam);
            }
            m_bDone = true;
            m_nDoneStatus = m_nResult;
            break;
        }
        // As the framework's own pump does: dialogs keep their keyboard handling.
        if (!AfxPreTranslateMessage(&msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }

    if (timed) KillTimer(timerWnd, kTimeoutTimer);
    status = m_nDoneStatus;
    // Every non-zero status abandons the request, including an answer whose notice code is not 0;
    // Abort(0) does not.
    if (status != 0 && request) request->Abandon();
    m_bWaiting = 0;
    m_bInWait = false;
    return TRUE;
}
