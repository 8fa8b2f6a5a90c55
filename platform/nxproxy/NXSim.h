// The simulated broker behind the trading-service proxy. It holds the trade
// services with their accounts, login, settings, configuration sections and
// canned answers, loaded from a broker document (data/broker/broker.xml is the
// built-in default), and lets tests change any of it in code and choose how the
// broker behaves: hand a service object over at once, later or never, refuse it,
// answer a request at once, late (on the platform clock), never, or with an
// error code and text. Every request taken is logged for inspection. Each
// service keeps a book of orders and fills: new orders, changes and cancels act
// on it, Fill stands in for the exchange, and the order and fill queries read it
// (NXSimBook.cpp).
#pragma once

#include "nxproxy/NXProxy.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace vx::nxsim {

// One order in a service's book. Quantities are in the rows' units: shares for
// stocks (the requests give board lots), contracts for futures and options.
struct BookOrder {
    bool futures = false;
    std::string orderNo;       // "A0001": the service's sequence
    std::string oid;           // the broker's own id
    std::string account;
    std::string symbol, symbol2;
    int tt = 0, bs = 0, bs2 = 0, ot = 0, pt = 0, cond = 0, offset = 0;
    double price = 0;          // 0 for a fixed-price order not priced yet
    int vol = 0;               // ordered
    int matched = 0;
    int cancelled = 0;         // taken off by changes and the cancel
    double matchAmount = 0;    // sum of fill quantity x price
    int date = 0, time = 0, ms = 0;  // YYYYMMDD, HHMMSS of the order
    // The trading date the order belongs to, and whether it waits for a session
    // that was not open when it came (a pre-order), by the market's sessions.
    int tradeDate = 0;
    bool preOrder = false;
    std::string status;        // Big5 status text
    bool overseas = false;
    // A fixed-amount (定額) overseas order: the shares ordered as given, a
    // fraction of one share too, and what changes and the cancel took off it.
    // Its whole-share vol and cancelled stay 0; fills take whole shares.
    double amount = 0;
    double amountCancelled = 0;
    int Remaining() const { return vol - matched - cancelled; }
    bool FixedAmount() const { return amount > 0; }
    // What is left to fill, in the order's own quantity (shares, lots or
    // contracts; a fixed amount with its fraction).
    double Left() const { return FixedAmount() ? amount - matched - amountCancelled : Remaining(); }
};

struct BookFill {
    bool futures = false;
    std::string orderNo, oid, omid;  // omid: the fill's own id
    int vol = 0;
    double price = 0;
    int date = 0, time = 0, ms = 0;
};

// The orders and fills a service holds; requests change it, queries read it.
struct Book {
    std::vector<BookOrder> orders;
    std::vector<BookFill> fills;
    int nextOrder = 1;
    int nextFill = 1;
    // The fixed-price orders (by index in orders) that wait without a price
    // for their session to open.
    std::vector<size_t> awaitingClose;
    BookOrder* Find(const std::string& orderNo);
};

