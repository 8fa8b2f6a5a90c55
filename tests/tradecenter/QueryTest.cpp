// The trade center's queries: caches and their keys, trade-service notices
// marking lists stale, the 200 ms poll, holdings and open interest, general
// queries, conditional orders of one order and the progress dialog.
#include "TradeCenterEnv.h"

#include "frame/DealRecords.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"

#include <cstring>

using namespace tctest;
using vx::nxsim::Answer;

namespace {

// Every test here runs with the query side switched off until it calls SetQueryData(1). A test
// that wants the poll to send anything must also register a window with AddNotifyWnd.
class QueryTest : public TradeCenterEnv
{
protected:
    void SetUp() override
    {
        TradeCenterEnv::SetUp();
        // The simulated broker sends its own notices to this window. Without it an accepted order
        // or a fill would mark no list stale, and PollingWaitsForARegisteredWindow would have
        // nothing to poll for. It needs tc, so the base SetUp must have run first.
        Sim().noticeWnd = tc->GetSafeHwnd();
    }
    // Kinds of the requests the broker saw from index from on.
    std::vector<std::string> KindsFrom(size_t from) const
    {
        // Callers take Requests().size() just before the step they check and pass it as from, so
        // orders sent earlier do not show up among the kinds.
        std::vector<std::string> out;
        for (size_t i = from; i < vx::nxsim::Sim().Requests().size(); ++i)
            out.push_back(vx::nxsim::Sim().Requests()[i].kind);
        return out;
    }
    // The notice lives on this stack frame, so it has to be sent, not posted: the trade center has
    // handled it when this returns, and the caller can read the stale flags at once.
    void Notice(int kind, const char* tsid, int market, int code = 0, uint8_t flag = 0)
    {
        NXP_TS_NOTICE n;
        std::memset(&n, 0, sizeof n);
        NXPSetText(n.szTSID, tsid);
        n.nMarket = market;
        n.nCode = code;
        n.bFlag = flag;
        ::SendMessage(tc->GetSafeHwnd(), NXP_WM_TSNOTICE, static_cast<WPARAM>(kind), reinterpret_cast<LPARAM>(&n));
    }
    // Puts orders in the book: two stock orders (one filled in part), one futures order.
    void FillBook()
    {
        // The broker numbers orders as they arrive, so these become A0001, A0002 and A0003. The
        // fill of 1000 takes part of the 3000 shares of A0001.
        COrder a = StockOrder(), b = StockOrder(2000), f = FutOrder();
        ASSERT_EQ(Send({&a}), 1);
        ASSERT_EQ(Send({&b}), 1);
        ASSERT_EQ(Send({&f}), 1);
        vx::PumpMessages();
        ASSERT_TRUE(Sim().Fill("TS1", "A0001", 1000, 1065.0));
        vx::PumpMessages();
        // The answers to the three sends have been recorded by now. Dropping them lets a test
        // count only its own results.
        results.clear();
    }
};

TEST_F(QueryTest, QueryDataFillsTheCachesAndTellsRegisteredWindows)
{
    FillBook();
    ASSERT_EQ(tc->AddNotifyWnd(host), 1);
    size_t from = Sim().Requests().size();
    // Switching the queries on asks for everything at once, without waiting for a poll: orders and
    // fills of the stock account A1, then the same for the futures account A2.
    EXPECT_EQ(tc->SetQueryData(1), 1);
    EXPECT_EQ(KindsFrom(from), (std::vector<std::string>{"QueryAll", "QueryMatch", "TFXQueryAll", "TFXQueryMatch"}));
    EXPECT_STREQ(Sim().Requests()[from].account.AccID(), "A1");
    EXPECT_STREQ(Sim().Requests()[from + 2].account.AccID(), "A2");
    vx::PumpMessages();
    // The pairs come in the order of the requests. wParam is 0 for the two stock queries and 1 for
    // the two futures queries; lParam is 1 for an order list and 4 for a list of fills.
    EXPECT_EQ(queries, (std::vector<std::pair<WPARAM, LPARAM>>{{0, 1}, {0, 4}, {1, 1}, {1, 4}}));
    // Caches 0 and 1 hold stock orders and stock fills, cache 2 futures orders. Cache 3, the
    // futures fills, is checked in the polling test.
    EXPECT_EQ(tc->GetCache(0).GetCount(), 2);
    EXPECT_EQ(tc->GetCache(1).GetCount(), 1);
    EXPECT_EQ(tc->GetCache(2).GetCount(), 1);
    void* p = nullptr;
    // A key joins a leading number, the symbol and the order number with dashes. The futures key
    // has one more, empty, part before its order number.
    EXPECT_TRUE(tc->GetCache(0).Lookup("0-2330.TW-A0001", p));
    EXPECT_TRUE(tc->GetCache(2).Lookup("5-TXFA7--A0003", p));

    CPtrArray out;
    // GetQueryData appends to the array and does not clear it, so the sizes below add up: 2 stock
    // orders, still 2, then 3 with the one fill that the fourth argument 1 asks for.
    EXPECT_EQ(tc->GetQueryData(&out, "", NX_DEAL_STOCK, 0, "2330.TW"), 1);
    EXPECT_EQ(out.GetSize(), 2);
    // A query that matches nothing still returns 1; only the unchanged size shows it.
    EXPECT_EQ(tc->GetQueryData(&out, "A9", NX_DEAL_EMERGE, 0, "2330.TW"), 1);
    EXPECT_EQ(out.GetSize(), 2);  // nothing of another account
    EXPECT_EQ(tc->GetQueryData(&out, "A1", NX_DEAL_STOCK, 1, "2330.TW"), 1);
    EXPECT_EQ(out.GetSize(), 3);
    EXPECT_EQ(tc->GetQueryData(&out, "", NX_DEAL_STOCK, 0, ""), 1);
    EXPECT_EQ(out.GetSize(), 3);  // only orders without a symbol id
    // 0 means the question itself was not accepted: this deal type here, a null array in the next
    // line.
    EXPECT_EQ(tc->GetQueryData(&out, "", NX_DEAL_FUTURE_M, 0, "TXFA7"), 0);
    EXPECT_EQ(tc->GetQueryData(nullptr, "", NX_DEAL_STOCK, 0, ""), 0);
    // The orders in the array belong to the caller. CPtrArray frees only its own pointer storage,
    // so each one is deleted here as the COrder it is.
    for (INT_PTR i = 0; i < out.GetSize(); ++i) delete static_cast<COrder*>(out[i]);

    // An error answer keeps what the cache had.
    Answer error;
    error.errorCode = 9001;
    Sim().SetAnswer("QueryAll", error);
    // The return value says only that the query went out. The error arrives with the messages
    // pumped next.
    EXPECT_EQ(tc->QueryStockOrder(), 1);
    vx::PumpMessages();
    EXPECT_EQ(tc->GetCache(0).GetCount(), 2);
}

TEST_F(QueryTest, NoticesMarkListsStaleForTheActiveServiceOnly)
{
    // The first round of queries is answered before the table starts, so its requests and answers
    // do not mix with those of the first case.
    ASSERT_EQ(tc->SetQueryData(1), 1);
    vx::PumpMessages();
    // The two last columns serve twice: as the stale flags expected right after the notice, and as
    // the choice of queries the next poll must send. Kind 0 counts only with code 300 and kind 1
    // only with its flag set; for the other kinds that work, market 1 means stock and 2 futures.
    struct Case {
        const char* what;
        int kind;
        const char* tsid;
        int market, code;
        uint8_t flag;
        int stock, futures;
    } const cases[] = {
        {"every list changed", 0, "TS1", 0, 300, 0, 1, 1},
        {"another code", 0, "TS1", 0, 299, 0, 0, 0},
        {"another service", 0, "TS2", 0, 300, 0, 0, 0},
        {"TSID compared with case", 0, "ts1", 0, 300, 0, 0, 0},
        {"fill without its flag", 1, "TS1", 1, 0, 0, 0, 0},
        {"stock fill", 1, "TS1", 1, 0, 1, 1, 0},
        {"futures order accepted", 4, "TS1", 2, 0, 0, 0, 1},
        {"stock order changed", 5, "TS1", 1, 0, 0, 1, 0},
        {"unknown market", 5, "TS1", 3, 0, 0, 0, 0},
        {"kind 2", 2, "TS1", 1, 300, 1, 0, 0},
    };
    ASSERT_EQ(tc->AddNotifyWnd(host), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Notice(c.kind, c.tsid, c.market, c.code, c.flag);
        EXPECT_EQ(tc->IsStockStale(), c.stock);
        EXPECT_EQ(tc->IsFutOptStale(), c.futures);
        size_t from = Sim().Requests().size();
        // One poll period. A stale list is queried in it, and a list that is not stale must cause
        // no request.
        clock->Advance(200);
        std::vector<std::string> want;
        if (c.stock) want = {"QueryAll", "QueryMatch"};
        // When both lists are stale the stock queries come first, so the first case expects four
        // kinds in this order.
        if (c.futures) want.insert(want.end(), {"TFXQueryAll", "TFXQueryMatch"});
        EXPECT_EQ(KindsFrom(from), want);
        // The poll has taken both marks back, so the next case starts with neither list stale.
        EXPECT_EQ(tc->IsStockStale() + tc->IsFutOptStale(), 0);
    }

    // Switched off: notices change nothing.
    ASSERT_EQ(tc->SetQueryData(0), 1);
    // The same notice raised both flags in the first case of the table.
    Notice(0, "TS1", 0, 300);
    EXPECT_EQ(tc->IsStockStale(), 0);
}

TEST_F(QueryTest, PollingWaitsForARegisteredWindow)
{
    ASSERT_EQ(tc->SetQueryData(1), 1);
    vx::PumpMessages();
    // The broker's own notices: a new futures order, then a fill of it.
    COrder f = FutOrder();
    ASSERT_EQ(Send({&f}), 1);
    vx::PumpMessages();
    EXPECT_EQ(tc->IsFutOptStale(), 1);
    EXPECT_EQ(tc->IsStockStale(), 0);
    size_t from = Sim().Requests().size();
    // Five poll periods pass without a request.
    clock->Advance(1000);
    EXPECT_TRUE(KindsFrom(from).empty());  // nobody to tell: the lists stay stale
    EXPECT_EQ(tc->IsFutOptStale(), 1);
    ASSERT_EQ(tc->AddNotifyWnd(host), 1);
    // The mark was kept, so the first poll after the registration asks for the futures lists
    // without a new notice.
    clock->Advance(200);
    EXPECT_EQ(KindsFrom(from), (std::vector<std::string>{"TFXQueryAll", "TFXQueryMatch"}));
    EXPECT_EQ(tc->GetCache(2).GetCount(), 1);
    // The futures order is the first order of this test, so here its number is A0001. One of its 3
    // lots is filled, which gives cache 3 its single entry.
    ASSERT_TRUE(Sim().Fill("TS1", "A0001", 1, 23010));
    clock->Advance(200);
    EXPECT_EQ(tc->GetCache(3).GetCount(), 1);
}

TEST_F(QueryTest, HoldingsAndOpenInterestAreListedThenFreed)
{
    NXP_HOLDING h;
    std::memset(&h, 0, sizeof h);
    NXPSetText(h.szSymbol, "2330");
    // The record is copied into the lists, so h can be changed and used again for the overseas
    // holding. The three lists get 2, 1 and 3 rows, so that a mix-up between them shows in the
    // counts.
    svc->holdings = {h, h};
    NXPSetText(h.szSymbol, "AAPL");
    svc->hkHoldings = {h};
    NXP_TFX_QUERYOI_REC oi;
    std::memset(&oi, 0, sizeof oi);
    NXPSetText(oi.szSymbol, "TXFA7");
    oi.nVol = 2;
    svc->openInterest = {oi, oi, oi};
    ASSERT_EQ(tc->AddNotifyWnd(host), 1);
    size_t from = Sim().Requests().size();
    EXPECT_EQ(tc->QueryStockHolding(), 1);
    EXPECT_EQ(tc->QueryHoldingHK(), 1);
    EXPECT_EQ(tc->QueryFutOptOI(), 1);
    EXPECT_EQ(KindsFrom(from), (std::vector<std::string>{"QueryHolding", "HKQueryHolding", "TFXQueryOI"}));
    EXPECT_STREQ(Sim().Requests()[from].account.AccID(), "A1");
    EXPECT_STREQ(Sim().Requests()[from + 1].account.AccID(), "A3");  // the overseas account
    EXPECT_STREQ(Sim().Requests()[from + 2].account.AccID(), "A2");
    vx::PumpMessages();
    // These are the copies the fixture took during each message; the trade center's own lists are
    // not touched after it.
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0].size(), 2u);
    EXPECT_EQ(lists[1].size(), 1u);
    EXPECT_EQ(lists[2].size(), 3u);
    // Only the start of the symbol is checked, so a suffix added to it would pass.
    EXPECT_EQ(lists[2][0].strProdID.Find("TXFA7"), 0);
    EXPECT_EQ(tc->QueryHKBalance("A3", askerWnd, 0), 0);
}

