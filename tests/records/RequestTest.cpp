// Writing orders into the proxy's request records: whole-record byte fixtures,
// the quantity rules, text cuts and the refusals.
#include "RecordsEnv.h"

#include "support/OrderFill.h"
#include "support/ProcessZone.h"
#include "win/Clock.h"

using namespace recordstest;

namespace {

// Both arguments are packed decimals: 20261228 is the date and 93015 is 09:30:15. The writers turn
// the deal time back into the same two numbers, which is why they reappear in the expected bytes.
int64_t At(int date, int time) { return COrderUtil::ConvertTime(date, time); }

// The base order that the stock, overseas and change tests adjust. Changing a value here moves the
// expected bytes in all of them.
COrder StockOrder()
{
    COrder o = LimitOrder(NX_DEAL_STOCK, NX_TT_STOCK, NX_BS_BUY, "2330.TW", 3000, 1065.0);
    o.eOT = NX_OT_MARGIN;
    o.strAccDeal = "9801234";
    o.strAccKey = "KEY";
    o.SettleCurrency = 3;
    o.strReqExtra = "X1";
    o.ROID = "R9";
    o.eMark = 1;
    o.DealTime = At(20261228, 93015);
    return o;
}

TEST(RequestRecords, StockNewOrderBytes)
{
    COrder o = StockOrder();
    NXP_NEWORDER_INFO rec;
    std::memset(&rec, 0x5A, sizeof rec);  // the writer zeroes what it does not name
    ASSERT_EQ(o.ExportNewOrderReqData(rec), 1);
    Bytes<NXP_NEWORDER_INFO> want;
    // Bytes starts zeroed and FirstDiff compares the whole record, so an offset that is not listed
    // here is also a check: it must be 0. The 3000 shares are expected as 3 board lots, and the
    // price stays a double.
    want.i(0, 93015).i(4, 0).s(8, "2330.TW").i(28, 1).i(32, 1).i(36, 0).d(40, 1065.0).i(48, 3)
        .s(56, "9801234").s(88, "KEY").i(632, 20261228).s(636, "5").i(656, 3).i(684, 3).s(688, "X1").s(720, "R9")
        .i(752, 1).i(756, 0);
    EXPECT_EQ(FirstDiff(rec, want), -1);

    // Emerging-board quantities go in shares; a missing condition is 32.
    o.eType = NX_DEAL_EMERGE;
    o.eTT = NX_TT_EMERGE;
    o.strProdID = "6741.TE";
    o.eCond = NX_COND_NONE;
    o.eETT = NX_ETT_1;
    o.CID = "77";
    // The record still holds the listed order from above, so this call also has to replace its
    // values. The same 3000 shares that went as 3 now go as 3000.
    ASSERT_EQ(o.ExportNewOrderReqData(rec), 1);
    EXPECT_EQ(rec.nVol, 3000);
    EXPECT_EQ(rec.nCond, 32);
    EXPECT_EQ(rec.nEMGType, 2);
    EXPECT_STREQ(rec.szCID, "77");
}

TEST(RequestRecords, OverseasNewOrderBytes)
{
    COrder o = StockOrder();
    o.eType = NX_DEAL_HK;
    o.eTT = kUSTT;
    o.eBS = NX_BS_SELL;
    o.eOT = NX_OT_CASH;
    o.Kind = NX_KIND_ODD;
    // The fraction cannot travel in an integer field, so it is expected as a double at offset 664,
    // with OddDP's 4 at offset 676. nVol keeps the base order's 3000, which does not replace the
    // fraction.
    o.dVol = 0.5;  // a fractional US sell
    o.OddDP = 4;
    o.fPrice = 232.06;
    o.strProdID = "AAPL.US";
    o.eMark = 0;
    NXP_NEWORDER_INFO rec;
    ASSERT_EQ(o.ExportNewOrderReqData(rec), 1);
    Bytes<NXP_NEWORDER_INFO> want;
    want.i(0, 93015).i(4, 2).s(8, "AAPL.US").i(28, 2).i(32, 0).i(36, 0).d(40, 232.06).s(56, "9801234")
        .s(88, "KEY").i(632, 20261228).s(636, "5").i(656, 3).d(664, 0.5).i(672, 1).i(676, 4).i(680, 1).i(684, 3).s(688, "X1")
        .s(720, "R9").i(756, 0);
    EXPECT_EQ(FirstDiff(rec, want), -1);

    o.eTT = NX_TT_HK;  // Hong Kong: not a US order, trade type 0
    o.strProdID = "0700.HK";
    ASSERT_EQ(o.ExportNewOrderReqData(rec), 1);
    EXPECT_EQ(rec.nUS, 0);
    EXPECT_EQ(rec.nTT, 0);
}

// A stock-side record names the trading day the send road dated its order
// for (the order's deal time, a local midnight) and whether it waits for a
// session, so that the broker books it under that day or not at all; an
// undated order names none. The day is the order's in any time zone of the
// process.
TEST(RequestRecords, AStockRecordNamesTheDayAndSessionItsOrderWasDatedFor)
{
    struct Case {
        // The two bits tried for dwOFT are 0x10, which gives a mark of 0, and 0x02, which gives 1.
        // The New York and UTC rows repeat Taipei rows with another process zone and must give the
        // same day.
        const char* what;
        const char* zone;
        int dated;  // YYYYMMDD of the deal time, 0 for an undated order
        DWORD oft;
        int32_t date, mark;
    } const cases[] = {
        {"in session", "Asia/Taipei", 20261229, 0x10, 20261229, 0},
        {"a pre-order", "Asia/Taipei", 20261229, 0x02, 20261229, 1},
        {"a pre-order, process in New York", "America/New_York", 20261229, 0x02, 20261229, 1},
        {"in session, process in UTC", "UTC", 20261229, 0x10, 20261229, 0},
        {"undated", "Asia/Taipei", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The zone has to be in place before the deal time is made, because LocalToTime and the
        // writer must agree on what local midnight is. Otherwise a midnight in one zone could be
        // read as the day before in another.
        vxtest::ProcessZone zone(c.zone);
        COrder o = StockOrder();
        o.dwOFT = c.oft;
        // Splits the packed date by digits: 20261229 gives 2026, then 202612 % 100 = 12, then 29.
        // An undated order is marked by -1, not by 0, which is a valid time.
        o.DealTime = c.dated ? vx::LocalToTime(c.dated / 10000, c.dated / 100 % 100, c.dated % 100, 0, 0, 0) : -1;
        // The listed pass must come first: the overseas branch changes the order in place and
        // nothing changes it back.
        for (const bool overseas : {false, true}) {
            if (overseas) {
                o.eType = NX_DEAL_HK;
                o.eTT = NX_TT_HK;
                o.strProdID = "0700.HK";
                o.dVol = 100;
            }
            NXP_NEWORDER_INFO rec;
            ASSERT_EQ(o.ExportNewOrderReqData(rec), 1);
            EXPECT_EQ(rec.nTDate, c.date) << (overseas ? "overseas" : "listed");
            EXPECT_EQ(rec.nOFT2, c.mark) << (overseas ? "overseas" : "listed");
            // Zero in all rows, for two reasons: a dated order stands at midnight, and an undated
            // one has no time to give.
            EXPECT_EQ(rec.nTime, 0) << (overseas ? "overseas" : "listed");
        }
    }
}

// A single-leg day-trade order. It carries ConID2 on purpose while strProdID2 stays empty, so the
// tests can show that the second product, not the attribute, decides whether second-leg text is
// sent.
COrder FutureOrder()
{
    COrder o;
    o.eType = NX_DEAL_FUTURE;
    o.eTT = NX_TT_FUTURE;
    o.eBS = NX_BS_SELL;
    o.ePT = NX_PT_MARKET;
    o.eCond = NX_COND_IOC;
    o.eOffset = NX_OFFSET_DAYTRADE;
    o.OffsetTrade = NX_OFFSET_OPEN;
    o.nVol = 2;
    o.strProdID = "TXFA7.TF";
    o.strAccDeal = "F001";
    o.strAccKey = "FK";
    o.dwOFT = 16 | 2;
    o.CID = "AB";
    o.strReqExtra = "E";
    o.mapExtAttr = {{"ConID1", "TXF"}, {"YM1", "202701"}, {"CP1", "C"}, {"Price1", "23000"}, {"ConID2", "TXF"}};
    o.DealTime = At(20261228, 84500);
    return o;
}

TEST(RequestRecords, FuturesNewOrderBytes)
{
    COrder o = FutureOrder();
    NXP_TFX_NEWORDER_INFO rec;
    ASSERT_EQ(o.ExportNewOrderReqData(rec), 1);
    Bytes<NXP_TFX_NEWORDER_INFO> want;
    // The attributes are looked up by name: ConID1 lands at 676, Price1 at 740, YM1 at 804 and CP1
    // at 868.
    want.i(0, 84500).i(4, 5).s(8, "TXFA7.TF").i(28, 2).i(32, 4).i(48, 2).i(52, 4).i(56, 0).i(60, 2)
        .s(92, "F001").s(124, "FK").i(636, 1).s(640, "AB").s(644, "E").s(676, "TXF").s(740, "23000")
        .s(804, "202701").s(868, "C");  // no second leg: its attributes stay empty
    EXPECT_EQ(FirstDiff(rec, want), -1);

    // A two-leg order sends both leg sides, from the result-data slots.
    o.eType = NX_DEAL_OPTION_M;
    o.eTT = NX_TT_OPTION_M;
    o.eOffset = NX_OFFSET_AUTO;
    // The order's own eBS is still a sell, so the nBS of 1 expected below can only come from the
    // first slot. 'B' becomes 1 and 'S' becomes 2.
    o.varData.dsOptM.eBS1 = 'B';
    o.varData.dsOptM.eBS2 = 'S';
    o.ePT = NX_PT_UP;  // only 4 and 24 pass: 0
    ASSERT_EQ(o.ExportNewOrderReqData(rec), 1);
    EXPECT_EQ(rec.nBS, 1);
    EXPECT_EQ(rec.nBS2, 2);
    EXPECT_EQ(rec.nPT, 0);
    EXPECT_EQ(rec.nOffset, 2);
    EXPECT_EQ(rec.nTT, 7);
    EXPECT_STREQ(rec.szConID2, "");
    // Naming the second product is the only change before the next export, and it is what lets
    // ConID2 from the map through.
    o.strProdID2 = "TXO23000M7.TF";
    ASSERT_EQ(o.ExportNewOrderReqData(rec), 1);
    EXPECT_STREQ(rec.szSymbol2, "TXO23000M7.TF");
    EXPECT_STREQ(rec.szConID2, "TXF");
}

TEST(RequestRecords, RefusedOrdersLeaveAZeroedRecord)
{
    const NXP_TFX_NEWORDER_INFO zero{};
    struct Case {
        const char* what;
        NX_TT tt;
        NX_OFFSET offset;
        NX_COND cond;
        NX_BS bs;
    } cases[] = {
        {"option with a day-trade offset", NX_TT_OPTION, NX_OFFSET_DAYTRADE, NX_COND_ROD, NX_BS_BUY},
        {"no condition", NX_TT_FUTURE, NX_OFFSET_OPEN, NX_COND_NONE, NX_BS_BUY},
        {"no side", NX_TT_FUTURE, NX_OFFSET_OPEN, NX_COND_ROD, NX_BS_NONE},
    };
    // Each row sets all four fields, so nothing of the base order's own type, offset, condition or
    // side is left to affect the result.
    for (const Case& c : cases) {
        COrder o = FutureOrder();
        o.eTT = c.tt;
        o.eOffset = c.offset;
        o.eCond = c.cond;
        o.eBS = c.bs;
        // Left uninitialised on purpose: it can only compare equal to zero if the writer clears
        // the record even when it refuses the order.
        NXP_TFX_NEWORDER_INFO rec;
        EXPECT_EQ(o.ExportNewOrderReqData(rec), 0) << c.what;
        EXPECT_EQ(std::memcmp(&rec, &zero, sizeof rec), 0) << c.what;
    }
    // A futures order maps the day-trade offset to 4 and is sent.
    COrder f = FutureOrder();
    NXP_TFX_NEWORDER_INFO rec;
    EXPECT_EQ(f.ExportNewOrderReqData(rec), 1);
    EXPECT_EQ(rec.nOffset, 4);

    // No writer sends an order without a side as a buy or a sell.
    COrder s = StockOrder();
    s.eBS = NX_BS_NONE;
    NXP_NEWORDER_INFO n;
    NXP_CHANGEORDER_INFO c;
    NXP_TFX_CHANGEORDER_INFO t;
    NXP_CANCEL_PREORDERDEL_INFO p;
    EXPECT_EQ(s.ExportNewOrderReqData(n), 0);
    EXPECT_EQ(n.nBS, 0);
    EXPECT_EQ(s.ExportChangeOrderReqData(c, 0), 0);
    EXPECT_EQ(s.ExportChangeOrderReqDataHK(c, 1), 0);
    EXPECT_EQ(s.ExportChangeTXFOrderReqData(t, 1), 0);
    EXPECT_EQ(s.ExportPreOrderReqData(p, 0), 0);
    EXPECT_EQ(c.nBS, 0);
}

// The quantities fit together: 5000 ordered, less 1000 matched and 1000 cancelled, leaves the 3000
// in nVolQcurrent, of which the user takes off 2000. The old price 1060 and the wanted 1065 differ
// so that a swap would show.
COrder ChangeOrder()
{
    COrder o = StockOrder();
    o.eOT = NX_OT_CASH;
    o.nVol = 5000;
    o.nVolMatch = 1000;
    o.nVolCancel = 1000;
    o.nVolUserCancel = 2000;
    o.nVolQcurrent = 3000;
    o.fPrice = 1060;
    o.UserPrice = 1065;
    o.eUserPT = NX_PT_LIMIT;
    o.eUserCond = NX_COND_FOK;
    o.strOrderNo = "A0001";
    o.strOID = "OID1";
    o.strOrderKey = "OK1";
    o.dwOFT = 2;
    return o;
}

TEST(RequestRecords, ChangeRecordBytesOfBothWriters)
{
    COrder o = ChangeOrder();
    NXP_CHANGEORDER_INFO rec;
    ASSERT_EQ(o.ExportChangeOrderReqData(rec, 0), 1);
    Bytes<NXP_CHANGEORDER_INFO> both;
    // The fields on which both writers agree. Each fixture below starts from a copy and adds its
    // own, so a change here affects both.
    both.i(4, 1).i(8, 93015).i(12, 0).s(16, "2330.TW").i(36, 1).i(40, 0).i(44, 0).s(64, "A0001").s(96, "OID1")
        .s(128, "OK1").s(160, "9801234").s(192, "KEY").i(704, 3).i(708, 1).s(712, "5");
    Bytes<NXP_CHANGEORDER_INFO> stock = both;
    // Quantities are in lots: 5000 shares give 5 at offset 56, and the 2000 taken off give 2 at
    // offset 60. The current price is at 48 and the user's at 720.
    stock.d(48, 1060).i(56, 5).i(60, 2).d(720, 1065).i(728, 0).i(780, 3).i(816, 1).i(820, 1).i(824, 0);
    EXPECT_EQ(FirstDiff(rec, stock), -1);

    ASSERT_EQ(o.ExportChangeOrderReqDataHK(rec, 0), 1);
    Bytes<NXP_CHANGEORDER_INFO> hk = both;
    // This writer puts the 3000 shares still open at offset 56, where the other puts the whole
    // order in lots, and the current price, not the user's, at 720. Offset 48 is expected to be
    // zero, so the earlier contents of the reused record must be gone.
    hk.i(56, 3000).i(60, 2).d(720, 1060).i(748, 3).s(784, "X1");
    EXPECT_EQ(FirstDiff(rec, hk), -1);
}

// The change quantity is worked out in 64 bits: quantities from a record
// that would wrap (or leave less than nothing) refuse the request, and the
// refused record stays zeroed.
TEST(RequestRecords, ChangeQuantitiesThatWouldWrapRefuseTheRequest)
{
    COrder o = ChangeOrder();
    o.eType = NX_DEAL_FUTURE;  // a trade type whose change is the remainder
    o.eTT = NX_TT_FUTURE;
    o.nVol = INT32_MAX;
    // Taking away -2 adds 2: 2147483647 + 2 = 2147483649, which in 32 bits would wrap to
    // -2147483647.
    o.nVolUserCancel = -2;
    o.nVolCancel = 0;
    NXP_CHANGEORDER_INFO rec;
    EXPECT_EQ(o.ExportChangeOrderReqData(rec, 0), 0);
    EXPECT_EQ(FirstDiff(rec, Bytes<NXP_CHANGEORDER_INFO>()), -1);

    o = ChangeOrder();
    // Here the remainder is -2147483647 - 2 = -2147483649. In 32 bits it would wrap to 2147483647
    // and look like a huge but valid cancel, hence the refusal.
    o.nVol = INT32_MIN + 1;
    o.nVolCancel = 2;
    o.nVolMatch = 0;
    EXPECT_EQ(o.ExportChangeOrderReqData(rec, 1), 0);  // a cancel of what remains
    EXPECT_EQ(FirstDiff(rec, Bytes<NXP_CHANGEORDER_INFO>()), -1);
}

TEST(RequestRecords, QuantityRules)
{
    // Listed and emerging rows expect the amount taken off as the change, and what remains for a
    // cancel: 5000 - 1000 - 1000 = 3000, or 3 lots. Overseas rows use only the doubles and expect
    // the amount kept: 300 - 100 = 200 for a change and 0 for a cancel. The fractional US sell
    // expects a change of 0 although nothing is taken off.
    struct Row {
        const char* what;
        NX_DEAL deal;
        NX_TT tt;
        const char* id;
        int del;
        int vol, match, cancel, userCancel;
        double dvol;
        NX_KIND kind;
        NX_BS bs;
        int q56, q60;      // order and change quantity (integers)
        double q752, q760; // overseas doubles
    } rows[] = {
        {"board lot change", NX_DEAL_STOCK, NX_TT_STOCK, "2330.TW", 0, 5000, 1000, 1000, 2000, 0, NX_KIND_NONE, NX_BS_BUY, 5, 2, 0, 0},
        {"board lot cancel", NX_DEAL_STOCK, NX_TT_STOCK, "2330.TW", 1, 5000, 1000, 1000, 2000, 0, NX_KIND_NONE, NX_BS_BUY, 5, 3, 0, 0},
        {"odd lot change", NX_DEAL_STOCK, NX_TT_ODD, "2330.TW", 0, 500, 0, 0, 200, 0, NX_KIND_NONE, NX_BS_BUY, 500, 200, 0, 0},
        {"emerging change, in shares", NX_DEAL_EMERGE, NX_TT_EMERGE, "6741.TE", 0, 5000, 1000, 1000, 2000, 0, NX_KIND_NONE, NX_BS_BUY, 5000, 2000, 0, 0},
        {"emerging cancel", NX_DEAL_EMERGE, NX_TT_EMERGE, "6741.TE", 1, 5000, 1000, 1000, 2000, 0, NX_KIND_NONE, NX_BS_BUY, 5000, 3000, 0, 0},
        {"overseas change keeps the rest", NX_DEAL_HK, NX_TT_HK, "0700.HK", 0, 300, 0, 0, 100, 300, NX_KIND_NONE, NX_BS_BUY, 0, 0, 300, 200},
        {"overseas cancel", NX_DEAL_HK, NX_TT_HK, "0700.HK", 1, 300, 0, 0, 100, 300, NX_KIND_NONE, NX_BS_BUY, 0, 0, 300, 0},
        {"US fractional sell", NX_DEAL_HK, kUSTT, "AAPL.US", 0, 0, 0, 0, 0, 0.25, NX_KIND_ODD, NX_BS_SELL, 0, 0, 0.25, 0},
    };
    for (const Row& r : rows) {
        COrder o = ChangeOrder();
        o.eType = r.deal;
        o.eTT = r.tt;
        o.strProdID = r.id;
        o.nVol = r.vol;
        o.nVolMatch = r.match;
        o.nVolCancel = r.cancel;
        o.nVolUserCancel = r.userCancel;
        o.dVol = r.dvol;
        o.Kind = r.kind;
        o.eBS = r.bs;
        NXP_CHANGEORDER_INFO rec;
        // A refused row ends the test here, since the quantities of a refused record would say
        // nothing about the rule.
        ASSERT_EQ(o.ExportChangeOrderReqData(rec, r.del), 1) << r.what;
        EXPECT_EQ(rec.nVol, r.q56) << r.what;
        EXPECT_EQ(rec.nChangeVol, r.q60) << r.what;
        EXPECT_DOUBLE_EQ(rec.dVol, r.q752) << r.what;
        EXPECT_DOUBLE_EQ(rec.dChangeVol, r.q760) << r.what;
    }
    // The overseas writer: shares for the order quantity, units for the change.
    COrder o = ChangeOrder();
    o.eType = NX_DEAL_HK;
    o.eTT = NX_TT_HK;
    o.strProdID = "0700.HK";
    o.nVol = 400;
    // Differs from nVol so that the source of the order quantity shows: a change sends the 300
    // still open, a cancel the full 400. The 100 to take off stays 100 for this symbol, whereas
    // 2330.TW's 2000 became 2.
    o.nVolQcurrent = 300;
    o.nVolUserCancel = 100;
    NXP_CHANGEORDER_INFO rec;
    o.ExportChangeOrderReqDataHK(rec, 0);
    EXPECT_EQ(rec.nVol, 300);
    EXPECT_EQ(rec.nChangeVol, 100);
    o.ExportChangeOrderReqDataHK(rec, 1);
    EXPECT_EQ(rec.nVol, 400);
    EXPECT_EQ(rec.nChangeVol, 0);
    // A symbol the symbol list does not know counts a unit of 1.
    o = ChangeOrder();
    o.strProdID = "9999.TW";
    o.ExportChangeOrderReqData(rec, 0);
    EXPECT_EQ(rec.nChangeVol, 2000);
}

TEST(RequestRecords, FuturesChangeAndPreOrderDeleteBytes)
{
    COrder o = FutureOrder();
    o.eType = NX_DEAL_FUTURE_M;
    o.eTT = NX_TT_FUTURE_M;
    o.strProdID = "TXFA7/B7.TF";
    o.strProdID2 = "TXFB7.TF";
    o.varData.dsOptM.eBS1 = 'B';
    o.varData.dsOptM.eBS2 = 'S';
    // Ordered 3, matched 1 and open 2 are kept apart, as are the prices 5 and 6, so that fields
    // taken from the wrong member fail the comparison. The wanted price 6 belongs at offset 208
    // and the current 5 at 224.
    o.nVol = 3;
    o.nVolMatch = 1;
    o.nVolQcurrent = 2;
    o.nVolUserCancel = 1;
    o.strOID = "O7";
    o.strOrderKey = "K7";
    o.strOrderNo = "N7";
    o.ePT = NX_PT_LIMIT;
    o.fPrice = 5;
    o.eUserPT = NX_PT_MARKET;
    o.UserPrice = 6;
    o.eUserCond = NX_COND_FOK;
    o.eCond = NX_COND_ROD;
    o.eOffset = NX_OFFSET_AUTO;
    o.eMark = 1;
    NXP_TFX_CHANGEORDER_INFO rec;
    ASSERT_EQ(o.ExportChangeTXFOrderReqData(rec, 0), 1);
    Bytes<NXP_TFX_CHANGEORDER_INFO> want;
    want.i(0, 1).i(4, 84500).s(8, "O7").s(40, "K7").i(72, 1).i(76, 3).s(80, "F001").s(112, "N7").i(144, 10)
        .i(148, 2).i(152, 1).s(156, "5").s(160, "TXFA7/B7.TF").s(180, "TXFB7.TF").i(200, 4).d(208, 6).i(216, 1)
        .i(220, 0).d(224, 5).i(232, 0).i(236, 2).i(240, 1).i(244, 2).s(248, "E").i(280, 1);
    EXPECT_EQ(FirstDiff(rec, want), -1);
    ASSERT_EQ(o.ExportChangeTXFOrderReqData(rec, 1), 1);
    // For this writer a cancel has a change quantity of 0, unlike the board lot cancel above,
    // which sends what remains.
    EXPECT_EQ(rec.nChangeVol, 0);

    COrder h = StockOrder();
    h.eType = NX_DEAL_HK;
    h.eTT = NX_TT(101);
    h.eBS = NX_BS_SELL;
    h.strProdID = "0700.HK";
    h.strOrderKey = "PRE1";
    NXP_CANCEL_PREORDERDEL_INFO pre;
    ASSERT_EQ(h.ExportPreOrderReqData(pre, 0), 1);
    Bytes<NXP_CANCEL_PREORDERDEL_INFO> p;
    // The delete record identifies the order by key, symbol and side, with the time of day. The
    // date, price and quantity of the order appear nowhere in it.
    p.i(0, 93015).i(4, 1).s(8, "PRE1").s(40, "0700.HK").i(60, 2);
    EXPECT_EQ(FirstDiff(pre, p), -1);
}

TEST(RequestRecords, TextsAreCutAtWidthLessOneWithoutSplittingACharacter)
{
    char f[20];
    // The second byte of this character, 0x78, is also the ASCII letter x. A cut therefore cannot
    // be judged from the last byte alone; the text has to be walked from its start to know where
    // characters begin.
    std::string big5 = std::string(17, 'a') + "\xA5\x78";  // 19 bytes: fits
    NXPSetText(f, big5.c_str());
    EXPECT_EQ(std::string(f), big5);
    big5 = std::string(18, 'a') + "\xA5\x78";  // the cut at 19 would split it: dropped whole
    NXPSetText(f, big5.c_str());
    EXPECT_EQ(std::string(f), std::string(18, 'a'));
    // The first call left the character's second byte here, so a zero shows that the rest of the
    // field is cleared and not just ended.
    EXPECT_EQ(f[18], 0);
    EXPECT_EQ(f[19], 0);
    NXPSetText(f, std::string(40, 'b').c_str());
    EXPECT_EQ(std::string(f), std::string(19, 'b'));

    COrder o = StockOrder();
    // The field is 32 bytes wide, from offset 688 to 720, so 31 bytes may be used. With 30 letters
    // in front, the 31st would be half of a character, and the text ends at 30.
    o.strReqExtra = CString((std::string(30, 'x') + "\xB5\x4C\xA5\x78").c_str());
    NXP_NEWORDER_INFO rec;
    o.ExportNewOrderReqData(rec);
    EXPECT_EQ(std::string(rec.szReqExtra), std::string(30, 'x'));

    // Reading stops at the field even when it is not terminated.
    NXP_ORDER answer;
    std::memset(&answer, 'Z', sizeof answer);
    // Reading may use the full width of 32, while writing keeps the last byte for the terminator.
    EXPECT_EQ(NXPGetText(answer.szOrderNo).GetLength(), 32);
}

TEST(RequestRecords, ResetsReadyAnOrderToBeSentAgain)
{
    COrder o;
    o.strActionDesc = "x";
    o.strOrderNo = "n";
    o.strOID = "i";
    o.strODID = "d";
    o.dwOFT = 65;
    o.nResultFlag = 3;
    o.nOrderStatus = -7;
    // Replaces the flags 65 with 16 and clears the order number, OID and description, but keeps
    // strODID. The reset for a change, below, leaves the flags at 1 and clears strODID as well.
    o.ResetNewOrderResData();
    EXPECT_EQ(o.dwOFT, 16u);
    EXPECT_TRUE(o.strOrderNo.IsEmpty() && o.strOID.IsEmpty() && o.strActionDesc.IsEmpty());
    EXPECT_EQ(o.strODID, CString("d"));
    EXPECT_EQ(o.nOrderStatus, 1);
    o.strODID = "d";
    o.nResultFlag = 3;
    o.ResetChangeOrderResData();
    EXPECT_EQ(o.dwOFT, 1u);
    EXPECT_TRUE(o.strODID.IsEmpty());
    EXPECT_EQ(o.nResultFlag, 0);
}

}  // namespace
