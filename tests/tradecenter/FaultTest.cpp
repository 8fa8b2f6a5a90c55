// Ten thousand requests with injected faults of the broker: an answer at once,
// a late one, none, a late one after the time-out, an error, a refusal. Every
// request ends in exactly one result or time-out, and nothing stays behind.
#include "TradeCenterEnv.h"

#include "win/MessageLoop.h"

#include <map>

using namespace tctest;
using vx::nxsim::Answer;

namespace {

class FaultTest : public TradeCenterEnv
{
};

TEST_F(FaultTest, EveryRequestEndsOnceAndNothingLeaks)
{
    constexpr int kRequests = 10000, kBatch = 400;
    std::map<int, int> ends;        // request number -> results seen
    std::map<int, WPARAM> outcome;  // request number -> the last wParam
    g_onMessage = [&](const Received& r) {
        if (r.hwnd != asker || r.msg != WM_TC_RESULT) return;
        auto* arr = reinterpret_cast<COrderList*>(r.lParam);
        ASSERT_NE(arr, nullptr);
        ASSERT_EQ(arr->GetSize(), 1);
        int n = atoi(arr->GetAt(0)->strReqExtra);
        ++ends[n];
        outcome[n] = r.wParam;
    };
    auto answerFor = [](int i) {
        Answer a;
        switch (i % 6) {
        case 0: break;                                   // at once
        case 1: a.delayMs = 30000; break;                // late, within the time-out
        case 2: a.mode = Answer::Never; break;           // none: times out
        case 3: a.delayMs = 70000; a.lateAfterAbandon = true; break;  // after the time-out
        case 4: a.errorCode = 9001; break;               // an error
        default: break;                                  // a refusal (bad symbol)
        }
        return a;
    };
    int sent = 0;
    for (int start = 0; start < kRequests; start += kBatch) {
        for (int i = start; i < start + kBatch; ++i) {
            Sim().SetAnswer("NewOrder", answerFor(i));
            COrder o = StockOrder(1000, i % 6 == 5 ? "ZZZZ" : "2330.TW");
            o.strReqExtra.Format("%d", i);
            sent += Send({&o});
        }
        clock->Advance(61000);
    }
    clock->Advance(61000);  // the last late notices
    EXPECT_EQ(sent, kRequests);
    ASSERT_EQ(static_cast<int>(ends.size()), kRequests);
    for (const auto& [n, count] : ends) {
        ASSERT_EQ(count, 1) << n;
        WPARAM want = n % 6 == 0 || n % 6 == 1 ? TC_RESULT_PARSED : TC_RESULT_FAILED;
        EXPECT_EQ(outcome[n], want) << n;
    }
    EXPECT_EQ(tc->GetPendingCount(), 0);
    results.clear();
}

}  // namespace
