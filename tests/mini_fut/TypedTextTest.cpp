// What a trader types into the compact futures, spread and emerging-board
// windows, key by key: every text of the shared table that is no sound price
// or quantity of the market is refused with the shared rule's message, on
// both roads of the host's send with every question answered yes, and the
// simulated broker books nothing of it; a sound one written with a sign,
// blanks or leading zeros is booked as its plain text is; a quote click of
// the form's own product and side leaves an unsound quantity as typed, and
// the margin cell shows no margin for it.
#include "FutTestEnv.h"

#include "mini/MiniHVRTradeEmerge.h"
#include "mini/MiniHVRTradeFuture.h"
#include "mini/MiniHVRTradeFutureM.h"
#include "win/MessageLoop.h"

#include "support/Keys.h"
#include "support/QuoteClick.h"
#include "support/SoundSpellings.h"
#include "support/TypedFaces.h"

#include <cstdio>

namespace minifut {
namespace {

class TypedText : public FutEnv {
protected:
    void SetUp() override
    {
        FutEnv::SetUp();
        std::snprintf(svc->login.szUserID, sizeof svc->login.szUserID, "U1");
        std::snprintf(svc->login.szPassword, sizeof svc->login.szPassword, "login-pw");
        s_sendOrders = true;
    }
    // A select field emptied, then typed into key by key as the trader does.
    static void TypeOver(CVxtSelectCtrl& field, const char* text)
    {
        field.SetValueText("");
        vxtest::TypeInto(field.GetEdit()->GetSafeHwnd(), text);
    }
    // The table through a window whose form fill leaves the quantity and price to the keys.
    template <class W>
    vxtest::TypedFace Face(const char* name, W* w, std::function<void()> fill, const char* qty, const char* price)
    {
        vxtest::TypedFace face;
        face.name = name;
        face.fill = [this, w, fill, qty, price] {
            fill();
            TypeOver(w->m_ctrlSelQ, qty);
            TypeOver(w->m_ctrlSelP, price);
        };
        face.type = [w](bool bPrice, const char* text) { TypeOver(bPrice ? w->m_ctrlSelP : w->m_ctrlSelQ, text); };
        face.set = [w](bool bPrice, const char* text) { (bPrice ? w->m_ctrlSelP : w->m_ctrlSelQ).SetValueText(text); };
        face.send = [this, w] { Press(w, IDC_MINI_SEND); };
        return face;
    }
    // The quote window's order of a symbol (a spread: its two legs) and side,
    // with the symbol sync mark, as a click on one of its prices hands it to
    // the window.
    static COrder QuoteClick(NX_DEAL eDeal, const char* id, const char* id2, NX_BS eBS, int nVol, double fPrice)
    {
        COrder click;
        click.eType = eDeal;
        click.strProdID = id;
        if (id2) click.strProdID2 = id2;
        click.eBS = eBS;
        click.nVol = nVol;
        click.fPrice = fPrice;
        click.varValue[3] = 1;
        return click;
    }
    template <class W>
    vxtest::QuoteClickFace ClickFace(vxtest::TypedFace face, W* w, COrder click, int bookedVol,
                                     vxtest::TypedNumber tooMany)
    {
        vxtest::QuoteClickFace q;
        q.face = std::move(face);
        q.tooMany = {tooMany};
        q.click = [w, click] {
            COrder copy = click;
            ASSERT_EQ(w->Order2UI(&copy, 0), 1);
            vx::PumpMessages();
        };
        q.quantity = [w] { return w->m_ctrlSelQ.GetValueText(); };
        q.booked = [bookedVol, click](const vx::nxsim::BookOrder& o) {
            EXPECT_EQ(o.vol, bookedVol);
            EXPECT_DOUBLE_EQ(o.price, click.fPrice);  // the click moved the price
        };
        return q;
    }
    vxtest::TypedFace FuturesFace(CMiniHVRTradeFuture* w)
    {
        return Face("futures window", w, [this, w] {
            w->SetProduct("TXFA7.TF");
            Press(w, IDC_MINI_BUY);
        }, "2", "23000");
    }
    vxtest::TypedFace SpreadFace(CMiniHVRTradeFutureM* w)
    {
        vxtest::TypedFace face = Face("spread window", w, [this, w] {
            w->KeySpread("TXFA7.TF", "", "TXFB7.TF", "");
            Press(w, IDC_MINI_BUY);
        }, "1", "35");
        face.negativePrices = true;
        return face;
    }
    vxtest::TypedFace EmergeFace(CMiniHVRTradeEmerge* w)
    {
        return Face("emerging-board window", w, [this, w] {
            w->SetDlgItemText(IDC_MINI_SYMBOL, "6741");
            Press(w, IDC_MINI_BUY);
        }, "2", "121.5");
    }
};

TEST_F(TypedText, TheFuturesWindowRefusesEveryUnsoundTextItsKeysMake)
{
    auto w = Make<CMiniHVRTradeFuture>(1);
    ASSERT_NE(w, nullptr);
    vxtest::ExpectUnsoundTextsRefused(FuturesFace(w.get()), *svc);
    EXPECT_EQ(svc->book.orders.back().vol, 2);
    EXPECT_EQ(svc->book.orders.back().price, 23000);
}

TEST_F(TypedText, TheSpreadWindowRefusesEveryUnsoundTextItsKeysMake)
{
    auto w = Make<CMiniHVRTradeFutureM>(2);
    ASSERT_NE(w, nullptr);
    vxtest::ExpectUnsoundTextsRefused(SpreadFace(w.get()), *svc);
    EXPECT_EQ(svc->book.orders.back().symbol2, "TXFB7.TF");
}

TEST_F(TypedText, TheEmergingBoardWindowRefusesEveryUnsoundTextItsKeysMake)
{
    auto w = Make<CMiniHVRTradeEmerge>(5);
    ASSERT_NE(w, nullptr);
    vx::PumpMessages();  // board lots, once the set-up is over
    vxtest::ExpectUnsoundTextsRefused(EmergeFace(w.get()), *svc);
    EXPECT_EQ(svc->book.orders.back().vol, 2000);
}

// "+23000", " 23000", "023000" and "23000 " are the price 23000, as "+2" and
// " 2" are two lots: the rule's reading decides alone, and a price entered is
// never answered with "請輸入商品價格".
TEST_F(TypedText, TheFuturesWindowBooksASoundPriceOrQuantityHoweverTheRuleLetsItBeWritten)
{
    auto w = Make<CMiniHVRTradeFuture>(1);
    ASSERT_NE(w, nullptr);
    vxtest::ExpectSoundSpellingsBookedOnBothRoads(FuturesFace(w.get()), *svc, "23000", "2");
    EXPECT_EQ(svc->book.orders.back().price, 23000);
}

// A spread's price may be 0 or below, so blanks alone read as a number would
// go out as a spread at 0: they are an empty field.
TEST_F(TypedText, TheSpreadWindowBooksASoundPriceOrQuantityHoweverTheRuleLetsItBeWritten)
{
    auto w = Make<CMiniHVRTradeFutureM>(2);
    ASSERT_NE(w, nullptr);
    vxtest::ExpectSoundSpellingsBookedOnBothRoads(SpreadFace(w.get()), *svc, "35", "1");
    EXPECT_EQ(svc->book.orders.back().price, 35);
}

TEST_F(TypedText, TheEmergingBoardWindowBooksASoundPriceOrQuantityHoweverTheRuleLetsItBeWritten)
{
    auto w = Make<CMiniHVRTradeEmerge>(5);
    ASSERT_NE(w, nullptr);
    vx::PumpMessages();
    vxtest::ExpectSoundSpellingsBookedOnBothRoads(EmergeFace(w.get()), *svc, "121.5", "2");
    EXPECT_EQ(svc->book.orders.back().price, 121.5);
    EXPECT_EQ(svc->book.orders.back().vol, 2000);
}

// A quote click of the form's own product and side keeps the typed quantity
// only when the shared rule reads it as sound: "1e2" stays "1e2" and is
// refused, never 100 lots; a count no order holds stays as typed and is
// refused as it is without the click, never sent as the click's one lot.
TEST_F(TypedText, AQuoteClickLeavesAnUnsoundTypedQuantityForTheSendToRefuse)
{
    auto future = Make<CMiniHVRTradeFuture>(1);
    ASSERT_NE(future, nullptr);
    vxtest::ExpectQuoteClickKeepsOnlySoundQuantities(
        ClickFace(Face("futures window", future.get(), [&] {
            future->SetProduct("TXFA7.TF");
            Press(future.get(), IDC_MINI_BUY);
        }, "2", "23000"), future.get(), QuoteClick(NX_DEAL_FUTURE, "TXFA7.TF", nullptr, NX_BS_BUY, 1, 23050), 3,
                  {false, "3000000000", u8"數量輸入錯誤"}),
        *svc);
    future.reset();

    auto spread = Make<CMiniHVRTradeFutureM>(2);
    ASSERT_NE(spread, nullptr);
    vxtest::TypedFace spreadFace = Face("spread window", spread.get(), [&] {
        spread->KeySpread("TXFA7.TF", "", "TXFB7.TF", "");
        Press(spread.get(), IDC_MINI_BUY);
    }, "1", "35");
    spreadFace.negativePrices = true;
    vxtest::ExpectQuoteClickKeepsOnlySoundQuantities(
        ClickFace(spreadFace, spread.get(), QuoteClick(NX_DEAL_FUTURE_M, "TXFA7.TF", "TXFB7.TF", NX_BS_BUY, 1, 40), 3,
                  {false, "3000000000", u8"數量輸入錯誤"}),
        *svc);
    spread.reset();

    auto emerge = Make<CMiniHVRTradeEmerge>(5);
    ASSERT_NE(emerge, nullptr);
    vx::PumpMessages();  // board lots, once the set-up is over
    vxtest::ExpectQuoteClickKeepsOnlySoundQuantities(
        ClickFace(Face("emerging-board window", emerge.get(), [&] {
            emerge->SetDlgItemText(IDC_MINI_SYMBOL, "6741");
            Press(emerge.get(), IDC_MINI_BUY);
        }, "2", "121.5"), emerge.get(), QuoteClick(NX_DEAL_EMERGE, "6741.TE", nullptr, NX_BS_BUY, 1000, 122), 3000,
                  {false, "2147484", u8"委託數量超過上限 499 張"}),
        *svc);
}

// The margin cell shows the margin of the lots the send would read, and
// nothing for a text it refuses: not 100 lots' margin for "1e2", nor two
// lots' for "2.5".
TEST_F(TypedText, TheMarginCellShowsNoMarginForATextTheSendRefuses)
{
    auto future = Make<CMiniHVRTradeFuture>(1);
    ASSERT_NE(future, nullptr);
    future->SetProduct("TXFA7.TF");
    Press(future.get(), IDC_MINI_BUY);
    auto spread = Make<CMiniHVRTradeFutureM>(2);
    ASSERT_NE(spread, nullptr);
    spread->KeySpread("TXFA7.TF", "", "TXFB7.TF", "");
    Press(spread.get(), IDC_MINI_BUY);
    for (CMiniHVRFutForm* w : {static_cast<CMiniHVRFutForm*>(future.get()), static_cast<CMiniHVRFutForm*>(spread.get())}) {
        SCOPED_TRACE(w == future.get() ? "futures window" : "spread window");
        auto type = [w](const char* text) {
            w->m_ctrlSelQ.SetValueText("");
            vxtest::TypeInto(w->m_ctrlSelQ.GetEdit()->GetSafeHwnd(), text);
            vx::PumpMessages();
            return std::string(w->m_gridMargin.GetGridString(0, 0).GetString());
        };
        const std::string one = type("1");
        ASSERT_FALSE(one.empty());
        EXPECT_NE(type("2"), one);
        for (const vxtest::TypedNumber& t : vxtest::kUnsoundTypedNumbers)
            if (!t.price) {
                EXPECT_EQ(type(t.text), "") << t.text;
            }
        EXPECT_EQ(type(" 1 "), one);  // blanks around a number are the rule's too
    }
}

}  // namespace
}  // namespace minifut
