// The watch-list transfer protocol against the simulated watch-list service:
// the endpoint, the form posts as the service receives them, the replies, and
// every way a transfer fails.
#include "WlEnv.h"

#include "frame/LibEntry.h"
#include "vxutil/HttpContent.h"
#include "win/Big5.h"
#include "wlsim/HttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>

using namespace wltest;
using vx::wlsim::Fault;

namespace {

class WlProto : public WlEnv
{
protected:
    // Six lists for an upload: list n named "清單n" holding the given ids.
    static void FillLists(CSymbolListTransferDlg& dlg, const std::vector<std::string>& ids)
    {
        // Lists are numbered from 1 but ids from 0. A list beyond the end of ids still gets its
        // name, with an empty id string, so the dialog holds six lists however few a test gives.
        for (int n = 1; n <= 6; ++n) {
            dlg.SetListName(CSymbolListTransferDlg::ListKey(n), CString("清單") + CString(std::to_string(n)));
            dlg.SetListIDs(CSymbolListTransferDlg::ListKey(n), n <= static_cast<int>(ids.size()) ? ids[n - 1].c_str() : "");
        }
    }
    // Sends the dialog's own two maps, so what FillLists or SetListName stored last is what goes
    // out.
    static BOOL Upload(TransferDlg& dlg) { return dlg.UploadSymbolList(nullptr, &dlg.GetListIDsMap(), &dlg.GetListNamesMap()); }
    // Builds the error text expected of a partly failed upload: for each pair the success or
    // failure string, with the list's key filled in, joined by "\n" and without one at the end.
    static std::string Lines(std::initializer_list<std::pair<int, bool>> lists)
    {
        std::string out;
        for (auto [n, ok] : lists) {
            CString line;
            line.Format(LoadResString(ok ? 49533 : 49534), CSymbolListTransferDlg::ListKey(n).GetString());
            out += (out.empty() ? "" : "\n") + std::string(line.GetString());
        }
        return out;
    }
};

TEST_F(WlProto, TheEndpointComesFromTheListUpDnUrlMessage)
{
    // This is the fallback that the first two cases keep. It is static, so it also holds for
    // dialogs made later in the test, until TearDown empties it.
    CSymbolListTransferDlg::SetConfiguredHost("wl.example", 8080);
    struct Case {
        const char* url;
        const char* host;
        int port;
    } cases[] = {
        {"", "wl.example", 8080},          // no message Url: the setting stays
        {"hostonly", "wl.example", 8080},  // no ":"
        {"10.1.2.3:8081", "10.1.2.3", 8081},
        {"wl2:abc", "wl2", 0},  // no digits: the protocol's default port
        {"wl3:99999", "wl3", 0},
        {"http://wl4:80", "http", 0},  // the message holds host and port only
    };
    for (const Case& c : cases) {
        SetListUrl(c.url);
        auto dlg = NewDialog();
        EXPECT_EQ(dlg->GetHost(), CString(c.host)) << c.url;
        EXPECT_EQ(dlg->GetPort(), c.port) << c.url;
    }
}

TEST_F(WlProto, UploadPostsSixFormsAsTheServiceReadsThem)
{
    auto dlg = NewDialog();
    // Three lists get ids here and the second of them is empty; lists 4 to 6 are filled with names
    // alone and must still be posted.
    FillLists(*dlg, {"2330.TW,6741.TE", "", "TXFA7.TF"});
    // A name holding the form's own separators stays one value.
    dlg->SetListName(CSymbolListTransferDlg::ListKey(2), "A&GROUP_NO=9");
    ASSERT_EQ(Upload(*dlg), TRUE) << dlg->GetErrorText().GetString();

    const auto got = service->Requests();
    ASSERT_EQ(got.size(), 6u);
    for (int n = 1; n <= 6; ++n) {
        const auto& r = got[static_cast<size_t>(n - 1)];
        EXPECT_EQ(r.method, "POST");
        EXPECT_EQ(r.target, "/quote_product_service.jsp");
        EXPECT_EQ(r.contentType, "application/x-www-form-urlencoded");
        // Comparing rfind from position 0 with 0 is a prefix test. The value of Param is itself a
        // form: its "=" and "&" travel as %3D and %26, so the outer form sees one value, and the
        // service splits it again after decoding. That is why a list name with "&" in it has to be
        // escaped once more inside.
        EXPECT_EQ(r.body.rfind("Source=WQ&Type=set_group&Param=EACCOUNT%3D9801234%26GROUP_NO%3D", 0), 0u) << r.body;
        EXPECT_EQ(r.fields.at("EACCOUNT"), "9801234");  // the account id without "-"
        EXPECT_EQ(r.fields.at("GROUP_NO"), std::to_string(n));
    }
    EXPECT_EQ(got[0].fields.at("GROUP_NAME"), U8(u8"清單1"));  // UTF-8 on the wire
    // Each record is the position 001, the type S, the id padded to 8 characters and the market
    // letter: "2330" plus four blanks, then T. Records are joined by "^".
    EXPECT_EQ(got[0].fields.at("PRODUCTS"), "001S2330    T^002S6741    E");
    EXPECT_EQ(got[1].fields.at("GROUP_NAME"), "A&GROUP_NO=9");
    EXPECT_EQ(got[1].fields.at("PRODUCTS"), "");
    // A futures record goes on after the trade letter with the month padded to 18 characters: the
    // six of "202701" and twelve blanks. The blanks at the end must survive the encoding.
    EXPECT_EQ(got[2].fields.at("PRODUCTS"), "001FTX      F202701            ");
    EXPECT_EQ(got[5].fields.at("PRODUCTS"), "");
    EXPECT_EQ(LogCount("ZKSYSLIST1:001S2330    T^002S6741    E"), 1);
    EXPECT_EQ(LogCount("9801234"), 0);  // the account is not logged
}

TEST_F(WlProto, ListNamesAreCutAtTwentyBytesWithoutSplittingACharacter)
{
    struct Case {
        const char* name;
        const char8_t* sent;
    } cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXY", u8"ABCDEFGHIJKLMNOPQRST"},  // 25 bytes
        {"ABCDEFGHIJKLMNOPQRS台積電", u8"ABCDEFGHIJKLMNOPQRS"},  // 台 would be bytes 20 and 21
        {"台積電鴻海長榮玉山金台泥", u8"台積電鴻海長榮玉山金"},   // 24 bytes: ten characters
        {"自選", u8"自選"},
    };
    for (const Case& c : cases) {
        // The limit counts Big5 bytes, two for each Chinese character, and not the UTF-8 bytes
        // sent: the ten characters of the third case are 20 bytes here but 30 on the wire.
        EXPECT_EQ(CSymbolListTransferDlg::CutListName(c.name).GetLength() <= 20, true);
        // The service keeps requests across dialogs, so without this at(0) would still be the
        // first case's form.
        service->ClearRequests();
        auto dlg = NewDialog();
        FillLists(*dlg, {});
        dlg->SetListName(CSymbolListTransferDlg::ListKey(1), c.name);
        ASSERT_EQ(Upload(*dlg), TRUE);
        EXPECT_EQ(service->Requests().at(0).fields.at("GROUP_NAME"), U8(c.sent)) << c.name;
    }
}

