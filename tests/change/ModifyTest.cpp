// The quantity-reduction and overseas change dialogs: summary, checks and
// their messages, what OK writes and what a refused OK or a cancel leaves.
#include "ChangeTestEnv.h"

#include "confirm/OrderModify.h"
#include "confirm/OrderModifyHK.h"
#include "frame/DealRecords.h"
#include "frame/LibEntry.h"

namespace changetest {
namespace {

// Needs no setup beyond ChangeEnv's. Each test builds an order, lets a callback play the user
// while Run has the dialog open, then checks the boxes and the order. Entries are in display units
// and order fields in single shares or contracts; GetVolUnit is the factor between them.
class ModifyTest : public ChangeEnv {};

TEST_F(ModifyTest, NothingLeftToCancelNeverShows)
{
    COrder o = StockOrder("2330.TW", 10, 25.5);
    // 10 ordered less 10 filled leaves 0, so DoModal must return before it creates a window.
    o.nVolMatch = 10;
    COrderModify dlg(&o, nullptr);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(ui->Dialogs().empty());
}

TEST_F(ModifyTest, QuantityChecksRefuseWithTheirMessagesAndWriteOnlyOnOk)
{
    COrder o = StockOrder("2330.TW", 5000, 25.5);
    // 5000 less 2000 filled leaves 3000 shares, which is 3 lots at a unit of 1000. That is where
    // the "1 ~ 3" in the messages comes from.
    o.nVolMatch = 2000;
    // An accepted entry is written as a multiple of 1000, so 7 can only survive if nothing was
    // written.
    o.nVolUserCancel = 7;  // whatever the caller had
    ASSERT_EQ(o.GetVolUnit(), 1000);
    COrderModify dlg(&o, nullptr);
    struct Case { const char* entry; std::string message; };
    // Empty, zero and negative entries have messages of their own; the others fall to the range
    // message. The twenty-digit entry exceeds 64 bits and must be refused, not wrapped into a
    // small number that fits the range.
    const Case refused[] = {
        {"", U8(u8"請輸入取消數量")},
        {"4", U8(u8"數量錯誤 (1 ~ 3)")},
        {"0", U8(u8"取消數量不得為0")},
        {"ab", U8(u8"數量錯誤 (1 ~ 3)")},  // not a number: the range, not the zero message
        // Read as every order form reads a quantity: only plain whole numbers.
        {"1e0", U8(u8"數量錯誤 (1 ~ 3)")},
        {"1e2", U8(u8"數量錯誤 (1 ~ 3)")},
        {"0x2", U8(u8"數量錯誤 (1 ~ 3)")},
        {"2abc", U8(u8"數量錯誤 (1 ~ 3)")},
        {"1,000", U8(u8"數量錯誤 (1 ~ 3)")},
        {"1.5", U8(u8"數量錯誤 (1 ~ 3)")},
        {"99999999999999999999", U8(u8"數量錯誤 (1 ~ 3)")},
        {"-2", U8(u8"委託數量不可為負數")},
    };
    INT_PTR result = Run(dlg, [&](HWND h) {
        EXPECT_EQ(WindowText(h), U8(u8"改量 [A1-stock]"));
        EXPECT_EQ(ItemText(h, 659), U8(u8"25.5元 5張"));
        EXPECT_EQ(ItemText(h, 660), U8(u8"原委託張數: "));
        EXPECT_EQ(ItemText(h, 654), U8(u8"5 張"));
        EXPECT_EQ(ItemText(h, 655), U8(u8"2 張"));
        EXPECT_EQ(ItemText(h, 653), "X0001");
        EXPECT_EQ(ItemText(h, 710), "3");  // the spin starts at the most that can go
        EXPECT_EQ(GetFocus(), GetDlgItem(h, 710));
        // One dialog takes all the entries, since a refused OK leaves it open. The order is
        // checked after each press, so a write is pinned to the entry that caused it.
        for (const Case& c : refused) {
            Type(h, 710, c.entry);
            vx::PressButton(h, IDOK);
            ASSERT_FALSE(ui->Boxes().empty());
            EXPECT_EQ(ui->Boxes().back().utf8, c.message) << c.entry;
            EXPECT_EQ(o.nVolUserCancel, 7) << c.entry;
        }
        Type(h, 710, "2");
        vx::PressButton(h, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    // 2 lots typed, times the unit of 1000.
    EXPECT_EQ(o.nVolUserCancel, 2000);
    // One box for each refused entry, and none for the accepted one.
    EXPECT_EQ(ui->Boxes().size(), std::size(refused));
}

// Makes the symbol label public so that a test can read the font height the dialog settled on.
struct ModifyDlg : COrderModify {
    using COrderModify::COrderModify;
    using COrderModify::m_stcSymbol;
};

TEST_F(ModifyTest, LargeQuantitiesKeepTheirSpinPositionAndLongSymbolsShrink)
{
    // 200000 does not fit in 16 bits: cut to that width it would read 3392 (200000 - 3 x 65536).
    // With a unit of 1 the spin has to hold the full number.
    COrder o = StockOrder("2330.TW", 200000, 25.5);
    o.eTT = NX_TT_ODD;  // counted in shares
    o.strProdName = "台積電台積電台積電台積電台積電台積電台積電台積電台積電台積電台積電";
    ASSERT_EQ(o.GetVolUnit(), 1);
    ModifyDlg dlg(&o, nullptr);
    Run(dlg, [&](HWND h) {
        EXPECT_EQ(ItemText(h, 710), "200000");  // beyond 16 bits
        // The long name does not fit at the normal size, so the dialog must have chosen a height
        // below 16.
        EXPECT_LT(dlg.m_stcSymbol.m_nHeight, 16);
    });
}

TEST_F(ModifyTest, ZeroIsRefusedForBrokerTenToo)
{
    // Everything but the broker type is zero, so that type is the only setting that could make the
    // dialog treat a 0 differently.
    DealMgrParam p{};
    p.nBrokerType = 10;
    deal->SetParam(&p);
    COrder o = StockOrder("2330.TW", 3000, 25.5);
    COrderModify dlg(&o, nullptr);
    Run(dlg, [&](HWND h) {
        Type(h, 710, "0");
        vx::PressButton(h, IDOK);
    });
    EXPECT_EQ(ui->BoxTexts(), std::vector<std::string>{U8(u8"取消數量不得為0")});
    EXPECT_EQ(o.nVolUserCancel, 0);
}

TEST_F(ModifyTest, CancelWritesNothing)
{
    COrder o = FutureOrder("TXFA7.TF", 3, 23000);
    COrder before = o;
    COrderModify dlg(&o, nullptr);
    // The callback types a valid quantity and returns without pressing OK, so the dialog ends as a
    // cancel with an entry still in it.
    EXPECT_EQ(Run(dlg, [&](HWND h) { Type(h, 710, "2"); }), IDCANCEL);
    EXPECT_EQ(o.GetXML(), before.GetXML());
}

TEST_F(ModifyTest, EmergingBoardEntryMustBeWholeLots)
{
    COrder o = StockOrder("6741.TE", 2500, 120);
    // These casts give the order the type that brings in the whole-lot rule. With a unit of 1 the
    // entry is in shares, so the dialog must test for lots itself.
    o.eType = static_cast<NX_DEAL>(5);
    o.eTT = static_cast<NX_TT>(9);
    o.eETT = static_cast<NX_ETT>(1);  // entered in shares
    int unit = o.GetVolUnit();
    ASSERT_EQ(unit, 1);
    COrderModify dlg(&o, nullptr);
    INT_PTR result = Run(dlg, [&](HWND h) {
        // 500 shares are within the 2500 left but are no whole lot of 1000, so they are refused
        // with the lot message and not the range message. 1000 shares then pass. Dividing by the
        // unit keeps the entry meaning shares.
        Type(h, 710, std::to_string(500 / unit).c_str());
        vx::PressButton(h, IDOK);
        Type(h, 710, std::to_string(1000 / unit).c_str());
        vx::PressButton(h, IDOK);
    });
    EXPECT_EQ(ui->BoxTexts(), std::vector<std::string>{U8(u8"改量數量錯誤")});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(o.nVolUserCancel, 1000);
}

TEST_F(ModifyTest, EmergingOrderSmallerThanALotCancelsOddSharesButNeverMoreThanIsLeft)
{
    // 600 shares with lot 1000: no lot test applies, so only what remains
    // bounds the entry, with or without the spin.
    for (bool spin : {true, false}) {
        COrder o = StockOrder("6741.TE", 600, 120);
        o.eType = static_cast<NX_DEAL>(5);
        o.eTT = static_cast<NX_TT>(9);
        o.eETT = static_cast<NX_ETT>(1);  // entered in shares
        // 600 less 100 filled leaves 500, the upper end in the expected message.
        o.nVolMatch = 100;
        ASSERT_EQ(o.GetVolUnit(), 1);
        COrderModify dlg(&o, nullptr);
        // Boxes from the first pass are still listed in the second, so each pass looks only at
        // those added after this count.
        const size_t before = ui->Boxes().size();
        INT_PTR result = Run(dlg, [&](HWND h) {
            // Without the spin control there is no spin range to hold the entry back, so the
            // dialog's own check on OK must know the limit.
            if (!spin) DestroyWindow(GetDlgItem(h, 50910));
            // 501 is just past the limit; 600 is the whole order, which would be allowed if the
            // fills were forgotten.
            for (const char* over : {"501", "600", "5000"}) {
                Type(h, 710, over);
                vx::PressButton(h, IDOK);
            }
            // Less than a lot of 1000, yet accepted: the order itself is smaller than a lot, so
            // the whole-lot rule from the test before does not apply.
            Type(h, 710, "300");
            vx::PressButton(h, IDOK);
        });
        const auto texts = ui->BoxTexts();
        EXPECT_EQ(std::vector<std::string>(texts.begin() + static_cast<long>(before), texts.end()),
                  std::vector<std::string>(3, U8(u8"數量錯誤 (1 ~ 500)")))
            << spin;
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(o.nVolUserCancel, 300) << spin;
    }
}

TEST_F(ModifyTest, PreOrderShowsTheCurrentQuantityWithoutFilledAndCancelledRows)
{
    auto height = [](HWND h) {
        RECT rc{};
        GetWindowRect(h, &rc);
        return rc.bottom - rc.top;
    };
    COrder plain = StockOrder("2330.TW", 5000, 25.5);
    COrderModify a(&plain, nullptr);
    long plainHeight = 0;
    // The ordinary layout is measured first, as the yardstick for the pre-order window.
    Run(a, [&](HWND h) { plainHeight = height(h); });

    COrder pre = StockOrder("2330.TW", 5000, 25.5);
    pre.dwOFT = 0x02;
    // The quantity shown is what still stands: 5000 less 1000 cancelled is 4000 shares, or 4 lots.
    pre.nVolCancel = 1000;
    COrderModify b(&pre, nullptr);
    Run(b, [&](HWND h) {
        EXPECT_EQ(ItemText(h, 660), U8(u8"目前委託張數"));
        EXPECT_EQ(ItemText(h, 654), U8(u8"4 張"));
        for (int id : {655, 656, 661, 662}) EXPECT_FALSE(ItemVisible(h, id)) << id;
        // Hiding the rows is not enough; the window must also close up the space they took.
        EXPECT_LT(height(h), plainHeight);
    });
}

TEST_F(ModifyTest, PriceLines)
{
    struct Case { NX_DEAL deal; NX_TT tt; NX_PT pt; double price; NX_COND cond; int vol; int unit; const char* word; std::string text; };  // word: a Big5 literal
    // A zero limit price reads as a market order. The futures lines also carry the condition and
    // the open/close word, which the others leave out. Quantities are divided by the unit, so 5000
    // at 1000 reads 5, and only the last case puts the symbol in front.
    const Case cases[] = {
        {NX_DEAL_FUTURE, NX_TT_FUTURE, NX_PT_LIMIT, 0, NX_COND_ROD, 3, 1, "口", U8(u8"市價 3口 ROD 新倉")},
        {NX_DEAL_FUTURE, NX_TT_FUTURE, NX_PT_LIMIT, 23010.5, NX_COND_IOC, 2, 1, "口", U8(u8"23010.5點 2口 IOC 新倉")},
        {NX_DEAL_STOCK, NX_TT_STOCK, NX_PT_LIMIT, 25.5, NX_COND_ROD, 5000, 1000, "張", U8(u8"25.5元 5張")},
        {NX_DEAL_STOCK, NX_TT_FIXED, NX_PT_LIMIT, 25.5, NX_COND_ROD, 5000, 1000, "張", U8(u8"定價 5張")},
        {NX_DEAL_STOCK, NX_TT_STOCK, NX_PT_UP, 0, NX_COND_ROD, 2000, 1000, "張", U8(u8"漲停 2張")},
        {static_cast<NX_DEAL>(4), static_cast<NX_TT>(100), NX_PT_LIMIT, 0, NX_COND_ROD, 200, 1, "股", U8(u8"0700市價200股")},
    };
    for (const Case& c : cases) {
        COrder o = StockOrder("2330.TW", c.vol, c.price);
        o.eType = c.deal;
        o.eTT = c.tt;
        o.ePT = c.pt;
        o.eCond = c.cond;
        // PriceTextNew is static and needs no dialog. It takes the words for the unit, the
        // condition and the open/close kind from the caller, so the test passes them as a dialog
        // would.
        EXPECT_EQ(Utf8(COrderModify::PriceTextNew(o, false, "0700", c.vol, c.unit, c.word,
                                                  c.cond == NX_COND_ROD ? "ROD" : "IOC", "新倉")),
                  c.text);
    }
}

class ModifyHKTest : public ChangeEnv {
protected:
    // 1000 shares at 512 with 400 filled. This dialog takes a new total and not an amount to
    // cancel, so 400 is the lowest total it can accept.
    COrder HKOrder()
    {
        COrder o = StockOrder("0700.HK", 1000, 512);
        o.eType = static_cast<NX_DEAL>(4);
        o.eTT = static_cast<NX_TT>(100);
        o.nDP = 3;
        o.nVolMatch = 400;
        o.dVol = 1000;
        o.strAccDeal = "A1";
        return o;
    }
};

TEST_F(ModifyHKTest, NewTotalIsCheckedAgainstLotAndFillsAndWrittenOnlyOnOk)
{
    COrder o = HKOrder();
    ASSERT_EQ(o.GetVolUnit(), 1);
    COrderModifyHK dlg(&o, nullptr);
    // Answers No to the lot question, so 350 is dropped without a write and the dialog stays open.
    ui->AnswerWhen(U8(u8"倍數"), IDNO);
    INT_PTR result = Run(dlg, [&](HWND h) {
        EXPECT_EQ(WindowText(h), U8(u8"修改 [A1-stock]"));
        EXPECT_EQ(ItemText(h, 654), U8(u8"1000 股"));
        EXPECT_EQ(ItemText(h, 656), "512.000");
        EXPECT_EQ(ItemText(h, 710), "1000");
        EXPECT_EQ(ItemText(h, 711), "512.000");
        Type(h, 710, "350");  // not whole lots of 100: asked, answered No
        vx::PressButton(h, IDOK);
        ui->AnswerWhen(U8(u8"倍數"), IDYES);
        // 300 is a multiple of 100, so the lot question does not come up and the check against the
        // fills is the one that speaks.
        Type(h, 710, "300");  // below the 400 already filled
        vx::PressButton(h, IDOK);
        Type(h, 710, "");
        vx::PressButton(h, IDOK);
        Type(h, 710, "0");
        vx::PressButton(h, IDOK);
        // Four refused entries have been through OK by now, and neither the quantity nor the price
        // may have moved.
        EXPECT_EQ(o.nVolUserCancel, 0);
        EXPECT_EQ(o.fPrice, 512);
        Type(h, 710, "600");
        Type(h, 711, "513.5");
        vx::PressButton(h, IDOK);
    });
    EXPECT_EQ(ui->BoxTexts(), (std::vector<std::string>{U8(u8"委託數量必須為100的倍數。是否還要下單?"),
                                                        U8(u8"超過已成交量"), U8(u8"請輸入新委託數量"),
                                                        U8(u8"新委託數量不得為0")}));
    EXPECT_EQ(result, IDOK);
    // The field holds the new total of 600 here, not the 400 shares that go. COrderModify writes
    // the quantity to cancel into the same field.
    EXPECT_EQ(o.nVolUserCancel, 600);
    // The new price replaces fPrice and the old one moves to fPriceRT. The futures dialog instead
    // leaves fPrice alone and writes UserPrice.
    EXPECT_EQ(o.fPrice, 513.5);
    EXPECT_EQ(o.fPriceRT, 512);
    // dlg is still in scope here, so the stock key must be given back when the window closes and
    // not only in a destructor.
    EXPECT_EQ(stocks->StockKeyRefCount(stocks->GetPoolStockKey("0700.HK")), 0);  // released with the dialog
}

TEST_F(ModifyHKTest, ThePriceBeforeTheChangeAndTheNewPriceReadInOneForm)
{
    struct Case {
        const char* id;
        int dp;
        double price;
        const char* shown;
    } cases[] = {
        {"0700.HK", 3, 512, "512.000"},
        {"0005.HK", 3, 98.75, "98.750"},
        {"AAPL.US", 2, 231.5, "231.50"},
        {"0005.HK", -1, 98.75, "98.750"},  // no decimals of its own: the symbol's
    };
    for (const Case& c : cases) {
        COrder o = HKOrder();
        o.strProdID = c.id;
        o.nDP = c.dp;
        o.fPrice = c.price;
        COrderModifyHK dlg(&o, nullptr);
        Run(dlg, [&](HWND h) {
            // 656 shows the old price and 711 is the edit for the new one. Both are padded to the
            // same decimals: 231.5 with two reads 231.50, and with -1 the symbol's own three give
            // 98.750.
            EXPECT_EQ(ItemText(h, 656), c.shown) << c.id << " " << c.dp;
            EXPECT_EQ(ItemText(h, 711), c.shown) << c.id << " " << c.dp;
            vx::PressButton(h, IDCANCEL);
        });
    }
}

TEST_F(ModifyHKTest, ZeroPriceOfALimitOrderIsRefused)
{
    COrder o = HKOrder();
    COrderModifyHK dlg(&o, nullptr);
    Run(dlg, [&](HWND h) {
        // A valid total goes in first, so the zero price is the only reason left to refuse.
        Type(h, 710, "600");
        Type(h, 711, "0");
        vx::PressButton(h, IDOK);
    });
    ASSERT_EQ(ui->Boxes().size(), 1u);
    // Compared through text and not utf8, because the expected message is loaded from the string
    // resource in the program's own encoding.
    EXPECT_EQ(ui->Boxes()[0].text, std::string(LoadResString(49136).GetString()));
    EXPECT_EQ(o.nVolUserCancel, 0);
}

// A new total equal to what is filled cancels the rest: it is no quantity below
// the fills, and goes.
TEST_F(ModifyHKTest, ANewTotalEqualToTheFillsIsAccepted)
{
    COrder o = HKOrder();
    COrderModifyHK dlg(&o, nullptr);
    INT_PTR result = Run(dlg, [&](HWND h) {
        // This is the edge of the fills check: 300 is refused in the test above, while 400 against
        // 400 filled passes without a box.
        Type(h, 710, "400");
        vx::PressButton(h, IDOK);
    });
    EXPECT_TRUE(ui->Boxes().empty());
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(o.nVolUserCancel, 400);
}

// A price that is no finite number, or below zero, is refused with its message
// and never becomes the question whose Yes would write it.
TEST_F(ModifyHKTest, NegativeAndNonNumericPricesAreRefusedNotAskedAbout)
{
    struct Case {
        const char* typed;
        std::string message;
    };
    // NaN compares false with everything, so a plain "below zero" test would let it through. It
    // needs a check, and a message, of its own.
    const Case cases[] = {{"-5", vx::big5::FromUtf8(U8(u8"委託價格不可為負數"))},
                          {"nan", vx::big5::FromUtf8(U8(u8"委託價格有誤"))}};
    for (const Case& c : cases) {
        COrder o = HKOrder();
        // Because this type takes a zero price, the refusals below cannot come from the zero-price
        // rule.
        o.eOT = static_cast<NX_OT>(10);  // an order type that takes a zero price
        COrderModifyHK dlg(&o, nullptr);
        // Should the dialog ask instead of refuse, this Yes would let the bad price through, and
        // the checks on quantity and price below would fail.
        ui->Answer(IDYES);  // a question, were one asked
        Run(dlg, [&](HWND h) {
            Type(h, 710, "600");
            Type(h, 711, c.typed);
            vx::PressButton(h, IDOK);
        });
        ASSERT_FALSE(ui->Boxes().empty()) << c.typed;
        EXPECT_EQ(ui->Boxes().back().text, c.message) << c.typed;
        EXPECT_EQ(o.nVolUserCancel, 0) << c.typed;
        EXPECT_EQ(o.fPrice, 512) << c.typed;
    }
}

TEST_F(ModifyHKTest, PriceSpinStepsThroughTicks)
{
    COrder o = HKOrder();
    COrderModifyHK dlg(&o, nullptr);
    Run(dlg, [&](HWND) {
        // The first argument sets the direction: 1 gives a higher price, -1 a lower one, and 0
        // returns the price unchanged. The step down must only land below up; the test does not
        // ask for exactly 512 again.
        double up = dlg.GetTableValue(1, 1, 0, 512.0);
        EXPECT_GT(up, 512.0);
        EXPECT_DOUBLE_EQ(dlg.GetTableValue(0, 0, 0, up), up);
        EXPECT_LT(dlg.GetTableValue(-1, 1, 0, up), up);
    });
}

}  // namespace
}  // namespace changetest
