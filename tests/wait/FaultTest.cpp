// The confirmed road under the broker's faults: orders sent singly and in
// batches of two to four through the host's SendOrder, each send meeting one
// fault drawn from a seeded generator (the request refused at send, no answer,
// a late answer, one after the wait gave up, an error answer, one refused
// order, fewer or more records than orders). Every order ends once with a true
// outcome, the outcome int agrees with the orders, the broker's book holds
// exactly what was reported accepted (and perhaps what is of unknown state),
// and nothing is left waiting.
#include "WaitTestEnv.h"

#include "frame/LibEntry.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/MessageLoop.h"

#include <map>
#include <random>
#include <set>

using namespace waittest;
using vx::nxsim::Answer;
using vx::nxsim::Sim;

namespace {

enum Fault { NONE, REFUSED_SEND, NO_ANSWER, LATE, LATE_AFTER_WAIT, ERROR_ANSWER, ONE_REFUSED, FEWER, MORE, FAULTS };
const char* const kFaultNames[FAULTS] = {"none", "refused at send", "no answer", "late", "late after the wait",
                                         "error answer", "one refused", "fewer records", "more records"};

Answer AnswerFor(Fault f)
{
    Answer a;
    switch (f) {
    case REFUSED_SEND: a.mode = Answer::RefuseSend; break;
    case NO_ANSWER: a.mode = Answer::Never; break;
    case LATE: a.delayMs = 30000; break;
    case LATE_AFTER_WAIT: a.delayMs = 150000; a.lateAfterAbandon = true; break;
    case ERROR_ANSWER: a.errorCode = 9001; a.errorMsg = "busy"; break;
    case FEWER: a.dropRecords = 1; break;
    case MORE: a.extraRecords = 1; break;
    default: break;
    }
    return a;
}

// What the order must end as under the fault.
std::string Expected(Fault f, size_t i, size_t n, size_t refused)
{
    switch (f) {
    case REFUSED_SEND: return "not sent";
    case NO_ANSWER:
    case LATE_AFTER_WAIT: return "unknown";
    case ERROR_ANSWER: return "failed";
    case ONE_REFUSED: return i == refused ? "failed" : "accepted";
    case FEWER: return i + 1 == n ? "unknown" : "accepted";
    default: return "accepted";
    }
}

}  // namespace

class FaultTest : public WaitEnv {
protected:
    void SetUp() override
    {
        WaitEnv::SetUp();
        vx::vxs::SetUserInfo(17, "1234");
        vx::vxs::SetUserInfo(18, "0");
        svc->stock.nValue[0] = 1;  // the confirmation with the password row
        svc->stock.nValue[3] = 1;
        svc->halted.insert("2317.TW");
    }
};

TEST_F(FaultTest, EveryOrderEndsOnceWithATrueOutcomeAndTheBookAgrees)
{
    constexpr int kSends = 240;
    std::mt19937 rng(20261227);
    std::map<int, int> seenFaults;
    std::set<std::string> reported;  // order numbers reported accepted
    size_t dialogs = 0;
    vx::UiScript ui;
    for (int send = 0; send < kSends; ++send) {
        const size_t n = rng() % 2 ? 1 : 2 + rng() % 3;
        const Fault fault = static_cast<Fault>(rng() % FAULTS);
        const size_t refused = rng() % n;
        ++seenFaults[fault];
        Sim().SetAnswer("", AnswerFor(fault));

        std::vector<COrder> store(n);
        CDealMgr::COrderList list;
        for (size_t i = 0; i < n; ++i) {
            COrder& o = store[i];
            const bool halted = fault == ONE_REFUSED && i == refused;  // the broker refuses it
            StockOrder(o, halted ? "2317.TW" : "2330.TW", static_cast<int>(1 + i));
            if (halted) o.fPrice = 215;
            list.Add(&o);
        }
        ui.OnDialog([](HWND h) { TypePasswordAndConfirm(h, "1234"); });  // the confirmation
        // A single order's wait that cannot send ends before it is shown.
        const bool waitShown = !(fault == REFUSED_SEND && n == 1);
        dialogs += waitShown ? 2 : 1;
        if (waitShown) {
            ui.OnDialog([this](HWND h) {  // the wait: time passes until it has a result
                for (int s = 0; s < 200 && IsWindow(h) && ItemText(h, 650) == U8(u8"資料送出中"); ++s)
                    clock->Advance(1000);
                if (IsWindow(h) && IsWindowVisible(h)) vx::PressButton(h, 8);
            });
        }
        const size_t booked = svc->book.orders.size();
        int outcome = -1;
        const int r = deal->SendOrder(list, AUTH_NEW, &outcome, CWnd::FromHandle(host), CWnd::FromHandle(host), 0);
        clock->Advance(200000);  // late answers come and go
        vx::PumpMessages();

        const std::string where = std::string(kFaultNames[fault]) + ", send " + std::to_string(send) + " of " +
                                  std::to_string(n);
        int accepted = 0, unknown = 0;
        for (size_t i = 0; i < n; ++i) {
            const std::string end = OrderEnd(store[i]);
            ASSERT_EQ(end, Expected(fault, i, n, refused)) << where << ", order " << i;
            if (end == "accepted") {
                ++accepted;
                const std::string no = store[i].strOrderNo.GetString();
                EXPECT_TRUE(reported.insert(no).second) << where << ": " << no << " reported twice";
                const auto* b = svc->book.Find(no);
                ASSERT_NE(b, nullptr) << where << ": " << no << " not in the book";
                EXPECT_EQ(b->vol, store[i].nVol) << where;
            }
            if (end == "unknown") ++unknown;
        }
        const size_t added = svc->book.orders.size() - booked;
        EXPECT_GE(added, static_cast<size_t>(accepted)) << where;
        EXPECT_LE(added, static_cast<size_t>(accepted + unknown)) << where;
        const int want = unknown ? CDealMgr::SEND_UNKNOWN : accepted ? CDealMgr::SEND_SENT : CDealMgr::SEND_NOT_SENT;
        EXPECT_EQ(outcome, want) << where;
        EXPECT_EQ(r, fault == REFUSED_SEND ? 0 : 1) << where;
        EXPECT_EQ(deal->GetRequestTracker()->m_bWaiting, 0) << where;
    }
    for (int f = 0; f < FAULTS; ++f) EXPECT_GT(seenFaults[f], 0) << kFaultNames[f];
    EXPECT_EQ(ui.Dialogs().size(), dialogs);  // every confirmation and wait ran, none was left over
}
