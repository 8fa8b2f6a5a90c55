// The simulated data service's own side: the instrument store it serves, and
// the calls a test or the demo host uses to load data, move quotes and raise
// notices. The stock key and symbol table libraries read the store directly.
//
// Notice codes raised here and what the 384-byte body carries:
//   1  exchange change        16-bit kind at byte 0 (3: exchange change)
//   2  pool refresh           32-bit value at byte 0
//   3  trade (last price)     symbol id at byte 0
//   4  best bid and ask       symbol id at byte 0
//   5  reference and limits   symbol id at byte 0
//   6  static data            symbol id at byte 0
//   11 information data       16-bit kind at byte 0
//   13 group type changed     16-bit kind (group type) at byte 0
//   14 group changed          16-bit kind at byte 0, group name from byte 2
//   15 tick tables reloaded
//   32, 34                    no body: the value travels in lParam
//   36 exchange change ended  16-bit kind at byte 0
#pragma once

#include "vxsproxy/VXSContracts.h"
#include "win/WinTypes.h"

#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx::qds {

constexpr int32_t kNoValue = INT32_MIN;  // 0x80000000: a field without value

// Field numbers of the stock library's Field enumeration that the store fills.
namespace fld {
constexpr int Name = 2, Kind = 5, Ref = 6, Up = 10, Down = 11, Bid1 = 17, BidVol1 = 22, Ask1 = 27, AskVol1 = 32,
              Alt = 39, Last = 48, Bid = 49, Ask = 50, LastVolume = 51, Volume = 52, Change = 78, ChangePct = 79,
              Currency = 81, SymbolType = 110, OddLastVolume = 229, OddVolume = 860, OddChange = 863, OddChangePct = 864,
              SubType = 111, TableUp = 170, TableDown = 171, RefText = 179, Expiry = 183, Product = 184,
              Lot = 186, MinOnly = 187, OddBid = 226, OddAsk = 227, OddLast = 228, DayTrade = 452,
              OddRef = 850, OddUp = 853, OddDown = 854;
}  // namespace fld

// The ids related to an instrument. The series of one product all relate to
// the same list, so they share it (copies share; Edit copies a shared list
// first): a product of n series holds one list of n ids, not n of them.
class RelationList {
public:
    RelationList() = default;
    RelationList(std::vector<std::string> ids) : m_ids(std::make_shared<std::vector<std::string>>(std::move(ids))) {}
    const std::vector<std::string>& ids() const { return m_ids ? *m_ids : Empty(); }
    std::vector<std::string>::const_iterator begin() const { return ids().begin(); }
    std::vector<std::string>::const_iterator end() const { return ids().end(); }
    size_t size() const { return ids().size(); }
    bool empty() const { return ids().empty(); }
    void clear() { m_ids.reset(); }
    std::vector<std::string>& Edit() {
        if (!m_ids) m_ids = std::make_shared<std::vector<std::string>>();
        else if (m_ids.use_count() > 1) m_ids = std::make_shared<std::vector<std::string>>(*m_ids);
        return *m_ids;
    }

private:
    static const std::vector<std::string>& Empty() {
        static const std::vector<std::string> none;
        return none;
    }
    std::shared_ptr<std::vector<std::string>> m_ids;
};

struct Instrument {
    std::string id;        // symbol id, e.g. "2330.TW", "TXFA7.TF"
    std::string name;      // Big5 display name
    std::string tradeId;   // the trade service's code ("2330", "TXFA7", "TXO23000A7")
    std::string zkid;      // the watch-list service's code (kind 1/2/3 look-ups)
    std::string exchCode;  // "TW", "TE", "TF", "HK", "US"
    std::string subExch;   // "T" listed, "O" over the counter
    std::string spotId;    // products: the product's spot id ("TXO00.TF")
    std::string product;   // field 184: product code ("TXO")
    std::string nid;       // the network id of the exchange's trading system; empty: the trade id
    std::string currency;  // field 81
    std::string tickTable; // name of the tick table
    int symbolType = 0, subType = 0, exch = 0, decimals = 0;
    int32_t lot = 1;
    int minOnly = 0;
    int expiry = 0;        // YYYYMMDD, 0 none
    int limitPct = 0;      // daily limit in per cent of the reference, 0 none
    std::map<int, int32_t> quote;      // scaled quote fields
    std::map<int, std::string> text;   // static text fields
    std::map<int, std::string> ext;    // extended attributes by kind (XML text)
    RelationList related[8];  // relation lists by type 1..7
};

// A symbol group of the host's symbol tables (group types 5 options, 10 futures).
struct Group {
    int type = 0;
    std::string name, text;
    uint32_t value = 0;
    Group* parent = nullptr;
    std::vector<Group*> children;
    std::vector<std::string> symbols;
};

// One tick band: prices from `from` (scaled, inclusive) move by `tick` (scaled).
struct TickBand {
    double from;
    double tick;
};

