// The strategy objects of the option-strategy panel: the second leg each code
// makes of a typed first leg, the side of the combination, the caption and
// arithmetic of the combined price, the combination's text, and when the
// combined price is written.
#include "KBOptEnv.h"

#include "confirm/ConfirmGrid.h"
#include "keyboard/KBOptMStrategy.h"
#include "markets/ComboLegPrice.h"
#include "qdproxy/QDSim.h"
#include "ridavuv/StockKey.h"
#include "frame/LibEntry.h"
#include "win/MessageLoop.h"

#include "support/Keys.h"

using namespace kbopt;

namespace {

class StrategyTest : public KBOptEnv {
protected:
    static std::string U(const CString& s) { return U8(s); }
};

}  // namespace

TEST(ComboLegPrice, DecimalsAlignedBeforeTheSumOrDifference)
{
    struct Case {
        LONG a;
        int da;
        LONG b;
        int db;
        bool same;
        int ok;
        double price;
    } cases[] = {
        {305, 2, 125, 1, false, 1, 9.45},     // 1250 - 305 = 945
        {150, 2, 225, 2, false, 1, 0.75},
        {125, 1, 305, 2, true, 1, 15.55},     // 1250 + 305
        {300, 1, 120, 1, false, 1, -18.0},    // a difference may fall below zero
        {INT32_MIN, 1, 120, 1, false, 0, 0},   // a leg without a price gives none
        {0, 1, 120, 1, true, 0, 0},
        {120, 1, -5, 1, true, 0, 0},
    };
    for (const Case& c : cases) {
        double price = 0;
        EXPECT_EQ(markets::CombineLegPrices(c.a, c.da, c.b, c.db, c.same, &price), c.ok) << c.a << " " << c.b;
        if (c.ok) {
            EXPECT_NEAR(price, c.price, 1e-9) << c.a << " " << c.b;
        }
    }
}

TEST_F(StrategyTest, EachCodeMakesTheSecondLegOfItsTable)
{
    struct Case {
        const char* code;
        const char* side;
        const char* cp;
        const char* strike;
        const char* side2;
        const char* cp2;
        int month2;           // index of leg 2's month among TXO's months
        const char* strike2;  // the preset second strike: leg 1's neighbour in the list
        int listed;           // strikes offered for leg 2 (-1: not counted)
        char combo;
        std::string caption;
    } cases[] = {
        {"2", "S", "CALL", "23000", "B", "CALL", 0, "22900", 20, 'B', S(u8"價差")},
        {"2", "B", "PUT", "23000", "S", "PUT", 0, "23100", 20, 'S', S(u8"價差")},
        {"3", "S", "CALL", "23000", "B", "CALL", 1, "23000", 1, 'B', S(u8"價差")},
        {"4", "B", "CALL", "23000", "B", "PUT", 0, "23000", 1, 'B', S(u8"價和")},
        {"5", "B", "CALL", "23500", "B", "PUT", 0, "23400", 25, 'B', S(u8"價和")},
        {"5", "S", "PUT", "23000", "S", "CALL", 0, "23100", 20, 'S', S(u8"價和")},
        {"6", "B", "CALL", "23000", "S", "PUT", 0, "23000", 1, 'S', S(u8"價差")},
        {"6", "S", "CALL", "23000", "B", "PUT", 0, "23000", 1, 'B', S(u8"價差")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.side + " " + c.cp + " " + c.strike);
        CKBTradeOptionM* p = Leg1(c.code, c.side, c.cp, c.strike);
        ASSERT_NE(p->GetStrategy(), nullptr);
        EXPECT_EQ(p->GetStrategy()->GetStrategyType(), c.code[0] - '0');
        EXPECT_EQ(U(p->BSField2()->GetSubText()), c.side2);
        EXPECT_EQ(U(p->CallPutField2()->GetSubValueText()), c.cp2);
        EXPECT_EQ(U(p->ProductField2()->GetSubValueText()), "TXO");
        const CSymbolInfoFutOpt* month2 = Record(c.month2, c.strike, true);
        ASSERT_NE(month2, nullptr);
        CString monthText;
        monthText.Format("%4d%02d", month2->m_nYear, month2->m_nMonth);
        EXPECT_EQ(U(p->MonthField2()->GetSubValueText()), U(monthText));
        EXPECT_EQ(U(p->StrikeField2()->GetSubValueText()), c.strike2);
        if (c.listed >= 0) {
            EXPECT_EQ(p->StrikeField2()->GetSubCount(), c.listed);
        }
        EXPECT_EQ(p->GetUiBS(), static_cast<NX_BS>(c.combo));
        // Both legs resolve to the options of the table.
        ASSERT_NE(p->GetOptionKey(), nullptr);
        ASSERT_NE(p->GetLeg2Key(), nullptr);
        const CSymbolInfoFutOpt* leg2 = Record(c.month2, c.strike2, std::string(c.cp2) == "CALL");
        EXPECT_EQ(p->GetLeg2Key()->GetID(), IdOf(leg2));
        EXPECT_EQ(p->GetStrategy()->IsSpreadPrice(), c.caption == S(u8"價差") ? 1 : 0);
        if (p->IsComboPriceSet()) {
            EXPECT_EQ(U(p->PriceField()->GetCaption()), c.caption);
        }
    }
}

