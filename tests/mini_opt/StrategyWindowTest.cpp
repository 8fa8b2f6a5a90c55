// The compact option-strategy window: its lists and clears, the strategy
// choice in the combination picker with the legs' keys, the limit kind that
// ends on IOC, the checks with the zero-price rule, the net price of legs
// without a quote, the take-over of a two-leg order, the estimate's caption by
// the second leg's side, the quote notices of the legs, and a two-leg order
// typed into the window that reaches the simulated broker.
#include "MiniOptEnv.h"

#include "markets/OptionComboRules.h"
#include "mini/MiniHVRTradeOptionM.h"
#include "order/FutOptSymbol.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDSim.h"
#include "ridavuv/StockKey.h"
#include "strategy/StrategyObj.h"
#include "strategy/StrategyTable.h"
#include "strategy/SymbolDlgOptionM2.h"
#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/MessageLoop.h"

#include "support/Keys.h"
#include "support/SoundSpellings.h"
#include "support/TypedFaces.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace miniopt {
namespace {

class StrategyWindow : public MiniOptEnv {
protected:
    void SetUp() override
    {
        MiniOptEnv::SetUp();
        if (HasFatalFailure()) return;
        Configure();
        w = dynamic_cast<CMiniHVRTradeOptionM*>(Open(4));
        ASSERT_NE(w, nullptr);
        h = w->GetSafeHwnd();
    }
    virtual void Configure() {}

    // Quotes of a leg in points: its ask and bid.
    void Quotes(const std::string& id, double ask, double bid)
    {
        const vx::qds::Instrument* in = vx::qds::FindMutable(id.c_str());
        ASSERT_NE(in, nullptr) << id;
        const double scale = in->decimals == 0 ? 1 : in->decimals == 1 ? 10 : 100;
        Quote(id, 50, static_cast<int32_t>(ask * scale));
        Quote(id, 49, static_cast<int32_t>(bid * scale));
    }
    // The user picks a strategy and its legs in the combination picker.
    void Pick(UINT strategy, const std::string& id1, int buy1, const std::string& id2, int buy2)
    {
        vx::UiScript ui;
        ui.OnDialog([&](HWND d) {
            auto* dlg = dynamic_cast<CSymbolDlgOptionM2*>(CWnd::FromHandlePermanent(d));
            ASSERT_NE(dlg, nullptr);
            ASSERT_EQ(dlg->ClickStrategy(strategy), 1);
            ASSERT_EQ(dlg->ClickLeg(id1.c_str(), buy1), 1) << id1;
            ASSERT_EQ(dlg->ClickLeg(id2.c_str(), buy2), 1) << id2;
            vx::PressButton(d, IDOK);
        });
        vx::PressButton(h, 740);
        vx::PumpMessages();
        ASSERT_EQ(ui.Dialogs().size(), 1u);
    }
    CString LegID(int n) const
    {
        CString id;
        if (w->GetLegKey(n)) w->GetLegKey(n)->GetID(id, 0);
        return id;
    }
    std::string PriceText() const { return Utf8(w->m_ctrlSelP.GetValueText()); }
    COrder TwoLegOrder(const std::string& id1, int side1, const std::string& id2, int side2) const
    {
        COrder o;
        o.eType = NX_DEAL_OPTION_M;
        o.strAccDeal = "A2";
        o.strProdID = id1.c_str();
        o.strProdID2 = id2.c_str();
        o.nHolding[0] = side1;
        o.nHolding[5] = side2;
        o.eBS = static_cast<NX_BS>(side2);
        o.ePT = NX_PT_LIMIT;
        o.eCond = NX_COND_IOC;
        o.eOffset = NX_OFFSET_OPEN;
        o.nVol = 2;
        o.fPrice = 35;
        return o;
    }

