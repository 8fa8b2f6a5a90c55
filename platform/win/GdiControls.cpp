// The looks of the standard controls in pictures of windows: the window classes
// keep state and notify; what an edit, button, label, combo box, list box,
// up-down, header or progress bar looks like is drawn here, in Windows'
// classic style, with the colours the parent answers to WM_CTLCOLOR*.
// Owner-drawn controls are left to their owners.
#include "win/ControlDefs.h"
#include "win/GdiInternal.h"

#include "win/GdiObject.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <strings.h>

namespace vx::gdi {

namespace {

// Draws the classic look of the standard controls and keeps two hooks for pictures: an icon
// painter and a registry of bitmap pictures. PaintStandardControl picks a painter by window class
// name and selects the control's font. That painter reads the control's state through window
// messages and draws with GDI calls; several first let the parent choose colours through Colours.
// Icons go through the installed icon painter. CBitmap::LoadBitmap looks a picture up by id and
// has its painter draw every piece into a new bitmap, so pictures must be registered before they
// are loaded.
std::string TextOf(HWND h) {
    int n = GetWindowTextLengthA(h);
    std::string s(static_cast<size_t>(std::max(n, 0)) + 1, '\0');
    GetWindowTextA(h, s.data(), n + 1);
    s.resize(std::strlen(s.c_str()));
    return s;
}

// Works for list boxes and combo boxes alike: the caller passes the matching pair of length and
// text messages. The length is asked first because the text message carries no buffer size. An
// error (negative), an empty item or a length above 4096 gives an empty string.
std::string ItemText(HWND h, UINT lenMsg, UINT textMsg, int index) {
    auto n = SendMessageA(h, lenMsg, static_cast<WPARAM>(index), 0);
    if (n <= 0 || n > 4096) return std::string();
    std::string s(static_cast<size_t>(n) + 1, '\0');
    SendMessageA(h, textMsg, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(s.data()));
    s.resize(std::strlen(s.c_str()));
    return s;
}

// Asks the parent for the colours as the control would; false when the answer is
// the null brush (a transparent control: nothing is filled).
bool Colours(HWND h, HDC dc, UINT msg, int defBack, int defText, COLORREF* back) {
    // The defaults go into the DC before the parent is asked, so that whatever the parent sets in
    // its handler wins and whatever it leaves alone keeps the control's own colour.
    SetTextColor(dc, GetSysColor(defText));
    SetBkColor(dc, GetSysColor(defBack));
    SetBkMode(dc, OPAQUE);
    *back = GetSysColor(defBack);
    HWND parent = GetParent(h);
    LRESULT r = parent ? SendMessageA(parent, msg, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h)) : 0;
    auto brush = reinterpret_cast<HBRUSH>(r);
    // No parent, or a parent that returns no brush: the default background stands and is to be
    // filled. A text colour set by the parent still holds.
    if (!brush) return true;
    if (brush == GetStockObject(NULL_BRUSH) || brush == GetStockObject(HOLLOW_BRUSH)) return false;
    bool isNull = false;
    DC* d = LookupDC(dc);
    auto v = reinterpret_cast<uintptr_t>(brush);
    // Windows lets a system colour index plus one stand for a brush. COLOR_WINDOW is 5, so a value
    // of 6 gives GetSysColor(5). Such small values are not handles and must be caught before
    // BrushColor looks the brush up.
    if (v >= 1 && v <= 31) *back = GetSysColor(static_cast<int>(v - 1));
    else if (d) *back = BrushColor(*d, brush, &isNull);
    return !isNull;
}

// Takes logical coordinates and converts them, since FillTargetRect expects device ones. An
// unknown DC draws nothing.
void Fill(HDC dc, const RECT& rc, COLORREF c) {
    if (DC* d = LookupDC(dc)) FillTargetRect(*d, ToDevice(*d, rc), c);
}

// Draws in the DC's current text colour when enabled. Disabled text is embossed: a highlight copy
// one pixel right and down, then the grey text over it. The order matters, as the grey must cover
// the highlight where they overlap. The caller's text colour is put back afterwards, but the
// transparent background mode stays.
void Text(HDC dc, const std::string& s, RECT rc, UINT fmt, bool enabled) {
    SetBkMode(dc, TRANSPARENT);
    if (!enabled) {
        COLORREF keep = GetTextColor(dc);
        RECT shadow = rc;
        shadow = RECT{rc.left + 1, rc.top + 1, rc.right + 1, rc.bottom + 1};
        SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
        DrawTextA(dc, s.c_str(), -1, &shadow, fmt);
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
        DrawTextA(dc, s.c_str(), -1, &rc, fmt);
        SetTextColor(dc, keep);
        return;
    }
    DrawTextA(dc, s.c_str(), -1, &rc, fmt);
}

void PaintEdit(HWND h, HDC dc, const RECT& rc, DWORD style, bool enabled) {
    // As in Windows, a read-only or disabled edit asks its parent with WM_CTLCOLORSTATIC, so a
    // parent that colours only WM_CTLCOLOREDIT does not affect it.
    bool readOnly = (style & ES_READONLY) || !enabled;
    COLORREF back;
    bool fill = Colours(h, dc, readOnly ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT, readOnly ? COLOR_BTNFACE : COLOR_WINDOW,
                        COLOR_WINDOWTEXT, &back);
    if (fill) Fill(dc, rc, back);
    std::string s = TextOf(h);
    // Done before any drawing or alignment, so the real text never reaches the DC. There is one
    // star for each byte of the text.
    if (style & ES_PASSWORD) s.assign(s.size(), '*');
    RECT tr{rc.left + 2, rc.top + 1, rc.right - 2, rc.bottom};
    UINT fmt = DT_NOPREFIX | ((style & ES_MULTILINE) ? DT_WORDBREAK | DT_EDITCONTROL : DT_SINGLELINE);
    if (style & ES_CENTER) fmt |= DT_CENTER;
    else if (style & ES_RIGHT) fmt |= DT_RIGHT;
    // Must follow Colours, which sets the text colour itself. The text is drawn directly and not
    // through Text, so a disabled edit is plain grey without the embossed highlight.
    if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, s.c_str(), -1, &tr, fmt);
}

