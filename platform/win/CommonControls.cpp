// The up-down, header, list-view, tab and progress window classes.
#include "win/ControlState.h"

#include "win/Gdi.h"
#include "win/WinApp.h"
#include "win/WindowManager.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using vx::detail::NotifyParent;

namespace vx::ctl {
namespace {

// ---- up-down ------------------------------------------------------------------------

struct UpDown : State {
    // lower may be greater than upper. The pair is kept as given, because Click takes the
    // direction of the arrows from their order; code that needs plain bounds sorts them with min
    // and max.
    int lower = 100, upper = 0;  // Windows' default range: 100 down to 0
    int pos = 0;
    HWND buddy = nullptr;
    // Acceleration steps: once the button has been held for nSec seconds, a click moves by nInc.
    // The default entry gives steps of 1 from the start.
    std::vector<UDACCEL> accel{{0, 1}};
    int base = 10;

    // std::clamp needs its low bound not to exceed its high one, so the ends are sorted first.
    // With lower 100 and upper 0, Clamp(130) gives 100 and Clamp(-5) gives 0.
    int Clamp(int p) const { return std::clamp(p, std::min(lower, upper), std::max(lower, upper)); }

    // Shows pos as text in the buddy, from where ReadBuddy takes it back before the next step or
    // query. It does nothing without a live buddy window or without UDS_SETBUDDYINT.
    void WriteBuddy(HWND h) {
        if (!buddy || !::IsWindow(buddy) || !(StyleOf(h) & UDS_SETBUDDYINT)) return;
        CString s;
        if (base == 16) {
            // At least four digits: 255 becomes 0x00FF. strtol with base 16 accepts the 0x prefix,
            // so ReadBuddy can parse this text again.
            s.Format("0x%04X", static_cast<unsigned>(pos));
        } else {
            s.Format("%d", pos);
            if (!(StyleOf(h) & UDS_NOTHOUSANDS)) {  // thousands separators
                std::string d = s.str();
                // A minus sign must not count as a digit, or -123456 would become -,123,456.
                size_t start = d[0] == '-' ? 1 : 0;
                // Commas go in from the right, so an insertion does not move the places still to
                // come. 1234567 has 7 characters: i = 4 gives 1234,567, i = 1 gives 1,234,567, and
                // i = -2 ends the loop.
                for (int i = static_cast<int>(d.size()) - 3; i > static_cast<int>(start); i -= 3) d.insert(static_cast<size_t>(i), 1, ',');
                s = d;
            }
        }
        ::SetWindowTextA(buddy, s);
    }

    // Reads the buddy's number; FALSE when it is not one.
    bool ReadBuddy(HWND h) {
        // With no buddy to read, pos itself is the valid number, so this is a success and not a
        // parse error.
        if (!buddy || !::IsWindow(buddy) || !(StyleOf(h) & UDS_SETBUDDYINT)) return true;
        std::string t = vx::GetWindowTextString(buddy);
        // Takes out the separators WriteBuddy put in, since strtol would stop at the first comma:
        // 1,234 is read as 1234.
        t.erase(std::remove(t.begin(), t.end(), ','), t.end());
        char* end = nullptr;
        long v = std::strtol(t.c_str(), &end, base == 16 ? 16 : 10);
        // The whole text has to be a number. An empty text or trailing characters, as in 12a, fail
        // here before pos is touched, so the last good position stays.
        if (t.empty() || *end) return false;
        // A typed number outside the range is pulled to the nearest end: 500 in a range of 0 to
        // 100 gives 100.
        pos = Clamp(static_cast<int>(v));
        return true;
    }

    // Places the control inside the buddy's rectangle, at the side the style names, and narrows
    // the buddy to make room. Without an alignment style neither window moves. A call starts from
    // the buddy's present width, so calling it twice for one buddy takes the width off twice.
    void AlignToBuddy(HWND h) {
        DWORD st = StyleOf(h);
        if (!buddy || !(st & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT))) return;
        HWND parent = ::GetParent(h);
        // GetWindowRect answers in screen coordinates but MoveWindow on a child takes the
        // parent's, so b is mapped before use. me needs no mapping, as just its width is taken.
        RECT b{}, me{};
        ::GetWindowRect(buddy, &b);
        ::GetWindowRect(h, &me);
        ::MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&b), 2);
        // The control is at least as wide as a vertical scroll bar, even if it was created with no
        // width.
        int w = std::max<int>(me.right - me.left, ::GetSystemMetrics(SM_CXVSCROLL));
        // What is left for the buddy, not below zero. A buddy 100 wide beside a control 17 wide
        // keeps 83.
        int bw = std::max<int>(b.right - b.left - w, 0);
        // Together the two windows fill the buddy's former rectangle. On the right the control
        // starts at b.left + bw; on the left the control takes b.left and the buddy moves over by
        // w.
        if (st & UDS_ALIGNRIGHT) {
            ::MoveWindow(buddy, b.left, b.top, bw, b.bottom - b.top, TRUE);
            ::MoveWindow(h, b.left + bw, b.top, w, b.bottom - b.top, TRUE);
        } else {
            ::MoveWindow(h, b.left, b.top, w, b.bottom - b.top, TRUE);
            ::MoveWindow(buddy, b.left + w, b.top, bw, b.bottom - b.top, TRUE);
        }
    }

    // One step of an arrow, shared by the mouse, the keyboard and SimulateUpDownClick. The order
    // matters: take the typed number, let the parent refuse or alter the step, move pos, show it
    // in the buddy, and then send the scroll messages, so that a parent reading the buddy in its
    // scroll handler finds the new number.
    void Click(HWND h, bool up, UINT secondsHeld) {
        // Text the user typed since the last step is the starting point. If it is not a number,
        // the step starts from the old pos.
        ReadBuddy(h);
        // The last entry in table order whose time has been reached wins, so the entries are
        // expected in rising nSec. With {0,1},{2,5},{5,20} a button held for 3 seconds steps by 5.
        UINT inc = accel.empty() ? 1 : accel[0].nInc;
        for (const UDACCEL& a : accel)
            if (secondsHeld >= a.nSec) inc = a.nInc;
        // The increment is made signed before negating, because inc is a UINT.
        int delta = static_cast<int>(inc) * (up ? 1 : -1);
        // The up arrow moves towards upper. In the default range of 100 down to 0 it therefore
        // takes 40 to 39.
        if (lower > upper) delta = -delta;  // a reversed range counts down on the up arrow
        NMUPDOWN nm{};
        nm.iPos = pos;
        nm.iDelta = delta;
        // The parent may also write a different iDelta into nm, so the step below reads nm.iDelta
        // and not delta.
        if (NotifyParent(h, UDN_DELTAPOS, &nm.hdr)) return;  // the parent refused
        // The parent's handler may have destroyed this window, so its state must not be used
        // before this test.
        if (!::IsWindow(h)) return;
        int lo = std::min(lower, upper), hi = std::max(lower, upper);
        // The sum is made in 64 bits, because an iDelta set by the parent could overflow an int
        // before the clamp.
        long long next = static_cast<long long>(pos) + nm.iDelta;
        // Wrapping jumps to the far end and does not carry the excess over: in 0 to 100, a step of
        // 5 up from 98 gives 0, not 2. Without UDS_WRAP the clamp stops it at 100.
        if (StyleOf(h) & UDS_WRAP) {
            if (next > hi) next = lo;
            if (next < lo) next = hi;
        }
        pos = static_cast<int>(std::clamp<long long>(next, lo, hi));
        WriteBuddy(h);
        HWND parent = ::GetParent(h);
        // Scroll messages carry the position in a 16-bit word, so a larger pos arrives cut;
        // UDM_GETPOS32 gives the full value.
        UINT msg = (StyleOf(h) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
        // Setting the buddy's text and sending the first message both run other code, so the
        // window is tested again before it is used as the sender.
        if (parent && ::IsWindow(h)) {
            ::SendMessageA(parent, msg, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(h));
            if (::IsWindow(h)) ::SendMessageA(parent, msg, MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(pos)), reinterpret_cast<LPARAM>(h));
        }
    }

    LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) override {
        switch (m) {
        case WM_CREATE:
            // The previous sibling in Z order becomes the buddy, so that window has to exist
            // before the up-down control is created.
            if (StyleOf(h) & UDS_AUTOBUDDY) {
                buddy = ::GetWindow(h, GW_HWNDPREV);
                AlignToBuddy(h);
            }
            return 0;
        case UDM_SETRANGE:
            // The low word is upper and the high word lower. The casts to short keep negative
            // ends: 0xFFF6 is read as -10, not 65526.
            upper = static_cast<short>(LOWORD(static_cast<uintptr_t>(l)));
            lower = static_cast<short>(HIWORD(static_cast<uintptr_t>(l)));
            // A narrower range can leave pos outside it, so pos is clamped again whenever the ends
            // change.
            pos = Clamp(pos);
            return 0;
        case UDM_GETRANGE: return MAKELONG(static_cast<WORD>(upper), static_cast<WORD>(lower));
        case UDM_SETRANGE32:
            lower = static_cast<int>(static_cast<INT_PTR>(w));
            upper = static_cast<int>(l);
            pos = Clamp(pos);
            return 0;
        case UDM_GETRANGE32:
            // Either pointer may be null when the caller wants just one end.
            if (w) *reinterpret_cast<int*>(w) = lower;
            if (l) *reinterpret_cast<int*>(l) = upper;
            return 0;
        case UDM_SETPOS:
        case UDM_SETPOS32: {
            int old = pos;
            // UDM_SETPOS carries a signed 16-bit position in the low word, UDM_SETPOS32 a full
            // int. Both are clamped, and neither notifies the parent: UDN_DELTAPOS and the scroll
            // messages come from Click.
            int want = m == UDM_SETPOS ? static_cast<short>(LOWORD(static_cast<uintptr_t>(l))) : static_cast<int>(l);
            pos = Clamp(want);
            WriteBuddy(h);
            // The 16-bit message returns the old position as a word, so -1 comes back as 65535;
            // the caller casts it to short.
            return m == UDM_SETPOS ? static_cast<LRESULT>(static_cast<WORD>(old)) : old;
        }
        case UDM_GETPOS: {
            // Asking for the position also updates it: a number typed into the buddy is taken into
            // pos here. The high word of the answer is 1 when the text could not be read, and the
            // low word is then the last good position.
            bool ok = ReadBuddy(h);
            return MAKELONG(static_cast<WORD>(pos), ok ? 0 : 1);
        }
        case UDM_GETPOS32: {
            bool ok = ReadBuddy(h);
            // The flag reports an error, so it is the inverse of ok.
            if (l) *reinterpret_cast<BOOL*>(l) = ok ? FALSE : TRUE;
            return pos;
        }
        case UDM_SETBUDDY: {
            // The old buddy is returned and left as it is; the width taken from it by AlignToBuddy
            // is not given back.
            HWND old = buddy;
            buddy = reinterpret_cast<HWND>(w);
            AlignToBuddy(h);
            return reinterpret_cast<LRESULT>(old);
        }
        case UDM_GETBUDDY: return reinterpret_cast<LRESULT>(buddy);
        case UDM_SETACCEL: {
            // A count of zero is refused as well, so the table cannot be emptied by this message.
            if (!w || !l) return FALSE;
            auto* a = reinterpret_cast<const UDACCEL*>(l);
            // The entries are copied, so the caller's array need not outlive the call.
            accel.assign(a, a + w);
            return TRUE;
        }
        case UDM_GETACCEL: {
            auto* out = reinterpret_cast<UDACCEL*>(l);
            // Copies as many entries as fit into the caller's w places but returns the full count,
            // so a call with a null pointer tells how large an array is needed.
            for (size_t i = 0; out && i < accel.size() && i < w; ++i) out[i] = accel[i];
            return static_cast<LRESULT>(accel.size());
        }
        case UDM_SETBASE: {
            // 0 can serve as the failure answer because a previous base is 10 or 16. The buddy
            // keeps its old text until the next WriteBuddy.
            if (w != 10 && w != 16) return 0;
            int old = base;
            base = static_cast<int>(w);
            return old;
        }
        case UDM_GETBASE: return base;
        case WM_LBUTTONDOWN: {  // the upper half is the up arrow
            RECT rc{};
            ::GetClientRect(h, &rc);
            bool horz = (StyleOf(h) & UDS_HORZ) != 0;
            // Mouse coordinates are signed words; without the casts to short a negative one would
            // turn into a large positive number.
            int x = static_cast<short>(LOWORD(static_cast<uintptr_t>(l))), y = static_cast<short>(HIWORD(static_cast<uintptr_t>(l)));
            // In a horizontal control the right half counts up. A plain click has no holding time,
            // so it uses the entries that start at 0 seconds.
            Click(h, horz ? x >= rc.right / 2 : y < rc.bottom / 2, 0);
            return 0;
        }
        case WM_KEYDOWN:
            if ((StyleOf(h) & UDS_ARROWKEYS) && (w == VK_UP || w == VK_DOWN)) Click(h, w == VK_UP, 0);
            return 0;
        default: return ::DefWindowProcA(h, m, w, l);
        }
    }
};

