// Menus, their popup windows and the user's run through a popup (Menu.h).
#include "win/Menu.h"

#include "win/ControlDefs.h"
#include "win/Gdi.h"
#include "win/WinApi.h"
#include "win/WindowInternal.h"
#include "win/Wnd.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// One menu line. MF_POPUP in the flags decides which field counts: sub for a submenu, id for a
// command; a separator uses neither and has no text.
struct Item {
    UINT flags = 0;  // MF_ flags (kind and state)
    UINT id = 0;
    HMENU sub = nullptr;
    std::string text;
};

struct Rec {
    bool popup = false;
    std::vector<Item> items;
};

// The state behind the menu calls. Handles are keys into recs rather than addresses, so a call on
// a destroyed menu finds nothing instead of reading freed memory. A menu has at most one entry in
// owned, and Attach drops its entry in temps.
struct Menus {
    uintptr_t next = 0x4D000001;  // never reused, so a stale handle is simply dead
    std::map<HMENU, Rec> recs;
    std::map<HMENU, std::unique_ptr<CMenu>> temps;  // FromHandle's objects
    std::map<HMENU, CMenu*> owned;                   // attached objects
    std::map<HWND, HMENU> bars;                      // SetMenu
    vx::MenuChooser chooser;
    bool tracking = false;
};

Menus& M()
{
    static Menus* m = new Menus;  // windows may still go after static destructors ran
    return *m;
}

// The pointer stays good while other menus come and go, as map nodes do not move; it dies when its
// own menu is destroyed. References to the items inside are shorter lived, since the vector may
// move them on an insertion.
Rec* Find(HMENU menu)
{
    auto it = M().recs.find(menu);
    return it == M().recs.end() ? nullptr : &it->second;
}

constexpr UINT kStateMask = MF_GRAYED | MF_DISABLED | MF_CHECKED;
constexpr UINT kKindMask = MF_POPUP | MF_SEPARATOR;

// The item an id or position names; a command is looked for in submenus too,
// as Windows does.
std::pair<Rec*, size_t> Locate(HMENU menu, UINT item, UINT flags)
{
    Rec* rec = Find(menu);
    if (!rec) return {nullptr, 0};
    if (flags & MF_BYPOSITION) {
        if (item >= rec->items.size()) return {nullptr, 0};
        return {rec, static_cast<size_t>(item)};
    }
    // The search goes depth first in item order, so with duplicate ids the first one met wins.
    // Separators and submenu items are skipped as matches, because their id field stays 0 and
    // would answer to a search for 0.
    for (size_t i = 0; i < rec->items.size(); ++i) {
        const Item& it = rec->items[i];
        if (!(it.flags & kKindMask) && it.id == item) return {rec, i};
        if (it.flags & MF_POPUP)
            if (auto found = Locate(it.sub, item, flags); found.first) return found;
    }
    return {nullptr, 0};
}

// For MF_POPUP the id argument carries the submenu's handle, as in the Windows call. The mask
// keeps kind and state only, so lookup bits such as MF_BYPOSITION are not stored and cannot turn
// up later in GetMenuState.
Item MakeItem(UINT flags, UINT_PTR id, LPCSTR text)
{
    Item it;
    it.flags = flags & (kStateMask | kKindMask);
    if (flags & MF_POPUP) it.sub = reinterpret_cast<HMENU>(id);
    else if (!(flags & MF_SEPARATOR)) it.id = static_cast<UINT>(id);
    if (text && !(flags & MF_SEPARATOR)) it.text = text;
    return it;
}

// Deletes the object FromHandle made for this menu, so pointers it gave out earlier end here. The
// menu itself survives, because ~CMenu destroys only attached menus.
void DropTemp(HMENU menu) { M().temps.erase(menu); }

// ---- the popup window --------------------------------------------------------------

constexpr const char* kMenuClass = "#32768";
// PopupSize and ItemRect both add up these heights; they must stay in step or the last items fall
// outside the window.
constexpr int kItemHeight = 20;
constexpr int kSeparatorHeight = 9;
constexpr int kCheckColumn = 22;  // the check mark's column, left of the texts
constexpr int kArrowColumn = 22;  // a submenu's arrow, right of the texts

