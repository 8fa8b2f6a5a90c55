// The settings file (load and save of a full file) and the configuration
// sections (a 200-item TradeUnit section) on the simulated broker.
#include "frame/DealMgr.h"
#include "frame/MainAcctMgr.h"
#include "frame/TradePriceSetting.h"
#include "nxproxy/NXProxy.h"
#include "nxproxy/NXSim.h"
#include "win/Big5.h"
#include "win/Clock.h"
#include "win/WinApi.h"
#include "win/Wnd.h"

#include "Paired.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// A deal manager that can forget its trade units, so each run parses again.
class BenchDealMgr : public CDealMgr
{
public:
    // The map and its flag are reset together, so that the manager is not left with an empty map
    // marked as loaded.
    void ForgetTradeUnits()
    {
        m_mapTradeUnit.Clear();
        m_bTradeUnitLoaded = 0;
    }
};

struct Env {
    vx::ManualClock clock;
    // The process id keeps the folders of two runs at the same time apart.
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("vxbench_" + std::to_string(::getpid()));
    HWND host = nullptr;
    BenchDealMgr mgr;

    Env()
    {
        vx::nxsim::Sim().Reset();
        vx::nxsim::Sim().AddService("T1", "Bench").connState = 2;
        std::filesystem::create_directories(folder);
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "VxSettingsBenchHost";
        RegisterClassA(&wc);
        host = CreateWindowExA(0, "VxSettingsBenchHost", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        // Given before Init, so the manager works on the temporary folder from the start.
        mgr.SetPath(folder.string().c_str());
        mgr.Init(CWnd::FromHandle(host), 100, "", 1);
        mgr.SetActService(0);
    }
    ~Env()
    {
        // The manager is ended while its window and folder still exist; the folder goes last, with
        // everything saved in it.
        mgr.Term();
        DestroyWindow(host);
        std::filesystem::remove_all(folder);
    }
};

Env& TheEnv()
{
    // Built on the first call, ahead of the caller's timed loop, and shared after that: settings
    // left by one benchmark are still there for the next.
    static Env env;
    return env;
}

// Every setting filled, long product lists and three main accounts.
void FillFullSettings(CDealMgr& mgr, int products = 200)
{
    // Loading comes first, so that the values set below are laid over the file's and not replaced
    // by them.
    mgr.LoadSetting(mgr.GetPath());
    CTradePriceSetting* s = mgr.GetTradeSetting();
    CString list;
    // No comma before the first code: 200 products give "1000,1001" and so on up to 1199.
    for (int i = 0; i < products; ++i) list.AppendFormat("%s%04d", i ? "," : "", 1000 + i);
    s->GetSafeSetting()->SetStringNoProd(list);
    s->GetSafeSetting()->SetStringUseProd(list);
    // Characters that XML must escape, and text outside ASCII, so saving and loading have to deal
    // with both.
    s->SetShowTT11Hint("已提示&<'");
    for (int t = 1; t <= 3; ++t) mgr.GetMainAccMgr()->SetAcctID(t, "98000001");
}

void BM_SaveSetting(benchmark::State& state)
{
    Env& env = TheEnv();
    FillFullSettings(env.mgr);
    for (auto _ : state) benchmark::DoNotOptimize(env.mgr.SaveSetting());
}
BENCHMARK(BM_SaveSetting);

void BM_LoadSetting(benchmark::State& state)
{
    Env& env = TheEnv();
    FillFullSettings(env.mgr);
    // Written once, untimed, so each pass loads this same full file.
    env.mgr.SaveSetting();
    for (auto _ : state) benchmark::DoNotOptimize(env.mgr.LoadSetting(env.mgr.GetPath()));
}
BENCHMARK(BM_LoadSetting);

// The load beside reading the same file and parsing it with libxml2; the
// file with product lists of 20 and of 2,000 codes.
void BM_LoadSettingBesideLibxml2(benchmark::State& state)
{
    Env& env = TheEnv();
    FillFullSettings(env.mgr, static_cast<int>(state.range(0)));
    env.mgr.SaveSetting();
    const std::string file = (env.folder / "TradeSetting.xml").string();
    // Without the file the baseline would parse an empty text and its time would mean nothing.
    if (!std::filesystem::exists(file)) {
        state.SkipWithError("no settings file");
        return;
    }
    auto module = [&] { benchmark::DoNotOptimize(env.mgr.LoadSetting(env.mgr.GetPath())); };
    auto baseline = [&] {
        std::string text;
        // The file is read again in every step, so the baseline pays for file access as well as
        // parsing.
        if (FILE* f = std::fopen(file.c_str(), "rb")) {
            char buf[65536];
            for (size_t got; (got = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, got);
            std::fclose(f);
        }
        xmlDocPtr doc = xmlReadMemory(text.data(), static_cast<int>(text.size()), "TradeSetting.xml", nullptr,
                                      XML_PARSE_NONET);
        benchmark::DoNotOptimize(doc);
        // xmlReadMemory returns null for text it cannot parse, and xmlFreeDoc accepts null.
        xmlFreeDoc(doc);
    };
    vx::bench::RunPaired(state, module, baseline);
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(BM_LoadSettingBesideLibxml2)->Arg(20)->Arg(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_TradeUnit200(benchmark::State& state)
{
    Env& env = TheEnv();
    CString xml = "<TradeUnit>";
    for (int i = 0; i < 200; ++i) {
        // Item 7 gets the ID "7_0;7_1" and ST "7". Each item holds two units, of 1000 and of 1, so
        // a pass meets 200 items and 400 units.
        xml.AppendFormat("<Item ID='%d_0;%d_1' TBarBigUnit='張' TBarSmallUnit='股' BigTradeUnit='張' SmallTradeUnit='股' "
                         "ST='%d' SST='0'><Unit Name='張' TradeUnit='1000'/><Unit Name='股' TradeUnit='1'/></Item>",
                         i, i, i);
    }
    xml += "</TradeUnit>";
    // Converted to UTF-16 here, outside the timing. Find relies on the service "T1" that Env
    // added.
    vx::nxsim::Sim().Find("T1")->sections["TradeUnit"] = vx::big5::ToUtf16(xml.view());
    for (auto _ : state) {
        // Part of the timed step, so emptying the map of the previous pass counts in the result.
        env.mgr.ForgetTradeUnits();
        benchmark::DoNotOptimize(env.mgr.InitTradeUnitSetting("T1"));
    }
}
BENCHMARK(BM_TradeUnit200);

}  // namespace
