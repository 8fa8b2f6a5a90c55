// The futures and options symbol tree.
#include "order/FutOptSymbol.h"

#include "msxml/XmlText.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDProxy.h"
#include "ridavuv/StockKey.h"
#include "win/Big5.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>

namespace {

// A null source gives an all-zero record. The copy is raw bytes and covers only the SymbolInfo
// part, so a derived class has to copy its own fields itself. The last byte of each text is then
// forced to zero, because a source text that fills its array would otherwise run on into the next
// field when read as a C string.
void CopySymbol(SymbolInfo& dst, const SymbolInfo* src) {
    if (src) {
        std::memcpy(&dst, src, sizeof(SymbolInfo));
    } else {
        std::memset(&dst, 0, sizeof(SymbolInfo));
    }
    dst.szSymbolID[sizeof dst.szSymbolID - 1] = 0;
    dst.szText2[sizeof dst.szText2 - 1] = 0;
    dst.szText3[sizeof dst.szText3 - 1] = 0;
}

// Upper-cases one ASCII letter, 'a' (97) to 'A' (65), and returns other bytes unchanged. Apply it
// only to single-byte characters: the second byte of a Big5 character can have the value of an
// ASCII letter, and folding it would turn it into another character.
char FoldAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }

// The extended attributes of one series (Type, V1 to V4). The plain element
// the data service hands out by the thousand is read in place; anything else
// goes the general way (LoadExtAttrXml), whose texts the fields then view.
struct ExtFields {
    // The index of a V field is its digit, so V3 is v[3], and Type takes 0. The views own nothing:
    // they point into the text given to ReadExt or into general below, so both must outlive their
    // use, and a copied ExtFields may still view the original's strings.
    std::string_view v[5];  // Type, V1, V2, V3, V4
    ExtendAttrInfo general;
    // The field as atoi reads it.
    int Int(size_t k) const { return COrderUtil::ReadIntText(v[k]); }
};

// Fills the five views from one element text. Attributes that are absent leave their view empty,
// and unknown names are passed over. The caller must keep the text alive while it uses the fields.
void ReadExt(ExtFields& out, std::string_view text) {
    vx::xml::FlatAttribute attrs[vx::xml::kFlatAttributes];
    // Empty text skips the in-place reader and, like text that reader refuses with a negative
    // result, goes to the general loader.
    const int n = text.empty() ? -1 : vx::xml::ReadFlatElement(text, "Ext", attrs);
    if (n >= 0) {
        for (int a = 0; a < n; ++a) {
            const std::string_view name = attrs[a].name;
            if (name.size() == 2 && name[0] == 'V' && name[1] >= '1' && name[1] <= '4')
                out.v[name[1] - '0'] = attrs[a].value;
            else if (name == "Type")
                out.v[0] = attrs[a].value;
        }
        return;
    }
    LoadExtAttrXml(out.general, std::string(text).c_str());
    const CString* fields[] = {&out.general.Type, &out.general.V1, &out.general.V2, &out.general.V3, &out.general.V4};
    for (size_t k = 0; k < 5; ++k) out.v[k] = fields[k]->view();
}

}  // namespace

// Must agree with FutOptIdEqual: ids that differ only in ASCII case count as equal there, so they
// have to give the same hash here, or a lookup would start probing at the wrong slot.
size_t FutOptIdHash::operator()(std::string_view id) const {
    size_t h = 14695981039346656037ull;  // FNV-1a over the folded bytes
    // An ASCII byte is a character of its own, so the bytes up to the first
    // other one hash the same either way; from there the characters are
    // told apart.
    size_t i = 0;
    for (; i < id.size() && static_cast<unsigned char>(id[i]) < 0x80; ++i)
        h = (h ^ static_cast<unsigned char>(FoldAscii(id[i]))) * 1099511628211ull;
    while (i < id.size()) {
        // Only one-byte characters are folded. Both bytes of a two-byte character go in raw, since
        // its second byte may look like a lower-case letter.
        const size_t n = vx::big5::CharLen(id, i);
        for (size_t k = 0; k < n; ++k) {
            h ^= static_cast<unsigned char>(n == 1 ? FoldAscii(id[i]) : id[i + k]);
            h *= 1099511628211ull;
        }
        i += n;
    }
    return h;
}

// Folding keeps the length, so texts of different size cannot match, and after the size test one
// index serves both texts.
bool FutOptIdEqual::operator()(std::string_view a, std::string_view b) const {
    if (a.size() != b.size()) return false;
    size_t i = 0;  // ASCII bytes first, each a character in both texts
    for (; i < a.size() && static_cast<unsigned char>(a[i]) < 0x80 && static_cast<unsigned char>(b[i]) < 0x80; ++i)
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    while (i < a.size()) {
        const size_t n = vx::big5::CharLen(a, i);
        // The characters must also have the same length at this position; otherwise a byte that is
        // a letter in one text could be compared with half of a two-byte character in the other.
        if (n != vx::big5::CharLen(b, i)) return false;
        if (n == 1 ? FoldAscii(a[i]) != FoldAscii(b[i]) : a.compare(i, 2, b, i, 2) != 0) return false;
        i += n;
    }
    return true;
}