LOGFONTA MenuFont()
{
    LOGFONTA lf{};
    // A negative height asks for the character height, without the font's internal leading.
    lf.lfHeight = -12;
    return lf;
}

HMENU MenuOfWindow(HWND wnd) { return reinterpret_cast<HMENU>(GetWindowLongPtrA(wnd, GWL_USERDATA)); }

// The texts of an item: the label and, after a tab, its key.
std::pair<std::string, std::string> Texts(const Item& it)
{
    // "Open\tCtrl+O" gives "Open" and "Ctrl+O"; only the first tab splits, and a text without one
    // has an empty key.
    const size_t tab = it.text.find('\t');
    if (tab == std::string::npos) return {it.text, {}};
    return {it.text.substr(0, tab), it.text.substr(tab + 1)};
}

SIZE PopupSize(HMENU menu)
{
    const Rec* rec = Find(menu);
    const LOGFONTA lf = MenuFont();
    // The labels' column is at least 60 pixels wide, and the height starts with 2 pixels above and
    // 2 below the items. Two short items around a separator give 4 + 20 + 9 + 20 = 53, returned as
    // 55 with the border, and a width of 2 + 22 + 60 + 22 + 2 = 108.
    int widest = 60, keys = 0, height = 4;
    if (rec)
        for (const Item& it : rec->items) {
            if (it.flags & MF_SEPARATOR) {
                height += kSeparatorHeight;
                continue;
            }
            const auto [label, key] = Texts(it);
            widest = std::max<int>(widest, vx::MeasureText(lf, label.c_str()).cx);
            // Labels and keys are measured as separate columns, so the widest label and the widest
            // key fit even when they belong to different items. The 16 pixels are the gap between
            // the columns.
            if (!key.empty()) keys = std::max<int>(keys, vx::MeasureText(lf, key.c_str()).cx + 16);
            height += kItemHeight;
        }
    return SIZE{2 + kCheckColumn + widest + keys + kArrowColumn + 2, height + 2};  // the border's pixel each side
}

// Where an item lies in the popup's client area.
RECT ItemRect(HMENU menu, size_t index, int width)
{
    const Rec* rec = Find(menu);
    int y = 2;
    for (size_t i = 0; rec && i < rec->items.size(); ++i) {
        const int h = (rec->items[i].flags & MF_SEPARATOR) ? kSeparatorHeight : kItemHeight;
        if (i == index) return RECT{0, y, width, y + h};
        y += h;
    }
    return RECT{0, y, width, y};
}

