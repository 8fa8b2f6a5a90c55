// The drawing layer: device contexts, fonts, pens, brushes, bitmaps and text, the
// GDI subset the module paints with, over Cairo image surfaces with Pango text.
//
// Every device context draws into an image surface: a memory DC into its selected
// bitmap, a window's DC into the picture that vx::RenderWindow is composing (or a
// scratch surface that nobody sees when no picture is being made). Texts are Big5
// and are converted to UTF-8 for Pango.
//
// Text metrics are fixed so that layouts are the same on every machine: a
// character of a font of em height E advances E pixels when it is full-width (any
// non-ASCII character) and E/2 when it is ASCII; lfWidth, when set, is the ASCII
// advance and twice it the full-width one. A font's cell height is its em height
// (no internal leading, as with the Ming faces), ascent 4/5 of it. Glyphs are drawn
// from "AR PL UMing TW" at those positions; every face name maps to it.
#pragma once

#include "win/Geometry.h"
#include "win/WinTypes.h"

#include <string>
#include <vector>

// ---- fonts ------------------------------------------------------------------
#define LF_FACESIZE 32
struct LOGFONTA {
    LONG lfHeight;  // < 0: character (em) height; > 0: cell height; 0: default (12)
    LONG lfWidth;
    LONG lfEscapement;
    LONG lfOrientation;
    LONG lfWeight;
    BYTE lfItalic;
    BYTE lfUnderline;
    BYTE lfStrikeOut;
    BYTE lfCharSet;
    BYTE lfOutPrecision;
    BYTE lfClipPrecision;
    BYTE lfQuality;
    BYTE lfPitchAndFamily;
    CHAR lfFaceName[LF_FACESIZE];
};
using LOGFONT = LOGFONTA;
using LPLOGFONT = LOGFONTA*;
static_assert(sizeof(LOGFONTA) == 60);

#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900
#define DEFAULT_CHARSET 1
#define ANSI_CHARSET 0
#define CHINESEBIG5_CHARSET 136
#define OUT_DEFAULT_PRECIS 0
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DEFAULT_PITCH 0
#define FF_DONTCARE 0

struct TEXTMETRICA {
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
using TEXTMETRIC = TEXTMETRICA;
using LPTEXTMETRIC = TEXTMETRICA*;
using LPTEXTMETRICA = TEXTMETRICA*;

// ---- pens, brushes, bitmaps, regions ---------------------------------------------
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
#define PS_INSIDEFRAME 6

struct LOGPEN {
    UINT lopnStyle;
    POINT lopnWidth;
    COLORREF lopnColor;
};
#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    ULONG_PTR lbHatch;
};
struct BITMAP {
    LONG bmType;
    LONG bmWidth;
    LONG bmHeight;
    LONG bmWidthBytes;
    WORD bmPlanes;
    WORD bmBitsPixel;
    LPVOID bmBits;
};

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17
#define DC_BRUSH 18
#define DC_PEN 19

#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10

#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR 0
#define RGN_AND 1
#define RGN_OR 2
#define RGN_COPY 5

#define CLR_INVALID 0xFFFFFFFF

// ---- DC state -----------------------------------------------------------------
#define TRANSPARENT 1
#define OPAQUE 2
#define TA_LEFT 0
#define TA_TOP 0
#define TA_UPDATECP 1
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_BOTTOM 8
#define TA_BASELINE 24
#define R2_COPYPEN 13
#define R2_NOT 6
#define R2_XORPEN 7
#define SRCCOPY 0x00CC0020
#define SRCPAINT 0x00EE0086
#define SRCAND 0x008800C6
#define SRCINVERT 0x00660046
#define PATCOPY 0x00F00021
#define BLACKNESS 0x00000042
#define WHITENESS 0x00FF0062
#define DSTINVERT 0x00550009
#define MM_TEXT 1

#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMCOLORS 24
#define TECHNOLOGY 2
#define DT_RASDISPLAY 1

// ---- DrawText -----------------------------------------------------------------
#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_INTERNAL 0x00001000
#define DT_EDITCONTROL 0x00002000
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_END_ELLIPSIS 0x00008000
#define DT_MODIFYSTRING 0x00010000
#define DT_RTLREADING 0x00020000
#define DT_WORD_ELLIPSIS 0x00040000

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

