// The option combination page: start-up, the task panel, loading a product,
// Done, the notices; and the strategy table and two-leg classifier.
#include "strategy/SymbolDlgOptionM.h"

#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "frame/TradeConfigInfo.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "rivu/VxtButtonTheme.h"
#include "strategy/StrategyObj.h"
#include "strategy/StrategyTable.h"
#include "win/DC.h"
#include "win/DataExchange.h"

#include <cfloat>
#include <cmath>
#include <cstring>

// Turns a click on the strategy panel and two picked option cells into the legs, side and
// description that the search dialog reads back. Start-up wires the controls into the grid and
// fills the panel; LoadGroupItem then loads one product's strikes, and the grid handles painting,
// mouse and scrolling for the page. OnOK takes the legs from the grid into the result fields
// before it announces the pick. The classifier is static and needs no window, and a page without
// one can still build its table. The pooled target key is shared with the grid, so the grid must
// let go of it before it is released.
IMPLEMENT_DYNCREATE(CSymbolDlgOptionM, CDlgSearchBar)

BEGIN_MESSAGE_MAP(CSymbolDlgOptionM, CDlgSearchBar)
    ON_WM_DESTROY()
    ON_MESSAGE(XTPWM_TASKPANEL_NOTIFY, OnTaskPanelNotify)
    ON_COMMAND(IDC_LEGGRID_UP, ScrollUp)
    ON_COMMAND(IDC_LEGGRID_DOWN, ScrollDown)
    ON_COMMAND(IDC_LEGGRID_RESET, ResetLegs)
    ON_COMMAND(IDC_LEGGRID_PANEL, TogglePanel)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_WM_SHOWWINDOW()
    ON_NOTIFY(LVN_ITEMCHANGING, IDC_LEGGRID_ANALYSIS, OnListItemChanging)
    ON_MESSAGE(WM_USER + 100, OnQuoteNotify)
    ON_MESSAGE(WM_USER + 311, OnTradeCtxCommand)
END_MESSAGE_MAP()

BOOL CSymbolDlgOptionM::s_bPanelOpen = FALSE;

namespace {

constexpr UINT kStrategyPictures = 50807;  // the strategy pictures, 96 x 48 each
// Valid picture indexes are 0 to 14, the range that PayoffLine in StrategyType.cpp draws. An index
// outside it yields only the zero line.
constexpr int kPictureCount = 15;
constexpr UINT IDS_PRODUCTS_REBUILT = 49400;
// Where the grid goes when the template has no placeholder.
const RECT kDefaultGridArea = {88, 0, 245, 207};

}  // namespace

CSymbolDlgOptionM::CSymbolDlgOptionM(CWnd* pParent) : CDlgSearchBar(IDD, pParent) {
    // The panel's pictures are data of the panel object, so a page without a
    // window answers GetStrategyItemInfo too.
    m_wndTaskPanel.GetImageManager()->SetMaskColor(RGB(192, 192, 192));
    // The resource id must be the one StrategyType.cpp registers its painter under.
    m_wndTaskPanel.GetImageManager()->SetIconStrip(kStrategyPictures, kPictureCount, CSize(96, 48));
}

// A page that never had a window gets no OnDestroy, so the key is released here as well. After
// OnDestroy the pointer is already null and nothing is released twice.
CSymbolDlgOptionM::~CSymbolDlgOptionM() {
    m_grid.SetTargetKey(nullptr);
    if (m_pTargetKey && StockMgr()) StockMgr()->DelPoolStockKey(m_pTargetKey);
    m_pTargetKey = nullptr;
}

// ---- strategy table and classifier --------------------------------------------------