void PaintPopup(HWND wnd)
{
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(wnd, &ps);
    RECT client{};
    GetClientRect(wnd, &client);
    FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
    // The menu is looked up afresh at each paint: if it was destroyed while its window is open,
    // rec is null and only the background is drawn.
    const Rec* rec = Find(MenuOfWindow(wnd));
    const LOGFONTA lf = MenuFont();
    HFONT font = CreateFontIndirectA(&lf);
    HGDIOBJ oldFont = SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    for (size_t i = 0; rec && i < rec->items.size(); ++i) {
        const Item& it = rec->items[i];
        const RECT r = ItemRect(MenuOfWindow(wnd), i, client.right);
        if (it.flags & MF_SEPARATOR) {
            const int y = (r.top + r.bottom) / 2;
            RECT dark{r.left + 2, y - 1, r.right - 2, y}, light{r.left + 2, y, r.right - 2, y + 1};
            FillRect(dc, &dark, GetSysColorBrush(COLOR_BTNSHADOW));
            FillRect(dc, &light, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
            continue;
        }
        // Either flag draws the item gray, matching CanChoose, which refuses both.
        const bool grayed = (it.flags & (MF_GRAYED | MF_DISABLED)) != 0;
        const COLORREF ink = GetSysColor(grayed ? COLOR_GRAYTEXT : COLOR_MENUTEXT);
        const int cy = (r.top + r.bottom) / 2;
        if (it.flags & MF_CHECKED) {
            HPEN pen = CreatePen(PS_SOLID, 2, ink);
            HGDIOBJ oldPen = SelectObject(dc, pen);
            MoveToEx(dc, 7, cy, nullptr);
            LineTo(dc, 10, cy + 3);
            LineTo(dc, 16, cy - 4);
            // The old pen goes back first, as GDI objects must not be deleted while selected; the
            // brush and the font below follow the same rule.
            SelectObject(dc, oldPen);
            DeleteObject(pen);
        }
        SetTextColor(dc, ink);
        const auto [label, key] = Texts(it);
        // Label and key share this rectangle, one aligned left and the other right. PopupSize made
        // it wide enough to keep them apart.
        RECT text{kCheckColumn + 2, r.top, r.right - kArrowColumn, r.bottom};
        DrawTextA(dc, label.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        if (!key.empty()) DrawTextA(dc, key.c_str(), -1, &text, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        if (it.flags & MF_POPUP) {
            HBRUSH brush = CreateSolidBrush(ink);
            HGDIOBJ oldBrush = SelectObject(dc, brush);
            const POINT arrow[3] = {{r.right - 14, cy - 4}, {r.right - 10, cy}, {r.right - 14, cy + 4}};
            Polygon(dc, arrow, 3);
            SelectObject(dc, oldBrush);
            DeleteObject(brush);
        }
    }
    SelectObject(dc, oldFont);
    DeleteObject(font);
    EndPaint(wnd, &ps);
}

LRESULT CALLBACK PopupProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_PAINT) {
        PaintPopup(wnd);
        return 0;
    }
    // PaintPopup fills the whole client area, so reporting the background as erased avoids a
    // second fill and its flicker.
    if (msg == WM_ERASEBKGND) return 1;
    return DefWindowProcA(wnd, msg, wp, lp);
}

HWND ShowPopup(HMENU menu, POINT at)
{
    // The static initialiser runs once, so the class is registered before the first popup and not
    // again.
    static const bool registered = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &PopupProc;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = kMenuClass;
        RegisterClassA(&wc);
        return true;
    }();
    (void)registered;
    const SIZE size = PopupSize(menu);
    // Created without WS_VISIBLE: the menu handle has to be in the user data before the window
    // shows, since painting reads the items through it.
    HWND wnd = CreateWindowExA(WS_EX_TOPMOST, kMenuClass, "", WS_POPUP | WS_BORDER, at.x, at.y, size.cx, size.cy,
                               nullptr, nullptr, nullptr, nullptr);
    if (!wnd) return nullptr;
    SetWindowLongPtrA(wnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(menu));
    // SWP_NOACTIVATE leaves the activation where it was, so opening a popup does not deactivate
    // the owner.
    SetWindowPos(wnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return wnd;
}

// One run of a popup; `position` is what WM_INITMENUPOPUP tells of where it hangs.
UINT Track(HMENU menu, UINT flags, POINT at, HWND owner, int position, BOOL* shown)
{
    Menus& m = M();
    *shown = FALSE;
    if (!Find(menu) || !IsWindow(owner) || m.tracking) return 0;  // one menu at a time, as on Windows
    const bool notify = !(flags & TPM_NONOTIFY);
    // Set before the first message goes out, so a handler that tries to open another popup is
    // refused by the test above.
    m.tracking = true;
    if (notify) {
        SendMessageA(owner, WM_ENTERMENULOOP, TRUE, 0);
        SendMessageA(owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(static_cast<WORD>(position), FALSE));
    }
    UINT chosen = 0;
    // Both are tested again because the owner's handlers for the two messages may have destroyed
    // the menu or the window. Items they added or grayed are picked up, as the popup is measured
    // and painted only after this.
    if (Find(menu) && IsWindow(owner)) {
        *shown = TRUE;
        // Owns the popup windows of this run: they close at the end of this block, before
        // WM_EXITMENULOOP is sent. With no chooser set, the popup closes at once and chosen stays
        // 0.
        vx::MenuTrack track(menu, owner, ShowPopup(menu, at));
        const vx::MenuChooser chooser = m.chooser;  // the chooser may replace itself
        if (chooser) chosen = chooser(track);
        // The chooser's answer counts only if it is an enabled command in a popup still open on
        // the track; anything else becomes 0, which means nothing was chosen.
        if (chosen && !track.CanChoose(chosen)) chosen = 0;
    }
    if (notify && IsWindow(owner)) SendMessageA(owner, WM_EXITMENULOOP, TRUE, 0);
    m.tracking = false;
    return chosen;
}

}  // namespace