void PaintStatic(HWND h, HDC dc, const RECT& rc, DWORD style, bool enabled) {
    // The type is a number in the low bits, not a set of flags, so it is compared whole.
    // SS_SUNKEN, SS_NOPREFIX and SS_CENTERIMAGE lie outside the mask and are tested as bits.
    DWORD type = style & SS_TYPEMASK;
    if (type == SS_ICON) {
        // The icon given with STM_SETICON, stretched over the control.
        if (HICON icon = reinterpret_cast<HICON>(SendMessageA(h, STM_GETICON, 0, 0)))
            DrawIconEx(dc, rc.left, rc.top, icon, rc.right - rc.left, rc.bottom - rc.top, 0, nullptr, DI_NORMAL);
        return;
    }
    if (type == SS_OWNERDRAW || type == SS_BITMAP) return;
    COLORREF back;
    bool fill = Colours(h, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE, COLOR_BTNTEXT, &back);
    RECT r = rc;
    if (type == SS_ETCHEDHORZ) {
        DrawEdge(dc, &r, EDGE_ETCHED, BF_TOP);
        return;
    }
    if (type == SS_ETCHEDFRAME) {
        DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
        return;
    }
    if (fill) Fill(dc, rc, back);
    // BF_ADJUST shrinks r to the inside of the edge, and the text below is laid out in what
    // remains.
    if (style & SS_SUNKEN) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    UINT fmt = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    if (type == SS_CENTER) fmt |= DT_CENTER;
    else if (type == SS_RIGHT) fmt |= DT_RIGHT;
    // DT_VCENTER works only together with DT_SINGLELINE, so a centred label does not wrap. This
    // test comes first and therefore overrides the wrapping that the type would give.
    if (style & SS_CENTERIMAGE) fmt |= DT_SINGLELINE | DT_VCENTER;
    else if (type == SS_SIMPLE || type == SS_LEFTNOWORDWRAP) fmt |= DT_SINGLELINE;
    else fmt |= DT_WORDBREAK;
    Text(dc, TextOf(h), r, fmt, enabled);
}