// ---- CSymbolInfoFutOpt ----------------------------------------------------------------

CSymbolInfoFutOpt::CSymbolInfoFutOpt() { CopySymbol(*this, nullptr); }
CSymbolInfoFutOpt::CSymbolInfoFutOpt(const SymbolInfo* info) { CopySymbol(*this, info); }
// The sharing base is default-constructed on purpose: a copy is a new object without an owner, so
// Hold() on it yields an empty pointer until a shared_ptr owns the copy itself.
CSymbolInfoFutOpt::CSymbolInfoFutOpt(const CSymbolInfoFutOpt& o)
    : SymbolInfo(o), std::enable_shared_from_this<CSymbolInfoFutOpt>() {
    *this = o;
}

int CSymbolInfoFutOpt::operator=(const CSymbolInfoFutOpt& o) {
    if (this == &o) return 1;
    CopySymbol(*this, &o);
    m_nType = o.m_nType;
    m_nYear = o.m_nYear;
    m_nMonth = o.m_nMonth;
    m_nKind = o.m_nKind;
    m_strFutures = o.m_strFutures;
    m_bCall = o.m_bCall;
    m_strStrike = o.m_strStrike;
    m_strProduct = o.m_strProduct;
    return 1;
}

// Identity is the symbol id alone, without regard to case. Month, strike and product are not
// compared.
bool CSymbolInfoFutOpt::operator==(const CSymbolInfoFutOpt& o) const {
    return vx::big5::CompareNoCase(szSymbolID, o.szSymbolID) == 0;
}

int CSymbolInfoFutOpt::SameMonth(const CSymbolInfoFutOpt* o) const {
    return o && o->m_nYear == m_nYear && o->m_nMonth == m_nMonth ? 1 : 0;
}

// Gives an empty pointer, instead of throwing, for a record that no shared_ptr owns. Callers that
// keep the result must therefore be ready for null.
std::shared_ptr<const CSymbolInfoFutOpt> CSymbolInfoFutOpt::Hold() const { return weak_from_this().lock(); }

// ---- COptSymbolList -----------------------------------------------------------------------

double COptSymbolList::OrderKey(const CSymbolInfoFutOpt* r, double strike) const {
    // In a month's list (kind 0) the strike decides and a put precedes its call: 17000 gives
    // 1700000000 for the put and 1700000001 for the call. In a strike's list the month decides
    // first: 2024/3 gives 2024030 for the put and 2024031 for the call. This relies on m_bCall
    // being 0 or 1.
    if (m_nKind == 0) return strike * 100000.0 + r->m_bCall;
    return r->m_bCall + (r->m_nYear * 100.0 + r->m_nMonth) * 10.0;
}

void COptSymbolList::InsertSymbol(CSymbolInfoFutOpt* rec) {
    if (rec) InsertSymbol(rec, CStockMgr2::Str2Dbl(rec->m_strStrike));
}

// m_first holds one entry per distinct key, in ascending order, with the list position of the
// first record having that key. It allows a binary search over a linked list, so both must change
// together. The strike is passed in so that a caller filling several lists parses its text once.
void COptSymbolList::InsertSymbol(CSymbolInfoFutOpt* rec, double strike) {
    if (!rec) return;
    const double key = OrderKey(rec, strike);
    // A key above the largest one goes straight to the tail, which makes input that is already
    // sorted cheap. Past this test some entry has a key at least as large, so the search below
    // cannot end at end().
    if (m_first.empty() || m_first.back().first < key) {
        m_first.emplace_back(key, AddTail(rec));
        return;
    }
    auto it = std::lower_bound(m_first.begin(), m_first.end(), key,
                               [](const std::pair<double, POSITION>& e, double k) { return e.first < k; });
    // Before the first record whose key is at least as large; it becomes the
    // first of its key.
    POSITION pos = InsertBefore(it->second, rec);
    // With keys 10, 20, 30, a second 20 is placed before the old 20 and its position replaces the
    // old one; a 25 is placed before 30 and gets an entry of its own.
    if (it->first == key) {
        it->second = pos;
    } else {
        m_first.emplace(it, key, pos);
    }
}

