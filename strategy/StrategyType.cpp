// The strategy picture control, and the strategy pictures themselves: each of
// the fifteen pictures of the strategy table is drawn as the payoff line of its
// strategy at expiry (profit up, the underlying's price to the right) over the
// zero line; the crosshair mark of a picture the classifier named is a red
// circle with a cross.
#include "strategy/StrategyType.h"

#include "frame/TradeColor.h"
#include "win/DC.h"
#include "xtp/XtpImageManager.h"
#include "xtp/XtpManagers.h"

#include <vector>

IMPLEMENT_DYNAMIC(CStrategyType, CStatic)

BEGIN_MESSAGE_MAP(CStrategyType, CStatic)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

namespace {

constexpr UINT kStrategyPictures = 50807;  // 96 x 48 pieces, one per picture index
constexpr int kCrosshairSize = 30;
constexpr int kBorderColor = 54;  // the toolkit colour of the picture's frame

struct Pt { double x, y; };  // 0..4 across, 0..4 up; the zero line is y = 2

// Payoff lines by picture index.
const std::vector<Pt>& PayoffLine(int index) {
    static const std::vector<Pt> lines[] = {
        {{0, 1}, {1.5, 1}, {2.5, 3}, {4, 3}},                    // 0 bull call spread
        {{0, 1}, {1.5, 1}, {2.5, 3}, {4, 3}},                    // 1 bull put spread
        {{0, 0.5}, {4, 3.5}},                                    // 2 reversal
        {{0, 3}, {1.5, 3}, {2.5, 1}, {4, 1}},                    // 3 bear call spread
        {{0, 3}, {1.5, 3}, {2.5, 1}, {4, 1}},                    // 4 bear put spread
        {{0, 3.5}, {4, 0.5}},                                    // 5 conversion
        {{0, 3.5}, {2, 0.8}, {4, 3.5}},                          // 6 long straddle
        {{0, 3.5}, {1.4, 1}, {2.6, 1}, {4, 3.5}},                // 7 long strangle
        {{0, 0.5}, {2, 3.2}, {4, 0.5}},                          // 8 short straddle
        {{0, 0.5}, {1.4, 3}, {2.6, 3}, {4, 0.5}},                // 9 short strangle
        {{0, 1.2}, {1.2, 1.4}, {2, 3.2}, {2.8, 1.4}, {4, 1.2}},  // 10 long call calendar
        {{0, 1.2}, {1.2, 1.4}, {2, 3.2}, {2.8, 1.4}, {4, 1.2}},  // 11 long put calendar
        {{0, 2.8}, {1.2, 2.6}, {2, 0.8}, {2.8, 2.6}, {4, 2.8}},  // 12 short call calendar
        {{0, 2.8}, {1.2, 2.6}, {2, 0.8}, {2.8, 2.6}, {4, 2.8}},  // 13 short put calendar
        {{0, 2}, {1, 3}, {2, 1}, {3, 3}, {4, 2}},                // 14 custom
    };
    static const std::vector<Pt> none;
    return index >= 0 && index < static_cast<int>(sizeof lines / sizeof lines[0]) ? lines[index] : none;
}

void PaintStrategyPicture(HDC hdc, const RECT& rc, int index) {
    CDC* dc = CDC::FromHandle(hdc);
    const CRect box(rc);
    if (!dc || box.IsRectEmpty()) return;
    const int w = box.Width() - 1, h = box.Height() - 1;
    auto at = [&](Pt p) {
        return POINT{box.left + static_cast<LONG>(p.x * w / 4), box.bottom - 1 - static_cast<LONG>(p.y * h / 4)};
    };
    CPen axis(PS_SOLID, 1, RGB(128, 128, 128));
    CPen* oldPen = dc->SelectObject(&axis);
    const POINT a0 = at({0, 2}), a1 = at({4, 2});
    dc->MoveTo(a0.x, a0.y);
    dc->LineTo(a1.x, a1.y);
    const std::vector<Pt>& line = PayoffLine(index);
    std::vector<POINT> pts;
    for (const Pt& p : line) pts.push_back(at(p));
    CPen payoff(PS_SOLID, 2, RGB(0, 0, 160));
    dc->SelectObject(&payoff);
    if (pts.size() > 1) dc->Polyline(pts.data(), static_cast<int>(pts.size()));
    dc->SelectObject(oldPen);
}

void PaintCrosshair(CDC& dc, int x, int y) {
    CPen pen(PS_SOLID, 1, RGB(200, 0, 0));
    CPen* old = dc.SelectObject(&pen);
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    const int s = kCrosshairSize;
    dc.Ellipse(x + 5, y + 5, x + s - 5, y + s - 5);
    dc.MoveTo(x + s / 2, y + 2);
    dc.LineTo(x + s / 2, y + s - 2);
    dc.MoveTo(x + 2, y + s / 2);
    dc.LineTo(x + s - 2, y + s / 2);
    dc.SelectObject(oldBrush);
    dc.SelectObject(old);
}

// The painter lives in this module: registered while the module is loaded.
struct PictureRegistration {
    PictureRegistration() { CXTPImageManagerIcon::SetPicturePainter(kStrategyPictures, &PaintStrategyPicture); }
    ~PictureRegistration() { CXTPImageManagerIcon::SetPicturePainter(kStrategyPictures, nullptr); }
};
const PictureRegistration kPictures;

}  // namespace

BOOL CStrategyType::OnEraseBkgnd(CDC*) {
    m_clrBorder = XTPColorManager()->GetColor(kBorderColor);
    return TRUE;
}

LRESULT CStrategyType::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PaintPicture();
        return 0;
    }
    return CStatic::WindowProc(message, wParam, lParam);
}

void CStrategyType::PaintPicture() {
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CMemDC dc(paint, client);
    const COLORREF top = GetColor(6), bottom = GetColor(4);
    TRIVERTEX v[2] = {
        {client.left, client.top, static_cast<COLOR16>(GetRValue(top) << 8), static_cast<COLOR16>(GetGValue(top) << 8),
         static_cast<COLOR16>(GetBValue(top) << 8), 0},
        {client.right, client.bottom, static_cast<COLOR16>(GetRValue(bottom) << 8),
         static_cast<COLOR16>(GetGValue(bottom) << 8), static_cast<COLOR16>(GetBValue(bottom) << 8), 0},
    };
    GRADIENT_RECT mesh{0, 1};
    dc.GradientFill(v, 2, &mesh, 1, GRADIENT_FILL_RECT_V);
    if (m_hIcon) {
        DrawIconEx(dc, client.left, client.top, m_hIcon, client.Width(), client.Height(), 0, nullptr, DI_NORMAL);
        PaintCrosshair(dc, client.left, client.top);
    } else if (HICON icon = GetIcon()) {
        // What the static itself paints: the icon it was given, over the control.
        DrawIconEx(dc, client.left, client.top, icon, client.Width(), client.Height(), 0, nullptr, DI_NORMAL);
    }
    CBrush border(m_clrBorder);
    dc.FrameRect(&client, &border);
}
