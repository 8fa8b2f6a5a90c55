// Certificate signing of a prepared request: which signature by broker, deal
// and action, its failure paths with their messages, the bounded retry, and
// the certificate status check.
#include "SendTestEnv.h"

#include "nxproxy/CAPlugin.h"
#include "requests/OrderRequestBuilder.h"
#include "frame/LibEntry.h"
#include "vxcommon/UiScript.h"
#include "vxutil/VxLogMgr.h"

using namespace sendtest;

namespace {

// Exercises RequestSign, CAStatusCheck and SendOrderPrepareRequest of the deal manager against a
// simulated certificate setup for service T1. SetUp makes a signature required and fetches the
// service object. A test then changes the setup through ca(), builds a request with Request() and
// compares the recorded sign calls, the message boxes and the stored error text. The script of
// sign results and the record of calls are shared simulator state, so a test that signs again sets
// the script or empties the record before the step it measures.
class SignTest : public SendEnv
{
protected:
    void SetUp() override
    {
        SendEnv::SetUp();
        ca().required = true;
        obj = deal->GetTSObject("T1");
    }
    void TearDown() override
    {
        // Released before the base TearDown, so the fixture holds no reference to the service
        // object while the environment is taken down.
        obj.Release();
        SendEnv::TearDown();
    }
    // Returns a reference, so an assignment takes effect at once, also between two signings of the
    // same test.
    vx::nxsim::CASetup& ca() { return vx::nxsim::CA("T1"); }
    // A request of one order, or a multi-account request of two groups.
    CComPtr<ITSRequest> Request(CDealMgr::COrderList& list, bool multi)
    {
        CComPtr<ITSRequest> req;
        if (multi) {
            // The list index becomes the group key, so two orders form groups 0 and 1, the numbers
            // the sign calls report later.
            for (INT_PTR i = 0; i < list.GetSize(); ++i) SetOrderGroupKey(*list.GetAt(i), static_cast<int>(i));
        }
        // EXPECT is used because ASSERT can only return from a void function. After a failed build
        // the test is marked as failed and goes on with whatever req holds.
        EXPECT_EQ(BuildOrderRequest(multi ? AUTH_MULTI_NEW : AUTH_NEW, obj, list, &req, 0, NXP_CHANNEL_STOCK), BUILD_OK);
        return req;
    }
    CComPtr<ITSObject> obj;
};

// The multi flag stands apart from the action because a multi action can carry a single order: the
// stock row of broker 8 uses AUTH_MULTI_NEW with multi false and expects one signature.
struct SignCase {
    int broker;
    bool futures;
    AUTH_OPTION action;
    bool multi;   // a request of two account groups (signed group by group)
    int dataType;
};

TEST_F(SignTest, TheSignatureFollowsTheBrokerTheDealAndTheAction)
{
    // Broker 8 expects data type 1 for futures but 0 for stock, and broker 13 expects 4 for both
    // of its actions. The rows of brokers 5, 7 and 10 expect 0, for broker 10 even with futures.
    const SignCase cases[] = {
        {8, true, AUTH_MULTI_CANCEL, true, 1},  {8, true, AUTH_NEW, false, 1},  {8, true, AUTH_MULTI_NEW, true, 1},
        {8, false, AUTH_MULTI_NEW, false, 0},   {5, false, AUTH_MULTI_NEW, true, 0}, {10, true, AUTH_NEW, false, 0},
        {13, false, AUTH_MULTI_CANCEL, true, 4}, {13, false, AUTH_NEW, false, 4}, {7, false, AUTH_MULTI_NEW, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "broker " << c.broker << " action " << c.action);
        SetBroker(c.broker);
        // The record grows with every signature, so without this the size check would also count
        // those of the rows before.
        vx::nxsim::SignCalls().clear();
        OrderList list{c.futures ? Futures() : Stock(), c.futures ? Futures() : Stock()};
        if (!c.multi) list.SetSize(1);
        CComPtr<ITSRequest> req = Request(list, c.multi);
        vx::UiScript ui;
        EXPECT_EQ(deal->RequestSign(list, c.action, "CAU1", req, hostWnd), 1);
        const auto& calls = vx::nxsim::SignCalls();
        ASSERT_EQ(calls.size(), c.multi ? 2u : 1u);
        for (size_t i = 0; i < calls.size(); ++i) {
            // Signing by group reports the keys 0 and 1 in list order; a request signed as a whole
            // reports -1.
            EXPECT_EQ(calls[i].group, c.multi ? static_cast<int>(i) : -1);
            EXPECT_EQ(calls[i].dataType, c.dataType);
            EXPECT_EQ(calls[i].module, "VXSIMCA");
        }
        EXPECT_TRUE(ui.Boxes().empty());
    }
}

TEST_F(SignTest, AServiceThatWantsNoSignatureSendsTheRequestUnsigned)
{
    // Overrides the value from SetUp. RequestSign still returns 1, so a caller cannot tell from
    // the result whether a signature was made.
    ca().required = false;
    OrderList list{Stock()};
    CComPtr<ITSRequest> req = Request(list, false);
    EXPECT_EQ(deal->RequestSign(list, AUTH_NEW, "CAU1", req, hostWnd), 1);
    EXPECT_TRUE(vx::nxsim::SignCalls().empty());
}

TEST_F(SignTest, RefusedSignaturesAreRetriedABoundedNumberOfTimes)
{
    OrderList list{Stock()};
    CComPtr<ITSRequest> req = Request(list, false);
    vx::UiScript ui;
    // -5 tries again without a word, then signs.
    ca().signScript = {-5, 0};
    // Each attempt takes the next scripted result: the first gets -5, the second 0, and the call
    // as a whole succeeds.
    EXPECT_EQ(deal->RequestSign(list, AUTH_NEW, "CAU1", req, hostWnd), 1);
    EXPECT_TRUE(ui.Boxes().empty());
    EXPECT_TRUE(deal->GetCAErrorMsg().IsEmpty());
    // -5 for ever gives up after the last attempt, with the signing message.
    ca().signScript = std::vector<int>(10, -5);
    vx::nxsim::SignCalls().clear();
    EXPECT_EQ(deal->RequestSign(list, AUTH_NEW, "CAU1", req, hostWnd), 0);
    // Ten refusals are scripted, so the limit ends the loop and not the end of the script. This
    // holds while kMaxSignAttempts is below 10; a higher limit needs a longer script.
    EXPECT_EQ(vx::nxsim::SignCalls().size(), static_cast<size_t>(CDealMgr::kMaxSignAttempts));
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(u8"憑證錯誤 (憑證簽章失敗)")}));
    // -4 ends at once, its message shown once.
    ca().signScript = {-4, 0};
    // A new script object starts with an empty list of boxes, so the box of the exhausted retries
    // is not compared again.
    vx::UiScript ui2;
    EXPECT_EQ(deal->RequestSign(list, AUTH_NEW, "CAU1", req, hostWnd), 0);
    EXPECT_EQ(ui2.BoxTexts(), (std::vector<std::string>{U8(u8"憑證錯誤 (certificate refused(-4))")}));
    // The box shows the text with its code, (-4), while the stored message keeps the bare text.
    EXPECT_EQ(Utf8(deal->GetCAErrorMsg()), "certificate refused");
    // -2 ends without a message.
    ca().signScript = {-2};
    vx::UiScript ui3;
    EXPECT_EQ(deal->RequestSign(list, AUTH_NEW, "CAU1", req, hostWnd), 0);
    EXPECT_TRUE(ui3.Boxes().empty());
}

