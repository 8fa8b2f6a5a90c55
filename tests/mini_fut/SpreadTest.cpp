// The futures-spread compact window: the legs' sides of the order, its checks
// (side, product, merge, quantity, price), the legs that go with the spread's
// key (a pair without a key, the clears), the product-change notice after the
// new key, the default side, the open/close list and the form fills.
#include "FutTestEnv.h"

#include "frame/TradePriceSetting.h"
#include "mini/MiniHVRTradeFutureM.h"
#include "ridavuv/StockKey.h"
#include "win/MessageLoop.h"

#include "support/Keys.h"

#include "support/SpreadOrder.h"

namespace minifut {
namespace {

// The window with its legs reachable, for the one case no spread choice makes:
// a key for legs whose names do not merge.
class CSpreadProbe : public CMiniHVRTradeFutureM {
public:
    // Changes the leg names alone: the stock key from an earlier KeySpread stays, so the form
    // holds a key that its legs no longer match.
    void SetLegIDs(const CString& a, const CString& b)
    {
        m_strLeg1 = a;
        m_strLeg2 = b;
    }
};

class SpreadTest : public FutEnv {
protected:
    void Open() { w = Make<CMiniHVRTradeFutureM>(2); ASSERT_NE(w, nullptr); }
    void Spread(const char* a = "TXFA7.TF", const char* b = "TXFB7.TF") { w->KeySpread(a, "", b, ""); }
    // Fills a complete order that UI2Order accepts, so a test can then spoil one field. The
    // received messages are cleared last because keying the spread sends a product notice of its
    // own, which would otherwise be counted.
    void Form(double vol = 2, double price = 5, UINT side = IDC_MINI_BUY)
    {
        Spread();
        Press(w.get(), side);
        w->m_ctrlSelQ.SetValue(vol);
        w->m_ctrlSelP.SetValue(price);
        s_got.clear();
    }
    // Gives an empty string when the window has no key, so a comparison with a spread's name fails
    // instead of reading through null.
    CString KeyID() const
    {
        CString id;
        if (CStockKey* key = w->GetStockKey(0)) key->GetID(id, 0);
        return id;
    }
    std::unique_ptr<CMiniHVRTradeFutureM> w;
};

TEST_F(SpreadTest, TheSpreadSideDecidesBothLegsAndTheLabels)
{
    Open();
    // The order of the entries matters as well as their text: the margin test picks the close by
    // its index, 2.
    EXPECT_EQ(ComboTexts(w.get(), 676), (std::vector<std::string>{U8(u8"自動"), U8(u8"新倉"), U8(u8"平倉")}));
    EXPECT_EQ(ComboText(w.get(), 676), U8(u8"自動"));
    struct Case {
        UINT button;
        char bs, leg1, leg2;
    };
    // The second leg takes the spread's own side and the first leg the opposite one: a bought
    // spread sells TXFA7 and buys TXFB7.
    for (const Case& c : {Case{IDC_MINI_BUY, 'B', 'S', 'B'}, Case{IDC_MINI_SELL, 'S', 'B', 'S'}}) {
        SCOPED_TRACE(c.bs);
        Form(1, 5, c.button);
        EXPECT_EQ(KeyID(), "TXFA7/B7.TF");
        COrder o;
        ASSERT_EQ(w->UI2Order(&o), 1);
        vxtest::ExpectTxfJanFebSpread(o, c.bs, c.leg1, c.leg2);
        EXPECT_EQ(w->m_lblProduct.m_eBS, NX_BS(c.leg1));
        EXPECT_EQ(w->m_lblLeg2.m_eBS, NX_BS(c.leg2));
    }
}

TEST_F(SpreadTest, EveryCheckRefusesInOrderAndASideIsAsked)
{
    Open();
    Form();
    struct Case {
        const char* name;
        void (*breakIt)(CMiniHVRTradeFutureM*);
        const char8_t* text;
    };
    // Each row spoils one field of a valid form and names the message expected for it. The
    // quantity rows cover a fraction, zero and the first value past the limit of 100.
    const Case cases[] = {
        {"no side", [](CMiniHVRTradeFutureM* f) { f->SetBuySell(NX_BS('N')); }, u8"請選擇買賣類別"},
        {"quantity 1.5", [](CMiniHVRTradeFutureM* f) { f->m_ctrlSelQ.SetValue(1.5); }, u8"數量輸入錯誤"},
        {"quantity 0", [](CMiniHVRTradeFutureM* f) { f->m_ctrlSelQ.SetValue(0); }, u8"請輸入商品數量"},
        {"quantity 101", [](CMiniHVRTradeFutureM* f) { f->m_ctrlSelQ.SetValue(101); }, u8"委託數量超過上限 100 口"},
        {"price 5x", [](CMiniHVRTradeFutureM* f) { f->m_ctrlSelP.SetValueText("5x"); }, u8"委託價格有誤"},
        {"price empty", [](CMiniHVRTradeFutureM* f) { f->m_ctrlSelP.SetValueText(""); }, u8"請輸入商品價格"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filling the form again undoes the previous row's damage; without it, an earlier fault
        // could be refused first and hide the one under test.
        Form();
        c.breakIt(w.get());
        COrder o;
        EXPECT_EQ(w->UI2Order(&o), 0);
        ASSERT_FALSE(boxes->BoxTexts().empty());
        EXPECT_EQ(boxes->BoxTexts().back(), U8(c.text));
        // The send button has to meet the same refusal as the direct UI2Order call; the count is
        // from zero because Form cleared the messages.
        Press(w.get(), IDC_MINI_SEND);
        EXPECT_EQ(Count(MTC_ORDER), 0);
    }
    // Zero, negative and 12.50-for-12.5 spread prices pass; market sends no price.
    for (double price : {0.0, -3.0, 12.5}) {
        // A spread's price is the difference between two legs, so zero and -3 are real prices here
        // and must not be taken for a missing one.
        Form(2, price);
        if (price == 12.5) w->m_ctrlSelP.SetValueText("12.50");
        COrder ok;
        ASSERT_EQ(w->UI2Order(&ok), 1) << price;
        EXPECT_DOUBLE_EQ(ok.fPrice, price);
        EXPECT_EQ(ok.eCond, NX_COND_ROD);
        EXPECT_EQ(ok.eOffset, NX_OFFSET_AUTO);
    }
    // The price box still holds 12.50 from the last round, so the zero below shows that the market
    // kind drops the price. The condition moves from ROD to IOC with it.
    Press(w.get(), CMiniHVRFutForm::IDC_KIND_MARKET);
    COrder m;
    ASSERT_EQ(w->UI2Order(&m), 1);
    EXPECT_EQ(m.ePT, NX_PT_MARKET);
    EXPECT_EQ(m.fPrice, 0.0);
    EXPECT_EQ(m.eCond, NX_COND_IOC);
}

TEST_F(SpreadTest, LegsThatMergeIntoNoNameAreRefused)
{
    // The probe is a local object set up by hand, so the test gives it its window, notify target
    // and account itself, and destroys the window before the object goes out of scope.
    CSpreadProbe probe;
    ASSERT_TRUE(probe.Create(50632, Host()));
    probe.SetNotifyWnd(Notify());
    probe.EnableDeal("T1", 1);
    probe.KeySpread("TXFA7.TF", "", "TXFB7.TF", "");
    probe.SetBuySell(NX_BS_BUY);
    probe.m_ctrlSelQ.SetValue(1);
    probe.m_ctrlSelP.SetValue(5);
    // The valid pair was keyed first, so a key exists and the refusal comes from the leg names:
    // NOSUCH.TF does not merge with TXFA7.TF.
    probe.SetLegIDs("TXFA7.TF", "NOSUCH.TF");
    COrder o;
    EXPECT_EQ(probe.UI2Order(&o), 0);
    ASSERT_FALSE(boxes->BoxTexts().empty());
    EXPECT_EQ(boxes->BoxTexts().back(), U8(u8"股票代碼錯誤"));
    probe.DestroyWindow();
}

TEST_F(SpreadTest, APairWithoutAKeyLeavesNoOldKeyPriceOrLegs)
{
    Open();
    Form();
    ASSERT_EQ(KeyID(), "TXFA7/B7.TF");
    // The simulated exchange lists spreads against the first month only.
    EXPECT_EQ(w->KeySpread("TXFC7.TF", "", "TXFI7.TF", ""), 0);
    EXPECT_EQ(w->GetStockKey(0), nullptr);
    EXPECT_EQ(w->m_ctrlSelP.GetValueText(), "");
    EXPECT_TRUE(w->GetLegID(0).IsEmpty());
    EXPECT_EQ(Count(MTC_PRODUCT), 0);  // no notice for no spread
    // The failed pair emptied the price, so one is entered again; the refusal must still ask for a
    // product and leave the order's product empty.
    w->m_ctrlSelP.SetValue(5);
    COrder o;
    EXPECT_EQ(w->UI2Order(&o), 0);
    ASSERT_FALSE(boxes->BoxTexts().empty());
    EXPECT_EQ(boxes->BoxTexts().back(), U8(u8"請選擇交易商品"));
    EXPECT_TRUE(o.strProdID.IsEmpty());
    EXPECT_EQ(w->m_gridMargin.GetGridString(0, 0), "");
}

TEST_F(SpreadTest, TheClearsForgetTheLegsWithTheKey)
{
    Open();
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        // Mode 2 is tried with the 0x80 clear type set and mode 1 with no clear type at all; both
        // must forget the key and both legs.
        deal->GetTradeSetting()->SetTFXClearType(mode == 2 ? 0x80 : 0);
        Form();
        w->ResetInput(mode);
        EXPECT_EQ(w->GetStockKey(0), nullptr);
        EXPECT_TRUE(w->GetLegID(0).IsEmpty());
        EXPECT_TRUE(w->GetLegID(1).IsEmpty());
        EXPECT_TRUE(w->m_lblProduct.GetText().IsEmpty());
        // Side, quantity and price are entered again so that the spread is the one thing the order
        // lacks.
        Press(w.get(), IDC_MINI_BUY);
        w->m_ctrlSelQ.SetValue(1);
        w->m_ctrlSelP.SetValue(5);
        COrder o;
        EXPECT_EQ(w->UI2Order(&o), 0);
        ASSERT_FALSE(boxes->BoxTexts().empty());
        EXPECT_EQ(boxes->BoxTexts().back(), U8(u8"請選擇交易商品"));
    }
    // A notice without legs is refused and shown, and nothing goes out.
    const size_t shown = boxes->BoxTexts().size();
    // Earlier rounds have already shown boxes, so the check is for one more than before. The
    // product count is zero because the last Form cleared its own notice.
    w->NotifyProductChange();
    EXPECT_EQ(boxes->BoxTexts().size(), shown + 1);
    EXPECT_EQ(Count(MTC_PRODUCT), 0);
}

TEST_F(SpreadTest, TheFirstNoticeAfterSetUpCarriesTheNewLegs)
{
    Open();
    // The side is pressed before there is a spread and sends no product notice: the count after
    // Spread is 1, and that notice already carries the sell side.
    Press(w.get(), IDC_MINI_SELL);
    Spread();
    ASSERT_EQ(Count(MTC_PRODUCT), 1);
    const COrder* notice = Last(MTC_PRODUCT);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->eType, NX_DEAL_FUTURE_M);
    EXPECT_EQ(notice->strProdID, "TXFA7.TF");
    EXPECT_EQ(notice->strProdID2, "TXFB7.TF");
    EXPECT_EQ(notice->eBS, NX_BS_SELL);
    EXPECT_TRUE(notice->strAccSSID.IsEmpty());
    Spread("TXFA7.TF", "TXFC7.TF");
    EXPECT_EQ(Last(MTC_PRODUCT)->strProdID2, "TXFC7.TF");
}

TEST_F(SpreadTest, TheProductNoticeCarriesEachLegsSideInTheSlotsAHostReads)
{
    Open();
    struct Case {
        UINT button;  // 0: no side chosen
        char leg1, leg2;
    };
    // With no side chosen the first leg is still reported as B and the second as N. This differs
    // from SpreadLegSide, which hands N back for the first leg, so the two must not be swapped for
    // each other.
    for (const Case& c : {Case{IDC_MINI_BUY, 'S', 'B'}, Case{IDC_MINI_SELL, 'B', 'S'}, Case{0, 'B', 'N'}}) {
        SCOPED_TRACE(c.leg1);
        // Forgets the previous round's spread, so the same pair is keyed afresh under each side.
        w->ResetInput(1);
        if (c.button) Press(w.get(), c.button);
        else w->SetBuySell(NX_BS('N'));
        s_got.clear();
        Spread();
        ASSERT_EQ(Count(MTC_PRODUCT), 1);
        const COrder* notice = Last(MTC_PRODUCT);
        // Each leg's side travels twice in the notice, in slots 0 and 5 of nHolding and in dsOptM,
        // and the two places must agree.
        EXPECT_EQ(notice->nHolding[0], c.leg1);
        EXPECT_EQ(notice->nHolding[5], c.leg2);
        EXPECT_EQ(notice->varData.dsOptM.eBS1, c.leg1);
        EXPECT_EQ(notice->varData.dsOptM.eBS2, c.leg2);
    }
}

TEST_F(SpreadTest, ASendTakenUnderTheClearAllSettingForgetsTheSpread)
{
    Open();
    deal->GetTradeSetting()->SetTFXClearType(0x01);
    Spread();
    Press(w.get(), IDC_MINI_BUY);
    vxtest::TypeInto(w->m_ctrlSelQ.GetEdit()->GetSafeHwnd(), "2");
    vxtest::TypeInto(w->m_ctrlSelP.GetEdit()->GetSafeHwnd(), "5");
    s_got.clear();
    // The host's answer of 1 means the order was taken, which is what lets the 0x01 clear type
    // empty the form after the send.
    s_answer = 1;
    Press(w.get(), IDC_MINI_SEND);
    ASSERT_EQ(Count(MTC_ORDER), 1);
    EXPECT_EQ(w->GetStockKey(0), nullptr);
    EXPECT_TRUE(w->GetLegID(0).IsEmpty());
    EXPECT_TRUE(w->GetLegID(1).IsEmpty());
    EXPECT_TRUE(w->m_lblProduct.GetText().IsEmpty());
    // The next send has no spread to go out with.
    Press(w.get(), IDC_MINI_BUY);
    vxtest::TypeInto(w->m_ctrlSelQ.GetEdit()->GetSafeHwnd(), "1");
    vxtest::TypeInto(w->m_ctrlSelP.GetEdit()->GetSafeHwnd(), "5");
    Press(w.get(), IDC_MINI_SEND);
    // The messages were not cleared since the first send, so a count of 1 is that first order and
    // the second press added none.
    EXPECT_EQ(Count(MTC_ORDER), 1);
    ASSERT_FALSE(boxes->BoxTexts().empty());
    EXPECT_EQ(boxes->BoxTexts().back(), U8(u8"請選擇交易商品"));
}

TEST_F(SpreadTest, TheDefaultSideComesFromTheSettingsAndAPressedSideCanStay)
{
    Open();
    CTPSettingType* type = deal->GetTradeSetting()->GetTPSettingType(NX_DEAL_FUTURE_M);
    ASSERT_NE(type, nullptr);
    // A setting of no side keeps the side shown.
    type->SetDefBuySell('N');
    Press(w.get(), IDC_MINI_BUY);
    // The second argument tells whether a pressed side is kept: with 0 the default may replace it,
    // with 1 it may not. Here the default is N, so buy stays even with 0.
    w->ResetDefaultBS(1, 0);
    EXPECT_EQ(w->GetBuySell(), NX_BS_BUY);
    type->SetDefBuySell('S');
    w->ResetDefaultBS(1, 1);  // a pressed side stays
    EXPECT_EQ(w->GetBuySell(), NX_BS_BUY);
    w->ResetDefaultBS(1, 0);
    EXPECT_EQ(w->GetBuySell(), NX_BS_SELL);
    // The second leg has the same side as the spread, so its label must take the sell colour along
    // with the form.
    EXPECT_EQ(w->m_lblLeg2.m_clrBack, GetSideBackColor(NX_BS_SELL));
    // After a send only when the clear type releases the side.
    type->SetDefBuySell('B');
    // Mode 2 depends on the clear type: with 0 the sell side stays although the default is B, and
    // with 0x02 the same call changes it to buy.
    deal->GetTradeSetting()->SetTFXClearType(0);
    w->ResetDefaultBS(2, 0);
    EXPECT_EQ(w->GetBuySell(), NX_BS_SELL);
    deal->GetTradeSetting()->SetTFXClearType(0x02);
    w->ResetDefaultBS(2, 0);
    EXPECT_EQ(w->GetBuySell(), NX_BS_BUY);
}

TEST_F(SpreadTest, TheMarginCellIsEmptyForACloseAndShowsTheEstimateOtherwise)
{
    Open();
    Form(1);
    w->UpdateMargin();
    EXPECT_FALSE(w->m_gridMargin.GetGridString(0, 0).IsEmpty());
    // Index 2 is the close entry. UpdateMargin is not called again, so the selection itself has to
    // empty the cell.
    SelectCombo(w.get(), 676, 2);
    EXPECT_EQ(w->m_gridMargin.GetGridString(0, 0), "");
}

TEST_F(SpreadTest, OrdersFillTheFormAndTheSpreadOnlyFormAnswersWhetherItFilled)
{
    Open();
    COrder o = FutureOrder("TXFA7.TF", 2, 7);
    o.eType = NX_DEAL_FUTURE_M;
    o.strProdID2 = "TXFB7.TF";
    // The order also carries the price 7, but a market kind makes the price box show the market
    // text in its place.
    o.ePT = NX_PT_MARKET;
    o.eCond = NX_COND_FOK;
    EXPECT_EQ(w->Order2UI(&o, 0), 1);
    EXPECT_EQ(KeyID(), "TXFA7/B7.TF");
    EXPECT_EQ(w->GetCheckedKind(), NX_PT_MARKET);
    EXPECT_EQ(ComboText(w.get(), 673), "FOK");
    EXPECT_EQ(Utf8(w->m_ctrlSelP.GetValueText()), U8(u8"市價"));
    EXPECT_EQ(w->m_ctrlSelQ.GetValue(), 2);
    EXPECT_EQ(w->GetBuySell(), NX_BS_SELL);

    COrder id = o;
    id.FillMode = 1;
    // The key's address is kept to show that filling in the pair already on screen leaves the same
    // key object in place.
    CStockKey* before = w->GetStockKey(0);
    EXPECT_EQ(w->Order2UI(&id, 0), 1);  // already shown
    EXPECT_EQ(w->GetStockKey(0), before);
    id.strProdID2 = "TXFC7.TF";
    EXPECT_EQ(w->Order2UI(&id, 0), 1);  // keyed: a fill
    EXPECT_EQ(w->GetLegID(1), "TXFC7.TF");
    id.strProdID = "NOSUCH.TF";
    id.strProdID2 = "NOSUCH2.TF";
    // Neither name is known, so the fill is answered with 0; m_bSyncQuote must still be 1 after
    // such a failure.
    EXPECT_EQ(w->Order2UI(&id, 0), 0);
    EXPECT_EQ(w->m_bSyncQuote, 1);
}

}  // namespace
}  // namespace minifut
