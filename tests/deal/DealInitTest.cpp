// The deal manager's lifetime and its trade services.
#include "DealTestEnv.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXProxy.h"
#include "order/StockMgr2.h"

#include <filesystem>

using namespace dealtest;
using vx::nxsim::ObjectDelivery;

namespace {

// Takes CDealMgr through Init, Term and a further Init on a simulated proxy, and checks the
// service records, windows and service objects along the way. Services are added to the simulator
// before Init, which either takes the proxy as running (flag 1) or starts it from the
// configuration text (flag 0). Service objects are fetched later, on the first GetTSObject, and
// are then held until Term. The fixture gives its manager a temporary folder for the settings that
// Term writes.
class DealInitTest : public DealEnv
{
protected:
    void SetUp() override
    {
        DealEnv::SetUp();
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        folder = std::filesystem::temp_directory_path() / ("vxdeal_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        mgr = std::make_unique<CDealMgr>();
        mgr->SetPath(folder.string().c_str());
    }
    void TearDown() override
    {
        // The manager goes first, so that it no longer uses the folder when remove_all deletes it.
        mgr.reset();
        std::filesystem::remove_all(folder);
        DealEnv::TearDown();
    }
    // Add the services before calling this: with flag 1 they come from the simulator, and Init
    // fails if there are none.
    int InitStarted() { return mgr->Init(hostWnd, 100, "", 1); }

    std::filesystem::path folder;
    std::unique_ptr<CDealMgr> mgr;
};

const char* const kTwoServices =
    "<Broker><Service TSID='S1' ConnState='2'/><Service TSID='S2' ConnState='2'/></Broker>";

TEST_F(DealInitTest, InitTable)
{
    struct Case {
        const char* what;
        // The size of the vector is the number of services, named T1, T2 and so on. A false entry
        // makes that service's description unreadable.
        std::vector<bool> services;  // readable description per service
        const char* config;
        int flag;
        int result;
        std::vector<const char*> tsids;
        int proxyStarts;
    };
    // An unreadable service is skipped and the indexes close up: with T2 unreadable, index 1 is
    // T3. Init still succeeds as long as one service remains.
    const Case cases[] = {
        {"empty configuration, proxy not started", {true}, "", 0, 0, {"T1"}, 0},
        {"started elsewhere: the text is not read", {true, true}, "", 1, 1, {"T1", "T2"}, 0},
        {"second description unreadable", {true, false, true}, "", 1, 1, {"T1", "T3"}, 0},
        {"no service", {}, "", 1, 0, {}, 0},
        {"proxy started from the text", {}, kTwoServices, 0, 1, {"S1", "S2"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Sim().Reset();
        // Zeroed for each row, so that proxyStarts counts the starts of that row alone.
        Sim().initCount = 0;
        for (size_t i = 0; i < c.services.size(); ++i)
            AddService("T" + std::to_string(i + 1)).infoReadable = c.services[i];
        CDealMgr m;
        EXPECT_EQ(m.Init(hostWnd, 100, c.config, c.flag), c.result);
        EXPECT_TRUE(::IsWindow(m.GetSafeHwnd()));  // made before anything can fail
        EXPECT_EQ(::GetParent(m.GetSafeHwnd()), host);
        EXPECT_EQ(Sim().initCount, c.proxyStarts);
        if (c.result) {
            ASSERT_EQ(m.GetTradeServiceCount(), static_cast<int>(c.tsids.size()));
            for (size_t i = 0; i < c.tsids.size(); ++i) EXPECT_STREQ(m.Index2TSID(static_cast<LONG>(i)), c.tsids[i]);
            // Init selects no service. Until SetActService is called, the active index is -1.
            EXPECT_EQ(m.GetActService(), -1);
            EXPECT_NE(m.GetTradeSetting(), nullptr);
            EXPECT_NE(m.GetGroupOrderStore(), nullptr);
            EXPECT_NE(m.GetMainAccMgr(), nullptr);
        }
        m.Term();
        // Term does not stop a proxy that the manager did not start, so the row stops it here
        // before the next one begins.
        NXPFini();
    }
}

TEST_F(DealInitTest, FailedInitThenInitAgainAndTerm)
{
    int before = vx::LiveWindowCount();
    // Flag 0 with an empty text gives the proxy nothing to start from, so Init fails after making
    // its window.
    EXPECT_EQ(mgr->Init(hostWnd, 100, "", 0), 0);
    int afterFailed = vx::LiveWindowCount();
    EXPECT_EQ(afterFailed, before + 1);  // the window stays, nothing else was made

    ASSERT_EQ(mgr->Init(hostWnd, 100, kTwoServices, 0), 1);
    EXPECT_EQ(mgr->GetTradeServiceCount(), 2);
    EXPECT_EQ(Sim().initCount, 1);
    ASSERT_EQ(mgr->Init(hostWnd, 100, kTwoServices, 0), 1);  // again: no second start, no doubled records
    EXPECT_EQ(Sim().initCount, 1);
    EXPECT_EQ(mgr->GetTradeServiceCount(), 2);

    // Both handles are taken before Term, since they are needed afterwards to show that the
    // windows are gone.
    HWND deal = mgr->GetSafeHwnd();
    HWND center = mgr->GetTradeCenter()->GetSafeHwnd();
    EXPECT_EQ(::GetParent(center), deal);
    EXPECT_EQ(mgr->Term(), 1);
    EXPECT_FALSE(::IsWindow(deal));
    EXPECT_FALSE(::IsWindow(center));
    EXPECT_EQ(mgr->GetTradeServiceCount(), 0);
    EXPECT_EQ(Sim().finiCount, 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "TradeSetting.xml"));
    EXPECT_EQ(mgr->Term(), 1);  // a second Term is harmless
    EXPECT_EQ(Sim().finiCount, 1);

    CDealMgr never;
    // This Init fails before the proxy is started, so Term has nothing to stop and finiCount stays
    // at 1.
    EXPECT_EQ(never.Init(hostWnd, 100, "", 0), 0);
    EXPECT_EQ(never.Term(), 1);
    EXPECT_EQ(Sim().finiCount, 1);  // a proxy that was not started is not stopped
}

TEST_F(DealInitTest, TradeCenterNeedsTheDealWindowAndHearsTheStockManager)
{
    CTradeCenter lone;
    // The trade centre's window is a child of the deal manager's window. Without that parent, Init
    // returns 0 and makes no window.
    EXPECT_EQ(lone.Init(mgr.get(), CTradeCenter::kWindowID), 0);  // the deal manager has no window yet
    EXPECT_EQ(lone.GetSafeHwnd(), nullptr);
    EXPECT_EQ(lone.Init(nullptr, CTradeCenter::kWindowID), 0);

    // The library's stock manager exists once the module is attached.
    HMODULE module = StockMgr() ? nullptr : LoadLibraryA("libvxTrade.so");
    CStockMgr2* stocks = StockMgr();
    ASSERT_NE(stocks, nullptr);
    // Compared as a difference, because other windows may already be registered with the stock
    // manager.
    int before = stocks->GetNotifyWndCount();
    ASSERT_EQ(mgr->Init(hostWnd, 100, kTwoServices, 0), 1);
    HWND center = mgr->GetTradeCenter()->GetSafeHwnd();
    EXPECT_EQ(::GetDlgCtrlID(center), 9977);
    EXPECT_FALSE(::IsWindowVisible(center));
    EXPECT_EQ(stocks->GetNotifyWndCount(), before + 1);
    EXPECT_EQ(mgr->Term(), 1);
    EXPECT_EQ(stocks->GetNotifyWndCount(), before);  // Term unregisters it
    // Unloaded only if this test loaded it, and only after the last use of stocks, which points
    // into the library.
    if (module) FreeLibrary(module);
}

TEST_F(DealInitTest, ServiceLookUpsAndActiveService)
{
    AddService("Alpha");
    AddService("Beta");
    AddService("Gamma");
    ASSERT_EQ(InitStarted(), 1);

    EXPECT_EQ(mgr->TSID2Index("bEtA"), 1);
    EXPECT_EQ(mgr->TSID2Index("Delta"), -1);
    // No service is active yet, so the lookup without an argument finds nothing, just like an
    // empty id.
    EXPECT_EQ(mgr->GetTradeService(CString()), nullptr);
    EXPECT_EQ(mgr->GetTradeService(), nullptr);
    // Valid indexes are 0 to 2. One past the end gives an empty string, so the result can be
    // compared without a null check.
    EXPECT_STREQ(mgr->Index2TSID(3), "");
    EXPECT_STREQ(mgr->GetTradeExe(), "");
    EXPECT_EQ(mgr->TradeConnState(), 0);

    EXPECT_EQ(mgr->SetActService("GAMMA"), 1);
    EXPECT_STREQ(mgr->GetActServiceTSID(), "Gamma");
    EXPECT_EQ(mgr->SetActService(5), 0);
    EXPECT_EQ(mgr->SetActService(-1), 0);
    EXPECT_EQ(mgr->SetActService("Delta"), 0);
    // The three refused calls above leave the earlier choice, index 2, in place.
    EXPECT_EQ(mgr->GetActService(), 2);
    EXPECT_EQ(mgr->GetTradeService(), mgr->GetTradeService(2));
}

TEST_F(DealInitTest, SupportBitsFromAccounts)
{
    struct Case {
        // The bits of the account types are joined: 0xB1 for types 1 and 3 with 0x0E for type 2
        // gives 0xBF. Without accounts, or with only type 4, the result is 0xAF.
        std::vector<int> types;
        DWORD bits;
    } const cases[] = {
        {{1, 3}, 0xB1}, {{}, 0xAF}, {{2}, 0x0E}, {{4}, 0xAF}, {{1, 2, 3}, 0xBF},
    };
    for (size_t i = 0; i < std::size(cases); ++i) AddService("T" + std::to_string(i), cases[i].types);
    ASSERT_EQ(InitStarted(), 1);
    for (size_t i = 0; i < std::size(cases); ++i) {
        CString tsid(("T" + std::to_string(i)).c_str());
        // The bits come from the loaded account table, so each service's accounts are read before
        // the question is asked.
        ASSERT_EQ(mgr->UpdateAccount(tsid, 0), 1);
        EXPECT_EQ(mgr->GetAccountSupportTrade(tsid), cases[i].bits) << i;
    }
    EXPECT_EQ(mgr->GetAccountSupportTrade("none"), 0u);
}

TEST_F(DealInitTest, TradeLoginNeedsConnectionAndAccountType)
{
    // The last argument is the connection state. With 0 the login check ends before the accounts
    // are asked for, although an account of the wanted type exists.
    auto& down = AddService("Down", {1}, 0);
    AddService("Up", {2});
    ASSERT_EQ(InitStarted(), 1);
    EXPECT_EQ(mgr->IsTradeLogin("Down", 1), 0);
    EXPECT_EQ(down.accountCalls, 0);  // stopped at the connection state
    EXPECT_EQ(mgr->IsTradeLogin("Up", 2), 1);
    EXPECT_EQ(mgr->IsTradeLogin("Up", 1), 0);
    EXPECT_EQ(mgr->TradeConnState("Up"), 2);
}

TEST_F(DealInitTest, ServiceObjectHandedOverThroughTheTracker)
{
    AddService("T1", {1});
    ASSERT_EQ(InitStarted(), 1);

    // The object is never delivered, so GetTSObject has to end its wait by itself and return an
    // empty pointer.
    Sim().SetObjectDelivery(ObjectDelivery::Never);
    DWORD start = GetTickCount();
    EXPECT_FALSE(mgr->GetTSObject("T1"));
    EXPECT_GE(GetTickCount() - start, 120000u);  // gave up after 120 s

    // Delivery now takes 2500 ms, well within the 120 s limit. The earlier failure is not
    // remembered, so this call asks afresh.
    Sim().SetObjectDelivery(ObjectDelivery::Posted, 2500);  // an empty answer is asked again
    start = GetTickCount();
    CComPtr<ITSObject> obj = mgr->GetTSObject("T1");
    ASSERT_TRUE(obj);
    EXPECT_GE(GetTickCount() - start, 2500u);
    EXPECT_EQ(obj->GetAccountCount(), 1);

    Sim().SetObjectDelivery(ObjectDelivery::Refuse);  // held now: the proxy is not asked again
    // The same pointer comes back although the proxy would refuse, and "t1" finds the object held
    // for "T1".
    EXPECT_EQ(mgr->GetTSObject("t1").get(), obj.get());
}

// The host stops and starts the proxy around Term and Init: the objects of
// the old services are not handed out again, or requests would go to a
// service the broker no longer has.
TEST_F(DealInitTest, TermDropsTheServiceObjects)
{
    AddService("T1", {1});
    ASSERT_EQ(InitStarted(), 1);
    ASSERT_EQ(mgr->SetActService(0L), 1);
    CComPtr<ITSObject> old = mgr->GetTSObject("T1");
    ASSERT_TRUE(old);
    // Asked without an id as well, so that Term has to drop the active service's object and not
    // just the one looked up by name.
    EXPECT_EQ(mgr->GetTSObject().get(), old.get());
    EXPECT_EQ(mgr->Term(), 1);

    Sim().Reset();
    // The service has the same id as before but three accounts instead of one, so the account
    // count tells a new object from a kept one.
    AddService("T1", {1, 1, 1});
    ASSERT_EQ(InitStarted(), 1);
    CComPtr<ITSObject> now = mgr->GetTSObject("T1");
    ASSERT_TRUE(now);
    EXPECT_EQ(now->GetAccountCount(), 3);  // the new service's accounts
    // The active service's object too is the new one, not the one it had.
    EXPECT_EQ(mgr->GetTSObject().get(), now.get());
    EXPECT_EQ(mgr->Term(), 1);
}

TEST_F(DealInitTest, EachServiceKeepsItsOwnObject)
{
    auto& a = AddService("A");
    auto& b = AddService("B");
    // Each service gets its own Remark text and support bits, so an answer taken from the wrong
    // service shows up in the checks below.
    a.sections["Remark"] = u"<Remark>a</Remark>";
    b.sections["Remark"] = u"<Remark>b</Remark>";
    a.supportBits = 0x01;
    b.supportBits = 0x0E;
    ASSERT_EQ(InitStarted(), 1);

    CComPtr<ITSObject> first = mgr->GetTSObject("A");
    CComPtr<ITSObject> second = mgr->GetTSObject("B");
    ASSERT_TRUE(first && second);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(mgr->GetTSObject(static_cast<LONG>(1)).get(), second.get());
    // An index beyond the two services gives an empty pointer.
    EXPECT_FALSE(mgr->GetTSObject(static_cast<LONG>(7)));
    // The active service's object follows the active service.
    ASSERT_EQ(mgr->SetActService(0L), 1);
    EXPECT_EQ(mgr->GetTSObject().get(), first.get());
    ASSERT_EQ(mgr->SetActService(1L), 1);
    EXPECT_EQ(mgr->GetTSObject().get(), second.get());

    CComPtr<ITSConfig> config = mgr->GetConfigObject("B");
    ASSERT_TRUE(config);
    char name[16] = "Remark";
    // Starts as null, so that the check after GetSection fails if no text was delivered.
    const char16_t* text = nullptr;
    config->GetSection(name, &text);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::u16string(text), u"<Remark>b</Remark>");
    EXPECT_EQ(mgr->GetSupportTrade("A"), 0x01u);
    EXPECT_EQ(mgr->GetSupportTrade("B"), 0x0Eu);
    EXPECT_EQ(mgr->GetSupportTrade("C"), 0u);
}

}  // namespace
