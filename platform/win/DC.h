// The framework's device-context wrappers: CDC over an HDC, CClientDC, CWindowDC
// and CPaintDC for a window, and CMemDC, a memory DC over a rectangle of another
// DC that is copied onto it when the CMemDC goes (double buffering).
//
// The window wrappers take any window object with GetSafeHwnd() (CWnd and its
// kin), or a plain HWND.
#pragma once

#include "win/GdiObject.h"
#include "win/String.h"

// Holds a device context and passes drawing calls on to the Win32 functions of the same kind.
// Whether the DC is deleted with the wrapper depends on m_owned, which only CreateCompatibleDC
// sets; a DC that came from a window is given back by the derived classes below, each in its own
// way.
class CDC {
public:
    HDC m_hDC = nullptr;
    // Kept equal to m_hDC wherever this class sets it; the methods here draw and query through
    // m_hDC alone.
    HDC m_hAttribDC = nullptr;

    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    // A DC that was merely attached is left alone, since whoever obtained it has to release it.
    virtual ~CDC() {
        if (m_hDC && m_owned) ::DeleteDC(m_hDC);
    }

    HDC GetSafeHdc() const { return this ? m_hDC : nullptr; }
    operator HDC() const { return m_hDC; }
    // Refuses null and keeps the handle it had, so the result of a Win32 call can be passed
    // straight in and a failure shows in the return value. It does not take ownership.
    BOOL Attach(HDC h) {
        if (!h) return FALSE;
        m_hDC = m_hAttribDC = h;
        return TRUE;
    }
    // Hands the DC to the caller together with the duty to release it: with the handle and m_owned
    // cleared, the destructor does nothing.
    HDC Detach() {
        HDC h = m_hDC;
        m_hDC = m_hAttribDC = nullptr;
        m_owned = false;
        return h;
    }
    static CDC* FromHandle(HDC h);

    // A null dc asks for a memory DC compatible with the screen. Ownership is taken only once
    // there is a handle to own.
    BOOL CreateCompatibleDC(CDC* dc) {
        if (!Attach(::CreateCompatibleDC(dc ? dc->m_hDC : nullptr))) return FALSE;
        m_owned = true;
        return TRUE;
    }
    BOOL DeleteDC() {
        if (!m_hDC) return FALSE;
        m_owned = false;
        // Detach empties the wrapper before the DC is deleted, so the destructor cannot delete it
        // a second time.
        return ::DeleteDC(Detach());
    }

    // Objects
    CGdiObject* SelectObject(CGdiObject* o) { return CGdiObject::FromHandle(::SelectObject(m_hDC, o ? o->m_hObject : nullptr)); }
    // Like the overloads for the other object classes, returns the object selected before, as a
    // wrapper from FromHandle, or null if there was none. Keep it and select it again before the
    // new object is destroyed, since GDI objects should not be deleted while a DC uses them.
    CFont* SelectObject(CFont* f) { return CFont::FromHandle(static_cast<HFONT>(::SelectObject(m_hDC, f ? f->m_hObject : nullptr))); }
    CPen* SelectObject(CPen* p) { return CPen::FromHandle(static_cast<HPEN>(::SelectObject(m_hDC, p ? p->m_hObject : nullptr))); }
    CBrush* SelectObject(CBrush* b) { return CBrush::FromHandle(static_cast<HBRUSH>(::SelectObject(m_hDC, b ? b->m_hObject : nullptr))); }
    CBitmap* SelectObject(CBitmap* b) { return CBitmap::FromHandle(static_cast<HBITMAP>(::SelectObject(m_hDC, b ? b->m_hObject : nullptr))); }
    // The raw form makes no wrapper, neither for the new object nor for the one it returns.
    HGDIOBJ SelectObject(HGDIOBJ h) { return ::SelectObject(m_hDC, h); }
    CGdiObject* SelectStockObject(int index) { return CGdiObject::FromHandle(::SelectObject(m_hDC, ::GetStockObject(index))); }
    CFont* GetCurrentFont() const { return CFont::FromHandle(static_cast<HFONT>(::GetCurrentObject(m_hDC, OBJ_FONT))); }
    CPen* GetCurrentPen() const { return CPen::FromHandle(static_cast<HPEN>(::GetCurrentObject(m_hDC, OBJ_PEN))); }
    CBrush* GetCurrentBrush() const { return CBrush::FromHandle(static_cast<HBRUSH>(::GetCurrentObject(m_hDC, OBJ_BRUSH))); }
    CBitmap* GetCurrentBitmap() const { return CBitmap::FromHandle(static_cast<HBITMAP>(::GetCurrentObject(m_hDC, OBJ_BITMAP))); }
    // A null region removes the clip region, so the whole surface can be drawn on again.
    int SelectClipRgn(CRgn* rgn) { return ::SelectClipRgn(m_hDC, rgn ? HRGN(*rgn) : nullptr); }

