// The trusted-URL window: a resizable window that shows a broker's page or a
// piece of HTML text in the control library's HTML message window (passively:
// no script runs, nothing is fetched), with a title and a size chosen by the
// opener. The deal manager keeps one, modeless and topmost.
#pragma once

#include "rivu/HtmlMessageWnd.h"
#include "xtp/XtpResizeDialog.h"

class CTrustUrlDlg : public CXTResizeDialog {
    DECLARE_DYNAMIC(CTrustUrlDlg)
public:
    enum { IDD = 50549, IDC_HTML = 50131, kMargin = 6 };

    CTrustUrlDlg(CWnd* parent, int width, int height);
    ~CTrustUrlDlg() override;

    void SetCaption(const CString& title);
    void SetDlgSize(int width, int height);
    void SetHtmlText(const CString& text);
    void SetUrl(const CString& url);
    void ShowContent();
    virtual void LayoutHtmlWnd();

    CHtmlMessageWnd* GetHtmlWnd() const { return m_pHtmlWnd; }

protected:
    CString m_strTitle;
    CString m_strHtml;
    CString m_strUrl;
    int m_nWidth;
    int m_nHeight;
    CHtmlMessageWnd* m_pHtmlWnd = nullptr;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
