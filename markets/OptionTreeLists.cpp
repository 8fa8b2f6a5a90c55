#include "markets/OptionTreeLists.h"

#include "order/FutOptSymbol.h"
#include "order/StockMgr2.h"

#include <cstring>

namespace markets {
namespace {

template <size_t N>
CString FixedText(const char (&field)[N])
{
    return CString(field, static_cast<int>(strnlen(field, N)));
}

}  // namespace

int EnsureOptionTree()
{
    CFutOptSymbolArray& tree = CStockMgr2::arrOption;
    if (tree.GetSize() == 0) {
        tree.m_nGroupType = 5;
        tree.Refresh(&CStockMgr2::mapInfodata);
    }
    return tree.GetSize() > 0 ? 1 : 0;
}

CStrikeMonth* FindOptionProduct(const CString& strProductId)
{
    if (strProductId.IsEmpty()) return nullptr;
    const CFutOptSymbolArray& tree = CStockMgr2::arrOption;
    for (INT_PTR i = 0; i < tree.GetSize(); ++i) {
        CStrikeMonth* p = tree[i];
        if (p && OptionProductId(p).CompareNoCase(strProductId) == 0) return p;
    }
    return nullptr;
}

COptSymbolList* FindOptionMonth(const CString& strProductId, int nYear, int nMonth)
{
    CStrikeMonth* product = FindOptionProduct(strProductId);
    if (!product) return nullptr;
    for (POSITION pos = product->m_lstMonth.GetHeadPosition(); pos;) {
        COptSymbolList* month = product->m_lstMonth.GetNext(pos);
        int y = 0, m = 0;
        if (OptionMonthOf(month, y, m) && y == nYear && m == nMonth) return month;
    }
    return nullptr;
}

CString OptionProductId(const CStrikeMonth* pProduct) { return pProduct ? FixedText(pProduct->szName) : CString(); }

// A product's text leads with its three-character code where the data service
// gives it so ("TXO臺指選擇權"); a text of the name alone takes the code from the id.
namespace {
bool TextLeadsWithCode(const CStrikeMonth* p)
{
    const CString text = FixedText(p->szText), id = FixedText(p->szName);
    return id.GetLength() >= 3 && text.GetLength() >= 3 && text.Left(3).CompareNoCase(id.Left(3)) == 0;
}
}  // namespace

CString OptionProductCode(const CStrikeMonth* pProduct)
{
    if (!pProduct) return CString();
    return TextLeadsWithCode(pProduct) ? FixedText(pProduct->szText).Left(3) : FixedText(pProduct->szName).Left(3);
}

CString OptionProductName(const CStrikeMonth* pProduct)
{
    if (!pProduct) return CString();
    const CString text = FixedText(pProduct->szText);
    return TextLeadsWithCode(pProduct) ? text.Mid(3) : text;
}

CString OptionTargetId(const CStrikeMonth* pProduct) { return pProduct ? pProduct->m_strSpotID : CString(); }

int OptionMonthOf(const COptSymbolList* pMonth, int& nYear, int& nMonth)
{
    const CSymbolInfoFutOpt* first = pMonth ? pMonth->First() : nullptr;
    if (!first) return 0;
    nYear = first->m_nYear;
    nMonth = first->m_nMonth;
    return 1;
}

CString OptionMonthText(const COptSymbolList* pMonth)
{
    int y = 0, m = 0;
    CString text;
    if (OptionMonthOf(pMonth, y, m)) text.Format("%4d%02d", y, m);
    return text;
}

std::vector<OptionStrike> OptionStrikes(const COptSymbolList* pMonth)
{
    std::vector<OptionStrike> out;
    if (!pMonth) return out;
    // The tree keeps a month's records sorted by strike (the put before the
    // call), so the records of one strike stand together: a strike is new when
    // its text differs from the one before it, and a month of hundreds of
    // strikes is filled in one pass.
    int index = 0;
    for (POSITION pos = pMonth->GetHeadPosition(); pos; ++index) {
        const CSymbolInfoFutOpt* rec = pMonth->GetNext(pos);
        if (!rec) continue;
        // Strike texts are numbers: equal texts are equal to the letter.
        if (!out.empty() && out.back().strStrike == rec->m_strStrike) continue;
        out.push_back(OptionStrike{rec->m_strStrike, index});
    }
    return out;
}

CSymbolInfoFutOpt* OptionRecordAt(const COptSymbolList* pMonth, int nPos)
{
    if (!pMonth || nPos < 0 || nPos >= pMonth->GetCount()) return nullptr;
    POSITION pos = pMonth->FindIndex(nPos);
    return pos ? pMonth->GetAt(pos) : nullptr;
}

int OptionStrikePos(const COptSymbolList* pMonth, const CString& strStrike)
{
    if (!pMonth) return -1;
    int index = 0;
    for (POSITION pos = pMonth->GetHeadPosition(); pos; ++index) {
        const CSymbolInfoFutOpt* rec = pMonth->GetNext(pos);
        if (rec && rec->m_strStrike.CompareNoCase(strStrike) == 0) return index;
    }
    return -1;
}

CSymbolInfoFutOpt* OptionOfStrike(const COptSymbolList* pMonth, int nPos, int bCall)
{
    CSymbolInfoFutOpt* first = OptionRecordAt(pMonth, nPos);
    CSymbolInfoFutOpt* second = OptionRecordAt(pMonth, nPos + 1);
    if (!first || !second || first->m_strStrike.CompareNoCase(second->m_strStrike) != 0) return nullptr;
    return (first->m_bCall != 0) == (bCall != 0) ? first : second;
}

CString OptionSymbolId(const CSymbolInfoFutOpt* pRecord) { return pRecord ? FixedText(pRecord->szSymbolID) : CString(); }

CSymbolInfoFutOpt* OptionRecordOfId(const CString& strId)
{
    return strId.IsEmpty() ? nullptr : CStockMgr2::arrOption.GetFutOptSymbolInfo(strId);
}

}  // namespace markets