// Three looks share this painter. Push buttons and push-like boxes are drawn first and return,
// then group boxes, and what is left is drawn as a check box or radio button with a caption.
void PaintButton(HWND h, HDC dc, const RECT& rc, DWORD style, bool enabled) {
    DWORD type = style & BS_TYPEMASK;
    if (type == BS_OWNERDRAW) return;
    auto state = static_cast<UINT>(SendMessageA(h, BM_GETSTATE, 0, 0));
    auto check = static_cast<UINT>(SendMessageA(h, BM_GETCHECK, 0, 0));
    std::string caption = TextOf(h);
    RECT r = rc;
    bool pushLike = (style & BS_PUSHLIKE) != 0;
    if (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON || pushLike) {
        // The default button has a black frame, and the button face moves in by one pixel on each
        // side to leave it visible.
        if (type == BS_DEFPUSHBUTTON) {
            FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            r = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
        }
        // A push-like check box or radio button has no mark, so its checked state shows as a
        // button that stays down.
        bool down = (state & BST_PUSHED) || (pushLike && check == BST_CHECKED);
        DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH | (down ? DFCS_PUSHED : 0));
        COLORREF back;
        // Called for the text colour the parent may set. The returned background is not used,
        // because the frame control has already painted the face.
        Colours(h, dc, WM_CTLCOLORBTN, COLOR_BTNFACE, COLOR_BTNTEXT, &back);
        // The caption moves with the pressed face, one pixel right and down, without changing
        // size.
        if (down) r = RECT{r.left + 1, r.top + 1, r.right + 1, r.bottom + 1};
        Text(dc, caption, r, DT_CENTER | DT_VCENTER | DT_SINGLELINE, enabled);
        return;
    }
    COLORREF back;
    bool fill = Colours(h, dc, WM_CTLCOLORSTATIC, COLOR_BTNFACE, COLOR_BTNTEXT, &back);
    if (type == BS_GROUPBOX) {
        SIZE ext{0, 12};
        GetTextExtentPoint32A(dc, caption.c_str(), static_cast<int>(caption.size()), &ext);
        // The top line runs through the middle of the caption: with a text height of 16 it lies 8
        // pixels below the top of the control.
        RECT frame{r.left, r.top + ext.cy / 2, r.right, r.bottom};
        DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
        if (!caption.empty()) {
            // Filling this strip breaks the frame line behind the caption. For a text 40 wide it
            // runs from left + 8 to left + 52, and the text starts at left + 10, which leaves 2
            // pixels on either side.
            RECT cap{r.left + 8, r.top, r.left + 8 + ext.cx + 4, r.top + ext.cy};
            if (fill) Fill(dc, cap, back);
            cap.left += 2;
            Text(dc, caption, cap, DT_SINGLELINE | DT_LEFT, enabled);
        }
        return;
    }
    if (fill) Fill(dc, r, back);
    bool radio = type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON;
    // The 13-pixel box is centred in height: a control 21 high puts it 4 pixels down. With
    // BS_LEFTTEXT it sits at the right edge and the caption ends 4 pixels before it.
    int box = 13, top = r.top + (r.bottom - r.top - box) / 2;
    bool leftText = (style & BS_LEFTTEXT) != 0;
    RECT b = leftText ? RECT{r.right - box, top, r.right, top + box} : RECT{r.left, top, r.left + box, top + box};
    UINT st = (radio ? DFCS_BUTTONRADIO : DFCS_BUTTONCHECK) | (check == BST_CHECKED ? DFCS_CHECKED : 0) |
              (enabled ? 0 : DFCS_INACTIVE) | ((state & BST_PUSHED) ? DFCS_PUSHED : 0);
    DrawFrameControl(dc, &b, DFC_BUTTON, st);
    RECT t = leftText ? RECT{r.left, r.top, r.right - box - 4, r.bottom} : RECT{r.left + box + 4, r.top, r.right, r.bottom};
    Text(dc, caption, t, DT_SINGLELINE | DT_VCENTER | (leftText ? DT_RIGHT : DT_LEFT), enabled);
}

