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
#include "strategy/LegGrid.h"
#include "strategy/OptionLegItem.h"
#include "strategy/StrategyType.h"
#include "symbols/ColorBox.h"
#include "win/Array.h"
#include "win/Controls.h"
#include "win/Dialog.h"
#include "win/Map.h"
#include "win/String.h"
#include "xtp/XtpButton.h"
#include "xtp/XtpListCtrl.h"
#include "xtp/XtpTaskPanel.h"

#include <vector>

class CStockKey;
class CStrategyObj;
class CStrikeMonth;

class CSymbolDlgOptionM2 : public CDialog {
public:
    enum { IDD = 50579 };
    enum : int {
        IDC_PANEL_PLACE = 652,
        IDC_PRODUCT = 670,
        IDC_PRODUCT2 = 671,
    };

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

    // ---- strategy table ----
    // The table's groups and items in the panel and the class map; the item of
    // m_nStrategyID (the last group's when several hold it) is clicked.
    int BuildStrategyTable(int bFillPanel);
    CMapPtrToPtr* GetStrategyClassMap() { return &m_mapStrategyClass; }
    // True without a target key or for the "TXO00.TF" target, and never while
    // a weekly product takes part.
    int IsIndexOptionProduct() const;

    // ---- state, for the callers and tests ----
    CLegGrid& GetGrid() { return m_grid; }
    CXTPTaskPanel& GetTaskPanel() { return m_wndTaskPanel; }
    CStrategyObj* GetStrategy() const { return m_grid.GetStrategy(); }
    int GetWeeklyFlag() const { return m_bWeekly; }
    int GetCalendarFlag() const { return m_bCalendar; }
    // The cell of a contract's buy or sell half, -1 none.
    int FindCell(const char* szSymbolID, int bBuy) const;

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
    int CreateTaskPanel();
    CRect GridArea();
    void TakeTargetKey(CStrikeMonth* p);
    void ReleaseTargetKey();
    // One product's strikes and cells (labelled with its code when weekly);
    // with bSearch its strikes take part in the search for the spot's strike.
    void LoadStrikes(CStrikeMonth* p, int bWeekly, int bSearch, double spot);
    void DeleteComboData(CComboBox& box);

    CLegGrid m_grid;
    CXTButton m_btnUp, m_btnDown, m_btnReset, m_btnDone;
    CColorBox m_boxBuy, m_boxSell;
    CStrategyType m_stType;
    CXTListCtrl m_list;
    CComboBox m_cbProduct, m_cbProduct2;
    CXTPTaskPanel m_wndTaskPanel;
    CMapPtrToPtr m_mapStrategyClass;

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
    CXTPTaskPanelItem* m_pStrategyItem = nullptr;
    CStockKey* m_pTargetKey = nullptr;
    // The search for the strike nearest the spot: the best among the strikes
    // taking part (its index and text), their count, the best distance.
    int m_nNearest = -1;
    CString m_strNearest;
    int m_nSearched = 0;
    double m_dBestDist = 0;
};
