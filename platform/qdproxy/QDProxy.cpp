// The simulated data service's calls: start and stop, notices by handle,
// symbol records, relations, extended attributes, exchanges, server date.
#include "qdproxy/QDProxy.h"

#include "qdproxy/QDSim.h"
#include "vxsproxy/VXSSessions.h"
#include "win/Big5.h"
#include "win/Clock.h"
#include "win/WinApi.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <string>

namespace {

// Answers the data service's calls from the in-memory instrument store, with the state they share
// held in one Service object. A raised notice is stored under a fresh handle and the handle is
// posted to the window; QDGetNotify later trades it for the body and drops the entry. List queries
// collect instrument pointers and pass them to HandOut, which copies them into an array the caller
// owns. Notices need QDSInit to have been called with a window, while symbol, relation and quote
// calls do not check for it.
struct Notice {
    int code;
    QDS_NOTIFY body;
};

struct Service {
    HWND wnd = nullptr;
    bool started = false;
    std::map<LPARAM, Notice> pending;  // posted, not fetched yet
    // Keeps counting across QDSFini and a new QDSInit, so a message left over from an earlier run
    // cannot redeem a newer notice.
    LPARAM nextHandle = 1;
    // Code that the next successful fetch reports in place of the real one; 0 means no override.
    int failNext = 0;
    bool hasDate = true;
    std::map<LONG, std::string> quotes;
    LONG nextQuote = 1;
    std::map<QDSymbolHandle, std::string> symbols;
    std::set<std::string> failRelation;
    intptr_t nextSymbol = 1;
};

// Never destroyed: product entries end their subscriptions from static
// destructors at exit, after this library's statics would be gone.
Service& Svc() {
    static Service* s = new Service;
    return *s;
}

// Bounded copy of a text into a fixed field, always terminated.
void Put(char* dst, size_t size, const std::string& s) {
    // One byte is kept back for the terminator, so size must be at least 1 and a 20-byte field
    // holds up to 19 bytes of text.
    size_t n = vx::big5::SafePrefixLen(s, size - 1);
    std::memcpy(dst, s.data(), n);
    dst[n] = 0;
}

void Fill(SymbolInfo& r, const vx::qds::Instrument& in) {
    // Clears the whole record first, since it may be the caller's own memory and Put writes
    // nothing beyond the terminator.
    std::memset(&r, 0, sizeof r);
    r.wKind = static_cast<WORD>(in.exch);
    Put(r.szSymbolID, sizeof r.szSymbolID, in.id);
    Put(r.szText2, sizeof r.szText2, in.tradeId);
    Put(r.szText3, sizeof r.szText3, in.name);
    r.wSymbolType = static_cast<WORD>(in.symbolType);
}

// An empty result is still a success: TRUE with a null list and a count of 0. FALSE here means
// that an output pointer was null.
BOOL HandOut(const std::vector<const vx::qds::Instrument*>& v, SymbolInfo** list, int* count) {
    if (!list || !count) return FALSE;
    *list = nullptr;
    *count = static_cast<int>(v.size());
    if (!v.empty()) {
        *list = new SymbolInfo[v.size()];
        for (size_t i = 0; i < v.size(); ++i) Fill((*list)[i], *v[i]);
    }
    return TRUE;
}

BOOL Relation(const std::string& id, int type, SymbolInfo** list, int* count) {
    // The outputs are cleared before any check, so a failed query leaves null and 0 rather than
    // old values.
    if (list) *list = nullptr;
    if (count) *count = 0;
    const auto* in = vx::qds::Find(id.c_str());
    // The range check must come before related[type] is read: the array has 8 slots and slot 0 is
    // not a relation type.
    if (!in || type < 1 || type > 7 || Svc().failRelation.count(id)) return FALSE;
    std::vector<const vx::qds::Instrument*> v;
    for (auto& r : in->related[type]) {
        // Related ids that the store does not hold are skipped, so the count can be smaller than
        // the relation list.
        if (const auto* x = vx::qds::Find(r.c_str())) v.push_back(x);
    }
    return HandOut(v, list, count);
}

std::string Upper(const char* s) { return vx::big5::ToUpper(s ? s : ""); }

}  // namespace

