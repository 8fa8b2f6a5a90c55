// The stock order change dialog in both modes: captions, rows and focus, the
// price checks with their messages, what OK writes (and nothing on a refused
// OK), the condition list, the simulated-trading parts and the notice filter.
#include "ChangeTestEnv.h"

#include "confirm/OrderModifyStock.h"
#include "frame/LibEntry.h"
#include "qdproxy/QDSim.h"
#include "ridavuv/StockKey.h"
#include "win/Big5.h"

#include "support/Keys.h"
#include "support/SoundSpellings.h"

namespace changetest {
namespace {

// Runs the stock change dialog modally and checks it from inside and outside. The callback given
// to Run gets the open window, where it reads items by control id, types and presses buttons;
// afterwards the test compares the modal result, the message boxes recorded by ui and the order.
// The dialog works on the caller's COrder through a pointer, and entries land in its user fields.
// The static m_nModifyType picks the mode, 0 for price and 1 for quantity, and is set before a
// dialog is constructed. StockDlg only makes some inherited members reachable for the checks.
struct StockDlg : COrderModifyStock {
    using COrderModifyStock::COrderModifyStock;
    using COrderModifyStock::m_btnModePrice;
    using COrderModifyStock::m_btnModeVol;
    using COrderModifyStock::m_btnPT;
    using COrderModifyStock::m_pStockKey;
};

class StockChangeTest : public ChangeEnv {
protected:
    void TearDown() override
    {
        // The mode is static, so a test that chose quantity mode would otherwise hand it on to the
        // next one, and several tests rely on price mode without setting it.
        COrderModifyStock::m_nModifyType = 0;
        ChangeEnv::TearDown();
    }
    COrder Order()
    {
        // 5000 shares with 1000 filled leave 4000 open. At 1000 shares a lot that is the 5 ordered
        // and 4 open lots the tests look for.
        COrder o = StockOrder("2330.TW", 5000, 1060);
        o.strProdName = "台積電";
        o.nVolMatch = 1000;
        return o;
    }
    // Call this before constructing the dialog. The section is replaced first and the service
    // activated afterwards, since it is the activation that reads the new value.
    void SimTrading(int enableSim)
    {
        CString xml;
        xml.Format("<TradeDefault EnableSim='%d'/>", enableSim);
        svc->sections["TradeDefault"] = vx::big5::ToUtf16(xml.view());
        deal->SetActService(0);  // the service's defaults are read again
    }
};

TEST_F(StockChangeTest, QuantityModeShowsOnlyTheCancelRowAndWritesOnlyTheQuantity)
{
    COrderModifyStock::m_nModifyType = 1;
    COrder o = Order();
    StockDlg dlg(&o, nullptr);
    INT_PTR result = Run(dlg, [&](HWND h) {
        EXPECT_EQ(WindowText(h), U8(u8"改量 [A1-stock]"));
        EXPECT_TRUE(dlg.m_btnModeVol.GetChecked());
        EXPECT_FALSE(dlg.m_btnModePrice.GetChecked());
        // Each mode disables one of the pair 743 and 744: this one here, 743 in price mode.
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, 744)));
        for (int id : {661, 713, 50911}) EXPECT_TRUE(ItemVisible(h, id)) << id;
        for (int id : {691, 794, 660, 793, 746, 714, 50955, 792}) EXPECT_FALSE(ItemVisible(h, id)) << id;
        EXPECT_EQ(GetFocus(), GetDlgItem(h, 713));
        EXPECT_EQ(ItemText(h, 650), U8(u8"整股現股買進"));
        EXPECT_EQ(ItemText(h, 668), U8(u8"原委託數量"));
        EXPECT_EQ(ItemText(h, 655), U8(u8"5 張"));
        // The entry starts at everything still open: 5 lots ordered less 1 filled.
        EXPECT_EQ(ItemText(h, 713), "4");
        EXPECT_EQ(ItemText(h, 659), U8(u8"1060元 4張"));  // not simulated: no condition word
        // Each refused OK leaves the dialog open for the next entry. The order matters, because
        // the three expected box texts are compared as a sequence: empty, then 5 (above the 4 open
        // lots), then 0.
        for (const char* entry : {"", "5", "0"}) {
            Type(h, 713, entry);
            vx::PressButton(h, IDOK);
        }
        EXPECT_EQ(o.nVolUserCancel, 0);
        Type(h, 713, "3");
        vx::PressButton(h, IDOK);
    });
    EXPECT_EQ(ui->BoxTexts(), (std::vector<std::string>{U8(u8"請輸入取消數量"), U8(u8"數量錯誤 (1 ~ 4)"),
                                                        U8(u8"取消數量不得為0")}));
    EXPECT_EQ(result, IDOK);
    // The entry is in lots and the order in shares, so 3 becomes 3000. The price fields keep their
    // initial values in this mode.
    EXPECT_EQ(o.nVolUserCancel, 3000);
    EXPECT_EQ(o.UserPrice, 0);
    EXPECT_EQ(o.eUserPT, NX_PT_LIMIT);
}

