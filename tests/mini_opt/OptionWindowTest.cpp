// The compact options window: its lists by the service's masks and the
// clears, the price kinds with the condition, the checks of its order build,
// the option and underlying keys of the symbol search, the estimate and its
// caption, the form filled from an order, the price that follows the quotes,
// and an option order typed into the window that reaches the simulated broker.
#include "MiniOptEnv.h"

#include "frame/DealRecords.h"
#include "frame/TradePriceSetting.h"
#include "mini/MiniHVRTradeOption.h"
#include "order/FutOptSymbol.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDSim.h"
#include "ridavuv/StockKey.h"
#include "symbols/SymbolDlgSearch.h"
#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/MessageLoop.h"

#include "support/Keys.h"
#include "support/QuoteClick.h"
#include "support/SoundSpellings.h"
#include "support/TypedFaces.h"

namespace miniopt {
namespace {

class OptionWindow : public MiniOptEnv {
protected:
    void SetUp() override
    {
        MiniOptEnv::SetUp();
        if (HasFatalFailure()) return;
        Configure();
        w = dynamic_cast<CMiniHVRTradeOption*>(Open(3));
        ASSERT_NE(w, nullptr);
        h = w->GetSafeHwnd();
    }
    void TearDown() override
    {
        CSymbolDlgSearch::SetChooser(nullptr);
        MiniOptEnv::TearDown();
    }
    virtual void Configure() {}

    // The user picks the option in the options symbol search.
    void Choose(const std::string& id)
    {
        CSymbolInfoFutOpt* rec = CStockMgr2::arrOption.GetFutOptSymbolInfo(id.c_str());
        ASSERT_NE(rec, nullptr) << id;
        CSymbolDlgSearch::SetChooser([rec](CSymbolDlgSearch& dlg) -> INT_PTR {
            dlg.SetResultOption(1, rec, 0);
            return IDOK;
        });
        vx::PressButton(h, 740);
        vx::PumpMessages();
        CSymbolDlgSearch::SetChooser(nullptr);
    }
    CString OptionID() const
    {
        CString id;
        if (w->GetOptionKey()) w->GetOptionKey()->GetID(id, 0);
        return id;
    }
    // A form ready to send: account, option, side, lots and price.
    void Ready(const std::string& id, UINT side, const char* qty, const char* price)
    {
        SelectCombo(h, 670, 0);
        Choose(id);
        vx::PressButton(h, static_cast<int>(side));
        Type(h, 690, qty);
        Type(h, 691, price);
        vx::PumpMessages();
    }
    // UI2Order: the result, the boxes shown and the tags logged.
    double Price() const { return w->m_ctrlSelP.GetValue(); }
    std::string PriceText() const { return Utf8(w->m_ctrlSelP.GetValueText()); }

    // The window sending what it hands on, as a face of the typed-number tables.
    vxtest::TypedFace Face()
    {
        vx::vxs::SetUserInfo(17, "1234");
        vx::vxs::SetUserInfo(18, "0");
        sink.send = true;
        vxtest::TypedFace face;
        face.name = "option window";
        face.fill = [this] {
            Ready(Opt(23000, true), 696, "", "");
            TypeOver(w->m_ctrlSelQ, "1");
            TypeOver(w->m_ctrlSelP, "120");
        };
        face.type = [this](bool price, const char* text) { TypeOver(price ? w->m_ctrlSelP : w->m_ctrlSelQ, text); };
        face.set = [this](bool price, const char* text) { (price ? w->m_ctrlSelP : w->m_ctrlSelQ).SetValueText(text); };
        face.send = [this] { vx::PressButton(h, IDC_MINI_SEND); };
        return face;
    }
    static void TypeOver(CVxtSelectCtrl& field, const char* text)
    {
        field.SetValueText("");
        vxtest::TypeInto(field.GetEdit()->GetSafeHwnd(), text);
    }

