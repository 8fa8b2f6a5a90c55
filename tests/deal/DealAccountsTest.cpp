// The deal manager's account tables: accounts in the host's order, sales ids,
// id maps, trading dates, stock-type lists and emerging-board brokers.
#include "DealTestEnv.h"

#include "frame/DealMgr.h"
#include "order/Order.h"
#include "vxcommon/UiScript.h"
#include "win/Big5.h"
#include "win/Clock.h"

using namespace dealtest;

namespace {

// Runs CDealMgr's account, id, date and broker lookups against one simulated trade service named
// TS. The fixture registers that service with three accounts before Init, and each test loads a
// table, by UpdateAccount, SetIDMapping or a prepared query answer, before reading it back.
// HostAccounts plays the host's account manager and contributes only a list of ids in a chosen
// order. The last-trade fields are static in CDealMgr, so they outlive a manager and are cleared
// between tests.
class HostAccounts : public IAccountMgr
{
public:
    int GetState() override { return 0; }
    int GetAccount(CString&, LPCSTR) override { return 0; }
    int GetAccountList(CStringArray& ids) override
    {
        // Ids are appended, so the returned size also counts entries the caller already had in the
        // array.
        for (const char* id : order) ids.Add(CString(id));
        return static_cast<int>(ids.GetSize());
    }
    std::vector<const char*> order;
};

class DealAccountsTest : public DealEnv
{
protected:
    void SetUp() override
    {
        DealEnv::SetUp();
        svc = &AddService("TS");
        // The leading number is the account type, which is why A3 later reports last type 3. A2 is
        // left without a sales id to give the "known, but empty" case.
        svc->AddAccount(1, "A1", "", "S1");
        svc->AddAccount(2, "A2", "", "");
        svc->AddAccount(3, "A3", "", "S3");
        mgr = std::make_unique<CDealMgr>();
        // The flag 1 says the proxy already runs, so the empty configuration text does not make
        // Init fail.
        ASSERT_EQ(mgr->Init(hostWnd, 100, "", 1), 1);
        ASSERT_EQ(mgr->SetActService(0), 1);
    }
    void TearDown() override
    {
        // Destroyed here because the fixture's own destructor would run only after
        // DealEnv::TearDown has taken the environment down.
        mgr.reset();
        CDealMgr::ClearGrobalLastTradeID();
        DealEnv::TearDown();
    }
    // Lists the ids of service 0 in table order, so a comparison checks the order as well as the
    // content.
    std::vector<std::string> AccountIds()
    {
        std::vector<std::string> ids;
        auto& accs = mgr->GetTradeService(0)->m_accounts;
        for (INT_PTR i = 0; i < accs.GetSize(); ++i) ids.push_back(accs[i]->szAccID);
        return ids;
    }
    // Counts over the whole request log by adding each comparison as 0 or 1. The result is
    // cumulative within a test, not the number since the last call.
    size_t Queries(const char* name)
    {
        size_t n = 0;
        for (const auto& r : Sim().Requests()) n += r.name == name;
        return n;
    }

