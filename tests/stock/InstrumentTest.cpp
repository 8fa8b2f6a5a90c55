// The stock manager's instrument answers and the key pool.
#include "StockTestEnv.h"

#include "msxml/XmlText.h"
#include "qdproxy/QDProxy.h"
#include "support/ProcessZone.h"
#include "xtp/XTPPropExchange.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>
#include <cstdlib>

namespace {
// An instrument of the test's own, added to the loaded set.
vx::qds::Instrument& AddPlain(const char* id, int decimals, const char* ticks) {
    vx::qds::Instrument in;
    in.id = id;
    in.tradeId = id;
    in.name = id;
    in.symbolType = 1;
    in.decimals = decimals;
    in.tickTable = ticks;
    return vx::qds::AddInstrument(std::move(in));
}
}  // namespace

TEST_F(StockTest, PoolCountsUsersAndFreesOnlyOnReclaim) {
    ASSERT_EQ(Start(), 1);
    EXPECT_EQ(mgr->AddPoolStockKey("NOPE.TW", 0), 0);
    ASSERT_EQ(mgr->AddPoolStockKey("2330.TW", 0), 1);
    ASSERT_EQ(mgr->AddPoolStockKey("2330.TW", 1), 1);
    CStockKey* k = mgr->GetPoolStockKey("2330.TW");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(mgr->StockKeyRefCount(k), 2);
    EXPECT_EQ(CStockMgr2::GetStockKeyRefCount(k), 2);
    EXPECT_EQ(mgr->DelPoolStockKey(k), 1);
    EXPECT_EQ(mgr->StockKeyRefCount(k), 1);
    mgr->ReclaimPoolStockKey();
    EXPECT_EQ(mgr->GetPoolStockKey("2330.TW"), k);  // still used
    EXPECT_EQ(mgr->DelPoolStockKey("2330.TW"), 1);
    EXPECT_EQ(mgr->StockKeyRefCount(k), 0);
    EXPECT_EQ(mgr->GetPoolStockKey("2330.TW"), k);  // unused keys wait for Reclaim
    mgr->AddPoolStockKey("2317.TW", 0);
    mgr->DelPoolStockKey("2317.TW");
    EXPECT_TRUE(mgr->SetStcokkeykeep("2317.TW", true));
    mgr->ReclaimPoolStockKey();
    EXPECT_EQ(mgr->GetPoolStockKey("2330.TW"), nullptr);
    EXPECT_NE(mgr->GetPoolStockKey("2317.TW"), nullptr);  // pinned
    EXPECT_EQ(mgr->DelPoolStockKey("2330.TW"), 0);

    auto t1 = mgr->AddThreadUseStockkey("0050.TW");
    auto t2 = mgr->AddThreadUseStockkey("0050.TW");
    ASSERT_TRUE(t1);
    EXPECT_EQ(t1.get(), t2.get());
    EXPECT_TRUE(mgr->RemoveThreadUseStockkey("0050.TW"));
    EXPECT_TRUE(mgr->RemoveThreadUseStockkey("0050.TW"));
    EXPECT_FALSE(mgr->RemoveThreadUseStockkey("0050.TW"));
    EXPECT_TRUE(t1->IsMyID("0050.TW"));  // the holder's copy lives on
}

TEST_F(StockTest, PrivateKeysAreDeletedUnlessTaken) {
    ASSERT_EQ(Start(), 1);
    CStockKey* k = nullptr;
    EXPECT_EQ(mgr->GetNewStockKey("", &k, 1, true), 0);
    EXPECT_EQ(mgr->GetNewStockKey("NOPE.TW", &k, 1, true), 0);
    EXPECT_EQ(k, nullptr);
    EXPECT_EQ(mgr->GetNewStockKey("2330.TW", nullptr, 1, true), 1);
    ASSERT_EQ(mgr->GetNewStockKey("2330.TW", &k, 1, true), 1);
    std::unique_ptr<CStockKey> own(k);
    CString name;
    k->GetName(name);
    EXPECT_EQ(name, "台積電");
}

