// The simulated broker's data model and the reader of broker documents.
#include "nxproxy/NXSim.h"
#include "nxproxy/NXSimUtil.h"

#include "win/Big5.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vx::nxsim {

// Zeroes the whole width before copying, so nothing of an earlier, longer value stays behind the
// new text. The prefix is asked for within width - 1 bytes, which leaves the last byte as the
// terminator.
void CopyField(char* dst, size_t width, std::string_view text)
{
    std::memset(dst, 0, width);
    // Must come before the subtraction below: with a width of 0, width - 1 would wrap round to the
    // largest size_t.
    if (width == 0) return;
    size_t n = vx::big5::SafePrefixLen(text, width - 1);
    std::memcpy(dst, text.data(), n);
}

// The counterpart of CopyField. The scan ends at the first zero byte or at width, so a field
// filled to its last byte with no terminator is not read past its end.
std::string FieldText(const char* src, size_t width)
{
    size_t n = 0;
    while (n < width && src[n]) ++n;
    return std::string(src, n);
}

// The lead byte chooses the length of the sequence. A byte that starts none, or a sequence cut
// short by the end of the text, gives U+FFFD and uses up one byte, so the loop moves on in every
// case. E4 B8 at the end of the text thus gives two replacement characters.
std::u16string Utf8ToUtf16(std::string_view s)
{
    std::u16string out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) { cp = c; }
        else if ((c >> 5) == 0x6 && i + 1 < s.size()) { cp = ((c & 0x1F) << 6) | (s[i + 1] & 0x3F); len = 2; }
        else if ((c >> 4) == 0xE && i + 2 < s.size()) {
            // The lead byte gives the top 4 bits and each later byte 6 more: E4 B8 AD gives 0x4000
            // | 0xE00 | 0x2D = U+4E2D.
            cp = ((c & 0x0F) << 12) | ((s[i + 1] & 0x3F) << 6) | (s[i + 2] & 0x3F); len = 3;
        } else if ((c >> 3) == 0x1E && i + 3 < s.size()) {
            cp = ((c & 0x07) << 18) | ((s[i + 1] & 0x3F) << 12) | ((s[i + 2] & 0x3F) << 6) | (s[i + 3] & 0x3F);
            len = 4;
        }
        i += len;
        if (cp >= 0x10000) {
            // Code points above 0xFFFF take a surrogate pair. U+1F600 less 0x10000 is 0xF600; its
            // high bits 0x3D give D83D and its low ten bits 0x200 give DE00.
            cp -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(cp));
        }
    }
    return out;
}

namespace {
// The code of an id: the part before its first '.'.
std::string_view CodeOf(std::string_view id)
{
    const size_t dot = id.find('.');
    // An id without a dot is its own code. The result is a view into the caller's text and must
    // not outlive it.
    return dot == std::string_view::npos ? id : id.substr(0, dot);
}

// The leading space lets calls be chained straight after a tag name. Escaping byte by byte is
// sound for Big5 values too: the second byte of a Big5 character is 0x40 or above, so it is never
// one of the three characters replaced here.
std::string XmlAttr(const char* name, const std::string& value)
{
    std::string out = " ";
    out += name;
    out += "=\"";
    for (char c : value) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    out += '"';
    return out;
}
}  // namespace

// Only the stored id is cut at its dot: stored "2330.TW" is found by "2330" and by "2330.TW", but
// stored "2330" is not found by "2330.TW". The first match in the order of the list wins, and the
// pointer is into that list.
const Service::CreditTerms* Service::FindCredit(std::string_view stock) const
{
    // Without this an empty query would match terms whose own id is empty.
    if (stock.empty()) return nullptr;
    for (const CreditTerms& t : credit)
        if (t.stockId == stock || CodeOf(t.stockId) == stock) return &t;
    return nullptr;
}

// An account that is not listed gives false, the same as a listed one whose nCreditType is 0.
// Callers that must tell the two apart, as TradingQuotaReply does, look the account up themselves.
bool Service::AccountTradesCredit(std::string_view accountId) const
{
    for (const AccInfo& a : accounts)
        if (std::string_view(a.szAccID, strnlen(a.szAccID, sizeof a.szAccID)) == accountId) return a.nCreditType != 0;
    return false;
}

