// The simulated trading-service proxy: its reference-counted objects, the
// functions of the proxy, and the posting of answers (at once, or later from a
// timer of the proxy's own hidden window, so that "later" runs on the platform
// clock).
#include "nxproxy/NXProxy.h"
#include "nxproxy/CAPlugin.h"
#include "nxproxy/NXPAccount.h"
#include "nxproxy/NXSim.h"
#include "nxproxy/NXSimBook.h"
#include "nxproxy/NXSimUtil.h"
#include "qdproxy/QDProxy.h"

#include "win/Big5.h"
#include "win/WinApi.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <typeinfo>

namespace vx::nxsim {
namespace {

template <class I>
class RefCounted : public I
{
public:
    ULONG AddRef() override { return ++refs_; }
    // The new count is copied to a local because refs_ is gone once the object deletes itself. A
    // Release without its AddRef would take the unsigned count from 0 to 4294967295, and the
    // object would then not be deleted.
    ULONG Release() override
    {
        ULONG r = --refs_;
        if (r == 0) delete this;
        return r;
    }

private:
    // The proxy's objects are made, passed and let go on the thread of the
    // windows they answer (the host's user-interface thread), as the module
    // uses them: a plain count, where an atomic step on every request and
    // every object handed on stalled the send road for nothing.
    ULONG refs_{0};
};

// The interface as the simulated class behind it, or null for an object of
// another maker. The simulated classes are final: one comparison of types
// answers, where a cast searching the class tree costs more on every request.
template <class T, class I>
T* As(I* p)
{
    // The comparison matches the exact class and no subclass, so a T that could be derived from
    // would have its subclasses refused without a word; the assertion rules that out. The null
    // test must stay in front, as typeid of a dereferenced null pointer throws. A pointer that is
    // not null must point to a live object, since its type is read from the object itself.
    static_assert(std::is_final_v<T>);
    return p && typeid(*p) == typeid(T) ? static_cast<T*>(p) : nullptr;
}

// Shares ownership of the service, so a configuration object the host still holds goes on working
// after the broker has dropped that service. The getters read the service at the moment of the
// call: a setting changed after GetConfig shows in the next read.
class SimConfig final : public RefCounted<ITSConfig>
{
public:
    explicit SimConfig(std::shared_ptr<Service> svc) : svc_(std::move(svc)) {}

    HRESULT GetLayout(NXP_LAYOUT_INFO* info) override
    {
        if (!info) return E_INVALIDARG;
        CopyField(info->szText, sizeof info->szText, svc_->layout);
        return S_OK;
    }
    HRESULT GetStockSetting(NXP_STOCK_SETTING* r) override { return Fill(r, svc_->stock); }
    HRESULT GetFutureSetting(NXP_FUTURE_SETTING* r) override { return Fill(r, svc_->future); }
    HRESULT GetOptionSetting(NXP_OPTION_SETTING* r) override { return Fill(r, svc_->option); }
    HRESULT GetHKSetting(NXP_HK_SETTING* r) override { return Fill(r, svc_->hk); }

    // A section that does not exist is S_FALSE with a null text, not an error. S_FALSE passes the
    // SUCCEEDED test, so a caller has to compare with S_OK or look at the pointer before using the
    // text.
    HRESULT GetSection(const char name[16], const char16_t** text) override
    {
        if (!text) return E_INVALIDARG;
        *text = nullptr;
        if (!name) return E_INVALIDARG;
        // The name is a fixed field of 16 bytes and a name of full length leaves no room for a
        // closing zero, so the width goes along with it.
        std::string key = FieldText(name, 16);
        auto it = svc_->sections.find(key);
        if (it == svc_->sections.end()) return S_FALSE;
        // The text stays valid while this object lives, whatever the broker does meanwhile.
        auto& kept = held_[key];
        kept = it->second;
        *text = kept.c_str();
        return S_OK;
    }

private:
    // One template parameter stands for both sides, so a setter paired with a setting of another
    // type fails to compile. The whole record is copied out; the caller's copy does not follow
    // later changes of the service.
    template <class R>
    static HRESULT Fill(R* out, const R& in)
    {
        if (!out) return E_INVALIDARG;
        *out = in;
        return S_OK;
    }
    std::shared_ptr<Service> svc_;
    // Texts handed out by GetSection, by section name. The nodes of a std::map stay where they are
    // while others are added, so asking for a second section leaves the pointer to the first one
    // good. A container that moves its elements would break this for short texts, which are stored
    // inside the string object itself.
    std::map<std::string, std::u16string> held_;
};

// What the host holds as a trading service. Requests are made against it, but they look its
// service up again through ServiceOf rather than taking svc_ directly; the methods here read svc_
// and so keep working on the service the object was made with.
class SimObject final : public RefCounted<ITSObject>
{
public:
    explicit SimObject(std::shared_ptr<Service> svc) : svc_(std::move(svc)) {}
    const std::string& Tsid() const { return svc_->tsid; }
    const std::shared_ptr<Service>& Svc() const { return svc_; }

