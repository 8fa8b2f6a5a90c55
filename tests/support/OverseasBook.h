// The simulated broker's row of an overseas order, read back as the overseas
// order list reads it (the overseas form of the order record), and what a
// test expects the book and that row to say of a whole-share order or a
// fixed amount.
#pragma once

#include "nxproxy/NXPResultRecords.h"
#include "nxproxy/NXSimBook.h"
#include "order/Order.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace vxtest {

// False when the book lists no order of that number.
inline bool OverseasRow(const vx::nxsim::Service& svc, const std::string& orderNo, COrder& row)
{
    for (const auto& e : vx::nxsim::BookQuery(svc, false, false, {}).entries) {
        NXP_QUERYORDER_RECORD_HK r;
        if (e.record.size() != sizeof r) continue;
        std::memcpy(&r, e.record.data(), sizeof r);
        COrder o;
        if (!o.ImportHKQueryResData(r) || o.strOrderNo != orderNo.c_str()) continue;
        row = o;
        return true;
    }
    return false;
}

// The booked order and its row: a fixed amount (amount above 0) kept whole,
// fraction and all, beside no whole shares; else `shares` whole shares.
inline void ExpectBookedOverseas(const vx::nxsim::Service& svc, const vx::nxsim::BookOrder& booked, double amount,
                                 int shares)
{
    EXPECT_DOUBLE_EQ(booked.amount, amount);
    EXPECT_EQ(booked.vol, shares);
    COrder row;
    ASSERT_TRUE(OverseasRow(svc, booked.orderNo, row)) << booked.orderNo;
    EXPECT_EQ(static_cast<int>(row.Kind), amount > 0 ? 1 : 0);
    EXPECT_DOUBLE_EQ(row.dVol, amount > 0 ? amount : shares);
    EXPECT_DOUBLE_EQ(row.dVolQcurrent, amount > 0 ? amount : shares);  // nothing filled or taken off yet
}

}  // namespace vxtest
