// The two-leg pickers and the strategy target picker: what each hands back
// when the user picks, cancels or leaves a leg out, the strategy class of the
// deal manager's option picker, and the side the target picker remembers.
#include "LegsEnv.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "order/FutOptSymbol.h"
#include "order/StockMgr2.h"
#include "strategy/StrategyObj.h"
#include "strategy/StrategyTable.h"
#include "strategy/SymbolDlgOptionM2.h"
#include "symbols/StrategySymbol.h"
#include "symbols/SymbolDlgFutures.h"
#include "symbols/SymbolDlgFuturesM.h"
#include "symbols/SymbolDlgOption.h"
#include "symbols/SymbolDlgSearch.h"
#include "symbols/SymbolPickers.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"

#include <cstring>
#include <memory>

namespace {

// The outputs start with marker values, so that a test can tell a picker that wrote a value from
// one that left it alone: -5 for the leg sides, 'X' for the combination's side. For the legs
// themselves 0 means sell and 1 means buy.
class PickersTest : public LegsEnv {
protected:
    void SetUp() override
    {
        LegsEnv::SetUp();
        // These are records of the product trees, so a test can compare them by address with the
        // legs that a picker hands back.
        near = CStockMgr2::arrFutures.GetFutOptSymbolInfo("TXFA7.TF");
        far = CStockMgr2::arrFutures.GetFutOptSymbolInfo("TXFC7.TF");
        call = CStockMgr2::arrOption.GetFutOptSymbolInfo(Option(23000, true).c_str());
        call2 = CStockMgr2::arrOption.GetFutOptSymbolInfo(Option(23200, true).c_str());
        ASSERT_TRUE(near && far && call && call2);
        // The first leg's id starts empty, while its month and second text start with values that
        // must outlive the call.
        std::memset(out1.szSymbolID, 0, sizeof out1.szSymbolID);
        out1.m_nMonth = out2.m_nMonth = 77;  // not the pickers' to write
        std::strcpy(out1.szText2, "keep");
    }
    void TearDown() override
    {
        // The chooser is set on the class and not on a dialog, so it would still answer for the
        // tests that follow if it stayed.
        CSymbolDlgSearch::SetChooser(nullptr);
        LegsEnv::TearDown();
    }
    // The spread dialog answers with these legs (null: left out).
    static void Spread(INT_PTR answer, CSymbolInfoFutOpt* a, int va, CSymbolInfoFutOpt* b, int vb)
    {
        // The legs are set whatever the answer is, so a cancelled dialog holds two complete legs
        // as well; only its answer tells the caller not to use them. The lambda copies its values
        // because it runs after this function has returned.
        CSymbolDlgSearch::SetChooser([=](CSymbolDlgSearch& dlg) -> INT_PTR {
            EXPECT_EQ(dlg.GetDeal(), NX_DEAL_FUTURE_M);
            dlg.SetResultOption(1, a, va);
            dlg.SetResultOption(2, b, vb);
            return answer;
        });
    }
    // The option combination dialog answers OK with a strategy and its legs.
    void Combination(vx::UiScript& ui, UINT strategy, CSymbolInfoFutOpt* a, int ba, CSymbolInfoFutOpt* b, int bb)
    {
        // Registers what happens once the dialog opens; nothing is clicked yet. The strategy is
        // chosen before the legs, the legs are clicked in the order given here, and OK comes last.
        // The values are captured by copy, since the handler runs during the later call of the
        // picker.
        ui.OnDialog([=](HWND h) {
            auto* dlg = dynamic_cast<CSymbolDlgOptionM2*>(CWnd::FromHandlePermanent(h));
            ASSERT_NE(dlg, nullptr);
            ASSERT_EQ(dlg->ClickStrategy(strategy), 1);
            ASSERT_EQ(dlg->ClickLeg(a->GetID(), ba), 1);
            ASSERT_EQ(dlg->ClickLeg(b->GetID(), bb), 1);
            vx::PressButton(h, IDOK);
        });
    }
    CSymbolInfoFutOpt *near = nullptr, *far = nullptr, *call = nullptr, *call2 = nullptr;
    CSymbolInfoFutOpt out1, out2;
    CArray<AccInfo*, AccInfo*> accounts;
    int v1 = -5, v2 = -5;
    NX_BS side = NX_BS('X');
};

TEST_F(PickersTest, TwoLegEntryCopiesTheLegsIdsAndNamesOnly)
{
    vx::UiScript ui;
    // No two-leg deal: nothing is shown.
    EXPECT_EQ(CallSymbolDlgSearchM(nullptr, NX_DEAL_FUTURE, accounts, v1, v2, side, out1, out2), 0);
    // The result 0 has to come from the deal type alone, before a dialog opens.
    EXPECT_TRUE(ui.Dialogs().empty());

    Spread(IDCANCEL, near, 1, far, 0);
    // The entry passes IDCANCEL on, which is 2 and not 0. A caller that tests only for a result
    // other than zero would take a cancel for a pick.
    EXPECT_EQ(CallSymbolDlgSearchM(nullptr, NX_DEAL_FUTURE_M, accounts, v1, v2, side, out1, out2), IDCANCEL);
    // The cancelled dialog held a first leg on side 1, yet neither the side nor the id has reached
    // the caller.
    EXPECT_EQ(v1, -5);
    EXPECT_EQ(out1.szSymbolID[0], 0);

    Spread(IDOK, near, 0, far, 1);
    // The near month is sold and the far month bought, and both sides arrive in the order in which
    // the dialog held them.
    EXPECT_EQ(CallSymbolDlgSearchM(nullptr, NX_DEAL_FUTURE_M, accounts, v1, v2, side, out1, out2), 1);
    EXPECT_EQ(v1, 0);
    EXPECT_EQ(v2, 1);
    EXPECT_EQ(side, NX_BS('X'));  // a spread has no combination side
    EXPECT_STREQ(out1.szSymbolID, "TXFA7.TF");
    EXPECT_STREQ(out2.szSymbolID, "TXFC7.TF");
    EXPECT_STREQ(out2.szText3, far->szText3);
    // The id and the third text are copied; the second text and the month keep what the caller had
    // in them, so the output is not a full copy of the record.
    EXPECT_STREQ(out1.szText2, "keep");
    EXPECT_EQ(out1.m_nMonth, 77);

    // The option combination: the legs in the strategy's order (its sold call
    // first) and its side.
    Combination(ui, IDS_STRATEGY_BULL_CALL, call, 1, call2, 0);
    // The bought 23000 call was clicked first and the sold 23200 call second, but the sold one is
    // expected in front, with side 0. The sides have to be exchanged together with the legs.
    EXPECT_EQ(CallSymbolDlgSearchM(nullptr, NX_DEAL_OPTION_M, accounts, v1, v2, side, out1, out2), 1);
    EXPECT_STREQ(out1.szSymbolID, call2->szSymbolID);
    EXPECT_STREQ(out2.szSymbolID, call->szSymbolID);
    EXPECT_EQ(v1, 0);
    EXPECT_EQ(v2, 1);
    // Only a change from the marker is asked for, not a particular side.
    EXPECT_NE(side, NX_BS('X'));
}

// Unlike the two-leg entry, the deal manager hands back pointers to the tree's records and answers
// a cancel with 0.
TEST_F(PickersTest, DealManagerSpreadPickerNeedsBothLegs)
{
    CDealMgr* mgr = DealMgr();
    ASSERT_NE(mgr, nullptr);
    SymbolInfo* leg1 = nullptr;
    SymbolInfo* leg2 = nullptr;
    struct Case {
        INT_PTR answer;
        CSymbolInfoFutOpt* second;
        int result;
    } cases[] = {{IDOK, far, 1}, {IDCANCEL, far, 0}, {IDOK, nullptr, 0}};
    for (const Case& c : cases) {
        // Reset for each case, so that the legs of the successful first case cannot show up in the
        // cases after it.
        leg1 = leg2 = nullptr;
        v1 = v2 = -5;
        Spread(c.answer, near, 0, c.second, 1);
        EXPECT_EQ(mgr->SymbolDlgSearchFutureM(nullptr, leg1, v1, leg2, v2), c.result);
        EXPECT_EQ(leg1, c.result ? near : nullptr);
        EXPECT_EQ(leg2, c.result ? far : nullptr);
        EXPECT_EQ(v2, c.result ? 1 : -5);
    }
}

// No chooser is set here, so the search dialog itself opens and the legs come from clicks on its
// page.
TEST_F(PickersTest, SpreadPickedOnTheSearchDialogsPage)
{
    CDealMgr* mgr = DealMgr();
    ASSERT_NE(mgr, nullptr);
    vx::UiScript ui;
    ui.OnDialog([&](HWND h) {
        // Returns the window object that the dialog was created with, so the cast can check its
        // real class; a null result means that another dialog has opened.
        auto* dlg = dynamic_cast<CSymbolDlgSearch*>(CWnd::FromHandlePermanent(h));
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->GetActDeal(), NX_DEAL_FUTURE_M);
        auto* page = dynamic_cast<CSymbolDlgFuturesM*>(dlg->GetSearchBar(NX_DEAL_FUTURE_M));
        ASSERT_NE(page, nullptr);
        CStrikeMonth* txf = CStockMgr2::arrFutures.LookupFromTargetID("TXF00.TF");
        ASSERT_NE(txf, nullptr);
        // The page is loaded by hand only if it is empty or shows another product. The node, list
        // and group are locals of this block, so they have to last just for the load.
        if (page->GetCellCount() == 0 || page->GetProductName() != txf->szText) {
            CPrivateNode n(txf->szText, txf->szName);
            CPtrArray list;
            list.Add(&n);
            DlgGroupInfo g(NX_DEAL_FUTURE_M);
            g.pNodes = &list;
            ASSERT_EQ(page->LoadGroupItem(&g, 0, ""), 1);
        }
        for (int cell : {1, 4}) {  // sell January, buy March
            const CRect r(page->GetCell(cell)->rcCell);
            ::SendMessageA(page->GetSafeHwnd(), WM_LBUTTONDOWN, 0, MAKELPARAM(r.left + 1, r.top + 1));
        }
        ::SendMessageA(page->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    });
    SymbolInfo* leg1 = nullptr;
    SymbolInfo* leg2 = nullptr;
    EXPECT_EQ(mgr->SymbolDlgSearchFutureM(nullptr, leg1, v1, leg2, v2), 1);
    // Cell 1 became the sold leg and cell 4 the bought one, which matches the sides 0 and 1 and
    // the January and March records.
    EXPECT_EQ(leg1, near);
    EXPECT_EQ(v1, 0);
    EXPECT_EQ(leg2, far);
    EXPECT_EQ(v2, 1);
    // No further dialog or message box was left waiting for an answer.
    EXPECT_EQ(ui.Unanswered(), 0);
}

TEST_F(PickersTest, DealManagerStrategyPickerMakesTheLegsStrategy)
{
    CDealMgr* mgr = DealMgr();
    ASSERT_NE(mgr, nullptr);
    SymbolInfo* leg1 = nullptr;
    SymbolInfo* leg2 = nullptr;
    CString text;
    CObject* strategy = nullptr;
    {
        // Each dialog gets its own script in its own block, so the handler of the first is gone
        // before the next one is set up.
        vx::UiScript ui;
        Combination(ui, IDS_STRATEGY_BULL_CALL, call, 1, call2, 0);
        EXPECT_EQ(mgr->SymbolDlgSearchOptionM(nullptr, leg1, v1, leg2, v2, text, side, strategy), 1);
    }
    // The caller owns the strategy object it receives. It is taken over at once, so a failed
    // assertion below does not leak it.
    std::unique_ptr<CObject> owned(strategy);
    auto* obj = dynamic_cast<CStrategyObj*>(strategy);
    ASSERT_NE(obj, nullptr);
    // The object carries the id of the strategy that was clicked in the dialog.
    EXPECT_EQ(obj->m_nStrategyID, IDS_STRATEGY_BULL_CALL);
    EXPECT_EQ(leg1, call2);  // the strategy's order
    EXPECT_EQ(leg2, call);
    EXPECT_EQ(v1, 0);
    EXPECT_FALSE(text.IsEmpty());

    // Cancelled: nothing is set.
    leg1 = nullptr;
    // Only the plain pointer is cleared; the object from the first call still belongs to the
    // unique pointer above.
    strategy = nullptr;
    {
        vx::UiScript ui;
        ui.OnDialog([](HWND h) { vx::PressButton(h, IDCANCEL); });
        EXPECT_EQ(mgr->SymbolDlgSearchOptionM(nullptr, leg1, v1, leg2, v2, text, side, strategy), 0);
    }
    EXPECT_EQ(leg1, nullptr);
    EXPECT_EQ(strategy, nullptr);

}

TEST_F(PickersTest, TargetPickerPicksAFuturesOrAnOptionWithARememberedSide)
{
    // The remembered side belongs to the class and outlasts each dialog, so it is cleared to make
    // the result independent of the tests that ran before. The three blocks below build on one
    // another: the second needs the side that the first leaves behind.
    CStrategySymbol::SetRememberedSide(NX_BS_NONE);
    CString id, name;
    NX_BS picked = NX_BS_NONE;
    // Futures: the page lists the index futures; a month pick and OK close it.
    {
        vx::UiScript ui;
        ui.OnDialog([&](HWND h) {
            auto* dlg = dynamic_cast<CStrategySymbol*>(CWnd::FromHandlePermanent(h));
            ASSERT_NE(dlg, nullptr);
            auto* page = dynamic_cast<CSymbolDlgFutures*>(dlg->GetPage());
            ASSERT_NE(page, nullptr);
            EXPECT_FALSE(page->m_stMonth.IsWindowEnabled());  // the captions are hidden
            // The index futures by the exchange's continuous ids, which the
            // simulated data set does not use: its own target id stands in.
            EXPECT_EQ(dlg->TargetListValue(), "FITX00.TF,FIMTX00.TF,FITXN00.TF,FIMTXN00.TF");
            // None of the listed ids is a product of the simulated tree, and unknown ids give no
            // row.
            EXPECT_EQ(page->m_grid.GetButtonCount(), 0);
            // The second argument is the node's value, the id that the page looks up; the caption
            // may stay empty.
            CPrivateNode target("", "TXF00.TF");
            CPtrArray list;
            list.Add(&target);
            DlgGroupInfo g(1);
            g.pNodes = &list;
            page->LoadGroupItem(&g, 0, "");
            ASSERT_EQ(page->m_grid.GetButtonCount(), 13);
            // Button 0 is the product's name, so button 1 is its first month. The record is then
            // sent to the page as the grid's own pick message, without a click.
            auto* rec = static_cast<CSymbolInfoFutOpt*>(page->m_grid.GetButton(1)->data);
            ASSERT_NE(rec, nullptr);
            ::SendMessageA(page->GetSafeHwnd(), WM_GRID_PICK, 0, reinterpret_cast<LPARAM>(rec));
            // Neither side: OK keeps the dialog open.
            dlg->m_btnBuy.SetCheck(BST_UNCHECKED);
            dlg->m_btnSell.SetCheck(BST_UNCHECKED);
            vx::PressButton(h, IDOK);
            // The window has to survive the OK, because a target without a side is not complete.
            // The same button press succeeds once buy is checked.
            EXPECT_TRUE(::IsWindow(h));
            dlg->m_btnBuy.SetCheck(BST_CHECKED);
            vx::PressButton(h, IDOK);
        });
        EXPECT_EQ(StrategyGetSymbol(NX_DEAL_FUTURE, 1, nullptr, id, name, picked), IDOK);
        // One dialog in all: the refused OK must not have led to a second one.
        ASSERT_EQ(ui.Dialogs().size(), 1u);
        EXPECT_NE(ui.Dialogs()[0].titleUtf8.find(reinterpret_cast<const char*>(u8"期貨")), std::string::npos);
    }
    EXPECT_FALSE(id.IsEmpty());
    EXPECT_EQ(picked, NX_BS_BUY);
    // The side confirmed with OK becomes the remembered one, which the option picker below starts
    // from.
    EXPECT_EQ(CStrategySymbol::GetRememberedSide(), NX_BS_BUY);

    // Options: the chain of the product list's first entry; the remembered
    // side is preselected when the settings give no default side.
    {
        vx::UiScript ui;
        ui.OnDialog([&](HWND h) {
            auto* dlg = dynamic_cast<CStrategySymbol*>(CWnd::FromHandlePermanent(h));
            ASSERT_NE(dlg, nullptr);
            auto* page = dynamic_cast<CSymbolDlgOption*>(dlg->GetPage());
            ASSERT_NE(page, nullptr);
            ASSERT_GT(page->GetCellCount(), 0);
            // Buy was left by the futures pick in the block before.
            EXPECT_EQ(dlg->m_btnBuy.GetCheck(), BST_CHECKED);
            // No button is pressed in this handler. The pick posts the OK itself, and a posted
            // message waits in the queue, so there is still time to change the side to sell before
            // the pump delivers it.
            page->PickCell(0);
            dlg->m_btnBuy.SetCheck(BST_UNCHECKED);
            dlg->m_btnSell.SetCheck(BST_CHECKED);
            vx::PumpMessages();
        });
        // Emptied so that the check after the call cannot pass on the id of the futures pick.
        id.Empty();
        EXPECT_EQ(StrategyGetSymbol(NX_DEAL_OPTION, 1, nullptr, id, name, picked), IDOK);
    }
    EXPECT_FALSE(id.IsEmpty());
    EXPECT_EQ(picked, NX_BS_SELL);
    EXPECT_EQ(CStrategySymbol::GetRememberedSide(), NX_BS_SELL);

    // Without the side question the radios are gone and the side stays 'N'.
    {
        vx::UiScript ui;
        ui.OnDialog([&](HWND h) {
            auto* dlg = dynamic_cast<CStrategySymbol*>(CWnd::FromHandlePermanent(h));
            ASSERT_NE(dlg, nullptr);
            // Reads the button's own style bit. IsWindowVisible would also take the windows above
            // it into account and could say no for another reason.
            EXPECT_FALSE(dlg->m_btnBuy.GetStyle() & WS_VISIBLE);
            vx::PressButton(h, IDCANCEL);
        });
        picked = NX_BS('X');
        EXPECT_EQ(StrategyGetSymbol(NX_DEAL_OPTION, 0, nullptr, id, name, picked), IDCANCEL);
        // A cancel leaves the caller's side variable alone, so the marker set before the call is
        // still there.
        EXPECT_EQ(picked, NX_BS('X'));
    }
}

}  // namespace