void PaintCombo(HWND h, HDC dc, const RECT& rc, DWORD style, bool enabled) {
    // An index of -1 asks for the height of the closed field, not of a list row. An answer outside
    // 1 to 200 is replaced by 16.
    auto itemH = static_cast<int>(SendMessageA(h, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0));
    if (itemH <= 0 || itemH > 200) itemH = 16;
    // The field is the item height plus 6, so 16 gives 22, but never more than the client height.
    // Everything after this is laid out inside the field.
    RECT field{rc.left, rc.top, rc.right, std::min<LONG>(rc.bottom, rc.top + itemH + 6)};
    RECT r = field;
    DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    Fill(dc, r, GetSysColor(enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    int bw = GetSystemMetrics(SM_CXVSCROLL);
    RECT button{r.right - bw, r.top, r.right, r.bottom};
    DrawFrameControl(dc, &button, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | (enabled ? 0 : DFCS_INACTIVE));
    // Owner-drawn combos get the frame, the background and the arrow button here; the item itself
    // is the owner's.
    if (style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) return;
    // The combo kind is a two-bit number: CBS_DROPDOWNLIST is 3 and contains the bits of
    // CBS_DROPDOWN, which is 2. Testing a single bit would mix them up.
    if ((style & 3) == CBS_DROPDOWN) {  // the edit part shows the typed or chosen text
        RECT t{r.left + 2, r.top, button.left - 1, r.bottom};
        COLORREF back;
        Colours(h, dc, WM_CTLCOLOREDIT, COLOR_WINDOW, COLOR_WINDOWTEXT, &back);
        Text(dc, TextOf(h), t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, enabled);
        return;
    }
    if ((style & 3) != CBS_DROPDOWNLIST) return;
    auto sel = static_cast<int>(SendMessageA(h, CB_GETCURSEL, 0, 0));
    if (sel < 0) return;
    RECT t{r.left + 2, r.top, button.left - 1, r.bottom};
    COLORREF back;
    Colours(h, dc, WM_CTLCOLOREDIT, COLOR_WINDOW, COLOR_WINDOWTEXT, &back);
    // Comes after Colours so that the highlight colours replace those of the parent while the
    // combo has the focus.
    if (GetFocus() == h) {
        Fill(dc, t, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    }
    Text(dc, ItemText(h, CB_GETLBTEXTLEN, CB_GETLBTEXT, sel), t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, enabled);
}

// The background is filled for owner-drawn lists too; only the rows are left to the owner. Rows
// are drawn from the top index down until the client area or the items run out, so the last one
// may be partly visible.
void PaintList(HWND h, HDC dc, const RECT& rc, DWORD style, bool enabled) {
    COLORREF back;
    if (Colours(h, dc, WM_CTLCOLORLISTBOX, COLOR_WINDOW, COLOR_WINDOWTEXT, &back)) Fill(dc, rc, back);
    if (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) return;
    auto count = static_cast<int>(SendMessageA(h, LB_GETCOUNT, 0, 0));
    auto topIndex = static_cast<int>(SendMessageA(h, LB_GETTOPINDEX, 0, 0));
    auto itemH = static_cast<int>(SendMessageA(h, LB_GETITEMHEIGHT, 0, 0));
    if (itemH <= 0) itemH = 16;
    bool multi = (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
    auto cur = static_cast<int>(SendMessageA(h, LB_GETCURSEL, 0, 0));
    // Read once, after the parent had its say, because the loop overwrites the DC's text colour
    // for selected rows and needs this one for the others.
    COLORREF text = GetTextColor(dc);
    for (int i = std::max(topIndex, 0), y = rc.top; i < count && y < rc.bottom; ++i, y += itemH) {
        RECT item{rc.left, y, rc.right, y + itemH};
        // LB_GETSEL answers a negative value on error, hence the test for more than 0. In a
        // single-selection list, cur is -1 when nothing is chosen and matches no row.
        bool selected = multi ? SendMessageA(h, LB_GETSEL, static_cast<WPARAM>(i), 0) > 0 : i == cur;
        if (selected) Fill(dc, item, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(dc, selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
        item.left += 2;
        Text(dc, ItemText(h, LB_GETTEXTLEN, LB_GETTEXT, i), item, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX, enabled);
    }
}

void PaintUpDown(HDC dc, const RECT& rc, DWORD style, bool enabled) {
    UINT st = enabled ? 0 : DFCS_INACTIVE;
    if (style & UDS_HORZ) {
        // Both halves share mid, so no gap opens between them. An odd size gives the extra pixel
        // to the second: a width of 17 splits into 8 and 9.
        int mid = rc.left + (rc.right - rc.left) / 2;
        RECT a{rc.left, rc.top, mid, rc.bottom}, b{mid, rc.top, rc.right, rc.bottom};
        DrawFrameControl(dc, &a, DFC_SCROLL, DFCS_SCROLLLEFT | st);
        DrawFrameControl(dc, &b, DFC_SCROLL, DFCS_SCROLLRIGHT | st);
    } else {
        int mid = rc.top + (rc.bottom - rc.top) / 2;
        RECT a{rc.left, rc.top, rc.right, mid}, b{rc.left, mid, rc.right, rc.bottom};
        DrawFrameControl(dc, &a, DFC_SCROLL, DFCS_SCROLLUP | st);
        DrawFrameControl(dc, &b, DFC_SCROLL, DFCS_SCROLLDOWN | st);
    }
}

void PaintHeader(HWND h, HDC dc, const RECT& rc) {
    Fill(dc, rc, GetSysColor(COLOR_BTNFACE));
    auto count = static_cast<int>(SendMessageA(h, HDM_GETITEMCOUNT, 0, 0));
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (int i = 0; i < count; ++i) {
        RECT item{};
        if (!SendMessageA(h, HDM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item))) continue;
        DrawEdge(dc, &item, EDGE_RAISED, BF_RECT | BF_SOFT);
        char buf[260] = {0};
        HDITEMA hdi{};
        hdi.mask = HDI_TEXT | HDI_FORMAT;
        hdi.pszText = buf;
        // One less than the buffer, so the zero at its end survives. If the query fails, the text
        // is empty and the format 0, which draws an empty left-aligned cell.
        hdi.cchTextMax = sizeof buf - 1;
        SendMessageA(h, HDM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&hdi));
        UINT fmt = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
        if ((hdi.fmt & HDF_JUSTIFYMASK) == HDF_CENTER) fmt |= DT_CENTER;
        else if ((hdi.fmt & HDF_JUSTIFYMASK) == HDF_RIGHT) fmt |= DT_RIGHT;
        RECT t{item.left + 6, item.top, item.right - 6, item.bottom};
        Text(dc, buf, t, fmt, true);
    }
}

// The tabs in a row over a raised frame; the selected tab joins the frame.
void PaintTab(HWND h, HDC dc, const RECT& rc) {
    Fill(dc, rc, GetSysColor(COLOR_BTNFACE));
    auto count = static_cast<int>(SendMessageA(h, TCM_GETITEMCOUNT, 0, 0));
    auto cur = static_cast<int>(SendMessageA(h, TCM_GETCURSEL, 0, 0));
    LONG bottom = rc.top;
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    for (int i = 0; i < count; ++i) {
        RECT item{};
        if (!SendMessageA(h, TCM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item))) continue;
        // The frame starts at the lowest tab's bottom edge. Without tabs it stays at the top of
        // the client area and the frame takes all of it.
        bottom = std::max(bottom, item.bottom);
        // The selected tab is raised by 2 pixels. This follows the bottom computation and changes
        // only the top, so the frame does not move.
        if (i == cur) item.top -= 2;
        DrawEdge(dc, &item, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT | BF_SOFT);
        char buf[260] = {0};
        TCITEMA ti{};
        ti.mask = TCIF_TEXT;
        ti.pszText = buf;
        ti.cchTextMax = sizeof buf - 1;
        SendMessageA(h, TCM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&ti));
        Text(dc, buf, item, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX, true);
    }
    RECT frame{rc.left, bottom, rc.right, rc.bottom};
    DrawEdge(dc, &frame, EDGE_RAISED, BF_RECT | BF_SOFT);
}

void PaintProgress(HWND h, HDC dc, const RECT& rc) {
    RECT r = rc;
    DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    Fill(dc, r, GetSysColor(COLOR_BTNFACE));
    auto pos = static_cast<int>(SendMessageA(h, PBM_GETPOS, 0, 0));
    auto lo = static_cast<int>(SendMessageA(h, PBM_GETRANGE, TRUE, 0));
    auto hi = static_cast<int>(SendMessageA(h, PBM_GETRANGE, FALSE, 0));
    // An empty or reversed range shows just the trough. The return also protects what follows:
    // clamp needs lo <= hi, and the division needs a difference other than zero.
    if (hi <= lo) return;
    // Multiplied before dividing, to keep the fraction, and in 64 bits, since width times position
    // can exceed an int. A bar 200 wide at 25 in the range 0 to 100 is filled for 50 pixels.
    int w = static_cast<int>((static_cast<long long>(r.right - r.left) * (std::clamp(pos, lo, hi) - lo)) / (hi - lo));
    Fill(dc, RECT{r.left, r.top, r.left + w, r.bottom}, GetSysColor(COLOR_HIGHLIGHT));
}

}  // namespace

// The standard look of a control window, when it is one; false otherwise.
bool PaintStandardControl(HWND h, HDC dc) {
    char name[64] = {0};
    if (GetClassNameA(h, name, sizeof name) <= 0) return false;
    auto style = static_cast<DWORD>(GetWindowLongPtrA(h, GWL_STYLE));
    bool enabled = IsWindowEnabled(h) != FALSE;
    RECT rc;
    GetClientRect(h, &rc);
    HGDIOBJ font = reinterpret_cast<HGDIOBJ>(SendMessageA(h, WM_GETFONT, 0, 0));
    // Selected before any painter runs, since they measure and draw text with the DC's font. A
    // control that was given no font uses the default GUI font.
    HGDIOBJ oldFont = SelectObject(dc, font ? font : GetStockObject(DEFAULT_GUI_FONT));
    bool known = true;
    // Window class names are case-insensitive in Windows, hence strcasecmp.
    if (!strcasecmp(name, WC_EDIT)) PaintEdit(h, dc, rc, style, enabled);
    else if (!strcasecmp(name, WC_STATIC)) PaintStatic(h, dc, rc, style, enabled);
    else if (!strcasecmp(name, WC_BUTTON)) PaintButton(h, dc, rc, style, enabled);
    else if (!strcasecmp(name, WC_COMBOBOX)) PaintCombo(h, dc, rc, style, enabled);
    else if (!strcasecmp(name, WC_LISTBOX)) PaintList(h, dc, rc, style, enabled);
    else if (!strcasecmp(name, UPDOWN_CLASS)) PaintUpDown(dc, rc, style, enabled);
    else if (!strcasecmp(name, WC_HEADER)) PaintHeader(h, dc, rc);
    else if (!strcasecmp(name, PROGRESS_CLASS)) PaintProgress(h, dc, rc);
    else if (!strcasecmp(name, WC_TABCONTROL)) PaintTab(h, dc, rc);
    else known = false;
    if (oldFont) SelectObject(dc, oldFont);
    return known;
}

}  // namespace vx::gdi

