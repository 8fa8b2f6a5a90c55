// The table of typed prices and quantities through the order bar's board-lot
// and odd-lot forms, key by key and as the field's text, on both roads of the
// host's send with every question answered yes: nothing of it reaches the
// simulated broker, and each is refused with the shared rule's message.
#include "StockTestEnv.h"

#include "frame/TradeConfigInfo.h"

#include "support/Keys.h"
#include "support/TypedFaces.h"

namespace stocktest {
namespace {

class BarTyped : public StockCtxTest {};

TEST_F(BarTyped, EveryUnsoundTextTypedKeyByKeyIntoEitherFormIsRefusedAndNothingIsBooked)
{
    TradeDefaultSetting rec;
    deal->GetTradeDefault(rec);
    rec.IntradayOddLot = 1;
    deal->SetTradeDefault(rec);
    struct Form {
        const char* name;
        UINT command;
        const char* quantity;
        int booked;
    } const forms[] = {{"order bar's board-lot form", 520, "2", 2000}, {"order bar's odd-lot form", 527, "35", 35}};
    auto typeOver = [this](bool price, const char* text) {
        CVxtSelectCtrl& field = price ? ctx->m_ctrlPrice : ctx->m_ctrlVol;
        field.SetValueText("");
        vxtest::TypeInto(field.GetEdit()->GetSafeHwnd(), text);
    };
    for (const Form& f : forms) {
        ASSERT_NE(Show(f.command), nullptr) << f.name;
        vxtest::TypedFace face;
        face.name = f.name;
        face.fill = [&] {
            Type("2330");
            Click(IDC_TB_BUY);
            typeOver(false, f.quantity);
            typeOver(true, "1060");
        };
        face.type = typeOver;
        face.set = [this](bool price, const char* text) { (price ? ctx->m_ctrlPrice : ctx->m_ctrlVol).SetValueText(text); };
        face.send = [this] {
            s_send = true;
            Click(IDC_TB_ORDER);
            vx::PumpMessages();
            s_send = false;
        };
        vxtest::ExpectUnsoundTextsRefused(face, *svc);
        EXPECT_EQ(svc->book.orders.back().vol, f.booked) << f.name;
    }
}

}  // namespace
}  // namespace stocktest
