// CTradeBarLayout: the order bar's layout handler. The host names its class in
// the trading layout; CTradeUtility::SetupTradeBar makes it by name and gives
// it to the bar, which owns it and calls Init with the trade-service id.
//
// The contexts call it: BarModeChange whenever their bar mode is set (and in
// bar modes 2 and 4 when a service's accounts are applied) to arrange the
// market buttons and the first control row; LayoutChange after their set-up
// and whenever a second-row control may come or go; ResetConditionPos to put
// the conditional-order button over the order button.
//
// The handler keeps nothing of a context between calls: the starting button
// rectangles, the shift it last applied and the row's right edge live in the
// context, and every call first undoes the stored shift, so that applying a
// layout again puts every control where the first call put it.
#pragma once

#include "win/Geometry.h"
#include "win/Object.h"
#include "win/String.h"

class CDialog;
class CTradeBar;
class CWnd;
using TRADE_TYPE = int32_t;

class CTradeBarLayout : public CObject {
    DECLARE_DYNCREATE(CTradeBarLayout)
public:
    CTradeBarLayout() = default;
    ~CTradeBarLayout() override = default;

    // Keeps the service's AutoOffset flag of its TradeDefault record.
    virtual void Init(const CString& strTSID);

    virtual int BarModeChange(CTradeBar* pBar, TRADE_TYPE eType, DWORD dwSupport, int bDisable);
    virtual int LayoutChange(CTradeBar* pBar, TRADE_TYPE eType);
    virtual int ResetConditionPos(CDialog* pDlg);

    int DoBarModeChange(CTradeBar* pBar, TRADE_TYPE eType, DWORD dwSupport, int bDisable);

    // Placement of a row given as a list of control ids.
    void LayoutItem(UINT nID, const UINT* pList, int nCount, int bShow, CDialog* pDlg);
    void LayoutItemHK(UINT nID, const UINT* pList, int nCount, int bShow, CDialog* pDlg);
    void DoLayoutItem(const UINT* pList, int nCount, int nIndex, CSize szShift, CDialog* pDlg);
    static int FindCtrlIdx(const UINT* pList, int nCount, UINT nID);
    static void AddHideCx(CWnd* pCtrl, CWnd* pNext, CSize& sz);

    int m_nFlags = 3;        // 2: the overseas market-price controls allowed; 4: list 679 instead of 671
    int m_bAutoOffset = 0;   // the service's AutoOffset
    int m_nCaptionID = -1;   // the overseas box 735's caption string, -1: the template's
    CString m_strName;       // the trade-service id Init was given
};
