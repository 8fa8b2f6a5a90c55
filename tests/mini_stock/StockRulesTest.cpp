// The stock rules the order forms share: marks, credit lines and the shares
// of a typed quantity, which a quote click keeps only when it is sound and
// the cost estimate counts only when the send would.
#include "MiniStockEnv.h"

#include "markets/StockInfo.h"
#include "win/MessageLoop.h"

#include "support/Keys.h"
#include "support/QuoteClick.h"
#include "support/SoundSpellings.h"
#include "support/TypedFaces.h"

#include <climits>

namespace ministock {
namespace {

class StockRulesTest : public MiniStockTest {
protected:
    struct Window {
        const char* name;
        int type;      // TRADE_TYPE
        int intraday;  // the service's IntradayOddLot
        const char* qty;
    };
    static constexpr Window kWindows[] = {
        {"listed-stock window", 0, 0, "2"},
        {"odd-lot window", 7, 1, "35"},
    };
    static void TypeOver(CVxtSelectCtrl& field, const char* text)
    {
        field.SetValueText("");
        vxtest::TypeInto(field.GetEdit()->GetSafeHwnd(), text);
    }
    // The window opened, sending what it hands on, as a face of the typed-number tables.
    vxtest::TypedFace Face(const Window& win)
    {
        Intraday(win.intraday);
        EXPECT_NE(Open(win.type), nullptr);
        sink.send = true;
        vxtest::TypedFace face;
        face.name = win.name;
        face.fill = [this, &win] {
            Type("2330");
            Click(IDC_MINI_BUY);
            TypeOver(wnd->m_ctrlSelQ, win.qty);
            TypeOver(wnd->m_ctrlSelP, "1060");
        };
        face.type = [this](bool price, const char* text) { TypeOver(price ? wnd->m_ctrlSelP : wnd->m_ctrlSelQ, text); };
        face.set = [this](bool price, const char* text) { (price ? wnd->m_ctrlSelP : wnd->m_ctrlSelQ).SetValueText(text); };
        face.send = [this] { Click(IDC_MINI_SEND); };
        return face;
    }
};

TEST_F(StockRulesTest, AMarkCountsOnlyWhenItsTextIsThereAndNotZero)
{
    struct MarkCase {
        std::vector<const char*> marks;  // id, markt, markt_msg, marku, marku_msg, markw, markw_msg, marks, marks_msg
        std::string shown;
    };
    const MarkCase cases[] = {
        {{"2330", "", "", "", "", "", "", "", ""}, ""},  // a reply without marks warns of nothing
        {{"2330"}, ""},
        {{"2330", "0", "", "0", "", "0", "", "0", ""}, ""},
        {{"2330", "0", "", "0", "", "2", "", "0", ""}, U8(u8"再處置")},
        {{"2330", "1", "", "0", "", "1", "", "0", ""}, U8(u8"異常推介/處置")},
        {{"2330", "1", "", "1", "", "3", "", "1", ""}, U8(u8"異常推介/特殊異常/彈性處置/券商管制")},
        {{"2330", "0", "", "0", "", "7", "", "0", ""}, ""},
    };
    for (const MarkCase& c : cases) {
        CStringArray arr;
        for (const char* m : c.marks) arr.Add(m);
        EXPECT_EQ(Utf8(markets::StockMarkText(arr)), c.shown);
    }
}

TEST_F(StockRulesTest, ACreditLineHasAtLeastOneBlankAndABlankOfNoWidthDividesNothing)
{
    EXPECT_EQ(markets::PadCreditLine("a", "b", 100, 5, 10, 10), CString("a") + CString(' ', 14) + "b");
    EXPECT_EQ(markets::PadCreditLine("a", "b", 100, 0, 10, 10), CString("a") + CString(' ', 78) + "b");
    EXPECT_EQ(markets::PadCreditLine("a", "b", 0, 0, 10, 10), "a b");
}

TEST_F(StockRulesTest, SharesBeyondAnOrdersVolumeAreRefusedNotConverted)
{
    struct ShareCase {
        double qty;
        int unit;
        bool ok;
        int shares;
    };
    const ShareCase cases[] = {
        {2, 1000, true, 2000}, {2.7, 1000, true, 2000}, {37, 1, true, 37}, {2147483, 1000, true, 2147483000},
        {2147484, 1000, false, 0}, {1e300, 1000, false, 0}, {-1e12, 1, false, 0},
    };
    for (const ShareCase& c : cases) {
        int shares = -7;
        EXPECT_EQ(markets::StockOrderShares(c.qty, c.unit, &shares), c.ok) << c.qty;
        EXPECT_EQ(shares, c.ok ? c.shares : -7) << c.qty;
    }
    EXPECT_FALSE(markets::StockOrderShares(std::numeric_limits<double>::infinity(), 1, nullptr));
}

TEST_F(StockRulesTest, ALoggedReplyIsCappedWithoutHalfACharacter)
{
    CString reply;
    for (int i = 0; i < markets::kMaxLoggedReply; ++i) reply += "\xA4\xA4";  // one Big5 character each
    const CString logged = markets::ReplyLogText(reply);
    EXPECT_LE(logged.GetLength(), markets::kMaxLoggedReply);
    EXPECT_EQ(logged.GetLength() % 2, 0);
    EXPECT_EQ(markets::ReplyLogText("short"), "short");
}

TEST_F(StockRulesTest, OrdersTypedIntoBothWindowsReachTheBroker)
{
    struct RoadCase {
        const char* name;
        int type;      // TRADE_TYPE
        int intraday;  // the service's IntradayOddLot
        double qty;
        int shares;
        NX_TT tt;
    };
    const RoadCase cases[] = {
        {"a board lot in the listed-stock window", 0, 0, 2, 2000, NX_TT_STOCK},
        {"an intraday odd lot in the odd-lot window", 7, 1, 35, 35, NX_TT_ODD_INTRADAY},
    };
    for (const RoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        Intraday(c.intraday);
        ASSERT_NE(Open(c.type), nullptr);
        sink.send = true;
        ui.reset();
        ui = std::make_unique<vx::UiScript>();
        ui->OnDialog([](HWND dlg) { vx::PressButton(dlg, IDOK); });  // the confirmation
        ui->OnDialog([](HWND dlg) {                                   // the wait dialog
            vx::PumpMessages();
            SendMessageA(dlg, WM_COMMAND, IDOK, 0);
        });
        const size_t before = svc->book.orders.size();
        Form("2330", c.qty, "1060", 'B');
        Click(IDC_MINI_SEND);
        vx::PumpMessages();
        for (const auto& t : ui->BoxTexts()) ADD_FAILURE() << t;
        EXPECT_EQ(sink.sendResult, 1);
        ASSERT_EQ(svc->book.orders.size(), before + 1);
        EXPECT_EQ(svc->book.orders.back().vol, c.shares);
        EXPECT_EQ(static_cast<int>(svc->book.orders.back().tt), static_cast<int>(c.tt));
    }
}

// The credit buttons decide the order type: cash 0, margin purchase 5, short
// sale 6, which the broker books as its own 0, 1 and 2.
TEST_F(StockRulesTest, TheCreditButtonsGiveCashMarginAndShortSaleOrdersTheBrokerBooksAsSuch)
{
    ASSERT_NE(Open(0), nullptr);
    sink.send = true;
    struct Case {
        UINT button;
        char side;
        NX_OT ot;
        int booked;
    } cases[] = {
        {IDC_MS_CASH, 'B', NX_OT_CASH, 0},
        {IDC_MS_MARGIN, 'B', NX_OT_MARGIN, 1},
        {IDC_MS_SHORT, 'S', NX_OT_SHORT, 2},
    };
    for (vxtest::Road road : vxtest::kBothRoads) {
        vxtest::RoadScope scope(road);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::to_string(c.ot) + " on the " + vxtest::RoadName(road));
            vx::UiScript yes;
            vxtest::AnswerYes(yes);
            Form("2330", 2, "1060", c.side);
            Click(c.button);
            const size_t before = svc->book.orders.size();
            Click(IDC_MINI_SEND);
            vx::PumpMessages();
            ASSERT_NE(sink.Last(MTC_ORDER), nullptr);
            EXPECT_EQ(sink.Last(MTC_ORDER)->eOT, c.ot);
            ASSERT_EQ(svc->book.orders.size(), before + 1) << vxtest::BoxesSaid(yes);
            EXPECT_EQ(svc->book.orders.back().ot, c.booked);
        }
    }
}

