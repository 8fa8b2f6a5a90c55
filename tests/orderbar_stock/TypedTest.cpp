// The table of typed prices and quantities through the order bar's board-lot
// and odd-lot forms, key by key and as the field's text, on both roads of the
// host's send with every question answered yes: nothing of it reaches the
// simulated broker, and each is refused with the shared rule's message; a
// sound one written with a sign, blanks or leading zeros is booked as its
// plain text is; the board-lot form's cost estimate is left empty for a text
// the send refuses.
#include "StockTestEnv.h"

#include "frame/TradeConfigInfo.h"

#include "support/Keys.h"
#include "support/SoundSpellings.h"
#include "support/TypedFaces.h"

namespace stocktest {
namespace {

class BarTyped : public StockCtxTest {
protected:
    struct Form {
        const char* name;
        UINT command;
        const char* quantity;
        int booked;
    };
    static constexpr Form kForms[] = {{"order bar's board-lot form", 520, "2", 2000},
                                      {"order bar's odd-lot form", 527, "35", 35}};
    void SetUp() override
    {
        StockCtxTest::SetUp();
        TradeDefaultSetting rec;
        deal->GetTradeDefault(rec);
        rec.IntradayOddLot = 1;
        deal->SetTradeDefault(rec);
    }
    void TypeOver(bool price, const char* text)
    {
        CVxtSelectCtrl& field = price ? ctx->m_ctrlPrice : ctx->m_ctrlVol;
        field.SetValueText("");
        vxtest::TypeInto(field.GetEdit()->GetSafeHwnd(), text);
    }
    // The form shown, its order button handing on to the send road, as a
    // face of the typed-number tables.
    vxtest::TypedFace Face(const Form& f)
    {
        EXPECT_NE(Show(f.command), nullptr) << f.name;
        vxtest::TypedFace face;
        face.name = f.name;
        face.fill = [this, &f] {
            Type("2330");
            Click(IDC_TB_BUY);
            TypeOver(false, f.quantity);
            TypeOver(true, "1060");
        };
        face.type = [this](bool price, const char* text) { TypeOver(price, text); };
        face.set = [this](bool price, const char* text) { (price ? ctx->m_ctrlPrice : ctx->m_ctrlVol).SetValueText(text); };
        face.send = [this] {
            s_send = true;
            Click(IDC_TB_ORDER);
            vx::PumpMessages();
            s_send = false;
        };
        return face;
    }
};

TEST_F(BarTyped, EveryUnsoundTextTypedKeyByKeyIntoEitherFormIsRefusedAndNothingIsBooked)
{
    for (const Form& f : kForms) {
        vxtest::ExpectUnsoundTextsRefused(Face(f), *svc);
        EXPECT_EQ(svc->book.orders.back().vol, f.booked) << f.name;
    }
}

// "+1060", " 1060", "01060" and "1060 " are the price 1060, as "+2" and " 2"
// are two lots: the rule's reading decides alone, and a price entered is
// never answered with "請輸入商品價格".
TEST_F(BarTyped, ASoundPriceOrQuantityIsBookedInEitherFormHoweverTheRuleLetsItBeWritten)
{
    for (const Form& f : kForms) {
        vxtest::ExpectSoundSpellingsBookedOnBothRoads(Face(f), *svc, "1060", f.quantity);
        EXPECT_DOUBLE_EQ(svc->book.orders.back().price, 1060) << f.name;
        EXPECT_EQ(svc->book.orders.back().vol, f.booked) << f.name;
    }
}

// The cost estimate beside the board-lot form is made of the lots and the
// price the send reads from the texts, and left empty for a text it refuses:
// lots "1e2" at 1060 are no estimate of 100 lots, nor "12abc" one of 12.
TEST_F(BarTyped, TheCostEstimateIsEmptyForATextTheSendRefuses)
{
    DealMgrParam p;
    p.nBrokerType = 13;  // a broker whose bar shows the estimate
    deal->SetParam(&p);
    ASSERT_NE(Show(520), nullptr);
    ctx->InitInfoGrid();  // the broker's grid: two rows, the estimate in the second
    Type("2330");
    Click(IDC_TB_BUY);
    auto type = [&](bool price, const char* text) {
        TypeOver(price, text);
        vx::PumpMessages();
        return Utf8(ctx->m_gridInfo.GetGridString(1, 2));
    };
    type(true, "1060");
    const std::string shown = U8(u8"預估成本:2,120,000");
    ASSERT_EQ(type(false, "2"), shown);
    for (const vxtest::TypedNumber& t : vxtest::kUnsoundTypedNumbers) {
        // A price of 0 is a number the rule reads, refused by the form's own check.
        if (!vxtest::Applies(t, false, false) || (t.price && std::string(t.text) == "0")) continue;
        EXPECT_EQ(type(t.price, t.text), "") << (t.price ? "price " : "lots ") << t.text;
        type(t.price, t.price ? "1060" : "2");
    }
    for (const std::string& lots : vxtest::SoundSpellings("2")) EXPECT_EQ(type(false, lots.c_str()), shown) << lots;
}

}  // namespace
}  // namespace stocktest
