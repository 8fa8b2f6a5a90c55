// The edit, button, static, combo box and list box window classes.
#include "win/ControlState.h"

#include "win/Gdi.h"
#include "win/WinApp.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using vx::detail::GetOwnText;
using vx::detail::NotifyParent;
using vx::detail::SetOwnText;

namespace vx::ctl {

// The standard child controls are window classes here: edits, buttons, labels, combo boxes and
// list boxes, plus the C++ wrapper glue and the helpers that act as a user. Each window's state is
// a State object in this map, and ClassProc finds it by handle and hands the message to its Proc.
// Messages change that state, and news goes to the parent through NotifyParent or, for owner-drawn
// items, SendDrawItem. A parent's handler may destroy the window, which erases its entry, so many
// paths test IsWindow or look the state up again after notifying. AfxRegisterWindowClasses must
// run before a window of these classes is created.
std::unordered_map<HWND, std::unique_ptr<State>>& States() {
    static std::unordered_map<HWND, std::unique_ptr<State>> s;
    return s;
}

// The callback runs even when GetDC fails, so it must cope with a null DC. It may use the DC only
// until it returns, because the DC is released right after.
void WithDC(HWND h, void (*fn)(HWND, HDC, void*), void* ctx) {
    HDC dc = ::GetDC(h);
    fn(h, dc, ctx);
    if (dc) ::ReleaseDC(h, dc);
}

// The count cch includes the terminator, so cch of 1 yields an empty string. With cch 4 and a text
// of two ASCII letters followed by a double-byte character, three bytes are free, the third would
// split that character, and the result is the two letters, a terminator and a return value of 2. A
// null buffer or a count of zero or less writes nothing.
int CopyText(const CString& s, LPSTR buf, int cch) {
    if (!buf || cch <= 0) return 0;
    size_t n = vx::big5::SafePrefixLen(s.view(), static_cast<size_t>(cch) - 1);
    std::memcpy(buf, s.GetString(), n);
    buf[n] = '\0';
    return static_cast<int>(n);
}

namespace {

// WM_PAINT of a plain control: the parent picks the colours (WM_CTLCOLOR...),
// then the window is valid. The pictures themselves belong to the drawing layer.
void PaintWithCtlColor(HWND h, UINT ctlColorMsg) {
    // BeginPaint and EndPaint run even without a parent: BeginPaint is what clears the update
    // region, and without it Windows would keep sending WM_PAINT.
    PAINTSTRUCT ps{};
    HDC dc = ::BeginPaint(h, &ps);
    if (HWND parent = ::GetParent(h))
        ::SendMessageA(parent, ctlColorMsg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h));
    ::EndPaint(h, &ps);
}

// Builds the WM_DRAWITEM request that the owner-drawn buttons, labels, combo boxes and list boxes
// share. The structure lives on this stack frame, which works because SendMessage returns only
// after the parent has drawn; the parent must not keep the pointer. Without a parent nothing is
// drawn.
void SendDrawItem(HWND h, UINT type, UINT itemId, UINT state, const RECT& rc, ULONG_PTR data, HDC dc) {
    HWND parent = ::GetParent(h);
    if (!parent) return;
    DRAWITEMSTRUCT d{type, static_cast<UINT>(IdOf(h)), itemId, ODA_DRAWENTIRE, state, h, dc, rc, data};
    ::SendMessageA(parent, WM_DRAWITEM, static_cast<WPARAM>(IdOf(h)), reinterpret_cast<LPARAM>(&d));
}

// ---- Edit ------------------------------------------------------------------------

struct Edit : State {
    // Byte offsets into the Big5 text, not character counts, with selStart <= selEnd. Equal values
    // mean a bare caret with nothing selected.
    int selStart = 0, selEnd = 0;
    // Largest text length in bytes that Replace will produce by adding text. WM_SETTEXT does not
    // go through Replace and so is not held to it.
    UINT limit = 30000;
    bool modified = false;
    char password = 0;
    // The first byte of a double-byte character whose second byte has not arrived yet; 0 when none
    // is waiting.
    unsigned char pendingLead = 0;

    static bool Multi(HWND h) { return (StyleOf(h) & ES_MULTILINE) != 0; }

    // Sends the two notices in their fixed order, EN_UPDATE then EN_CHANGE. The first handler may
    // destroy the edit, so the second goes out only if the window still exists; after that only h
    // is used, not the object's fields.
    void Changed(HWND h) {
        NotifyParent(h, EN_UPDATE);
        if (::IsWindow(h)) NotifyParent(h, EN_CHANGE);
    }

    // Replaces the selection with text, within the limit; TRUE when something changed.
    bool Replace(HWND h, std::string text) {
        // The case styles are applied here, so typed characters and EM_REPLACESEL text are both
        // converted before they are measured and inserted.
        DWORD style = StyleOf(h);
        if (style & ES_UPPERCASE) text = vx::big5::ToUpper(text);
        if (style & ES_LOWERCASE) text = vx::big5::ToLower(text);
        std::string cur = GetOwnText(h).str();
        // The offsets are clamped to the present text, because the replace below would throw if
        // the start lay beyond the end.
        size_t a = std::min<size_t>(static_cast<size_t>(selStart), cur.size());
        size_t b = std::min<size_t>(static_cast<size_t>(selEnd), cur.size());
        // The room is the limit less the text that stays after the selection is removed. With
        // limit 10, 8 bytes of text and 3 selected, 5 bytes stay and 5 more fit. The comparison
        // comes first because the subtraction is unsigned: a text already over the limit gives 0
        // instead of a huge number.
        size_t room = limit > cur.size() - (b - a) ? limit - (cur.size() - (b - a)) : 0;
        bool cut = text.size() > room;
        // The cut falls on a character boundary, so the inserted part can be a byte shorter than
        // the room rather than end in half a double-byte character.
        if (cut) text = text.substr(0, vx::big5::SafePrefixLen(text, room));
        if (cut) NotifyParent(h, EN_MAXTEXT);
        // Nothing to insert and nothing selected leaves the text alone, and callers then skip
        // Changed. An empty text with a selection is a deletion and carries on.
        if (text.empty() && a == b) return false;
        cur.replace(a, b - a, text);
        SetOwnText(h, cur.c_str());
        // The caret ends up just behind the inserted text, with nothing selected.
        selStart = selEnd = static_cast<int>(a + text.size());
        modified = true;
        return true;
    }

    // Takes one byte at a time, as WM_CHAR delivers it, and turns it into at most one Replace. The
    // order of the tests matters: a waiting lead byte claims the next byte before that byte is
    // looked at as a key of its own.
    void Char(HWND h, unsigned char c) {
        if (StyleOf(h) & ES_READONLY) return;
        // The second byte of a Big5 character can be in the ASCII range or look like a lead byte
        // itself, so it must not reach the tests below. Both bytes go in with one Replace, which
        // keeps the pair whole at the limit and notifies the parent once.
        if (pendingLead) {
            char both[3] = {static_cast<char>(pendingLead), static_cast<char>(c), 0};
            pendingLead = 0;
            if (Replace(h, both)) Changed(h);
            return;
        }
        if (vx::big5::IsLeadByte(c)) {
            pendingLead = c;
            return;
        }
        if (c == VK_BACK) {
            std::string cur = GetOwnText(h).str();
            if (selStart == selEnd && selStart > 0) {  // the character before the caret, whole
                // Character widths can only be told reading forwards, so the walk starts at the
                // beginning of the text. For one ASCII letter and a double-byte character with the
                // caret at 3, i goes 0, 1, 3 and prev ends at 1; the selection becomes 1 to 3 and
                // both bytes go.
                size_t i = 0, prev = 0;
                while (i < static_cast<size_t>(selStart)) {
                    prev = i;
                    i += vx::big5::CharLen(cur, i);
                }
                selStart = static_cast<int>(prev);
            }
            // With a selection this deletes just the selection. With the caret at 0 and nothing
            // selected, Replace returns false and the parent hears nothing.
            if (Replace(h, "")) Changed(h);
            return;
        }
        // Enter adds a line break only in a multi-line edit that also has ES_WANTRETURN; elsewhere
        // it is swallowed. The break is the two bytes CR LF, which is what Lines splits on.
        if (c == '\r') {
            if (Multi(h) && (StyleOf(h) & ES_WANTRETURN) && Replace(h, "\r\n")) Changed(h);
            return;
        }
        // Other control characters, such as tab and a lone line feed, are dropped. Backspace and
        // Enter have been dealt with above.
        if (c < 0x20) return;
        if ((StyleOf(h) & ES_NUMBER) && (c < '0' || c > '9')) return;
        if (Replace(h, std::string(1, static_cast<char>(c)))) Changed(h);
    }

