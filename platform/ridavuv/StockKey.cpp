// Stock keys, their attributes and the static key.
#include "ridavuv/StockKey.h"

#include "msxml/XmlDom.h"
#include "win/Format.h"

#include <cmath>
#include <cstring>
#include <map>
#include <set>

namespace {

namespace fld = vx::qds::fld;

bool g_spreadInfo = false;
// Built on first use, so callers in other static initialisers find it ready. GetInfoData fills it
// and hands out pointers into it; a map is needed because adding one kind leaves the tables of the
// others where they are.
std::map<int, InfoTable>& InfoCache() {
    static std::map<int, InfoTable> c;
    return c;
}

bool IsPriceField(int f) {
    // 77 the average price and 82 the price the last trade is compared with
    // are prices too.
    // 78 and 863, the change against the reference, count in prices too.
    static const std::set<int> kPrices = {6,  10, 11, 17, 18, 19, 20, 21, 27, 28, 29, 30, 31, 39, 48, 49, 50, 77, 78, 82,
                                          226, 227, 228, 827, 828, 837, 838, 850, 853, 854, 863};
    return kPrices.count(f) > 0;
}

// The change in per cent, kept in hundredths.
bool IsPercentField(int f) { return f == 79 || f == 864; }

// The stored integer is divided by the scale of its decimals: 12345 with two decimals gives
// "123.45", and 12300 keeps its zeros as "123.00".
std::string PriceText(int64_t v, int decimals) {
    return vx::Format("%.*f", decimals, static_cast<double>(v) / static_cast<double>(vx::qds::Scale(decimals)));
}

// Static numbers of an instrument (the fields that are not quotes).
bool StaticNumber(const vx::qds::Instrument& in, int field, LONG& v) {
    switch (field) {
        case fld::SymbolType: v = in.symbolType; return true;
        case fld::SubType: v = in.subType; return true;
        case fld::Lot: v = in.lot; return true;
        case fld::MinOnly: v = in.minOnly; return true;
        case fld::Expiry:
            // An expiry of zero counts as no value, so GetField goes on to kStockNoValue. The
            // other static numbers are returned even when they are zero.
            if (in.expiry == 0) return false;
            v = in.expiry;
            return true;
        default: return false;
    }
}

bool StaticText(const vx::qds::Instrument& in, int field, std::string& t) {
    switch (field) {
        // A name always answers, even an empty one, so its text can come out empty. An empty
        // currency or product returns false, which lets FieldString end at "--".
        case fld::Name: t = in.name; return true;
        case fld::Currency: t = in.currency; return !t.empty();
        case fld::Product: t = in.product; return !t.empty();
        default: break;
    }
    auto it = in.text.find(field);
    if (it == in.text.end()) return false;
    t = it->second;
    return true;
}

}  // namespace

// ---- CStockAttr --------------------------------------------------------------------

BOOL CStockAttr::GetID(CString& out, int) const {
    out = m_inst.id.c_str();
    return !m_inst.id.empty();
}

int CStockAttr::GetReadID(CString& out, int) const {
    // The trade id is preferred and the symbol id stands in for it, so the returned length is zero
    // only when both are empty.
    out = m_inst.tradeId.empty() ? m_inst.id.c_str() : m_inst.tradeId.c_str();
    return out.GetLength();
}

BOOL CStockAttr::GetName(CString& out) const {
    out = m_inst.name.c_str();
    return !m_inst.name.empty();
}

BOOL CStockAttr::IsMyID(const char* id) const { return id && !m_inst.id.empty() && m_inst.id == id; }

BOOL CStockAttr::GetCurrency(CString& out) const {
    out = m_inst.currency.c_str();
    return !m_inst.currency.empty();
}

BOOL CStockAttr::GetSubExchange(CString& out) const {
    out = m_inst.subExch.c_str();
    return !m_inst.subExch.empty();
}

