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
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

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
