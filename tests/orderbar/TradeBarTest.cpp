// The bar window: set-up, context table, market switches, the WM_USER+311 table.
#include "BarTestEnv.h"

#include "win/MessageLoop.h"

namespace bartest {
namespace {

using CString = ::CString;

TEST_F(BarTest, SetUpShowsTheStartMarketsContext)
{
    SetUpBar(0, 3);
    EXPECT_EQ(bar->GetTrade(), 1);
    ASSERT_NE(Ctx(), nullptr);
    EXPECT_TRUE(Ctx()->GetStyle() & WS_VISIBLE);
    EXPECT_EQ(Ctx()->m_strTSID, "T1");
}

}  // namespace
}  // namespace bartest
