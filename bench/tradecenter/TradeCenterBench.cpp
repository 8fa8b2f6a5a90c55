// The trade center's hot paths: an order query answer of 10,000 orders parsed
// into the cache, and one tick of the 200 ms poll with nothing stale and with
// the stock lists stale (its two queries sent, answered and read back).
#include "frame/DealMgr.h"
#include "nxproxy/NXProxy.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "requests/ResultParser.h"
#include "requests/TradeCenter.h"
#include "win/MessageLoop.h"
#include "win/WinApi.h"
#include "win/WindowManager.h"

#include "BenchServices.h"
#include "Paired.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>

namespace {

vx::nxsim::Service& AddService(int orders)
{
    vx::bench::LoadInstruments();  // the answers' symbols
    auto& sim = vx::nxsim::Sim();
    sim.Reset();
    auto& svc = sim.AddService("TS1");
    svc.connState = 2;
    svc.AddAccount(1, "A1");
    svc.AddAccount(2, "A2");
    std::snprintf(svc.login.szUserID, sizeof svc.login.szUserID, "U1");
    std::snprintf(svc.login.szPassword, sizeof svc.login.szPassword, "pw");
    for (int i = 0; i < orders; ++i) {
        vx::nxsim::BookOrder o;
        char no[16];
        std::snprintf(no, sizeof no, "A%05d", i + 1);
        o.orderNo = no;
        o.oid = std::string("O") + no;
        o.account = "A1";
        o.symbol = i % 2 ? "2330" : "2317";
        o.bs = 1;
        o.price = 100 + i % 50;
        o.vol = 1000;
        o.date = 20261224;
        o.time = 93000;
        o.status = "ok";
        svc.book.orders.push_back(o);
    }
    return svc;
}

HWND Window()
{
    static HWND h = nullptr;
    if (!h) h = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    return h;
}

// The answer of an order query on a service of n orders.
CComPtr<ITSResult> QueryAnswer(int n)
{
    AddService(n);
    CComPtr<ITSObject> obj;
    NXPGetTSObject("TS1", &obj, nullptr);
    NXP_QUERY_INFO q{};
    CComPtr<ITSRequest> req;
    NXPRequest_QueryAll(obj, &req, &q);
    NXP_NOTIFYPARAM notify{Window(), NXP_WM_NOTIFY, 1};
    req->Send(&notify);
    CComPtr<ITSResult> res;
    req->GetResult(&res);
    return res;
}

void EmptyCache(CMapStringToPtr& cache)
{
    POSITION pos = cache.GetStartPosition();
    while (pos) {
        CString k;
        void* p = nullptr;
        cache.GetNextAssoc(pos, k, p);
        delete static_cast<COrder*>(p);
    }
    cache.RemoveAll();
}

void BM_QueryAnswerIntoCache(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CComPtr<ITSResult> res = QueryAnswer(n);
    CMapStringToPtr cache;
    for (auto _ : state) {
        state.PauseTiming();
        EmptyCache(cache);
        state.ResumeTiming();
        benchmark::DoNotOptimize(DoStockQueryOrder(res, &cache));
    }
    if (cache.GetCount() != n) state.SkipWithError("rows missing from the cache");
    EmptyCache(cache);
    state.SetItemsProcessed(state.iterations() * n);
    vx::ClearMessageQueue();
}
BENCHMARK(BM_QueryAnswerIntoCache)->Arg(10000)->Unit(benchmark::kMillisecond);

// The answer into the cache beside a plain copy of the same records into
// standard containers: each record copied whole into its own node, filed in a
// hash map under the same key (trade type, symbol, order number) as a
// standard string. Emptying either is outside the steps.
void BM_QueryAnswerBesidePlainCopy(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CComPtr<ITSResult> res = QueryAnswer(n);
    CComPtr<ITSResultQueryOrder> view;
    NXP_FILTER_INFO filter{};
    NXPResult_QueryAll(res, &view, &filter);
    CMapStringToPtr cache;
    std::unordered_map<std::string, std::unique_ptr<NXP_QUERYORDER_RECORD>> plain;
    auto module = [&] { benchmark::DoNotOptimize(DoStockQueryOrder(res, &cache)); };
    auto baseline = [&] {
        plain.reserve(static_cast<size_t>(n));
        const int count = view->GetCount();
        for (int i = 0; i < count; ++i) {
            const NXP_QUERYORDER_RECORD* rec = view->GetRecord(i);
            if (!rec) continue;
            std::string key = std::to_string(rec->nTT);
            key += '-';
            key.append(rec->szSymbol, strnlen(rec->szSymbol, sizeof rec->szSymbol));
            key += '-';
            key.append(rec->szOrderNo, strnlen(rec->szOrderNo, sizeof rec->szOrderNo));
            plain[std::move(key)] = std::make_unique<NXP_QUERYORDER_RECORD>(*rec);
        }
        benchmark::DoNotOptimize(plain.size());
    };
    auto reset = [&](bool forModule) {
        if (forModule) EmptyCache(cache);
        else plain.clear();
    };
    vx::bench::RunPaired(state, module, baseline, reset);
    if (cache.GetCount() != n || plain.size() != static_cast<size_t>(n)) state.SkipWithError("rows missing");
    EmptyCache(cache);
    vx::ClearMessageQueue();
}
BENCHMARK(BM_QueryAnswerBesidePlainCopy)->Arg(1000)->Arg(10000)->UseManualTime()->Unit(benchmark::kMillisecond);

// What the order record's own import costs of that: a new order per row, its
// import and its delete, without views, keys or the cache.
void BM_QueryRowsImportOnly(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CComPtr<ITSResult> res = QueryAnswer(n);
    CComPtr<ITSResultQueryOrder> view;
    NXP_FILTER_INFO filter{};
    NXPResult_QueryAll(res, &view, &filter);
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            auto* o = new COrder;
            o->ImportQueryResData(*view->GetRecord(i));
            benchmark::DoNotOptimize(o);
            delete o;
        }
    }
    state.SetItemsProcessed(state.iterations() * n);
    vx::ClearMessageQueue();
}
BENCHMARK(BM_QueryRowsImportOnly)->Arg(10000)->Unit(benchmark::kMillisecond);

