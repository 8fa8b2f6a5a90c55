#include "strategy/SymbolDlgOptionM2.h"

#include "frame/LibEntry.h"
#include "strategy/StrategyObj.h"
#include "strategy/StrategyTable.h"
#include "strategy/SymbolDlgOptionM.h"

#include <memory>

namespace {

// A strategy object of the table's class for the id; null when none.
std::unique_ptr<CStrategyObj> MakeStrategy(UINT nID)
{
    CSymbolDlgOptionM page(nullptr);
    page.BuildStrategyTable(0);
    void* cls = nullptr;
    if (!page.GetStrategyClassMap()->Lookup(reinterpret_cast<void*>(static_cast<INT_PTR>(nID)), cls) || !cls)
        return nullptr;
    auto* obj = dynamic_cast<CStrategyObj*>(static_cast<CRuntimeClass*>(cls)->CreateObject());
    if (obj) obj->m_nStrategyID = static_cast<int32_t>(nID);
    return std::unique_ptr<CStrategyObj>(obj);
}

}  // namespace

CSymbolDlgOptionM2::CSymbolDlgOptionM2(CWnd* pParent) : CDialog(IDD, pParent) {}
CSymbolDlgOptionM2::~CSymbolDlgOptionM2() = default;

BOOL CSymbolDlgOptionM2::OnInitDialog()
{
    CDialog::OnInitDialog();
    int groups = 0;
    const StrategyTableGroup* g = GetStrategyTableGroups(&groups);
    if (g && m_nGroup >= 0 && m_nGroup < groups) m_strGroupCaption = LoadResString(g[m_nGroup].nID);
    m_strStrategyCaption = LoadResString(static_cast<UINT>(m_nStrategyID));
    return TRUE;
}

int CSymbolDlgOptionM2::SetChoice(UINT nStrategyID, CSymbolInfoFutOpt* pLeg1, int bBuy1, CSymbolInfoFutOpt* pLeg2,
                                  int bBuy2)
{
    m_nStrategyID = static_cast<int>(nStrategyID);
    int groups = 0;
    const StrategyTableGroup* g = GetStrategyTableGroups(&groups);
    for (int i = 0; g && i < groups; ++i)
        for (int k = 0; k < g[i].nItems; ++k)
            if (g[i].pItems[k].nID == nStrategyID) {
                m_nGroup = i;
                m_strGroupCaption = LoadResString(g[i].nID);
                i = groups;
                break;
            }
    m_strStrategyCaption = LoadResString(nStrategyID);
    m_pLeg1 = m_pLeg2 = nullptr;
    m_bBuy1 = m_bBuy2 = 0;
    std::unique_ptr<CStrategyObj> obj = MakeStrategy(nStrategyID);
    if (!obj || !pLeg1 || !pLeg2) return 0;
    OptionLegItem a(pLeg1, bBuy1 ? 1 : 0), b(pLeg2, bBuy2 ? 1 : 0);
    OptionLegItem* l1 = &a;
    OptionLegItem* l2 = &b;
    obj->GetOrderLegs(&l1, &l2);
    m_pLeg1 = l1->pSymbol;
    m_bBuy1 = l1->bBuy;
    m_pLeg2 = l2->pSymbol;
    m_bBuy2 = l2->bBuy;
    return 1;
}

int CSymbolDlgOptionM2::GetResult(CString& strDescription, int& nSide, CString& strOrderText, CString& strLeg1,
                                  CString& strLeg2)
{
    if (!m_pLeg1 || !m_pLeg2) return 0;
    std::unique_ptr<CStrategyObj> obj = MakeStrategy(static_cast<UINT>(m_nStrategyID));
    if (!obj) return 0;
    OptionLegItem a(m_pLeg1, m_bBuy1), b(m_pLeg2, m_bBuy2);
    NX_BS side = NX_BS('N');
    const CString desc = obj->GetDescription(&a, &b, &side);
    CStringArray lines, ids;
    ids.Add(m_pLeg1->GetID());
    ids.Add(m_pLeg2->GetID());
    CString product;
    NX_BS orderSide = side;
    obj->GetOrderText(&lines, &a, &b, &orderSide, &ids, &product);
    nSide = static_cast<int>(side);
    strOrderText = product;
    strDescription = product.IsEmpty() ? desc : product + " " + desc;
    strLeg1 = lines.GetSize() > 0 ? lines[0] : CString(m_pLeg1->GetID());
    strLeg2 = lines.GetSize() > 1 ? lines[1] : CString(m_pLeg2->GetID());
    return 1;
}