    // Every call makes a new configuration object and hands it over with a count of one, which the
    // caller must release. Two of them share the service but keep their section texts apart.
    HRESULT GetConfig(ITSConfig** config) override
    {
        if (!config) return E_INVALIDARG;
        *config = new SimConfig(svc_);
        (*config)->AddRef();
        return S_OK;
    }
    HRESULT GetConnState(int* state) override
    {
        if (!state) return E_INVALIDARG;
        *state = svc_->connState;
        return S_OK;
    }
    // Success is TRUE here, where the two methods above return S_OK, which is zero: the results of
    // the two kinds cannot be tested in the same way.
    BOOL GetLoginInfo(NXP_LOGIN_INFO* info) override
    {
        if (!info) return FALSE;
        *info = svc_->login;
        return TRUE;
    }
    // accountCalls counts the calls that concern accounts: a walk over three accounts through
    // GetAccountCount and GetAccount adds four.
    int GetAccountCount() override
    {
        ++svc_->accountCalls;
        return static_cast<int>(svc_->accounts.size());
    }
    BOOL GetAccount(int index, AccInfo* acc) override
    {
        // With no record to fill, PeekAccount is not reached, so the comma expression counts the
        // call here instead. Either way one GetAccount adds exactly one to accountCalls.
        const AccInfo* kept = acc ? PeekAccount(index) : (++svc_->accountCalls, nullptr);
        if (!kept) return FALSE;
        *acc = *kept;
        return TRUE;
    }
    // Account i in place (GetAccount copies it out); null where GetAccount fails.
    const AccInfo* PeekAccount(int index)
    {
        // Counted before the index is checked, so failed reads show in the count as well.
        ++svc_->accountCalls;
        if (index < 0 || static_cast<size_t>(index) >= svc_->accounts.size()) return nullptr;
        // An account listed as unreadable is still part of GetAccountCount but fails when read. A
        // loop over the accounts has to step over such a gap and not take the first failure for
        // the end.
        for (int bad : svc_->unreadableAccounts)
            if (bad == index) return nullptr;
        // This points into the service's own list: it is good until that list changes, and has to
        // be copied by whoever wants to keep it longer.
        return &svc_->accounts[static_cast<size_t>(index)];
    }
    // Looks for the answer from the most particular to the most general: first the key
    // "stock|account", then the stock alone, then the credit terms. For stock "1234" and account
    // "77" the keys tried are "1234|77" and "1234"; a null account gives "1234|" and then "1234".
    BOOL QueryStockQuotaXml(LPCSTR stockId, LPCSTR account, CString& reply) override
    {
        std::string stock = stockId ? stockId : "";
        auto it = svc_->quota.find(stock + "|" + (account ? account : ""));
        if (it == svc_->quota.end()) it = svc_->quota.find(stock);
        if (it != svc_->quota.end()) {
            // A stored answer goes out as it stands, even an empty one. It is empty credit terms,
            // further down, that count as no answer.
            reply = it->second.c_str();
            return TRUE;
        }
        // Else the broker's credit terms of the stock, as every quota answer gives them.
        const std::string terms = svc_->CreditQuotaResult(stock, account ? account : "");
        if (terms.empty()) return FALSE;
        reply = terms.c_str();
        return TRUE;
    }
    BOOL QueryStockMarkXml(LPCSTR stockId, CString& reply) override
    {
        // There is one key here, the stock, and nothing to fall back on. On FALSE the caller's
        // reply is left as it was.
        auto it = svc_->mark.find(stockId ? stockId : "");
        if (it == svc_->mark.end()) return FALSE;
        reply = it->second.c_str();
        return TRUE;
    }
    // The status goes to two places: the service's own record and the certificate state filed
    // under the TSID. The CAStatusCheck request reads CA(tsid) and not caStatus, so leaving out
    // the second call would cut it off from this setting.
    void SetCAStatus(int status) override
    {
        svc_->caStatus = status;
        SimSetCAStatus(svc_->tsid, status);
    }
    BOOL GetCAInfo(int accType, NXP_CAINFO* info, LPCSTR) override { return SimGetCAInfo(svc_->tsid, accType, info); }

private:
    std::shared_ptr<Service> svc_;
};

// A list of texts by position. SetCount comes first, because SetValue does not lengthen the list;
// a later SetCount keeps the values that still fit and fills new places with empty texts. A
// general query copies the values when it is made, so changes after that do not reach the request.
class SimParam final : public RefCounted<ITSParam>
{
public:
    HRESULT SetCount(int count) override
    {
        if (count < 0) return E_INVALIDARG;
        values.resize(static_cast<size_t>(count));
        return S_OK;
    }
    HRESULT SetValue(int index, LPCSTR text) override
    {
        // After SetCount(2) the indexes 0 and 1 are taken and 2 is refused.
        if (index < 0 || static_cast<size_t>(index) >= values.size()) return E_INVALIDARG;
        // A null text is stored as an empty one, so the values after it keep their positions.
        values[static_cast<size_t>(index)] = text ? text : "";
        return S_OK;
    }
    std::vector<std::string> values;
};

// The finished answer to one request. MakeAnswer fills it, and the views below read it and hold a
// reference to it. An order or query answer has its records in entries, a multi-account answer has
// them in groups, and a general query answers in text.
class SimResult final : public RefCounted<ITSResult>
{
public:
    int GetErrorCode() override { return code; }
    CString GetErrorNo() override { return CString(errorNo.c_str()); }
    CString GetErrorMsg() override { return CString(errorMsg.c_str()); }
    CString GetText() override { return CString(text.c_str()); }
    CString GetOrderID() override { return CString(orderId.c_str()); }
    std::string orderId;
    int code = 0;
    std::string errorNo, errorMsg, text;
    // MakeView and MakeXView compare this with the kind they are asked for, so records are not
    // read as the type of some other request.
    std::string kind;                       // the request it answers
    std::vector<BookReply::Entry> entries;  // its records
    std::vector<BookReply::Group> groups;   // a multi-account answer's groups
};

// The view of a multi-account answer.
class SimXView final : public RefCounted<ITSResultXMultiOrder>
{
public:
    explicit SimXView(CComPtr<SimResult> res) : res_(std::move(res)) {}
    int GetCount() override { return static_cast<int>(res_->groups.size()); }
    // Fills the array with pointers to the record bytes inside the result, not with copies. They
    // stay good as long as the view or another holder keeps the result. CPtrArray holds plain void
    // pointers, hence the const_cast; the receiver must still only read them.
    BOOL GetGroupRecords(CPtrArray* records, int* market, int g) override
    {
        const auto* grp = Group(g);
        if (!grp || !records) return FALSE;
        // The array is emptied after the checks, so on FALSE the caller still has its earlier
        // contents and market is not written.
        records->RemoveAll();
        for (const auto& e : grp->entries) records->Add(const_cast<char*>(e.record.data()));
        if (market) *market = grp->market;
        return TRUE;
    }
    // FALSE means refused, but also that there is no such group or record. The number of records
    // that GetGroupRecords delivers tells the two apart; code and message are empty for a place
    // that does not exist.
    BOOL IsAccepted(int g, int i) override { return At(g, i) && At(g, i)->accepted; }
    CString GetCode(int g, int i) override { return At(g, i) ? CString(At(g, i)->code.c_str()) : CString(); }
    CString GetMessage(int g, int i) override { return At(g, i) ? CString(At(g, i)->message.c_str()) : CString(); }

private:
    const BookReply::Group* Group(int g) const
    {
        return g >= 0 && static_cast<size_t>(g) < res_->groups.size() ? &res_->groups[static_cast<size_t>(g)] : nullptr;
    }
    const BookReply::Entry* At(int g, int i) const
    {
        const auto* grp = Group(g);
        return grp && i >= 0 && static_cast<size_t>(i) < grp->entries.size() ? &grp->entries[static_cast<size_t>(i)]
                                                                             : nullptr;
    }
    CComPtr<SimResult> res_;
};

// A typed view of a result's records; it holds the result so the records stay.
template <class R>
class SimView final : public RefCounted<ITSResultRecords<R>>
{
public:
    explicit SimView(CComPtr<SimResult> res) : res_(std::move(res)) {}
    int GetCount() override { return static_cast<int>(res_->entries.size()); }
    const R* GetRecord(int i) override
    {
        const auto* e = At(i);
        // The bytes are handed out as an R when their length is exactly that of R. Any other
        // length gives null, although GetCount counts the entry, so a null can come back for an
        // index inside the range too.
        return e && e->record.size() == sizeof(R) ? reinterpret_cast<const R*>(e->record.data()) : nullptr;
    }
    BOOL IsAccepted(int i) override { return At(i) && At(i)->accepted; }
    CString GetCode(int i) override { return At(i) ? CString(At(i)->code.c_str()) : CString(); }
    CString GetMessage(int i) override { return At(i) ? CString(At(i)->message.c_str()) : CString(); }

private:
    const BookReply::Entry* At(int i) const
    {
        return i >= 0 && static_cast<size_t>(i) < res_->entries.size() ? &res_->entries[static_cast<size_t>(i)] : nullptr;
    }
    CComPtr<SimResult> res_;
};

// Declared ahead because the two need each other: the request's Send and Abandon call these
// functions, while the table of pending answers behind them holds pointers to requests.
class SimRequest;
void Schedule(DWORD delayMs, CComPtr<SimRequest> req, CComPtr<ITSObject> obj, const NXP_NOTIFYPARAM& notify);
void Unschedule(SimRequest* req);

}  // namespace

namespace {

// Whether two text fields of one width hold the same text: the bytes up to the
// first zero, or the whole width, alike; what lies past the zero is no part of
// it. Eight bytes at a step, as the texts are short and the fields wide.
template <size_t N>
bool SameText(const char (&a)[N], const char (&b)[N])
{
    // The test below needs the first character in the lowest byte of the loaded number, which
    // holds on a little-endian machine.
    static_assert(std::endian::native == std::endian::little);
    size_t at = 0;
    for (; at + 8 <= N; at += 8) {
        uint64_t x, y;
        std::memcpy(&x, a + at, 8);
        std::memcpy(&y, b + at, 8);
        // The top bit of x's first zero byte is the lowest bit set here (bytes
        // above it may be marked wrongly, and are not read).
        const uint64_t zero = (x - 0x0101010101010101u) & ~x & 0x8080808080808080u;
        // The mask covers everything up to and including the first zero byte. For x = "AB" the
        // zero is byte 2, the lowest mark is bit 23, and zero ^ (zero - 1) is 0xFFFFFF: three
        // bytes are compared. As the closing zero is among them, a y of "ABC" differs and garbage
        // after the zero does not matter.
        if (zero) return ((x ^ y) & (zero ^ (zero - 1))) == 0;
        // x has no zero in these eight bytes, so they are all text; a y that ended here would
        // differ as well.
        if (x != y) return false;
    }
    // The rest of a width that is no multiple of eight: a field of 20 bytes takes two steps above
    // and leaves four bytes here, one of 16 leaves none.
    for (; at < N; ++at) {
        // The difference is tested before the zero, so reaching a zero means both texts end at
        // this byte.
        if (a[at] != b[at]) return false;
        if (a[at] == 0) return true;
    }
    return true;
}

}  // namespace

bool SameAccount(const NXP_ACCOUNT_INFO& a, const NXP_ACCOUNT_INFO& b)
{
    // The sum equals the size of the record as long as it has no other field and no padding. A
    // field added to the record stops the build here; it then has to go into this sum and also
    // into the comparison below, which the assertion cannot check for itself.
    static_assert(sizeof a == sizeof a.szUserID + sizeof a.szAccID + sizeof a.szAccKey + sizeof a.szPassword +
                                  sizeof a.szAccText + sizeof a.nAccType + sizeof a.szCode + sizeof a.szSSID +
                                  sizeof a.szCAUserID + sizeof a.szSID,
                  "every field of the record is compared");
    // The integer is compared first, as the cheapest test, and the first difference ends the work.
    // The order has no effect on the result.
    return a.nAccType == b.nAccType && SameText(a.szAccID, b.szAccID) && SameText(a.szAccKey, b.szAccKey) &&
           SameText(a.szUserID, b.szUserID) && SameText(a.szPassword, b.szPassword) &&
           SameText(a.szAccText, b.szAccText) && SameText(a.szCode, b.szCode) && SameText(a.szSSID, b.szSSID) &&
           SameText(a.szCAUserID, b.szCAUserID) && SameText(a.szSID, b.szSID);
}

// Gives one shared copy to callers that pass the same account one after another. It remembers the
// last account alone: for A, A, B, A the second call gets the first copy, B gets a new one, and
// the last A is copied afresh. The record is const because several holders share it, so no holder
// can change the account of another.
std::shared_ptr<const NXP_ACCOUNT_INFO> ShareAccount(const NXP_ACCOUNT_INFO& acc)
{
    // A weak pointer, so that this memory keeps no account alive by itself. Once the last holder
    // lets go, lock() gives null and the next call makes a new copy. Nothing guards the variable:
    // it relies on the single thread that the requests are made on.
    static std::weak_ptr<const NXP_ACCOUNT_INFO> last;
    if (auto kept = last.lock(); kept && SameAccount(*kept, acc)) return kept;
    auto made = std::make_shared<const NXP_ACCOUNT_INFO>(acc);
    last = made;
    return made;
}

LoggedAccount& LoggedAccount::operator=(const NXP_ACCOUNT_INFO& acc)
{
    // Replaces the pointer instead of writing through it, so others that share the earlier copy
    // keep their account.
    info = ShareAccount(acc);
    return *this;
}

namespace {

// Request records are kept by serial number so that a Reset of the log while a
// request lives cannot leave it pointing at a dead record.
RequestRecord* Record(size_t serial)
{
    // The callers look the record up again for each note and test it for null. A request whose
    // record is gone goes on working and is just not noted any more.
    auto& log = Sim().Requests();
    return serial < log.size() ? &log[serial] : nullptr;
}

// What a query request does to the book when the broker takes it.
using BookWork = std::function<BookReply(Service&, const std::vector<std::string>& accounts)>;
// What an order request (or a group of a multi-account request) does to the
// book when the broker takes it: it reads its records from their kept copy.
using RecordWork = BookReply (*)(Service&, const RecordList& records);

// A request passes through fixed stages: the maker files a log record, accounts or groups are
// added, it may be signed, and then it is sent once. Send does the work on the book and schedules
// the notice; MakeAnswer builds the result when the notice is due, and GetResult hands it out from
// then on. Accounts and groups must be in place before Send, since that is when the work reads
// them.
class SimRequest final : public RefCounted<ITSRequest>
{
public:
    // A general query by name; with work, a query of the book; with records
    // and the work that reads them, an order request. The kind of the last
    // two doubles as their name for the broker's answer settings.
    SimRequest(std::shared_ptr<Service> svc, std::string_view name, std::vector<std::string>&& params,
               BookWork work = nullptr, RecordWork recordWork = nullptr, RecordList records = {})
        : svc_(std::move(svc)), name_(name), recordWork_(recordWork), records_(std::move(records)),
          work_(std::move(work)), firstParam_(params.empty() ? std::string() : params.front())
    {
        // Made for every request: the log's record takes its texts straight
        // from the request's.
        auto& log = Sim().Requests();
        // An order or book query is logged under its own name, a general query under
        // "MIXQueryData" with its own name beside it. The parameters are moved away here, which is
        // why firstParam_ is copied earlier, in the initialiser list.
        log.emplace_back(svc_->tsid, Book() ? std::string_view(name_) : std::string_view("MIXQueryData"), name_,
                         std::move(params), records_);
        serial_ = log.size() - 1;
    }

