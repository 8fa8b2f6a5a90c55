// CSymbolDlgSearch: the modal symbol search dialog with which the user picks
// an instrument for an order. On the left a shortcut bar holds one pane per
// group (symbol-library groups, market products, the user's watch lists and
// holdings); on the right one search page per deal type (CDlgSearchBar) lies in
// the same rectangle, only the active one visible. A click on a group's entry
// shows the page of the group's deal type and loads the entry into it; the page
// posts IDOK when the user has picked, and OnOK reads the pick from the active
// page into the results.
//
//   CSymbolDlgSearch dlg(NX_DEAL_STOCK, this);
//   dlg.SetTradeFilter(mgr->GetTradeFilter());
//   dlg.AddHoldingNode(node); dlg.AddPrivateNode(list);
//   if (vxDoModal(&dlg, this, 1, 0) == IDOK) dlg.GetResult(id, name);
//
// Pages: the table below names each deal type's page class; the dialog makes a
// page from its run-time class by that name (CRuntimeClass::FromName), so a page
// of another file needs nothing here: it derives from CDlgSearchBar, is
// default-constructible and uses DECLARE_DYNCREATE / IMPLEMENT_DYNCREATE(<class>,
// CDlgSearchBar) (see DlgSearchBar.h). A deal type whose class is not linked in
// has no page.
//
//   deal 0 CSymbolDlgStock2 (50553)   1 CSymbolDlgFutures (50561)   2 CSymbolDlgOption (50562)
//   deal 3 CSymbolDlgOptionM (50563)  4 CSymbolDlgHK (50553)        5 CSymbolDlgEmerge (50553)
//   deal 6 CSymbolDlgFuturesM (50578)
//
// The saved state (the selected shortcut item, each group's selected entry)
// lives in the stock manager's XML roots (GetXmlRoot) for one run of the host.
#pragma once

#include "frame/TradeConfigInfo.h"
#include "nxproxy/NXTypes.h"
#include "symbols/DlgSearchBar.h"
#include "win/Array.h"
#include "win/Dialog.h"
#include "win/String.h"
#include "xtp/XtpShortcutBar.h"
#include "xtp/XtpTaskPanel.h"

#include <functional>

class CSymbolInfoFutOpt;

// The dialog's shortcut bar: compact items, no expand button.
class CVxtShortcutBar : public CXTPShortcutBar {
public:
    CVxtShortcutBar();
};

// One group's pane: a task panel whose single group lists the group's entries.
class CShortcutPanePanel : public CXTPShortcutBarPane {
public:
    CXTPTaskPanel m_wndTaskPanel;
};

class CSymbolDlgSearch : public CDialog {
    DECLARE_DYNAMIC(CSymbolDlgSearch)
public:
    // Template 50559 for deal 1, else 50552.
    CSymbolDlgSearch(NX_DEAL eDeal, CWnd* pParent);
    CSymbolDlgSearch(NX_DEAL eDeal, UINT nIDTemplate, CWnd* pParent);
    ~CSymbolDlgSearch() override;

    // The filter flag of the stock, overseas and emerging pages (non-zero: list
    // only what trades in the page's market).
    void SetTradeFilter(int nFilter) { m_nTradeFilter = nFilter; }
    int GetTradeFilter() const { return m_nTradeFilter; }

    // Node lists, before the dialog runs. The dialog keeps copies; closing the
    // dialog empties every list.
    void ResetHoldingNode() { ResetDataNode(&m_arrHoldingNode); }
    int AddHoldingNode(const CPrivateNode& node) { return AddDataNode(&m_arrHoldingNode, node); }
    void ResetPrivateNode() { ResetDataNode(&m_arrPrivateNode); }
    int AddPrivateNode(const CPrivateNode& node) { return AddDataNode(&m_arrPrivateNode, node); }
    void ResetFuturesNode() { ResetDataNode(&m_arrFuturesNode); }
    void ResetFuturesMNode() { ResetDataNode(&m_arrFuturesMNode); }
    void ResetOptionNode() { ResetDataNode(&m_arrOptionNode); }
    void ResetOptionMNode() { ResetDataNode(&m_arrOptionMNode); }
    // Appends a copy of the node; 1.
    int AddDataNode(CPtrArray* pList, const CPrivateNode& node);
    // Frees every node and empties the list.
    void ResetDataNode(CPtrArray* pList);
    // Frees the nodes of every list.
    void ResetDataNodes();
    const CPtrArray& GetHoldingNodes() const { return m_arrHoldingNode; }
    const CPtrArray& GetPrivateNodes() const { return m_arrPrivateNode; }

    // Makes the page objects (windows come when the dialog opens), so that a
    // caller can adjust a page before the run. 1, or 0 when a page failed.
    int InitSymbolDlgTemplate();
    // The page of deal 0..6 (null where not made); null for any other value.
    CDlgSearchBar* GetSearchBar(NX_DEAL eDeal);

