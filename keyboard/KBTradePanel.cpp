/*
 * Hosts a row of order-entry controls whose ids, kept in tab order, drive lookup, layout, focus
 * moves and teardown. Commands that change the deal type go up to the owning bar, and the bar's
 * answers decide which market buttons show. Creation builds the buttons before registering for
 * stock notices, and destruction withdraws that registration. Each non-empty resize lays out
 * fields and buttons again, while painting fills the client area and leaves the content to the
 * derived class's OnDraw.
 */
#include "keyboard/KBTradePanel.h"

#include "keyboard/KBTradeBarCore.h"
#include "keyboard/KBTradeCtrlText.h"
#include "keyboard/KBTradeFieldRules.h"

#include "common/TradeSymbolUtil.h"
#include "frame/LibEntry.h"
#include "order/StockMgr2.h"
#include "orderbar/TradeBarControls.h"
#include "frame/DealMgr.h"
#include "frame/TradePriceSetting.h"
#include "vxcommon/vxCommon.h"
#include "win/DC.h"
#include "win/WinApp.h"
#include "xtp/XtpButton.h"
#include "xtp/XtpManagers.h"

#include <cstdlib>

// Gives the class run-time type information but no creation by class, since the panel has pure
// virtual operations.
IMPLEMENT_DYNAMIC(CKBTradePanel, CWnd)

BEGIN_MESSAGE_MAP(CKBTradePanel, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SHOWWINDOW()
ON_WM_MOUSEMOVE()
ON_WM_CONTEXTMENU()
ON_COMMAND_RANGE(50243, 50249, OnMarketCommand)
END_MESSAGE_MAP()

CString CKBTradePanel::FormatPrice(double dPrice, int nDecimals, BOOL bTrim)
{
    return FormatValue(dPrice, nDecimals, bTrim);
}

CString CKBTradePanel::FormatPrice(const CString& strPrice, int nDecimals, BOOL bTrim)
{
    // strtod stops at the first character that can't belong to a number: "12.50x" is formatted as
    // 12.5, and empty or non-numeric text as 0.
    return FormatValue(std::strtod(strPrice.GetString(), nullptr), nDecimals, bTrim);
}

void CKBTradePanel::ShowErrorMsg(UINT nID, CWnd* pOwner) { ShowErrorMsg(LoadResString(nID), pOwner); }

void CKBTradePanel::ShowErrorMsg(const CString& strText, CWnd* pOwner)
{
    CWnd* owner = pOwner ? pOwner : AfxGetMainWnd();
    vxShowMessageStr(owner ? owner->GetSafeHwnd() : nullptr, strText, 0x10010);
}

void CKBTradePanel::ClearAndFocus()
{
    ClearInput();
    FocusFirstField();
}

void CKBTradePanel::DestroyFields()
{
    for (INT_PTR i = 0; i < m_arrFieldID.GetSize(); ++i) {
        CWnd* child = GetDlgItem(static_cast<int>(m_arrFieldID[i]));
        if (!child) continue;
        // The C++ object must be looked up before DestroyWindow, which removes the handle from the
        // permanent map. Deleting it here means a field class must not delete itself in
        // PostNcDestroy.
        CWnd* owned = CWnd::FromHandlePermanent(child->GetSafeHwnd());
        child->DestroyWindow();
        delete owned;
    }
    m_arrFieldID.RemoveAll();
}

// Goes through the permanent map because GetDlgItem may return a temporary CWnd wrapper, on which
// the cast would fail. The index is not checked, so callers keep it within the list.
CKBTradeCtrlText* CKBTradePanel::FieldAt(INT_PTR i) const
{
    CWnd* child = GetDlgItem(static_cast<int>(m_arrFieldID[i]));
    return child ? dynamic_cast<CKBTradeCtrlText*>(CWnd::FromHandlePermanent(child->GetSafeHwnd())) : nullptr;
}

void CKBTradePanel::FillPanelBackground(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, XTPColorManager()->GetColor(41));
}