// A stock without terms gives an empty Data element. The Credit attribute reads the other way
// round from what one expects: "N" goes with the full row of an account that trades on credit, "Y"
// with the short row of one that does not. Quantities are given as stored even when stopped,
// unlike in CreditQuotaResult.
std::string Service::CreditQuotaReply(std::string_view stock, std::string_view accountId) const
{
    const CreditTerms* t = FindCredit(stock);
    if (!t) return "<Info><Data/></Info>";
    std::string row = "<Row" + XmlAttr("StockID", t->stockId);
    if (AccountTradesCredit(accountId)) {
        row += XmlAttr("Qty1", t->qty1) + XmlAttr("Qty2", t->qty2) + XmlAttr("Marge1", t->marge1) +
               XmlAttr("Marge2", t->marge2) + XmlAttr("Stop1", t->stop1 ? "Y" : "N") +
               XmlAttr("Stop2", t->stop2 ? "Y" : "N") + XmlAttr("Credit", "N") +
               XmlAttr("MarkShortSell", t->markShortSell) + XmlAttr("DayTrade", t->dayTrade);
    } else {
        // The account does not trade on credit: the stock has no credit for it.
        row += XmlAttr("Credit", "Y") + XmlAttr("DayTrade", t->dayTrade);
    }
    return "<Info><Data>" + row + "/></Data></Info>";
}

// An account that is not listed gets an error row; a listed one without a quota record gets zeros.
// With a record of trade 500 and margin 300 and an nCreditType of 0, the row has eAmt 500, mAmt 0
// and sAmt 0.
std::string Service::TradingQuotaReply(std::string_view accountId) const
{
    const bool listed = std::any_of(accounts.begin(), accounts.end(), [&](const AccInfo& a) {
        return std::string_view(a.szAccID, strnlen(a.szAccID, sizeof a.szAccID)) == accountId;
    });
    if (!listed) return "<Info><Data><Row" + XmlAttr("errorMsg", "查無此帳號") + "/></Data></Info>";
    const auto it = tradingQuota.find(std::string(accountId));
    const TradingQuota q = it == tradingQuota.end() ? TradingQuota{} : it->second;
    // A record may have only some of its amounts, since ReadAccount stores it when at least one is
    // given; the others are written as "0".
    auto amount = [](const std::string& v) { return v.empty() ? std::string("0") : v; };
    // No credit trading, no credit quota, whatever the record says.
    const bool credit = AccountTradesCredit(accountId);
    return "<Info><Data><Row" + XmlAttr("eAmt", amount(q.trade)) + XmlAttr("mAmt", credit ? amount(q.margin) : "0") +
           XmlAttr("sAmt", credit ? amount(q.shortSale) : "0") + "/></Data></Info>";
}

// Differs from CreditQuotaReply in three ways: a stock without terms gives an empty string rather
// than an empty document, the id is cut to its code, and stops act on the quantities. With qty1
// "499" and stop1 set, the row has Qty1 "0" and Stop1 "Y", while Marge1 is still given.
std::string Service::CreditQuotaResult(std::string_view stock, std::string_view accountId) const
{
    const CreditTerms* t = FindCredit(stock);
    if (!t) return {};
    // An empty account id means that the question is about the stock alone, so no account's lack
    // of credit is applied.
    const bool credit = AccountTradesCredit(accountId) || accountId.empty();
    // A stopped quota, or none for an account without credit, reads as no quota.
    const std::string qty1 = credit && !t->stop1 ? t->qty1 : "0";
    const std::string qty2 = credit && !t->stop2 ? t->qty2 : "0";
    return "<Result Code=\"0\"><Data><Row" + XmlAttr("StockID", std::string(CodeOf(t->stockId))) + XmlAttr("Qty1", qty1) +
           XmlAttr("Qty2", qty2) + XmlAttr("Marge1", t->marge1) + XmlAttr("Marge2", t->marge2) +
           XmlAttr("Stop1", t->stop1 ? "Y" : "N") + XmlAttr("Stop2", t->stop2 ? "Y" : "N") + "/></Data></Result>";
}

