// The framework's wrappers of GDI objects: CGdiObject and CFont, CPen, CBrush,
// CBitmap, CRgn. A wrapper owns its handle and deletes it when destroyed;
// FromHandle gives a temporary wrapper that lives as long as the handle does.
#pragma once

#include "win/Gdi.h"

// Wraps GDI handles in classes that own them. Each Create method passes a new handle to Attach,
// which turns a null handle into FALSE, and the base destructor deletes whatever is still held.
// The derived classes add no data: they give typed conversions and creation calls over the one
// handle in CGdiObject. Detach is the way to keep a handle alive beyond its wrapper.
class CDC;

class CGdiObject {
public:
    HGDIOBJ m_hObject = nullptr;

    CGdiObject() = default;
    // Not copyable, because two wrappers holding the same handle would both delete it.
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject() { DeleteObject(); }

    HGDIOBJ GetSafeHandle() const { return this ? m_hObject : nullptr; }
    // Lets a wrapper be passed straight to GDI calls. Ownership stays here, so the handle must not
    // be used after the wrapper is gone.
    operator HGDIOBJ() const { return m_hObject; }
    // Takes ownership of h. A null handle changes nothing and returns FALSE. A handle already held
    // is overwritten without being deleted, so call DeleteObject or Detach first when reusing a
    // wrapper.
    BOOL Attach(HGDIOBJ h) {
        if (!h) return FALSE;
        m_hObject = h;
        return TRUE;
    }
    // Gives the handle and the duty to delete it to the caller; the destructor then has nothing to
    // do.
    HGDIOBJ Detach() {
        HGDIOBJ h = m_hObject;
        m_hObject = nullptr;
        return h;
    }
    BOOL DeleteObject() {
        if (!m_hObject) return FALSE;
        // Detach empties the member before the handle is deleted, so a repeated call, or the
        // destructor afterwards, finds null and deletes nothing.
        return ::DeleteObject(Detach());
    }
    int GetObject(int size, LPVOID out) const { return ::GetObjectA(m_hObject, size, out); }
    UINT GetObjectType() const { return static_cast<UINT>(::GetObjectType(m_hObject)); }
    BOOL CreateStockObject(int index) { return Attach(::GetStockObject(index)); }

    static CGdiObject* FromHandle(HGDIOBJ h);
};

class CFont : public CGdiObject {
public:
    // A plain cast without a check of the object's kind; null when nothing is held.
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    BOOL CreateFontIndirect(const LOGFONTA* lf) { return Attach(::CreateFontIndirectA(lf)); }
    BOOL CreateFont(int height, int width, int escapement, int orientation, int weight, BYTE italic, BYTE underline,
                    BYTE strikeOut, BYTE charSet, BYTE outPrecision, BYTE clipPrecision, BYTE quality,
                    BYTE pitchAndFamily, LPCSTR face) {
        return Attach(::CreateFontA(height, width, escapement, orientation, weight, italic, underline, strikeOut,
                                    charSet, outPrecision, clipPrecision, quality, pitchAndFamily, face));
    }
    // Height in tenths of a point, converted with the screen's pixels per inch.
    BOOL CreatePointFont(int pointSize, LPCSTR face, CDC* dc = nullptr);
    BOOL CreatePointFontIndirect(const LOGFONTA* lf, CDC* dc = nullptr);
    int GetLogFont(LOGFONTA* lf) const { return GetObject(sizeof(LOGFONTA), lf); }
    static CFont* FromHandle(HFONT h);
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    // A constructor cannot report failure: if the pen could not be made, m_hObject stays null.
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }
    BOOL CreatePen(int style, int width, COLORREF color) { return Attach(::CreatePen(style, width, color)); }
    BOOL CreatePenIndirect(const LOGPEN* lp) { return Attach(::CreatePenIndirect(lp)); }
    int GetLogPen(LOGPEN* lp) const { return GetObject(sizeof(LOGPEN), lp); }
    static CPen* FromHandle(HPEN h);
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    // Explicit, since COLORREF is a plain integer and any number could otherwise turn into a brush
    // silently.
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
    BOOL CreateSolidBrush(COLORREF color) { return Attach(::CreateSolidBrush(color)); }
    BOOL CreateBrushIndirect(const LOGBRUSH* lb) { return Attach(::CreateBrushIndirect(lb)); }
    // A brush of its own in the colour the system colour has now.
    BOOL CreateSysColorBrush(int index) { return Attach(::CreateSolidBrush(::GetSysColor(index))); }
    int GetLogBrush(LOGBRUSH* lb) const { return GetObject(sizeof(LOGBRUSH), lb); }
    static CBrush* FromHandle(HBRUSH h);
};

class CBitmap : public CGdiObject {
public:
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    BOOL CreateCompatibleBitmap(CDC* dc, int cx, int cy);
    BOOL CreateBitmap(int cx, int cy, UINT planes, UINT bpp, const void* bits) {
        return Attach(::CreateBitmap(cx, cy, planes, bpp, bits));
    }
    int GetBitmap(BITMAP* bm) const { return GetObject(sizeof(BITMAP), bm); }
    // A bitmap resource of the library: a picture registered with the drawing
    // layer (vx::RegisterPicture), drawn at its size.
    BOOL LoadBitmap(UINT nIDResource);
    static CBitmap* FromHandle(HBITMAP h);
};

class CRgn : public CGdiObject {
public:
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
    BOOL CreateRectRgn(int l, int t, int r, int b) { return Attach(::CreateRectRgn(l, t, r, b)); }
    BOOL CreateRectRgnIndirect(LPCRECT rc) { return Attach(::CreateRectRgnIndirect(rc)); }
    // Changes the region in place and keeps the handle, so a region must have been created first.
    void SetRectRgn(int l, int t, int r, int b) { ::SetRectRgn(*this, l, t, r, b); }
    void SetRectRgn(LPCRECT rc) { ::SetRectRgn(*this, rc->left, rc->top, rc->right, rc->bottom); }
    // Stores the result in this wrapper's region, which must already exist. Either source may be
    // null, as with RGN_COPY, which reads only the first.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode) {
        return ::CombineRgn(*this, a ? HRGN(*a) : nullptr, b ? HRGN(*b) : nullptr, mode);
    }
    int GetRgnBox(LPRECT rc) const { return ::GetRgnBox(*this, rc); }
    BOOL PtInRegion(int x, int y) const { return ::PtInRegion(*this, x, y); }
    static CRgn* FromHandle(HRGN h);
};
