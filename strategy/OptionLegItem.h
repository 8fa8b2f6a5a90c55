// The records of a leg grid: one cell (OptionLegItem), which is also one leg of
// a two-leg option strategy, and one month column (MonthColumnItem). The page
// that creates the cells owns them; a leg only points at its contract's symbol
// record, which the options symbol tree owns.
#pragma once

#include "order/FutOptSymbol.h"
#include "win/Geometry.h"

#include <cstdint>

struct OptionLegItem {
    OptionLegItem();
    OptionLegItem(CSymbolInfoFutOpt* symbol, int buy);
    // Copies the cell's rectangle, state and symbol; not the side or the product.
    void CopyFrom(const OptionLegItem& other);

    RECT rcCell;                   // the cell in the page's unscrolled client coordinates
    int32_t nState;                // 0 selectable, 1 selected, 2 disabled
    int32_t bBuy;                  // 1 buy, 0 sell, -1 not set
    CSymbolInfoFutOpt* pSymbol;    // the contract (not owned)
    char szProduct[24];            // a weekly product's code, else empty
};

struct MonthColumnItem {
    RECT rcHeader;      // the column's header cell
    int32_t nSide;      // 1 call side (left of the strikes), 0 put side
    int16_t nMonth;     // expiry month
    int16_t nYear;      // expiry year
    char szLabel[20];   // empty except for weekly columns
};

// A month's call and put columns go in as a pair, call first: before the
// column at `before`, or at the end when there is none. Serves the lists of
// columns held by value and those held by pointer alike.
template <class List, class Item>
void InsertMonthColumns(List& columns, POSITION before, Item call, Item put)
{
    if (before) {
        columns.InsertBefore(before, call);
        columns.InsertBefore(before, put);
    } else {
        columns.AddTail(call);
        columns.AddTail(put);
    }
}