TEST_F(QueryTest, GeneralQueriesAnswerWithTheirSequence)
{
    svc->queries["eQuota2"] = "<Result/>";
    CComPtr<ITSParam> param;
    ASSERT_TRUE(NXPCreateTSParam(&param));
    CString uid, acc("A1");
    // The sequence number returned here comes back in the result, which is how an asker with
    // several open queries tells the answers apart.
    int seq = tc->QueryGenAPI(askerWnd, "eQuota2", param, 1, uid, acc);
    ASSERT_GE(seq, 0);
    EXPECT_STREQ(Sim().Requests().back().account.AccID(), "A1");
    // A name the service does not know is still sent and gets a number. The refusal comes later,
    // as a result with status 1.
    int unknown = tc->QueryGenAPI(askerWnd, "eNothing", param, 1, uid, acc);
    Sim().SetAnswer("eSlow", [] { Answer a; a.mode = Answer::Never; return a; }());
    int slow = tc->QueryGenAPI(askerWnd, "eSlow", param, -1, uid, acc);
    vx::PumpMessages();
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].genSeq, seq);
    EXPECT_EQ(results[0].genStatus, 0);
    EXPECT_EQ(results[0].genText, "<Result/>");
    EXPECT_EQ(results[0].genName, "eQuota2");
    EXPECT_EQ(results[1].genSeq, unknown);
    EXPECT_EQ(results[1].genStatus, 1);
    // At 60 seconds the open query is reported like a refused one, with status 1 and its own
    // number.
    clock->Advance(60000);
    ASSERT_EQ(results.size(), 3u);
    EXPECT_EQ(results[2].genSeq, slow);
    EXPECT_EQ(results[2].genStatus, 1);  // no answer in time

    Sim().SetAnswer("eQuota2", [] { Answer a; a.mode = Answer::RefuseMake; return a; }());
    // When the request cannot even be made, the caller gets -1 at once; valid numbers start at 0.
    EXPECT_EQ(tc->QueryGenAPI(askerWnd, "eQuota2", param, 1, uid, acc), -1);
}

