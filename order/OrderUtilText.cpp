// COrderUtil: number, symbol-id and display-text conversions.
#include "frame/LibEntry.h"
#include "order/OrderMarketData.h"
#include "order/OrderStrings.h"
#include "order/OrderUtil.h"
#include "win/Clock.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

LONG COrderUtil::Double2Long(double v)
{
    // Rounded to three decimals, then truncated toward zero: 2.9996 is 3, 2.9994 is 2.
    double r = std::trunc(std::round(v * 1000.0) / 1000.0);
    if (!(r > -2147483648.0)) return static_cast<LONG>(0x80000000);  // also NaN
    if (r > 2147483647.0) return 2147483647;
    return static_cast<LONG>(r);
}

// The user locale's number form (zh-TW: "." decimals, "," every three digits,
// a leading zero, "-" in front of negatives). A text that is not a plain
// decimal number comes back unchanged.
CString COrderUtil::ConvertNumber(const CString& number, int decimals)
{
    const std::string& s = number.str();
    if (s.empty()) return number;
    size_t i = 0;
    bool negative = false;
    if (s[0] == '-') { negative = true; i = 1; }
    std::string intPart, fracPart;
    bool dot = false;
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c == '.' && !dot) { dot = true; continue; }
        if (c < '0' || c > '9') return number;
        (dot ? fracPart : intPart) += c;
    }
    if (intPart.empty() && fracPart.empty()) return number;
    if (decimals < 0) decimals = static_cast<int>(fracPart.size());
    // Round half away from zero on the decimal digits.
    std::string digits = intPart + fracPart;
    size_t keep = intPart.size() + static_cast<size_t>(decimals);
    bool up = fracPart.size() > static_cast<size_t>(decimals) && digits[keep] >= '5';
    digits.resize(keep, '0');
    if (up) {
        size_t k = digits.size();
        while (k > 0) {
            if (digits[k - 1] == '9') { digits[k - 1] = '0'; --k; continue; }
            ++digits[k - 1];
            break;
        }
        if (k == 0) { digits.insert(digits.begin(), '1'); }
    }
    size_t intLen = digits.size() - static_cast<size_t>(decimals);
    std::string ip = digits.substr(0, intLen), fp = digits.substr(intLen);
    size_t nz = ip.find_first_not_of('0');
    ip = nz == std::string::npos ? "0" : ip.substr(nz);
    std::string grouped;
    for (size_t k = 0; k < ip.size(); ++k) {
        if (k > 0 && (ip.size() - k) % 3 == 0) grouped += ',';
        grouped += ip[k];
    }
    bool zero = ip == "0" && fp.find_first_not_of('0') == std::string::npos;
    std::string out = (negative && !zero ? "-" : "") + grouped;
    if (decimals > 0) out += "." + fp;
    return CString(out);
}

void COrderUtil::FormatKMLabel(double v, CString& out, int withDecimals)
{
    if (v == -2147483648.0) { out = "--"; return; }
    double a = std::fabs(v);
    if (a >= 100000000.0) out.Format("%.0fM", v / 1000000.0);
    else if (a >= 1000000.0) out.Format("%.2fM", v / 1000000.0);
    else if (a >= 100000.0) out.Format("%.0fK", v / 1000.0);
    else if (a >= 10000.0) out.Format(std::fmod(v, 1000.0) == 0.0 ? "%.0fK" : "%.1fK", v / 1000.0);
    else out.Format(withDecimals ? "%.2f" : "%.f", v);
}

namespace {
// The scope an answer being read has opened, if any. The default thread-local
// model: the module may be loaded into a running host, where a library's
// initial-exec variables can fail to find room.
thread_local COrderUtil::CSymbolConversionScope* t_symbolScope = nullptr;

// Looked up by a view: a row's code is found without a text made for it.
// FNV-1a, worked in line: the keys are codes of a few bytes, asked for once a
// row, where the library's general hash costs a call and its tail
// handling for each.
struct ViewHash {
    using is_transparent = void;
    size_t operator()(std::string_view v) const noexcept
    {
        uint64_t h = 14695981039346656037ull;
        for (const char c : v) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        return static_cast<size_t>(h);
    }
};
}  // namespace

// The conversions of a scope by deal and code: the id and name found. An
// answer brings one deal or two, so the deals are a short list and a row's
// code is looked up as it stands, with no key made for it.
struct COrderUtil::CSymbolConversionScope::Kept {
    using ByCode = std::unordered_map<std::string, std::pair<CString, CString>, ViewHash, std::equal_to<>>;
    std::vector<std::pair<NX_DEAL, ByCode>> byDeal;
    // Days times were converted on: the moment of 00:00:00 and the offset,
    // the same all day. Two, as a row can carry a second date; the older
    // gives way.
    struct Day {
        bool kept = false;
        int date = 0;
        int64_t start = 0;
        long offset = 0;
    } days[2];
    int older = 0;
    // The last day found not to keep one offset: its rows each look their
    // time up, and need not ask for the day's bounds again.
    int unkept = 0;

