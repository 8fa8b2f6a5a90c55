/*
 * Drives the futures keyboard trade bar for the tests over a host window that stands in for the
 * application. SetUp builds on the base environment, fills the shared futures symbol tree, creates
 * the bar inside the host and makes the host its notify window. Type and Key post keyboard
 * messages and pump them; an order message from a panel ends in HostProc, which records it in
 * s_orders. After ConfirmOrders has set s_send, HostProc passes the order to the deal manager
 * first.
 */
#include "KBFutEnv.h"

#include "frame/LibEntry.h"
#include "order/FutOptSymbol.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include "support/SendRoad.h"
#include "support/TestWindow.h"

#include <cstdio>

namespace kbfut {

// Static because HostProc is a plain function with no fixture to reach; SetUp resets both, so no
// test sees another's orders.
std::vector<KBFutEnv::Received> KBFutEnv::s_orders;
bool KBFutEnv::s_send = false;

namespace {

LRESULT CALLBACK HostProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_KB_TRADE_CMD && static_cast<int>(static_cast<INT_PTR>(wParam)) == KBC_ORDER && lParam) {
        // The panel deletes its order when the send returns: the host keeps a copy.
        KBFutEnv::Received r{*reinterpret_cast<const COrder*>(lParam), 1};
        if (KBFutEnv::s_send) {
            // Without s_send the answer stays at the 1 set above; with it, SendOrder's result
            // replaces that.
            int outcome = 0;
            CWnd* owner = CWnd::FromHandle(wnd);
            r.answer = DealMgr()->SendOrder(&r.order, AUTH_NEW, &outcome, owner, owner, vxtest::DirectArg());
        }
        // Recorded after the send, so the copy holds what SendOrder wrote into the order, such as
        // its order number.
        KBFutEnv::s_orders.push_back(r);
        return r.answer;
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

}  // namespace

void KBFutEnv::SetUp()
{
    ChangeEnv::SetUp();
    // A failed ASSERT in the base only leaves the base's own function, so it has to be checked
    // here.
    if (HasFatalFailure()) return;
    svc->supportBits = 0xBF;
    ASSERT_EQ(deal->UpdateAccount("T1", 0), 1);
    CStockMgr2::arrFutures.m_nGroupType = 10;
    CStockMgr2::arrFutures.Refresh(&CStockMgr2::mapInfodata);
    ASSERT_GT(CStockMgr2::arrFutures.GetSize(), 1);
    s_orders.clear();
    s_send = false;
    barHost = vxtest::CreateTestWindow("KBFutHost", HostProc, 1100, 200, WS_POPUP | WS_VISIBLE, "host");
    bar = std::make_unique<CKBTradeBar>(NX_DEAL_FUTURE);
    ASSERT_TRUE(bar->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1100, 110), CWnd::FromHandle(barHost), 50570));
    bar->SetNotifyWnd(CWnd::FromHandle(barHost));
    ASSERT_EQ(bar->Init(), 1);
    bar->EnableDeal(deal->GetActServiceTSID(), 1, 0);
    bar->ChangeTrade(NX_DEAL_FUTURE);
    vx::PumpMessages();
    ASSERT_NE(Futures(), nullptr);
    ASSERT_NE(Spread(), nullptr);
}

void KBFutEnv::TearDown()
{
    // This also runs after a SetUp that stopped early, so the bar and its host may be missing.
    if (bar && bar->GetSafeHwnd()) bar->DestroyWindow();
    bar.reset();
    if (barHost) DestroyWindow(barHost);
    vx::PumpMessages();
    CStockMgr2::arrFutures.Clean();
    CStockMgr2::arrFutures.m_nGroupType = 0;
    ChangeEnv::TearDown();
}

CKBTradeFutures* KBFutEnv::Futures() const
{
    CWnd* wnd = bar ? bar->GetTradeWnd(NX_DEAL_FUTURE) : nullptr;
    auto* p = dynamic_cast<CKBTradeFutures*>(wnd);
    // A spread panel that also casts to CKBTradeFutures is turned away.
    return p && !dynamic_cast<CKBTradeFuturesM*>(wnd) ? p : nullptr;
}

CKBTradeFuturesM* KBFutEnv::Spread() const
{
    return bar ? dynamic_cast<CKBTradeFuturesM*>(bar->GetTradeWnd(NX_DEAL_FUTURE_M)) : nullptr;
}

CKBTradeCtrlText* KBFutEnv::Field(CKBTradeFutureBase* panel, UINT nID) const
{
    CWnd* child = panel->GetDlgItem(static_cast<int>(nID));
    return child ? dynamic_cast<CKBTradeCtrlText*>(CWnd::FromHandlePermanent(child->GetSafeHwnd())) : nullptr;
}

void KBFutEnv::Type(CKBTradeFutureBase* panel, UINT nID, const char* text)
{
    CKBTradeCtrlText* field = Field(panel, nID);
    ASSERT_NE(field, nullptr);
    // An active field is not entered again, so typing goes on where it stood; an empty text just
    // moves the focus.
    if (!field->IsActive()) panel->FocusField(nID);
    for (const char* c = text; *c; ++c) {
        // The cast keeps a byte above 0x7F from being sign-extended in wParam.
        PostMessageA(field->GetSafeHwnd(), WM_CHAR, static_cast<unsigned char>(*c), 1);
        vx::PumpMessages();
    }
}

void KBFutEnv::Key(UINT vk)
{
    // The focus is read at each call, so after Enter moves it the next key goes to the new field.
    PostMessageA(::GetFocus(), WM_KEYDOWN, vk, 1);
    vx::PumpMessages();
}

std::vector<std::string> KBFutEnv::Boxes() const { return ui->BoxTexts(); }

void KBFutEnv::TypeFuturesForm(const char* side, const char* product, const char* lots, const char* price,
                               const char* cond)
{
    CKBTradeFutures* p = Futures();
    Type(p, CKBTradeFutureBase::IDF_TYPE, "1");
    Type(p, CKBTradeFutureBase::IDF_BS, side);
    Type(p, CKBTradeFutureBase::IDF_PRODUCT, product);
    Key(VK_RETURN);  // into the month field, which takes the product's first month
    Key(VK_RETURN);
    Type(p, CKBTradeFutureBase::IDF_VOLUME, lots);
    Type(p, CKBTradeFutureBase::IDF_PRICE, price);
    Type(p, CKBTradeFutureBase::IDF_COND, cond);
}

void KBFutEnv::ConfirmOrders()
{
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    std::snprintf(svc->login.szUserID, sizeof svc->login.szUserID, "U1");
    std::snprintf(svc->login.szPassword, sizeof svc->login.szPassword, "login-pw");
    svc->future.nValue[0] = 1;  // futures orders are confirmed, with the password row
    svc->future.nValue[2] = 1;
    s_send = true;
    for (int i = 0; i < 4; ++i) {
        ui->OnDialog([](HWND h) {
            // One handler serves different dialogs: control 710 marks the one that takes the
            // password, others get button 8.
            if (HWND edit = GetDlgItem(h, 710)) {
                SetWindowTextA(edit, "1234");
                vx::PressButton(h, IDOK);
            } else {
                vx::PressButton(h, 8);
            }
        });
    }
}

}  // namespace kbfut
