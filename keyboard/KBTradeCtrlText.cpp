/*
 * Edits, reports and paints fields that hold a typed value. A WM_CHAR is caught in
 * PreTranslateMessage, joined into a whole character by TypedCharacter, checked against the accept
 * set and turned by TypedValue into a new value, which SetText stores and reports to the owner.
 * Key presses go through OnKeyDown instead, to the owner if forwarded and otherwise to
 * HandleKeyDown. Both ways share m_bReplace: activation sets it so that the first character
 * overwrites the old value, and SetText clears it. Painting runs from OnPaint to the virtual
 * OnDraw, whose variants differ in how they split the client area.
 */
#include "keyboard/KBTradeCtrlText.h"

#include "win/Big5.h"
#include "win/DC.h"
#include "xtp/XtpManagers.h"

#include <cstring>
#include <string_view>

namespace {

LOGFONT FieldFont(LONG height, LONG weight)
{
    LOGFONT lf;
    std::memset(&lf, 0, sizeof lf);
    lf.lfHeight = height;
    lf.lfWeight = weight;
    // The structure was zeroed and the last byte is never written, so the name stays
    // null-terminated.
    std::strncpy(lf.lfFaceName, "新細明體", sizeof lf.lfFaceName - 1);
    return lf;
}

COLORREF ToolkitColor(int n) { return XTPColorManager()->GetColor(n); }

// The map serves as a set: lookups test only whether the key is there, and the stored value is
// never read.
void AddOrRemove(CMap<UINT, UINT, UINT, UINT>& set, UINT code, BOOL bAdd)
{
    if (bAdd)
        set.SetAt(code, code);
    else
        set.RemoveKey(code);
}

}  // namespace

void DrawFrameRect(CDC* pDC, const CRect& rc)
{
    if (!pDC) return;
    // The first corner is repeated to close the outline. The line runs on the right and bottom
    // coordinates themselves, so callers pass them one less to stay inside the client area.
    const POINT pts[5] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom},
                          {rc.left, rc.top}};
    pDC->Polyline(pts, 5);
}

IMPLEMENT_DYNCREATE(CKBTradeCtrlText, CWnd)
IMPLEMENT_DYNCREATE(CKBTradeCtrlDoubleText, CKBTradeCtrlText)
IMPLEMENT_DYNCREATE(CKBTradeCtrlTextHor, CKBTradeCtrlDoubleText)
IMPLEMENT_DYNCREATE(CKBTradeCtrlTextSTkDeal, CKBTradeCtrlText)