CRect CKBTradePanel::DrawTipFrame(CDC* pDC) const
{
    DrawFrameRect(pDC, m_rcTip);
    CRect inside = m_rcTip;
    inside.DeflateRect(1, 1);
    return inside;
}

int CKBTradePanel::ActivateNextField(UINT nID, BOOL bBackward, BOOL bWrap)
{
    // 0 means there is no target, so it can't serve as a field id.
    const UINT to = KBMoveTarget(m_arrFieldID, nID, bBackward != FALSE, bWrap != FALSE);
    return to ? ActivateField(to) : 0;
}

int CKBTradePanel::RowFieldWidth(int nFields) const
{
    CRect client;
    GetClientRect(&client);
    // A client 582 wide with 5 fields gives 300 / 5 = 60 each; at 282 the result 0 is raised to
    // 20. nFields must not be 0.
    const int width = (client.right - 282) / nFields;
    return width < 20 ? 20 : width > 80 ? 80 : width;
}

int CKBTradePanel::LayoutCells(CRect* pCells, int nCells, int nWidth, int nBottom)
{
    int x = 4, right = 4;
    for (int i = 0; i < nCells; ++i) {
        // Neighbours overlap by one pixel: three cells of width 60 span 4-64, 63-123 and 122-182,
        // and 182 is returned. With no cells the result is 4.
        pCells[i] = CRect(x, 4, x + nWidth, nBottom);
        right = x + nWidth;
        x = right - 1;
    }
    return right;
}

void CKBTradePanel::MoveFieldsTo(const CRect* pCells, int nCells)
{
    // Fields beyond nCells keep their old position, and surplus cells are ignored.
    for (INT_PTR i = 0; i < m_arrFieldID.GetSize() && i < nCells; ++i)
        if (CWnd* field = GetDlgItem(static_cast<int>(m_arrFieldID[i]))) field->MoveWindow(&pCells[i], TRUE);
}

CKBTradeCtrlText* CKBTradePanel::FieldOfID(UINT nID) const
{
    for (INT_PTR i = 0; i < m_arrFieldID.GetSize(); ++i)
        if (m_arrFieldID[i] == nID) return FieldAt(i);
    return nullptr;
}

int CKBTradePanel::ActivateField(UINT nID)
{
    CKBTradeCtrlText* field = FieldOfID(nID);
    if (!field) return 0;
    field->SetActive(TRUE);
    return 1;
}

CKBTradeBarCore* CKBTradePanel::GetBarCore() const
{
    // The run-time class check is what makes the static_cast below valid; callers must handle the
    // null result.
    if (!m_pTradeBar || !m_pTradeBar->IsKindOf(BarClass())) return nullptr;
    return static_cast<CKBTradeBarCore*>(m_pTradeBar);
}

void CKBTradePanel::ChangeTrade(NX_DEAL eDeal)
{
    if (CKBTradeBarCore* bar = GetBarCore()) bar->ChangeTrade(eDeal);
}

NX_DEAL CKBTradePanel::MarketIdToDeal(UINT nID) const
{
    switch (nID) {
    case 50243: return NX_DEAL_STOCK;
    case 50244: return NX_DEAL_FUTURE;
    case 50245: return NX_DEAL_FUTURE_M;
    case 50246: return NX_DEAL_OPTION;
    case 50247: return NX_DEAL_OPTION_M;
    case 50248: return NX_DEAL_HK;
    // 50249 lies in the mapped command range but ends here, unless a derived class overrides this
    // mapping.
    default: return NX_DEAL_NONE;
    }
}

void CKBTradePanel::OnMarketCommand(UINT nID) { ChangeTrade(MarketIdToDeal(nID)); }

