// COrderUtil: time conversions between time values (seconds since 1970 UTC,
// made from and broken down into local calendar time) and the proxy's and the
// views' date and time integers and texts. A date or time out of range gives
// -1 ("no time") instead of an exception: the values come from outside.
#include "order/OrderUtil.h"

#include "win/Clock.h"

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
    int date = std::atoi(dateText);
    if (date == 0 && std::atoi(timeText) == 0) return 0;
    CString time = timeText;
    if (time.GetLength() == 7 || time.GetLength() == 5) time = "0" + time;
    if (time.GetLength() == 4) time = "00" + time;
    if (dateText.IsEmpty() && time.IsEmpty()) return 0;
    if (date < 19000000) date = 20000101;
    millisecond.Empty();

    int hms = 0;
    if (time.GetLength() > 6 && time[6] == '.') {
        hms = std::atoi(time.Left(6));
        millisecond = CString(std::to_string(std::atoi(time.Mid(7))));
    } else if (time.GetLength() < 7) {
        hms = std::atoi(time);
    } else {
        hms = std::atoi(time.Left(6));
        millisecond = CString(std::to_string(std::atoi(time.Mid(6))));
    }
    while (millisecond.GetLength() < 3) millisecond += '0';
    return ConvertTime(date, hms);
}
