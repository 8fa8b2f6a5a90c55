// The module as a host loads it, and where a test finds the source tree's
// files, whether ctest starts it or a developer runs it by hand.
#pragma once

#include "frame/LibEntry.h"
#include "qdproxy/QDSim.h"
#include "support/SourceDir.h"
#include "win/WinApi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace vxtest {

// The instrument data the simulated data service serves.
inline std::string InstrumentDir() { return SourceDir() + "/data/instruments"; }

// That data loaded, and the server's date known, as after a start.
inline bool LoadInstruments()
{
    if (!vx::qds::LoadData(InstrumentDir())) return false;
    vx::qds::SetServerDateAvailable(true);
    return true;
}

// The module attached once for the whole binary; its entry builds the stock
// manager StockMgr() hands out. Binaries add it with AddGlobalTestEnvironment.
class AttachedModule : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (!StockMgr()) m_module = LoadLibraryA("libvxTrade.so");
        ASSERT_NE(StockMgr(), nullptr);
    }
    void TearDown() override
    {
        if (m_module) FreeLibrary(m_module);
    }

private:
    HMODULE m_module = nullptr;
};

}  // namespace vxtest
