// The stand-alone option combination picker.
#include "strategy/SymbolDlgOptionM2.h"

#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "order/FutOptSymbol.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "strategy/StrategyObj.h"
#include "strategy/StrategyTable.h"
#include "strategy/SymbolDlgOptionM.h"
#include "win/DC.h"
#include "win/MessageMap.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr UINT kQuoteNotice = WM_USER + 100;
constexpr UINT kTradeCtx = WM_USER + 311;
constexpr int kAnalysisRows = 5;
constexpr UINT kAnalysisLabels[kAnalysisRows] = {49290, 49291, 49292, 49293, 49294};

CString TextOf(const char* s, size_t n)
{
    return CString(s, static_cast<int>(strnlen(s, n)));
}

bool Inside(const RECT& rc, POINT pt)
{
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

void CopyLabel(char* dst, size_t n, const char* src)
{
    std::memset(dst, 0, n);
    if (src) std::strncpy(dst, src, n - 1);
}

// The strategy panel: the outlook groups with their strategies, painted as a
// list; a click on a strategy tells the picker, as the toolkit's task panel
// does, and a click on a group's caption opens or closes it.
class CStrategyPanelWnd : public CWnd {
public:
    explicit CStrategyPanelWnd(CSymbolDlgOptionM2* owner) : m_owner(owner) {}
    static constexpr int kLine = 18;

    // The item or group under a point: item index, or -(group + 1) for a caption; INT_MIN none.
    int Hit(POINT pt) const
    {
        int y = 2;
        const auto& groups = m_owner->GetPanelGroups();
        const auto& items = m_owner->GetPanelItems();
        for (size_t g = 0; g < groups.size(); ++g) {
            if (pt.y >= y && pt.y < y + kLine) return -static_cast<int>(g) - 1;
            y += kLine;
            if (!groups[g].bExpanded) continue;
            for (size_t i = 0; i < items.size(); ++i) {
                if (items[i]->nGroup != static_cast<int>(g)) continue;
                if (pt.y >= y && pt.y < y + kLine) return static_cast<int>(i);
                y += kLine;
            }
        }
        return INT_MIN;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT) {
            Paint();
            return 0;
        }
        if (message == WM_ERASEBKGND) return 1;
        if (message == WM_LBUTTONDOWN) {
            POINT pt{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
            const int hit = Hit(pt);
            if (hit >= 0) {
                auto* item = m_owner->GetPanelItems()[static_cast<size_t>(hit)].get();
                m_owner->SendMessage(CSymbolDlgOptionM2::WM_TASKPANEL_NOTIFY, 1, reinterpret_cast<LPARAM>(item));
            } else if (hit != INT_MIN) {
                m_owner->SendMessage(CSymbolDlgOptionM2::WM_TASKPANEL_NOTIFY, 3, static_cast<LPARAM>(-hit - 1));
            }
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

    void Paint()
    {
        CPaintDC dc(this);
        CRect rc;
        GetClientRect(&rc);
        dc.FillSolidRect(&rc, RGB(221, 236, 254));
        dc.SetBkMode(TRANSPARENT);
        int y = 2;
        const auto& groups = m_owner->GetPanelGroups();
        const auto& items = m_owner->GetPanelItems();
        for (size_t g = 0; g < groups.size(); ++g) {
            CRect cap(rc.left + 2, y, rc.right - 2, y + kLine - 1);
            dc.FillSolidRect(&cap, RGB(99, 130, 208));
            dc.SetTextColor(RGB(255, 255, 255));
            CRect text = cap;
            text.left += 4;
            dc.DrawText(groups[g].strCaption, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            y += kLine;
            if (!groups[g].bExpanded) continue;
            for (size_t i = 0; i < items.size(); ++i) {
                if (items[i]->nGroup != static_cast<int>(g)) continue;
                CRect row(rc.left + 6, y, rc.right - 6, y + kLine - 1);
                if (groups[g].nSelected == static_cast<int>(i)) dc.FillSolidRect(&row, RGB(255, 238, 194));
                dc.SetTextColor(RGB(33, 66, 165));
                row.left += 6;
                dc.DrawText(items[i]->strCaption, &row, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
                y += kLine;
            }
        }
    }

private:
    CSymbolDlgOptionM2* m_owner;
};

}  // namespace

BEGIN_MESSAGE_MAP(CSymbolDlgOptionM2, CDialog)
    ON_WM_DESTROY()
    ON_MESSAGE(CSymbolDlgOptionM2::WM_TASKPANEL_NOTIFY, OnTaskPanelNotify)
    ON_BN_CLICKED(CSymbolDlgOptionM2::IDC_UP, ScrollUp)
    ON_BN_CLICKED(CSymbolDlgOptionM2::IDC_DOWN, ScrollDown)
    ON_BN_CLICKED(CSymbolDlgOptionM2::IDC_RESET, ResetLegs)
    ON_WM_PAINT()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONDOWN()
    ON_NOTIFY(LVN_ITEMCHANGING, CSymbolDlgOptionM2::IDC_LIST, OnListItemChanging)
    ON_CBN_SELCHANGE(CSymbolDlgOptionM2::IDC_PRODUCT, OnProductSelChange)
    ON_CBN_SELCHANGE(CSymbolDlgOptionM2::IDC_PRODUCT2, OnSecondProductSelChange)
    ON_MESSAGE(WM_USER + 100, OnQuoteNotify)
    ON_MESSAGE(WM_USER + 311, OnTradeCtxCommand)
END_MESSAGE_MAP()

CSymbolDlgOptionM2::CSymbolDlgOptionM2(CWnd* pParent) : CDialog(IDD, pParent), m_eSide(NX_BS('N')) {}

CSymbolDlgOptionM2::~CSymbolDlgOptionM2()
{
    ClearGrid();
    delete m_pStrategy;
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
    for (const auto& item : m_items)
        if (item->nID == nID) {
            SendMessage(WM_TASKPANEL_NOTIFY, 1, reinterpret_cast<LPARAM>(item.get()));
            return 1;
        }
    return 0;
}

int CSymbolDlgOptionM2::ChooseProduct(int nList, const char* szProductID)
{
    CComboBox& box = nList == IDC_PRODUCT2 ? m_cbProduct2 : m_cbProduct;
    if (!box.GetSafeHwnd() || !szProductID) return 0;
    for (int i = 0; i < box.GetCount(); ++i) {
        auto* id = static_cast<CString*>(box.GetItemDataPtr(i));
        if (!id || id->CompareNoCase(szProductID) != 0) continue;
        box.SetCurSel(i);
        SendMessage(WM_COMMAND, MAKEWPARAM(nList == IDC_PRODUCT2 ? IDC_PRODUCT2 : IDC_PRODUCT, CBN_SELCHANGE),
                    reinterpret_cast<LPARAM>(box.GetSafeHwnd()));
        return 1;
    }
    return 0;
}

int CSymbolDlgOptionM2::ClickLeg(const char* szSymbolID, int bBuy)
{
    const int cell = FindCell(szSymbolID, bBuy);
    if (cell < 0) return 0;
    for (INT_PTR step = 0; step <= m_arrStrikes.GetSize() + 1; ++step) {
        const RECT rc = CellRect(cell);
        if (rc.right <= rc.left) return 0;
        if (rc.top < m_rcGrid.top) {
            SendMessage(WM_COMMAND, MAKEWPARAM(IDC_UP, BN_CLICKED), reinterpret_cast<LPARAM>(m_btnUp.GetSafeHwnd()));
        } else if (rc.bottom > m_rcGrid.bottom) {
            SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DOWN, BN_CLICKED), reinterpret_cast<LPARAM>(m_btnDown.GetSafeHwnd()));
        } else {
            const int x = (rc.left + rc.right) / 2, y = (rc.top + rc.bottom) / 2;
            SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
            return 1;
        }
    }
    return 0;
}

// ---- products -----------------------------------------------------------------------------------

CString CSymbolDlgOptionM2::UnderlyingCode(const CStrikeMonth* p)
{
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

int CSymbolDlgOptionM2::IsWeeklyProduct(const CStrikeMonth* p)
{
    if (!IsTXProduct(p)) return 0;
    const CString code = ProductCode(p);
    return code != "TXO" && code != "TXON" ? 1 : 0;
}

int CSymbolDlgOptionM2::WeekNumber(const CStrikeMonth* p)
{
    const CString code = ProductCode(p);
    return code.GetLength() >= 3 ? std::atoi(code.Mid(2, 1)) : 0;
}

namespace {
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

int AddProductItem(CComboBox& box, const CStrikeMonth* p)
{
    const int index = box.AddString(TextOf(p->szText, sizeof p->szText));
    if (index >= 0) box.SetItemDataPtr(index, new CString(TextOf(p->szName, sizeof p->szName)));
    return index;
}
}  // namespace

void CSymbolDlgOptionM2::DeleteComboData(CComboBox& box)
{
    if (!box.GetSafeHwnd()) return;
    for (int i = 0; i < box.GetCount(); ++i) delete static_cast<CString*>(box.GetItemDataPtr(i));
    box.ResetContent();
}

void CSymbolDlgOptionM2::OnProductSelChange()
{
    SelectProducts(ProductOfItem(m_cbProduct), ProductOfItem(m_cbProduct2), 1);
}

void CSymbolDlgOptionM2::OnSecondProductSelChange()
{
    SelectProducts(ProductOfItem(m_cbProduct), ProductOfItem(m_cbProduct2), 0);
}

int CSymbolDlgOptionM2::SelectProducts(CStrikeMonth* p1, CStrikeMonth* p2, int bRefill)
{
    if (!p1 || !m_cbProduct2.GetSafeHwnd()) return 0;
    m_bCalendar = dynamic_cast<CStrategy32*>(m_pStrategy) || dynamic_cast<CStrategy33*>(m_pStrategy) ||
                  dynamic_cast<CStrategy40*>(m_pStrategy) || dynamic_cast<CStrategy41*>(m_pStrategy) ||
                  dynamic_cast<CStrategyCustom*>(m_pStrategy);
    m_bWeekly = 0;
    if (IsTXProduct(p1) && m_bCalendar) {
        m_cbProduct2.ShowWindow(SW_SHOW);
        if (IsWeeklyProduct(p1)) m_bWeekly = 1;
        if (bRefill) {
            FillSecondProductList(p1);
            p2 = ProductOfItem(m_cbProduct2);
        }
        if (IsWeeklyProduct(p2)) m_bWeekly = 1;
        return LoadProducts(ItemId(m_cbProduct), ItemText(m_cbProduct), ItemId(m_cbProduct2),
                            ItemText(m_cbProduct2));
    }
    m_cbProduct2.ShowWindow(SW_HIDE);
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
    const int weekly = IsWeeklyProduct(p);
    for (CStrikeMonth* tx : m_arrTXProducts)
        if (!(tx == p && weekly)) AddProductItem(m_cbProduct2, tx);
    if (m_cbProduct2.GetCount() > 0) m_cbProduct2.SetCurSel(0);
}

int CSymbolDlgOptionM2::IsIndexOptionProduct() const
{
    if (m_bWeekly) return 0;
    return !m_pTargetKey || m_pTargetKey->GetID() == "TXO00.TF" ? 1 : 0;
}

void CSymbolDlgOptionM2::ReleaseTargetKey()
{
    if (!m_pTargetKey) return;
    if (m_pStrategy) m_pStrategy->SetTargetKey(nullptr);
    if (CStockMgr2* mgr = StockMgr()) mgr->DelPoolStockKey(m_pTargetKey);
    m_pTargetKey = nullptr;
}

void CSymbolDlgOptionM2::TakeTargetKey(CStrikeMonth* p)
{
    CStockMgr2* mgr = StockMgr();
    if (m_pTargetKey && m_pTargetKey->IsMyID(p->m_strSpotID)) return;
    ReleaseTargetKey();
    if (!mgr || p->m_strSpotID.IsEmpty()) return;
    mgr->AddPoolStockKey(p->m_strSpotID, 0);
    m_pTargetKey = mgr->GetPoolStockKey(p->m_strSpotID);
    if (!m_pTargetKey) return;
    m_pTargetKey->UpdateDBData(2, "");
    m_pTargetKey->UpdateQuote();
    m_pTargetKey->AddTickID(21);
}

void CSymbolDlgOptionM2::LoadStrikes(CStrikeMonth* p, int bWeekly, int bSearch, double spot)
{
    const CString code = ProductCode(p);
    for (POSITION pos = p->m_lstStrike.GetHeadPosition(); pos;) {
        COptSymbolList* row = p->m_lstStrike.GetNext(pos);
        if (!row || row->GetCount() < 1) continue;
        const CString strike = row->First()->m_strStrike;
        if (bSearch) {
            const double d = std::fabs(CStockMgr2::Str2Dbl(strike) - spot);
            if (d < m_dBestDist) {
                m_dBestDist = d;
                m_nNearest = m_nSearched;
            }
            ++m_nSearched;
        }
        InsertStrike(strike);
        for (POSITION sp = row->GetHeadPosition(); sp;) {
            CSymbolInfoFutOpt* symbol = row->GetNext(sp);
            auto* cell = new OptionLegItem(symbol, 1);
            if (bWeekly)
                CopyLabel(cell->szProduct, sizeof cell->szProduct, code);
            else
                AddMonthColumn(symbol->m_nYear, symbol->m_nMonth, "");
            AddLegCells(cell);
        }
    }
}

int CSymbolDlgOptionM2::LoadProducts(const char* id1, const char* text1, const char* id2, const char* text2)
{
    (void)text1;
    (void)text2;
    ClearGrid();
    if (m_btnDone.GetSafeHwnd()) m_btnDone.EnableWindow(FALSE);
    CStockMgr2* mgr = StockMgr();
    if (!mgr || !mgr->GetZARazeveListMgr() || !id1) return 0;
    CStrikeMonth* p1 = CStockMgr2::arrOption.Lookup(id1);
    if (!p1) return 0;
    // The product's name: its group text, which the data service gives every product.
    m_strProductText = p1->szText[0] ? TextOf(p1->szText, sizeof p1->szText) : p1->m_strProdName;

    TakeTargetKey(p1);
    EmptyAnalysis();
    if (m_list.GetSafeHwnd()) {
        const int show = IsIndexOptionProduct();
        m_list.ShowWindow(show ? SW_SHOW : SW_HIDE);
        m_list.EnableWindow(show);
    }
    LayoutGrid();
    const double spot = CStockMgr2::GetPriceNow(p1->m_strSpotID, nullptr);
    m_nNearest = -1;
    m_nSearched = 0;
    m_dBestDist = DBL_MAX;

    const int weekly1 = IsWeeklyProduct(p1);
    const int w1 = weekly1 ? WeekNumber(p1) : 0;
    bool monthChange = false;
    CStrikeMonth* p2 = id2 && *id2 ? CStockMgr2::arrOption.Lookup(id2) : nullptr;
    if (p2) {
        const int weekly2 = IsWeeklyProduct(p2);
        if (weekly2) {
            const int w2 = WeekNumber(p2);
            const bool lateW1 = w1 == 4 || w1 == 5;
            monthChange = (w1 == 1 && (w2 == 4 || w2 == 5)) || (w2 == 1 && lateW1);
            AddMonthColumn(w2 == 1 && lateW1 ? 2 : 1, w2, ProductCode(p2));
            LayoutHeader(1);
        }
        // Two monthly products of the same index share their strikes: listed once.
        if (weekly1 || weekly2) LoadStrikes(p2, weekly2, weekly1, spot);
    }
    if (weekly1) {
        AddMonthColumn(monthChange && w1 == 1 ? 2 : 1, w1, ProductCode(p1));
        LayoutHeader(1);
    }
    LoadStrikes(p1, weekly1, !weekly1, spot);

    LayoutCells();
    ResetScroll();
    if (m_pStrategy) {
        m_pStrategy->GetInitialLegs(&m_arrCells);
        m_pStrategy->SetTargetKey(m_pTargetKey);
    }
    if (m_nSearched > m_nVisibleRows && m_nNearest >= 0) {
        m_nFirstRow = static_cast<int16_t>(std::max(0, m_nNearest - m_nVisibleRows / 2));
        InvalidateBody(TRUE);
    }
    return 1;
}

// ---- strategy table and panel ------------------------------------------------------------------

CSymbolDlgOptionM2::PanelItem* CSymbolDlgOptionM2::FindPanelItem(int nGroup, UINT nID) const
{
    for (const auto& item : m_items)
        if (item->nGroup == nGroup && item->nID == nID) return item.get();
    return nullptr;
}

int CSymbolDlgOptionM2::BuildStrategyTable(int bFillPanel)
{
    if (!m_pTable) m_pTable = std::make_unique<CSymbolDlgOptionM>(nullptr);
    m_pTable->BuildStrategyTable(0);
    if (!bFillPanel) return 1;
    m_groups.clear();
    m_items.clear();
    int count = 0;
    const StrategyTableGroup* groups = GetStrategyTableGroups(&count);
    PanelItem* found = nullptr;
    for (int g = 0; g < count; ++g) {
        PanelGroup group;
        group.nID = groups[g].nID;
        group.strCaption = LoadResString(groups[g].nID);
        m_groups.push_back(group);
        for (int i = 0; i < groups[g].nItems; ++i) {
            const StrategyTableItem& t = groups[g].pItems[i];
            m_items.push_back(std::make_unique<PanelItem>(PanelItem{t.nID, t.nImage, g, LoadResString(t.nID)}));
            // The custom item stands in every group: the last group's is taken.
            if (static_cast<int>(t.nID) == m_nStrategyID) found = m_items.back().get();
        }
    }
    if (m_groups.empty()) return 0;
    if (found) {
        m_nGroup = found->nGroup;
        m_groups[static_cast<size_t>(found->nGroup)].bExpanded = 1;
        SelectPanelItem(found);
    } else {
        m_groups[0].bExpanded = 1;
    }
    return 1;
}

void CSymbolDlgOptionM2::SelectPanelItem(PanelItem* item)
{
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == item) m_groups[static_cast<size_t>(item->nGroup)].nSelected = static_cast<int>(i);
    SendMessage(WM_TASKPANEL_NOTIFY, 1, reinterpret_cast<LPARAM>(item));
}

LRESULT CSymbolDlgOptionM2::OnTaskPanelNotify(WPARAM wParam, LPARAM lParam)
{
    if (wParam == 3) {  // a group caption: open or close it
        const auto g = static_cast<size_t>(lParam);
        if (g < m_groups.size()) m_groups[g].bExpanded = !m_groups[g].bExpanded;
        if (m_pPanel && m_pPanel->GetSafeHwnd()) m_pPanel->Invalidate();
        return 0;
    }
    if (wParam == 2) return 1;
    if (wParam != 1) return 0;
    auto* item = reinterpret_cast<PanelItem*>(lParam);
    if (!item) return 0;
    const PanelGroup& group = m_groups[static_cast<size_t>(item->nGroup)];
    CString caption;
    if (item->nID == IDS_STRATEGY_CUSTOM)
        caption.Format("%s", item->strCaption.GetString());
    else
        caption.Format("%s %s", group.strCaption.GetString(), item->strCaption.GetString());
    SetDlgItemText(IDC_CAPTION, caption);

    delete m_pStrategy;
    m_pStrategy = nullptr;
    void* cls = nullptr;
    if (m_pTable &&
        m_pTable->GetStrategyClassMap()->Lookup(reinterpret_cast<void*>(static_cast<INT_PTR>(item->nID)), cls) && cls) {
        m_pStrategy = dynamic_cast<CStrategyObj*>(static_cast<CRuntimeClass*>(cls)->CreateObject());
        if (m_pStrategy) {
            m_pStrategy->SetTargetKey(m_pTargetKey);
            m_pStrategy->m_nStrategyID = static_cast<int32_t>(item->nID);
        }
    }
    ResetLegs();
    m_nHotCell = -1;
    // One strategy is selected across all groups.
    for (size_t g = 0; g < m_groups.size(); ++g) m_groups[g].nSelected = -1;
    for (size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].get() == item) m_groups[static_cast<size_t>(item->nGroup)].nSelected = static_cast<int>(i);
    if (m_pPanel && m_pPanel->GetSafeHwnd()) m_pPanel->Invalidate();

    m_nStrategyID = static_cast<int>(item->nID);
    m_pStrategyItem = item;
    OnProductSelChange();
    return 0;
}

// ---- start-up and tear-down ---------------------------------------------------------------------

void CSymbolDlgOptionM2::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_UP, m_btnUp);
    DDX_Control(pDX, IDC_DOWN, m_btnDown);
    DDX_Control(pDX, IDC_RESET, m_btnReset);
    DDX_Control(pDX, IDOK, m_btnDone);
    DDX_Control(pDX, IDC_BUY_BOX, m_boxBuy);
    DDX_Control(pDX, IDC_SELL_BOX, m_boxSell);
    DDX_Control(pDX, IDC_PICTURE, m_picture);
    DDX_Control(pDX, IDC_LIST, m_list);
    DDX_Control(pDX, IDC_PRODUCT, m_cbProduct);
    DDX_Control(pDX, IDC_PRODUCT2, m_cbProduct2);
}

