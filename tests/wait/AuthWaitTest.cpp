// The single-request send-and-wait dialog on the simulated broker: the request
// is built here as the send road prepares it, the dialog submits it through the
// deal manager's tracker and the scripted user watches the outcome.
#include "WaitTestEnv.h"

#include "confirm/AuthWait.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSUserInfo.h"
#include "vxcommon/vxCommon.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include <cstdio>

using namespace waittest;

namespace {

// Opens CAuthWait modally and checks what the user, the host window and the orders get from one
// request. A test first sets the simulated broker's answer, then calls Run, which wires up the
// dialog and blocks until it closes; the callback acts as the user meanwhile. Time moves only when
// a test advances the clock, so delays and time-outs are exact. Results come back through the
// fixture's outcome, the order's flags and text, and the messages the host received.
void WaitOrder(COrder& o, const char* symbol = "2330.TW")
{
    o.eType = static_cast<NX_DEAL>(0);
    o.eTT = static_cast<NX_TT>(0);
    o.eBS = static_cast<NX_BS>('B');
    o.strProdID = symbol;
    o.strTSID = "T1";
    o.strAccDeal = "A1";
    o.fPrice = 500;
    o.nVol = 1000;
}

}  // namespace

// The dialog and the tracker are given the addresses of outcome and resultCode, which as fixture
// members outlive each test's local dialog.
class AuthWaitTest : public WaitEnv {
protected:
    CComPtr<ITSRequest> Request(const char* symbol = "2330.TW") { return NewOrderRequest(symbol, 500, 1); }
    // Runs the dialog on the given orders; what runs while it is up is the test's.
    INT_PTR Run(CAuthWait& dlg, std::vector<COrder*> orders, CComPtr<ITSRequest> req, int autoClose,
                std::function<void(HWND)> act)
    {
        dlg.SetNotifyWnd(host);
        dlg.SetRequestTracker(deal->GetRequestTracker(), &resultCode);
        dlg.SetRequest(req, AUTH_NEW, 0);
        dlg.SetAutoClose(autoClose);
        // The dialog works on the caller's own orders through these pointers, so they must live
        // until it is done; the tests read the flags and texts it leaves there.
        for (COrder* o : orders) dlg.AddOrder(o);
        // Registered before the modal call, which doesn't return until the dialog has closed.
        ui.OnDialog(std::move(act));
        return vxDoModal(&dlg, CWnd::FromHandle(host), 1, 0);
    }
    // The delay counts on the test clock: 1000 needs an Advance(1000), while with 0 the result is
    // already there when the callback runs. The defaults describe an accepted order.
    void SlowAnswer(DWORD ms, int errorCode = 0, const char* errorNo = "", const char* msg = "")
    {
        vx::nxsim::Answer a;
        a.delayMs = ms;
        a.errorCode = errorCode;
        a.errorNo = errorNo;
        a.errorMsg = msg;
        vx::nxsim::Sim().SetAnswer("", a);
    }
    vx::UiScript ui;
    int resultCode = 0;
    int outcome = 0;
};

