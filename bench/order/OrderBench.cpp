// Costs of the order record on the paths that copy, check and persist it:
// copies and assignments (orders travel by value), the checks per deal type
// (run on every keystroke of an order window) and the attribute form of an
// order list.
#include "../../tests/order/FakeMarket.h"
#include "../../tests/support/OrderFill.h"
#include "order/Order.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

COrder FullOrder()
{
    COrder o;
    o.eType = NX_DEAL_STOCK;
    o.eTT = NX_TT_STOCK;
    o.eBS = NX_BS_BUY;
    o.nVol = 2000;
    o.fPrice = 100.5;
    // Called before the named fields below are set, so that their values stand whatever this call
    // put there.
    NumberOrderTexts(o, "a fairly long text value number ");
    o.strProdID = "2330.TW";
    o.strProdName = "台積電";
    o.varValue[3] = CString("group key text");
    // Two sub-orders make a copy of the order copy further orders inside it, not just its own
    // fields.
    o.SubOrders.resize(2);
    o.strReqExtra = "request extra text of some length";
    o.mapExtAttr["ConID"] = "TXO";
    o.mapExtAttr["YM"] = "202405";
    return o;
}

void BM_CopyFullOrder(benchmark::State& st)
{
    COrder src = FullOrder();
    for (auto _ : st) {
        COrder copy(src);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyFullOrder);

// The target is already full, so this times assignment over existing contents; BM_CopyFullOrder
// times building a new order and destroying it.
void BM_AssignFullOrder(benchmark::State& st)
{
    COrder src = FullOrder(), dst = FullOrder();
    for (auto _ : st) {
        dst = src;
        benchmark::DoNotOptimize(dst);
    }
}
BENCHMARK(BM_AssignFullOrder);

void BM_IsValidOrder(benchmark::State& st)
{
    FakeMarket md;
    md.tradeLot["2330.TW"] = 1000;
    FakeKey key;
    key.fields = {{10, 11000}, {11, 9000}};
    key.decimals = 2;
    key.tick = 5;
    key.lot = 100;
    FakeKey key2 = key;
    key.texts = {{10, "110.0"}, {11, "90.0"}};
    // key2 was copied from key before the texts were set, so it has to be given them separately.
    // They match the fields at two decimals: 11000 is 110.0 and 9000 is 90.0, with the order's
    // price of 100.5 between them.
    key2.texts = key.texts;
    COrder o = FullOrder();
    // The argument serves both as the deal type and as the index into kTT, so the seven entries
    // there must stay in step with DenseRange(0, 6), whose end is included.
    o.eType = NX_DEAL(st.range(0));
    static const NX_TT kTT[] = {NX_TT_STOCK, NX_TT_FUTURE, NX_TT_OPTION, NX_TT_OPTION_M, NX_TT_HK, NX_TT_EMERGE, NX_TT_FUTURE_M};
    o.eTT = kTT[st.range(0)];
    o.nVol = o.eType == NX_DEAL_STOCK ? 2000 : 2;
    o.dVol = 200;
    o.fPrice = 100.5;
    for (auto _ : st) benchmark::DoNotOptimize(o.IsValidOrder(key.key(), key2.key()));
}
BENCHMARK(BM_IsValidOrder)->DenseRange(0, 6);

void BM_AttributeFormRoundTrip1000(benchmark::State& st)
{
    std::vector<COrder> orders(1000, FullOrder());
    for (auto _ : st) {
        for (const COrder& o : orders) {
            COrder back;
            back.ReadXML(o.GetXML());
            benchmark::DoNotOptimize(back);
        }
    }
    // One iteration handles 1000 orders, so the reported rate is round trips of single orders.
    st.SetItemsProcessed(st.iterations() * 1000);
}
BENCHMARK(BM_AttributeFormRoundTrip1000)->Unit(benchmark::kMillisecond);

}  // namespace