BEGIN_MESSAGE_MAP(CKBTradeCtrlText, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_KEYDOWN()
ON_WM_CHAR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CKBTradeCtrlText::CKBTradeCtrlText()
    : m_clrCaption(::GetSysColor(COLOR_INFOTEXT)),
      m_clrValue(::GetSysColor(COLOR_INFOTEXT)),
      m_lfCaption(FieldFont(-13, 700)),
      m_lfValue(FieldFont(-14, 400))
{
    m_mapAccept.InitHashTable(17);
    m_mapForward.InitHashTable(17);
}

void CKBTradeCtrlText::SetCaption(const CString& strCaption)
{
    m_strCaption = strCaption;
    if (GetSafeHwnd()) Invalidate();
}

void CKBTradeCtrlText::SetAcceptChars(const CUIntArray& arrChars, BOOL bAdd)
{
    for (INT_PTR i = 0; i < arrChars.GetSize(); ++i) AddOrRemove(m_mapAccept, arrChars[i], bAdd);
}

void CKBTradeCtrlText::SetAcceptRange(UINT nFirst, UINT nLast, BOOL bAdd)
{
    if (nFirst > nLast) return;
    // The end test stands before the increment, so a range ending at the largest UINT stops
    // instead of wrapping round to 0.
    for (UINT c = nFirst;; ++c) {
        AddOrRemove(m_mapAccept, c, bAdd);
        if (c == nLast) break;
    }
}

void CKBTradeCtrlText::SetForwardKeys(const CUIntArray& arrKeys, BOOL bAdd)
{
    for (INT_PTR i = 0; i < arrKeys.GetSize(); ++i) AddOrRemove(m_mapForward, arrKeys[i], bAdd);
}

void CKBTradeCtrlText::SetColors(COLORREF clrCaption, COLORREF clrValue, BOOL bRepaint)
{
    m_clrCaption = clrCaption;
    m_clrValue = clrValue;
    if (bRepaint && GetSafeHwnd()) Invalidate();
}

// Reports to the owner even when the value is unchanged or set by the program. It does not
// repaint; a caller outside the key handling must invalidate the field itself.
void CKBTradeCtrlText::SetText(const CString& strValue)
{
    m_bReplace = FALSE;
    const CString strOld = m_strValue;
    SetValueText(strValue);
    if (m_pOwner) m_pOwner->OnFieldChanged(static_cast<UINT>(GetDlgCtrlID()), strOld, m_strValue);
}

void CKBTradeCtrlText::SetActive(BOOL bActive)
{
    // Reduced to TRUE or FALSE because it is compared with m_bActive below; any other non-zero
    // value would look like a change.
    bActive = bActive ? TRUE : FALSE;
    // The owner is told before m_bActive changes, so IsActive() still gives the old state during
    // the call. The field losing the focus reports later, from its OnKillFocus, once SetFocus runs
    // below.
    if (m_pOwner && bActive != m_bActive) m_pOwner->OnFieldFocus(static_cast<UINT>(GetDlgCtrlID()), bActive);
    // Only a real change arms the overwrite; activating an active field again lets typing go on
    // appending.
    if (!m_bActive && bActive) {
        m_bReplace = TRUE;
        m_cLead = 0;  // a fresh start: no half character left from before
    }
    m_bActive = bActive;
    if (!GetSafeHwnd()) return;
    if (bActive) SetFocus();
    Invalidate();
    UpdateWindow();
}

// A code mapped to an empty text counts as unknown, and strText is left untouched on failure.
BOOL CKBTradeCtrlText::LookupCode(const CString& strCode, CString& strText) const
{
    if (!m_pCodeMap) return FALSE;
    CString text;
    if (!m_pCodeMap->Lookup(strCode, text) || text.IsEmpty()) return FALSE;
    strText = text;
    return TRUE;
}

BOOL CKBTradeCtrlText::IsAccepted(UINT nChar) const
{
    UINT v = 0;
    return m_mapAccept.Lookup(nChar, v);
}

BOOL CKBTradeCtrlText::IsForwarded(UINT nVK) const
{
    UINT v = 0;
    return m_mapForward.Lookup(nVK, v);
}

CString CKBTradeCtrlText::DisplayValue() const
{
    CString text;
    return LookupCode(m_strValue, text) ? text : m_strValue;
}

// Lengths are in bytes, so a double-byte character counts as two. With a maximum of 3, "12" and
// "5" give "125", and a further "7" gives "7".
CString CKBTradeCtrlText::TypedValue(const CString& strChar) const
{
    // A character appended only whole: one that no longer fits starts the value anew.
    if (m_strValue.GetLength() + strChar.GetLength() <= m_nMaxLen && !m_bReplace) return m_strValue + strChar;
    return strChar;
}

BOOL CKBTradeCtrlText::OnTypedChar(const CString& strChar)
{
    SetText(TypedValue(strChar));
    // FALSE lets the message go on to normal dispatch; an override that returns TRUE consumes it.
    return FALSE;
}

// Changes m_cLead, so it must be called just once for each message. For A3 42 the first call
// stores A3 and returns nothing, and the second returns both bytes.
CString CKBTradeCtrlText::TypedCharacter(const MSG* pMsg)
{
    if (pMsg->message != WM_CHAR) return CString();
    // The pending byte is taken and cleared before the other checks, so it can pair only with the
    // very next WM_CHAR. Other messages in between leave it alone.
    const BYTE lead = m_cLead;
    m_cLead = 0;
    if (!m_bActive || pMsg->wParam > 0xFF) return CString();
    const auto c = static_cast<unsigned char>(pMsg->wParam);
    // An input method's full-width digit reaches a window of code page 950
    // as two WM_CHAR, lead byte then trail byte: the field takes or leaves
    // the character whole, so that neither "1０" becomes 1 nor the trail byte
    // of a full-width letter (ｙ is A3 42) a B of its own.
    if (lead && vx::big5::IsTrailByte(c)) {
        const char both[2] = {static_cast<char>(lead), static_cast<char>(c)};
        return CString(both, 2);
    }
    // Also reached when a pending lead byte was not followed by a trail byte: the old one is
    // dropped and this byte is judged by itself.
    if (vx::big5::IsLeadByte(c)) {
        m_cLead = c;
        return CString();
    }
    return CString(static_cast<char>(c));
}

BOOL CKBTradeCtrlText::IsAcceptedCharacter(const CString& strChar) const
{
    // Without the cast a byte above 7F would be sign-extended where char is signed, and would not
    // match its code in the set.
    return !strChar.IsEmpty() && IsAccepted(static_cast<unsigned char>(strChar[0]));
}

BOOL CKBTradeCtrlText::PreTranslateMessage(MSG* pMsg)
{
    const CString ch = TypedCharacter(pMsg);
    if (IsAcceptedCharacter(ch) && OnTypedChar(ch)) return TRUE;
    return CWnd::PreTranslateMessage(pMsg);
}

CString KBWithoutLastChar(const CString& strValue)
{
    const std::string_view s(strValue.GetString(), static_cast<size_t>(strValue.GetLength()));
    // An empty value must leave here, since size() - 1 would wrap to a huge number.
    if (s.empty()) return strValue;
    return strValue.Left(static_cast<int>(vx::big5::SafePrefixLen(s, s.size() - 1)));
}

// Backspace clears a known code whole, because the field shows the mapped text and not the code's
// characters. On an empty value Backspace reports nothing, while Delete still goes through
// SetText. Either edit through SetText ends the overwrite state: "125" entered again, then
// Backspace and "7", gives "127".
void CKBTradeCtrlText::HandleKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == VK_BACK) {
        CString text;
        if (LookupCode(m_strValue, text))
            SetText(CString());
        else if (!m_strValue.IsEmpty())
            SetText(KBWithoutLastChar(m_strValue));
    } else if (nChar == VK_DELETE) {
        SetText(CString());
    }
}

