// The stand-alone option combination picker.
#include "strategy/SymbolDlgOptionM2.h"

#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "order/FutOptSymbol.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "rivu/VxtButtonTheme.h"
#include "strategy/StrategyObj.h"
#include "strategy/StrategyTable.h"
#include "win/DC.h"
#include "win/MessageMap.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr UINT IDS_PRODUCTS_REBUILT = 49400;  // "選擇權商品更新"
constexpr UINT kStrategyPictures = 50807;     // the strategy pictures, 96 x 48 each
constexpr int kPictureCount = 15;
// Where the grid goes when the template has no placeholder.
const RECT kDefaultGridArea = {112, 22, 450, 202};
// Where the panel goes when the template has no placeholder.
const RECT kDefaultPanelArea = {6, 6, 110, 286};

// Reads at most n characters, so a fixed array that is filled to its end without a terminator is
// still handled correctly.
CString TextOf(const char* s, size_t n)
{
    return CString(s, static_cast<int>(strnlen(s, n)));
}

// Copies at most n - 1 characters into a zeroed buffer, so the result always ends in a terminator.
// With n = 4, "ABCDE" is stored as "ABC"; a null source gives an empty label. n must be at least
// 1.
void CopyLabel(char* dst, size_t n, const char* src)
{
    std::memset(dst, 0, n);
    if (src) std::memcpy(dst, src, strnlen(src, n - 1));
}

}  // namespace

BEGIN_MESSAGE_MAP(CSymbolDlgOptionM2, CDialog)
    ON_WM_DESTROY()
    ON_MESSAGE(XTPWM_TASKPANEL_NOTIFY, OnTaskPanelNotify)
    ON_BN_CLICKED(IDC_LEGGRID_UP, ScrollUp)
    ON_BN_CLICKED(IDC_LEGGRID_DOWN, ScrollDown)
    ON_BN_CLICKED(IDC_LEGGRID_RESET, ResetLegs)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_NOTIFY(LVN_ITEMCHANGING, IDC_LEGGRID_ANALYSIS, OnListItemChanging)
    ON_CBN_SELCHANGE(CSymbolDlgOptionM2::IDC_PRODUCT, OnProductSelChange)
    ON_CBN_SELCHANGE(CSymbolDlgOptionM2::IDC_PRODUCT2, OnSecondProductSelChange)
    ON_MESSAGE(WM_USER + 100, OnQuoteNotify)
    ON_MESSAGE(WM_USER + 311, OnTradeCtxCommand)
END_MESSAGE_MAP()

CSymbolDlgOptionM2::CSymbolDlgOptionM2(CWnd* pParent) : CDialog(IDD, pParent), m_eSide(NX_BS('N'))
{
    // The pictures belong to the panel object and are set before it has a window, so they are
    // ready when the table is filled.
    m_wndTaskPanel.GetImageManager()->SetMaskColor(RGB(192, 192, 192));
    m_wndTaskPanel.GetImageManager()->SetIconStrip(kStrategyPictures, kPictureCount, CSize(96, 48));
}

CSymbolDlgOptionM2::~CSymbolDlgOptionM2()
{
    // Does nothing when OnDestroy has already released the key.
    ReleaseTargetKey();
}

// ---- results ------------------------------------------------------------------------------------

void CSymbolDlgOptionM2::GetSelectedSymbol(CString& strText1, CString& strText2)
{
    strText1 = m_strText1;
    strText2 = m_strText2;
}

void CSymbolDlgOptionM2::GetSelectedInfo(CSymbolInfoFutOpt*& pSymbol, int& bBuy)
{
    pSymbol = m_pLeg1;
    bBuy = m_bBuy1;
}

void CSymbolDlgOptionM2::GetSelectedInfo2(CSymbolInfoFutOpt*& pSymbol, int& bBuy)
{
    pSymbol = m_pLeg2;
    bBuy = m_bBuy2;
}

void CSymbolDlgOptionM2::GetStrategyText(CString& strDescription, NX_BS& eSide)
{
    strDescription = m_strDescription;
    eSide = m_eSide;
}

int CSymbolDlgOptionM2::GetResult(CString& strDescription, int& nSide, CString& strProduct, CString& strLine1,
                                  CString& strLine2)
{
    // Both leg pointers are set only at the end of a successful OnOK. Until then the call returns
    // 0 and leaves the caller's variables untouched.
    if (!m_pLeg1 || !m_pLeg2) return 0;
    strDescription = m_strDescription;
    nSide = static_cast<int>(m_eSide);
    strProduct = m_strProductText;
    strLine1 = m_strOrderLine1;
    strLine2 = m_strOrderLine2;
    return 1;
}

