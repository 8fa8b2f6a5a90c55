// The table of typed prices and quantities through the order bar's spread and
// option forms, key by key and as the field's text, on both roads of the
// host's send with every question answered yes: nothing of it reaches the
// simulated broker, and each is refused with the shared rule's message.
#include "OptTestEnv.h"

#include "orderbar/TradeBarFuturesM.h"
#include "orderbar/TradeBarOption.h"
#include "support/Keys.h"
#include "support/TypedNumbers.h"

#include <string>

using namespace opttest;

namespace {

class OptTyped : public OptEnv {};

TEST_F(OptTyped, TheSpreadAndOptionFormsRefuseEveryUnsoundTextAndBookNothing)
{
    ConfirmWithPassword();
    SetUpBar(3);
    auto* option = dynamic_cast<CTradeBarOption*>(ShowTrade(522));
    ASSERT_NE(option, nullptr);
    vxtest::TypedFace face = BarFace("order bar's option form", option, [&] {
        Press(option, IDC_TB_SELL);
        face.type(false, "1");
        face.type(true, "120");
    });
    vxtest::ExpectUnsoundTextsRefused(face, *svc);
    EXPECT_DOUBLE_EQ(svc->book.orders.back().price, 120);

    auto* spread = dynamic_cast<CTradeBarFuturesM*>(ShowTrade(526));
    ASSERT_NE(spread, nullptr);
    vxtest::TypedFace legs = BarFace("order bar's spread form", spread, [&] {
        Press(spread, IDC_TB_BUY);
        legs.type(false, "1");
        legs.type(true, "5");
    });
    legs.negativePrices = true;
    vxtest::ExpectUnsoundTextsRefused(legs, *svc);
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