TEST_F(WlProto, DownloadFillsTheListsInBig5)
{
    auto P = [](const char* type, const char* id, const char* trade, const char* mth = "", const char* cp = "",
                const char* price = "") { return vx::wlsim::Product{type, id, trade, mth, cp, price}; };
    // The groups are stored under the account id without "-", the form in which the dialog asks
    // for it. Their order decides the local list: the first group becomes ZKSYSLIST1, the second
    // ZKSYSLIST2.
    service->SetGroups("9801234", {
        {U8(u8"電子股"), {P("S", "2330", "T"), P("S", "6741", "E"), P("X", "", "G", "0700.HK")}},
        {U8(u8"期貨"), {P("F", "TX", "F", "202701"), P("F", "TXO", "O", "202701", "P", "23000"),
                       P("X", "", "G", "A,B"), P("F", "TX", "Q", "202701")}},
    });
    auto dlg = NewDialog();
    ASSERT_EQ(dlg->DnLoadSymbolList(nullptr), TRUE) << dlg->GetErrorText().GetString();
    const auto got = service->Requests();
    ASSERT_EQ(got.size(), 1u);
    // One query brings all the groups, whereas an upload needs one post for each list.
    EXPECT_EQ(got[0].body, "Source=WQ&Type=query_eaccount&Param=EACCOUNT%3D9801234");
    CString ids, name;
    ASSERT_TRUE(dlg->GetListIDs("ZKSYSLIST1", ids));
    EXPECT_EQ(ids, CString("2330.TW,6741.TE,0700.HK"));
    ASSERT_TRUE(dlg->GetListName("ZKSYSLIST1", name));
    EXPECT_EQ(name, CString("電子股"));
    ASSERT_TRUE(dlg->GetListIDs("ZKSYSLIST2", ids));
    // An id holding "," would make two symbols of one; a product of no known
    // trade gives nothing.
    EXPECT_EQ(ids, CString("TXFA7.TF,TXO23000M7.TF"));
    EXPECT_FALSE(dlg->GetListIDs("ZKSYSLIST3", ids));  // two groups fill two lists
}