TEST_F(StrategyTest, LegsOutsideTheStrategysPatternsHaveNoSideAndNoStrikeList)
{
    // A price spread at the lowest call strike: nothing lies below it.
    CKBTradeOptionM* p = Leg1("2", "S", "CALL", "21000");
    EXPECT_EQ(p->StrikeField2()->GetSubCount(), 0);
    EXPECT_EQ(p->StrikeField2()->GetSubCurSel(), -1);
    EXPECT_EQ(p->GetLeg2Key(), nullptr);
    // A leg-2 side that fits no row of the straddle.
    p = Leg1("4", "B", "CALL", "23000");
    p->BSField2()->SetSubText("S");
    EXPECT_EQ(p->GetUiBS(), NX_BS_NONE);
    int pattern = -1;
    EXPECT_EQ(p->GetStrategy()->GetLegPattern(pattern), 1);
    EXPECT_EQ(pattern, 4);
}

TEST_F(StrategyTest, ChangingLegOnesSideClearsBothLegsButTheProduct)
{
    CKBTradeOptionM* p = Leg1("2", "S", "CALL", "23000");
    TypeInto(p, CKBTradeOption::IDF_VOLUME, "2");
    EXPECT_EQ(U(p->VolumeField2()->GetSubText()), "2");  // leg 2's lots follow
    TypeInto(p, CKBTradeOption::IDF_BS, "B");
    EXPECT_EQ(U(p->BSField2()->GetSubText()), "S");
    for (CKBTradeCtrlDoubleTypedCombo* f : {p->CallPutField2(), p->MonthField2(), p->StrikeField2()}) {
        EXPECT_EQ(f->GetCurSel(), -1);
        EXPECT_TRUE(f->GetSubValueText().IsEmpty());
    }
    EXPECT_TRUE(p->VolumeField2()->GetText().IsEmpty());
    EXPECT_TRUE(p->VolumeField2()->GetSubText().IsEmpty());
    EXPECT_EQ(U(p->ProductField2()->GetText()), "TXO");
    EXPECT_EQ(U(p->ProductField2()->GetSubValueText()), "TXO");
}

TEST_F(StrategyTest, ComboTextNamesTheLegsAsEachCodeDoes)
{
    const CSymbolInfoFutOpt* first = Record(0, "23000", true);
    const CSymbolInfoFutOpt* next = Record(1, "23000", true);
    CString m1, m2;
    m1.Format("%4d%02d", first->m_nYear, first->m_nMonth);
    m2.Format("%4d%02d", next->m_nYear, next->m_nMonth);
    struct Case {
        const char* code;
        const char* side;
        const char* cp;
        const char* strike;
        std::string text;
    } cases[] = {
        {"2", "S", "CALL", "23000", U(m1) + " S 23000CALL - B 22900CALL"},
        {"3", "S", "CALL", "23000", "23000CALL S " + U(m1) + " - B " + U(m2)},
        {"4", "B", "PUT", "23000", U(m1) + "-23000 B CALL - B PUT"},  // the call named first
        {"5", "B", "PUT", "23000", U(m1) + " B 23100CALL - B 23000PUT"},
        {"6", "B", "CALL", "23000", U(m1) + "-23000 B CALL - S PUT"},
    };
    for (const Case& c : cases) {
        CKBTradeOptionM* p = Leg1(c.code, c.side, c.cp, c.strike);
        CString text;
        ASSERT_EQ(p->GetStrategy()->FormatComboText(text), 1) << c.code;
        EXPECT_EQ(U(text), c.text) << c.code;
    }
}

