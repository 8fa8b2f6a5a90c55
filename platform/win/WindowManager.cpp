// The window table: classes, creation and destruction, window data, geometry,
// visibility, focus, capture and the paint marks. Messages themselves (send,
// post, loops, timers) are in MessageLoop.cpp.
#include "win/WindowManager.h"

#include "win/Big5.h"
#include "win/ControlDefs.h"
#include "win/WindowInternal.h"

#include <algorithm>
#include <cstring>
#include <map>

namespace vx::wm {
namespace {

// The state the whole window manager shares. A handle is kHandleBase plus an index into slots, and
// index 0 is the desktop. Creation appends a slot and destruction sets its slot to null without
// shrinking the vector, so a stale handle finds nothing instead of a newer window.
struct State {
    std::mutex mu;
    std::vector<Window*> slots;
    std::map<std::string, std::shared_ptr<WindowClass>> classes;  // lower-case names
    std::vector<HWND> dirty;
    HWND focus = nullptr;
    HWND capture = nullptr;
    HWND active = nullptr;
    // Set while SetFocus activates the top-level window around its target. The default WM_ACTIVATE
    // handling then leaves the focus alone, which would otherwise land on the frame first and move
    // on to the target afterwards.
    bool activatingForFocus = false;
    CreateWindowHook createHook = nullptr;
    bool keys[256] = {};
    // Counts created windows that still have a slot. The desktop is put in the table without being
    // counted.
    int live = 0;
};

State& St() {
    // Never destroyed: windows may still be torn down from other static
    // destructors at exit.
    static State* s = [] {
        // The desktop has to be the first slot, because Desktop() returns kHandleBase and Find
        // turns that into index 0. It gets neither a class nor a procedure, and top-level windows
        // are listed as its children.
        auto* st = new State;
        auto* desk = new Window;
        desk->hwnd = reinterpret_cast<HWND>(kHandleBase);
        desk->style = WS_VISIBLE;
        // Same size as GetSystemMetrics gives for SM_CXSCREEN and SM_CYSCREEN; change them
        // together.
        desk->rect = RECT{0, 0, 1920, 1080};
        desk->text = "Desktop";
        st->slots.push_back(desk);
        return st;
    }();
    return *s;
}

// Folds ASCII letters alone, whatever the locale, so that class names compare without regard to
// case. Null gives an empty string.
std::string Lower(LPCSTR s) {
    std::string r = s ? s : "";
    for (auto& c : r)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return r;
}

// Class names may be an atom (a small integer in the pointer), as MAKEINTATOM gives.
std::string ClassKey(LPCSTR name) {
    // The pointer's value is tested before anything is read through it, since an atom is not an
    // address. Atom 0x8002, for example, becomes the key "#32770".
    if (reinterpret_cast<uintptr_t>(name) < 0x10000) return "#" + std::to_string(reinterpret_cast<uintptr_t>(name));
    return Lower(name);
}

LONG Width(const RECT& r) { return r.right - r.left; }
LONG Height(const RECT& r) { return r.bottom - r.top; }

// The frame the styles give (see AdjustWindowRectEx in WinApi.h).
RECT FrameInsets(DWORD style, DWORD exStyle) {
    // The border styles exclude each other in this order, the sizing frame winning over the dialog
    // frame and that over the thin border; the two edge styles then add to the result. A window
    // with WS_THICKFRAME and WS_CAPTION gets 4 on each side and 4 + 20 = 24 at the top.
    RECT in{0, 0, 0, 0};
    int b = 0;
    if (style & WS_THICKFRAME) b = GetSystemMetrics(SM_CXFRAME);
    else if ((style & WS_DLGFRAME) || (exStyle & WS_EX_DLGMODALFRAME)) b = GetSystemMetrics(SM_CXDLGFRAME);
    else if (style & WS_BORDER) b = GetSystemMetrics(SM_CXBORDER);
    if (exStyle & WS_EX_CLIENTEDGE) b += GetSystemMetrics(SM_CXEDGE);
    if (exStyle & WS_EX_STATICEDGE) b += 1;
    in.left = in.top = in.right = in.bottom = b;
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared. A
    // plain bit test would give a caption to a window that has just a border.
    if ((style & WS_CAPTION) == WS_CAPTION) in.top += GetSystemMetrics(SM_CYCAPTION);
    return in;
}

// Screen position of a window's client origin.
POINT ClientOrigin(const Window* w);

// Climbs to the screen by calling ClientOrigin on the parent, which calls back here for the
// parent's own origin. With a sizable, captioned top-level window at (100, 100), its client area
// starts at (104, 124), and a child at (10, 10) in it lies at (114, 134). The recursion ends at a
// window without a parent, so the parent links must not form a loop.
POINT WindowOrigin(const Window* w) {
    if (w->parent) {
        if (const Window* p = Find(w->parent)) {
            POINT o = ClientOrigin(p);
            return POINT{o.x + w->rect.left, o.y + w->rect.top};
        }
    }
    return POINT{w->rect.left, w->rect.top};
}

POINT ClientOrigin(const Window* w) {
    POINT o = WindowOrigin(w);
    RECT in = FrameInsets(w->style, w->exStyle);
    return POINT{o.x + in.left, o.y + in.top};
}

// The window's size less its frame and the scroll bar's strip, held at zero when the frame is
// larger than the window. The strip is taken from the right, so ClientOrigin needs no correction
// for it.
SIZE ClientSize(const Window* w) {
    RECT in = FrameInsets(w->style, w->exStyle);
    in.right += vx::ScrollBarWidth(w->hwnd);  // the scroll bar's strip, while it shows
    LONG cx = std::max<LONG>(0, Width(w->rect) - in.left - in.right);
    LONG cy = std::max<LONG>(0, Height(w->rect) - in.top - in.bottom);
    return SIZE{cx, cy};
}

// Top-level windows are siblings under the desktop, even those with an owner. The list is found
// through w->parent, so a caller that changes the parent must unlink the window first.
std::vector<HWND>* SiblingList(Window* w) {
    Window* p = Find(w->parent ? w->parent : Desktop());
    return p ? &p->children : nullptr;
}

void Unlink(Window* w) {
    if (auto* list = SiblingList(w)) list->erase(std::remove(list->begin(), list->end(), w->hwnd), list->end());
}

// Follows parent links and not owners: a dialog owned by a frame does not count as inside it.
// DestroyImpl, EnableWindow and SetParent rely on this to decide whether the focus, the capture or
// a new parent lies within a window's subtree.
bool IsDescendantOrSelf(HWND ancestor, HWND h) {
    for (Window* w = Find(h); w; w = Find(w->parent)) {
        if (w->hwnd == ancestor) return true;
        if (!w->parent) break;
    }
    return false;
}

HWND TopLevelOf(HWND h) {
    Window* w = Find(h);
    while (w && w->parent && Find(w->parent)) w = Find(w->parent);
    return w ? w->hwnd : nullptr;
}

void MarkDirty(Window* w, const RECT& r, bool erase) {
    // An empty area leaves the window unmarked, which also covers a window whose client area has
    // shrunk to nothing.
    if (r.right <= r.left || r.bottom <= r.top) return;
    // The update area is one bounding rectangle, not a region. Marking (0, 0, 10, 10) and then
    // (50, 50, 60, 60) leaves (0, 0, 60, 60) to paint. A wish to erase sticks until the mark is
    // taken or validated.
    if (w->needsPaint) {
        w->update.left = std::min(w->update.left, r.left);
        w->update.top = std::min(w->update.top, r.top);
        w->update.right = std::max(w->update.right, r.right);
        w->update.bottom = std::max(w->update.bottom, r.bottom);
    } else {
        w->update = r;
    }
    w->needsPaint = true;
    w->erase = w->erase || erase;
    // Kept apart from needsPaint, because a window can be validated while its handle still waits
    // in the list. Marking it again must not enter the handle twice.
    if (!w->inDirtyList) {
        w->inDirtyList = true;
        St().dirty.push_back(w->hwnd);
    }
}

// Marks the window's full client area and then its visible children, depth first. A hidden child
// is passed over with everything below it; ShowWindow marks that subtree when it is shown.
void InvalidateTree(HWND h) {
    Window* w = Find(h);
    if (!w) return;
    SIZE cs = ClientSize(w);
    MarkDirty(w, RECT{0, 0, cs.cx, cs.cy}, true);
    std::vector<HWND> kids = w->children;
    for (HWND c : kids)
        if (Window* cw = Find(c); cw && (cw->style & WS_VISIBLE)) InvalidateTree(c);
}

// Tells a new window its client size and position, which CreateWindowExA does once after
// WM_CREATE. Both are worked out before the first send, and WM_MOVE goes out only if the WM_SIZE
// handler left the window alive.
void SendSizeAndMove(HWND h) {
    Window* w = Find(h);
    if (!w) return;
    SIZE cs = ClientSize(w);
    WPARAM kind = (w->style & WS_MINIMIZE) ? SIZE_MINIMIZED : (w->style & WS_MAXIMIZE) ? SIZE_MAXIMIZED : SIZE_RESTORED;
    POINT o = ClientOrigin(w);
    // A child's position is given in its parent's client area and points at the child's own client
    // origin. A child placed at x = 10 with a 2 pixel client edge therefore reports 12.
    if (w->parent) {
        if (Window* p = Find(w->parent)) {
            POINT po = ClientOrigin(p);
            o.x -= po.x;
            o.y -= po.y;
        }
    }
    SendMessageA(h, WM_SIZE, kind, MAKELPARAM(static_cast<WORD>(cs.cx), static_cast<WORD>(cs.cy)));
    if (IsWindow(h))
        SendMessageA(h, WM_MOVE, 0, MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(o.x)), static_cast<WORD>(static_cast<SHORT>(o.y))));
}

