/*
 * Hosts one order form per market and shows one at a time, with an optional two-row quote strip
 * beneath. A market is known by a command id (520 to 527) or by a trade type (0 to 7), which is
 * also its row in the context table. OnInitDialog fills that table without creating forms; the
 * ChangeTrade overloads then lead into SwitchTo, which creates a form on first use, hands it the
 * previous form's account and shows it. Forms and host talk through WM_TRADEBAR_CMD, which the bar
 * answers itself or passes to its owner. The bar owns the rows, forms, layout handler and market
 * list, and OnDestroy frees them.
 */
#include "orderbar/TradeBar.h"

#include "orderbar/DealMgrCalls.h"
#include "orderbar/TradeBarStock.h"
#include "orderbar/TradeBarStockHK.h"

#include "common/QuoteHeaderTheme.h"
#include "common/TradeUtility.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "frame/TradeService.h"
#include "markets/FormDefaults.h"
#include "nxproxy/NXPRecords.h"
#include "order/FutOptSymbol.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDProxy.h"
#include "zarazeve/ZARazeve.h"
#include "vxutil/VxLogMgr.h"
#include "win/DC.h"
#include "win/Resources.h"

#include <cstdlib>
#include <cstring>
#include <vector>
#include <fstream>
#include <sstream>

IMPLEMENT_DYNAMIC(CTradeBar, CXTResizeDialog)