    // Results after IDOK.
    void GetResult(CString& strID, CString& strName) const;
    void GetResultOption1(CSymbolInfoFutOpt*& pLeg, int& nValue) const;
    void GetResultOption2(CSymbolInfoFutOpt*& pLeg, int& nValue) const;
    void GetResultOptionM(CString& strText, NX_BS& eSide) const;
    NX_DEAL GetDeal() const { return m_eDeal; }
    NX_DEAL GetActDeal() const { return m_eActDeal; }
    // Shows the page of a deal type: 1 when it is (or already was) active, 0
    // for a deal of 7 or more or a page that does not exist.
    int SetActDeal(NX_DEAL eDeal);

    INT_PTR DoModal() override;
    BOOL DestroyWindow() override;

    // A stand-in user for hosts and tests that do not drive windows: while one
    // is set, DoModal hands the dialog (pages made, no window) to it and returns
    // its answer; it may fill the results with SetResult / SetResultOption.
    // Without one the dialog runs as a window.
    using Chooser = std::function<INT_PTR(CSymbolDlgSearch&)>;
    static void SetChooser(Chooser chooser);
    void SetResult(const CString& strID, const CString& strName);
    void SetResultOption(int nLeg, CSymbolInfoFutOpt* pLeg, int nValue);

    // Ids of the dialog's own controls and notices.
    enum {
        IDC_PAGE_PLACE = 651,      // the page placeholder of the template
        IDC_SHORTCUT_BAR = 652,    // the shortcut bar placeholder, then the bar
        ID_SHORTCUT_FIRST = 50980, // shortcut item id = this + group index
        ID_ICON_PRIVATE = 50990,
        ID_ICON_HOLDING = 50991,
        ID_ICON_FUTURES = 50992,
        ID_ICON_OPTION = 50993,
        ID_ICON_OPTIONM = 50994,
    };
    static constexpr int PAGE_COUNT = 7;

    // The shortcut bar and the groups, for tests and the host's pictures.
    CVxtShortcutBar* GetShortcutBar() { return &m_wndShortcutBar; }
    int GetGroupCount() const { return static_cast<int>(m_arrGroup.GetSize()); }
    DlgGroupInfo* GetGroup(int nIndex) const;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

    int InitDlgTitle();
    int InitDlgBarPosition();
    int InitGroupShortcut();
    int FillGroupData();
    int FillGroupDataStock(int bEmerge);
    int FillGroupDataFutures();
    int FillGroupDataFuturesM();
    int FillGroupDataOption(int bCombination);
    int FillGroupDataHK();
    int FillGroupDataPrivate(NX_DEAL eDeal);
    int FillGroupDataHolding(NX_DEAL eDeal);
    int SetupPanePanel(DlgGroupInfo* pGroup, CShortcutPanePanel* pPane);
    int FillGroupItemDataStock(DlgGroupInfo* pGroup, CXTPTaskPanelGroup* pPanelGroup);
    int FillGroupItemDataHK(DlgGroupInfo* pGroup, CXTPTaskPanelGroup* pPanelGroup);
    int FillGroupItemDataPrivate(DlgGroupInfo* pGroup, CXTPTaskPanelGroup* pPanelGroup);
    void ClearGroupPanel();

    afx_msg void OnPaint();
    afx_msg LRESULT OnShortcutBarNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPanePanelNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Appends a group with a new pane and shortcut item (icon 0: none); 0 when
    // its pane's task panel could not be made.
    int AddGroup(DlgGroupInfo* pGroup, UINT nIcon);
    // Selects the shortcut item saved in a root.
    void RestoreShortcut(int nRoot);
    DlgGroupInfo* SelectedGroup();
    // The group of a shortcut item id, or null.
    DlgGroupInfo* GroupOfItem(UINT nID) const;

    CVxtShortcutBar m_wndShortcutBar;
    CPtrArray m_arrGroup;  // DlgGroupInfo*
    CPtrArray m_arrHoldingNode;
    CPtrArray m_arrPrivateNode;
    CPtrArray m_arrFuturesNode;
    CPtrArray m_arrFuturesMNode;
    CPtrArray m_arrOptionNode;
    CPtrArray m_arrOptionMNode;
    NX_DEAL m_eDeal;
    NX_DEAL m_eActDeal = static_cast<NX_DEAL>(7);
    CString m_strResultID;
    CString m_strResultName;
    int m_nResultValue1 = -1;
    int m_nResultValue2 = -1;
    CSymbolInfoFutOpt* m_pResultLeg1 = nullptr;
    CSymbolInfoFutOpt* m_pResultLeg2 = nullptr;
    int m_nTradeFilter = 1;
    CString m_strOptionM;
    NX_BS m_eOptionMBS = NX_BS_NONE;
    CRect m_rcPage;
    CTypedPtrArray<CPtrArray, CDlgSearchBar*> m_arrPage;
};