    // Returns 0 for success and -1 for failure, as do Send and the signing methods: not a BOOL.
    // Repeated calls add accounts to the list that a book query is given, while the log record
    // shows the last one. Of the account, the request itself keeps the number alone.
    int SetAccount(const NXP_ACCOUNT_INFO* acc) override
    {
        if (!acc || Sim().AnswerFor(name_).mode == Answer::RefuseAccount) return -1;
        if (auto* r = Record(serial_)) {
            r->accountSet = true;
            r->account = *acc;
        }
        accounts_.push_back(FieldText(acc->szAccID, sizeof acc->szAccID));
        return 0;
    }

    // The broker's answer setting is read at this moment, so a change made since the request was
    // created counts. A refused Send leaves sent_ false and may be tried again; after an accepted
    // one, a second Send is -1.
    int Send(const NXP_NOTIFYPARAM* notify) override
    {
        Answer a = Sim().AnswerFor(name_);
        if (!notify || a.mode == Answer::RefuseSend || sent_) return -1;
        sent_ = true;
        if (auto* r = Record(serial_)) {
            r->sent = true;
            r->notify = *notify;
        }
        // The caller is told that the request was taken, but nothing else happens: the book is not
        // touched, no message comes and GetResult stays FALSE.
        if (a.mode == Answer::Never) return 0;
        outcome_ = std::make_unique<Outcome>();
        outcome_->answer = a;
        // The broker acts on the request when it takes it; the answer may come later.
        BookReply& reply = outcome_->reply;
        // With an error code set, the work is skipped and the book stays as it was; MakeAnswer
        // reports the error instead.
        if (a.errorCode == 0) {
            // The groups are tested first because a multi-account request also carries a work_, an
            // empty one that would answer without doing the groups. A request to which no group
            // was added does end up there and gets an empty reply.
            if (groups_) {
                for (size_t i = 0; i < groups_->size(); ++i) {
                    const RequestRecord::Group& g = (*groups_)[i];
                    // The groups run in the order they were added, each seeing what the earlier
                    // ones did to the book. The index serves both lists, which AddGroup keeps the
                    // same length.
                    BookReply one = groupWork_[i](*svc_, g.records);
                    reply.groups.push_back({g.market, std::move(one.entries)});
                }
            } else if (recordWork_) {
                reply = recordWork_(*svc_, records_);
            } else if (work_) {
                reply = work_(*svc_, accounts_);
            }
        }
        // The pointer passed here keeps the request alive while its answer is waiting, even if the
        // host lets go of it. With no delay the notice is posted before Send returns, so outcome_
        // has to be complete by now. As it is posted and not sent, the receiver sees it when its
        // message loop next runs.
        Schedule(a.delayMs, CComPtr<SimRequest>(this), nullptr, *notify);
        return 0;
    }

    // Signs one group of a multi-account request by its index and notes it in the log when that
    // worked. A simulated refusal leaves an error code and a text to read; a group out of range is
    // -1 and leaves both as they were. The unnamed arguments are not used.
    int SignGroup(ICAPlugin* plugin, LPCSTR, LPCSTR, LPCSTR module, BYTE*, NXP_CADataType type, int group) override
    {
        if (Refused("SignGroup")) return -1;
        if (group < 0 || group >= GetGroupCount()) return -1;
        const int r = SimSign(svc_->tsid, plugin, module, group, type, errorText_, errorCode_);
        if (r < 0) return r;
        if (auto* rec = Record(serial_)) rec->signedGroups.push_back(group);
        return r;
    }
    int SignAll(ICAPlugin* plugin, LPCSTR, LPCSTR, LPCSTR module, BYTE*, NXP_CADataType type) override
    {
        if (Refused("SignAll")) return -1;
        // The -1 in the place of the group stands for the whole request. There is no check of the
        // group count, so requests without groups can be signed here.
        const int r = SimSign(svc_->tsid, plugin, module, -1, type, errorText_, errorCode_);
        if (r < 0) return r;
        if (auto* rec = Record(serial_)) rec->signedAll = true;
        return r;
    }
    CString GetErrorText() override { return CString(errorText_.c_str()); }
    int GetErrorCode() override { return errorCode_; }
    // Zero for a request without groups, which makes SignGroup and GetGroupAccount fail for it at
    // any index.
    int GetGroupCount() override { return groups_ ? static_cast<int>(groups_->size()) : 0; }
    int GetGroupAccount(int index, NXP_ACCOUNT_INFO* acc) override
    {
        if (!acc || index < 0 || index >= GetGroupCount()) return -1;
        *acc = *(*groups_)[static_cast<size_t>(index)].account;
        return 0;
    }

    // One account group of a multi-account request: its records (count of
    // size bytes) and the work they do to the book when the request is sent.
    bool AddGroup(int market, int key, const NXP_ACCOUNT_INFO* acc, const void* recs, size_t size, size_t count,
                  RecordWork work)
    {
        // The groups' work is done during Send, so one added afterwards would never be carried
        // out; it is refused instead.
        if (sent_ || !work) return false;
        // The groups are the log's as well: its record shares the list. A
        // list's orders come a group each: the groups start with room for a
        // few, rather than being moved over at each of the first adds.
        if (!groups_) {
            groups_ = std::make_shared<std::vector<RequestRecord::Group>>();
            groups_->reserve(kFirstGroups);
            groupWork_.reserve(kFirstGroups);
            // The log record needs the list just once: both point to the same one, so groups added
            // later show there too.
            if (auto* r = Record(serial_)) r->groupList = groups_;
        }
        std::vector<RequestRecord::Group>& groups = *groups_;
        RequestRecord::Group& g = groups.emplace_back();
        g.market = market;
        g.key = key;
        // Groups of one account follow one another (every order its own
        // group, with index keys): the last group's copy is the same account.
        static const NXP_ACCOUNT_INFO kNone{};
        // A group without an account gets an all-zero record, so the account pointer of a finished
        // group is not null and GetGroupAccount can copy from it without a test.
        const NXP_ACCOUNT_INFO& a = acc ? *acc : kNone;
        // The new group is already in the list, so the one before it is at size - 2: for the
        // second group that is index 0. The first group has none before it and goes to
        // ShareAccount.
        if (groups.size() > 1 && SameAccount(*groups[groups.size() - 2].account, a))
            g.account = groups[groups.size() - 2].account;
        else
            g.account = ShareAccount(a);
        // The bytes are copied, so the caller's array need not outlive the call.
        g.records = Sim().KeepRecords(recs, size, count);
        // Must be added for every group, in the same order: Send finds the work of a group by the
        // group's index.
        groupWork_.push_back(work);
        return true;
    }
    // The channel a general query took, as the broker's log shows it.
    void SetKind(const char* kind)
    {
        // Changes what the log shows and nothing else; name_ still selects the answer setting and
        // the reply.
        if (auto* r = Record(serial_)) r->kind = kind;
    }
    void SetChannel(int channel)
    {
        if (auto* r = Record(serial_)) r->channel = channel;
    }

    // Normally takes the waiting answer out of the timer table, so no notice comes. With
    // lateAfterAbandon set the timer is left running and the notice goes out all the same, for a
    // host that has to cope with one. Unschedule comes last because it may drop a reference to
    // this very request.
    void Abandon() override
    {
        abandoned_ = true;
        if (auto* r = Record(serial_)) r->abandoned = true;
        if (!outcome_ || !outcome_->answer.lateAfterAbandon) Unschedule(this);
    }

    // FALSE until the notice has been made, also for a request that was not sent. After that each
    // call gives the same result with one more reference, which the caller must release.
    BOOL GetResult(ITSResult** result) override
    {
        if (!result) return FALSE;
        *result = nullptr;
        if (!outcome_ || !outcome_->result) return FALSE;
        *result = outcome_->result;
        outcome_->result->AddRef();
        return TRUE;
    }

