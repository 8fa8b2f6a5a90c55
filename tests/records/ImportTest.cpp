// Reading the proxy's result records into orders: one record per layout,
// written byte by byte at the proxy's offsets, and the shared rules (form-type
// flags, status, action flags, times and stamps, symbols).
#include "RecordsEnv.h"
#include "win/Clock.h"

using namespace recordstest;

namespace {

// Expected times come from COrderUtil::ConvertTime itself, so the tests check which date and time
// a row supplies, not the conversion. Dates are yyyymmdd and times hhmmss as plain integers, so a
// morning time has no leading zero: 93015 is 09:30:15.
int64_t At(int date, int time) { return COrderUtil::ConvertTime(date, time); }

// Zero-initialises the stamp first, so what isn't set here, such as the high half of ftLocal,
// stays 0.
NXP_TIMESTAMP StampOf(int64_t t, int ms)
{
    NXP_TIMESTAMP s{};
    s.tTime = t;
    s.nMillisecond = ms;
    // A fixed marker that no conversion of tTime is expected to give. A test that finds it in an
    // order's stamp knows the record's block was copied; a stamp built from a date would hold
    // something else.
    s.ftLocal.dwLowDateTime = 0x11223344;
    return s;
}

// Copies the stamp as raw bytes over the record at the given offset. Nothing checks the offset
// here, so the caller must leave room for the whole stamp and know that later fields may be
// overwritten.
template <class R>
void PutStamp(Bytes<R>& b, size_t off, const NXP_TIMESTAMP& s) { std::memcpy(b.b + off, &s, sizeof s); }

// The valid row the stock tests start from. It is returned by value, so a test can spoil fields in
// its own copy without affecting the others. It leaves the stamp blocks unset: a test that wants
// one adds it with PutStamp.
Bytes<NXP_QUERYORDER_RECORD> StockOrderRow()
{
    Bytes<NXP_QUERYORDER_RECORD> b;
    // The quantities add up, 1000 + 500 + 3500 = 5000, yet all differ, so swapped fields would
    // show. The order and confirm times differ in both second and fraction for the same reason,
    // and the broker text carries blanks on both sides.
    b.i(0, 20261228).i(4, 0).s(8, "2330").i(80, 4).i(84, 1).i(88, 4).d(96, 1060).i(104, 5000).s(120, "A0001")
        .i(152, 1000).i(168, 500).i(184, 3500).i(200, 7).s(204, "20261228").s(214, "093015.250").i(224, 1)
        .s(228, "OK").s(484, "KEY1").s(516, "WEB").s(548, "desc").s(804, "cmd").s(820, "OID1").s(852, "ROID1")
        .i(884, 2).s(888, "C").s(892, "TSE").d(904, 1061.5).s(912, "9801234").i(944, 1).s(948, "20261230")
        .s(958, "130000").s(968, "  9A00 ").s(1008, "20261228").s(1018, "093016.5").i(1032, 2);
    return b;
}

TEST(ImportRecords, StockOrderRow)
{
    auto b = StockOrderRow();
    PutStamp(b, 1040, StampOf(At(20261228, 93015), 250));
    COrder o;
    ASSERT_EQ(o.ImportQueryResData(b.rec()), 1);
    EXPECT_EQ(o.dwOFT, 2u);
    EXPECT_EQ(o.eType, NX_DEAL_STOCK);
    EXPECT_EQ(o.eTT, NX_TT_STOCK);
    EXPECT_EQ(o.eBS, NX_BS_SELL);
    EXPECT_EQ(o.eOT, NX_OT_MARGIN);
    EXPECT_EQ(o.ePT, NX_PT_MARKET);
    EXPECT_EQ(o.ePayType, NX_PAYTYPE_1);
    EXPECT_DOUBLE_EQ(o.fPrice, 1060);
    EXPECT_DOUBLE_EQ(o.fMatchAvgPrice, 1061.5);
    EXPECT_EQ(o.nVol, 5000);
    EXPECT_EQ(o.nVolMatch, 1000);
    EXPECT_EQ(o.nVolCancel, 500);
    EXPECT_EQ(o.nVolQcurrent, 3500);
    // Slot 0 holds the order's value, quantity times order price: 5000 * 1060 = 5,300,000. The
    // average fill price of 1061.5 plays no part in it.
    EXPECT_DOUBLE_EQ(o.GetSlotDouble(0), 5000 * 1060.0);
    EXPECT_EQ(o.nActionFlag, 7u);
    EXPECT_EQ(o.DealTime, At(20261228, 0));
    EXPECT_EQ(o.AuxDateTime, At(20261230, 130000));
    EXPECT_EQ(o.OrderDateTime, At(20261228, 93015));
    EXPECT_EQ(o.OrderDateTimeMillisecond, CString("250"));
    EXPECT_EQ(o.ConfirmDateTime, At(20261228, 93016));
    // The text after the point is a decimal fraction, widened to three digits: "093016.5" is half
    // a second past 09:30:16, hence "500" and not "5".
    EXPECT_EQ(o.ConfirmDateTimeMillisecond, CString("500"));
    EXPECT_EQ(o.m_strExchCode, CString("TSE"));
    EXPECT_EQ(o.strAccDeal, CString("9801234"));
    EXPECT_EQ(o.strStatusDesc, CString("OK"));
    EXPECT_EQ(o.strOrderNo, CString("A0001"));
    EXPECT_EQ(o.strOID, CString("OID1"));
    EXPECT_EQ(o.ROID, CString("ROID1"));
    EXPECT_EQ(o.strOrderKey, CString("KEY1"));
    // The row carries the bare code "2330"; the importer adds the market suffix. The name checked
    // next appears nowhere in the row either, so it has to be looked up by symbol.
    EXPECT_EQ(o.strProdID, CString("2330.TW"));
    EXPECT_EQ(o.strProdName, CString("台積電"));
    EXPECT_EQ(o.strOrderSource, CString("WEB"));
    EXPECT_EQ(o.strActionDesc, CString("desc"));
    EXPECT_EQ(o.strActionCmd, CString("cmd"));
    // The row holds "  9A00 ", so this passes only if blanks are trimmed from both ends.
    EXPECT_EQ(o.strEmergeBroker, CString("9A00"));
    EXPECT_EQ(o.CID, CString("C"));
    EXPECT_EQ(o.nOrderStatus, 1);
    EXPECT_EQ(o.nDP, 2);
    EXPECT_EQ(o.eETT, NX_ETT_1);
    EXPECT_EQ(o.eCond, NX_COND_IOC);
    // Stamps: the deal stamp built, the aux and order stamps the record's
    // (the aux block is all zero here), the confirm stamp falls back to the order's.
    EXPECT_EQ(o.TimeStamp[0].tTime, o.DealTime);
    EXPECT_EQ(o.TimeStamp[0].nMillisecond, 0);
    // The two halves are OR-ed, so this asks only that the built stamp's file time was filled in,
    // without fixing its value.
    EXPECT_NE(o.TimeStamp[0].ftLocal.dwLowDateTime | o.TimeStamp[0].ftLocal.dwHighDateTime, 0u);
    EXPECT_EQ(o.TimeStamp[1].tTime, 0);
    EXPECT_EQ(o.TimeStamp[2].nMillisecond, 250);
    EXPECT_EQ(o.TimeStamp[2].ftLocal.dwLowDateTime, 0x11223344u);
    // The confirm text says 500 milliseconds, but the stamp shows 250, which proves it was taken
    // from the order's stamp and not rebuilt from the confirm time.
    EXPECT_EQ(o.TimeStamp[3].nMillisecond, 250);
}

TEST(ImportRecords, StockOrderRowRules)
{
    // A form-type flag other than 1 or 2 leaves the default; no confirm time
    // falls back to the order time; a failed row is -7; stamps are built.
    auto b = StockOrderRow();
    b.i(884, 3).i(224, 0);
    // Clears the confirm date at 1008 and the confirm time at 1018 together. The 24 bytes end
    // exactly at 1032, where the next integer begins and must survive.
    std::memset(b.b + 1008, 0, 24);
    // Only the ten bytes of the date go; the time "130000" at 958 stays. A time without its date
    // must still give -1, and the stamp built from it carries the same -1.
    std::memset(b.b + 948, 0, 10);
    COrder o;
    o.ImportQueryResData(b.rec());
    EXPECT_EQ(o.dwOFT, 16u);
    EXPECT_EQ(o.nOrderStatus, -7);
    EXPECT_EQ(o.ConfirmDateTime, o.OrderDateTime);
    EXPECT_EQ(o.AuxDateTime, -1);
    EXPECT_EQ(o.TimeStamp[1].tTime, -1);
    EXPECT_EQ(o.TimeStamp[2].tTime, o.OrderDateTime);
    // No stamp block was put into this row, so the order stamp is built from the order time. That
    // has whole seconds only: the .250 in the text does not reach the stamp.
    EXPECT_EQ(o.TimeStamp[2].nMillisecond, 0);
    EXPECT_EQ(o.TimeStamp[3].tTime, o.OrderDateTime);

    // Emerging board: action flag 4 only in simulated trading (type 1).
    b.i(4, 9).i(200, 6);
    for (int sim : {1, 0}) {
        // The simulation type is state outside the order and must be set before the import that
        // depends on it. The row's flag is 6, that is 4 + 2: type 1 keeps it whole, type 0 drops
        // the 4 and leaves 2.
        SetTradeSimType(sim);
        COrder e;
        e.ImportQueryResData(b.rec());
        EXPECT_EQ(e.eTT, NX_TT_EMERGE);
        EXPECT_EQ(e.nActionFlag, sim == 1 ? 6u : 2u);
    }
    // Puts the shared setting back to 0 so the imports that follow don't run as simulated trading.
    // The checks in the loop are EXPECTs, which don't end the test, so a failed one still gets
    // here.
    SetTradeSimType(0);

    // A text that fills its field is read no further than the field.
    std::memset(b.b + 120, 'N', 32);
    // The field now has no terminator, and the integer right after it, at 152, is 1000, whose
    // first bytes are not zero. Reading past the 32 characters would therefore give a longer text
    // and fail.
    COrder t;
    t.ImportQueryResData(b.rec());
    EXPECT_EQ(t.strOrderNo, CString(std::string(32, 'N').c_str()));

    // Texts ending on either side of eight bytes are read to their end.
    for (size_t len : {0, 1, 7, 8, 9, 15, 16, 17, 31}) {
        // The whole field is cleared on each pass because the row still holds the N's of the step
        // before; without this, length 0 would begin with 32 of them.
        std::memset(b.b + 120, 0, 32);
        std::memset(b.b + 120, 'N', len);
        COrder n;
        n.ImportQueryResData(b.rec());
        EXPECT_EQ(n.strOrderNo, CString(std::string(len, 'N').c_str())) << len;
    }
}

TEST(ImportRecords, OverseasOrderRows)
{
    // This layout has an integer and a floating-point quantity side by side, 7 and 0.5, so the
    // test can tell which one an importer reads. The fractions 0.25 + 0.125 + 0.125 = 0.5 are
    // exact in binary.
    Bytes<NXP_QUERYORDER_RECORD_HK> b;
    b.i(0, 20261228).i(4, 2).s(8, "AAPL.US").i(80, 1).i(84, 0).i(88, 0).d(96, 232.06).i(104, 7).d(112, 0.5)
        .s(120, "H1").d(160, 0.25).i(168, 2).d(176, 0.125).d(192, 0.125).i(200, 3).s(204, "20261228")
        .s(214, "220000").i(224, 1).s(228, "st").s(484, "HK1").s(516, "APP").s(548, "ad").s(820, "HO")
        .i(884, 2).s(888, "5").s(892, "US").d(904, 232.1).s(912, "H001").s(948, "20261230").s(958, "0")
        .s(1116, "USD").i(1400, 1).s(1404, "12");
    COrder o;
    ASSERT_EQ(o.ImportHKQueryResData(b.rec()), 1);
    EXPECT_EQ(o.eType, NX_DEAL_HK);
    EXPECT_EQ(o.SubMode, 4);
    EXPECT_EQ(o.eTT, kUSTT);
    EXPECT_EQ(o.dwOFT, 2u);
    EXPECT_DOUBLE_EQ(o.dVol, 0.5);
    EXPECT_DOUBLE_EQ(o.dVolMatch, 0.25);
    EXPECT_DOUBLE_EQ(o.dVolCancel, 0.125);
    EXPECT_DOUBLE_EQ(o.dVolQcurrent, 0.125);
    // A time text of "0" beside a real date means midnight of that day, not a missing time.
    EXPECT_EQ(o.AuxDateTime, At(20261230, 0));
    EXPECT_EQ(o.OrderDateTime, At(20261228, 220000));
    EXPECT_EQ(o.nDP, 3);
    EXPECT_EQ(o.strCurrencyID, CString("USD"));
    EXPECT_EQ(o.SettleCurrency, 12);
    EXPECT_EQ(o.Kind, NX_KIND_ODD);
    EXPECT_EQ(o.strProdID, CString("AAPL.US"));
    EXPECT_EQ(o.strAccDeal, CString("H001"));
    EXPECT_EQ(o.eBS, NX_BS_BUY);

    COrder a;
    // The same bytes go through the second importer, which does not set the deal type itself. The
    // caller has to set it first, and the check below shows that it is kept.
    a.eType = NX_DEAL_HK;
    ASSERT_EQ(a.ImportAuthQueryResData(b.rec()), 1);
    EXPECT_EQ(a.eType, NX_DEAL_HK);  // kept
    EXPECT_EQ(a.eTT, kUSTT);
    EXPECT_EQ(a.dwOFT, 3u);
    EXPECT_EQ(a.eBS, NX_BS_BUY);
    // This importer takes the integer quantities, 7 and 2, where the one above filled the
    // floating-point ones from the same row.
    EXPECT_EQ(a.nVol, 7);
    EXPECT_EQ(a.nVolCancel, 2);
    EXPECT_DOUBLE_EQ(a.fMatchAvgPrice, 232.1);
    EXPECT_EQ(a.strOrderKey, CString("HK1"));
    EXPECT_EQ(a.strCurrencyID, CString("USD"));
    EXPECT_EQ(a.OrderDateTime, At(20261228, 220000));
    EXPECT_EQ(a.DealTime, At(20261228, 0));

    // A second date that reads 0 gives no time, whatever the time beside it.
    for (const char* date : {"0", ""}) {
        // Clears all ten bytes of the date before the shorter text is written, so no digits of the
        // earlier "20261230" can remain behind it.
        for (size_t i = 948; i < 958; ++i) b.u8(i, 0);
        b.s(948, date).s(958, "093000");
        COrder z;
        ASSERT_EQ(z.ImportHKQueryResData(b.rec()), 1);
        // An empty second date gives 0 in this layout, while the domestic stock row gives -1 for
        // the same case. Code that tests for "no date" has to accept both.
        EXPECT_EQ(z.AuxDateTime, 0) << date;
    }
}

// Values from outside never wrap: a trade type too large to move up, or a
// remaining quantity that does not fit, refuses the row.
TEST(ImportRecords, ValuesOutOfRangeRefuseTheRow)
{
    Bytes<NXP_QUERYORDER_RECORD_HK> hk;
    hk.i(4, INT32_MAX).s(8, "AAPL.US");
    COrder o;
    EXPECT_EQ(o.ImportHKQueryResData(hk.rec()), 0);

    Bytes<NXP_QUERYHISORDER_REC_HK> hist;
    // Trade types are moved up by a fixed step on import. From INT32_MAX - 99, a step of 100 lands
    // one past the largest int, so the row must be refused; type 2 below has room and is accepted.
    hist.i(4, INT32_MAX - 99);
    EXPECT_EQ(o.ImportHKHistQueResData(hist.rec()), 0);
    hist.i(4, 2);
    EXPECT_EQ(o.ImportHKHistQueResData(hist.rec()), 1);

    // A credit row: the remaining amount and the total of its two amounts.
    struct Credit { int32_t v1, v2, v3, v4; int result; } credits[] = {
        {INT32_MIN, 1, 0, 0, 0},          // v1 - v2 below the range
        {INT32_MAX, -1, 0, 0, 0},         // and above it
        {0, INT32_MAX, 1, 0, 0},          // slots 4 + 6
        {0, 0, 0, INT32_MAX / 2 + 1, 0},  // both 0: slots 3 + 5, the same amount twice
        {0, 0, 0, INT32_MAX / 2, 1},
        {10, 4, 3, 7, 1},
    };
    // Around the limit for the doubled amount: INT32_MAX / 2 is 1073741823, and twice that is
    // 2147483646, which still fits. One more gives 2147483648, one too many. The last row is
    // ordinary: 10 - 4 = 6 remains, and 4 + 3 = 7 is the total.
    for (const Credit& c : credits) {
        Bytes<NXP_QUERYCREDIT_RECORD> b;
        b.i(96, c.v1).i(100, c.v2).i(104, c.v3).i(108, c.v4);
        COrder k;
        EXPECT_EQ(k.ImportBookCreditResData(b.rec()), c.result) << c.v1 << " " << c.v2 << " " << c.v3 << " " << c.v4;
    }
}

TEST(ImportRecords, FillRows)
{
    Bytes<NXP_QUERYMATCH_RECORD> b;
    b.i(0, 20261228).i(4, 0).s(8, "2317").i(80, 1).i(84, 0).d(88, 215).i(96, 2000).d(112, 430000).s(120, "M1")
        .s(152, "20261228").s(162, "100001.5").i(172, 9).d(176, 1.5).i(184, 8).s(188, "SRC").s(220, "C9")
        .s(224, "TSE").s(231, "ACC").s(263, "OID").s(295, "OMID").i(332, 1);
    PutStamp(b, 336, StampOf(At(20261228, 100001), 500));
    COrder o;
    ASSERT_EQ(o.ImportMatchResData(b.rec()), 1);
    EXPECT_EQ(o.dwOFT, 4u);
    EXPECT_EQ(o.eBS, NX_BS_BUY);
    EXPECT_EQ(o.strProdID, CString("2317.TW"));
    EXPECT_EQ(o.nVol, 2000);
    EXPECT_DOUBLE_EQ(o.GetSlotDouble(0), 430000);
    EXPECT_EQ(o.GetSlot(2), 9);
    EXPECT_DOUBLE_EQ(o.GetSlotDouble(4), 1.5);
    EXPECT_EQ(o.GetSlot(6), 8);
    EXPECT_EQ(o.OrderDateTime, At(20261228, 100001));
    EXPECT_EQ(o.OrderDateTimeMillisecond, CString("500"));
    EXPECT_EQ(o.TimeStamp[2].nMillisecond, 500);
    EXPECT_EQ(o.strOrderSource, CString("SRC"));
    EXPECT_EQ(o.CID, CString("C9"));
    EXPECT_EQ(o.strAccDeal, CString("ACC"));
    EXPECT_EQ(o.strOMID, CString("OMID"));
    EXPECT_EQ(o.eCond, NX_COND_FOK);
    EXPECT_EQ(o.nDP, 2);

    Bytes<NXP_QUERYMATCH_RECORD_HK> h;
    // The row carries two date and time pairs on different days: texts at 152 and 162, and
    // integers at 440 and 444. The two importers below use them differently.
    h.i(0, 20261228).i(4, 0).s(8, "0700").i(80, 2).d(88, 514.5).i(96, 100).d(104, 100).d(112, 51450)
        .s(120, "HM").s(152, "20261228").s(162, "101500").i(172, 1).d(176, 2).i(184, 3).s(224, "HKEX")
        .s(263, "HO").s(295, "HOM").s(360, "HACC").s(396, "HKD").s(405, "APP").i(440, 20261227).i(444, 90000)
        .i(448, 4).i(484, 0).s(488, "7");
    COrder f;
    ASSERT_EQ(f.ImportHKMatchResData(h.rec()), 1);
    EXPECT_EQ(f.eType, NX_DEAL_HK);
    EXPECT_EQ(f.eTT, NX_TT_HK);
    EXPECT_EQ(f.strProdID, CString("0700.HK"));
    EXPECT_EQ(f.eBS, NX_BS_SELL);
    EXPECT_DOUBLE_EQ(f.dVol, 100);
    // Here the text pair is the order time. The report importer below reads the same pair as the
    // deal time and takes its order time from the integers, one day earlier.
    EXPECT_EQ(f.OrderDateTime, At(20261228, 101500));
    EXPECT_EQ(f.strAccDeal, CString("HACC"));
    EXPECT_EQ(f.strCurrencyID, CString("HKD"));
    EXPECT_EQ(f.SettleCurrency, 7);
    EXPECT_EQ(f.Kind, NX_KIND_0);

    COrder r;
    r.eType = NX_DEAL_HK;
    ASSERT_EQ(r.ImportMatchReportResData(h.rec()), 1);
    EXPECT_EQ(r.eTT, NX_TT_HK);
    EXPECT_EQ(r.ePT, NX_PT_MARKET);
    EXPECT_EQ(r.DealTime, At(20261228, 101500));
    EXPECT_EQ(r.OrderDateTime, At(20261227, 90000));
    EXPECT_EQ(r.strOrderSource, CString("APP"));
}

TEST(ImportRecords, FuturesOrderAndFillRows)
{
    Bytes<NXP_TFX_QUERYORDER_RECORD> b;
    // A two-leg row: the side at 80 belongs to the first leg and the one at 180 to the second, 1
    // for buy and 2 for sell. The three prices 5, 5.5 and 6 differ so that UserPrice can be traced
    // to the 6 at 976.
    b.i(0, 20261228).i(4, 10).s(8, "TXFA7/B7").i(80, 1).i(84, 4).d(88, 5).i(96, 3).i(100, 1).i(104, 0)
        .s(108, "TXFB7").i(180, 2).s(184, "O1").s(216, "R1").s(248, "N1").i(280, 1).i(284, 1).i(288, 2)
        .i(292, 20261228).i(296, 84501).i(300, 2).s(304, "st").s(560, "K").s(592, "S").i(624, 1).s(628, "c")
        .s(632, "F001").i(664, 1).d(672, 5.5).i(680, 20261231).i(684, 0).s(688, "ac").s(704, "ad")
        .i(968, 0).i(972, 0).d(976, 6).i(984, 4).i(988, 1).i(992, 1).d(1000, 9.5).s(1008, "ex");
    COrder o;
    ASSERT_EQ(o.ImportQueryFutOptData(b.rec()), 1);
    EXPECT_EQ(o.dwOFT, 1u);
    EXPECT_EQ(o.eType, NX_DEAL_FUTURE_M);
    EXPECT_EQ(o.ePT, NX_PT_MARKET);
    EXPECT_EQ(o.eUserPT, NX_PT_MARKET);
    EXPECT_EQ(o.eOffset, NX_OFFSET_CLOSE);
    EXPECT_EQ(o.eCond, NX_COND_ROD);
    EXPECT_EQ(o.eUserCond, NX_COND_FOK);
    EXPECT_EQ(o.varData.dsOptM.eBS1, 'B');
    EXPECT_EQ(o.varData.dsOptM.eBS2, 'S');
    EXPECT_EQ(o.nActionFlag, 6u);  // 2 brings 4 with it
    // The status at 300 is a code with several values here, not just success or failure: 2 becomes
    // -14, and the 0 written below becomes -7.
    EXPECT_EQ(o.nOrderStatus, -14);
    EXPECT_EQ(o.OrderDateTime, At(20261228, 84501));
    EXPECT_EQ(o.ConfirmDateTime, o.OrderDateTime);
    EXPECT_EQ(o.AuxDateTime, At(20261231, 0));
    EXPECT_DOUBLE_EQ(o.UserPrice, 6);
    EXPECT_EQ(o.nVolQcurrent, 1);
    EXPECT_EQ(o.Session, 1);
    EXPECT_EQ(o.strFutExtra, CString("ex"));
    EXPECT_DOUBLE_EQ(o.fFutExtra, 9.5);
    EXPECT_EQ(o.ROID, CString("R1"));
    EXPECT_EQ(o.nDP, 4);
    b.i(300, 0);
    o.ImportQueryFutOptData(b.rec());
    EXPECT_EQ(o.nOrderStatus, -7);

    Bytes<NXP_TFX_QUERYMATCH_RECORD> m;
    m.i(0, 20261228).i(4, 5).s(8, "ZZZ").s(28, "NM").i(80, 2).i(84, 0).d(88, 23000).i(96, 2).i(100, 0).i(104, 2)
        .s(108, "QQ").s(128, "NM2").i(180, 1).d(184, 1.25).i(192, 4).s(196, "N2").i(228, 90102).i(232, 3)
        .d(240, 7).d(248, 8).s(256, "F2").s(288, "TWD").s(297, "O2").s(329, "M2").s(361, "S2").s(393, "c2")
        .i(400, 0).i(404, 20261228);
    COrder f;
    ASSERT_EQ(f.ImportFutOptQueryMatchData(m.rec()), 1);
    EXPECT_EQ(f.dwOFT, 4u);
    EXPECT_EQ(f.strProdName, CString("NM"));  // the symbol data does not know it
    EXPECT_EQ(f.strProdID2, CString("QQ"));
    EXPECT_EQ(f.strProdName2, CString("NM2"));
    EXPECT_EQ(f.varData.dsOptM.eBS2, 'B');
    EXPECT_EQ(f.OrderDateTime, At(20261228, 90102));
    EXPECT_EQ(f.ChkUI, 3);
    // varValue holds variants, and boost::get by reference throws when the stored type is another
    // one. The check therefore fixes the type as double as well as the value.
    EXPECT_DOUBLE_EQ(boost::get<double>(f.varValue[1]), 8);
    EXPECT_EQ(f.GetSlot(8), 4);
    EXPECT_EQ(f.strOMID, CString("M2"));
    EXPECT_EQ(f.CID, CString("c2"));
    EXPECT_EQ(f.eCond, NX_COND_IOC);
}

TEST(ImportRecords, OpenInterestActionFlag)
{
    // The q fields are named after their byte offsets. A buy uses the pair at 312 and 320, a sell
    // the pair at 308 and 316, and the other side's pair is left 0, so reading the wrong one
    // changes the result.
    struct Row {
        int bs, q308, q312, q316, q320, vol;
        DWORD flag;
    } rows[] = {
        {1, 0, 5, 0, 3, 2, 0},  // buy: 3 - 5 + 2 = 0
        {1, 0, 5, 0, 4, 2, 1},
        {2, 5, 0, 3, 0, 2, 0},  // sell: 3 - 5 + 2 = 0
        {2, 5, 0, 4, 0, 2, 1},
    };
    for (const Row& r : rows) {
        Bytes<NXP_TFX_QUERYOI_REC> b;
        b.i(0, 5).s(4, "TXFA7.TF").i(76, r.bs).i(152, r.bs).i(156, r.vol).d(160, 23010).d(176, 23050).i(184, 1)
            .d(192, 3).d(208, 4).i(216, 20261228).i(240, 0).d(248, 1).d(256, 2).s(264, "TWD").s(273, "EB")
            .i(308, r.q308).i(312, r.q312).i(316, r.q316).i(320, r.q320).d(376, 9).i(384, 1).s(388, "N")
            .s(420, "N2").s(484, "M").s(516, "M2").s(548, "O").s(580, "O2").i(632, 5).d(640, 6).i(648, 7).d(656, 8);
        COrder o;
        o.ImportFutOptQueryOIData(b.rec());
        // The flag is 1 when the sum is not zero: for the second row, 4 - 5 + 2 = 1.
        EXPECT_EQ(o.nActionFlag, r.flag);
        EXPECT_EQ(o.ChkUI, 4);
        EXPECT_EQ(o.AuxDateTime, 0);
        // The row has 23010 at 160 and 23050 at 176; the current price is the second, and slot 6
        // repeats it.
        EXPECT_DOUBLE_EQ(o.fPriceRT, 23050);
        EXPECT_DOUBLE_EQ(o.GetSlotDouble(6), 23050);
        EXPECT_EQ(o.GetSlot(13), 1);
        EXPECT_EQ(o.GetSlot(20), r.q308);
        EXPECT_DOUBLE_EQ(o.GetSlotDouble(62), 8);
        EXPECT_EQ(o.strOID2, CString("O2"));
        EXPECT_EQ(o.OrderNo2, CString("N2"));
        EXPECT_EQ(boost::get<CString>(o.varValue[3]), CString());
        EXPECT_DOUBLE_EQ(o.fLoanCash, 9);
    }
}

TEST(ImportRecords, DetailsAnswersAndConditionalRows)
{
    Bytes<NXP_TFX_QUERYORDERDETAIL_RECORD> d;
    d.i(1264, 3).i(1268, 20261228).i(1272, 90000).i(1276, 1).d(1288, 5.5).i(1296, 2).d(1304, 7).i(1312, 8)
        .d(1384, 9).i(1396, 2);
    COrder o;
    // The trade type must be set before the import, because the importer reads it to decide
    // whether the row's user price of 9 applies. The same order is then imported again as a future
    // to show the other branch.
    o.eTT = NX_TT_OPTION_M;
    o.ImportFutOptQueryDetailData(d.rec());
    EXPECT_EQ(o.OrderDateTime, At(20261228, 90000));
    EXPECT_DOUBLE_EQ(o.GetSlotDouble(6), 7);
    EXPECT_DOUBLE_EQ(o.UserPrice, 0);  // not for option combinations
    o.eTT = NX_TT_FUTURE;
    o.ImportFutOptQueryDetailData(d.rec());
    EXPECT_DOUBLE_EQ(o.UserPrice, 9);
    EXPECT_EQ(o.eUserCond, NX_COND_IOC);

    Bytes<NXP_QUERYORDERDETAIL_RECORD> s;
    s.i(1112, 5).s(1116, "20261228").s(1126, "0").i(1136, 1).d(1144, 2).i(1152, 3);
    o.ImportQueryDetailData(s.rec());
    // The time text "0" makes the whole order time 0 although the date beside it is valid, unlike
    // the overseas row's second date, where "0" means midnight. The order held 09:00 from the
    // import before, so the 0 was really written.
    EXPECT_EQ(o.OrderDateTime, 0);
    EXPECT_EQ(o.nActionFlag, 5u);

    Bytes<NXP_ORDER> a;
    a.s(8, "N9").s(40, "O9");
    COrder n;
    // 128 marks the order before its answer arrives. The answer to a new order takes it away and
    // adds 1, keeping other bits: 128 + 16 becomes 16 + 1 = 17. The answer to a change turns 128
    // into 64 instead.
    n.dwOFT = 128 | 16;
    n.strActionDesc = "x";
    n.ImportNewOrderResData(a.rec());
    EXPECT_EQ(n.dwOFT, 17u);
    EXPECT_EQ(n.strOrderNo, CString("N9"));
    EXPECT_EQ(n.strOID, CString("O9"));
    EXPECT_TRUE(n.strActionDesc.IsEmpty());
    n.dwOFT = 128;
    n.ImportChangeOrderResData(a.rec());
    EXPECT_EQ(n.dwOFT, 64u);
    // The stock answer to a change fills strODID from the text at 8, where the order number
    // stands. The futures and conditional answers further down fill it from the text at 40.
    EXPECT_EQ(n.strODID, CString("N9"));
    Bytes<NXP_TFX_ORDER> t;
    t.s(4, "FN").i(36, 93000).s(40, "FO");
    COrder f;
    f.ImportNewOrderResData(t.rec());
    EXPECT_EQ(f.strOrderNo, CString("FN"));
    EXPECT_EQ(f.strOID, CString("FO"));
    // With a single argument ConvertTime goes the other way and gives back the time of day as an
    // hhmmss integer.
    EXPECT_EQ(COrderUtil::ConvertTime(f.DealTime), 93000);
    {
        // An order built without a date takes today's, not 1 January 2000.
        SYSTEMTIME now = vx::Now();
        EXPECT_EQ(f.DealTime, At(now.wYear * 10000 + now.wMonth * 100 + now.wDay, 93000));
    }
    // An order built with its trading date keeps that day: the answer gives the time.
    COrder dated;
    // The answer record has only a time, so the day must already be in DealTime when it is
    // imported. Each later answer replaces the time and leaves the day: first 09:30:00, then
    // 10:15:00.
    dated.DealTime = At(20261229, 0);
    dated.ImportNewOrderResData(t.rec());
    EXPECT_EQ(dated.DealTime, At(20261229, 93000));
    t.i(36, 101500);
    dated.ImportChangeOrderResData(t.rec());
    EXPECT_EQ(dated.DealTime, At(20261229, 101500));
    f.ImportChangeOrderResData(t.rec());
    EXPECT_EQ(f.strODID, CString("FO"));
    Bytes<NXP_IORDER> io;
    io.i(36, 100000).s(40, "IO");
    f.ImportChangeWisdomOrderResData(io.rec());
    EXPECT_EQ(f.strODID, CString("IO"));

    Bytes<NXP_QUERYIORDER_RECORD> w;
    // The order date at 64 is 0 while the time at 68 is 1, so the order time must be 0. The second
    // pair, at 472 and 476, has a date, and its time of 1 means one second past midnight.
    w.s(0, "WO").s(32, "ACC").i(64, 0).i(68, 1).i(80, 0).i(84, 1).i(88, 2).s(92, "2330").i(112, 1000)
        .d(120, 1000).i(128, 4).i(132, 1).i(136, 2).i(140, 3).d(144, 4).s(156, "cmd").s(172, "desc").i(428, 9)
        .s(432, "src").i(464, 2).i(468, 1).i(472, 20261229).i(476, 1).s(488, "st").s(744, "AK").s(776, "TSE")
        .s(783, "EB").i(824, -3);
    COrder c;
    c.ImportWisdomSTOCKResData(w.rec());
    EXPECT_EQ(c.OrderDateTime, 0);
    EXPECT_EQ(c.eOT, NX_OT_MARGIN);
    EXPECT_EQ(c.eBS, NX_BS_SELL);
    EXPECT_EQ(c.strAccKey, CString("AK"));
    // One account key in the row fills both strAccKey and strOrderKey.
    EXPECT_EQ(c.strOrderKey, CString("AK"));
    EXPECT_EQ(c.AuxDateTime, At(20261229, 1));
    // The status is taken as it stands in the row, with no mapping from a success flag as in the
    // order rows.
    EXPECT_EQ(c.nOrderStatus, -3);
    EXPECT_EQ(c.dwOFT, 2u);
    EXPECT_EQ(c.ChkUI, 1);
    EXPECT_EQ(c.nAvgDP, 2);
    EXPECT_EQ(c.strEmergeBroker, CString("EB"));
}

TEST(ImportRecords, HoldingRowsByTheSymbolsMarket)
{
    struct Row {
        const char* code;
        NX_DEAL deal;
        NX_TT tt;
    } rows[] = {{"2330.TW", NX_DEAL_STOCK, NX_TT_STOCK}, {"6741.TE", NX_DEAL_EMERGE, NX_TT_EMERGE}};
    for (const Row& r : rows) {
        Bytes<NXP_HOLDING> b;
        // Each value written for slots 56 to 59 is the slot's own number. The record does not
        // store them in slot order, 59 coming first and 56 last, so a mix-up between offsets shows
        // at once.
        b.i(0, 0).s(4, r.code).d(360, 1.5).s(368, "TWD").s(377, "TW").s(384, "NAME").i(472, 11).d(528, 99)
            .i(568, 59).i(584, 57).i(600, 58).i(616, 56).i(632, 42);
        // Fills the 28 consecutive integers from 24 up to 136 with 100 to 127. Checking the first
        // and the last of them then catches a block that is shifted or cut short.
        for (int k = 0; k < 28; ++k) b.i(24 + 4 * k, 100 + k);
        COrder o;
        o.ImportStockHoldingRec(b.rec());
        // Both rows are the same apart from the code, so the market can only come from the symbol:
        // ".TW" gives a listed stock and ".TE" the emerging board.
        EXPECT_EQ(o.eType, r.deal) << r.code;
        EXPECT_EQ(o.eTT, r.tt) << r.code;
        EXPECT_EQ(o.GetHoldingData(27), 127);
        EXPECT_EQ(o.GetSlot(0), 100);
        EXPECT_EQ(o.GetSlot(56), 56);
        EXPECT_EQ(o.GetSlot(59), 59);
        EXPECT_EQ(o.nVolCancel, 11);
        EXPECT_EQ(o.ChkUI, 4);
        EXPECT_EQ(boost::get<int>(o.varValue[2]), 42);
        EXPECT_FALSE(o.strProdName.IsEmpty());
    }
    Bytes<NXP_HOLDING> h;
    h.i(0, 2).s(4, "QQQQ").s(384, "").d(480, 0.5).i(648, 1).i(136, 77);
    COrder o;
    o.ImportHKHoldingRec(h.rec());
    EXPECT_EQ(o.eTT, kUSTT);
    EXPECT_EQ(o.SubMode, 4);
    EXPECT_EQ(o.strProdName, o.strProdID);  // no name anywhere: the id
    // Slot 0 comes from offset 136 in this importer, just behind the block of 28 integers, whereas
    // the stock importer fills it from offset 24.
    EXPECT_EQ(o.GetSlot(0), 77);
    EXPECT_DOUBLE_EQ(o.dVolCancel, 0.5);
    EXPECT_EQ(o.Kind, NX_KIND_ODD);
}

TEST(ImportRecords, HistoryBookAndAccountRows)
{
    Bytes<NXP_QUERYHISORDER2_REC> h;
    h.s(0, "HO").i(64, 20261227).i(68, 90000).i(72, 20261227).i(76, 0).i(80, 0).i(84, 2).s(88, "2330")
        .i(160, 3000).d(168, 1000).i(176, 0).s(180, "N").i(212, 1000).i(216, 1000).d(224, 999).i(236, 90001)
        .s(240, "c").s(256, "d").s(512, "s").i(768, 0).s(772, "src").s(804, "C").i(812, 1);
    PutStamp(h, 824, StampOf(At(20261227, 90000), 1));
    PutStamp(h, 848, StampOf(At(20261229, 0), 2));
    COrder o;
    o.ImportDRQHisOrderResData(h.rec());
    EXPECT_EQ(o.dwOFT, 256u);
    // The row has no remaining quantity, so it is worked out: 3000 - 1000 = 2000. Slot 0 is
    // computed too, from 1000 at the order price of 1000 and not the 999 at 224.
    EXPECT_EQ(o.nVolQcurrent, 2000);
    EXPECT_DOUBLE_EQ(o.GetSlotDouble(0), 1000 * 1000.0);
    EXPECT_EQ(o.ConfirmDateTime, At(20261227, 90001));
    EXPECT_EQ(o.nOrderStatus, -7);
    EXPECT_EQ(o.TimeStamp[0].tTime, At(20261227, 0));  // built from the date
    EXPECT_EQ(o.TimeStamp[0].nMillisecond, 0);
    EXPECT_EQ(o.TimeStamp[1].nMillisecond, 2);
    EXPECT_EQ(o.TimeStamp[2].ftLocal.dwLowDateTime, 0x11223344u);  // the record's own
    EXPECT_EQ(o.TimeStamp[3].nMillisecond, 1);  // no confirm block: the order stamp
    EXPECT_EQ(o.eBS, NX_BS_SELL);
    // Turns off the flag for the second date but leaves the stamp block at 848 filled, so the next
    // check shows that the flag decides, not the contents of the block.
    h.i(812, 0);
    o.ImportDRQHisOrderResData(h.rec());
    EXPECT_EQ(o.TimeStamp[1].tTime, -1);  // no second date: the block is not read

    Bytes<NXP_QUERYCREDIT_RECORD> c;
    c.i(0, 1).i(4, 20261228).s(8, "2330").d(80, 1000).i(88, 1000).i(92, 1).i(96, 10).i(100, 4).i(104, 0)
        .i(108, 3).i(112, 7).i(116, 8).d(120, 2.5).i(128, 13).i(132, 14).i(136, 15);
    COrder k;
    k.ImportBookCreditResData(c.rec());
    // Remaining amount, the 10 at 96 less the 4 at 100.
    EXPECT_EQ(k.GetSlot(2), 6);
    EXPECT_EQ(k.GetSlot(3), 3);
    EXPECT_EQ(k.GetSlot(12), 4);  // slot 4 + slot 6
    EXPECT_EQ(k.GetSlot(15), 15);
    EXPECT_DOUBLE_EQ(k.GetSlotDouble(10), 2.5);

    Bytes<NXP_TFX_QueryWithdrawInfo> wd;
    // 1e12 is far above the largest int, 2147483647, so the amount cannot be carried over into
    // nVol.
    wd.s(0, "U").i(32, 20261230).i(36, 20261228).i(40, 90000).s(44, "W").i(76, 3).d(80, 1e12).s(256, "c");
    COrder w;
    w.ImportFutOptPayApplyQueryData(wd.rec());
    EXPECT_EQ(w.nVol, 0);  // out of range: not an undefined conversion
    EXPECT_EQ(w.nOrderStatus, 3);

    COrder r;
    // A marker in the order: the report importer must return 0 and leave it alone, while the quota
    // importer, given an all-zero record, must return 1 and overwrite it with the empty code.
    r.strProdID = "x";
    EXPECT_EQ(r.ImportFutOptQueryReportData(NXP_TFX_QueryReport_REC{}), 0);
    EXPECT_EQ(r.strProdID, CString("x"));
    EXPECT_EQ(r.ImportStockQueryQuota(NXP_QUOTA_REC{}), 1);
    EXPECT_EQ(r.eOT, NX_OT_MARGIN);
    EXPECT_TRUE(r.strProdID.IsEmpty());
    EXPECT_EQ(r.AuxDateTime, 0);
}

}  // namespace
