// A window's vertical scroll bar: its state, its parts, its input and its look.
#include "win/ScrollBar.h"

#include "win/ControlDefs.h"
#include "win/Gdi.h"
#include "win/WinApi.h"
#include "win/WindowInternal.h"

#include <algorithm>

using vx::wm::Find;
using vx::wm::Window;

namespace {

constexpr int kMinThumb = 8;  // as Windows keeps a thumb big enough to grab

// The style bit by itself is not enough: until the first SetScrollInfo, set is false and the bar
// stays away.
bool Shows(const Window* w) { return w && w->vscroll.set && (w->style & WS_VSCROLL); }

// Something to scroll: a range wider than one page.
bool CanScroll(const SCROLLINFO& si)
{
    const long long span = static_cast<long long>(si.nMax) - si.nMin;
    // A page as large as the whole range fails: 0 to 99 has a span of 99, so a page of 99 can
    // scroll by one position and a page of 100 cannot. The sums are 64-bit because nMax - nMin can
    // overflow an int.
    return span > 0 && static_cast<long long>(si.nPage) <= span;
}

// The last position at which a full page still fits: 0 to 99 with a page of 10 gives 90. A page of
// 0 counts as 1, which lets the position reach nMax. The result is never below nMin, so it can
// serve as the upper bound of a clamp.
int MaxPos(const SCROLLINFO& si)
{
    const long long top = static_cast<long long>(si.nMax) - std::max<long long>(si.nPage, 1) + 1;
    return static_cast<int>(std::max<long long>(si.nMin, top));
}

// The bar's parts in window coordinates.
struct Parts {
    RECT bar{}, up{}, down{}, thumb{};
    int trackTop = 0, trackBottom = 0;
    bool hasThumb = false;
};

Parts Layout(HWND h, const SCROLLINFO& si)
{
    Parts p;
    RECT wr, cr;
    GetWindowRect(h, &wr);
    GetClientRect(h, &cr);
    POINT o{0, 0};
    ClientToScreen(h, &o);
    const int cx = GetSystemMetrics(SM_CXVSCROLL);
    const int left = o.x - wr.left + cr.right, top = o.y - wr.top, bottom = top + cr.bottom;
    p.bar = RECT{left, top, left + cx, bottom};
    const int arrow = std::min(cx, (bottom - top) / 2);
    p.up = RECT{left, top, left + cx, top + arrow};
    p.down = RECT{left, bottom - arrow, left + cx, bottom};
    p.trackTop = p.up.bottom;
    p.trackBottom = p.down.top;
    const int len = p.trackBottom - p.trackTop;
    // Besides leaving out the thumb, this keeps the clamp below valid, whose lower bound kMinThumb
    // must not exceed len.
    if (!CanScroll(si) || len < kMinThumb) return p;
    const long long range = static_cast<long long>(si.nMax) - si.nMin + 1;
    // The thumb's share of the track is the page's share of the range: a track of 200 with 0 to 99
    // and a page of 10 gives 20. Its top then moves over the remaining 180 while the position goes
    // from 0 to 90, so position 45 puts it 90 below the track's top.
    const int thumb = static_cast<int>(std::clamp<long long>(len * static_cast<long long>(si.nPage) / range, kMinThumb, len));
    const int movable = MaxPos(si) - si.nMin;
    const int at = movable > 0 ? static_cast<int>(static_cast<long long>(len - thumb) * (si.nPos - si.nMin) / movable) : 0;
    p.thumb = RECT{left, p.trackTop + at, left + cx, p.trackTop + at + thumb};
    p.hasThumb = true;
    return p;
}

// The position whose thumb would start at this height (window coordinates).
int PosAt(const Parts& p, const SCROLLINFO& si, int thumbTop)
{
    const int thumb = p.thumb.bottom - p.thumb.top;
    const int room = p.trackBottom - p.trackTop - thumb;
    const int movable = MaxPos(si) - si.nMin;
    if (room <= 0 || movable <= 0) return si.nMin;
    const int at = std::clamp(thumbTop - p.trackTop, 0, room);
    // The reverse of the sum in Layout, with room / 2 added to round to the nearest position: with
    // 180 of room and 90 movable, a thumb 90 down gives (90 * 90 + 90) / 180, which is 45.
    return si.nMin + static_cast<int>((static_cast<long long>(at) * movable + room / 2) / room);
}

bool Inside(const RECT& r, POINT pt) { return pt.x >= r.left && pt.x < r.right && pt.y >= r.top && pt.y < r.bottom; }

// A screen point in window coordinates.
POINT ToWindow(HWND h, LPARAM screen)
{
    RECT wr;
    GetWindowRect(h, &wr);
    // Each half goes through SHORT to keep its sign, as a screen to the left of or above the main
    // one has negative coordinates.
    return POINT{static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(screen))) - wr.left,
                 static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(screen))) - wr.top};
}

// A client point in window coordinates.
POINT ClientToWindow(HWND h, LPARAM client)
{
    RECT wr;
    GetWindowRect(h, &wr);
    POINT o{0, 0};
    ClientToScreen(h, &o);
    return POINT{static_cast<SHORT>(LOWORD(static_cast<uintptr_t>(client))) + o.x - wr.left,
                 static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(client))) + o.y - wr.top};
}

