// The deal manager's account queries, calendar page and margin calculators,
// run on the loaded library against the simulated broker and data service.
#include "LocalHttpServer.h"
#include "SendTestEnv.h"

#include "frame/LibEntry.h"
#include "orderbar/TradeBarCalender.h"
#include "qdproxy/QDSim.h"
#include "ridavuv/StockKey.h"
#include "strategy/StrategyObj.h"
#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSUserInfo.h"
#include "vxutil/HttpContent.h"
#include "vxutil/VxLogMgr.h"
#include "win/Big5.h"
#include "win/Wnd.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

using sendtest::U8;
using sendtest::Utf8;

// What a calendar popup was given when it ran.
struct Shown {
    // Counts calendar popups alone, so 0 also holds when some other dialog was opened and closed.
    int runs = 0;
    std::string html, title, note;
};

// Registers the same handler count times. The handler keeps a reference to shown, which therefore
// has to outlive the dialogs it watches.
void WatchPopups(vx::UiScript& ui, Shown& shown, int count = 1)
{
    for (int i = 0; i < count; ++i) {
        ui.OnDialog([&shown](HWND h) {
            // A dialog of another class fails the cast and is not recorded, but it is still ended
            // below so that its modal call returns.
            if (auto* dlg = dynamic_cast<CTradeBarCalender*>(CWnd::FromHandle(h))) {
                ++shown.runs;
                shown.html = Utf8(dlg->GetHtmlText());
                char buf[512] = {};
                GetWindowTextA(h, buf, sizeof buf);
                shown.title = vx::big5::ToUtf8(buf);
                shown.note = sendtest::ItemText(h, CTradeBarCalender::IDC_NOTE);
            }
            EndDialog(h, IDOK);
        });
    }
}

// The user info, the cookies and the time-outs are shared by the whole process, not held by a
// fixture. They are therefore reset before each test and again after it, so that no test depends
// on which one ran earlier.
class Queries : public sendtest::SendEnv
{
protected:
    void SetUp() override
    {
        SendEnv::SetUp();
        vx::vxs::ResetUserInfo();
        vx::http::ClearCookies();
        // Shorter limits than the 5000 and 10000 that TearDown puts back.
        CGetHttpContent::SetTimeouts(2000, 3000);
    }
    void TearDown() override
    {
        vx::vxs::ResetUserInfo();
        vx::http::ClearCookies();
        CGetHttpContent::SetTimeouts(5000, 10000);
        // A test may have trusted its own server's certificate. The setting is static, so without
        // this line it would reach the tests that follow.
        CGetHttpContent::SetTrustedCertificates("");
        SendEnv::TearDown();
    }
    // The tests write their XML in UTF-8 while the service hands out Big5, so the text is
    // converted here once for all callers.
    void SetQuery(const std::string& name, const std::string& utf8Xml)
    {
        svc->queries[name] = vx::big5::FromUtf8(utf8Xml);
    }
    // Null when nothing has been asked yet. The pointer leads into the simulator's own list, so
    // fetch it after the call whose request is of interest and use it before the next one.
    const vx::nxsim::RequestRecord* LastRequest()
    {
        auto& log = vx::nxsim::Sim().Requests();
        return log.empty() ? nullptr : &log.back();
    }
};

// ---- quota popup --------------------------------------------------------------------

TEST_F(Queries, QuotaPopupMergesTheRowsInTenThousands)
{
    // The amounts are spread over two rows and must end up in one table. 123456789 / 10000 =
    // 12345.6789 is shown rounded as 12346, and 5000000 / 10000 as 500.
    SetQuery("eQueryQuota", "<Info><Data><Row eAmt=\"123456789\"/><Row mAmt=\"5000000\" sAmt=\"abc\"/></Data></Info>");
    vx::UiScript ui;
    Shown shown;
    WatchPopups(ui, shown);
    deal->DoQueryAmountDlg(hostWnd, &svc->accounts[0]);

    ASSERT_EQ(shown.runs, 1);
    EXPECT_NE(shown.html.find(U8(u8"可用電子交易額度</td><td>12346</td>")), std::string::npos) << shown.html;
    EXPECT_NE(shown.html.find(U8(u8"可用融資額度</td><td>500</td>")), std::string::npos);
    EXPECT_NE(shown.html.find(U8(u8"可用融券額度</td><td>0</td>")), std::string::npos);  // not a number: 0
    EXPECT_NE(shown.html.find(U8(u8"單位：萬元")), std::string::npos);
    EXPECT_EQ(shown.title, "A1-stock");
    EXPECT_EQ(shown.note, U8(u8"查詢時間：2026/12/28-10:00:00"));
    const auto* req = LastRequest();
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->kind, "MIXQueryData");
    EXPECT_EQ(req->name, "eQueryQuota");
    // The account travels beside the parameters rather than among them, which is why the list is
    // empty while accountSet is true.
    EXPECT_TRUE(req->params.empty());
    EXPECT_TRUE(req->accountSet);
    EXPECT_TRUE(ui.Boxes().empty());
}

// Two ways to fail are run under one script: first an answer that carries an error, then a null
// account. Each has to leave exactly one message box, and the popup handler registered for them
// must stay unused.
TEST_F(Queries, QuotaErrorOrMissingAccountShowsAMessageAndNoPopup)
{
    // The error row stands between two rows with good amounts, so neither an amount read before it
    // nor one read after it may bring the popup up.
    SetQuery("eQueryQuota", U8(u8"<Info><Data><Row eAmt=\"1\"/><Row errorMsg=\"帳號停用\"/><Row mAmt=\"2\"/></Data></Info>"));
    vx::UiScript ui;
    Shown shown;
    WatchPopups(ui, shown);
    deal->DoQueryAmountDlg(hostWnd, &svc->accounts[0]);
    // Without an account there is no answer to quote, so the box shows the bare sentence without
    // the part that gives the error message.
    deal->DoQueryAmountDlg(hostWnd, nullptr);
    EXPECT_EQ(shown.runs, 0);
    ASSERT_EQ(ui.Boxes().size(), 2u);
    EXPECT_EQ(ui.Boxes()[0].utf8, U8(u8"查詢額度帳號錯誤，錯誤訊息：帳號停用"));
    EXPECT_EQ(vx::big5::ToUtf8(ui.Boxes()[0].caption), Utf8(LoadResString(57344)));
    EXPECT_EQ(ui.Boxes()[1].utf8, U8(u8"查詢額度帳號錯誤"));
}

TEST_F(Queries, QuotaPopupShowsTheServicesAnswerWithNoCreditQuotaForACashAccount)
{
    // No answer set: the service answers from the account's own quotas.
    AccInfo& acc = svc->accounts[0];
    // The length is bounded by the field's size because the account number may fill the field and
    // leave no room for a terminator.
    const std::string id(acc.szAccID, strnlen(acc.szAccID, sizeof acc.szAccID));
    // In ten thousands these are 500, 300 and 120. The first is shown for both credit types, while
    // the margin and short amounts are shown as 0 when nCreditType is 0.
    svc->tradingQuota[id] = {"5000000", "3000000", "1200000"};
    struct Case {
        int credit;
        const char8_t *margin, *shortSale;
    } cases[] = {{0, u8"可用融資額度</td><td>0</td>", u8"可用融券額度</td><td>0</td>"},
                 {1, u8"可用融資額度</td><td>300</td>", u8"可用融券額度</td><td>120</td>"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.credit);
        acc.nCreditType = c.credit;
        vx::UiScript ui;
        Shown shown;
        WatchPopups(ui, shown);
        deal->DoQueryAmountDlg(hostWnd, &acc);
        ASSERT_EQ(shown.runs, 1);
        EXPECT_NE(shown.html.find(U8(u8"可用電子交易額度</td><td>500</td>")), std::string::npos) << shown.html;
        EXPECT_NE(shown.html.find(U8(c.margin)), std::string::npos) << shown.html;
        EXPECT_NE(shown.html.find(U8(c.shortSale)), std::string::npos) << shown.html;
        EXPECT_TRUE(ui.Boxes().empty());
    }
    // Set back before the copy is taken, so that the stranger below is a cash account too and
    // differs from this one in its number alone.
    acc.nCreditType = 0;

    // An account the service does not list is refused with the service's text.
    AccInfo stranger = acc;
    std::snprintf(stranger.szAccID, sizeof stranger.szAccID, "%s", "0000000");
    vx::UiScript ui;
    Shown shown;
    WatchPopups(ui, shown);
    deal->DoQueryAmountDlg(hostWnd, &stranger);
    EXPECT_EQ(shown.runs, 0);
    ASSERT_EQ(ui.Boxes().size(), 1u);
    EXPECT_EQ(ui.Boxes()[0].utf8, U8(u8"查詢額度帳號錯誤，錯誤訊息：查無此帳號"));
}

