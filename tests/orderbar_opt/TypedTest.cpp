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
#include "support/TypedNumbers.h"

#include <string>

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

namespace {

// The spread's margin and the option's estimate are those of what the send
// reads: a quantity (or an option's limit price) the send refuses has none,
// where the field's leading number made one ("1e2" a hundred lots).
TEST_F(OptTyped, TheEstimatesAreOfTheTextsTheSendReads)
{
    SetUpBar(3);
    auto* spread = dynamic_cast<CTradeBarFuturesM*>(ShowTrade(526));
    ASSERT_NE(spread, nullptr);
    auto* option = dynamic_cast<CTradeBarOption*>(ShowTrade(522));
    ASSERT_NE(option, nullptr);
    Press(option, IDC_TB_BUY);
    auto type = [](CVxtSelectCtrl& field, const char* text) {
        field.SetValueText("");
        vxtest::TypeInto(field.GetEdit()->GetSafeHwnd(), text);
    };
    type(option->m_ctrlPrice, "120");
    for (CTradeBarCtxBase* form : {static_cast<CTradeBarCtxBase*>(spread), static_cast<CTradeBarCtxBase*>(option)}) {
        CRegularGrid& cell = form == spread ? spread->m_gridMargin : option->m_gridEstimate;
        type(form->m_ctrlVol, "3");
        const CString three = cell.GetGridString(0, 0);
        EXPECT_NE(three, "") << form->GetRuntimeClass()->m_lpszClassName;
        for (const vxtest::TypedNumber& t : vxtest::kUnsoundTypedNumbers) {
            if (t.price) continue;
            type(form->m_ctrlVol, t.text);
            EXPECT_EQ(cell.GetGridString(0, 0), "") << form->GetRuntimeClass()->m_lpszClassName << " " << t.text;
        }
        type(form->m_ctrlVol, "3");
        EXPECT_EQ(cell.GetGridString(0, 0), three);
    }
    for (const vxtest::TypedNumber& t : vxtest::kUnsoundTypedNumbers) {
        // A price of 0 is a number, refused as no price at all: its estimate is 0.
        if (!t.price || !vxtest::Applies(t, false, false) || std::string(t.text) == "0") continue;
        type(option->m_ctrlPrice, t.text);
        EXPECT_EQ(option->m_gridEstimate.GetGridString(0, 0), "") << "option price " << t.text;
    }
}

}  // namespace
