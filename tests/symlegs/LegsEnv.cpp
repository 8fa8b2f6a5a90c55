#include "LegsEnv.h"

#include "order/StockMgr2.h"
#include "win/Big5.h"
#include "win/MessageLoop.h"

namespace {

int g_oks = 0;

LRESULT ParentProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_COMMAND && LOWORD(w) == IDOK) ++g_oks;
    return DefWindowProcA(h, m, w, l);
}

}  // namespace

void LegsEnv::SetUp()
{
    StrategyEnvTest::SetUp();
    CStockMgr2::BuildInfoData();
    CStockMgr2::arrOption.m_nGroupType = 5;
    CStockMgr2::arrOption.Refresh(&CStockMgr2::mapInfodata);
    CStockMgr2::arrFutures.m_nGroupType = 10;
    CStockMgr2::arrFutures.Refresh(&CStockMgr2::mapInfodata);
    WNDCLASSA wc{};
    if (!GetClassInfoA(nullptr, "LegsPageParent", &wc)) {
        wc.lpfnWndProc = &ParentProc;
        wc.lpszClassName = "LegsPageParent";
        RegisterClassA(&wc);
    }
    parent = CreateWindowExA(0, "LegsPageParent", "parent", WS_POPUP, 0, 0, 900, 600, nullptr, nullptr, nullptr,
                             nullptr);
    g_oks = 0;
    nodes.Add(&node);
    group.pNodes = &nodes;
}

void LegsEnv::TearDown()
{
    if (IsWindow(parent)) DestroyWindow(parent);
    vx::PumpMessages();
    StrategyEnvTest::TearDown();
}

DlgGroupInfo* LegsEnv::Group(const char* value)
{
    node.m_strIDs = value;
    return &group;
}

void LegsEnv::Place(CDlgSearchBar& page, int w, int h)
{
    ASSERT_TRUE(page.Create(page.m_nTemplateID, CWnd::FromHandle(parent)));
    page.MoveWindow(0, 0, w, h);
    vx::PumpMessages();
}

int LegsEnv::TakeOKs()
{
    vx::PumpMessages();
    const int n = g_oks;
    g_oks = 0;
    return n;
}

std::string LegsEnv::U8(const CString& s) { return vx::big5::ToUtf8(static_cast<LPCTSTR>(s)); }
