// The confirmation of a transfer: one block per list and the texts of each mode.
#include "WlTestEnv.h"

#include "symbols/UpDnConfirmDlg.h"
#include "vxcommon/UiScript.h"
#include "win/Big5.h"
#include "win/WindowManager.h"

#include <string>

using namespace wltest;

namespace {

class Confirm : public WlEnv
{
};

std::string Ids(int count)
{
    std::string s;
    for (int i = 0; i < count; ++i) s += (i ? "," : "") + std::to_string(9000 + i) + ".TW";
    return s;
}

TEST_F(Confirm, BlocksShowTheFirstSymbolsWithNamesAndCountAtMostFifty)
{
    CUpDnConfirmDlg dlg(nullptr, 0, 0);
    dlg.SetMaxShown(4);
    // Three known symbols (one emerging-board), an empty list, 60 unknown symbols;
    // an empty token and one ending in ":" do not count.
    dlg.AddListIDs("ZKSYSLIST1", "2330.TW,,TXFA7.TF,header:,7584.TE");
    dlg.AddListIDs("ZKSYSLIST2", "");
    dlg.AddListIDs("ZKSYSLIST3", Ids(60).c_str());
    dlg.AddListIDs("", "2330.TW");  // refused
    EXPECT_FALSE(dlg.SetListName("", "x"));
    dlg.SetListName("ZKSYSLIST1", vx::big5::FromUtf8(U8(u8"我的股票")).c_str());
    // 30 bytes, cut to 20 at a character boundary: "AAA" + 8 characters is 19 bytes.
    dlg.SetListName("ZKSYSLIST3", vx::big5::FromUtf8(U8(u8"AAA一二三四五六七八九十")).c_str());
    dlg.AddListIDs("ZKSYSLIST2", "");  // a known key keeps its place
    EXPECT_EQ(Utf8(dlg.BuildListsText()),
              U8(u8"1.商品組合:我的股票\r\n2330台積電/臺股期貨01/7584宇見\r\n.......共3檔商品\r\n"
                 u8"2.商品組合:\r\n無設定自選股商品\r\n\r\n"
                 u8"3.商品組合:AAA一二三四五六七八\r\n9000.TW/9001.TW/9002.TW/9003.TW\r\n.......共50檔商品"));
}

TEST_F(Confirm, OnlyTheShownSymbolsAreLookedUp)
{
    CStringArray texts;
    CUpDnConfirmDlg::FormatSymbolTexts("1101.TW,2317.TW,2330.TW", texts, 2);
    ASSERT_EQ(texts.GetSize(), 3);
    EXPECT_EQ(Utf8(texts[0]), U8(u8"1101台泥"));
    EXPECT_EQ(Utf8(texts[1]), U8(u8"2317鴻海"));
    EXPECT_EQ(Utf8(texts[2]), "2330.TW");  // the third is not looked up
}

TEST_F(Confirm, EachModeHasItsCaptionGroupAndReminder)
{
    struct Case {
        int mode;
        const char8_t *caption, *group, *reminder;
    } cases[] = {
        {0, u8"上傳至雲端資料庫", u8"上傳至雲端商品", u8"(提醒您:雲端自選股將被置換)"},
        {1, u8"從雲端資料庫下載", u8"下載至本機商品", u8"(提醒您:自選股將被更新)"},
        {2, u8"回復前次群組商品", u8"回復資料如下", u8"(提醒您:自選股將被更新)"},
        {7, u8"", u8"", u8"(提醒您:雲端自選股將被置換)"},  // the template's texts
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        vx::UiScript ui;
        std::string caption, group, reminder;
        ui.OnDialog([&](HWND dlg) {
            caption = vx::GetWindowTextUtf8(dlg);
            group = ItemText(dlg, CUpDnConfirmDlg::IDC_GROUP);
            reminder = ItemText(dlg, CUpDnConfirmDlg::IDC_REMINDER);
            vx::PressButton(dlg, IDOK);
        });
        CUpDnConfirmDlg dlg(nullptr, 0, 0);
        dlg.SetMode(c.mode);
        EXPECT_EQ(dlg.DoModal(), IDOK);
        EXPECT_EQ(caption, U8(c.caption));
        EXPECT_EQ(group, U8(c.group));
        EXPECT_EQ(reminder, U8(c.reminder));
    }
}

}  // namespace
