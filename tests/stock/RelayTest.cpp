// The stock manager's start and stop, its registry and the notice relay.
#include "StockTestEnv.h"

#include <cstring>

namespace {
// The tests send kMSG, kNX and kSEND to the manager's window themselves, in the host's place. kVXS
// and kCMD reach a receiver only after an account-service notice or a tree rebuild, so a count of
// them shows what the manager did on its own.
constexpr UINT kQDS = WM_USER + 100, kVXS = WM_USER + 110, kMSG = WM_USER + 120, kNX = WM_USER + 150,
               kSEND = WM_USER + 355, kCMD = WM_USER + 311;
}

// Each call lacks one thing and has the rest, so a 0 points to one check. Only the last call gets
// past the account service, which shows that the service is started before Init gives up on the
// empty quote configuration, and that a failed Init doesn't undo the steps before it.
TEST_F(StockTest, InitFailsStepByStepAndLeavesWhatWasDone) {
    // No window yet.
    EXPECT_EQ(mgr->Init("vxTrade", "v", "q", 0, &listMgr), 0);
    ASSERT_EQ(mgr->Create(host, 9978), 1);
    EXPECT_EQ(mgr->Init("vxTrade", "v", "q", 0, nullptr), 0);  // no symbol list manager
    EXPECT_EQ(mgr->Init("", "v", "q", 1, &listMgr), 0);        // empty id, even when started elsewhere
    EXPECT_EQ(mgr->Init("vxTrade", "", "q", 0, &listMgr), 0);  // no account-service configuration
    EXPECT_FALSE(vx::vxs::IsStarted());
    EXPECT_EQ(mgr->Init("vxTrade", "v", "", 0, &listMgr), 0);  // the account service stays started
    EXPECT_TRUE(vx::vxs::IsStarted());
    EXPECT_FALSE(vx::qds::IsStarted());
    EXPECT_EQ(GetXmlRoot(0), nullptr);
}

