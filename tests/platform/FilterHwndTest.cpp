// The host's window filter: which windows keep their own key messages.
#include "vxcommon/FilterHwnd.h"
#include "win/WindowManager.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// For a WS_CHILD window the parent argument is the window it lies inside; for a WS_POPUP window it
// is merely its owner. The second test depends on that difference.
HWND Make(DWORD style, HWND parent = nullptr) {
    return CreateWindowExA(0, nullptr, "", style, 0, 0, 100, 50, parent, nullptr, nullptr, nullptr);
}

// The list is built afresh from the braces, keeping their order and any null handle, so a test can
// hand over bad entries exactly as written.
void Enter(std::initializer_list<HWND> hwnds) {
    CList<HWND, HWND> list;
    for (HWND h : hwnds) list.AddTail(h);
    vxSetFilterHwnd(list, 0);
}

void Remove(std::initializer_list<HWND> hwnds) {
    CList<HWND, HWND> list;
    for (HWND h : hwnds) list.AddTail(h);
    vxRemoveFilterHwnd(list);
}

class FilterHwndTest : public ::testing::Test {
protected:
    // The filter is shared by the whole process, so a handle left behind would leak into the next
    // test. Destroying the windows must empty it without a call to Remove.
    void TearDown() override {
        vx::DestroyAllWindows();
        EXPECT_TRUE(vx::FilterHwnds().empty());
    }
};

TEST_F(FilterHwndTest, WindowsEnterOnceAndLeaveWhenRemoved) {
    HWND a = Make(WS_POPUP), b = Make(WS_POPUP), c = Make(WS_POPUP);
    Enter({a, nullptr, b});
    Enter({b, c});  // b is in already
    EXPECT_EQ(vx::FilterHwnds(), (std::vector<HWND>{a, b, c}));
    Remove({b, reinterpret_cast<HWND>(0x7FFF0000)});  // a handle never entered is ignored
    EXPECT_EQ(vx::FilterHwnds(), (std::vector<HWND>{a, c}));
    EXPECT_TRUE(vxIsFilterHwnd(a));
    EXPECT_FALSE(vxIsFilterHwnd(b));
    EXPECT_FALSE(vxIsFilterHwnd(nullptr));
    Remove({a, c});
    EXPECT_TRUE(vx::FilterHwnds().empty());
}

TEST_F(FilterHwndTest, ChildrenShareTheirWindowsPlaceButOwnedPopupsDoNot) {
    HWND dlg = Make(WS_POPUP);
    HWND page = Make(WS_CHILD, dlg);
    HWND inner = Make(WS_CHILD, page);
    HWND popup = Make(WS_POPUP, dlg);  // owned by the dialog, not inside it
    HWND other = Make(WS_POPUP);
    Enter({dlg});
    // The entry is dlg alone; inner reaches it in two steps, through page, so looking at the
    // direct parent would not be enough.
    EXPECT_TRUE(vxIsFilterHwnd(inner));
    EXPECT_TRUE(vxIsFilterHwnd(page));
    EXPECT_FALSE(vxIsFilterHwnd(popup));
    EXPECT_FALSE(vxIsFilterHwnd(other));
}

TEST_F(FilterHwndTest, ADestroyedWindowLeavesTheFilter) {
    HWND a = Make(WS_POPUP), b = Make(WS_POPUP);
    Enter({a, b});
    DestroyWindow(a);
    EXPECT_EQ(vx::FilterHwnds(), std::vector<HWND>{b});
    EXPECT_FALSE(vxIsFilterHwnd(a));
    Enter({a});  // a dead handle is not entered again
    EXPECT_EQ(vx::FilterHwnds(), std::vector<HWND>{b});
}

}  // namespace
