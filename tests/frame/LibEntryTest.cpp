// The library entry: attach and detach through the loader, the singletons, the
// string loader and the message-box helpers.
#include "frame/LibEntry.h"

#include "vxcommon/UiScript.h"
#include "win/Resources.h"
#include "win/WinApi.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A u8 literal has type char8_t in C++20 and does not convert to const char* by itself; the cast
// changes the type only, so the bytes stay UTF-8.
const char* U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

class LibEntryTest : public ::testing::Test {
protected:
    // Also runs after a failed ASSERT, so a library still loaded is released and the next test in
    // the process can start detached.
    void TearDown() override {
        if (m_module) FreeLibrary(m_module);
    }
    // A failed ASSERT here leaves only this helper; the calling test carries on with a null
    // m_module.
    void Load() {
        m_module = LoadLibraryA("libvxTrade.so");
        ASSERT_NE(m_module, nullptr);
    }
    // The handle is cleared only once the free succeeded, which keeps TearDown from freeing it a
    // second time.
    void Unload() {
        ASSERT_TRUE(FreeLibrary(m_module));
        m_module = nullptr;
    }
    HMODULE m_module = nullptr;
};

TEST_F(LibEntryTest, AttachMakesTheSingletonsAndDetachClearsEverything) {
    EXPECT_EQ(DealMgr(), nullptr);
    EXPECT_EQ(TradeGetModuleInstance(), nullptr);
    Load();
    EXPECT_NE(DealMgr(), nullptr);
    EXPECT_NE(StockMgr(), nullptr);
    EXPECT_NE(LogMgr(), nullptr);
    EXPECT_EQ(TradeGetModuleInstance(), m_module);
    EXPECT_TRUE(std::string(TradeGetToolkitResourceFile()).ends_with("/XTProResource.dll"));

    EXPECT_EQ(TradeGetRcPatchInstance(), nullptr);
    // An arbitrary non-null value: the test only compares it and never uses it as a module.
    HINSTANCE patch = reinterpret_cast<HINSTANCE>(0x5000);
    TradeSetRcPatchInstance(patch);
    EXPECT_EQ(TradeGetRcPatchInstance(), patch);

    Unload();
    EXPECT_EQ(DealMgr(), nullptr);
    EXPECT_EQ(StockMgr(), nullptr);
    EXPECT_EQ(LogMgr(), nullptr);
    EXPECT_EQ(TradeGetRcPatchInstance(), nullptr);
    EXPECT_EQ(TradeGetModuleInstance(), nullptr);

    Load();  // a second load makes fresh singletons
    EXPECT_NE(DealMgr(), nullptr);
    EXPECT_EQ(DllMain(m_module, DLL_THREAD_ATTACH, nullptr), 1);
}

TEST_F(LibEntryTest, LoadResStringCutsLongTextsAndFallsBackToTheChain) {
    vx::SetModuleString(nullptr, 59001, "host text");  // the executable's table
    EXPECT_EQ(LoadResString(59001), "host text");      // no module saved: the framework's chain
    Load();
    // 1500 characters go in and 1022 come back, so a long text is cut rather than refused.
    vx::SetModuleString(m_module, 59002, std::string(1500, 'y'));
    EXPECT_EQ(LoadResString(59002), CString(std::string(1022, 'y')));
    EXPECT_EQ(LoadResString(59099), "");
    EXPECT_EQ(LoadResString(59001), "");  // the library's own table only
}

TEST_F(LibEntryTest, MessageBoxesAreAnsweredByTheScriptAndRecorded) {
    Load();
    vx::SetModuleString(m_module, 59010, "%s確定送出?");
    vx::SetModuleString(m_module, 59011, "委託");
    vx::UiScript ui;
    // Matches part of a box's text: the first and third boxes contain it, "plain" does not.
    ui.AnswerWhen(U8(u8"確定送出"), IDYES);
    EXPECT_EQ(MsgBoxById(59010, 59011, nullptr, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2), IDYES);
    EXPECT_EQ(MsgBoxStr("plain", nullptr, MB_YESNO | MB_DEFBUTTON2), IDNO);  // unanswered: the default button
    // The caption is passed as text and fills the %s. The scripted IDYES comes back although MB_OK
    // offers no Yes button.
    EXPECT_EQ(MsgBoxByIdText(59010, "改單", nullptr, MB_OK), IDYES);
    ASSERT_EQ(ui.Boxes().size(), 3u);
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(u8"委託確定送出?"), "plain", U8(u8"改單確定送出?")}));
    EXPECT_EQ(ui.Boxes()[0].owner, nullptr);  // no owner and no main window
    EXPECT_EQ(ui.Boxes()[0].type, static_cast<UINT>(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2));
    EXPECT_EQ(ui.Unanswered(), 1);
}

}  // namespace
