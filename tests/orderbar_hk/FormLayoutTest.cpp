// Every market form of the order bar as a trader sees it: in every bar mode, at
// the width of the host's pane, with a symbol typed, no two visible controls lie
// on top of each other, none leaves the form, and no caption or value is cut by
// its control.
#include "HkTestEnv.h"

#include "common/TradeUtility.h"
#include "frame/DealMgr.h"
#include "frame/TradeColor.h"
#include "support/FormCheck.h"
#include "win/MessageLoop.h"

using namespace hktest;

namespace {

struct Market {
    TRADE_TYPE type;
    const char* name;
    const char* symbol;  // typed into the symbol field, or null
};

const Market kMarkets[] = {
    {0, "board lots", "2330"}, {1, "futures", nullptr},        {2, "futures spreads", nullptr},
    {3, "options", nullptr},   {4, "option combinations", nullptr}, {5, "emerging board", "7584"},
    {6, "overseas", "5"},   {7, "odd lots", "2330"},
};

class FormLayoutTest : public HkEnv {
protected:
    // The bar in a pane of the host's width, as the demo host embeds it.
    void Open(int mode, int width)
    {
        bar = std::make_unique<CTradeBar>();
        if (pane) ::DestroyWindow(pane);
        // The pane is a host window of the tests' own class, which takes the
        // orders the bar hands on (and owns them).
        pane = ::CreateWindowExA(0, "CtxTestHost", "", WS_CHILD | WS_VISIBLE, 0, 0, width, 220, host, nullptr, nullptr,
                                 nullptr);
        ::ShowWindow(host, SW_SHOW);
        ASSERT_EQ(CTradeUtility::SetupTradeBar("T1", bar.get(), CWnd::FromHandle(pane), mode, 1, "CTradeBarLayout", 2), 1);
        bar->ShowWindow(SW_SHOW);
        vx::PumpMessages();
        FollowBar(mode, width);
    }
    // In bar modes 1, 2 and 4 the bar asks for its size (it grows with the
    // forms it shows) and the host gives the pane that much.
    void FollowBar(int mode, int width)
    {
        if (mode != 1 && mode != 2 && mode != 4) return;
        CRect rc;
        bar->GetWindowRect(&rc);
        ::SetWindowPos(pane, nullptr, 0, 0, std::max(width, rc.Width()), 220, SWP_NOMOVE | SWP_NOZORDER);
        vx::PumpMessages();
    }
    void Show(const Market& m)
    {
        bar->ChangeTrade(m.type, TRUE);
        vx::PumpMessages();
        if (CDealHelper* helper = bar->GetActiveTradeDlgDealHelper()) helper->HandleAccount("T1", 1, 1);
        vx::PumpMessages();
        CTradeBarCtxBase* ctx = bar->GetActiveTradeDlg();
        ASSERT_NE(ctx, nullptr);
        if (m.symbol) ctx->SetDlgItemText(IDC_TB_SYMBOL, m.symbol);
        vx::PumpMessages();
    }
    void TearDown() override
    {
        bar.reset();
        if (pane) ::DestroyWindow(pane);
        HkEnv::TearDown();
    }
    HWND pane = nullptr;
};

}  // namespace

TEST_F(FormLayoutTest, EveryFormFitsThePaneWithoutControlsOnTopOfEachOther)
{
    for (int mode : {0, 1, 2, 3, 4, 5}) {
        {
            const int width = 640;
            Open(mode, width);
            for (const Market& m : kMarkets) {
                SCOPED_TRACE(std::string(m.name) + ", bar mode " + std::to_string(mode) + ", width " +
                             std::to_string(width));
                Show(m);
                FollowBar(mode, width);
                const std::vector<std::string> faults = formcheck::Faults(pane);
                std::string all;
                for (const std::string& f : faults) all += "\n  " + f;
                EXPECT_TRUE(faults.empty()) << faults.size() << " fault(s):" << all;
            }
        }
    }
}

