/*
 * Implements fields that pair a value with a drop list: a combo picked from rows, combos that also
 * take typed codes, one of them with a second value, and a price field. OnCreate makes the list
 * window; an arrow key or the drop button leads to DropMenu, which fills the list and opens it at
 * the field. The list answers with WM_KB_MENU_CLOSE, and OnMenuClose turns the row index into a
 * value and makes the field active again. Typed characters take another path, through
 * PreTranslateMessage in the code fields and OnTypedChar in the price field. The combos keep index
 * and text side by side and report a new selection to m_pOwner.
 */
#include "keyboard/KBTradeCtrlCombo.h"

#include "win/DC.h"
#include "xtp/XtpManagers.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

// The drop button inside the value half at the right.
CRect DropButtonRect(const CWnd* field)
{
    CRect rc;
    field->GetClientRect(&rc);
    const int m = ::GetSystemMetrics(SM_CYVTHUMB);
    // For a field 100 wide and 40 high with a 17 pixel thumb this is (83, 21, 99, 39): the lower
    // half, less one pixel for the frame.
    return CRect(rc.right - m, rc.top + 1 + (rc.bottom - rc.top) / 2, rc.right - 1, rc.bottom - 1);
}

void DrawButton(CDC* pDC, CRect rc, UINT state) { pDC->DrawFrameControl(&rc, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | state); }

// The field's window rectangle in screen coordinates, where its list opens.
CRect FieldScreenRect(const CWnd* field)
{
    CRect rc;
    field->GetWindowRect(&rc);
    return rc;
}

int CreateFieldMenu(CWnd* field, CKBTradeComboMenu& menu, const LOGFONT& lf)
{
    const int result = menu.CreateMenu(field);
    // The font may be set after the window is made, because the list reads it only when it
    // measures itself in ShowMenuAt and when it paints.
    menu.m_lfFont = lf;
    field->Invalidate();
    return result;
}

}  // namespace

IMPLEMENT_DYNCREATE(CKBTradeCtrlCombo, CKBTradeCtrlText)
IMPLEMENT_DYNCREATE(CKBTradeCtrlTypedCombo, CKBTradeCtrlCombo)
IMPLEMENT_DYNCREATE(CKBTradeCtrlDoubleTypedCombo, CKBTradeCtrlTypedCombo)
IMPLEMENT_DYNCREATE(CKBTradeCtrlPrice, CKBTradeCtrlText)

BEGIN_MESSAGE_MAP(CKBTradeCtrlDoubleTypedCombo, CKBTradeCtrlTypedCombo)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_KILLFOCUS()
ON_MESSAGE(WM_KB_MENU_CLOSE, CKBTradeCtrlDoubleTypedCombo::OnMenuClose)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CKBTradeCtrlCombo, CKBTradeCtrlText)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_KB_MENU_CLOSE, CKBTradeCtrlCombo::OnMenuClose)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CKBTradeCtrlPrice, CKBTradeCtrlText)
ON_WM_CREATE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_KB_MENU_CLOSE, CKBTradeCtrlPrice::OnMenuClose)
END_MESSAGE_MAP()

// ---- combo -----------------------------------------------------------------------------

CKBTradeCtrlCombo::~CKBTradeCtrlCombo()
{
    // OnDestroy has already emptied the list of a field that had a window; this frees the items of
    // one that never got that far.
    for (KBComboItem* item : m_arrItems) delete item;
}

int CKBTradeCtrlCombo::AddItem(const CString& strText, DWORD dwData)
{
    // The field owns the item from here on; ResetContent or the destructor deletes it. The
    // returned index stays good until ResetContent, since items are only appended.
    m_arrItems.push_back(new KBComboItem{strText, dwData});
    return GetCount() - 1;
}

