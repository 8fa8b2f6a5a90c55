// The control library's picker: a popup grid of cells that opens beside a field's
// drop button. A subclass decides which cells exist (text, place, value, colours,
// whether they can be picked); the base shows them, tracks the hot cell, and on a
// pick keeps the cell's text as the pick result and tells the window it was made
// for with WM_USER+308, code 1.
//
// Before it opens, a picker asks its data provider (normally the order window)
// to fill it; a provider that answers 0 keeps it closed.
#pragma once

#include "win/GdiObject.h"
#include "win/Wnd.h"

#include <vector>

#define WM_VXT_PICKER_NOTIFY (WM_USER + 308)

class CVxtPicker;

class CPickerDataProvider {
public:
    virtual ~CPickerDataProvider() = default;
    virtual BOOL FillData(CVxtPicker* picker) = 0;
};

class CVxtPicker : public CWnd {
    DECLARE_DYNCREATE(CVxtPicker)
public:
    // Text placement in a cell (the style field).
    enum { CELL_CENTER = 0, CELL_LEFT = 1, CELL_RIGHT = 2 };
    static constexpr COLORREF kNoColor = 0xFFFFFFFF;

    struct ACTION_CELL {
        ACTION_CELL(const CString& text, const CRect& rc, DWORD value, BOOL disabled, COLORREF textColor,
                    COLORREF backColor, BOOL selectable)
            : strText(text), rect(rc), dwValue(value), bDisabled(disabled), clrText(textColor), clrBack(backColor),
              bSelectable(selectable) {}
        CString strText;
        CRect rect;  // client coordinates of the popup
        DWORD dwValue;
        BOOL bDisabled;
        COLORREF clrText;
        COLORREF clrBack;  // kNoColor: none
        BOOL bSelectable;
        int nStyle = CELL_CENTER;
        BOOL CanPick() const { return bSelectable && !bDisabled; }
    };

    CVxtPicker();
    CVxtPicker(CWnd* parent, int layoutType);
    ~CVxtPicker() override;

    virtual int GetActionCount() const { return static_cast<int>(m_arrCells.size()); }
    virtual DWORD GetActionValue(int index) const;
    virtual int GetActionIndex(CPoint client) const;  // the cell under a point, -1 for none
    virtual CString GetPickResult() const { return m_strPickResult; }
    virtual void SetPickResult(const CString& text) { m_strPickResult = text; }
    // Tells the window the picker was made for that a pick was made (WM_USER+308, 1).
    virtual BOOL Apply();
    // Fills and opens the popup beside the button (screen coordinates).
    virtual BOOL OnPick(const CRect& buttonRect, const CString& text);

    // Makes the popup window (once; later calls keep it). The popup is a top-level
    // window owned by the parent's top-level window, so it may reach outside it.
    BOOL Create(DWORD style, CWnd* parent);
    void SetProvider(CPickerDataProvider* provider) { m_pProvider = provider; }
    CPickerDataProvider* GetProvider() const { return m_pProvider; }
    void Reset();       // no hot cell, no pick result
    void ClearCells() { m_arrCells.clear(); m_nHot = -1; }
    int AddCell(const ACTION_CELL& cell);
    void SetCellFont(const LOGFONTA& lf);
    // Places and shows the popup. With bBeside set it opens beside the button and
    // flips to its left when the screen ends; otherwise under it, flipping above.
    static BOOL ShowPicker(CVxtPicker* picker, const CRect& rect, const CRect& buttonRect, BOOL bBeside);
    void ClosePicker();
    BOOL IsPickerShown() const;
    // Picks the cell as a click would; FALSE when it cannot be picked.
    BOOL PickCell(int index);

    int GetLayoutType() const { return m_nLayoutType; }
    CWnd* GetPickerParent() const { return m_pParent; }
    const CString& GetCurText() const { return m_strCurText; }
    void SetCurText(const CString& text) { m_strCurText = text; }
    int GetHotCell() const { return m_nHot; }

    std::vector<ACTION_CELL> m_arrCells;

protected:
    CWnd* m_pParent = nullptr;
    int m_nLayoutType = 0;
    CPickerDataProvider* m_pProvider = nullptr;
    CString m_strCurText;
    CString m_strPickResult;
    int m_nHot = -1;
    CFont m_font;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    DECLARE_MESSAGE_MAP()
};
