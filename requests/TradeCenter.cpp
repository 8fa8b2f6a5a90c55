// CTradeCenter: its hidden window, request tracker, stock-manager registration
// and poll timer.
#include "requests/TradeCenter.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "order/StockMgr2.h"
#include "win/WinApi.h"

CTradeCenter::CTradeCenter() = default;

CTradeCenter::~CTradeCenter()
{
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

int CTradeCenter::Init(CDealMgr* pDealMgr, UINT nID)
{
    if (!pDealMgr || !::IsWindow(pDealMgr->GetSafeHwnd())) return 0;
    m_pDealMgr = pDealMgr;
    if (!m_hWnd || !::IsWindow(m_hWnd)) {
        if (!CreateEx(0, nullptr, "", WS_CHILD, 0, 0, 0, 0, pDealMgr->GetSafeHwnd(),
                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID))))
            return 0;
    }
    if (!m_RequestTracker.Init(m_hWnd, 100)) return 0;
    if (CStockMgr2* stocks = StockMgr()) stocks->AddNotifyWnd(m_hWnd, 1);  // every relayed notice
    // The poll re-queries stale orders and fills once the host switched the
    // query data on; nothing is stale until the send pipeline marks it.
    ::SetTimer(m_hWnd, kPollTimer, kPollMs, nullptr);
    return 1;
}

int CTradeCenter::Term()
{
    if (CStockMgr2* stocks = StockMgr()) stocks->RemoveNotifyWnd(m_hWnd);
    m_RequestTracker.Fini();
    m_arrNotifyWnd.RemoveAll();
    if (m_hWnd && ::IsWindow(m_hWnd)) {
        ::KillTimer(m_hWnd, kPollTimer);
        DestroyWindow();
    }
    return 1;
}

int CTradeCenter::AddNotifyWnd(HWND hWnd)
{
    for (INT_PTR i = 0; i < m_arrNotifyWnd.GetSize(); ++i)
        if (m_arrNotifyWnd[i] == hWnd) return 0;
    m_arrNotifyWnd.Add(hWnd);
    return 1;
}

int CTradeCenter::RemoveNotifyWnd(HWND hWnd)
{
    for (INT_PTR i = 0; i < m_arrNotifyWnd.GetSize(); ++i) {
        if (m_arrNotifyWnd[i] == hWnd) {
            m_arrNotifyWnd.RemoveAt(i);
            return 1;
        }
    }
    return 0;
}
