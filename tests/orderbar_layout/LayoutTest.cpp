// The layout handler on the order bar's test contexts (template 544 plus the
// controls a test adds): market buttons and the first row per bar mode and
// market, a second layout giving the same rectangles, the second-row moves and
// the conditional-order button.
#include "orderbar/BarTestEnv.h"

#include "orderbar/TradeBarLayout.h"
#include "win/Wnd.h"

#include <map>

using namespace bartest;

namespace {

CRect RectOf(CWnd* dlg, UINT id)
{
    CRect rc;
    CWnd* w = dlg->GetDlgItem(static_cast<int>(id));
    if (!w) return rc;
    w->GetWindowRect(&rc);
    dlg->ScreenToClient(&rc);
    return rc;
}

bool Visible(CWnd* dlg, UINT id) { return (dlg->GetDlgItem(static_cast<int>(id))->GetStyle() & WS_VISIBLE) != 0; }

// A control added to a context at a place of the test's choosing.
void AddControl(CWnd* dlg, UINT id, int x, int y, int w, int h)
{
    CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE, x, y, w, h, dlg->GetSafeHwnd(),
                    reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)), nullptr, nullptr);
}

using Snapshot = std::map<UINT, CRect>;
Snapshot Snap(CWnd* dlg)
{
    Snapshot s;
    for (UINT id : {520u, 521u, 522u, 524u, 525u, 527u, 670u, 695u, 696u, 786u, 735u, 744u, 788u})
        s[id] = RectOf(dlg, id);
    return s;
}

constexpr UINT kButtons[6] = {520, 521, 522, 525, 524, 527};

}  // namespace

class LayoutTest : public BarTest {
protected:
    void SetUp() override
    {
        BarTest::SetUp();
        SetUpBar(0, 2, 0);
    }
    CTradeBarCtxBase* Open(TRADE_TYPE t)
    {
        bar->ChangeTrade(t, TRUE);
        return bar->GetTradeDlg(t);
    }
    // The button width and the gap between buttons, from the template.
    int Step(CTradeBarCtxBase* ctx) { return RectOf(ctx, 520).Width() + (RectOf(ctx, 521).left - RectOf(ctx, 520).right); }
    CTradeBarLayout layout;
};

// Every bar mode but 2 and 4 keeps the buttons of the market's group, closes up
// the hidden ones and the account-view button, and packs the first row after
// the account list; a second layout changes nothing.
TEST_F(LayoutTest, PlainModesKeepTheMarketsButtonsAndRepackTheRowOnceForEveryMarket)
{
    struct Case {
        TRADE_TYPE market;
        std::vector<UINT> shown;
    };
    const std::vector<Case> cases = {
        {0, {520, 525, 527}}, {7, {520, 525, 527}}, {5, {520, 525, 527}}, {1, {521, 522}},
        {2, {521, 522}},      {3, {521, 522}},      {4, {521, 522}},      {6, {}},
    };
    for (int mode : {0, 1, 3, 5}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("mode " + std::to_string(mode) + " market " + std::to_string(c.market));
            bar->SetBarMode(0);
            CTradeBarCtxBase* ctx = Open(c.market);
            ASSERT_NE(ctx, nullptr);
            bar->BarWrap(0);  // a fresh context from the template
            ctx = bar->GetTradeDlg(c.market);
            const Snapshot before = Snap(ctx);
            bar->SetBarMode(mode);
            ASSERT_EQ(layout.BarModeChange(bar.get(), c.market, 0xFFFFFFFF, 0), 1);
            const Snapshot first = Snap(ctx);

            const int gap = before.at(521).left - before.at(520).right;
            int shift = 0;
            for (UINT id : kButtons) {
                const bool shown = std::find(c.shown.begin(), c.shown.end(), id) != c.shown.end();
                EXPECT_EQ(Visible(ctx, id), shown) << id;
                if (!shown) {
                    shift += before.at(id).Width() + gap;
                    continue;
                }
                EXPECT_EQ(first.at(id).left, before.at(id).left - shift) << id;  // closed up over the hidden ones
            }
            if (c.market == 6) shift += before.at(670).left - before.at(527).right;
            EXPECT_EQ(ctx->m_nLayoutShift, shift);
            EXPECT_EQ(first.at(670).left, before.at(670).left - shift);
            if (c.market != 4) {  // the combination row starts 670, 740
                EXPECT_EQ(first.at(695).left, first.at(670).right + 8);
                EXPECT_EQ(first.at(696).left, first.at(695).right + 3);
            }
            EXPECT_FALSE(Visible(ctx, 786));
            EXPECT_EQ(Visible(ctx, 735), mode != 5);
            if (c.market == 0 || c.market == 7 || c.market == 5) {
                EXPECT_EQ(ctx->m_nCornerLimit, first.at(696).right);
            }
            if (c.market >= 1 && c.market <= 3 && mode != 5) {
                EXPECT_EQ(ctx->m_nCornerLimit, first.at(735).right);
            }

            layout.BarModeChange(bar.get(), c.market, 0xFFFFFFFF, 0);
            EXPECT_EQ(Snap(ctx), first);
        }
    }
}

