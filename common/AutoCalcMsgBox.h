// A small modal message box for the host: lines of text in red in a read-only
// edit under a caption of the caller's choice, with one OK button. It sizes
// itself to the text (the widest line, the number of lines) and centres itself.
#pragma once

#include "common/ColorCtrl.h"
#include "win/Array.h"
#include "xtp/XtpButton.h"
#include "xtp/XtpResizeDialog.h"

class CAutoCalcMsgBox : public CXTResizeDialog {
    DECLARE_DYNAMIC(CAutoCalcMsgBox)
public:
    enum { IDD = 50627, IDC_MSG = 711 };

    explicit CAutoCalcMsgBox(CWnd* parent = nullptr);
    ~CAutoCalcMsgBox() override;

    void SetMsgTitle(const CString& title) { m_strTitle = title; }
    // The lines, and overrides of the message font (0: keep the edit's value).
    void SetMsgText(const CStringArray& lines, long fontHeight, long fontWidth, long fontWeight);
    CString FormatToString() const;
    void CalcDlg();

    CColorCtrl<CEdit> m_edtMsg;
    CStringArray m_arrLines;
    CXTButton m_btnOK;
    CString m_strTitle;
    long m_lFontHeight = 0;
    long m_lFontWidth = 0;
    long m_lFontWeight = 0;
    CFont m_font;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    DECLARE_MESSAGE_MAP()
};
