// The stand-alone option combination picker on the data set's options: the
// product lists and the weekly merge, the pre-selected strategy, two legs and
// Done with the strategy's order lines, cancel and the product-list notice.
#include "StrategyEnv.h"

#include "frame/LibEntry.h"
#include "order/FutOptSymbol.h"
#include "strategy/StrategyObj.h"
#include "strategy/StrategyTable.h"
#include "strategy/SymbolDlgOptionM2.h"
#include "win/Big5.h"
#include "vxcommon/UiScript.h"
#include "win/Gdi.h"
#include "win/MessageLoop.h"
#include "win/Wnd.h"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

std::string U8(const CString& s)
{
    return vx::big5::ToUtf8(std::string(s.GetString()));
}

// A bull call spread that writes no order lines.
class CNoOrderLines : public CStrategy00 {
    DECLARE_DYNCREATE(CNoOrderLines)
public:
    int GetOrderText(CStringArray*, OptionLegItem*, OptionLegItem*, NX_BS*, CStringArray*, CString*) override
    {
        return 0;
    }
};
IMPLEMENT_DYNCREATE(CNoOrderLines, CStrategy00)

class OptionM2Test : public StrategyEnvTest {
protected:
    void SetUp() override
    {
        StrategyEnvTest::SetUp();
        // A week-4 product beside the data set's weeklies (week 5 of December 2026
        // and week 1 of January 2027), for the month change.
        vx::qds::OptionProduct w4;
        w4.code = "TX4";
        w4.name = "臺指選擇權W4";  // Big5, as the sources compile
        w4.underlying = "TX";
        w4.underlyingPrice = 23000;
        w4.months = {202701};
        w4.expiries = {20270127};
        w4.strikes = {22950, 23000, 23050};
        w4.week = 4;
        vx::qds::AddOptionProduct(w4);
        CStockMgr2::mapInfodata.SetAt("TX4", "TX4 50 1 TWD TX");  // its product line, as the service's next load has it
        CStockMgr2::arrOption.m_nGroupType = 5;
        CStockMgr2::arrOption.Refresh(&CStockMgr2::mapInfodata);
        ASSERT_NE(CStockMgr2::arrOption.Lookup("TXO"), nullptr);
        ASSERT_NE(CStockMgr2::arrOption.Lookup("TX1"), nullptr);
    }

    // Runs the picker; the action acts on it while it is open, and the picker
    // is cancelled afterwards unless bEnds says the action closes it.
    INT_PTR Run(CSymbolDlgOptionM2& dlg, const std::function<void(CSymbolDlgOptionM2&, HWND)>& act, bool bEnds = false)
    {
        vx::UiScript ui;
        ui.OnDialog([&](HWND h) {
            auto* open = dynamic_cast<CSymbolDlgOptionM2*>(CWnd::FromHandlePermanent(h));
            ASSERT_EQ(open, &dlg);
            act(dlg, h);
            if (!bEnds) vx::PressButton(h, IDCANCEL);
        });
        const INT_PTR r = dlg.DoModal();
        m_boxes = ui.BoxTexts();
        return r;
    }

    static std::vector<std::string> Items(HWND dlg, int id)
    {
        std::vector<std::string> out;
        CComboBox* box = static_cast<CComboBox*>(CWnd::FromHandle(GetDlgItem(dlg, id)));
        for (int i = 0; i < box->GetCount(); ++i) {
            CString t;
            box->GetLBText(i, t);
            out.push_back(t.GetString());  // Big5, as the literals below
        }
        return out;
    }

    // The month row as the user reads it: each column's label or month, call side first.
    static std::vector<std::string> Columns(CSymbolDlgOptionM2& dlg)
    {
        std::vector<std::string> out;
        auto& months = dlg.GetGrid().m_lstMonth;
        for (POSITION pos = months.GetHeadPosition(); pos;)
            if (const MonthColumnItem& m = months.GetNext(pos); m.nSide == 1) out.push_back(m.szLabel[0] ? std::string(m.szLabel) + "/" + std::to_string(m.nYear)
                                                         : std::to_string(m.nYear * 100 + m.nMonth));
        return out;
    }

    std::vector<std::string> m_boxes;
};

