// Window device contexts and pictures of windows.
//
// There is no screen: a window's DC draws into the picture that RenderWindow is
// composing when the window is part of it, and otherwise into a scratch surface of
// the window's size that is dropped when the DC is released. So painting outside a
// picture costs little and shows nowhere, and a picture gets exactly what each
// window's WM_ERASEBKGND and WM_PAINT handlers draw, at the window's place.
#include "win/GdiInternal.h"

#include "win/WinApi.h"
#include "win/Mouse.h"
#include "win/WindowManager.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>


namespace vx::gdi {
Image SurfaceImage(cairo_surface_t* s);
}

using namespace vx::gdi;

namespace {
struct Picture {
    cairo_surface_t* surface = nullptr;
    HWND root = nullptr;
    POINT rootScreen{0, 0};  // the root window's top-left corner on the screen
};
Picture g_picture;
// The window whose frame, erase or paint the picture is drawing now, and
// whether it is drawing that window's standard look.
HWND g_painting = nullptr;
bool g_standardLook = false;

constexpr int kMaxSide = 4096;

bool InPicture(HWND wnd) {
    if (!g_picture.surface || !wnd) return false;
    for (HWND w = wnd; w; w = GetParent(w))
        if (w == g_picture.root) return true;
    return false;
}

POINT ClientOriginOnPicture(HWND wnd) {
    POINT p{0, 0};
    ClientToScreen(wnd, &p);
    return POINT{p.x - g_picture.rootScreen.x, p.y - g_picture.rootScreen.y};
}

// The part of the picture a window may draw on: its own area within the client
// areas of its ancestors.
RECT VisibleOnPicture(HWND wnd, bool whole) {
    CRect area;
    if (whole) {
        CRect wr;
        GetWindowRect(wnd, &wr);
        wr.OffsetRect(-g_picture.rootScreen.x, -g_picture.rootScreen.y);
        area = wr;
    } else {
        CRect cr;
        GetClientRect(wnd, &cr);
        cr.OffsetRect(ClientOriginOnPicture(wnd));
        area = cr;
    }
    for (HWND w = wnd; w && w != g_picture.root;) {
        HWND parent = GetParent(w);
        if (!parent) break;
        CRect pc;
        GetClientRect(parent, &pc);
        pc.OffsetRect(ClientOriginOnPicture(parent));
        CRect a = area;
        area.IntersectRect(&a, &pc);
        w = parent;
    }
    return area;
}

HDC MakeWindowDC(HWND wnd, bool whole) {
    auto* dc = new DC;
    dc->kind = wnd ? DCKind::Window : DCKind::Screen;
    dc->wnd = wnd;
    if (InPicture(wnd)) {
        dc->target = g_picture.surface;
        if (whole) {
            CRect wr;
            GetWindowRect(wnd, &wr);
            dc->origin = POINT{wr.left - g_picture.rootScreen.x, wr.top - g_picture.rootScreen.y};
        } else {
            dc->origin = ClientOriginOnPicture(wnd);
        }
        dc->bounds = VisibleOnPicture(wnd, whole);
    } else {
        CRect r(0, 0, 1, 1);
        if (wnd) {
            if (whole) GetWindowRect(wnd, &r);
            else GetClientRect(wnd, &r);
        }
        int w = std::clamp(r.Width(), 1, kMaxSide), h = std::clamp(r.Height(), 1, kMaxSide);
        dc->target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
        dc->ownsTarget = true;
        dc->bounds = RECT{0, 0, w, h};
    }
    return NewDC(dc);
}
}  // namespace

void vx::gdi::ReleaseWindowDC(DC* dc) { FreeDC(reinterpret_cast<HDC>(dc)); }

HWND vx::gdi::PaintingWindow() { return g_painting; }
bool vx::gdi::PaintingStandardLook() { return g_standardLook; }

HDC GetDC(HWND wnd) { return MakeWindowDC(wnd, false); }
HDC GetWindowDC(HWND wnd) { return MakeWindowDC(wnd, true); }

int ReleaseDC(HWND, HDC h) {
    DC* dc = LookupDC(h);
    if (!dc || dc->kind == DCKind::Memory) return 0;
    FreeDC(h);
    return 1;
}