BOOL CSymbolDlgOptionM2::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnDone.EnableWindow(FALSE);

    // The panel takes the place of its placeholder.
    CRect place(6, 6, 110, 286);
    if (CWnd* ph = GetDlgItem(IDC_PANEL_PLACE)) {
        ph->GetWindowRect(&place);
        ScreenToClient(&place);
        ph->DestroyWindow();
    }
    m_pPanel = std::make_unique<CStrategyPanelWnd>(this);
    if (!m_pPanel->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_BORDER, place,
                       this, IDC_PANEL)) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    LayoutGrid();
    SetupScrollButtons();
    InitAnalysisList();
    m_arrTXProducts.clear();
    if (!BuildStrategyTable(1)) {
        EndDialog(IDCANCEL);
        return TRUE;
    }

    if (m_cbProduct.GetSafeHwnd()) {
        CStockMgr2* mgr = StockMgr();
        for (INT_PTR i = 0; mgr && mgr->GetZARazeveListMgr() && i < CStockMgr2::arrOption.GetSize(); ++i) {
            CStrikeMonth* p = CStockMgr2::arrOption.GetAt(i);
            if (!p) continue;
            AddProductItem(m_cbProduct, p);
            if (IsTXProduct(p)) m_arrTXProducts.push_back(p);
        }
        m_cbProduct.SetCurSel(0);
        OnProductSelChange();
    }
    if (CStockMgr2* mgr = StockMgr()) mgr->AddNotifyWnd(GetSafeHwnd(), 1);
    return FALSE;
}