    // Splits the text at CR LF, leaving the separators out. The result has at least one element:
    // an empty text gives one empty line, and a text ending in CR LF gives an empty last line.
    // Callers rely on this when they take the front.
    std::vector<std::string> Lines(HWND h) {
        std::vector<std::string> out;
        std::string t = GetOwnText(h).str();
        size_t pos = 0;
        for (;;) {
            size_t nl = t.find("\r\n", pos);
            out.push_back(t.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos));
            if (nl == std::string::npos) break;
            pos = nl + 2;
        }
        return out;
    }

    LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) override {
        switch (m) {
        case WM_NCCREATE:
            // The style is read on the first creation message, so a password edit has its masking
            // character before any later message asks for it.
            if (StyleOf(h) & ES_PASSWORD) password = '*';
            return ::DefWindowProcA(h, m, w, l);
        case WM_SETTEXT: {
            ::DefWindowProcA(h, m, w, l);
            // The caret and the modified flag are reset before the notices go out, so a handler of
            // EN_CHANGE that asks for them sees the state of the new text.
            selStart = selEnd = 0;
            modified = false;
            // A program's change notifies like a user's (a multi-line edit does not).
            if (!Multi(h)) Changed(h);
            return TRUE;
        }
        case WM_CHAR:
            Char(h, static_cast<unsigned char>(w));
            return 0;
        case WM_KEYDOWN: {
            int len = static_cast<int>(GetOwnText(h).GetLength());
            switch (w) {
            case VK_DELETE:
                if (StyleOf(h) & ES_READONLY) return 0;
                // With no selection, Delete first selects the whole character after the caret, one
                // or two bytes, and then removes it like any selection. At the end of the text
                // nothing gets selected and Replace reports no change.
                if (selStart == selEnd && selEnd < len) {
                    std::string cur = GetOwnText(h).str();
                    selEnd = selStart + static_cast<int>(vx::big5::CharLen(cur, static_cast<size_t>(selStart)));
                }
                if (Replace(h, "")) Changed(h);
                return 0;
            case VK_HOME: selStart = selEnd = 0; return 0;
            case VK_END: selStart = selEnd = len; return 0;
            case VK_LEFT: selStart = selEnd = std::max(0, std::min(selStart, selEnd) - 1); return 0;
            case VK_RIGHT: selStart = selEnd = std::min(len, std::max(selStart, selEnd) + 1); return 0;
            default: return 0;
            }
        }
        case EM_GETSEL:
            // Either pointer may be null. The packed return value has 16 bits for each end, so
            // once an end passes 65535 it is -1 and the caller has to use the pointers.
            if (w) *reinterpret_cast<DWORD*>(w) = static_cast<DWORD>(selStart);
            if (l) *reinterpret_cast<DWORD*>(l) = static_cast<DWORD>(selEnd);
            return (selStart > 0xFFFF || selEnd > 0xFFFF) ? -1 : MAKELONG(static_cast<WORD>(selStart), static_cast<WORD>(selEnd));
        case EM_SETSEL: {
            int len = GetOwnText(h).GetLength();
            int a = static_cast<int>(static_cast<INT_PTR>(w)), b = static_cast<int>(l);
            if (a == -1) {  // deselect, caret stays
                selStart = selEnd;
                return 0;
            }
            // A negative or too large end means the end of the text, so 0 and -1 select
            // everything. In a text of 5 bytes, 3 and 99 give 3 to 5.
            if (b < 0 || b > len) b = len;
            a = std::clamp(a, 0, len);
            // The ends may come in either order; sorting them keeps selStart <= selEnd, which
            // Replace needs for its b - a.
            selStart = std::min(a, b);
            selEnd = std::max(a, b);
            return 0;
        }
        case EM_REPLACESEL:
            // A null text counts as an empty one and deletes the selection. ES_READONLY is not
            // tested here: it holds back typed keys and WM_CLEAR, while a program can still change
            // the text through this message.
            if (Replace(h, l ? reinterpret_cast<LPCSTR>(l) : "")) Changed(h);
            return 0;
        case EM_LIMITTEXT:
            // Zero asks for the largest limit, not for an edit that takes nothing.
            limit = w ? static_cast<UINT>(w) : 0x7FFFFFFE;
            return 0;
        case EM_GETLIMITTEXT: return static_cast<LRESULT>(limit);
        case EM_SCROLLCARET: return TRUE;
        case EM_SETREADONLY:
            ::SetWindowLongPtrA(h, GWL_STYLE, w ? (StyleOf(h) | ES_READONLY) : (StyleOf(h) & ~static_cast<DWORD>(ES_READONLY)));
            return TRUE;
        case EM_GETMODIFY: return modified ? TRUE : FALSE;
        case EM_SETMODIFY: modified = w != 0; return 0;
        case EM_SETPASSWORDCHAR: password = static_cast<char>(w); return 0;
        case EM_GETPASSWORDCHAR: return static_cast<unsigned char>(password);
        case EM_GETLINECOUNT: return Multi(h) ? static_cast<LRESULT>(Lines(h).size()) : 1;
        case EM_LINEINDEX: {
            auto lines = Lines(h);
            int n = static_cast<int>(static_cast<INT_PTR>(w));
            if (n < 0) n = 0;
            if (n >= static_cast<int>(lines.size())) return -1;
            size_t idx = 0;
            for (int i = 0; i < n; ++i) idx += lines[static_cast<size_t>(i)].size() + 2;
            return static_cast<LRESULT>(idx);
        }
        case EM_LINELENGTH: return static_cast<LRESULT>(Lines(h).front().size());
        case EM_CANUNDO: return FALSE;
        case EM_UNDO: return FALSE;
        case EM_EMPTYUNDOBUFFER: return 0;
        case EM_SETMARGINS: return 0;
        case WM_CLEAR:
            if (!(StyleOf(h) & ES_READONLY) && Replace(h, "")) Changed(h);
            return 0;
        case WM_GETDLGCODE:
            // Tells the dialog keyboard handling which keys to leave to the edit. DLGC_WANTALLKEYS
            // is added for a multi-line edit so that Enter gets to Char instead of pressing the
            // dialog's default button.
            return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS | (Multi(h) ? DLGC_WANTALLKEYS : 0);
        case WM_SETFOCUS:
            NotifyParent(h, EN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            NotifyParent(h, EN_KILLFOCUS);
            return 0;
        case WM_PAINT:
            // A read-only or disabled edit asks for its colours as a label does, so a parent that
            // colours edits has to answer both messages.
            PaintWithCtlColor(h, (StyleOf(h) & ES_READONLY) || !::IsWindowEnabled(h) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT);
            return 0;
        default:
            return ::DefWindowProcA(h, m, w, l);
        }
    }
};

// ---- Button ----------------------------------------------------------------------

struct Button : State {
    // One of BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE (0, 1, 2). It has a meaning only for
    // the types Checkable accepts.
    int check = BST_UNCHECKED;
    // True between the press and the release of the mouse button; a release counts as a click only
    // while it is set. BM_SETSTATE can set it too.
    bool pushed = false;
    bool focused = false;
    // The handle belongs to whoever set it. The button only stores it and gives the former one
    // back, so the caller can free that.
    HANDLE image = nullptr;

    // The type is a number in the low bits, not a set of flags, so it has to be compared whole
    // after masking.
    static DWORD Type(HWND h) { return StyleOf(h) & BS_TYPEMASK; }
    static bool Checkable(DWORD t) {
        return t == BS_CHECKBOX || t == BS_AUTOCHECKBOX || t == BS_RADIOBUTTON || t == BS_3STATE ||
               t == BS_AUTO3STATE || t == BS_AUTORADIOBUTTON;
    }

