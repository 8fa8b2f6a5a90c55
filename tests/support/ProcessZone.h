// The process's time zone set for a scope (setenv and tzset), and put back as
// it was when the scope ends: the tests run with TZ=Asia/Taipei and check that
// nothing of the markets follows the machine's zone.
#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace vxtest {

class ProcessZone {
public:
    explicit ProcessZone(const char* tz)
    {
        if (const char* was = std::getenv("TZ")) m_saved = was;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ProcessZone()
    {
        if (m_saved) setenv("TZ", m_saved->c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
    ProcessZone(const ProcessZone&) = delete;
    ProcessZone& operator=(const ProcessZone&) = delete;

private:
    std::optional<std::string> m_saved;
};

// A Taipei wall time as a moment: the C library's UTC calendar less the fixed
// UTC+8, so that no test reads Taipei time through the code it tests.
inline std::time_t TaipeiMoment(int year, int month, int day, int hour, int minute, int second = 0)
{
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return timegm(&tm) - 8 * 3600;
}

// Zones whose offsets from Taipei's differ, in and out of summer time.
inline constexpr const char* kOtherZones[] = {"UTC", "America/New_York", "Asia/Tokyo"};

}  // namespace vxtest
