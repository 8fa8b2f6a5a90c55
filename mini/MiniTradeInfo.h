// CMiniTradeInfo: the order options of a compact order window (session, credit
// class, price kind, condition, open or close, recommending broker, market) as
// a window keeps them and as an option sub-panel reports them with
// WM_USER+450. The defaults are those of a new order record. The record owns
// its broker list (each broker shared); the chosen broker, the market and the
// account record point into lists owned elsewhere.
#pragma once

#include "win/WinTypes.h"

#include <boost/shared_ptr.hpp>

#include <vector>

class CBrokerInfoData;
class CMarketInfo;
struct AccInfo;

class CMiniTradeInfo {
public:
    CMiniTradeInfo() = default;
    virtual ~CMiniTradeInfo() = default;
    CMiniTradeInfo(const CMiniTradeInfo&) = default;
    CMiniTradeInfo& operator=(const CMiniTradeInfo&) = default;

    int m_nTradeType = 999;      // NX_TT: 0 board lot, 2 fixed price, 1 odd lot; or the overseas trade type
    int m_nTradeClass = 0;       // NX_OT: 0 cash, 5 margin, 6 short
    int m_nPriceType = 0;        // NX_PT: 0 limit, 4 market, 5 good till cancelled
    int m_nCond = ' ';           // NX_COND: 'R', 'I', 'F'; ' ' not set
    int m_nOffset = 4;           // NX_OFFSET: 0 open, 1 close, 2 automatic, 3 day trade; 4 not set
    int m_nETT = -1;             // NX_ETT
    CBrokerInfoData* m_pBroker = nullptr;  // null: the whole market ("全市場撮合")
    CMarketInfo* m_pMarket = nullptr;
    std::vector<boost::shared_ptr<CBrokerInfoData>> m_arrBroker;
    AccInfo* m_pAccount = nullptr;  // decides whether margin and short sale are offered
};