// Walks the list and returns the first match in list order. The strike is compared as text, so
// "17000" does not match "17000.0"; a null strike is taken as an empty one.
CSymbolInfoFutOpt* COptSymbolList::GetOptSymbolInfo(const char* strike, int call) const {
    for (POSITION p = GetHeadPosition(); p;) {
        CSymbolInfoFutOpt* r = GetNext(p);
        if (r->m_strStrike == (strike ? strike : "") && r->m_bCall == call) return r;
    }
    return nullptr;
}

CSymbolInfoFutOpt* COptSymbolList::GetOptSymbolInfo(const char* strike, int year, int month, int call) const {
    for (POSITION p = GetHeadPosition(); p;) {
        CSymbolInfoFutOpt* r = GetNext(p);
        if (r->m_strStrike == (strike ? strike : "") && r->m_bCall == call && r->m_nYear == year &&
            r->m_nMonth == month)
            return r;
    }
    return nullptr;
}

// The number is turned into text without decimals before the search, so 17000.0 looks for a record
// whose strike text is "17000".
CSymbolInfoFutOpt* COptSymbolList::GetOptSymbolInfo(double strike, int call) const {
    CString s;
    s.Format("%.0f", strike);
    return GetOptSymbolInfo(s, call);
}

CSymbolInfoFutOpt* COptSymbolList::GetOptSymbolInfo(double strike, int year, int month, int call) const {
    CString s;
    s.Format("%.0f", strike);
    return GetOptSymbolInfo(s, year, month, call);
}

// ---- CStrikeMonth -----------------------------------------------------------------------------

CStrikeMonth::CStrikeMonth(const GroupInfo* info) {
    // Only the GroupInfo part is copied or zeroed; the casts keep the raw memory call away from
    // the members of this class.
    if (info) {
        std::memcpy(static_cast<GroupInfo*>(this), info, sizeof(GroupInfo));
    } else {
        std::memset(static_cast<GroupInfo*>(this), 0, sizeof(GroupInfo));
    }
    szName[sizeof szName - 1] = 0;
    szText[sizeof szText - 1] = 0;
}

// The quote subscription is released here and not in Clean(), because Refresh() calls Clean() and
// may go on using the same subscription.
CStrikeMonth::~CStrikeMonth() {
    Clean();
    if (m_nQuoteHandle) QDRemoveQuote(m_nQuoteHandle, 1, 1);
}

// Drops the lists, the indexes and this entry's share of the records, but leaves the spot id, the
// contract data and the quote handle. Every raw record pointer obtained from this entry is stale
// afterwards, unless its caller also took Hold().
void CStrikeMonth::Clean() {
    for (POSITION p = m_lstMonth.GetHeadPosition(); p;) delete m_lstMonth.GetNext(p);
    for (POSITION p = m_lstStrike.GetHeadPosition(); p;) delete m_lstStrike.GetNext(p);
    m_lstMonth.RemoveAll();
    m_lstStrike.RemoveAll();
    m_monthIndex.clear();
    m_strikeIndex.clear();
    m_monthPos.clear();
    m_strikePos.clear();
    m_idSlots.clear();
    m_idSlots.shrink_to_fit();
    m_idCount = 0;
    m_arrSymbol.RemoveAll();
    m_owned.clear();  // holders that took Hold() keep their records
}

// Takes over the record and makes it findable by id. The id must already be filled in, since the
// index reads it now. The move comes last because the two steps before it still need the pointer.
void CStrikeMonth::Own(std::shared_ptr<CSymbolInfoFutOpt> rec) {
    IndexId(rec.get());
    m_arrSymbol.Add(rec.get());
    m_owned.push_back(std::move(rec));
}

// Sizes the id table to a power of two, at least 16 and at least twice the count: 10 ids give 32
// slots, 100 give 256. The power of two lets a bit mask replace a division, and the spare half
// keeps probing short. The table does not shrink here.
void CStrikeMonth::ReserveIds(size_t count) {
    size_t want = 16;
    while (want < 2 * count) want *= 2;
    if (want <= m_idSlots.size()) return;
    std::vector<CSymbolInfoFutOpt*> old;
    old.swap(m_idSlots);
    m_idSlots.assign(want, nullptr);
    // IndexId counts each record again as it is put back, so the count starts from zero.
    m_idCount = 0;
    for (CSymbolInfoFutOpt* r : old)
        if (r) IndexId(r);
}

// Open addressing: probing starts at the hashed slot and steps on, wrapping at the end, until an
// empty slot or the same id turns up. The growth test keeps at least half the slots empty, which
// is what ends the loop. With 16 slots, the ninth id makes 2 * 9 = 18 and the table grows to 32.
void CStrikeMonth::IndexId(CSymbolInfoFutOpt* rec) {
    if (2 * (m_idCount + 1) > m_idSlots.size()) ReserveIds(m_idCount + 1);
    const std::string_view key(rec->szSymbolID);
    const size_t mask = m_idSlots.size() - 1;
    for (size_t i = FutOptIdHash()(key) & mask;; i = (i + 1) & mask) {
        CSymbolInfoFutOpt*& slot = m_idSlots[i];
        if (!slot) {
            slot = rec;
            ++m_idCount;
            return;
        }
        if (FutOptIdEqual()(slot->szSymbolID, key)) return;  // the first record of an id stays
    }
}

