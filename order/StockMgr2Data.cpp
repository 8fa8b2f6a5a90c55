// The stock manager's instrument data: keys and the pool, lot sizes, limits,
// prices, decimals, expiry days, relations, far-month and illiquid products,
// information data 12 and the symbol-dialog XML roots.
#include "order/StockMgr2.h"
#include "msxml/XmlText.h"

#include "qdproxy/QDProxy.h"
#include "win/Big5.h"
#include "xtp/XTPPropExchange.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>

namespace {

// Holds the one array of root nodes, null until CreateXmlRoots fills it. It is returned by
// reference so that creating and freeing can replace the pointer itself. The array owns only raw
// pointers, so a bare reset would leak the nodes; FreeXmlRoots deletes them first.
std::unique_ptr<std::array<CXTPPropExchangeXMLNode*, 6>>& Roots() {
    static std::unique_ptr<std::array<CXTPPropExchangeXMLNode*, 6>> roots;
    return roots;
}

bool NoValue(LONG v) { return v == kStockNoValue; }

// Days since 1970-01-01 of a date yyyymmdd, counted on the (proleptic
// Gregorian) calendar: no clock, zone or summer time enters. A day past the
// month's end runs on into the next month, as the C library's dates do.
long long CalendarDay(int ymd) {
    const long long m = ymd / 100 % 100, d = ymd % 100;
    // January and February count as the last months of the year before, which puts the leap day at
    // the very end of a counting year. For 20240308 the year stays 2024, for 20240208 it becomes
    // 2023.
    const long long y = ymd / 10000 - (m <= 2 ? 1 : 0);
    const long long era = y / 400;  // dates here have years from 1900 on
    const long long yoe = y - era * 400;
    // Days since 1 March. For 20240308 this is 7, doe is 24 * 365 + 6 - 0 + 7 = 8773, and the
    // result is 5 * 146097 + 8773 - 719468 = 19790.
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// The day is checked against 31 only, not against the length of the month: 31 February passes
// here, and CalendarDay counts it as 3 March in a common year.
bool ValidDate(int y, int m, int d) { return y >= 1900 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= 31; }

}  // namespace

// ---- XML roots and attributes ----------------------------------------------------------

void CreateXmlRoots() {
    // The order of these names fixes the slots that kSlot in GetXmlRoot refers to; change both
    // together.
    static const char* const kNames[6] = {"StockRoot", "EmergeRoot", "FutureRoot", "OptionRoot", "OptionMRoot",
                                          "StockHKRoot"};
    auto& r = Roots();
    if (!r) {
        r = std::make_unique<std::array<CXTPPropExchangeXMLNode*, 6>>();
        r->fill(nullptr);
    }
    // Only empty slots get a node, so a repeated call keeps the existing roots and the pointers
    // already handed out stay valid.
    for (int i = 0; i < 6; ++i) {
        if (!(*r)[static_cast<size_t>(i)]) {
            auto* node = new CXTPPropExchangeXMLNode(TRUE, nullptr, kNames[i]);
            (*r)[static_cast<size_t>(i)] = node;
        }
    }
}

// After this call every pointer obtained from GetXmlRoot dangles. GetXmlRoot then answers null
// until CreateXmlRoots builds a new set; a second call does nothing.
void FreeXmlRoots() {
    auto& r = Roots();
    if (!r) return;
    for (auto*& n : *r) {
        delete n;
        n = nullptr;
    }
    r.reset();
}

// The node stays owned by the root array; callers must not delete it. The answer is null before
// CreateXmlRoots.
CXTPPropExchangeXMLNode* GetXmlRoot(int deal) {
    auto& r = Roots();
    if (!r) return nullptr;
    // Maps a deal to its slot in kNames: deal 1 takes slot 2 (FutureRoot), deal 5 takes slot 1
    // (EmergeRoot). A deal outside 0 to 5 falls back to slot 0, StockRoot.
    static const int kSlot[] = {0, 2, 3, 4, 5, 1};  // deals 0..5
    size_t slot = deal >= 0 && deal <= 5 ? static_cast<size_t>(kSlot[deal]) : 0;
    return (*r)[slot];
}

namespace {

// Loads text into a compact-mode (values are attributes) loading exchange.
// Text that is not XML leaves the node without a document: every section and
// value then reads as absent, so the readers give empty values, never fail.
void LoadCompact(CXTPPropExchangeXMLNode& px, const CString& text) {
    px.LoadFromString(text);
    px.SetCompactMode(TRUE);
}

}  // namespace

void LoadExtAttrXml(ExtendAttrInfo& info, const char* text) {
    // Cleared first, so null or empty text, and attributes that are absent, leave empty strings
    // and not the values of an earlier call.
    info = ExtendAttrInfo{};
    if (!text || !*text) return;
    // A tree refresh reads one of these per series: the usual plain element is
    // read in place, anything else by the property exchange.
    vx::xml::FlatAttribute attrs[vx::xml::kFlatAttributes];
    const int n = vx::xml::ReadFlatElement(text, "Ext", attrs);
    // Zero is a valid answer, an element without attributes, and ends here with empty fields. Only
    // a negative count goes on to the slower exchange below.
    if (n >= 0) {
        CString* const values[] = {&info.V1, &info.V2, &info.V3, &info.V4};
        for (int a = 0; a < n; ++a) {
            const std::string_view name = attrs[a].name;
            CString* field = nullptr;
            // The digit picks the field: "V3" gives index 2, which is info.V3. An unknown name
            // leaves field null and is ignored.
            if (name.size() == 2 && name[0] == 'V' && name[1] >= '1' && name[1] <= '4')
                field = values[name[1] - '1'];
            else if (name == "Type")
                field = &info.Type;
            if (field) *field = CString(attrs[a].value);
        }
        return;
    }
    // This path must read the same five names as the one above, or the result would depend on how
    // the text happens to be written.
    CXTPPropExchangeXMLNode px(TRUE, nullptr, "Ext");
    LoadCompact(px, text);
    PX_String(&px, "Type", info.Type, "");
    PX_String(&px, "V1", info.V1, "");
    PX_String(&px, "V2", info.V2, "");
    PX_String(&px, "V3", info.V3, "");
    PX_String(&px, "V4", info.V4, "");
}

CInfoData12Parser::CInfoData12Parser(const char* xml) : CInfoData12Parser(CString(xml ? xml : "")) {}

// Turns each Item of the Data section into one line of five words, the form that
// ScanInfoData12Line takes apart again. Empty text leaves the parser without lines.
CInfoData12Parser::CInfoData12Parser(const CString& xml) {
    if (xml.IsEmpty()) return;
    CXTPPropExchangeXMLNode px(TRUE, nullptr, "Result");
    LoadCompact(px, xml);
    CXTPPropExchangeSection data(px.GetSection("Data"));
    CXTPPropExchangeEnumeratorPtr items(data->GetEnumerator("Item"));
    POSITION pos = items->GetPosition(0, TRUE);
    while (pos) {
        CXTPPropExchangeSection item(items->GetNext(pos));
        CString v1, v2, v3, v4, v5;
        PX_String(&item, "V1", v1, "");
        PX_String(&item, "V2", v2, "");
        PX_String(&item, "V3", v3, "");
        PX_String(&item, "V4", v4, "");
        PX_String(&item, "V5", v5, "");
        CString line;
        // An empty value leaves two blanks side by side, so the scanner later counts four words
        // and refuses the line. A value that itself holds a blank shifts the words after it.
        line.Format("%s %s %s %s %s", v1.GetString(), v2.GetString(), v3.GetString(), v4.GetString(), v5.GetString());
        Add(line);
    }
}

// ---- information data 12 ---------------------------------------------------------------------

bool CStockMgr2::ScanInfoData12Line(const char* line, CString& w1, int& n2, int& n3, CString& w4, CString& w5,
                                    const char* where) {
    // The outputs count only when the answer is true: n2 may already be set when the third word
    // turns out not to be a number, while the three texts are set last, after all checks.
    if (!line) return false;
    // Words are split at blanks (never a Big5 trail byte); the two numbers
    // must be whole numbers.
    std::vector<std::string> words;
    for (const char* p = line; *p;) {
        while (*p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
        const char* b = p;
        while (*p && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') ++p;
        // Trailing blanks end with p equal to b, so no empty word is added.
        if (p > b) words.emplace_back(b, p);
        // Anything after the fifth word is ignored, not treated as an error.
        if (words.size() == 5) break;
    }
    if (words.size() < 5) return false;
    for (size_t i : {size_t{0}, size_t{3}, size_t{4}}) {
        if (words[i].size() > 15) {
            WriteLog(64, where, "InfoData12", "word longer than 15 characters skipped");
            return false;
        }
    }
    auto num = [](const std::string& s, int& out) {
        char* end = nullptr;
        long v = std::strtol(s.c_str(), &end, 10);
        // The first test refuses a word that does not start as a number, the second one with
        // something left over, such as "12x".
        if (end == s.c_str() || *end) return false;
        out = static_cast<int>(v);
        return true;
    };
    if (!num(words[1], n2) || !num(words[2], n3)) return false;
    w1 = words[0].c_str();
    w4 = words[3].c_str();
    w5 = words[4].c_str();
    return true;
}

// Answers 1 once the service gave text, even if not one line passed the scan, and 0 when there was
// none. The buffer belongs to this method, which frees it with delete[] on both ways out.
int CStockMgr2::BuildInfoData() {
    char* text = nullptr;
    int size = 0;
    QDGetInfoData(12, &text, &size);
    if (!text || size <= 0) {
        delete[] text;
        return 0;
    }
    // The text is bounded by the size the service gave, not by a terminator.
    CInfoData12Parser parser(CString(text, static_cast<int>(::strnlen(text, static_cast<size_t>(size)))));
    WriteLog(64, "CStockMgr2::BuildInfoData", "CInfoData12Parser", "End");
    for (INT_PTR i = 0; i < parser.GetSize(); ++i) {
        CString w1, w4, w5;
        int n2 = 0, n3 = 0;
        // The scan serves as the check and supplies the map key, the first word; the whole line is
        // what gets stored. A later line with the same first word replaces the earlier one.
        if (ScanInfoData12Line(parser[i], w1, n2, n3, w4, w5, "CStockMgr2::BuildInfoData")) mapInfodata.SetAt(w1, parser[i]);
    }
    delete[] text;
    return 1;
}

// BuildInfoData only adds and replaces entries, so those missing from a newer text stay in the map
// unless it is cleared first.
void CStockMgr2::ClearInfoData() { mapInfodata.RemoveAll(); }

// ---- keys and the pool ---------------------------------------------------------------------------

int CStockMgr2::GetNewStockKey(const char* id, CStockKey** out, int flags, bool quote) {
    if (!id || !*id) return 0;
    CStockKey* key = new (std::nothrow) CStockKey;
    if (!key) return 0;
    BOOL ok = key->Setup(id, flags, nullptr, m_strAppID, 1, quote);
    // With out given, a key that was set up passes to the caller, who must delete it. Without out
    // the key is dropped again and the answer only tells whether the id could be set up. On
    // failure *out is left untouched.
    if (ok && out) {
        *out = key;
    } else {
        delete key;
    }
    return ok ? 1 : 0;
}

int CStockMgr2::AddPoolStockKey(const char* id, int flag) { return m_pool.AddPoolStockKey(id, flag != 0, true, true, false); }
CStockKey* CStockMgr2::GetPoolStockKey(const char* id) { return m_pool.GetPoolStockKey(id); }
int CStockMgr2::DelPoolStockKey(CStockKey* key) { return m_pool.DelPoolStockKey(key); }
int CStockMgr2::DelPoolStockKey(const char* id) { return m_pool.DelPoolStockKey(id); }
int CStockMgr2::RenewPoolStockKey(const char* id) { return m_pool.RenewPoolStockKey(id); }
void CStockMgr2::ReclaimPoolStockKey() { m_pool.ReclaimPoolStockKey(); }
void CStockMgr2::ClearPoolStockKey() { m_pool.ClearPoolStockKey(); }
bool CStockMgr2::SetStcokkeykeep(const char* id, bool keep) { return m_pool.SetStockkeyKeep(id, keep); }
boost::shared_ptr<CStockKey> CStockMgr2::AddThreadUseStockkey(const std::string& id) { return m_pool.AddThreadUseStockkey(id); }
bool CStockMgr2::RemoveThreadUseStockkey(const std::string& id) { return m_pool.RemoveThreadUseStockkey(id); }
long CStockMgr2::StockKeyRefCount(CStockKey* key) { return m_pool.StockKeyRefCount(key); }
// Asks the manager that StockMgr() returns, not this object, and answers 0 while there is none.
long CStockMgr2::GetStockKeyRefCount(CStockKey* key) { return StockMgr() ? StockMgr()->StockKeyRefCount(key) : 0; }

// ---- instrument answers ------------------------------------------------------------------------------

CSymbolTableMgr* CStockMgr2::GetSymbolTableMgr() { return m_pListMgr ? m_pListMgr->GetSymbolTableMgr() : nullptr; }

int CStockMgr2::DoSymbolListUI(HWND owner) {
    if (!m_pListMgr) return 0;
    return CZARazeveListMgr::DoSymbolListUI(m_pListMgr, m_pListMgr->GetSymbolTableMgr(), owner);
}

int CStockMgr2::GetProdLotSize(CStockKey* key, long& lot, int& minOnly, const char* id) {
    if (!key && (!id || !*id)) return 0;
    // A given id wins over the key's own. The guard above ensures that key is not null when it is
    // needed here.
    CString sid = id && *id ? CString(id) : key->GetID();
    if (CSymbolTableMgr* t = GetSymbolTableMgr()) {
        int v = 0, m = 0;
        BOOL ok = t->LookUpSymbolGetValue(FLD_LOT, sid, "", v);
        lot = v;
        minOnly = t->LookUpSymbolGetValue(FLD_MINONLY, sid, "", m) && m == 1 ? 1 : 0;
        // The table's answer counts only with a positive, real lot. Otherwise both outputs are
        // overwritten from the static key below.
        if (ok && lot > 0 && lot != kStockNoValue) return 1;
    }
    CStaticKey sk;
    CString lotText, minText;
    sk.GetFieldString(sid, FLD_LOT, lotText, 0);
    sk.GetFieldString(sid, FLD_MINONLY, minText, 0);
    lot = std::atol(lotText);
    minOnly = minText == "1" ? 1 : 0;
    // Missing or non-numeric text also reads as 0. The lot then becomes 1, so a caller that
    // divides by it does not divide by zero.
    if (lot == 0) {
        lot = 1;
        minOnly = 0;
    }
    return 1;
}

// Tries four sources in turn: the key's own fields, the symbol table, a range derived from the
// reference price, and a wide fixed range. fromTable ends as 1 only when the symbol table supplied
// the limits.
int CStockMgr2::GetProdUpDowmLimit(CStockKey* key, long& up, long& down, int& fromTable, const char* id) {
    if (!key && (!id || !*id)) return 0;
    fromTable = 1;
    long ref = 0;
    CString sid = id && *id ? CString(id) : CString();
    if (key) {
        down = key->GetField(FLD_DOWN);
        up = key->GetField(FLD_UP);
        // A field without value is no limit.
        if (NoValue(static_cast<LONG>(up))) up = 0;
        if (NoValue(static_cast<LONG>(down))) down = 0;
        // The upper limit alone decides whether a source is accepted; down may still be 0 in an
        // accepted answer.
        if (up != 0) {
            fromTable = 0;
            return 1;
        }
        LONG r = key->GetField(FLD_REF);
        ref = NoValue(r) ? 0 : r;
        if (ref == 0) {
            CStaticKey sk;
            CString t;
            sk.GetFieldString(key->GetID(), FLD_REFTEXT, t, 0);
            // The text is in price units while the limits are whole numbers scaled by the
            // decimals: "52.5" with two decimals becomes 5250.
            if (!t.IsEmpty() && t != "--") ref = static_cast<long>(std::strtod(t, nullptr) * GetDecimalBase(key, 0));
        }
        if (sid.IsEmpty()) sid = key->GetID();
    }
    if (CSymbolTableMgr* t = GetSymbolTableMgr()) {
        int u = 0, d = 0;
        t->LookUpSymbolGetValue(170, sid, "", u);
        t->LookUpSymbolGetValue(171, sid, "", d);
        up = u;
        down = d;
        if (up != 0) return 1;
        // A reference price found through the key is kept; the table is asked only when there was
        // none.
        if (ref == 0) {
            int r = 0;
            t->LookUpSymbolGetValue(FLD_REFTEXT, sid, "", r);
            ref = r;
        }
    }
    // A generous range around the reference, not a real limit: 5250 gives 525 to 15750.
    if (ref > 0) {
        down = static_cast<long>(ref * 0.1);
        up = ref * 3;
    } else {
        // Nothing is known about the price here, so the range is left wide enough not to restrict
        // ordinary input.
        down = 0;
        up = 999999;
    }
    fromTable = 0;
    return 1;
}

long CStockMgr2::FindNearestPrice(long price, CStockKey* key) {
    if (!key) return price;
    long upper = key->CheckUpperPrice(static_cast<LONG>(price));
    long lower = key->CheckLowerPrice(static_cast<LONG>(price));
    // A tie goes to the lower price because the comparison is strict. With neighbours 100 and 105,
    // a price of 103 gives 105 and 102 gives 100.
    return (upper - price) < (price - lower) ? upper : lower;
}

double CStockMgr2::FindNearestPrice(double price, CStockKey* key) {
    if (!key) return price;
    const double scale = std::pow(10.0, key->GetDecimalPt());
    // The half rounds to the nearest unit before the cast cuts off the fraction. Without it 1.15 *
    // 100, which is slightly below 115 in binary, would become 114.
    long n = static_cast<long>(price * scale + 0.5);
    return static_cast<double>(FindNearestPrice(n, key)) / scale;
}

// Takes the first usable price from the key's live fields, then from its static reference text,
// then from the symbol table. The text returned comes from the same source as the number; 0 means
// that no source had a price.
double CStockMgr2::GetPriceNow(CStockKey* key, CString* text, const char* id, int alternate) {
    CString t = "0";
    double price = 0;
    if (key) {
        const double scale = std::pow(10.0, key->GetDecimalPt());
        std::vector<int> fields;
        // The order of this list is the order of preference, so for this kind FLD_ALT comes before
        // the last price. The reference price is the last choice in either mode.
        if (key->GetField(FLD_KIND) == 49 && alternate == 0) fields.push_back(FLD_ALT);
        fields.push_back(alternate ? FLD_ODDLAST : FLD_LAST);
        fields.push_back(alternate ? FLD_ODDREF : FLD_REF);
        long value = 0;
        for (int f : fields) {
            CString ft;
            LONG v = key->GetFieldString(f, ft, 0);
            // A value of zero or below counts as no price, and the search moves on to the next
            // field.
            if (v > 0 && !NoValue(v)) {
                value = v;
                t = ft;
                break;
            }
        }
        if (value <= 0) {
            CStaticKey sk;
            CString st;
            sk.GetFieldString(key->GetID(), FLD_REFTEXT, st, 0);
            if (!st.IsEmpty() && st != "--") {
                // A tenth of the smallest unit is added before the fraction is cut off, against
                // binary rounding: "1.15" with two decimals gives about 115.1 and so 115.
                value = static_cast<long>((std::strtod(st, nullptr) + 1.0 / (10.0 * scale)) * scale);
                t = st;
            } else {
                t = "0";
            }
        }
        if (value > 0) {
            price = value / scale;
        } else {
            t = "0";
        }
    }
    // Also reached with a null key, in which case only the id can name the instrument. The table's
    // text is already in price units and is not scaled.
    if (price == 0 && StockMgr() && StockMgr()->GetSymbolTableMgr()) {
        CString sid = id && *id ? CString(id) : (key ? key->GetID() : CString());
        if (!sid.IsEmpty()) {
            StockMgr()->GetSymbolTableMgr()->LookUpSymbolGetString(FLD_REFTEXT, sid, "", t);
            price = t.IsEmpty() ? 0 : std::strtod(t, nullptr);
        }
    }
    if (text) *text = t;
    return price;
}

double CStockMgr2::GetPriceNow(const char* id, CString* text) {
    CStockMgr2* mgr = StockMgr();
    if (!mgr || !id || !*id) {
        if (text) *text = "0";
        return 0;
    }
    // The add comes first so that the lookup can find a key even if nobody else uses this id; the
    // delete below pairs with it. If no key comes back, the price can still be found by the id in
    // the symbol table.
    mgr->AddPoolStockKey(id, 0);
    CStockKey* key = mgr->GetPoolStockKey(id);
    double p = GetPriceNow(key, text, id, 0);
    if (key) mgr->DelPoolStockKey(key);
    return p;
}

// Ten to the power of the decimals, in whole numbers: two decimals give 100. The key's decimals
// win over the argument, and zero or fewer give 1. Nine is the most that a 32-bit long can hold.
long CStockMgr2::GetDecimalBase(CStockKey* key, int decimals) {
    int d = key ? key->GetDecimalPt() : decimals;
    long r = 1;
    for (int i = 0; i < d; ++i) r *= 10;
    return r;
}

double CStockMgr2::StkFieldDouble(CStockKey* key, int field) {
    if (!key) return 0;
    CString t;
    key->GetFieldString(field, t, 0);
    // An absent value and a real zero both come back as 0; a caller that must tell them apart has
    // to read the text itself.
    if (t.IsEmpty() || t == "--") return 0;
    return std::strtod(t, nullptr);
}

double CStockMgr2::Str2Dbl(const char* s) {
    if (!s || !*s) return 0;
    // Strikes and prices are plain decimals, read by the thousand in a tree
    // refresh: up to 15 digits with an optional point give exactly what strtod
    // gives (both numbers are exact doubles, and one division rounds once).
    static const double kTens[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    int64_t mantissa = 0;
    // decimals stays -1 until a point is seen, then counts the digits behind it. "123.45" ends
    // with mantissa 12345 and decimals 2, so the result is 12345 / 100.
    int digits = 0, decimals = -1;
    const char* p = s;
    for (; *p; ++p) {
        if (*p >= '0' && *p <= '9') {
            // Leaves p on the sixteenth digit, not on the terminator, so the test after the loop
            // sends the text to strtod.
            if (++digits > 15) break;
            mantissa = mantissa * 10 + (*p - '0');
            if (decimals >= 0) ++decimals;
        } else if (*p == '.' && decimals < 0) {
            decimals = 0;
        } else {
            break;
        }
    }
    // Used only if the whole text was consumed and held a digit. Signs, blanks, exponents, a
    // second point or a lone "." go to strtod instead.
    if (!*p && digits > 0) return static_cast<double>(mantissa) / kTens[decimals > 0 ? decimals : 0];
    return std::strtod(s, nullptr);
}

namespace {

// The expiring contract's last session on its expiry day, on the quote
// server's clock (HHMMSS): it opens with the day session and closes at 13:30.
constexpr int kLastSessionOpen = 84500, kLastSessionClose = 133000;

// Clock numbers cannot be subtracted as they stand, since a minute has 60 seconds and not 100.
// 84500 becomes 31500 and 133000 becomes 48600.
int SecondsOfDay(int hhmmss) { return hhmmss / 10000 * 3600 + hhmmss / 100 % 100 * 60 + hhmmss % 100; }

// The calendar days from the server's date to the key's expiry date; false
// without a server date or an expiry date (field 183 as a number, or as the
// text "y/m/d"), or with a date outside the calendar.
bool DaysToExpiry(CStockKey* key, long long& days) {
    const int server = QDGetServerDate();
    if (server <= 0 || !key) return false;
    int expiry = 0;
    LONG v = key->GetField(FLD_EXPIRY);
    if (!NoValue(v)) {
        expiry = v;
    } else {
        CString t;
        key->GetFieldString(FLD_EXPIRY, t, 0);
        int y = 0, m = 0, d = 0;
        if (t.IsEmpty() || std::sscanf(t, "%d/%d/%d", &y, &m, &d) != 3) return false;
        // Checked before the parts are packed into one number, because packing can hide an error:
        // 2024/0/131 would become 20240131 and pass the check below.
        if (!ValidDate(y, m, d)) return false;
        expiry = y * 10000 + m * 100 + d;
    }
    if (!ValidDate(expiry / 10000, expiry / 100 % 100, expiry % 100) ||
        !ValidDate(server / 10000, server / 100 % 100, server % 100))
        return false;
    // Negative once the expiry day has passed; RemainDay and RemainTime treat that case
    // differently.
    days = CalendarDay(expiry) - CalendarDay(server);
    return true;
}

}  // namespace

int CStockMgr2::RemainDay(CStockKey* key) {
    long long days = 0;
    if (!DaysToExpiry(key, days)) return 0;
    // bInOptionTrade is added as a number: three days ahead with a value of 1 gives 4. A past
    // expiry is not cut off at 0 here, and 0 is also the answer when the dates are unknown.
    return static_cast<int>(days) + bInOptionTrade;
}

double CStockMgr2::RemainTime(CStockKey* key) {
    long long days = 0;
    if (!DaysToExpiry(key, days) || days < 0) return 0;
    if (days > 0) return static_cast<double>(days + bInOptionTrade);
    // The expiry day: what counts of it (bInOptionTrade) runs out with the session.
    const int now = SecondsOfDay(QDGetServerTime());
    const int open = SecondsOfDay(kLastSessionOpen), close = SecondsOfDay(kLastSessionClose);
    // Falls in a straight line from 1 at the open to 0 at the close. At 110730, or 40050 seconds,
    // it is 8550 / 17100 = 0.5. The two outer tests keep it within 0 and 1.
    const double left = now <= open ? 1.0 : now >= close ? 0.0 : static_cast<double>(close - now) / (close - open);
    return left * bInOptionTrade;
}

double CStockMgr2::GetRisklessRData() {
    const InfoTable* t = CStockKey::GetInfoData(14);
    if (!t || t->empty() || t->front().empty()) return 0;
    // The first cell of the table is a percentage: "1.5" gives 0.015.
    return std::strtod(t->front().front(), nullptr) / 100;
}

double CStockMgr2::GetOptionDPS(const char* product, int a, int b) {
    const InfoTable* t = CStockKey::GetInfoData(15);
    if (!t || !product) return 0;
    CString sa, sb;
    sa.Format("%d", a);
    sb.Format("%d", b);
    for (auto& r : *t) {
        // The numbers are compared as text, so a cell written "05" does not match 5. The size test
        // must come first because it protects the four indexes; the first matching row wins.
        if (r.size() >= 4 && r[0] == product && r[1] == sa && r[2] == sb) return std::strtod(r[3], nullptr);
    }
    return 0;
}

int CStockMgr2::GetRelationIDs(const CString& id, int relationType, CStringArray* out) {
    char key[20] = {};
    // At most 19 bytes are copied into the zeroed buffer, which keeps the last byte as terminator.
    // A longer id is cut.
    std::memcpy(key, id.GetString(), std::min<size_t>(19, static_cast<size_t>(id.GetLength())));
    QDSymbolHandle h = QDGetSymbol(key);
    int result = 0;
    // Without a symbol, an output array or a relation type from 1 to 7 the service is not asked
    // and the answer is 0. Found ids are appended to what out already holds, and a successful
    // query without entries still answers 1.
    if (h && out && relationType >= 1 && relationType <= 7) {
        SymbolInfo* list = nullptr;
        int count = 0;
        if (QDGetSymbolRelation(h, relationType, &list, &count)) {
            for (int i = 0; i < count; ++i) {
                char sid[20] = {};
                std::memcpy(sid, list[i].szSymbolID, sizeof sid - 1);  // bounded by the record's field
                out->Add(CString(sid));
            }
            result = 1;
        }
        // The list is freed whether or not the query succeeded; deleting null is harmless.
        delete[] list;
    }
    if (h) QDReleaseSymbol(h);
    return result;
}

int CStockMgr2::GetRelationIDs(CStockKey* key, int relationType, CStringArray* out) {
    if (!key) return 0;
    char id[20] = {};
    CString k = key->GetID();
    std::memcpy(id, k.GetString(), std::min<size_t>(19, static_cast<size_t>(k.GetLength())));
    return GetRelationIDs(CString(id), relationType, out);
}

int CStockMgr2::IsCoolProdID(CStrikeMonth* entry) {
    static const char* const kCool[] = {"FIGT00.TF", "FIMS00.TF", "FITV00.TF", "FICP00.TF", "FIGB00.TF",
                                        "FIGD00.TF", "GTO00.TF",  "MSO00.TF",  "TGO00.TF"};
    if (!entry) return 0;
    for (const char* c : kCool) {
        // The whole spot id must match, suffix included.
        if (entry->m_strSpotID == c) return 1;
    }
    return 0;
}

// Rebuilds the map that IsFarCoolProd reads. Futures are entered by full symbol, options by
// product and month. Modes 0 and 2 mark every month of a listed illiquid product; in other modes
// only the position of a month counts.
void CStockMgr2::CreateFarCoolProdMap(int, int mode) {
    m_mapFarCool.RemoveAll();
    const bool testCool = mode == 0 || mode == 2;
    for (INT_PTR p = 0; p < arrFutures.GetSize(); ++p) {
        CStrikeMonth* e = arrFutures[p];
        const bool cool = testCool && IsCoolProdID(e);
        // From the third symbol on, an entry counts as far-month, so the result depends on the
        // order of m_arrSymbol.
        for (INT_PTR i = 0; i < e->m_arrSymbol.GetSize(); ++i)
            m_mapFarCool.SetAt(e->m_arrSymbol[i]->szSymbolID, cool ? 1 : (i >= 2 ? 1 : 0));
    }
    for (INT_PTR p = 0; p < arrOption.GetSize(); ++p) {
        CStrikeMonth* e = arrOption[p];
        const bool cool = testCool && IsCoolProdID(e);
        int j = 0;
        for (POSITION pos = e->m_lstMonth.GetHeadPosition(); pos;) {
            COptSymbolList* l = e->m_lstMonth.GetNext(pos);
            // A month without symbols is skipped before j is raised, so it does not use up one of
            // the two near places.
            if (!l->First()) continue;
            CString key;
            // Gives five characters, such as "GTO03" for GTO00.TF in March. IsFarCoolProd cuts
            // option ids to the same length, so the two must stay in step.
            key.Format("%s%02d", e->m_strSpotID.Left(3).GetString(), l->First()->m_nMonth);
            m_mapFarCool.SetAt(key, cool ? 1 : (j >= 2 ? 1 : 0));
            ++j;
        }
    }
}

int CStockMgr2::IsFarCoolProd(const CString& id, int deal) {
    CString key;
    if (deal == 1 || deal == 6) {
        key = id;
    } else if (deal == 2 || deal == 3) {
        key = id.Left(5);
    } else {
        return 0;
    }
    int v = 0;
    // An id that is not in the map answers 0, so before the map is built every product reads as
    // near and liquid.
    return m_mapFarCool.Lookup(key, v) ? v : 0;
}

