// The option keyboard panel: the lists from the options tree, the choice of
// the option, the codes of its fields, its checks and orders, the hand-over to
// the strategy panel and back, and what a rebuilt tree or a second holder of
// the same option leaves in place.
#include "KBOptEnv.h"

#include "keyboard/KBOptMStrategy.h"
#include "ridavuv/StockKey.h"
#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSUserInfo.h"
#include "frame/LibEntry.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

using namespace kbopt;

namespace {

// Form fills the single-option panel through the same posted keys as the base helpers. An empty
// argument skips its field, so a test that needs a field blank has to clear it itself, before or
// after the call.
class OptionPanelTest : public KBOptEnv {
protected:
    // The single-option form filled as the user types it.
    CKBTradeOption* Form(const char* side, const char* cp, const char* product, const char* strike, const char* lots,
                         const char* price, const char* cond)
    {
        CKBTradeOption* p = Option();
        kbbar->ChangeTrade(NX_DEAL_OPTION);
        TypeInto(p, CKBTradeOption::IDF_TYPE, "1");
        if (*side) TypeInto(p, CKBTradeOption::IDF_BS, side);
        if (*cp) TypeInto(p, CKBTradeOption::IDF_CALLPUT, cp);
        if (*product) {
            TypeInto(p, CKBTradeOption::IDF_PRODUCT, product);
            // Entering the month selects the product's first one, and the strikes belong to a
            // month, so this has to come before the strike is typed. Without a product there is no
            // month to enter, and the step is skipped.
            p->FocusField(CKBTradeOption::IDF_MONTH);
        }
        if (*strike) TypeInto(p, CKBTradeOption::IDF_STRIKE, strike);
        if (*lots) TypeInto(p, CKBTradeOption::IDF_VOLUME, lots);
        if (*price) TypeInto(p, CKBTradeOption::IDF_PRICE, price);
        if (*cond) TypeInto(p, CKBTradeOption::IDF_COND, cond);
        return p;
    }
    static std::string U(const CString& s) { return U8(s); }
    void SelectMonthText(CKBTradeOption* p, const char* text)
    {
        const int i = p->MonthField()->FindItem(text);
        // A month missing from the list stops here, before SetCurSel would be handed -1.
        ASSERT_GE(i, 0) << text;
        p->MonthField()->SetCurSel(i);
    }
};

}  // namespace

TEST_F(OptionPanelTest, ProductMonthAndStrikeComeFromTheTreeAndTheMonthIsKeptAcrossProducts)
{
    CKBTradeOption* p = Option();
    CKBTradeCtrlTypedCombo* product = p->ProductField();
    ASSERT_EQ(product->GetCount(), static_cast<int>(CStockMgr2::arrOption.GetSize()));
    TypeInto(p, CKBTradeOption::IDF_PRODUCT, "TXO");
    EXPECT_EQ(U(product->GetCaption()), S(u8"臺指選擇權"));  // the product's name
    // Entering the month takes the product's first month, the strike its lowest strike.
    p->FocusField(CKBTradeOption::IDF_MONTH);
    EXPECT_EQ(U(p->MonthField()->GetText()), "202701");
    p->FocusField(CKBTradeOption::IDF_STRIKE);
    EXPECT_EQ(U(p->StrikeField()->GetText()), "21000");
    EXPECT_EQ(p->StrikeField()->GetCount(), 41);
    // GTO lists 202702 too: the month stays; it lacks 202706, which is dropped.
    SelectMonthText(p, "202702");
    // Selecting by index goes through the list instead of the keys, and the month has to follow
    // this way too. The two switches to GTO cover both outcomes: 202702 survives the change,
    // 202706 does not.
    product->SetCurSel(product->FindItem("GTO"));  // chosen from the list
    EXPECT_EQ(U(p->MonthField()->GetText()), "202702");
    product->SetCurSel(product->FindItem("TXO"));
    SelectMonthText(p, "202706");
    product->SetCurSel(product->FindItem("GTO"));
    // A dropped month has to leave neither a selection nor its old text, or the form would show a
    // month that the new product does not offer.
    EXPECT_EQ(p->MonthField()->GetCurSel(), -1);
    EXPECT_TRUE(p->MonthField()->GetText().IsEmpty());
}

