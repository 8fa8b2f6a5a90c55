// How a send-and-wait dialog's wait ends when the order does not go through:
// a refusal ends it at once with the broker's reason on screen, and an order
// nobody answers with its time-out; either way the trader's close (OK, as the
// '+' keys give it, or the close button) closes the dialog there and then.
#include "WaitTestEnv.h"

#include "confirm/AuthWaitBase.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "vxcommon/UiScript.h"
#include "vxcommon/vxCommon.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include "support/OrderFill.h"

using namespace waittest;

namespace {

// The wait dialog's detail line as it stands when a box comes up over it.
HWND g_wait = nullptr;
std::string g_detail;
void ReadDetail(HWND, LPCSTR, UINT, LPCSTR)
{
    if (g_wait && IsWindow(g_wait)) g_detail = ItemText(g_wait, 651);
}

class EndOfWaitTest : public WaitEnv {
protected:
    void SetUp() override
    {
        WaitEnv::SetUp();
        vx::vxs::SetUserInfo(17, "1234");
        vx::vxs::SetUserInfo(18, "0");
        svc->stock.nValue[0] = 1;  // stock orders are confirmed, with the password row
        svc->stock.nValue[3] = 1;
        svc->AddAccount(3, "A3", "A3-overseas");
        ASSERT_EQ(deal->UpdateAccount("T1", 0), 1);
    }
};

COrder Emerging(const char* symbol)
{
    COrder o = LimitOrder(NX_DEAL_EMERGE, NX_TT_EMERGE, NX_BS_BUY, symbol, 1000, 120);
    o.strProdName = symbol;
    o.strTSID = "T1";
    o.strAccDeal = "A1";
    return o;
}

TEST_F(EndOfWaitTest, ARefusedOrUnansweredOrderEndsItsWaitWithItsReasonOrItsTimeOut)
{
    struct Case {
        const char* what;
        COrder order;
        vx::nxsim::Answer answer;
        const char8_t* detail;  // the reason on the detail line once the wait is over
        DWORD takes;            // ms of the platform clock from the send to the dialog's end
    };
    auto stock = [](const char* symbol, NX_TT tt = NX_TT_STOCK) {
        COrder o;
        StockOrder(o, symbol);
        o.eTT = tt;
        return o;
    };
    COrder fractional = LimitOrder(NX_DEAL_HK, static_cast<NX_TT>(102), NX_BS_BUY, "AAPL.US", 0, 232);  // the US market
    fractional.dVol = 0.25;
    fractional.Kind = NX_KIND_ODD;
    fractional.OddDP = 4;
    fractional.strProdName = "AAPL";
    fractional.strTSID = "T1";
    fractional.strAccDeal = "A3";
    vx::nxsim::Answer refusal;
    refusal.errorCode = 7777;
    refusal.errorNo = "7777";
    refusal.errorMsg = "餘額不足";  // Big5, as the broker sends it
    vx::nxsim::Answer never;
    never.mode = vx::nxsim::Answer::Never;
    const Case cases[] = {
        {"a refused send", stock("2330.TW"), refusal, u8"餘額不足(7777)", 0},
        {"an unanswered send", stock("2330.TW"), never, u8"請主動查詢委託情況或聯絡營業員", 120000},
        // (A symbol nobody knows has no lot: the send road refuses it before
        // any wait, as board lots of it would be no quantity.)
        {"an emerging stock refused", Emerging("6741.TE"), refusal, u8"餘額不足(7777)", 0},
        {"a fixed-price session order refused", stock("2330.TW", NX_TT_FIXED), refusal, u8"餘額不足(7777)", 0},
        // The broker books a fixed amount as given; this one's symbol is halted.
        {"a fixed amount of a halted symbol", fractional, {}, u8"商品暫停交易(8106)", 0},
    };
    svc->halted.insert("AAPL.US");
    vx::SetBoxObserver(&ReadDetail);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vx::nxsim::Sim().SetAnswer("", c.answer);
        vx::UiScript ui;
        ui.AnswerWhen(U8(u8"確定"), IDYES);  // every question answered Yes
        g_detail.clear();
        int waits = 0;
        bool closedByOK = false;
        auto act = [&](HWND h) {
            if (vx::GetWindowTextUtf8(h).rfind(U8(u8"委託確認"), 0) == 0) {
                TypePasswordAndConfirm(h, "1234");
                return;
            }
            // The wait dialog at its first idle moment: the trader presses OK.
            ++waits;
            g_wait = h;
            g_detail = ItemText(h, 651);
            auto* wait = static_cast<CAuthWaitBase*>(CDialog::FromHandleDialog(h));
            ASSERT_NE(wait, nullptr);
            vx::PressButton(h, IDOK);
            if (!wait->IsFinished()) return;  // still waiting: OK does nothing, the time-out ends it
            closedByOK = wait->IsResultShown() != 0;
            if (!closedByOK) vx::PressButton(h, 8);  // what is left to close it
        };
        ui.OnDialog(act).OnDialog(act);
        COrder o = c.order;
        int result = -1;
        const DWORD start = GetTickCount();
        deal->SendOrder(&o, AUTH_NEW, &result, CWnd::FromHandle(host), CWnd::FromHandle(host), 0);
        g_wait = nullptr;
        EXPECT_EQ(waits, 1);
        EXPECT_EQ(g_detail, U8(c.detail));
        EXPECT_EQ(GetTickCount() - start, c.takes);
        EXPECT_EQ(closedByOK, c.takes == 0);  // a refusal: the trader's OK closed it
        vx::PumpMessages();
    }
    vx::SetBoxObserver(nullptr);
}

}  // namespace
