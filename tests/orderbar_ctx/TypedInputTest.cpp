// What the futures and emerging-board forms do with typed prices and
// quantities that are no plain number, or below zero: each is refused with its
// message when the order is made, and the order button hands nothing to the
// host, so nothing reaches the broker; set as the field's text or typed into
// it key by key, which the field takes as it comes; and a sound one written
// with a sign, blanks or leading zeros is booked as its plain text is.
#include "CtxTestEnv.h"

#include "support/Keys.h"
#include "support/SoundSpellings.h"
#include "support/TypedNumbers.h"

#include "orderbar/TradeBarEmerge.h"
#include "orderbar/TradeBarFutures.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"

#include <functional>

using namespace ctxtest;

namespace {

class TypedInput : public CtxEnv {
protected:
    // Each typed value into a complete form: refused with its message, and
    // the order button forwards nothing.
    void Check(CTradeBarCtxBase* ctx, const std::function<void()>& form, const char* market)
    {
        for (bool keys : {false, true})
            for (const vxtest::TypedNumber& t : vxtest::kUnsoundTypedNumbers) Check(ctx, form, market, t, keys);
        EXPECT_TRUE(svc->book.orders.empty()) << market;
    }
    void Check(CTradeBarCtxBase* ctx, const std::function<void()>& form, const char* market,
               const vxtest::TypedNumber& t, bool keys)
    {
        form();
        COrder sound;
        ASSERT_EQ(ctx->MakeOrder(&sound, 1), 1) << market << ": the form itself must be sound";
        vx::UiScript ui;
        CVxtSelectCtrl& field = t.price ? ctx->m_ctrlPrice : ctx->m_ctrlVol;
        if (keys) {
            field.SetValueText("");
            vxtest::TypeInto(field.GetEdit()->GetSafeHwnd(), t.text);
            EXPECT_EQ(field.GetValueText(), t.text) << market << ": the field takes every key";
        } else {
            field.SetValueText(t.text);
        }
        COrder o;
        EXPECT_EQ(ctx->MakeOrder(&o, 1), 0) << market << " " << t.text;
        s_received.clear();
        s_sendOrders = true;
        Press(ctx, IDC_TB_ORDER);
        vx::PumpMessages();
        s_sendOrders = false;
        EXPECT_EQ(Count(TBC_ORDERS), 0) << market << " " << t.text;
        const auto said = ui.BoxTexts();
        ASSERT_EQ(said.size(), 2u) << market << " " << t.text;
        EXPECT_EQ(said[0], S(t.message)) << market << " " << (t.price ? "price " : "quantity ") << t.text;
        EXPECT_EQ(said[1], S(t.message)) << market << " " << t.text;
    }
};

TEST_F(TypedInput, FuturesFormRefusesUnsoundNumbersAndSendsNothing)
{
    SetUpBar(3);
    auto* fut = dynamic_cast<CTradeBarFutures*>(bar->GetActiveTradeDlg());
    ASSERT_NE(fut, nullptr);
    Check(fut, [&] {
        fut->m_ctrlVol.SetValue(2);
        fut->m_ctrlPrice.SetValue(23000);
        Press(fut, IDC_TB_BUY);
    }, "futures");
}

TEST_F(TypedInput, EmergingFormRefusesUnsoundNumbersAndSendsNothing)
{
    SetUpBar(4);
    auto* em = dynamic_cast<CTradeBarEmerge*>(bar->GetActiveTradeDlg());
    ASSERT_NE(em, nullptr);
    Check(em, [&] {
        em->SetDlgItemText(IDC_TB_SYMBOL, "7584");
        Press(em, IDC_TB_BUY);
        em->m_ctrlPrice.SetValue(46.05);
        em->m_ctrlVol.SetValue(2);
    }, "emerging");
}

// "+23000", " 23000", "023000" and "23000 " are the price 23000, as "+2" and
// " 2" are two lots: the rule's reading decides alone, and a price entered is
// never answered with "請輸入商品價格".
TEST_F(TypedInput, FuturesFormBooksASoundPriceOrQuantityHoweverTheRuleLetsItBeWritten)
{
    ConfirmWithPassword();
    SetUpBar(3);
    auto* fut = dynamic_cast<CTradeBarFutures*>(bar->GetActiveTradeDlg());
    ASSERT_NE(fut, nullptr);
    vxtest::TypedFace futures = BarFace("order bar's futures form", fut, [&] {
        futures.type(false, "2");
        futures.type(true, "23000");
        Press(fut, IDC_TB_BUY);
    });
    vxtest::ExpectSoundSpellingsBookedOnBothRoads(futures, *svc, "23000", "2");
    EXPECT_DOUBLE_EQ(svc->book.orders.back().price, 23000);
    EXPECT_EQ(svc->book.orders.back().vol, 2);
}

TEST_F(TypedInput, EmergingFormBooksASoundPriceOrQuantityHoweverTheRuleLetsItBeWritten)
{
    SetUpBar(4);
    auto* em = dynamic_cast<CTradeBarEmerge*>(bar->GetActiveTradeDlg());
    ASSERT_NE(em, nullptr);
    vxtest::TypedFace emerge = BarFace("order bar's emerging-board form", em, [&] {
        em->SetDlgItemText(IDC_TB_SYMBOL, "7584");
        Press(em, IDC_TB_BUY);
        emerge.type(true, "46.05");
        emerge.type(false, "2");
    });
    vxtest::ExpectSoundSpellingsBookedOnBothRoads(emerge, *svc, "46.05", "2");
    EXPECT_DOUBLE_EQ(svc->book.orders.back().price, 46.05);
}

}  // namespace
