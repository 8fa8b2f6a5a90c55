// The odd-lot compact window: its sessions by the service's intraday flag,
// shares, cash and limit prices only, the background and its picture, and an
// intraday odd-lot order typed into it that reaches the simulated broker.
#include "MiniStockEnv.h"

#include "frame/TradeColor.h"
#include "frame/TradePriceSetting.h"
#include "vxutil/VxLogMgr.h"
#include "win/DC.h"
#include "win/MessageLoop.h"

namespace ministock {
namespace {

class StockOddTest : public MiniStockTest {
protected:
    CMiniHVRTradeStockOdd* OpenOdd(int intraday)
    {
        Intraday(intraday);
        return dynamic_cast<CMiniHVRTradeStockOdd*>(Open(7));
    }
    BOOL Build(COrder& o)
    {
        ui.reset();
        ui = std::make_unique<vx::UiScript>();
        LogMgr()->ClearRecentLines();
        return wnd->UI2Order(&o);
    }
    // The colour painted at a point of the window's background.
    COLORREF PaintedAt(int x, int y)
    {
        CRect rc;
        wnd->GetClientRect(&rc);
        CDC screen;
        screen.Attach(::GetDC(nullptr));
        CDC mem;
        mem.CreateCompatibleDC(&screen);
        CBitmap bmp;
        bmp.CreateCompatibleBitmap(&screen, rc.Width(), rc.Height());
        CBitmap* old = mem.SelectObject(&bmp);
        wnd->FillFormColor(&mem, rc);
        const COLORREF c = mem.GetPixel(x < 0 ? rc.Width() + x : x, y < 0 ? rc.Height() + y : y);
        mem.SelectObject(old);
        ::ReleaseDC(nullptr, screen.Detach());
        return c;
    }
};

TEST_F(StockOddTest, TheSessionsFollowTheServicesIntradayFlag)
{
    ASSERT_NE(OpenOdd(0), nullptr);
    EXPECT_EQ(wnd->GetTT(), NX_TT_ODD);
    EXPECT_TRUE(ButtonChecked(IDC_MS_ODDLOT));
    EXPECT_FALSE(Shown(IDC_MS_BOARDLOT));
    COrder o;
    o.eType = NX_DEAL_STOCK;
    o.strProdID = "2330.TW";
    o.eBS = NX_BS_BUY;
    o.eTT = NX_TT_ODD_INTRADAY;
    o.nVol = 10;
    o.fPrice = 1060;
    ASSERT_EQ(wnd->Order2UI(&o, 0), 1);
    EXPECT_EQ(wnd->GetTT(), NX_TT_ODD);  // intraday is not offered: after hours

    wnd.reset();
    ASSERT_NE(OpenOdd(1), nullptr);
    EXPECT_EQ(wnd->GetTT(), NX_TT_ODD_INTRADAY);
    EXPECT_TRUE(Shown(IDC_MS_BOARDLOT));
    EXPECT_EQ(ItemText(IDC_MS_UNIT), U8(u8"股數"));
    EXPECT_EQ(wnd->m_stcName.m_clrBack, GetColor(82));
    Click(IDC_MS_ODDLOT);
    EXPECT_EQ(wnd->GetTT(), NX_TT_ODD);
    EXPECT_EQ(ItemText(IDC_MS_UNIT), U8(u8"股數"));
    Click(IDC_MS_BOARDLOT);
    EXPECT_EQ(wnd->GetTT(), NX_TT_ODD_INTRADAY);
}

TEST_F(StockOddTest, TheBackgroundIsLightYellowWithTheIntradayPictureAboveTheBottom)
{
    ASSERT_NE(OpenOdd(1), nullptr);
    // The host gives the window room below its controls (the information
    // grid and the picture's height): the picture lies there.
    CRect rc, grid;
    wnd->GetDlgItem(IDC_MS_INFO)->GetWindowRect(&grid);
    wnd->ScreenToClient(&grid);
    wnd->GetClientRect(&rc);
    wnd->SetWindowPos(nullptr, 0, 0, rc.Width(), grid.bottom + 70, SWP_NOMOVE | SWP_NOZORDER);
    wnd->GetClientRect(&rc);
    EXPECT_EQ(PaintedAt(2, 2), GetColor(82));
    // The picture: 211 x 48, centred, 10 pixels above the bottom.
    EXPECT_NE(PaintedAt(rc.Width() / 2 - 100, -12), GetColor(82));
    EXPECT_EQ(PaintedAt(rc.Width() / 2 - 100, -5), GetColor(82));
    Click(IDC_MINI_SELL);
    EXPECT_EQ(PaintedAt(2, 2), GetColor(82));  // the side does not colour this window
    EXPECT_EQ(wnd->m_stcName.m_clrBack, GetColor(82));
    Click(IDC_MS_ODDLOT);
    EXPECT_EQ(PaintedAt(rc.Width() / 2 - 100, -12), GetColor(82));
}

TEST_F(StockOddTest, OddLotOrdersAreCashLimitOrdersInShares)
{
    ASSERT_NE(OpenOdd(1), nullptr);
    for (UINT id : {IDC_MS_CASH, IDC_MS_MARGIN, IDC_MS_SHORT, IDC_MS_PK_MARKET, IDC_MS_COND})
        EXPECT_FALSE(Enabled(id)) << id;
    Form("2330", 37, "1060", 'S');
    COrder o;
    ASSERT_TRUE(Build(o));
    EXPECT_EQ(o.nVol, 37);
    EXPECT_EQ(o.eTT, NX_TT_ODD_INTRADAY);
    EXPECT_EQ(o.eOT, NX_OT_CASH);
    EXPECT_EQ(o.eCond, NX_COND_ROD);
    EXPECT_FALSE(Enabled(IDC_MS_SELLFIRST));

    // The picker's market entry is no price kind in these sessions.
    wnd->SendMessage(WM_USER + 308, 2, reinterpret_cast<LPARAM>(wnd->m_ctrlSelP.GetSafeHwnd()));
    EXPECT_FALSE(ButtonChecked(IDC_MS_PK_MARKET));
    COrder limit;
    ASSERT_TRUE(Build(limit));
    EXPECT_EQ(limit.ePT, NX_PT_LIMIT);
    // Should the market kind be set anyway, the order is refused.
    wnd->SetPT(NX_PT_MARKET);
    COrder market;
    EXPECT_FALSE(Build(market));
    EXPECT_EQ(ui->BoxTexts(), std::vector<std::string>{U8(u8"請輸入商品價格")});

    wnd->SetPT(NX_PT_LIMIT);
    wnd->m_ctrlSelQ.SetValue(0);
    COrder none;
    EXPECT_FALSE(Build(none));
    EXPECT_EQ(ui->BoxTexts(), std::vector<std::string>{U8(u8"請輸入商品數量")});
}

TEST_F(StockOddTest, ASessionButtonWritesTheDefaultShares)
{
    CTPSettingType* t = deal->GetTradeSetting()->GetTPSettingType(NX_DEAL_STOCK);
    t->SetDefPieces(3);
    t->SetDefShares(200);
    ASSERT_NE(OpenOdd(1), nullptr);
    for (UINT id : {IDC_MS_ODDLOT, IDC_MS_BOARDLOT}) {
        wnd->m_ctrlSelQ.SetValue(5);
        Click(id);
        EXPECT_DOUBLE_EQ(wnd->m_ctrlSelQ.GetValue(), 200) << id;
    }
}

TEST_F(StockOddTest, TheDayTradePermissionCellStaysEmpty)
{
    ASSERT_NE(OpenOdd(1), nullptr);
    Type("2330");
    EXPECT_EQ(Cell(2, 0), "");
    EXPECT_EQ(Queries("eQuota2"), 0u);
}

}  // namespace
}  // namespace ministock