    // The answer is made when the notice goes out. False when abandoned.
    bool MakeAnswer()
    {
        // False tells Deliver to post nothing. The setting for late answers is tested here as well
        // as in Abandon, so both agree on an abandoned request.
        if (!outcome_ || (abandoned_ && !outcome_->answer.lateAfterAbandon)) return false;
        auto* res = new SimResult;
        // The smart pointer takes the object at once and gives it its first reference; res is used
        // just to fill it in.
        outcome_->result = res;
        const auto& a = outcome_->answer;
        const BookReply& reply = outcome_->reply;
        auto q = svc_->queries.find(name_);
        res->kind = name_;
        // The first case that fits decides: a set error, then the book's reply, then a set text,
        // then the text stored for this query name, then the quotas worked out from the broker's
        // data. A text stored under "eQueryQuota" therefore takes the place of the computed one.
        if (a.errorCode != 0) {
            res->code = a.errorCode;
            // Without a number text of its own, the code is written out: 12 becomes "12".
            res->errorNo = a.errorNo.empty() ? std::to_string(a.errorCode) : a.errorNo;
            res->errorMsg = a.errorMsg;
        } else if (Book()) {
            res->code = reply.errorCode;
            res->errorNo = reply.errorNo;
            res->errorMsg = reply.errorMsg;
            res->entries = reply.entries;
            res->groups = reply.groups;
            // A negative setting counts as none. Three entries with a drop of 1 leave two; with a
            // drop of 5 they leave none, where a plain unsigned subtraction would wrap around.
            const size_t drop = static_cast<size_t>(std::max(a.dropRecords, 0));
            res->entries.resize(res->entries.size() > drop ? res->entries.size() - drop : 0);
            // Repeats the last entry that is left; an empty list stays empty. Entries A and B with
            // a drop of 1 and an extra of 2 become A, A, A. Neither setting touches the groups of
            // a multi-account answer.
            for (int i = 0; i < a.extraRecords && !res->entries.empty(); ++i)
                res->entries.push_back(res->entries.back());
            // For a book request the set text is added to the records, while for a general query
            // it is the whole answer.
            if (a.hasText) res->text = a.text;
        } else if (a.hasText) {
            res->text = a.text;
        } else if (q != svc_->queries.end()) {
            // This text is read when the answer is made, so for a delayed answer a change after
            // Send still shows, unlike a book reply, which was fixed in Send.
            res->text = q->second;
        } else if (name_ == "eQueryQuota") {
            res->text = svc_->TradingQuotaReply(accounts_.empty() ? std::string() : accounts_.front());
        } else if (name_ == "eQuota2" && !svc_->credit.empty()) {
            // The stock asked for, for the account the request names.
            res->text = svc_->CreditQuotaReply(firstParam_, accounts_.empty() ? std::string() : accounts_.front());
        } else {
            // An unknown query name does not fail in Send: the notice goes out as usual and the
            // error is found in the result.
            res->code = 9003;
            res->errorNo = "9003";
            res->errorMsg = "未支援的功能";
        }
        if (auto* r = Record(serial_)) r->answered = true;
        return true;
    }

private:
    static constexpr size_t kFirstGroups = 4;
    // What a sent request holds for its answer: made when the broker takes
    // it, as most requests are made, checked and let go unsent.
    struct Outcome {
        vx::nxsim::Answer answer;
        BookReply reply;
        CComPtr<ITSResult> result;
    };
    // An order or query request, rather than a general query by name.
    bool Book() const { return work_ || recordWork_; }
    bool Refused(const char* what)
    {
        if (Sim().AnswerFor(name_).mode != Answer::RefuseSign) return false;
        // Stays set after a later success here, so these values are meaningful after a signing
        // call that returned a negative number.
        errorCode_ = -1;
        errorText_ = std::string(what) + ": 簽章失敗";
        return true;
    }
    std::shared_ptr<Service> svc_;
    std::string name_;
    size_t serial_ = 0;
    bool sent_ = false;
    bool abandoned_ = false;
    RecordWork recordWork_ = nullptr;
    RecordList records_;
    BookWork work_;
    std::vector<std::string> accounts_;
    std::string firstParam_;  // a general query's first value: the stock of "eQuota2"
    // A multi-account request's groups, one per add call, shared with the
    // log's record (null until the first), and the work of each. The account
    // is a large record: the groups of one account share one copy, also with
    // those of the requests that follow on it.
    std::shared_ptr<std::vector<RequestRecord::Group>> groups_;
    std::vector<RecordWork> groupWork_;
    int errorCode_ = 0;
    std::string errorText_;
    // Null until a Send that will be answered; Abandon, GetResult and MakeAnswer take null to mean
    // that there is nothing to deliver.
    std::unique_ptr<Outcome> outcome_;
};

// ---- posting ----------------------------------------------------------------

struct Pending {
    // One of the two pointers is set: req for the answer to a request, obj for a service object
    // that is to be posted. Deliver tells the cases apart by req.
    CComPtr<SimRequest> req;
    CComPtr<ITSObject> obj;
    NXP_NOTIFYPARAM notify{};
};

struct ProxyState {
    HWND hwnd = nullptr;
    // The waiting answers by timer number, which is the number that WM_TIMER brings back.
    std::map<UINT_PTR, Pending> pending;
    // Counts up from 1 and numbers are not given again. A WM_TIMER already in the queue when its
    // timer is killed still arrives, and with a number used twice it would set off somebody else's
    // answer.
    UINT_PTR nextTimer = 1;
    // The table holds its own reference, so a service object lives on between two requests for it
    // until the proxy is reset.
    std::map<std::string, CComPtr<ITSObject>> objects;  // one per service, by TSID
};

ProxyState& State()
{
    static ProxyState s;
    return s;
}

void Deliver(Pending& p)
{
    if (p.req) {
        // The notice carries no pointer, just the caller's cookie; the receiver fetches the result
        // from its own request. An answer that is abandoned makes no message.
        if (p.req->MakeAnswer()) PostMessageA(p.notify.hWnd, p.notify.uMsg, 0, p.notify.lCookie);
        return;
    }
    // The posted message carries one reference that its receiver owns.
    ITSObject* obj = p.obj.Detach();
    // Detach gives the reference up without releasing it, so it now belongs to the message. If the
    // message cannot be posted there is no receiver to release it, and it has to be dropped here.
    if (!PostMessageA(p.notify.hWnd, p.notify.uMsg, reinterpret_cast<WPARAM>(obj), p.notify.lCookie))
        obj->Release();
}

LRESULT ProxyWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_TIMER) {
        // Windows timers repeat until they are killed, while an answer is due once.
        KillTimer(hwnd, wParam);
        auto& st = State();
        auto it = st.pending.find(wParam);
        if (it != st.pending.end()) {
            // The entry is taken out of the table before it is delivered. A number that is no
            // longer there, such as that of an abandoned request, is passed over quietly.
            Pending p = std::move(it->second);
            st.pending.erase(it);
            Deliver(p);
        }
        return 0;
    }
    return DefWindowProcA(hwnd, msg, wParam, lParam);
}

// Makes the window when the first delayed answer needs it, and again after it was destroyed.
// WM_TIMER goes to the thread that created the window, so this has to run on a thread with a
// message loop or the delayed answers do not arrive.
HWND ProxyWindow()
{
    auto& st = State();
    if (st.hwnd && IsWindow(st.hwnd)) return st.hwnd;
    // The class is registered once and survives NXPFini, which destroys just the window. A failed
    // registration leaves this false, so the next call tries again.
    static bool registered = false;
    if (!registered) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ProxyWndProc;
        wc.lpszClassName = "VxNXProxySim";
        registered = RegisterClassA(&wc) != 0;
    }
    // Without WS_VISIBLE and with no size it does not appear on the screen. A failure gives null,
    // which Schedule deals with.
    st.hwnd = CreateWindowExA(0, "VxNXProxySim", "", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    return st.hwnd;
}

void Schedule(DWORD delayMs, CComPtr<SimRequest> req, CComPtr<ITSObject> obj, const NXP_NOTIFYPARAM& notify)
{
    // From here on the references are held by p, whichever way out is taken below.
    Pending p{std::move(req), std::move(obj), notify};
    if (delayMs == 0) {
        Deliver(p);
        return;
    }
    auto& st = State();
    HWND hwnd = ProxyWindow();
    UINT_PTR id = st.nextTimer++;
    if (!hwnd || !SetTimer(hwnd, id, delayMs, nullptr)) {
        Deliver(p);  // no clock to wait on: answer now rather than never
        return;
    }
    // Entered after SetTimer has succeeded. That is early enough, because WM_TIMER is handled when
    // the thread gets back to its message loop and not during this function.
    st.pending.emplace(id, std::move(p));
}

void Unschedule(SimRequest* req)
{
    auto& st = State();
    for (auto it = st.pending.begin(); it != st.pending.end();) {
        if (it->second.req.get() == req) {
            // The timer is stopped while its number is still at hand; erase then gives the next
            // position, as the erased one can no longer be stepped from.
            if (st.hwnd) KillTimer(st.hwnd, it->first);
            it = st.pending.erase(it);
        } else {
            ++it;
        }
    }
}

// The first service of the TSID (case ignored); mine, when given, is the
// object's own service: found by its address before its TSID is compared.
std::shared_ptr<Service> FindNoCase(LPCSTR tsid, const Service* mine = nullptr)
{
    // A null or empty TSID finds nothing, whatever the services are called.
    if (!tsid || !*tsid) return nullptr;
    // The tests go from the cheapest to the dearest and any one of them is enough. The list is
    // walked in order, so with two services of the same TSID the first one is found.
    for (const auto& s : Sim().Services())
        if (s.get() == mine || s->tsid == tsid || vx::big5::CompareNoCase(s->tsid, tsid) == 0) return s;
    return nullptr;
}

// The object's service while the broker still has it (or one of its TSID).
std::shared_ptr<Service> ServiceOf(ITSObject* obj)
{
    // Null for a null object, one of another maker, or one whose TSID the broker no longer has; no
    // request can then be made on it. If the broker has been given a new service with the same
    // TSID, an old object gets the new one, not the one it was made with.
    auto* sim = As<SimObject>(obj);
    return sim ? FindNoCase(sim->Tsid().c_str(), sim->Svc().get()) : nullptr;
}