TEST_F(StockTest, LotSizeAndItsFallbacks) {
    ASSERT_EQ(Start(), 1);
    AddPlain("ZERO.TW", 2, "TWSTK").lot = 0;
    struct Case {
        const char* id;
        int result;
        long lot;
        int minOnly;
    } const cases[] = {
        {"2330.TW", 1, 1000, 0}, {"0005.HK", 1, 400, 0}, {"AAPL.US", 1, 1, 0},
        {"ZERO.TW", 1, 1, 0},  // table lot 0, static field 0: one share
        {"NOPE.TW", 1, 1, 0},  {"", 0, -5, -5},
    };
    // With the symbol table, then without it (static fields only).
    for (int pass = 0; pass < 2; ++pass) {
        if (pass == 1) mgr->Fini();
        for (auto& c : cases) {
            SCOPED_TRACE(std::string(c.id) + (pass ? " static" : " table"));
            long lot = -5;
            int minOnly = -5;
            EXPECT_EQ(mgr->GetProdLotSize(nullptr, lot, minOnly, c.id), c.result);
            EXPECT_EQ(lot, c.lot);
            EXPECT_EQ(minOnly, c.minOnly);
        }
    }
    long lot = 0;
    int minOnly = 0;
    CStockKey k;
    ASSERT_TRUE(k.Setup("0700.HK", 0, nullptr, "", 1, true));
    EXPECT_EQ(mgr->GetProdLotSize(&k, lot, minOnly, nullptr), 1);  // the key's id
    EXPECT_EQ(lot, 100);
}

TEST_F(StockTest, LimitsFromQuoteTableOrFallback) {
    ASSERT_EQ(Start(), 1);
    AddPlain("BARE.TW", 2, "TWSTK");  // no limits, no reference
    CStockKey listed, emerging, bare;
    ASSERT_TRUE(listed.Setup("2330.TW", 0, nullptr, "", 1, true));
    ASSERT_TRUE(emerging.Setup("6741.TE", 0, nullptr, "", 1, true));
    ASSERT_TRUE(bare.Setup("BARE.TW", 0, nullptr, "", 1, true));
    struct Case {
        CStockKey* key;
        const char* id;
        int result;
        long up, down;
        int fromTable;
    } const cases[] = {
        {&listed, nullptr, 1, 116500, 95400, 0},   // the quote's limits (10%, on the tick grid)
        {nullptr, "2330.TW", 1, 116500, 95400, 1}, // the symbol table's
        {&emerging, nullptr, 1, 36000, 1200, 0},   // no limits: reference x 3 and x 0.1
        {&bare, nullptr, 1, 999999, 0, 0},         // nothing known
        {nullptr, nullptr, 0, -1, -1, -1},
    };
    for (auto& c : cases) {
        long up = -1, down = -1;
        int from = -1;
        EXPECT_EQ(mgr->GetProdUpDowmLimit(c.key, up, down, from, c.id), c.result);
        EXPECT_EQ(up, c.up);
        EXPECT_EQ(down, c.down);
        EXPECT_EQ(from, c.fromTable);
    }
}

TEST_F(StockTest, NearestTickTieGoesDown) {
    ASSERT_EQ(Start(), 1);
    AddPlain("TICK.TF", 1, "TAIFEX_OPT");  // 50 to 500 points: ticks of 1.0 (10 scaled)
    CStockKey k;
    ASSERT_TRUE(k.Setup("TICK.TF", 0, nullptr, "", 1, true));
    EXPECT_EQ(CStockMgr2::FindNearestPrice(1005L, &k), 1000);  // 1000 and 1010: a tie
    EXPECT_EQ(CStockMgr2::FindNearestPrice(1007L, &k), 1010);
    EXPECT_EQ(CStockMgr2::FindNearestPrice(1010L, &k), 1010);
    EXPECT_EQ(CStockMgr2::FindNearestPrice(1005L, nullptr), 1005);
    EXPECT_DOUBLE_EQ(CStockMgr2::FindNearestPrice(100.53, &k), 100.0);
    EXPECT_DOUBLE_EQ(CStockMgr2::FindNearestPrice(100.8, &k), 101.0);
    // Across a band edge of the listed-stock table: 9.99 below, 10.05 above 10.
    CStockKey s;
    ASSERT_TRUE(s.Setup("2409.TW", 0, nullptr, "", 1, true));
    EXPECT_EQ(s.FindUpperPrice1(1000), 1005);
    EXPECT_EQ(s.FindLowerPrice1(1000), 999);
    EXPECT_EQ(CStockMgr2::FindNearestPrice(1002L, &s), 1000);
    EXPECT_EQ(CStockMgr2::FindNearestPrice(1003L, &s), 1005);
}