int CKBTradeCtrlCombo::FindItem(const CString& strText) const
{
    // Case is ignored and the first of several equal texts wins.
    for (int i = 0; i < GetCount(); ++i)
        if (m_arrItems[i]->strText.CompareNoCase(strText) == 0) return i;
    return -1;
}

DWORD CKBTradeCtrlCombo::GetItemData(int nIndex) const
{
    // A wrong index gives 0, which cannot be told from an item stored with 0; check the index
    // first where that matters.
    return nIndex >= 0 && nIndex < GetCount() ? m_arrItems[nIndex]->dwData : 0;
}

int CKBTradeCtrlCombo::SetCurSel(int nIndex)
{
    // The old text is copied before the change, and the owner is called only once index and text
    // agree, so it can read the field from inside OnFieldChanged. An index out of range, -1
    // included, clears both and returns FALSE. The owner is called even when the same row is
    // chosen again.
    const CString strOld = m_strValue;
    const BOOL valid = nIndex >= 0 && nIndex < GetCount();
    m_nCurSel = valid ? nIndex : -1;
    m_strValue = valid ? m_arrItems[nIndex]->strText : CString();
    if (m_pOwner) m_pOwner->OnFieldChanged(static_cast<UINT>(GetDlgCtrlID()), strOld, m_strValue);
    if (GetSafeHwnd()) Invalidate();
    return valid;
}

void CKBTradeCtrlCombo::ResetContent()
{
    // Unlike SetCurSel this does not tell the owner that the value is gone.
    for (KBComboItem* item : m_arrItems) delete item;
    m_arrItems.clear();
    m_nCurSel = -1;
    m_strValue.Empty();
    if (GetSafeHwnd()) Invalidate();
}

void CKBTradeCtrlCombo::OpenMenu(CKBTradeComboMenu& menu, const CStringArray& rows, int nSel)
{
    // The rows go in first because both clamps need the new count. An nSel of -1 becomes row 0.
    // With 25 rows, 10 visible and nSel 20, the top is held at 25 - 10 = 15, so the list shows
    // rows 15 to 24 with the selection among them.
    menu.SetItems(rows);
    menu.UpdateScrollBar();
    const int count = menu.GetCount();
    menu.m_nSel = std::clamp(nSel, 0, std::max(0, count - 1));
    menu.m_nTop = std::clamp(nSel, 0, std::max(0, count - menu.m_nRows));
    menu.ShowMenuAt(FieldScreenRect(this));
}

void CKBTradeCtrlCombo::DropMenu()
{
    CStringArray rows;
    for (KBComboItem* item : m_arrItems) rows.Add(item->strText);
    OpenMenu(m_wndMenu, rows, m_nCurSel);
}

LRESULT CKBTradeCtrlCombo::OnMenuClose(WPARAM wParam, LPARAM)
{
    // The list sends its int widened to WPARAM; going back through the signed INT_PTR restores a
    // -1 instead of leaving a huge positive number.
    SetCurSel(static_cast<int>(static_cast<INT_PTR>(wParam)));
    SetActive(TRUE);
    Invalidate();
    return 1;
}

void CKBTradeCtrlCombo::HandleKeyDown(UINT nChar, UINT, UINT)
{
    // The arrows open the list and do not step the value; stepping happens inside the list once it
    // has the focus.
    if (nChar == VK_UP || nChar == VK_DOWN) DropMenu();
}

BOOL CKBTradeCtrlCombo::OnTypedChar(const CString&) { return FALSE; }  // chosen from the list only

void CKBTradeCtrlCombo::GetButtonRect(CRect& rc) { rc = DropButtonRect(this); }

CString CKBTradeCtrlCombo::ItemText() const
{
    return m_nCurSel >= 0 && m_nCurSel < GetCount() ? m_arrItems[m_nCurSel]->strText : CString();
}

void CKBTradeCtrlCombo::DrawItemText(CDC* pDC, const CRect& rc) { DrawValueText(pDC, rc, ItemText(), m_clrValue, 0x824); }

