// The compact overseas window as the factory opens it on the broker's own
// markets: each market shows its own choices at once, as it shows them after
// an order (the US market its whole-shares or fixed-amount list and its
// market-price button).
#include "FormsEnv.h"

#include "mini/MiniHVRTradeStockHK.h"

using namespace formstest;

class OverseasTest : public FormsEnv {};

TEST_F(OverseasTest, EachMarketShowsItsChoicesAsOpened)
{
    struct Case {
        const char* market;
        bool choices;  // the quantity-mode list and the market-price button
    };
    const Case cases[] = {{"港股", false}, {"美股", true}};
    std::unique_ptr<CMiniTradeBase> made = OpenMini(6);
    auto* wnd = dynamic_cast<CMiniHVRTradeStockHK*>(made.get());
    ASSERT_NE(wnd, nullptr);
    ASSERT_EQ(wnd->m_cbMarket.GetCount(), 2);
    for (const Case& k : cases) {
        SCOPED_TRACE(vx::big5::ToUtf8(k.market));
        const int at = wnd->m_cbMarket.FindStringExact(-1, k.market);
        ASSERT_GE(at, 0);
        wnd->m_cbMarket.SetCurSel(at);
        wnd->SendMessage(WM_COMMAND, MAKEWPARAM(CMiniHVRTradeStockHK::IDC_MARKET, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(wnd->m_cbMarket.GetSafeHwnd()));
        vx::PumpMessages();
        EXPECT_EQ((wnd->m_cbMode.GetStyle() & WS_VISIBLE) != 0, k.choices);
        EXPECT_EQ((wnd->m_btnMarketPrice.GetStyle() & WS_VISIBLE) != 0, k.choices);
    }
}
