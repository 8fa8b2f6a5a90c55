// CSymbolDlgOptionM: the option-combination page of the symbol search dialog
// (template 50563), on which the user builds a two-leg option strategy: the leg
// grid of one option product (CLegGrid: strikes down, call months left, put
// months right, each option a buy half and a sell half), the strategy task
// panel that opens beside the page (button 743), the strategy picture and
// caption, and the analysis list that the chosen strategy fills once two legs
// are picked. Done stores the legs and texts in the page's result fields and
// posts IDOK to the search dialog, which reads them back (GetSelectedSymbol:
// the outlook group's and the strategy's captions; GetSelectedInfo /
// GetSelectedInfo2: the legs; GetStrategyText: description and side).
//
// The page also carries the strategy table (the class map from strategy
// string id to run-time class) and the two-leg classifier, which the deal
// manager, the order bar and the compact windows reach by constructing a page
// without a window:
//
//     CSymbolDlgOptionM page(nullptr);
//     page.BuildStrategyTable(0);
//     void* cls = nullptr;
//     page.GetStrategyClassMap()->Lookup((void*)(INT_PTR)CSymbolDlgOptionM::IdentifyStrategy(&a, &b), cls);
//
// The classifier and the expiry comparison read only their arguments.
#pragma once

#include "strategy/LegGrid.h"
#include "strategy/OptionLegItem.h"
#include "strategy/StrategyType.h"
#include "symbols/ColorBox.h"
#include "symbols/DlgSearchBar.h"
#include "win/Map.h"
#include "xtp/XtpButton.h"
#include "xtp/XtpImageManager.h"
#include "xtp/XtpListCtrl.h"
#include "xtp/XtpTaskPanel.h"

class CStrategyObj;
class CStockKey;

class CSymbolDlgOptionM : public CDlgSearchBar {
    DECLARE_DYNCREATE(CSymbolDlgOptionM)
public:
    enum { IDD = 50563 };
    explicit CSymbolDlgOptionM(CWnd* pParent = nullptr);
    ~CSymbolDlgOptionM() override;

    // Fills the class map (one entry per distinct strategy id, existing entries
    // kept); bFillPanel also fills the task panel, selects the first strategy
    // (the panel's click notice reaches the page when it has a window) and
    // expands the first group. Returns 1.
    int BuildStrategyTable(int bFillPanel);
    CMapPtrToPtr* GetStrategyClassMap() { return &m_mapStrategyClass; }

    // The string id of the strategy the two legs form; 0 when either is null.
    static int IdentifyStrategy(OptionLegItem* leg1, OptionLegItem* leg2);
    // 1 when both legs expire together (same expiry key with the legs' week codes).
    static int IsSameExpiry(const OptionLegItem* a, const OptionLegItem* b);

    // One row of the task panel: the group or item id, its caption and picture
    // index, and whether it is a group; in panel order.
    struct PanelEntry {
        UINT nID;
        int nImage;
        int bGroup;
        CString strCaption;
    };
    const CArray<PanelEntry, const PanelEntry&>& GetPanelEntries() const;

    // The task-panel item of the strategy (the item whose id is its
    // m_nStrategyID): its 96-pixel picture, owned by the panel, with its caption
    // written to pCaption; null and an empty caption when no item has that id.
    CXTPImageManagerIcon* GetStrategyItemInfo(CStrategyObj* pStrategy, CString* pCaption);

    // The search dialog's calls.
    int LoadGroupItem(DlgGroupInfo* pGroup, int nItem, const CString& strCaption) override;
    int GetStrategyText(CString& strText, NX_BS& eSide) override;

    // True without a target key or when the target is "TXO00.TF".
    int IsIndexOptionProduct() const { return m_grid.IsIndexOptionProduct(); }
    CLegGrid& GetLegGrid() { return m_grid; }
    CXTPTaskPanel& GetTaskPanel() { return m_wndTaskPanel; }
    const CString& GetProductName() const { return m_strProductName; }
    CStockKey* GetTargetKey() const { return m_pTargetKey; }
    // Whether the task panel was last left open (one flag for all pages).
    static BOOL IsPanelLeftOpen() { return s_bPanelOpen; }
    static void SetPanelLeftOpen(BOOL bOpen) { s_bPanelOpen = bOpen; }

    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    // The panel's width beside the page.
    static constexpr int kPanelWidth = 156;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    int CreateTaskPanel();
    void TogglePanel();
    void ResetLegs();
    void ScrollUp();
    void ScrollDown();
    // Changes the page's and then the search dialog's width; position and z-order stay.
    void ChangeWidth(int nDelta);

    afx_msg void OnDestroy();
    afx_msg void OnPaint();
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnListItemChanging(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnTaskPanelNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTradeCtxCommand(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CXTButton m_btnUp;
    CXTButton m_btnDown;
    CXTButton m_btnReset;
    CXTButton m_btnOK;
    CColorBox m_boxBuy;
    CColorBox m_boxSell;
    CStrategyType m_stType;
    CXTButton m_btnPanel;
    CXTListCtrl m_listAnalysis;
    CXTPTaskPanel m_wndTaskPanel;
    CLegGrid m_grid;
    CMapPtrToPtr m_mapStrategyClass;
    NX_BS m_eSide = NX_BS_NONE;
    CString m_strDescription;
    CString m_strProductName;
    CStockKey* m_pTargetKey = nullptr;  // pooled, released by the page

private:
    mutable CArray<PanelEntry, const PanelEntry&> m_arrPanel;  // GetPanelEntries' view of the panel
    static BOOL s_bPanelOpen;
};
