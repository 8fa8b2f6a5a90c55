// The trading date the change dialogs show is the one the broker's order row
// gives: the day of the session the order went to. An order placed after the
// close belongs to the next trading day and is laid out as the pre-order it
// is; a night-session futures order belongs to the next day too.
#include "ChangeTestEnv.h"

#include "confirm/OrderModify.h"
#include "confirm/OrderModifyFutOpt.h"
#include "confirm/OrderModifyHK.h"
#include "nxproxy/NXPOrderRecords.h"
#include "nxproxy/NXSimBook.h"

#include "support/TradingDays.h"

#include <cstring>

namespace changetest {
namespace {

class ChangeDayTest : public ChangeEnv {
protected:
    // The order placed with the broker, as its request record carries it, and
    // the broker's row of it read back as the order list hands it on.
    bool Place(COrder& o)
    {
        vx::nxsim::BookReply placed;
        if (o.eType == NX_DEAL_FUTURE) {
            NXP_TFX_NEWORDER_INFO rec;
            if (!o.ExportNewOrderReqData(rec)) return false;
            placed = vx::nxsim::BookNewOrder(*svc, rec);
        } else {
            NXP_NEWORDER_INFO rec;
            if (!o.ExportNewOrderReqData(rec)) return false;
            placed = o.eType == NX_DEAL_HK ? vx::nxsim::BookNewOrderHK(*svc, rec) : vx::nxsim::BookNewOrder(*svc, rec);
        }
        if (placed.entries.empty() || !placed.entries[0].accepted) return false;
        const vx::nxsim::BookOrder& booked = svc->book.orders.back();
        for (const auto& e : vx::nxsim::BookQuery(*svc, o.eType == NX_DEAL_FUTURE, false, {}).entries) {
            COrder row;
            if (o.eType == NX_DEAL_FUTURE) {
                NXP_TFX_QUERYORDER_RECORD r;
                std::memcpy(&r, e.record.data(), sizeof r);
                row.ImportQueryFutOptData(r);
            } else {
                NXP_QUERYORDER_RECORD r;
                std::memcpy(&r, e.record.data(), sizeof r);
                row.ImportQueryResData(r);
            }
            if (row.strOrderNo != booked.orderNo.c_str()) continue;
            o.strOrderNo = row.strOrderNo;
            o.dwOFT = row.dwOFT;
            o.DealTime = row.DealTime;
            o.OrderDateTime = row.OrderDateTime;
            o.ConfirmDateTime = row.ConfirmDateTime;
            o.nVolQcurrent = row.nVolQcurrent;
            return true;
        }
        return false;
    }
};

TEST_F(ChangeDayTest, TheTradeDateAndThePreOrderLayoutFollowTheBrokersRow)
{
    svc->AddAccount(3, "A3", "A3-oversea");
    for (const vxtest::DayTime& t : vxtest::kDayTimes) {
        vxtest::SetDayTime(*clock, t);
        for (vxtest::DayMarket m : vxtest::kDayMarkets) {
            const std::string what = std::string(vxtest::DayMarketName(m)) + " at " + t.name;
            const std::string expected = vxtest::ExpectedDay(m, t);
            const std::string date = expected.substr(0, 10);
            const bool reserved = expected.find(U8(u8"預約委託")) != std::string::npos;
            COrder o = vxtest::DayOrder(m);
            o.nDP = 2;
            deal->GetOrderTDate(&o);  // dated as the send road dates it: a futures request carries its mark
            ASSERT_TRUE(Place(o)) << what;
            EXPECT_EQ((o.dwOFT & 0x02) != 0, reserved) << what;
            std::string shownDate;
            bool shownReserved = false;
            auto read = [&](CDialog& dlg, const std::function<bool(HWND)>& reservedLayout) {
                Run(dlg, [&](HWND h) {
                    shownDate = ItemText(h, 658);
                    shownReserved = reservedLayout(h);
                });
            };
            if (m == vxtest::DayMarket::Futures) {
                COrderModifyFutOpt dlg(&o, nullptr);
                read(dlg, [](HWND h) { return !ItemVisible(h, COrderModifyFutOpt::IDC_PT_MARKET); });
            } else if (o.eType == NX_DEAL_HK) {
                COrderModifyHK dlg(&o, nullptr);
                read(dlg, [](HWND h) { return ItemText(h, COrderModifyHK::IDC_ORDERNO_LABEL) == U8(u8"網路編號: "); });
            } else {
                COrderModify dlg(&o, nullptr);
                read(dlg, [](HWND h) { return ItemText(h, COrderModify::IDC_VOL_LABEL).rfind(U8(u8"目前委託"), 0) == 0; });
            }
            EXPECT_EQ(shownDate, date) << what;
            EXPECT_EQ(shownReserved, reserved) << what;
        }
    }
}

}  // namespace
}  // namespace changetest
