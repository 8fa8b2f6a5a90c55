#include "markets/FormPictures.h"

#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "win/DC.h"
#include "win/Gdi.h"

#include <cstring>

namespace {

// A side's word ("買進", "賣出") in the side's text colour, bold, in the
// largest size from 16 down to 11 pixels that the piece holds: the sizes the
// face draws from its pixel strikes, whose strokes come out whole in the
// side's colour. Smaller, the face's outlines are smoothed into pale tints of
// it and the word is a mark to search for. Where the piece holds the word in
// none of them (the order bar's narrow side buttons), the side's first
// character ("買", "賣", the buttons' own captions) stands alone in the
// largest of them that holds it.
void PaintSide(HDC hdc, const RECT& rc, int piece)
{
    CDC* dc = CDC::FromHandle(hdc);
    if (!dc || rc.right <= rc.left || rc.bottom <= rc.top) return;
    constexpr int kLargest = 16, kSmallest = 11;
    const CString word = LoadResString(piece == 0 ? 49297 : 49298);
    LOGFONT lf{};
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "新細明體");
    CFont font;
    auto fits = [&](const CString& text, int em) {
        lf.lfHeight = -em;
        font.DeleteObject();
        font.CreateFontIndirect(&lf);
        CFont* old = dc->SelectObject(&font);
        const CSize size = dc->GetTextExtent(text);
        dc->SelectObject(old);
        return size.cx <= rc.right - rc.left && size.cy <= rc.bottom - rc.top;
    };
    CString shown = word;
    bool held = false;
    for (int em = kLargest; em >= kSmallest && !held; --em) held = fits(word, em);
    if (!held && word.GetLength() > 2) {
        shown = word.Left(2);  // one double-byte character
        for (int em = kLargest; em >= kSmallest && !held; --em) held = fits(shown, em);
    }
    if (!held) fits(shown, kSmallest);
    CFont* old = dc->SelectObject(&font);
    const int mode = dc->SetBkMode(TRANSPARENT);
    const COLORREF text = dc->SetTextColor(GetColor(piece == 0 ? 0 : 1));
    CRect box(rc);
    dc->DrawText(shown, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc->SetTextColor(text);
    dc->SetBkMode(mode);
    dc->SelectObject(old);
}

// The quote window's sign: a small chart, its frame and a price line rising
// to the right, scaled to the rectangle from its 16-pixel design.
void PaintQuote(HDC hdc, const RECT& rc, int)
{
    CDC* dc = CDC::FromHandle(hdc);
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    if (!dc || w < 8 || h < 8) return;
    auto at = [&](int x, int y) { return CPoint(rc.left + x * w / 16, rc.top + y * h / 16); };
    CBrush frame(RGB(64, 64, 64));
    CRect panel(at(1, 2), at(15, 14));
    dc->FillSolidRect(&panel, RGB(255, 255, 255));
    dc->FrameRect(&panel, &frame);
    CPen rise(PS_SOLID, 1, RGB(200, 0, 0)), base(PS_SOLID, 1, RGB(0, 0, 160));
    CPen* oldPen = dc->SelectObject(&base);
    dc->MoveTo(at(3, 11));
    dc->LineTo(at(13, 11));
    dc->SelectObject(&rise);
    const POINT line[] = {at(3, 10), at(6, 7), at(9, 8), at(12, 4)};
    dc->Polyline(line, 4);
    dc->SelectObject(oldPen);
}

struct Registration {
    Registration()
    {
        vx::RegisterPicture(markets::kSidePictures, vx::PictureResource{{50, 26}, 2, 0xC0C0C0, &PaintSide});
        vx::RegisterPicture(markets::kQuotePicture, vx::PictureResource{{16, 16}, 1, 0xC0C0C0, &PaintQuote});
    }
    ~Registration()
    {
        vx::UnregisterPicture(markets::kSidePictures);
        vx::UnregisterPicture(markets::kQuotePicture);
    }
};
const Registration kPictures;

}  // namespace