// ---- icons ------------------------------------------------------------------------

namespace {
vx::IconPainter g_iconPainter = nullptr;
}

void vx::SetIconPainter(IconPainter painter) { g_iconPainter = painter; }

// Hands the whole job to the installed painter and returns FALSE when there is none. The frame
// step, the brush and the flags are ignored, and cx and cy are used as given.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT, HBRUSH, UINT) {
    if (!dc || !icon || !g_iconPainter) return FALSE;
    const RECT rc{x, y, x + cx, y + cy};
    return g_iconPainter(dc, icon, rc) ? TRUE : FALSE;
}

// ---- pictures of the library's bitmap resources ----------------------------------

namespace {
// Built on first use, so pictures can be registered from static initialisers of other files
// whatever order those run in.
std::map<UINT, vx::PictureResource>& Pictures() {
    static std::map<UINT, vx::PictureResource> pictures;
    return pictures;
}
}  // namespace

// A second registration under the same id replaces the first.
void vx::RegisterPicture(UINT id, const PictureResource& picture) { Pictures()[id] = picture; }
// Bitmaps already loaded keep their pixels and their picture id. An unknown id is ignored.
void vx::UnregisterPicture(UINT id) { Pictures().erase(id); }

// An entry without a painter counts as missing. The pointer leads into the map: it stays valid
// while other ids come and go, and ends when this id is unregistered.
const vx::PictureResource* vx::FindPicture(UINT id) {
    auto it = Pictures().find(id);
    return it == Pictures().end() || !it->second.painter ? nullptr : &it->second;
}

