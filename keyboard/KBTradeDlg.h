// CKBTradeDlg: the modal keyboard order dialog (template 50573) that the deal
// manager's QuickTypeTest opens: a keyboard trade bar over its whole client
// area. What the bar hands on with WM_USER+311 (-1 an order, -19 a settings
// page) goes unchanged to the notify window the opener names. The arrows,
// Enter and Esc reach the bar's panel as keys: they neither move the dialog's
// focus nor close it.
#pragma once

#include "win/Dialog.h"

class CKBTradeBar;

class CKBTradeDlg : public CDialog {
public:
    enum { IDD = 50573 };
    explicit CKBTradeDlg(CWnd* pParent);
    ~CKBTradeDlg() override;

    void SetNotifyWnd(CWnd* pWnd) { m_pNotifyWnd = pWnd; }
    CWnd* GetNotifyWnd() const { return m_pNotifyWnd; }
    CKBTradeBar* GetBar() const { return m_pKBBar; }

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    CKBTradeBar* m_pKBBar = nullptr;
    CWnd* m_pNotifyWnd = nullptr;

    void OnOK() override {}
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnBarCommand(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
