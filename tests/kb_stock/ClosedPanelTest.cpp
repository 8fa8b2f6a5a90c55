// The second layout's stock panel closed (with its bar) while what it asked
// the broker is still out: its quota, day-trade and quantity queries are given
// up, an order it sent on the direct road is answered to no one, and nothing
// stays tracked once the late answers and the time-outs have come.
#include "KBStockEnv.h"

#include "keyboard/KBTradeStockS2.h"

#include "frame/TradePriceSetting.h"
#include "requests/TradeCenter.h"
#include "win/MessageLoop.h"

#include <algorithm>

using namespace kbstock;

namespace {

class ClosedPanelTest : public KBStockEnv {
protected:
    size_t Requests(const char* name) const
    {
        const auto& r = vx::nxsim::Sim().Requests();
        return static_cast<size_t>(std::count_if(r.begin(), r.end(), [&](const auto& q) { return q.name == name; }));
    }
};

TEST_F(ClosedPanelTest, APanelClosedWithItsRequestsOutIsNeverAnsweredAndLeavesNothingTracked)
{
    struct Case {
        const char* what;
        const char* kind;  // the trade kind typed
        const char* request;
        bool send;         // the order is typed and sent with '+' (a buy), on the direct road
    };
    const Case cases[] = {
        {"the margin quota", "3", "eQuota2", false},
        {"the day-trade short quantity", "2", "eDayTrade", false},
        {"the quantity the account holds", "3", "eQuantity", false},
        {"an order on the direct road", "1", "NewOrder", true},
    };
    vx::nxsim::Answer late;
    late.delayMs = 5000;
    late.lateAfterAbandon = true;  // the broker answers even what was given up
    vx::nxsim::Answer never;
    never.mode = vx::nxsim::Answer::Never;
    const std::pair<const char*, vx::nxsim::Answer> modes[] = {{"answered late", late}, {"never answered", never}};
    deal->GetTradeSetting()->SetRTQuantity(1);
    deal->GetTradeSetting()->SetSTOCKClearType(0x400);  // no confirmation: the direct road
    CTradeCenter* center = deal->GetTradeCenter();
    for (const auto& [mode, answer] : modes) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(mode) + ": " + c.what);
            vx::nxsim::Sim().SetAnswer(c.request, answer);
            MakeBar(true);
            auto* p = dynamic_cast<CKBTradeStockS2*>(Panel());
            ASSERT_NE(p, nullptr);
            const size_t before = Requests(c.request);
            p->FocusField(CKBTradeStockS2::IDC_STOCK);
            Type("2330");
            Key(VK_RETURN);
            Key(VK_RETURN);  // the session as it is
            Type(c.kind);
            if (c.send) {
                Key(VK_RETURN);
                Key(VK_RETURN);  // the condition as it is
                Type("2");
                Key(VK_RETURN);
                Type("1060");
                Key(VK_ADD);
            }
            vx::PumpMessages();
            ASSERT_GT(Requests(c.request), before);
            ASSERT_GT(center->GetPendingCount(), 0);
            const int quota = p->PendingQuota(), dayTrade = p->PendingDayTrade();

            bar.reset();  // the host closes the bar and its panels
            for (int seq : {quota, dayTrade}) {
                if (seq >= 0) {
                    EXPECT_EQ(center->FindRequest(seq), nullptr) << seq;
                }
            }
            clock->Advance(5000);   // a late answer comes
            clock->Advance(60000);  // and every time-out passes
            EXPECT_EQ(center->GetPendingCount(), 0);
            vx::nxsim::Sim().SetAnswer(c.request, vx::nxsim::Answer{});
        }
    }
}

}  // namespace