// ---- gradients ----------------------------------------------------------------
using COLOR16 = USHORT;
struct TRIVERTEX {
    LONG x;
    LONG y;
    COLOR16 Red;
    COLOR16 Green;
    COLOR16 Blue;
    COLOR16 Alpha;
};
struct GRADIENT_RECT {
    ULONG UpperLeft;
    ULONG LowerRight;
};
#define GRADIENT_FILL_RECT_H 0x00000000
#define GRADIENT_FILL_RECT_V 0x00000001

// ---- edges and frame controls --------------------------------------------------
#define BDR_RAISEDOUTER 0x0001
#define BDR_SUNKENOUTER 0x0002
#define BDR_RAISEDINNER 0x0004
#define BDR_SUNKENINNER 0x0008
#define BDR_OUTER 0x0003
#define BDR_INNER 0x000c
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_ETCHED (BDR_SUNKENOUTER | BDR_RAISEDINNER)
#define EDGE_BUMP (BDR_RAISEDOUTER | BDR_SUNKENINNER)
#define BF_LEFT 0x0001
#define BF_TOP 0x0002
#define BF_RIGHT 0x0004
#define BF_BOTTOM 0x0008
#define BF_TOPLEFT (BF_TOP | BF_LEFT)
#define BF_BOTTOMRIGHT (BF_BOTTOM | BF_RIGHT)
#define BF_RECT (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM)
#define BF_MIDDLE 0x0800
#define BF_SOFT 0x1000
#define BF_ADJUST 0x2000
#define BF_FLAT 0x4000
#define BF_MONO 0x8000

#define DFC_CAPTION 1
#define DFC_MENU 2
#define DFC_SCROLL 3
#define DFC_BUTTON 4
#define DFCS_SCROLLUP 0x0000
#define DFCS_SCROLLDOWN 0x0001
#define DFCS_SCROLLLEFT 0x0002
#define DFCS_SCROLLRIGHT 0x0003
#define DFCS_SCROLLCOMBOBOX 0x0005
#define DFCS_BUTTONCHECK 0x0000
#define DFCS_BUTTONRADIO 0x0004
#define DFCS_BUTTONPUSH 0x0010
#define DFCS_INACTIVE 0x0100
#define DFCS_PUSHED 0x0200
#define DFCS_CHECKED 0x0400
#define DFCS_FLAT 0x4000

// ---- system colours (Windows' classic scheme) ---------------------------------------
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18
#define COLOR_INACTIVECAPTIONTEXT 19
#define COLOR_BTNHIGHLIGHT 20
#define COLOR_3DDKSHADOW 21
#define COLOR_3DLIGHT 22
#define COLOR_INFOTEXT 23
#define COLOR_INFOBK 24
#define COLOR_HOTLIGHT 26
#define COLOR_GRADIENTACTIVECAPTION 27
#define COLOR_GRADIENTINACTIVECAPTION 28
#define COLOR_MENUHILIGHT 29
#define COLOR_MENUBAR 30
#define COLOR_DESKTOP COLOR_BACKGROUND
#define COLOR_3DFACE COLOR_BTNFACE
#define COLOR_3DSHADOW COLOR_BTNSHADOW
#define COLOR_3DHIGHLIGHT COLOR_BTNHIGHLIGHT
#define COLOR_3DHILIGHT COLOR_BTNHIGHLIGHT
#define COLOR_BTNHILIGHT COLOR_BTNHIGHLIGHT

DWORD GetSysColor(int index);  // 0 for an unknown index
HBRUSH GetSysColorBrush(int index);

// The owner-draw records (DRAWITEMSTRUCT and its kin) are in ControlDefs.h.

struct PAINTSTRUCT {
    HDC hdc;
    BOOL fErase;
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// ---- objects ------------------------------------------------------------------------
HGDIOBJ GetStockObject(int index);
BOOL DeleteObject(HGDIOBJ obj);  // stock objects and unknown handles are left alone
int GetObjectA(HGDIOBJ obj, int size, LPVOID out);
#define GetObject GetObjectA
DWORD GetObjectType(HGDIOBJ obj);  // 0 for an unknown handle
HFONT CreateFontIndirectA(const LOGFONTA* lf);
#define CreateFontIndirect CreateFontIndirectA
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic, DWORD underline,
                  DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision, DWORD quality,
                  DWORD pitchAndFamily, LPCSTR face);