BOOL CSymbolDlgOptionM2::DestroyWindow()
{
    if (CStockMgr2* mgr = StockMgr()) mgr->RemoveNotifyWnd(GetSafeHwnd());
    DeleteComboData(m_cbProduct);
    DeleteComboData(m_cbProduct2);
    return CDialog::DestroyWindow();
}

void CSymbolDlgOptionM2::OnDestroy()
{
    CDialog::OnDestroy();
    // The modal run destroys the window without DestroyWindow: the notices stop here too.
    if (CStockMgr2* mgr = StockMgr()) mgr->RemoveNotifyWnd(GetSafeHwnd());
    DeleteComboData(m_cbProduct);
    DeleteComboData(m_cbProduct2);
    ReleaseTargetKey();
    ClearGrid();
    delete m_pStrategy;
    m_pStrategy = nullptr;
}

void CSymbolDlgOptionM2::OnCancel()
{
    CDialog::OnCancel();
}

BOOL CSymbolDlgOptionM2::PreTranslateMessage(MSG* pMsg)
{
    return CDialog::PreTranslateMessage(pMsg);
}

LRESULT CSymbolDlgOptionM2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return CDialog::WindowProc(message, wParam, lParam);
}

// ---- the grid -----------------------------------------------------------------------------------

void CSymbolDlgOptionM2::ClearGrid()
{
    for (INT_PTR i = 0; i < m_arrCells.GetSize(); ++i) delete static_cast<OptionLegItem*>(m_arrCells[i]);
    m_arrCells.RemoveAll();
    m_arrMonths.clear();
    m_arrStrikes.RemoveAll();
    m_nFirstRow = 0;
    m_nHotCell = -1;
    m_nLastPick = -1;
    if (GetSafeHwnd()) Invalidate();
}

