// The option-combination context of the order bar: its checks, the net price
// of the legs' quotes, the strategy picker and the take-over of a two-leg
// order (with the strategy's leg order and the weekly product code), the price
// that follows the quotes, the estimate, the reset and the clear, and a
// combination from the bar through the send road to the simulated broker.
#include "CtxTestEnv.h"

#include "frame/TradePriceSetting.h"
#include "order/FutOptSymbol.h"
#include "orderbar/TradeBarOptionM.h"
#include "qdproxy/QDSim.h"
#include "ridavuv/StockKey.h"
#include "strategy/StrategyObj.h"
#include "strategy/StrategyTable.h"
#include "strategy/SymbolDlgOptionM2.h"
#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include "support/SoundSpellings.h"

#include <cstdlib>
#include <vector>

using namespace ctxtest;

namespace {

std::string Opt(int strike, bool call, const char* product = "TXO")
{
    return std::string(product) + std::to_string(strike) + (call ? "A" : "M") + "7.TF";
}

// Sets a quote number (scaled by the instrument's decimals) and lets the notice arrive.
void Quote(const std::string& id, int field, int32_t scaled)
{
    ASSERT_TRUE(vx::qds::SetQuoteField(id.c_str(), field, scaled));
    vx::PumpMessages();
}

// Two strategies of the combination form and the price they are sent at: a
// long straddle's is a sum of premiums, never below zero; a bull call
// spread's a difference, which may be.
struct ComboLegs {
    const char* name;
    UINT strategy;
    std::string leg2;
    int buy2;
    const char* price;
};

class Combo : public CtxEnv {
protected:
    void SetUp() override
    {
        CtxEnv::SetUp();
        Configure();
        deal->SetConnState(static_cast<ConnectState>(2));
        SetUpBar(3);
        ShowWindow(host, SW_SHOW);
        bar->ShowWindow(SW_SHOW);
        bar->ChangeTrade(523);
        vx::PumpMessages();
        ctx = dynamic_cast<CTradeBarOptionM*>(bar->GetActiveTradeDlg());
        ASSERT_NE(ctx, nullptr);
        ctx->HandleAccount("T1", 1, 1);
        vx::PumpMessages();
        s_received.clear();
    }

    virtual void Configure() {}

    // The user picks a strategy and its legs in the combination picker.
    void Pick(UINT strategy, const std::string& id1, int buy1, const std::string& id2, int buy2)
    {
        ASSERT_NE(CStockMgr2::arrOption.GetFutOptSymbolInfo(id1.c_str()), nullptr) << id1;
        ASSERT_NE(CStockMgr2::arrOption.GetFutOptSymbolInfo(id2.c_str()), nullptr) << id2;
        vx::UiScript ui;
        ui.OnDialog([&](HWND h) {
            auto* dlg = dynamic_cast<CSymbolDlgOptionM2*>(CWnd::FromHandlePermanent(h));
            ASSERT_NE(dlg, nullptr);
            ASSERT_EQ(dlg->ClickStrategy(strategy), 1);
            ASSERT_EQ(dlg->ClickLeg(id1.c_str(), buy1), 1) << id1;
            ASSERT_EQ(dlg->ClickLeg(id2.c_str(), buy2), 1) << id2;
            vx::PressButton(h, IDOK);
        });
        Press(ctx, IDC_TB_PICK);
        vx::PumpMessages();
        ASSERT_EQ(ui.Dialogs().size(), 1u);
    }

    // MakeOrder with the check flag; the texts of the boxes it showed.
    std::vector<std::string> Check(COrder& o, int* result = nullptr)
    {
        vx::UiScript ui;
        const int r = ctx->MakeOrder(&o, 1);
        if (result) *result = r;
        return ui.BoxTexts();
    }

    std::string Text(UINT id) const
    {
        CString s;
        ctx->GetDlgItemText(static_cast<int>(id), s);
        return U8(s);
    }

