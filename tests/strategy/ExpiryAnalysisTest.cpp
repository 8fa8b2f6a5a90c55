// Strategies analysed on the last trading day of their near month: at 10:00
// with part of the session left, after the 13:30 close, the day after and two
// days after. The contracts are the test's own (a TAIEX-like product "TXV"
// whose March series expires on Wednesday 2027-03-17 and April series on
// 2027-04-21), so the moment is free of the listing of the data set.
#include "StrategyEnv.h"

#include "ridavuv/StockKey.h"
#include "strategy/StrategyObj.h"
#include "support/ProcessZone.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using OptionCalcEng::COptionCalcEng;

namespace {

class ExpiryAnalysisTest : public StrategyEnvTest {
protected:
    void SetUp() override {
        StrategyEnvTest::SetUp();
        vx::qds::OptionProduct p;
        p.code = "TXV";
        p.name = "TXV";
        p.underlying = "TXV";
        p.underlyingPrice = 23000;
        p.months = {202703, 202704};
        p.expiries = {20270317, 20270421};
        p.strikes = {22800, 23000, 23200};
        ASSERT_GT(vx::qds::AddOptionProduct(p), 0);
        Text(kSpot, 219, "0.18");  // pricing volatility, a fraction
        Text(kSpot, 185, "18");    // probability volatility, per cent
        Price(kSpot, 23000);
        mgr->AddPoolStockKey(kSpot, 0);
        target = mgr->GetPoolStockKey(kSpot);
        ASSERT_NE(target, nullptr);
    }
    void TearDown() override {
        if (target) mgr->DelPoolStockKey(target);
        StrategyEnvTest::TearDown();
    }

    static std::string Id(int strike, bool call, int month) {
        return "TXV" + std::to_string(strike) + static_cast<char>((call ? 'A' : 'M') + month - 1) + "7.TF";
    }
    OptionLegItem* Leg(int strike, bool call, int buy, double price, int month) {
        const std::string id = Id(strike, call, month);
        Price(id, price);
        auto s = std::make_unique<CSymbolInfoFutOpt>();
        std::strncpy(s->szSymbolID, id.c_str(), sizeof(s->szSymbolID) - 1);
        s->m_nYear = 2027;
        s->m_nMonth = month;
        s->m_bCall = call;
        s->m_strStrike = std::to_string(strike).c_str();
        legs.push_back(std::make_unique<OptionLegItem>(s.get(), buy));
        symbols.push_back(std::move(s));
        return legs.back().get();
    }
    // The probabilities the lines show, after "=" and before "%".
    static std::vector<double> Probabilities(const CStringArray& out) {
        std::vector<double> p;
        for (INT_PTR i = 0; i < 3; ++i) {
            const CString& line = out[i];
            const int eq = line.ReverseFind('=');
            if (eq >= 0 && line.Find('%') > eq) p.push_back(std::atof(line.GetString() + eq + 1));
        }
        return p;
    }

    static constexpr const char* kSpot = "TXV00.TF";
    CStockKey* target = nullptr;
    std::vector<std::unique_ptr<CSymbolInfoFutOpt>> symbols;
    std::vector<std::unique_ptr<OptionLegItem>> legs;
};

struct Moment {
    const char* name;
    int day, hour;
    double nearTime;  // the March series' time left, days
    double farTime;   // the April series'
};
// 10:00 leaves 3.5 of the last session's 4.75 hours (08:45 to 13:30).
const Moment kMoments[] = {
    {"10:00 on the last day", 17, 10, 3.5 / 4.75, 36},
    {"14:00 on the last day", 17, 14, 0, 36},
    {"the day after", 18, 10, 0, 35},
    {"two days after", 19, 10, 0, 34},
};

}  // namespace