void CKBTradeCtrlCombo::DrawDropButton(CDC* pDC, const CRect& rc)
{
    DrawButton(pDC, rc, (m_bBtnDown ? DFCS_PUSHED : 0) | (IsWindowEnabled() ? 0 : DFCS_INACTIVE));
}

void CKBTradeCtrlDropField::OnDraw(CDC* pDC)
{
    // The button's place comes from GetButtonRect, the same function the mouse handlers test
    // against, so what is drawn and what can be clicked stay together.
    CRect btn;
    GetButtonRect(btn);
    DrawWithButton(pDC, btn);
}

int CKBTradeCtrlCombo::OnCreate(LPCREATESTRUCT lpcs)
{
    // The base class has to succeed first: the list needs this field's window as its owner.
    if (CKBTradeCtrlText::OnCreate(lpcs) == -1) return -1;
    CreateFieldMenu(this, m_wndMenu, m_lfValue);
    return 0;
}

void CKBTradeCtrlCombo::OnDestroy()
{
    ResetContent();
    CKBTradeCtrlText::OnDestroy();
}

void CKBTradeCtrlCombo::OnLButtonDown(UINT, CPoint point)
{
    CRect btn;
    GetButtonRect(btn);
    if (btn.PtInRect(point)) {
        m_bBtnDown = TRUE;
        // With the capture held, the button's release reaches OnLButtonUp even when the pointer
        // has left the field, so the button cannot stay drawn as pushed.
        SetCapture();
        InvalidateRect(&btn);
        DropMenu();
    } else {
        SetActive(TRUE);
    }
}

void CKBTradeCtrlCombo::OnLButtonUp(UINT, CPoint)
{
    if (GetCapture() == this) ::ReleaseCapture();
    if (m_bBtnDown) {
        m_bBtnDown = FALSE;
        Invalidate();
    }
}

// ---- typed combo ---------------------------------------------------------------------------

int CKBTradeCtrlTypedCombo::SelectByCode(const CString& strCode)
{
    // Keeps the typed text even when no item matches, since a code is incomplete while it is being
    // typed. With one item "ABC", typing "AB" gives the value "AB" and index -1; adding "C" turns
    // the index to 0. The owner hears of each step, so it has to expect an index of -1 beside a
    // text that is not empty.
    const CString strOld = m_strValue;
    m_nCurSel = FindItem(strCode);
    m_strValue = strCode;
    if (m_pOwner) m_pOwner->OnFieldChanged(static_cast<UINT>(GetDlgCtrlID()), strOld, m_strValue);
    return m_nCurSel;
}

BOOL CKBTradeCtrlTypedCombo::TakeTypedChar(MSG* pMsg, UINT& nChar)
{
    // A code is letters and digits: a double-byte character is none of its
    // keys, neither byte of it.
    const CString ch = TypedCharacter(pMsg);
    if (ch.GetLength() != 1) return FALSE;
    // The upper-case letter is written back into the message, so whoever handles it afterwards
    // sees the same character as the code. The limit keeps toupper to the ASCII range.
    if (pMsg->wParam < 0x80) pMsg->wParam = static_cast<WPARAM>(std::toupper(static_cast<int>(pMsg->wParam)));
    nChar = static_cast<UINT>(pMsg->wParam);
    return IsAccepted(nChar);
}

CString CKBTradeCtrlTypedCombo::CodeWith(const CString& strValue, UINT nChar) const
{
    const CString c(static_cast<char>(nChar));
    // At full length the next key starts a new code rather than being refused: with a maximum of
    // 3, "AB" and C give "ABC", then D gives "D".
    return strValue.GetLength() < m_nMaxLen ? strValue + c : c;
}

