// The table of typed prices and quantities through the order bar's spread and
// option forms, key by key and as the field's text, on both roads of the
// host's send with every question answered yes: nothing of it reaches the
// simulated broker, and each is refused with the shared rule's message.
#include "OptTestEnv.h"

#include "orderbar/TradeBarFuturesM.h"
#include "orderbar/TradeBarOption.h"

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