struct Service {
    std::string tsid;          // Big5, as every narrow text here
    std::string name;
    bool infoReadable = true;  // NXPGetTSInfo fails for it when false
    bool typeKnown = true;     // NXGetTSServiceType fails for it when false
    DWORD supportBits = 0;
    int connState = 0;
    NXP_LOGIN_INFO login{};
    std::vector<AccInfo> accounts;
    std::vector<int> unreadableAccounts;  // indices GetAccount refuses
    NXP_STOCK_SETTING stock{};
    NXP_FUTURE_SETTING future{};
    NXP_OPTION_SETTING option{};
    NXP_HK_SETTING hk{};
    std::string layout;
    std::map<std::string, std::u16string> sections;
    std::map<std::string, std::string> queries;   // general query name -> answer
    std::map<std::string, std::string> quota;     // "stock|account" (or "stock") -> reply
    std::map<std::string, std::string> mark;      // stock -> reply
    int accountCalls = 0;      // GetAccountCount and GetAccount calls seen
    Book book;
    // Symbols the service refuses new orders for (8106 "商品暫停交易"), as a
    // broker does for a halted stock the order forms still list.
    std::set<std::string> halted;
    // Rows of the holding, overseas holding, open-interest and conditional-order
    // queries, as the service answers them.
    std::vector<NXP_HOLDING> holdings;
    std::vector<NXP_HOLDING> hkHoldings;
    std::vector<NXP_TFX_QUERYOI_REC> openInterest;
    std::vector<NXP_QUERYIORDER_RECORD> conditional;
    std::vector<NXP_TFX_QUERYIORDER_RECORD> tfxConditional;
    // Rows of the quota query (a request gets those of its symbol id) and
    // the currency rates, as the service answers them.
    std::vector<NXP_QUOTA_RESULT> quotaRows;
    // The broker's credit terms of its stocks (margin and short-sale quotas,
    // rates, stops and marks, Big5 texts). Every quota answer is made from
    // them where nothing more particular is set: the general query "eQuota2"
    // of the order windows, the quota reply of the stock warnings and the
    // rows of the quota dialog, so that each window shows the same numbers;
    // an account that does not trade on credit is answered as having none.
    struct CreditTerms {
        std::string stockId;  // the full id, "2330.TW"
        std::string qty1, qty2, marge1, marge2;
        bool stop1 = false, stop2 = false;
        std::string markShortSell, dayTrade;
    };
    std::vector<CreditTerms> credit;
    // The trading quota of each account (dollars, as texts): the electronic
    // trading quota, and the margin-purchase and short-sale quotas that only
    // an account trading on credit has. By account id.
    struct TradingQuota {
        std::string trade, margin, shortSale;
    };
    std::map<std::string, TradingQuota> tradingQuota;
    std::vector<NXP_HKCURRENCYRATE_REC> currencyRates;
    int caStatus = -1;         // what SetCAStatus was told
    NXP_CA_INFO caInfo{};      // what GetCAInfo answers

    // The credit terms of a stock, by full id or code ("2330.TW" or "2330"); null without.
    const CreditTerms* FindCredit(std::string_view stock) const;
    // Whether the account of that id trades on credit (its credit mark); false for an id the service does not list.
    bool AccountTradesCredit(std::string_view accountId) const;
    // The "eQuota2" reply for a stock and an account: one row of its terms
    // ("Credit" Y for an account without credit trading), no row for a stock without.
    std::string CreditQuotaReply(std::string_view stock, std::string_view accountId) const;
    // The "eQueryQuota" reply for an account: one row of its quotas, the
    // margin and short-sale ones 0 for an account without credit trading;
    // an "errorMsg" row for an account the service does not list.
    std::string TradingQuotaReply(std::string_view accountId) const;
    // The quota reply of the stock warnings ("/Result" with one "Data/Row"); empty for a stock without terms.
    std::string CreditQuotaResult(std::string_view stock, std::string_view accountId) const;

    // Adds an account record built from the usual fields (texts in Big5).
    AccInfo& AddAccount(int type, const std::string& id, const std::string& display = {},
                        const std::string& salesId = {});
};

// How NXPGetTSObject hands the service object over.
enum class ObjectDelivery {
    Immediate,  // filled in at once
    Posted,     // posted to the notify window after delayMs (0: at once)
    Never,      // accepted, never delivered
    Refuse,     // the call fails
};

// How the broker answers a request.
struct Answer {
    enum Mode { Reply, Never, RefuseSend, RefuseAccount, RefuseMake, RefuseSign } mode = Reply;
    DWORD delayMs = 0;     // Reply: posted after this long on the platform clock
    int errorCode = 0;     // non-zero: the result carries this error
    std::string errorNo;   // error number text (defaults to the code)
    std::string errorMsg;
    bool hasText = false;  // replace the configured answer text
    bool lateAfterAbandon = false;  // the notice still comes after Abandon (a late answer)
    std::string text;
    // A faulty answer of an order request: the broker acts on every record but
    // its answer leaves out the last dropRecords of them, or repeats the last
    // one extraRecords more times.
    int dropRecords = 0;
    int extraRecords = 0;
};

// The account part of a logged request, kept lean: the whole record, one
// copy shared by the requests and groups of one account, and the fields read
// back from the log read from that copy (none copied again for every request
// logged, the password above all).
struct LoggedAccount {
    std::shared_ptr<const NXP_ACCOUNT_INFO> info;  // empty until an account is set

