/*
 * Prepares what the compact-window tests run on: a dialog template held in memory, extra accounts
 * in the simulated service and cleared last-account strings. SetUp has to run before Open, because
 * Open creates its window from the template registered there, and TearDown removes that template
 * before the base environment is taken down.
 */
#include "MiniTestEnv.h"

#include "win/DialogTemplate.h"

namespace minitest {

IMPLEMENT_DYNCREATE(CTestMini, CMiniTradeBase)

namespace {
// The controls every compact window shares, at the places of a 200-unit form.
// UTF-8, as a template file is.
constexpr const char8_t* kTemplate = u8R"(DIALOG 59990
STYLE DS_SETFONT | WS_CHILD
FONT 10, "新細明體"
SIZE 0, 0, 200, 145
CONTROL "ComboBox", 670, "", 5, 4, 150, 100, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST
CONTROL "Static", 791, "擬真", 130, 4, 30, 12, SS_CENTER
CONTROL "Button", 745, "", 180, 4, 14, 12, WS_VISIBLE | WS_TABSTOP
CONTROL "Edit", 711, "", 5, 20, 60, 12, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL
CONTROL "Button", 746, "平", 170, 40, 20, 12, WS_VISIBLE | WS_TABSTOP
CONTROL "Button", 695, "買進", 5, 60, 40, 14, WS_VISIBLE | WS_TABSTOP
CONTROL "Button", 696, "賣出", 50, 60, 40, 14, WS_VISIBLE | WS_TABSTOP
CONTROL "VxtSelectControl", 690, "", 5, 40, 60, 14, WS_VISIBLE | WS_TABSTOP
CONTROL "VxtSelectControl", 691, "", 80, 40, 80, 14, WS_VISIBLE | WS_TABSTOP
CONTROL "Button", 741, "下單", 100, 120, 40, 16, WS_VISIBLE | WS_TABSTOP
CONTROL "Button", 760, "清除", 150, 120, 40, 16, WS_VISIBLE | WS_TABSTOP
)";
}  // namespace

void MiniEnv::SetUp()
{
    changetest::ChangeEnv::SetUp();
    vx::DialogTemplate t;
    std::string error;
    // A template that does not parse ends SetUp here, before anything is registered.
    ASSERT_TRUE(vx::ParseDialogTemplate(reinterpret_cast<const char*>(kTemplate), t, &error)) << error;
    vx::RegisterDialogTemplate(t);
    // Besides the stock and futures accounts: an overseas one and one of another kind.
    svc->AddAccount(3, "A3", "A3-overseas");
    svc->AddAccount(4, "A4", "A4-other");
    ASSERT_EQ(deal->UpdateAccount("T1", 0), 1);
    // These strings are static, so a value left by an earlier test would carry over into this one.
    CDealMgr::strAccLastTradeID.Empty();
    CDealMgr::strAccLastTradeIDFutOpt.Empty();
    CDealMgr::strAccLastTradeIDHK.Empty();
}

bool Shown(CWnd* wnd)
{
    // IsWindowVisible would also ask the parents and so say no under a hidden host.
    return wnd && wnd->GetSafeHwnd() && (wnd->GetStyle() & WS_VISIBLE) != 0;
}

void MiniEnv::TearDown()
{
    // The id is text here and must match both the DIALOG line and kTestTemplate.
    vx::UnregisterDialogTemplate("59990");
    changetest::ChangeEnv::TearDown();
}

std::unique_ptr<CTestMini> MiniEnv::Open(TRADE_TYPE eType)
{
    auto wnd = std::make_unique<CTestMini>(eType);
    // EXPECT is used because ASSERT needs a function that returns void.
    EXPECT_TRUE(wnd->Create(kTestTemplate, Host()));
    return wnd;
}

}  // namespace minitest