// ---- acting as the user -------------------------------------------------------------------------

int CSymbolDlgOptionM2::ClickStrategy(UINT nID)
{
    // Follows the same path as a user's click: the panel's notice reaches OnTaskPanelNotify, which
    // chooses the strategy and reloads the products. The group is opened first so the item can be
    // seen. Returns 0 when the panel has no such item.
    CXTPTaskPanelGroupItem* item = m_wndTaskPanel.FindItem(nID);
    if (!item) return 0;
    if (CXTPTaskPanelGroup* group = item->GetItemGroup()) group->SetExpanded(TRUE);
    m_wndTaskPanel.OnClick(item);
    return 1;
}

// Any list number other than IDC_PRODUCT2 means the first list. The id is compared without regard
// to case, and 1 means the item was found and the change announced, not that its strikes were
// loaded.
int CSymbolDlgOptionM2::ChooseProduct(int nList, const char* szProductID)
{
    CComboBox& box = nList == IDC_PRODUCT2 ? m_cbProduct2 : m_cbProduct;
    if (!box.GetSafeHwnd() || !szProductID) return 0;
    for (int i = 0; i < box.GetCount(); ++i) {
        auto* id = static_cast<CString*>(box.GetItemDataPtr(i));
        if (!id || id->CompareNoCase(szProductID) != 0) continue;
        box.SetCurSel(i);
        // SetCurSel raises no CBN_SELCHANGE, so the notice is sent by hand. Because it is sent and
        // not posted, the handler has run by the time this returns.
        SendMessage(WM_COMMAND, MAKEWPARAM(nList == IDC_PRODUCT2 ? IDC_PRODUCT2 : IDC_PRODUCT, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(box.GetSafeHwnd()));
        return 1;
    }
    return 0;
}

// Returns the index of the first cell with this exact id and side, or -1. Each option has a buy
// half and a sell half, so the id alone would not tell them apart. The comparison is
// case-sensitive, and a null id is treated as an empty one.
int CSymbolDlgOptionM2::FindCell(const char* szSymbolID, int bBuy) const
{
    const CPtrArray& cells = m_grid.m_arrCells;
    for (INT_PTR i = 0; i < cells.GetSize(); ++i) {
        auto* c = static_cast<const OptionLegItem*>(cells[i]);
        if (c->pSymbol && c->bBuy == bBuy && std::strcmp(c->pSymbol->GetID(), szSymbolID ? szSymbolID : "") == 0)
            return static_cast<int>(i);
    }
    return -1;
}

// Scrolls one step at a time until the cell lies wholly within the body, then clicks its centre.
// Returns 1 once the click has been sent; whether the grid accepts the leg is not reported.
int CSymbolDlgOptionM2::ClickLeg(const char* szSymbolID, int bBuy)
{
    const int cell = FindCell(szSymbolID, bBuy);
    if (cell < 0) return 0;
    const CRect body = m_grid.GetBodyRect();
    // The limit ends the loop if scrolling stops moving the cell: ten strikes allow twelve passes,
    // steps 0 to 11.
    for (INT_PTR step = 0; step <= m_grid.m_arrStrike.GetSize() + 1; ++step) {
        // Read again on each pass, since the scroll message sent in the previous one has already
        // been handled.
        const CRect rc = m_grid.GetScrolledRect(cell);
        // An empty rectangle offers no point to click.
        if (rc.IsRectEmpty()) return 0;
        if (rc.top < body.top) {
            SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LEGGRID_UP, BN_CLICKED), reinterpret_cast<LPARAM>(m_btnUp.GetSafeHwnd()));
        } else if (rc.bottom > body.bottom) {
            SendMessage(WM_COMMAND, MAKEWPARAM(IDC_LEGGRID_DOWN, BN_CLICKED),
                        reinterpret_cast<LPARAM>(m_btnDown.GetSafeHwnd()));
        } else {
            const CPoint at = rc.CenterPoint();
            SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
            return 1;
        }
    }
    return 0;
}

// ---- products -----------------------------------------------------------------------------------

CString CSymbolDlgOptionM2::UnderlyingCode(const CStrikeMonth* p)
{
    // Null gives an empty code, so callers can compare the result without a check of their own.
    return p ? p->m_Contract.m_strText2 : CString();
}

