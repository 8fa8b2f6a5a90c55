// The simulated broker's books, driven the way the module drives the proxy: an
// order written by COrder's request writers, sent, answered with WM_USER+313 to
// the window and cookie it was given, and read back through the result views
// and COrder's imports.
#include "DealTestEnv.h"

#include "nxproxy/NXProxy.h"
#include "order/Order.h"
#include "vxsproxy/VXSSessions.h"
#include "win/MessageLoop.h"

#include "support/OrderFill.h"
#include "support/ProcessZone.h"

#include <cstring>

using namespace dealtest;
using vx::nxsim::Answer;

namespace {

class BookTest : public DealEnv
{
protected:
    void SetUp() override
    {
        DealEnv::SetUp();
        AddService("TS1", {1, 2});  // A1 stocks, A2 futures and options
        ASSERT_TRUE(NXPGetTSObject("TS1", &obj, nullptr));
    }
    void TearDown() override
    {
        obj.Release();
        DealEnv::TearDown();
    }

    // Sends the request with the host as notify window and waits (on the
    // manual clock) for its notice; the answer, or null when none came.
    CComPtr<ITSResult> Run(ITSRequest* req, LPARAM cookie = 41)
    {
        CComPtr<ITSResult> result;
        if (!req) return result;
        NXP_NOTIFYPARAM notify{host, NXP_WM_NOTIFY, cookie};
        Log().clear();
        EXPECT_GE(req->Send(&notify), 0);
        vx::PumpMessages();
        auto notices = Sent(NXP_WM_NOTIFY);
        if (notices.size() != 1 || notices[0].lParam != cookie || notices[0].hwnd != host) return result;
        EXPECT_TRUE(req->GetResult(&result));
        return result;
    }

    static COrder StockOrder()
    {
        COrder o = LimitOrder(NX_DEAL_STOCK, NX_TT_STOCK, NX_BS_BUY, "2330.TW", 3000, 1065.0);
        o.strAccDeal = "A1";
        return o;
    }

    CComPtr<ITSResult> NewOrder(COrder& o)
    {
        NXP_NEWORDER_INFO rec;
        EXPECT_EQ(o.ExportNewOrderReqData(rec), 1);
        CComPtr<ITSRequest> req;
        EXPECT_TRUE(NXPRequest_NewOrder(obj, &req, &rec));
        return Run(req);
    }

    // Kind 1 takes quantity off, 2 changes the price.
    CComPtr<ITSResult> Change(COrder& o, int32_t kind)
    {
        NXP_CHANGEORDER_INFO rec;
        EXPECT_EQ(o.ExportChangeOrderReqData(rec, 0), 1);
        std::memcpy(&rec, &kind, sizeof kind);
        CComPtr<ITSRequest> req;
        EXPECT_TRUE(NXPRequest_ChangeOrder(obj, &req, &rec));
        return Run(req);
    }

    CComPtr<ITSResult> Cancel(COrder& o)
    {
        NXP_CHANGEORDER_INFO rec;
        EXPECT_EQ(o.ExportChangeOrderReqData(rec, 1), 1);
        CComPtr<ITSRequest> req;
        EXPECT_TRUE(NXPRequest_DelMultiOrderAll(obj, &req, 1, &rec));
        return Run(req);
    }

    // The stock order (or fill) query of account A1, imported row by row.
    std::vector<COrder> Query(bool fills)
    {
        NXP_QUERY_INFO q{};
        q.nTT = 4;
        q.nValue8 = 1;
        q.nOrders = fills ? 0 : 1;
        CComPtr<ITSRequest> req;
        EXPECT_TRUE(fills ? NXPRequest_QueryMatch(obj, &req, &q) : NXPRequest_QueryAll(obj, &req, &q));
        NXP_ACCOUNT_INFO acc{};
        std::strcpy(acc.szAccID, "A1");
        EXPECT_GE(req->SetAccount(&acc), 0);
        CComPtr<ITSResult> res = Run(req);
        std::vector<COrder> out;
        if (!res) return out;
        EXPECT_EQ(res->GetErrorCode(), 0);
        NXP_FILTER_INFO none{};
        if (fills) {
            CComPtr<ITSResultQueryMatch> view;
            EXPECT_TRUE(NXPResult_QueryMatch(res, &view, &none));
            for (int i = 0; view && i < view->GetCount(); ++i) out.emplace_back().ImportMatchResData(*view->GetRecord(i));
        } else {
            CComPtr<ITSResultQueryOrder> view;
            EXPECT_TRUE(NXPResult_QueryAll(res, &view, &none));
            for (int i = 0; view && i < view->GetCount(); ++i) out.emplace_back().ImportQueryResData(*view->GetRecord(i));
        }
        return out;
    }

