/*
 * Copies the futures symbol tree into plain values and loads keys for single contracts.
 * FuturesProducts lists the entries, FuturesMonthsOf finds one of them again by its code, and
 * FindFuturesMonth searches the copied months by id. The tree is a shared static array read afresh
 * on each call, and the results hold strings and numbers, not pointers into it.
 */
#include "markets/FuturesMonths.h"

#include "frame/LibEntry.h"
#include "order/FutOptSymbol.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"

#include <cstring>

namespace markets {

namespace {

// N comes from the array type, so strnlen stops at the field's end even when the text fills it
// without a terminator.
template <size_t N>
CString FieldText(const char (&field)[N])
{
    return CString(field, static_cast<int>(strnlen(field, N)));
}

}  // namespace

// Code "TXF" with text "TXF Index" gives " Index"; a text that does not start with the code comes
// back whole.
CString FuturesProduct::Name() const
{
    const int n = strCode.GetLength();
    if (n > 0 && strText.GetLength() >= n && strText.Left(n) == strCode) return strText.Mid(n);
    return strText;
}

// Year 2024, month 3 and suffix "W" give "202403W". GetString is needed because a format argument
// for %s must be a plain character pointer.
CString FuturesMonth::Text(bool bSuffix) const
{
    CString text;
    text.Format("%4d%02d%s", nYear, nMonth, bSuffix ? strSuffix.GetString() : "");
    return text;
}

std::vector<FuturesProduct> FuturesProducts()
{
    std::vector<FuturesProduct> out;
    const CFutOptSymbolArray& tree = CStockMgr2::arrFutures;
    out.reserve(static_cast<size_t>(tree.GetSize()));
    for (INT_PTR i = 0; i < tree.GetSize(); ++i) {
        const CStrikeMonth* entry = tree[i];
        if (!entry) continue;
        FuturesProduct p;
        p.strCode = FieldText(entry->szName);
        p.strContract = entry->m_Contract.m_strID;
        p.strText = FieldText(entry->szText);
        out.push_back(p);
    }
    return out;
}

std::vector<FuturesMonth> FuturesMonthsOf(const CString& strCode)
{
    std::vector<FuturesMonth> out;
    if (strCode.IsEmpty()) return out;
    const CFutOptSymbolArray& tree = CStockMgr2::arrFutures;
    for (INT_PTR i = 0; i < tree.GetSize(); ++i) {
        const CStrikeMonth* entry = tree[i];
        // The code must match in case here, whereas FindFuturesMonth ignores case.
        if (!entry || FieldText(entry->szName) != strCode) continue;
        out.reserve(static_cast<size_t>(entry->m_arrSymbol.GetSize()));
        for (INT_PTR r = 0; r < entry->m_arrSymbol.GetSize(); ++r) {
            const CSymbolInfoFutOpt* rec = entry->m_arrSymbol[r];
            // The tree files the exchange's own spreads (type 7) beside the months.
            if (!rec || rec->m_nType == 7) continue;
            FuturesMonth m;
            m.strID = FieldText(rec->szSymbolID);
            m.strName = FieldText(rec->szText3);
            m.nYear = rec->m_nYear;
            m.nMonth = rec->m_nMonth;
            m.strSuffix = rec->m_strFutures;
            out.push_back(m);
        }
        // The first entry with the code ends the search, so a later one with the same code would
        // not be merged in.
        break;
    }
    return out;
}

int FindFuturesMonth(const std::vector<FuturesMonth>& months, const CString& strID)
{
    if (strID.IsEmpty()) return -1;
    for (size_t i = 0; i < months.size(); ++i)
        if (months[i].strID.CompareNoCase(strID) == 0) return static_cast<int>(i);
    return -1;
}

CStockKey* NewFuturesKey(const CString& strID) { return NewLoadedKey(strID, 0); }

CStockKey* NewLoadedKey(const CString& strID, int bQuote)
{
    CStockMgr2* stocks = StockMgr();
    CStockKey* key = nullptr;
    // Success with a null key counts as failure too, because the two updates below dereference it.
    if (!stocks || !stocks->GetNewStockKey(strID, &key, 1, bQuote != 0) || !key) return nullptr;
    key->UpdateDBData(2, "");
    key->UpdateQuote();
    return key;
}

}  // namespace markets
