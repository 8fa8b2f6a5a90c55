// The confirmation list with 500 orders: painting the visible part of each view
// (the aim is one frame, 16 ms), and measuring and folding every order's cells.
#include "confirm/ConfirmCells.h"
#include "confirm/ConfirmGrid.h"
#include "confirm/ConfirmWnd.h"
#include "order/Order.h"
#include "win/Gdi.h"
#include "win/WindowManager.h"
#include "xtp/XtpManagers.h"

#include "BenchServices.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr int kOrders = 500;

// One order in three is a future, sides alternate, and one in four carries the long text. Order 4
// is a future bought at 23004, 5 contracts, with the text; order 0 is a stock buy of 1000 at 1000,
// also with it, and serves the painting benchmarks as the order to measure.
std::vector<COrder> MakeOrders()
{
    vx::bench::LoadInstruments();  // the cells name the symbols' data
    // Sized once and not grown afterwards: the benchmarks hand pointers to these elements to the
    // views, and growth could move the orders away from under them.
    std::vector<COrder> orders(kOrders);
    for (int i = 0; i < kOrders; ++i) {
        COrder& o = orders[static_cast<size_t>(i)];
        bool future = i % 3 == 1;
        o.eType = future ? NX_DEAL_FUTURE : NX_DEAL_STOCK;
        o.eTT = future ? NX_TT_FUTURE : NX_TT_STOCK;
        o.eBS = i % 2 ? NX_BS_SELL : NX_BS_BUY;
        o.eCond = NX_COND_ROD;
        o.strProdID = future ? "TXFA7.TF" : "2330.TW";
        o.strAccUI = "9A95-1234567";
        o.nVol = future ? 1 + i % 5 : 1000 * (1 + i % 5);
        o.fPrice = future ? 23000 + i : 1000 + 5 * (i % 40);
        if (i % 4 == 0) o.strActionDesc = std::string(90, 'x').c_str();  // long enough to fold
    }
    return orders;
}

// The window class has to be registered before a window of it can be created. The caller destroys
// the window.
HWND Host()
{
    AfxRegisterWindowClasses();
    return ::CreateWindowExA(0, AFX_WND_CLASS, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 800, 900, nullptr, nullptr,
                             nullptr, nullptr);
}

void BM_PaintGrid500(benchmark::State& state)
{
    std::vector<COrder> orders = MakeOrders();
    HWND host = Host();
    auto* grid = new CConfirmGrid();
    grid->Create(0x1003C401, CRect(0, 0, 640, 800), CWnd::FromHandle(host), 50921);
    int h = grid->MeasureOrder(&orders[0]);
    // Integer division drops the remainder, so measured heights from 61 to 72 all give 5.
    grid->SetHeightRatio((h - 1) / 12);
    grid->InitGrid(1, kOrders);
    for (int i = kOrders - 1; i >= 0; --i) grid->SetGridInfo(i, "", &orders[static_cast<size_t>(i)], 0);
    for (auto _ : state) benchmark::DoNotOptimize(vx::RenderWindow(grid->m_hWnd));
    grid->Term();
    // Unlike the view in BM_PaintTable500, which deletes itself with its window, this grid is
    // still the caller's to free after Term().
    delete grid;
    ::DestroyWindow(host);
}
BENCHMARK(BM_PaintGrid500)->Unit(benchmark::kMillisecond);

void BM_PaintTable500(benchmark::State& state)
{
    std::vector<COrder> orders = MakeOrders();
    HWND host = Host();
    auto* list = new CConfirmWnd();
    list->Create(nullptr, "", 0x50210000, CRect(0, 0, 760, 800), CWnd::FromHandle(host), 50921);
    list->MeasureOrder(&orders[0]);
    COrderPtrList all;
    for (COrder& o : orders) all.Add(&o);
    list->MeasureOrders(&all);
    list->InitGrid(1, kOrders);
    for (int i = 0; i < kOrders; ++i) list->SetGridInfo(i, "", &orders[static_cast<size_t>(i)], 0);
    // One pixel taller than the 800 the window was created with, so this is a real change of size
    // and brings a WM_SIZE now that the rows are filled; a move to the same size would not.
    list->MoveWindow(0, 0, 760, 801);
    for (auto _ : state) benchmark::DoNotOptimize(vx::RenderWindow(list->m_hWnd));
    list->Term();  // the view deletes itself with its window
    ::DestroyWindow(host);
}
BENCHMARK(BM_PaintTable500)->Unit(benchmark::kMillisecond);

void BM_MeasureAndFold500(benchmark::State& state)
{
    std::vector<COrder> orders = MakeOrders();
    HWND host = Host();
    auto* grid = new CConfirmGrid();
    grid->Create(0x1003C401, CRect(0, 0, 640, 800), CWnd::FromHandle(host), 50921);
    grid->InitGrid(1, kOrders);
    CClientDC dc(grid);
    // The theme is set before the font is fetched, since the font comes from the paint manager,
    // and the font is selected before the loop because text extents depend on it.
    CXTPPaintManager::SetTheme(xtpThemeOffice2000);
    dc.SelectObject(XTPPaintManager()->GetRegularFont());
    for (auto _ : state) {
        int total = 0;
        for (COrder& o : orders) {
            ConfirmCellRow rows[4];
            grid->BuildTitleRow(&o, 1, rows[0]);
            grid->BuildProductRow(&o, rows[1]);
            grid->BuildDetailRow(&o, rows[2]);
            grid->BuildMessageRow(&o, rows[3]);
            for (auto& r : rows) {
                int height = 0;
                confirmcells::MeasureCellRow(&dc, r, height);
                total += height;
                for (const auto& cell : r)
                    for (const auto& line : cell.lines) {
                        CString shown;
                        // The flag is set for lines of more than 40 characters; one of exactly 40
                        // goes in with it clear. Both functions work on the same line, so each
                        // fold is timed on equal text.
                        benchmark::DoNotOptimize(confirmcells::FoldText(line.m_strText.GetLength() > 40, line.m_strText, shown));
                        benchmark::DoNotOptimize(confirmcells::FoldTextLines(line.m_strText.GetLength() > 40, line.m_strText, shown));
                    }
            }
        }
        benchmark::DoNotOptimize(total);
    }
    grid->Term();
    delete grid;
    ::DestroyWindow(host);
}
BENCHMARK(BM_MeasureAndFold500)->Unit(benchmark::kMillisecond);

}  // namespace
