// The order bar's replaceable layout handler: named by class in the trading
// layout, made by name, owned by the bar. It places the active context's
// controls for the bar modes 2 and 4 and tells each context how far right its
// controls reach (the corner limit).
#pragma once

#include "win/Object.h"
#include "win/String.h"

class CTradeBar;
using TRADE_TYPE = int32_t;

class CTradeBarLayout : public CObject {
    DECLARE_DYNCREATE(CTradeBarLayout)
public:
    ~CTradeBarLayout() override = default;
    virtual void Init(const CString& strName) { m_strName = strName; }
    // Lays the active context out for bar modes 2 and 4; the handler of the
    // plain layout keeps the template's places.
    virtual int BarModeChange(CTradeBar* pBar, TRADE_TYPE eType, DWORD dwSupport, int bNotConnected);
    UINT GetMultiOrderStrID() const { return m_nMultiOrderStrID; }
    CString m_strName;
    UINT m_nMultiOrderStrID = 0;  // string id of the bar's multiple-order caption
};
