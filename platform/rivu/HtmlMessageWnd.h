// The control library's HTML message window, shown passively: it keeps the HTML
// text or the address it was given and paints the text of the page (tags
// dropped, line breaks kept, common entities decoded). It runs no script and
// opens no connection: an address is shown as a line naming it, and following it
// is left to the user's browser.
#pragma once

#include "win/Wnd.h"

class CHtmlMessageWnd : public CWnd {
    DECLARE_DYNAMIC(CHtmlMessageWnd)
public:
    CHtmlMessageWnd() = default;
    ~CHtmlMessageWnd() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id, LPCSTR text = "");
    void SetHtmlText(const CString& html);
    void SetHtmlUrl(const CString& url, const CString& extra);

    const CString& GetHtmlText() const { return m_strHtml; }
    const CString& GetHtmlUrl() const { return m_strUrl; }
    const CString& GetUrlExtra() const { return m_strExtra; }
    int GetLoadCount() const { return m_nLoads; }  // how often content was given
    // The text the window shows (Big5).
    CString GetShownText() const;
    static CString HtmlToText(const CString& html);

protected:
    CString m_strHtml;
    CString m_strUrl;
    CString m_strExtra;
    int m_nLoads = 0;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};