TEST_F(AuthWaitTest, AcceptedOrderWithAutoCloseTellsTheHostAndClosesByItself)
{
    SlowAnswer(1000);
    COrder o;
    WaitOrder(o);
    CAuthWait dlg(CWnd::FromHandle(host), &outcome);
    bool closed = false;
    Run(dlg, {&o}, Request(), 1, [&](HWND h) {
        EXPECT_EQ(Utf8(dlg.GetStatusText()), U8(u8"資料送出中"));
        EXPECT_EQ(vx::GetWindowTextUtf8(h), U8(u8"委託執行 [下單]"));
        EXPECT_FALSE(ItemVisible(h, IDOK));
        EXPECT_EQ(ItemText(h, 8), U8(u8"關閉"));
        clock->Advance(1000);
        EXPECT_EQ(Utf8(dlg.GetStatusText()), U8(u8"委託已送出"));
        EXPECT_EQ(dlg.GetDetailText(), "");  // one order: no summary
        // The dialog closes itself through the message queue, so the messages must run before the
        // window is checked.
        vx::PumpMessages();
        // Hidden counts as closed too, since this callback still runs inside the dialog's modal
        // call.
        closed = !IsWindow(h) || !IsWindowVisible(h);
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(outcome, CDealMgr::SEND_SENT);  // closed by itself, still sent
    // The host is told twice: wParam 1 when the wait begins, 0 when it ends.
    auto waits = HostGot(WM_USER + 309);
    ASSERT_EQ(waits.size(), 2u);
    EXPECT_EQ(waits[0].wParam, 1u);
    EXPECT_EQ(waits[1].wParam, 0u);
    // Bit 0x01 marks an order as sent and 0x80 as failed; the mask 0x81 checks that the first is
    // set and the second clear.
    EXPECT_EQ(o.dwOFT & 0x81u, 0x01u);
    EXPECT_FALSE(o.strOrderNo.IsEmpty());
    EXPECT_EQ(deal->GetRequestTracker()->m_bWaiting, 0);
}

TEST_F(AuthWaitTest, WithoutAutoCloseTheResultStaysAndIdokAsksForTheQuery)
{
    COrder o;
    WaitOrder(o);
    CAuthWait dlg(CWnd::FromHandle(host), &outcome);
    INT_PTR r = Run(dlg, {&o}, Request(), 0, [&](HWND h) {
        EXPECT_EQ(dlg.IsResultShown(), 1);
        EXPECT_EQ(Utf8(dlg.GetStatusText()), U8(u8"委託已送出"));
        SendMessageA(h, WM_COMMAND, IDOK, 0);
    });
    // IDOK is only the dialog's return value; the outcome below still reports the order as sent.
    EXPECT_EQ(r, IDOK);
    EXPECT_EQ(outcome, CDealMgr::SEND_SENT);
}

TEST_F(AuthWaitTest, NoAnswerWithinTwoMinutesShowsTheTimeOutAndCloses)
{
    SlowAnswer(0);
    vx::nxsim::Answer never;
    never.mode = vx::nxsim::Answer::Never;
    vx::nxsim::Sim().SetAnswer("", never);
    COrder o;
    WaitOrder(o);
    CAuthWait dlg(CWnd::FromHandle(host), &outcome);
    std::string status, detail;
    Run(dlg, {&o}, Request(), 1, [&](HWND h) {
        SendMessageA(h, WM_COMMAND, IDCANCEL, 0);  // Esc while waiting does nothing
        EXPECT_TRUE(IsWindowVisible(h));
        // 119000 ms is one second short of the limit; the next 1000 make it 120000, two minutes.
        clock->Advance(119000);
        EXPECT_EQ(dlg.IsFinished(), 0);
        clock->Advance(1000);
        status = Utf8(dlg.GetStatusText());
        detail = Utf8(dlg.GetDetailText());
    });
    EXPECT_EQ(status, U8(u8"作業逾時"));
    EXPECT_EQ(detail, U8(u8"請主動查詢委託情況或聯絡營業員"));
    // The advice appears in a message box as well as in the dialog's detail line.
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(u8"請主動查詢委託情況或聯絡營業員")}));
    EXPECT_EQ(deal->GetRequestTracker()->m_bWaiting, 0);
    // The order may be live: of unknown state, neither failed nor sent.
    EXPECT_EQ(outcome, CDealMgr::SEND_UNKNOWN);
    EXPECT_EQ(o.dwOFT & 0x80u, 0u);
    EXPECT_EQ(Utf8(o.strActionDesc), U8(u8"狀態不明，請查詢委託"));
}

