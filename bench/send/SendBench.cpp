// One stock order on the send road's direct path, without signing: the door
// (no price or quantity no order may carry), the trading day it goes to (for
// the checks, and again where the trade center sends it), the account and
// safety checks, the overseas and market-order checks, the broker
// rearrangement and the request with its new-order record, beside a bare fill
// of the same record, in the same run.
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDSim.h"
#include "requests/OrderRequestBuilder.h"
#include "win/Clock.h"
#include "win/MessageLoop.h"
#include "win/WinApi.h"
#include "zarazeve/ZARazeve.h"

#include "../../tests/support/OrderFill.h"
#include "BenchServices.h"
#include "Paired.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

struct Road {
    Road()
    {
        vx::bench::AttachModule();
        host = vx::bench::QuietWindow("SendBenchWnd", 0, 0);
        vx::bench::LoadInstruments();
        stocks = vx::bench::StartStocks(host, 9977, lists);
        auto& svc = vx::bench::AddService();
        svc.AddAccount(1, "A1", "A1-stock");
        std::snprintf(svc.login.szUserID, sizeof svc.login.szUserID, "U1");
        std::snprintf(svc.login.szPassword, sizeof svc.login.szPassword, "pw");
        deal = DealMgr();
        deal->Init(CWnd::FromHandle(host), 100, "", 1);
        deal->SetActService(0);
        deal->GetTradeSetting()->Init();
        CTradeSafeSetting* safe = deal->GetTradeSetting()->GetSafeSetting();
        safe->SetSTOCKSetting(0x0001 | 0x0002 | 0x0004 | 0x0008 | 0x1000);
        safe->SetSTOCKVOL(499);
        safe->SetSTOCKMoney(100000);
        DealMgrParam p;
        p.nBrokerType = 10;  // index keys: every order its own group
        deal->SetParam(&p);
        order = LimitOrder(NX_DEAL_STOCK, NX_TT_STOCK, NX_BS_BUY, "2330.TW", 1000, 1060);
        order.strTSID = "T1";
        order.strAccDeal = "A1";
        order.strAccKey = "A1-KEY";
        // Dated, as every order the road sends is: its record carries the
        // trading day, in the module's step and in the bare fill alike.
        deal->GetOrderTDate(&order);
        obj = deal->GetTSObject("T1");
    }
    ~Road()
    {
        obj.Release();
        deal->Term();
        stocks->Fini();
        NXPFini();
        vx::nxsim::Sim().Reset();
        DestroyWindow(host);
        vx::PumpMessages();
    }
    vx::ManualClock clock;
    CZARazeveListMgr lists;
    HWND host = nullptr;
    CStockMgr2* stocks = nullptr;
    CDealMgr* deal = nullptr;
    COrder order;
    CComPtr<ITSObject> obj;
};

void BM_StockOrderChecksRearrangeAndRequest(benchmark::State& state)
{
    Road r;
    CDealMgr::COrderList list;
    list.Add(&r.order);
    for (auto _ : state) {
        int ok = r.deal->CheckOrderValues(list, AUTH_NEW, nullptr);
        r.deal->DateNewOrders(list, AUTH_NEW);
        ok = ok && r.deal->CheckOrderAccount(&r.order) && r.deal->ISTradeSafeSettingOK(&r.order, AUTH_NEW) &&
             r.deal->CheckVolOther(&r.order, nullptr) && r.deal->CheckPriceOther(list, nullptr);
        r.deal->DateNewOrders(list, AUTH_NEW);
        AUTH_OPTION action = AUTH_NEW;
        r.deal->RearrangeOrder(&list, action);
        CComPtr<ITSRequest> request;
        ok = ok && BuildOrderRequest(action, r.obj, list, &request, 0, NXP_CHANNEL_STOCK) == BUILD_OK;
        benchmark::DoNotOptimize(ok);
        if (vx::nxsim::Sim().Requests().size() > 4096) vx::nxsim::Sim().Requests().clear();
    }
}
BENCHMARK(BM_StockOrderChecksRearrangeAndRequest);

void BM_BareNewOrderRecordFill(benchmark::State& state)
{
    Road r;
    for (auto _ : state) {
        NXP_NEWORDER_INFO rec;
        r.order.ExportNewOrderReqData(rec);
        benchmark::DoNotOptimize(rec);
    }
}
BENCHMARK(BM_BareNewOrderRecordFill);

// Lists of n stock orders through the same road (every order's checks, then
// the list's rearrangement and one request for it) beside n bare fills of the
// request record: the ratio holds per order when the road is flat. A step
// takes 100 orders (100 / n lists), so that the clock's own cost is small.
void BM_StockOrdersBesideBareFill(benchmark::State& state)
{
    Road r;
    const int n = static_cast<int>(state.range(0));
    std::vector<std::unique_ptr<COrder>> orders;
    CDealMgr::COrderList list;
    for (int i = 0; i < n; ++i) {
        orders.push_back(std::make_unique<COrder>(r.order));
        list.Add(orders.back().get());
    }
    const int lists = 100 / n;
    auto module = [&] {
        for (int l = 0; l < lists; ++l) {
            int ok = r.deal->CheckOrderValues(list, AUTH_NEW, nullptr);
            r.deal->DateNewOrders(list, AUTH_NEW);
            for (int i = 0; i < n; ++i) {
                COrder* o = list.GetAt(i);
                ok = ok && r.deal->CheckOrderAccount(o) && r.deal->ISTradeSafeSettingOK(o, AUTH_NEW) &&
                     r.deal->CheckVolOther(o, nullptr);
            }
            ok = ok && r.deal->CheckPriceOther(list, nullptr);
            r.deal->DateNewOrders(list, AUTH_NEW);
            AUTH_OPTION action = AUTH_NEW;
            r.deal->RearrangeOrder(&list, action);
            CComPtr<ITSRequest> request;
            ok = ok && BuildOrderRequest(action, r.obj, list, &request, 0, NXP_CHANNEL_STOCK) == BUILD_OK;
            if (!ok) state.SkipWithError("the road refused the orders");
        }
    };
    std::vector<NXP_NEWORDER_INFO> recs(static_cast<size_t>(n));
    auto baseline = [&] {
        for (int l = 0; l < lists; ++l) {
            for (int i = 0; i < n; ++i) r.order.ExportNewOrderReqData(recs[static_cast<size_t>(i)]);
            benchmark::DoNotOptimize(recs.data());
        }
    };
    // The broker's log is emptied, untimed, once it holds some 4096 orders,
    // as many for lists of 100 as for lists of one.
    const size_t perRequest = static_cast<size_t>(n);
    auto reset = [perRequest](bool) {
        if (vx::nxsim::Sim().Requests().size() * perRequest > 4096) vx::nxsim::Sim().Requests().clear();
    };
    vx::bench::RunPaired(state, module, baseline, reset, lists * n);
}
BENCHMARK(BM_StockOrdersBesideBareFill)->Arg(1)->Arg(10)->Arg(100)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