TEST_F(OptionPanelTest, CallAndPutPickTheirRecordsOfTheStrike)
{
    for (const char* cp : {"CALL", "PUT"}) {
        CKBTradeOption* p = Form("B", cp, "TXO", "23000", "", "", "");
        ASSERT_NE(p->GetOptionKey(), nullptr) << cp;
        EXPECT_EQ(p->GetOptionKey()->GetID(), IdOf(Record(0, "23000", std::string(cp) == "CALL"))) << cp;
    }
    // The order's own symbol chooses the field again: the put is the strike's first record.
    CKBTradeOption* p = Option();
    // The loop above ended on the 23000 put of month 0. Selecting a record of month 1 at 22500
    // therefore has to move month and strike as well, and the second pass has to turn the field
    // from PUT to CALL.
    for (bool call : {false, true}) {
        ASSERT_EQ(p->SelectSymbol(Record(1, "22500", call)), 1);
        EXPECT_EQ(U(p->CallPutField()->GetText()), call ? "CALL" : "PUT");
        EXPECT_EQ(p->GetOptionKey()->GetID(), IdOf(Record(1, "22500", call)));
    }
}

TEST_F(OptionPanelTest, CodesOfTheFieldsAndTheConditionsOfAMarketPrice)
{
    CKBTradeOption* p = Form("b", "CALL", "TXO", "23000", "", "", "");
    EXPECT_EQ(p->GetUiBS(), NX_BS_BUY);
    EXPECT_EQ(p->GetUiOffset(), NX_OFFSET_AUTO);  // the position starts at auto
    // The buy side offers the named prices and the bids.
    p->PriceField()->DropMenu();
    std::vector<std::string> names;
    // The names are collected while the menu is open and compared after it is hidden. Only
    // membership is checked: the four named prices must be there and the two sell quotes must not,
    // while further entries or another order would pass.
    for (const KBPriceEntry& e : p->PriceField()->GetMenuEntries()) names.push_back(U(e.strName));
    p->PriceField()->GetMenu().ShowWindow(SW_HIDE);
    for (const std::string& n : {S(u8"市價"), S(u8"漲停價"), S(u8"跌停價"), S(u8"平盤價")}) EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
    for (const std::string& n : {S(u8"賣出一"), S(u8"賣出二")}) EXPECT_EQ(std::find(names.begin(), names.end(), n), names.end()) << n;
    struct Case {
        bool market;
        const char* code;
        NX_COND cond;
    } cases[] = {
        {false, "1", NX_COND_ROD}, {false, "2", NX_COND_IOC}, {false, "3", NX_COND_FOK},
        {true, "1", NX_COND_IOC},  {true, "2", NX_COND_FOK},  {true, "3", NX_COND_IOC},  // 3 is not taken: the entry's 1 stays
    };
    // The cases run from limit to market, so the price kind turns just once, at the fourth one.
    // There the condition must have been emptied, since code 1 changes its meaning from ROD to IOC
    // and code 2 from IOC to FOK.
    bool wasMarket = false;
    for (const Case& c : cases) {
        if (c.market) p->PriceField()->SetPrice(0, LoadResString(49017), 4);
        else p->PriceField()->SetPrice(12, "12", 0);
        // Turning to the market price (or back) rebuilds the codes and empties the condition.
        if (c.market != wasMarket) {
            EXPECT_TRUE(p->CondField()->GetText().IsEmpty());
        }
        wasMarket = c.market;
        // Emptied before each code, so that what the case before left behind cannot pass for the
        // code typed now.
        p->CondField()->SetText("");
        TypeInto(p, CKBTradeOption::IDF_COND, c.code);
        EXPECT_EQ(p->GetUiCond(), c.cond) << c.market << c.code;
    }
}

