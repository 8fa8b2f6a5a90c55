// What the tests of an order's day and session share besides the table of
// days (DayTable.h): an order of each market, what a confirmation or wait
// dialog of the send road shows for its first order, the day the broker's
// book gives an order, and a trader's new entry into a field.
#pragma once

#include "support/DayTable.h"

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
