/*
 * Hosts a picker page in a plain parent window and counts the IDOK commands that reach that
 * window. Setup builds the product trees first, then the parent; a test places its page there and
 * loads it through Group(). The count is shared by the window procedure and TakeOKs(), which pumps
 * the queue before reading, since OKs are posted, and then starts again from zero.
 */
#include "LegsEnv.h"

#include "order/StockMgr2.h"
#include "win/Big5.h"
#include "win/MessageLoop.h"

#include "support/TestWindow.h"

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
    BuildTrees();
    parent = vxtest::CreateTestWindow("LegsPageParent", ParentProc, 900, 600, WS_POPUP, "parent");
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

// The same group and node are handed out each time, so a new call changes the value behind a
// pointer returned earlier.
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