BOOL CKBTradeCtrlTypedCombo::EditCode(UINT nChar, const CString& strValue, CString& strCode)
{
    // Returns TRUE only when strCode holds a new value. Backspace on an empty code returns FALSE,
    // while Delete returns TRUE even then, so the caller selects the empty code again.
    if (nChar == VK_BACK && !strValue.IsEmpty()) {
        strCode = KBWithoutLastChar(strValue);
        return TRUE;
    }
    if (nChar == VK_DELETE) {
        strCode.Empty();
        return TRUE;
    }
    return FALSE;
}

BOOL CKBTradeCtrlTypedCombo::PreTranslateMessage(MSG* pMsg)
{
    UINT ch = 0;
    // The message goes on to the base class whether or not the character was taken.
    if (TakeTypedChar(pMsg, ch)) SelectByCode(CodeWith(m_strValue, ch));
    return CWnd::PreTranslateMessage(pMsg);
}

void CKBTradeCtrlTypedCombo::HandleKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CString code;
    if (EditCode(nChar, m_strValue, code))
        SelectByCode(code);
    else if (nChar != VK_BACK)
        CKBTradeCtrlCombo::HandleKeyDown(nChar, nRepCnt, nFlags);
}

// ---- double typed combo ------------------------------------------------------------------------

CKBTradeCtrlDoubleTypedCombo::~CKBTradeCtrlDoubleTypedCombo()
{
    // The sub items are separate objects even when they were copied from the main items, so each
    // list deletes its own.
    for (KBComboItem* item : m_arrSubItems) delete item;
}

int CKBTradeCtrlDoubleTypedCombo::AddSubItem(const CString& strText, DWORD dwData)
{
    m_arrSubItems.push_back(new KBComboItem{strText, dwData});
    return GetSubCount() - 1;
}

DWORD CKBTradeCtrlDoubleTypedCombo::GetSubItemData(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetSubCount() ? m_arrSubItems[nIndex]->dwData : 0;
}

int CKBTradeCtrlDoubleTypedCombo::SetSubCurSel(int nIndex)
{
    // Works as SetCurSel does for the main value, but reports through OnSubFieldChanged, so the
    // owner can tell which of the two changed under the one control id.
    const CString strOld = m_strSubValue;
    const BOOL valid = nIndex >= 0 && nIndex < GetSubCount();
    m_nSubCurSel = valid ? nIndex : -1;
    m_strSubValue = valid ? m_arrSubItems[nIndex]->strText : CString();
    if (m_pOwner) m_pOwner->OnSubFieldChanged(static_cast<UINT>(GetDlgCtrlID()), strOld, m_strSubValue);
    if (GetSafeHwnd()) Invalidate();
    return valid;
}

int CKBTradeCtrlDoubleTypedCombo::SelectSubByCode(const CString& strCode)
{
    const CString strOld = m_strSubValue;
    // Starts from no match, so a code that is not in the list keeps its text with an index of -1.
    m_nSubCurSel = -1;
    for (int i = 0; i < GetSubCount(); ++i)
        if (m_arrSubItems[i]->strText.CompareNoCase(strCode) == 0) {
            m_nSubCurSel = i;
            break;
        }
    m_strSubValue = strCode;
    if (m_pOwner) m_pOwner->OnFieldChanged(static_cast<UINT>(GetDlgCtrlID()), strOld, m_strSubValue);
    return m_nSubCurSel;
}

void CKBTradeCtrlDoubleTypedCombo::ResetSubContent()
{
    // Neither repaints nor tells the owner; a caller that empties the list of a visible field has
    // to do so itself.
    for (KBComboItem* item : m_arrSubItems) delete item;
    m_arrSubItems.clear();
    m_nSubCurSel = -1;
    m_strSubValue.Empty();
}

void CKBTradeCtrlDoubleTypedCombo::SetSubValueColor(COLORREF clr, BOOL bRepaint)
{
    m_clrSubValue = clr;
    if (bRepaint && GetSafeHwnd()) Invalidate();
}

