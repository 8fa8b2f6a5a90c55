// An option order and a two-leg strategy order typed key by key into the
// keyboard panels reach the host, which hands them to the deal manager's send
// road; the simulated broker books them.
#include "KBOptEnv.h"

#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSUserInfo.h"
#include "frame/LibEntry.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include <cstdlib>

#include "support/Keys.h"
#include "support/SoundSpellings.h"
#include "support/TypedFaces.h"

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

    // A field entered again, so that its first key starts a new text, and
    // the text typed into it key by key.
    static void KeyIn(CKBTradeOption* panel, UINT id, const char* text)
    {
        panel->FocusField(CKBTradeOption::IDF_TYPE);
        panel->FocusField(id);
        vxtest::TypeKeys(text);
    }
    // How the tables type over and put in a panel's price and lots.
    static void DriveFields(vxtest::TypedFace& face, CKBTradeOption* panel)
    {
        face.type = [panel](bool price, const char* text) {
            KeyIn(panel, price ? CKBTradeOption::IDF_PRICE : CKBTradeOption::IDF_VOLUME, text);
            const CKBTradeCtrlText* field = price ? panel->PriceField() : panel->VolumeField();
            EXPECT_EQ(field->GetText(), CString(text)) << "the field takes every key";
        };
        face.set = [panel](bool price, const char* text) {
            if (price) panel->PriceField()->SetPrice(std::strtod(text, nullptr), text, 0);
            else panel->VolumeField()->SetText(text);
        };
    }
    // Sell one 23000 put of the nearest month at 85, ROD, with F12.
    vxtest::TypedFace OptionFace()
    {
        CKBTradeOption* o = Option();
        vxtest::TypedFace face;
        face.name = "option panel";
        face.fill = [this, o] {
            kbbar->ChangeTrade(NX_DEAL_OPTION);
            TypeInto(o, CKBTradeOption::IDF_TYPE, "1");
            TypeInto(o, CKBTradeOption::IDF_BS, "s");
            TypeInto(o, CKBTradeOption::IDF_CALLPUT, "PUT");
            TypeInto(o, CKBTradeOption::IDF_PRODUCT, "TXO");
            o->FocusField(CKBTradeOption::IDF_MONTH);
            TypeInto(o, CKBTradeOption::IDF_STRIKE, "23000");
            KeyIn(o, CKBTradeOption::IDF_VOLUME, "1");
            KeyIn(o, CKBTradeOption::IDF_PRICE, "85");
            KeyIn(o, CKBTradeOption::IDF_COND, "1");
        };
        DriveFields(face, o);
        face.send = [] { vxtest::PressKey(VK_F12); };
        return face;
    }
    // The strategies the tables drive: leg 1 a 23000 call of the nearest month, one lot.
    struct Legs {
        const char* name;
        const char* code;
        const char* side;
        const char* price;
        UINT key;
    };
    static constexpr Legs kLegs[] = {
        {"strategy panel, a long straddle", "4", "B", "205", VK_F1},
        {"strategy panel, a bull call spread", "2", "S", "5", VK_F1},
    };
    vxtest::TypedFace StrategyFace(const Legs& l)
    {
        CKBTradeOptionM* m = Strategy();
        vxtest::TypedFace face;
        face.name = l.name;
        face.negativePrices = l.code[0] == '2';
        face.fill = [this, m, l] {
            Leg1(l.code, l.side, "CALL", "23000");
            KeyIn(m, CKBTradeOption::IDF_VOLUME, "1");
            KeyIn(m, CKBTradeOption::IDF_PRICE, l.price);
            KeyIn(m, CKBTradeOption::IDF_COND, "1");
        };
        DriveFields(face, m);
        face.send = [l] { vxtest::PressKey(l.key); };
        return face;
    }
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

namespace {

// The option panel, a straddle (legs on one side: a sum of premiums, never
// below zero) and a bull call spread (a difference, which may be), each typed
// key by key with every unsound text of the table.
TEST_F(KBOptRoad, EveryUnsoundTextTypedKeyByKeyIsRefusedAndNothingIsBooked)
{
    ConfirmWithPassword();
    s_send = true;
    vxtest::ExpectUnsoundTextsRefused(OptionFace(), *svc);
    for (const Legs& l : kLegs) vxtest::ExpectUnsoundTextsRefused(StrategyFace(l), *svc);
}

TEST_F(KBOptRoad, FullWidthDigitsTypedKeyByKeyAreKeptAndRefused)
{
    ConfirmWithPassword();
    s_send = true;
    vxtest::ExpectUnsoundTextsRefused(OptionFace(), *svc, vxtest::kFullWidthTypedNumbers);
    for (const Legs& l : kLegs) vxtest::ExpectUnsoundTextsRefused(StrategyFace(l), *svc, vxtest::kFullWidthTypedNumbers);
}

// "+85", " 85" or "085" is the premium 85, as "+1" is one lot, in these
// panels as in every other face.
TEST_F(KBOptRoad, ASoundPriceOrQuantityIsBookedHoweverTheRuleLetsItBeWritten)
{
    ConfirmWithPassword();
    s_send = true;
    vxtest::ExpectSoundSpellingsBooked(OptionFace(), *svc, "85", "1");
    EXPECT_DOUBLE_EQ(svc->book.orders.back().price, 85);
    for (const Legs& l : kLegs) {
        vxtest::ExpectSoundSpellingsBooked(StrategyFace(l), *svc, l.price, "1");
        EXPECT_DOUBLE_EQ(svc->book.orders.back().price, std::atof(l.price)) << l.name;
    }
}

// An option order handed in for an account the panel does not list is not
// put into the form, and a send after it books nothing. The strategy panel
// is never filled from an order.
TEST_F(KBOptRoad, AnOrderOfAnAccountThePanelDoesNotListIsNotFilledAndASendAfterItBooksNothing)
{
    ConfirmWithPassword();
    s_send = true;
    CKBTradeOption* o = Option();
    const CSymbolInfoFutOpt* put = Record(0, "23000", false);
    ASSERT_NE(put, nullptr);
    for (const char* account : {"A1", "Z9"}) {
        SCOPED_TRACE(account);
        kbbar->ChangeTrade(NX_DEAL_OPTION);
        o->ClearInput();
        COrder in;
        in.eType = NX_DEAL_OPTION;
        in.eTT = NX_TT_OPTION;
        in.strProdID = IdOf(put);
        in.strAccDeal = account;
        in.eBS = NX_BS_SELL;
        in.ePT = NX_PT_LIMIT;
        in.fPrice = 85;
        in.nVol = 1;
        in.eCond = NX_COND_ROD;
        EXPECT_EQ(kbbar->Order2Ui(&in, 0, 0), 0);
        EXPECT_EQ(o->BSField()->GetText(), "");
        EXPECT_EQ(o->VolumeField()->GetText(), "");
        EXPECT_EQ(o->PriceField()->GetText(), "");
        vx::UiScript ui;
        vxtest::AnswerYes(ui);
        o->FocusField(CKBTradeOption::IDF_VOLUME);
        vxtest::PressKey(VK_F12);
        EXPECT_TRUE(s_orders.empty());
        EXPECT_TRUE(svc->book.orders.empty());
    }
    kbbar->ChangeTrade(NX_DEAL_OPTION_M);
    COrder combo;
    combo.eType = NX_DEAL_OPTION_M;
    combo.strProdID = IdOf(Record(0, "23000", true));
    combo.strProdID2 = IdOf(Record(0, "22900", true));
    combo.strAccDeal = "A2";
    EXPECT_EQ(kbbar->Order2Ui(&combo, 0, 0), 0);
}

}  // namespace
