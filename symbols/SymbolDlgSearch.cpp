/*
 * Runs a modal symbol picker built from page objects, group panes and selections saved from the
 * last run. InitSymbolDlgTemplate makes the pages, and OnInitDialog creates their windows before
 * it fills the shortcut bar, because selecting a restored shortcut can already call for a page. A
 * selection passes through OnShortcutBarNotify to the pane's selected entry, whose click reaches
 * OnPanePanelNotify, which shows the page and loads the entry. OnOK copies the pick out of the
 * active page; DestroyWindow then saves the selections and frees groups and node lists. A group's
 * index in m_arrGroup is also its shortcut id less 50980, so groups are appended or cleared
 * together.
 */
#include "symbols/SymbolDlgSearch.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "order/FutOptSymbol.h"
#include "order/StockMgr2.h"
#include "symbols/SymbolDlgStock2.h"
#include "win/Big5.h"
#include "win/MessageMap.h"
#include "win/WinApi.h"
#include "xtp/XTPPropExchange.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

CSymbolDlgSearch::Chooser& TheChooser()
{
    // A function-local static is built on first use, so SetChooser also works when it is called
    // during the static initialisation of another source file.
    static CSymbolDlgSearch::Chooser chooser;
    return chooser;
}

// The page of each deal type: its class (found by name) and template.
struct PageKind {
    const char* className;
    UINT nTemplate;
};
constexpr PageKind kPages[CSymbolDlgSearch::PAGE_COUNT] = {
    {"CSymbolDlgStock2", 50553},  {"CSymbolDlgFutures", 50561}, {"CSymbolDlgOption", 50562},
    {"CSymbolDlgOptionM", 50563}, {"CSymbolDlgHK", 50553},      {"CSymbolDlgEmerge", 50553},
    {"CSymbolDlgFuturesM", 50578},
};

// Window titles by deal type; 0 keeps the template's.
constexpr UINT kTitles[CSymbolDlgSearch::PAGE_COUNT] = {49183, 49184, 49185, 49186, 49325, 49195, 49184};

constexpr UINT kIconStrip = 50810;
// The position in this table is the picture number that PaintSearchIcon switches on: 50992, the
// futures icon, stands at index 3 and gets the rising line. Reordering one without the other swaps
// the pictures.
constexpr UINT kIconIds[6] = {50980, 50990, 50991, 50992, 50993, 50994};

// The shortcut bar's pictures, one shape per page kind, drawn in the
// rectangle: stocks (bars), my lists (lines of a list), my holdings (a box),
// futures (a rising line), options (a call's payoff) and option combinations
// (a spread's payoff).
void PaintSearchIcon(HDC dc, const RECT& rc, int nImage)
{
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    // Shapes are given on a 16 by 16 grid and scaled to the rectangle. With a width of 24, x(8) is
    // left + 12 and x(15) is left + 22, as the integer division rounds 22.5 down.
    auto x = [&](int num) { return rc.left + w * num / 16; };
    auto y = [&](int num) { return rc.top + h * num / 16; };
    static const COLORREF kColours[6] = {RGB(200, 40, 40), RGB(40, 120, 40), RGB(150, 100, 30),
                                         RGB(30, 80, 180), RGB(120, 40, 160), RGB(0, 130, 140)};
    // The double remainder keeps the index within 0..5 for a negative number too: -1 gives (-1 +
    // 6) % 6 = 5.
    const COLORREF colour = kColours[(nImage % 6 + 6) % 6];
    HBRUSH fill = ::CreateSolidBrush(colour);
    // The pen grows with the icon but stays at least 2 pixels wide: a 24 pixel icon gets 3, an 8
    // pixel one gets 2. It is selected for the polylines, while the bars use the brush directly.
    // The old pen must go back into the DC before this one is deleted, as GDI does not delete a
    // selected pen properly.
    HPEN pen = ::CreatePen(PS_SOLID, std::max(2, w / 8), colour);
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    auto bar = [&](int l, int t, int r, int b) {
        RECT box{x(l), y(t), x(r), y(b)};
        ::FillRect(dc, &box, fill);
    };
    auto line = [&](std::initializer_list<POINT> pts) {
        std::vector<POINT> v;
        for (POINT p : pts) v.push_back({x(p.x), y(p.y)});
        ::Polyline(dc, v.data(), static_cast<int>(v.size()));
    };
    switch (nImage) {
    case 0:  // three bars of a chart
        bar(2, 9, 5, 15), bar(7, 5, 10, 15), bar(12, 2, 15, 15);
        break;
    case 1:  // a list: a dot and a line per row
        for (int r : {3, 8, 13}) bar(1, r - 1, 4, r + 2), bar(6, r, 15, r + 1);
        break;
    case 2:  // a box with its lid
        bar(2, 6, 14, 15), bar(1, 3, 15, 5);
        break;
    case 3:  // a line rising to the right
        line({{1, 14}, {5, 9}, {9, 11}, {15, 3}});
        break;
    case 4:  // a call's payoff: flat, then rising
        line({{1, 12}, {8, 12}, {15, 3}});
        break;
    default:  // a spread's payoff: flat, rising, flat
        line({{1, 13}, {5, 13}, {11, 4}, {15, 4}});
        break;
    }
    ::SelectObject(dc, oldPen);
    ::DeleteObject(pen);
    ::DeleteObject(fill);
}

// The painter lives in this module: registered while the module is loaded.
struct SearchIconRegistration {
    SearchIconRegistration() { CXTPImageManagerIcon::SetPicturePainter(kIconStrip, &PaintSearchIcon); }
    // Takes the painter's address back before the module's code goes away, so that the image
    // manager is not left with a pointer into unloaded code.
    ~SearchIconRegistration() { CXTPImageManagerIcon::SetPicturePainter(kIconStrip, nullptr); }
};
const SearchIconRegistration kSearchIcons;

