// GDI objects, system colours, memory device contexts and the shape drawing of
// the drawing layer. Shapes are drawn without antialiasing, pixel for pixel as
// Windows GDI draws them (right and bottom edges excluded).
#include "win/GdiInternal.h"

#include "win/WinApi.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace vx::gdi {

namespace {
// The set of handles that stand for living objects. It is allocated once and not freed, so
// destructors that run at program exit can still look up and delete their handles.
std::unordered_set<Object*>& Live() {
    static auto* s = new std::unordered_set<Object*>;
    return *s;
}
// Device contexts have a set of their own, because an HDC is cast to DC and the other handles to
// Object. A handle looked up in the wrong set is simply not found.
std::unordered_set<DC*>& LiveDCs() {
    static auto* s = new std::unordered_set<DC*>;
    return *s;
}
// The handles found last: a drawing looks the same DC, font, pen and brush
// up again and again. An entry goes when its handle dies.
Object* g_recentObjects[4] = {};
DC* g_recentDC = nullptr;
// Address bits 4 and 5 choose the slot, since the low four bits of heap blocks are usually zero:
// an address ending in 0x30 gives slot 3, one ending in 0x40 slot 0. Two objects that share a slot
// push each other out, which costs a set lookup and nothing else.
size_t RecentSlot(const void* p) { return (reinterpret_cast<uintptr_t>(p) >> 4) & 3; }
}  // namespace

// Gives up the bitmap's own reference. A cairo context still open on the surface holds another
// one, so the pixels last until that goes too.
Bitmap::~Bitmap() {
    if (surface) cairo_surface_destroy(surface);
}

// Turns a handle into its object by comparing addresses, without reading the memory behind it:
// first the recent slot, then the live set. A handle that is in neither gives null. The slot is
// believed without asking the set, so whatever ends an object's life must clear it, as
// DeleteObject does.
Object* Lookup(HGDIOBJ h) {
    auto* o = static_cast<Object*>(h);
    if (!o) return nullptr;
    Object*& recent = g_recentObjects[RecentSlot(o)];
    if (recent == o) return o;
    if (!Live().count(o)) return nullptr;
    recent = o;
    return o;
}

// The handle is the object's own address. From here on the object is to be released through
// DeleteObject; a plain delete would leave a dead address in the set.
HGDIOBJ Register(Object* o) {
    Live().insert(o);
    return o;
}

// Works as Lookup does, with one remembered DC instead of four slots. FreeDC has to clear that
// entry, or the address of a freed DC would still be accepted.
DC* LookupDC(HDC h) {
    auto* d = reinterpret_cast<DC*>(h);
    if (!d) return nullptr;
    if (d == g_recentDC) return d;
    if (!LiveDCs().count(d)) return nullptr;
    g_recentDC = d;
    return d;
}

// Fills in the default font, pen and brush and then makes the DC known, since LookupDC refuses it
// before that. The three handles are stock objects, which DeleteObject leaves alone, so the DC has
// nothing to release for them.
HDC NewDC(DC* dc) {
    dc->st.font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    dc->st.pen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    dc->st.brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    LiveDCs().insert(dc);
    return reinterpret_cast<HDC>(dc);
}

void FreeDC(HDC h) {
    DC* dc = LookupDC(h);
    if (!dc) return;
    // The DC leaves the live set and the remembered entry first. From then on its handle counts as
    // dead, and DeleteObject no longer sees the default bitmap as selected. A caller's bitmap is
    // marked free for another DC and not deleted. The surface is destroyed here only when the DC
    // owns it; in a DC from CreateCompatibleDC it belongs to the selected bitmap.
    LiveDCs().erase(dc);
    if (g_recentDC == dc) g_recentDC = nullptr;
    if (auto* b = As<Bitmap>(dc->bitmap, Kind::Bitmap)) b->selectedInto = nullptr;
    DropKeptCairo(*dc);
    if (dc->defaultBitmap) DeleteObject(dc->defaultBitmap);
    if (dc->ownsTarget && dc->target) cairo_surface_destroy(dc->target);
    delete dc;
}

// Logical to device coordinates is a shift without scaling. With window origin (10, 0) and
// viewport origin (100, 20), the logical point (15, 5) becomes (105, 25).
POINT ToDevice(const DC& dc, int x, int y) {
    return POINT{x - dc.st.windowOrg.x + dc.st.viewportOrg.x, y - dc.st.windowOrg.y + dc.st.viewportOrg.y};
}

// The corners are put in order after the shift, so a rectangle given from right to left or bottom
// to top reaches the drawing code with left <= right and top <= bottom.
RECT ToDevice(const DC& dc, const RECT& r) {
    POINT a = ToDevice(dc, r.left, r.top), b = ToDevice(dc, r.right, r.bottom);
    CRect out(a.x, a.y, b.x, b.y);
    out.NormalizeRect();
    return out;
}

// Device coordinates count from the DC's own corner, target coordinates from the corner of the
// surface, and dc.origin is the distance between them. With origin (100, 50) the device rectangle
// (0, 0, 20, 20) is (100, 50, 120, 70) on the target.
RECT ToTarget(const DC& dc, const RECT& d) {
    return RECT{d.left + dc.origin.x, d.top + dc.origin.y, d.right + dc.origin.x, d.bottom + dc.origin.y};
}

// The part of the surface that drawing may change, in target coordinates: the DC's bounds, cut to
// the surface and then to the clip. bounds are in target coordinates already, while st.clip is in
// device coordinates and has to be moved. Code that writes pixels by address relies on the cut to
// the surface. Rectangles that do not meet give all zeros, which tests as empty.
RECT ClipOnTarget(const DC& dc) {
    CRect r(dc.bounds);
    if (dc.target) {
        CRect surf(0, 0, cairo_image_surface_get_width(dc.target), cairo_image_surface_get_height(dc.target));
        CRect a = r;
        if (!r.IntersectRect(&a, &surf)) return RECT{0, 0, 0, 0};
    }
    if (dc.st.clip) {
        CRect c(ToTarget(dc, *dc.st.clip));
        CRect a = r;
        if (!r.IntersectRect(&a, &c)) return RECT{0, 0, 0, 0};
    }
    return r;
}

namespace {
// Where drawing may land on the target, with an extra clip in device
// coordinates; false when nowhere.
bool DrawingClip(const DC& dc, const RECT* extra, CRect& clip) {
    if (!dc.target) return false;
    clip = ClipOnTarget(dc);
    if (extra) {
        CRect e(ToTarget(dc, *extra)), a = clip;
        if (!clip.IntersectRect(&a, &e)) return false;
    }
    return !clip.IsRectEmpty();
}
}  // namespace

// The caller owns the context and must destroy it. Null means that nothing could show, which
// callers do not treat as an error. The clip is set before the translation because it is in target
// coordinates; after the translation callers draw in device coordinates.
cairo_t* BeginCairo(const DC& dc, const RECT* extra) {
    CRect clip;
    if (!DrawingClip(dc, extra, clip)) return nullptr;
    cairo_t* cr = cairo_create(dc.target);
    cairo_rectangle(cr, clip.left, clip.top, clip.Width(), clip.Height());
    cairo_clip(cr);
    cairo_translate(cr, dc.origin.x, dc.origin.y);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    return cr;
}

