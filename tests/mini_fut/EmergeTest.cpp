// The emerging-board compact window: the ids of typed codes, the board-lot and
// odd-lot units of the order, the 499-lot and 999-share bounds, a quantity no
// order can hold, the brokers of the information rows, a product counted in
// its own units, the unit cell, the lot split of an order put into the form,
// the checks, the send and the clears.
#include "FutTestEnv.h"

#include "frame/TradePriceSetting.h"
#include "mini/CreateMiniDlg.h"
#include "mini/MiniHVRTradeEmerge.h"
#include "mini/SubCtrlBase.h"
#include "qdproxy/QDSim.h"
#include "ridavuv/StockKey.h"
#include "support/Keys.h"
#include "win/MessageLoop.h"

namespace minifut {
namespace {

class EmergeTest : public FutEnv {
protected:
    void SetUp() override
    {
        FutEnv::SetUp();
        // Trading units: 7584.TE counts in units of 1000 shares.
        SetSection("TradeUnit", "<TradeUnit><Item ID='7584.TE' BigTradeUnit='單位' SmallTradeUnit='股' TBarBigUnit='單位數'"
                                " SymbolGroupName='興櫃'><Unit Name='單位' TradeUnit='1000'/><Unit Name='股' TradeUnit='1'/>"
                                "</Item></TradeUnit>");
        w = Make<CMiniHVRTradeEmerge>(5);
        ASSERT_NE(w, nullptr);
    }
    void Type(const char* text) { w->SetDlgItemText(IDC_MINI_SYMBOL, text); }
    void Form(const char* code, double qty, double price, int lot = 0)
    {
        Type(code);
        Press(w.get(), lot == 0 ? CMiniHVRTradeEmerge::IDC_BOARD_LOT : CMiniHVRTradeEmerge::IDC_ODD_LOT);
        Press(w.get(), IDC_MINI_BUY);
        w->m_ctrlSelQ.SetValue(qty);
        w->m_ctrlSelP.SetValue(price);
    }
    std::string Caption() const
    {
        CString s;
        w->GetDlgItemText(CMiniHVRTradeEmerge::IDC_QTY_CAPTION, s);
        return Utf8(s);
    }
    std::unique_ptr<CMiniHVRTradeEmerge> w;
};

TEST_F(EmergeTest, BoardLotsAreChosenOnceTheSetUpIsOver)
{
    EXPECT_EQ(w->GetLotKind(), 0);
    EXPECT_EQ(Caption(), U8(u8"張數"));
    EXPECT_EQ(ComboTexts(w.get(), 670), (std::vector<std::string>{"A1-stock", "A4-other"}));  // stock and other accounts
}

TEST_F(EmergeTest, TheWindowIsShownWithBoardLotsChosenAndAnOrderPutInAtOnceKeepsItsLots)
{
    // As the host opens it: created, shown and painted before its queue runs.
    CCreateMiniDialog factory;
    std::unique_ptr<CMiniTradeBase> base(factory.CreateMiniDlg(Host(), 5, 0));
    auto* e = dynamic_cast<CMiniHVRTradeEmerge*>(base.get());
    ASSERT_NE(e, nullptr);
    e->SetNotifyWnd(Notify());
    e->EnableDeal("T1", 1);
    e->ShowWindow(SW_SHOW);
    EXPECT_TRUE(e->m_btnLot[0].GetChecked());
    EXPECT_FALSE(e->m_btnLot[1].GetChecked());
    EXPECT_EQ(e->GetLotKind(), 0);

    // An odd-lot order the host hands over straight away stays in odd lots
    // once the queue has run.
    COrder o = StockOrder("6741.TE", 500, 121.5);
    o.eType = NX_DEAL_EMERGE;
    o.eTT = NX_TT_EMERGE;
    ASSERT_EQ(e->Order2UI(&o, 0), 1);
    vx::PumpMessages();
    EXPECT_EQ(e->GetLotKind(), 1);
    EXPECT_EQ(e->m_ctrlSelQ.GetValue(), 500);
    e->DestroyWindow();
    vx::PumpMessages();
}

TEST_F(EmergeTest, QuantitiesAreWrittenWholeAndPricesWithTheStocksDecimals)
{
    Type("6741");
    const auto user = [](CWnd& ctrl) { return static_cast<unsigned long>(reinterpret_cast<uintptr_t>(&ctrl)); };
    EXPECT_EQ(w->GetTableDecimals(user(w->m_ctrlSelQ)), 0);
    EXPECT_EQ(w->GetTableDecimals(user(w->m_ctrlSelP)), w->GetStockKey(0)->GetDecimalPt());
}

TEST_F(EmergeTest, TypedCodesGiveTheirIdsAndUnknownOnesThePaddedCode)
{
    struct Case {
        const char* typed;
        const char* id;
        const char8_t* name;
        int lot;  // 0 board lots, 1 odd lots
    };
    // An unknown code goes out as odd shares, which need no lot.
    for (const Case& c : {Case{"6741", "6741.TE", u8"91APP*", 0}, Case{" 7584 ", "7584.TE", u8"宇見", 0},
                          Case{"12", "0012", u8"0012", 1}, Case{"9999", "9999", u8"9999", 1}}) {
        SCOPED_TRACE(c.typed);
        Form(c.typed, 1, 10, c.lot);
        COrder o;
        ASSERT_EQ(w->UI2Order(&o), 1);
        EXPECT_EQ(o.strProdID, c.id);
        EXPECT_EQ(Utf8(o.strProdName), U8(c.name));
        EXPECT_EQ(o.eType, NX_DEAL_EMERGE);
        EXPECT_EQ(o.eTT, NX_TT_EMERGE);
        EXPECT_EQ(o.ePT, NX_PT_LIMIT);
        EXPECT_EQ(o.strAccDeal, "A1");
    }
}

TEST_F(EmergeTest, BoardLotsAreCountedWithTheStocksOwnLot)
{
    struct Case {
        const char* typed;
        double lots;
        int shares;           // on success
        const char8_t* text;  // the refusal, or null
    };
    const Case cases[] = {
        {"6741", 2, 2000, nullptr},
        {"7777", 2, 1000, nullptr},  // a stock whose lot is 500 shares
        // A code whose lot the system cannot find is never counted as one share a lot.
        {"9999", 2, 0, u8"請選擇交易商品"},
        {"12", 1, 0, u8"請選擇交易商品"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Type("");
        vxtest::TypeInto(w->GetDlgItem(IDC_MINI_SYMBOL)->GetSafeHwnd(), c.typed);
        Press(w.get(), CMiniHVRTradeEmerge::IDC_BOARD_LOT);
        Press(w.get(), IDC_MINI_BUY);
        w->m_ctrlSelQ.SetValue(0);
        w->m_ctrlSelQ.SetValueText("");
        vxtest::TypeInto(w->m_ctrlSelQ.GetEdit()->GetSafeHwnd(), c.lots == 2 ? "2" : "1");
        w->m_ctrlSelP.SetValueText("");
        vxtest::TypeInto(w->m_ctrlSelP.GetEdit()->GetSafeHwnd(), "35");
        s_got.clear();
        s_answer = 0;  // the host takes nothing, so the form stays for the next row
        Press(w.get(), IDC_MINI_SEND);
        if (!c.text) {
            ASSERT_EQ(Count(MTC_ORDER), 1);
            EXPECT_EQ(Last(MTC_ORDER)->nVol, c.shares);
        } else {
            EXPECT_EQ(Count(MTC_ORDER), 0);
            ASSERT_FALSE(boxes->BoxTexts().empty());
            EXPECT_EQ(boxes->BoxTexts().back(), U8(c.text));
        }
    }
}

TEST_F(EmergeTest, QuantitiesCountLotsOrSharesWithinTheirBounds)
{
    struct Case {
        const char* name;
        int lot;
        double qty;
        int vol;             // on success
        const char8_t* text;  // the refusal, or null
    };
    const Case cases[] = {
        {"2 lots", 0, 2, 2000, nullptr},
        {"499 lots", 0, 499, 499000, nullptr},
        {"500 lots", 0, 500, 0, u8"委託數量超過上限 499 張"},
        {"300 shares", 1, 300, 300, nullptr},
        {"999 shares", 1, 999, 999, nullptr},
        {"1000 shares", 1, 1000, 0, u8"委託數量超過上限999股"},
        {"1.5 lots", 0, 1.5, 0, u8"數量輸入錯誤"},
        {"0 lots", 0, 0, 0, u8"請輸入商品數量"},
        // Three billion shares: no order's count holds them, and none wraps.
        {"3000000 lots", 0, 3000000, 0, u8"委託數量超過上限 499 張"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form("6741", c.qty, 121.5, c.lot);
        COrder o;
        const int ok = w->UI2Order(&o);
        if (!c.text) {
            ASSERT_EQ(ok, 1);
            EXPECT_EQ(o.nVol, c.vol);
            EXPECT_EQ(o.eETT, c.lot == 0 ? NX_ETT_0 : NX_ETT_1);
        } else {
            EXPECT_EQ(ok, 0);
            ASSERT_FALSE(boxes->BoxTexts().empty());
            EXPECT_EQ(boxes->BoxTexts().back(), U8(c.text));
            EXPECT_GE(o.nVol, 0);
        }
    }
}

TEST_F(EmergeTest, TheOtherChecksRefuseInOrder)
{
    struct Case {
        const char* name;
        void (*breakIt)(CMiniHVRTradeEmerge*);
        const char8_t* text;
    };
    const Case cases[] = {
        {"no accounts", [](CMiniHVRTradeEmerge* e) { e->m_cbAccount.ResetContent(); }, u8"請至控制台帳號登入"},
        {"no account chosen", [](CMiniHVRTradeEmerge* e) { e->m_cbAccount.SetCurSel(-1); }, u8"交易帳號錯誤"},
        {"no code", [](CMiniHVRTradeEmerge* e) { e->SetDlgItemText(IDC_MINI_SYMBOL, "  "); }, u8"請選擇交易商品"},
        {"no side", [](CMiniHVRTradeEmerge* e) { e->SetBuySell(NX_BS('N')); }, u8"請選擇買賣類別"},
        {"price 0", [](CMiniHVRTradeEmerge* e) { e->m_ctrlSelP.SetValue(0); }, u8"請輸入商品價格"},
        {"price not a number", [](CMiniHVRTradeEmerge* e) { e->m_ctrlSelP.SetValueText("12,3"); }, u8"委託價格有誤"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w->EnableDeal("T1", 1);
        Form("6741", 2, 121.5);
        c.breakIt(w.get());
        COrder o;
        EXPECT_EQ(w->UI2Order(&o), 0);
        ASSERT_FALSE(boxes->BoxTexts().empty());
        EXPECT_EQ(boxes->BoxTexts().back(), U8(c.text));
    }
    // 12.30 typed for 12.3 passes.
    w->EnableDeal("T1", 1);
    Form("6741", 2, 12.3);
    w->m_ctrlSelP.SetValueText("12.30");
    COrder o;
    EXPECT_EQ(w->UI2Order(&o), 1);
}

TEST_F(EmergeTest, BrokersComeFromTheInformationRowsOfTheStock)
{
    Type("6741");
    EXPECT_EQ(ComboTexts(w.get(), CMiniHVRTradeEmerge::IDC_BROKER),
              (std::vector<std::string>{U8(u8"全市場撮合"), U8(u8"9800 元大證券"), U8(u8"9200 凱基證券")}));
    Form("6741", 1, 121.5);
    SelectCombo(w.get(), CMiniHVRTradeEmerge::IDC_BROKER, 1);
    COrder o;
    ASSERT_EQ(w->UI2Order(&o), 1);
    EXPECT_EQ(o.strEmergeBroker, "9800");
    EXPECT_EQ(Utf8(o.strEmergeBrokerName), U8(u8"元大證券"));
    SelectCombo(w.get(), CMiniHVRTradeEmerge::IDC_BROKER, 0);
    COrder market;
    ASSERT_EQ(w->UI2Order(&market), 1);
    EXPECT_TRUE(market.strEmergeBroker.IsEmpty());
    EXPECT_TRUE(market.strEmergeBrokerName.IsEmpty());

    // Rows shorter than a record name no stock.
    vx::qds::SetInfoRows(1, {{"9100", "群益證券"}, {"9600", "富邦證券", "總公司", "推薦", "7584.TE"}});
    CStockKey::SetInfoData(1);
    Type("7584");
    EXPECT_EQ(ComboTexts(w.get(), CMiniHVRTradeEmerge::IDC_BROKER),
              (std::vector<std::string>{U8(u8"全市場撮合"), U8(u8"9600 富邦證券")}));
    // A code without a full id: no key, no brokers, no name.
    Type("99");
    EXPECT_EQ(w->GetStockKey(0), nullptr);
    EXPECT_TRUE(ComboTexts(w.get(), CMiniHVRTradeEmerge::IDC_BROKER).empty());
    EXPECT_TRUE(w->m_lblProduct.GetText().IsEmpty());
}

TEST_F(EmergeTest, ABrokerFromASubPanelIsTheWindowsOwnRecordOfIt)
{
    Form("6741", 1, 121.5);
    {
        // The panel's record and its broker are gone once the send returns.
        auto panelBroker = std::make_unique<CBrokerInfoData>("9200", "other text", "", "");
        auto record = std::make_unique<CMiniTradeInfo>();
        record->m_pBroker = panelBroker.get();
        EXPECT_EQ(w->SendMessage(WM_SUBCTRL_REPORT, 50092, reinterpret_cast<LPARAM>(record.get())), 1);
    }
    COrder o;
    ASSERT_EQ(w->UI2Order(&o), 1);
    EXPECT_EQ(o.strEmergeBroker, "9200");
    EXPECT_EQ(Utf8(o.strEmergeBrokerName), U8(u8"凱基證券"));
    EXPECT_EQ(w->SendMessage(WM_SUBCTRL_REPORT, 50092, 0), 0);
}

TEST_F(EmergeTest, AProductInItsOwnUnitsForcesBoardLotsAndShowsItsUnit)
{
    Press(w.get(), CMiniHVRTradeEmerge::IDC_ODD_LOT);
    EXPECT_EQ(Caption(), U8(u8"股數"));
    Press(w.get(), CMiniHVRTradeEmerge::IDC_BOARD_LOT);
    Type("7584");
    EXPECT_EQ(Caption(), U8(u8"單位數"));
    EXPECT_EQ(w->GetLotKind(), 0);
    EXPECT_FALSE(w->m_btnLot[1].IsWindowEnabled());
    EXPECT_EQ(Utf8(w->m_gridUnit.GetGridString(0, 1)), U8(u8"1000股/單位"));
    Type("6741");
    EXPECT_TRUE(w->m_btnLot[1].IsWindowEnabled());
    EXPECT_EQ(Utf8(w->m_gridUnit.GetGridString(0, 1)), U8(u8"1000股/單位"));  // no unit group: its board lot
}

TEST_F(EmergeTest, TheUnitCellOfAStockOfNoUnitGroupIsItsBoardLot)
{
    // Typed key by key into the symbol field, as a trader types the code.
    vxtest::TypeInto(w->GetDlgItem(IDC_MINI_SYMBOL)->GetSafeHwnd(), "6741");
    ASSERT_NE(w->GetStockKey(0), nullptr);
    EXPECT_EQ(Utf8(w->m_gridUnit.GetGridString(0, 1)), U8(u8"1000股/單位"));
    // A board lot of another size is shown as it is.
    vx::qds::Instrument* stock = vx::qds::FindMutable("6741.TE");
    ASSERT_NE(stock, nullptr);
    const int32_t lot = stock->lot;
    stock->lot = 500;
    Type("");
    vxtest::TypeInto(w->GetDlgItem(IDC_MINI_SYMBOL)->GetSafeHwnd(), "6741");
    EXPECT_EQ(Utf8(w->m_gridUnit.GetGridString(0, 1)), U8(u8"500股/單位"));
    stock->lot = lot;
}

TEST_F(EmergeTest, AnOrderIsSplitIntoLotsOrOddShares)
{
    struct Case {
        const char* id;
        int vol;
        int lot;
        double qty;
    };
    for (const Case& c : {Case{"6741.TE", 500, 1, 500}, Case{"6741.TE", 2000, 0, 2}, Case{"7777.TE", 1500, 0, 3},
                          Case{"7777.TE", 300, 1, 300}}) {
        SCOPED_TRACE(c.vol);
        COrder o = StockOrder(c.id, c.vol, 121.5);
        o.eType = NX_DEAL_EMERGE;
        o.eTT = NX_TT_EMERGE;
        EXPECT_EQ(w->Order2UI(&o, 0), 1);
        EXPECT_EQ(w->GetLotKind(), c.lot);
        EXPECT_EQ(w->m_ctrlSelQ.GetValue(), c.qty);
        EXPECT_EQ(w->m_ctrlSelP.GetValue(), 121.5);
        EXPECT_EQ(Utf8(CString(w->GetTypedCode())), CString(c.id).Left(4).GetString());
        EXPECT_NE(w->GetStockKey(0), nullptr);
        EXPECT_EQ(w->GetBuySell(), NX_BS_BUY);
    }
    // Shares beyond whole lots would be lost in lots and are more than one
    // odd-lot order holds: such an order is not taken, and the form stays.
    COrder odd = StockOrder("6741.TE", 2500, 120);
    odd.eType = NX_DEAL_EMERGE;
    odd.eTT = NX_TT_EMERGE;
    EXPECT_EQ(w->Order2UI(&odd, 0), 0);
    EXPECT_EQ(w->m_ctrlSelQ.GetValue(), 300);
    EXPECT_EQ(Utf8(CString(w->GetTypedCode())), "7777");
    COrder id = StockOrder("7584.TE", 0, 0);
    id.eType = NX_DEAL_EMERGE;
    id.FillMode = 1;
    EXPECT_EQ(w->Order2UI(&id, 0), 1);
    EXPECT_EQ(Utf8(CString(w->GetTypedCode())), "7584");
}

TEST_F(EmergeTest, ASendTakenUnderTheProductBitClearsTheProductAndTheUnitCell)
{
    Form("7584", 2, 46.05);
    EXPECT_FALSE(w->m_gridUnit.GetGridString(0, 1).IsEmpty());
    s_answer = 0;
    Press(w.get(), IDC_MINI_SEND);
    ASSERT_EQ(Count(MTC_ORDER), 1);
    EXPECT_EQ(Last(MTC_ORDER)->nVol, 2000);
    EXPECT_NE(w->GetStockKey(0), nullptr);
    EXPECT_EQ(w->m_ctrlSelQ.GetValue(), 2);

    // Taken: the unit cell empties even with the product kept.
    s_answer = 1;
    deal->GetTradeSetting()->SetSTOCKClearType(0);
    Press(w.get(), IDC_MINI_SEND);
    EXPECT_NE(w->GetStockKey(0), nullptr);
    EXPECT_EQ(w->m_gridUnit.GetGridString(0, 1), "");
    deal->GetTradeSetting()->SetSTOCKClearType(0x80);
    Press(w.get(), IDC_MINI_SEND);
    EXPECT_EQ(Count(MTC_ORDER), 3);
    EXPECT_EQ(w->GetStockKey(0), nullptr);
    EXPECT_TRUE(w->GetTypedCode().IsEmpty());
    EXPECT_TRUE(w->m_lblProduct.GetText().IsEmpty());
    EXPECT_TRUE(ComboTexts(w.get(), CMiniHVRTradeEmerge::IDC_BROKER).empty());
}

TEST_F(EmergeTest, TypingSendsAProductNoticeForEveryTextAndEnterKeysTheCodeAgain)
{
    Type("6");
    Type("67");
    Type("674");
    Type("6741");
    EXPECT_EQ(Count(MTC_PRODUCT), 4);
    EXPECT_EQ(Last(MTC_PRODUCT)->strProdID, "6741.TE");
    EXPECT_EQ(Count(MTC_SYMBOL_SYNC), 1);
    Type("");
    EXPECT_EQ(Count(MTC_PRODUCT), 4);

    Type("6741");
    w->GetDlgItem(IDC_MINI_SYMBOL)->SetFocus();
    MSG enter{::GetFocus(), WM_KEYDOWN, VK_RETURN, 0, 0, {}};
    EXPECT_TRUE(w->PreTranslateMessage(&enter));
    EXPECT_EQ(Count(MTC_PRODUCT), 6);
    EXPECT_TRUE(w->m_ctrlSelQ.IsFocuseOnEdit(::GetFocus()) || ::GetFocus() == w->m_ctrlSelQ.GetSafeHwnd());
}

}  // namespace
}  // namespace minifut
