// The simulated data service's instrument store: loading data/instruments/,
// building products, tick grids, and the information data it serves.
#include "qdproxy/QDSim.h"

#include "vxsproxy/VXSSessions.h"
#include "win/Big5.h"
#include "win/Format.h"
#include "win/Clock.h"
#include "win/WinApi.h"
#include "win/Module.h"


#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <numbers>
#include <sstream>
#include <unordered_map>

namespace vx::qds {
namespace {

// Columns of a product row of information table 12, as the stock library gives
// them: the margin rules read the multiplier, margin class, amounts A and B, the
// calendar-spread base and the option flag; the quantity rules the futures flag
// and the largest order quantity (0: the market's default).
constexpr size_t kProdCode = 0, kProdCurrency = 1, kProdMultiplier = 2, kProdDecimals = 3, kProdClass = 4,
                 kProdA = 5, kProdB = 6, kProdSpreadBase = 8, kProdOptionFlag = 9, kProdFuturesFlag = 10,
                 kProdMaxVolume = 12, kProdColumns = 13;

void FillProductMargins();

struct Store {
    std::vector<std::unique_ptr<Instrument>> list;
    std::unordered_map<std::string, Instrument*> byId;
    std::vector<std::unique_ptr<Group>> groups;
    std::map<int, std::vector<std::vector<std::string>>> info;
    std::map<int, std::string> infoText;
    std::vector<WatchList> watch;
    std::map<std::string, ListingRule> rules;  // by product code
    bool loaded = false;
};

Store& S() {
    static Store s;
    return s;
}

// Tick tables by market, real prices. Sources are listed in data/README.md.
const std::map<std::string, std::vector<TickBand>>& Tables() {
    static const std::map<std::string, std::vector<TickBand>> t = {
        {"TWSTK", {{0, 0.01}, {10, 0.05}, {50, 0.1}, {100, 0.5}, {500, 1}, {1000, 5}}},
        {"TWETF", {{0, 0.01}, {50, 0.05}}},
        {"TAIFEX_FUT", {{-1e12, 1}}},
        {"TAIFEX_OPT", {{0, 0.1}, {10, 0.5}, {50, 1}, {500, 5}, {1000, 10}}},
        {"HKEX", {{0, 0.001}, {0.25, 0.005}, {0.5, 0.01}, {20, 0.02}, {50, 0.05}, {100, 0.1},
                  {200, 0.2}, {500, 0.5}, {1000, 1}, {2000, 2}, {5000, 5}}},
        {"US", {{0, 0.0001}, {1, 0.01}}},
    };
    return t;
}

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string cur;
    for (char c : s) {
        if (c == sep) {
            out.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    out.push_back(cur);
    return out;
}

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Reads the data lines of a file (UTF-8, '#' comments), fields split at '|'.
std::vector<std::vector<std::string>> ReadTable(const std::string& path) {
    std::vector<std::vector<std::string>> rows;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        auto f = Split(line, '|');
        for (auto& x : f) x = Trim(x);
        rows.push_back(std::move(f));
    }
    return rows;
}

int ToInt(const std::string& s, int def = 0) {
    char* end = nullptr;
    long v = std::strtol(s.c_str(), &end, 10);
    return end == s.c_str() ? def : static_cast<int>(v);
}

double ToDbl(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

std::string ModuleDir() {
    const std::string folder = vx::FolderOfAddress(reinterpret_cast<const void*>(&ModuleDir));
    return folder.empty() ? "." : folder;
}

int32_t ScaledOf(double price, int decimals) {
    return static_cast<int32_t>(std::llround(price * static_cast<double>(Scale(decimals))));
}

// Fills the quote of an instrument from its reference and last prices.
void SetBasicQuote(Instrument& in, double ref, double last) {
    int32_t r = ScaledOf(ref, in.decimals);
    in.quote[fld::Ref] = r;
    if (in.limitPct > 0) {
        // Daily limits: reference +- limit, kept on the tick grid inside the band.
        int64_t up = r + r * in.limitPct / 100, down = r - r * in.limitPct / 100;
        in.quote[fld::Up] = CheckLower(in, up);
        in.quote[fld::Down] = CheckUpper(in, down);
    }
    in.text[fld::RefText] = vx::Format("%.*f", in.decimals, ref);
    if (last > 0) {
        int32_t l = CheckLower(in, ScaledOf(last, in.decimals));
        in.quote[fld::Last] = l;
        in.quote[fld::Bid1] = CheckLower(in, l - 1);
        in.quote[fld::Ask1] = CheckUpper(in, l + 1);
        in.quote[fld::Bid] = in.quote[fld::Bid1];
        in.quote[fld::Ask] = in.quote[fld::Ask1];
        in.quote[fld::BidVol1] = 10;
        in.quote[fld::AskVol1] = 12;
        in.quote[fld::LastVolume] = 5;
        in.quote[fld::Volume] = 1000;
    }
    if (in.symbolType == 1) {
        // Odd-lot session fields follow the board-lot quote; day trading allowed.
        in.quote[fld::OddRef] = in.quote[fld::Ref];
        if (in.quote.count(fld::Up)) in.quote[fld::OddUp] = in.quote[fld::Up];
        if (in.quote.count(fld::Down)) in.quote[fld::OddDown] = in.quote[fld::Down];
        if (in.quote.count(fld::Last)) {
            // The odd-lot book stands at the board's best prices, its second
            // level a tick further out.
            const int32_t bid = in.quote[fld::Bid1], ask = in.quote[fld::Ask1];
            in.quote[fld::OddLast] = in.quote[fld::Last];
            in.quote[fld::OddBid] = in.quote[827] = bid;
            in.quote[fld::OddAsk] = in.quote[837] = ask;
            in.quote[828] = CheckLower(in, bid - 1);
            in.quote[838] = CheckUpper(in, ask + 1);
        }
        in.quote[fld::DayTrade] = 1;
        if (in.quote.count(fld::Last)) {
            in.quote[fld::OddLastVolume] = 120;
            in.quote[fld::OddVolume] = 3400;
        }
    }
    if (in.symbolType == 9) in.text[141] = "18.5";  // historical volatility, per cent
    UpdateChange(in);
}

std::string MonthCode(int month, bool put) { return std::string(1, static_cast<char>((put ? 'M' : 'A') + month - 1)); }

void LoadStocks(const std::string& path) {
    // id|tradeId|name|type|subtype|exch|exchCode|subExch|ticks|decimals|lot|minOnly|ref|last|limitPct|currency
    for (auto& f : ReadTable(path)) {
        if (f.size() < 16) continue;
        Instrument in;
        in.id = f[0];
        in.tradeId = f[1];
        in.zkid = f[1];
        in.name = vx::big5::FromUtf8(f[2]);
        in.symbolType = ToInt(f[3]);
        in.subType = ToInt(f[4]);
        in.exch = ToInt(f[5]);
        in.exchCode = f[6];
        in.subExch = f[7];
        in.tickTable = f[8];
        in.decimals = ToInt(f[9]);
        in.lot = ToInt(f[10], 1);
        in.minOnly = ToInt(f[11]);
        in.limitPct = ToInt(f[14]);
        in.currency = f[15];
        double ref = ToDbl(f[12]), last = ToDbl(f[13]);
        Instrument& added = AddInstrument(std::move(in));
        SetBasicQuote(added, ref, last);
    }
}

std::vector<int> StrikeRange(const std::string& s) {
    auto p = Split(s, ':');
    std::vector<int> v;
    if (p.size() != 3) return v;
    int lo = ToInt(p[0]), hi = ToInt(p[1]), step = ToInt(p[2]);
    for (int k = lo; step > 0 && k <= hi; k += step) v.push_back(k);
    return v;
}

// The strikes of a quarterly month: from low to high, `step` apart beyond
// `pct` per cent of the underlying and the monthly step within it.
std::vector<int> QuarterlyStrikes(const std::vector<int>& monthly, double underlying, int step, double pct) {
    std::vector<int> v;
    if (monthly.empty() || step <= 0) return monthly;
    const double band = underlying * pct / 100.0;
    for (int k : monthly) {
        if (std::fabs(k - underlying) <= band || k % step == 0) v.push_back(k);
    }
    return v;
}

// A product's listing rule as the file names it: "C+Q" (C consecutive months
// from the spot month, then Q quarterly months) or "weekly"; false for any
// other text. Twelve of each at most: no exchange lists more.
bool ReadRule(const std::string& text, ListingRule& rule) {
    rule = ListingRule{};
    if (text == "weekly") {
        rule.weekly = true;
        return true;
    }
    const auto parts = Split(text, '+');
    if (parts.size() != 2) return false;
    auto count = [](const std::string& s, int& out) {
        if (s.empty() || s.size() > 2 || s.find_first_not_of("0123456789") != std::string::npos) return false;
        out = ToInt(s);
        return out <= 12;
    };
    return count(parts[0], rule.months.consecutive) && count(parts[1], rule.months.quarterly) &&
           rule.months.consecutive + rule.months.quarterly > 0;
}

// Whether a series expiring then still trades at the moment: on its last
// trading day it stops at its 13:30 close, while the day's listing (the
// trading date of the moment) lasts until the day session's 13:45 close.
bool StillTrades(int expiry, std::time_t at) {
    return vx::vxs::ExpiryAt(expiry, at) != vx::vxs::ContractState::Expired;
}

// The months a rule lists on the trading date that still trade at the moment.
std::vector<vx::vxs::ListedMonth> TradedMonths(const vx::vxs::MonthRule& rule, int day, std::time_t at) {
    std::vector<vx::vxs::ListedMonth> months = vx::vxs::ListedMonths(rule, day);
    std::erase_if(months, [at](const vx::vxs::ListedMonth& m) { return !StillTrades(m.expiry, at); });
    return months;
}

// The products of the file, each with the series its rule lists on the
// trading date of the moment. A row whose rule cannot be read lists nothing.
// From an expiring series' 13:30 close on its last trading day it is left
// out, so the near month, its spreads and the continuous months are those
// that trade.
void LoadDerivatives(const std::string& path, std::time_t at) {
    const int day = vx::vxs::ListingDate(at);
    for (auto& f : ReadTable(path)) {
        ListingRule rule;
        if (f.size() < 7 || !ReadRule(f[6], rule)) continue;
        if (f[0] == "FUT" && !rule.weekly) {
            FuturesProduct p{f[1], vx::big5::FromUtf8(f[2]), f[3], ToDbl(f[4]), ToInt(f[5]), {}, true};
            for (const auto& m : TradedMonths(rule.months, day, at)) p.months.push_back(m.month);
            S().rules[p.code] = rule;
            AddFuturesProduct(p);
        } else if (f.size() >= 8 && f[0] == "OPT" && !rule.weekly) {
            OptionProduct p;
            p.code = f[1];
            p.name = vx::big5::FromUtf8(f[2]);
            p.underlying = f[3];
            p.underlyingPrice = ToDbl(f[4]);
            p.multiplier = ToInt(f[5]);
            p.strikes = StrikeRange(f[7]);
            p.pricedAt = at;
            // The quarterly part's months: their step beyond the band, the band in per cent.
            const bool wider = f.size() >= 10 && !Trim(f[8]).empty();
            for (const auto& m : TradedMonths(rule.months, day, at)) {
                p.months.push_back(m.month);
                p.expiries.push_back(m.expiry);
                if (m.quarterly && wider)
                    p.monthStrikes[m.month] = QuarterlyStrikes(p.strikes, p.underlyingPrice, ToInt(f[8]), ToDbl(f[9]));
            }
            S().rules[p.code] = rule;
            AddOptionProduct(p);
        } else if (f.size() >= 8 && f[0] == "WEEK" && rule.weekly) {
            // One product a week of the month: the code and the name take the
            // week's digit ("TX" and its week 1 are TX1).
            for (int expiry : vx::vxs::ListedWeeklies(day)) {
                if (!StillTrades(expiry, at)) continue;
                OptionProduct p;
                p.week = vx::vxs::WeekOfMonth(expiry);
                p.code = f[1] + std::to_string(p.week);
                p.name = vx::big5::FromUtf8(f[2] + std::to_string(p.week));
                p.underlying = f[3];
                p.underlyingPrice = ToDbl(f[4]);
                p.multiplier = ToInt(f[5]);
                p.months = {expiry / 100};
                p.expiries = {expiry};
                p.strikes = StrikeRange(f[7]);
                p.pricedAt = at;
                S().rules[p.code] = rule;
                AddOptionProduct(p);
            }
        }
    }
}

void LoadInfo(const std::string& path) {
    // kind|col0|col1|...
    std::map<int, std::vector<std::vector<std::string>>> rows;
    for (auto& f : ReadTable(path)) {
        if (f.size() < 2) continue;
        std::vector<std::string> r;
        for (size_t i = 1; i < f.size(); ++i) r.push_back(vx::big5::FromUtf8(f[i]));
        rows[ToInt(f[0])].push_back(std::move(r));
    }
    for (auto& [k, v] : rows) {
        auto& dst = S().info[k];
        dst.insert(dst.end(), v.begin(), v.end());
    }
}

void LoadWatchLists(const std::string& path) {
    // id|name|system(0/1)|ids
    for (auto& f : ReadTable(path)) {
        if (f.size() < 4) continue;
        S().watch.push_back({ToInt(f[0]), vx::big5::FromUtf8(f[1]), f[2] == "1", f[3]});
    }
}

void LoadGroups(const std::string& path) {
    // kind|top key|top name|sub key|sub name|ids: the sub-group of a top group,
    // the top group made by its first row
    for (auto& f : ReadTable(path)) {
        if (f.size() < 6) continue;
        const int kind = ToInt(f[0]);
        Group* top = nullptr;
        for (auto& g : S().groups) {
            if (g->type == kind && !g->parent && g->name == f[1]) top = g.get();
        }
        if (!top) {
            top = &AddGroup(kind, f[1], nullptr, vx::big5::FromUtf8(f[2]));
            top->value = 1;
        }
        Group& sub = AddGroup(kind, f[3], top, vx::big5::FromUtf8(f[4]));
        for (auto& id : Split(f[5], ',')) {
            if (!Trim(id).empty()) sub.symbols.push_back(Trim(id));
        }
        sub.value = static_cast<uint32_t>(sub.symbols.size());
    }
}

std::string XmlAttr(const std::string& v) {
    std::string o;
    for (char c : v) {
        switch (c) {
            case '&': o += "&amp;"; break;
            case '<': o += "&lt;"; break;
            case '>': o += "&gt;"; break;
            case '"': o += "&quot;"; break;
            default: o += c;
        }
    }
    return o;
}

}  // namespace

int64_t Scale(int decimals) {
    int64_t s = 1;
    for (int i = 0; i < decimals; ++i) s *= 10;
    return s;
}

const Instrument* Find(const char* id) { return FindMutable(id); }

Instrument* FindMutable(const char* id) {
    if (!id || !*id) return nullptr;
    EnsureLoaded();
    auto it = S().byId.find(id);
    return it == S().byId.end() ? nullptr : it->second;
}

const std::vector<std::unique_ptr<Instrument>>& Instruments() {
    EnsureLoaded();
    return S().list;
}

const std::vector<std::unique_ptr<Group>>& Groups() {
    EnsureLoaded();
    return S().groups;
}

const std::vector<TickBand>* TickTable(const std::string& name) {
    auto it = Tables().find(name);
    return it == Tables().end() ? nullptr : &it->second;
}

const std::vector<std::vector<std::string>>* InfoRows(int kind) {
    EnsureLoaded();
    auto it = S().info.find(kind);
    return it == S().info.end() ? nullptr : &it->second;
}

std::string InfoDataText(int kind) {
    EnsureLoaded();
    auto it = S().infoText.find(kind);
    if (it != S().infoText.end()) return it->second;
    if (kind != 12) return "";
    // Information data 12: one item per futures and options product.
    std::string xml = "<?xml version=\"1.0\" encoding=\"Big5\"?><Result><Data>";
    // V1 to V5: product, multiplier, decimals, currency, underlying code.
    auto rows = InfoRows(12);
    if (rows) {
        static constexpr size_t kItemColumns[] = {kProdCode, kProdMultiplier, kProdDecimals, kProdCurrency,
                                                  kProdClass};
        for (auto& r : *rows) {
            xml += "<Item";
            int v = 1;
            for (size_t col : kItemColumns) {
                if (col < r.size()) xml += vx::Format(" V%d=\"", v) + XmlAttr(r[col]) + "\"";
                ++v;
            }
            xml += "/>";
        }
    }
    return xml + "</Data></Result>";
}

std::vector<WatchList>& WatchLists() {
    EnsureLoaded();
    return S().watch;
}

void SetInfoRows(int kind, std::vector<std::vector<std::string>> rows) { S().info[kind] = std::move(rows); }
void SetInfoDataText(int kind, std::string xml) { S().infoText[kind] = std::move(xml); }

void ResetData() {
    Store& s = S();
    s.list.clear();
    s.byId.clear();
    s.groups.clear();
    s.info.clear();
    s.infoText.clear();
    s.watch.clear();
    s.rules.clear();
    s.loaded = true;  // an empty store stays empty until LoadData
}

const ListingRule* ListingRuleOf(const std::string& product) {
    EnsureLoaded();
    auto it = S().rules.find(product);
    return it == S().rules.end() ? nullptr : &it->second;
}

bool LoadData(const std::string& folder) { return LoadData(folder, vx::NowTime()); }

bool LoadData(const std::string& folder, std::time_t at) {
    ResetData();
    std::ifstream probe(folder + "/stocks.txt");
    if (!probe) return false;
    LoadStocks(folder + "/stocks.txt");
    LoadInfo(folder + "/info.txt");  // before the options: their premiums use its rate
    LoadDerivatives(folder + "/derivatives.txt", at);
    FillProductMargins();
    LoadWatchLists(folder + "/watchlists.txt");
    LoadGroups(folder + "/groups.txt");
    return true;
}

void EnsureLoaded() {
    if (S().loaded) return;
    S().loaded = true;
    const char* env = std::getenv("VX_INSTRUMENT_DIR");
    if (env && *env && LoadData(env)) return;
    LoadData(ModuleDir() + "/data/instruments");
}

Instrument& AddInstrument(Instrument inst) {
    Store& s = S();
    s.loaded = true;
    auto p = std::make_unique<Instrument>(std::move(inst));
    Instrument* raw = p.get();
    auto it = s.byId.find(raw->id);
    if (it != s.byId.end()) {
        *it->second = std::move(*raw);
        return *it->second;
    }
    s.byId[raw->id] = raw;
    s.list.push_back(std::move(p));
    return *raw;
}

Group& AddGroup(int type, const std::string& name, Group* parent, const std::string& text) {
    auto g = std::make_unique<Group>();
    g->type = type;
    g->name = name;
    g->text = text;
    g->parent = parent;
    Group* raw = g.get();
    if (parent) parent->children.push_back(raw);
    S().groups.push_back(std::move(g));
    return *raw;
}

namespace {
Group* TopGroup(int type, const char* name, const char* text) {
    for (auto& g : S().groups) {
        if (g->type == type && !g->parent) return g.get();
    }
    return &AddGroup(type, name, nullptr, vx::big5::FromUtf8(text));
}

Instrument& AddSpot(const std::string& code, const std::string& name, int symbolType, double price) {
    Instrument spot;
    spot.id = code + "00.TF";
    spot.tradeId = code;
    spot.name = name;
    spot.exchCode = "TF";
    spot.exch = 4;
    spot.symbolType = symbolType;
    spot.product = code;
    spot.spotId = spot.id;
    spot.currency = "TWD";
    spot.tickTable = "TAIFEX_FUT";
    Instrument& s = AddInstrument(std::move(spot));
    SetBasicQuote(s, price, price);
    return s;
}

void AddProductInfo(const std::string& code, int multiplier, int decimals, const std::string& underlying) {
    auto& rows = S().info[12];
    for (auto& r : rows) {
        if (!r.empty() && r[0] == code) return;
    }
    std::vector<std::string> row(kProdColumns);
    row[kProdCode] = code;
    row[kProdCurrency] = "TWD";
    row[kProdMultiplier] = std::to_string(multiplier);
    row[kProdDecimals] = std::to_string(decimals);
    row[kProdClass] = underlying;
    row[kProdA] = row[kProdB] = row[kProdSpreadBase] = row[kProdMaxVolume] = "0";
    row[kProdOptionFlag] = row[kProdFuturesFlag] = "N";
    rows.push_back(std::move(row));
}

// The margin amounts of the product rows come from the margin rows (kind 16:
// product, initial, maintenance, A, B, spread margin), read after the products.
void FillProductMargins() {
    auto margins = S().info.find(16);
    if (margins == S().info.end()) return;
    for (auto& row : S().info[12]) {
        if (row.size() < kProdColumns) continue;
        for (const auto& m : margins->second) {
            if (m.size() < 6 || m[0] != row[kProdCode]) continue;
            row[kProdA] = m[3];
            row[kProdB] = m[4];
            row[kProdSpreadBase] = m[5];
            break;
        }
    }
}
}  // namespace

int ThirdWednesday(int yyyymm) { return vx::vxs::MonthlyExpiry(yyyymm); }

namespace {
// A calendar spread buys the far month and sells the near one, so its prices
// are the far leg's less the near leg's: it is bid at the far bid less the
// near ask and offered at the far ask less the near bid, and its limits run
// from the far limit-down less the near limit-up to the far limit-up less the
// near limit-down. A spread may well be quoted below zero.
void SetSpreadQuote(Instrument& spread, const Instrument& nearLeg, const Instrument& farLeg) {
    auto q = [](const Instrument& in, int f) {
        const auto it = in.quote.find(f);
        return it == in.quote.end() ? int64_t{0} : int64_t{it->second};
    };
    auto set = [&](int f, int64_t v) { spread.quote[f] = static_cast<int32_t>(v); };
    set(fld::Ref, q(farLeg, fld::Ref) - q(nearLeg, fld::Ref));
    set(fld::Last, q(farLeg, fld::Last) - q(nearLeg, fld::Last));
    set(fld::Bid1, q(farLeg, fld::Bid1) - q(nearLeg, fld::Ask1));
    set(fld::Ask1, q(farLeg, fld::Ask1) - q(nearLeg, fld::Bid1));
    set(fld::Bid, spread.quote[fld::Bid1]);
    set(fld::Ask, spread.quote[fld::Ask1]);
    set(fld::BidVol1, std::min(q(farLeg, fld::BidVol1), q(nearLeg, fld::AskVol1)));
    set(fld::AskVol1, std::min(q(farLeg, fld::AskVol1), q(nearLeg, fld::BidVol1)));
    set(fld::Up, q(farLeg, fld::Up) - q(nearLeg, fld::Down));
    set(fld::Down, q(farLeg, fld::Down) - q(nearLeg, fld::Up));
    spread.text[fld::RefText] = std::to_string(spread.quote[fld::Ref]);
    UpdateChange(spread);
}
}  // namespace

int AddFuturesProduct(const FuturesProduct& p) {
    Group* top = TopGroup(10, "TFXFUT", "期交所期貨");
    Group& g = AddGroup(10, p.code, top, p.name);
    Instrument& spot = AddSpot(p.code, p.name, 6, p.price);
    spot.related[4].clear();
    std::vector<std::string> ids;
    std::vector<std::string> months;
    for (int ym : p.months) {
        Instrument in;
        int y = ym / 100, m = ym % 100;
        in.tradeId = p.code + MonthCode(m, false) + std::to_string(y % 10);
        in.id = in.tradeId + ".TF";
        in.zkid = in.tradeId;
        in.name = p.name + vx::Format("%02d", m);
        in.exchCode = "TF";
        in.exch = 4;
        in.symbolType = 6;
        in.subType = 1;
        in.decimals = 0;
        in.tickTable = "TAIFEX_FUT";
        in.lot = 1;
        in.limitPct = 10;
        in.currency = "TWD";
        in.product = p.code;
        in.spotId = spot.id;
        in.expiry = ThirdWednesday(ym);
        in.text[fld::Expiry] = std::to_string(in.expiry);
        in.ext[2] = vx::Format("<Ext Type=\"6\" V1=\"%d\" V2=\"%d\" V3=\"\" V4=\"\"/>", y, m);
        months.push_back(MonthCode(m, false) + std::to_string(y % 10));
        Instrument& added = AddInstrument(std::move(in));
        // Later months a little dearer (carry): 5 points a month, reference and last alike.
        SetBasicQuote(added, p.price + (ids.size() * 5.0), p.price + (ids.size() * 5.0));
        ids.push_back(added.id);
    }
    if (p.spreads) {
        for (size_t i = 1; i < months.size(); ++i) {
            Instrument in;
            int ym = p.months[0];
            in.tradeId = p.code + months[0] + "/" + months[i];
            in.id = in.tradeId + ".TF";
            in.zkid = in.tradeId;
            in.name = p.name + vx::Format("%02d/%02d", p.months[0] % 100, p.months[i] % 100);
            in.exchCode = "TF";
            in.exch = 4;
            // Futures of their own kind (sub-type 0), apart from the single
            // months (1): the two legs' codes are attribute kind 22.
            in.symbolType = 6;
            in.subType = 0;
            in.tickTable = "TAIFEX_FUT";
            in.currency = "TWD";
            in.product = p.code;
            in.spotId = spot.id;
            in.expiry = ThirdWednesday(ym);
            in.text[fld::Expiry] = std::to_string(in.expiry);
            in.ext[2] = vx::Format("<Ext Type=\"7\" V1=\"%d\" V2=\"%d\" V3=\"/%s\" V4=\"2\"/>", ym / 100, ym % 100,
                                   months[i].c_str());
            in.ext[22] = vx::Format("<Ext V1=\"%s%s\" V2=\"%s%s\"/>", p.code.c_str(), months[0].c_str(), p.code.c_str(),
                                    months[i].c_str());
            Instrument& added = AddInstrument(std::move(in));
            // The order model names a spread near-far with a dash where the
            // exchange's code has a slash: both reach the same spread.
            S().byId[p.code + months[0] + "-" + months[i] + ".TF"] = &added;
            SetSpreadQuote(added, *FindMutable(ids.front().c_str()), *FindMutable(ids[i].c_str()));
            ids.push_back(added.id);
        }
    }
    const RelationList related(ids);
    for (auto& id : ids) FindMutable(id.c_str())->related[4] = related;
    spot.related[2] = related;
    // Continuous months: "*1" follows the near month, "*2" the next; each
    // shows (and trades as) the contract it stands for. They come after the
    // contracts, so a look-up by trade code finds the contract first.
    for (size_t k = 0; k < 2 && k < p.months.size(); ++k) {
        const Instrument* contract = Find((p.code + months[k] + ".TF").c_str());
        if (!contract) continue;
        Instrument in = *contract;
        in.id = p.code + (k == 0 ? "*1.TF" : "*2.TF");
        in.zkid.clear();  // the watch-list service names the month word, not a code
        in.name = p.name + (k == 0 ? "近月" : "次月");
        in.related[4] = RelationList{};
        AddInstrument(std::move(in));
    }
    if (!ids.empty()) g.symbols.push_back(ids.front());
    AddProductInfo(p.code, p.multiplier, 0, p.underlying);
    return static_cast<int>(ids.size());
}

// The volatility of the one surface every option series is priced on (flat
// across strikes and months): calls and puts of a strike keep put-call parity,
// premiums fall with the strike for calls and rise for puts.
constexpr double kSurfaceVolatility = 0.18;

double NormalCdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }

// A series' premium with the Greeks the service publishes beside its quote:
// the value a calendar day takes (points) and what one point of volatility adds.
struct OptionFigures {
    double premium = 0, theta = 0, vega = 0;
};

// The information rows' risk-free rate (kind 14, per cent a year) as a fraction.
double RiskFreeRate() {
    if (auto rows = InfoRows(14); rows && !rows->empty() && !rows->front().empty())
        return std::strtod(rows->front().front().c_str(), nullptr) / 100;
    return 0;
}

// The calendar days from the moment's date in Taipei, where the contracts
// expire, to the expiry (yyyymmdd); the expiry day itself still trades, as the
// module counts the days left. On the expiry day that day runs out with the
// expiring series' last session, from its 08:45 open to its 13:30 close, as
// the module's time left does, so the premiums and the module's values agree.
double DaysToExpiry(int expiry, std::time_t at) {
    using vx::vxs::Zone;
    const int today = vx::vxs::ZoneDate(Zone::Taipei, at);
    if (today == expiry) {
        const int y = expiry / 10000, m = expiry / 100 % 100, d = expiry % 100;
        const std::time_t open = vx::vxs::ZoneMoment(Zone::Taipei, y, m, d, 8, 45, 0);
        const std::time_t close = vx::vxs::ZoneMoment(Zone::Taipei, y, m, d, 13, 30, 0);
        if (at <= open) return 1;
        if (at >= close) return 0;
        return std::difftime(close, at) / std::difftime(close, open);
    }
    const std::time_t from = vx::vxs::ZoneMoment(Zone::Taipei, today / 10000, today / 100 % 100, today % 100, 0, 0, 0);
    const std::time_t last = vx::vxs::ZoneMoment(Zone::Taipei, expiry / 10000, expiry / 100 % 100, expiry % 100, 0, 0, 0);
    return std::difftime(last, from) / 86400 + 1;
}

// Black-Scholes on the index.
OptionFigures PriceOption(bool put, double spot, double strike, double rate, double days) {
    if (days <= 0) return {put ? std::max(0.0, strike - spot) : std::max(0.0, spot - strike), 0, 0};
    const double t = days / 365, v = kSurfaceVolatility * std::sqrt(t);
    const double d1 = (std::log(spot / strike) + (rate + 0.5 * kSurfaceVolatility * kSurfaceVolatility) * t) / v;
    const double d2 = d1 - v, discount = std::exp(-rate * t);
    const double density = std::exp(-0.5 * d1 * d1) / std::sqrt(2 * std::numbers::pi);
    OptionFigures f;
    f.premium = put ? strike * discount * NormalCdf(-d2) - spot * NormalCdf(-d1)
                    : spot * NormalCdf(d1) - strike * discount * NormalCdf(d2);
    const double decay = -spot * density * kSurfaceVolatility / (2 * std::sqrt(t));
    const double carry = rate * strike * discount * (put ? NormalCdf(-d2) : -NormalCdf(d2));
    f.theta = (decay + carry) / 365;
    f.vega = spot * density * std::sqrt(t) / 100;
    return f;
}

int AddOptionProduct(const OptionProduct& p) {
    Group* top = TopGroup(5, "TFXOPT", "期交所選擇權");
    Group& g = AddGroup(5, p.code, top, p.name);
    Instrument& spot = AddSpot(p.code, p.name, 9, p.underlyingPrice);
    std::vector<std::string> ids;
    ids.reserve(p.months.size() * p.strikes.size() * 2);
    const double S0 = p.underlyingPrice, rate = RiskFreeRate();
    for (size_t mi = 0; mi < p.months.size(); ++mi) {
        int ym = p.months[mi], y = ym / 100, m = ym % 100;
        int expiry = (mi < p.expiries.size() && p.expiries[mi]) ? p.expiries[mi] : ThirdWednesday(ym);
        const double days = DaysToExpiry(expiry, p.pricedAt ? p.pricedAt : vx::NowTime());
        auto own = p.monthStrikes.find(ym);
        const std::vector<int>& strikes = own != p.monthStrikes.end() ? own->second : p.strikes;
        for (int k : strikes) {
            for (int put = 0; put < 2; ++put) {
                Instrument in;
                in.tradeId = p.code + std::to_string(k) + MonthCode(m, put) + std::to_string(y % 10);
                // Weeklies share the month letters; their id keeps the product code apart.
                in.id = in.tradeId + ".TF";
                in.zkid = in.tradeId;
                in.name = p.name + vx::Format("%02d%s%d", m, put ? "P" : "C", k);
                in.exchCode = "TF";
                in.exch = 4;
                in.symbolType = 9;
                in.subType = put ? 7 : 6;
                in.decimals = 1;
                in.tickTable = "TAIFEX_OPT";
                in.currency = "TWD";
                in.product = p.code;
                in.spotId = spot.id;
                in.expiry = expiry;
                in.text[fld::Expiry] = std::to_string(expiry);
                const std::string week =
                    p.week ? vx::Format(" V5=\"%s\" V6=\"%d\"", p.underlying.c_str(), p.week) : std::string();
                in.ext[3] = vx::Format("<Ext Type=\"9\" V1=\"%d\" V2=\"%d\" V3=\"%d\" V4=\"%s\"%s/>", y, m, k,
                                       put ? "P" : "C", week.c_str());
                in.ext[22] = in.ext[3];
                const OptionFigures figures = PriceOption(put, S0, k, rate, days);
                // The smallest tick at least: a series far out of the money still quotes.
                const double premium = std::max(0.1, figures.premium);
                in.text[139] = vx::Format("%.4f", figures.theta);
                in.text[140] = vx::Format("%.4f", figures.vega);
                Instrument& added = AddInstrument(std::move(in));
                // Options limits follow the underlying: 10% of its reference price.
                // On the premium's tick grid, reference and last alike.
                const double quoted = static_cast<double>(CheckLower(added, ScaledOf(premium, 1))) / 10;
                SetBasicQuote(added, quoted, quoted);
                added.quote[fld::Up] = CheckLower(added, ScaledOf(premium + S0 * 0.1, 1));
                added.quote[fld::Down] = ScaledOf(0.1, 1);
                ids.push_back(added.id);
            }
        }
    }
    const RelationList related(ids);
    const RelationList underlying(std::vector<std::string>{spot.id});  // an option's underlying
    for (auto& id : ids) {
        Instrument* option = FindMutable(id.c_str());
        option->related[4] = related;
        option->related[3] = underlying;
    }
    spot.related[3] = related;
    if (!ids.empty()) g.symbols.push_back(ids.front());
    AddProductInfo(p.code, p.multiplier, 1, p.underlying);
    return static_cast<int>(ids.size());
}

void UpdateChange(Instrument& in) {
    auto set = [&](int from, int ref, int change, int pct) {
        const auto last = in.quote.find(from), base = in.quote.find(ref);
        if (last == in.quote.end() || base == in.quote.end() || last->second == kNoValue || base->second == kNoValue ||
            base->second == 0) {
            in.quote.erase(change);
            in.quote.erase(pct);
            return;
        }
        const int64_t diff = static_cast<int64_t>(last->second) - base->second;
        in.quote[change] = static_cast<int32_t>(diff);
        // Per cent with two decimals, as a number of hundredths.
        in.quote[pct] = static_cast<int32_t>(std::llround(static_cast<double>(diff) * 10000.0 / base->second));
    };
    set(fld::Last, fld::Ref, fld::Change, fld::ChangePct);
    if (in.symbolType == 1) set(fld::OddLast, fld::OddRef, fld::OddChange, fld::OddChangePct);
}

int32_t TickAt(const Instrument& inst, int64_t scaled, bool below) {
    const auto* t = TickTable(inst.tickTable);
    int64_t sc = Scale(inst.decimals);
    if (!t || t->empty()) return 1;
    size_t band = 0;
    for (size_t i = 0; i < t->size(); ++i) {
        int64_t from = std::llround((*t)[i].from * static_cast<double>(sc));
        if (below ? scaled > from : scaled >= from) band = i;
    }
    int64_t tick = std::llround((*t)[band].tick * static_cast<double>(sc));
    return static_cast<int32_t>(tick < 1 ? 1 : tick);
}

namespace {
// The band containing a scaled price: its start and tick, and the next start.
// A price below the first band uses the first band's grid.
void Band(const Instrument& inst, int64_t scaled, int64_t& from, int64_t& tick, int64_t& next) {
    const auto* t = TickTable(inst.tickTable);
    const double sc = static_cast<double>(Scale(inst.decimals));
    from = 0;
    tick = 1;
    next = INT64_MAX / 4;
    if (!t || t->empty()) return;
    size_t band = 0;
    for (size_t i = 0; i < t->size(); ++i) {
        if (scaled >= std::llround((*t)[i].from * sc)) band = i;
    }
    from = std::llround((*t)[band].from * sc);
    tick = std::max<int64_t>(1, std::llround((*t)[band].tick * sc));
    if (band + 1 < t->size()) next = std::llround((*t)[band + 1].from * sc);
}

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

int32_t CheckUpper(const Instrument& inst, int64_t scaled) {
    int64_t from, tick, next;
    Band(inst, scaled, from, tick, next);
    int64_t k = -FloorDiv(-(scaled - from), tick);  // ceiling
    int64_t p = from + k * tick;
    if (p > next) p = next;
    return static_cast<int32_t>(p);
}

int32_t CheckLower(const Instrument& inst, int64_t scaled) {
    int64_t from, tick, next;
    Band(inst, scaled, from, tick, next);
    int64_t p = from + FloorDiv(scaled - from, tick) * tick;
    return static_cast<int32_t>(p);
}

}  // namespace vx::qds