// The side buttons of every form show their side in its colour in a size the
// face draws from its pixel strikes (11 pixels or more), as the board-lot
// form's do: the narrow buttons of the futures, spread, option, emerging and
// overseas forms drew the two-character word in 9 pixels, whose smoothed
// outlines came out as a pale tint of the side's colour.
TEST_F(FormLayoutTest, TheSideButtonsOfEveryFormReadInTheirSidesColours)
{
    Open(0, 640);
    for (const Market& m : kMarkets) {
        if (m.type == 4) continue;  // the combination form takes its sides from the picker
        SCOPED_TRACE(m.name);
        Show(m);
        CTradeBarCtxBase* ctx = bar->GetActiveTradeDlg();
        ASSERT_NE(ctx, nullptr);
        for (const auto& [id, colour] : {std::pair{IDC_TB_BUY, 0}, std::pair{IDC_TB_SELL, 1}}) {
            CWnd* button = ctx->GetDlgItem(id);
            ASSERT_NE(button, nullptr);
            vx::StartTextRecording();
            (void)vx::RenderWindow(button->GetSafeHwnd());
            const std::vector<vx::TextRecord> drawn = vx::StopTextRecording();
            ASSERT_EQ(drawn.size(), 1u) << id;
            EXPECT_EQ(drawn[0].color, GetColor(colour)) << id;
            EXPECT_GE(vx::FontEmHeight(drawn[0].font), 11) << id << " draws \"" << vx::big5::ToUtf8(drawn[0].text) << "\"";
        }
    }
}

// Every form shows the longest price its instruments carry whole in its price
// field: the overseas form a Hong Kong price with its three decimals and a US
// price of a symbol at or below one dollar with its four, which a field sized
// for two-decimal prices cut to "98.75" and "514.50".
TEST_F(FormLayoutTest, EveryFormShowsItsLongestPriceWhole)
{
    struct Priced {
        TRADE_TYPE type;
        const char* name;
        const char* symbol;  // typed into the symbol field, or null
        const char* market;  // the overseas market, or null
        const char* price;   // typed into the price field
        double value;        // else the value put into it, which the form writes
    };
    const Priced kPriced[] = {
        {0, "board lots", "2330", nullptr, "1165.00", 0},
        {1, "futures", nullptr, nullptr, "25300", 0},
        {2, "futures spreads", nullptr, nullptr, "-125", 0},
        {3, "options", nullptr, nullptr, "2150", 0},
        {4, "option combinations", nullptr, nullptr, "-125", 0},
        {5, "emerging board", "6741", nullptr, "121.50", 0},
        {6, "overseas, Hong Kong", "700", "HK", nullptr, 514.5},
        {6, "overseas, Hong Kong", "5", "HK", nullptr, 98.75},
        {6, "overseas, US", "SNDL", "US", nullptr, 0.8755},
        {6, "overseas, US", "AAPL", "US", nullptr, 232.06},
        {7, "odd lots", "2330", nullptr, "1165.00", 0},
    };
    Open(0, 640);
    for (const Priced& p : kPriced) {
        SCOPED_TRACE(std::string(p.name) + " " + (p.price ? p.price : std::to_string(p.value)));
        Show(Market{p.type, p.name, nullptr});
        CTradeBarCtxBase* ctx = bar->GetActiveTradeDlg();
        ASSERT_NE(ctx, nullptr);
        if (p.market) {
            auto& list = *static_cast<CComboBox*>(ctx->GetDlgItem(671));
            for (int i = 0; i < list.GetCount(); ++i) {
                auto* m = static_cast<CMarketInfo*>(list.GetItemDataPtr(i));
                if (!m || m->m_strID != p.market) continue;
                list.SetCurSel(i);
                ctx->SendMessage(WM_COMMAND, MAKEWPARAM(671, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list.GetSafeHwnd()));
            }
            vx::PumpMessages();
        }
        if (p.symbol) ctx->SetDlgItemText(IDC_TB_SYMBOL, p.symbol);
        vx::PumpMessages();
        if (p.price) ctx->m_ctrlPrice.SetValueText(p.price);
        else ctx->m_ctrlPrice.SetValue(p.value);
        vx::PumpMessages();
        const std::vector<std::string> faults = formcheck::Faults(pane);
        EXPECT_TRUE(faults.empty()) << formcheck::Lines(faults);
    }
}