    std::vector<ComboLegs> TwoStrategies()
    {
        ConfirmWithPassword();
        Quote(Opt(23000, true), FLD_ASK, 1500);
        Quote(Opt(23200, true), FLD_BID, 1000);
        Quote(Opt(23000, false), FLD_ASK, 900);
        return {{"order bar's combination form, a long straddle", IDS_STRATEGY_LONG_STRADDLE, Opt(23000, false), 1, "205"},
                {"order bar's combination form, a bull call spread", IDS_STRATEGY_BULL_CALL, Opt(23200, true), 0, "50"}};
    }
    // The form's order button handing on to the send road, the legs picked at
    // each fill, as a face of the typed-number tables.
    vxtest::TypedFace Face(const ComboLegs& l)
    {
        vxtest::TypedFace face = BarFace(l.name, ctx, [this, &l] {
            Pick(l.strategy, Opt(23000, true), 1, l.leg2, l.buy2);
            TypeOver(false, "1");
            TypeOver(true, l.price);
        });
        face.negativePrices = l.buy2 == 0;
        return face;
    }
    void TypeOver(bool price, const char* text)
    {
        CVxtSelectCtrl& field = price ? ctx->m_ctrlPrice : ctx->m_ctrlVol;
        field.SetValueText("");
        vxtest::TypeInto(field.GetEdit()->GetSafeHwnd(), text);
    }

