/*
 * Shows a field's rows in a popup window and sends the picked index back to that field. CreateMenu
 * leaves the window at zero size; for an opening, the field fills the rows, sets m_nSel and m_nTop
 * and calls ShowMenuAt, which sizes the window and takes the focus. Keys and mouse then move
 * m_nSel and m_nTop, the state that OnDraw and HitTest share. A pick ends in Close, which sends
 * the message and gives the focus back, and the loss of focus hides the window until the next use.
 */
#include "keyboard/KBTradeComboMenu.h"

#include "keyboard/KBKeys.h"

#include "win/DC.h"
#include "xtp/XtpDrawHelpers.h"
#include "xtp/XtpManagers.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr char kMenuClass[] = "KBTradeComboMenu";
}

IMPLEMENT_DYNAMIC(CKBTradeComboMenu, CWnd)

BEGIN_MESSAGE_MAP(CKBTradeComboMenu, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_VSCROLL()
ON_WM_MOUSEWHEEL()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_KEYDOWN()
ON_WM_KILLFOCUS()
ON_WM_CHAR()
END_MESSAGE_MAP()

CKBTradeComboMenu::CKBTradeComboMenu()
{
    // Zeroing the structure first also supplies the end of the face name, since strncpy is given
    // one byte less than the buffer.
    std::memset(&m_lfFont, 0, sizeof m_lfFont);
    m_lfFont.lfHeight = -14;
    m_lfFont.lfWeight = 400;
    std::strncpy(m_lfFont.lfFaceName, "新細明體", sizeof m_lfFont.lfFaceName - 1);
}

int CKBTradeComboMenu::CreateMenu(CWnd* pOwnerField)
{
    if (!pOwnerField || !pOwnerField->GetSafeHwnd()) return -1;
    m_pOwnerField = pOwnerField;
    WNDCLASSA wc{};
    if (!::GetClassInfoA(nullptr, kMenuClass, &wc)) {
        wc.style = CS_SAVEBITS | CS_CLASSDC | CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.lpszClassName = kMenuClass;
        ::RegisterClassA(&wc);
    }
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, kMenuClass, "", WS_POPUP | WS_BORDER, 0, 0, 0, 0,
                  pOwnerField->GetSafeHwnd(), nullptr))
        return -1;
    ModifyStyle(WS_CHILD, WS_POPUP);
    if (!m_wndScroll.Create(nullptr, "", 0x40000301, CRect(0, 0, 0, 0), this, 50149)) return -1;
    return 1;
}

void CKBTradeComboMenu::SetItems(const CStringArray& arrItems)
{
    // Replaces the rows but leaves m_nSel and m_nTop alone, so the caller has to fit both to the
    // new count before the list is shown.
    m_arrMenuItems.RemoveAll();
    for (INT_PTR i = 0; i < arrItems.GetSize(); ++i) m_arrMenuItems.Add(arrItems[i]);
}

// An empty list reports m_nRows, not 0, so it still opens at full height.
int CKBTradeComboMenu::VisibleRows() const { return GetCount() == 0 ? m_nRows : std::min(m_nRows, GetCount()); }

CRect CKBTradeComboMenu::RowArea() const
{
    CRect rc;
    if (GetSafeHwnd()) GetClientRect(&rc);
    if (IsScrolling()) rc.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    return rc;
}

void CKBTradeComboMenu::ShowMenuAt(const CRect& rcField)
{
    CClientDC dc(this);
    CFont font;
    font.CreateFontIndirect(&m_lfFont);
    CFont* old = dc.SelectObject(&font);
    const int h = std::max(0, static_cast<int>(dc.GetTextExtent("國").cy));
    // With text 14 pixels high, 10 rows and a 1 pixel border this is (14 + 3) * 10 + 2 = 172; the
    // 3 is the gap OnDraw leaves above each text.
    const int height = (h + 3) * VisibleRows() + 2 * ::GetSystemMetrics(SM_CYBORDER);
    int width = 0;
    for (INT_PTR i = 0; i < m_arrMenuItems.GetSize(); ++i)
        width = std::max(width, static_cast<int>(dc.GetTextExtent(m_arrMenuItems[i]).cx));
    dc.SelectObject(old);
    width += 2 * ::GetSystemMetrics(SM_CXEDGE);
    if (IsScrolling()) width += ::GetSystemMetrics(SM_CXVSCROLL);
    width = std::min(width, m_nMaxWidth);

    CRect rc(rcField.left, rcField.bottom, std::max(rcField.left + 6 + width, static_cast<int>(rcField.right)),
             rcField.bottom + height);
    const CRect work = CXTPDrawHelpers::GetWorkArea(rcField);
    // Field from 900 to 940, list 172 high, work area 0 to 1040: the bottom would be 1112 and the
    // top 940 is past 520, so the list moves by 900 - 1112 = -212 and ends exactly at the field's
    // top.
    if (rc.bottom > work.bottom && rc.top > work.top + work.Height() / 2) rc.OffsetRect(0, rcField.top - rc.bottom);
    SetWindowPos(&CWnd::wndTopMost, rc.left, rc.top, rc.Width(), rc.Height(), SWP_SHOWWINDOW);
    SetFocus();
    UpdateScrollBar();
}

