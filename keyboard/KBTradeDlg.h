// CKBTradeDlg: the modal dialog (template 50573) that hosts a keyboard trade
// bar. What the bar hands on with WM_USER+311 (-1 an order, -19 a settings
// page) goes unchanged to the notify window the opener names.
#pragma once

#include "win/Dialog.h"

class CKBTradeDlg : public CDialog {
public:
    enum { IDD = 50573 };
    explicit CKBTradeDlg(CWnd* pParent);

    void SetNotifyWnd(CWnd* pWnd) { m_pNotifyWnd = pWnd; }
    CWnd* GetNotifyWnd() const { return m_pNotifyWnd; }

protected:
    afx_msg LRESULT OnBarCommand(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    CWnd* m_pNotifyWnd = nullptr;
};