// Makes an order or query request of the given kind on the object's service:
// a query's work, or an order request's records and the work that reads them.
BOOL MakeRequest(ITSObject* obj, ITSRequest** request, const char* kind, BookWork work, RecordWork recordWork,
                 RecordList records)
{
    if (!request) return FALSE;
    *request = nullptr;
    auto svc = ServiceOf(obj);
    // A refusal set for this kind ends here with a null request, before anything is logged.
    if (!svc || Sim().AnswerFor(kind).mode == Answer::RefuseMake) return FALSE;
    *request = new SimRequest(std::move(svc), kind, {}, std::move(work), recordWork, std::move(records));
    (*request)->AddRef();
    return TRUE;
}

BOOL MakeBookRequest(ITSObject* obj, ITSRequest** request, const char* kind, BookWork work)
{
    return MakeRequest(obj, request, kind, std::move(work), nullptr, {});
}

// An order request: one copy of its records, kept for inspection and read
// by its work when the request is sent.
template <class R>
BOOL MakeRecordRequest(ITSObject* obj, ITSRequest** request, const char* kind, const R* recs, int count,
                       RecordWork work)
{
    // Refusing an empty list here is what lets the works below read record 0 without a check.
    if (!recs || count <= 0) return FALSE;
    return MakeRequest(obj, request, kind, nullptr, work, Sim().KeepRecords(recs, sizeof(R), static_cast<size_t>(count)));
}

// An add call of a multi-account request: the group's records and account.
template <class R>
BOOL AddGroup(ITSRequest* multi, int market, const R* recs, int count, const NXP_ACCOUNT_INFO* acc, int key,
              RecordWork work)
{
    // A group can be added to the proxy's own requests alone; null or an object of another maker
    // gives FALSE.
    auto* req = As<SimRequest>(multi);
    if (!req || !recs || count <= 0) return FALSE;
    return req->AddGroup(market, key, acc, recs, sizeof(R), static_cast<size_t>(count), work) ? TRUE : FALSE;
}

BOOL MakeXView(ITSResult* answer, const char* kind, ITSResultXMultiOrder** view)
{
    if (!view) return FALSE;
    *view = nullptr;
    auto* res = As<SimResult>(answer);
    // The kind has to match to the letter. It is what separates the answer to a multi-account
    // order from that to a multi-account cancel, which share this view.
    if (!res || res->kind != kind) return FALSE;
    *view = new SimXView(CComPtr<SimResult>(res));
    (*view)->AddRef();
    return TRUE;
}

// R comes from the type of view the caller passes. The kind must be the same text that the
// matching NXPRequest_ function used: if the two differ, every answer of that request is refused
// here. The length check in SimView::GetRecord is a second guard on the same matter.
template <class R>
BOOL MakeView(ITSResult* answer, const char* kind, ITSResultRecords<R>** view)
{
    if (!view) return FALSE;
    *view = nullptr;
    auto* res = As<SimResult>(answer);
    if (!res || res->kind != kind) return FALSE;
    *view = new SimView<R>(CComPtr<SimResult>(res));
    (*view)->AddRef();
    return TRUE;
}

}  // namespace

// Drops what the proxy holds for the broker's services (Reset).
void ResetProxyState()
{
    // Timers are stopped while the table still has their numbers, then the table is emptied.
    // Requests waiting there get no notice. Objects the host holds references to live on; the
    // proxy just lets go of its own. The window stays for later use.
    auto& st = State();
    for (auto& [id, p] : st.pending)
        if (st.hwnd) KillTimer(st.hwnd, id);
    st.pending.clear();
    st.objects.clear();
    ResetCA();
}

}  // namespace vx::nxsim

using namespace vx::nxsim;

BOOL NXPInit(HWND hWnd, LPCSTR config, int)
{
    Broker& b = Sim();
    std::string text = config ? config : "";
    // An empty configuration is refused without loading. The broker is marked as started, and the
    // start counted, after a load that worked.
    if (text.empty() || !b.Load(text)) return FALSE;
    b.started = true;
    b.owner = hWnd;
    b.lastConfig = text;
    ++b.initCount;
    return TRUE;
}

void NXPFini()
{
    Broker& b = Sim();
    auto& st = State();
    // Comes before the window is destroyed, because stopping the timers needs its handle. Clearing
    // the handle afterwards makes ProxyWindow create a new window after the next NXPInit.
    ResetProxyState();
    if (st.hwnd && IsWindow(st.hwnd)) DestroyWindow(st.hwnd);
    st.hwnd = nullptr;
    b.started = false;
    b.owner = nullptr;
    ++b.finiCount;
}

int NXPGetTSCount()
{
    return static_cast<int>(Sim().Services().size());
}

BOOL NXPGetTSInfo(int index, NXP_TSINFO* info)
{
    auto& svcs = Sim().Services();
    if (!info || index < 0 || static_cast<size_t>(index) >= svcs.size()) return FALSE;
    const auto& s = *svcs[static_cast<size_t>(index)];
    // Such a service is counted by NXPGetTSCount but cannot be read, so a caller walking the list
    // has to go on after a FALSE.
    if (!s.infoReadable) return FALSE;
    CopyField(info->szTSID, sizeof info->szTSID, s.tsid);
    CopyField(info->szName, sizeof info->szName, s.name);
    return TRUE;
}

// TRUE means that the request was accepted, not that the object is there. With immediate delivery
// *obj is set; with posted delivery it stays null and the object comes in the WPARAM of the
// notice; with Never it stays null and nothing follows.
BOOL NXPGetTSObject(LPCSTR tsid, ITSObject** obj, const NXP_NOTIFYPARAM* notify)
{
    if (!obj) return FALSE;
    *obj = nullptr;
    auto svc = FindNoCase(tsid);
    Broker& b = Sim();
    if (!svc || b.GetObjectDelivery() == ObjectDelivery::Refuse) return FALSE;
    // Filed under the service's own spelling of the TSID, not the caller's, so "abc" and "ABC"
    // lead to the same object.
    auto& held = State().objects[svc->tsid];
    if (!held) held = new SimObject(svc);
    switch (b.GetObjectDelivery()) {
    case ObjectDelivery::Immediate:
        *obj = held;
        held->AddRef();
        return TRUE;
    case ObjectDelivery::Posted:
        if (!notify) return FALSE;
        // Passing held makes a second reference beside the table's; it is the one that travels
        // with the message and that the receiver releases.
        Schedule(b.GetObjectDelay(), nullptr, held, *notify);
        return TRUE;
    // Refuse has already returned above and stands here so that the switch names it too.
    case ObjectDelivery::Never:
    case ObjectDelivery::Refuse:
        break;
    }
    return TRUE;
}

// The caller must use the pointer returned and not its own copy: for the proxy's object it points
// into the service and copy is not written. For an object of another maker, copy is filled and
// returned, and without a copy the result is null.
const AccInfo* NXPPeekAccount(ITSObject* obj, int index, AccInfo* copy)
{
    if (auto* sim = As<SimObject>(obj)) return sim->PeekAccount(index);
    return obj && copy && obj->GetAccount(index, copy) ? copy : nullptr;
}

BOOL NXPCreateTSParam(ITSParam** param)
{
    if (!param) return FALSE;
    *param = new SimParam;
    (*param)->AddRef();
    return TRUE;
}

BOOL NXPRequest_MIXQueryData(ITSObject* obj, ITSRequest** request, LPCSTR name, ITSParam* param)
{
    if (!request) return FALSE;
    *request = nullptr;
    if (!name) return FALSE;
    auto svc = ServiceOf(obj);
    // The refusal is looked up under the name of the query, such as "eQuota2", so single general
    // queries can be set to fail.
    if (!svc || Sim().AnswerFor(name).mode == Answer::RefuseMake) return FALSE;
    std::vector<std::string> values;
    // Parameters are optional: null, or an object of another maker, counts as none.
    if (auto* p = As<SimParam>(param)) values = p->values;
    *request = new SimRequest(svc, name, std::move(values));
    (*request)->AddRef();
    return TRUE;
}

BOOL NXPRequest_MIXHKQueryData(ITSObject* obj, ITSRequest** request, LPCSTR name, ITSParam* param)
{
    if (!NXPRequest_MIXQueryData(obj, request, name, param)) return FALSE;
    // The request was made one line above as a SimRequest, so the plain cast holds. Just the log
    // tells this query from the other; both are answered the same way.
    static_cast<SimRequest*>(*request)->SetKind("MIXHKQueryData");
    return TRUE;
}

// ---- orders and their queries -------------------------------------------------
// Each request keeps a copy of its records: the caller's may be gone when it is sent.

BOOL NXPRequest_NewOrder(ITSObject* obj, ITSRequest** request, const NXP_NEWORDER_INFO* rec)
{
    if (!rec) return FALSE;
    // The work captures nothing, which is what lets it be passed as a plain function pointer. It
    // reads the record back from the request's own copy, so the type given to At must be the type
    // that was stored. The other order requests follow the same pattern.
    return MakeRecordRequest(obj, request, "NewOrder", rec, 1,
                           [](Service& s, const RecordList& r) { return BookNewOrder(s, r.At<NXP_NEWORDER_INFO>(0)); });
}

BOOL NXPRequest_TFXNewOrder(ITSObject* obj, ITSRequest** request, const NXP_TFX_NEWORDER_INFO* rec)
{
    if (!rec) return FALSE;
    return MakeRecordRequest(obj, request, "TFXNewOrder", rec, 1,
                           [](Service& s, const RecordList& r) {
                               return BookNewOrder(s, r.At<NXP_TFX_NEWORDER_INFO>(0));
                           });
}