void CKBTradeCtrlText::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    Default();
    if (!m_bActive) return;
    // Forwarding comes first, so a forwarded Backspace or Delete no longer edits the value here.
    // Without an owner the key falls through to the field's own handling.
    if (m_pOwner && IsForwarded(nChar))
        m_pOwner->OnFieldKey(static_cast<UINT>(GetDlgCtrlID()), nChar);
    else
        HandleKeyDown(nChar, nRepCnt, nFlags);
    // This also shows the character typed with the key: its WM_CHAR is already queued and is
    // handled before the paint.
    Invalidate();
}

// The character was already taken in PreTranslateMessage; handling it here too would enter it
// twice.
void CKBTradeCtrlText::OnChar(UINT, UINT, UINT) { Default(); }

void CKBTradeCtrlText::ActivateByClick()
{
    const BOOL wasActive = m_bActive;
    if (m_pOwner && !wasActive) m_pOwner->OnFieldFocus(static_cast<UINT>(GetDlgCtrlID()), TRUE);
    // A click in a field that is already active keeps the typing state, so the next character is
    // still appended.
    if (!wasActive) {
        m_bReplace = TRUE;
        m_cLead = 0;
    }
    m_bActive = TRUE;
    SetFocus();
    Invalidate();
    UpdateWindow();
}

void CKBTradeCtrlText::OnLButtonDown(UINT, CPoint)
{
    Default();
    ActivateByClick();
}

void CKBTradeCtrlText::OnLButtonUp(UINT, CPoint) { Default(); }

void CKBTradeCtrlText::OnKillFocus(CWnd* pNewWnd)
{
    if (pNewWnd && pNewWnd->GetSafeHwnd() == GetSafeHwnd()) return;
    // After SetActive(FALSE) m_bActive is already clear, so the later loss of focus is not
    // reported twice.
    if (m_pOwner && m_bActive) m_pOwner->OnFieldFocus(static_cast<UINT>(GetDlgCtrlID()), FALSE);
    m_bActive = FALSE;
    Invalidate();
    UpdateWindow();
}

// OnPaint fills the whole client area, so erasing first would only add flicker.
BOOL CKBTradeCtrlText::OnEraseBkgnd(CDC*) { return TRUE; }

void CKBTradeCtrlText::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    CMemDC mem(dc, rc);
    mem.FillSolidRect(&rc, ToolkitColor(15));
    OnDrawBegin(&mem);
    OnDraw(&mem);
    OnDrawEnd(&mem);
}

