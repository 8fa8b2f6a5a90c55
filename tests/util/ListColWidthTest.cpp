// Column widths of a list fitted to its texts in the toolkit's regular font.
#include "UtilStrings.h"

#include "common/TradeUtility.h"
#include "win/DC.h"
#include "win/WinApi.h"
#include "win/WindowManager.h"
#include "xtp/XtpListCtrl.h"
#include "xtp/XtpManagers.h"

#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class ListColWidthTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host = vxtest::CreateTestWindow("ListWidthHost", DefWindowProcA, 600, 400);
        ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 500, 300), CWnd::FromHandle(host), 7));
    }
    void TearDown() override
    {
        list.DestroyWindow();
        DestroyWindow(host);
        CWnd::DeleteTempMap();
    }
    // The text's width in the font the lists use.
    int Extent(const char* text)
    {
        CClientDC dc(&list);
        CFont* old = dc.SelectObject(XTPPaintManager()->GetRegularFont());
        int cx = dc.GetTextExtent(text, static_cast<int>(std::strlen(text))).cx;
        dc.SelectObject(old);
        return cx;
    }
    HWND host = nullptr;
    CXTListCtrl list;
};

TEST_F(ListColWidthTest, ColumnsFitTheirWidestText)
{
    const char* id = B5(u8"商品代號");
    const char* name = B5(u8"名稱");
    list.InsertColumn(0, id, LVCFMT_LEFT, 10);
    list.InsertColumn(1, name, LVCFMT_LEFT, 10);
    list.InsertColumn(2, "", LVCFMT_LEFT, 33);  // no header text: left alone
    const char* longName = B5(u8"臺灣積體電路製造股份有限公司");
    list.InsertItem(0, "2330");
    list.SetItemText(0, 1, longName);
    list.SetItemText(0, 2, "a text far wider than thirty-three pixels");
    list.InsertItem(1, "2317");
    list.SetItemText(1, 1, B5(u8"鴻海"));

    CTradeUtility::AdjustListColWidth(list);
    ASSERT_NE(CXTPPaintManager::s_pInstance, nullptr);
    EXPECT_EQ(list.GetColumnWidth(0), Extent(id) + 12);         // the header is the widest
    EXPECT_EQ(list.GetColumnWidth(1), Extent(longName) + 12);   // an item is the widest
    EXPECT_GT(Extent(longName), Extent(name));
    EXPECT_EQ(list.GetColumnWidth(2), 33);

    // An empty list fits its headers.
    list.DeleteAllItems();
    CTradeUtility::AdjustListColWidth(list);
    EXPECT_EQ(list.GetColumnWidth(1), Extent(name) + 12);
}

TEST_F(ListColWidthTest, ListWithoutWindowIsLeftAlone)
{
    CXTListCtrl none;
    CTradeUtility::AdjustListColWidth(none);  // nothing to measure
    EXPECT_FALSE(none.GetSafeHwnd());
}

}  // namespace
