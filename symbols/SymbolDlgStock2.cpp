/*
 * Fills a page of symbol buttons and turns a picked button into the dialog's selection. Records
 * arrive either through LoadGroupItem, for a chosen group entry, or through SearchTyped, for text
 * in the code field; both end in FillGrid, which gives each button a raw pointer to its record.
 * The page owns those records in m_pInfo or m_found, and ResetSelection clears the grid before
 * freeing them. OnGridPick gets the record pointer back, copies what the selection needs and posts
 * the end of the pick. The variants at the end only change the market parameters.
 */
#include "symbols/SymbolDlgStock2.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "order/FutOptSymbol.h"
#include "order/StockMgr2.h"
#include "rivu/VxtButtonTheme.h"
#include "symbols/ContextObjHandler.h"
#include "win/Big5.h"
#include "win/DC.h"
#include "win/MessageMap.h"
#include "win/WinApi.h"
#include "xtp/XtpManagers.h"

#include <cmath>
#include <cstring>

namespace {

// Record fields are fixed-size char arrays; the length is bounded by the field size, so a field
// filled to its last byte without a terminator is still read correctly.
CString FieldText(const char* text, size_t size) { return CString(text, static_cast<int>(strnlen(text, size))); }

// The most bytes a typed-ahead text takes from the queue, its lead byte included.
constexpr int kTypedMax = 32;

}  // namespace

// ---- the button grid ----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CStockGridCtrl, CGridButtonCtrl)

CStockGridCtrl::CStockGridCtrl() = default;

void CStockGridCtrl::DrawSubItem(int nItem, int nSubItem, CRect rect, CDC* pDC, void* data)
{
    (void)nItem;
    if (!pDC) return;
    // nItem is rounded down to the first cell of its row before the column is added: with 4
    // columns, item 6 and subitem 1 give 6 / 4 * 4 + 1 = 5. Without columns the subitem alone is
    // the index.
    const int index = (m_nCols > 0 ? nItem / m_nCols : 0) * m_nCols + nSubItem;
    const GridCell* cell = GetCell(index);
    // Cells without a record, such as the unused end of the last row, are painted as plain
    // background so that nothing old shows through.
    if (!IsValidGrid(index) || !cell || !data) {
        pDC->FillSolidRect(&rect, m_clrBack);
        return;
    }
    const bool hot = GetHotItem() == index;
    pDC->FillSolidRect(&rect, m_clrBack);
    rect.DeflateRect(1, 1);
    // A cell with its flag set gets neither the hot colours nor the raised frame, but its text and
    // focus frame are still drawn.
    if (!cell->flag) {
        if (hot && !m_bNoHotDraw) {
            pDC->FillSolidRect(&rect, RGB(255, 238, 194));
            pDC->Draw3dRect(&rect, RGB(255, 189, 105), RGB(255, 189, 105));
        } else {
            CRect face = rect;
            face.DeflateRect(2, 2);
            pDC->FillSolidRect(&face, m_clrBack);
            if (m_bFrame) pDC->Draw3dRect(&rect, RGB(255, 255, 255), RGB(128, 128, 128));
        }
    }
    if (GetFocusItem() == index && ::GetFocus() == m_hWnd) {
        CBrush focus(m_clrSelFrame);
        pDC->FrameRect(&rect, &focus);
    }
    CXTPPaintManager* pm = XTPPaintManager();
    CContextObjHandler<CFont, CDCHandler> fontGuard(pDC, (m_bBold || hot) ? pm->GetRegularBoldFont()
                                                                           : pm->GetRegularFont());
    CFont scaled;
    CFont* before = nullptr;
    // A scale of 0 keeps the theme font. Otherwise a copy of the current font is resized: a height
    // of -12 at 1.4 becomes -16, as the cast drops the fraction. It must be selected before the
    // text metrics are read, because the line positions depend on them.
    if (m_fFontScale != 0.0f) {
        LOGFONTA lf{};
        if (CFont* cur = pDC->GetCurrentFont(); cur && cur->GetLogFont(&lf)) {
            lf.lfHeight = static_cast<LONG>(static_cast<float>(lf.lfHeight) * m_fFontScale);
            if (scaled.CreateFontIndirect(&lf)) before = pDC->SelectObject(&scaled);
        }
    }

    // name on the first line, the code (brackets dropped) on the second
    CString text = cell->text;
    // A leading line break would make the first line empty and push the name into the code line.
    text.TrimLeft("\r\n");
    CString first = text, second;
    if (int lf = text.Find('\n'); lf >= 0) {
        first = text.Left(lf);
        second = text.Mid(lf + 1);
    }
    first.TrimRight(" ");
    second.Trim();
    if (second.GetLength() && second[0] == '[') second = second.Mid(1);
    if (second.GetLength() && second[second.GetLength() - 1] == ']') second = second.Left(second.GetLength() - 1);
    second.Trim();

    TEXTMETRICA tm{};
    pDC->GetTextMetrics(&tm);
    const int line = std::max<int>(tm.tmHeight, 1);
    CRect r = rect;
    r.DeflateRect(2, 2);
    // With room for both lines the pair is centred: height 60 and line height 20 move the top down
    // by 20 / 2 - 1 = 9. In a lower button the code line is set against the bottom edge instead
    // and may overlap the name.
    const bool tall = r.Height() > 2 * line;
    if (tall) r.top += (r.Height() - 2 * line) / 2 - 1;
    const UINT fmt = m_nFormat | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | DT_SINGLELINE;
    pDC->SetBkMode(TRANSPARENT);
    CRect r1(r.left, r.top, r.right, r.top + line);
    pDC->SetTextColor(m_clrName);
    pDC->DrawText(first, &r1, fmt);
    CRect r2 = r;
    r2.top = tall ? r.top + line + 1 : r.bottom - line;
    r2.bottom = r2.top + line;
    pDC->SetTextColor(m_clrCode);
    pDC->DrawText(second, &r2, fmt);
    // The scaled font is a local object, so it has to leave the DC before it is destroyed.
    if (before) pDC->SelectObject(before);
}