void CKBTradeCtrlText::DrawBackground(CDC* pDC, const CRect& rc) { pDC->FillSolidRect(&rc, ToolkitColor(41)); }

void CKBTradeCtrlText::DrawValueBackground(CDC* pDC, const CRect& rc)
{
    pDC->FillSolidRect(&rc, ToolkitColor(m_bActive ? 31 : 41));
}

void CKBTradeCtrlText::DrawCaptionText(CDC* pDC, CRect rc)
{
    CFont font;
    font.CreateFontIndirect(&m_lfCaption);
    CFont* old = pDC->SelectObject(&font);
    pDC->SetTextColor(m_clrCaption);
    rc.left += 1;
    // Texts are never format strings: DrawText takes them as they are.
    pDC->DrawText(m_strCaption, m_strCaption.GetLength(), &rc, 0x8825);
    // The font must be out of the DC before the local CFont is destroyed, as GDI does not delete a
    // selected object.
    pDC->SelectObject(old);
}

void CKBTradeCtrlText::DrawValueText(CDC* pDC, CRect rc, const CString& strText, COLORREF clr, UINT nFormat)
{
    rc.left += 1;
    // A value wider than its box (an account's id and name in a field of the
    // row's width) is not cut through a character: it shows the whole words
    // that fit (the account's id), in the value font or, where that is a
    // pixel too wide, in the captions' size; else it ends in an ellipsis at a
    // character's edge.
    LOGFONT sizes[2] = {m_lfValue, m_lfValue};
    // One unit nearer zero whichever the sign: -14 becomes -13 and 14 becomes 13, while 0, the
    // default height, stays.
    sizes[1].lfHeight += sizes[1].lfHeight < 0 ? 1 : sizes[1].lfHeight > 0 ? -1 : 0;
    auto widthIn = [pDC](const LOGFONT& lf, const CString& text) {
        CFont f;
        f.CreateFontIndirect(&lf);
        CFont* before = pDC->SelectObject(&f);
        const int cx = pDC->GetTextExtent(text).cx;
        pDC->SelectObject(before);
        return cx;
    };
    CString shown = strText;
    const LOGFONT* lf = &sizes[0];
    if (widthIn(sizes[0], strText) > rc.Width()) {
        bool fits = false;
        // Both sizes are tried before a word is dropped, so a smaller font is preferred to a
        // shorter text. "1234 north desk" is tried whole, then as "1234 north", then as "1234".
        for (CString words = strText; !fits;) {
            for (const LOGFONT& size : sizes)
                if (!fits && widthIn(size, words) <= rc.Width()) {
                    fits = true;
                    shown = words;
                    lf = &size;
                }
            const int blank = words.ReverseFind(' ');
            // No blank gives -1 and a leading blank gives 0; both stop here, since cutting there
            // would leave no text to show.
            if (fits || blank <= 0) break;
            words = words.Left(blank);
        }
        // shown and lf still hold the full text and the normal size here, so the ellipsis shortens
        // the original value.
        if (!fits) nFormat |= DT_END_ELLIPSIS;
    }
    CFont font;
    font.CreateFontIndirect(lf);
    CFont* old = pDC->SelectObject(&font);
    pDC->SetTextColor(clr);
    pDC->DrawText(shown, shown.GetLength(), &rc, nFormat);
    pDC->SelectObject(old);
}

CRect CKBTradeCtrlText::DrawHalves(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    const int mid = rc.top + (rc.bottom - rc.top) / 2;
    const CRect rcCaption(rc.left, rc.top, rc.right, mid);
    const CRect rcValue(rc.left, mid, rc.right, rc.bottom);
    DrawBackground(pDC, rcCaption);
    DrawValueBackground(pDC, rcValue);
    pDC->SetBkMode(TRANSPARENT);
    // Outlines follow the fills, which would otherwise cover them. Both frames use mid as an edge,
    // so the halves share one dividing line.
    DrawFrameRect(pDC, CRect(rc.left, mid, rc.right - 1, rc.bottom - 1));
    DrawFrameRect(pDC, CRect(rc.left, rc.top, rc.right - 1, mid));
    DrawCaptionText(pDC, rcCaption);
    return rcValue;
}

