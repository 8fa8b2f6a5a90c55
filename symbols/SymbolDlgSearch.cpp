#include "symbols/SymbolDlgSearch.h"

#include "win/WinApi.h"

namespace {
CSymbolDlgSearch::Chooser& TheChooser()
{
    static CSymbolDlgSearch::Chooser chooser;
    return chooser;
}
}  // namespace

CSymbolDlgSearch::CSymbolDlgSearch(NX_DEAL eDeal, CWnd* pParent) : m_eDeal(eDeal), m_pParent(pParent) {}
CSymbolDlgSearch::~CSymbolDlgSearch() = default;

void CSymbolDlgSearch::InitSymbolDlgTemplate()
{
    if (m_eDeal == NX_DEAL_HK && !m_pHK) m_pHK = std::make_unique<CSymbolDlgHK>();
}

void* CSymbolDlgSearch::GetSearchBar(NX_DEAL eDeal)
{
    return eDeal == NX_DEAL_HK ? m_pHK.get() : nullptr;
}

INT_PTR CSymbolDlgSearch::DoModal()
{
    return TheChooser() ? TheChooser()(*this) : IDCANCEL;
}

void CSymbolDlgSearch::SetChooser(Chooser chooser) { TheChooser() = std::move(chooser); }
