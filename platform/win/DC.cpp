// Temporary wrappers of the GDI wrapper classes, and CMemDC.
#include "win/DC.h"

#include "win/GdiInternal.h"
#include "win/WinApi.h"

#include <cstring>
#include <map>
#include <memory>

namespace {
// Temporary wrappers never delete their handle.
template <class Base>
struct NotOwning : Base {
    // Runs before the base destructors, which then find a null handle and have nothing to delete.
    ~NotOwning() override { this->m_hObject = nullptr; }
};

// One slot per handle. The map is allocated and not destroyed, so wrappers stay usable while other
// statics are torn down at exit.
std::map<void*, std::unique_ptr<CGdiObject>>& Wrappers() {
    static auto* m = new std::map<void*, std::unique_ptr<CGdiObject>>;
    return *m;
}

template <class T>
T* Wrap(HGDIOBJ h) {
    if (!h) return nullptr;
    auto& slot = Wrappers()[h];
    // A wrapper of another class in the slot, say a plain CGdiObject where a CFont is asked for,
    // is replaced, and pointers to it handed out earlier dangle.
    if (!slot || !dynamic_cast<T*>(slot.get())) {
        if (slot) slot->m_hObject = nullptr;
        slot = std::make_unique<NotOwning<T>>();
        slot->m_hObject = h;
    }
    return static_cast<T*>(slot.get());
}
}  // namespace

// Drops the wrapper so that a later object given the same handle value does not meet the old one.
void vx::gdi::ForgetTemporaryWrapper(HGDIOBJ h) {
    auto& m = Wrappers();
    auto it = m.find(h);
    if (it == m.end()) return;
    it->second->m_hObject = nullptr;
    m.erase(it);
}

CGdiObject* CGdiObject::FromHandle(HGDIOBJ h) {
    if (!h) return nullptr;
    auto it = Wrappers().find(h);
    if (it != Wrappers().end()) return it->second.get();
    switch (::GetObjectType(h)) {
        case OBJ_FONT: return Wrap<CFont>(h);
        case OBJ_PEN: return Wrap<CPen>(h);
        case OBJ_BRUSH: return Wrap<CBrush>(h);
        case OBJ_BITMAP: return Wrap<CBitmap>(h);
        case OBJ_REGION: return Wrap<CRgn>(h);
        default: return Wrap<CGdiObject>(h);
    }
}
CFont* CFont::FromHandle(HFONT h) { return Wrap<CFont>(h); }
CPen* CPen::FromHandle(HPEN h) { return Wrap<CPen>(h); }
CBrush* CBrush::FromHandle(HBRUSH h) { return Wrap<CBrush>(h); }
CBitmap* CBitmap::FromHandle(HBITMAP h) { return Wrap<CBitmap>(h); }
CRgn* CRgn::FromHandle(HRGN h) { return Wrap<CRgn>(h); }

BOOL CFont::CreatePointFontIndirect(const LOGFONTA* lf, CDC* dc) {
    if (!lf) return FALSE;
    LOGFONTA l = *lf;
    // An lfHeight of 90 at 96 dpi gives 90 * 96 / 720 = 12, stored as -12; the negative sign asks
    // for character height, not cell height.
    int dpi = dc ? dc->GetDeviceCaps(LOGPIXELSY) : vx::GetScreenDpi();
    // lfHeight holds tenths of a point here.
    l.lfHeight = -MulDiv(std::abs(lf->lfHeight), dpi, 720);
    return CreateFontIndirect(&l);
}

BOOL CFont::CreatePointFont(int pointSize, LPCSTR face, CDC* dc) {
    LOGFONTA lf{};
    lf.lfHeight = pointSize;
    lf.lfCharSet = DEFAULT_CHARSET;
    if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreatePointFontIndirect(&lf, dc);
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int cx, int cy) {
    return Attach(::CreateCompatibleBitmap(dc ? dc->m_hDC : nullptr, cx, cy));
}

CDC* CDC::FromHandle(HDC h) {
    if (!h) return nullptr;
    static std::map<HDC, std::unique_ptr<CDC>> dcs;
    auto& slot = dcs[h];
    if (!slot) slot = std::make_unique<CDC>();
    // Set on each call, so a cached wrapper that was detached works again. m_owned stays false, so
    // the wrapper does not delete the DC.
    slot->m_hDC = slot->m_hAttribDC = h;
    return slot.get();
}

CMemDC::CMemDC(CDC& target, const CRect& rect) : m_target(target), m_rect(rect) {
    CreateCompatibleDC(&target);
    // Made from the target, because a new memory DC holds only a monochrome bitmap. An empty
    // rectangle still gets one pixel.
    m_bitmap.CreateCompatibleBitmap(&target, std::max(1, rect.Width()), std::max(1, rect.Height()));
    m_oldBitmap = SelectObject(&m_bitmap);
    // For a rectangle at (100, 50), logical (110, 60) lands on bitmap pixel (10, 10).
    SetWindowOrg(rect.left, rect.top);
    // Start from what the target shows, as a buffered paint does.
    BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &target, rect.left, rect.top, SRCCOPY);
    SelectObject(target.GetCurrentFont());
}

CMemDC::~CMemDC() {
    m_target.BitBlt(m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height(), this, m_rect.left, m_rect.top, SRCCOPY);
    // The bitmap has to leave the DC before m_bitmap is destroyed; the base destructor deletes the
    // DC after that.
    SelectObject(m_oldBitmap);
}