// ---- the stock page --------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CSymbolDlgStock2, CDlgSearchBar)

BEGIN_MESSAGE_MAP(CSymbolDlgStock2, CDlgSearchBar)
    ON_WM_DESTROY()
    ON_BN_CLICKED(IDC_SEARCH, OnBtnSearch)
    ON_MESSAGE(WM_GRID_PICK_NOTIFY, OnGridPick)
END_MESSAGE_MAP()

CSymbolDlgStock2::CSymbolDlgStock2(CWnd* pParent) : CDlgSearchBar(50553, pParent) {}

CSymbolDlgStock2::~CSymbolDlgStock2() { delete[] m_pInfo; }

void CSymbolDlgStock2::DoDataExchange(CDataExchange* pDX)
{
    CDlgSearchBar::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_GRID, m_grid);
    DDX_Control(pDX, IDC_SEARCH, m_btnSearch);
}

BOOL CSymbolDlgStock2::OnInitDialog()
{
    CDlgSearchBar::OnInitDialog();
    SetResize(IDC_GRID, SZ_TOP_LEFT, SZ_BOTTOM_RIGHT);
    m_btnSearch.SetXButtonStyle(0x1010);
    m_btnSearch.SetTheme(new CVxtButtonTheme(1));
    m_grid.m_clrName = 0;
    // A COLORREF keeps blue in its high byte, so this is blue, not red.
    m_grid.m_clrCode = 0xFF0000;
    m_grid.m_clrBack = GetXtremeColor(30);
    m_grid.m_bBold = TRUE;
    m_grid.m_fFontScale = 1.4f;
    m_grid.m_nFormat = DT_CENTER;
    m_grid.SetHeiRatio(3.8f);
    m_grid.m_bFrame = TRUE;
    m_grid.m_bPickNotify = TRUE;
    m_grid.SetOwner(this);
    m_grid.SetFocus();
    m_grid.ModifyStyleEx(0, 0x400);
    // FALSE tells the dialog manager that the focus was set here; TRUE would move it from the grid
    // to the first control.
    return FALSE;
}

