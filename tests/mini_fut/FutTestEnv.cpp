/*
 * Sets up a fixture in which one popup window plays the host: its procedure turns what the compact
 * windows send into records, and the tests read those back with Count and Last. The records and
 * the answer switches are static because a plain window procedure has no fixture pointer, so SetUp
 * puts them back before each test. A window comes from the factory, is tied to the notify window,
 * gets its accounts and has its queued messages drained before the records are emptied, so counts
 * in a test start at zero. With s_sendOrders set, an order also passes through the deal manager
 * before it is recorded.
 */
#include "FutTestEnv.h"

#include "frame/DealMgr.h"
#include "frame/DealRecords.h"
#include "frame/LibEntry.h"
#include "mini/CreateMiniDlg.h"
#include "nxproxy/NXSim.h"
#include "requests/TradeCenter.h"
#include "vxutil/VxLogMgr.h"
#include "win/Big5.h"
#include "win/MessageLoop.h"

#include "support/SendRoad.h"
#include "support/TestWindow.h"

namespace minifut {

std::vector<Received> FutEnv::s_got;
LRESULT FutEnv::s_answer = 1;
bool FutEnv::s_sendOrders = false;
std::vector<COrder> FutEnv::s_told;

namespace {

LRESULT CALLBACK NotifyProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_TC_RESULT && wParam >= TC_RESULT_FAILED && wParam <= TC_RESULT_PARSED && lParam) {
        const auto* copies = reinterpret_cast<const COrderList*>(lParam);
        // Null entries are skipped and the orders are copied by value, so s_told can be read after
        // the sender's list is gone.
        for (INT_PTR i = 0; i < copies->GetSize(); ++i)
            if (copies->GetAt(i)) FutEnv::s_told.push_back(*copies->GetAt(i));
        return 1;
    }
    if (msg == WM_MINI_CMD) {
        Received r{static_cast<int>(static_cast<INT_PTR>(wParam)), {}};
        const bool order = r.code == MTC_ORDER || r.code == MTC_PRODUCT || r.code == MTC_SYMBOL_SYNC;
        LRESULT answer = FutEnv::s_answer;
        if (r.code == MTC_ORDER && lParam && FutEnv::s_sendOrders) {
            // As the workstation does: the order goes to the deal manager's send road.
            auto* o = reinterpret_cast<COrder*>(lParam);
            int outcome = 0;
            CWnd* owner = CWnd::FromHandle(wnd);
            // Accepted needs both a nonzero result from SendOrder and bit 0x80 clear in dwOFT. An
            // order that was sent but came back with that bit set therefore answers 0.
            answer = DealMgr()->SendOrder(o, AUTH_NEW, &outcome, owner, owner, vxtest::DirectArg()) && !(o->dwOFT & 0x80) ? 1 : 0;
        }
        if (order && lParam) r.order.push_back(*reinterpret_cast<COrder*>(lParam));
        FutEnv::s_got.push_back(r);
        if (r.code == MTC_SYMBOL_SYNC) {
            // Must stay after the copy into r.order above, since this frees the order that lParam
            // points to.
            delete reinterpret_cast<COrder*>(lParam);  // the receiver's
            return 1;
        }
        return r.code == MTC_ORDER ? answer : 1;
    }
    if (msg == WM_MINI_QUOTE) {
        FutEnv::s_got.push_back({WM_MINI_QUOTE, {}});
        return 1;
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

}  // namespace

void FutEnv::SetUp()
{
    minitest::MiniEnv::SetUp();
    notify = vxtest::CreateTestWindow("MiniFutNotify", NotifyProc, 10, 10, WS_POPUP, "notify");
    s_got.clear();
    s_told.clear();
    s_answer = 1;
    s_sendOrders = false;
    if (CVxLogMgr* log = LogMgr()) log->ClearRecentLines();
    boxes = std::make_unique<vx::UiScript>();
}

void FutEnv::TearDown()
{
    boxes.reset();
    if (IsWindow(notify)) DestroyWindow(notify);
    s_got.clear();
    minitest::MiniEnv::TearDown();
}

// The caller owns the window returned. Make wraps it at once, and a window of the wrong type is
// destroyed there rather than leaked.
CMiniTradeBase* FutEnv::OpenWindow(TRADE_TYPE eType)
{
    CCreateMiniDialog factory;
    CMiniTradeBase* wnd = factory.CreateMiniDlg(Host(), eType, 0);
    if (!wnd) return nullptr;
    wnd->SetNotifyWnd(Notify());
    wnd->EnableDeal("T1", 1);
    vx::PumpMessages();
    s_got.clear();
    return wnd;
}

void FutEnv::SetSection(const char* name, const char* big5Xml)
{
    svc->sections[name] = vx::big5::ToUtf16(big5Xml);
    TradeBarSetting forget;
    deal->GetTradeBarSetting("", NX_DEAL_FUTURE, forget);  // the next read is the service's afresh
}

void FutEnv::SetBrokerType(int nBroker)
{
    // Read first and written back whole, so that only the broker type changes.
    DealMgrParam p;
    deal->GetParam(&p);
    p.nBrokerType = nBroker;
    deal->SetParam(&p);
}

int FutEnv::Count(int code) const
{
    int n = 0;
    for (const Received& r : s_got) n += r.code == code;
    return n;
}

const COrder* FutEnv::Last(int code) const
{
    // Searched from the newest record back, passing over those that came without an order. The
    // pointer leads into s_got, so it is good only until the next recorded message or clear; read
    // it before pressing again.
    for (auto it = s_got.rbegin(); it != s_got.rend(); ++it)
        if (it->code == code && !it->order.empty()) return &it->order.front();
    return nullptr;
}

std::vector<std::string> FutEnv::LogLines() const
{
    std::vector<std::string> out;
    if (CVxLogMgr* log = LogMgr())
        for (const std::string& line : log->RecentLines()) out.push_back(vx::big5::ToUtf8(line));
    return out;
}

void FutEnv::Press(CWnd* wnd, UINT id) const
{
    CWnd* item = wnd->GetDlgItem(static_cast<int>(id));
    // Sent rather than posted, so the handler has run on return, but what it posts still needs
    // PumpMessages. The command does not toggle a check box, so set its state beforehand.
    wnd->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(item ? item->GetSafeHwnd() : nullptr));
}

void FutEnv::SelectCombo(CWnd* wnd, UINT id, int index) const
{
    changetest::SelectCombo(wnd->GetSafeHwnd(), static_cast<int>(id), index);
}

std::vector<std::string> FutEnv::ComboTexts(CWnd* wnd, UINT id) const
{
    std::vector<std::string> out;
    for (const std::string& s : changetest::ComboItems(wnd->GetSafeHwnd(), static_cast<int>(id)))
        out.push_back(vx::big5::ToUtf8(s));
    return out;
}

std::string FutEnv::ComboText(CWnd* wnd, UINT id) const
{
    HWND combo = ::GetDlgItem(wnd->GetSafeHwnd(), static_cast<int>(id));
    const int sel = static_cast<int>(SendMessageA(combo, CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL gives -1 when nothing is selected, which reads here as an empty text.
    if (sel < 0) return "";
    char buf[128] = {};
    SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(buf));
    return vx::big5::ToUtf8(buf);
}

}  // namespace minifut
