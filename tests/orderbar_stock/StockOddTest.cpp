// The odd-lot stock context where it differs from the board-lot one, and the
// road of an order from each stock context through the host's send, the
// confirmation and the wait dialog to the simulated broker.
#include "StockTestEnv.h"

#include "support/TypedNumbers.h"

#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "vxcommon/UiScript.h"
#include "win/DC.h"
#include "win/MessageLoop.h"

namespace stocktest {
namespace {

// Intraday works through deal and Entries through ctx, so Entries needs a successful Show first.
class OddTest : public StockCtxTest {
protected:
    // Reads the whole record before writing it back, so the other defaults keep their values. The
    // tests call this before Show, or refill the combo afterwards.
    void Intraday(int on)
    {
        TradeDefaultSetting rec;
        deal->GetTradeDefault(rec);
        rec.IntradayOddLot = on;
        deal->SetTradeDefault(rec);
    }
    // Collects the item data in list order, so comparing with {11, 1} checks the order of the
    // types as well as their presence.
    std::vector<int> Entries()
    {
        std::vector<int> out;
        for (int i = 0; i < ctx->m_cbTradeType.GetCount(); ++i)
            out.push_back(static_cast<int>(ctx->m_cbTradeType.GetItemData(i)));
        return out;
    }
};

TEST_F(OddTest, TheTradeTypesFollowTheIntradayFlagAndANewContextStartsOnTheFirst)
{
    ASSERT_NE(Show(527), nullptr);
    auto* odd = dynamic_cast<CTradeBarStockOdd*>(ctx);
    ASSERT_NE(odd, nullptr);
    // Nothing has called Intraday yet, so this also relies on the flag being off by default.
    EXPECT_EQ(Entries(), (std::vector<int>{1}));
    EXPECT_EQ(odd->CurrentTradeType(), 1);
    Intraday(1);
    ctx->FillTradeTypeCombo();
    EXPECT_EQ(Entries(), (std::vector<int>{11, 1}));
    EXPECT_EQ(odd->CurrentTradeType(), 11);
    EXPECT_EQ(Utf8(ctx->m_strStatus), U8(u8"證券零股交易 - 快捷下單"));
    // Odd lots: cash only, no market price, the condition fixed.
    EXPECT_FALSE(ctx->m_btnOrderType[1].IsWindowEnabled());
    EXPECT_FALSE(ctx->m_btnOrderType[2].IsWindowEnabled());
    EXPECT_FALSE(ctx->m_btnPriceKind[4].IsWindowEnabled());
    EXPECT_FALSE(ctx->m_cbCond.IsWindowEnabled());
    // Restoring a trade type that is not listed changes nothing; 4 takes the first.
    Intraday(0);
    ctx->FillTradeTypeCombo();
    EXPECT_EQ(ctx->RestoreSwitchState(11), 0);
    EXPECT_EQ(ctx->RestoreSwitchState(4), 1);
    EXPECT_EQ(ctx->GetTradeType(), 1);
    // Without a selection the form counts as intraday.
    ctx->m_cbTradeType.SetCurSel(-1);
    // The list holds just 1 at this point, so the 11 is a fallback and does not come from the
    // combo.
    EXPECT_EQ(odd->CurrentTradeType(), 11);
    // Bar mode 4 offers the board lot only.
    ctx->m_nBarMode = 4;
    ctx->FillTradeTypeCombo();
    EXPECT_EQ(Entries(), (std::vector<int>{0}));
}

TEST_F(OddTest, AnOddLotOrderCarriesSharesCashAndItsTradeType)
{
    // Set before Show, so the new context lists 11 first and Show's default kept value of 4
    // selects it.
    Intraday(1);
    ASSERT_NE(Show(527), nullptr);
    Form("2330", 35, "1060", 'S');
    // The tick is put straight into the control, so MakeOrder meets a sell order with the box
    // checked and must still answer cash.
    ctx->m_btnSellFirst.SetCheck(BST_CHECKED);
    COrder o;
    ASSERT_EQ(ctx->MakeOrder(&o, 1), 1);
    EXPECT_EQ(o.eTT, NX_TT_ODD_INTRADAY);
    EXPECT_EQ(o.eOT, NX_OT_CASH);  // never sell first in odd lots
    EXPECT_EQ(o.nVol, 35);
    // The box is still ticked here; this call has to clear it as well as disable it.
    ctx->UpdateSellFirst();
    EXPECT_FALSE(ctx->m_btnSellFirst.IsWindowEnabled());
    EXPECT_EQ(ctx->m_btnSellFirst.GetCheck(), BST_UNCHECKED);
    // The default quantity is in shares.
    deal->GetTradeSetting()->GetTPSettingType(NX_DEAL_STOCK)->SetDefShares(50);
    ctx->ApplyDefaultVolume(0, 1, 0);
    EXPECT_DOUBLE_EQ(ctx->m_ctrlVol.GetValue(), 50);
    // A carried-in margin order of trade type 11 falls back to cash.
    COrder in;
    in.eType = NX_DEAL_STOCK;
    in.strProdID = "2330.TW";
    in.eTT = NX_TT_ODD_INTRADAY;
    in.eOT = NX_OT_MARGIN;
    in.eBS = NX_BS('B');
    in.nVol = 20;
    // The order brings its own quantity, so 20 must replace the default of 50 applied above.
    ctx->OnQuotePickSymbol(&in, 0, 0);
    EXPECT_EQ(ctx->GetOrderType(NX_TT_NONE), NX_OT_CASH);
    EXPECT_FALSE(ctx->m_btnOrderType[1].IsWindowEnabled());
    EXPECT_EQ(ctx->m_cbCond.GetCurSel(), 0);
    EXPECT_DOUBLE_EQ(ctx->m_ctrlVol.GetValue(), 20);
}

TEST_F(OddTest, TheIntradayContextPaintsItsMarkOnTheOddLotGround)
{
    Intraday(1);
    ASSERT_NE(Show(527), nullptr);
    CRect rc;
    ctx->GetClientRect(&rc);
    CClientDC dc(ctx);
    ctx->PaintSideMarker(&dc);
    EXPECT_EQ(dc.GetPixel(2, 2), GetColor(82));
    // This point lies 2 pixels in from the right edge and 20 above mid-height, where the mark
    // covers the ground.
    EXPECT_EQ(dc.GetPixel(rc.right - 2, rc.top + rc.Height() / 2 - 20), RGB(255, 250, 205));
    ctx->RestoreSwitchState(1);
    // Paints over the first result on the same DC, so the ground must cover the mark left there
    // for the last check to hold.
    ctx->PaintSideMarker(&dc);
    EXPECT_EQ(dc.GetPixel(rc.right - 2, rc.top + rc.Height() / 2 - 20), GetColor(82));
}

// One order's way to the broker: vol is what the form receives, shares what must be booked. For
// the board lot 2 becomes 2000, while the odd lot keeps 35 as 35.
struct RoadCase {
    const char* name;
    UINT market;
    int intraday;
    double vol;
    int shares;
    NX_TT tt;
};

TEST_F(OddTest, AnOrderFromTheBarGoesThroughConfirmationToTheBroker)
{
    const RoadCase cases[] = {
        {"listed stock, board lot", 520, 0, 2, 2000, NX_TT_STOCK},
        {"intraday odd lot", 527, 1, 35, 35, NX_TT_ODD_INTRADAY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Intraday(c.intraday);
        ASSERT_NE(Show(c.market), nullptr);
        // Both cases share one fixture and one book, so the second starts with the first case's
        // order already in it. Counting from here makes the check below expect exactly one more.
        const size_t before = svc->book.orders.size();
        // From here HostProc submits what the bar hands over. A failed ASSERT skips the reset at
        // the end of the loop, but SetUp clears the flag again for the next test.
        s_send = true;
        // The answers must be in place before Click, because the dialogs open while the click and
        // the pump after it are running.
        vx::UiScript ui;
        ui.OnDialog([](HWND dlg) { vx::PressButton(dlg, IDOK); });    // the confirmation
        ui.OnDialog([](HWND dlg) {                                     // the wait dialog
            // Handles whatever is already queued while the dialog is still open, and only then
            // sends it IDOK.
            vx::PumpMessages();
            SendMessageA(dlg, WM_COMMAND, IDOK, 0);
        });
        Form("2330", c.vol, "1060", 'B');
        Click(IDC_TB_ORDER);
        vx::PumpMessages();
        EXPECT_EQ(s_sendResult, 1);
        // No message box is expected on this road, so the text of each one is reported as a
        // failure.
        for (const auto& t : ui.BoxTexts()) ADD_FAILURE() << t;
        // Asks for one dialog, not two, so a run in which the wait dialog never opens still
        // passes.
        EXPECT_GE(ui.Dialogs().size(), 1u);
        // Must be an ASSERT, since back() on an empty book would be undefined.
        ASSERT_EQ(svc->book.orders.size(), before + 1);
        const auto& booked = svc->book.orders.back();
        EXPECT_EQ(booked.vol, c.shares);
        EXPECT_EQ(static_cast<int>(booked.tt), static_cast<int>(c.tt));
        s_send = false;
    }
}

TEST_F(OddTest, TypedNumbersThatAreNotPlainOrBelowZeroAreRefusedInOddLots)
{
    Intraday(1);
    ASSERT_NE(Show(527), nullptr);
    for (const vxtest::TypedNumber& t : vxtest::kUnsoundTypedNumbers) {
        // Refills every field each round, so the bad text of the previous round is gone. The sound
        // order built next shows that a refusal comes from the one field replaced after it.
        Form("2330", 35, "1060", 'B');
        COrder sound;
        ASSERT_EQ(ctx->MakeOrder(&sound, 1), 1);
        vx::UiScript ui;
        (t.price ? ctx->m_ctrlPrice : ctx->m_ctrlVol).SetValueText(t.text);
        COrder o;
        EXPECT_EQ(ctx->MakeOrder(&o, 1), 0) << t.text;
        // Exactly one box with the expected message: a second box, or none, fails as well.
        EXPECT_EQ(ui.BoxTexts(), std::vector<std::string>{U8(t.message)}) << (t.price ? "price " : "quantity ") << t.text;
    }
    EXPECT_TRUE(svc->book.orders.empty());
}

}  // namespace
}  // namespace stocktest
