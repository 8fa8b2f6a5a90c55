// Loading modules, their entry calls, paths and string tables.
#include "win/DialogTemplate.h"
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

// A module's cursors are its files resources/cursors/<module>/<id>.cursor: read
// once and then the same handle, as Windows shares a module's cursors; a file
// that is no cursor picture, a missing id and the stock ids of a module give
// none.
TEST_F(ModuleTest, CursorsOfAModuleComeFromItsResourcesAndStay) {
    HMODULE m = LoadLibraryA("libvxtestmod.so");
    ASSERT_NE(m, nullptr);
    HCURSOR square = LoadCursorA(m, MAKEINTRESOURCE(7));
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(LoadCursorA(m, MAKEINTRESOURCE(7)), square);
    EXPECT_EQ(vx::CursorResourceId(square), 7);
    EXPECT_EQ(StockCursorId(square), 0);
    const vx::CursorPicture* p = vx::CursorPictureOf(square);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->width, 5);
    EXPECT_EQ(p->height, 5);
    EXPECT_EQ(p->hotspot.x, 2);
    EXPECT_EQ(p->hotspot.y, 2);
    struct Pixel {
        int x, y;
        uint32_t argb;
    };
    for (const Pixel& px : {Pixel{0, 0, 0xFF000000u}, Pixel{2, 2, 0xFFFFFFFFu}, Pixel{1, 4, 0xFF000000u},
                            Pixel{3, 4, 0u}})  // the short last row is clear to its right
        EXPECT_EQ(p->pixels[static_cast<size_t>(px.y * p->width + px.x)], px.argb) << px.x << "," << px.y;

    EXPECT_EQ(LoadCursorA(m, MAKEINTRESOURCE(8)), nullptr);  // 65 columns
    EXPECT_EQ(LoadCursorA(m, MAKEINTRESOURCE(9)), nullptr);  // no such file
    EXPECT_EQ(LoadCursorA(m, IDC_ARROW), nullptr);
    EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCE(7)), nullptr);
    EXPECT_EQ(vx::CursorResourceId(LoadCursorA(nullptr, IDC_ARROW)), 0);
    FreeLibrary(m);
}

}  // namespace
