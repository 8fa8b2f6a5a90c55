#include "orderbar/TradeBar.h"

#include "frame/DealMgr.h"
#include "frame/TradeConfigInfo.h"
#include "order/StockMgr2.h"
#include "win/Geometry.h"

IMPLEMENT_DYNCREATE(CTradeBarLayout, CObject)

CTradeBar::~CTradeBar() { delete m_pLayout; }

int CTradeBar::SetupMarketInfo(CDealMgr* pMgr, const CString& strTSID)
{
    m_nMarketCount = 0;
    if (!pMgr || strTSID.IsEmpty()) return 0;
    CTypedPtrArray<CPtrArray, CMarketInfo*> markets;
    m_nMarketCount = pMgr->GetSupportMarket(strTSID, markets);
    for (INT_PTR i = 0; i < markets.GetSize(); ++i) delete markets[i];
    return m_nMarketCount;
}

void CTradeBar::SetSupportTrade(DWORD dwSupport) { m_dwSupportTrade = dwSupport; }

void CTradeBar::SetLayoutHandler(CTradeBarLayout* pHandler, const CString& strName)
{
    if (pHandler != m_pLayout) delete m_pLayout;
    m_pLayout = pHandler;
    if (m_pLayout) m_pLayout->Init(strName);
}

BOOL CTradeBar::TradeBarCreate(CWnd* pParent)
{
    if (GetSafeHwnd()) return TRUE;
    CRect rc(0, 0, 0, 0);
    return CreateEx(0, "Static", "", pParent ? WS_CHILD : WS_POPUP, rc, pParent, 50530);
}