TEST_F(WlProto, UploadedListsComeBackByDownload)
{
    auto up = NewDialog();
    FillLists(*up, {"2330.TW,6488.TW,6741.TE,0700.HK", "TXFA7.TF,MXFB7.TF,TXO23000A7.TF,TX122000A7.TF",
                    "TXF*1.TF,TXF*2.TF,NOPE.TF"});
    ASSERT_EQ(Upload(*up), TRUE);
    // A second dialog does the download, so the lists compared below can have come from the
    // service alone and not from the maps of the uploading one.
    auto down = NewDialog();
    ASSERT_EQ(down->DnLoadSymbolList(nullptr), TRUE);
    const char* expected[] = {"2330.TW,6488.TW,6741.TE,0700.HK", "TXFA7.TF,MXFB7.TF,TXO23000A7.TF,TX122000A7.TF",
                              "TXF*1.TF,TXF*2.TF,NOPE.TF", "", "", ""};
    // All six lists were uploaded, so six groups come back and the lookup succeeds even for the
    // empty ones. NOPE.TF has no futures record; it travels as an "X" record with its id in the
    // month field and returns unchanged.
    for (int n = 1; n <= 6; ++n) {
        CString ids, name;
        ASSERT_TRUE(down->GetListIDs(CSymbolListTransferDlg::ListKey(n), ids)) << n;
        EXPECT_EQ(ids, CString(expected[n - 1])) << n;
        ASSERT_TRUE(down->GetListName(CSymbolListTransferDlg::ListKey(n), name));
        EXPECT_EQ(name, CString("清單") + CString(std::to_string(n)));
    }
}

TEST_F(WlProto, DownloadRepliesAreParsedOrRefused)
{
    struct Case {
        const char* xml;
        BOOL ok;
        int lists;
        const char* log;
    } cases[] = {
        {"<dataset/>", TRUE, 0, nullptr},  // no groups: nothing to fill
        {"<dataset><group group_name='a'/><group group_name='b'><product product_type='S'><id>2330</id>"
         "<trade>T</trade></product></group></dataset>",
         TRUE, 2, nullptr},
        {"<dataset><group", FALSE, 0, "ParseXML Error!!"},
        {"", FALSE, 0, "ParseXML Error!!"},
        {"<html><body>maintenance</body></html>", FALSE, 0, "Get Groups Error!!"},
    };
    for (const Case& c : cases) {
        // Fresh maps for each case show that a refused reply leaves both without entries.
        TransferDlg dlg;
        CMapStringToString ids, names;
        EXPECT_EQ(dlg.ParseDnloadResult(&ids, &names, c.xml), c.ok) << c.xml;
        EXPECT_EQ(ids.GetCount(), c.lists) << c.xml;
        EXPECT_EQ(names.GetCount(), c.lists) << c.xml;
        if (c.log) {
            // The log is not cleared between cases and two of them expect the same text, so this
            // asks for at least one line and not for an exact number.
            EXPECT_GE(LogCount(c.log), 1) << c.xml;
        }
    }
    TransferDlg dlg;
    CMapStringToString ids;
    // Both maps are required: a reply that was accepted above is refused when there is nowhere to
    // put the names.
    EXPECT_EQ(dlg.ParseDnloadResult(&ids, nullptr, "<dataset/>"), FALSE);
    CString group;
    CMapStringToString names;
    ASSERT_TRUE(dlg.ParseDnloadResult(&ids, &names, cases[1].xml));
    ASSERT_TRUE(ids.Lookup("ZKSYSLIST1", group));
    EXPECT_EQ(group, CString());  // a group without products is an empty list
}

