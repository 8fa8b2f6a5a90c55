// CLegGrid: the leg grid of the option combination pickers, and the leg
// picking they share. The picker (the search dialog's option-combination page
// CSymbolDlgOptionM, or the stand-alone CSymbolDlgOptionM2) owns one grid,
// attaches it to its window and hands it its controls; the grid then lays out,
// paints and hit-tests a table drawn on the picker's own client area:
//
//   | CALL  [up][down]  PUT |   header row: banners, scroll buttons 740/741
//   | 01 12 | 履約價 | 12 01 |   month row: call months left, put months right
//   | B|S   | 17000  |   B|S |   one row per strike, each option a buy|sell cell
//
// Cells and strikes are stored unscrolled in the picker's client coordinates;
// everything is drawn and hit-tested moved up by first visible row x row height.
//
// The chosen strategy (CStrategyObj, owned by the grid) drives the cells'
// states: GetInitialLegs when it is chosen, FilterAfterFirstPick after the first
// pick, analysis texts once two legs are picked and on each quote notice of a
// held symbol. A picker uses it like this:
//
//   m_grid.Attach(this);                          // OnInitDialog
//   m_grid.SetControls(&m_btnUp, &m_btnDown, &m_btnOK, &m_stType, &m_list);
//   m_grid.SetStrategySource(GetStrategyClassMap(), &m_wndTaskPanel);
//   m_grid.CreateToolTips();
//   m_grid.LayoutGrid(m_grid.GetGridArea(fallback, m_grid.IsIndexOptionProduct()));
//   m_grid.SetupScrollButtons();
//   CLegGrid::InitAnalysisList(&m_list);
//   ... per product: ClearGrid, AddStrike / AddMonthColumn / AddLegCells,
//   LayoutCells, ResetScroll, ApplyInitialLegs, CenterOnRow, RebuildToolTips.
//   WM_PAINT -> Paint; WM_MOUSEMOVE -> OnMouseMove; WM_LBUTTONDOWN -> OnLButtonDown;
//   740/741 -> ScrollUp/ScrollDown; 742 -> ResetLegs; WM_USER+9196 code 1 ->
//   ChooseStrategy; WM_USER+100 -> OnQuoteNotify; Done -> TakeLegs;
//   WM_DRAWITEM / WM_MEASUREITEM of 50921 -> DrawAnalysisItem / MeasureAnalysisItem;
//   PreTranslateMessage -> RelayToolTip.
// The grid owns its cells and the strategy; the picker owns the target key and
// lends it (SetTargetKey) — it must clear it (SetTargetKey(nullptr)) before
// releasing the key.
#pragma once

#include "nxproxy/NXTypes.h"
#include "strategy/OptionLegItem.h"
#include "win/Array.h"
#include "win/Controls.h"
#include "win/Geometry.h"
#include "win/List.h"
#include "win/Map.h"
#include "win/String.h"

class CDC;
class CStockKey;
class CStrategyObj;
class CStrategyType;
class CToolTipCtrl;
class CXTButton;
class CXTPTaskPanel;
class CXTPTaskPanelItem;
class CXTPImageManagerIcon;

// Control ids the pickers share.
enum LegGridControl : UINT {
    IDC_LEGGRID_UP = 740,
    IDC_LEGGRID_DOWN = 741,
    IDC_LEGGRID_RESET = 742,
    IDC_LEGGRID_PANEL = 743,
    IDC_LEGGRID_TYPE = 653,        // strategy picture
    IDC_LEGGRID_TASKPANEL = 654,
    IDC_LEGGRID_PLACE = 655,       // placeholder of the grid
    IDC_LEGGRID_BUYBOX = 656,
    IDC_LEGGRID_SELLBOX = 657,
    IDC_LEGGRID_CAPTION = 658,     // strategy caption
    IDC_LEGGRID_ANALYSIS = 50921,  // analysis list
};

class CLegGrid {
public:
    CLegGrid();
    ~CLegGrid();
    CLegGrid(const CLegGrid&) = delete;
    CLegGrid& operator=(const CLegGrid&) = delete;