TEST_F(OptionM2Test, ProductListsAndTheWeeklyMerge)
{
    struct Case {
        const char* product1;
        UINT strategy;
        bool second;                       // list 671 shown
        std::vector<std::string> list2;    // its items
        std::vector<std::string> columns;  // call side, from the strike column out
        int weekly;
        bool analysis;                     // the analysis list shown
    } cases[] = {
        // Not a calendar strategy: one product, even a weekly one, and no weekly flag.
        {"TXO", IDS_STRATEGY_BULL_CALL, false, {}, {"202701", "202702", "202703", "202706", "202709"}, 0, true},
        {"TX1", IDS_STRATEGY_BULL_CALL, false, {}, {"TX1/1"}, 0, false},
        // A calendar strategy on a weekly product: the other TX products, the first joins the grid.
        {"TX1", IDS_STRATEGY_LONG_CALL_CALENDAR, true, {"臺指選擇權", "臺指選擇權W5", "臺指選擇權W4"},
         {"TX1/1", "202701", "202702", "202703", "202706", "202709"}, 1, false},
        // Week 4 then week 1: the week-1 column lies after the month change, further out.
        {"TX4", IDS_STRATEGY_CUSTOM, true, {"臺指選擇權", "臺指選擇權W5", "臺指選擇權W1"},
         {"TX4/1", "202701", "202702", "202703", "202706", "202709"}, 1, false},
        // A monthly product may stand in both lists; its strikes are not loaded twice.
        {"TXO", IDS_STRATEGY_SHORT_PUT_CALENDAR, true, {"臺指選擇權", "臺指選擇權W5", "臺指選擇權W1", "臺指選擇權W4"},
         {"202701", "202702", "202703", "202706", "202709"}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.product1) + " " + std::to_string(c.strategy));
        CSymbolDlgOptionM2 dlg;
        dlg.m_nStrategyID = static_cast<int>(c.strategy);
        Run(dlg, [&](CSymbolDlgOptionM2& d, HWND h) {
            EXPECT_EQ(Items(h, 670), (std::vector<std::string>{"臺指選擇權", "臺指選擇權W5", "臺指選擇權W1",
                                                              "櫃買選擇權", "臺指選擇權W4"}));
            ASSERT_EQ(d.ChooseProduct(670, c.product1), 1);
            EXPECT_EQ(IsWindowVisible(GetDlgItem(h, 671)) != 0, c.second);
            if (c.second) {
                EXPECT_EQ(Items(h, 671), c.list2);
            }
            EXPECT_EQ(Columns(d), c.columns);
            EXPECT_EQ(d.GetWeeklyFlag(), c.weekly);
            EXPECT_EQ(IsWindowVisible(GetDlgItem(h, 50921)) != 0, c.analysis);
            // Every cell stands in a column and a row; strikes once each, ascending.
            std::set<std::string> seen;
            for (INT_PTR i = 0; i < d.GetGrid().m_arrStrike.GetSize(); ++i) {
                EXPECT_TRUE(seen.insert(d.GetGrid().m_arrStrike[i].GetString()).second);
                if (i) {
                    EXPECT_LT(std::atoi(d.GetGrid().m_arrStrike[i - 1]), std::atoi(d.GetGrid().m_arrStrike[i]));
                }
            }
            for (INT_PTR i = 0; i < d.GetGrid().m_arrCells.GetSize(); ++i) {
                const auto* cell = static_cast<const OptionLegItem*>(d.GetGrid().m_arrCells[i]);
                EXPECT_GT(cell->rcCell.right, cell->rcCell.left) << cell->pSymbol->GetID();
            }
        });
    }

    // The month change between week 4 and week 1: TX1 (year 2) after TX4 (year 1).
    CSymbolDlgOptionM2 dlg;
    dlg.m_nStrategyID = IDS_STRATEGY_CUSTOM;
    Run(dlg, [&](CSymbolDlgOptionM2& d, HWND h) {
        ASSERT_EQ(d.ChooseProduct(670, "TX4"), 1);
        ASSERT_EQ(d.ChooseProduct(671, "TX1"), 1);
        EXPECT_TRUE(vx::RenderWindowToPng(h, "option_combination_weekly.png"));
        EXPECT_EQ(Columns(d), (std::vector<std::string>{"TX4/1", "TX1/2"}));
        // Two labelled columns a side: the columns narrow to fit seven.
        const CLegGrid& g = d.GetGrid();
        EXPECT_EQ(g.m_nColWidth, (g.m_rcGrid.Width() - g.m_rcHeader.Width()) / 14);
        // Merged strikes: TX4's three and TX1's 50-point grid, each once.
        EXPECT_EQ(d.GetGrid().m_arrStrike.GetSize(), 41);
        // A weekly cell sits in its own product's column.
        const int cell = d.FindCell("TX423000A7.TF", 1);
        ASSERT_GE(cell, 0);
        EXPECT_EQ(static_cast<const OptionLegItem*>(d.GetGrid().m_arrCells[cell])->rcCell.left, d.GetGrid().m_lstMonth.GetHead().rcHeader.left);
    });
}