int CSymbolDlgOptionM::BuildStrategyTable(int bFillPanel) {
    // Remembers only the first link reported while the table is filled, because that is the
    // strategy selected at start.
    CXTPTaskPanelGroupItem* first = nullptr;
    FillStrategyTable(bFillPanel ? &m_wndTaskPanel : nullptr, m_mapStrategyClass,
                      [&](CXTPTaskPanelGroupItem* link, const StrategyTableItem&, int) {
                          if (!first) first = link;
                      });
    if (bFillPanel) {
        if (first) {
            first->SetItemSelected(TRUE);
            m_wndTaskPanel.SetFocusedItem(first);
            // With a window, this click comes back as XTP_TPN_CLICK and ends in the grid's
            // ChooseStrategy. The grid must therefore have its controls and strategy source before
            // the panel is filled.
            m_wndTaskPanel.OnClick(first);
        }
        if (CXTPTaskPanelGroup* g0 = m_wndTaskPanel.GetAt(0)) g0->SetExpanded(TRUE);
    }
    return 1;
}

// Rebuilds the list from the live panel on each call and returns a reference to the page's own
// array, so a later call replaces what an earlier caller still holds. A group with two items gives
// three rows: the group with picture -1, then its items.
const CArray<CSymbolDlgOptionM::PanelEntry, const CSymbolDlgOptionM::PanelEntry&>&
CSymbolDlgOptionM::GetPanelEntries() const {
    m_arrPanel.RemoveAll();
    auto& panel = const_cast<CXTPTaskPanel&>(m_wndTaskPanel);
    for (int g = 0; g < panel.GetGroupCount(); ++g) {
        CXTPTaskPanelGroup* group = panel.GetAt(g);
        m_arrPanel.Add(PanelEntry{group->GetID(), -1, 1, group->GetCaption()});
        for (int i = 0; i < group->GetItemCount(); ++i) {
            CXTPTaskPanelGroupItem* item = group->GetAt(i);
            m_arrPanel.Add(PanelEntry{item->GetID(), item->GetIconIndex(), 0, item->GetCaption()});
        }
    }
    return m_arrPanel;
}

// Missing legs or symbols count as not expiring together. The week codes are worked out for the
// pair before either key is formed, so a key belongs to this comparison and should not be kept for
// another one.
int CSymbolDlgOptionM::IsSameExpiry(const OptionLegItem* a, const OptionLegItem* b) {
    if (!a || !b || !a->pSymbol || !b->pSymbol) return 0;
    int ca = 6, cb = 6;
    CStrategyObj::GetLegWeekCodes(a, b, &ca, &cb);
    return CStrategyObj::ExpiryKey(a, ca) == CStrategyObj::ExpiryKey(b, cb) ? 1 : 0;
}