BOOL NXPRequest_ChangeOrder(ITSObject* obj, ITSRequest** request, const NXP_CHANGEORDER_INFO* rec)
{
    if (!rec) return FALSE;
    return MakeRecordRequest(obj, request, "ChangeOrder", rec, 1,
                           [](Service& s, const RecordList& r) {
                               return BookChange(s, r.At<NXP_CHANGEORDER_INFO>(0));
                           });
}

BOOL NXPRequest_TFXChangeOrder(ITSObject* obj, ITSRequest** request, const NXP_TFX_CHANGEORDER_INFO* rec)
{
    if (!rec) return FALSE;
    return MakeRecordRequest(obj, request, "TFXChangeOrder", rec, 1,
                           [](Service& s, const RecordList& r) {
                               return BookChange(s, r.At<NXP_TFX_CHANGEORDER_INFO>(0), false);
                           });
}

BOOL NXPRequest_TFXChangeOrderPrice(ITSObject* obj, ITSRequest** request, const NXP_TFX_CHANGEORDER_INFO* rec)
{
    if (!rec) return FALSE;
    return MakeRecordRequest(obj, request, "TFXChangeOrderPrice", rec, 1,
                           [](Service& s, const RecordList& r) {
                               // The same record type and function as TFXChangeOrder; the last
                               // argument is true here and false there.
                               return BookChange(s, r.At<NXP_TFX_CHANGEORDER_INFO>(0), true);
                           });
}

BOOL NXPRequest_DelMultiOrderAll(ITSObject* obj, ITSRequest** request, int count, const NXP_CHANGEORDER_INFO* recs)
{
    if (count <= 0 || !recs) return FALSE;
    return MakeRecordRequest(obj, request, "DelMultiOrderAll", recs, count,
                           [](Service& s, const RecordList& r) {
                               // One request cancels the whole list, and the work gets all its
                               // records together.
                               return BookCancel(s, r.All<NXP_CHANGEORDER_INFO>());
                           });
}

BOOL NXPRequest_TFXDelMultiOrder(ITSObject* obj, ITSRequest** request, int count, const NXP_TFX_CHANGEORDER_INFO* recs)
{
    if (count <= 0 || !recs) return FALSE;
    return MakeRecordRequest(obj, request, "TFXDelMultiOrder", recs, count,
                           [](Service& s, const RecordList& r) {
                               return BookCancel(s, r.All<NXP_TFX_CHANGEORDER_INFO>());
                           });
}

BOOL NXPRequest_QueryAll(ITSObject* obj, ITSRequest** request, const NXP_QUERY_INFO* rec)
{
    if (!rec) return FALSE;
    // The record must be present but its contents are not read: the accounts come from the
    // SetAccount calls made before Send. The first flag is true for the two TFX queries, the
    // second for the two match queries.
    return MakeBookRequest(obj, request, "QueryAll",
                           [](Service& s, const std::vector<std::string>& a) { return BookQuery(s, false, false, a); });
}

BOOL NXPRequest_QueryMatch(ITSObject* obj, ITSRequest** request, const NXP_QUERY_INFO* rec)
{
    if (!rec) return FALSE;
    return MakeBookRequest(obj, request, "QueryMatch",
                           [](Service& s, const std::vector<std::string>& a) { return BookQuery(s, false, true, a); });
}

BOOL NXPRequest_TFXQueryAll(ITSObject* obj, ITSRequest** request, const NXP_TFX_QUERY_INFO* rec)
{
    if (!rec) return FALSE;
    return MakeBookRequest(obj, request, "TFXQueryAll",
                           [](Service& s, const std::vector<std::string>& a) { return BookQuery(s, true, false, a); });
}

BOOL NXPRequest_TFXQueryMatch(ITSObject* obj, ITSRequest** request, const NXP_TFX_QUERY_INFO* rec)
{
    if (!rec) return FALSE;
    return MakeBookRequest(obj, request, "TFXQueryMatch",
                           [](Service& s, const std::vector<std::string>& a) { return BookQuery(s, true, true, a); });
}

BOOL NXPResult_NewOrder(ITSResult* a, ITSResultOrder** v) { return MakeView(a, "NewOrder", v); }
BOOL NXPResult_TFXNewOrder(ITSResult* a, ITSResultTFXOrder** v) { return MakeView(a, "TFXNewOrder", v); }
BOOL NXPResult_ChangeOrder(ITSResult* a, ITSResultOrder** v) { return MakeView(a, "ChangeOrder", v); }
BOOL NXPResult_TFXChangeOrder(ITSResult* a, ITSResultTFXOrder** v) { return MakeView(a, "TFXChangeOrder", v); }
// The same view type as TFXChangeOrder, but the kinds differ, so the answer to one cannot be
// opened with the function of the other.
BOOL NXPResult_TFXChangeOrderPrice(ITSResult* a, ITSResultTFXOrder** v) { return MakeView(a, "TFXChangeOrderPrice", v); }
BOOL NXPResult_DelMultiOrderAll(ITSResult* a, ITSResultMultiOrder** v) { return MakeView(a, "DelMultiOrderAll", v); }
BOOL NXPResult_TFXDelMultiOrder(ITSResult* a, ITSResultTFXMultiOrder** v) { return MakeView(a, "TFXDelMultiOrder", v); }
// The filter is all zero everywhere it is used here: every row is kept.
BOOL NXPResult_QueryAll(ITSResult* a, ITSResultQueryOrder** v, const NXP_FILTER_INFO*) { return MakeView(a, "QueryAll", v); }
BOOL NXPResult_QueryMatch(ITSResult* a, ITSResultQueryMatch** v, const NXP_FILTER_INFO*) { return MakeView(a, "QueryMatch", v); }
BOOL NXPResult_TFXQueryAll(ITSResult* a, ITSResultTFXQueryOrder** v, const NXP_FILTER_INFO*)
{
    return MakeView(a, "TFXQueryAll", v);
}
BOOL NXPResult_TFXQueryMatch(ITSResult* a, ITSResultTFXQueryMatch** v, const NXP_FILTER_INFO*)
{
    return MakeView(a, "TFXQueryMatch", v);
}

// ---- multi-order, overseas, multi-account, positions and holdings ---------------------

BOOL NXPRequest_NewMultiOrder(ITSObject* obj, ITSRequest** request, int count, const NXP_NEWORDER_INFO* recs)
{
    if (count <= 0 || !recs) return FALSE;
    return MakeRecordRequest(obj, request, "NewMultiOrder", recs, count,
                             [](Service& s, const RecordList& r) {
                                 // The last argument is false here and true in HKNewMultiOrder,
                                 // which uses the same record type; the record itself does not
                                 // tell the two apart for this call.
                                 return BookNewOrders(s, r.All<NXP_NEWORDER_INFO>(), false);
                             });
}

BOOL NXPRequest_TFXNewMultiOrder(ITSObject* obj, ITSRequest** request, int count, const NXP_TFX_NEWORDER_INFO* recs)
{
    if (count <= 0 || !recs) return FALSE;
    return MakeRecordRequest(obj, request, "TFXNewMultiOrder", recs, count,
                             [](Service& s, const RecordList& r) {
                                 return BookNewOrders(s, r.All<NXP_TFX_NEWORDER_INFO>());
                             });
}

BOOL NXPRequest_HKNewOrder(ITSObject* obj, ITSRequest** request, const NXP_NEWORDER_INFO* rec)
{
    if (!rec) return FALSE;
    return MakeRecordRequest(obj, request, "HKNewOrder", rec, 1,
                             [](Service& s, const RecordList& r) {
                                 return BookNewOrderHK(s, r.At<NXP_NEWORDER_INFO>(0));
                             });
}

BOOL NXPRequest_HKNewMultiOrder(ITSObject* obj, ITSRequest** request, int count, const NXP_NEWORDER_INFO* recs)
{
    if (count <= 0 || !recs) return FALSE;
    return MakeRecordRequest(obj, request, "HKNewMultiOrder", recs, count,
                             [](Service& s, const RecordList& r) {
                                 return BookNewOrders(s, r.All<NXP_NEWORDER_INFO>(), true);
                             });
}

BOOL NXPRequest_HKChangeOrder(ITSObject* obj, ITSRequest** request, const NXP_CHANGEORDER_INFO* rec)
{
    if (!rec) return FALSE;
    return MakeRecordRequest(obj, request, "HKChangeOrder", rec, 1,
                             [](Service& s, const RecordList& r) {
                                 return BookChangeHK(s, r.At<NXP_CHANGEORDER_INFO>(0));
                             });
}

BOOL NXPRequest_HKDelMultiOrder(ITSObject* obj, ITSRequest** request, int count, const NXP_CHANGEORDER_INFO* recs)
{
    if (count <= 0 || !recs) return FALSE;
    return MakeRecordRequest(obj, request, "HKDelMultiOrder", recs, count,
                             [](Service& s, const RecordList& r) {
                                 return BookCancelHK(s, r.All<NXP_CHANGEORDER_INFO>());
                             });
}

BOOL NXPRequest_HKCancelPreOrderDel(ITSObject* obj, ITSRequest** request, const NXP_CANCEL_PREORDERDEL_INFO* rec)
{
    if (!rec) return FALSE;
    return MakeRecordRequest(obj, request, "HKCancelPreOrderDel", rec, 1,
                             [](Service& s, const RecordList& r) {
                                 return BookCancelPreOrder(s, r.At<NXP_CANCEL_PREORDERDEL_INFO>(0));
                             });
}

BOOL NXPRequest_PurchaseOrder(ITSObject* obj, ITSRequest** request, const NXP_PURCHASEORDER_PARAM* rec)
{
    if (!rec) return FALSE;
    return MakeRecordRequest(obj, request, "PurchaseOrder", rec, 1,
                             [](Service& s, const RecordList& r) {
                                 return BookPurchase(s, r.At<NXP_PURCHASEORDER_PARAM>(0));
                             });
}

