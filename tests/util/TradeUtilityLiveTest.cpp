// The host's order-bar set-up, the symbol-search launchers and the deal
// manager's forwarders, on the simulated broker and data service.
#include "LiveUtilEnv.h"
#include "UtilStrings.h"

#include "common/QueryResultParser.h"
#include "common/TradeUtility.h"
#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "order/Order.h"
#include "orderbar/BarTestContext.h"
#include "orderbar/TradeBar.h"
#include "ridavuv/GuaranteeCalc.h"
#include "symbols/SymbolDlgSearch.h"
#include "symbols/SymbolDlgStock2.h"
#include "vxsproxy/VXSProxy.h"
#include "win/Big5.h"
#include "win/Wnd.h"

#include <cstring>
#include <string>
#include <vector>

// Layout handlers named by class in a trading layout; one of the family and
// one that is not.
class CTestBarLayout : public CTradeBarLayout {
    // The MFC runtime-class macros let the set-up create this class from its name in text, which
    // needs the default constructor below.
    DECLARE_DYNCREATE(CTestBarLayout)
public:
    // Constructor and destructor keep a running balance, so a test can see both that a handler was
    // made and that it was destroyed with the bar's change of layout.
    CTestBarLayout() { ++s_alive; }
    ~CTestBarLayout() override { --s_alive; }
    static int s_alive;
};
int CTestBarLayout::s_alive = 0;
IMPLEMENT_DYNCREATE(CTestBarLayout, CTradeBarLayout)

class CTestNotALayout : public CObject {
    DECLARE_DYNCREATE(CTestNotALayout)
public:
    // Counts constructions and is never lowered, so even an object made and deleted at once would
    // show up.
    CTestNotALayout() { ++s_made; }
    static int s_made;
};
int CTestNotALayout::s_made = 0;
IMPLEMENT_DYNCREATE(CTestNotALayout, CObject)

