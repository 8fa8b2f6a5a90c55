// The send-and-wait dialog's reading rules for single and multi-order answers,
// on answer views shaped as the proxy hands them out.
#include "WaitTestEnv.h"

#include "confirm/AuthWaitParser.h"

#include <cstdio>
#include <cstring>
#include <vector>

using namespace waittest;

namespace {

// A typed answer view: records with their outcomes, as the proxy's views give them.
template <class R>
class View : public ITSResultRecords<R> {
public:
    // The outcome is held twice: rec.nAccepted and rec's own code and text travel inside the
    // record, while accepted, code and message answer the view's methods. A test fills the side
    // its reader is expected to use.
    struct Row {
        R rec{};
        bool accepted = true;
        std::string code, message;
    };
    std::vector<Row> rows;
    // Makes GetRecord return null for each index while GetCount and IsAccepted still answer from
    // rows, giving an accepted answer that has no record.
    bool noRecords = false;

    // The returned reference points into rows, so a further Add may move the row and leave the
    // reference dangling. Finish filling one row before adding the next.
    Row& Add(const char* orderNo, int value, bool accepted = true)
    {
        Row r;
        std::snprintf(r.rec.szOrderNo, sizeof r.rec.szOrderNo, "%s", orderNo);
        r.rec.nValue = value;
        r.rec.nAccepted = accepted ? 1 : 0;
        r.accepted = accepted;
        rows.push_back(r);
        return rows.back();
    }
    // The counts are fixed and nothing is ever deleted, because the tests keep their views on the
    // stack and pass plain pointers to them.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    int GetCount() override { return static_cast<int>(rows.size()); }
    const R* GetRecord(int i) override
    {
        return noRecords || i < 0 || i >= GetCount() ? nullptr : &rows[static_cast<size_t>(i)].rec;
    }
    BOOL IsAccepted(int i) override { return i >= 0 && i < GetCount() && rows[static_cast<size_t>(i)].accepted; }
    // An index outside rows throws here and in GetMessage, whereas GetRecord gives null and
    // IsAccepted gives false for it.
    CString GetCode(int i) override { return rows.at(static_cast<size_t>(i)).code.c_str(); }
    CString GetMessage(int i) override { return rows.at(static_cast<size_t>(i)).message.c_str(); }
};

// The list holds pointers into store, so store is sized once in the constructor and must not grow
// afterwards. A copy of this struct would have a list that still points at the first one's orders.
struct Orders {
    std::vector<COrder> store;
    authwait::COrderList list;
    explicit Orders(int n) : store(static_cast<size_t>(n))
    {
        for (auto& o : store) list.Add(&o);
    }
    COrder& operator[](size_t i) { return store[i]; }
};

// Counts over all the recent lines, so a test clears them first to count just its own.
int ParseLines()
{
    int n = 0;
    for (const auto& line : LogMgr()->RecentLines())
        if (line.find("\tCAuthWait\tCHECK_PARSE\t") != std::string::npos) ++n;
    return n;
}

}  // namespace

class ParserTest : public WaitEnv {};

TEST_F(ParserTest, OneFuturesOrderAcceptedGivesItsKindAndImports)
{
    Orders o(1);
    View<NXP_TFX_ORDER> one;
    one.Add("F0001", 1);
    // Starting at -1 shows that the reader really writes the kind, here 1 for the futures record
    // type.
    int kind = -1;
    EXPECT_EQ(authwait::ReadNewOrders<NXP_TFX_ORDER>(o.list, &one, nullptr, &kind), 1);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(o[0].strOrderNo, "F0001");
    EXPECT_EQ(o[0].dwOFT & 0x01u, 0x01u);

    // Refused in its record: marked with the record's message and code.
    Orders r(1);
    View<NXP_ORDER> refused;
    auto& row = refused.Add("", 0, false);
    // Code and text are set in the record only and the row's own stay empty, so the expected "bad
    // symbol(8101)" can come from nowhere but the record.
    std::strcpy(row.rec.szCode, "8101");
    std::strcpy(row.rec.szMessage, "bad symbol");
    EXPECT_EQ(authwait::ReadNewOrders<NXP_ORDER>(r.list, &refused, nullptr, &kind), 0);
    EXPECT_EQ(r[0].dwOFT & 0x80u, 0x80u);
    EXPECT_EQ(r[0].strActionDesc, "bad symbol(8101)");
}

