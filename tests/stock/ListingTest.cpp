// The series the simulated data service lists, loaded at a moment: each
// product's months by its rule on that moment's trading date (the date a
// futures order entered then goes to), the weekly series of the coming
// Wednesdays, the continuous months, the calendar spreads, the expiry fields,
// and the option tree the stock manager builds from them.
#include "StockTestEnv.h"

#include "strategy/OptionCalcEng.h"
#include "support/Module.h"
#include "support/ProcessZone.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

struct Moment {
    int y, mo, d, h, mi;
};

struct Week {
    const char* product;  // "TX5"
    int expiry;
    const char* call;     // its 23000 call
};

struct Listing {
    Moment at;  // Taipei time
    const char* what;
    std::vector<const char*> futures;  // month codes, the spot month first
    std::vector<const char*> options;  // TXO's months
    size_t quarterly;                  // TXO's months from here on are its quarterly part
    std::vector<const char*> gto;
    std::vector<Week> weeklies;        // the nearest first
};

const Listing kListings[] = {
    {{2026, 12, 28, 10, 0}, "a Monday after December's expiry",
     {"A7", "B7", "C7", "F7", "I7"}, {"A7", "B7", "C7", "F7", "I7"}, 3, {"A7", "B7", "C7"},
     {{"TX5", 20261230, "TX523000L6"}, {"TX1", 20270106, "TX123000A7"}}},
    {{2027, 1, 20, 10, 0}, "January's last trading day, before the close",
     {"A7", "B7", "C7", "F7", "I7"}, {"A7", "B7", "C7", "F7", "I7"}, 3, {"A7", "B7", "C7"},
     {{"TX4", 20270127, "TX423000A7"}}},
    // January has closed for good at 13:30; the others trade until 13:45, and
    // the rule's new month comes with the next trading day.
    {{2027, 1, 20, 13, 35}, "January's last trading day, between its 13:30 close and the futures close",
     {"B7", "C7", "F7", "I7"}, {"B7", "C7", "F7", "I7"}, 2, {"B7", "C7"}, {{"TX4", 20270127, "TX423000A7"}}},
    {{2027, 1, 20, 14, 0}, "January's last trading day, after the futures close: Thursday's series",
     {"B7", "C7", "F7", "I7", "L7"}, {"B7", "C7", "D7", "F7", "I7"}, 3, {"B7", "C7", "D7"},
     {{"TX4", 20270127, "TX423000A7"}, {"TX1", 20270203, "TX123000B7"}}},
    {{2027, 1, 21, 10, 0}, "the day after January's expiry",
     {"B7", "C7", "F7", "I7", "L7"}, {"B7", "C7", "D7", "F7", "I7"}, 3, {"B7", "C7", "D7"},
     {{"TX4", 20270127, "TX423000A7"}, {"TX1", 20270203, "TX123000B7"}}},
    {{2027, 1, 27, 13, 35}, "a weekly's last trading day after its 13:30 close: the next weekly only",
     {"B7", "C7", "F7", "I7", "L7"}, {"B7", "C7", "D7", "F7", "I7"}, 3, {"B7", "C7", "D7"},
     {{"TX1", 20270203, "TX123000B7"}}},
    {{2027, 2, 22, 10, 0}, "a Monday with March the spot month",
     {"C7", "D7", "F7", "I7", "L7"}, {"C7", "D7", "E7", "F7", "I7"}, 3, {"C7", "D7", "E7"},
     {{"TX4", 20270224, "TX423000B7"}, {"TX1", 20270303, "TX123000C7"}}},
    {{2027, 3, 17, 10, 0}, "a quarterly expiry, before the close",
     {"C7", "D7", "F7", "I7", "L7"}, {"C7", "D7", "E7", "F7", "I7"}, 3, {"C7", "D7", "E7"},
     {{"TX4", 20270324, "TX423000C7"}}},
    {{2027, 12, 15, 17, 30}, "December's last trading day, in the night session: the next year's months",
     {"A8", "B8", "C8", "F8", "I8"}, {"A8", "B8", "C8", "F8", "I8"}, 3, {"A8", "B8", "C8"},
     {{"TX4", 20271222, "TX423000L7"}, {"TX5", 20271229, "TX523000L7"}}},
    {{2028, 2, 29, 10, 0}, "a leap day", {"C8", "D8", "F8", "I8", "L8"}, {"C8", "D8", "E8", "F8", "I8"}, 3,
     {"C8", "D8", "E8"}, {{"TX1", 20280301, "TX123000C8"}, {"TX2", 20280308, "TX223000C8"}}},
    {{2030, 6, 19, 22, 0}, "a quarterly expiry's night session: September in the monthly part",
     {"G0", "H0", "I0", "L0", "C1"}, {"G0", "H0", "I0", "L0", "C1"}, 3, {"G0", "H0", "I0"},
     {{"TX4", 20300626, "TX423000F0"}, {"TX1", 20300703, "TX123000G0"}}},
};