TEST_F(StockChangeTest, PriceChecksExplainAndANewPriceIsWrittenOnlyOnOk)
{
    COrder o = Order();
    StockDlg dlg(&o, nullptr);
    struct Case { const char* typed; std::string message; };
    // The messages are converted to Big5 because they are compared with the box's text member;
    // tests that use utf8 compare the literal directly. "nan" has its own case since a NaN
    // compares false with every bound, so range checks alone would not catch it.
    const Case refused[] = {
        {"abc", vx::big5::FromUtf8(U8(u8"委託價格有誤"))},
        {"0", vx::big5::FromUtf8(U8(u8"委託價格有誤"))},
        {"1060", vx::big5::FromUtf8(U8(u8"修改價格與原委託相同"))},
        // Refused with its message, never offered as a question whose Yes writes it.
        {"-5", vx::big5::FromUtf8(U8(u8"委託價格不可為負數"))},
        {"nan", vx::big5::FromUtf8(U8(u8"委託價格有誤"))},
    };
    INT_PTR result = Run(dlg, [&](HWND h) {
        EXPECT_EQ(WindowText(h), U8(u8"改價 [A1-stock]"));
        EXPECT_TRUE(dlg.m_btnModePrice.GetChecked());
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, 743)));
        for (int id : {691, 794, 660, 793, 792}) EXPECT_TRUE(ItemVisible(h, id)) << id;
        for (int id : {661, 713, 746, 747, 750, 714, 50955}) EXPECT_FALSE(ItemVisible(h, id)) << id;
        // Control 691 is a composite: the focus sits on the edit inside it, so the parent of the
        // focused window is compared.
        EXPECT_EQ(GetParent(GetFocus()), GetDlgItem(h, 691));
        EXPECT_EQ(ItemText(h, 668), U8(u8"原委託張數"));
        EXPECT_EQ(ItemText(h, 658), U8(u8"4 張"));
        EXPECT_EQ(ItemText(h, 660), U8(u8"1060元"));
        for (const Case& c : refused) {
            Type(h, 691, c.typed);
            vx::PressButton(h, IDOK);
            // back() on an empty list is undefined, so a missing box has to end the callback here.
            ASSERT_FALSE(ui->Boxes().empty());
            EXPECT_EQ(ui->Boxes().back().text, c.message) << c.typed;
        }
        EXPECT_EQ(o.UserPrice, 0);
        Type(h, 691, "1065");
        vx::PressButton(h, IDOK);
    });
    // One box for each refused entry and none for 1065, which is accepted without a question.
    EXPECT_EQ(ui->Boxes().size(), std::size(refused));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(o.eUserPT, NX_PT_LIMIT);
    EXPECT_EQ(o.UserPrice, 1065);
    // The order's own price kind is left alone; the new kind goes to eUserPT.
    EXPECT_EQ(o.ePT, NX_PT_LIMIT);
    EXPECT_EQ(o.nVolUserCancel, 4000);  // the hidden quantity entry: all that is open
    EXPECT_EQ(o.eUserCond, NX_COND_NONE);  // not simulated trading: the condition stays
}