// Bar modes 2 and 4 follow the support bits; fewer than two buttons hide them
// all; the first row moves by what the buttons gave up, once.
TEST_F(LayoutTest, AccountModesFollowTheSupportBitsAndApplyTheShiftOnce)
{
    struct Case {
        int mode;
        TRADE_TYPE market;
        DWORD support;
        std::vector<UINT> shown;
    };
    const std::vector<Case> cases = {
        {2, 0, 0x01, {}},                                  // one button: none shown
        {2, 0, 0xBF, {520, 521, 522, 525, 524, 527}},      // every market of the bar
        {2, 0, 0xA1, {520, 525, 527}},                     // a stock account's markets
        {2, 1, 0x0E, {521, 522}},                          // a futures account's
        {4, 1, 0xFF, {521, 522, 527}},                     // mode 4: futures and options always, 527 by its bit
        {4, 3, 0x01, {521, 522}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " support " + std::to_string(c.support));
        bar->SetBarMode(0);
        Open(c.market);
        bar->BarWrap(0);
        CTradeBarCtxBase* ctx = bar->GetTradeDlg(c.market);
        const Snapshot before = Snap(ctx);
        bar->m_dwSupportTrade = 0xBF;  // the bar's default: every market but none of 0x40
        bar->SetBarMode(c.mode);
        ASSERT_EQ(layout.BarModeChange(bar.get(), c.market, c.support, 0), 1);
        ASSERT_EQ(bar->GetTrade(), c.market);
        const Snapshot first = Snap(ctx);
        for (UINT id : kButtons)
            EXPECT_EQ(Visible(ctx, id), std::find(c.shown.begin(), c.shown.end(), id) != c.shown.end()) << id;
        const int gap = before.at(521).left - before.at(520).right;
        int shift = 0;
        for (UINT id : kButtons)
            if (std::find(c.shown.begin(), c.shown.end(), id) == c.shown.end()) shift += before.at(id).Width() + gap;
        EXPECT_EQ(ctx->m_nLayoutShift, shift);
        EXPECT_EQ(first.at(670).left, before.at(670).left - shift);
        EXPECT_FALSE(Visible(ctx, 735));
        EXPECT_EQ(Visible(ctx, 786), c.mode != 4);
        layout.BarModeChange(bar.get(), c.market, c.support, 0);
        EXPECT_EQ(Snap(ctx), first);
    }
}

