/*
 * Keeps a report's data in records and works on a separate set of rows that point into them.
 * Populate derives the rows, and painting, focus and editing then go through row indexes, so a
 * change to the record list takes effect only once Populate has run again. Rows do not own their
 * records: after a record is deleted, rebuild the rows before anything reads them. An edit passes
 * from EditCell to the item's virtual OnEditChanged, and the repaint that follows asks the item
 * for its new caption.
 */
#include "xtp/XtpReportControl.h"

#include "win/DC.h"

#include <cstdio>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CXTPReportRecordItem, CObject)
IMPLEMENT_DYNAMIC(CXTPReportRecordItemText, CXTPReportRecordItem)
IMPLEMENT_DYNAMIC(CXTPReportRecordItemNumber, CXTPReportRecordItem)
IMPLEMENT_DYNAMIC(CXTPReportControl, CWnd)

// ---- columns -------------------------------------------------------------------------

CXTPReportColumn::CXTPReportColumn(int nItemIndex, LPCSTR lpszCaption, int nWidth, BOOL /*bAutoSize*/,
                                   int /*nIconID*/, BOOL bSortable, BOOL bVisible)
    : m_nItemIndex(nItemIndex), m_strCaption(lpszCaption ? lpszCaption : ""), m_nWidth(nWidth),
      m_bVisible(bVisible), m_bSortable(bSortable)
{
}

CXTPReportColumn* CXTPReportColumns::GetAt(int i) const
{
    return i >= 0 && i < GetCount() ? m_columns[static_cast<size_t>(i)].get() : nullptr;
}

// Matches on the item index, not the column's position; if two columns show the same item, the
// first one added wins.
CXTPReportColumn* CXTPReportColumns::Find(int nItemIndex) const
{
    for (const auto& c : m_columns)
        if (c->GetItemIndex() == nItemIndex) return c.get();
    return nullptr;
}

int CXTPReportColumns::GetVisibleColumnsCount() const
{
    int n = 0;
    for (const auto& c : m_columns) n += c->IsVisible() ? 1 : 0;
    return n;
}

// ---- items and records ---------------------------------------------------------------------

CString CXTPReportRecordItem::GetCaption(CXTPReportColumn*) { return CString(); }

// The base item drops the typed text; derived items override this to store it.
void CXTPReportRecordItem::OnEditChanged(XTP_REPORTRECORDITEM_ARGS*, LPCSTR) {}

// One set of options serves the item whichever column is passed.
CXTPReportRecordItemEditOptions* CXTPReportRecordItem::GetEditOptions(CXTPReportColumn*) { return &m_editOptions; }

CString CXTPReportRecordItemNumber::GetCaption(CXTPReportColumn*)
{
    char buf[64];
    // The format must consume exactly one double: "%.2f" with 12.5 gives "12.50". Longer results
    // are cut to 63 characters.
    std::snprintf(buf, sizeof buf, m_strFormat.GetString(), m_dValue);
    return CString(buf);
}

void CXTPReportRecordItemNumber::OnEditChanged(XTP_REPORTRECORDITEM_ARGS*, LPCSTR szText)
{
    // atof reads the leading number and ignores the rest, so "12abc" stores 12, while null or text
    // without a leading number stores 0.
    SetValue(std::atof(szText ? szText : ""));
}

CXTPReportRecord::~CXTPReportRecord()
{
    for (CXTPReportRecordItem* item : m_items) delete item;
}

CXTPReportRecordItem* CXTPReportRecord::AddItem(CXTPReportRecordItem* pItem)
{
    if (!pItem) return nullptr;
    // The record deletes its items, so an item belongs to one record and is added only once.
    pItem->m_pRecord = this;
    m_items.push_back(pItem);
    return pItem;
}

CXTPReportRecordItem* CXTPReportRecord::GetItem(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetItemCount() ? m_items[static_cast<size_t>(nIndex)] : nullptr;
}