// ---- buying power ----------------------------------------------------------------------

TEST_F(Queries, BuyingPowerIsTheRowOfTheExactCurrency)
{
    // The last row names no currency, yet its 400 is what HKD is expected to give, not the 300 of
    // the row that does name HKD. The comparison is by exact case, so "usd" finds nothing although
    // a "USD" row exists.
    SetQuery("eHKBankBalance", "<Info><Data><Row Currency=\"TWD\" BuyingPower=\"100\"/>"
                               "<Row Currency=\"USD\" BuyingPower=\"200\"/><Row Currency=\"HKD\" BuyingPower=\"300\"/>"
                               "<Row BuyingPower=\"400\"/></Data></Info>");
    vx::UiScript ui;
    struct Case {
        const char* currency;
        const char* power;
    } cases[] = {{"USD", "200"}, {"usd", ""}, {"TWD", "100"}, {"HKD", "400"}, {"JPY", ""}};
    for (const auto& c : cases) EXPECT_EQ(deal->GetHKBuyPower(&svc->accounts[2], "", c.currency), CString(c.power)) << c.currency;
    const auto* req = LastRequest();
    ASSERT_NE(req, nullptr);
    EXPECT_EQ(req->kind, "MIXHKQueryData");
    EXPECT_EQ(req->name, "eHKBankBalance");
    EXPECT_EQ(req->params, (std::vector<std::string>{"", ""}));
    // A null account gives an empty text and, unlike the quota popup, no message box.
    EXPECT_EQ(deal->GetHKBuyPower(nullptr, "", "USD"), CString());
    EXPECT_TRUE(ui.Boxes().empty());
}

// ---- overseas pre-order warnings ------------------------------------------------------------

struct PeekDeal : CDealMgr {
    using CDealMgr::GetHKPreOrderWaringMsg;
};

TEST_F(Queries, PreOrderWarningsAreNumberedInTheirOrder)
{
    // Builds one footer item whose text sits under the element named by key. The numbers used
    // below are 10000 above the order types that the test runs: 10100 for type 100, 10101 for 101
    // and 10102 for 102.
    auto item = [](int id, const char* key, const char* text) {
        return "<Item FooterID='" + std::to_string(id) + "' Height='10'><" + key + "><Text>" + text + "</Text></" +
               key + "></Item>";
    };
    svc->sections["Remark"] = vx::big5::ToUtf16(vx::big5::FromUtf8(
        "<Remark>" + item(10100, "HKPreOrder", "HK") + item(10101, "HKPreOrderJP", "JP") +
        item(10102, "HKPreOrderUSA", "") + "</Remark>"));
    // The map is built from the section just set, so this call has to come after it and before the
    // first run.
    deal->BuildFooterMap("T1");
    // Makes one overseas order for each type given and returns the warnings for that list. The
    // types are plain numbers cast to NX_TT, which lets the test pass values that have no warning.
    auto run = [&](std::vector<int> types) {
        CDealMgr::COrderList list;
        for (int t : types) {
            COrder* o = Oversea();
            o->eTT = static_cast<NX_TT>(t);
            list.Add(o);
        }
        // The using declaration in PeekDeal makes the protected method nameable, while the pointer
        // to it keeps the base class's type. It can therefore be applied to deal, which need not
        // be a PeekDeal.
        CStringArray out;
        (deal->*&PeekDeal::GetHKPreOrderWaringMsg)(list, out);
        std::vector<std::string> texts;
        for (INT_PTR i = 0; i < out.GetSize(); ++i) texts.push_back(Utf8(out[i]));
        return texts;
    };
    // Type 100 occurs twice but its text comes out once. JP precedes HK although 100 was added
    // first, so the order of the warnings is not the order of the list.
    EXPECT_EQ(run({100, 101, 100}), (std::vector<std::string>{U8(u8"1．JP"), U8(u8"2．HK")}));
    // A single type gives its text without a number. In the next check 102 adds no line, yet the
    // remaining one is numbered "1．", so it is the types in the list that decide on numbering and
    // not the texts found.
    EXPECT_EQ(run({100}), (std::vector<std::string>{"HK"}));
    EXPECT_EQ(run({102, 101}), (std::vector<std::string>{U8(u8"1．JP")}));  // 102 has no text
    EXPECT_EQ(run({1, 99, 107}), (std::vector<std::string>{}));
}

// ---- calendar page --------------------------------------------------------------------------

TEST_F(Queries, CalendarPageIsFetchedWithTheKeyAndShowsTheBody)
{
    // The head holds a script so that the check on the popup can tell whether more than the body
    // element was taken over. The server answers one request, which is all that one call may send.
    querytest::LocalHttpServer server({200, "<html><head><script>x()</script></head><body>x</body></html>"});
    deal->SetQDWebHost(server.Origin().c_str());
    // Item 4 of the user info is where the calendar takes its key from: the same text has to
    // arrive at the server below.
    vx::vxs::SetUserInfo(4, "QDKEY42");
    vx::UiScript ui;
    Shown shown;
    WatchPopups(ui, shown);
    deal->DoCalendarDlg(hostWnd, "2330.TW");

    auto got = server.Requests();
    ASSERT_EQ(got.size(), 1u);
    // The symbol is split at its dot into two path segments, 2330 and TW, and appears once more in
    // one piece as SID.
    EXPECT_EQ(got[0].line, "GET /qds/13/1/2330/TW/getdbdatadebug.qdxml?SID=2330.TW&ST=1&a=8 HTTP/1.1");
    // The key goes out twice, once as a cookie and once in a header of its own.
    EXPECT_EQ(got[0].Header("Cookie"), "QD_COOKIE=QDKEY42");
    EXPECT_EQ(got[0].Header("QD-COOKIE"), "QDKEY42");
    ASSERT_EQ(shown.runs, 1);
    EXPECT_EQ(shown.html, Utf8(CTradeBarCalender::WrapPage("<body>x</body>")));
    EXPECT_TRUE(ui.Boxes().empty());
}