// ---- the menu calls ------------------------------------------------------------------

HMENU CreateMenu()
{
    Menus& m = M();
    auto h = reinterpret_cast<HMENU>(m.next++);
    m.recs[h] = Rec{};
    return h;
}

HMENU CreatePopupMenu()
{
    HMENU h = CreateMenu();
    Find(h)->popup = true;
    return h;
}

BOOL DestroyMenu(HMENU menu)
{
    Rec* rec = Find(menu);
    if (!rec) return FALSE;
    // The submenu handles are copied out because erasing the record frees the items. The record
    // goes before the recursion, so a menu reachable from itself is not found a second time and
    // the recursion ends.
    std::vector<HMENU> subs;
    for (const Item& it : rec->items)
        if (it.flags & MF_POPUP) subs.push_back(it.sub);
    Menus& m = M();
    m.recs.erase(menu);
    DropTemp(menu);
    if (auto it = m.owned.find(menu); it != m.owned.end()) {
        // The attached object loses its handle here, so its destructor will not destroy the menu
        // again.
        it->second->m_hMenu = nullptr;
        m.owned.erase(it);
    }
    for (HMENU sub : subs) DestroyMenu(sub);
    return TRUE;
}

BOOL IsMenu(HMENU menu) { return Find(menu) ? TRUE : FALSE; }

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR id, LPCSTR text)
{
    Rec* rec = Find(menu);
    // A submenu must exist when it is added. The item stores just its handle, and destroying this
    // menu later destroys the submenu too.
    if (!rec || ((flags & MF_POPUP) && !Find(reinterpret_cast<HMENU>(id)))) return FALSE;
    rec->items.push_back(MakeItem(flags, id, text));
    return TRUE;
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR text)
{
    Rec* rec = Find(menu);
    if (!rec || ((flags & MF_POPUP) && !Find(reinterpret_cast<HMENU>(id)))) return FALSE;
    // By command, the new item goes in front of the one found, which may sit in a submenu; owner
    // is then that submenu's record rather than rec.
    auto [owner, index] = Locate(menu, position, flags);
    if (!owner) {
        // Windows appends when the position is past the end.
        if (!(flags & MF_BYPOSITION)) return FALSE;
        owner = rec;
        // With three items and position 9, the index becomes 3, the end.
        index = rec->items.size();
    }
    owner->items.insert(owner->items.begin() + static_cast<std::ptrdiff_t>(index), MakeItem(flags, id, text));
    return TRUE;
}

BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR id, LPCSTR text)
{
    auto [owner, index] = Locate(menu, position, flags);
    if (!owner || ((flags & MF_POPUP) && !Find(reinterpret_cast<HMENU>(id)))) return FALSE;
    // The whole item is replaced, state included: a check mark or graying not given again in flags
    // is gone.
    owner->items[index] = MakeItem(flags, id, text);
    return TRUE;
}

// Takes the item out but leaves a submenu alive, its handle still valid for the caller to reuse or
// destroy; DeleteMenu destroys it as well.
BOOL RemoveMenu(HMENU menu, UINT position, UINT flags)
{
    auto [owner, index] = Locate(menu, position, flags);
    if (!owner) return FALSE;
    owner->items.erase(owner->items.begin() + static_cast<std::ptrdiff_t>(index));
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags)
{
    auto [owner, index] = Locate(menu, position, flags);
    if (!owner) return FALSE;
    // The handle is read before the erase, which frees the item. DestroyMenu comes last, when no
    // item here refers to the submenu any more.
    const HMENU sub = (owner->items[index].flags & MF_POPUP) ? owner->items[index].sub : nullptr;
    owner->items.erase(owner->items.begin() + static_cast<std::ptrdiff_t>(index));
    if (sub) DestroyMenu(sub);
    return TRUE;
}