// The DC keeps this context between calls, so a caller must not destroy it. Unlike BeginCairo it
// does not translate, so callers add dc.origin themselves. inkDevice, when given, must hold all
// the pixels the drawing will touch, because the clip left in place may then be wider than the
// DC's area.
cairo_t* KeptCairo(const DC& dc, const RECT* extra, const RECT* inkDevice) {
    CRect clip;
    if (!DrawingClip(dc, extra, clip)) return nullptr;
    // A cairo context stays in its error state once something has failed, and one made for an
    // earlier target would draw on the wrong surface. Either kind is thrown away and made anew.
    if (dc.kept && (cairo_get_target(dc.kept) != dc.target || cairo_status(dc.kept) != CAIRO_STATUS_SUCCESS))
        DropKeptCairo(dc);
    if (!dc.kept) dc.kept = cairo_create(dc.target);
    cairo_t* cr = dc.kept;
    // Two clips that both hold all the pixels a drawing touches give the same
    // pixels: the clip in place is kept where it holds them, and otherwise
    // the context is left unclipped (the whole target, which cairo draws on
    // fastest), so that the cells of a row seldom change it.
    auto holds = [](const CRect& outer, const CRect& inner) {
        return inner.IsRectEmpty() || (inner.left >= outer.left && inner.top >= outer.top &&
                                       inner.right <= outer.right && inner.bottom <= outer.bottom);
    };
    auto same = [](const RECT& a, const RECT& b) {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    };
    CRect want = clip;
    bool change = !dc.keptClipped || !same(dc.keptClip, clip);
    if (inkDevice) {
        const CRect ink(ToTarget(dc, *inkDevice));
        // On a target of 800 by 600 with the clip (0, 0, 400, 300) and ink (10, 10, 60, 30), the
        // first call finds no clip in place and asks for the whole target. The next drawing whose
        // ink also fits the clip finds that in place and changes nothing. Ink that sticks out of
        // the clip gets the exact clip instead.
        if (holds(clip, ink)) {
            if (dc.keptClipped && holds(CRect(dc.keptClip), ink)) {
                change = false;
            } else {
                want = CRect(0, 0, cairo_image_surface_get_width(dc.target), cairo_image_surface_get_height(dc.target));
                change = !dc.keptClipped || !same(dc.keptClip, want);
            }
        }
    }
    if (change) {
        // cairo_clip narrows the clip already in place, so it is reset first; otherwise the result
        // would be the overlap of the old clip and the new one.
        cairo_reset_clip(cr);
        const bool whole = want.left <= 0 && want.top <= 0 && want.right >= cairo_image_surface_get_width(dc.target) &&
                           want.bottom >= cairo_image_surface_get_height(dc.target);
        if (!whole) {
            cairo_rectangle(cr, want.left, want.top, want.Width(), want.Height());
            cairo_clip(cr);
        }
        // The rectangle is recorded also when it is the whole target and no clip was set, so that
        // the tests above can treat both cases alike.
        dc.keptClip = want;
        dc.keptClipped = true;
    }
    // Points left by the last user of the context would otherwise be filled together with the next
    // shape.
    cairo_new_path(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    return cr;
}

// To be called when dc.target changes or the DC dies, since the context holds a reference to the
// old surface. The clip mark is cleared with it, because a new context starts without a clip.
void DropKeptCairo(const DC& dc) {
    if (dc.kept) cairo_destroy(dc.kept);
    dc.kept = nullptr;
    dc.keptClipped = false;
}

// rc is in device coordinates; dc.origin is added below. The colour replaces what was there, and
// the DC's raster operation is not looked at. The rectangle is put in order first, so swapped
// corners fill the same area.
void FillTargetRect(const DC& dc, RECT rc, COLORREF c) {
    CRect r(rc);
    r.NormalizeRect();
    if (r.IsRectEmpty()) return;
    // A solid fill of whole pixels inside the rectangular clip is written
    // straight into the pixels, as cairo writes an opaque colour without
    // antialiasing (0xFF, red, green, blue): a row of cells fills many small
    // rectangles, and a drawing context for each cost more than the fill.
    if (dc.target) {
        const cairo_format_t format = cairo_image_surface_get_format(dc.target);
        if ((format == CAIRO_FORMAT_RGB24 || format == CAIRO_FORMAT_ARGB32) && cairo_image_surface_get_data(dc.target)) {
            CRect clip(ClipOnTarget(dc)), onTarget(r), area;
            onTarget.OffsetRect(dc.origin.x, dc.origin.y);
            if (clip.IsRectEmpty() || !area.IntersectRect(&onTarget, &clip)) return;
            // cairo has to finish its pending drawing before the pixels are changed directly, and
            // has to be told afterwards which of them changed. Without this pair it could go on
            // with an outdated picture.
            cairo_surface_flush(dc.target);
            unsigned char* data = cairo_image_surface_get_data(dc.target);
            const int stride = cairo_image_surface_get_stride(dc.target);
            const uint32_t pixel =
                0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
            // pixman's fill (cairo's own for a solid rectangle) writes the
            // pixel as it stands, with the machine's widest aligned stores; a
            // row's background is a thousand pixels wide.
            if (stride % 4 != 0 || !pixman_fill(reinterpret_cast<uint32_t*>(data), stride / 4, 32, area.left, area.top,
                                                area.Width(), area.Height(), pixel)) {
                // pixman counts the stride in 32-bit words, hence the test for a multiple of 4.
                // When it declines the job the rows are filled one by one; the stride is in bytes
                // here, so the row address is worked out before the cast.
                for (int y = area.top; y < area.bottom; ++y) {
                    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
                    std::fill(row + area.left, row + area.right, pixel);
                }
            }
            cairo_surface_mark_dirty_rectangle(dc.target, area.left, area.top, area.Width(), area.Height());
            return;
        }
    }
    cairo_t* cr = BeginCairo(dc);
    if (!cr) return;
    SetSource(cr, c);
    cairo_rectangle(cr, r.left, r.top, r.Width(), r.Height());
    cairo_fill(cr);
    cairo_destroy(cr);
}

namespace {
// Finds the address of one pixel given in device coordinates. Writing is limited to the DC's clip,
// while reading may reach the whole surface. Callers flush the surface beforehand, and the
// arithmetic counts on four bytes a pixel.
uint32_t* PixelAt(const DC& dc, int xDev, int yDev, bool forWrite) {
    if (!dc.target) return nullptr;
    int x = xDev + dc.origin.x, y = yDev + dc.origin.y;
    CRect clip(forWrite ? ClipOnTarget(dc) : CRect(0, 0, cairo_image_surface_get_width(dc.target),
                                                   cairo_image_surface_get_height(dc.target)));
    if (!clip.PtInRect(CPoint(x, y))) return nullptr;
    unsigned char* data = cairo_image_surface_get_data(dc.target);
    int stride = cairo_image_surface_get_stride(dc.target);
    return reinterpret_cast<uint32_t*>(data + y * stride) + x;
}
// A COLORREF has red in its lowest byte, a cairo pixel has blue there: RGB(255, 128, 0) is
// 0x000080FF as a COLORREF and 0x00FF8000 as a pixel.
uint32_t ToPixel(COLORREF c) {
    return (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}
COLORREF FromPixel(uint32_t p) { return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF); }

void WritePixel(uint32_t* p, COLORREF c, int rop2) {
    switch (rop2) {
        // NOT and XOR undo themselves when the same pixel is written again, which focus frames and
        // inverted areas depend on. NOT takes no notice of the colour. The mask clears the top
        // byte, which holds no colour.
        case R2_NOT: *p = (~*p) & 0xFFFFFF; break;
        case R2_XORPEN: *p = (*p ^ ToPixel(c)) & 0xFFFFFF; break;
        default: *p = ToPixel(c); break;
    }
}
}  // namespace

void SetTargetPixel(const DC& dc, int xDev, int yDev, COLORREF c, int rop2) {
    // The flush must come first, because NOT and XOR read the old pixel. It is repeated on each
    // call, as is the marking at the end, so loops over many pixels pay for both each time;
    // ThinLine does them once for a line.
    cairo_surface_flush(dc.target);
    uint32_t* p = PixelAt(dc, xDev, yDev, true);
    if (!p) return;
    WritePixel(p, c, rop2);
    cairo_surface_mark_dirty(dc.target);
}

// CLR_INVALID stands for a point outside the surface as well as for a DC without one. Reading
// ignores the clip, so a covered part can still be read.
COLORREF GetTargetPixel(const DC& dc, int xDev, int yDev) {
    if (!dc.target) return CLR_INVALID;
    cairo_surface_flush(dc.target);
    uint32_t* p = PixelAt(dc, xDev, yDev, false);
    return p ? FromPixel(*p) : CLR_INVALID;
}

COLORREF BrushColor(const DC& dc, HBRUSH b, bool* isNull) {
    *isNull = false;
    // The DC brush comes first, because its colour is kept in the DC and not in the brush. A null
    // or dead handle counts as a null brush, so the shape is left unfilled. For a system colour
    // the brush holds the index, which is looked up at the time of drawing. When isNull is set the
    // returned colour means nothing.
    if (b == GetStockObject(DC_BRUSH)) return dc.st.dcBrushColor;
    auto* br = As<Brush>(b, Kind::Brush);
    if (!br || br->style == BS_NULL) {
        *isNull = true;
        return 0;
    }
    return br->sysColor >= 0 ? GetSysColor(br->sysColor) : br->color;
}

// A font that was deleted while still selected is not found any more, and the default GUI font
// takes its place. The result refers into the font object, so it is good until that font is
// deleted.
const LOGFONTA& CurrentFont(const DC& dc) {
    auto* f = As<Font>(dc.st.font, Kind::Font);
    if (!f) f = As<Font>(GetStockObject(DEFAULT_GUI_FONT), Kind::Font);
    return f->lf;
}

}  // namespace vx::gdi

using namespace vx::gdi;

// ---- system colours ------------------------------------------------------------
namespace {
// The position in the table is the COLOR_ number, so the order must stay. The limit of 30 tested
// in GetSysColor and GetSysColorBrush goes with the 31 entries.
constexpr COLORREF kSysColors[31] = {
    RGB(212, 208, 200),  // 0 scroll bar
    RGB(58, 110, 165),   // 1 desktop
    RGB(10, 36, 106),    // 2 active caption
    RGB(128, 128, 128),  // 3 inactive caption
    RGB(212, 208, 200),  // 4 menu
    RGB(255, 255, 255),  // 5 window
    RGB(0, 0, 0),        // 6 window frame
    RGB(0, 0, 0),        // 7 menu text
    RGB(0, 0, 0),        // 8 window text
    RGB(255, 255, 255),  // 9 caption text
    RGB(212, 208, 200),  // 10 active border
    RGB(212, 208, 200),  // 11 inactive border
    RGB(128, 128, 128),  // 12 application workspace
    RGB(10, 36, 106),    // 13 highlight
    RGB(255, 255, 255),  // 14 highlight text
    RGB(212, 208, 200),  // 15 button face
    RGB(128, 128, 128),  // 16 button shadow
    RGB(128, 128, 128),  // 17 grey text
    RGB(0, 0, 0),        // 18 button text
    RGB(212, 208, 200),  // 19 inactive caption text
    RGB(255, 255, 255),  // 20 button highlight
    RGB(64, 64, 64),     // 21 3D dark shadow
    RGB(212, 208, 200),  // 22 3D light
    RGB(0, 0, 0),        // 23 tooltip text
    RGB(255, 255, 225),  // 24 tooltip background
    RGB(181, 181, 181),  // 25 (unused)
    RGB(0, 0, 128),      // 26 hot-tracked item
    RGB(166, 202, 240),  // 27 active caption gradient
    RGB(192, 192, 192),  // 28 inactive caption gradient
    RGB(10, 36, 106),    // 29 menu highlight
    RGB(212, 208, 200),  // 30 menu bar
};

// The mark makes DeleteObject report success and leave the object alone, so that one handle can be
// shared by all who ask for it.
HGDIOBJ MakeStock(Object* o) {
    o->stock = true;
    return Register(o);
}

HGDIOBJ StockFont(LONG height, LONG weight, const char* face) {
    auto* f = new Font;
    f->lf.lfHeight = height;
    f->lf.lfWeight = weight;
    f->lf.lfCharSet = CHINESEBIG5_CHARSET;
    std::strncpy(f->lf.lfFaceName, face, LF_FACESIZE - 1);
    return MakeStock(f);
}
HGDIOBJ StockBrush(int style, COLORREF c) {
    auto* b = new Brush;
    b->style = style;
    b->color = c;
    return MakeStock(b);
}
HGDIOBJ StockPen(int style, COLORREF c) {
    auto* p = new Pen;
    p->style = style;
    p->color = c;
    return MakeStock(p);
}
}  // namespace

DWORD GetSysColor(int index) {
    // An index outside the table gives 0, which is also black, so the result does not tell a bad
    // index from a black entry.
    if (index < 0 || index > 30) return 0;
    return kSysColors[index];
}

HBRUSH GetSysColorBrush(int index) {
    static std::map<int, HGDIOBJ> brushes;
    if (index < 0 || index > 30) return nullptr;
    // Each brush is made at the first request and kept, so later calls hand out the same handle.
    // The range is tested before this lookup because operator[] would add an entry for a bad
    // index. The brush stores the index and not the colour.
    auto& h = brushes[index];
    if (!h) {
        auto* b = new Brush;
        b->sysColor = index;
        h = MakeStock(b);
    }
    return static_cast<HBRUSH>(h);
}

