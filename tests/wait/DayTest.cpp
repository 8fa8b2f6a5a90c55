// The day and session of an order on the confirmed road, in every place that
// shows it: the confirmation, the wait dialog with the broker's answer, and
// the broker's order row as the order list reads it. One order of each market
// at 10:00, 14:00 and 17:30 on a Monday: in session, after the close (reserved
// for the next trading day) and in the futures night session (the next day).
// A confirmation left open across the close or an opening: the order leaves
// with the day of the moment it leaves, and the trader is asked first; a
// question left open across another boundary is asked again. A group order
// after the close: each account's order is a pre-order of the next day.
#include "WaitTestEnv.h"

#include "confirm/AuthWaitLines.h"
#include "confirm/ConfirmGrid.h"
#include "grouporder/GroupOrderStore.h"
#include "nxproxy/NXSimBook.h"
#include "order/Order.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"

#include "support/Files.h"
#include "support/TradingDays.h"

#include <cstring>
#include <filesystem>

using namespace waittest;

namespace {

class DayTest : public WaitEnv {
protected:
    void SetUp() override
    {
        WaitEnv::SetUp();
        if (HasFatalFailure()) return;
        svc->AddAccount(3, "A3", "A3-oversea");
        svc->supportBits = 0xAF | 0x10;
        deal->UpdateAccount("T1", 0);
        // Every market is confirmed, without the password row.
        svc->stock.nValue[0] = svc->future.nValue[0] = svc->option.nValue[0] = svc->hk.nValue[0] = 1;
        svc->stock.nValue[3] = svc->future.nValue[2] = svc->option.nValue[3] = svc->hk.nValue[3] = 0;
    }

    // The board-lot order a price change acts on, placed and accepted in the
    // session (13:00 of 2026-12-16).
    void PlaceOrderToChange(COrder& o)
    {
        clock->SetLocalTime(2026, 12, 16, 13, 0, 0);
        o = vxtest::DayOrder(vxtest::DayMarket::BoardLot);
        o.ShowConfirm = 1;
        vx::UiScript ui;
        ui.OnDialog([](HWND h) { vx::PressButton(h, IDOK); });
        ui.OnDialog([](HWND h) { vx::PressButton(h, 8); });
        int r = -1;
        ASSERT_EQ(deal->SendOrder(&o, AUTH_NEW, &r, CWnd::FromHandle(host), CWnd::FromHandle(host), 0), 1);
        ASSERT_EQ(OrderEnd(o), "accepted");
    }

    // The broker's row of the order, read as the order list reads it.
    std::string BookedDay(const COrder& sent)
    {
        const bool futures = sent.eType == NX_DEAL_FUTURE;
        for (const auto& e : vx::nxsim::BookQuery(*svc, futures, false, {}).entries) {
            COrder row;
            if (futures) {
                NXP_TFX_QUERYORDER_RECORD r;
                if (e.record.size() != sizeof r) continue;
                std::memcpy(&r, e.record.data(), sizeof r);
                row.ImportQueryFutOptData(r);
            } else {
                NXP_QUERYORDER_RECORD r;
                if (e.record.size() != sizeof r) continue;
                std::memcpy(&r, e.record.data(), sizeof r);
                row.ImportQueryResData(r);
            }
            if (row.strOrderNo == sent.strOrderNo)
                return Utf8(CConfirmGrid::GetDateText(&row)) + " " + Utf8(CConfirmGrid::GetTimingText(&row));
        }
        return "not booked";
    }

