// The toolkit's report control, as far as the trade dialogs use it: columns with
// captions, widths and visibility; records of items (texts and numbers), shown
// as rows in record order; a focused row; in-place editing of editable items.
//
// The control owns its columns and records (and the records their items). An
// edit ends as the toolkit ends one: the item's OnEditChanged gets the typed
// text and decides what becomes of its value. vx::SimulateReportEdit plays a
// user's click on a cell and typing into its in-place edit.
#pragma once

#include "win/Collections.h"
#include "win/String.h"
#include "win/Wnd.h"

#include <memory>
#include <vector>

class CXTPReportControl;
class CXTPReportRecord;
class CXTPReportRow;
class CXTPReportColumn;
class CXTPReportRecordItem;

struct XTP_REPORTRECORDITEM_ARGS {
    CXTPReportControl* pControl = nullptr;
    CXTPReportRow* pRow = nullptr;
    CXTPReportColumn* pColumn = nullptr;
    CXTPReportRecordItem* pItem = nullptr;
};

// How an item's in-place edit takes text: m_dwEditStyle holds edit styles
// (ES_NUMBER: digits only).
struct CXTPReportRecordItemEditOptions {
    DWORD m_dwEditStyle = 0;
    BOOL m_bAllowEdit = TRUE;
};

class CXTPReportColumn {
public:
    CXTPReportColumn(int nItemIndex, LPCSTR lpszCaption, int nWidth, BOOL bAutoSize = TRUE, int nIconID = -1,
                     BOOL bSortable = TRUE, BOOL bVisible = TRUE);
    int GetItemIndex() const { return m_nItemIndex; }
    CString GetCaption() const { return m_strCaption; }
    void SetCaption(LPCSTR s) { m_strCaption = s ? s : ""; }
    int GetWidth() const { return m_nWidth; }
    void SetWidth(int n) { m_nWidth = n; }
    BOOL IsVisible() const { return m_bVisible; }
    void SetVisible(BOOL b = TRUE) { m_bVisible = b; }
    BOOL IsEditable() const { return m_bEditable; }
    void SetEditable(BOOL b = TRUE) { m_bEditable = b; }
    BOOL IsSortable() const { return m_bSortable; }
    void SetSortable(BOOL b) { m_bSortable = b; }
    BOOL IsAllowDrag() const { return m_bAllowDrag; }
    void SetAllowDrag(BOOL b) { m_bAllowDrag = b; }

private:
    int m_nItemIndex;
    CString m_strCaption;
    int m_nWidth;
    BOOL m_bVisible;
    BOOL m_bSortable;
    BOOL m_bEditable = TRUE;
    BOOL m_bAllowDrag = TRUE;
};

class CXTPReportColumns {
public:
    int GetCount() const { return static_cast<int>(m_columns.size()); }
    CXTPReportColumn* GetAt(int i) const;
    // The column that shows item nItemIndex; null when none.
    CXTPReportColumn* Find(int nItemIndex) const;
    int GetVisibleColumnsCount() const;

private:
    friend class CXTPReportControl;
    std::vector<std::unique_ptr<CXTPReportColumn>> m_columns;
};

class CXTPReportRecordItem : public CObject {
    DECLARE_DYNAMIC(CXTPReportRecordItem)
public:
    CXTPReportRecordItem() = default;
    ~CXTPReportRecordItem() override = default;
    // The text the cell shows.
    virtual CString GetCaption(CXTPReportColumn* pColumn);
    // The in-place edit ended with this text.
    virtual void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCSTR szText);
    // The text the in-place edit starts with.
    virtual CString GetEditText() { return GetCaption(nullptr); }
    BOOL IsEditable() const { return m_bEditable; }
    void SetEditable(BOOL b = TRUE) { m_bEditable = b; }
    CXTPReportRecordItemEditOptions* GetEditOptions(CXTPReportColumn* pColumn);
    CXTPReportRecord* GetRecord() const { return m_pRecord; }

private:
    friend class CXTPReportRecord;
    BOOL m_bEditable = TRUE;
    CXTPReportRecordItemEditOptions m_editOptions;
    CXTPReportRecord* m_pRecord = nullptr;
};

class CXTPReportRecordItemText : public CXTPReportRecordItem {
    DECLARE_DYNAMIC(CXTPReportRecordItemText)
public:
    explicit CXTPReportRecordItemText(LPCSTR szText = "") : m_strText(szText ? szText : "") {}
    CString GetCaption(CXTPReportColumn*) override { return m_strText; }
    void OnEditChanged(XTP_REPORTRECORDITEM_ARGS*, LPCSTR szText) override { SetValue(szText); }
    CString GetValue() const { return m_strText; }
    void SetValue(LPCSTR s) { m_strText = s ? s : ""; }

private:
    CString m_strText;
};