    // The same queries read as the overseas order list reads them: each row in
    // the overseas form of its record, imported row by row.
    std::vector<COrder> OverseasQuery(bool fills)
    {
        NXP_QUERY_INFO q{};
        q.nTT = 4;
        q.nValue8 = 1;
        q.nOrders = fills ? 0 : 1;
        CComPtr<ITSRequest> req;
        EXPECT_TRUE(fills ? NXPRequest_QueryMatch(obj, &req, &q) : NXPRequest_QueryAll(obj, &req, &q));
        CComPtr<ITSResult> res = Run(req);
        std::vector<COrder> out;
        if (!res) return out;
        NXP_FILTER_INFO none{};
        if (fills) {
            CComPtr<ITSResultQueryMatch> view;
            EXPECT_TRUE(NXPResult_QueryMatch(res, &view, &none));
            for (int i = 0; view && i < view->GetCount(); ++i) {
                NXP_QUERYMATCH_RECORD_HK r;
                std::memcpy(&r, view->GetRecord(i), sizeof r);
                out.emplace_back().ImportHKMatchResData(r);
            }
        } else {
            CComPtr<ITSResultQueryOrder> view;
            EXPECT_TRUE(NXPResult_QueryAll(res, &view, &none));
            for (int i = 0; view && i < view->GetCount(); ++i) {
                NXP_QUERYORDER_RECORD_HK r;
                std::memcpy(&r, view->GetRecord(i), sizeof r);
                out.emplace_back().ImportHKQueryResData(r);
            }
        }
        return out;
    }

    CComPtr<ITSObject> obj;
};

static_assert(sizeof(NXP_QUERYORDER_RECORD_HK) == sizeof(NXP_QUERYORDER_RECORD));
static_assert(sizeof(NXP_QUERYMATCH_RECORD_HK) == sizeof(NXP_QUERYMATCH_RECORD));

TEST_F(BookTest, StockOrderIsAcceptedChangedFilledAndCancelled)
{
    COrder o = StockOrder();
    CComPtr<ITSResult> res = NewOrder(o);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->GetErrorCode(), 0);
    CComPtr<ITSResultOrder> answer;
    ASSERT_TRUE(NXPResult_NewOrder(res, &answer));
    CComPtr<ITSResultTFXOrder> wrongView;
    EXPECT_FALSE(NXPResult_TFXNewOrder(res, &wrongView));  // a view of another request's answer
    ASSERT_EQ(answer->GetCount(), 1);
    ASSERT_NE(answer->GetRecord(), nullptr);
    EXPECT_EQ(answer->GetRecord()->nAccepted, 1);
    o.ImportNewOrderResData(*answer->GetRecord());
    EXPECT_EQ(o.strOrderNo, CString("A0001"));
    EXPECT_FALSE(o.strOID.IsEmpty());

    auto rows = Query(false);
    ASSERT_EQ(rows.size(), 1u);
    COrder& row = rows[0];
    EXPECT_EQ(row.strProdID, CString("2330.TW"));
    EXPECT_EQ(row.eBS, NX_BS_BUY);
    EXPECT_DOUBLE_EQ(row.fPrice, 1065.0);
    EXPECT_EQ(row.nVol, 3000);  // the request's 3 board lots
    EXPECT_EQ(row.nVolQcurrent, 3000);
    EXPECT_EQ(row.strOrderNo, CString("A0001"));
    EXPECT_EQ(row.strOID, o.strOID);
    EXPECT_EQ(row.strAccDeal, CString("A1"));
    EXPECT_EQ(row.nOrderStatus, 1);
    EXPECT_EQ(row.strStatusDesc, CString("委託成功"));
    EXPECT_EQ(COrderUtil::ConvertTime(row.OrderDateTime), 93000);  // the manual clock's time

    // Take one lot off, then move the price.
    row.nVolUserCancel = 1000;
    res = Change(row, 1);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->GetErrorCode(), 0);
    row = Query(false).at(0);
    EXPECT_EQ(row.nVolCancel, 1000);
    EXPECT_EQ(row.nVolQcurrent, 2000);
    EXPECT_EQ(row.strStatusDesc, CString("減量成功"));
    row.UserPrice = 1060.0;
    row.eUserPT = NX_PT_LIMIT;
    ASSERT_TRUE(Change(row, 2));
    row = Query(false).at(0);
    EXPECT_DOUBLE_EQ(row.fPrice, 1060.0);

    // The exchange fills one lot of it.
    std::string why;
    EXPECT_FALSE(Sim().Fill("TS1", "A0001", 5000, 1060.0, &why));
    ASSERT_TRUE(Sim().Fill("TS1", "A0001", 1000, 1058.0, &why)) << why;
    auto fills = Query(true);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].strOrderNo, CString("A0001"));
    EXPECT_EQ(fills[0].nVol, 1000);
    EXPECT_DOUBLE_EQ(fills[0].fPrice, 1058.0);
    EXPECT_EQ(fills[0].eBS, NX_BS_BUY);
    EXPECT_FALSE(fills[0].strOMID.IsEmpty());
    row = Query(false).at(0);
    EXPECT_EQ(row.nVolMatch, 1000);
    EXPECT_EQ(row.nVolQcurrent, 1000);
    EXPECT_DOUBLE_EQ(row.fMatchAvgPrice, 1058.0);
    EXPECT_EQ(row.strStatusDesc, CString("部分成交"));

    // The cancel takes what remains; a second one finds nothing left.
    res = Cancel(row);
    ASSERT_TRUE(res);
    CComPtr<ITSResultMultiOrder> del;
    ASSERT_TRUE(NXPResult_DelMultiOrderAll(res, &del));
    ASSERT_EQ(del->GetCount(), 1);
    EXPECT_TRUE(del->IsAccepted(0));
    row.ImportChangeOrderResData(*del->GetRecord(0));
    EXPECT_EQ(row.strODID, CString("A0001"));
    row = Query(false).at(0);
    EXPECT_EQ(row.nVolCancel, 2000);
    EXPECT_EQ(row.nVolMatch, 1000);
    EXPECT_EQ(row.nVolQcurrent, 0);
    EXPECT_EQ(row.nActionFlag, 0u);
    EXPECT_EQ(row.strStatusDesc, CString("刪單成功"));
    res = Cancel(row);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->GetErrorCode(), 8202);
    EXPECT_FALSE(Sim().Fill("TS1", "A0001", 1, 1058.0));

    // The next order takes the next number of the service.
    COrder next = StockOrder();
    ASSERT_TRUE(NewOrder(next));
    EXPECT_EQ(Query(false).size(), 2u);
    EXPECT_EQ(Query(false).at(1).strOrderNo, CString("A0002"));
}