TEST_F(QueryTest, ConditionalOrdersOfOneOrderComeWithTheAnswer)
{
    NXP_QUERYIORDER_RECORD row;
    std::memset(&row, 0, sizeof row);
    svc->conditional = {row, row};
    COrder o = StockOrder();
    o.strOID = "O00000001";
    ITSResult* seen = nullptr;
    int rows = -1;
    // This takes the place of the fixture's recorder, so results stays empty in this test. The
    // lambda refers to locals of the test, and TearDown removes it after they are gone but before
    // the manager ends.
    g_onMessage = [&](const Received& r) {
        if (r.hwnd != asker || r.msg != WM_TC_RESULT) return;
        // For this query wParam is the result object itself, not one of the TC_RESULT codes. Its
        // rows are counted while the message is being handled; afterwards the pointer is only
        // compared with null.
        seen = reinterpret_cast<ITSResult*>(r.wParam);
        CComPtr<ITSResultQueryIOrder> view;
        if (NXPResult_QueryIOrder(seen, &view)) rows = view->GetCount();
    };
    ASSERT_EQ(tc->QueryWisdomNotify(&o, askerWnd), 1);
    EXPECT_EQ(Sim().Requests().back().kind, "QueryIOrder");
    vx::PumpMessages();
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(rows, 2);
    // An order without an account, an overseas order and a null order are each turned down with 0.
    COrder noAccount = o;
    noAccount.strAccDeal.Empty();
    EXPECT_EQ(tc->QueryWisdomNotify(&noAccount, askerWnd), 0);
    noAccount = o;
    noAccount.eType = NX_DEAL_HK;
    EXPECT_EQ(tc->QueryWisdomNotify(&noAccount, askerWnd), 0);
    EXPECT_EQ(tc->QueryWisdomNotify(nullptr, askerWnd), 0);
}