namespace utiltest {
namespace {

// Fixture on the simulated service: a chooser stands in for the user in the search dialog, and a
// snapshot of each dialog shown is kept in a list for the test to compare.
class TradeUtilityLive : public LiveUtil
{
protected:
    void SetUp() override
    {
        LiveUtil::SetUp();
        // The node names compared below come from the module's string table, which has to be
        // filled before a launcher runs.
        LoadUtilStrings();
        seen.clear();
    }
    void TearDown() override
    {
        // The chooser holds a pointer to this fixture, so it is taken out before the fixture goes;
        // left in place, a later dialog would call into a destroyed object.
        CSymbolDlgSearch::SetChooser(nullptr);
        LiveUtil::TearDown();
    }
    // The dialog answers OK with this choice and records what it was given.
    void Choose(INT_PTR answer, const char* symbol = "", const char* name = "")
    {
        // Symbol and name are captured as pointers, not copied, so callers must pass texts that
        // live until the next Choose or TearDown; string literals do.
        CSymbolDlgSearch::SetChooser([=, this](CSymbolDlgSearch& dlg) {
            // The nodes are copied by value here, while the dialog is still alive, because the
            // tests look at them after the launcher has returned.
            Seen s{dlg.GetDeal(), dlg.GetTradeFilter(), Nodes(dlg.GetHoldingNodes()), Nodes(dlg.GetPrivateNodes()), {},
                   false};
            // The cast yields null when the dialog has no overseas page; hasHK then stays false
            // and the fields keep their zeros.
            if (auto* hk = dynamic_cast<CSymbolDlgHK*>(dlg.GetSearchBar(NX_DEAL_HK))) {
                s.hk = HKFields{hk->m_bAllGroup, hk->m_nExch, hk->m_nValue16, hk->m_nSymbolGroup, hk->m_nSymbolCol};
                s.hasHK = true;
            }
            seen.push_back(s);
            dlg.SetResult(symbol, name);
            // Both kinds of result are set on each run, the plain texts and the option record with
            // the value 42, so one chooser serves the stock, futures and option launchers alike.
            std::snprintf(option.szSymbolID, sizeof option.szSymbolID, "%s", symbol);
            std::snprintf(option.szText3, sizeof option.szText3, "%s", name);
            dlg.SetResultOption(1, &option, 42);
            // The results are set even when the answer is IDCANCEL; that is how the tests tell
            // whether a launcher looks at the answer before it copies.
            return answer;
        });
    }
    static std::vector<CPrivateNode> Nodes(const CPtrArray& list)
    {
        std::vector<CPrivateNode> nodes;
        // The list holds untyped pointers, so the cast relies on each entry being a CPrivateNode;
        // the copy leaves ownership where it was.
        for (INT_PTR i = 0; i < list.GetSize(); ++i) nodes.push_back(*static_cast<CPrivateNode*>(list[i]));
        return nodes;
    }
    // The overseas page's market fields as the launcher left them.
    struct HKFields {
        int m_bAllGroup = 0, m_nExch = 0, m_nValue16 = 0, m_nSymbolGroup = 0, m_nSymbolCol = 0;
    };
    struct Seen {
        NX_DEAL deal;
        int filter;
        std::vector<CPrivateNode> holding, lists;
        HKFields hk;
        bool hasHK;
    };
    // A member and not a local of the chooser, so the address handed to SetResultOption is still
    // valid after the chooser returns.
    CSymbolInfoFutOpt option;
    std::vector<Seen> seen;
    CTradeBar bar;
};

TEST_F(TradeUtilityLive, SetupTradeBarStartsTheBarOnItsMarket)
{
    // Two items in the service's market section are what GetMarketInfoCount is expected to report
    // as 2 for each start market.
    svc->sections["Market"] = vx::big5::ToUtf16(
        "<Market><Item ID='HK' Code='HKEX' Display='HK' TT='100'/><Item ID='US' Code='US' Display='US' TT='102'/>"
        "</Market>");
    svc->supportBits = 0x07;
    svc->stock.nValue[1] = 3;  // the service's credit type
    bartest::AllMarketContexts contexts;  // what the set-up asks of the active context is recorded
    struct Case {
        unsigned long start;
        // The start number picks the trade type: 2 to 6 give 0, 1, 5, 6 and 7 in turn, while 1 and
        // 7 fall back to type 0.
        TRADE_TYPE trade;
    } cases[] = {{2, 0}, {3, 1}, {4, 5}, {5, 6}, {6, 7}, {7, 0}, {1, 0}};
    CWnd* parent = CWnd::FromHandle(host);
    for (const auto& c : cases) {
        // A new bar for each case hides the fixture's own, so no window or market state carries
        // over from the case before.
        CTradeBar bar;
        // The call record is shared by the contexts, so it is emptied before each set-up;
        // otherwise the comparison below would also see the earlier cases' calls.
        bartest::Calls().clear();
        // The unknown layout name must not make the set-up fail: it still returns 1, as the
        // context is active.
        EXPECT_EQ(CTradeUtility::SetupTradeBar("T1", &bar, parent, 1, 0, "NoSuchLayout", c.start), 1) << c.start;
        EXPECT_EQ(bar.m_eTrade, c.trade) << c.start;
        EXPECT_EQ(bar.GetMarketInfoCount(), 2);
        EXPECT_EQ(bar.m_dwSupportTrade, 0x07u);
        EXPECT_EQ(bar.TRADEBAR_MODE, 1);  // mode 1: the start market is never substituted
        EXPECT_EQ(bar.m_bQuote, 0);
        EXPECT_EQ(bar.m_bIndicator, 0);
        ASSERT_TRUE(bar.GetSafeHwnd());
        EXPECT_EQ(bar.GetParent(), parent);
        EXPECT_EQ(bar.GetOwner(), parent);
        EXPECT_EQ(bar.GetDlgCtrlID(), 50530);
        std::vector<std::string> setup;  // the set-up's own calls, after the context's creation and switch
        // rfind with position 0 is a test for a prefix. It drops the calls made while contexts are
        // created and switched, and keeps the three whose order matters here.
        for (const auto& call : bartest::Calls())
            if (call.rfind("SetTSID", 0) == 0 || call.rfind("RestoreSwitchState", 0) == 0 ||
                call.rfind("SetHostParam", 0) == 0)
                setup.push_back(call);
        EXPECT_EQ(setup, (std::vector<std::string>{"SetTSID T1", "RestoreSwitchState 4", "SetHostParam 3 0"}));
        bar.DestroyWindow();
    }

    // Without an active market context the bar is set up all the same, and 0.
    svc->typeKnown = false;
    // With the context's creation made to fail, the return value drops to 0 while the window still
    // exists, so 0 does not mean that there is nothing to destroy.
    bartest::CTestContext::s_failCreate = 1;
    CTradeBar plain;
    EXPECT_EQ(CTradeUtility::SetupTradeBar("T1", &plain, parent, 1, 1, "", 2), 0);
    EXPECT_TRUE(plain.GetSafeHwnd());
    EXPECT_EQ(plain.m_dwSupportTrade, 0u);  // the service type could not be read
    // A null bar is refused with 0 as well.
    EXPECT_EQ(CTradeUtility::SetupTradeBar("T1", nullptr, parent, 1, 1, "", 2), 0);
    plain.DestroyWindow();
    // The flag is static and would make context creation fail in tests that run later in the same
    // process.
    bartest::CTestContext::s_failCreate = 0;
}

TEST_F(TradeUtilityLive, SetupTradeBarMakesOnlyLayoutHandlers)
{
    bartest::AllMarketContexts contexts;
    CWnd* parent = CWnd::FromHandle(host);
    ASSERT_EQ(CTradeUtility::SetupTradeBar("T1", &bar, parent, 0, 1, "CTestBarLayout", 2), 1);
    // The cast proves that the handler made from the text is of the named class, and the pointer
    // is kept to see whether the next call replaces it.
    auto* handler = dynamic_cast<CTestBarLayout*>(bar.GetLayoutHandler());
    ASSERT_NE(handler, nullptr);
    // The first argument of the set-up ends up as the handler's name.
    EXPECT_STREQ(handler->m_strName, "T1");
    EXPECT_EQ(CTestBarLayout::s_alive, 1);

    // A name no class carries leaves the handler as it was.
    ASSERT_EQ(CTradeUtility::SetupTradeBar("T1", &bar, parent, 0, 1, "NoSuchLayout", 2), 1);
    EXPECT_EQ(bar.GetLayoutHandler(), handler);

    // A class outside the family is never made; the bar is left without a handler.
    ASSERT_EQ(CTradeUtility::SetupTradeBar("T1", &bar, parent, 0, 1, "CTestNotALayout", 2), 1);
    // The count of zero shows that the class is checked before an object is created, not created
    // first and thrown away.
    EXPECT_EQ(CTestNotALayout::s_made, 0);
    EXPECT_EQ(bar.GetLayoutHandler(), nullptr);
    // The earlier handler is destroyed when the bar loses it, so the balance returns to zero.
    EXPECT_EQ(CTestBarLayout::s_alive, 0);
    bar.DestroyWindow();
}

TEST_F(TradeUtilityLive, LaunchersFillTheDialog)
{
    // 5 differs from the dialog's own filter of 1, so the checks below can tell a launcher that
    // passes the deal manager's filter from one that does not.
    deal->SetTradeFilter(5);
    // The blanks and the line end around the ids are there on purpose: the holding node must carry
    // the trimmed list.
    vx::vxs::SetHolding("T1", "A1", 1, "  2330.TW,2317.TW \r\n");
    // The array takes pointers, so the records are copied into locals that outlive the launcher
    // calls.
    AccInfo a1 = svc->accounts[0], a2 = svc->accounts[1];
    CAccInfoArray accounts;
    accounts.Add(&a1);
    accounts.Add(nullptr);  // skipped
    accounts.Add(&a2);
    CWnd* parent = CWnd::FromHandle(host);
    CString symbol = "old", name = "old";

    Choose(IDOK, "2330.TW", "TSMC");
    EXPECT_EQ(CTradeUtility::SymbolDlgSearchStock(parent, accounts, symbol, name), IDOK);
    EXPECT_STREQ(symbol, "2330.TW");
    EXPECT_STREQ(name, "TSMC");
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].deal, NX_DEAL_STOCK);
    EXPECT_EQ(seen[0].filter, 5);
    // Three entries went in and two nodes come out, in the order of the accounts. An account
    // without holdings still gets its node, with an empty id list.
    ASSERT_EQ(seen[0].holding.size(), 2u);
    EXPECT_STREQ(seen[0].holding[0].m_strName, "A1-stock");
    EXPECT_STREQ(seen[0].holding[0].m_strIDs, "2330.TW,2317.TW");
    EXPECT_STREQ(seen[0].holding[1].m_strName, "A2-futures");
    EXPECT_TRUE(seen[0].holding[1].m_strIDs.IsEmpty());  // no holdings known
    // Three private lists follow; the last is the popular-stocks list, whose name carries the
    // system suffix for the stock and emerging dialogs but not for futures or overseas.
    ASSERT_EQ(seen[0].lists.size(), 3u);
    EXPECT_STREQ(seen[0].lists[0].m_strIDs, "2330.TW,2317.TW,0050.TW");
    EXPECT_STREQ(seen[0].lists[2].m_strName, B5(u8"熱門股(系統)"));
    EXPECT_STREQ(seen[0].lists[1].m_strName, B5(u8"期權"));
    EXPECT_FALSE(seen[0].hasHK);

