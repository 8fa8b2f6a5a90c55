// The request builders: which proxy request an action and a list become, and
// the records they carry.
#include "SendTestEnv.h"

#include <cstring>
#include <functional>
#include <tuple>

#include "requests/OrderRequestBuilder.h"
#include "vxcommon/UiScript.h"

using namespace sendtest;

namespace {

// Turns actions and order lists into proxy requests and compares what the simulated broker logged:
// the kind of request, its groups, its channel and the raw bytes of its records. The fixture takes
// a trading service object from the deal manager, and Build passes it to BuildOrderRequest and
// reports the result together with the kind logged. Tests of record contents then read the newest
// log entry through FirstRecord. Two tests go through SendOrderPrepareRequest instead, to cover
// the step that calls the builders. The service object and the last request are held as COM
// references.
class BuilderTest : public SendEnv
{
protected:
    void SetUp() override
    {
        // The base goes first, since the deal manager used on the next line comes from it.
        SendEnv::SetUp();
        obj = deal->GetTSObject("T1");
        ASSERT_TRUE(obj);
    }
    void TearDown() override
    {
        // The service reference is given up while the environment it came from still exists.
        obj.Release();
        SendEnv::TearDown();
    }
    // Builds, and gives the result and the kind of request the broker saw.
    std::pair<int, std::string> Build(AUTH_OPTION action, CDealMgr::COrderList& list,
                                      NXP_SERVER_CHANNEL channel = NXP_CHANNEL_STOCK)
    {
        // Taking the address of a CComPtr expects it to be empty; a request still held from an
        // earlier call would trip its assertion or leak.
        request.Release();
        const size_t before = vx::nxsim::Sim().Requests().size();
        int r = BuildOrderRequest(action, obj, list, &request, 0, channel);
        auto& log = vx::nxsim::Sim().Requests();
        // A kind is reported only if the log grew during this call, so a refused build gives an
        // empty string and not the kind of an earlier request.
        return {r, log.size() > before ? log.back().kind : std::string()};
    }
    CComPtr<ITSObject> obj;
    // The request from the last Build; it stays empty when no usable request came out.
    CComPtr<ITSRequest> request;
};

TEST_F(BuilderTest, EachActionMakesItsRequestByTheFirstOrdersMarket)
{
    using R = std::pair<int, std::string>;
    OrderList one{Stock()};
    OrderList three{Stock(), Stock(), Stock()};
    // The overseas order stands first, so the whole list becomes an overseas request although a
    // futures order follows.
    OrderList mixed{Oversea(), Futures()};
    OrderList futures{Futures()};
    OrderList hk{Oversea()};
    EXPECT_EQ(Build(AUTH_NEW, one), (R{BUILD_OK, "NewOrder"}));
    // The number of orders chooses the form: one stock order makes NewOrder, three make
    // NewMultiOrder.
    EXPECT_EQ(Build(AUTH_NEW, three), (R{BUILD_OK, "NewMultiOrder"}));
    EXPECT_EQ(Build(AUTH_NEW, mixed), (R{BUILD_OK, "HKNewMultiOrder"}));
    EXPECT_EQ(Build(AUTH_NEW, futures), (R{BUILD_OK, "TFXNewOrder"}));
    EXPECT_EQ(Build(AUTH_CANCEL, three), (R{BUILD_OK, "DelMultiOrderAll"}));
    EXPECT_EQ(Build(AUTH_DELETE, futures), (R{BUILD_OK, "TFXDelMultiOrder"}));
    EXPECT_EQ(Build(AUTH_CANCEL_PREORDER, hk), (R{BUILD_OK, "HKCancelPreOrderDel"}));
    // Only overseas orders have a pre-order cancel of their own; for a stock order the action
    // makes the same request as an ordinary cancel.
    EXPECT_EQ(Build(AUTH_CANCEL_PREORDER, one), (R{BUILD_OK, "DelMultiOrderAll"}));
    EXPECT_EQ(Build(AUTH_CHANGE_VOL, one), (R{BUILD_OK, "ChangeOrder"}));
    EXPECT_EQ(Build(AUTH_CHANGE_PRICE, futures), (R{BUILD_OK, "TFXChangeOrderPrice"}));
    // Price changes and modifications exclude each other by market: an overseas order takes
    // AUTH_MODIFY and refuses AUTH_CHANGE_PRICE, and a stock order refuses AUTH_MODIFY.
    EXPECT_EQ(Build(AUTH_CHANGE_PRICE, hk), (R{BUILD_BAD_DEAL, ""}));
    EXPECT_EQ(Build(AUTH_MODIFY, hk), (R{BUILD_OK, "HKChangeOrder"}));
    EXPECT_EQ(Build(AUTH_MODIFY, one), (R{BUILD_BAD_DEAL, ""}));
    EXPECT_EQ(Build(AUTH_PURCHASE, one), (R{BUILD_OK, "PurchaseOrder"}));
    // Purchase and its cancellation use the same kind of request, so the kind alone does not tell
    // them apart.
    EXPECT_EQ(Build(AUTH_CANCEL_PURCHASE, one), (R{BUILD_OK, "PurchaseOrder"}));
    for (AUTH_OPTION none : {AUTH_QUERY, AUTH_QUERY_WISDOM, AUTH_REPLACE_PRICE, AUTH_NONE})
        EXPECT_EQ(Build(none, one), (R{BUILD_NONE, ""})) << none;
    OrderList empty{};
    EXPECT_EQ(Build(AUTH_NEW, empty).first, BUILD_EMPTY);
    // Called directly because Build always passes the fixture's service object.
    EXPECT_EQ(BuildOrderRequest(AUTH_NEW, nullptr, one, &request, 0, NXP_CHANNEL_STOCK), BUILD_NO_SERVICE);
    COrder* odd = Stock();
    odd->eType = NX_DEAL_NONE;
    OrderList unknown{odd};
    EXPECT_EQ(Build(AUTH_NEW, unknown).first, BUILD_BAD_DEAL);
}

TEST_F(BuilderTest, MultiAccountRequestsHoldOneGroupPerRunOfKeys)
{
    COrder* a = Stock("2330.TW", 1000, 1060, NX_BS_BUY, "A1");
    COrder* b = Stock("2330.TW", 2000, 1060, NX_BS_BUY, "A1");
    COrder* c = Stock("2317.TW", 1000, 215, NX_BS_BUY, "A1");
    // Neighbouring orders with the same key share a group: the keys 0, 0, 1 make two groups.
    SetOrderGroupKey(*a, 0);
    SetOrderGroupKey(*b, 0);
    SetOrderGroupKey(*c, 1);
    OrderList list{a, b, c};
    auto [r, kind] = Build(AUTH_MULTI_NEW, list);
    EXPECT_EQ(r, BUILD_OK);
    EXPECT_EQ(kind, "MIXMultiOrder");
    ASSERT_EQ(request->GetGroupCount(), 2);
    NXP_ACCOUNT_INFO acc{};
    // Groups count from 0, so this is the second one, holding only the third order, and 0 is the
    // success result.
    EXPECT_EQ(request->GetGroupAccount(1, &acc), 0);
    EXPECT_STREQ(acc.szAccID, "A1");
    EXPECT_STREQ(acc.szCAUserID, "CAU1");
    // Sent, the broker books all three orders.
    NXP_NOTIFYPARAM notify{host, NXP_WM_NOTIFY, 1};
    EXPECT_GE(request->Send(&notify), 0);
    EXPECT_EQ(svc->book.orders.size(), 3u);

    // Orders that no rearrangement marked go out as one group.
    OrderList plain{Stock(), Stock()};
    EXPECT_EQ(Build(AUTH_MULTI_CANCEL, plain).first, BUILD_OK);
    EXPECT_EQ(request->GetGroupCount(), 1);
}

// One order that cannot be turned into a record must stop the whole request, for a blank record in
// its place would reach the broker as an order full of zeros.
TEST_F(BuilderTest, ARecordAnOrderCannotMakeIsNeverSentAsZeros)
{
    struct Case {
        const char* what;
        AUTH_OPTION action;
        // A factory rather than an order, so that each order is made inside the loop, when its
        // case runs.
        std::function<COrder*()> make;
    };
    const Case cases[] = {
        {"a new order without a side", AUTH_NEW, [this] { return Stock("2330.TW", 1000, 1060, NX_BS_NONE); }},
        {"a lot and a half", AUTH_NEW, [this] { return Stock("2330.TW", 1500); }},
        {"a multi-account order without a side", AUTH_MULTI_NEW,
         [this] {
             COrder* o = Stock("2330.TW", 1000, 1060, NX_BS_NONE);
             SetOrderGroupKey(*o, 0);
             return o;
         }},
        {"a futures order without a side", AUTH_NEW,
         [this] {
             COrder* o = Futures();
             o->eBS = NX_BS_NONE;
             return o;
         }},
        {"a reduction of half a lot", AUTH_CHANGE_VOL,
         [this] {
             COrder* o = Stock("2330.TW", 3000);
             o->nVolUserCancel = 500;
             return o;
         }},
        {"a futures price change without a side", AUTH_CHANGE_PRICE,
         [this] {
             COrder* o = Futures();
             o->eBS = NX_BS_NONE;
             return o;
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A good order stands in front of the bad one, so the case also shows that the good one is
        // not sent alone.
        OrderList list{Stock(), c.make()};
        if (c.action != AUTH_NEW && c.action != AUTH_MULTI_NEW) list.RemoveAt(0);  // the changes take one order
        SetOrderGroupKey(*list.GetAt(0), 0);
        const auto [r, kind] = Build(c.action, list);
        EXPECT_EQ(r, BUILD_NONE);
        // The multi-account request is created before its records are filled in, so it is logged
        // even though the build fails; the other actions make no request at all.
        EXPECT_EQ(kind, c.action == AUTH_MULTI_NEW ? "MIXMultiOrder" : "");  // nothing but the empty multi request
        // The caller gets no request either, so there is nothing it could send by mistake.
        EXPECT_FALSE(request);
    }
}

TEST_F(BuilderTest, CombinationAndClosePositionRecordsNeedTheirLegs)
{
    COrder* opt = Futures("TXO23000A7.TF", 3);
    // The helper makes a futures order, so the deal type is changed by hand to turn it into an
    // option.
    opt->eType = NX_DEAL_OPTION;
    OrderList single{opt};
    EXPECT_EQ(Build(AUTH_COMBINE, single).first, BUILD_NONE);  // two option positions make one
    COrder* opt2 = Futures("TXO23000M7.TF", 2);
    opt2->eType = NX_DEAL_OPTION;
    OrderList pair{opt, opt2};
    EXPECT_EQ(Build(AUTH_COMBINE, pair), (std::pair<int, std::string>{BUILD_OK, "TFXComOrder"}));
    EXPECT_EQ(Build(AUTH_COMBINE_KIND, pair).first, BUILD_OK);
    OrderList fut{Futures("TXFA7.TF", 4)};
    // Combining is for options only; a futures position is refused by its deal, not for lack of a
    // partner.
    EXPECT_EQ(Build(AUTH_COMBINE, fut).first, BUILD_BAD_DEAL);
    // Closing, unlike combining two option positions, needs just one order.
    EXPECT_EQ(Build(AUTH_CLOSE_POSITION, fut), (std::pair<int, std::string>{BUILD_OK, "TFXClosedPos"}));
}

// A position as the open-interest list gives it: its legs' order numbers and
// the two integers the combination and close requests carry back.
COrder* Position(COrder* o, NX_DEAL deal, const char* symbol, int vol, int oi1, int oi2, const char* tag)
{
    o->eType = deal;
    NXP_TFX_QUERYOI_REC r{};
    NXPSetText(r.szSymbol, symbol);
    r.nVol = vol;
    // Each text is a field prefix plus the tag, so tag "a" gives Na, Ma, OMa and OM2a, and a
    // swapped leg or order shows up in the comparison.
    NXPSetText(r.szOrderNo, (std::string("N") + tag).c_str());
    NXPSetText(r.szOrderNo2, (std::string("M") + tag).c_str());
    NXPSetText(r.szOMID, (std::string("OM") + tag).c_str());
    NXPSetText(r.szOMID2, (std::string("OM2") + tag).c_str());
    NXPSetText(r.szOID, (std::string("OI") + tag).c_str());
    NXPSetText(r.szOID2, (std::string("OI2") + tag).c_str());
    r.nValue632 = oi1;
    r.nValue648 = oi2;
    o->ImportFutOptQueryOIData(r);
    // Set again after the import so that the deal asked for holds whatever the symbol is; the
    // market test pairs a futures symbol with option deals.
    o->eType = deal;
    return o;
}

// Copies the first record of the newest logged request into a typed structure. The log keeps plain
// bytes, so R must be the record type that request really carries. A missing or short record gives
// a zeroed structure, which then fails the caller's comparisons.
template <class R>
R FirstRecord(size_t count)
{
    const auto& recs = vx::nxsim::Sim().Requests().back().records;
    // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that returns a
    // value.
    EXPECT_EQ(recs.size(), count);
    R r{};
    if (!recs.empty() && recs[0].size() >= sizeof(R)) std::memcpy(&r, recs[0].data(), sizeof(R));
    return r;
}

// The two legs a combination or close-position record names: each leg's
// open-interest integer, order number, OMID and OID.
using Legs = std::tuple<int, std::string, std::string, std::string, int, std::string, std::string, std::string>;
// Works for both record types because they name their leg fields alike. Turning the character
// arrays into strings makes the tuples compare text and not addresses.
template <class R>
Legs LegsOf(const R& r)
{
    return {r.nOI1, r.szOrderNo1, r.szOMID1, r.szOID1, r.nOI2, r.szOrderNo2, r.szOMID2, r.szOID2};
}

TEST_F(BuilderTest, CombinationRecordCarriesBothLegsOfTheRightOrders)
{
    // One option combination position: its own two legs.
    OrderList combo{Position(Futures(), NX_DEAL_OPTION_M, "TXO23000A7/TXO23100A7.TF", 5, 71, 72, "a")};
    ASSERT_EQ(Build(AUTH_COMBINE, combo).first, BUILD_OK);
    auto c = FirstRecord<NXP_TFX_COMORDER_INFO>(1);
    EXPECT_EQ(c.nKind, 1);
    EXPECT_EQ(c.nVol, 5);
    // A combination position already holds two legs, so both come from the one order: 71 and 72.
    EXPECT_EQ(LegsOf(c), (Legs{71, "Na", "OMa", "OIa", 72, "Ma", "OM2a", "OI2a"}));

    // Two option positions: the first leg of each, for the smaller volume.
    OrderList pair{Position(Futures(), NX_DEAL_OPTION, "TXO23000A7.TF", 4, 11, 12, "b"),
                   Position(Futures(), NX_DEAL_OPTION, "TXO23000M7.TF", 3, 21, 22, "c")};
    ASSERT_EQ(Build(AUTH_COMBINE, pair).first, BUILD_OK);
    // There is one record per order, hence 2, and the combination is described in the first.
    c = FirstRecord<NXP_TFX_COMORDER_INFO>(2);
    EXPECT_EQ(c.nKind, 3);
    EXPECT_EQ(c.nVol, 3);
    // The second leg is 21, the first leg of the other position, and not 12, the second integer of
    // the same one.
    EXPECT_EQ(LegsOf(c), (Legs{11, "Nb", "OMb", "OIb", 21, "Nc", "OMc", "OIc"}));
}

TEST_F(BuilderTest, ClosePositionRecordCarriesSymbolLegsAndMarket)
{
    OrderList one{Position(Futures(), NX_DEAL_FUTURE, "TXFA7.TF", 6, 31, 32, "d")};
    ASSERT_EQ(Build(AUTH_CLOSE_POSITION, one).first, BUILD_OK);
    auto r = FirstRecord<NXP_TFX_CLOSEDPOS_INFO>(1);
    EXPECT_STREQ(r.szSymbol, "TXFA7.TF");
    EXPECT_EQ(r.nVol, 6);
    // One order: no second leg.
    EXPECT_EQ(LegsOf(r), (Legs{31, "Nd", "OMd", "OId", 0, "", "", ""}));
    EXPECT_EQ(r.nMarket, 0);

    OrderList two{Position(Futures(), NX_DEAL_OPTION, "TXO23000A7.TF", 2, 41, 42, "e"),
                  Position(Futures(), NX_DEAL_OPTION, "TXO23000M7.TF", 5, 51, 52, "f")};
    ASSERT_EQ(Build(AUTH_CLOSE_POSITION, two).first, BUILD_OK);
    r = FirstRecord<NXP_TFX_CLOSEDPOS_INFO>(2);
    EXPECT_STREQ(r.szSymbol, "TXO23000A7.TF");
    EXPECT_EQ(r.nVol, 2);
    // With two orders, each gives its first leg, as in a combination, while the symbol above is
    // the first order's.
    EXPECT_EQ(LegsOf(r), (Legs{41, "Ne", "OMe", "OIe", 51, "Nf", "OMf", "OIf"}));
    EXPECT_EQ(r.nMarket, 1);

    // The market byte of each futures deal.
    const std::pair<NX_DEAL, int> markets[] = {
        {NX_DEAL_FUTURE, 0}, {NX_DEAL_OPTION, 1}, {NX_DEAL_OPTION_M, 2}, {NX_DEAL_FUTURE_M, 3}};
    for (auto [deal, market] : markets) {
        // The symbol stays the same for all four deals, so the market can only come from the deal
        // type.
        OrderList l{Position(Futures(), deal, "TXFA7.TF", 1, 1, 1, "g")};
        ASSERT_EQ(Build(AUTH_CLOSE_POSITION, l).first, BUILD_OK);
        EXPECT_EQ(FirstRecord<NXP_TFX_CLOSEDPOS_INFO>(1).nMarket, market) << deal;
    }
}

TEST_F(BuilderTest, ConditionalCancelsOnlyForActionOne)
{
    COrder* o = Stock();
    o->strOID = "IO-1";
    OrderList list{o};
    request.Release();
    // A new order has no conditional cancel, so nothing is built and the request pointer can be
    // passed again without a release.
    EXPECT_EQ(BuildIOrderCancelRequest(AUTH_NEW, obj, list, &request, 0), BUILD_NONE);
    EXPECT_EQ(BuildIOrderCancelRequest(AUTH_CANCEL, obj, list, &request, 0), BUILD_OK);
    EXPECT_EQ(vx::nxsim::Sim().Requests().back().kind, "IMultiCancelOrder");
    request.Release();
    OrderList fut{Futures()};
    EXPECT_EQ(BuildIOrderCancelRequest(AUTH_CANCEL, obj, fut, &request, 0), BUILD_OK);
    EXPECT_EQ(vx::nxsim::Sim().Requests().back().kind, "TFXIMultiCancelOrder");
    request.Release();
    OrderList hk{Oversea()};
    // Overseas orders have no conditional cancel request and are refused by their deal, while
    // stock and futures each have their own kind.
    EXPECT_EQ(BuildIOrderCancelRequest(AUTH_CANCEL, obj, hk, &request, 0), BUILD_BAD_DEAL);
}

TEST_F(BuilderTest, TheAccountRecordKeepsTheOrdersIdsWhenTheServiceLacksTheAccount)
{
    NXP_ACCOUNT_INFO acc{};
    // An account the service does not know is no failure: id and key come from the arguments, the
    // password from the login, and the user fields stay empty.
    EXPECT_EQ(deal->BuildRequestAccInfo(obj, acc, "ZZ9", "ZZ9-KEY", "5", -1), 1);
    EXPECT_STREQ(acc.szAccID, "ZZ9");
    EXPECT_STREQ(acc.szAccKey, "ZZ9-KEY");
    EXPECT_STREQ(acc.szPassword, "loginpw");
    EXPECT_STREQ(acc.szUserID, "");
    EXPECT_STREQ(acc.szSSID, "");
    EXPECT_STREQ(acc.szSID, "");

    // Without a login password the record cannot be made, and the send says so.
    svc->login.szPassword[0] = 0;
    EXPECT_EQ(deal->BuildRequestAccInfo(obj, acc, "A1", "K", "5", -1), 0);
    // Must exist before the send, so that it catches the message box the failure brings up.
    vx::UiScript ui;
    OrderList list{Stock()};
    ITSRequest* raw = nullptr;
    EXPECT_EQ(deal->SendOrderPrepareRequest(list, "", 0, &raw, AUTH_NEW, hostWnd, 0), 0);
    CComPtr<ITSRequest> held;
    // Attach takes over the reference the call handed out without adding another, so it is
    // released exactly once; an empty pointer does no harm.
    held.Attach(raw);
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(u8"下單錯誤 (交易帳號錯誤)")}));
}

