// The settings model: Init, the deal-type table, copies, product lists and the
// colour table.
#include "frame/DealMgr.h"
#include "frame/TradeColor.h"
#include "frame/TradePriceSetting.h"

#include <gtest/gtest.h>

namespace {

// Until Init runs, the object has neither a deal-type table nor safety settings, so both getters
// answer null and callers must check or call Init first.
TEST(TradePriceSetting, FreshObjectThenInit)
{
    CTradePriceSetting s;
    EXPECT_EQ(s.GetTPSettingType(0), nullptr);
    EXPECT_EQ(s.GetSafeSetting(), nullptr);
    EXPECT_EQ(s.GetSplitOddVol(), 999);
    // These three are moved off their starting values so that the checks after Init show which of
    // them it resets and which it keeps.
    s.SetSplitOddVol(25);
    s.SetBTWhere(3);
    s.SetShowTT11Hint("x");
    ASSERT_EQ(s.Init(), 1);
    EXPECT_EQ(s.GetSplitOddVol(), 25);  // Init leaves it alone
    EXPECT_EQ(s.GetBTWhere(), 0);
    EXPECT_EQ(s.GetShowTT11Hint(), CString());
    EXPECT_EQ(s.GetSTOCKClearType(), 770);
    for (int deal = 0; deal <= 6; ++deal) {
        const CTPSettingType* e = s.GetTPSettingType(deal);
        ASSERT_NE(e, nullptr) << deal;
        EXPECT_EQ(e->GetDealType(), deal);
        EXPECT_EQ(e->GetBarPriceType() + e->GetRTBSType() + e->GetShowBarRTPrice() + e->GetSaveOT16(), 0);
        EXPECT_EQ(e->GetDefPieces(), 1);
        EXPECT_EQ(e->GetDefShares(), 1);
        EXPECT_EQ(e->GetDefBuySell(), 'N');
    }
    // The table covers deal types 0 to 6. A type past the end gives null, not the nearest entry.
    EXPECT_EQ(s.GetTPSettingType(7), nullptr);
    EXPECT_EQ(s.GetTPSettingType(99), nullptr);
    ASSERT_NE(s.GetSafeSetting(), nullptr);
    s.SetTradeBarPaneType(3);
    EXPECT_EQ(s.GetTradeBarPaneType(), 0);
}

TEST(TradePriceSetting, DeepCopyAndSelfAssignment)
{
    CTradePriceSetting a;
    a.Init();
    a.GetTPSettingType(1)->SetDefPieces(9);
    a.GetSafeSetting()->SetStringUseProd("2330");
    // No Init is called on b, so the assignment itself has to create the table and safety
    // settings. They must be b's own: setting 3 in b leaves 9 in a.
    CTradePriceSetting b;
    b = a;
    b.GetTPSettingType(1)->SetDefPieces(3);
    EXPECT_EQ(a.GetTPSettingType(1)->GetDefPieces(), 9);
    EXPECT_EQ(b.GetSafeSetting()->ISUseProd("2330"), 1);
    // Going through a reference keeps compilers from warning about a plain self-assignment. An
    // operator that freed its own table before copying would fail here.
    CTradePriceSetting& self = a;
    a = self;  // keeps its table and safety settings
    ASSERT_NE(a.GetTPSettingType(1), nullptr);
    EXPECT_EQ(a.GetTPSettingType(1)->GetDefPieces(), 9);
    EXPECT_EQ(a.GetSafeSetting()->ISUseProd("2330"), 1);
    // At this point b still holds the table copied from a. Assigning a source that has none must
    // drop it, so type 0 becomes null again.
    CTradePriceSetting empty;  // a source without safety settings gives empty ones
    b = empty;
    ASSERT_NE(b.GetSafeSetting(), nullptr);
    EXPECT_EQ(b.GetTPSettingType(0), nullptr);
}

TEST(TradeSafeSetting, ProductLists)
{
    CTradeSafeSetting s;
    // Empty parts between commas are dropped: this text splits into 2330 and 2317, and the getter
    // joins them without the stray commas.
    s.SetStringNoProd(",2330,,2317,");
    CStringArray ar;
    s.GetArNoProd(ar);
    ASSERT_EQ(ar.GetSize(), 2);
    EXPECT_EQ(ar[0], CString("2330"));
    EXPECT_EQ(s.GetStringNoProd(), CString("2330,2317"));
    EXPECT_EQ(s.ISNoUseProd("2330"), 1);
    // Ids are matched exactly, so a leading blank is not trimmed away.
    EXPECT_EQ(s.ISNoUseProd(" 2330"), 0);
    s.SetStringUseProd("2330,2330");
    EXPECT_EQ(s.GetStringUseProd(), CString("2330,2330"));
    CStringArray in;
    // Unlike the text setter, the array setter keeps an empty id: two entries come back, the
    // joined text shows only 1101, and the empty id counts as listed. The size of 2 also shows
    // that ar is refilled, since appending to its earlier two would give 4.
    in.Add("");
    in.Add("1101");
    s.SetArNoProd(in);
    s.GetArNoProd(ar);
    EXPECT_EQ(ar.GetSize(), 2);
    EXPECT_EQ(s.GetStringNoProd(), CString("1101"));
    EXPECT_EQ(s.ISNoUseProd(""), 1);
    CTradeSafeSetting copy;
    copy = s;
    copy = copy;
    EXPECT_EQ(copy.GetStringNoProd(), CString("1101"));
    EXPECT_EQ(copy.GetStringUseProd(), CString("2330,2330"));
}

TEST(TradeColor, DefaultsRangeAndColourSets)
{
    // Valid indexes are 0 to 82. Outside them the answer is 0, the same value as black, so a
    // caller cannot tell the two apart.
    EXPECT_EQ(GetColor(-1), 0u);
    EXPECT_EQ(GetColor(83), 0u);
    EXPECT_EQ(GetColor(0), RGB(220, 32, 39));
    CTradeColor c;
    EXPECT_EQ(c.GetColor(82), RGB(255, 255, 128));
    EXPECT_EQ(c.GetColor(45), RGB(70, 110, 135));  // the last price's ground, dark enough for its white
    c.SetColor(83, RGB(1, 1, 1));  // ignored
    // Only the first three members form the colour, so the 40 is not used. A member above 255
    // wraps: 266 - 256 = 10.
    c.SetColor("<colorset><color ID='5' Name='x' Value='10, 20, 30, 40'/><color Value='1,1,1,1'/>"
               "<color ID='83' Value='1,1,1,1'/><color ID='6' Value='266, 0, 0, 0'/></colorset>");
    EXPECT_EQ(c.GetColor(5), RGB(10, 20, 30));
    EXPECT_EQ(c.GetColor(6), RGB(10, 0, 0));  // the low byte of each member
    EXPECT_EQ(c.GetBarClrStyle(), 0);
    c.SetColor("<colorset><BarClrStyle Style='2'/></colorset>");
    EXPECT_EQ(c.GetBarClrStyle(), 2);
    // The copy is the reference for two loads that must change nothing: text that does not parse,
    // and a well-formed colour under another root element.
    CTradeColor before = c;
    c.SetColor("not xml");
    c.SetColor("<other><color ID='5' Value='1,1,1,1'/></other>");
    EXPECT_EQ(c.GetColor(5), before.GetColor(5));
}

}  // namespace
