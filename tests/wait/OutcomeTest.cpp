// What the send-and-wait dialogs tell of each order and of the send as a
// whole: an order keeps its own outcome in a batch the broker took in part,
// an order the answer says nothing of is of unknown state, a request the
// service would not take leaves its orders not sent, and the outcome int says
// which of these happened.
#include "WaitTestEnv.h"

#include "confirm/AuthConfirm.h"
#include "confirm/AuthWait2.h"
#include "confirm/AuthWaitParser.h"
#include "confirm/ConfirmGrid.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "requests/DealMgrSendDialogs.h"
#include "vxcommon/UiScript.h"
#include "vxcommon/vxCommon.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/MessageLoop.h"

#include <cstdio>

using namespace waittest;
using vx::nxsim::Answer;
using vx::nxsim::Sim;


class OutcomeTest : public WaitEnv {
protected:
    // Three orders in one batch request through the road's batch entry.
    struct Three {
        COrder o[3];
        CDealMgr::COrderList list;
        Three()
        {
            for (COrder& x : o) {
                StockOrder(x);
                list.Add(&x);
            }
        }
    };
    int RunBatch(Three& t)
    {
        ui.OnDialog([&](HWND h) {
            clock->Advance(20);  // the start timer: the batch goes out
            status = ItemText(h, 650);
            detail = ItemText(h, 651);
            if (IsWindowVisible(h)) vx::PressButton(h, 8);
        });
        return vx::send::Dialogs().wait2(t.list, CWnd::FromHandle(host), &outcome, AUTH_NEW, 1, "");
    }
    CComPtr<ITSResult> Answered(CComPtr<ITSRequest> req)
    {
        CComPtr<ITSResult> res;
        NXP_NOTIFYPARAM notify{host, NXP_WM_NOTIFY, 1};
        EXPECT_GE(req->Send(&notify), 0);
        vx::PumpMessages();
        req->GetResult(&res);
        return res;
    }
    vx::UiScript ui;
    int outcome = -1;
    std::string status, detail;
};

// The broker refuses one order of three and books the others.
TEST_F(OutcomeTest, EachOrderOfABatchKeepsItsOwnOutcome)
{
    svc->halted.insert("2317.TW");
    Three t;
    t.o[1].strProdID = "2317.TW";
    RunBatch(t);
    EXPECT_EQ(OrderEnd(t.o[0]), "accepted");
    EXPECT_EQ(OrderEnd(t.o[1]), "failed");
    EXPECT_EQ(OrderEnd(t.o[2]), "accepted");
    EXPECT_EQ(Utf8(t.o[0].strActionDesc), U8(u8"已送出"));
    EXPECT_NE(Utf8(t.o[1].strActionDesc).find("8106"), std::string::npos);
    EXPECT_EQ(status, U8(u8"委託已送出"));
    EXPECT_EQ(detail, U8(u8"2筆送出/1筆失敗/0筆未送出"));
    EXPECT_EQ(outcome, CDealMgr::SEND_SENT);
    EXPECT_EQ(svc->book.orders.size(), 2u);
}

TEST_F(OutcomeTest, AnswersWithFewerOrMoreRecordsThanOrders)
{
    struct Case {
        const char* what;
        int drop, extra;
        const char* last;  // the third order's outcome
        int outcome;
        const char8_t* status;
    };
    const Case cases[] = {
        {"one record short", 1, 0, "unknown", CDealMgr::SEND_UNKNOWN, u8"部分委託狀態不明"},
        {"one record more", 0, 1, "accepted", CDealMgr::SEND_SENT, u8"委託已送出"},
    };
    for (const Case& c : cases) {
        Answer a;
        a.dropRecords = c.drop;
        a.extraRecords = c.extra;
        Sim().SetAnswer("NewMultiOrder", a);
        const size_t booked = svc->book.orders.size();
        Three t;
        RunBatch(t);
        EXPECT_EQ(OrderEnd(t.o[0]), "accepted") << c.what;
        EXPECT_EQ(OrderEnd(t.o[1]), "accepted") << c.what;
        EXPECT_EQ(OrderEnd(t.o[2]), c.last) << c.what;
        EXPECT_EQ(outcome, c.outcome) << c.what;
        EXPECT_EQ(status, U8(c.status)) << c.what;
        EXPECT_EQ(svc->book.orders.size(), booked + 3) << c.what;  // the broker booked all three
    }
}