    const char* AccID() const { return info ? info->szAccID : ""; }
    const char* Password() const { return info ? info->szPassword : ""; }
    const char* Code() const { return info ? info->szCode : ""; }

    LoggedAccount& operator=(const NXP_ACCOUNT_INFO& acc);
};

// Whether two account records name the same account: the same type and the
// same text in every field, as the broker reads them (up to a field's zero or
// its width; bytes past the zero do not count).
NXP_API bool SameAccount(const NXP_ACCOUNT_INFO& a, const NXP_ACCOUNT_INFO& b);

// One shared copy of an account record: the one made for the account before,
// while it lives and names the same account.
NXP_API std::shared_ptr<const NXP_ACCOUNT_INFO> ShareAccount(const NXP_ACCOUNT_INFO& acc);

// Records of one size back to back, as the broker keeps a request's: one copy
// of their bytes, shared by the request and its log entry. Indexing gives one
// record's bytes.
//
// The copy is packed, as the log keeps every request: records are mostly
// zero (text fields of hundreds of bytes holding a few characters), so each
// one is kept as a map of its 64-byte runs that are not all zero and those
// runs only (the last one as long as the record leaves it).
class RecordList
{
public:
    RecordList() = default;
    // A copy of count records of size bytes each.
    NXP_API RecordList(const void* recs, size_t size, size_t count);
    // count records of size bytes packed (PackRecords) from byte offset on of
    // bytes shared with others.
    RecordList(std::shared_ptr<const char[]> bytes, size_t offset, size_t size, size_t count)
        : bytes_(std::move(bytes)), offset_(static_cast<uint32_t>(offset)), size_(static_cast<uint32_t>(size)),
          count_(count)
    {
    }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    size_t RecordSize() const { return size_; }
    // Record i's bytes (empty past the end).
    std::string operator[](size_t i) const
    {
        std::string out;
        if (i < count_) {
            out.resize(size_);
            UnpackRecord(Packed(i), size_, out.data());
        }
        return out;
    }
    // Record i as a record of type R (zeroed when it is not one).
    template <class R>
    R At(size_t i) const
    {
        R r{};
        if (i < count_ && size_ == sizeof(R)) UnpackRecord(Packed(i), size_, &r);
        return r;
    }
    // Every record as records of type R (none when they are not).
    template <class R>
    std::vector<R> All() const
    {
        std::vector<R> out(size_ == sizeof(R) ? count_ : 0);
        const char* p = bytes_.get() + offset_;
        for (R& r : out) p = UnpackRecord(p, size_, &r);
        return out;
    }

    // The most bytes count packed records of size bytes take.
    static size_t PackedRoom(size_t size, size_t count) { return count * (MapBytes(size) + size); }
    // Packs count records of size bytes to out (room for PackedRoom); the
    // bytes it took.
    NXP_API static size_t PackRecords(const void* recs, size_t size, size_t count, char* out);

private:
    static constexpr size_t kRun = 64;
    static size_t MapBytes(size_t size) { return ((size + kRun - 1) / kRun + 7) / 8; }
    // Unpacks the record at packed to out (size bytes); where the next one starts.
    NXP_API static const char* UnpackRecord(const char* packed, size_t size, void* out);
    NXP_API const char* Packed(size_t i) const;

    std::shared_ptr<const char[]> bytes_;
    // A list lies in one block of the broker (offset within it) and its
    // records are of one of the record types: small numbers, kept small, as
    // the log keeps one list for every request.
    uint32_t offset_ = 0, size_ = 0;
    size_t count_ = 0;
};

// What the broker saw of one request.
struct RequestRecord {
    // Made with what the request is known by; the rest follows as it is used.
    // (A constructor of its own: the record is made in place in the log for
    // every request, and is not zeroed whole before its members are set.)
    RequestRecord(std::string_view ofTsid, std::string_view ofKind, std::string_view ofName,
                  std::vector<std::string>&& ofParams, const RecordList& ofRecords)
        : tsid(ofTsid), kind(ofKind), name(ofName), params(std::move(ofParams)), records(ofRecords)
    {
    }