TEST_F(BookTest, BadOrdersAreRefusedWithCodeAndText)
{
    struct Case {
        const char* what;
        void (*edit)(NXP_NEWORDER_INFO&);
        int code;
        const char* message;
    };
    const Case cases[] = {
        {"unknown symbol", [](NXP_NEWORDER_INFO& r) { NXPSetText(r.szSymbol, "9999.TW"); }, 8101, "商品代碼錯誤"},
        {"side 3", [](NXP_NEWORDER_INFO& r) { r.nBS = 3; }, 8102, "買賣別錯誤"},
        {"quantity 0", [](NXP_NEWORDER_INFO& r) { r.nVol = 0; }, 8103, "委託數量錯誤"},
        {"limit price 0", [](NXP_NEWORDER_INFO& r) { r.fPrice = 0; }, 8104, "委託價格錯誤"},
        {"foreign account", [](NXP_NEWORDER_INFO& r) { NXPSetText(r.szAccount, "B9"); }, 8105, "帳號錯誤"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrder o = StockOrder();
        NXP_NEWORDER_INFO rec;
        ASSERT_EQ(o.ExportNewOrderReqData(rec), 1);
        c.edit(rec);
        CComPtr<ITSRequest> req;
        ASSERT_TRUE(NXPRequest_NewOrder(obj, &req, &rec));
        CComPtr<ITSResult> res = Run(req);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->GetErrorCode(), c.code);
        EXPECT_EQ(res->GetErrorNo(), CString(std::to_string(c.code).c_str()));
        EXPECT_EQ(res->GetErrorMsg(), CString(c.message));
        CComPtr<ITSResultOrder> view;
        ASSERT_TRUE(NXPResult_NewOrder(res, &view));
        EXPECT_FALSE(view->IsAccepted());
        EXPECT_EQ(view->GetMessage(), CString(c.message));
        EXPECT_EQ(view->GetRecord()->nAccepted, 0);
        EXPECT_EQ(NXPGetText(view->GetRecord()->szCode), CString(std::to_string(c.code).c_str()));
        EXPECT_TRUE(NXPGetText(view->GetRecord()->szOrderNo).IsEmpty());
    }
    EXPECT_TRUE(Query(false).empty());  // nothing refused reaches the book

    // A market order needs no price.
    COrder market = StockOrder();
    market.ePT = NX_PT_MARKET;
    market.fPrice = 0;
    CComPtr<ITSResult> res = NewOrder(market);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->GetErrorCode(), 0);
}

// A stock record's trade type names the session it goes to, and with it the
// record's unit and the order's day: each of them is booked so (three board
// lots, or three shares of an odd-lot or emerging-board record), dated by its
// market at 09:30 on Thursday 2026-12-24. A trade type that names no session
// is refused with its own code, never booked in shares of the calendar day.
TEST_F(BookTest, AStockRecordIsBookedOnlyForATradeTypeThatNamesASession)
{
    struct Case {
        int tt;
        int code;       // the answer's error, 0 when taken
        int shares;     // booked
        bool preOrder;  // waits for a session to come
    } const cases[] = {
        {0, 0, 3000, false}, {1, 0, 3, true},     {2, 0, 3000, true},  {3, 0, 3000, false}, {9, 0, 3, false},
        {11, 0, 3, false},   {999, 8110, 0, false}, {5, 8110, 0, false}, {42, 8110, 0, false}, {-1, 8110, 0, false},
    };
    std::shared_ptr<vx::nxsim::Service> svc = vx::nxsim::Sim().Find("TS1");
    ASSERT_NE(svc, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "trade type " << c.tt);
        COrder o = StockOrder();
        NXP_NEWORDER_INFO rec;
        ASSERT_EQ(o.ExportNewOrderReqData(rec), 1);
        rec.nTT = c.tt;
        rec.nVol = 3;
        CComPtr<ITSRequest> req;
        ASSERT_TRUE(NXPRequest_NewOrder(obj, &req, &rec));
        const size_t before = svc->book.orders.size();
        CComPtr<ITSResult> res = Run(req);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->GetErrorCode(), c.code);
        if (c.code) {
            EXPECT_EQ(res->GetErrorMsg(), CString("盤別錯誤"));
            EXPECT_EQ(svc->book.orders.size(), before);
            continue;
        }
        ASSERT_EQ(svc->book.orders.size(), before + 1);
        const vx::nxsim::BookOrder& booked = svc->book.orders.back();
        EXPECT_EQ(booked.tt, c.tt);
        EXPECT_EQ(booked.vol, c.shares);
        EXPECT_EQ(booked.tradeDate, 20261224);
        EXPECT_EQ(booked.preOrder, c.preOrder);
    }
}

