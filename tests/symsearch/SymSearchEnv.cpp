/*
 * Drives the symbol search dialog and the stock pages through window messages, then reads the
 * outcome back from bar items and grid cells. Run opens the modal dialog; within its action,
 * SelectGroup comes before ClickEntry, which works on whatever group the bar has selected at that
 * moment. Mouse clicks are sent, so they are handled before the helper returns, while Type only
 * posts its characters and the caller has to pump messages before checking the result.
 */
#include "SymSearchEnv.h"

#include "win/Big5.h"
#include "win/MessageLoop.h"
#include "win/WinApi.h"

void SymSearchEnv::SetUp()
{
    StrategyEnvTest::SetUp();
    BuildTrees();
    owner = host;
}

void SymSearchEnv::TearDown()
{
    // Messages still queued are handled here, while the environment they may refer to is still up.
    vx::PumpMessages();
    StrategyEnvTest::TearDown();
}

INT_PTR SymSearchEnv::Run(CSymbolDlgSearch& dlg, const std::function<void(CSymbolDlgSearch&)>& action)
{
    vx::UiScript ui;
    ui.OnDialog([&](HWND h) {
        vx::PumpMessages();
        auto* open = dynamic_cast<CSymbolDlgSearch*>(CWnd::FromHandlePermanent(h));
        // A failed assert leaves only this lambda: the action is skipped, and Run still returns
        // whatever DoModal gives.
        ASSERT_EQ(open, &dlg);
        action(dlg);
        vx::PumpMessages();
    });
    return dlg.DoModal();
}

std::vector<std::string> SymSearchEnv::Groups(CSymbolDlgSearch& dlg)
{
    std::vector<std::string> names;
    CVxtShortcutBar* bar = dlg.GetShortcutBar();
    for (int i = 0; i < bar->GetItemCount(); ++i) names.push_back(Text(bar->GetItem(i)->GetCaption()));
    return names;
}

void SymSearchEnv::SelectGroup(CSymbolDlgSearch& dlg, int index)
{
    CXTPShortcutBarItem* item = dlg.GetShortcutBar()->GetItem(index);
    ASSERT_NE(item, nullptr);
    CRect r = item->m_rcItem;
    // An item with an empty rectangle has no point to click, so it is selected directly.
    if (r.IsRectEmpty()) {
        dlg.GetShortcutBar()->SelectItem(item);
    } else {
        dlg.GetShortcutBar()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(r.CenterPoint().x, r.CenterPoint().y));
    }
    vx::PumpMessages();
}

void SymSearchEnv::ClickEntry(CSymbolDlgSearch& dlg, int entry)
{
    CXTPShortcutBarItem* item = dlg.GetShortcutBar()->GetSelectedItem();
    ASSERT_NE(item, nullptr);
    DlgGroupInfo* g = dlg.GetGroup(static_cast<int>(item->GetID()) - CSymbolDlgSearch::ID_SHORTCUT_FIRST);
    ASSERT_NE(g, nullptr);
    CXTPTaskPanel& panel = g->pPane->m_wndTaskPanel;
    CXTPTaskPanelGroupItem* it = panel.GetAt(0) ? panel.GetAt(0)->GetAt(entry) : nullptr;
    ASSERT_NE(it, nullptr);
    // The layout comes first because the click point is taken from the entry's rectangle.
    panel.Reposition();
    const CPoint c = it->m_rcItem.CenterPoint();
    panel.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
    panel.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
    vx::PumpMessages();
}

std::vector<std::string> SymSearchEnv::Buttons(CSymbolDlgStock2& page)
{
    std::vector<std::string> texts;
    for (int i = 0; i < page.m_grid.GetButtonCount(); ++i) {
        std::string t = Text(page.m_grid.GetCell(i)->text);
        std::string name = t.substr(0, t.find("  \n[ "));
        // For "台積電  \n[ 2330 ]" this leaves "2330 ]", and the next line cuts the closing two
        // characters.
        std::string code = t.substr(t.find("[ ") + 2);
        code = code.substr(0, code.size() - 2);
        texts.push_back(name + "|" + code);
    }
    return texts;
}

void SymSearchEnv::ClickButton(CSymbolDlgStock2& page, int index)
{
    const CPoint c = page.m_grid.GetItemRectEx(index).CenterPoint();
    page.m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
    page.m_grid.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(c.x, c.y));
}

void SymSearchEnv::Type(HWND wnd, const char* big5)
{
    // Without the cast, a Big5 byte such as 0xA5 would be sign-extended where char is signed.
    for (const char* p = big5; *p; ++p) PostMessageA(wnd, WM_CHAR, static_cast<unsigned char>(*p), 0);
}

