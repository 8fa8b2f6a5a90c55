// One quote-strip row drawn the way a quote notice leads to it (the aim is
// under 50 microseconds a row): a stock row with limit boxes, an arrow, a
// triangle and the ratio bar, and a futures row.
#include "orderbar/TradeBar.h"

#include "win/DC.h"
#include "win/Gdi.h"
#include "win/WindowManager.h"

#include "Paired.h"

#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <vector>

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

// The plain baseline of a row: Cairo and Pango drawing the same texts into
// an image of the row's size, from layouts made once per cell; a step fills
// the row and each cell's text at the cell's place.
struct PlainRow {
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    std::vector<PangoLayout*> layouts;
    std::vector<int> lefts;

    PlainRow(Strip& strip, const std::vector<const char*>& cells)
    {
        surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1000, 60);
        cr = cairo_create(surface);
        PangoFontDescription* desc = pango_font_description_new();
        pango_font_description_set_family(desc, vx::kMingFace);
        pango_font_description_set_absolute_size(desc, 13 * PANGO_SCALE);
        int left = 0;
        for (size_t c = 0; c < cells.size(); ++c) {
            PangoLayout* layout = pango_cairo_create_layout(cr);
            pango_layout_set_font_description(layout, desc);
            pango_layout_set_text(layout, cells[c], -1);
            layouts.push_back(layout);
            lefts.push_back(left);
            left += strip.bar.m_listQuote.GetColumnWidth(static_cast<int>(c));
        }
        pango_font_description_free(desc);
    }
    ~PlainRow()
    {
        for (PangoLayout* l : layouts) g_object_unref(l);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    void Draw()
    {
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_rectangle(cr, 0, 0, 1000, 20);
        cairo_fill(cr);
        for (size_t c = 0; c < layouts.size(); ++c) {
            cairo_set_source_rgb(cr, c % 2 ? 1.0 : 0.0, 1.0, 0.0);
            cairo_move_to(cr, lefts[c] + 4, 2);
            pango_cairo_show_layout(cr, layouts[c]);
        }
        cairo_surface_flush(surface);
    }
};

const std::vector<const char*> kStockCells = {"TSMC", "649.00", "580.00", "600.00", "+1.50", "+1.69", "3", "12345",
                                              "649.00", "531.00", "590.00", "0.75000000", "601.20", "2593", "32.3"};
const std::vector<const char*> kFuturesCells = {"TXF", "23000.00", "22999.00", "23001.00", "25300.00", "20700.00",
                                                "-100", "-0.43%", "54321", "23100.00", "80000"};

// A row per notice with unchanged texts beside the plain baseline; the range
// picks the row: 0 a futures row of 11 cells, 1 a stock row of 15.
void BM_DrawRowBesideCairoPango(benchmark::State& state)
{
    const bool stock = state.range(0) == 1;
    const auto& cells = stock ? kStockCells : kFuturesCells;
    Strip strip(stock ? 0 : 1, cells);
    PlainRow plain(strip, cells);
    strip.Draw();  // the first drawing of a text is not the one measured
    plain.Draw();
    vx::bench::RunPaired(state, [&] { strip.Draw(); }, [&] { plain.Draw(); });
    state.counters["cells"] = static_cast<double>(cells.size());
}
BENCHMARK(BM_DrawRowBesideCairoPango)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
