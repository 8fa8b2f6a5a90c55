// The futures and options symbol tree: filing, look-ups, refresh rules and
// holders across rebuilds.
#include "StockTestEnv.h"

#include <cfloat>

namespace {

// Builds two small option products in the simulated quote data and checks how CFutOptSymbolArray
// files them by month and by strike. The fixture writes groups, instruments and relations first,
// then starts the manager; each test calls Refresh itself, because the tree stays empty until
// then. Later tests make a relation fail or shrink and refresh again, to see what survives in the
// tree and in packs holding its records. The last two tests use the loaded data set and the
// manager's static trees instead.
struct Series {
    const char* id;
    int year, month;
    const char* strike;
    const char* cp;
};

// A small options product "TST" of our own, with its series related in the
// given order, and an empty product "EMP" whose relation has no records.
class TreeTest : public StockTest {
protected:
    // The base SetUp loads the instruments, so ResetData has to come after it: the tests count
    // exactly two products in the tree. The data must also be in place before a test calls
    // Refresh.
    void SetUp() override {
        StockTest::SetUp();
        vx::qds::ResetData();
        auto& top = vx::qds::AddGroup(5, "TFXOPT", nullptr);
        auto& tst = vx::qds::AddGroup(5, "TST", &top);
        std::vector<std::string> ids;
        for (auto& s : series) {
            vx::qds::Instrument in;
            in.id = s.id;
            in.tradeId = s.id;
            in.name = s.id;
            in.symbolType = 9;
            in.spotId = "TST00.TF";
            in.product = "TST";
            in.ext[3] = std::string("<Ext Type=\"9\" V1=\"") + std::to_string(s.year) + "\" V2=\"" +
                        std::to_string(s.month) + "\" V3=\"" + s.strike + "\" V4=\"" + s.cp + "\"/>";
            vx::qds::AddInstrument(std::move(in));
            ids.push_back(s.id);
        }
        // A second loop is needed because ids is complete only after the first. Each series then
        // lists all seven ids, its own included, in array order.
        for (auto& id : ids) vx::qds::FindMutable(id.c_str())->related[4] = ids;
        // The group names only A1C9900; the other six series come in through its relation. That is
        // why failing this one relation later is enough to lose the whole product.
        tst.symbols.push_back(ids.front());
        auto& emp = vx::qds::AddGroup(5, "EMP", &top);
        vx::qds::Instrument e;
        e.id = "EMP.TF";
        e.symbolType = 9;
        e.spotId = "EMP00.TF";
        vx::qds::AddInstrument(std::move(e));
        emp.symbols.push_back("EMP.TF");
        // The words after the id land in different contract fields: 50 in m_nValue2, 1 in
        // m_nValue1, TWD in m_strText3 and IDX in m_strText2.
        info.SetAt("TST", "TST 50 1 TWD IDX");
        ASSERT_EQ(Start(), 1);
        tree.m_nGroupType = 5;
    }
    void TearDown() override {
        // This tree is a fixture member, not one of the static trees the base class cleans, so it
        // is emptied here while the manager has not yet been finished.
        tree.Clean();
        StockTest::TearDown();
    }
    std::vector<std::string> Ids(const COptSymbolList* l) {
        std::vector<std::string> v;
        for (POSITION p = l->GetHeadPosition(); p;) v.push_back(l->GetNext(p)->szSymbolID);
        return v;
    }
    // Months, strikes and sides are mixed, so a tree that kept the incoming order would fail the
    // filing test. The earliest month stands last, and B2C9900 has a lower-case "c".
    const Series series[7] = {
        {"A1C9900", 2027, 1, "9900", "C"}, {"A1P9900", 2027, 1, "9900", "P"},  {"A1P10000", 2027, 1, "10000", "P"},
        {"B2P9900", 2027, 2, "9900", "P"}, {"B2C9900", 2027, 2, "9900", "c"},  {"A1C9950", 2027, 1, "9950", "C"},
        {"Z12C10000", 2026, 12, "10000", "C"},
    };
    CMapStringToString info;
    CFutOptSymbolArray tree;
};

}  // namespace