void CSymbolDlgStock2::OnPageDestroy() {}

void CSymbolDlgStock2::OnDestroy()
{
    ResetSelection();
    CDlgSearchBar::OnDestroy();
}

// Clears the grid while its window still exists. OnDestroy then calls ResetSelection again, which
// finds m_pInfo null and m_found empty.
BOOL CSymbolDlgStock2::DestroyWindow()
{
    ResetSelection();
    return CDlgSearchBar::DestroyWindow();
}

int CSymbolDlgStock2::GetColumns() const
{
    if (m_nSymbolCol) return m_nSymbolCol;
    // Reached only when m_nSymbolCol is 0, as on the overseas page, whose market code 7 gives 2
    // columns.
    return m_nExch == 1 ? 4 : m_nExch == 3 ? 3 : 2;
}

CString CSymbolDlgStock2::ButtonLabel(const SymbolInfo* pInfo)
{
    if (!pInfo) return CString();
    CString id = FieldText(pInfo->szSymbolID, sizeof pInfo->szSymbolID);
    // Only the part after the last dot goes: "2330.TW" becomes "2330".
    if (int dot = id.ReverseFind('.'); dot >= 0) id = id.Left(dot);
    CString label;
    // DrawSubItem relies on this layout: it splits at the line break, then strips the spaces and
    // brackets.
    label.Format("%s  \n[ %s ]", static_cast<const char*>(FieldText(pInfo->szText3, sizeof pInfo->szText3)),
                 static_cast<const char*>(id));
    return label;
}

// The buttons point into m_pInfo or m_found, so the grid is terminated before either is freed. It
// must also work while the grid has no window, hence the check.
void CSymbolDlgStock2::ResetSelection()
{
    if (::IsWindow(m_grid.GetSafeHwnd())) {
        m_grid.Term();
        m_grid.Invalidate(TRUE);
    } else {
        m_grid.Term();
    }
    delete[] m_pInfo;
    m_pInfo = nullptr;
    m_nInfo = 0;
    m_found.clear();
}

// The grid keeps the pointers, not copies, so the records must live until the next ResetSelection.
// When pData is given, pInfo is not read and may be null.
void CSymbolDlgStock2::FillGrid(SymbolInfo* pInfo, int nCount, SymbolInfo** pData)
{
    m_grid.InitButtons(GetColumns(), nCount);
    for (int i = 0; i < nCount; ++i) {
        SymbolInfo* rec = pData ? pData[i] : &pInfo[i];
        m_grid.SetButtonInfo(i, ButtonLabel(rec), rec, 0);
    }
    if (::IsWindow(m_grid.GetSafeHwnd())) m_grid.Invalidate(TRUE);
}