// The symbol holds characters that have a meaning in an address. Sent as they are, '/' would add a
// path segment, '?' would start the query early, '#' would cut off the rest and '&' would start
// another parameter.
TEST_F(Queries, CalendarAddressEncodesEveryPartOfTheSymbol)
{
    querytest::LocalHttpServer server({200, "<body>y</body>"});
    deal->SetQDWebHost(server.Origin().c_str());
    vx::vxs::SetUserInfo(4, "K");
    vx::UiScript ui;
    deal->DoCalendarDlg(hostWnd, "a/b?c=1#.T W&x");
    auto got = server.Requests();
    ASSERT_EQ(got.size(), 1u);
    // The split at the dot comes before the encoding: "a/b?c=1#" becomes one segment and "T W&x"
    // the next. In SID the dot stays as it is, and the space becomes %20 rather than a plus sign.
    EXPECT_EQ(got[0].line, "GET /qds/13/1/a%2Fb%3Fc%3D1%23/T%20W%26x/getdbdatadebug.qdxml?"
                           "SID=a%2Fb%3Fc%3D1%23.T%20W%26x&ST=1&a=8 HTTP/1.1");
}

// Both checks come before any page is fetched, and this test sets up no server. The loop runs with
// a good key, so its six refusals are due to the symbol alone; the two calls after it use a good
// symbol and fail on the key.
TEST_F(Queries, CalendarRefusesABadSymbolOrAMissingKey)
{
    vx::UiScript ui;
    Shown shown;
    // These handlers are here to count popups that ought not to open; the test expects none of
    // them to be used.
    WatchPopups(ui, shown, 3);
    vx::vxs::SetUserInfo(4, "K");
    // A market part of "." or ".." would be a dot segment of the address's path.
    for (const char* bad : {"", "2330", ".TW", "2330.", "2330..", "2330..."}) deal->DoCalendarDlg(hostWnd, bad);
    vx::vxs::ResetUserInfo();
    deal->DoCalendarDlg(hostWnd, "2330.TW");
    // A line break inside the key would end the header and start another one in the request, so
    // such a key is treated like a missing one.
    vx::vxs::SetUserInfo(4, "K\r\nX-Injected: 1");
    deal->DoCalendarDlg(hostWnd, "2330.TW");
    const std::string refusal = U8(u8"「未輸入股票代碼」或「輸入股號錯誤」");
    // Six refusals for the six symbols, then one box for the key that was reset and one for the
    // key with the line break.
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{refusal, refusal, refusal, refusal, refusal, refusal,
                                                        "Get QDKEY fail!!", "Get QDKEY fail!!"}));
    EXPECT_EQ(shown.runs, 0);
}

// In each case the request does reach the server, and the page is then discarded without a popup
// or a message box. The 404 reply carries a well-formed body, so there it is the status alone that
// rules the page out; the other three have status 200 and lack a complete body element.
TEST_F(Queries, CalendarFailuresShowNothing)
{
    vx::vxs::SetUserInfo(4, "K");
    struct Case {
        const char* what;
        querytest::LocalHttpServer::Reply reply;
    } cases[] = {
        {"not found", {404, "<body>x</body>"}},
        {"no body at all", {200, ""}},
        {"no body tags", {200, "<html>x</html>"}},
        {"no closing tag", {200, "<body>x"}},
    };
    for (const auto& c : cases) {
        // A new server for each case, since one built with the default limit answers a single
        // request and would drop the next case's.
        querytest::LocalHttpServer server(c.reply);
        deal->SetQDWebHost(server.Origin().c_str());
        vx::UiScript ui;
        Shown shown;
        WatchPopups(ui, shown);
        deal->DoCalendarDlg(hostWnd, "2330.TW");
        EXPECT_EQ(server.Requests().size(), 1u) << c.what;
        EXPECT_EQ(shown.runs, 0) << c.what;
        EXPECT_TRUE(ui.Boxes().empty()) << c.what;
    }
}

// The reply is held back for 1500 ms while the client's limits are 200 and 300 ms. Returning in
// under 1200 ms shows that the call gave up by itself and did not wait for the page; the gap above
// 300 leaves room for a slow machine.
TEST_F(Queries, CalendarRequestIsBoundedByItsTimeOut)
{
    vx::vxs::SetUserInfo(4, "K");
    CGetHttpContent::SetTimeouts(200, 300);
    // The delay applies to the reply, not to accepting the request. The server's own life of 3000
    // ms is longer than the delay, so it is not the server's end that cuts the call short.
    querytest::LocalHttpServer server({200, "<body>late</body>", 1500}, 1, 3000);
    deal->SetQDWebHost(server.Origin().c_str());
    vx::UiScript ui;
    Shown shown;
    WatchPopups(ui, shown);
    // The real monotonic clock is used here because the wait is on a real socket, unlike the
    // dialog tests below, which advance a simulated clock.
    const long long start = querytest::NowMs();
    deal->DoCalendarDlg(hostWnd, "2330.TW");
    EXPECT_LT(querytest::NowMs() - start, 1200);
    EXPECT_EQ(shown.runs, 0);
}

// The log lines of a tag written since the log was last cleared, in UTF-8.
std::vector<std::string> LogLinesOf(const char* tag)
{
    std::vector<std::string> out;
    // The tag has to stand between two tabs, so a longer tag that contains it, or a message that
    // merely mentions it, does not match.
    for (const std::string& line : LogMgr()->RecentLines())
        if (line.find(std::string("\t") + tag + "\t") != std::string::npos) out.push_back(vx::big5::ToUtf8(line));
    return out;
}

TEST_F(Queries, CalendarPageOverHttpsNeedsATrustedCertificate)
{
    vx::vxs::SetUserInfo(4, "K");
    // One answer is enough for both calls below: the refused handshake brings no request to the
    // server, so it does not use up the limit.
    querytest::LocalHttpServer server({200, "<body>x</body>"}, vx::wlsim::HttpServer::Tls{}, 1);
    ASSERT_FALSE(server.CertificatePem().empty());
    deal->SetQDWebHost(server.Origin().c_str());
    vx::UiScript ui;
    Shown shown;
    WatchPopups(ui, shown);
    // Emptied just before the call, so that the single line expected below can come from this call
    // alone.
    LogMgr()->ClearRecentLines();
    deal->DoCalendarDlg(hostWnd, "2330.TW");
    // Refused in the handshake: no request (and no key) reaches the server.
    EXPECT_EQ(shown.runs, 0);
    EXPECT_TRUE(server.Requests().empty());
    // The client may return from the failed handshake before the server has noted it, so the test
    // waits for the count to be reached before comparing it.
    EXPECT_TRUE(server.WaitForFailedHandshakes(1));
    EXPECT_EQ(server.FailedHandshakes(), 1);
    const auto lines = LogLinesOf("DoCalendarDlg");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Calendar page failed: SSL certificate problem"), std::string::npos) << lines[0];
    EXPECT_TRUE(ui.Boxes().empty());

    // The same server once its certificate is trusted.
    CGetHttpContent::SetTrustedCertificates(server.CertificatePem());
    // The popup handler registered at the start is still unused, because the first call opened
    // nothing; this call is the one that takes it.
    deal->DoCalendarDlg(hostWnd, "2330.TW");
    EXPECT_EQ(shown.runs, 1);
    ASSERT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(server.Requests()[0].Header("QD-COOKIE"), "K");
}

