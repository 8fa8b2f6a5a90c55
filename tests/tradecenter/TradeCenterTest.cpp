// The trade center's request tracking: answers by kind, errors, time-outs,
// sequence numbers, the direct-road prompt and the end of its requests.
#include "TradeCenterEnv.h"

#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"

#include <cmath>

using namespace tctest;
using vx::nxsim::Answer;

namespace {

class TradeCenterTest : public TradeCenterEnv
{
};

// The other fields keep their defaults, so the answer carries no error unless the caller adds one.
Answer Mode(Answer::Mode m, DWORD delay = 0)
{
    Answer a;
    a.mode = m;
    a.delayMs = delay;
    return a;
}

TEST_F(TradeCenterTest, AnswersReachTheAskingWindowByOutcome)
{
    // failed has one entry for each order sent, in the same order, so its length also checks how
    // many orders come back. A null firstText means the text is the deal manager's own and only
    // its error number is looked for.
    struct Case {
        const char* what;
        std::vector<COrder> orders;
        Answer answer;
        WPARAM wParam;
        std::vector<bool> failed;
        const char* firstText;  // action text of the first order
    };
    Answer error;
    // The deal manager has no text for this code, so the message must be made of the number and
    // text the broker sent.
    error.errorCode = 7777;
    error.errorNo = "E77";
    error.errorMsg = "boom";
    Answer known;
    // This code has a text of its own, which is used although the answer brings none.
    known.errorCode = 9003;
    const Case cases[] = {
        {"accepted", {StockOrder()}, Answer{}, TC_RESULT_PARSED, {false}, ""},
        {"one of two refused", {StockOrder(), StockOrder(1000, "ZZZZ")}, Answer{}, TC_RESULT_UNPARSED, {false, true}, ""},
        {"lone refusal is the answer's error", {StockOrder(1000, "ZZZZ")}, Answer{}, TC_RESULT_FAILED, {true},
         "Error Number:8101\nError Msg:商品代碼錯誤"},
        {"unknown error number", {FutOrder()}, error, TC_RESULT_FAILED, {true}, "Error Number:E77\nError Msg:boom"},
        {"known error number", {FutOrder()}, known, TC_RESULT_FAILED, {true}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        results.clear();
        // An answer stays set until it is replaced, so each case sets all the kinds that the table
        // can produce. Otherwise the error of one case would spill into the next.
        Sim().SetAnswer("NewOrder", c.answer);
        Sim().SetAnswer("TFXNewOrder", c.answer);
        Sim().SetAnswer("NewMultiOrder", c.answer);
        // The table is const, and Send needs orders it can point to and change.
        std::vector<COrder> orders = c.orders;
        std::vector<COrder*> ptrs;
        for (auto& o : orders) ptrs.push_back(&o);
        ASSERT_EQ(Send(ptrs), 1);
        vx::PumpMessages();
        ASSERT_EQ(results.size(), 1u);
        // One refusal among several orders gives TC_RESULT_UNPARSED, with only the refused order
        // marked. A lone refused order gives TC_RESULT_FAILED, because the broker answers the
        // whole request with an error.
        EXPECT_EQ(results[0].wParam, c.wParam);
        ASSERT_EQ(results[0].orders.size(), c.failed.size());
        // Bit 0x80 marks a failed order. For the pair with the symbol ZZZZ it must be clear in the
        // first order and set in the second.
        for (size_t i = 0; i < c.failed.size(); ++i)
            EXPECT_EQ((results[0].orders[i].dwOFT & 0x80) != 0, c.failed[i]) << i;
        if (c.wParam == TC_RESULT_FAILED) {
            EXPECT_EQ(results[0].orders[0].strStatusDesc, CString("委託失敗"));
            if (c.firstText) EXPECT_EQ(results[0].orders[0].strActionDesc, CString(c.firstText));
            else EXPECT_GE(results[0].orders[0].strActionDesc.Find(":9003\n"), 0);  // the deal manager's own text
        }
        // The caller's orders stay as they were: the request worked on copies.
        EXPECT_EQ(orders[0].dwOFT & 0x81, 0u);
        EXPECT_EQ(tc->GetPendingCount(), 0);
    }
    EXPECT_EQ(results[0].orders.size(), 1u);
}

TEST_F(TradeCenterTest, FailedOrdersAreShownInTheirMarketUnits)
{
    Answer error;
    error.errorCode = 7777;
    Sim().SetAnswer("NewMultiOrder", error);
    // Five markets in one list. The first order is a stock order, so the fixture's preparer makes
    // one NewMultiOrder of them, and its single error puts all five through the conversion for
    // display.
    COrder lots = StockOrder(3000), odd = StockOrder(300), emerge = StockOrder(500), fut = FutOrder(), hk = StockOrder(10);
    odd.eTT = NX_TT_ODD;
    emerge.eType = NX_DEAL_EMERGE;
    hk.eType = NX_DEAL_HK;
    hk.eTT = NX_TT_HK;
    ASSERT_EQ(Send({&lots, &odd, &emerge, &fut, &hk}), 1);
    vx::PumpMessages();
    ASSERT_EQ(results.size(), 1u);
    const auto& o = results[0].orders;
    ASSERT_EQ(o.size(), 5u);
    // 3000 shares are shown as 3 lots of 1000, while the 300 shares of the odd-lot order below
    // stay 300.
    EXPECT_EQ(o[0].nVol, 3);  // shares into board lots
    EXPECT_EQ(o[0].nDP, 2);
    EXPECT_EQ(o[1].nVol, 300);  // odd lots keep their shares
    EXPECT_EQ(o[2].nDP, 2);
    EXPECT_EQ(o[3].nDP, 3);
    EXPECT_EQ(o[4].nDP, 3);  // no overseas market of its trade type
}

TEST_F(TradeCenterTest, TimeOutTellsTheAskerOnceAndAbandonsTheRequest)
{
    Sim().SetAnswer("NewOrder", Mode(Answer::Never));
    COrder o = StockOrder(3000);
    ASSERT_EQ(Send({&o}), 1);
    EXPECT_EQ(tc->GetPendingCount(), 1);
    // One millisecond short of the limit: 59999 must bring nothing, and the next 1 the report.
    clock->Advance(59999);
    EXPECT_TRUE(results.empty());
    clock->Advance(1);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].wParam, TC_RESULT_FAILED);
    // The order may be live: of unknown state, not failed, and in the units
    // of a refusal's report.
    EXPECT_EQ(results[0].orders.at(0).strActionDesc, CString("狀態不明，請查詢委託"));
    EXPECT_EQ(results[0].orders[0].strStatusDesc, CString("作業逾時"));
    EXPECT_FALSE(results[0].orders[0].dwOFT & 0x80);
    EXPECT_EQ(results[0].orders[0].nVol, 3);
    EXPECT_EQ(results[0].orders[0].nDP, 2);
    // The request is given up on the broker's side as well as dropped from the tracking.
    EXPECT_TRUE(Sim().Requests().back().abandoned);
    EXPECT_EQ(tc->GetPendingCount(), 0);
    // Two more time-out periods bring no second report.
    clock->Advance(120000);
    EXPECT_EQ(results.size(), 1u);
}