CXTPReportRecord* CXTPReportRecords::GetAt(int i) const
{
    return i >= 0 && i < GetCount() ? m_records[static_cast<size_t>(i)] : nullptr;
}

CXTPReportRecord* CXTPReportRecords::Add(CXTPReportRecord* pRecord)
{
    if (pRecord) m_records.push_back(pRecord);
    return pRecord;
}

// Deletes the record and moves later ones down by one; existing rows keep their old pointers and
// indexes until Populate.
void CXTPReportRecords::RemoveAt(int i)
{
    if (i < 0 || i >= GetCount()) return;
    delete m_records[static_cast<size_t>(i)];
    m_records.erase(m_records.begin() + i);
}

void CXTPReportRecords::RemoveAll()
{
    for (CXTPReportRecord* r : m_records) delete r;
    m_records.clear();
}

int CXTPReportRecords::IndexOf(const CXTPReportRecord* pRecord) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_records[static_cast<size_t>(i)] == pRecord) return i;
    return -1;
}

CXTPReportRow* CXTPReportRows::GetAt(int i) const
{
    return i >= 0 && i < GetCount() ? m_rows[static_cast<size_t>(i)].get() : nullptr;
}

// ---- the control ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CXTPReportControl, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CXTPReportControl::CXTPReportControl() = default;

CXTPReportControl::~CXTPReportControl()
{
    // Destroy the window here, while the columns, records and rows its handlers use still exist.
    if (::IsWindow(m_hWnd)) DestroyWindow();
}

BOOL CXTPReportControl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create(nullptr, "", dwStyle, rect, pParentWnd, nID);
}

CXTPReportColumn* CXTPReportControl::AddColumn(CXTPReportColumn* pColumn)
{
    if (pColumn) m_columns.m_columns.emplace_back(pColumn);
    return pColumn;
}

CXTPReportRecord* CXTPReportControl::AddRecord(CXTPReportRecord* pRecord) { return m_records.Add(pRecord); }

void CXTPReportControl::ResetContent(BOOL bUpdateControl)
{
    // Rows go first because they point at the records deleted next.
    m_rows.m_rows.clear();
    m_records.RemoveAll();
    m_nFocusedRow = -1;
    if (bUpdateControl && ::IsWindow(m_hWnd)) Invalidate();
}

void CXTPReportControl::Populate()
{
    // Remember the focused record rather than its index, so focus follows it: if record 1 is
    // removed while record 3 is focused, focus lands on index 2. The pointer is only compared,
    // never followed, so a deleted record simply finds no match and focus is cleared.
    CXTPReportRecord* focused = GetFocusedRow() ? GetFocusedRow()->GetRecord() : nullptr;
    m_rows.m_rows.clear();
    m_nFocusedRow = -1;
    for (int i = 0; i < m_records.GetCount(); ++i) {
        m_rows.m_rows.push_back(std::make_unique<CXTPReportRow>(m_records.GetAt(i), i));
        if (m_records.GetAt(i) == focused) m_nFocusedRow = i;
    }
    if (::IsWindow(m_hWnd)) Invalidate();
}

CXTPReportRow* CXTPReportControl::GetFocusedRow() const { return m_rows.GetAt(m_nFocusedRow); }

void CXTPReportControl::SetFocusedRow(CXTPReportRow* pRow)
{
    // Only the row's index is kept; null or an index outside the current rows leaves no focus.
    m_nFocusedRow = pRow ? pRow->GetIndex() : -1;
    if (!m_rows.GetAt(m_nFocusedRow)) m_nFocusedRow = -1;
}

