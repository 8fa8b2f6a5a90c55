// CSymbolDlgOption: the option chain page of the symbol search dialog, and the
// page of the strategy target picker for options. For one option product it
// shows "CALL" and "PUT" banners around a centre column, a row of expiry
// months and a grid of strike rows: calls left of the strikes, puts right, one
// column per expiry month with the nearest month next to the strikes. The grid
// opens with the strike nearest the underlying's current price in the middle;
// one click on a cell picks that option and closes the dialog with OK.
#pragma once

#include "strategy/OptionLegItem.h"
#include "symbols/DlgSearchBar.h"
#include "win/Collections.h"
#include "win/ToolTipCtrl.h"
#include "xtp/XtpButton.h"

#include <vector>

class CStrikeMonth;

class CSymbolDlgOption : public CDlgSearchBar {
    DECLARE_DYNCREATE(CSymbolDlgOption)
public:
    enum { IDD = 50562, IDC_SCROLL_UP = 740, IDC_SCROLL_DOWN = 741, MONTH_COLUMNS = 12 };

    // The chain's geometry from the client rectangle and the size of the
    // centre column's text ("國國國國" in the page's font).
    struct Geometry {
        CRect header;  // the centre column's cell of the first header row
        CRect grid;    // the grid body, below the two header rows
        int16_t colWidth = 0;
        int16_t rowHeight = 0;
        int16_t visibleRows = 0;
    };
    static Geometry CalcGeometry(const CRect& client, CSize text);
    // The first row to show so that the nearest strike is in the middle.
    static int CentreRow(int nNearest, int nVisibleRows, int nStrikes);

    // One tool tip: its number (1, 2, ... in cell order), place and text.
    struct Tool {
        UINT nID;
        CRect rect;
        CString text;
    };

    explicit CSymbolDlgOption(CWnd* pParent = nullptr);
    ~CSymbolDlgOption() override;

    int LoadGroupItem(DlgGroupInfo* pGroup, int nItem, const CString& strCaption) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL DestroyWindow() override;

    // Adds the call and put columns of an expiry month, in month order; nothing
    // for a month already there.
    void AddMonthColumn(int nYear, int nMonth);
    void LayoutCells();
    void ResetScroll();
    // One strike row up or down; 0 when it did not move.
    int ScrollUp();
    int ScrollDown();
    // The first cell whose scrolled rectangle holds the point inside the grid, or -1.
    int HitTest(CPoint point) const;
    // Picks the cell as a click does; 0 for no cell.
    int PickCell(int nIndex);
    void RebuildToolTips();
    // The cell's rectangle at the current scroll position.
    CRect ScrolledRect(int nIndex) const;

    int GetCellCount() const { return static_cast<int>(m_arrCells.GetSize()); }
    OptionLegItem* GetCell(int nIndex) const;
    const CPtrList& GetMonthColumns() const { return m_lstMonth; }
    const CStringList& GetStrikes() const { return m_lstStrike; }
    int GetFirstRow() const { return m_nFirstRow; }
    int GetHotCell() const { return m_nHot; }
    int GetNearestRow() const { return m_nNearest; }
    double GetSpotPrice() const { return m_dSpot; }
    const Geometry& GetGeometry() const { return m_geo; }
    void SetGeometry(const Geometry& geo) { m_geo = geo; }
    const std::vector<Tool>& GetTools() const { return m_tools; }

    CXTButton m_btnUp, m_btnDown;
    CToolTipCtrl m_tips;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void ClearGrid();
    void SetUpGeometry();
    int FindStrikeRow(const CString& strStrike) const;
    MonthColumnItem* FindMonthColumn(int nYear, int nMonth, int nSide) const;

    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnScrollUp();
    afx_msg void OnScrollDown();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()

    Geometry m_geo;
    CPtrArray m_arrCells;  // OptionLegItem*, owned
    CPtrList m_lstMonth;   // MonthColumnItem*, owned
    CStringList m_lstStrike;
    int16_t m_nFirstRow = 0;
    int m_nHot = -1;
    int m_nNearest = 0;
    double m_dSpot = 0.0;
    std::vector<Tool> m_tools;
};