BOOL NXPRequest_PurchaseOrder(ITSObject* obj, ITSRequest** request, const NXP_PURCHASEORDER_PARAM* rec, int bCancel)
{
    if (!rec) return FALSE;
    // The caller's record is const, so the flag is set in a copy, whatever nCancel held before; a
    // bCancel of 5 becomes 1. The local copy may end with this function because the request keeps
    // its own.
    NXP_PURCHASEORDER_PARAM r = *rec;
    r.nCancel = bCancel ? 1 : 0;
    return NXPRequest_PurchaseOrder(obj, request, &r);
}

BOOL NXPRequest_MIXNewRequest(ITSObject* obj, ITSRequest** request, NXP_SERVER_CHANNEL channel)
{
    // The groups' work is done group by group when the request is sent.
    if (!MakeBookRequest(obj, request, "MIXMultiOrder", [](Service&, const auto&) { return BookReply{}; }))
        return FALSE;
    // Noted in the log; the groups are carried out the same way for any channel.
    static_cast<SimRequest*>(*request)->SetChannel(channel);
    return TRUE;
}

BOOL NXPRequest_MIXDelRequest(ITSObject* obj, ITSRequest** request, NXP_SERVER_CHANNEL channel)
{
    // Differs from MIXNewRequest in its kind, and with it in the answer setting that applies and
    // the result function that opens the answer. What is done to the book depends on the groups
    // added.
    if (!MakeBookRequest(obj, request, "MIXDelMultiOrder", [](Service&, const auto&) { return BookReply{}; }))
        return FALSE;
    static_cast<SimRequest*>(*request)->SetChannel(channel);
    return TRUE;
}

BOOL NXPRequest_MultiOrderX(ITSObject*, ITSRequest* multi, int count, const NXP_NEWORDER_INFO* recs,
                            const NXP_ACCOUNT_INFO* acc, int key)
{
    if (count <= 0 || !recs) return FALSE;
    // The 1 is the market number that GetGroupRecords later returns with this group's records. The
    // order and cancel calls agree on it: 1 here, 2 for TFX and 3 for HK. The service object is
    // not used, as the request already has its service.
    return AddGroup(multi, 1, recs, count, acc, key,
                    [](Service& s, const RecordList& r) {
                        return BookNewOrders(s, r.All<NXP_NEWORDER_INFO>(), false);
                    });
}

BOOL NXPRequest_HKMultiOrderX(ITSObject*, ITSRequest* multi, int count, const NXP_NEWORDER_INFO* recs,
                              const NXP_ACCOUNT_INFO* acc, int key)
{
    if (count <= 0 || !recs) return FALSE;
    return AddGroup(multi, 3, recs, count, acc, key,
                    [](Service& s, const RecordList& r) {
                        return BookNewOrders(s, r.All<NXP_NEWORDER_INFO>(), true);
                    });
}

BOOL NXPRequest_TFXMultiOrderX(ITSObject*, ITSRequest* multi, int count, const NXP_TFX_NEWORDER_INFO* recs,
                               const NXP_ACCOUNT_INFO* acc, int key)
{
    if (count <= 0 || !recs) return FALSE;
    return AddGroup(multi, 2, recs, count, acc, key,
                    [](Service& s, const RecordList& r) {
                        return BookNewOrders(s, r.All<NXP_TFX_NEWORDER_INFO>());
                    });
}

BOOL NXPRequest_DelMultiOrderAllX(ITSObject*, ITSRequest* multi, int count, const NXP_CHANGEORDER_INFO* recs,
                                  const NXP_ACCOUNT_INFO* acc, int key)
{
    if (count <= 0 || !recs) return FALSE;
    // Cancel groups differ from order groups in their work and record type; they go through the
    // same AddGroup and run in the same loop in Send.
    return AddGroup(multi, 1, recs, count, acc, key,
                    [](Service& s, const RecordList& r) {
                        return BookCancel(s, r.All<NXP_CHANGEORDER_INFO>());
                    });
}

BOOL NXPRequest_HKDelMultiOrderX(ITSObject*, ITSRequest* multi, int count, const NXP_CHANGEORDER_INFO* recs,
                                 const NXP_ACCOUNT_INFO* acc, int key)
{
    if (count <= 0 || !recs) return FALSE;
    return AddGroup(multi, 3, recs, count, acc, key,
                    [](Service& s, const RecordList& r) {
                        return BookCancelHK(s, r.All<NXP_CHANGEORDER_INFO>());
                    });
}

BOOL NXPRequest_TFXDelMultiOrderX(ITSObject*, ITSRequest* multi, int count, const NXP_TFX_CHANGEORDER_INFO* recs,
                                  const NXP_ACCOUNT_INFO* acc, int key)
{
    if (count <= 0 || !recs) return FALSE;
    return AddGroup(multi, 2, recs, count, acc, key,
                    [](Service& s, const RecordList& r) {
                        return BookCancel(s, r.All<NXP_TFX_CHANGEORDER_INFO>());
                    });
}

BOOL NXPRequest_TFXComOrder(ITSObject* obj, ITSRequest** request, int count, const NXP_TFX_COMORDER_INFO* recs)
{
    if (count <= 0 || !recs) return FALSE;
    return MakeRecordRequest(obj, request, "TFXComOrder", recs, count,
                             [](Service& s, const RecordList& r) {
                                 // A kind-only record (the combination kind request) has no volume.
                                 const auto first = r.At<NXP_TFX_COMORDER_INFO>(0);
                                 const int k = first.nKind;
                                 // The first record decides for the whole request, and the
                                 // conditional applies to the entire "or" expression. A volume of
                                 // 3 gives 1 and not 3; no volume with kind 2 gives 1; no volume
                                 // with kind 1 gives 0.
                                 return BookPositions(s, first.nVol > 0 || k == 0 || k == 2 ? 1 : 0);
                             });
}

BOOL NXPRequest_TFXClosedPos(ITSObject* obj, ITSRequest** request, int count, const NXP_TFX_CLOSEDPOS_INFO* recs)
{
    if (count <= 0 || !recs) return FALSE;
    return MakeRecordRequest(obj, request, "TFXClosedPos", recs, count,
                             [](Service& s, const RecordList& r) {
                                 // Here the first record's volume itself is passed on, not a 0 or
                                 // 1 as in TFXComOrder.
                                 return BookPositions(s, r.At<NXP_TFX_CLOSEDPOS_INFO>(0).nVol);
                             });
}

BOOL NXPRequest_IMultiCancelOrder(ITSObject* obj, ITSRequest** request, int count, const NXP_IEXE_INFO* recs)
{
    if (count <= 0 || !recs) return FALSE;
    return MakeRecordRequest(obj, request, "IMultiCancelOrder", recs, count,
                             [](Service& s, const RecordList& r) {
                                 return BookCancelConditional(s, r.All<NXP_IEXE_INFO>());
                             });
}

BOOL NXPRequest_TFXIMultiCancelOrder(ITSObject* obj, ITSRequest** request, int count, const NXP_IEXE_INFO* recs)
{
    if (count <= 0 || !recs) return FALSE;
    return MakeRecordRequest(obj, request, "TFXIMultiCancelOrder", recs, count,
                             [](Service& s, const RecordList& r) {
                                 // The same record type and work as IMultiCancelOrder. The kind
                                 // alone separates them, for the log, the answer settings and the
                                 // view.
                                 return BookCancelConditional(s, r.All<NXP_IEXE_INFO>());
                             });
}

BOOL NXPRequest_QueryHolding(ITSObject* obj, ITSRequest** request, const NXP_QUERY_INFO2* rec)
{
    if (!rec) return FALSE;
    // The record is kept for the log, but the work does not look at it or at the accounts: the
    // answer is the service's list as it stands when the request is sent. The four queries that
    // follow do the same with their own lists.
    return MakeRecordRequest(obj, request, "QueryHolding", rec, 1,
                             [](Service& s, const auto&) { return BookRows(s.holdings); });
}

BOOL NXPRequest_HKQueryHolding(ITSObject* obj, ITSRequest** request, const NXP_QUERY_INFO2* rec)
{
    if (!rec) return FALSE;
    return MakeRecordRequest(obj, request, "HKQueryHolding", rec, 1,
                             [](Service& s, const auto&) { return BookRows(s.hkHoldings); });
}

BOOL NXPRequest_TFXQueryOI(ITSObject* obj, ITSRequest** request, const NXP_TFX_QUERYOI_INFO* rec)
{
    if (!rec) return FALSE;
    return MakeRecordRequest(obj, request, "TFXQueryOI", rec, 1,
                             [](Service& s, const auto&) { return BookRows(s.openInterest); });
}

BOOL NXPRequest_QueryIOrder(ITSObject* obj, ITSRequest** request, const NXP_QUERYI_INFO* rec)
{
    if (!rec) return FALSE;
    return MakeRecordRequest(obj, request, "QueryIOrder", rec, 1,
                             [](Service& s, const auto&) { return BookRows(s.conditional); });
}

BOOL NXPRequest_TFXQueryIOrder(ITSObject* obj, ITSRequest** request, const NXP_QUERYI_INFO* rec)
{
    if (!rec) return FALSE;
    // Conditional orders are kept in two lists, one for each of these two queries, so a row in one
    // does not show in the other.
    return MakeRecordRequest(obj, request, "TFXQueryIOrder", rec, 1,
                             [](Service& s, const auto&) { return BookRows(s.tfxConditional); });
}