// The new price typed key by key is read as every form reads a price:
// "+1065", " 1065", "01065" and "1065 " are 1065, never answered with
// "請輸入商品價格"; "+1060" is the order's own price; blanks alone are an
// empty field.
TEST_F(StockChangeTest, ANewPriceIsReadAsEveryFormReadsOneHoweverItIsWritten)
{
    // Clears the edit, which is child 1 of the price control, and then types into it, so the text
    // arrives as keystrokes and not as one finished string.
    const auto typeOver = [](HWND h, const std::string& text) {
        HWND edit = GetDlgItem(GetDlgItem(h, 691), 1);
        SetWindowTextA(edit, "");
        vxtest::TypeInto(edit, text.c_str());
    };
    for (const std::string& typed : vxtest::SoundSpellings("1065")) {
        // A fresh order for each spelling, because an accepted OK writes the price into it and
        // would hide a later failure.
        COrder o = Order();
        StockDlg dlg(&o, nullptr);
        // ui lives through the whole loop, so boxes are counted against this starting value. The
        // back() in the failure text below is evaluated only when the counts differ.
        const size_t boxes = ui->Boxes().size();
        EXPECT_EQ(Run(dlg, [&](HWND h) {
            typeOver(h, typed);
            vx::PressButton(h, IDOK);
        }), IDOK) << "\"" << typed << "\"";
        EXPECT_EQ(ui->Boxes().size(), boxes) << "\"" << typed << "\": " << ui->Boxes().back().utf8;
        EXPECT_EQ(o.UserPrice, 1065) << "\"" << typed << "\"";
        EXPECT_EQ(o.eUserPT, NX_PT_LIMIT);
    }
    struct Case { const char* typed; const char8_t* message; };
    // The callback ends with the dialog still open after the refusal, so the IDCANCEL result shows
    // that OK did not close it.
    for (const Case& c : {Case{"+1060", u8"修改價格與原委託相同"}, Case{"  ", u8"請輸入商品價格"}}) {
        COrder o = Order();
        StockDlg dlg(&o, nullptr);
        EXPECT_EQ(Run(dlg, [&](HWND h) {
            typeOver(h, c.typed);
            vx::PressButton(h, IDOK);
            ASSERT_FALSE(ui->Boxes().empty()) << "\"" << c.typed << "\"";
            EXPECT_EQ(ui->Boxes().back().utf8, U8(c.message)) << "\"" << c.typed << "\"";
        }), IDCANCEL);
        EXPECT_EQ(o.UserPrice, 0) << "\"" << c.typed << "\"";
    }
}

// A pre-order of three lots, one of them cancelled: in price mode the rows
// read as they add up (three ordered, one cancelled, two open to a change);
// the quantity mode shows what is left as the current order.
TEST_F(StockChangeTest, PreOrderRowsAddUpInBothModes)
{
    struct Case { int mode; std::string label, value; };
    const Case cases[] = {{0, U8(u8"原委託張數"), U8(u8"3 張")}, {1, U8(u8"目前委託數量"), U8(u8"2 張")}};
    for (const Case& c : cases) {
        COrderModifyStock::m_nModifyType = c.mode;
        COrder o = StockOrder("2330.TW", 3000, 1060);
        o.nVolCancel = 1000;
        // The value 2 makes this a pre-order; the condition list test uses the same one.
        o.dwOFT = 2;
        StockDlg dlg(&o, nullptr);
        Run(dlg, [&](HWND h) {
            EXPECT_EQ(ItemText(h, 668), c.label) << c.mode;
            EXPECT_EQ(ItemText(h, 655), c.value) << c.mode;
            if (c.mode == 0) {
                EXPECT_EQ(ItemText(h, 657), U8(u8"1 張"));
                EXPECT_EQ(ItemText(h, 658), U8(u8"2 張"));
            }
            vx::PressButton(h, IDCANCEL);
        });
    }
}

TEST_F(StockChangeTest, PriceOffTheTickGridIsAskedAbout)
{
    for (int answer : {IDNO, IDYES}) {
        // A new script for each answer starts with no recorded boxes, so the count of one and
        // Boxes()[0] belong to this round.
        ui = std::make_unique<vx::UiScript>();
        ui->Answer(answer);
        COrder o = Order();
        StockDlg dlg(&o, nullptr);
        INT_PTR result = Run(dlg, [&](HWND h) {
            Type(h, 691, "1062");  // ticks are 5 above 1000
            vx::PressButton(h, IDOK);
        });
        ASSERT_EQ(ui->Boxes().size(), 1u);
        EXPECT_EQ(ui->Boxes()[0].utf8, U8(u8"委託價格有誤\n請確定是否送出"));
        // Yes sends 1062 exactly as typed, not moved to 1060 or 1065. No returns to the open
        // dialog with nothing written, and the run then ends as cancelled.
        EXPECT_EQ(result, answer == IDYES ? IDOK : IDCANCEL);
        EXPECT_EQ(o.UserPrice, answer == IDYES ? 1062 : 0);
    }
}