CString CSymbolDlgOptionM2::ProductCode(const CStrikeMonth* p)
{
    return p ? p->m_Contract.m_strID : CString();
}

int CSymbolDlgOptionM2::IsTXProduct(const CStrikeMonth* p)
{
    return p && UnderlyingCode(p) == "TX" ? 1 : 0;
}

// Every product on the TX underlying counts as weekly except the codes TXO and TXON, so a new
// monthly code would have to be added here.
int CSymbolDlgOptionM2::IsWeeklyProduct(const CStrikeMonth* p)
{
    if (!IsTXProduct(p)) return 0;
    const CString code = ProductCode(p);
    return code != "TXO" && code != "TXON" ? 1 : 0;
}

int CSymbolDlgOptionM2::WeekNumber(const CStrikeMonth* p)
{
    const CString code = ProductCode(p);
    // The third character carries the week: "TX4" gives 4. A letter there, as in "TXO", gives 0,
    // and so does a code shorter than three characters.
    return code.GetLength() >= 3 ? std::atoi(code.Mid(2, 1)) : 0;
}

namespace {
// Items carry the product's id, not a pointer to it, so the record is looked up afresh on each
// use. No window, no selection or an unknown id gives null.
CStrikeMonth* ProductOfItem(const CComboBox& box)
{
    CStockMgr2* mgr = StockMgr();
    if (!mgr || !mgr->GetZARazeveListMgr() || !box.GetSafeHwnd()) return nullptr;
    const int sel = box.GetCurSel();
    if (sel < 0) return nullptr;
    auto* id = static_cast<CString*>(box.GetItemDataPtr(sel));
    return id ? CStockMgr2::arrOption.Lookup(*id) : nullptr;
}

CString ItemId(const CComboBox& box)
{
    const int sel = box.GetSafeHwnd() ? box.GetCurSel() : -1;
    auto* id = sel >= 0 ? static_cast<CString*>(box.GetItemDataPtr(sel)) : nullptr;
    return id ? *id : CString();
}

CString ItemText(const CComboBox& box)
{
    CString text;
    const int sel = box.GetSafeHwnd() ? box.GetCurSel() : -1;
    if (sel >= 0) box.GetLBText(sel, text);
    return text;
}

// The item shows szText but carries szName, the id used for lookups.
int AddProductItem(CComboBox& box, const CStrikeMonth* p)
{
    const int index = box.AddString(TextOf(p->szText, sizeof p->szText));
    // The index AddString returned is used because a sorted list may place the item anywhere. The
    // string is allocated for the item and freed by DeleteComboData; removing items in any other
    // way would leak it.
    if (index >= 0) box.SetItemDataPtr(index, new CString(TextOf(p->szName, sizeof p->szName)));
    return index;
}
}  // namespace

// Frees the strings before emptying the list. Emptying also makes a second call harmless, which
// matters because both DestroyWindow and OnDestroy call this.
void CSymbolDlgOptionM2::DeleteComboData(CComboBox& box)
{
    if (!box.GetSafeHwnd()) return;
    for (int i = 0; i < box.GetCount(); ++i) delete static_cast<CString*>(box.GetItemDataPtr(i));
    box.ResetContent();
}

void CSymbolDlgOptionM2::OnProductSelChange()
{
    // A new first product changes which second products are allowed, so the second list is
    // refilled.
    SelectProducts(ProductOfItem(m_cbProduct), ProductOfItem(m_cbProduct2), 1);
}

void CSymbolDlgOptionM2::OnSecondProductSelChange()
{
    // No refill here: it would put the selection back to the first entry and undo the user's
    // choice.
    SelectProducts(ProductOfItem(m_cbProduct), ProductOfItem(m_cbProduct2), 0);
}