DWORD CheckMenuItem(HMENU menu, UINT item, UINT check)
{
    // The one argument carries both the lookup mode and the new state, so it is passed whole to
    // Locate and masked to MF_CHECKED below. The result is the earlier check state, or -1 when the
    // item is not found.
    auto [owner, index] = Locate(menu, item, check);
    if (!owner) return static_cast<DWORD>(-1);
    Item& it = owner->items[index];
    const DWORD old = it.flags & MF_CHECKED;
    it.flags = (it.flags & ~static_cast<UINT>(MF_CHECKED)) | (check & MF_CHECKED);
    return old;
}

BOOL EnableMenuItem(HMENU menu, UINT item, UINT enable)
{
    auto [owner, index] = Locate(menu, item, enable);
    if (!owner) return -1;
    Item& it = owner->items[index];
    const UINT old = it.flags & (MF_GRAYED | MF_DISABLED);
    // Both bits are replaced together, so MF_ENABLED, which is 0, clears them. The other flags,
    // such as the check mark, stay.
    it.flags = (it.flags & ~static_cast<UINT>(MF_GRAYED | MF_DISABLED)) | (enable & (MF_GRAYED | MF_DISABLED));
    return static_cast<BOOL>(old);
}

UINT GetMenuState(HMENU menu, UINT item, UINT flags)
{
    auto [owner, index] = Locate(menu, item, flags);
    if (!owner) return static_cast<UINT>(-1);
    const Item& it = owner->items[index];
    if (!(it.flags & MF_POPUP)) return it.flags;
    const Rec* sub = Find(it.sub);
    // A submenu's item count sits above the low byte of flags: three items under a plain MF_POPUP
    // (0x10) give 0x0310. The gray and disabled bits stay readable in the low byte, which
    // OpenSubMenu and OpenMenuBarItem rely on.
    return (it.flags & 0xFF) | (static_cast<UINT>(sub ? sub->items.size() : 0) << 8);
}

int GetMenuItemCount(HMENU menu)
{
    const Rec* rec = Find(menu);
    return rec ? static_cast<int>(rec->items.size()) : -1;
}

UINT GetMenuItemID(HMENU menu, int position)
{
    const Rec* rec = Find(menu);
    if (!rec || position < 0 || position >= static_cast<int>(rec->items.size())) return static_cast<UINT>(-1);
    const Item& it = rec->items[static_cast<size_t>(position)];
    // A submenu has no command id and answers -1, just like a bad position; a separator answers 0.
    if (it.flags & MF_POPUP) return static_cast<UINT>(-1);
    return (it.flags & MF_SEPARATOR) ? 0 : it.id;
}

HMENU GetSubMenu(HMENU menu, int position)
{
    const Rec* rec = Find(menu);
    if (!rec || position < 0 || position >= static_cast<int>(rec->items.size())) return nullptr;
    const Item& it = rec->items[static_cast<size_t>(position)];
    return (it.flags & MF_POPUP) ? it.sub : nullptr;
}

int GetMenuStringA(HMENU menu, UINT item, LPSTR text, int max, UINT flags)
{
    auto [owner, index] = Locate(menu, item, flags);
    if (!owner) return 0;
    const std::string& s = owner->items[index].text;
    // Without a buffer the call returns the full length, so a caller can size one. With one, at
    // most max - 1 bytes are copied and a zero follows: "Open" with max 3 gives "Op" and returns
    // 2.
    if (!text || max <= 0) return static_cast<int>(s.size());
    const size_t n = std::min(s.size(), static_cast<size_t>(max - 1));
    std::copy_n(s.data(), n, text);
    text[n] = '\0';
    return static_cast<int>(n);
}

BOOL SetMenu(HWND wnd, HMENU menu)
{
    if (!IsWindow(wnd) || (menu && !Find(menu))) return FALSE;
    // Only the link between window and menu changes; a bar that was there before is not destroyed
    // and remains the caller's.
    if (menu) M().bars[wnd] = menu;
    else M().bars.erase(wnd);
    return TRUE;
}

