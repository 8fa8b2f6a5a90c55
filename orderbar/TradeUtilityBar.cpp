// CTradeUtility::SetupTradeBar: the host's set-up of an order bar it embeds
// (market list, layout handler, trade support, mode, quote, starting market,
// the window and its active context). Defined beside the bar it sets up.
#include "common/TradeUtility.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXObj.h"
#include "orderbar/TradeBar.h"
#include "xtp/XTPPropExchange.h"

int CTradeUtility::SetupTradeBar(const char* lpszTSID, CTradeBar* pBar, CWnd* pParent, int nBarMode, int nQuote,
                                 CString strLayoutClass, unsigned long nStartMarket)
{
    CDealMgr* mgr = DealMgr();
    if (!pBar || !mgr) return 0;
    CString tsid(lpszTSID ? lpszTSID : "");
    pBar->SetupMarketInfo(mgr, tsid);

    // The layout names its handler class: only a class of the layout-handler
    // family is ever created from that configuration text.
    if (CRuntimeClass* cls = CXTPPropExchange::FindRuntimeClass(strLayoutClass)) {
        CTradeBarLayout* handler = nullptr;
        if (cls->IsDerivedFrom(RUNTIME_CLASS(CTradeBarLayout)))
            handler = DYNAMIC_DOWNCAST(CTradeBarLayout, cls->CreateObject());
        pBar->SetLayoutHandler(handler, tsid);
    }

    DWORD support = 0;
    if (!NXGetTSServiceType(tsid, &support)) support = 0;
    pBar->SetSupportTrade(support);

    pBar->TRADEBAR_MODE = nBarMode;
    pBar->EnableQuote(nQuote);
    pBar->EnableIndicator(0);

    TRADE_TYPE start = 0;
    switch (nStartMarket) {
    case 3: start = 1; break;
    case 4: start = 5; break;
    case 5: start = 6; break;
    case 6: start = 7; break;
    default: start = 0; break;
    }
    pBar->SetTrade(start);

    pBar->TradeBarCreate(pParent);
    pBar->SetOwner(pParent);

    CTradeBarCtxInterface* ctx = pBar->GetActiveTradeDlgInterface();
    if (!ctx) return 0;
    ctx->SetTSID(tsid);
    ctx->RestoreSwitchState(4);
    ctx->SetHostParam(mgr->GetCreditType(), 0);
    return 1;
}