#define CreateFont CreateFontA
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* lp);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* lb);
HBITMAP CreateCompatibleBitmap(HDC dc, int cx, int cy);
HBITMAP CreateBitmap(int cx, int cy, UINT planes, UINT bitsPerPixel, const void* bits);
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rc);
int GetRgnBox(HRGN rgn, LPRECT rc);
BOOL SetRectRgn(HRGN rgn, int left, int top, int right, int bottom);
int CombineRgn(HRGN dest, HRGN a, HRGN b, int mode);  // rectangular results only (the bounding box)
BOOL PtInRegion(HRGN rgn, int x, int y);

// ---- device contexts ---------------------------------------------------------------
HDC CreateCompatibleDC(HDC dc);  // a memory DC with a 1 x 1 bitmap until one is selected
BOOL DeleteDC(HDC dc);
HDC GetDC(HWND wnd);              // the client area; null: the screen
HDC GetWindowDC(HWND wnd);        // the whole window
int ReleaseDC(HWND wnd, HDC dc);
HDC BeginPaint(HWND wnd, LPPAINTSTRUCT ps);
BOOL EndPaint(HWND wnd, const PAINTSTRUCT* ps);
HWND WindowFromDC(HDC dc);
HGDIOBJ SelectObject(HDC dc, HGDIOBJ obj);  // the previous object of that kind
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
int GetDeviceCaps(HDC dc, int index);
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int saved);  // negative: relative to the last save

COLORREF SetTextColor(HDC dc, COLORREF c);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF c);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
int SetROP2(HDC dc, int rop);
int GetROP2(HDC dc);
COLORREF SetDCBrushColor(HDC dc, COLORREF c);
COLORREF SetDCPenColor(HDC dc, COLORREF c);

BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT old);
BOOL GetViewportOrgEx(HDC dc, LPPOINT out);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT old);
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT old);
BOOL GetWindowOrgEx(HDC dc, LPPOINT out);
int SetMapMode(HDC dc, int mode);  // MM_TEXT only
BOOL LPtoDP(HDC dc, LPPOINT pts, int count);
BOOL DPtoLP(HDC dc, LPPOINT pts, int count);

// Clipping: one rectangle per DC, in logical coordinates for IntersectClipRect,
// device coordinates for regions, as Windows has them.
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);  // kept when it cuts a side off; else ignored
int SelectClipRgn(HDC dc, HRGN rgn);  // null: no clipping beyond the DC's own area
int GetClipBox(HDC dc, LPRECT rc);
BOOL PtVisible(HDC dc, int x, int y);

// ---- drawing -------------------------------------------------------------------------
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT old);
BOOL LineTo(HDC dc, int x, int y);
BOOL GetCurrentPositionEx(HDC dc, LPPOINT out);
BOOL Polyline(HDC dc, const POINT* pts, int count);
BOOL Polygon(HDC dc, const POINT* pts, int count);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int w, int h);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
int FillRect(HDC dc, const RECT* rc, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rc, HBRUSH brush);
BOOL InvertRect(HDC dc, const RECT* rc);
BOOL DrawFocusRect(HDC dc, const RECT* rc);  // a dotted frame drawn by inverting pixels
BOOL DrawEdge(HDC dc, LPRECT rc, UINT edge, UINT flags);
BOOL DrawFrameControl(HDC dc, LPRECT rc, UINT type, UINT state);
BOOL GradientFill(HDC dc, TRIVERTEX* vertices, ULONG nVertices, void* mesh, ULONG nMesh, ULONG mode);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF c);
COLORREF GetPixel(HDC dc, int x, int y);  // CLR_INVALID outside the surface
BOOL PatBlt(HDC dc, int x, int y, int cx, int cy, DWORD rop);
BOOL BitBlt(HDC dest, int x, int y, int cx, int cy, HDC src, int sx, int sy, DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int cx, int cy, HDC src, int sx, int sy, int scx, int scy, DWORD rop);

// ---- text ----------------------------------------------------------------------------
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count);
#define TextOut TextOutA
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rc, LPCSTR text, UINT count, const INT* dx);
#define ExtTextOut ExtTextOutA
int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rc, UINT format);  // count -1: up to the zero byte
#define DrawText DrawTextA
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE out);
#define GetTextExtentPoint32 GetTextExtentPoint32A
#define GetTextExtentPoint GetTextExtentPoint32A
BOOL GetTextMetricsA(HDC dc, LPTEXTMETRICA out);
#define GetTextMetrics GetTextMetricsA
int GetTextFaceA(HDC dc, int count, LPSTR out);
#define GetTextFace GetTextFaceA