bool CXTPReportControl::EditCell(int nRow, int nItemIndex, LPCSTR szText)
{
    CXTPReportRow* row = m_rows.GetAt(nRow);
    if (!row) return false;
    // Focus moves before the edit checks, so a refused edit still focuses the row.
    m_nFocusedRow = nRow;
    CXTPReportColumn* column = m_columns.Find(nItemIndex);
    CXTPReportRecordItem* item = row->GetRecord() ? row->GetRecord()->GetItem(nItemIndex) : nullptr;
    // Each level can refuse: the control's two switches, the column, the item and the item's own
    // options. Both control switches start out FALSE, so a caller must turn them on first.
    if (!m_bAllowEdit || !m_bEditOnClick || !column || !item || !column->IsVisible() || !column->IsEditable() ||
        !item->IsEditable() || !item->GetEditOptions(column)->m_bAllowEdit)
        return false;
    // The in-place edit keeps only what its style lets through.
    CString typed;
    // With ES_NUMBER everything but digits is dropped, signs and decimal points included: "-1.5"
    // reaches the item as "15".
    bool digitsOnly = (item->GetEditOptions(column)->m_dwEditStyle & ES_NUMBER) != 0;
    for (const char* p = szText ? szText : ""; *p; ++p)
        if (!digitsOnly || (*p >= '0' && *p <= '9')) typed += *p;
    XTP_REPORTRECORDITEM_ARGS args{this, row, column, item};
    item->OnEditChanged(&args, typed);
    if (::IsWindow(m_hWnd)) Invalidate();
    return true;
}

void CXTPReportControl::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CFont* old = AfxBeginPlainPaint(dc, rc);
    const int rowHeight = 18;
    int x = rc.left;
    // Header, then one line per row, each visible column at its width.
    for (int c = 0; c < m_columns.GetCount(); ++c) {
        CXTPReportColumn* col = m_columns.GetAt(c);
        // Hidden columns are skipped before x advances, so they leave no gap.
        if (!col->IsVisible()) continue;
        CRect cell(x, rc.top, x + col->GetWidth(), rc.top + rowHeight);
        dc.FillSolidRect(&cell, ::GetSysColor(COLOR_BTNFACE));
        dc.DrawText(col->GetCaption(), &cell, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        for (int r = 0; r < m_rows.GetCount(); ++r) {
            CXTPReportRecordItem* item = m_rows.GetAt(r)->GetRecord()->GetItem(col->GetItemIndex());
            // Row r sits below the header, hence r + 1: with 18-pixel lines, row 0 covers 18 to 36
            // from the top.
            CRect line(x, rc.top + rowHeight * (r + 1), x + col->GetWidth(), rc.top + rowHeight * (r + 2));
            // The highlight is filled cell by cell before the text, so it spans just the visible
            // columns.
            if (r == m_nFocusedRow) dc.FillSolidRect(&line, ::GetSysColor(COLOR_HIGHLIGHT));
            if (item) dc.DrawText(item->GetCaption(col), &line, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
        x += col->GetWidth();
    }
    if (m_rows.GetCount() == 0) {
        CRect empty(rc.left, rc.top + rowHeight, rc.right, rc.top + 2 * rowHeight);
        dc.DrawText(m_paint.m_strNoItems, &empty, DT_SINGLELINE | DT_CENTER | DT_NOPREFIX);
    }
    // Put the earlier font back before dc is destroyed at the end of the function.
    dc.SelectObject(old);
}

namespace vx {

bool SimulateReportEdit(HWND hReport, int nRow, int nItemIndex, LPCSTR szText)
{
    // A handle with no permanent window object, or one of another class, gives null here and the
    // result is false.
    auto* report = dynamic_cast<CXTPReportControl*>(CWnd::FromHandlePermanent(hReport));
    return report && report->EditCell(nRow, nItemIndex, szText);
}

void SimulateReportClick(HWND hReport, int nRow)
{
    auto* report = dynamic_cast<CXTPReportControl*>(CWnd::FromHandlePermanent(hReport));
    // A row number out of range yields a null row, which clears the focus.
    if (report) report->SetFocusedRow(report->GetRows()->GetAt(nRow));
}

}  // namespace vx