HGDIOBJ GetStockObject(int index) {
    // Built once, at the first call. The code inside must not call GetStockObject itself, since
    // the variable is still being initialised then. The handles stay the same for the whole run,
    // which comparisons such as the one with DC_BRUSH in BrushColor need.
    static const std::map<int, HGDIOBJ> stock = [] {
        std::map<int, HGDIOBJ> m;
        m[WHITE_BRUSH] = StockBrush(BS_SOLID, RGB(255, 255, 255));
        m[LTGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(192, 192, 192));
        m[GRAY_BRUSH] = StockBrush(BS_SOLID, RGB(128, 128, 128));
        m[DKGRAY_BRUSH] = StockBrush(BS_SOLID, RGB(64, 64, 64));
        m[BLACK_BRUSH] = StockBrush(BS_SOLID, RGB(0, 0, 0));
        m[NULL_BRUSH] = StockBrush(BS_NULL, 0);
        m[DC_BRUSH] = StockBrush(BS_SOLID, RGB(255, 255, 255));
        m[WHITE_PEN] = StockPen(PS_SOLID, RGB(255, 255, 255));
        m[BLACK_PEN] = StockPen(PS_SOLID, 0);
        m[NULL_PEN] = StockPen(PS_NULL, 0);
        m[DC_PEN] = StockPen(PS_SOLID, 0);
        // The dialog and control font of Traditional Chinese Windows.
        m[DEFAULT_GUI_FONT] = StockFont(-12, FW_NORMAL, "新細明體");
        // A positive height is the height of the character cell, a negative one that of the
        // characters alone: the -12 pixels above are 12 * 72 / 96 = 9 points at 96 dpi.
        m[SYSTEM_FONT] = StockFont(16, FW_BOLD, "System");
        m[ANSI_VAR_FONT] = StockFont(12, FW_NORMAL, "MS Sans Serif");
        m[ANSI_FIXED_FONT] = StockFont(12, FW_NORMAL, "Courier");
        m[OEM_FIXED_FONT] = StockFont(12, FW_NORMAL, "Terminal");
        m[SYSTEM_FIXED_FONT] = StockFont(16, FW_NORMAL, "Fixedsys");
        m[DEVICE_DEFAULT_FONT] = StockFont(16, FW_BOLD, "System");
        return m;
    }();
    auto it = stock.find(index);
    return it == stock.end() ? nullptr : it->second;
}

BOOL DeleteObject(HGDIOBJ h) {
    Object* o = Lookup(h);
    if (!o) return FALSE;
    // Deleting a stock object succeeds and does nothing, as on Windows, so code that deletes
    // whatever handle it holds does no harm to the shared ones.
    if (o->stock) return TRUE;
    if (o->kind == Kind::Bitmap) {
        auto* b = static_cast<Bitmap*>(o);
        // The bitmap's surface is the target of the DC it is selected into, and deleting it would
        // leave that DC drawing on a destroyed surface. Other kinds are not held back: a DC left
        // with a dead font falls back to the default one, a dead brush fills nothing and a dead
        // pen draws nothing.
        if (b->selectedInto && LookupDC(b->selectedInto)) return FALSE;  // still selected
    }
    ForgetTemporaryWrapper(h);
    Live().erase(o);
    // Lookup believes this slot without asking the set, so the slot must be emptied before the
    // memory is given back.
    if (g_recentObjects[RecentSlot(o)] == o) g_recentObjects[RecentSlot(o)] = nullptr;
    delete o;
    return TRUE;
}

DWORD GetObjectType(HGDIOBJ h) {
    if (LookupDC(static_cast<HDC>(h))) return LookupDC(static_cast<HDC>(h))->kind == DCKind::Memory ? OBJ_MEMDC : OBJ_DC;
    Object* o = Lookup(h);
    // Kind values are handed out as they are, so they have to match the OBJ_ numbers that callers
    // compare with. 0 means that the handle is not alive.
    return o ? static_cast<DWORD>(o->kind) : 0;
}

int GetObjectA(HGDIOBJ h, int size, LPVOID out) {
    Object* o = Lookup(h);
    if (!o) return 0;
    // A null buffer asks for the size needed. A buffer smaller than the structure gives 0 and
    // stays untouched; nothing is copied in part.
    auto copy = [&](const void* src, int n) {
        if (!out) return n;
        if (size < n) return 0;
        std::memcpy(out, src, static_cast<size_t>(n));
        return n;
    };
    switch (o->kind) {
        case Kind::Font: return copy(&static_cast<Font*>(o)->lf, sizeof(LOGFONTA));
        case Kind::Pen: {
            auto* p = static_cast<Pen*>(o);
            LOGPEN lp{static_cast<UINT>(p->style), POINT{p->width, 0}, p->color};
            return copy(&lp, sizeof lp);
        }
        case Kind::Brush: {
            auto* b = static_cast<Brush*>(o);
            // A system-colour brush reports the colour its index stands for, since its own colour
            // field is not what drawing uses.
            LOGBRUSH lb{static_cast<UINT>(b->style), b->sysColor >= 0 ? GetSysColor(b->sysColor) : b->color, 0};
            return copy(&lb, sizeof lb);
        }
        case Kind::Bitmap: {
            auto* b = static_cast<Bitmap*>(o);
            BITMAP bm{};
            bm.bmWidth = cairo_image_surface_get_width(b->surface);
            bm.bmHeight = cairo_image_surface_get_height(b->surface);
            bm.bmWidthBytes = bm.bmWidth * 4;
            bm.bmPlanes = 1;
            bm.bmBitsPixel = 32;
            return copy(&bm, sizeof bm);
        }
        case Kind::Region: return 0;
    }
    return 0;
}

HFONT CreateFontIndirectA(const LOGFONTA* lf) {
    if (!lf) return nullptr;
    auto* f = new Font;
    f->lf = *lf;
    // The caller's name field may be full to its last byte, so a terminator is put there.
    f->lf.lfFaceName[LF_FACESIZE - 1] = 0;
    return static_cast<HFONT>(Register(f));
}

HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR face) {
    LOGFONTA lf{};
    lf.lfHeight = height;
    lf.lfWidth = width;
    lf.lfEscapement = escapement;
    lf.lfOrientation = orientation;
    lf.lfWeight = weight;
    lf.lfItalic = static_cast<BYTE>(italic);
    lf.lfUnderline = static_cast<BYTE>(underline);
    lf.lfStrikeOut = static_cast<BYTE>(strikeOut);
    lf.lfCharSet = static_cast<BYTE>(charSet);
    lf.lfOutPrecision = static_cast<BYTE>(outPrecision);
    lf.lfClipPrecision = static_cast<BYTE>(clipPrecision);
    lf.lfQuality = static_cast<BYTE>(quality);
    lf.lfPitchAndFamily = static_cast<BYTE>(pitchAndFamily);
    // lf starts out zeroed and the copy stops one byte short of the field, so a long face name is
    // cut and still ends in zero. Without a face the name stays empty.
    if (face) std::strncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    return CreateFontIndirectA(&lf);
}

HPEN CreatePen(int style, int width, COLORREF color) {
    auto* p = new Pen;
    // Bits above the low four, such as the mark of a geometric pen, are dropped, since the line
    // code compares with the plain styles: 0x10001 becomes 1, a dashed pen. The width is stored as
    // given; CurrentPen raises it to at least 1.
    p->style = style & 0xF;
    p->width = width;
    p->color = color;
    return static_cast<HPEN>(Register(p));
}

HPEN CreatePenIndirect(const LOGPEN* lp) {
    // A LOGPEN keeps its width in the x of a point; the y has no use.
    return lp ? CreatePen(static_cast<int>(lp->lopnStyle), lp->lopnWidth.x, lp->lopnColor) : nullptr;
}

HBRUSH CreateSolidBrush(COLORREF color) {
    auto* b = new Brush;
    // The top byte of a COLORREF is not part of the colour and is cut off, so that later
    // comparisons and pixel arithmetic see red, green and blue alone.
    b->color = color & 0xFFFFFF;
    return static_cast<HBRUSH>(Register(b));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* lb) {
    if (!lb) return nullptr;
    auto* b = new Brush;
    // Styles other than BS_NULL become a solid fill in lbColor, since the drawing code knows solid
    // and null brushes.
    b->style = lb->lbStyle == BS_NULL ? BS_NULL : BS_SOLID;
    b->color = lb->lbColor & 0xFFFFFF;
    return static_cast<HBRUSH>(Register(b));
}

HBITMAP CreateBitmap(int cx, int cy, UINT, UINT, const void* bits) {
    // Sizes of zero or less are refused. At the upper limit a bitmap takes 16384 * 16384 * 4
    // bytes, which is 1 GiB. The planes and depth asked for are not used: the surface has 32 bits
    // a pixel, and bits, when given, must hold cx * cy such pixels.
    if (cx <= 0 || cy <= 0 || cx > 16384 || cy > 16384) return nullptr;
    auto* b = new Bitmap;
    b->surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cx, cy);
    // cairo reports a failed creation through the status of the surface and does not return null.
    // Deleting the Bitmap releases that surface object as well.
    if (cairo_surface_status(b->surface) != CAIRO_STATUS_SUCCESS) {
        delete b;
        return nullptr;
    }
    if (bits) {  // 32-bit 0x00RRGGBB rows, top-down
        cairo_surface_flush(b->surface);
        unsigned char* data = cairo_image_surface_get_data(b->surface);
        int stride = cairo_image_surface_get_stride(b->surface);
        // The rows go over one at a time, because the source is packed at cx * 4 bytes a row while
        // the surface has a stride of its own.
        for (int y = 0; y < cy; ++y)
            std::memcpy(data + y * stride, static_cast<const uint32_t*>(bits) + y * cx, static_cast<size_t>(cx) * 4);
        cairo_surface_mark_dirty(b->surface);
    }
    return static_cast<HBITMAP>(Register(b));
}

// All bitmaps here share one format, so the DC to match is not looked at and may be null.
HBITMAP CreateCompatibleBitmap(HDC, int cx, int cy) { return CreateBitmap(cx, cy, 1, 32, nullptr); }

// A region is a single rectangle, stored with its corners in order. The caller deletes it with
// DeleteObject.
HRGN CreateRectRgn(int l, int t, int r, int b) {
    auto* g = new Region;
    CRect rc(l, t, r, b);
    rc.NormalizeRect();
    g->rc = rc;
    return static_cast<HRGN>(Register(g));
}

HRGN CreateRectRgnIndirect(const RECT* rc) { return rc ? CreateRectRgn(rc->left, rc->top, rc->right, rc->bottom) : nullptr; }

namespace {
int RegionType(const RECT& r) { return CRect(r).IsRectEmpty() ? NULLREGION : SIMPLEREGION; }
}  // namespace

int GetRgnBox(HRGN h, LPRECT rc) {
    auto* g = As<Region>(h, Kind::Region);
    if (!g || !rc) return RGN_ERROR;
    *rc = g->rc;
    return RegionType(g->rc);
}

BOOL SetRectRgn(HRGN h, int l, int t, int r, int b) {
    auto* g = As<Region>(h, Kind::Region);
    if (!g) return FALSE;
    CRect rc(l, t, r, b);
    rc.NormalizeRect();
    g->rc = rc;
    return TRUE;
}

