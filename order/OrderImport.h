// The rules every import of a proxy result record into a COrder shares: texts
// read within their field, sides, trade types, status, times and stamps. Only
// the OrderImport*.cpp files use it.
#pragma once

#include "order/Order.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace orderimport {

template <size_t N>
inline CString Txt(const char (&f)[N]) { return NXPGetText(f); }

template <size_t N>
inline int Int(const char (&f)[N]) { return std::atoi(Txt(f)); }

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

enum { STAMP_DEAL = 0, STAMP_AUX = 1, STAMP_ORDER = 2, STAMP_CONFIRM = 3 };

}  // namespace orderimport