    // Cancel leaves the outputs alone.
    Choose(IDCANCEL, "2317.TW", "x");
    EXPECT_EQ(CTradeUtility::SymbolDlgSearchEmerge(parent, accounts, symbol, name), IDCANCEL);
    // The chooser offered "2317.TW", so the old value shows that the launcher copies the texts
    // only after OK.
    EXPECT_STREQ(symbol, "2330.TW");
    EXPECT_EQ(seen.back().deal, NX_DEAL_EMERGE);
    EXPECT_EQ(seen.back().filter, 5);
    EXPECT_STREQ(seen.back().lists[2].m_strName, B5(u8"熱門股(系統)"));

    // Futures: no trade filter, no system suffix.
    Choose(IDOK, "TXFA7.TF", "TX");
    EXPECT_EQ(CTradeUtility::SymbolDlgSearchFuture(parent, accounts, symbol, name), IDOK);
    EXPECT_EQ(seen.back().deal, NX_DEAL_FUTURE);
    EXPECT_EQ(seen.back().filter, 1);  // the dialog's own: the launcher sets none
    EXPECT_STREQ(seen.back().lists[2].m_strName, B5(u8"熱門股"));
    EXPECT_STREQ(symbol, "TXFA7.TF");

    // Overseas: the page's market fields from the market record.
    CMarketInfo market;
    // Lower case on purpose: the exchange number 7 belongs to "HK", so the lookup has to ignore
    // case.
    market.m_strID = "hk";
    market.m_nAddAllGroup = 1;
    market.m_nSymbolGroup = 21;
    market.m_nSymbolCol = 4;
    Choose(IDOK, "0700.HK", "Tencent");
    EXPECT_EQ(CTradeUtility::SymbolDlgSearchStockHK(parent, accounts, symbol, name, &market), IDOK);
    ASSERT_TRUE(seen.back().hasHK);
    EXPECT_EQ(seen.back().deal, NX_DEAL_HK);
    EXPECT_EQ(seen.back().filter, 5);
    EXPECT_EQ(seen.back().hk.m_bAllGroup, 1);
    EXPECT_EQ(seen.back().hk.m_nExch, 7);  // the data service's number of "HK"
    EXPECT_EQ(seen.back().hk.m_nValue16, 16);
    EXPECT_EQ(seen.back().hk.m_nSymbolGroup, 21);
    EXPECT_EQ(seen.back().hk.m_nSymbolCol, 4);
    EXPECT_STREQ(seen.back().lists[2].m_strName, B5(u8"熱門股"));
    market.m_strID = "XX";  // no exchange of that code: the page keeps its own
    // The flag on the page is not a plain copy: 1 turns it on, while 2 leaves it at 0.
    market.m_nAddAllGroup = 2;
    CTradeUtility::SymbolDlgSearchStockHK(parent, accounts, symbol, name, &market);
    // A freshly made page supplies the expected default, so the test holds if that default
    // changes.
    EXPECT_EQ(seen.back().hk.m_nExch, CSymbolDlgHK{}.m_nExch);
    EXPECT_EQ(seen.back().hk.m_bAllGroup, 0);
    // A null market record is allowed; the dialog still opens and the page keeps its defaults.
    CTradeUtility::SymbolDlgSearchStockHK(parent, accounts, symbol, name, nullptr);
    EXPECT_EQ(seen.back().hk.m_nSymbolGroup, CSymbolDlgHK{}.m_nSymbolGroup);