TEST_F(StrategyTest, TheCombinedPriceIsWrittenOnceByTheFirstUsableNoticeOfLegTwo)
{
    // Leg 2 of the spread (the 22900 call) has no quote yet.
    const CString leg2 = IdOf(Record(0, "22900", true));
    const CString leg1 = IdOf(Record(0, "23000", true));
    for (int field : {6, 48, 49, 50}) {
        vx::qds::SetQuoteField(leg2, field, vx::qds::kNoValue, 0);
        vx::qds::SetQuoteField(leg1, field, 305, 0);
    }
    CKBTradeOptionM* p = Leg1("2", "S", "CALL", "23000");
    ASSERT_NE(p->GetLeg2Key(), nullptr);
    EXPECT_EQ(p->IsComboPriceSet(), 0);
    EXPECT_TRUE(p->PriceField()->GetText().IsEmpty());
    // Its first usable quote writes the combined price: leg 2 less leg 1, leg 1 sold.
    for (int field : {6, 48, 49, 50}) vx::qds::SetQuoteField(leg2, field, 1250, 0);
    vx::qds::RaiseSymbolNotice(4, leg2);
    vx::PumpMessages();
    EXPECT_EQ(p->IsComboPriceSet(), 1);
    const int d = p->GetLeg2Key()->GetDecimalPt();
    double expected = 0;
    ASSERT_EQ(markets::CombineLegPrices(305, d, 1250, d, false, &expected), 1);
    EXPECT_DOUBLE_EQ(p->PriceField()->GetPrice(), expected);
    EXPECT_EQ(U(p->PriceField()->GetCaption()), S(u8"價差"));
    // The user types a price; later notices leave it.
    TypeInto(p, CKBTradeOption::IDF_PRICE, "88");
    SetQuote(leg2, 48, 1300);
    EXPECT_EQ(U(p->PriceField()->GetText()), "88");
}

// The proposal follows the legs as they stand and never replaces what the
// trader typed. A price typed while leg 2 still waits for a quote stays when
// the quote comes, and is the order's price. Leg 2 moved to another strike
// takes that strike's own proposal: until its quotes give one, the price of
// the leg it replaced does not stay.
TEST_F(StrategyTest, TheProposalFollowsTheLegsAndNeverReplacesATypedPrice)
{
    const CString leg1 = IdOf(Record(0, "23000", true));
    const CString preset = IdOf(Record(0, "22900", true));  // leg 1's neighbour
    const CString next = IdOf(Record(0, "22800", true));
    auto quote = [](const CString& id, int32_t value, bool notice) {
        for (int field : {6, 48, 49, 50}) vx::qds::SetQuoteField(id, field, value, 0);
        if (notice) {
            ASSERT_TRUE(vx::qds::RaiseSymbolNotice(4, id));
        }
        vx::PumpMessages();
    };
    auto type = [](CKBTradeOptionM* p, UINT nID, const char* text) {
        ASSERT_EQ(p->FocusField(nID), 1);
        vxtest::TypeKeys(text);
    };
    quote(leg1, 305, false);
    quote(preset, vx::qds::kNoValue, false);
    quote(next, vx::qds::kNoValue, false);
    CKBTradeOptionM* p = Leg1("2", "S", "CALL", "23000");
    ASSERT_NE(p->GetLeg2Key(), nullptr);
    ASSERT_EQ(p->GetLeg2Key()->GetID(), preset);
    EXPECT_TRUE(p->PriceField()->GetText().IsEmpty());

    type(p, CKBTradeOption::IDF_PRICE, "88");
    quote(preset, 1250, true);  // leg 2's first usable quote
    EXPECT_EQ(U(p->PriceField()->GetText()), "88");
    type(p, CKBTradeOption::IDF_VOLUME, "1");
    type(p, CKBTradeOption::IDF_COND, "1");
    vxtest::PressKey(VK_F1);
    ASSERT_EQ(s_orders.size(), 1u);
    EXPECT_DOUBLE_EQ(s_orders[0].fPrice, 88);

    // The same legs typed again: both quoted, the proposal is written.
    p = Leg1("2", "S", "CALL", "23000");
    const int d = p->GetLeg2Key()->GetDecimalPt();
    double first = 0, second = 0;
    ASSERT_EQ(markets::CombineLegPrices(305, d, 1250, d, false, &first), 1);
    ASSERT_EQ(markets::CombineLegPrices(305, d, 800, d, false, &second), 1);
    EXPECT_DOUBLE_EQ(p->PriceField()->GetPrice(), first);
    // The trader moves leg 2 to the strike below in its list: a click into the
    // strike's second row, Down to open the list, Up and Enter.
    CWnd* strike = p->StrikeField();
    CRect rc;
    strike->GetClientRect(&rc);
    const LPARAM row2 = MAKELPARAM(4, rc.top + (rc.Height() / 3) * 2 + 2);
    strike->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, row2);
    strike->SendMessage(WM_LBUTTONUP, 0, row2);
    vx::PumpMessages();
    vxtest::PressKey(VK_DOWN);
    vxtest::PressKey(VK_UP);
    vxtest::PressKey(VK_RETURN);
    ASSERT_NE(p->GetLeg2Key(), nullptr);
    ASSERT_EQ(p->GetLeg2Key()->GetID(), next);
    EXPECT_TRUE(p->PriceField()->GetText().IsEmpty());  // not the 22900 call's proposal
    quote(next, 800, true);
    EXPECT_DOUBLE_EQ(p->PriceField()->GetPrice(), second);
    EXPECT_EQ(p->IsComboPriceSet(), 1);
}

