/*
 * Runs the order bar inside a test host window and lets tests fill its form, press its buttons and
 * read back what it forwarded. SetUp starts the services and attaches the bar; Show must then
 * select a market, because the form helpers work through ctx. Orders leave the bar as
 * WM_TRADEBAR_CMD and reach HostProc, which records copies in s_received and, if s_send is set,
 * submits them through the deal manager. The records are static because a window procedure has no
 * fixture pointer.
 */
#include "StockTestEnv.h"

#include "common/TradeUtility.h"
#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "nxproxy/NXProxy.h"
#include "qdproxy/QDSim.h"
#include "vxutil/VxLogMgr.h"
#include "win/Big5.h"
#include "win/MessageLoop.h"
#include "win/Wnd.h"

#include "support/SendRoad.h"

#include <cstdlib>
#include <cstdio>
#include <cstring>

namespace stocktest {

std::vector<HostCmd> StockCtxTest::s_received;
bool StockCtxTest::s_send = false;
// Stays at -1 until HostProc has sent a list, which tells "nothing sent" from a result of
// SendOrder.
int StockCtxTest::s_sendResult = -1;
// Reset by SpyOnBar, not by SetUp.
int StockCtxTest::s_quoteRefresh = 0;

std::string Utf8(const CString& big5) { return vx::big5::ToUtf8(std::string_view(big5.GetString(), big5.GetLength())); }

namespace {

LRESULT CALLBACK HostProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_TRADEBAR_CMD) {
        // The order codes are negative (-13 and -14), so wParam passes through a signed type
        // before it is narrowed.
        HostCmd cmd{static_cast<int>(static_cast<INT_PTR>(wParam)), {}};
        if (cmd.code == TBC_ORDERS || cmd.code == TBC_ORDER_BOX) {
            auto* list = reinterpret_cast<COrderPtrArray*>(lParam);
            // Copied by value, so the record does not depend on how long the sender keeps its
            // list.
            for (INT_PTR i = 0; i < list->GetSize(); ++i) cmd.orders.push_back(*list->GetAt(i));
            if (cmd.code == TBC_ORDERS && StockCtxTest::s_send) {
                // As a host does: the copies go to the deal manager, which
                // confirms and submits them.
                CDealMgr::COrderList send;
                // SendOrder works on separate copies, which this procedure owns and deletes once
                // the call has returned.
                for (INT_PTR i = 0; i < list->GetSize(); ++i) send.Add(new COrder(*list->GetAt(i)));
                int outcome = -1;
                StockCtxTest::s_sendResult =
                    DealMgr()->SendOrder(send, AUTH_NEW, &outcome, CWnd::FromHandle(wnd), CWnd::FromHandle(wnd),
                                         vxtest::DirectArg());
                for (INT_PTR i = 0; i < send.GetSize(); ++i) delete send[i];
            }
        }
        // The receiver owns this order and must free it; only the code is recorded.
        if (cmd.code == TBC_PRICE_TO_ORDER) delete reinterpret_cast<COrder*>(lParam);
        // Reached after SendOrder returns, so the command is not yet in s_received while the
        // dialogs are open.
        StockCtxTest::s_received.push_back(std::move(cmd));
        return 1;
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}
}  // namespace

void StockCtxTest::SetUp()
{
    if (!OpenServices("StockTestHost", HostProc, 1200, 300)) return;
    svc->supportBits = 0xAF;
    SignIn("loginpw", "CAU1");
    svc->accounts[0].nSellFirst = 1;
    svc->accounts[0].nCreditType = 1;
    StartDeals();
    // A failed ASSERT inside a called function leaves only that function, so SetUp has to check
    // for it here.
    if (HasFatalFailure()) return;
    ASSERT_EQ(deal->UpdateAccount("T1", 0), 1);
    deal->GetTradeSetting()->Init();
    deal->SetConnState(2);
    // A static member outlives each test, so the value left by the previous one is cleared.
    CDealMgr::strAccLastTradeID.Empty();
    s_received.clear();
    s_send = false;
    s_sendResult = -1;
    if (CVxLogMgr* log = LogMgr()) log->ClearRecentLines();
    bar = std::make_unique<CTradeBar>();
    ASSERT_EQ(CTradeUtility::SetupTradeBar("T1", bar.get(), CWnd::FromHandle(host), 0, 1, "", 2), 1);
}