// A text into a fixed field, cut before a double-byte character that does not fit.
void PutText(char* dst, size_t size, const CString& text)
{
    const std::string s(static_cast<const char*>(text));
    // One byte is held back for the terminator. With a field of 8 bytes and five double-byte
    // characters, the limit is 7, the cut falls after the third character at 6 bytes, and dst[6]
    // becomes the terminator. The size must be at least 1, or size - 1 wraps around.
    const size_t n = vx::big5::SafePrefixLen(s, size - 1);
    std::memcpy(dst, s.data(), n);
    dst[n] = 0;
}

// A group record with a key, a name and an entry flag.
DlgGroupInfo* NewGroup(int nRoot, const CString& key, const CString& name, DWORD dwEntries, int bMarket,
                       CPtrArray* pNodes)
{
    // The caller receives ownership and normally hands it to AddGroup. pNodes is borrowed: it
    // points at one of the dialog's own lists, or is null for a group whose entries come from
    // elsewhere.
    auto* g = new DlgGroupInfo(nRoot);
    PutText(g->group.szName, sizeof g->group.szName, key);
    PutText(g->group.szText, sizeof g->group.szText, name);
    g->group.dwValue = dwEntries;
    g->bMarket = bMarket;
    g->pNodes = pNodes;
    return g;
}

// A section of a root for one scope.
DWORD ReadDWord(CXTPPropExchangeXMLNode* root, const CString& section, LPCTSTR key)
{
    // Zero is the answer for a missing root, section or value alike, so callers cannot tell
    // "nothing saved" from a saved 0. For an entry index this means the first entry, for a
    // shortcut id it means none, as ids start at 50980.
    DWORD value = 0;
    if (!root) return value;
    root->SetLoading(TRUE);
    CXTPPropExchangeSection sec(root->GetSection(section));
    if (sec.Get()) PX_DWord(sec.Get(), key, value, 0);
    return value;
}

void WriteDWord(CXTPPropExchangeXMLNode* root, const CString& section, LPCTSTR key, DWORD value)
{
    if (!root) return;
    // The same PX_DWord call reads or writes depending on this mode of the root. The mode is put
    // back to loading afterwards, so the shared root is left ready for reading.
    root->SetLoading(FALSE);
    CXTPPropExchangeSection sec(root->GetSection(section));
    if (sec.Get()) PX_DWord(sec.Get(), key, value, 0);
    root->SetLoading(TRUE);
}

}  // namespace

CVxtShortcutBar::CVxtShortcutBar()
{
    m_nExpandedItemHeight = 26;
    m_nCollapsedItemWidth = 26;
    ShowExpandButton(FALSE);
}

IMPLEMENT_DYNAMIC(CSymbolDlgSearch, CDialog)

BEGIN_MESSAGE_MAP(CSymbolDlgSearch, CDialog)
    ON_WM_PAINT()
    ON_MESSAGE(XTPWM_SHORTCUTBAR_NOTIFY, OnShortcutBarNotify)
    ON_MESSAGE(XTPWM_TASKPANEL_NOTIFY, OnPanePanelNotify)
END_MESSAGE_MAP()

CSymbolDlgSearch::CSymbolDlgSearch(NX_DEAL eDeal, CWnd* pParent)
    : CSymbolDlgSearch(eDeal, eDeal == NX_DEAL_FUTURE ? 50559u : 50552u, pParent)
{
}