void CSymbolDlgOptionM2::AddLegCells(OptionLegItem* cell)
{
    cell->bBuy = 1;
    auto* sell = new OptionLegItem();
    sell->CopyFrom(*cell);
    sell->bBuy = 0;
    std::memcpy(sell->szProduct, cell->szProduct, sizeof sell->szProduct);
    m_arrCells.Add(cell);
    m_arrCells.Add(sell);
}

void CSymbolDlgOptionM2::AddMonthColumn(int nYear, int nMonth, const char* szLabel)
{
    const int key = nYear * 100 + nMonth;
    auto it = m_arrMonths.begin();
    for (; it != m_arrMonths.end(); ++it) {
        const int k = it->nYear * 100 + it->nMonth;
        if (k == key) return;
        if (k > key) break;
    }
    MonthColumnItem pair[2]{};
    for (int side = 0; side < 2; ++side) {
        pair[side].nSide = side == 0 ? 1 : 0;
        pair[side].nYear = static_cast<int16_t>(nYear);
        pair[side].nMonth = static_cast<int16_t>(nMonth);
        CopyLabel(pair[side].szLabel, sizeof pair[side].szLabel, szLabel);
    }
    m_arrMonths.insert(it, pair, pair + 2);
}

MonthColumnItem* CSymbolDlgOptionM2::FindMonthColumn(int nYear, int nMonth, int nSide, const char* szLabel)
{
    const bool labelled = szLabel && *szLabel;
    for (MonthColumnItem& m : m_arrMonths) {
        if (m.nSide != nSide) continue;
        if (labelled && std::strcmp(m.szLabel, szLabel) == 0) return &m;
        if (m.nYear == nYear && m.nMonth == nMonth) return &m;
    }
    return nullptr;
}