void CStrikeMonth::AddMonth(CSymbolInfoFutOpt* rec) {
    if (rec) AddMonth(rec, CStockMgr2::Str2Dbl(rec->m_strStrike));
}

// Puts the record into its month's list, creating the list on first use. The key for 2024/3 is
// 2024030, and GetStrikeListOnMonth must build it the same way.
void CStrikeMonth::AddMonth(CSymbolInfoFutOpt* rec, double strike) {
    if (!rec) return;
    const long long key = (rec->m_nYear * 100LL + rec->m_nMonth) * 10;
    // The result is either this month or the next later one. A new list goes in before that later
    // one, which keeps m_lstMonth in ascending order; the kept POSITION saves a walk to find it.
    auto it = m_monthIndex.lower_bound(key);
    if (it != m_monthIndex.end() && it->first == key) {
        it->second->InsertSymbol(rec, strike);
        return;
    }
    auto* list = new COptSymbolList(0);
    POSITION pos = it == m_monthIndex.end() ? m_lstMonth.AddTail(list) : m_lstMonth.InsertBefore(m_monthPos[it->first], list);
    m_monthIndex[key] = list;
    m_monthPos[key] = pos;
    list->InsertSymbol(rec, strike);
}

void CStrikeMonth::AddStrike(CSymbolInfoFutOpt* rec) {
    if (rec) AddStrike(rec, CStockMgr2::Str2Dbl(rec->m_strStrike));
}

// The counterpart of AddMonth with one list per strike, each ordered by month. Strikes are matched
// as exact doubles, which works because equal strike texts parse to equal values. The ascending
// order of m_lstStrike is what GetStrikeDimension relies on.
void CStrikeMonth::AddStrike(CSymbolInfoFutOpt* rec, double strike) {
    if (!rec) return;
    const double key = strike;
    auto it = m_strikeIndex.lower_bound(key);
    if (it != m_strikeIndex.end() && it->first == key) {
        it->second->InsertSymbol(rec, strike);
        return;
    }
    auto* list = new COptSymbolList(1);
    POSITION pos = it == m_strikeIndex.end() ? m_lstStrike.AddTail(list) : m_lstStrike.InsertBefore(m_strikePos[it->first], list);
    m_strikeIndex[key] = list;
    m_strikePos[key] = pos;
    list->InsertSymbol(rec, strike);
}