void Scroll(HWND h, int code, int pos = 0)
{
    // The message has 16 bits for the position. In a longer range the window can read the whole
    // value with GetScrollInfo and SIF_TRACKPOS while it handles SB_THUMBTRACK.
    SendMessageA(h, WM_VSCROLL, MAKEWPARAM(static_cast<WORD>(code), static_cast<WORD>(pos)), 0);
}

// One request and the end of the scroll, as a click or a key gives them.
void ScrollOnce(HWND h, int code)
{
    Scroll(h, code);
    if (IsWindow(h)) Scroll(h, SB_ENDSCROLL);
}

// The bar shows or hides by its state; wasShown is whether it showed before.
void ShowOrHide(HWND h, Window* w, bool wasShown)
{
    if (CanScroll(w->vscroll.info) || w->vscroll.disableNoScroll) w->style |= WS_VSCROLL;
    else w->style &= ~static_cast<DWORD>(WS_VSCROLL);
    if (Shows(w) == wasShown) return;
    // The client area gives up or takes back the bar's strip: the window
    // hears of its new size, as on Windows.
    RECT cr;
    GetClientRect(h, &cr);
    SendMessageA(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(cr.right), static_cast<WORD>(cr.bottom)));
}

}  // namespace

int SetScrollInfo(HWND h, int nBar, LPCSCROLLINFO in, BOOL redraw)
{
    Window* w = Find(h);
    if (!w || !in || nBar != SB_VERT) return 0;
    const bool wasShown = Shows(w);
    auto& st = w->vscroll;
    // The first call, whatever its mask, brings the bar to life with the range 0 to 100, a page of
    // 0 and position 0; the fields it names then replace these.
    if (!st.set) {
        st.set = true;
        st.info = SCROLLINFO{sizeof(SCROLLINFO), 0, 0, 100, 0, 0, 0};
    }
    SCROLLINFO& si = st.info;
    if (in->fMask & SIF_RANGE) {
        si.nMin = in->nMin;
        si.nMax = std::max(in->nMin, in->nMax);
    }
    if (in->fMask & SIF_PAGE) si.nPage = in->nPage;
    if (in->fMask & SIF_POS) si.nPos = in->nPos;
    const long long span = static_cast<long long>(si.nMax) - si.nMin + 1;
    // Page before position, since MaxPos depends on the page. This runs whatever the mask names,
    // so a smaller range alone can pull the position back: 90 in 0 to 99 with a page of 10 becomes
    // 40 once nMax is 49.
    si.nPage = static_cast<UINT>(std::min<long long>(si.nPage, span));
    si.nPos = std::clamp(si.nPos, si.nMin, MaxPos(si));
    // Taken anew from each call: one without the flag lets the bar hide again when nothing can
    // scroll.
    st.disableNoScroll = (in->fMask & SIF_DISABLENOSCROLL) != 0;
    // Kept before WM_SIZE may go out, whose handler can set the bar again or destroy the window;
    // for the same reason w is looked up anew afterwards.
    const int pos = si.nPos;
    ShowOrHide(h, w, wasShown);
    if ((w = Find(h)) != nullptr && redraw) RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    return pos;
}

BOOL GetScrollInfo(HWND h, int nBar, LPSCROLLINFO out)
{
    const Window* w = Find(h);
    if (!w || !out || nBar != SB_VERT || !w->vscroll.set) return FALSE;
    const SCROLLINFO& si = w->vscroll.info;
    if (out->fMask & SIF_RANGE) {
        out->nMin = si.nMin;
        out->nMax = si.nMax;
    }
    if (out->fMask & SIF_PAGE) out->nPage = si.nPage;
    if (out->fMask & SIF_POS) out->nPos = si.nPos;
    if (out->fMask & SIF_TRACKPOS) out->nTrackPos = w->vscroll.tracking ? w->vscroll.trackPos : si.nPos;
    return TRUE;
}

int vx::ScrollCodeOfKey(UINT vk)
{
    switch (vk) {
    case VK_UP: return SB_LINEUP;
    case VK_DOWN: return SB_LINEDOWN;
    case VK_PRIOR: return SB_PAGEUP;
    case VK_NEXT: return SB_PAGEDOWN;
    case VK_HOME: return SB_TOP;
    case VK_END: return SB_BOTTOM;
    default: return -1;
    }
}

int vx::ScrollBarWidth(HWND h) { return Shows(Find(h)) ? GetSystemMetrics(SM_CXVSCROLL) : 0; }

