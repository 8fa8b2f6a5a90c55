// What a trader would see wrong in a laid-out window: two visible sibling
// controls on top of each other, a visible control that leaves its parent's
// client area, and a caption or value wider than the control that shows it.
// Each fault comes back as one line naming the controls by id and rectangle.
#pragma once

#include "win/Big5.h"
#include "win/Gdi.h"
#include "win/WinApi.h"

#include <algorithm>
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

struct Options {
    bool texts = true;  // also check that captions and values fit their controls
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
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        const RECT a = ShownRect(shown[i]);
        for (size_t k = i + 1; k < shown.size(); ++k) {
            const RECT b = ShownRect(shown[k]);
            const bool meet = a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
            if (meet) faults.push_back("overlap: " + Name(shown[i]) + " and " + Name(shown[k]));
        }
    }
    for (HWND c : shown) Walk(c, faults, opt);
}

inline std::vector<std::string> Faults(HWND root, const Options& opt = {})
{
    std::vector<std::string> faults;
    Walk(root, faults, opt);
    return faults;
}

}  // namespace formcheck