int CSymbolDlgOptionM2::SelectProducts(CStrikeMonth* p1, CStrikeMonth* p2, int bRefill)
{
    // Without a first product nothing is reloaded and the grid stays as it is. Start-up depends on
    // this, because the strategy is clicked before the product list is filled.
    if (!p1 || !m_cbProduct2.GetSafeHwnd()) return 0;
    // Calendar spreads and the custom strategy may take a second product's expiries.
    CStrategyObj* s = m_grid.GetStrategy();
    // A null strategy fails every cast, so without a strategy no second product takes part.
    m_bCalendar = dynamic_cast<CStrategy32*>(s) || dynamic_cast<CStrategy33*>(s) || dynamic_cast<CStrategy40*>(s) ||
                  dynamic_cast<CStrategy41*>(s) || dynamic_cast<CStrategyCustom*>(s);
    // Settled before LoadProducts runs, since IsIndexOptionProduct reads it while the list is
    // shown or hidden and the grid laid out.
    m_bWeekly = 0;
    if (IsTXProduct(p1) && m_bCalendar) {
        m_cbProduct2.ShowWindow(SW_SHOW);
        if (IsWeeklyProduct(p1)) m_bWeekly = 1;
        if (bRefill) {
            FillSecondProductList(p1);
            // The refill replaced the items, so the product passed in may no longer be the
            // selected one.
            p2 = ProductOfItem(m_cbProduct2);
        }
        if (IsWeeklyProduct(p2)) m_bWeekly = 1;
        // The temporary strings live until the call returns, so the pointers passed on stay valid
        // throughout it.
        return LoadProducts(ItemId(m_cbProduct), ItemText(m_cbProduct), ItemId(m_cbProduct2),
                            ItemText(m_cbProduct2));
    }
    m_cbProduct2.ShowWindow(SW_HIDE);
    // A null second id loads the first product alone.
    return LoadProducts(ItemId(m_cbProduct), ItemText(m_cbProduct), nullptr, nullptr);
}

void CSymbolDlgOptionM2::FillSecondProductList(CStrikeMonth* p)
{
    DeleteComboData(m_cbProduct2);
    if (!m_cbProduct2.GetSafeHwnd()) return;
    if (!IsTXProduct(p)) {
        m_cbProduct2.ShowWindow(SW_HIDE);
        return;
    }
    m_cbProduct2.ShowWindow(SW_SHOW);
    // A weekly product is left out of its own second list, while a monthly one stays. With TXO,
    // TX1 and TX2 collected, choosing TX1 offers TXO and TX2, and choosing TXO offers all three.
    const int weekly = IsWeeklyProduct(p);
    for (CStrikeMonth* tx : m_arrTXProducts)
        if (!(tx == p && weekly)) AddProductItem(m_cbProduct2, tx);
    if (m_cbProduct2.GetCount() > 0) m_cbProduct2.SetCurSel(0);
}

int CSymbolDlgOptionM2::IsIndexOptionProduct() const
{
    // A weekly product in either list turns this off even when the grid's own test succeeds, which
    // hides the analysis list.
    return !m_bWeekly && m_grid.IsIndexOptionProduct() ? 1 : 0;
}

// The grid lets go of the key before it goes back to the pool, and the null lets the destructor
// and OnDestroy both call this.
void CSymbolDlgOptionM2::ReleaseTargetKey()
{
    if (!m_pTargetKey) return;
    m_grid.SetTargetKey(nullptr);
    if (CStockMgr2* mgr = StockMgr()) mgr->DelPoolStockKey(m_pTargetKey);
    m_pTargetKey = nullptr;
}

void CSymbolDlgOptionM2::TakeTargetKey(CStrikeMonth* p)
{
    CStockMgr2* mgr = StockMgr();
    // Another product on the same target keeps the key and the grid's link to it.
    if (m_pTargetKey && m_pTargetKey->IsMyID(p->m_strSpotID)) return;
    // From here on the grid holds no key unless a new one is obtained, so a product without a
    // target ends with none.
    ReleaseTargetKey();
    if (!mgr || p->m_strSpotID.IsEmpty()) return;
    mgr->AddPoolStockKey(p->m_strSpotID, 0);
    m_pTargetKey = mgr->GetPoolStockKey(p->m_strSpotID);
    if (!m_pTargetKey) return;
    m_pTargetKey->UpdateDBData(2, "");
    m_pTargetKey->UpdateQuote();
    m_pTargetKey->AddTickID(21);
    m_grid.SetTargetKey(m_pTargetKey);
}

CRect CSymbolDlgOptionM2::GridArea()
{
    return m_grid.GetGridArea(kDefaultGridArea, IsIndexOptionProduct());
}