// Rebuilds the entry from the list manager and the data service and returns 1 on success. The
// returns before Clean() leave the old contents in place; a failure after it leaves the entry
// without symbols. Record pointers taken earlier are invalid once Clean() has run, so holders must
// look them up again.
int CStrikeMonth::Refresh(CMapStringToString* info) {
    CStockMgr2* mgr = StockMgr();
    CZARazeveListMgr* lm = mgr ? mgr->GetZARazeveListMgr() : nullptr;
    if (!lm) return 0;
    ZAGroupHandle h = lm->GetGroupHandle(wGroupType, szName);
    if (!h || lm->GetGroupSymbolCount(h) < 1) return 0;
    const SymbolInfo* firstRec = lm->GetGroupSymbolInfo(h, 0);
    if (!firstRec) return 0;
    // Works on an own copy, whose texts are sure to be terminated, in place of the manager's
    // record.
    SymbolInfo first;
    CopySymbol(first, firstRec);

    Clean();
    CString oldSpot = m_strSpotID;
    CStaticKey sk;
    CString contractId;
    sk.GetFieldString(first.szSymbolID, FLD_PRODUCT, contractId, 0);
    InfoDataUpdate(contractId, info);
    sk.GetFieldString(first.szSymbolID, FLD_NAME, m_strProdName, 0);
    CStockKey key;
    m_strSpotID = key.Setup(first.szSymbolID, 0, nullptr, "", 1, false) ? key.GetSpotID() : CString();
    // Without a spot id from the key, one is made from the first symbol by putting 00 before the
    // dot, so AB.TF becomes AB00.TF, and the product name comes from that symbol's own text.
    if (m_strSpotID.IsEmpty()) {
        m_strSpotID = first.szSymbolID;
        m_strSpotID.Replace(".", "00.");
        m_strProdName = first.szText3;
    } else {
        // The product's own symbol names the product ("臺股期貨"); the first
        // contract's name carries its month as well ("臺股期貨01"), which in a
        // spread's name beside the months' codes reads as a third month.
        CString own;
        if (sk.GetFieldString(m_strSpotID, FLD_NAME, own, 0) != kStockNoValue && !own.Trim().IsEmpty())
            m_strProdName = own;
    }
    if (m_strSpotID == "TXO00.TF") {
        if (!oldSpot.IsEmpty() && oldSpot != m_strSpotID && m_nQuoteHandle) {
            QDRemoveQuote(m_nQuoteHandle, 1, 1);
            m_nQuoteHandle = 0;
        }
        // One subscription per entry: a refresh with the same spot keeps it.
        if (!m_nQuoteHandle) m_nQuoteHandle = QDAddQuote(m_strSpotID, 1, 1);
    }

    SymbolInfo* list = nullptr;
    int count = 0;
    // The array is handed over to this method, which frees it on both the failing and the normal
    // path.
    if (!QDGetRelation(first.szSymbolID, 4, &list, &count)) {
        delete[] list;
        return 0;
    }
    const bool options = wGroupType == 5;
    const CString product(szName);
    // The count is an upper limit, as symbols without attributes are skipped below. Reserving
    // first avoids growing and rehashing during the loop: 500 symbols get 1024 slots at once.
    m_owned.reserve(static_cast<size_t>(count));
    ReserveIds(static_cast<size_t>(count));
    m_arrSymbol.SetSize(0, count);
    for (int i = 0; i < count; ++i) {
        ExtAttrRecord* data = nullptr;
        int n = 0;
        BOOL ok = QDGetExtendAttr(list[i].szSymbolID, options ? 3 : 2, &data, &n);
        // A symbol without attribute text is left out of the tree. The buffer is freed by hand
        // here because the unique_ptr takes it over only further down.
        if (!ok || n < 1 || !data || !data->szText[0]) {
            delete[] data;
            continue;
        }
        // The fields view the record's text: it goes once they are read.
        const std::unique_ptr<ExtAttrRecord[]> own(data);
        ExtFields ext;
        // The length is bounded by the array size, since the text may fill it without a
        // terminator.
        ReadExt(ext, std::string_view(data->szText, ::strnlen(data->szText, sizeof data->szText)));
        // The record must be created under a shared_ptr, or Hold() would give nothing and a
        // strategy pack could not keep its legs across a refresh.
        auto rec = std::make_shared<CSymbolInfoFutOpt>(&list[i]);
        rec->m_nType = ext.Int(0);
        rec->m_nYear = ext.Int(1);
        rec->m_nMonth = ext.Int(2);
        rec->m_strStrike = CString(ext.v[3]);
        rec->m_bCall = ext.v[4] == "C" || ext.v[4] == "c" ? 1 : 0;
        rec->m_strProduct = product;
        if (options) {
            // Parsed once and given to both lists, so the same record is found by strike and by
            // month.
            const double strike = CStockMgr2::Str2Dbl(rec->m_strStrike);
            AddStrike(rec.get(), strike);
            AddMonth(rec.get(), strike);
        } else {
            // For non-options V3 and V4 are joined and V4 also gives the kind: "AB" with "1" gives
            // "AB1" and kind 1, while "AB" with an empty V4 gives "AB" and kind 3.
            rec->m_strFutures = CString(std::string(ext.v[3]) + std::string(ext.v[4]));
            rec->m_nKind = ext.v[4].empty() ? 3 : ext.Int(4);
        }
        // The lists above hold plain pointers; this hands over the ownership that keeps them valid
        // until the next Clean().
        Own(std::move(rec));
    }
    delete[] list;
    return 1;
}

// Takes new contract data without rebuilding the symbols. The contract id is read again through
// the spot id; an entry without a spot id goes on using the one it has.
void CStrikeMonth::InfoDataChange(CMapStringToString* info) {
    CString contractId = m_Contract.m_strID;
    if (!m_strSpotID.IsEmpty()) {
        CStaticKey sk;
        sk.GetFieldString(m_strSpotID, FLD_PRODUCT, contractId, 0);
    }
    InfoDataUpdate(contractId, info);
}

// The id is stored even when no table is given or it has no line for the id. In those cases the
// other contract fields keep their former values.
void CStrikeMonth::InfoDataUpdate(const char* contractId, CMapStringToString* info) {
    m_Contract.m_strID = contractId ? contractId : "";
    if (!info) return;
    CString line;
    if (!info->Lookup(m_Contract.m_strID, line)) return;
    CString w1, w4, w5;
    int n2 = 0, n3 = 0;
    if (!CStockMgr2::ScanInfoData12Line(line, w1, n2, n3, w4, w5, "CStrikeMonth::InfoDataUpdate")) return;
    // A line is accepted only if its own first field repeats the id it was filed under.
    if (w1 != m_Contract.m_strID) return;
    m_Contract.m_strText3 = w4;
    m_Contract.m_strText2 = w5;
    m_Contract.m_nValue2 = n2;
    m_Contract.m_nValue1 = n3;
}

