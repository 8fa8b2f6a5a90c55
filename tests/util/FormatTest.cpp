// The formatting texts of order codes: single-code tables and composed type texts.
#include "UtilStrings.h"

#include "common/TradeFormatUtil.h"
#include "order/FakeMarket.h"
#include "order/Order.h"

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a new fixture for each test, so the string table is loaded again and a test's
// lot sizes go into a FakeMarket of its own.
class FormatTest : public ::testing::Test {
protected:
    void SetUp() override { LoadUtilStrings(); }
    FakeMarket market;
};

TEST_F(FormatTest, SingleCodeTables)
{
    // The got column is filled while the array is built, so every formatting call has run before
    // the first comparison below.
    struct Case {
        CString got;
        const char* want;
    } cases[] = {
        {CTradeFormatUtil::FormatBSString(NX_BS_BUY), B5(u8"買進")},
        {CTradeFormatUtil::FormatBSString(NX_BS_SELL), B5(u8"賣出")},
        {CTradeFormatUtil::FormatBSString(static_cast<NX_BS>('O')), B5(u8"沖買")},
        {CTradeFormatUtil::FormatBSString(static_cast<NX_BS>('L')), B5(u8"沖賣")},
        {CTradeFormatUtil::FormatBSString(NX_BS_NONE), ""},
        {CTradeFormatUtil::GetCondString(NX_COND_ROD), "ROD"},
        {CTradeFormatUtil::GetCondString(NX_COND_FOK), "FOK"},
        {CTradeFormatUtil::GetCondString(NX_COND_IOC), "IOC"},
        {CTradeFormatUtil::GetCondString(NX_COND_NONE), ""},
        {CTradeFormatUtil::GetOffserString(NX_OFFSET_OPEN), B5(u8"新倉")},
        {CTradeFormatUtil::GetOffserString(NX_OFFSET_CLOSE), B5(u8"平倉")},
        {CTradeFormatUtil::GetOffserString(NX_OFFSET_AUTO), B5(u8"自動")},
        {CTradeFormatUtil::GetOffserString(NX_OFFSET_DAYTRADE), B5(u8"當沖")},
        {CTradeFormatUtil::GetOffserString(NX_OFFSET_NONE), ""},
        {CTradeFormatUtil::ConvertPurchaseType('T'), B5(u8"上市")},
        {CTradeFormatUtil::ConvertPurchaseType('O'), B5(u8"上櫃")},
        {CTradeFormatUtil::ConvertPurchaseType('U'), B5(u8"未上市櫃")},
        {CTradeFormatUtil::ConvertPurchaseType('X'), ""},
        {CTradeFormatUtil::GetProcessString(50404), "Cancel"},
        {CTradeFormatUtil::GetProcessString(50412), "Cancel"},
        {CTradeFormatUtil::GetProcessString(50405), "Modify"},
        {CTradeFormatUtil::GetProcessString(50411), "Order"},
        {CTradeFormatUtil::GetProcessString(50413), "Detail"},
        {CTradeFormatUtil::GetProcessString(50406), "Unknow Trade"},
    };
    // A failure here shows the two texts but not the row's code, so find the row by its wanted
    // text.
    for (const auto& c : cases) EXPECT_STREQ(c.got, c.want);
}

TEST_F(FormatTest, OrderTypeWithSide)
{
    // Real trading (no deal manager: simulation type 0) shows no condition.
    EXPECT_STREQ(CTradeFormatUtil::FormatOTBSString(NX_OT_3, NX_BS_BUY, 1, NX_COND_ROD), B5(u8"融資買進"));
    // The same order type and side as above with the third argument 0 instead of 1: the financing
    // word changes from 融資 to 自資, and the side stays.
    EXPECT_STREQ(CTradeFormatUtil::FormatOTBSString(NX_OT_3, NX_BS_BUY, 0, NX_COND_ROD), B5(u8"自資買進"));
    EXPECT_STREQ(CTradeFormatUtil::FormatOTBSString(NX_OT_SHORT, NX_BS_SELL, 1, NX_COND_ROD), B5(u8"融券賣出"));
    // Order type 9 yields no text of its own, so only the side is left.
    EXPECT_STREQ(CTradeFormatUtil::FormatOTBSString(static_cast<NX_OT>(9), NX_BS_SELL, 1, NX_COND_ROD),
                 B5(u8"賣出"));
    // Type 15 reads as a cash order, 現股, even with the third argument 0.
    EXPECT_STREQ(CTradeFormatUtil::FormatOTBSString(static_cast<NX_OT>(15), NX_BS_BUY, 0, NX_COND_ROD),
                 B5(u8"現股買進"));
}

