// The change-dialog tests run on the library as the host loads it: the module
// attached, the deal manager on the simulated broker with one active service
// "T1" (stock account "A1", futures account "A2"), the simulated instrument
// data and the manual clock. A dialog is run modally with the scripted user,
// who acts on it once and then cancels whatever is still open.
#pragma once

#include "frame/DealMgr.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "support/LiveServices.h"
#include "vxcommon/UiScript.h"
#include "win/Clock.h"
#include "win/Dialog.h"
#include "win/WinApi.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace changetest {

inline std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }
std::string Utf8(const CString& big5);
std::string ItemText(HWND dlg, int id);
std::string WindowText(HWND wnd);
bool ItemVisible(HWND dlg, int id);
// Types a text into a control (a select control's embedded edit for 691).
void Type(HWND dlg, int id, const char* utf8);
// The texts of a combo box's items.
std::vector<std::string> ComboItems(HWND dlg, int id);
void SelectCombo(HWND dlg, int id, int index);
// The Big5 form of a UTF-8 text.
CString Big5(const char* utf8);

class ChangeEnv : public vxtest::LiveServices
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the dialog with one action of the scripted user; whatever is still
    // open afterwards is cancelled. The result of DoModal. A dialog expected
    // never to show is run with DoModal alone: the scripted user cancels and
    // counts any dialog it was given no action for.
    INT_PTR Run(CDialog& dlg, const std::function<void(HWND)>& act);
    // An order on the test service: the account and the usual defaults.
    COrder StockOrder(const char* id, int vol, double price) const;
    COrder FutureOrder(const char* id, int vol, double price) const;

    std::unique_ptr<vx::UiScript> ui;
};

}  // namespace changetest