// The put month code of a call month code (A-L -> M-X).
std::string PutCode(const char* call) { return std::string(1, static_cast<char>(call[0] + 12)) + (call + 1); }

// The trade ids of a product's contracts of one kind (not its spot or its
// continuous months), in the store's order.
std::vector<std::string> TradeIds(const std::string& product, int symbolType, int subType)
{
    std::vector<std::string> out;
    for (const auto& in : vx::qds::Instruments())
        if (in->product == product && in->symbolType == symbolType && in->subType == subType && in->expiry &&
            in->id.find('*') == std::string::npos)
            out.push_back(in->tradeId);
    return out;
}

// The distinct expiries of a product's option series, in the store's order.
std::vector<int> Expiries(const std::string& product)
{
    std::vector<int> out;
    for (const auto& in : vx::qds::Instruments())
        if (in->product == product && in->symbolType == 9 && in->expiry && (out.empty() || out.back() != in->expiry))
            out.push_back(in->expiry);
    return out;
}

int ExpiryOf(const char* code)
{
    const int month = code[0] - 'A' + 1, digit = code[1] - '0';
    const int year = 2020 + digit + (digit < 6 ? 10 : 0);  // the tests' years: 2026 to 2031
    return vx::vxs::MonthlyExpiry(year * 100 + month);
}

std::vector<std::string> Prefixed(const std::string& prefix, const std::vector<const char*>& codes)
{
    std::vector<std::string> out;
    for (const char* c : codes) out.push_back(prefix + c);
    return out;
}

TEST_F(StockTest, EachMomentListsTheSeriesItsTradingDateTrades)
{
    ASSERT_EQ(Start(), 1);
    for (const Listing& l : kListings) {
        const std::time_t at = vxtest::TaipeiMoment(l.at.y, l.at.mo, l.at.d, l.at.h, l.at.mi);
        SCOPED_TRACE(l.what);
        ASSERT_TRUE(vx::qds::LoadData(vxtest::InstrumentDir(), at));
        for (const char* product : {"TXF", "MXF", "TEF", "GTF"}) {
            SCOPED_TRACE(product);
            const std::string code = product;
            EXPECT_EQ(TradeIds(code, 6, 1), Prefixed(code, l.futures));
            std::vector<std::string> spreads;
            for (size_t i = 1; i < l.futures.size(); ++i) spreads.push_back(code + l.futures[0] + "/" + l.futures[i]);
            EXPECT_EQ(TradeIds(code, 6, 0), spreads);  // the near month against each later one
            const auto* nearMonth = vx::qds::Find((code + "*1.TF").c_str());
            const auto* nextMonth = vx::qds::Find((code + "*2.TF").c_str());
            ASSERT_NE(nearMonth, nullptr);
            ASSERT_NE(nextMonth, nullptr);
            EXPECT_EQ(nearMonth->tradeId, code + l.futures[0]);
            EXPECT_EQ(nextMonth->tradeId, code + l.futures[1]);
            for (const char* month : l.futures) {
                const auto* contract = vx::qds::Find((code + month + ".TF").c_str());
                ASSERT_NE(contract, nullptr) << month;
                EXPECT_EQ(contract->expiry, ExpiryOf(month)) << month;
                EXPECT_EQ(contract->text.at(vx::qds::fld::Expiry), std::to_string(ExpiryOf(month))) << month;
            }
        }
        std::vector<int> txo;
        for (const char* m : l.options) txo.push_back(ExpiryOf(m));
        EXPECT_EQ(Expiries("TXO"), txo);
        for (size_t i = 0; i < l.options.size(); ++i) {
            const std::string m = l.options[i];
            SCOPED_TRACE("TXO " + m);
            EXPECT_NE(vx::qds::Find(("TXO23000" + m + ".TF").c_str()), nullptr);
            EXPECT_NE(vx::qds::Find(("TXO23000" + PutCode(m.c_str()) + ".TF").c_str()), nullptr);
            // 22,300 lies beyond the 3 % band: the quarterly part steps 200 there.
            EXPECT_EQ(vx::qds::Find(("TXO22300" + m + ".TF").c_str()) != nullptr, i < l.quarterly);
            EXPECT_NE(vx::qds::Find(("TXO22200" + m + ".TF").c_str()), nullptr);
        }
        std::vector<int> gto;
        for (const char* m : l.gto) gto.push_back(ExpiryOf(m));
        EXPECT_EQ(Expiries("GTO"), gto);
        for (const char* week : {"TX1", "TX2", "TX3", "TX4", "TX5"}) {
            const Week* listed = nullptr;
            for (const Week& w : l.weeklies)
                if (std::string(w.product) == week) listed = &w;
            EXPECT_EQ(Expiries(week), listed ? std::vector<int>{listed->expiry} : std::vector<int>{}) << week;
            if (!listed) continue;
            const auto* call = vx::qds::Find((std::string(listed->call) + ".TF").c_str());
            ASSERT_NE(call, nullptr) << listed->call;
            EXPECT_EQ(call->tradeId, listed->call);
            EXPECT_NE(call->ext.at(3).find(std::string(" V6=\"") + week[2] + "\""), std::string::npos) << call->ext.at(3);
            EXPECT_NE(vx::qds::Find((std::string(week) + "23050" + (listed->call + 8) + ".TF").c_str()), nullptr)
                << "weeklies 50 apart";
        }
        // The option tree the stock manager builds: TXO, the weeklies nearest first, GTO.
        CStockMgr2::arrOption.Clean();
        CStockMgr2::arrOption.m_nGroupType = 5;
        CStockMgr2::arrOption.Refresh(&CStockMgr2::mapInfodata);
        std::vector<std::string> products, expected{"TXO"};
        for (INT_PTR i = 0; i < CStockMgr2::arrOption.GetSize(); ++i)
            products.push_back(CStockMgr2::arrOption[i]->szName);
        for (const Week& w : l.weeklies) expected.push_back(w.product);
        expected.push_back("GTO");
        EXPECT_EQ(products, expected);
        if (CStrikeMonth* txo = CStockMgr2::arrOption.Lookup("TXO")) {
            const int spot = ExpiryOf(l.options[0]) / 100;
            EXPECT_NE(txo->GetStrikeListOnMonth(spot / 100, spot % 100), nullptr);
        }
    }
}

