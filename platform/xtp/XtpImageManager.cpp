// Image-manager pictures: live icons by handle, and the painters that draw the
// pieces of a bitmap.
#include "xtp/XtpImageManager.h"

#include "win/Gdi.h"

#include <cstdio>
#include <set>

namespace {

std::set<const CXTPImageManagerIcon*>& LiveIcons() {
    static std::set<const CXTPImageManagerIcon*> icons;
    return icons;
}

std::map<UINT, CXTPImageManagerIcon::PicturePainter>& Painters() {
    static std::map<UINT, CXTPImageManagerIcon::PicturePainter> painters;
    return painters;
}

bool PaintIcon(HDC dc, HICON icon, const RECT& rc) {
    const CXTPImageManagerIcon* p = CXTPImageManagerIcon::FromHandle(icon);
    if (!p) return false;
    p->Draw(dc, rc);
    return true;
}

}  // namespace

CXTPImageManagerIcon::CXTPImageManagerIcon(UINT nID, int nImage, int nWidth, UINT nIDBitmap)
    : m_nID(nID), m_nImage(nImage), m_nWidth(nWidth), m_nIDBitmap(nIDBitmap) {
    LiveIcons().insert(this);
    vx::SetIconPainter(&PaintIcon);
}

CXTPImageManagerIcon::~CXTPImageManagerIcon() { LiveIcons().erase(this); }

CXTPImageManagerIcon* CXTPImageManagerIcon::FromHandle(HICON hIcon) {
    auto* p = reinterpret_cast<CXTPImageManagerIcon*>(hIcon);
    return LiveIcons().count(p) ? p : nullptr;
}

void CXTPImageManagerIcon::SetPicturePainter(UINT nIDBitmap, PicturePainter painter) {
    if (painter) Painters()[nIDBitmap] = painter;
    else Painters().erase(nIDBitmap);
}

void CXTPImageManagerIcon::Draw(HDC dc, const RECT& rc) const {
    auto it = Painters().find(m_nIDBitmap);
    if (it != Painters().end()) {
        it->second(dc, rc, m_nImage);
        return;
    }
    // No painter: a grey box with the piece number, so the place shows.
    HBRUSH frame = CreateSolidBrush(RGB(128, 128, 128));
    FrameRect(dc, &rc, frame);
    DeleteObject(frame);
    char text[16];
    std::snprintf(text, sizeof text, "%d", m_nImage);
    RECT r = rc;
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