// Adds one product's strikes and cells to the grid and, with bSearch, looks for the strike nearest
// the price. The search state lives in members that LoadProducts resets, and the weekly column
// must already exist when a weekly product is loaded.
void CSymbolDlgOptionM2::LoadStrikes(CStrikeMonth* p, int bWeekly, int bSearch, double spot)
{
    const CString code = ProductCode(p);
    for (POSITION pos = p->m_lstStrike.GetHeadPosition(); pos;) {
        COptSymbolList* row = p->m_lstStrike.GetNext(pos);
        if (!row || row->GetCount() < 1) continue;
        const CString strike = row->First()->m_strStrike;
        if (bSearch) {
            const double d = std::fabs(CStockMgr2::Str2Dbl(strike) - spot);
            // Strictly smaller, so a tie keeps the earlier strike. The strike's text is kept along
            // with its number because rows can shift when two products are merged.
            if (d < m_dBestDist) {
                m_dBestDist = d;
                m_nNearest = m_nSearched;
                m_strNearest = strike;
            }
            ++m_nSearched;
        }
        m_grid.InsertStrike(strike);
        for (POSITION sp = row->GetHeadPosition(); sp;) {
            CSymbolInfoFutOpt* symbol = row->GetNext(sp);
            auto* cell = new OptionLegItem(symbol, 1);
            // A weekly cell is marked with its product code, matching the column LoadProducts
            // added under that code. A monthly cell gets its column from the symbol's own year and
            // month.
            if (bWeekly)
                CopyLabel(cell->szProduct, sizeof cell->szProduct, code);
            else
                m_grid.AddMonthColumn(symbol->m_nYear, symbol->m_nMonth, nullptr);
            m_grid.AddLegCells(cell);
        }
    }
}

int CSymbolDlgOptionM2::LoadProducts(const char* id1, const char* text1, const char* id2, const char* text2)
{
    (void)text1;
    (void)text2;
    // Cleared before the checks, so a failed load shows no old cells and leaves Done disabled.
    m_grid.ClearGrid();
    if (m_btnDone.GetSafeHwnd()) m_btnDone.EnableWindow(FALSE);
    CStockMgr2* mgr = StockMgr();
    if (!mgr || !mgr->GetZARazeveListMgr() || !id1) return 0;
    CStrikeMonth* p1 = CStockMgr2::arrOption.Lookup(id1);
    if (!p1) return 0;
    // The product's name: its group text, which the data service gives every product.
    m_strProductText = p1->szText[0] ? TextOf(p1->szText, sizeof p1->szText) : p1->m_strProdName;

    // The key comes first because the index test below reads the grid's target.
    TakeTargetKey(p1);
    CLegGrid::SetAnalysisValues(&m_list);
    if (m_list.GetSafeHwnd()) {
        const int show = IsIndexOptionProduct();
        m_list.ShowWindow(show ? SW_SHOW : SW_HIDE);
        m_list.EnableWindow(show);
    }
    m_grid.LayoutGrid(GridArea());
    const double spot = CStockMgr2::GetPriceNow(p1->m_strSpotID, nullptr);
    // The search starts afresh for each load; -1 means no strike has been found.
    m_nNearest = -1;
    m_strNearest.Empty();
    m_nSearched = 0;
    m_dBestDist = DBL_MAX;

    // Weekly columns stand next to the strike column (years 1 and 2 come before
    // every real month); the one after a month change (year 2) further out.
    const int weekly1 = IsWeeklyProduct(p1);
    const int w1 = weekly1 ? WeekNumber(p1) : 0;
    // Weeks 4 and 5 paired with week 1 are read as a change of month, with week 1 the later of the
    // two.
    const bool late1 = w1 == 4 || w1 == 5;
    bool monthChange = false;
    CStrikeMonth* p2 = id2 && *id2 ? CStockMgr2::arrOption.Lookup(id2) : nullptr;
    if (p2) {
        const int weekly2 = IsWeeklyProduct(p2);
        if (weekly2) {
            const int w2 = WeekNumber(p2);
            // Tested in both directions because either list may hold week 1. With week 4 first and
            // week 1 second, the second product gets year 2. With week 1 first and week 5 second,
            // the first gets year 2 further down. Weeks 1 and 2 both stay in year 1.
            monthChange = (w1 == 1 && (w2 == 4 || w2 == 5)) || (w2 == 1 && late1);
            m_grid.AddMonthColumn(w2 == 1 && late1 ? 2 : 1, w2, ProductCode(p2));
            m_grid.LayoutHeader(m_grid.GetGridArea(kDefaultGridArea, 1), 1);
        }
        // Two monthly products of the index share their strikes: listed once.
        if (weekly1 || weekly2) LoadStrikes(p2, weekly2, weekly1, spot);
    }
    if (weekly1) {
        m_grid.AddMonthColumn(monthChange && w1 == 1 ? 2 : 1, w1, ProductCode(p1));
        m_grid.LayoutHeader(m_grid.GetGridArea(kDefaultGridArea, 1), 1);
    }
    // When two products are loaded only one is searched: the second if the first is weekly,
    // otherwise the first. Counting both would mix their strikes in m_nSearched.
    LoadStrikes(p1, weekly1, !weekly1, spot);

    // Cells are laid out once all columns and strikes of both products are in. The scroll reset
    // must come before the centring below.
    m_grid.LayoutCells();
    m_grid.ResetScroll();
    m_grid.ApplyInitialLegs();
    // The nearest strike's own row: in a merged grid the other product's strikes
    // stand between the searched ones, so its index among them is not its row.
    if (m_nSearched > m_grid.m_nVisibleRows && m_nNearest >= 0) m_grid.CenterOnRow(m_grid.FindStrikeRow(m_strNearest));
    m_grid.RebuildToolTips();
    return 1;
}