namespace {

// The market table: row order is TRADE_TYPE order.
struct MarketRow {
    UINT nID;
    // Tested against the account support mask. Markets can share a bit: 521 and 526 both need
    // 0x02, 522 and 523 both need 0x04.
    DWORD dwBit;
};
// The ids are deliberately not in numeric order: 526 sits at row 2 and 524 at row 6. Moving a row
// changes the trade type of that market throughout the bar.
constexpr MarketRow kMarkets[8] = {{520, 0x01}, {521, 0x02}, {526, 0x02}, {522, 0x04},
                                   {523, 0x04}, {525, 0x20}, {524, 0x10}, {527, 0x80}};

// Templates and context class of each command.
struct CtxContent {
    // The alternate template is used when CreateBarDlg is asked for it, which happens through
    // BarWrap. For 520 and 527 both templates are the same, so the choice makes no difference
    // there.
    UINT nID, nTemplate, nTemplateAlt;
    const char* lpszClass;
};
// These rows run in id order, unlike kMarkets, so they must be searched by nID and not indexed by
// trade type.
constexpr CtxContent kContents[8] = {
    {520, 544, 544, "CTradeBarStockBoard"}, {521, 532, 538, "CTradeBarFutures"},
    {522, 533, 539, "CTradeBarOption"},     {523, 534, 540, "CTradeBarOptionM"},
    {524, 535, 541, "CTradeBarStockHK"},    {525, 536, 542, "CTradeBarEmerge"},
    {526, 537, 543, "CTradeBarFuturesM"},   {527, 545, 545, "CTradeBarStockOdd"},
};

// An id without a row gives -1. That includes 528, which the message map's command range still
// lets through.
int MarketRowOf(UINT nID)
{
    for (int i = 0; i < 8; ++i)
        if (kMarkets[i].nID == nID) return i;
    return -1;
}

// A context class of the program by name; only classes of the context family count.
CRuntimeClass* FindContextClass(const char* name)
{
    // The lookup works at run time on the class name, so a renamed form class compiles but is no
    // longer found. A null result makes CreateBarDlg fail unless the row already holds a class.
    CRuntimeClass* cls = name ? CRuntimeClass::FromName(name) : nullptr;
    if (cls && !cls->IsDerivedFrom(RUNTIME_CLASS(CTradeBarCtxBase))) return nullptr;
    return cls;
}

// Without a manager the mask is 0, which matches no market. SwitchTo then keeps the requested id,
// while the typed ChangeTrade in mode 2 refuses the switch.
DWORD ActiveAccountBits()
{
    CDealMgr* mgr = DealMgr();
    return mgr ? mgr->GetAccountSupportTrade(mgr->GetActServiceTSID()) : 0;
}

// Zero stands both for a missing manager and for parameters that could not be read.
int BrokerType()
{
    DealMgrParam p;
    CDealMgr* mgr = DealMgr();
    return (mgr && mgr->GetParam(&p)) ? p.nBrokerType : 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CTradeBar, CXTResizeDialog)
    ON_WM_DESTROY()
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_NOTIFY(NM_DBLCLK, IDC_TB_QUOTELIST, OnDblclkQuoteList)
    ON_WM_SETCURSOR()
    ON_UPDATE_COMMAND_UI_RANGE(520, 528, OnUpdateTradeCmd)
    ON_UPDATE_COMMAND_UI_RANGE(50600, 50649, OnUpdateTradeCmd)
    ON_COMMAND_RANGE(520, 528, OnTradeCmd)
    ON_MESSAGE(WM_TRADEBAR_CMD, OnTradeCtxCommand)
    ON_MESSAGE(WM_USER + 100, OnQDSDataNotify)
    ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
END_MESSAGE_MAP()

CTradeBar::CTradeBar(CWnd* pParent) : CXTResizeDialog(IDD_TRADEBAR, pParent, 0x01 | 0x04 | 0x20)
{
    // The bar follows its host's width, narrower than its template too.
    SetFlag(xtResizeNoMinsize);
}

// Destroying the window first runs OnDestroy, which frees the same members and empties the arrays.
// The deletes that follow therefore find work only when the window had never been created or was
// already gone with something added since.
CTradeBar::~CTradeBar()
{
    if (GetSafeHwnd()) DestroyWindow();
    delete m_pLayout;
    m_pLayout = nullptr;
    ResetMarketInfo();
    for (INT_PTR i = 0; i < m_arrCtx.GetSize(); ++i) {
        if (TradeBarCtx* row = m_arrCtx[i]) delete row->pDlg;
        delete m_arrCtx[i];
    }
    m_arrCtx.RemoveAll();
}

// ---- set-up ----------------------------------------------------------------------

int CTradeBar::SetupMarketInfo(CDealMgr* pMgr, const CString& strTSID)
{
    // The old list goes first, so an early return with no manager or an empty id leaves an empty
    // list and not the previous account's markets.
    ResetMarketInfo();
    if (!pMgr || strTSID.IsEmpty()) return 0;
    return pMgr->GetSupportMarket(strTSID, m_arrMarket);
}

void CTradeBar::ResetMarketInfo()
{
    // The array holds owned raw pointers. A pointer obtained from GetMarketInfo is dead after this
    // call.
    for (INT_PTR i = 0; i < m_arrMarket.GetSize(); ++i) delete m_arrMarket[i];
    m_arrMarket.RemoveAll();
}

CMarketInfo* CTradeBar::GetMarketInfo(int nIndex) const
{
    return (nIndex >= 0 && nIndex < m_arrMarket.GetSize()) ? m_arrMarket[nIndex] : nullptr;
}

void CTradeBar::SetLayoutHandler(CTradeBarLayout* pHandler, const CString& strName)
{
    // The bar takes ownership of the handler. Passing the current one again must not delete it,
    // but does run its Init again with the new name; passing null just removes it.
    if (pHandler != m_pLayout) delete m_pLayout;
    m_pLayout = pHandler;
    if (m_pLayout) m_pLayout->Init(strName);
}

void CTradeBar::SetSupportTrade(DWORD dwSupport)
{
    // In mode 2 the typed ChangeTrade combines this mask with the account's bits, so a market
    // needs both before it can be opened.
    m_dwSupportTrade = dwSupport;
    // The futures and options pickers, the far-month warnings and the merged
    // spread ids all read these two trees; the bar's set-up is where a
    // session first learns that it trades those markets.
    if ((dwSupport & 0x04) && CStockMgr2::arrOption.GetSize() == 0) {
        // The group type has to be set before Refresh. The tree is static and shared between bars,
        // and it is loaded only while empty, so a repeated call does not reload it.
        CStockMgr2::arrOption.m_nGroupType = 5;
        CStockMgr2::arrOption.Refresh(&CStockMgr2::mapInfodata);
    }
    if ((dwSupport & 0x02) && CStockMgr2::arrFutures.GetSize() == 0) {
        CStockMgr2::arrFutures.m_nGroupType = 10;
        CStockMgr2::arrFutures.Refresh(&CStockMgr2::mapInfodata);
    }
}

NX_DEAL CTradeBar::GetDealType() const { return CTradeUtility::TransTypeToDeal(m_eTrade); }

BOOL CTradeBar::TradeBarCreate(CWnd* pParent)
{
    // A second call succeeds and keeps the existing window, even if a different parent is passed.
    if (GetSafeHwnd()) return TRUE;
    m_pParentWnd = pParent;
    if (!CDialog::Create(IDD_TRADEBAR, pParent)) return FALSE;
    SetDlgCtrlID(IDD_TRADEBAR);
    return TRUE;
}

// ---- ids and markets -------------------------------------------------------------

UINT CTradeBar::TransTradeTypeToID(TRADE_TYPE eType)
{
    // The type is the row index, so type 6 gives 524. Anything outside 0 to 7 gives
    // TRADEBAR_CMD_NONE.
    return (eType >= 0 && eType < 8) ? kMarkets[eType].nID : TRADEBAR_CMD_NONE;
}

TRADE_TYPE CTradeBar::TransIDToTradeType(UINT nID)
{
    // This is the inverse of TransTradeTypeToID: 526 gives type 2, and an unknown id gives
    // TRADE_TYPE_NONE.
    const int row = MarketRowOf(nID);
    return row < 0 ? TRADE_TYPE_NONE : row;
}

const TradeBarCtx* CTradeBar::GetTradeBarCtx(int nRow) const
{
    return (nRow >= 0 && nRow < m_arrCtx.GetSize()) ? m_arrCtx[nRow] : nullptr;
}

// Null is an ordinary answer: it means the market has not been opened yet or its form could not be
// created. Callers must test for it. The pointer stays owned by the row and dies when the row's
// form is rebuilt.
CTradeBarCtxBase* CTradeBar::GetTradeDlg(TRADE_TYPE eType) const
{
    if (eType < 0 || eType > 7) return nullptr;
    const TradeBarCtx* row = GetTradeBarCtx(eType);
    return row ? row->pDlg : nullptr;
}

CDealHelper* CTradeBar::GetTradeDlgDealHelper(TRADE_TYPE eType) const { return GetTradeDlg(eType); }

CTradeBarCtxInterface* CTradeBar::GetTradeDlgInterface(TRADE_TYPE eType) const { return GetTradeDlg(eType); }

CTradeBarCtxBase* GetBarTradeDlg(CTradeBar* pBar, TRADE_TYPE eType)
{
    return pBar ? pBar->GetTradeDlg(eType) : nullptr;
}

// ---- the context table -----------------------------------------------------------

void CTradeBar::InitTradeContext()
{
    // The rows receive their templates and class here, but no form; creating one is left to the
    // first switch. New slots start as null, so the delete in the loop is harmless on the first
    // run.
    m_arrCtx.SetSize(8);
    for (const MarketRow& m : kMarkets) {
        auto* row = new TradeBarCtx;
        SetTradeBarCtxContent(row, m.nID);
        const TRADE_TYPE t = TransIDToTradeType(m.nID);
        delete m_arrCtx[t];
        m_arrCtx[t] = row;
    }
}

// Returns 1 when the row's templates changed, and 0 when they were already right or there is no
// row. After a 1 the old form is gone, so the caller must create a new one before using pDlg.
int CTradeBar::SetTradeBarCtxContent(TradeBarCtx* pRow, UINT nID)
{
    if (!pRow) return 0;
    UINT tmpl = 0, alt = 0;
    const char* name = nullptr;
    for (const CtxContent& c : kContents) {
        if (c.nID != nID) continue;
        tmpl = c.nTemplate;
        alt = c.nTemplateAlt;
        name = c.lpszClass;
    }
    if (pRow->nIDTemplate == tmpl && pRow->nIDTemplateAlt == alt) return 0;
    if (pRow->pDlg) {
        // The window is destroyed while the form object is still whole, so its own message
        // handlers run during the teardown.
        if (pRow->pDlg->GetSafeHwnd()) pRow->pDlg->DestroyWindow();
        delete pRow->pDlg;
        pRow->pDlg = nullptr;
    }
    pRow->nIDTemplate = tmpl;
    pRow->nIDTemplateAlt = alt;
    pRow->lpszClassName = name;
    pRow->pClass = FindContextClass(name);
    return 1;
}

// Builds the row's form as a hidden child as wide as the bar; showing it is up to the caller. The
// row must have no form on entry, because pDlg is overwritten without being freed.
BOOL CTradeBar::CreateBarDlg(TradeBarCtx* pRow, int bAlternate)
{
    if (!pRow) return FALSE;
    try {
        CRuntimeClass* cls = FindContextClass(pRow->lpszClassName);
        if (cls) pRow->pClass = cls;
        CObject* obj = pRow->pClass ? pRow->pClass->CreateObject() : nullptr;
        auto* ctx = dynamic_cast<CTradeBarCtxBase*>(obj);
        // Creation can fail, or yield an object outside the form family. Deleting obj covers both,
        // since deleting null does nothing.
        if (!ctx) {
            delete obj;
            return FALSE;
        }
        // The row points at the form before its window is created, so code that runs during
        // creation can already reach it through GetTradeDlg, and the catch block can find it to
        // clean up.
        pRow->pDlg = ctx;
        ctx->SetIndicatorFlag(m_bIndicator);
        const UINT tmpl = bAlternate ? pRow->nIDTemplateAlt : pRow->nIDTemplate;
        if (!ctx->Create(tmpl, this)) {
            // A context without its window would be shown, sized and asked as
            // if it had one; it goes, and the next switch tries again.
            delete ctx;
            pRow->pDlg = nullptr;
            return FALSE;
        }
        CRect rcBar, rcCtx;
        GetWindowRect(&rcBar);
        ctx->GetWindowRect(&rcCtx);
        // The form keeps its template's height and takes the bar's width. It stays hidden, so a
        // market that is not active never flashes over the visible one.
        ctx->SetWindowPos(nullptr, 0, 0, rcBar.Width(), rcCtx.Height(), SWP_HIDEWINDOW | SWP_NOZORDER);
        SetResize(pRow->nIDTemplate, XT_RESIZE(0, 0), XT_RESIZE(1, 0));
        return ctx->GetSafeHwnd() != nullptr;
    } catch (...) {
        // A form that got its window before the exception is kept for later use, although the call
        // still reports failure. One without a window is removed, so the next switch can try
        // again.
        if (pRow->pDlg && !pRow->pDlg->GetSafeHwnd()) {
            delete pRow->pDlg;
            pRow->pDlg = nullptr;
        }
        return FALSE;
    }
}

// ---- market switching ------------------------------------------------------------

void CTradeBar::ChangeTrade(UINT nID)
{
    // Asking for the active market is not filtered out here. OnInitDialog relies on that, since it
    // passes the current command to get the first form created.
    if (!IsValidTrade(nID) || m_arrCtx.IsEmpty()) return;
    SwitchTo(nID);
}

// Callers have already checked the id and that the context table is filled. The order matters:
// hide the old form, settle the market, set m_eTrade, create or refresh the form, and show it
// last.
void CTradeBar::SwitchTo(UINT nID)
{
    CDealMgr* mgr = DealMgr();
    CString keptTSID;
    if (CTradeBarCtxBase* old = GetActiveTradeDlg()) {
        if (old->GetSafeHwnd()) old->ShowWindow(SW_HIDE);
        // Read before m_eTrade changes, because afterwards GetActiveTradeDlg would answer with the
        // new market's form.
        keptTSID = old->m_strTSID;
    }

    // Bar modes 2 and 4 show a market the service's accounts can trade: the
    // first allowed row at or after the requested one (mode 4 keeps it).
    const int mode = TRADEBAR_MODE;
    if (mode == 2 || mode == 4) {
        const DWORD bits = ActiveAccountBits();
        int row = MarketRowOf(nID);
        if (row >= 0 && !(mode == 4 && bits)) {
            // In mode 2, a request for 521 with account bits 0x10 starts at row 1, passes rows 1
            // to 5 and stops at row 6, so 524 opens. The search does not wrap: with bits 0x01 the
            // same request finds nothing and stays at 521.
            for (; row < 8; ++row) {
                if (kMarkets[row].dwBit & bits) {
                    nID = kMarkets[row].nID;
                    break;
                }
            }
        }
    }

    const TRADE_TYPE t = TransIDToTradeType(nID);
    TradeBarCtx* row = (t >= 0 && t < m_arrCtx.GetSize()) ? m_arrCtx[t] : nullptr;
    if (!row) return;
    // Set before the form is created, because its set-up may switch the bar again. Comparing
    // m_eTrade with t afterwards is how this call learns that a nested switch has taken over.
    m_eTrade = t;

    if (!row->pDlg) {
        if (!CreateBarDlg(row, 0)) return;
        row->pDlg->SetBarMode(mode);
        // A new form that finds no account for its market hands the bar to
        // another one while it is set up; showing it now would lay it over
        // the market that took its place.
        if (m_eTrade != t) return;
    } else if (mode != 2 && mode != 4) {
        row->pDlg->SetBarMode(mode);
    } else {
        // The state is saved first, because the next call may destroy the form that holds it. A
        // form without a window has no state to save, so the command id stands in.
        const int kept = row->pDlg->GetSafeHwnd() ? row->pDlg->SaveSwitchState() : static_cast<int>(nID);
        if (SetTradeBarCtxContent(row, nID)) {
            if (!CreateBarDlg(row, 0)) return;
            row->pDlg->RestoreSwitchState(kept);
        }
        row->pDlg->SetBarMode(mode);
        if (m_eTrade != t) return;
    }

    CTradeBarCtxBase* ctx = row->pDlg;
    // A form that already has an account keeps it; a fresh one inherits that of the form just
    // hidden.
    if (ctx->m_strTSID.IsEmpty()) ctx->m_strTSID = keptTSID;
    TradeDefaultSetting rec;
    if (mgr) mgr->GetTradeDefaultSetting(keptTSID, rec);
    ctx->ApplyDefaultSetting(rec.AutoOffset);

    ctx->ShowWindow(SW_SHOW);
    // Done once the form exists, since its minimum size counts from now on and may exceed the
    // bar's present height.
    GrowToForms();
    if (m_bQuote) {
        ReBuildQuoteColumn();
        // Posted and not sent, so the quotes are refreshed after the switch has returned and the
        // new columns are in place.
        PostMessage(WM_TRADEBAR_CMD, static_cast<WPARAM>(TBC_QUOTE_REFRESH), 0);
    }
    // Types 1 to 4 are commands 521, 526, 522 and 523, the futures and options markets.
    if (BrokerType() == 8 && t >= 1 && t <= 4)
        ctx->PostMessage(WM_TRADEBAR_CMD, static_cast<WPARAM>(TBC_NO_ACCOUNTS), 0);
    if (t == 7) tradebar::ShowTT11Hint(mgr, ctx);
}

void CTradeBar::ChangeTrade(TRADE_TYPE eType, BOOL bForce)
{
    // Here a market that is not allowed is refused, not replaced. With account bits 0x03 and a
    // support mask of 0x02, types 1 and 2 pass but type 0 does not.
    if (TRADEBAR_MODE == 2 && eType >= 0 && eType < 8) {
        const DWORD bits = ActiveAccountBits() & m_dwSupportTrade;
        if (!(kMarkets[eType].dwBit & bits)) return;
    }
    // With bForce the whole switch runs again for the active market, which also re-applies its
    // default setting.
    if (eType == m_eTrade && !bForce) return;
    const UINT nID = TransTradeTypeToID(eType);
    if (!IsValidTrade(nID) || m_arrCtx.IsEmpty()) return;
    SwitchTo(nID);
}

void CTradeBar::ChangeTrade(TRADE_TYPE eType, CString strTSID)
{
    if (eType == m_eTrade) return;
    // Must be read before the switch, which creates a missing form. The given account goes only to
    // a market opened for the first time; a form that existed keeps the account the user left in
    // it.
    const bool existed = GetTradeDlg(eType) != nullptr;
    ChangeTrade(eType, FALSE);
    if (existed) return;
    // Fetched after the switch, because in mode 2 the bar may have landed on a different market
    // from the one requested.
    if (CDealHelper* helper = GetActiveTradeDlgDealHelper()) {
        CDealMgr* mgr = DealMgr();
        const int state = mgr ? static_cast<int>(mgr->TradeConnState()) : 0;
        helper->HandleAccount(strTSID, (state == 2 || state == 3) ? 1 : 0, 0);
    }
}

void CTradeBar::ChangeTradeBarDlg(UINT nID)
{
    // The market's own row: a command never puts its context into another
    // market's row.
    if (!IsValidTrade(nID) || m_arrCtx.IsEmpty()) return;
    TradeBarCtx* row = m_arrCtx[TransIDToTradeType(nID)];
    // A result of 0 means the templates already match, and the existing form is left alone. After
    // a 1 the row is empty, as CreateBarDlg requires.
    if (!row || !SetTradeBarCtxContent(row, nID)) return;
    if (!CreateBarDlg(row, 0)) return;
    CTradeBarCtxBase* ctx = row->pDlg;
    CDealMgr* mgr = DealMgr();
    const CString tsid = mgr ? mgr->GetActServiceTSID() : CString();
    if (ctx->m_strTSID.IsEmpty()) ctx->m_strTSID = tsid;
    TradeDefaultSetting rec;
    if (mgr) mgr->GetTradeDefaultSetting(tsid, rec);
    ctx->ApplyDefaultSetting(rec.AutoOffset);
    ctx->ShowWindow(SW_SHOW);
    ReBuildQuoteColumn();
    PostMessage(WM_TRADEBAR_CMD, static_cast<WPARAM>(TBC_QUOTE_REFRESH), 0);
}

// Rebuilds the open forms from the normal or the alternate template, for example 532 or 538 for
// command 521. Markets not opened yet are skipped. The rebuilt forms start hidden and without the
// old entries, and a failed one leaves its row empty for the next switch.
int CTradeBar::BarWrap(int bAlternate)
{
    for (INT_PTR i = 0; i < m_arrCtx.GetSize(); ++i) {
        TradeBarCtx* row = m_arrCtx[i];
        if (!row || !row->pDlg || !row->pDlg->GetSafeHwnd()) continue;
        row->pDlg->DestroyWindow();
        delete row->pDlg;
        row->pDlg = nullptr;
        CreateBarDlg(row, bAlternate);
    }
    return 1;
}

// ---- broadcasts ------------------------------------------------------------------

void CTradeBar::DoPropExchange(CXTPPropExchange* pPX)
{
    if (!pPX) return;
    // Hidden forms take part as well as the active one; markets without a form or window are
    // passed over. VXQTabChanged and SetBucket follow the same rule.
    for (INT_PTR i = 0; i < m_arrCtx.GetSize(); ++i)
        if (CTradeBarCtxBase* ctx = GetTradeDlg(static_cast<TRADE_TYPE>(i)); ctx && ctx->GetSafeHwnd())
            ctx->DoPropExchange(pPX);
}

void CTradeBar::VXQTabChanged()
{
    for (INT_PTR i = 0; i < m_arrCtx.GetSize(); ++i)
        if (CTradeBarCtxBase* ctx = GetTradeDlg(static_cast<TRADE_TYPE>(i)); ctx && ctx->GetSafeHwnd())
            ctx->OnQuoteTabChanged();
}

void CTradeBar::SetBucket()
{
    for (INT_PTR i = 0; i < m_arrCtx.GetSize(); ++i)
        if (CTradeBarCtxBase* ctx = GetTradeDlg(static_cast<TRADE_TYPE>(i)); ctx && ctx->GetSafeHwnd())
            ctx->OnSetBucket();
}

// ---- window ----------------------------------------------------------------------

void CTradeBar::DoDataExchange(CDataExchange* pDX)
{
    CXTResizeDialog::DoDataExchange(pDX);
    // DDX_Control cannot bind a control that is not in the template. Without the list, m_listQuote
    // has no window, which is why the code that places it tests GetSafeHwnd first.
    if (GetDlgItem(IDC_TB_QUOTELIST)) DDX_Control(pDX, IDC_TB_QUOTELIST, m_listQuote);
}

// The steps depend on each other: the fonts exist before the list uses one, the list gets its
// height before it is placed, and the context table is filled before ChangeTrade, which does
// nothing on an empty table.
BOOL CTradeBar::OnInitDialog()
{
    CXTResizeDialog::OnInitDialog();
    InitFont();
    ReCalcLayout();
    InitQuoteList();
    InitTradeContext();
    ChangeTrade(TradeCmdID());

    // Without the indicator, the bar gives up the height of the form's status label. In modes 1, 2
    // and 4 the next block then sets the size afresh from the forms.
    if (!m_bIndicator) {
        if (CTradeBarCtxBase* ctx = GetActiveTradeDlg(); ctx && ctx->m_lblStatus.GetSafeHwnd()) {
            CRect rcLabel, rcBar;
            ctx->m_lblStatus.GetWindowRect(&rcLabel);
            GetWindowRect(&rcBar);
            SetWindowPos(nullptr, 0, 0, rcBar.Width(), rcBar.Height() - rcLabel.Height(), SWP_NOMOVE | SWP_NOZORDER);
        }
    }
    if (TRADEBAR_MODE == 1 || TRADEBAR_MODE == 2 || TRADEBAR_MODE == 4) {
        const CSize size = GetMinMaxSize();
        SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER);
    }
    // Registered last, when the forms and columns that the notifications touch are ready.
    // OnDestroy removes both registrations.
    if (CStockMgr2* stocks = StockMgr()) stocks->AddNotifyWnd(m_hWnd, 1);
    if (CDealMgr* mgr = DealMgr()) mgr->AddNotifyWnd(m_hWnd);
    return TRUE;
}