    std::string tsid;
    std::string kind;  // "MIXQueryData", "NewOrder", "QueryAll" ...
    std::string name;
    std::vector<std::string> params;
    LoggedAccount account;
    // The flags and the channel side by side: the log keeps a record for
    // every request made, and one this small takes less room.
    bool accountSet = false;
    bool sent = false;
    bool abandoned = false;
    bool answered = false;  // the notice was posted
    bool signedAll = false;
    int channel = 0;  // the server channel a multi-account request was made for
    std::vector<int> signedGroups;
    NXP_NOTIFYPARAM notify{};
    // The request's records (one per order or query record); for a
    // multi-account request one group per add call with its key and account.
    RecordList records;
    struct Group {
        int market = 0;  // 1 stocks, 2 futures and options, 3 overseas
        int key = 0;
        // Never empty; groups of one account share it, also across requests.
        std::shared_ptr<const NXP_ACCOUNT_INFO> account;
        // The group's records: the groups of one request share one copy of
        // their bytes with the request that carries them.
        RecordList records;
        size_t RecordCount() const { return records.size(); }
        std::string Record(size_t i) const { return records[i]; }
    };
    // The groups: the very list of the request that adds them, which it
    // shares with the log (null for a request of no groups).
    std::shared_ptr<const std::vector<Group>> groupList;
    const std::vector<Group>& groups() const
    {
        static const std::vector<Group> kNone;
        return groupList ? *groupList : kNone;
    }
};

// The broker's log of requests: the records lie in blocks of kBlock, so that
// a record never moves once logged, the log never copies itself as it grows,
// and a request logged costs no allocation of its own. Clearing keeps the
// blocks for the records that follow, as a vector keeps its room.
class RequestLog
{
public:
    template <bool Const>
    class Iter
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = RequestRecord;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const RequestRecord&, RequestRecord&>;
        using pointer = std::conditional_t<Const, const RequestRecord*, RequestRecord*>;
        using Log = std::conditional_t<Const, const RequestLog, RequestLog>;

        Iter() = default;
        Iter(Log* log, size_t i) : log_(log), i_(i) {}
        operator Iter<true>() const { return Iter<true>(log_, i_); }
        reference operator*() const { return (*log_)[i_]; }
        pointer operator->() const { return &(*log_)[i_]; }
        reference operator[](difference_type n) const { return (*log_)[i_ + static_cast<size_t>(n)]; }
        Iter& operator++() { ++i_; return *this; }
        Iter operator++(int) { Iter t = *this; ++i_; return t; }
        Iter& operator--() { --i_; return *this; }
        Iter operator--(int) { Iter t = *this; --i_; return t; }
        Iter& operator+=(difference_type n) { i_ += static_cast<size_t>(n); return *this; }
        Iter& operator-=(difference_type n) { i_ -= static_cast<size_t>(n); return *this; }
        friend Iter operator+(Iter a, difference_type n) { return a += n; }
        friend Iter operator+(difference_type n, Iter a) { return a += n; }
        friend Iter operator-(Iter a, difference_type n) { return a -= n; }
        friend difference_type operator-(const Iter& a, const Iter& b)
        {
            return static_cast<difference_type>(a.i_) - static_cast<difference_type>(b.i_);
        }
        friend bool operator==(const Iter& a, const Iter& b) { return a.i_ == b.i_; }
        friend auto operator<=>(const Iter& a, const Iter& b) { return a.i_ <=> b.i_; }

