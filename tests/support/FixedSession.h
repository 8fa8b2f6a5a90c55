// The after-hours fixed-price session (14:00 to 14:30 Taipei) as the faces'
// tests read it: an order of it names no price and trades at the day's close.
// Entered in the session it takes that close at once; entered before it, it
// waits without a price until the session opens; entered after it, it is a
// pre-order of the next day's session. What the broker booked is read back
// from its book and, as the trader's order list has it, through the trade
// center's order query.
#pragma once

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "requests/TradeCenter.h"
#include "support/ProcessZone.h"
#include "support/TradingDays.h"
#include "win/Clock.h"
#include "win/MessageLoop.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vxtest {

// Monday 2026-12-28, when 2330's reference (the close before) is 1060 and its
// last price, the day's close once the board lots have closed, 1065.
struct FixedSessionMoment {
    int hour, minute;
    const char* name;
    const char8_t* shown;  // the day the confirmation and the book give the order
    bool inSession;
    int sessionDay;        // the day of December whose session prices it
    std::string Shown() const { return reinterpret_cast<const char*>(shown); }
};
inline constexpr FixedSessionMoment kFixedSessionMoments[] = {
    {14, 10, "14:10, in the session", u8"2026/12/28 盤中委託", true, 28},
    {10, 0, "10:00, before the close", u8"2026/12/28 預約委託", false, 28},
    {14, 40, "14:40, after the session", u8"2026/12/29 預約委託", false, 29},
};
inline constexpr double kFixedSessionClose = 1065;

inline void SetFixedSessionMoment(vx::ManualClock& clock, const FixedSessionMoment& m)
{
    clock.SetTime(TaipeiMoment(2026, 12, 28, m.hour, m.minute));
}

// The price of the order of that number in the trader's order list: the trade
// center asks the broker for the stock orders and its rows of 2330 are read;
// nothing when the list has no such order.
inline std::optional<double> ListedPrice(const std::string& orderNo)
{
    CTradeCenter* tc = DealMgr() ? DealMgr()->GetTradeCenter() : nullptr;
    if (!tc || !tc->QueryStockOrder()) return std::nullopt;
    vx::PumpMessages();
    CPtrArray rows;
    tc->GetQueryData(&rows, "", NX_DEAL_STOCK, 0, "2330.TW");
    std::optional<double> price;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i) {
        auto* o = static_cast<COrder*>(rows[i]);
        if (o->strOrderNo == orderNo.c_str()) price = o->fPrice;
        delete o;
    }
    return price;
}

// The fixed-price order just booked, from the moment it was entered: in the
// session it is priced at the close at once; otherwise the book and the order
// list show no price (0) up to the last moment before its session, and the
// close once the clock has moved across the opening.
inline void ExpectPricedWhenItsSessionOpens(vx::ManualClock& clock, const vx::nxsim::Service& svc,
                                            const FixedSessionMoment& m, const std::string& what)
{
    ASSERT_FALSE(svc.book.orders.empty()) << what;
    const std::string orderNo = svc.book.orders.back().orderNo;
    const size_t at = svc.book.orders.size() - 1;
    auto expectPrice = [&](double price, const std::string& when) {
        EXPECT_EQ(ListedPrice(orderNo), std::optional<double>(price)) << what << ", " << when << ": the order list";
        EXPECT_DOUBLE_EQ(svc.book.orders.at(at).price, price) << what << ", " << when << ": the book";
    };
    if (m.inSession) {
        expectPrice(kFixedSessionClose, "entered in the session");
        return;
    }
    expectPrice(0, "as entered");
    clock.SetTime(TaipeiMoment(2026, 12, m.sessionDay, 13, 59, 50));
    expectPrice(0, "at 13:59:50 of its session's day");
    clock.Advance(20 * 1000);
    expectPrice(kFixedSessionClose, "at 14:00:10, its session open");
}

// The order a face sent at moment m, as the broker booked it: the last in the
// book, of the fixed-price session, two lots, for the day m gives, and priced
// as its session decides.
inline void ExpectFixedSessionOrder(vx::ManualClock& clock, const vx::nxsim::Service& svc,
                                    const FixedSessionMoment& m, const std::string& what)
{
    ASSERT_FALSE(svc.book.orders.empty()) << what;
    const auto& booked = svc.book.orders.back();
    EXPECT_EQ(booked.tt, 2) << what;
    EXPECT_EQ(booked.vol, 2000) << what;
    EXPECT_EQ(BookedDay(booked), m.Shown()) << what;
    ExpectPricedWhenItsSessionOpens(clock, svc, m, what);
}

}  // namespace vxtest