TEST_F(StockRulesTest, EveryUnsoundTextTypedKeyByKeyIntoEitherWindowIsRefusedAndNothingIsBooked)
{
    for (const Window& win : kWindows) vxtest::ExpectUnsoundTextsRefused(Face(win), *svc);
}

// "+1060", " 1060", "01060" and "1060 " are the price 1060, as "+2" and " 2"
// are two lots: the rule's reading decides alone, and a price entered is
// never answered with "請輸入商品價格".
TEST_F(StockRulesTest, ASoundPriceOrQuantityIsBookedInEitherWindowHoweverTheRuleLetsItBeWritten)
{
    for (const Window& win : kWindows) {
        vxtest::ExpectSoundSpellingsBookedOnBothRoads(Face(win), *svc, "1060", win.qty);
        EXPECT_DOUBLE_EQ(svc->book.orders.back().price, 1060) << win.name;
    }
}

// A quote click of the form's own stock and side over a typed quantity: the
// listed window keeps "3" lots and leaves "1e2" as typed, refused, where it
// once booked 100,000 shares; the odd-lot window the same in shares. A count
// no order holds ("3000000" lots) stays as typed and is refused as it is
// without the click, where the click's own 1,000 shares once went out.
TEST_F(StockRulesTest, AQuoteClickKeepsATypedQuantityOnlyWhenItIsSound)
{
    struct Window {
        const char* name;
        int type;      // TRADE_TYPE
        int intraday;  // the service's IntradayOddLot
        NX_TT tt;      // the session of the form and its click
        const char* qty;
        int bookedShares;  // of "3"
        vxtest::TypedNumber tooMany;
    } windows[] = {
        {"listed-stock window", 0, 0, NX_TT_STOCK, "2", 3000, {false, "3000000", u8"委託數量超過上限 499 張"}},
        {"odd-lot window", 7, 1, NX_TT_ODD_INTRADAY, "35", 3, {false, "3000000000", u8"委託數量超過上限999股"}},
    };
    auto typeOver = [](CVxtSelectCtrl& field, const char* text) {
        field.SetValueText("");
        vxtest::TypeInto(field.GetEdit()->GetSafeHwnd(), text);
    };
    for (const Window& win : windows) {
        Intraday(win.intraday);
        ASSERT_NE(Open(win.type), nullptr);
        sink.send = true;
        vxtest::QuoteClickFace q;
        q.face.name = win.name;
        q.face.fill = [&] {
            Type("2330");
            Click(IDC_MINI_BUY);
            typeOver(wnd->m_ctrlSelQ, win.qty);
            typeOver(wnd->m_ctrlSelP, "1060");
        };
        q.face.type = [&](bool price, const char* text) { typeOver(price ? wnd->m_ctrlSelP : wnd->m_ctrlSelQ, text); };
        q.face.send = [&] { Click(IDC_MINI_SEND); };
        q.click = [&] {
            COrder click;
            click.eType = NX_DEAL_STOCK;
            click.strProdID = "2330.TW";
            click.strProdName = "TSMC";
            click.eBS = NX_BS_BUY;
            click.eTT = win.tt;
            click.nVol = 1000;
            click.fPrice = 1065;
            click.varValue[3] = 1;
            ASSERT_EQ(wnd->Order2UI(&click, 0), 1);
            vx::PumpMessages();
        };
        q.quantity = [&] { return wnd->m_ctrlSelQ.GetValueText(); };
        q.booked = [&](const vx::nxsim::BookOrder& o) {
            EXPECT_EQ(o.vol, win.bookedShares);
            EXPECT_DOUBLE_EQ(o.price, 1065);
        };
        q.tooMany = {win.tooMany};
        vxtest::ExpectQuoteClickKeepsOnlySoundQuantities(q, *svc);
    }
}