    CTradeBarOptionM* ctx = nullptr;
};

TEST_F(Combo, NetPriceOfTheLegsQuotesWithTheirDecimalsAligned)
{
    // Leg 2 without decimals: its number is scaled to the other leg's one decimal.
    const std::string a = Opt(23000, true), b = Opt(23200, true);
    vx::qds::FindMutable(b.c_str())->decimals = 0;
    CStockKey *k1 = nullptr, *k2 = nullptr;
    ASSERT_TRUE(stocks->GetNewStockKey(a.c_str(), &k1, 1, true));
    ASSERT_TRUE(stocks->GetNewStockKey(b.c_str(), &k2, 1, true));
    std::unique_ptr<CStockKey> own1(k1), own2(k2);
    Quote(a, FLD_BID, 125);  // 12.5
    Quote(a, FLD_ASK, 125);
    Quote(b, FLD_ASK, 30);   // 30
    k1->UpdateQuote();
    k2->UpdateQuote();
    struct Case {
        int s1, s2;
        double net;
    };
    for (const Case& c : {Case{'S', 'B', 17.5}, Case{'B', 'B', 42.5}})
        EXPECT_DOUBLE_EQ(ctx->CalcNetPrice(k1, k2, c.s1, c.s2), c.net) << char(c.s1) << char(c.s2);
    EXPECT_DOUBLE_EQ(ctx->CalcNetPrice(nullptr, k2, 'B', 'B'), 0.0);

    // A leg without its bid gives no net price at all.
    Quote(b, FLD_BID, static_cast<int32_t>(0x80000000u));
    k2->UpdateQuote();
    double net = -1;
    EXPECT_EQ(CTradeBarOptionM::CalcNetPrice(k1, k2, 'B', 'S', net), 0);
    EXPECT_DOUBLE_EQ(ctx->CalcNetPrice(k1, k2, 'B', 'S'), 0.0);
}

TEST_F(Combo, AMissingAskLeavesThePriceEmptyAndTheOrderIsRefused)
{
    Pick(IDS_STRATEGY_LONG_STRADDLE, Opt(23000, true), 1, Opt(23000, false), 1);
    Quote(Opt(23000, false), FLD_ASK, static_cast<int32_t>(0x80000000u));
    ctx->m_ctrlVol.SetValue(1);
    Press(ctx, CTradeBarOptionM::IDC_KIND_LIMIT);
    EXPECT_EQ(U8(ctx->m_ctrlPrice.GetValueText()), "");
    COrder o;
    int r = -1;
    EXPECT_EQ(Check(o, &r), std::vector<std::string>{S(u8"請輸入商品價格")});
    EXPECT_EQ(r, 0);
}

TEST_F(Combo, ChecksInTheirOrder)
{
    COrder o;
    EXPECT_EQ(Check(o), std::vector<std::string>{S(u8"請選擇交易商品")});  // no combination
    EXPECT_EQ(o.eType, NX_DEAL_OPTION_M);
    EXPECT_EQ(o.strAccDeal, "A2");

    // A bull call spread: bought 23000 call, sold 23200 call.
    Pick(IDS_STRATEGY_BULL_CALL, Opt(23000, true), 1, Opt(23200, true), 0);
    struct Case {
        double vol;
        const char8_t* text;
    };
    for (const Case& c : {Case{1.5, u8"數量輸入錯誤"}, Case{0, u8"請輸入商品數量"},
                          Case{250, u8"委託數量超過上限 200 口"}}) {
        ctx->m_ctrlVol.SetValue(c.vol);
        COrder v;
        EXPECT_EQ(Check(v), std::vector<std::string>{S(c.text)}) << c.vol;
    }
    ctx->m_ctrlVol.SetValue(3);
    ctx->m_ctrlPrice.SetValue(12);
    ctx->m_ctrlPrice.SetValueText("12x");
    COrder p;
    EXPECT_EQ(Check(p), std::vector<std::string>{S(u8"委託價格有誤")});

    // Legs on opposite sides: a net price of 0 is accepted.
    ctx->m_ctrlPrice.SetValue(0);
    ctx->m_ctrlPrice.SetValueText("0");
    COrder ok;
    int r = 0;
    EXPECT_TRUE(Check(ok, &r).empty());
    EXPECT_EQ(r, 1);
    EXPECT_EQ(ok.eTT, NX_TT_OPTION_M);
    EXPECT_EQ(ok.ePT, NX_PT_LIMIT);
    EXPECT_EQ(ok.eCond, NX_COND('I'));
    EXPECT_EQ(ok.nVol, 3);
    EXPECT_FALSE(ok.strProdID2.IsEmpty());
    EXPECT_NE(ok.nHolding[0], ok.nHolding[5]);

    // Both legs bought: 0 is refused.
    Pick(IDS_STRATEGY_LONG_STRADDLE, Opt(23000, true), 1, Opt(23000, false), 1);
    ctx->m_ctrlVol.SetValue(1);
    ctx->m_ctrlPrice.SetValue(0);
    ctx->m_ctrlPrice.SetValueText("0");
    COrder zero;
    EXPECT_EQ(Check(zero), std::vector<std::string>{S(u8"請輸入商品價格")});
    // ... and so is a sum of premiums below zero, as a premium below zero is.
    ctx->m_ctrlPrice.SetValue(-5);
    ctx->m_ctrlPrice.SetValueText("-5");
    COrder below;
    EXPECT_EQ(Check(below), std::vector<std::string>{S(u8"委託價格不可為負數")});

    // At market: PT 4 and no price, whatever the field shows.
    Press(ctx, CTradeBarOptionM::IDC_KIND_MARKET);
    EXPECT_EQ(U8(ctx->m_ctrlPrice.GetValueText()), S(u8"市價"));
    COrder market;
    EXPECT_TRUE(Check(market, &r).empty());
    EXPECT_EQ(market.ePT, NX_PT_MARKET);
    EXPECT_EQ(market.fPrice, 0.0);
    // The condition list holds IOC and FOK only; the limit kind keeps what was chosen.
    EXPECT_EQ(ComboTexts(ctx, CTradeBarOptionM::IDC_COND), (std::vector<std::string>{"IOC", "FOK"}));
    SelectCombo(ctx, CTradeBarOptionM::IDC_COND, 1);
    Press(ctx, CTradeBarOptionM::IDC_KIND_LIMIT);
    EXPECT_EQ(U8(ComboText(ctx, CTradeBarOptionM::IDC_COND)), "FOK");
}

// A service whose combinations offer only open and close, on a broker without market sends.
class ComboMasked : public Combo {
    void Configure() override
    {
        SetSection("TradeBarSetting", "<TradeBarSetting><Item Deal='3' Offset='3'/></TradeBarSetting>");
        TradeBarSetting forget;
        deal->GetTradeBarSetting("", NX_DEAL_OPTION_M, forget);  // the next read is the service's afresh
        DealMgrParam p;
        p.nBrokerType = 10;
        deal->SetParam(&p);
    }
};

TEST_F(ComboMasked, OffsetMaskAndBrokerTypeShapeTheForm)
{
    EXPECT_EQ(ComboTexts(ctx, CTradeBarOptionM::IDC_OFFSET), (std::vector<std::string>{S(u8"新倉"), S(u8"平倉")}));
    EXPECT_EQ(U8(ComboText(ctx, CTradeBarOptionM::IDC_OFFSET)), S(u8"新倉"));
    EXPECT_FALSE(ctx->m_btnMarketSend.IsWindowVisible());
    EXPECT_FALSE(ctx->m_chkFollow.IsWindowVisible());
    DealMgrParam plain;
    deal->SetParam(&plain);
}

TEST_F(Combo, WithoutTheCheckFlagAnEmptyFormStillFillsTheOrder)
{
    ctx->m_cbAccount.SetCurSel(-1);
    COrder o;
    EXPECT_EQ(ctx->MakeOrder(&o, 0), 1);
    EXPECT_EQ(o.eType, NX_DEAL_OPTION_M);
    EXPECT_EQ(o.eTT, NX_TT_OPTION_M);
    EXPECT_EQ(o.nHolding[0], 'N');
    EXPECT_EQ(o.nHolding[5], 'N');
    EXPECT_TRUE(o.strAccDeal.IsEmpty());
    EXPECT_EQ(o.fPrice, 0.0);
}

TEST_F(Combo, StrategyPickKeysTheLegsInTheStrategysOrder)
{
    // The margin table's row of TXO: multiplier 50.
    vx::qds::SetInfoRows(12, {{"TXO", "x", "50", "1", "IDX", "75000", "38000", "0", "20000", "N"}});
    CStockKey::SetInfoData(12);
    Quote(Opt(23000, true), FLD_ASK, 1500);
    Quote(Opt(23200, true), FLD_BID, 1000);
    Pick(IDS_STRATEGY_BULL_CALL, Opt(23000, true), 1, Opt(23200, true), 0);
    ASSERT_NE(ctx->GetLegKey(0), nullptr);
    ASSERT_NE(ctx->GetLegKey(1), nullptr);
    // The bull call spread puts the higher strike first.
    EXPECT_EQ(ctx->GetLegKey(0)->GetID(), Opt(23200, true).c_str());
    EXPECT_EQ(ctx->m_nLegSide[0], 'S');
    EXPECT_EQ(ctx->m_nLegSide[1], 'B');
    EXPECT_EQ(ctx->GetBS(), NX_BS('B'));
    EXPECT_EQ(ctx->m_nStrategyID, static_cast<int>(IDS_STRATEGY_BULL_CALL));
    EXPECT_EQ(Text(CTradeBarOptionM::IDC_STRATEGY), S(u8"買權多頭價差"));
    EXPECT_FALSE(Text(CTradeBarOptionM::IDC_LEG1).empty());
    EXPECT_FALSE(ctx->m_strCombo.IsEmpty());
    ASSERT_NE(ctx->GetStrategyObj(), nullptr);
    EXPECT_NE(ctx->GetUnderlyingKey(), nullptr);
    // The limit price is the net of the legs: 150.0 asked less 100.0 bid.
    EXPECT_DOUBLE_EQ(ctx->m_ctrlPrice.GetValue(), 50.0);
    // A premium is estimated for a bought combination.
    EXPECT_EQ(Text(CTradeBarOptionM::IDC_EST_LABEL), S(u8"預估權利金"));
    ctx->m_ctrlVol.SetValue(2);
    ctx->SendMessage(WM_VXT_SELECT_NOTIFY, 1, reinterpret_cast<LPARAM>(ctx->m_ctrlVol.GetSafeHwnd()));
    EXPECT_EQ(U8(ctx->m_gridEstimate.GetGridString(0, 0)), "5,000");  // 50 points x 50 x 2 lots
    // Lots the send refuses are no estimate: "1e2" is not 100 lots' premium.
    TypeOver(false, "1e2");
    vx::PumpMessages();
    EXPECT_EQ(U8(ctx->m_gridEstimate.GetGridString(0, 0)), "");
    TypeOver(false, "2");
    vx::PumpMessages();
    EXPECT_EQ(U8(ctx->m_gridEstimate.GetGridString(0, 0)), "5,000");
    for (int i = 0; i < ctx->m_cbOffset.GetCount(); ++i)
        if (ctx->m_cbOffset.GetItemData(i) == 1) SelectCombo(ctx, CTradeBarOptionM::IDC_OFFSET, i);
    EXPECT_EQ(U8(ctx->m_gridEstimate.GetGridString(0, 0)), "");

    // A cancelled picker changes nothing.
    vx::UiScript ui;
    ui.OnDialog([](HWND h) { vx::PressButton(h, IDCANCEL); });
    Press(ctx, IDC_TB_PICK);
    EXPECT_EQ(ctx->GetLegKey(0)->GetID(), Opt(23200, true).c_str());
}

// The strip of a combination shows both legs with their last prices, bids and
// asks, which the strip's table marks as prices; but a combination's price is
// the net of its legs, so the pointer shows no order cursor over any of them.
TEST_F(Combo, TheStripOfTheLegsShowsNoOrderCursor)
{
    SetQuoteConnection(3);
    for (const std::string& leg : {Opt(23000, true), Opt(23200, true)})
        for (int field : {FLD_LAST, FLD_BID, FLD_ASK}) Quote(leg, field, 1200);
    Pick(IDS_STRATEGY_BULL_CALL, Opt(23000, true), 1, Opt(23200, true), 0);
    ASSERT_EQ(bar->m_listQuote.GetItemCount(), 2);
    for (int row = 0; row < 2; ++row)
        for (int column = 1; column <= 3; ++column) {
            SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column));
            NX_BS side = NX_BS('N');
            ASSERT_NE(bar->IsOrderField(4, ctx->GetLegKey(row), column, nullptr, side), 0);
            EXPECT_EQ(PointAtQuote(row, column), IDC_ARROW_ID);
        }
}