TEST_F(StockTest, DecimalBaseAndFieldNumbers) {
    ASSERT_EQ(Start(), 1);
    EXPECT_EQ(CStockMgr2::GetDecimalBase(nullptr, 0), 1);
    EXPECT_EQ(CStockMgr2::GetDecimalBase(nullptr, 3), 1000);
    EXPECT_EQ(CStockMgr2::GetDecimalBase(nullptr, -2), 1);
    CStockKey k;
    ASSERT_TRUE(k.Setup("AAPL.US", 0, nullptr, "", 1, true));
    EXPECT_EQ(CStockMgr2::GetDecimalBase(&k, 0), 10000);
    EXPECT_DOUBLE_EQ(CStockMgr2::StkFieldDouble(&k, FLD_LAST), 232.06);
    EXPECT_DOUBLE_EQ(CStockMgr2::StkFieldDouble(&k, FLD_UP), 0);  // "--"
    CString t;
    EXPECT_EQ(k.GetFieldString(FLD_UP, t, 0), kStockNoValue);
    EXPECT_EQ(t, "--");
    EXPECT_DOUBLE_EQ(CStockMgr2::Str2Dbl(""), 0);
    EXPECT_DOUBLE_EQ(CStockMgr2::Str2Dbl("12.5"), 12.5);
}

TEST_F(StockTest, CurrentPriceFallsBackThroughFields) {
    ASSERT_EQ(Start(), 1);
    CString text;
    EXPECT_DOUBLE_EQ(CStockMgr2::GetPriceNow("2330.TW", &text), 1065.0);
    EXPECT_EQ(text, "1065.00");
    EXPECT_EQ(mgr->GetPoolStockKey("2330.TW") ? mgr->StockKeyRefCount(mgr->GetPoolStockKey("2330.TW")) : 0, 0);
    vx::qds::SetQuoteField("2317.TW", FLD_LAST, kStockNoValue, 0);
    EXPECT_DOUBLE_EQ(CStockMgr2::GetPriceNow("2317.TW", &text), 214.5);  // the reference
    EXPECT_DOUBLE_EQ(CStockMgr2::GetPriceNow("NOPE.TW", &text), 0);
    EXPECT_EQ(text, "0");  // the table has no text for it either
    EXPECT_DOUBLE_EQ(CStockMgr2::GetPriceNow(nullptr, &text, nullptr, 0), 0);
    EXPECT_EQ(text, "0");
}

TEST_F(StockTest, RemainingDaysCountTheExpiryDay) {
    ASSERT_EQ(Start(), 1);
    CStockKey k;
    ASSERT_TRUE(k.Setup("TXFA7.TF", 0, nullptr, "", 1, true));
    ASSERT_EQ(k.GetField(FLD_EXPIRY), 20270120);
    struct Case {
        int y, m, d, days;
    } const cases[] = {{2027, 1, 20, 1}, {2027, 1, 19, 2}, {2026, 12, 28, 24}, {2027, 1, 21, 0}};
    for (auto& c : cases) {
        clock.SetLocalTime(c.y, c.m, c.d, 23, 59, 0);
        EXPECT_EQ(CStockMgr2::RemainDay(&k), c.days) << c.y * 10000 + c.m * 100 + c.d;
    }
    CStockMgr2::bInOptionTrade = 0;
    clock.SetLocalTime(2027, 1, 20, 9, 0, 0);
    EXPECT_EQ(CStockMgr2::RemainDay(&k), 0);
    CStockMgr2::bInOptionTrade = 1;
    vx::qds::SetServerDateAvailable(false);
    EXPECT_EQ(CStockMgr2::RemainDay(&k), 0);
    vx::qds::SetServerDateAvailable(true);
    CStockKey stock;
    ASSERT_TRUE(stock.Setup("2330.TW", 0, nullptr, "", 1, true));
    EXPECT_EQ(CStockMgr2::RemainDay(&stock), 0);  // no expiry
}

