#include "symbols/SymbolDlgStock2.h"

#include "win/MessageMap.h"

IMPLEMENT_DYNAMIC(CStockGridCtrl, CGridButtonCtrl)

CStockGridCtrl::CStockGridCtrl() = default;

void CStockGridCtrl::DrawSubItem(int nItem, int nSubItem, CRect rect, CDC* pDC, void* data)
{
    CGridButtonCtrl::DrawSubItem(nItem, nSubItem, rect, pDC, data);
}

IMPLEMENT_DYNCREATE(CSymbolDlgStock2, CDlgSearchBar)

BEGIN_MESSAGE_MAP(CSymbolDlgStock2, CDlgSearchBar)
END_MESSAGE_MAP()

CSymbolDlgStock2::CSymbolDlgStock2(CWnd* pParent) : CDlgSearchBar(50553, pParent) {}

CSymbolDlgStock2::~CSymbolDlgStock2() { delete[] m_pInfo; }

int CSymbolDlgStock2::LoadGroupItem(DlgGroupInfo*, int, const CString&) { return 0; }

void CSymbolDlgStock2::ResetSelection()
{
    delete[] m_pInfo;
    m_pInfo = nullptr;
    m_nInfo = 0;
    m_found.clear();
}

BOOL CSymbolDlgStock2::DestroyWindow()
{
    ResetSelection();
    return CDlgSearchBar::DestroyWindow();
}

BOOL CSymbolDlgStock2::PreTranslateMessage(MSG* pMsg) { return CDlgSearchBar::PreTranslateMessage(pMsg); }

int CSymbolDlgStock2::GetColumns() const
{
    if (m_nSymbolCol) return m_nSymbolCol;
    return m_nExch == 1 ? 4 : m_nExch == 3 ? 3 : 2;
}

CString CSymbolDlgStock2::ButtonLabel(const SymbolInfo*) { return CString(); }

void CSymbolDlgStock2::DoDataExchange(CDataExchange* pDX) { CDlgSearchBar::DoDataExchange(pDX); }
BOOL CSymbolDlgStock2::OnInitDialog() { return CDlgSearchBar::OnInitDialog(); }
void CSymbolDlgStock2::FillGrid(SymbolInfo*, int, SymbolInfo**) {}
void CSymbolDlgStock2::SearchTyped() {}
void CSymbolDlgStock2::MoveTextToCode(const CString&) {}
void CSymbolDlgStock2::OnBtnSearch() {}
LRESULT CSymbolDlgStock2::OnGridPick(WPARAM, LPARAM) { return 1; }
void CSymbolDlgStock2::OnPageDestroy() {}

IMPLEMENT_DYNCREATE(CSymbolDlgHK, CSymbolDlgStock2)

CSymbolDlgHK::CSymbolDlgHK(CWnd* pParent) : CSymbolDlgStock2(pParent)
{
    m_nExch = 7;
    m_nValue16 = 16;
    m_nSymbolGroup = 11;
    m_nSymbolCol = 0;
}

IMPLEMENT_DYNCREATE(CSymbolDlgEmerge, CSymbolDlgStock2)

CSymbolDlgEmerge::CSymbolDlgEmerge(CWnd* pParent) : CSymbolDlgStock2(pParent)
{
    m_nExch = 2;
    m_nValue16 = 12;
    m_nSymbolGroup = 17;
    m_nSymbolCol = 4;
}
