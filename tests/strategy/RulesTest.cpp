// Strategy classes, the strategy table and the two-leg classifier: pick rules,
// leg order, descriptions, order lines, and the classifier over every pair the
// pick rules allow.
#include "TestLegs.h"

#include "strategy/StrategyObj.h"
#include "strategy/StrategyTable.h"
#include "strategy/SymbolDlgOptionM.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// Looks the id up in the strategy table and lets the MFC runtime class of that entry create the
// object, which the returned pointer then owns. An unknown id gives null, and the tests use the
// result without checking, so they must pass ids the table holds. Nothing here assigns
// m_nStrategyID.
std::unique_ptr<CStrategyObj> Make(UINT id) {
    const StrategyTableItem* item = FindStrategyTableItem(id);
    if (!item) return nullptr;
    return std::unique_ptr<CStrategyObj>(static_cast<CStrategyObj*>(item->pfnClass()->CreateObject()));
}

// The cells a second pick may take (the first cell keeps whatever state it had).
std::set<const OptionLegItem*> Selectable(LegGrid& g, const OptionLegItem* first = nullptr) {
    // State 0 means the cell may be picked. The set is a snapshot of pointers into the grid, so
    // take it after the filter call it is meant to check and don't keep it longer than the grid.
    std::set<const OptionLegItem*> out;
    for (auto& c : g.CellList())
        if (c->nState == 0 && c.get() != first) out.insert(c.get());
    return out;
}

// The custom strategy 49280 is left out: its picks span the shapes of several fixed strategies, so
// a pair it allows can't be expected to be named 49280.
const UINT kFixed[] = {49231, 49232, 49233, 49240, 49242, 49243, 49250, 49251,
                       49260, 49261, 49262, 49263, 49270, 49271};

}  // namespace