    // State
    int SaveDC() { return ::SaveDC(m_hDC); }
    // Takes the number SaveDC returned, or a negative one counted back from the latest save: -1
    // restores the last state saved.
    BOOL RestoreDC(int saved) { return ::RestoreDC(m_hDC, saved); }
    int GetDeviceCaps(int index) const { return ::GetDeviceCaps(m_hDC, index); }
    COLORREF SetTextColor(COLORREF c) { return ::SetTextColor(m_hDC, c); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hDC); }
    COLORREF SetBkColor(COLORREF c) { return ::SetBkColor(m_hDC, c); }
    COLORREF GetBkColor() const { return ::GetBkColor(m_hDC); }
    int SetBkMode(int mode) { return ::SetBkMode(m_hDC, mode); }
    int GetBkMode() const { return ::GetBkMode(m_hDC); }
    UINT SetTextAlign(UINT a) { return ::SetTextAlign(m_hDC, a); }
    int SetROP2(int rop) { return ::SetROP2(m_hDC, rop); }
    int SetMapMode(int mode) { return ::SetMapMode(m_hDC, mode); }
    // Returns the origin that was set before, so the caller can put it back after drawing. The
    // other origin setters and MoveTo return their old value in the same way.
    CPoint SetViewportOrg(int x, int y) { CPoint p; ::SetViewportOrgEx(m_hDC, x, y, &p); return p; }
    CPoint SetViewportOrg(POINT pt) { return SetViewportOrg(pt.x, pt.y); }
    CPoint OffsetViewportOrg(int dx, int dy) { CPoint p; ::OffsetViewportOrgEx(m_hDC, dx, dy, &p); return p; }
    CPoint GetViewportOrg() const { CPoint p; ::GetViewportOrgEx(m_hDC, &p); return p; }
    // Sets the logical point that falls on the viewport origin. In the default mapping mode with
    // the viewport at (0, 0), SetWindowOrg(100, 50) puts logical (110, 60) on device pixel (10,
    // 10); CMemDC relies on this.
    CPoint SetWindowOrg(int x, int y) { CPoint p; ::SetWindowOrgEx(m_hDC, x, y, &p); return p; }
    CPoint SetWindowOrg(POINT pt) { return SetWindowOrg(pt.x, pt.y); }
    CPoint GetWindowOrg() const { CPoint p; ::GetWindowOrgEx(m_hDC, &p); return p; }
    void LPtoDP(LPPOINT pts, int n = 1) const { ::LPtoDP(m_hDC, pts, n); }
    // A RECT is laid out as two POINTs, (left, top) and (right, bottom), so it is converted in
    // place as an array of two.
    void LPtoDP(LPRECT rc) const { ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(rc), 2); }
    void DPtoLP(LPPOINT pts, int n = 1) const { ::DPtoLP(m_hDC, pts, n); }
    void DPtoLP(LPRECT rc) const { ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(rc), 2); }

    // Clipping
    int IntersectClipRect(int l, int t, int r, int b) { return ::IntersectClipRect(m_hDC, l, t, r, b); }
    // The rectangle is read without a check, so it must not be null; the same goes for the other
    // overloads that unpack a rectangle into four numbers.
    int IntersectClipRect(LPCRECT rc) { return IntersectClipRect(rc->left, rc->top, rc->right, rc->bottom); }
    int ExcludeClipRect(int l, int t, int r, int b) { return ::ExcludeClipRect(m_hDC, l, t, r, b); }
    int ExcludeClipRect(LPCRECT rc) { return ExcludeClipRect(rc->left, rc->top, rc->right, rc->bottom); }
    int GetClipBox(LPRECT rc) const { return ::GetClipBox(m_hDC, rc); }
    BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }

    // Lines and shapes
    CPoint MoveTo(int x, int y) { CPoint p; ::MoveToEx(m_hDC, x, y, &p); return p; }
    CPoint MoveTo(POINT pt) { return MoveTo(pt.x, pt.y); }
    // Draws from the current position up to the end point, leaving that last pixel out, and makes
    // the point the new current position.
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT pt) { return LineTo(pt.x, pt.y); }
    CPoint GetCurrentPosition() const { CPoint p; ::GetCurrentPositionEx(m_hDC, &p); return p; }
    BOOL Polyline(const POINT* pts, int n) { return ::Polyline(m_hDC, pts, n); }
    // Joins the last point to the first and fills the inside with the current brush, whereas
    // Polyline leaves the figure open and unfilled.
    BOOL Polygon(const POINT* pts, int n) { return ::Polygon(m_hDC, pts, n); }
    BOOL Rectangle(int l, int t, int r, int b) { return ::Rectangle(m_hDC, l, t, r, b); }
    BOOL Rectangle(LPCRECT rc) { return Rectangle(rc->left, rc->top, rc->right, rc->bottom); }
    // pt holds the width and height of the ellipse that rounds the corners, not a position.
    BOOL RoundRect(LPCRECT rc, POINT pt) { return ::RoundRect(m_hDC, rc->left, rc->top, rc->right, rc->bottom, pt.x, pt.y); }
    BOOL Ellipse(int l, int t, int r, int b) { return ::Ellipse(m_hDC, l, t, r, b); }
    BOOL Ellipse(LPCRECT rc) { return Ellipse(rc->left, rc->top, rc->right, rc->bottom); }
    // Paints with the brush given here, not the one selected into the DC. The right and bottom
    // edges of the rectangle are left out.
    void FillRect(LPCRECT rc, CBrush* b) { ::FillRect(m_hDC, rc, b ? HBRUSH(*b) : nullptr); }
    void FrameRect(LPCRECT rc, CBrush* b) { ::FrameRect(m_hDC, rc, b ? HBRUSH(*b) : nullptr); }
    void InvertRect(LPCRECT rc) { ::InvertRect(m_hDC, rc); }
    // Drawn by inverting, so a second call with the same rectangle takes the focus mark away
    // again.
    void DrawFocusRect(LPCRECT rc) { ::DrawFocusRect(m_hDC, rc); }
    // The rectangle is not const because BF_ADJUST in flags shrinks it to the area inside the
    // edge.
    BOOL DrawEdge(LPRECT rc, UINT edge, UINT flags) { return ::DrawEdge(m_hDC, rc, edge, flags); }
    BOOL DrawFrameControl(LPRECT rc, UINT type, UINT state) { return ::DrawFrameControl(m_hDC, rc, type, state); }
    BOOL GradientFill(TRIVERTEX* v, ULONG nv, void* mesh, ULONG nm, ULONG mode) { return ::GradientFill(m_hDC, v, nv, mesh, nm, mode); }
    COLORREF SetPixel(int x, int y, COLORREF c) { return ::SetPixel(m_hDC, x, y, c); }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    BOOL PatBlt(int x, int y, int cx, int cy, DWORD rop) { return ::PatBlt(m_hDC, x, y, cx, cy, rop); }
    // src may be null for raster operations that read no source, such as BLACKNESS.
    BOOL BitBlt(int x, int y, int cx, int cy, CDC* src, int sx, int sy, DWORD rop) {
        return ::BitBlt(m_hDC, x, y, cx, cy, src ? src->m_hDC : nullptr, sx, sy, rop);
    }
    BOOL StretchBlt(int x, int y, int cx, int cy, CDC* src, int sx, int sy, int scx, int scy, DWORD rop) {
        return ::StretchBlt(m_hDC, x, y, cx, cy, src ? src->m_hDC : nullptr, sx, sy, scx, scy, rop);
    }

    // Like the framework's: fills with an opaque text-out, so the background colour
    // stays set to the fill colour afterwards.
    void FillSolidRect(LPCRECT rc, COLORREF c) {
        ::SetBkColor(m_hDC, c);
        ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, rc, nullptr, 0, nullptr);
    }
    // A negative size reaches left or up from the given point, as normalizing swaps the edges: x =
    // 30 with cx = -1 covers 29 to 30. Draw3dRect depends on it.
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF c) {
        CRect r(x, y, x + cx, y + cy);
        r.NormalizeRect();
        FillSolidRect(&r, c);
    }
    // The top and left edges stop one pixel short, which leaves the top right and bottom left
    // corner pixels to the bottomRight colour. The background colour stays at bottomRight
    // afterwards.
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight) {
        FillSolidRect(x, y, cx - 1, 1, topLeft);
        FillSolidRect(x, y, 1, cy - 1, topLeft);
        // For x = 10 and cx = 20 this fills column 29, the last one inside the rectangle.
        FillSolidRect(x + cx, y, -1, cy, bottomRight);
        FillSolidRect(x, y + cy, cx, -1, bottomRight);
    }
    void Draw3dRect(LPCRECT rc, COLORREF topLeft, COLORREF bottomRight) {
        Draw3dRect(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top, topLeft, bottomRight);
    }

    // Text
    BOOL TextOut(int x, int y, LPCSTR s, int n) { return ::TextOutA(m_hDC, x, y, s, n); }
    BOOL TextOut(int x, int y, const CString& s) { return TextOut(x, y, s, s.GetLength()); }
    BOOL ExtTextOut(int x, int y, UINT opt, LPCRECT rc, LPCSTR s, UINT n, const INT* dx) {
        return ::ExtTextOutA(m_hDC, x, y, opt, rc, s, n, dx);
    }
    BOOL ExtTextOut(int x, int y, UINT opt, LPCRECT rc, const CString& s, const INT* dx) {
        return ExtTextOut(x, y, opt, rc, s, static_cast<UINT>(s.GetLength()), dx);
    }
    // An n of -1 means a null-terminated string. With DT_CALCRECT nothing is drawn and rc receives
    // the size the text needs, which is why it is not const.
    int DrawText(LPCSTR s, int n, LPRECT rc, UINT fmt) { return ::DrawTextA(m_hDC, s, n, rc, fmt); }
    int DrawText(const CString& s, LPRECT rc, UINT fmt) { return DrawText(s, s.GetLength(), rc, fmt); }
    // Measures with the font selected now, so select the font the text will be drawn in first.
    CSize GetTextExtent(LPCSTR s, int n) const { CSize sz; ::GetTextExtentPoint32A(m_hDC, s, n, &sz); return sz; }
    CSize GetTextExtent(const CString& s) const { return GetTextExtent(s, s.GetLength()); }
    CSize GetOutputTextExtent(const CString& s) const { return GetTextExtent(s); }
    BOOL GetTextMetrics(LPTEXTMETRICA tm) const { return ::GetTextMetricsA(m_hDC, tm); }
    int GetTextFace(int n, LPSTR out) const { return ::GetTextFaceA(m_hDC, n, out); }