int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode) {
    auto* d = As<Region>(dest, Kind::Region);
    auto* ra = As<Region>(a, Kind::Region);
    auto* rb = As<Region>(b, Kind::Region);
    if (!d || !ra) return RGN_ERROR;
    // The result is built apart from the operands, so dest may be the same region as a or b. A
    // copy does not need b, which is why b is tested only after that case. RGN_AND of (0, 0, 10,
    // 10) and (5, 5, 20, 20) gives (5, 5, 10, 10).
    CRect out;
    if (mode == RGN_COPY) out = ra->rc;
    else if (!rb) return RGN_ERROR;
    else if (mode == RGN_AND) out.IntersectRect(&ra->rc, &rb->rc);
    else out.UnionRect(&ra->rc, &rb->rc);
    d->rc = out;
    return RegionType(out);
}

BOOL PtInRegion(HRGN h, int x, int y) {
    auto* g = As<Region>(h, Kind::Region);
    return g && CRect(g->rc).PtInRect(CPoint(x, y));
}

// ---- device contexts -------------------------------------------------------------
HDC CreateCompatibleDC(HDC) {
    auto* dc = new DC;
    dc->kind = DCKind::Memory;
    // A memory DC starts with a bitmap of one pixel, as on Windows, so it has a target from the
    // beginning. It is remembered apart from the selected bitmap, so that FreeDC can still delete
    // it after another one was selected.
    dc->defaultBitmap = CreateBitmap(1, 1, 1, 1, nullptr);
    dc->bitmap = dc->defaultBitmap;
    auto* b = As<Bitmap>(dc->bitmap, Kind::Bitmap);
    dc->target = b->surface;
    dc->bounds = RECT{0, 0, 1, 1};
    HDC h = NewDC(dc);
    // This has to wait for NewDC, which gives the handle. The mark keeps DeleteObject from taking
    // the bitmap away while the DC draws on it.
    b->selectedInto = h;
    return h;
}

BOOL DeleteDC(HDC h) {
    DC* dc = LookupDC(h);
    if (!dc) return FALSE;
    // A DC that is not a memory DC goes back through ReleaseWindowDC. After FreeDC the handle is
    // no longer found, so a second call returns FALSE.
    if (dc->kind != DCKind::Memory) {
        ReleaseWindowDC(dc);
        return TRUE;
    }
    FreeDC(h);
    return TRUE;
}

// Returns the handle it replaced, which callers keep in order to put it back. For a region the
// result is the region type in the guise of a handle, as on Windows. A dead DC or object gives
// null and changes nothing.
HGDIOBJ SelectObject(HDC h, HGDIOBJ obj) {
    DC* dc = LookupDC(h);
    Object* o = Lookup(obj);
    if (!dc || !o) return nullptr;
    switch (o->kind) {
        case Kind::Font: return std::exchange(dc->st.font, static_cast<HFONT>(obj));
        case Kind::Pen: return std::exchange(dc->st.pen, static_cast<HPEN>(obj));
        case Kind::Brush: return std::exchange(dc->st.brush, static_cast<HBRUSH>(obj));
        case Kind::Region: return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(SelectClipRgn(h, static_cast<HRGN>(obj))));
        case Kind::Bitmap: {
            if (dc->kind != DCKind::Memory) return nullptr;
            auto* b = static_cast<Bitmap*>(o);
            // A bitmap can be in one DC at a time. A mark left by a DC that has since died does
            // not count, because LookupDC no longer finds it.
            if (b->selectedInto && b->selectedInto != h && LookupDC(b->selectedInto)) return nullptr;
            // The old bitmap loses its mark before the new one gets it. When the same bitmap is
            // selected again the mark thus ends up set; in the other order it would be cleared and
            // the bitmap could be deleted while in use.
            if (auto* old = As<Bitmap>(dc->bitmap, Kind::Bitmap)) old->selectedInto = nullptr;
            HGDIOBJ prev = dc->bitmap;
            dc->bitmap = static_cast<HBITMAP>(obj);
            b->selectedInto = h;
            // The kept context belongs to the old surface and goes before the target changes. The
            // bounds then follow the new bitmap's size, while origins, clip and colours in st stay
            // as they were.
            DropKeptCairo(*dc);
            dc->target = b->surface;
            dc->bounds = RECT{0, 0, cairo_image_surface_get_width(b->surface), cairo_image_surface_get_height(b->surface)};
            return prev;
        }
    }
    return nullptr;
}

HGDIOBJ GetCurrentObject(HDC h, UINT type) {
    DC* dc = LookupDC(h);
    if (!dc) return nullptr;
    switch (type) {
        case OBJ_FONT: return dc->st.font;
        case OBJ_PEN: return dc->st.pen;
        case OBJ_BRUSH: return dc->st.brush;
        case OBJ_BITMAP: return dc->bitmap;
        default: return nullptr;
    }
}

namespace {
int g_dpi = 96;
}

int vx::GetScreenDpi() { return g_dpi; }
// Zero or a negative value goes back to 96, so the number reported for LOGPIXELSX and LOGPIXELSY
// stays positive for callers that divide by it. It is one setting for all DCs.
void vx::SetScreenDpi(int dpi) { g_dpi = dpi > 0 ? dpi : 96; }

int GetDeviceCaps(HDC, int index) {
    switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY: return g_dpi;
        case HORZRES: return GetSystemMetrics(SM_CXSCREEN);
        case VERTRES: return GetSystemMetrics(SM_CYSCREEN);
        case BITSPIXEL: return 32;
        case PLANES: return 1;
        // Windows reports -1 colours for devices with more than 8 bits a pixel.
        case NUMCOLORS: return -1;
        case TECHNOLOGY: return DT_RASDISPLAY;
        default: return 0;
    }
}

int SaveDC(HDC h) {
    DC* dc = LookupDC(h);
    if (!dc) return 0;
    // The whole drawing state is copied: selected font, pen and brush, colours, origins, clip and
    // line position. The selected bitmap and the target are outside st and are not saved. The
    // returned number is the depth of the stack, starting at 1.
    dc->saved.push_back(dc->st);
    return static_cast<int>(dc->saved.size());
}

BOOL RestoreDC(HDC h, int saved) {
    DC* dc = LookupDC(h);
    if (!dc) return FALSE;
    int n = static_cast<int>(dc->saved.size());
    // A negative number counts back from the newest state. With three saved, -1 gives level 3 and
    // -3 gives level 1; 0 gives level 0 and is refused.
    int level = saved < 0 ? n + saved + 1 : saved;
    if (level < 1 || level > n) return FALSE;
    dc->st = dc->saved[static_cast<size_t>(level - 1)];
    // The restored state and all saved after it leave the stack: with three saved, restoring level
    // 1 leaves none.
    dc->saved.resize(static_cast<size_t>(level - 1));
    return TRUE;
}

// Makes a setter and a getter for one field of the drawing state. The setter hands back the old
// value, so that a caller can put it back later. For a dead DC both return the zero of their type.
#define VX_DC_FIELD(getter, setter, type, field)            \
    type setter(HDC h, type v) {                            \
        DC* dc = LookupDC(h);                               \
        return dc ? std::exchange(dc->st.field, v) : type{}; \
    }                                                       \
    type getter(HDC h) {                                    \
        DC* dc = LookupDC(h);                               \
        return dc ? dc->st.field : type{};                  \
    }
VX_DC_FIELD(GetTextColor, SetTextColor, COLORREF, textColor)
VX_DC_FIELD(GetBkColor, SetBkColor, COLORREF, bkColor)
VX_DC_FIELD(GetBkMode, SetBkMode, int, bkMode)
VX_DC_FIELD(GetTextAlign, SetTextAlign, UINT, textAlign)
VX_DC_FIELD(GetROP2, SetROP2, int, rop2)
#undef VX_DC_FIELD

COLORREF SetDCBrushColor(HDC h, COLORREF c) {
    DC* dc = LookupDC(h);
    // The colour is stored whichever brush is selected, and BrushColor reads it when the stock
    // DC_BRUSH is used. A dead DC gives CLR_INVALID.
    return dc ? std::exchange(dc->st.dcBrushColor, c) : CLR_INVALID;
}
COLORREF SetDCPenColor(HDC h, COLORREF c) {
    DC* dc = LookupDC(h);
    return dc ? std::exchange(dc->st.dcPenColor, c) : CLR_INVALID;
}

namespace {
// The viewport and window origins are set and read alike; setting hands back the old one.
BOOL SetOrigin(HDC h, POINT DCState::*origin, int x, int y, LPPOINT old) {
    DC* dc = LookupDC(h);
    if (!dc) return FALSE;
    if (old) *old = dc->st.*origin;
    dc->st.*origin = POINT{x, y};
    return TRUE;
}
BOOL GetOrigin(HDC h, POINT DCState::*origin, LPPOINT out) {
    DC* dc = LookupDC(h);
    if (!dc || !out) return FALSE;
    *out = dc->st.*origin;
    return TRUE;
}
}  // namespace

BOOL SetViewportOrgEx(HDC h, int x, int y, LPPOINT old) { return SetOrigin(h, &DCState::viewportOrg, x, y, old); }
BOOL GetViewportOrgEx(HDC h, LPPOINT out) { return GetOrigin(h, &DCState::viewportOrg, out); }
BOOL OffsetViewportOrgEx(HDC h, int dx, int dy, LPPOINT old) {
    DC* dc = LookupDC(h);
    if (!dc) return FALSE;
    if (old) *old = dc->st.viewportOrg;
    // Offsets add up: from (10, 10) an offset of (5, -3) leads to (15, 7). The old origin is
    // handed out before the move.
    dc->st.viewportOrg.x += dx;
    dc->st.viewportOrg.y += dy;
    return TRUE;
}
BOOL SetWindowOrgEx(HDC h, int x, int y, LPPOINT old) { return SetOrigin(h, &DCState::windowOrg, x, y, old); }
BOOL GetWindowOrgEx(HDC h, LPPOINT out) { return GetOrigin(h, &DCState::windowOrg, out); }
// Logical and device units are the same size here, so the mode asked for is not stored and MM_TEXT
// is reported as the old one.
int SetMapMode(HDC, int) { return MM_TEXT; }
BOOL LPtoDP(HDC h, LPPOINT pts, int count) {
    DC* dc = LookupDC(h);
    if (!dc || !pts) return FALSE;
    for (int i = 0; i < count; ++i) pts[i] = ToDevice(*dc, pts[i].x, pts[i].y);
    return TRUE;
}
BOOL DPtoLP(HDC h, LPPOINT pts, int count) {
    DC* dc = LookupDC(h);
    if (!dc || !pts) return FALSE;
    for (int i = 0; i < count; ++i) {
        // The reverse of ToDevice: with window origin (10, 0) and viewport origin (100, 20), the
        // device point (105, 25) goes back to (15, 5). The two must be changed together.
        pts[i].x = pts[i].x - dc->st.viewportOrg.x + dc->st.windowOrg.x;
        pts[i].y = pts[i].y - dc->st.viewportOrg.y + dc->st.windowOrg.y;
    }
    return TRUE;
}