BOOL CStockAttr::GetPriceString(LONG price, CString& out, int) const {
    // The marker is the lowest 32-bit number and would otherwise be printed as a huge negative
    // price.
    if (price == kStockNoValue) {
        out = "--";
        return FALSE;
    }
    out = PriceText(price, m_inst.decimals).c_str();
    return TRUE;
}

LONG CStockAttr::CheckUpperPrice(LONG price) const { return vx::qds::CheckUpper(m_inst, price); }
LONG CStockAttr::CheckLowerPrice(LONG price) const { return vx::qds::CheckLower(m_inst, price); }
// Starting one unit above the price makes the result strictly higher: on a grid of 5, 100 asks
// from 101 and gives 105. The sum is made in 64 bits so that the largest LONG does not overflow.
LONG CStockAttr::FindUpperPrice1(LONG price) const { return vx::qds::CheckUpper(m_inst, static_cast<int64_t>(price) + 1); }
LONG CStockAttr::FindLowerPrice1(LONG price) const { return vx::qds::CheckLower(m_inst, static_cast<int64_t>(price) - 1); }

LONG CStockAttr::FindSpread(LONG price, int* decimals) const {
    if (decimals) *decimals = m_inst.decimals;
    return vx::qds::TickAt(m_inst, price, false);
}

LONG CStockAttr::FindSpread1(LONG price, LONG* low, LONG* high, int* index) const {
    const auto* t = vx::qds::TickTable(m_inst.tickTable);
    const double sc = static_cast<double>(vx::qds::Scale(m_inst.decimals));
    int band = 0;
    if (t) {
        // The last band that starts at or below the price wins, so the table must be in ascending
        // order. With two decimals and bands from 0, 10 and 50, the starts scale to 0, 1000 and
        // 5000; a price of 1234 falls in band 1, with low 1000 and high 5000. A price below the
        // first start stays in band 0.
        for (size_t i = 0; i < t->size(); ++i) {
            if (price >= std::llround((*t)[i].from * sc)) band = static_cast<int>(i);
        }
    }
    if (index) *index = band;
    // The floor of -2e9 keeps the start of a very low first band inside the range of LONG.
    if (low) *low = t ? static_cast<LONG>(std::max<double>(-2e9, std::llround((*t)[band].from * sc))) : 0;
    // The high bound is the start of the next band and already belongs to that band. The last
    // band, or an instrument without a table, gets the largest 32-bit value instead.
    if (high) {
        *high = (t && band + 1 < static_cast<int>(t->size())) ? static_cast<LONG>(std::llround((*t)[band + 1].from * sc))
                                                             : 0x7FFFFFFF;
    }
    return vx::qds::TickAt(m_inst, price, false);
}

void CStockAttr::SetSpreadInfo() { g_spreadInfo = true; }
void CStockAttr::FreeSpreadInfo() { g_spreadInfo = false; }
bool CStockAttr::HasSpreadInfo() { return g_spreadInfo; }

// ---- CStockKey ----------------------------------------------------------------------

BOOL CStockKey::Setup(const char* id, int, CStockAttr*, const char*, int, bool) {
    // Only the id is used. The whole instrument is copied over the old one, so a second Setup
    // refreshes the key in place, and an unknown id leaves the key as it was.
    const auto* in = vx::qds::Find(id);
    if (!in) return FALSE;
    m_inst = *in;
    return TRUE;
}

LONG CStockKey::GetField(int field) const {
    auto it = m_inst.quote.find(field);
    // A quote entry is returned as it stands, even when it holds kStockNoValue. FieldString
    // differs here: it passes over such an entry and tries the static data.
    if (it != m_inst.quote.end()) return it->second;
    LONG v = 0;
    if (StaticNumber(m_inst, field, v)) return v;
    return kStockNoValue;
}