protected:
    bool m_owned = false;  // a memory DC this wrapper made
};

// A DC for a window's client area, held for the life of the object. A null window object ends up
// as a null HWND, for which GetDC gives the DC of the whole screen.
class CClientDC : public CDC {
public:
    explicit CClientDC(HWND wnd) : m_hWnd(wnd) { Attach(::GetDC(wnd)); }
    template <class W>
    explicit CClientDC(W* wnd) : CClientDC(wnd ? wnd->GetSafeHwnd() : HWND(nullptr)) {}
    // Detach hands back the handle and empties the wrapper, so the DC is released to its window
    // and not deleted by the base destructor.
    ~CClientDC() override { ::ReleaseDC(m_hWnd, Detach()); }
    HWND m_hWnd;
};

// Like CClientDC but for the whole window, with its frame and caption: (0, 0) is the window's top
// left corner, not the client area's.
class CWindowDC : public CDC {
public:
    explicit CWindowDC(HWND wnd) : m_hWnd(wnd) { Attach(::GetWindowDC(wnd)); }
    template <class W>
    explicit CWindowDC(W* wnd) : CWindowDC(wnd ? wnd->GetSafeHwnd() : HWND(nullptr)) {}
    ~CWindowDC() override { ::ReleaseDC(m_hWnd, Detach()); }
    HWND m_hWnd;
};