// ---- clipping ------------------------------------------------------------------
namespace {
// The DC's whole area in device coordinates.
RECT DeviceArea(const DC& dc) {
    // bounds are in target coordinates, so the origin is taken off. This is the area that clipping
    // starts from when the DC has no clip yet.
    return RECT{dc.bounds.left - dc.origin.x, dc.bounds.top - dc.origin.y, dc.bounds.right - dc.origin.x,
                dc.bounds.bottom - dc.origin.y};
}
int ClipResult(const DC& dc) {
    CRect r(ClipOnTarget(dc));
    return r.IsRectEmpty() ? NULLREGION : SIMPLEREGION;
}
}  // namespace

int IntersectClipRect(HDC h, int l, int t, int r, int b) {
    DC* dc = LookupDC(h);
    if (!dc) return RGN_ERROR;
    // The rectangle comes in logical coordinates and is stored in device coordinates, so moving an
    // origin later does not move the clip. If nothing is left, an empty rectangle is stored, which
    // blocks all drawing; that differs from a clip that is not set, which sets no limit.
    CRect dev(ToDevice(*dc, RECT{l, t, r, b}));
    CRect cur(dc->st.clip ? *dc->st.clip : DeviceArea(*dc)), out;
    out.IntersectRect(&cur, &dev);
    dc->st.clip = out;
    return ClipResult(*dc);
}

int ExcludeClipRect(HDC h, int l, int t, int r, int b) {
    DC* dc = LookupDC(h);
    if (!dc) return RGN_ERROR;
    CRect ex(ToDevice(*dc, RECT{l, t, r, b}));
    CRect cur(dc->st.clip ? *dc->st.clip : DeviceArea(*dc));
    // One rectangle can only lose a band that spans it fully.
    if (ex.top <= cur.top && ex.bottom >= cur.bottom) {
        // From a clip (0, 0, 100, 20), excluding (0, 0, 30, 20) moves the left edge to 30, and
        // excluding (70, 0, 100, 20) moves the right edge to 70. min and max keep the clip from
        // turning inside out when the excluded part reaches beyond the far edge. A hole in the
        // middle leaves the clip as it was.
        if (ex.left <= cur.left && ex.right > cur.left) cur.left = std::min(ex.right, cur.right);
        else if (ex.right >= cur.right && ex.left < cur.right) cur.right = std::max(ex.left, cur.left);
    } else if (ex.left <= cur.left && ex.right >= cur.right) {
        if (ex.top <= cur.top && ex.bottom > cur.top) cur.top = std::min(ex.bottom, cur.bottom);
        else if (ex.bottom >= cur.bottom && ex.top < cur.bottom) cur.bottom = std::max(ex.top, cur.top);
    }
    dc->st.clip = cur;
    return ClipResult(*dc);
}

int SelectClipRgn(HDC h, HRGN rgn) {
    DC* dc = LookupDC(h);
    if (!dc) return RGN_ERROR;
    if (!rgn) {
        // A null region takes the clip away, so drawing is limited by the DC's bounds and the
        // surface alone.
        dc->st.clip.reset();
        return SIMPLEREGION;
    }
    auto* g = As<Region>(rgn, Kind::Region);
    if (!g) return RGN_ERROR;
    // The region is taken in device coordinates, without the shift by the origins that
    // IntersectClipRect applies. Its rectangle is copied, so the region may be changed or deleted
    // afterwards.
    dc->st.clip = g->rc;
    return ClipResult(*dc);
}

int GetClipBox(HDC h, LPRECT rc) {
    DC* dc = LookupDC(h);
    if (!dc || !rc) return RGN_ERROR;
    // The clip is found on the target, moved back to device coordinates and then to logical ones,
    // so that the caller can compare it with what it is about to draw. The bounds and the surface
    // limit the answer even when no clip is set.
    CRect t(ClipOnTarget(*dc));
    t.OffsetRect(-dc->origin.x, -dc->origin.y);
    POINT pts[2] = {{t.left, t.top}, {t.right, t.bottom}};
    DPtoLP(h, pts, 2);
    *rc = RECT{pts[0].x, pts[0].y, pts[1].x, pts[1].y};
    return t.IsRectEmpty() ? NULLREGION : SIMPLEREGION;
}

BOOL PtVisible(HDC h, int x, int y) {
    DC* dc = LookupDC(h);
    if (!dc) return FALSE;
    // The point takes the same road as a drawing does, from logical to device to target
    // coordinates, before it is tested against the clip.
    POINT p = ToDevice(*dc, x, y);
    return CRect(ClipOnTarget(*dc)).PtInRect(CPoint(p.x + dc->origin.x, p.y + dc->origin.y));
}

