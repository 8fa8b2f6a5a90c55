// The rules every import of a proxy result record into a COrder shares: texts
// read within their field, sides, trade types, status, times and stamps. Only
// the OrderImport*.cpp files use it.
#pragma once

#include "order/Order.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace orderimport {

template <size_t N>
inline CString Txt(const char (&f)[N]) { return NXPGetText(f); }

// The field as a view within its width: no text made.
// Counted in place: most fields hold a short text or none in a long field, and
// a row reads a dozen of them, so eight bytes are looked at in one step.
template <size_t N>
inline std::string_view View(const char (&f)[N])
{
    size_t n = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; n + 8 <= N; n += 8) {
            uint64_t w;
            std::memcpy(&w, f + n, sizeof w);
            // The lowest set bit marks the first zero byte (the ones above it may be wrong).
            const uint64_t zero = (w - 0x0101010101010101ull) & ~w & 0x8080808080808080ull;
            if (zero) return std::string_view(f, n + static_cast<size_t>(std::countr_zero(zero) >> 3));
        }
    }
    while (n < N && f[n]) ++n;
    return std::string_view(f, n);
}

// atoi's reading of the field, read in place.
template <size_t N>
inline int Int(const char (&f)[N])
{
    return COrderUtil::ReadIntText(View(f));
}
// The same text read into a field in place: no text made and moved per field,
// as a query answer of thousands of rows fills a dozen fields a row.
template <size_t N>
inline void Put(CString& to, const char (&f)[N])
{
    to.AssignField(f, static_cast<int>(View(f).size()));
}

// A proxy side code (1, 3, 5 buy; 2, 4, 6 sell) or a 1/2 flag (1 buy, else sell).
inline NX_BS SideCode(int32_t v) { return COrderUtil::Transform(NXP_BSType(v)); }
inline NX_BS SideFlag(int32_t v) { return v == 1 ? NX_BS_BUY : NX_BS_SELL; }

// Deal type and trade type from a proxy trade type.
inline void ProxyTT(COrder& o, int32_t tt)
{
    o.eType = COrderUtil::Convert(NXP_TTType(tt));
    o.eTT = COrderUtil::Transform(NXP_TTType(tt));
}
// An overseas trade type, which the library keeps 100 up; false when the
// record's value is too large to move up.
inline bool OverseasTT(int32_t tt, NX_TT& out)
{
    const int64_t v = int64_t(tt) + 100;
    if (v > INT32_MAX) return false;
    out = NX_TT(v);
    return true;
}
// A record that gives the library's own trade type: overseas orders keep it 100 up.
inline bool OwnTT(COrder& o, int32_t tt)
{
    if (o.eType != NX_DEAL_HK) {
        o.eTT = NX_TT(tt);
        return true;
    }
    return OverseasTT(tt, o.eTT);
}
// a - b, computed in 64 bits; false when it does not fit a quantity.
inline bool Difference(int32_t a, int32_t b, int32_t& out)
{
    const int64_t v = int64_t(a) - b;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int32_t>(v);
    return true;
}
// a + b, computed in 64 bits; false when it does not fit a quantity.
inline bool Sum(int32_t a, int32_t b, int32_t& out)
{
    const int64_t v = int64_t(a) + b;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int32_t>(v);
    return true;
}
// A record with a value out of range is refused: logged, and 0 for the caller.
int Refuse(const char* import, const char* what);

// A quantity the record gives as a double, truncated; out of range or not a
// number reads 0 rather than an undefined conversion.
inline int32_t Trunc(double v)
{
    return (v > -2147483649.0 && v < 2147483648.0) ? static_cast<int32_t>(v) : 0;
}

inline int32_t Status(int32_t success) { return success ? 1 : -7; }
inline void FormType(COrder& o, int32_t v)
{
    if (v == 1 || v == 2) o.dwOFT = static_cast<DWORD>(v);
}

// The record's symbol code into the order's id and name; a name the record
// gives fills a name the symbol data does not know.
inline void Symbol(COrder& o, const CString& code, NX_DEAL deal)
{
    COrderUtil::ConvertSymbol(code, deal, o.strProdID, o.strProdName);
}
// The record's symbol field read in place.
template <size_t N>
inline void Symbol(COrder& o, const char (&code)[N], NX_DEAL deal)
{
    COrderUtil::ConvertSymbol(View(code), deal, o.strProdID, o.strProdName);
}
inline void Symbol(COrder& o, const CString& code, NX_DEAL deal, const CString& name)
{
    Symbol(o, code, deal);
    if (o.strProdName.IsEmpty()) o.strProdName = name;
}
inline void Symbol2(COrder& o, const CString& code, NX_DEAL deal, const CString& name)
{
    if (code.IsEmpty()) return;
    COrderUtil::ConvertSymbol(code, deal, o.strProdID2, o.strProdName2);
    if (o.strProdName2.IsEmpty()) o.strProdName2 = name;
}

