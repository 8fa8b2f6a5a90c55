// Group orders on the send path and in the order bar: the sequential method
// with a large quantity over caps of one contract, the order bar's pseudo
// accounts of a large store, and GroupOrder.xml of that store written and read.
#include "grouporder/GroupOrderSplit.h"
#include "grouporder/GroupOrderStore.h"
#include "order/Order.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

void BM_SequentialMillionOverCapsOfOne(benchmark::State& state)
{
    const int members = static_cast<int>(state.range(0));
    std::vector<AccInfo> accs(static_cast<size_t>(members));
    std::vector<GroupAccountPair> pairs;
    CPtrArray arr;
    CTypedPtrArray<CPtrArray, COrder*> orders;
    std::vector<COrder> storage(static_cast<size_t>(members));
    for (int i = 0; i < members; ++i) {
        std::snprintf(accs[static_cast<size_t>(i)].szAccID, sizeof accs[0].szAccID, "F%d", i);
        // Order i carries the ID of account i, F0 for the first, which ties the two arrays
        // together.
        storage[static_cast<size_t>(i)].strAccDeal = accs[static_cast<size_t>(i)].szAccID;
        pairs.push_back({&accs[static_cast<size_t>(i)], 1});
    }
    // Pointers to the pairs are taken only now, because push_back may move the earlier pairs as
    // the vector grows. The accounts and orders are sized up front, so their addresses hold from
    // the start.
    for (auto& p : pairs) arr.Add(&p);
    for (auto& o : storage) orders.Add(&o);
    for (auto _ : state) {
        int r = AllocGroupOrderVol(&orders, GROUP_ALLOC_SEQUENTIAL, &arr, 1000000, 1);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_SequentialMillionOverCapsOfOne)->Arg(2)->Arg(10);

// 1000 groups of 10 members each.
void Fill(CGroupOrderStore& store)
{
    CPtrArray none;
    for (int g = 0; g < 1000; ++g) {
        CString name;
        name.Format("Group%04d", g);
        for (int m = 0; m < 10; ++m) {
            // Numbers run on across the groups, so no account is in two of them: member 7 of group
            // 3 is A00037, and the last of all is A09999.
            CString id;
            id.Format("A%05d", g * 10 + m);
            store.AddGroupAccount(name, GROUP_ALLOC_PROPORTIONAL, CGroupOrderData("", id, m + 1, 1), -1);
        }
    }
}

void BM_PseudoAccountsOfAThousandGroups(benchmark::State& state)
{
    CGroupOrderStore store;
    Fill(store);
    CPtrArray out;
    // One call ahead of the loop, so that the first listing after the fill is not among those
    // timed.
    store.GetGroupList(&out);
    for (auto _ : state) {
        store.GetGroupList(&out);
        benchmark::DoNotOptimize(out.GetSize());
    }
}
BENCHMARK(BM_PseudoAccountsOfAThousandGroups);

struct TempFolder {
    // The process ID keeps two runs at the same time out of each other's folder. Within one run
    // both file benchmarks use the same path, so each has to finish and remove it before the next
    // begins.
    std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("vxgroupbench_" + std::to_string(::getpid()));
    TempFolder() { std::filesystem::create_directories(path); }
    ~TempFolder() { std::filesystem::remove_all(path); }
};

void BM_SaveAThousandGroups(benchmark::State& state)
{
    // Declared before the store and so destroyed after it: the folder exists for as long as the
    // store does.
    TempFolder tmp;
    CGroupOrderStore store;
    store.SetBaseFolder(tmp.path.string().c_str());
    store.SetUserID("U1");
    Fill(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.Save());
}
BENCHMARK(BM_SaveAThousandGroups)->Unit(benchmark::kMillisecond);

void BM_LoadAThousandGroups(benchmark::State& state)
{
    TempFolder tmp;
    CGroupOrderStore store;
    store.SetBaseFolder(tmp.path.string().c_str());
    store.SetUserID("U1");
    Fill(store);
    // Written once, untimed, so that each Reload() has the full set of groups to read.
    store.Save();
    for (auto _ : state) {
        store.Reload();
        benchmark::DoNotOptimize(store.GetGroupCount());
    }
}
BENCHMARK(BM_LoadAThousandGroups)->Unit(benchmark::kMillisecond);

}  // namespace
