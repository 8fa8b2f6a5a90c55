// The toolkit's image manager: images keyed by command id, cut from one bitmap
// resource in equal pieces, with a mask colour for transparency. Our views keep
// the images they were given but paint none of them, so the manager records the
// keys, the piece size and the mask; there is no bitmap behind them.
#pragma once

#include "win/Geometry.h"
#include "win/WinTypes.h"

#include <map>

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
    const Image* GetImage(UINT id) const
    {
        auto it = m_images.find(id);
        return it == m_images.end() ? nullptr : &it->second;
    }
    int GetCount() const { return static_cast<int>(m_images.size()); }
    void RemoveAll() { m_images.clear(); }

private:
    COLORREF m_clrMask = 0xC0C0C0;
    std::map<UINT, Image> m_images;
};
