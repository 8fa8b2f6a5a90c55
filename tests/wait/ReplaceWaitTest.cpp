// The cancel-and-replace wait dialog as the send road runs it for a price
// change: the cancel goes to the simulated broker, the order report that the
// host passes to the deal manager tells how much was cancelled, and a new order
// for that quantity goes out at the new price.
#include "WaitTestEnv.h"

#include "confirm/AuthWait3.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "requests/DealMgrSendDialogs.h"
#include "vxcommon/UiScript.h"
#include "vxutil/VxLogMgr.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include <cstdio>

using namespace waittest;


class ReplaceWaitTest : public WaitEnv {
protected:
    void SetUp() override
    {
        WaitEnv::SetUp();
        StockOrder(order, "2330.TW", 5);
        order.ShowConfirm = -1;  // the service decides, as for a new record
        order.fPrice = 1060;
        PlaceOrder();
        // What the change dialog wrote: the new price and its price type.
        order.UserPrice = 1065;
        order.eUserPT = NX_PT_LIMIT;
    }
    // The order is in the broker's book first, with its number.
    void PlaceOrder()
    {
        CComPtr<ITSRequest> req = NewOrderRequest("2330.TW", 1060, 5);
        ASSERT_TRUE(req);
        CComPtr<ITSResult> answer;
        ASSERT_EQ(deal->HandleRequest(req, &answer, 0, 0), 1);
        CComPtr<ITSResultOrder> view;
        ASSERT_TRUE(NXPResult_NewOrder(answer, &view));
        order.ImportNewOrderResData(*view->GetRecord(0));
        order.dwOFT = 0;
        ASSERT_FALSE(order.strOrderNo.IsEmpty());
        vx::nxsim::Sim().Requests().clear();
    }
    // The host passes an order report of the cancel to the deal manager.
    void Report(int lotsCancelled, bool refused = false, const char* oid = nullptr)
    {
        COrder r = order;
        r.nVolCancel = lotsCancelled * 1000;
        r.dwOFT = 0x20 | (refused ? 0x80 : 0);
        if (oid) r.strOID = oid;
        deal->ActReportNotify(&r);
        vx::PumpMessages();
    }
    // The dialog after a report of the cancel: its status and detail lines
    // then, before the user presses OK.
    struct Lines {
        std::string status, detail;
    };
    Lines LinesAfter(int lotsCancelled, bool refused = false)
    {
        Lines lines;
        Run(1, [&](HWND h) {
            Report(lotsCancelled, refused);
            lines.status = ItemText(h, 650);
            lines.detail = ItemText(h, 651);
            vx::PressButton(h, 8);
        });
        return lines;
    }
    int Run(int autoClose, std::function<void(HWND)> act)
    {
        ui.OnDialog([this, act](HWND h) {
            clock->Advance(20);  // the dialog's start timer: the cancel goes out
            act(h);
        });
        CDealMgr::COrderList list;
        list.Add(&order);
        auto& entry = vx::send::Dialogs().wait3;
        EXPECT_TRUE(static_cast<bool>(entry));
        return entry ? entry(list, CWnd::FromHandle(host), &outcome, AUTH_REPLACE_PRICE, autoClose, "1234") : 0;
    }
    std::vector<std::string> Kinds() const
    {
        std::vector<std::string> k;
        for (const auto& r : vx::nxsim::Sim().Requests())
            if (r.sent) k.push_back(r.kind);
        return k;
    }
    static bool Logged(const char* text)
    {
        for (const auto& line : LogMgr()->RecentLines())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    COrder order;
    vx::UiScript ui;
    int outcome = 0;
};

TEST_F(ReplaceWaitTest, CancelReportAndNewOrderOfTheCancelledQuantity)
{
    std::string status, query;
    Run(0, [&](HWND h) {
        auto* dlg = static_cast<CAuthWait3*>(CDialog::FromHandleDialog(h));
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->GetStage(), CAuthWait3::STAGE_AWAIT_REPORT);
        EXPECT_EQ(dlg->GetOrgUserCancel(), 5);
        Report(3, false, "other-oid");  // matched by number, trade type and symbol
        status = ItemText(h, 650);
        query = ItemText(h, IDOK);
        EXPECT_TRUE(ItemVisible(h, IDOK));
        SendMessageA(h, WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(Kinds().size(), 2u);
    EXPECT_EQ(status, U8(u8"委託已送出"));
    EXPECT_EQ(query, U8(u8"委託查詢"));
    EXPECT_EQ(outcome, 1);
    EXPECT_EQ(order.nVol, 3000);
    EXPECT_DOUBLE_EQ(order.fPrice, 1065);
    EXPECT_DOUBLE_EQ(order.UserPrice, 0.0);
    EXPECT_EQ(order.ePT, NX_PT_LIMIT);
    ASSERT_EQ(svc->book.orders.size(), 2u);
    EXPECT_EQ(svc->book.orders[1].vol, 3000);
    EXPECT_DOUBLE_EQ(svc->book.orders[1].price, 1065);
    // Both requests carry the password the user confirmed.
    for (const auto& r : vx::nxsim::Sim().Requests()) {
        if (!r.sent) continue;
        EXPECT_STREQ(r.account.Password(), "1234");
    }
}

TEST_F(ReplaceWaitTest, AReportOfNothingWaitsForTheNextAndAutoCloseEndsTheChange)
{
    bool closed = false;
    Run(1, [&](HWND h) {
        Report(0);
        EXPECT_EQ(Kinds().size(), 1u);
        Report(5);
        closed = !IsWindowVisible(h);
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(Kinds().size(), 2u);
    EXPECT_EQ(order.nVol, 5000);
    EXPECT_EQ(outcome, CDealMgr::SEND_SENT);  // closed by itself, the new order sent
}

TEST_F(ReplaceWaitTest, MoreCancelledThanOrderedSendsNoNewOrder)
{
    const Lines lines = LinesAfter(6);
    EXPECT_EQ(Kinds().size(), 1u);
    EXPECT_EQ(lines.status, "");
    EXPECT_EQ(lines.detail, U8(u8"請主動查詢委託情況或聯絡營業員"));
    EXPECT_EQ(ui.Boxes().size(), 1u);
    EXPECT_TRUE(Logged("nUserCancelVol > m_nOrgUserCancel"));
}

TEST_F(ReplaceWaitTest, AfterTheTimeOutALateReportAsksBeforeANewOrder)
{
    std::string status, detail;
    ui.AnswerWhen(U8(u8"逾時後才收到刪單回報"), IDNO);
    Run(1, [&](HWND h) {
        clock->Advance(120000);
        status = ItemText(h, 650);
        EXPECT_TRUE(IsWindowVisible(h));  // the time-out leaves the dialog open
        Report(5);
        detail = ItemText(h, 651);
        vx::PressButton(h, 8);
    });
    EXPECT_EQ(status, U8(u8"作業逾時"));
    EXPECT_EQ(detail, U8(u8"原委託已刪除，新委託未送出"));
    EXPECT_EQ(Kinds().size(), 1u);  // no new order went out by itself
    ASSERT_EQ(ui.Boxes().size(), 2u);
    EXPECT_EQ(ui.Boxes()[0].utf8, U8(u8"請主動查詢委託情況或聯絡營業員"));
}

TEST_F(ReplaceWaitTest, ClosingWhileTheReportIsAwaitedWarnsFirst)
{
    ui.Answer(IDNO).Answer(IDYES);
    bool stayed = false;
    INT_PTR r = Run(1, [&](HWND h) {
        vx::PressButton(h, 8);
        stayed = IsWindowVisible(h);
        vx::PressButton(h, 8);
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(Kinds().size(), 1u);
    ASSERT_EQ(ui.Boxes().size(), 2u);
    EXPECT_EQ(ui.Boxes()[1].utf8, U8(u8"原委託已刪除，新委託未送出，確定要關閉視窗？"));
}

TEST_F(ReplaceWaitTest, ARefusedCancelEndsWithoutANewOrder)
{
    const Lines lines = LinesAfter(0, true);
    EXPECT_EQ(Kinds().size(), 1u);
    EXPECT_EQ(lines.status, "");
    EXPECT_EQ(lines.detail, U8(u8"請主動查詢委託情況或聯絡營業員"));
}

TEST_F(ReplaceWaitTest, ARefusedOrUnansweredChangeEndsItsWaitAndTheTradersOKClosesIt)
{
    struct Case {
        const char* what;
        std::function<void()> end;
        const char8_t* detail;
    };
    const Case cases[] = {
        {"a refused cancel", [this] { Report(0, true); }, u8"請主動查詢委託情況或聯絡營業員"},
        {"more cancelled than ordered", [this] { Report(6); }, u8"請主動查詢委託情況或聯絡營業員"},
        {"no report in time", [this] { clock->Advance(120000); }, u8"請主動查詢委託情況或聯絡營業員"},
    };
    ui.AnswerWhen(U8(u8"確定要關閉視窗"), IDYES);  // a close before the report is meant
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlaceOrder();
        order.UserPrice = 1065;
        order.eUserPT = NX_PT_LIMIT;
        std::string detail;
        bool finished = false;
        const INT_PTR r = Run(0, [&](HWND h) {
            c.end();
            detail = ItemText(h, 651);
            auto* wait = static_cast<CAuthWait3*>(CDialog::FromHandleDialog(h));
            finished = wait->IsFinished() != 0;
            vx::PressButton(h, IDOK);  // the trader closes: "close and query"
            if (!wait->IsResultShown()) vx::PressButton(h, 8);  // what is left to close it
        });
        EXPECT_TRUE(finished);
        EXPECT_EQ(r, IDOK);  // OK closed it there and then
        EXPECT_EQ(detail, U8(c.detail));
    }
}
