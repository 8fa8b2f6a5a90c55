// Shared set-up of the settings tests: a deal manager over the simulated
// broker (one active service "T1" whose sections a test fills), a clean
// settings folder, and helpers for files.
#pragma once

#include "frame/DealMgr.h"
#include "nxproxy/NXSim.h"
#include "win/Clock.h"
#include "win/Wnd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace settingstest {

class SettingsEnv : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets a configuration section of T1 (Big5 text, stored as UTF-16).
    void SetSection(const std::string& name, const CString& big5Xml);
    std::string Folder() const { return m_folder.string(); }
    std::string ReadFile(const std::string& name) const;
    void WriteFile(const std::string& name, const std::string& bytes) const;

    vx::nxsim::Service* svc = nullptr;
    std::unique_ptr<CDealMgr> mgr;

private:
    std::unique_ptr<vx::ManualClock> m_clock;
    std::filesystem::path m_folder;
    HWND m_host = nullptr;
};

// The bytes of a file under tests/settings/data.
std::string DataFile(const std::string& name);

}  // namespace settingstest