CSymbolDlgSearch::CSymbolDlgSearch(NX_DEAL eDeal, UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_eDeal(eDeal)
{
}

// Covers a dialog whose window was never opened as well as one already closed. After DestroyWindow
// the group and node lists are empty and those steps find nothing to do, but the page objects are
// still there and are deleted here, each after its window if it has one.
CSymbolDlgSearch::~CSymbolDlgSearch()
{
    ClearGroupPanel();
    for (INT_PTR i = 0; i < m_arrPage.GetSize(); ++i) {
        CDlgSearchBar* page = m_arrPage[i];
        if (page && ::IsWindow(page->GetSafeHwnd())) page->DestroyWindow();
        delete page;
    }
    m_arrPage.RemoveAll();
    ResetDataNodes();
}

// ---- node lists and pages -----------------------------------------------------------

int CSymbolDlgSearch::AddDataNode(CPtrArray* pList, const CPrivateNode& node)
{
    if (!pList) return 0;
    // The list owns this heap copy until ResetDataNode deletes it, so the caller's node may go out
    // of scope at once.
    pList->Add(new CPrivateNode(node));
    return 1;
}

void CSymbolDlgSearch::ResetDataNodes()
{
    ResetDataNode(&m_arrHoldingNode);
    ResetDataNode(&m_arrPrivateNode);
    ResetDataNode(&m_arrFuturesNode);
    ResetDataNode(&m_arrFuturesMNode);
    ResetDataNode(&m_arrOptionNode);
    ResetDataNode(&m_arrOptionMNode);
}

void CSymbolDlgSearch::ResetDataNode(CPtrArray* pList)
{
    // The nodes must be deleted through their real type, because the list holds plain void
    // pointers and RemoveAll alone would drop them without freeing them.
    if (!pList) return;
    for (INT_PTR i = 0; i < pList->GetSize(); ++i) delete static_cast<CPrivateNode*>(pList->GetAt(i));
    pList->RemoveAll();
}

// Fills a table of seven slots indexed by deal type; a slot stays null when the dialog does not
// want that page or its class is not found. Once the table has its size, later calls return 1
// without touching the pages, so adjustments a caller made to them survive. The trade filter is
// copied into the pages here, so it has to be set before the first call.
int CSymbolDlgSearch::InitSymbolDlgTemplate()
{
    if (m_arrPage.GetSize() == PAGE_COUNT) return 1;
    m_arrPage.SetSize(PAGE_COUNT);
    for (int slot = 0; slot < PAGE_COUNT; ++slot) {
        // Futures and options dialogs also get the stock page, which lists
        // their watch-list and holding groups.
        const bool wanted = slot == m_eDeal || m_eDeal == NX_DEAL_NONE ||
                            ((m_eDeal == NX_DEAL_FUTURE || m_eDeal == NX_DEAL_OPTION) && slot == 0);
        if (!wanted) continue;
        CRuntimeClass* cls = CRuntimeClass::FromName(kPages[slot].className);
        // The base class check is what makes the static_cast below valid, as CreateObject returns
        // a plain CObject pointer.
        if (!cls || !cls->IsDerivedFrom(RUNTIME_CLASS(CDlgSearchBar))) continue;
        auto* page = static_cast<CDlgSearchBar*>(cls->CreateObject());
        if (!page) return 0;
        page->m_nTemplateID = kPages[slot].nTemplate;
        m_arrPage[slot] = page;
    }
    // A null slot or a page of another class gives null from dynamic_cast, so this block runs just
    // when slot 0 holds a stock page. In a futures or options dialog that page is set up
    // differently from its use in a stock dialog.
    if (auto* stock = dynamic_cast<CSymbolDlgStock2*>(m_arrPage[0])) {
        stock->m_bFilter = m_nTradeFilter != 0;
        if (m_eDeal == NX_DEAL_FUTURE) {
            stock->m_nExch = 3, stock->m_nValue16 = 6, stock->m_nSymbolGroup = 10, stock->m_nSymbolCol = 3;
        } else if (m_eDeal == NX_DEAL_OPTION) {
            stock->m_nExch = 3, stock->m_nValue16 = 9, stock->m_nSymbolGroup = 5, stock->m_nSymbolCol = 3;
        }
    }
    for (int slot : {4, 5})
        if (auto* page = dynamic_cast<CSymbolDlgStock2*>(m_arrPage[slot])) page->m_bFilter = m_nTradeFilter != 0;
    return 1;
}

CDlgSearchBar* CSymbolDlgSearch::GetSearchBar(NX_DEAL eDeal)
{
    // Deal 7, the value m_eActDeal has while no page is active, gives null here, so callers can
    // pass m_eActDeal without checking it. The size check covers calls made before the pages
    // exist.
    if (eDeal < 0 || eDeal >= PAGE_COUNT || m_arrPage.GetSize() != PAGE_COUNT) return nullptr;
    return m_arrPage[eDeal];
}

DlgGroupInfo* CSymbolDlgSearch::GetGroup(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arrGroup.GetSize()) return nullptr;
    return static_cast<DlgGroupInfo*>(m_arrGroup[nIndex]);
}

DlgGroupInfo* CSymbolDlgSearch::GroupOfItem(UINT nID) const
{
    // The comparison comes first because the subtraction is unsigned: an id below 50980 would wrap
    // to a huge number. Id 50983 gives group 3, and GetGroup answers null for an index past the
    // end.
    return nID >= ID_SHORTCUT_FIRST ? GetGroup(static_cast<int>(nID - ID_SHORTCUT_FIRST)) : nullptr;
}

DlgGroupInfo* CSymbolDlgSearch::SelectedGroup()
{
    CXTPShortcutBarItem* item = m_wndShortcutBar.GetSelectedItem();
    return item ? GroupOfItem(item->GetID()) : nullptr;
}

// ---- results --------------------------------------------------------------------------

void CSymbolDlgSearch::GetResult(CString& strID, CString& strName) const
{
    strID = m_strResultID;
    strName = m_strResultName;
}

void CSymbolDlgSearch::GetResultOption1(CSymbolInfoFutOpt*& pLeg, int& nValue) const
{
    // The leg is null and the value -1 until OnOK or SetResultOption stores something. The dialog
    // hands out the pointer as it got it and does not delete it.
    pLeg = m_pResultLeg1;
    nValue = m_nResultValue1;
}

void CSymbolDlgSearch::GetResultOption2(CSymbolInfoFutOpt*& pLeg, int& nValue) const
{
    pLeg = m_pResultLeg2;
    nValue = m_nResultValue2;
}

void CSymbolDlgSearch::GetResultOptionM(CString& strText, NX_BS& eSide) const
{
    strText = m_strOptionM;
    eSide = m_eOptionMBS;
}

void CSymbolDlgSearch::SetResult(const CString& strID, const CString& strName)
{
    m_strResultID = strID;
    m_strResultName = strName;
}

void CSymbolDlgSearch::SetResultOption(int nLeg, CSymbolInfoFutOpt* pLeg, int nValue)
{
    // Leg 2 goes to the second result; every other number, 0 and 1 included, goes to the first.
    if (nLeg == 2) {
        m_pResultLeg2 = pLeg;
        m_nResultValue2 = nValue;
    } else {
        m_pResultLeg1 = pLeg;
        m_nResultValue1 = nValue;
    }
}

// ---- running ----------------------------------------------------------------------------

INT_PTR CSymbolDlgSearch::DoModal()
{
    // With a chooser set, no window is made and DestroyWindow is not called from here, so the node
    // lists are still filled while the chooser runs and after it returns. The pages are made first
    // so that it can get at them through GetSearchBar.
    if (TheChooser()) {
        InitSymbolDlgTemplate();
        return TheChooser()(*this);
    }
    return CDialog::DoModal();
}

void CSymbolDlgSearch::SetChooser(Chooser chooser) { TheChooser() = std::move(chooser); }

int CSymbolDlgSearch::InitDlgTitle()
{
    if (m_eDeal >= 0 && m_eDeal < PAGE_COUNT) SetWindowText(LoadResString(kTitles[m_eDeal]));
    return 1;
}

