// A compact stock window closed while its broker queries are still out: the
// trade center forgets them, and whatever comes later (a late answer, or the
// 60-second time-out of a request nobody answers) reaches no window.
#include "MiniStockEnv.h"

#include "requests/TradeCenter.h"
#include "tests/support/Keys.h"
#include "win/MessageLoop.h"

namespace ministock {
namespace {

class ClosedWindowTest : public MiniStockTest {
};

TEST_F(ClosedWindowTest, AWindowClosedWithItsQueriesOutIsNeverAnsweredAndLeavesNothingTracked)
{
    struct Case {
        const char* what;
        int type;                 // TRADE_TYPE: 0 listed, 7 odd lots
        std::vector<UINT> clicks; // what the trader presses after typing the stock
        const char* query;
    };
    const Case cases[] = {
        {"listed, margin quota", 0, {IDC_MINI_BUY, IDC_MS_MARGIN}, "eQuota2"},
        {"listed, short-sale quota asked twice", 0, {IDC_MINI_SELL, IDC_MS_SHORT, IDC_MS_MARGIN}, "eQuota2"},
        {"listed, day-trade short quantity", 0, {IDC_MINI_SELL}, "eDayTrade"},
        {"odd lots, day-trade short quantity", 7, {IDC_MINI_SELL}, "eDayTrade"},
    };
    struct Mode {
        const char* what;
        vx::nxsim::Answer answer;
    };
    vx::nxsim::Answer late;
    late.delayMs = 5000;
    late.lateAfterAbandon = true;  // the broker answers even what was given up
    late.hasText = true;
    late.text = R"(<Info><Data><Row StockID="2330.TW" Qty1="10" Qty="3"/></Data></Info>)";
    vx::nxsim::Answer never;
    never.mode = vx::nxsim::Answer::Never;
    const Mode modes[] = {{"answered late", late}, {"never answered", never}};
    CTradeCenter* center = deal->GetTradeCenter();
    for (const Mode& m : modes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(m.what) + ": " + c.what);
            vx::nxsim::Sim().SetAnswer(c.query, m.answer);
            ASSERT_NE(Open(c.type), nullptr);
            const size_t before = Queries(c.query);
            vxtest::TypeInto(wnd->m_editSymbol.GetSafeHwnd(), "2330");
            for (UINT id : c.clicks) Click(id);
            vx::PumpMessages();
            ASSERT_GT(Queries(c.query), before);
            ASSERT_GT(center->GetPendingCount(), 0);
            const int quota = wnd->m_nQuotaSeq, dayTrade = wnd->m_nQuerySeq;

            wnd.reset();  // the host closes the window
            // What the window asked last is given up with it.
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
}  // namespace ministock