// Follows the same probe path as IndexId. Single ids are not removed from the table, so the first
// empty slot proves the id absent. A cleaned entry has no slots at all, and the mask could not be
// formed, hence the test at the top. A null id is looked up as an empty one.
CSymbolInfoFutOpt* CStrikeMonth::GetFutOptSymbolInfo(const char* id) const {
    if (m_idSlots.empty()) return nullptr;
    const std::string_view key(id ? id : "");
    const size_t mask = m_idSlots.size() - 1;
    for (size_t i = FutOptIdHash()(key) & mask;; i = (i + 1) & mask) {
        CSymbolInfoFutOpt* r = m_idSlots[i];
        if (!r) return nullptr;
        if (FutOptIdEqual()(r->szSymbolID, key)) return r;
    }
}

COptSymbolList* CStrikeMonth::GetStrikeListOnMonth(int year, int month) const {
    auto it = m_monthIndex.find((year * 100LL + month) * 10);
    return it == m_monthIndex.end() ? nullptr : it->second;
}

// Null when there are no strikes. Only a smaller distance replaces the best, so on a tie the
// earlier, lower strike wins: 17050 between 17000 and 17100 gives the 17000 list.
COptSymbolList* CStrikeMonth::GetNearestStrikeList(double price) const {
    COptSymbolList* best = nullptr;
    double bestDist = 0;
    for (POSITION p = m_lstStrike.GetHeadPosition(); p;) {
        COptSymbolList* l = m_lstStrike.GetNext(p);
        if (!l->First()) continue;
        double d = std::fabs(price - CStockMgr2::Str2Dbl(l->First()->m_strStrike));
        if (!best || d < bestDist) {
            best = l;
            bestDist = d;
        }
    }
    return best;
}

// Searches one month's list, with ties again going to the lower strike. Where a strike has both a
// put and a call, the put comes first in the list and is the one returned, so use the result for
// its strike, not for its side.
CSymbolInfoFutOpt* CStrikeMonth::GetNearestStrikeListOnMonth(double price, int year, int month) const {
    COptSymbolList* l = GetStrikeListOnMonth(year, month);
    if (!l) return nullptr;
    CSymbolInfoFutOpt* best = nullptr;
    double bestDist = 0;
    for (POSITION p = l->GetHeadPosition(); p;) {
        CSymbolInfoFutOpt* r = l->GetNext(p);
        double d = std::fabs(price - CStockMgr2::Str2Dbl(r->m_strStrike));
        if (!best || d < bestDist) {
            best = r;
            bestDist = d;
        }
    }
    return best;
}

CString CStrikeMonth::GetNearestStrikePriceOnMonth(double price, int year, int month) const {
    CSymbolInfoFutOpt* r = GetNearestStrikeListOnMonth(price, year, month);
    return r ? r->m_strStrike : CString();
}

// Lowest and highest strike over all months, read from the two ends of the sorted list. On a
// return of 0 the output is left untouched.
int CStrikeMonth::GetStrikeDimension(CPairData<double>& out) const {
    if (m_lstStrike.IsEmpty()) return 0;
    COptSymbolList* a = m_lstStrike.GetHead();
    COptSymbolList* b = m_lstStrike.GetTail();
    if (!a->First() || !b->First()) return 0;
    out.first = CStockMgr2::Str2Dbl(a->First()->m_strStrike);
    out.second = CStockMgr2::Str2Dbl(b->First()->m_strStrike);
    return 1;
}

// The same range for a single month; that month's list is ordered by strike, so its first and last
// records are the limits.
int CStrikeMonth::GetStrikeDimension(CPairData<int> ym, CPairData<double>& out) const {
    COptSymbolList* l = GetStrikeListOnMonth(ym.first, ym.second);
    if (!l || !l->First()) return 0;
    out.first = CStockMgr2::Str2Dbl(l->First()->m_strStrike);
    out.second = CStockMgr2::Str2Dbl(l->Last()->m_strStrike);
    return 1;
}

// ---- CFutOptSymbolArray ------------------------------------------------------------------------