TEST_F(OptionM2Test, TheCallersStrategyIsPreSelectedInItsGroup)
{
    struct Case {
        int strategy;
        int group;     // group index after the run
        bool chosen;   // a strategy object was made
    } cases[] = {
        {IDS_STRATEGY_BULL_CALL, 0, true},
        {IDS_STRATEGY_LONG_CALL_CALENDAR, 3, true},
        {IDS_STRATEGY_CUSTOM, 4, true},  // in every group: the last one's item
        {12345, 2, false},               // not in the table: the caller's group stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strategy);
        CSymbolDlgOptionM2 dlg;
        dlg.m_nStrategyID = c.strategy;
        dlg.m_nGroup = 2;
        Run(dlg, [&](CSymbolDlgOptionM2& d, HWND h) {
            EXPECT_EQ(d.GetStrategy() != nullptr, c.chosen);
            CXTPTaskPanel& panel = d.GetTaskPanel();
            for (int g = 0; g < panel.GetGroupCount(); ++g) {
                EXPECT_EQ(panel.GetAt(g)->IsExpanded() != 0, g == (c.chosen ? c.group : 0)) << g;
                EXPECT_EQ(panel.GetAt(g)->GetSelectedItem() != nullptr, c.chosen && g == c.group) << g;
            }
            if (c.chosen) {
                EXPECT_EQ(d.GetStrategy()->m_nStrategyID, c.strategy);
                char caption[128] = {};
                GetWindowTextA(GetDlgItem(h, 658), caption, sizeof caption);
                EXPECT_FALSE(std::string(caption).empty());
            }
        });
        EXPECT_EQ(dlg.m_nGroup, c.group);
        EXPECT_EQ(dlg.m_nStrategyID, c.strategy);
    }
}

TEST_F(OptionM2Test, TheGridOpensOnTheStrikeNearestTheSpot)
{
    CSymbolDlgOptionM2 dlg;
    Run(dlg, [&](CSymbolDlgOptionM2& d, HWND) {
        // TXO: 41 strikes from 21000, the spot 23000 at index 20.
        ASSERT_EQ(d.GetGrid().m_arrStrike.GetSize(), 41);
        ASSERT_LT(d.GetGrid().m_nVisibleRows, 41);
        EXPECT_EQ(d.GetGrid().m_nFirstRow, 20 - d.GetGrid().m_nVisibleRows / 2);
        // A weekly product alone takes no part in the search: not scrolled.
        ASSERT_EQ(d.ChooseProduct(670, "TX1"), 1);
        EXPECT_EQ(d.GetGrid().m_nFirstRow, 0);
        // Merged with TXO, whose strikes are searched: the 23000 row is in the
        // middle, though TX1's 50-point strikes stand between TXO's.
        ASSERT_EQ(d.ClickStrategy(IDS_STRATEGY_LONG_CALL_CALENDAR), 1);
        ASSERT_EQ(d.ChooseProduct(671, "TXO"), 1);
        const int row = d.GetGrid().FindStrikeRow("23000");
        ASSERT_EQ(row, 30);  // ten TXO strikes below 22000, then twenty at 50 points
        EXPECT_EQ(d.GetGrid().m_nFirstRow, row - d.GetGrid().m_nVisibleRows / 2);
    });
}