TEST_F(TreeTest, FilesMonthsAscendingPutsBeforeCalls) {
    tree.Refresh(&info);
    ASSERT_EQ(tree.GetSize(), 2);
    // The product look-up ignores case: "tst" finds "TST". The look-up by target id further down
    // does not.
    CStrikeMonth* p = tree.Lookup("tst");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_arrSymbol.GetSize(), 7);
    std::vector<std::vector<std::string>> months;
    for (POSITION pos = p->m_lstMonth.GetHeadPosition(); pos;) months.push_back(Ids(p->m_lstMonth.GetNext(pos)));
    // The year is compared before the month, so 2026-12 precedes 2027-01. Within January the put
    // comes before the call at 9900, and strikes rise as numbers: 10000 follows 9950, where text
    // order would put it first.
    EXPECT_EQ(months, (std::vector<std::vector<std::string>>{
                          {"Z12C10000"}, {"A1P9900", "A1C9900", "A1C9950", "A1P10000"}, {"B2P9900", "B2C9900"}}));
    std::vector<std::vector<std::string>> strikes;
    for (POSITION pos = p->m_lstStrike.GetHeadPosition(); pos;) strikes.push_back(Ids(p->m_lstStrike.GetNext(pos)));
    // The same seven records filed by strike: each list runs by month, then put before call, so
    // 9900 holds the January pair and then the February pair.
    EXPECT_EQ(strikes, (std::vector<std::vector<std::string>>{
                           {"A1P9900", "A1C9900", "B2P9900", "B2C9900"}, {"A1C9950"}, {"Z12C10000", "A1P10000"}}));
    // m_nKind tells the two sorts of list apart: 1 for a strike list, 0 for a month list.
    EXPECT_EQ(p->m_lstStrike.GetHead()->m_nKind, 1);
    EXPECT_EQ(p->m_lstMonth.GetHead()->m_nKind, 0);
    // Record fields from the extended attributes.
    CSymbolInfoFutOpt* r = tree.GetFutOptSymbolInfo("b2c9900");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_bCall, 1);  // "c" counts as a call
    EXPECT_EQ(r->m_nMonth, 2);
    EXPECT_EQ(r->m_strProduct, "TST");
    EXPECT_EQ(tree.GetStrikeMonth(r), p);
    EXPECT_EQ(p->m_strSpotID, "TST00.TF");
    EXPECT_EQ(tree.LookupFromTargetID("TST00.TF"), p);
    EXPECT_EQ(tree.LookupFromTargetID("tst00.tf"), nullptr);  // case-sensitive
    // Contract data from the information line of the product.
    EXPECT_EQ(p->m_Contract.m_strID, "TST");
    EXPECT_EQ(p->m_Contract.m_nValue2, 50);
    EXPECT_EQ(p->m_Contract.m_nValue1, 1);
    EXPECT_EQ(p->m_Contract.m_strText3, "TWD");
    EXPECT_EQ(p->m_Contract.m_strText2, "IDX");
}

