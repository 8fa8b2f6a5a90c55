/*
 * Builds and tears down the surroundings the form tests share, and turns the form checker's
 * findings into one string. SetUp brings up the library, then the deal manager with its accounts,
 * then the futures list, and last the pane. OpenMini and OpenKeyboard both parent their windows to
 * that pane and name it as the receiver of notices, so they need a completed SetUp. They return
 * null when the window can't be made, which leaves the caller to assert.
 */
#include "FormsEnv.h"

#include "frame/TradePriceSetting.h"
#include "mini/CreateMiniDlg.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "orderbar/TradeBarCtxBase.h"

#include <cstdlib>

namespace formstest {

namespace {
// The host's side of the bar's notices: an order the bar hands over for the
// quote window is the receiver's to delete.
LRESULT CALLBACK HostProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_TRADEBAR_CMD && static_cast<int>(static_cast<INT_PTR>(wParam)) == TBC_PRICE_TO_ORDER) {
        delete reinterpret_cast<COrder*>(lParam);
        // Returning here keeps the handled notice from DefWindowProcA; all other messages go on to
        // it.
        return 1;
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}
}  // namespace

void FormsEnv::SetUp()
{
    if (!OpenLibrary("FormsTestHost", HostProc, 1100, 400)) return;
    // The broker's own configuration, as the host starts the deal manager.
    ASSERT_EQ(deal->Init(CWnd::FromHandle(host), 100, "default", 0), 1);
    ASSERT_TRUE(deal->SetActService(static_cast<LONG>(0)));
    deal->GetTradeSetting()->Init();
    for (int i = 0; i < deal->GetTradeServiceCount(); ++i) deal->UpdateAccount(deal->Index2TSID(i), 0);
    // The list is static and outlives a test, so it is filled only while empty; later tests in the
    // same process reuse it.
    if (CStockMgr2::arrFutures.GetSize() == 0) {
        CStockMgr2::arrFutures.m_nGroupType = 10;
        CStockMgr2::arrFutures.Refresh(&CStockMgr2::mapInfodata);
    }
    // The pane is of the host's window class, so the notices sent to it also reach HostProc.
    pane = ::CreateWindowExA(0, "FormsTestHost", "", WS_CHILD | WS_VISIBLE, 0, 0, 1100, 400, host, nullptr, nullptr,
                             nullptr);
    ::ShowWindow(host, SW_SHOW);
}

void FormsEnv::TearDown()
{
    // The pane is still null when SetUp stopped early. It goes before the services stop, with a
    // pump between for messages still queued.
    if (pane) ::DestroyWindow(pane);
    vx::PumpMessages();
    StopServices();
}

std::unique_ptr<CMiniTradeBase> FormsEnv::OpenMini(TRADE_TYPE type)
{
    CCreateMiniDialog factory;
    std::unique_ptr<CMiniTradeBase> wnd(factory.CreateMiniDlg(CWnd::FromHandle(pane), type, 0));
    if (!wnd || !wnd->GetSafeHwnd()) return nullptr;
    wnd->SetNotifyWnd(CWnd::FromHandle(pane));
    wnd->EnableDeal(deal->GetActServiceTSID(), 1);
    wnd->ShowWindow(SW_SHOW);
    vx::PumpMessages();
    return wnd;
}

std::unique_ptr<CKBTradeBar> FormsEnv::OpenKeyboard(NX_DEAL eDeal)
{
    auto bar = std::make_unique<CKBTradeBar>(eDeal);
    if (!bar->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1000, 110), CWnd::FromHandle(pane), 50570))
        return nullptr;
    bar->SetNotifyWnd(CWnd::FromHandle(pane));
    if (!bar->Init()) return nullptr;
    bar->EnableDeal(deal->GetActServiceTSID(), 1, 0);
    bar->ChangeTrade(eDeal);
    vx::PumpMessages();
    return bar;
}

std::string FaultsOf(HWND wnd)
{
    if (const char* dir = std::getenv("VX_FORMS_PNG")) {
        // The counter runs on across calls and tests in one process, so a test that checks twice
        // writes two files, such as name-1.png and name-2.png, not one over the other.
        static int shot = 0;
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        vx::RenderWindowToPng(wnd, std::string(dir) + "/" + (test ? test->name() : "form") + "-" +
                                       std::to_string(++shot) + ".png");
    }
    const std::vector<std::string> faults = formcheck::Faults(wnd);
    return faults.empty() ? std::string() : formcheck::Lines(faults);
}

}  // namespace formstest
