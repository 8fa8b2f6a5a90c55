// One quote-strip row drawn the way a quote notice leads to it (the aim is
// under 50 microseconds a row): a stock row with limit boxes, an arrow, a
// triangle and the ratio bar, and a futures row.
#include "orderbar/TradeBar.h"

#include "win/DC.h"
#include "win/Gdi.h"
#include "win/WindowManager.h"

#include <benchmark/benchmark.h>

namespace {

struct Strip {
    HWND host = nullptr;
    CTradeBar bar;
    CDC mem;
    CBitmap bmp;
    CBitmap* old = nullptr;

    explicit Strip(TRADE_TYPE market, const std::vector<const char*>& cells)
    {
        AfxRegisterWindowClasses();
        host = ::CreateWindowExA(0, AFX_WND_CLASS, "bench", WS_POPUP, 0, 0, 1000, 200, nullptr, nullptr, nullptr, nullptr);
        HWND list = ::CreateWindowExA(0, WC_LISTVIEW, "", WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_OWNERDRAWFIXED, 0, 0,
                                      1000, 60, host, reinterpret_cast<HMENU>(IDC_TB_QUOTELIST), nullptr, nullptr);
        bar.m_listQuote.SubclassWindow(list);
        bar.InitFont();
        bar.m_listQuote.SetFont(&bar.m_fontRegular);
        bar.m_eTrade = market;
        bar.ReBuildQuoteColumn();
        bar.m_listQuote.InsertItem(0, cells[0]);
        for (size_t c = 1; c < cells.size(); ++c) bar.m_listQuote.SetItemText(0, static_cast<int>(c), cells[c]);
        StkKeyInfo& info = bar.m_stkInfo[0];
        info.strRefPrice = market == 0 ? "590.00" : "23100.00";
        info.strLimitUp = market == 0 ? "649.00" : "25300.00";
        info.strLimitDown = market == 0 ? "531.00" : "20700.00";
        info.strTickRef = market == 0 ? "599.00" : "23010.00";
        info.nTickRef = 1;
        info.nLastVolFlag = '2';
        CClientDC screen(&bar.m_listQuote);
        mem.CreateCompatibleDC(&screen);
        bmp.CreateCompatibleBitmap(&screen, 1000, 60);
        old = mem.SelectObject(&bmp);
    }
    ~Strip()
    {
        mem.SelectObject(old);
        bar.m_listQuote.UnsubclassWindow();
        ::DestroyWindow(host);
    }
    void Draw()
    {
        CRect row;
        bar.m_listQuote.GetItemRect(0, &row, LVIR_BOUNDS);
        mem.SelectObject(&bar.m_fontRegular);
        DRAWITEMSTRUCT dis{ODT_LISTVIEW, IDC_TB_QUOTELIST, 0, ODA_DRAWENTIRE, 0, bar.m_listQuote.GetSafeHwnd(), mem.m_hDC, row, 0};
        bar.DrawItem(&dis);
    }
};

void BM_DrawStockRow(benchmark::State& state)
{
    Strip strip(0, {"TSMC", "649.00", "580.00", "600.00", "+1.50", "+1.69", "3", "12345", "649.00", "531.00", "590.00",
                    "0.75000000", "601.20", "2593", "32.3"});
    for (auto _ : state) strip.Draw();
}
BENCHMARK(BM_DrawStockRow)->Unit(benchmark::kMicrosecond);

void BM_DrawFuturesRow(benchmark::State& state)
{
    Strip strip(1, {"TXF", "23000.00", "22999.00", "23001.00", "25300.00", "20700.00", "-100", "-0.43%", "54321",
                    "23100.00", "80000"});
    for (auto _ : state) strip.Draw();
}
BENCHMARK(BM_DrawFuturesRow)->Unit(benchmark::kMicrosecond);

}  // namespace
