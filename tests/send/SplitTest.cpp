// The split of a lone large order into pieces, and its prompt.
#include "SendTestEnv.h"

#include "frame/TradePriceSetting.h"
#include "vxcommon/UiScript.h"

using namespace sendtest;

namespace {

// Checks SplitOrder on its own and as a step of SendOrder. Settings() writes the split values into
// the deal manager's trade setting, AnswerSplit() scripts the prompt, and the test then inspects
// the list. A split replaces the list entry by new orders, which the test deletes after a direct
// SplitOrder call, while the original order keeps its volume. Without a split the original pointer
// stays in the list.
class SplitTest : public SendEnv
{
protected:
    // The odd-lot values default to 0, so a call with two arguments also switches off an odd-lot
    // split set earlier.
    void Settings(int split, int splitVol, int splitOdd = 0, int splitOddVol = 0)
    {
        CTradePriceSetting* ts = deal->GetTradeSetting();
        ts->SetSplit(split);
        ts->SetSplitVol(splitVol);
        ts->SetSplitOdd(splitOdd);
        ts->SetSplitOddVol(splitOddVol);
    }
    // Answers the split prompt with the button given and keeps its three numbers.
    void AnswerSplit(vx::UiScript& ui, int button)
    {
        ui.OnDialog([this, button](HWND dlg) {
            // Read before the button is pressed, since the press can close the dialog and take its
            // controls with it.
            prompt = {ItemText(dlg, 710), ItemText(dlg, 711), ItemText(dlg, 712)};
            vx::PressButton(dlg, button);
        });
    }
    std::vector<std::string> prompt;
};

struct SplitCase {
    int vol, splitVol;
    std::vector<int> pieces;              // empty: not split
    std::vector<std::string> prompt;      // total lots, piece size as stored, pieces
};

TEST_F(SplitTest, PiecesAndPromptFollowTheSplitSetting)
{
    // Volumes are in shares and the split size in lots of 1000: 5000 with size 2 gives 2000, 2000
    // and the rest of 1000. A volume of exactly one piece is neither split nor prompted. Size 0
    // cuts pieces of one lot, so 3000 gives three, though the prompt still shows 0.
    const SplitCase cases[] = {
        {5000, 2, {2000, 2000, 1000}, {"5", "2", "3"}},
        {2000, 2, {}, {}},
        {3000, 2, {2000, 1000}, {"3", "2", "2"}},
        {3000, 0, {1000, 1000, 1000}, {"3", "0", "3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.vol);
        Settings(1, c.splitVol);
        // When no prompt opens, the handler does not run and the texts of the row before would be
        // compared.
        prompt.clear();
        vx::UiScript ui;
        AnswerSplit(ui, IDOK);
        COrder* o = Stock("2330.TW", c.vol);
        OrderList list{o};
        EXPECT_EQ(deal->SplitOrder(list), 1);
        EXPECT_EQ(prompt, c.prompt);
        if (c.pieces.empty()) {
            ASSERT_EQ(list.GetSize(), 1);
            EXPECT_EQ(list.GetAt(0), o);
            continue;
        }
        // Must stop the test on a wrong count, because the loop indexes the list by the expected
        // number of pieces.
        ASSERT_EQ(list.GetSize(), static_cast<INT_PTR>(c.pieces.size()));
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_NE(list.GetAt(static_cast<INT_PTR>(i)), o);
            EXPECT_EQ(list.GetAt(static_cast<INT_PTR>(i))->nVol, c.pieces[i]);
            delete list.GetAt(static_cast<INT_PTR>(i));
        }
        EXPECT_EQ(o->nVol, c.vol);  // the caller's order is untouched
    }
}

TEST_F(SplitTest, OddLotsSplitOnlyByTheirOwnSetting)
{
    Settings(1, 2);
    vx::UiScript ui;
    COrder* o = Stock("2330.TW", 900);
    o->eTT = NX_TT_ODD;
    OrderList list{o};
    EXPECT_EQ(deal->SplitOrder(list), 1);
    EXPECT_EQ(list.GetSize(), 1);
    // The ordinary split is switched on here, so the missing dialog shows that it does not apply
    // to the odd-lot type.
    EXPECT_TRUE(ui.Dialogs().empty());

    // The odd-lot size is in shares, not lots: 900 with size 300 gives three pieces.
    Settings(0, 0, 1, 300);
    AnswerSplit(ui, IDOK);
    EXPECT_EQ(deal->SplitOrder(list), 1);
    ASSERT_EQ(list.GetSize(), 3);
    for (INT_PTR i = 0; i < 3; ++i) {
        EXPECT_EQ(list.GetAt(i)->nVol, 300);
        delete list.GetAt(i);
    }
}

TEST_F(SplitTest, ARefusedPromptEndsTheSendAndTheCallerStillOwnsItsOrder)
{
    Settings(1, 2);
    vx::UiScript ui;
    // Button 8 takes the place of the IDOK used elsewhere; the send then returns 0 before any road
    // is taken.
    AnswerSplit(ui, 8);
    COrder* o = Stock("2330.TW", 5000);
    EXPECT_EQ(deal->SendOrder(o, AUTH_NEW, nullptr, hostWnd, hostWnd, 1), 0);
    EXPECT_TRUE(roads.empty());
    EXPECT_EQ(o->nVol, 5000);
    EXPECT_EQ(o->strProdID, "2330.TW");  // still the caller's, readable (ASan would see a freed one)
}

TEST_F(SplitTest, ACashSellOfASellFirstAccountOnlyGetsTheNoticeAndIsNotSent)
{
    Settings(1, 2);
    deal->GetTSObject();  // the service object reads the accounts as they are now
    svc->accounts[0].nSellFirst = 1;
    vx::UiScript ui;
    std::string shown;
    ui.OnDialog([&shown](HWND dlg) {
        shown = ItemText(dlg, 651);
        vx::PressButton(dlg, IDOK);
    });
    COrder* o = Stock("2330.TW", 5000, 1060, NX_BS_SELL);
    OrderList list{o};
    // The result is 0 although the notice was closed with IDOK, so OK only acknowledges it and
    // does not let the send continue.
    EXPECT_EQ(deal->SplitOrder(list), 0);
    EXPECT_NE(shown.find(U8(u8"多筆下單功能需勾選「先賣」選項")), std::string::npos);
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.GetAt(0), o);
}

TEST_F(SplitTest, OverseasOrdersAndOrderCodeSevenAreNeverSplit)
{
    // With a size of one lot, the 5000 shares of the second order would give five pieces, so its
    // order code alone keeps it whole.
    Settings(1, 1);
    vx::UiScript ui;
    COrder* hk = Oversea("0700.HK", 500);
    COrder* seven = Stock("2330.TW", 5000);
    seven->CID = "7";
    for (COrder* o : {hk, seven}) {
        OrderList list{o};
        EXPECT_EQ(deal->SplitOrder(list), 1);
        EXPECT_EQ(list.GetSize(), 1);
    }
    EXPECT_TRUE(ui.Dialogs().empty());
}

}  // namespace

namespace {

TEST_F(SplitTest, TheSendGoesOutInPiecesAndTheCallerGetsItsListBackAsItGaveIt)
{
    Settings(1, 2);
    vx::UiScript ui;
    AnswerSplit(ui, IDOK);
    COrder* o = Stock("2330.TW", 5000);
    // Confirmation is turned off because the handler reads the controls of the split prompt.
    o->ShowConfirm = 0;
    OrderList list{o};
    EXPECT_EQ(deal->SendOrder(list, AUTH_NEW, nullptr, hostWnd, hostWnd, 1), 1);
    ASSERT_EQ(roads.size(), 1u);
    EXPECT_EQ(roads[0].count, 3);  // the three pieces went out
    // SendOrder puts the original entry back after sending, so the pieces are not the caller's to
    // delete, unlike after a direct SplitOrder call.
    ASSERT_EQ(list.GetSize(), 1);
    EXPECT_EQ(list.GetAt(0), o);
    EXPECT_EQ(o->nVol, 5000);
}

}  // namespace