// The least account manager the progress dialog can work with: it offers the given ids and answers
// 0 to the rest. It keeps bare pointers, so the strings must outlive it; the test uses literals.
struct Ids : IAccountMgr {
    std::vector<const char*> ids;
    int GetState() override { return 0; }
    int GetAccount(CString&, LPCSTR) override { return 0; }
    int GetAccountList(CStringArray& arr) override
    {
        for (const char* id : ids) arr.Add(id);
        return 1;
    }
};

TEST_F(QueryTest, ProgressDialogEndsOnTheResultOrItsTimeOut)
{
    svc->queries["eDayTrade"] = "<Ok/>";
    CComPtr<ITSParam> param;
    ASSERT_TRUE(NXPCreateTSParam(&param));
    Ids ids;
    ids.ids = {"A123456789", "B987654321"};
    // Presses the dialog's button 743 as a user would. The same button starts and stops: the first
    // click sends the query, a second takes it back, a third sends it again. SendMessage returns
    // after the click has been handled.
    auto click = [](HWND dlg) {
        ::SendMessage(dlg, WM_COMMAND, MAKEWPARAM(743, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dlg, 743)));
    };
    // Answered: the result goes on to the window that asked; the dialog ends with 1.
    Sim().SetAnswer("eDayTrade", [] { Answer a; a.delayMs = 500; return a; }());
    {
        vx::UiScript script;
        script.OnDialog([&](HWND dlg) { click(dlg); });
        // The call returns only once the dialog has ended, so the click has to come from the
        // script's callback.
        EXPECT_EQ(tc->QueryGenAPIMenuDB(askerWnd, nullptr, "eDayTrade", param, 1, &ids, "Day trade"), 1);
    }
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].genStatus, 0);
    EXPECT_EQ(results[0].genText, "<Ok/>");
    EXPECT_EQ(Sim().Requests().back().name, "eDayTrade");

    // No answer: the trade center's time-out ends it the same way.
    Sim().SetAnswer("eDayTrade", [] { Answer a; a.mode = Answer::Never; return a; }());
    {
        vx::UiScript script;
        script.OnDialog([&](HWND dlg) { click(dlg); });
        // 1 means the dialog ended on a result, whatever its outcome. The time-out is a result
        // with status 1.
        EXPECT_EQ(tc->QueryGenAPIMenuDB(askerWnd, nullptr, "eDayTrade", param, 1, &ids, "Day trade"), 1);
    }
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1].genStatus, 1);

    // Started, stopped, started again, then closed: both queries are taken back.
    size_t from = Sim().Requests().size();
    {
        vx::UiScript script;
        script.OnDialog([&](HWND dlg) {
            click(dlg);
            click(dlg);
            click(dlg);
            ::SendMessage(dlg, WM_CLOSE, 0, 0);
        });
        EXPECT_EQ(tc->QueryGenAPIMenuDB(askerWnd, nullptr, "eDayTrade", param, 1, &ids, "Day trade"), IDCANCEL);
    }
    // Three clicks make two requests, because the middle one only stops the first. WM_CLOSE then
    // takes back the second.
    ASSERT_EQ(Sim().Requests().size(), from + 2);
    EXPECT_TRUE(Sim().Requests()[from].abandoned);
    EXPECT_TRUE(Sim().Requests()[from + 1].abandoned);
    // This goes past the 60 second time-out: a query taken back must not report one afterwards.
    clock->Advance(61000);
    EXPECT_EQ(results.size(), 2u);
    EXPECT_EQ(tc->GetPendingCount(), 0);

    // Ended from outside while its query runs (the host closes it): the query
    // goes with it, and its late answer reaches nobody.
    Sim().SetAnswer("eDayTrade", [] { Answer a; a.delayMs = 5000; a.lateAfterAbandon = true; return a; }());
    {
        vx::UiScript script;
        script.OnDialog([&](HWND dlg) {
            click(dlg);
            ::EndDialog(dlg, IDCANCEL);
        });
        // EndDialog ends the dialog without a WM_CLOSE, so the query must be taken back on this
        // way out too.
        EXPECT_EQ(tc->QueryGenAPIMenuDB(askerWnd, nullptr, "eDayTrade", param, 1, &ids, "Day trade"), IDCANCEL);
    }
    EXPECT_EQ(tc->GetPendingCount(), 0);
    EXPECT_TRUE(Sim().Requests().back().abandoned);
    // The broker delivers its answer at 5 seconds although the request was abandoned, and the
    // time-out would fall due at 60. Neither may reach the asking window.
    clock->Advance(61000);
    EXPECT_EQ(results.size(), 2u);

    // Without an account manager, or without a window to answer to, the call returns 0.
    EXPECT_EQ(tc->QueryGenAPIMenuDB(askerWnd, nullptr, "eDayTrade", param, 1, nullptr, ""), 0);
    EXPECT_EQ(tc->QueryGenAPIMenuDB(nullptr, nullptr, "eDayTrade", param, 1, &ids, ""), 0);
}

}  // namespace