// A fixed-price order (trade type 2) trades at its session's close: entered
// at 10:00 it is booked without a price, whatever price its record carries,
// and its rows show none (0) until the session opens at 14:00; the first look
// from then on (a query here, a fill or a change as well) gives it the day's
// close, 2330's last price. Its price is never changed: a change to 999 is
// refused before and after, while its quantity may be reduced and the order
// cancelled. An order cancelled before the session never trades and keeps no
// price.
TEST_F(BookTest, AFixedPriceOrderIsPricedAtItsSessionsCloseAndNeverRepriced)
{
    clock->SetTime(vxtest::TaipeiMoment(2026, 12, 28, 10, 0));
    auto fixed = [] {
        COrder o = StockOrder();
        o.eTT = NX_TT_FIXED;  // the record still says 1065
        return o;
    };
    COrder kept = fixed(), dropped = fixed();
    ASSERT_TRUE(NewOrder(kept));
    ASSERT_TRUE(NewOrder(dropped));
    auto rows = Query(false);
    ASSERT_EQ(rows.size(), 2u);
    for (const COrder& row : rows) EXPECT_DOUBLE_EQ(row.fPrice, 0) << row.strOrderNo.GetString();
    kept = rows[0];
    dropped = rows[1];

    auto reprice = [&](COrder& o) {
        o.UserPrice = 999;
        o.eUserPT = NX_PT_LIMIT;
        CComPtr<ITSResult> res = Change(o, 2);
        if (!res) return -1;
        EXPECT_EQ(res->GetErrorMsg(), CString("定盤委託不可改價"));
        return res->GetErrorCode();
    };
    EXPECT_EQ(reprice(kept), 8204);
    kept.nVolUserCancel = 1000;
    CComPtr<ITSResult> res = Change(kept, 1);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->GetErrorCode(), 0);
    res = Cancel(dropped);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->GetErrorCode(), 0);

    clock->SetTime(vxtest::TaipeiMoment(2026, 12, 28, 13, 59, 59));
    EXPECT_DOUBLE_EQ(Query(false).at(0).fPrice, 0);
    clock->Advance(1000);
    rows = Query(false);
    EXPECT_DOUBLE_EQ(rows.at(0).fPrice, 1065);
    EXPECT_EQ(rows.at(0).nVolQcurrent, 2000);
    EXPECT_DOUBLE_EQ(rows.at(1).fPrice, 0);
    kept = rows[0];
    EXPECT_EQ(reprice(kept), 8204);
    EXPECT_DOUBLE_EQ(Query(false).at(0).fPrice, 1065);
    ASSERT_TRUE(Sim().Fill("TS1", "A0001", 1000, 1065));
    res = Cancel(kept);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->GetErrorCode(), 0);
}

