/*
 * Paints a header control through a replaceable theme object, which also decides the height of the
 * header row. A paint message leads to the theme's DrawHeader, which fills the band and then walks
 * the columns, handing each one's rectangle and state to the virtual drawing steps in a
 * DRAWITEMSTRUCT. Those steps ask the control for what they need, such as caption, format and
 * sorted column. Changing the theme, the sort or the pressed column invalidates the control, and
 * the next paint shows it. The two derived looks replace colours and backgrounds and inherit the
 * text and arrow steps.
 */
#include "xtp/XtpHeaderCtrl.h"

#include "win/DC.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CXTHeaderCtrl, CHeaderCtrl)

BEGIN_MESSAGE_MAP(CXTHeaderCtrl, CHeaderCtrl)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

// ---- the generic theme ---------------------------------------------------------

CXTHeaderCtrlTheme::CXTHeaderCtrlTheme() { RefreshMetrics(); }

// Only standard values are written, so a custom colour set by the owner survives a refresh.
void CXTHeaderCtrlTheme::RefreshMetrics() {
    m_crText.SetStandardValue(::GetSysColor(COLOR_BTNTEXT));
    m_cr3DFace.SetStandardValue(::GetSysColor(COLOR_BTNFACE));
    m_cr3DHighLight.SetStandardValue(::GetSysColor(COLOR_BTNHIGHLIGHT));
    m_cr3DShadow.SetStandardValue(::GetSysColor(COLOR_BTNSHADOW));
    m_crBorderLit.SetStandardValue(::GetSysColor(COLOR_BTNHIGHLIGHT));
    m_crBorderShaded.SetStandardValue(::GetSysColor(COLOR_BTNSHADOW));
}

void CXTHeaderCtrlTheme::DrawHeader(CDC* dc, CXTHeaderCtrl* header) {
    if (!dc || !header) return;
    // Set only for the length of this call and cleared at the end, so outside drawing it is null.
    m_pHeader = header;
    CRect client;
    header->GetClientRect(&client);
    // The band belongs to no column, hence the item number of -1 and the whole client area as its
    // rectangle.
    DRAWITEMSTRUCT band{ODT_HEADER, static_cast<UINT>(header->GetDlgCtrlID()), static_cast<UINT>(-1), ODA_DRAWENTIRE,
                        0, header->m_hWnd, dc->m_hDC, client, 0};
    OnDrawBackground(&band);
    BOOL ascending = TRUE;
    int sorted = header->GetSortedCol(&ascending);
    for (int i = 0; i < header->GetItemCount(); ++i) {
        CRect rc;
        if (!header->GetItemRect(i, &rc)) continue;
        UINT state = header->GetPressedItem() == i ? ODS_SELECTED : 0;
        DRAWITEMSTRUCT dis{ODT_HEADER, static_cast<UINT>(header->GetDlgCtrlID()), static_cast<UINT>(i),
                           ODA_DRAWENTIRE, state, header->m_hWnd, dc->m_hDC, rc, 0};
        OnDrawItemBackground(&dis);
        OnDrawItemText(&dis, header);
        // With the arrow flag set the text step has already drawn the arrow, and drawing it here
        // too would double it.
        if (i == sorted && !UseSortArrow()) OnDrawItemSortArrow(&dis, ascending);
    }
    m_pHeader = nullptr;
}

BOOL CXTHeaderCtrlTheme::Layout(HDLAYOUT* layout, CXTHeaderCtrl* header) { return LayoutRow(layout, header, 0); }

// Returning TRUE keeps the control's default layout from running; FALSE, for missing arguments,
// lets it run.
BOOL CXTHeaderCtrlTheme::LayoutRow(HDLAYOUT* layout, CXTHeaderCtrl* header, int extraHeight) {
    if (!layout || !layout->prc || !layout->pwpos || !header) return FALSE;
    // A DC for the null window is a screen DC, enough to measure the header's font.
    CClientDC dc(static_cast<HWND>(nullptr));
    CFont* old = dc.SelectObject(header->GetFont());
    TEXTMETRIC tm{};
    dc.GetTextMetrics(&tm);
    if (old) dc.SelectObject(old);
    // A font 13 pixels high with no extra gives a row of 19 pixels.
    int height = tm.tmHeight + 6 + extraHeight;
    RECT* rc = layout->prc;
    *layout->pwpos = WINDOWPOS{header->m_hWnd, nullptr, rc->left, rc->top, rc->right - rc->left, height,
                               SWP_NOZORDER | SWP_NOACTIVATE};
    // What is left of the rectangle, below the row, is the room for the content under the header.
    rc->top += height;
    return TRUE;
}

