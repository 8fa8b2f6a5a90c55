// The module as a host loads it, and where a test finds the source tree's
// files, whether ctest starts it or a developer runs it by hand.
#pragma once

#include "frame/LibEntry.h"
#include "qdproxy/QDSim.h"
#include "support/SourceDir.h"
#include "vxsproxy/VXSSessions.h"
#include "win/WinApi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace vxtest {

// The instrument data the simulated data service serves.
inline std::string InstrumentDir() { return SourceDir() + "/data/instruments"; }

// The moment the tests' instrument data is loaded at, whatever the clock says:
// Monday 2026-12-28 10:00 in Taipei. The series the service lists then are the
// ones the tests name: TXFA7 the near month and TXFB7 the next, TXO23000A7,
// the weeklies TX5 (2026-12-30) and TX1 (2027-01-06).
inline std::time_t DataMoment() { return vx::vxs::ZoneMoment(vx::vxs::Zone::Taipei, 2026, 12, 28, 10, 0, 0); }

// That data loaded at the moment, and the server's date known, as after a start.
inline bool LoadInstruments(std::time_t at = DataMoment())
{
    if (!vx::qds::LoadData(InstrumentDir(), at)) return false;
    vx::qds::SetServerDateAvailable(true);
    return true;
}

// The module attached once for the whole binary; its entry builds the stock
// manager StockMgr() hands out. The instrument data is loaded at the tests'
// moment before any test, so that a first use never loads it at the clock's.
// Binaries add it with AddGlobalTestEnvironment.
class AttachedModule : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!StockMgr()) m_module = LoadLibraryA("libvxTrade.so");
        ASSERT_NE(StockMgr(), nullptr);
        ASSERT_TRUE(LoadInstruments());
    }
    void TearDown() override
    {
        if (m_module) FreeLibrary(m_module);
    }

private:
    HMODULE m_module = nullptr;
};

}  // namespace vxtest