// The decision tree reads only the properties it tests, so two given legs
// always name a strategy.
int CSymbolDlgOptionM::IdentifyStrategy(OptionLegItem* leg1, OptionLegItem* leg2) {
    // A leg without a symbol is treated like a null leg, since every later test reads the symbol.
    if (!leg1 || !leg2 || !leg1->pSymbol || !leg2->pSymbol) return 0;
    OptionLegItem* A = leg1;
    OptionLegItem* B = leg2;
    const bool buyA = A->bBuy != 0, buyB = B->bBuy != 0;
    const bool callA = A->pSymbol->m_bCall != 0, callB = B->pSymbol->m_bCall != 0;
    // Strikes are compared as text here, so equality depends on both records spelling the strike
    // the same way. Only the spread branch at the end converts them to numbers.
    if (A->pSymbol->m_strStrike == B->pSymbol->m_strStrike) {
        if (IsSameExpiry(A, B)) {
            if (buyA == buyB) return buyA ? IDS_STRATEGY_LONG_STRADDLE : IDS_STRATEGY_SHORT_STRADDLE;
            // The sides differ here, so exactly one leg is bought, and its type alone decides: a
            // bought call gives a reversal, a bought put a conversion.
            const bool boughtIsCall = buyA ? callA : callB;
            return boughtIsCall ? IDS_STRATEGY_REVERSAL : IDS_STRATEGY_CONVERSION;
        }
        int ca = 6, cb = 6;
        CStrategyObj::GetLegWeekCodes(A, B, &ca, &cb);
        // N is the leg with the smaller expiry key. The keys cannot be equal here, because
        // IsSameExpiry has just compared them using the same week codes.
        OptionLegItem* N = CStrategyObj::ExpiryKey(A, ca) < CStrategyObj::ExpiryKey(B, cb) ? A : B;
        const bool callN = N->pSymbol->m_bCall != 0;
        // The side and type of N name the calendar; the other leg is not consulted. Selling the
        // call with the smaller key gives a long call calendar, buying it a short call calendar.
        if (N->bBuy != 0) return callN ? IDS_STRATEGY_SHORT_CALL_CALENDAR : IDS_STRATEGY_SHORT_PUT_CALENDAR;
        return callN ? IDS_STRATEGY_LONG_CALL_CALENDAR : IDS_STRATEGY_LONG_PUT_CALENDAR;
    }
    // From here on the strikes differ. Two legs on the same side are a strangle whatever their
    // expiries or types, so this test must come before the spread tests.
    if (buyA == buyB) return buyA ? IDS_STRATEGY_LONG_STRANGLE : IDS_STRATEGY_SHORT_STRANGLE;
    if (callA != callB) {
        const bool boughtIsCall = buyA ? callA : callB;
        return boughtIsCall ? IDS_STRATEGY_REVERSAL : IDS_STRATEGY_CONVERSION;
    }
    // Numbers are needed for the order: as text "9900" sorts after "10000", as a number before it.
    const double kA = CStockMgr2::Str2Dbl(A->pSymbol->m_strStrike), kB = CStockMgr2::Str2Dbl(B->pSymbol->m_strStrike);
    // L is the leg with the lower strike, and its side and type name the spread. Buying the 17000
    // call and selling the 17200 call gives a bull call spread; selling the 17000 put and buying
    // the 17200 put gives a bear put spread.
    OptionLegItem* L = kB < kA ? B : A;
    const bool buyL = L->bBuy != 0, callL = L->pSymbol->m_bCall != 0;
    if (buyL) return callL ? IDS_STRATEGY_BULL_CALL : IDS_STRATEGY_BULL_PUT;
    return callL ? IDS_STRATEGY_BEAR_CALL : IDS_STRATEGY_BEAR_PUT;
}

// Looks the strategy up in this page's panel, so the panel must have been filled with
// BuildStrategyTable(1) first; the class map alone gives no caption or picture.
CXTPImageManagerIcon* CSymbolDlgOptionM::GetStrategyItemInfo(CStrategyObj* pStrategy, CString* pCaption) {
    return LegGridStrategyItemInfo(&m_wndTaskPanel, pStrategy, pCaption);
}

// ---- window ------------------------------------------------------------------------------

void CSymbolDlgOptionM::DoDataExchange(CDataExchange* pDX) {
    // The controls are bound here, before OnInitDialog passes their addresses to the grid and
    // resizes them.
    CDlgSearchBar::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LEGGRID_UP, m_btnUp);
    DDX_Control(pDX, IDC_LEGGRID_DOWN, m_btnDown);
    DDX_Control(pDX, IDC_LEGGRID_RESET, m_btnReset);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDC_LEGGRID_BUYBOX, m_boxBuy);
    DDX_Control(pDX, IDC_LEGGRID_SELLBOX, m_boxSell);
    DDX_Control(pDX, IDC_LEGGRID_TYPE, m_stType);
    DDX_Control(pDX, IDC_LEGGRID_PANEL, m_btnPanel);
    DDX_Control(pDX, IDC_LEGGRID_ANALYSIS, m_listAnalysis);
}