    // Shared by the mouse and the space key. The automatic types update their check mark first and
    // the parent is told last, so a BN_CLICKED handler already reads the new state. The handler
    // may destroy the button, which is why nothing here touches the object after the notice. The
    // types without automatic handling only notify.
    void Click(HWND h) {
        DWORD t = Type(h);
        if (t == BS_AUTOCHECKBOX) check = check == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED;
        // Steps through unchecked, checked, indeterminate and back to unchecked: 0, 1, 2, 0.
        if (t == BS_AUTO3STATE) check = (check + 1) % 3;
        if (t == BS_AUTORADIOBUTTON) {
            check = BST_CHECKED;
            // The other automatic radio buttons of the group go off.
            HWND parent = ::GetParent(h);
            // The siblings are gathered before any message is sent, in the child order that
            // defines radio groups, so the search below can walk backwards and forwards by index.
            std::vector<HWND> sib;
            for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) sib.push_back(c);
            auto me = std::find(sib.begin(), sib.end(), h);
            if (me != sib.end()) {
                // The group runs from the nearest sibling at or before this one with WS_GROUP up
                // to, but not including, the next one with it; the ends of the list also close it.
                // With four buttons where 0 and 3 have WS_GROUP, a click on 1 gives first 0 and
                // last 3, so 0 and 2 go off and 3 keeps its state.
                size_t i = static_cast<size_t>(me - sib.begin()), first = i, last = i + 1;
                while (first > 0 && !(StyleOf(sib[first]) & WS_GROUP)) --first;
                while (last < sib.size() && !(StyleOf(sib[last]) & WS_GROUP)) ++last;
                for (size_t k = first; k < last; ++k)
                    if (sib[k] != h && Type(sib[k]) == BS_AUTORADIOBUTTON) ::SendMessageA(sib[k], BM_SETCHECK, BST_UNCHECKED, 0);
            }
        }
        NotifyParent(h, BN_CLICKED);
    }

    LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) override {
        switch (m) {
        case WM_NCHITTEST:
            // A group box is a frame around other controls: the mouse goes through it, as on Windows.
            if (Type(h) == BS_GROUPBOX) return HTTRANSPARENT;
            return ::DefWindowProcA(h, m, w, l);
        case BM_GETCHECK: return Checkable(Type(h)) ? check : 0;
        case BM_SETCHECK:
            // The mask keeps the stored value in the two low bits, clear of the pushed and focus
            // bits that BM_GETSTATE adds. Types without a check mark ignore the request.
            if (Checkable(Type(h))) check = static_cast<int>(w) & 3;
            ::InvalidateRect(h, nullptr, FALSE);
            return 0;
        // The three parts occupy separate bits, so they can be joined: a checked button with the
        // focus gives 1 | 8 = 9.
        case BM_GETSTATE: return check | (pushed ? BST_PUSHED : 0) | (focused ? BST_FOCUS : 0);
        case BM_SETSTATE: pushed = w != 0; ::InvalidateRect(h, nullptr, FALSE); return 0;
        // Only the low 16 bits, where the button styles are, get replaced; the window styles above
        // them, such as WS_VISIBLE and WS_GROUP, stay. The new value must hold all the wanted
        // button styles, BS_NOTIFY included.
        case BM_SETSTYLE:
            ::SetWindowLongPtrA(h, GWL_STYLE, (StyleOf(h) & 0xFFFF0000u) | (static_cast<DWORD>(w) & 0xFFFF));
            if (l) ::InvalidateRect(h, nullptr, TRUE);
            return 0;
        case BM_SETIMAGE: {
            HANDLE old = image;
            image = reinterpret_cast<HANDLE>(l);
            return reinterpret_cast<LRESULT>(old);
        }
        case BM_GETIMAGE: return reinterpret_cast<LRESULT>(image);
        case BM_CLICK:
            // A disabled button ignores a click made by a program, as it would one made with the
            // mouse.
            if (!::IsWindowEnabled(h)) return 0;
            // As a mouse click: the button's own handlers see the press and release.
            ::SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, 0);
            // A handler of the press may have destroyed the button, so the release is sent only if
            // it still exists.
            if (::IsWindow(h)) ::SendMessageA(h, WM_LBUTTONUP, 0, 0);
            return 0;
        case WM_LBUTTONDOWN:
            pushed = true;
            return 0;
        case WM_LBUTTONUP:
            if (pushed) {
                // The flag is cleared before Click, because Click ends in the parent's handler,
                // after which this object may be gone.
                pushed = false;
                Click(h);
            }
            return 0;
        case WM_KEYUP:
            if (w == VK_SPACE) Click(h);
            return 0;
        // Tells the dialog keyboard handling what kind of button this is. The push button codes
        // let it move the default button around, and the radio code lets the arrow keys work
        // within a group.
        case WM_GETDLGCODE: {
            DWORD t = Type(h);
            if (t == BS_DEFPUSHBUTTON) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
            if (t == BS_PUSHBUTTON) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
            if (t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON) return DLGC_BUTTON | DLGC_RADIOBUTTON;
            if (t == BS_GROUPBOX) return DLGC_STATIC;
            return DLGC_BUTTON;
        }
        case WM_SETFOCUS:
            focused = true;
            // Focus notices go out only with BS_NOTIFY, but the focused flag is kept either way
            // because painting and BM_GETSTATE use it.
            if (StyleOf(h) & BS_NOTIFY) NotifyParent(h, BN_SETFOCUS);
            return 0;
        case WM_KILLFOCUS:
            focused = false;
            if (StyleOf(h) & BS_NOTIFY) NotifyParent(h, BN_KILLFOCUS);
            return 0;
        case WM_PAINT: {
            if (Type(h) != BS_OWNERDRAW) {
                PaintWithCtlColor(h, Type(h) == BS_GROUPBOX ? WM_CTLCOLORSTATIC : WM_CTLCOLORBTN);
                return 0;
            }
            PAINTSTRUCT ps{};
            HDC dc = ::BeginPaint(h, &ps);
            RECT rc{};
            ::GetClientRect(h, &rc);
            // Translates the button's own flags into the ODS_ bits the parent draws from. The
            // enabled state is asked of the window each time and not stored.
            UINT state = (pushed ? ODS_SELECTED : 0) | (focused ? ODS_FOCUS : 0) | (::IsWindowEnabled(h) ? 0 : ODS_DISABLED) |
                         (check == BST_CHECKED ? ODS_CHECKED : 0);
            SendDrawItem(h, ODT_BUTTON, 0, state, rc, 0, dc);
            ::EndPaint(h, &ps);
            return 0;
        }
        default:
            return ::DefWindowProcA(h, m, w, l);
        }
    }
};

// ---- Static ----------------------------------------------------------------------

struct Static : State {
    // One slot for icons and other images alike, owned by the caller. Setting a new one returns
    // the old so that it can be freed.
    HANDLE image = nullptr;
    LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) override {
        switch (m) {
        case STM_SETICON:
        case STM_SETIMAGE: {
            HANDLE old = image;
            // The two messages carry the handle in different places: STM_SETICON in wParam,
            // STM_SETIMAGE in lParam, where wParam is the kind of image and is not looked at.
            image = reinterpret_cast<HANDLE>(m == STM_SETICON ? static_cast<LPARAM>(w) : l);
            ::InvalidateRect(h, nullptr, TRUE);
            return reinterpret_cast<LRESULT>(old);
        }
        case STM_GETICON:
        case STM_GETIMAGE: return reinterpret_cast<LRESULT>(image);
        case WM_NCHITTEST:
            // A label that tells nobody of clicks lets the mouse through to the window beneath, as on Windows.
            if (!(StyleOf(h) & SS_NOTIFY)) return HTTRANSPARENT;
            return ::DefWindowProcA(h, m, w, l);
        case WM_LBUTTONUP:
            if (StyleOf(h) & SS_NOTIFY) NotifyParent(h, STN_CLICKED);
            return 0;
        case WM_LBUTTONDBLCLK:
            if (StyleOf(h) & SS_NOTIFY) NotifyParent(h, STN_DBLCLK);
            return 0;
        case WM_GETDLGCODE: return DLGC_STATIC;
        case WM_SETTEXT: {
            // The default procedure stores the text first, then the whole label is invalidated
            // with erasing, so that the old text does not show through a shorter new one.
            LRESULT r = ::DefWindowProcA(h, m, w, l);
            ::InvalidateRect(h, nullptr, TRUE);
            return r;
        }
        case WM_PAINT: {
            // The static types are numbers and share bits with one another, so the masked value is
            // compared whole; testing the SS_OWNERDRAW bits alone would also match other types.
            if ((StyleOf(h) & SS_TYPEMASK) != SS_OWNERDRAW) {
                PaintWithCtlColor(h, WM_CTLCOLORSTATIC);
                return 0;
            }
            PAINTSTRUCT ps{};
            HDC dc = ::BeginPaint(h, &ps);
            RECT rc{};
            ::GetClientRect(h, &rc);
            SendDrawItem(h, ODT_STATIC, 0, ::IsWindowEnabled(h) ? 0 : ODS_DISABLED, rc, 0, dc);
            ::EndPaint(h, &ps);
            return 0;
        }
        default:
            return ::DefWindowProcA(h, m, w, l);
        }
    }
};