// A US order of a fixed amount (定額) is booked with the amount as the
// request gives it, a fraction of one share too, on either side; the order
// and fill rows give it back as a fixed amount, fills and the cancel take
// from it, and whole shares stay whole. A quantity the request cannot mean
// is refused, never cut to whole shares, and so is a fixed amount of Hong
// Kong, which trades whole lots.
TEST_F(BookTest, AnOverseasFixedAmountIsBookedAsGivenAndItsRowsCarryIt)
{
    auto overseas = [](const char* id, int tt, NX_BS bs, double shares, NX_KIND kind) {
        COrder o = LimitOrder(NX_DEAL_HK, static_cast<NX_TT>(tt), bs, id, 0, 231.5);
        o.strAccDeal = "A1";
        o.dVol = shares;
        o.Kind = kind;
        o.OddDP = 4;
        return o;
    };
    auto send = [&](COrder o) {
        NXP_NEWORDER_INFO rec;
        EXPECT_EQ(o.ExportNewOrderReqData(rec), 1);
        CComPtr<ITSRequest> req;
        EXPECT_TRUE(NXPRequest_HKNewOrder(obj, &req, &rec));
        CComPtr<ITSResult> res = Run(req);
        return res ? res->GetErrorCode() : -1;
    };
    struct Case {
        const char* what;
        COrder order;
        int code;  // the answer's error, 0 when taken
    } const cases[] = {
        {"a fixed-amount sell of a quarter share", overseas("AAPL.US", 102, NX_BS_SELL, 0.25, NX_KIND_ODD), 0},
        {"a fixed-amount buy of a share and a quarter", overseas("AAPL.US", 102, NX_BS_BUY, 1.25, NX_KIND_ODD), 0},
        {"two lots of 0005", overseas("0005.HK", 100, NX_BS_BUY, 800, NX_KIND_0), 0},
        {"a fixed amount finer than its decimals", overseas("AAPL.US", 102, NX_BS_SELL, 0.12345, NX_KIND_ODD), 8103},
        {"a fixed amount of nothing", overseas("AAPL.US", 102, NX_BS_SELL, 0, NX_KIND_ODD), 8103},
        {"whole shares and a half", overseas("0005.HK", 100, NX_BS_BUY, 400.5, NX_KIND_0), 8103},
        {"a Hong Kong fixed amount of a quarter share", overseas("0005.HK", 100, NX_BS_BUY, 0.25, NX_KIND_ODD), 8103},
        {"a Hong Kong fixed amount of two lots", overseas("0005.HK", 100, NX_BS_SELL, 800, NX_KIND_ODD), 8103},
    };
    for (const Case& c : cases) EXPECT_EQ(send(c.order), c.code) << c.what;

    auto rows = OverseasQuery(false);
    ASSERT_EQ(rows.size(), 3u);
    const struct {
        double vol;
        int kind;
        NX_BS side;
    } booked[] = {{0.25, 1, NX_BS_SELL}, {1.25, 1, NX_BS_BUY}, {800, 0, NX_BS_BUY}};
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(rows[i].dVol, booked[i].vol);
        EXPECT_DOUBLE_EQ(rows[i].dVolQcurrent, booked[i].vol);
        EXPECT_EQ(static_cast<int>(rows[i].Kind), booked[i].kind);
        EXPECT_EQ(rows[i].eBS, booked[i].side);
        EXPECT_EQ(rows[i].strStatusDesc, CString("委託成功"));
        EXPECT_EQ(rows[i].nActionFlag, 7u);
    }
    EXPECT_EQ(Sim().Find("TS1")->book.orders.at(2).vol, 800);  // whole shares stay whole

    // The exchange fills one whole share of the share and a quarter: a quarter is left.
    EXPECT_FALSE(Sim().Fill("TS1", "A0002", 2, 231.0));
    ASSERT_TRUE(Sim().Fill("TS1", "A0002", 1, 231.0));
    EXPECT_FALSE(Sim().Fill("TS1", "A0002", 1, 231.0));
    COrder row = OverseasQuery(false).at(1);
    EXPECT_DOUBLE_EQ(row.dVolMatch, 1);
    EXPECT_DOUBLE_EQ(row.dVolQcurrent, 0.25);
    EXPECT_EQ(row.strStatusDesc, CString("部分成交"));
    auto fills = OverseasQuery(true);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_DOUBLE_EQ(fills[0].dVol, 1);
    EXPECT_EQ(static_cast<int>(fills[0].Kind), 1);
    EXPECT_EQ(fills[0].strAccDeal, CString("A1"));

    // The cancel takes the quarter left; a second one finds nothing.
    auto cancel = [&](COrder& o) {
        NXP_CHANGEORDER_INFO rec;
        EXPECT_EQ(o.ExportChangeOrderReqDataHK(rec, 1), 1);
        CComPtr<ITSRequest> req;
        EXPECT_TRUE(NXPRequest_HKDelMultiOrder(obj, &req, 1, &rec));
        CComPtr<ITSResult> res = Run(req);
        return res ? res->GetErrorCode() : -1;
    };
    ASSERT_EQ(cancel(row), 0);
    row = OverseasQuery(false).at(1);
    EXPECT_DOUBLE_EQ(row.dVolCancel, 0.25);
    EXPECT_DOUBLE_EQ(row.dVolQcurrent, 0);
    EXPECT_EQ(row.nActionFlag, 0u);
    EXPECT_EQ(row.strStatusDesc, CString("刪單成功"));
    EXPECT_EQ(cancel(row), 8202);
}

TEST_F(BookTest, LateAnswersAndInjectedErrors)
{
    // The broker takes the order at once; its answer comes on the clock.
    Answer late;
    late.delayMs = 3000;
    Sim().SetAnswer("NewOrder", late);
    COrder o = StockOrder();
    NXP_NEWORDER_INFO rec;
    ASSERT_EQ(o.ExportNewOrderReqData(rec), 1);
    CComPtr<ITSRequest> req;
    ASSERT_TRUE(NXPRequest_NewOrder(obj, &req, &rec));
    NXP_NOTIFYPARAM notify{host, NXP_WM_NOTIFY, 7};
    ASSERT_GE(req->Send(&notify), 0);
    vx::PumpMessages();
    EXPECT_TRUE(Sent(NXP_WM_NOTIFY).empty());
    EXPECT_EQ(Query(false).size(), 1u);
    Log().clear();
    clock->Advance(3000);
    ASSERT_EQ(Sent(NXP_WM_NOTIFY).size(), 1u);
    EXPECT_EQ(Sent(NXP_WM_NOTIFY)[0].lParam, 7);
    EXPECT_EQ(Sim().Requests().front().kind, "NewOrder");

    // A failing service leaves the book alone.
    Answer failed;
    failed.errorCode = 9102;
    failed.errorMsg = "down";
    Sim().SetAnswer("NewOrder", failed);
    CComPtr<ITSResult> res = NewOrder(o);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->GetErrorCode(), 9102);
    EXPECT_EQ(Query(false).size(), 1u);
}

