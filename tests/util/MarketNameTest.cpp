// Markets and symbols on the live services: the market name by trade type, the
// overseas trade type of a view code, the overseas volume check, and the full
// symbol id of a typed symbol.
#include "LiveUtilEnv.h"

#include "common/StockWarning.h"
#include "common/TradeViewParser.h"
#include "frame/TradeConfigInfo.h"
#include "common/TradeSymbolUtil.h"
#include "order/Order.h"

namespace utiltest {
namespace {

class MarketNameTest : public LiveUtil
{
protected:
    void SetUp() override
    {
        LiveUtil::SetUp();
        // An overseas market of trade type 101 in the active service's list.
        auto& markets = deal->GetActServiceMarketInfo();
        overseas = new CMarketInfo("US", "US", "US", 21, NX_DEAL_HK, 3);
        overseas->m_nTT = 101;
        markets.Add(overseas);
    }
    CMarketInfo* overseas = nullptr;
};

TEST_F(MarketNameTest, NameAndTradeTypeFollowTheListedMarkets)
{
    CString name = "old";
    EXPECT_EQ(GetExchMarketName(101, deal, name), 1);
    EXPECT_STREQ(name, "US");
    struct Case {
        int tt;
        CDealMgr* mgr;
    } refused[] = {{99, deal}, {102, deal}, {101, nullptr}};
    for (const Case& c : refused) {
        name = "old";
        EXPECT_EQ(GetExchMarketName(c.tt, c.mgr, name), 0) << c.tt;
        EXPECT_TRUE(name.IsEmpty()) << c.tt;
    }
    EXPECT_EQ(CTradeViewParser::ParseHKTT("1"), 101);
    EXPECT_EQ(CTradeViewParser::ParseHKTT("2"), 100);  // not listed: the first overseas type
    EXPECT_EQ(CTradeViewParser::ParseHKTT(""), 100);
}

TEST_F(MarketNameTest, OverseasVolumeCheck)
{
    COrder order;
    order.eType = NX_DEAL_HK;
    order.eTT = static_cast<NX_TT>(101);
    order.strProdID = "0700.HK";
    order.nVol = 1000;
    EXPECT_EQ(CheckHKOrderVol(&order, deal), 1);
    EXPECT_EQ(CheckHKOrderVol(&order, nullptr), 0);
    EXPECT_EQ(CheckHKOrderVol(nullptr, deal), 0);
    // The same check refuses a board-lot stock order above its largest quantity.
    order.eType = NX_DEAL_STOCK;
    order.eTT = NX_TT_STOCK;
    order.strProdID = "2330.TW";
    order.nVol = 500 * order.GetVolUnit();
    EXPECT_EQ(CheckHKOrderVol(&order, deal), 0);
    order.nVol = 499 * order.GetVolUnit();
    EXPECT_EQ(CheckHKOrderVol(&order, deal), 1);
}

TEST_F(MarketNameTest, FullSymbolIdOfATypedSymbol)
{
    struct Case {
        const char *symbol, *exch;
        int type;
        const char* want;
    } cases[] = {
        {"2330", "TW", 1, "2330.TW"},       // the exchange is added
        {"2330.tw", "US", 1, "2330.TW"},    // a full id is taken as it is
        {"aapl", "US", 16, "AAPL.US"},
        {"2330", "TW", 16, ""},             // the symbol type must match
        {"台積電", "TW", 1, "2330.TW"},     // by name, on the named exchange
        {"台積電", "US", 1, ""},
        {"9999", "TW", 1, ""},
    };
    for (const Case& c : cases) EXPECT_STREQ(GetSymbolFullID(stocks, c.symbol, c.exch, c.type), c.want) << c.symbol;
    EXPECT_FALSE(GetTradeSymbolName(stocks, "2330.tw", 1).IsEmpty());
    EXPECT_TRUE(GetTradeSymbolName(stocks, "2330.TW", 16).IsEmpty());
    EXPECT_TRUE(GetTradeSymbolName(stocks, "2330", 1).IsEmpty());  // no exchange part
}

}  // namespace
}  // namespace utiltest