void CKBTradeCtrlDoubleTypedCombo::CopyItemsAfter(int nIndex)
{
    // Appends to the sub list without clearing it, so call ResetSubContent first for a fresh one.
    // With five items and nIndex 2 it copies items 3 and 4; with -1 it copies all of them.
    for (int i = std::max(0, nIndex + 1); i < GetCount(); ++i) AddSubItem(m_arrItems[i]->strText, m_arrItems[i]->dwData);
}

void CKBTradeCtrlDoubleTypedCombo::CopyItemsBefore(int nIndex)
{
    // The counterpart of CopyItemsAfter: nIndex 2 copies items 0 and 1, a negative index copies
    // nothing, and one beyond the end is cut to the count. The item at nIndex itself is in neither
    // copy.
    for (int i = 0; i < std::min(nIndex, GetCount()); ++i) AddSubItem(m_arrItems[i]->strText, m_arrItems[i]->dwData);
}

BOOL CKBTradeCtrlDoubleTypedCombo::PreTranslateMessage(MSG* pMsg)
{
    UINT ch = 0;
    if (TakeTypedChar(pMsg, ch)) {
        if (m_nEditPart == 0) SelectByCode(CodeWith(m_strValue, ch));
        if (SubEditable()) SelectSubByCode(CodeWith(m_strSubValue, ch));
    }
    return CWnd::PreTranslateMessage(pMsg);
}

void CKBTradeCtrlDoubleTypedCombo::HandleKeyDown(UINT nChar, UINT, UINT)
{
    CString code;
    if (nChar == VK_UP || nChar == VK_DOWN) {
        DropMenu();
    } else if (m_nEditPart == 0 && EditCode(nChar, m_strValue, code)) {
        SelectByCode(code);
    } else if (SubEditable() && EditCode(nChar, m_strSubValue, code)) {
        SelectSubByCode(code);
    }
}

void CKBTradeCtrlDoubleTypedCombo::DropMenu()
{
    // m_nEditPart picks the list: 0 the main one, 1 the sub list if it is enabled. With -1, set by
    // a click on the caption, no list opens.
    if (m_nEditPart == 0) {
        CKBTradeCtrlCombo::DropMenu();
    } else if (m_nEditPart == 1 && m_bSubEnable) {
        CStringArray rows;
        for (KBComboItem* item : m_arrSubItems) rows.Add(item->strText);
        OpenMenu(m_wndSubMenu, rows, m_nSubCurSel);
    }
}

LRESULT CKBTradeCtrlDoubleTypedCombo::OnMenuClose(WPARAM wParam, LPARAM)
{
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    // Both lists send the same message, and the sender in the second parameter is not looked at.
    // The result goes to the part that m_nEditPart names, so that must not change while a list is
    // open.
    if (m_nEditPart == 1)
        SetSubCurSel(index);
    else
        SetCurSel(index);
    SetActive(TRUE);
    return 1;
}

void CKBTradeCtrlDoubleTypedCombo::DrawSubBackground(CDC* pDC, const CRect& rc, BOOL bMain)
{
    pDC->FillSolidRect(&rc, bMain ? XTPColorManager()->GetColor(m_bActive ? 31 : 41) : RGB(0xE1, 0xE1, 0xE1));
}

void CKBTradeCtrlDoubleTypedCombo::GetButtonRects(CRect& rcFirst, CRect& rcSecond)
{
    CRect rc;
    GetClientRect(&rc);
    const int h = (rc.bottom - rc.top) / 3;
    const int m = ::GetSystemMetrics(SM_CYVTHUMB);
    // For a field 60 high, h is 20 and the buttons run from 21 to 40 and from 40 to 59. The shared
    // edge belongs to the second one alone, as PtInRect leaves out a rectangle's bottom line.
    const int top = rc.top + 1 + h, bottom = rc.bottom - 1, mid = top + (bottom - top) / 2;
    rcFirst = CRect(rc.right - m, top, rc.right - 1, mid);
    rcSecond = CRect(rc.right - m, mid, rc.right - 1, bottom);
}

