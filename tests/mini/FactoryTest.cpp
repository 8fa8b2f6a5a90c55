// The factory of the compact windows: the table by TRADE_TYPE, the types and
// editions that give no window, a window that cannot be created, and the
// caller's resource handle on every path.
#include "MiniTestEnv.h"

#include "common/TradeUtility.h"
#include "mini/CreateMiniDlg.h"
#include "win/WinApp.h"

namespace minitest {
namespace {

class FactoryTest : public MiniEnv {};

int g_alive = 0;  // test windows alive

class CCountedMini : public CTestMini {
    DECLARE_DYNCREATE(CCountedMini)
public:
    CCountedMini() { ++g_alive; }
    ~CCountedMini() override { --g_alive; }
};
IMPLEMENT_DYNCREATE(CCountedMini, CTestMini)

TEST_F(FactoryTest, TableByTradeType)
{
    struct Row { TRADE_TYPE type; const char* cls; UINT tmpl; int deal; };
    const Row rows[] = {
        {0, "CMiniHVRTradeStockBoard", 50637, 0}, {1, "CMiniHVRTradeFuture", 50631, 1},
        {2, "CMiniHVRTradeFutureM", 50632, 6},    {3, "CMiniHVRTradeOption", 50633, 2},
        {4, "CMiniHVRTradeOptionM", 50634, 3},    {5, "CMiniHVRTradeEmerge", 50635, 5},
        {6, "CMiniHVRTradeStockHK", 50636, 4},    {7, "CMiniHVRTradeStockOdd", 50638, 0},
    };
    for (const Row& r : rows) {
        for (int edition : {0, 1}) {
            UINT tmpl = 0;
            LPCSTR name = CCreateMiniDialog::GetDlgClassName(r.type, edition, tmpl);
            ASSERT_NE(name, nullptr) << r.type;
            EXPECT_STREQ(name, r.cls);
            EXPECT_EQ(tmpl, r.tmpl);
            EXPECT_EQ(CTradeUtility::TransTypeToDeal(r.type), r.deal) << r.type;
            // A market whose window is in the module gives that window; one
            // that is not gives none.
            CCreateMiniDialog factory;
            std::unique_ptr<CMiniTradeBase> wnd(factory.CreateMiniDlg(Host(), r.type, edition));
            if (CRuntimeClass::FromName(r.cls)) {
                ASSERT_NE(wnd, nullptr) << r.cls;
                EXPECT_STREQ(wnd->GetRuntimeClass()->m_lpszClassName, r.cls);
                EXPECT_EQ(wnd->GetDlgType(), r.type);
                EXPECT_TRUE(::IsWindow(wnd->GetSafeHwnd()));
            } else {
                EXPECT_EQ(wnd, nullptr) << r.cls;
            }
        }
    }
}

TEST_F(FactoryTest, TypesAndEditionsOutsideTheTableGiveNoWindow)
{
    struct Case { TRADE_TYPE type; int edition; };
    for (const Case& c : {Case{8, 0}, Case{99, 0}, Case{-1, 0}, Case{0, 2}, Case{6, -1}, Case{3, 5}}) {
        UINT tmpl = 1;
        EXPECT_EQ(CCreateMiniDialog::GetDlgClassName(c.type, c.edition, tmpl), nullptr) << c.type << "/" << c.edition;
        EXPECT_EQ(tmpl, 0u);
        EXPECT_EQ(CCreateMiniDialog::GetDlgRTC(c.type, c.edition, tmpl), nullptr);
        CCreateMiniDialog factory;
        EXPECT_EQ(factory.CreateMiniDlg(Host(), c.type, c.edition), nullptr);
    }
}

TEST_F(FactoryTest, AWindowThatCannotBeCreatedIsDeletedAndNotHandedOut)
{
    // Before the mend the object came back without a window.
    ASSERT_EQ(g_alive, 0);
    EXPECT_EQ(CCreateMiniDialog::CreateFromClass(RUNTIME_CLASS(CCountedMini), 59991, Host()), nullptr);  // no template
    EXPECT_EQ(g_alive, 0);

    std::unique_ptr<CMiniTradeBase> made(CCreateMiniDialog::CreateFromClass(RUNTIME_CLASS(CCountedMini), kTestTemplate, Host()));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(g_alive, 1);
    EXPECT_TRUE(::IsWindow(made->GetSafeHwnd()));
    EXPECT_EQ(::GetParent(made->GetSafeHwnd()), host);
    made.reset();
    EXPECT_EQ(g_alive, 0);

    // A class that is no compact window is not made at all.
    EXPECT_EQ(CCreateMiniDialog::CreateFromClass(RUNTIME_CLASS(CDialog), kTestTemplate, Host()), nullptr);
    EXPECT_EQ(CCreateMiniDialog::CreateFromClass(nullptr, kTestTemplate, Host()), nullptr);
}

TEST_F(FactoryTest, TheCallersResourceHandleComesBackOnEveryPath)
{
    const HINSTANCE before = AfxGetResourceHandle();
    HINSTANCE mine = reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x4242));
    AfxSetResourceHandle(mine);
    CCreateMiniDialog factory;
    for (TRADE_TYPE type : {0, 3, 7, 8, 99}) {
        for (int edition : {0, 1, 2}) {
            delete factory.CreateMiniDlg(Host(), type, edition);
            EXPECT_EQ(AfxGetResourceHandle(), mine) << type << "/" << edition;
        }
    }
    AfxSetResourceHandle(before);
}

}  // namespace
}  // namespace minitest
