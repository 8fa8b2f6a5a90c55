// Menus as the user runs them and the update-command-UI route: the owner hears
// WM_INITMENUPOPUP before the popup shows, the frame brings the items up to date
// through its command route (and the targets it routes on to), the user clicks
// an item or nothing, the command comes back or is posted; submenus, the menu
// bar, the picture of a popup, and the command bars the host asks.
#include "MfcTestSupport.h"

#include "win/FrameWnd.h"
#include "win/Gdi.h"
#include "win/Mouse.h"
#include "xtp/XtpCommandBars.h"

#include <map>
#include <string>
#include <vector>

namespace {

// A command target the frame routes on to, as a host routes to the order bar it
// embeds: update handlers for 105 to 139 (112 checked, 115 renamed), which
// enable what they are asked about, and a bare command handler for 120.
class Routed : public CCmdTarget {
public:
    int ran120 = 0;

protected:
    afx_msg void OnUpdateRange(CCmdUI* ui)
    {
        ui->Enable(TRUE);
        ui->SetCheck(ui->m_nID == 112);
        if (ui->m_nID == 115) ui->SetText("renamed");
    }
    afx_msg void On120() { ++ran120; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Routed, CCmdTarget)
    ON_UPDATE_COMMAND_UI_RANGE(105, 139, OnUpdateRange)
    ON_COMMAND(120, On120)
END_MESSAGE_MAP()

// The host's frame: its own handlers, then the routed target.
class HostFrame : public CFrameWnd {
public:
    Routed routed;
    std::vector<std::pair<UINT, int>> initPopups;  // (message, position) in order
    std::vector<HMENU> popupsHeard;
    std::vector<UINT> commands;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override
    {
        if (CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
        return routed.OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

protected:
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override
    {
        if (m == WM_INITMENU) initPopups.push_back({m, -1});
        if (m == WM_INITMENUPOPUP) {
            initPopups.push_back({m, LOWORD(l)});
            popupsHeard.push_back(reinterpret_cast<HMENU>(w));
        }
        if (m == WM_COMMAND) commands.push_back(LOWORD(w));
        return CFrameWnd::WindowProc(m, w, l);
    }
    afx_msg void OnUpdate101(CCmdUI* ui) { ui->SetCheck(1); }
    afx_msg void OnUpdate104(CCmdUI* ui) { ui->Enable(FALSE); }
    afx_msg void OnUpdate105(CCmdUI* ui) { ui->ContinueRouting(); }
    afx_msg void On102() {}
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(HostFrame, CFrameWnd)
    ON_UPDATE_COMMAND_UI(101, OnUpdate101)
    ON_UPDATE_COMMAND_UI(104, OnUpdate104)
    ON_UPDATE_COMMAND_UI(105, OnUpdate105)
    ON_COMMAND(102, On102)
END_MESSAGE_MAP()

class MenuTest : public MfcTest {
protected:
    void SetUp() override
    {
        MfcTest::SetUp();
        ASSERT_TRUE(frame.CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE, 0, 0, 500, 300, nullptr, nullptr));
    }
    void TearDown() override
    {
        vx::SetMenuChooser(nullptr);
        MfcTest::TearDown();
    }
    // A popup of items 101 to 105, 110, 112, 115, 120, a system command and a
    // submenu (130, 131); every item starts enabled and unchecked.
    HMENU Popup()
    {
        HMENU p = ::CreatePopupMenu();
        for (UINT id : {101u, 102u, 103u, 104u, 105u, 110u, 112u, 115u, 120u, 0xF060u}) {
            const std::string text = "item " + std::to_string(id);
            ::AppendMenuA(p, MF_STRING, id, text.c_str());
        }
        ::AppendMenuA(p, MF_SEPARATOR, 0, nullptr);
        HMENU sub = ::CreatePopupMenu();
        ::AppendMenuA(sub, MF_STRING, 130, "item 130");
        ::AppendMenuA(sub, MF_STRING, 131, "item 131");
        ::AppendMenuA(p, MF_POPUP, reinterpret_cast<UINT_PTR>(sub), "more");
        return p;
    }
    // The state of each command item as the user sees it when the popup shows,
    // and what the user clicks.
    std::map<UINT, UINT> Open(HMENU popup, UINT click, UINT flags = 0, UINT* result = nullptr)
    {
        std::map<UINT, UINT> seen;
        vx::SetMenuChooser([&](vx::MenuTrack& t) {
            EXPECT_TRUE(::IsWindowVisible(t.Window()));
            for (int i = 0; i < ::GetMenuItemCount(t.Menu()); ++i)
                if (UINT id = ::GetMenuItemID(t.Menu(), i); id && id != static_cast<UINT>(-1))
                    seen[id] = ::GetMenuState(t.Menu(), static_cast<UINT>(i), MF_BYPOSITION);
            return click;
        });
        const BOOL r = ::TrackPopupMenu(popup, flags, 40, 40, 0, frame.GetSafeHwnd(), nullptr);
        if (result) *result = static_cast<UINT>(r);
        vx::PumpMessages();
        return seen;
    }
    HostFrame frame;
};

// The frame's update route: an update handler decides; a command handler alone
// keeps the item enabled; an item that nothing enables and no command handler
// takes is grayed (unless the frame leaves enabling alone, or it is a system
// command), even when its update handler checked it; a handler that lets the
// route go on hands the item to the next target.
TEST_F(MenuTest, TheFrameBringsEachItemUpToDateThroughItsCommandRoute)
{
    HMENU popup = Popup();
    const auto seen = Open(popup, 0);
    struct Case {
        UINT id;
        UINT state;
        const char* why;
    };
    const Case cases[] = {
        {101, MF_CHECKED | MF_GRAYED | MF_DISABLED, "its update handler checks it and leaves enabling to the frame"},
        {102, MF_ENABLED, "a command handler and no update handler"},
        {103, MF_GRAYED | MF_DISABLED, "nothing handles it"},
        {104, MF_GRAYED | MF_DISABLED, "its update handler disables it"},
        {105, MF_ENABLED, "its handler lets the route go on, to the routed target"},
        {110, MF_ENABLED, "the routed target's range"},
        {112, MF_CHECKED, "the routed target's range, the checked one"},
        {120, MF_ENABLED, "the routed target's command handler"},
        {0xF060, MF_ENABLED, "a system command"},
    };
    for (const Case& c : cases) EXPECT_EQ(seen.at(c.id), c.state) << c.id << ": " << c.why;
    char text[64] = {};
    ::GetMenuStringA(popup, 115, text, sizeof text, MF_BYCOMMAND);
    EXPECT_STREQ(text, "renamed");
    // The update runs again each time the popup opens; without the frame's
    // enabling the items nothing handles keep what they have.
    ::EnableMenuItem(popup, 104, MF_BYCOMMAND | MF_ENABLED);
    frame.m_bAutoMenuEnable = FALSE;
    const auto again = Open(popup, 0);
    EXPECT_EQ(again.at(103), MF_GRAYED | MF_DISABLED);  // as the last update left it
    ::EnableMenuItem(popup, 103, MF_BYCOMMAND | MF_ENABLED);
    EXPECT_EQ(Open(popup, 0).at(103), MF_ENABLED);
    EXPECT_EQ(again.at(104), MF_GRAYED | MF_DISABLED);
    ::DestroyMenu(popup);
}

// What a click gives: an enabled item's command (returned, or posted to the
// owner once the menu is gone); a grayed item, an id the popups do not show or
// a dismissed menu give nothing; a submenu's item only once the submenu is
// open, and the owner hears of each popup as it opens.
TEST_F(MenuTest, AClickOnAnEnabledItemIsTheCommandAndNothingElseIs)
{
    HMENU popup = Popup();
    HMENU sub = ::GetSubMenu(popup, 11);
    struct Case {
        UINT click;
        UINT flags;
        UINT returned;
        std::vector<UINT> posted;
    };
    const Case cases[] = {
        {102, 0, TRUE, {102}},
        {102, TPM_RETURNCMD, 102, {}},
        {103, TPM_RETURNCMD, 0, {}},  // grayed by the update
        {130, TPM_RETURNCMD, 0, {}},  // in the submenu, which is not open
        {999, 0, TRUE, {}},
        {0, 0, TRUE, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.click);
        frame.commands.clear();
        UINT r = 0;
        Open(popup, c.click, c.flags, &r);
        EXPECT_EQ(r, c.returned);
        EXPECT_EQ(frame.commands, c.posted);
    }

    frame.initPopups.clear();
    frame.popupsHeard.clear();
    vx::SetMenuChooser([&](vx::MenuTrack& t) {
        EXPECT_EQ(frame.popupsHeard, std::vector<HMENU>{popup});  // the submenu is not initialised yet
        EXPECT_EQ(t.OpenSubMenu(11), sub);
        EXPECT_EQ(t.OpenSubMenu(0), nullptr);  // no submenu there
        EXPECT_EQ(t.Innermost(), sub);
        return 131u;
    });
    EXPECT_EQ(static_cast<UINT>(::TrackPopupMenu(popup, TPM_RETURNCMD, 40, 40, 0, frame.GetSafeHwnd(), nullptr)), 131u);
    EXPECT_EQ(frame.initPopups, (std::vector<std::pair<UINT, int>>{{WM_INITMENUPOPUP, 0}, {WM_INITMENUPOPUP, 11}}));
    EXPECT_EQ(frame.popupsHeard, (std::vector<HMENU>{popup, sub}));
    // Without a chooser there is no user: the menu is dismissed.
    vx::SetMenuChooser(nullptr);
    EXPECT_EQ(::TrackPopupMenu(popup, TPM_RETURNCMD, 40, 40, 0, frame.GetSafeHwnd(), nullptr), 0);
    ::DestroyMenu(popup);
    EXPECT_FALSE(::IsMenu(sub));  // destroyed with the menu that held it
}

// A click on the menu bar: WM_INITMENU for the bar, then the popup of the item
// with its position; the bar goes with its window.
TEST_F(MenuTest, TheMenuBarOpensItsPopupsAndGoesWithItsWindow)
{
    HMENU bar = ::CreateMenu();
    HMENU file = ::CreatePopupMenu(), trade = Popup();
    ::AppendMenuA(file, MF_STRING, 120, "item 120");
    ::AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "file");
    ::AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(trade), "trade");
    ASSERT_TRUE(::SetMenu(frame.GetSafeHwnd(), bar));
    EXPECT_EQ(::GetMenu(frame.GetSafeHwnd()), bar);
    vx::SetMenuChooser([](vx::MenuTrack&) { return 102u; });
    EXPECT_TRUE(vx::OpenMenuBarItem(frame.GetSafeHwnd(), 1));
    vx::PumpMessages();
    EXPECT_EQ(frame.initPopups, (std::vector<std::pair<UINT, int>>{{WM_INITMENU, -1}, {WM_INITMENUPOPUP, 1}}));
    EXPECT_EQ(frame.popupsHeard, std::vector<HMENU>{trade});
    EXPECT_EQ(frame.commands, std::vector<UINT>{102});
    EXPECT_FALSE(vx::OpenMenuBarItem(frame.GetSafeHwnd(), 2));
    frame.DestroyWindow();
    EXPECT_FALSE(::IsMenu(bar));
    EXPECT_FALSE(::IsMenu(trade));
}

// The popup as the user sees it: every item's text, grayed ones in the grayed
// colour, and a check mark beside the checked one only.
TEST_F(MenuTest, ThePopupShowsItsChecksAndGrayedItems)
{
    HMENU popup = Popup();
    std::vector<vx::TextRecord> texts;
    vx::Image picture;
    RECT checkedRow{}, plainRow{};
    vx::SetMenuChooser([&](vx::MenuTrack& t) {
        vx::StartTextRecording();
        picture = vx::RenderWindow(t.Window());
        texts = vx::StopTextRecording();
        for (const vx::TextRecord& r : texts) {
            if (r.text == "item 101") checkedRow = r.rect;
            if (r.text == "item 102") plainRow = r.rect;
        }
        return 0u;
    });
    ::TrackPopupMenu(popup, 0, 40, 40, 0, frame.GetSafeHwnd(), nullptr);
    std::map<std::string, COLORREF> ink;
    for (const vx::TextRecord& r : texts) ink[r.text] = r.color;
    EXPECT_EQ(ink.at("item 102"), ::GetSysColor(COLOR_MENUTEXT));
    EXPECT_EQ(ink.at("item 103"), ::GetSysColor(COLOR_GRAYTEXT));
    EXPECT_EQ(ink.at("more"), ::GetSysColor(COLOR_MENUTEXT));
    // The check column left of the texts: a mark on the checked row only.
    auto marked = [&](const RECT& row) {
        int ink = 0;
        for (int y = row.top; y < row.bottom; ++y)
            for (int x = 1; x < 20; ++x) ink += picture.At(x, y) != ::GetSysColor(COLOR_MENU);
        return ink;
    };
    EXPECT_GT(marked(checkedRow), 6);
    EXPECT_EQ(marked(plainRow), 0);
    ::DestroyMenu(popup);
}

// The command bars the host asks: each button brought up to date through its
// site's command route, as menu items are; a click on an enabled button is its
// command to the site, and nothing on a disabled one or a click that slides off.
TEST_F(MenuTest, CommandBarsComeUpToDateWhenTheHostAsksAndClickTheirCommands)
{
    CXTPCommandBars bars;
    bars.SetSite(&frame);
    CXTPToolBar* tool = bars.Add("markets");
    ASSERT_NE(tool, nullptr);
    for (UINT id : {101u, 102u, 103u, 112u}) tool->AddButton(id, ("button " + std::to_string(id)).c_str());
    auto state = [&](UINT id) {
        CXTPControl* c = tool->FindControl(id);
        return std::make_pair(c->GetEnabled(), c->GetChecked());
    };
    EXPECT_EQ(state(103), std::make_pair(TRUE, FALSE));  // until the host asks
    frame.UpdateCommandBars();
    EXPECT_EQ(state(101), std::make_pair(FALSE, TRUE));
    EXPECT_EQ(state(102), std::make_pair(TRUE, FALSE));
    EXPECT_EQ(state(103), std::make_pair(FALSE, FALSE));
    EXPECT_EQ(state(112), std::make_pair(TRUE, TRUE));
    // Asked without disabling, the unhandled button keeps what it has.
    tool->FindControl(103)->SetEnabled(TRUE);
    tool->SendMessage(WM_IDLEUPDATECMDUI, FALSE, 0);
    EXPECT_EQ(state(103), std::make_pair(TRUE, FALSE));
    bars.UpdateCommandBars();
    EXPECT_EQ(state(103), std::make_pair(FALSE, FALSE));

    auto centre = [&](UINT id) { return tool->FindControl(id)->GetRect().CenterPoint(); };
    struct Case {
        UINT down, up;
        std::vector<UINT> commands;
    };
    for (const Case& c : {Case{102, 102, {102}}, Case{103, 103, {}}, Case{102, 112, {}}}) {
        SCOPED_TRACE(c.down);
        frame.commands.clear();
        vx::MoveMouseTo(tool->GetSafeHwnd(), centre(c.down));
        vx::PressMouseButton();
        vx::PumpMessages();
        vx::MoveMouseTo(tool->GetSafeHwnd(), centre(c.up));
        vx::ReleaseMouseButton();
        vx::PumpMessages();
        EXPECT_EQ(frame.commands, c.commands);
    }

    vx::StartTextRecording();
    vx::RenderWindow(tool->GetSafeHwnd());
    std::map<std::string, COLORREF> ink;
    for (const vx::TextRecord& r : vx::StopTextRecording()) ink[r.text] = r.color;
    EXPECT_EQ(ink.at("button 102"), ::GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(ink.at("button 103"), ::GetSysColor(COLOR_GRAYTEXT));
}

}  // namespace