LRESULT DefaultClassProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProcA(h, m, w, l); }

// The class for windows created without a class name. It is built once and is not entered in the
// class table, so GetClassInfoA does not find it and UnregisterClassA cannot remove it.
std::shared_ptr<WindowClass> DefaultClass() {
    static std::shared_ptr<WindowClass> cls = [] {
        auto c = std::make_shared<WindowClass>();
        c->name = "VxWindow";
        c->wc.lpfnWndProc = &DefaultClassProc;
        c->wc.lpszClassName = c->name.c_str();
        return c;
    }();
    return cls;
}

void DestroyImpl(HWND h);

// Where a screen point lies in a window, as DefWindowProc answers WM_NCHITTEST:
// the client area, the caption, a sizing edge or corner of a sizable frame, or
// the rest of the frame.
LRESULT HitTestFrame(const Window* w, POINT p) {
    RECT wr{};
    GetWindowRect(w->hwnd, &wr);
    // The right and bottom edges are exclusive, as in every RECT here: a window from 0 to 200 does
    // not contain x = 200.
    if (p.x < wr.left || p.x >= wr.right || p.y < wr.top || p.y >= wr.bottom) return HTNOWHERE;
    const POINT o = ClientOrigin(w);
    const SIZE cs = ClientSize(w);
    if (p.x >= o.x && p.x < o.x + cs.cx && p.y >= o.y && p.y < o.y + cs.cy) return HTCLIENT;
    // The sizing edges are tested before the caption, so the top 4 pixels of a captioned window
    // size it instead of dragging it. Corners come out of the top and bottom tests: in a window at
    // (0, 0), the point (2, 2) is HTTOPLEFT and (100, 2) is HTTOP.
    if (w->style & WS_THICKFRAME) {
        const int edge = GetSystemMetrics(SM_CXFRAME);
        const bool left = p.x < wr.left + edge, right = p.x >= wr.right - edge;
        const bool top = p.y < wr.top + edge, bottom = p.y >= wr.bottom - edge;
        if (top) return left ? HTTOPLEFT : right ? HTTOPRIGHT : HTTOP;
        if (bottom) return left ? HTBOTTOMLEFT : right ? HTBOTTOMRIGHT : HTBOTTOM;
        if (left) return HTLEFT;
        if (right) return HTRIGHT;
    }
    if ((w->style & WS_CAPTION) == WS_CAPTION && p.y < o.y) return HTCAPTION;
    return HTBORDER;
}

}  // namespace

std::mutex& Mutex() { return St().mu; }
std::vector<Window*>& Slots() { return St().slots; }
HWND Desktop() { return reinterpret_cast<HWND>(kHandleBase); }
std::vector<HWND>& DirtyList() { return St().dirty; }

// DestroyImpl sets destroying under the lock before it drops the window's queued messages. A post
// checked here after that is refused, so none can arrive behind the purge.
bool IsPostTargetLocked(HWND h) {
    Window* w = Find(h);
    return w && !w->destroying && h != Desktop();
}

// A window counts as visible when it and each of its ancestors have WS_VISIBLE. A parent handle
// that no longer resolves ends the walk with false.
bool IsVisibleChain(const Window* w) {
    while (w) {
        if (!(w->style & WS_VISIBLE)) return false;
        if (!w->parent) return true;
        w = Find(w->parent);
    }
    return false;
}

