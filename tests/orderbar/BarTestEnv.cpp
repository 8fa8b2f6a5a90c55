/*
 * Gives the order bar tests a host window and a clean start. HostProc turns a WM_TRADEBAR_CMD
 * message into a HostCmd record, which tests read through s_received or Codes(). SetUp starts the
 * services, resets state that outlives a single test, then registers the context classes before it
 * creates the bar. TearDown undoes this in reverse, with the services last.
 */
#include "BarTestEnv.h"

#include "common/TradeUtility.h"
#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "nxproxy/NXProxy.h"
#include "order/FutOptSymbol.h"
#include "qdproxy/QDSim.h"
#include "win/MessageLoop.h"
#include "win/Wnd.h"

#include <cstdlib>

namespace bartest {

// Static because HostProc is a plain window procedure with no fixture instance to reach.
std::vector<HostCmd> BarTest::s_received;
LRESULT BarTest::s_answer = 1;

namespace {
LRESULT CALLBACK HostProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_TRADEBAR_CMD) {
        HostCmd cmd{static_cast<int>(static_cast<INT_PTR>(wParam)), lParam, 0, {}};
        if (cmd.code == TBC_ORDERS || cmd.code == TBC_ORDER_BOX) {
            auto* list = reinterpret_cast<COrderPtrArray*>(lParam);
            cmd.orders = static_cast<int>(list->GetSize());
            // Copied by value, so the record stays readable whatever becomes of the sender's list.
            for (INT_PTR i = 0; i < list->GetSize(); ++i) cmd.copy.push_back(*list->GetAt(i));
        }
        if (cmd.code == TBC_PRICE_TO_ORDER) {
            auto* order = reinterpret_cast<COrder*>(lParam);
            cmd.copy.push_back(*order);
            delete order;  // the receiver's
        }
        const bool orders = cmd.code == TBC_ORDERS || cmd.code == TBC_ORDER_BOX;
        BarTest::s_received.push_back(std::move(cmd));
        return orders ? BarTest::s_answer : 1;
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}
}  // namespace

void BarTest::SetUp()
{
    StartServices("BarTestHost", HostProc, 900, 300);
    // A fatal assertion inside StartServices leaves only that function, so SetUp has to check
    // before it uses deal.
    if (HasFatalFailure()) return;
    ASSERT_EQ(deal->UpdateAccount("T1", 0), 1);
    deal->GetTradeSetting()->Init();
    DealMgrParam plain;  // no broker type of its own, whatever a test before set
    deal->SetParam(&plain);
    CDealMgr::strAccLastTradeID.Empty();
    CDealMgr::strAccLastTradeIDFutOpt.Empty();
    CDealMgr::strAccLastTradeIDHK.Empty();
    s_received.clear();
    s_answer = 1;
    Calls().clear();
    CTestContext::s_makeResult = 1;
    CTestContext::s_failCreate = 0;
    contexts = std::make_unique<AllMarketContexts>();
    bar = std::make_unique<CTradeBar>();
}

void BarTest::SetUpBar(int mode, int start, int quote)
{
    ASSERT_EQ(CTradeUtility::SetupTradeBar("T1", bar.get(), CWnd::FromHandle(host), mode, quote, "", start), 1);
}

std::vector<int> BarTest::Codes() const
{
    std::vector<int> out;
    for (const auto& c : s_received) out.push_back(c.code);
    return out;
}

void BarTest::TearDown()
{
    // The bar goes before the classes its contexts were made from are unregistered.
    bar.reset();
    contexts.reset();
    SetTradeBarMenuChooser(nullptr);
    // Both trees are static members, so entries left here would reach the next test.
    for (CFutOptSymbolArray* tree : {&CStockMgr2::arrFutures, &CStockMgr2::arrOption}) {
        tree->Clean();
        tree->m_nGroupType = 0;
    }
    StopServices();
}

}  // namespace bartest