TEST(StrategyTable, FiveOutlooksAndOneClassPerStrategy) {
    int n = 0;
    const StrategyTableGroup* groups = GetStrategyTableGroups(&n);
    ASSERT_EQ(n, 5);
    const UINT groupIds[] = {49220, 49221, 49222, 49223, 49224};
    // The sizes add up to 19, and 5 of those entries are the custom item, which leaves 14 fixed
    // strategies, as many as kFixed lists.
    const int sizes[] = {4, 4, 3, 5, 3};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(groups[i].nID, groupIds[i]);
        // This has to be an ASSERT, because the next line indexes the group's items by nItems.
        ASSERT_EQ(groups[i].nItems, sizes[i]);
        EXPECT_EQ(groups[i].pItems[groups[i].nItems - 1].nID, 49280u);  // the custom item closes every group
    }
    EXPECT_EQ(groups[3].pItems[3].nID, 49263u);
    EXPECT_EQ(groups[3].pItems[3].nType, OptionCalcEng::ST_LONG_PUT_CALENDAR);
    EXPECT_EQ(groups[0].pItems[1].nType, OptionCalcEng::ST_BULL_PUT_SPREAD);

    CSymbolDlgOptionM page(nullptr);
    EXPECT_EQ(page.BuildStrategyTable(0), 1);
    // The map is keyed by id, so the 19 table entries shrink to 15 keys: the custom id occurs in
    // all five groups but is stored once.
    EXPECT_EQ(page.GetStrategyClassMap()->GetCount(), 15);
    EXPECT_TRUE(page.GetPanelEntries().IsEmpty());  // the panel stays untouched
    void* cls = nullptr;
    // The map takes pointers as keys, so the id is widened to pointer size before the cast. A
    // lookup has to build its key the same way.
    ASSERT_TRUE(page.GetStrategyClassMap()->Lookup(reinterpret_cast<void*>(static_cast<INT_PTR>(49280)), cls));
    EXPECT_EQ(cls, RUNTIME_CLASS(CStrategyCustom));
    ASSERT_TRUE(page.GetStrategyClassMap()->Lookup(reinterpret_cast<void*>(static_cast<INT_PTR>(49243)), cls));
    EXPECT_EQ(cls, RUNTIME_CLASS(CStrategy12));
    // A second build changes nothing.
    page.GetStrategyClassMap()->SetAt(reinterpret_cast<void*>(static_cast<INT_PTR>(49231)), RUNTIME_CLASS(CStrategy41));
    // The entry for 49231 now holds a class the table doesn't give it. A build that filled the map
    // again would put the right class back, which the count of 15 alone would not show.
    page.BuildStrategyTable(0);
    EXPECT_EQ(page.GetStrategyClassMap()->GetCount(), 15);
    // A failed lookup can't pass unnoticed here: cls still holds CStrategy12 from the lookup
    // before, not the class expected below.
    page.GetStrategyClassMap()->Lookup(reinterpret_cast<void*>(static_cast<INT_PTR>(49231)), cls);
    EXPECT_EQ(cls, RUNTIME_CLASS(CStrategy41));

    CSymbolDlgOptionM panel(nullptr);
    panel.BuildStrategyTable(1);
    // Mode 1 fills the panel as well: 5 group headings plus the 19 strategies under them. Each
    // heading takes an entry of its own, so entry 0 is a group and entry 1 its first strategy.
    ASSERT_EQ(panel.GetPanelEntries().GetSize(), 5 + 19);
    EXPECT_TRUE(panel.GetPanelEntries()[0].bGroup);
    EXPECT_EQ(panel.GetPanelEntries()[0].strCaption, "預期上漲作多");
    EXPECT_EQ(panel.GetPanelEntries()[1].strCaption, "買權多頭價差");
    EXPECT_EQ(panel.GetPanelEntries()[1].nImage, 0);

    // A strategy's panel item: its caption and its picture at 96 pixels, the
    // same picture on a second ask; a group id or no strategy finds nothing.
    auto bull = Make(49231);
    bull->m_nStrategyID = static_cast<int32_t>(panel.GetPanelEntries()[1].nID);  // as the page sets it
    CString caption = "x";
    CXTPImageManagerIcon* icon = panel.GetStrategyItemInfo(bull.get(), &caption);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(caption, "買權多頭價差");
    EXPECT_EQ(icon->GetWidth(), 96);
    EXPECT_EQ(icon->GetImageIndex(), 0);
    // The caption is optional. Getting the same pointer shows that a second request hands out the
    // existing icon and does not create another.
    EXPECT_EQ(panel.GetStrategyItemInfo(bull.get(), nullptr), icon);
    // Only m_nStrategyID changes, and the same object is no longer found: the search goes by that
    // field, not by the object's class.
    bull->m_nStrategyID = static_cast<int32_t>(panel.GetPanelEntries()[0].nID);
    EXPECT_EQ(panel.GetStrategyItemInfo(bull.get(), &caption), nullptr);
    // The caption still held the text of the successful call, so an empty string proves that a
    // failed search clears it.
    EXPECT_TRUE(caption.IsEmpty());
    EXPECT_EQ(panel.GetStrategyItemInfo(nullptr, &caption), nullptr);
    // A valid id is set again, so that the next failure can only come from the page having been
    // built without its panel.
    bull->m_nStrategyID = static_cast<int32_t>(panel.GetPanelEntries()[1].nID);
    EXPECT_EQ(page.GetStrategyItemInfo(bull.get(), &caption), nullptr);  // a page without its panel
}

