// CQueryQuotaDlg: the margin-purchase and short-sale quota of one stock
// (template 50568, "資券配額查詢"). The stock order windows give it the symbol
// id and name and run it modally; it sends the quota request itself, takes the
// proxy's notice directly and shows the answer in a 2 x 2 grid. A query that
// gets no answer in 60 s is abandoned and the query button enabled again.
// Each query is told apart by its own cookie: a late answer to an abandoned
// query is dropped, so it can neither close the dialog nor pass for the
// answer of the query that followed. A dialog closed with its query out
// gives the query up.
#pragma once

#include "nxproxy/NXProxy.h"
#include "rivu/RegularGrid.h"
#include "win/Dialog.h"
#include "win/String.h"

class CQueryQuotaDlg : public CDialog {
public:
    enum { IDD = 50568, IDC_GRID = 50920, IDC_QUERY = 741, TIMER_WAIT = 1, WAIT_MS = 60000 };
    CQueryQuotaDlg(CWnd* pParent, int nMode = 0);
    ~CQueryQuotaDlg() override;

    void SetSymbolID(const CString& strID) { m_strSymbolID = strID; }
    void SetSymbolName(const CString& strName) { m_strSymbolName = strName; }
    virtual void EnableQueryButton(bool bEnable);

    CRegularGrid& GetGrid() { return m_grid; }
    // The symbol the grid shows (id and name).
    const CString& GetHeader() const { return m_strHeader; }

protected:
    BOOL OnInitDialog() override;
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnProxyNotice(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAnswer(WPARAM wParam, LPARAM lParam);
    afx_msg void OnQuery();
    DECLARE_MESSAGE_MAP()

    int StartQuery();
    void FillGrid();
    void ShowError(const CString& strText);

    CRegularGrid m_grid;
    CComPtr<ITSRequest> m_spRequest;
    CComPtr<ITSResultQuota> m_spView;
    CString m_strSymbolID;
    CString m_strSymbolName;
    CString m_strHeader;
    CString m_strCaption;  // the template's caption, before the stock is named
    int m_bFirstQuery = 1;
    LPARAM m_nQuery = 0;  // the cookie of the query waited for, 0 when none
    int m_nMode;
};
