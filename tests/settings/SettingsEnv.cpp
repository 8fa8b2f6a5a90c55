/*
 * Gives each settings test a fresh simulated broker with one service, a folder of its own and a
 * running deal manager, and clears them away afterwards. SetUp resets the simulator first and
 * starts the manager last, once the service, folder and window it uses exist. TearDown ends the
 * manager before any of these go.
 */
#include "SettingsEnv.h"

#include "nxproxy/NXProxy.h"
#include "win/Big5.h"
#include "win/WinApi.h"

#include "support/Module.h"
#include "support/TestWindow.h"

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace settingstest {

std::string DataFile(const std::string& name)
{
    std::ifstream in(vxtest::SourceDir() + "/tests/settings/data/" + name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void SettingsEnv::SetUp()
{
    m_clock = std::make_unique<vx::ManualClock>();
    ASSERT_TRUE(vxtest::LoadInstruments());  // the instrument data at the tests' moment
    vx::nxsim::Sim().Reset();
    svc = &vx::nxsim::Sim().AddService("T1", "Test");
    svc->connState = 2;
    // Process id and test name keep tests running at the same time out of each other's folders.
    m_folder = std::filesystem::temp_directory_path() /
               ("vxsettings_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(m_folder);
    std::filesystem::create_directories(m_folder);
    m_host = vxtest::CreateTestWindow("VxSettingsTestHost", DefWindowProcA, 10, 10);
    mgr = std::make_unique<CDealMgr>();
    mgr->SetPath(Folder().c_str());
    ASSERT_EQ(mgr->Init(CWnd::FromHandle(m_host), 100, "", 1), 1);
    mgr->SetActService(0);
    // These are static and outlive a manager, so values from an earlier test must be cleared.
    CDealMgr::strAccLastTradeID.Empty();
    CDealMgr::strAccLastTradeIDFutOpt.Empty();
    CDealMgr::strAccLastTradeIDHK.Empty();
}

void SettingsEnv::TearDown()
{
    // The manager can still be null here, because TearDown also runs when SetUp stopped early.
    if (mgr) mgr->Term();
    mgr.reset();
    if (m_host) DestroyWindow(m_host);
    NXPFini();
    vx::nxsim::Sim().Reset();
    std::filesystem::remove_all(m_folder);
}

void SettingsEnv::SetSection(const std::string& name, const CString& big5Xml)
{
    svc->sections[name] = vx::big5::ToUtf16(big5Xml.view());
}

std::string SettingsEnv::ReadFile(const std::string& name) const
{
    // A file that does not exist reads as an empty string, which tests use to show that nothing
    // was saved.
    std::ifstream in(m_folder / name, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void SettingsEnv::WriteFile(const std::string& name, const std::string& bytes) const
{
    std::ofstream(m_folder / name, std::ios::binary) << bytes;
}

}  // namespace settingstest
