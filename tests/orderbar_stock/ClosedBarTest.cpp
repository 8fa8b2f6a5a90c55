// The order bar closed while its stock context's broker queries are still
// out: they are given up with the context, and what the broker sends later,
// or the time-out of what it never answers, reaches no window.
#include "StockTestEnv.h"

#include "common/TradeUtility.h"
#include "requests/TradeCenter.h"
#include "tests/support/Keys.h"
#include "win/MessageLoop.h"

#include <algorithm>

namespace stocktest {
namespace {

class ClosedBarTest : public StockCtxTest {
protected:
    size_t Requests(const char* name) const
    {
        const auto& r = vx::nxsim::Sim().Requests();
        return static_cast<size_t>(std::count_if(r.begin(), r.end(), [&](const auto& q) { return q.name == name; }));
    }
};

TEST_F(ClosedBarTest, ABarClosedWithItsQueriesOutIsNeverAnsweredAndLeavesNothingTracked)
{
    struct Case {
        const char* what;
        UINT market;               // 520 board lots, 527 odd lots
        std::vector<UINT> clicks;  // after the stock is typed
        const char* query;
    };
    const Case cases[] = {
        {"board lots, margin quota", 520, {IDC_TB_BUY, IDC_TBS_OT_MARGIN}, "eQuota2"},
        {"board lots, day-trade short quantity", 520, {IDC_TB_SELL}, "eDayTrade"},
        {"odd lots, day-trade short quantity", 527, {IDC_TB_SELL}, "eDayTrade"},
    };
    vx::nxsim::Answer late;
    late.delayMs = 5000;
    late.lateAfterAbandon = true;  // the broker answers even what was given up
    late.hasText = true;
    late.text = R"(<Info><Data><Row StockID="2330.TW" Qty1="10" Qty="3"/></Data></Info>)";
    vx::nxsim::Answer never;
    never.mode = vx::nxsim::Answer::Never;
    const std::pair<const char*, vx::nxsim::Answer> modes[] = {{"answered late", late}, {"never answered", never}};
    CTradeCenter* center = deal->GetTradeCenter();
    for (const auto& [mode, answer] : modes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(mode) + ": " + c.what);
            vx::nxsim::Sim().SetAnswer(c.query, answer);
            if (!bar) {
                bar = std::make_unique<CTradeBar>();
                ASSERT_EQ(CTradeUtility::SetupTradeBar("T1", bar.get(), CWnd::FromHandle(host), 0, 1, "", 2), 1);
            }
            ASSERT_NE(Show(c.market), nullptr);
            const size_t before = Requests(c.query);
            vxtest::TypeInto(ctx->GetDlgItem(IDC_TB_SYMBOL)->GetSafeHwnd(), "2330");
            for (UINT id : c.clicks) Click(id);
            vx::PumpMessages();
            ASSERT_GT(Requests(c.query), before);
            ASSERT_GT(center->GetPendingCount(), 0);
            const int quota = ctx->m_nQuotaSeq, dayTrade = ctx->m_nDayTradeSeq;

            ctx = nullptr;
            bar.reset();  // the host closes the bar with its contexts
            for (int seq : {quota, dayTrade}) {
                if (seq >= 0) {
                    EXPECT_EQ(center->FindRequest(seq), nullptr) << seq;
                }
            }
            clock->Advance(5000);   // a late answer comes
            clock->Advance(60000);  // and every time-out passes
            EXPECT_EQ(center->GetPendingCount(), 0);
        }
    }
}

}  // namespace
}  // namespace stocktest
