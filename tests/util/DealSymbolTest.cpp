// The deal manager's symbol answers on the live services: the full and trade
// symbol ids, the regular symbol of an all-day-trading symbol, and the proxy
// family's JSON data question.
#include "LiveUtilEnv.h"

#include "qdproxy/QDSim.h"

#include <string>

namespace utiltest {
namespace {

class DealSymbolTest : public LiveUtil
{
};

TEST_F(DealSymbolTest, FullAndTradeSymbolIds)
{
    EXPECT_STREQ(deal->GetSymbolFullID(stocks, "2330", "TW", 1), "2330.TW");
    EXPECT_STREQ(deal->GetSymbolFullID("aapl", "US", 16), "AAPL.US");  // the stock manager of the process
    EXPECT_STREQ(deal->GetSymbolFullID("2330", "TW", 16), "");
    EXPECT_STREQ(deal->GetSymbolFullID(nullptr, "2330", "TW", 1), "");
    EXPECT_FALSE(deal->GetTradeSymbolName("2330.tw", 1).IsEmpty());
    EXPECT_TRUE(deal->GetTradeSymbolName("2330.TW", 16).IsEmpty());
}

TEST_F(DealSymbolTest, RegularSymbolOfAnAllDayTradingSymbol)
{
    // The all-day twin of the January 23,000 call: product TXON, and the
    // regular series names it as its network id.
    vx::qds::Instrument twin;
    twin.id = "TXON23000A7.TF";
    twin.tradeId = "TXON23000A7";
    twin.product = "TXON";
    twin.exchCode = "TF";
    twin.symbolType = 9;
    vx::qds::AddInstrument(twin);
    vx::qds::FindMutable("TXO23000A7.TF")->nid = "TXON23000A7";

    CString regular = "kept";
    EXPECT_EQ(deal->IsAllDayTradeSymbol(2, "TXON23000A7.TF", regular), 0);  // mode 3 only
    EXPECT_STREQ(regular, "kept");
    EXPECT_EQ(deal->IsAllDayTradeSymbol(3, "TXO23000A7.TF", regular), 0);   // product not ending in N
    EXPECT_STREQ(regular, "kept");
    EXPECT_NE(deal->IsAllDayTradeSymbol(3, "TXON23000A7.TF", regular), 0);
    EXPECT_STREQ(regular, "TXO23000A7.TF");
    // A product ending in N whose regular series does not name it: no answer, and the text emptied.
    vx::qds::FindMutable("TXO23000A7.TF")->nid.clear();
    regular = "kept";
    EXPECT_EQ(deal->IsAllDayTradeSymbol(3, "TXON23000A7.TF", regular), 0);
    EXPECT_TRUE(regular.IsEmpty());
}

TEST_F(DealSymbolTest, OddLotHedgeQuestionInJson)
{
    struct Case {
        const char *stock, *id, *day;  // the stock's odd-lot day-trade field
        const char* want;
    } cases[] = {{"2330", "2330.TW", "1", "2"}, {"2317", "2317.TW", "2", "1"}, {"2409", "2409.TW", "0", "0"}};
    for (const Case& c : cases) vx::qds::FindMutable(c.id)->text[878] = c.day;
    for (const Case& c : cases) {
        std::string ask = std::string(R"({"CMD":"getoddcanhedge","StockID":")") + c.stock + R"(","TradeID":"A1"})";
        EXPECT_STREQ(deal->GetData(ask.c_str()), c.want) << c.stock;
        // An account the service does not have changes nothing.
        ask = std::string(R"({"CMD":"GetOddCanHedge","StockID":")") + c.stock + R"(","TradeID":"ZZ"})";
        EXPECT_STREQ(deal->GetData(ask.c_str()), c.want) << c.stock;
    }
    for (const char* refused : {"", "{", "[1]", R"({"CMD":"Other","StockID":"2330"})", R"({"CMD":7})"})
        EXPECT_TRUE(deal->GetData(refused).IsEmpty()) << refused;
    EXPECT_TRUE(deal->GetData(nullptr).IsEmpty());
    EXPECT_STREQ(deal->GetData(R"({"CMD":"GetOddCanHedge","StockID":"NOSUCH","TradeID":"A1"})"), "0");
}

}  // namespace
}  // namespace utiltest
