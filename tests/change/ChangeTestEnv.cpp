/*
 * Drives the change dialogs for the tests: finds controls by id, reads and sets their texts, and
 * runs a dialog modally with a scripted user. The module's texts are Big5 and the tests' are
 * UTF-8, so most helpers convert between them. SetUp starts the services before it touches the
 * deal manager and creates the script last; TearDown goes the opposite way.
 */
#include "ChangeTestEnv.h"

#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "nxproxy/NXProxy.h"
#include "qdproxy/QDSim.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/Big5.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"
#include "win/Wnd.h"

#include "support/OrderFill.h"

#include <cstdlib>

namespace changetest {

std::string Utf8(const CString& big5) { return vx::big5::ToUtf8(big5.GetString()); }

CString Big5(const char* utf8) { return CString(vx::big5::FromUtf8(utf8).c_str()); }

std::string WindowText(HWND wnd)
{
    // Zeroed, so a null window gives an empty text. Texts longer than 1023 bytes are cut.
    char buf[1024] = {};
    if (wnd) GetWindowTextA(wnd, buf, sizeof buf);
    return vx::big5::ToUtf8(buf);
}

std::string ItemText(HWND dlg, int id)
{
    HWND item = GetDlgItem(dlg, id);
    return item ? WindowText(item) : "<none>";
}

bool ItemVisible(HWND dlg, int id)
{
    HWND item = GetDlgItem(dlg, id);
    return item && IsWindowVisible(item);
}

void Type(HWND dlg, int id, const char* utf8)
{
    HWND item = GetDlgItem(dlg, id);
    if (id == 691 && item) item = GetDlgItem(item, 1);
    // A failed ASSERT leaves only this function; the calling test runs on unless it checks for the
    // failure.
    ASSERT_NE(item, nullptr) << id;
    SetWindowTextA(item, vx::big5::FromUtf8(utf8).c_str());
}

std::vector<std::string> ComboItems(HWND dlg, int id)
{
    std::vector<std::string> out;
    HWND combo = GetDlgItem(dlg, id);
    int n = static_cast<int>(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        char buf[64] = {};
        SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        // Added as raw bytes, without the conversion to UTF-8 that WindowText does.
        out.push_back(buf);
    }
    return out;
}

void SelectCombo(HWND dlg, int id, int index)
{
    HWND combo = GetDlgItem(dlg, id);
    SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL does not notify the parent, so the selection change a user would cause is sent
    // by hand.
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

void ChangeEnv::SetUp()
{
    StartServices("ChangeTestHost");
    // A fatal failure inside StartServices returns only from there. Without this check, deal would
    // be used although the start had failed.
    if (HasFatalFailure()) return;
    deal->GetTradeSetting()->Init();
    vx::vxs::ResetUserInfo();
    ui = std::make_unique<vx::UiScript>();
}

void ChangeEnv::TearDown()
{
    ui.reset();
    vx::vxs::ResetUserInfo();
    StopServices();
}

INT_PTR ChangeEnv::Run(CDialog& dlg, const std::function<void(HWND)>& act)
{
    // The action is registered before DoModal, which does not return until the dialog has ended.
    // The lambda holds its own copy of act.
    ui->OnDialog([act](HWND h) {
        act(h);
        if (IsWindow(h) && IsWindowVisible(h)) vx::PressButton(h, IDCANCEL);  // an ended dialog is hidden
    });
    return dlg.DoModal();
}

COrder ChangeEnv::StockOrder(const char* id, int vol, double price) const
{
    COrder o = LimitOrder(NX_DEAL_STOCK, NX_TT_STOCK, NX_BS_BUY, id, vol, price);
    o.nDP = 2;
    // Service and account match the fixture's simulated broker; a test changes single fields of
    // the returned copy for its own case.
    o.strTSID = "T1";
    o.strAccDeal = "A1";
    o.strAccUI = "A1-stock";
    o.strOrderNo = "X0001";
    return o;
}

COrder ChangeEnv::FutureOrder(const char* id, int vol, double price) const
{
    COrder o = LimitOrder(NX_DEAL_FUTURE, NX_TT_FUTURE, NX_BS_SELL, id, vol, price);
    // Unlike the stock order, this one sells and carries an offset, here for opening a position.
    o.eOffset = NX_OFFSET_OPEN;
    o.nDP = 0;
    o.strTSID = "T1";
    o.strAccDeal = "A2";
    o.strAccUI = "A2-futures";
    o.strOrderNo = "F0001";
    return o;
}

}  // namespace changetest
