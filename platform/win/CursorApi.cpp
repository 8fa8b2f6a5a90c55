#include "win/CursorApi.h"

#include <cstdint>

namespace {
HCURSOR g_cursor = nullptr;

bool IsStockId(uintptr_t id, uintptr_t first, uintptr_t last) { return id >= first && id <= last; }
}  // namespace

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name)
{
    auto id = reinterpret_cast<uintptr_t>(name);
    // The system's shapes only (arrow, I-beam, wait, cross, the two sizing arrows,
    // hand), with no module, as Windows takes them.
    bool stock = IsStockId(id, IDC_ARROW_ID, IDC_WAIT_ID) || id == 32515 || id == 32644 || id == 32645 ||
                 id == IDC_HAND_ID;
    if (instance || !stock) return nullptr;
    return reinterpret_cast<HCURSOR>(id);  // a stock shape's handle is its id
}

HICON LoadIconA(HINSTANCE instance, LPCSTR name)
{
    auto id = reinterpret_cast<uintptr_t>(name);
    if (instance || !IsStockId(id, IDI_HAND_ID, IDI_INFORMATION_ID)) return nullptr;
    return reinterpret_cast<HICON>(id);
}

HCURSOR SetCursor(HCURSOR cursor)
{
    HCURSOR old = g_cursor;
    g_cursor = cursor;
    return old;
}

HCURSOR GetCursor() { return g_cursor; }

int StockCursorId(HCURSOR cursor)
{
    auto id = reinterpret_cast<uintptr_t>(cursor);
    return (IsStockId(id, IDC_ARROW_ID, IDC_WAIT_ID) || id == IDC_HAND_ID) ? static_cast<int>(id) : 0;
}