void CSymbolDlgOptionM2::InsertStrike(const CString& strStrike)
{
    const int value = std::atoi(strStrike);
    INT_PTR at = m_arrStrikes.GetSize();
    for (INT_PTR i = 0; i < m_arrStrikes.GetSize(); ++i) {
        if (m_arrStrikes[i] == strStrike) return;
        if (at == m_arrStrikes.GetSize() && std::atoi(m_arrStrikes[i]) > value) at = i;
    }
    m_arrStrikes.InsertAt(at, strStrike);
}

void CSymbolDlgOptionM2::LayoutGrid()
{
    CRect g(112, 22, 450, 202);
    if (CWnd* ph = GetSafeHwnd() ? GetDlgItem(IDC_GRID_PLACE) : nullptr) {
        ph->GetWindowRect(&g);
        ScreenToClient(&g);
        ph->ShowWindow(SW_HIDE);
        ph->EnableWindow(FALSE);
    }
    if (!IsIndexOptionProduct() && m_list.GetSafeHwnd()) {
        CRect lr;
        m_list.GetWindowRect(&lr);
        g.bottom += lr.Height();
    }
    CSize sz(64, 12);
    if (GetSafeHwnd()) {
        CWindowDC dc(this);
        sz = dc.GetTextExtent(CString("國國國國"));
    }
    m_rcHeader.left = g.left + (g.Width() - sz.cx) / 2;
    m_rcHeader.right = m_rcHeader.left + sz.cx;
    m_rcHeader.top = g.top;
    m_rcHeader.bottom = g.top + sz.cy + 2;
    m_nRowHeight = static_cast<int16_t>(sz.cy + 2);
    m_nColWidth = static_cast<int16_t>((g.Width() - sz.cx) / 12);
    m_rcGrid.left = g.left;
    m_rcGrid.right = g.right;
    m_rcGrid.top = g.top + 2 * m_nRowHeight;
    m_nVisibleRows = static_cast<int16_t>(m_nRowHeight > 0 ? (g.bottom - m_rcGrid.top) / m_nRowHeight : 0);
    m_rcGrid.bottom = m_rcGrid.top + m_nVisibleRows * m_nRowHeight;
}

void CSymbolDlgOptionM2::LayoutHeader(int nExtra)
{
    CRect g(112, 22, 450, 202);
    if (CWnd* ph = GetSafeHwnd() ? GetDlgItem(IDC_GRID_PLACE) : nullptr) {
        ph->GetWindowRect(&g);
        ScreenToClient(&g);
    }
    CSize sz(64, 12);
    if (GetSafeHwnd()) {
        CWindowDC dc(this);
        sz = dc.GetTextExtent(CString("國國國國"));
    }
    m_rcHeader.left = g.left + (g.Width() - sz.cx) / 2;
    m_rcHeader.right = m_rcHeader.left + sz.cx;
    m_rcHeader.top = g.top;
    m_rcHeader.bottom = g.top + sz.cy + 2;
    m_nColWidth = static_cast<int16_t>((g.Width() - sz.cx) / (2 * nExtra + 12));
}

void CSymbolDlgOptionM2::SetupScrollButtons()
{
    const int w = m_rcHeader.right - m_rcHeader.left + 1;
    const int b = w / 2 - 1;
    if (m_btnUp.GetSafeHwnd()) m_btnUp.MoveWindow(m_rcHeader.left + 1, m_rcHeader.top, b, m_nRowHeight);
    if (m_btnDown.GetSafeHwnd()) m_btnDown.MoveWindow(m_rcHeader.right - b - 1, m_rcHeader.top, b, m_nRowHeight);
    if (m_btnUp.GetSafeHwnd()) m_btnUp.SetWindowText("\xa1\xb4");    // ▲
    if (m_btnDown.GetSafeHwnd()) m_btnDown.SetWindowText("\xa1\xbf");  // ▼
}

void CSymbolDlgOptionM2::LayoutCells()
{
    const int C = m_nColWidth, R = m_nRowHeight;
    const int hl = m_rcHeader.left, hr = m_rcHeader.right;
    const int top = m_rcHeader.bottom, bottom = m_rcHeader.bottom + (m_rcHeader.bottom - m_rcHeader.top);
    for (size_t i = 0; i + 1 < m_arrMonths.size(); i += 2) {
        const int k = static_cast<int>(i / 2) + 1;
        m_arrMonths[i].rcHeader = RECT{hl - k * C, top, hl - k * C + C, bottom};
        m_arrMonths[i + 1].rcHeader = RECT{hr + k * C - C, top, hr + k * C, bottom};
    }
    const int half = C / 2;
    for (INT_PTR i = 0; i + 1 < m_arrCells.GetSize(); i += 2) {
        auto* buy = static_cast<OptionLegItem*>(m_arrCells[i]);
        auto* sell = static_cast<OptionLegItem*>(m_arrCells[i + 1]);
        buy->rcCell = sell->rcCell = RECT{};
        int row = -1;
        for (INT_PTR r = 0; r < m_arrStrikes.GetSize(); ++r)
            if (m_arrStrikes[r] == buy->pSymbol->m_strStrike) {
                row = static_cast<int>(r);
                break;
            }
        MonthColumnItem* col = FindMonthColumn(buy->pSymbol->m_nYear, buy->pSymbol->m_nMonth,
                                               buy->pSymbol->m_bCall ? 1 : 0, buy->szProduct);
        if (row < 0 || !col) continue;
        RECT rc = col->rcHeader;
        rc.top += R * (row + 1);
        rc.bottom += R * (row + 1);
        buy->rcCell = RECT{rc.left, rc.top, rc.left + half, rc.bottom};
        sell->rcCell = RECT{rc.right - half, rc.top, rc.right, rc.bottom};
    }
}

