// A conditional order from the board-lot form, placed before the open, in the
// session and after the close: the sheet, its confirmation and the request the
// broker receives carry the trading day the order goes to, written in full
// ("2027/03/08"), and a reserved order's notice names that day.
#include "StockTestEnv.h"

#include "frame/TradeService.h"
#include "grouporder/SmartAuthConfirmDlg.h"
#include "grouporder/SmartOrderDlg.h"
#include "nxproxy/NXProxy.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"

#include "support/ProcessZone.h"

#include <cstring>
#include <string>

namespace stocktest {
namespace {

class ConditionalDayTest : public StockCtxTest {
protected:
    void SetUp() override
    {
        StockCtxTest::SetUp();
        if (HasFatalFailure()) return;
        CTradeServiceDat* service = deal->GetTradeService("T1");
        ASSERT_NE(service, nullptr);
        for (INT_PTR i = 0; i < service->m_accounts.GetSize(); ++i) service->m_accounts[i]->nCondConsent = 1;
    }
    // On the sheet: a touch price at least 1000 on the shown page, then OK.
    static void TouchPriceOk(HWND dlg)
    {
        auto* sheet = dynamic_cast<CSmartOrderDlg*>(CDialog::FromHandleDialog(dlg));
        ASSERT_NE(sheet, nullptr);
        CWnd* page = sheet->GetActivePage();
        page->CheckDlgButton(732, BST_CHECKED);
        page->SetDlgItemText(711, "1000");
        vx::PressButton(dlg, IDOK);
    }
};

TEST_F(ConditionalDayTest, TheDatesAndTheNoticeNameTheDayTheOrderGoesTo)
{
    struct Case {
        int year, month, day, hour, minute;
        int date;
        const char* shown;
        bool reserved;  // not in the session: the order waits for it
    } const cases[] = {
        {2026, 12, 29, 6, 18, 20261229, "2026/12/29", true},  // before the open: today
        {2026, 12, 29, 14, 0, 20261230, "2026/12/30", true},  // after the close: the next trading day
        {2027, 3, 5, 14, 0, 20270308, "2027/03/08", true},    // a Friday's close: the Monday
        {2027, 3, 17, 6, 18, 20270317, "2027/03/17", true},
        {2027, 3, 17, 10, 0, 20270317, "2027/03/17", false},  // in the session: no notice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        clock->SetTime(vxtest::TaipeiMoment(c.year, c.month, c.day, c.hour, c.minute));
        ASSERT_NE(Show(520), nullptr);
        Form("2330", 1, "1060", 'B');
        vx::nxsim::Sim().Requests().clear();
        vx::UiScript ui;
        std::string sheetDate, confirmDate;
        ui.OnDialog([&sheetDate](HWND dlg) {
            TouchPriceOk(dlg);
            auto* sheet = dynamic_cast<CSmartOrderDlg*>(CDialog::FromHandleDialog(dlg));
            if (sheet) sheetDate = Utf8(sheet->m_tabTouchPrice.m_strHead[3]);
        });
        ui.OnDialog([&confirmDate](HWND dlg) {
            auto* confirm = dynamic_cast<CSmartAuthConfirmDlg*>(CDialog::FromHandleDialog(dlg));
            ASSERT_NE(confirm, nullptr);
            confirmDate = Utf8(confirm->m_strHead[3]);
            vx::PressButton(dlg, IDOK);
        });
        Click(IDC_TB_SMART);
        vx::PumpMessages();
        ASSERT_EQ(ui.Dialogs().size(), 2u);
        EXPECT_EQ(sheetDate, c.shown);
        EXPECT_EQ(confirmDate, c.shown);
        int sent = 0;
        for (const auto& r : vx::nxsim::Sim().Requests()) {
            if (r.kind != "IOrder") continue;
            ++sent;
            ASSERT_EQ(r.records.size(), 1u);
            ASSERT_EQ(r.records[0].size(), sizeof(NXP_IORDER_INFO));
            NXP_IORDER_INFO rec{};
            std::memcpy(&rec, r.records[0].data(), sizeof rec);
            EXPECT_EQ(rec.nBeginDate, c.date);
            EXPECT_EQ(rec.nEndDate, c.date);
        }
        EXPECT_EQ(sent, 1);
        if (c.reserved) {
            ASSERT_EQ(ui.Boxes().size(), 1u);
            EXPECT_EQ(ui.Boxes()[0].utf8, U8(u8"條件下單預約委託成功,請務必於") + c.shown +
                                              U8(u8"早上8:40後,再次查詢該筆委託狀態,若有問題請立即\r\n電洽客服中心或分公司"));
        } else {
            EXPECT_TRUE(ui.Boxes().empty());
        }
    }
}

// An order without a trading day keeps the notice's own words.
TEST_F(ConditionalDayTest, ANoticeWithoutADayKeepsTheNextTradingDay)
{
    COrder order;
    EXPECT_EQ(Utf8(GetReservedOrderNotice(&order)),
              U8(u8"條件下單預約委託成功,請務必於次一交易日早上8:40後,再次查詢該筆委託狀態,若有問題請立即\r\n"
                 u8"電洽客服中心或分公司"));
    order.DealTime = 20270308;
    EXPECT_NE(Utf8(GetReservedOrderNotice(&order)).find(U8(u8"請務必於2027/03/08早上8:40後")), std::string::npos);
}

}  // namespace
}  // namespace stocktest
