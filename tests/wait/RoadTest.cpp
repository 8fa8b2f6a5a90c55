// The confirmed road end to end: the host's six-argument SendOrder with one
// stock order, the confirmation with the trading password (the scripted user
// types it), the send-and-wait dialog submitting to the simulated broker, and
// the answer in the order; and the batch and cancel-and-replace dialogs on the
// same road.
#include "WaitTestEnv.h"

#include "confirm/AuthWait.h"
#include "confirm/AuthWait2.h"
#include "confirm/AuthWait3.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "vxcommon/UiScript.h"
#include "vxcommon/vxCommon.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/Big5.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include "support/ProcessZone.h"

using namespace waittest;


class RoadTest : public WaitEnv {
protected:
    void SetUp() override
    {
        WaitEnv::SetUp();
        vx::vxs::SetUserInfo(17, "1234");
        vx::vxs::SetUserInfo(18, "0");
        // The service asks for the confirmation with the password row on stock orders.
        svc->stock.nValue[0] = 1;
        svc->stock.nValue[3] = 1;
    }
    vx::UiScript ui;
    int result = -1;
};

TEST_F(RoadTest, OneStockOrderIsConfirmedSentAndAnswered)
{
    COrder o;
    StockOrder(o);
    std::string waitTitle, status;
    ui.OnDialog([&](HWND h) { TypePasswordAndConfirm(h, "1234"); });
    ui.OnDialog([&](HWND h) {
        waitTitle = vx::GetWindowTextUtf8(h);
        status = ItemText(h, 650);
        vx::PressButton(h, 8);
    });
    ASSERT_EQ(deal->SendOrder(&o, AUTH_NEW, &result, CWnd::FromHandle(host), CWnd::FromHandle(host), 0), 1);
    EXPECT_TRUE(ui.Boxes().empty());
    ASSERT_EQ(ui.Dialogs().size(), 2u);  // the confirmation, then the wait dialog
    EXPECT_EQ(waitTitle, U8(u8"委託執行 [下單]"));
    EXPECT_EQ(status, U8(u8"委託已送出"));
    EXPECT_EQ(o.dwOFT & 0x81u, 0x01u);
    EXPECT_FALSE(o.strOrderNo.IsEmpty());
    ASSERT_EQ(svc->book.orders.size(), 1u);
    EXPECT_EQ(svc->book.orders[0].symbol, "2330.TW");
    EXPECT_EQ(ui.Unanswered(), 0);
}

// A fixed-price order (定盤) sent at 10:00 on either road waits for its
// session without a price; a reduction of it goes through, and a new price
// that a host sends for it anyway is refused by the broker, which the order
// says, while the book keeps it unpriced.
TEST_F(RoadTest, AFixedPriceOrderIsReducedButNeverRepricedOnEitherRoad)
{
    clock->SetTime(vxtest::TaipeiMoment(2026, 12, 28, 10, 0));
    for (const int direct : {1, 0}) {
        SCOPED_TRACE(direct ? "the direct road" : "the confirmed road");
        vx::UiScript user;
        user.OnEveryDialog([](HWND h) {
            if (GetDlgItem(h, IDOK)) TypePasswordAndConfirm(h, "1234");
            else vx::PressButton(h, 8);  // the wait dialog, once answered
        });
        auto send = [&](COrder& o, AUTH_OPTION action) {
            o.dwOFT &= ~DWORD{0xC1};
            deal->SendOrder(&o, action, &result, CWnd::FromHandle(host), CWnd::FromHandle(host), direct);
            vx::PumpMessages();
        };
        COrder o;
        StockOrder(o, "2330.TW", 3);
        o.eTT = NX_TT_FIXED;
        o.fPrice = 0;  // the forms send none
        const size_t before = svc->book.orders.size();
        send(o, AUTH_NEW);
        ASSERT_EQ(svc->book.orders.size(), before + 1);
        const vx::nxsim::BookOrder& booked = svc->book.orders.back();
        EXPECT_EQ(booked.tt, 2);
        EXPECT_EQ(booked.price, 0);
        // Changed as the order list hands the order on: its number and the broker's id.
        o.strOrderNo = booked.orderNo.c_str();
        o.strOID = booked.oid.c_str();

        o.nVolUserCancel = 1000;
        send(o, AUTH_CHANGE_VOL);
        EXPECT_EQ(booked.cancelled, 1000);
        EXPECT_EQ(booked.status, vx::big5::FromUtf8(U8(u8"減量成功")));

        o.nVolUserCancel = 0;
        o.UserPrice = 999;
        o.eUserPT = NX_PT_LIMIT;
        send(o, AUTH_CHANGE_PRICE);
        EXPECT_EQ(booked.price, 0);
        EXPECT_EQ(booked.status, vx::big5::FromUtf8(U8(u8"減量成功")));  // no price change went through
        if (!direct) {  // the wait dialog's answer is written into the order
            EXPECT_NE(o.dwOFT & 0x80u, 0u);
            EXPECT_NE(Utf8(o.strActionDesc).find(U8(u8"定盤委託不可改價")), std::string::npos) << Utf8(o.strActionDesc);
        }
        for (const auto& box : user.BoxTexts()) ADD_FAILURE() << box;
    }
}