namespace {

void DestroyImpl(HWND h) {
    // Takes down a window and its subtree: WM_DESTROY to the window, then the children completely,
    // then WM_NCDESTROY to the window, and last the record. A handler may destroy the same window
    // again; the destroying flag turns that call into a no-op.
    Window* w = Find(h);
    if (!w || w->destroying) return;
    State& st = St();
    {
        std::lock_guard<std::mutex> lock(st.mu);
        w->destroying = true;
    }
    // Queued messages and timers go before the first message is sent, so a nested message loop in
    // a handler does not deliver old ones to a half-destroyed window.
    DropMessagesFor(h);
    KillTimersFor(h);
    // Focus and capture are dropped without WM_KILLFOCUS or WM_CAPTURECHANGED. This happens before
    // WM_DESTROY, so a handler that asks for them no longer gets a window of this subtree.
    if (st.focus && IsDescendantOrSelf(h, st.focus)) st.focus = nullptr;
    if (st.capture && IsDescendantOrSelf(h, st.capture)) st.capture = nullptr;
    if (st.active == h) st.active = nullptr;

    SendMessageA(h, WM_DESTROY, 0, 0);
    if ((w = Find(h)) == nullptr) return;
    // Copied because each child unlinks itself from w->children as it goes.
    std::vector<HWND> kids = w->children;
    for (HWND c : kids) DestroyImpl(c);
    SendMessageA(h, WM_NCDESTROY, 0, 0);
    if ((w = Find(h)) == nullptr) return;
    DropWindowMenu(h);
    // The record stays linked and findable until after WM_NCDESTROY, so handlers can still read
    // the window's text, styles and object from its last message.
    Unlink(w);
    {
        std::lock_guard<std::mutex> lock(st.mu);
        // Changed under the lock because other threads may be checking a handle. The slot stays in
        // the vector as null, which keeps the index of each later window valid.
        st.slots[reinterpret_cast<uintptr_t>(h) - kHandleBase] = nullptr;
        --st.live;
    }
    // Windows destroyed from a handler may still be in the dirty list; the loop
    // skips dead handles there.
    delete w;
}

}  // namespace
}  // namespace vx::wm

using namespace vx::wm;

// ---- classes ----------------------------------------------------------------------

ATOM RegisterClassA(const WNDCLASSA* wc) {
    // Returns 0 for a missing name and for a name already registered; names that differ only in
    // ASCII case count as the same.
    if (!wc || !wc->lpszClassName) return 0;
    std::string key = ClassKey(wc->lpszClassName);
    auto& classes = St().classes;
    if (classes.count(key)) return 0;
    auto c = std::make_shared<WindowClass>();
    c->name = wc->lpszClassName;
    // The structure is copied, then its name pointers are aimed at strings the record owns, so the
    // caller's buffers may go away after the call. A menu name below 0x10000 is a resource number
    // and is kept as it is.
    c->wc = *wc;
    if (wc->lpszMenuName && reinterpret_cast<uintptr_t>(wc->lpszMenuName) >= 0x10000) {
        c->menuName = wc->lpszMenuName;
        c->wc.lpszMenuName = c->menuName.c_str();
    }
    c->wc.lpszClassName = c->name.c_str();
    classes[key] = c;
    return static_cast<ATOM>(0xC000 + classes.size());
}

BOOL GetClassInfoA(HINSTANCE, LPCSTR className, WNDCLASSA* out) {
    if (!className) return FALSE;
    auto& classes = St().classes;
    auto it = classes.find(ClassKey(className));
    if (it == classes.end()) return FALSE;
    // The name pointers in the result belong to the class record and last as long as it does.
    // Passing null for out just asks whether the class exists.
    if (out) *out = it->second->wc;
    return TRUE;
}

BOOL UnregisterClassA(LPCSTR className, HINSTANCE) {
    if (!className) return FALSE;
    // Removes the name from the table. Windows of the class hold their own shared reference, so
    // they keep its cursor, brush and name until the last of them is gone.
    return St().classes.erase(ClassKey(className)) ? TRUE : FALSE;
}

// ---- creation and destruction ---------------------------------------------------