    ByCode& Of(NX_DEAL deal)
    {
        for (auto& [d, codes] : byDeal)
            if (d == deal) return codes;
        return byDeal.emplace_back(deal, ByCode{}).second;
    }
};

COrderUtil::CSymbolConversionScope::CSymbolConversionScope() : m_kept(new Kept), m_outer(t_symbolScope)
{
    t_symbolScope = this;
}

COrderUtil::CSymbolConversionScope::~CSymbolConversionScope()
{
    t_symbolScope = m_outer;
    delete m_kept;
}

bool COrderUtil::ScopedMoment(int date, int time, int64_t& t, long& offset)
{
    const CSymbolConversionScope* scope = t_symbolScope;
    if (!scope) return false;
    const auto& days = scope->m_kept->days;
    const auto* day = days[0].kept && days[0].date == date ? &days[0]
                      : days[1].kept && days[1].date == date ? &days[1]
                                                              : nullptr;
    if (!day) return false;
    const int h = time / 10000, mi = time / 100 % 100, s = time % 100;
    if (time < 0 || h > 23 || mi > 59 || s > 59) return false;
    t = day->start + h * 3600 + mi * 60 + s;
    offset = day->offset;
    return true;
}

void COrderUtil::KeepScopedDay(int date)
{
    CSymbolConversionScope* scope = t_symbolScope;
    if (!scope) return;
    auto& kept = *scope->m_kept;
    if (date == kept.unkept) return;
    const int y = date / 10000, mo = date / 100 % 100, d = date % 100;
    long first = 0, last = 0;
    const std::time_t start = vx::LocalToTime(y, mo, d, 0, 0, 0, first);
    const std::time_t end = vx::LocalToTime(y, mo, d, 23, 59, 59, last);
    // A day the offset changes in has seconds missing or twice: its times are
    // each looked up.
    if (start < 0 || end - start != 86399 || first != last) {
        kept.unkept = date;
        return;
    }
    kept.days[kept.older] = {true, date, static_cast<int64_t>(start), first};
    kept.older ^= 1;
}

namespace {

void LookUpSymbol(const CString& code, NX_DEAL deal, CString& id, CString& name)
{
    CString text = code;
    if (text.Find('.') < 0) {
        if (deal == NX_DEAL_STOCK) text += ".TW";
        else if (deal == NX_DEAL_HK) text += ".HK";
        else if (deal == NX_DEAL_EMERGE) text += ".TE";
    }
    COrderMarketData& md = OrderMarketData();
    CString found;
    if (md.HasSymbolTable() && md.LookUpSymbolGetString(1, text, found) && !found.IsEmpty()) {
        id = found;
        name.Empty();
        md.LookUpSymbolGetString(2, id, name);
        return;
    }
    if (md.StaticKeyGetString(text, 1, found) && !found.IsEmpty()) {
        id = found;
        name.Empty();
        md.StaticKeyGetString(text, 2, name);
        return;
    }
    id = text;
    name.Empty();
}

}  // namespace

void COrderUtil::ConvertSymbol(const CString& code, NX_DEAL deal, CString& id, CString& name)
{
    if (!t_symbolScope) LookUpSymbol(code, deal, id, name);
    else ConvertSymbol(code.view(), deal, id, name);
}

void COrderUtil::ConvertSymbol(std::string_view code, NX_DEAL deal, CString& id, CString& name)
{
    CSymbolConversionScope* scope = t_symbolScope;
    if (!scope) {
        LookUpSymbol(CString(code), deal, id, name);
        return;
    }
    auto& kept = scope->m_kept->Of(deal);
    auto it = kept.find(code);
    if (it == kept.end()) {
        std::pair<CString, CString> found;
        LookUpSymbol(CString(code), deal, found.first, found.second);
        it = kept.emplace(std::string(code), std::move(found)).first;
    }
    id = it->second.first;
    name = it->second.second;
}

int COrderUtil::IsValidSymbol(const CString& id)
{
    COrderMarketData& md = OrderMarketData();
    if (!md.HasSymbolTable()) return 0;
    CString v;
    return md.LookUpSymbolGetString(176, id, v) ? 1 : 0;
}

CString COrderUtil::FormatSymbolString(const CString& id, const CString& name, int withID)
{
    CString out = name;
    out.Trim();
    if (withID) {
        CString base = id;
        int dot = base.ReverseFind('.');
        if (dot >= 0) base = base.Left(dot);
        base.Trim();
        if (!base.IsEmpty()) out += "(" + base + ")";
    }
    return out.IsEmpty() ? id : out;
}