TEST_F(OutcomeTest, ABatchTheServiceWillNotTakeIsNotSentAndSaysSo)
{
    Answer refuse;
    refuse.mode = Answer::RefuseSend;
    Sim().SetAnswer("NewMultiOrder", refuse);
    Three t;
    EXPECT_EQ(RunBatch(t), IDABORT);
    for (const COrder& o : t.o) {
        EXPECT_EQ(OrderEnd(o), "not sent");
        EXPECT_EQ(Utf8(o.strActionDesc), U8(u8"未送出"));
    }
    EXPECT_EQ(outcome, CDealMgr::SEND_NOT_SENT);
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(u8"下單錯誤 (資料傳送失敗)")}));
    EXPECT_TRUE(svc->book.orders.empty());
}

// The host's SendOrder with one order on the confirmed road.
TEST_F(OutcomeTest, ASendTheServiceRefusesIsToldAndReturnsZero)
{
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    svc->stock.nValue[0] = 1;
    svc->stock.nValue[3] = 1;
    Answer refuse;
    refuse.mode = Answer::RefuseSend;
    Sim().SetAnswer("NewOrder", refuse);
    COrder o;
    StockOrder(o);
    ui.OnDialog([](HWND h) { TypePasswordAndConfirm(h, "1234"); });
    int result = -1;
    EXPECT_EQ(deal->SendOrder(&o, AUTH_NEW, &result, CWnd::FromHandle(host), CWnd::FromHandle(host), 0), 0);
    EXPECT_EQ(result, CDealMgr::SEND_NOT_SENT);
    EXPECT_EQ(OrderEnd(o), "not sent");
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(u8"下單錯誤 (資料傳送失敗)")}));
    EXPECT_TRUE(svc->book.orders.empty());
}

TEST_F(OutcomeTest, ARefusedOverseasChangeIsARefusal)
{
    COrder o;
    StockOrder(o, "0700.HK");
    o.eType = NX_DEAL_HK;
    o.strOrderNo = "A9999";  // not in the book
    NXP_CHANGEORDER_INFO rec{};
    std::snprintf(rec.szOrderNo, sizeof rec.szOrderNo, "A9999");
    rec.nChangeVol = 100;
    CComPtr<ITSRequest> req;
    ASSERT_TRUE(NXPRequest_HKChangeOrder(deal->GetTSObject(), &req, &rec));
    auto res = Answered(req);
    ASSERT_TRUE(res);
    authwait::COrderList list;
    list.Add(&o);
    CAuthWaitParser parser(list);
    int kind = 0;
    EXPECT_EQ(parser.ParseResult(AUTH_MODIFY, 0, res, &kind), 0);
    EXPECT_EQ(o.dwOFT & 0x80u, 0x80u);
    EXPECT_NE(Utf8(o.strActionDesc).find(U8(u8"查無此委託")), std::string::npos);
}

TEST_F(OutcomeTest, ARefusedConditionalCancelMarksItsOrderFailed)
{
    COrder a, b;
    StockOrder(a);
    StockOrder(b);
    a.strOID = "IO-1";
    NXP_IEXE_INFO recs[2] = {};
    std::snprintf(recs[0].szOID, sizeof recs[0].szOID, "IO-1");  // the second names no order: refused
    CComPtr<ITSRequest> req;
    ASSERT_TRUE(NXPRequest_IMultiCancelOrder(deal->GetTSObject(), &req, 2, recs));
    auto res = Answered(req);
    ASSERT_TRUE(res);
    authwait::COrderList list;
    list.Add(&a);
    list.Add(&b);
    CAuthWaitParser parser(list);
    int kind = 0;
    EXPECT_EQ(parser.ParseResult(AUTH_CANCEL, 1, res, &kind), 0);
    EXPECT_EQ(a.dwOFT & 0x80u, 0u);
    EXPECT_EQ(b.dwOFT & 0x80u, 0x80u);
    EXPECT_NE(Utf8(b.strActionDesc).find("8201"), std::string::npos);
}

// The road hands the credit type over before the dialog (and its list) exists.
TEST_F(OutcomeTest, TheConfirmationListGetsTheCreditType)
{
    COrder o;
    StockOrder(o);
    CAuthConfirm dlg(CWnd::FromHandle(host));
    dlg.SetCreditType(1);
    dlg.AddOrder(&o);
    int seen = -1;
    ui.OnDialog([&](HWND h) {
        if (auto* grid = dynamic_cast<CConfirmGrid*>(dlg.GetView())) seen = grid->GetCreditType();
        vx::PressButton(h, 8);
    });
    vxDoModal(&dlg, CWnd::FromHandle(host), 1, 0);
    EXPECT_EQ(seen, 1);
}
