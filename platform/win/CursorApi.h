// Cursors, the pointer and the shared system icons: the system's stock shapes as
// fixed handles, a module's own cursors from its resources, the one cursor the
// pointer shows (SetCursor / GetCursor) and where the pointer is. Tests read which
// shape a window asked for; a picture of a window can show the pointer over it
// (vx::RenderWindow, Gdi.h). The simulated mouse that moves the pointer is
// win/Mouse.h.
#pragma once

#include "win/WinTypes.h"

#include <cstdint>
#include <vector>

#define IDC_ARROW_ID 32512
#define IDC_IBEAM_ID 32513
#define IDC_WAIT_ID 32514
#define IDC_CROSS_ID 32515
#define IDC_SIZEWE_ID 32644
#define IDC_SIZENS_ID 32645
#define IDC_HAND_ID 32649
#ifndef IDC_ARROW
#define IDC_ARROW reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(IDC_ARROW_ID))
#define IDC_IBEAM reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(IDC_IBEAM_ID))
#define IDC_WAIT reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(IDC_WAIT_ID))
#define IDC_CROSS reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(IDC_CROSS_ID))
#define IDC_SIZEWE reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(IDC_SIZEWE_ID))
#define IDC_SIZENS reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(IDC_SIZENS_ID))
#define IDC_HAND reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(IDC_HAND_ID))
#endif
#define IDI_HAND_ID 32513
#define IDI_QUESTION_ID 32514
#define IDI_WARNING_ID 32515
#define IDI_INFORMATION_ID 32516
#ifndef IDI_WARNING
#define IDI_WARNING reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(IDI_WARNING_ID))
#endif

// A stock cursor (instance null and a predefined id), or a cursor of the
// module's resources (MAKEINTRESOURCE id); null otherwise. A module's cursors
// are the files resources/cursors/<id>.cursor beside it, found as its string
// tables are (Resources.h): the library's directly there, any other module's
// under resources/cursors/<module name>/. Loading one twice gives the same
// handle, and it stays valid for the rest of the process, as a module's shared
// cursors do.
//
// A .cursor file is a picture in text: lines starting with ; are comments,
// "hotspot X Y" names the pixel the pointer points with, and every other line
// is one row of pixels: '#' black, '.' white, anything else clear (a row
// shorter than the widest is clear to its right); at most 64 by 64.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
// The cursor shown now; SetCursor returns the one before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The predefined id a stock handle stands for (0 for any other handle).
int StockCursorId(HCURSOR cursor);

// Where the pointer is, in screen coordinates; SetCursorPos moves it there as a
// user's hand on the mouse would (win/Mouse.h), and the windows under it hear
// of it.
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);

namespace vx {

// The resource id a module cursor was loaded from (0 for a stock or null handle).
int CursorResourceId(HCURSOR cursor);

// What a cursor looks like: pixels 0xAARRGGBB (alpha 0 clear) and the hot spot.
struct CursorPicture {
    int width = 0;
    int height = 0;
    POINT hotspot{0, 0};
    std::vector<uint32_t> pixels;
};
// The picture of a cursor: its file's for a module cursor, a drawing of its
// shape for the stock arrow and I-beam (the arrow's for the other stock
// shapes); null for a null handle.
const CursorPicture* CursorPictureOf(HCURSOR cursor);
// A .cursor file's text read as a picture; false (and an empty picture) when it
// holds no row or more than 64 rows or columns.
bool ParseCursorPicture(const char* text, CursorPicture& out);

}  // namespace vx
