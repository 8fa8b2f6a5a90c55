// The compact overseas window as the factory opens it on the broker's own
// markets: each market shows its own choices at once, as it shows them after
// an order (the US market its whole-shares or fixed-amount list and its
// market-price button).
#include "FormsEnv.h"

#include "common/TradeUtility.h"
#include "confirm/ConfirmGrid.h"
#include "keyboard/KBTradeStockHK.h"
#include "mini/MiniHVRTradeStockHK.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "orderbar/TradeBar.h"
#include "orderbar/TradeBarStockHK.h"
#include "ridavuv/StockKey.h"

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

namespace {

// Chooses the market of that id in a market list whose items carry the market records.
template <class Wnd>
void ChooseMarket(Wnd* wnd, CComboBox& list, UINT id, const char* market)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        auto* m = static_cast<CMarketInfo*>(list.GetItemDataPtr(i));
        if (!m || m->m_strID != market) continue;
        list.SetCurSel(i);
        wnd->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
        vx::PumpMessages();
        return;
    }
    ADD_FAILURE() << "no market " << market;
}

}  // namespace

// One price of a symbol reads the same in every face that shows it: the
// confirmation, the order bar's price field and quote strip, the compact
// window's price field and the keyboard panel's price and quotes, each with
// its market's decimals (three in Hong Kong; two in the US, four for a
// symbol at or below one dollar).
TEST_F(OverseasTest, APriceReadsWithItsMarketsDecimalsInEveryFace)
{
    struct Case {
        const char* market;
        const char* typed;
        const char* id;
        int tt;
        const char* currency;
        const char* want;  // the symbol's last price as every face writes it
    };
    const Case cases[] = {
        {"HK", "700", "0700.HK", 100, "HKD", "514.500"},
        {"HK", "5", "0005.HK", 100, "HKD", "99.100"},
        {"US", "AAPL", "AAPL.US", 102, "USD", "232.06"},
        {"US", "SNDL", "SNDL.US", 102, "USD", "0.8755"},
    };

    CTradeBar bar;
    ASSERT_EQ(CTradeUtility::SetupTradeBar(deal->GetActServiceTSID(), &bar, CWnd::FromHandle(pane), 0, 1,
                                           "CTradeBarLayout", 5),
              1);
    auto* ctx = dynamic_cast<CTradeBarStockHK*>(bar.GetActiveTradeDlg());
    ASSERT_NE(ctx, nullptr);
    bar.ShowWindow(SW_SHOW);
    ctx->HandleAccount(deal->GetActServiceTSID(), 1, 1);
    std::unique_ptr<CMiniTradeBase> made = OpenMini(6);
    auto* mini = dynamic_cast<CMiniHVRTradeStockHK*>(made.get());
    ASSERT_NE(mini, nullptr);
    std::unique_ptr<CKBTradeBar> kb = OpenKeyboard(NX_DEAL_HK);
    ASSERT_TRUE(kb);
    auto* panel = dynamic_cast<CKBTradeStockHK*>(kb->GetTradeWnd(NX_DEAL_HK));
    ASSERT_NE(panel, nullptr);
    vx::PumpMessages();

    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        CStockKey key;
        ASSERT_TRUE(key.Setup(c.id, 0, nullptr, "", 1, false));
        const double last = static_cast<double>(key.GetField(FLD_LAST)) / CStockMgr2::GetDecimalBase(&key, 0);

        COrder o;
        o.eType = NX_DEAL_HK;
        o.eTT = static_cast<NX_TT>(c.tt);
        o.eBS = NX_BS_BUY;
        o.ePT = NX_PT_LIMIT;
        o.strProdID = c.id;
        o.nVol = 100;
        o.dVol = 100;
        o.fPrice = last;
        o.strCurrencyName = c.currency;
        EXPECT_EQ(CConfirmGrid::GetPriceCellText(&o, 0), CString(c.want) + " " + c.currency) << "confirmation";

        ChooseMarket(ctx, ctx->m_cbMarket, CTradeBarStockHK::IDC_MARKET, c.market);
        ctx->SetDlgItemText(IDC_TB_SYMBOL, c.typed);
        vx::PumpMessages();
        ctx->m_ctrlPrice.SetValue(last);
        EXPECT_EQ(ctx->m_ctrlPrice.GetValueText(), c.want) << "order bar's price field";
        ASSERT_NE(ctx->m_pStockKey[0], nullptr);
        EXPECT_EQ(bar.AdjustColValue(ctx->m_pStockKey[0], FLD_LAST), c.want) << "order bar's quote strip";

        ChooseMarket(mini, mini->m_cbMarket, CMiniHVRTradeStockHK::IDC_MARKET, c.market);
        mini->SetDlgItemText(IDC_MINI_SYMBOL, c.typed);
        vx::PumpMessages();
        mini->m_ctrlSelP.SetValue(last);
        EXPECT_EQ(mini->m_ctrlSelP.GetValueText(), c.want) << "compact window";

        o.strAccDeal = "H300456";  // the overseas account
        ASSERT_EQ(panel->Order2UI_default(&o, 0, 0), 1);
        EXPECT_EQ(panel->m_pCtrlPrice->GetText(), c.want) << "keyboard panel's price";
        CString quote;
        panel->GetQuoteText(FLD_LAST, quote);
        EXPECT_EQ(quote, c.want) << "keyboard panel's quote";
    }
    kb->DestroyWindow();
    mini->DestroyWindow();
    bar.DestroyWindow();
    vx::PumpMessages();
}
