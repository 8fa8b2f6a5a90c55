// The date of the Taiwan markets: the quote server's, and Taipei's own when
// the server gives none, whatever time zone the machine is set to.
#include "markets/ExchangeDate.h"

#include "qdproxy/QDSim.h"
#include "support/ProcessZone.h"
#include "win/Clock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// 07:00 Taipei is the evening before in New York and UTC, 23:30 the next
// day's early hours in Tokyo: neither zone's own date is the exchanges'.
TEST(ExchangeDate, WithoutTheServersDateItIsTaipeisDateInAnyZone)
{
    vx::ManualClock clock;
    struct Restore {
        ~Restore() { vx::qds::SetServerDateAvailable(true); }
    } restore;
    std::vector<std::string> zones{"Asia/Taipei"};
    for (const char* z : vxtest::kOtherZones) zones.emplace_back(z);
    for (const bool server : {true, false}) {
        vx::qds::SetServerDateAvailable(server);
        for (const std::string& zone : zones) {
            vxtest::ProcessZone inZone(zone.c_str());
            for (const int hour : {7, 23}) {
                clock.SetTime(vxtest::TaipeiMoment(2026, 12, 16, hour, 30));
                EXPECT_EQ(markets::ExchangeDate(), 20261216)
                    << zone << " at " << hour << ":30 Taipei, " << (server ? "the server's date" : "no server date");
            }
        }
    }
}

}  // namespace