namespace vx {

// Returns the hook it replaces, so a caller can install its own for a while and then put the old
// one back. Null means no hook.
CreateWindowHook SetCreateWindowHook(CreateWindowHook hook) {
    CreateWindowHook old = St().createHook;
    St().createHook = hook;
    return old;
}

}  // namespace vx

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR text, DWORD style, int x, int y, int cx, int cy,
                     HWND parent, HMENU idOrMenu, HINSTANCE inst, LPVOID param) {
    State& st = St();
    std::shared_ptr<WindowClass> cls;
    // The address test comes first, as an atom must not be read as text. Null and empty names take
    // the default class, while an unknown name fails the creation.
    if (!className || (reinterpret_cast<uintptr_t>(className) >= 0x10000 && !*className)) {
        cls = DefaultClass();
    } else {
        auto it = st.classes.find(ClassKey(className));
        if (it == st.classes.end()) return nullptr;
        cls = it->second;
    }
    Window* pw = parent ? Find(parent) : nullptr;
    // A parent in the middle of its destruction is refused: DestroyImpl has copied its child list
    // by the time the children go, and a late child could be left behind. The desktop as parent
    // means the same as none, so WS_CHILD under it fails below.
    if (parent && parent != Desktop() && (!pw || pw->destroying)) return nullptr;
    if (parent == Desktop()) pw = nullptr;
    if ((style & WS_CHILD) && !pw) return nullptr;  // a child window needs a parent

    // CW_USEDEFAULT in x decides for both coordinates and in cx for both sizes; y and cy are then
    // ignored.
    if (x == CW_USEDEFAULT) x = y = 0;
    if (cx == CW_USEDEFAULT) {
        cx = 640;
        cy = 480;
    }

    auto* w = new Window;
    w->cls = cls;
    w->proc = cls->wc.lpfnWndProc ? cls->wc.lpfnWndProc : &DefaultClassProc;
    w->inst = inst;
    if (style & WS_CHILD) {
        w->parent = parent;
        // For a child this argument is its control id. For other windows it is a menu, which is
        // not stored in the record here but passed on in the CREATESTRUCT.
        w->id = static_cast<int>(reinterpret_cast<intptr_t>(idOrMenu));
    } else if (pw) {
        w->owner = TopLevelOf(parent);  // an owner is always a top-level window
    }
    // The window starts hidden even when WS_VISIBLE was asked for. ShowWindow at the end then sees
    // a real change, so it sends WM_SHOWWINDOW and marks the window for painting.
    w->style = style & ~static_cast<DWORD>(WS_VISIBLE);
    w->exStyle = exStyle;
    // Null or a value below 0x10000 is not a readable string and gives an empty title. The
    // CREATESTRUCT still carries the caller's original value.
    w->text = text && reinterpret_cast<uintptr_t>(text) >= 0x10000 ? text : "";
    w->rect = RECT{x, y, x + std::max(cx, 0), y + std::max(cy, 0)};
    w->extra.assign(static_cast<size_t>(std::max(cls->wc.cbWndExtra, 0)), 0);
    {
        std::lock_guard<std::mutex> lock(st.mu);
        w->hwnd = reinterpret_cast<HWND>(kHandleBase + st.slots.size());
        st.slots.push_back(w);
        ++st.live;
    }
    HWND h = w->hwnd;
    // Appended at the back, which is the bottom of the z-order: of two siblings, the one created
    // first is on top.
    Find(w->parent ? w->parent : Desktop())->children.push_back(h);

    CREATESTRUCTA cs{};
    cs.lpCreateParams = param;
    cs.hInstance = inst;
    cs.hMenu = idOrMenu;
    cs.hwndParent = parent;
    cs.cy = cy;
    cs.cx = cx;
    cs.y = y;
    cs.x = x;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = text;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    // Runs once the handle resolves and before any message is sent, so what the hook attaches to
    // the window is already in place for WM_NCCREATE.
    if (st.createHook) st.createHook(h, &cs);

    if (!IsWindow(h)) return nullptr;
    // Creation can be refused twice, by zero from WM_NCCREATE or by -1 from WM_CREATE. The default
    // procedure accepts both. After each send the handle is checked again, as a handler may have
    // destroyed the window itself.
    if (!SendMessageA(h, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
        DestroyImpl(h);
        return nullptr;
    }
    if (!IsWindow(h)) return nullptr;
    if (SendMessageA(h, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
        DestroyImpl(h);
        return nullptr;
    }
    if (!IsWindow(h)) return nullptr;
    SendSizeAndMove(h);
    if ((style & WS_VISIBLE) && IsWindow(h)) ShowWindow(h, SW_SHOW);
    return IsWindow(h) ? h : nullptr;
}

BOOL DestroyWindow(HWND h) {
    Window* w = Find(h);
    if (!w || h == Desktop()) return FALSE;
    // A repeated call from a handler during destruction succeeds and changes nothing.
    if (w->destroying) return TRUE;
    // Owned windows go first, as Windows destroys them.
    std::vector<HWND> owned;
    for (HWND t : Find(Desktop())->children)
        if (Window* tw = Find(t); tw && tw->owner == h) owned.push_back(t);
    // The owned windows were gathered first because destroying them edits the desktop's child
    // list. Each call takes that window's own owned windows with it, so a chain of owners goes
    // from its far end.
    for (HWND o : owned) DestroyWindow(o);
    DestroyImpl(h);
    return TRUE;
}

BOOL IsWindow(HWND h) {
    // Still true while WM_DESTROY and WM_NCDESTROY are being handled, since the slot is cleared
    // after them.
    return Find(h) != nullptr ? TRUE : FALSE;
}

namespace vx {

void DestroyAllWindows() {
    // Works on a copy. A window owned by an earlier one may be gone by its turn, and DestroyWindow
    // then just returns FALSE.
    std::vector<HWND> tops = Find(Desktop())->children;
    for (HWND t : tops) DestroyWindow(t);
    St().focus = St().capture = St().active = nullptr;
}

int LiveWindowCount() { return St().live; }

void SetWindowObject(HWND h, void* object) {
    if (Window* w = Find(h)) w->object = object;
}
void* GetWindowObject(HWND h) {
    Window* w = Find(h);
    return w ? w->object : nullptr;
}

}  // namespace vx

// ---- the default window procedure ---------------------------------------------------

LRESULT DefWindowProcA(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    Window* w = Find(h);
    if (!w) return 0;
    // The scroll bar gets the first look at each message. If it takes one, its result is returned
    // and the cases below do not run.
    if (LRESULT r = 0; vx::ScrollBarDefProc(h, m, wp, lp, &r)) return r;
    switch (m) {
    case WM_NCCREATE:
        return TRUE;
    case WM_SETTEXT:
        w->text = lp ? reinterpret_cast<LPCSTR>(lp) : "";
        return TRUE;
    case WM_GETTEXT: {
        if (wp == 0 || !lp) return 0;
        // One byte of the buffer is held back for the terminator. The zero check above keeps wp -
        // 1 from wrapping round to a huge length.
        size_t n = vx::big5::SafePrefixLen(w->text, static_cast<size_t>(wp) - 1);
        std::memcpy(reinterpret_cast<char*>(lp), w->text.data(), n);
        reinterpret_cast<char*>(lp)[n] = '\0';
        return static_cast<LRESULT>(n);
    }
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(w->text.size());
    case WM_SETFONT:
        // Kept for every window so that WM_GETFONT answers what was set.
        w->font = reinterpret_cast<HFONT>(wp);
        if (LOWORD(static_cast<uintptr_t>(lp))) InvalidateRect(h, nullptr, TRUE);
        return 0;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(w->font);
    case WM_CLOSE:
        DestroyWindow(h);
        return 0;
    case WM_SYSCOMMAND:
        // The low four bits of wp are not part of the command and are masked off, so 0xF063 still
        // matches SC_CLOSE, 0xF060. The close then runs through WM_CLOSE, where a window can
        // refuse it.
        if ((wp & 0xFFF0) == SC_CLOSE) SendMessageA(h, WM_CLOSE, 0, 0);
        return 0;
    case WM_PAINT:
        // Takes the paint mark without drawing, so a window that does not handle WM_PAINT is not
        // left marked.
        vx::TakeUpdateRegion(h, nullptr, nullptr);
        return 0;
    case WM_ERASEBKGND:
        return w->cls && w->cls->wc.hbrBackground ? 1 : 0;
    case WM_WINDOWPOSCHANGED: {
        auto* pos = reinterpret_cast<WINDOWPOS*>(lp);
        if (!pos) return 0;
        // This is where a move or resize by SetWindowPos turns into WM_SIZE and WM_MOVE. A window
        // procedure that keeps WM_WINDOWPOSCHANGED to itself gets neither from that call.
        if (!(pos->flags & SWP_NOSIZE) || !(pos->flags & SWP_NOMOVE)) {
            SIZE cs = ClientSize(w);
            if (!(pos->flags & SWP_NOSIZE))
                SendMessageA(h, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(cs.cx), static_cast<WORD>(cs.cy)));
            if (!(pos->flags & SWP_NOMOVE) && (w = Find(h)) != nullptr) {
                POINT o = ClientOrigin(w);
                if (Window* p = Find(w->parent)) {
                    POINT po = ClientOrigin(p);
                    o.x -= po.x;
                    o.y -= po.y;
                }
                SendMessageA(h, WM_MOVE, 0,
                             MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(o.x)), static_cast<WORD>(static_cast<SHORT>(o.y))));
            }
        }
        return 0;
    }
    case WM_ACTIVATE:
        // An activated window takes the focus, unless the focus is already inside it or SetFocus
        // caused the activation and is about to place the focus itself.
        if (LOWORD(wp) != WA_INACTIVE && !St().activatingForFocus && !(St().focus && IsDescendantOrSelf(h, St().focus)))
            SetFocus(h);
        return 0;
    case WM_CONTEXTMENU:
    case WM_MOUSEWHEEL:
        if (w->parent) return SendMessageA(w->parent, m, wp, lp);
        return 0;
    case WM_NCHITTEST:
        // The casts through SHORT keep negative screen coordinates: the word 0xFFFB is -5 and not
        // 65531.
        return HitTestFrame(w, POINT{static_cast<SHORT>(LOWORD(lp)), static_cast<SHORT>(HIWORD(lp))});
    case WM_SETCURSOR: {
        // As Windows does: the parent chooses first (except over a sizing edge
        // of the child itself), and a window shows its class cursor only for
        // the point over its own client area; a parent asked for its child's
        // point chooses nothing itself.
        const int hit = static_cast<SHORT>(LOWORD(lp));
        if ((w->style & WS_CHILD) && w->parent && (hit < HTLEFT || hit > HTBOTTOMRIGHT))
            if (SendMessageA(w->parent, WM_SETCURSOR, wp, lp)) return TRUE;
        // wp names the window under the pointer. The record is looked up again because the
        // parent's handler may have destroyed this window.
        if (reinterpret_cast<HWND>(wp) != h || (w = Find(h)) == nullptr) return FALSE;
        switch (hit) {
        case HTERROR:
            return FALSE;
        case HTCLIENT:
            if (!w->cls || !w->cls->wc.hCursor) return FALSE;
            SetCursor(w->cls->wc.hCursor);
            return TRUE;
        case HTLEFT:
        case HTRIGHT: SetCursor(LoadCursorA(nullptr, IDC_SIZEWE)); return TRUE;
        case HTTOP:
        case HTBOTTOM: SetCursor(LoadCursorA(nullptr, IDC_SIZENS)); return TRUE;
        default: SetCursor(LoadCursorA(nullptr, IDC_ARROW)); return TRUE;
        }
    }
    default:
        return 0;
    }
}