// Returns 0 when the group, the list manager or the library group cannot be found, else 1, even if
// no button was made. Past the first check the old buttons are gone whatever the result.
int CSymbolDlgStock2::LoadGroupItem(DlgGroupInfo* pGroup, int nItem, const CString&)
{
    CStockMgr2* stocks = StockMgr();
    CZARazeveListMgr* lists = stocks ? stocks->GetZARazeveListMgr() : nullptr;
    if (!pGroup || !lists) return 0;
    ResetSelection();
    CString ids;
    if (pGroup->pNodes) {
        // An item out of range leaves the id list empty, and the grid stays cleared.
        if (nItem >= 0 && nItem < pGroup->pNodes->GetSize()) {
            if (auto* node = static_cast<CPrivateNode*>(pGroup->pNodes->GetAt(nItem))) ids = node->m_strIDs;
        }
    } else if (pGroup->GetKey().CompareNoCase("ALL") == 0) {
        SymbolInfo* recs = nullptr;
        int count = 0;
        if (QDGetTradeSymbolInfo(m_nExch, m_nValue16, &recs, &count)) {
            m_pInfo = recs;
            m_nInfo = recs ? count : 0;
            FillGrid(m_pInfo, m_nInfo, nullptr);
        }
        if (::IsWindow(m_grid.GetSafeHwnd())) m_grid.SetFocus();
        return 1;
    } else {
        ZAGroupHandle top = lists->GetGroupHandle(m_nSymbolGroup, pGroup->GetKey());
        GroupInfo sub{};
        // Two lookups are needed: nItem selects a subgroup of the top group, and that subgroup's
        // name is the key to the handle that lists the symbols.
        if (!top || !lists->GetGroupInfo(m_nSymbolGroup, top, nItem, &sub)) return 0;
        ZAGroupHandle handle = lists->GetGroupHandle(m_nSymbolGroup, FieldText(sub.szName, sizeof sub.szName));
        if (!handle) return 0;
        const int count = lists->GetGroupSymbolCount(handle);
        for (int i = 0; i < count; ++i) {
            const SymbolInfo* rec = lists->GetGroupSymbolInfo(handle, i);
            if (!rec) continue;
            if (!ids.IsEmpty()) ids += ",";
            ids += FieldText(rec->szSymbolID, sizeof rec->szSymbolID);
        }
    }
    if (!ids.IsEmpty()) {
        SymbolInfo* recs = nullptr;
        int count = 0;
        // With m_bFilter set the query also takes the page's market code and type; otherwise the
        // ids alone decide.
        const BOOL ok = m_bFilter ? QDGetTradeSymbolInfos(m_nExch, m_nValue16, ids, &recs, &count, 0)
                                  : QDGetSymbolInfos(ids, &recs, &count);
        if (ok) {
            m_pInfo = recs;
            m_nInfo = recs ? count : 0;
            FillGrid(m_pInfo, m_nInfo, nullptr);
        } else {
            delete[] recs;
            ResetSelection();
        }
    }
    if (::IsWindow(m_grid.GetSafeHwnd())) m_grid.SetFocus();
    return 1;
}

void CSymbolDlgStock2::SearchTyped()
{
    CString typed;
    GetDlgItemText(IDC_CODE, typed);
    typed.Trim();
    if (typed.IsEmpty()) return;
    SymbolInfo* recs = nullptr;
    int count = 0;
    // The query runs before ResetSelection, so a failed search leaves the present buttons usable.
    // A successful one with no records empties the grid.
    if (!QDFindTradeSymbol(m_nExch, m_nValue16, typed, &recs, &count, 0)) {
        delete[] recs;
        return;
    }
    ResetSelection();
    std::vector<SymbolInfo*> data;
    for (int i = 0; recs && i < count; ++i) {
        // Each copy has its own allocation, so the pointers given to the buttons stay valid while
        // m_found grows, and recs can be freed below.
        m_found.push_back(std::make_unique<SymbolInfo>(recs[i]));
        data.push_back(m_found.back().get());
    }
    FillGrid(nullptr, static_cast<int>(data.size()), data.data());
    delete[] recs;
    if (::IsWindow(m_grid.GetSafeHwnd())) m_grid.SetFocus();
}

void CSymbolDlgStock2::OnBtnSearch() { SearchTyped(); }

LRESULT CSymbolDlgStock2::OnGridPick(WPARAM wParam, LPARAM lParam)
{
    const int code = LOWORD(wParam);
    auto* rec = reinterpret_cast<const SymbolInfo*>(lParam);
    if ((code != 0 && code != 2) || !rec) return 1;
    // The texts are copied because the record belongs to the page and goes with the next
    // ResetSelection.
    m_strSelID = FieldText(rec->szSymbolID, sizeof rec->szSymbolID);
    m_strSelName = FieldText(rec->szText3, sizeof rec->szText3);
    if (m_nValue16 == 9) {
        // the options of watch lists and holdings: the trade code and its record
        if (CDealMgr* mgr = DealMgr()) m_strSelID = mgr->GetTfxNID(m_strSelID);
        // Uses the id already converted by GetTfxNID, so the order matters; without a deal manager
        // the record's own id is looked up.
        m_pLeg1 = CStockMgr2::arrOption.GetFutOptSymbolInfo(m_strSelID);
    }
    PostPickDone();
    return 1;
}