    // Two legs and the price they are sent at: a long straddle's is a sum of
    // premiums, never below zero; a bull call spread's a difference, which
    // may be.
    struct Legs {
        const char* name;
        UINT strategy;
        std::string leg1, leg2;
        int buy1, buy2;
        const char* price;
    };
    std::vector<Legs> TwoStrategies()
    {
        const std::string call = Opt(23000, true), put = Opt(23000, false), higher = Opt(23200, true);
        Quotes(call, 120, 118);
        Quotes(put, 85, 83);
        Quotes(higher, 47, 45);
        return {{"strategy window, a long straddle", IDS_STRATEGY_LONG_STRADDLE, call, put, 1, 1, "205"},
                {"strategy window, a bull call spread", IDS_STRATEGY_BULL_CALL, call, higher, 1, 0, "70"}};
    }
    // The window sending what it hands on, the legs picked, as a face of the
    // typed-number tables.
    vxtest::TypedFace Face(const Legs& l)
    {
        vx::vxs::SetUserInfo(17, "1234");
        vx::vxs::SetUserInfo(18, "0");
        sink.send = true;
        SelectCombo(h, 670, 0);
        vxtest::TypedFace face;
        face.name = l.name;
        face.negativePrices = l.buy1 != l.buy2;
        face.fill = [this, &l] {
            if (!w->GetLegKey(0)) Pick(l.strategy, l.leg1, l.buy1, l.leg2, l.buy2);
            TypeOver(w->m_ctrlSelQ, "1");
            TypeOver(w->m_ctrlSelP, l.price);
        };
        face.type = [this](bool price, const char* text) { TypeOver(price ? w->m_ctrlSelP : w->m_ctrlSelQ, text); };
        face.set = [this](bool price, const char* text) { (price ? w->m_ctrlSelP : w->m_ctrlSelQ).SetValueText(text); };
        face.send = [this] { vx::PressButton(h, IDC_MINI_SEND); };
        Pick(l.strategy, l.leg1, l.buy1, l.leg2, l.buy2);
        return face;
    }
    static void TypeOver(CVxtSelectCtrl& field, const char* text)
    {
        field.SetValueText("");
        vxtest::TypeInto(field.GetEdit()->GetSafeHwnd(), text);
    }