void CKBTradeCtrlDoubleTypedCombo::OnDraw(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    const int h = (rc.bottom - rc.top) / 3;
    const CRect rcCaption(rc.left, rc.top, rc.right, rc.top + h);
    const CRect rcFirst(rc.left, rc.top + h, rc.right, rc.top + 2 * h);
    // The last third runs to the bottom edge and takes up what the division drops: at a height of
    // 62 it is 22 high, the others 20.
    const CRect rcSecond(rc.left, rc.top + 2 * h, rc.right, rc.bottom);
    // Has to come before the sub part is drawn, since its background and button both read the
    // flag. The change outlasts the painting: DropMenu and the mouse handler test the same flag.
    if (!IsWindowEnabled()) m_bSubEnable = FALSE;
    DrawBackground(pDC, rcCaption);
    DrawSubBackground(pDC, rcFirst, TRUE);
    DrawSubBackground(pDC, rcSecond, m_bSubEnable);
    pDC->SetBkMode(TRANSPARENT);
    for (const CRect& r : {rcCaption, rcFirst, rcSecond}) DrawFrameRect(pDC, CRect(r.left, r.top, r.right - 1, r.bottom - 1));
    DrawCaptionText(pDC, rcCaption);
    CRect b1, b2;
    GetButtonRects(b1, b2);
    DrawButton(pDC, b1, (m_bBtnDown ? DFCS_PUSHED : 0) | (IsWindowEnabled() ? 0 : DFCS_INACTIVE));
    DrawButton(pDC, b2, (m_bSubBtnDown ? DFCS_PUSHED : 0) | (m_bSubEnable ? 0 : DFCS_INACTIVE));
    // The text ends at the button's left edge so that a long value does not run across it.
    DrawValueText(pDC, CRect(rcFirst.left, rcFirst.top, b1.left, rcFirst.bottom), m_strValue, m_clrValue, 0x824);
    DrawValueText(pDC, CRect(rcSecond.left, rcSecond.top, b2.left, rcSecond.bottom), m_strSubValue, m_clrSubValue, 0x824);
}

int CKBTradeCtrlDoubleTypedCombo::OnCreate(LPCREATESTRUCT lpcs)
{
    // The combo's OnCreate has made the main list by now; this adds the second one, owned by the
    // same field.
    if (CKBTradeCtrlCombo::OnCreate(lpcs) == -1) return -1;
    CreateFieldMenu(this, m_wndSubMenu, m_lfValue);
    return 0;
}

void CKBTradeCtrlDoubleTypedCombo::OnDestroy()
{
    ResetSubContent();
    CKBTradeCtrlCombo::OnDestroy();
}

void CKBTradeCtrlDoubleTypedCombo::OnLButtonDown(UINT, CPoint point)
{
    CRect rc;
    GetClientRect(&rc);
    const int h = (rc.bottom - rc.top) / 3;
    // A click in the caption third selects neither part; the two tests below set the part for the
    // others.
    m_nEditPart = -1;
    if (point.y >= rc.top + h && point.y < rc.top + 2 * h) m_nEditPart = 0;
    if (point.y >= rc.top + 2 * h && point.y < rc.bottom) m_nEditPart = 1;
    CRect b1, b2;
    GetButtonRects(b1, b2);
    if (b1.PtInRect(point)) {
        // Set again because the buttons do not follow the thirds exactly. In a field 62 high, y =
        // 40 falls in the last third but still in the first button, which runs from 21 to 41. It
        // must also be set before DropMenu, which reads it.
        m_nEditPart = 0;
        m_bBtnDown = TRUE;
        SetCapture();
        DropMenu();
    } else if (b2.PtInRect(point) && m_bSubEnable) {
        m_nEditPart = 1;
        m_bSubBtnDown = TRUE;
        SetCapture();
        DropMenu();
    } else {
        SetActive(TRUE);
    }
}

