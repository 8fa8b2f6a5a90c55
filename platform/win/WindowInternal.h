// Private to the window manager and the message loop: the window record and the
// process-wide window table. Not for use outside platform/win's own .cpp files.
#pragma once

#include "win/WinApi.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vx::wm {

struct WindowClass {
    std::string name;
    std::string menuName;
    WNDCLASSA wc{};
};

struct Window {
    HWND hwnd = nullptr;
    std::shared_ptr<WindowClass> cls;
    WNDPROC proc = nullptr;
    HINSTANCE inst = nullptr;
    HWND parent = nullptr;  // WS_CHILD windows only
    HWND owner = nullptr;   // top-level windows only
    std::vector<HWND> children;  // z-order, top first (creation order)
    int id = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    std::string text;
    RECT rect{};  // relative to the parent's client area; screen for top-level windows
    LONG_PTR userData = 0;
    void* object = nullptr;
    std::vector<unsigned char> extra;
    HFONT font = nullptr;
    // painting
    bool needsPaint = false;
    bool erase = false;
    bool inDirtyList = false;
    RECT update{};
    // the vertical scroll bar (ScrollBar.h), once its owner sets it
    struct ScrollState {
        bool set = false;
        bool disableNoScroll = false;
        SCROLLINFO info{};
        bool tracking = false;  // the thumb is being dragged
        int grab = 0;           // where in the thumb the drag took hold
        int trackPos = 0;
        int wheel = 0;          // the wheel's delta short of a notch
    } vscroll;
    // lifetime
    bool destroying = false;
    bool pendingEnd = false;
    INT_PTR pendingResult = 0;
};

constexpr uintptr_t kHandleBase = 0x10000;

// The table. Slots are read without a lock on the UI thread; they change only on
// the UI thread and under Mutex(), so that PostMessage from another thread can
// check a handle under the lock.
std::mutex& Mutex();
std::vector<Window*>& Slots();

inline Window* Find(HWND h) {
    auto& slots = Slots();
    uintptr_t idx = reinterpret_cast<uintptr_t>(h) - kHandleBase;
    return idx < slots.size() ? slots[idx] : nullptr;
}
// Under Mutex(): alive and not being destroyed.
bool IsPostTargetLocked(HWND h);

HWND Desktop();
// Windows marked for painting, in marking order (the loop walks it).
std::vector<HWND>& DirtyList();
bool IsVisibleChain(const Window* w);

// Message-loop side, called by the window manager when a window goes.
void DropMessagesFor(HWND h);
void KillTimersFor(HWND h);
// The menu side, when a window goes: its menu bar is destroyed with it.
void DropWindowMenu(HWND h);
// Timers follow the clock when a new one is installed.
void RebaseTimers(uint64_t oldNow, uint64_t newNow);
// Earliest due time of all timers; false when there is none.
bool NextTimerDue(uint64_t* due);
uint64_t NowTicks();

}  // namespace vx::wm