namespace {

// A field of an instrument as text, and its value: the quote's value when it
// has one, else the static text or number.
LONG FieldString(const vx::qds::Instrument& in, int field, CString& out) {
    auto it = in.quote.find(field);
    if (it != in.quote.end() && it->second != kStockNoValue) {
        // Prices use the instrument's decimals and percentages always two, so 325 in field 79
        // reads "3.25"; other fields print as plain integers. The temporary strings live until the
        // end of the statement, so the pointer is valid during the assignment.
        out = IsPriceField(field)     ? PriceText(it->second, in.decimals).c_str()
              : IsPercentField(field) ? PriceText(it->second, 2).c_str()
                                      : std::to_string(it->second).c_str();
        return it->second;
    }
    std::string t;
    LONG v = 0;
    if (StaticText(in, field, t)) {
        out = t.c_str();
        // A text field without a static number returns the leading digits of its text: "15 days"
        // gives 15, and a text with no number gives 0, not kStockNoValue. Callers must therefore
        // look at the text to tell whether the field is filled.
        return StaticNumber(in, field, v) ? v : static_cast<LONG>(std::strtol(t.c_str(), nullptr, 10));
    }
    if (StaticNumber(in, field, v)) {
        out = std::to_string(v).c_str();
        return v;
    }
    out = "--";
    return kStockNoValue;
}

}  // namespace

LONG CStockKey::GetFieldString(int field, CString& out, int) const { return FieldString(m_inst, field, out); }

BOOL CStockKey::UpdateDBData(int kind, const char*) {
    // The old rows go first, so row pointers from GetDBItemStringArrayAt end here, even when the
    // new kind has no rows.
    m_db.clear();
    // Database rows of kind 2 (user price rows) come from the service's
    // information rows of kind 2 that name this symbol.
    if (const auto* rows = vx::qds::InfoRows(100 + kind)) {
        for (auto& r : *rows) {
            // The first cell only selects the row and is not stored: {id, a, b} is kept as {a, b}.
            // A row with nothing after the id is passed over.
            if (r.size() >= 2 && r[0] == m_inst.id) {
                StringRow row;
                for (size_t i = 1; i < r.size(); ++i) row.emplace_back(r[i].c_str());
                m_db.push_back(std::move(row));
            }
        }
    }
    // The result tells whether the key is set up, not whether rows were found; use GetDBItemCount
    // for that.
    return IsSetup();
}

BOOL CStockKey::UpdateQuote() {
    const auto* in = vx::qds::Find(m_inst.id.c_str());
    if (!in) return FALSE;
    // The comparison must come before the copy. FALSE means either that nothing changed or that
    // the symbol is unknown; static data is not touched here.
    bool changed = in->quote != m_inst.quote;
    m_inst.quote = in->quote;
    return changed ? TRUE : FALSE;
}

BOOL CStockKey::AddTickID(int kind) {
    m_ticks.push_back(kind);
    return TRUE;
}

// The kind is not looked at: the rows are those of the last UpdateDBData call, which has to come
// first.
int CStockKey::GetDBItemCount(int, const char*) const { return static_cast<int>(m_db.size()); }

const StringRow* CStockKey::GetDBItemStringArrayAt(int, int index, const char*) const {
    return index >= 0 && index < static_cast<int>(m_db.size()) ? &m_db[static_cast<size_t>(index)] : nullptr;
}

BOOL CStockKey::GetExtAttrField(int kind, const char* name, CString& out) const {
    auto it = m_inst.ext.find(kind);
    if (it == m_inst.ext.end()) return FALSE;
    return ParseExtAttr(it->second.c_str(), name, out);
}

BOOL CStockKey::OnQDSDataNotify(int code, const void* body) {
    if (code < 3 || code > 6 || !body) return FALSE;
    // The body must begin with at least 20 readable bytes of symbol id. The extra zero byte ends
    // the string even when the id fills all 20.
    char id[21] = {};
    std::memcpy(id, body, 20);
    if (m_inst.id != id) return FALSE;
    // Code 6 replaces static data as well as the quote and reports TRUE even if nothing differs.
    // Codes 3 to 5 copy only the quote and report whether it changed.
    if (code == 6) {
        const auto* in = vx::qds::Find(id);
        if (!in) return FALSE;
        m_inst = *in;
        return TRUE;
    }
    return UpdateQuote();
}