HDC BeginPaint(HWND wnd, LPPAINTSTRUCT ps) {
    if (!wnd || !IsWindow(wnd)) return nullptr;
    HDC h = GetDC(wnd);
    RECT update{0, 0, 0, 0};
    BOOL erase = FALSE;
    BOOL pending = vx::TakeUpdateRegion(wnd, &update, &erase);
    // A picture repaints the whole window; otherwise only what was invalidated.
    if (!pending || InPicture(wnd)) GetClientRect(wnd, &update);
    if (pending && erase && !InPicture(wnd)) {
        if (!SendMessage(wnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(h), 0)) erase = TRUE;
        else erase = FALSE;
    }
    if (ps) {
        std::memset(ps, 0, sizeof *ps);
        ps->hdc = h;
        ps->rcPaint = update;
        ps->fErase = erase;
    }
    return h;
}

BOOL EndPaint(HWND wnd, const PAINTSTRUCT* ps) {
    if (!ps) return FALSE;
    ReleaseDC(wnd, ps->hdc);
    return TRUE;
}

HWND WindowFromDC(HDC h) {
    DC* dc = LookupDC(h);
    return dc ? dc->wnd : nullptr;
}

namespace {
// The frame, caption and edges between a window's rectangle and its client area.
void PaintNonClient(HWND wnd) {
    CRect wr, cr;
    GetWindowRect(wnd, &wr);
    GetClientRect(wnd, &cr);
    POINT co{0, 0};
    ClientToScreen(wnd, &co);
    CRect client(co.x - wr.left, co.y - wr.top, co.x - wr.left + cr.Width(), co.y - wr.top + cr.Height());
    CRect whole(0, 0, wr.Width(), wr.Height());
    if (client == whole) return;
    auto style = static_cast<DWORD>(GetWindowLongPtr(wnd, GWL_STYLE));
    auto ex = static_cast<DWORD>(GetWindowLongPtr(wnd, GWL_EXSTYLE));
    HDC dc = GetWindowDC(wnd);
    CRect r = whole;
    FillRect(dc, &r, GetSysColorBrush(COLOR_BTNFACE));
    if ((style & WS_CAPTION) == WS_CAPTION || (style & WS_THICKFRAME) || (ex & WS_EX_DLGMODALFRAME)) {
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_ADJUST);
        if ((style & WS_CAPTION) == WS_CAPTION && client.top > r.top + 1) {
            CRect cap(r.left + 1, r.top + 1, r.right - 1, client.top - 1);
            TRIVERTEX v[2] = {{cap.left, cap.top, 0, 0, 0, 0}, {cap.right, cap.bottom, 0, 0, 0, 0}};
            COLORREF a = GetSysColor(COLOR_ACTIVECAPTION), b = GetSysColor(COLOR_GRADIENTACTIVECAPTION);
            v[0].Red = static_cast<COLOR16>(GetRValue(a) << 8);
            v[0].Green = static_cast<COLOR16>(GetGValue(a) << 8);
            v[0].Blue = static_cast<COLOR16>(GetBValue(a) << 8);
            v[1].Red = static_cast<COLOR16>(GetRValue(b) << 8);
            v[1].Green = static_cast<COLOR16>(GetGValue(b) << 8);
            v[1].Blue = static_cast<COLOR16>(GetBValue(b) << 8);
            GRADIENT_RECT gr{0, 1};
            GradientFill(dc, v, 2, &gr, 1, GRADIENT_FILL_RECT_H);
            char title[256] = {0};
            GetWindowTextA(wnd, title, sizeof title);
            LOGFONTA lf{};
            lf.lfHeight = -12;
            // Regular: the 12-pixel Chinese font made bold runs its strokes together.
            lf.lfWeight = FW_NORMAL;
            HFONT f = CreateFontIndirectA(&lf);
            HGDIOBJ old = SelectObject(dc, f);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(COLOR_CAPTIONTEXT));
            CRect tr = cap;
            tr.left += 3;
            DrawTextA(dc, title, -1, &tr, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
            SelectObject(dc, old);
            DeleteObject(f);
        }
    } else {
        if (style & WS_BORDER) {
            FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
            r.DeflateRect(1, 1);
        }
        if (ex & WS_EX_CLIENTEDGE) DrawEdge(dc, &r, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        if (ex & WS_EX_STATICEDGE) DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    }
    vx::PaintScrollBar(wnd, dc);
    ReleaseDC(wnd, dc);
}

void EraseWithClassBrush(HWND wnd, HDC dc) {
    char name[256] = {0};
    if (GetClassNameA(wnd, name, sizeof name) <= 0) return;
    WNDCLASSA wc{};
    auto inst = reinterpret_cast<HINSTANCE>(GetWindowLongPtr(wnd, GWL_HINSTANCE));
    if (!GetClassInfoA(inst, name, &wc) || !wc.hbrBackground) return;
    CRect cr;
    GetClientRect(wnd, &cr);
    FillRect(dc, &cr, wc.hbrBackground);
}

void PaintTree(HWND wnd, bool isRoot) {
    if (!IsWindow(wnd)) return;
    auto style = static_cast<DWORD>(GetWindowLongPtr(wnd, GWL_STYLE));
    if (!isRoot && !(style & WS_VISIBLE)) return;
    const HWND outer = std::exchange(g_painting, wnd);
    PaintNonClient(wnd);
    // The class brush first, as the default erase would paint it; then the
    // window's own erase, which may paint over it or leave it.
    HDC dc = GetDC(wnd);
    EraseWithClassBrush(wnd, dc);
    SendMessage(wnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    // A standard control's own look, under whatever its painting adds.
    g_standardLook = true;
    PaintStandardControl(wnd, dc);
    g_standardLook = false;
    ReleaseDC(wnd, dc);
    SendMessage(wnd, WM_PAINT, 0, 0);
    g_painting = outer;
    std::vector<HWND> children;
    for (HWND c = GetWindow(wnd, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) children.push_back(c);
    for (auto it = children.rbegin(); it != children.rend(); ++it) PaintTree(*it, false);
}
}  // namespace

namespace {
// The pointer's picture laid over a rendered window, when the pointer is over it.
void DrawPointer(HWND wnd, const CRect& wr, vx::Image& img) {
    POINT p{};
    GetCursorPos(&p);
    HWND under = WindowFromPoint(p);
    if (!under || (under != wnd && !IsChild(wnd, under))) return;
    const vx::CursorPicture* picture = vx::CursorPictureOf(GetCursor());
    if (!picture) return;
    const int left = p.x - wr.left - picture->hotspot.x, top = p.y - wr.top - picture->hotspot.y;
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x) {
            const uint32_t px = picture->pixels[static_cast<size_t>(y * picture->width + x)];
            const int ix = left + x, iy = top + y;
            if ((px >> 24) == 0 || ix < 0 || iy < 0 || ix >= img.width || iy >= img.height) continue;
            img.pixels[static_cast<size_t>(iy * img.width + ix)] = px & 0x00FFFFFFu;
        }
}
}  // namespace

vx::Image vx::RenderWindow(HWND wnd, bool withPointer) {
    if (!IsWindow(wnd)) return Image{};
    CRect wr;
    GetWindowRect(wnd, &wr);
    int w = std::clamp(wr.Width(), 1, kMaxSide), h = std::clamp(wr.Height(), 1, kMaxSide);
    Picture saved = g_picture;
    g_picture.surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
    g_picture.root = wnd;
    g_picture.rootScreen = POINT{wr.left, wr.top};
    {
        cairo_t* cr = cairo_create(g_picture.surface);
        SetSource(cr, GetSysColor(COLOR_BTNFACE));
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    PaintTree(wnd, true);
    Image img = SurfaceImage(g_picture.surface);
    cairo_surface_destroy(g_picture.surface);
    g_picture = saved;
    if (withPointer) DrawPointer(wnd, wr, img);
    return img;
}

bool vx::RenderWindowToPng(HWND wnd, const std::string& path, bool withPointer) {
    Image img = RenderWindow(wnd, withPointer);
    return img.SavePng(path);
}
