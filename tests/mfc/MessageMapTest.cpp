// Message maps: chaining to the base, defaults, reflection to controls, the
// handle map and the window's life.
#include "MfcTestSupport.h"

namespace {

constexpr UINT WM_BASEONLY = WM_USER + 1;
constexpr UINT WM_BOTH = WM_USER + 2;
constexpr UINT WM_NOBODY = WM_USER + 3;

class CBaseWnd : public CWnd {
public:
    std::vector<std::string> calls;
    afx_msg LRESULT OnBaseOnly(WPARAM w, LPARAM) { calls.push_back("base-only"); return static_cast<LRESULT>(w) + 1; }
    afx_msg LRESULT OnBoth(WPARAM, LPARAM) { calls.push_back("base-both"); return 10; }
    afx_msg void OnSize(UINT, int cx, int cy) { calls.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy)); }
    afx_msg void OnRange(UINT id) { calls.push_back("range " + std::to_string(id)); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CBaseWnd, CWnd)
    ON_MESSAGE(WM_BASEONLY, OnBaseOnly)
    ON_MESSAGE(WM_BOTH, OnBoth)
    ON_WM_SIZE()
    ON_COMMAND_RANGE(520, 528, OnRange)
END_MESSAGE_MAP()

class CDerivedWnd : public CBaseWnd {
public:
    int created = 0;
    afx_msg LRESULT OnBoth(WPARAM, LPARAM) { calls.push_back("derived-both"); return 20; }
    afx_msg int OnCreate(LPCREATESTRUCT cs) {
        ++created;
        return CWnd::OnCreate(cs) == -1 ? -1 : 0;
    }
    afx_msg void OnCmd524() { calls.push_back("cmd 524"); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CDerivedWnd, CBaseWnd)
    ON_MESSAGE(WM_BOTH, OnBoth)
    ON_WM_CREATE()
    ON_COMMAND(524, OnCmd524)
END_MESSAGE_MAP()

class MessageMapTest : public MfcTest {};

TEST_F(MessageMapTest, DerivedHandlersWinAndBaseHandlersAreReached) {
    CDerivedWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "w", WS_POPUP, 0, 0, 100, 50, nullptr, nullptr));
    EXPECT_EQ(w.created, 1);  // WM_CREATE reached the object during creation
    EXPECT_EQ(CWnd::FromHandlePermanent(w.m_hWnd), &w);
    w.calls.clear();

    EXPECT_EQ(w.SendMessage(WM_BOTH), 20);
    EXPECT_EQ(w.SendMessage(WM_BASEONLY, 41), 42);
    // Unhandled: DefWindowProc answers (the window text length).
    w.SetWindowText("abcd");
    EXPECT_EQ(w.SendMessage(WM_GETTEXTLENGTH), 4);
    EXPECT_EQ(w.SendMessage(WM_NOBODY), 0);
    w.MoveWindow(0, 0, 120, 60);
    // Commands: an exact id in the derived map, a range in the base map; ids
    // outside both are not handled.
    w.SendMessage(WM_COMMAND, 524);
    w.SendMessage(WM_COMMAND, 521);
    EXPECT_EQ(w.SendMessage(WM_COMMAND, 529), 0);
    EXPECT_EQ(w.calls, (std::vector<std::string>{"derived-both", "base-only", "size 120x60", "cmd 524", "range 521"}));
}

