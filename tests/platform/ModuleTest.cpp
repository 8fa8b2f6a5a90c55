// Loading modules, their entry calls, paths and string tables.
#include "win/Module.h"
#include "win/Resources.h"
#include "win/String.h"
#include "win/WinApi.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string Log() {
    const char* s = std::getenv("VX_TESTMOD_LOG");
    return s ? s : "";
}

class ModuleTest : public ::testing::Test {
protected:
    void SetUp() override { unsetenv("VX_TESTMOD_LOG"); }
    void TearDown() override { unsetenv("VX_TESTMOD_REFUSE"); }
};

TEST_F(ModuleTest, AttachAfterTheFirstLoadDetachBeforeTheLastFree) {
    HMODULE a = LoadLibraryA("libvxtestmod.so");
    ASSERT_NE(a, nullptr);
    // A Windows-style library name, as callers written for that system pass it
    // ("vxtestmod.dll"), maps to the same file as the Linux one ("libvxtestmod.so").
    HMODULE b = LoadLibraryA("vxtestmod.dll");
    EXPECT_EQ(a, b);
    EXPECT_EQ(Log(), "attach;");
    EXPECT_EQ(GetModuleHandleA("libvxtestmod.so"), a);
    auto answer = reinterpret_cast<int (*)()>(GetProcAddress(a, "TestModuleAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(GetProcAddress(a, "NoSuchExport"), nullptr);
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(a, path, MAX_PATH);
    EXPECT_GT(n, 0u);
    EXPECT_TRUE(std::string(path).ends_with("/libvxtestmod.so")) << path;

    EXPECT_TRUE(FreeLibrary(b));
    EXPECT_EQ(Log(), "attach;");
    EXPECT_TRUE(FreeLibrary(a));
    EXPECT_EQ(Log(), "attach;detach;");
    EXPECT_FALSE(FreeLibrary(a));
    EXPECT_EQ(LoadLibraryA("libnosuchmodule.so"), nullptr);
}

TEST_F(ModuleTest, ARefusedAttachFailsTheLoad) {
    setenv("VX_TESTMOD_REFUSE", "1", 1);
    EXPECT_EQ(LoadLibraryA("libvxtestmod.so"), nullptr);
    EXPECT_EQ(Log(), "attach;detach;");
}

TEST_F(ModuleTest, TheExecutableIsModuleNull) {
    char path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameA(nullptr, path, MAX_PATH), 0u);
    EXPECT_TRUE(std::string(path).ends_with("/test_platform")) << path;
    char small[6];
    EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), sizeof small);  // cut
    EXPECT_EQ(std::string(small).size(), 5u);
    EXPECT_NE(GetModuleHandleA(nullptr), nullptr);
}

TEST_F(ModuleTest, StringTablesCutWithoutSplittingCharacters) {
    HMODULE m = LoadLibraryA("libvxtestmod.so");
    ASSERT_NE(m, nullptr);
    char buf[1023];
    EXPECT_EQ(LoadStringA(m, 1, buf, sizeof buf), 5);
    EXPECT_STREQ(buf, "hello");
    EXPECT_EQ(LoadStringA(m, 2, buf, sizeof buf), 1022);  // 1500 characters, cut to the buffer
    EXPECT_EQ(std::string(buf), std::string(1022, 'x'));
    EXPECT_EQ(LoadStringA(m, 999, buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "");
    // "a" then double-byte characters: 1022 bytes would split one, so 1021.
    EXPECT_EQ(LoadStringA(m, 4, buf, sizeof buf), 1021);
    EXPECT_EQ(LoadStringA(m, 3, buf, sizeof buf), 15);
    EXPECT_EQ(vx::big5::ToUtf8(buf), reinterpret_cast<const char*>(u8"第一行\n第二行\t\\"));
    // The resource chain finds a loaded module's texts.
    CString s;
    EXPECT_TRUE(s.LoadString(5));
    EXPECT_EQ(s, "文字");  // the literal is Big5 too
    FreeLibrary(m);
    EXPECT_FALSE(s.LoadString(5));
    EXPECT_TRUE(s.IsEmpty());
}

}  // namespace
