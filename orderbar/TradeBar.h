// The order bar as the host's set-up sees it: its market list, trade-support
// bits, start market, layout handler, quote and indicator switches, bar mode,
// window and the active market context. The contexts themselves and the bar's
// layout come with the order bar's own code; this is the surface they fill in.
#pragma once

#include "win/Object.h"
#include "win/String.h"
#include "win/Wnd.h"

#include <memory>

class CDealMgr;
using TRADE_TYPE = int32_t;

// A layout handler of the bar, named by class in the trading layout and made
// by name; the bar owns it.
class CTradeBarLayout : public CObject {
    DECLARE_DYNCREATE(CTradeBarLayout)
public:
    ~CTradeBarLayout() override = default;
    virtual void Init(const CString& strName) { m_strName = strName; }
    UINT GetMultiOrderStrID() const { return m_nMultiOrderStrID; }
    CString m_strName;
    UINT m_nMultiOrderStrID = 0;  // string id of the bar's multiple-order caption
};

// What the set-up asks of the bar's active market context.
class CTradeBarCtxInterface {
public:
    virtual ~CTradeBarCtxInterface() = default;
    virtual void SetTSID(CString strTSID) = 0;
    virtual void RestoreSwitchState(int nState) = 0;
    virtual void SetHostParam(int /*a*/, int /*b*/) {}
};

class CTradeBar : public CWnd {
public:
    CTradeBar() = default;
    ~CTradeBar() override;

    // The service's markets; 0 for an empty TSID, else the number read.
    int SetupMarketInfo(CDealMgr* pMgr, const CString& strTSID);
    void SetSupportTrade(DWORD dwSupport);
    void SetTrade(TRADE_TYPE eType) { m_eTrade = eType; }
    // Takes ownership; the previous handler is deleted.
    void SetLayoutHandler(CTradeBarLayout* pHandler, const CString& strName);
    void EnableQuote(int bEnable) { m_bQuote = bEnable; }
    void EnableIndicator(int bEnable) { m_bIndicator = bEnable; }
    int GetBarMode() const { return TRADEBAR_MODE; }
    void SetBarMode(int nMode) { TRADEBAR_MODE = nMode; }
    // The bar's window under the parent.
    BOOL TradeBarCreate(CWnd* pParent);
    CTradeBarCtxInterface* GetActiveTradeDlgInterface() const { return m_pActiveCtx; }
    void SetActiveTradeDlgInterface(CTradeBarCtxInterface* pCtx) { m_pActiveCtx = pCtx; }

    int TRADEBAR_MODE = 0;
    TRADE_TYPE m_eTrade = 0;
    DWORD m_dwSupportTrade = 0;
    int m_bQuote = 1;
    int m_bIndicator = 1;
    int m_nMarketCount = 0;
    CTradeBarLayout* GetLayoutHandler() const { return m_pLayout; }

private:
    CTradeBarLayout* m_pLayout = nullptr;
    CTradeBarCtxInterface* m_pActiveCtx = nullptr;
};