    // ---- wiring -------------------------------------------------------------------
    void Attach(CWnd* pOwner) { m_pOwner = pOwner; }
    CWnd* GetOwner() const { return m_pOwner; }
    // The picker's controls (any may be null): scroll buttons, Done, picture, list.
    void SetControls(CXTButton* pUp, CXTButton* pDown, CWnd* pDone, CStrategyType* pType, CListCtrl* pList);
    // Where strategies come from: the class map (strategy id -> run-time class)
    // and the task panel whose items carry the strategies' pictures and captions.
    void SetStrategySource(CMapPtrToPtr* pClassMap, CXTPTaskPanel* pPanel);

    // ---- geometry -----------------------------------------------------------------
    // The grid area G: the placeholder 655 (hidden and disabled) in client
    // coordinates, else rcFallback; grown by the analysis list's height when the
    // product is not an index option (the list is hidden then).
    CRect GetGridArea(const RECT& rcFallback, int bIndexOption);
    // Header cell, row height, column width (six months a side), body, visible rows.
    void LayoutGrid(const RECT& G);
    // Header cell and column width for nExtra labelled columns a side; rows stay.
    void LayoutHeader(const RECT& G, int nExtra);
    // Up and down buttons beside each other over the header cell.
    void SetupScrollButtons();
    // A month's column pair (call side, put side), ascending by year x 100 + month;
    // an existing key is kept. The label (at most 19 characters) names a weekly column.
    void AddMonthColumn(int nYear, int nMonth, const char* pszLabel = nullptr);
    // Appends a strike row (the page's load order).
    void AddStrike(const CString& strStrike) { m_arrStrike.Add(strStrike); }
    // Inserts a strike in ascending integer order, once; the row index.
    int InsertStrike(const CString& strStrike);
    // The cell becomes the buy cell, a copy the sell cell; both appended (owned).
    void AddLegCells(OptionLegItem* pCell);
    // Month row rectangles, then each cell pair at its strike row and column.
    void LayoutCells();
    // Row of a strike text (exact), -1 when absent.
    int FindStrikeRow(const CString& strStrike) const;
    // The column of a cell: a labelled column with the cell's product code and
    // side, or the column of its year, month and side; null when none.
    MonthColumnItem* FindMonthColumn(const OptionLegItem& cell);
    // First visible row 0, no hot cell, the scroll buttons enabled only when
    // there are more strikes than visible rows.
    void ResetScroll();
    // Everything deleted, tool tips removed, scroll 0, no hot cell, repainted.
    void ClearGrid();

    // ---- scrolling, hovering, hit testing -----------------------------------------
    int ScrollUp();    // 1 when the grid moved
    int ScrollDown();  // 1 when the grid moved
    // Puts the row in the middle of the body when the strikes do not all fit.
    void CenterOnRow(int nRow);
    int HitTest(POINT pt) const;  // cell index, -1 outside the body or no cell
    void OnMouseMove(POINT pt);
    void SetHotCell(int nIndex);
    CRect GetScrolledRect(int nIndex) const;
    CRect GetBodyRect() const { return m_rcGrid; }
    void InvalidateBody(BOOL bErase);
    void InvalidateCell(int nIndex, BOOL bErase);

    // ---- painting -----------------------------------------------------------------
    // The whole grid through a memory DC over rcClient (nothing but the
    // background before the first layout).
    void Paint(CDC& dc, const CRect& rcClient);
    void DrawMonthRow(CDC& dc);
    void DrawHeaderRow(CDC& dc);
    void DrawGridBody(CDC& dc);

    // ---- tool tips ----------------------------------------------------------------
    BOOL CreateToolTips();
    void RelayToolTip(MSG* pMsg);
    // One tool per cell wholly inside the body: "買進 name" / "賣出 name".
    void RebuildToolTips();
    CToolTipCtrl* GetToolTips() const { return m_pToolTip; }

    // The strategy panel's look, the same in both pickers: toolbox behaviour,
    // large pictures with captions below, close margins.
    static void StyleStrategyPanel(CXTPTaskPanel& panel);

