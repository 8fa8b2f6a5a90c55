// CDialog: a window made from a dialog template, modeless (Create) or modal
// (DoModal).
//
// Creation follows the dialog manager: the template's window and controls are
// made (dialog units to pixels through the dialog font, DialogTemplate.h), the
// font is given to every control, WM_INITDIALOG runs OnInitDialog (TRUE: the
// focus goes to the first tab stop), and the dialog is shown. DoModal disables
// the owner (the top-level window of the parent, else the main window), runs a
// nested loop (vx::RunModalLoop, which calls the window manager's modal hook once
// the loop is idle: where the tests' scripted user acts, see ModalHook.h) until
// EndDialog, re-enables the owner and destroys the window; its result is what
// EndDialog gave (-1 when the template is missing or creation failed).
#pragma once

#include "win/DataExchange.h"
#include "win/DialogTemplate.h"
#include "win/Wnd.h"

#include <memory>

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    ~CDialog() override;

    // Modeless: the window stays until DestroyWindow.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(const vx::DialogTemplate& tmpl, CWnd* pParentWnd = nullptr);
    // Modal: with the template of the constructor, or the one given here.
    virtual INT_PTR DoModal();
    BOOL InitModalIndirect(const vx::DialogTemplate& tmpl, CWnd* pParentWnd = nullptr);

    virtual BOOL OnInitDialog();  // default: UpdateData(FALSE), TRUE
    virtual void OnOK();          // default: UpdateData(TRUE), then EndDialog(IDOK)
    virtual void OnCancel();      // default: EndDialog(IDCANCEL)
    void EndDialog(int nResult);
    BOOL PreTranslateMessage(MSG* pMsg) override;  // Enter, Esc and Tab as the dialog manager

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void MapDialogRect(LPRECT lpRect) const;
    void SetDefID(UINT nID);
    DWORD GetDefID() const;  // MAKELONG(id, DC_HASDEFID), or 0

    UINT m_nIDHelp = 0;
    CString m_strTemplateName;  // the id as a decimal text, or the name
    CWnd* m_pParentWnd = nullptr;

    // The dialog object of a dialog window, if it has one.
    static CDialog* FromHandleDialog(HWND hDlg);

protected:
    INT_PTR m_nModalResult = -1;
    bool m_bEnded = false;   // EndDialog was called for the current run
    bool m_bInModal = false;
    std::unique_ptr<vx::DialogTemplate> m_pTemplate;  // InitModalIndirect's

    BOOL CreateFromTemplate(const vx::DialogTemplate& tmpl, HWND hParent);
    afx_msg LRESULT HandleInitDialog(WPARAM, LPARAM);
    DECLARE_MESSAGE_MAP()
};

// The dialog manager's keyboard handling for a dialog: Enter presses the default
// button (or IDOK), Esc IDCANCEL, Tab moves to the next tab stop. TRUE when it
// took the message.
BOOL AfxIsDialogKeyMessage(HWND hDlg, MSG* pMsg);
// The class name of dialog windows.
#define WC_DIALOG "#32770"