// ---- strategy table and panel ------------------------------------------------------------------

int CSymbolDlgOptionM2::BuildStrategyTable(int bFillPanel)
{
    // Keeps the link whose id equals the strategy id held by the dialog, so a strategy chosen
    // beforehand can be restored.
    CXTPTaskPanelGroupItem* found = nullptr;
    int foundGroup = -1;
    FillStrategyTable(bFillPanel ? &m_wndTaskPanel : nullptr, m_mapStrategyClass,
                      [&](CXTPTaskPanelGroupItem* link, const StrategyTableItem& item, int g) {
                          // The custom item stands in every group: the last group's is taken.
                          if (static_cast<int>(item.nID) == m_nStrategyID) {
                              found = link;
                              foundGroup = g;
                          }
                      });
    if (!bFillPanel) return 1;
    // An empty panel counts as failure, and OnInitDialog then cancels the dialog.
    if (m_wndTaskPanel.GetGroupCount() < 1) return 0;
    if (found) {
        m_nGroup = foundGroup;
        found->GetItemGroup()->SetExpanded(TRUE);
        found->SetItemSelected(TRUE);
        m_wndTaskPanel.SetFocusedItem(found);
        // The click runs the whole choosing path, so the grid must already be attached and have
        // its strategy source.
        m_wndTaskPanel.OnClick(found);
    } else {
        // No match: the first group is opened but no strategy is chosen.
        m_wndTaskPanel.GetAt(0)->SetExpanded(TRUE);
    }
    return 1;
}

int CSymbolDlgOptionM2::CreateTaskPanel()
{
    // The panel takes the place of its placeholder, always shown.
    CRect place(kDefaultPanelArea);
    // The placeholder's rectangle is turned into client coordinates before the control is
    // destroyed, so the panel takes its exact place with nothing left beneath it.
    if (CWnd* ph = GetDlgItem(IDC_PANEL_PLACE)) {
        ph->GetWindowRect(&place);
        ScreenToClient(&place);
        ph->DestroyWindow();
    }
    if (!m_wndTaskPanel.Create(0x56800000, place, this, IDC_LEGGRID_TASKPANEL)) return 0;
    m_wndTaskPanel.SetOwner(this);
    CLegGrid::StyleStrategyPanel(m_wndTaskPanel);
    return 1;
}

LRESULT CSymbolDlgOptionM2::OnTaskPanelNotify(WPARAM wParam, LPARAM lParam)
{
    if (wParam == XTP_TPN_RCLICK) return 1;
    if (wParam != XTP_TPN_CLICK) return 0;
    auto* item = reinterpret_cast<CXTPTaskPanelItem*>(lParam);
    if (!item) return 0;
    // The grid must have the new strategy before the products are reselected, because
    // SelectProducts asks the grid which strategy is in force.
    m_grid.ChooseStrategy(item);
    m_nStrategyID = static_cast<int>(item->GetID());
    m_pStrategyItem = item;
    // The strategy decides whether a second product takes part.
    OnProductSelChange();
    return 0;
}

// ---- start-up and tear-down ---------------------------------------------------------------------

void CSymbolDlgOptionM2::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_LEGGRID_UP, m_btnUp);
    DDX_Control(pDX, IDC_LEGGRID_DOWN, m_btnDown);
    DDX_Control(pDX, IDC_LEGGRID_RESET, m_btnReset);
    DDX_Control(pDX, IDOK, m_btnDone);
    DDX_Control(pDX, IDC_LEGGRID_BUYBOX, m_boxBuy);
    DDX_Control(pDX, IDC_LEGGRID_SELLBOX, m_boxSell);
    DDX_Control(pDX, IDC_LEGGRID_TYPE, m_stType);
    DDX_Control(pDX, IDC_LEGGRID_ANALYSIS, m_list);
    DDX_Control(pDX, IDC_PRODUCT, m_cbProduct);
    DDX_Control(pDX, IDC_PRODUCT2, m_cbProduct2);
}