TEST_F(Combo, TakeOverSwapsTheLegsAndKeepsConditionAndMarketKind)
{
    COrder o;
    o.strProdID = Opt(23000, true).c_str();
    o.strProdID2 = Opt(23200, true).c_str();
    o.nHolding[0] = 'B';
    o.nHolding[5] = 'S';
    o.eBS = NX_BS('B');
    o.eCond = NX_COND('F');
    o.eOffset = NX_OFFSET_OPEN;
    o.ePT = NX_PT_MARKET;
    o.nVol = 4;
    EXPECT_EQ(ctx->OnQuotePick(&o, 0, 0), 1);
    ASSERT_NE(ctx->GetLegKey(0), nullptr);
    EXPECT_EQ(ctx->GetLegKey(0)->GetID(), Opt(23200, true).c_str());
    EXPECT_EQ(ctx->GetLegKey(1)->GetID(), Opt(23000, true).c_str());
    EXPECT_EQ(ctx->m_nLegSide[0], 'S');
    EXPECT_EQ(ctx->m_nLegSide[1], 'B');
    EXPECT_EQ(ctx->GetBS(), NX_BS('B'));  // the side of leg 2
    EXPECT_EQ(ctx->m_nStrategyID, static_cast<int>(IDS_STRATEGY_BULL_CALL));
    EXPECT_EQ(ctx->GetPriceKind(), 1);
    EXPECT_EQ(U8(ctx->m_ctrlPrice.GetValueText()), S(u8"市價"));
    EXPECT_EQ(U8(ComboText(ctx, CTradeBarOptionM::IDC_COND)), "FOK");
    EXPECT_EQ(U8(ComboText(ctx, CTradeBarOptionM::IDC_OFFSET)), S(u8"新倉"));
    EXPECT_EQ(ctx->m_ctrlVol.GetValue(), 4);
    EXPECT_TRUE(ctx->m_strLegProduct[0].IsEmpty());  // monthly legs carry no product code

    // An id the options tree does not hold: "無效的商品", nothing else changes.
    COrder bad = o;
    bad.strProdID = "TXO99999A7.TF";
    vx::UiScript ui;
    EXPECT_EQ(ctx->OnQuotePick(&bad, 0, 0), 0);
    EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{S(u8"無效的商品")});
    EXPECT_EQ(ctx->GetLegKey(0)->GetID(), Opt(23200, true).c_str());
    // The saved form without legs comes back silently.
    COrder empty;
    EXPECT_EQ(ctx->OnQuotePick(&empty, 1, 0), 0);
    EXPECT_EQ(ui.BoxTexts().size(), 1u);
}