TEST_F(BookTest, FuturesOrderRoundTrip)
{
    COrder f = LimitOrder(NX_DEAL_FUTURE, NX_TT_FUTURE, NX_BS_SELL, "TXFA7", 3, 23010);
    f.eOffset = NX_OFFSET_AUTO;
    f.strAccDeal = "A2";
    NXP_TFX_NEWORDER_INFO rec;
    ASSERT_EQ(f.ExportNewOrderReqData(rec), 1);
    CComPtr<ITSRequest> req;
    ASSERT_TRUE(NXPRequest_TFXNewOrder(obj, &req, &rec));
    CComPtr<ITSResult> res = Run(req);
    ASSERT_TRUE(res);
    ASSERT_EQ(res->GetErrorCode(), 0);
    CComPtr<ITSResultTFXOrder> answer;
    ASSERT_TRUE(NXPResult_TFXNewOrder(res, &answer));
    f.ImportNewOrderResData(*answer->GetRecord());
    EXPECT_EQ(f.strOrderNo, CString("A0001"));
    EXPECT_EQ(COrderUtil::ConvertTime(f.DealTime), 93000);

    auto query = [&](bool fills) {
        NXP_TFX_QUERY_INFO q{};
        q.nOrders = fills ? 0 : 1;
        q.nTT = 8;
        CComPtr<ITSRequest> r;
        EXPECT_TRUE(fills ? NXPRequest_TFXQueryMatch(obj, &r, &q) : NXPRequest_TFXQueryAll(obj, &r, &q));
        CComPtr<ITSResult> a = Run(r);
        std::vector<COrder> out;
        if (fills) {
            CComPtr<ITSResultTFXQueryMatch> v;
            EXPECT_TRUE(NXPResult_TFXQueryMatch(a, &v, nullptr));
            for (int i = 0; v && i < v->GetCount(); ++i) out.emplace_back().ImportFutOptQueryMatchData(*v->GetRecord(i));
        } else {
            CComPtr<ITSResultTFXQueryOrder> v;
            EXPECT_TRUE(NXPResult_TFXQueryAll(a, &v, nullptr));
            for (int i = 0; v && i < v->GetCount(); ++i) out.emplace_back().ImportQueryFutOptData(*v->GetRecord(i));
        }
        return out;
    };
    auto rows = query(false);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].eBS, NX_BS_SELL);
    EXPECT_EQ(rows[0].nVol, 3);
    EXPECT_DOUBLE_EQ(rows[0].fPrice, 23010);
    EXPECT_EQ(rows[0].strOrderNo, CString("A0001"));
    EXPECT_EQ(rows[0].strAccDeal, CString("A2"));
    EXPECT_TRUE(Query(false).empty());  // the stock book is another family

    ASSERT_TRUE(Sim().Fill("TS1", "A0001", 1, 23008));
    auto fills = query(true);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].nVolMatch, 1);
    EXPECT_DOUBLE_EQ(fills[0].fPrice, 23008);

    // A new price, then the cancel of the two left.
    COrder live = rows[0];
    live.UserPrice = 23020;
    live.eUserPT = NX_PT_LIMIT;
    NXP_TFX_CHANGEORDER_INFO ch;
    ASSERT_EQ(live.ExportChangeTXFOrderReqData(ch, 0), 1);
    CComPtr<ITSRequest> creq;
    ASSERT_TRUE(NXPRequest_TFXChangeOrderPrice(obj, &creq, &ch));
    res = Run(creq);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->GetErrorCode(), 0);
    EXPECT_DOUBLE_EQ(query(false).at(0).fPrice, 23020);

    ASSERT_EQ(live.ExportChangeTXFOrderReqData(ch, 1), 1);
    CComPtr<ITSRequest> dreq;
    ASSERT_TRUE(NXPRequest_TFXDelMultiOrder(obj, &dreq, 1, &ch));
    res = Run(dreq);
    ASSERT_TRUE(res);
    CComPtr<ITSResultTFXMultiOrder> del;
    ASSERT_TRUE(NXPResult_TFXDelMultiOrder(res, &del));
    EXPECT_TRUE(del->IsAccepted(0));
    rows = query(false);
    EXPECT_EQ(rows.at(0).nVolCancel, 2);
    EXPECT_EQ(rows.at(0).nVolMatch, 1);
}

}  // namespace