int CSymbolDlgSearch::InitDlgBarPosition()
{
    CWnd* place = GetDlgItem(IDC_PAGE_PLACE);
    if (!place) return 0;
    // The placeholder's rectangle is read in screen coordinates and converted, because MoveWindow
    // on a child page expects coordinates relative to the dialog. The control has to be measured
    // before it is destroyed.
    place->GetWindowRect(&m_rcPage);
    ScreenToClient(&m_rcPage);
    place->DestroyWindow();
    return 1;
}

BOOL CSymbolDlgSearch::OnInitDialog()
{
    CDialog::OnInitDialog();
    InitDlgTitle();
    if (!InitDlgBarPosition()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    // A caller may have made and adjusted the pages already; they are then used as they are. Pages
    // left from an earlier run have lost their windows and get new ones in the loop below.
    if (m_arrPage.GetSize() == 0) InitSymbolDlgTemplate();
    for (INT_PTR i = 0; i < m_arrPage.GetSize(); ++i) {
        CDlgSearchBar* page = m_arrPage[i];
        if (!page || ::IsWindow(page->GetSafeHwnd())) continue;
        if (!page->Create(page->m_nTemplateID, this)) continue;
        page->MoveWindow(&m_rcPage, FALSE);
        page->ShowWindow(SW_HIDE);
    }
    // This has to come after the page windows: filling the groups ends in RestoreShortcut, whose
    // selection can lead to SetActDeal, and that refuses a page without a window.
    if (!InitGroupShortcut() || !FillGroupData()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    const bool wide = m_eDeal == NX_DEAL_STOCK || m_eDeal == NX_DEAL_HK || m_eDeal == NX_DEAL_NONE;
    m_wndShortcutBar.SetExpandedLinesCount(wide ? 6 : 3);
    // RestoreShortcut or a notice during filling may have chosen a page already, and that choice
    // wins. Otherwise m_eActDeal is still 7 and the dialog's own deal is shown, or the stock page
    // for a dialog without a deal.
    NX_DEAL show = m_eActDeal < PAGE_COUNT ? m_eActDeal : (m_eDeal == NX_DEAL_NONE ? NX_DEAL_STOCK : m_eDeal);
    if (!GetSearchBar(m_eActDeal) || !GetSearchBar(m_eActDeal)->IsWindowVisible()) {
        // Without this reset SetActDeal would see the wanted deal as already active and return
        // before showing its page. That happens when RestoreShortcut has set m_eActDeal to the
        // stock deal without showing anything.
        m_eActDeal = static_cast<NX_DEAL>(PAGE_COUNT);
        SetActDeal(show);
    }
    if (CDlgSearchBar* page = GetSearchBar(m_eActDeal)) page->SetFocus();
    // FALSE tells the dialog manager that the focus has been set here; with TRUE it would move it
    // to the first control of the template.
    return FALSE;
}

int CSymbolDlgSearch::SetActDeal(NX_DEAL eDeal)
{
    if (eDeal < 0 || eDeal >= PAGE_COUNT) return 0;
    if (eDeal == m_eActDeal) return 1;
    // The new page is checked before the old one is hidden, so a failed switch leaves the current
    // page visible and m_eActDeal unchanged.
    CDlgSearchBar* page = GetSearchBar(eDeal);
    if (!page || !::IsWindow(page->GetSafeHwnd())) return 0;
    if (CDlgSearchBar* old = GetSearchBar(m_eActDeal); old && ::IsWindow(old->GetSafeHwnd())) old->ShowWindow(SW_HIDE);
    page->ShowWindow(SW_SHOW);
    page->SetFocus();
    m_eActDeal = eDeal;
    return 1;
}

void CSymbolDlgSearch::OnOK()
{
    CDlgSearchBar* page = GetSearchBar(m_eActDeal);
    if (!page) {
        EndDialog(IDCANCEL);  // no page, no pick
        return;
    }
    // The pick is copied now because the page windows are destroyed when the dialog closes. The id
    // is then passed through the deal manager, or kept as the page gave it when there is no
    // manager. The strategy text and side are read just for the option combination page; for other
    // pages they keep their former values.
    page->GetSelectedSymbol(m_strResultID, m_strResultName);
    if (CDealMgr* mgr = DealMgr()) m_strResultID = mgr->GetTfxNID(m_strResultID);
    page->GetSelectedInfo(m_pResultLeg1, m_nResultValue1);
    page->GetSelectedInfo2(m_pResultLeg2, m_nResultValue2);
    if (m_eActDeal == NX_DEAL_OPTION_M) page->GetStrategyText(m_strOptionM, m_eOptionMBS);
    EndDialog(IDOK);
}

BOOL CSymbolDlgSearch::DestroyWindow()
{
    // The selected shortcut has to be saved before ClearGroupPanel, since GroupOfItem needs the
    // group to find the root to write to. The picked results are untouched by closing, but the
    // node lists are emptied, so a caller that runs the dialog again must add its watch lists and
    // holdings again.
    if (CXTPShortcutBarItem* item = m_wndShortcutBar.GetSelectedItem()) {
        if (DlgGroupInfo* g = GroupOfItem(item->GetID()))
            WriteDWord(GetXmlRoot(g->nRoot), "Setting", "ShortcutItem", item->GetID());
    }
    ResetDataNodes();
    ClearGroupPanel();
    for (INT_PTR i = 0; i < m_arrPage.GetSize(); ++i) {
        CDlgSearchBar* page = m_arrPage[i];
        if (page && ::IsWindow(page->GetSafeHwnd())) page->DestroyWindow();
    }
    // Back to "no active page", so that the next run chooses its page afresh instead of taking a
    // hidden one for active.
    m_eActDeal = static_cast<NX_DEAL>(PAGE_COUNT);
    if (::IsWindow(m_wndShortcutBar.GetSafeHwnd())) m_wndShortcutBar.DestroyWindow();
    return CDialog::DestroyWindow();
}

void CSymbolDlgSearch::OnPaint()
{
    // Nothing is drawn, but BeginPaint and EndPaint validate the update region; a handler that did
    // neither would be sent WM_PAINT again and again.
    PAINTSTRUCT ps;
    ::BeginPaint(m_hWnd, &ps);
    ::EndPaint(m_hWnd, &ps);
}

// ---- the shortcut bar and its groups --------------------------------------------------

int CSymbolDlgSearch::InitGroupShortcut()
{
    CWnd* place = GetDlgItem(IDC_SHORTCUT_BAR);
    if (!place) return 0;
    CRect rc;
    place->GetWindowRect(&rc);
    ScreenToClient(&rc);
    // The bar takes over both the rectangle and the id 652 of the placeholder, which therefore
    // goes first, so that the id names a single window.
    place->DestroyWindow();
    m_wndShortcutBar.SetTheme(3);
    if (!m_wndShortcutBar.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rc, this,
                                 IDC_SHORTCUT_BAR))
        return 0;
    m_wndShortcutBar.SetOwner(this);
    m_wndShortcutBar.AllowGripperResize(FALSE);
    m_wndShortcutBar.SetSingleSelection();
    m_wndShortcutBar.EnableToolTips(5);
    m_wndShortcutBar.GetImageManager()->SetIcons(kIconStrip, kIconIds, 6, CSize(24, 24), 0);
    return 1;
}

int CSymbolDlgSearch::AddGroup(DlgGroupInfo* pGroup, UINT nIcon)
{
    // Add returns the new index, which makes the id: the first group gets 50980, the second 50981.
    // From here m_arrGroup owns the group, and ClearGroupPanel deletes it together with its pane.
    // The entries are filled in before this method returns, so the group's node list must be
    // complete when it is passed in.
    const UINT id = ID_SHORTCUT_FIRST + static_cast<UINT>(m_arrGroup.Add(pGroup));
    const CString name = pGroup->GetName();
    auto* pane = new CShortcutPanePanel;
    pGroup->pPane = pane;
    pane->Create(name, &m_wndShortcutBar);
    CXTPTaskPanel& panel = pane->m_wndTaskPanel;
    if (::IsWindow(pane->GetSafeHwnd()) && panel.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pane, id)) {
        panel.SetOwner(this);
        panel.SetTheme(11);
        panel.SetHotTrackStyle(3);
        panel.SetItemLayout(xtpTaskItemLayoutImagesWithText);
        panel.SetSelectItemOnFocus(TRUE);
        panel.AllowDrag(FALSE);
        panel.SetMargins(2, 2, 2, 2, 10);
        panel.SetColumnWidth(0);
        panel.SetBehaviour(xtpTaskPanelBehaviourExplorer);
        CXTPTaskPanelPaintManager* pm = panel.GetPaintManager();
        pm->m_rcGroupOuterMargins = CRect(0, 2, 0, 2);
        pm->m_rcGroupInnerMargins = CRect(0, 2, 0, 2);
        pm->m_rcItemOuterMargins = CRect(0, 2, 0, 2);
        pm->m_rcItemInnerMargins = CRect(0, 0, 0, 0);
    }
    CXTPShortcutBarItem* item = m_wndShortcutBar.AddItem(id, pane);
    item->SetCaption(name);
    item->SetTooltip(name);
    CXTPImageManager* images = m_wndShortcutBar.GetImageManager();
    if (const CXTPImageManager::Image* icon = nIcon ? images->GetImage(nIcon) : nullptr) {
        // the icon's piece of the strip under the item's id
        std::vector<UINT> ids(static_cast<size_t>(icon->nIndex) + 1, 0u);
        // The zeros stand for the strip pieces before the wanted one. For the futures icon at
        // index 3 and a first group, the list is {0, 0, 0, 50980}, which puts piece 3 under the
        // item's id.
        ids.back() = id;
        images->SetIcons(icon->nBitmapID, ids.data(), static_cast<int>(ids.size()), icon->size, icon->nState);
    }
    return SetupPanePanel(pGroup, pane);
}