void CKBTradeComboMenu::UpdateScrollBar()
{
    const int count = GetCount();
    const int rows = VisibleRows();
    if (m_wndScroll.GetSafeHwnd()) m_wndScroll.ShowWindow(rows >= count ? SW_HIDE : SW_SHOW);
    m_si.nMin = 0;
    m_si.nMax = std::max(count - 1, 0);
    m_si.nPage = rows;
    m_si.nPos = m_nTop;
    // Pulls the position back when the last page would run past the end: 25 rows, 10 visible and a
    // top of 20 give 30 > 25, so both position and top become 15.
    if (m_si.nPage <= m_si.nMax - m_si.nMin + 1 && m_si.nPos + m_si.nPage > count) {
        m_si.nPos = count - m_si.nPage;
        m_nTop = std::max(0, std::min(m_si.nPos, count - m_nRows));
    }
}

void CKBTradeComboMenu::MoveSelection(int nDelta)
{
    const int count = GetCount();
    if (count == 0) return;
    // The clamp lets callers pass a whole page as the step. The top then moves just far enough to
    // show the selection: with 10 rows from top 0, going from 9 to 10 makes the top 1.
    m_nSel = std::clamp(m_nSel + nDelta, 0, count - 1);
    const int rows = VisibleRows();
    if (m_nSel < m_nTop)
        m_nTop = m_nSel;
    else if (m_nSel >= m_nTop + rows)
        m_nTop = std::max(0, m_nSel - rows + 1);
    UpdateScrollBar();
}

int CKBTradeComboMenu::HitTest(CPoint point) const
{
    const CRect area = RowArea();
    if (!area.PtInRect(point)) return -1;
    // Must divide the area the same way as OnDraw, or a click would pick another row than the one
    // drawn. Rows 17 high and a top of 5 put y = 40 on 40 / 17 + 5 = row 7.
    const int rowHeight = area.Height() / std::max(1, VisibleRows());
    if (rowHeight <= 0) return -1;  // rows too small to hold anything
    const int row = (point.y - area.top) / rowHeight + (IsScrolling() ? m_nTop : 0);
    return row < GetCount() ? row : -1;
}

void CKBTradeComboMenu::Close(int nResult)
{
    if (!m_pOwnerField || !m_pOwnerField->GetSafeHwnd()) return;
    // SendMessage returns only after the field has handled the result, so the value is in place
    // before the focus moves. Nothing is hidden here: losing the focus does that in OnKillFocus.
    m_pOwnerField->SendMessage(WM_KB_MENU_CLOSE, static_cast<WPARAM>(nResult), reinterpret_cast<LPARAM>(this));
    m_pOwnerField->SetFocus();
}

void CKBTradeComboMenu::SelectAndClose() { Close(m_nSel); }

void CKBTradeComboMenu::CancelAndClose() { Close(-1); }

BOOL CKBTradeComboMenu::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) CancelAndClose();
    return CWnd::PreTranslateMessage(pMsg);
}

void CKBTradeComboMenu::DrawBackground(CDC* pDC) { pDC->FillSolidRect(RowArea(), XTPColorManager()->GetColor(41)); }

void CKBTradeComboMenu::OnDraw(CDC* pDC)
{
    DrawBackground(pDC);
    const CRect area = RowArea();
    const int rows = VisibleRows();
    const int rowHeight = area.Height() / std::max(1, rows);
    const int first = IsScrolling() ? m_nTop : 0;
    CFont font;
    font.CreateFontIndirect(&m_lfFont);
    CFont* old = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    for (int r = 0; r < rows && first + r < GetCount(); ++r) {
        CRect row(area.left, area.top + r * rowHeight, area.right, area.top + (r + 1) * rowHeight);
        if (first + r == m_nSel) pDC->FillSolidRect(&row, XTPColorManager()->GetColor(31));
        CRect text(row.left + 3, row.top + 3, row.right, row.bottom);
        const CString& s = m_arrMenuItems[first + r];
        pDC->DrawText(s, s.GetLength(), &text, 0x824);
    }
    pDC->SelectObject(old);
}