TEST_F(AuthWaitTest, CloseWhileWaitingAbandonsTheRequest)
{
    SlowAnswer(5000);
    COrder o;
    WaitOrder(o);
    CAuthWait dlg(CWnd::FromHandle(host), &outcome);
    std::string status, detail;
    INT_PTR r = Run(dlg, {&o}, Request(), 1, [&](HWND h) {
        // Item 8 is the close button. The clock has not moved, so the 5000 ms answer is still
        // outstanding.
        vx::PressButton(h, 8);
        status = Utf8(dlg.GetStatusText());
        detail = Utf8(dlg.GetDetailText());
    });
    EXPECT_EQ(r, IDCANCEL);
    EXPECT_EQ(status, "");
    EXPECT_EQ(detail, U8(u8"請主動查詢委託情況或聯絡營業員"));
    EXPECT_EQ(ui.Boxes().size(), 1u);
    ASSERT_FALSE(vx::nxsim::Sim().Requests().empty());
    // Closing also gives the request up on the broker's side, not just on the screen.
    EXPECT_TRUE(vx::nxsim::Sim().Requests().back().abandoned);
    // The late answer finds nobody waiting.
    clock->Advance(5000);
    EXPECT_EQ(o.dwOFT & 0x01u, 0u);
}

TEST_F(AuthWaitTest, ErrorAnswerMarksEveryOrderAndClearsTheRememberFlagOn4035)
{
    SlowAnswer(0, 4035, "-4035", "pw expired");
    // Entry 18 starts as "1" so that the reset to "0" by error 4035 can be seen.
    VXSSetUserInfo(18, "1");
    COrder a, b;
    WaitOrder(a);
    WaitOrder(b);
    CAuthWait dlg(CWnd::FromHandle(host), &outcome);
    std::string status, detail;
    Run(dlg, {&a, &b}, Request(), 1, [&](HWND h) {
        status = Utf8(dlg.GetStatusText());
        detail = Utf8(dlg.GetDetailText());
        SendMessageA(h, WM_COMMAND, IDCANCEL, 0);  // Esc after the result closes
    });
    EXPECT_EQ(status, U8(u8"委託失敗"));
    // The detail is the message followed by the error number's text in brackets: "pw expired" and
    // "-4035" give "pw expired(-4035)".
    EXPECT_EQ(detail, "pw expired(-4035)");
    EXPECT_EQ(outcome, CDealMgr::SEND_NOT_SENT);  // refused
    // One answer covers the whole request, so both orders get the failure bit and the same text.
    for (COrder* o : {&a, &b}) {
        EXPECT_EQ(o->dwOFT & 0x80u, 0x80u);
        EXPECT_EQ(o->strActionDesc, "pw expired(-4035)");
    }
    char remember[8] = {};
    ASSERT_TRUE(VXSGetUserInfo(18, remember, sizeof remember));
    EXPECT_STREQ(remember, "0");
    bool closeLine = false;
    // Esc closed the dialog, yet the log line is the one named for the close button.
    for (const auto& line : LogMgr()->RecentLines()) closeLine |= line.find("CAuthWait\tBTN_CLOSE\tClose Window") != std::string::npos;
    EXPECT_TRUE(closeLine);
}

TEST_F(AuthWaitTest, WithoutATrackerNothingIsSent)
{
    COrder o;
    WaitOrder(o);
    CAuthWait dlg(CWnd::FromHandle(host), &outcome);
    // Set up by hand because Run would supply the tracker this test leaves out.
    dlg.SetRequest(Request(), AUTH_NEW, 0);
    dlg.AddOrder(&o);
    EXPECT_EQ(vxDoModal(&dlg, CWnd::FromHandle(host), 1, 0), IDABORT);
    // A request can be on the simulator's list without having been sent, so the sent flag decides,
    // not the list's length.
    EXPECT_TRUE(vx::nxsim::Sim().Requests().empty() || !vx::nxsim::Sim().Requests().back().sent);
    EXPECT_EQ(Utf8(o.strActionDesc), U8(u8"未送出"));
    EXPECT_EQ(o.nOrderStatus, -13);
    EXPECT_EQ(outcome, CDealMgr::SEND_NOT_SENT);
}