    // An empty account list adds no holding node.
    CAccInfoArray none;
    CTradeUtility::SymbolDlgSearchFuture(parent, none, symbol, name);
    EXPECT_TRUE(seen.back().holding.empty());
}

TEST_F(TradeUtilityLive, OptionSearchAndTheHostsSearch)
{
    CAccInfoArray accounts;
    CWnd* parent = CWnd::FromHandle(host);
    Choose(IDOK, "TXO23000A7", "TXO 23000 Call");
    CSymbolInfoFutOpt info;
    int value = 0;
    EXPECT_EQ(CTradeUtility::SymbolDlgSearchOption(parent, accounts, info, value), IDOK);
    // The option launcher hands back the whole record and the value beside it, not just two texts.
    EXPECT_STREQ(info.szSymbolID, "TXO23000A7");
    EXPECT_EQ(value, 42);
    EXPECT_EQ(seen.back().deal, NX_DEAL_OPTION);
    EXPECT_EQ(seen.back().filter, 1);  // the dialog's own: the launcher sets none

    CString symbol = "old", name = "old";
    // For options the host's search goes through the option record and takes symbol and name from
    // its szSymbolID and szText3.
    EXPECT_EQ(CallSymbolDlgSearch(parent, NX_DEAL_OPTION, accounts, symbol, name), IDOK);
    EXPECT_STREQ(symbol, "TXO23000A7");
    EXPECT_STREQ(name, "TXO 23000 Call");
    Choose(IDCANCEL, "TXO1", "x");
    EXPECT_EQ(CallSymbolDlgSearch(parent, NX_DEAL_OPTION, accounts, symbol, name), IDCANCEL);
    // On cancel the record was never filled, so its empty texts overwrite the symbol left by the
    // call before. A caller must check the answer before using either output.
    EXPECT_TRUE(symbol.IsEmpty());  // the option's texts are copied whatever the answer
    EXPECT_TRUE(name.IsEmpty());
    Choose(IDOK, "TXFA7.TF", "TX");
    EXPECT_EQ(CallSymbolDlgSearch(parent, NX_DEAL_FUTURE, accounts, symbol, name), IDOK);
    EXPECT_EQ(seen.back().deal, NX_DEAL_FUTURE);
    const size_t shown = seen.size();
    // The host's search does not serve stocks: it answers 0 at once, and the unchanged count of
    // snapshots shows that no dialog ran.
    EXPECT_EQ(CallSymbolDlgSearch(parent, NX_DEAL_STOCK, accounts, symbol, name), 0);
    EXPECT_EQ(seen.size(), shown);  // no dialog
}