TEST_F(StockTest, CreateMakesAHiddenChildWindowOfTheManagerItself) {
    CWnd parent;
    // parent only borrows the host's handle. It has to be detached before the host is destroyed
    // below, because a CWnd that still holds a handle destroys that window in its destructor.
    ASSERT_TRUE(parent.Attach(host));
    ASSERT_EQ(mgr->Create(&parent, 9978), 1);
    EXPECT_EQ(mgr->Create(host, 9978), 0);  // one window only
    HWND w = mgr->GetSafeHwnd();
    // FromHandlePermanent returns null instead of making a temporary wrapper, so equality proves
    // that the manager object itself is bound to the window.
    EXPECT_EQ(CWnd::FromHandlePermanent(w), mgr);  // the host and other subsystems reach it as a CWnd
    EXPECT_EQ(mgr->GetStyle() & (WS_CHILD | WS_VISIBLE), static_cast<DWORD>(WS_CHILD));
    EXPECT_EQ(mgr->GetParent()->GetSafeHwnd(), host);
    EXPECT_EQ(mgr->GetDlgCtrlID(), 9978);
    CRect rc;
    mgr->GetWindowRect(&rc);
    EXPECT_TRUE(rc.IsRectEmpty());
    CString title;
    mgr->GetWindowText(title);
    EXPECT_EQ(title, "");
    parent.Detach();
    // A destroyed parent takes the manager's window with it; Create works again.
    DestroyWindow(host);
    EXPECT_EQ(mgr->GetSafeHwnd(), nullptr);
    // The old host handle is dead and can't be a parent any more. The manager's own handle was
    // cleared with its window, which is what lets the one-window check in Create pass a second
    // time.
    host = CreateWindowExA(0, "StockTestHost", "host", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(mgr->Create(host, 9978), 1);
}

TEST_F(StockTest, InitStartsFiniStopsInOrder) {
    ASSERT_EQ(Start(), 1);
    EXPECT_TRUE(vx::qds::IsStarted());
    EXPECT_TRUE(vx::vxs::IsStarted());
    EXPECT_GT(mgr->GetVxsID(), 0);
    EXPECT_TRUE(vx::vxs::IsRegistered("vxTrade", mgr->GetVxsID()));
    EXPECT_EQ(mgr->GetAppID(), "vxTrade");
    EXPECT_EQ(vx::qds::NotifyWindow(), mgr->GetSafeHwnd());
    EXPECT_GT(CStockMgr2::mapInfodata.GetCount(), 0);
    CString line;
    EXPECT_TRUE(CStockMgr2::mapInfodata.Lookup("TXO", line));
    EXPECT_EQ(line, "TXO 50 1 TWD TX");
    ASSERT_NE(GetXmlRoot(0), nullptr);
    EXPECT_NE(GetXmlRoot(5), GetXmlRoot(0));
    EXPECT_EQ(GetXmlRoot(77), GetXmlRoot(0));  // unlisted deals take the stock root
    EXPECT_EQ(std::count(log.begin(), log.end(), "CStockMgr2|Init|Start"), 1);

    // A receiver and a pooled key are added so that Fini has something to clear; without them the
    // null and zero checks below would hold even if it cleared nothing.
    Receiver r;
    mgr->AddNotifyWnd(r.hwnd(), 1);
    ASSERT_EQ(mgr->AddPoolStockKey("2330.TW", 1), 1);
    // The handle is kept before Fini, since the manager can't be asked for it once its window is
    // gone.
    HWND wnd = mgr->GetSafeHwnd();
    mgr->Fini();
    EXPECT_EQ(GetXmlRoot(0), nullptr);
    EXPECT_EQ(mgr->GetPoolStockKey("2330.TW"), nullptr);
    EXPECT_EQ(mgr->GetNotifyWndCount(), 0);
    EXPECT_FALSE(vx::qds::IsStarted());
    EXPECT_FALSE(vx::vxs::IsStarted());
    EXPECT_EQ(mgr->GetZARazeveListMgr(), nullptr);
    EXPECT_FALSE(IsWindow(wnd));
    EXPECT_GT(CStockMgr2::mapInfodata.GetCount(), 0);  // Fini keeps the information data
}

// The fourth argument of Init, 1 here, says that the services were started elsewhere. Init then
// starts neither, so empty configurations are no error, and quote bodies come from the caller by
// pointer instead of being fetched.
TEST_F(StockTest, StartedElsewhereAcceptsEmptyConfigurationsAndCopiesBodies) {
    ASSERT_EQ(mgr->Create(host, 9978), 1);
    ASSERT_EQ(mgr->Init("vxTrade", "", "", 1, &listMgr), 1);
    EXPECT_FALSE(vx::qds::IsStarted());
    Receiver r;
    mgr->AddNotifyWnd(r.hwnd(), 1);
    QDS_NOTIFY body{};
    std::strcpy(reinterpret_cast<char*>(body.data), "2330.TW");
    // SendMessage returns only after the window has handled the message, so the body on this stack
    // frame stays valid for the whole relay.
    SendMessageA(mgr->GetSafeHwnd(), kQDS, 4, reinterpret_cast<LPARAM>(&body));
    ASSERT_EQ(r.Count(kQDS), 1);
    EXPECT_NE(r.got[0].lParam, reinterpret_cast<LPARAM>(&body));  // a copy is relayed
    vx::vxs::RaiseNotice(3, 18, "2 x");  // the service is not ours: nothing arrives
    Pump();
    EXPECT_EQ(r.Count(kVXS), 0);
}

// One receiver per mask gets the same traffic, and the table gives the count of each message. Mask
// 1 takes everything sent here, 4 only kNX, 8 only kSEND and 2 nothing; 5 takes what 1 does except
// kSEND.
TEST_F(StockTest, MaskSelectsMessages) {
    ASSERT_EQ(Start(), 1);
    // The order must match the rows of expect below, because receivers and rows are paired by
    // index.
    const int masks[] = {1, 2, 4, 5, 8};
    // Receivers are held by pointer so that they stay in place when the vector grows; their
    // windows are already registered by then.
    std::vector<std::unique_ptr<Receiver>> rs;
    for (int m : masks) {
        rs.push_back(std::make_unique<Receiver>());
        ASSERT_EQ(mgr->AddNotifyWnd(rs.back()->hwnd(), m), 1);
    }
    HWND w = mgr->GetSafeHwnd();
    vx::qds::RaiseSymbolNotice(4, "2330.TW");
    vx::vxs::RaiseNotice(5, 1, "x");
    // Both services' notices are delivered before the direct sends, so kMSG is the third message
    // in the first receiver's list, at got[2], where its parameters are checked at the end.
    Pump();
    SendMessageA(w, kMSG, 1, 2);
    SendMessageA(w, kNX, 3, 4);
    SendMessageA(w, kSEND, 5, 6);
    // With group type 5 the options tree matches the kind-5 notice that follows. It is rebuilt,
    // which gives the one kCMD in the table, and the notice itself is the second kQDS after the
    // symbol notice.
    CStockMgr2::arrOption.m_nGroupType = 5;
    vx::qds::RaiseKindNotice(13, 5);
    Pump();
    struct Row {
        int mask;
        int qds, vxs, msg, nx, send, cmd;
    } const expect[] = {
        {1, 2, 1, 1, 1, 1, 1}, {2, 0, 0, 0, 0, 0, 0}, {4, 0, 0, 0, 1, 0, 0}, {5, 2, 1, 1, 1, 0, 1},
        {8, 0, 0, 0, 0, 1, 0},
    };
    for (size_t i = 0; i < rs.size(); ++i) {
        const Receiver& r = *rs[i];
        SCOPED_TRACE(expect[i].mask);
        EXPECT_EQ(r.Count(kQDS), expect[i].qds);
        EXPECT_EQ(r.Count(kVXS), expect[i].vxs);
        EXPECT_EQ(r.Count(kMSG), expect[i].msg);
        EXPECT_EQ(r.Count(kNX), expect[i].nx);
        EXPECT_EQ(r.Count(kSEND), expect[i].send);
        EXPECT_EQ(r.Count(kCMD), expect[i].cmd);
    }
    // Host messages pass through unchanged.
    EXPECT_EQ(rs[0]->got[2].wParam, 1u);
    EXPECT_EQ(rs[0]->got[2].lParam, 2);
}

// A second AddNotifyWnd for a window returns 0 and changes neither its mask nor its place. To
// change the mask a caller must remove the window and add it again, which moves it behind the
// others.
TEST_F(StockTest, RegistrationRefusesDuplicatesAndReaddsAtTheEnd) {
    ASSERT_EQ(Start(), 1);
    Receiver a, b;
    std::vector<HWND> order;
    a.onMessage = [&](const Received&) { order.push_back(a.hwnd()); };
    b.onMessage = [&](const Received&) { order.push_back(b.hwnd()); };
    EXPECT_EQ(mgr->AddNotifyWnd(a.hwnd(), 4), 1);
    EXPECT_EQ(mgr->AddNotifyWnd(a.hwnd(), 1), 0);  // mask stays 4
    EXPECT_EQ(mgr->AddNotifyWnd(b.hwnd(), 1), 1);
    SendMessageA(mgr->GetSafeHwnd(), kMSG, 0, 0);
    EXPECT_EQ(a.Count(kMSG), 0);
    EXPECT_EQ(mgr->RemoveNotifyWnd(a.hwnd()), 1);
    EXPECT_EQ(mgr->RemoveNotifyWnd(a.hwnd()), 0);
    EXPECT_EQ(mgr->AddNotifyWnd(a.hwnd(), 1), 1);
    // b has already noted the first kMSG, so the list is emptied to leave only the walk after the
    // re-adding.
    order.clear();
    SendMessageA(mgr->GetSafeHwnd(), kMSG, 0, 0);
    EXPECT_EQ(order, (std::vector<HWND>{b.hwnd(), a.hwnd()}));
    // A window that died without unregistering is skipped and stays registered.
    DestroyWindow(b.hwnd());
    SendMessageA(mgr->GetSafeHwnd(), kMSG, 0, 0);
    EXPECT_EQ(mgr->GetNotifyWndCount(), 2);
}

// Handlers change the registry while the relay is walking it. The walk must reach those registered
// at its start and still registered at their turn, and no others. After the first message d and
// late are left, in that order.
TEST_F(StockTest, RelaySurvivesReceiversThatUnregisterAndRegister) {
    ASSERT_EQ(Start(), 1);
    Receiver a, b, c, d, late;
    for (Receiver* r : {&a, &b, &c, &d}) mgr->AddNotifyWnd(r->hwnd(), 1);
    // a removes itself and c, and registers a newcomer; b removes itself.
    a.onMessage = [&](const Received&) {
        mgr->RemoveNotifyWnd(a.hwnd());
        mgr->RemoveNotifyWnd(c.hwnd());
        mgr->AddNotifyWnd(late.hwnd(), 1);
    };
    b.onMessage = [&](const Received&) { mgr->RemoveNotifyWnd(b.hwnd()); };
    SendMessageA(mgr->GetSafeHwnd(), kMSG, 7, 0);
    EXPECT_EQ(a.Count(kMSG), 1);
    EXPECT_EQ(b.Count(kMSG), 1);
    EXPECT_EQ(c.Count(kMSG), 0);     // removed before its turn: skipped
    EXPECT_EQ(d.Count(kMSG), 1);     // not skipped because others left
    EXPECT_EQ(late.Count(kMSG), 0);  // registered during the walk: the next notice
    EXPECT_EQ(mgr->GetNotifyWndCount(), 2);
    SendMessageA(mgr->GetSafeHwnd(), kMSG, 8, 0);
    EXPECT_EQ(a.Count(kMSG), 1);
    EXPECT_EQ(d.Count(kMSG), 2);
    EXPECT_EQ(late.Count(kMSG), 1);
    // A nested relay from inside a receiver, and Fini from inside one.
    d.onMessage = [&](const Received& m) {
        // The test on wParam ends the recursion, as message 10 triggers nothing. The inner relay
        // runs to its end before the outer one goes on, so late gets 10 and then 9, and its count
        // goes from 1 to 3.
        if (m.wParam == 9) SendMessageA(mgr->GetSafeHwnd(), kMSG, 10, 0);
        if (m.wParam == 11) mgr->Fini();
    };
    SendMessageA(mgr->GetSafeHwnd(), kMSG, 9, 0);
    EXPECT_EQ(late.Count(kMSG), 3);
    mgr->AddNotifyWnd(d.hwnd(), 1);
    Receiver e;
    mgr->AddNotifyWnd(e.hwnd(), 1);
    // The walk order is now d, late, e. Fini empties the registry at d's turn, so the relay must
    // stop there without touching entries that are gone.
    SendMessageA(mgr->GetSafeHwnd(), kMSG, 11, 0);
    EXPECT_EQ(e.Count(kMSG), 0);  // Fini ran in d's handler
    EXPECT_EQ(mgr->GetNotifyWndCount(), 0);
}

// Codes 32 and 34 carry a plain number in lParam, not a body to fetch. The relay must hand it on
// as it is and leave nothing pending in the quote service.
TEST_F(StockTest, CodesWithDataInLParamPassUnchanged) {
    ASSERT_EQ(Start(), 1);
    Receiver r;
    mgr->AddNotifyWnd(r.hwnd(), 1);
    vx::qds::RaiseValueNotice(32, 0x1234);
    vx::qds::RaiseValueNotice(34, 77);
    Pump();
    ASSERT_EQ(r.Count(kQDS), 2);
    EXPECT_EQ(r.got[0].wParam, 32u);
    EXPECT_EQ(r.got[0].lParam, 0x1234);
    EXPECT_EQ(r.got[1].lParam, 77);
    EXPECT_EQ(vx::qds::PendingNotices(), 0);
}

TEST_F(StockTest, ExchangeChangeSendsTreeNoticesBeforeTheNotice) {
    ASSERT_EQ(Start(), 1);
    // Both trees are given a group type so that the change of exchange kind 3 rebuilds both. Each
    // sends a kCMD with its own group type in lParam, options (5) before futures (10), and the
    // quote notice comes last.
    CStockMgr2::arrOption.m_nGroupType = 5;
    CStockMgr2::arrFutures.m_nGroupType = 10;
    Receiver r;
    mgr->AddNotifyWnd(r.hwnd(), 1);
    // The start value -1 can't be a size, so it would show that the options notice never came. The
    // size is read inside the handler because a check after Pump couldn't tell whether the rebuild
    // came before the notice.
    int optionsAtNotice = -1;
    r.onMessage = [&](const Received& m) {
        if (m.msg == kCMD && m.lParam == 5) optionsAtNotice = static_cast<int>(CStockMgr2::arrOption.GetSize());
    };
    vx::qds::RaiseKindNotice(1, 3);
    Pump();
    ASSERT_EQ(r.got.size(), 3u);
    EXPECT_EQ(r.got[0].msg, kCMD);
    // wParam is unsigned, so the negative command value is cast back to a signed type to compare
    // it.
    EXPECT_EQ(static_cast<intptr_t>(r.got[0].wParam), -6);
    EXPECT_EQ(r.got[0].lParam, 5);
    EXPECT_EQ(r.got[1].msg, kCMD);
    EXPECT_EQ(r.got[1].lParam, 10);
    EXPECT_EQ(r.got[2].msg, kQDS);
    EXPECT_EQ(r.got[2].wParam, 1u);
    EXPECT_EQ(optionsAtNotice, 4);  // the tree was rebuilt when the notice came: TXO, two weeklies, GTO
    EXPECT_EQ(CStockMgr2::arrFutures.GetSize(), 4);
}

TEST_F(StockTest, GroupNoticesRebuildOnlyTheirTree) {
    ASSERT_EQ(Start(), 1);
    CStockMgr2::arrOption.m_nGroupType = 5;
    // The tree is filled beforehand, so the cases start from a built tree and not from the result
    // of an earlier case.
    CStockMgr2::arrOption.Refresh(&CStockMgr2::mapInfodata);
    Receiver r;
    mgr->AddNotifyWnd(r.hwnd(), 1);
    // Code 14 needs both the kind and the group to match: an unknown group or the futures' kind 10
    // rebuilds nothing, while the group's letter case doesn't matter. Code 13 goes by kind alone.
    // Code 36 rebuilds both trees for kind 3 and none for kind 2.
    struct Case {
        int code, kind;
        const char* group;
        int rebuilds;
    } const cases[] = {
        {14, 5, "OTHER", 0}, {14, 5, "tfxopt", 1}, {14, 10, "TFXOPT", 0}, {13, 5, nullptr, 1}, {0, 0, nullptr, 0},
        {37, 0, nullptr, 0}, {36, 2, nullptr, 0},  {36, 3, nullptr, 2},   {11, 12, nullptr, 2},
    };
    for (auto& c : cases) {
        // Code 36 with kind 3 shows up as 3603 in a failure.
        SCOPED_TRACE(c.code * 100 + c.kind);
        r.got.clear();
        vx::qds::RaiseKindNotice(c.code, c.kind, c.group);
        Pump();
        EXPECT_EQ(r.Count(kCMD), c.rebuilds);
        EXPECT_EQ(r.Count(kQDS), 1);  // relayed whatever was done
    }
    EXPECT_NE(std::find(log.begin(), log.end(), "CStockMgr2::OnQDSDataNotify QDS_ExchChangeEnd|$QDS_ExchChangeEnd|End"),
              log.end());
}

// When the fetch behind a notice fails, the notice is neither relayed nor acted on. The text "3
// up" on item 18 would otherwise have set the connection state to 3.
TEST_F(StockTest, MismatchedFetchIsDropped) {
    ASSERT_EQ(Start(), 1);
    Receiver r;
    mgr->AddNotifyWnd(r.hwnd(), 1);
    vx::qds::FailNextFetch(99);
    vx::qds::RaiseSymbolNotice(4, "2330.TW");
    vx::vxs::FailNextFetch(99);
    vx::vxs::RaiseNotice(3, 18, "3 up");
    Pump();
    EXPECT_TRUE(r.got.empty());
    EXPECT_EQ(mgr->GetConnectState(), 0);
}

// The state is the number at the start of item 18's text, and it is taken only from notices of
// code 3.
TEST_F(StockTest, ConnectionStateFromItem18) {
    ASSERT_EQ(Start(), 1);
    vx::vxs::RaiseNotice(4, 18, "2 Other");  // another code: unchanged
    Pump();
    EXPECT_EQ(mgr->GetConnectState(), 0);
    vx::vxs::RaiseNotice(3, 18, "3 Connected");
    Pump();
    EXPECT_EQ(mgr->GetConnectState(), 3);
    // A word far longer than the state buffer is cut, not written past it.
    AppNotifyParam p{};
    p.nItem = 18;
    std::string text = "2 " + std::string(430, 'W');
    // The copy leaves out the terminator; p was zeroed, so the bytes after the text already end
    // it.
    std::memcpy(p.szText, text.c_str(), text.size());
    EXPECT_EQ(mgr->OnAppNotify(&p), 1);
    EXPECT_EQ(mgr->GetConnectState(), 2);
    // Text without a number is still answered with 1, but the state keeps its last value, 2, and
    // doesn't fall back to 0.
    std::memset(p.szText, 'x', sizeof p.szText);  // unterminated: no number
    EXPECT_EQ(mgr->OnAppNotify(&p), 1);
    EXPECT_EQ(mgr->GetConnectState(), 2);
}

TEST_F(StockTest, QuoteNoticesReachPooledKeys) {
    ASSERT_EQ(Start(), 1);
    ASSERT_EQ(mgr->AddPoolStockKey("2330.TW", 1), 1);
    CStockKey* k = mgr->GetPoolStockKey("2330.TW");
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->GetField(FLD_LAST), 106500);
    // Prices are held in hundredths: 107000 is NT$1070.00. One tick of 5.00 is 500, so after the
    // move the bid is 106500 and the ask 107500.
    vx::qds::MoveQuote("2330.TW", 107000);
    EXPECT_EQ(k->GetField(FLD_LAST), 106500);  // not before the notice arrives
    Pump();
    EXPECT_EQ(k->GetField(FLD_LAST), 107000);
    EXPECT_EQ(k->GetField(FLD_BID1), 106500);
    EXPECT_EQ(k->GetField(FLD_ASK1), 107500);  // ticks of 5 above NT$1000
}
