/*
 * Drives the keyboard stock panels inside a host window, so tests can type as a user would and see
 * which orders come out. SetUp starts the services with HostProc as the host's window procedure,
 * and MakeBar puts a bar with its panel into that window. Type and Key then post keystrokes to
 * whatever holds the focus. An order the panel announces reaches HostProc, which records it in
 * s_orders and, with s_send on, also submits it through the deal manager.
 */
#include "KBStockEnv.h"

#include "keyboard/KBTradeCtrlCombo.h"
#include "keyboard/KBTradePanel.h"

#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "nxproxy/NXProxy.h"
#include "qdproxy/QDSim.h"
#include "vxutil/VxLogMgr.h"
#include "win/Big5.h"
#include "win/MessageLoop.h"
#include "win/Wnd.h"

#include "support/SendRoad.h"

#include <cstdio>
#include <cstdlib>

namespace kbstock {

// Static because HostProc is a plain callback with no fixture to reach; SetUp resets all three so
// no test sees another's orders.
std::vector<COrder> KBStockEnv::s_orders;
bool KBStockEnv::s_send = false;
int KBStockEnv::s_sendResult = -1;

std::string Utf8(const CString& big5) { return vx::big5::ToUtf8(std::string_view(big5.GetString(), big5.GetLength())); }

std::vector<std::string> PriceItems(CKBTradeCtrlPrice* pPrice)
{
    std::vector<std::string> out;
    pPrice->DropMenu();
    for (const auto& e : pPrice->GetMenuEntries()) out.push_back(Utf8(e.strName));
    pPrice->GetMenu().ShowWindow(SW_HIDE);
    return out;
}

// The price is compared exactly, without a tolerance, and a mismatch in one field does not stop
// the others from being checked.
void ExpectSameOrder(const COrder& got, const COrder& want)
{
    EXPECT_EQ(got.strProdID, want.strProdID);
    EXPECT_EQ(got.eBS, want.eBS);
    EXPECT_EQ(got.eOT, want.eOT);
    EXPECT_EQ(got.eTT, want.eTT);
    EXPECT_EQ(got.ePT, want.ePT);
    EXPECT_EQ(got.fPrice, want.fPrice);
    EXPECT_EQ(got.nVol, want.nVol);
}

// Gives the first listed id whose control is active, or 0 when none is; ids that are missing from
// the panel or belong to another kind of control are passed over.
UINT ActiveField(CWnd* pPanel, std::initializer_list<UINT> ids)
{
    for (UINT id : ids) {
        CWnd* child = pPanel->GetDlgItem(static_cast<int>(id));
        auto* f = child ? dynamic_cast<CKBTradeCtrlText*>(CWnd::FromHandlePermanent(child->GetSafeHwnd())) : nullptr;
        if (f && f->IsActive()) return id;
    }
    return 0;
}

namespace {

LRESULT CALLBACK HostProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_KB_TRADE_CMD) {
        if (static_cast<int>(static_cast<INT_PTR>(wParam)) == KBC_ORDER && lParam) {
            const auto* order = reinterpret_cast<const COrder*>(lParam);
            KBStockEnv::s_orders.push_back(*order);
            if (KBStockEnv::s_send) {
                // As a host does: a copy goes to the deal manager, which
                // confirms and submits it; the panel keeps and deletes its own.
                CDealMgr::COrderList send;
                send.Add(new COrder(*order));
                int outcome = -1;
                KBStockEnv::s_sendResult =
                    DealMgr()->SendOrder(send, AUTH_NEW, &outcome, CWnd::FromHandle(wnd), CWnd::FromHandle(wnd), vxtest::DirectArg());
                // The list holds bare pointers, so the copy made above is freed here, after
                // SendOrder has returned.
                for (INT_PTR i = 0; i < send.GetSize(); ++i) delete send[i];
            }
        }
        return 1;
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

}  // namespace

void KBStockEnv::SetUp()
{
    if (!OpenServices("KBStockHost", HostProc, 1100, 200, WS_POPUP | WS_VISIBLE)) return;
    svc->supportBits = 0xAF;
    SignIn("loginpw", "CAU1");
    StartDeals();
    // A fatal assertion in a helper leaves only that helper, so SetUp has to check before using
    // the deal manager.
    if (HasFatalFailure()) return;
    ASSERT_EQ(deal->UpdateAccount("T1", 0), 1);
    deal->GetTradeSetting()->Init();
    deal->SetConnState(2);
    s_orders.clear();
    s_send = false;
    s_sendResult = -1;
    if (CVxLogMgr* log = LogMgr()) log->ClearRecentLines();
}

// Assigning over a live bar builds the new one before destroying the old; reset bar first when the
// old panel must close beforehand.
void KBStockEnv::MakeBar(bool bS2)
{
    if (bS2)
        bar = std::make_unique<CKBTradeBarS2>(NX_DEAL_STOCK);
    else
        bar = std::make_unique<CKBTradeBar>(NX_DEAL_STOCK);
    ASSERT_TRUE(bar->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1100, 140), CWnd::FromHandle(host), 50570));
    bar->SetNotifyWnd(CWnd::FromHandle(host));
    ASSERT_EQ(bar->Init(), 1);
    bar->EnableDeal(deal->GetActServiceTSID(), 1, 0);
    ASSERT_NE(Panel(), nullptr);
    vx::PumpMessages();
}

void KBStockEnv::Type(const char* text)
{
    // The focus is read afresh for each character, since handling one may move it: "1060" is four
    // separate posts. The unsigned cast keeps bytes above 0x7F from being sign-extended.
    for (const char* p = text; *p; ++p) {
        PostMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(*p), 1);
        vx::PumpMessages();
    }
}

void KBStockEnv::Key(UINT vk)
{
    PostMessageA(GetFocus(), WM_KEYDOWN, vk, 1);
    vx::PumpMessages();
}

void KBStockEnv::ExpectWalk(std::initializer_list<KeyStep> steps)
{
    int n = 0;
    for (const KeyStep& s : steps) {
        Key(s.vk);
        EXPECT_EQ(Active(), s.active) << "after key " << ++n << " (virtual key " << s.vk << ")";
    }
}

std::vector<std::string> KBStockEnv::LogLines() const
{
    std::vector<std::string> out;
    if (CVxLogMgr* log = LogMgr())
        for (const std::string& l : log->RecentLines()) out.push_back(vx::big5::ToUtf8(l));
    return out;
}

std::vector<std::string> KBStockEnv::LogTagged(const char* tag) const
{
    std::vector<std::string> out;
    // The lines are already UTF-8 here, so a non-ASCII tag must be too.
    for (const std::string& l : LogLines())
        if (l.find(tag) != std::string::npos) out.push_back(l);
    return out;
}

void KBStockEnv::TearDown()
{
    // The bar's window is a child of the host, so it goes before the services stop.
    bar.reset();
    StopServices();
}

}  // namespace kbstock