// ---- header -----------------------------------------------------------------------

struct HeaderItem {
    int cxy = 0;
    CString text;
    HBITMAP hbm = nullptr;
    int fmt = HDF_LEFT | HDF_STRING;
    LPARAM lParam = 0;
    int image = 0;
    int order = 0;
};

constexpr int kHeaderHeight = 20;  // the em height of the 12-pixel default font plus a 4-pixel margin each side

int CopyOut(const CString& s, LPSTR buf, int cch) { return CopyText(s, buf, cch); }

struct Header : State {
    std::vector<HeaderItem> items;

    // Taking a signed index lets callers cast a WPARAM straight in: a -1 stays -1 and fails, where
    // an unsigned comparison would need a second test.
    bool Valid(INT_PTR i) const { return i >= 0 && i < static_cast<INT_PTR>(items.size()); }

    // Copies the fields named by the mask and leaves the others alone, which lets HDM_SETITEM
    // change one property and HDM_INSERTITEM start from the defaults. LPSTR_TEXTCALLBACK is a
    // marker and not a real string, so it must not be read as text.
    static void Apply(HeaderItem& it, const HDITEMA& hd) {
        if (hd.mask & HDI_WIDTH) it.cxy = hd.cxy;
        if ((hd.mask & HDI_TEXT) && hd.pszText && hd.pszText != LPSTR_TEXTCALLBACK) it.text = hd.pszText;
        if (hd.mask & HDI_FORMAT) it.fmt = hd.fmt;
        if (hd.mask & HDI_LPARAM) it.lParam = hd.lParam;
        if (hd.mask & HDI_BITMAP) it.hbm = hd.hbm;
        if (hd.mask & HDI_IMAGE) it.image = hd.iImage;
        if (hd.mask & HDI_ORDER) it.order = hd.iOrder;
    }

    // Items lie side by side in index order, so an item starts at the sum of the widths before it.
    // With widths 50, 80 and 30, item 2 spans 130 to 160. i must be a valid index.
    RECT ItemRect(HWND h, size_t i) const {
        RECT c{};
        ::GetClientRect(h, &c);
        LONG x = 0;
        for (size_t k = 0; k < i; ++k) x += items[k].cxy;
        return RECT{x, 0, x + items[i].cxy, c.bottom};
    }

    LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) override {
        switch (m) {
        case HDM_GETITEMCOUNT: return static_cast<LRESULT>(items.size());
        case HDM_INSERTITEM: {
            auto* hd = reinterpret_cast<const HDITEMA*>(l);
            if (!hd) return -1;
            HeaderItem it;
            Apply(it, *hd);
            // An index past the end appends; so does -1, which as a size_t is the largest value.
            size_t pos = std::min(static_cast<size_t>(w), items.size());
            // The order is set here because Apply left it at 0 when the caller gave none.
            if (!(hd->mask & HDI_ORDER)) it.order = static_cast<int>(pos);
            items.insert(items.begin() + static_cast<std::ptrdiff_t>(pos), it);
            ::InvalidateRect(h, nullptr, TRUE);
            return static_cast<LRESULT>(pos);
        }
        case HDM_DELETEITEM:
            if (!Valid(static_cast<INT_PTR>(w))) return FALSE;
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(w));
            ::InvalidateRect(h, nullptr, TRUE);
            return TRUE;
        case HDM_GETITEM: {
            auto* hd = reinterpret_cast<HDITEMA*>(l);
            if (!hd || !Valid(static_cast<INT_PTR>(w))) return FALSE;
            const HeaderItem& it = items[w];
            if (hd->mask & HDI_WIDTH) hd->cxy = it.cxy;
            if (hd->mask & HDI_TEXT) CopyOut(it.text, hd->pszText, hd->cchTextMax);
            if (hd->mask & HDI_FORMAT) hd->fmt = it.fmt;
            if (hd->mask & HDI_LPARAM) hd->lParam = it.lParam;
            if (hd->mask & HDI_BITMAP) hd->hbm = it.hbm;
            if (hd->mask & HDI_IMAGE) hd->iImage = it.image;
            if (hd->mask & HDI_ORDER) hd->iOrder = it.order;
            return TRUE;
        }
        case HDM_SETITEM: {
            auto* hd = reinterpret_cast<const HDITEMA*>(l);
            if (!hd || !Valid(static_cast<INT_PTR>(w))) return FALSE;
            Apply(items[w], *hd);
            ::InvalidateRect(h, nullptr, TRUE);
            return TRUE;
        }
        // This does not move the header: it fills in the WINDOWPOS for the caller to apply, and
        // shrinks the caller's rectangle to what remains. A rectangle from 0 to 200 gives a header
        // of height 20 and leaves 20 to 200. The WINDOWPOS must be filled before top is moved.
        case HDM_LAYOUT: {  // the header takes the top of the rectangle
            auto* lay = reinterpret_cast<HDLAYOUT*>(l);
            if (!lay || !lay->prc || !lay->pwpos) return FALSE;
            // A hidden header takes no room, so the rectangle stays unchanged.
            int height = (StyleOf(h) & HDS_HIDDEN) ? 0 : kHeaderHeight;
            *lay->pwpos = WINDOWPOS{h, nullptr, lay->prc->left, lay->prc->top, lay->prc->right - lay->prc->left, height,
                                    SWP_NOZORDER | SWP_NOACTIVATE};
            lay->prc->top += height;
            return TRUE;
        }
        case HDM_GETITEMRECT: {
            auto* r = reinterpret_cast<RECT*>(l);
            if (!r || !Valid(static_cast<INT_PTR>(w))) return FALSE;
            *r = ItemRect(h, w);
            return TRUE;
        }
        case HDM_HITTEST: {
            auto* ht = reinterpret_cast<HDHITTESTINFO*>(l);
            if (!ht) return -1;
            ht->iItem = -1;
            // The answer for a miss is written first, so the loop only has to overwrite it on a
            // hit.
            ht->flags = HHT_NOWHERE;
            for (size_t i = 0; i < items.size(); ++i) {
                RECT r = ItemRect(h, i);
                if (ht->pt.x >= r.left && ht->pt.x < r.right) {
                    ht->iItem = static_cast<int>(i);
                    // The last 3 pixels of an item count as its divider: for an item from 0 to 50
                    // these are x = 47, 48 and 49. At 50 the next item begins.
                    ht->flags = ht->pt.x >= r.right - 3 ? HHT_ONDIVIDER : HHT_ONHEADER;
                    break;
                }
            }
            return ht->iItem;
        }
        case HDM_ORDERTOINDEX: {
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i].order == static_cast<int>(w)) return static_cast<LRESULT>(i);
            // If no item has that order, the order itself is returned as the index.
            return static_cast<LRESULT>(w);
        }
        case WM_PAINT: {
            PAINTSTRUCT ps{};
            // BeginPaint and EndPaint run even when there is nothing to draw: they mark the window
            // as painted, and without them WM_PAINT would keep coming.
            HDC dc = ::BeginPaint(h, &ps);
            HWND parent = ::GetParent(h);
            for (size_t i = 0; i < items.size() && parent && ::IsWindow(h); ++i) {
                // Only owner-drawn items are sent to the parent, with the item's lParam as
                // itemData; nothing is drawn here for the others.
                if (!(items[i].fmt & HDF_OWNERDRAW)) continue;
                DRAWITEMSTRUCT d{ODT_HEADER, static_cast<UINT>(IdOf(h)), static_cast<UINT>(i), ODA_DRAWENTIRE, 0, h, dc,
                                 ItemRect(h, i), static_cast<ULONG_PTR>(items[i].lParam)};
                ::SendMessageA(parent, WM_DRAWITEM, static_cast<WPARAM>(IdOf(h)), reinterpret_cast<LPARAM>(&d));
            }
            ::EndPaint(h, &ps);
            return 0;
        }
        default: return ::DefWindowProcA(h, m, w, l);
        }
    }
};

// ---- list view (report view) --------------------------------------------------------

struct LvColumn {
    int fmt = LVCFMT_LEFT;
    int cx = 0;
    CString text;
    int subItem = 0;
    int image = 0;
    int order = 0;
};
struct LvItem {
    // This vector may be shorter than the number of columns. Readers treat a missing entry as
    // empty text, and TextSlot lengthens it when a cell is written.
    std::vector<CString> texts;  // [0] the item, [n] sub-item n
    UINT state = 0;
    LPARAM lParam = 0;
    int image = 0;
    int indent = 0;
};

constexpr int kListItemHeight = 16;

struct ListView : State {
    std::vector<LvColumn> columns;
    std::vector<LvItem> items;
    // The header is a child window made in WM_CREATE for the report style and is null otherwise.
    // Its items run parallel to columns, index by index, so inserting or deleting a column has to
    // change both.
    HWND header = nullptr;
    DWORD exStyle = 0;
    COLORREF bk = 0xFFFFFF, text = 0, textBk = 0xFFFFFF;
    // The row height divides in HitTest and LVM_GETCOUNTPERPAGE, so it must stay above zero;
    // WM_CREATE accepts only a positive height from the parent.
    int itemHeight = kListItemHeight;
    // The index of the first row shown below the header. ItemRect and HitTest both count rows from
    // it, which keeps drawing and clicking in step.
    int topIndex = 0;
    int selectionMark = -1;

    bool Valid(INT_PTR i) const { return i >= 0 && i < static_cast<INT_PTR>(items.size()); }
    // The rows start below the header, at the top of the client area when there is no visible one.
    int HeaderHeight() const {
        if (!header || !::IsWindowVisible(header)) return 0;
        RECT r{};
        ::GetWindowRect(header, &r);
        return r.bottom - r.top;
    }

    // Passes what a column message changed on to the header, and only that: the
    // header owns the texts a caller wrote to it directly (a relabelling), and a
    // later width must not put the column's first text back.
    void SyncHeader(int col, bool insert, UINT mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT) {
        if (!header) return;
        const LvColumn& c = columns[static_cast<size_t>(col)];
        HDITEMA hd{};
        // A new header item needs all three properties. For a change the caller's mask matters: a
        // format change replaces the header item's whole fmt, so sending it with a mere width
        // change would wipe an HDF_OWNERDRAW set on the header directly.
        hd.mask = insert ? (HDI_WIDTH | HDI_TEXT | HDI_FORMAT) : mask;
        hd.cxy = c.cx;
        hd.pszText = const_cast<LPSTR>(c.text.GetString());
        // The justification bits have the same values in the LVCFMT and HDF sets, so they can be
        // carried over after masking off the other column flags.
        hd.fmt = (c.fmt & LVCFMT_JUSTIFYMASK) | HDF_STRING;
        ::SendMessageA(header, insert ? HDM_INSERTITEM : HDM_SETITEM, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(&hd));
    }
    // A column's text is the header's while there is one.
    CString ColumnText(int col) const {
        if (header) {
            char buf[256] = {};
            HDITEMA hd{};
            hd.mask = HDI_TEXT;
            hd.pszText = buf;
            hd.cchTextMax = sizeof buf;
            if (::SendMessageA(header, HDM_GETITEM, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(&hd))) return CString(buf);
        }
        // Reached when there is no header or it did not answer for this column; the list's own
        // copy then counts.
        return columns[static_cast<size_t>(col)].text;
    }
    // The header's items where the header is still handled by its own class
    // procedure, which answers HDM_GETITEM from them: a row asks for the
    // widths of all its cells on every drawing, and these need no message.
    // Null where the header has been subclassed or is gone (its messages are
    // sent then).
    const Header* OwnHeader() const {
        if (!header || reinterpret_cast<WNDPROC>(::GetWindowLongPtrA(header, GWLP_WNDPROC)) != &ClassProc<Header>)
            return nullptr;
        return Find<Header>(header);
    }
    int ColumnWidth(int col) const { return ColumnWidth(col, OwnHeader()); }
    // own is OwnHeader(), found once for a run of columns.
    int ColumnWidth(int col, const Header* own) const {
        // A bad index gives a width of 0, so callers may pass an unchecked column number.
        if (col < 0 || col >= static_cast<int>(columns.size())) return 0;
        // The header's width comes before the list's own cx, since the header's may have been
        // changed by a message sent to it directly. cx is used only when the header has no such
        // item.
        if (own) return own->Valid(col) ? own->items[static_cast<size_t>(col)].cxy : columns[static_cast<size_t>(col)].cx;
        if (header) {
            HDITEMA hd{};
            hd.mask = HDI_WIDTH;
            if (::SendMessageA(header, HDM_GETITEM, static_cast<WPARAM>(col), reinterpret_cast<LPARAM>(&hd))) return hd.cxy;
        }
        return columns[static_cast<size_t>(col)].cx;
    }

