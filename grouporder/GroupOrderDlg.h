// The group order settings dialog (template 50622): the user makes, renames and
// deletes his groups (ten at most), picks each group's allocation method, adds
// accounts of one kind to a group and sets each member's quantity in a report.
// It edits the store in place; the deal manager saves the store when the dialog
// ends with OK and reads it back from the file otherwise.
//
// CNumCtrl is the report item that takes a member's quantity (1..499);
// OrderRenameDlg (template 50623) asks for a group's new name.
#pragma once

#include "win/Controls.h"
#include "win/Dialog.h"
#include "xtp/XtpReportControl.h"

class CAccVector;
class CDealMgr;
class CGroupOrderStore;
struct AccInfo;

// Group names may not hold these characters.
inline constexpr const char* kGroupNameSpecialChars = ".,;'[]=\\/ -+|_{}:?><~!@#$%^&*()`";
// True when the (Big5) name holds one of them as a character of its own (a
// trail byte of a double-byte character does not count).
bool HasGroupNameSpecialChar(const CString& strName);

class CNumCtrl : public CXTPReportRecordItemNumber {
    DECLARE_DYNCREATE(CNumCtrl)
public:
    explicit CNumCtrl(double dValue = 0);
    // 0 and values above 499 (or below 0) are refused with a message; the item
    // then keeps its value.
    void OnEditChanged(XTP_REPORTRECORDITEM_ARGS* pItemArgs, LPCSTR szText) override;
};

class OrderRenameDlg : public CDialog {
public:
    enum { IDD = 50623 };
    OrderRenameDlg(CGroupOrderStore* pStore, CWnd* pParent = nullptr);

    CString m_strName;  // the old name on entry, the new one after OK

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    CGroupOrderStore* m_pStore;
    CEdit m_edName;
};

class CGrouporderDlg : public CDialog {
public:
    enum { IDD = 50622, IDC_REPORT = 50624 };
    explicit CGrouporderDlg(CWnd* pParent = nullptr);

    void SetStore(CGroupOrderStore* pStore) { m_pStore = pStore; }
    void SetAccountList(CAccVector* pAccounts) { m_pAccounts = pAccounts; }
    // The deal manager whose active service gives the help text; null: the library's.
    void SetDealMgr(CDealMgr* pDealMgr) { m_pDealMgr = pDealMgr; }
    CXTPReportControl& GetReport() { return m_wndReport; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    afx_msg void OnPaint();
    afx_msg HCURSOR OnQueryDragIcon();
    afx_msg void OnAddGroup();
    afx_msg void OnRenameGroup();
    afx_msg void OnDeleteGroup();
    afx_msg void OnAddAccount();
    afx_msg void OnRemoveAccount();
    afx_msg void OnGroupHelp();
    afx_msg void OnSelchangeGroupList();
    afx_msg void OnSelchangeAllocType();
    afx_msg void OnSelchangeAccKind();
    DECLARE_MESSAGE_MAP()

    void ShowGroup(const CString& strName);
    void RefreshAccountList();
    void CommitGroupEdits();
    void EnableGroupButtons();
    void FillReport(const CString& strName);
    void ApplyColumns();
    CString SelectedGroupName() const;
    int AllocTypeShown() const;
    AccInfo* FindAccountByID(const char* szAccID) const;
    AccInfo* FindAccountByUI(const CString& strAccUI) const;
    int Message(UINT nID, CWnd* pOwner, UINT nType = MB_OK);

    CComboBox m_cbAllocType;
    CComboBox m_cbAccKind;
    CListBox m_lbGroup;
    CListBox m_lbAccount;
    CXTPReportControl m_wndReport;
    CGroupOrderStore* m_pStore = nullptr;
    CAccVector* m_pAccounts = nullptr;
    CDealMgr* m_pDealMgr = nullptr;
};