// A deal manager on the simulated broker with its trade center polling.
struct Polling {
    CDealMgr mgr;
    HWND host = nullptr;
    explicit Polling(int orders)
    {
        AddService(orders);
        host = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
        mgr.Init(CWnd::FromHandle(host), 100, "", 1);
        mgr.SetActService("TS1");
        mgr.GetTradeCenter()->AddNotifyWnd(host);
        mgr.GetTradeCenter()->SetQueryData(1);
        vx::PumpMessages();
    }
    ~Polling()
    {
        mgr.Term();
        vx::DestroyAllWindows();
        vx::ClearMessageQueue();
    }
};

void BM_PollNothingStale(benchmark::State& state)
{
    Polling p(10);
    CTradeCenter* tc = p.mgr.GetTradeCenter();
    for (auto _ : state) tc->OnTimer(CTradeCenter::kPollTimer);
    if (tc->GetPendingCount() != 0) state.SkipWithError("a query was sent");
}
BENCHMARK(BM_PollNothingStale);

void BM_PollStockStale(benchmark::State& state)
{
    Polling p(static_cast<int>(state.range(0)));
    CTradeCenter* tc = p.mgr.GetTradeCenter();
    NXP_TS_NOTICE notice;
    std::memset(&notice, 0, sizeof notice);
    NXPSetText(notice.szTSID, "TS1");
    notice.nMarket = 1;
    for (auto _ : state) {
        tc->OnNXNotify(NXP_NOTICE_ORDER, reinterpret_cast<LPARAM>(&notice));
        tc->OnTimer(CTradeCenter::kPollTimer);  // sends the stock order and fill queries
        vx::PumpMessages();                     // their answers refresh the caches
        state.PauseTiming();
        vx::nxsim::Sim().Requests().clear();
        state.ResumeTiming();
    }
    if (tc->GetPendingCount() != 0 || tc->IsStockStale()) state.SkipWithError("the stale lists were not read");
}
BENCHMARK(BM_PollStockStale)->Arg(10)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