TEST(StrategyRules, FirstPicksByClass) {
    LegGrid g;
    FillMonthly(g);
    g.Array()->Add(nullptr);  // a null cell is skipped
    struct Case { UINT id; bool (*fits)(const OptionLegItem&); };
    // Each case gives the cells allowed as a first pick. For 49233 the call and buy flags must
    // agree, so a bought call or a sold put fits; 49243 takes the opposite, a sold call or a
    // bought put.
    const Case cases[] = {
        {49231, [](const OptionLegItem& c) { return c.pSymbol->m_bCall != 0; }},
        {49270, [](const OptionLegItem& c) { return c.pSymbol->m_bCall != 0; }},
        {49232, [](const OptionLegItem& c) { return c.pSymbol->m_bCall == 0; }},
        {49263, [](const OptionLegItem& c) { return c.pSymbol->m_bCall == 0; }},
        {49233, [](const OptionLegItem& c) { return (c.pSymbol->m_bCall != 0) == (c.bBuy != 0); }},
        {49243, [](const OptionLegItem& c) { return (c.pSymbol->m_bCall != 0) != (c.bBuy != 0); }},
        {49251, [](const OptionLegItem& c) { return c.bBuy != 0; }},
        {49260, [](const OptionLegItem& c) { return c.bBuy == 0; }},
        {49280, [](const OptionLegItem&) { return true; }},
    };
    // All cases share one grid, so GetInitialLegs must set both states anew: the puts that 49231
    // put at 2 have to be back at 0 for 49232.
    for (const Case& c : cases) {
        auto s = Make(c.id);
        ASSERT_EQ(s->GetInitialLegs(g.Array()), 1);
        for (auto& cell : g.CellList()) EXPECT_EQ(cell->nState, c.fits(*cell) ? 0 : 2) << c.id;
    }
    EXPECT_EQ(Make(49231)->GetInitialLegs(nullptr), 0);
    // The base class has no pick rule of its own and reports 0 even for a valid array.
    CStrategyObj none;
    EXPECT_EQ(none.GetInitialLegs(g.Array()), 0);
}

TEST(StrategyRules, SecondPickOfABullCallSpread) {
    LegGrid g;
    FillMonthly(g);
    OptionLegItem* first = g.Find(2024, 6, true, "17000", 1);
    // State 1 differs from both 0 and 2, so a filter that overwrote the first cell would be
    // noticed. It also keeps the cell out of Selectable without naming it there.
    first->nState = 1;
    auto s = Make(49231);
    ASSERT_EQ(s->FilterAfterFirstPick(first, g.Array()), 1);
    EXPECT_EQ(first->nState, 1);  // the first cell keeps its state
    auto sel = Selectable(g);
    // With 17000 bought, the sold call has to lie above it. The sold 16800 call must not appear,
    // since that pair is the opposite spread, 49240.
    ASSERT_EQ(sel.size(), 1u);
    EXPECT_EQ(*sel.begin(), g.Find(2024, 6, true, "17200", 0));
    EXPECT_EQ(s->FilterAfterFirstPick(nullptr, g.Array()), 0);
    EXPECT_EQ(s->FilterAfterFirstPick(first, nullptr), 0);
}

TEST(StrategyRules, SecondPickOfALongStrangleWantsTheCallAbove) {
    LegGrid g;
    FillMonthly(g);
    OptionLegItem* first = g.Find(2024, 6, false, "17000", 1);
    Make(49251)->FilterAfterFirstPick(first, g.Array());
    // The first cell was not marked here, so it is excluded by hand; its own state could otherwise
    // count it as a second pick.
    auto sel = Selectable(g, first);
    EXPECT_EQ(sel, (std::set<const OptionLegItem*>{g.Find(2024, 6, true, "17200", 1)}));
    // A bought call at the put's own strike would make a straddle, 49250, and not a strangle.
    EXPECT_EQ(sel.count(g.Find(2024, 6, true, "17000", 1)), 0u);
}