    // The clock 30 seconds before hour:minute on Wednesday 2026-12-16.
    void JustBefore(int hour, int minute)
    {
        const int at = hour * 60 + minute - 1;
        clock->SetLocalTime(2026, 12, 16, at / 60, at % 60, 30);
    }
};

std::string DayOf(COrder* o)
{
    return Utf8(CConfirmGrid::GetDateText(o)) + " " + Utf8(CConfirmGrid::GetTimingText(o));
}

// What the trader is asked when the day or session moved while he confirmed.
const std::string kMoved = U8(u8"確認期間已跨越交易時段");

// The moments a confirmation may stay open across on Wednesday 2026-12-16
// (New York in winter opens at 22:30 Taipei time): what it shows 30 seconds
// before, and what the order leaves with when it is confirmed 30 seconds after.
struct Boundary {
    const char* what;
    vxtest::DayMarket market;
    int hour, minute;
    const char8_t* shownText;
    const char8_t* leavesText;
    std::string shown() const { return U8(shownText); }
    std::string leaves() const { return U8(leavesText); }
};
const Boundary kBoundaries[] = {
    {"board lot at the close", vxtest::DayMarket::BoardLot, 13, 30, u8"2026/12/16 盤中委託", u8"2026/12/17 預約委託"},
    {"future at the day close", vxtest::DayMarket::Futures, 13, 45, u8"2026/12/16 盤中委託", u8"2026/12/17 預約委託"},
    {"future at the night open", vxtest::DayMarket::Futures, 15, 0, u8"2026/12/17 預約委託", u8"2026/12/17 盤中委託"},
    {"US stock at the New York open", vxtest::DayMarket::US, 22, 30, u8"2026/12/16 預約委託", u8"2026/12/16 盤中委託"},
};

TEST_F(DayTest, ConfirmationWaitDialogAndTheBrokersRowShowTheDayTheOrderGoesTo)
{
    for (const vxtest::DayTime& t : vxtest::kDayTimes) {
        vxtest::SetDayTime(*clock, t);
        for (vxtest::DayMarket m : vxtest::kDayMarkets) {
            const std::string expected = vxtest::ExpectedDay(m, t);
            const std::string what = std::string(vxtest::DayMarketName(m)) + " at " + t.name;
            COrder o = vxtest::DayOrder(m);
            o.ShowConfirm = 1;
            vx::UiScript ui;
            std::string confirmed, answered;
            ui.OnDialog([&](HWND h) {
                confirmed = vxtest::ShownDay(h);
                vx::PressButton(h, IDOK);
            });
            ui.OnDialog([&](HWND h) {
                answered = vxtest::ShownDay(h);
                vx::PressButton(h, 8);
            });
            int result = -1;
            ASSERT_EQ(deal->SendOrder(&o, AUTH_NEW, &result, CWnd::FromHandle(host), CWnd::FromHandle(host), 0), 1)
                << what;
            ASSERT_EQ(OrderEnd(o), "accepted") << what << ": " << Utf8(o.strActionDesc);
            EXPECT_EQ(confirmed, expected) << what;
            EXPECT_EQ(answered, expected) << what;
            EXPECT_EQ(BookedDay(o), expected) << what;
        }
    }
}

TEST_F(DayTest, AConfirmationOpenAcrossABoundaryAsksAndTheOrderLeavesWithOneDay)
{
    for (const Boundary& b : kBoundaries) {
        for (const bool send : {true, false}) {
            SCOPED_TRACE(std::string(b.what) + (send ? ", sent" : ", not sent"));
            JustBefore(b.hour, b.minute);
            COrder o = vxtest::DayOrder(b.market);
            o.ShowConfirm = 1;
            const size_t before = svc->book.orders.size();
            vx::UiScript ui;
            std::string confirmed, answered = "no wait dialog";
            ui.OnDialog([&](HWND h) {
                confirmed = vxtest::ShownDay(h);
                clock->Advance(60000);  // the trader reads for a minute
                vx::PressButton(h, IDOK);
            });
            ui.AnswerWhen(kMoved, send ? IDYES : IDNO);
            ui.OnDialog([&](HWND h) {
                answered = vxtest::ShownDay(h);
                vx::PressButton(h, 8);
            });
            int result = -1;
            const int sent = deal->SendOrder(&o, AUTH_NEW, &result, CWnd::FromHandle(host), CWnd::FromHandle(host), 0);
            EXPECT_EQ(confirmed, b.shown());
            // Told before it goes, the new day and session named.
            ASSERT_EQ(ui.Boxes().size(), 1u);
            EXPECT_NE(ui.Boxes()[0].utf8.find(kMoved), std::string::npos) << ui.Boxes()[0].utf8;
            EXPECT_NE(ui.Boxes()[0].utf8.find(b.leaves()), std::string::npos) << ui.Boxes()[0].utf8;
            if (!send) {
                EXPECT_EQ(sent, 0);
                EXPECT_EQ(result, CDealMgr::SEND_NOT_SENT);
                EXPECT_EQ(answered, "no wait dialog");
                EXPECT_EQ(svc->book.orders.size(), before);
                continue;
            }
            ASSERT_EQ(sent, 1);
            ASSERT_EQ(OrderEnd(o), "accepted") << Utf8(o.strActionDesc);
            ASSERT_EQ(svc->book.orders.size(), before + 1);
            EXPECT_EQ(answered, b.leaves());
            EXPECT_EQ(DayOf(&o), b.leaves());
            EXPECT_EQ(BookedDay(o), b.leaves());
            EXPECT_EQ(vxtest::BookedDay(svc->book.orders.back()), b.leaves());
        }
    }
}

// The question of a moved day left open across another boundary: the order
// is dated again after the answer and the trader is asked again, naming the
// day it now goes to, which is the day it leaves with and the broker books.
// Sending is never the default: a question left to its default button sends
// nothing, as does a No to any of them, and a day that keeps moving through
// three questions is not sent. Wednesday 2026-12-16 and the days after.
struct Moment {
    int day, hour, minute, second;
};
struct Reasked {
    const char* what;
    NX_TT tt;
    Moment confirmed;  // the confirmation opens 30 seconds before this
    std::vector<Moment> answered;  // when each question is answered
    std::vector<int> answers;      // the answers given; the rest are left to the default
    const char8_t* shown;
    std::vector<const char8_t*> named;  // the day each question names
    const char8_t* leaves;              // the day the order leaves with; null when it does not
};
const Reasked kReasked[] = {
    {"a fixed-price buy across the session's opening and its close", NX_TT_FIXED, {16, 14, 0, 30},
     {{16, 14, 30, 30}, {16, 14, 30, 40}}, {IDYES, IDYES}, u8"2026/12/16 預約委託",
     {u8"2026/12/16 盤中委託", u8"2026/12/17 預約委託"}, u8"2026/12/17 預約委託"},
    {"after-hours odd lots across the session's opening and its close", NX_TT_ODD, {16, 13, 40, 30},
     {{16, 14, 30, 30}, {16, 14, 30, 40}}, {IDYES, IDYES}, u8"2026/12/16 預約委託",
     {u8"2026/12/16 盤中委託", u8"2026/12/17 預約委託"}, u8"2026/12/17 預約委託"},
    {"a board lot asked at the close and answered the next morning", NX_TT_STOCK, {16, 13, 30, 30},
     {{17, 8, 30, 30}, {17, 8, 30, 40}}, {IDYES, IDYES}, u8"2026/12/16 盤中委託",
     {u8"2026/12/17 預約委託", u8"2026/12/17 盤中委託"}, u8"2026/12/17 盤中委託"},
    {"an emerging-board order answered the next morning, then refused", NX_TT_EMERGE, {16, 15, 0, 30},
     {{17, 9, 0, 30}, {17, 9, 0, 40}}, {IDYES, IDNO}, u8"2026/12/16 盤中委託",
     {u8"2026/12/17 預約委託", u8"2026/12/17 盤中委託"}, nullptr},
    {"a board lot whose question nobody answers", NX_TT_STOCK, {16, 13, 30, 30}, {{16, 13, 31, 0}}, {},
     u8"2026/12/16 盤中委託", {u8"2026/12/17 預約委託"}, nullptr},
    {"a board lot whose day moves through three questions", NX_TT_STOCK, {16, 13, 30, 30},
     {{17, 8, 30, 30}, {17, 13, 30, 30}, {18, 8, 30, 30}}, {IDYES, IDYES, IDYES}, u8"2026/12/16 盤中委託",
     {u8"2026/12/17 預約委託", u8"2026/12/17 盤中委託", u8"2026/12/18 預約委託"}, nullptr},
};

TEST_F(DayTest, AnOrderIsDatedAgainAfterTheQuestionAndAskedAgainWhenTheDayMovedMeanwhile)
{
    for (const Reasked& c : kReasked) {
        SCOPED_TRACE(c.what);
        auto at = [&](const Moment& m) { clock->SetLocalTime(2026, 12, m.day, m.hour, m.minute, m.second); };
        at({c.confirmed.day, c.confirmed.hour, c.confirmed.minute - 1, c.confirmed.second});
        COrder o = vxtest::DayOrder(c.tt == NX_TT_EMERGE ? vxtest::DayMarket::Emerging : vxtest::DayMarket::BoardLot);
        o.eTT = c.tt;
        if (c.tt == NX_TT_ODD) o.nVol = 300;
        o.ShowConfirm = 1;
        const size_t before = svc->book.orders.size();
        vx::UiScript ui;
        std::string confirmed, answered = "no wait dialog";
        ui.OnDialog([&](HWND h) {
            confirmed = vxtest::ShownDay(h);
            at(c.confirmed);
            vx::PressButton(h, IDOK);
        });
        size_t asked = 0;
        ui.WhileShown(kMoved, [&] {
            if (asked < c.answered.size()) at(c.answered[asked]);
            ++asked;
        });
        for (int a : c.answers) ui.Answer(a);
        ui.OnDialog([&](HWND h) {
            answered = vxtest::ShownDay(h);
            vx::PressButton(h, 8);
        });
        int result = -1;
        const int sent = deal->SendOrder(&o, AUTH_NEW, &result, CWnd::FromHandle(host), CWnd::FromHandle(host), 0);
        EXPECT_EQ(confirmed, U8(c.shown));
        ASSERT_EQ(asked, c.named.size()) << ::testing::PrintToString(ui.BoxTexts());
        for (size_t i = 0; i < c.named.size(); ++i) {
            const vx::ShownBox& box = ui.Boxes().at(i);
            EXPECT_NE(box.utf8.find(kMoved), std::string::npos) << box.utf8;
            EXPECT_NE(box.utf8.find(U8(c.named[i])), std::string::npos) << box.utf8;
            EXPECT_EQ(box.type & (MB_YESNO | MB_DEFBUTTON2), UINT{MB_YESNO | MB_DEFBUTTON2}) << box.utf8;
        }
        if (!c.leaves) {
            EXPECT_EQ(sent, 0);
            EXPECT_EQ(result, CDealMgr::SEND_NOT_SENT);
            EXPECT_EQ(answered, "no wait dialog");
            EXPECT_EQ(svc->book.orders.size(), before);
            // Three questions and still moving: the send says why it stops.
            if (c.answers.size() == 3) {
                ASSERT_EQ(ui.Boxes().size(), 4u);
                EXPECT_NE(ui.Boxes().back().utf8.find(U8(u8"委託未送出")), std::string::npos) << ui.Boxes().back().utf8;
            } else {
                EXPECT_EQ(ui.Boxes().size(), c.named.size());
            }
            continue;
        }
        ASSERT_EQ(sent, 1);
        ASSERT_EQ(OrderEnd(o), "accepted") << Utf8(o.strActionDesc);
        ASSERT_EQ(svc->book.orders.size(), before + 1);
        EXPECT_EQ(answered, U8(c.leaves));
        EXPECT_EQ(DayOf(&o), U8(c.leaves));
        EXPECT_EQ(BookedDay(o), U8(c.leaves));
        EXPECT_EQ(vxtest::BookedDay(svc->book.orders.back()), U8(c.leaves));
    }
}

TEST_F(DayTest, OrdersOfOneConfirmationAllLeaveWithTheDayOfTheirMoment)
{
    const Boundary& close = kBoundaries[0];
    JustBefore(close.hour, close.minute);
    COrder a = vxtest::DayOrder(vxtest::DayMarket::BoardLot), b = vxtest::DayOrder(vxtest::DayMarket::BoardLot);
    b.nVol = 2000;
    CDealMgr::COrderList list;
    list.Add(&a);
    list.Add(&b);
    const size_t before = svc->book.orders.size();
    vx::UiScript ui;
    std::string confirmed, answered;
    ui.OnDialog([&](HWND h) {
        confirmed = vxtest::ShownDay(h);
        clock->Advance(60000);
        vx::PressButton(h, IDOK);
    });
    ui.AnswerWhen(kMoved, IDYES);
    ui.OnDialog([&](HWND h) {
        clock->Advance(20);  // the dialog's start timer: the orders go out
        answered = vxtest::ShownDay(h);
        vx::PressButton(h, 8);
    });
    int result = -1;
    ASSERT_EQ(deal->SendOrder(list, AUTH_NEW, &result, CWnd::FromHandle(host), CWnd::FromHandle(host), 0), 1)
        << ::testing::PrintToString(ui.BoxTexts()) << ui.Dialogs().size();
    EXPECT_EQ(confirmed, close.shown());
    // One question, the day once.
    ASSERT_EQ(ui.Boxes().size(), 1u);
    const std::string& asked = ui.Boxes()[0].utf8;
    EXPECT_EQ(asked.find(close.leaves()), asked.rfind(close.leaves())) << asked;
    EXPECT_EQ(answered, close.leaves());
    ASSERT_EQ(svc->book.orders.size(), before + 2);
    for (COrder* o : {&a, &b}) {
        EXPECT_EQ(OrderEnd(*o), "accepted");
        EXPECT_EQ(DayOf(o), close.leaves());
        EXPECT_EQ(BookedDay(*o), close.leaves());
    }
}

TEST_F(DayTest, APriceChangeConfirmedAcrossTheCloseAsksBeforeItsNewOrderGoes)
{
    for (const bool send : {true, false}) {
        SCOPED_TRACE(send ? "sent" : "not sent");
        COrder o;
        PlaceOrderToChange(o);
        if (HasFatalFailure()) return;
        const size_t before = svc->book.orders.size();
        JustBefore(13, 30);
        COrder change = o;
        change.UserPrice = 1070;
        change.eUserPT = NX_PT_LIMIT;
        vx::UiScript ui;
        std::string confirmed, detail;
        ui.OnDialog([&](HWND h) {
            confirmed = vxtest::ShownDay(h);
            clock->Advance(60000);
            vx::PressButton(h, IDOK);
        });
        ui.AnswerWhen(kMoved, send ? IDYES : IDNO);
        ui.OnDialog([&](HWND h) {
            clock->Advance(20);  // the cancel goes out
            COrder report = change;  // the host passes the cancel's report on
            report.nVolCancel = 1000;
            report.dwOFT = 0x20;
            deal->ActReportNotify(&report);
            vx::PumpMessages();
            detail = ItemText(h, 651);
            vx::PressButton(h, 8);
        });
        int result = -1;
        deal->SendOrder(&change, AUTH_REPLACE_PRICE, &result, CWnd::FromHandle(host), CWnd::FromHandle(host), 0);
        EXPECT_EQ(confirmed, U8(u8"2026/12/16 盤中委託"));
        ASSERT_EQ(ui.Boxes().size(), 1u);
        EXPECT_NE(ui.Boxes()[0].utf8.find(U8(u8"2026/12/17 預約委託")), std::string::npos) << ui.Boxes()[0].utf8;
        if (!send) {
            // The original is cancelled; the new order stays here, and the
            // dialog says so.
            EXPECT_EQ(svc->book.orders.size(), before);
            EXPECT_EQ(detail, U8(u8"原委託已刪除，新委託未送出"));
            EXPECT_EQ(change.nOrderStatus, authwait::ORDER_NOT_SENT);
            continue;
        }
        ASSERT_EQ(svc->book.orders.size(), before + 1);
        EXPECT_EQ(OrderEnd(change), "accepted") << Utf8(change.strActionDesc);
        EXPECT_EQ(DayOf(&change), U8(u8"2026/12/17 預約委託"));
        EXPECT_EQ(BookedDay(change), U8(u8"2026/12/17 預約委託"));
        EXPECT_EQ(svc->book.orders.back().price, 1070);
    }
}

TEST_F(DayTest, TheDirectRoadDatesAnOrderAfterItsQuestion)
{
    // A market order of over 50 lots is asked about on the direct road; the
    // futures session closes while the question is up.
    JustBefore(13, 45);
    COrder o = vxtest::DayOrder(vxtest::DayMarket::Futures);
    o.ePT = NX_PT_MARKET;
    o.fPrice = 0;
    o.eCond = NX_COND_IOC;
    o.nVol = 60;
    vx::UiScript ui;
    ui.AffirmAll();
    int asked = 0;
    ui.WhileShown(U8(u8"超過50口"), [&] {
        ++asked;
        clock->Advance(60000);
    });
    const size_t before = svc->book.orders.size();
    int result = -1;
    ASSERT_EQ(deal->SendOrder(&o, AUTH_NEW, &result, CWnd::FromHandle(host), CWnd::FromHandle(host), 1), 1)
        << (ui.BoxTexts().empty() ? "" : ui.BoxTexts().back());
    vx::PumpMessages();
    clock->Advance(100);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(DayOf(&o), U8(u8"2026/12/17 預約委託"));
    ASSERT_EQ(svc->book.orders.size(), before + 1);
    EXPECT_EQ(vxtest::BookedDay(svc->book.orders.back()), U8(u8"2026/12/17 預約委託"));
}

// A group order spread over its accounts after the close: every account's
// order is dated for the next trading day and marked a pre-order, in the wait
// dialog, on the order and in the broker's book; the futures request carries
// the mark the broker reads.
TEST_F(DayTest, AGroupOrderAfterTheCloseIsAPreOrderOfTheNextDayOnEveryAccount)
{
    svc->AddAccount(1, "A4", "A4-stock");
    svc->AddAccount(2, "A5", "A5-futures");
    deal->UpdateAccount("T1", 0);
    const std::filesystem::path folder = vxtest::NewTestFolder("vxdaygroup");
    CGroupOrderStore* store = deal->GetGroupOrderStore();
    ASSERT_NE(store, nullptr);
    store->SetBaseFolder(folder.string().c_str());
    store->SetUserID("U1");
    store->Clear();
    struct Group {
        const char* name;
        int serial;
        vxtest::DayMarket market;
        const char* accounts[2];
    };
    const Group groups[] = {{"Stocks", 3, vxtest::DayMarket::BoardLot, {"A1-stock", "A4-stock"}},
                            {"Futures", 4, vxtest::DayMarket::Futures, {"A2-futures", "A5-futures"}}};
    const std::string expected = U8(u8"2026/12/29 預約委託");
    for (const Group& g : groups) {
        for (const char* ui : g.accounts) {
            AccInfo* acc = store->FindAccountByUI(ui);
            ASSERT_NE(acc, nullptr) << ui;
            store->AddGroupAccount(g.name, GROUP_ALLOC_EQUAL, CGroupOrderData(ui, acc->szAccID, 1, acc->nType), g.serial);
        }
    }
    vxtest::SetDayTime(*clock, vxtest::kDayTimes[1]);  // Monday 14:00
    for (const Group& g : groups) {
        SCOPED_TRACE(g.name);
        COrder order = vxtest::DayOrder(g.market);
        order.strAccKey = CGroupOrderStore::MakeGroupKey(g.serial);
        order.strAccDeal = order.strAccUI = g.name;
        CDealMgr::COrderList list;
        ASSERT_EQ(deal->Group2Orders(&list, &order, CWnd::FromHandle(host)), 1);
        ASSERT_EQ(list.GetSize(), 2);
        const size_t before = svc->book.orders.size();
        vx::UiScript ui;
        std::vector<std::string> answered;
        ui.OnDialog([](HWND h) { vx::PressButton(h, IDOK); });
        ui.OnDialog([&](HWND h) {
            clock->Advance(20);  // the dialog's start timer: the orders go out
            if (auto* dlg = dynamic_cast<CAuthConfirm*>(CWnd::FromHandlePermanent(h)))
                for (int i = 0; i < dlg->GetOrderCount(); ++i) answered.push_back(DayOf(dlg->GetOrder(i)));
            vx::PressButton(h, 8);
        });
        int result = -1;
        EXPECT_EQ(deal->SendOrder(list, AUTH_MULTI_NEW, &result, CWnd::FromHandle(host), CWnd::FromHandle(host), 0), 1);
        EXPECT_EQ(answered, (std::vector<std::string>{expected, expected}));
        EXPECT_TRUE(ui.BoxTexts().empty()) << ui.BoxTexts().front();
        ASSERT_EQ(svc->book.orders.size(), before + 2);
        for (INT_PTR i = 0; i < list.GetSize(); ++i) {
            COrder* o = list.GetAt(i);
            EXPECT_EQ(OrderEnd(*o), "accepted") << Utf8(o->strActionDesc);
            EXPECT_EQ(DayOf(o), expected);
            const vx::nxsim::BookOrder& booked = svc->book.orders[before + static_cast<size_t>(i)];
            EXPECT_EQ(booked.account, std::string(o->strAccDeal.GetString()));
            EXPECT_EQ(vxtest::BookedDay(booked), expected);
            EXPECT_EQ(BookedDay(*o), expected);
            delete o;
        }
    }
    std::filesystem::remove_all(folder);
}

}  // namespace