// The cost estimate is made of the lots and the price the send reads from
// the texts, and left empty for a text it refuses: lots "1e2" at 1060 are no
// estimate of 100 lots (106,000,000), nor "12abc" one of 12.
TEST_F(StockRulesTest, TheCostEstimateIsEmptyForATextTheSendRefuses)
{
    struct Window {
        const char* name;
        int type;      // TRADE_TYPE
        int intraday;  // the service's IntradayOddLot
        const char* qty;
        const char8_t* shown;  // of qty at 1060
    } windows[] = {
        {"listed-stock window", 0, 0, "2", u8"預估成本:2,120,000"},
        {"odd-lot window", 7, 1, "35", u8"預估成本:37,100"},
    };
    for (const Window& win : windows) {
        SCOPED_TRACE(win.name);
        Intraday(win.intraday);
        ASSERT_NE(Open(win.type), nullptr);
        Type("2330");
        Click(IDC_MINI_BUY);
        auto type = [&](bool price, const char* text) {
            CVxtSelectCtrl& field = price ? wnd->m_ctrlSelP : wnd->m_ctrlSelQ;
            field.SetValueText("");
            vxtest::TypeInto(field.GetEdit()->GetSafeHwnd(), text);
            vx::PumpMessages();
            return Cell(2, 1);
        };
        type(true, "1060");
        ASSERT_EQ(type(false, win.qty), U8(win.shown));
        for (const vxtest::TypedNumber& t : vxtest::kUnsoundTypedNumbers) {
            // A price of 0 is a number the rule reads, refused by the form's own check.
        if (!vxtest::Applies(t, false, false) || (t.price && std::string(t.text) == "0")) continue;
            EXPECT_EQ(type(t.price, t.text), "") << (t.price ? "price " : "lots ") << t.text;
            type(t.price, t.price ? "1060" : win.qty);
        }
        for (const std::string& lots : vxtest::SoundSpellings(win.qty)) EXPECT_EQ(type(false, lots.c_str()), U8(win.shown)) << lots;
    }
}