TEST(StrategyRules, CalendarsCountTheWeekFourContractAfterTheMonthly) {
    LegGrid g;
    FillMonthly(g);
    // Adds the June week-4 contract at 17000 to the monthly grid. The last argument is the week,
    // and leaving it out in Find means the monthly contract.
    g.Cells(g.Contract(2024, 6, true, "17000", 4));
    auto s = Make(49262);
    // A bought far-month call first: the sold near-month call at its strike.
    Make(49262)->FilterAfterFirstPick(g.Find(2024, 7, true, "17000", 1), g.Array());
    auto sel = Selectable(g, g.Find(2024, 7, true, "17000", 1));
    EXPECT_EQ(sel.count(g.Find(2024, 6, true, "17000", 0)), 1u);
    EXPECT_EQ(sel.count(g.Find(2024, 6, true, "17000", 0, 4)), 1u);
    // Both June contracts expire before July, so each can be the near leg, and the size shows that
    // nothing else can.
    EXPECT_EQ(sel.size(), 2u);
    // A bought monthly June call: the June week-4 contract expires later.
    s->FilterAfterFirstPick(g.Find(2024, 6, true, "17000", 1), g.Array());
    EXPECT_TRUE(Selectable(g, g.Find(2024, 6, true, "17000", 1)).empty());
    // A bought week-4 call: the monthly June call is earlier.
    s->FilterAfterFirstPick(g.Find(2024, 6, true, "17000", 1, 4), g.Array());
    // The filter before left no cell selectable, so this one has to reopen the monthly June call
    // as well as close the others.
    EXPECT_EQ(Selectable(g, g.Find(2024, 6, true, "17000", 1, 4)), (std::set<const OptionLegItem*>{g.Find(2024, 6, true, "17000", 0)}));
}

TEST(StrategyRules, CustomPairsFollowTheExpiryAndWeeklyRules) {
    LegGrid g;
    FillMonthly(g);
    g.Cells(g.Contract(2024, 6, true, "17000", 2));
    CStrategyCustom s;
    // A bought monthly June call: sold calls of June at other strikes, sold
    // calls of other expiries at 17000, and puts of June or weekly.
    s.FilterAfterFirstPick(g.Find(2024, 6, true, "17000", 1), g.Array());
    auto sel = Selectable(g, g.Find(2024, 6, true, "17000", 1));
    EXPECT_EQ(sel.count(g.Find(2024, 6, true, "16800", 0)), 1u);
    EXPECT_EQ(sel.count(g.Find(2024, 6, true, "17000", 0)), 0u);  // same expiry, same strike
    EXPECT_EQ(sel.count(g.Find(2024, 7, true, "17000", 0)), 1u);
    // Two calls may differ in strike or in expiry, but not in both.
    EXPECT_EQ(sel.count(g.Find(2024, 7, true, "16800", 0)), 0u);
    EXPECT_EQ(sel.count(g.Find(2024, 6, true, "17000", 0, 2)), 1u);
    EXPECT_EQ(sel.count(g.Find(2024, 6, true, "16800", 1)), 0u);  // same side
    EXPECT_EQ(sel.count(g.Find(2024, 6, false, "16800", 1)), 1u);
    EXPECT_EQ(sel.count(g.Find(2024, 7, false, "16800", 0)), 0u);  // a put of another month
    // A weekly first leg takes a put of any expiry.
    s.FilterAfterFirstPick(g.Find(2024, 6, true, "17000", 1, 2), g.Array());
    // This sold July put is the very cell refused above after the monthly call; only the week of
    // the first leg has changed.
    EXPECT_EQ(Selectable(g).count(g.Find(2024, 7, false, "16800", 0)), 1u);
}

