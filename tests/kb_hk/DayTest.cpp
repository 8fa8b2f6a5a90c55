// A Hong Kong and a US order typed into the keyboard overseas panel at 10:00,
// 14:00 and 17:30: the confirmation and the broker's book show the trading
// day and session the order goes to, each market's own.
#include "change/ChangeTestEnv.h"
#include "mini_hk/OverseasSetup.h"

#include "keyboard/KBTradeBar.h"
#include "keyboard/KBTradeStockHK.h"
#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/MessageLoop.h"

#include "support/TradingDays.h"

#include <cstdlib>

using vxtest::PressKey;
using vxtest::TypeKeys;

namespace {

// The host's window: each order the panel hands up goes to the send road.
class CSendingHost : public CWnd {
protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg != WM_KB_TRADE_CMD) return CWnd::WindowProc(msg, wParam, lParam);
        // Other notices, and an order notice without an order, are answered 1 and nothing is sent.
        if (static_cast<int>(static_cast<INT_PTR>(wParam)) != KBC_ORDER || !lParam) return 1;
        auto* o = reinterpret_cast<COrder*>(lParam);
        int outcome = 0;
        // The flags are read after SendOrder, on the same order object. The answer is nonzero only
        // if the call succeeded and bit 0x80 of dwOFT is clear.
        return DealMgr()->SendOrder(o, AUTH_NEW, &outcome, this, this, 0) && !(o->dwOFT & 0x80);
    }
};

class KBDayTest : public changetest::ChangeEnv {
protected:
    void SetUp() override
    {
        ChangeEnv::SetUp();
        svc->AddAccount(3, "A3", "A3-overseas");
        svc->supportBits = 0xBF;
        hksetup::OverseasMarkets(svc);
        hksetup::Login(svc);
        hksetup::SetBroker(deal, 0);
        ASSERT_EQ(deal->UpdateAccount("T1", 0), 1);
        // The same text is typed into control 710 of the confirmation in the test below.
        vx::vxs::SetUserInfo(17, "1234");
        vx::vxs::SetUserInfo(18, "0");
        ASSERT_TRUE(hostWnd.CreateEx(0, nullptr, "bar host", WS_POPUP | WS_VISIBLE, 0, 0, 1000, 140, nullptr, nullptr,
                                     nullptr));
        bar = std::make_unique<CKBTradeBar>(NX_DEAL_HK);
        ASSERT_TRUE(bar->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 110), &hostWnd, 50570));
        // This routes the panel's WM_KB_TRADE_CMD to hostWnd, whose WindowProc sends the order.
        bar->SetNotifyWnd(&hostWnd);
        ASSERT_EQ(bar->Init(), 1);
        bar->EnableDeal("T1", 1, 0);
        bar->ChangeTrade(NX_DEAL_HK);
        panel = dynamic_cast<CKBTradeStockHK*>(bar->GetTradeWnd(NX_DEAL_HK));
        ASSERT_NE(panel, nullptr);
        vx::PumpMessages();
    }
    void TearDown() override
    {
        // The bar goes first, since it is a child of hostWnd and was given its address. From here
        // on panel dangles.
        bar.reset();
        hostWnd.DestroyWindow();
        ChangeEnv::TearDown();
    }
    // The field made active, emptied with Delete, and the text typed.
    void Into(CKBTradeCtrlText* field, const char* text)
    {
        // The pump lets pending messages finish before the keys are pressed. Without the Delete,
        // the second pass would add its text to what the form still holds from the order before.
        panel->FocusField(static_cast<UINT>(field->GetDlgCtrlID()));
        vx::PumpMessages();
        PressKey(VK_DELETE);
        TypeKeys(text);
    }

    CSendingHost hostWnd;
    std::unique_ptr<CKBTradeBar> bar;
    // Owned by bar, so it is never deleted here.
    CKBTradeStockHK* panel = nullptr;
};

TEST_F(KBDayTest, TheConfirmationAndTheBrokersBookShowTheDayTheTypedOrderGoesTo)
{
    struct Market {
        vxtest::DayMarket market;
        int item;  // in the market list
        const char* symbol;
        const char* quantity;
        const char* price;
    } const markets[] = {{vxtest::DayMarket::HongKong, 0, "5", "800", "98.75"},
                         {vxtest::DayMarket::US, 1, "AAPL", "3", "231.5"}};
    for (const vxtest::DayTime& t : vxtest::kDayTimes) {
        vxtest::SetDayTime(*clock, t);
        for (const Market& m : markets) {
            const std::string what = std::string(vxtest::DayMarketName(m.market)) + " at " + t.name;
            // The market comes first because changing it empties the stock, quantity, lot and
            // price.
            panel->m_pCtrlMarket->SetCurSel(m.item);
            Into(panel->m_pCtrlTradeType, "1");
            Into(panel->m_pCtrlCurrency, "2");
            // In Hong Kong "5" becomes 0005.HK, whose lot is 400, so 800 shares are two whole lots
            // and pass the lot-multiple rule.
            Into(panel->m_pCtrlStockID, m.symbol);
            Into(panel->m_pCtrlVolume, m.quantity);
            Into(panel->m_pCtrlPrice, m.price);
            vx::UiScript user;
            std::string confirmed;
            user.OnDialog([&](HWND h) {
                // The day has to be read while the dialog is open, before IDOK is pressed.
                confirmed = vxtest::ShownDay(h);
                if (HWND edit = GetDlgItem(h, 710)) SetWindowTextA(edit, "1234");
                vx::PressButton(h, IDOK);
            });
            user.OnDialog([](HWND h) { vx::PressButton(h, 8); });
            // The book keeps the orders of earlier passes, so the check is on growth by one and on
            // the last entry.
            const size_t before = svc->book.orders.size();
            PressKey(VK_F1);
            vx::PumpMessages();
            // Any message box is a failure. Its text is reported before the assertion below can
            // end the test, so the log shows why an order was refused.
            for (const auto& box : user.BoxTexts()) ADD_FAILURE() << what << ": " << box;
            ASSERT_EQ(svc->book.orders.size(), before + 1) << what;
            const std::string expected = vxtest::ExpectedDay(m.market, t);
            // Dialog and book are each held to the same expected text, so they must also agree
            // with each other.
            EXPECT_EQ(confirmed, expected) << what;
            EXPECT_EQ(vxtest::BookedDay(svc->book.orders.back()), expected) << what;
            EXPECT_DOUBLE_EQ(svc->book.orders.back().price, std::atof(m.price)) << what << ": the typed price";
        }
    }
}

}  // namespace
