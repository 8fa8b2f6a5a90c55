// A futures order typed into the keyboard futures panel at 10:00 (the day
// session), 14:00 (between the sessions: reserved for the night) and 17:30
// (the night session, which belongs to the next trading day): the
// confirmation and the broker's book show that day and session.
#include "KBFutEnv.h"

#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/MessageLoop.h"

#include "support/TradingDays.h"

#include <cstdio>

using namespace kbfut;
using vxtest::PressKey;
using vxtest::TypeKeys;

namespace {

using F = CKBTradeFutureBase;

class KBDayTest : public KBFutEnv {
protected:
    // The field made active, emptied with Delete, and the text typed.
    void Into(UINT field, const char* text)
    {
        Futures()->FocusField(field);
        vx::PumpMessages();
        PressKey(VK_DELETE);
        TypeKeys(text);
    }
};

TEST_F(KBDayTest, TheConfirmationAndTheBrokersBookShowTheDayAndSessionOfTheTypedOrder)
{
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    std::snprintf(svc->login.szUserID, sizeof svc->login.szUserID, "U1");
    std::snprintf(svc->login.szPassword, sizeof svc->login.szPassword, "login-pw");
    svc->future.nValue[0] = 1;  // futures orders are confirmed, with the password row
    svc->future.nValue[2] = 1;
    s_send = true;
    for (const vxtest::DayTime& t : vxtest::kDayTimes) {
        vxtest::SetDayTime(*clock, t);
        const std::string what = std::string("futures at ") + t.name;
        Into(F::IDF_TYPE, "1");
        Into(F::IDF_BS, "b");
        Into(F::IDF_PRODUCT, "TXF");
        PressKey(VK_RETURN);  // into the month field, which takes the product's first month
        PressKey(VK_RETURN);
        Into(F::IDF_VOLUME, "2");
        Into(F::IDF_PRICE, "23000");
        Into(F::IDF_COND, "1");
        vx::UiScript user;
        std::string confirmed;
        user.OnDialog([&](HWND h) {
            confirmed = vxtest::ShownDay(h);
            if (HWND edit = GetDlgItem(h, 710)) SetWindowTextA(edit, "1234");
            vx::PressButton(h, IDOK);
        });
        user.OnDialog([](HWND h) { vx::PressButton(h, 8); });
        const size_t before = svc->book.orders.size();
        PressKey(VK_F1);
        vx::PumpMessages();
        for (const auto& box : user.BoxTexts()) ADD_FAILURE() << what << ": " << box;
        ASSERT_EQ(svc->book.orders.size(), before + 1) << what;
        const std::string expected = vxtest::ExpectedDay(vxtest::DayMarket::Futures, t);
        EXPECT_EQ(confirmed, expected) << what;
        EXPECT_EQ(vxtest::BookedDay(svc->book.orders.back()), expected) << what;
        EXPECT_EQ(svc->book.orders.back().symbol, "TXFA7.TF") << what;
        EXPECT_EQ(svc->book.orders.back().vol, 2) << what;
    }
}

}  // namespace