TEST_F(StrategyTest, AnOrderNamesTheCallFirstWhereTheStrategyToolsDo)
{
    // Straddles and reversals or conversions go out call first, so the second
    // leg carries the combination's side, and the confirmation shows the side
    // the panel gave the order.
    struct Case {
        const char* code;
        const char* side;
        const char* cp;
        char combo;    // the panel's side of the combination
        char callSide; // the call leg's, first in the order
    } cases[] = {
        {"6", "S", "PUT", 'S', 'B'},
        {"6", "B", "PUT", 'B', 'S'},
        {"6", "B", "CALL", 'S', 'B'},
        {"4", "B", "PUT", 'B', 'B'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.side + " " + c.cp);
        CKBTradeOptionM* p = Leg1(c.code, c.side, c.cp, "23000");
        TypeInto(p, CKBTradeOption::IDF_VOLUME, "1");
        TypeInto(p, CKBTradeOption::IDF_PRICE, "5");
        TypeInto(p, CKBTradeOption::IDF_COND, "1");
        COrder o;
        ASSERT_EQ(p->UI2Order(&o), 1);
        EXPECT_EQ(o.eBS, static_cast<NX_BS>(c.combo));
        EXPECT_EQ(o.strProdID, IdOf(Record(0, "23000", true)));
        EXPECT_EQ(o.strProdID2, IdOf(Record(0, "23000", false)));
        EXPECT_EQ(o.varData.dsOptM.eBS1, c.callSide);
        EXPECT_EQ(o.varData.dsOptM.eBS2, c.combo);
        EXPECT_EQ(U(CConfirmGrid::GetSideWord(&o)), c.combo == 'B' ? S(u8"買進") : S(u8"賣出"));
    }
}

TEST_F(StrategyTest, ANewCodeReplacesTheObjectAndClearsTheForm)
{
    CKBTradeOptionM* p = Leg1("4", "B", "CALL", "23000");
    CKBOptMStrategySpread* straddle = p->GetStrategy();
    ASSERT_NE(straddle, nullptr);
    TypeInto(p, CKBTradeOption::IDF_TYPE, "2");
    ASSERT_NE(p->GetStrategy(), nullptr);
    EXPECT_EQ(p->GetStrategy()->GetStrategyType(), 2);
    EXPECT_EQ(U(p->TypeField()->GetCaption()), S(u8"價格價差"));
    EXPECT_TRUE(p->BSField2()->GetText().IsEmpty());
    EXPECT_EQ(p->ProductField2()->GetCurSel(), -1);
    EXPECT_EQ(p->GetOptionKey(), nullptr);
    EXPECT_EQ(p->GetLeg2Key(), nullptr);
    EXPECT_EQ(p->GetUiBS(), NX_BS_NONE);
}
