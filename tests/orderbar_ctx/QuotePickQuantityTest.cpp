// A double click in the quote strip carries the cell's price into the form,
// and keeps the quantity the user typed only as the send reads it: a text the
// send refuses stays exactly as typed (the form reads "1e2" as 100, which the
// pick would write back as a quantity nobody typed) and the send refuses it
// with the rule's message; a sound one stays too. In the board-lot, odd-lot,
// futures, spread, option and emerging-board forms (the overseas form:
// tests/orderbar_hk).
#include "CtxTestEnv.h"

#include "orderbar/TradeBarStock.h"
#include "support/Keys.h"
#include "support/SendRoad.h"
#include "support/TypedFaces.h"
#include "support/TypedNumbers.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"

#include <cstdlib>

using namespace ctxtest;

namespace {

struct Form {
    const char* name;
    unsigned long start;  // the host's market at set-up
    UINT command;         // then a switch (0: none)
    const char* symbol;   // typed into the symbol field, null for a form of lists
    int column;           // a cell of the strip that carries its price
    const char* sound;    // a quantity the send takes
    int booked;           // as the broker books it
};

class QuotePickQuantity : public CtxEnv, public ::testing::WithParamInterface<Form> {
protected:
    void SetUp() override
    {
        CtxEnv::SetUp();
        if (HasFatalFailure()) return;
        ConfirmWithPassword();
        SetUpBar(GetParam().start);
        CDealMgr::s_pfnHintDialog = [](CWnd*, int, int, const CString&, const CString&, const CString&) { return 0; };
        ctx = GetParam().command ? ShowTrade(GetParam().command) : bar->GetActiveTradeDlg();
        CDealMgr::s_pfnHintDialog = nullptr;
        ASSERT_NE(ctx, nullptr);
        SetQuoteConnection(3);  // picks are taken while the quote service is connected
        if (GetParam().symbol) vxtest::TypeInto(ctx->GetDlgItem(IDC_TB_SYMBOL)->GetSafeHwnd(), GetParam().symbol);
        vx::PumpMessages();
        ASSERT_NE(ctx->m_pStockKey[0], nullptr);
        ASSERT_GE(bar->m_listQuote.GetItemCount(), 1);
        Press(ctx, IDC_TB_BUY);
    }
    // The quantity typed key by key, then the double click: the price is the cell's.
    void TypeAndPick(const char* quantity)
    {
        ctx->m_ctrlVol.SetValueText("");
        vxtest::TypeInto(ctx->m_ctrlVol.GetEdit()->GetSafeHwnd(), quantity);
        ASSERT_EQ(U8(ctx->m_ctrlVol.GetValueText()), quantity);
        ctx->m_ctrlPrice.SetValueText("");
        DoubleClickQuote(GetParam().column);
        const CString cell = bar->m_listQuote.GetItemText(0, GetParam().column);
        ASSERT_DOUBLE_EQ(ctx->m_ctrlPrice.GetValue(), std::atof(cell)) << "no pick of " << cell;
    }
    void Send()
    {
        s_sendOrders = true;
        Press(ctx, IDC_TB_ORDER);
        vx::PumpMessages();
        s_sendOrders = false;
    }
    CTradeBarCtxBase* ctx = nullptr;
};

TEST_P(QuotePickQuantity, APickKeepsTheTypedQuantityAndTheSendRefusesAnUnsoundOne)
{
    for (const vxtest::TypedNumber& t : vxtest::kUnsoundTypedNumbers) {
        if (t.price || !vxtest::Applies(t, false, false)) continue;
        SCOPED_TRACE(t.text);
        vx::UiScript ui;
        vxtest::AnswerYes(ui);
        TypeAndPick(t.text);
        EXPECT_EQ(U8(ctx->m_ctrlVol.GetValueText()), t.text) << "the pick rewrote the typed quantity";
        const size_t before = svc->book.orders.size();
        s_received.clear();
        Send();
        EXPECT_EQ(Count(TBC_ORDERS), 0);
        EXPECT_EQ(svc->book.orders.size(), before) << "booked";
        EXPECT_EQ(vxtest::BoxesSaid(ui), "[" + S(t.message) + "]");
        EXPECT_EQ(U8(ctx->m_ctrlVol.GetValueText()), t.text);
    }
    // A sound quantity is kept through the pick and booked as typed.
    vx::UiScript ui;
    vxtest::AnswerYes(ui);
    TypeAndPick(GetParam().sound);
    EXPECT_EQ(U8(ctx->m_ctrlVol.GetValueText()), GetParam().sound);
    const size_t before = svc->book.orders.size();
    Send();
    ASSERT_EQ(svc->book.orders.size(), before + 1) << vxtest::BoxesSaid(ui);
    EXPECT_EQ(svc->book.orders.back().vol, GetParam().booked);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, QuotePickQuantity,
    ::testing::Values(Form{"BoardLot", 2, 0, "2330", 1, "3", 3000}, Form{"OddLot", 2, 527, "2330", 3, "35", 35},
                      Form{"Futures", 3, 0, nullptr, 1, "3", 3}, Form{"Spread", 3, 526, nullptr, 1, "3", 3},
                      Form{"Option", 3, 522, nullptr, 1, "3", 3}, Form{"Emerge", 4, 0, "6741", 1, "3", 3}),
    [](const ::testing::TestParamInfo<Form>& info) { return std::string(info.param.name); });

}  // namespace
