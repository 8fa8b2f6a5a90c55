/*
 * Shows a popup grid of cells and reports the one picked to the parent window. OnPick has the
 * provider fill the cells, creates the window if needed, sizes it to the cells and opens it
 * through ShowPicker. The cell rectangles serve for sizing, painting and hit testing alike. A
 * click goes through GetActionIndex to PickCell, which keeps the text, hides the popup and calls
 * Apply. Closing only hides the window, so the next OnPick uses it again.
 */
#include "rivu/VxtPicker.h"

#include "win/DC.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNCREATE(CVxtPicker, CWnd)

BEGIN_MESSAGE_MAP(CVxtPicker, CWnd)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

CVxtPicker::CVxtPicker() : CVxtPicker(nullptr, 0) {}

CVxtPicker::CVxtPicker(CWnd* parent, int layoutType) : m_pParent(parent), m_nLayoutType(layoutType) {
    // Copies the stock font's description, so that m_font is a font of the picker's own, which
    // SetCellFont may delete.
    LOGFONTA lf{};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf);
    SetCellFont(lf);
}

CVxtPicker::~CVxtPicker() {
    // Destroyed here, while the cells and the font that the handlers use still exist.
    if (::IsWindow(m_hWnd)) DestroyWindow();
}

void CVxtPicker::SetCellFont(const LOGFONTA& lf) {
    m_font.DeleteObject();
    m_font.CreateFontIndirect(&lf);
}

DWORD CVxtPicker::GetActionValue(int index) const {
    // An index out of range gives 0, which a caller can't tell from a cell whose value is 0.
    if (index < 0 || index >= GetActionCount()) return 0;
    return m_arrCells[static_cast<size_t>(index)].dwValue;
}

int CVxtPicker::GetActionIndex(CPoint pt) const {
    for (size_t i = 0; i < m_arrCells.size(); ++i)
        if (m_arrCells[i].rect.PtInRect(pt)) return static_cast<int>(i);
    return -1;
}

int CVxtPicker::AddCell(const ACTION_CELL& cell) {
    m_arrCells.push_back(cell);
    return static_cast<int>(m_arrCells.size()) - 1;
}

void CVxtPicker::Reset() {
    m_nHot = -1;
    m_strPickResult.Empty();
}

BOOL CVxtPicker::Apply() {
    // Without a live parent window there is nobody to tell. The send below returns only after the
    // parent has handled the pick.
    if (!m_pParent || !::IsWindow(m_pParent->GetSafeHwnd())) return FALSE;
    ::SendMessage(m_pParent->GetSafeHwnd(), WM_VXT_PICKER_NOTIFY, 1, reinterpret_cast<LPARAM>(m_hWnd));
    return TRUE;
}

BOOL CVxtPicker::OnPick(const CRect& buttonRect, const CString& text) {
    // Asked before the window is made, so a refusal opens nothing. Without a provider the cells
    // already added are shown.
    if (m_pProvider && !m_pProvider->FillData(this)) return FALSE;
    if (!Create(WS_CHILD | WS_TABSTOP, m_pParent)) return FALSE;
    m_strCurText = text;
    Reset();
    CSize size(0, 0);
    for (const auto& c : m_arrCells) size = CSize(std::max<int>(size.cx, c.rect.right), std::max<int>(size.cy, c.rect.bottom));
    // The extra 2 pixels hold the one-pixel border on both sides: cells reaching 100 by 60 need a
    // window of 102 by 62.
    CRect rc(buttonRect.right, buttonRect.top, buttonRect.right + size.cx + 2, buttonRect.top + size.cy + 2);
    return ShowPicker(this, rc, buttonRect, TRUE);
}

BOOL CVxtPicker::Create(DWORD style, CWnd* parent) {
    if (::IsWindow(m_hWnd)) return TRUE;
    HWND owner = parent ? parent->GetSafeHwnd() : nullptr;
    // A popup rather than a child, so that it is not clipped by the small field
    // it belongs to.
    DWORD popupStyle = (style & ~WS_CHILD) | WS_POPUP | WS_BORDER;
    // Created hidden and with no size; ShowPicker gives it its place.
    return CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, AFX_WND_CLASS, "", popupStyle, 0, 0, 0, 0, owner, nullptr);
}

