// An option order and a two-leg strategy order typed key by key into the
// keyboard panels reach the host, which hands them to the deal manager's send
// road; the simulated broker books them.
#include "KBOptEnv.h"

#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSUserInfo.h"
#include "frame/LibEntry.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

using namespace kbopt;

namespace {

class KBOptRoad : public KBOptEnv {
protected:
    // A key that sends, with the send road's dialogs answered: the trading
    // password where asked, then OK.
    void SendWith(CWnd* field, UINT vk)
    {
        vx::UiScript ui;
        AnswerSendRoad(ui);
        Key(field, vk);
        boxes = ui.BoxTexts();
    }
    std::vector<std::string> boxes;
};

}  // namespace

TEST_F(KBOptRoad, AnOptionOrderAndAStrategyOrderTypedKeyByKeyReachTheBroker)
{
    ConfirmWithPassword();
    s_send = true;

    // Sell one 23000 put of the nearest month at 85, ROD.
    CKBTradeOption* p = Option();
    TypeInto(p, CKBTradeOption::IDF_TYPE, "1");
    TypeInto(p, CKBTradeOption::IDF_BS, "s");
    TypeInto(p, CKBTradeOption::IDF_CALLPUT, "PUT");
    TypeInto(p, CKBTradeOption::IDF_PRODUCT, "TXO");
    Key(p->ProductField(), VK_RETURN);  // into the month: its first one
    Key(p->MonthField(), VK_RETURN);    // into the strike: its lowest
    p->StrikeField()->SelectByCode("23000");
    Key(p->StrikeField(), VK_RETURN);
    Type(p->VolumeField(), "1");
    Key(p->VolumeField(), VK_RETURN);
    Type(p->PriceField(), "85");
    Key(p->PriceField(), VK_RETURN);  // into the condition: ROD
    SendWith(p->CondField(), VK_F12);
    ASSERT_EQ(s_orders.size(), 1u) << (boxes.empty() ? "" : boxes[0]);
    const COrder& o = s_orders[0];
    EXPECT_EQ(o.eType, NX_DEAL_OPTION);
    EXPECT_EQ(o.strProdID, IdOf(Record(0, "23000", false)));
    EXPECT_EQ(o.eCond, NX_COND_ROD);
    EXPECT_EQ(o.dwOFT & 0x81u, 0x01u) << (boxes.empty() ? "" : boxes[0]);
    ASSERT_EQ(svc->book.orders.size(), 1u);
    EXPECT_EQ(svc->book.orders[0].symbol, std::string(o.strProdID.GetString()));

    // A bull call spread: type 2, leg 1 sells the 23000 call, leg 2 buys the next lower call; 1 lot at 5, IOC.
    TypeInto(p, CKBTradeOption::IDF_TYPE, "2");
    CKBTradeOptionM* m = Strategy();
    ASSERT_EQ(kbbar->GetActiveTradeWnd(), m);
    Key(m->TypeField(), VK_RETURN);
    Type(m->BSField(), "s");
    Key(m->BSField(), VK_RETURN);
    Type(m->CallPutField(), "CALL");
    Key(m->CallPutField(), VK_RETURN);
    Type(m->ProductField(), "TXO");
    Key(m->ProductField(), VK_RETURN);
    Key(m->MonthField(), VK_RETURN);
    m->StrikeField()->SelectByCode("23000");
    Key(m->StrikeField(), VK_RETURN);
    Type(m->VolumeField(), "1");
    Key(m->VolumeField(), VK_RETURN);
    m->PriceField()->SetPrice(0, CString(), 0);
    Type(m->PriceField(), "5");
    Key(m->PriceField(), VK_RETURN);
    Type(m->CondField(), "1");
    SendWith(m->CondField(), VK_F1);  // the combination buys: leg 2's side
    ASSERT_EQ(s_orders.size(), 2u) << (boxes.empty() ? "" : boxes[0]);
    const COrder& c = s_orders[1];
    EXPECT_EQ(c.eType, NX_DEAL_OPTION_M);
    EXPECT_EQ(c.eTT, NX_TT_OPTION_M);
    EXPECT_EQ(c.eBS, NX_BS_BUY);
    EXPECT_EQ(c.strProdID, IdOf(Record(0, "23000", true)));
    EXPECT_EQ(c.strProdID2, IdOf(Record(0, "22900", true)));
    EXPECT_EQ(c.varData.dsOptM.eBS1, 'S');
    EXPECT_EQ(c.varData.dsOptM.eBS2, 'B');
    EXPECT_EQ(c.nVol, 1);
    EXPECT_DOUBLE_EQ(c.fPrice, 5);
    EXPECT_EQ(c.eCond, NX_COND_IOC);
    EXPECT_EQ(c.dwOFT & 0x81u, 0x01u) << (boxes.empty() ? "" : boxes[0]);
    EXPECT_EQ(svc->book.orders.size(), 2u);
}

TEST_F(KBOptRoad, StrategyOrderChecks)
{
    CKBTradeOptionM* m = Strategy();
    kbbar->ChangeTrade(NX_DEAL_OPTION_M);
    // No code yet: the type is asked for.
    {
        vx::UiScript ui;
        Key(m->TypeField(), VK_F1);
        EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{S(u8"請選擇交易別")}));
    }
    Leg1("4", "B", "CALL", "23000");
    struct Case {
        const char* lots;
        const char* price;
        const char* cond;
        std::string message;
    } cases[] = {
        {"0", "5", "1", S(u8"請輸入商品數量")},
        {"2.5", "5", "1", S(u8"數量輸入錯誤")},
        {"1", "0", "1", S(u8"請輸入商品價格")},  // a straddle's price is a sum: never 0
        {"1", "5", "", S(u8"請選擇交易類別")},
    };
    for (const Case& c : cases) {
        m->VolumeField()->SetText(c.lots);
        m->PriceField()->SetPrice(std::atof(c.price), c.price, 0);
        m->CondField()->SetText("");
        if (*c.cond) TypeInto(m, CKBTradeOption::IDF_COND, c.cond);
        vx::UiScript ui;
        COrder o;
        EXPECT_EQ(m->UI2Order(&o), 0) << c.message;
        EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{c.message}));
    }
    // There is no ROD: code 3 is not taken.
    m->CondField()->SetText("2");
    Type(m->CondField(), "3");
    EXPECT_EQ(m->GetUiCond(), NX_COND_FOK);
    // F12 on a buying straddle: the key's side is not the combination's.
    m->VolumeField()->SetText("2");
    m->PriceField()->SetPrice(5, "5", 0);
    TypeInto(m, CKBTradeOption::IDF_COND, "2");
    {
        vx::UiScript ui;
        Key(m->CondField(), VK_F12);
        EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{S(u8"買賣別錯誤")}));
    }
    Key(m->CondField(), VK_F1);
    ASSERT_EQ(s_orders.size(), 1u);
    EXPECT_EQ(s_orders[0].nVol, 2);  // lots of each leg, no unit
    EXPECT_EQ(s_orders[0].eCond, NX_COND_FOK);
    // After Ctrl+C both legs are empty and the type is asked for again.
    m->ClearInput();
    EXPECT_TRUE(m->BSField2()->GetSubText().IsEmpty());
    vx::UiScript ui;
    COrder o;
    EXPECT_EQ(m->UI2Order(&o), 0);
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{S(u8"請選擇交易別")}));
}