// Returns the element stored in accounts, not the local copy, so that ReadAccount can fill in the
// other fields in place. Use the reference before adding another account, as growing the list may
// move its elements.
AccInfo& Service::AddAccount(int type, const std::string& id, const std::string& display,
                             const std::string& salesId)
{
    AccInfo acc;
    acc.Clear();
    acc.nType = type;
    CopyField(acc.szAccID, sizeof acc.szAccID, id);
    CopyField(acc.szDisplay, sizeof acc.szDisplay, display.empty() ? id : display);
    CopyField(acc.szSalesID, sizeof acc.szSalesID, salesId);
    acc.nTradeAllowed = 1;
    accounts.push_back(acc);
    return accounts.back();
}

namespace {

// The default stands for a missing attribute only; one that is present but empty gives an empty
// string. The value is copied because libxml2 allocates it and it has to be released with xmlFree.
std::string Attr(xmlNode* n, const char* name, const char* def = "")
{
    xmlChar* v = xmlGetProp(n, reinterpret_cast<const xmlChar*>(name));
    if (!v) return def;
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    return s;
}

// Attribute text as Big5 (documents are UTF-8).
std::string AttrB5(xmlNode* n, const char* name) { return vx::big5::FromUtf8(Attr(n, name)); }

// The default is used for a missing or empty attribute, and also when anything is left over after
// the number, so "12a" is not read as 12.
long AttrNum(xmlNode* n, const char* name, long def = 0)
{
    std::string v = Attr(n, name);
    if (v.empty()) return def;
    char* end = nullptr;
    // Base 0 takes the base from the prefix: "0x10" is 16, and "010" is octal, so 8.
    long r = std::strtol(v.c_str(), &end, 0);
    return (end && *end == 0) ? r : def;
}

// libxml2 gives the text below the node without the tags of child elements. A canned document
// keeps its own tags only when it is written as CDATA or with escaped markup.
std::string Content(xmlNode* n)
{
    xmlChar* v = xmlNodeGetContent(n);
    if (!v) return {};
    std::string s(reinterpret_cast<const char*>(v));
    xmlFree(v);
    // Canned documents are written indented inside their element: trim.
    size_t b = s.find_first_not_of(" \t\r\n");
    size_t e = s.find_last_not_of(" \t\r\n");
    // For text that is all blank both searches give npos, and substr from there would throw.
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// The type is tested first because the children of an indented element include text nodes, which
// also carry a name.
bool Is(xmlNode* n, const char* name)
{
    return n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

// N comes from the array itself, so numbers beyond its end are ignored and entries the list does
// not reach keep their value. An empty item counts as 0: "1,,3" writes 1, 0, 3, while an empty
// list writes nothing.
template <size_t N>
void ReadInts(const std::string& list, int32_t (&out)[N])
{
    std::stringstream ss(list);
    std::string item;
    for (size_t i = 0; i < N && std::getline(ss, item, ','); ++i) out[i] = std::atoi(item.c_str());
}

// Text is turned into Big5 before CopyField cuts it, so the field widths count Big5 bytes. Type
// and Trade are 1 when the document leaves them out.
void ReadAccount(Service& svc, xmlNode* n)
{
    AccInfo& acc = svc.AddAccount(static_cast<int>(AttrNum(n, "Type", 1)), AttrB5(n, "ID"), AttrB5(n, "Display"),
                                  AttrB5(n, "SalesID"));
    CopyField(acc.szAccKey, sizeof acc.szAccKey, AttrB5(n, "Key"));
    CopyField(acc.szUserID, sizeof acc.szUserID, AttrB5(n, "UserID"));
    CopyField(acc.szName, sizeof acc.szName, AttrB5(n, "Name"));
    CopyField(acc.szCAUserID, sizeof acc.szCAUserID, AttrB5(n, "CAUserID"));
    CopyField(acc.szAccText, sizeof acc.szAccText, AttrB5(n, "Text"));
    CopyField(acc.szSSID, sizeof acc.szSSID, AttrB5(n, "SSID"));
    acc.nCreditType = static_cast<int32_t>(AttrNum(n, "Credit", 0));
    acc.nSellFirst = static_cast<int32_t>(AttrNum(n, "SellFirst", 0));
    acc.nTradeAllowed = static_cast<int32_t>(AttrNum(n, "Trade", 1));
    Service::TradingQuota quota{Attr(n, "TradeQuota"), Attr(n, "MarginQuota"), Attr(n, "ShortQuota")};
    // No entry is made when all three amounts are absent; TradingQuotaReply then answers with
    // zeros.
    if (!quota.trade.empty() || !quota.margin.empty() || !quota.shortSale.empty())
        svc.tradingQuota[AttrB5(n, "ID")] = std::move(quota);
}

// The caller must have set tsid, since the result says only whether it is filled. Accounts and
// credit terms add up as they are met, while a repeated Section, Query, Quota or Mark replaces the
// one before. Elements of other names are passed over.
bool ReadService(Service& svc, xmlNode* node)
{
    svc.name = AttrB5(node, "Name");
    svc.connState = static_cast<int>(AttrNum(node, "ConnState", 2));
    svc.supportBits = static_cast<DWORD>(AttrNum(node, "SupportBits", 0));
    for (xmlNode* n = node->children; n; n = n->next) {
        if (Is(n, "Login")) {
            CopyField(svc.login.szUserID, sizeof svc.login.szUserID, AttrB5(n, "UserID"));
            CopyField(svc.login.szPassword, sizeof svc.login.szPassword, AttrB5(n, "Password"));
        } else if (Is(n, "Account")) {
            ReadAccount(svc, n);
        } else if (Is(n, "Settings")) {
            ReadInts(Attr(n, "Stock"), svc.stock.nValue);
            ReadInts(Attr(n, "Future"), svc.future.nValue);
            ReadInts(Attr(n, "Option"), svc.option.nValue);
            ReadInts(Attr(n, "HK"), svc.hk.nValue);
        } else if (Is(n, "Layout")) {
            svc.layout = vx::big5::FromUtf8(Content(n));
        } else if (Is(n, "Section")) {
            svc.sections[Attr(n, "Name")] = Utf8ToUtf16(Content(n));
        } else if (Is(n, "Query")) {
            svc.queries[Attr(n, "Name")] = vx::big5::FromUtf8(Content(n));
        } else if (Is(n, "Quota")) {
            std::string key = AttrB5(n, "StockID");
            std::string acc = AttrB5(n, "Account");
            // A quota for one account has a key of its own beside the general one: stock 2330
            // gives "2330", and with account A1 "2330|A1".
            if (!acc.empty()) key += "|" + acc;
            svc.quota[key] = vx::big5::FromUtf8(Content(n));
        } else if (Is(n, "Mark")) {
            svc.mark[AttrB5(n, "StockID")] = vx::big5::FromUtf8(Content(n));
        } else if (Is(n, "Credit")) {
            Service::CreditTerms t;
            t.stockId = AttrB5(n, "StockID");
            t.qty1 = AttrB5(n, "Qty1");
            t.qty2 = AttrB5(n, "Qty2");
            t.marge1 = AttrB5(n, "Marge1");
            t.marge2 = AttrB5(n, "Marge2");
            t.stop1 = Attr(n, "Stop1") == "Y";
            t.stop2 = Attr(n, "Stop2") == "Y";
            t.markShortSell = AttrB5(n, "MarkShortSell");
            t.dayTrade = AttrB5(n, "DayTrade");
            svc.credit.push_back(std::move(t));
        }
    }
    return !svc.tsid.empty();
}

}  // namespace

void ResetProxyState();

// The config is the word "default", the document itself when its first character after blanks is
// '<', or else a file path. Everything is read into locals first, so a failure leaves the broker
// with the services it had. Answers and logged requests are kept, unlike in Reset.
bool Broker::Load(const std::string& config, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    std::string text;
    if (config == "default") {
        text = kDefaultBroker;
    } else if (size_t first = config.find_first_not_of(" \t\r\n"); first != std::string::npos && config[first] == '<') {
        text = config;
    } else {
        std::ifstream in(config, std::ios::binary);
        if (!in) return fail("cannot open broker file " + config);
        std::stringstream ss;
        ss << in.rdbuf();
        text = ss.str();
    }

    // NONET keeps the parser off the network. The other two flags stop libxml2 from printing its
    // own messages, so a failure is told through the error string alone.
    xmlDoc* doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "broker.xml", "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc) return fail("broker document does not parse");
    xmlNode* root = xmlDocGetRootElement(doc);
    if (!root || !Is(root, "Broker")) {
        xmlFreeDoc(doc);
        return fail("broker document has no Broker root");
    }
    std::vector<std::shared_ptr<Service>> services;
    std::map<std::string, std::string> tradeConfig;
    for (xmlNode* n = root->children; n; n = n->next) {
        if (Is(n, "Service")) {
            auto svc = std::make_shared<Service>();
            // Set before ReadService, whose result depends on it: a Service element without a TSID
            // is dropped.
            svc->tsid = AttrB5(n, "TSID");
            if (ReadService(*svc, n)) services.push_back(svc);
        } else if (Is(n, "TradeConfig")) {
            tradeConfig[Attr(n, "Kind") + ":" + AttrB5(n, "Name")] = vx::big5::FromUtf8(Content(n));
        }
    }
    // Everything taken from the tree has been copied into strings by now, so no service points
    // into it.
    xmlFreeDoc(doc);
    ResetProxyState();  // objects of the old services are not handed out again
    // The old list is let go only after the reset above. A service that somebody still holds
    // through a shared_ptr lives on outside the broker.
    services_ = std::move(services);
    tradeConfig_ = std::move(tradeConfig);
    return true;
}

// Makes a buffer of its own, sized by PackedRoom before the packed length is known. The buffer
// starts uninitialised, which does no harm because PackRecords writes each map and run before
// anything reads them.
RecordList::RecordList(const void* recs, size_t size, size_t count) : size_(static_cast<uint32_t>(size)), count_(count)
{
    auto bytes = std::make_shared_for_overwrite<char[]>(PackedRoom(size, count));
    PackRecords(recs, size, count, bytes.get());
    bytes_ = std::move(bytes);
}

namespace {

// Whether the 64 bytes at p are all zero: one test of four 16-byte parts.
inline bool ZeroRun(const char* p)
{
#if defined(__SSE2__)
    // The parts are OR-ed together, so one compare with zero serves for all 64 bytes; the mask is
    // 0xFFFF only if all 16 byte lanes are zero. Unaligned loads are used because a run may start
    // at any address.
    const __m128i a = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16)));
    const __m128i b = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32)),
                                   _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48)));
    return _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(a, b), _mm_setzero_si128())) == 0xFFFF;
