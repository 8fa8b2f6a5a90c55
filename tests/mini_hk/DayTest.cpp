// A Hong Kong and a US order typed into the overseas compact window at 10:00,
// 14:00 and 17:30: the confirmation of the host's send and the broker's book
// show the trading day and session the order goes to, each market's own.
#include "MiniTestEnv.h"
#include "OverseasSetup.h"

#include "mini/CreateMiniDlg.h"
#include "mini/MiniHVRTradeStockHK.h"
#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/MessageLoop.h"

#include "support/TradingDays.h"

#include <cstdlib>

using namespace minitest;

namespace {

// The host's window: each order the window hands on goes to the send road.
class CSendingHost : public CWnd {
protected:
    // Handles WM_MINI_CMD alone and leaves other messages to CWnd. A symbol sync is answered 0; a
    // command that is no order, or an order with a null pointer, gets 1 and sends nothing.
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg != WM_MINI_CMD) return CWnd::WindowProc(msg, wParam, lParam);
        const int code = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (code == MTC_SYMBOL_SYNC) return 0;
        if (code != MTC_ORDER || !lParam) return 1;
        auto* o = reinterpret_cast<COrder*>(lParam);
        int outcome = 0;
        // SendOrder works on the window's own COrder, so dwOFT is read only after the call; a bit
        // 0x80 there turns the answer into 0 even when the call returned nonzero.
        return DealMgr()->SendOrder(o, AUTH_NEW, &outcome, this, this, 0) && !(o->dwOFT & 0x80);
    }
};

class MiniDayTest : public MiniEnv {
protected:
    void SetUp() override
    {
        MiniEnv::SetUp();
        hksetup::OverseasMarkets(svc);
        hksetup::Login(svc);
        hksetup::SetBroker(deal, 0);
        // The same "1234" is typed into control 710 of the confirmation dialog in the test below;
        // change both together.
        vx::vxs::SetUserInfo(17, "1234");
        vx::vxs::SetUserInfo(18, "0");
        ASSERT_TRUE(notify.CreateEx(0, nullptr, "notify", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr));
        CCreateMiniDialog factory;
        wnd.reset(dynamic_cast<CMiniHVRTradeStockHK*>(factory.CreateMiniDlg(Host(), 6, 0)));
        ASSERT_NE(wnd, nullptr);
        wnd->SetNotifyWnd(&notify);
        wnd->EnableDeal("T1", 1);
        vx::PumpMessages();
    }
    // The window holds a pointer to notify, so it goes first. It is null when SetUp stopped at a
    // failed assertion, hence the check.
    void TearDown() override
    {
        if (wnd) wnd->DestroyWindow();
        wnd.reset();
        notify.DestroyWindow();
        MiniEnv::TearDown();
    }
    void Click(UINT id)
    {
        wnd->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
        vx::PumpMessages();
    }
    CSendingHost notify;
    std::unique_ptr<CMiniHVRTradeStockHK> wnd;
};

TEST_F(MiniDayTest, TheConfirmationAndTheBrokersBookShowTheDayTheTypedOrderGoesTo)
{
    // The code "5" stands for 0005.HK, whose lot is 400 shares, so 400 is exactly one lot.
    struct Market {
        vxtest::DayMarket market;
        int item;  // in the market list
        const char* symbol;
        const char* quantity;
        const char* price;
    } const markets[] = {{vxtest::DayMarket::HongKong, 0, "5", "400", "98.75"},
                         {vxtest::DayMarket::US, 1, "AAPL", "3", "231.5"}};
    for (const vxtest::DayTime& t : vxtest::kDayTimes) {
        vxtest::SetDayTime(*clock, t);
        for (const Market& m : markets) {
            const std::string what = std::string(vxtest::DayMarketName(m.market)) + " at " + t.name;
            wnd->m_cbAccount.SetCurSel(0);
            wnd->m_cbMarket.SetCurSel(m.item);
            // SetCurSel sends no CBN_SELCHANGE, so the notice is sent by hand. The market must
            // change before the symbol is typed, as the code is looked up in the market chosen.
            wnd->SendMessage(WM_COMMAND, MAKEWPARAM(CMiniHVRTradeStockHK::IDC_MARKET, CBN_SELCHANGE), 0);
            vxtest::Retype(wnd->m_editSymbol.GetSafeHwnd(), m.symbol);
            Click(IDC_MINI_BUY);
            vxtest::Retype(vxtest::EditOf(wnd->GetDlgItem(IDC_MINI_QTY)->GetSafeHwnd()), m.quantity);
            vxtest::Retype(vxtest::EditOf(wnd->GetDlgItem(IDC_MINI_PRICE)->GetSafeHwnd()), m.price);
            vx::UiScript user;
            std::string confirmed;
            user.OnDialog([&](HWND h) {
                // The day is read while the dialog is still open, before IDOK closes it.
                confirmed = vxtest::ShownDay(h);
                if (HWND edit = GetDlgItem(h, 710)) SetWindowTextA(edit, "1234");
                vx::PressButton(h, IDOK);
            });
            user.OnDialog([](HWND h) { vx::PressButton(h, 8); });
            const size_t before = svc->book.orders.size();
            Click(IDC_MINI_SEND);
            vx::PumpMessages();
            // Boxes are reported before the count is asserted, so a refused order shows its
            // message and not just a missing booking.
            for (const auto& box : user.BoxTexts()) ADD_FAILURE() << what << ": " << box;
            // Stops here if nothing was booked, since back() would then be an earlier order or
            // undefined on an empty book.
            ASSERT_EQ(svc->book.orders.size(), before + 1) << what;
            const std::string expected = vxtest::ExpectedDay(m.market, t);
            EXPECT_EQ(confirmed, expected) << what;
            EXPECT_EQ(vxtest::BookedDay(svc->book.orders.back()), expected) << what;
            EXPECT_DOUBLE_EQ(svc->book.orders.back().price, std::atof(m.price)) << what << ": the typed price";
        }
    }
}

}  // namespace