// ---- the list of combo boxes and list boxes -----------------------------------------

struct Item {
    CString text;
    // The caller's own word for the item. In a box that keeps no strings it is the item itself,
    // set from lParam on insertion; in one with strings it starts at 0.
    ULONG_PTR data = 0;
    // Zero means not set for this item, and the code that reads it falls back to the list's
    // itemHeight.
    UINT height = 0;
    bool selected = false;  // multi-selection list boxes
};

constexpr UINT kItemHeight = 16;   // until measured: the em height of a 12-pixel font plus margins
constexpr UINT kFieldHeight = 18;  // a combo box's selection field

// Items in a combo or list box; strings unless owner-drawn without HASSTRINGS.
struct ItemList {
    std::vector<Item> items;
    // Index of the current item, -1 for none. Inserting or deleting before it shifts it, so it
    // stays with the same item and not the same position.
    int cur = -1;
    UINT itemHeight = kItemHeight;

    // Takes a signed index so that a message's -1 is rejected as negative instead of passing as a
    // huge unsigned number.
    bool Valid(INT_PTR i) const { return i >= 0 && i < static_cast<INT_PTR>(items.size()); }

    // Finds from after `start` (wrapping); prefix or exact, case-insensitively.
    int FindFrom(INT_PTR start, LPCSTR s, bool exact, bool strings) const {
        int n = static_cast<int>(items.size());
        if (n == 0) return -1;
        // The search begins one after start and looks at start itself last: with 3 items and start
        // 1 the order is 2, 0, 1. A start of -1 or past the end begins at 0, and starting after
        // the last item wraps to 0 through the modulo below.
        int from = (start < 0 || start >= n) ? 0 : static_cast<int>(start) + 1;
        for (int k = 0; k < n; ++k) {
            int i = (from + k) % n;
            const Item& it = items[static_cast<size_t>(i)];
            if (!strings) {
                // Without strings the pointer argument is not read as text; its value is compared
                // with each item's data word.
                if (it.data == reinterpret_cast<ULONG_PTR>(s)) return i;
                continue;
            }
            // A null search text counts as empty. As a prefix it matches the first item looked at;
            // as an exact text it matches only an item with no text.
            std::string_view t = it.text.view(), q = s ? s : "";
            if (exact ? vx::big5::CompareNoCase(t, q) == 0
                      : (t.size() >= q.size() && vx::big5::CompareNoCase(t.substr(0, q.size()), q) == 0))
                return i;
        }
        return -1;
    }

    // Adds an item at `index` (-1: at the end) or, sorted, in its place; -1 past the end.
    int InsertItem(HWND h, INT_PTR index, LPARAM l, bool sorted, bool strings, UINT ctlType, bool measure);

    // The messages both boxes answer alike; -1 (CB_ERR, LB_ERR) for no such item.
    // An item's text into the caller's buffer, or its data word where the box keeps no strings.
    LRESULT CopyItem(INT_PTR i, LPARAM l, bool strings) const {
        // The message carries no buffer size, so the caller must have room for the length that
        // ItemLength reports plus a terminator, or for one ULONG_PTR where no strings are kept.
        if (!Valid(i) || !l) return -1;
        const Item& it = items[static_cast<size_t>(i)];
        if (!strings) {
            // The raw word is copied byte by byte, which asks nothing of the buffer's alignment;
            // the caller may have passed a plain char array.
            std::memcpy(reinterpret_cast<void*>(l), &it.data, sizeof it.data);
            return sizeof it.data;
        }
        std::memcpy(reinterpret_cast<char*>(l), it.text.GetString(), static_cast<size_t>(it.text.GetLength()) + 1);
        return it.text.GetLength();
    }
    LRESULT ItemLength(INT_PTR i, bool strings) const {
        if (!Valid(i)) return -1;
        // Must agree with what CopyItem writes, since callers size their buffers from this answer.
        return strings ? items[static_cast<size_t>(i)].text.GetLength() : static_cast<LRESULT>(sizeof(ULONG_PTR));
    }
    LRESULT ItemData(INT_PTR i) const { return Valid(i) ? static_cast<LRESULT>(items[static_cast<size_t>(i)].data) : -1; }
    LRESULT SetItemData(INT_PTR i, LPARAM l) {
        if (!Valid(i)) return -1;
        items[static_cast<size_t>(i)].data = static_cast<ULONG_PTR>(l);
        return 0;
    }
};

// Sorted insert position (CBS_SORT / LBS_SORT): by text, or WM_COMPAREITEM.
int SortedPosition(HWND h, const ItemList& list, const Item& it, bool strings, UINT ctlType) {
    int n = static_cast<int>(list.items.size());
    for (int i = 0; i < n; ++i) {
        const Item& o = list.items[static_cast<size_t>(i)];
        int c = 0;
        if (strings) {
            c = vx::big5::CompareNoCase(it.text.view(), o.text.view());
        } else if (HWND parent = ::GetParent(h)) {
            // The new item is not in the list yet, so its index is given as -1 and only its data
            // identifies it. The parent's answer is negative when the new item belongs before the
            // other.
            COMPAREITEMSTRUCT cmp{ctlType, static_cast<UINT>(IdOf(h)), h, static_cast<UINT>(-1), it.data,
                                  static_cast<UINT>(i), o.data, 0};
            c = static_cast<int>(::SendMessageA(parent, WM_COMPAREITEM, static_cast<WPARAM>(IdOf(h)), reinterpret_cast<LPARAM>(&cmp)));
        }
        if (c < 0) return i;
    }
    return n;
}

// Asks the parent for a height. The structure goes out already holding the fallback, so a parent
// that does not answer leaves that height in place.
UINT Measure(HWND h, UINT ctlType, UINT itemId, ULONG_PTR data, UINT fallback) {
    HWND parent = ::GetParent(h);
    if (!parent) return fallback;
    RECT rc{};
    ::GetClientRect(h, &rc);
    MEASUREITEMSTRUCT mi{ctlType, static_cast<UINT>(IdOf(h)), itemId, static_cast<UINT>(rc.right - rc.left), fallback, data};
    ::SendMessageA(parent, WM_MEASUREITEM, static_cast<WPARAM>(IdOf(h)), reinterpret_cast<LPARAM>(&mi));
    return mi.itemHeight;
}

// Works out the place, then the height, and only then changes the list, so while the parent
// answers WM_COMPAREITEM or WM_MEASUREITEM the new item is not yet in the box. A sorted insertion
// ignores index. Otherwise an index equal to the count appends, a larger one fails with -1 and a
// negative one appends.
int ItemList::InsertItem(HWND h, INT_PTR index, LPARAM l, bool sorted, bool strings, UINT ctlType, bool measure) {
    if (!sorted && index > static_cast<INT_PTR>(items.size())) return -1;
    Item it;
    // With strings the text is copied from lParam, null giving an empty text; without them lParam
    // is kept as the data word and the parent gives it meaning.
    if (strings) it.text = l ? reinterpret_cast<LPCSTR>(l) : "";
    else it.data = static_cast<ULONG_PTR>(l);
    int pos = sorted ? SortedPosition(h, *this, it, strings, ctlType)
                     : (index < 0 ? static_cast<int>(items.size()) : static_cast<int>(index));
    if (measure) it.height = Measure(h, ctlType, static_cast<UINT>(pos), it.data, itemHeight);
    items.insert(items.begin() + pos, it);
    // Keeps the selection on the same item: with cur 2, an insertion at 2 or before makes it 3,
    // and one at 3 leaves it. With no selection cur is -1, below every position, and stays so.
    if (cur >= pos) ++cur;
    return pos;
}