TEST_F(LayoutTest, AccountModeSwitchesToTheFirstAvailableMarketAndPlacesNothingElse)
{
    Open(1);
    CTradeBarCtxBase* ctx = bar->GetTradeDlg(1);
    const CRect account = RectOf(ctx, 670);
    bar->m_dwSupportTrade = 0xBF;
    bar->SetBarMode(2);
    EXPECT_EQ(layout.BarModeChange(bar.get(), 1, 0x81, 0), 1);
    EXPECT_EQ(bar->GetTrade(), 0);
    EXPECT_EQ(RectOf(ctx, 670), account);
    EXPECT_EQ(ctx->m_nLayoutShift, 0);
}

TEST_F(LayoutTest, NoBarNoContextOrAMarketWithoutARowAnswersZero)
{
    EXPECT_EQ(layout.BarModeChange(nullptr, 0, 0xFFFFFFFF, 0), 0);
    EXPECT_EQ(layout.BarModeChange(bar.get(), 6, 0xFFFFFFFF, 0), 0);  // no context yet
    EXPECT_EQ(layout.BarModeChange(bar.get(), 99, 0xFFFFFFFF, 0), 0);
    EXPECT_EQ(layout.LayoutChange(nullptr, 0), 1);
}

// Showing a second-row control moves the enabled controls after it right by
// its width and gap; a disabled one stays; the same state again moves nothing.
TEST_F(LayoutTest, LayoutItemMovesTheRowOnlyWhenTheControlChanges)
{
    CTradeBarCtxBase* ctx = Open(0);
    AddControl(ctx, 671, 10, 40, 40, 20);
    AddControl(ctx, 725, 60, 40, 30, 20);   // gap 10
    AddControl(ctx, 726, 100, 40, 30, 20);
    AddControl(ctx, 727, 140, 40, 30, 20);
    ctx->GetDlgItem(671)->EnableWindow(FALSE);
    ctx->GetDlgItem(726)->EnableWindow(FALSE);
    const UINT row[] = {725, 726, 727};
    layout.LayoutItem(671, row, 3, 1, ctx);
    EXPECT_TRUE(Visible(ctx, 671));
    EXPECT_EQ(RectOf(ctx, 725).left, 110);  // 40 + 10
    EXPECT_EQ(RectOf(ctx, 726).left, 100);  // disabled: stays
    EXPECT_EQ(RectOf(ctx, 727).left, 140 + 50 - 40);  // the shift grew by 726's room
    const CRect r725 = RectOf(ctx, 725), r727 = RectOf(ctx, 727);
    layout.LayoutItem(671, row, 3, 1, ctx);
    EXPECT_EQ(RectOf(ctx, 725), r725);
    EXPECT_EQ(RectOf(ctx, 727), r727);
}

// The overseas market-price controls give or take their room when the rule
// changes; the same rule twice leaves the row where it is.
TEST_F(LayoutTest, OverseasRoomIsGivenOnceAndNeverDrifts)
{
    CTradeBarCtxBase* ctx = Open(0);
    AddControl(ctx, 672, 10, 40, 40, 20);
    AddControl(ctx, 663, 60, 40, 30, 20);
    const UINT row[] = {679, 672, 663};
    layout.LayoutItemHK(672, row, 3, 0, ctx);
    EXPECT_EQ(RectOf(ctx, 663).left, 60 - 47);
    layout.LayoutItemHK(672, row, 3, 0, ctx);
    EXPECT_EQ(RectOf(ctx, 663).left, 60 - 47);
    layout.LayoutItemHK(672, row, 3, 1, ctx);
    layout.LayoutItemHK(672, row, 3, 1, ctx);
    EXPECT_EQ(RectOf(ctx, 663).left, 60);
}

