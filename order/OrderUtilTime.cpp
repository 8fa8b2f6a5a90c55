// COrderUtil: time conversions between time values (seconds since 1970 UTC,
// made from and broken down into local calendar time) and the proxy's and the
// views' date and time integers and texts. A date or time out of range gives
// -1 ("no time") instead of an exception: the values come from outside.
#include "order/OrderUtil.h"

#include "win/Clock.h"

#include <charconv>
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

// atoi's reading, without its locale machinery for the usual text of up to
// nine plain digits (the rest goes to atoi itself).
int ReadInt(const char* text)
{
    int v = 0;
    int n = 0;
    for (; n < 10 && text[n] >= '0' && text[n] <= '9'; ++n) v = v * 10 + (text[n] - '0');
    if (n > 0 && n < 10 && text[n] == '\0') return v;
    return std::atoi(text);
}

}  // namespace

int COrderUtil::ConvertTime(int64_t t)
{
    if (t < 0) return 0;  // no calendar form
    struct tm lt {};
    if (!vx::LocalTime(static_cast<time_t>(t), lt)) return 0;
    return lt.tm_hour * 10000 + lt.tm_min * 100 + lt.tm_sec;
}

int64_t COrderUtil::ConvertTime(int date, int time)
{
    if (date == 0 && time == 0) return 0;
    if (date < 19000000) date = 20000101;  // a time of day alone lands on 1 January 2000
    int y = date / 10000, mo = date / 100 % 100, d = date % 100;
    int h = time / 10000, mi = time / 100 % 100, s = time % 100;
    if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo)) return -1;
    if (time < 0 || h > 23 || mi > 59 || s > 59) return -1;
    time_t t = vx::LocalToTime(y, mo, d, h, mi, s);
    return t == static_cast<time_t>(-1) ? -1 : static_cast<int64_t>(t);
}

int64_t COrderUtil::ConvertTime(const CString& dateText, const CString& timeText, CString& millisecond)
{
    // Read in place, without a text made per step: an answer brings three of
    // these per row.
    int date = ReadInt(dateText);
    if (date == 0 && ReadInt(timeText) == 0) return 0;
    const char* given = timeText;
    const int givenLen = timeText.GetLength();
    // HHMMSS with the leading zeros a number loses: 7 and 5 characters miss
    // one, 4 miss two.
    const int pad = (givenLen == 7 || givenLen == 5) ? 1 : givenLen == 4 ? 2 : 0;
    const int len = givenLen + pad;
    if (dateText.IsEmpty() && len == 0) return 0;
    if (date < 19000000) date = 20000101;
    millisecond.Empty();
    auto at = [&](int i) { return i < pad ? '0' : given[i - pad]; };
    // The number the first count characters of the padded time read as.
    auto head = [&](int count) {
        char buf[8];
        int n = 0;
        for (; n < count && n < len; ++n) buf[n] = at(n);
        buf[n] = '\0';
        return ReadInt(buf);
    };
    int hms = 0;
    int msFrom = -1;  // where the milliseconds start in the padded time
    if (len > 6 && at(6) == '.') {
        hms = head(6);
        msFrom = 7;
    } else if (len < 7) {
        hms = head(len);
    } else {
        hms = head(6);
        msFrom = 6;
    }
    if (msFrom >= 0) {
        char ms[16];
        *std::to_chars(ms, ms + sizeof ms - 1, ReadInt(given + (msFrom - pad))).ptr = '\0';
        millisecond = ms;
    }
    while (millisecond.GetLength() < 3) millisecond += '0';
    return ConvertTime(date, hms);
}