// A fixed-price session order trades at the day's close: in price mode the
// dialog shows its price as 定價 with nothing open to a price change, offers
// no new price and no OK (neither the button nor Enter sends anything), and
// Cancel closes it with the order untouched; its quantity may still be
// reduced in quantity mode.
TEST_F(StockChangeTest, AFixedPriceOrderOffersNoNewPriceButItsQuantityMayBeReduced)
{
    // Builds the same unfilled three-lot order for both modes, with price 0 because the trade type
    // decides the price.
    auto fixed = [this] {
        COrder o = StockOrder("2330.TW", 3000, 0);
        o.eTT = NX_TT_FIXED;
        o.strProdName = "台積電";
        return o;
    };
    COrder o = fixed();
    StockDlg dlg(&o, nullptr);
    EXPECT_EQ(Run(dlg, [&](HWND h) {
        EXPECT_EQ(WindowText(h), U8(u8"改價 [A1-stock]"));
        EXPECT_EQ(ItemText(h, 660), U8(u8"定價"));
        EXPECT_EQ(ItemText(h, 659), U8(u8"定價 3張"));
        EXPECT_EQ(ItemText(h, 792), U8(u8"可改價張數"));
        EXPECT_EQ(ItemText(h, 658), U8(u8"0 張"));
        for (int id : {794, 660, 792, 658}) EXPECT_TRUE(ItemVisible(h, id)) << id;
        for (int id : {691, 793, 746, 713, 714}) EXPECT_FALSE(ItemVisible(h, id)) << id;
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, IDOK)));
        EXPECT_EQ(GetFocus(), GetDlgItem(h, IDCANCEL));
        vx::PressButton(h, IDOK);
        // Sent straight to the dialog, this does not depend on the button being disabled, so the
        // OK handler itself has to refuse.
        SendMessageA(h, WM_COMMAND, IDOK, 0);  // Enter
        EXPECT_TRUE(IsWindowVisible(h));
    }), IDCANCEL);
    EXPECT_TRUE(ui->Boxes().empty());
    EXPECT_EQ(o.UserPrice, 0);
    EXPECT_EQ(o.eUserPT, NX_PT_LIMIT);
    EXPECT_EQ(o.ePT, NX_PT_LIMIT);
    EXPECT_EQ(o.nVolUserCancel, 0);

    // Switched only after the first dialog has closed and before the second is constructed.
    COrderModifyStock::m_nModifyType = 1;
    COrder reduced = fixed();
    StockDlg reduce(&reduced, nullptr);
    EXPECT_EQ(Run(reduce, [&](HWND h) {
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDOK)));
        Type(h, 713, "1");
        vx::PressButton(h, IDOK);
    }), IDOK);
    EXPECT_EQ(reduced.nVolUserCancel, 1000);
}

TEST_F(StockChangeTest, LimitUpOrderKeepsItsKindUntilAPriceIsTyped)
{
    COrder o = Order();
    o.ePT = NX_PT_UP;
    // A limit-up order carries its price in the kind, so the number is 0. OK without typing is
    // accepted here and writes the kind with price 0, whereas retyping a limit order's own price
    // is refused.
    o.fPrice = 0;
    StockDlg first(&o, nullptr);
    EXPECT_EQ(Run(first, [&](HWND h) {
        EXPECT_TRUE(first.m_btnPT[1].GetChecked());
        EXPECT_EQ(ItemText(h, 660), U8(u8"漲停"));
        vx::PressButton(h, IDOK);
    }), IDOK);
    EXPECT_EQ(o.eUserPT, NX_PT_UP);
    EXPECT_EQ(o.UserPrice, 0);
    EXPECT_EQ(o.ePT, NX_PT_UP);

    COrder typed = Order();
    typed.ePT = NX_PT_UP;
    typed.fPrice = 0;
    StockDlg second(&typed, nullptr);
    EXPECT_EQ(Run(second, [&](HWND h) {
        Type(h, 691, "1070");
        // Typing a number moves the choice from the limit-up button to the limit button at once,
        // before OK is pressed.
        EXPECT_TRUE(second.m_btnPT[0].GetChecked());
        vx::PressButton(h, IDOK);
    }), IDOK);
    EXPECT_EQ(typed.eUserPT, NX_PT_LIMIT);
    EXPECT_EQ(typed.UserPrice, 1070);
}