// ---- ComboBox --------------------------------------------------------------------

struct Combo : ItemList, State {
    // The list part comes from ItemList and the message part from State. As State is not the first
    // base, a State pointer must be converted with static_cast, as Find does; a reinterpret_cast
    // would give a wrong address.
    UINT fieldHeight = kFieldHeight;
    bool dropped = false;
    int droppedWidth = 0;
    int topIndex = 0;
    bool extendedUI = false;
    UINT editLimit = 0x7FFFFFFE;
    int editStart = 0, editEnd = 0;

    // The low two bits form a number: simple 1, drop-down 2, drop-down list 3. Testing a single
    // bit would mix them up.
    static DWORD Kind(HWND h) { return StyleOf(h) & 3; }
    static bool OwnerDraw(HWND h) { return (StyleOf(h) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0; }
    // Owner-drawn boxes keep text only with CBS_HASSTRINGS. This decides whether lParam of the add
    // and find messages is a pointer to text or a data word.
    static bool Strings(HWND h) { return !OwnerDraw(h) || (StyleOf(h) & CBS_HASSTRINGS); }

    // The window's text doubles as the text of the selection field. It has to be refreshed after
    // each change of cur, and becomes empty when nothing is selected or the items have no text.
    void ShowSelection(HWND h) { SetOwnText(h, Valid(cur) && Strings(h) ? items[static_cast<size_t>(cur)].text.GetString() : ""); }

    // Each item is measured on insertion only in a box with items of varying height; fixed ones
    // were measured once in WM_CREATE.
    int Insert(HWND h, INT_PTR index, LPARAM l, bool sorted) {
        return InsertItem(h, index, l, sorted, Strings(h), ODT_COMBOBOX, (StyleOf(h) & CBS_OWNERDRAWVARIABLE) != 0);
    }

    void SetDropped(HWND h, bool on) {
        // A request for the present state does nothing, so notices come only with real changes and
        // a nested call from the CBN_CLOSEUP handler ends here.
        if (on == dropped) return;
        // CBN_DROPDOWN goes out before the list counts as open, so the parent can fill it at the
        // last moment. Closing is the other way round: the flag is already false when CBN_CLOSEUP
        // arrives.
        if (on) NotifyParent(h, CBN_DROPDOWN);
        dropped = on;
        if (!on) NotifyParent(h, CBN_CLOSEUP);
        ::InvalidateRect(h, nullptr, FALSE);
    }

    void Paint(HWND h) {
        PAINTSTRUCT ps{};
        HDC dc = ::BeginPaint(h, &ps);
        if (!OwnerDraw(h)) {
            if (HWND parent = ::GetParent(h))
                ::SendMessageA(parent, Kind(h) == CBS_DROPDOWNLIST ? WM_CTLCOLORLISTBOX : WM_CTLCOLOREDIT,
                               reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h));
        } else {
            // The selection field (itemID -1 when nothing is selected), then the open list.
            RECT rc{};
            ::GetClientRect(h, &rc);
            // The field sits 3 pixels in from the edges and leaves the width of a scroll bar at
            // the right for the arrow. With the 3 pixels below it, the closed part of the box is
            // fieldHeight + 6 high, a sum that the hit test and the dropped rectangle repeat; the
            // three must change together.
            RECT field{3, 3, rc.right - 3 - ::GetSystemMetrics(SM_CXVSCROLL), 3 + static_cast<LONG>(fieldHeight)};
            bool focus = ::GetFocus() == h;
            UINT state = ODS_COMBOBOXEDIT | (focus ? ODS_SELECTED | ODS_FOCUS : 0) | (::IsWindowEnabled(h) ? 0 : ODS_DISABLED);
            SendDrawItem(h, ODT_COMBOBOX, static_cast<UINT>(cur), state, field, Valid(cur) ? items[static_cast<size_t>(cur)].data : 0, dc);
            if (dropped && ::IsWindow(h)) {
                LONG y = field.bottom + 3;
                for (size_t i = 0; i < items.size() && ::IsWindow(h); ++i) {
                    // Rows are stacked by their own heights. With a field of 18 the list starts at
                    // 24; an item with no height of its own in a list of 16 takes 24 to 40, and a
                    // following one of 30 takes 40 to 70.
                    LONG ih = static_cast<LONG>(items[i].height ? items[i].height : itemHeight);
                    RECT r{0, y, rc.right, y + ih};
                    SendDrawItem(h, ODT_COMBOBOX, static_cast<UINT>(i), static_cast<int>(i) == cur ? ODS_SELECTED : 0, r, items[i].data, dc);
                    y += ih;
                }
            }
        }
        ::EndPaint(h, &ps);
    }

    LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) override {
        switch (m) {
        case WM_NCHITTEST: {
            // A closed drop-down box is only its field: the rest of its window
            // is where its list drops, and the mouse goes through it.
            POINT p{static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))};
            ::ScreenToClient(h, &p);
            // With the default field height of 18 a closed box lets the mouse through from 24
            // pixels down. A simple box is exempt because its list is not a drop-down one. The
            // coordinates are read as signed shorts since screens left of or above the main one
            // have negative positions.
            if (!dropped && Kind(h) != CBS_SIMPLE && p.y >= static_cast<LONG>(fieldHeight) + 6) return HTTRANSPARENT;
            return ::DefWindowProcA(h, m, w, l);
        }
        case WM_CREATE:
            if (OwnerDraw(h)) {  // the parent measures the field, and the items of a fixed list
                // Item index -1 stands for the selection field. The parent's handler may destroy
                // the box, hence the test before the second question. Items of varying height are
                // left to Insert.
                fieldHeight = Measure(h, ODT_COMBOBOX, static_cast<UINT>(-1), 0, kFieldHeight);
                if (::IsWindow(h) && (StyleOf(h) & CBS_OWNERDRAWFIXED)) itemHeight = Measure(h, ODT_COMBOBOX, 0, 0, kItemHeight);
            }
            return 0;
        case CB_ADDSTRING: return Insert(h, -1, l, (StyleOf(h) & CBS_SORT) != 0);
        // An insertion at a given index keeps that index even in a box with CBS_SORT; only
        // CB_ADDSTRING sorts.
        case CB_INSERTSTRING: return Insert(h, static_cast<INT_PTR>(w), l, false);
        case CB_DELETESTRING: {
            INT_PTR i = static_cast<INT_PTR>(w);
            if (!Valid(i)) return CB_ERR;
            // The item is copied before it is erased, because WM_DELETEITEM still has to carry its
            // data word so that the parent can free what it refers to.
            Item it = items[static_cast<size_t>(i)];
            items.erase(items.begin() + i);
            // Deleting the selected item clears the selection and the field. Deleting an earlier
            // one shifts the index: cur 3 becomes 2 when item 1 goes.
            if (cur == i) {
                cur = -1;
                ShowSelection(h);
            } else if (cur > i) {
                --cur;
            }
            if (OwnerDraw(h) && ::GetParent(h)) {
                DELETEITEMSTRUCT d{ODT_COMBOBOX, static_cast<UINT>(IdOf(h)), static_cast<UINT>(i), h, it.data};
                ::SendMessageA(::GetParent(h), WM_DELETEITEM, static_cast<WPARAM>(IdOf(h)), reinterpret_cast<LPARAM>(&d));
            }
            return static_cast<LRESULT>(items.size());
        }
        case CB_RESETCONTENT:
            items.clear();
            cur = -1;
            SetOwnText(h, "");
            return CB_OKAY;
        case CB_GETCOUNT: return static_cast<LRESULT>(items.size());
        case CB_GETCURSEL: return cur;
        case CB_SETCURSEL:  // a program's selection: no CBN_SELCHANGE
            // An index outside the list, -1 included, clears the selection, and the answer is then
            // CB_ERR.
            cur = Valid(static_cast<INT_PTR>(w)) ? static_cast<int>(w) : -1;
            ShowSelection(h);
            ::InvalidateRect(h, nullptr, FALSE);
            return cur == -1 ? CB_ERR : cur;
        case CB_SELECTSTRING: {
            int i = FindFrom(static_cast<INT_PTR>(w), reinterpret_cast<LPCSTR>(l), false, Strings(h));
            if (i < 0) return CB_ERR;
            cur = i;
            ShowSelection(h);
            return i;
        }
        case CB_FINDSTRING: return FindFrom(static_cast<INT_PTR>(w), reinterpret_cast<LPCSTR>(l), false, Strings(h));
        case CB_FINDSTRINGEXACT: return FindFrom(static_cast<INT_PTR>(w), reinterpret_cast<LPCSTR>(l), true, Strings(h));
        case CB_GETLBTEXT: return CopyItem(static_cast<INT_PTR>(w), l, Strings(h));
        case CB_GETLBTEXTLEN: return ItemLength(static_cast<INT_PTR>(w), Strings(h));
        case CB_GETITEMDATA: return ItemData(static_cast<INT_PTR>(w));
        case CB_SETITEMDATA: return SetItemData(static_cast<INT_PTR>(w), l);
        case CB_SETITEMHEIGHT: {
            INT_PTR i = static_cast<INT_PTR>(w);
            // Heights from 1 to 255 are taken. Index -1 sets the field, a real index in a box of
            // varying heights sets that one item, and other indexes from 0 up set the height
            // shared by the rest.
            if (l <= 0 || l > 255) return CB_ERR;
            if (i == -1) fieldHeight = static_cast<UINT>(l);
            else if ((StyleOf(h) & CBS_OWNERDRAWVARIABLE) && Valid(i)) items[static_cast<size_t>(i)].height = static_cast<UINT>(l);
            else if (i >= 0) itemHeight = static_cast<UINT>(l);
            else return CB_ERR;
            return CB_OKAY;
        }
        case CB_GETITEMHEIGHT: {
            INT_PTR i = static_cast<INT_PTR>(w);
            if (i == -1) return fieldHeight;
            if ((StyleOf(h) & CBS_OWNERDRAWVARIABLE) && Valid(i) && items[static_cast<size_t>(i)].height)
                return items[static_cast<size_t>(i)].height;
            return itemHeight;
        }
        case CB_SHOWDROPDOWN:
            if (Kind(h) != CBS_SIMPLE) SetDropped(h, w != 0);
            return TRUE;
        case CB_GETDROPPEDSTATE: return dropped ? TRUE : FALSE;
        case CB_GETDROPPEDCONTROLRECT: {
            auto* r = reinterpret_cast<RECT*>(l);
            if (!r) return CB_ERR;
            ::GetWindowRect(h, r);
            // The closed part plus one shared height for each item, and at least one row when
            // empty: with default heights, 3 items give 18 + 6 + 48 = 72 and an empty list gives
            // 40.
            r->bottom = r->top + static_cast<LONG>(fieldHeight + 6 + itemHeight * std::max<size_t>(items.size(), 1));
            // The set width can make the list wider than the box but not narrower;
            // CB_GETDROPPEDWIDTH follows the same rule.
            if (droppedWidth > r->right - r->left) r->right = r->left + droppedWidth;
            return CB_OKAY;
        }
        case CB_SETDROPPEDWIDTH: droppedWidth = static_cast<int>(w); return droppedWidth;
        case CB_GETDROPPEDWIDTH: {
            RECT r{};
            ::GetWindowRect(h, &r);
            return std::max(droppedWidth, static_cast<int>(r.right - r.left));
        }
        case CB_SETEXTENDEDUI: extendedUI = w != 0; return CB_OKAY;
        case CB_GETEXTENDEDUI: return extendedUI ? TRUE : FALSE;
        case CB_GETTOPINDEX: return topIndex;
        case CB_SETTOPINDEX: if (!Valid(static_cast<INT_PTR>(w))) return CB_ERR; topIndex = static_cast<int>(w); return CB_OKAY;
        case CB_LIMITTEXT: editLimit = w ? static_cast<UINT>(w) : 0x7FFFFFFE; return TRUE;
        case CB_GETEDITSEL:
            if (w) *reinterpret_cast<DWORD*>(w) = static_cast<DWORD>(editStart);
            if (l) *reinterpret_cast<DWORD*>(l) = static_cast<DWORD>(editEnd);
            return MAKELONG(static_cast<WORD>(editStart), static_cast<WORD>(editEnd));
        case CB_SETEDITSEL:
            if (Kind(h) == CBS_DROPDOWNLIST) return CB_ERR;
            // One message parameter carries both ends, start in the low word and end in the high
            // word.
            editStart = static_cast<short>(LOWORD(static_cast<uintptr_t>(l)));
            editEnd = static_cast<short>(HIWORD(static_cast<uintptr_t>(l)));
            return TRUE;
        case WM_SETTEXT:
            if (Kind(h) == CBS_DROPDOWNLIST) return CB_ERR;  // no edit to take it
            ::DefWindowProcA(h, m, w, l);
            return TRUE;
        case WM_CHAR: {
            unsigned char c = static_cast<unsigned char>(w);
            if (Kind(h) == CBS_DROPDOWNLIST) {  // a typed letter picks the next item starting with it
                if (c < 0x20 || !Strings(h)) return 0;
                char s[2] = {static_cast<char>(c), 0};
                // The search starts after the current item, so repeating a letter goes round its
                // matches. With Ant, Bat and Bee and Bat selected, "b" picks Bee and another "b"
                // wraps round to Bat. When only the current item matches, it is found again and no
                // notice is sent.
                int i = FindFrom(cur, s, false, true);
                if (i >= 0 && i != cur) {
                    cur = i;
                    ShowSelection(h);
                    NotifyParent(h, CBN_SELCHANGE);
                }
                return 0;
            }
            std::string t = GetOwnText(h).str();
            if (c == VK_BACK) {
                if (!t.empty()) t.erase(t.size() - (t.size() >= 2 && vx::big5::IsLeadByte(static_cast<unsigned char>(t[t.size() - 2])) ? 2 : 1));
            } else if (c >= 0x20 || vx::big5::IsLeadByte(c)) {
                if (t.size() >= editLimit) return 0;
                t += static_cast<char>(c);
            } else {
                return 0;
            }
            SetOwnText(h, t.c_str());
            // The caret moves to the new end before the parent is told. As in an edit, the update
            // notice comes before the change notice, and the second is sent only if the window
            // survived the first.
            editStart = editEnd = static_cast<int>(t.size());
            NotifyParent(h, CBN_EDITUPDATE);
            if (::IsWindow(h)) NotifyParent(h, CBN_EDITCHANGE);
            return 0;
        }
        case WM_KEYDOWN:
            if ((w == VK_DOWN || w == VK_UP) && !items.empty()) {  // a user's step through the list
                // The clamp stops the step at both ends, and it needs a list that is not empty,
                // since its upper bound would otherwise be -1. At an end next equals cur and no
                // CBN_SELCHANGE is sent. With nothing selected both keys pick the first item.
                int next = std::clamp(cur + (w == VK_DOWN ? 1 : -1), 0, static_cast<int>(items.size()) - 1);
                if (cur < 0) next = 0;
                if (next != cur) {
                    cur = next;
                    ShowSelection(h);
                    NotifyParent(h, CBN_SELCHANGE);
                }
            } else if (w == VK_F4) {
                SetDropped(h, !dropped);
            }
            return 0;
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS | (Kind(h) == CBS_DROPDOWNLIST ? 0 : DLGC_HASSETSEL);
        case WM_SETFOCUS: NotifyParent(h, CBN_SETFOCUS); return 0;
        case WM_KILLFOCUS:
            // An open list closes before the focus notice, so the parent gets CBN_CLOSEUP first
            // and then, if the box still exists, CBN_KILLFOCUS.
            if (dropped) SetDropped(h, false);
            if (::IsWindow(h)) NotifyParent(h, CBN_KILLFOCUS);
            return 0;
        case WM_PAINT: Paint(h); return 0;
        default: return ::DefWindowProcA(h, m, w, l);
        }
    }
};

// ---- ListBox ---------------------------------------------------------------------