TEST_F(TreeTest, NearestStrikesAndRanges) {
    tree.Refresh(&info);
    CStrikeMonth* p = tree.Lookup("TST");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetNearestStrikeList(9925)->First()->m_strStrike, "9900");  // a tie: the lower
    // 9980 is 20 away from 10000 and 30 away from 9950. In the tie above, 9925 is 25 away from
    // both 9900 and 9950.
    EXPECT_EQ(p->GetNearestStrikeList(9980)->First()->m_strStrike, "10000");
    EXPECT_STREQ(p->GetNearestStrikeListOnMonth(9975, 2027, 1)->szSymbolID, "A1C9950");  // the earlier of a tie
    EXPECT_EQ(p->GetNearestStrikePriceOnMonth(9975, 2027, 1), "9950");
    // A month without series gives an empty string here and null from the list variant below, so
    // callers have to test for both.
    EXPECT_EQ(p->GetNearestStrikePriceOnMonth(9975, 2030, 1), "");
    EXPECT_EQ(p->GetNearestStrikeListOnMonth(9975, 2030, 1), nullptr);
    COptSymbolList* jan = p->GetStrikeListOnMonth(2027, 1);
    ASSERT_NE(jan, nullptr);
    // The number loses its fraction and is matched as strike text, so 9900.4 finds "9900", while
    // the text "9900.0" below finds nothing. The last argument picks the side: 1 for the call, 0
    // for the put.
    EXPECT_STREQ(jan->GetOptSymbolInfo(9900.4, 1)->szSymbolID, "A1C9900");  // strike text "9900"
    EXPECT_STREQ(jan->GetOptSymbolInfo("9900", 2027, 1, 0)->szSymbolID, "A1P9900");
    EXPECT_EQ(jan->GetOptSymbolInfo("9900.0", 1), nullptr);
    CPairData<double> d{-1, -1};
    EXPECT_EQ(p->GetStrikeDimension(d), 1);
    EXPECT_EQ(d.first, 9900);
    EXPECT_EQ(d.second, 10000);
    // February holds only strike 9900, so both ends of its range are equal; the whole product
    // spans 9900 to 10000.
    EXPECT_EQ(p->GetStrikeDimension(CPairData<int>{2027, 2}, d), 1);
    EXPECT_EQ(d.first, 9900);
    EXPECT_EQ(d.second, 9900);
    CPairData<double> m{-1, -1};
    // Both failures return 0 but treat the pair differently: an unknown target leaves it at -1, a
    // product without strikes overwrites it with the limits a scan starts from. Only the return
    // value tells whether the pair can be used.
    EXPECT_EQ(tree.GetMinMaxStrike("NONE00.TF", m), 0);
    EXPECT_EQ(m.first, -1);
    EXPECT_EQ(tree.GetMinMaxStrike("EMP00.TF", m), 0);  // a product without strikes
    EXPECT_EQ(m.first, DBL_MAX);
    EXPECT_EQ(m.second, DBL_MIN);
    EXPECT_EQ(tree.GetMinMaxStrike("TST00.TF", m), 1);
    EXPECT_EQ(m.first, 9900);
    EXPECT_EQ(m.second, 10000);
    EXPECT_EQ(tree.GetMinMaxStrike(tree.GetFutOptSymbolInfo("A1C9950"), m), 1);  // its month
    EXPECT_EQ(m.second, 10000);
    CFutOptSymbolArray empty;
    EXPECT_EQ(empty.GetMinMaxStrike("TST00.TF", m), 0);
}

TEST_F(TreeTest, RefreshKeepsAndDropsEntriesAsSpecified) {
    CFutOptSymbolArray unset;  // group type 0: nothing is read
    unset.Refresh(&info);
    EXPECT_EQ(unset.GetSize(), 0);

    vx::qds::SetRelationFails("A1C9900", true);
    tree.Refresh(&info);
    ASSERT_EQ(tree.GetSize(), 1);  // the failed product is not added
    EXPECT_NE(tree.Lookup("EMP"), nullptr);
    // An empty relation is not a failed one: EMP is filed with zero records, while TST, whose
    // relation failed, is absent.
    EXPECT_EQ(tree.Lookup("EMP")->m_arrSymbol.GetSize(), 0);  // no records, still added

    vx::qds::SetRelationFails("A1C9900", false);
    tree.Refresh(&info);
    ASSERT_EQ(tree.GetSize(), 2);
    CStrikeMonth* tst = tree.Lookup("TST");
    // Once filed, an entry outlives a failed read at the same address. Code that keeps a
    // CStrikeMonth pointer across Refresh must therefore expect it to be empty.
    vx::qds::SetRelationFails("A1C9900", true);
    tree.Refresh(&info);
    ASSERT_EQ(tree.GetSize(), 2);  // an existing entry stays, emptied
    EXPECT_EQ(tree.Lookup("TST"), tst);
    EXPECT_EQ(tst->m_arrSymbol.GetSize(), 0);
    EXPECT_TRUE(tst->m_lstMonth.IsEmpty());
    vx::qds::SetRelationFails("A1C9900", false);
    tree.Refresh(&info);
    EXPECT_EQ(tst->m_arrSymbol.GetSize(), 7);
    EXPECT_EQ(tst->m_lstMonth.GetCount(), 3);  // refilled, not doubled
}

