// The futures keyboard panel as the user types into it: products and months
// from the futures symbol tree, the month kept across products, the price
// items of the side typed, the condition codes that follow a market price,
// the day-trade default, the hand-over to the spread panel and back, the
// moves between fields and the row's layout.
#include "KBFutEnv.h"

#include "frame/TradePriceSetting.h"
#include "ridavuv/StockKey.h"
#include "win/MessageLoop.h"

using namespace kbfut;

namespace {

using F = CKBTradeFutureBase;

class FuturesPanel : public KBFutEnv {
protected:
    std::string KeyID(CKBTradeFutureBase* p) const
    {
        CString id;
        if (p->GetFuturesKey()) p->GetFuturesKey()->GetID(id, 0);
        return id.GetString();
    }
    // The names of the price field's drop list, as the user opens it.
    std::vector<std::string> PriceRows(CKBTradeFutureBase* p)
    {
        p->FocusField(F::IDF_PRICE);
        Key(VK_DOWN);
        std::vector<std::string> out;
        for (const KBPriceEntry& e : p->PriceField()->GetMenuEntries()) out.push_back(Utf8(e.strName));
        Key(VK_ESCAPE);
        return out;
    }
};

TEST_F(FuturesPanel, ProductsAndMonthsComeFromTheTreeAndTheMonthIsKeptAcrossProducts)
{
    CKBTradeFutures* p = Futures();
    std::vector<std::string> codes;
    for (const auto& product : p->Products()) codes.push_back(product.strCode.GetString());
    EXPECT_EQ(codes, (std::vector<std::string>{"TXF", "MXF", "TEF", "GTF"}));

    Type(p, F::IDF_PRODUCT, "txf");
    EXPECT_EQ(Utf8(p->ProductField()->GetText()), "TXF");
    std::vector<std::string> months;
    for (const auto& m : p->Months()) months.push_back(m.Text().GetString());
    EXPECT_EQ(months, (std::vector<std::string>{"202701", "202702", "202703", "202706", "202709"}));
    EXPECT_EQ(p->MonthField()->GetCurSel(), 0);
    EXPECT_EQ(KeyID(p), "TXFA7.TF");

    // The user deletes the month and types another; then another product.
    Type(p, F::IDF_MONTH, "");
    Key(VK_DELETE);
    Type(p, F::IDF_MONTH, "202703");
    EXPECT_EQ(KeyID(p), "TXFC7.TF");
    p->FocusField(F::IDF_PRODUCT);
    Key(VK_DOWN);  // the product list, the next product, chosen
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_EQ(Utf8(p->ProductField()->GetText()), "MXF");
    EXPECT_EQ(Utf8(p->MonthField()->GetText()), "202703");
    EXPECT_EQ(KeyID(p), "MXFC7.TF");

    // A code that is no product empties the months and drops the key.
    Key(VK_BACK);
    EXPECT_EQ(p->MonthField()->GetCount(), 0);
    EXPECT_EQ(p->GetFuturesKey(), nullptr);
    // Entering the month field of a chosen product whose month was deleted takes the first month.
    Type(p, F::IDF_PRODUCT, "F");
    Type(p, F::IDF_MONTH, "");
    Key(VK_DELETE);
    EXPECT_EQ(p->GetFuturesKey(), nullptr);
    Key(VK_LEFT);
    Key(VK_RIGHT);
    EXPECT_EQ(Utf8(p->MonthField()->GetText()), "202701");
    EXPECT_EQ(KeyID(p), "MXFA7.TF");
}

TEST_F(FuturesPanel, TheSideTypedPicksThePriceItemsAndTheColours)
{
    CKBTradeFutures* p = Futures();
    Type(p, F::IDF_PRODUCT, "TXF");
    Type(p, F::IDF_BS, "s");
    EXPECT_EQ(p->GetUiBS(), NX_BS_SELL);
    EXPECT_EQ(PriceRows(p), (std::vector<std::string>{U8(u8"市價"), U8(u8"漲停價"), U8(u8"跌停價"), U8(u8"平盤價"), U8(u8"賣出一"), U8(u8"賣出二")}));
    EXPECT_EQ(p->PriceField()->GetText(), "");
    EXPECT_EQ(p->GetPriceKind(), 0);
    Type(p, F::IDF_BS, "B");
    EXPECT_EQ(PriceRows(p), (std::vector<std::string>{U8(u8"市價"), U8(u8"漲停價"), U8(u8"跌停價"), U8(u8"平盤價"), U8(u8"買進一"), U8(u8"買進二")}));
}

TEST_F(FuturesPanel, AMarketPriceLeavesOnlyIocAndFok)
{
    CKBTradeFutures* p = Futures();
    Type(p, F::IDF_PRODUCT, "TXF");
    Type(p, F::IDF_BS, "B");
    Type(p, F::IDF_COND, "1");
    EXPECT_EQ(p->GetUiCond(), NX_COND_ROD);

    // 市價 from the price list: the condition is emptied and takes 1 IOC or 2 FOK.
    p->FocusField(F::IDF_PRICE);
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_EQ(Utf8(p->PriceField()->GetText()), U8(u8"市價"));
    EXPECT_EQ(p->GetPriceKind(), 4);
    EXPECT_EQ(p->CondField()->GetText(), "");
    // Entering the condition field with a price and no condition gives code 1, here IOC.
    Type(p, F::IDF_COND, "3");
    EXPECT_EQ(p->CondField()->GetText(), "1");
    EXPECT_EQ(p->GetUiCond(), NX_COND_IOC);
    Type(p, F::IDF_COND, "2");
    EXPECT_EQ(p->GetUiCond(), NX_COND_FOK);

    // A typed price again: ROD, IOC, FOK, and the condition emptied.
    Type(p, F::IDF_PRICE, "23000");
    EXPECT_EQ(p->GetPriceKind(), 0);
    EXPECT_EQ(p->CondField()->GetText(), "");
    Type(p, F::IDF_COND, "3");
    EXPECT_EQ(p->GetUiCond(), NX_COND_FOK);
    // Entering the condition field with a price and no condition gives code 1.
    Key(VK_DELETE);
    p->FocusField(F::IDF_DAYTRADE);
    p->FocusField(F::IDF_COND);
    EXPECT_EQ(p->GetUiCond(), NX_COND_ROD);
}

TEST_F(FuturesPanel, TheDayTradeDefaultFollowsTheSafetySettings)
{
    CTradeSafeSetting* safe = deal->GetTradeSetting()->GetSafeSetting();
    ASSERT_NE(safe, nullptr);
    struct Case {
        DWORD setting;
        int detail;
        const char* code;
    };
    const Case cases[] = {{0x04, 0x02, "1"}, {0x04, 0x03, "2"}, {0x00, 0x02, "2"}, {0x04, 0x00, "2"}};
    for (const Case& c : cases) {
        safe->SetTFXSetting(c.setting);
        safe->SetTFXDetailSet(c.detail);
        Futures()->ClearInput();
        EXPECT_EQ(Futures()->DayTradeField()->GetText(), c.code) << c.setting << "/" << c.detail;
    }
    safe->SetTFXSetting(0);
    safe->SetTFXDetailSet(0);
}

TEST_F(FuturesPanel, TypeTwoHandsTheFormToTheSpreadPanelAndTypeOneBack)
{
    CKBTradeFutures* p = Futures();
    Type(p, F::IDF_TYPE, "2");
    EXPECT_EQ(p->TypeField()->GetText(), "");  // this panel keeps what it showed
    EXPECT_EQ(bar->GetCurrentDealType(), NX_DEAL_FUTURE_M);
    EXPECT_TRUE(bar->IsLastFutureM());
    EXPECT_EQ(Spread()->TypeField()->GetText(), "2");
    EXPECT_TRUE(Spread()->IsWindowVisible());
    EXPECT_FALSE(p->IsWindowVisible());
    // The futures market now shows the spread panel.
    bar->ChangeTrade(NX_DEAL_STOCK);
    bar->ChangeTrade(NX_DEAL_FUTURE);
    EXPECT_EQ(bar->GetCurrentDealType(), NX_DEAL_FUTURE_M);

    Type(Spread(), F::IDF_TYPE, "1");
    EXPECT_EQ(Spread()->TypeField()->GetText(), "2");
    EXPECT_EQ(bar->GetCurrentDealType(), NX_DEAL_FUTURE);
    EXPECT_FALSE(bar->IsLastFutureM());
    EXPECT_EQ(p->TypeField()->GetText(), "1");
    EXPECT_EQ(Utf8(p->GetTypeText(p->TypeField()->GetText())), U8(u8"一般單式"));

    // Typing 2 again, then clearing the spread form keeps the spread switch;
    // clearing the futures form (an emptied type) clears it.
    Type(p, F::IDF_TYPE, "2");
    Spread()->ClearInput();
    EXPECT_TRUE(bar->IsLastFutureM());
    Type(Spread(), F::IDF_TYPE, "1");
    Type(p, F::IDF_TYPE, "1");
    bar->SetLastFutureM(1);
    p->ClearInput();
    EXPECT_FALSE(bar->IsLastFutureM());
}

TEST_F(FuturesPanel, EnterWrapsAtTheEndAndTheArrowsStopThere)
{
    CKBTradeFutures* p = Futures();
    p->FocusField(F::IDF_DAYTRADE);
    Key(VK_RIGHT);
    EXPECT_TRUE(p->DayTradeField()->IsActive());
    Key(VK_RETURN);
    EXPECT_TRUE(p->AccountField()->IsActive());
    Key(VK_LEFT);
    EXPECT_TRUE(p->AccountField()->IsActive());
    Key(VK_RIGHT);
    EXPECT_TRUE(p->TypeField()->IsActive());
}

TEST_F(FuturesPanel, TheFieldsShareTheRowLeftOfTheButtons)
{
    struct Case {
        int width, field;
    };
    for (const Case c : {Case{1006, 80}, Case{1200, 80}, Case{500, 24}, Case{300, 20}}) {
        Futures()->MoveWindow(0, 0, c.width, 110);
        CRect rc;
        Futures()->AccountField()->GetWindowRect(&rc);
        EXPECT_EQ(rc.Width(), c.field) << c.width;
        CRect type;
        Futures()->TypeField()->GetWindowRect(&type);
        EXPECT_EQ(type.left, rc.right - 1) << c.width;  // neighbours share a border column
        EXPECT_EQ(Futures()->GetTipRect().top, 53);
    }
}

}  // namespace