TEST_F(LayoutTest, ConditionalOrderButtonTakesTheOrderButtonsPlace)
{
    CTradeBarCtxBase* ctx = Open(0);
    EXPECT_EQ(layout.ResetConditionPos(ctx), 0);  // the template has no 790
    EXPECT_EQ(RectOf(ctx, 788), RectOf(ctx, 744));
    AddControl(ctx, 790, 0, 0, 10, 10);
    ctx->GetDlgItem(790)->SetWindowText("ABCD");
    EXPECT_EQ(layout.ResetConditionPos(ctx), 1);
    const CRect order = RectOf(ctx, 744), button = RectOf(ctx, 790);
    EXPECT_EQ(button.left, order.right + 5);
    EXPECT_EQ(button.top, order.top);
    EXPECT_EQ(button.Height(), order.Height());
    EXPECT_GT(button.Width(), 20);
    EXPECT_EQ(layout.ResetConditionPos(nullptr), 0);
}

TEST_F(LayoutTest, PlacementHelpersFindAndMeasure)
{
    const UINT row[] = {725, 726};
    EXPECT_EQ(CTradeBarLayout::FindCtrlIdx(row, 2, 726), 1);
    EXPECT_EQ(CTradeBarLayout::FindCtrlIdx(row, 2, 999), -1);
    EXPECT_EQ(CTradeBarLayout::FindCtrlIdx(row, 0, 725), -1);
    CTradeBarCtxBase* ctx = Open(0);
    CSize sz(0, 0);
    CTradeBarLayout::AddHideCx(ctx->GetDlgItem(520), ctx->GetDlgItem(521), sz);
    EXPECT_EQ(sz.cx, Step(ctx));
    CTradeBarLayout fresh;
    EXPECT_EQ(fresh.m_nFlags, 3);
    EXPECT_EQ(fresh.m_nCaptionID, -1);
}

// The second row of the stock market: the trade-type combo is shown only for
// a context whose kept trade type is 4 (the test context keeps 77); futures
// hide the market-send button; every market puts 788 over 744.
TEST_F(LayoutTest, LayoutChangeLaysTheSecondRowOutByMarket)
{
    CTradeBarCtxBase* ctx = Open(0);
    AddControl(ctx, 671, 400, 60, 40, 20);
    AddControl(ctx, 725, 450, 60, 30, 20);
    ctx->GetDlgItem(788)->MoveWindow(0, 0, 5, 5);
    EXPECT_EQ(layout.LayoutChange(bar.get(), 0), 1);
    EXPECT_FALSE(Visible(ctx, 671));
    EXPECT_FALSE(ctx->GetDlgItem(671)->IsWindowEnabled());
    EXPECT_EQ(RectOf(ctx, 725).left, 450 - 50);  // 671's width and its gap of 10
    EXPECT_EQ(RectOf(ctx, 788), RectOf(ctx, 744));
    layout.LayoutChange(bar.get(), 0);
    EXPECT_EQ(RectOf(ctx, 725).left, 400);

    CTradeBarCtxBase* futures = Open(1);
    AddControl(futures, 785, 500, 60, 40, 20);
    layout.LayoutChange(bar.get(), 1);
    EXPECT_FALSE(Visible(futures, 785));
    EXPECT_EQ(layout.LayoutChange(bar.get(), 42), 1);
}

// The sell-first box keeps its place in the first row while disabled, so that
// the information grid after it does not move over the sides.
TEST_F(LayoutTest, DisabledSellFirstBoxKeepsItsPlaceInTheRow)
{
    CTradeBarCtxBase* ctx = Open(0);
    ASSERT_NE(ctx, nullptr);
    AddControl(ctx, 738, 300, 40, 40, 20);
    AddControl(ctx, 660, 360, 40, 120, 20);
    ctx->GetDlgItem(738)->EnableWindow(FALSE);
    ASSERT_EQ(layout.BarModeChange(bar.get(), 0, 0xFFFFFFFF, 0), 1);
    EXPECT_EQ(RectOf(ctx, 738).left, RectOf(ctx, 696).right + 3);
    EXPECT_EQ(RectOf(ctx, 660).left, RectOf(ctx, 738).right - 7);
    EXPECT_EQ(RectOf(ctx, 738).top, 40);  // the row moves across, never down
}
