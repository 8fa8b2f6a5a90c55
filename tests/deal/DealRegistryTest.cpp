// The deal manager's window registry, requests run in place and their
// messages, and the proxy's error numbers.
#include "DealTestEnv.h"

#include "frame/DealMgr.h"
#include "nxproxy/NXProxy.h"
#include "vxcommon/UiScript.h"
#include "win/Big5.h"

using namespace dealtest;
using vx::nxsim::Answer;

namespace {

// Exercises CDealMgr's list of notified windows, its blocking HandleRequest, and its error texts
// and settings against the simulated broker. The fixture selects service TS with one query, Q, and
// the request tests replace its answer through SetAnswer. Outcomes are read from return values,
// from the message boxes UiScript collects and from the messages recorder windows log. kWait
// brackets a request's wait, with wParam 1 at the start and 0 at the end. Through g_onMessage a
// test can act in the middle of a wait or a broadcast.
constexpr UINT kWait = WM_USER + 309;

class DealRegistryTest : public DealEnv
{
protected:
    void SetUp() override
    {
        // The order matters: the base step resets the broker and creates hostWnd, so the service
        // is added after it, and Init follows once both exist.
        DealEnv::SetUp();
        auto& svc = AddService("TS", {1});
        svc.queries["Q"] = "<Info><Data/></Info>";
        mgr = std::make_unique<CDealMgr>();
        ASSERT_EQ(mgr->Init(hostWnd, 100, "", 1), 1);
        ASSERT_EQ(mgr->SetActService(0), 1);
    }
    void TearDown() override
    {
        // The manager goes first, while the proxy, the windows and the clock that the base step
        // takes down still exist.
        mgr.reset();
        DealEnv::TearDown();
    }
    CComPtr<ITSRequest> Request()
    {
        CComPtr<ITSObject> obj = mgr->GetTSObject();
        CComPtr<ITSRequest> req;
        EXPECT_TRUE(NXPRequest_MIXQueryData(obj, &req, "Q", nullptr));
        return req;
    }
    // Reduces the log to the wParam of each wait message in order of arrival, so one complete wait
    // reads {1, 0}.
    std::vector<WPARAM> WaitNotices() const
    {
        std::vector<WPARAM> out;
        for (const auto& r : Sent(kWait)) out.push_back(r.wParam);
        return out;
    }

    std::unique_ptr<CDealMgr> mgr;
};

TEST_F(DealRegistryTest, RegistryKeepsEachWindowOnceAndSkipsDeadOnes)
{
    HWND live = MakeRecorder();
    HWND dead = MakeRecorder();
    EXPECT_EQ(mgr->AddNotifyWnd(live), 1);
    EXPECT_EQ(mgr->AddNotifyWnd(live), 0);
    EXPECT_EQ(mgr->AddNotifyWnd(dead), 1);
    EXPECT_EQ(mgr->AddNotifyWnd(nullptr), 1);
    ::DestroyWindow(dead);
    // The list now holds a live window, a destroyed one and a null handle, and only the live one
    // gets the message.
    EXPECT_EQ(mgr->SendNotifyWndMsg(WM_USER + 311, static_cast<WPARAM>(-16), 5), 1);
    auto got = Sent(WM_USER + 311);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].hwnd, live);
    EXPECT_EQ(mgr->RemoveNotifyWnd(dead), 1);  // dead handles stay until removed
    EXPECT_EQ(mgr->RemoveNotifyWnd(dead), 0);

    // A receiver that unregisters itself while it handles the broadcast: the
    // next one moves into its place and the walk ends at the shrunken size.
    EXPECT_EQ(mgr->RemoveNotifyWnd(nullptr), 1);
    HWND second = MakeRecorder();
    mgr->AddNotifyWnd(second);
    g_onMessage = [&](const Received& r) {
        if (r.msg == WM_USER + 311) mgr->RemoveNotifyWnd(r.hwnd);
    };
    Log().clear();
    // The list is {live, second}. live removes itself at index 0, second moves from 1 to 0, and
    // index 1 is already past the new size of 1, so second gets nothing.
    mgr->SendNotifyWndMsg(WM_USER + 311, 0, 0);
    ASSERT_EQ(Sent(WM_USER + 311).size(), 1u);
    EXPECT_EQ(Sent(WM_USER + 311)[0].hwnd, live);
}