TEST_F(TradeCenterTest, LateNoticeOfAnAbandonedRequestIsNotTakenForANewerOne)
{
    // The reply is due at 90 seconds, 30 seconds after the request has timed out. lateAfterAbandon
    // makes the broker deliver it all the same.
    Answer late = Mode(Answer::Reply, 90000);
    late.lateAfterAbandon = true;
    Sim().SetAnswer("NewOrder", late);
    COrder o = StockOrder();
    ASSERT_EQ(Send({&o}), 1);
    // The number is kept to see it come round again below.
    int first = tc->GetLastSeqNo();
    clock->Advance(60000);  // times out
    ASSERT_EQ(results.size(), 1u);
    // 1000 newer requests bring the numbering round to the old number again.
    Sim().SetAnswer("NewOrder", Mode(Answer::Never));
    // There are 1000 numbers, 0 to 999. The time-out has freed the first one, so the thousandth
    // new request gets it again and all 1000 are open together.
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(Send({&o}), 1);
    EXPECT_EQ(tc->GetLastSeqNo(), first);
    // 60 and 30 seconds make the 90 at which the old reply is due. It carries a number now in use
    // by another request, so the number alone must not decide whose answer it is.
    clock->Advance(30000);  // the old request's notice comes now
    EXPECT_EQ(results.size(), 1u);
    ASSERT_NE(tc->FindRequest(first), nullptr);  // the newer request still waits for its own answer
    clock->Advance(30000);
    // The newer requests were sent at 60 seconds and reach their limit at 120. That makes 1000
    // reports on top of the first one.
    EXPECT_EQ(results.size(), 1001u);  // every newer request timed out once
    EXPECT_EQ(tc->GetPendingCount(), 0);
}