    CMiniHVRTradeOptionM* w = nullptr;
    HWND h = nullptr;
};

TEST_F(StrategyWindow, SetUpListsAndTheFullClear)
{
    EXPECT_EQ(Items(673), (std::vector<std::string>{"IOC", "FOK"}));
    EXPECT_EQ(Selected(673), "IOC");
    EXPECT_EQ(Items(676), (std::vector<std::string>{S(u8"自動"), S(u8"新倉"), S(u8"平倉")}));
    EXPECT_EQ(Selected(676), S(u8"自動"));
    EXPECT_TRUE(Checked(743));
    EXPECT_EQ(w->GetBuySell(), NX_BS('N'));
    EXPECT_EQ(w->GetLegKey(0), nullptr);
    EXPECT_EQ(w->SyncMyID(), 0);
    // The full clear chooses "新倉" although the set-up chose "自動".
    vx::PressButton(h, 760);
    EXPECT_EQ(Selected(676), S(u8"新倉"));
}

class StrategyWindowMask : public StrategyWindow {
    void Configure() override { SetBarSetting("<Item Deal='3' Offset='3'/>"); }
};

TEST_F(StrategyWindowMask, AnOffsetMaskOfThree)
{
    EXPECT_EQ(Items(676), (std::vector<std::string>{S(u8"新倉"), S(u8"平倉")}));
    EXPECT_EQ(Selected(676), S(u8"新倉"));
}

TEST_F(StrategyWindow, TheStrategyChoiceKeysTheLegsAndPricesThem)
{
    const std::string a = Opt(23000, true), b = Opt(23200, true);
    Quotes(a, 120, 118);
    Quotes(b, 47, 45);
    SelectCombo(h, 670, 0);
    Pick(IDS_STRATEGY_BULL_CALL, a, 1, b, 0);
    // The picker gives the legs in the strategy's own order: the higher strike first.
    EXPECT_EQ(LegID(0), CString(b.c_str()));
    EXPECT_EQ(LegID(1), CString(a.c_str()));
    EXPECT_EQ(w->m_nLegSide[0], 'S');
    EXPECT_EQ(w->m_nLegSide[1], 'B');
    EXPECT_EQ(w->GetBuySell(), NX_BS('B'));  // the picker's side of the combination
    EXPECT_NE(w->GetStrategyObj(), nullptr);
    EXPECT_NE(w->GetUnderlyingKey(), nullptr);
    EXPECT_FALSE(w->m_strCombo.IsEmpty());
    EXPECT_EQ(sink.Count(MTC_PRODUCT), 1);
    const COrder* notice = sink.Last(MTC_PRODUCT);
    EXPECT_EQ(notice->strProdID, CString(b.c_str()));
    EXPECT_EQ(notice->strProdID2, CString(a.c_str()));
    EXPECT_EQ(notice->nHolding[0], 'S');
    EXPECT_EQ(notice->nHolding[5], 'B');
    EXPECT_EQ(notice->strAccDeal, "A2");
    EXPECT_EQ(w->m_stcLeg[0].m_eBS, NX_BS('S'));
    EXPECT_EQ(w->m_stcLeg[1].m_eBS, NX_BS('B'));
    EXPECT_FALSE(w->m_stcLeg[1].GetText().IsEmpty());
    // The net price: the bought leg 2 at its ask less the sold leg 1 at its bid.
    EXPECT_DOUBLE_EQ(w->m_ctrlSelP.GetValue(), 75.0);
    EXPECT_TRUE(Checked(743));
    // A bought second leg asks for the premium; a sold one (the short straddle's) for margin.
    EXPECT_EQ(Text(662), S(u8"預估權利金"));
    Pick(IDS_STRATEGY_SHORT_STRADDLE, Opt(23000, true), 0, Opt(23000, false), 0);
    EXPECT_EQ(w->m_nLegSide[1], 'S');
    EXPECT_EQ(w->GetBuySell(), NX_BS('S'));
    EXPECT_EQ(Text(662), S(u8"預估保證金"));
    EXPECT_EQ(sink.Count(MTC_PRODUCT), 2);
}

TEST_F(StrategyWindow, APickerLeftWithoutTwoLegsChangesNothing)
{
    vx::UiScript ui;
    ui.OnDialog([](HWND d) {
        vx::PressButton(d, IDOK);  // refused by the picker without two legs
        vx::PressButton(d, IDCANCEL);
    });
    vx::PressButton(h, 740);
    vx::PumpMessages();
    EXPECT_EQ(w->GetLegKey(0), nullptr);
    EXPECT_TRUE(w->m_strCombo.IsEmpty());
    EXPECT_EQ(sink.Count(MTC_PRODUCT), 0);
}

TEST_F(StrategyWindow, TheSameLegsAreNotKeyedAgain)
{
    CSymbolInfoFutOpt* a = CStockMgr2::arrOption.GetFutOptSymbolInfo(Opt(23000, true).c_str());
    CSymbolInfoFutOpt* b = CStockMgr2::arrOption.GetFutOptSymbolInfo(Opt(23200, true).c_str());
    CSymbolInfoFutOpt* c = CStockMgr2::arrOption.GetFutOptSymbolInfo(Opt(23400, true).c_str());
    ASSERT_TRUE(a && b && c);
    w->m_strCombo = "x";
    w->SetLegs(a, b);
    CStockKey* k1 = w->GetLegKey(0);
    CStockKey* k2 = w->GetLegKey(1);
    ASSERT_TRUE(k1 && k2);
    w->SetLegs(a, b);
    EXPECT_EQ(w->GetLegKey(0), k1);
    EXPECT_EQ(w->GetLegKey(1), k2);
    EXPECT_EQ(sink.Count(MTC_PRODUCT), 2);  // the notice each time the legs are set
    w->SetLegs(a, c);
    EXPECT_EQ(LegID(1), CString(Opt(23400, true).c_str()));
    w->SetLegs(nullptr, c);
    EXPECT_EQ(w->GetLegKey(0), nullptr);
    EXPECT_EQ(w->GetLegKey(1), nullptr);
    // With an empty combination text nothing is sent and nothing is shown.
    w->m_strCombo = " ";
    const auto boxes = Boxes([&] { w->SetLegs(a, b); });
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(sink.Count(MTC_PRODUCT), 3);
}

TEST_F(StrategyWindow, TheLimitKindEndsOnIOCAndTheMarketKindSendsNoPrice)
{
    Pick(IDS_STRATEGY_BULL_CALL, Opt(23000, true), 1, Opt(23200, true), 0);
    SelectCombo(h, 673, 1);
    ASSERT_EQ(w->m_info.m_nCond, NX_COND_FOK);
    vx::PressButton(h, 743);
    EXPECT_EQ(Selected(673), "IOC");
    EXPECT_EQ(w->m_info.m_nCond, NX_COND_IOC);
    SelectCombo(h, 673, 1);
    vx::PressButton(h, 742);
    EXPECT_TRUE(Checked(742));
    EXPECT_EQ(PriceText(), S(u8"市價"));
    EXPECT_EQ(Selected(673), "FOK");  // market keeps FOK
    SelectCombo(h, 670, 0);
    Type(h, 690, "1");
    vx::PumpMessages();
    // Typing in the price field switched back to the limit kind: back to market for the build.
    vx::PressButton(h, 742);
    const Built b = Build();
    ASSERT_EQ(b.result, 1) << (b.boxes.empty() ? "" : b.boxes[0]);
    EXPECT_EQ(b.order.ePT, NX_PT_MARKET);
    EXPECT_EQ(b.order.fPrice, 0.0);
}

TEST_F(StrategyWindow, TheChecksAndTheZeroPriceRule)
{
    SelectCombo(h, 670, 0);
    Built b = Build();
    EXPECT_EQ(b.boxes, (std::vector<std::string>{S(u8"請選擇交易商品")}));
    EXPECT_EQ(b.tags, (std::vector<std::string>{"CHECK_PROD0"}));
    EXPECT_EQ(b.order.eType, NX_DEAL_OPTION_M);

    // A long straddle at 0 is refused (both legs bought); a bull call spread at 0 passes.
    Pick(IDS_STRATEGY_LONG_STRADDLE, Opt(23000, true), 1, Opt(23000, false), 1);
    struct Case {
        const char* qty;
        const char* price;
        std::string box;
        const char* tag;
    } cases[] = {
        {"1.5", "10", S(u8"數量輸入錯誤"), "CHECK_VOL"},
        {"0", "10", S(u8"請輸入商品數量"), "CHECK_VOL"},
        {"250", "10", S(u8"委託數量超過上限 200 口"), "CHECK_VOL"},
        {"1", "12x", S(u8"委託價格有誤"), "CHECK_PRICE"},
        {"1", "0", S(u8"請輸入商品價格"), "CHECK_PRICE"},
    };
    for (const Case& c : cases) {
        Type(h, 690, c.qty);
        Type(h, 691, c.price);
        vx::PumpMessages();
        b = Build();
        EXPECT_EQ(b.result, 0) << c.qty << "/" << c.price;
        EXPECT_EQ(b.boxes, (std::vector<std::string>{c.box})) << c.qty << "/" << c.price;
        EXPECT_EQ(b.tags, c.tag ? std::vector<std::string>{c.tag} : std::vector<std::string>{}) << c.price;
    }
    Pick(IDS_STRATEGY_BULL_CALL, Opt(23000, true), 1, Opt(23200, true), 0);
    Type(h, 690, "3");
    Type(h, 691, "0");
    vx::PumpMessages();
    b = Build();
    ASSERT_EQ(b.result, 1) << (b.boxes.empty() ? "" : b.boxes[0]);
    EXPECT_EQ(b.order.eTT, NX_TT_OPTION_M);
    EXPECT_EQ(b.order.strProdID, LegID(0));
    EXPECT_EQ(b.order.strProdID2, LegID(1));
    EXPECT_EQ(b.order.nHolding[0], 'S');  // the strategy's order: the sold higher strike first
    EXPECT_EQ(b.order.nHolding[5], 'B');
    EXPECT_EQ(b.order.eBS, NX_BS('B'));
    EXPECT_EQ(b.order.eCond, NX_COND_IOC);
    EXPECT_EQ(b.order.eOffset, NX_OFFSET_AUTO);
    EXPECT_EQ(b.order.nVol, 3);
    EXPECT_EQ(b.order.strProdName, w->m_strCombo);

    // The legs cleared after a send, the combination text kept: the second product check.
    SetClearRules(0x80, 0);
    w->ResetInput(2);
    EXPECT_EQ(w->GetLegKey(0), nullptr);
    b = Build();
    EXPECT_EQ(b.tags, (std::vector<std::string>{"CHECK_PROD1"}));
}

TEST_F(StrategyWindow, ALegWithoutAQuoteGivesNoNetPrice)
{
    const std::string a = Opt(23000, true), b = Opt(23200, true);
    Quotes(a, 120, 118);
    Quote(b, 49, static_cast<int32_t>(0x80000000u));  // the sold leg has no bid
    SelectCombo(h, 670, 0);
    Pick(IDS_STRATEGY_BULL_CALL, a, 1, b, 0);
    EXPECT_EQ(PriceText(), "");
    vx::PressButton(h, 743);
    EXPECT_EQ(PriceText(), "");
    Type(h, 690, "1");
    vx::PumpMessages();
    const Built built = Build();
    EXPECT_EQ(built.result, 0);
    EXPECT_EQ(built.boxes, (std::vector<std::string>{S(u8"請輸入商品價格")}));
}

TEST_F(StrategyWindow, ATwoLegOrderPutIntoTheForm)
{
    const std::string a = Opt(23000, true), b = Opt(23200, true);
    COrder o = TwoLegOrder(a, 'B', b, 'S');
    o.eCond = NX_COND_FOK;  // the order's condition stays, whatever the limit kind asks for
    EXPECT_EQ(w->Order2UI(&o, 0), 1);
    ASSERT_TRUE(w->GetLegKey(0) && w->GetLegKey(1));
    EXPECT_NE(w->GetStrategyObj(), nullptr);
    // The strategy's own order of the legs, whichever it is: the combination's side is leg 2's.
    EXPECT_EQ(w->GetBuySell(), NX_BS(w->m_nLegSide[1]));
    const int leg2 = LegID(1) == CString(b.c_str()) ? 'S' : 'B';
    EXPECT_EQ(w->m_nLegSide[1], leg2);
    EXPECT_EQ(Text(662), leg2 == 'S' ? S(u8"預估保證金") : S(u8"預估權利金"));
    EXPECT_EQ(Selected(673), "FOK");
    EXPECT_EQ(Selected(676), S(u8"新倉"));
    EXPECT_DOUBLE_EQ(w->m_ctrlSelP.GetValue(), 35.0);
    EXPECT_EQ(w->m_ctrlSelQ.GetValue(), 2.0);
    EXPECT_EQ(Selected(670), "A2-futures");
    const CString month = markets::ComboMonthName(CStockMgr2::arrOption.GetFutOptSymbolInfo(LegID(0)));
    EXPECT_EQ(w->m_strCombo.Left(month.GetLength()), month);
    Built built = Build();
    ASSERT_EQ(built.result, 1) << (built.boxes.empty() ? "" : built.boxes[0]);
    EXPECT_EQ(built.order.eCond, NX_COND_FOK);

    // A market order shows "市價" and is built again with PT 4.
    o.ePT = NX_PT_MARKET;
    EXPECT_EQ(w->Order2UI(&o, 0), 1);
    EXPECT_TRUE(Checked(742));
    EXPECT_EQ(PriceText(), S(u8"市價"));
    built = Build();
    EXPECT_EQ(built.order.ePT, NX_PT_MARKET);

    // Legs the tree does not hold: "無效的商品", and the form keeps its legs.
    CStockKey* key = w->GetLegKey(0);
    COrder bad = TwoLegOrder(a, 'B', "NOSUCH.TF", 'S');
    std::vector<std::string> boxes = Boxes([&] { EXPECT_EQ(w->Order2UI(&bad, 0), 0); });
    EXPECT_EQ(boxes, (std::vector<std::string>{S(u8"無效的商品")}));
    EXPECT_EQ(w->GetLegKey(0), key);
    EXPECT_EQ(w->Order2UI(nullptr, 0), 0);
    COrder id = o;
    id.FillMode = 1;
    EXPECT_EQ(w->Order2UI(&id, 0), 0);
}

TEST_F(StrategyWindow, AFilledOrdersNoticeNamesWhatTheFormNowHolds)
{
    Pick(IDS_STRATEGY_BULL_CALL, Opt(23000, true), 1, Opt(23200, true), 0);
    const CString picked = w->m_strCombo;
    COrder o = TwoLegOrder(Opt(23000, false), 'S', Opt(22800, false), 'B');
    o.eCond = NX_COND_FOK;
    sink.got.clear();
    ASSERT_EQ(w->Order2UI(&o, 0), 1);
    ASSERT_EQ(sink.Count(MTC_PRODUCT), 1);
    const COrder* notice = sink.Last(MTC_PRODUCT);
    CString shown = w->m_strCombo;
    shown.Trim();
    EXPECT_NE(w->m_strCombo, picked);
    EXPECT_EQ(notice->strProdName, shown);  // the order's strategy, not the one picked before
    EXPECT_EQ(notice->strProdID, LegID(0));
    EXPECT_EQ(notice->strProdID2, LegID(1));
    EXPECT_EQ(notice->nHolding[0], w->m_nLegSide[0]);
    EXPECT_EQ(notice->nHolding[5], w->m_nLegSide[1]);
    EXPECT_EQ(notice->eCond, NX_COND_FOK);  // and its options
}

TEST_F(StrategyWindow, AnOrderWithoutItsLegsSidesIsRefusedAndChangesNothing)
{
    const std::string a = Opt(23000, true), b = Opt(23200, true);
    COrder held = TwoLegOrder(a, 'B', b, 'S');
    ASSERT_EQ(w->Order2UI(&held, 0), 1);
    const CString leg1 = LegID(0), leg2 = LegID(1), combo = w->m_strCombo;
    const int side1 = w->m_nLegSide[0], side2 = w->m_nLegSide[1];
    for (int side : {0, int('N'), int('X')}) {
        SCOPED_TRACE(side);
        COrder o = TwoLegOrder(Opt(22800, true), side, Opt(23400, true), side);
        o.varData.dsOptM.eBS1 = side;
        o.varData.dsOptM.eBS2 = side;
        std::vector<std::string> boxes = Boxes([&] { EXPECT_EQ(w->Order2UI(&o, 0), 0); });
        EXPECT_EQ(boxes, (std::vector<std::string>{S(u8"請選擇買賣類別")}));
        EXPECT_EQ(LegID(0), leg1);
        EXPECT_EQ(LegID(1), leg2);
        EXPECT_EQ(w->m_strCombo, combo);
        EXPECT_EQ(w->m_nLegSide[0], side1);
        EXPECT_EQ(w->m_nLegSide[1], side2);
    }
}

TEST_F(StrategyWindow, TheAfterSendClearKeepsTheLegs)
{
    Pick(IDS_STRATEGY_BULL_CALL, Opt(23000, true), 1, Opt(23200, true), 0);
    SelectCombo(h, 673, 1);
    SetClearRules(0x10, 0);
    w->ResetInput(2);
    EXPECT_EQ(Selected(673), "IOC");
    EXPECT_NE(w->GetLegKey(0), nullptr);
    EXPECT_EQ(w->GetBuySell(), NX_BS('B'));
}

TEST_F(StrategyWindow, EachQuoteNoticeReachesItsLegOnce)
{
    const std::string a = Opt(23000, true), b = Opt(23200, true);
    Pick(IDS_STRATEGY_BULL_CALL, a, 1, b, 0);
    CStockKey* k1 = w->GetLegKey(0);  // the higher strike, b
    CStockKey* k2 = w->GetLegKey(1);
    ASSERT_TRUE(k1 && k2);
    ASSERT_EQ(LegID(0), CString(b.c_str()));
    struct Case {
        int code;
        const char* id;
        int legs;
    } cases[] = {
        {4, b.c_str(), 1}, {4, a.c_str(), 2}, {3, a.c_str(), 2}, {6, b.c_str(), 1},
        {4, "TXO23400A7.TF", 0}, {2, a.c_str(), 0}, {1, b.c_str(), 0}, {4, "", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(markets::NoticeLegs(k1, k2, c.code, c.id), c.legs) << c.code << c.id;
    EXPECT_EQ(markets::NoticeLegs(nullptr, k2, 4, b.c_str()), 0);
    // The window hands a leg's notice to that leg: its quote follows, the other's does not.
    const int32_t before = k2->GetField(50);
    ASSERT_TRUE(vx::qds::SetQuoteField(b.c_str(), 49, 4321, 0));
    ASSERT_TRUE(vx::qds::SetQuoteField(a.c_str(), 50, before + 100, 0));
    char body[21] = {};
    std::snprintf(body, sizeof body, "%s", b.c_str());
    w->SendMessage(WM_USER + 100, 4, reinterpret_cast<LPARAM>(body));
    EXPECT_EQ(k1->GetField(49), 4321);
    EXPECT_EQ(k2->GetField(50), before);
}

TEST_F(StrategyWindow, ATwoLegOrderTypedIntoTheWindowReachesTheBroker)
{
    const std::string a = Opt(23000, true), b = Opt(23200, true);
    Quotes(a, 120, 118);
    Quotes(b, 47, 45);
    SelectCombo(h, 670, 0);
    Pick(IDS_STRATEGY_BULL_CALL, a, 1, b, 0);
    Type(h, 690, "1");
    Type(h, 691, "70");
    vx::PumpMessages();
    const auto boxes = SendToBroker();
    ASSERT_EQ(sink.Count(MTC_ORDER), 1) << (boxes.empty() ? "" : boxes[0]);
    EXPECT_EQ(sink.Last(MTC_ORDER)->dwOFT & 0x81u, 0x01u) << Utf8(sink.Last(MTC_ORDER)->strActionDesc);
    ASSERT_EQ(svc->book.orders.size(), 1u);
    EXPECT_EQ(svc->book.orders[0].symbol, b);  // the strategy's order of the legs
    EXPECT_EQ(svc->book.orders[0].symbol2, a);
}

TEST_F(StrategyWindow, EveryUnsoundTextTypedKeyByKeyIsRefusedAndNothingIsBooked)
{
    for (const Legs& l : TwoStrategies()) vxtest::ExpectUnsoundTextsRefused(Face(l), *svc);
}

// "+205", " 205", "0205" and "205 " are the price 205, as "+1" and " 1" are
// one lot: the rule's reading decides alone, and a price entered is never
// answered with "請輸入商品價格". Blanks alone are an empty field, not a
// spread at 0.
TEST_F(StrategyWindow, ASoundPriceOrQuantityIsBookedHoweverTheRuleLetsItBeWritten)
{
    for (const Legs& l : TwoStrategies()) {
        vxtest::ExpectSoundSpellingsBookedOnBothRoads(Face(l), *svc, l.price, "1");
        EXPECT_EQ(svc->book.orders.back().price, std::atof(l.price)) << l.name;
    }
}

// The estimate is shown for the lots and the net price the send would read,
// and left empty for a text it refuses ("1e2" lots are no 100 lots, and a
// long straddle's price is never below zero).
TEST_F(StrategyWindow, TheEstimateIsEmptyForATextTheSendRefuses)
{
    const std::string call = Opt(23000, true), put = Opt(23000, false);
    Quotes(call, 120, 118);
    Quotes(put, 85, 83);
    SelectCombo(h, 670, 0);
    Pick(IDS_STRATEGY_LONG_STRADDLE, call, 1, put, 1);
    auto typeOver = [&](CVxtSelectCtrl& field, const char* text) {
        field.SetValueText("");
        vxtest::TypeInto(field.GetEdit()->GetSafeHwnd(), text);
        vx::PumpMessages();
        return Utf8(w->m_gridEstimate.GetGridString(0, 0));
    };
    typeOver(w->m_ctrlSelP, "205");
    const std::string one = typeOver(w->m_ctrlSelQ, "1");
    ASSERT_FALSE(one.empty());
    EXPECT_NE(typeOver(w->m_ctrlSelQ, "2"), one);
    for (const vxtest::TypedNumber& t : vxtest::kUnsoundTypedNumbers) {
        if (t.price) continue;
        EXPECT_EQ(typeOver(w->m_ctrlSelQ, t.text), "") << "lots " << t.text;
    }
    EXPECT_EQ(typeOver(w->m_ctrlSelQ, "1"), one);
    for (const vxtest::TypedNumber& t : vxtest::kUnsoundTypedNumbers) {
        // A price of 0 is a number the estimate can be made for; only the send asks for more.
        if (!t.price || !vxtest::Applies(t, false, false) || std::string(t.text) == "0") continue;
        EXPECT_EQ(typeOver(w->m_ctrlSelP, t.text), "") << "price " << t.text;
    }
    EXPECT_EQ(typeOver(w->m_ctrlSelP, "205"), one);
}

}  // namespace
}  // namespace miniopt
