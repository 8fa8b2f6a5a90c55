// The emerging-board context: symbol loading, the recommending brokers, units
// and their lock by a converter, the unit-ratio cell, spin steps, the Enter
// chain and the order build's checks and volume rules.
#include "CtxTestEnv.h"

#include "orderbar/TradeBarEmerge.h"
#include "qdproxy/QDSim.h"
#include "ridavuv/StockKey.h"
#include "symbols/SymbolDlgSearch.h"
#include "symbols/SymbolDlgStock2.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"
#include "common/TradeUtility.h"

#include <cstring>

using namespace ctxtest;

namespace {

class EmergeTest : public CtxEnv {
protected:
    void SetUp() override
    {
        CtxEnv::SetUp();
        SetUpBar(4);
        ctx = dynamic_cast<CTradeBarEmerge*>(bar->GetActiveTradeDlg());
        ASSERT_NE(ctx, nullptr);
        s_received.clear();
    }
    void Type(const char* text) { ctx->SetDlgItemText(IDC_TB_SYMBOL, text); }
    CString Label() const
    {
        CString s;
        ctx->GetDlgItemText(CTradeBarEmerge::IDC_VOL_LABEL, s);
        return s;
    }
    CString Name() const
    {
        CString s;
        ctx->m_lblName.GetWindowText(s);
        return s;
    }
    double Spin(CVxtSelectCtrl& ctrl, int step, double value)
    {
        const unsigned long user = static_cast<unsigned long>(reinterpret_cast<uintptr_t>(&ctrl));
        return ctx->GetTableValue(step < 0 ? -1 : 1, step < 0 ? -step : step, user, value);
    }
    CTradeBarEmerge* ctx = nullptr;
};

TEST_F(EmergeTest, TypingASymbolLoadsItsKeyNameAndBrokersAndClearingEmptiesThem)
{
    EXPECT_EQ(bar->GetTrade(), 5);
    EXPECT_EQ(ComboTexts(ctx, 670), (std::vector<std::string>{"A1-stock"}));  // stock accounts only
    Type("6741");
    CStockKey* key = ctx->m_pStockKey[0];
    ASSERT_NE(key, nullptr);
    EXPECT_TRUE(key->IsMyID("6741.TE"));
    EXPECT_EQ(Name(), "91APP*");
    EXPECT_EQ(ComboTexts(ctx, 673),
              (std::vector<std::string>{S(u8"全市場撮合"), S(u8"9800 元大證券"), S(u8"9200 凱基證券")}));

    // The same symbol again keeps the key and the brokers, and resets the price.
    ctx->m_ctrlPrice.SetValue(121.5);
    Type("6741.te");
    EXPECT_EQ(ctx->m_pStockKey[0], key);
    EXPECT_EQ(ComboTexts(ctx, 673).size(), 3u);
    EXPECT_EQ(ctx->m_ctrlPrice.GetValueText(), "");

    Type("");
    EXPECT_EQ(ctx->m_pStockKey[0], nullptr);
    EXPECT_EQ(Name(), "");
    EXPECT_TRUE(ComboTexts(ctx, 673).empty());
    EXPECT_EQ(ctx->m_gridInfo.GetGridString(0, 1), "");

    // A code that names no emerging-board symbol loads nothing.
    Type("9999");
    EXPECT_EQ(ctx->m_pStockKey[0], nullptr);
    EXPECT_TRUE(ComboTexts(ctx, 673).empty());
}

TEST_F(EmergeTest, BrokerRowsShorterThanARecordAreSkipped)
{
    vx::qds::SetInfoRows(1, {{"9100", "群益證券"},
                             {"9300", "華南永昌", "總公司", "推薦"},
                             {"9600", "富邦證券", "總公司", "推薦", "7584.TE"}});
    CStockKey::SetInfoData(1);
    Type("7584");
    EXPECT_EQ(ComboTexts(ctx, 673), (std::vector<std::string>{S(u8"全市場撮合"), S(u8"9600 富邦證券")}));
}

TEST_F(EmergeTest, AConverterLocksTheUnitAndGivesTheLabelAndTheRatioCell)
{
    // No symbol: both units offered, the label follows the choice.
    EXPECT_TRUE(ctx->m_cbUnit.IsWindowEnabled());
    EXPECT_EQ(U8(Label()), S(u8"張數"));
    SelectCombo(ctx, CTradeBarEmerge::IDC_UNIT, 1);
    EXPECT_EQ(U8(Label()), S(u8"股數"));
    SelectCombo(ctx, CTradeBarEmerge::IDC_UNIT, 0);

    Type("7584");
    EXPECT_FALSE(ctx->m_cbUnit.IsWindowEnabled());
    EXPECT_EQ(ctx->GetUnitData(), 0);
    EXPECT_EQ(U8(Label()), S(u8"單位數"));
    EXPECT_EQ(U8(ctx->m_gridInfo.GetGridString(0, 1)), S(u8"1000股/單位"));
    SelectCombo(ctx, CTradeBarEmerge::IDC_UNIT, 1);  // odd lots refused while locked
    EXPECT_EQ(ctx->GetUnitData(), 0);

    // A converter whose units have no factors: the cell stays empty.
    Type("6741");
    EXPECT_FALSE(ctx->m_cbUnit.IsWindowEnabled());
    EXPECT_EQ(ctx->m_gridInfo.GetGridString(0, 1), "");
}

TEST_F(EmergeTest, SpinStepsSnapToTheLotAndStopAtTheLimitsOfTheUnit)
{
    vx::qds::FindMutable("7584.TE")->lot = 10;
    Type("7584");
    struct Case {
        int step;
        double from, to;
    };
    const Case cases[] = {{0, 27, 30}, {0, 25, 20}, {0, 23, 20}, {1, 23, 30}, {-1, 27, 20},
                          {-1, 5, 10}, {0, 0, 10}, {1, 495, 499}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(Spin(ctx->m_ctrlVol, c.step, c.from), c.to);
    }
    ctx->m_cbUnit.EnableWindow(TRUE);
    ctx->m_cbUnit.SetCurSel(1);  // odd lots go up to 999
    EXPECT_EQ(Spin(ctx->m_ctrlVol, 1, 995), 999);
    EXPECT_EQ(Spin(ctx->m_ctrlVol, 1, 495), 510);

    // Prices move by the tick grid; 0 starts at the fit price.
    const double fit = Spin(ctx->m_ctrlPrice, 0, 0);
    EXPECT_GT(fit, 0.0);
    EXPECT_DOUBLE_EQ(Spin(ctx->m_ctrlPrice, 1, 46.05), 46.1);
    EXPECT_DOUBLE_EQ(Spin(ctx->m_ctrlPrice, -1, 46.05), 46.0);
    // The spin writes prices with the symbol's decimals and quantities whole.
    EXPECT_EQ(ctx->GetTableDecimals(static_cast<unsigned long>(reinterpret_cast<uintptr_t>(&ctx->m_ctrlPrice))), 2);
    EXPECT_EQ(ctx->GetTableDecimals(static_cast<unsigned long>(reinterpret_cast<uintptr_t>(&ctx->m_ctrlVol))), 0);
}

TEST_F(EmergeTest, EnterWalksTheFieldsAndPlacesTheOrderFromThePrice)
{
    Type("6741");
    MSG enter{};
    enter.message = WM_KEYDOWN;
    enter.wParam = VK_RETURN;
    ctx->m_ctrlVol.GetEdit()->SetFocus();
    enter.hwnd = ::GetFocus();
    EXPECT_TRUE(ctx->PreTranslateMessage(&enter));
    EXPECT_TRUE(ctx->m_ctrlPrice.IsFocuseOnEdit(::GetFocus()));
    enter.hwnd = ::GetFocus();
    EXPECT_TRUE(ctx->PreTranslateMessage(&enter));
    MSG posted{};
    bool order = false;
    while (::PeekMessageA(&posted, ctx->GetSafeHwnd(), WM_COMMAND, WM_COMMAND, PM_REMOVE))
        order = order || LOWORD(posted.wParam) == IDC_TB_ORDER;
    EXPECT_TRUE(order);
}

TEST_F(EmergeTest, OrderBuildChecksVolumesBrokersAndRefusesAnUnknownSymbol)
{
    vx::UiScript ui;
    Type("7584");  // 1000 shares a unit
    Press(ctx, IDC_TB_BUY);
    ctx->m_ctrlPrice.SetValue(46.05);

    // A part of a lot put into the field shows as it is ("1.5", "0.5", never
    // "2" or "0"), and is refused as the same text typed is: the order counts
    // nothing of it, where it once went out as 500 shares under a "0".
    for (double part : {1.5, 0.5}) {
        const size_t shown = ui.Boxes().size();
        ctx->m_ctrlVol.SetValue(part);
        EXPECT_EQ(std::atof(ctx->m_ctrlVol.GetValueText()), part);
        COrder o;
        EXPECT_EQ(ctx->MakeOrder(&o, 1), 0) << part;
        EXPECT_EQ(o.nVol, 0) << part;
        ASSERT_EQ(ui.Boxes().size(), shown + 1) << part;
        EXPECT_EQ(ui.Boxes().back().utf8, S(u8"數量輸入錯誤")) << part;
    }
    COrder o;

    ctx->m_ctrlVol.SetValue(2);
    SelectCombo(ctx, CTradeBarEmerge::IDC_BROKER, 1);
    COrder ok;
    ASSERT_EQ(ctx->MakeOrder(&ok, 1), 1);
    EXPECT_EQ(ok.eType, NX_DEAL_EMERGE);
    EXPECT_EQ(ok.eTT, NX_TT_EMERGE);
    EXPECT_EQ(ok.strProdID, "7584.TE");
    EXPECT_EQ(U8(ok.strProdName), S(u8"宇見"));
    EXPECT_EQ(ok.nVol, 2000);
    EXPECT_EQ(ok.eETT, NX_ETT_0);
    EXPECT_EQ(ok.strAccDeal, "A1");
    EXPECT_EQ(ok.strEmergeBroker, "9800");
    EXPECT_EQ(U8(ok.strEmergeBrokerName), S(u8"元大證券"));
    SelectCombo(ctx, CTradeBarEmerge::IDC_BROKER, 0);  // the whole market: no broker
    COrder market;
    ASSERT_EQ(ctx->MakeOrder(&market, 1), 1);
    EXPECT_TRUE(market.strEmergeBroker.IsEmpty());
    EXPECT_TRUE(market.strEmergeBrokerName.IsEmpty());

    ctx->m_ctrlPrice.SetValue(0);  // a price that reads 0
    EXPECT_EQ(ctx->MakeOrder(&o, 1), 0);
    ctx->m_ctrlPrice.SetValue(46.05);

    // A code that names no symbol: refused with the check, kept as typed without.
    Type("9999");
    EXPECT_EQ(ctx->MakeOrder(&o, 1), 0);
    COrder saved;
    ASSERT_EQ(ctx->MakeOrder(&saved, 0), 1);
    EXPECT_EQ(saved.strProdID, "9999");
    EXPECT_EQ(saved.strProdName, "9999");
    Type("");
    EXPECT_EQ(ctx->MakeOrder(&o, 1), 0);

    const auto said = ui.BoxTexts();
    ASSERT_EQ(said.size(), 5u);
    EXPECT_EQ(said[2], S(u8"請輸入商品價格"));
    EXPECT_EQ(said[3], S(u8"請選擇交易商品"));
    EXPECT_EQ(said[4], S(u8"請選擇交易商品"));

    // With check 0 and no account the order is still filled.
    ctx->AccClear();
    Type("6741");
    COrder bare;
    EXPECT_EQ(ctx->MakeOrder(&bare, 0), 1);
    EXPECT_TRUE(bare.strAccDeal.IsEmpty());
}

TEST_F(EmergeTest, QuoteNoticesOfTheTypedSymbolFollowTheQuoteOnlyWithTheBoxTicked)
{
    Type("7584");
    static char body[512];
    auto notice = [&](int code, const char* id) {
        std::memset(body, 0, sizeof body);
        std::strncpy(body, id, sizeof body - 1);
        ctx->SendMessage(WM_USER + 100, static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(body));
    };
    ctx->m_chkFollow.SetCheck(BST_UNCHECKED);
    notice(4, "7584.TE");
    EXPECT_EQ(ctx->m_ctrlPrice.GetValueText(), "");
    ctx->m_chkFollow.SetCheck(BST_CHECKED);
    notice(4, "6741.TE");
    notice(7, "7584.TE");
    EXPECT_EQ(ctx->m_ctrlPrice.GetValueText(), "");
    notice(4, "7584.TE");
    EXPECT_GT(ctx->m_ctrlPrice.GetValue(), 0.0);
}

TEST_F(EmergeTest, TheSymbolSearchLoadsThePickedSymbol)
{
    NX_DEAL asked = NX_DEAL_NONE;
    {
        vx::UiScript user;  // the user searches "6741" on the emerging-board page and picks it
        user.OnDialog([&](HWND h) {
            auto* dlg = dynamic_cast<CSymbolDlgSearch*>(CWnd::FromHandlePermanent(h));
            ASSERT_NE(dlg, nullptr);
            asked = dlg->GetDeal();
            auto* page = dynamic_cast<CSymbolDlgStock2*>(dlg->GetSearchBar(NX_DEAL_EMERGE));
            ASSERT_NE(page, nullptr);
            page->SetDlgItemText(CSymbolDlgStock2::IDC_CODE, "6741");
            vx::PressButton(page->GetSafeHwnd(), CSymbolDlgStock2::IDC_SEARCH);
            ASSERT_EQ(page->m_grid.GetButtonCount(), 1);
            const CPoint c = page->m_grid.GetItemRectEx(0).CenterPoint();
            page->m_grid.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(c.x, c.y));
        });
        Press(ctx, IDC_TB_PICK);
    }
    EXPECT_EQ(asked, NX_DEAL_EMERGE);
    CString typed;
    ctx->GetDlgItemText(IDC_TB_SYMBOL, typed);
    EXPECT_EQ(typed, "6741");  // the exchange suffix is cut
    ASSERT_NE(ctx->m_pStockKey[0], nullptr);
    EXPECT_TRUE(ctx->m_pStockKey[0]->IsMyID("6741.TE"));
}

