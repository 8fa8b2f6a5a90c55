// CSymbolDlgOptionM2: the stand-alone option combination picker (template
// 50579). The deal manager, the order bar's option-combination context and the
// compact windows construct it on the stack with their window as parent, may
// preset the strategy (m_nStrategyID) and its outlook group (m_nGroup), run it
// with vxDoModal and, after IDOK, read the choice: the group's and the
// strategy's captions, the two legs (contract and buy flag, in the strategy's
// own order), the description and side, the product text and the two order
// lines. The strategy id and group come back as the user left them, so a
// caller carries them into its next run.
//
// The dialog picks its option product itself (list 670). For a product on the
// "TX" underlying and a calendar or custom strategy a second product (list
// 671) joins the same grid, so that a weekly product's expiry stands as a
// labelled column next to the strike column beside the other product's months.
//
// The strategy panel, the leg grid and the analysis list behave as on the
// option combination page of the symbol search dialog.
#pragma once

#include "nxproxy/NXTypes.h"
#include "strategy/OptionLegItem.h"
#include "win/Array.h"
#include "win/Controls.h"
#include "win/Dialog.h"
#include "win/String.h"

#include <memory>
#include <vector>

class CStockKey;
class CStrategyObj;
class CStrikeMonth;
class CSymbolDlgOptionM;

class CSymbolDlgOptionM2 : public CDialog {
public:
    enum { IDD = 50579 };
    enum : int {
        IDC_PANEL_PLACE = 652,
        IDC_PICTURE = 653,
        IDC_PANEL = 654,
        IDC_GRID_PLACE = 655,
        IDC_BUY_BOX = 656,
        IDC_SELL_BOX = 657,
        IDC_CAPTION = 658,
        IDC_PRODUCT = 670,
        IDC_PRODUCT2 = 671,
        IDC_UP = 740,
        IDC_DOWN = 741,
        IDC_RESET = 742,
        IDC_LIST = 50921,
    };
    // The strategy panel's notice (wParam: 1 an item was clicked, lParam the
    // PanelItem), as the toolkit's task panel sends it.
    static constexpr UINT WM_TASKPANEL_NOTIFY = 0x0400 + 9196;

    explicit CSymbolDlgOptionM2(CWnd* pParent = nullptr);
    ~CSymbolDlgOptionM2() override;

    // ---- results after IDOK ----
    // The captions of the outlook group and of the strategy.
    virtual void GetSelectedSymbol(CString& strText1, CString& strText2);
    // Leg 1 and leg 2: contract and buy flag (1 buy, 0 sell; null and -1 before Done).
    virtual void GetSelectedInfo(CSymbolInfoFutOpt*& pSymbol, int& bBuy);
    virtual void GetSelectedInfo2(CSymbolInfoFutOpt*& pSymbol, int& bBuy);
    void GetStrategyText(CString& strDescription, NX_BS& eSide);
    // The description ("product strategy-text"), its side (an NX_BS), the product text and
    // the order lines of leg 1 and leg 2. 0 (outputs untouched) without two legs.
    int GetResult(CString& strDescription, int& nSide, CString& strProduct, CString& strLine1, CString& strLine2);

    // In/out: the strategy to pre-select and the index of its group (written
    // only when the strategy is found in the table).
    int m_nStrategyID = 49231;
    int m_nGroup = 0;

    // ---- acting as the user (the demo host and the tests) ----
    // Clicks the strategy's panel item (the first group holding it); 0 when none.
    int ClickStrategy(UINT nID);
    // Chooses a product (by its product id) in list 670 or 671; 0 when not listed.
    int ChooseProduct(int nList, const char* szProductID);
    // Scrolls the contract's buy or sell cell into view and clicks it; 0 when
    // the grid has no such cell.
    int ClickLeg(const char* szSymbolID, int bBuy);

    // ---- products ----
    // The underlying code of an option product ("TX"), its product code ("TXO").
    static CString UnderlyingCode(const CStrikeMonth* p);
    static CString ProductCode(const CStrikeMonth* p);
    static int IsTXProduct(const CStrikeMonth* p);
    // A "TX" product that is neither "TXO" nor "TXON".
    static int IsWeeklyProduct(const CStrikeMonth* p);
    // The week of a weekly product: the third character of its code.
    static int WeekNumber(const CStrikeMonth* p);
    // Reloads the grid from the selected products (the lists' selection notices).
    void OnProductSelChange();
    void OnSecondProductSelChange();
    int SelectProducts(CStrikeMonth* p1, CStrikeMonth* p2, int bRefill);
    void FillSecondProductList(CStrikeMonth* p);
    int LoadProducts(const char* id1, const char* text1, const char* id2, const char* text2);

    // ---- strategy panel ----
    struct PanelItem {
        UINT nID;          // strategy string id
        int nImage;        // picture index
        int nGroup;        // index of its group
        CString strCaption;
    };
    struct PanelGroup {
        UINT nID;
        CString strCaption;
        int bExpanded = 0;
        int nSelected = -1;  // index into m_items of its selected item, -1 none
    };
    const std::vector<PanelGroup>& GetPanelGroups() const { return m_groups; }
    const std::vector<std::unique_ptr<PanelItem>>& GetPanelItems() const { return m_items; }
    // The panel item of a strategy in a group (the custom item stands in every group).
    PanelItem* FindPanelItem(int nGroup, UINT nID) const;
    int BuildStrategyTable(int bFillPanel);
    int IsIndexOptionProduct() const;

