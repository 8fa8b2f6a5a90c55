// Image-manager pictures: live icons by handle, and the painters that draw the
// pieces of a bitmap.
#include "xtp/XtpImageManager.h"

#include "win/Gdi.h"
#include "win/GdiObject.h"

#include <cstdio>
#include <set>

namespace {

// A static inside a function is built on first use, so icons can register however early they are
// created.
std::set<const CXTPImageManagerIcon*>& LiveIcons() {
    static std::set<const CXTPImageManagerIcon*> icons;
    return icons;
}

std::map<UINT, CXTPImageManagerIcon::PicturePainter>& Painters() {
    static std::map<UINT, CXTPImageManagerIcon::PicturePainter> painters;
    return painters;
}

// False tells the caller that the handle is not a live icon of this kind.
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
    // Every icon installs the same function, so repeating it changes nothing.
    vx::SetIconPainter(&PaintIcon);
}

CXTPImageManagerIcon::~CXTPImageManagerIcon() { LiveIcons().erase(this); }

CXTPImageManagerIcon* CXTPImageManagerIcon::FromHandle(HICON hIcon) {
    auto* p = reinterpret_cast<CXTPImageManagerIcon*>(hIcon);
    // The pointer is only looked up, not followed, so a foreign handle or that of a destroyed icon
    // gives null.
    return LiveIcons().count(p) ? p : nullptr;
}

void CXTPImageManagerIcon::SetPicturePainter(UINT nIDBitmap, PicturePainter painter) {
    if (painter) Painters()[nIDBitmap] = painter;
    else Painters().erase(nIDBitmap);
}

void CXTPImageManagerIcon::Draw(HDC dc, const RECT& rc) const {
    // A painter set through SetPicturePainter wins over the picture resource with the same id.
    auto it = Painters().find(m_nIDBitmap);
    if (it != Painters().end()) {
        it->second(dc, rc, m_nImage);
        return;
    }
    if (const vx::PictureResource* picture = vx::FindPicture(m_nIDBitmap)) {
        picture->painter(dc, rc, m_nImage);
        return;
    }
    // No painter: a grey box with the piece number, so the place shows.
    HBRUSH frame = CreateSolidBrush(RGB(128, 128, 128));
    FrameRect(dc, &rc, frame);
    DeleteObject(frame);
    char text[16];
    std::snprintf(text, sizeof text, "%d", m_nImage);
    // DrawTextA takes a rectangle it may change, so it gets a copy.
    RECT r = rc;
    SetBkMode(dc, TRANSPARENT);
    DrawTextA(dc, text, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// ---- the framework's image list ---------------------------------------------------

BOOL CImageList::Create(int cx, int cy, UINT, int, int) {
    // A bad size returns before the existing list is touched; a good one drops the old images,
    // which were cut to the old size.
    if (cx <= 0 || cy <= 0) return FALSE;
    DeleteImageList();
    m_size = CSize(cx, cy);
    m_bCreated = true;
    return TRUE;
}

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) {
    if (!m_bCreated || !pbmImage || !pbmImage->m_hObject) return -1;
    const UINT id = vx::PictureOfBitmap(static_cast<HBITMAP>(pbmImage->m_hObject));
    BITMAP bm{};
    if (!id || !pbmImage->GetBitmap(&bm) || bm.bmWidth < m_size.cx) return -1;
    m_clrMask = crMask;
    const int first = GetImageCount();
    // A strip 70 wide with 16-pixel images gives 4 icons, and the last 6 pixels are left out.
    // Piece numbers restart at 0 for each bitmap, while the returned index counts on from the
    // images already in the list.
    for (int i = 0; i < bm.bmWidth / m_size.cx; ++i)
        m_icons.push_back(std::make_unique<CXTPImageManagerIcon>(0, i, m_size.cx, id));
    return first;
}

HICON CImageList::ExtractIcon(int nImage) const {
    // The list keeps ownership of the icon, so the handle is no longer live once the list is
    // deleted.
    return nImage >= 0 && nImage < GetImageCount() ? m_icons[static_cast<size_t>(nImage)]->GetIcon() : nullptr;
}

BOOL CImageList::DeleteImageList() {
    // Remembered before the reset, so that deleting a list that was not created returns FALSE.
    const bool had = m_bCreated;
    m_icons.clear();
    m_bCreated = false;
    m_size = CSize(0, 0);
    return had ? TRUE : FALSE;
}