int CSymbolDlgSearch::SetupPanePanel(DlgGroupInfo* pGroup, CShortcutPanePanel* pPane)
{
    if (!pGroup || !pPane || !::IsWindow(pPane->m_wndTaskPanel.GetSafeHwnd())) return 0;
    CXTPTaskPanel& panel = pPane->m_wndTaskPanel;
    // Redrawing stays locked while the entries go in, and every path of the switch leads to the
    // unlock below; an early return added in between would leave the panel frozen.
    panel.LockRedraw();
    CXTPTaskPanelGroup* g = panel.AddGroup(0);
    g->SetCaption(pGroup->GetName());
    g->ShowCaption(TRUE);
    g->SetExpandable(FALSE);
    g->SetExpanded(TRUE);
    g->SetSpecialGroup(TRUE);
    int ok = 0;
    // The root says where the entries come from, but for roots 0, 4 and 5 a node list takes
    // precedence: the watch list and holdings groups of a stock dialog carry root 0 too and differ
    // from library groups in having pNodes. An unknown root leaves the panel empty and returns 0.
    switch (pGroup->nRoot) {
    case 0:
    case 5: ok = pGroup->pNodes ? FillGroupItemDataPrivate(pGroup, g) : FillGroupItemDataStock(pGroup, g); break;
    case 1:
    case 2:
    case 3:
    case 6: ok = FillGroupItemDataPrivate(pGroup, g); break;
    case 4: ok = pGroup->pNodes ? FillGroupItemDataPrivate(pGroup, g) : FillGroupItemDataHK(pGroup, g); break;
    default: break;
    }
    panel.UnlockRedraw();
    return ok;
}

