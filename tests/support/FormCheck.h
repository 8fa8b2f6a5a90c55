// What a trader would see wrong in a laid-out window: two visible sibling
// controls on top of each other, a visible control that leaves its parent's
// client area, a caption or value wider than the control that shows it, an
// entry of a combo box's list wider than the list; and, from what the window
// draws when it is painted: a text whose glyphs are cut by the edge it is
// drawn in (a name cut mid-character, a condition squashed by a clip), a text
// shortened with an ellipsis, and a text drawn in the disabled grey by a
// control that is enabled. Each fault comes back as one line naming the
// control by id and rectangle.
#pragma once

#include "win/Big5.h"
#include "win/Gdi.h"
#include "win/WinApi.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace formcheck {

inline std::string ClassOf(HWND h)
{
    char cls[64] = {};
    ::GetClassNameA(h, cls, sizeof cls);
    return cls;
}

inline DWORD StyleOf(HWND h) { return static_cast<DWORD>(::GetWindowLongPtrA(h, GWL_STYLE)); }

inline bool Visible(HWND h) { return (StyleOf(h) & WS_VISIBLE) != 0; }

// The part of a control that is drawn while nothing is open: a drop-down
// combo box shows its selection field, not its list.
inline RECT DrawnRect(HWND h)
{
    RECT rc{};
    ::GetWindowRect(h, &rc);
    ::MapWindowPoints(nullptr, ::GetParent(h), reinterpret_cast<POINT*>(&rc), 2);
    if (ClassOf(h) == "ComboBox" && (StyleOf(h) & 3) != CBS_SIMPLE) {
        auto field = static_cast<LONG>(::SendMessageA(h, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
        if (field <= 0 || field > 200) field = 16;
        rc.bottom = std::min<LONG>(rc.bottom, rc.top + field + 6);
    }
    return rc;
}

inline int TextWidth(HWND h, const std::string& big5);

// What a control shows: a check box or radio button with its text on the
// right shows nothing beyond the text, so a neighbour may start there.
inline RECT ShownRect(HWND h)
{
    RECT rc = DrawnRect(h);
    const DWORD style = StyleOf(h), type = style & BS_TYPEMASK;
    const bool box = type == BS_CHECKBOX || type == BS_AUTOCHECKBOX || type == BS_3STATE || type == BS_AUTO3STATE ||
                     type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    if (ClassOf(h) == "Button" && box && !(style & (BS_PUSHLIKE | BS_LEFTTEXT | BS_RIGHT | BS_CENTER))) {
        char text[256] = {};
        ::GetWindowTextA(h, text, sizeof text);
        rc.right = std::min<LONG>(rc.right, rc.left + 13 + 4 + TextWidth(h, text) + 1);
    }
    return rc;
}

inline std::string Name(HWND h)
{
    const RECT r = DrawnRect(h);
    char text[128] = {};
    ::GetWindowTextA(h, text, sizeof text);
    return std::to_string(::GetDlgCtrlID(h)) + " " + ClassOf(h) + " \"" + vx::big5::ToUtf8(text) + "\" (" +
           std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

inline int TextWidth(HWND h, const std::string& big5)
{
    LOGFONTA lf{};
    HFONT font = reinterpret_cast<HFONT>(::SendMessageA(h, WM_GETFONT, 0, 0));
    if (!font || ::GetObjectA(font, sizeof lf, &lf) != static_cast<int>(sizeof lf)) lf.lfHeight = -12;
    return static_cast<int>(vx::MeasureText(lf, big5.c_str(), static_cast<int>(big5.size())).cx);
}

// The room a standard control leaves its text, as the platform draws it; -1
// for a control whose text is not checked (multi-line, owner-drawn, pictures).
inline int TextRoom(HWND h, std::string& text)
{
    const std::string cls = ClassOf(h);
    const DWORD style = StyleOf(h);
    RECT rc{};
    ::GetClientRect(h, &rc);
    char buf[256] = {};
    ::GetWindowTextA(h, buf, sizeof buf);
    text = buf;
    if (cls == "Button") {
        const DWORD type = style & BS_TYPEMASK;
        if (type == BS_OWNERDRAW || type == BS_GROUPBOX || (style & (BS_BITMAP | BS_ICON))) return -1;
        if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || (style & BS_PUSHLIKE)) return rc.right - 4;
        return rc.right - 13 - 4;
    }
    if (cls == "Static") {
        const DWORD type = style & SS_TYPEMASK;
        if (type != SS_LEFT && type != SS_RIGHT && type != SS_CENTER && type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE)
            return -1;
        // A static of two lines or more wraps its words.
        LOGFONTA lf{};
        HFONT font = reinterpret_cast<HFONT>(::SendMessageA(h, WM_GETFONT, 0, 0));
        if (!font || ::GetObjectA(font, sizeof lf, &lf) != static_cast<int>(sizeof lf)) lf.lfHeight = -12;
        const bool wraps = type != SS_LEFTNOWORDWRAP && type != SS_SIMPLE && !(style & SS_CENTERIMAGE);
        if (wraps && rc.bottom >= 2 * vx::FontEmHeight(lf)) return -1;
        return rc.right;
    }
    if (cls == "Edit") {
        if (style & (ES_MULTILINE | ES_PASSWORD)) return -1;
        return rc.right - 4;
    }
    if (cls == "ComboBox") {
        if ((style & 3) != CBS_DROPDOWNLIST || (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))) return -1;
        const auto sel = static_cast<int>(::SendMessageA(h, CB_GETCURSEL, 0, 0));
        if (sel < 0) return -1;
        char item[256] = {};
        ::SendMessageA(h, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(item));
        text = item;
        return rc.right - 6 - ::GetSystemMetrics(SM_CXVSCROLL) - 3;
    }
    return -1;
}

// The widest entry of a combo box's list against the room the open list
// gives it: the list is as wide as the control (or its dropped width), less
// its border, the entries' margin and, when it scrolls, its scroll bar.
inline void CheckComboEntries(HWND h, std::vector<std::string>& faults)
{
    if (ClassOf(h) != "ComboBox") return;
    const DWORD style = StyleOf(h);
    if ((style & 3) == CBS_SIMPLE || (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE))) return;
    const auto count = static_cast<int>(::SendMessageA(h, CB_GETCOUNT, 0, 0));
    if (count <= 0) return;
    RECT wr{};
    ::GetWindowRect(h, &wr);
    const auto field = static_cast<LONG>(::SendMessageA(h, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    auto itemH = static_cast<LONG>(::SendMessageA(h, CB_GETITEMHEIGHT, 0, 0));
    if (itemH <= 0) itemH = 16;
    const LONG listH = (wr.bottom - wr.top) - (field + 6);
    const bool scrolls = listH > 0 && static_cast<LONG>(count) * itemH > listH;
    const auto width = static_cast<int>(::SendMessageA(h, CB_GETDROPPEDWIDTH, 0, 0));
    const int room = width - 2 - 2 - (scrolls ? ::GetSystemMetrics(SM_CXVSCROLL) : 0);
    for (int i = 0; i < count; ++i) {
        char item[256] = {};
        ::SendMessageA(h, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(item));
        if (TextWidth(h, item) > room)
            faults.push_back("list entry wider than its list (" + std::to_string(TextWidth(h, item)) + " > " +
                             std::to_string(room) + "): " + Name(h) + " lists \"" + vx::big5::ToUtf8(item) + "\"");
    }
}

struct Options {
    bool texts = true;  // also check that captions, values and list entries fit their controls
    bool drawn = true;  // paint the window and check what it drew (Faults only)
};

// Checks the visible children of a window and, within each visible child, its
// own children.
inline void Walk(HWND parent, std::vector<std::string>& faults, const Options& opt = {})
{
    RECT client{};
    ::GetClientRect(parent, &client);
    std::vector<HWND> shown;
    for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
        if (!Visible(c)) continue;
        const RECT r = ShownRect(c);
        if (r.right <= r.left || r.bottom <= r.top) continue;
        shown.push_back(c);
        if (r.left < client.left || r.top < client.top || r.right > client.right || r.bottom > client.bottom)
            faults.push_back("leaves its parent " + std::to_string(::GetDlgCtrlID(parent)) + " (" +
                             std::to_string(client.right) + "x" + std::to_string(client.bottom) + "): " + Name(c));
        std::string text;
        const int room = opt.texts ? TextRoom(c, text) : -1;
        if (room >= 0 && !text.empty() && TextWidth(c, text) > room)
            faults.push_back("text wider than its control (" + std::to_string(TextWidth(c, text)) + " > " +
                             std::to_string(room) + "): " + Name(c) + " shows \"" + vx::big5::ToUtf8(text) + "\"");
        if (opt.texts) CheckComboEntries(c, faults);
    }
    // A group box frames the controls inside it: it covers none of them.
    auto frames = [](HWND h) { return ClassOf(h) == "Button" && (StyleOf(h) & BS_TYPEMASK) == BS_GROUPBOX; };
    for (size_t i = 0; i < shown.size(); ++i) {
        if (frames(shown[i])) continue;
        const RECT a = ShownRect(shown[i]);
        for (size_t k = i + 1; k < shown.size(); ++k) {
            if (frames(shown[k])) continue;
            const RECT b = ShownRect(shown[k]);
            const bool meet = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
            // Neighbours that share one border column or row (the keyboard
            // panels' fields) do not cover each other.
            const LONG across = std::min(a.right, b.right) - std::max(a.left, b.left);
            const LONG down = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
            if (meet && across > 1 && down > 1)
                faults.push_back("overlap: " + Name(shown[i]) + " and " + Name(shown[k]));
        }
    }
    for (HWND c : shown) Walk(c, faults, opt);
}

inline bool Holds(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

inline std::string Where(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// A text drawn by an enabled control lighter than its enabled colour: the
// grey that controls draw their texts in while disabled.
inline bool DisabledGrey(COLORREF c) { return c == ::GetSysColor(COLOR_GRAYTEXT); }

// How near the picture comes to a text's colour within its glyphs: the
// smallest, over the pixels, of the largest difference of a channel, and how
// many pixels come within `close` of it. A text whose strokes all come out
// lighter than its colour (a face's outlines drawn thin and grey) never
// reaches it, or reaches it only where two strokes cross.
struct Reach {
    int nearest = 255;
    int close = 0;  // pixels within `close` of the colour
    int inked = 0;  // pixels that differ from the ground the text is drawn on
};

inline Reach ReachOf(const vx::Image& img, const RECT& box, COLORREF c, int close)
{
    auto diff = [](COLORREF a, COLORREF b) {
        return std::max({std::abs(int(GetRValue(a)) - int(GetRValue(b))), std::abs(int(GetGValue(a)) - int(GetGValue(b))),
                         std::abs(int(GetBValue(a)) - int(GetBValue(b)))});
    };
    // The ground: the colour most of the box shows.
    std::vector<std::pair<COLORREF, int>> seen;
    for (LONG y = box.top; y < box.bottom; ++y)
        for (LONG x = box.left; x < box.right; ++x) {
            const COLORREF p = img.At(x, y);
            if (p == CLR_INVALID) continue;
            auto it = std::find_if(seen.begin(), seen.end(), [p](const auto& s) { return s.first == p; });
            if (it == seen.end()) seen.emplace_back(p, 1);
            else ++it->second;
        }
    COLORREF ground = CLR_INVALID;
    int most = 0;
    for (const auto& [colour, n] : seen)
        if (n > most) most = n, ground = colour;
    Reach reach;
    for (LONG y = box.top; y < box.bottom; ++y)
        for (LONG x = box.left; x < box.right; ++x) {
            const COLORREF p = img.At(x, y);
            if (p == CLR_INVALID) continue;
            const int d = diff(p, c);
            reach.nearest = std::min(reach.nearest, d);
            if (d <= close) ++reach.close;
            if (p != ground && diff(p, ground) > 8) ++reach.inked;
        }
    return reach;
}

inline std::string Hex(COLORREF c)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", GetRValue(c), GetGValue(c), GetBValue(c));
    return buf;
}

// Paints the window as a picture is made and checks every text it drew.
// Blanks, texts of windows outside the picture and texts drawn where nothing
// lands (the columns of a list scrolled out of its view) are left out; a
// fault found twice at one place (a shadow and its text) counts once.
inline void CheckDrawn(HWND root, std::vector<std::string>& faults)
{
    vx::StartTextRecording();
    const vx::Image picture = vx::RenderWindow(root);
    const std::vector<vx::TextRecord> drawn = vx::StopTextRecording();
    RECT rootRect{};
    ::GetWindowRect(root, &rootRect);
    // A window whose own painting draws texts covers the standard look the
    // platform draws under it (as a control's owner paints it on Windows).
    std::vector<HWND> paintsItself;
    for (const vx::TextRecord& r : drawn)
        if (r.painted && !r.standard) paintsItself.push_back(r.painted);
    std::vector<std::string> seen;
    for (const vx::TextRecord& r : drawn) {
        const HWND w = r.painted ? r.painted : r.wnd;
        if (!w || r.text.find_first_not_of(' ') == std::string::npos) continue;
        if (r.standard && std::find(paintsItself.begin(), paintsItself.end(), w) != paintsItself.end()) continue;
        // Drawn where nothing lands (a list's columns scrolled out of view).
        if (r.clip.right <= r.clip.left || r.clip.bottom <= r.clip.top) continue;
        RECT client{};
        ::GetClientRect(w, &client);
        RECT shown{std::max(client.left, r.clip.left), std::max(client.top, r.clip.top),
                   std::min(client.right, r.clip.right), std::min(client.bottom, r.clip.bottom)};
        // The glyphs' pixels where they are known, else the text's own box.
        const bool ink = r.inkKnown && r.ink.right > r.ink.left && r.ink.bottom > r.ink.top;
        const RECT& body = ink ? r.ink : r.rect;
        const std::string what = std::to_string(::GetDlgCtrlID(w)) + " " + ClassOf(w) + " draws \"" +
                                 vx::big5::ToUtf8(r.text) + "\" at " + Where(r.rect);
        // How near the picture comes to the text's colour where its glyphs
        // landed: a text of which nothing shows in its colour was painted
        // over by what came after it (a control's own look under its owner's
        // painting) and is not what the trader reads.
        const bool anyShown = shown.right > shown.left && shown.bottom > shown.top;
        constexpr int kClose = 48;
        Reach reach{-1, 0};
        if (ink && anyShown) {
            POINT at{0, 0};
            ::ClientToScreen(w, &at);
            RECT box{std::max(body.left, shown.left), std::max(body.top, shown.top), std::min(body.right, shown.right),
                     std::min(body.bottom, shown.bottom)};
            const LONG dx = at.x - rootRect.left, dy = at.y - rootRect.top;
            box = RECT{box.left + dx, box.top + dy, box.right + dx, box.bottom + dy};
            if (box.right > box.left && box.bottom > box.top) reach = ReachOf(picture, box, r.color, kClose);
            if (reach.nearest > 150) continue;
        }
        std::string fault;
        if (!anyShown || !Holds(shown, body))
            fault = "text cut by its edge " + Where(shown) + ": " + what + (ink ? ", ink " + Where(r.ink) : "");
        else if (!r.full.empty())
            fault = "text shortened from \"" + vx::big5::ToUtf8(r.full) + "\": " + what;
        else if (DisabledGrey(r.color) && ::IsWindowEnabled(w))
            fault = "text greyed in an enabled control: " + what;
        else if (reach.nearest > kClose)
            fault = "text drawn lighter than its colour " + Hex(r.color) + " (nothing nearer than " +
                    std::to_string(reach.nearest) + "): " + what;
        // Strokes drawn in their colour reach it in most of the pixels they
        // change; thin strokes smoothed into grey reach it only here and there.
        else if (reach.inked > 0 && reach.close * 5 < reach.inked)
            fault = "text drawn lighter than its colour " + Hex(r.color) + " (" + std::to_string(reach.close) +
                    " of its " + std::to_string(reach.inked) + " pixels reach it): " + what;
        if (fault.empty() || std::find(seen.begin(), seen.end(), fault) != seen.end()) continue;
        seen.push_back(fault);
        faults.push_back(fault);
    }
}

inline std::vector<std::string> Faults(HWND root, const Options& opt = {})
{
    std::vector<std::string> faults;
    Walk(root, faults, opt);
    if (opt.drawn) CheckDrawn(root, faults);
    return faults;
}

// The faults as lines for a test's message.
inline std::string Lines(const std::vector<std::string>& faults)
{
    std::string all = std::to_string(faults.size()) + " fault(s):";
    for (const std::string& f : faults) all += "\n  " + f;
    return all;
}

}  // namespace formcheck
