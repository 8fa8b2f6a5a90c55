// The stock page of the symbol search dialog and its two variants: a grid of
// symbol buttons (CStockGridCtrl) under a code field (711) with a search button
// (740). A group entry fills the grid from the symbol library or from a node's
// id list, a typed code or name searches the page's market; a picked button
// completes the pick. The same page serves the watch-list and holding groups of
// futures and options dialogs with other market parameters.
//
// Market parameters (market code, market type, group kind, columns):
//   stocks 1, 1, 8, 4; emerging 2, 12, 17, 4; overseas 7, 16, 11, 0 (columns
//   from the market code); in a futures dialog 3, 6, 10, 3; in an options
//   dialog 3, 9, 5, 3.
#pragma once

#include "qdproxy/QDProxy.h"
#include "rivu/GridButtonCtrl.h"
#include "symbols/DlgSearchBar.h"
#include "xtp/XtpButton.h"

#include <memory>
#include <vector>

// The symbol buttons: each button shows a name line and a code line.
class CStockGridCtrl : public CGridButtonCtrl {
    DECLARE_DYNAMIC(CStockGridCtrl)
public:
    CStockGridCtrl();
    void DrawSubItem(int nItem, int nSubItem, CRect rect, CDC* pDC, void* data) override;

    COLORREF m_clrName = 0;         // first line
    COLORREF m_clrCode = 0xFF0000;  // second line
    COLORREF m_clrBack = 0xFFFFFF;
    BOOL m_bBold = FALSE;
    float m_fFontScale = 0.0f;
    UINT m_nFormat = DT_CENTER;
    BOOL m_bFrame = FALSE;
    BOOL m_bNoHotDraw = FALSE;
};

class CSymbolDlgStock2 : public CDlgSearchBar {
    DECLARE_DYNCREATE(CSymbolDlgStock2)
public:
    explicit CSymbolDlgStock2(CWnd* pParent = nullptr);
    ~CSymbolDlgStock2() override;

    int LoadGroupItem(DlgGroupInfo* pGroup, int nItem, const CString& strCaption) override;
    void ResetSelection() override;
    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Buttons per row (the columns parameter, else from the market code).
    int GetColumns() const;
    // The button text of a record: name, then the id without its market suffix.
    static CString ButtonLabel(const SymbolInfo* pInfo);

    enum { IDC_CODE = 711, IDC_SEARCH = 740, IDC_GRID = 50920 };

    CStockGridCtrl m_grid;
    BOOL m_bFilter = FALSE;
    CXTButton m_btnSearch;
    int m_nExch = 1;         // market code
    int m_nValue16 = 1;      // market type
    int m_nSymbolGroup = 8;  // group kind of the symbol library
    int m_nSymbolCol = 4;    // columns; 0: from the market code
    SymbolInfo* m_pInfo = nullptr;  // the grid's records of a load (delete[])
    int m_nInfo = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Fills the grid from an array of records; pData: each button's data (the
    // records themselves when null).
    void FillGrid(SymbolInfo* pInfo, int nCount, SymbolInfo** pData);
    void SearchTyped();
    void MoveTextToCode(const CString& strText);

    afx_msg void OnBtnSearch();
    afx_msg LRESULT OnGridPick(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPageDestroy();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::unique_ptr<SymbolInfo>> m_found;  // the records of a typed search
};

// The overseas page.
class CSymbolDlgHK : public CSymbolDlgStock2 {
    DECLARE_DYNCREATE(CSymbolDlgHK)
public:
    explicit CSymbolDlgHK(CWnd* pParent = nullptr);
    int m_bAllGroup = 0;  // set: the dialog adds the overseas all-products group
    int m_nReserved = 0;
};

// The emerging-board page.
class CSymbolDlgEmerge : public CSymbolDlgStock2 {
    DECLARE_DYNCREATE(CSymbolDlgEmerge)
public:
    explicit CSymbolDlgEmerge(CWnd* pParent = nullptr);
    int m_bAllGroup = 0;
    int m_nReserved = 0;
};