void CXTHeaderCtrlTheme::OnDrawBackground(LPDRAWITEMSTRUCT lpDIS) {
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    dc->FillSolidRect(&lpDIS->rcItem, m_cr3DFace);
}

void CXTHeaderCtrlTheme::OnDrawItemBackground(LPDRAWITEMSTRUCT lpDIS) {
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    CRect rc(lpDIS->rcItem);
    // A pressed column swaps the two edge colours, which turns the raised edge into a sunken one.
    if (lpDIS->itemState & ODS_SELECTED) dc->Draw3dRect(&rc, m_cr3DShadow, m_cr3DHighLight);
    else dc->Draw3dRect(&rc, m_cr3DHighLight, m_cr3DShadow);
}

void CXTHeaderCtrlTheme::OnDrawItemSortArrow(LPDRAWITEMSTRUCT lpDIS, BOOL ascending) {
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    CRect item(lpDIS->rcItem);
    CRect a = m_rcArrow.IsRectEmpty()
                  ? CRect(item.right - m_iArrowPadding - m_sizeArrow.cx, 0, item.right - m_iArrowPadding, 0)
                  : m_rcArrow;
    // Centred in the row: a height of 19 and an arrow height of 7 put the top 6 pixels down and
    // the bottom at 13.
    int top = item.top + (item.Height() - m_sizeArrow.cy) / 2;
    a.top = top;
    a.bottom = top + m_sizeArrow.cy;
    // A column too narrow for the arrow gets none, so that it cannot spill into a neighbour.
    if (a.left < item.left || a.right > item.right) return;
    CPen lit(PS_SOLID, 1, m_crBorderLit), shaded(PS_SOLID, 1, m_crBorderShaded);
    CPen* old = dc->SelectObject(&shaded);
    int mid = a.left + a.Width() / 2;
    // Both branches draw one closed outline, each line starting where the last ended. Two sides
    // use the shaded pen, and the lit pen then draws the left side back to the starting point, so
    // the order of the points matters.
    if (ascending) {  // apex up
        dc->MoveTo(mid, a.top);
        dc->LineTo(a.right, a.bottom);
        dc->LineTo(a.left, a.bottom);
        dc->SelectObject(&lit);
        dc->LineTo(mid, a.top);
    } else {
        dc->MoveTo(a.left, a.top);
        dc->LineTo(a.right, a.top);
        dc->LineTo(mid, a.bottom);
        dc->SelectObject(&lit);
        dc->LineTo(a.left, a.top);
    }
    // The local pens are destroyed on return and must not be selected in the DC by then.
    dc->SelectObject(old);
}

void CXTHeaderCtrlTheme::DrawBitmap(CDC* dc, CXTHeaderCtrl*, const CRect& rc, HBITMAP bitmap) {
    if (!bitmap) return;
    BITMAP bm{};
    // A handle that is not a bitmap gives zero here, and nothing is drawn.
    if (!::GetObjectA(bitmap, sizeof bm, &bm)) return;
    CDC mem;
    mem.CreateCompatibleDC(dc);
    HGDIOBJ old = ::SelectObject(mem.m_hDC, bitmap);
    int y = rc.top + (rc.Height() - bm.bmHeight) / 2;
    // A bitmap wider than the space is cut off at the right, not scaled.
    dc->BitBlt(rc.left, y, std::min<int>(bm.bmWidth, rc.Width()), bm.bmHeight, &mem, 0, 0, SRCCOPY);
    ::SelectObject(mem.m_hDC, old);
}