void CFutOptSymbolArray::Refresh(CMapStringToString* info) {
    CStockMgr2* mgr = StockMgr();
    CZARazeveListMgr* lm = mgr ? mgr->GetZARazeveListMgr() : nullptr;
    if (!m_nGroupType || !lm || lm->GetGroupCount(m_nGroupType, nullptr) <= 0) return;
    // Raised before the entries are rebuilt, so that a pack bound to an earlier generation can be
    // told from a current one and put through Rebind(). The early return above changes neither the
    // generation nor the records.
    ++m_nGeneration;
    // The first top-level group serves as the parent, and its children become the entries of this
    // array.
    lm->GetGroupInfo(m_nGroupType, nullptr, 0, &m_GroupInfo);
    ZAGroupHandle parent = lm->GetGroupHandle(m_nGroupType, m_GroupInfo.szName);
    const int n = lm->GetGroupCount(m_nGroupType, parent);
    for (int i = 0; i < n; ++i) {
        GroupInfo gi{};
        if (!lm->GetGroupInfo(m_nGroupType, parent, i, &gi)) continue;
        // A known group is refreshed in its existing object, so pointers to the CStrikeMonth stay
        // good while the records inside are replaced.
        CStrikeMonth* e = Lookup(gi.szName);
        const bool isNew = e == nullptr;
        if (isNew) {
            try {
                e = new CStrikeMonth(&gi);
            } catch (...) {
                continue;
            }
        }
        const int ok = e->Refresh(info);
        // A new entry joins the array only if its refresh succeeded. One that was already there
        // stays even when its refresh fails.
        if (isNew) {
            if (ok) {
                Add(e);
            } else {
                e->Clean();
                delete e;
            }
        }
    }
}

// The generation is raised here too, because every record pointer from this tree is now out of
// date. Records that a pack holds survive the deletion of their entry.
void CFutOptSymbolArray::Clean() {
    ++m_nGeneration;
    for (INT_PTR i = 0; i < GetSize(); ++i) delete GetAt(i);
    RemoveAll();
}

void CFutOptSymbolArray::InfoDataChange(CMapStringToString* info) {
    for (INT_PTR i = 0; i < GetSize(); ++i) GetAt(i)->InfoDataChange(info);
}

// Finds an entry by group name without regard to case; null is treated as an empty name.
CStrikeMonth* CFutOptSymbolArray::Lookup(const char* name) const {
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (vx::big5::CompareNoCase(GetAt(i)->szName, name ? name : "") == 0) return GetAt(i);
    }
    return nullptr;
}

// Unlike Lookup, this compares the spot id exactly, including case.
CStrikeMonth* CFutOptSymbolArray::LookupFromTargetID(const char* id) const {
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (GetAt(i)->m_strSpotID == (id ? id : "")) return GetAt(i);
    }
    return nullptr;
}

CSymbolInfoFutOpt* CFutOptSymbolArray::GetFutOptSymbolInfo(const char* id) const {
    CSymbolInfoFutOpt* r = nullptr;
    GetStrikeMonth(id, &r);
    return r;
}

// The match is by id and not by address, so a kept record from before a refresh still leads to the
// entry that has its symbol now.
CStrikeMonth* CFutOptSymbolArray::GetStrikeMonth(const CSymbolInfoFutOpt* rec) const {
    return rec ? GetStrikeMonth(rec->szSymbolID, nullptr) : nullptr;
}

// Asks the entries in array order and stops at the first that knows the id. The output is written
// only on success, so a caller must set it beforehand, as GetFutOptSymbolInfo does.
CStrikeMonth* CFutOptSymbolArray::GetStrikeMonth(const char* id, CSymbolInfoFutOpt** out) const {
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (CSymbolInfoFutOpt* r = GetAt(i)->GetFutOptSymbolInfo(id)) {
            if (out) *out = r;
            return GetAt(i);
        }
    }
    return nullptr;
}

// The record's product is the group name that Refresh() stored in it, which leads back to the
// entry. The range covers the record's own month only.
int CFutOptSymbolArray::GetMinMaxStrike(const CSymbolInfoFutOpt* rec, CPairData<double>& out) const {
    if (!rec) return 0;
    CStrikeMonth* e = Lookup(rec->m_strProduct);
    if (!e) return 0;
    return e->GetStrikeDimension(CPairData<int>{rec->m_nYear, rec->m_nMonth}, out);
}

// The range covers every strike list of the entry, whatever the month. Once the entry is found the
// output is overwritten, so after a return of 0 its contents must not be used.
int CFutOptSymbolArray::GetMinMaxStrike(const char* spotId, CPairData<double>& out) const {
    CStrikeMonth* e = LookupFromTargetID(spotId);
    if (!e) return 0;
    out.first = DBL_MAX;
    out.second = DBL_MIN;
    int found = 0;
    for (POSITION p = e->m_lstStrike.GetHeadPosition(); p;) {
        COptSymbolList* l = e->m_lstStrike.GetNext(p);
        if (!l->First()) continue;
        double s = CStockMgr2::Str2Dbl(l->First()->m_strStrike);
        out.first = std::min(out.first, s);
        out.second = std::max(out.second, s);
        found = 1;
    }
    return found;
}

// ---- CStrategyPack ------------------------------------------------------------------------------