bool vx::ScrollBarDefProc(HWND h, UINT m, WPARAM wp, LPARAM lp, LRESULT* result)
{
    Window* w = Find(h);
    if (!Shows(w)) return false;
    auto& st = w->vscroll;
    const bool live = CanScroll(st.info);
    *result = 0;
    switch (m) {
    case WM_NCHITTEST:
        if (!Inside(Layout(h, st.info).bar, ToWindow(h, lp))) return false;
        *result = HTVSCROLL;
        return true;
    case WM_NCLBUTTONDOWN: {
        if (wp != HTVSCROLL) return false;
        if (!live) return true;
        const Parts p = Layout(h, st.info);
        const POINT pt = ToWindow(h, lp);
        if (Inside(p.up, pt)) ScrollOnce(h, SB_LINEUP);
        else if (Inside(p.down, pt)) ScrollOnce(h, SB_LINEDOWN);
        else if (p.hasThumb && Inside(p.thumb, pt)) {
            st.tracking = true;
            // How far down the thumb the pointer took hold; subtracting it in WM_MOUSEMOVE keeps
            // the thumb's top from jumping to the pointer.
            st.grab = pt.y - p.thumb.top;
            st.trackPos = st.info.nPos;
            SetCapture(h);
        } else if (p.hasThumb && pt.y < p.thumb.top) ScrollOnce(h, SB_PAGEUP);
        else if (p.hasThumb) ScrollOnce(h, SB_PAGEDOWN);
        return true;
    }
    case WM_MOUSEMOVE: {
        if (!st.tracking) return false;
        const Parts p = Layout(h, st.info);
        const int pos = PosAt(p, st.info, ClientToWindow(h, lp).y - st.grab);
        if (pos != st.trackPos) {
            st.trackPos = pos;
            Scroll(h, SB_THUMBTRACK, pos);
        }
        return true;
    }
    case WM_LBUTTONUP: {
        if (!st.tracking) return false;
        // The drag is ended before the capture is released, and the position goes into a local, as
        // the handlers called below may change the bar or destroy the window.
        st.tracking = false;
        const int pos = st.trackPos;
        if (GetCapture() == h) ReleaseCapture();
        Scroll(h, SB_THUMBPOSITION, pos);
        if (IsWindow(h)) Scroll(h, SB_ENDSCROLL);
        return true;
    }
    case WM_CAPTURECHANGED:
        // Losing the capture drops the drag without SB_THUMBPOSITION; false leaves the message to
        // the rest of the default procedure.
        st.tracking = false;
        return false;
    case WM_MOUSEWHEEL: {
        if (!live) return false;
        // Wheels with fine steps send less than WHEEL_DELTA (120) at a time, so the remainder is
        // carried over. Three turns of 50 make 150: one SB_LINEUP goes out and 30 stays.
        st.wheel += static_cast<SHORT>(HIWORD(static_cast<uintptr_t>(wp)));
        while (IsWindow(h) && (st.wheel >= WHEEL_DELTA || st.wheel <= -WHEEL_DELTA)) {
            const bool up = st.wheel > 0;
            st.wheel += up ? -WHEEL_DELTA : WHEEL_DELTA;
            Scroll(h, up ? SB_LINEUP : SB_LINEDOWN);
            // st refers into the window's state, so the loop must stop before touching it once the
            // window is gone.
            if ((w = Find(h)) == nullptr) return true;
        }
        if (IsWindow(h)) Scroll(h, SB_ENDSCROLL);
        return true;
    }
    case WM_KEYDOWN: {
        const int code = live ? vx::ScrollCodeOfKey(static_cast<UINT>(wp)) : -1;
        if (code < 0) return false;
        ScrollOnce(h, code);
        return true;
    }
    default: return false;
    }
}

void vx::PaintScrollBar(HWND h, HDC dc)
{
    const Window* w = Find(h);
    if (!Shows(w) || !dc) return;
    const SCROLLINFO& si = w->vscroll.info;
    const Parts p = Layout(h, si);
    const bool live = CanScroll(si);
    HBRUSH track = CreateSolidBrush(RGB(240, 240, 240));
    FillRect(dc, &p.bar, track);
    DeleteObject(track);
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    const COLORREF glyph = live ? RGB(96, 96, 96) : RGB(191, 191, 191);
    HBRUSH glyphBrush = CreateSolidBrush(glyph);
    HPEN glyphPen = CreatePen(PS_SOLID, 1, glyph);
    HGDIOBJ oldBrush = SelectObject(dc, glyphBrush);
    HGDIOBJ oldPen = SelectObject(dc, glyphPen);
    for (const RECT* r : {&p.up, &p.down}) {
        RECT b = *r;
        if (b.bottom <= b.top) continue;
        FillRect(dc, &b, face);
        DrawEdge(dc, &b, EDGE_RAISED, BF_RECT);
        const int cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2, s = std::max(2, (b.right - b.left) / 4);
        const bool up = r == &p.up;
        const POINT tri[3] = {{cx - s, up ? cy + s / 2 : cy - s / 2},
                              {cx + s, up ? cy + s / 2 : cy - s / 2},
                              {cx, up ? cy - s / 2 - 1 : cy + s / 2 + 1}};
        Polygon(dc, tri, 3);
    }
    // The DC must let go of the brush and pen before they can be deleted.
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(glyphBrush);
    DeleteObject(glyphPen);
    if (p.hasThumb) {
        RECT t = p.thumb;
        FillRect(dc, &t, face);
        DrawEdge(dc, &t, EDGE_RAISED, BF_RECT);
    }
}