void CTradeBar::OnDestroy()
{
    // Notifications stop first, while m_hWnd is still valid and before the forms they would reach
    // are deleted.
    if (CStockMgr2* stocks = StockMgr()) stocks->RemoveNotifyWnd(m_hWnd);
    if (CDealMgr* mgr = DealMgr()) mgr->RemoveNotifyWnd(m_hWnd);
    delete m_pLayout;
    m_pLayout = nullptr;
    ResetMarketInfo();
    for (INT_PTR i = 0; i < m_arrCtx.GetSize(); ++i) {
        TradeBarCtx* row = m_arrCtx[i];
        if (!row) continue;
        if (row->pDlg && row->pDlg->GetSafeHwnd()) row->pDlg->DestroyWindow();
        delete row->pDlg;
        delete row;
    }
    // Emptying the table makes GetTradeDlg answer null from here on and leaves the destructor
    // nothing to free a second time.
    m_arrCtx.RemoveAll();
    CXTResizeDialog::OnDestroy();
}

// Claims the background as erased. The WM_PAINT branch in WindowProc fills it instead, which
// avoids painting it twice and flickering.
BOOL CTradeBar::OnEraseBkgnd(CDC*) { return TRUE; }

// The owner may have been destroyed before the bar, so its handle is checked with Windows. Callers
// treat null as nobody to tell.
CWnd* CTradeBar::ResolveOwner() const
{
    CWnd* owner = GetOwner();
    return (owner && ::IsWindow(owner->GetSafeHwnd())) ? owner : nullptr;
}