TEST_F(OptionPanelTest, TheOrderChecksRefuseWithTheirMessages)
{
    struct Case {
        const char* type;
        const char* side;
        const char* cp;
        const char* product;
        const char* strike;
        const char* lots;
        const char* price;
        const char* cond;
        std::string message;
        UINT field;
    } cases[] = {
        {"", "B", "CALL", "TXO", "23000", "1", "12", "1", S(u8"請選擇交易別"), CKBTradeOption::IDF_TYPE},
        {"1", "", "CALL", "TXO", "23000", "1", "12", "1", S(u8"請選擇買賣類別"), CKBTradeOption::IDF_BS},
        {"1", "B", "", "TXO", "23000", "1", "12", "1", S(u8"請選擇買賣權"), CKBTradeOption::IDF_CALLPUT},
        {"1", "B", "CALL", "", "", "1", "12", "1", S(u8"請選擇交易商品"), CKBTradeOption::IDF_PRODUCT},
        {"1", "B", "CALL", "TXO", "", "1", "12", "1", S(u8"請選擇履約價"), CKBTradeOption::IDF_STRIKE},
        {"1", "B", "CALL", "TXO", "23000", "0", "12", "1", S(u8"請輸入商品數量"), CKBTradeOption::IDF_VOLUME},
        {"1", "B", "CALL", "TXO", "23000", "", "12", "1", S(u8"請輸入商品數量"), CKBTradeOption::IDF_VOLUME},
        // Fifty digits fit no order's quantity: refused as a wrong quantity, not truncated.
        {"1", "B", "CALL", "TXO", "23000", "99999999999999999999", "12", "1", S(u8"數量輸入錯誤"), CKBTradeOption::IDF_VOLUME},
        {"1", "B", "CALL", "TXO", "23000", "1", "", "1", S(u8"請輸入商品價格"), CKBTradeOption::IDF_PRICE},
        {"1", "B", "CALL", "TXO", "23000", "1", "0", "1", S(u8"請輸入商品價格"), CKBTradeOption::IDF_PRICE},
        {"1", "B", "CALL", "TXO", "23000", "1", "12", "", S(u8"請選擇交易類別"), CKBTradeOption::IDF_COND},
    };
    // Each row spoils one input and expects the message and the field that belong to it. The row
    // without a product has no strike either and still expects the product's message, so the
    // product is checked before the strike. An empty quantity and a quantity of 0 share one
    // message, while one that is too long gets another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        CKBTradeOption* p = Option();
        p->ClearInput();
        TypeInto(p, CKBTradeOption::IDF_TYPE, c.type);
        p = Form(c.side, c.cp, c.product, c.strike, c.lots, c.price, c.cond);
        // Form types code 1 whatever the row says, so a row without a type is blanked only after
        // the form is filled. The condition is blanked here as well, because entering that field
        // can put code 1 into it.
        if (!*c.type) p->TypeField()->SetValueText("");
        if (!*c.cond) p->CondField()->SetText("");
        // Created after the form is filled, so the single box counted below is the one UI2Order
        // raises.
        vx::UiScript ui;
        COrder o;
        EXPECT_EQ(p->UI2Order(&o), 0);
        ASSERT_EQ(ui.BoxTexts().size(), 1u);
        EXPECT_EQ(ui.BoxTexts()[0], c.message);
        CKBTradeCtrlText* active = nullptr;
        // A refusal also has to lead the user to the field at fault. The loop looks for the active
        // one among the fields the rows can name; if none of them is active, the pointer stays
        // null and the assertion below fails.
        for (UINT id : {CKBTradeOption::IDF_TYPE, CKBTradeOption::IDF_BS, CKBTradeOption::IDF_CALLPUT,
                        CKBTradeOption::IDF_PRODUCT, CKBTradeOption::IDF_STRIKE, CKBTradeOption::IDF_VOLUME,
                        CKBTradeOption::IDF_PRICE, CKBTradeOption::IDF_COND})
            if (auto* f = dynamic_cast<CKBTradeCtrlText*>(p->GetDlgItem(static_cast<int>(id))); f && f->IsActive()) active = f;
        ASSERT_NE(active, nullptr);
        EXPECT_EQ(static_cast<UINT>(active->GetDlgCtrlID()), c.field);
    }
}

TEST_F(OptionPanelTest, F1SendsOneOrderAndAWrongKeyNone)
{
    // The price is typed with a trailing point and must arrive as 12. Code 2 on a limit price
    // means IOC.
    CKBTradeOption* p = Form("b", "CALL", "TXO", "23000", "2", "12.", "2");
    {
        // F12 is the selling key, so on a buying form it is refused with the wrong-side message
        // and no order leaves the panel. The block ends the script's life before F1 sends in
        // earnest.
        vx::UiScript ui;
        Key(p->PriceField(), VK_F12);
        EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{S(u8"買賣別錯誤")}));
        EXPECT_TRUE(s_orders.empty());
    }
    Key(p->PriceField(), VK_F1);
    ASSERT_EQ(s_orders.size(), 1u);
    // The reference points into the vector and holds only as long as no further order is pushed.
    const COrder& o = s_orders[0];
    EXPECT_EQ(o.eType, NX_DEAL_OPTION);
    EXPECT_EQ(o.eTT, NX_TT_OPTION);
    EXPECT_EQ(o.eBS, NX_BS_BUY);
    EXPECT_EQ(o.strProdID, IdOf(Record(0, "23000", true)));  // the quote service's full id
    EXPECT_EQ(o.nVol, 2);
    EXPECT_EQ(o.ePT, NX_PT_LIMIT);
    EXPECT_DOUBLE_EQ(o.fPrice, 12);
    EXPECT_EQ(o.eCond, NX_COND_IOC);
    EXPECT_EQ(o.eOffset, NX_OFFSET_AUTO);
    EXPECT_EQ(o.strAccDeal, "A2");
    // The form stays as it was, the type field active.
    EXPECT_EQ(U(p->VolumeField()->GetText()), "2");
    EXPECT_TRUE(p->TypeField()->IsActive());
}