// Brackets the handling of WM_PAINT: BeginPaint in the constructor validates the update region and
// limits drawing to it, and EndPaint follows in the destructor. Use it only while handling that
// message.
class CPaintDC : public CDC {
public:
    explicit CPaintDC(HWND wnd) : m_hWnd(wnd) { Attach(::BeginPaint(wnd, &m_ps)); }
    template <class W>
    explicit CPaintDC(W* wnd) : CPaintDC(wnd ? wnd->GetSafeHwnd() : HWND(nullptr)) {}
    ~CPaintDC() override {
        // EndPaint gives back the DC named in m_ps, so the wrapper only lets go of its handle.
        Detach();
        ::EndPaint(m_hWnd, &m_ps);
    }
    HWND m_hWnd;
    // Filled by BeginPaint and needed unchanged by EndPaint; rcPaint in it is the area to be
    // redrawn.
    PAINTSTRUCT m_ps{};
};

// Draws into a bitmap of the rectangle's size, with the same logical coordinates
// as the target, and copies it onto the target when it goes.
class CMemDC : public CDC {
public:
    // Copies the target's present content and its font into the buffer; the pen, brush and text
    // colours start at the defaults of a new DC.
    CMemDC(CDC& target, const CRect& rect);
    CMemDC(CDC& target, const RECT* rect) : CMemDC(target, CRect(rect)) {}
    ~CMemDC() override;
    // Returns the buffer itself, not the target, so drawing through it or through the arrow
    // operator appears on the target only when this object is destroyed.
    CDC& GetDC() { return *this; }
    CDC* operator->() { return this; }

private:
    // Held by reference and drawn on in the destructor, so the target must outlive this object.
    CDC& m_target;
    CRect m_rect;
    CBitmap m_bitmap;
    // The bitmap the memory DC was created with, kept so the destructor can select it back.
    CBitmap* m_oldBitmap = nullptr;
};
