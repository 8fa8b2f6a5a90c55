// The simulated trading-service proxy and the request tracker that waits for it.
#include "DealTestEnv.h"

#include "nxproxy/NXObj.h"
#include "nxproxy/NXProxy.h"
#include "vxutil/CRequestTracker.h"
#include "win/Big5.h"

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

using namespace dealtest;
using vx::nxsim::Answer;
using vx::nxsim::ObjectDelivery;

namespace {

class ProxyTest : public DealEnv
{
protected:
    void SetUp() override
    {
        DealEnv::SetUp();
        auto& svc = AddService("TS1", {1});
        svc.queries["Q"] = "<Info><Data/></Info>";
        ASSERT_TRUE(tracker.Init(host, 1));
        ASSERT_TRUE(NXPGetTSObject("TS1", &obj, tracker.GetNotifyParam()));
    }
    void TearDown() override
    {
        obj.Release();
        tracker.Fini();
        DealEnv::TearDown();
    }
    CComPtr<ITSRequest> Make(const char* name = "Q")
    {
        CComPtr<ITSRequest> req;
        EXPECT_TRUE(NXPRequest_MIXQueryData(obj, &req, name, nullptr));
        return req;
    }

    CRequestTracker tracker;
    CComPtr<ITSObject> obj;
};

TEST_F(ProxyTest, DefaultBrokerDescribesServicesAccountsAndSections)
{
    ASSERT_TRUE(NXPInit(host, "default", 0));
    ASSERT_EQ(NXPGetTSCount(), 2);
    NXP_TSINFO info{};
    ASSERT_TRUE(NXPGetTSInfo(0, &info));
    EXPECT_STREQ(info.szTSID, "VXSEC");
    EXPECT_FALSE(NXPGetTSInfo(2, &info));

    CComPtr<ITSObject> sec;
    ASSERT_TRUE(NXPGetTSObject("vxsec", &sec, nullptr));
    ASSERT_EQ(sec->GetAccountCount(), 4);
    AccInfo acc;
    acc.Clear();
    ASSERT_TRUE(sec->GetAccount(1, &acc));
    EXPECT_EQ(acc.nType, 1);
    EXPECT_STREQ(acc.szAccID, "9805678");
    EXPECT_EQ(acc.nCreditType, 1);
    EXPECT_EQ(vx::big5::ToUtf8(acc.GetAccUI().GetString()), U8(u8"9805678 王小明(信用)"));

    CComPtr<ITSConfig> config;
    sec->GetConfig(&config);
    ASSERT_TRUE(config);
    char name[16] = "Market";
    const char16_t* text = nullptr;
    config->GetSection(name, &text);
    ASSERT_NE(text, nullptr);
    EXPECT_NE(std::u16string(text).find(u"上市"), std::u16string::npos);
    char missing[16] = "NoSuch";
    config->GetSection(missing, &text);
    EXPECT_EQ(text, nullptr);

    DWORD bits = 0;
    EXPECT_TRUE(NXGetTSServiceType("VXFUT", &bits));
    EXPECT_EQ(bits, 0x0Eu);
    EXPECT_FALSE(NXPInit(host, "<NotABroker/>", 0));
    EXPECT_EQ(NXPGetTSCount(), 2);  // a broken document keeps what was loaded
}

// Each way the broker answers, seen through the tracker's wait.
TEST_F(ProxyTest, AnswersAreWaitedForOnTheClock)
{
    struct Case {
        const char* what;
        Answer answer;
        int timeoutSec;
        int status;
        int code;
        DWORD minElapsed;
    };
    Answer late;
    late.delayMs = 5000;
    Answer never;
    never.mode = Answer::Never;
    Answer failed;
    failed.errorCode = 9102;
    failed.errorMsg = "remote";
    const Case cases[] = {
        {"at once", Answer{}, 120, 0, 0, 0},
        {"late", late, 120, 0, 0, 5000},
        {"too late", late, 2, -2, 0, 2000},
        {"never", never, 120, -2, 0, 120000},
        {"failed", failed, 120, 0, 9102, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sim().SetAnswer("Q", c.answer);
        CComPtr<ITSRequest> req = Make();
        DWORD start = GetTickCount();
        ASSERT_GE(req->Send(tracker.GetNotifyParam()), 0);
        int status = 99;
        ASSERT_TRUE(tracker.Wait(req, c.timeoutSec, &status));
        EXPECT_EQ(status, c.status);
        EXPECT_GE(GetTickCount() - start, c.minElapsed);
        CComPtr<ITSResult> result;
        EXPECT_EQ(req->GetResult(&result) != 0, c.status == 0);
        if (result) {
            EXPECT_EQ(result->GetErrorCode(), c.code);
            if (c.code) {
                EXPECT_STREQ(result->GetErrorNo(), "9102");
            }
        }
        EXPECT_EQ(Sim().Requests().back().abandoned, c.status != 0);
        EXPECT_EQ(tracker.m_bWaiting, 0);
    }
    // A late answer to an abandoned request never arrives.
    clock->Advance(10000);
    EXPECT_TRUE(Sent(NXP_WM_NOTIFY).empty());
}

TEST_F(ProxyTest, RefusalsAndUnansweredQueries)
{
    Answer refuse;
    refuse.mode = Answer::RefuseSend;
    Sim().SetAnswer("Q", refuse);
    EXPECT_LT(Make()->Send(tracker.GetNotifyParam()), 0);

    refuse.mode = Answer::RefuseAccount;
    Sim().SetAnswer("Q", refuse);
    NXP_ACCOUNT_INFO acc{};
    EXPECT_LT(Make()->SetAccount(&acc), 0);

    refuse.mode = Answer::RefuseMake;
    Sim().SetAnswer("Q", refuse);
    CComPtr<ITSRequest> none;
    EXPECT_FALSE(NXPRequest_MIXQueryData(obj, &none, "Q", nullptr));

    // A query the broker has no answer for fails with "function not supported".
    CComPtr<ITSRequest> req = Make("Unknown");
    ASSERT_GE(req->Send(tracker.GetNotifyParam()), 0);
    int status = 1;
    ASSERT_TRUE(tracker.Wait(req, 120, &status));
    CComPtr<ITSResult> result;
    ASSERT_TRUE(req->GetResult(&result));
    EXPECT_EQ(result->GetErrorCode(), 9003);
}

TEST_F(ProxyTest, TrackerRunsOneWaitAtATimeAndCanBeAborted)
{
    Answer never;
    never.mode = Answer::Never;
    Sim().SetAnswer("Q", never);
    CComPtr<ITSRequest> req = Make();
    ASSERT_GE(req->Send(tracker.GetNotifyParam()), 0);

    // A handler that runs during the wait tries a second wait, then aborts.
    HWND other = MakeRecorder();
    int innerResult = -1;
    g_onMessage = [&](const Received& r) {
        if (r.hwnd != other) return;
        int st = 0;
        innerResult = tracker.Wait(nullptr, 1, &st);
        tracker.Abort(7);
    };
    PostMessageA(other, WM_USER + 1, 0, 0);
    int status = 0;
    ASSERT_TRUE(tracker.Wait(req, 120, &status));
    EXPECT_EQ(innerResult, 0);
    EXPECT_EQ(status, 7);
    EXPECT_TRUE(Sim().Requests().back().abandoned);
}

TEST_F(ProxyTest, ServiceObjectHandedOverLater)
{
    obj.Release();
    Sim().SetObjectDelivery(ObjectDelivery::Posted, 3000);
    ITSObject* raw = nullptr;
    ASSERT_TRUE(NXPGetTSObject("TS1", &raw, tracker.GetNotifyParam()));
    EXPECT_EQ(raw, nullptr);
    int status = 1;
    ASSERT_TRUE(tracker.Wait(nullptr, 120, &status));
    EXPECT_EQ(status, 0);
    CComPtr<ITSObject> got;
    ASSERT_TRUE(tracker.TakeTSObject(&got));
    EXPECT_EQ(got->GetAccountCount(), 1);

    Sim().SetObjectDelivery(ObjectDelivery::Refuse);
    EXPECT_FALSE(NXPGetTSObject("TS1", &raw, tracker.GetNotifyParam()));
}

// The broker keeps request records packed in shared blocks: every list reads
// back byte for byte, whatever its record size and bytes, also after many
// lists were kept behind it and blocks were filled.
TEST_F(ProxyTest, KeptRecordsReadBackWhole)
{
    struct Case {
        size_t size;
        size_t count;
        // 0 zero, 1 every byte set, 2 sparse, 3 the last byte only, 4 the
        // top byte of every third word
        int pattern;
    };
    const Case cases[] = {{1, 1, 1}, {7, 3, 1}, {8, 2, 3}, {63, 3, 2}, {64, 1, 1}, {65, 4, 3}, {130, 2, 4},
                          {760, 3, 2}, {760, 100, 1}, {760, 2, 0}, {760, 5, 4}, {20000, 2, 2}};
    auto fill = [](const Case& c, size_t i) {
        std::string rec(c.size, '\0');
        for (size_t b = 0; b < c.size; ++b) {
            const bool set = c.pattern == 1 || (c.pattern == 2 && (b * 7 + i) % 29 == 0) ||
                             (c.pattern == 3 && b + 1 == c.size) || (c.pattern == 4 && b % 24 == 7);
            if (set) rec[b] = static_cast<char>(1 + (b + i * 13) % 255);
        }
        return rec;
    };
    std::vector<std::pair<Case, vx::nxsim::RecordList>> kept;
    for (int round = 0; round < 40; ++round) {
        for (const Case& c : cases) {
            std::string bytes;
            for (size_t i = 0; i < c.count; ++i) bytes += fill(c, i + round);
            kept.emplace_back(c, Sim().KeepRecords(bytes.data(), c.size, c.count));
        }
    }
    for (size_t k = 0; k < kept.size(); ++k) {
        const auto& [c, list] = kept[k];
        const int round = static_cast<int>(k / std::size(cases));
        ASSERT_EQ(list.size(), c.count);
        EXPECT_EQ(list.RecordSize(), c.size);
        for (size_t i = 0; i < c.count; ++i) ASSERT_EQ(list[i], fill(c, i + round)) << c.size << " " << i;
        EXPECT_TRUE(list[c.count].empty());
    }
    NXP_NEWORDER_INFO rec{};
    NXPSetText(rec.szSymbol, "2330");
    rec.nVol = 3;
    rec.nCond = 32;
    NXP_NEWORDER_INFO two[2] = {rec, rec};
    two[1].nVol = 4;
    const auto list = Sim().KeepRecords(two, sizeof rec, 2);
    EXPECT_EQ(list.At<NXP_NEWORDER_INFO>(1).nVol, 4);
    const auto all = list.All<NXP_NEWORDER_INFO>();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(std::memcmp(&all[0], &two[0], sizeof rec), 0);
    EXPECT_EQ(std::memcmp(&all[1], &two[1], sizeof rec), 0);
    EXPECT_EQ(list.At<NXP_TFX_NEWORDER_INFO>(0).nVol, 0);  // not a record of that kind
}


// Two account records are one account when the broker reads the same type and
// texts from them: bytes past a text's zero do not count, a difference
// anywhere else does, up to the last byte of a field filled whole. The groups
// of a multi-account request each read back their own account.
TEST_F(ProxyTest, AccountsAreOneWhenTheirTextsAre)
{
    NXP_ACCOUNT_INFO base{};
    NXPSetText(base.szUserID, "U1");
    NXPSetText(base.szAccID, "A1");
    NXPSetText(base.szAccKey, "A1-KEY-0123456789");
    NXPSetText(base.szPassword, "pw");
    std::memset(base.szAccText, 'a', sizeof base.szAccText);  // no terminator
    base.nAccType = 1;
    NXPSetText(base.szCode, "5");
    NXPSetText(base.szSID, "S01");
    struct Case {
        const char* what;
        std::function<void(NXP_ACCOUNT_INFO&)> change;
        bool same;
    };
    const Case cases[] = {
        {"unchanged", [](NXP_ACCOUNT_INFO&) {}, true},
        {"a byte past the key's zero", [](NXP_ACCOUNT_INFO& a) { a.szAccKey[40] = 'x'; }, true},
        {"the byte right after the id's zero", [](NXP_ACCOUNT_INFO& a) { a.szAccID[3] = 'x'; }, true},
        {"past the code's zero", [](NXP_ACCOUNT_INFO& a) { a.szCode[3] = '9'; }, true},
        {"the id's first byte", [](NXP_ACCOUNT_INFO& a) { a.szAccID[0] = 'B'; }, false},
        {"a byte of the key past its first eight", [](NXP_ACCOUNT_INFO& a) { a.szAccKey[9] = 'Z'; }, false},
        {"the key's last byte", [](NXP_ACCOUNT_INFO& a) { a.szAccKey[16] = '8'; }, false},
        {"a longer id", [](NXP_ACCOUNT_INFO& a) { NXPSetText(a.szAccID, "A12"); }, false},
        {"a Big5 lead byte where the id ended", [](NXP_ACCOUNT_INFO& a) { a.szAccID[2] = '\x80'; }, false},
        {"a shorter key", [](NXP_ACCOUNT_INFO& a) { NXPSetText(a.szAccKey, "A1-KEY-01234567"); }, false},
        {"a text where there was none", [](NXP_ACCOUNT_INFO& a) { NXPSetText(a.szSSID, "X"); }, false},
        {"the last byte of a full field", [](NXP_ACCOUNT_INFO& a) { a.szAccText[255] = 'b'; }, false},
        {"a full field ended early", [](NXP_ACCOUNT_INFO& a) { a.szAccText[200] = 0; }, false},
        {"the code", [](NXP_ACCOUNT_INFO& a) { a.szCode[0] = '6'; }, false},
        {"the password", [](NXP_ACCOUNT_INFO& a) { NXPSetText(a.szPassword, "px"); }, false},
        {"the type", [](NXP_ACCOUNT_INFO& a) { a.nAccType = 2; }, false},
        {"the last field", [](NXP_ACCOUNT_INFO& a) { NXPSetText(a.szSID, "S02"); }, false},
    };
    CComPtr<ITSRequest> multi;
    ASSERT_TRUE(NXPRequest_MIXNewRequest(obj, &multi, NXP_CHANNEL_STOCK));
    NXP_NEWORDER_INFO rec{};
    NXPSetText(rec.szSymbol, "2330");
    int groups = 0;
    for (const Case& c : cases) {
        NXP_ACCOUNT_INFO other = base;
        c.change(other);
        EXPECT_EQ(vx::nxsim::SameAccount(base, other), c.same) << c.what;
        EXPECT_EQ(vx::nxsim::SameAccount(other, base), c.same) << c.what;
        // Each case after a group of the base account: the request shares the
        // copy only where the accounts are one.
        for (const NXP_ACCOUNT_INFO* acc : {&base, &other}) {
            ASSERT_TRUE(NXPRequest_MultiOrderX(obj, multi, 1, &rec, acc, groups));
            NXP_ACCOUNT_INFO back{};
            ASSERT_EQ(multi->GetGroupAccount(groups++, &back), 0);
            EXPECT_TRUE(vx::nxsim::SameAccount(back, *acc)) << c.what;
        }
    }
    EXPECT_EQ(multi->GetGroupCount(), groups);
}

// The log holds a record for every request made: one logged stays where it is
// and whole while the log grows past many blocks, the log reads in order, and
// after a clear it logs anew from the first record.
TEST_F(ProxyTest, RequestLogKeepsEveryRecordInPlace)
{
    auto& log = Sim().Requests();
    log.clear();
    const std::string first = "Q0";
    Make(first.c_str());
    const vx::nxsim::RequestRecord* at = &log[0];
    for (int i = 1; i < 300; ++i) Make(("Q" + std::to_string(i)).c_str());
    ASSERT_EQ(log.size(), 300u);
    EXPECT_EQ(&log[0], at);
    EXPECT_EQ(log.front().name, first);
    EXPECT_EQ(log.back().name, "Q299");
    int i = 0;
    for (const auto& r : log) EXPECT_EQ(r.name, "Q" + std::to_string(i++));
    EXPECT_EQ(i, 300);
    EXPECT_EQ(log.end() - log.begin(), 300);
    EXPECT_THROW(log.at(300), std::out_of_range);

    log.clear();
    EXPECT_TRUE(log.empty());
    Make("Again");
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log.at(0).name, "Again");
    EXPECT_FALSE(log[0].accountSet);
}

}  // namespace