void CSymbolDlgOptionM2::ResetScroll()
{
    m_nFirstRow = 0;
    m_nHotCell = -1;
    const BOOL more = m_arrStrikes.GetSize() > m_nVisibleRows;
    if (m_btnUp.GetSafeHwnd()) m_btnUp.EnableWindow(more);
    if (m_btnDown.GetSafeHwnd()) m_btnDown.EnableWindow(more);
}

void CSymbolDlgOptionM2::ScrollUp()
{
    if (--m_nFirstRow < 0) {
        m_nFirstRow = 0;
        return;
    }
    InvalidateBody(TRUE);
}

void CSymbolDlgOptionM2::ScrollDown()
{
    if (++m_nFirstRow >= m_arrStrikes.GetSize()) {
        m_nFirstRow = static_cast<int16_t>(std::max<INT_PTR>(0, m_arrStrikes.GetSize() - 1));
        return;
    }
    InvalidateBody(TRUE);
}

RECT CSymbolDlgOptionM2::CellRect(int nCell) const
{
    if (nCell < 0 || nCell >= m_arrCells.GetSize()) return RECT{};
    RECT rc = static_cast<const OptionLegItem*>(m_arrCells[nCell])->rcCell;
    const int dy = m_nFirstRow * m_nRowHeight;
    rc.top -= dy;
    rc.bottom -= dy;
    return rc;
}

int CSymbolDlgOptionM2::HitTest(POINT pt) const
{
    if (!Inside(m_rcGrid, pt)) return -1;
    for (INT_PTR i = 0; i < m_arrCells.GetSize(); ++i) {
        const RECT rc = CellRect(static_cast<int>(i));
        if (Inside(rc, pt)) return static_cast<int>(i);
    }
    return -1;
}

int CSymbolDlgOptionM2::FindCell(const char* szSymbolID, int bBuy) const
{
    for (INT_PTR i = 0; i < m_arrCells.GetSize(); ++i) {
        auto* c = static_cast<const OptionLegItem*>(m_arrCells[i]);
        if (c->pSymbol && c->bBuy == bBuy && std::strcmp(c->pSymbol->GetID(), szSymbolID ? szSymbolID : "") == 0)
            return static_cast<int>(i);
    }
    return -1;
}

void CSymbolDlgOptionM2::InvalidateBody(BOOL bErase)
{
    if (GetSafeHwnd()) InvalidateRect(&m_rcGrid, bErase);
}

void CSymbolDlgOptionM2::SetHotCell(int nCell)
{
    if (nCell < 0 || nCell >= m_arrCells.GetSize()) return;
    if (GetSafeHwnd() && m_nHotCell >= 0) {
        RECT old = CellRect(m_nHotCell);
        InvalidateRect(&old, FALSE);
    }
    m_nHotCell = nCell;
    if (GetSafeHwnd()) {
        RECT now = CellRect(nCell);
        InvalidateRect(&now, FALSE);
    }
}

void CSymbolDlgOptionM2::OnMouseMove(UINT nFlags, CPoint point)
{
    const int hit = HitTest(point);
    if (hit >= 0 && static_cast<OptionLegItem*>(m_arrCells[hit])->nState != 2) SetHotCell(hit);
    CDialog::OnMouseMove(nFlags, point);
}

void CSymbolDlgOptionM2::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    if (m_rcHeader.right <= m_rcHeader.left) return;
    dc.SetBkMode(TRANSPARENT);
    const UINT fmt = DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX;
    const int R = m_rcHeader.bottom - m_rcHeader.top;

    // The month row: the strike caption in the centre, each column's month or weekly label.
    CRect monthRow(m_rcGrid.left, m_rcHeader.bottom, m_rcGrid.right, m_rcHeader.bottom + R);
    dc.FillSolidRect(&monthRow, GetColor(6));
    CRect centre(m_rcHeader.left, monthRow.top, m_rcHeader.right, monthRow.bottom);
    dc.DrawText(LoadResString(49190), &centre, fmt);
    const COLORREF old = dc.SetTextColor(GetColor(19));
    for (const MonthColumnItem& m : m_arrMonths) {
        CString text;
        if ((m.nYear == 1 || m.nYear == 2) && m.nMonth >= 1 && m.nMonth <= 5)
            text.Format("%s", m.szLabel);
        else
            text.Format("%02d", m.nMonth);
        RECT rc = m.rcHeader;
        if (rc.left < m_rcGrid.left || rc.right > m_rcGrid.right) continue;
        dc.DrawText(text, &rc, fmt);
    }
    dc.SetTextColor(old);

    // The CALL and PUT banners.
    CRect call(m_rcGrid.left, m_rcHeader.top, m_rcHeader.left, m_rcHeader.bottom);
    dc.FillSolidRect(&call, GetColor(2));
    dc.Draw3dRect(&call, GetColor(0), GetColor(0));
    dc.DrawText(LoadResString(49188), &call, fmt);
    CRect put(m_rcHeader.right, m_rcHeader.top, m_rcGrid.right, m_rcHeader.bottom);
    dc.FillSolidRect(&put, GetColor(3));
    dc.Draw3dRect(&put, GetColor(1), GetColor(1));
    dc.DrawText(LoadResString(49189), &put, fmt);

    // The body: strikes in the centre column, then the cells.
    dc.IntersectClipRect(&m_rcGrid);
    dc.SetTextColor(GetColor(19));
    const int dy = m_nFirstRow * m_nRowHeight;
    for (INT_PTR r = 0; r < m_arrStrikes.GetSize(); ++r) {
        CRect cell(m_rcHeader.left, m_rcGrid.top + static_cast<int>(r) * m_nRowHeight - dy, m_rcHeader.right,
                   m_rcGrid.top + static_cast<int>(r + 1) * m_nRowHeight - dy);
        dc.FillSolidRect(&cell, GetColor(6));
        dc.DrawText(m_arrStrikes[r], &cell, fmt);
    }
    for (INT_PTR i = 0; i < m_arrCells.GetSize(); ++i) {
        auto* c = static_cast<OptionLegItem*>(m_arrCells[i]);
        CRect rc = CellRect(static_cast<int>(i));
        if (rc.IsRectEmpty()) continue;
        if (i == m_nHotCell) dc.FillSolidRect(&rc, RGB(255, 213, 140));
        rc.DeflateRect(2, 3);
        const bool buy = c->bBuy != 0;
        dc.FillSolidRect(&rc, c->nState == 2 ? RGB(191, 191, 191) : GetColor(buy ? 2 : 3));
        if (c->nState == 1) {
            dc.Draw3dRect(&rc, 0x00FF0000, 0x00FF0000);
            rc.DeflateRect(1, 1);
            dc.Draw3dRect(&rc, 0x00FF0000, 0x00FF0000);
        } else {
            const COLORREF frame = c->nState == 2 ? RGB(128, 128, 128) : GetColor(buy ? 0 : 1);
            dc.Draw3dRect(&rc, frame, frame);
        }
    }
}

