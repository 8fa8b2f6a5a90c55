// What a trader types into the compact futures, spread and emerging-board
// windows, key by key: every text of the shared table that is no sound price
// or quantity of the market is refused with the shared rule's message, on
// both roads of the host's send with every question answered yes, and the
// simulated broker books nothing of it.
#include "FutTestEnv.h"

#include "mini/MiniHVRTradeEmerge.h"
#include "mini/MiniHVRTradeFuture.h"
#include "mini/MiniHVRTradeFutureM.h"
#include "win/MessageLoop.h"

#include "support/Keys.h"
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
};

TEST_F(TypedText, TheFuturesWindowRefusesEveryUnsoundTextItsKeysMake)
{
    auto w = Make<CMiniHVRTradeFuture>(1);
    ASSERT_NE(w, nullptr);
    vxtest::TypedFace face = Face("futures window", w.get(), [&] {
        w->SetProduct("TXFA7.TF");
        Press(w.get(), IDC_MINI_BUY);
    }, "2", "23000");
    vxtest::ExpectUnsoundTextsRefused(face, *svc);
    EXPECT_EQ(svc->book.orders.back().vol, 2);
    EXPECT_EQ(svc->book.orders.back().price, 23000);
}

TEST_F(TypedText, TheSpreadWindowRefusesEveryUnsoundTextItsKeysMake)
{
    auto w = Make<CMiniHVRTradeFutureM>(2);
    ASSERT_NE(w, nullptr);
    vxtest::TypedFace face = Face("spread window", w.get(), [&] {
        w->KeySpread("TXFA7.TF", "", "TXFB7.TF", "");
        Press(w.get(), IDC_MINI_BUY);
    }, "1", "35");
    face.negativePrices = true;
    vxtest::ExpectUnsoundTextsRefused(face, *svc);
    EXPECT_EQ(svc->book.orders.back().symbol2, "TXFB7.TF");
}

TEST_F(TypedText, TheEmergingBoardWindowRefusesEveryUnsoundTextItsKeysMake)
{
    auto w = Make<CMiniHVRTradeEmerge>(5);
    ASSERT_NE(w, nullptr);
    vx::PumpMessages();  // board lots, once the set-up is over
    vxtest::TypedFace face = Face("emerging-board window", w.get(), [&] {
        w->SetDlgItemText(IDC_MINI_SYMBOL, "6741");
        Press(w.get(), IDC_MINI_BUY);
    }, "2", "121.5");
    vxtest::ExpectUnsoundTextsRefused(face, *svc);
    EXPECT_EQ(svc->book.orders.back().vol, 2000);
}

}  // namespace
}  // namespace minifut