// Trusting a certificate and accepting the server's name are separate checks. The server called
// named is reached by address and by localhost and passes both. The server called other presents a
// certificate for wl.example, so fetching it by address fails even while that very certificate is
// trusted.
TEST(HttpContent, TrustedCertificatesStillCheckTheServersName)
{
    CGetHttpContent::SetTimeouts(2000, 3000);
    // Room for four answers on each server, more than the test expects, so a request that should
    // have been refused would be recorded and not dropped unseen.
    querytest::LocalHttpServer named({200, "ok"}, vx::wlsim::HttpServer::Tls{}, 4);
    querytest::LocalHttpServer other({200, "ok"}, vx::wlsim::HttpServer::Tls{{"wl.example"}}, 4);
    struct Case {
        const char* what;
        std::string trusted, url;
        const char* error;  // start of the reason; null: answered
    } cases[] = {
        {"by address", named.CertificatePem(), named.Origin() + "/p", nullptr},
        {"by host name", named.CertificatePem(), named.Origin("localhost") + "/p", nullptr},
        {"trust set back to the system's", "", named.Origin() + "/p", "SSL certificate problem"},
        {"another certificate trusted", other.CertificatePem(), named.Origin() + "/p", "SSL certificate problem"},
        {"trusted but for another name", other.CertificatePem(), other.Origin() + "/p",
         "SSL: no alternative certificate subject name matches"},
    };
    for (const Case& c : cases) {
        // Each call replaces the earlier trust and does not add to it: in the fourth case the
        // certificate of named, trusted two cases before, no longer counts.
        CGetHttpContent::SetTrustedCertificates(c.trusted);
        CGetHttpContent http;
        // The caller owns the file it is given, so it is put in a unique_ptr at once; null means
        // that the fetch failed and http holds the reason.
        std::unique_ptr<CHttpFile> file(http.GetHttpContent(c.url.c_str(), ""));
        EXPECT_EQ(file != nullptr, c.error == nullptr) << c.what;
        if (c.error) {
            // rfind with position 0 can match at the start alone, so this tests for a prefix. The
            // rest of the message is left open.
            EXPECT_EQ(http.GetLastError().rfind(c.error, 0), 0u) << c.what << ": " << http.GetLastError();
        }
    }
    // The two cases with a null error are the ones that got through; the three refused cases left
    // no request on either server.
    EXPECT_EQ(named.Requests().size(), 2u);
    EXPECT_TRUE(other.Requests().empty());
    // This test has no fixture to undo its settings, so it puts the static trust and time-outs
    // back itself.
    CGetHttpContent::SetTrustedCertificates("");
    CGetHttpContent::SetTimeouts(5000, 10000);
}

TEST(HttpContent, WithoutTheSystemsCertificateBundleHttpsIsRefusedWithItsReason)
{
    querytest::LocalHttpServer https({200, "ok"}, vx::wlsim::HttpServer::Tls{}, 2);
    querytest::LocalHttpServer plain({200, "ok"});
    // Points the system's bundle at a path that does not exist. The setting is static and is put
    // back near the end of the test.
    CGetHttpContent::SetSystemCertificates("/nonexistent/ca-certificates.crt");
    CGetHttpContent http;
    // The temporary unique_ptr frees the file at the end of the statement if one is returned
    // against expectation.
    EXPECT_EQ(std::unique_ptr<CHttpFile>(http.GetHttpContent((https.Origin() + "/p").c_str(), "")), nullptr);
    EXPECT_EQ(http.GetLastError().rfind("no trusted certificates: the system's certificate bundle "
                                        "/nonexistent/ca-certificates.crt cannot be read",
                                        0),
              0u)
        << http.GetLastError();
    // Refused before it connects: trusting nothing silently, or everything, would have reached the server.
    EXPECT_EQ(https.FailedHandshakes(), 0);
    EXPECT_TRUE(https.Requests().empty());
    // A private authority the host trusts still works, and so does plain HTTP.
    CGetHttpContent::SetTrustedCertificates(https.CertificatePem());
    EXPECT_NE(std::unique_ptr<CHttpFile>(http.GetHttpContent((https.Origin() + "/p").c_str(), "")), nullptr)
        << http.GetLastError();
    CGetHttpContent::SetTrustedCertificates("");
    EXPECT_NE(std::unique_ptr<CHttpFile>(http.GetHttpContent((plain.Origin() + "/p").c_str(), "")), nullptr)
        << http.GetLastError();
    CGetHttpContent::SetSystemCertificates("");
    EXPECT_EQ(https.Requests().size(), 1u);
}

// The scheme and the origin are checked here without a deal manager. A cookie needs an http
// address and a name: the file address and the empty name are both turned down.
TEST(HttpContent, RefusesWhatIsNotHttpAndKeepsCookiesPerOrigin)
{
    CGetHttpContent http;
    EXPECT_EQ(http.GetHttpContent("file:///etc/passwd", ""), nullptr);
    EXPECT_EQ(http.GetHttpContent("ftp://127.0.0.1/", ""), nullptr);
    EXPECT_FALSE(InternetSetCookieA("file:///x", "A", "1"));
    EXPECT_FALSE(InternetSetCookieA("http://h/", "", "1"));
    // Same address as the server below but port 1, so the port alone tells the two origins apart.
    // Ordinary HTTP cookies ignore the port; this store must not.
    EXPECT_TRUE(InternetSetCookieA("http://127.0.0.1:1/", "A", "1"));
    querytest::LocalHttpServer server({200, "ok"});
    std::unique_ptr<CHttpFile> file(http.GetHttpContent((server.Origin() + "/p").c_str(), ""));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(http.ParseHttpContent(file.get()), CString("ok"));
    EXPECT_EQ(server.Requests()[0].Header("Cookie"), "");  // another port, another origin
    // Cleared by hand, since a plain TEST has no TearDown that would do it.
    vx::http::ClearCookies();
}

// ---- margins ----------------------------------------------------------------------------------

class Margins : public Queries
{
protected:
    void SetUp() override
    {
        Queries::SetUp();
        // product | - | multiplier | - | - | A | B
        vx::qds::SetInfoRows(12, {{"TXO", "x", "50", "", "", "20000", "10000"}, {"GTO", "x", "50", "", "", "1"}});
        // Takes over the rows set on the line before. A test that sets other rows has to make both
        // calls again, in this order, as the parameter test does.
        CStockKey::SetInfoData(12);
    }
    // Returns a key that the fixture owns, or null when the ID is not known. Callers use the
    // pointer without freeing it.
    CStockKey* Key(const char* id)
    {
        CStockKey* key = nullptr;
        if (!stocks->GetNewStockKey(id, &key, 1, false)) return nullptr;
        keys.emplace_back(key);
        return key;
    }
    // Freed with the fixture object, which googletest destroys after TearDown has run. As a member
    // of the derived class it goes before the members of the base classes.
    std::vector<std::unique_ptr<CStockKey>> keys;
};

// A buyer pays price x quantity x multiplier, and the multiplier of TXO is 50: 50 x 2 x 50 = 5000
// and 60 x 2 x 50 = 6000. A limit order with price 0 falls back to the fit price. A side that is
// neither buy nor sell costs 0, whereas a null key gives -1.
TEST_F(Margins, OptionBuyPaysThePremiumItNames)
{
    CStockKey* call = Key("TXO23000A7.TF");
    ASSERT_NE(call, nullptr);
    EXPECT_DOUBLE_EQ(deal->CalcOptionGM(call, NX_BS_BUY, NX_PT_MARKET, 50, 2), 5000);
    EXPECT_DOUBLE_EQ(deal->CalcOptionGM(call, NX_BS_BUY, NX_PT_RANGE_MARKET, 50, 2), 5000);
    EXPECT_DOUBLE_EQ(deal->CalcOptionGM(call, NX_BS_BUY, NX_PT_LIMIT, 60, 2), 6000);  // the given price
    const double fit = COrderUtil::GetFitPrice(call, NX_BS_BUY);
    EXPECT_DOUBLE_EQ(deal->CalcOptionGM(call, NX_BS_BUY, NX_PT_LIMIT, 0, 2), fit * 2 * 50);
    EXPECT_DOUBLE_EQ(deal->CalcOptionGM(call, NX_BS('N'), NX_PT_LIMIT, 60, 2), 0.0);
    EXPECT_DOUBLE_EQ(deal->CalcOptionGM(nullptr, NX_BS_BUY, NX_PT_MARKET, 50, 2), -1.0);
}