TEST_F(TradeCenterTest, SequenceNumbersWrapAndSkipNumbersInUse)
{
    COrder o = StockOrder();
    Sim().SetAnswer("NewOrder", Mode(Answer::Never));
    // This request is never answered and holds number 1 for the rest of the test.
    ASSERT_EQ(Send({&o}), 1);
    EXPECT_EQ(tc->GetLastSeqNo(), 1);
    Sim().SetAnswer("NewOrder", Answer{});
    // Each of these is answered before the next is sent, so its number is free again and only 1
    // stays in use.
    for (int i = 2; i <= 999; ++i) {
        ASSERT_EQ(Send({&o}), 1);
        vx::PumpMessages();
    }
    EXPECT_EQ(tc->GetLastSeqNo(), 999);
    ASSERT_EQ(Send({&o}), 1);
    // After 999 the count goes on at 0, not at 1.
    EXPECT_EQ(tc->GetLastSeqNo(), 0);
    vx::PumpMessages();
    ASSERT_EQ(Send({&o}), 1);
    EXPECT_EQ(tc->GetLastSeqNo(), 2);  // 1 is still outstanding
    vx::PumpMessages();

    // With every number in use the request is refused, not sent.
    Sim().SetAnswer("NewOrder", Mode(Answer::Never));
    while (tc->GetPendingCount() < 1000) ASSERT_EQ(Send({&o}), 1);
    size_t before = Sim().Requests().size();
    // The request is built before a number is looked for. That is why the broker's record grows by
    // one entry, which was never sent.
    EXPECT_EQ(Send({&o}), 0);
    EXPECT_FALSE(Sim().Requests().back().sent);
    EXPECT_EQ(Sim().Requests().size(), before + 1);
}

TEST_F(TradeCenterTest, NotSentRequestsAndEmptyRoads)
{
    vx::UiScript script;
    // One button for each of the two boxes expected: first for the empty list, then for the
    // unknown service.
    script.Answer(IDOK).Answer(IDOK);
    COrderList empty;
    EXPECT_EQ(tc->SendOrder(empty, AUTH_NEW, nullptr, askerWnd), 0);
    COrder far = StockOrder();
    far.strTSID = "NOPE";
    EXPECT_EQ(Send({&far}), 0);
    ASSERT_EQ(script.BoxTexts().size(), 2u);
    EXPECT_EQ(script.BoxTexts()[0], U8(u8"下單錯誤 (系統錯誤-無交易單)"));
    EXPECT_EQ(script.BoxTexts()[1], U8(u8"下單錯誤 (系統錯誤-無法取得交易券商資料)"));
    EXPECT_EQ(tc->SendOrder(static_cast<COrder*>(nullptr), AUTH_NEW, nullptr, askerWnd), 0);

    COrder o = StockOrder();
    Sim().SetAnswer("NewOrder", Mode(Answer::RefuseSend));
    int last = tc->GetLastSeqNo();
    EXPECT_EQ(Send({&o}), 0);
    // The number is taken before the request is sent and is not given back when the send fails.
    // Nothing stays tracked under it.
    EXPECT_EQ(tc->GetLastSeqNo(), last + 1);  // the number is used up
    EXPECT_EQ(tc->GetPendingCount(), 0);

    // Without a result window the request is tracked, and nobody is told.
    Sim().SetAnswer("NewOrder", Answer{});
    COrderList one;
    one.Add(&o);
    // The last argument, the result window, is null. The request still has to be tracked so that
    // its answer can end it.
    ASSERT_EQ(tc->SendOrder(one, AUTH_NEW, nullptr, nullptr), 1);
    EXPECT_EQ(tc->GetPendingCount(), 1);
    vx::PumpMessages();
    EXPECT_EQ(tc->GetPendingCount(), 0);
    EXPECT_TRUE(results.empty());
}