    private:
        Log* log_ = nullptr;
        size_t i_ = 0;
    };
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;

    RequestLog() = default;
    RequestLog(const RequestLog&) = delete;
    RequestLog& operator=(const RequestLog&) = delete;
    NXP_API ~RequestLog();

    template <class... A>
    RequestRecord& emplace_back(A&&... args)
    {
        RequestRecord* at = Room();
        ::new (static_cast<void*>(at)) RequestRecord(std::forward<A>(args)...);
        ++size_;
        return *at;
    }
    NXP_API void clear();

    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    RequestRecord& operator[](size_t i) { return Block(i)[i % kBlock]; }
    const RequestRecord& operator[](size_t i) const { return Block(i)[i % kBlock]; }
    NXP_API RequestRecord& at(size_t i);
    RequestRecord& front() { return (*this)[0]; }
    RequestRecord& back() { return (*this)[size_ - 1]; }
    iterator begin() { return {this, 0}; }
    iterator end() { return {this, size_}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

private:
    static constexpr size_t kBlock = 64;
    RequestRecord* Block(size_t i) const { return blocks_[i / kBlock]; }
    // Where the next record goes: a new block when the last one is full.
    NXP_API RequestRecord* Room();

    std::vector<RequestRecord*> blocks_;  // raw room for kBlock records each
    size_t size_ = 0;
};

class Broker
{
public:
    // Replaces everything with the broker document given: XML text (starting
    // with '<'), "default" for the built-in one, or the path of a file. False
    // (and the old state kept) when it cannot be read; *error says why.
    bool Load(const std::string& config, std::string* error = nullptr);
    // Forgets every service, answer, request record and setting.
    void Reset();

    std::vector<std::shared_ptr<Service>>& Services() { return services_; }
    std::shared_ptr<Service> Find(const std::string& tsid) const;  // exact TSID
    Service& AddService(const std::string& tsid, const std::string& name = {});

    void SetObjectDelivery(ObjectDelivery mode, DWORD delayMs = 0) { delivery_ = mode; deliveryDelay_ = delayMs; }
    ObjectDelivery GetObjectDelivery() const { return delivery_; }
    DWORD GetObjectDelay() const { return deliveryDelay_; }

    // The answer to requests named so ("" for every name without its own).
    void SetAnswer(const std::string& name, const Answer& answer) { answers_[name] = answer; }
    // Read in place: the setting stays while no answer is set or reset.
    const Answer& AnswerFor(std::string_view name) const;

    RequestLog& Requests() { return requests_; }

    // One kept copy of count records of size bytes each, as a request and its
    // log entry share them. The records of the requests that follow one
    // another lie back to back in blocks of the broker: a request of one
    // order takes the room of its record, not a block of its own.
    RecordList KeepRecords(const void* recs, size_t size, size_t count);

    // Fills vol (shares or contracts) of a live order of the service at price,
    // as the exchange would. False (and *error says why) for an unknown
    // service or order, a quantity not above 0 or above what remains.
    bool Fill(const std::string& tsid, const std::string& orderNo, int vol, double price,
              std::string* error = nullptr);
    std::map<std::string, std::string>& TradeConfig() { return tradeConfig_; }  // "kind:name" -> text

    // Trade-service notices (NXP_WM_TSNOTICE) go to this window when it is set:
    // kind 4 after an order was accepted, 5 after a change or cancel, 1 after a
    // fill. The record stays valid for the next kNoticesKept notices.
    HWND noticeWnd = nullptr;
    static constexpr size_t kNoticesKept = 1024;
    void PostNotice(const std::string& tsid, int kind, int market, int code = 0, uint8_t flag = 0,
                    const std::string& orderNo = {});
    size_t NoticeCount() const { return noticesPosted_; }

    // Set by NXPInit and NXPFini.
    bool started = false;
    HWND owner = nullptr;
    int initCount = 0;
    int finiCount = 0;
    std::string lastConfig;

private:
    std::vector<std::shared_ptr<Service>> services_;
    std::map<std::string, Answer, std::less<>> answers_;
    RequestLog requests_;
    // The block the next kept records go to; a block lives while records in it do.
    std::shared_ptr<char[]> recordBlock_;
    size_t recordUsed_ = 0;
    static constexpr size_t kRecordBlock = 64 * 1024;
    std::map<std::string, std::string> tradeConfig_;
    std::deque<NXP_TS_NOTICE> notices_;
    size_t noticesPosted_ = 0;
    ObjectDelivery delivery_ = ObjectDelivery::Immediate;
    DWORD deliveryDelay_ = 0;
};

// The one simulated broker of the process.
NXP_API Broker& Sim();

// The built-in broker document (UTF-8).
extern const char* const kDefaultBroker;

}  // namespace vx::nxsim