BOOL CSymbolDlgOptionM2::OnInitDialog()
{
    // CDialog's start-up runs DoDataExchange, so the control members are bound from here on.
    CDialog::OnInitDialog();
    m_grid.Attach(this);
    m_grid.SetControls(&m_btnUp, &m_btnDown, &m_btnDone, &m_stType, &m_list);
    m_grid.SetStrategySource(&m_mapStrategyClass, &m_wndTaskPanel);
    for (CXTButton* b : {&m_btnReset, &m_btnDone}) {
        b->SetXButtonStyle(0x1010, FALSE);
        // Each button gets a theme object of its own.
        b->SetTheme(new CVxtButtonTheme(1));
    }
    m_btnDone.EnableWindow(FALSE);
    m_boxBuy.SetColors(GetColor(2), GetColor(0));
    m_boxSell.SetColors(GetColor(3), GetColor(1));

    // The click made while the table is built finds no product selected yet, so it loads nothing.
    // The first load happens below, once the product list is filled.
    if (!CreateTaskPanel() || !BuildStrategyTable(1)) {
        CDialog::OnCancel();
        return TRUE;
    }
    m_grid.CreateToolTips();
    m_grid.LayoutGrid(GridArea());
    m_grid.SetupScrollButtons();
    CLegGrid::InitAnalysisList(&m_list);
    m_arrTXProducts.clear();

    if (m_cbProduct.GetSafeHwnd()) {
        CStockMgr2* mgr = StockMgr();
        for (INT_PTR i = 0; mgr && mgr->GetZARazeveListMgr() && i < CStockMgr2::arrOption.GetSize(); ++i) {
            CStrikeMonth* p = CStockMgr2::arrOption.GetAt(i);
            if (!p) continue;
            AddProductItem(m_cbProduct, p);
            // Collected in table order for the second list. These are bare pointers to the product
            // records; the dialog closes itself when the product list is rebuilt.
            if (IsTXProduct(p)) m_arrTXProducts.push_back(p);
        }
        m_cbProduct.SetCurSel(0);
        // Called directly because SetCurSel sends no notice. With an empty list this does nothing.
        OnProductSelChange();
    }
    if (CStockMgr2* mgr = StockMgr()) mgr->AddNotifyWnd(GetSafeHwnd(), 1);
    return FALSE;
}

BOOL CSymbolDlgOptionM2::DestroyWindow()
{
    // Done before the base call, while the dialog and its lists still have windows: the item
    // strings can be reached only through the lists.
    if (CStockMgr2* mgr = StockMgr()) mgr->RemoveNotifyWnd(GetSafeHwnd());
    DeleteComboData(m_cbProduct);
    DeleteComboData(m_cbProduct2);
    return CDialog::DestroyWindow();
}

void CSymbolDlgOptionM2::OnDestroy()
{
    CDialog::OnDestroy();
    // The modal run ends without DestroyWindow: the notices and item strings end here too.
    if (CStockMgr2* mgr = StockMgr()) mgr->RemoveNotifyWnd(GetSafeHwnd());
    // The child controls still exist while the parent handles WM_DESTROY, so the lists can still
    // be read. Lists already emptied by DestroyWindow have no items left to free.
    DeleteComboData(m_cbProduct);
    DeleteComboData(m_cbProduct2);
    ReleaseTargetKey();
    m_grid.ClearGrid();
    m_grid.DeleteStrategy();
}

void CSymbolDlgOptionM2::OnCancel()
{
    CDialog::OnCancel();
}

BOOL CSymbolDlgOptionM2::PreTranslateMessage(MSG* pMsg)
{
    // Relayed first, because the base class may consume the message.
    m_grid.RelayToolTip(pMsg);
    return CDialog::PreTranslateMessage(pMsg);
}

