// The broker rearrangement: group keys, the multi-account actions, eMark and
// the emerging trade type.
#include "SendTestEnv.h"

#include "frame/TradeConfigInfo.h"
#include "requests/OrderRequestBuilder.h"

using namespace sendtest;

namespace {

class RearrangeTest : public SendEnv
{
protected:
    void SendLimit(int n)
    {
        // The whole record is read first and written back with one field changed, so the other
        // trade defaults keep their values.
        TradeDefaultSetting rec;
        deal->GetTradeDefault(rec);
        rec.SendLimit = n;
        deal->SetTradeDefault(rec);
    }
    COrder* WithSsid(COrder* o, const char* ssid)
    {
        o->strAccSSID = ssid;
        return o;
    }
    // The broker that sends groups of twenty, no send limit of the service,
    // and n board lots of the one sub-account "S" on the board.
    void OneBrokerBoard(OrderList& board, int n)
    {
        SetBroker(13);
        SendLimit(0);
        for (int i = 0; i < n; ++i) board.Add(WithSsid(Stock(), "S"));
    }
    static std::vector<int> Keys(CDealMgr::COrderList& l)
    {
        std::vector<int> k;
        for (INT_PTR i = 0; i < l.GetSize(); ++i) k.push_back(OrderGroupKey(*l.GetAt(i)));
        return k;
    }
    // The group keys after a rearrangement that must succeed.
    std::vector<int> Rearranged(CDealMgr::COrderList& l, AUTH_OPTION& action)
    {
        // A wrong return value is recorded without ending the test, so the keys are still
        // compared. The action goes in by reference because the rearrangement may switch it to its
        // multi-account form.
        EXPECT_EQ(deal->RearrangeOrder(&l, action), 1);
        return Keys(l);
    }
};

TEST_F(RearrangeTest, SsidGroupsIgnoreCaseAndRespectTheSendLimit)
{
    SetBroker(5);
    SendLimit(0);
    // "A" and "a" share group 0 and "B" opens group 1; with two groups AUTH_NEW becomes
    // AUTH_MULTI_NEW.
    OrderList three{WithSsid(Stock(), "A"), WithSsid(Stock(), "a"), WithSsid(Stock(), "B")};
    AUTH_OPTION action = AUTH_NEW;
    EXPECT_EQ(Rearranged(three, action), (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(action, AUTH_MULTI_NEW);

    SendLimit(2);
    // Even a single sub-account is split under a limit of 2: five orders fill groups 0 and 1 and
    // leave one order in group 2.
    OrderList five{WithSsid(Stock(), "S"), WithSsid(Stock(), "S"), WithSsid(Stock(), "S"), WithSsid(Stock(), "S"),
                   WithSsid(Stock(), "S")};
    action = AUTH_CANCEL;
    EXPECT_EQ(Rearranged(five, action), (std::vector<int>{0, 0, 1, 1, 2}));
    EXPECT_EQ(action, AUTH_MULTI_CANCEL);
}

TEST_F(RearrangeTest, OneBrokerSendsGroupsOfTwentyOrOrdersOneByOne)
{
    OrderList board{};
    OneBrokerBoard(board, 5);
    AUTH_OPTION action = AUTH_NEW;
    EXPECT_EQ(Rearranged(board, action), (std::vector<int>{0, 0, 0, 0, 0}));
    for (INT_PTR i = 0; i < board.GetSize(); ++i) EXPECT_EQ(board.GetAt(i)->eMark, 0);

    COrder* emerging = WithSsid(Stock("6741.TE", 500, 120), "S");
    emerging->eType = NX_DEAL_EMERGE;
    board.Add(emerging);
    // The list goes through a second time with the keys of the first pass still on its orders. One
    // emerging order is enough to give all six a key of their own and eMark 1, so old keys must be
    // overwritten.
    action = AUTH_NEW;
    EXPECT_EQ(Rearranged(board, action), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    for (INT_PTR i = 0; i < board.GetSize(); ++i) EXPECT_EQ(board.GetAt(i)->eMark, 1);
    EXPECT_EQ(emerging->eETT, NX_ETT_1);  // less than one lot
    EXPECT_EQ(action, AUTH_MULTI_NEW);
}

// Without a send limit of the service the broker's groups hold twenty orders.
TEST_F(RearrangeTest, TheDefaultGroupOfOneBrokerIsTwentyOrders)
{
    OrderList board{};
    OneBrokerBoard(board, 21);
    AUTH_OPTION action = AUTH_NEW;
    EXPECT_EQ(deal->RearrangeOrder(&board, action), 1);
    std::vector<int> want(20, 0);
    want.push_back(1);
    EXPECT_EQ(Keys(board), want);
}

TEST_F(RearrangeTest, IndexKeysActionSwitchesAndBrokersWithoutARearrangement)
{
    SetBroker(10);
    OrderList one{Stock()};
    AUTH_OPTION action = AUTH_NEW;
    // A single group leaves the action as it was, so the same variable can go into the next call.
    EXPECT_EQ(Rearranged(one, action), (std::vector<int>{0}));
    EXPECT_EQ(action, AUTH_NEW);
    OrderList two{Stock(), Stock()};
    EXPECT_EQ(Rearranged(two, action), (std::vector<int>{0, 1}));
    EXPECT_EQ(action, AUTH_MULTI_NEW);

    SetBroker(8);
    COrder* cancel = Stock();
    // The key 7 is a marker: an index or a reset to 0 would replace it, so finding it afterwards
    // shows that the stock cancel returned 1 without touching the key.
    SetOrderGroupKey(*cancel, 7);
    OrderList stockCancel{cancel};
    action = AUTH_CANCEL;
    EXPECT_EQ(deal->RearrangeOrder(&stockCancel, action), 1);
    EXPECT_EQ(action, AUTH_CANCEL);
    EXPECT_EQ(OrderGroupKey(*cancel), 7);
    OrderList futures{Futures(), Futures()};
    action = AUTH_NEW;
    EXPECT_EQ(Rearranged(futures, action), (std::vector<int>{0, 1}));
    EXPECT_EQ(action, AUTH_MULTI_NEW);

    SetBroker(7);
    action = AUTH_NEW;
    EXPECT_EQ(deal->RearrangeOrder(&futures, action), 0);
    EXPECT_EQ(action, AUTH_NEW);
    OrderList empty{};
    // The empty list is tried with broker 5, which does rearrange orders, so the 0 comes from the
    // list and not from the broker.
    SetBroker(5);
    EXPECT_EQ(deal->RearrangeOrder(&empty, action), 0);
}

TEST_F(RearrangeTest, EmptySsidsAreFilledFromTheAccounts)
{
    std::snprintf(svc->accounts[0].szSSID, sizeof svc->accounts[0].szSSID, "SS-A1");
    SetBroker(11);
    COrder* o = Stock();
    OrderList list{o, Oversea()};
    AUTH_OPTION action = AUTH_NEW;
    EXPECT_EQ(deal->RearrangeOrder(&list, action), 1);
    EXPECT_EQ(o->strAccSSID, "SS-A1");
    EXPECT_EQ(Keys(list), (std::vector<int>{0, 1}));  // an overseas order: one order per group
}

}  // namespace
