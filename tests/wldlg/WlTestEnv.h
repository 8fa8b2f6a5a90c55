// Shared set-up of the watch-list transfer tests: the module attached as the
// host loads it, the stock manager on the simulated data service, the deal
// manager on the simulated broker with one active service "T1" whose accounts
// belong to the users "U1" and "U2" and whose footer 10016 holds the risk
// warning, and a list manager whose backup file lies in a folder of the test.
#pragma once

#include "win/Map.h"
#include "win/String.h"
#include "win/WinApi.h"
#include "win/Wnd.h"
#include "zarazeve/ZARazeve.h"

#include "support/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vx {
class ManualClock;
}

namespace wltest {

// Source literals are Big5 at run time; readable expectations are written u8"".
inline std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }
std::string Utf8(const CString& big5);
// The window text of a dialog's control, UTF-8.
std::string ItemText(HWND dlg, int id);

using vxtest::ReadFile;
using vxtest::WriteFile;

// The manual clock of the tests (timers fire when it is advanced).
vx::ManualClock& Clock();

// Log lines of a class written since the fixture started.
std::vector<std::string> LogLinesOf(const char* where);

class WlEnv : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The six system lists set to these ids (names "L1".."L6").
    void SetLists(const std::vector<std::string>& ids);
    std::string ListIDs(int n) const;
    std::string ListName(int n) const;
    std::filesystem::path BackupFile() const;

    CWnd* host = nullptr;
    CZARazeveListMgr lists;
    std::filesystem::path folder;
};

}  // namespace wltest