bool COrderUtil::MakeFutureMProdID(const CString& nearID, const CString& farID, CString& out)
{
    if (nearID.IsEmpty() || farID.IsEmpty()) return false;
    COrderMarketData& md = OrderMarketData();
    CString v5a = md.GetExtendAttr(nearID, 2, "V5");
    CString monthA = md.GetExtendAttr(nearID, 2, "V3") + md.GetExtendAttr(nearID, 2, "V4");
    CString v5b = md.GetExtendAttr(farID, 2, "V5");
    CString monthB = md.GetExtendAttr(farID, 2, "V3") + md.GetExtendAttr(farID, 2, "V4");

    int dot = nearID.Find('.');
    if (dot < 0) return false;
    CString suffix = nearID.Right(2);
    CString head = nearID.Left(dot);
    if (!v5a.IsEmpty() && !monthA.IsEmpty()) head = v5a + monthA;

    CString tail;
    CString product = md.GetStaticFieldString(farID, 184);
    int farDot = farID.Find('.');
    if (product.IsEmpty()) {
        tail = farDot >= 0 ? farID.Mid(farDot < 2 ? 0 : farDot - 2, farDot < 2 ? farDot : 2) : farID.Right(2);
    } else {
        CString rest = farID;
        rest.Replace(product, "");
        int last = rest.ReverseFind('.');
        if (last >= 0) tail = rest.Left(last);
    }
    if (!v5b.IsEmpty() && !monthB.IsEmpty()) tail = monthB;
    out.Format("%s-%s.%s", head.GetString(), tail.GetString(), suffix.GetString());
    return true;
}

bool COrderUtil::FutureMID2TwoID(const CString& id, CString& first, CString& second)
{
    if (id.IsEmpty()) return false;
    COrderMarketData& md = OrderMarketData();
    CString v1 = md.GetExtendAttr(id, 22, "V1");
    CString v2 = md.GetExtendAttr(id, 22, "V2");
    int dot = id.Find('.');
    if (dot < 0) return false;
    CString suffix = id.Right(2);
    if (!v1.IsEmpty() && !v2.IsEmpty()) {
        if (v1.Find('.') < 0) first.Format("%s.%s", v1.GetString(), suffix.GetString());
        if (v2.Find('.') < 0) second.Format("%s.%s", v2.GetString(), suffix.GetString());
        return true;
    }
    CString body = id.Left(dot);
    if (body.GetLength() < 6 || body.Find('-') < 0) return false;
    CString pair = body.Right(5);
    CString m1 = pair.Left(2), m2 = pair.Right(2);
    CString product = body.Left(body.GetLength() - 5);
    if (std::atoi(m1) == 0 || std::atoi(m2) == 0) return false;
    first.Format("%s%s.%s", product.GetString(), m1.GetString(), suffix.GetString());
    second.Format("%s%s.%s", product.GetString(), m2.GetString(), suffix.GetString());
    return true;
}

CString COrderUtil::FormatBSString(NX_BS v)
{
    switch (v) {
    case NX_BS_BUY: return LoadResString(ids::BS_BUY);
    case NX_BS_SELL: return LoadResString(ids::BS_SELL);
    case NX_BS_OVERBUY: return LoadResString(ids::BS_OVERBUY);
    case NX_BS_OVERSELL: return LoadResString(ids::BS_OVERSELL);
    default: return CString();
    }
}

CString COrderUtil::FormatTTString(NX_TT v)
{
    static const UINT kIds[12] = {ids::TT_STOCK, ids::TT_ODD, ids::TT_FIXED, ids::TT_STOCK3,
                                  ids::TT_STOCK_ALL, ids::TT_FUTURE, ids::TT_OPTION, ids::TT_FUTOPT_ALL,
                                  ids::TT_OPTION_M, ids::TT_EMERGE, ids::TT_FUTURE_M, ids::TT_ODD_INTRADAY};
    return (v >= 0 && v <= 11) ? LoadResString(kIds[v]) : CString();
}

CString COrderUtil::FormatOTString(int mode, NX_OT v)
{
    if (v < 0 || v > 6) return CString();
    if (mode == 2) return LoadResString(ids::OT_0 + static_cast<UINT>(v));
    if (mode == 1) {
        if (v == 0) return LoadResString(ids::OT_0);
        return LoadResString(v % 2 ? ids::OT_MARGIN : ids::OT_SHORT);
    }
    return CString();
}

CString COrderUtil::ConvertBroker(const CString& code, const CString& name)
{
    if (code.IsEmpty()) return LoadResString(ids::BROKER_ALL);
    CString s;
    s.Format("%s %s", code.GetString(), name.GetString());
    return s;
}