TEST_F(TreeTest, HoldersSurviveRebuildsAndRebind) {
    tree.Refresh(&info);
    CStrategyPack pack;
    pack.AddLeg(tree.GetFutOptSymbolInfo("A1C9900"), 1);
    pack.AddLeg(tree.GetFutOptSymbolInfo("A1P9900"), 2);
    // The pack notes which build of the tree its legs come from. After Clean and Refresh the
    // numbers differ, which tells the holder to call Rebind.
    pack.m_nGeneration = tree.GetGeneration();
    CSymbolInfoFutOpt* old = pack[0];
    tree.Clean();
    tree.Refresh(&info);
    EXPECT_NE(pack.m_nGeneration, tree.GetGeneration());
    EXPECT_STREQ(pack[0]->szSymbolID, "A1C9900");  // the old record is still readable
    // Rebind returns the number of legs it kept, points them at the new records, leaves their
    // sides alone and takes over the tree's generation.
    EXPECT_EQ(pack.Rebind(tree), 2);
    EXPECT_EQ(pack[0], tree.GetFutOptSymbolInfo("A1C9900"));
    EXPECT_EQ(pack.m_arrBS[1], 2);
    EXPECT_EQ(pack.m_nGeneration, tree.GetGeneration());
    (void)old;
    // A leg whose series is gone is dropped.
    vx::qds::FindMutable("A1C9900")->related[4].erase(vx::qds::FindMutable("A1C9900")->related[4].begin() + 1);
    tree.Clean();
    tree.Refresh(&info);
    EXPECT_EQ(pack.Rebind(tree), 1);
    EXPECT_STREQ(pack[0]->szSymbolID, "A1C9900");
}

TEST_F(TreeTest, StrategyPackIdentityAndEquality) {
    tree.Refresh(&info);
    CStrategyPack a, b, empty1, empty2;
    // 36 characters with a hyphen at index 8 is the usual text form of a GUID: 32 hex digits in
    // five groups and four hyphens.
    EXPECT_EQ(a.m_strID.GetLength(), 36);
    EXPECT_NE(a.m_strID, b.m_strID);
    EXPECT_EQ(a.m_strID[8], '-');
    // Two packs without legs do not count as equal.
    EXPECT_EQ(empty1 == empty2, 0);
    a.AddLeg(tree.GetFutOptSymbolInfo("A1C9900"), 1);
    a.AddLeg(tree.GetFutOptSymbolInfo("A1P10000"), 2);
    b.AddLeg(tree.GetFutOptSymbolInfo("A1P10000"), 2);
    b.AddLeg(tree.GetFutOptSymbolInfo("A1C9900"), 1);
    EXPECT_EQ(a == b, 1);  // the same legs in another order
    EXPECT_EQ(a.FindSymbol("a1c9900"), 1);
    // The cast picks the overload that takes a record; a null record matches no leg.
    EXPECT_EQ(a.FindSymbol(static_cast<const CSymbolInfoFutOpt*>(nullptr)), 0);
    CStrategyPack c;
    c = a;
    // Assignment copies the id as well, so an id is unique only among packs that were not assigned
    // from one another.
    EXPECT_EQ(c.m_strID, a.m_strID);
    EXPECT_EQ(c == a, 1);
    CStrategyPackVector v;
    v.Add(new CStrategyPack);
    v.Add(new CStrategyPack);
    EXPECT_EQ(v.GetSize(), 2);  // the vector deletes them
}