namespace {

// A group order whose confirmation stays open across the close: one
// question for all its accounts, the new day named once; on Yes every
// account's order is booked for that day, on No none is sent.
TEST_F(DayTest, AGroupOrderOpenAcrossTheCloseIsAskedOnceForAllItsAccounts)
{
    svc->AddAccount(1, "A4", "A4-stock");
    deal->UpdateAccount("T1", 0);
    const std::filesystem::path folder = vxtest::NewTestFolder("vxdaygroupclose");
    CGroupOrderStore* store = deal->GetGroupOrderStore();
    ASSERT_NE(store, nullptr);
    store->SetBaseFolder(folder.string().c_str());
    store->SetUserID("U1");
    store->Clear();
    for (const char* ui : {"A1-stock", "A4-stock"}) {
        AccInfo* acc = store->FindAccountByUI(ui);
        ASSERT_NE(acc, nullptr) << ui;
        store->AddGroupAccount("Stocks", GROUP_ALLOC_EQUAL, CGroupOrderData(ui, acc->szAccID, 1, acc->nType), 3);
    }
    const std::string leaves = U8(u8"2026/12/17 預約委託");
    for (const bool send : {true, false}) {
        SCOPED_TRACE(send ? "sent" : "not sent");
        JustBefore(13, 30);
        COrder order = vxtest::DayOrder(vxtest::DayMarket::BoardLot);
        order.strAccKey = CGroupOrderStore::MakeGroupKey(3);
        order.strAccDeal = order.strAccUI = "Stocks";
        CDealMgr::COrderList list;
        ASSERT_EQ(deal->Group2Orders(&list, &order, CWnd::FromHandle(host)), 1);
        ASSERT_EQ(list.GetSize(), 2);
        const size_t before = svc->book.orders.size();
        vx::UiScript ui;
        std::string confirmed;
        std::vector<std::string> answered;
        ui.OnDialog([&](HWND h) {
            confirmed = vxtest::ShownDay(h);
            clock->Advance(60000);  // the trader reads for a minute
            vx::PressButton(h, IDOK);
        });
        ui.AnswerWhen(kMoved, send ? IDYES : IDNO);
        ui.OnDialog([&](HWND h) {
            clock->Advance(20);  // the dialog's start timer: the orders go out
            if (auto* dlg = dynamic_cast<CAuthConfirm*>(CWnd::FromHandlePermanent(h)))
                for (int i = 0; i < dlg->GetOrderCount(); ++i) answered.push_back(DayOf(dlg->GetOrder(i)));
            vx::PressButton(h, 8);
        });
        int result = -1;
        const int sent =
            deal->SendOrder(list, AUTH_MULTI_NEW, &result, CWnd::FromHandle(host), CWnd::FromHandle(host), 0);
        EXPECT_EQ(confirmed, U8(u8"2026/12/16 盤中委託"));
        ASSERT_EQ(ui.Boxes().size(), 1u) << ::testing::PrintToString(ui.BoxTexts());
        const std::string& asked = ui.Boxes()[0].utf8;
        EXPECT_NE(asked.find(leaves), std::string::npos) << asked;
        EXPECT_EQ(asked.find(leaves), asked.rfind(leaves)) << asked;
        if (send) {
            EXPECT_EQ(sent, 1);
            EXPECT_EQ(answered, (std::vector<std::string>{leaves, leaves}));
            ASSERT_EQ(svc->book.orders.size(), before + 2);
        } else {
            EXPECT_EQ(sent, 0);
            EXPECT_EQ(result, CDealMgr::SEND_NOT_SENT);
            EXPECT_TRUE(answered.empty());
            EXPECT_EQ(svc->book.orders.size(), before);
        }
        for (INT_PTR i = 0; i < list.GetSize(); ++i) {
            COrder* o = list.GetAt(i);
            if (send) {
                EXPECT_EQ(OrderEnd(*o), "accepted") << Utf8(o->strActionDesc);
                EXPECT_EQ(DayOf(o), leaves);
                const vx::nxsim::BookOrder& booked = svc->book.orders[before + static_cast<size_t>(i)];
                EXPECT_EQ(booked.account, std::string(o->strAccDeal.GetString()));
                EXPECT_EQ(vxtest::BookedDay(booked), leaves);
            }
            delete o;
        }
    }
    std::filesystem::remove_all(folder);
}

// A price change whose question of the moved day stays open overnight: the
// new order is dated again after the answer, asked about again, and booked
// for the day the last question named, at its new price.
TEST_F(DayTest, APriceChangesQuestionOpenOvernightIsAskedAgainBeforeItsNewOrderGoes)
{
    COrder o;
    PlaceOrderToChange(o);
    if (HasFatalFailure()) return;
    const size_t before = svc->book.orders.size();
    JustBefore(13, 30);
    COrder change = o;
    change.UserPrice = 1070;
    change.eUserPT = NX_PT_LIMIT;
    vx::UiScript ui;
    ui.OnDialog([&](HWND h) {
        clock->Advance(60000);
        vx::PressButton(h, IDOK);
    });
    int asked = 0;
    ui.WhileShown(kMoved, [&] {
        if (asked++ == 0) clock->SetLocalTime(2026, 12, 17, 8, 30, 30);  // answered the next morning
    });
    ui.AnswerWhen(kMoved, IDYES);
    ui.OnDialog([&](HWND h) {
        clock->Advance(20);  // the cancel goes out
        COrder report = change;  // the host passes the cancel's report on
        report.nVolCancel = 1000;
        report.dwOFT = 0x20;
        deal->ActReportNotify(&report);
        vx::PumpMessages();
        vx::PressButton(h, 8);
    });
    int result = -1;
    deal->SendOrder(&change, AUTH_REPLACE_PRICE, &result, CWnd::FromHandle(host), CWnd::FromHandle(host), 0);
    ASSERT_EQ(ui.Boxes().size(), 2u) << ::testing::PrintToString(ui.BoxTexts());
    EXPECT_NE(ui.Boxes()[0].utf8.find(U8(u8"2026/12/17 預約委託")), std::string::npos) << ui.Boxes()[0].utf8;
    EXPECT_NE(ui.Boxes()[1].utf8.find(U8(u8"2026/12/17 盤中委託")), std::string::npos) << ui.Boxes()[1].utf8;
    ASSERT_EQ(svc->book.orders.size(), before + 1);
    EXPECT_EQ(OrderEnd(change), "accepted") << Utf8(change.strActionDesc);
    EXPECT_EQ(DayOf(&change), U8(u8"2026/12/17 盤中委託"));
    EXPECT_EQ(vxtest::BookedDay(svc->book.orders.back()), U8(u8"2026/12/17 盤中委託"));
    EXPECT_EQ(svc->book.orders.back().price, 1070);
}

}  // namespace