void CKBTradeCtrlDoubleTypedCombo::OnLButtonUp(UINT, CPoint)
{
    if (GetCapture() == this) ::ReleaseCapture();
    if (m_bBtnDown || m_bSubBtnDown) Invalidate();
    m_bBtnDown = m_bSubBtnDown = FALSE;
}

void CKBTradeCtrlDoubleTypedCombo::OnKillFocus(CWnd* pNewWnd)
{
    // When a list opens it takes the focus, so the field goes inactive here, and OnMenuClose makes
    // it active again.
    if (pNewWnd && pNewWnd->GetSafeHwnd() == GetSafeHwnd()) return;
    SetActive(FALSE);
}

// ---- price ------------------------------------------------------------------------------------

int CKBTradeCtrlPrice::AddPriceItem(const CString& strName, int nKind, int nField)
{
    // Kind 0 stands for a live quote looked up by nField, kinds 1 to 4 for a price type shown by
    // its name. Other kinds are stored, but DropMenu leaves them out.
    m_vecPriceItems.push_back(KBPriceItem{strName, nKind, nField});
    return static_cast<int>(m_vecPriceItems.size()) - 1;
}

void CKBTradeCtrlPrice::SetPrice(double dPrice, const CString& strText, int nKind)
{
    // Kind and number are set before the text, so all three already agree for whatever SetText
    // sets off.
    m_nPriceType = nKind;
    m_dPrice = dPrice;
    SetText(strText);
}

markets::InputCheck CKBTradeCtrlPrice::ReadTypedPrice(NX_DEAL eDeal, double* pValue) const
{
    // Kinds 1 to 4 hold a name and no number, so the text must not be parsed: the check passes
    // with a price of 0. A caller has to look at the kind before it uses that 0.
    if (m_nPriceType >= 1 && m_nPriceType <= 4) {
        if (pValue) *pValue = 0;
        return markets::INPUT_OK;
    }
    // The text is what the trader sees, whether typed or put in with a value.
    return markets::ReadPrice(m_strValue, eDeal, pValue);
}

namespace {

// The number a typed price text holds, as the shared rule reads it (a
// difference may be below zero; the panel's own market decides at the
// send): 0 for a text it refuses, never the leading number of "1e3".
double TypedPriceValue(const CString& strText)
{
    double value = 0;
    return markets::ReadPrice(strText, NX_DEAL_FUTURE_M, &value) == markets::INPUT_OK ? value : 0.0;
}

}  // namespace

BOOL CKBTradeCtrlPrice::OnTypedChar(const CString& c)
{
    CString value;
    // Entered again, typing starts a new price whatever the old one's length.
    if (m_nPriceType != 0 || m_bReplace)
        value = c;
    else if (m_strValue.GetLength() + c.GetLength() <= m_nMaxLen)
        value = m_strValue + c;
    else
        return FALSE;  // at its maximum length the price takes no more, nor half a character
    // Typing makes the field a typed price of kind 0, whatever it was before. The text is kept
    // even when it is no valid price yet; m_dPrice is then 0, and ReadTypedPrice gives the reason
    // when it is asked.
    SetPrice(TypedPriceValue(value), value, 0);
    return FALSE;
}

void CKBTradeCtrlPrice::HandleKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == VK_BACK) {
        // The name of a price type is removed whole, as part of a name would mean nothing; a typed
        // price loses one character at a time.
        if (m_nPriceType != 0) {
            SetPrice(0, CString(), 0);
        } else if (!m_strValue.IsEmpty()) {
            const CString rest = KBWithoutLastChar(m_strValue);
            SetPrice(TypedPriceValue(rest), rest, 0);
        }
    } else if ((nChar == VK_UP || nChar == VK_DOWN) && m_bDropEnable) {
        DropMenu();
    }
}

