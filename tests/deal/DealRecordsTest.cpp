// The small exported records and the deal manager's bookkeeping of cancels.
#include "DealTestEnv.h"

#include "frame/DealMgr.h"
#include "frame/DealRecords.h"

#include <cstring>
#include <string>

using namespace dealtest;

namespace {

// Checks the starting values, copies and lookups of the small records, then runs a CDealMgr
// against the simulated broker. The first test needs no environment, while the two fixture tests
// take their clock, broker and host window from DealEnv. Both of those add the service before
// Init, select it with SetActService, and only then fetch the service object from which requests
// and account records are built. The wait test ends a blocking HandleRequest from inside, through
// a message posted to the host window.
TEST(DealRecordsTest, DefaultsAndCopies)
{
    CSelEditParam q;
    EXPECT_EQ(q.nKind, 2);
    EXPECT_EQ(q.nBS, 'B');
    EXPECT_EQ(q.dCurrent, 0.0);
    EXPECT_EQ(q.pStockKey, nullptr);

    CGenAPIResult a;
    a.nStatus = 0;
    a.nSeq = 4;
    a.strName = "Q";
    a.strText = "<Info/>";
    CGenAPIResult b = a;
    b.strText = "changed";
    // b was changed after the copy, so a's old text shows that a write to one record does not
    // reach the other.
    EXPECT_STREQ(a.strText, "<Info/>");
    EXPECT_EQ(b.nSeq, 4);

    CDealHelper helper;
    EXPECT_EQ(helper.AccAdd(nullptr, 0), 0);
    EXPECT_EQ(helper.AccClear(), 0);
    EXPECT_EQ(helper.AccountAct(), 0);

    StockQuotaData quota;
    EXPECT_TRUE(quota.strStockID.IsEmpty() && quota.strMarge2.IsEmpty());
    DealMgrParam param;
    EXPECT_EQ(param.nBrokerType, 0);

    AccInfo acc;
    // Clear sets the type to -1. The cleared record is then copied for both heap accounts below,
    // so they differ only in the fields each one sets.
    acc.Clear();
    EXPECT_EQ(acc.nType, -1);
    EXPECT_STREQ(acc.GetAccUI(), "");
    CTradeServiceDat rec("TS");
    EXPECT_EQ(rec.AccCreditType("A"), 0);
    auto* credit = new AccInfo(acc);
    std::snprintf(credit->szAccID, sizeof credit->szAccID, "A");
    credit->nCreditType = 3;
    rec.m_accounts.Add(nullptr);  // null entries are skipped
    rec.m_accounts.Add(credit);
    EXPECT_EQ(rec.AccCreditType("A"), 3);
    EXPECT_EQ(rec.AccCreditType("a"), 0);  // exact, case-sensitive
    // An id that fills its whole field is read within it, not into the next field.
    auto* full = new AccInfo(acc);
    std::memset(full->szAccID, 'Z', sizeof full->szAccID);
    std::snprintf(full->szAccKey, sizeof full->szAccKey, "KEY");
    full->nCreditType = 4;
    rec.m_accounts.Add(full);
    EXPECT_EQ(rec.AccCreditType(CString(std::string(sizeof full->szAccID, 'Z').c_str())), 4);
    EXPECT_STREQ(rec.TSID(""), "TS");
    EXPECT_STREQ(rec.TSID("NEW"), "NEW");
}

class DealTermTest : public DealEnv
{
};

TEST_F(DealTermTest, TermDuringAWaitEndsTheWaitFirst)
{
    auto& svc = AddService("TS", {1});
    svc.queries["Q"] = "<Info/>";
    vx::nxsim::Answer never;
    // With no answer coming, only Term or the 120 s time-out can end the wait.
    never.mode = vx::nxsim::Answer::Never;
    Sim().SetAnswer("Q", never);
    CDealMgr mgr;
    ASSERT_EQ(mgr.Init(hostWnd, 100, "", 1), 1);
    mgr.SetActService(static_cast<LONG>(0));
    mgr.SetCancelSeqNo("12");
    EXPECT_EQ(mgr.IsCancelSeqNo("12"), 1);
    EXPECT_EQ(mgr.IsCancelSeqNo("13"), 0);

    int termResult = 0;
    g_onMessage = [&](const Received& r) {
        // wParam 1 marks the start of the wait. Posting instead of calling Term here delays it
        // until the wait handles messages, so Term runs inside the wait and not inside its opening
        // notice.
        if (r.msg == WM_USER + 309 && r.wParam == 1) ::PostMessageA(host, WM_USER + 2, 0, 0);
        if (r.msg == WM_USER + 2) termResult = mgr.Term();
    };
    CComPtr<ITSObject> obj = mgr.GetTSObject();
    CComPtr<ITSRequest> req;
    ASSERT_TRUE(NXPRequest_MIXQueryData(obj, &req, "Q", nullptr));
    DWORD start = GetTickCount();
    EXPECT_EQ(mgr.HandleRequest(req, nullptr, 0, 1), 0);
    EXPECT_EQ(termResult, 1);
    EXPECT_LT(GetTickCount() - start, 120000u);  // ended by Term, not by the time-out
    EXPECT_FALSE(::IsWindow(mgr.GetSafeHwnd()));
    EXPECT_EQ(mgr.GetTradeServiceCount(), 0);
}

TEST_F(DealTermTest, RequestAccountRecordFromTheServiceAccount)
{
    auto& svc = AddService("TS", {1});
    AccInfo& fut = svc.AddAccount(2, "F7", "fut", "S9");
    std::snprintf(fut.szSSID, sizeof fut.szSSID, "SS");
    CDealMgr mgr;
    ASSERT_EQ(mgr.Init(hostWnd, 100, "", 1), 1);
    mgr.SetActService(static_cast<LONG>(0));
    CComPtr<ITSObject> obj = mgr.GetTSObject();
    ASSERT_TRUE(obj);

    NXP_ACCOUNT_INFO info;
    // The record is put together from several sources: KEY and 5 come from the arguments, S9 and
    // SS from the service's account F7, and pw from the service's login.
    ASSERT_EQ(mgr.BuildRequestAccInfo(obj, info, "F7", "KEY", "5", 2), 1);
    EXPECT_EQ(info.nAccType, 2);
    EXPECT_STREQ(info.szAccID, "F7");
    EXPECT_STREQ(info.szAccKey, "KEY");
    EXPECT_STREQ(info.szCode, "5");
    EXPECT_STREQ(info.szSID, "S9");
    EXPECT_STREQ(info.szSSID, "SS");
    EXPECT_STREQ(info.szPassword, "pw");

    // An account of another type is not taken: nothing of it reaches the record.
    ASSERT_EQ(mgr.BuildRequestAccInfo(obj, info, "F7", "KEY", "5", 1), 1);
    // F7 is held as type 2, so asking for type 1 finds no match. The call still returns 1, and S9
    // from the previous call must be gone from the reused record.
    EXPECT_STREQ(info.szSID, "");
    EXPECT_EQ(info.nAccType, 0);

    EXPECT_EQ(mgr.BuildRequestAccInfo(nullptr, info, "F7", "KEY", "5", 2), 0);
    // Without a login the record stays all zero, never half filled.
    svc.login.szPassword[0] = 0;
    // The x bytes ensure that the empty id checked below was written by this failing call and not
    // left over from an earlier one.
    std::memset(&info, 'x', sizeof info);
    EXPECT_EQ(mgr.BuildRequestAccInfo(obj, info, "F7", "KEY", "5", 2), 0);
    EXPECT_STREQ(info.szAccID, "");
}

}  // namespace