TEST(StrategyRules, LegOrderDescriptionsAndSides) {
    LegGrid g;
    FillMonthly(g);
    OptionLegItem* buy16800c = g.Find(2024, 6, true, "16800", 1);
    OptionLegItem* sell17000c = g.Find(2024, 6, true, "17000", 0);
    // GetOrderLegs swaps the two pointers in place, so the test hands it copies and keeps the
    // named cells for comparison.
    OptionLegItem* a = buy16800c;
    OptionLegItem* b = sell17000c;
    ASSERT_EQ(Make(49231)->GetOrderLegs(&a, &b), 1);
    EXPECT_EQ(a, sell17000c);  // the higher strike first
    a = g.Find(2024, 6, true, "17000", 1);
    b = sell17000c;
    Make(49231)->GetOrderLegs(&a, &b);
    EXPECT_EQ(b, sell17000c);  // equal strikes stay

    NX_BS side = NX_BS_NONE;
    OptionLegItem* call = g.Find(2024, 6, true, "17200", 1);
    OptionLegItem* put = g.Find(2024, 6, false, "16800", 1);
    a = put, b = call;
    Make(49251)->GetOrderLegs(&a, &b);
    EXPECT_EQ(a, call);
    // The description puts what the legs share in front and the rest beside each leg: here the
    // month leads, for the straddle below month and strike, for the calendar the strike alone.
    EXPECT_EQ(Make(49251)->GetDescription(a, b, &side), "202406 B 17200CALL - B 16800PUT");
    EXPECT_EQ(side, NX_BS_BUY);
    EXPECT_EQ(Make(49260)->GetDescription(g.Find(2024, 6, true, "17000", 0), g.Find(2024, 6, false, "17000", 0), &side),
              "202406-17000 S CALL - S PUT");
    EXPECT_EQ(side, NX_BS_SELL);
    OptionLegItem* nearSold = g.Find(2024, 6, true, "17000", 0);
    OptionLegItem* farBought = g.Find(2024, 7, true, "17000", 1);
    a = farBought, b = nearSold;
    Make(49262)->GetOrderLegs(&a, &b);
    EXPECT_EQ(a, nearSold);
    EXPECT_EQ(Make(49262)->GetDescription(a, b, &side), "17000CALL S 202406 - B 202407");
    // The legs have opposite sides here, and the reported side is that of the second one, the
    // bought far month.
    EXPECT_EQ(side, NX_BS_BUY);

    CStrategyObj none;
    EXPECT_EQ(none.GetDescription(a, b, &side), "");
    EXPECT_EQ(side, NX_BS_NONE);
    CStrategyCustom custom;
    // Set to a value other than NX_BS_NONE, because the base class resets the side to that and the
    // two behaviours would otherwise look alike.
    side = NX_BS_BUY;
    EXPECT_EQ(custom.GetDescription(a, b, &side), "");
    EXPECT_EQ(side, NX_BS_BUY);  // untouched without a named strategy
    EXPECT_EQ(custom.GetOrderLegs(&a, &b), 0);
    // With a named strategy set, the custom one passes the description on and gives the same text
    // as 49262 did for this pair.
    custom.m_pStrategy = new CStrategy32;
    EXPECT_EQ(custom.GetDescription(a, b, &side), "17000CALL S 202406 - B 202407");
}

TEST(StrategyRules, OrderLinesPerLeg) {
    LegGrid g;
    FillMonthly(g);
    CStrategy00 s;
    CStringArray lines;
    NX_BS side = NX_BS_NONE;
    // Writes one line per leg in the order passed, and the side again follows the second leg: BUY
    // here, SELL in the weekly case where the second leg is sold.
    ASSERT_EQ(s.GetOrderText(&lines, g.Find(2024, 6, true, "17000", 0), g.Find(2024, 6, true, "16800", 1), &side,
                             nullptr, nullptr),
              1);
    ASSERT_EQ(lines.GetSize(), 2);
    EXPECT_EQ(lines[0], "S 202406 17000 CALL");
    EXPECT_EQ(lines[1], "B 202406 16800 CALL");
    EXPECT_EQ(side, NX_BS_BUY);
    // A weekly leg carries its order symbol.
    OptionLegItem* weekly = g.Cell(g.Contract(2024, 6, false, "17000", 2), 0);
    std::strcpy(weekly->szProduct, "TX2");
    // Emptied first, so that index 1 is the second leg of the next call and not a line left from
    // this one.
    lines.RemoveAll();
    s.GetOrderText(&lines, g.Find(2024, 6, true, "17000", 1), weekly, &side, nullptr, nullptr);
    EXPECT_EQ(lines[1], "S 202406TX2  17000 PUT");
    EXPECT_EQ(side, NX_BS_SELL);
    EXPECT_EQ(s.GetOrderText(nullptr, weekly, weekly, &side, nullptr, nullptr), 0);
    EXPECT_EQ(s.GetOrderSymbol("NO.SUCH", nullptr), "");
}

