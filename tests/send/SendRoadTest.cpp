// The road a send takes: direct through the trade center or confirmed with the
// confirmation dialog and one wait dialog, and what the caller is told.
#include "SendTestEnv.h"

#include "frame/TradePriceSetting.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"

#include "support/TestWindow.h"

using namespace sendtest;

namespace {

class SendRoadTest : public SendEnv
{
};

// One send and the road expected for it. A showConfirm of 0 lets a lone order go without the
// dialog and -1 leaves the choice to the service's setting.
struct RoadCase {
    const char* name;
    AUTH_OPTION action;
    int orders;
    int showConfirm;
    int direct;
    const char* road;  // the road taken, "" none
    bool confirmShown;
};

TEST_F(SendRoadTest, TheRoadFollowsTheDirectArgumentTheOrderCountAndTheAction)
{
    // ShowConfirm 0 spares only a lone order the dialog: two orders are confirmed unless the
    // caller asks for the direct road. A price change goes to wait3 with the dialog in both rows,
    // even when direct is 1.
    const RoadCase cases[] = {
        {"lone order without confirmation", AUTH_NEW, 1, 0, 0, "direct", false},
        {"lone order, default confirmation", AUTH_NEW, 1, -1, 0, "wait", true},
        {"caller asks for the direct road", AUTH_NEW, 1, -1, 1, "direct", false},
        {"two orders", AUTH_NEW, 2, 0, 0, "wait2", true},
        {"two orders, direct", AUTH_NEW, 2, 0, 1, "direct", false},
        {"price change asked direct", AUTH_REPLACE_PRICE, 1, 0, 1, "wait3", true},
        {"price change of two", AUTH_REPLACE_PRICE, 2, -1, 0, "wait3", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's record would otherwise grow from row to row, and roads[0] would keep
        // showing the first one.
        roads.clear();
        vx::UiScript ui;
        ui.OnDialog([](HWND dlg) { vx::PressButton(dlg, IDOK); });
        OrderList list{};
        for (int i = 0; i < c.orders; ++i) {
            list.Add(Stock());
            list.GetAt(i)->ShowConfirm = c.showConfirm;
        }
        int outcome = -1;
        EXPECT_EQ(deal->SendOrder(list, c.action, &outcome, hostWnd, hostWnd, c.direct), 1);
        ASSERT_EQ(roads.size(), 1u);
        EXPECT_EQ(roads[0].road, c.road);
        EXPECT_EQ(roads[0].count, c.orders);
        EXPECT_EQ(ui.Dialogs().size(), c.confirmShown ? 1u : 0u);
    }
}

TEST_F(SendRoadTest, TheLoneOrderRequestIsPreparedBeforeItsWaitDialogAndCarriesTheAccount)
{
    vx::UiScript ui;
    ui.OnDialog([](HWND dlg) { vx::PressButton(dlg, IDOK); });
    COrder* o = Stock();
    int outcome = -1;
    EXPECT_EQ(deal->SendOrder(o, AUTH_NEW, &outcome, hostWnd, hostWnd, 0), 1);
    ASSERT_EQ(roads.size(), 1u);
    // Not a password: the recorder of the wait dialog stores this word when it was handed a
    // request that already exists, which is how the order of the two steps is checked.
    EXPECT_EQ(roads[0].password, "request");
    ASSERT_EQ(vx::nxsim::Sim().Requests().size(), 1u);
    const auto& rec = vx::nxsim::Sim().Requests()[0];
    EXPECT_EQ(rec.kind, "NewOrder");
    EXPECT_TRUE(rec.accountSet);
    EXPECT_STREQ(rec.account.AccID(), "A1");
    EXPECT_STREQ(rec.account.Code(), "5");
}

TEST_F(SendRoadTest, ACancelledConfirmationSendsNothingAndSaysNotSent)
{
    vx::UiScript ui;  // the dialog is cancelled
    COrder* o = Stock();
    // Started at a value that is neither expected result, so the check below shows that the send
    // really wrote it.
    int outcome = -1;
    EXPECT_EQ(deal->SendOrder(o, AUTH_NEW, &outcome, hostWnd, hostWnd, 0), 0);
    EXPECT_EQ(outcome, CDealMgr::SEND_NOT_SENT);
    EXPECT_TRUE(roads.empty());
    EXPECT_TRUE(vx::nxsim::Sim().Requests().empty());
}

TEST_F(SendRoadTest, ANullOrderAndAnEmptyListStopBeforeAnyRoad)
{
    vx::UiScript ui;
    // A null order is refused silently, while the empty list further down is refused with a
    // message; the boxes are checked after each to keep the two apart.
    EXPECT_EQ(deal->SendOrder(static_cast<COrder*>(nullptr), AUTH_NEW, nullptr, hostWnd, hostWnd, 0), 0);
    EXPECT_TRUE(ui.Boxes().empty());
    CDealMgr::COrderList empty;
    EXPECT_EQ(deal->SendOrder(empty, AUTH_CANCEL, nullptr, hostWnd, hostWnd, 0), 0);
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(u8"下單錯誤 (系統錯誤-無交易單)")}));
    EXPECT_TRUE(roads.empty());
}

