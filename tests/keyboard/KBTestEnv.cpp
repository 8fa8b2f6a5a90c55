/*
 * Backs the keyboard tests with a working bar inside a host window whose procedure logs the
 * commands that reach it. SetUp finds the deal manager, creates the host and calls Service; a test
 * may call Service again with other accounts before it builds its bar. Key and Char then drive the
 * fields through the message queue, and what a panel sends up ends in s_received, with s_answer as
 * the reply. Both are static because the window procedure has no fixture object to reach them
 * through, so SetUp resets them for each test.
 */
#include "KBTestEnv.h"

#include "frame/LibEntry.h"
#include "nxproxy/NXProxy.h"
#include "frame/TradePriceSetting.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"
#include "win/Wnd.h"

#include "support/TestWindow.h"

#include <cstdio>

namespace kbtest {

IMPLEMENT_DYNCREATE(TestPanel, CKBTradeBase)
BEGIN_MESSAGE_MAP(TestPanel, CKBTradeBase)
ON_WM_CREATE()
END_MESSAGE_MAP()

IMPLEMENT_DYNCREATE(TestPanelS2, CKBTradeBaseS2)
BEGIN_MESSAGE_MAP(TestPanelS2, CKBTradeBaseS2)
ON_WM_CREATE()
END_MESSAGE_MAP()

std::vector<HostCmd> KBTest::s_received;
LRESULT KBTest::s_answer = 7;

namespace {

LRESULT CALLBACK HostProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_KB_TRADE_CMD) {
        HostCmd cmd;
        cmd.code = static_cast<int>(static_cast<INT_PTR>(wParam));
        cmd.lParam = lParam;
        // The test panel deletes its order as soon as SendMessage returns, so the values a test
        // needs are copied out here. Afterwards the stored lParam may be compared as a number but
        // not followed as a pointer.
        if (cmd.code == -1 && lParam) {
            const auto* order = reinterpret_cast<const COrder*>(lParam);
            cmd.prodID = order->strProdID.GetString();
            cmd.side = static_cast<char>(order->eBS);
        }
        if (cmd.code == -29 && lParam) {
            const auto* req = reinterpret_cast<const KBSettingsRequest*>(lParam);
            cmd.page = req->m_nPage;
            cmd.panel = req->m_pPanel;
        }
        KBTest::s_received.push_back(cmd);
        return KBTest::s_answer;
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

const char* const kRows[] = {"CKBTradeStock", "CKBTradeFutures", "CKBTradeFuturesM",
                             "CKBTradeOption", "CKBTradeOptionM", "CKBTradeStockHK", "CKBTradeStockS2"};

}  // namespace

void KBTest::SetUp()
{
    if (!StockMgr()) module = LoadLibraryA("libvxTrade.so");
    deal = DealMgr();
    ASSERT_NE(deal, nullptr);
    clock = std::make_unique<vx::ManualClock>();
    host = vxtest::CreateTestWindow("KBTestHost", HostProc, 900, 200, WS_POPUP | WS_VISIBLE, "host");
    s_received.clear();
    s_answer = 7;
    Service(0xBF, {1, 2, 3});
}

void KBTest::Service(DWORD bits, std::vector<int> accountTypes)
{
    // One simulated service for the whole run: the deal manager keeps the
    // trade-service object it was first given.
    static vx::nxsim::Service* s_svc = nullptr;
    // Only the first call resets the simulator and initialises the deal manager; later calls just
    // replace the accounts and the bits. The owner window uses the class name under which SetUp
    // has already created the host.
    if (!s_svc) {
        vx::nxsim::Sim().Reset();
        s_svc = &vx::nxsim::Sim().AddService("T1", "Test");
        s_svc->connState = 2;
        static HWND owner = CreateWindowExA(0, "KBTestHost", "deal", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                            nullptr, nullptr);
        ASSERT_EQ(deal->Init(CWnd::FromHandle(owner), 100, "", 1), 1);
        deal->SetActService(0);
    }
    svc = s_svc;
    svc->accounts.clear();
    int n = 0;
    // Names count up by position, whatever the type: {1, 3} gives stock account A1 and overseas
    // account A2.
    for (int type : accountTypes) svc->AddAccount(type, "A" + std::to_string(++n));
    svc->supportBits = bits;
    ASSERT_EQ(deal->UpdateAccount("T1", 0), 1);
}

void KBTest::TearDown()
{
    // The bar goes before the host, which is its parent and notify window. The panel classes and
    // the Ctrl state do not belong to the fixture object, so they are put back by hand or they
    // would carry into the next test.
    bar.reset();
    for (const char* row : kRows) CKBTradeBarCore::SetPanelClass(row, nullptr);
    vx::SetKeyDown(VK_CONTROL, false);
    if (host) DestroyWindow(host);
    vx::PumpMessages();
}

void KBTest::MakeBar(std::vector<const char*> panelRows, NX_DEAL start)
{
    for (const char* row : panelRows) CKBTradeBarCore::SetPanelClass(row, RUNTIME_CLASS(TestPanel));
    bar = std::make_unique<CKBTradeBar>(start);
    ASSERT_TRUE(bar->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 110), CWnd::FromHandle(host), 50570));
    bar->SetNotifyWnd(CWnd::FromHandle(host));
    ASSERT_EQ(bar->Init(), 1);
}

void KBTest::MakeBarS2()
{
    CKBTradeBarCore::SetPanelClass("CKBTradeStockS2", RUNTIME_CLASS(TestPanelS2));
    bar = std::make_unique<CKBTradeBarS2>();
    ASSERT_TRUE(bar->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 900, 110), CWnd::FromHandle(host), 50570));
    bar->SetNotifyWnd(CWnd::FromHandle(host));
    ASSERT_EQ(bar->Init(), 1);
}

void KBTest::Key(HWND to, UINT vk)
{
    PostMessageA(to, WM_KEYDOWN, vk, 1);
    vx::PumpMessages();
}

void KBTest::Char(HWND to, UINT ch)
{
    PostMessageA(to, WM_CHAR, ch, 1);
    vx::PumpMessages();
}

}  // namespace kbtest