    // ---- grid state, for the picker's callers and tests ----
    CPtrArray m_arrCells;                        // OptionLegItem*, buy cell then sell cell
    std::vector<MonthColumnItem> m_arrMonths;    // call side then put side, ascending
    CStringArray m_arrStrikes;                   // one per row
    CStrategyObj* GetStrategy() const { return m_pStrategy; }
    int GetFirstVisibleRow() const { return m_nFirstRow; }
    int GetVisibleRows() const { return m_nVisibleRows; }
    int GetWeeklyFlag() const { return m_bWeekly; }
    int GetCalendarFlag() const { return m_bCalendar; }
    const RECT& GetHeaderCell() const { return m_rcHeader; }
    const RECT& GetGridRect() const { return m_rcGrid; }
    int GetColumnWidth() const { return m_nColWidth; }
    int GetRowHeight() const { return m_nRowHeight; }
    // The cell under a client point (scrolled), -1 none.
    int HitTest(POINT pt) const;
    // The scrolled rectangle of a cell.
    RECT CellRect(int nCell) const;
    // The cell of a contract's buy or sell half, -1 none.
    int FindCell(const char* szSymbolID, int bBuy) const;

    // Adds a month column pair (no duplicate year x 100 + month); weekly columns
    // take years 1 and 2 and the product code as label.
    void AddMonthColumn(int nYear, int nMonth, const char* szLabel);
    // The first column with the cell's weekly label and side, or with its year,
    // month and side; null when none.
    MonthColumnItem* FindMonthColumn(int nYear, int nMonth, int nSide, const char* szLabel);
    // Adds a strike text once, in ascending order of its integer value.
    void InsertStrike(const CString& strStrike);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    BOOL DestroyWindow() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnDestroy();
    afx_msg LRESULT OnTaskPanelNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void ScrollUp();
    afx_msg void ScrollDown();
    afx_msg void ResetLegs();
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnListItemChanging(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTradeCtxCommand(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ClearGrid();
    void AddLegCells(OptionLegItem* cell);
    void LayoutGrid();
    void LayoutHeader(int nExtra);
    void LayoutCells();
    void SetupScrollButtons();
    void ResetScroll();
    void SetHotCell(int nCell);
    void InvalidateBody(BOOL bErase);
    void GetSelectedLegs(std::vector<OptionLegItem*>& out) const;
    void ClearPictureIcon();
    void IdentifyCustom(OptionLegItem* other, OptionLegItem* clicked, int bPicture);
    int InitAnalysisList();
    int SetAnalysisValues(const CString (&texts)[5]);
    void EmptyAnalysis();
    void FillAnalysisValues(const CStringArray& texts);
    void SelectPanelItem(PanelItem* item);
    void TakeTargetKey(CStrikeMonth* p);
    void ReleaseTargetKey();
    // One product's strikes and cells; 1 when the strikes take part in the
    // nearest-strike search.
    void LoadStrikes(CStrikeMonth* p, int bWeekly, int bSearch, double spot);
    void DeleteComboData(CComboBox& box);

    CButton m_btnUp, m_btnDown, m_btnReset, m_btnDone;
    CStatic m_boxBuy, m_boxSell, m_picture;
    CListCtrl m_list;
    CComboBox m_cbProduct, m_cbProduct2;

    std::unique_ptr<CWnd> m_pPanel;  // the strategy panel, in the place of 652
    std::vector<PanelGroup> m_groups;
    std::vector<std::unique_ptr<PanelItem>> m_items;
    std::unique_ptr<CSymbolDlgOptionM> m_pTable;  // the strategy table and class map
    PanelItem* m_pStrategyItem = nullptr;

    CString m_strText1, m_strText2;
    CSymbolInfoFutOpt* m_pLeg1 = nullptr;
    int m_bBuy1 = -1;
    CSymbolInfoFutOpt* m_pLeg2 = nullptr;
    int m_bBuy2 = -1;
    NX_BS m_eSide;
    CString m_strDescription;
    CString m_strProductText;
    CString m_strOrderLine1, m_strOrderLine2;
    int m_bWeekly = 0;
    int m_bCalendar = 0;
    std::vector<CStrikeMonth*> m_arrTXProducts;

    CStrategyObj* m_pStrategy = nullptr;
    CStockKey* m_pTargetKey = nullptr;
    RECT m_rcHeader{};
    RECT m_rcGrid{};
    int16_t m_nColWidth = 0;
    int16_t m_nRowHeight = 0;
    int16_t m_nVisibleRows = 0;
    int16_t m_nFirstRow = 0;
    int m_nHotCell = -1;
    int m_nLastPick = -1;
    // Search for the strike nearest the spot: the best row among the strikes
    // taking part, and how many took part.
    int m_nNearest = -1;
    int m_nSearched = 0;
    double m_dBestDist = 0;
};