BOOL CSymbolDlgOptionM::OnInitDialog() {
    CDlgSearchBar::OnInitDialog();
    m_grid.Attach(this);
    m_grid.SetControls(&m_btnUp, &m_btnDown, &m_btnOK, &m_stType, &m_listAnalysis);
    // The grid gets the addresses of the map and the panel, both still empty at this point. They
    // are filled below, and the first click during that filling already relies on this link.
    m_grid.SetStrategySource(&m_mapStrategyClass, &m_wndTaskPanel);

    for (CXTButton* b : {&m_btnReset, &m_btnOK}) {
        b->SetXButtonStyle(0x1010, FALSE);
        b->SetTheme(new CVxtButtonTheme(1));
    }
    // Done starts disabled, and LoadGroupItem disables it again for every product, because legs
    // picked earlier no longer apply.
    m_btnOK.EnableWindow(FALSE);
    m_boxBuy.SetColors(GetColor(2), GetColor(0));
    m_boxSell.SetColors(GetColor(3), GetColor(1));

    // The picture reaches to the panel button, keeping its place.
    CRect pic, btn;
    m_stType.GetWindowRect(&pic);
    ScreenToClient(&pic);
    m_btnPanel.GetWindowRect(&btn);
    ScreenToClient(&btn);
    // The extra pixel makes the picture overlap the button's left edge: with the picture at x = 10
    // and the button at 100 the width is 91, covering 10 to 100. The height brings both bottoms
    // level.
    m_stType.MoveWindow(pic.left, pic.top, btn.left - pic.left + 1, btn.bottom - pic.top);
    m_btnPanel.SetTheme(new CXTButtonThemeOffice2003);

    // The panel window must exist before the table is filled. If it cannot be created the dialog
    // is cancelled and the rest of start-up is skipped.
    if (!CreateTaskPanel() || !BuildStrategyTable(1)) {
        CDialog::OnCancel();
        return TRUE;
    }
    m_grid.CreateToolTips();
    m_grid.LayoutGrid(m_grid.GetGridArea(kDefaultGridArea, IsIndexOptionProduct()));
    m_grid.SetupScrollButtons();
    CLegGrid::InitAnalysisList(&m_listAnalysis);
    // Paired with RemoveNotifyWnd in DestroyWindow.
    if (CStockMgr2* mgr = StockMgr()) mgr->AddNotifyWnd(m_hWnd, 1);
    // Posted rather than called, so the toggle runs after start-up has finished. The panel was
    // created disabled, which makes this toggle an opening one.
    if (s_bPanelOpen) PostMessage(WM_COMMAND, IDC_LEGGRID_PANEL);
    return FALSE;
}

int CSymbolDlgOptionM::CreateTaskPanel() {
    CRect btn, client;
    m_btnPanel.GetWindowRect(&btn);
    ScreenToClient(&btn);
    GetClientRect(&client);
    // The panel begins two pixels right of the button and ends kPanelWidth from it, so it is 154
    // pixels wide inside the 156 the page grows by.
    const CRect rc(btn.right + 2, client.top, btn.right + kPanelWidth, client.bottom);
    if (!m_wndTaskPanel.Create(0x46800000, rc, this, IDC_LEGGRID_TASKPANEL)) return 0;
    m_wndTaskPanel.SetOwner(this);
    CLegGrid::StyleStrategyPanel(m_wndTaskPanel);
    // The enabled state doubles as the open flag: TogglePanel and OnShowWindow both ask
    // IsWindowEnabled. Enabling or disabling the panel elsewhere would upset the width
    // bookkeeping.
    m_wndTaskPanel.EnableWindow(FALSE);
    return 1;
}

// Flips the enabled state, the visibility, the button's arrow and the shared flag together, then
// adjusts the width by the same amount in either direction.
void CSymbolDlgOptionM::TogglePanel() {
    if (!::IsWindow(m_wndTaskPanel.m_hWnd)) return;
    int delta;
    if (m_wndTaskPanel.IsWindowEnabled()) {
        m_wndTaskPanel.EnableWindow(FALSE);
        m_wndTaskPanel.ShowWindow(SW_HIDE);
        m_btnPanel.SetWindowText(">");
        s_bPanelOpen = FALSE;
        delta = -kPanelWidth;
    } else {
        m_wndTaskPanel.EnableWindow(TRUE);
        m_wndTaskPanel.ShowWindow(SW_SHOW);
        m_btnPanel.SetWindowText("<");
        s_bPanelOpen = TRUE;
        delta = kPanelWidth;
    }
    // A hidden page (another page of the search dialog is shown) changes no
    // width now: showing it widens the dialog for an open panel.
    if (IsWindowVisible()) ChangeWidth(delta);
}