TEST(Classifier, NamesThePartsOwnExamples) {
    LegGrid g;
    FillMonthly(g);
    auto id = [&](OptionLegItem* a, OptionLegItem* b) { return CSymbolDlgOptionM::IdentifyStrategy(a, b); };
    EXPECT_EQ(id(g.Find(2024, 6, true, "17000", 1), g.Find(2024, 6, false, "17000", 0)), 49233);
    EXPECT_EQ(id(g.Find(2024, 6, false, "17000", 1), g.Find(2024, 6, true, "17000", 0)), 49243);
    // Both arguments are the same cell, so there is no put in the pair, yet the classifier still
    // has to give it a strategy.
    EXPECT_EQ(id(g.Find(2024, 6, true, "17000", 1), g.Find(2024, 6, true, "17000", 1)), 49250);
    // Which expiry is sold decides: sold June with bought July is 49262, and the next line swaps
    // the sides and gets 49270.
    EXPECT_EQ(id(g.Find(2024, 6, true, "17000", 0), g.Find(2024, 7, true, "17000", 1)), 49262);
    EXPECT_EQ(id(g.Find(2024, 6, true, "17000", 1), g.Find(2024, 7, true, "17000", 0)), 49270);
    EXPECT_EQ(id(g.Find(2024, 6, true, "16800", 0), g.Find(2024, 6, true, "17000", 1)), 49240);
    EXPECT_EQ(id(g.Find(2024, 6, true, "17000", 1), g.Find(2024, 7, false, "16800", 1)), 49251);
    EXPECT_EQ(id(nullptr, g.Find(2024, 6, true, "17000", 1)), 0);
    EXPECT_EQ(id(g.Find(2024, 6, true, "17000", 1), nullptr), 0);
    // Strike texts that differ as texts but not as numbers: the first is the lower leg.
    OptionLegItem* dotted = g.Cell(g.Contract(2024, 6, true, "17000.0"), 1);
    // The strikes are equal as numbers, so the order passed decides. The bought leg comes first
    // and counts as lower, which gives the bull spread 49231; with the sold leg first the same two
    // cells give 49240.
    EXPECT_EQ(id(dotted, g.Find(2024, 6, true, "17000", 0)), 49231);
    EXPECT_EQ(id(g.Find(2024, 6, true, "17000", 0), dotted), 49240);
}

// Every pair the pick rules of a strategy allow is named that strategy by the
// classifier, in either order; and any two legs name some strategy.
TEST(Classifier, AgreesWithThePickRulesOverEveryPairOfTheGrid) {
    LegGrid g;
    FillMonthly(g);
    int pairs = 0;
    for (UINT sid : kFixed) {
        auto s = Make(sid);
        for (auto& first : g.CellList()) {
            // Has to run again for each first leg, because the filter of the round before has
            // overwritten the states that the next line reads.
            s->GetInitialLegs(g.Array());
            if (first->nState != 0) continue;
            s->FilterAfterFirstPick(first.get(), g.Array());
            for (auto& second : g.CellList()) {
                // The first cell kept its state 0 through the filter, so it must be skipped by
                // address or it would be paired with itself.
                if (second.get() == first.get() || second->nState != 0) continue;
                ++pairs;
                EXPECT_EQ(CSymbolDlgOptionM::IdentifyStrategy(first.get(), second.get()), static_cast<int>(sid))
                    << sid << " " << first->pSymbol->GetID() << first->bBuy << " " << second->pSymbol->GetID()
                    << second->bBuy;
                EXPECT_EQ(CSymbolDlgOptionM::IdentifyStrategy(second.get(), first.get()), static_cast<int>(sid));
            }
        }
    }
    // Guards against an empty pass: if the rules allowed no pairs, the loops above would check
    // nothing and still succeed.
    EXPECT_GT(pairs, 100);
    // Goes beyond the pick rules: every ordered pair counts, a cell with itself included, and the
    // id returned must be one the table knows.
    for (auto& a : g.CellList())
        for (auto& b : g.CellList()) EXPECT_NE(FindStrategyTableItem(CSymbolDlgOptionM::IdentifyStrategy(a.get(), b.get())), nullptr);
}