int CSymbolDlgSearch::FillGroupItemDataPrivate(DlgGroupInfo* pGroup, CXTPTaskPanelGroup* pPanelGroup)
{
    if (!pGroup || !pPanelGroup) return 0;
    if (!pGroup->pNodes) return 1;
    for (INT_PTR i = 0; i < pGroup->pNodes->GetSize(); ++i) {
        auto* node = static_cast<CPrivateNode*>(pGroup->pNodes->GetAt(i));
        // The item's id is the node's index, which a page later receives in LoadGroupItem. A null
        // node still gets an item with an empty caption, so that the following ids keep matching
        // the list.
        CXTPTaskPanelGroupItem* item = pPanelGroup->AddLinkItem(static_cast<UINT>(i));
        item->SetCaption(node ? node->m_strName : CString());
        if (i == 0) item->SetItemSelected(TRUE);
    }
    return 1;
}

namespace {
// The sub-groups of a library group as panel items; the saved index selected.
int FillFromLibrary(CZARazeveListMgr* lists, int kind, DlgGroupInfo* pGroup, CXTPTaskPanelGroup* pPanelGroup)
{
    if (!lists) return 0;
    // A null handle stands for the top level when groups are counted; here the handle of one group
    // is needed to list what lies below it. A group whose key is not found makes the fill fail.
    ZAGroupHandle handle = lists->GetGroupHandle(kind, pGroup->GetKey());
    if (!handle) return 0;
    const int count = lists->GetGroupCount(kind, handle);
    const DWORD saved = ReadDWord(GetXmlRoot(pGroup->nRoot), pGroup->GetKey(), "Selected");
    for (int j = 0; j < count; ++j) {
        GroupInfo sub{};
        if (!lists->GetGroupInfo(kind, handle, j, &sub)) continue;
        // The id is the library index j, not a running count, so a skipped sub-group leaves a gap
        // and the other ids still fit the library and the saved index. If 2 was saved, the item
        // with id 2 is selected; if the library has since shrunk to two entries, none is.
        CXTPTaskPanelGroupItem* item = pPanelGroup->AddLinkItem(static_cast<UINT>(j));
        item->SetCaption(CString(sub.szText, static_cast<int>(strnlen(sub.szText, sizeof sub.szText))));
        if (static_cast<DWORD>(j) == saved) item->SetItemSelected(TRUE);
    }
    return 1;
}
}  // namespace

int CSymbolDlgSearch::FillGroupItemDataStock(DlgGroupInfo* pGroup, CXTPTaskPanelGroup* pPanelGroup)
{
    if (!pGroup || !pPanelGroup) return 0;
    // A group whose entry flag is 0 counts as filled with an empty panel; the library is not
    // asked.
    if (pGroup->group.dwValue == 0) return 1;
    CStockMgr2* stocks = StockMgr();
    return FillFromLibrary(stocks ? stocks->GetZARazeveListMgr() : nullptr, pGroup->nRoot != 0 ? 17 : 8, pGroup,
                           pPanelGroup);
}

int CSymbolDlgSearch::FillGroupItemDataHK(DlgGroupInfo* pGroup, CXTPTaskPanelGroup* pPanelGroup)
{
    if (!pGroup || !pPanelGroup) return 0;
    auto* hk = dynamic_cast<CSymbolDlgStock2*>(GetSearchBar(NX_DEAL_HK));
    // The page decides which library kind is listed, and 11 serves when the page was not made.
    // FillGroupDataHK picks the kind in the same way, and the two must agree, because the group
    // keys collected there are looked up here.
    const int kind = hk ? hk->m_nSymbolGroup : 11;
    if (pGroup->GetKey().CompareNoCase("ALL") == 0) {
        CXTPTaskPanelGroupItem* item = pPanelGroup->AddLinkItem(0);
        item->SetCaption(LoadResString(49296));
        item->SetItemSelected(TRUE);
        return 1;
    }
    if (pGroup->group.dwValue == 0) return 1;
    CStockMgr2* stocks = StockMgr();
    return FillFromLibrary(stocks ? stocks->GetZARazeveListMgr() : nullptr, kind, pGroup, pPanelGroup);
}

void CSymbolDlgSearch::RestoreShortcut(int nRoot)
{
    const DWORD saved = ReadDWord(GetXmlRoot(nRoot), "Setting", "ShortcutItem");
    CXTPShortcutBarItem* item = saved ? m_wndShortcutBar.FindItem(saved) : nullptr;
    // A saved id finds no item when this run has fewer groups than the last; the first item is
    // then taken, as it is when nothing was saved.
    if (!item) item = m_wndShortcutBar.FindItem(ID_SHORTCUT_FIRST);
    // A futures or options dialog closed on a watch list or holdings opens on
    // the stock page, which lists them.
    if ((m_eDeal == NX_DEAL_FUTURE || m_eDeal == NX_DEAL_OPTION) && saved) {
        DlgGroupInfo* g = GroupOfItem(saved);
        if (!g || !g->bMarket) m_eActDeal = NX_DEAL_STOCK;
    }
    m_wndShortcutBar.SelectItem(item);
}

int CSymbolDlgSearch::FillGroupData()
{
    // The order of these calls fixes the group indices and with them the shortcut ids. As a saved
    // id is just such a position, it leads back to the same group only while the same groups are
    // added in the same order.
    const auto wants = [this](NX_DEAL deal) { return m_eDeal == deal || m_eDeal == NX_DEAL_NONE; };
    if (wants(NX_DEAL_FUTURE_M)) FillGroupDataFuturesM();
    if (wants(NX_DEAL_OPTION_M)) FillGroupDataOption(1);
    if (wants(NX_DEAL_OPTION)) FillGroupDataOption(0);
    if (wants(NX_DEAL_FUTURE)) FillGroupDataFutures();
    if (wants(NX_DEAL_STOCK)) FillGroupDataStock(0);
    if (wants(NX_DEAL_EMERGE)) FillGroupDataStock(1);
    if (wants(NX_DEAL_HK)) FillGroupDataHK();
    return 1;
}