TEST_F(OptionPanelTest, ThePositionCodesOpenAndCloseInBothPanels)
{
    const struct {
        const char* code;
        NX_OFFSET offset;
    } cases[] = {{"1", NX_OFFSET_AUTO}, {"2", NX_OFFSET_OPEN}, {"3", NX_OFFSET_CLOSE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Each round expects exactly one order, so the copies and the form of the round before
        // have to go first.
        s_orders.clear();
        Option()->ClearInput();
        CKBTradeOption* p = Form("b", "CALL", "TXO", "23000", "1", "12", "1");
        TypeInto(p, CKBTradeOption::IDF_OFFSET, c.code);
        vx::UiScript ui;
        // Only the option panel sends here. The strategy panel below is just asked how it reads
        // the same code, so s_orders stays at one entry.
        Key(p->OffsetField(), VK_F1);
        ASSERT_EQ(s_orders.size(), 1u) << (ui.BoxTexts().empty() ? "" : ui.BoxTexts()[0]);
        EXPECT_EQ(s_orders[0].eOffset, c.offset);
        // The strategy panel reads its position field by the same codes.
        CKBTradeOptionM* m = Leg1("2", "b", "CALL", "23000");
        ASSERT_NE(m, nullptr);
        TypeInto(m, CKBTradeOption::IDF_OFFSET, c.code);
        EXPECT_EQ(m->GetUiOffset(), c.offset);
    }
}

TEST_F(OptionPanelTest, ANamedPriceIsTakenFromTheOptionsQuoteOr0WithoutOne)
{
    CKBTradeOption* p = Form("B", "PUT", "TXO", "23000", "1", "", "1");
    const CString id = p->GetOptionKey()->GetID();
    SetQuote(id, 10, 4500);
    // The price is set by name with the value 0, so a number in the order can only come from the
    // quote at the time UI2Order runs.
    p->PriceField()->SetPrice(0, LoadResString(49020), 1);
    p->FocusField(CKBTradeOption::IDF_COND);
    COrder o;
    ASSERT_EQ(p->UI2Order(&o), 1);
    EXPECT_EQ(o.ePT, NX_PT_UP);
    CString quote;
    ASSERT_TRUE(p->GetQuoteText(10, quote));
    // The expected price is read back through the panel's own quote text, which keeps the test
    // free of how the raw 4500 is scaled.
    EXPECT_DOUBLE_EQ(o.fPrice, std::atof(quote.GetString()));
    // Without a quote the order is still built, with a price of 0, rather than refused.
    SetQuote(id, 10, vx::qds::kNoValue);
    COrder none;
    ASSERT_EQ(p->UI2Order(&none), 1);
    EXPECT_DOUBLE_EQ(none.fPrice, 0);
}

TEST_F(OptionPanelTest, AStrategyCodeHandsTheFormToTheStrategyPanelAndCode1HandsItBack)
{
    CKBTradeOption* p = Option();
    TypeInto(p, CKBTradeOption::IDF_TYPE, "1");
    EXPECT_EQ(U(p->TypeField()->GetCaption()), S(u8"一般單式"));
    // The hand-over happens while the typed key is pumped, so the bar has already changed panels
    // when TypeInto returns.
    TypeInto(p, CKBTradeOption::IDF_TYPE, "3");
    EXPECT_EQ(U(p->TypeField()->GetText()), "1");  // this panel keeps its code
    EXPECT_EQ(kbbar->GetCurrentDealType(), NX_DEAL_OPTION_M);
    CKBTradeOptionM* m = Strategy();
    EXPECT_EQ(U(m->TypeField()->GetText()), "3");
    EXPECT_EQ(U(m->TypeField()->GetCaption()), S(u8"跨月價差"));
    ASSERT_NE(m->GetStrategy(), nullptr);
    EXPECT_EQ(m->GetStrategy()->GetStrategyType(), 3);
    // The options market now opens on the strategy panel.
    kbbar->ChangeTrade(NX_DEAL_STOCK);
    kbbar->ChangeTrade(NX_DEAL_OPTION);
    EXPECT_EQ(kbbar->GetCurrentDealType(), NX_DEAL_OPTION_M);
    // Code 1 on the strategy panel gives the form back.
    TypeInto(m, CKBTradeOption::IDF_TYPE, "1");
    EXPECT_EQ(U(m->TypeField()->GetText()), "3");
    EXPECT_EQ(kbbar->GetCurrentDealType(), NX_DEAL_OPTION);
    EXPECT_EQ(U(p->TypeField()->GetText()), "1");
    EXPECT_EQ(U(p->TypeField()->GetCaption()), S(u8"一般單式"));
    kbbar->ChangeTrade(NX_DEAL_OPTION);
    EXPECT_EQ(kbbar->GetCurrentDealType(), NX_DEAL_OPTION);
}

TEST_F(OptionPanelTest, FillingFromAnOrder)
{
    CKBTradeOption* p = Option();
    COrder o;
    // The order carries only the id. The panel has to work out PUT and 24000 from the record it
    // finds in the tree.
    o.strProdID = IdOf(Record(2, "24000", false));
    o.eBS = NX_BS('S');
    o.nVol = 3;
    o.fPrice = 45.5;
    o.eCond = NX_COND_FOK;
    o.eOffset = NX_OFFSET_CLOSE;
    o.strAccDeal = "A2";
    ASSERT_EQ(p->Order2UI_default(&o, 0, 0), 1);
    EXPECT_EQ(U(p->TypeField()->GetText()), "1");
    EXPECT_EQ(p->GetUiBS(), NX_BS('S'));
    EXPECT_EQ(U(p->CallPutField()->GetText()), "PUT");
    EXPECT_EQ(U(p->StrikeField()->GetText()), "24000");
    EXPECT_EQ(U(p->VolumeField()->GetText()), "3");
    EXPECT_EQ(U(p->PriceField()->GetText()), "45.5");
    EXPECT_EQ(p->GetUiCond(), NX_COND_FOK);
    EXPECT_EQ(p->GetUiOffset(), NX_OFFSET_CLOSE);
    EXPECT_EQ(p->GetOptionKey()->GetID(), o.strProdID);
    // An order without a condition or a position writes code 1 in both; volume 0 leaves the lots empty.
    COrder plain;
    plain.strProdID = o.strProdID;
    plain.eBS = NX_BS_BUY;
    // The form still holds the first order here, so the lots have to change from 3 to empty, and
    // FOK and the closing position have to give way to code 1.
    ASSERT_EQ(p->Order2UI_default(&plain, 0, 0), 1);
    EXPECT_EQ(U(p->CondField()->GetText()), "1");
    EXPECT_EQ(U(p->OffsetField()->GetText()), "1");
    EXPECT_TRUE(p->VolumeField()->GetText().IsEmpty());
    EXPECT_TRUE(p->VolumeField()->IsActive());
    // An id the tree does not know.
    vx::UiScript ui;
    COrder unknown;
    unknown.strProdID = "TXO99999Z9";
    EXPECT_EQ(p->Order2UI_default(&unknown, 0, 0), 0);
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{S(u8"無效的商品")}));
}

