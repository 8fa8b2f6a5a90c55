// CTime and CTimeSpan: the framework's time classes, over the installed clock
// (Clock.h) and the process's local time zone.
//
// A CTime holds seconds since 1970-01-01 UTC. Built from out-of-range parts
// (month 13, minute 60, year before 1900) or a time that does not convert, it
// does not throw: it is invalid, GetTime() is -1, its parts read 0 and Format
// gives an empty text. CTime::IsValidParts tests parts before building.
#pragma once

#include "win/String.h"
#include "win/WinTypes.h"

#include <cstdint>
#include <ctime>

class CTimeSpan {
public:
    CTimeSpan() = default;
    CTimeSpan(int64_t seconds) : m_s(seconds) {}
    CTimeSpan(LONG days, int hours, int minutes, int seconds)
        : m_s(((static_cast<int64_t>(days) * 24 + hours) * 60 + minutes) * 60 + seconds) {}

    LONGLONG GetDays() const { return m_s / 86400; }
    LONGLONG GetTotalHours() const { return m_s / 3600; }
    LONG GetHours() const { return static_cast<LONG>(GetTotalHours() - GetDays() * 24); }
    LONGLONG GetTotalMinutes() const { return m_s / 60; }
    LONG GetMinutes() const { return static_cast<LONG>(GetTotalMinutes() - GetTotalHours() * 60); }
    LONGLONG GetTotalSeconds() const { return m_s; }
    LONG GetSeconds() const { return static_cast<LONG>(m_s - GetTotalMinutes() * 60); }
    int64_t GetTimeSpan() const { return m_s; }

    // %D days, %H hours (00-23), %M minutes, %S seconds, %% a percent sign.
    CString Format(LPCSTR fmt) const;

    CTimeSpan operator+(CTimeSpan o) const { return CTimeSpan(m_s + o.m_s); }
    CTimeSpan operator-(CTimeSpan o) const { return CTimeSpan(m_s - o.m_s); }
    CTimeSpan& operator+=(CTimeSpan o) { m_s += o.m_s; return *this; }
    CTimeSpan& operator-=(CTimeSpan o) { m_s -= o.m_s; return *this; }
    auto operator<=>(const CTimeSpan&) const = default;

private:
    int64_t m_s = 0;
};

class CTime {
public:
    CTime() = default;
    CTime(int64_t t) : m_t(t) {}
    // Local time parts; dst -1 lets the time zone decide.
    CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);
    CTime(const SYSTEMTIME& st, int dst = -1);

    static CTime GetCurrentTime();
    static bool IsValidParts(int year, int month, int day, int hour, int minute, int second);

    bool IsValid() const { return m_t != -1; }
    int64_t GetTime() const { return m_t; }
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    int GetHour() const;
    int GetMinute() const;
    int GetSecond() const;
    int GetDayOfWeek() const;  // 1 = Sunday
    BOOL GetAsSystemTime(SYSTEMTIME& st) const;
    std::tm* GetLocalTm(std::tm* out) const;  // null for an invalid time

    // strftime formats in local time ("%Y/%m/%d %H:%M:%S").
    CString Format(LPCSTR fmt) const;
    CString FormatGmt(LPCSTR fmt) const;

    CTimeSpan operator-(CTime o) const { return CTimeSpan(m_t - o.m_t); }
    CTime operator+(CTimeSpan s) const { return CTime(m_t + s.GetTimeSpan()); }
    CTime operator-(CTimeSpan s) const { return CTime(m_t - s.GetTimeSpan()); }
    CTime& operator+=(CTimeSpan s) { m_t += s.GetTimeSpan(); return *this; }
    CTime& operator-=(CTimeSpan s) { m_t -= s.GetTimeSpan(); return *this; }
    auto operator<=>(const CTime&) const = default;

private:
    int Part(int std::tm::*field, int add) const;
    int64_t m_t = 0;
};