    // Changes an item's state with LVN_ITEMCHANGING (which may refuse) and LVN_ITEMCHANGED.
    bool SetState(HWND h, int i, UINT state, UINT mask) {
        // it must not be used after the LVN_ITEMCHANGING below: the parent may insert or delete
        // rows and so move the vector's storage. The later write indexes items afresh.
        LvItem& it = items[static_cast<size_t>(i)];
        // Bits outside the mask keep their value. An item that is selected and focused (3),
        // changed with state 0 and mask LVIS_SELECTED (2), ends as focused (1).
        UINT next = (it.state & ~mask) | (state & mask);
        // No change means no notifications, which also ends the recursion when a handler sets the
        // same state again.
        if (next == it.state) return true;
        NMLISTVIEW nm{};
        nm.iItem = i;
        nm.uNewState = next;
        nm.uOldState = it.state;
        nm.uChanged = LVIF_STATE;
        nm.lParam = it.lParam;
        if (NotifyParent(h, LVN_ITEMCHANGING, &nm.hdr)) return false;
        // The row may have been deleted while the parent handled the notification.
        if (!Valid(i)) return false;
        items[static_cast<size_t>(i)].state = next;
        NotifyParent(h, LVN_ITEMCHANGED, &nm.hdr);
        ::InvalidateRect(h, nullptr, FALSE);
        return true;
    }
    // Changes an item's state while keeping the rules between items: one focused row at a time,
    // and one selected row in a single-selection list. The other rows lose their bit first and
    // through SetState, so the parent is told of each loss before the gain.
    void Select(HWND h, int i, UINT state, UINT mask) {
        // A single-selection list drops the other selection first.
        if ((state & mask & LVIS_SELECTED) && (StyleOf(h) & LVS_SINGLESEL))
            for (int k = 0; k < static_cast<int>(items.size()); ++k)
                if (k != i && (items[static_cast<size_t>(k)].state & LVIS_SELECTED)) SetState(h, k, 0, LVIS_SELECTED);
        // Focus is exclusive in multiple-selection lists too, so this step does not look at the
        // style. The loops read the item count anew each round, because a notification handler may
        // delete rows.
        if ((state & mask & LVIS_FOCUSED))
            for (int k = 0; k < static_cast<int>(items.size()); ++k)
                if (k != i && (items[static_cast<size_t>(k)].state & LVIS_FOCUSED)) SetState(h, k, 0, LVIS_FOCUSED);
        // i is tested only now, since the handlers called above may have removed the row.
        if (Valid(i)) SetState(h, i, state, mask);
    }

    // Gives the rectangle in client coordinates, also for rows scrolled out of view: a row above
    // topIndex gets a top above the header's lower edge. With a header of 20, rows of 16 and
    // topIndex 3, row 5 starts at 20 + 2 * 16 = 52.
    RECT ItemRect(HWND h, int i, int code) const {
        RECT c{};
        ::GetClientRect(h, &c);
        LONG y = HeaderHeight() + (i - topIndex) * itemHeight;
        // The label is the first column; the whole item spans them all.
        LONG width = 0;
        if (code == LVIR_LABEL || code == LVIR_ICON) width = ColumnWidth(0);
        else {
            // The header is looked up once for the whole sum, so that no message per column is
            // needed.
            const Header* own = OwnHeader();
            for (size_t k = 0; k < columns.size(); ++k) width += ColumnWidth(static_cast<int>(k), own);
        }
        return RECT{0, y, width, y + itemHeight};
    }

    // Finds the row by division and then the column by adding up widths. The output fields are
    // first set to a miss, so an early return leaves a consistent answer. With a header of 20,
    // rows of 16 and topIndex 3, y = 60 gives 40 / 16 = 2 and so row 5.
    int HitTest(HWND h, LVHITTESTINFO* ht, bool sub) const {
        ht->iItem = -1;
        ht->iSubItem = 0;
        ht->flags = LVHT_NOWHERE;
        int y = ht->pt.y - HeaderHeight();
        // This must come before the division, which rounds towards zero: y = -5 would give 0 and a
        // click on the header would hit the top row.
        if (y < 0) return -1;
        int i = topIndex + y / itemHeight;
        if (!Valid(i)) return -1;
        RECT r = ItemRect(h, i, LVIR_BOUNDS);
        // To the right of the last column there is no item, although the row is at that height.
        if (ht->pt.x < r.left || ht->pt.x >= r.right) return -1;
        ht->iItem = i;
        ht->flags = LVHT_ONITEMLABEL;
        if (sub) {
            int x = 0;
            const Header* own = OwnHeader();
            for (size_t k = 0; k < columns.size(); ++k) {
                x += ColumnWidth(static_cast<int>(k), own);
                // The first column whose right edge lies beyond the point is the one hit. With
                // widths 50 and 80, x = 50 belongs to column 1.
                if (ht->pt.x < x) {
                    ht->iSubItem = static_cast<int>(k);
                    break;
                }
            }
        }
        return i;
    }

    // Returns the place for a cell's text, adding empty texts up to it if the row has fewer. i
    // must be valid and sub not negative; the callers test both. The reference holds until the
    // row's texts or the item list change.
    CString& TextSlot(int i, int sub) {
        auto& t = items[static_cast<size_t>(i)].texts;
        if (t.size() <= static_cast<size_t>(sub)) t.resize(static_cast<size_t>(sub) + 1);
        return t[static_cast<size_t>(sub)];
    }

    LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) override {
        switch (m) {
        case WM_CREATE: {
            // The style is looked at once, at creation: a list that is switched to report view
            // later gets no header from here.
            if ((StyleOf(h) & LVS_TYPEMASK) == LVS_REPORT) {  // the column header is a child window
                RECT c{};
                ::GetClientRect(h, &c);
                DWORD hs = WS_CHILD | HDS_HORZ | ((StyleOf(h) & LVS_NOCOLUMNHEADER) ? 0 : WS_VISIBLE) |
                           ((StyleOf(h) & LVS_NOSORTHEADER) ? 0 : HDS_BUTTONS);
                header = ::CreateWindowExA(0, WC_HEADER, "", hs, 0, 0, c.right, kHeaderHeight, h, nullptr,
                                           AfxGetInstanceHandle(), nullptr);
            }
            // An owner-drawn list asks its parent once for the row height, during creation, so the
            // parent has to be able to answer WM_MEASUREITEM by then. The default height is
            // offered in the structure and stays if the parent does not change it.
            if ((StyleOf(h) & LVS_OWNERDRAWFIXED) && ::GetParent(h)) {
                RECT c{};
                ::GetClientRect(h, &c);
                MEASUREITEMSTRUCT mi{ODT_LISTVIEW, static_cast<UINT>(IdOf(h)), 0, static_cast<UINT>(c.right), static_cast<UINT>(itemHeight), 0};
                ::SendMessageA(::GetParent(h), WM_MEASUREITEM, static_cast<WPARAM>(IdOf(h)), reinterpret_cast<LPARAM>(&mi));
                if (mi.itemHeight > 0) itemHeight = static_cast<int>(mi.itemHeight);
            }
            return 0;
        }
        case LVM_GETHEADER: return reinterpret_cast<LRESULT>(header);
        case LVM_INSERTCOLUMN: {
            auto* c = reinterpret_cast<const LVCOLUMNA*>(l);
            if (!c) return -1;
            LvColumn col;
            if (c->mask & LVCF_FMT) col.fmt = c->fmt;
            if (c->mask & LVCF_WIDTH) col.cx = c->cx;
            if ((c->mask & LVCF_TEXT) && c->pszText) col.text = c->pszText;
            if (c->mask & LVCF_IMAGE) col.image = c->iImage;
            // An index beyond the last column appends, and so does -1 after the cast. With 3
            // columns, index 99 becomes 3.
            size_t pos = std::min(static_cast<size_t>(w), columns.size());
            // Without LVCF_SUBITEM the column takes its own position as sub-item number.
            col.subItem = (c->mask & LVCF_SUBITEM) ? c->iSubItem : static_cast<int>(pos);
            col.order = static_cast<int>(pos);
            columns.insert(columns.begin() + static_cast<std::ptrdiff_t>(pos), col);
            // The column has to be in the vector before this call, because SyncHeader reads it
            // from there.
            SyncHeader(static_cast<int>(pos), true);
            return static_cast<LRESULT>(pos);
        }
        case LVM_DELETECOLUMN: {
            if (w >= columns.size()) return FALSE;
            columns.erase(columns.begin() + static_cast<std::ptrdiff_t>(w));
            // The header drops the same index, or the later headings would stand over the wrong
            // columns.
            if (header) ::SendMessageA(header, HDM_DELETEITEM, w, 0);
            return TRUE;
        }
        case LVM_GETCOLUMN: {
            auto* c = reinterpret_cast<LVCOLUMNA*>(l);
            if (!c || w >= columns.size()) return FALSE;
            const LvColumn& col = columns[w];
            if (c->mask & LVCF_FMT) c->fmt = col.fmt;
            // Width and text are asked from the header, which may hold newer values than the list;
            // the other fields come from the list's own column.
            if (c->mask & LVCF_WIDTH) c->cx = ColumnWidth(static_cast<int>(w));
            if (c->mask & LVCF_TEXT) CopyText(ColumnText(static_cast<int>(w)), c->pszText, c->cchTextMax);
            if (c->mask & LVCF_SUBITEM) c->iSubItem = col.subItem;
            if (c->mask & LVCF_IMAGE) c->iImage = col.image;
            if (c->mask & LVCF_ORDER) c->iOrder = col.order;
            return TRUE;
        }
        case LVM_SETCOLUMN: {
            auto* c = reinterpret_cast<const LVCOLUMNA*>(l);
            if (!c || w >= columns.size()) return FALSE;
            LvColumn& col = columns[w];
            if (c->mask & LVCF_FMT) col.fmt = c->fmt;
            if (c->mask & LVCF_WIDTH) col.cx = c->cx;
            if ((c->mask & LVCF_TEXT) && c->pszText) col.text = c->pszText;
            if (c->mask & LVCF_IMAGE) col.image = c->iImage;
            // hm names for the header just what this message changed. With an image alone it stays
            // 0 and no message is sent.
            UINT hm = 0;
            if (c->mask & LVCF_FMT) hm |= HDI_FORMAT;
            if (c->mask & LVCF_WIDTH) hm |= HDI_WIDTH;
            if ((c->mask & LVCF_TEXT) && c->pszText) hm |= HDI_TEXT;
            if (hm) SyncHeader(static_cast<int>(w), false, hm);
            return TRUE;
        }
        case LVM_GETCOLUMNWIDTH: return ColumnWidth(static_cast<int>(w));
        case LVM_SETCOLUMNWIDTH: {
            if (w >= columns.size()) return FALSE;
            // The width is a signed word, which is how the negative LVSCW_ codes for automatic
            // sizing get through.
            int cx = static_cast<short>(LOWORD(static_cast<uintptr_t>(l)));
            if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) {  // the widest text, measured as drawn
                LOGFONTA lf{};
                HFONT f = reinterpret_cast<HFONT>(::SendMessageA(h, WM_GETFONT, 0, 0));
                // If the window has no font, or its description cannot be read, the text is
                // measured at the default height of 12 pixels.
                if (!f || ::GetObjectA(f, sizeof lf, &lf) != static_cast<int>(sizeof lf)) lf.lfHeight = -12;
                int widest = 0;
                for (const LvItem& it : items)
                    if (w < it.texts.size()) widest = std::max<int>(widest, vx::MeasureText(lf, it.texts[w]).cx);
                if (cx == LVSCW_AUTOSIZE_USEHEADER) widest = std::max<int>(widest, vx::MeasureText(lf, ColumnText(static_cast<int>(w))).cx);
                // 12 pixels are added as room around the text. With cells 40 and 65 wide and a
                // heading of 70, LVSCW_AUTOSIZE gives 77 and LVSCW_AUTOSIZE_USEHEADER gives 82.
                cx = widest + 12;
            }
            columns[w].cx = cx;
            SyncHeader(static_cast<int>(w), false, HDI_WIDTH);
            return TRUE;
        }
        case LVM_GETITEMCOUNT: return static_cast<LRESULT>(items.size());
        case LVM_INSERTITEM: {
            auto* it = reinterpret_cast<const LVITEMA*>(l);
            // A negative index is refused here, unlike for columns, while an index past the end
            // appends.
            if (!it || it->iItem < 0) return -1;
            LvItem li;
            // Gives the new row its text 0 at once, so the line below can write it.
            li.texts.resize(1);
            if ((it->mask & LVIF_TEXT) && it->pszText && it->pszText != LPSTR_TEXTCALLBACK) li.texts[0] = it->pszText;
            if (it->mask & LVIF_PARAM) li.lParam = it->lParam;
            if (it->mask & LVIF_IMAGE) li.image = it->iImage;
            if (it->mask & LVIF_INDENT) li.indent = it->iIndent;
            // The state goes in directly, without the change notifications; the parent learns of
            // the row through LVN_INSERTITEM, which is sent once the row is in place.
            if (it->mask & LVIF_STATE) li.state = it->state & it->stateMask;
            size_t pos = std::min(static_cast<size_t>(it->iItem), items.size());
            items.insert(items.begin() + static_cast<std::ptrdiff_t>(pos), li);
            NMLISTVIEW nm{};
            nm.iItem = static_cast<int>(pos);
            NotifyParent(h, LVN_INSERTITEM, &nm.hdr);
            ::InvalidateRect(h, nullptr, FALSE);
            return static_cast<LRESULT>(pos);
        }
        case LVM_SETITEM: {
            auto* it = reinterpret_cast<const LVITEMA*>(l);
            if (!it || !Valid(it->iItem) || it->iSubItem < 0) return FALSE;
            // Text may be set for any sub-item; the row grows to hold it.
            if ((it->mask & LVIF_TEXT) && it->pszText && it->pszText != LPSTR_TEXTCALLBACK) TextSlot(it->iItem, it->iSubItem) = it->pszText;
            // lParam, image, indent and state belong to the whole row, so they are taken only from
            // a call that addresses sub-item 0.
            if (it->iSubItem == 0) {
                LvItem& li = items[static_cast<size_t>(it->iItem)];
                if (it->mask & LVIF_PARAM) li.lParam = it->lParam;
                if (it->mask & LVIF_IMAGE) li.image = it->iImage;
                if (it->mask & LVIF_INDENT) li.indent = it->iIndent;
                // State goes through Select and not straight into li, so that the parent can
                // refuse it and other rows give up selection or focus. It comes last because the
                // handlers may change the list, after which li must not be used.
                if (it->mask & LVIF_STATE) Select(h, it->iItem, it->state, it->stateMask);
            }
            ::InvalidateRect(h, nullptr, FALSE);
            return TRUE;
        }
        case LVM_GETITEM: {
            auto* it = reinterpret_cast<LVITEMA*>(l);
            if (!it || !Valid(it->iItem)) return FALSE;
            const LvItem& li = items[static_cast<size_t>(it->iItem)];
            if (it->mask & LVIF_TEXT) {
                // A negative sub-item is read as the item itself, and a cell that was not written
                // yet reads as empty text.
                size_t sub = static_cast<size_t>(std::max(it->iSubItem, 0));
                CopyText(sub < li.texts.size() ? li.texts[sub] : CString(), it->pszText, it->cchTextMax);
            }
            if (it->mask & LVIF_PARAM) it->lParam = li.lParam;
            if (it->mask & LVIF_IMAGE) it->iImage = li.image;
            if (it->mask & LVIF_INDENT) it->iIndent = li.indent;
            // The caller sees only the state bits it asked for in stateMask.
            if (it->mask & LVIF_STATE) it->state = li.state & it->stateMask;
            return TRUE;
        }
        case LVM_SETITEMTEXT: {
            auto* it = reinterpret_cast<const LVITEMA*>(l);
            if (!it || !Valid(static_cast<INT_PTR>(w)) || it->iSubItem < 0) return FALSE;
            // A null or callback text clears the cell.
            TextSlot(static_cast<int>(w), it->iSubItem) = it->pszText && it->pszText != LPSTR_TEXTCALLBACK ? it->pszText : "";
            ::InvalidateRect(h, nullptr, FALSE);
            return TRUE;
        }
        case LVM_GETITEMTEXT: {
            auto* it = reinterpret_cast<LVITEMA*>(l);
            if (!it || !Valid(static_cast<INT_PTR>(w))) return 0;
            const LvItem& li = items[w];
            size_t sub = static_cast<size_t>(std::max(it->iSubItem, 0));
            // A named empty string makes both sides of the conditional plain objects, so the
            // stored text is not copied just to be read.
            static const CString none;
            return CopyText(sub < li.texts.size() ? li.texts[sub] : none, it->pszText, it->cchTextMax);
        }
        case LVM_DELETEITEM: {
            if (!Valid(static_cast<INT_PTR>(w))) return FALSE;
            NMLISTVIEW nm{};
            nm.iItem = static_cast<int>(w);
            nm.lParam = items[w].lParam;
            // The parent is told while the row still exists, so its handler can read the row and
            // release what lParam refers to.
            NotifyParent(h, LVN_DELETEITEM, &nm.hdr);
            // The handler may have shortened the list, so the index is tested again before the
            // erase.
            if (Valid(static_cast<INT_PTR>(w))) items.erase(items.begin() + static_cast<std::ptrdiff_t>(w));
            ::InvalidateRect(h, nullptr, FALSE);
            return TRUE;
        }
        case LVM_DELETEALLITEMS: {
            NMLISTVIEW nm{};
            nm.iItem = -1;
            // One notification with item -1 stands for the whole list; no LVN_DELETEITEM is sent
            // for the single rows.
            NotifyParent(h, LVN_DELETEALLITEMS, &nm.hdr);
            items.clear();
            // Both are row numbers and would point past the end of the emptied list.
            topIndex = 0;
            selectionMark = -1;
            ::InvalidateRect(h, nullptr, FALSE);
            return TRUE;
        }
        case LVM_SETITEMSTATE: {
            auto* it = reinterpret_cast<const LVITEMA*>(l);
            if (!it) return FALSE;
            INT_PTR i = static_cast<INT_PTR>(w);
            // -1 addresses all rows. They are changed one by one through SetState, so the parent
            // can refuse the change for a single row.
            if (i == -1) {
                for (int k = 0; k < static_cast<int>(items.size()); ++k) SetState(h, k, it->state, it->stateMask);
                return TRUE;
            }
            if (!Valid(i)) return FALSE;
            Select(h, static_cast<int>(i), it->state, it->stateMask);
            return TRUE;
        }
        case LVM_GETITEMSTATE: return Valid(static_cast<INT_PTR>(w)) ? static_cast<LRESULT>(items[w].state & static_cast<UINT>(l)) : 0;
        case LVM_GETNEXTITEM: {
            UINT flags = static_cast<UINT>(LOWORD(static_cast<uintptr_t>(l)));
            // The search starts after w, so -1 begins at row 0 and the last answer can be passed
            // in to go on. If rows 2 and 5 are selected, LVNI_SELECTED gives 2 from -1, 5 from 2,
            // and -1 from 5.
            for (int i = static_cast<int>(static_cast<INT_PTR>(w)) + 1; i < static_cast<int>(items.size()); ++i) {
                UINT s = items[static_cast<size_t>(i)].state;
                // With both flags a row has to be selected and focused; with neither, the next row
                // is returned whatever its state.
                if (((flags & LVNI_SELECTED) && !(s & LVIS_SELECTED)) || ((flags & LVNI_FOCUSED) && !(s & LVIS_FOCUSED))) continue;
                return i;
            }
            return -1;
        }
        case LVM_GETSELECTEDCOUNT:
            return std::count_if(items.begin(), items.end(), [](const LvItem& it) { return (it.state & LVIS_SELECTED) != 0; });
        case LVM_GETSELECTIONMARK: return selectionMark;
        case LVM_SETSELECTIONMARK: { int old = selectionMark; selectionMark = static_cast<int>(l); return old; }
        case LVM_SETEXTENDEDLISTVIEWSTYLE: {
            DWORD old = exStyle;
            // A mask of 0 means all bits are replaced. Otherwise only the masked ones change: from
            // 0x21, a mask of 0x20 with value 0 leaves 0x01.
            DWORD mask = w ? static_cast<DWORD>(w) : 0xFFFFFFFF;
            exStyle = (exStyle & ~mask) | (static_cast<DWORD>(l) & mask);
            return old;
        }
        case LVM_GETEXTENDEDLISTVIEWSTYLE: return exStyle;
        case LVM_ENSUREVISIBLE: {
            if (!Valid(static_cast<INT_PTR>(w))) return FALSE;
            // At least 1, because in a list too low for a full row 0 would put topIndex one past
            // the row asked for.
            int per = std::max(1, static_cast<int>(::SendMessageA(h, LVM_GETCOUNTPERPAGE, 0, 0)));
            int i = static_cast<int>(w);
            // Scrolls no further than needed. With 11 rows to a page and topIndex 0, row 15 sets
            // topIndex to 5, so rows 5 to 15 show; a row already in view changes nothing.
            if (i < topIndex) topIndex = i;
            else if (i >= topIndex + per) topIndex = i - per + 1;
            return TRUE;
        }
        case LVM_GETTOPINDEX: return topIndex;
        case LVM_GETCOUNTPERPAGE: {
            RECT c{};
            ::GetClientRect(h, &c);
            // Counts whole rows only: a client height of 200 less a header of 20 holds 180 / 16 =
            // 11. A window lower than its header gives 0, not a negative count.
            return std::max<LONG>(0, (c.bottom - HeaderHeight()) / itemHeight);
        }
        case LVM_GETITEMRECT: {
            // The rectangle is also input: its left field carries the LVIR_ code of the part
            // wanted, and is read before the result is written over it.
            auto* r = reinterpret_cast<RECT*>(l);
            if (!r || !Valid(static_cast<INT_PTR>(w))) return FALSE;
            *r = ItemRect(h, static_cast<int>(w), r->left);
            return TRUE;
        }
        case LVM_GETSUBITEMRECT: {
            // top names the column, left the part; column 0's bounds are the
            // whole item, as Windows answers.
            auto* r = reinterpret_cast<RECT*>(l);
            if (!r || !Valid(static_cast<INT_PTR>(w)) || r->top < 0 || r->top >= static_cast<LONG>(columns.size()))
                return FALSE;
            // top and left are read as input before the result replaces them, so the column is
            // kept in a variable.
            const int col = r->top;
            const RECT item = ItemRect(h, static_cast<int>(w), r->left == LVIR_LABEL ? LVIR_LABEL : LVIR_BOUNDS);
            if (col == 0 && r->left == LVIR_BOUNDS) {
                *r = item;
                return TRUE;
            }
            const Header* own = OwnHeader();
            LONG x = 0;
            // Adds the widths of the columns to the left. With widths 50 and 80, column 1 spans 50
            // to 130; top and bottom are the row's.
            for (int k = 0; k < col; ++k) x += ColumnWidth(k, own);
            *r = RECT{x, item.top, x + ColumnWidth(col, own), item.bottom};
            return TRUE;
        }
        case LVM_HITTEST: return HitTest(h, reinterpret_cast<LVHITTESTINFO*>(l), false);
        case LVM_SUBITEMHITTEST: return HitTest(h, reinterpret_cast<LVHITTESTINFO*>(l), true);
        case LVM_SETBKCOLOR: bk = static_cast<COLORREF>(l); return TRUE;
        case LVM_GETBKCOLOR: return bk;
        case LVM_SETTEXTCOLOR: text = static_cast<COLORREF>(l); return TRUE;
        case LVM_GETTEXTCOLOR: return text;
        case LVM_SETTEXTBKCOLOR: textBk = static_cast<COLORREF>(l); return TRUE;
        case LVM_GETTEXTBKCOLOR: return textBk;
        // Only makes room for that many rows; the item count does not change.
        case LVM_SETITEMCOUNT: items.reserve(static_cast<size_t>(w)); return TRUE;
        case LVM_SORTITEMS: {
            auto cmp = reinterpret_cast<PFNLVCOMPARE>(l);
            if (!cmp) return FALSE;
            LPARAM data = static_cast<LPARAM>(w);
            // The callback compares the lParam of two rows, not their texts or indices, so the
            // program must have stored something there to sort by. It has to order consistently,
            // as std::stable_sort requires. Rows it calls equal keep their order, and state and
            // texts move with their row.
            std::stable_sort(items.begin(), items.end(),
                             [&](const LvItem& a, const LvItem& b) { return cmp(a.lParam, b.lParam, data) < 0; });
            ::InvalidateRect(h, nullptr, FALSE);
            return TRUE;
        }
        case LVM_REDRAWITEMS:
        case LVM_UPDATE: ::InvalidateRect(h, nullptr, FALSE); return TRUE;
        case WM_SIZE:
            if (header) {
                RECT c{};
                ::GetClientRect(h, &c);
                ::MoveWindow(header, 0, 0, c.right, kHeaderHeight, TRUE);
            }
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps{};
            HDC dc = ::BeginPaint(h, &ps);
            HWND parent = ::GetParent(h);
            // The rows are drawn by the parent through WM_DRAWITEM; for a list without
            // LVS_OWNERDRAWFIXED nothing is drawn here.
            if ((StyleOf(h) & LVS_OWNERDRAWFIXED) && parent) {
                RECT c{};
                ::GetClientRect(h, &c);
                for (int i = std::max(topIndex, 0); i < static_cast<int>(items.size()) && ::IsWindow(h); ++i) {
                    RECT r = ItemRect(h, i, LVIR_BOUNDS);
                    // Rows lie one below the other, so the first one under the lower edge ends the
                    // loop. A row that is partly visible is still drawn.
                    if (r.top >= c.bottom) break;
                    UINT s = items[static_cast<size_t>(i)].state;
                    DRAWITEMSTRUCT d{ODT_LISTVIEW, static_cast<UINT>(IdOf(h)), static_cast<UINT>(i), ODA_DRAWENTIRE,
                                     ((s & LVIS_SELECTED) ? ODS_SELECTED : 0u) | ((s & LVIS_FOCUSED) ? ODS_FOCUS : 0u), h, dc, r,
                                     static_cast<ULONG_PTR>(items[static_cast<size_t>(i)].lParam)};
                    ::SendMessageA(parent, WM_DRAWITEM, static_cast<WPARAM>(IdOf(h)), reinterpret_cast<LPARAM>(&d));
                }
            }
            ::EndPaint(h, &ps);
            return 0;
        }
        case WM_GETDLGCODE: return DLGC_WANTARROWS;
        default: return ::DefWindowProcA(h, m, w, l);
        }
    }
};