void CSymbolDlgStock2::MoveTextToCode(const CString& strText)
{
    CWnd* edit = GetDlgItem(IDC_CODE);
    if (!edit) return;
    edit->SetWindowText(strText);
    edit->SetFocus();
    // An empty selection at the end puts the caret after the text, so the next key appends instead
    // of overwriting.
    edit->SendMessage(EM_SETSEL, static_cast<WPARAM>(strText.GetLength()), strText.GetLength());
    edit->SendMessage(EM_SCROLLCARET, 0, 0);
}

BOOL CSymbolDlgStock2::PreTranslateMessage(MSG* pMsg)
{
    CWnd* edit = GetDlgItem(IDC_CODE);
    const HWND editWnd = edit ? edit->GetSafeHwnd() : nullptr;
    // Enter in the code field starts the search and is consumed, so the base class does not handle
    // it.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN && editWnd && ::GetFocus() == editWnd) {
        SearchTyped();
        return TRUE;
    }
    // Typing while another control of the page has the focus starts a new code: the character
    // replaces the field's text and the focus follows. Control characters go on to the base class.
    if (pMsg->message == WM_CHAR && editWnd && ::GetFocus() != editWnd && IsChild(CWnd::FromHandle(pMsg->hwnd))) {
        const auto c = static_cast<unsigned char>(pMsg->wParam & 0xFF);
        if (c >= 0x20 && c < 0x7F) {
            MoveTextToCode(CString(static_cast<char>(c)));
            return TRUE;
        }
        if (IsDBCSLeadByte(c)) {
            // the rest of the character (and what was typed after it) is queued
            std::string typed(1, static_cast<char>(c));
            MSG next;
            // These messages are addressed to the old window and would not reach the code field
            // once the focus moves, so they are collected first.
            while (::PeekMessage(&next, pMsg->hwnd, WM_CHAR, WM_CHAR, PM_REMOVE)) {
                // Bytes past the limit are still removed from the queue but dropped. The limit can
                // split a character: after one two-byte character, "A" and 14 more pairs, byte 32
                // is a lone lead byte and only 31 are kept.
                if (static_cast<int>(typed.size()) < kTypedMax)
                    typed += static_cast<char>(static_cast<unsigned char>(next.wParam & 0xFF));
            }
            if (typed.size() > 1) {
                // a lead byte cut off at the end is no character
                size_t keep = vx::big5::SafePrefixLen(typed, typed.size());
                MoveTextToCode(CString(typed.c_str(), static_cast<int>(keep)));
            }
            return TRUE;
        }
    }
    return CDlgSearchBar::PreTranslateMessage(pMsg);
}

// ---- the variants ----------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CSymbolDlgHK, CSymbolDlgStock2)

CSymbolDlgHK::CSymbolDlgHK(CWnd* pParent) : CSymbolDlgStock2(pParent)
{
    // Assigned in the body because the base class has already set the stock values.
    m_nExch = 7;
    m_nValue16 = 16;
    m_nSymbolGroup = 11;
    m_nSymbolCol = 0;
}

IMPLEMENT_DYNCREATE(CSymbolDlgEmerge, CSymbolDlgStock2)

CSymbolDlgEmerge::CSymbolDlgEmerge(CWnd* pParent) : CSymbolDlgStock2(pParent)
{
    // The column count is explicit here; market code 2 would otherwise give 2 columns.
    m_nExch = 2;
    m_nValue16 = 12;
    m_nSymbolGroup = 17;
    m_nSymbolCol = 4;
}
