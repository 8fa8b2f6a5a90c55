// The result parsers on the simulated broker's answers: per-order outcomes,
// refusals written into the orders, surplus records, multi-account groups and
// the query caches.
#include "TradeCenterEnv.h"

#include "frame/LibEntry.h"
#include "requests/ResultParser.h"
#include "vxutil/VxLogMgr.h"
#include "win/MessageLoop.h"

#include <cstring>

using namespace tctest;

namespace {

// Keeps sending and parsing apart: Answer returns the broker's result, and the test hands it to a
// parser with a list of its own. That list may hold the sent orders, other orders, fewer of them
// or none. The lists hold plain pointers to the test's local orders, so the orders must outlive
// the parse.
class ParserTest : public TradeCenterEnv
{
protected:
    void SetUp() override
    {
        TradeCenterEnv::SetUp();
        ASSERT_TRUE(NXPGetTSObject("TS1", &obj, nullptr));
        // LogLinesWith counts over the recent lines, so lines from the set-up must not be among
        // them.
        if (LogMgr()) LogMgr()->ClearRecentLines();
    }
    void TearDown() override
    {
        // The object is let go while the environment that supplied it still exists.
        obj.Release();
        TradeCenterEnv::TearDown();
    }
    // Sends a request and pumps messages before fetching the result, so that the answer's notice
    // is handled first. A null request gives a null result. The checks here and in Answer are
    // EXPECT because the ASSERT forms cannot be used in a function that returns a value.
    CComPtr<ITSResult> Run(CComPtr<ITSRequest> req)
    {
        CComPtr<ITSResult> res;
        if (!req) return res;
        NXP_NOTIFYPARAM notify{host, NXP_WM_NOTIFY, 7};
        EXPECT_GE(req->Send(&notify), 0);
        vx::PumpMessages();
        req->GetResult(&res);
        return res;
    }
    // The answer to the orders sent for the action, built as the test preparer does.
    CComPtr<ITSResult> Answer(std::vector<COrder*> orders, AUTH_OPTION action)
    {
        COrderList arr;
        for (COrder* o : orders) arr.Add(o);
        CComPtr<ITSRequest> req;
        EXPECT_TRUE(Prepare(arr, action, nullptr, req, 0));
        return Run(req);
    }
    static void Fill(COrderList& arr, std::vector<COrder*> orders)
    {
        for (COrder* o : orders) arr.Add(o);
    }
    int LogLinesWith(const char* text) const
    {
        // Counts matching lines, not matches: a line holding the text twice adds one. Without a
        // log manager the count is 0.
        int n = 0;
        if (LogMgr())
            for (const auto& l : LogMgr()->RecentLines()) n += l.find(text) != std::string::npos;
        return n;
    }
    CComPtr<ITSObject> obj;
};

TEST_F(ParserTest, NewOrdersTakeTheirAnswerOrTheirRefusal)
{
    COrder bad = StockOrder(1000, "ZZZZ");
    auto res = Answer({&bad}, AUTH_NEW);
    COrderList one;
    Fill(one, {&bad});
    int value = -1;
    EXPECT_EQ(ParseOrderResult(AUTH_NEW, &one, res, &value), 0);
    // Throughout these tests bit 0x80 goes with a refused order, 0x01 with an accepted new order
    // and 0x40 with an accepted delete.
    EXPECT_TRUE(bad.dwOFT & 0x80);
    EXPECT_EQ(bad.strActionDesc, CString("商品代碼錯誤(8101)"));
    EXPECT_EQ(LogLinesWith("CHECK_PARSE"), 0);

    COrder a = StockOrder(), b = StockOrder(1000, "ZZZZ");
    res = Answer({&a, &b}, AUTH_NEW);
    COrderList two;
    Fill(two, {&a, &b});
    // One refusal is enough for 0 here, although a was accepted and took its order number. The
    // return value alone therefore does not tell which orders went through; the flags of each
    // order do.
    EXPECT_EQ(ParseOrderResult(AUTH_NEW, &two, res, &value), 0);
    EXPECT_EQ(a.strOrderNo, CString("A0001"));
    EXPECT_TRUE(a.dwOFT & 0x01);
    EXPECT_TRUE(b.dwOFT & 0x80);
    EXPECT_EQ(LogLinesWith("#1 "), 1);

    // A view of another request's answer, and an empty list, leave the orders be.
    COrder f = FutOrder();
    COrderList fut;
    Fill(fut, {&f});
    EXPECT_EQ(ParseOrderResult(AUTH_NEW, &fut, res, &value), 0);
    // Mask 0x81 covers both outcomes, so f is marked neither accepted nor refused by an answer to
    // stock orders.
    EXPECT_EQ(f.dwOFT & 0x81, 0u);
    COrderList none;
    EXPECT_EQ(ParseOrderResult(AUTH_NEW, &none, res, &value), 0);
    EXPECT_EQ(ParseOrderResult(AUTH_NONE, &two, res, &value), 0);
}

TEST_F(ParserTest, DeletesAndChangesReadEachOrdersOutcome)
{
    COrder f1 = FutOrder(), f2 = FutOrder();
    // Puts f1 in the book so that the delete below can find it. This answer is not parsed, so the
    // number is set by hand: A0001 is what the first accepted order gets.
    Answer({&f1}, AUTH_NEW);
    f1.strOrderNo = "A0001";
    f2.strOrderNo = "A0099";  // not in the book: refused
    auto res = Answer({&f1, &f2}, AUTH_CANCEL);
    COrderList two;
    Fill(two, {&f1, &f2});
    // Unlike a new-order answer, a delete answer with one success and one refusal gives 1; the
    // single refused delete further down gives 0.
    EXPECT_EQ(ParseOrderResult(AUTH_CANCEL, &two, res, nullptr), 1);
    EXPECT_TRUE(f1.dwOFT & 0x40);
    EXPECT_TRUE(f2.dwOFT & 0x80);
    COrder f3 = FutOrder();
    f3.strOrderNo = "A0099";
    res = Answer({&f3}, AUTH_CANCEL);
    COrderList one;
    Fill(one, {&f3});
    EXPECT_EQ(ParseOrderResult(AUTH_CANCEL, &one, res, nullptr), 0);

    // A refused change is a refusal.
    COrder s = StockOrder();
    s.strOrderNo = "A7777";
    s.nVolUserCancel = 1000;
    res = Answer({&s}, AUTH_CHANGE_VOL);
    COrderList change;
    Fill(change, {&s});
    EXPECT_EQ(ParseOrderResult(AUTH_CHANGE_VOL, &change, res, nullptr), 0);
    EXPECT_TRUE(s.dwOFT & 0x80);
    EXPECT_EQ(s.strActionDesc, CString("查無此委託(8201)"));

    // Price changes of emerging-board and overseas orders have no parser.
    COrder e = StockOrder(), hk = StockOrder();
    e.eType = NX_DEAL_EMERGE;
    hk.eType = NX_DEAL_HK;
    COrderList le, lh;
    Fill(le, {&e});
    Fill(lh, {&hk});
    // The result passed is still that of the refused volume change, so a parser that read it could
    // mark e as refused.
    EXPECT_EQ(ParseOrderResult(AUTH_CHANGE_PRICE, &le, res, nullptr), 0);
    EXPECT_EQ(ParseOrderResult(AUTH_CHANGE_PRICE, &lh, res, nullptr), 0);
    EXPECT_EQ(e.dwOFT & 0x80, 0u);
}

// An answer with fewer records than orders: the orders it says nothing of may
// be live, and say so; a new-order answer of that kind is not a parsed one.
TEST_F(ParserTest, OrdersMissingFromAShortAnswerAreOfUnknownState)
{
    vx::nxsim::Answer shortAnswer;
    // Three orders then get two records. The last one is left out, so a and b have an outcome of
    // their own and d has none.
    shortAnswer.dropRecords = 1;
    struct Case {
        const char* name;
        AUTH_OPTION action;
        int parsed;
    };
    const Case cases[] = {{"NewMultiOrder", AUTH_NEW, 0}, {"DelMultiOrderAll", AUTH_CANCEL, 1}};
    for (const Case& c : cases) {
        Sim().SetAnswer(c.name, shortAnswer);
        COrder a = StockOrder(), b = StockOrder(), d = StockOrder();
        // A delete needs orders that are in the book, so three are placed first and their answer
        // is parsed to get the numbers that a, b and d then carry.
        if (c.action == AUTH_CANCEL) {
            COrder n1 = StockOrder(), n2 = StockOrder(), n3 = StockOrder();
            Sim().SetAnswer(c.name, vx::nxsim::Answer{});
            auto booked = Answer({&n1, &n2, &n3}, AUTH_NEW);
            COrderList made;
            Fill(made, {&n1, &n2, &n3});
            ParseOrderResult(AUTH_NEW, &made, booked, nullptr);
            a.strOrderNo = n1.strOrderNo;
            b.strOrderNo = n2.strOrderNo;
            d.strOrderNo = n3.strOrderNo;
            Sim().SetAnswer(c.name, shortAnswer);
        }
        auto res = Answer({&a, &b, &d}, c.action);
        COrderList three;
        Fill(three, {&a, &b, &d});
        EXPECT_EQ(ParseOrderResult(c.action, &three, res, nullptr), c.parsed) << c.name;
        EXPECT_EQ(a.dwOFT & 0x80, 0u) << c.name;
        EXPECT_TRUE(a.strActionDesc.IsEmpty()) << c.name;
        EXPECT_EQ(d.dwOFT & 0x80, 0u) << c.name;
        EXPECT_EQ(d.strActionDesc, CString("狀態不明，請查詢委託")) << c.name;
        EXPECT_TRUE(IsStateUnknown(&d)) << c.name;
        // Restores the full answer. A short one left on NewMultiOrder would also hit the booking
        // step of the delete case, and n3 would have no number to pass on to d.
        Sim().SetAnswer(c.name, vx::nxsim::Answer{});
    }
}

TEST_F(ParserTest, MultiAccountAnswersAreReadAcrossGroupsAndBoundedByTheOrders)
{
    CComPtr<ITSRequest> multi;
    ASSERT_TRUE(NXPRequest_MIXNewRequest(obj, &multi, NXP_CHANNEL_DOMESTIC));
    COrder a = StockOrder(), b = StockOrder(1000, "ZZZZ"), f = FutOrder();
    NXP_NEWORDER_INFO stock[2];
    a.ExportNewOrderReqData(stock[0]);
    b.ExportNewOrderReqData(stock[1]);
    NXP_TFX_NEWORDER_INFO fut[1];
    f.ExportNewOrderReqData(fut[0]);
    NXP_ACCOUNT_INFO acc1{}, acc2{};
    NXPSetText(acc1.szAccID, "A1");
    NXPSetText(acc2.szAccID, "A2");
    // The last argument is the group: the two stock orders go into group 0 under the first
    // account, the futures order into group 1 under the second.
    ASSERT_TRUE(NXPRequest_MultiOrderX(obj, multi, 2, stock, &acc1, 0));
    ASSERT_TRUE(NXPRequest_TFXMultiOrderX(obj, multi, 1, fut, &acc2, 1));
    EXPECT_EQ(multi->GetGroupCount(), 2);
    auto res = Run(multi);
    ASSERT_TRUE(res);
    COrderList all;
    // The order of this list matters: records are matched group after group, so a and b take those
    // of group 0 and f takes the one of group 1.
    Fill(all, {&a, &b, &f});
    EXPECT_EQ(ParseOrderResult(AUTH_MULTI_NEW, &all, res, nullptr), 1);
    EXPECT_TRUE(a.dwOFT & 0x01);
    EXPECT_TRUE(b.dwOFT & 0x80);
    EXPECT_TRUE(f.dwOFT & 0x01);
    // The refused b uses up no number: a has A0001, so f gets A0002.
    EXPECT_EQ(f.strOrderNo, CString("A0002"));

    // Fewer orders than records: the parser stops at the last order and says so.
    COrder x = StockOrder(), y = StockOrder();
    COrderList shortList;
    Fill(shortList, {&x, &y});
    // Three records meet two orders. The result is 0, yet x and y have already taken the first two
    // outcomes, acceptance and refusal. Parsing does not use up the result, so the same one can be
    // read again.
    EXPECT_EQ(ParseOrderResult(AUTH_MULTI_NEW, &shortList, res, nullptr), 0);
    EXPECT_TRUE(x.dwOFT & 0x01);
    EXPECT_TRUE(y.dwOFT & 0x80);
    EXPECT_EQ(LogLinesWith("the rest is not read"), 1);
}

TEST_F(ParserTest, PositionAnswersAreReadNotAssumed)
{
    NXP_TFX_CLOSEDPOS_INFO rec{};
    CComPtr<ITSRequest> req;
    ASSERT_TRUE(NXPRequest_TFXClosedPos(obj, &req, 1, &rec));  // no volume: refused
    auto res = Run(req);
    COrder f = FutOrder();
    COrderList one;
    Fill(one, {&f});
    EXPECT_EQ(ParseOrderResult(AUTH_CLOSE_POSITION, &one, res, nullptr), 0);
    EXPECT_TRUE(f.dwOFT & 0x80);
    rec.nVol = 2;
    // The address operator of CComPtr expects an empty pointer, so the first request is released
    // before the variable is filled again.
    req.Release();
    ASSERT_TRUE(NXPRequest_TFXClosedPos(obj, &req, 1, &rec));
    res = Run(req);
    COrder g = FutOrder();
    COrderList ok;
    Fill(ok, {&g});
    EXPECT_EQ(ParseOrderResult(AUTH_CLOSE_POSITION, &ok, res, nullptr), 1);
    EXPECT_EQ(ParseOrderResult(AUTH_COMBINE, &ok, res, nullptr), 0);  // not a combination's answer
}

TEST_F(ParserTest, QueryRowsReplaceEntriesOfTheSameKey)
{
    COrder a = StockOrder();
    Answer({&a}, AUTH_NEW);
    ASSERT_TRUE(Sim().Fill("TS1", "A0001", 1000, 1065));
    ASSERT_TRUE(Sim().Fill("TS1", "A0001", 1000, 1066));
    // The same fill twice: one entry, the later row.
    Sim().Services()[0]->book.fills.push_back(Sim().Services()[0]->book.fills.back());
    // The book now has three rows, at 1065, 1066 and 1070, and the last two are the same fill
    // apart from the price.
    Sim().Services()[0]->book.fills.back().price = 1070;
    NXP_QUERY_INFO q{};
    CComPtr<ITSRequest> req;
    ASSERT_TRUE(NXPRequest_QueryMatch(obj, &req, &q));
    auto res = Run(req);
    CMapStringToPtr cache;
    EXPECT_EQ(DoStockQueryMatch(res, &cache), 1);
    // Three rows make two entries, as the third row has the key of the second and takes its place.
    // The log line checked below still counts all 3 rows.
    EXPECT_EQ(cache.GetCount(), 2);
    void* p = nullptr;
    ASSERT_TRUE(cache.Lookup("0-2330.TW-A0001-M0002", p));
    EXPECT_DOUBLE_EQ(static_cast<COrder*>(p)->fPrice, 1070);
    EXPECT_EQ(LogLinesWith("recsize=[3]"), 1);
    EXPECT_EQ(DoStockQueryOrder(res, &cache), 0);  // an answer of another query
    EXPECT_EQ(DoStockQueryMatch(res, nullptr), 0);
    // The map holds untyped pointers and does not delete what they point to, so the test frees the
    // orders. GetNextAssoc has already moved on when an order is deleted, and the map itself is
    // not changed.
    POSITION pos = cache.GetStartPosition();
    while (pos) {
        CString k;
        cache.GetNextAssoc(pos, k, p);
        delete static_cast<COrder*>(p);
    }
}

}  // namespace