// The information grid is laid out by the broker type.
class EmergeGrid : public CtxEnv, public ::testing::WithParamInterface<int> {};

TEST_P(EmergeGrid, TheInformationGridFollowsTheBrokerType)
{
    DealMgrParam p;
    p.nBrokerType = GetParam();
    deal->SetParam(&p);
    SetUpBar(4);
    auto* ctx = dynamic_cast<CTradeBarEmerge*>(bar->GetActiveTradeDlg());
    ASSERT_NE(ctx, nullptr);
    const UINT left = DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER, centred = left | DT_CENTER;
    struct Shape {
        int cols, rows, width0;
        UINT format;
    };
    const Shape want = GetParam() == 5    ? Shape{3, 1, 63, left}
                       : GetParam() == 7  ? Shape{3, 1, 0, centred}
                       : GetParam() == 8  ? Shape{1, 1, 0, left}
                       : GetParam() == 10 ? Shape{2, 2, 0, left}
                       : GetParam() == 13 ? Shape{1, 2, CTradeUtility::ScaleByDPI(135), left}
                                          : Shape{3, 1, 0, centred};
    EXPECT_EQ(ctx->m_gridInfo.GetColCount(), want.cols);
    EXPECT_EQ(ctx->m_gridInfo.GetRowCount(), want.rows);
    EXPECT_EQ(ctx->m_gridInfo.GetColWidth(0), want.width0);
    EXPECT_EQ(ctx->m_gridInfo.GetTextFormat(0), want.format);
}

INSTANTIATE_TEST_SUITE_P(BrokerTypes, EmergeGrid, ::testing::Values(0, 5, 7, 8, 10, 13));

}  // namespace