    vx::nxsim::Service* svc = nullptr;
    std::unique_ptr<CDealMgr> mgr;
};

TEST_F(DealAccountsTest, AccountsFollowTheHostsOrderAndKeepSalesIds)
{
    HostAccounts host;
    // "a1" finds A1 whatever the case, "ZZ" matches no account and adds nothing, and A2, which the
    // host does not name, goes to the end: A3, A1, A2.
    host.order = {"A3", "a1", "ZZ"};
    mgr->SetAccMgrIF(&host);
    // The second argument 0 loads the accounts. The service is registered as "TS", so this also
    // shows that its id is matched without regard to case.
    ASSERT_EQ(mgr->UpdateAccount("ts", 0), 1);
    EXPECT_EQ(AccountIds(), (std::vector<std::string>{"A3", "A1", "A2"}));

    CString sales;
    EXPECT_EQ(mgr->QuerySalesID("A3", sales), 1);
    EXPECT_STREQ(sales, "S3");
    EXPECT_EQ(mgr->QuerySalesID("A2", sales), 0);  // known, but empty
    EXPECT_EQ(mgr->QuerySalesID("", sales), 0);
    mgr->SetSalesID("A2", "S2");
    EXPECT_EQ(mgr->QuerySalesID("A2", sales), 1);

    COrder withSales, unknown;
    withSales.strAccDeal = "A1";
    unknown.strAccDeal = "B9";
    // A marker text: an order whose account is not in the table must keep what it had, not be
    // blanked.
    unknown.strReqExtra = "keep";
    CTypedPtrArray<CPtrArray, COrder*> orders;
    orders.Add(&withSales);
    orders.Add(&unknown);
    EXPECT_EQ(mgr->FillSalesID(orders), 1);
    EXPECT_STREQ(withSales.strReqExtra, "S1");
    EXPECT_STREQ(unknown.strReqExtra, "keep");

    // After the reordering, index 0 is A3 of type 3, so its id lands in the HK field.
    CDealMgr::SetGrobalAccLastTradeID(mgr->GetTradeService(0)->m_accounts[0]);
    EXPECT_STREQ(CDealMgr::strAccLastTradeIDHK, "A3");
    EXPECT_EQ(CDealMgr::nAccLastType, 3);
    ASSERT_EQ(mgr->UpdateAccount("TS", 1), 1);  // clear only
    EXPECT_TRUE(AccountIds().empty());
    EXPECT_STREQ(CDealMgr::strAccLastTradeIDHK, "");
    EXPECT_EQ(CDealMgr::accInfo.nType, -1);
    EXPECT_EQ(mgr->UpdateAccount("Nope", 0), 0);
}

// The last argument of LookUpID picks the direction: 1 goes from FixID to ZKID, 0 goes back. "Q"
// is therefore found with 0 but not with 1.
TEST_F(DealAccountsTest, IdMaps)
{
    EXPECT_EQ(mgr->SetIDMapping("<Info><Data><Row FixID='F' ZKID='Q'/><Row FixID='G'/></Data></Info>"), 1);
    CString out;
    EXPECT_EQ(mgr->LookUpID("F", out, 1), 1);
    EXPECT_STREQ(out, "Q");
    EXPECT_EQ(mgr->LookUpID("Q", out, 0), 1);
    EXPECT_STREQ(out, "F");
    EXPECT_EQ(mgr->LookUpID("Q", out, 1), 0);
    EXPECT_EQ(mgr->LookUpID("G", out, 1), 0);  // a row without both ids is skipped
    // Broken XML and well-formed XML without a usable row are both reported as 0.
    EXPECT_EQ(mgr->SetIDMapping("<Info"), 0);
    EXPECT_EQ(mgr->SetIDMapping("<Info><Data/></Info>"), 0);
    mgr->ClearIDMapping();
    EXPECT_EQ(mgr->LookUpID("F", out, 1), 0);
}

TEST_F(DealAccountsTest, TradingDates)
{
    // Pairs of input type and expected date kind. Several types share a kind, such as 5 and 10
    // with kind 3, 150 maps to itself, and -1 means that the type has no kind.
    const std::pair<int, int> kinds[] = {{0, 0}, {2, 2}, {3, -1}, {5, 3}, {10, 3}, {6, 4}, {8, 4},
                                         {9, 5}, {11, 7}, {150, 150}, {200, -1}, {-1, -1}};
    for (auto [tt, kind] : kinds) EXPECT_EQ(CDealMgr::ConvertTT2TDateType(tt), kind) << tt;
    const std::pair<int, int> trades[] = {{0, 0}, {1, 1}, {2, 3}, {3, 4}, {4, 6}, {5, 5}, {6, 2}, {7, 99}};
    for (auto [deal, trade] : trades) EXPECT_EQ(CDealMgr::TransDealTypeToTradeType(deal), trade) << deal;

    EXPECT_EQ(mgr->GetLastTDate(3), -1);
    EXPECT_EQ(mgr->GetLastTDate(0), 20261223);  // the clock stands on Thursday 2026-12-24

    COrder order;
    order.eType = NX_DEAL_STOCK;
    order.eTT = static_cast<NX_TT>(0);
    // 0x0A is 0x08 plus 0x02. Starting with both bits set shows which of them a call clears, so
    // the value is set again before each call.
    order.dwOFT = 0x0A;
    ASSERT_EQ(mgr->GetOrderTDate(&order), 1);
    EXPECT_EQ(order.dwOFT, 0x10u);  // in session (kind 0): 0x02 and 0x08 cleared, 0x10 set
    EXPECT_EQ(order.DealTime, vx::LocalToTime(2026, 12, 24, 0, 0, 0));  // the trading date as a time value
    EXPECT_EQ(order.Session, 0);

    clock->SetLocalTime(2026, 12, 24, 14, 0, 0);  // after the close: reserved for Friday
    order.dwOFT = 0x0A;
    ASSERT_EQ(mgr->GetOrderTDate(&order), 1);
    EXPECT_EQ(order.dwOFT, 0x02u);  // session kind 1: 0x02 set, 0x08 cleared
    EXPECT_EQ(order.DealTime, vx::LocalToTime(2026, 12, 25, 0, 0, 0));

    clock->SetLocalTime(2026, 12, 24, 15, 10, 0);  // futures night session
    order.eTT = static_cast<NX_TT>(6);
    order.dwOFT = 0x0A;
    ASSERT_EQ(mgr->GetOrderTDate(&order), 1);
    EXPECT_EQ(order.dwOFT, 0x08u);
    EXPECT_EQ(order.Session, 1);
    EXPECT_EQ(order.DealTime, vx::LocalToTime(2026, 12, 25, 0, 0, 0));  // the night belongs to the next day
    // The last-date form keeps 0x02, takes the last trading date and leaves the session.
    order.dwOFT = 0x0A;
    // 77 is a marker that shows whether the call writes the session at all.
    order.Session = 77;
    ASSERT_EQ(mgr->GetOrderLastTDate(&order), 1);
    EXPECT_EQ(order.dwOFT, 0x0Au);
    // Here DealTime receives the plain number from GetLastTDate, not a time value as GetOrderTDate
    // stores.
    EXPECT_EQ(order.DealTime, mgr->GetLastTDate(6));
    EXPECT_NE(order.DealTime, 0);
    EXPECT_EQ(order.Session, 77);
    EXPECT_EQ(mgr->GetOrderLastTDate(nullptr), 0);

    // Type 3 has no date kind, so the call fails and must leave the flags as they were.
    order.eTT = static_cast<NX_TT>(3);
    order.dwOFT = 0x0A;
    EXPECT_EQ(mgr->GetOrderTDate(&order), 0);
    EXPECT_EQ(order.dwOFT, 0x0Au);
    EXPECT_EQ(mgr->GetOrderTDate(nullptr), 0);

    CString key = "keep";
    EXPECT_EQ(mgr->GetOptKey(1, "NOSUCH", key), 1);
    EXPECT_STREQ(key, "keep");
    EXPECT_EQ(mgr->GetOptKey(4, "AAPL", key), 0);
}

TEST_F(DealAccountsTest, StockTypeLists)
{
    // The rows cover a repeated list id, an item without Name and line breaks between items.
    svc->queries["PortalStockTypeList"] =
        "<Info><Data>"
        "<Row ID='1' Name='L1'><Item ID='a' Name='x'/><Item ID='b' Name='y'/></Row>"
        "<Row ID='1' Name='dup'><Item ID='c' Name='z'/></Row>"
        "<Row ID='2' Name='L2'><Item ID='a' Name='p'/><Item ID='b'/><Item ID='c' Name='r'/></Row>"
        "<Row ID='3' Name='L3'>\n  <Item ID='a' Name='q'/>\n  <Item ID='b' Name='s'/>\n</Row>"
        "</Data></Info>";
    NXP_ACCOUNT_INFO acc{};
    CString list, item = "untouched";
    ASSERT_EQ(mgr->GetStockTypeName(1, list, "b", item, acc), 1);
    EXPECT_STREQ(list, "L1");
    EXPECT_STREQ(item, "y");
    // The result 1 means that the list was found, not the item. "c" stands only in the repeated
    // row, so item still holds "y" from the call before.
    EXPECT_EQ(mgr->GetStockTypeName(1, list, "c", item, acc), 1);  // first row only
    EXPECT_STREQ(item, "y");
    EXPECT_EQ(mgr->GetStockTypeName(2, list, "a", item, acc), 1);
    EXPECT_STREQ(item, "p");
    item = "untouched";
    EXPECT_EQ(mgr->GetStockTypeName(2, list, "c", item, acc), 1);  // reading stopped at the item without Name
    EXPECT_STREQ(item, "untouched");
    EXPECT_EQ(mgr->GetStockTypeName(3, list, "b", item, acc), 1);  // blanks between items are no items
    EXPECT_STREQ(item, "s");
    // Five lookups in three lists cost one query, because the first answer fills all the lists.
    EXPECT_EQ(Queries("PortalStockTypeList"), 1u);

    EXPECT_EQ(mgr->GetStockTypeName(9, list, "a", item, acc), 0);
    EXPECT_EQ(mgr->GetStockTypeName(9, list, "a", item, acc), 0);
    EXPECT_EQ(Queries("PortalStockTypeList"), 3u);  // an unknown list asks every time
}

TEST_F(DealAccountsTest, EmergingBoardBrokers)
{
    svc->queries["ePromoteBroker"] =
        "<Info><Data>"
        "<Row StockID='S' BrokerID='B1' BrokerName='Alpha' Type='2'/>"
        "<Row StockID='S' BrokerID='B2' BrokerName='Beta' Type='3'/>"
        "<Row StockID='T'/>"
        "</Data></Info>";
    // The broker query is made for an account, so the table must be loaded first. No host order is
    // set here, and A1 comes first.
    ASSERT_EQ(mgr->UpdateAccount("TS", 0), 1);
    vx::UiScript ui;
    ASSERT_EQ(mgr->GetEmergeBrokerInfo(mgr->GetTradeService(0)->m_accounts[0]), 1);
    CString broker;
    ASSERT_TRUE(mgr->GetEmergeStockBrokers().Lookup("S", broker));
    // S has two brokers and the first one stays in the stock table. B2 can still be found by its
    // own id below.
    EXPECT_STREQ(broker, "B1");
    ASSERT_TRUE(mgr->GetEmergeStockBrokers().Lookup("T", broker));  // missing attributes carry over
    EXPECT_STREQ(broker, "B2");

    CString name;
    int type = 0;
    ASSERT_EQ(mgr->GetBrokerName("B2", name, type), 1);
    EXPECT_STREQ(name, "Beta");
    EXPECT_EQ(type, 3);
    EXPECT_EQ(mgr->GetBrokerName("B9", name, type), 0);

    const auto& req = Sim().Requests().back();
    EXPECT_EQ(req.params, (std::vector<std::string>{""}));
    EXPECT_STREQ(req.account.AccID(), "A1");
    EXPECT_STREQ(req.account.Code(), "5");
    EXPECT_STREQ(req.account.Password(), "pw");

    // From here the same query fails, with the tables still filled from the good answer.
    vx::nxsim::Answer failed;
    failed.errorCode = 9100;
    Sim().SetAnswer("ePromoteBroker", failed);
    EXPECT_EQ(mgr->GetEmergeBrokerInfo(mgr->GetTradeService(0)->m_accounts[0]), 0);
    EXPECT_TRUE(mgr->GetEmergeStockBrokers().Lookup("S", broker));  // a failed query keeps the tables
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(u8"代碼:9100\n訊息:網路錯誤")}));
    EXPECT_EQ(mgr->GetEmergeBrokerInfo(nullptr), 0);
    EXPECT_EQ(CDealMgr::GetEMGBrokerName("", name), 0);
}

}  // namespace
