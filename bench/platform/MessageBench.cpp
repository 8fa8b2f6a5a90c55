// The cost of one message: sent through a window procedure, and posted then
// retrieved and dispatched by the loop.
#include "win/WinApi.h"
#include "win/WindowManager.h"

#include <benchmark/benchmark.h>

namespace {

// Times two ways of delivering a message to one invisible window that both benchmarks share. The
// procedure answers WM_USER with wParam + 1, and the send benchmark feeds each answer into its
// next call, so every send depends on the one before.
LRESULT CountProc(HWND h, UINT m, WPARAM w, LPARAM l) {
    if (m == WM_USER) return static_cast<LRESULT>(w + 1);
    return DefWindowProcA(h, m, w, l);
}

HWND BenchWindow() {
    static HWND h = [] {
        WNDCLASSA wc{};
        wc.lpfnWndProc = &CountProc;
        wc.lpszClassName = "VxBenchWindow";
        RegisterClassA(&wc);
        return CreateWindowExA(0, "VxBenchWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    }();
    return h;
}

void BM_SendMessage(benchmark::State& state) {
    HWND h = BenchWindow();
    WPARAM w = 0;
    for (auto _ : state) {
        w = static_cast<WPARAM>(SendMessageA(h, WM_USER, w, 0));
        benchmark::DoNotOptimize(w);
    }
}
BENCHMARK(BM_SendMessage);

void BM_PostAndDispatch(benchmark::State& state) {
    HWND h = BenchWindow();
    MSG msg;
    for (auto _ : state) {
        PostMessageA(h, WM_USER, 1, 0);
        // The null window accepts messages for any window of this thread; one retrieval per post
        // keeps the queue from growing.
        PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE);
        benchmark::DoNotOptimize(DispatchMessageA(&msg));
    }
}
BENCHMARK(BM_PostAndDispatch);

}  // namespace
