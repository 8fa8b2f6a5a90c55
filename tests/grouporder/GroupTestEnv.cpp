/*
 * Builds and takes down the surroundings of each group-order test. SetUp fills a simulated trade
 * service with five accounts and the login U1, starts a deal manager on it, and points that
 * manager's group store at a fresh folder. TearDown releases the manager first, then resets the
 * simulator and windows it worked with, and removes the folder.
 */
#include "GroupTestEnv.h"

#include "nxproxy/NXProxy.h"
#include "win/Big5.h"
#include "win/WindowManager.h"
#include "win/Wnd.h"

#include "support/TestWindow.h"

#include <fstream>
#include <sstream>
#include <unistd.h>

namespace grouptest {

void GroupEnv::SetUp()
{
    clock = std::make_unique<vx::ManualClock>();
    vx::nxsim::Sim().Reset();
    svc = &vx::nxsim::Sim().AddService("TS");
    svc->connState = 2;
    // Stock accounts S1..S3, futures F1 and F2; display texts are "<id>-<name>".
    svc->AddAccount(1, "S1", "S1-" + vx::big5::FromUtf8(U8(u8"王大明")));
    svc->AddAccount(1, "S2", "S2-Lee");
    svc->AddAccount(1, "S3", "S3-Chen").nCreditType = 1;
    svc->AddAccount(2, "F1", "F1-Wang");
    svc->AddAccount(2, "F2", "F2-Lee");
    std::snprintf(svc->login.szUserID, sizeof svc->login.szUserID, "U1");

    base = vxtest::NewTestFolder("vxgroup");

    mgr = std::make_unique<CDealMgr>();
    HWND host = vxtest::CreateTestWindow("VxGroupTestHost", DefWindowProcA, 10, 10);
    ASSERT_EQ(mgr->Init(CWnd::FromHandle(host), 100, "", 1), 1);
    ASSERT_EQ(mgr->SetActService(0), 1);
    ASSERT_EQ(mgr->UpdateAccount("TS", 0), 1);
    store = mgr->GetGroupOrderStore();
    ASSERT_NE(store, nullptr);
    store->SetBaseFolder(base.string().c_str());
    store->SetUserID("U1");
}

void GroupEnv::TearDown()
{
    mgr.reset();
    CDealMgr::ClearGrobalLastTradeID();
    NXPFini();
    vx::nxsim::Sim().Reset();
    vx::DestroyAllWindows();
    vx::ClearMessageQueue();
    CWnd::DeleteTempMap();
    std::filesystem::remove_all(base);
    clock.reset();
}

std::filesystem::path GroupEnv::FileOf(const std::string& user) const
{
    return base / "User" / "Data" / user / "GroupOrder.xml";
}

// Looks up each member by display text to get its id and type. An unknown text ends only this
// helper, with a failure recorded; the calling test runs on. Passing -1 leaves the serial to the
// store, so groups made in an empty store are numbered from 0.
void GroupEnv::MakeGroup(const CString& name, int type, std::initializer_list<std::pair<const char*, int>> members)
{
    for (const auto& [ui, vol] : members) {
        AccInfo* acc = store->FindAccountByUI(ui);
        ASSERT_NE(acc, nullptr) << ui;
        CGroupOrderData m(ui, acc->szAccID, vol, acc->nType);
        store->AddGroupAccount(name, type, m, -1);
    }
}

}  // namespace grouptest
