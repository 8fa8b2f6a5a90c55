/*
 * Builds one child panel for each row of the derived bar's table, keeps them in a map by deal and
 * shows the one for the active deal. Init makes the panels and then shows one; after that
 * ChangeTrade moves the active deal, and keys, orders and the side query go to whatever panel that
 * deal has. A deal may have no panel, so lookups can give null and the bar then paints a note
 * itself. The bar owns its panels and destroys them with its window.
 */
#include "keyboard/KBTradeBarCore.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "order/Order.h"
#include "vxutil/VxLogMgr.h"
#include "win/DC.h"
#include "xtp/XtpManagers.h"

#include <map>
#include <string>

namespace {
std::map<std::string, CRuntimeClass*>& PanelClassOverrides()
{
    // Built on first use, so a class can be registered even while other static objects are still
    // being set up.
    static std::map<std::string, CRuntimeClass*> overrides;
    return overrides;
}
}  // namespace

IMPLEMENT_DYNAMIC(CKBTradeBarCore, CWnd)

BEGIN_MESSAGE_MAP(CKBTradeBarCore, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_PAINT()
END_MESSAGE_MAP()

CKBTradeBarCore::CKBTradeBarCore(NX_DEAL eDeal) : m_eDeal(eDeal) { m_mapTrade.InitHashTable(17); }

// OnDestroy has normally emptied the map by now; this covers a bar whose window never went through
// it.
CKBTradeBarCore::~CKBTradeBarCore() { ClearTradeWnd(); }

void CKBTradeBarCore::SetPanelClass(LPCSTR lpszTableClass, CRuntimeClass* pClass)
{
    if (!lpszTableClass) return;
    if (pClass)
        PanelClassOverrides()[lpszTableClass] = pClass;
    else
        PanelClassOverrides().erase(lpszTableClass);
}

int CKBTradeBarCore::Init()
{
    if (!CreateTradeWnd()) return 0;
    ChangeTrade(m_eDeal);
    return 1;
}

int CKBTradeBarCore::CreateTradeWnd()
{
    // Panels of an earlier call are destroyed first, so calling this again rebuilds the set
    // instead of leaking it.
    ClearTradeWnd();
    CRect rc;
    if (GetSafeHwnd()) GetClientRect(&rc);
    for (const KBPanelRow& row : PanelTable()) {
        auto it = PanelClassOverrides().find(row.lpszClass);
        CRuntimeClass* cls = it != PanelClassOverrides().end() ? it->second : CRuntimeClass::FromName(row.lpszClass);
        CObject* obj = cls ? cls->CreateObject() : nullptr;
        // The kind is checked here because the object is cast without a check further down; an
        // override class of the wrong kind is dropped like a missing one.
        if (!obj || !obj->IsKindOf(PanelBaseClass())) {
            delete obj;
            if (CVxLogMgr* log = LogMgr()) {
                CString msg;
                msg.Format("no keyboard panel %s for deal %d", row.lpszClass, static_cast<int>(row.eDeal));
                log->WriteLog("CKBTradeBar", "CreateTradeWnd", msg);
            }
            continue;
        }
        auto* panel = static_cast<CKBTradePanel*>(obj);
        // WS_VISIBLE is left out: a panel stays hidden until ChangeTrade shows it.
        if (!panel->Create(nullptr, "", WS_CHILD, rc, this, row.nID)) {
            // A panel without a window would take keys and orders it cannot
            // handle: it is dropped, and the deal shows nothing.
            delete panel;
            if (CVxLogMgr* log = LogMgr()) log->WriteLog("CKBTradeBar", "CreateTradeWnd", CString("cannot create ") + row.lpszClass);
            continue;
        }
        panel->m_pTradeBar = this;
        panel->ClearInput();
        panel->FocusFirstField();
        m_mapTrade.SetAt(static_cast<int>(row.eDeal), panel);
    }
    // The active deal goes back to stock, so the ChangeTrade that follows in Init shows the stock
    // panel.
    m_eDeal = NX_DEAL_STOCK;
    return 1;
}

void CKBTradeBarCore::ClearTradeWnd()
{
    POSITION pos = m_mapTrade.GetStartPosition();
    while (pos) {
        int deal = 0;
        CWnd* wnd = nullptr;
        m_mapTrade.GetNextAssoc(pos, deal, wnd);
        if (!wnd) continue;
        // The window goes while the object is still whole, then the object is deleted; the map is
        // emptied last because its pointers are dead by then.
        wnd->DestroyWindow();
        delete wnd;
    }
    m_mapTrade.RemoveAll();
}

CWnd* CKBTradeBarCore::GetTradeWnd(NX_DEAL eDeal) const
{
    CWnd* wnd = nullptr;
    return m_mapTrade.Lookup(static_cast<int>(eDeal), wnd) ? wnd : nullptr;
}

void CKBTradeBarCore::ChangeTrade(NX_DEAL eDeal)
{
    // A remembered spread or strategy panel takes the place of the plain one: with m_nLastFutureM
    // at 1, a change to NX_DEAL_FUTURE shows NX_DEAL_FUTURE_M and makes it the active deal.
    if (eDeal == NX_DEAL_FUTURE && m_nLastFutureM) eDeal = NX_DEAL_FUTURE_M;
    if (eDeal == NX_DEAL_OPTION && m_nLastOptionM) eDeal = NX_DEAL_OPTION_M;
    if (CWnd* old = GetTradeWnd(m_eDeal)) old->ShowWindow(SW_HIDE);
    if (CWnd* wnd = GetTradeWnd(eDeal)) {
        wnd->SetFocus();
        wnd->ShowWindow(SW_SHOW);
    }
    // Set even when the deal has no panel; GetActiveTradeWnd is then null, and the repaint below
    // brings up the note in OnPaint.
    m_eDeal = eDeal;
    if (GetSafeHwnd()) Invalidate();
}

int CKBTradeBarCore::Deal2NXPType(NX_DEAL eDeal)
{
    // Each result is one bit of the support masks. Futures and futures spreads share 0x02, while
    // options and option strategies have a bit each. An unlisted deal gives 0 and so never counts
    // as supported.
    switch (eDeal) {
    case NX_DEAL_STOCK: return 0x01;
    case NX_DEAL_FUTURE:
    case NX_DEAL_FUTURE_M: return 0x02;
    case NX_DEAL_OPTION: return 0x04;
    case NX_DEAL_OPTION_M: return 0x08;
    case NX_DEAL_HK: return 0x10;
    case NX_DEAL_EMERGE: return 0x20;
    default: return 0;
    }
}

int CKBTradeBarCore::IsSupportedTradeDealType(NX_DEAL eDeal) const
{
    CDealMgr* mgr = DealMgr();
    if (!mgr) return 0;
    const CString tsid = mgr->GetActServiceTSID();
    const DWORD service = mgr->GetSupportTrade(tsid);
    const DWORD accounts = mgr->GetAccountSupportTrade(tsid);
    // Both the service and the accounts must have the bit. With service 0x07 and accounts 0x11,
    // stock (0x01) passes, but futures (0x02) fails on the accounts.
    return (static_cast<DWORD>(Deal2NXPType(eDeal)) & service & accounts) ? 1 : 0;
}

void CKBTradeBarCore::EnableDeal(LPCSTR lpszTSID, int a, int b)
{
    // A supported active deal stays as it is. Otherwise the first supported one of the fallback
    // order is shown, and when there is none the panels are not told either.
    if (!IsSupportedTradeDealType(m_eDeal)) {
        NX_DEAL next = NX_DEAL_NONE;
        for (NX_DEAL d : FallbackOrder())
            if (IsSupportedTradeDealType(d)) {
                next = d;
                break;
            }
        if (next == NX_DEAL_NONE) return;
        ChangeTrade(next);
    }
    POSITION pos = m_mapTrade.GetStartPosition();
    while (pos) {
        int deal = 0;
        CWnd* wnd = nullptr;
        m_mapTrade.GetNextAssoc(pos, deal, wnd);
        // Hidden panels are told too, so they are up to date when ChangeTrade shows them.
        if (auto* panel = dynamic_cast<CKBTradePanel*>(wnd)) panel->EnableDeal(lpszTSID, a, b);
    }
}

CKBTradePanel* CKBTradeBarCore::ActivePanel() const
{
    CWnd* wnd = GetActiveTradeWnd();
    if (!wnd || !wnd->IsKindOf(PanelBaseClass())) return nullptr;
    return static_cast<CKBTradePanel*>(wnd);
}

NX_BS CKBTradeBarCore::GetUiBS()
{
    CKBTradePanel* panel = ActivePanel();
    return panel ? panel->GetUiBS() : NX_BS_NONE;
}

CSize CKBTradeBarCore::GetMinMaxSize() const
{
    CRect rc;
    if (GetSafeHwnd()) GetWindowRect(&rc);
    return CSize(rc.Width(), rc.Height());
}

int CKBTradeBarCore::Order2Ui(COrder* pOrder, int nArg, DWORD dwArg)
{
    if (!pOrder) return 0;
    // The order's own ChkUI picks which of the panel's three fill routines runs; values other than
    // 1 and 2 take the default one.
    switch (pOrder->ChkUI) {
    case 1: return Order2UI_ID(pOrder, nArg, dwArg);
    case 2: return Order2UI_BSID(pOrder, nArg, dwArg);
    default: return Order2UI_default(pOrder, nArg, dwArg);
    }
}

int CKBTradeBarCore::Order2UI_default(COrder* pOrder, int nArg, DWORD dwArg)
{
    CKBTradePanel* panel = ActivePanel();
    return panel ? panel->Order2UI_default(pOrder, nArg, dwArg) : 0;
}

int CKBTradeBarCore::Order2UI_ID(COrder* pOrder, int nArg, DWORD dwArg)
{
    CKBTradePanel* panel = ActivePanel();
    return panel ? panel->Order2UI_ID(pOrder, nArg, dwArg) : 0;
}

int CKBTradeBarCore::Order2UI_BSID(COrder* pOrder, int nArg, DWORD dwArg)
{
    CKBTradePanel* panel = ActivePanel();
    return panel ? panel->Order2UI_BSID(pOrder, nArg, dwArg) : 0;
}

LRESULT CKBTradeBarCore::ForwardToNotify(WPARAM wParam, LPARAM lParam)
{
    // The notify window is not owned by the bar and may be gone already, so its handle is tested
    // before the send.
    if (m_pNotifyWnd && ::IsWindow(m_pNotifyWnd->GetSafeHwnd()))
        return m_pNotifyWnd->SendMessage(WM_KB_TRADE_CMD, wParam, lParam);
    return static_cast<int>(static_cast<INT_PTR>(wParam)) == KBC_ORDER ? 0 : 1;
}

void CKBTradeBarCore::OnDraw(CDC* pDC)
{
    if (pDC) DrawBackground(pDC);
}

void CKBTradeBarCore::DrawBackground(CDC* pDC)
{
    if (!pDC) return;
    CRect rc;
    GetClientRect(&rc);
    pDC->FillSolidRect(&rc, XTPColorManager()->GetColor(41));
}

BOOL CKBTradeBarCore::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        CWnd* wnd = GetActiveTradeWnd();
        auto* panel = dynamic_cast<CKBTradePanel*>(wnd);
        // TRUE ends the key here; when the panel answers FALSE, the key goes on to the focused
        // field even if the panel acted on it.
        if (panel && wnd->IsKindOf(PanelBaseClass()) && panel->OnHotKey(static_cast<UINT>(pMsg->wParam))) return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

int CKBTradeBarCore::OnCreate(LPCREATESTRUCT lpcs) { return CWnd::OnCreate(lpcs) == -1 ? -1 : 0; }

void CKBTradeBarCore::OnDestroy()
{
    ClearTradeWnd();
    CWnd::OnDestroy();
}

void CKBTradeBarCore::OnSize(UINT nType, int cx, int cy)
{
    CWnd::OnSize(nType, cx, cy);
    // An empty size, as when minimised, would squash the panels, so they keep their last one.
    // Otherwise all of them are resized, not just the shown one, and a later switch needs no
    // layout.
    if (!cx || !cy) return;
    CRect rc;
    GetClientRect(&rc);
    POSITION pos = m_mapTrade.GetStartPosition();
    while (pos) {
        int deal = 0;
        CWnd* wnd = nullptr;
        m_mapTrade.GetNextAssoc(pos, deal, wnd);
        if (wnd) wnd->MoveWindow(&rc, TRUE);
    }
}

void CKBTradeBarCore::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
    if (GetActiveTradeWnd()) return;
    CRect rc;
    GetClientRect(&rc);
    // Makes sure a paint manager exists before its font is asked for.
    if (!CXTPPaintManager::s_pInstance) CXTPPaintManager::SetTheme(xtpThemeOffice2000);
    CFont* old = dc.SelectObject(XTPPaintManager()->GetRegularFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
    const CString note = "此市場的快打下單面板尚未提供";
    dc.DrawText(note, note.GetLength(), &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The font belongs to the paint manager, so the old one is put back before the DC goes away.
    dc.SelectObject(old);
}