namespace {

// A futures record says whether it is a pre-order; the book dates an order by
// its arrival and books it only when the two agree, so that what the sender
// dated and what the book holds never differ. Monday 2026-12-28: in the day
// session, after its close, in the night session.
TEST_F(BookTest, AFuturesOrderIsBookedOnlyForTheSessionItsPreOrderMarkNames)
{
    struct Case {
        int hour, minute, mark;
        bool booked, preOrder;
    };
    const Case cases[] = {
        {10, 0, 0, true, false}, {10, 0, 1, false, false}, {14, 0, 1, true, true},
        {14, 0, 0, false, false}, {17, 30, 0, true, false}, {17, 30, 1, false, false},
    };
    std::shared_ptr<vx::nxsim::Service> svc = vx::nxsim::Sim().Find("TS1");
    ASSERT_NE(svc, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute << " mark " << c.mark);
        clock->SetLocalTime(2026, 12, 28, c.hour, c.minute, 0);
        COrder f = LimitOrder(NX_DEAL_FUTURE, NX_TT_FUTURE, NX_BS_BUY, "TXFA7", 1, 23000);
        f.eOffset = NX_OFFSET_AUTO;
        f.strAccDeal = "A2";
        f.dwOFT = c.mark ? 0x02 : 0;
        NXP_TFX_NEWORDER_INFO rec;
        ASSERT_EQ(f.ExportNewOrderReqData(rec), 1);
        ASSERT_EQ(rec.nOFT2, c.mark);
        CComPtr<ITSRequest> req;
        ASSERT_TRUE(NXPRequest_TFXNewOrder(obj, &req, &rec));
        const size_t before = svc->book.orders.size();
        CComPtr<ITSResult> res = Run(req);
        ASSERT_TRUE(res);
        if (!c.booked) {
            EXPECT_EQ(res->GetErrorCode(), 8107);
            EXPECT_EQ(res->GetErrorMsg(), CString("預約委託註記與交易時段不符"));
            EXPECT_EQ(svc->book.orders.size(), before);
            continue;
        }
        ASSERT_EQ(res->GetErrorCode(), 0);
        ASSERT_EQ(svc->book.orders.size(), before + 1);
        EXPECT_EQ(svc->book.orders.back().preOrder, c.preOrder);
        EXPECT_EQ(svc->book.orders.back().tradeDate, c.hour < 13 ? 20261228 : 20261229);
    }
}

}  // namespace

// The broker takes an order of a contract only on a trading day that trades
// it: an expired contract (on its last trading day from its 13:30 close on,
// while the day session runs to 13:45) and one not listed yet are refused
// with their own codes and never booked. A spread trades while both its
// months do. The data stands at Monday 2026-12-28 whatever the clock says.
TEST_F(BookTest, OnlyContractsTheOrdersTradingDayTradesAreBooked)
{
    struct Case {
        int y, mo, d, h, mi;
        const char* symbol;
        const char* symbol2;  // a spread's far leg
        int code;             // 0 booked
        const char* what;
    };
    const Case cases[] = {
        {2027, 1, 19, 20, 0, "TXFA7", nullptr, 0, "the night session of its last trading day"},
        {2027, 1, 20, 13, 29, "TXFA7", nullptr, 0, "its last trading day before the close"},
        {2027, 1, 20, 13, 30, "TXFA7", nullptr, 8108, "its last trading day at the close"},
        {2027, 1, 20, 13, 30, "TXFB7", nullptr, 0, "the next month, while the session runs"},
        {2027, 1, 21, 10, 0, "TXFA7", nullptr, 8108, "the day after its expiry"},
        {2027, 1, 21, 10, 0, "TXO23000A7", nullptr, 8108, "an option the day after its expiry"},
        {2027, 1, 21, 10, 0, "TXO23000F7", nullptr, 0, "a quarterly option"},
        {2027, 1, 20, 10, 0, "TXFA7", "TXFB7", 0, "a spread on its near month's last day"},
        {2027, 1, 20, 13, 30, "TXFA7", "TXFB7", 8108, "a spread whose near month has closed"},
        {2027, 1, 21, 10, 0, "TXFA7/B7", nullptr, 8108, "a spread named by its own code"},
        {2026, 12, 16, 10, 0, "TXFB7", nullptr, 8109, "February before December's expiry"},
        {2026, 12, 16, 14, 0, "TXFB7", nullptr, 0, "February for the next trading day"},
        {2026, 12, 30, 13, 29, "TX523000L6", nullptr, 0, "a weekly before its close"},
        {2026, 12, 30, 13, 30, "TX523000L6", nullptr, 8108, "a weekly at its close"},
        {2026, 12, 21, 10, 0, "TX123000A7", nullptr, 8109, "a weekly three Wednesdays ahead"},
        {2026, 12, 23, 15, 0, "TX123000A7", nullptr, 0, "a weekly from the night session it is listed in"},
    };
    std::shared_ptr<vx::nxsim::Service> svc = vx::nxsim::Sim().Find("TS1");
    ASSERT_NE(svc, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.what << ": " << c.symbol << " at " << c.y << "-" << c.mo << "-" << c.d
                                        << " " << c.h << ":" << c.mi);
        clock->SetLocalTime(c.y, c.mo, c.d, c.h, c.mi, 0);
        const bool option = c.symbol[2] != 'F';
        COrder f = LimitOrder(c.symbol2 ? NX_DEAL_FUTURE_M : option ? NX_DEAL_OPTION : NX_DEAL_FUTURE,
                              c.symbol2 ? NX_TT_FUTURE_M : option ? NX_TT_OPTION : NX_TT_FUTURE, NX_BS_BUY, c.symbol,
                              1, c.symbol2 ? 5 : 100);
        if (c.symbol2) {
            f.strProdID2 = c.symbol2;
            f.varData.dsOptM.eBS1 = NX_BS_SELL;
            f.varData.dsOptM.eBS2 = NX_BS_BUY;
        }
        f.eOffset = NX_OFFSET_AUTO;
        f.strAccDeal = "A2";
        // The pre-order mark of the session the order reaches.
        f.dwOFT = vx::vxs::TradingDayAt(vx::vxs::Market::Futures, vx::NowTime()).kind == vx::vxs::kReserved ? 0x02 : 0;
        NXP_TFX_NEWORDER_INFO rec;
        ASSERT_EQ(f.ExportNewOrderReqData(rec), 1);
        CComPtr<ITSRequest> req;
        ASSERT_TRUE(NXPRequest_TFXNewOrder(obj, &req, &rec));
        const size_t before = svc->book.orders.size();
        CComPtr<ITSResult> res = Run(req);
        ASSERT_TRUE(res);
        EXPECT_EQ(res->GetErrorCode(), c.code);
        EXPECT_EQ(svc->book.orders.size(), before + (c.code ? 0 : 1));
        const char* message = c.code == 8108 ? "商品已到期" : c.code == 8109 ? "商品尚未掛牌" : "";
        EXPECT_EQ(res->GetErrorMsg(), CString(message));
    }
}

