#include "symbols/SymbolDlgSearch.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "order/FutOptSymbol.h"
#include "symbols/SymbolDlgStock2.h"
#include "win/MessageMap.h"
#include "win/WinApi.h"

namespace {

CSymbolDlgSearch::Chooser& TheChooser()
{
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

}  // namespace

class CVxtShortcutBar : public CWnd {};

IMPLEMENT_DYNAMIC(CSymbolDlgSearch, CDialog)

BEGIN_MESSAGE_MAP(CSymbolDlgSearch, CDialog)
END_MESSAGE_MAP()

CSymbolDlgSearch::CSymbolDlgSearch(NX_DEAL eDeal, CWnd* pParent)
    : CSymbolDlgSearch(eDeal, eDeal == NX_DEAL_FUTURE ? 50559u : 50552u, pParent)
{
}

CSymbolDlgSearch::CSymbolDlgSearch(NX_DEAL eDeal, UINT nIDTemplate, CWnd* pParent)
    : CDialog(nIDTemplate, pParent), m_eDeal(eDeal)
{
}

CSymbolDlgSearch::~CSymbolDlgSearch()
{
    for (INT_PTR i = 0; i < m_arrPage.GetSize(); ++i) delete m_arrPage[i];
    m_arrPage.RemoveAll();
    ResetDataNode(&m_arrHoldingNode);
    ResetDataNode(&m_arrPrivateNode);
    ResetDataNode(&m_arrFuturesNode);
    ResetDataNode(&m_arrFuturesMNode);
    ResetDataNode(&m_arrOptionNode);
    ResetDataNode(&m_arrOptionMNode);
}

int CSymbolDlgSearch::AddDataNode(CPtrArray* pList, const CPrivateNode& node)
{
    if (!pList) return 0;
    pList->Add(new CPrivateNode(node));
    return 1;
}

void CSymbolDlgSearch::ResetDataNode(CPtrArray* pList)
{
    if (!pList) return;
    for (INT_PTR i = 0; i < pList->GetSize(); ++i) delete static_cast<CPrivateNode*>(pList->GetAt(i));
    pList->RemoveAll();
}

int CSymbolDlgSearch::InitSymbolDlgTemplate()
{
    if (m_arrPage.GetSize() == PAGE_COUNT) return 1;
    m_arrPage.SetSize(PAGE_COUNT);
    for (int slot = 0; slot < PAGE_COUNT; ++slot) {
        const bool wanted = slot == m_eDeal || m_eDeal == NX_DEAL_NONE ||
                            ((m_eDeal == NX_DEAL_FUTURE || m_eDeal == NX_DEAL_OPTION) && slot == 0);
        if (!wanted) continue;
        CRuntimeClass* cls = CRuntimeClass::FromName(kPages[slot].className);
        if (!cls || !cls->IsDerivedFrom(RUNTIME_CLASS(CDlgSearchBar))) continue;
        auto* page = static_cast<CDlgSearchBar*>(cls->CreateObject());
        if (!page) return 0;
        page->m_nTemplateID = kPages[slot].nTemplate;
        m_arrPage[slot] = page;
    }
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
    if (eDeal < 0 || eDeal >= PAGE_COUNT || m_arrPage.GetSize() != PAGE_COUNT) return nullptr;
    return m_arrPage[eDeal];
}

DlgGroupInfo* CSymbolDlgSearch::GetGroup(int nIndex) const
{
    if (nIndex < 0 || nIndex >= m_arrGroup.GetSize()) return nullptr;
    return static_cast<DlgGroupInfo*>(m_arrGroup[nIndex]);
}

void CSymbolDlgSearch::GetResult(CString& strID, CString& strName) const
{
    strID = m_strResultID;
    strName = m_strResultName;
}

void CSymbolDlgSearch::GetResultOption1(CSymbolInfoFutOpt*& pLeg, int& nValue) const
{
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
    if (nLeg == 2) {
        m_pResultLeg2 = pLeg;
        m_nResultValue2 = nValue;
    } else {
        m_pResultLeg1 = pLeg;
        m_nResultValue1 = nValue;
    }
}

int CSymbolDlgSearch::SetActDeal(NX_DEAL eDeal)
{
    if (eDeal < 0 || eDeal >= PAGE_COUNT) return 0;
    if (eDeal == m_eActDeal) return 1;
    CDlgSearchBar* page = GetSearchBar(eDeal);
    if (!page || !::IsWindow(page->GetSafeHwnd())) return 0;
    if (CDlgSearchBar* old = GetSearchBar(m_eActDeal); old && ::IsWindow(old->GetSafeHwnd())) old->ShowWindow(SW_HIDE);
    page->ShowWindow(SW_SHOW);
    page->SetFocus();
    m_eActDeal = eDeal;
    return 1;
}

INT_PTR CSymbolDlgSearch::DoModal()
{
    if (TheChooser()) {
        InitSymbolDlgTemplate();
        return TheChooser()(*this);
    }
    return CDialog::DoModal();
}

void CSymbolDlgSearch::SetChooser(Chooser chooser) { TheChooser() = std::move(chooser); }

BOOL CSymbolDlgSearch::OnInitDialog()
{
    CDialog::OnInitDialog();
    EndDialog(IDCANCEL);
    return TRUE;
}

void CSymbolDlgSearch::OnOK()
{
    CDlgSearchBar* page = GetSearchBar(m_eActDeal);
    if (!page) {
        EndDialog(IDCANCEL);
        return;
    }
    page->GetSelectedSymbol(m_strResultID, m_strResultName);
    if (CDealMgr* mgr = DealMgr()) m_strResultID = mgr->GetTfxNID(m_strResultID);
    page->GetSelectedInfo(m_pResultLeg1, m_nResultValue1);
    page->GetSelectedInfo2(m_pResultLeg2, m_nResultValue2);
    if (m_eActDeal == NX_DEAL_OPTION_M) page->GetStrategyText(m_strOptionM, m_eOptionMBS);
    EndDialog(IDOK);
}

BOOL CSymbolDlgSearch::DestroyWindow() { return CDialog::DestroyWindow(); }

void CSymbolDlgSearch::OnPaint() {}
LRESULT CSymbolDlgSearch::OnShortcutBarNotify(WPARAM, LPARAM) { return 0; }
LRESULT CSymbolDlgSearch::OnPanePanelNotify(WPARAM, LPARAM) { return 0; }