TEST_F(SignTest, PlugInFailuresEndWithTheirMessages)
{
    struct Case {
        const char* module;
        bool infoReadable;
        const char* uid;
        const char8_t* message;
    } cases[] = {
        {"VXSIMCA", false, "CAU1", u8"憑證錯誤 (無法取得憑證資訊)"},
        {"", true, "CAU1", u8"憑證錯誤 (無法取得憑證模組名稱)"},
        {"C:\\evil.dll", true, "CAU1", u8"憑證錯誤 (無法啟始憑證模組)"},  // no library is loaded by name
        {"VXSIMCA-BROKEN", true, "CAU1", u8"憑證錯誤 (憑證模組初始化失敗)"},
        {"VXSIMCA-NOCERT", true, "", u8"憑證錯誤 (無憑證使用者代號)"},
    };
    OrderList list{Stock()};
    CComPtr<ITSRequest> req = Request(list, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.module);
        ca().module = c.module;
        ca().infoReadable = c.infoReadable;
        // Created per row, so exactly one box is compared with the message of that row.
        vx::UiScript ui;
        EXPECT_EQ(deal->RequestSign(list, AUTH_NEW, c.uid, req, hostWnd), 0);
        EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(c.message)}));
    }
    // Checked once after the loop: none of the five rows may get as far as a signature.
    EXPECT_TRUE(vx::nxsim::SignCalls().empty());
}