TEST_F(AuthWaitTest, MultiOrderAnswerWithOneRefusalShowsTheCountsAndStaysOpen)
{
    NXP_NEWORDER_INFO recs[3]{};
    const char* symbols[] = {"2330.TW", "9999.TW", "2330.TW"};
    // Records and orders are matched by position, so the order of the symbols here must agree with
    // a, b, c below.
    for (int i = 0; i < 3; ++i) {
        std::snprintf(recs[i].szSymbol, sizeof recs[i].szSymbol, "%s", symbols[i]);
        std::snprintf(recs[i].szAccount, sizeof recs[i].szAccount, "A1");
        recs[i].nBS = NXP_BS_BUY;
        recs[i].nPT = NXP_PT_LIMIT;
        recs[i].fPrice = 1065;
        recs[i].nVol = 1;
    }
    CComPtr<ITSRequest> req;
    ASSERT_TRUE(NXPRequest_NewMultiOrder(deal->GetTSObject(), &req, 3, recs));
    COrder a, b, c;
    for (COrder* o : {&a, &b, &c}) WaitOrder(*o);
    // Agrees with record 1, the symbol the broker refuses with 8101.
    b.strProdID = "9999.TW";
    CAuthWait dlg(CWnd::FromHandle(host), &outcome);
    std::string status, detail;
    bool stayed = false;
    Run(dlg, {&a, &b, &c}, req, 1, [&](HWND h) {
        status = Utf8(dlg.GetStatusText());
        detail = Utf8(dlg.GetDetailText());
        // Auto-close is on, but one refused order is enough to keep the dialog up until the button
        // is pressed.
        stayed = IsWindowVisible(h);
        vx::PressButton(h, 8);
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(status, U8(u8"委託已送出"));
    // The counts are sent, failed and not sent: a and c make 2, b makes 1, and none was left
    // behind.
    EXPECT_EQ(detail, U8(u8"2筆送出/1筆失敗/0筆未送出"));
    EXPECT_EQ(a.dwOFT & 0x81u, 0x01u);
    EXPECT_EQ(b.dwOFT & 0x80u, 0x80u);
    EXPECT_EQ(Utf8(b.strActionDesc), U8(u8"商品代碼錯誤(8101)"));
    EXPECT_EQ(c.dwOFT & 0x81u, 0x01u);
}

TEST_F(AuthWaitTest, ASellRefusedForTheSellFirstRuleOffersTheReconfirmation)
{
    svc->accounts[0].nSellFirst = 1;
    // Only the text after <14> reaches the user; the codes before it are dropped, as the check on
    // the reconfirmation text shows.
    SlowAnswer(0, 8000, "-8000", "[501897]後台錯誤 908 897 <14>庫存不足");
    COrder o;
    WaitOrder(o);
    o.eBS = NX_BS_SELL;
    o.eOT = NX_OT_CASH;
    CAuthWait dlg(CWnd::FromHandle(host), &outcome);
    std::string reconfirm;
    // Registered before Run adds the wait dialog's handler, because the immediate answer brings
    // the reconfirmation up first and handlers are used in the order given.
    ui.OnDialog([&](HWND h) {  // the reconfirmation, over the wait dialog
        reconfirm = ItemText(h, 651);
        vx::PressButton(h, IDCANCEL);
    });
    Run(dlg, {&o}, Request(), 1, [&](HWND h) { vx::PressButton(h, 8); });
    EXPECT_EQ(reconfirm, U8(u8"庫存不足"));
    EXPECT_EQ(o.eOT, NX_OT_CASH);  // refused: nothing goes again
    // A single request shows that cancelling the reconfirmation did not submit the order a second
    // time.
    EXPECT_EQ(vx::nxsim::Sim().Requests().size(), 1u);
}