namespace {

// A stock-side record names the trading day its sender dated it for and
// whether it is a pre-order; the book dates an order by its arrival and books
// it only when both agree, so the book never holds a day the sender did not
// give. A record naming no day is dated on arrival. Monday 2026-12-28: board
// lots in the session and after its close, a Hong Kong stock in its session.
TEST_F(BookTest, AStockOrderIsBookedOnlyForTheDayAndSessionItsRecordNames)
{
    struct Case {
        const char* what;
        int hour;
        bool overseas;
        int day;  // the date the sender gave, 0 for none
        int mark;
        int code;  // the answer's error, 0 when booked
        int bookedDate;
        bool preOrder;
    };
    const Case cases[] = {
        {"in session, as dated", 10, false, 20261228, 0, 0, 20261228, false},
        {"in session, sent as a pre-order", 10, false, 20261228, 1, 8107, 0, false},
        {"in session, for another day", 10, false, 20261229, 0, 8111, 0, false},
        {"after the close, as dated", 14, false, 20261229, 1, 0, 20261229, true},
        {"after the close, dated in the session", 14, false, 20261228, 0, 8107, 0, false},
        {"after the close, for a later day", 14, false, 20261230, 1, 8111, 0, false},
        {"after the close, no day given", 14, false, 0, 0, 0, 20261229, true},
        {"Hong Kong in session, as dated", 10, true, 20261228, 0, 0, 20261228, false},
        {"Hong Kong in session, sent as a pre-order", 10, true, 20261228, 1, 8107, 0, false},
    };
    std::shared_ptr<vx::nxsim::Service> svc = vx::nxsim::Sim().Find("TS1");
    ASSERT_NE(svc, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clock->SetLocalTime(2026, 12, 28, c.hour, 0, 0);
        COrder o = StockOrder();
        if (c.overseas) {
            o = LimitOrder(NX_DEAL_HK, NX_TT_HK, NX_BS_BUY, "0700.HK", 0, 512);
            o.dVol = 100;
            o.strAccDeal = "A1";
        }
        o.DealTime = c.day ? vx::LocalToTime(c.day / 10000, c.day / 100 % 100, c.day % 100, 0, 0, 0) : -1;
        o.dwOFT = c.mark ? 0x02 : 0x10;
        NXP_NEWORDER_INFO rec;
        ASSERT_EQ(o.ExportNewOrderReqData(rec), 1);
        CComPtr<ITSRequest> req;
        ASSERT_TRUE(c.overseas ? NXPRequest_HKNewOrder(obj, &req, &rec) : NXPRequest_NewOrder(obj, &req, &rec));
        const size_t before = svc->book.orders.size();
        CComPtr<ITSResult> res = Run(req);
        ASSERT_TRUE(res);
        ASSERT_EQ(res->GetErrorCode(), c.code) << res->GetErrorMsg().GetString();
        if (c.code) {
            EXPECT_EQ(res->GetErrorMsg(), CString(c.code == 8107 ? "預約委託註記與交易時段不符" : "委託交易日與交易時段不符"));
            EXPECT_EQ(svc->book.orders.size(), before);
            continue;
        }
        ASSERT_EQ(svc->book.orders.size(), before + 1);
        EXPECT_EQ(svc->book.orders.back().tradeDate, c.bookedDate);
        EXPECT_EQ(svc->book.orders.back().preOrder, c.preOrder);
    }
}

}  // namespace