TEST_F(WlProto, UploadRepliesCountOnlySuccess)
{
    struct Case {
        const char* xml;
        BOOL ok;
        const char* status;
    } cases[] = {
        {"<dataset id='9801234' group_no='1'><result>success</result><message/></dataset>", TRUE, ""},
        // A refusal is a failure: the list is not stored there.
        {"<dataset id='9801234' group_no='2'><result>fail</result><message>full</message></dataset>", FALSE,
         "9801234 2 full"},
        {"<dataset><result>Success</result></dataset>", FALSE, "  "},
        {"<dataset><result>success", FALSE, ""},
        {"<result>success</result>", FALSE, ""},
    };
    for (const Case& c : cases) {
        TransferDlg dlg;
        EXPECT_EQ(dlg.ParseUploadResult(c.xml), c.ok) << c.xml;
        // The status is the id, the group number and the message with a blank between them, as in
        // "9801234 2 full". With all three absent the two blanks remain. A success leaves it
        // empty, and so do a reply that does not parse and one without a dataset root. The result
        // is compared with case, so "Success" counts as a refusal.
        EXPECT_EQ(dlg.GetStatusText(), CString(c.status)) << c.xml;
    }
    EXPECT_EQ(LogCount("CXMLHelper::ParseXML"), 2);
}

TEST_F(WlProto, DownloadFailuresAreReportedWithTheirReason)
{
    // Both limits lie well below the 2000 ms delay used further down, so the slow reply is sure to
    // run into the time-out and the test stays short.
    CGetHttpContent::SetTimeouts(500, 300);
    struct Case {
        Fault fault;
        int status;
        int delayMs;
        CString error;
    } cases[] = {
        {Fault::HttpError, 500, 0, "HTTP status 500"},
        {Fault::HttpError, 404, 0, "HTTP status 404"},
        {Fault::MalformedXml, 0, 0, LoadResString(49531)},
        {Fault::NoBody, 0, 0, LoadResString(49531)},
        {Fault::NoDataset, 0, 0, LoadResString(49531)},
    };
    for (const Case& c : cases) {
        service->SetFault(c.fault, 0, c.status, c.delayMs);
        auto dlg = NewDialog();
        EXPECT_EQ(dlg->DnLoadSymbolList(nullptr), FALSE);
        // An HTTP error is reported with its status number. A reply that arrives but holds no
        // usable dataset gives the same general string, whether it is broken, empty or of another
        // kind.
        EXPECT_EQ(dlg->GetErrorText(), c.error);
    }
    // A reply slower than the time-out.
    service->SetFault(Fault::Slow, 0, 0, 2000);
    auto slow = NewDialog();
    EXPECT_EQ(slow->DnLoadSymbolList(nullptr), FALSE);
    EXPECT_FALSE(slow->GetErrorText().IsEmpty());
    EXPECT_GE(LogCount("Exception:"), 3);
    // Nothing listening, and no address at all.
    service.reset();
    auto refused = NewDialog();
    EXPECT_EQ(refused->DnLoadSymbolList(nullptr), FALSE);
    EXPECT_FALSE(refused->GetErrorText().IsEmpty());
    // With the message empty and no configured host, the dialog has no address at all, which has
    // an error string of its own.
    SetListUrl("");
    auto none = NewDialog();
    EXPECT_EQ(none->GetHost(), CString());
    EXPECT_EQ(none->DnLoadSymbolList(nullptr), FALSE);
    EXPECT_EQ(none->GetErrorText(), LoadResString(49532));
}