TEST_F(TradeCenterTest, MarketOrdersOverFiftyLotsAskFirst)
{
    // In the cases that should not ask, the scripted button is cancel: a prompt that came up by
    // mistake would stop the send and show in sent as well as in asks.
    struct Case {
        const char* what;
        COrder order;
        AUTH_OPTION action;
        bool special;
        int button;
        int asks;
        int sent;
    };
    // The same 51 at market as in the first case; only the action differs, and a change does not
    // ask.
    COrder changeOrder = FutOrder(51, NX_PT_MARKET);
    const Case cases[] = {
        {"51 at market, cancelled", FutOrder(51, NX_PT_MARKET), AUTH_NEW, false, IDCANCEL, 1, 0},
        {"51 at market, confirmed", FutOrder(51, NX_PT_MARKET), AUTH_NEW, false, IDOK, 1, 1},
        {"51 at range market", FutOrder(51, NX_PT_RANGE_MARKET), AUTH_NEW, false, IDCANCEL, 1, 0},
        {"50 at market", FutOrder(50, NX_PT_MARKET), AUTH_NEW, false, IDCANCEL, 0, 1},
        {"51 limit", FutOrder(51, NX_PT_LIMIT), AUTH_NEW, false, IDCANCEL, 0, 1},
        {"a change", changeOrder, AUTH_CHANGE_VOL, false, IDCANCEL, 0, 1},
        {"special send", FutOrder(51, NX_PT_MARKET), AUTH_NEW, true, IDCANCEL, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vx::UiScript script;
        script.Answer(c.button);
        // Both orders are alike, so a case also shows how the list is counted. Two orders of 50
        // make 100 together and bring no prompt: the limit holds for each order, not for the sum.
        COrder a = c.order, b = c.order;
        EXPECT_EQ(Send({&a, &b}, c.action, c.special), c.sent);
        EXPECT_EQ(static_cast<int>(script.Boxes().size()), c.asks);  // once for the two orders
        // Delivers the results of the orders that were sent before the next case begins.
        vx::PumpMessages();
    }
}

TEST_F(TradeCenterTest, CancelAndTermEndOutstandingRequests)
{
    Sim().SetAnswer("NewOrder", Mode(Answer::Never));
    COrder o = StockOrder();
    ASSERT_EQ(Send({&o}), 1);
    int seq = tc->GetLastSeqNo();
    EXPECT_EQ(tc->CancelRequest(seq), 1);
    // The first cancel has removed the request, so the same number is unknown now.
    EXPECT_EQ(tc->CancelRequest(seq), 0);
    EXPECT_TRUE(Sim().Requests().back().abandoned);
    // Goes past the 60 second limit, so a time-out left running would show here.
    clock->Advance(61000);
    EXPECT_TRUE(results.empty());  // a cancelled request is the canceller's business

    for (int i = 0; i < 3; ++i) ASSERT_EQ(Send({&o}), 1);
    EXPECT_EQ(tc->GetPendingCount(), 3);
    // Term ends the three open requests at once, without waiting for their time-outs. TearDown
    // calls it again afterwards.
    mgr->Term();
    EXPECT_EQ(tc->GetPendingCount(), 0);
    for (size_t i = Sim().Requests().size() - 3; i < Sim().Requests().size(); ++i)
        EXPECT_TRUE(Sim().Requests()[i].abandoned);
}

TEST_F(TradeCenterTest, TheDealManagersRoadBuildsTheRequestOfTheWholeList)
{
    mgr->InstallSendPreparer();  // the fixture's own preparer out, the send road's in
    COrder a = StockOrder(), b = StockOrder(2000), c = StockOrder(1000, "ZZZZ");
    ASSERT_EQ(Send({&a, &b, &c}), 1);
    // The three orders go out as one request with three records, on the account the orders name.
    EXPECT_EQ(Sim().Requests().back().kind, "NewMultiOrder");
    EXPECT_EQ(Sim().Requests().back().records.size(), 3u);
    EXPECT_STREQ(Sim().Requests().back().account.AccID(), "A1");
    vx::PumpMessages();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].wParam, TC_RESULT_UNPARSED);
    ASSERT_EQ(results[0].orders.size(), 3u);
    // The answers are matched to the orders by position: the second accepted order carries the
    // second number, and the third, with the unknown symbol, is marked failed.
    EXPECT_EQ(results[0].orders[1].strOrderNo, CString("A0002"));
    EXPECT_TRUE(results[0].orders[2].dwOFT & 0x80);
}