TEST_F(OptionM2Test, TwoLegsAndDoneGiveTheStrategysLegsTextsAndOrderLines)
{
    CSymbolDlgOptionM2 dlg;  // the first strategy: bull call spread
    const INT_PTR r = Run(dlg, [&](CSymbolDlgOptionM2& d, HWND h) {
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, IDOK)));
        // The bought call first; the strategy puts the higher strike first all the same.
        ASSERT_EQ(d.ClickLeg(Option(23000, true).c_str(), 1), 1);
        EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, IDOK)));
        ASSERT_EQ(d.ClickLeg(Option(23200, true).c_str(), 0), 1);
        EXPECT_TRUE(IsWindowEnabled(GetDlgItem(h, IDOK)));
        vx::PressButton(h, IDOK);
    }, true);
    ASSERT_EQ(r, IDOK);
    CSymbolInfoFutOpt* leg = nullptr;
    int buy = -1;
    dlg.GetSelectedInfo(leg, buy);
    ASSERT_NE(leg, nullptr);
    EXPECT_EQ(std::string(leg->GetID()), Option(23200, true));
    EXPECT_EQ(buy, 0);
    dlg.GetSelectedInfo2(leg, buy);
    ASSERT_NE(leg, nullptr);
    EXPECT_EQ(std::string(leg->GetID()), Option(23000, true));
    EXPECT_EQ(buy, 1);
    CString text1, text2;
    dlg.GetSelectedSymbol(text1, text2);
    EXPECT_EQ(U8(text1), U8(LoadResString(49220)));
    EXPECT_EQ(U8(text2), U8(LoadResString(IDS_STRATEGY_BULL_CALL)));

    CString desc, product, line1, line2;
    int side = 0;
    ASSERT_EQ(dlg.GetResult(desc, side, product, line1, line2), 1);
    const CString name = "臺指選擇權";  // the product's name
    EXPECT_EQ(U8(desc.Left(name.GetLength() + 1)), U8(name + " "));
    EXPECT_GT(desc.GetLength(), name.GetLength() + 1);
    EXPECT_EQ(side, 'B');
    EXPECT_EQ(U8(product), U8(name));
    EXPECT_EQ(std::string(line1), "S 202701 23200 CALL");
    EXPECT_EQ(std::string(line2), "B 202701 23000 CALL");
    CString desc2;
    NX_BS side2 = NX_BS('N');
    dlg.GetStrategyText(desc2, side2);
    EXPECT_EQ(desc2, desc);
    EXPECT_EQ(static_cast<int>(side2), side);
}

TEST_F(OptionM2Test, AVolatilityPublishedAfterThePickerOpensRecomputesTheProbabilities)
{
    const char* spot = "TXO00.TF";
    Price(spot, 23000);
    Text(spot, 219, "0.18");
    Text(spot, 185, "");  // the service has not published the volatility yet
    Price(Option(23000, true), 180);
    Price(Option(23200, true), 120);
    CSymbolDlgOptionM2 dlg;  // bull call spread
    CString before, after;
    Run(dlg, [&](CSymbolDlgOptionM2& d, HWND h) {
        ASSERT_EQ(d.ClickLeg(Option(23000, true).c_str(), 1), 1);
        ASSERT_EQ(d.ClickLeg(Option(23200, true).c_str(), 0), 1);
        auto* list = static_cast<CListCtrl*>(CWnd::FromHandlePermanent(GetDlgItem(h, IDC_LEGGRID_ANALYSIS)));
        ASSERT_NE(list, nullptr);
        before = list->GetItemText(0, 1);
        // The data service publishes the index's volatility and tells its keys.
        Text(spot, 185, "18");
        ASSERT_TRUE(vx::qds::RaiseSymbolNotice(6, spot));
        vx::PumpMessages();
        after = list->GetItemText(0, 1);
    });
    EXPECT_NE(before.Find("=0.00%"), -1) << before.GetString();
    EXPECT_EQ(after.Find("=0.00%"), -1) << after.GetString();
    EXPECT_NE(after.Find("%"), -1) << after.GetString();
}