// Switches the market as a button click would. If the active dialog is not a stock context, ctx
// becomes null and null is returned.
CTradeBarStockBoard* StockCtxTest::Show(UINT market, int kept)
{
    bar->SendMessage(WM_COMMAND, MAKEWPARAM(market, BN_CLICKED), 0);
    ctx = dynamic_cast<CTradeBarStockBoard*>(bar->GetActiveTradeDlg());
    if (!ctx) return nullptr;
    ctx->HandleAccount("T1", 1, 1);
    ctx->RestoreSwitchState(kept);
    // Cleared last, so commands forwarded during the switch do not count in the test.
    s_received.clear();
    return ctx;
}

void StockCtxTest::Type(const char* symbol) { ctx->SetDlgItemText(IDC_TB_SYMBOL, symbol); }

// The command goes straight to the context, so a disabled button does not stop it.
void StockCtxTest::Click(UINT id) { ctx->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

// A side other than 'B' or 'S' leaves the side as it is, and a null price leaves the price alone.
void StockCtxTest::Form(const char* symbol, double vol, const char* price, char side)
{
    Type(symbol);
    if (side == 'B') Click(IDC_TB_BUY);
    if (side == 'S') Click(IDC_TB_SELL);
    ctx->m_ctrlVol.SetValue(vol);
    if (price) {
        ctx->m_ctrlPrice.SetValueText(price);
        ctx->m_ctrlPrice.SetValue(std::atof(price));
    }
}

std::vector<std::string> StockCtxTest::LogLines() const
{
    std::vector<std::string> out;
    if (CVxLogMgr* log = LogMgr())
        for (const std::string& l : log->RecentLines()) out.push_back(vx::big5::ToUtf8(l));
    return out;
}

std::vector<int> StockCtxTest::Codes() const
{
    std::vector<int> out;
    for (const auto& c : s_received)
        if (c.code == TBC_ORDERS || c.code == TBC_ORDER_BOX) out.push_back(c.code);
    return out;
}

// The index counts down on order lists only: with codes -3, -13, -14 and i = 1, the -13 lowers i
// to 0 and the -14 is returned. Past the end the caller gets a record with code 0. The reference
// holds only until s_received changes.
const HostCmd& StockCtxTest::Handed(size_t i) const
{
    static const HostCmd none{0, {}};
    for (const auto& c : s_received)
        if ((c.code == TBC_ORDERS || c.code == TBC_ORDER_BOX) && i-- == 0) return c;
    return none;
}

namespace {
WNDPROC g_barProc = nullptr;
// Counts the notice and still passes each message on, so the bar behaves as before.
LRESULT CALLBACK BarSpy(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_TRADEBAR_CMD && static_cast<int>(static_cast<INT_PTR>(wParam)) == TBC_QUOTE_REFRESH)
        ++StockCtxTest::s_quoteRefresh;
    return CallWindowProcA(g_barProc, wnd, msg, wParam, lParam);
}
}  // namespace

// Call it once per bar: a second call would store BarSpy as its own predecessor and recurse
// without end.
void StockCtxTest::SpyOnBar()
{
    g_barProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(bar->GetSafeHwnd(), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BarSpy)));
    s_quoteRefresh = 0;
}

void StockCtxTest::TearDown()
{
    // ctx does not own the dialog it points to, so it is dropped before the bar goes. The bar in
    // turn goes before the services it runs on.
    ctx = nullptr;
    bar.reset();
    StopServices();
}

}  // namespace stocktest