LRESULT CallWindowProcA(WNDPROC proc, HWND h, UINT m, WPARAM wp, LPARAM lp) {
    return proc ? proc(h, m, wp, lp) : DefWindowProcA(h, m, wp, lp);
}

// ---- relations -------------------------------------------------------------------

HWND GetParent(HWND h) {
    // The style picks the answer: the parent for a child, the owner for a popup, and null for any
    // other window even when it has an owner. GW_OWNER in GetWindow gives the owner regardless of
    // style.
    Window* w = Find(h);
    if (!w) return nullptr;
    if (w->style & WS_CHILD) return w->parent;
    if (w->style & WS_POPUP) return w->owner;
    return nullptr;
}

HWND SetParent(HWND child, HWND parent) {
    Window* w = Find(child);
    if (!w || child == Desktop()) return nullptr;
    if (parent == Desktop()) parent = nullptr;
    Window* np = parent ? Find(parent) : nullptr;
    if (parent && !np) return nullptr;
    // Every upward walk, such as WindowOrigin and IsDescendantOrSelf, would run forever on a loop
    // of parents.
    if (parent && IsDescendantOrSelf(child, parent)) return nullptr;  // no cycles
    HWND old = w->parent ? w->parent : Desktop();
    // Must come before the parent changes, as the sibling list is found through the old one. The
    // window then joins the new list at the bottom of the z-order, and its rectangle keeps its
    // numbers, now read against the new parent.
    Unlink(w);
    w->parent = parent;
    if (parent) w->owner = nullptr;
    Find(parent ? parent : Desktop())->children.push_back(child);
    return old;
}

HWND GetWindow(HWND h, UINT cmd) {
    Window* w = Find(h);
    if (!w) return nullptr;
    if (cmd == GW_CHILD) return w->children.empty() ? nullptr : w->children.front();
    if (cmd == GW_OWNER) return w->owner;
    // The desktop has children but no siblings, so the remaining commands do not apply to it.
    if (h == Desktop()) return nullptr;
    auto* list = SiblingList(w);
    if (!list || list->empty()) return nullptr;
    auto it = std::find(list->begin(), list->end(), h);
    switch (cmd) {
    case GW_HWNDFIRST: return list->front();
    case GW_HWNDLAST: return list->back();
    case GW_HWNDNEXT: return (it == list->end() || it + 1 == list->end()) ? nullptr : *(it + 1);
    case GW_HWNDPREV: return (it == list->end() || it == list->begin()) ? nullptr : *(it - 1);
    default: return nullptr;
    }
}

HWND GetTopWindow(HWND h) { return GetWindow(h ? h : Desktop(), GW_CHILD); }

HWND GetDlgItem(HWND h, int id) {
    Window* w = Find(h);
    if (!w) return nullptr;
    // Looks at direct children only, from the top of the z-order down, so with duplicate ids the
    // topmost child is found.
    for (HWND c : w->children)
        if (Window* cw = Find(c); cw && cw->id == id) return c;
    return nullptr;
}

int GetDlgCtrlID(HWND h) {
    Window* w = Find(h);
    return w && (w->style & WS_CHILD) ? w->id : 0;
}

HWND GetDesktopWindow() { return Desktop(); }

BOOL IsChild(HWND parent, HWND child) {
    Window* w = Find(child);
    // The walk stops at the first window without WS_CHILD, and a window is not its own child.
    while (w && (w->style & WS_CHILD) && w->parent) {
        if (w->parent == parent) return TRUE;
        w = Find(w->parent);
    }
    return FALSE;
}

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM lp) {
    Window* w = Find(parent ? parent : Desktop());
    if (!w || !proc) return FALSE;
    std::vector<HWND> kids = w->children;
    for (HWND c : kids) {
        if (!IsWindow(c)) continue;
        if (!proc(c, lp)) return FALSE;
        // With a parent given, the walk goes through the whole subtree, each window before its
        // descendants. With null it visits just the top-level windows. FALSE from the callback
        // ends it at all levels.
        if (parent && !EnumChildWindows(c, proc, lp)) return FALSE;
    }
    return TRUE;
}

LONG_PTR GetWindowLongPtrA(HWND h, int index) {
    Window* w = Find(h);
    if (!w) return 0;
    switch (index) {
    case GWL_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWL_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->inst);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent : w->owner);
    case GWL_ID: return w->id;
    // Goes through the signed 32-bit type, so a style with the top bit set, such as WS_POPUP,
    // comes back as a negative number on 64-bit.
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->exStyle));
    case GWL_USERDATA: return w->userData;
    default:
        // The whole pointer-sized value must fit. With 16 extra bytes and 8-byte pointers, offset
        // 8 is the last one accepted. The copy by memcpy also allows offsets that are not aligned.
        if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size()) {
            LONG_PTR v;
            std::memcpy(&v, w->extra.data() + index, sizeof v);
            return v;
        }
        return 0;
    }
}