// A seller pays the premium plus a risk part: A less the amount by which the option is out of the
// money, but not less than B. With A = 20000 and B = 10000 the call takes B and the put takes the
// full A. The limit price of 999 does not enter the result; the fit price is used instead.
TEST_F(Margins, OptionSellAddsTheRiskPartByMoneyness)
{
    // Both have the strike 23500, so with the price at 23000 one lies out of the money and the
    // other in it by the same 500 points.
    CStockKey* call = Key("TXO23500A7.TF");
    CStockKey* put = Key("TXO23500M7.TF");
    ASSERT_NE(call, nullptr);
    ASSERT_NE(put, nullptr);
    CStringArray ids;
    ASSERT_TRUE(stocks->GetRelationIDs(call, 3, &ids));
    ASSERT_GE(ids.GetSize(), 1);
    // Pins the price that the strikes are measured against. If the simulated quote were another,
    // the moneyness assumed below would no longer hold and the later failures would be hard to
    // read.
    ASSERT_DOUBLE_EQ(CStockMgr2::GetPriceNow(ids[0].GetString(), nullptr), 23000);
    // Call 500 points out of the money: 25000 off A leaves less than B, so B.
    EXPECT_DOUBLE_EQ(deal->CalcOptionGM(call, NX_BS_SELL, NX_PT_LIMIT, 999, 1),
                     COrderUtil::GetFitPrice(call, NX_BS_SELL) * 50 + 10000);
    // The put is in the money: nothing off A.
    EXPECT_DOUBLE_EQ(deal->CalcOptionGM(put, NX_BS_SELL, NX_PT_LIMIT, 999, 2),
                     (COrderUtil::GetFitPrice(put, NX_BS_SELL) * 50 + 20000) * 2);
}

// A result of -1 says that no margin can be worked out, which keeps it apart from a margin of 0.
// The same key is used throughout and follows each change of the rows.
TEST_F(Margins, ParameterRowsNeedSevenTextsAndAMultiplier)
{
    CStockKey* gto = Key("GTO280A7.TF");
    ASSERT_NE(gto, nullptr);
    EXPECT_DOUBLE_EQ(deal->CalcOptionGM(gto, NX_BS_BUY, NX_PT_MARKET, 1, 1), -1.0);  // six texts only
    vx::qds::SetInfoRows(12, {{"gto", "x", "0", "", "", "1", "1"}});
    CStockKey::SetInfoData(12);
    EXPECT_DOUBLE_EQ(deal->CalcOptionGM(gto, NX_BS_BUY, NX_PT_MARKET, 1, 1), -1.0);  // multiplier 0
    // Seven texts and a multiplier of 4000, so 1 x 1 x 4000 is due. The row is written in lower
    // case while the key's ID has GTO, and still matches.
    vx::qds::SetInfoRows(12, {{"gto", "x", "4000", "", "", "1", "1"}});
    CStockKey::SetInfoData(12);
    EXPECT_DOUBLE_EQ(deal->CalcOptionGM(gto, NX_BS_BUY, NX_PT_MARKET, 1, 1), 4000);  // code without case
}

// A strategy that tells what it was asked.
class StubStrategy : public CStrategyObj {
public:
    // Notes its arguments, with "-" for a null key, and returns net x qty plus the number of the
    // price type. The result thus shows whether all three values were passed through.
    double EvaluateNet(CStockKey* k1, NX_BS s1, CStockKey* k2, NX_BS s2, double net, int qty, NX_PT pt,
                       CStockKey* target) override
    {
        ids = {k1 ? Utf8(k1->GetID()) : "-", k2 ? Utf8(k2->GetID()) : "-", target ? Utf8(target->GetID()) : "-"};
        sides = {s1, s2};
        // Taken during the call, when the caller must still hold its reference; the test compares
        // it with the count after the call.
        refs = k1 ? CStockMgr2::GetStockKeyRefCount(k1) : -1;
        held = k1;
        return net * qty + static_cast<int>(pt);
    }
    std::vector<std::string> ids;
    std::vector<NX_BS> sides;
    long refs = -1;
    // Borrowed, not owned: it is kept so that the test can ask for the reference count later on.
    CStockKey* held = nullptr;
};

TEST_F(Margins, StrategyMarginOverPooledKeysReleasesThem)
{
    StubStrategy stub;
    EXPECT_DOUBLE_EQ(deal->CalcGuaranteeMoneyOptionM(nullptr, "TXO23000A7.TF", NX_BS_BUY, "TXO23500A7.TF", NX_BS_SELL,
                                                     10, 2, NX_PT_LIMIT, "TXO"),
                     0.0);
    // 10 x 2 = 20, and the remaining 4 is the number of the market price type. The ID that finds
    // no key is handed on as null and the strategy is still asked, so one unknown leg does not
    // stop the call.
    EXPECT_DOUBLE_EQ(deal->CalcGuaranteeMoneyOptionM(&stub, "TXO23000A7.TF", NX_BS_BUY, "NOPE.TF", NX_BS_SELL, 10, 2,
                                                     NX_PT_MARKET, ""),
                     24.0);
    EXPECT_EQ(stub.ids, (std::vector<std::string>{"TXO23000A7.TF", "-", "-"}));
    EXPECT_EQ(stub.sides, (std::vector<NX_BS>{NX_BS_BUY, NX_BS_SELL}));
    EXPECT_GE(stub.refs, 1);
    // One less than during the call, so the reference that the calculation took for itself has
    // been returned.
    EXPECT_EQ(CStockMgr2::GetStockKeyRefCount(stub.held), stub.refs - 1);  // given back
    EXPECT_DOUBLE_EQ(deal->CalcOptionMGM(nullptr, Key("TXO23000A7.TF"), NX_BS_BUY, NX_BS_SELL, NX_PT_LIMIT, 1, 1, 1),
                     0.0);
}

}  // namespace

// ---- overseas estimate dialog ------------------------------------------------------------------

#include "requests/HKEstDlg.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