// The same difference is added to the current outer size of both windows, so an opening and a
// closing cancel out. With 156, a page of 400 in a dialog of 420 becomes 556 in 576.
void CSymbolDlgOptionM::ChangeWidth(int nDelta) {
    for (CWnd* w : {static_cast<CWnd*>(this), GetParent()}) {
        if (!w || !::IsWindow(w->m_hWnd)) continue;
        CRect rc;
        w->GetWindowRect(&rc);
        w->SetWindowPos(nullptr, 0, 0, rc.Width() + nDelta, rc.Height(), SWP_NOMOVE | SWP_NOZORDER);
    }
}

// Complements the visibility test in TogglePanel. A panel opened while the page is hidden gets its
// width here on showing, and one closed while hidden had its width taken off when the page was
// hidden.
void CSymbolDlgOptionM::OnShowWindow(BOOL bShow, UINT nStatus) {
    CDlgSearchBar::OnShowWindow(bShow, nStatus);
    // The dialog is wide only while this page, with its panel open, is shown.
    if (::IsWindow(m_wndTaskPanel.m_hWnd) && m_wndTaskPanel.IsWindowEnabled())
        ChangeWidth(bShow ? kPanelWidth : -kPanelWidth);
}

BOOL CSymbolDlgOptionM::DestroyWindow() {
    // The window is taken off the notice list while its handle is still valid.
    if (CStockMgr2* mgr = StockMgr()) mgr->RemoveNotifyWnd(m_hWnd);
    return CDlgSearchBar::DestroyWindow();
}

void CSymbolDlgOptionM::OnDestroy() {
    CDlgSearchBar::OnDestroy();
    if (m_pTargetKey) {
        // The grid drops its pointer before the pool may release the key, and the null afterwards
        // keeps the destructor from releasing it again.
        m_grid.SetTargetKey(nullptr);
        if (CStockMgr2* mgr = StockMgr()) mgr->DelPoolStockKey(m_pTargetKey);
        m_pTargetKey = nullptr;
    }
    m_grid.ClearGrid();
    m_grid.DeleteStrategy();
}

BOOL CSymbolDlgOptionM::PreTranslateMessage(MSG* pMsg) {
    // Tool tips must see the mouse messages before the base class, which may consume them.
    m_grid.RelayToolTip(pMsg);
    return CDlgSearchBar::PreTranslateMessage(pMsg);
}

LRESULT CSymbolDlgOptionM::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The owner-drawn analysis list sends its draw and measure requests to this parent window with
    // its control id in wParam. Returning 1 reports them as handled, so the base class does not
    // treat them again.
    if (message == WM_DRAWITEM && wParam == IDC_LEGGRID_ANALYSIS) {
        CLegGrid::DrawAnalysisItem(&m_listAnalysis, reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return 1;
    }
    if (message == WM_MEASUREITEM && wParam == IDC_LEGGRID_ANALYSIS) {
        CLegGrid::MeasureAnalysisItem(this, reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        return 1;
    }
    return CDlgSearchBar::WindowProc(message, wParam, lParam);
}

void CSymbolDlgOptionM::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    m_grid.Paint(dc, client);
}

void CSymbolDlgOptionM::OnMouseMove(UINT nFlags, CPoint point) {
    m_grid.OnMouseMove(point);
    CDlgSearchBar::OnMouseMove(nFlags, point);
}

void CSymbolDlgOptionM::OnLButtonDown(UINT nFlags, CPoint point) {
    m_grid.OnLButtonDown(point);
    CDlgSearchBar::OnLButtonDown(nFlags, point);
}

