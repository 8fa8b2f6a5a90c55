// The table of typed prices and quantities through the order bar's spread and
// option forms, key by key and as the field's text, on both roads of the
// host's send with every question answered yes: nothing of it reaches the
// simulated broker, and each is refused with the shared rule's message; a
// sound one written with a sign, blanks or leading zeros is booked as its
// plain text is.
#include "OptTestEnv.h"

#include "orderbar/TradeBarFuturesM.h"
#include "orderbar/TradeBarOption.h"

#include "support/Keys.h"
#include "support/SoundSpellings.h"

using namespace opttest;

namespace {

class OptTyped : public OptEnv {
protected:
    vxtest::TypedFace OptionFace(CTradeBarOption* option)
    {
        vxtest::TypedFace face = BarFace("order bar's option form", option, [this, option] {
            Press(option, IDC_TB_SELL);
            TypeOver(option, false, "1");
            TypeOver(option, true, "120");
        });
        return face;
    }
    vxtest::TypedFace SpreadFace(CTradeBarFuturesM* spread)
    {
        vxtest::TypedFace face = BarFace("order bar's spread form", spread, [this, spread] {
            Press(spread, IDC_TB_BUY);
            TypeOver(spread, false, "1");
            TypeOver(spread, true, "5");
        });
        face.negativePrices = true;
        return face;
    }
    static void TypeOver(CTradeBarCtxBase* ctx, bool price, const char* text)
    {
        CVxtSelectCtrl& field = price ? ctx->m_ctrlPrice : ctx->m_ctrlVol;
        field.SetValueText("");
        vxtest::TypeInto(field.GetEdit()->GetSafeHwnd(), text);
    }
};

TEST_F(OptTyped, TheSpreadAndOptionFormsRefuseEveryUnsoundTextAndBookNothing)
{
    ConfirmWithPassword();
    SetUpBar(3);
    auto* option = dynamic_cast<CTradeBarOption*>(ShowTrade(522));
    ASSERT_NE(option, nullptr);
    vxtest::ExpectUnsoundTextsRefused(OptionFace(option), *svc);
    EXPECT_DOUBLE_EQ(svc->book.orders.back().price, 120);

    auto* spread = dynamic_cast<CTradeBarFuturesM*>(ShowTrade(526));
    ASSERT_NE(spread, nullptr);
    vxtest::ExpectUnsoundTextsRefused(SpreadFace(spread), *svc);
    EXPECT_EQ(svc->book.orders.back().symbol2, "TXFB7.TF");
}

// "+120", " 120", "0120" and "120 " are the premium 120, as "+1" and " 1" are
// one lot: the rule's reading decides alone, and a price entered is never
// answered with "請輸入商品價格". A spread's price may be 0 or below, so
// blanks alone read as a number would go out as a spread at 0: they are an
// empty field.
TEST_F(OptTyped, TheSpreadAndOptionFormsBookASoundPriceOrQuantityHoweverTheRuleLetsItBeWritten)
{
    ConfirmWithPassword();
    SetUpBar(3);
    auto* option = dynamic_cast<CTradeBarOption*>(ShowTrade(522));
    ASSERT_NE(option, nullptr);
    vxtest::ExpectSoundSpellingsBookedOnBothRoads(OptionFace(option), *svc, "120", "1");
    EXPECT_DOUBLE_EQ(svc->book.orders.back().price, 120);

    auto* spread = dynamic_cast<CTradeBarFuturesM*>(ShowTrade(526));
    ASSERT_NE(spread, nullptr);
    vxtest::ExpectSoundSpellingsBookedOnBothRoads(SpreadFace(spread), *svc, "5", "1");
    EXPECT_DOUBLE_EQ(svc->book.orders.back().price, 5);
    EXPECT_EQ(svc->book.orders.back().symbol2, "TXFB7.TF");
}

}  // namespace
