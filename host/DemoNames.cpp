// The names the trace gives the module's numbers, so that a reader meets each
// number with its meaning.
#include "host/Demo.h"

#include "frame/TradeService.h"
#include "orderbar/TradeBarCtxBase.h"

namespace {

// The comma goes in only when something is already there: "" and "stocks" give "stocks", then
// "futures" gives "stocks, futures".
std::string Joined(std::string a, const char* b) { return a.empty() ? b : a + ", " + b; }

}  // namespace

// States 2 and 3 read the same in the trace. Whatever is not 0, 2 or 3, a negative number
// included, reads as "connecting".
const char* ConnStateName(int state) {
    switch (state) {
    case 0: return "not connected";
    case 2: return "connected";
    case 3: return "connected";
    default: return "connecting";
    }
}

// Names follow the order of the table, not the value of the bits. A bit without a row is passed
// over, so a mask holding only such bits gives "none", just as 0 does.
std::string SupportNames(DWORD bits) {
    static const struct {
        DWORD bit;
        const char* name;
    } kBits[] = {{TRADE_SUPPORT_STOCK, "stocks"},       {TRADE_SUPPORT_FUTURES, "futures"},
                 {TRADE_SUPPORT_OPTION, "options"},     {TRADE_SUPPORT_OPTCOMB, "option combinations"},
                 {TRADE_SUPPORT_OVERSEAS, "overseas"},  {TRADE_SUPPORT_EMERGING, "emerging board"},
                 {TRADE_SUPPORT_ODDLOT, "odd lots"}};
    std::string out;
    for (const auto& b : kBits)
        if (bits & b.bit) out = Joined(out, b.name);
    return out.empty() ? "none" : out;
}

// Numbers 0 and 3 share a name, and gaps such as 4 and 7 fall to "other". The result is a string
// literal, so callers can print or keep it and must not free it.
const char* TradeTypeName(int tt) {
    switch (tt) {
    case 0: return "board lot";
    case 1: return "after-hours odd lot";
    case 2: return "fixed-price session";
    case 3: return "board lot";
    case 5: return "future";
    case 6: return "option";
    case 8: return "option combination";
    case 9: return "emerging board";
    case 10: return "futures spread";
    case 11: return "intraday odd lot";
    case 100: return "Hong Kong";
    case 199: return "overseas";
    default: return "other";
    }
}

// The numbers are not contiguous: after 4 comes 24, and what lies between reads as "other".
const char* PriceKindName(int pt) {
    switch (pt) {
    case 0: return "the entered price";
    case 1: return "limit up";
    case 2: return "limit down";
    case 3: return "flat";
    case 4: return "market";
    case 24: return "range market";
    default: return "other";
    }
}

// The condition is compared as a capital letter, so a lower-case 'r' gives "none", as 0 does.
const char* ConditionName(int cond) {
    switch (cond) {
    case 'R': return "ROD, rest of day";
    case 'I': return "IOC, immediate or cancel";
    case 'F': return "FOK, fill or kill";
    default: return "none";
    }
}

// These cases use the bar's own constants, so they follow a renumbering in its header, which the
// literal numbers in the functions above would not. A new command reads as not acted on until it
// gets a case here.
const char* BarCommandName(int code) {
    switch (code) {
    case TBC_PRICE_TO_ORDER: return "a price handed to the host's order window";
    case TBC_NO_ACCOUNTS: return "no accounts for the market";
    case TBC_ACCOUNT_SYNC: return "the account chosen";
    case TBC_REFILL_ACCOUNTS: return "the account list refilled";
    case TBC_SETTINGS: return "settings asked for";
    case TBC_MARKET_COMBO: return "the overseas market chosen";
    default: return "a command the host does not act on";
    }
}