BOOL QDSInit(HWND wnd, int, const char* appId, const char* config, int) {
    // Both texts must be non-empty; a refused call leaves an earlier start in force.
    if (!appId || !*appId || !config || !*config) return FALSE;
    vx::qds::EnsureLoaded();
    Svc().wnd = wnd;
    Svc().started = true;
    return TRUE;
}

// Quote and symbol handles are kept, so owners can still release theirs after the stop.
void QDSFini() {
    Service& s = Svc();
    s.started = false;
    s.wnd = nullptr;
    s.pending.clear();
}

// A handle can be redeemed once. An unknown handle or a null body fails without using up the
// notice or a pending fault code.
BOOL QDGetNotify(LPARAM handle, void* body384, int* code, int) {
    Service& s = Svc();
    auto it = s.pending.find(handle);
    if (it == s.pending.end() || !body384) return FALSE;
    std::memcpy(body384, &it->second.body, sizeof(QDS_NOTIFY));
    // The fault replaces the code alone; the body copied above is still the real one. It is
    // cleared next, so it affects a single fetch.
    if (code) *code = s.failNext ? s.failNext : it->second.code;
    s.failNext = 0;
    s.pending.erase(it);
    return TRUE;
}

BOOL QDGetInfoData(int kind, char** text, int* size) {
    if (!text || !size) return FALSE;
    *text = nullptr;
    *size = 0;
    std::string xml = vx::qds::InfoDataText(kind);
    if (xml.empty()) return FALSE;
    *text = new char[xml.size() + 1];
    // Copies the terminator too, while the reported size leaves it out: a text of 10 bytes gets an
    // 11-byte buffer and size 10.
    std::memcpy(*text, xml.c_str(), xml.size() + 1);
    *size = static_cast<int>(xml.size());
    return TRUE;
}

// The quote server keeps the Taiwan markets' time, whatever the zone of the
// machine the workstation runs on.
int QDGetServerDate() {
    if (!Svc().hasDate) return 0;
    return vx::vxs::ZoneDate(vx::vxs::Zone::Taipei, vx::NowTime());
}

int QDGetServerTime() {
    const std::tm t = vx::vxs::ZoneTime(vx::vxs::Zone::Taipei, vx::NowTime());
    // Packs the time as decimal HHMMSS without leading zeros: 09:05:07 gives 90000 + 500 + 7 =
    // 90507. Unlike the date, it does not depend on hasDate.
    return t.tm_hour * 10000 + t.tm_min * 100 + t.tm_sec;
}

QDSymbolHandle QDGetSymbol(const char* id20) {
    if (!id20) return nullptr;
    // Reads at most 20 bytes, so a full fixed-width field without a terminator is accepted.
    std::string id(id20, strnlen(id20, 20));
    if (!vx::qds::Find(id.c_str())) return nullptr;
    // The handle is a running number cast to a pointer type and must not be dereferenced. Counting
    // starts at 1, which keeps null free to mean failure.
    auto h = reinterpret_cast<QDSymbolHandle>(Svc().nextSymbol++);
    Svc().symbols[h] = id;
    return h;
}

void QDReleaseSymbol(QDSymbolHandle h) { Svc().symbols.erase(h); }

BOOL QDGetSymbolRelation(QDSymbolHandle h, int type, SymbolInfo** list, int* count) {
    auto it = Svc().symbols.find(h);
    if (it == Svc().symbols.end()) return FALSE;
    // The handle maps to an id, not to an instrument, so each query looks the id up anew and
    // follows a reload of the store.
    return Relation(it->second, type, list, count);
}

BOOL QDGetRelation(const char* id, int type, SymbolInfo** list, int* count) {
    return Relation(id ? id : "", type, list, count);
}