class CXTPReportRecordItemNumber : public CXTPReportRecordItem {
    DECLARE_DYNAMIC(CXTPReportRecordItemNumber)
public:
    explicit CXTPReportRecordItemNumber(double dValue = 0) : m_dValue(dValue) {}
    CXTPReportRecordItemNumber(double dValue, LPCSTR strFormat) : m_dValue(dValue), m_strFormat(strFormat) {}
    CString GetCaption(CXTPReportColumn*) override;
    // The typed text read as a number.
    void OnEditChanged(XTP_REPORTRECORDITEM_ARGS*, LPCSTR szText) override;
    double GetValue() const { return m_dValue; }
    void SetValue(double d) { m_dValue = d; }
    void SetFormatString(LPCSTR s) { m_strFormat = s ? s : "%g"; }
    CString GetFormatString() const { return m_strFormat; }

private:
    double m_dValue;
    CString m_strFormat = "%g";
};

class CXTPReportRecord : public CObject {
public:
    CXTPReportRecord() = default;
    ~CXTPReportRecord() override;
    CXTPReportRecord(const CXTPReportRecord&) = delete;
    CXTPReportRecord& operator=(const CXTPReportRecord&) = delete;
    // The record owns the item from now on; returns it.
    CXTPReportRecordItem* AddItem(CXTPReportRecordItem* pItem);
    CXTPReportRecordItem* GetItem(int nIndex) const;
    int GetItemCount() const { return static_cast<int>(m_items.size()); }

private:
    std::vector<CXTPReportRecordItem*> m_items;
};

class CXTPReportRecords {
public:
    ~CXTPReportRecords() { RemoveAll(); }
    int GetCount() const { return static_cast<int>(m_records.size()); }
    CXTPReportRecord* GetAt(int i) const;
    CXTPReportRecord* Add(CXTPReportRecord* pRecord);
    void RemoveAt(int i);
    void RemoveAll();
    int IndexOf(const CXTPReportRecord* pRecord) const;

private:
    std::vector<CXTPReportRecord*> m_records;
};

class CXTPReportRow {
public:
    CXTPReportRow(CXTPReportRecord* pRecord, int nIndex) : m_pRecord(pRecord), m_nIndex(nIndex) {}
    CXTPReportRecord* GetRecord() const { return m_pRecord; }
    int GetIndex() const { return m_nIndex; }

private:
    CXTPReportRecord* m_pRecord;
    int m_nIndex;
};

class CXTPReportRows {
public:
    int GetCount() const { return static_cast<int>(m_rows.size()); }
    CXTPReportRow* GetAt(int i) const;

private:
    friend class CXTPReportControl;
    std::vector<std::unique_ptr<CXTPReportRow>> m_rows;
};

// The paint manager's few settings a caller gives: the text of an empty report.
class CXTPReportPaintManager {
public:
    CString m_strNoItems = "There are no items to show.";
    BOOL m_bHideSelection = FALSE;
};

class CXTPReportControl : public CWnd {
    DECLARE_DYNAMIC(CXTPReportControl)
public:
    CXTPReportControl();
    ~CXTPReportControl() override;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The control owns the column from now on; returns it.
    CXTPReportColumn* AddColumn(CXTPReportColumn* pColumn);
    CXTPReportColumns* GetColumns() { return &m_columns; }
    // The control owns the record from now on; shown after the next Populate.
    CXTPReportRecord* AddRecord(CXTPReportRecord* pRecord);
    CXTPReportRecords* GetRecords() { return &m_records; }
    // Removes every record (and row).
    void ResetContent(BOOL bUpdateControl = TRUE);
    // Rebuilds the rows from the records, in record order.
    void Populate();
    CXTPReportRows* GetRows() { return &m_rows; }
    CXTPReportRow* GetFocusedRow() const;
    void SetFocusedRow(CXTPReportRow* pRow);
    void AllowEdit(BOOL b) { m_bAllowEdit = b; }
    BOOL IsAllowEdit() const { return m_bAllowEdit; }
    void EditOnClick(BOOL b) { m_bEditOnClick = b; }
    BOOL IsEditOnClick() const { return m_bEditOnClick; }
    CXTPReportPaintManager* GetPaintManager() { return &m_paint; }

    // A click on the cell of item nItemIndex in row nRow: the row gets the
    // focus and, when editing is on, the column and item are editable and the
    // column is shown, an in-place edit opens and ends with szText. False when
    // no edit took place.
    bool EditCell(int nRow, int nItemIndex, LPCSTR szText);

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CXTPReportColumns m_columns;
    CXTPReportRecords m_records;
    CXTPReportRows m_rows;
    int m_nFocusedRow = -1;
    BOOL m_bAllowEdit = FALSE;
    BOOL m_bEditOnClick = FALSE;
    CXTPReportPaintManager m_paint;
};

namespace vx {
// A user's click on a report cell and typing into its in-place edit (see
// CXTPReportControl::EditCell). The report is found from its window.
bool SimulateReportEdit(HWND hReport, int nRow, int nItemIndex, LPCSTR szText);
// A click on a row: it becomes the focused row.
void SimulateReportClick(HWND hReport, int nRow);
}  // namespace vx