const InfoTable* CStockKey::GetInfoData(int kind) {
    auto& c = InfoCache();
    auto it = c.find(kind);
    if (it == c.end()) {
        const auto* rows = vx::qds::InfoRows(kind);
        // A missing table is not remembered, so a later call asks the service again.
        if (!rows) return nullptr;
        InfoTable t;
        for (auto& r : *rows) {
            StringRow row;
            for (auto& s : r) row.emplace_back(s.c_str());
            t.push_back(std::move(row));
        }
        it = c.emplace(kind, std::move(t)).first;
    }
    return &it->second;
}

const StringRow* CStockKey::GetInfoStringArray(int kind, const char* code) {
    const InfoTable* t = GetInfoData(kind);
    if (!t || !code) return nullptr;
    // Rows are searched in order and the first match wins when a code occurs twice. The pointer
    // lasts until this kind is dropped from the cache.
    for (auto& r : *t) {
        if (!r.empty() && r[0] == code) return &r;
    }
    return nullptr;
}

// This only drops the cached copy; the next GetInfoData loads the new one. Table and row pointers
// of this kind must not be used afterwards.
void CStockKey::SetInfoData(int kind) { InfoCache().erase(kind); }
void CStockKey::AddInfoData(int kind) { GetInfoData(kind); }
void CStockKey::RemoveInfoData(int kind) { InfoCache().erase(kind); }
void CStockKey::SetExchInfo() {}
void CStockKey::FreeExchInfo() {}
void CStockKey::SetSymbolTypeInfo() {}
void CStockKey::FreeSymbolTypeInfo() {}

// Each FALSE return leaves out as it was, so a caller that ignores the result sees its earlier
// text.
BOOL CStockKey::ParseExtAttr(const char* text, const char* name, CString& out) {
    // The text is one compact element (<Ext Type=".." V1=".."/>): the value is
    // an attribute of the document element, whatever that element is called.
    if (!text || !name || !*text) return FALSE;
    IXMLDOMDocumentPtr doc = IXMLDOMDocumentPtr::Create();
    if (!doc->loadXML(text)) return FALSE;
    vx::xml::XmlValue v = doc->documentElement()->getAttribute(name);
    if (!v.IsPresent()) return FALSE;
    out = v.Text();
    return TRUE;
}

// ---- CStaticKey -------------------------------------------------------------------------

LONG CStaticKey::GetFieldString(const char* id, int field, CString& out, int) {
    // A field without value leaves the text empty here, where CStockKey::GetFieldString would give
    // "--".
    out.Empty();
    const auto* in = vx::qds::Find(id);
    if (!in) return kStockNoValue;
    // The types are kept for GetSymbolType and GetSubType even when the field itself has no value.
    // An unknown id leaves those of the symbol read before.
    m_type = in->symbolType;
    m_subType = in->subType;
    // Read in place: a static key answers one field, and copying the whole
    // instrument into a stock key for it was most of the cost.
    CString t;
    LONG v = FieldString(*in, field, t);
    // Both tests are needed, because a field's real text could convert to the same number as the
    // marker.
    if (v == kStockNoValue && t == "--") return kStockNoValue;
    out = t;
    return v;
}

BOOL CStaticKey::GetNID(const char* id, CString& out) {
    out.Empty();
    const auto* in = vx::qds::Find(id);
    if (!in) return FALSE;
    // The trade id stands in when there is no separate network id. TRUE says that the symbol is
    // known, not that the text is filled.
    out = (in->nid.empty() ? in->tradeId : in->nid).c_str();
    return TRUE;
}

// Every table or row pointer taken from GetInfoData or GetInfoStringArray ends here; a later call
// would load its table anew.
void riDavuvFini() { InfoCache().clear(); }
