#include "keyboard/KBTradeCtrlCombo.h"

#include "win/DC.h"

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
    menu.m_lfFont = lf;
    field->Invalidate();
    return result;
}

}  // namespace

IMPLEMENT_DYNCREATE(CKBTradeCtrlCombo, CKBTradeCtrlText)
IMPLEMENT_DYNCREATE(CKBTradeCtrlTypedCombo, CKBTradeCtrlCombo)
IMPLEMENT_DYNCREATE(CKBTradeCtrlPrice, CKBTradeCtrlText)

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
    for (KBComboItem* item : m_arrItems) delete item;
}

int CKBTradeCtrlCombo::AddItem(const CString& strText, DWORD dwData)
{
    m_arrItems.push_back(new KBComboItem{strText, dwData});
    return GetCount() - 1;
}

int CKBTradeCtrlCombo::FindItem(const CString& strText) const
{
    for (int i = 0; i < GetCount(); ++i)
        if (m_arrItems[i]->strText.CompareNoCase(strText) == 0) return i;
    return -1;
}

DWORD CKBTradeCtrlCombo::GetItemData(int nIndex) const
{
    return nIndex >= 0 && nIndex < GetCount() ? m_arrItems[nIndex]->dwData : 0;
}

int CKBTradeCtrlCombo::SetCurSel(int nIndex)
{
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
    for (KBComboItem* item : m_arrItems) delete item;
    m_arrItems.clear();
    m_nCurSel = -1;
    m_strValue.Empty();
    if (GetSafeHwnd()) Invalidate();
}

void CKBTradeCtrlCombo::OpenMenu(CKBTradeComboMenu& menu, const CStringArray& rows, int nSel)
{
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
    SetCurSel(static_cast<int>(static_cast<INT_PTR>(wParam)));
    SetActive(TRUE);
    Invalidate();
    return 1;
}

void CKBTradeCtrlCombo::HandleKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == VK_UP || nChar == VK_DOWN) DropMenu();
}

BOOL CKBTradeCtrlCombo::OnTypedChar(UINT) { return FALSE; }  // chosen from the list only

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

void CKBTradeCtrlCombo::OnDraw(CDC* pDC)
{
    CRect btn;
    GetButtonRect(btn);
    DrawWithButton(pDC, btn);
}

int CKBTradeCtrlCombo::OnCreate(LPCREATESTRUCT lpcs)
{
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
    const CString strOld = m_strValue;
    m_nCurSel = FindItem(strCode);
    m_strValue = strCode;
    if (m_pOwner) m_pOwner->OnFieldChanged(static_cast<UINT>(GetDlgCtrlID()), strOld, m_strValue);
    return m_nCurSel;
}

BOOL CKBTradeCtrlTypedCombo::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_CHAR && m_bActive) {
        if (pMsg->wParam < 0x80) pMsg->wParam = static_cast<WPARAM>(std::toupper(static_cast<int>(pMsg->wParam)));
        const UINT ch = static_cast<UINT>(pMsg->wParam);
        if (IsAccepted(ch)) {
            const CString c(static_cast<char>(ch));
            SelectByCode(m_strValue.GetLength() < m_nMaxLen ? m_strValue + c : c);
        }
    }
    return CWnd::PreTranslateMessage(pMsg);
}

void CKBTradeCtrlTypedCombo::HandleKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (nChar == VK_BACK) {
        if (!m_strValue.IsEmpty()) SelectByCode(m_strValue.Left(m_strValue.GetLength() - 1));
    } else if (nChar == VK_DELETE) {
        SelectByCode(CString());
    } else {
        CKBTradeCtrlCombo::HandleKeyDown(nChar, nRepCnt, nFlags);
    }
}

// ---- price ------------------------------------------------------------------------------------

int CKBTradeCtrlPrice::AddPriceItem(const CString& strName, int nKind, int nField)
{
    m_vecPriceItems.push_back(KBPriceItem{strName, nKind, nField});
    return static_cast<int>(m_vecPriceItems.size()) - 1;
}

void CKBTradeCtrlPrice::SetPrice(double dPrice, const CString& strText, int nKind)
{
    m_nPriceType = nKind;
    m_dPrice = dPrice;
    SetText(strText);
}

BOOL CKBTradeCtrlPrice::OnTypedChar(UINT nChar)
{
    const CString c(static_cast<char>(nChar));
    CString value;
    if (m_nPriceType != 0)
        value = c;
    else if (m_strValue.GetLength() < m_nMaxLen)
        value = m_bReplace ? c : m_strValue + c;
    else
        return FALSE;  // at its maximum length the price takes no more
    SetPrice(std::atof(value.GetString()), value, 0);
    return FALSE;
}

void CKBTradeCtrlPrice::HandleKeyDown(UINT nChar, UINT, UINT)
{
    if (nChar == VK_BACK) {
        if (m_nPriceType != 0) {
            SetPrice(0, CString(), 0);
        } else if (!m_strValue.IsEmpty()) {
            const CString rest = m_strValue.Left(m_strValue.GetLength() - 1);
            SetPrice(std::atof(rest.GetString()), rest, 0);
        }
    } else if ((nChar == VK_UP || nChar == VK_DOWN) && m_bDropEnable) {
        DropMenu();
    }
}

void CKBTradeCtrlPrice::DropMenu()
{
    m_vecMenuEntries.clear();
    CStringArray rows;
    for (const KBPriceItem& item : m_vecPriceItems) {
        if (item.nKind == 0) {
            CString quote;
            if (!m_pOwner || !m_pOwner->GetQuoteText(item.nField, quote)) continue;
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

void CKBTradeCtrlPrice::GetButtonRect(CRect& rc) { rc = m_bShowButton ? DropButtonRect(this) : CRect(0, 0, 0, 0); }

void CKBTradeCtrlPrice::DrawItemText(CDC* pDC, const CRect& rc) { DrawValueText(pDC, rc, DisplayValue(), m_clrValue, 0x824); }

void CKBTradeCtrlPrice::DrawDropButton(CDC* pDC, const CRect& rc)
{
    if (!m_bShowButton) return;
    if (!IsWindowEnabled()) m_bDropEnable = FALSE;
    DrawButton(pDC, rc, m_bDropEnable ? (m_bBtnDown ? DFCS_PUSHED : 0) : DFCS_INACTIVE);
}

void CKBTradeCtrlPrice::OnDraw(CDC* pDC)
{
    CRect btn;
    GetButtonRect(btn);
    DrawWithButton(pDC, btn);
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