    // ---- analysis list (owner-drawn rows of 50921) ---------------------------------
    static int InitAnalysisList(CListCtrl* pList);
    // The five values into column 1 when the list is visible with five rows.
    static int SetAnalysisValues(CListCtrl* pList, const char* v1 = "", const char* v2 = "", const char* v3 = "",
                                 const char* v4 = "", const char* v5 = "");
    static void FillAnalysisValues(CListCtrl* pList, const CStringArray& texts);
    static void MeasureAnalysisItem(CWnd* pOwner, LPMEASUREITEMSTRUCT pMIS);
    static void DrawAnalysisItem(CListCtrl* pList, LPDRAWITEMSTRUCT pDIS);

    // ---- strategy and picking -------------------------------------------------------
    // True without a target key or when the target is "TXO00.TF".
    int IsIndexOptionProduct() const;
    // Lends the target key to the grid and to the strategy (null to withdraw it).
    void SetTargetKey(CStockKey* pKey);
    CStockKey* GetTargetKey() const { return m_pTargetKey; }
    // A task-panel item was clicked: caption 658, a new strategy object from the
    // class map, legs reset, the picture, other groups' selection cleared.
    void ChooseStrategy(CXTPTaskPanelItem* pItem);
    // The strategy's first-pick rules on the cells and the target key lent to it.
    void ApplyInitialLegs();
    // States back to the strategy's first pick (or all 0), picture's own icon
    // cleared, analysis emptied, Done disabled.
    void ResetLegs();
    // A click in the grid: toggles the cell and runs the picking rules.
    void OnLButtonDown(POINT pt);
    // A quote notice (WM_USER+100 code and body): analysis refresh. Always 1.
    LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
    // The selected cells in cell order.
    void GetSelectedLegs(CPtrArray& out) const;
    // Done: with exactly two legs and a last pick, leg 2 the last pick and leg 1
    // the other, in the strategy's order, with the strategy's description and side.
    // 0 (nothing written) otherwise.
    int TakeLegs(OptionLegItem*& pLeg1, OptionLegItem*& pLeg2, CString& strText, NX_BS& side);
    CStrategyObj* GetStrategy() const { return m_pStrategy; }
    void DeleteStrategy();

    // ---- state (read by pickers and tests) -------------------------------------------
    CRect m_rcHeader;         // centre column's cell in the first header row
    CRect m_rcGrid;           // grid body
    CPtrArray m_arrCells;     // OptionLegItem*, buy then sell per symbol, owned
    CList<MonthColumnItem, const MonthColumnItem&> m_lstMonth;  // call side, put side per month
    CStringArray m_arrStrike; // one per row
    int16_t m_nColWidth = 0;
    int16_t m_nRowHeight = 0;
    int16_t m_nVisibleRows = 0;
    int16_t m_nFirstRow = 0;
    int m_nHotCell = -1;
    int m_nLastPick = -1;

private:
    // Re-identifies a custom strategy's pair (other leg, second leg); with bShow
    // the picture and caption follow the inner strategy.
    void IdentifyCustom(OptionLegItem* pOther, OptionLegItem* pSecond, BOOL bShow, BOOL bCaption);
    void RunAnalysis(OptionLegItem* a, OptionLegItem* b, int bRefresh);
    void ClearPictureIcon();
    void SetCaption(const CString& text);
    void EnableDone(BOOL bEnable);
    BOOL IsCustom() const;

    CWnd* m_pOwner = nullptr;
    CXTButton* m_pUp = nullptr;
    CXTButton* m_pDown = nullptr;
    CWnd* m_pDone = nullptr;
    CStrategyType* m_pType = nullptr;
    CListCtrl* m_pList = nullptr;
    CMapPtrToPtr* m_pClassMap = nullptr;
    CXTPTaskPanel* m_pPanel = nullptr;
    CToolTipCtrl* m_pToolTip = nullptr;  // owned
    CStrategyObj* m_pStrategy = nullptr; // owned
    CStockKey* m_pTargetKey = nullptr;   // lent by the picker
};

// The task-panel item whose id is the strategy's m_nStrategyID: its 96-pixel
// picture and its caption; null and an empty caption when none.
CXTPImageManagerIcon* LegGridStrategyItemInfo(CXTPTaskPanel* pPanel, CStrategyObj* pStrategy, CString* pCaption);