void CKBTradePanel::EnableDeal(LPCSTR, int, int)
{
    CKBTradeBarCore* bar = GetBarCore();
    if (!bar) return;
    // The derived class's array needs at least MarketCount() entries. All flags are written before
    // the layout calls below, so those can rely on the new state.
    int* flags = MarketFlags();
    for (int i = 0; i < MarketCount(); ++i) {
        flags[i] = bar->IsSupportedTradeDealType(MarketDeal(i));
        if (CWnd* btn = GetDlgItem(static_cast<int>(MarketButtonId(i)))) btn->ShowWindow(flags[i] ? SW_SHOW : SW_HIDE);
    }
    LayoutFields();
    LayoutButtons();
}

void CKBTradePanel::SetInfoRect(int nLeft)
{
    CKBTradeBarCore* bar = GetBarCore();
    if (!bar) return;
    CRect rc;
    GetClientRect(&rc);
    const NX_DEAL deal = bar->GetCurrentDealType();
    // The bottom edge becomes 104 for two-leg deals and 79 otherwise.
    const int h = (deal == NX_DEAL_FUTURE_M || deal == NX_DEAL_OPTION_M) ? 75 : 50;
    m_rcInfo = CRect(nLeft, 4, rc.right - 4, h + 29);
}

BOOL CKBTradePanel::CreateCmdButton(CXTButton& btn, UINT nID, DWORD dwXStyle, BOOL bRedraw)
{
    if (!btn.Create(LoadResString(nID), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID)) return FALSE;
    btn.SetXButtonStyle(dwXStyle, bRedraw);
    // A default theme is set only when no paint manager exists yet, so a theme chosen earlier
    // stays in force.
    if (!CXTPPaintManager::s_pInstance) CXTPPaintManager::SetTheme(xtpThemeOffice2000);
    btn.SetFontEx(XTPPaintManager()->GetRegularFont());
    return TRUE;
}

BOOL CKBTradePanel::PreCreateWindow(CREATESTRUCT& cs)
{
    // Keeps the panel's full-area painting from drawing over its child controls.
    cs.style |= WS_CLIPCHILDREN;
    return CWnd::PreCreateWindow(cs);
}

int CKBTradePanel::OnCreate(LPCREATESTRUCT lpcs)
{
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    // Returning -1 makes window creation fail.
    if (!CreateButtons()) return -1;
    if (CStockMgr2* stocks = StockMgr()) stocks->AddNotifyWnd(GetSafeHwnd(), 1);
    return 0;
}

void CKBTradePanel::OnDestroy()
{
    // Done while the window handle is still valid, so the manager keeps no handle of a destroyed
    // window.
    if (CStockMgr2* stocks = StockMgr()) stocks->RemoveNotifyWnd(GetSafeHwnd());
    CWnd::OnDestroy();
}

void CKBTradePanel::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // A minimised window reports a size of 0 by 0; the layout is then left as it was.
    if (cx && cy) {
        LayoutFields();
        LayoutButtons();
    }
}

void CKBTradePanel::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    // Declared after dc, so it is destroyed first, while the paint DC it was built on still
    // exists.
    CMemDC mem(dc, rc);
    mem.FillSolidRect(&rc, XTPColorManager()->GetColor(15));
    OnDraw(&mem);
}

// Claims the erase as done; OnPaint fills the whole client area, and a separate erase would
// flicker.
BOOL CKBTradePanel::OnEraseBkgnd(CDC*) { return TRUE; }

void CKBTradePanel::OnShowWindow(BOOL bShow, UINT nStatus)
{
    if (bShow) FocusFirstField();
    CWnd::OnShowWindow(bShow, nStatus);
}

void CKBTradePanel::OnMouseMove(UINT nFlags, CPoint point)
{
    FocusActiveField();
    CWnd::OnMouseMove(nFlags, point);
}

void CKBTradePanel::OnContextMenu(CWnd*, CPoint pos)
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    const TradeBarMenu menu{{50201, LoadResString(50201), settings && settings->GetPriceToOrder() != 0},
                            {50200, LoadResString(50200), FALSE},
                            {50202, LoadResString(50202), FALSE}};
    const UINT id = TrackTradeBarMenu(GetSafeHwnd(), menu, pos);
    // An id of 0 sends no command. SendMessage runs the handler before this function returns.
    if (id) SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
}