LRESULT CTradeBar::OnKickIdle(WPARAM, LPARAM)
{
    // Passes the idle moment on to the child windows, so toolbars and command bars inside the
    // forms can refresh their enabled and checked states.
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, 0, 0);
    return 0;
}

// The market commands of the host's menus and command bars, and the bar's own
// gallery: always offered, the active market's command checked.
void CTradeBar::OnUpdateTradeCmd(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(TRUE);
    pCmdUI->SetCheck(pCmdUI->m_nID == TradeCmdID() ? 1 : 0);
}

void CTradeBar::OnTradeCmd(UINT nID)
{
    // Choosing the active market again does nothing, and the owner is not notified.
    if (nID == TradeCmdID()) return;
    ChangeTrade(nID);
    if (CWnd* owner = ResolveOwner())
        owner->SendMessage(WM_TRADEBAR_CMD, static_cast<WPARAM>(TBC_MARKET_CHANGED), reinterpret_cast<LPARAM>(this));
}

// A case that returns ends the message in the bar; one that breaks passes it to the owner, with
// lParam possibly replaced. Unknown codes are passed on unchanged, and without an owner the answer
// is 0.
LRESULT CTradeBar::OnTradeCtxCommand(WPARAM wParam, LPARAM lParam)
{
    CWnd* owner = ResolveOwner();
    const int code = static_cast<int>(static_cast<INT_PTR>(wParam));
    switch (code) {
    case TBC_PRODUCTS_REBUILT:
        // The values are the group types of the two product trees: 5 for options and 10 for
        // futures.
        if (lParam == 5) UpdateActiveFutOptProduct(0);
        else if (lParam == 10) UpdateActiveFutOptProduct(1);
        return 1;
    case TBC_QUOTE_REFRESH:
        if (m_bQuote) {
            AdjustColWidth();
            UpdateQuote(wParam, lParam);
        }
        return 1;
    // The owner receives the bar's own address in place of the sender's lParam.
    case TBC_HOST_BAR: lParam = reinterpret_cast<LPARAM>(this); break;
    case TBC_ACCOUNT_SYNC: {
        CDealMgr* mgr = DealMgr();
        CTradePriceSetting* setting = mgr ? mgr->GetTradeSetting() : nullptr;
        auto* acc = reinterpret_cast<AccInfo*>(lParam);
        if (!setting || !setting->GetViewSyncAccTrade() || !acc) return 1;
        // An account is taken over only if its type suits the active market. Otherwise the message
        // ends here and the owner does not see it.
        const bool fits = m_eTrade >= 0 && m_eTrade <= 7 &&
                          markets::AccountFitsDeal(acc->nType, CTradeUtility::TransTypeToDeal(m_eTrade));
        CTradeBarCtxBase* ctx = GetActiveTradeDlg();
        if (!fits || !ctx) return 1;
        // The length is capped at the field's size, so an id that fills the whole field without a
        // terminating null is still read correctly.
        ctx->SetAccount(CString(acc->szAccID, static_cast<int>(strnlen(acc->szAccID, sizeof acc->szAccID))));
        break;
    }
    case TBC_REFILL_ACCOUNTS:
        if (CTradeBarCtxBase* ctx = GetActiveTradeDlg()) ctx->FillAccountList();
        break;
    default: break;
    }
    return owner ? owner->SendMessage(WM_TRADEBAR_CMD, wParam, lParam) : 0;
}

