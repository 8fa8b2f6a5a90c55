// The toolkit's image manager: images keyed by command id, cut from one bitmap
// resource in equal pieces, with a mask colour for transparency. There are no
// bitmaps behind the pieces: the manager records the keys, the piece size and
// the mask, and a picture is drawn by the painter that the bitmap's owner
// registered (CXTPImageManagerIcon::SetPicturePainter).
#pragma once

#include "win/Geometry.h"
#include "win/WinTypes.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

// One picture of an image-manager entry at one size: the entry it stands for,
// its piece of the bitmap and its width in pixels. Its handle (GetIcon) is an
// HICON that DrawIconEx and icon statics draw: with the picture painter
// registered for its bitmap, else as a framed box with its piece number.
class CXTPImageManagerIcon {
public:
    CXTPImageManagerIcon(UINT nID, int nImage, int nWidth, UINT nIDBitmap = 0);
    ~CXTPImageManagerIcon();
    CXTPImageManagerIcon(const CXTPImageManagerIcon&) = delete;
    CXTPImageManagerIcon& operator=(const CXTPImageManagerIcon&) = delete;
    UINT GetID() const { return m_nID; }
    int GetImageIndex() const { return m_nImage; }
    int GetWidth() const { return m_nWidth; }
    UINT GetBitmapID() const { return m_nIDBitmap; }
    HICON GetIcon() const { return reinterpret_cast<HICON>(const_cast<CXTPImageManagerIcon*>(this)); }
    // The live icon of a handle, or null.
    static CXTPImageManagerIcon* FromHandle(HICON hIcon);
    void Draw(HDC dc, const RECT& rc) const;

    // Draws piece nImage of a bitmap over a rectangle (the bitmaps are pictures
    // the module describes in shapes).
    using PicturePainter = void (*)(HDC dc, const RECT& rc, int nImage);
    static void SetPicturePainter(UINT nIDBitmap, PicturePainter painter);

private:
    UINT m_nID;
    int m_nImage;
    int m_nWidth;
    UINT m_nIDBitmap;
};

class CBitmap;

// Image-list flags of the framework (the list keeps no bitmaps of its own).
#define ILC_MASK 0x0001
#define ILC_COLOR24 0x0018

// The framework's image list over the image manager's pictures: an image is a
// piece of a bitmap resource of the library (CBitmap::LoadBitmap), as wide as
// the list's images; its icon is an image-manager picture drawn by the
// bitmap's painter. The list owns its icons until it is emptied or deleted.
class CImageList {
public:
    CImageList() = default;
    ~CImageList() { DeleteImageList(); }
    CImageList(const CImageList&) = delete;
    CImageList& operator=(const CImageList&) = delete;

    BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
    // The pieces of a loaded bitmap as images; the index of the first, -1
    // for a bitmap that is not a picture resource or a list not created.
    int Add(CBitmap* pbmImage, COLORREF crMask);
    int GetImageCount() const { return static_cast<int>(m_icons.size()); }
    // The icon of an image, owned by the list; null outside the list.
    HICON ExtractIcon(int nImage) const;
    BOOL DeleteImageList();
    COLORREF GetMaskColor() const { return m_clrMask; }
    CSize GetImageSize() const { return m_size; }
    bool IsCreated() const { return m_bCreated; }

private:
    bool m_bCreated = false;
    CSize m_size{0, 0};
    COLORREF m_clrMask = 0xC0C0C0;
    std::vector<std::unique_ptr<CXTPImageManagerIcon>> m_icons;
};

class CXTPImageManager {
public:
    struct Image {
        UINT nBitmapID = 0;
        int nIndex = 0;  // piece of the bitmap
        CSize size;
        int nState = 0;
    };

    COLORREF SetMaskColor(COLORREF c) { COLORREF old = m_clrMask; m_clrMask = c; return old; }
    COLORREF GetMaskColor() const { return m_clrMask; }
    // One image per command id, in order; ids of 0 are skipped. FALSE without ids.
    BOOL SetIcons(UINT nIDBitmap, const UINT* ids, int count, CSize size, int state)
    {
        if (!ids || count <= 0) return FALSE;
        for (int i = 0; i < count; ++i)
            if (ids[i]) m_images[ids[i]] = Image{nIDBitmap, i, size, state};
        return TRUE;
    }
    // A bitmap strip cut into count pieces of the size: piece i is image i.
    BOOL SetIconStrip(UINT nIDBitmap, int count, CSize size)
    {
        if (count <= 0) return FALSE;
        for (int i = 0; i < count; ++i) m_images[static_cast<UINT>(i)] = Image{nIDBitmap, i, size, 0};
        return TRUE;
    }
    // The picture of an image at a width, made once and owned by the manager;
    // null for an unknown image.
    CXTPImageManagerIcon* GetIcon(UINT id, int width)
    {
        const Image* image = GetImage(id);
        if (!image) return nullptr;
        auto& icon = m_icons[{id, width}];
        if (!icon) icon = std::make_unique<CXTPImageManagerIcon>(id, image->nIndex, width, image->nBitmapID);
        return icon.get();
    }
    const Image* GetImage(UINT id) const
    {
        auto it = m_images.find(id);
        return it == m_images.end() ? nullptr : &it->second;
    }
    int GetCount() const { return static_cast<int>(m_images.size()); }
    void RemoveAll() { m_images.clear(); m_icons.clear(); }

private:
    COLORREF m_clrMask = 0xC0C0C0;
    std::map<UINT, Image> m_images;
    std::map<std::pair<UINT, int>, std::unique_ptr<CXTPImageManagerIcon>> m_icons;
};