// A bull call spread of the expiring month: its lines take the probabilities
// of the time left, which narrow from a spread at 10:00 to what today's price
// already says once the session has closed; and an expired month still gives
// its lines, at intrinsic value, where the engine refused a negative day.
TEST_F(ExpiryAnalysisTest, TheExpiringMonthsLinesFollowTheTimeLeft) {
    for (const Moment& m : kMoments) {
        SCOPED_TRACE(m.name);
        clock.SetTime(vxtest::TaipeiMoment(2027, 3, m.day, m.hour, 0));
        CStrategy00 s;
        s.SetTargetKey(target);
        CStringArray out;
        ASSERT_EQ(s.GetAnalysisText(Leg(23000, true, 1, 60, 3), Leg(23200, true, 0, 10, 3), &out, 0), 1);
        ASSERT_EQ(out.GetSize(), 5);
        EXPECT_NEAR(CStockMgr2::RemainTime(s.m_pLegKey1), m.nearTime, 1e-12);
        auto above = [&](double x) { return COptionCalcEng::CalcProb(23000, x, 0.18, m.nearTime, 1) * 100; };
        auto below = [&](double x) { return COptionCalcEng::CalcProb(23000, x, 0.18, m.nearTime, -1) * 100; };
        CString want[3];
        want[0].Format("150.0點 到期達成機率=%.2f%%", above(23200));
        want[1].Format("-50.0點 到期發生機率=%.2f%%", below(23000));
        want[2].Format("23050.00點 到期獲利機率=%.2f%%", above(23050));
        for (int i = 0; i < 3; ++i) EXPECT_EQ(out[i], want[i]) << "line " << i + 1;
        const std::vector<double> p = Probabilities(out);
        ASSERT_EQ(p.size(), 3u);
        if (m.nearTime > 0) {
            // Some of the session left: none of the outcomes is certain yet.
            for (double v : p) {
                EXPECT_GT(v, 1);
                EXPECT_LT(v, 99);
            }
        } else {
            // Closed: above 23200 and 23050 no longer, below 23000 even odds at 23000.
            EXPECT_EQ(p, (std::vector<double>{0, 50, 0}));
        }
        EXPECT_EQ(s.m_dMaxProfit, 150);
        EXPECT_EQ(s.m_dMaxLoss, 50);
    }
}

// A short straddle and a long call calendar: finite lines at every moment,
// probabilities within 0 % and 100 %, and the calendar's April call keeps its
// time value once the March call has none left.
TEST_F(ExpiryAnalysisTest, StraddleAndCalendarStayFiniteAndSensible) {
    for (const Moment& m : kMoments) {
        SCOPED_TRACE(m.name);
        clock.SetTime(vxtest::TaipeiMoment(2027, 3, m.day, m.hour, 0));
        CStrategy30 straddle;
        CStrategy32 calendar;
        struct Run {
            CStrategyObj* s;
            OptionLegItem *a, *b;
        } const runs[] = {
            {&straddle, Leg(23000, true, 0, 50, 3), Leg(23000, false, 0, 45, 3)},
            {&calendar, Leg(23000, true, 1, 490, 4), Leg(23000, true, 0, 50, 3)},  // the same March call
        };
        for (const Run& r : runs) {
            r.s->SetTargetKey(target);
            CStringArray out;
            ASSERT_EQ(r.s->GetAnalysisText(r.a, r.b, &out, 0), 1);
            ASSERT_EQ(out.GetSize(), 5);
            for (INT_PTR i = 0; i < out.GetSize(); ++i) {
                EXPECT_EQ(out[i].Find("inf"), -1) << out[i].GetString();
                EXPECT_EQ(out[i].Find("nan"), -1) << out[i].GetString();
            }
            for (double v : {r.s->m_dMaxProfit, r.s->m_dMaxLoss, r.s->m_dBreakEven1, r.s->m_dBreakEven2})
                EXPECT_TRUE(std::isfinite(v));
            for (double v : Probabilities(out)) {
                EXPECT_GE(v, 0);
                EXPECT_LE(v, 100);
            }
        }
        // The straddle's range: the premiums either side of the strike.
        EXPECT_EQ(straddle.m_dMaxProfit, 95);
        EXPECT_EQ(straddle.m_dBreakEven1, 22905);
        EXPECT_EQ(straddle.m_dBreakEven2, 23095);
        if (m.nearTime > 0) {
            // Before the close the calendar's scan spans a range with two break-evens.
            EXPECT_LT(calendar.m_dBreakEven1, 23000);
            EXPECT_GT(calendar.m_dBreakEven2, 23000);
        } else {
            // After it: the March call is worth nothing at 23000, the April call
            // its value with the April time left.
            const double april = COptionCalcEng::CalcOptBS(1, 23000, 23000, 0.18, m.farTime,
                                                           CStockMgr2::GetOptionDPS("TXO", 2027, 4));
            EXPECT_EQ(calendar.m_dMaxProfit, COptionCalcEng::Round1(april - 490 + 50));
            EXPECT_GT(calendar.m_dMaxProfit, 0);
        }
    }
}

// An April spread the day after March's expiry: a month of time, nothing odd.
TEST_F(ExpiryAnalysisTest, TheNextMonthTheDayAfter) {
    clock.SetTime(vxtest::TaipeiMoment(2027, 3, 18, 10, 0));
    CStrategy00 s;
    s.SetTargetKey(target);
    CStringArray out;
    ASSERT_EQ(s.GetAnalysisText(Leg(23000, true, 1, 420, 4), Leg(23200, true, 0, 330, 4), &out, 0), 1);
    EXPECT_EQ(CStockMgr2::RemainTime(s.m_pLegKey1), 35);
    for (double v : Probabilities(out)) {
        EXPECT_GT(v, 10);
        EXPECT_LT(v, 90);
    }
}