// ---- lines and shapes --------------------------------------------------------------
namespace {
struct PenInfo {
    bool none;
    int width;
    int style;
    COLORREF color;
};
PenInfo CurrentPen(const DC& dc) {
    // The DC pen is tested first, because its colour is kept in the DC. A null or dead pen means
    // no outline. A width of 0 or less becomes 1, since such a pen draws a line of one pixel.
    if (dc.st.pen == GetStockObject(DC_PEN)) return {false, 1, PS_SOLID, dc.st.dcPenColor};
    auto* p = As<Pen>(dc.st.pen, Kind::Pen);
    if (!p || p->style == PS_NULL) return {true, 0, PS_NULL, 0};
    return {false, std::max(1, p->width), p->style, p->color};
}

// A cosmetic line, end point excluded, pixel by pixel.
void ThinLine(const DC& dc, POINT a, POINT b, const PenInfo& pen) {
    int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    // err holds how far the drawn pixels are from the ideal line and decides whether x, y or both
    // step. From (0, 0) to (5, 2), dx is 5, dy is -2 and err starts at 3; the pixels are (0, 0),
    // (1, 0), (2, 1), (3, 1) and (4, 2). The loop stops on reaching (5, 2), which stays undrawn.
    int err = dx + dy, x = a.x, y = a.y, n = 0;
    bool simple = dc.st.rop2 == R2_COPYPEN && pen.style == PS_SOLID;
    if (simple && (a.x == b.x || a.y == b.y)) {  // the common case: one rectangle
        CRect r(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
        // The rectangle runs from the smaller to the larger coordinate. For a line drawn backwards
        // it is moved by one, so that the start is in and the end is out: from 5 to 2 it covers 3,
        // 4 and 5. Two equal points give an empty rectangle and draw nothing.
        if (a.x == b.x) { r.right = r.left + 1; if (b.y < a.y) r.OffsetRect(0, 1); }
        else { r.bottom = r.top + 1; if (b.x < a.x) r.OffsetRect(1, 0); }
        FillTargetRect(dc, r, pen.color);
        return;
    }
    if (!dc.target) return;
    // The pixels are written as SetTargetPixel writes them, with the clip
    // found and the surface flushed once for the whole line.
    cairo_surface_flush(dc.target);
    const CRect clip(ClipOnTarget(dc));
    unsigned char* data = cairo_image_surface_get_data(dc.target);
    const int stride = cairo_image_surface_get_stride(dc.target);
    while (x != b.x || y != b.y) {
        bool on = true;
        // n counts the pixels from the start of the line, clipped ones included, so the pattern
        // does not shift when part of the line is covered. Dots alternate, dashes are 6 on and 3
        // off, and dash-dot is 6 on, 2 off, 1 on and 3 off.
        if (pen.style == PS_DOT) on = (n % 2) == 0;
        else if (pen.style == PS_DASH) on = (n % 9) < 6;
        else if (pen.style == PS_DASHDOT) on = (n % 12) < 6 || (n % 12) == 8;
        const int tx = x + dc.origin.x, ty = y + dc.origin.y;
        if (on && data && clip.PtInRect(CPoint(tx, ty)))
            WritePixel(reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(ty) * stride) + tx, pen.color,
                       dc.st.rop2);
        ++n;
        int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
    cairo_surface_mark_dirty(dc.target);
}

void DrawLine(const DC& dc, POINT la, POINT lb) {
    PenInfo pen = CurrentPen(dc);
    if (pen.none) return;
    // The ends come in logical coordinates and are converted once, here. Lines of one pixel go to
    // ThinLine; cairo strokes the wider ones.
    POINT a = ToDevice(dc, la.x, la.y), b = ToDevice(dc, lb.x, lb.y);
    if (pen.width <= 1) {
        ThinLine(dc, a, b, pen);
        return;
    }
    cairo_t* cr = BeginCairo(dc);
    if (!cr) return;
    SetSource(cr, pen.color);
    cairo_set_line_width(cr, pen.width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Whole numbers are pixel corners for cairo, so half a pixel is added to run the line through
    // the middle of the pixels.
    cairo_move_to(cr, a.x + 0.5, a.y + 0.5);
    cairo_line_to(cr, b.x + 0.5, b.y + 0.5);
    cairo_stroke(cr);
    cairo_destroy(cr);
}

// A run of pixels in one row, from a shape's corners' box.
struct Span {
    int y, x0, x1;
};

// The pixels a shape with these corners (device coordinates, from the
// corners' box) fills without antialiasing: cairo fills it once into a mask
// (a pixel more on every side than the box), and the runs it covered are kept
// by the corners. Whole-pixel corners moved by whole pixels fill the same
// pixels moved, so a shape drawn again and again (the triangles of a quote
// strip on every notice) is laid out once. The cache is emptied when it grows
// past its bound.
const std::vector<Span>& FilledSpans(const std::vector<POINT>& corners, const CRect& box)
{
    static std::unordered_map<std::string, std::vector<Span>> cache;
    static std::string key;
    // The key holds the corners as offsets from the box. A triangle (10, 5), (14, 5), (12, 7)
    // gives 0, 0, 4, 0, 2, 2, and so does the same triangle anywhere else. Like the live sets,
    // this buffer and the cache have no lock, so drawing belongs to one thread.
    key.resize(corners.size() * 2 * sizeof(int));
    char* out = key.data();
    for (const POINT& p : corners) {
        const int xy[2] = {static_cast<int>(p.x - box.left), static_cast<int>(p.y - box.top)};
        std::memcpy(out, xy, sizeof xy);
        out += sizeof xy;
    }
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    // Emptying comes before the new runs are added, so the reference returned below is good at
    // least until the next call. Adding to an unordered_map does not move the values already in
    // it; clearing ends them.
    if (cache.size() >= 1024) cache.clear();
    std::vector<Span> spans;
    const int w = box.Width() + 2, h = box.Height() + 2;
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
    cairo_t* cr = cairo_create(mask);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    for (size_t i = 0; i < corners.size(); ++i) {
        // The extra 1 leaves the margin of the mask free, so a corner at box.left lands in column
        // 1. The same 1 is taken off again when a run is stored.
        const double x = corners[i].x - box.left + 1, y = corners[i].y - box.top + 1;
        if (i == 0) cairo_move_to(cr, x, y);
        else cairo_line_to(cr, x, y);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_destroy(cr);
    cairo_surface_flush(mask);
    const unsigned char* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    if (data && cairo_surface_status(mask) == CAIRO_STATUS_SUCCESS) {
        for (int y = 0; y < h; ++y) {
            const unsigned char* row = data + static_cast<ptrdiff_t>(y) * stride;
            for (int x = 0; x < w;) {
                if (!row[x]) {
                    ++x;
                    continue;
                }
                int end = x;
                while (end < w && row[end]) ++end;
                // x1 is one past the last pixel. Covered mask columns 1 to 4 end the scan at 5 and
                // are stored as x0 = 0 and x1 = 4, counted from the left of the box.
                spans.push_back(Span{y - 1, x - 1, end - 1});
                x = end;
            }
        }
    }
    cairo_surface_destroy(mask);
    return cache.emplace(key, std::move(spans)).first->second;
}

void FillPath(const DC& dc, const POINT* pts, int count, COLORREF c) {
    if (count <= 0) return;
    // Filled without antialiasing, the shape touches no pixel outside its corners' box.
    CRect box;
    for (int i = 0; i < count; ++i) {
        POINT p = ToDevice(dc, pts[i].x, pts[i].y);
        // The first corner starts the box, so that it does not take in a point that is no part of
        // the shape.
        if (i == 0) box = CRect(p.x, p.y, p.x, p.y);
        box.left = std::min(box.left, p.x);
        box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x);
        box.bottom = std::max(box.bottom, p.y);
    }
    // A small shape on an image of 32-bit pixels has its filled runs written
    // straight into the pixels, inside the DC's clip, as cairo writes an
    // opaque colour without antialiasing (see FillTargetRect); a large one is
    // filled by cairo in place.
    constexpr int kLaidOutSide = 256;
    if (dc.target && box.Width() <= kLaidOutSide && box.Height() <= kLaidOutSide &&
        cairo_image_surface_get_data(dc.target)) {
        const cairo_format_t format = cairo_image_surface_get_format(dc.target);
        if (format == CAIRO_FORMAT_RGB24 || format == CAIRO_FORMAT_ARGB32) {
            // The vector is kept between calls so that its memory is reused. Its corners are in
            // device coordinates, the same as the box that FilledSpans measures them from.
            static std::vector<POINT> corners;
            corners.clear();
            for (int i = 0; i < count; ++i) corners.push_back(ToDevice(dc, pts[i].x, pts[i].y));
            const std::vector<Span>& spans = FilledSpans(corners, box);
            const CRect clip(ClipOnTarget(dc));
            if (spans.empty() || clip.IsRectEmpty()) return;
            cairo_surface_flush(dc.target);
            unsigned char* data = cairo_image_surface_get_data(dc.target);
            const int stride = cairo_image_surface_get_stride(dc.target);
            const uint32_t pixel =
                0xFF000000u | (uint32_t(GetRValue(c)) << 16) | (uint32_t(GetGValue(c)) << 8) | GetBValue(c);
            CRect dirty(0, 0, 0, 0);
            for (const Span& sp : spans) {
                const int y = sp.y + box.top + dc.origin.y;
                // Each run is moved from the box to the target and cut to the clip. A run wholly
                // outside ends up with x0 >= x1, or in a row outside the clip, and is skipped
                // before its address is worked out.
                const int x0 = std::max<int>(sp.x0 + box.left + dc.origin.x, clip.left);
                const int x1 = std::min<int>(sp.x1 + box.left + dc.origin.x, clip.right);
                if (y < clip.top || y >= clip.bottom || x0 >= x1) continue;
                auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
                std::fill(row + x0, row + x1, pixel);
                const CRect run(x0, y, x1, y + 1), was = dirty;
                // UnionRect needs the earlier value while it writes the result, hence the copy. An
                // empty rectangle adds nothing, so the first run sets the area and cairo is told
                // about the changed part alone.
                dirty.UnionRect(&was, &run);
            }
            if (!dirty.IsRectEmpty())
                cairo_surface_mark_dirty_rectangle(dc.target, dirty.left, dirty.top, dirty.Width(), dirty.Height());
            return;
        }
    }
    // The box is passed as the ink, so the clip in place can often stay. This context is not
    // translated, which is why dc.origin is added to each corner below, and it belongs to the DC,
    // so it is not destroyed here.
    cairo_t* cr = KeptCairo(dc, nullptr, &box);
    if (!cr) return;
    SetSource(cr, c);
    for (int i = 0; i < count; ++i) {
        POINT p = ToDevice(dc, pts[i].x, pts[i].y);
        if (i == 0) cairo_move_to(cr, p.x + dc.origin.x, p.y + dc.origin.y);
        else cairo_line_to(cr, p.x + dc.origin.x, p.y + dc.origin.y);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}
}  // namespace

BOOL MoveToEx(HDC h, int x, int y, LPPOINT old) {
    DC* dc = LookupDC(h);
    if (!dc) return FALSE;
    if (old) *old = dc->st.pos;
    // The position is kept in logical coordinates and converted when a line is drawn, so a change
    // of origin in between moves the start of the next line as well.
    dc->st.pos = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC h, int x, int y) {
    DC* dc = LookupDC(h);
    if (!dc) return FALSE;
    // The end point is not drawn by a thin pen; a LineTo that follows draws it as its start. The
    // position moves on even when the pen is null and nothing shows.
    DrawLine(*dc, dc->st.pos, POINT{x, y});
    dc->st.pos = POINT{x, y};
    return TRUE;
}

BOOL GetCurrentPositionEx(HDC h, LPPOINT out) {
    DC* dc = LookupDC(h);
    if (!dc || !out) return FALSE;
    *out = dc->st.pos;
    return TRUE;
}

BOOL Polyline(HDC h, const POINT* pts, int count) {
    DC* dc = LookupDC(h);
    if (!dc || !pts || count < 2) return FALSE;
    // Segments join without a gap, because the end that one thin segment leaves out is the start
    // of the next. The last point of the whole line stays undrawn. The DC's current position is
    // neither used nor moved.
    for (int i = 1; i < count; ++i) DrawLine(*dc, pts[i - 1], pts[i]);
    return TRUE;
}

BOOL Polygon(HDC h, const POINT* pts, int count) {
    DC* dc = LookupDC(h);
    if (!dc || !pts || count < 2) return FALSE;
    bool nullBrush = false;
    COLORREF c = BrushColor(*dc, dc->st.brush, &nullBrush);
    if (!nullBrush) FillPath(*dc, pts, count, c);
    // The outline goes over the filled area, so it has to be drawn second. The remainder brings
    // the last corner back to the first: with three points the edges are 0-1, 1-2 and 2-0.
    for (int i = 0; i < count; ++i) DrawLine(*dc, pts[i], pts[(i + 1) % count]);
    return TRUE;
}

BOOL Rectangle(HDC h, int l, int t, int r, int b) {
    DC* dc = LookupDC(h);
    if (!dc) return FALSE;
    CRect rc(l, t, r, b);
    rc.NormalizeRect();
    PenInfo pen = CurrentPen(*dc);
    bool nullBrush = false;
    COLORREF c = BrushColor(*dc, dc->st.brush, &nullBrush);
    if (pen.none) {
        // Without an outline the fill stops one pixel earlier on the right and at the bottom, as
        // in Windows: (0, 0, 10, 10) fills the pixels 0 to 8 in both directions.
        if (!nullBrush) FillTargetRect(*dc, ToDevice(*dc, CRect(rc.left, rc.top, rc.right - 1, rc.bottom - 1)), c);
        return TRUE;
    }
    // With an outline, (0, 0, 10, 10) has its lines on the pixels 0 and 9, and the fill covers 1
    // to 8.
    if (!nullBrush) FillTargetRect(*dc, ToDevice(*dc, CRect(rc.left + 1, rc.top + 1, rc.right - 1, rc.bottom - 1)), c);
    POINT pts[5] = {{rc.left, rc.top}, {rc.right - 1, rc.top}, {rc.right - 1, rc.bottom - 1}, {rc.left, rc.bottom - 1}, {rc.left, rc.top}};
    // The four lines run round in one direction and each leaves out its end, so a thin pen sets
    // each corner once. With an inverting raster operation a corner set twice would vanish.
    for (int i = 0; i < 4; ++i) DrawLine(*dc, pts[i], pts[i + 1]);
    return TRUE;
}

BOOL RoundRect(HDC h, int l, int t, int r, int b, int, int) { return Rectangle(h, l, t, r, b); }

BOOL Ellipse(HDC h, int l, int t, int r, int b) {
    DC* dc = LookupDC(h);
    if (!dc) return FALSE;
    CRect rc(ToDevice(*dc, RECT{l, t, r, b}));
    if (rc.IsRectEmpty()) return TRUE;
    cairo_t* cr = BeginCairo(*dc);
    if (!cr) return TRUE;
    // The circle is laid out under a scale that stretches it to the rectangle, and the restore
    // takes that scale away before the outline is stroked. Otherwise the pen would be stretched
    // too and be thicker along one axis. The path itself outlives the restore.
    cairo_save(cr);
    cairo_translate(cr, rc.left + rc.Width() / 2.0, rc.top + rc.Height() / 2.0);
    cairo_scale(cr, rc.Width() / 2.0, rc.Height() / 2.0);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
    bool nullBrush = false;
    COLORREF c = BrushColor(*dc, dc->st.brush, &nullBrush);
    if (!nullBrush) {
        SetSource(cr, c);
        // The path is kept after filling, since the outline below strokes the same one.
        cairo_fill_preserve(cr);
    }
    PenInfo pen = CurrentPen(*dc);
    if (!pen.none) {
        SetSource(cr, pen.color);
        cairo_set_line_width(cr, pen.width);
        cairo_stroke(cr);
    }
    cairo_destroy(cr);
    return TRUE;
}

int FillRect(HDC h, const RECT* rc, HBRUSH brush) {
    DC* dc = LookupDC(h);
    if (!dc || !rc) return 0;
    bool nullBrush = false;
    COLORREF c;
    // (HBRUSH)(COLOR_x + 1) names a system colour, as the window classes do.
    auto v = reinterpret_cast<uintptr_t>(brush);
    // A brush value of 16 is COLOR_BTNFACE + 1 and gives system colour 15. Values from 1 to 31 are
    // too small to be addresses of objects, so they can be told from real handles.
    if (v >= 1 && v <= 31) c = GetSysColor(static_cast<int>(v - 1));
    else c = BrushColor(*dc, brush, &nullBrush);
    if (nullBrush) return 1;
    FillTargetRect(*dc, ToDevice(*dc, *rc), c);
    return 1;
}

int FrameRect(HDC h, const RECT* rc, HBRUSH brush) {
    DC* dc = LookupDC(h);
    if (!dc || !rc) return 0;
    bool nullBrush = false;
    COLORREF c = BrushColor(*dc, brush, &nullBrush);
    if (nullBrush) return 1;
    CRect r(ToDevice(*dc, *rc));
    if (r.IsRectEmpty()) return 1;
    // The frame is one pixel wide and lies inside the rectangle. The corners are filled twice,
    // which does not show because the colour replaces the old pixel.
    FillTargetRect(*dc, CRect(r.left, r.top, r.right, r.top + 1), c);
    FillTargetRect(*dc, CRect(r.left, r.bottom - 1, r.right, r.bottom), c);
    FillTargetRect(*dc, CRect(r.left, r.top, r.left + 1, r.bottom), c);
    FillTargetRect(*dc, CRect(r.right - 1, r.top, r.right, r.bottom), c);
    return 1;
}

BOOL InvertRect(HDC h, const RECT* rc) {
    DC* dc = LookupDC(h);
    if (!dc || !rc) return FALSE;
    CRect r(ToDevice(*dc, *rc));
    // A second call over the same rectangle brings the old picture back. Pixels outside the clip
    // are skipped one by one in SetTargetPixel.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) SetTargetPixel(*dc, x, y, 0, R2_NOT);
    return TRUE;
}

BOOL DrawFocusRect(HDC h, const RECT* rc) {
    DC* dc = LookupDC(h);
    if (!dc || !rc) return FALSE;
    CRect r(ToDevice(*dc, *rc));
    if (r.IsRectEmpty()) return TRUE;
    // Every other pixel of the frame, inverted, so that a second call removes it.
    for (int x = r.left; x < r.right; x += 2) {
        SetTargetPixel(*dc, x, r.top, 0, R2_NOT);
        // In a frame one pixel high the top and the bottom row are the same; inverting it twice
        // would leave nothing to see.
        if (r.bottom - 1 > r.top) SetTargetPixel(*dc, x, r.bottom - 1, 0, R2_NOT);
    }
    // The sides start two pixels down, because the left corner was inverted with the top row, and
    // they stop before the bottom row, which is done already.
    for (int y = r.top + 2; y < r.bottom - 1; y += 2) {
        SetTargetPixel(*dc, r.left, y, 0, R2_NOT);
        if (r.right - 1 > r.left) SetTargetPixel(*dc, r.right - 1, y, 0, R2_NOT);
    }
    return TRUE;
}

namespace {
// The order settles the shared corners: bottom and right come last, so the lower left and the
// upper right corner take the colour br when all the sides are drawn.
void Frame2(const DC& dc, const CRect& r, COLORREF tl, COLORREF br, UINT sides) {
    if (sides & BF_TOP) FillTargetRect(dc, CRect(r.left, r.top, r.right, r.top + 1), tl);
    if (sides & BF_LEFT) FillTargetRect(dc, CRect(r.left, r.top, r.left + 1, r.bottom), tl);
    if (sides & BF_BOTTOM) FillTargetRect(dc, CRect(r.left, r.bottom - 1, r.right, r.bottom), br);
    if (sides & BF_RIGHT) FillTargetRect(dc, CRect(r.right - 1, r.top, r.right, r.bottom), br);
}
}  // namespace

BOOL DrawEdge(HDC h, LPRECT rc, UINT edge, UINT flags) {
    DC* dc = LookupDC(h);
    if (!dc || !rc) return FALSE;
    CRect r(ToDevice(*dc, *rc));
    UINT sides = flags & BF_RECT;
    bool flat = (flags & (BF_FLAT | BF_MONO)) != 0;
    struct Band { UINT raised, sunken; COLORREF rtl, rbr, stl, sbr; };
    const Band bands[2] = {
        {BDR_RAISEDOUTER, BDR_SUNKENOUTER, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW),
         GetSysColor(COLOR_BTNSHADOW), GetSysColor(COLOR_BTNHIGHLIGHT)},
        {BDR_RAISEDINNER, BDR_SUNKENINNER, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW),
         GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT)},
    };
    int width = 0;
    for (const Band& b : bands) {
        // EDGE_RAISED with BF_RECT on (0, 0, 20, 20) draws the outer band on the pixels 0 and 19
        // and shrinks r to (1, 1, 19, 19). The inner band then lies on 1 and 18 and leaves (2, 2,
        // 18, 18). Sides that are not asked for are not drawn and do not shrink r.
        if (!(edge & (b.raised | b.sunken))) continue;
        COLORREF tl, br;
        if (flat) tl = br = GetSysColor(COLOR_BTNSHADOW);
        else if (edge & b.raised) { tl = b.rtl; br = b.rbr; }
        else { tl = b.stl; br = b.sbr; }
        Frame2(*dc, r, tl, br, sides);
        if (sides & BF_LEFT) ++r.left;
        if (sides & BF_TOP) ++r.top;
        if (sides & BF_RIGHT) --r.right;
        if (sides & BF_BOTTOM) --r.bottom;
        ++width;
        // A flat edge is a single line in the shadow colour, even when both bands are asked for.
        if (flat) break;
    }
    // By now r is what lies inside the bands, so the fill does not cover them. BF_ADJUST hands the
    // same rectangle back in logical coordinates, ready for the caller to draw the contents in.
    if (flags & BF_MIDDLE) FillTargetRect(*dc, r, GetSysColor(flat ? COLOR_WINDOW : COLOR_BTNFACE));
    if (flags & BF_ADJUST) {
        POINT pts[2] = {{r.left, r.top}, {r.right, r.bottom}};
        DPtoLP(h, pts, 2);
        *rc = RECT{pts[0].x, pts[0].y, pts[1].x, pts[1].y};
    }
    (void)width;
    return TRUE;
}