// One order is changed step by step, and each expectation relies on fields left by the earlier
// steps, so moving a block changes what it tests.
TEST_F(FormatTest, StockTypeTexts)
{
    // Only these two symbols get a lot size; the UNKNOWN symbol further down depends on having
    // none.
    market.tradeLot["2330"] = 1000;
    market.tradeLot["6488"] = 1000;
    COrder o;
    o.eType = NX_DEAL_STOCK;
    o.strProdID = "2330";
    o.eOT = NX_OT_CASH;
    o.eTT = NX_TT_STOCK;
    o.eBS = NX_BS_BUY;
    // Flags 7 are 1 (order type, 現), 2 (side, 買) and 4 (trade type in brackets). A board-lot order
    // adds no bracket, so only two characters come out.
    EXPECT_STREQ(CTradeFormatUtil::FormatStockTypeString(&o, 7), B5(u8"現買"));
    o.eTT = NX_TT_ODD;
    o.eBS = NX_BS_SELL;
    EXPECT_STREQ(CTradeFormatUtil::FormatStockTypeString(&o, 7), B5(u8"現賣(盤後零)"));
    o.eOT = NX_OT_MARGIN;
    o.eTT = NX_TT_FIXED;
    // Without flag 2 the side is left out, although eBS is still a sell.
    EXPECT_STREQ(CTradeFormatUtil::FormatStockTypeString(&o, 1 | 4), B5(u8"資(定盤)"));

    // An emerging-board order of fewer shares than one lot.
    o.eOT = NX_OT_CASH;
    o.eTT = NX_TT_EMERGE;
    o.strProdID = "6488";
    o.nVol = 300;
    // 300 shares are below the 1000-share lot, so flag 1 gives 零 in place of 現.
    // FormatStockTypeString2 names the board for the same order instead.
    EXPECT_STREQ(CTradeFormatUtil::FormatStockTypeString(&o, 1), B5(u8"零"));
    EXPECT_STREQ(CTradeFormatUtil::FormatStockTypeString2(&o, 1), B5(u8"興"));
    // Whenever the form-type flags hold 32, the cancelled quantity counts.
    o.nVol = 2000;
    // The two quantities lie on different sides of the 1000-share lot: 2000 is two whole lots, 400
    // is less than one. The text therefore tells which of them was compared.
    o.nVolCancel = 400;
    // 33 and 34 hold bit 32 together with another bit, so comparing the flags for equality with 32
    // would fail here.
    for (DWORD flags : {32u, 33u, 34u | 32u}) {
        o.dwOFT = flags;
        EXPECT_STREQ(CTradeFormatUtil::FormatStockTypeString(&o, 1), B5(u8"零")) << flags;
    }
    // Bit 32 is not set, so the 2000 ordered shares decide and the order reads as whole lots
    // again.
    o.dwOFT = 1;
    EXPECT_STREQ(CTradeFormatUtil::FormatStockTypeString(&o, 1), B5(u8"現"));
    o.dwOFT = 0;
    o.nVol = 300;
    o.nVolCancel = 0;
    // 3000 shares divided by the 1000-share lot of 6488 make 3.
    EXPECT_EQ(CTradeFormatUtil::GetTT3(&o, 3000), 3);
    // A symbol without a lot size never divides by zero.
    o.strProdID = "UNKNOWN";
    // With no lot to divide by, the quantity comes back unchanged.
    EXPECT_EQ(CTradeFormatUtil::GetTT3(&o, 7), 7);

    o.Kind = NX_KIND_ODD;
    // For the odd kind, flags 16 and 32 together give 定額 twice, while NX_KIND_0 below gives a
    // single 整股.
    EXPECT_STREQ(CTradeFormatUtil::FormatStockTypeString2(&o, 16 | 32), B5(u8"定額定額"));
    o.Kind = NX_KIND_0;
    EXPECT_STREQ(CTradeFormatUtil::FormatStockTypeString2(&o, 16 | 32), B5(u8"整股"));
    // A null order is accepted by these calls: the text is empty and the lot count is 0.
    EXPECT_STREQ(CTradeFormatUtil::FormatStockTypeString(nullptr, 7), "");
    EXPECT_EQ(CTradeFormatUtil::GetTT3(nullptr, 7), 0);
}

TEST_F(FormatTest, FuturesAndOptionsTypeTexts)
{
    // eBS is not set in this test; the side in the texts comes from the 'B' or 'S' argument.
    COrder o;
    o.eType = NX_DEAL_FUTURE;
    o.eOffset = NX_OFFSET_AUTO;
    o.eCond = NX_COND_IOC;
    EXPECT_STREQ(CTradeFormatUtil::FormatFutOptTypeString(&o, 'B', 8), B5(u8"自動"));
    // Flag 1 asks for the short offset text, and an automatic offset has none, while flag 8 above
    // gives the full word.
    EXPECT_STREQ(CTradeFormatUtil::FormatFutOptTypeString(&o, 'B', 1), "");
    o.eOffset = NX_OFFSET_OPEN;
    // Flags 1, 2 and 4 give the short offset 新, the short side 賣 and the condition IOC, in that
    // order. Flags 8 and 16 below give the long forms 新倉 and 買進.
    EXPECT_STREQ(CTradeFormatUtil::FormatFutOptTypeString(&o, 'S', 1 | 2 | 4), B5(u8"新賣IOC"));
    EXPECT_STREQ(CTradeFormatUtil::FormatFutOptTypeString(&o, 'B', 8 | 16), B5(u8"新倉買進"));
    EXPECT_STREQ(CTradeFormatUtil::FormatFutOptTypeString(nullptr, 'B', 31), "");
    CString id;
    char side = 0;
    // A null order is reported through the return code; what id and side then hold is not checked.
    EXPECT_EQ(CTradeFormatUtil::FormatFutOpt2FootToOne(nullptr, id, side), 105);
}

}  // namespace