// ---- quote strip, sizing ---------------------------------------------------------

void CTradeBar::InitFont()
{
    LOGFONT lf{};
    if (HFONT base = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT))) ::GetObject(base, sizeof lf, &lf);
    const int height = CTradeUtility::ScaleByDPI(14);
    // The sign of the base font is kept, because in a LOGFONT a negative height measures the
    // characters and a positive one the whole cell. A height of 0, as when no base font was found,
    // counts as negative.
    lf.lfHeight = lf.lfHeight < 1 ? -height : height;
    // A CFont must let go of its old handle before it can create a new one, so this allows
    // InitFont to run again.
    m_fontRegular.DeleteObject();
    m_fontBold.DeleteObject();
    m_fontRegular.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fontBold.CreateFontIndirect(&lf);
}

int CTradeBar::CalcQuoteItemHeight()
{
    CClientDC dc(this);
    CSize size = dc.GetTextExtent(CString("\xb0\xea", 2));  // the double-byte 國, measured whole
    // Adds a fifth for spacing and drops the fraction: a text height of 16 gives 19.
    // WM_MEASUREITEM reports the same value, so the rows and the strip height agree.
    return static_cast<int>(size.cy * 1.2);
}

void CTradeBar::ReCalcLayout()
{
    if (!m_listQuote.GetSafeHwnd()) return;
    CRect rcList;
    m_listQuote.GetWindowRect(&rcList);
    ScreenToClient(&rcList);
    const int row = CalcQuoteItemHeight();
    // Without a header, a third row's height stands in for it. With a header of 20 and rows of 19
    // the strip is 58 high.
    int height = row * 3;
    if (CHeaderCtrl* header = m_listQuote.GetHeaderCtrl(); header && header->GetSafeHwnd()) {
        CRect rcHeader;
        header->GetWindowRect(&rcHeader);
        height = rcHeader.Height() + row * 2;
    }
    // The bar changes by the same amount as the list, so the room above the strip stays the same.
    // Going from 70 to 58 gives -12 and makes the bar 12 shorter.
    const int change = height - rcList.Height();
    m_listQuote.SetWindowPos(nullptr, 0, 0, rcList.Width(), height, SWP_NOMOVE | SWP_NOZORDER);
    CRect rcBar;
    GetWindowRect(&rcBar);
    SetWindowPos(nullptr, 0, 0, rcBar.Width(), rcBar.Height() + change, SWP_NOMOVE | SWP_NOZORDER);
}