TEST_F(WlProto, UploadFailuresGiveOneLinePerList)
{
    // The second argument picks the list whose post fails: 2 gets status 503 and 5 is refused,
    // while the other four succeed.
    service->SetFault(Fault::HttpError, 2, 503);
    service->SetFault(Fault::Refused, 5);
    auto dlg = NewDialog();
    FillLists(*dlg, {"2330.TW"});
    EXPECT_EQ(Upload(*dlg), FALSE);
    EXPECT_EQ(service->Requests().size(), 6u);  // every list is still sent
    EXPECT_EQ(dlg->GetErrorText(), CString(Lines({{1, true}, {2, false}, {3, true}, {4, true}, {5, false}, {6, true}})));

    // The faults for lists 2 and 5 are removed first, so that the one set next, given without a
    // list, applies to all six. When no list gets through, one general string replaces the six
    // lines.
    service->ClearFaults();
    service->SetFault(Fault::MalformedXml);
    auto all = NewDialog();
    FillLists(*all, {});
    EXPECT_EQ(Upload(*all), FALSE);
    EXPECT_EQ(all->GetErrorText(), LoadResString(49535));
}

TEST_F(WlProto, SecureTransfersRefuseACertificateTheMachineDoesNotTrust)
{
    // The client blocks in its call while the handler runs on the server's side, so the counter is
    // shared between threads and has to be atomic.
    std::atomic<int> handled{0};
    vx::wlsim::HttpServer https(
        [&handled](const vx::wlsim::HttpRequest&) {
            ++handled;
            return vx::wlsim::HttpReply{200, "<dataset/>"};
        },
        vx::wlsim::HttpServer::Tls{});
    ASSERT_TRUE(https.IsListening());
    SetListUrl("");  // the configured address holds
    CSymbolListTransferDlg::SetConfiguredHost("127.0.0.1", static_cast<uint16_t>(https.Port()), TRUE);

    auto down = NewDialog();
    EXPECT_EQ(down->DnLoadSymbolList(nullptr), FALSE);
    EXPECT_EQ(std::string(down->GetErrorText().GetString()).rfind("SSL certificate problem", 0), 0u)
        << down->GetErrorText().GetString();
    auto up = NewDialog();
    FillLists(*up, {"2330.TW"});
    EXPECT_EQ(Upload(*up), FALSE);
    EXPECT_EQ(up->GetErrorText(), LoadResString(49535));  // every list failed
    // Seven handshakes refused; not one request, so no account or list left the machine.
    // The server counts a refusal once it has let the connection go, which may be
    // after the client has given up.
    EXPECT_TRUE(https.WaitForFailedHandshakes(7));
    // One handshake for the download and six for the upload, since each list is a post of its own
    // and a refused one does not stop the rest.
    EXPECT_EQ(https.FailedHandshakes(), 7);
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(LogCount("Exception:SSL certificate problem"), 7);

    // Trusted, the same transfer goes through over HTTPS.
    CGetHttpContent::SetTrustedCertificates(https.CertificatePem());
    auto trusted = NewDialog();
    EXPECT_EQ(trusted->DnLoadSymbolList(nullptr), TRUE) << trusted->GetErrorText().GetString();
    EXPECT_EQ(handled, 1);
}