TEST_F(TradeCenterTest, CancelsOfConditionalOrdersAreReadAsSuch)
{
    mgr->InstallSendPreparer();
    COrder a = StockOrder(), b = StockOrder();
    // With ChkUI at 1 the cancel goes out as IMultiCancelOrder instead of the cancel for ordinary
    // orders.
    a.ChkUI = b.ChkUI = 1;
    a.strOID = "I0001";  // b names no conditional order: refused
    ASSERT_EQ(Send({&a, &b}, AUTH_CANCEL), 1);
    EXPECT_EQ(Sim().Requests().back().kind, "IMultiCancelOrder");
    // The kind has to be read before the messages are pumped. Once the answer is in, the request
    // is no longer tracked and FindRequest has nothing to return.
    EXPECT_EQ(tc->FindRequest(tc->GetLastSeqNo())->m_nKind, TRK_IORDER_CANCEL);
    vx::PumpMessages();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].wParam, TC_RESULT_UNPARSED);
    ASSERT_EQ(results[0].orders.size(), 2u);
    EXPECT_EQ(results[0].orders[0].dwOFT & 0x80, 0u);
    EXPECT_TRUE(results[0].orders[1].dwOFT & 0x80);
}

TEST_F(TradeCenterTest, ItsOwnSendRefusesWhatNoOrderMayCarryWhateverPreparesTheRequest)
{
    // The fixture's preparer builds the request straight from the orders: the
    // door is the trade center's own.
    struct Case {
        const char* what;
        COrder order;
        const char8_t* box;
    };
    // Each order has one bad value and is sound otherwise, so the box text tells which check
    // stopped it.
    COrder nan = StockOrder(), negative = StockOrder(-1000), inf = FutOrder();
    nan.fPrice = std::nan("");
    inf.fPrice = HUGE_VAL;
    const Case cases[] = {
        {"a price of NaN", nan, u8"下單錯誤 (委託價格有誤)"},
        {"shares below zero", negative, u8"下單錯誤 (委託數量不可為負數)"},
        {"a futures price of infinity", inf, u8"下單錯誤 (委託價格有誤)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vx::UiScript script;
        // A request that has been built is counted even if it is never sent, so an unchanged count
        // shows that the order was stopped before the preparer ran.
        const size_t made = Sim().Requests().size();
        COrder o = c.order;
        EXPECT_EQ(Send({&o}), 0);
        EXPECT_EQ(Send({&o}, AUTH_NEW, true), 0);  // the special send too
        // One box for each of the two sends, with the same text both times.
        EXPECT_EQ(script.BoxTexts(), (std::vector<std::string>{U8(c.box), U8(c.box)}));
        EXPECT_EQ(Sim().Requests().size(), made);
        EXPECT_EQ(tc->GetPendingCount(), 0);
    }
}

// An order window of the library: an object bound to its window, as the
// compact windows, keyboard panels, order bar contexts and dialogs are, that
// counts the results it is told.
class AskingWindow : public CWnd
{
public:
    // The count is static because it is read after the window object has been deleted.
    static int s_told;
    BOOL Make(HWND parent) { return CreateEx(0, nullptr, "", WS_CHILD, 0, 0, 10, 10, parent, nullptr); }

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_TC_RESULT) {
            ++s_told;
            // A window that is told a general result owns it and must free it, even when it only
            // counts.
            if (wParam == TC_RESULT_GENAPI) delete reinterpret_cast<CGenAPIResult*>(lParam);
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};
int AskingWindow::s_told = 0;

TEST_F(TradeCenterTest, AWindowClosedBeforeItsAnswerIsToldNothingAndNothingStaysTracked)
{
    struct Case {
        const char* what;
        Answer answer;
        // Lets the table treat the three roads alike, although QueryGenAPI returns a sequence
        // number and the other two return 1.
        std::function<int(CWnd*)> ask;  // 1 when the request went out
    };
    Answer error = Mode(Answer::Reply, 5000);
    error.errorCode = 7777;
    CComPtr<ITSParam> param;
    ASSERT_TRUE(NXPCreateTSParam(&param));
    svc->queries["eQuota2"] = "<Info/>";
    auto order = [this](CWnd* w) {
        // The order and the list end with this lambda, long before the answer. The trade center
        // can rely only on its own copies.
        COrder o = StockOrder();
        COrderList one;
        one.Add(&o);
        return tc->SendOrder(one, AUTH_NEW, nullptr, w);
    };
    auto query = [&](CWnd* w) {
        CString uid, acc("A1");
        // 0 is a valid sequence number, so success is anything from 0 up.
        return tc->QueryGenAPI(w, "eQuota2", param, 1, uid, acc) >= 0 ? 1 : 0;
    };
    auto wisdom = [this](CWnd* w) {
        COrder o = StockOrder();
        o.strOID = "O00000001";
        return tc->QueryWisdomNotify(&o, w);
    };
    const Case cases[] = {
        {"an order answered late", Mode(Answer::Reply, 5000), order},
        {"an order refused late", error, order},
        {"an order never answered", Mode(Answer::Never), order},
        {"a general query answered late", Mode(Answer::Reply, 5000), query},
        {"a general query refused late", error, query},
        {"a general query never answered", Mode(Answer::Never), query},
        {"conditional orders answered late", Mode(Answer::Reply, 5000), wisdom},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sim().SetAnswer("", c.answer);
        // The counter is shared by all windows of the class and has to start at 0 in each case.
        AskingWindow::s_told = 0;
        auto* w = new AskingWindow;
        ASSERT_TRUE(w->Make(host));
        ASSERT_EQ(c.ask(w), 1);
        ASSERT_EQ(tc->GetPendingCount(), 1);
        // The CWnd destructor destroys the window too, so neither the handle nor the object is
        // there when the answer comes.
        delete w;  // closed, and its object gone, before the answer
        // What the answer would have handed the window is freed by the trade
        // center: the sanitizer build reports a general-query result left over.
        clock->Advance(5000);
        // The replies due after 5 seconds have come by now. Another 60 seconds takes the requests
        // that are never answered past their time-out.
        clock->Advance(60000);
        EXPECT_EQ(AskingWindow::s_told, 0);
        // Having nobody to tell must not keep the request: answered, refused or timed out, it
        // leaves the tracking.
        EXPECT_EQ(tc->GetPendingCount(), 0);
    }
    Sim().SetAnswer("", Answer{});
}

// The second add returns 0 and leaves a single entry, as one remove is enough to take the window
// off the list.
TEST_F(TradeCenterTest, NotifyWindowsAreListedOnce)
{
    HWND w = MakeRecorder();
    EXPECT_EQ(tc->AddNotifyWnd(w), 1);
    EXPECT_EQ(tc->AddNotifyWnd(w), 0);
    EXPECT_EQ(tc->RemoveNotifyWnd(w), 1);
    EXPECT_EQ(tc->RemoveNotifyWnd(w), 0);
}

}  // namespace