TEST_F(TradeUtilityLive, DealManagerForwarders)
{
    CWnd* parent = CWnd::FromHandle(host);
    AccInfo a1 = svc->accounts[0];
    CPtrArray accounts;
    accounts.Add(&a1);
    CString symbol, name;
    int value = 0;
    Choose(IDOK, "TXFA7.TF", "TX");
    // A null parent or a null account list ends the call with 0 before a dialog is made, which the
    // empty snapshot list confirms.
    EXPECT_EQ(deal->SymbolDlgSearchStock(nullptr, &accounts, symbol, name), 0);
    EXPECT_EQ(deal->SymbolDlgSearchFuture(parent, nullptr, symbol, name), 0);
    EXPECT_EQ(deal->SymbolDlgSearchOption(nullptr, &accounts, symbol, name, value), 0);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(deal->SymbolDlgSearchFuture(parent, &accounts, symbol, name), IDOK);
    ASSERT_EQ(seen.size(), 1u);
    ASSERT_EQ(seen[0].holding.size(), 1u);
    EXPECT_STREQ(seen[0].holding[0].m_strName, "A1-stock");
    EXPECT_STREQ(symbol, "TXFA7.TF");
    EXPECT_EQ(deal->SymbolDlgSearchStock(parent, &accounts, symbol, name), IDOK);
    EXPECT_EQ(seen.back().deal, NX_DEAL_STOCK);
    EXPECT_EQ(deal->SymbolDlgSearchOption(parent, &accounts, symbol, name, value), IDOK);
    EXPECT_EQ(seen.back().deal, NX_DEAL_OPTION);
    EXPECT_EQ(value, 42);

    // The quota query: the answer's Qty1, Qty2, Marge1 and Marge2.
    svc->quota["2330.TW|A1"] =
        "<Result Code='0'><Data><Row ID='2330' Qty1='9' Qty2='20' Marge1='60' Marge2='90'/></Data></Result>";
    StockQuotaData rec;
    rec.strStockID = "2330.TW";
    rec.strAccount = "A1";
    ASSERT_EQ(deal->GetStockQuotaData(rec), 1);
    EXPECT_STREQ(rec.strQty1, "9");
    EXPECT_STREQ(rec.strQty2, "20");
    EXPECT_STREQ(rec.strMarge1, "60");
    EXPECT_STREQ(rec.strMarge2, "90");
    rec.strAccount = "B2";
    // A failed query returns 0 and must leave the record's fields as they were.
    rec.strQty1 = "kept";
    EXPECT_EQ(deal->GetStockQuotaData(rec), 0);
    EXPECT_STREQ(rec.strQty1, "kept");

    // The cost estimate on the stock's own lot.
    StockEst est;
    est.nOT = NX_OT_CASH;
    est.nTT = NX_TT_STOCK;
    est.pKey = Key("2330.TW");
    // Two lots at 1065 come to 2130000, which is 2 x 1000 x 1065 with a lot of 1000 shares.
    est.strText1 = "2";
    est.strPrice = "1065";
    CString amount, t2, t3;
    ASSERT_EQ(deal->GetStockEstCost(est, amount, t2, t3, ""), 1);
    EXPECT_STREQ(amount, "2130000");

    // Disposal marks of the order's symbol, through a pool entry of the call's own.
    svc->mark["2330.TW"] = "<Result Code='0'><Data><Row markt='1' markt_msg='T' marku='0' markw='0' "
                           "marks='1' marks_msg='S'/></Data></Result>";
    COrder order;
    order.eType = NX_DEAL_STOCK;
    order.strProdID = "6488.TW";
    CString text;
    int count = 0;
    EXPECT_EQ(deal->CheckDisposalStock2(&order, AUTH_NEW, text, count, 0), 0);  // no marks for it
    order.strProdID = "2330.TW";
    EXPECT_EQ(deal->CheckDisposalStock2(&order, AUTH_NEW, text, count, 0), 1);
    EXPECT_STREQ(text, "T\r\nS\r\n");
    EXPECT_EQ(count, 2);
    EXPECT_EQ(deal->CheckDisposalStock(&order, AUTH_NEW), 1);
    EXPECT_EQ(deal->CheckDisposalStock(nullptr, AUTH_NEW), 0);
    // The check has to release its pool entry even when it finds no marks; a count above zero here
    // would be a leaked reference.
    EXPECT_EQ(PoolRefs("6488.TW"), 0);
    EXPECT_EQ(PoolRefs("2330.TW"), 1);  // the estimate's key only
}