TEST_F(SignTest, APlugInWithoutTheCertificateChecksItsStatusFirst)
{
    ca().module = "VXSIMCA-NOCERT";
    OrderList list{Stock()};
    CComPtr<ITSRequest> req = Request(list, false);
    vx::UiScript ui;
    // The same module fails in the test above, where the user id is empty; with an id the status
    // check can run and signing goes on.
    EXPECT_EQ(deal->RequestSign(list, AUTH_NEW, "CAU1", req, hostWnd), 1);
    EXPECT_EQ(ca().lastStatusSet, 1);
    EXPECT_EQ(vx::nxsim::SignCalls().size(), 1u);
    // An unusable certificate stops the signing with the check's message.
    ca().status = 0;
    EXPECT_EQ(deal->RequestSign(list, AUTH_NEW, "CAU1", req, hostWnd), 0);
    // The script object spans both signings, so a single expected text also proves that the first
    // one showed no box.
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(u8"系統內部錯誤[下單]")}));
}

TEST_F(SignTest, TheStatusCheckNamesTheStepThatFailed)
{
    vx::UiScript ui;
    EXPECT_EQ(deal->CAStatusCheck(obj, "CAU1", 1), 1);
    EXPECT_EQ(ca().lastStatusSet, 1);
    vx::nxsim::Answer refuse;
    // Here the send itself fails, so there is no answer to quote and the box carries a source tag
    // and number. The error answer below does arrive, and the box quotes its text and number.
    refuse.mode = vx::nxsim::Answer::RefuseSend;
    vx::nxsim::Sim().SetAnswer("CAStatusCheck", refuse);
    EXPECT_EQ(deal->CAStatusCheck("CAU1", 1), 0);
    vx::nxsim::Answer error;
    error.errorCode = 7001;
    error.errorNo = "7001";
    error.errorMsg = "no certificate";
    vx::nxsim::Sim().SetAnswer("CAStatusCheck", error);
    EXPECT_EQ(deal->CAStatusCheck("CAU1", 1), 0);
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{U8(u8"憑證檢查失敗\n[DealMgr][4964]"),
                                                       U8(u8"憑證檢查失敗\n[no certificate][7001]")}));
    // A null service object gives 0. The boxes were compared before this call, so a message from
    // it is not covered.
    EXPECT_EQ(deal->CAStatusCheck(CComPtr<ITSObject>(), "CAU1", 1), 0);
}

TEST_F(SignTest, ThePreparedRequestIsSignedWithTheAccountsCertificateUser)
{
    OrderList list{Stock()};
    ITSRequest* raw = nullptr;
    vx::UiScript ui;
    EXPECT_EQ(deal->SendOrderPrepareRequest(list, "typed", 0, &raw, AUTH_NEW, hostWnd, 0), 1);
    CComPtr<ITSRequest> req;
    // Attach takes over the reference without adding one, so the release by req balances the one
    // handed out through raw.
    req.Attach(raw);
    ASSERT_EQ(vx::nxsim::SignCalls().size(), 1u);
    // SIMCERT is no argument of the call, so the preparation found the certificate user itself;
    // the typed text ends up as the account's password instead.
    EXPECT_EQ(vx::nxsim::SignCalls()[0].data1, "SIMCERT");
    EXPECT_STREQ(vx::nxsim::Sim().Requests().back().account.Password(), "typed");
    // A failed signature fails the preparation.
    ca().signScript = {-4};
    // Reset because req already owns the old pointer. If the failed call left raw alone, attaching
    // it again would release the same reference twice.
    raw = nullptr;
    EXPECT_EQ(deal->SendOrderPrepareRequest(list, "", 0, &raw, AUTH_NEW, hostWnd, 0), 0);
    req.Attach(raw);
}

TEST_F(SignTest, TheTypedPasswordNeverReachesTheLog)
{
    ASSERT_NE(LogMgr(), nullptr);
    LogMgr()->ClearRecentLines();
    vx::UiScript ui;
    OrderList list{Stock()};
    ITSRequest* raw = nullptr;
    ca().signScript = {-3, -4};  // refusals are logged with their texts
    EXPECT_EQ(deal->SendOrderPrepareRequest(list, "TopSecret9", 0, &raw, AUTH_NEW, hostWnd, 0), 0);
    CComPtr<ITSRequest> req;
    req.Attach(raw);
    svc->login.szPassword[0] = 0;  // and the account-record failure
    EXPECT_EQ(deal->SendOrderPrepareRequest(list, "TopSecret9", 0, &raw, AUTH_NEW, hostWnd, 0), 0);
    req.Attach(raw);
    const auto lines = LogMgr()->RecentLines();
    // On an empty log the loop below would pass without having checked anything.
    EXPECT_FALSE(lines.empty());
    for (const auto& line : lines) EXPECT_EQ(line.find("TopSecret9"), std::string::npos) << line;
    for (const auto& box : ui.BoxTexts()) EXPECT_EQ(box.find("TopSecret9"), std::string::npos) << box;
}

}  // namespace
