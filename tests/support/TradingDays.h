// The trading day and session an order of each market goes to on Monday
// 2026-12-28 at 10:00, 14:00 and 17:30 Taipei time, as the order's
// confirmation must show it ("2026/12/29 預約委託"), and what a confirmation or
// wait dialog of the send road shows for its first order. Every face's test
// reads its confirmation against this one table.
#pragma once

#include "confirm/AuthConfirm.h"
#include "confirm/ConfirmGrid.h"
#include "nxproxy/NXSim.h"
#include "support/Keys.h"
#include "support/OrderFill.h"
#include "win/Big5.h"
#include "win/Clock.h"
#include "win/Wnd.h"

#include <cstdio>
#include <string>

namespace vxtest {

enum class DayMarket { BoardLot, OddLotIntraday, Emerging, Futures, HongKong, US };

// Monday 2026-12-28: the stock session, the afternoon after the close (the
// emerging board and Hong Kong still open, futures between the sessions) and
// the evening (the futures night session).
struct DayTime {
    int hour, minute;
    const char* name;
};
inline constexpr DayTime kDayTimes[] = {{10, 0, "10:00"}, {14, 0, "14:00"}, {17, 30, "17:30"}};

inline void SetDayTime(vx::ManualClock& clock, const DayTime& t) { clock.SetLocalTime(2026, 12, 28, t.hour, t.minute, 0); }

inline constexpr DayMarket kDayMarkets[] = {DayMarket::BoardLot, DayMarket::OddLotIntraday, DayMarket::Emerging,
                                            DayMarket::Futures,  DayMarket::HongKong,       DayMarket::US};

inline const char* DayMarketName(DayMarket m)
{
    switch (m) {
    case DayMarket::BoardLot: return "board lot";
    case DayMarket::OddLotIntraday: return "intraday odd lot";
    case DayMarket::Emerging: return "emerging board";
    case DayMarket::Futures: return "TAIFEX future";
    case DayMarket::HongKong: return "Hong Kong stock";
    case DayMarket::US: return "US stock";
    }
    return "";
}

// A new limit buy of the market on service "T1", as a face would hand it on,
// undated: stocks and the emerging board on account stockAcc, futures on
// futAcc, overseas stocks on hkAcc.
inline COrder DayOrder(DayMarket m, const char* stockAcc = "A1", const char* futAcc = "A2", const char* hkAcc = "A3")
{
    COrder o;
    switch (m) {
    case DayMarket::BoardLot: o = LimitOrder(NX_DEAL_STOCK, NX_TT_STOCK, NX_BS_BUY, "2330.TW", 1000, 1065); break;
    case DayMarket::OddLotIntraday:
        o = LimitOrder(NX_DEAL_STOCK, NX_TT_ODD_INTRADAY, NX_BS_BUY, "2330.TW", 300, 1065);
        break;
    case DayMarket::Emerging:
        o = LimitOrder(NX_DEAL_EMERGE, NX_TT_EMERGE, NX_BS_BUY, "7584.TE", 1000, 46.05);
        o.eETT = NX_ETT_0;
        break;
    case DayMarket::Futures:
        o = LimitOrder(NX_DEAL_FUTURE, NX_TT_FUTURE, NX_BS_BUY, "TXFA7.TF", 1, 23000);
        o.eOffset = NX_OFFSET_OPEN;
        break;
    case DayMarket::HongKong: o = LimitOrder(NX_DEAL_HK, NX_TT_HK, NX_BS_BUY, "0700.HK", 100, 512); break;
    case DayMarket::US: o = LimitOrder(NX_DEAL_HK, static_cast<NX_TT>(102), NX_BS_BUY, "AAPL.US", 10, 232); break;
    }
    if (o.eType == NX_DEAL_HK) o.dVol = o.nVol;
    const char* acc = m == DayMarket::Futures ? futAcc : o.eType == NX_DEAL_HK ? hkAcc : stockAcc;
    o.strTSID = "T1";
    o.strAccDeal = acc;
    o.strAccKey = CString(acc) + "-KEY";
    o.strAccUI = acc;
    o.strProdName = "Name";
    return o;
}

// "date timing" as the confirmation shows it, in UTF-8.
inline std::string ExpectedDay(DayMarket m, const DayTime& t)
{
    const char* intraday = "\xe7\x9b\xa4\xe4\xb8\xad\xe5\xa7\x94\xe8\xa8\x97";  // 盤中委託
    const char* reserved = "\xe9\xa0\x90\xe7\xb4\x84\xe5\xa7\x94\xe8\xa8\x97";  // 預約委託
    const int minutes = t.hour * 60 + t.minute;
    auto day = [&](bool open, bool nextDay) {
        return std::string(nextDay ? "2026/12/29 " : "2026/12/28 ") + (open ? intraday : reserved);
    };
    switch (m) {
    case DayMarket::BoardLot:
    case DayMarket::OddLotIntraday: return minutes < 13 * 60 + 30 ? day(true, false) : day(false, true);
    case DayMarket::Emerging: return minutes < 15 * 60 ? day(true, false) : day(false, true);
    case DayMarket::HongKong: return minutes < 16 * 60 ? day(true, false) : day(false, true);
    case DayMarket::Futures:  // day session, reserved for the night, the night session of the next day
        return minutes < 13 * 60 + 45 ? day(true, false) : minutes < 15 * 60 ? day(false, true) : day(true, true);
    case DayMarket::US: return day(false, false);  // New York is closed all Taipei day: Monday's session to come
    }
    return {};
}

// The day the broker's book gives an order, in the confirmation's words: its
// trading date, and 預約委託 when it waits for a session that was not open.
inline std::string BookedDay(const vx::nxsim::BookOrder& o)
{
    char date[32];
    std::snprintf(date, sizeof date, "%04d/%02d/%02d ", o.tradeDate / 10000, o.tradeDate / 100 % 100, o.tradeDate % 100);
    return date + std::string(o.preOrder ? "\xe9\xa0\x90\xe7\xb4\x84\xe5\xa7\x94\xe8\xa8\x97"    // 預約委託
                                         : "\xe7\x9b\xa4\xe4\xb8\xad\xe5\xa7\x94\xe8\xa8\x97");  // 盤中委託
}

// The edit a trader types into: a select control's own edit (its child 1),
// or the control itself.
inline HWND EditOf(HWND item)
{
    HWND inner = item ? GetDlgItem(item, 1) : nullptr;
    return inner ? inner : item;
}

// A trader's new entry into a field that may hold text already: the field
// takes the focus, the caret goes to the end (End), Backspace takes each
// character off, then the text is typed key by key.
inline void Retype(HWND edit, const char* text)
{
    SetFocus(edit);
    vx::PumpMessages();
    PressKey(VK_END);
    for (int n = GetWindowTextLengthA(edit); n > 0; --n) {
        PostMessageA(GetFocus(), WM_KEYDOWN, VK_BACK, 1);
        PostMessageA(GetFocus(), WM_CHAR, VK_BACK, 1);
        PostMessageA(GetFocus(), WM_KEYUP, VK_BACK, 0xC0000001);
        vx::PumpMessages();
    }
    TypeKeys(text);
}

// The date and timing lines the confirmation list draws for the dialog's
// first order (the grid's product row), "no dialog" when the window is none.
inline std::string ShownDay(HWND dlg)
{
    auto* confirm = dynamic_cast<CAuthConfirm*>(CWnd::FromHandlePermanent(dlg));
    COrder* o = confirm && confirm->GetOrderCount() > 0 ? confirm->GetOrder(0) : nullptr;
    if (!o) return "no dialog";
    CString date = CConfirmGrid::GetDateText(o), timing = CConfirmGrid::GetTimingText(o);
    if (auto* grid = dynamic_cast<CConfirmGrid*>(confirm->GetView())) {
        ConfirmCellRow row;
        grid->BuildProductRow(o, row);
        if (!row.empty() && row[0].lines.size() >= 2) {
            date = row[0].lines[0].m_strText;
            timing = row[0].lines[1].m_strText;
        }
    }
    return vx::big5::ToUtf8(date.GetString()) + " " + vx::big5::ToUtf8(timing.GetString());
}

}  // namespace vxtest
