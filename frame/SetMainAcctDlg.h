// The dialog "設定主帳號" (template 50160): the user picks, among the active
// service's accounts, the main account of that account's type.
#pragma once

#include "win/Controls.h"
#include "win/Dialog.h"

class CAccVector;

class CSetMainAcctDlg : public CDialog
{
public:
    enum { IDD = 50160 };
    explicit CSetMainAcctDlg(CWnd* pParent = nullptr);

    void SetAccList(CAccVector* pList)
    {
        if (pList) m_pAccList = pList;
    }
    void SetAcctID(CString strID) { m_strAcctID = std::move(strID); }
    int32_t GetAcctType() const { return m_nAcctType; }
    CString GetAcctID() const { return m_strAcctID; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    CAccVector* m_pAccList = nullptr;  // not owned
    CComboBox m_cbAcc;
    int32_t m_nAcctType = -1;
    CString m_strAcctID;
};