// On its last trading day an expiring series is priced with what is left of
// its last session, as the module's own time left counts it (a whole day until
// the 08:45 open, none at the 13:30 close): the premiums the service quotes
// and the values the module computes agree, where a whole day of time value
// stood in the quote until the close.
TEST_F(StockTest, AnExpiringSeriesIsPricedWithWhatIsLeftOfItsLastSession)
{
    ASSERT_EQ(Start(), 1);
    struct Case {
        int h, mi;
        double daysLeft;
    };
    const Case cases[] = {{8, 0, 1.0}, {10, 0, 3.5 / 4.75}, {13, 15, 0.25 / 4.75}};
    double before = 1e9;
    OptionCalcEng::COptionCalcEng::Set_RisklessR(0.02);  // info.txt's rate
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << ":" << c.mi);
        ASSERT_TRUE(vx::qds::LoadData(vxtest::InstrumentDir(), vxtest::TaipeiMoment(2027, 1, 20, c.h, c.mi)));
        const auto* call = vx::qds::Find("TXO23000A7.TF");
        ASSERT_NE(call, nullptr);
        const double premium = call->quote.at(vx::qds::fld::Last) / 10.0;
        const double value = OptionCalcEng::COptionCalcEng::CalcOptBS(1, 23000, 23000, 0.18, c.daysLeft);
        EXPECT_NEAR(premium, value, 1.0);  // the quote stands on the premium's tick grid
        EXPECT_LT(premium, before);        // the time value runs out with the session
        before = premium;
    }
}

// Without a moment the data is listed at the clock's now.
TEST_F(StockTest, ALoadWithoutAMomentListsAtTheClock)
{
    clock.SetTime(vxtest::TaipeiMoment(2027, 2, 22, 10, 0));
    ASSERT_TRUE(vx::qds::LoadData(vxtest::InstrumentDir()));
    const auto* nearMonth = vx::qds::Find("TXF*1.TF");
    ASSERT_NE(nearMonth, nullptr);
    EXPECT_EQ(nearMonth->tradeId, "TXFC7");
    EXPECT_EQ(vx::qds::Find("TXFA7.TF"), nullptr);
}

}  // namespace