int CSymbolDlgSearch::FillGroupDataStock(int bEmerge)
{
    CStockMgr2* stocks = StockMgr();
    CZARazeveListMgr* lists = stocks ? stocks->GetZARazeveListMgr() : nullptr;
    if (!lists) return 0;
    // FillGroupItemDataStock derives the same kinds from the root, 17 for the emerging deal and 8
    // for the stock deal; a change here has to be made there as well.
    const int kind = bEmerge ? 17 : 8;
    const int root = bEmerge ? NX_DEAL_EMERGE : NX_DEAL_STOCK;
    const int count = lists->GetGroupCount(kind, nullptr);
    for (int i = 0; i < count; ++i) {
        GroupInfo info{};
        if (!lists->GetGroupInfo(kind, nullptr, i, &info)) continue;
        auto* g = new DlgGroupInfo(root);
        g->group = info;
        // The first group asks for no icon: in a stock dialog its id is 50980, and
        // InitGroupShortcut has already put the stock picture under that id. The later groups have
        // other ids and need a copy of it.
        AddGroup(g, i == 0 ? 0 : ID_SHORTCUT_FIRST);
    }
    FillGroupDataPrivate(static_cast<NX_DEAL>(root));
    FillGroupDataHolding(static_cast<NX_DEAL>(root));
    RestoreShortcut(root);
    return 1;
}

int CSymbolDlgSearch::FillGroupDataHK()
{
    CStockMgr2* stocks = StockMgr();
    CZARazeveListMgr* lists = stocks ? stocks->GetZARazeveListMgr() : nullptr;
    if (!lists) return 0;
    auto* hk = dynamic_cast<CSymbolDlgHK*>(GetSearchBar(NX_DEAL_HK));
    const int kind = hk ? hk->m_nSymbolGroup : 11;
    // A page may set its kind to 0, which means no library groups; the "ALL" group and the user's
    // lists are still added.
    const int count = kind ? lists->GetGroupCount(kind, nullptr) : 0;
    for (int i = 0; i < count; ++i) {
        GroupInfo info{};
        if (!lists->GetGroupInfo(kind, nullptr, i, &info)) continue;
        auto* g = new DlgGroupInfo(NX_DEAL_HK);
        g->group = info;
        AddGroup(g, ID_SHORTCUT_FIRST);
    }
    if (hk && hk->m_bAllGroup)
        AddGroup(NewGroup(NX_DEAL_HK, "ALL", LoadResString(50995), 1, 0, nullptr), ID_SHORTCUT_FIRST);
    FillGroupDataPrivate(NX_DEAL_HK);
    FillGroupDataHolding(NX_DEAL_HK);
    RestoreShortcut(NX_DEAL_HK);
    return 1;
}

int CSymbolDlgSearch::FillGroupDataFutures()
{
    // The list is rebuilt with its single "ALL" entry before AddGroup, which reads it at once. The
    // reset keeps a second fill from doubling the entry.
    ResetDataNode(&m_arrFuturesNode);
    AddDataNode(&m_arrFuturesNode, CPrivateNode(LoadResString(49296), "ALL"));
    int ok = AddGroup(NewGroup(NX_DEAL_FUTURE, "ALL", LoadResString(ID_ICON_FUTURES), 1, 1, &m_arrFuturesNode),
                      ID_ICON_FUTURES);
    if (ok) {
        FillGroupDataPrivate(NX_DEAL_FUTURE);
        FillGroupDataHolding(NX_DEAL_FUTURE);
    }
    RestoreShortcut(NX_DEAL_FUTURE);
    return ok;
}

namespace {
// One node per product of a tree: its name and key.
void ProductNodes(CSymbolDlgSearch& dlg, CPtrArray* list, const CFutOptSymbolArray& tree)
{
    // Replaces whatever the list held with one node per product; null products are skipped. The
    // lengths go through strnlen because a text that fills its field has no terminator.
    dlg.ResetDataNode(list);
    for (INT_PTR i = 0; i < tree.GetSize(); ++i) {
        const CStrikeMonth* product = tree[i];
        if (!product) continue;
        dlg.AddDataNode(list, CPrivateNode(CString(product->szText, static_cast<int>(strnlen(product->szText, sizeof product->szText))),
                                           CString(product->szName, static_cast<int>(strnlen(product->szName, sizeof product->szName)))));
    }
}
}  // namespace

int CSymbolDlgSearch::FillGroupDataFuturesM()
{
    CStockMgr2* stocks = StockMgr();
    if (!stocks || !stocks->GetZARazeveListMgr()) return 0;
    ProductNodes(*this, &m_arrFuturesMNode, CStockMgr2::arrFutures);
    auto* g = new DlgGroupInfo(NX_DEAL_FUTURE_M);
    // The tree's own record supplies the key, and just the displayed text is replaced by the
    // dialog's caption. The key must stay, as ClearGroupPanel names the saved section after it.
    g->group = CStockMgr2::arrFutures.m_GroupInfo;
    PutText(g->group.szText, sizeof g->group.szText, LoadResString(ID_ICON_FUTURES));
    g->bMarket = 1;
    g->pNodes = &m_arrFuturesMNode;
    const int ok = AddGroup(g, ID_ICON_FUTURES);
    RestoreShortcut(NX_DEAL_FUTURE_M);
    return ok;
}