TEST_F(StockTest, FarMonthAndIlliquidProducts) {
    ASSERT_EQ(Start(), 1);
    // A tree with group type 0 reads nothing, so both types are set before Refresh. They are
    // static, and TearDown puts them back to 0.
    CStockMgr2::arrOption.m_nGroupType = 5;
    CStockMgr2::arrFutures.m_nGroupType = 10;
    CStockMgr2::arrOption.Refresh(&CStockMgr2::mapInfodata);
    CStockMgr2::arrFutures.Refresh(&CStockMgr2::mapInfodata);
    ASSERT_NE(CStockMgr2::arrOption.Lookup("GTO"), nullptr);
    EXPECT_EQ(mgr->IsCoolProdID(CStockMgr2::arrOption.Lookup("GTO")), 1);
    EXPECT_EQ(mgr->IsCoolProdID(CStockMgr2::arrOption.Lookup("TXO")), 0);
    // The same id can give different answers: TXFC7.TF is far with deal 1 but not with 4 or 0, and
    // GTO01 is far in mode 0 but not in mode 1. An unknown id is not far.
    struct Case {
        int mode;
        const char* id;
        int deal, far;
    } const cases[] = {
        {0, "TXFA7.TF", 1, 0}, {0, "TXFB7.TF", 1, 0}, {0, "TXFC7.TF", 1, 1}, {0, "TXFA7/B7.TF", 6, 1},
        {0, "TXO01C23000", 2, 0}, {0, "TXO02", 3, 0}, {0, "TXO03P", 2, 1}, {0, "GTO01", 2, 1},
        {1, "GTO01", 2, 0},     {1, "GTO03", 2, 1},     {0, "TXFC7.TF", 4, 0}, {0, "TXFC7.TF", 0, 0},
        {0, "NONE.TF", 1, 0},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(std::string(c.id) + " mode " + std::to_string(c.mode));
        // The map is built anew for every row, because the rows switch mode and back.
        mgr->CreateFarCoolProdMap(99, c.mode);
        EXPECT_EQ(mgr->IsFarCoolProd(c.id, c.deal), c.far);
    }
}

TEST_F(StockTest, LoadedTreesHoldTheDataSet) {
    ASSERT_EQ(Start(), 1);
    CStockMgr2::arrOption.m_nGroupType = 5;
    CStockMgr2::arrOption.Refresh(&CStockMgr2::mapInfodata);
    CStrikeMonth* txo = CStockMgr2::arrOption.Lookup("TXO");
    ASSERT_NE(txo, nullptr);
    // Calls and puts: three months of 41 strikes 100 apart, and two quarterly
    // months of 27 (100 apart within 3 % of the index, 200 apart beyond).
    EXPECT_EQ(txo->m_arrSymbol.GetSize(), (3 * 41 + 2 * 27) * 2);
    EXPECT_EQ(txo->m_lstMonth.GetCount(), 5);
    EXPECT_EQ(txo->m_lstStrike.GetCount(), 41);
    EXPECT_EQ(txo->m_strSpotID, "TXO00.TF");
    EXPECT_NE(txo->m_nQuoteHandle, 0);  // the TAIEX options product follows its spot
    // Counted after the first Refresh, so the spot subscription is already in it. A second Refresh
    // must not add one, and Clean must give exactly one back.
    const int quotes = vx::qds::ActiveQuotes();
    CStockMgr2::arrOption.Refresh(&CStockMgr2::mapInfodata);
    EXPECT_EQ(vx::qds::ActiveQuotes(), quotes);  // a refresh keeps the one subscription
    EXPECT_EQ(txo->m_Contract.m_nValue2, 50);
    // 23040 is 40 away from 23000 and 60 away from 23100.
    EXPECT_EQ(txo->GetNearestStrikePriceOnMonth(23040, 2027, 3), "23000");
    CStockMgr2::arrOption.Clean();
    EXPECT_EQ(vx::qds::ActiveQuotes(), quotes - 1);
}
