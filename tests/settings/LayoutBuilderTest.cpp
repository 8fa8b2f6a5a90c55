// The layout and menu descriptions, filtered by the trade-support mask.
#include "SettingsEnv.h"

#include "frame/LayoutBuilder.h"

using namespace settingstest;

namespace {

const char kLayout[] =
    "<WQConfig><GroupDocs TradeBarType='3'><TradeBar H='1'/>"
    "<GroupDoc type='1' ID='11'><A/></GroupDoc><GroupDoc type='2' ID='22'/><GroupDoc type='1' ID='33'/></GroupDocs>"
    "<TradeMenu2007 Text='交易'><MenuItem type='4' N='a'><MenuItem type='1' N='a1'/></MenuItem>"
    "<MenuItem N='b'/><MenuItem type='2' N='c'/></TradeMenu2007></WQConfig>";

TEST(LayoutBuilder, KeepsTheDocumentsOfTheMask)
{
    CLayoutBuilder b;
    CString xml = b.GetLayoutXML(kLayout, 0x01);
    EXPECT_EQ(xml, CString("<GroupDocs SupportTrade=\"4294967295\" BmpBar=\"1\" ColorBase=\"1\" DisableIndicator=\"0\" "
                           "IconSize=\"76, 24\" ButtonSize=\"82, 32\" ClassBarLayoutHandler=\"CTradeBarLayout\" InitDoc=\"11\">"
                           "<TradeBar H=\"1\"/><GroupDoc type=\"1\" ID=\"11\"><A/></GroupDoc><GroupDoc type=\"1\" ID=\"33\"/>"
                           "</GroupDocs>"));
    EXPECT_NE(b.GetLayoutXML(kLayout, 0x10).Find("InitDoc=\"-1\""), -1);
    // The document's own SupportTrade replaces the caller's mask.
    CString own = b.GetLayoutXML("<WQConfig><GroupDocs SupportTrade='2'><GroupDoc type='1' ID='1'/><GroupDoc type='2' ID='2'/>"
                                 "</GroupDocs></WQConfig>",
                                 0xFF);
    EXPECT_EQ(own.Find("ID=\"1\""), -1);
    EXPECT_NE(own.Find("InitDoc=\"2\""), -1);
    EXPECT_EQ(b.GetLayoutXML("broken", 1), CString());
    EXPECT_EQ(b.GetLayoutXML("<Other/>", 1), CString());
}

TEST(LayoutBuilder, FiltersMenuItems)
{
    CLayoutBuilder b;
    // Mask 0x04: a1 (0x01) goes; the untyped b ends the walk, so c stays.
    EXPECT_EQ(b.GetMenuXML(kLayout, 0x04), CString("<TradeMenu2007 Text=\"交易\"><MenuItem type=\"4\" N=\"a\"/>"
                                                 "<MenuItem N=\"b\"/><MenuItem type=\"2\" N=\"c\"/></TradeMenu2007>"));
    EXPECT_NE(b.GetMenuXML(kLayout, 0x05).Find("a1"), -1);
    EXPECT_EQ(b.GetMenuXML(kLayout, 0x01).Find("N=\"a\""), -1);
    CString old = b.GetMenuXML("<WQConfig><TradeMenu><Trade><PopupMenu type='1' N='p1'><X type='2'/></PopupMenu>"
                               "<PopupMenu type='2' N='p2'/></Trade><Book Text='帳'/></TradeMenu></WQConfig>",
                               0x01);
    EXPECT_EQ(old, CString("<TradeMenu Text=\"Trade Menu\"><Trade Text=\"Trade\"><PopupMenu type=\"1\" N=\"p1\"><X type=\"2\"/>"
                           "</PopupMenu></Trade><Book Text=\"帳\"/></TradeMenu>"));
}

class AppProp : public SettingsEnv
{
};

TEST_F(AppProp, InitAppDataLoadsOncePerMaskAndName)
{
    vx::nxsim::Sim().TradeConfig()["0:Cfg"] = kLayout;
    CVxtAppProp prop(TRUE);
    EXPECT_EQ(prop.GetLayoutType(), 0xFFFFFFFFu);
    ASSERT_EQ(prop.InitAppData(0x05, "Cfg"), 1);
    EXPECT_EQ(prop.GetLayoutType(), 0x05u);
    EXPECT_EQ(prop.GetSupportTrade(), 0xFFFFFFFFu);
    EXPECT_NE(prop.GetMenuProp()->GetXML().Find("a1"), -1);
    EXPECT_NE(prop.GetXML().Find("ID=\"11\""), -1);
    vx::nxsim::Sim().TradeConfig()["0:Cfg"] = "broken";
    EXPECT_EQ(prop.InitAppData(0x05, "Cfg"), 1);  // already loaded: not built again
    EXPECT_EQ(prop.InitAppData(0x01, "Cfg"), 0);
    EXPECT_EQ(prop.GetLayoutType(), 0x05u);
    vx::nxsim::Sim().TradeConfig()["0:Cfg"] = kLayout;
    mgr->InitTradeBarType("Cfg");
    EXPECT_EQ(mgr->GetTradeBarType(), 3);
}

}  // namespace
