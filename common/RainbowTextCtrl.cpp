/*
 * Paints rows of separately coloured text segments and owns the nested arrays that hold them. Rows
 * must be set before the window is created, as OnCreate refuses an empty control. OnPaint walks
 * rows and segments, placing each by the measured size of those before it, and records the height
 * used. Both OnDestroy and the destructor free the rows; DeleteRows clears the pointer, so
 * whichever comes second finds nothing to do.
 */
#include "common/RainbowTextCtrl.h"

#include "win/DC.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CRainbowTextCtrl, CWnd)

BEGIN_MESSAGE_MAP(CRainbowTextCtrl, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CRainbowTextCtrl::~CRainbowTextCtrl() {
    // A control whose window was never made still owns what it was given.
    DeleteRows();
}

int CRainbowTextCtrl::GetRowCount() const { return m_pRows ? static_cast<int>(m_pRows->GetSize()) : 0; }

CPtrArray* CRainbowTextCtrl::GetRow(int row) const {
    if (!m_pRows || row < 0 || row >= GetRowCount()) return nullptr;
    return static_cast<CPtrArray*>(m_pRows->GetAt(row));
}

RainbowTextSeg* CRainbowTextCtrl::GetSegment(int row, int segment) const {
    CPtrArray* r = GetRow(row);
    if (!r || segment < 0 || segment >= r->GetSize()) return nullptr;
    return static_cast<RainbowTextSeg*>(r->GetAt(segment));
}

int CRainbowTextCtrl::GetSegmentCount() const {
    if (!m_pRows) return 0;
    int n = 0;
    for (int i = 0; i < GetRowCount(); ++i) {
        CPtrArray* r = GetRow(i);
        // A null row makes the whole count 0, not a partial sum.
        if (!r) return 0;
        n += static_cast<int>(r->GetSize());
    }
    return n;
}

int CRainbowTextCtrl::GetTotalHeight() const {
    int rows = GetRowCount();
    // This is the nominal height: 3 rows of 16 with spacing 8 give 64. The painted height is
    // measured from the text instead and includes a spacing after the last row.
    return rows * m_nRowHeight + (rows - 1) * m_nSpacing;
}

void CRainbowTextCtrl::RefreshParent() {
    CWnd* parent = GetParent();
    if (!parent) return;
    parent->Invalidate(TRUE);
    parent->UpdateWindow();
}

// The outer array, the rows and the segments must all have come from new. A segment's font is not
// freed with it.
void CRainbowTextCtrl::DeleteRows() {
    if (!m_pRows) return;
    for (int i = 0; i < m_pRows->GetSize(); ++i) {
        auto* row = static_cast<CPtrArray*>(m_pRows->GetAt(i));
        if (!row) break;
        for (int j = 0; j < row->GetSize(); ++j) {
            auto* seg = static_cast<RainbowTextSeg*>(row->GetAt(j));
            if (!seg) break;
            delete seg;
        }
        delete row;
    }
    delete m_pRows;
    m_pRows = nullptr;
}

int CRainbowTextCtrl::OnCreate(LPCREATESTRUCT cs) {
    // Returning -1 makes the creation of the window fail.
    if (!HasRows()) return -1;
    return CWnd::OnCreate(cs) == -1 ? -1 : 0;
}

void CRainbowTextCtrl::OnDestroy() {
    // After this the control holds no rows, so creating its window again needs a new SetRows
    // first.
    DeleteRows();
    CWnd::OnDestroy();
}

void CRainbowTextCtrl::OnSize(UINT nType, int cx, int cy) { CWnd::OnSize(nType, cx, cy); }

BOOL CRainbowTextCtrl::OnEraseBkgnd(CDC* pDC) { return CWnd::OnEraseBkgnd(pDC); }

void CRainbowTextCtrl::OnPaint() {
    {
        PAINTSTRUCT ps;
        ::BeginPaint(m_hWnd, &ps);  // validates; the rows are painted on the window's own DC
        ::EndPaint(m_hWnd, &ps);
    }
    CWnd* parent = GetParent();
    CFont* parentFont = parent ? parent->GetFont() : nullptr;
    // Leaving early relies on the validation above; without it WM_PAINT would keep coming back.
    if (!parentFont || !m_pRows) return;
    LOGFONTA parentLf{};
    parentFont->GetLogFont(&parentLf);

    CClientDC dc(this);
    CRect client;
    GetClientRect(&client);
    int y = client.top;
    COLORREF current = dc.GetTextColor();
    for (int r = 0; r < GetRowCount(); ++r) {
        CPtrArray* row = GetRow(r);
        if (!row) break;
        int x = client.left, rowHeight = 0;
        bool missing = false;
        for (int s = 0; s < row->GetSize(); ++s) {
            auto* seg = static_cast<RainbowTextSeg*>(row->GetAt(s));
            if (!seg) {
                missing = true;
                break;
            }
            if (seg->m_clrText != current) current = seg->m_clrText, dc.SetTextColor(current);
            // Declared before the selection so that it outlives it: the old font is selected back
            // before this one is destroyed at the end of the pass.
            CFont made;
            CFont* old;
            if (seg->m_bUseFont && seg->m_pFont) {
                old = dc.SelectObject(seg->m_pFont);
            } else {
                // Bold, at the control's row height, in the parent's typeface.
                LOGFONTA lf{};
                // A positive height asks for the character cell, not the glyphs alone.
                lf.lfHeight = m_nRowHeight;
                lf.lfWidth = parentLf.lfWidth;
                lf.lfWeight = FW_BOLD;
                std::memcpy(lf.lfFaceName, parentLf.lfFaceName, sizeof lf.lfFaceName);
                made.CreateFontIndirect(&lf);
                old = dc.SelectObject(&made);
            }
            dc.SetBkMode(TRANSPARENT);
            CSize size = dc.GetTextExtent(seg->m_strText);
            CRect rc(x, y, x + size.cx, y + size.cy);
            dc.DrawText(seg->m_strText, &rc, seg->m_nFormat);
            dc.SelectObject(old);
            x += size.cx + seg->m_nGap;
            rowHeight = std::max<int>(rowHeight, size.cy);
        }
        // A null segment ends the painting, and its row does not count towards the painted height.
        if (missing) break;
        // The tallest segment sets the step: rows of 16 and 20 with spacing 8 start at 0 and 24
        // and end at 52.
        y += m_nSpacing + rowHeight;
    }
    m_nPaintedHeight = y - client.top;
}
