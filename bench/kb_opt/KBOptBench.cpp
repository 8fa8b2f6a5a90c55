// The option keyboard panel's lists: the strike list of a month of 200 strikes
// (a call and a put each, 400 records), one item per strike text, beside a
// plain pass over the same records; and a drop list of 500 rows opened at a
// field, beside building its 500 row texts.
#include "keyboard/KBTradeCtrlCombo.h"
#include "markets/OptionTreeLists.h"
#include "order/FutOptSymbol.h"
#include "win/MessageLoop.h"
#include "win/WinApi.h"

#include "Paired.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

// A month of 200 strikes from 20000 up in steps of 50, the put before the call.
struct Month {
    Month()
    {
        for (int i = 0; i < 200; ++i)
            for (int call = 0; call < 2; ++call) {
                auto rec = std::make_unique<CSymbolInfoFutOpt>();
                rec->m_strStrike.Format("%d", 20000 + 50 * i);
                rec->m_bCall = call;
                rec->m_nYear = 2027;
                rec->m_nMonth = 1;
                std::snprintf(rec->szSymbolID, sizeof rec->szSymbolID, "TXO%05d%c7.TF", 20000 + 50 * i, call ? 'A' : 'M');
                list.AddTail(rec.get());
                records.push_back(std::move(rec));
            }
    }
    COptSymbolList list;
    std::vector<std::unique_ptr<CSymbolInfoFutOpt>> records;
};

void StrikeList(benchmark::State& state)
{
    static Month month;
    std::vector<markets::OptionStrike> out;
    vx::bench::RunPaired(
        state, [&] { benchmark::DoNotOptimize(out = markets::OptionStrikes(&month.list)); },
        [&] {
            // Plain: every record's strike text with its position, no look-up at all.
            out.clear();
            int index = 0;
            for (POSITION pos = month.list.GetHeadPosition(); pos; ++index) {
                const CSymbolInfoFutOpt* rec = month.list.GetNext(pos);
                if (out.empty() || out.back().strStrike != rec->m_strStrike) out.push_back({rec->m_strStrike, index});
            }
            benchmark::DoNotOptimize(out);
        },
        [](bool) {});
}
BENCHMARK(StrikeList)->UseManualTime();

// A field of 500 items on a window of its own.
struct Field {
    Field()
    {
        parent = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr, nullptr, nullptr);
        combo.Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(10, 10, 90, 60), CWnd::FromHandle(parent), 901);
        for (int i = 0; i < 500; ++i) {
            CString text;
            text.Format("%d", 20000 + 50 * i);
            combo.AddItem(text, static_cast<DWORD>(i));
            texts.push_back(text);
        }
    }
    HWND parent = nullptr;
    CKBTradeCtrlCombo combo;
    std::vector<CString> texts;
};

void OpenDropList(benchmark::State& state)
{
    static Field field;
    CStringArray rows;
    vx::bench::RunPaired(
        state, [&] { field.combo.DropMenu(); },
        [&] {
            // Plain: the 500 row texts the list shows, gathered.
            rows.RemoveAll();
            for (const CString& text : field.texts) rows.Add(text);
            benchmark::DoNotOptimize(rows.GetSize());
        },
        [&](bool) {
            if (field.combo.GetMenu().GetSafeHwnd()) field.combo.GetMenu().ShowWindow(SW_HIDE);
        });
}
BENCHMARK(OpenDropList)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