// Yields at most one record, because an instrument keeps one text per kind. An unknown id or a
// kind it lacks gives FALSE with null and 0.
BOOL QDGetExtendAttr(const char* id, int kind, ExtAttrRecord** data, int* count) {
    if (!data || !count) return FALSE;
    *data = nullptr;
    *count = 0;
    const auto* in = vx::qds::Find(id);
    if (!in) return FALSE;
    auto it = in->ext.find(kind);
    if (it == in->ext.end()) return FALSE;
    *data = new ExtAttrRecord[1];
    std::memset(*data, 0, sizeof(ExtAttrRecord));
    (*data)->wKind = static_cast<WORD>(kind);
    // The text field has 128 bytes, so a longer attribute is cut and its XML may arrive
    // incomplete.
    Put((*data)->szText, sizeof((*data)->szText), it->second);
    *count = 1;
    return TRUE;
}

LONG QDAddQuote(const char* id, int, int) {
    // Find also turns down null and empty ids, which the string assignment below relies on. The 0
    // returned here is never a valid handle.
    if (!vx::qds::Find(id)) return 0;
    // Subscribing twice to one id gives two handles, and each has to be removed. Notices are
    // raised without consulting this table.
    LONG h = Svc().nextQuote++;
    Svc().quotes[h] = id;
    return h;
}

void QDRemoveQuote(LONG handle, int, int) { Svc().quotes.erase(handle); }

BOOL QDGetTradeID(const char* id, char* out20) {
    const auto* in = vx::qds::Find(id);
    // An instrument without a trade id counts as a failure, and the caller's buffer stays
    // untouched.
    if (!in || in->tradeId.empty() || !out20) return FALSE;
    Put(out20, 20, in->tradeId);
    return TRUE;
}

