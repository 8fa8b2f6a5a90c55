// The send road's own door: whatever form, host or list made an order, a
// price or quantity that no order may carry never reaches the broker, on any
// road in (the direct road, the confirmed road and its dialogs, the road
// without the checks, the trade center's own send and the special send), for
// new orders, changes and cancels alike. Markets whose prices are differences
// still send prices below zero.
#include "WaitTestEnv.h"

#include "frame/LibEntry.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "requests/TradeCenter.h"
#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include "support/OrderFill.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace waittest;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

COrder OnT1(COrder o, const char* acc)
{
    o.eOffset = NX_OFFSET_AUTO;
    o.strTSID = "T1";
    o.strAccDeal = acc;
    o.strProdName = o.strProdID;
    o.ShowConfirm = 1;
    return o;
}
COrder Stock(int shares = 1000, double price = 1060)
{
    return OnT1(LimitOrder(NX_DEAL_STOCK, NX_TT_STOCK, NX_BS_BUY, "2330.TW", shares, price), "A1");
}
COrder Futures(double price) { return OnT1(LimitOrder(NX_DEAL_FUTURE, NX_TT_FUTURE, NX_BS_BUY, "TXFA7.TF", 1, price), "A2"); }
COrder Spread(double price)
{
    COrder o = OnT1(LimitOrder(NX_DEAL_FUTURE_M, NX_TT_FUTURE_M, NX_BS_BUY, "TXFA7.TF", 1, price), "A2");
    o.strProdID2 = "TXFB7.TF";
    o.varData.dsOptM.eBS1 = 'S';
    o.varData.dsOptM.eBS2 = 'B';
    return o;
}
COrder Combination(double price)
{
    COrder o = OnT1(LimitOrder(NX_DEAL_OPTION_M, NX_TT_OPTION_M, NX_BS_BUY, "TXO23000A7.TF", 1, price), "A2");
    o.strProdID2 = "TXO23100A7.TF";
    o.varData.dsOptM.eBS1 = 'B';
    o.varData.dsOptM.eBS2 = 'S';
    return o;
}
COrder Oversea(double shares, int kind = NX_KIND_0)
{
    COrder o = OnT1(LimitOrder(NX_DEAL_HK, NX_TT_HK, NX_BS_BUY, "0700.HK", 0, 500), "A1");
    o.dVol = shares;
    o.Kind = static_cast<NX_KIND>(kind);
    o.OddDP = 2;  // fractional shares to two decimals
    return o;
}
// A fixed amount of a US stock, the market that takes them.
COrder UsFixedAmount(double shares)
{
    COrder o = Oversea(shares, NX_KIND_ODD);
    o.eTT = static_cast<NX_TT>(102);
    o.strProdID = "AAPL.US";
    o.fPrice = 232;
    return o;
}
// An order in the book, as a change or cancel takes it.
COrder Booked(double price = 1060)
{
    COrder o = Stock(2000, price);
    o.strOrderNo = "A0001";
    o.UserPrice = 1055;
    return o;
}

struct Unsound {
    const char* what;
    COrder order;
    AUTH_OPTION action;
    const char8_t* reason;
};

class DoorTest : public WaitEnv {
protected:
    void SetUp() override
    {
        WaitEnv::SetUp();
        vx::vxs::SetUserInfo(17, "1234");
        vx::vxs::SetUserInfo(18, "0");
        // Every market asks for the confirmation.
        svc->stock.nValue[0] = 1;
        svc->future.nValue[0] = 1;
        svc->option.nValue[0] = 1;
    }
    struct Road {
        const char* what;
        std::function<int(CDealMgr::COrderList&, AUTH_OPTION)> send;
    };
    std::vector<Road> Roads()
    {
        CWnd* h = CWnd::FromHandle(host);
        return {
            {"the direct road", [=, this](auto& l, AUTH_OPTION a) { return deal->SendOrder(l, a, &result, h, h, 1); }},
            {"the confirmed road", [=, this](auto& l, AUTH_OPTION a) { return deal->SendOrder(l, a, &result, h, h, 0); }},
            {"the road without the checks", [=, this](auto& l, AUTH_OPTION a) { return deal->SendOrder(l, a, &result, h); }},
            {"the trade center's send", [=, this](auto& l, AUTH_OPTION a) { return deal->GetTradeCenter()->SendOrder(l, a, h, h); }},
            {"the special send", [=, this](auto& l, AUTH_OPTION a) { return deal->SendSpecialOrder(l, a, &result, h, h); }},
        };
    }
    size_t Sent() const
    {
        size_t n = 0;
        for (const auto& r : vx::nxsim::Sim().Requests()) n += r.sent ? 1 : 0;
        return n;
    }
    int result = 0;
};