void CKBTradeCtrlPrice::DropMenu()
{
    // Entries and rows are filled in step, because OnMenuClose uses the row number as an index
    // into m_vecMenuEntries. It would not fit m_vecPriceItems: if the first item's quote is not
    // available it is skipped, and row 0 is then the second item.
    m_vecMenuEntries.clear();
    CStringArray rows;
    for (const KBPriceItem& item : m_vecPriceItems) {
        if (item.nKind == 0) {
            CString quote;
            if (!m_pOwner || !m_pOwner->GetQuoteText(item.nField, quote)) continue;
            // The quote is stored as it stood when the list opened, so the trader gets the price
            // shown in the row even if the market has moved since.
            m_vecMenuEntries.push_back(KBPriceEntry{quote, item.strName, 0, item.nField});
            rows.Add(quote + "(" + item.strName + ")");
        } else if (item.nKind >= 1 && item.nKind <= 4) {
            m_vecMenuEntries.push_back(KBPriceEntry{CString(), item.strName, item.nKind, item.nField});
            rows.Add(item.strName);
        }
    }
    m_wndMenu.SetItems(rows);
    m_wndMenu.m_nSel = 0;
    m_wndMenu.m_nTop = 0;
    m_wndMenu.ShowMenuAt(FieldScreenRect(this));
}

LRESULT CKBTradeCtrlPrice::OnMenuClose(WPARAM wParam, LPARAM)
{
    SetActive(TRUE);
    const int index = static_cast<int>(static_cast<INT_PTR>(wParam));
    // A cancelled list sends -1 and leaves the price and its kind as they were.
    if (index < 0 || index >= static_cast<int>(m_vecMenuEntries.size())) return 1;
    const KBPriceEntry& entry = m_vecMenuEntries[index];
    m_nPriceType = entry.nKind;
    if (entry.nKind == 0) {
        m_dPrice = std::atof(entry.strPrice.GetString());
        SetText(entry.strPrice);
    } else {
        m_dPrice = 0;
        SetText(entry.strName);
    }
    Invalidate();
    return 1;
}

// Without a button the rectangle is empty and contains no point, so OnLButtonDown treats a click
// anywhere as a click on the field.
void CKBTradeCtrlPrice::GetButtonRect(CRect& rc) { rc = m_bShowButton ? DropButtonRect(this) : CRect(0, 0, 0, 0); }

void CKBTradeCtrlPrice::DrawItemText(CDC* pDC, const CRect& rc) { DrawValueText(pDC, rc, DisplayValue(), m_clrValue, 0x824); }

void CKBTradeCtrlPrice::DrawDropButton(CDC* pDC, const CRect& rc)
{
    if (!m_bShowButton) return;
    // The flag stays cleared after the painting, so the arrow keys and the button no longer open
    // the list either.
    if (!IsWindowEnabled()) m_bDropEnable = FALSE;
    DrawButton(pDC, rc, m_bDropEnable ? (m_bBtnDown ? DFCS_PUSHED : 0) : DFCS_INACTIVE);
}

int CKBTradeCtrlPrice::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CKBTradeCtrlText::OnCreate(lpcs) == -1) return -1;
    CreateFieldMenu(this, m_wndMenu, m_lfValue);
    return 0;
}

void CKBTradeCtrlPrice::OnLButtonDown(UINT, CPoint point)
{
    CRect btn;
    GetButtonRect(btn);
    if (btn.PtInRect(point)) {
        // A click on a button that is switched off ends here and does not activate the field.
        if (!m_bDropEnable) return;
        m_bBtnDown = TRUE;
        SetCapture();
        DropMenu();
    } else {
        ActivateByClick();
    }
}

void CKBTradeCtrlPrice::OnLButtonUp(UINT, CPoint)
{
    if (GetCapture() == this) ::ReleaseCapture();
    m_bBtnDown = FALSE;
}
