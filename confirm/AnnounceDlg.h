// The announcement dialog: an HTML text (or a page address, shown passively as
// the HTML window shows it: nothing is fetched or run) above one or two buttons.
// Callers fill it with the setters before the modal run; the run ends with 1
// for the first button and 2 for the second button or the close box.
#pragma once

#include "rivu/HtmlMessageWnd.h"
#include "xtp/XtpResizeDialog.h"

class CAnnounceDlg : public CXTResizeDialog {
    DECLARE_DYNAMIC(CAnnounceDlg)
public:
    enum { IDD = 50625, IDC_HTML = 50131 };
    // Button modes: one close button, two buttons, the pair with ids 6 and 7.
    enum { MODE_CLOSE = 0, MODE_TWO = 1, MODE_PAIR = 4 };

    explicit CAnnounceDlg(CWnd* pParent = nullptr, int nWidth = 0, int nHeight = 0);
    ~CAnnounceDlg() override;

    void SetTitle(const CString& strTitle) { m_strTitle = strTitle; }
    void SetHtmlText(const CString& strHtml) { m_strHtmlText = strHtml; }
    void SetHtmlUrl(const CString& strUrl) { m_strHtmlUrl = strUrl; }
    void SetButtonMode(int nMode) { m_nButtonMode = nMode; }
    void SetButtonText(const CString& strFirst, const CString& strSecond)
    {
        m_strButton1 = strFirst;
        m_strButton2 = strSecond;
    }
    void SetDlgSize(int nWidth, int nHeight)
    {
        m_nWidth = nWidth;
        m_nHeight = nHeight;
    }

    virtual void LayoutButtons();

    CHtmlMessageWnd* GetHtmlWnd() const { return m_pHtmlWnd; }

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CString m_strTitle;
    CString m_strHtmlText;
    CString m_strHtmlUrl;
    int m_nWidth = 0;
    int m_nHeight = 0;
    CHtmlMessageWnd* m_pHtmlWnd = nullptr;
    int m_nButtonMode = MODE_TWO;
    CString m_strButton1;
    CString m_strButton2;
};