namespace {

class Estimate : public Queries
{
protected:
    void SetUp() override
    {
        Queries::SetUp();
        svc->sections["Currency"] =
            vx::big5::ToUtf16(vx::big5::FromUtf8(U8(u8"<Currency><Item ID=\"USD\" Display=\"美元\"/></Currency>")));
        // The two USD rows share a date, so the time alone makes 9 newer than 5. The first rate is
        // applied to selling and the second to buying. JPY has a row whose rates are 0, while EUR
        // has no row at all; both cases are tested.
        svc->currencyRates = {Rate("USD", 20261227, 9, 31.0, 31.5), Rate("USD", 20261227, 5, 30.0, 30.5),
                              Rate("HKD", 20261226, 1, 4.0, 4.1), Rate("JPY", 20261227, 1, 0, 0)};
    }
    static NXP_HKCURRENCYRATE_REC Rate(const char* code, int date, int time, double r1, double r2)
    {
        NXP_HKCURRENCYRATE_REC r{};
        r.nDate = date;
        r.nTime = time;
        std::snprintf(r.szCurrency, sizeof r.szCurrency, "%s", code);
        r.fRate1 = r1;
        r.fRate2 = r2;
        return r;
    }
    // Runs the dialog; the two lines it showed once the answer was read ("" when it ended at once).
    std::pair<std::string, std::string> Run(const char* currency, NX_BS side, double vol = 1000, double price = 50,
                                            INT_PTR* result = nullptr)
    {
        // The inputs are all set before DoModal, because the dialog checks them as it opens and
        // ends at once if one is missing.
        HKEstDlg dlg(hostWnd);
        dlg.SetAccInfo(&svc->accounts[2]);
        dlg.SetCurrency(currency);
        dlg.SetVolPrice(vol, price);
        dlg.SetBS(side);
        std::pair<std::string, std::string> lines;
        ui->OnDialog([&](HWND h) {
            // The answer reaches the dialog through the message queue, so the messages have to be
            // handled before the two lines are read.
            vx::PumpMessages();
            lines = {sendtest::ItemText(h, HKEstDlg::IDC_FOREIGN), sendtest::ItemText(h, HKEstDlg::IDC_TWD)};
            EndDialog(h, IDOK);
        });
        INT_PTR r = dlg.DoModal();
        if (result) *result = r;
        return lines;
    }
    // Held by pointer so that a test running several cases can put a new script in its place and
    // start with an empty list of boxes.
    std::unique_ptr<vx::UiScript> ui = std::make_unique<vx::UiScript>();
    std::string twd = Utf8(LoadResString(51033));
};

TEST_F(Estimate, EstimateUsesTheNewestRateOfTheSide)
{
    // 1000 x 50 = 50,000 USD. At the newer buying rate of 31.5 that is 1,575,000, and the expected
    // 1,653,750 is 1.05 times as much. Selling gives 50,000 x 31.0 x 1.05 = 1,627,500. The older
    // row would have given 1,601,250 for the purchase.
    auto buy = Run("USD", NX_BS_BUY);
    EXPECT_EQ(buy.first, U8(u8"美元：50,000.00元"));
    EXPECT_EQ(buy.second, twd + U8(u8"1,653,750元"));
    EXPECT_EQ(Run("USD", NX_BS_SELL).second, twd + U8(u8"1,627,500元"));
    EXPECT_EQ(Run("HKD", NX_BS_BUY, 100, 10).first, U8(u8"HKD：1,000.00元"));  // no name: the code
    EXPECT_EQ(Run("EUR", NX_BS_BUY).second, twd + "--");
    EXPECT_EQ(Run("JPY", NX_BS_BUY).second, twd + "--");  // a rate of 0 is an error
    const auto& req = vx::nxsim::Sim().Requests().back();
    EXPECT_EQ(req.kind, "HKQueryCurrencyRate");
    EXPECT_TRUE(req.accountSet);
    EXPECT_TRUE(ui->Boxes().empty());
}

TEST_F(Estimate, EachAmountIsInItsCurrencysOwnForm)
{
    // The order's own currency to the cent, New Taiwan dollars whole; both
    // rounded half away from zero.
    struct Case {
        const char* currency;
        NX_BS side;
        double vol, price;
        const char8_t* own;
        const char8_t* taiwan;
    } cases[] = {
        {"USD", NX_BS_BUY, 100, 185.5, u8"美元：18,550.00元", u8"613,541元"},   // 613,541.25
        {"USD", NX_BS_BUY, 3, 12.345, u8"美元：37.04元", u8"1,225元"},          // 37.035 and 1,224.93
        {"USD", NX_BS_SELL, 1, 0.5, u8"美元：0.50元", u8"16元"},                // 16.275
        {"HKD", NX_BS_BUY, 400, 98.75, u8"HKD：39,500.00元", u8"170,048元"},    // 170,047.5
    };
    // The last case falls exactly on a half: 39,500 x 4.1 x 1.05 = 170,047.5 becomes 170,048. In
    // the second, 3 x 12.345 = 37.035 has no exact binary form, so 37.04 is expected even if the
    // stored value lies slightly below the half.
    for (const Case& c : cases) {
        const auto lines = Run(c.currency, c.side, c.vol, c.price);
        EXPECT_EQ(lines.first, U8(c.own)) << c.vol << " x " << c.price;
        EXPECT_EQ(lines.second, twd + U8(c.taiwan)) << c.vol << " x " << c.price;
    }
}

// CheckInputs returns the code of the first input at fault, in the order currency, side, volume,
// price, and 0 once all are there. Each setter below mends one fault and so brings up the next
// code.
TEST_F(Estimate, InputsAreCheckedInOrder)
{
    HKEstDlg dlg(hostWnd);
    EXPECT_EQ(dlg.CheckInputs(), 49134u);
    dlg.SetCurrency("USD");
    EXPECT_EQ(dlg.CheckInputs(), 49137u);
    dlg.SetBS(NX_BS_SELL);
    EXPECT_EQ(dlg.CheckInputs(), 49135u);
    dlg.SetVolPrice(10, 0);
    EXPECT_EQ(dlg.CheckInputs(), 49136u);
    dlg.SetVolPrice(10, 1.5);
    EXPECT_EQ(dlg.CheckInputs(), 0u);

    INT_PTR result = 0;
    // The same check as the dialog makes it: with a volume of 0 it ends with 2 and shows the
    // message for the volume, although the price is good.
    Run("USD", NX_BS_BUY, 0, 50, &result);
    EXPECT_EQ(result, 2);
    ASSERT_EQ(ui->Boxes().size(), 1u);
    EXPECT_EQ(ui->Boxes()[0].utf8, U8(u8"請輸入商品數量"));
    // The box belongs to the host window and not to the dialog, which is ending.
    EXPECT_EQ(ui->Boxes()[0].owner, host);
}

// Three reasons why no request is under way: the send is refused, the account is refused, or there
// is no account. In the third the simulator would reply, so the missing account is the sole cause.
// All three have to give the same single message.
TEST_F(Estimate, ARateRequestThatCannotGoOutEndsTheDialogWithAMessage)
{
    struct Case {
        const char* name;
        vx::nxsim::Answer::Mode mode;
        AccInfo* account;
    } cases[] = {{"refused send", vx::nxsim::Answer::RefuseSend, &svc->accounts[2]},
                 {"refused account", vx::nxsim::Answer::RefuseAccount, &svc->accounts[2]},
                 {"no account", vx::nxsim::Answer::Reply, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vx::nxsim::Answer answer;
        answer.mode = c.mode;
        vx::nxsim::Sim().SetAnswer("HKQueryCurrencyRate", answer);
        // A new script for each case, so that the one box expected below is not counted together
        // with those of the case before.
        ui = std::make_unique<vx::UiScript>();
        HKEstDlg dlg(hostWnd);
        dlg.SetAccInfo(c.account);
        dlg.SetCurrency("USD");
        dlg.SetVolPrice(1, 1);
        dlg.SetBS(NX_BS_BUY);
        EXPECT_EQ(dlg.DoModal(), 2);  // ended, not left fetching
        EXPECT_EQ(ui->BoxTexts(), (std::vector<std::string>{U8(u8"系統錯誤-無法取得結果")}));
        ASSERT_EQ(ui->Boxes().size(), 1u);
        EXPECT_EQ(ui->Boxes()[0].owner, host);
    }
}

// The wait is measured on the simulated clock. After 59 s nothing may have happened, and one
// second later the dialog has to give up. The handler does not end the dialog, which has to close
// itself on the time-out.
TEST_F(Estimate, NoAnswerInSixtySecondsEndsTheDialog)
{
    vx::nxsim::Answer never;
    never.mode = vx::nxsim::Answer::Never;
    vx::nxsim::Sim().SetAnswer("HKQueryCurrencyRate", never);
    HKEstDlg dlg(hostWnd);
    dlg.SetAccInfo(&svc->accounts[2]);
    dlg.SetCurrency("USD");
    dlg.SetVolPrice(1, 1);
    dlg.SetBS(NX_BS_BUY);
    ui->OnDialog([&](HWND) {
        clock->Advance(59000);
        vx::PumpMessages();
        EXPECT_TRUE(ui->Boxes().empty());
        clock->Advance(1000);
        vx::PumpMessages();
    });
    EXPECT_EQ(dlg.DoModal(), 2);
    EXPECT_EQ(ui->BoxTexts(), (std::vector<std::string>{U8(u8"網路作業逾時")}));
    // Giving up also withdraws the request, so that an answer coming later finds nobody waiting
    // for it.
    EXPECT_TRUE(vx::nxsim::Sim().Requests().back().abandoned);
}

}  // namespace

// ---- quota query dialog -------------------------------------------------------------------------

#include "requests/QueryQuotaDlg.h"

namespace {

class QuotaDlg : public Queries
{
protected:
    // Fills one answer row. The name is turned into Big5 like the service's own texts, and
    // snprintf cuts an overlong text and still terminates it.
    static NXP_QUOTA_RESULT Row(const char* id, const char* nameUtf8, const char* margin, const char* shortSale)
    {
        NXP_QUOTA_RESULT r{};
        std::snprintf(r.szSymbol, sizeof r.szSymbol, "%s", id);
        std::snprintf(r.szName, sizeof r.szName, "%s", vx::big5::FromUtf8(nameUtf8).c_str());
        std::snprintf(r.szMargin, sizeof r.szMargin, "%s", margin);
        std::snprintf(r.szShort, sizeof r.szShort, "%s", shortSale);
        return r;
    }
    // Copies the first record of the i-th quota request, counting from 0 and skipping requests of
    // other kinds. If there is no such request the record stays zeroed, so a check on its fields
    // fails without reading past the list.
    static NXP_QUOTA_INFO Sent(size_t i)
    {
        NXP_QUOTA_INFO rec{};
        std::vector<const vx::nxsim::RequestRecord*> quota;
        for (const auto& r : vx::nxsim::Sim().Requests())
            if (r.kind == "Quota") quota.push_back(&r);
        // The request keeps its records as raw bytes, so the structure is restored by copying;
        // this relies on the record being at least as long as NXP_QUOTA_INFO.
        if (i < quota.size() && !quota[i]->records.empty()) std::memcpy(&rec, quota[i]->records[0].data(), sizeof rec);
        return rec;
    }
    // The two headings come first and then the margin and the short value, so the tests find the
    // values at 2 and 3.
    static std::vector<std::string> Cells(CQueryQuotaDlg* dlg)
    {
        auto& g = dlg->GetGrid();
        return {Utf8(g.GetGridString(0, 0)), Utf8(g.GetGridString(0, 1)), Utf8(g.GetGridString(1, 0)),
                Utf8(g.GetGridString(1, 1))};
    }
    static bool QueryEnabled(HWND h) { return IsWindowEnabled(GetDlgItem(h, CQueryQuotaDlg::IDC_QUERY)); }
    vx::UiScript ui;
};

TEST_F(QuotaDlg, AnswerFillsTheGridAndTheQueryButtonAsksAgain)
{
    svc->quotaRows = {Row("2330.TW", U8(u8"台積電").c_str(), "-1", "2000")};
    CQueryQuotaDlg dlg(hostWnd, 0);
    dlg.SetSymbolID("2330.TW");
    // A placeholder that the answer has to replace: the header is expected to carry the name from
    // the row, not this one.
    dlg.SetSymbolName("Name");
    std::vector<std::string> cells;
    std::string caption;
    bool enabled = false;
    ui.OnDialog([&](HWND h) {
        vx::PumpMessages();
        // Read before the button is pressed, so the cells are those of the opening query's answer.
        cells = Cells(&dlg);
        enabled = QueryEnabled(h);
        caption = vx::GetWindowTextUtf8(h);
        vx::PressButton(h, CQueryQuotaDlg::IDC_QUERY);
        vx::PumpMessages();
        EndDialog(h, IDOK);
    });
    dlg.DoModal();
    // A margin of -1 is shown as the text of resource 49981 and not as a number, while 2000 gets
    // its thousands separator.
    EXPECT_EQ(cells, (std::vector<std::string>{U8(u8"融資配額"), U8(u8"融券張數"), Utf8(LoadResString(49981)), "2,000"}));
    EXPECT_TRUE(enabled);
    EXPECT_EQ(dlg.GetHeader(), COrderUtil::FormatSymbolString("2330.TW", vx::big5::FromUtf8(U8(u8"台積電")).c_str(), 1));
    // The window names the stock the quotas are of.
    EXPECT_EQ(caption, U8(u8"資券配額查詢  ") + Utf8(dlg.GetHeader()));
    // The opening query is marked with nFirst 1 and the one asked by the button with 0.
    EXPECT_EQ(Sent(0).nFirst, 1);
    EXPECT_EQ(std::string(Sent(0).szSymbol), "2330.TW");
    EXPECT_EQ(Sent(1).nFirst, 0);
    EXPECT_TRUE(ui.Boxes().empty());
}

TEST_F(QuotaDlg, NoRowShowsDashesUnderTheDialogsOwnSymbol)
{
    CQueryQuotaDlg dlg(hostWnd);
    dlg.SetSymbolID("1101.TW");
    dlg.SetSymbolName("Cement");
    std::vector<std::string> cells;
    ui.OnDialog([&](HWND h) {
        vx::PumpMessages();
        cells = Cells(&dlg);
        EndDialog(h, IDOK);
    });
    dlg.DoModal();
    // With no row in the answer both values become dashes, and there is no name to take over, so
    // the header keeps what the caller set.
    EXPECT_EQ(cells[2], "- -");
    EXPECT_EQ(cells[3], "- -");
    EXPECT_EQ(dlg.GetHeader(), COrderUtil::FormatSymbolString("1101.TW", "Cement", 1));  // the dialog's own

    CQueryQuotaDlg empty(hostWnd);
    empty.SetSymbolID("1101.TW");
    EXPECT_EQ(empty.DoModal(), 2);  // no name: closed at once
}

// The symbol field has 20 bytes. Of the 26 letters the first 19, A to S, are sent, and the last
// byte stays the terminator.
TEST_F(QuotaDlg, ALongSymbolIsSentWithItsTerminator)
{
    CQueryQuotaDlg dlg(hostWnd);
    dlg.SetSymbolID("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    dlg.SetSymbolName("X");
    // Closing at once is enough here, because the query has already gone out by the time the
    // handler runs.
    ui.OnDialog([&](HWND h) { EndDialog(h, IDOK); });
    dlg.DoModal();
    const NXP_QUOTA_INFO rec = Sent(0);
    // Bounded by the field's size, so that a missing terminator would show up as a wrong text and
    // not as a read past the field.
    EXPECT_EQ(std::string(rec.szSymbol, strnlen(rec.szSymbol, sizeof rec.szSymbol)), "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(rec.szSymbol[19], '\0');
}

// The button is off while a query is out. A notice that does not belong to the dialog's own query
// must leave it off, and the time-out turns it on again. Unlike the estimate dialog, this one
// stays open and shows no message.
TEST_F(QuotaDlg, ForeignNoticeIsIgnoredAndSixtySecondsReenableTheButton)
{
    vx::nxsim::Answer never;
    never.mode = vx::nxsim::Answer::Never;
    vx::nxsim::Sim().SetAnswer("Quota", never);
    CQueryQuotaDlg dlg(hostWnd);
    dlg.SetSymbolID("2330.TW");
    dlg.SetSymbolName("Name");
    std::vector<bool> enabled;
    ui.OnDialog([&](HWND h) {
        SendMessageA(h, WM_USER + 313, 0, 12345);  // another asker's notice
        vx::PumpMessages();
        enabled.push_back(QueryEnabled(h));
        clock->Advance(60000);
        vx::PumpMessages();
        enabled.push_back(QueryEnabled(h));
        EndDialog(h, IDOK);
    });
    dlg.DoModal();
    EXPECT_EQ(enabled, (std::vector<bool>{false, true}));
    EXPECT_TRUE(vx::nxsim::Sim().Requests().back().abandoned);
    EXPECT_TRUE(ui.Boxes().empty());
}

TEST_F(QuotaDlg, ALateAnswerOfAnAbandonedQueryIsDroppedAndTheNextQueryIsShown)
{
    // The opening query is answered only after 62 s, two seconds after it was
    // given up; the user's second query is answered 5 s after it was sent.
    vx::nxsim::Answer late;
    late.delayMs = 62000;
    late.lateAfterAbandon = true;
    // Holds for the query sent when the dialog opens. The answer set inside the handler applies to
    // the second query, while the first one keeps its 62 s.
    vx::nxsim::Sim().SetAnswer("Quota", late);
    svc->quotaRows = {Row("2330.TW", "Name", "1000", "2000")};
    CQueryQuotaDlg dlg(hostWnd);
    dlg.SetSymbolID("2330.TW");
    dlg.SetSymbolName("Name");
    std::vector<bool> enabled;
    std::vector<std::string> cells;
    bool open = false;
    ui.OnDialog([&](HWND h) {
        clock->Advance(60000);  // given up: the button asks again
        vx::PumpMessages();
        enabled.push_back(QueryEnabled(h));
        vx::nxsim::Answer soon;
        soon.delayMs = 5000;
        vx::nxsim::Sim().SetAnswer("Quota", soon);
        vx::PressButton(h, CQueryQuotaDlg::IDC_QUERY);
        // The clock now stands at 62 s. The second query went out at 60 s and is due at 65 s, so
        // the button has to stay off: turning it on here would mean that the old answer was taken
        // for the new one.
        clock->Advance(2000);  // the first query's late answer
        vx::PumpMessages();
        enabled.push_back(QueryEnabled(h));
        open = IsWindow(h) && IsWindowVisible(h);
        clock->Advance(3000);  // the second query's answer
        vx::PumpMessages();
        enabled.push_back(QueryEnabled(h));
        cells = Cells(&dlg);
        EndDialog(h, IDOK);
    });
    // IDOK comes from the handler. Had the late answer been taken for an error, the dialog would
    // have ended itself with 2, as it does on a refused answer.
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(open);
    EXPECT_EQ(enabled, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(cells[2], "1,000");
    EXPECT_EQ(cells[3], "2,000");
    EXPECT_TRUE(ui.Boxes().empty());  // no false system error
    std::vector<const vx::nxsim::RequestRecord*> quota;
    for (const auto& r : vx::nxsim::Sim().Requests())
        if (r.kind == "Quota") quota.push_back(&r);
    ASSERT_EQ(quota.size(), 2u);
    EXPECT_TRUE(quota[0]->abandoned);
    EXPECT_TRUE(quota[0]->answered);  // it did come, late
}

// The dialog is destroyed while its query is still out. Closing has to give the query up, because
// both the answer and the time-out fall due after the object is gone and must not reach it.
TEST_F(QuotaDlg, ADialogClosedWithItsQueryOutGivesItUpAndHearsNothingOfItsAnswer)
{
    struct Mode {
        const char* what;
        vx::nxsim::Answer answer;
    };
    vx::nxsim::Answer late;
    late.delayMs = 5000;
    late.lateAfterAbandon = true;  // the broker answers even what was given up
    vx::nxsim::Answer never;
    never.mode = vx::nxsim::Answer::Never;
    svc->quotaRows = {Row("2330.TW", "Name", "1000", "2000")};
    for (const Mode& m : {Mode{"answered late", late}, Mode{"never answered", never}}) {
        SCOPED_TRACE(m.what);
        vx::nxsim::Sim().SetAnswer("Quota", m.answer);
        auto dlg = std::make_unique<CQueryQuotaDlg>(hostWnd);
        dlg->SetSymbolID("2330.TW");
        dlg->SetSymbolName("Name");
        ui.OnDialog([](HWND h) { EndDialog(h, IDCANCEL); });  // the trader closes it at once
        EXPECT_EQ(dlg->DoModal(), IDCANCEL);
        // Guards the calls to back() below, which are undefined on an empty list.
        ASSERT_FALSE(vx::nxsim::Sim().Requests().empty());
        EXPECT_EQ(vx::nxsim::Sim().Requests().back().kind, "Quota");
        EXPECT_TRUE(vx::nxsim::Sim().Requests().back().abandoned);
        dlg.reset();            // and its object goes
        clock->Advance(5000);   // the late answer comes
        clock->Advance(60000);  // and the wait's time-out passes
        // Delivers whatever was queued after the dialog's end, so a notice still meant for it
        // would take effect before the boxes are checked.
        vx::PumpMessages();
        EXPECT_TRUE(ui.Boxes().empty());
    }
}

TEST_F(QuotaDlg, RefusedAnswerShowsTheErrorAndCloses)
{
    vx::nxsim::Answer refused;
    refused.errorCode = 77;
    refused.errorNo = "E77";
    refused.errorMsg = "no";
    vx::nxsim::Sim().SetAnswer("Quota", refused);
    CQueryQuotaDlg dlg(hostWnd);
    dlg.SetSymbolID("2330.TW");
    dlg.SetSymbolName("Name");
    // The handler just lets the answer arrive and does not end the dialog; the result 2 comes from
    // the dialog closing itself after the message.
    ui.OnDialog([&](HWND) { vx::PumpMessages(); });
    EXPECT_EQ(dlg.DoModal(), 2);
    // The box shows the text code E77 and the message, not the numeric errorCode 77.
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(u8"代碼:E77\n訊息:no")}));
}

}  // namespace

// ---- launchers ----------------------------------------------------------------------------------

namespace {

// Global because a window procedure is a plain function and has no way to capture a test's
// variables.
std::vector<std::pair<WPARAM, LPARAM>> g_barCommands;

// Stands in for the main window: it records the bar's commands in the order they arrive and
// returns 1 for them, and leaves other messages to the default handling.
LRESULT NotifyProc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_USER + 311) {
        g_barCommands.emplace_back(w, l);
        return 1;
    }
    return DefWindowProcA(h, m, w, l);
}

