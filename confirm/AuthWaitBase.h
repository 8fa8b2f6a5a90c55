// CAuthWaitBase: what the three send-and-wait dialogs (CAuthWait for one
// request, CAuthWait2 for batches, CAuthWait3 for a cancel-and-replace) share
// beneath them: the status and detail lines with their font, the notify
// window, the caller's outcome address, auto-close and the finished and
// result-shown states, and the opening that turns the confirmation's layout
// into a wait: the wait title, the password row and the OK button hidden, the
// lines placed, the window fitted to the orders and centred.
#pragma once

#include "confirm/AuthConfirm.h"
#include "confirm/AuthWaitLines.h"

#include <initializer_list>

class CAuthWaitBase : public CAuthConfirm {
    DECLARE_DYNAMIC(CAuthWaitBase)
public:
    enum { IDC_STATUS_LINE = 650, IDC_DETAIL_LINE = 651 };

    void SetNotifyWnd(HWND hWnd) { m_hNotifyWnd = hWnd; }
    void SetAutoClose(int bAutoClose) { m_bAutoClose = bAutoClose; }

    // ---- state, for the send road and the tests --------------------------------
    int IsFinished() const { return m_bFinished; }
    int IsResultShown() const { return m_bResultShown; }
    CString GetStatusText() const;
    CString GetDetailText() const;

protected:
    CAuthWaitBase(CWnd* pParent, int* pOutcome) : CAuthConfirm(pParent), m_pOutcome(pOutcome) {}
    ~CAuthWaitBase() override;

    void DoDataExchange(CDataExchange* pDX) override;
    // The confirmation's own opening, then the wait's: the controls given are
    // hidden and disabled with the password row; focus goes to the list.
    void OpenWait(std::initializer_list<int> hidden);
    // OK closes for a query once the result is shown, logged under the tag.
    void CloseForQuery(const char* pszLogClass);
    // The status and detail lines keep the dialog face colour (the dialogs
    // that want it route WM_CTLCOLOR here).
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);

    HWND m_hNotifyWnd = nullptr;
    int* m_pOutcome = nullptr;
    int m_bAutoClose = 0;
    int m_bFinished = 0;
    int m_bConditional = 0;
    CFont m_fontDetail;
    authwait::CStatusLine m_stStatus;
    authwait::CDetailLine m_stDetail;
    int m_bResultShown = 0;
};