int CSymbolDlgSearch::FillGroupDataOption(int bCombination)
{
    CStockMgr2* stocks = StockMgr();
    if (!stocks || !stocks->GetZARazeveListMgr()) return 0;
    CPtrArray* nodes = bCombination ? &m_arrOptionMNode : &m_arrOptionNode;
    const NX_DEAL deal = bCombination ? NX_DEAL_OPTION_M : NX_DEAL_OPTION;
    const UINT caption = bCombination ? ID_ICON_OPTIONM : ID_ICON_OPTION;
    ProductNodes(*this, nodes, CStockMgr2::arrOption);
    auto* g = new DlgGroupInfo(deal);
    g->group = CStockMgr2::arrOption.m_GroupInfo;
    PutText(g->group.szText, sizeof g->group.szText, LoadResString(caption));
    g->bMarket = 1;
    g->pNodes = nodes;
    int ok = AddGroup(g, caption);
    // The combination dialog gets its market group alone; the watch list and holdings are added
    // for plain options, and just when the market pane could be made.
    if (ok && !bCombination) {
        FillGroupDataPrivate(deal);
        FillGroupDataHolding(deal);
    }
    RestoreShortcut(deal);
    return ok;
}

int CSymbolDlgSearch::FillGroupDataPrivate(NX_DEAL eDeal)
{
    CString key;
    // The key combines the icon id and the deal, so each deal's group saves its selection in a
    // section of its own: deal 0 gives P509900, deal 1 gives P509901. The leading H in the
    // holdings' keys sets those apart.
    key.Format("P%d%d", static_cast<int>(ID_ICON_PRIVATE), static_cast<int>(eDeal));
    return AddGroup(NewGroup(eDeal, key, LoadResString(ID_ICON_PRIVATE), 1, 0, &m_arrPrivateNode), ID_ICON_PRIVATE);
}

int CSymbolDlgSearch::FillGroupDataHolding(NX_DEAL eDeal)
{
    CString key;
    key.Format("H%d%d", static_cast<int>(ID_ICON_HOLDING), static_cast<int>(eDeal));
    return AddGroup(NewGroup(eDeal, key, LoadResString(ID_ICON_HOLDING), 1, 0, &m_arrHoldingNode), ID_ICON_HOLDING);
}

void CSymbolDlgSearch::ClearGroupPanel()
{
    // The items go first so that the bar no longer refers to panes that are about to be deleted.
    if (::IsWindow(m_wndShortcutBar.GetSafeHwnd())) m_wndShortcutBar.RemoveAllItems();
    for (INT_PTR i = 0; i < m_arrGroup.GetSize(); ++i) {
        auto* g = static_cast<DlgGroupInfo*>(m_arrGroup[i]);
        if (!g) continue;
        if (CShortcutPanePanel* pane = g->pPane) {
            // Entry 0 is saved when nothing is selected. The selection has to be read before the
            // panel window is destroyed and the pane deleted. FillFromLibrary reads the value back
            // on the next run, while groups filled from node lists start at their first entry.
            int selected = 0;
            CXTPTaskPanel& panel = pane->m_wndTaskPanel;
            if (CXTPTaskPanelGroup* pg = panel.GetAt(0)) {
                for (int j = 0; j < pg->GetItemCount(); ++j)
                    if (pg->GetAt(j)->IsItemSelected()) selected = static_cast<int>(pg->GetAt(j)->GetID());
            }
            WriteDWord(GetXmlRoot(g->nRoot), g->GetKey(), "Selected", static_cast<DWORD>(selected));
            if (::IsWindow(panel.GetSafeHwnd())) panel.DestroyWindow();
            if (::IsWindow(pane->GetSafeHwnd())) pane->DestroyWindow();
            delete pane;
        }
        delete g;
    }
    m_arrGroup.RemoveAll();
}

// ---- notices ------------------------------------------------------------------------

LRESULT CSymbolDlgSearch::OnPanePanelNotify(WPARAM wParam, LPARAM lParam)
{
    if (wParam == XTP_TPN_RCLICK) return 1;
    if (wParam != XTP_TPN_CLICK) return 0;
    auto* item = reinterpret_cast<CXTPTaskPanelGroupItem*>(lParam);
    DlgGroupInfo* g = SelectedGroup();
    if (!item || !g) return 0;
    NX_DEAL deal = static_cast<NX_DEAL>(g->nRoot);
    // The watch lists and holdings of futures and options show on the stock page.
    if ((deal == NX_DEAL_FUTURE || deal == NX_DEAL_OPTION) && !g->bMarket) deal = NX_DEAL_STOCK;
    SetActDeal(deal);
    // The item's id is the entry's index in the group's node list or library group, and the page
    // receives it with the group and the caption to find what to load.
    if (CDlgSearchBar* page = GetSearchBar(m_eActDeal))
        page->LoadGroupItem(g, static_cast<int>(item->GetID()), item->GetCaption());
    return 0;
}

LRESULT CSymbolDlgSearch::OnShortcutBarNotify(WPARAM wParam, LPARAM lParam)
{
    if (wParam == XTP_SBN_RCLICK) {
        m_wndShortcutBar.HitTest(CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))));
        return 1;
    }
    if (wParam != XTP_SBN_SELECTION_CHANGED) return 0;
    auto* item = reinterpret_cast<CXTPShortcutBarItem*>(lParam);
    DlgGroupInfo* g = item ? GroupOfItem(item->GetID()) : nullptr;
    // Changing the shortcut alone says nothing about an entry, so the new pane's selected entry is
    // treated as clicked, which brings up and loads the page through OnPanePanelNotify. A pane
    // without a selected entry, such as an empty watch list, clears the selection of the active
    // page instead.
    CXTPTaskPanelGroupItem* selected = nullptr;
    if (g && g->pPane) {
        if (CXTPTaskPanelGroup* pg = g->pPane->m_wndTaskPanel.GetAt(0)) selected = pg->GetSelectedItem();
    }
    if (selected) {
        g->pPane->m_wndTaskPanel.OnClick(selected);
    } else if (CDlgSearchBar* page = GetSearchBar(m_eActDeal)) {
        page->ResetSelection();
    }
    return 1;
}