TEST_F(OptionPanelTest, ARebuiltTreeBetweenChoosingAndSendingLeavesNoFreedRecordInUse)
{
    CKBTradeOption* p = Form("S", "CALL", "TXO", "23500", "1", "30", "1");
    // A copy of the id, because the records it could be read from do not outlive the refresh.
    const CString id = p->GetOptionKey()->GetID();
    // The data service renews the product list: every record of the tree is freed.
    CStockMgr2::arrOption.Refresh(&CStockMgr2::mapInfodata);
    CStockMgr2::arrOption.Refresh(&CStockMgr2::mapInfodata);
    Key(p->PriceField(), VK_F12);
    ASSERT_EQ(s_orders.size(), 1u);
    EXPECT_EQ(s_orders[0].strProdID, id);
    // The lists still lead into the rebuilt tree.
    p->FocusField(CKBTradeOption::IDF_STRIKE);
    // A strike other than the one chosen before, so the key has to come from a fresh look-up in
    // the rebuilt tree.
    ASSERT_EQ(p->SelectStrike("23600"), 1);
    EXPECT_EQ(p->GetOptionKey()->GetID(), IdOf(Record(0, "23600", true)));
    // A tree without products: the lists lead nowhere, nothing is sent.
    CStockMgr2::arrOption.Clean();
    // The call still returns 1 on an empty tree, so its result does not prove that an option was
    // found; the null key does. The order count then stays at the 1 from the earlier send.
    ASSERT_EQ(p->SelectStrike("23500"), 1);
    EXPECT_EQ(p->GetOptionKey(), nullptr);
    EXPECT_EQ(p->GetChosenProduct(), nullptr);
    Key(p->PriceField(), VK_F12);
    EXPECT_EQ(s_orders.size(), 1u);
}

