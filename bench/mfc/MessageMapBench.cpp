// SendMessage to a CWnd through its message map (goal: under 50 ns a message).
#include "win/Clock.h"
#include "win/Wnd.h"
#include "win/WindowManager.h"

#include <benchmark/benchmark.h>

namespace {

constexpr UINT WM_PING = WM_USER + 311;

class CBaseWnd : public CWnd {
public:
    LRESULT count = 0;
    afx_msg LRESULT OnPing(WPARAM w, LPARAM) { return count += static_cast<LRESULT>(w); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_MESSAGE(WM_PING, OnPing)
END_MESSAGE_MAP()

// Two levels of derived maps with handlers of their own, so the lookup of WM_PING
// walks the chain (once; the cache answers afterwards).
class CMidWnd : public CBaseWnd {
public:
    afx_msg void OnTimer(UINT_PTR) {}
    afx_msg void OnSize(UINT, int, int) {}
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CMidWnd, CBaseWnd)
    ON_WM_TIMER()
    ON_WM_SIZE()
END_MESSAGE_MAP()

class CTopWnd : public CMidWnd {
public:
    afx_msg void OnPaint() {}
    afx_msg void OnDestroy() {}
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTopWnd, CMidWnd)
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

void BM_SendMessageThroughMap(benchmark::State& state) {
    vx::ManualClock clock;
    CTopWnd w;
    w.CreateEx(0, nullptr, "bench", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(::SendMessageA(w.m_hWnd, WM_PING, 1, 0));
    w.DestroyWindow();
}
BENCHMARK(BM_SendMessageThroughMap);

// A message no map handles: the walk's "none" is cached too, then DefWindowProc.
void BM_SendUnhandledMessage(benchmark::State& state) {
    vx::ManualClock clock;
    CTopWnd w;
    w.CreateEx(0, nullptr, "bench", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr);
    for (auto _ : state) benchmark::DoNotOptimize(::SendMessageA(w.m_hWnd, WM_USER + 999, 1, 0));
    w.DestroyWindow();
}
BENCHMARK(BM_SendUnhandledMessage);

}  // namespace