void CXTHeaderCtrlTheme::OnDrawItemText(LPDRAWITEMSTRUCT lpDIS, CXTHeaderCtrl* header) {
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    int item = static_cast<int>(lpDIS->itemID);
    CFont* old = dc->SelectObject(header->GetFont());
    CRect text(lpDIS->rcItem);
    text.DeflateRect(m_iTextMargin, 0);
    BOOL ascending = TRUE;
    bool sorted = header->GetSortedCol(&ascending) == item;
    // Room is kept for the arrow with padding on both sides: 2 * 3 + 6 = 12 pixels by default. In
    // a column from 0 to 100 the text space is 6 to 94, or 6 to 82 when sorted.
    if (sorted) text.right -= 2 * m_iArrowPadding + m_sizeArrow.cx;
    CString caption = header->GetItemText(item);
    CSize size = dc->GetTextExtent(caption);
    int fmt = header->GetItemFormat(item);
    if ((fmt & HDF_BITMAP) && header->GetItemBitmap(item)) DrawBitmap(dc, header, text, header->GetItemBitmap(item));
    // The caption's box is narrowed to its own width and placed by the column's alignment. In a
    // space from 6 to 94 a caption 40 wide goes to 54-94 on the right, 30-70 centred and 6-46 on
    // the left. The limits keep a longer caption inside the space, where DrawText shortens it with
    // an ellipsis.
    CRect cap = text;
    switch (fmt & HDF_JUSTIFYMASK) {
        case HDF_RIGHT: cap.left = std::max<int>(text.left, text.right - size.cx); break;
        case HDF_CENTER:
            cap.left = std::max<int>(text.left, text.left + (text.Width() - size.cx) / 2);
            cap.right = std::min<int>(text.right, cap.left + size.cx);
            break;
        default: cap.right = std::min<int>(text.right, text.left + size.cx); break;
    }
    if (sorted && UseSortArrow()) {
        m_rcArrow = CRect(cap.right + m_iArrowPadding, 0, cap.right + m_iArrowPadding + m_sizeArrow.cx, 0);
        OnDrawItemSortArrow(lpDIS, ascending);
        m_rcArrow.SetRectEmpty();
    }
    // Margins and arrow room can use up a narrow column, and then no caption is drawn.
    if (cap.Width() > 0) {
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(m_crText);
        dc->DrawText(caption, &cap, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    }
    if (old) dc->SelectObject(old);
}

// ---- Office 2003 and explorer looks ------------------------------------------------

CXTHeaderCtrlThemeOffice2003::CXTHeaderCtrlThemeOffice2003() { RefreshMetrics(); }

void CXTHeaderCtrlThemeOffice2003::RefreshMetrics() {
    // The base sets all the standard colours, the face among them, so it must run before the face
    // is replaced.
    CXTHeaderCtrlTheme::RefreshMetrics();
    m_cr3DFace.SetStandardValue(RGB(235, 234, 219));
}

void CXTHeaderCtrlThemeOffice2003::DrawHeader(CDC* dc, CXTHeaderCtrl* header) {
    CXTHeaderCtrlTheme::DrawHeader(dc, header);
}

void CXTHeaderCtrlThemeOffice2003::OnDrawBackground(LPDRAWITEMSTRUCT lpDIS) {
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    CRect rc(lpDIS->rcItem);
    dc->FillSolidRect(&rc, m_cr3DFace);
    // A one-pixel line closes the row at the bottom; columns that are not pressed leave it
    // showing, as they do not fill their background.
    dc->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, m_cr3DShadow);
}

void CXTHeaderCtrlThemeOffice2003::OnDrawItemBackground(LPDRAWITEMSTRUCT lpDIS) {
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    CRect rc(lpDIS->rcItem);
    if (lpDIS->itemState & ODS_SELECTED) dc->FillSolidRect(&rc, m_cr3DShadow);
    // The separator stops two pixels short of top and bottom, so in a row of 19 it is 15 high.
    dc->FillSolidRect(rc.right - 1, rc.top + 2, 1, rc.Height() - 4, m_cr3DShadow);
}

CXTHeaderCtrlThemeExplorer::CXTHeaderCtrlThemeExplorer() = default;

void CXTHeaderCtrlThemeExplorer::DrawHeader(CDC* dc, CXTHeaderCtrl* header) {
    CXTHeaderCtrlThemeOffice2003::DrawHeader(dc, header);
}