// ---- picking ------------------------------------------------------------------------------------

void CSymbolDlgOptionM2::GetSelectedLegs(std::vector<OptionLegItem*>& out) const
{
    out.clear();
    for (INT_PTR i = 0; i < m_arrCells.GetSize(); ++i) {
        auto* c = static_cast<OptionLegItem*>(m_arrCells[i]);
        if (c->nState == 1) out.push_back(c);
    }
}

void CSymbolDlgOptionM2::ClearPictureIcon()
{
    if (m_picture.GetSafeHwnd()) m_picture.Invalidate();
}

void CSymbolDlgOptionM2::EmptyAnalysis()
{
    const CString empty[kAnalysisRows];
    SetAnalysisValues(empty);
}

void CSymbolDlgOptionM2::ResetLegs()
{
    if (!m_pStrategy) {
        for (INT_PTR i = 0; i < m_arrCells.GetSize(); ++i) {
            auto* c = static_cast<OptionLegItem*>(m_arrCells[i]);
            if (c->nState == 0) continue;
            c->nState = 0;
            RECT rc = CellRect(static_cast<int>(i));
            if (GetSafeHwnd()) InvalidateRect(&rc, FALSE);
        }
    } else {
        m_pStrategy->GetInitialLegs(&m_arrCells);
        InvalidateBody(TRUE);
    }
    m_nLastPick = -1;
    ClearPictureIcon();
    EmptyAnalysis();
    if (m_btnDone.GetSafeHwnd()) m_btnDone.EnableWindow(FALSE);
}

// A custom strategy names the pair with the classifier and keeps the matching
// strategy as its inner one.
void CSymbolDlgOptionM2::IdentifyCustom(OptionLegItem* other, OptionLegItem* clicked, int bPicture)
{
    auto* custom = dynamic_cast<CStrategyCustom*>(m_pStrategy);
    if (!custom || !m_pTable) return;
    const int id = CSymbolDlgOptionM::IdentifyStrategy(other, clicked);
    if (!custom->m_pStrategy || custom->m_pStrategy->m_nStrategyID != id) {
        delete custom->m_pStrategy;
        custom->m_pStrategy = nullptr;
        void* cls = nullptr;
        if (m_pTable->GetStrategyClassMap()->Lookup(reinterpret_cast<void*>(static_cast<INT_PTR>(id)), cls) && cls) {
            custom->m_pStrategy = dynamic_cast<CStrategyObj*>(static_cast<CRuntimeClass*>(cls)->CreateObject());
            if (custom->m_pStrategy) custom->m_pStrategy->m_nStrategyID = id;
        }
    }
    if (custom->m_pStrategy) custom->m_pStrategy->SetTargetKey(m_pTargetKey);
    if (!bPicture) return;
    ClearPictureIcon();
    const CString name = id ? LoadResString(static_cast<UINT>(id)) : CString();
    CString caption;
    caption.Format("%s(%s)", name.GetString(), LoadResString(IDS_STRATEGY_CUSTOM).GetString());
    SetDlgItemText(IDC_CAPTION, caption);
}

void CSymbolDlgOptionM2::OnLButtonDown(UINT nFlags, CPoint point)
{
    const int hit = HitTest(point);
    if (hit < 0 || static_cast<OptionLegItem*>(m_arrCells[hit])->nState == 2) {
        CDialog::OnLButtonDown(nFlags, point);
        return;
    }
    auto* cell = static_cast<OptionLegItem*>(m_arrCells[hit]);
    cell->nState = cell->nState == 1 ? 0 : 1;
    std::vector<OptionLegItem*> sel;
    GetSelectedLegs(sel);
    const bool custom = dynamic_cast<CStrategyCustom*>(m_pStrategy) != nullptr;
    CStringArray texts;
    switch (sel.size()) {
    case 0:
        m_nLastPick = -1;
        if (m_pStrategy) {
            if (custom) SetDlgItemText(IDC_CAPTION, LoadResString(IDS_STRATEGY_CUSTOM));
            m_pStrategy->ReleaseLegKeys();
        }
        ResetLegs();
        break;
    case 1:
        m_nLastPick = -1;
        if (m_pStrategy) {
            if (custom) SetDlgItemText(IDC_CAPTION, LoadResString(IDS_STRATEGY_CUSTOM));
            m_pStrategy->ReleaseLegKeys();
            m_pStrategy->FilterAfterFirstPick(sel[0], &m_arrCells);
            InvalidateBody(TRUE);
        }
        ClearPictureIcon();
        EmptyAnalysis();
        m_btnDone.EnableWindow(FALSE);
        break;
    case 2:
        m_nLastPick = hit;
        if (custom) {
            IdentifyCustom(sel[0] == cell ? sel[1] : sel[0], cell, 1);
            for (INT_PTR i = 0; i < m_arrCells.GetSize(); ++i) {
                auto* c = static_cast<OptionLegItem*>(m_arrCells[i]);
                if (c != sel[0] && c != sel[1]) c->nState = 2;
            }
            InvalidateBody(TRUE);
        }
        if (m_pStrategy && m_pStrategy->GetAnalysisText(sel[0], sel[1], &texts, 0)) FillAnalysisValues(texts);
        m_btnDone.EnableWindow(TRUE);
        break;
    case 3: {
        OptionLegItem* dropped = m_nLastPick >= 0 ? static_cast<OptionLegItem*>(m_arrCells[m_nLastPick]) : nullptr;
        if (dropped) {
            dropped->nState = 0;
            RECT rc = CellRect(m_nLastPick);
            InvalidateRect(&rc, TRUE);
        }
        GetSelectedLegs(sel);
        if (m_pStrategy && sel.size() == 2) {
            if (custom) IdentifyCustom(sel[0] == cell ? sel[1] : sel[0], cell, 0);
            if (m_pStrategy->GetAnalysisText(sel[0], sel[1], &texts, 0)) FillAnalysisValues(texts);
        }
        m_nLastPick = hit;
        m_btnDone.EnableWindow(TRUE);
        break;
    }
    default:
        break;
    }
    SetHotCell(hit);
    CDialog::OnLButtonDown(nFlags, point);
}

