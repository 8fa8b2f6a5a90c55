// What a trader types into the compact futures, spread and emerging-board
// windows, key by key: every text of the shared table that is no sound price
// or quantity of the market is refused with the shared rule's message, on
// both roads of the host's send with every question answered yes, and the
// simulated broker books nothing of it; a sound one written with a sign,
// blanks or leading zeros is booked as its plain text is.
#include "FutTestEnv.h"

#include "mini/MiniHVRTradeEmerge.h"
#include "mini/MiniHVRTradeFuture.h"
#include "mini/MiniHVRTradeFutureM.h"
#include "win/MessageLoop.h"

#include "support/Keys.h"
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

}  // namespace
}  // namespace minifut
