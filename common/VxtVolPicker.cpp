/*
 * Builds and places a popup grid of preset quantities. The layout type selects a table and its
 * dimensions, and OnPick multiplies the presets by the unit to make the cells. Because those cells
 * outlive one opening, SetVolUnit and SetMinLotSize rewrite them rather than leaving it to the
 * next OnPick.
 */
#include "common/VxtVolPicker.h"

#include "win/DC.h"

IMPLEMENT_DYNCREATE(CVxtVolPicker, CVxtPicker)

int CVxtVolPicker::s_nMargin = 2;

namespace {
// Preset quantities, row by row (types 8, 7 and 4/5 share the tables of 0, 1, 2/3).
const WORD kStock[36] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,  20,  30,  40,  50,  60,  70,  80,  90,
                         15, 25, 35, 45, 55, 65, 75, 85, 95, 100, 150, 200, 250, 300, 350, 400, 450, 499};
const WORD kOdd[27] = {10,  20,  30,  40,  50,  60,  70,  80,  90,  100, 200, 300, 400, 500,
                       600, 700, 800, 900, 150, 250, 350, 450, 550, 650, 750, 850, 999};
const WORD kFutures[27] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 30, 40, 50, 60, 70, 80, 90,
                           15, 25, 35, 45, 55, 65, 75, 85, 95};
const WORD kSmall[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
const WORD kThousands[10] = {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000, 9000, 10000};

struct Grid {
    int columns, rows;
    const WORD* table;
};
// Columns times rows must equal the table's length (9 x 4 = 36, 9 x 3 = 27, 5 x 2 = 10), because
// OnPick indexes the table by that product. Other types give an empty grid.
Grid GridOf(int type) {
    switch (type) {
        case 0: case 8: return {9, 4, kStock};
        case 1: case 7: return {9, 3, kOdd};
        case 2: case 3: case 4: case 5: return {9, 3, kFutures};
        case 6: return {5, 2, kSmall};
        case 9: return {5, 2, kThousands};
        default: return {0, 0, nullptr};
    }
}

CString Number(DWORD v) {
    CString s;
    s.Format("%d", static_cast<int>(v));
    return s;
}
}  // namespace

int CVxtVolPicker::CellWidth() { return ::MulDiv(56, ::GetDeviceCaps(nullptr, LOGPIXELSY), 96); }
int CVxtVolPicker::CellHeight() { return ::MulDiv(28, ::GetDeviceCaps(nullptr, LOGPIXELSY), 96); }

CVxtVolPicker::CVxtVolPicker() : CVxtPicker(nullptr, 0) {}

CVxtVolPicker::CVxtVolPicker(CWnd* parent, int layoutType, int unit) : CVxtPicker(parent, layoutType), m_nUnit(unit) {
    Grid g = GridOf(layoutType);
    m_nColumns = g.columns;
    m_nRows = g.rows;
}

CVxtVolPicker::~CVxtVolPicker() = default;

const WORD* CVxtVolPicker::GetVolDefine(int& count) const {
    Grid g = GridOf(m_nLayoutType);
    if (!g.table) return nullptr;
    count = g.columns * g.rows;
    return g.table;
}

void CVxtVolPicker::SetMinLotSize(int minLot) {
    m_nMinLot = minLot;
    // Widening to long long keeps the comparison signed; a cell equal to the minimum stays
    // enabled.
    for (auto& c : m_arrCells) c.bDisabled = static_cast<long long>(c.dwValue) < minLot;
}

void CVxtVolPicker::SetVolUnit(int unit) {
    if (unit == m_nUnit) return;
    // A unit of 0 is taken as 1 to avoid dividing by zero.
    DWORD old = m_nUnit ? static_cast<DWORD>(m_nUnit) : 1;
    for (auto& c : m_arrCells) {
        // Dividing first recovers the preset: 500 at unit 100 is 5, which becomes 50 at unit 10.
        c.dwValue = (c.dwValue / old) * static_cast<DWORD>(unit);
        c.strText = Number(c.dwValue);
        c.bDisabled = static_cast<long long>(c.dwValue) < m_nMinLot;
    }
    m_nUnit = unit;
}

BOOL CVxtVolPicker::OnPick(const CRect& button, const CString& text) {
    // A provider that fails stops the opening before any window is created.
    if (m_pProvider && !m_pProvider->FillData(this)) return FALSE;
    if (!Create(WS_CHILD | WS_TABSTOP, m_pParent)) return FALSE;
    SetCurText(text);
    Reset();
    const int cw = CellWidth(), ch = CellHeight();
    int count = 0;
    const WORD* table = GetVolDefine(count);
    // Existing cells, whether from an earlier opening or added by the provider, suppress the
    // preset grid.
    if (m_arrCells.empty() && table) {
        for (int r = 0; r < m_nRows; ++r) {
            for (int c = 0; c < m_nColumns; ++c) {
                // In a nine-column stock grid, row 1 and column 2 give index 11, preset 30, so
                // 3000 at unit 100.
                DWORD value = static_cast<DWORD>(table[r * m_nColumns + c]) * static_cast<DWORD>(m_nUnit);
                CRect rc(1, 1, cw, ch);
                rc.OffsetRect(c * cw, r * ch);
                // Shrinking each cell leaves gaps: at 96 DPI the first spans 3 to 54 across and
                // the next starts at 59.
                rc.InflateRect(-s_nMargin, -s_nMargin);
                AddCell(ACTION_CELL(Number(value), rc, value, static_cast<long long>(value) < m_nMinLot, 0, kNoColor, TRUE));
            }
        }
    }
    int w = cw * m_nColumns + 2 * s_nMargin, h = ch * m_nRows + 2 * s_nMargin;
    // Centres the popup on the button's right edge, directly below it. A 9 x 4 grid at 96 DPI is
    // 508 by 116, so it begins 254 pixels left of that edge.
    CRect rc(button.right - w / 2, button.bottom, button.right - w / 2 + w, button.bottom + h);
    ShowPicker(this, rc, button, FALSE);
    return TRUE;
}