// For LVN_ITEMCHANGING a nonzero result refuses the change.
void CSymbolDlgOptionM::OnListItemChanging(NMHDR*, LRESULT* pResult) {
    *pResult = 1;  // the analysis list never changes selection or state
}

void CSymbolDlgOptionM::ScrollUp() { m_grid.ScrollUp(); }
void CSymbolDlgOptionM::ScrollDown() { m_grid.ScrollDown(); }
void CSymbolDlgOptionM::ResetLegs() { m_grid.ResetLegs(); }

LRESULT CSymbolDlgOptionM::OnTaskPanelNotify(WPARAM wParam, LPARAM lParam) {
    if (wParam == XTP_TPN_CLICK) {
        // lParam is read as an item only for a click; for other notices it is left alone.
        auto* item = reinterpret_cast<CXTPTaskPanelItem*>(lParam);
        if (item) m_grid.ChooseStrategy(item);
        return 0;
    }
    return wParam == XTP_TPN_RCLICK ? 1 : 0;
}

LRESULT CSymbolDlgOptionM::OnQuoteNotify(WPARAM wParam, LPARAM lParam) { return m_grid.OnQuoteNotify(wParam, lParam); }

LRESULT CSymbolDlgOptionM::OnTradeCtxCommand(WPARAM wParam, LPARAM lParam) {
    // The cast reads the low 32 bits as a signed number, so 0xFFFFFFFA matches -6.
    if (static_cast<int>(wParam) == -6 && lParam == 5) {
        // The options product list was rebuilt: the cells point at old records.
        MsgBoxStr(LoadResString(IDS_PRODUCTS_REBUILT), this);
        // Posted so that the cancel runs after this handler has returned.
        PostMessage(WM_COMMAND, IDCANCEL);
    }
    return 1;
}

// ---- loading a product ---------------------------------------------------------------------