LONG_PTR SetWindowLongPtrA(HWND h, int index, LONG_PTR value) {
    Window* w = Find(h);
    if (!w) return 0;
    LONG_PTR old = GetWindowLongPtrA(h, index);
    switch (index) {
    case GWL_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWL_HINSTANCE: w->inst = reinterpret_cast<HINSTANCE>(value); break;
    case GWLP_HWNDPARENT:
        if (!(w->style & WS_CHILD)) w->owner = reinterpret_cast<HWND>(value);
        break;
    case GWL_ID: w->id = static_cast<int>(value); break;
    // Just stores the bits. Switching WS_VISIBLE here sends no message and marks nothing for
    // painting, and a later ShowWindow finds the window already in that state.
    case GWL_STYLE: w->style = static_cast<DWORD>(value); break;
    case GWL_EXSTYLE: w->exStyle = static_cast<DWORD>(value); break;
    case GWL_USERDATA: w->userData = value; break;
    default:
        if (index >= 0 && static_cast<size_t>(index) + sizeof(LONG_PTR) <= w->extra.size())
            std::memcpy(w->extra.data() + index, &value, sizeof value);
        break;
    }
    return old;
}

int GetClassNameA(HWND h, LPSTR buf, int max) {
    Window* w = Find(h);
    if (!w || !buf || max <= 0) return 0;
    // The desktop is the window without a class, and it answers with this fixed name. A longer
    // name is cut to max - 1 bytes plus the terminator.
    const std::string& n = w->cls ? w->cls->name : std::string("#32769");
    size_t len = std::min(n.size(), static_cast<size_t>(max - 1));
    std::memcpy(buf, n.data(), len);
    buf[len] = '\0';
    return static_cast<int>(len);
}

// ---- text ---------------------------------------------------------------------------

BOOL SetWindowTextA(HWND h, LPCSTR text) {
    if (!IsWindow(h)) return FALSE;
    return SendMessageA(h, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text ? text : "")) ? TRUE : FALSE;
}

int GetWindowTextA(HWND h, LPSTR buf, int max) {
    if (!buf || max <= 0) return 0;
    // Terminated up front, so the caller has an empty string even if the handle is dead or the
    // window's procedure writes nothing.
    buf[0] = '\0';
    if (!IsWindow(h)) return 0;
    return static_cast<int>(SendMessageA(h, WM_GETTEXT, static_cast<WPARAM>(max), reinterpret_cast<LPARAM>(buf)));
}

int GetWindowTextLengthA(HWND h) {
    return IsWindow(h) ? static_cast<int>(SendMessageA(h, WM_GETTEXTLENGTH, 0, 0)) : 0;
}

BOOL SetDlgItemTextA(HWND h, int id, LPCSTR text) { return SetWindowTextA(GetDlgItem(h, id), text); }

UINT GetDlgItemTextA(HWND h, int id, LPSTR buf, int max) {
    return static_cast<UINT>(GetWindowTextA(GetDlgItem(h, id), buf, max));
}

namespace vx {

std::string GetWindowTextString(HWND h) {
    int len = GetWindowTextLengthA(h);
    if (len <= 0) return {};
    // One byte more than the length, for the terminator. The string is then cut to the count
    // actually copied, which can differ as length and text are two separate messages.
    std::string s(static_cast<size_t>(len) + 1, '\0');
    int n = GetWindowTextA(h, s.data(), len + 1);
    s.resize(static_cast<size_t>(std::max(n, 0)));
    return s;
}

std::string GetWindowTextUtf8(HWND h) { return vx::big5::ToUtf8(GetWindowTextString(h)); }

}  // namespace vx

// ---- geometry ---------------------------------------------------------------------

BOOL AdjustWindowRectEx(LPRECT r, DWORD style, BOOL, DWORD exStyle) {
    if (!r) return FALSE;
    // The reverse of ClientSize, without the scroll bar's strip. A client area of (0, 0, 100, 50)
    // with a sizable frame and caption grows to (-4, -24, 104, 54).
    RECT in = FrameInsets(style, exStyle);
    r->left -= in.left;
    r->top -= in.top;
    r->right += in.right;
    r->bottom += in.bottom;
    return TRUE;
}

BOOL SetWindowPos(HWND h, HWND after, int x, int y, int cx, int cy, UINT flags) {
    Window* w = Find(h);
    if (!w || h == Desktop()) return FALSE;
    RECT old = w->rect;
    WINDOWPOS pos{h, after, x, y, cx, cy, flags};
    if (flags & SWP_NOMOVE) {
        pos.x = old.left;
        pos.y = old.top;
    }
    if (flags & SWP_NOSIZE) {
        pos.cx = Width(old);
        pos.cy = Height(old);
    }
    bool moved = pos.x != old.left || pos.y != old.top;
    bool sized = pos.cx != Width(old) || pos.cy != Height(old);
    bool wasVisible = (w->style & WS_VISIBLE) != 0;
    bool show = (flags & SWP_SHOWWINDOW) && !wasVisible;
    bool hide = (flags & SWP_HIDEWINDOW) && wasVisible;
    // Parts that do not change are flagged as such, so the default handling of WM_WINDOWPOSCHANGED
    // reports only a real move or resize.
    if (!moved) pos.flags |= SWP_NOMOVE;
    if (!sized) pos.flags |= SWP_NOSIZE;
    bool zorder = !(flags & SWP_NOZORDER);
    if (!moved && !sized && !show && !hide && !zorder && !(flags & SWP_FRAMECHANGED)) return TRUE;

    // The handler may edit pos, so the rectangle, the flags for moving and sizing, and the
    // insertion point are read back from it. Whether to show, hide or reorder was settled from the
    // caller's flags.
    SendMessageA(h, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&pos));
    if ((w = Find(h)) == nullptr) return FALSE;
    if (!(pos.flags & SWP_NOMOVE) || !(pos.flags & SWP_NOSIZE)) {
        w->rect = RECT{pos.x, pos.y, pos.x + std::max(pos.cx, 0), pos.y + std::max(pos.cy, 0)};
    }
    if (zorder) {
        auto* list = SiblingList(w);
        if (list) {
            HWND ins = pos.hwndInsertAfter;
            if (ins == HWND_TOPMOST) w->exStyle |= WS_EX_TOPMOST;
            if (ins == HWND_NOTOPMOST) w->exStyle &= ~static_cast<DWORD>(WS_EX_TOPMOST);
            // The window is taken out before its new neighbour is looked up, since erasing shifts
            // positions. With A, B, C from the top, putting C after A gives A, C, B. HWND_TOP and
            // the topmost values match no entry, so they end up at the front.
            list->erase(std::remove(list->begin(), list->end(), h), list->end());
            auto at = std::find(list->begin(), list->end(), ins);
            if (ins == HWND_BOTTOM) list->push_back(h);
            else if (at != list->end()) list->insert(at + 1, h);
            else list->insert(list->begin(), h);
        }
    }
    if (show) w->style |= WS_VISIBLE;
    if (hide) w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    // SWP_NOREDRAW holds back the paint marks for a move or resize, but not for a window that is
    // being shown.
    if (show || ((moved || sized) && !(flags & SWP_NOREDRAW) && (w->style & WS_VISIBLE))) InvalidateTree(h);
    SendMessageA(h, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
    return TRUE;
}

