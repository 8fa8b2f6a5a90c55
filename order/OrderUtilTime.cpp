// COrderUtil: time conversions between time values (seconds since 1970 UTC,
// made from and broken down into local calendar time) and the proxy's and the
// views' date and time integers and texts. A date or time out of range gives
// -1 ("no time") instead of an exception: the values come from outside.
#include "order/OrderUtil.h"

#include "win/Clock.h"

#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return (m == 2 && IsLeap(y)) ? 29 : kDays[m - 1];
}

// The value of n plain digits at p; false when one is not a digit.
bool Digits(const char* p, int n, int& out)
{
    int v = 0;
    for (int i = 0; i < n; ++i) {
        if (p[i] < '0' || p[i] > '9') return false;
        v = v * 10 + (p[i] - '0');
    }
    out = v;
    return true;
}

// The same for eight digits, read as one word: an answer's dates are eight
// digits, and so are the hours, minutes, seconds and the first two digits of
// the milliseconds of its times.
bool Digits8(const char* p, int& out)
{
    uint64_t w;
    std::memcpy(&w, p, sizeof w);
    // A digit's byte is 0x3N with N up to 9: its high half is 3, and stays 3
    // when 6 is added. Only bytes that pass the first test reach the second,
    // which then carries into no other byte.
    constexpr uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ull, kThrees = 0x3030303030303030ull;
    if ((w & kHigh) != kThrees || ((w + 0x0606060606060606ull) & kHigh) != kThrees) return false;
    // The first digit is the lowest byte: pairs, then fours, then all eight.
    w = ((w & 0x0F0F0F0F0F0F0F0Full) * 2561) >> 8;
    w = ((w & 0x00FF00FF00FF00FFull) * 6553601) >> 16;
    out = static_cast<int>(((w & 0x0000FFFF0000FFFFull) * 42949672960001ull) >> 32);
    return true;
}

// The local calendar moment as a time value, and its offset from UTC; -1 when
// a part is out of range. The offset is COrderUtil::kNoOffset for a result
// below 0, which has no calendar form for a stamp.
int64_t LocalMoment(int y, int mo, int d, int h, int mi, int s, long& offset)
{
    offset = COrderUtil::kNoOffset;
    if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo)) return -1;
    if (h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 || s > 59) return -1;
    const time_t t = vx::LocalToTime(y, mo, d, h, mi, s, offset);
    if (t < 0) offset = COrderUtil::kNoOffset;
    return t == static_cast<time_t>(-1) ? -1 : static_cast<int64_t>(t);
}

}  // namespace

int COrderUtil::ReadIntText(std::string_view text)
{
    if (text.size() < 10) {
        int v = 0;
        size_t n = 0;
        for (; n < text.size() && text[n] >= '0' && text[n] <= '9'; ++n) v = v * 10 + (text[n] - '0');
        if (n == text.size()) return v;
    }
    char buf[32];
    if (text.size() < sizeof buf) {
        std::memcpy(buf, text.data(), text.size());
        buf[text.size()] = '\0';
        return std::atoi(buf);
    }
    return std::atoi(std::string(text).c_str());
}

int COrderUtil::ConvertTime(int64_t t)
{
    if (t < 0) return 0;  // no calendar form
    struct tm lt {};
    if (!vx::LocalTime(static_cast<time_t>(t), lt)) return 0;
    return lt.tm_hour * 10000 + lt.tm_min * 100 + lt.tm_sec;
}

int64_t COrderUtil::ConvertTime(int date, int time)
{
    long offset;
    return ConvertTime(date, time, offset);
}

int64_t COrderUtil::ConvertTime(int date, int time, long& offset)
{
    offset = kNoOffset;
    if (date == 0 && time == 0) return 0;
    if (date < 19000000) date = 20000101;  // a time of day alone lands on 1 January 2000
    if (time < 0) return -1;
    int64_t t;
    if (ScopedMoment(date, time, t, offset)) return t;
    t = LocalMoment(date / 10000, date / 100 % 100, date % 100, time / 10000, time / 100 % 100, time % 100, offset);
    if (t >= 0) KeepScopedDay(date);
    return t;
}

int64_t COrderUtil::ConvertTime(const CString& dateText, const CString& timeText, CString& millisecond)
{
    return ConvertTime(dateText.view(), timeText.view(), millisecond);
}

int64_t COrderUtil::ConvertTime(std::string_view dateText, std::string_view timeText, CString& millisecond)
{
    long offset;
    return ConvertTime(dateText, timeText, millisecond, offset);
}

int64_t COrderUtil::ConvertTime(std::string_view dateText, std::string_view timeText, CString& millisecond,
                                long& offset)
{
    offset = kNoOffset;
    // Read in place, without a text made per step: an answer brings three of
    // these per row.
    int date = 0;
    // The usual date, eight plain digits, gives its parts as it is read.
    const bool plainDate = dateText.size() == 8 && Digits8(dateText.data(), date);
    if (!plainDate) date = ReadIntText(dateText);
    if (date == 0 && ReadIntText(timeText) == 0) return 0;
    const char* given = timeText.data();
    const int givenLen = static_cast<int>(timeText.size());
    // HHMMSS with the leading zeros a number loses: 7 and 5 characters miss
    // one, 4 miss two.
    const int pad = (givenLen == 7 || givenLen == 5) ? 1 : givenLen == 4 ? 2 : 0;
    const int len = givenLen + pad;
    if (dateText.empty() && len == 0) return 0;
    if (date < 19000000) date = 20000101;
    millisecond.Empty();
    // The padded time's first headLen characters: read in place when no zero
    // is missing, as in the usual full time.
    char padded[8];
    const int headLen = len > 6 ? 6 : len;
    const char* head = given;
    if (pad > 0) {
        for (int i = 0; i < headLen; ++i) padded[i] = i < pad ? '0' : given[i - pad];
        head = padded;
    }
    int msFrom = -1;  // where the milliseconds start in the padded time
    if (len > 6) msFrom = given[6 - pad] == '.' ? 7 : 6;
    if (msFrom >= 0) {
        // The fraction's digits as they stand: read as a number, ".05" and
        // "007" would lose their leading zeros and pad to "500" and "700".
        const std::string_view rest = timeText.substr(static_cast<size_t>(msFrom - pad));
        size_t digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
        millisecond.Append(rest.data(), static_cast<int>(digits));
    }
    if (const int short3 = 3 - millisecond.GetLength(); short3 > 0) millisecond.Append("000", short3);
    int hms = 0;
    // Both plain: the parts straight from the digits, eight at once when the
    // time has them (HHMMSS and two digits of the milliseconds).
    bool plainTime = false;
    if (plainDate && pad == 0 && givenLen >= 8 && Digits8(given, hms)) {
        hms /= 100;
        plainTime = true;
    } else {
        plainTime = plainDate && headLen == 6 && Digits(head, 6, hms);
    }
    if (!plainTime) hms = ReadIntText(std::string_view(head, static_cast<size_t>(headLen)));
    return ConvertTime(date, hms, offset);
}