CStrategyPack::CStrategyPack() {
    static std::mt19937_64 rng{std::random_device{}()};
    uint64_t a = rng(), b = rng();
    auto byte = [&](int i) { return static_cast<unsigned>((b >> (8 * i)) & 0xFF); };
    // The fixed bits of that form are set here: twelve random bits 0xABC become 4abc in the third
    // group, and a byte 0xFF becomes 0xBF at the start of the fourth.
    m_strID.Format("%08lX-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X", static_cast<uint32_t>(a),
                   static_cast<unsigned>((a >> 32) & 0xFFFF), static_cast<unsigned>((a >> 48) & 0x0FFF) | 0x4000u,
                   (byte(0) & 0x3F) | 0x80, byte(1), byte(2), byte(3), byte(4), byte(5), byte(6), byte(7));
}

// The copy takes over the id as well, so both packs then carry the same one. It also shares the
// holders in m_keep, without which its plain leg pointers could outlive their records. The self
// test matters because RemoveAll() would empty the source.
int CStrategyPack::operator=(const CStrategyPack& o) {
    if (this == &o) return 1;
    m_nValue = o.m_nValue;
    RemoveAll();
    for (INT_PTR i = 0; i < o.GetSize(); ++i) Add(o.GetAt(i));
    m_arrBS.RemoveAll();
    for (INT_PTR i = 0; i < o.m_arrBS.GetSize(); ++i) m_arrBS.Add(o.m_arrBS.GetAt(i));
    m_strID = o.m_strID;
    m_keep = o.m_keep;
    m_nGeneration = o.m_nGeneration;
    return 1;
}

// The order of the legs does not matter: A with B equals B with A. The m_arrBS values are not
// compared, and an empty pack equals nothing, not even itself.
int CStrategyPack::operator==(const CStrategyPack& o) const {
    if (GetSize() < 1 || GetSize() != o.GetSize()) return 0;
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (!o.FindSymbol(GetAt(i))) return 0;
    }
    return 1;
}

int CStrategyPack::FindSymbol(const CSymbolInfoFutOpt* rec) const { return rec ? FindSymbol(rec->szSymbolID) : 0; }

int CStrategyPack::FindSymbol(const char* id) const {
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        if (GetAt(i) && vx::big5::CompareNoCase(GetAt(i)->szSymbolID, id ? id : "") == 0) return 1;
    }
    return 0;
}

// Appends a leg together with its side and a holder that keeps the record alive.
void CStrategyPack::AddLeg(CSymbolInfoFutOpt* rec, int bs) {
    if (!rec) return;
    Add(rec);
    m_arrBS.Add(bs);
    // Lines the holders up with the legs, since Rebind() reads both by the same index. If two legs
    // came in through plain Add(), this makes two empty holders and the third leg's holder lands
    // at index 2.
    m_keep.resize(static_cast<size_t>(GetSize()) - 1);
    m_keep.push_back(rec->Hold());
}

// Replaces the legs by the tree's current records for the same ids and returns how many remain. A
// leg without a holder, or whose id the tree no longer has, is dropped together with its side:
// three legs with one gone give 2.
int CStrategyPack::Rebind(const CFutOptSymbolArray& tree) {
    std::vector<CSymbolInfoFutOpt*> legs;
    std::vector<int> sides;
    std::vector<std::shared_ptr<const CSymbolInfoFutOpt>> keep;
    for (INT_PTR i = 0; i < GetSize(); ++i) {
        // The leg's id is read from the kept record: the old pointer is valid
        // only while something holds it.
        const size_t k = static_cast<size_t>(i);
        const CSymbolInfoFutOpt* old = k < m_keep.size() && m_keep[k] ? m_keep[k].get() : nullptr;
        if (!old) continue;
        if (CSymbolInfoFutOpt* now = tree.GetFutOptSymbolInfo(old->szSymbolID)) {
            legs.push_back(now);
            // Legs, sides and holders are collected in step, so dropping a leg does not shift the
            // others' sides. A leg that had no side gets 0.
            sides.push_back(i < m_arrBS.GetSize() ? m_arrBS.GetAt(i) : 0);
            keep.push_back(now->Hold());
        }
    }
    RemoveAll();
    m_arrBS.RemoveAll();
    for (size_t i = 0; i < legs.size(); ++i) {
        Add(legs[i]);
        m_arrBS.Add(sides[i]);
    }
    // Only now may the old holders go: the ids were read from their records in the loop above.
    m_keep = std::move(keep);
    m_nGeneration = tree.GetGeneration();
    return static_cast<int>(GetSize());
}

CStrategyPackVector::~CStrategyPackVector() { RemoveAllPacks(); }

// The vector owns its packs, so a pointer taken from it is dead after this call. The vector itself
// can be filled again.
void CStrategyPackVector::RemoveAllPacks() {
    for (INT_PTR i = 0; i < GetSize(); ++i) delete GetAt(i);
    RemoveAll();
}