HMENU GetMenu(HWND wnd)
{
    auto it = M().bars.find(wnd);
    return it != M().bars.end() && IsWindow(wnd) ? it->second : nullptr;
}

BOOL TrackPopupMenu(HMENU menu, UINT flags, int x, int y, int, HWND owner, const RECT*)
{
    BOOL shown = FALSE;
    const UINT chosen = Track(menu, flags, POINT{x, y}, owner, 0, &shown);
    // With TPM_RETURNCMD the command is the return value and no WM_COMMAND is posted. Otherwise it
    // is posted rather than sent, so the owner handles it from its message queue after the
    // tracking has ended.
    if (flags & TPM_RETURNCMD) return static_cast<BOOL>(chosen);
    if (chosen && !(flags & TPM_NONOTIFY)) PostMessageA(owner, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return shown;
}

namespace vx::wm {

// The window manager drops a window's menu bar with the window, as Windows destroys it.
void DropWindowMenu(HWND wnd)
{
    auto it = M().bars.find(wnd);
    if (it == M().bars.end()) return;
    const HMENU menu = it->second;
    // The link goes first, so GetMenu no longer hands out the bar while it and its submenus are
    // destroyed.
    M().bars.erase(it);
    DestroyMenu(menu);
}

}  // namespace vx::wm

namespace vx {

// Level 0 is the popup the run began with. The depth starts at 1 and only grows, so the entry at
// m_depth - 1, the innermost popup, always exists.
MenuTrack::MenuTrack(HMENU menu, HWND owner, HWND window) : m_menu(menu), m_owner(owner)
{
    m_open[0] = Open{menu, window};
    m_depth = 1;
}

MenuTrack::~MenuTrack()
{
    // Closes from the innermost popup outwards. The IsWindow test covers levels whose window could
    // not be created or has already gone.
    for (int i = m_depth - 1; i >= 0; --i)
        if (IsWindow(m_open[i].window)) DestroyWindow(m_open[i].window);
}

HWND MenuTrack::Window() const { return m_open[m_depth - 1].window; }
HMENU MenuTrack::Innermost() const { return m_open[m_depth - 1].menu; }

HMENU MenuTrack::OpenSubMenu(int position)
{
    const Open& in = m_open[m_depth - 1];
    const HMENU sub = GetSubMenu(in.menu, position);
    // Refused when the item is no submenu, when the table of open levels is full, or when the item
    // is grayed or disabled.
    if (!sub || m_depth == static_cast<int>(std::size(m_open)) ||
        (GetMenuState(in.menu, static_cast<UINT>(position), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)))
        return nullptr;
    // Sent before the popup is measured, so the owner can still fill or update the submenu. The
    // handler may also destroy it, hence the test that follows.
    SendMessageA(m_owner, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(sub), MAKELPARAM(static_cast<WORD>(position), FALSE));
    if (!IsMenu(sub)) return nullptr;
    RECT wr{}, client{};
    GetWindowRect(in.window, &wr);
    GetClientRect(in.window, &client);
    RECT item = ItemRect(in.menu, static_cast<size_t>(position), client.right);
    // The new popup overlaps its parent's right edge by 4 pixels and starts level with the item
    // that opened it.
    m_open[m_depth++] = Open{sub, ShowPopup(sub, POINT{wr.right - 4, wr.top + item.top})};
    return sub;
}

// Looks through the popups opened in this run and not into submenus still closed, so a command in
// a submenu can be chosen only after OpenSubMenu opened it.
bool MenuTrack::CanChoose(UINT id) const
{
    for (int i = 0; i < m_depth; ++i) {
        const Rec* rec = Find(m_open[i].menu);
        if (!rec) continue;
        for (const Item& it : rec->items)
            if (!(it.flags & (kKindMask | MF_GRAYED | MF_DISABLED)) && it.id == id) return true;
    }
    return false;
}

// Returns the previous chooser, so a caller can put it back afterwards.
MenuChooser SetMenuChooser(MenuChooser chooser)
{
    MenuChooser old = std::move(M().chooser);
    M().chooser = std::move(chooser);
    return old;
}

BOOL OpenMenuBarItem(HWND wnd, int position)
{
    const HMENU bar = GetMenu(wnd);
    const HMENU popup = bar ? GetSubMenu(bar, position) : nullptr;
    if (!popup || (GetMenuState(bar, static_cast<UINT>(position), MF_BYPOSITION) & (MF_GRAYED | MF_DISABLED)))
        return FALSE;
    // WM_INITMENU concerns the whole bar and goes out before Track sends WM_INITMENUPOPUP for this
    // popup. If its handler destroys the popup, Track finds no record and shows nothing.
    SendMessageA(wnd, WM_INITMENU, reinterpret_cast<WPARAM>(bar), 0);
    // The popup drops below its title on the bar, the titles side by side from the client's left.
    POINT at{position * 64, 0};
    // Position 2 starts at x = 128 in the client area, converted here because popups are placed in
    // screen coordinates.
    ClientToScreen(wnd, &at);
    BOOL shown = FALSE;
    const UINT chosen = Track(popup, 0, at, wnd, position, &shown);
    if (chosen) PostMessageA(wnd, WM_COMMAND, MAKEWPARAM(chosen, 0), 0);
    return shown;
}

}  // namespace vx

// ---- CMenu ------------------------------------------------------------------------------

CMenu::~CMenu()
{
    // Only an attached object destroys its menu; the ones FromHandle makes also hold a handle but
    // are not in owned. Testing count first keeps operator[] from adding a null entry.
    if (m_hMenu && M().owned.count(m_hMenu) && M().owned[m_hMenu] == this) ::DestroyMenu(m_hMenu);
}

HMENU CMenu::GetSafeHmenu() const
{
    const CMenu* self = this;
    return self ? m_hMenu : nullptr;
}

// An attached object is preferred; otherwise one object per handle is made and kept, so repeated
// calls give the same pointer. That pointer lasts until the menu is destroyed or attached to
// another object, and the caller must not delete it.
CMenu* CMenu::FromHandle(HMENU menu)
{
    if (!Find(menu)) return nullptr;
    Menus& m = M();
    if (auto it = m.owned.find(menu); it != m.owned.end()) return it->second;
    auto& temp = m.temps[menu];
    if (!temp) {
        temp = std::make_unique<CMenu>();
        temp->m_hMenu = menu;
    }
    return temp.get();
}

BOOL CMenu::Attach(HMENU menu)
{
    // One object holds one menu and one menu has one owner, otherwise two destructors would both
    // claim it.
    if (m_hMenu || !Find(menu) || M().owned.count(menu)) return FALSE;
    m_hMenu = menu;
    M().owned[menu] = this;
    DropTemp(menu);
    return TRUE;
}

// Gives up ownership without destroying: the menu lives on and the caller becomes responsible for
// it.
HMENU CMenu::Detach()
{
    HMENU menu = m_hMenu;
    if (menu) M().owned.erase(menu);
    m_hMenu = nullptr;
    return menu;
}

BOOL CMenu::CreateMenu() { return Attach(::CreateMenu()); }
BOOL CMenu::CreatePopupMenu() { return Attach(::CreatePopupMenu()); }

BOOL CMenu::DestroyMenu()
{
    // The handle is kept in a local because, for an object made by FromHandle, ::DestroyMenu
    // deletes this very object through DropTemp; no member may be touched after that call.
    HMENU menu = Detach();
    return menu ? ::DestroyMenu(menu) : FALSE;
}

BOOL CMenu::TrackPopupMenu(UINT flags, int x, int y, CWnd* owner, const RECT* rect)
{
    // A null owner is passed on as a null window, which Track refuses, so the call returns 0 and
    // shows nothing.
    return ::TrackPopupMenu(m_hMenu, flags, x, y, 0, owner ? owner->GetSafeHwnd() : nullptr, rect);
}

CMenu* AfxMenuFromHandle(HMENU menu) { return CMenu::FromHandle(menu); }