// An order of an account that the window does not list is no order the form
// takes: the form stays as it was, and the send books nothing of it.
TEST_F(StockRulesTest, AnOrderOfAnAccountTheWindowDoesNotListChangesNothingAndIsNeverBooked)
{
    for (int type : {0, 7}) {
        SCOPED_TRACE(type);
        Intraday(1);
        ASSERT_NE(Open(type), nullptr);
        sink.send = true;
        const size_t booked = svc->book.orders.size();
        const CString qty = wnd->m_ctrlSelQ.GetValueText();
        COrder o;
        o.eType = NX_DEAL_STOCK;
        o.eTT = type == 0 ? NX_TT_STOCK : NX_TT_ODD_INTRADAY;
        o.strAccDeal = "A9";
        o.strProdID = "2330.TW";
        o.strProdName = "TSMC";
        o.eBS = NX_BS_BUY;
        o.nVol = type == 0 ? 2000 : 20;
        o.fPrice = 1060;
        EXPECT_EQ(wnd->Order2UI(&o, 0), 0);
        EXPECT_EQ(ItemText(IDC_MINI_SYMBOL), "");
        EXPECT_EQ(wnd->m_ctrlSelQ.GetValueText(), qty);
        EXPECT_EQ(wnd->m_ctrlSelP.GetValueText(), "");
        EXPECT_EQ(wnd->GetBuySell(), NX_BS_NONE);
        vx::UiScript yes;
        vxtest::AnswerYes(yes);
        Click(IDC_MINI_SEND);
        vx::PumpMessages();
        EXPECT_EQ(sink.Count(MTC_ORDER), 0);
        EXPECT_EQ(svc->book.orders.size(), booked);
        EXPECT_FALSE(yes.Boxes().empty());  // the empty form's own refusal
    }
}

}  // namespace
}  // namespace ministock