void CKBTradeComboMenu::OnPaint()
{
    CPaintDC dc(this);
    OnDrawBegin(&dc);
    OnDraw(&dc);
    OnDrawEnd(&dc);
}

// Reports the background as erased because OnDraw fills it itself; erasing first would make the
// list flicker.
BOOL CKBTradeComboMenu::OnEraseBkgnd(CDC*) { return TRUE; }

void CKBTradeComboMenu::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A size message can arrive while CreateMenu is still creating the window, before the scroll
    // bar exists.
    if (nType == SIZE_MINIMIZED || !cx || !cy || !m_wndScroll.GetSafeHwnd()) return;
    if (!IsScrolling()) {
        m_wndScroll.ShowWindow(SW_HIDE);
        return;
    }
    const int w = ::GetSystemMetrics(SM_CXVSCROLL);
    m_wndScroll.MoveWindow(cx - w, 0, w, cy);
    m_wndScroll.ShowWindow(SW_SHOW);
    UpdateScrollBar();
}

void CKBTradeComboMenu::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*)
{
    const int count = GetCount();
    int pos = m_si.nPos;
    switch (nSBCode) {
    case SB_LINEUP: pos = std::max(0, pos - 1); break;
    case SB_LINEDOWN:
        if (pos + m_si.nPage < count) ++pos;
        break;
    case SB_PAGEUP: pos = std::max(0, pos - m_si.nPage); break;
    // The last page stays full: with 25 rows and a page of 10 the position goes 0, 10, 15.
    case SB_PAGEDOWN: pos = std::min(pos + m_si.nPage, count - m_si.nPage); break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: pos = static_cast<int>(nPos); break;
    default: return;
    }
    if (pos >= count) return;
    m_si.nPos = pos;
    if (pos != m_nTop) {
        m_nTop = std::clamp(pos, 0, std::max(0, count - m_nRows));
        Invalidate();
    }
}

BOOL CKBTradeComboMenu::OnMouseWheel(UINT, short zDelta, CPoint)
{
    // One full wheel notch scrolls a page through OnVScroll; a smaller delta does nothing.
    if (zDelta >= WHEEL_DELTA)
        SendMessage(WM_VSCROLL, SB_PAGEUP, 0);
    else if (zDelta <= -WHEEL_DELTA)
        SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    return TRUE;
}

void CKBTradeComboMenu::OnMouseMove(UINT, CPoint point)
{
    const int row = HitTest(point);
    // The selection follows the pointer, and the repaint is skipped while it stays on the same
    // row. SelectAndClose relies on this, as it sends m_nSel and not the row that was clicked.
    if (row >= 0 && row != m_nSel) {
        m_nSel = row;
        Invalidate();
    }
}

void CKBTradeComboMenu::OnLButtonDown(UINT nFlags, CPoint point) { OnMouseMove(nFlags, point); }

void CKBTradeComboMenu::OnLButtonUp(UINT, CPoint point)
{
    if (HitTest(point) >= 0) SelectAndClose();
}

void CKBTradeComboMenu::OnKeyDown(UINT nChar, UINT, UINT)
{
    const int count = GetCount();
    const int rows = VisibleRows();
    switch (nChar) {
    case VK_RETURN: SelectAndClose(); return;
    case VK_UP:
        if (m_nSel > 0) MoveSelection(-1);
        break;
    case VK_DOWN:
        if (m_nSel < count - 1) MoveSelection(1);
        break;
    case VK_PRIOR:
        // The tests against the first and last row also cover an empty list, where m_nSel 0 is
        // neither above 0 nor below -1.
        if (m_nSel > 0) MoveSelection(-rows);
        break;
    case VK_NEXT:
        if (m_nSel < count - 1) MoveSelection(rows);
        break;
    default: return;
    }
    Invalidate();
}

void CKBTradeComboMenu::OnKillFocus(CWnd* pNewWnd)
{
    CWnd::OnKillFocus(pNewWnd);
    ShowWindow(SW_HIDE);
}

void CKBTradeComboMenu::OnChar(UINT, UINT, UINT) { Default(); }
