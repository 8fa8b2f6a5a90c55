// Inside the drawing layer: the objects behind the GDI handles and the device
// context record. Only the Gdi*.cpp files of this folder include it.
#pragma once

#include "win/Gdi.h"

#include <cairo.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vx::gdi {

enum class Kind { Font = OBJ_FONT, Pen = OBJ_PEN, Brush = OBJ_BRUSH, Bitmap = OBJ_BITMAP, Region = OBJ_REGION };

struct Object {
    Kind kind;
    bool stock = false;
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
};
struct Font : Object {
    LOGFONTA lf{};
    Font() : Object(Kind::Font) {}
};
struct Pen : Object {
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
    Pen() : Object(Kind::Pen) {}
};
struct Brush : Object {
    int style = BS_SOLID;
    COLORREF color = 0;
    int sysColor = -1;  // a system colour brush follows the colour table
    Brush() : Object(Kind::Brush) {}
};
struct Bitmap : Object {
    cairo_surface_t* surface = nullptr;  // RGB24
    HDC selectedInto = nullptr;
    UINT picture = 0;  // the picture resource it was loaded from
    Bitmap() : Object(Kind::Bitmap) {}
    ~Bitmap() override;
};
struct Region : Object {
    RECT rc{};
    Region() : Object(Kind::Region) {}
};

Object* Lookup(HGDIOBJ h);  // null for an unknown or deleted handle
template <class T>
T* As(HGDIOBJ h, Kind k) {
    Object* o = Lookup(h);
    return (o && o->kind == k) ? static_cast<T*>(o) : nullptr;
}
HGDIOBJ Register(Object* o);

// Called when a handle dies so that wrapper objects made for it go too.
void ForgetTemporaryWrapper(HGDIOBJ h);

struct DCState {
    HFONT font = nullptr;
    HPEN pen = nullptr;
    HBRUSH brush = nullptr;
    COLORREF textColor = 0;
    COLORREF bkColor = 0xFFFFFF;
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int rop2 = R2_COPYPEN;
    POINT viewportOrg{0, 0};
    POINT windowOrg{0, 0};
    std::optional<RECT> clip;  // device coordinates
    POINT pos{0, 0};
    COLORREF dcBrushColor = 0xFFFFFF;
    COLORREF dcPenColor = 0;
};

enum class DCKind { Memory, Window, Screen };

struct DC {
    DCKind kind = DCKind::Memory;
    HWND wnd = nullptr;
    cairo_surface_t* target = nullptr;
    bool ownsTarget = false;
    POINT origin{0, 0};  // where device (0, 0) lies on the target
    RECT bounds{0, 0, 0, 0};  // the part of the target this DC may touch (target coordinates)
    HBITMAP bitmap = nullptr;  // memory DC: the selected bitmap
    HBITMAP defaultBitmap = nullptr;
    DCState st;
    std::vector<DCState> saved;
    // The drawing context kept for texts and filled shapes (see KeptCairo):
    // a row of cells draws many small texts, and a context made for each cost
    // more than the drawing. It holds a reference on the target.
    mutable cairo_t* kept = nullptr;
    mutable RECT keptClip{0, 0, 0, 0};
    mutable bool keptClipped = false;
};

DC* LookupDC(HDC h);
HDC NewDC(DC* dc);
void FreeDC(HDC h);

// Coordinates
POINT ToDevice(const DC& dc, int x, int y);             // logical -> device
RECT ToDevice(const DC& dc, const RECT& logical);       // normalised
RECT ToTarget(const DC& dc, const RECT& device);        // device -> target
RECT ClipOnTarget(const DC& dc);                        // where drawing may land

// Painting helpers on the target (target coordinates, clipped).
cairo_t* BeginCairo(const DC& dc, const RECT* extraClipDevice = nullptr);
// The DC's kept context, clipped as BeginCairo clips, in target coordinates
// (no transform: add dc.origin to device coordinates), with no path and
// without antialiasing; null where nothing may be drawn. inkDevice, when
// given, holds every pixel the drawing may touch (device coordinates): the
// clip then may be any that gives the same pixels. The caller does not
// destroy it and leaves nothing set but the source, the antialias and the
// font. DropKeptCairo lets it go (the DC's target changes or the DC goes).
cairo_t* KeptCairo(const DC& dc, const RECT* extraClipDevice = nullptr, const RECT* inkDevice = nullptr);
void DropKeptCairo(const DC& dc);
void FillTargetRect(const DC& dc, RECT rcDevice, COLORREF c);
void SetTargetPixel(const DC& dc, int xDev, int yDev, COLORREF c, int rop2);
COLORREF GetTargetPixel(const DC& dc, int xDev, int yDev);

inline void SetSource(cairo_t* cr, COLORREF c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}
COLORREF BrushColor(const DC& dc, HBRUSH b, bool* isNull);
const LOGFONTA& CurrentFont(const DC& dc);

// Text (GdiText.cpp)
struct Glyph {
    // One character, in storage that outlives every glyph (the character
    // tables of GdiText.cpp), so that laying out a text copies no strings.
    std::string_view utf8;
    int advance;
    int bytes;  // Big5 bytes it came from
};
std::vector<Glyph> Shape(const LOGFONTA& lf, const char* big5, int count);
int Width(const std::vector<Glyph>& g, size_t from = 0, size_t to = SIZE_MAX);
void DrawGlyphs(const DC& dc, const LOGFONTA& lf, const std::vector<Glyph>& g, size_t from, size_t to, int xDev,
                int yDev, COLORREF color, const RECT* clipDevice);
void RecordText(const DC& dc, const std::string& big5, const RECT& device, COLORREF color, const LOGFONTA& lf,
                const std::vector<Glyph>& g, size_t from, size_t to, const RECT* clipDevice,
                const std::string& full = {});
// The window a picture (RenderWindow) is painting now, else null; and
// whether it is drawing that window's standard control look.
HWND PaintingWindow();
bool PaintingStandardLook();

// Window DCs (GdiWindow.cpp)
void ReleaseWindowDC(DC* dc);

// The look of a standard control window (GdiControls.cpp); false for other windows.
bool PaintStandardControl(HWND wnd, HDC dc);

}  // namespace vx::gdi
