// Imports of order and fill rows (time and symbol conversion included), and
// fee and net over the fills of many orders.
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDSim.h"
#include "win/WinApi.h"

#include "BenchServices.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

// Times the import of order and fill rows into COrder, the fee and net over a list of fills, and a
// plain-struct reading of the same order rows. The input is built before each timed loop, so only
// conversion or calculation is measured. The benchmarks that use COrder call Setup first, which
// does its work once per process; the plain baseline needs none of it.
void Setup()
{
    static bool done = false;
    if (done) return;
    done = true;
    // Fixes local time at UTC+8 whatever the machine's own zone, the same offset the plain
    // baseline subtracts. tzset makes the C library take up the new value.
    setenv("TZ", "Asia/Taipei", 1);
    tzset();
    vx::bench::AttachModule();
    vx::bench::LoadInstruments();
    // Static because Init is given its address, which has to stay valid after this function
    // returns.
    static CZARazeveListMgr list;
    HWND host = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    // Init runs only once Create has succeeded; otherwise both are passed over and the set-up goes
    // on to the rates.
    if (StockMgr() && StockMgr()->Create(host, 9976)) StockMgr()->Init("vxTrade", "vxs=sim", "qds=sim", 0, &list);
    COrderUtil::SetFeeSpec("key=FeeRate deal=0 rate=0.001425 min=20");
    COrderUtil::SetTaxSpec("key=TaxRate rate=0.003");
}

// The indexes into this list are taken modulo 8, its length, so adding or removing a code means
// changing them too.
const char* const kCodes[] = {"2330", "2317", "2603", "2884", "1101", "2409", "0050", "6488"};

template <class R>
void Put(R& r, size_t off, const void* v, size_t n) { std::memcpy(reinterpret_cast<char*>(&r) + off, v, n); }