BOOL MoveWindow(HWND h, int x, int y, int cx, int cy, BOOL repaint) {
    return SetWindowPos(h, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL GetWindowRect(HWND h, LPRECT r) {
    Window* w = Find(h);
    if (!w || !r) return FALSE;
    POINT o = WindowOrigin(w);
    *r = RECT{o.x, o.y, o.x + Width(w->rect), o.y + Height(w->rect)};
    return TRUE;
}

BOOL GetClientRect(HWND h, LPRECT r) {
    Window* w = Find(h);
    if (!w || !r) return FALSE;
    SIZE cs = ClientSize(w);
    *r = RECT{0, 0, cs.cx, cs.cy};
    return TRUE;
}

BOOL ClientToScreen(HWND h, LPPOINT p) {
    Window* w = Find(h);
    if (!w || !p) return FALSE;
    POINT o = ClientOrigin(w);
    p->x += o.x;
    p->y += o.y;
    return TRUE;
}

BOOL ScreenToClient(HWND h, LPPOINT p) {
    Window* w = Find(h);
    if (!w || !p) return FALSE;
    POINT o = ClientOrigin(w);
    p->x -= o.x;
    p->y -= o.y;
    return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT count) {
    // A null window stands for the screen, whose origin is (0, 0). Going from an origin of (104,
    // 124) to one of (50, 60) adds (54, 64) to each point.
    POINT a{0, 0}, b{0, 0};
    if (from) {
        Window* w = Find(from);
        if (!w) return 0;
        a = ClientOrigin(w);
    }
    if (to) {
        Window* w = Find(to);
        if (!w) return 0;
        b = ClientOrigin(w);
    }
    LONG dx = a.x - b.x, dy = a.y - b.y;
    for (UINT i = 0; pts && i < count; ++i) {
        pts[i].x += dx;
        pts[i].y += dy;
    }
    // Returns the shift with x in the low word and y in the high word. Zero can mean no shift as
    // well as a dead handle.
    return MAKELONG(static_cast<WORD>(static_cast<SHORT>(dx)), static_cast<WORD>(static_cast<SHORT>(dy)));
}

// ---- visibility and state -------------------------------------------------------------

BOOL ShowWindow(HWND h, int cmd) {
    Window* w = Find(h);
    if (!w || h == Desktop()) return FALSE;
    bool was = (w->style & WS_VISIBLE) != 0;
    bool show = cmd != SW_HIDE;
    if (show != was) {
        // Sent before the style bit changes, so the handler still sees the old visibility.
        SendMessageA(h, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if ((w = Find(h)) == nullptr) return was ? TRUE : FALSE;
        if (show) {
            w->style |= WS_VISIBLE;
            InvalidateTree(h);
        } else {
            w->style &= ~static_cast<DWORD>(WS_VISIBLE);
        }
    }
    // Showing a top-level window normally activates it.
    bool activates = show && cmd != SW_SHOWNA && cmd != SW_SHOWNOACTIVATE && cmd != SW_SHOWMINNOACTIVE &&
                     cmd != SW_MINIMIZE && !(w->style & WS_CHILD);
    if (activates && IsWindow(h) && GetActiveWindow() != h) SetActiveWindow(h);
    return was ? TRUE : FALSE;
}

BOOL IsWindowVisible(HWND h) {
    Window* w = Find(h);
    return w && IsVisibleChain(w) ? TRUE : FALSE;
}

BOOL EnableWindow(HWND h, BOOL enable) {
    Window* w = Find(h);
    if (!w) return FALSE;
    bool wasDisabled = (w->style & WS_DISABLED) != 0;
    // Already in the wanted state, so no message is sent. The result tells whether the window was
    // disabled before, not whether the call worked.
    if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
    if (enable) w->style &= ~static_cast<DWORD>(WS_DISABLED);
    else w->style |= WS_DISABLED;
    // The focus leaves a disabled subtree before WM_ENABLE is sent.
    if (!enable && St().focus && IsDescendantOrSelf(h, St().focus)) SetFocus(nullptr);
    if (IsWindow(h)) SendMessageA(h, WM_ENABLE, enable ? TRUE : FALSE, 0);
    return wasDisabled ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND h) {
    Window* w = Find(h);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

// ---- focus, activation, capture ---------------------------------------------------------

HWND SetActiveWindow(HWND h) {
    State& st = St();
    if (h) {
        if (!IsWindow(h) || h == Desktop()) return nullptr;
        // Only top-level windows become active, so a child's handle stands for the window at the
        // top of its chain.
        h = TopLevelOf(h);
    }
    HWND old = st.active;
    if (old == h) return old;
    // Stored before the messages go out: a handler that asks for the active window gets the new
    // one, and activating it again returns at once.
    st.active = h;
    if (old && IsWindow(old)) SendMessageA(old, WM_ACTIVATE, WA_INACTIVE, reinterpret_cast<LPARAM>(h));
    if (h && IsWindow(h)) SendMessageA(h, WM_ACTIVATE, WA_ACTIVE, reinterpret_cast<LPARAM>(old));
    return old;
}

HWND GetActiveWindow() { return IsWindow(St().active) ? St().active : nullptr; }

HWND SetFocus(HWND h) {
    State& st = St();
    if (h && (!IsWindow(h) || h == Desktop())) return nullptr;
    HWND old = IsWindow(st.focus) ? st.focus : nullptr;
    if (h == old) return old;
    if (h) {
        HWND top = TopLevelOf(h);
        if (top != st.active) {
            bool saved = st.activatingForFocus;
            // The former value is restored afterwards instead of false, because a handler can call
            // SetFocus while an outer call is still activating.
            st.activatingForFocus = true;
            SetActiveWindow(top);
            st.activatingForFocus = saved;
            if (!IsWindow(h)) return old;
        }
    }
    if (old) SendMessageA(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(h), 0);
    // Checked again because the WM_KILLFOCUS handler may have destroyed the target. The focus is
    // then left empty.
    st.focus = h && IsWindow(h) ? h : nullptr;
    if (st.focus) SendMessageA(h, WM_SETFOCUS, reinterpret_cast<WPARAM>(old && IsWindow(old) ? old : nullptr), 0);
    return old;
}

HWND GetFocus() { return IsWindow(St().focus) ? St().focus : nullptr; }

HWND SetCapture(HWND h) {
    State& st = St();
    if (h && !IsWindow(h)) return nullptr;
    HWND old = IsWindow(st.capture) ? st.capture : nullptr;
    if (old == h) return old;
    // The new capture is in place before the old window hears of it, so its handler sees the final
    // state.
    st.capture = h;
    if (old) SendMessageA(old, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(h));
    return old;
}

BOOL ReleaseCapture() {
    State& st = St();
    HWND old = IsWindow(st.capture) ? st.capture : nullptr;
    // Cleared before the message, so a handler that calls ReleaseCapture again finds no capture
    // and does not set off a second notice.
    st.capture = nullptr;
    if (old) SendMessageA(old, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() { return IsWindow(St().capture) ? St().capture : nullptr; }

// ---- painting -----------------------------------------------------------------------

BOOL InvalidateRect(HWND h, const RECT* r, BOOL erase) {
    Window* w = Find(h);
    if (!w) return FALSE;
    SIZE cs = ClientSize(w);
    RECT area{0, 0, cs.cx, cs.cy};
    // Clips to the client area. In a 100 by 50 client area, (80, 40, 200, 200) becomes (80, 40,
    // 100, 50). A rectangle fully outside turns out empty or inverted, and MarkDirty drops it.
    if (r) {
        area.left = std::max(area.left, r->left);
        area.top = std::max(area.top, r->top);
        area.right = std::min(area.right, r->right);
        area.bottom = std::min(area.bottom, r->bottom);
    }
    MarkDirty(w, area, erase != FALSE);
    return TRUE;
}

BOOL ValidateRect(HWND h, const RECT*) {
    Window* w = Find(h);
    if (!w) return FALSE;
    w->needsPaint = false;
    w->erase = false;
    return TRUE;
}

BOOL GetUpdateRect(HWND h, LPRECT r, BOOL) {
    Window* w = Find(h);
    if (!w || !w->needsPaint) {
        if (r) *r = RECT{0, 0, 0, 0};
        return FALSE;
    }
    if (r) *r = w->update;
    return TRUE;
}

BOOL UpdateWindow(HWND h) {
    Window* w = Find(h);
    if (!w) return FALSE;
    // Paints at once instead of waiting for the loop. A window hidden by itself or by an ancestor
    // keeps its mark for later.
    if (w->needsPaint && IsVisibleChain(w)) {
        SendMessageA(h, WM_PAINT, 0, 0);
        // Cleared even if the handler did not take the update area, so that window is not asked to
        // paint the same mark again.
        if ((w = Find(h)) != nullptr) w->needsPaint = false;
    }
    return TRUE;
}

BOOL RedrawWindow(HWND h, const RECT* r, HRGN, UINT flags) {
    if (!h) h = Desktop();
    Window* w = Find(h);
    if (!w) return FALSE;
    if (flags & RDW_INVALIDATE) {
        InvalidateRect(h, r, (flags & RDW_ERASE) ? TRUE : FALSE);
        if (flags & RDW_ALLCHILDREN) {
            std::vector<HWND> kids = w->children;
            // RDW_UPDATENOW is left out here so that the whole subtree is marked before painting
            // starts below. Children are marked in full, as r is in this window's coordinates.
            for (HWND c : kids) RedrawWindow(c, nullptr, nullptr, flags & ~static_cast<UINT>(RDW_UPDATENOW));
        }
    }
    if (flags & RDW_VALIDATE) ValidateRect(h, r);
    if (flags & RDW_UPDATENOW) {
        UpdateWindow(h);
        if ((flags & RDW_ALLCHILDREN) && (w = Find(h)) != nullptr) {
            std::vector<HWND> kids = w->children;
            for (HWND c : kids) RedrawWindow(c, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
    }
    return TRUE;
}

namespace vx {

bool NeedsPaint(HWND h) {
    Window* w = Find(h);
    return w && w->needsPaint;
}

BOOL TakeUpdateRegion(HWND h, RECT* update, BOOL* erase) {
    Window* w = Find(h);
    if (!w || !w->needsPaint) {
        if (update) *update = RECT{0, 0, 0, 0};
        if (erase) *erase = FALSE;
        return FALSE;
    }
    // Hands over the area and clears the mark in one step. Both outputs may be null, as when the
    // default WM_PAINT handling just wants the mark gone.
    if (update) *update = w->update;
    if (erase) *erase = w->erase ? TRUE : FALSE;
    w->needsPaint = false;
    w->erase = false;
    return TRUE;
}

void SetKeyDown(int vk, bool down) {
    if (vk >= 0 && vk < 256) St().keys[vk] = down;
}

}  // namespace vx

SHORT GetKeyState(int vk) {
    if (vk < 0 || vk >= 256) return 0;
    // Only the top bit is used, so a held key gives a negative value and any other key 0.
    return St().keys[vk] ? static_cast<SHORT>(0x8000) : 0;
}

// ---- metrics ---------------------------------------------------------------------

int GetSystemMetrics(int index) {
    // Fixed values instead of the host's real ones. FrameInsets and HitTestFrame build on the
    // frame and caption sizes, so changing one shifts client areas and hit tests together. An
    // unlisted index gives 0.
    switch (index) {
    case SM_CXSCREEN: return 1920;
    case SM_CYSCREEN: return 1080;
    case SM_CXVSCROLL:
    case SM_CYHSCROLL:
    case SM_CYVTHUMB:
    case SM_CXHTHUMB: return 17;
    case SM_CYCAPTION: return 20;
    case SM_CXBORDER:
    case SM_CYBORDER: return 1;
    case SM_CXDLGFRAME:
    case SM_CYDLGFRAME: return 3;
    case SM_CXFRAME:
    case SM_CYFRAME: return 4;
    case SM_CXEDGE:
    case SM_CYEDGE: return 2;
    case SM_CXICON:
    case SM_CYICON: return 32;
    case SM_CXSMICON:
    case SM_CYSMICON: return 16;
    case SM_CXSIZE:
    case SM_CYSIZE: return 18;
    default: return 0;
    }
}

int MulDiv(int number, int numerator, int denominator) {
    if (denominator == 0) return -1;
    // The product of two 32-bit values fits in 64 bits, so it cannot overflow before the division.
    long long p = static_cast<long long>(number) * numerator;
    long long d = denominator;
    bool neg = (p < 0) != (d < 0);
    long long ap = p < 0 ? -p : p, ad = d < 0 ? -d : d;
    // Rounds on magnitudes and puts the sign back afterwards. For 7 * 3 / 2 this is (21 + 1) / 2 =
    // 11, and for -7 it is -11.
    long long q = (ap + ad / 2) / ad;  // half away from zero
    long long r = neg ? -q : q;
    // A result outside 32 bits gives -1, like a zero denominator, so a caller cannot tell either
    // from a true quotient of -1.
    if (r > 0x7FFFFFFFLL || r < -0x80000000LL) return -1;
    return static_cast<int>(r);
}
