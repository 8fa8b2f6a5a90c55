// Shared set-up of the group-order tests: a deal manager on one simulated trade
// service with stock and futures accounts, and a data folder of the test's own.
#pragma once

#include "frame/DealMgr.h"
#include "grouporder/GroupOrderStore.h"
#include "nxproxy/NXSim.h"
#include "win/Clock.h"

#include "support/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace grouptest {

// Source literals are Big5 at run time; readable expectations are written u8"".
inline std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

using vxtest::ReadFile;
using vxtest::WriteFile;

class GroupEnv : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // base/User/Data/<user>/GroupOrder.xml
    std::filesystem::path FileOf(const std::string& user = "U1") const;
    // A group with the given members (display texts of the service's accounts).
    void MakeGroup(const CString& name, int type, std::initializer_list<std::pair<const char*, int>> members);

    std::unique_ptr<vx::ManualClock> clock;
    vx::nxsim::Service* svc = nullptr;
    std::unique_ptr<CDealMgr> mgr;
    CGroupOrderStore* store = nullptr;
    std::filesystem::path base;
};

}  // namespace grouptest