TEST_F(Combo, WeeklyIndexLegsCarryTheirProductCode)
{
    CSymbolInfoFutOpt* weekly = CStockMgr2::arrOption.GetFutOptSymbolInfo(Opt(23000, true, "TX1").c_str());
    ASSERT_NE(weekly, nullptr);
    CStrikeMonth* month = CStockMgr2::arrOption.GetStrikeMonth(weekly);
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(CTradeBarOptionM::IsWeeklyIndexMonth(month), 1);
    CSymbolInfoFutOpt* monthly = CStockMgr2::arrOption.GetFutOptSymbolInfo(Opt(23000, true).c_str());
    EXPECT_EQ(CTradeBarOptionM::IsWeeklyIndexMonth(CStockMgr2::arrOption.GetStrikeMonth(monthly)), 0);
    COrder o;
    o.strProdID = Opt(23000, true, "TX1").c_str();
    o.strProdID2 = Opt(23000, false, "TX1").c_str();
    o.nHolding[0] = o.nHolding[5] = 'B';
    o.eBS = NX_BS('B');
    o.nVol = 1;
    ctx->OnQuotePick(&o, 0, 0);
    EXPECT_EQ(ctx->m_strLegProduct[0], month->szName);
    EXPECT_EQ(ctx->m_strLegProduct[1], month->szName);
}

