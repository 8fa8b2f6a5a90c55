/*
 * Follows log lines from CVxLogMgr through a CVXLog storage into a dated file, and beside it into
 * the manager's bounded list of recent lines. The storage has to be opened before it is passed to
 * Init; lines written before Init or after Fini reach the list only. A ManualClock fixes the time,
 * which lets the tests compare time stamps, file names and durations literally.
 */
#include "TempFolder.h"

#include "vxlog/VXLog.h"
#include "vxutil/VxLogMgr.h"
#include "win/Clock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

TEST(Log, LinesGoToTheDatedFileInUtf8) {
    vx::ManualClock clock;
    clock.SetLocalTime(2026, 12, 26, 8, 41, 3, 120);
    TempFolder tmp;
    std::string folder = tmp.path + "\\Log";  // the deal manager's "%s\\%s" form

    CVxLogMgr mgr;
    mgr.WriteLog("CDealMgr", "Init", "before the storage");  // kept in memory only

    CVXLog storage;
    EXPECT_FALSE(storage.storage(folder.c_str(), "TS", "Vx", false, false));  // folder missing, not made
    ASSERT_TRUE(storage.storage(folder.c_str(), "TS", "Vx", true, false));
    ASSERT_TRUE(mgr.Init(storage));
    mgr.WriteLog("CDealMgr", "CHECK_CMOPT", "下單錯誤");
    mgr.WriteLog(64, "CTradeBarFutureM::InitProduct", "m_cbProduct.GetCount()", " <= 0");
    // A raw tab or line break in a text would forge a field or a whole line in this tab-separated
    // format, so control characters are written as visible escapes.
    mgr.WriteLog("CAuthWait", "OnOK", "forged\nline\tand\x01");

    // Cuts the four characters "\\Log" off the folder and adds the same part with "/", the form in
    // which FilePath reports it.
    std::string file = folder.substr(0, folder.size() - 4) + "/Log/TS_Vx_20261226.log";
    EXPECT_EQ(storage.FilePath(vx::Now()), file);
    EXPECT_EQ(TempFolder::Read(file),
              std::string("08:41:03.120\t0\tCDealMgr\tCHECK_CMOPT\t") + reinterpret_cast<const char*>(u8"下單錯誤") +
                  "\n08:41:03.120\t64\tCTradeBarFutureM::InitProduct\tm_cbProduct.GetCount()\t <= 0\n"
                  "08:41:03.120\t0\tCAuthWait\tOnOK\tforged\\nline\\tand\\x01\n");

    // The in-memory lines hold the module's own (Big5) text, oldest first.
    std::vector<std::string> recent = mgr.RecentLines();
    // Four, while the file has three: the line written before Init is in memory as well.
    ASSERT_EQ(recent.size(), 4u);
    EXPECT_EQ(recent[0], "08:41:03.120\t0\tCDealMgr\tInit\tbefore the storage");
    EXPECT_EQ(recent[1], "08:41:03.120\t0\tCDealMgr\tCHECK_CMOPT\t下單錯誤");

    // A new day starts a new file; a procedure's end tells its length.
    clock.SetLocalTime(2026, 12, 27, 0, 0, 1);
    mgr.WriteProcStart("TRADE");
    // Moves the clock from 00:00:01.000 to 00:00:01.250, which is where the "250 ms" of the end
    // line comes from.
    clock.Advance(250);
    mgr.WriteProcEnd("TRADE");
    EXPECT_EQ(TempFolder::Read(folder.substr(0, folder.size() - 4) + "/Log/TS_Vx_20261227.log"),
              "00:00:01.000\t0\tTRADE\tProcStart\t\n00:00:01.250\t0\tTRADE\tProcEnd\t250 ms\n");

    // Null texts are empty fields; after Fini lines stay in memory only.
    mgr.Fini();
    mgr.WriteLog(nullptr, nullptr, nullptr);
    EXPECT_EQ(mgr.RecentLines().back(), "00:00:01.250\t0\t\t\t");
    // The files of the 26th and the 27th; the line after Fini created no other.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.substr(0, folder.size() - 4) + "/Log"),
                            std::filesystem::directory_iterator()),
              2);
}

TEST(Log, KeepsOnlyTheLastLinesInMemory) {
    vx::ManualClock clock;
    CVxLogMgr mgr;
    for (size_t i = 0; i < CVxLogMgr::kRecentLines + 10; ++i) mgr.WriteLog("W", "T", std::to_string(i).c_str());
    std::vector<std::string> recent = mgr.RecentLines();
    ASSERT_EQ(recent.size(), CVxLogMgr::kRecentLines);
    // Ten lines too many were written, numbered from 0, so 0 to 9 were dropped and the oldest one
    // left is number 10.
    EXPECT_NE(recent.front().find("\t10"), std::string::npos);
    mgr.ClearRecentLines();
    EXPECT_TRUE(mgr.RecentLines().empty());
}
