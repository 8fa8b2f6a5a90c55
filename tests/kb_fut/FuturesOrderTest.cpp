// The futures keyboard panel's orders: every check of the form with its
// message and the field it sends the user back to, prices by kind from the
// symbol's quotes, the day-trade offset, the side of the key against the side
// typed, the form filled from an order, a tree refresh between choosing and
// sending, and a typed order's road to the simulated broker.
#include "KBFutEnv.h"

#include "markets/FuturesOrderRules.h"
#include "order/FutOptSymbol.h"
#include "qdproxy/QDSim.h"
#include "ridavuv/StockKey.h"
#include "win/MessageLoop.h"

#include "support/Keys.h"
#include "support/SoundSpellings.h"
#include "support/TypedFaces.h"

#include <cstdlib>
#include <functional>

using namespace kbfut;

namespace {

using F = CKBTradeFutureBase;

class FuturesOrder : public KBFutEnv {
protected:
    // Chooses row n of the price field's drop list.
    void PickPrice(int row)
    {
        Futures()->FocusField(F::IDF_PRICE);
        Key(VK_DOWN);
        for (int i = 0; i < row; ++i) Key(VK_DOWN);
        Key(VK_RETURN);
    }
    // The panel as the shared tables of typed texts drive it: a buy of 2 TXF
    // of the first month at 23000, ROD, sent with F1.
    vxtest::TypedFace TypedFace()
    {
        CKBTradeFutures* p = Futures();
        vxtest::TypedFace face;
        face.name = "futures panel";
        face.fill = [this, p] {
            p->ClearInput();  // the form a send leaves is typed afresh
            TypeFuturesForm("b", "TXF", "2", "23000", "1");
        };
        face.type = [this, p](bool price, const char* text) {
            p->FocusField(F::IDF_TYPE);
            p->FocusField(price ? F::IDF_PRICE : F::IDF_VOLUME);  // entered again: the first key starts anew
            vxtest::TypeKeys(text);
            EXPECT_EQ(Field(p, price ? F::IDF_PRICE : F::IDF_VOLUME)->GetText(), CString(text))
                << "the field takes every key";
        };
        face.set = [this, p](bool price, const char* text) {
            if (price) p->PriceField()->SetPrice(std::strtod(text, nullptr), text, 0);
            else Field(p, F::IDF_VOLUME)->SetText(text);
        };
        face.send = [] { vxtest::PressKey(VK_F1); };
        return face;
    }
    double Quote(int field) const
    {
        CString text;
        markets::FuturesQuoteText(Futures()->GetFuturesKey(), field, text);
        return std::atof(text);
    }
};

TEST_F(FuturesOrder, EveryCheckShowsItsMessageAndSendsTheUserToItsField)
{
    struct Case {
        const char* name;
        std::function<void(CKBTradeFutures*)> spoil;
        std::string message;
        UINT field;
        UINT key;
    };
    const Case cases[] = {
        {"no accounts", [](CKBTradeFutures* p) { p->FillAccountList(p->AccountField(), "T1", 0); }, U8(u8"請至控制台帳號登入"),
         F::IDF_ACCOUNT, VK_F1},
        {"no type", [](CKBTradeFutures* p) { p->TypeField()->SetText(""); }, U8(u8"請選擇交易別"), F::IDF_TYPE, VK_F1},
        {"no side", [](CKBTradeFutures* p) { p->BSField()->SetText(""); }, U8(u8"請選擇買賣類別"), F::IDF_BS, VK_F1},
        {"no product", [](CKBTradeFutures* p) { p->ProductField()->SetCurSel(-1); }, U8(u8"請選擇交易商品"), F::IDF_PRODUCT,
         VK_F1},
        {"no month", [](CKBTradeFutures* p) { p->MonthField()->SetCurSel(-1); }, U8(u8"請選擇契約月份"), F::IDF_MONTH, VK_F1},
        {"no lots", [](CKBTradeFutures* p) { p->VolumeField()->SetText(""); }, U8(u8"請輸入商品數量"), F::IDF_VOLUME, VK_F1},
        {"lots 0", [](CKBTradeFutures* p) { p->VolumeField()->SetText("0"); }, U8(u8"請輸入商品數量"), F::IDF_VOLUME, VK_F1},
        // More lots than an order's volume holds are refused, not wrapped round.
        {"lots beyond any order", [](CKBTradeFutures* p) { p->VolumeField()->SetText("99999999999999999999"); },
         U8(u8"數量輸入錯誤"), F::IDF_VOLUME, VK_F1},
        {"lots 4294967297", [](CKBTradeFutures* p) { p->VolumeField()->SetText("4294967297"); }, U8(u8"數量輸入錯誤"),
         F::IDF_VOLUME, VK_F1},
        {"no price", [](CKBTradeFutures* p) { p->PriceField()->SetPrice(0, "", 0); }, U8(u8"請輸入商品價格"), F::IDF_PRICE,
         VK_F1},
        {"price 0", [](CKBTradeFutures* p) { p->PriceField()->SetPrice(0, "0", 0); }, U8(u8"請輸入商品價格"), F::IDF_PRICE,
         VK_F1},
        {"price no number", [](CKBTradeFutures* p) { p->PriceField()->SetPrice(1.2, "1.2.3", 0); }, U8(u8"委託價格有誤"),
         F::IDF_PRICE, VK_F1},
        {"no condition", [](CKBTradeFutures* p) { p->CondField()->SetText(""); }, U8(u8"請選擇交易類別"), F::IDF_COND, VK_F1},
        {"sell key on a buy", [](CKBTradeFutures*) {}, U8(u8"買賣別錯誤"), F::IDF_BS, VK_F12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Futures()->ClearInput();
        bar->EnableDeal("T1", 1, 0);
        TypeFuturesForm("b", "TXF", "2", "23000", "1");
        const size_t boxes = Boxes().size();
        c.spoil(Futures());
        Key(c.key);
        EXPECT_TRUE(s_orders.empty());
        ASSERT_EQ(Boxes().size(), boxes + 1);
        EXPECT_EQ(Boxes().back(), c.message);
        EXPECT_TRUE(Field(Futures(), c.field)->IsActive());
    }
}

TEST_F(FuturesOrder, FOneSendsOneOrderAndKeepsTheForm)
{
    TypeFuturesForm("b", "TXF", "2", "23000.50", "2");
    Type(Futures(), F::IDF_DAYTRADE, "1");
    Key(VK_F1);
    ASSERT_EQ(s_orders.size(), 1u);
    const COrder& o = s_orders[0].order;
    EXPECT_EQ(o.eType, NX_DEAL_FUTURE);
    EXPECT_EQ(o.strTSID, "T1");
    EXPECT_EQ(o.strAccDeal, "A2");
    EXPECT_EQ(o.eBS, NX_BS_BUY);
    EXPECT_EQ(o.eTT, NX_TT_FUTURE);
    EXPECT_EQ(o.strProdID, "TXFA7.TF");
    EXPECT_EQ(Utf8(o.strProdName), U8(u8"臺股期貨01"));
    EXPECT_EQ(o.nVol, 2);
    EXPECT_EQ(o.ePT, NX_PT_LIMIT);
    EXPECT_DOUBLE_EQ(o.fPrice, 23000.5);
    EXPECT_EQ(o.eCond, NX_COND_IOC);
    EXPECT_EQ(o.eOffset, NX_OFFSET_DAYTRADE);
    EXPECT_TRUE(Boxes().empty());
    // The form stays; the type field is active for the next order.
    EXPECT_EQ(Futures()->VolumeField()->GetText(), "2");
    EXPECT_TRUE(Futures()->TypeField()->IsActive());
    Type(Futures(), F::IDF_DAYTRADE, "2");
    Key(VK_F1);
    ASSERT_EQ(s_orders.size(), 2u);
    EXPECT_EQ(s_orders[1].order.eOffset, NX_OFFSET_AUTO);
}

TEST_F(FuturesOrder, NamedPricesAreTakenFromTheSymbolsQuotes)
{
    struct Case {
        int row;
        NX_PT kind;
        int field;  // 0: price 0
        const char* cond;
    };
    const Case cases[] = {{1, NX_PT_UP, 10, "1"}, {2, NX_PT_DOWN, 11, "1"}, {3, NX_PT_FLAT, 6, "1"}, {0, NX_PT_MARKET, 0, "1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        s_orders.clear();
        Futures()->ClearInput();
        TypeFuturesForm("b", "TXF", "1", "1", "");
        PickPrice(c.row);
        Type(Futures(), F::IDF_COND, c.cond);
        Key(VK_F1);
        ASSERT_EQ(s_orders.size(), 1u);
        EXPECT_EQ(s_orders[0].order.ePT, c.kind);
        if (c.field) {
            EXPECT_GT(Quote(c.field), 0);
        }
        EXPECT_DOUBLE_EQ(s_orders[0].order.fPrice, c.field ? Quote(c.field) : 0.0);
        // A market price goes with IOC (code 1 of its two codes).
        EXPECT_EQ(s_orders[0].order.eCond, c.kind == NX_PT_MARKET ? NX_COND_IOC : NX_COND_ROD);
    }
}

TEST_F(FuturesOrder, ANamedPriceWithoutAQuoteGoesAsZeroOfItsKind)
{
    TypeFuturesForm("b", "TXF", "1", "1", "");
    ASSERT_GT(Quote(10), 0);
    // The limit-up price goes out of the quote: the notice reaches the panel's key.
    vx::qds::SetQuoteField("TXFA7.TF", 10, static_cast<int32_t>(0x80000000));
    vx::PumpMessages();
    CString text;
    markets::FuturesQuoteText(Futures()->GetFuturesKey(), 10, text);
    EXPECT_EQ(text, "--");
    PickPrice(1);
    Type(Futures(), F::IDF_COND, "1");
    Key(VK_F1);
    ASSERT_EQ(s_orders.size(), 1u);
    EXPECT_EQ(s_orders[0].order.ePT, NX_PT_UP);
    EXPECT_DOUBLE_EQ(s_orders[0].order.fPrice, 0.0);
}

TEST_F(FuturesOrder, TheFormIsFilledFromAnOrder)
{
    COrder o = FutureOrder("TXFC7.TF", 3, 23010);
    o.eBS = NX_BS_BUY;
    o.eCond = NX_COND_IOC;
    o.eOffset = NX_OFFSET_DAYTRADE;
    CKBTradeFutures* p = Futures();
    ASSERT_EQ(p->Order2UI_default(&o, 0, 0), 1);
    EXPECT_EQ(p->TypeField()->GetText(), "1");
    EXPECT_EQ(p->BSField()->GetText(), "b");
    EXPECT_EQ(p->ProductField()->GetText(), "TXF");
    EXPECT_EQ(p->MonthField()->GetText(), "202703");
    EXPECT_EQ(p->VolumeField()->GetText(), "3");
    EXPECT_EQ(p->PriceField()->GetText(), "23010");
    EXPECT_EQ(p->GetUiCond(), NX_COND_IOC);
    EXPECT_EQ(p->GetUiOffset(), NX_OFFSET_DAYTRADE);
    // And sends it again as it was.
    Key(VK_F1);
    ASSERT_EQ(s_orders.size(), 1u);
    EXPECT_EQ(s_orders[0].order.strProdID, "TXFC7.TF");
    EXPECT_EQ(s_orders[0].order.nVol, 3);

    // No condition writes code 1; an offset that is not a day trade code 2; no volume an empty, active lots field.
    o.eCond = NX_COND_NONE;
    o.eOffset = NX_OFFSET_OPEN;
    o.nVol = 0;
    ASSERT_EQ(p->Order2UI_default(&o, 0, 0), 1);
    EXPECT_EQ(p->CondField()->GetText(), "1");
    EXPECT_EQ(p->DayTradeField()->GetText(), "2");
    EXPECT_EQ(p->VolumeField()->GetText(), "");
    EXPECT_TRUE(p->VolumeField()->IsActive());

    // The fit-price flag makes the order's price the chosen side's fit price.
    o.fPrice = 1;
    ASSERT_EQ(p->Order2UI_default(&o, 0, 1), 1);
    EXPECT_DOUBLE_EQ(o.fPrice, COrderUtil::GetFitPrice(p->GetFuturesKey(), NX_BS_BUY));
    EXPECT_NE(o.fPrice, 1);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(FuturesOrder, AnUnknownSymbolIsToldOrChangesNothing)
{
    CKBTradeFutures* p = Futures();
    const CString product = p->ProductField()->GetText(), month = p->MonthField()->GetText();
    COrder o = FutureOrder("TXFZ9.TF", 1, 23000);
    EXPECT_EQ(p->Order2UI_default(&o, 0, 0), 0);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{U8(u8"無效的商品")}));
    // Filling the symbol alone changes nothing, silently: no month of
    // another contract is put in its place.
    EXPECT_EQ(p->Order2UI_ID(&o, 0, 0), 0);
    EXPECT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(p->ProductField()->GetText(), product);
    EXPECT_EQ(p->MonthField()->GetText(), month);
    o.strProdID = "mxfb7.tf";  // ids are matched without regard to case
    EXPECT_EQ(p->Order2UI_ID(&o, 0, 0), 1);
    EXPECT_EQ(p->ProductField()->GetText(), "MXF");
    EXPECT_EQ(p->MonthField()->GetText(), "202702");
    EXPECT_TRUE(p->SelectFuturesSymbol("TEFI7.TF"));
    EXPECT_EQ(p->MonthField()->GetText(), "202709");
}

TEST_F(FuturesOrder, ATreeRefreshBetweenChoosingAndSendingSendsTheChosenMonth)
{
    TypeFuturesForm("b", "TXF", "1", "23000", "1");
    ASSERT_EQ(Futures()->MonthField()->GetText(), "202701");
    // The stock manager rebuilds the tree: the records the lists were filled
    // from are freed (the sanitizer build reports any read of them).
    CStockMgr2::arrFutures.Clean();
    CStockMgr2::arrFutures.Refresh(&CStockMgr2::mapInfodata);
    Key(VK_F1);
    ASSERT_EQ(s_orders.size(), 1u);
    EXPECT_EQ(s_orders[0].order.strProdID, "TXFA7.TF");
    EXPECT_EQ(Utf8(s_orders[0].order.strProdName), U8(u8"臺股期貨01"));
    // Another product afterwards lists the rebuilt tree's months.
    Type(Futures(), F::IDF_PRODUCT, "");
    Key(VK_DELETE);
    Type(Futures(), F::IDF_PRODUCT, "MXF");
    EXPECT_EQ(Futures()->Months().size(), 5u);
    // A tree emptied under the form leaves a product without months, not a crash.
    CStockMgr2::arrFutures.Clean();
    Key(VK_BACK);
    Type(Futures(), F::IDF_PRODUCT, "F");
    EXPECT_TRUE(Futures()->Months().empty());
    Key(VK_F1);
    EXPECT_EQ(s_orders.size(), 1u);
    EXPECT_EQ(Boxes().back(), U8(u8"請選擇契約月份"));
}

TEST_F(FuturesOrder, ATypedOrderReachesTheSimulatedBroker)
{
    ConfirmOrders();
    TypeFuturesForm("s", "MXF", "4", "23005", "1");
    Key(VK_F12);
    vx::PumpMessages();
    ASSERT_EQ(s_orders.size(), 1u);
    const COrder& sent = s_orders[0].order;
    EXPECT_EQ(s_orders[0].answer, 1);
    EXPECT_EQ(sent.dwOFT & 0x81u, 0x01u);  // answered as a new order, not failed
    EXPECT_FALSE(sent.strOrderNo.IsEmpty());
    ASSERT_EQ(svc->book.orders.size(), 1u);
    EXPECT_EQ(svc->book.orders[0].symbol, "MXFA7.TF");
}

TEST_F(FuturesOrder, LotsAreWholeUnitsWithinWhatAnOrderHolds)
{
    struct Case {
        const char* text;
        int vol;
        const char8_t* message;
    };
    const Case cases[] = {{"3", 3, u8""}, {"", 0, u8"請輸入商品數量"}, {"0", 0, u8"請輸入商品數量"},
                          {"2147483647", 2147483647, nullptr}, {"2147483648", 0, u8"數量輸入錯誤"},
                          {"1.5", 1, u8"數量輸入錯誤"}, {"999999999999999999999999", 0, u8"數量輸入錯誤"}};
    for (const Case& c : cases) {
        COrder o;
        o.eType = NX_DEAL_FUTURE;
        o.eTT = NX_TT_FUTURE;
        o.strProdID = "TXFA7.TF";
        const CString msg = markets::FuturesLotsCheck(o, CString(c.text), nullptr);
        EXPECT_EQ(o.nVol, c.vol) << c.text;
        if (c.message) {
            EXPECT_EQ(Utf8(msg), U8(c.message)) << c.text;
        }
    }
}

TEST_F(FuturesOrder, EveryUnsoundTextTypedKeyByKeyIsRefusedAndNothingIsBooked)
{
    ConfirmOrders();
    vxtest::ExpectUnsoundTextsRefused(TypedFace(), *svc);
    EXPECT_EQ(svc->book.orders.back().vol, 2);
}

// "1０" lots from an input method are no single lot.
TEST_F(FuturesOrder, FullWidthDigitsTypedKeyByKeyAreKeptAndRefused)
{
    ConfirmOrders();
    vxtest::ExpectUnsoundTextsRefused(TypedFace(), *svc, vxtest::kFullWidthTypedNumbers);
    EXPECT_EQ(svc->book.orders.back().vol, 2);
}

TEST_F(FuturesOrder, ASoundPriceOrQuantityIsBookedHoweverTheRuleLetsItBeWritten)
{
    ConfirmOrders();
    vxtest::ExpectSoundSpellingsBooked(TypedFace(), *svc, "23000", "2");
    EXPECT_DOUBLE_EQ(svc->book.orders.back().price, 23000);
    EXPECT_EQ(svc->book.orders.back().vol, 2);
}

// An order handed in for an account the panel does not list (the service's
// stock account, an account of no service) is not put into the form, and a
// send after it books nothing on the futures account the panel has chosen.
TEST_F(FuturesOrder, AnOrderOfAnAccountThePanelDoesNotListIsNotFilledAndASendAfterItBooksNothing)
{
    ConfirmOrders();
    CKBTradeFutures* p = Futures();
    for (const char* account : {"A1", "Z9"}) {
        SCOPED_TRACE(account);
        p->ClearInput();
        COrder o = FutureOrder("TXFC7.TF", 3, 23010);
        o.eBS = NX_BS_BUY;
        o.eCond = NX_COND_IOC;
        o.strAccDeal = account;
        EXPECT_EQ(bar->Order2Ui(&o, 0, 0), 0);
        EXPECT_EQ(p->BSField()->GetText(), "");
        EXPECT_EQ(p->VolumeField()->GetText(), "");
        EXPECT_EQ(p->PriceField()->GetText(), "");
        p->FocusField(F::IDF_VOLUME);
        vxtest::PressKey(VK_F1);
        vx::PumpMessages();
        EXPECT_TRUE(s_orders.empty());
        EXPECT_TRUE(svc->book.orders.empty());
    }
}

}  // namespace