int CTradeBar::InitQuoteList()
{
    CWnd* parent = GetParent();
    if (!parent || !m_listQuote.GetSafeHwnd()) return 0;
    CRect rcParent, rcBar, rcList;
    parent->GetClientRect(&rcParent);
    GetWindowRect(&rcBar);
    m_listQuote.GetWindowRect(&rcList);
    // With the strip switched off, the list is disabled and hidden, and the bar is shortened by
    // its height so no empty band remains.
    if (!m_bQuote) {
        m_listQuote.EnableWindow(FALSE);
        m_listQuote.ShowWindow(SW_HIDE);
        SetWindowPos(nullptr, 0, 0, rcParent.Width(), rcBar.Height() - rcList.Height(), SWP_NOMOVE | SWP_NOZORDER);
        return 1;
    }
    SetWindowPos(nullptr, 0, 0, rcParent.Width(), rcBar.Height(), SWP_NOMOVE | SWP_NOZORDER);
    // Leaves one pixel below the strip: in a bar 300 high, a list of 58 starts at 241 and ends at
    // 299. GetMinMaxSize adds the same pixel.
    m_listQuote.SetWindowPos(nullptr, 0, rcBar.Height() - rcList.Height() - 1, rcParent.Width(), rcList.Height(),
                             SWP_NOZORDER);
    m_listQuote.SetExtendedStyle(0x421);
    // A window can be attached to m_headerQuote only once, so a repeated call skips this block.
    if (CHeaderCtrl* header = m_listQuote.GetHeaderCtrl();
        header && header->GetSafeHwnd() && !m_headerQuote.GetSafeHwnd()) {
        m_headerQuote.SubclassWindow(header->GetSafeHwnd());
        m_headerQuote.SetTheme(new CQuoteHeaderTheme(0));
    }
    m_listQuote.SetFont(&m_fontRegular);
    Init();
    SetResize(IDC_TB_QUOTELIST, XT_RESIZE(0, 1), XT_RESIZE(1, 1));
    ReBuildQuoteColumn();
    return 1;
}

void CTradeBar::OnSize(UINT nType, int cx, int cy)
{
    CXTResizeDialog::OnSize(nType, cx, cy);
    // Hidden forms are widened too, so they already fit when a switch shows them. Heights stay as
    // they are. During creation the table is still empty and the loop does nothing.
    for (INT_PTR i = 0; i < m_arrCtx.GetSize(); ++i) {
        CTradeBarCtxBase* ctx = GetTradeDlg(static_cast<TRADE_TYPE>(i));
        if (!ctx || !ctx->GetSafeHwnd()) continue;
        CRect rc;
        ctx->GetWindowRect(&rc);
        ctx->SetWindowPos(nullptr, 0, 0, cx, rc.Height(), SWP_NOMOVE | SWP_NOZORDER);
    }
    if (m_headerQuote.GetSafeHwnd()) {
        CRect rc;
        m_headerQuote.GetWindowRect(&rc);
        m_headerQuote.SetWindowPos(nullptr, 0, 0, cx, rc.Height(), SWP_NOMOVE | SWP_NOZORDER);
    }
}

void CTradeBar::GrowToForms()
{
    const int mode = TRADEBAR_MODE;
    if ((mode != 1 && mode != 2 && mode != 4) || !GetSafeHwnd()) return;
    const CSize want = GetMinMaxSize();
    CRect rc;
    GetWindowRect(&rc);
    // The bar only grows here. A bar of 600 by 200 that needs 500 by 240 becomes 600 by 240, and
    // opening a smaller form later does not shrink it.
    if (want.cx <= rc.Width() && want.cy <= rc.Height()) return;
    SetWindowPos(nullptr, 0, 0, std::max<int>(want.cx, rc.Width()), std::max<int>(want.cy, rc.Height()),
                 SWP_NOMOVE | SWP_NOZORDER);
}

// Width and height are maximised separately over the forms that have a window, hidden ones
// included. Forms of 500 by 180 and 420 by 220 give 500 by 220, so switching between them needs no
// resize.
CSize CTradeBar::GetMinMaxSize()
{
    CSize best(0, 0);
    for (INT_PTR i = 0; i < m_arrCtx.GetSize(); ++i) {
        CTradeBarCtxBase* ctx = GetTradeDlg(static_cast<TRADE_TYPE>(i));
        if (!ctx || !ctx->GetSafeHwnd()) continue;
        const CSize size = ctx->GetMinSize();
        best.cx = std::max(best.cx, size.cx);
        best.cy = std::max(best.cy, size.cy);
    }
    // With no form measured yet, the present size is returned, so callers that apply the result
    // leave the bar unchanged.
    if (best.cx == 0 || best.cy == 0) {
        CRect rc;
        GetWindowRect(&rc);
        return CSize(rc.Width(), rc.Height());
    }
    // The quote strip sits below the forms at the bar's bottom edge: a bar only
    // as tall as its tallest form would lay the strip over the form's lower row.
    if (m_bQuote && m_listQuote.GetSafeHwnd() && (m_listQuote.GetStyle() & WS_VISIBLE)) {
        CRect rcList;
        m_listQuote.GetWindowRect(&rcList);
        best.cy += rcList.Height() + 1;
    }
    return best;
}