void CKBTradeCtrlText::DrawWithButton(CDC* pDC, const CRect& rcButton)
{
    const CRect rcValue = DrawHalves(pDC);
    DrawDropButtonPart(pDC, rcButton);
    // An empty button rectangle means no button is shown, and the text gets the full width.
    DrawItemTextPart(pDC, CRect(rcValue.left, rcValue.top, rcButton.IsRectEmpty() ? rcValue.right : rcButton.left,
                                rcValue.bottom));
}

void CKBTradeCtrlText::OnDraw(CDC* pDC) { DrawValueText(pDC, DrawHalves(pDC), DisplayValue(), m_clrValue, 0x824); }

// ---- the two-part fields ------------------------------------------------------------

void CKBTradeCtrlDoubleText::SetSubColor(COLORREF clr, BOOL bRepaint)
{
    m_clrSub = clr;
    if (bRepaint && GetSafeHwnd()) Invalidate();
}

void CKBTradeCtrlDoubleText::DrawSubBackground(CDC* pDC, const CRect& rc, BOOL bMain)
{
    pDC->FillSolidRect(&rc, bMain ? ToolkitColor(m_bActive ? 31 : 41) : RGB(0xE1, 0xE1, 0xE1));
}

void CKBTradeCtrlDoubleText::DrawParts(CDC* pDC, const CRect& rcCaption, const CRect& rcValue, const CRect& rcSub,
                                       UINT nSubFormat)
{
    DrawBackground(pDC, rcCaption);
    DrawSubBackground(pDC, rcValue, TRUE);
    DrawSubBackground(pDC, rcSub, FALSE);
    pDC->SetBkMode(TRANSPARENT);
    for (const CRect& r : {rcCaption, rcValue, rcSub}) DrawFrameRect(pDC, CRect(r.left, r.top, r.right - 1, r.bottom - 1));
    DrawCaptionText(pDC, rcCaption);
    DrawValueText(pDC, rcValue, DisplayValue(), m_clrValue, 0x8824);
    // The second part is drawn as stored; only the value goes through the code map.
    DrawValueText(pDC, rcSub, m_strSub, m_clrSub, nSubFormat);
}

void CKBTradeCtrlDoubleText::OnDraw(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    // The last row takes the rounding remainder: a height of 50 gives rows of 16, 16 and 18.
    const int h = (rc.bottom - rc.top) / 3;
    DrawParts(pDC, CRect(rc.left, rc.top, rc.right, rc.top + h), CRect(rc.left, rc.top + h, rc.right, rc.top + 2 * h),
              CRect(rc.left, rc.top + 2 * h, rc.right, rc.bottom), 0x8824);
}

void CKBTradeCtrlTextHor::OnDraw(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    const int mid = rc.top + (rc.bottom - rc.top) / 2;
    const int split = rc.left + static_cast<int>(0.4 * rc.Width());
    // The second part starts one pixel early so that the frames share a line: at width 100 the
    // split is 40, and both draw their edge at 39.
    DrawParts(pDC, CRect(rc.left, rc.top, rc.right, mid), CRect(rc.left, mid, split, rc.bottom),
              CRect(split - 1, mid, rc.right, rc.bottom), 0x8825);
}

// ---- the code-building field ----------------------------------------------------------

CString CKBTradeCtrlTextSTkDeal::TypedValue(const CString& ch) const
{
    // Entered again, the field starts a new code: "2" typed over "2" is 2,
    // not the other known code 22.
    if (m_bReplace) return ch;
    CString text;
    // The maximum length is not consulted; the known codes alone limit growth. With "2" and "22"
    // known, typing 2 three times gives "2", "22", then "2" again.
    if (LookupCode(m_strValue + ch, text)) return m_strValue + ch;
    return ch;
}

BOOL CKBTradeCtrlTextSTkDeal::PreTranslateMessage(MSG* pMsg)
{
    const CString ch = TypedCharacter(pMsg);
    if (IsAcceptedCharacter(ch)) {
        SetText(TypedValue(ch));
        return TRUE;
    }
    if (m_bActive && m_pOwner && pMsg->message == WM_KEYDOWN && IsForwarded(static_cast<UINT>(pMsg->wParam))) {
        // Straight to the field, so the panel's and the bar's hot keys never see it.
        SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
        // TRUE also keeps the key from being translated, so it produces no WM_CHAR.
        return TRUE;
    }
    // Calls CWnd directly, because the base field's version would run TypedCharacter a second time
    // and could pair a waiting lead byte with itself.
    return CWnd::PreTranslateMessage(pMsg);
}
