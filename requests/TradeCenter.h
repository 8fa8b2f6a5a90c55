// CTradeCenter: the request and result hub of the send pipeline, a member
// object of the deal manager with a hidden child window of its own. It tracks
// its requests with a request tracker of its own, hears the stock manager's
// relayed notices and polls with timer 1001 (every 200 ms).
#pragma once

#include "win/Wnd.h"
#include "vxutil/CRequestTracker.h"
#include "win/Collections.h"

class CDealMgr;

class CTradeCenter : public CWnd
{
public:
    enum : UINT { kPollTimer = 1001, kPollMs = 200, kWindowID = 9977 };

    CTradeCenter();
    ~CTradeCenter() override;

    // 0 when the deal manager has no window, or the window or tracker fails.
    int Init(CDealMgr* pDealMgr, UINT nID);
    int Term();

    // Windows that want the refreshed query lists (host).
    int AddNotifyWnd(HWND hWnd);
    int RemoveNotifyWnd(HWND hWnd);
    INT_PTR GetNotifyWndCount() const { return m_arrNotifyWnd.GetSize(); }

    CRequestTracker* GetRequestTracker() { return &m_RequestTracker; }

private:
    CDealMgr* m_pDealMgr = nullptr;
    CRequestTracker m_RequestTracker;
    CPtrArray m_arrNotifyWnd;
};
