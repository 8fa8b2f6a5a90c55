// Cursors and the shared system icons: the system's stock shapes as fixed
// handles, and the one cursor the pointer shows (SetCursor / GetCursor). Nothing
// is drawn: tests read which shape a window asked for.
#pragma once

#include "win/WinTypes.h"

#define IDC_ARROW_ID 32512
#define IDC_IBEAM_ID 32513
#define IDC_WAIT_ID 32514
#define IDC_HAND_ID 32649
#ifndef IDC_ARROW
#define IDC_ARROW reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(IDC_ARROW_ID))
#define IDC_IBEAM reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(IDC_IBEAM_ID))
#define IDC_WAIT reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(IDC_WAIT_ID))
#define IDC_HAND reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(IDC_HAND_ID))
#endif
#define IDI_HAND_ID 32513
#define IDI_QUESTION_ID 32514
#define IDI_WARNING_ID 32515
#define IDI_INFORMATION_ID 32516
#ifndef IDI_WARNING
#define IDI_WARNING reinterpret_cast<LPCSTR>(static_cast<uintptr_t>(IDI_WARNING_ID))
#endif

// A stock cursor or icon (instance null and a predefined id), null otherwise.
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
HICON LoadIconA(HINSTANCE instance, LPCSTR name);
// The cursor shown now; SetCursor returns the one before.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The predefined id a stock handle stands for (0 for any other handle).
int StockCursorId(HCURSOR cursor);