// ---- icons ------------------------------------------------------------------------
// Icons are handles of whoever made them (the toolkit's image manager): drawing
// one asks the painter that maker registered, so an icon static or a control
// shows it. Without a painter nothing is drawn.
#define DI_NORMAL 0x0003
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH flicker, UINT flags);

// ---- this layer's own -------------------------------------------------------------
namespace vx {

// The face every font is drawn with, and the face names that are its own.
inline constexpr const char* kMingFace = "AR PL UMing TW";

// Pixels per logical inch of the screen (96 unless a test changes it).
int GetScreenDpi();
void SetScreenDpi(int dpi);

// The dialog font's average character width and height, the base of dialog
// units: x pixels = MulDiv(dlu, cx, 4), y pixels = MulDiv(dlu, cy, 8).
SIZE GetDialogBaseUnits(const LOGFONTA& lf);

// A font's em height in pixels, and the advance of one Big5 text, from the fixed
// metrics described at the top of this file.
int FontEmHeight(const LOGFONTA& lf);
SIZE MeasureText(const LOGFONTA& lf, const char* big5, int count = -1);

// Draws an icon handle over a rectangle; false when the handle is not the painter's.
using IconPainter = bool (*)(HDC dc, HICON icon, const RECT& rc);
void SetIconPainter(IconPainter painter);

// The library's bitmap resources are pictures drawn in code: a bitmap of
// equal pieces, each drawn by the painter its owner registers (piece 0 first,
// over a rectangle of any size, on a ground of the bitmap's mask colour).
// LoadBitmap makes the bitmap of a registered resource; image lists and
// buttons draw its pieces through the same painter.
using PicturePainter = void (*)(HDC dc, const RECT& rc, int piece);
struct PictureResource {
    SIZE piece{0, 0};
    int pieces = 0;
    COLORREF mask = 0xC0C0C0;
    PicturePainter painter = nullptr;
};
void RegisterPicture(UINT id, const PictureResource& picture);
void UnregisterPicture(UINT id);
const PictureResource* FindPicture(UINT id);
// The resource a bitmap was loaded from (LoadBitmap), 0 for any other bitmap.
UINT PictureOfBitmap(HBITMAP bitmap);

// A finished picture: 32-bit pixels, 0x00RRGGBB.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    COLORREF At(int x, int y) const;  // CLR_INVALID outside
    bool SavePng(const std::string& path) const;
};

// Paints a window (its frame, WM_ERASEBKGND, WM_PAINT) and then its visible
// children at their positions, bottom of the Z order first, into a picture of the
// window's size. With the pointer, the cursor shown now is drawn where the
// pointer is, when that is over the window or a window inside it.
Image RenderWindow(HWND wnd, bool withPointer = false);
bool RenderWindowToPng(HWND wnd, const std::string& path, bool withPointer = false);

// The pixels of a memory DC's selected bitmap.
Image CaptureDC(HDC dc);

// What was drawn as text, for tests: every TextOut, ExtTextOut and DrawText that
// reached a surface while a recording runs (device coordinates, Big5 text).
// With the clip and the ink a test sees what of a text was shown: a glyph
// whose ink leaves the clip is cut, whatever the text's own box says.
struct TextRecord {
    std::string text;
    RECT rect;  // where the text was put: its advances across, its em height down
    COLORREF color;
    LOGFONTA font;
    HWND wnd;       // the window of a window DC, else null
    RECT clip{0, 0, 0, 0};  // where drawing could land (empty: nowhere)
    RECT ink{0, 0, 0, 0};   // the pixels its glyphs cover (empty for blanks or when unknown)
    bool inkKnown = false;
    HWND painted = nullptr;  // the window whose painting drew it, in a picture (RenderWindow)
    bool standard = false;   // drawn as a standard control's own look, under what its painting adds
    std::string full;        // the text before an ellipsis shortened it; empty when it was not
};
void StartTextRecording();
std::vector<TextRecord> StopTextRecording();

}  // namespace vx