inline int64_t Time(int32_t date, int32_t time) { return COrderUtil::ConvertTime(date, time); }
// 0 when the date is 0: a moment the row leaves out.
inline int64_t TimeIfDate(int32_t date, int32_t time) { return date ? Time(date, time) : 0; }
// An answer's time of day on the day of the order's own time value (its
// trading date, set when the order was built), or on today for an order built
// without one: a time alone would land on 1 January 2000 and the order would
// show that date.
int64_t TimeOnOrderDay(int64_t orderTime, int32_t time);
inline int64_t TimeText(const CString& date, const CString& time, CString& ms)
{
    return COrderUtil::ConvertTime(date, time, ms);
}
// A date and a time field read in place.
template <size_t N, size_t M>
inline int64_t TimeText(const char (&date)[N], const char (&time)[M], CString& ms)
{
    return COrderUtil::ConvertTime(View(date), View(time), ms);
}
// Integers printed with "%d" and read in the text form.
inline int64_t TimePrinted(int32_t date, int32_t time, CString& ms)
{
    CString d, t;
    d.Format("%d", date);
    t.Format("%d", time);
    return COrderUtil::ConvertTime(d, t, ms);
}

inline COrderTimeStamp Stamp(const NXP_TIMESTAMP& s)
{
    COrderTimeStamp out;
    out.tTime = s.tTime;
    out.nMillisecond = s.nMillisecond;
    out.nPad = s.nPad;
    out.ftLocal = s.ftLocal;
    return out;
}
inline COrderTimeStamp Built(int64_t t) { return COrderTimeStamp::FromTime(t); }
inline COrderTimeStamp StampOr(const NXP_TIMESTAMP& s, int64_t t) { return s.tTime > 0 ? Stamp(s) : Built(t); }
// The same for a time value whose conversion gave its offset (or kNoOffset).
inline COrderTimeStamp Built(int64_t t, long offset)
{
    return offset == COrderUtil::kNoOffset ? Built(t) : COrderTimeStamp::FromTime(t, offset);
}
inline COrderTimeStamp StampOr(const NXP_TIMESTAMP& s, int64_t t, long offset)
{
    return s.tTime > 0 ? Stamp(s) : Built(t, offset);
}

enum { STAMP_DEAL = 0, STAMP_AUX = 1, STAMP_ORDER = 2, STAMP_CONFIRM = 3 };


// Groups of fields that many records carry under the same names; each import
// takes the groups its record has and copies the rest itself.

// 0 when both the date and the time are 0: a row without an order time.
inline int64_t TimeIfAny(int32_t date, int32_t time) { return (date || time) ? Time(date, time) : 0; }

template <class R>
void ActionTexts(COrder& o, const R& r)
{
    Put(o.strActionCmd, r.szActionCmd);
    Put(o.strActionDesc, r.szActionDesc);
}
// The outcome of a row that gives a success flag and a status text.
template <class R>
void Outcome(COrder& o, const R& r)
{
    o.nOrderStatus = Status(r.nSuccess);
    Put(o.strStatusDesc, r.szStatus);
}
template <class R>
void Quantities(COrder& o, const R& r)
{
    o.nVol = r.nVol;
    o.nVolMatch = r.nVolMatch;
    o.nVolCancel = r.nVolCancel;
}
// A stock row's symbol (of the deal type already set), 1/2 side and order type.
template <class R>
void StockSymbolSide(COrder& o, const R& r)
{
    Symbol(o, Txt(r.szSymbol), o.eType);
    o.eBS = SideFlag(r.nBS);
    o.eOT = COrderUtil::ConvertNXP_OT(NXP_OTType(r.nOT));
}
// The head of a stock history or book row: the day, the deal and trade type
// from the record's own trade type, the symbol and the side; false when the
// trade type is out of range (the order keeps the form type, day and deal).
template <class R>
bool StockHistHead(COrder& o, const R& r)
{
    o.dwOFT = 256;
    o.DealTime = Time(r.nDate, 0);
    o.eType = COrderUtil::Convert(NXP_TTType(r.nTT));
    if (!OwnTT(o, r.nTT)) return false;
    StockSymbolSide(o, r);
    return true;
}
// A futures or options row's trade type, first leg (with the record's name)
// and proxy side code.
template <class R>
void FutOptLeg1(COrder& o, const R& r)
{
    ProxyTT(o, r.nTT);
    Symbol(o, Txt(r.szSymbol), o.eType, Txt(r.szName));
    o.eBS = SideCode(r.nBS);
}
// The second leg with its name and side.
template <class R>
void FutOptLeg2(COrder& o, const R& r)
{
    Symbol2(o, Txt(r.szSymbol2), o.eType, Txt(r.szName2));
    o.varData.dsOptM.eBS2 = SideCode(r.nBS2);
}
template <class R>
void OffsetCond(COrder& o, const R& r)
{
    o.eOffset = COrderUtil::Transform(NXP_FOffsetType(r.nOffset));
    o.eCond = COrderUtil::Transform(NXP_FCondType(r.nCond));
}
// A fill's order number and ids.
template <class R>
void FillIds(COrder& o, const R& r)
{
    o.strOrderNo = Txt(r.szOrderNo);
    o.strOID = Txt(r.szOID);
    o.strOMID = Txt(r.szOMID);
}
// A stock fill's ids, exchange and source.
template <class R>
void StockFillIds(COrder& o, const R& r)
{
    FillIds(o, r);
    o.m_strExchCode = Txt(r.szExchCode);
    o.strOrderSource = Txt(r.szOrderSource);
    o.CID = Txt(r.szCID);
    o.nDP = 2;
}
// A stock fill's amount and the three values after it.
template <class R>
void FillSlots(COrder& o, const R& r)
{
    o.SetSlotDouble(0, r.dAmount);
    o.SetSlot(2, r.nValue172);
    o.SetSlotDouble(4, r.dValue176);
    o.SetSlot(6, r.nValue184);
}

}  // namespace orderimport