struct ListBox : ItemList, State {
    // Index of the first item shown; item positions in LB_GETITEMRECT and in painting are counted
    // from it.
    int topIndex = 0;
    // Decides where the selection is kept. A multi-selection box uses the selected flag of each
    // item and cur is just its caret; a single-selection box uses cur alone and leaves the flags
    // unused.
    static bool Multi(HWND h) { return (StyleOf(h) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
    static bool OwnerDraw(HWND h) { return (StyleOf(h) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
    static bool Strings(HWND h) { return !OwnerDraw(h) || (StyleOf(h) & LBS_HASSTRINGS); }

    int Insert(HWND h, INT_PTR index, LPARAM l, bool sorted) {
        return InsertItem(h, index, l, sorted, Strings(h), ODT_LISTBOX, (StyleOf(h) & LBS_OWNERDRAWVARIABLE) != 0);
    }

    LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) override {
        switch (m) {
        case WM_CREATE:
            if (StyleOf(h) & LBS_OWNERDRAWFIXED) itemHeight = Measure(h, ODT_LISTBOX, 0, 0, kItemHeight);
            return 0;
        case LB_ADDSTRING: return Insert(h, -1, l, (StyleOf(h) & LBS_SORT) != 0);
        case LB_INSERTSTRING: return Insert(h, static_cast<INT_PTR>(w), l, false);
        case LB_DELETESTRING: {
            INT_PTR i = static_cast<INT_PTR>(w);
            if (!Valid(i)) return LB_ERR;
            items.erase(items.begin() + i);
            // The flags of a multi-selection box move with their items, so only the index needs
            // mending here.
            if (cur == i) cur = -1;
            else if (cur > i) --cur;
            return static_cast<LRESULT>(items.size());
        }
        case LB_RESETCONTENT: items.clear(); cur = -1; topIndex = 0; return 0;
        case LB_GETCOUNT: return static_cast<LRESULT>(items.size());
        case LB_GETCURSEL: return Multi(h) ? cur : (Valid(cur) ? cur : LB_ERR);
        case LB_SETCURSEL:
            if (Multi(h)) return LB_ERR;
            cur = Valid(static_cast<INT_PTR>(w)) ? static_cast<int>(w) : -1;
            return cur == -1 && static_cast<INT_PTR>(w) != -1 ? LB_ERR : cur;
        case LB_GETSEL: {
            INT_PTR i = static_cast<INT_PTR>(w);
            if (!Valid(i)) return LB_ERR;
            return Multi(h) ? (items[static_cast<size_t>(i)].selected ? 1 : 0) : (i == cur ? 1 : 0);
        }
        case LB_SETSEL: {
            if (!Multi(h)) return LB_ERR;
            INT_PTR i = static_cast<INT_PTR>(l);
            // Index -1 sets or clears every item and leaves the caret where it is; a single index
            // also moves the caret to that item.
            if (i == -1) {
                for (Item& it : items) it.selected = w != 0;
                return 0;
            }
            if (!Valid(i)) return LB_ERR;
            items[static_cast<size_t>(i)].selected = w != 0;
            cur = static_cast<int>(i);
            return 0;
        }
        case LB_GETSELCOUNT: {
            if (!Multi(h)) return LB_ERR;
            return std::count_if(items.begin(), items.end(), [](const Item& it) { return it.selected; });
        }
        case LB_GETSELITEMS: {
            if (!Multi(h)) return LB_ERR;
            int* out = reinterpret_cast<int*>(l);
            int n = 0;
            // At most wParam indexes are written, in ascending order, and the caller's array must
            // hold that many. The return value is the number actually stored.
            for (size_t i = 0; i < items.size() && n < static_cast<int>(w); ++i)
                if (items[i].selected) out[n++] = static_cast<int>(i);
            return n;
        }
        case LB_GETTEXT: return CopyItem(static_cast<INT_PTR>(w), l, Strings(h));
        case LB_GETTEXTLEN: return ItemLength(static_cast<INT_PTR>(w), Strings(h));
        case LB_GETITEMDATA: return ItemData(static_cast<INT_PTR>(w));
        case LB_SETITEMDATA: return SetItemData(static_cast<INT_PTR>(w), l);
        case LB_FINDSTRING: return FindFrom(static_cast<INT_PTR>(w), reinterpret_cast<LPCSTR>(l), false, Strings(h));
        case LB_FINDSTRINGEXACT: return FindFrom(static_cast<INT_PTR>(w), reinterpret_cast<LPCSTR>(l), true, Strings(h));
        case LB_SELECTSTRING: {
            int i = FindFrom(static_cast<INT_PTR>(w), reinterpret_cast<LPCSTR>(l), false, Strings(h));
            // In a multi-selection box the match is only reported; neither its flag nor the caret
            // changes.
            if (i >= 0 && !Multi(h)) cur = i;
            return i;
        }
        case LB_GETITEMHEIGHT: {
            INT_PTR i = static_cast<INT_PTR>(w);
            if ((StyleOf(h) & LBS_OWNERDRAWVARIABLE) && Valid(i) && items[static_cast<size_t>(i)].height) return items[static_cast<size_t>(i)].height;
            return itemHeight;
        }
        case LB_SETITEMHEIGHT: {
            INT_PTR i = static_cast<INT_PTR>(w);
            if (l <= 0 || l > 255) return LB_ERR;
            if ((StyleOf(h) & LBS_OWNERDRAWVARIABLE) && Valid(i)) items[static_cast<size_t>(i)].height = static_cast<UINT>(l);
            else itemHeight = static_cast<UINT>(l);
            return 0;
        }
        case LB_GETTOPINDEX: return topIndex;
        case LB_SETTOPINDEX: if (!Valid(static_cast<INT_PTR>(w))) return LB_ERR; topIndex = static_cast<int>(w); return 0;
        case LB_GETCARETINDEX: return cur;
        case LB_SETCARETINDEX: if (!Valid(static_cast<INT_PTR>(w))) return LB_ERR; cur = static_cast<int>(w); return 0;
        case LB_GETITEMRECT: {
            INT_PTR i = static_cast<INT_PTR>(w);
            auto* r = reinterpret_cast<RECT*>(l);
            if (!Valid(i) || !r) return LB_ERR;
            RECT c{};
            ::GetClientRect(h, &c);
            // Counted from the top item in rows of the shared height: with topIndex 2, item 5
            // starts at 3 * 16 = 48. An item scrolled off above gets a negative position. Painting
            // uses the same sum, so the two must stay in step.
            LONG y = static_cast<LONG>((i - topIndex) * static_cast<INT_PTR>(itemHeight));
            *r = RECT{0, y, c.right, y + static_cast<LONG>(itemHeight)};
            return 0;
        }
        case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
        case WM_SETFOCUS: if (StyleOf(h) & LBS_NOTIFY) NotifyParent(h, LBN_SETFOCUS); return 0;
        case WM_KILLFOCUS: if (StyleOf(h) & LBS_NOTIFY) NotifyParent(h, LBN_KILLFOCUS); return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps{};
            HDC dc = ::BeginPaint(h, &ps);
            if (OwnerDraw(h)) {
                RECT c{};
                ::GetClientRect(h, &c);
                for (size_t i = static_cast<size_t>(std::max(topIndex, 0)); i < items.size() && ::IsWindow(h); ++i) {
                    LONG y = static_cast<LONG>((static_cast<int>(i) - topIndex) * static_cast<int>(itemHeight));
                    // Drawing stops at the first row that starts below the client area, so a long
                    // list costs the parent only the rows in view.
                    if (y >= c.bottom) break;
                    bool sel = Multi(h) ? items[i].selected : static_cast<int>(i) == cur;
                    SendDrawItem(h, ODT_LISTBOX, static_cast<UINT>(i), sel ? ODS_SELECTED : 0, RECT{0, y, c.right, y + static_cast<LONG>(itemHeight)}, items[i].data, dc);
                }
            } else if (HWND parent = ::GetParent(h)) {
                ::SendMessageA(parent, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h));
            }
            ::EndPaint(h, &ps);
            return 0;
        }
        default: return ::DefWindowProcA(h, m, w, l);
        }
    }
};

}  // namespace
}  // namespace vx::ctl

// ---- the C++ wrappers -----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)