// Returns 0 for a handle that is not a live bitmap as well as for a bitmap not loaded from a
// picture.
UINT vx::PictureOfBitmap(HBITMAP bitmap) {
    const auto* b = vx::gdi::As<vx::gdi::Bitmap>(bitmap, vx::gdi::Kind::Bitmap);
    return b ? b->picture : 0;
}

BOOL CBitmap::LoadBitmap(UINT nIDResource) {
    const vx::PictureResource* picture = vx::FindPicture(nIDResource);
    if (!picture || picture->pieces <= 0) return FALSE;
    // The pieces lie side by side in one strip: 3 pieces of 16 by 15 make a bitmap of 48 by 15,
    // with piece 1 from x = 16 up to 32.
    const int cx = picture->piece.cx * picture->pieces, cy = picture->piece.cy;
    if (!Attach(::CreateBitmap(cx, cy, 1, 32, nullptr))) return FALSE;
    if (auto* b = vx::gdi::As<vx::gdi::Bitmap>(m_hObject, vx::gdi::Kind::Bitmap)) b->picture = nIDResource;
    HDC dc = ::CreateCompatibleDC(nullptr);
    HGDIOBJ old = ::SelectObject(dc, m_hObject);
    // The whole strip gets the mask colour first, so pixels the painter leaves untouched carry it.
    HBRUSH ground = ::CreateSolidBrush(picture->mask);
    RECT all{0, 0, cx, cy};
    ::FillRect(dc, &all, ground);
    ::DeleteObject(ground);
    for (int i = 0; i < picture->pieces; ++i) {
        const RECT rc{i * picture->piece.cx, 0, (i + 1) * picture->piece.cx, cy};
        picture->painter(dc, rc, i);
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return TRUE;
}