TEST_F(Combo, ThePriceFollowsTheLegsQuotesUntilThePriceIsTyped)
{
    Quote(Opt(23000, true), FLD_ASK, 1500);
    Quote(Opt(23000, false), FLD_ASK, 1200);
    Pick(IDS_STRATEGY_LONG_STRADDLE, Opt(23000, true), 1, Opt(23000, false), 1);
    EXPECT_DOUBLE_EQ(ctx->m_ctrlPrice.GetValue(), 270.0);
    ctx->m_chkFollow.SetCheck(BST_CHECKED);
    for (int code : {3, 4, 5, 6}) {
        const int32_t ask = 1300 + code * 10;
        ASSERT_TRUE(vx::qds::SetQuoteField(Opt(23000, false).c_str(), FLD_ASK, ask, code));
        vx::PumpMessages();
        EXPECT_DOUBLE_EQ(ctx->m_ctrlPrice.GetValue(), 150.0 + ask / 10.0) << code;
    }
    // The user's own price: the follow box is unchecked and the price stays.
    ctx->SendMessage(WM_VXT_SELECT_NOTIFY, 256, reinterpret_cast<LPARAM>(ctx->m_ctrlPrice.GetSafeHwnd()));
    EXPECT_EQ(ctx->m_chkFollow.GetCheck(), BST_UNCHECKED);
    Quote(Opt(23000, false), FLD_ASK, 2000);
    EXPECT_DOUBLE_EQ(ctx->m_ctrlPrice.GetValue(), 150.0 + 136.0);
}

TEST_F(Combo, ResetByTheClearMaskAndTheClearButton)
{
    Pick(IDS_STRATEGY_BULL_CALL, Opt(23000, true), 1, Opt(23200, true), 0);
    SelectCombo(ctx, CTradeBarOptionM::IDC_COND, 1);
    ctx->m_ctrlPrice.SetValue(12);
    deal->GetTradeSetting()->SetOPTIONClearType(0);
    ctx->OnOrderSent(2);
    EXPECT_NE(ctx->GetLegKey(0), nullptr);
    EXPECT_EQ(U8(ComboText(ctx, CTradeBarOptionM::IDC_COND)), "FOK");
    EXPECT_DOUBLE_EQ(ctx->m_ctrlPrice.GetValue(), 12.0);

    deal->GetTradeSetting()->SetOPTIONClearType(0x80 | 0x10);
    s_received.clear();
    ctx->OnOrderSent(2);
    vx::PumpMessages();
    EXPECT_EQ(ctx->GetLegKey(0), nullptr);
    EXPECT_EQ(ctx->m_nLegSide[0], 'N');
    EXPECT_EQ(Text(CTradeBarOptionM::IDC_LEG1), "");
    EXPECT_EQ(U8(ComboText(ctx, CTradeBarOptionM::IDC_COND)), "IOC");
    EXPECT_DOUBLE_EQ(ctx->m_ctrlPrice.GetValue(), 12.0);

    Pick(IDS_STRATEGY_BULL_CALL, Opt(23000, true), 1, Opt(23200, true), 0);
    Press(ctx, CTradeBarOptionM::IDC_KIND_MARKET);
    Press(ctx, IDC_TB_CLEAR);
    EXPECT_EQ(ctx->GetLegKey(0), nullptr);
    EXPECT_EQ(ctx->GetLegKey(1), nullptr);
    EXPECT_EQ(ctx->GetPriceKind(), 0);
    EXPECT_EQ(U8(ctx->m_ctrlPrice.GetValueText()), "");
    EXPECT_EQ(Text(CTradeBarOptionM::IDC_STRATEGY), "");
    EXPECT_EQ(ctx->GetBS(), NX_BS('N'));
    EXPECT_FALSE(ctx->m_strCombo.IsEmpty());  // the combination text stays
}

