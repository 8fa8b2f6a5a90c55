// CConfirmWnd: the confirmation list of brokers 5 and 11, a child window that
// paints a table itself: a header of column titles, then one block per order
// with its texts in columns and a message area under them; a vertical scroll
// bar (the window's own, WS_VSCROLL) moves through the orders, by a click, a
// drag of its thumb, the wheel or the keys. Its window's destruction deletes
// the object.
#pragma once

#include "confirm/ConfirmCells.h"
#include "confirm/ConfirmView.h"
#include "win/Wnd.h"

#include <vector>

class COrder;

class CConfirmWnd : public CConfirmView<CWnd> {
    DECLARE_DYNAMIC(CConfirmWnd)
public:
    struct CGridData {
        int nFlag = 0;
        COrder* pOrder = nullptr;
    };
    struct GridInfo {
        int nIndex = 0;
        CString strAccount;
        CString strSide;
        CString strProduct;
        CString strTiming;
        CString strDate;
        CString strTradeKind;
        CString strQuantity;
        CString strPrice;
        std::vector<CMsgInfo> lines;
        COLORREF clrText = 0;
    };
    using GridInfoList = std::vector<GridInfo>;

    CConfirmWnd();
    ~CConfirmWnd() override;

    // ---- CConfirmInterFace ----------------------------------------------------
    void InitGrid(int cols, int count) override;
    int SetGridInfo(int row, LPCTSTR text, void* data, int flag) override;
    int MeasureOrder(COrder* order) override;
    int MeasureOrders(COrderPtrList* orders) override;
    float GetRatio() override { return 1.0f; }
    void Term() override;

    // One record per order first..last of orders; 0 and nothing when first > last.
    int BuildGridInfo(int first, int last, const std::vector<COrder*>& orders, GridInfoList& out) const;
    // The column ids (string ids of their titles), left to right.
    static std::vector<UINT> GetColumnIDs(bool overseas);
    std::vector<int> CalcColumnWidths(CDC* dc, const std::vector<UINT>& cols, const GridInfoList& rows) const;

    int GetRowCount() const { return m_nRowCount; }
    int GetTopRow() const { return m_nTopRow; }
    int GetRowsPerPage() const { return m_nRowsPerPage; }
    int GetRowHeight() const { return m_nRowHeight; }
    int GetHeaderHeight() const { return m_nHeaderHeight; }
    int GetMessageHeight() const { return m_nMessageHeight; }
    const ConfirmTipList& GetTips() const { return m_tips; }
    const CGridData* GetRow(int i) const;
    // The window's scroll bar as it stands: range max, page, position.
    int GetScrollMax() const;
    int GetScrollPage() const;
    int GetScrollPos() const;
    // The rectangles of the columns' header cells at the last paint.
    const std::vector<CRect>& GetColumnRects() const { return m_rcColumns; }

    void DrawList(CDC* dc);

protected:
    ConfirmTipList m_tips;
    int m_nRowCount = 0;
    int m_nTopRow = 0;
    int m_nRowsPerPage = 0;
    int m_nRowHeight = 0;
    int m_nHeaderHeight = 0;
    int m_nMessageHeight = 0;
    std::vector<CGridData*> m_rows;
    std::vector<CRect> m_rcColumns;

    void DeleteRows();
    void SetScrollState();
    void DrawHeader(CDC* dc, const CRect& table, const std::vector<UINT>& cols, const std::vector<int>& widths);
    void DrawRows(CDC* dc, const std::vector<UINT>& cols, const GridInfoList& rows);
    void DrawMessageLines(CDC* dc, const CRect& cell, const std::vector<CMsgInfo>& lines);
    static void DrawFrame(CDC* dc, const CRect& rc);

    void PostNcDestroy() override;
    afx_msg void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
