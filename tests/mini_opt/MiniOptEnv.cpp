/*
 * Drives one compact trading window for the tests and reads back what it did. Setting up prepares
 * the account, the options tree and a sink window. Open then makes the window and points its
 * notices at that sink, so the tests can act on controls and inspect the recorded commands,
 * message boxes and log tags. The options tree and the log outlive a single test, so set-up and
 * tear-down reset them.
 */
#include "MiniOptEnv.h"

#include "frame/DealMgr.h"
#include "frame/DealRecords.h"
#include "order/FutOptSymbol.h"
#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "mini/CreateMiniDlg.h"
#include "mini/MiniOptionForm.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDSim.h"
#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSUserInfo.h"
#include "vxutil/VxLogMgr.h"
#include "win/Big5.h"
#include "win/MessageLoop.h"

#include "support/SendRoad.h"

#include <cstdio>

namespace miniopt {

// Opt(23000, true) gives "TXO23000A7.TF" and Opt(23000, false) gives "TXO23000M7.TF".
std::string Opt(int strike, bool call) { return "TXO" + std::to_string(strike) + (call ? "A" : "M") + "7.TF"; }

void Type(HWND dlg, int id, const char* utf8)
{
    HWND item = GetDlgItem(dlg, id);
    if ((id == 690 || id == 691) && item) item = GetDlgItem(item, 1);
    ASSERT_NE(item, nullptr) << id;
    // Replaces the whole text at once, with no key messages; the ANSI call needs Big5 bytes.
    SetWindowTextA(item, Big5(utf8));
}

BOOL CNotifySink::Make(HWND parent)
{
    return CreateEx(0, "ChangeTestHost", "", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr);
}

int CNotifySink::Count(int code) const
{
    int n = 0;
    for (const Got& g : got) n += g.code == code;
    return n;
}

// Searches from the newest entry back. The pointer refers into got, so the next recorded message
// or a clear can invalidate it. A code that carries no order yields a default COrder, and null
// means the code never came.
const COrder* CNotifySink::Last(int code) const
{
    for (auto it = got.rbegin(); it != got.rend(); ++it)
        if (it->code == code) return &it->order;
    return nullptr;
}

LRESULT CNotifySink::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != WM_MINI_CMD && msg != WM_MINI_QUOTE) return CWnd::WindowProc(msg, wParam, lParam);
    // The cast through INT_PTR keeps the sign of negative command codes.
    const int code = msg == WM_MINI_QUOTE ? 380 : static_cast<int>(static_cast<INT_PTR>(wParam));
    auto* order = reinterpret_cast<COrder*>(lParam);
    // For other codes lParam is not read as an order.
    const bool carries = msg == WM_MINI_CMD && order &&
                         (code == MTC_ORDER || code == MTC_PRODUCT || code == MTC_SYMBOL_SYNC);
    LRESULT result = answer;
    if (carries && code == MTC_ORDER && send) {
        int outcome = 0;
        CWnd* owner = CWnd::FromHandle(GetSafeHwnd());
        if (!DealMgr()->SendOrder(order, AUTH_NEW, &outcome, owner, owner, vxtest::DirectArg()) || (order->dwOFT & 0x80)) result = 0;
    }
    // Recorded after the send, so the copy holds what SendOrder wrote into the order, and before
    // the delete below, which ends the original.
    got.push_back({code, carries ? *order : COrder()});
    if (carries && code == MTC_SYMBOL_SYNC && result) delete order;  // the receiver's when taken
    return result;
}

void MiniOptEnv::SetUp()
{
    changetest::ChangeEnv::SetUp();
    // A failed ASSERT in the base only returns from the base's own function, so it must be checked
    // here.
    if (HasFatalFailure()) return;
    ASSERT_TRUE(sink.Make(host));
    svc->supportBits = 0xBF;  // the service trades every market
    std::snprintf(svc->login.szUserID, sizeof svc->login.szUserID, "U1");
    std::snprintf(svc->login.szPassword, sizeof svc->login.szPassword, "login-pw");
    ASSERT_EQ(deal->UpdateAccount("T1", 0), 1);
    deal->SetConnState(static_cast<ConnectState>(2));
    // The options tree, as a host's order bar builds it when the session trades options.
    CStockMgr2::arrOption.m_nGroupType = 5;
    CStockMgr2::arrOption.Refresh(&CStockMgr2::mapInfodata);
    ASSERT_GT(CStockMgr2::arrOption.GetSize(), 0);
    CDealMgr::strAccLastTradeIDFutOpt.Empty();
    if (CVxLogMgr* log = LogMgr()) log->ClearRecentLines();
}

void MiniOptEnv::TearDown()
{
    if (wnd) {
        // A test may already have closed the window; the C++ object still has to be deleted. This
        // precedes destroying the sink, which the window points to.
        if (wnd->GetSafeHwnd()) wnd->DestroyWindow();
        delete wnd;
        wnd = nullptr;
    }
    if (sink.GetSafeHwnd()) sink.DestroyWindow();
    DealMgrParam plain;  // the broker type is the process's: back to none
    if (deal) deal->SetParam(&plain);
    CStockMgr2::arrOption.Clean();
    CStockMgr2::arrOption.m_nGroupType = 0;
    changetest::ChangeEnv::TearDown();
}