// The quote server keeps Taipei's clock: a machine in another zone reads the
// same server date and time, and so the same days to expiry, at 07:00 and
// 23:59 Taipei (the evening before and the day after in New York and UTC).
TEST_F(StockTest, TheServerClockIsTaipeisInAnyZone) {
    ASSERT_EQ(Start(), 1);
    CStockKey k;
    ASSERT_TRUE(k.Setup("TXFA7.TF", 0, nullptr, "", 1, true));  // expires 2027-01-20
    std::tm day{};
    day.tm_year = 2027 - 1900;
    day.tm_mday = 19;
    const std::time_t midnight = timegm(&day) - 8 * 3600;  // 2027-01-19 00:00 Taipei
    for (const char* zone : vxtest::kOtherZones) {
        vxtest::ProcessZone inZone(zone);
        for (int minute : {7 * 60, 23 * 60 + 59}) {
            clock.SetTime(midnight + minute * 60);
            EXPECT_EQ(QDGetServerDate(), 20270119) << zone << " " << minute;
            EXPECT_EQ(QDGetServerTime(), minute / 60 * 10000 + minute % 60 * 100) << zone << " " << minute;
            EXPECT_EQ(CStockMgr2::RemainDay(&k), 2) << zone << " " << minute;
        }
    }
}

// Days to expiry are counted between calendar dates: a summer-time change
// between the two dates (New York's begins on 2027-03-14 and ends on
// 2027-11-07) or a leap day changes nothing of the count in any zone. The
// expiry is the test's own contract's, as a number and as "y/m/d" text.
TEST_F(StockTest, DaysToExpiryAreCountedOnTheCalendarInEveryZone) {
    ASSERT_EQ(Start(), 1);
    vx::qds::Instrument in;
    in.id = in.tradeId = in.name = "EXPIRY.TF";
    in.symbolType = 9;
    vx::qds::Instrument& contract = vx::qds::AddInstrument(std::move(in));
    struct Case {
        int server, expiry;
        const char* text;  // the expiry as field 183's text, without its number
        int days;
    } const cases[] = {
        {20270316, 20270120, nullptr, -54},      // expired, New York's spring forward between
        {20270301, 20270317, nullptr, 17},       // the same change, ahead
        {20271101, 20271117, nullptr, 17},       // New York's fall back between
        {20280228, 20280301, nullptr, 3},        // over the leap day
        {20270317, 20270317, nullptr, 1},        // the expiry day counts
        {20270301, 0, "2027/3/17", 17},          // the text form
        {20270316, 0, "2027/1/20", -54},
    };
    std::vector<const char*> zones = {"Asia/Taipei"};
    zones.insert(zones.end(), std::begin(vxtest::kOtherZones), std::end(vxtest::kOtherZones));
    for (const char* zone : zones) {
        vxtest::ProcessZone inZone(zone);
        for (const Case& c : cases) {
            contract.expiry = c.expiry;
            contract.text.erase(183);
            if (c.text) contract.text[183] = c.text;
            CStockKey k;
            ASSERT_TRUE(k.Setup("EXPIRY.TF", 0, nullptr, "", 1, true));
            for (int hour : {0, 10, 23}) {
                clock.SetTime(vxtest::TaipeiMoment(c.server / 10000, c.server / 100 % 100, c.server % 100, hour, 30));
                EXPECT_EQ(CStockMgr2::RemainDay(&k), c.days) << zone << " " << c.server << " " << hour;
            }
        }
    }
}