    CMiniHVRTradeOption* w = nullptr;
    HWND h = nullptr;
};

TEST_F(OptionWindow, SetUpListsAndTheClearButton)
{
    // No order-bar record: "自動", "新倉" and "平倉", with "自動" chosen; every condition, ROD chosen.
    EXPECT_EQ(Items(676), (std::vector<std::string>{S(u8"自動"), S(u8"新倉"), S(u8"平倉")}));
    EXPECT_EQ(Selected(676), S(u8"自動"));
    EXPECT_EQ(Items(673), (std::vector<std::string>{"ROD", "IOC", "FOK"}));
    EXPECT_EQ(Selected(673), "ROD");
    EXPECT_TRUE(Checked(743));
    EXPECT_FALSE(Checked(742));
    EXPECT_EQ(w->m_info.m_nPriceType, NX_PT_LIMIT);
    EXPECT_EQ(w->m_info.m_nCond, NX_COND_ROD);
    EXPECT_EQ(w->m_info.m_nOffset, NX_OFFSET_AUTO);
    EXPECT_EQ(w->GetOptionKey(), nullptr);
    EXPECT_EQ(Text(660), S(u8"預估權利金"));
    // The clear button chooses "新倉", not "自動".
    vx::PressButton(h, 760);
    EXPECT_EQ(Selected(676), S(u8"新倉"));
    EXPECT_EQ(w->m_info.m_nOffset, NX_OFFSET_OPEN);
}

class OptionWindowMask : public OptionWindow {
    void Configure() override { SetBarSetting("<Item Deal='2' Offset='15' Cond='6' FOKAct='1' IOCAct='1'/>"); }
};

TEST_F(OptionWindowMask, ListsFollowTheServiceMasks)
{
    EXPECT_EQ(Items(676), (std::vector<std::string>{S(u8"自動"), S(u8"新倉"), S(u8"平倉"), S(u8"當沖")}));
    // No ROD in the mask: the first condition, and the form takes it.
    EXPECT_EQ(Items(673), (std::vector<std::string>{"IOC", "FOK"}));
    EXPECT_EQ(Selected(673), "IOC");
    EXPECT_EQ(w->m_info.m_nCond, NX_COND_IOC);
    // A day-trade order: open/close 3 in both fields.
    Ready(Opt(23000, true), 695, "1", "120");
    SelectCombo(h, 676, 3);
    const Built b = Build();
    ASSERT_EQ(b.result, 1) << (b.boxes.empty() ? "" : b.boxes[0]);
    EXPECT_EQ(b.order.eOffset, NX_OFFSET_DAYTRADE);
    EXPECT_EQ(b.order.OffsetTrade, NX_OFFSET_DAYTRADE);
    EXPECT_EQ(b.order.eCond, NX_COND_IOC);
}

TEST_F(OptionWindow, PriceKindsMoveTheCondition)
{
    Choose(Opt(23000, true));
    vx::PressButton(h, 742);  // market while ROD is chosen: IOC
    EXPECT_TRUE(Checked(742));
    EXPECT_FALSE(Checked(743));
    EXPECT_EQ(Selected(673), "IOC");
    EXPECT_EQ(PriceText(), S(u8"市價"));
    vx::PressButton(h, 743);  // limit again: ROD
    EXPECT_EQ(Selected(673), "ROD");
    vx::PressButton(h, 744);
    EXPECT_EQ(PriceText(), S(u8"範圍市價"));
    EXPECT_EQ(Selected(673), "IOC");
    EXPECT_EQ(w->m_info.m_nPriceType, NX_PT_RANGE_MARKET);
    // Typing a price while a market kind is chosen goes back to the limit kind and ROD.
    Type(h, 691, "88");
    vx::PumpMessages();
    EXPECT_TRUE(Checked(743));
    EXPECT_EQ(Selected(673), "ROD");
    EXPECT_EQ(w->m_info.m_nPriceType, NX_PT_LIMIT);
}

TEST_F(OptionWindow, TheChecksOfTheOrderBuild)
{
    // Nothing chosen yet: the account first.
    w->m_cbAccount.SetCurSel(-1);
    Built b = Build();
    EXPECT_EQ(b.result, 0);
    EXPECT_EQ(b.boxes, (std::vector<std::string>{S(u8"交易帳號錯誤")}));
    EXPECT_EQ(b.tags, (std::vector<std::string>{"CHECK_ACCSEL"}));
    SelectCombo(h, 670, 0);
    b = Build();
    EXPECT_EQ(b.boxes, (std::vector<std::string>{S(u8"請選擇交易商品")}));
    EXPECT_EQ(b.tags, (std::vector<std::string>{"CHECK_PROD0"}));
    Choose(Opt(23000, true));
    b = Build();
    EXPECT_EQ(b.boxes, (std::vector<std::string>{S(u8"請選擇買賣類別")}));
    EXPECT_TRUE(b.tags.empty());  // the side is not logged
    vx::PressButton(h, 695);

    struct Case {
        const char* qty;
        const char* price;
        std::string box;  // empty: the order is good
        const char* tag;  // null: not logged
    } cases[] = {
        {"2.5", "25.50", S(u8"數量輸入錯誤"), "CHECK_VOL"},
        {"0", "25.50", S(u8"請輸入商品數量"), "CHECK_VOL"},
        {"201", "25.50", S(u8"委託數量超過上限 200 口"), "CHECK_VOL"},
        {"2", "", S(u8"請輸入商品價格"), nullptr},  // an empty text never matches: not logged
        {"2", "0", S(u8"請輸入商品價格"), "CHECK_PRICE"},
        {"2", "25.50", "", nullptr},  // 25.50 and 25.500000 are the same price
    };
    for (const Case& c : cases) {
        Type(h, 690, c.qty);
        Type(h, 691, c.price);
        vx::PumpMessages();
        b = Build();
        if (c.box.empty()) {
            EXPECT_EQ(b.result, 1) << c.qty << "/" << c.price;
            EXPECT_TRUE(b.boxes.empty()) << b.boxes[0];
            continue;
        }
        EXPECT_EQ(b.result, 0) << c.qty << "/" << c.price;
        EXPECT_EQ(b.boxes, (std::vector<std::string>{c.box})) << c.qty << "/" << c.price;
        EXPECT_EQ(b.tags, c.tag ? std::vector<std::string>{c.tag} : std::vector<std::string>{}) << c.qty;
    }
    EXPECT_EQ(b.order.eType, NX_DEAL_OPTION);
    EXPECT_EQ(b.order.strTSID, "T1");
    EXPECT_EQ(b.order.strAccDeal, "A2");
    EXPECT_EQ(b.order.strProdID, OptionID());
    EXPECT_EQ(b.order.eBS, NX_BS('B'));
    EXPECT_EQ(b.order.eTT, NX_TT_OPTION);
    EXPECT_EQ(b.order.ePT, NX_PT_LIMIT);
    EXPECT_EQ(b.order.eCond, NX_COND_ROD);
    EXPECT_EQ(b.order.nVol, 2);
    EXPECT_DOUBLE_EQ(b.order.fPrice, 25.5);
    // The market kind carries PT 4 and no price, whatever the field shows; no price check runs.
    vx::PressButton(h, 742);
    b = Build();
    EXPECT_EQ(b.result, 1);
    EXPECT_EQ(b.order.ePT, NX_PT_MARKET);
    EXPECT_EQ(b.order.fPrice, 0.0);
    EXPECT_EQ(b.order.eCond, NX_COND_IOC);
    // Without any account.
    w->EnableDeal("T1", 0);
    b = Build();
    EXPECT_EQ(b.boxes, (std::vector<std::string>{S(u8"請至控制台帳號登入")}));
    EXPECT_EQ(b.tags, (std::vector<std::string>{"CHECK_ACC"}));
}

TEST_F(OptionWindow, ChoosingAnOptionKeysItAndItsUnderlying)
{
    deal->GetTradeSetting()->GetTPSettingType(NX_DEAL_OPTION)->SetDefPieces(3);
    SelectCombo(h, 670, 0);
    Choose(Opt(23000, true));
    EXPECT_EQ(OptionID(), CString(Opt(23000, true).c_str()));
    ASSERT_NE(w->GetUnderlyingKey(), nullptr);
    EXPECT_EQ(sink.Count(MTC_PRODUCT), 1);
    EXPECT_EQ(sink.Last(MTC_PRODUCT)->strProdID, OptionID());
    EXPECT_EQ(sink.Last(MTC_PRODUCT)->eType, NX_DEAL_OPTION);
    EXPECT_EQ(sink.Last(MTC_PRODUCT)->strAccDeal, "A2");
    EXPECT_EQ(sink.Count(MTC_SYMBOL_SYNC), 1);
    EXPECT_FALSE(w->m_stcProduct.GetText().IsEmpty());
    EXPECT_EQ(w->m_ctrlSelQ.GetValue(), 3.0);  // the default quantity
    // The same option again: the product notice again, the price emptied, the limit kind, the default quantity.
    vx::PressButton(h, 742);
    Type(h, 690, "7");
    vx::PumpMessages();
    CStockKey* key = w->GetOptionKey();
    Choose(Opt(23000, true));
    EXPECT_EQ(w->GetOptionKey(), key);
    EXPECT_EQ(sink.Count(MTC_PRODUCT), 2);
    EXPECT_TRUE(Checked(743));
    EXPECT_EQ(PriceText(), "");
    EXPECT_EQ(w->m_ctrlSelQ.GetValue(), 3.0);
    // A cancelled search changes nothing.
    CSymbolDlgSearch::SetChooser([](CSymbolDlgSearch&) -> INT_PTR { return IDCANCEL; });
    vx::PressButton(h, 740);
    EXPECT_EQ(w->GetOptionKey(), key);
    EXPECT_EQ(sink.Count(MTC_PRODUCT), 2);
}

TEST_F(OptionWindow, TheEstimateAndItsCaptionFollowTheSide)
{
    SelectCombo(h, 670, 0);
    Choose(Opt(23000, true));
    Type(h, 690, "1");
    Type(h, 691, "120");
    vx::PumpMessages();
    vx::PressButton(h, 696);
    EXPECT_EQ(Text(660), S(u8"預估保證金"));
    const CString sell = w->m_gridEstimate.GetGridString(0, 0);
    EXPECT_FALSE(sell.IsEmpty());
    vx::PressButton(h, 695);
    EXPECT_EQ(Text(660), S(u8"預估權利金"));
    // A buy's premium: 120 points of 50 each, grouped.
    EXPECT_EQ(Utf8(w->m_gridEstimate.GetGridString(0, 0)), "6,000");
    SelectCombo(h, 676, 2);  // close: no estimate
    EXPECT_TRUE(w->m_gridEstimate.GetGridString(0, 0).IsEmpty());

    // The caption follows a side set by a clear and by an order put into the form.
    vx::PressButton(h, 696);
    ASSERT_EQ(Text(660), S(u8"預估保證金"));
    SetClearRules(0, 4);  // the full clear empties the side
    vx::PressButton(h, 760);
    EXPECT_EQ(w->GetBuySell(), NX_BS('N'));
    EXPECT_EQ(Text(660), S(u8"預估權利金"));
    COrder o;
    o.eType = NX_DEAL_OPTION;
    o.strProdID = Opt(23000, true).c_str();
    o.eBS = NX_BS('S');
    o.ePT = NX_PT_LIMIT;
    o.eCond = NX_COND_ROD;
    o.eOffset = NX_OFFSET_OPEN;
    o.nVol = 1;
    o.fPrice = 100;
    EXPECT_EQ(w->Order2UI(&o, 0), 1);
    EXPECT_EQ(Text(660), S(u8"預估保證金"));
}

TEST_F(OptionWindow, AnOrderPutIntoTheForm)
{
    COrder o;
    o.eType = NX_DEAL_OPTION;
    o.strAccDeal = "A2";
    o.strProdID = Opt(23100, false).c_str();
    o.eBS = NX_BS('B');
    o.ePT = NX_PT_LIMIT;
    o.eCond = NX_COND_IOC;  // the order's condition wins over the limit kind's ROD
    o.eOffset = NX_OFFSET_CLOSE;
    o.nVol = 4;
    o.fPrice = 55.5;
    EXPECT_EQ(w->Order2UI(&o, 0), 1);
    EXPECT_EQ(OptionID(), o.strProdID);
    EXPECT_NE(w->GetUnderlyingKey(), nullptr);
    EXPECT_EQ(sink.Count(MTC_SYMBOL_SYNC), 0);  // no synchronisation of an order put in
    EXPECT_TRUE(Checked(743));
    EXPECT_EQ(Selected(673), "IOC");
    EXPECT_EQ(Selected(676), S(u8"平倉"));
    EXPECT_EQ(Selected(670), "A2-futures");
    EXPECT_DOUBLE_EQ(Price(), 55.5);
    EXPECT_EQ(w->m_ctrlSelQ.GetValue(), 4.0);
    EXPECT_EQ(w->GetBuySell(), NX_BS('B'));
    Built b = Build();
    ASSERT_EQ(b.result, 1) << (b.boxes.empty() ? "" : b.boxes[0]);
    EXPECT_EQ(b.order.eCond, NX_COND_IOC);
    EXPECT_EQ(b.order.eOffset, NX_OFFSET_CLOSE);

    o.ePT = NX_PT_MARKET;
    EXPECT_EQ(w->Order2UI(&o, 0), 1);
    EXPECT_EQ(PriceText(), S(u8"市價"));
    EXPECT_TRUE(Checked(742));
    b = Build();
    EXPECT_EQ(b.order.ePT, NX_PT_MARKET);

    // The option only: the same option answers 1 and changes nothing; a new one is keyed and answers 1.
    COrder id;
    id.FillMode = 1;
    id.strProdID = o.strProdID;
    CStockKey* key = w->GetOptionKey();
    EXPECT_EQ(w->Order2UI(&id, 0), 1);
    EXPECT_EQ(w->GetOptionKey(), key);
    id.strProdID = Opt(23200, true).c_str();
    EXPECT_EQ(w->Order2UI(&id, 0), 1);
    EXPECT_EQ(OptionID(), id.strProdID);
    id.strProdID = "NOSUCH.TF";  // no option to key: nothing filled, and the form keeps its own
    EXPECT_EQ(w->Order2UI(&id, 0), 0);
    EXPECT_EQ(OptionID(), Opt(23200, true).c_str());
    // A whole order of an option that cannot be keyed is no fill either: it
    // answers 0 and leaves the option, side, quantity and price as they were.
    const double qty = w->m_ctrlSelQ.GetValue(), price = Price();
    COrder unknown = o;
    unknown.strProdID = Opt(99999, true).c_str();
    unknown.eBS = NX_BS('S');
    unknown.nVol = 9;
    unknown.ePT = NX_PT_LIMIT;
    unknown.fPrice = 1;
    EXPECT_EQ(w->Order2UI(&unknown, 0), 0);
    EXPECT_EQ(OptionID(), Opt(23200, true).c_str());
    EXPECT_EQ(w->GetBuySell(), NX_BS('B'));
    EXPECT_EQ(w->m_ctrlSelQ.GetValue(), qty);
    EXPECT_DOUBLE_EQ(Price(), price);
    id.FillMode = 2;
    EXPECT_EQ(w->Order2UI(&id, 0), 0);
    EXPECT_EQ(w->Order2UI(nullptr, 0), 0);
    EXPECT_EQ(w->Order2Quote("", ""), 1);
}

TEST_F(OptionWindow, ASendAndTheClearsAfterIt)
{
    deal->GetTradeSetting()->GetTPSettingType(NX_DEAL_OPTION)->SetDefPieces(2);
    Ready(Opt(23000, true), 696, "5", "130");
    sink.answer = 0;  // not taken: the form stays
    vx::PressButton(h, 741);
    ASSERT_EQ(sink.Count(MTC_ORDER), 1);
    EXPECT_EQ(sink.Last(MTC_ORDER)->eBS, NX_BS('S'));
    EXPECT_EQ(w->m_ctrlSelQ.GetValue(), 5.0);
    EXPECT_DOUBLE_EQ(Price(), 130.0);
    EXPECT_NE(w->GetOptionKey(), nullptr);
    // Taken with a clear word of 0: no field is cleared.
    sink.answer = 1;
    SetClearRules(0, 0);
    vx::PressButton(h, 741);
    EXPECT_EQ(sink.Count(MTC_ORDER), 2);
    EXPECT_EQ(w->m_ctrlSelQ.GetValue(), 5.0);
    EXPECT_DOUBLE_EQ(Price(), 130.0);
    EXPECT_EQ(w->GetBuySell(), NX_BS('S'));
    // Everything: the option, the side, the price; open/close "新倉"; the default quantity.
    SetClearRules(0x01, 0);
    vx::PressButton(h, 741);
    EXPECT_EQ(sink.Count(MTC_ORDER), 3);
    EXPECT_EQ(w->GetOptionKey(), nullptr);
    EXPECT_EQ(PriceText(), "");
    EXPECT_EQ(Selected(676), S(u8"新倉"));
    EXPECT_EQ(Selected(673), "ROD");
    EXPECT_EQ(w->m_ctrlSelQ.GetValue(), 2.0);
    EXPECT_EQ(Text(660), S(u8"預估權利金"));
    // Without a notify window nothing goes out.
    w->SetNotifyWnd(nullptr);
    vx::PressButton(h, 741);
    EXPECT_EQ(sink.Count(MTC_ORDER), 3);
}

TEST_F(OptionWindow, ThePriceFollowsTheQuotesWhenTheSettingSaysSo)
{
    deal->GetTradeSetting()->GetTPSettingType(NX_DEAL_OPTION)->SetShowBarRTPrice(1);
    const std::string id = Opt(23000, true);
    SelectCombo(h, 670, 0);
    vx::PressButton(h, 695);
    Choose(id);
    const double before = Price();
    const int32_t d = w->GetOptionKey()->GetDecimalPt();
    const int32_t scale = d == 0 ? 1 : d == 1 ? 10 : 100;
    Quote(id, 50, static_cast<int32_t>(before * scale) + 7 * scale);
    Quote(id, 49, static_cast<int32_t>(before * scale) + 6 * scale);
    Quote(id, 48, static_cast<int32_t>(before * scale) + 6 * scale);
    EXPECT_NE(Price(), before);
    vx::PressButton(h, 742);
    Quote(id, 48, static_cast<int32_t>(before * scale) + 9 * scale);
    EXPECT_EQ(PriceText(), S(u8"市價"));
}

// A following price moves with the option's own quotes only: a quote of
// another symbol leaves it even when the option's quote has changed unseen. A
// price the trader types stays whatever quote comes, and reaches the broker.
TEST_F(OptionWindow, OnlyTheOptionsOwnQuotesMoveThePriceAndATypedPriceStays)
{
    deal->GetTradeSetting()->GetTPSettingType(NX_DEAL_OPTION)->SetShowBarRTPrice(1);
    const std::string id = Opt(23000, true);
    SelectCombo(h, 670, 0);
    vx::PressButton(h, 695);
    Choose(id);
    vxtest::TypeInto(w->m_ctrlSelQ.GetSafeHwnd(), "1");
    const int32_t d = w->GetOptionKey()->GetDecimalPt();
    const int32_t scale = d == 0 ? 1 : d == 1 ? 10 : 100;
    auto silently = [&](int32_t points) {
        const double base = Price();
        for (int field : {48, 49, 50})
            ASSERT_TRUE(vx::qds::SetQuoteField(id.c_str(), field, static_cast<int32_t>(base * scale) + points * scale, 0));
    };
    const std::string before = PriceText();
    silently(7);
    for (const std::string& other : {std::string("2330.TW"), std::string("TXFA7.TF"), Opt(23100, true)}) {
        ASSERT_TRUE(vx::qds::RaiseSymbolNotice(4, other.c_str()));
        vx::PumpMessages();
        EXPECT_EQ(PriceText(), before) << other;
    }
    ASSERT_TRUE(vx::qds::RaiseSymbolNotice(4, id.c_str()));
    vx::PumpMessages();
    EXPECT_NE(PriceText(), before);  // its own notice moves it

    vxtest::TypeInto(w->m_ctrlSelP.GetSafeHwnd(), "88");
    EXPECT_EQ(PriceText(), "88");
    Quote(id, 48, 95 * scale);
    Quote("TXFA7.TF", 48, 23100);
    EXPECT_EQ(PriceText(), "88");
    const auto boxes = SendToBroker();
    ASSERT_EQ(svc->book.orders.size(), 1u) << (boxes.empty() ? "" : boxes[0]);
    EXPECT_DOUBLE_EQ(svc->book.orders[0].price, 88);
}

TEST_F(OptionWindow, EnterAndEsc)
{
    w->m_ctrlSelQ.GetEdit()->SetFocus();
    MSG enter{h, WM_KEYDOWN, VK_RETURN, 0, 0, {0, 0}};
    EXPECT_TRUE(w->PreTranslateMessage(&enter));
    EXPECT_TRUE(w->m_ctrlSelP.IsFocuseOnEdit(::GetFocus()) || ::GetFocus() == w->m_ctrlSelP.GetSafeHwnd());
    EXPECT_TRUE(w->PreTranslateMessage(&enter));  // from the price back to the quantity (no broker 13)
    EXPECT_TRUE(w->m_ctrlSelQ.IsFocuseOnEdit(::GetFocus()) || ::GetFocus() == w->m_ctrlSelQ.GetSafeHwnd());
    MSG esc{h, WM_KEYDOWN, VK_ESCAPE, 0, 0, {0, 0}};
    EXPECT_TRUE(w->PreTranslateMessage(&esc));
    vx::PumpMessages();
    EXPECT_EQ(sink.Count(MTC_ESCAPE), 1);
}

TEST_F(OptionWindow, AnOptionOrderTypedIntoTheWindowReachesTheBroker)
{
    Ready(Opt(23000, true), 696, "1", "120");
    const auto boxes = SendToBroker();
    ASSERT_EQ(sink.Count(MTC_ORDER), 1) << (boxes.empty() ? "" : boxes[0]);
    EXPECT_EQ(sink.Last(MTC_ORDER)->dwOFT & 0x81u, 0x01u);  // answered as a new order
    ASSERT_EQ(svc->book.orders.size(), 1u) << (boxes.empty() ? "" : boxes[0]);
    EXPECT_EQ(svc->book.orders[0].symbol, Opt(23000, true));
    // Taken: the after-send steps ran, and the window is ready for the next order.
    EXPECT_NE(w->GetOptionKey(), nullptr);
}

TEST_F(OptionWindow, EveryUnsoundTextTypedKeyByKeyIsRefusedAndNothingIsBooked)
{
    vxtest::ExpectUnsoundTextsRefused(Face(), *svc);
    EXPECT_EQ(svc->book.orders.back().price, 120);
}

// "+120", " 120", "0120" and "120 " are the premium 120, as "+1" and " 1" are
// one lot: the rule's reading decides alone, and a price entered is never
// answered with "請輸入商品價格".
TEST_F(OptionWindow, ASoundPriceOrQuantityIsBookedHoweverTheRuleLetsItBeWritten)
{
    vxtest::ExpectSoundSpellingsBookedOnBothRoads(Face(), *svc, "120", "1");
    EXPECT_EQ(svc->book.orders.back().price, 120);
}

// A quote click of the form's own option and side keeps the typed lots only
// when the shared rule reads them as sound; "1e2" stays as typed and is refused.
TEST_F(OptionWindow, AQuoteClickKeepsTheTypedLotsOnlyWhenTheyAreSound)
{
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    sink.send = true;
    auto typeOver = [](CVxtSelectCtrl& field, const char* text) {
        field.SetValueText("");
        vxtest::TypeInto(field.GetEdit()->GetSafeHwnd(), text);
    };
    vxtest::QuoteClickFace q;
    q.face.name = "option window";
    q.face.fill = [&] {
        Ready(Opt(23000, true), 696, "", "");
        typeOver(w->m_ctrlSelQ, "1");
        typeOver(w->m_ctrlSelP, "120");
    };
    q.face.type = [&](bool price, const char* text) { typeOver(price ? w->m_ctrlSelP : w->m_ctrlSelQ, text); };
    q.face.send = [&] { vx::PressButton(h, IDC_MINI_SEND); };
    q.click = [&] {
        COrder click;
        click.eType = NX_DEAL_OPTION;
        click.strProdID = Opt(23000, true).c_str();
        click.eBS = NX_BS_SELL;
        click.nVol = 1;
        click.fPrice = 125;
        click.varValue[3] = 1;
        ASSERT_EQ(w->Order2UI(&click, 0), 1);
        vx::PumpMessages();
    };
    q.quantity = [&] { return w->m_ctrlSelQ.GetValueText(); };
    q.booked = [](const vx::nxsim::BookOrder& o) {
        EXPECT_EQ(o.vol, 3);
        EXPECT_DOUBLE_EQ(o.price, 125);
    };
    q.tooMany = {{false, "3000000000", u8"委託數量超過上限 200 口"}};
    vxtest::ExpectQuoteClickKeepsOnlySoundQuantities(q, *svc);
}

// The premium estimate is shown for the lots and the price the send would
// read, and left empty for a text it refuses: a buy of "1e2" lots at 120 is
// no estimate of 100 lots, nor "2.5" one of two.
TEST_F(OptionWindow, TheEstimateIsEmptyForATextTheSendRefuses)
{
    Ready(Opt(23000, true), 695, "1", "120");
    auto cell = [&] { return Utf8(w->m_gridEstimate.GetGridString(0, 0)); };
    auto typeOver = [&](int id, const char* text) {
        CVxtSelectCtrl& field = id == 690 ? w->m_ctrlSelQ : w->m_ctrlSelP;
        field.SetValueText("");
        vxtest::TypeInto(field.GetEdit()->GetSafeHwnd(), text);
        vx::PumpMessages();
        return cell();
    };
    EXPECT_EQ(typeOver(690, "2"), "12,000");
    for (const vxtest::TypedNumber& t : vxtest::kUnsoundTypedNumbers) {
        if (t.price) continue;
        EXPECT_EQ(typeOver(690, t.text), "") << "lots " << t.text;
    }
    EXPECT_EQ(typeOver(690, "1"), "6,000");
    for (const vxtest::TypedNumber& t : vxtest::kUnsoundTypedNumbers) {
        // A price of 0 is a number the estimate can be made for; only the send asks for more.
        if (!t.price || !vxtest::Applies(t, false, false) || std::string(t.text) == "0") continue;
        EXPECT_EQ(typeOver(691, t.text), "") << "price " << t.text;
    }
    EXPECT_EQ(typeOver(691, "130"), "6,500");
}

// An order of an account that the window does not list leaves the form as it
// was, and the send books nothing of it.
TEST_F(OptionWindow, AnOrderOfAnAccountTheWindowDoesNotListChangesNothingAndIsNeverBooked)
{
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    sink.send = true;
    COrder o;
    o.eType = NX_DEAL_OPTION;
    o.strAccDeal = "A9";
    o.strProdID = Opt(23000, true).c_str();
    o.eBS = NX_BS_BUY;
    o.nVol = 2;
    o.fPrice = 120;
    const CString qty = w->m_ctrlSelQ.GetValueText();
    EXPECT_EQ(w->Order2UI(&o, 0), 0);
    EXPECT_EQ(w->GetOptionKey(), nullptr);
    EXPECT_EQ(w->m_ctrlSelQ.GetValueText(), qty);
    EXPECT_EQ(PriceText(), "");
    const auto boxes = SendToBroker();
    EXPECT_EQ(sink.Count(MTC_ORDER), 0);
    EXPECT_TRUE(svc->book.orders.empty());
    EXPECT_FALSE(boxes.empty());  // the empty form's own refusal
}

}  // namespace
}  // namespace miniopt