BOOL CVxtPicker::ShowPicker(CVxtPicker* picker, const CRect& rect, const CRect& button, BOOL bBeside) {
    if (!picker || !::IsWindow(picker->m_hWnd)) return FALSE;
    CRect rc = rect;
    int cx = ::GetSystemMetrics(SM_CXSCREEN), cy = ::GetSystemMetrics(SM_CYSCREEN);
    if (bBeside) {
        // Flips to the button's left: on a 1920 wide screen, a button at 1850 to 1870 and a popup
        // 102 wide, 1870 to 1972 moves by -122 to 1748 to 1850.
        if (rc.right > cx) rc.OffsetRect(button.left - rc.right, 0);
    } else {
        if (rc.bottom > cy) rc.OffsetRect(0, button.top - rc.bottom);
        if (rc.right > cx) rc.OffsetRect(cx - rc.right, 0);
    }
    if (rc.left < 0) rc.OffsetRect(-rc.left, 0);
    if (rc.top < 0) rc.OffsetRect(0, -rc.top);
    // Moves up only a popup that fits the screen height, so its top can't go above 0 again.
    if (rc.bottom > cy && rc.Height() <= cy) rc.OffsetRect(0, cy - rc.bottom);
    picker->SetWindowPos(&CWnd::wndTopMost, rc.left, rc.top, rc.Width(), rc.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // The popup needs the focus for Esc to reach OnKeyDown and for OnKillFocus to close it when
    // the user goes elsewhere.
    picker->SetFocus();
    picker->Invalidate();
    return TRUE;
}

void CVxtPicker::ClosePicker() {
    if (::IsWindow(m_hWnd) && IsWindowVisible()) ShowWindow(SW_HIDE);
    m_nHot = -1;
}

BOOL CVxtPicker::IsPickerShown() const { return ::IsWindow(m_hWnd) && IsWindowVisible(); }

BOOL CVxtPicker::PickCell(int index) {
    if (index < 0 || index >= GetActionCount() || !m_arrCells[static_cast<size_t>(index)].CanPick()) return FALSE;
    m_strPickResult = m_arrCells[static_cast<size_t>(index)].strText;
    // Hidden before the parent is told, so its handler runs with the popup gone and the result
    // ready in GetPickResult.
    ClosePicker();
    Apply();
    return TRUE;
}

// OnPaint fills the whole client area, so erasing first would only add flicker.
BOOL CVxtPicker::OnEraseBkgnd(CDC*) { return TRUE; }

void CVxtPicker::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
    CFont* oldFont = dc.SelectObject(&m_font);
    dc.SetBkMode(TRANSPARENT);
    for (size_t i = 0; i < m_arrCells.size(); ++i) {
        const ACTION_CELL& c = m_arrCells[i];
        if (c.clrBack != kNoColor) dc.FillSolidRect(&c.rect, c.clrBack);
        if (static_cast<int>(i) == m_nHot && c.CanPick()) {
            CRect hot = c.rect;
            dc.Draw3dRect(&hot, ::GetSysColor(COLOR_HIGHLIGHT), ::GetSysColor(COLOR_HIGHLIGHT));
        }
        UINT fmt = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
        CRect tr = c.rect;
        if (c.nStyle == CELL_LEFT) { fmt |= DT_LEFT; tr.left += 2; }
        else if (c.nStyle == CELL_RIGHT) { fmt |= DT_RIGHT; tr.right -= 2; }
        else fmt |= DT_CENTER;
        dc.SetTextColor(c.clrText);
        dc.DrawText(c.strText, &tr, fmt);
    }
    dc.SelectObject(oldFont);
}

void CVxtPicker::OnMouseMove(UINT, CPoint point) {
    int hot = GetActionIndex(point);
    // A cell that can't be picked counts as no cell, so it never gets the hot frame.
    if (hot >= 0 && !m_arrCells[static_cast<size_t>(hot)].CanPick()) hot = -1;
    if (hot != m_nHot) {
        m_nHot = hot;
        Invalidate(FALSE);
    }
}

void CVxtPicker::OnLButtonUp(UINT, CPoint point) {
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point)) {
        ClosePicker();
        return;
    }
    // Between cells the index is -1, which PickCell refuses, so the popup stays open.
    PickCell(GetActionIndex(point));
}

void CVxtPicker::OnKillFocus(CWnd* pNewWnd) {
    CWnd::OnKillFocus(pNewWnd);
    ClosePicker();
}

void CVxtPicker::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    if (nChar == 0x1B) {  // Esc
        ClosePicker();
        return;
    }
    CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}