// The time left runs out with the expiring contract's last session: the
// expiry day counts one day until the open at 08:45 and none from the close
// at 13:30, on the quote server's Taipei clock whatever the machine's zone.
TEST_F(StockTest, TheTimeLeftRunsOutWithTheLastSession) {
    ASSERT_EQ(Start(), 1);
    vx::qds::Instrument in;
    in.id = in.tradeId = in.name = "LAST.TF";
    in.symbolType = 9;
    in.expiry = 20270317;
    vx::qds::AddInstrument(std::move(in));
    CStockKey k;
    ASSERT_TRUE(k.Setup("LAST.TF", 0, nullptr, "", 1, true));
    constexpr double kSession = 4 * 3600 + 45 * 60;  // 08:45 to 13:30
    struct Case {
        int day, hour, minute, second;
        int inTrade;  // bInOptionTrade
        double time;
    } const cases[] = {
        {16, 10, 0, 0, 1, 2},                       // the day before: the whole days
        {17, 6, 18, 0, 1, 1},                       // before the open
        {17, 8, 45, 0, 1, 1},
        {17, 10, 0, 0, 1, 3.5 * 3600 / kSession},  // three and a half hours of the session left
        {17, 13, 29, 59, 1, 1 / kSession},
        {17, 13, 30, 0, 1, 0},                      // closed
        {17, 22, 0, 0, 1, 0},
        {18, 10, 0, 0, 1, 0},                       // expired
        {20, 10, 0, 0, 1, 0},
        {16, 10, 0, 0, 0, 1},                       // the expiry day not counted
        {17, 10, 0, 0, 0, 0},
    };
    for (const char* zone : vxtest::kOtherZones) {
        vxtest::ProcessZone inZone(zone);
        for (const Case& c : cases) {
            CStockMgr2::bInOptionTrade = c.inTrade;
            clock.SetTime(vxtest::TaipeiMoment(2027, 3, c.day, c.hour, c.minute, c.second));
            EXPECT_NEAR(CStockMgr2::RemainTime(&k), c.time, 1e-12)
                << zone << " " << c.day << " " << c.hour << ":" << c.minute << ":" << c.second;
            // The whole days are the calendar's, the time of day aside.
            const int whole = 17 - c.day + c.inTrade;
            EXPECT_EQ(CStockMgr2::RemainDay(&k), whole);
            if (c.day != 17) {
                EXPECT_EQ(CStockMgr2::RemainTime(&k), std::max(whole, 0));
            }
        }
    }
    CStockMgr2::bInOptionTrade = 1;
    vx::qds::SetServerDateAvailable(false);
    EXPECT_EQ(CStockMgr2::RemainTime(&k), 0);
    vx::qds::SetServerDateAvailable(true);
    CStockKey stock;
    ASSERT_TRUE(stock.Setup("2330.TW", 0, nullptr, "", 1, true));
    EXPECT_EQ(CStockMgr2::RemainTime(&stock), 0);  // no expiry
    EXPECT_EQ(CStockMgr2::RemainTime(nullptr), 0);
}

TEST_F(StockTest, RelationsRatesAndDecimalRules) {
    ASSERT_EQ(Start(), 1);
    CStringArray ids;
    EXPECT_EQ(mgr->GetRelationIDs(CString("TXFA7.TF"), 0, &ids), 0);
    EXPECT_EQ(mgr->GetRelationIDs(CString("TXFA7.TF"), 8, &ids), 0);
    EXPECT_EQ(ids.GetSize(), 0);
    EXPECT_EQ(mgr->GetRelationIDs(CString("TXFA7.TF"), 4, &ids), 1);
    EXPECT_EQ(ids.GetSize(), 9);  // five months and four spreads
    EXPECT_EQ(ids[0], "TXFA7.TF");
    CStringArray none;
    EXPECT_EQ(mgr->GetRelationIDs(CString("2330.TW"), 5, &none), 1);  // a known symbol, no entries
    EXPECT_EQ(none.GetSize(), 0);
    EXPECT_DOUBLE_EQ(CStockMgr2::GetRisklessRData(), 0.02);
    EXPECT_DOUBLE_EQ(CStockMgr2::GetOptionDPS("TXO", 1, 0), 0.1);
    EXPECT_DOUBLE_EQ(CStockMgr2::GetOptionDPS("TXO", 1, 1), 0);
}