TEST_F(SendRoadTest, TheDirectRoadTellsTheCallerWhetherTheTradeCenterTookTheList)
{
    for (int broker : {8, 11}) {
        SetBroker(broker);
        for (int took : {1, 0}) {
            // The recorder returns this value as the trade center's answer. The send must pass it
            // on unchanged and turn it into SEND_SENT or SEND_NOT_SENT, for both brokers.
            directResult = took;
            COrder* o = Stock();
            int outcome = -1;
            EXPECT_EQ(deal->SendOrder(o, AUTH_NEW, &outcome, hostWnd, hostWnd, 1), took);
            EXPECT_EQ(outcome, took ? CDealMgr::SEND_SENT : CDealMgr::SEND_NOT_SENT);
        }
    }
}

TEST_F(SendRoadTest, WithConfirmationOffAPriceChangeIsNotValidatedAndNoDialogRuns)
{
    SetConfirm(0, 0);
    vx::UiScript ui;
    COrder* o = Stock("2330.TW", 1000, 1060.03);  // off the tick grid
    OrderList list{o};
    CString pwd;
    int forced = 0;
    o->TradePwd = "1234";  // what the change dialog took
    EXPECT_EQ(deal->SendOrderConfirm(list, pwd, forced, AUTH_CHANGE_PRICE, hostWnd), 1);
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_TRUE(ui.Dialogs().empty());
    EXPECT_EQ(pwd, "1234");  // a change goes with the order's own password
    // Emptied so that the password left by the change is not carried into the new order's
    // confirmation. The list still holds the same off-grid price, so only the action differs
    // between the two calls.
    pwd.Empty();
    // A new order is validated: the doubtful price is asked about, No stops.
    ui.Answer(IDNO);
    EXPECT_EQ(deal->SendOrderConfirm(list, pwd, forced, AUTH_NEW, hostWnd), 0);
    EXPECT_EQ(ui.Boxes().size(), 1u);
}

TEST_F(SendRoadTest, TheConfirmedPasswordGoesIntoTheRequestAndToTheBatchDialog)
{
    // The second option makes the confirmation show its password field, which the scripted user
    // fills in before pressing OK.
    SetConfirm(1, 1);
    vx::UiScript ui;
    auto typePassword = [](HWND dlg) {
        SetWindowTextA(GetDlgItem(dlg, 710), "secret");  // the password edit
        vx::PressButton(dlg, IDOK);
    };
    ui.OnDialog(typePassword);
    COrder* o = Stock();
    EXPECT_EQ(deal->SendOrder(o, AUTH_NEW, nullptr, hostWnd, hostWnd, 0), 1);
    ASSERT_EQ(vx::nxsim::Sim().Requests().size(), 1u);
    EXPECT_STREQ(vx::nxsim::Sim().Requests()[0].account.Password(), "secret");

    ui.OnDialog(typePassword);
    OrderList list{Stock(), Stock()};
    EXPECT_EQ(deal->SendOrder(list, AUTH_NEW, nullptr, hostWnd, hostWnd, 0), 1);
    // roads[0] belongs to the lone order sent first, whose password went into its request; the
    // batch is the second entry and gets the password as an argument of its wait dialog.
    ASSERT_EQ(roads.size(), 2u);
    EXPECT_EQ(roads[1].road, "wait2");
    EXPECT_EQ(roads[1].password, "secret");
}

}  // namespace

namespace {

// Global because the window procedure is a plain function and cannot reach the fixture. The test
// clears it before sending.
std::vector<std::pair<WPARAM, std::string>> g_results;

LRESULT ResultProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    // The first order number is copied while the message is being handled, so nothing recorded
    // depends on the list afterwards. A null or empty list is recorded with an empty number.
    if (m == WM_USER + 310) {
        auto* list = reinterpret_cast<CDealMgr::COrderList*>(l);
        g_results.emplace_back(w, list && list->GetSize() ? list->GetAt(0)->strOrderNo.GetString() : "");
        return 1;
    }
    return DefWindowProcA(h, m, w, l);
}

TEST_F(SendRoadTest, TheHostsSendReachesTheBrokerOnTheDirectRoadAndItsResultComesBack)
{
    // With the recorder taken out, the order goes through the trade center to the simulated
    // broker, and its book can be checked.
    vx::send::Dialogs().direct = saved.direct;  // the trade center's own road
    HWND result = vxtest::CreateTestWindow("SendResultWnd", ResultProc, 0, 0);
    g_results.clear();
    vx::UiScript ui;
    COrder* o = Stock("2330.TW", 2000, 1060);
    // The direct argument below is 0, so it is this field that sends the lone order down the
    // direct road.
    o->ShowConfirm = 0;
    int outcome = -1;
    EXPECT_EQ(deal->SendOrder(o, AUTH_NEW, &outcome, hostWnd, CWnd::FromHandle(result), 0), 1);
    EXPECT_EQ(outcome, CDealMgr::SEND_SENT);
    // The result comes back as window messages, so they have to be processed before the book and
    // the recorded results are read.
    vx::PumpMessages();
    ASSERT_EQ(svc->book.orders.size(), 1u);
    EXPECT_EQ(svc->book.orders[0].vol, 2000);
    ASSERT_EQ(g_results.size(), 1u);
    EXPECT_EQ(g_results[0].first, 102u);  // the answer was taken into the orders
    EXPECT_EQ(g_results[0].second, svc->book.orders[0].orderNo);
    EXPECT_TRUE(ui.Boxes().empty());
    DestroyWindow(result);
}

}  // namespace
