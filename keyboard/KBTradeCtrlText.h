// The keyboard panels' self-drawn field controls: a caption above a value that
// takes only the characters its panel allows, shows a typed code through a code
// map, forwards chosen keys to the panel and reports each value change and each
// change of its active state (CKBTradeInterface).
//   CKBTradeCtrlText          the plain field
//   CKBTradeCtrlDoubleText    three rows: caption, value, a read-only second part
//   CKBTradeCtrlTextHor       the second part beside the value
//   CKBTradeCtrlTextSTkDeal   builds multi-character codes only while they stay known codes
#pragma once

#include "keyboard/KBTradeInterface.h"

#include "win/Array.h"
#include "win/Gdi.h"
#include "win/Map.h"
#include "win/Wnd.h"

// Strokes the outline of a rectangle with the DC's pen, as one polyline.
void DrawFrameRect(CDC* pDC, const CRect& rc);

class CKBTradeCtrlText : public CWnd {
    DECLARE_DYNCREATE(CKBTradeCtrlText)
public:
    CKBTradeCtrlText();

    void SetOwner(CKBTradeInterface* pOwner) { m_pOwner = pOwner; }
    CKBTradeInterface* GetOwnerPanel() const { return m_pOwner; }
    void SetCaption(const CString& strCaption);
    CString GetCaption() const { return m_strCaption; }
    void SetMaxLength(int nMaxLen) { m_nMaxLen = nMaxLen; }
    void SetCodeMap(CMapStringToString* pMap) { m_pCodeMap = pMap; }
    void SetAcceptChars(const CUIntArray& arrChars, BOOL bAdd);
    void SetAcceptRange(UINT nFirst, UINT nLast, BOOL bAdd);
    void ClearAcceptChars() { m_mapAccept.RemoveAll(); }
    void SetForwardKeys(const CUIntArray& arrKeys, BOOL bAdd);
    void SetColors(COLORREF clrCaption, COLORREF clrValue, BOOL bRepaint);
    void SetText(const CString& strValue);
    CString GetText() const { return m_strValue; }
    void SetActive(BOOL bActive);
    BOOL IsActive() const { return m_bActive; }
    BOOL IsReplace() const { return m_bReplace; }
    COLORREF GetValueColor() const { return m_clrValue; }
    // The value as shown: its text in the code map, else the value itself.
    CString GetShownText() const { return DisplayValue(); }

    virtual void OnDrawBegin(CDC* pDC) { (void)pDC; }
    virtual void OnDrawEnd(CDC* pDC) { (void)pDC; }
    virtual void OnDraw(CDC* pDC);
    virtual void DrawBackground(CDC* pDC, const CRect& rc);
    virtual void DrawValueBackground(CDC* pDC, const CRect& rc);
    virtual void SetValueText(const CString& strValue) { m_strValue = strValue; }
    virtual void HandleKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL m_bActive = FALSE;
    int m_nMaxLen = 50;
    CString m_strValue;
    CString m_strCaption;
    CKBTradeInterface* m_pOwner = nullptr;
    CMapStringToString* m_pCodeMap = nullptr;
    CMap<UINT, UINT, UINT, UINT> m_mapAccept;
    CMap<UINT, UINT, UINT, UINT> m_mapForward;
    COLORREF m_clrCaption;
    COLORREF m_clrValue;
    LOGFONT m_lfCaption;
    LOGFONT m_lfValue;
    BOOL m_bReplace = FALSE;
    BYTE m_cLead = 0;  // the lead byte of a double-byte character whose trail byte is still to come

    BOOL LookupCode(const CString& strCode, CString& strText) const;
    BOOL IsAccepted(UINT nChar) const;
    BOOL IsForwarded(UINT nVK) const;
    // The value as the field shows it: the code map's text, else the value.
    CString DisplayValue() const;
    // Caption and value texts in their fonts and colours (shared by the variants).
    void DrawCaptionText(CDC* pDC, CRect rc);
    void DrawValueText(CDC* pDC, CRect rc, const CString& strText, COLORREF clr, UINT nFormat);
    // The caption and value halves: backgrounds, outlines and the caption;
    // returns the value half.
    CRect DrawHalves(CDC* pDC);
    // A field with a drop button: the halves, the button, the item text left of it.
    void DrawWithButton(CDC* pDC, const CRect& rcButton);
    virtual void DrawDropButtonPart(CDC* pDC, const CRect& rc) { (void)pDC, (void)rc; }
    virtual void DrawItemTextPart(CDC* pDC, const CRect& rc) { (void)pDC, (void)rc; }
    // Typing: the value after a typed character (the plain rule; the variants
    // have their own), and whether the character is consumed. A character is
    // one byte, or the two bytes of a double-byte one, never half of it.
    virtual CString TypedValue(const CString& strChar) const;
    virtual BOOL OnTypedChar(const CString& strChar);
    // The character a WM_CHAR completes while the field is active: its byte,
    // or with a trail byte the double-byte character its lead byte began (a
    // lead byte alone completes nothing and waits). Empty for anything else.
    CString TypedCharacter(const MSG* pMsg);
    // Whether typing takes the character: a double-byte one by its lead byte.
    BOOL IsAcceptedCharacter(const CString& strChar) const;
    // Activation by the mouse (click inside a field that is not active).
    void ActivateByClick();

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    DECLARE_MESSAGE_MAP()
};

// The value with a read-only second part below it (three rows).
class CKBTradeCtrlDoubleText : public CKBTradeCtrlText {
    DECLARE_DYNCREATE(CKBTradeCtrlDoubleText)
public:
    void SetSubText(const CString& strSub) { m_strSub = strSub; }
    CString GetSubText() const { return m_strSub; }
    void SetSubColor(COLORREF clr, BOOL bRepaint);
    void OnDraw(CDC* pDC) override;
    virtual void DrawSubBackground(CDC* pDC, const CRect& rc, BOOL bMain);

protected:
    // Caption, value and second part in their rectangles.
    void DrawParts(CDC* pDC, const CRect& rcCaption, const CRect& rcValue, const CRect& rcSub, UINT nSubFormat);
    CString m_strSub;
    COLORREF m_clrSub = ::GetSysColor(COLOR_INFOTEXT);
};

// The value with its second part beside it, in the lower half.
class CKBTradeCtrlTextHor : public CKBTradeCtrlDoubleText {
    DECLARE_DYNCREATE(CKBTradeCtrlTextHor)
public:
    void OnDraw(CDC* pDC) override;
};

// A code field that appends a typed character only while the longer text is
// still a known code (a non-empty text in the code map); otherwise the
// character starts a new code.
class CKBTradeCtrlTextSTkDeal : public CKBTradeCtrlText {
    DECLARE_DYNCREATE(CKBTradeCtrlTextSTkDeal)
public:
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    CString TypedValue(const CString& strChar) const override;
};

// The value without its last character: both bytes of a double-byte one.
CString KBWithoutLastChar(const CString& strValue);