void CSymbolDlgOptionM2::OnListItemChanging(NMHDR*, LRESULT* pResult)
{
    if (pResult) *pResult = 1;
}

// ---- analysis -----------------------------------------------------------------------------------

int CSymbolDlgOptionM2::InitAnalysisList()
{
    if (!m_list.GetSafeHwnd()) return 0;
    if (m_list.InsertColumn(0, "", LVCFMT_LEFT, 124) < 0) return 0;
    if (m_list.InsertColumn(1, "", LVCFMT_LEFT, 400) < 0) return 0;
    for (int i = 0; i < kAnalysisRows; ++i) m_list.InsertItem(i, LoadResString(kAnalysisLabels[i]));
    EmptyAnalysis();
    return 1;
}

int CSymbolDlgOptionM2::SetAnalysisValues(const CString (&texts)[5])
{
    if (!m_list.GetSafeHwnd() || !m_list.IsWindowVisible() || m_list.GetItemCount() != kAnalysisRows) return 0;
    for (int i = 0; i < kAnalysisRows; ++i) m_list.SetItemText(i, 1, texts[i]);
    return 1;
}

void CSymbolDlgOptionM2::FillAnalysisValues(const CStringArray& texts)
{
    if (!m_list.GetSafeHwnd()) return;
    for (int i = 0; i < m_list.GetItemCount() && i < texts.GetSize(); ++i) m_list.SetItemText(i, 1, texts[i]);
}

LRESULT CSymbolDlgOptionM2::OnQuoteNotify(WPARAM wParam, LPARAM lParam)
{
    if ((wParam != 4 && wParam != 5 && wParam != 6) || !lParam || !m_pStrategy) return 1;
    std::vector<OptionLegItem*> sel;
    GetSelectedLegs(sel);
    const char* id = reinterpret_cast<const char*>(lParam);
    if (sel.size() != 2 || !m_pStrategy->OwnsKeyID(id)) return 1;
    if (dynamic_cast<CStrategyCustom*>(m_pStrategy) && m_nLastPick >= 0) {
        auto* last = static_cast<OptionLegItem*>(m_arrCells[m_nLastPick]);
        IdentifyCustom(sel[0] == last ? sel[1] : sel[0], last, 0);
    }
    CStringArray texts;
    if (m_pStrategy->GetAnalysisText(sel[0], sel[1], &texts, 1)) FillAnalysisValues(texts);
    return 1;
}

LRESULT CSymbolDlgOptionM2::OnTradeCtxCommand(WPARAM wParam, LPARAM lParam)
{
    if (static_cast<INT_PTR>(wParam) == -6 && lParam == 5) {
        MsgBoxStr(LoadResString(49400), this, 0);
        PostMessage(WM_COMMAND, IDCANCEL, 0);
    }
    return 1;
}

// ---- Done ---------------------------------------------------------------------------------------

void CSymbolDlgOptionM2::OnOK()
{
    std::vector<OptionLegItem*> sel;
    GetSelectedLegs(sel);
    if (sel.size() != 2 || m_nLastPick < 0) return;
    OptionLegItem* leg2 = static_cast<OptionLegItem*>(m_arrCells[m_nLastPick]);
    OptionLegItem* leg1 = sel[0] == leg2 ? sel[1] : sel[0];
    m_eSide = NX_BS('N');
    if (m_pStrategy) {
        m_pStrategy->GetOrderLegs(&leg1, &leg2);
        CStringArray ids;
        if (leg1->pSymbol) ids.Add(leg1->pSymbol->GetID());
        if (leg2->pSymbol) ids.Add(leg2->pSymbol->GetID());
        const CString text = m_pStrategy->GetDescription(leg1, leg2, &m_eSide);
        if (text.IsEmpty())
            m_strDescription.Empty();
        else
            m_strDescription.Format("%s %s", m_strProductText.GetString(), text.GetString());
        CStringArray lines;
        if (!m_pStrategy->GetOrderText(&lines, leg1, leg2, &m_eSide, &ids, &m_strProductText)) return;
        m_strOrderLine1 = lines.GetSize() > 0 ? lines[0] : CString();
        m_strOrderLine2 = lines.GetSize() > 1 ? lines[1] : CString();
    } else {
        m_strDescription.Empty();
    }
    m_pLeg1 = leg1->pSymbol;
    m_bBuy1 = leg1->bBuy;
    m_pLeg2 = leg2->pSymbol;
    m_bBuy2 = leg2->bBuy;
    if (m_pStrategyItem) {
        const PanelGroup& group = m_groups[static_cast<size_t>(m_pStrategyItem->nGroup)];
        m_strText1 = group.strCaption;
        if (group.nSelected >= 0) m_strText2 = m_items[static_cast<size_t>(group.nSelected)]->strCaption;
    }
    CDialog::OnOK();
}