#else
    uint64_t w[8];
    std::memcpy(w, p, 64);
    return (w[0] | w[1] | w[2] | w[3] | w[4] | w[5] | w[6] | w[7]) == 0;
#endif
}

// Whether the n bytes at p (fewer than 64) are all zero.
inline bool ZeroTail(const char* p, size_t n)
{
    uint64_t any = 0;
    size_t at = 0;
    // Whole words first, then single bytes: 20 bytes are two words and four bytes, and nothing
    // past n is read.
    for (; at + 8 <= n; at += 8) {
        uint64_t w;
        std::memcpy(&w, p + at, 8);
        any |= w;
    }
    for (; at < n; ++at) any |= static_cast<unsigned char>(p[at]);
    return any == 0;
}

}  // namespace

// Each record becomes a bit map followed by its runs that are not all zero. A 150-byte record has
// runs of 64, 64 and 22 bytes; if only the first is zero, the map is binary 110 and the record
// takes 1 + 64 + 22 = 87 bytes. The caller provides PackedRoom(size, count) bytes at out, and the
// result is the number used.
size_t RecordList::PackRecords(const void* recs, size_t size, size_t count, char* out)
{
    const size_t mapBytes = MapBytes(size);
    const char* rec = static_cast<const char*>(recs);
    char* p = out;
    for (size_t r = 0; r < count; ++r, rec += size) {
        unsigned char* map = reinterpret_cast<unsigned char*>(p);
        std::memset(map, 0, mapBytes);
        p += mapBytes;
        // A run of 64 bytes at a test: most runs of a record are zero and
        // cost that test alone; the others are kept whole, one wide copy.
        size_t at = 0, run = 0;
        for (; at + kRun <= size; at += kRun, ++run) {
            if (ZeroRun(rec + at)) continue;
            // Run 10, for example, is bit 2 of map byte 1. UnpackRecord and Packed rely on the
            // same numbering.
            map[run / 8] = static_cast<unsigned char>(map[run / 8] | 1u << (run % 8));
            std::memcpy(p, rec + at, kRun);
            p += kRun;
        }
        // A last run shorter than 64 bytes is stored at its own length, without padding, so both
        // readers have to allow for it. When size is a multiple of 64 there is no such run.
        if (at < size && !ZeroTail(rec + at, size - at)) {
            map[run / 8] = static_cast<unsigned char>(map[run / 8] | 1u << (run % 8));
            std::memcpy(p, rec + at, size - at);
            p += size - at;
        }
    }
    return static_cast<size_t>(p - out);
}