TEST_F(StockChangeTest, SimulatedTradingShowsTheEnteredPriceKindAndWritesTheCondition)
{
    SimTrading(4);
    COrder o = Order();
    StockDlg dlg(&o, nullptr);
    EXPECT_EQ(Run(dlg, [&](HWND h) {
        EXPECT_TRUE(ItemVisible(h, 746));
        // The same order without simulated trading reads the same but has no condition word at the
        // end.
        EXPECT_EQ(ItemText(h, 659), U8(u8"1060元 4張 ROD"));
        Type(h, 691, "1065");
        vx::PressButton(h, IDOK);
    }), IDOK);
    // Nobody touched the condition list: the ROD it shows is written on OK. Without simulated
    // trading this field stays NX_COND_NONE.
    EXPECT_EQ(o.eUserCond, NX_COND_ROD);
}

TEST_F(StockChangeTest, ConditionListFollowsFillsAndPreOrders)
{
    struct Case { int match; DWORD oft; std::vector<std::string> items; };
    const Case cases[] = {
        {0, 0, {"ROD", "IOC", "FOK"}},
        {1000, 0, {"ROD", "IOC"}},  // partly filled: no fill-or-kill
        {0, 2, {"ROD"}},
    };
    for (const Case& c : cases) {
        COrder o = Order();
        // Order() comes with 1000 shares filled, so the cases with 0 must overwrite it, and before
        // the dialog is constructed.
        o.nVolMatch = c.match;
        o.dwOFT = c.oft;
        StockDlg dlg(&o, nullptr);
        Run(dlg, [&](HWND h) { EXPECT_EQ(ComboItems(h, 50955), c.items) << c.match << " " << c.oft; });
    }
}

TEST_F(StockChangeTest, OtherMarketsAreRefusedBeforeShowing)
{
    COrder o = FutureOrder("TXFA7.TF", 2, 23000);
    StockDlg dlg(&o, nullptr);
    // DoModal is called directly, as no window appears for a callback to work on; the empty dialog
    // record confirms that.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(ui->Dialogs().empty());
}

TEST_F(StockChangeTest, EmergingOrderBelowOneLotIsAnOddLotOrder)
{
    COrder o = StockOrder("6741.TE", 300, 120);
    o.eType = static_cast<NX_DEAL>(5);
    o.eETT = static_cast<NX_ETT>(0);
    StockDlg dlg(&o, nullptr);
    // 300 shares are less than a lot of 1000. The constructor alone changes the caller's order
    // from 0 to 1; the dialog is never run.
    EXPECT_EQ(o.eETT, 1);
}

TEST_F(StockChangeTest, OnlyNoticesForItsOwnSymbolRefreshTheInstrument)
{
    COrder o = Order();
    StockDlg dlg(&o, nullptr);
    Run(dlg, [&](HWND h) {
        ASSERT_NE(dlg.m_pStockKey, nullptr);
        // Moves the quote at its source only. The dialog's key must keep its old value until a
        // notice for its own symbol arrives.
        ASSERT_TRUE(vx::qds::MoveQuote("2330.TW", 107500));
        const char other[32] = "2317.TW";  // a notice body: the id in a 20-byte field
        // SendMessage returns only after the notice is handled, so passing the address of a local
        // array is enough. The initialiser fills the rest of the 32 bytes with zeros, which covers
        // the whole id field.
        SendMessageA(h, WM_USER + 100, 3, reinterpret_cast<LPARAM>(other));
        // Shows that neither the moved quote nor another symbol's notice refreshed the key;
        // without it the last check could pass for the wrong reason.
        EXPECT_NE(dlg.m_pStockKey->GetField(FLD_LAST), 107500);
        const char own[32] = "2330.TW";
        SendMessageA(h, WM_USER + 100, 3, reinterpret_cast<LPARAM>(own));
        EXPECT_EQ(dlg.m_pStockKey->GetField(FLD_LAST), 107500);
    });
}

}  // namespace
}  // namespace changetest
