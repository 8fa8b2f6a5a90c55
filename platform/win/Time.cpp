// CTime and CTimeSpan over the installed clock and the local time zone.
#include "win/Time.h"

#include "win/Clock.h"

#include <string>

namespace {

// Turns time spans and points in time into parts and text. CTime keeps one count of seconds, with
// -1 as its invalid mark. The local getters, GetAsSystemTime and Format go through GetLocalTm,
// which refuses that mark, so they fall back to 0, FALSE or an empty text. Both CTime formatters
// end in Strftime, while CTimeSpan expands its few codes itself.
CString Strftime(LPCSTR fmt, const std::tm& tm) {
    if (!fmt || !*fmt) return CString();
    std::string buf(256, '\0');
    // strftime returns 0 both for a full buffer and for a result that is truly empty, so growth
    // from 256 bytes stops after six tries.
    for (int tries = 0; tries < 6; ++tries) {
        size_t n = std::strftime(buf.data(), buf.size(), fmt, &tm);
        if (n > 0) return CString(std::string(buf.data(), n));
        buf.resize(buf.size() * 4);
    }
    return CString();
}

}  // namespace

// Hours, minutes and seconds are remainders: 93784 seconds with "%D %H:%M:%S" gives "1 02:03:04".
// An unknown code is copied with its percent sign, as is a lone one at the end.
CString CTimeSpan::Format(LPCSTR fmt) const {
    std::string out;
    for (const char* p = fmt ? fmt : ""; *p; ++p) {
        if (*p != '%' || !p[1]) {
            out += *p;
            continue;
        }
        char buf[32];
        switch (*++p) {
        case 'D': std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(GetDays())); break;
        case 'H': std::snprintf(buf, sizeof buf, "%02d", GetHours()); break;
        case 'M': std::snprintf(buf, sizeof buf, "%02d", GetMinutes()); break;
        case 'S': std::snprintf(buf, sizeof buf, "%02d", GetSeconds()); break;
        case '%': buf[0] = '%', buf[1] = '\0'; break;
        default: buf[0] = '%', buf[1] = *p, buf[2] = '\0'; break;
        }
        out += buf;
    }
    return CString(out);
}

bool CTime::IsValidParts(int year, int month, int day, int hour, int minute, int second) {
    // The day is tested against 31 whatever the month, so 31 April passes here.
    return year >= 1900 && year <= 3000 && month >= 1 && month <= 12 && day >= 1 && day <= 31 && hour >= 0 &&
           hour <= 23 && minute >= 0 && minute <= 59 && second >= 0 && second <= 59;
}

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst) {
    if (!IsValidParts(year, month, day, hour, minute, second)) {
        m_t = -1;
        return;
    }
    std::tm tm = vx::LocalTm(year, month, day, hour, minute, second, dst);
    std::time_t t = mktime(&tm);
    // Times before 1970 pass IsValidParts from 1900 on, but their negative count becomes -1 here.
    m_t = (t == static_cast<std::time_t>(-1) || t < 0) ? -1 : static_cast<int64_t>(t);
}

CTime::CTime(const SYSTEMTIME& st, int dst) : CTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond, dst) {}

CTime CTime::GetCurrentTime() { return CTime(static_cast<int64_t>(vx::NowTime())); }

std::tm* CTime::GetLocalTm(std::tm* out) const {
    if (!out || !IsValid()) return nullptr;
    std::time_t t = static_cast<std::time_t>(m_t);
    return localtime_r(&t, out);
}

// The offset turns tm's counting into calendar numbers: tm_year 124 plus 1900 is 2024. An invalid
// time gives 0 without the offset.
int CTime::Part(int std::tm::*field, int add) const {
    std::tm tm{};
    return GetLocalTm(&tm) ? tm.*field + add : 0;
}

int CTime::GetYear() const { return Part(&std::tm::tm_year, 1900); }
int CTime::GetMonth() const { return Part(&std::tm::tm_mon, 1); }
int CTime::GetDay() const { return Part(&std::tm::tm_mday, 0); }
int CTime::GetHour() const { return Part(&std::tm::tm_hour, 0); }
int CTime::GetMinute() const { return Part(&std::tm::tm_min, 0); }
int CTime::GetSecond() const { return Part(&std::tm::tm_sec, 0); }
int CTime::GetDayOfWeek() const { return Part(&std::tm::tm_wday, 1); }

BOOL CTime::GetAsSystemTime(SYSTEMTIME& st) const {
    std::tm tm{};
    // On failure st is left untouched.
    if (!GetLocalTm(&tm)) return FALSE;
    st = vx::ToSystemTime(tm, 0);
    return TRUE;
}

CString CTime::Format(LPCSTR fmt) const {
    std::tm tm{};
    return GetLocalTm(&tm) ? Strftime(fmt, tm) : CString();
}

CString CTime::FormatGmt(LPCSTR fmt) const {
    if (!IsValid()) return CString();
    std::time_t t = static_cast<std::time_t>(m_t);
    std::tm tm{};
    return gmtime_r(&t, &tm) ? Strftime(fmt, tm) : CString();
}