TEST_F(TradeUtilityLive, MarginForwardersUseTheirOwnPoolEntries)
{
    const char* fut = "TXFA7.TF";
    const char* far = "TXFB7.TF";
    // This reference belongs to the test and keeps the contract in the pool, so the engine can be
    // asked directly for the values the forwarders must match.
    CStockKey* key = Key(fut);
    ASSERT_NE(key, nullptr);
    // (id, day trade, quantity): two lots, with and without day trading.
    const double initial = CGuaranteeCalcEngine::CalcGuaranteeMoneyFutures(key, false, 2);
    // Guards the comparisons that follow: if the engine gave 0, a forwarder returning nothing
    // useful would match it.
    EXPECT_GT(initial, 0);
    EXPECT_DOUBLE_EQ(deal->CalcGuaranteeMoneyFutures(fut, 0, 2), initial);
    EXPECT_DOUBLE_EQ(deal->CalcGuaranteeMoneyFutures(fut, 1, 2),
                     CGuaranteeCalcEngine::CalcGuaranteeMoneyFutures(key, true, 2));
    CString id1 = fut, id2 = far;
    EXPECT_DOUBLE_EQ(deal->CalcGuaranteeMoneyFuturesM(fut, id1, id2, 0, 3),
                     CGuaranteeCalcEngine::CalcGuaranteeMoneyFuturesM(key, fut, far, false, 3));
    // One reference for the near contract and none for the far one mean that the forwarders gave
    // back each entry they took.
    EXPECT_EQ(PoolRefs(fut), 1);  // the test's own entry only
    EXPECT_EQ(PoolRefs(far), 0);
    // The far contract is not in the pool beforehand, and the forwarder's result must equal the
    // engine's without a second key.
    EXPECT_DOUBLE_EQ(deal->CalcGuaranteeMoneyOption(fut, far, NX_OFFSET_OPEN, NX_BS_BUY, NX_PT_LIMIT, 2, 100),
                     CGuaranteeCalcEngine::CalcGuaranteeMoneyOption(key, nullptr, NX_OFFSET_OPEN, NX_BS_BUY, NX_PT_LIMIT,
                                                                    2, 100));
    EXPECT_EQ(PoolRefs(far), 0);
}

}  // namespace
}  // namespace utiltest
