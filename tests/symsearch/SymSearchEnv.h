// The symbol search dialog on the simulated instruments: the stock manager
// started with its symbol-list library (groups, watch lists) and both product
// trees built, and helpers that act as the user on the running dialog.
#pragma once

#include "StrategyEnv.h"

#include "symbols/SymbolDlgSearch.h"
#include "symbols/SymbolDlgStock2.h"
#include "vxcommon/UiScript.h"

#include <functional>
#include <string>
#include <vector>

class SymSearchEnv : public StrategyEnvTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the dialog modally; the action acts on the open dialog (messages
    // pumped before it). The result is the dialog's.
    INT_PTR Run(CSymbolDlgSearch& dlg, const std::function<void(CSymbolDlgSearch&)>& action);

    // Texts are Big5, as plain literals of the tests are.
    // The group captions of the shortcut bar, in order.
    static std::vector<std::string> Groups(CSymbolDlgSearch& dlg);
    // Selects a group (its shortcut item) as a click on it does.
    static void SelectGroup(CSymbolDlgSearch& dlg, int index);
    // Clicks an entry of the selected group's pane.
    static void ClickEntry(CSymbolDlgSearch& dlg, int entry);
    // The button texts of a stock page's grid ("name|code").
    static std::vector<std::string> Buttons(CSymbolDlgStock2& page);
    // A left click on a grid button.
    static void ClickButton(CSymbolDlgStock2& page, int index);
    // Types into a window as the keyboard does: one WM_CHAR per byte, posted.
    static void Type(HWND wnd, const char* big5);
    static std::string Text(const CString& s) { return std::string(static_cast<const char*>(s)); }

    HWND owner = nullptr;
};
