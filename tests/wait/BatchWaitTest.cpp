// The batch send-and-wait dialog as the confirmed road runs it (through the
// road's dialog table): batches of equal group key, each prepared, sent and
// awaited on the simulated broker.
#include "WaitTestEnv.h"

#include "confirm/AuthWait2.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "requests/DealMgrSendDialogs.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"

#include <cstring>

using namespace waittest;

namespace {

struct Batch {
    std::vector<COrder> store;
    CDealMgr::COrderList list;
    explicit Batch(std::vector<int> keys)
    {
        store.resize(keys.size());
        for (size_t i = 0; i < keys.size(); ++i) {
            COrder& o = store[i];
            StockOrder(o);
            o.ShowConfirm = -1;  // the service decides, as for a new record
            if (keys[i] != kNoKey) o.varValue[3] = keys[i];
        }
        for (auto& o : store) list.Add(&o);
    }
    static constexpr int kNoKey = 1 << 30;
    std::string Text(size_t i) const { return Utf8(store[i].strActionDesc); }
    bool Failed(size_t i) const { return (store[i].dwOFT & 0x80) != 0; }
};

std::vector<size_t> RequestSizes()
{
    std::vector<size_t> sizes;
    for (const auto& r : vx::nxsim::Sim().Requests())
        if (r.sent) sizes.push_back(r.records.size());
    return sizes;
}

}  // namespace

class BatchWaitTest : public WaitEnv {
protected:
    // Runs the road's batch entry; the scripted user reads the result lines.
    int Run(Batch& b, int autoClose, const char* pwd = "")
    {
        ui.OnDialog([&](HWND h) {
            clock->Advance(20);  // the dialog's start timer: the batches go out
            status = ItemText(h, 650);
            detail = ItemText(h, 651);
            stayed = IsWindowVisible(h);
            if (stayed) vx::PressButton(h, 8);
        });
        auto& entry = vx::send::Dialogs().wait2;
        EXPECT_TRUE(static_cast<bool>(entry));
        return entry ? entry(b.list, CWnd::FromHandle(host), &outcome, AUTH_NEW, autoClose, pwd) : 0;
    }
    vx::UiScript ui;
    int outcome = 0;
    bool stayed = false;
    std::string status, detail;
};

TEST_F(BatchWaitTest, BatchesOfEqualKeyGoOutInListOrder)
{
    Batch b({0, 0, 0, 1, 1, 2});
    Run(b, 1, "1234");
    EXPECT_EQ(RequestSizes(), (std::vector<size_t>{3, 2, 1}));
    for (size_t i = 0; i < b.store.size(); ++i) {
        EXPECT_EQ(b.Text(i), U8(u8"已送出")) << i;
        EXPECT_EQ(CAuthWait2::GetGroupKey(&b.store[i]), 0) << i;
    }
    // Every batch carries the password the user confirmed.
    for (const auto& r : vx::nxsim::Sim().Requests()) {
        if (!r.sent) continue;
        EXPECT_STREQ(r.account.Password(), "1234");
    }
    EXPECT_FALSE(stayed);  // auto-close: nothing failed, the dialog went by itself
    EXPECT_EQ(outcome, CDealMgr::SEND_SENT);
    EXPECT_EQ(svc->book.orders.size(), 6u);
}

TEST_F(BatchWaitTest, ARefusedBatchIsMarkedAndTheNextOneStillGoesOut)
{
    Batch b({0, 1, 2});
    b.store[1].strProdID = "9999.TW";  // the service refuses an unknown symbol
    Run(b, 1);
    EXPECT_TRUE(stayed);  // held open: one order failed
    EXPECT_EQ(b.Text(0), U8(u8"已送出"));
    EXPECT_TRUE(b.Failed(1));
    EXPECT_NE(b.Text(1).find("8101"), std::string::npos);
    EXPECT_EQ(b.Text(2), U8(u8"已送出"));
    EXPECT_EQ(status, U8(u8"委託已送出"));
    EXPECT_EQ(detail, U8(u8"2筆送出/1筆失敗/0筆未送出"));
}

TEST_F(BatchWaitTest, ABatchWithoutAnAnswerIsOfUnknownStateAndNotCountedAsSent)
{
    Batch b({0, 1, 2});
    int ends = 0;
    g_onHostMessage = [&](const HostMsg& m) {
        // After the first batch's wait the broker stops answering.
        if (m.msg == WM_USER + 309 && m.wParam == 0 && ++ends == 1) {
            vx::nxsim::Answer never;
            never.mode = vx::nxsim::Answer::Never;
            vx::nxsim::Sim().SetAnswer("", never);
        }
    };
    ui.Answer(IDOK);  // the deal manager's time-out message
    Run(b, 1);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(b.Text(0), U8(u8"已送出"));
    EXPECT_EQ(b.Text(1), U8(u8"狀態不明，請查詢委託"));
    EXPECT_FALSE(b.Failed(1));
    EXPECT_EQ(b.Text(2), U8(u8"未送出"));
    EXPECT_EQ(b.store[2].nOrderStatus, -13);
    EXPECT_EQ(RequestSizes().size(), 2u);
    EXPECT_EQ(status, U8(u8"部分委託狀態不明"));
    EXPECT_EQ(detail, U8(u8"1筆送出/0筆失敗/1筆未送出/1筆狀態不明"));
}

TEST_F(BatchWaitTest, ANegativeKeyFailsItsBatchAndStillShowsTheResult)
{
    Batch b({0, -1, 2});
    Run(b, 1);
    EXPECT_TRUE(stayed);
    EXPECT_EQ(b.Text(0), U8(u8"已送出"));
    EXPECT_TRUE(b.Failed(1));
    EXPECT_EQ(b.Text(1), U8(u8"系統錯誤-內部資料錯誤"));
    EXPECT_EQ(b.Text(2), U8(u8"未送出"));
    EXPECT_EQ(RequestSizes(), (std::vector<size_t>{1}));
    EXPECT_EQ(detail, U8(u8"1筆送出/1筆失敗/1筆未送出"));
}

TEST_F(BatchWaitTest, OrdersWithoutAGroupKeyFormOneBatch)
{
    Batch b({Batch::kNoKey, Batch::kNoKey, 0});
    Run(b, 0);
    EXPECT_EQ(RequestSizes(), (std::vector<size_t>{3}));
    EXPECT_EQ(status, U8(u8"委託已送出"));
    EXPECT_EQ(detail, U8(u8"3筆送出"));
}