TEST_F(OptionPanelTest, TwoPanelsHoldingTheSameOptionShareItsKey)
{
    CKBTradeOption* p = Form("B", "CALL", "TXO", "23000", "", "", "");
    CKBTradeOptionM* m = Leg1("4", "B", "CALL", "23000");
    ASSERT_NE(m->GetOptionKey(), nullptr);
    EXPECT_EQ(m->GetOptionKey(), p->GetOptionKey());  // one pooled key, two uses
    const CString id = m->GetOptionKey()->GetID();
    // The option panel lets go of it, and the pool frees what nobody uses.
    ASSERT_EQ(p->SelectStrike("23100"), 1);
    stocks->ReclaimPoolStockKey();
    ASSERT_NE(m->GetOptionKey(), nullptr);
    EXPECT_EQ(m->GetOptionKey()->GetID(), id);
    EXPECT_EQ(stocks->StockKeyRefCount(m->GetOptionKey()), 1);
}

TEST_F(OptionPanelTest, LayoutOfTheFields)
{
    // The expected widths agree with (width - 282) / 11 held between 20 and 80. At 1400 that gives
    // 101, cut to 80; at 1166 exactly 80 after rounding down; at 1000 it is 65; at 500 it is 19,
    // raised to 20.
    struct Case {
        int width;
        int field;
    } cases[] = {{1400, 80}, {1166, 80}, {1000, (1000 - 282) / 11}, {500, 20}};
    for (const Case& c : cases) {
        for (CKBTradeOption* panel : {static_cast<CKBTradeOption*>(Option()), static_cast<CKBTradeOption*>(Strategy())}) {
            panel->MoveWindow(0, 0, c.width, 110, TRUE);
            panel->LayoutFields();
            const bool two = panel == Strategy();
            for (int i = 0; i < 11; ++i) {
                CRect rc;
                panel->GetDlgItem(static_cast<int>(panel->GetFieldIDs()[i]))->GetWindowRect(&rc);
                // GetWindowRect answers in screen coordinates, while the positions below are
                // relative to the panel.
                panel->ScreenToClient(&rc);
                EXPECT_EQ(rc.Width(), c.field) << c.width << " " << i;
                // Neighbours share a one-pixel border, so the step is one less than the width:
                // fields 80 wide start at 4, 83, 162 and so on.
                EXPECT_EQ(rc.left, 4 + i * (c.field - 1)) << c.width << " " << i;
                // On the strategy panel the fields at index 2 to 7 are 25 taller than the rest.
                // The tip line starts 25 lower there to make room, and is 25 high in both panels.
                EXPECT_EQ(rc.Height(), two && i >= 2 && i <= 7 ? 75 : 50) << c.width << " " << i;
            }
            EXPECT_EQ(panel->GetTipRect().top, two ? 78 : 53);
            EXPECT_EQ(panel->GetTipRect().bottom, two ? 103 : 78);
        }
    }
}

TEST_F(OptionPanelTest, EnterOnTheLastFieldGoesToTheAccountAndLeftOnTheFirstStays)
{
    CKBTradeOption* p = Option();
    p->FocusField(CKBTradeOption::IDF_OFFSET);
    Key(p->OffsetField(), VK_RETURN);
    EXPECT_TRUE(p->AccountField()->IsActive());
    // The account comes before the type field, and Left does not wrap round from it to the
    // position field. Enter on the position field does lead to it, and Right moves on to the type.
    Key(p->AccountField(), VK_LEFT);
    EXPECT_TRUE(p->AccountField()->IsActive());
    Key(p->AccountField(), VK_RIGHT);
    EXPECT_TRUE(p->TypeField()->IsActive());
}