namespace {

// Whether the caption a button draws stands inside a frame of its own colour
// that reads apart from the button's edge: from the middle of each side of
// the caption's glyphs outward, every way crosses a line of that colour with
// a light pixel beyond it: not a frame run into the dark line of the edge,
// nor a frame missing.
bool CaptionFramed(HWND button, std::string& seen)
{
    vx::StartTextRecording();
    const vx::Image img = vx::RenderWindow(button);
    const std::vector<vx::TextRecord> drawn = vx::StopTextRecording();
    if (drawn.empty() || !drawn.back().inkKnown) {
        seen = "no caption drawn";
        return false;
    }
    const vx::TextRecord& t = drawn.back();
    const RECT ink = t.ink;
    const LONG cx = (ink.left + ink.right) / 2, cy = (ink.top + ink.bottom) / 2;
    auto crosses = [&](LONG x, LONG y, int dx, int dy) {
        auto inside = [&] { return x >= 0 && y >= 0 && x < img.width && y < img.height; };
        while (inside() && img.At(x, y) != t.color) x += dx, y += dy;
        if (!inside()) return false;
        x += dx, y += dy;
        if (!inside()) return false;
        const COLORREF beyond = img.At(x, y);
        const int apart = std::max({std::abs(int(GetRValue(beyond)) - int(GetRValue(t.color))),
                                    std::abs(int(GetGValue(beyond)) - int(GetGValue(t.color))),
                                    std::abs(int(GetBValue(beyond)) - int(GetBValue(t.color)))});
        return apart > 100;
    };
    const bool left = crosses(ink.left - 1, cy, -1, 0), right = crosses(ink.right, cy, 1, 0);
    const bool top = crosses(cx, ink.top - 1, 0, -1), bottom = crosses(cx, ink.bottom, 0, 1);
    seen = std::string("frame at the left ") + (left ? "yes" : "no") + ", right " + (right ? "yes" : "no") +
           ", top " + (top ? "yes" : "no") + ", bottom " + (bottom ? "yes" : "no");
    return left && right && top && bottom;
}

}  // namespace

// The range-market kind of the futures, spread and option forms reads apart
// from the limit and market kinds beside it, chosen or not, as it does in the
// compact windows and the change dialog: its caption stands in a frame of the
// caption's colour, apart from the button's edge, where the forms drew it
// bare (and a frame drawn a pixel inside the edge ran into a chosen button's
// sunk dark line).
TEST_F(FormLayoutTest, TheRangeMarketKindStandsFramedChosenOrNot)
{
    struct Form {
        TRADE_TYPE type;
        const char* name;
        UINT range;
    };
    const Form kForms[] = {{1, "futures", 727}, {2, "futures spreads", 728}, {3, "options", 729}};
    Open(0, 640);
    for (const Form& f : kForms) {
        Show(Market{f.type, f.name, nullptr});
        CTradeBarCtxBase* ctx = bar->GetActiveTradeDlg();
        ASSERT_NE(ctx, nullptr);
        for (UINT chosen : {720u, 724u, f.range}) {
            SCOPED_TRACE(std::string(f.name) + ", kind " + std::to_string(chosen) + " chosen");
            CWnd* b = ctx->GetDlgItem(static_cast<int>(chosen));
            ASSERT_NE(b, nullptr);
            ctx->SendMessage(WM_COMMAND, MAKEWPARAM(chosen, BN_CLICKED), reinterpret_cast<LPARAM>(b->GetSafeHwnd()));
            vx::PumpMessages();
            auto* range = dynamic_cast<CXTButton*>(ctx->GetDlgItem(static_cast<int>(f.range)));
            ASSERT_NE(range, nullptr);
            EXPECT_EQ(range->GetChecked() != FALSE, chosen == f.range);
            std::string seen;
            EXPECT_TRUE(CaptionFramed(range->GetSafeHwnd(), seen)) << seen;
        }
    }
}
