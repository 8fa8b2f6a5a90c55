// The simulated broker's books: new orders are checked and numbered, changes
// and cancels act on what remains, the exchange's fills come from Broker::Fill,
// and the order and fill queries read the book back as result rows. Symbols are
// the ones the data service lists (by trade code or symbol id).
#include "nxproxy/NXSimBook.h"
#include "nxproxy/NXPTypes.h"
#include "nxproxy/NXSimUtil.h"

#include "qdproxy/QDSim.h"
#include "vxsproxy/VXSContracts.h"
#include "vxsproxy/VXSSessions.h"
#include "win/WinApi.h"
#include "win/Clock.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <optional>
#include <utility>

namespace vx::nxsim {
namespace {

// Refusal codes of the simulated service.
struct Refusal {
    int code;
    const char* message;  // Big5 at run time
};
const Refusal kBadSymbol{8101, "商品代碼錯誤"};
const Refusal kBadSide{8102, "買賣別錯誤"};
const Refusal kBadVol{8103, "委託數量錯誤"};
const Refusal kBadPrice{8104, "委託價格錯誤"};
const Refusal kBadAccount{8105, "帳號錯誤"};
const Refusal kHalted{8106, "商品暫停交易"};
const Refusal kBadSession{8107, "預約委託註記與交易時段不符"};
const Refusal kExpired{8108, "商品已到期"};
const Refusal kNotListed{8109, "商品尚未掛牌"};
const Refusal kBadTradeType{8110, "盤別錯誤"};
const Refusal kBadDay{8111, "委託交易日與交易時段不符"};
const Refusal kNoOrder{8201, "查無此委託"};
const Refusal kNothingLeft{8202, "委託已無剩餘數量"};
const Refusal kBadChange{8203, "減量數量錯誤"};
const Refusal kFixedPriceOnly{8204, "定盤委託不可改價"};

const char* const kAccepted = "委託成功";
const char* const kPartFilled = "部分成交";
const char* const kFilled = "全部成交";
const char* const kReduced = "減量成功";
const char* const kRepriced = "改價成功";
const char* const kCancelled = "刪單成功";

const vx::qds::Instrument* FindSymbol(const std::string& code)
{
    if (code.empty()) return nullptr;
    if (const auto* in = vx::qds::Find(code.c_str())) return in;
    for (const auto& in : vx::qds::Instruments())
        if (in->tradeId == code) return in.get();
    return nullptr;
}

// ---- the contracts the day trades ------------------------------------------------

// An attribute's value in an extended-attribute text (<Ext V1="..."/>).
std::string AttrValue(const std::string& xml, const char* name)
{
    const std::string key = std::string(" ") + name + "=\"";
    const size_t at = xml.find(key);
    if (at == std::string::npos) return {};
    const size_t from = at + key.size(), to = xml.find('"', from);
    return to == std::string::npos ? std::string() : xml.substr(from, to - from);
}

// Whether a TAIFEX contract trades at the moment: by its product's listing
// rule where the data names one, else by its last trading day alone.
vx::vxs::ContractState ContractStateAt(const vx::qds::Instrument& in, std::time_t at)
{
    if (!in.expiry) return vx::vxs::ContractState::Trading;
    const vx::qds::ListingRule* rule = vx::qds::ListingRuleOf(in.product);
    if (!rule) return vx::vxs::ExpiryAt(in.expiry, at);
    return rule->weekly ? vx::vxs::WeeklyContractAt(in.expiry, at)
                        : vx::vxs::MonthlyContractAt(rule->months, in.expiry, at);
}

// The refusal of an order naming a contract its trading day does not trade:
// one that has expired (on its last day from its 13:30 close on) or is not
// listed yet. A calendar spread trades while both its months do. Symbols the
// data does not know are left to the symbol check.
const Refusal* UntradedContract(std::initializer_list<std::string> symbols)
{
    const std::time_t now = vx::NowTime();
    for (const std::string& symbol : symbols) {
        const vx::qds::Instrument* in = FindSymbol(symbol);
        if (!in) continue;
        std::vector<const vx::qds::Instrument*> legs{in};
        const auto spread = in->ext.find(22);
        if (in->symbolType == 6 && in->subType == 0 && spread != in->ext.end()) {
            for (const char* leg : {"V1", "V2"})
                if (const auto* month = FindSymbol(AttrValue(spread->second, leg))) legs.push_back(month);
        }
        for (const auto* leg : legs) {
            switch (ContractStateAt(*leg, now)) {
            case vx::vxs::ContractState::Expired: return &kExpired;
            case vx::vxs::ContractState::NotListed: return &kNotListed;
            case vx::vxs::ContractState::Trading: break;
            }
        }
    }
    return nullptr;
}

bool HasAccount(const Service& svc, const std::string& id)
{
    for (const auto& acc : svc.accounts)
        if (!id.empty() && FieldText(acc.szAccID, sizeof acc.szAccID) == id) return true;
    return false;
}

// Stock records give board lots for these trade types (odd lots and the
// emerging board go in shares).
bool InLots(int tt) { return tt == 0 || tt == 2 || tt == 3; }
int LotOf(const std::string& symbol)
{
    const auto* in = FindSymbol(symbol);
    return in && in->lot > 0 ? in->lot : 1000;
}

// The broker stamps its records in Taipei time, whatever the zone of the
// machine the workstation runs on.
void Stamp(int& date, int& time, int& ms)
{
    const int64_t epochMs = vx::CurrentClock().EpochMs();  // read once: the seconds and their milliseconds agree
    const int64_t seconds = epochMs >= 0 ? epochMs / 1000 : (epochMs - 999) / 1000;
    const std::tm t = vx::vxs::ZoneTime(vx::vxs::Zone::Taipei, static_cast<std::time_t>(seconds));
    date = (t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday;
    time = t.tm_hour * 10000 + t.tm_min * 100 + t.tm_sec;
    ms = static_cast<int>(epochMs - seconds * 1000);
}

std::string DateText(int date) { return std::to_string(date); }
std::string TimeText(int time, int ms)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%06d%03d", time, ms);
    return buf;
}

template <class R>
std::string Bytes(const R& rec)
{
    return std::string(reinterpret_cast<const char*>(&rec), sizeof rec);
}

// An answer record of a one-order outcome: the stock form, or the futures form.
template <class R>
BookReply::Entry Outcome(const BookOrder* o, const Refusal* refused)
{
    R rec;
    std::memset(&rec, 0, sizeof rec);
    BookReply::Entry e;
    if (o) {
        NXPSetText(rec.szOrderNo, o->orderNo.c_str());
        NXPSetText(rec.szOID, o->oid.c_str());
        if constexpr (requires { rec.nTime; }) rec.nTime = o->time;
    }
    rec.nAccepted = refused ? 0 : 1;
    if (refused) {
        e.accepted = false;
        e.code = std::to_string(refused->code);
        e.message = refused->message;
        NXPSetText(rec.szCode, e.code.c_str());
        NXPSetText(rec.szMessage, e.message.c_str());
    }
    e.record = Bytes(rec);
    return e;
}

// The answer's own error repeats the refusal when no order got through.
BookReply Finish(BookReply r)
{
    if (r.entries.empty()) return r;
    for (const auto& e : r.entries)
        if (e.accepted) return r;
    r.errorCode = std::atoi(r.entries.front().code.c_str());
    r.errorNo = r.entries.front().code;
    r.errorMsg = r.entries.front().message;
    return r;
}

template <class R>
BookReply One(const BookOrder* o, const Refusal* refused)
{
    BookReply r;
    r.entries.push_back(Outcome<R>(o, refused));
    return Finish(std::move(r));
}

using vx::vxs::Market;

// The market whose sessions an order of a stock record's trade type follows.
std::optional<Market> StockMarket(int tt)
{
    switch (tt) {
    case 0: case 3: return Market::BoardLot;
    case 1: return Market::OddLotAfterHours;
    case 2: return Market::FixedPrice;
    case 9: return Market::Emerging;
    case 11: return Market::OddLotIntraday;
    default: return std::nullopt;
    }
}

// Overseas records carry the market's trade type less 100.
std::optional<Market> OverseasMarket(int tt)
{
    switch (tt) {
    case 0: return Market::HongKong;
    case 2: return Market::US;
    default: return std::nullopt;
    }
}

// The price of the after-hours fixed-price session: it trades at the day's
// close, so its orders name none. The book takes the latest close the data
// gives: the day's (its last price) once the board-lot session of the day has
// closed, else the day before's (the reference); 0 for a stock with neither.
double FixedSessionPrice(const std::string& symbol)
{
    const auto* in = FindSymbol(symbol);
    if (!in) return 0;
    auto field = [in](int f) {
        const auto it = in->quote.find(f);
        return it == in->quote.end() || it->second == vx::qds::kNoValue || it->second <= 0 ? 0.0
               : static_cast<double>(it->second) / static_cast<double>(vx::qds::Scale(in->decimals));
    };
    const std::time_t now = vx::NowTime();
    const bool dayClosed = vx::vxs::TradingDayAt(Market::BoardLot, now).date != vx::vxs::ZoneDate(vx::vxs::Zone::Taipei, now);
    const double last = field(vx::qds::fld::Last), reference = field(vx::qds::fld::Ref);
    return dayClosed && last > 0 ? last : reference > 0 ? reference : last;
}

// The book dates an order by the trading day of the session it goes to, as
// the account service does: after the close it is reserved for the next one.
// An order of a market without known sessions keeps the calendar date.
BookOrder& Add(Service& svc, BookOrder o, std::optional<Market> market)
{
    Book& b = svc.book;
    char no[16];
    std::snprintf(no, sizeof no, "A%04d", b.nextOrder);
    o.orderNo = no;
    std::snprintf(no, sizeof no, "O%08d", b.nextOrder);
    o.oid = no;
    ++b.nextOrder;
    Stamp(o.date, o.time, o.ms);
    o.tradeDate = o.date;
    if (market) {
        const vx::vxs::TradingDay day = vx::vxs::TradingDayAt(*market, vx::NowTime());
        if (day.date) o.tradeDate = day.date;
        o.preOrder = day.date && day.kind == vx::vxs::kReserved;
    }
    o.status = kAccepted;
    b.orders.push_back(std::move(o));
    Sim().PostNotice(svc.tsid, NXP_NOTICE_ORDER, b.orders.back().futures ? 2 : 1, 0, 0, b.orders.back().orderNo);
    return b.orders.back();
}

// Whether an order of the market arriving now waits for a session to come.
bool ReservedAt(Market market)
{
    const vx::vxs::TradingDay day = vx::vxs::TradingDayAt(market, vx::NowTime());
    return day.date && day.kind == vx::vxs::kReserved;
}

// A stock-side record that names the trading day its sender dated it for is
// booked only when that day and its pre-order mark are the ones the book
// gives an order of the market arriving now, so that the book never holds a
// day the sender did not give. One that names no day is dated on arrival.
const Refusal* DayRefusal(const NXP_NEWORDER_INFO& rec, std::optional<Market> market)
{
    if (rec.nTDate == 0 || !market) return nullptr;
    const vx::vxs::TradingDay day = vx::vxs::TradingDayAt(*market, vx::NowTime());
    if (!day.date) return nullptr;
    if ((rec.nOFT2 != 0) != (day.kind == vx::vxs::kReserved)) return &kBadSession;
    if (rec.nTDate != day.date) return &kBadDay;
    return nullptr;
}

// A change or cancel that went through is announced to the service's listeners.
void Changed(const Service& svc, const BookOrder* o, const Refusal* bad)
{
    if (o && !bad) Sim().PostNotice(svc.tsid, NXP_NOTICE_CHANGE, o->futures ? 2 : 1, 0, 0, o->orderNo);
}

// The order a change or cancel names: by number (or broker id when the number
// is empty), of the same family and, when the record names one, account.
BookOrder* Target(Service& svc, bool futures, const char* orderNo, const char* oid, const char* account)
{
    std::string no = orderNo, id = oid, acc = account;
    for (auto& o : svc.book.orders) {
        if (o.futures != futures || (!acc.empty() && o.account != acc)) continue;
        if (!no.empty() ? o.orderNo == no : (!id.empty() && o.oid == id)) return &o;
    }
    return nullptr;
}

// A fixed amount is a sum of decimal fractions: what is left of it is
// compared with this much room for the binary rounding of its sums.
constexpr double kAmountSlack = 1e-9;

// Takes vol off what remains (the whole rest when all is set): whole units of
// an order of whole units, any part of a fixed amount.
const Refusal* TakeOff(BookOrder* o, double vol, bool all)
{
    if (!o) return &kNoOrder;
    const double left = o->Left();
    if (left <= kAmountSlack) return &kNothingLeft;
    if (all) vol = left;
    if (!(vol > 0) || vol > left + kAmountSlack) return &kBadChange;
    if (o->FixedAmount()) {
        // The whole rest is taken as it stands, so that nothing is left over.
        o->amountCancelled = vol >= left - kAmountSlack ? o->amount - o->matched : o->amountCancelled + vol;
    } else {
        o->cancelled += static_cast<int>(vol);
    }
    o->status = all ? kCancelled : kReduced;
    return nullptr;
}

const Refusal* Reprice(BookOrder* o, int pt, double price)
{
    if (!o) return &kNoOrder;
    if (o->Left() <= kAmountSlack) return &kNothingLeft;
    if (pt == NXP_PT_LIMIT && price <= 0) return &kBadPrice;
    o->pt = pt;
    o->price = price;
    o->status = kRepriced;
    return nullptr;
}

// A fixed-price order names no price: entered in its session it takes the
// day's close at once; entered at any other time it waits without one (0 in
// the book and in its rows) for the session it goes to.
void PriceFixedOrder(Book& b, BookOrder& o)
{
    if (o.futures || o.overseas || o.tt != 2) return;
    o.price = o.preOrder ? 0 : FixedSessionPrice(o.symbol);
    if (o.price <= 0) b.awaitingClose.push_back(static_cast<size_t>(&o - b.orders.data()));
}

// The waiting fixed-price orders whose session has opened take the close: the
// book sets their price at its first look from the opening on (a query, a new
// order, a change, a cancel or a fill of the service). An order with nothing
// left by then never trades and keeps none.
void PriceOpenedFixedSessions(Service& svc)
{
    Book& b = svc.book;
    if (b.awaitingClose.empty()) return;
    const vx::vxs::TradingDay now = vx::vxs::TradingDayAt(Market::FixedPrice, vx::NowTime());
    std::erase_if(b.awaitingClose, [&](size_t i) {
        if (i >= b.orders.size()) return true;
        BookOrder& o = b.orders[i];
        if (o.Left() <= kAmountSlack) return true;
        const bool opened = now.date > o.tradeDate || (now.date == o.tradeDate && now.kind != vx::vxs::kReserved);
        if (!opened) return false;
        o.price = FixedSessionPrice(o.symbol);
        return o.price > 0;
    });
}

// The fixed-price session trades at the close alone: a change of its order's
// price is refused, whatever the price; its quantity may still be reduced.
const Refusal* RepriceStock(BookOrder* o, int pt, double price)
{
    if (o && !o->futures && !o->overseas && o->tt == 2 && o->Left() > kAmountSlack) return &kFixedPriceOnly;
    return Reprice(o, pt, price);
}

BookReply::Entry Row(std::string bytes)
{
    BookReply::Entry e;
    e.record = std::move(bytes);
    return e;
}

bool Wanted(const std::vector<std::string>& accounts, const std::string& acc)
{
    if (accounts.empty()) return true;
    for (const auto& a : accounts)
        if (a == acc) return true;
    return false;
}

double AvgPrice(const BookOrder& o) { return o.matched > 0 ? o.matchAmount / o.matched : 0; }
uint32_t ActionFlag(const BookOrder& o) { return o.Left() > kAmountSlack ? 7u : 0u; }

// What every row of the book says of its order, whichever record it fills.
template <class R>
void OrderFields(R& r, const BookOrder& o)
{
    r.nTT = o.tt;
    NXPSetText(r.szSymbol, o.symbol.c_str());
    r.nBS = o.bs;
    NXPSetText(r.szOrderNo, o.orderNo.c_str());
    NXPSetText(r.szOID, o.oid.c_str());
    NXPSetText(r.szCID, "5");
    NXPSetText(r.szAccount, o.account.c_str());
    r.nCond = o.cond;
}

// The futures rows' offset and second leg.
template <class R>
void FutFields(R& r, const BookOrder& o)
{
    r.nPT = o.pt;
    r.nOffset = o.offset;
    NXPSetText(r.szSymbol2, o.symbol2.c_str());
    r.nBS2 = o.bs2;
}

// An order row's price, quantities and state.
template <class R>
void OrderRowFields(R& r, const BookOrder& o)
{
    OrderFields(r, o);
    r.nDate = o.tradeDate;
    r.nPT = o.pt;
    r.fPrice = o.price;
    r.nVol = o.vol;
    r.nVolMatch = o.matched;
    r.nVolCancel = o.cancelled;
    r.nVolQcurrent = o.FixedAmount() ? 0 : o.Remaining();  // a fixed amount has no whole-share rest
    r.nActionFlag = ActionFlag(o);
    NXPSetText(r.szStatus, o.status.c_str());
    NXPSetText(r.szOrderKey, o.oid.c_str());
    r.nOFT = o.preOrder ? 2 : 1;
    r.fMatchAvgPrice = AvgPrice(o);
}

// A fill row's order, trading date (its order's), price and fill id.
template <class R>
void FillRowFields(R& r, const BookOrder& o, const BookFill& f)
{
    OrderFields(r, o);
    r.nDate = o.tradeDate;
    r.fPrice = f.price;
    NXPSetText(r.szOMID, f.omid.c_str());
}

std::string StockOrderRow(const BookOrder& o)
{
    NXP_QUERYORDER_RECORD r;
    std::memset(&r, 0, sizeof r);
    OrderRowFields(r, o);
    r.nOT = o.ot;
    NXPSetText(r.szOrderDate, DateText(o.date).c_str());
    NXPSetText(r.szOrderTime, TimeText(o.time, o.ms).c_str());
    r.nSuccess = 1;
    NXPSetText(r.szConfirmDate, DateText(o.date).c_str());
    NXPSetText(r.szConfirmTime, TimeText(o.time, o.ms).c_str());
    if (!o.overseas) return Bytes(r);
    // An overseas order's row is the overseas form of the record: the same
    // bytes, with the quantities in shares as numbers (a fixed amount's
    // fraction kept) and the order's kind, where the overseas reader takes them.
    NXP_QUERYORDER_RECORD_HK hk;
    static_assert(sizeof hk == sizeof r);
    std::memcpy(&hk, &r, sizeof hk);
    const bool fixed = o.FixedAmount();
    hk.dVol = fixed ? o.amount : o.vol;
    hk.dVolMatch = o.matched;
    hk.dVolCancel = fixed ? o.amountCancelled : o.cancelled;
    hk.dVolQcurrent = o.Left();
    hk.nKind = fixed ? NXP_KIND_1 : NXP_KIND_0;
    return Bytes(hk);
}

std::string FutOrderRow(const BookOrder& o)
{
    NXP_TFX_QUERYORDER_RECORD r;
    std::memset(&r, 0, sizeof r);
    OrderRowFields(r, o);
    FutFields(r, o);
    r.nOrderDate = o.date;
    r.nOrderTime = o.time;
    r.nStatus = NXP_STATUS_OK;
    r.nConfirmDate = o.date;
    r.nConfirmTime = o.time;
    r.fNewPrice = o.price;
    r.nNewPT = o.pt;
    r.nNewCond = o.cond;
    return Bytes(r);
}

std::string StockFillRow(const BookOrder& o, const BookFill& f)
{
    NXP_QUERYMATCH_RECORD r;
    std::memset(&r, 0, sizeof r);
    FillRowFields(r, o, f);
    r.nOT = o.ot;
    r.nVol = f.vol;
    r.dAmount = f.price * f.vol;
    NXPSetText(r.szMatchDate, DateText(f.date).c_str());
    NXPSetText(r.szMatchTime, TimeText(f.time, f.ms).c_str());
    if (!o.overseas) return Bytes(r);
    // An overseas fill: the overseas form of the record, with the quantity as
    // a number, the account where that form has it and the order's kind.
    NXP_QUERYMATCH_RECORD_HK hk;
    static_assert(sizeof hk == sizeof r);
    std::memcpy(&hk, &r, sizeof hk);
    hk.dVol = f.vol;
    NXPSetText(hk.szAccountHK, o.account.c_str());
    hk.nKind = o.FixedAmount() ? NXP_KIND_1 : NXP_KIND_0;
    return Bytes(hk);
}

std::string FutFillRow(const BookOrder& o, const BookFill& f)
{
    NXP_TFX_QUERYMATCH_RECORD r;
    std::memset(&r, 0, sizeof r);
    FillRowFields(r, o, f);
    FutFields(r, o);
    r.nVolMatch = f.vol;
    r.nMatchTime = f.time;
    r.nMatchDate = f.date;
    return Bytes(r);
}

}  // namespace

BookOrder* Book::Find(const std::string& orderNo)
{
    for (auto& o : orders)
        if (o.orderNo == orderNo) return &o;
    return nullptr;
}

BookReply BookNewOrder(Service& svc, const NXP_NEWORDER_INFO& rec)
{
    PriceOpenedFixedSessions(svc);
    BookOrder o;
    o.symbol = NXPGetText(rec.szSymbol).GetString();
    o.account = NXPGetText(rec.szAccount).GetString();
    o.tt = rec.nTT;
    o.bs = rec.nBS;
    o.ot = rec.nOT;
    o.pt = rec.nPT;
    o.cond = rec.nCond;
    o.price = rec.nTT == 2 ? 0 : rec.fPrice;  // the session's close, set once the order is dated
    o.vol = InLots(rec.nTT) ? rec.nVol * LotOf(o.symbol) : rec.nVol;

    const Refusal* bad = nullptr;
    if (!FindSymbol(o.symbol)) bad = &kBadSymbol;
    else if (!StockMarket(rec.nTT)) bad = &kBadTradeType;  // no session takes it: no unit, no day
    else if (o.bs != NXP_BS_BUY && o.bs != NXP_BS_SELL) bad = &kBadSide;
    else if (rec.nVol <= 0) bad = &kBadVol;
    else if (o.pt == NXP_PT_LIMIT && o.price <= 0 && rec.nTT != 2) bad = &kBadPrice;
    else if (!HasAccount(svc, o.account)) bad = &kBadAccount;
    else if (svc.halted.count(o.symbol)) bad = &kHalted;
    else bad = DayRefusal(rec, StockMarket(rec.nTT));
    if (bad) return One<NXP_ORDER>(nullptr, bad);
    BookOrder& booked = Add(svc, std::move(o), StockMarket(rec.nTT));
    PriceFixedOrder(svc.book, booked);
    return One<NXP_ORDER>(&booked, nullptr);
}

BookReply BookNewOrder(Service& svc, const NXP_TFX_NEWORDER_INFO& rec)
{
    BookOrder o;
    o.futures = true;
    o.symbol = NXPGetText(rec.szSymbol).GetString();
    o.symbol2 = NXPGetText(rec.szSymbol2).GetString();
    o.account = NXPGetText(rec.szAccount).GetString();
    o.tt = rec.nTT;
    o.bs = rec.nBS;
    o.bs2 = rec.nBS2;
    o.pt = rec.nPT;
    o.cond = rec.nCond;
    o.offset = rec.nOffset;
    o.price = rec.fPrice;
    o.vol = rec.nVol;

    const bool twoLeg = !o.symbol2.empty();
    auto sideOk = [](int bs) { return bs == NXP_BS_BUY || bs == NXP_BS_SELL; };
    const Refusal* bad = nullptr;
    if (!FindSymbol(o.symbol) || (twoLeg && !FindSymbol(o.symbol2))) bad = &kBadSymbol;
    else if (const Refusal* untraded = UntradedContract({o.symbol, o.symbol2})) bad = untraded;
    else if (!sideOk(o.bs) || (twoLeg && !sideOk(o.bs2))) bad = &kBadSide;
    else if (o.vol <= 0) bad = &kBadVol;
    // A spread or combination may be priced at 0 or below; a single leg may not.
    else if (!twoLeg && o.pt == NXP_PT_LIMIT && o.price <= 0) bad = &kBadPrice;
    else if (!HasAccount(svc, o.account)) bad = &kBadAccount;
    else if (svc.halted.count(o.symbol) || svc.halted.count(o.symbol2)) bad = &kHalted;
    // The record says whether it is a pre-order; the book dates the order by
    // its arrival. An order sent for a session other than the one it reaches
    // is not booked under another day than the sender gave it.
    else if ((rec.nOFT2 != 0) != ReservedAt(Market::Futures)) bad = &kBadSession;
    if (bad) return One<NXP_TFX_ORDER>(nullptr, bad);
    return One<NXP_TFX_ORDER>(&Add(svc, std::move(o), Market::Futures), nullptr);
}

BookReply BookChange(Service& svc, const NXP_CHANGEORDER_INFO& rec)
{
    PriceOpenedFixedSessions(svc);
    int32_t kind = 0;  // the record's first field: 1 quantity, 2 price
    std::memcpy(&kind, &rec, sizeof kind);
    BookOrder* o = Target(svc, false, NXPGetText(rec.szOrderNo), NXPGetText(rec.szOID), NXPGetText(rec.szAccount));
    const Refusal* bad = nullptr;
    if (kind == 2) {
        bad = RepriceStock(o, rec.nNewPT, rec.fNewPrice);
    } else {
        int unit = (o && InLots(o->tt)) ? LotOf(o->symbol) : 1;
        bad = TakeOff(o, rec.nChangeVol * unit, false);
    }
    Changed(svc, o, bad);
    return One<NXP_ORDER>(bad ? nullptr : o, bad);
}

BookReply BookChange(Service& svc, const NXP_TFX_CHANGEORDER_INFO& rec, bool price)
{
    BookOrder* o = Target(svc, true, NXPGetText(rec.szOrderNo), NXPGetText(rec.szOID), NXPGetText(rec.szAccount));
    const Refusal* bad = o ? UntradedContract({o->symbol, o->symbol2}) : nullptr;
    if (!bad) bad = price ? Reprice(o, rec.nNewPT, rec.fNewPrice) : TakeOff(o, rec.nChangeVol, false);
    if (!bad && price) o->cond = rec.nNewCond;
    Changed(svc, o, bad);
    return One<NXP_TFX_ORDER>(bad ? nullptr : o, bad);
}

BookReply BookCancel(Service& svc, const std::vector<NXP_CHANGEORDER_INFO>& recs)
{
    PriceOpenedFixedSessions(svc);
    BookReply r;
    for (const auto& rec : recs) {
        BookOrder* o = Target(svc, false, NXPGetText(rec.szOrderNo), NXPGetText(rec.szOID), NXPGetText(rec.szAccount));
        const Refusal* bad = TakeOff(o, 0, true);
        Changed(svc, o, bad);
        r.entries.push_back(Outcome<NXP_ORDER>(bad ? nullptr : o, bad));
    }
    return Finish(std::move(r));
}

BookReply BookCancel(Service& svc, const std::vector<NXP_TFX_CHANGEORDER_INFO>& recs)
{
    BookReply r;
    for (const auto& rec : recs) {
        BookOrder* o = Target(svc, true, NXPGetText(rec.szOrderNo), NXPGetText(rec.szOID), NXPGetText(rec.szAccount));
        const Refusal* bad = TakeOff(o, 0, true);
        Changed(svc, o, bad);
        r.entries.push_back(Outcome<NXP_TFX_ORDER>(bad ? nullptr : o, bad));
    }
    return Finish(std::move(r));
}

BookReply BookQuery(Service& svc, bool futures, bool fills, const std::vector<std::string>& accounts)
{
    PriceOpenedFixedSessions(svc);
    return BookQuery(std::as_const(svc), futures, fills, accounts);
}

BookReply BookQuery(const Service& svc, bool futures, bool fills, const std::vector<std::string>& accounts)
{
    BookReply r;
    const Book& b = svc.book;
    auto orderOf = [&](const std::string& no) -> const BookOrder* {
        for (const auto& o : b.orders)
            if (o.orderNo == no) return &o;
        return nullptr;
    };
    if (!fills) {
        for (const auto& o : b.orders)
            if (o.futures == futures && Wanted(accounts, o.account))
                r.entries.push_back(Row(futures ? FutOrderRow(o) : StockOrderRow(o)));
        return r;
    }
    for (const auto& f : b.fills) {
        const BookOrder* o = orderOf(f.orderNo);
        if (!o || f.futures != futures || !Wanted(accounts, o->account)) continue;
        r.entries.push_back(Row(futures ? FutFillRow(*o, f) : StockFillRow(*o, f)));
    }
    return r;
}

bool Broker::Fill(const std::string& tsid, const std::string& orderNo, int vol, double price, std::string* error)
{
    auto fail = [&](const char* why) {
        if (error) *error = why;
        return false;
    };
    auto svc = Find(tsid);
    if (!svc) return fail("no such service");
    PriceOpenedFixedSessions(*svc);
    BookOrder* o = svc->book.Find(orderNo);
    if (!o) return fail("no such order");
    if (vol <= 0 || vol > o->Left() + kAmountSlack) return fail("fill quantity outside what remains");
    o->matched += vol;
    o->matchAmount += vol * price;
    o->status = o->Left() <= kAmountSlack ? kFilled : kPartFilled;

    BookFill f;
    f.futures = o->futures;
    f.orderNo = o->orderNo;
    f.oid = o->oid;
    char id[16];
    std::snprintf(id, sizeof id, "M%04d", svc->book.nextFill++);
    f.omid = id;
    f.vol = vol;
    f.price = price;
    Stamp(f.date, f.time, f.ms);
    svc->book.fills.push_back(std::move(f));
    PostNotice(svc->tsid, NXP_NOTICE_FILL, o->futures ? 2 : 1, 0, 1, o->orderNo);
    return true;
}

void Broker::PostNotice(const std::string& tsid, int kind, int market, int code, uint8_t flag, const std::string& orderNo)
{
    if (!noticeWnd) return;
    NXP_TS_NOTICE n;
    std::memset(&n, 0, sizeof n);
    NXPSetText(n.szTSID, tsid.c_str());
    n.bFlag = flag;
    n.nMarket = market;
    n.nCode = code;
    NXPSetText(n.szOrderNo, orderNo.c_str());
    notices_.push_back(n);
    while (notices_.size() > kNoticesKept) notices_.pop_front();
    ++noticesPosted_;
    PostMessageA(noticeWnd, NXP_WM_TSNOTICE, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(&notices_.back()));
}

BookReply BookNewOrders(Service& svc, const std::vector<NXP_NEWORDER_INFO>& recs, bool overseas)
{
    BookReply r;
    for (const auto& rec : recs) {
        BookReply one = overseas ? BookNewOrderHK(svc, rec) : BookNewOrder(svc, rec);
        r.entries.push_back(std::move(one.entries.front()));
    }
    return Finish(std::move(r));
}

BookReply BookNewOrders(Service& svc, const std::vector<NXP_TFX_NEWORDER_INFO>& recs)
{
    BookReply r;
    for (const auto& rec : recs) r.entries.push_back(std::move(BookNewOrder(svc, rec).entries.front()));
    return Finish(std::move(r));
}

namespace {

// An overseas record's quantity: whole shares, or for a fixed amount (kind 1,
// a US order) shares with at most the record's decimals. The answer is the
// shares, or nothing for a quantity the broker does not take.
std::optional<double> OverseasShares(const NXP_NEWORDER_INFO& rec)
{
    // Fixed amounts are the US market's: Hong Kong trades whole lots.
    if (rec.nKind == NXP_KIND_1 && OverseasMarket(rec.nTT) != Market::US) return std::nullopt;
    const double q = rec.nVol > 0 ? static_cast<double>(rec.nVol) : rec.dVol;
    if (!std::isfinite(q) || q <= 0 || q > static_cast<double>(INT_MAX)) return std::nullopt;
    if (rec.nKind != NXP_KIND_1) {
        if (q != std::floor(q)) return std::nullopt;  // a whole-share order of a fraction
        return q;
    }
    if (rec.nOddDP >= 0 && rec.nOddDP <= 9) {
        const double scaled = q * std::pow(10.0, rec.nOddDP);
        if (std::fabs(scaled - std::round(scaled)) > 1e-6) return std::nullopt;  // finer than the market's decimals
    }
    return q;
}

}  // namespace

// Overseas orders: any symbol the record names; whole shares, or a US fixed
// amount booked as given, fraction and all.
BookReply BookNewOrderHK(Service& svc, const NXP_NEWORDER_INFO& rec)
{
    BookOrder o;
    o.overseas = true;
    o.symbol = NXPGetText(rec.szSymbol).GetString();
    o.account = NXPGetText(rec.szAccount).GetString();
    o.tt = rec.nTT;
    o.bs = rec.nBS;
    o.ot = rec.nOT;
    o.pt = rec.nPT;
    o.cond = rec.nCond;
    o.price = rec.fPrice;
    const std::optional<double> shares = OverseasShares(rec);
    if (shares && rec.nKind == NXP_KIND_1) o.amount = *shares;
    else if (shares) o.vol = static_cast<int>(*shares);
    const Refusal* bad = nullptr;
    if (o.symbol.empty()) bad = &kBadSymbol;
    else if (o.bs != NXP_BS_BUY && o.bs != NXP_BS_SELL) bad = &kBadSide;
    else if (!shares) bad = &kBadVol;
    else if (o.pt == NXP_PT_LIMIT && o.price <= 0) bad = &kBadPrice;
    else if (!HasAccount(svc, o.account)) bad = &kBadAccount;
    else if (svc.halted.count(o.symbol)) bad = &kHalted;
    else bad = DayRefusal(rec, OverseasMarket(rec.nTT));
    if (bad) return One<NXP_ORDER>(nullptr, bad);
    return One<NXP_ORDER>(&Add(svc, std::move(o), OverseasMarket(rec.nTT)), nullptr);
}

// An overseas change: kind 2 reprices, else the record's quantity is taken off.
BookReply BookChangeHK(Service& svc, const NXP_CHANGEORDER_INFO& rec)
{
    int32_t kind = 0;
    std::memcpy(&kind, &rec, sizeof kind);
    BookOrder* o = Target(svc, false, NXPGetText(rec.szOrderNo), NXPGetText(rec.szOID), NXPGetText(rec.szAccount));
    // A fixed amount is reduced by the record's amount as it stands; whole
    // shares by whole shares.
    const double vol = rec.nChangeVol > 0 ? rec.nChangeVol
                       : o && o->FixedAmount() ? rec.dChangeVol
                                               : std::trunc(rec.dChangeVol);
    const Refusal* bad = kind == 2 ? Reprice(o, rec.nNewPT, rec.fNewPrice) : TakeOff(o, vol, false);
    Changed(svc, o, bad);
    return One<NXP_ORDER>(bad ? nullptr : o, bad);
}

BookReply BookCancelHK(Service& svc, const std::vector<NXP_CHANGEORDER_INFO>& recs) { return BookCancel(svc, recs); }

BookReply BookCancelPreOrder(Service& svc, const NXP_CANCEL_PREORDERDEL_INFO& rec)
{
    PriceOpenedFixedSessions(svc);
    BookOrder* o = Target(svc, false, "", NXPGetText(rec.szOrderKey), "");
    const Refusal* bad = TakeOff(o, 0, true);
    Changed(svc, o, bad);
    BookReply r = One<NXP_ORDER>(bad ? nullptr : o, bad);
    return r;
}

BookReply BookPurchase(Service&, const NXP_PURCHASEORDER_PARAM& rec)
{
    return One<NXP_ORDER>(nullptr, NXPGetText(rec.szSymbol).IsEmpty() ? &kBadSymbol : nullptr);
}

BookReply BookPositions(Service&, int vol)
{
    return One<NXP_TFX_ORDER>(nullptr, vol > 0 ? nullptr : &kBadVol);
}

BookReply BookCancelConditional(Service&, const std::vector<NXP_IEXE_INFO>& recs)
{
    BookReply r;
    for (const auto& rec : recs) {
        NXP_IORDER out;
        std::memset(&out, 0, sizeof out);
        std::memcpy(out.szOID, rec.szOID, sizeof out.szOID);
        BookReply::Entry e;
        if (NXPGetText(rec.szOID).IsEmpty()) {
            e.accepted = false;
            e.code = std::to_string(kNoOrder.code);
            e.message = kNoOrder.message;
        }
        e.record.assign(reinterpret_cast<const char*>(&out), sizeof out);
        r.entries.push_back(std::move(e));
    }
    return Finish(std::move(r));
}

// ---- conditional orders ----------------------------------------------------------

BookReply BookNewConditional(Service& svc, const std::string& symbol, int qty, const std::string& account)
{
    static const Refusal kBadCondition{8301, "條件單資料錯誤"};
    static int serial = 0;
    NXP_IORDER out;
    std::memset(&out, 0, sizeof out);
    BookReply::Entry e;
    bool known = false;
    for (const auto& acc : svc.accounts) known = known || NXPGetText(acc.szAccID) == account.c_str();
    const Refusal* untraded = UntradedContract({symbol});
    if (symbol.empty() || qty <= 0 || !known) {
        e.accepted = false;
        e.code = std::to_string(kBadCondition.code);
        e.message = kBadCondition.message;
    } else if (untraded) {
        e.accepted = false;
        e.code = std::to_string(untraded->code);
        e.message = untraded->message;
    } else {
        out.nTime = 100000;
        char oid[32];
        std::snprintf(oid, sizeof oid, "I%06d", ++serial);
        NXPSetText(out.szOID, oid);
    }
    e.record.assign(reinterpret_cast<const char*>(&out), sizeof out);
    BookReply r;
    r.entries.push_back(std::move(e));
    return Finish(std::move(r));
}

}  // namespace vx::nxsim
