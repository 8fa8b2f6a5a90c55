// CPropertySheet and CPropertyPage: a modal dialog with a tab per page, the
// pages child dialogs made from their own templates when first shown, and OK
// and Cancel below them (no Apply button). OK asks every page that has a
// window to apply (CPropertyPage::OnApply) in page order and closes with IDOK
// only when all of them agree; Cancel closes with IDCANCEL.
#pragma once

#include "win/Controls.h"
#include "win/Dialog.h"

#include <vector>

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    // FALSE keeps the sheet open. The default runs OnOK and agrees.
    virtual BOOL OnApply();
    virtual BOOL OnSetActive() { return TRUE; }
    virtual BOOL OnKillActive() { return TRUE; }
    void OnOK() override {}
    void OnCancel() override {}
    CPropertySheet* GetSheet() const { return m_pSheet; }
    UINT GetTemplateID() const { return m_nIDTemplate; }
    // The tab text: the template's caption.
    CString GetTitle() const;

protected:
    friend class CPropertySheet;
    UINT m_nIDTemplate;
    CPropertySheet* m_pSheet = nullptr;
};

#define PSH_NOAPPLYNOW 0x00000080

class CPropertySheet : public CDialog {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    CPropertySheet(LPCTSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return static_cast<int>(m_pages.size()); }
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(const CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const { return GetPage(m_nActive); }
    int GetActiveIndex() const { return m_nActive; }
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage) { return SetActivePage(GetPageIndex(pPage)); }
    CTabCtrl* GetTabControl() { return &m_tab; }

    INT_PTR DoModal() override;

    DWORD m_dwFlags = 0;  // PSH_NOAPPLYNOW is the only look there is
    CString m_strCaption;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    std::vector<CPropertyPage*> m_pages;
    int m_nActive = 0;
    CTabCtrl m_tab;
    CSize m_pageSize{0, 0};  // dialog units
};