CMiniTradeBase* MiniOptEnv::Open(TRADE_TYPE eType)
{
    CCreateMiniDialog factory;
    wnd = factory.CreateMiniDlg(CWnd::FromHandle(host), eType, 0);
    EXPECT_NE(wnd, nullptr);
    if (!wnd) return nullptr;
    wnd->SetNotifyWnd(&sink);
    wnd->EnableDeal("T1", 1);
    vx::PumpMessages();
    // Drops the notices of opening, so that tests count from zero.
    sink.got.clear();
    return wnd;
}

void MiniOptEnv::SetBarSetting(const char* items)
{
    svc->sections["TradeBarSetting"] =
        vx::big5::ToUtf16(CString(("<TradeBarSetting>" + std::string(items) + "</TradeBarSetting>").c_str()).view());
    TradeBarSetting forget;
    // Call this before Open when the lists built at opening should follow the record.
    deal->GetTradeBarSetting("", NX_DEAL_OPTION, forget);  // the next read is the service's afresh
}

void MiniOptEnv::SetClearRules(int optionClearType, int barClearType)
{
    deal->GetTradeSetting()->SetOPTIONClearType(optionClearType);
    TradeDefaultSetting rec;
    // Reads the whole record first so that only the clear type changes.
    deal->GetTradeDefault(rec);
    rec.TradeBarClearType = barClearType;
    deal->SetTradeDefault(rec);
}

void MiniOptEnv::Quote(const std::string& id, int field, int32_t scaled)
{
    ASSERT_TRUE(vx::qds::SetQuoteField(id.c_str(), field, scaled));
    vx::PumpMessages();
}

std::vector<std::string> MiniOptEnv::Boxes(const std::function<void()>& act)
{
    // The script lives for this call only, so just the boxes shown during act are returned.
    vx::UiScript ui;
    act();
    return ui.BoxTexts();
}

std::vector<std::string> MiniOptEnv::LogTags() const
{
    std::vector<std::string> out;
    CVxLogMgr* log = LogMgr();
    if (!log) return out;
    for (const std::string& line : log->RecentLines()) {
        // time, level, where, tag, message
        size_t at = 0;
        // Stops at the third tab. In "t\tI\tf\tCHECK_VOL\tmsg" the tabs are at 1, 3, 5 and 15, so
        // the tag starts at 6 and has 15 - 5 - 1 = 9 characters. Lines with fewer than three tabs
        // are skipped; without a fourth, the tag runs to the end.
        for (int i = 0; i < 3 && at != std::string::npos; ++i) at = line.find('\t', at + (i ? 1 : 0));
        if (at == std::string::npos) continue;
        const size_t end = line.find('\t', at + 1);
        out.push_back(line.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1));
    }
    return out;
}

void MiniOptEnv::ClearLog() const
{
    if (CVxLogMgr* log = LogMgr()) log->ClearRecentLines();
}

std::string MiniOptEnv::Text(int id) const
{
    CString text;
    // A missing window or control reads as empty text.
    if (CWnd* item = wnd ? wnd->GetDlgItem(id) : nullptr) item->GetWindowText(text);
    return Utf8(text);
}

std::vector<std::string> MiniOptEnv::Items(int id) const
{
    std::vector<std::string> out;
    for (const auto& s : changetest::ComboItems(wnd->GetSafeHwnd(), id)) out.push_back(Utf8(CString(s.c_str())));
    return out;
}

std::string MiniOptEnv::Selected(int id) const
{
    auto* combo = static_cast<CComboBox*>(wnd->GetDlgItem(id));
    if (!combo || combo->GetCurSel() < 0) return "<none>";
    CString text;
    combo->GetLBText(combo->GetCurSel(), text);
    return Utf8(text);
}

bool MiniOptEnv::Checked(int id) const
{
    // The permanent map returns the existing C++ object rather than a temporary wrapper, so the
    // cast can see its real class. Another kind of control reads as unchecked.
    auto* button = wnd ? dynamic_cast<CXTButton*>(CWnd::FromHandlePermanent(wnd->GetDlgItem(id)->GetSafeHwnd())) : nullptr;
    return button && button->GetChecked();
}

MiniOptEnv::Built MiniOptEnv::Build()
{
    Built b;
    auto* form = dynamic_cast<CMiniOptionForm*>(wnd);
    EXPECT_NE(form, nullptr);
    if (!form) return b;
    // Leaves only the tags this build logs.
    ClearLog();
    b.boxes = Boxes([&] { b.result = form->UI2Order(&b.order); });
    b.tags = LogTags();
    return b;
}

std::vector<std::string> MiniOptEnv::SendToBroker()
{
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    sink.send = true;
    vx::UiScript ui;
    // The answers are registered before the press, because dialogs can open while it is still
    // running. One handler suits different dialogs: it types only where control 710 exists, then
    // presses both possible answers.
    for (int i = 0; i < 4; ++i)
        ui.OnDialog([](HWND d) {
            if (HWND pwd = GetDlgItem(d, 710)) SetWindowTextA(pwd, "1234");
            vx::PressButton(d, IDOK);
            vx::PressButton(d, 8);  // the send-and-wait dialog's answer
        });
    vx::PressButton(wnd->GetSafeHwnd(), IDC_MINI_SEND);
    vx::PumpMessages();
    return ui.BoxTexts();
}

}  // namespace miniopt