TEST_F(StockTest, InfoDataLinesAreReadBounded) {
    ASSERT_EQ(Start(), 1);
    vx::qds::SetInfoDataText(12,
                             "<Result><Data>"
                             "<Item V1=\"TXO\" V2=\"50\" V3=\"1\" V4=\"TWD\" V5=\"TAIEX\"/>"
                             "<Item V1=\"AVERYLONGPRODUCTID\" V2=\"1\" V3=\"1\" V4=\"A\" V5=\"B\"/>"
                             "<Item V1=\"BAD\" V2=\"x\" V3=\"1\" V4=\"A\" V5=\"B\"/>"
                             "<Item V1=\"LONG5\" V2=\"1\" V3=\"2\" V4=\"A\" V5=\"0123456789ABCDEFGH\"/>"
                             "<Item V1=\"TXO\" V2=\"60\" V3=\"1\" V4=\"TWD\" V5=\"TAIEX\"/>"
                             "</Data></Result>");
    CStockMgr2::ClearInfoData();
    EXPECT_EQ(CStockMgr2::BuildInfoData(), 1);
    EXPECT_EQ(CStockMgr2::mapInfodata.GetCount(), 1);
    CString v;
    EXPECT_TRUE(CStockMgr2::mapInfodata.Lookup("TXO", v));
    EXPECT_EQ(v, "TXO 60 1 TWD TAIEX");  // a later line replaces an earlier one
    EXPECT_EQ(std::count_if(log.begin(), log.end(),
                            [](const std::string& l) { return l.find("longer than 15") != std::string::npos; }),
              2);
    vx::qds::SetInfoDataText(12, "");
    EXPECT_EQ(CStockMgr2::BuildInfoData(), 0);  // no text: nothing to read
}

// The quick read of plain elements and the full parser agree: every text is
// read as the property exchange reads it, whichever of the two reads it.
TEST(ExtendedAttributeText, QuickAndFullReadsAgree) {
    const char* texts[] = {
        "<Ext Type=\"9\" V1=\"2027\" V2=\"1\" V3=\"23000\" V4=\"C\"/>",
        "  <Ext Type='6' V1=\"2027\"  V2 = '3' ></Ext>  ",
        "<Ext/>",
        "<Ext V1=\"a>b\" V9='x'/>",
        "<Ext V1=\"a\tb\"/>",          // a tab reads as a blank
        "<Ext V1=\"1\" V1=\"2\"/>",    // a repeated attribute: not XML
        "<Ext V1=\"1\"V2=\"2\"/>",     // no blank between attributes: not XML
        "<Ext V1=\"1\"/><Ext V1=\"2\"/>",
        "<Ext V1=\"1\"></Other>",
        "<Ext V1=\"1\"/>x",
        "<Exts V1=\"1\"/>",
    };
    for (const char* t : texts) {
        ExtendAttrInfo quick;
        LoadExtAttrXml(quick, t);
        CXTPPropExchangeXMLNode px(TRUE, nullptr, "Ext");
        px.LoadFromString(t);
        px.SetCompactMode(TRUE);
        CString full[5];
        const char* names[] = {"Type", "V1", "V2", "V3", "V4"};
        for (int k = 0; k < 5; ++k) PX_String(&px, names[k], full[k], "");
        const CString got[] = {quick.Type, quick.V1, quick.V2, quick.V3, quick.V4};
        for (int k = 0; k < 5; ++k) EXPECT_EQ(got[k], full[k]) << t << " " << names[k];
    }
    vx::xml::FlatAttribute attrs[vx::xml::kFlatAttributes];
    EXPECT_EQ(vx::xml::ReadFlatElement("<Ext A='1' B=\"2\"/>", "Ext", attrs), 2);
    EXPECT_EQ(attrs[1].value, "2");
    EXPECT_EQ(vx::xml::ReadFlatElement("<Ext A='&amp;'/>", "Ext", attrs), -1);  // left to the parser
}