TEST_F(DoorTest, NoRoadTakesAPriceOrQuantityNoOrderMayCarry)
{
    const Unsound cases[] = {
        {"a stock at NaN", Stock(1000, kNaN), AUTH_NEW, u8"委託價格有誤"},
        {"a stock at infinity", Stock(1000, kInf), AUTH_NEW, u8"委託價格有誤"},
        {"a stock at minus infinity", Stock(1000, -kInf), AUTH_NEW, u8"委託價格有誤"},
        {"a stock below zero", Stock(1000, -5), AUTH_NEW, u8"委託價格不可為負數"},
        {"shares below zero", Stock(-1000), AUTH_NEW, u8"委託數量不可為負數"},
        {"a multi-account order at NaN", Stock(1000, kNaN), AUTH_MULTI_NEW, u8"委託價格有誤"},
        {"a future at NaN", Futures(kNaN), AUTH_NEW, u8"委託價格有誤"},
        {"a future below zero", Futures(-1), AUTH_NEW, u8"委託價格不可為負數"},
        {"a spread at minus infinity", Spread(-kInf), AUTH_NEW, u8"委託價格有誤"},
        {"an option combination at NaN", Combination(kNaN), AUTH_NEW, u8"委託價格有誤"},
        {"overseas shares of NaN", Oversea(kNaN), AUTH_NEW, u8"數量輸入錯誤"},
        {"overseas shares below zero", Oversea(-100), AUTH_NEW, u8"委託數量不可為負數"},
        {"a fraction of a whole-share market", Oversea(100.5), AUTH_NEW, u8"數量輸入錯誤"},
        {"fractional shares of infinity", Oversea(kInf, NX_KIND_ODD), AUTH_NEW, u8"數量輸入錯誤"},
        {"a new price of NaN", [] { COrder o = Booked(); o.UserPrice = kNaN; return o; }(), AUTH_CHANGE_PRICE,
         u8"委託價格有誤"},
        {"a new price below zero", [] { COrder o = Booked(); o.UserPrice = -5; return o; }(), AUTH_CHANGE_PRICE,
         u8"委託價格不可為負數"},
        {"a replacement at infinity", [] { COrder o = Booked(); o.UserPrice = kInf; return o; }(), AUTH_REPLACE_PRICE,
         u8"委託價格有誤"},
        {"a reduction below zero", [] { COrder o = Booked(); o.nVolUserCancel = -1000; return o; }(), AUTH_CHANGE_VOL,
         u8"委託數量不可為負數"},
        {"a cancel that carries NaN", Booked(kNaN), AUTH_CANCEL, u8"委託價格有誤"},
    };
    for (const Road& road : Roads()) {
        for (const Unsound& c : cases) {
            SCOPED_TRACE(std::string(road.what) + ": " + c.what);
            vx::UiScript ui;
            const size_t sent = Sent(), booked = svc->book.orders.size();
            // Alone, and behind a sound order in a list: neither goes.
            for (int withSound = 0; withSound < 2; ++withSound) {
                COrder sound = Stock(), order = c.order;
                CDealMgr::COrderList list;
                if (withSound) list.Add(&sound);
                list.Add(&order);
                EXPECT_EQ(road.send(list, c.action), 0);
            }
            const std::string box = U8(u8"下單錯誤 (") + U8(c.reason) + ")";
            EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{box, box}));
            EXPECT_TRUE(ui.Dialogs().empty());  // refused before any confirmation
            EXPECT_EQ(Sent(), sent);
            EXPECT_EQ(svc->book.orders.size(), booked);
        }
    }
}

TEST_F(DoorTest, APartOfABoardLotNeverGoesAndTheTraderHearsWhy)
{
    // The request's record holds the lot and refuses a part of one; the road
    // says why once the request could not be built.
    const Unsound cases[] = {
        {"a lot and a half", Stock(1500), AUTH_NEW, u8"數量輸入錯誤"},
        {"a reduction of half a lot", [] { COrder o = Booked(); o.nVolUserCancel = 500; return o; }(), AUTH_CHANGE_VOL,
         u8"數量輸入錯誤"},
    };
    for (const Road& road : Roads()) {
        for (const Unsound& c : cases) {
            SCOPED_TRACE(std::string(road.what) + ": " + c.what);
            vx::UiScript ui;
            ui.OnDialog([](HWND h) { TypePasswordAndConfirm(h, "1234"); });  // the confirmation, where asked
            const size_t sent = Sent(), booked = svc->book.orders.size();
            COrder order = c.order;
            CDealMgr::COrderList list;
            list.Add(&order);
            EXPECT_EQ(road.send(list, c.action), 0);
            EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{U8(u8"下單錯誤 (") + U8(c.reason) + ")"});
            EXPECT_EQ(Sent(), sent);
            EXPECT_EQ(svc->book.orders.size(), booked);
        }
    }
}

TEST_F(DoorTest, PricesBelowZeroStillGoInTheMarketsOfDifferencesAndSoundOrdersPass)
{
    struct Sound {
        const char* what;
        COrder order;
        bool booked;
    };
    const Sound cases[] = {
        {"a stock", Stock(), true},
        {"a spread below zero", Spread(-5), true},
        {"an option combination below zero", Combination(-3), true},
        {"a fixed amount of a quarter share", UsFixedAmount(0.25), true},
        // It passes the door; the broker refuses it, as Hong Kong trades whole lots.
        {"a Hong Kong fixed amount", Oversea(0.25, NX_KIND_ODD), false},
    };
    for (const Road& road : Roads()) {
        for (const Sound& c : cases) {
            SCOPED_TRACE(std::string(road.what) + ": " + c.what);
            vx::UiScript ui;
            // The confirmation where the market asks for one, then the wait.
            auto act = [](HWND h) {
                if (vx::GetWindowTextUtf8(h).rfind(U8(u8"委託確認"), 0) == 0)
                    TypePasswordAndConfirm(h, "1234");
                else
                    vx::PressButton(h, 8);
            };
            ui.OnDialog(act).OnDialog(act);
            const size_t sent = Sent(), booked = svc->book.orders.size();
            COrder order = c.order;
            CDealMgr::COrderList list;
            list.Add(&order);
            road.send(list, AUTH_NEW);
            vx::PumpMessages();
            for (const std::string& box : ui.BoxTexts())
                EXPECT_EQ(box.find(U8(u8"下單錯誤")), std::string::npos) << box;
            EXPECT_EQ(Sent(), sent + 1);  // the request went out
            ASSERT_EQ(svc->book.orders.size(), booked + (c.booked ? 1 : 0));
            if (c.booked) {
                EXPECT_EQ(svc->book.orders.back().price, c.order.fPrice);
            }
        }
    }
}

}  // namespace
