// The calendar popup: an HTML fragment in the HTML message window with a close
// button and an optional note line. Every text it is given is wrapped in one
// page frame with a fixed style sheet, so callers hand over the page body only.
// With a size it opens centred on its parent window.
#pragma once

#include "rivu/HtmlMessageWnd.h"
#include "win/Dialog.h"

class CTradeBarCalender : public CDialog {
public:
    enum { IDD = 50617, IDC_NOTE = 651 };
    CTradeBarCalender(CWnd* pParent, int nWidth, int nHeight);
    ~CTradeBarCalender() override;

    void SetTitle(const CString& strTitle) { m_strTitle = strTitle; }
    void SetHtmlText(const CString& strText);
    void SetNoteText(const CString& strText) { m_strNote = strText; }
    const CString& GetHtmlText() const { return m_strHtml; }
    CHtmlMessageWnd& GetHtmlWnd() { return m_wndHtml; }

    virtual void LayoutControls();

    // The page frame and its style sheet.
    static CString WrapPage(const CString& strBody);
    static const char* StyleSheet();

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnClose2();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    CString m_strTitle;
    CString m_strHtml;
    CString m_strNote;
    int m_nWidth;
    int m_nHeight;
    CHtmlMessageWnd m_wndHtml;
};