TEST_F(ParserTest, MultiAnswerMarksTheRefusedOrderAndStillReadsTheAnswer)
{
    LogMgr()->ClearRecentLines();
    Orders o(2);
    View<NXP_ORDER> multi;
    multi.Add("A0001", 0);
    auto& second = multi.Add("", 0, false);
    second.code = "X";
    second.message = "M";
    int kind = -1;
    // With the single view null, the reader goes through the multi view. One acceptance out of two
    // is enough for a return of 1, so callers must look at each order's flags for its own outcome.
    EXPECT_EQ(authwait::ReadNewOrders<NXP_ORDER>(o.list, nullptr, &multi, &kind), 1);
    EXPECT_EQ(o[0].strOrderNo, "A0001");
    EXPECT_EQ(o[0].dwOFT & 0x80u, 0u);
    EXPECT_EQ(o[1].dwOFT & 0x80u, 0x80u);
    // Here the text comes from the view's GetMessage and GetCode, since the record's szMessage and
    // szCode were left empty.
    EXPECT_EQ(o[1].strActionDesc, "M(X)");
    EXPECT_EQ(kind, 0);
    EXPECT_EQ(ParseLines(), 1);
    bool indexOne = false;
    // The number after # counts from zero, so #1 is the second order, the refused one.
    for (const auto& line : LogMgr()->RecentLines()) indexOne |= line.find("CHECK_PARSE\t#1 M(X)") != std::string::npos;
    EXPECT_TRUE(indexOne);
}

TEST_F(ParserTest, AnswerCountsThatDoNotMatchTheOrdersStayInsideTheList)
{
    LogMgr()->ClearRecentLines();
    Orders two(2);
    View<NXP_ORDER> three;
    three.Add("A1", 0);
    three.Add("A2", 0);
    three.Add("A3", 0);
    int kind = 0;
    // Answers are matched to orders by position: A1 and A2 fill the two orders, and A3 has no
    // order to go to and must not be written past the end of the list.
    EXPECT_EQ(authwait::ReadNewOrders<NXP_ORDER>(two.list, nullptr, &three, &kind), 1);
    EXPECT_EQ(two[1].strOrderNo, "A2");
    EXPECT_EQ(ParseLines(), 1);  // the surplus answer is noted

    Orders three2(3);
    View<NXP_ORDER> one;
    one.Add("A1", 0);
    // One answer for three cancels marks the first order with 0x40. The other two get the text for
    // an unknown state, as the answer proves neither success nor refusal for them.
    EXPECT_EQ(authwait::ReadCancelOrders<NXP_ORDER>(three2.list, &one, &kind), 1);
    EXPECT_EQ(three2[0].dwOFT & 0x40u, 0x40u);
    EXPECT_EQ(Utf8(three2[1].strActionDesc), U8(u8"狀態不明，請查詢委託"));
    EXPECT_EQ(Utf8(three2[2].strActionDesc), U8(u8"狀態不明，請查詢委託"));
}

TEST_F(ParserTest, RefusedSingleCancelAndChangeAreMarkedWithoutALogLine)
{
    LogMgr()->ClearRecentLines();
    Orders c(1);
    View<NXP_ORDER> cancel;
    auto& row = cancel.Add("", 0, false);
    row.code = "8202";
    row.message = "nothing left";
    int kind = 0;
    EXPECT_EQ(authwait::ReadCancelOrders<NXP_ORDER>(c.list, &cancel, &kind), 0);
    EXPECT_EQ(c[0].strActionDesc, "nothing left(8202)");
    // A refused order in a multi answer leaves a log line, but a single one is told only through
    // its order's text and flag.
    EXPECT_EQ(ParseLines(), 0);

    Orders ch(1);
    View<NXP_TFX_ORDER> change;
    auto& crow = change.Add("", 0, false);
    // The code stays empty, so the text is expected as "refused" alone, without a pair of brackets
    // after it.
    crow.message = "refused";
    EXPECT_EQ(authwait::ReadChangeOrder<NXP_TFX_ORDER>(ch.list, &change, &kind), 0);
    EXPECT_EQ(ch[0].strActionDesc, "refused");
    EXPECT_EQ(ch[0].dwOFT & 0x80u, 0x80u);

    // An accepted change without a record is not read and not marked.
    Orders nr(1);
    View<NXP_ORDER> norec;
    norec.Add("", 0);
    norec.noRecords = true;
    // A return of 0 therefore does not by itself mean a refusal; the 0x80 flag tells the two
    // apart.
    EXPECT_EQ(authwait::ReadChangeOrder<NXP_ORDER>(nr.list, &norec, &kind), 0);
    EXPECT_EQ(nr[0].dwOFT & 0x80u, 0u);
}

TEST_F(ParserTest, DispatchGivesNothingForActionsWithoutAParser)
{
    Orders o(1);
    CAuthWaitParser parser(o.list);
    int kind = 0;
    // The result pointer is null in each call of this test, so ParseResult has to come back with 0
    // without reaching through it.
    for (AUTH_OPTION a : {AUTH_QUERY, AUTH_QUERY_WISDOM, AUTH_REPLACE_PRICE, AUTH_NONE})
        EXPECT_EQ(parser.ParseResult(a, 0, CComPtr<ITSResult>(), &kind), 0) << a;
    o[0].eType = static_cast<NX_DEAL>(7);
    EXPECT_EQ(parser.ParseResult(AUTH_NEW, 0, CComPtr<ITSResult>(), &kind), 0);
    // With no orders there is no first order to take a product type from, and the parser must
    // return 0 before it looks for one.
    authwait::COrderList empty;
    CAuthWaitParser none(empty);
    EXPECT_EQ(none.ParseResult(AUTH_NEW, 0, CComPtr<ITSResult>(), &kind), 0);
}