// Clears the record and puts the kept runs back in place; out must have room for size bytes. The
// result is the start of the next packed record, so going through a list in order needs no search
// by Packed.
const char* RecordList::UnpackRecord(const char* packed, size_t size, void* out)
{
    const size_t mapBytes = MapBytes(size);
    const unsigned char* map = reinterpret_cast<const unsigned char*>(packed);
    const char* p = packed + mapBytes;
    char* rec = static_cast<char*>(out);
    std::memset(rec, 0, size);
    for (size_t at = 0, run = 0; at < size; at += kRun, ++run) {
        if (!(map[run / 8] & 1u << (run % 8))) continue;
        const size_t n = std::min(kRun, size - at);
        std::memcpy(rec + at, p, n);
        p += n;
    }
    return p;
}

// Packed records differ in length, so record i is reached by stepping over the ones before it, at
// a cost that grows with i. The index is not checked here and must lie within the list.
const char* RecordList::Packed(size_t i) const
{
    const size_t mapBytes = MapBytes(size_);
    if (mapBytes == 0) return bytes_.get() + offset_;  // records of no bytes take none
    const size_t runs = (size_ + kRun - 1) / kRun;
    // Equals kRun when size is a multiple of it, so that the correction below then takes off
    // nothing.
    const size_t tail = size_ - (runs - 1) * kRun;  // the last run's bytes
    const unsigned char lastBit = static_cast<unsigned char>(1u << ((runs - 1) % 8));
    const char* p = bytes_.get() + offset_;
    for (; i > 0; --i) {
        size_t kept = 0;
        for (size_t b = 0; b < mapBytes; ++b) kept += static_cast<size_t>(__builtin_popcount(static_cast<unsigned char>(p[b])));
        size_t bytes = kept * kRun;
        // The count took the last run as a full one. For 150-byte records with map 110, two runs
        // count as 128 bytes, less 64 - 22 = 42, which is 86; with the map byte the step is 87,
        // just what PackRecords wrote.
        if (static_cast<unsigned char>(p[mapBytes - 1]) & lastBit) bytes -= kRun - tail;
        p += mapBytes + bytes;
    }
    return p;
}