BOOL NXPResult_NewMultiOrder(ITSResult* a, ITSResultMultiOrder** v) { return MakeView(a, "NewMultiOrder", v); }
BOOL NXPResult_TFXNewMultiOrder(ITSResult* a, ITSResultTFXMultiOrder** v) { return MakeView(a, "TFXNewMultiOrder", v); }
BOOL NXPResult_HKNewOrder(ITSResult* a, ITSResultHKOrder** v) { return MakeView(a, "HKNewOrder", v); }
BOOL NXPResult_HKNewMultiOrder(ITSResult* a, ITSResultHKMultiOrder** v) { return MakeView(a, "HKNewMultiOrder", v); }
BOOL NXPResult_HKChangeOrder(ITSResult* a, ITSResultHKOrder** v) { return MakeView(a, "HKChangeOrder", v); }
BOOL NXPResult_HKDelMultiOrder(ITSResult* a, ITSResultHKMultiOrder** v) { return MakeView(a, "HKDelMultiOrder", v); }
BOOL NXPResult_HKCancelPreOrderDel(ITSResult* a, ITSResultHKOrder** v) { return MakeView(a, "HKCancelPreOrderDel", v); }
BOOL NXPResult_PurchaseOrder(ITSResult* a, ITSResultPurchaseOrder** v) { return MakeView(a, "PurchaseOrder", v); }
// The two multi-account answers go through MakeXView because their records are in groups; a view
// made by MakeView would read entries and find none.
BOOL NXPResult_MIXMultiOrder(ITSResult* a, ITSResultXMultiOrder** v) { return MakeXView(a, "MIXMultiOrder", v); }
BOOL NXPResult_MIXDelMultiOrder(ITSResult* a, ITSResultXMultiOrder** v) { return MakeXView(a, "MIXDelMultiOrder", v); }
BOOL NXPResult_TFXComOrder(ITSResult* a, ITSResultTFXMultiOrder** v) { return MakeView(a, "TFXComOrder", v); }
BOOL NXPResult_TFXClosedPos(ITSResult* a, ITSResultTFXMultiOrder** v) { return MakeView(a, "TFXClosedPos", v); }
BOOL NXPResult_IMultiCancelOrder(ITSResult* a, ITSResultIMultiOrder** v) { return MakeView(a, "IMultiCancelOrder", v); }
BOOL NXPResult_TFXIMultiCancelOrder(ITSResult* a, ITSResultIMultiOrder** v)
{
    return MakeView(a, "TFXIMultiCancelOrder", v);
}
BOOL NXPResult_QueryHolding(ITSResult* a, ITSResultHolding** v) { return MakeView(a, "QueryHolding", v); }
BOOL NXPResult_HKQueryHolding(ITSResult* a, ITSResultHKHolding** v) { return MakeView(a, "HKQueryHolding", v); }
BOOL NXPResult_TFXQueryOI(ITSResult* a, ITSResultTFXQueryOI** v) { return MakeView(a, "TFXQueryOI", v); }
BOOL NXPResult_QueryIOrder(ITSResult* a, ITSResultQueryIOrder** v) { return MakeView(a, "QueryIOrder", v); }
BOOL NXPResult_TFXQueryIOrder(ITSResult* a, ITSResultTFXQueryIOrder** v) { return MakeView(a, "TFXQueryIOrder", v); }

// ---- conditional orders ----------------------------------------------------------

namespace {
template <class R>
BookReply NewConditional(Service& s, const RecordList& recs)
{
    // A template because the two record types have the fields used here under the same names. The
    // account is taken from the record, so a SetAccount on the request has no influence on it.
    const R rec = recs.At<R>(0);
    return BookNewConditional(s, std::string(NXPGetText(rec.szSymbol).GetString()), rec.nQty,
                              std::string(NXPGetText(rec.szAccount).GetString()));
}
}  // namespace

BOOL NXPRequest_IOrder(ITSObject* obj, ITSRequest** request, const NXP_IORDER_INFO* rec)
{
    if (!rec) return FALSE;
    return MakeRecordRequest(obj, request, "IOrder", rec, 1,
                             [](Service& s, const RecordList& r) { return NewConditional<NXP_IORDER_INFO>(s, r); });
}

BOOL NXPRequest_TFXIOrder(ITSObject* obj, ITSRequest** request, const NXP_TFX_IORDER_INFO* rec)
{
    if (!rec) return FALSE;
    return MakeRecordRequest(obj, request, "TFXIOrder", rec, 1,
                             [](Service& s, const RecordList& r) { return NewConditional<NXP_TFX_IORDER_INFO>(s, r); });
}

BOOL NXPResult_IOrder(ITSResult* a, ITSResultIOrder** v) { return MakeView(a, "IOrder", v); }
// Both kinds of conditional order are opened with the same view type, and again the kind keeps
// their answers apart.
BOOL NXPResult_TFXIOrder(ITSResult* a, ITSResultIOrder** v) { return MakeView(a, "TFXIOrder", v); }

// ---- the quota and currency-rate queries ---------------------------------------------

BOOL NXPRequest_Quota(ITSObject* obj, ITSRequest** request, const NXP_QUOTA_INFO* rec)
{
    if (!rec) return FALSE;
    // Taken out now and captured by value, because the work runs in Send, when the caller's record
    // may be gone.
    const std::string symbol = FieldText(rec->szSymbol, sizeof rec->szSymbol);
    // A query of the book that keeps its record: the rows answer the symbol
    // asked for the account the request names.
    return MakeRequest(
        obj, request, "Quota",
        [symbol](Service& s, const std::vector<std::string>& accounts) {
            std::vector<NXP_QUOTA_RESULT> rows;
            for (const auto& r : s.quotaRows)
                if (FieldText(r.szSymbol, sizeof r.szSymbol) == symbol) rows.push_back(r);
            // Rows set up for the symbol take precedence; the credit terms are looked up if there
            // are none. With neither, the answer is made from an empty list.
            const Service::CreditTerms* t = rows.empty() ? s.FindCredit(symbol) : nullptr;
            if (t) {
                // From the broker's credit terms: a stopped quota, or one asked
                // for an account without credit trading, is "-1"; a query that
                // names no account asks for the stock's own quota.
                const bool credit = accounts.empty() || s.AccountTradesCredit(accounts.front());
                NXP_QUOTA_RESULT row{};
                std::snprintf(row.szSymbol, sizeof row.szSymbol, "%s", t->stockId.c_str());
                SymbolInfo info{};
                // If the symbol is not known the name stays empty and the row still goes out. The
                // precision limits the read to the width of the field, which may be full and have
                // no closing zero.
                if (QDGetSymbolInfo(t->stockId.c_str(), &info))
                    std::snprintf(row.szName, sizeof row.szName, "%.*s", static_cast<int>(sizeof info.szText3),
                                  info.szText3);
                // With qty1 "500", qty2 "20" and stop2 set, the row reads "500" and "-1". For an
                // account without credit trading both are "-1". If the request names several
                // accounts, the first one decides.
                std::snprintf(row.szMargin, sizeof row.szMargin, "%s", credit && !t->stop1 ? t->qty1.c_str() : "-1");
                std::snprintf(row.szShort, sizeof row.szShort, "%s", credit && !t->stop2 ? t->qty2.c_str() : "-1");
                rows.push_back(row);
            }
            return BookRows(rows);
        },
        nullptr, Sim().KeepRecords(rec, sizeof *rec, 1));
}

BOOL NXPResult_Quota(ITSResult* a, ITSResultQuota** v) { return MakeView(a, "Quota", v); }

BOOL NXPRequest_HKQueryCurrencyRate(ITSObject* obj, ITSRequest** request)
{
    // This query takes no record, so it uses the form for queries and ignores the accounts.
    return MakeBookRequest(obj, request, "HKQueryCurrencyRate",
                           [](Service& s, const auto&) { return BookRows(s.currencyRates); });
}

BOOL NXPResult_HKQueryCurrencyRate(ITSResult* a, ITSResultHKQueryCurrencyRate** v)
{
    return MakeView(a, "HKQueryCurrencyRate", v);
}

// ---- the certificate status check -------------------------------------------------

namespace vx::nxsim {
namespace {
// Holds a copy of the number and, unlike the other views, no reference to the result, so it can
// outlive the answer. The index passed to GetStatus makes no difference.
class SimCAStatus final : public RefCounted<ITSResultCAStatus>
{
public:
    explicit SimCAStatus(int status) : status_(status) {}
    int GetStatus(int) override { return status_; }

private:
    int status_;
};
}  // namespace
}  // namespace vx::nxsim

BOOL NXPRequest_CAStatusCheck(ITSObject* obj, ITSRequest** request, const NXP_CASTATUSCHECK* rec)
{
    if (!rec) return FALSE;
    return MakeBookRequest(obj, request, "CAStatusCheck", [](Service& s, const auto&) {
        BookReply reply;
        BookReply::Entry e;
        // Read when the request is sent: with a delayed answer, a status changed in the meantime
        // does not show.
        int32_t status = CA(s.tsid).status;
        // The number travels as the four raw bytes of a record, since that is the form in which a
        // book reply carries its entries.
        e.record.assign(reinterpret_cast<const char*>(&status), sizeof status);
        reply.entries.push_back(std::move(e));
        return reply;
    });
}

BOOL NXPResult_CAStatusCheck(ITSResult* answer, ITSResultCAStatus** view)
{
    if (!view) return FALSE;
    *view = nullptr;
    auto* res = As<SimResult>(answer);
    // An answer with an error has no entry, and so gives no view. The length is checked because
    // exactly four bytes are read below.
    if (!res || res->kind != "CAStatusCheck" || res->entries.empty() || res->entries[0].record.size() != 4)
        return FALSE;
    int32_t status = 0;
    // Copied byte by byte, as a byte buffer gives no promise that it is aligned for an integer.
    std::memcpy(&status, res->entries[0].record.data(), sizeof status);
    *view = new SimCAStatus(status);
    (*view)->AddRef();
    return TRUE;
}