// Plain decimals are read without strtod, to the same double.
TEST(StockMgrNumbers, StrikesReadAsStrtodReadsThem) {
    for (const char* t : {"23000", "0", "23000.5", "0.1", "12.345", "999999999999999", "1234567890123456",
                          "-5", "1e3", " 7", "23000C", ".5", "5.", "", "1.2.3"})
        EXPECT_EQ(CStockMgr2::Str2Dbl(t), *t ? std::strtod(t, nullptr) : 0.0) << t;
}

TEST_F(StockTest, ExtendedAttributes) {
    ExtendAttrInfo e;
    LoadExtAttrXml(e, "<Ext Type=\"9\" V1=\"2027\" V2=\"1\" V3=\"23000\" V4=\"C\"/>");
    EXPECT_EQ(e.Type, "9");
    EXPECT_EQ(e.V3, "23000");
    EXPECT_EQ(e.V4, "C");
    LoadExtAttrXml(e, "<Ext V1=\"a&amp;b\"");  // unterminated element: nothing
    EXPECT_EQ(e.V1, "");
    LoadExtAttrXml(e, "<Ext V1='a&amp;b' V2='台指'/>");
    EXPECT_EQ(e.V1, "a&b");
    EXPECT_EQ(e.V2, "台指");  // Big5 in, Big5 out
    EXPECT_EQ(e.Type, "");     // missing: empty
    LoadExtAttrXml(e, "<Other Type='9'/>");  // not the Ext section
    EXPECT_EQ(e.Type, "");
    LoadExtAttrXml(e, "");
    EXPECT_EQ(e.Type, "");

    // The stock library's reader takes the attribute of whatever element it is.
    struct Case {
        const char* text;
        const char* name;
        bool found;
        const char* value;
    } const cases[] = {
        {"<Attr Type='7' V3='/B7'/>", "V3", true, "/B7"}, {"<Ext V1='x'/>", "V2", false, ""},
        {"<Ext V1='x'", "V1", false, ""},                 {"", "V1", false, ""},
        {"not xml at all", "V1", false, ""},              {"<Ext V1='&lt;1&gt;'/>", "V1", true, "<1>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CString v;
        EXPECT_EQ(CStockKey::ParseExtAttr(c.text, c.name, v), c.found ? TRUE : FALSE);
        EXPECT_EQ(v, c.value);
    }
}

TEST_F(StockTest, InfoData12ReadsOnlyResultDataItems) {
    struct Case {
        const char* xml;
        std::vector<const char*> lines;
    } const cases[] = {
        {"<?xml version='1.0' encoding='Big5'?><Result><Data><Item V1='TXO' V2='50' V3='1' V4='台幣' V5='A&amp;B'/>"
         "<Other V1='x'/><Item V2='9'/></Data></Result>",
         {"TXO 50 1 台幣 A&B", " 9   "}},
        {"<Result><Data><Item V1='TXO' V2='50'/>", {}},             // unterminated: not XML
        {"<Other><Data><Item V1='TXO'/></Data></Other>", {}},       // another root
        {"<Result><Item V1='TXO'/></Result>", {}},                  // no Data section
        {"<Result><Data/><Data><Item V1='B'/></Data></Result>", {}},  // the first Data only
        {"\x01\xff<<<>", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        CInfoData12Parser p(c.xml);
        ASSERT_EQ(p.GetSize(), static_cast<INT_PTR>(c.lines.size()));
        for (size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(p[static_cast<INT_PTR>(i)], c.lines[i]);
    }
}