TEST_F(DealRegistryTest, HandleRequestOutcomes)
{
    struct Case {
        const char* what;
        Answer answer;
        // Decides who deals with an error answer. For code 9102, 1 shows a box and gives result 0,
        // while 0 shows nothing and gives 1, leaving the caller to inspect the result.
        int showErrors;
        int result;
        std::vector<std::string> boxes;
    };
    Answer ok;
    Answer server;
    server.errorCode = 9102;
    Answer own;
    // This number does not appear in the expected box, because the service's own errorNo and
    // errorMsg take its place.
    own.errorCode = 7777;
    own.errorNo = "E77";
    own.errorMsg = "bad";
    Answer never;
    never.mode = Answer::Never;
    Answer refused;
    refused.mode = Answer::RefuseSend;
    const Case cases[] = {
        {"answered", ok, 1, 1, {}},
        {"known error shown", server, 1, 0, {U8(u8"代碼:9102\n訊息:遠端伺服器內部錯誤")}},
        {"known error left to the caller", server, 0, 1, {}},
        {"error with the service's own text", own, 1, 0, {U8(u8"代碼:E77\n訊息:bad")}},
        {"no answer within 120 s", never, 1, 0, {U8(u8"網路作業逾時")}},
        {"not sent", refused, 1, 0, {U8(u8"下單錯誤 (資料傳送失敗)")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vx::UiScript ui;
        Log().clear();
        Sim().SetAnswer("Q", c.answer);
        CComPtr<ITSResult> result;
        EXPECT_EQ(mgr->HandleRequest(Request(), &result, 0, c.showErrors), c.result);
        EXPECT_EQ(ui.BoxTexts(), c.boxes);
        // A refused send fails before any wait begins, so the host gets no notice. In the other
        // cases, time-out included, the start is matched by an end.
        if (c.answer.mode == Answer::RefuseSend) {
            EXPECT_TRUE(WaitNotices().empty());
        } else {
            EXPECT_EQ(WaitNotices(), (std::vector<WPARAM>{1, 0}));
        }
    }
    vx::UiScript ui;
    // A null request fails without a box, even with errors set to be shown.
    EXPECT_EQ(mgr->HandleRequest(nullptr, nullptr, 0, 1), 0);
    EXPECT_TRUE(ui.BoxTexts().empty());
}

TEST_F(DealRegistryTest, CancelAndNestedWaits)
{
    Answer never;
    never.mode = Answer::Never;
    Sim().SetAnswer("Q", never);
    vx::UiScript ui;
    // The host reacts to the start of the wait: a second request meets the busy
    // tracker, then the user cancels.
    int inner = -1;
    bool posted = false;
    g_onMessage = [&](const Received& r) {
        // The inner request also announces a start with wParam 1. Without the flag that notice
        // would post WM_USER + 1 again and set off another round.
        if (r.msg == kWait && r.wParam == 1 && !posted) {
            posted = true;
            ::PostMessageA(host, WM_USER + 1, 0, 0);
        }
        if (r.msg == WM_USER + 1) {
            inner = mgr->HandleRequest(Request(), nullptr, 0, 1);
            // The inner call has already returned, so this cancels the outer request, which is
            // still waiting further up the stack.
            mgr->CancelRequest();
        }
    };
    EXPECT_EQ(mgr->HandleRequest(Request(), nullptr, 0, 1), 0);
    EXPECT_EQ(inner, 0);
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(u8"其他網路工作進行中")}));
    // outer start, inner start and end, the cancel's end, the outer end
    EXPECT_EQ(WaitNotices(), (std::vector<WPARAM>{1, 1, 0, 0, 0}));
    // Index 0 is the outer request, as it was made before the inner one.
    EXPECT_TRUE(Sim().Requests()[0].abandoned);

    Log().clear();
    mgr->CancelRequest();  // nothing waits: nothing happens
    EXPECT_TRUE(WaitNotices().empty());
}

TEST_F(DealRegistryTest, ErrorTextsParametersAndPath)
{
    CString text = "old";
    // A code without a text empties the output, so the caller's old string cannot pass for a
    // message.
    EXPECT_EQ(CDealMgr::XferErrorCode(8004, text), 0);
    EXPECT_STREQ(text, "");
    ASSERT_EQ(CDealMgr::XferErrorCode(8001, text), 1);
    EXPECT_EQ(vx::big5::ToUtf8(text.GetString()), U8(u8"代碼:8001\n訊息:系統內部錯誤[下單8001]"));

    DealMgrParam p{8, 3};
    EXPECT_EQ(mgr->SetParam(&p), 1);
    EXPECT_EQ(mgr->SetParam(nullptr), 0);
    DealMgrParam out{};
    EXPECT_EQ(mgr->GetParam(&out), 1);
    EXPECT_EQ(out.nBrokerType, 8);
    EXPECT_EQ(out.nValue2, 3);
    EXPECT_EQ(mgr->GetParam(nullptr), 0);

    // A manager that was never initialised already has a path, without a closing slash, and
    // SetPath replaces it.
    CDealMgr fresh;
    CString path = fresh.GetPath();
    EXPECT_FALSE(path.IsEmpty());
    EXPECT_NE(path[path.GetLength() - 1], '/');
    fresh.SetPath("/tmp/x");
    EXPECT_STREQ(fresh.GetPath(), "/tmp/x");
}

}  // namespace