BOOL CButton::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return vx::ctl::DrawItemNotify(this, message, lParam, pResult) || CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CStatic::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return vx::ctl::DrawItemNotify(this, message, lParam, pResult) || CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// Owner-draw messages reach the combo or list box object's virtuals.
template <class T>
static BOOL OwnerDrawNotify(T* self, UINT message, LPARAM lParam, LRESULT* pResult) {
    // Most owner-draw messages just count as handled. For WM_COMPAREITEM the value itself is the
    // answer, and SortedPosition goes by its sign, so CompareItem's result is passed on unchanged.
    LRESULT r = TRUE;
    switch (message) {
    case WM_DRAWITEM: self->DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam)); break;
    case WM_MEASUREITEM: self->MeasureItem(reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)); break;
    case WM_COMPAREITEM: r = self->CompareItem(reinterpret_cast<LPCOMPAREITEMSTRUCT>(lParam)); break;
    case WM_DELETEITEM: self->DeleteItem(reinterpret_cast<LPDELETEITEMSTRUCT>(lParam)); break;
    default: return FALSE;
    }
    if (pResult) *pResult = r;
    return TRUE;
}

// The owner-draw messages stop here; the base class is called only for a message OwnerDrawNotify
// does not know.
BOOL CComboBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return OwnerDrawNotify(this, message, lParam, pResult) || CWnd::OnChildNotify(message, wParam, lParam, pResult);
}
BOOL CListBox::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return OwnerDrawNotify(this, message, lParam, pResult) || CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

// An item's text, asked for by length and then by text message; empty for no such item.
static void ItemText(const CWnd& box, UINT lenMsg, UINT textMsg, int nIndex, CString& rString) {
    int n = static_cast<int>(box.SendMessage(lenMsg, static_cast<WPARAM>(nIndex)));
    // A missing item is told apart from an empty text, whose length is 0. The string is emptied so
    // that the caller does not keep what it held before.
    if (n == -1) {  // CB_ERR, LB_ERR
        rString.Empty();
        return;
    }
    // One byte more than the length is asked for, because the box also writes the terminator. The
    // buffer must be released before the string is used again, and passing n sets the length
    // without a search for that terminator.
    char* buf = rString.GetBuffer(n + 1);
    box.SendMessage(textMsg, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(buf));
    rString.ReleaseBuffer(n);
}

void CComboBox::GetLBText(int nIndex, CString& rString) const { ItemText(*this, CB_GETLBTEXTLEN, CB_GETLBTEXT, nIndex, rString); }
void CListBox::GetText(int nIndex, CString& rString) const { ItemText(*this, LB_GETTEXTLEN, LB_GETTEXT, nIndex, rString); }

// ---- a user's actions -----------------------------------------------------------------

void vx::SimulateTyping(HWND hCtl, LPCSTR text) {
    // The text goes in byte by byte, so a double-byte character arrives as two messages, as Char
    // expects. A null text types nothing, and typing stops when a handler destroys the control.
    // The cast to unsigned char keeps bytes above 127 from turning into negative values in wParam.
    for (const char* p = text ? text : ""; *p && ::IsWindow(hCtl); ++p)
        ::SendMessageA(hCtl, WM_CHAR, static_cast<unsigned char>(*p), 1);
}

void vx::SimulateComboPick(HWND h, int index) {
    // Find casts without checking the class, so h must be a combo box window. An unknown handle or
    // an index outside the list does nothing.
    auto* c = vx::ctl::Find<vx::ctl::Combo>(h);
    if (!c || !c->Valid(index)) return;
    // Follows the order of a real pick: CBN_DROPDOWN, CBN_SELCHANGE if the item is a different
    // one, CBN_SELENDOK, CBN_CLOSEUP. The field shows the new item before the parent hears of it.
    c->SetDropped(h, true);
    if (!::IsWindow(h)) return;
    bool changed = c->cur != index;
    c->cur = index;
    c->ShowSelection(h);
    if (changed) NotifyParent(h, CBN_SELCHANGE);
    if (::IsWindow(h)) NotifyParent(h, CBN_SELENDOK);
    // The earlier handlers may have destroyed the box and its state with it, so the pointer from
    // above cannot be trusted here and is looked up afresh.
    if ((c = vx::ctl::Find<vx::ctl::Combo>(h)) != nullptr) c->SetDropped(h, false);
}

void vx::SimulateListBoxPick(HWND h, int index, bool doubleClick) {
    auto* lb = vx::ctl::Find<vx::ctl::ListBox>(h);
    if (!lb || !lb->Valid(index)) return;
    // In a multi-selection box a pick toggles the item; in the other kind moving cur below is the
    // selection.
    if (vx::ctl::ListBox::Multi(h))
        lb->items[static_cast<size_t>(index)].selected = !lb->items[static_cast<size_t>(index)].selected;
    lb->cur = index;
    // Read before the first notice, after which the window may be gone. Nothing uses lb from here
    // on, for the same reason. A double click reports LBN_SELCHANGE first and then LBN_DBLCLK, and
    // without LBS_NOTIFY neither is sent.
    bool notify = (vx::ctl::StyleOf(h) & LBS_NOTIFY) != 0;
    if (notify) NotifyParent(h, LBN_SELCHANGE);
    if (notify && doubleClick && ::IsWindow(h)) NotifyParent(h, LBN_DBLCLK);
}

// ---- registration ------------------------------------------------------------------------

void AfxRegisterDialogClass();           // Dialog.cpp
void AfxRegisterCommonControlClasses();  // CommonControls.cpp

// Gives each wrapper class a plain function whose address can be registered below. T needs a
// default constructor, and the new object belongs to the caller.
template <class T>
static CWnd* MakeWrapper() {
    return new T;
}

void AfxRegisterWindowClasses() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a call made from within one of the steps below returns at
    // once instead of registering everything again.
    done = true;
    vx::detail::InstallFrameworkHooks();
    // Each class shows the pointer Windows gives it: the arrow, and the I-beam
    // over an edit's text.
    auto reg = [](LPCSTR name, WNDPROC proc, UINT style, LPCSTR cursor = IDC_ARROW) {
        WNDCLASSA wc{};
        wc.style = style;
        wc.lpfnWndProc = proc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = ::LoadCursorA(nullptr, cursor);
        wc.lpszClassName = name;
        ::RegisterClassA(&wc);
    };
    reg(AFX_WND_CLASS, &AfxWndProc, CS_DBLCLKS);
    // Each control class gets its own instance of ClassProc, and that is what ties a class name to
    // the type of State made for its windows. Find relies on this pairing when it casts.
    reg(WC_EDIT, &vx::ctl::ClassProc<vx::ctl::Edit>, CS_DBLCLKS, IDC_IBEAM);
    reg(WC_BUTTON, &vx::ctl::ClassProc<vx::ctl::Button>, CS_DBLCLKS);
    reg(WC_STATIC, &vx::ctl::ClassProc<vx::ctl::Static>, 0);
    reg(WC_COMBOBOX, &vx::ctl::ClassProc<vx::ctl::Combo>, CS_DBLCLKS);
    reg(WC_LISTBOX, &vx::ctl::ClassProc<vx::ctl::ListBox>, CS_DBLCLKS);
    AfxRegisterDialogClass();
    AfxRegisterCommonControlClasses();
    // Ties each class name to the wrapper type that fits it. A new control needs an entry here as
    // well as a registered window class.
    vx::detail::RegisterTempWrapper(WC_EDIT, &MakeWrapper<CEdit>);
    vx::detail::RegisterTempWrapper(WC_BUTTON, &MakeWrapper<CButton>);
    vx::detail::RegisterTempWrapper(WC_STATIC, &MakeWrapper<CStatic>);
    vx::detail::RegisterTempWrapper(WC_COMBOBOX, &MakeWrapper<CComboBox>);
    vx::detail::RegisterTempWrapper(WC_LISTBOX, &MakeWrapper<CListBox>);
    vx::detail::RegisterTempWrapper(UPDOWN_CLASS, &MakeWrapper<CSpinButtonCtrl>);
    vx::detail::RegisterTempWrapper(WC_HEADER, &MakeWrapper<CHeaderCtrl>);
    vx::detail::RegisterTempWrapper(WC_LISTVIEW, &MakeWrapper<CListCtrl>);
    vx::detail::RegisterTempWrapper(WC_TABCONTROL, &MakeWrapper<CTabCtrl>);
    vx::detail::RegisterTempWrapper(PROGRESS_CLASS, &MakeWrapper<CProgressCtrl>);
}

// Ends in the same one-time registration, so calling it again, or after AfxRegisterWindowClasses,
// changes nothing.
BOOL InitCommonControls() {
    AfxRegisterWindowClasses();
    return TRUE;
}
