/*
 * Builds the one page that fits the deal, feeds it a target list and hands its pick back as the
 * dialog's result. OnInitDialog measures the placeholder, fills the product list for options, sets
 * up the side buttons, then creates the page and calls LoadTargetList, which wraps the list value
 * in a temporary group for the page's LoadGroupItem. A new choice in the product list runs
 * LoadTargetList again. The pick stays in the page until OnOK copies it out. The side is shared
 * through one process-wide variable, which DefaultSide reads and OnInitDialog and OnOK write.
 */
#include "symbols/StrategySymbol.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "order/FutOptSymbol.h"
#include "order/StockMgr2.h"
#include "symbols/SymbolDlgFutures.h"
#include "symbols/SymbolDlgOption.h"
#include "win/MessageMap.h"

#include <cstring>

namespace {

NX_BS& RememberedSide()
{
    // A function-local static outlives each dialog object. DefaultSide takes NX_BS_NONE to mean
    // that nothing is remembered yet.
    static NX_BS side = NX_BS_NONE;
    return side;
}

// strnlen bounds the read, so a key that fills szName without a terminating zero is copied whole
// and not overrun.
CString KeyOf(const CStrikeMonth* p) { return CString(p->szName, static_cast<int>(strnlen(p->szName, sizeof p->szName))); }

}  // namespace

IMPLEMENT_DYNAMIC(CStrategySymbol, CSymbolDlgSearch)

BEGIN_MESSAGE_MAP(CStrategySymbol, CSymbolDlgSearch)
    ON_CBN_SELCHANGE(IDC_PRODUCT, OnProductChange)
END_MESSAGE_MAP()

CStrategySymbol::CStrategySymbol(NX_DEAL eDeal, int bAskSide, CWnd* pParent)
    : CSymbolDlgSearch(eDeal, IDD, pParent), m_eStrategyDeal(eDeal), m_bAskSide(bAskSide)
{
}

CStrategySymbol::~CStrategySymbol() = default;

NX_BS CStrategySymbol::GetRememberedSide() { return RememberedSide(); }
void CStrategySymbol::SetRememberedSide(NX_BS eSide) { RememberedSide() = eSide; }

void CStrategySymbol::DoDataExchange(CDataExchange* pDX)
{
    // Calls CDialog directly, as OnInitDialog does, so whatever CSymbolDlgSearch does in its own
    // overrides is skipped for this dialog.
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_BUY, m_btnBuy);
    DDX_Control(pDX, IDC_SELL, m_btnSell);
    DDX_Control(pDX, IDC_CAPTION, m_stCaption);
    DDX_Control(pDX, IDC_PRODUCT, m_cbProduct);
}

// Tries three sources and keeps the first side found: the price setting of the market (type 1 for
// futures, 2 for any other deal), the remembered side, then the general trade default. A missing
// manager or setting falls through to the next source, so the result can still be NX_BS_NONE.
NX_BS CStrategySymbol::DefaultSide() const
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    CTPSettingType* type = settings ? settings->GetTPSettingType(m_eStrategyDeal == NX_DEAL_FUTURE ? 1 : 2) : nullptr;
    NX_BS side = NX_BS_NONE;
    if (type) side = static_cast<NX_BS>(type->GetDefBuySell());
    if (side == NX_BS_NONE) side = RememberedSide();
    if (side == NX_BS_NONE && mgr) {
        TradeDefaultSetting rec;
        mgr->GetTradeDefault(rec);
        side = static_cast<NX_BS>(rec.BS);
    }
    return side;
}