LRESULT CTradeBar::OnQDSDataNotify(WPARAM wParam, LPARAM lParam)
{
    CTradeBarCtxBase* ctx = GetActiveTradeDlg();
    // The two keys belong to the two rows of the strip. With neither set there is no symbol to
    // show, so the notification is dropped.
    if (ctx && (ctx->m_pStockKey[0] || ctx->m_pStockKey[1])) UpdateQuote(wParam, lParam);
    return 1;
}

void CTradeBar::UpdateActiveFutOptProduct(int bFutures)
{
    // The product list belongs to the market context that shows it: options
    // (market 3) or futures (market 1), the context of that class only.
    const TRADE_TYPE market = bFutures ? 1 : 3;
    CRuntimeClass* cls = CRuntimeClass::FromName(bFutures ? "CTradeBarFutures" : "CTradeBarOption");
    CTradeBarCtxBase* ctx = GetActiveTradeDlg();
    // The other two markets of these groups, types 2 and 4, get no update here. The class is
    // checked as well as the market, so the message cannot reach a form that does not keep such a
    // list.
    if (m_eTrade != market || !cls || !ctx || !ctx->IsKindOf(cls) || !ctx->GetSafeHwnd()) return;
    ctx->SendMessage(WM_TRADEBAR_CMD, static_cast<WPARAM>(TBC_PRODUCTS_REBUILT), bFutures ? 10 : 5);
}

namespace {

// A quote carries no price into a form whose price is not the user's to pick:
// the board-lot form in the fixed-price session, and the overseas form on an
// auction order.
bool TakesQuotePicks(TRADE_TYPE eTrade, CTradeBarCtxBase* pCtx)
{
    if (eTrade == 0)
        if (auto* board = dynamic_cast<CTradeBarStockBoard*>(pCtx); board && board->GetTradeType() == 2) return false;
    if (eTrade == 6)
        if (auto* hk = dynamic_cast<CTradeBarStockHK*>(pCtx); hk && hk->m_cbOrderType.GetSafeHwnd()) {
            // GetCurSel gives -1 when nothing is selected, and item data must not be read for
            // that. The pick is then allowed.
            const int sel = hk->m_cbOrderType.GetCurSel();
            if (sel >= 0 && static_cast<int>(hk->m_cbOrderType.GetItemData(sel)) == 10) return false;
        }
    return true;
}

}  // namespace

// Both the cursor and the double click ask this function, so the order cursor does not appear on a
// row whose double click would be refused here. Null means no pick, either by rule or because the
// row has no symbol.
CStockKey* CTradeBar::PickableQuoteRow(int nRow) const
{
    CStockMgr2* stocks = StockMgr();
    if (stocks && stocks->GetConnectState() != 2 && stocks->GetConnectState() != 3) return nullptr;
    // Type 4, command 523, takes no picks. The row test also catches the -1 that a hit test gives
    // outside the rows, before it could index the two keys.
    if (m_eTrade == 4 || nRow < 0 || nRow > 1) return nullptr;
    CTradeBarCtxBase* ctx = GetActiveTradeDlg();
    if (!ctx || !TakesQuotePicks(m_eTrade, ctx)) return nullptr;
    return ctx->m_pStockKey[nRow];
}

BOOL CTradeBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    // The order cursor says a double click here carries the cell's price into
    // the form; over any other cell, and with the strip switched off, the
    // window under the pointer shows its own.
    if (m_bQuote && m_listQuote.GetSafeHwnd()) {
        LVHITTESTINFO hit{};
        ::GetCursorPos(&hit.pt);
        m_listQuote.ScreenToClient(&hit.pt);
        m_listQuote.SubItemHitTest(&hit);
        NX_BS side = NX_BS('N');
        // A null price asks only whether the cell belongs to an order field; the double click
        // passes a string to receive the text.
        if (CStockKey* key = PickableQuoteRow(hit.iItem); key && IsOrderField(m_eTrade, key, hit.iSubItem, nullptr, side))
            if (HCURSOR cursor = ::LoadCursorA(TradeGetModuleInstance(), MAKEINTRESOURCE(IDC_TB_ORDER_CURSOR))) {
                ::SetCursor(cursor);
                // Returning TRUE ends the processing of the message, so the default handling does
                // not replace the cursor again.
                return TRUE;
            }
    }
    return CXTResizeDialog::OnSetCursor(pWnd, nHitTest, message);
}

void CTradeBar::OnDblclkQuoteList(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    if (m_listQuote.GetItemCount() == 0) return;
    auto* item = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    // A missing item becomes row -1, for which the key is null. The return below therefore comes
    // before item is used for its column.
    CStockKey* key = PickableQuoteRow(item ? item->iItem : -1);
    CTradeBarCtxBase* ctx = GetActiveTradeDlg();
    if (!key || !ctx) return;
    CString price;
    NX_BS side = NX_BS('N');
    if (!IsOrderField(m_eTrade, key, item->iSubItem, &price, side) || price.IsEmpty()) return;

    COrder pick;
    pick.eType = GetDealType();
    CString id;
    key->GetID(id);
    // In this market a single id names a spread of two products, and the order needs each leg
    // separately.
    if (m_eTrade == 2) {
        CString id1, id2;
        COrderUtil::FutureMID2TwoID(id, id1, id2);
        pick.strProdID = id1;
        pick.strProdID2 = id2;
    } else {
        pick.strProdID = id;
    }
    pick.fPrice = CStockMgr2::Str2Dbl(price);
    pick.ePT = NX_PT(0);
    // A cell that implies neither buying nor selling leaves the side at N, and the form's current
    // choice is used.
    if (side == NX_BS('N')) side = ctx->GetBS();
    pick.eBS = COrderUtil::GetTradeSetBS(pick.eType, side);
    // A pick moves the price and the side; the quantity is the user's. The
    // form's reading of it is taken only where the send reads the text as
    // sound: the form reads the field's leading number ("1e2" as 100), which
    // the pick would write back as a quantity the user never typed. Either
    // way the text stays as typed, so that a sound one keeps its decimals and
    // the send refuses an unsound one with the rule's message.
    const CString typed = ctx->TypedQuantityText();
    const bool sound = ctx->ReadTypedQuantity(nullptr) == markets::INPUT_OK;
    COrder form;
    // The order type and time condition are taken from the form, so a pick does not reset them. If
    // the form cannot build an order, the pick keeps the initial values of COrder for these
    // fields.
    if (ctx->MakeOrder(&form, 0)) {
        if (sound) {
            pick.nVol = form.nVol;
            pick.dVol = form.dVol;
        }
        pick.eTT = form.eTT;
        pick.eOT = form.eOT;
        if (m_eTrade == 6) pick.Kind = form.Kind;  // an overseas fixed amount stays one
    }
    ctx->OnQuotePick(&pick, 0, 0);
    // Puts the text back only if the pick changed it, and an empty field is not restored.
    if (!typed.IsEmpty() && ctx->TypedQuantityText() != typed) ctx->RetypeQuantity(typed);
}