void CXTHeaderCtrlThemeExplorer::OnDrawItemBackground(LPDRAWITEMSTRUCT lpDIS) {
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    CRect rc(lpDIS->rcItem);
    if (lpDIS->itemState & ODS_SELECTED) dc->FillSolidRect(&rc, m_cr3DShadow);
    dc->FillSolidRect(rc.right - 1, rc.top + 2, 1, rc.Height() - 4, m_cr3DShadow);
    // This light line lies one pixel past the column's right edge, on the next column's first
    // pixel, and with the dark line beside it looks like a groove. Columns are drawn from left to
    // right, so a pressed next column paints over it.
    dc->FillSolidRect(rc.right, rc.top + 3, 1, rc.Height() - 5, m_cr3DHighLight);
}

// ---- the control ----------------------------------------------------------------------

CXTHeaderCtrl::CXTHeaderCtrl() : m_pTheme(new CXTHeaderCtrlTheme) {}

// The theme is owned, so one theme object must not be given to two headers.
CXTHeaderCtrl::~CXTHeaderCtrl() { delete m_pTheme; }

void CXTHeaderCtrl::SetTheme(CXTHeaderCtrlTheme* theme) {
    // Without this test, setting the current theme again would delete it and then keep using it.
    if (theme == m_pTheme) return;
    delete m_pTheme;
    m_pTheme = theme ? theme : new CXTHeaderCtrlTheme;
    // The theme may have been made some time ago, so its system colours are read again before use.
    m_pTheme->RefreshMetrics();
    if (::IsWindow(m_hWnd)) Invalidate();
}

// Returns the column sorted before. The control does not sort anything; it only records what to
// show.
int CXTHeaderCtrl::SetSortImage(int column, BOOL ascending) {
    int old = m_nSortedCol;
    m_nSortedCol = column;
    m_bAscending = ascending;
    if (::IsWindow(m_hWnd)) Invalidate();
    return old;
}

int CXTHeaderCtrl::GetSortedCol(BOOL* ascending) const {
    if (ascending) *ascending = m_bAscending;
    return m_nSortedCol;
}

void CXTHeaderCtrl::SetPressedItem(int item) {
    m_nPressed = item;
    if (::IsWindow(m_hWnd)) Invalidate();
}

CString CXTHeaderCtrl::GetItemText(int item) const {
    // Zeroed and one character longer than the count passed on, so the text ends in a null;
    // captions are read up to 256 characters.
    char buf[257] = {0};
    HDITEM hdi{};
    hdi.mask = HDI_TEXT;
    hdi.pszText = buf;
    hdi.cchTextMax = 256;
    GetItem(item, &hdi);
    return CString(buf);
}

int CXTHeaderCtrl::GetItemFormat(int item) const {
    // Starts zeroed, so if nothing is filled in the format reads as left-aligned with no bitmap.
    HDITEM hdi{};
    hdi.mask = HDI_FORMAT;
    GetItem(item, &hdi);
    return hdi.fmt;
}

HBITMAP CXTHeaderCtrl::GetItemBitmap(int item) const {
    HDITEM hdi{};
    hdi.mask = HDI_BITMAP;
    GetItem(item, &hdi);
    return hdi.hbm;
}

LRESULT CXTHeaderCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The base class gets the message when the theme declines the layout.
    if (message == HDM_LAYOUT && m_pTheme && m_pTheme->Layout(reinterpret_cast<HDLAYOUT*>(lParam), this)) return TRUE;
    return CHeaderCtrl::WindowProc(message, wParam, lParam);
}

BOOL CXTHeaderCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CXTHeaderCtrl::OnPaint() {
    // Constructed even when there is no theme, because it validates the update region; otherwise
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (m_pTheme) m_pTheme->DrawHeader(&dc, this);
}

void CXTHeaderCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
    HDHITTESTINFO hit{point, 0, -1};
    int item = HitTest(&hit);
    // A point on no column gives -1, which means that no column is pressed.
    SetPressedItem(item);
    CHeaderCtrl::OnLButtonDown(nFlags, point);
}

void CXTHeaderCtrl::OnLButtonUp(UINT nFlags, CPoint point) {
    // Cleared before the base class handles the release, so anything it sets off already finds no
    // pressed column.
    SetPressedItem(-1);
    CHeaderCtrl::OnLButtonUp(nFlags, point);
}