LRESULT CSymbolDlgOptionM2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Draw and measure requests of the owner-drawn list arrive at its parent with the control id
    // in wParam; 1 marks them as handled.
    if (message == WM_DRAWITEM && wParam == IDC_LEGGRID_ANALYSIS) {
        CLegGrid::DrawAnalysisItem(&m_list, reinterpret_cast<LPDRAWITEMSTRUCT>(lParam));
        return 1;
    }
    if (message == WM_MEASUREITEM && wParam == IDC_LEGGRID_ANALYSIS) {
        CLegGrid::MeasureAnalysisItem(this, reinterpret_cast<LPMEASUREITEMSTRUCT>(lParam));
        return 1;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

// ---- the grid's messages --------------------------------------------------------------------------

void CSymbolDlgOptionM2::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    m_grid.Paint(dc, client);
}

void CSymbolDlgOptionM2::OnMouseMove(UINT nFlags, CPoint point)
{
    // The grid sees the point in client coordinates, the same ones OnPaint draws in, before the
    // default handling.
    m_grid.OnMouseMove(point);
    CDialog::OnMouseMove(nFlags, point);
}

void CSymbolDlgOptionM2::OnLButtonDown(UINT nFlags, CPoint point)
{
    m_grid.OnLButtonDown(point);
    CDialog::OnLButtonDown(nFlags, point);
}

void CSymbolDlgOptionM2::OnListItemChanging(NMHDR*, LRESULT* pResult)
{
    if (pResult) *pResult = 1;  // the analysis list never changes selection or state
}

void CSymbolDlgOptionM2::ScrollUp() { m_grid.ScrollUp(); }
void CSymbolDlgOptionM2::ScrollDown() { m_grid.ScrollDown(); }
void CSymbolDlgOptionM2::ResetLegs() { m_grid.ResetLegs(); }

LRESULT CSymbolDlgOptionM2::OnQuoteNotify(WPARAM wParam, LPARAM lParam)
{
    return m_grid.OnQuoteNotify(wParam, lParam);
}

LRESULT CSymbolDlgOptionM2::OnTradeCtxCommand(WPARAM wParam, LPARAM lParam)
{
    // wParam is unsigned, so it is read as signed before being compared with -6.
    if (static_cast<INT_PTR>(wParam) == -6 && lParam == 5) {
        MsgBoxStr(LoadResString(IDS_PRODUCTS_REBUILT), this, 0);
        // Posted, so the dialog closes only after this handler has returned.
        PostMessage(WM_COMMAND, IDCANCEL, 0);
    }
    return 1;
}

// ---- Done ---------------------------------------------------------------------------------------

void CSymbolDlgOptionM2::OnOK()
{
    OptionLegItem* leg1 = nullptr;
    OptionLegItem* leg2 = nullptr;
    CString text;
    NX_BS side = NX_BS('N');
    // When the grid has no legs to hand over, the dialog stays open and its results are unchanged.
    if (!m_grid.TakeLegs(leg1, leg2, text, side)) return;
    m_eSide = side;
    m_strDescription.Empty();
    // Without a strategy object the order lines are skipped, but the legs are still returned.
    if (CStrategyObj* strategy = m_grid.GetStrategy()) {
        CStringArray ids;
        // The ids go in leg order, first then second, matching the legs passed to GetOrderText.
        if (leg1->pSymbol) ids.Add(leg1->pSymbol->GetID());
        if (leg2->pSymbol) ids.Add(leg2->pSymbol->GetID());
        if (!text.IsEmpty()) m_strDescription.Format("%s %s", m_strProductText.GetString(), text.GetString());
        CStringArray lines;
        // Without order lines the dialog stays open with the legs still picked.
        if (!strategy->GetOrderText(&lines, leg1, leg2, &m_eSide, &ids, &m_strProductText)) return;
        // A single line leaves the second one empty, so no older text remains.
        m_strOrderLine1 = lines.GetSize() > 0 ? lines[0] : CString();
        m_strOrderLine2 = lines.GetSize() > 1 ? lines[1] : CString();
    }
    // Stored only after the order text has succeeded, so GetResult does not report a pick whose
    // lines could not be made.
    m_pLeg1 = leg1->pSymbol;
    m_bBuy1 = leg1->bBuy;
    m_pLeg2 = leg2->pSymbol;
    m_bBuy2 = leg2->bBuy;
    if (CXTPTaskPanelGroup* group = m_wndTaskPanel.GetActiveGroup()) {
        m_strText1 = group->GetCaption();
        if (CXTPTaskPanelGroupItem* item = group->GetSelectedItem()) m_strText2 = item->GetCaption();
    }
    // Ends the dialog last. OnDestroy clears the grid, so everything needed from the cells has
    // been copied by now.
    CDialog::OnOK();
}
