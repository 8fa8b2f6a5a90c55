/*
 * Fills a product list straight from the futures symbol tree and guards the raw pointers the list
 * then holds. FillProductList stores each entry's address as item data and hands out the tree's
 * generation; LiveProduct takes both back and returns the entry only while the tree is unchanged.
 * A form must therefore keep the generation of its last fill beside the list.
 */
#include "markets/FuturesTreeLists.h"

#include "order/FutOptSymbol.h"
#include "order/StockMgr2.h"
#include "win/Controls.h"

#include <cstring>

namespace markets {

CString ProductText(const CStrikeMonth* pProduct)
{
    return pProduct ? CString(pProduct->szText, static_cast<int>(strnlen(pProduct->szText, sizeof pProduct->szText)))
                    : CString();
}

CString ContractId(const CSymbolInfoFutOpt* pRec)
{
    return pRec ? CString(pRec->szSymbolID, static_cast<int>(strnlen(pRec->szSymbolID, sizeof pRec->szSymbolID)))
                : CString();
}

CString ContractText(const CSymbolInfoFutOpt* pRec)
{
    return pRec ? CString(pRec->szText3, static_cast<int>(strnlen(pRec->szText3, sizeof pRec->szText3))) : CString();
}

// The pointers are borrowed from the tree and must not be deleted or kept across a rebuild.
std::vector<CSymbolInfoFutOpt*> SingleContracts(const CStrikeMonth* pProduct)
{
    std::vector<CSymbolInfoFutOpt*> out;
    if (!pProduct) return out;
    // Attribute type 7: the exchange's own spreads, filed beside the months.
    for (INT_PTR i = 0; i < pProduct->m_arrSymbol.GetSize(); ++i)
        if (CSymbolInfoFutOpt* rec = pProduct->m_arrSymbol[i]; rec && rec->m_nType != 7) out.push_back(rec);
    return out;
}

// Selects nothing itself: the caller gets the row of strKeep, or -1 when there is no match or no
// window. Without a window *pGeneration is left alone.
int FillProductList(CComboBox* pList, int bSingleOnly, const CString& strKeep, unsigned* pGeneration)
{
    if (!pList || !pList->GetSafeHwnd()) return -1;
    pList->ResetContent();
    const CFutOptSymbolArray& tree = CStockMgr2::arrFutures;
    if (pGeneration) *pGeneration = tree.GetGeneration();
    int found = -1;
    for (INT_PTR i = 0; i < tree.GetSize(); ++i) {
        CStrikeMonth* p = tree[i];
        if (!p || (bSingleOnly && SingleContracts(p).empty())) continue;
        const CString name = ProductText(p);
        // The row can differ from i, since skipped entries add none.
        const int item = pList->AddString(name);
        pList->SetItemDataPtr(item, p);
        if (found < 0 && !strKeep.IsEmpty() && name == strKeep) found = item;
    }
    return found;
}

CStrikeMonth* LiveProduct(void* pItemData, unsigned nGeneration)
{
    auto* p = static_cast<CStrikeMonth*>(pItemData);
    const CFutOptSymbolArray& tree = CStockMgr2::arrFutures;
    // The stored pointer is only compared, never dereferenced, as its entry may already be freed.
    // The generation test also rejects a new entry that happens to reuse the old address.
    if (!p || tree.GetGeneration() != nGeneration) return nullptr;
    for (INT_PTR i = 0; i < tree.GetSize(); ++i)
        if (tree[i] == p) return p;
    return nullptr;
}

}  // namespace markets