// ---- tab control ----------------------------------------------------------------------

struct TabItem {
    CString text;
    int image = -1;
    LPARAM lParam = 0;
    DWORD state = 0;
};

constexpr int kTabHeight = 22;

struct Tab : State {
    std::vector<TabItem> items;
    // The selected tab, or -1 for none. It is an index, so inserting or deleting a tab before it
    // has to shift it.
    int cur = -1;
    // -1 means no focus was set separately; TCM_GETCURFOCUS then answers with the selection.
    int focus = -1;

    bool Valid(INT_PTR i) const { return i >= 0 && i < static_cast<INT_PTR>(items.size()); }
    // Tabs stand in a row from x = 2, each as wide as its text plus 12. With texts 30 and 40 wide,
    // tab 0 spans 2 to 44 and tab 1 spans 44 to 96. The texts are measured on each call, so a
    // changed text moves the tabs after it. i must be a valid index.
    RECT ItemRect(size_t i) const {
        LOGFONTA lf{};
        lf.lfHeight = -12;
        LONG x = 2;
        for (size_t k = 0; k < i; ++k) x += vx::MeasureText(lf, items[k].text).cx + 12;
        return RECT{x, 2, x + vx::MeasureText(lf, items[i].text).cx + 12, kTabHeight};
    }

    LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) override {
        switch (m) {
        case TCM_GETITEMCOUNT: return static_cast<LRESULT>(items.size());
        case TCM_INSERTITEM: {
            auto* it = reinterpret_cast<const TCITEMA*>(l);
            if (!it) return -1;
            TabItem t;
            if ((it->mask & TCIF_TEXT) && it->pszText) t.text = it->pszText;
            if (it->mask & TCIF_IMAGE) t.image = it->iImage;
            if (it->mask & TCIF_PARAM) t.lParam = it->lParam;
            // An index past the end appends the tab.
            size_t pos = std::min(static_cast<size_t>(w), items.size());
            items.insert(items.begin() + static_cast<std::ptrdiff_t>(pos), t);
            // A tab inserted at or before the selected one moves it along, so the same tab stays
            // selected: with cur 1, inserting at 0 makes cur 2. No notification is sent.
            if (cur < 0) cur = 0;  // the first tab becomes the selection
            else if (cur >= static_cast<int>(pos) && items.size() > 1) ++cur;
            ::InvalidateRect(h, nullptr, TRUE);
            return static_cast<LRESULT>(pos);
        }
        case TCM_DELETEITEM: {
            if (!Valid(static_cast<INT_PTR>(w))) return FALSE;
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(w));
            // Deleting the selected tab leaves no selection; the program has to choose a new one.
            // Deleting tab 1 while tab 3 is selected makes cur 2, which is still the same tab.
            if (cur == static_cast<int>(w)) cur = -1;
            else if (cur > static_cast<int>(w)) --cur;
            return TRUE;
        }
        case TCM_DELETEALLITEMS: items.clear(); cur = focus = -1; return TRUE;
        case TCM_GETITEM: {
            auto* it = reinterpret_cast<TCITEMA*>(l);
            if (!it || !Valid(static_cast<INT_PTR>(w))) return FALSE;
            const TabItem& t = items[w];
            if (it->mask & TCIF_TEXT) CopyText(t.text, it->pszText, it->cchTextMax);
            if (it->mask & TCIF_IMAGE) it->iImage = t.image;
            if (it->mask & TCIF_PARAM) it->lParam = t.lParam;
            if (it->mask & TCIF_STATE) it->dwState = t.state & it->dwStateMask;
            return TRUE;
        }
        case TCM_SETITEM: {
            auto* it = reinterpret_cast<const TCITEMA*>(l);
            if (!it || !Valid(static_cast<INT_PTR>(w))) return FALSE;
            TabItem& t = items[w];
            if ((it->mask & TCIF_TEXT) && it->pszText) t.text = it->pszText;
            if (it->mask & TCIF_IMAGE) t.image = it->iImage;
            if (it->mask & TCIF_PARAM) t.lParam = it->lParam;
            // State bits outside dwStateMask are kept.
            if (it->mask & TCIF_STATE) t.state = (t.state & ~it->dwStateMask) | (it->dwState & it->dwStateMask);
            ::InvalidateRect(h, nullptr, TRUE);
            return TRUE;
        }
        case TCM_GETCURSEL: return cur;
        case TCM_SETCURSEL: {  // a program's selection: no notification
            int old = cur;
            // A bad index leaves the selection as it is. -1 is also the answer when nothing was
            // selected before.
            if (!Valid(static_cast<INT_PTR>(w))) return -1;
            cur = static_cast<int>(w);
            ::InvalidateRect(h, nullptr, TRUE);
            return old;
        }
        case TCM_GETCURFOCUS: return focus >= 0 ? focus : cur;
        case TCM_SETCURFOCUS: if (Valid(static_cast<INT_PTR>(w))) focus = static_cast<int>(w); return 0;
        case TCM_GETITEMRECT: {
            auto* r = reinterpret_cast<RECT*>(l);
            if (!r || !Valid(static_cast<INT_PTR>(w))) return FALSE;
            *r = ItemRect(w);
            return TRUE;
        }
        case TCM_HITTEST: {
            auto* ht = reinterpret_cast<TCHITTESTINFO*>(l);
            if (!ht) return -1;
            for (size_t i = 0; i < items.size(); ++i) {
                RECT r = ItemRect(i);
                if (ht->pt.x >= r.left && ht->pt.x < r.right && ht->pt.y >= r.top && ht->pt.y < r.bottom) return static_cast<LRESULT>(i);
            }
            return -1;
        }
        case TCM_ADJUSTRECT: {  // the display area below the tabs, within a 2-pixel border
            auto* r = reinterpret_cast<RECT*>(l);
            if (!r) return 0;
            // A nonzero w turns a display area into the window rectangle around it, and zero does
            // the reverse. The window 0, 0, 200, 100 gives the display area 2, 24, 198, 98, and
            // the other direction leads back to it.
            if (w) {
                r->left -= 2; r->right += 2; r->top -= kTabHeight + 2; r->bottom += 2;
            } else {
                r->left += 2; r->right -= 2; r->top += kTabHeight + 2; r->bottom -= 2;
            }
            return 0;
        }
        default: return ::DefWindowProcA(h, m, w, l);
        }
    }
};

// ---- progress -------------------------------------------------------------------------

struct Progress : State {
    int low = 0, high = 100, pos = 0, step = 10;
    COLORREF bar = CLR_DEFAULT, bk = CLR_DEFAULT;

    // The one place where pos is written, so it stays within the range; the ends are sorted first
    // because low may be above high.
    void Set(HWND h, int p) {
        pos = std::clamp(p, std::min(low, high), std::max(low, high));
        ::InvalidateRect(h, nullptr, FALSE);
    }

    LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) override {
        switch (m) {
        case PBM_SETRANGE: {
            // The old range is packed into two 16-bit words, low end first, so larger ends come
            // back cut; PBM_GETRANGE fills in the full values.
            LRESULT old = MAKELONG(static_cast<WORD>(low), static_cast<WORD>(high));
            low = static_cast<short>(LOWORD(static_cast<uintptr_t>(l)));
            high = static_cast<short>(HIWORD(static_cast<uintptr_t>(l)));
            // Setting the same pos again clamps it to the new range and repaints.
            Set(h, pos);
            return old;
        }
        case PBM_SETRANGE32: {
            LRESULT old = MAKELONG(static_cast<WORD>(low), static_cast<WORD>(high));
            low = static_cast<int>(static_cast<INT_PTR>(w));
            high = static_cast<int>(l);
            Set(h, pos);
            return old;
        }
        case PBM_GETRANGE: {
            // The structure is optional; the return value is the low end for a nonzero w and the
            // high end otherwise.
            if (auto* r = reinterpret_cast<PBRANGE*>(l)) *r = PBRANGE{low, high};
            return w ? low : high;
        }
        case PBM_SETPOS: { int old = pos; Set(h, static_cast<int>(static_cast<INT_PTR>(w))); return old; }
        case PBM_DELTAPOS: { int old = pos; Set(h, pos + static_cast<int>(static_cast<INT_PTR>(w))); return old; }
        case PBM_GETPOS: return pos;
        case PBM_SETSTEP: { int old = step; step = static_cast<int>(static_cast<INT_PTR>(w)); return old; }
        case PBM_STEPIT: {  // past the end it starts over
            int old = pos;
            int next = pos + step;
            // The excess is carried over: in 0 to 100, a step of 10 from 95 gives 105 and so 5.
            // Reaching 100 exactly stays at 100.
            if (next > high) next = low + (next - high);
            // The same for a negative step: from 5 by -10 gives -5 and so 95. If a step is longer
            // than the range, Set still clamps the result.
            if (next < low) next = high - (low - next);
            Set(h, next);
            return old;
        }
        case PBM_SETBARCOLOR: { COLORREF old = bar; bar = static_cast<COLORREF>(l); return old; }
        case PBM_SETBKCOLOR: { COLORREF old = bk; bk = static_cast<COLORREF>(l); return old; }
        default: return ::DefWindowProcA(h, m, w, l);
        }
    }
};

}  // namespace
}  // namespace vx::ctl

// ---- wrappers ----------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // DrawItemNotify sees the message first, and the base class is asked only when it did not
    // handle it.
    return vx::ctl::DrawItemNotify(this, message, lParam, pResult) || CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

BOOL CListCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return vx::ctl::DrawItemNotify(this, message, lParam, pResult) || CWnd::OnChildNotify(message, wParam, lParam, pResult);
}

int CListCtrl::InsertColumn(int nCol, LPCTSTR heading, int nFormat, int nWidth, int nSubItem) {
    LVCOLUMNA c{};
    c.mask = LVCF_FMT | LVCF_TEXT;
    c.fmt = nFormat;
    c.pszText = const_cast<LPSTR>(heading ? heading : "");
    // -1 stands for a value not given. The mask bit is then left out, so the column starts with
    // width 0 and, for the sub-item, with its own position.
    if (nWidth != -1) {
        c.mask |= LVCF_WIDTH;
        c.cx = nWidth;
    }
    if (nSubItem != -1) {
        c.mask |= LVCF_SUBITEM;
        c.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &c);
}

int CListCtrl::InsertItem(UINT nMask, int nItem, LPCTSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam) {
    LVITEMA it{};
    // nMask decides which of the other arguments count; those without their bit are ignored by
    // LVM_INSERTITEM.
    it.mask = nMask;
    it.iItem = nItem;
    it.pszText = const_cast<LPSTR>(lpszItem);
    it.state = nState;
    it.stateMask = nStateMask;
    it.iImage = nImage;
    it.lParam = lParam;
    return InsertItem(&it);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText) {
    LVITEMA it{};
    it.iSubItem = nSubItem;
    // The cast is only needed because LVITEMA serves for reading and writing; LVM_SETITEMTEXT does
    // not write through the pointer. A null text clears the cell.
    it.pszText = const_cast<LPSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&it)));
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const {
    LVITEMA it{};
    it.iSubItem = nSubItem;
    it.pszText = lpszText;
    it.cchTextMax = nLen;
    return static_cast<int>(SendMessage(LVM_GETITEMTEXT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&it)));
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
    char buf[1024];
    GetItemText(nItem, nSubItem, buf, sizeof buf);
    return CString(buf);
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
    LVITEMA it{};
    // iSubItem stays 0 from the initialisation, as LVM_SETITEM takes lParam only for the row
    // itself.
    it.mask = LVIF_PARAM;
    it.iItem = nItem;
    it.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&it);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
    LVITEMA it{};
    it.mask = LVIF_PARAM;
    it.iItem = nItem;
    // 0 is returned for a bad index as well as for a row whose data is 0, so the two cannot be
    // told apart.
    return GetItem(&it) ? static_cast<DWORD_PTR>(it.lParam) : 0;
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
    LVITEMA it{};
    it.state = nState;
    it.stateMask = nMask;
    // nItem -1 survives the cast to WPARAM and back, and changes all rows.
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&it)));
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
    LVHITTESTINFO ht{};
    ht.pt = pt;
    int r = HitTest(&ht);
    // The flags are filled in for a miss too, as LVHT_NOWHERE.
    if (pFlags) *pFlags = ht.flags;
    return r;
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem) {
    TCITEMA it{};
    // Only the text is named, so the new tab keeps image -1 and data 0.
    it.mask = TCIF_TEXT;
    it.pszText = const_cast<LPSTR>(lpszItem ? lpszItem : "");
    return InsertItem(nItem, &it);
}

// ---- a user's actions -----------------------------------------------------------------

void vx::SimulateUpDownClick(HWND h, bool up, UINT secondsHeld) {
    // The given time selects the acceleration step, which the mouse handler leaves at 0 seconds.
    // Nothing happens if h has no up-down state.
    if (auto* u = vx::ctl::Find<vx::ctl::UpDown>(h)) u->Click(h, up, secondsHeld);
}

void vx::SimulateListViewClick(HWND h, int item, int subItem, bool doubleClick) {
    auto* lv = vx::ctl::Find<vx::ctl::ListView>(h);
    if (!lv || !lv->Valid(item)) return;
    // Selection and focus come before the click notification, so a handler of NM_CLICK that asks
    // for the selected row gets the clicked one.
    lv->Select(h, item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    if (!::IsWindow(h)) return;
    // The handlers run by Select may have destroyed the window, so the state is looked up again
    // before it is written.
    if ((lv = vx::ctl::Find<vx::ctl::ListView>(h)) != nullptr) lv->selectionMark = item;
    NMITEMACTIVATE nm{};
    nm.iItem = item;
    nm.iSubItem = subItem;
    NotifyParent(h, NM_CLICK, &nm.hdr);
    // A double click reports the single click first, and is dropped if that handler closed the
    // window.
    if (doubleClick && ::IsWindow(h)) NotifyParent(h, NM_DBLCLK, &nm.hdr);
}

void vx::SimulateTabClick(HWND h, int index) {
    auto* t = vx::ctl::Find<vx::ctl::Tab>(h);
    // A click on the tab already selected changes nothing and sends nothing.
    if (!t || !t->Valid(index) || t->cur == index) return;
    NMHDR hdr{};
    // The parent can refuse here, and still sees the old selection when it asks; a typical handler
    // stores the page being left. In TCN_SELCHANGE it sees the new one.
    if (NotifyParent(h, TCN_SELCHANGING, &hdr)) return;
    // Looked up again because the handler may have destroyed the control.
    if ((t = vx::ctl::Find<vx::ctl::Tab>(h)) == nullptr) return;
    t->cur = index;
    NotifyParent(h, TCN_SELCHANGE, &hdr);
}

// ---- registration ------------------------------------------------------------------------

void AfxRegisterCommonControlClasses() {
    auto reg = [](LPCSTR name, WNDPROC proc) {
        WNDCLASSA wc{};
        // Without CS_DBLCLKS Windows would send these windows two plain clicks and no double-click
        // message.
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = proc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = name;
        ::RegisterClassA(&wc);
    };
    reg(UPDOWN_CLASS, &vx::ctl::ClassProc<vx::ctl::UpDown>);
    reg(WC_HEADER, &vx::ctl::ClassProc<vx::ctl::Header>);
    reg(WC_LISTVIEW, &vx::ctl::ClassProc<vx::ctl::ListView>);
    reg(WC_TABCONTROL, &vx::ctl::ClassProc<vx::ctl::Tab>);
    reg(PROGRESS_CLASS, &vx::ctl::ClassProc<vx::ctl::Progress>);
}