// An edit that handles its own EN_CHANGE (reflected) and lets EN_UPDATE through.
class CSelfEdit : public CEdit {
public:
    int changes = 0, updates = 0;
    HBRUSH brush = reinterpret_cast<HBRUSH>(0x1234);
    afx_msg void OnChange() { ++changes; }
    afx_msg BOOL OnUpdate() { ++updates; return FALSE; }  // FALSE: the parent sees it too
    afx_msg HBRUSH CtlColor(CDC*, UINT nCtlColor) { return nCtlColor == CTLCOLOR_EDIT ? brush : nullptr; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CSelfEdit, CEdit)
    ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
    ON_CONTROL_REFLECT_EX(EN_UPDATE, OnUpdate)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

class CHostWnd : public RecordingWnd {
public:
    int parentChanges = 0, parentUpdates = 0;
    afx_msg void OnEditChange() { ++parentChanges; }
    afx_msg void OnEditUpdate() { ++parentUpdates; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CHostWnd, RecordingWnd)
    ON_EN_CHANGE(711, OnEditChange)
    ON_EN_UPDATE(711, OnEditUpdate)
END_MESSAGE_MAP()

TEST_F(MessageMapTest, ControlNotificationsAreReflectedToTheControlFirst) {
    CHostWnd host;
    ASSERT_TRUE(host.CreateTop());
    CSelfEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE, CRect(0, 0, 80, 20), &host, 711));

    edit.SetWindowText("12");
    EXPECT_EQ(edit.changes, 1);
    EXPECT_EQ(host.parentChanges, 0);  // taken by the reflected handler
    EXPECT_EQ(edit.updates, 1);
    EXPECT_EQ(host.parentUpdates, 1);  // the _EX handler declined

    // The colour request of the control goes back to it (0xBC19); the parent's
    // default answer is the control's brush.
    LRESULT brush = host.SendMessage(WM_CTLCOLOREDIT, 0, reinterpret_cast<LPARAM>(edit.m_hWnd));
    EXPECT_EQ(reinterpret_cast<HBRUSH>(brush), edit.brush);
}

class CSelfDeletingWnd : public CWnd {
public:
    static int deleted;
    ~CSelfDeletingWnd() override { ++deleted; }
    void PostNcDestroy() override { delete this; }
};
int CSelfDeletingWnd::deleted = 0;

TEST_F(MessageMapTest, HandleMapBindsTemporariesAndPermanentObjects) {
    RecordingWnd top;
    ASSERT_TRUE(top.CreateTop());
    // A foreign control gets a temporary wrapper of its own class.
    HWND raw = ::CreateWindowExA(0, WC_EDIT, "x", WS_CHILD, 0, 0, 10, 10, top.m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(5)), nullptr, nullptr);
    CWnd* tmp = CWnd::FromHandle(raw);
    ASSERT_NE(tmp, nullptr);
    EXPECT_TRUE(tmp->IsKindOf(RUNTIME_CLASS(CEdit)));
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);
    EXPECT_EQ(top.GetDlgItem(5), tmp);

    // Subclassing binds it; unsubclassing gives it back.
    CEdit sub;
    ASSERT_TRUE(sub.SubclassWindow(raw));
    EXPECT_EQ(CWnd::FromHandle(raw), &sub);
    EXPECT_EQ(sub.UnsubclassWindow(), raw);
    EXPECT_EQ(CWnd::FromHandlePermanent(raw), nullptr);

    // A window that deletes itself does so once its window is gone.
    CSelfDeletingWnd::deleted = 0;
    auto* self = new CSelfDeletingWnd;
    ASSERT_TRUE(self->Create(nullptr, "", WS_VISIBLE, CRect(0, 0, 5, 5), &top, 9));
    HWND h = self->m_hWnd;
    top.DestroyWindow();
    EXPECT_EQ(CSelfDeletingWnd::deleted, 1);
    EXPECT_FALSE(::IsWindow(h));
    EXPECT_EQ(top.m_hWnd, nullptr);
}

TEST_F(MessageMapTest, ModifyStyleReportsChangesAndStylesStick) {
    RecordingWnd top;
    ASSERT_TRUE(top.CreateTop());
    EXPECT_TRUE(top.ModifyStyle(0, WS_CLIPCHILDREN, SWP_FRAMECHANGED));
    EXPECT_FALSE(top.ModifyStyle(0, WS_CLIPCHILDREN));  // no change
    EXPECT_TRUE(top.GetStyle() & WS_CLIPCHILDREN);
    EXPECT_TRUE(top.ModifyStyleEx(0, WS_EX_CLIENTEDGE));
    EXPECT_TRUE(top.GetExStyle() & WS_EX_CLIENTEDGE);
}

}  // namespace
