// The leg record.
#include "strategy/OptionLegItem.h"

#include <cstring>

// The unset side of -1 tests as nonzero, so code that checks bBuy as a plain truth value treats
// this cell as a buy.
OptionLegItem::OptionLegItem() : rcCell{0, 0, 0, 0}, nState(0), bBuy(-1), pSymbol(nullptr), szProduct{} {}

OptionLegItem::OptionLegItem(CSymbolInfoFutOpt* symbol, int buy)
    : rcCell{0, 0, 0, 0}, nState(0), bBuy(buy), pSymbol(symbol), szProduct{} {}

void OptionLegItem::CopyFrom(const OptionLegItem& other) {
    rcCell = other.rcCell;
    nState = other.nState;
    pSymbol = other.pSymbol;
}