// A command sent to the keyboard dialog has to arrive at the window that opened it with both
// parameters unchanged. A real parent window with its own procedure is made for this, so the whole
// way through the message handling is covered.
TEST_F(Queries, KeyboardDialogHandsTheBarsCommandsToTheParent)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = NotifyProc;
    wc.lpszClassName = "QueriesNotify";
    RegisterClassA(&wc);
    HWND parent = CreateWindowExA(0, "QueriesNotify", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    g_barCommands.clear();
    vx::UiScript ui;
    ui.OnDialog([](HWND h) {
        // SendMessage returns after the message has been handled, so both commands have been
        // passed on before the dialog ends. The negative codes are cast because WPARAM is
        // unsigned, and the expected pairs use the same cast.
        SendMessageA(h, WM_USER + 311, static_cast<WPARAM>(-1), 0x1234);
        SendMessageA(h, WM_USER + 311, static_cast<WPARAM>(-19), 0);
        EndDialog(h, IDCANCEL);
    });
    EXPECT_EQ(deal->QuickTypeTest(CWnd::FromHandle(parent)), 1);
    EXPECT_EQ(g_barCommands, (std::vector<std::pair<WPARAM, LPARAM>>{{static_cast<WPARAM>(-1), 0x1234},
                                                                      {static_cast<WPARAM>(-19), 0}}));
    ASSERT_EQ(ui.Dialogs().size(), 1u);
    DestroyWindow(parent);
}

}  // namespace