BOOL CStrategySymbol::OnInitDialog()
{
    CDialog::OnInitDialog();
    CString title;
    GetWindowText(title);
    CString full;
    full.Format("%s %s", static_cast<LPCTSTR>(LoadResString(m_eStrategyDeal == NX_DEAL_FUTURE ? 49035 : 49036)),
                static_cast<LPCTSTR>(title));
    SetWindowText(full);

    m_cbProduct.ShowWindow(SW_HIDE);
    m_stCaption.ShowWindow(SW_SHOW);
    CWnd* place = GetDlgItem(IDC_PAGE_PLACE);
    if (!place) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // The rectangle must be read before the placeholder is destroyed, and in client coordinates,
    // because the page becomes a child of this dialog.
    place->GetWindowRect(&m_rcPlace);
    ScreenToClient(&m_rcPlace);
    place->DestroyWindow();

    m_stCaption.m_clrText = GetColor(19);
    if (m_eStrategyDeal != NX_DEAL_OPTION) {
        SetTextRepaintParent(&m_stCaption, LoadResString(50996));
    } else {
        FillProducts();
        m_cbProduct.ShowWindow(SW_SHOW);
        m_stCaption.ShowWindow(SW_HIDE);
    }

    if (m_bAskSide) {
        m_btnBuy.m_clrText = GetColor(0);
        m_btnBuy.m_clrBack = GetColor(2);
        m_btnSell.m_clrText = GetColor(1);
        m_btnSell.m_clrBack = GetColor(3);
        m_eSide = DefaultSide();
        // The preselected side counts as remembered from here on, even when the dialog is then
        // cancelled.
        RememberedSide() = m_eSide;
        m_btnBuy.SetCheck(m_eSide == NX_BS_BUY ? BST_CHECKED : BST_UNCHECKED);
        m_btnSell.SetCheck(m_eSide == NX_BS_BUY ? BST_UNCHECKED : BST_CHECKED);
    } else {
        for (CButton* b : {static_cast<CButton*>(&m_btnBuy), static_cast<CButton*>(&m_btnSell)}) {
            // Disabled as well as hidden, so the keyboard cannot reach the buttons either.
            b->EnableWindow(FALSE);
            b->ShowWindow(SW_HIDE);
        }
    }

    if (m_eStrategyDeal == NX_DEAL_FUTURE) m_pPage = std::make_unique<CSymbolDlgFutures>();
    else m_pPage = std::make_unique<CSymbolDlgOption>();
    if (!m_pPage->Create(m_pPage->m_nTemplateID, this)) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    m_pPage->MoveWindow(&m_rcPlace);
    m_pPage->ShowWindow(SW_SHOW);
    if (m_eStrategyDeal == NX_DEAL_FUTURE) {
        CRect win;
        GetWindowRect(&win);
        // A futures list needs few rows but wide ones: a 600 by 600 window becomes 660 by 200.
        SetWindowPos(nullptr, 0, 0, static_cast<int>(win.Width() * 1.1), win.Height() / 3,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        CRect client;
        GetClientRect(&client);
        // The right margin mirrors the left one: with a client width of 640 and a left edge of 10
        // the page ends at 630. Six pixels stay free at the bottom.
        CRect page(m_rcPlace.left, m_rcPlace.top, client.right - m_rcPlace.left, client.bottom - 6);
        m_pPage->MoveWindow(&page);
        static_cast<CSymbolDlgFutures*>(m_pPage.get())->ShowMonthCaption(FALSE);
    }
    if (!LoadTargetList()) EndDialog(IDCANCEL);
    return TRUE;
}

void CStrategySymbol::FillProducts()
{
    // The list entries point into m_keys, so the list is emptied before the strings are freed.
    // Each string has its own allocation, which keeps its address fixed while the vector grows.
    m_cbProduct.ResetContent();
    m_keys.clear();
    CFutOptSymbolArray& tree = CStockMgr2::arrOption;
    for (INT_PTR i = 0; i < tree.GetSize(); ++i) {
        CStrikeMonth* p = tree[i];
        if (!p || p->m_Contract.m_strText2 != "TX") continue;
        const int at = m_cbProduct.AddString(
            CString(p->szText, static_cast<int>(strnlen(p->szText, sizeof p->szText))));
        if (at < 0) continue;
        m_keys.push_back(std::make_unique<CString>(KeyOf(p)));
        // The key is attached at the position AddString returned, not at the tree index, since
        // skipped products make the two differ.
        m_cbProduct.SetItemDataPtr(at, m_keys.back().get());
    }
    // SetCurSel sends no CBN_SELCHANGE, so the caller has to load the page itself, as OnInitDialog
    // does at its end.
    if (m_cbProduct.GetCount() > 0) m_cbProduct.SetCurSel(0);
}

CString CStrategySymbol::TargetListValue() const
{
    if (m_eStrategyDeal == NX_DEAL_FUTURE) {
        CString value;
        value.Format("%s,%s,%s,%s", "FITX00.TF", "FIMTX00.TF", "FITXN00.TF", "FIMTXN00.TF");
        return value;
    }
    // Tests the window first, so the value can also be asked for before the dialog has created its
    // controls.
    const int sel = m_cbProduct.GetSafeHwnd() ? m_cbProduct.GetCurSel() : CB_ERR;
    if (sel != CB_ERR)
        if (auto* key = static_cast<CString*>(m_cbProduct.GetItemDataPtr(sel))) return *key;
    // Without a product list the index options: the page looks products up by
    // key, so the product of the index options' target id gives it.
    if (CStrikeMonth* p = CStockMgr2::arrOption.LookupFromTargetID("TXO00.TF")) return KeyOf(p);
    return "TXO00.TF";
}

int CStrategySymbol::LoadTargetList()
{
    if (!m_pPage) return 0;
    // The node, the array and the group live on this stack frame. The page must take what it needs
    // during LoadGroupItem and keep no pointer to them.
    CPrivateNode node("", TargetListValue());
    CPtrArray nodes;
    nodes.Add(&node);
    DlgGroupInfo group(static_cast<int>(m_eStrategyDeal));
    group.pNodes = &nodes;
    group.bMarket = 0;
    return m_pPage->LoadGroupItem(&group, 0, "");
}

void CStrategySymbol::OnProductChange() { LoadTargetList(); }

void CStrategySymbol::OnOK()
{
    if (m_bAskSide) {
        NX_BS side = NX_BS_NONE;
        if (m_btnBuy.GetCheck() == BST_CHECKED) side = NX_BS_BUY;
        else if (m_btnSell.GetCheck() == BST_CHECKED) side = NX_BS_SELL;
        m_eSide = side;
        // Leaves the dialog open with the page's pick intact. A futures button that posted IDOK
        // ends here too while no side is checked.
        if (side == NX_BS_NONE) return;
        RememberedSide() = side;
    }
    if (!m_pPage) {
        EndDialog(IDCANCEL);
        return;
    }
    CString id, name;
    m_pPage->GetSelectedSymbol(id, name);
    // Without a deal manager the page's id is passed on unconverted.
    if (CDealMgr* mgr = DealMgr()) id = mgr->GetTfxNID(id);
    SetResult(id, name);
    CSymbolInfoFutOpt* leg = nullptr;
    int value = -1;
    m_pPage->GetSelectedInfo(leg, value);
    SetResultOption(1, leg, value);
    m_pPage->GetSelectedInfo2(leg, value);
    SetResultOption(2, leg, value);
    EndDialog(IDOK);
}

BOOL CStrategySymbol::DestroyWindow()
{
    // Windows destroys child windows without calling their C++ DestroyWindow, so the page's
    // override, which lets go of its data, runs only through this explicit call.
    if (m_pPage && m_pPage->GetSafeHwnd()) m_pPage->DestroyWindow();
    return CSymbolDlgSearch::DestroyWindow();
}