// ---- store access (used by the stock key and symbol table libraries) -----------
const Instrument* Find(const char* id);
Instrument* FindMutable(const char* id);
const std::vector<std::unique_ptr<Instrument>>& Instruments();
const std::vector<std::unique_ptr<Group>>& Groups();  // every group, parents first
const std::vector<TickBand>* TickTable(const std::string& name);  // real prices
int64_t Scale(int decimals);  // 10^decimals
std::string InfoDataText(int kind);  // the XML of QDGetInfoData; empty when none
// Information rows (the stock library's GetInfoData tables) by kind.
const std::vector<std::vector<std::string>>* InfoRows(int kind);
// Watch lists of the symbol-list library: id, name, system flag, symbol ids.
struct WatchList {
    int id;
    std::string name;
    bool system;
    std::string ids;
};
std::vector<WatchList>& WatchLists();

// ---- loading ------------------------------------------------------------------
// Loads the set from a folder (the data/instruments layout); false when the
// folder has no symbol file. The futures and options are the series their
// products' rules list on the trading date of the moment `at` (VXSContracts),
// their premiums priced on the calendar days from that moment's Taipei date;
// without a moment, the clock's now. Without a call, the first use loads the
// folder "data/instruments" beside this library at the clock's now.
bool LoadData(const std::string& folder, std::time_t at);
bool LoadData(const std::string& folder);
void EnsureLoaded();
void ResetData();  // empty store (a test builds its own)

// How a product of the loaded file lists its series: by a month rule, or
// weekly. Products a test builds itself have none.
struct ListingRule {
    bool weekly = false;
    vx::vxs::MonthRule months;
};
const ListingRule* ListingRuleOf(const std::string& product);

// ---- building (tests, benchmarks, the loader) ----------------------------------
Instrument& AddInstrument(Instrument inst);
Group& AddGroup(int type, const std::string& name, Group* parent, const std::string& text = "");
void SetInfoRows(int kind, std::vector<std::vector<std::string>> rows);
void SetInfoDataText(int kind, std::string xml);
// An options product: series for every month (YYYYMM) and strike, calls and
// puts, filed under a group of type 5. Returns the number of series.
struct OptionProduct {
    std::string code;        // "TXO"
    std::string name;        // Big5
    std::string underlying;  // index the premiums follow
    double underlyingPrice = 0;
    int multiplier = 50;
    std::vector<int> months;     // YYYYMM
    std::vector<int> expiries;   // YYYYMMDD per month (0: third Wednesday)
    std::vector<int> strikes;
    // Months listed with their own strikes (the quarterly months' wider grid).
    std::map<int, std::vector<int>> monthStrikes;
    // A weekly product's week (1-5): its contracts carry the underlying and the
    // week in their extended attributes (V5, V6); 0 for a monthly product.
    int week = 0;
    // The moment whose Taipei date the premiums count the days to expiry
    // from; 0: the clock's now.
    std::time_t pricedAt = 0;
};
int AddOptionProduct(const OptionProduct& p);
struct FuturesProduct {
    std::string code, name, underlying;
    double price = 0;
    int multiplier = 200;
    std::vector<int> months;
    bool spreads = true;  // calendar spreads of the first month against the others
};
int AddFuturesProduct(const FuturesProduct& p);
int ThirdWednesday(int yyyymm);  // YYYYMMDD of the month's monthly expiry
// Tick grid helpers on scaled prices (the stock key library's price checks).
int32_t TickAt(const Instrument& inst, int64_t scaled, bool below);  // tick of the band
int32_t CheckUpper(const Instrument& inst, int64_t scaled);  // nearest valid >= price
int32_t CheckLower(const Instrument& inst, int64_t scaled);  // nearest valid <= price

// ---- quotes and notices ---------------------------------------------------------
// Sets the last price (scaled) with a bid one tick below and an ask one above,
// and raises notice 3 for the symbol. False for an unknown symbol.
bool MoveQuote(const char* id, int32_t last);
// The change against the reference (fields 78 and 79, and the odd-lot 863 and
// 864 of a listed stock) from the last price; none without both prices.
void UpdateChange(Instrument& in);
bool SetQuoteField(const char* id, int field, int32_t value, int notifyCode = 4);
// Raises a notice with a body (up to 384 bytes copied); posted to the window.
bool RaiseNotice(int code, const void* body, size_t len);
bool RaiseKindNotice(int code, int kind, const char* groupName = nullptr);
bool RaiseSymbolNotice(int code, const char* id);
bool RaiseValueNotice(int code, LPARAM value);  // codes 32, 34
// Fetch fault for tests: the next QDGetNotify answers this code instead.
void FailNextFetch(int wrongCode);
// Relation queries about this symbol fail (true) or answer again (false).
void SetRelationFails(const char* id, bool fails);
// Server date: false makes QDGetServerDate answer 0.
void SetServerDateAvailable(bool yes);
HWND NotifyWindow();
bool IsStarted();
int PendingNotices();
int ActiveQuotes();  // subscriptions not ended yet

}  // namespace vx::qds
