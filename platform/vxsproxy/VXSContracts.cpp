// The TAIFEX contracts of a trading day.
#include "vxsproxy/VXSContracts.h"

#include "vxsproxy/VXSSessions.h"

#include <algorithm>

namespace vx::vxs {
namespace {

// Taipei keeps no summer time: a day is 86,400 seconds there, so dates step
// by adding days to a Taipei noon.
constexpr int kDay = 86400;

std::time_t Noon(int ymd) { return ZoneMoment(Zone::Taipei, ymd / 10000, ymd / 100 % 100, ymd % 100, 12, 0, 0); }
// Going through a moment carries month and year ends: 20260131 plus 1 gives 20260201.
int AddDays(int ymd, int days) { return ZoneDate(Zone::Taipei, Noon(ymd) + static_cast<std::time_t>(days) * kDay); }
int WeekdayOf(int ymd) { return ZoneTime(Zone::Taipei, Noon(ymd)).tm_wday; }  // 0 Sunday .. 6 Saturday

int NextMonth(int yyyymm) { return yyyymm % 100 == 12 ? (yyyymm / 100 + 1) * 100 + 1 : yyyymm + 1; }

// The expiring contract's last session closes a quarter of an hour before the day session.
constexpr int kLastDayClose = 13 * 60 + 30;

// After 13:45 on the last day the listing date is already past expiry, so the first test answers.
// When the two are equal the calendar date decides: with expiry 20260121, 22:00 on 20260120 has
// listing date 20260121 but is still open, while 13:30 on 20260121 is closed.
bool ClosedForGood(int expiry, std::time_t at)
{
    const int day = ListingDate(at);
    if (day != expiry) return day > expiry;
    const std::tm t = ZoneTime(Zone::Taipei, at);
    const int today = (t.tm_year + 1900) * 10000 + (t.tm_mon + 1) * 100 + t.tm_mday;
    return today == expiry && t.tm_hour * 60 + t.tm_min >= kLastDayClose;
}

}  // namespace

int ListingDate(std::time_t at) { return TradingDayAt(Market::Futures, at).date; }

int MonthlyExpiry(int yyyymm)
{
    // For 202601 the 1st is a Thursday (4): (3 - 4 + 7) % 7 = 6, plus 14 gives 20260121. At most
    // 20 is added, so the sum stays within the month.
    const int first = yyyymm * 100 + 1;
    return first + (3 - WeekdayOf(first) + 7) % 7 + 14;
}

int WeekOfMonth(int ymd) { return (ymd % 100 - 1) / 7 + 1; }

std::vector<ListedMonth> ListedMonths(const MonthRule& rule, int tradingDate)
{
    std::vector<ListedMonth> out;
    int month = tradingDate / 100;
    // Strictly greater, so the expiring month is still listed on its last day.
    if (tradingDate > MonthlyExpiry(month)) month = NextMonth(month);
    for (int i = 0; i < rule.consecutive; ++i, month = NextMonth(month))
        out.push_back({month, MonthlyExpiry(month), false});
    // Starts at the month after the consecutive ones, so none is listed twice. A 2+3 rule on
    // 20260122 gives 202602 and 202603, then 202606, 202609 and 202612.
    for (int added = 0; added < rule.quarterly; month = NextMonth(month)) {
        if (month % 100 % 3 != 0) continue;
        out.push_back({month, MonthlyExpiry(month), true});
        ++added;
    }
    return out;
}

std::vector<int> ListedWeeklies(int tradingDate)
{
    std::vector<int> out;
    int wednesday = AddDays(tradingDate, (3 - WeekdayOf(tradingDate) + 7) % 7);
    for (; out.size() < 2; wednesday = AddDays(wednesday, 7)) {
        // Ends the search when a third Wednesday was skipped: from 20260108, 20260114 is taken,
        // 20260121 is skipped and 20260128 is past the limit of 20260122, so one series is listed.
        if (wednesday >= AddDays(tradingDate, 14)) break;
        if (wednesday != MonthlyExpiry(wednesday / 100)) out.push_back(wednesday);
    }
    return out;
}

ContractState ExpiryAt(int expiry, std::time_t at)
{
    return ClosedForGood(expiry, at) ? ContractState::Expired : ContractState::Trading;
}

ContractState MonthlyContractAt(const MonthRule& rule, int expiry, std::time_t at)
{
    // Tested before the list, which still holds the contract between 13:30 and 13:45 of its last
    // day.
    if (ClosedForGood(expiry, at)) return ContractState::Expired;
    const std::vector<ListedMonth> months = ListedMonths(rule, ListingDate(at));
    const bool listed = std::any_of(months.begin(), months.end(), [expiry](const ListedMonth& m) { return m.expiry == expiry; });
    return listed ? ContractState::Trading : ContractState::NotListed;
}

ContractState WeeklyContractAt(int expiry, std::time_t at)
{
    if (ClosedForGood(expiry, at)) return ContractState::Expired;
    const std::vector<int> weeks = ListedWeeklies(ListingDate(at));
    return std::find(weeks.begin(), weeks.end(), expiry) != weeks.end() ? ContractState::Trading
                                                                       : ContractState::NotListed;
}

}  // namespace vx::vxs