// Records are destroyed before their storage is released. The blocks are raw memory from an
// aligned operator new, so they go back through the matching aligned delete.
RequestLog::~RequestLog()
{
    clear();
    for (RequestRecord* b : blocks_) ::operator delete(b, std::align_val_t(alignof(RequestRecord)));
}

// Destroys the records from last to first but keeps the blocks, which Room hands out again before
// it allocates more.
void RequestLog::clear()
{
    for (size_t i = size_; i > 0; --i) (*this)[i - 1].~RequestRecord();
    size_ = 0;
}

RequestRecord& RequestLog::at(size_t i)
{
    if (i >= size_) throw std::out_of_range("RequestLog::at");
    return (*this)[i];
}

// Gives the raw place for the next record and neither constructs it nor raises size_; both are
// left to the caller. Growth adds a block and moves no record, so references to earlier ones stay
// good until clear.
RequestRecord* RequestLog::Room()
{
    if (size_ == blocks_.size() * kBlock)
        blocks_.push_back(static_cast<RequestRecord*>(
            ::operator new(sizeof(RequestRecord) * kBlock, std::align_val_t(alignof(RequestRecord)))));
    return &(*this)[size_];
}

// Packs small lists one after another into a shared block. Each list holds the block through a
// shared_ptr, so its bytes outlast the broker's own hold on them.
RecordList Broker::KeepRecords(const void* recs, size_t size, size_t count)
{
    const size_t room = RecordList::PackedRoom(size, count);
    // A list that may take more than a quarter block has a copy of its own, so
    // that no block is left mostly empty.
    if (room == 0 || room > kRecordBlock / 4) return RecordList(recs, size, count);
    // The space left is compared with the most the list could take, because its packed length is
    // known only after packing. A block replaced here lives on as long as some list uses it.
    if (!recordBlock_ || kRecordBlock - recordUsed_ < room) {
        recordBlock_ = std::make_shared_for_overwrite<char[]>(kRecordBlock);
        recordUsed_ = 0;
    }
    const size_t offset = recordUsed_;
    // Moves on by the bytes really written, not by the room asked for: a list with room 900 that
    // packs into 200 leaves the other 700 to the next one.
    recordUsed_ += RecordList::PackRecords(recs, size, count, recordBlock_.get() + offset);
    return RecordList(recordBlock_, offset, size, count);
}