void BM_ImportOrderRows(benchmark::State& state)
{
    Setup();
    std::vector<NXP_QUERYORDER_RECORD> rows(10000);
    for (size_t i = 0; i < rows.size(); ++i) {
        auto& r = rows[i];
        // Fields not filled below stay zero, and the text fields start out empty.
        std::memset(&r, 0, sizeof r);
        r.nDate = 20261228;
        std::strcpy(r.szSymbol, kCodes[i % 8]);
        r.nBS = 1 + int(i % 2);
        r.fPrice = 100 + double(i % 50);
        r.nVol = 1000;
        std::snprintf(r.szOrderNo, sizeof r.szOrderNo, "A%05zu", i);
        std::strcpy(r.szOrderDate, "20261228");
        // Row 3725 gives 62 % 60 = 2 minutes, 5 seconds and 5 tenths: "090205.5". The minutes wrap
        // after 3600 rows, so times repeat while order numbers do not.
        std::snprintf(r.szOrderTime, sizeof r.szOrderTime, "09%02d%02d.%d", int(i / 60 % 60), int(i % 60), int(i % 10));
        r.nSuccess = 1;
        std::strcpy(r.szAccount, "9801234");
    }
    for (auto _ : state) {
        for (const auto& r : rows) {
            // A new order for each row, so its construction and destruction are part of the
            // measured cost.
            COrder o;
            o.ImportQueryResData(r);
            benchmark::DoNotOptimize(o.OrderDateTime);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(rows.size()));
    // The flags turn rows per pass into rows per second and then invert that, so the value is in
    // seconds per row: 10000 rows in 5 ms give 5e-7, which is 500 ns.
    state.counters["ns_per_row"] = benchmark::Counter(double(rows.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ImportOrderRows)->Unit(benchmark::kMillisecond);

void BM_ImportFillRows(benchmark::State& state)
{
    Setup();
    std::vector<NXP_QUERYMATCH_RECORD> rows(10000);
    for (size_t i = 0; i < rows.size(); ++i) {
        auto& r = rows[i];
        std::memset(&r, 0, sizeof r);
        r.nDate = 20261228;
        std::strcpy(r.szSymbol, kCodes[i % 8]);
        r.nBS = 1;
        r.fPrice = 100;
        r.nVol = 1000;
        std::strcpy(r.szMatchDate, "20261228");
        // Unlike the order rows, there is no tenth of a second: row 75 gives "100115".
        std::snprintf(r.szMatchTime, sizeof r.szMatchTime, "10%02d%02d", int(i / 60 % 60), int(i % 60));
    }
    for (auto _ : state) {
        for (const auto& r : rows) {
            COrder o;
            o.ImportMatchResData(r);
            benchmark::DoNotOptimize(o.OrderDateTime);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(rows.size()));
    state.counters["ns_per_row"] = benchmark::Counter(double(rows.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ImportFillRows)->Unit(benchmark::kMillisecond);

std::vector<COrder> Fills()
{
    std::vector<COrder> fills(10000);
    for (size_t i = 0; i < fills.size(); ++i) {
        COrder& f = fills[i];
        f.eType = NX_DEAL_STOCK;
        // i / 10 is the order's index, so ten neighbouring fills share side, number and symbol.
        // Fills 10 to 19 are all sells of 2317.TW under A0001.
        f.eBS = (i / 10) % 2 ? NX_BS_SELL : NX_BS_BUY;
        f.strOrderNo.Format("A%04zu", i / 10);  // 1,000 orders of 10 fills
        f.strProdID = std::string(kCodes[(i / 10) % 8]) + ".TW";
        // Prices run 100, 101, 102 within an order, so its fills are not all of equal value.
        f.fPrice = 100 + double(i % 3);
        f.nVol = 1000;
    }
    return fills;
}

void BM_FeeOverFills(benchmark::State& state)
{
    Setup();
    auto fills = Fills();
    for (auto _ : state) benchmark::DoNotOptimize(COrderUtil::CalculateMatchFee(fills));
}
BENCHMARK(BM_FeeOverFills)->Unit(benchmark::kMicrosecond);

void BM_NetOverFills(benchmark::State& state)
{
    Setup();
    auto fills = Fills();
    double net = 0;
    for (auto _ : state) benchmark::DoNotOptimize(COrderUtil::CalculateMatchNet(fills, net));
}
BENCHMARK(BM_NetOverFills)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The plain baseline of an order row: the same fields into a plain struct of
// standard strings, the date and time read with strtol and made into seconds
// by calendar arithmetic.
void BM_ImportOrderRowsPlainBaseline(benchmark::State& state)
{
    // The same rows, field for field, as in BM_ImportOrderRows; the two times compare only while
    // both are filled alike.
    std::vector<NXP_QUERYORDER_RECORD> rows(10000);
    for (size_t i = 0; i < rows.size(); ++i) {
        auto& r = rows[i];
        std::memset(&r, 0, sizeof r);
        r.nDate = 20261228;
        std::strcpy(r.szSymbol, kCodes[i % 8]);
        r.nBS = 1 + int(i % 2);
        r.fPrice = 100 + double(i % 50);
        r.nVol = 1000;
        std::snprintf(r.szOrderNo, sizeof r.szOrderNo, "A%05zu", i);
        std::strcpy(r.szOrderDate, "20261228");
        std::snprintf(r.szOrderTime, sizeof r.szOrderTime, "09%02d%02d.%d", int(i / 60 % 60), int(i % 60), int(i % 10));
        r.nSuccess = 1;
        std::strcpy(r.szAccount, "9801234");
    }
    struct Plain {
        std::string symbol, orderNo, account;
        int side = 0, vol = 0;
        double price = 0;
        int64_t orderTime = 0;
    };
    auto daysFromCivil = [](int y, int m, int d) {
        // Counts the year from March, so January and February belong to the year before and a leap
        // day falls at the year's end.
        y -= m <= 2;
        const int era = (y >= 0 ? y : y - 399) / 400;
        const int yoe = y - era * 400;
        // Days since 1 March: for 28 December, (153 * 9 + 2) / 5 = 275, plus 28 - 1, gives 302.
        const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
        // Days since 1 January 1970. For 28 December 2026, era is 5 and yoe 26: 730485 + 9490 + 6
        // - 0 + 302 - 719468 = 20815.
        return era * 146097 + yoe * 365 + yoe / 4 - yoe / 100 + doy - 719468;
    };
    for (auto _ : state) {
        for (const auto& r : rows) {
            Plain p;
            // strnlen stops at the array's end, so a field filled to the last byte without a
            // closing zero is not overrun.
            p.symbol.assign(r.szSymbol, strnlen(r.szSymbol, sizeof r.szSymbol));
            p.orderNo.assign(r.szOrderNo, strnlen(r.szOrderNo, sizeof r.szOrderNo));
            p.account.assign(r.szAccount, strnlen(r.szAccount, sizeof r.szAccount));
            p.side = r.nBS;
            p.vol = r.nVol;
            p.price = r.fPrice;
            const long date = std::strtol(r.szOrderDate, nullptr, 10);
            // Base 10 keeps the leading zero from meaning octal, and reading stops at the dot:
            // "090205.5" becomes 90205 and the tenth is dropped.
            const long hms = std::strtol(r.szOrderTime, nullptr, 10);
            // 90205 splits into 9 h, 2 min and 5 s, or 32525 seconds; less 8 hours, that is 3725
            // seconds past midnight UTC.
            p.orderTime = int64_t(daysFromCivil(int(date / 10000), int(date / 100 % 100), int(date % 100))) * 86400 +
                          hms / 10000 * 3600 + hms / 100 % 100 * 60 + hms % 100 - 8 * 3600;
            benchmark::DoNotOptimize(p);
        }
    }
    state.SetItemsProcessed(state.iterations() * int64_t(rows.size()));
    state.counters["ns_per_row"] = benchmark::Counter(double(rows.size()), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ImportOrderRowsPlainBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