TEST_F(Combo, ACombinationFromTheBarReachesTheBroker)
{
    Quote(Opt(23000, true), FLD_ASK, 1500);
    Quote(Opt(23200, true), FLD_BID, 1000);
    Pick(IDS_STRATEGY_BULL_CALL, Opt(23000, true), 1, Opt(23200, true), 0);
    ctx->m_ctrlVol.SetValue(2);
    s_received.clear();
    s_sendOrders = true;
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    // The confirmation with the trading password, then the send-and-wait dialog.
    svc->future.nValue[0] = 1;  // futures and options orders are confirmed, with the password row
    svc->future.nValue[2] = 1;
    vx::UiScript ui;
    // The confirmation takes the password; the send-and-wait dialog (its status line 650) is closed.
    const auto answer = [](HWND h) {
        if (!GetDlgItem(h, 710) && GetDlgItem(h, 650)) {
            vx::PressButton(h, 8);
            return;
        }
        if (HWND edit = GetDlgItem(h, 710)) SetWindowTextA(edit, "1234");
        vx::PressButton(h, IDOK);
    };
    ui.OnDialog(answer);
    ui.OnDialog(answer);
    Press(ctx, IDC_TB_ORDER);
    vx::PumpMessages();
    ASSERT_EQ(Count(TBC_ORDERS), 1);
    ASSERT_EQ(svc->book.orders.size(), 1u) << (ui.BoxTexts().empty() ? "" : ui.BoxTexts()[0]);
    const auto& b = svc->book.orders[0];
    EXPECT_EQ(b.symbol, Opt(23200, true));
    EXPECT_EQ(b.symbol2, Opt(23000, true));
    EXPECT_EQ(b.vol, 2);
    EXPECT_DOUBLE_EQ(b.price, 50.0);
    EXPECT_EQ(s_received[0].copy[0].dwOFT & 0x81u, 0x01u);  // answered as a new order
}

}  // namespace

namespace {

// The table of typed prices and quantities through the combination form, key
// by key and as the field's text, on both roads with every question answered
// yes: a price below zero is refused for legs on one side (a long straddle)
// and taken for legs on two sides (a bull call spread).
TEST_F(Combo, EveryUnsoundTextTypedKeyByKeyIsRefusedAndNothingIsBooked)
{
    for (const ComboLegs& l : TwoStrategies()) {
        vxtest::ExpectUnsoundTextsRefused(Face(l), *svc);
        EXPECT_EQ(svc->book.orders.back().vol, 1) << l.name;
    }
}

// "+205", " 205", "0205" and "205 " are the price 205, as "+1" and " 1" are
// one lot: the rule's reading decides alone, and a price entered is never
// answered with "請輸入商品價格". Blanks alone are an empty field, not a
// combination at 0.
TEST_F(Combo, ASoundPriceOrQuantityIsBookedHoweverTheRuleLetsItBeWritten)
{
    for (const ComboLegs& l : TwoStrategies()) {
        vxtest::ExpectSoundSpellingsBookedOnBothRoads(Face(l), *svc, l.price, "1");
        EXPECT_DOUBLE_EQ(svc->book.orders.back().price, std::atof(l.price)) << l.name;
    }
}

}  // namespace
