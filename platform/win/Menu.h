// Menus: a window's menu bar and popup menus as handles of this layer
// (CreateMenu, CreatePopupMenu, AppendMenu, the item states), the framework's
// CMenu over them, and TrackPopupMenu, the user's run through a popup.
//
// Before the user sees a popup its owner hears WM_INITMENUPOPUP (the popup, its
// position in the menu it hangs from, FALSE), as Windows sends it: there the
// framework brings its items up to date (CFrameWnd runs the update-command-UI
// route over them, CmdUI.h). Then the popup shows as a window of the menu class
// ("#32768") at the point, over every other window, drawn with its check marks
// and grayed items, so that a picture shows what the user sees.
//
// The headless session has no user at a menu: the scripted user (a test, the
// host) installs a chooser, which is asked once the popup shows and answers the
// command it clicks, 0 to dismiss the menu; before that it may open a submenu,
// whose owner hears WM_INITMENUPOPUP in turn. A grayed or disabled item, or an
// id the open popups do not hold, chooses nothing, as a click on it does.
// Without a chooser every popup is dismissed. The chosen command is returned
// (TPM_RETURNCMD) or posted to the owner as WM_COMMAND (id, 0), as Windows
// posts it once the menu is gone.
#pragma once

#include "win/WinTypes.h"

#include <functional>

#define MF_STRING 0x0000
#define MF_ENABLED 0x0000
#define MF_UNCHECKED 0x0000
#define MF_BYCOMMAND 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_CHECKED 0x0008
#define MF_POPUP 0x0010
#define MF_BYPOSITION 0x0400
#define MF_SEPARATOR 0x0800

#define TPM_LEFTALIGN 0x0000
#define TPM_TOPALIGN 0x0000
#define TPM_LEFTBUTTON 0x0000
#define TPM_RIGHTBUTTON 0x0002
#define TPM_NONOTIFY 0x0080
#define TPM_RETURNCMD 0x0100

#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_ENTERMENULOOP 0x0211
#define WM_EXITMENULOOP 0x0212
#define WM_UNINITMENUPOPUP 0x0125

struct RECT;
class CWnd;

HMENU CreateMenu();
HMENU CreatePopupMenu();
// Destroys the menu and the submenus it holds.
BOOL DestroyMenu(HMENU menu);
BOOL IsMenu(HMENU menu);
// An item at the end, or before an item (by command or position, MF_BYPOSITION):
// a text (MF_STRING), a submenu (MF_POPUP, id is the submenu's handle, which the
// menu then owns) or a separator; with MF_CHECKED, MF_GRAYED, MF_DISABLED.
BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text);
BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR text);
// Replaces an item's kind, flags, id and text.
BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR text);
// Takes an item out; DeleteMenu destroys its submenu, RemoveMenu leaves it.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags);
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
// The previous check state (MF_CHECKED or MF_UNCHECKED); -1 without such an item.
DWORD CheckMenuItem(HMENU menu, UINT item, UINT check);
// The previous state (MF_ENABLED, MF_GRAYED, MF_DISABLED); -1 without such an item.
BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable);
// The item's flags (a submenu's item count in the high byte); -1 without such an item.
UINT GetMenuState(HMENU menu, UINT item, UINT flags);
int GetMenuItemCount(HMENU menu);
// The command of the item at a position: -1 for a submenu, 0 for a separator.
UINT GetMenuItemID(HMENU menu, int position);
HMENU GetSubMenu(HMENU menu, int position);
int GetMenuStringA(HMENU menu, UINT item, LPSTR text, int max, UINT flags);
// A window's menu bar (the window destroys it when it goes).
BOOL SetMenu(HWND wnd, HMENU menu);
HMENU GetMenu(HWND wnd);
// The popup at (x, y) in screen coordinates for the owner window (above).
BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int reserved, HWND owner, const RECT* rect);

namespace vx {

// The popup a chooser is asked about: the menu, its owner and the windows the
// open popups show in, the innermost last.
class MenuTrack {
public:
    MenuTrack(HMENU menu, HWND owner, HWND window);
    HMENU Menu() const { return m_menu; }
    HWND Owner() const { return m_owner; }
    // The window of the innermost open popup.
    HWND Window() const;
    // The innermost open popup.
    HMENU Innermost() const;
    // Opens the submenu at a position of the innermost popup, as the user
    // points at it: the owner hears WM_INITMENUPOPUP for it and it shows beside
    // its item. Null when that item holds no submenu or is grayed.
    HMENU OpenSubMenu(int position);
    // Whether a command can be chosen in the open popups (an enabled item).
    bool CanChoose(UINT id) const;
    ~MenuTrack();

private:
    HMENU m_menu;
    HWND m_owner;
    struct Open {
        HMENU menu;
        HWND window;
    };
    Open m_open[8];
    int m_depth = 0;
};
using MenuChooser = std::function<UINT(MenuTrack&)>;
MenuChooser SetMenuChooser(MenuChooser chooser);  // returns the previous one

// The user clicks an item of a window's menu bar: the window hears WM_INITMENU
// (its menu bar), then the item's popup is tracked below the item; the command
// chosen reaches the window as WM_COMMAND. FALSE when there is no such popup.
BOOL OpenMenuBarItem(HWND wnd, int position);

}  // namespace vx

// The framework's menu object: a handle it owns once attached or created. A
// handle reached through FromHandle gets a temporary object, which lives until
// the menu is destroyed.
class CMenu {
public:
    CMenu() = default;
    ~CMenu();
    CMenu(const CMenu&) = delete;
    CMenu& operator=(const CMenu&) = delete;

    HMENU m_hMenu = nullptr;
    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const;
    static CMenu* FromHandle(HMENU menu);

    BOOL Attach(HMENU menu);
    HMENU Detach();
    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL DestroyMenu();

    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr) { return ::AppendMenuA(m_hMenu, flags, id, text); }
    BOOL InsertMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr) {
        return ::InsertMenuA(m_hMenu, position, flags, id, text);
    }
    BOOL ModifyMenu(UINT position, UINT flags, UINT_PTR id = 0, LPCTSTR text = nullptr) {
        return ::ModifyMenuA(m_hMenu, position, flags, id, text);
    }
    UINT CheckMenuItem(UINT item, UINT check) { return static_cast<UINT>(::CheckMenuItem(m_hMenu, item, check)); }
    UINT EnableMenuItem(UINT item, UINT enable) { return static_cast<UINT>(::EnableMenuItem(m_hMenu, item, enable)); }
    UINT GetMenuState(UINT item, UINT flags) const { return ::GetMenuState(m_hMenu, item, flags); }
    UINT GetMenuItemCount() const { return static_cast<UINT>(::GetMenuItemCount(m_hMenu)); }
    UINT GetMenuItemID(int position) const { return ::GetMenuItemID(m_hMenu, position); }
    CMenu* GetSubMenu(int position) const { return FromHandle(::GetSubMenu(m_hMenu, position)); }
    BOOL TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect = nullptr);
};