// Header lines are joined by "\r\n"; a lone CR or LF inside one would make a
// header of its own at the server, so such a request is not sent at all.
TEST_F(WlProto, HeaderLinesWithALineBreakAreNotSent)
{
    std::atomic<int> handled{0};
    std::string received;
    vx::wlsim::HttpServer server([&](const vx::wlsim::HttpRequest& req) {
        received = req.headers;
        ++handled;
        return vx::wlsim::HttpReply{200, "ok"};
    });
    ASSERT_TRUE(server.IsListening());
    const CString url = CString("http://127.0.0.1:") + CString(std::to_string(server.Port()).c_str()) + "/x";
    // A lone LF, a lone CR, and a proper "\r\n" pair followed by an LF at the very end: a break
    // counts wherever it stands, even when the rest is well formed.
    for (const char* bad : {"X-A: 1\nX-Injected: 2", "X-A: 1\rX-Injected: 2", "X-A: 1\r\nX-B: 2\n"}) {
        CGetHttpContent http;
        std::unique_ptr<CHttpFile> file(http.GetHttpContent(url, bad));
        EXPECT_FALSE(file) << bad;
        EXPECT_EQ(http.GetLastError(), "a header line holds a line break") << bad;
        // The same text goes straight to SendRequest, below CGetHttpContent. The rule has to hold
        // there too, and here the refusal is an exception instead of a null file and an error
        // text.
        CInternetSession session;
        std::unique_ptr<CHttpConnection> conn(session.GetHttpConnection("127.0.0.1", static_cast<INTERNET_PORT>(server.Port())));
        std::unique_ptr<CHttpFile> req(conn->OpenRequest("GET", "/x"));
        CInternetException* thrown = nullptr;
        try {
            req->SendRequest(bad);
        } catch (CInternetException* e) {
            thrown = e;
        }
        ASSERT_NE(thrown, nullptr) << bad;
        // MFC exceptions are caught by pointer and freed with their own Delete, not with the
        // delete operator.
        thrown->Delete();
    }
    EXPECT_EQ(handled, 0);
    CGetHttpContent http;
    std::unique_ptr<CHttpFile> file(http.GetHttpContent(url, "X-A: 1\r\nX-B: 2"));
    ASSERT_TRUE(file) << http.GetLastError();
    // The accepted lines arrive unchanged and the last one has gained its "\r\n", which the caller
    // left out.
    EXPECT_NE(received.find("X-A: 1\r\nX-B: 2\r\n"), std::string::npos) << received;
}

// A connection to the server's port that sends the bytes given (maybe none) and closes.
void ConnectAndClose(int port, const std::string& bytes)
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_GE(fd, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    if (!bytes.empty()) {
        // MSG_NOSIGNAL turns a connection already closed by the server into a failed send; without
        // it SIGPIPE would end the whole test program.
        EXPECT_EQ(send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
    }
    close(fd);
}

TEST(HttpServer, EveryFailedHandshakeIsCountedAndNoneReachesTheHandler)
{
    std::atomic<int> handled{0};
    vx::wlsim::HttpServer https(
        [&handled](const vx::wlsim::HttpRequest& req) {
            ++handled;
            return vx::wlsim::HttpReply{200, "<dataset>" + req.body + "</dataset>"};
        },
        vx::wlsim::HttpServer::Tls{});
    ASSERT_TRUE(https.IsListening());
    ConnectAndClose(https.Port(), "GET / HTTP/1.1\r\nHost: x\r\n\r\n");  // plain HTTP to the TLS port
    ConnectAndClose(https.Port(), "");                                     // gone before a word
    // Waits until both bad connections are counted before a good client comes, so the served
    // request below is clearly told apart from them.
    EXPECT_TRUE(https.WaitForFailedHandshakes(2));
    // A client that trusts the certificate is served, and is not counted.
    CGetHttpContent::SetTrustedCertificates(https.CertificatePem());
    CInternetSession session;
    std::unique_ptr<CHttpConnection> conn(
        session.GetHttpConnection("127.0.0.1", static_cast<INTERNET_PORT>(https.Port())));
    // INTERNET_FLAG_SECURE makes this request use TLS; the port alone would not.
    std::unique_ptr<CHttpFile> file(
        conn->OpenRequest("POST", "/p", nullptr, 0, nullptr, nullptr, INTERNET_FLAG_SECURE));
    const std::string body = "a=1";
    EXPECT_EQ(file->SendRequest(nullptr, 0, body.data(), static_cast<DWORD>(body.size())), TRUE);
    DWORD status = 0;
    EXPECT_TRUE(file->QueryInfoStatusCode(status));
    EXPECT_EQ(status, 200u);
    char got[64] = {};
    // Read returns the number of bytes, which sets the length of the string, so the buffer needs
    // no terminator. The reply wraps the posted "a=1" and is 22 bytes long, well within 64.
    EXPECT_EQ(std::string(got, file->Read(got, sizeof got)), "<dataset>a=1</dataset>");
    // This test has no fixture and therefore no TearDown, so it withdraws the trust itself before
    // other tests run.
    CGetHttpContent::SetTrustedCertificates("");
    EXPECT_EQ(handled, 1);
    https.Stop();  // every connection gone: the count is final
    EXPECT_EQ(https.FailedHandshakes(), 2);
}

}  // namespace