BOOL QDGetZKID(int kind, const char* code, char* out20) {
    // The empty code must be refused: product spots and continuous months have an empty zkid and
    // would otherwise match it.
    if (!code || !*code || !out20) return FALSE;
    // The watch-list service names symbols by their trade codes.
    for (auto& in : vx::qds::Instruments()) {
        // Kind -1 accepts any symbol type, 1 takes type 1, 2 takes type 12 and 3 takes types 6 and
        // 9. Any other kind matches nothing.
        bool kindOk = kind == -1 || (kind == 1 && in->symbolType == 1) || (kind == 2 && in->symbolType == 12) ||
                      (kind == 3 && (in->symbolType == 6 || in->symbolType == 9));
        if (kindOk && in->zkid == code) {
            Put(out20, 20, in->id);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL QDGetSymbolInfo(const char* id, SymbolInfo* out) {
    const auto* in = vx::qds::Find(id);
    if (!in || !out) return FALSE;
    Fill(*out, *in);
    return TRUE;
}

// Unlike QDGetSymbolInfo, this ignores case by scanning the instruments' own ids. The scan does
// not see alias keys, so a spread's dash form is found by QDGetSymbolInfo but not here.
BOOL QDGetTradeSymbolInfo2(const char* symbol, SymbolInfo* out) {
    if (!symbol || !out) return FALSE;
    std::string s = Upper(symbol);
    for (auto& in : vx::qds::Instruments()) {
        if (Upper(in->id.c_str()) == s) {
            Fill(*out, *in);
            return TRUE;
        }
    }
    return FALSE;
}

BOOL QDGetExch(QDS_EXCH** list, int* count, int) {
    if (!list || !count) return FALSE;
    static const struct { int no; const char* code; const char* name; } kExch[] = {
        {1, "TW", "TWSE"}, {2, "TWO", "TPEx"}, {3, "TE", "TPEx Emerging"}, {4, "TF", "TAIFEX"},
        {7, "HK", "HKEX"}, {8, "US", "US"},
    };
    const int n = static_cast<int>(sizeof kExch / sizeof kExch[0]);
    *list = new QDS_EXCH[n];
    // Zeroing first leaves the bytes after each short text defined.
    std::memset(*list, 0, sizeof(QDS_EXCH) * n);
    for (int i = 0; i < n; ++i) {
        (*list)[i].wExch = static_cast<WORD>(kExch[i].no);
        Put((*list)[i].szCode, sizeof((*list)[i].szCode), kExch[i].code);
        Put((*list)[i].szName, sizeof((*list)[i].szName), kExch[i].name);
    }
    *count = n;
    return TRUE;
}

namespace {
bool InMarket(const vx::qds::Instrument& in, const char* market, int type) {
    // A null or empty market lets every market through, as type 0 does for types.
    if (market && *market && vx::big5::CompareNoCase(in.exchCode, market) != 0) return false;
    return type == 0 || in.symbolType == type;
}
bool InIds(const std::string& id, const char* ids) {
    // Commas around both the list and the id force whole-id matches: ",2330.TW," is not found in
    // ",12330.TW,". Blanks are not trimmed and case counts.
    std::string list = std::string(",") + (ids ? ids : "") + ",";
    return list.find("," + id + ",") != std::string::npos;
}
}  // namespace

BOOL QDGetTradeSymbolInfo(const char* market, int type, SymbolInfo** list, int* count) {
    std::vector<const vx::qds::Instrument*> v;
    for (auto& in : vx::qds::Instruments()) {
        if (InMarket(*in, market, type)) v.push_back(in.get());
    }
    return HandOut(v, list, count);
}

BOOL QDGetSymbolInfos(const char* ids, SymbolInfo** list, int* count) {
    std::vector<const vx::qds::Instrument*> v;
    // Walks the store, not the ids, so records come in store order, a repeated id gives one record
    // and unknown ids are silently left out.
    for (auto& in : vx::qds::Instruments()) {
        if (InIds(in->id, ids)) v.push_back(in.get());
    }
    return HandOut(v, list, count);
}

BOOL QDGetTradeSymbolInfos(const char* market, int type, const char* ids, SymbolInfo** list, int* count, int) {
    std::vector<const vx::qds::Instrument*> v;
    for (auto& in : vx::qds::Instruments()) {
        if (InMarket(*in, market, type) && InIds(in->id, ids)) v.push_back(in.get());
    }
    return HandOut(v, list, count);
}

BOOL QDFindTradeSymbol(const char* market, int type, const char* typed, SymbolInfo** list, int* count, int) {
    std::string t = Upper(typed);
    std::vector<const vx::qds::Instrument*> v;
    // Null or empty input gives an empty list with TRUE. The test also keeps a null pointer from
    // reaching the name search below.
    if (!t.empty()) {
        for (auto& in : vx::qds::Instruments()) {
            if (!InMarket(*in, market, type)) continue;
            // The symbol id and trade id must begin with the text, whatever its case: "txf" finds
            // TXFA7.TF. The display name may contain it anywhere, but exactly as typed.
            if (Upper(in->id.c_str()).rfind(t, 0) == 0 || Upper(in->tradeId.c_str()).rfind(t, 0) == 0 ||
                in->name.find(typed) != std::string::npos)
                v.push_back(in.get());
        }
    }
    return HandOut(v, list, count);
}

namespace {
// The exchange code of a market number; null when the number names no market.
const char* MarketCode(int market) {
    // These numbers differ from those QDGetExch lists, where 2 is TWO, 3 is TE and 4 is TF; here 4
    // names no market.
    switch (market) {
    case 1: return "TW";
    case 2: return "TE";
    case 3: return "TF";
    case 7: return "HK";
    case 8: return "US";
    default: return nullptr;
    }
}
}  // namespace

BOOL QDGetTradeSymbolInfo(int market, int type, SymbolInfo** list, int* count) {
    const char* code = MarketCode(market);
    // For an unknown number the list and count are not written, so the caller must test the result
    // before using them.
    return code ? QDGetTradeSymbolInfo(code, type, list, count) : FALSE;
}

BOOL QDGetTradeSymbolInfos(int market, int type, const char* ids, SymbolInfo** list, int* count, int flag) {
    const char* code = MarketCode(market);
    return code ? QDGetTradeSymbolInfos(code, type, ids, list, count, flag) : FALSE;
}

BOOL QDFindTradeSymbol(int market, int type, const char* typed, SymbolInfo** list, int* count, int flag) {
    const char* code = MarketCode(market);
    return code ? QDFindTradeSymbol(code, type, typed, list, count, flag) : FALSE;
}

// ---- the simulation's own side ----------------------------------------------------
namespace vx::qds {

bool RaiseNotice(int code, const void* body, size_t len) {
    Service& s = Svc();
    if (!s.started || !s.wnd) return false;
    // The body starts zeroed, so a shorter one is padded with zeros up to 384 bytes.
    Notice n{code, {}};
    std::memcpy(n.body.data, body, std::min(len, sizeof n.body.data));
    LPARAM h = s.nextHandle++;
    // Stored before posting, so the window can never receive a handle that is not yet in the
    // table. A failed post takes the entry out again.
    s.pending[h] = n;
    if (!PostMessageA(s.wnd, QDS_NOTIFY_MSG, static_cast<WPARAM>(code), h)) {
        s.pending.erase(h);
        return false;
    }
    // A window that stops fetching must not grow the table without end.
    while (s.pending.size() > 65536) s.pending.erase(s.pending.begin());
    return true;
}

bool RaiseKindNotice(int code, int kind, const char* groupName) {
    QDS_NOTIFY b{};
    WORD k = static_cast<WORD>(kind);
    // The kind fills bytes 0 and 1 and the name starts at byte 2; without a name the zeroed body
    // reads as an empty text.
    std::memcpy(b.data, &k, 2);
    if (groupName) Put(reinterpret_cast<char*>(b.data + 2), sizeof b.data - 2, groupName);
    return RaiseNotice(code, &b, sizeof b);
}

bool RaiseSymbolNotice(int code, const char* id) {
    QDS_NOTIFY b{};
    Put(reinterpret_cast<char*>(b.data), 20, id ? id : "");
    return RaiseNotice(code, &b, sizeof b);
}

// Stores nothing in the pending table: lParam is the value itself. The receiver must tell by the
// code not to fetch, since the value could equal a live handle.
bool RaiseValueNotice(int code, LPARAM value) {
    Service& s = Svc();
    if (!s.started || !s.wnd) return false;
    return PostMessageA(s.wnd, QDS_NOTIFY_MSG, static_cast<WPARAM>(code), value) != 0;
}

bool MoveQuote(const char* id, int32_t last) {
    Instrument* in = FindMutable(id);
    if (!in) return false;
    in->quote[fld::Last] = last;
    // Steps one unit off the last price and then snaps to the tick grid, so bid and ask may use
    // different ticks. On the TWSTK table with two decimals, last 10000 gives 9999, snapped down
    // to 9990, and 10001, snapped up to 10050. Widening to 64 bits keeps the step from
    // overflowing.
    in->quote[fld::Bid1] = in->quote[fld::Bid] = CheckLower(*in, static_cast<int64_t>(last) - 1);
    in->quote[fld::Ask1] = in->quote[fld::Ask] = CheckUpper(*in, static_cast<int64_t>(last) + 1);
    UpdateChange(*in);
    // The result of posting is ignored: the quote has moved even when the service is not started.
    RaiseSymbolNotice(3, id);
    return true;
}

bool SetQuoteField(const char* id, int field, int32_t value, int notifyCode) {
    Instrument* in = FindMutable(id);
    if (!in) return false;
    // Erasing makes the field absent rather than storing a marker number, so look-ups by key find
    // nothing.
    if (value == kNoValue) {
        in->quote.erase(field);
    } else {
        in->quote[field] = value;
    }
    // The change fields derive from these four, so they are refreshed before the notice goes out.
    // Setting Last here leaves bid and ask alone, unlike MoveQuote.
    if (field == fld::Last || field == fld::Ref || field == fld::OddLast || field == fld::OddRef) UpdateChange(*in);
    // A notifyCode of 0 changes the field silently.
    if (notifyCode) RaiseSymbolNotice(notifyCode, id);
    return true;
}

void FailNextFetch(int wrongCode) { Svc().failNext = wrongCode; }
// The id is not checked against the store, and the mark stays through QDSFini until it is lifted
// with false.
void SetRelationFails(const char* id, bool fails) {
    if (fails) {
        Svc().failRelation.insert(id ? id : "");
    } else {
        Svc().failRelation.erase(id ? id : "");
    }
}
void SetServerDateAvailable(bool yes) { Svc().hasDate = yes; }
HWND NotifyWindow() { return Svc().wnd; }
bool IsStarted() { return Svc().started; }
int PendingNotices() { return static_cast<int>(Svc().pending.size()); }
// Counts handles, not distinct symbols.
int ActiveQuotes() { return static_cast<int>(Svc().quotes.size()); }

}  // namespace vx::qds
