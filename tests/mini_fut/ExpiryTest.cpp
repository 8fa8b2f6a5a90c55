// A futures order typed into the compact futures window with the clock moved
// across the January contract's expiry (its last trading day is Wednesday
// 2027-01-20, closing at 13:30): on either road of the host's send the broker
// books the contract while it trades and refuses it, booking nothing, once it
// has expired, with a message that says so; the next month trades on.
#include "FutTestEnv.h"

#include "mini/MiniHVRTradeFuture.h"
#include "mini/MiniHVRTradeFutureM.h"
#include "nxproxy/NXSim.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"

#include "support/SendRoad.h"
#include "support/TradingDays.h"
#include "support/TypedFaces.h"

#include <cstdio>
#include <string>

namespace minifut {
namespace {

class ExpiryTest : public FutEnv {
protected:
    void SetUp() override
    {
        FutEnv::SetUp();
        std::snprintf(svc->login.szUserID, sizeof svc->login.szUserID, "U1");
        std::snprintf(svc->login.szPassword, sizeof svc->login.szPassword, "login-pw");
    }
};

TEST_F(ExpiryTest, TheBrokerRefusesTheContractOnceItHasExpiredOnBothRoads)
{
    struct Case {
        int d, h, mi;
        const char* contract;
        bool booked;
        const char* what;
    } const cases[] = {
        {20, 10, 0, "TXFA7.TF", true, "on its last trading day"},
        {20, 13, 35, "TXFA7.TF", false, "after its last close, the day session still open"},
        {20, 13, 35, "TXFB7.TF", true, "the next month at the same moment"},
        {21, 10, 0, "TXFA7.TF", false, "the next day"},
        {21, 10, 0, "TXFB7.TF", true, "the next day's spot month"},
    };
    for (vxtest::Road road : vxtest::kBothRoads) {
        vxtest::RoadScope scope(road);
        for (const Case& c : cases) {
            const std::string what = std::string(c.contract) + " " + c.what + " on the " + vxtest::RoadName(road);
            clock->SetLocalTime(2027, 1, c.d, c.h, c.mi, 0);
            auto w = Make<CMiniHVRTradeFuture>(1);
            ASSERT_NE(w, nullptr) << what;
            w->SetProduct(c.contract);
            Press(w.get(), IDC_MINI_BUY);
            vxtest::Retype(vxtest::EditOf(w->GetDlgItem(IDC_MINI_QTY)->GetSafeHwnd()), "1");
            vxtest::Retype(vxtest::EditOf(w->GetDlgItem(IDC_MINI_PRICE)->GetSafeHwnd()), "23000");
            vx::UiScript ui;
            vxtest::AnswerYes(ui);
            s_sendOrders = true;
            s_told.clear();
            const size_t before = svc->book.orders.size();
            Press(w.get(), IDC_MINI_SEND);
            vx::PumpMessages();
            s_sendOrders = false;
            for (const auto& box : ui.BoxTexts()) ADD_FAILURE() << what << ": " << box;
            EXPECT_EQ(svc->book.orders.size(), before + (c.booked ? 1 : 0)) << what;
            // The broker's answer: in the order handed on (confirmed road), or
            // in the trade center's answer to the host (direct road).
            const COrder* answered = road == vxtest::Road::Direct ? (s_told.empty() ? nullptr : &s_told.back())
                                                                  : Last(MTC_ORDER);
            ASSERT_NE(answered, nullptr) << what;
            EXPECT_EQ((answered->dwOFT & 0x80) != 0, !c.booked) << what;
            // Each road words the refusal its own way; both name the broker's code and message.
            const std::string said = Utf8(answered->strActionDesc);
            if (c.booked) {
                EXPECT_EQ(said, "") << what;
            } else {
                EXPECT_NE(said.find("8108"), std::string::npos) << what << ": " << said;
                EXPECT_NE(said.find(U8(u8"商品已到期")), std::string::npos) << what << ": " << said;
            }
        }
    }
}

}  // namespace
}  // namespace minifut