// The request step asks for the overseas server channel when the first order
// is an overseas one, the domestic one otherwise.
TEST_F(BuilderTest, TheRequestStepTakesTheOverseasChannelForOverseasOrders)
{
    struct Case {
        const char* what;
        bool overseasFirst;
        AUTH_OPTION action;
        int channel;
    };
    const Case cases[] = {
        {"overseas new", true, AUTH_MULTI_NEW, NXP_CHANNEL_OVERSEA},
        {"overseas cancel", true, AUTH_MULTI_CANCEL, NXP_CHANNEL_OVERSEA},
        {"stock new", false, AUTH_MULTI_NEW, NXP_CHANNEL_STOCK},
        {"stock cancel", false, AUTH_MULTI_CANCEL, NXP_CHANNEL_STOCK},
    };
    for (const Case& c : cases) {
        COrder* first = c.overseasFirst ? Oversea() : Stock();
        // The second order is of the other market, so a choice made from any order but the first
        // would give the wrong channel.
        COrder* second = c.overseasFirst ? Stock() : Oversea();
        // Different keys put the two orders into separate groups of the same multi-account
        // request.
        SetOrderGroupKey(*first, 0);
        SetOrderGroupKey(*second, 1);
        OrderList list{first, second};
        ITSRequest* raw = nullptr;
        const size_t before = vx::nxsim::Sim().Requests().size();
        deal->SendOrderPrepareRequest(list, "", 0, &raw, c.action, hostWnd, 0);
        CComPtr<ITSRequest> held;
        held.Attach(raw);
        auto& log = vx::nxsim::Sim().Requests();
        // Also guards the index below, which is valid only if this call added a request; the entry
        // at the old size is the first one it added.
        ASSERT_GT(log.size(), before) << c.what;
        EXPECT_EQ(log[before].channel, c.channel) << c.what;
    }
}

}  // namespace