// Proxy state is reset first, while the services still exist. Unlike Load, this also drops the
// answers, the request log and the delivery settings.
void Broker::Reset()
{
    ResetProxyState();
    services_.clear();
    answers_.clear();
    requests_.clear();
    // Gives up only the broker's hold; record lists still in use keep the block alive.
    recordBlock_.reset();
    recordUsed_ = 0;
    tradeConfig_.clear();
    delivery_ = ObjectDelivery::Immediate;
    deliveryDelay_ = 0;
    noticeWnd = nullptr;  // the kept notice records stay: posted ones may still be read
    initCount = 0;
    finiCount = 0;
}

std::shared_ptr<Service> Broker::Find(const std::string& tsid) const
{
    for (const auto& s : services_)
        if (s->tsid == tsid) return s;
    return nullptr;
}

// Does not look for an existing tsid; with two alike, Find returns the one added first. The
// reference stays good as more services are added, since the list holds pointers, but Load and
// Reset drop the broker's hold on the service.
Service& Broker::AddService(const std::string& tsid, const std::string& name)
{
    auto svc = std::make_shared<Service>();
    svc->tsid = tsid;
    svc->name = name.empty() ? tsid : name;
    services_.push_back(svc);
    return *svc;
}

// Tries the exact name, then the entry stored under the empty name, which serves as the answer for
// all other requests, then the default Answer. The reference points into answers_ or to the static
// default, so it should not be kept across a Reset.
const Answer& Broker::AnswerFor(std::string_view name) const
{
    static const Answer kUsual{};
    if (answers_.empty()) return kUsual;  // asked for every request made: most runs set no answers
    auto it = answers_.find(name);
    if (it == answers_.end()) it = answers_.find(std::string_view());
    return it == answers_.end() ? kUsual : it->second;
}

// The broker is made on the first call, and every caller shares that one object and its state.
Broker& Sim()
{
    static Broker broker;
    return broker;
}

}  // namespace vx::nxsim