int CSymbolDlgOptionM::LoadGroupItem(DlgGroupInfo* pGroup, int nItem, const CString&) {
    // Clearing comes before any check, so a failed load leaves an empty grid with Done disabled
    // instead of the previous product's cells.
    m_grid.ClearGrid();
    if (::IsWindow(m_btnOK.m_hWnd)) m_btnOK.EnableWindow(FALSE);
    CStockMgr2* mgr = StockMgr();
    if (!pGroup || !mgr || !mgr->GetZARazeveListMgr() || !pGroup->pNodes) return 0;
    if (nItem < 0 || nItem >= pGroup->pNodes->GetSize()) return 0;
    const auto* node = static_cast<const CPrivateNode*>(pGroup->pNodes->GetAt(nItem));
    CStrikeMonth* product = node ? CStockMgr2::arrOption.Lookup(node->m_strIDs) : nullptr;
    if (!product) return 0;
    // The product's name is its group name, as the search dialog lists it.
    m_strProductName = CString(product->szText, static_cast<int>(strnlen(product->szText, sizeof product->szText)));

    // The target key: kept while it stands for the product's target.
    const CString target = product->m_strSpotID;
    // The key changes only when the new product has another target. Otherwise the old one is
    // detached from the grid, returned to the pool and replaced; a product without a target leaves
    // none.
    if (!m_pTargetKey || !m_pTargetKey->IsMyID(target)) {
        m_grid.SetTargetKey(nullptr);
        if (m_pTargetKey) mgr->DelPoolStockKey(m_pTargetKey);
        m_pTargetKey = nullptr;
        if (!target.IsEmpty() && mgr->AddPoolStockKey(target, 0)) m_pTargetKey = mgr->GetPoolStockKey(target);
        if (m_pTargetKey) {
            m_pTargetKey->UpdateDBData(2, "");
            m_pTargetKey->UpdateQuote();
            m_pTargetKey->AddTickID(21);
        }
    }
    m_grid.SetTargetKey(m_pTargetKey);

    CLegGrid::SetAnalysisValues(&m_listAnalysis);
    // Asked only after the grid has its new key, because the answer depends on that key. It
    // decides both whether the list is shown and how much room the grid gets.
    const BOOL index = IsIndexOptionProduct();
    if (::IsWindow(m_listAnalysis.m_hWnd)) {
        m_listAnalysis.ShowWindow(index ? SW_SHOW : SW_HIDE);
        m_listAnalysis.EnableWindow(index);
    }
    if (::IsWindow(m_hWnd)) m_grid.LayoutGrid(m_grid.GetGridArea(kDefaultGridArea, index));

    const double spot = CStockMgr2::GetPriceNow(target, nullptr);
    double best = DBL_MAX;
    int nearest = 0, row = 0;
    POSITION pos = product->m_lstStrike.GetHeadPosition();
    while (pos) {
        COptSymbolList* entry = product->m_lstStrike.GetNext(pos);
        CSymbolInfoFutOpt* first = entry ? entry->First() : nullptr;
        // Empty strike entries are skipped before the counter moves, so row stays equal to the
        // number of strikes given to the grid.
        if (!first) continue;
        const double distance = std::fabs(CStockMgr2::Str2Dbl(first->m_strStrike) - spot);
        // Only a strictly smaller distance wins, so a tie keeps the earlier row. With strikes
        // 17000, 17100 and 17200 and a price of 17130 the distances are 130, 30 and 70, and row 1
        // is kept.
        if (distance < best) {
            best = distance;
            nearest = row;
        }
        m_grid.AddStrike(first->m_strStrike);
        POSITION sp = entry->GetHeadPosition();
        while (sp) {
            CSymbolInfoFutOpt* symbol = entry->GetNext(sp);
            m_grid.AddMonthColumn(symbol->m_nYear, symbol->m_nMonth);
            m_grid.AddLegCells(new OptionLegItem(symbol, 1));
        }
        ++row;
    }
    // Cells are placed only once every strike and month column is known. Centring follows the
    // scroll reset, which would otherwise undo it.
    m_grid.LayoutCells();
    m_grid.ResetScroll();
    m_grid.ApplyInitialLegs();
    m_grid.CenterOnRow(nearest);
    m_grid.RebuildToolTips();
    return 1;
}

// ---- Done ----------------------------------------------------------------------------------

void CSymbolDlgOptionM::OnOK() {
    OptionLegItem* leg1 = nullptr;
    OptionLegItem* leg2 = nullptr;
    CString text;
    NX_BS side = NX_BS_NONE;
    // Without two legs to take, the page stays as it is and no result field changes.
    if (!m_grid.TakeLegs(leg1, leg2, text, side)) return;
    m_eSide = side;
    m_strDescription.Empty();
    if (!text.IsEmpty()) m_strDescription.Format("%s %s", m_strProductName.GetString(), text.GetString());
    // The results keep the symbol and side rather than the cell, so they do not depend on the
    // grid's cells, which OnDestroy clears.
    m_pLeg1 = leg1->pSymbol;
    m_nValue1 = leg1->bBuy;
    m_pLeg2 = leg2->pSymbol;
    m_nValue2 = leg2->bBuy;
    if (CXTPTaskPanelGroup* group = m_wndTaskPanel.GetActiveGroup()) {
        m_strSelID = group->GetCaption();
        if (CXTPTaskPanelGroupItem* item = group->GetSelectedItem()) m_strSelName = item->GetCaption();
    }
    // Comes last, because the search dialog reads the result fields once it is told.
    PostPickDone();
}

// Goes straight to CDialog, passing over the CDlgSearchBar level.
void CSymbolDlgOptionM::OnCancel() { CDialog::OnCancel(); }

// Returns 1 even before Done; the description is then empty and the side NX_BS_NONE.
int CSymbolDlgOptionM::GetStrategyText(CString& strText, NX_BS& eSide) {
    strText = m_strDescription;
    eSide = m_eSide;
    return 1;
}