LRESULT CTradeBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // These two messages go to the parent of an owner-drawn list, so they are matched by control
    // id. The measuring one can arrive while the dialog is being built, before m_listQuote is
    // attached.
    if (message == WM_DRAWITEM && wParam == IDC_TB_QUOTELIST) {
        DrawItem(reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return TRUE;
    }
    if (message == WM_MEASUREITEM && wParam == IDC_TB_QUOTELIST) {
        reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam)->itemHeight = static_cast<UINT>(CalcQuoteItemHeight());
        return TRUE;
    }
    if (message == WM_PAINT) {
        // Constructing CPaintDC also marks the area as painted; without it Windows would keep
        // sending WM_PAINT.
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        dc.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
        return 0;
    }
    return CXTResizeDialog::WindowProc(message, wParam, lParam);
}

// The return value is 1 whether or not something was picked. A choice shows only in strID and
// strName, which are left untouched when the menu is dismissed, so callers should clear them
// first.
int CTradeBar::TrackFuturesGallery(HWND hAnchor, CString& strID, CString& strName)
{
    // Labels by futures sub-group, one item per related product; every piece
    // of symbol data that is missing leaves the gallery emptier, never unshown.
    TradeBarMenu items;
    // Indexed like items, with blank records in the places of labels. For label, product, product,
    // label, product it has five entries, of which 0 and 3 are blank.
    std::vector<SymbolInfo> products;  // the record of each product item, by its item
    CStockMgr2* stocks = StockMgr();
    CZARazeveListMgr* lists = stocks ? stocks->GetZARazeveListMgr() : nullptr;
    GroupInfo top{};
    // Only the first top-level group of type 10 is used. Its sub-groups supply the labels, and the
    // first symbol of each sub-group leads to the related products.
    if (lists && lists->GetGroupCount(10, nullptr) > 0 && lists->GetGroupInfo(10, nullptr, 0, &top)) {
        ZAGroupHandle handle = lists->GetGroupHandle(10, top.szName);
        const int subs = handle ? lists->GetGroupCount(10, handle) : 0;
        for (int i = 0; i < subs; ++i) {
            GroupInfo sub{};
            if (!lists->GetGroupInfo(10, handle, i, &sub)) continue;
            // Command id 0 marks a label. It is added before the symbol lookup, so a sub-group
            // without symbols still shows its heading.
            items.push_back(TradeBarMenuItem{0, CString(sub.szText[0] ? sub.szText : sub.szName), FALSE, -1});
            ZAGroupHandle subHandle = lists->GetGroupHandle(10, sub.szName);
            const SymbolInfo* first = subHandle ? lists->GetGroupSymbolInfo(subHandle, 0) : nullptr;
            if (!first) continue;
            const CString firstID(first->szSymbolID, static_cast<int>(strnlen(first->szSymbolID, sizeof first->szSymbolID)));
            SymbolInfo* related = nullptr;
            int count = 0;
            if (QDGetRelation(firstID, 4, &related, &count) && related) {
                for (int k = 0; k < count; ++k) {
                    const SymbolInfo& rec = related[k];
                    int icon = -1;
                    ExtAttrRecord* attr = nullptr;
                    int attrs = 0;
                    const CString id(rec.szSymbolID, static_cast<int>(strnlen(rec.szSymbolID, sizeof rec.szSymbolID)));
                    if (QDGetExtendAttr(id, 2, &attr, &attrs) && attr && attrs > 0) {
                        ExtendAttrInfo info;
                        const CString text(attr[0].szText, static_cast<int>(strnlen(attr[0].szText, sizeof attr[0].szText)));
                        LoadExtAttrXml(info, text);
                        // The attribute counts icons from 1 and the menu from 0, so "3" gives 2.
                        // Text that is not a number reads as 0 and gives -1, the same as having no
                        // attribute.
                        icon = std::atoi(info.V2) - 1;
                    }
                    // The record array belongs to the caller. It is freed outside the test, so an
                    // array returned without usable entries is released too.
                    delete[] attr;
                    const CString name(rec.szText3, static_cast<int>(strnlen(rec.szText3, sizeof rec.szText3)));
                    items.push_back(TradeBarMenuItem{50602, name, FALSE, icon});
                    // Resizing to the menu's length fills the gaps left by labels, so the chosen
                    // menu index can be used directly on products.
                    products.resize(items.size());
                    products.back() = rec;
                }
            }
            // The records were copied into products, so nothing refers to this array once the menu
            // opens.
            delete[] related;
        }
    }
    CRect rcAnchor(0, 0, 0, 0);
    if (hAnchor) ::GetWindowRect(hAnchor, &rcAnchor);
    // In mode 2 the menu is placed at the anchor's top edge, otherwise at its bottom edge. Without
    // an anchor it opens at the screen's origin.
    const POINT at{rcAnchor.left, TRADEBAR_MODE == 2 ? rcAnchor.top : rcAnchor.bottom};
    int chosen = -1;
    // The upper bound is needed because products ends at the last product item; a label after that
    // has no entry.
    if (TrackTradeBarMenu(GetSafeHwnd(), items, at, &chosen) == 50602 && chosen >= 0 &&
        chosen < static_cast<int>(products.size())) {
        const SymbolInfo& rec = products[chosen];
        strID = CString(rec.szSymbolID, static_cast<int>(strnlen(rec.szSymbolID, sizeof rec.szSymbolID)));
        strName = CString(rec.szText3, static_cast<int>(strnlen(rec.szText3, sizeof rec.szText3)));
    }
    return 1;
}