TEST_F(OptionM2Test, AWeeklyLegsOrderLineNamesItsWeek)
{
    CSymbolDlgOptionM2 dlg;
    dlg.m_nStrategyID = IDS_STRATEGY_CUSTOM;
    const INT_PTR r = Run(dlg, [&](CSymbolDlgOptionM2& d, HWND h) {
        ASSERT_EQ(d.ChooseProduct(670, "TX1"), 1);
        ASSERT_EQ(d.ChooseProduct(671, "TXO"), 1);
        ASSERT_EQ(d.ClickLeg("TX123000A7.TF", 0), 1);
        ASSERT_EQ(d.ClickLeg("TXO23000B7.TF", 1), 1);
        vx::PressButton(h, IDOK);
    }, true);
    ASSERT_EQ(r, IDOK);
    CString desc, product, line1, line2;
    int side = 0;
    ASSERT_EQ(dlg.GetResult(desc, side, product, line1, line2), 1);
    // The custom strategy of the last group, where the pre-selection found it.
    CString text1, text2;
    dlg.GetSelectedSymbol(text1, text2);
    EXPECT_EQ(U8(text1), U8(LoadResString(49224)));
    EXPECT_EQ(U8(text2), U8(LoadResString(IDS_STRATEGY_CUSTOM)));
    // The nearer expiry first; the weekly leg names its product and week ("TX1 ").
    EXPECT_EQ(std::string(line1), "S 202701TX1  23000 CALL");
    EXPECT_EQ(std::string(line2), "B 202702 23000 CALL");
}

TEST_F(OptionM2Test, WithoutOrderLinesDoneLeavesTheDialogOpen)
{
    CSymbolDlgOptionM2 dlg;
    bool stillOpen = false;
    const INT_PTR r = Run(dlg, [&](CSymbolDlgOptionM2& d, HWND h) {
        d.GetStrategyClassMap()->SetAt(reinterpret_cast<void*>(static_cast<INT_PTR>(IDS_STRATEGY_BULL_CALL)),
                                       RUNTIME_CLASS(CNoOrderLines));
        ASSERT_EQ(d.ClickStrategy(IDS_STRATEGY_BULL_CALL), 1);
        ASSERT_EQ(d.ClickLeg(Option(23000, true).c_str(), 1), 1);
        ASSERT_EQ(d.ClickLeg(Option(23200, true).c_str(), 0), 1);
        vx::PressButton(h, IDOK);
        vx::PumpMessages();
        stillOpen = IsWindow(h) && IsWindowEnabled(GetDlgItem(h, IDOK));
        // The description and side are the strategy's already; the legs are not taken.
        CString desc;
        NX_BS side = NX_BS('N');
        d.GetStrategyText(desc, side);
        EXPECT_FALSE(desc.IsEmpty());
        CSymbolInfoFutOpt* leg = nullptr;
        int buy = 0;
        d.GetSelectedInfo(leg, buy);
        EXPECT_EQ(leg, nullptr);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(r, IDCANCEL);  // the run's own cancel afterwards
}

TEST_F(OptionM2Test, CancelAndARebuiltProductListLeaveNoChoice)
{
    for (bool notice : {false, true}) {
        SCOPED_TRACE(notice);
        CSymbolDlgOptionM2 dlg;
        const INT_PTR r = Run(dlg, [&](CSymbolDlgOptionM2& d, HWND h) {
            ASSERT_EQ(d.ClickLeg(Option(23000, true).c_str(), 1), 1);
            ASSERT_EQ(d.ClickLeg(Option(23200, true).c_str(), 0), 1);
            if (notice) {
                d.SendMessage(WM_USER + 311, static_cast<WPARAM>(-6), 5);
                vx::PumpMessages();
            } else {
                vx::PressButton(h, IDCANCEL);
            }
        }, true);
        EXPECT_EQ(r, IDCANCEL);
        EXPECT_EQ(m_boxes.size(), notice ? 1u : 0u);
        CSymbolInfoFutOpt* leg = nullptr;
        int buy = 0;
        dlg.GetSelectedInfo(leg, buy);
        EXPECT_EQ(leg, nullptr);
        EXPECT_EQ(buy, -1);
        CString desc, product, line1, line2;
        int side = 0;
        EXPECT_EQ(dlg.GetResult(desc, side, product, line1, line2), 0);
    }
}

}  // namespace