namespace {
// A filled triangle of the classic scroll arrows: rows of 2n-1, 2n-3 ... pixels.
void Arrow(const DC& dc, const CRect& r, UINT dir, COLORREF c) {
    // In a 16 by 16 box there are 4 rows, and a down arrow has rows of 7, 5, 3 and 1 pixels. The
    // up arrow uses i instead of half and so begins with 1. Small boxes still get 2 rows.
    int rows = std::max(2, std::min(r.Width(), r.Height()) / 4);
    int cx = r.left + r.Width() / 2, cy = r.top + r.Height() / 2;
    for (int i = 0; i < rows; ++i) {
        int half = rows - 1 - i;  // widest row first for "down"
        switch (dir) {
            case DFCS_SCROLLDOWN:
            case DFCS_SCROLLCOMBOBOX: {
                int y = cy - rows / 2 + i;
                FillTargetRect(dc, CRect(cx - half, y, cx + half + 1, y + 1), c);
                break;
            }
            case DFCS_SCROLLUP: {
                int y = cy - rows / 2 + i;
                FillTargetRect(dc, CRect(cx - i, y, cx + i + 1, y + 1), c);
                break;
            }
            case DFCS_SCROLLLEFT: {
                int x = cx - rows / 2 + i;
                FillTargetRect(dc, CRect(x, cy - i, x + 1, cy + i + 1), c);
                break;
            }
            case DFCS_SCROLLRIGHT: {
                int x = cx - rows / 2 + i;
                FillTargetRect(dc, CRect(x, cy - half, x + 1, cy + half + 1), c);
                break;
            }
        }
    }
}
}  // namespace

