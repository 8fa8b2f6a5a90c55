// The host's window filter.
#include "vxcommon/FilterHwnd.h"

#include <algorithm>

namespace {

std::vector<HWND>& Filter() {
    // Allocated once and never freed, so the list stays usable while other static objects are
    // being destroyed at exit.
    static std::vector<HWND>* windows = new std::vector<HWND>;
    return *windows;
}

// Window handles are never reused, so a destroyed window is simply dropped.
std::vector<HWND>& LiveFilter() {
    std::vector<HWND>& f = Filter();
    f.erase(std::remove_if(f.begin(), f.end(), [](HWND h) { return !IsWindow(h); }), f.end());
    return f;
}

bool Contains(const std::vector<HWND>& f, HWND h) { return std::find(f.begin(), f.end(), h) != f.end(); }

}  // namespace

void vxSetFilterHwnd(const CList<HWND, HWND>& hwnds, int) {
    std::vector<HWND>& f = LiveFilter();
    for (POSITION pos = hwnds.GetHeadPosition(); pos;) {
        HWND h = hwnds.GetNext(pos);
        // A handle is entered once and at the end, which keeps the order of entry.
        if (IsWindow(h) && !Contains(f, h)) f.push_back(h);
    }
}

void vxRemoveFilterHwnd(const CList<HWND, HWND>& hwnds) {
    std::vector<HWND>& f = LiveFilter();
    for (POSITION pos = hwnds.GetHeadPosition(); pos;) {
        HWND h = hwnds.GetNext(pos);
        f.erase(std::remove(f.begin(), f.end(), h), f.end());
    }
}

BOOL vxIsFilterHwnd(HWND hwnd) {
    const std::vector<HWND>& f = LiveFilter();
    for (HWND h = hwnd; h && IsWindow(h);) {
        if (Contains(f, h)) return TRUE;
        // For a popup GetParent returns its owner, so the climb ends at the first window without
        // WS_CHILD. An edit inside an entered window matches; a dialog merely owned by that window
        // does not.
        if (!(GetWindowLongPtrA(h, GWL_STYLE) & WS_CHILD)) break;  // not into an owner
        h = GetParent(h);
    }
    return FALSE;
}

namespace vx {
// Returns a copy, which later changes to the filter don't touch.
std::vector<HWND> FilterHwnds() { return LiveFilter(); }
}  // namespace vx
