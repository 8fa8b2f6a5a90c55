// The futures-spread keyboard panel: the first and second month lists of a
// product and the rules that keep the first month before the second, the
// spread symbol's key, the side typed for the first month against the
// order's side (the second month's), the legs' sides in the order, prices of
// 0 and below, the form filled from a spread order, and a typed spread's road
// to the simulated broker.
#include "KBFutEnv.h"

#include "ridavuv/StockKey.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include "support/Keys.h"
#include "support/SoundSpellings.h"
#include "support/TypedFaces.h"

using namespace kbfut;

namespace {

using F = CKBTradeFutureBase;

class SpreadPanel : public KBFutEnv {
protected:
    void SetUp() override
    {
        KBFutEnv::SetUp();
        if (HasFatalFailure()) return;
        Type(Futures(), F::IDF_TYPE, "2");
        ASSERT_EQ(bar->GetCurrentDealType(), NX_DEAL_FUTURE_M);
        p = Spread();
    }
    std::string KeyID() const
    {
        CString id;
        if (p->GetFuturesKey()) p->GetFuturesKey()->GetID(id, 0);
        return id.GetString();
    }
    std::string FirstMonth() const { return p->SpreadMonthField()->GetText().GetString(); }
    std::string SecondMonth() const { return p->SpreadMonthField()->GetSubValueText().GetString(); }
    // Chooses an item of a part of the month field as the drop list does.
    void ChooseMonth(int part, int item)
    {
        p->SpreadMonthField()->SetEditPart(part);
        p->SpreadMonthField()->SendMessage(WM_KB_MENU_CLOSE, static_cast<WPARAM>(item), 0);
    }
    // A whole spread form typed key by key: product, months (Enter takes the first), side, lots, price, condition.
    void TypeSpreadForm(const char* side, const char* lots, const char* price)
    {
        if (p->TypeField()->GetText().IsEmpty()) Type(p, F::IDF_TYPE, "2");  // a cleared form
        Type(p, F::IDF_BS, side);
        Type(p, F::IDF_PRODUCT, "TXF");
        Key(VK_RETURN);
        Key(VK_RETURN);
        Type(p, F::IDF_VOLUME, lots);
        Type(p, F::IDF_PRICE, price);
        Type(p, F::IDF_COND, "2");
    }
    // The panel as the shared tables of typed texts drive it: a buy spread of
    // 2 of the first two months at 6, IOC, sent with F1.
    vxtest::TypedFace TypedFace()
    {
        vxtest::TypedFace face;
        face.name = "spread panel";
        face.negativePrices = true;  // a spread's price is a difference
        face.fill = [this] {
            p->ClearInput();
            TypeSpreadForm("s", "2", "6");
        };
        face.type = [this](bool price, const char* text) {
            p->FocusField(F::IDF_TYPE);
            p->FocusField(price ? F::IDF_PRICE : F::IDF_VOLUME);  // entered again: the first key starts anew
            vxtest::TypeKeys(text);
            EXPECT_EQ(Field(p, price ? F::IDF_PRICE : F::IDF_VOLUME)->GetText(), CString(text))
                << "the field takes every key";
        };
        face.set = [this](bool price, const char* text) {
            if (price) p->PriceField()->SetPrice(std::strtod(text, nullptr), text, 0);
            else Field(p, F::IDF_VOLUME)->SetText(text);
        };
        face.send = [] { vxtest::PressKey(VK_F1); };
        return face;
    }
    CKBTradeFuturesM* p = nullptr;
};

TEST_F(SpreadPanel, TheMonthListsHoldTheNearerAndTheLaterMonthsInOrder)
{
    Type(p, F::IDF_PRODUCT, "TXF");
    CKBTradeCtrlDoubleTypedCombo* month = p->SpreadMonthField();
    ASSERT_EQ(month->GetCount(), 4);
    ASSERT_EQ(month->GetSubCount(), 4);
    EXPECT_EQ(Utf8(p->SpreadProductField()->GetSubValueText()), "TXF");
    // Nothing is chosen until the user enters the month field.
    EXPECT_EQ(FirstMonth(), "");
    EXPECT_EQ(p->GetFuturesKey(), nullptr);
    Key(VK_RETURN);
    EXPECT_EQ(FirstMonth(), "202701");
    EXPECT_EQ(SecondMonth(), "202702");
    EXPECT_EQ(KeyID(), "TXFA7/B7.TF");  // the exchange's code of the spread

    // The first month moved onto the second pushes the second on ...
    ChooseMonth(1, 1);
    EXPECT_EQ(SecondMonth(), "202703");
    ChooseMonth(0, 1);
    EXPECT_EQ(FirstMonth(), "202702");
    EXPECT_EQ(SecondMonth(), "202703");
    ChooseMonth(0, 2);
    EXPECT_EQ(FirstMonth(), "202703");
    EXPECT_EQ(SecondMonth(), "202706");
    // ... and the second moved before the first pulls the first back.
    ChooseMonth(1, 0);
    EXPECT_EQ(FirstMonth(), "202701");
    EXPECT_EQ(SecondMonth(), "202702");
    EXPECT_EQ(KeyID(), "TXFA7/B7.TF");

    // Ctrl+C keeps the panel and empties both months.
    p->FocusField(F::IDF_VOLUME);
    vx::SetKeyDown(VK_CONTROL, true);
    Key('C');
    vx::SetKeyDown(VK_CONTROL, false);
    EXPECT_EQ(bar->GetCurrentDealType(), NX_DEAL_FUTURE_M);
    EXPECT_EQ(FirstMonth(), "");
    EXPECT_EQ(SecondMonth(), "");
    EXPECT_EQ(p->GetFuturesKey(), nullptr);
}

TEST_F(SpreadPanel, TheSideTypedIsTheFirstMonthsAndTheOrderTakesTheSecondMonths)
{
    TypeSpreadForm("s", "3", "5");
    EXPECT_EQ(p->SpreadBSField()->GetSubText(), "B");
    EXPECT_EQ(p->SpreadVolumeField()->GetSubText(), "3");
    EXPECT_EQ(p->GetUiBS(), NX_BS_BUY);
    Key(VK_F12);  // a sell key on a buy spread
    EXPECT_TRUE(s_orders.empty());
    EXPECT_EQ(Boxes(), (std::vector<std::string>{U8(u8"買賣別錯誤")}));
    Key(VK_F1);
    ASSERT_EQ(s_orders.size(), 1u);
    const COrder& o = s_orders[0].order;
    EXPECT_EQ(o.eType, NX_DEAL_FUTURE_M);
    EXPECT_EQ(o.eTT, NX_TT_FUTURE_M);
    EXPECT_EQ(o.eBS, NX_BS_BUY);
    EXPECT_EQ(o.varData.dsOptM.eBS1, 'S');
    EXPECT_EQ(o.varData.dsOptM.eBS2, 'B');
    EXPECT_EQ(o.strProdID, "TXFA7.TF");
    EXPECT_EQ(o.strProdID2, "TXFB7.TF");
    EXPECT_FALSE(o.strProdName.IsEmpty());
    EXPECT_EQ(o.nVol, 3);
    EXPECT_DOUBLE_EQ(o.fPrice, 5);
    EXPECT_EQ(o.eCond, NX_COND_IOC);
}

TEST_F(SpreadPanel, EachMonthOfTheFieldGoesToItsOwnLeg)
{
    Type(p, F::IDF_BS, "b");
    Type(p, F::IDF_PRODUCT, "TXF");
    Key(VK_RETURN);
    ChooseMonth(1, 1);  // the second month two months on
    ASSERT_EQ(FirstMonth(), "202701");
    ASSERT_EQ(SecondMonth(), "202703");
    Type(p, F::IDF_VOLUME, "1");
    Type(p, F::IDF_PRICE, "15");
    Type(p, F::IDF_COND, "2");
    Key(VK_F12);
    ASSERT_EQ(s_orders.size(), 1u) << (Boxes().empty() ? "" : Boxes().back());
    const COrder& o = s_orders[0].order;
    EXPECT_EQ(o.strProdID, "TXFA7.TF");   // the first month's leg
    EXPECT_EQ(o.strProdID2, "TXFC7.TF");  // the second month's leg: never the first month again
    EXPECT_EQ(o.eBS, NX_BS_SELL);
    // Each leg's side in the slots a host reads, the first month bought.
    EXPECT_EQ(o.nHolding[0], 'B');
    EXPECT_EQ(o.nHolding[5], 'S');
}

// The second month moved onto the first one's pulls the first back a month:
// a spread is of two months, the nearer one first, in the field, on the
// confirmation and at the broker.
TEST_F(SpreadPanel, TheSecondMonthMovedOntoTheFirstPullsTheFirstBack)
{
    ConfirmOrders();
    Type(p, F::IDF_BS, "s");
    Type(p, F::IDF_PRODUCT, "TXF");
    Key(VK_RETURN);
    ChooseMonth(0, 1);  // the first month on to 202702 pushes the second on to 202703
    ASSERT_EQ(FirstMonth(), "202702");
    ASSERT_EQ(SecondMonth(), "202703");
    ChooseMonth(1, 0);  // the second month back onto 202702
    EXPECT_EQ(FirstMonth(), "202701");
    EXPECT_EQ(SecondMonth(), "202702");
    EXPECT_EQ(KeyID(), "TXFA7/B7.TF");
    Type(p, F::IDF_VOLUME, "2");
    Type(p, F::IDF_PRICE, "6");
    Type(p, F::IDF_COND, "2");
    Key(VK_F1);
    vx::PumpMessages();
    ASSERT_EQ(svc->book.orders.size(), 1u) << (Boxes().empty() ? "" : Boxes().back());
    EXPECT_EQ(svc->book.orders[0].symbol, "TXFA7.TF");
    EXPECT_EQ(svc->book.orders[0].symbol2, "TXFB7.TF");
}

TEST_F(SpreadPanel, ASpreadPriceMayBeZeroOrBelow)
{
    struct Case {
        const char* typed;
        double price;
    };
    for (const Case c : {Case{"0", 0.0}, Case{"-5", -5.0}, Case{"-0.5", -0.5}}) {
        s_orders.clear();
        p->ClearInput();
        TypeSpreadForm("b", "1", c.typed);
        Key(VK_F12);
        ASSERT_EQ(s_orders.size(), 1u) << c.typed;
        EXPECT_DOUBLE_EQ(s_orders[0].order.fPrice, c.price);
    }
    // A minus inside the number is no price.
    p->ClearInput();
    TypeSpreadForm("b", "1", "5-");
    Key(VK_F12);
    EXPECT_EQ(Boxes().back(), U8(u8"委託價格有誤"));
}

TEST_F(SpreadPanel, AFormFilledFromASpreadOrderSendsThatOrdersSide)
{
    struct Case {
        NX_BS side;
        const char* typed;
        UINT key;
    };
    for (const Case c : {Case{NX_BS_BUY, "s", VK_F1}, Case{NX_BS_SELL, "b", VK_F12}}) {
        s_orders.clear();
        COrder o = FutureOrder("TXFA7.TF", 2, 7);
        o.eType = NX_DEAL_FUTURE_M;
        o.eTT = NX_TT_FUTURE_M;
        o.strProdID2 = "TXFC7.TF";
        o.eBS = c.side;
        o.eCond = NX_COND_FOK;
        ASSERT_EQ(p->Order2UI_default(&o, 0, 0), 1);
        EXPECT_EQ(p->SpreadBSField()->GetText(), c.typed);
        EXPECT_EQ(p->GetUiBS(), c.side);
        EXPECT_EQ(FirstMonth(), "202701");
        EXPECT_EQ(SecondMonth(), "202703");
        EXPECT_EQ(p->TypeField()->GetText(), "2");
        Key(c.key);
        ASSERT_EQ(s_orders.size(), 1u);
        EXPECT_EQ(s_orders[0].order.eBS, c.side);
        EXPECT_EQ(s_orders[0].order.strProdID2, "TXFC7.TF");
        EXPECT_EQ(s_orders[0].order.eCond, NX_COND_FOK);
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(SpreadPanel, TwoLegsNoProductHoldsInOrderAreAnUnknownSymbol)
{
    Type(p, F::IDF_PRODUCT, "MXF");
    Key(VK_RETURN);
    struct Case {
        const char* first;
        const char* second;
    };
    // An unknown first leg (which would otherwise take the first product's
    // first month), legs of two products, and legs in the wrong order.
    for (const Case c : {Case{"TXFZ9.TF", "TXFB7.TF"}, Case{"TXFA7.TF", "MXFB7.TF"}, Case{"TXFC7.TF", "TXFA7.TF"},
                         Case{"", "TXFB7.TF"}}) {
        EXPECT_FALSE(p->SelectSpreadMonths(c.first, c.second)) << c.first;
        EXPECT_EQ(Boxes().back(), U8(u8"無效的商品"));
        EXPECT_EQ(Utf8(p->SpreadProductField()->GetText()), "MXF");
    }
    COrder o = FutureOrder("TXFZ9.TF", 1, 1);
    o.eType = NX_DEAL_FUTURE_M;
    o.strProdID2 = "TXFB7.TF";
    EXPECT_EQ(p->Order2UI_ID(&o, 0, 0), 0);
    o.strProdID = "TXFB7.TF";
    o.strProdID2 = "TXFI7.TF";
    EXPECT_EQ(p->Order2UI_ID(&o, 0, 0), 1);
    EXPECT_EQ(FirstMonth(), "202702");
    EXPECT_EQ(SecondMonth(), "202709");
}

TEST_F(SpreadPanel, ATypedSpreadReachesTheSimulatedBroker)
{
    ConfirmOrders();
    TypeSpreadForm("s", "2", "6");
    Key(VK_F1);
    vx::PumpMessages();
    ASSERT_EQ(s_orders.size(), 1u);
    const COrder& sent = s_orders[0].order;
    EXPECT_EQ(s_orders[0].answer, 1);
    EXPECT_EQ(sent.dwOFT & 0x81u, 0x01u);
    EXPECT_FALSE(sent.strOrderNo.IsEmpty());
    ASSERT_EQ(svc->book.orders.size(), 1u);
    const auto& booked = svc->book.orders[0];
    EXPECT_EQ(booked.symbol, "TXFA7.TF");
    EXPECT_EQ(booked.symbol2, "TXFB7.TF");
    EXPECT_EQ(booked.bs, 2);   // the broker's sell: the first month sold ...
    EXPECT_EQ(booked.bs2, 1);  // ... and the second bought
    EXPECT_DOUBLE_EQ(booked.price, 6);
}

TEST_F(SpreadPanel, EveryUnsoundTextTypedKeyByKeyIsRefusedAndNothingIsBooked)
{
    ConfirmOrders();
    vxtest::ExpectUnsoundTextsRefused(TypedFace(), *svc);
    ASSERT_FALSE(svc->book.orders.empty());
    EXPECT_DOUBLE_EQ(svc->book.orders.back().price, 6);
}

TEST_F(SpreadPanel, FullWidthDigitsTypedKeyByKeyAreKeptAndRefused)
{
    ConfirmOrders();
    vxtest::ExpectUnsoundTextsRefused(TypedFace(), *svc, vxtest::kFullWidthTypedNumbers);
    ASSERT_FALSE(svc->book.orders.empty());
    EXPECT_DOUBLE_EQ(svc->book.orders.back().price, 6);
}

TEST_F(SpreadPanel, ASoundPriceOrQuantityIsBookedHoweverTheRuleLetsItBeWritten)
{
    ConfirmOrders();
    vxtest::ExpectSoundSpellingsBooked(TypedFace(), *svc, "6", "2");
    EXPECT_DOUBLE_EQ(svc->book.orders.back().price, 6);
    EXPECT_EQ(svc->book.orders.back().vol, 2);
}

// A spread handed in for an account the panel does not list is not put into
// the form, and a send after it books nothing.
TEST_F(SpreadPanel, AnOrderOfAnAccountThePanelDoesNotListIsNotFilledAndASendAfterItBooksNothing)
{
    ConfirmOrders();
    for (const char* account : {"A1", "Z9"}) {
        SCOPED_TRACE(account);
        p->ClearInput();
        COrder o = FutureOrder("TXFA7.TF", 2, 7);
        o.eType = NX_DEAL_FUTURE_M;
        o.eTT = NX_TT_FUTURE_M;
        o.strProdID2 = "TXFC7.TF";
        o.eBS = NX_BS_BUY;
        o.eCond = NX_COND_IOC;
        o.strAccDeal = account;
        EXPECT_EQ(bar->Order2Ui(&o, 0, 0), 0);
        EXPECT_EQ(FirstMonth(), "");
        EXPECT_EQ(SecondMonth(), "");
        EXPECT_EQ(p->PriceField()->GetText(), "");
        p->FocusField(F::IDF_VOLUME);
        vxtest::PressKey(VK_F1);
        vx::PumpMessages();
        EXPECT_TRUE(s_orders.empty());
        EXPECT_TRUE(svc->book.orders.empty());
    }
}

}  // namespace