BOOL DrawFrameControl(HDC h, LPRECT rc, UINT type, UINT state) {
    DC* dc = LookupDC(h);
    if (!dc || !rc) return FALSE;
    CRect r(ToDevice(*dc, *rc));
    bool pushed = (state & DFCS_PUSHED) != 0, inactive = (state & DFCS_INACTIVE) != 0;
    if (type == DFC_SCROLL) {
        FillTargetRect(*dc, r, GetSysColor(COLOR_BTNFACE));
        // Two copies of the rectangle are in use. r is in device coordinates, for FillTargetRect
        // and Arrow; lr is logical, for FrameRect and DrawEdge, which convert it themselves.
        // Handing r to those would apply the origins twice.
        CRect lr(*rc);
        if (pushed) FrameRect(h, &lr, GetSysColorBrush(COLOR_BTNSHADOW));
        else DrawEdge(h, &lr, EDGE_RAISED, BF_RECT);
        CRect a = r;
        // A pressed button shows its arrow one pixel further right and down.
        if (pushed) a.OffsetRect(1, 1);
        UINT dir = state & 0xF;
        if (inactive) {
            CRect s = a;
            s.OffsetRect(1, 1);
            // The light copy lies one pixel lower and to the right and is drawn first; the dark
            // arrow then covers most of it and leaves a light rim, the engraved look of a disabled
            // button.
            Arrow(*dc, s, dir, GetSysColor(COLOR_BTNHIGHLIGHT));
            Arrow(*dc, a, dir, GetSysColor(COLOR_BTNSHADOW));
        } else {
            Arrow(*dc, a, dir, GetSysColor(COLOR_BTNTEXT));
        }
        return TRUE;
    }
    if (type == DFC_BUTTON) {
        CRect lr(*rc);
        if (state & DFCS_BUTTONPUSH) {
            FillTargetRect(*dc, r, GetSysColor(COLOR_BTNFACE));
            DrawEdge(h, &lr, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | ((state & DFCS_FLAT) ? BF_FLAT : 0));
            return TRUE;
        }
        if ((state & 0xF) == DFCS_BUTTONRADIO) {
            // A radio button is a sunken white circle, as Windows draws it:
            // the ring dark on its upper left and light on its lower right,
            // a dot in the middle when checked; the corners keep what lay
            // under them.
            const double cx = r.left + (r.Width() - 1) / 2.0, cy = r.top + (r.Height() - 1) / 2.0;
            // In a 13 by 13 box the centre is 6 pixels from the left and the top and the radius is
            // 6.5. Distances above 5.5 make the outer ring, those above 4.5 the inner one, and the
            // dot reaches out to 2.6.
            const double radius = std::min(r.Width(), r.Height()) / 2.0;
            const COLORREF inside = GetSysColor((pushed || inactive) ? COLOR_BTNFACE : COLOR_WINDOW);
            const COLORREF dot = GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
            for (LONG y = r.top; y < r.bottom; ++y)
                for (LONG x = r.left; x < r.right; ++x) {
                    const double dx = x - cx, dy = y - cy, d = std::sqrt(dx * dx + dy * dy);
                    if (d > radius) continue;
                    // The ring changes colour along the diagonal from the lower left to the upper
                    // right; points on the diagonal itself count as lower right.
                    const bool upperLeft = dx + dy < 0;
                    COLORREF c = inside;
                    if (d > radius - 1) c = GetSysColor(upperLeft ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT);
                    else if (d > radius - 2) c = GetSysColor(upperLeft ? COLOR_3DDKSHADOW : COLOR_3DLIGHT);
                    else if ((state & DFCS_CHECKED) && d <= radius * 0.4) c = dot;
                    FillTargetRect(*dc, CRect(x, y, x + 1, y + 1), c);
                }
            return TRUE;
        }
        // Check box: a sunken white box, a tick when checked.
        FillTargetRect(*dc, r, GetSysColor((pushed || inactive) ? COLOR_BTNFACE : COLOR_WINDOW));
        DrawEdge(h, &lr, EDGE_SUNKEN, BF_RECT);
        if (state & DFCS_CHECKED) {
            COLORREF c = GetSysColor(inactive ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT);
            CRect in = r;
            in.DeflateRect(3, 3);
            // A tick: two strokes, three pixels thick.
            int x0 = in.left, y0 = in.top + in.Height() / 2 - 1, mid = in.left + in.Width() / 3;
            // For a 13 by 13 box at (0, 0) the inner box is 3 to 10, x0 is 3, y0 is 5 and mid is
            // 5. The short stroke goes down through y 5, 6 and 7 at x 3 to 5; the long one goes up
            // through y 6, 5, 4 and 3 at x 6 to 9.
            for (int x = x0; x <= mid; ++x)
                FillTargetRect(*dc, CRect(x, y0 + (x - x0), x + 1, y0 + (x - x0) + 3), c);
            for (int x = mid + 1; x < in.right; ++x) {
                int y = y0 + (mid - x0) - (x - mid);
                FillTargetRect(*dc, CRect(x, y, x + 1, y + 3), c);
            }
        }
        return TRUE;
    }
    FillTargetRect(*dc, r, GetSysColor(COLOR_BTNFACE));
    CRect lr(*rc);
    DrawEdge(h, &lr, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    return TRUE;
}

BOOL GradientFill(HDC h, TRIVERTEX* v, ULONG nv, void* mesh, ULONG nm, ULONG mode) {
    DC* dc = LookupDC(h);
    if (!dc || !v || !mesh) return FALSE;
    if (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V) return FALSE;
    auto* rects = static_cast<GRADIENT_RECT*>(mesh);
    for (ULONG i = 0; i < nm; ++i) {
        // The mesh names its corners by their position in v, so both are tested before use.
        // Rectangles before a bad one have been drawn by then.
        if (rects[i].UpperLeft >= nv || rects[i].LowerRight >= nv) return FALSE;
        const TRIVERTEX& a = v[rects[i].UpperLeft];
        const TRIVERTEX& b = v[rects[i].LowerRight];
        CRect r(ToDevice(*dc, RECT{a.x, a.y, b.x, b.y}));
        bool vertical = mode == GRADIENT_FILL_RECT_V;
        // The vertex nearer the top (or left) gives the first colour.
        bool flip = vertical ? (a.y > b.y) : (a.x > b.x);
        const TRIVERTEX& c0 = flip ? b : a;
        const TRIVERTEX& c1 = flip ? a : b;
        int n = vertical ? r.Height() : r.Width();
        for (int k = 0; k < n; ++k) {
            // Vertex colours have 16 bits a channel, and the shift by 8 leaves the upper byte.
            // From 0 to 0xFF00 over 100 steps, k = 50 gives 32640 >> 8 = 127 and the last step, k
            // = 99, gives 252: the second colour is approached but not quite reached.
            auto mix = [&](int x0, int x1) { return (x0 + (x1 - x0) * k / n) >> 8; };
            COLORREF c = RGB(mix(c0.Red, c1.Red), mix(c0.Green, c1.Green), mix(c0.Blue, c1.Blue));
            if (vertical) FillTargetRect(*dc, CRect(r.left, r.top + k, r.right, r.top + k + 1), c);
            else FillTargetRect(*dc, CRect(r.left + k, r.top, r.left + k + 1, r.bottom), c);
        }
    }
    return TRUE;
}

COLORREF SetPixel(HDC h, int x, int y, COLORREF c) {
    DC* dc = LookupDC(h);
    if (!dc) return CLR_INVALID;
    POINT p = ToDevice(*dc, x, y);
    SetTargetPixel(*dc, p.x, p.y, c, R2_COPYPEN);
    return c;
}

COLORREF GetPixel(HDC h, int x, int y) {
    DC* dc = LookupDC(h);
    if (!dc) return CLR_INVALID;
    POINT p = ToDevice(*dc, x, y);
    return GetTargetPixel(*dc, p.x, p.y);
}

BOOL PatBlt(HDC h, int x, int y, int cx, int cy, DWORD rop) {
    DC* dc = LookupDC(h);
    if (!dc) return FALSE;
    CRect r(x, y, x + cx, y + cy);
    // Negative sizes extend to the left or upwards from (x, y), so the corners are put in order. r
    // stays logical, which is what InvertRect expects; the other cases convert it themselves.
    r.NormalizeRect();
    switch (rop) {
        case BLACKNESS: FillTargetRect(*dc, ToDevice(*dc, r), 0); return TRUE;
        case WHITENESS: FillTargetRect(*dc, ToDevice(*dc, r), 0xFFFFFF); return TRUE;
        case DSTINVERT: return InvertRect(h, &r);
        default: {
            bool nullBrush = false;
            COLORREF c = BrushColor(*dc, dc->st.brush, &nullBrush);
            if (!nullBrush) FillTargetRect(*dc, ToDevice(*dc, r), c);
            return TRUE;
        }
    }
}

BOOL StretchBlt(HDC hd, int x, int y, int cx, int cy, HDC hs, int sx, int sy, int scx, int scy, DWORD rop) {
    DC* d = LookupDC(hd);
    if (!d) return FALSE;
    // These operations do not read a source, so they are handled before hs is looked at, and hs
    // may be null for them.
    if (rop == BLACKNESS || rop == WHITENESS || rop == DSTINVERT || rop == PATCOPY) return PatBlt(hd, x, y, cx, cy, rop);
    DC* s = LookupDC(hs);
    if (!s || !s->target || cx == 0 || cy == 0 || scx == 0 || scy == 0) return FALSE;
    POINT dp = ToDevice(*d, x, y);
    POINT sp = ToDevice(*s, sx, sy);
    if (rop == SRCCOPY) {
        CRect destDev(dp.x, dp.y, dp.x + cx, dp.y + cy);
        destDev.NormalizeRect();
        cairo_t* cr = BeginCairo(*d, &destDev);
        // No context means that the destination is covered or outside the clip, which counts as
        // success.
        if (!cr) return TRUE;
        cairo_surface_flush(s->target);
        // After the shift and the scale one unit is one source pixel, so the source offset and the
        // rectangle below are given in source pixels. Stretching 100 by 50 to 200 by 100 sets a
        // scale of 2, and the rectangle (0, 0, 100, 50) covers the destination.
        cairo_translate(cr, dp.x, dp.y);
        cairo_scale(cr, static_cast<double>(cx) / scx, static_cast<double>(cy) / scy);
        cairo_set_source_surface(cr, s->target, -(sp.x + s->origin.x), -(sp.y + s->origin.y));
        // The nearest source pixel is taken as it is, so stretching does not blend neighbouring
        // colours into new ones.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
        cairo_rectangle(cr, 0, 0, scx, scy);
        cairo_fill(cr);
        cairo_destroy(cr);
        return TRUE;
    }
    // Raster operations other than a copy, pixel by pixel (unscaled).
    for (int j = 0; j < cy; ++j) {
        for (int i = 0; i < cx; ++i) {
            COLORREF src = GetTargetPixel(*s, sp.x + i * scx / cx, sp.y + j * scy / cy);
            COLORREF dst = GetTargetPixel(*d, dp.x + i, dp.y + j);
            // A pixel outside either surface has no colour to combine and is skipped.
            if (src == CLR_INVALID || dst == CLR_INVALID) continue;
            COLORREF out = src;
            if (rop == SRCPAINT) out = src | dst;
            else if (rop == SRCAND) out = src & dst;
            else if (rop == SRCINVERT) out = src ^ dst;
            // The colour has been combined by now, so it is written plainly and the raster
            // operation set in the DC is not applied on top.
            SetTargetPixel(*d, dp.x + i, dp.y + j, out & 0xFFFFFF, R2_COPYPEN);
        }
    }
    return TRUE;
}

BOOL BitBlt(HDC hd, int x, int y, int cx, int cy, HDC hs, int sx, int sy, DWORD rop) {
    // Equal source and destination sizes give a scale of 1, so each pixel goes over unchanged.
    return StretchBlt(hd, x, y, cx, cy, hs, sx, sy, cx, cy, rop);
}

// ---- pictures ------------------------------------------------------------------------
COLORREF vx::Image::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return CLR_INVALID;
    // Pixels lie row by row from the top without padding: in a picture 10 wide, (3, 2) is at index
    // 23. They are stored as 0x00RRGGBB, so red and blue change places for the COLORREF.
    uint32_t p = pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

bool vx::Image::SavePng(const std::string& path) const {
    if (width <= 0 || height <= 0) return false;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    // The picture's rows are packed and the surface has its own stride, so they are copied one by
    // one. pixels must hold at least width * height entries.
    for (int y = 0; y < height; ++y)
        std::memcpy(data + y * stride, &pixels[static_cast<size_t>(y) * static_cast<size_t>(width)],
                    static_cast<size_t>(width) * 4);
    cairo_surface_mark_dirty(s);
    bool ok = cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(s);
    return ok;
}

namespace vx::gdi {
// Copies the surface into a picture of its own, which later drawing does not change. The top byte
// is cleared because FillTargetRect writes 0xFF there and WritePixel writes 0; without the mask
// two pixels of the same colour could compare as different.
Image SurfaceImage(cairo_surface_t* s) {
    Image img;
    if (!s) return img;
    cairo_surface_flush(s);
    img.width = cairo_image_surface_get_width(s);
    img.height = cairo_image_surface_get_height(s);
    img.pixels.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height));
    unsigned char* data = cairo_image_surface_get_data(s);
    int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            img.pixels[static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)] =
                reinterpret_cast<uint32_t*>(data + y * stride)[x] & 0xFFFFFF;
    return img;
}
}  // namespace vx::gdi

vx::Image vx::CaptureDC(HDC h) {
    DC* dc = LookupDC(h);
    // The picture shows the DC's whole target surface, regardless of bounds, origin and clip. A
    // dead handle gives an empty picture.
    return dc ? SurfaceImage(dc->target) : Image{};
}
