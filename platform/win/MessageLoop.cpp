// The queue, send and post, the retrieval order, timers, the pump and modal runs.
#include "win/MessageLoop.h"

#include "win/Clock.h"
#include "win/WinApi.h"
#include "win/WindowInternal.h"

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>

namespace vx::wm {
namespace {

// Keeps one shared queue of posted messages beside lists of timers and modal runs, and hands
// messages out through Retrieve, which GetMessageA, PeekMessageA and the nested loops all use.
// Posting appends under Mutex() and notifies the condition variable; timers, hooks and dispatch
// run without that lock, on the UI thread. A loop retrieves a message, sends it through
// DispatchOne to the window procedure, and sleeps in WaitForWork when nothing matches. Due timers
// and dirty windows have no queue entry: Retrieve makes their messages up on demand. A payload
// with a deleter is tracked until DispatchMessageA hands it over or releases it.
struct Posted {
    MSG msg;
    void (*deleter)(void*) = nullptr;  // set for an owned payload (lParam)
};

// One entry per (hwnd, id) pair, which SetTimer and KillTimer search by. due is an absolute tick
// count, and seq, the order of creation, breaks ties between timers due at the same tick.
struct Timer {
    HWND hwnd;
    UINT_PTR id;
    UINT elapse;
    TIMERPROC proc;
    uint64_t due;
    uint64_t seq;
};

// Lives on the stack of RunModalLoop; Loop::modalRuns holds only its address, so the entry must
// leave that list before the function returns.
struct ModalRun {
    HWND hwnd;
    bool ended = false;
    INT_PTR result = -1;
};

struct Loop {
    // guarded by Mutex()
    std::deque<Posted> queue;
    // A flag rather than a queue entry, which is how WM_QUIT comes after everything already
    // posted. Two PostQuitMessage calls before a retrieval give one WM_QUIT with the later code.
    bool quit = false;
    int quitCode = 0;
    // Grows with each post and quit request; a waiting loop compares it with the value it saw to
    // tell a real wake-up from a spurious one.
    uint64_t postCount = 0;
    std::condition_variable cv;
    // UI thread only
    std::vector<Posted> retrievedOwned;  // owned messages taken from the queue, not yet dispatched
    std::vector<Timer> timers;
    uint64_t timerSeq = 0;
    UINT_PTR nextThreadTimerId = 1;
    std::vector<ModalRun*> modalRuns;
    ModalHook modalHook;
    PreTranslateHook preTranslate = nullptr;
    IdleHook idleHook;
    bool inIdle = false;
};

// Allocated once and not deleted, so the state outlives the destructors of other static objects.
Loop& L() {
    static Loop* l = new Loop;
    return *l;
}

bool InRange(UINT m, UINT lo, UINT hi) { return (lo == 0 && hi == 0) || (m >= lo && m <= hi); }

// A null filter takes messages for any window, and the value -1 takes only those posted without a
// window.
bool HwndMatches(HWND msgHwnd, HWND filter) {
    if (!filter) return true;
    if (filter == reinterpret_cast<HWND>(-1)) return msgHwnd == nullptr;
    return msgHwnd == filter;
}

// One retrieval in the platform's order; remove=false only looks.
bool Retrieve(MSG* out, HWND filter, UINT lo, UINT hi, bool remove, bool allowQuit) {
    Loop& l = L();
    {
        std::lock_guard<std::mutex> lock(Mutex());
        for (auto it = l.queue.begin(); it != l.queue.end(); ++it) {
            if (!HwndMatches(it->msg.hwnd, filter) || !InRange(it->msg.message, lo, hi)) continue;
            *out = it->msg;
            if (remove) {
                // The queue entry is about to go, so its deleter is kept here for
                // DispatchMessageA. A message consumed by the pre-translate hook never gets there
                // and leaves its record behind; the cap of 256 bounds the list by forgetting the
                // oldest record, without running its deleter.
                if (it->deleter) {
                    if (l.retrievedOwned.size() >= 256) l.retrievedOwned.erase(l.retrievedOwned.begin());
                    l.retrievedOwned.push_back(*it);
                }
                l.queue.erase(it);
            }
            return true;
        }
        if (allowQuit && l.quit) {
            *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(l.quitCode), 0, GetTickCount(), {0, 0}};
            // Only a removing retrieval uses up the quit; a look leaves it pending for the next
            // caller.
            if (remove) l.quit = false;
            return true;
        }
    }
    if (InRange(WM_PAINT, lo, hi)) {
        auto& dirty = DirtyList();
        for (size_t i = 0; i < dirty.size();) {
            HWND h = dirty[i];
            Window* w = Find(h);
            // Entries that are gone, already painted or hidden are weeded out during the scan. The
            // index stays put after an erase because the next entry has moved into its place.
            if (!w || !w->needsPaint || !IsVisibleChain(w)) {
                if (w) w->inDirtyList = false;
                dirty.erase(dirty.begin() + static_cast<long>(i));
                continue;
            }
            if (!HwndMatches(h, filter)) {
                ++i;
                continue;
            }
            *out = MSG{h, WM_PAINT, 0, 0, GetTickCount(), {0, 0}};
            // needsPaint stays set here; DispatchMessageA clears it after the paint has been sent.
            if (remove) {
                w->inDirtyList = false;
                dirty.erase(dirty.begin() + static_cast<long>(i));
            }
            return true;
        }
    }
    if (InRange(WM_TIMER, lo, hi)) {
        uint64_t now = NowTicks();
        Timer* best = nullptr;
        for (auto& t : l.timers) {
            if (t.due > now || !HwndMatches(t.hwnd, filter)) continue;
            // The earliest due timer wins, then the older one: with dues 90, 80 and 80 and
            // sequence numbers 0, 2 and 1, the third is chosen.
            if (!best || t.due < best->due || (t.due == best->due && t.seq < best->seq)) best = &t;
        }
        if (best) {
            *out = MSG{best->hwnd, WM_TIMER, best->id, reinterpret_cast<LPARAM>(best->proc), static_cast<DWORD>(now), {0, 0}};
            // The next due time counts from now, not from the missed one, so late periods collapse
            // into one message. A 50 ms timer due at 100 but retrieved at 230 is next due at 280.
            if (remove) best->due = now + best->elapse;
            return true;
        }
    }
    return false;
}

bool QuitPending() {
    std::lock_guard<std::mutex> lock(Mutex());
    return L().quit;
}

// The hook sees a message only on this path; code that calls GetMessageA and DispatchMessageA
// itself bypasses it.
void DispatchOne(MSG* m) {
    Loop& l = L();
    if (l.preTranslate && l.preTranslate(m)) return;
    TranslateMessage(m);
    DispatchMessageA(m);
}

// Waits until something can be retrieved or the deadline (ticks) passes. False on
// the deadline.
bool WaitForWork(HWND filter, UINT lo, UINT hi, bool allowQuit, const uint64_t* deadline) {
    Loop& l = L();
    int idleSlices = 0;
    for (;;) {
        MSG probe;
        // Looking comes before the deadline test, so work that falls due exactly at the deadline
        // still counts as work.
        if (Retrieve(&probe, filter, lo, hi, false, allowQuit)) return true;
        uint64_t now = NowTicks();
        if (deadline && now >= *deadline) return false;
        uint64_t next = 0;
        bool haveNext = NextTimerDue(&next);
        // The nearer of timer and deadline sets the wait. With a timer due at 500 and a deadline
        // of 300, the manual clock jumps to 300 and the next pass returns false.
        if (deadline && (!haveNext || *deadline < next)) {
            next = *deadline;
            haveNext = true;
        }
        Clock& clock = CurrentClock();
        if (clock.IsManual()) {
            auto& manual = static_cast<ManualClock&>(clock);
            if (manual.AutoAdvance() && haveNext && next > now) {
                manual.JumpTo(next);
                continue;
            }
            // Nothing will ever fall due: only another thread can post now.
            std::unique_lock<std::mutex> lock(Mutex());
            uint64_t seen = l.postCount;
            if (!l.cv.wait_for(lock, std::chrono::seconds(5), [&] { return l.postCount != seen || l.quit; })) {
                // Each slice lasts five seconds, so twelve that time out within one call, about a
                // minute, end the process instead of hanging it.
                if (++idleSlices == 12) {
                    std::fprintf(stderr, "vx: a message loop waits with nothing pending under the manual clock\n");
                    std::abort();
                }
            }
            continue;
        }
        std::unique_lock<std::mutex> lock(Mutex());
        uint64_t seen = l.postCount;
        auto pred = [&] { return l.postCount != seen || l.quit; };
        if (haveNext) {
            uint64_t wait = next > now ? next - now : 0;
            l.cv.wait_for(lock, std::chrono::milliseconds(wait), pred);
        } else {
            l.cv.wait(lock, pred);
        }
    }
}

}  // namespace

uint64_t NowTicks() { return CurrentClock().Ticks(); }

void DropMessagesFor(HWND h) {
    // Deleters run after the lock is released: the mutex is not recursive, and a deleter that
    // posts a message would otherwise block on it. Messages already retrieved are not touched
    // here; DispatchMessageA releases their payloads when it finds the window dead.
    std::vector<Posted> dropped;
    {
        std::lock_guard<std::mutex> lock(Mutex());
        auto& q = L().queue;
        for (auto it = q.begin(); it != q.end();) {
            if (it->msg.hwnd == h) {
                if (it->deleter) dropped.push_back(*it);
                it = q.erase(it);
            } else {
                ++it;
            }
        }
    }
    for (auto& p : dropped) p.deleter(reinterpret_cast<void*>(p.msg.lParam));
}

void KillTimersFor(HWND h) {
    auto& t = L().timers;
    t.erase(std::remove_if(t.begin(), t.end(), [h](const Timer& x) { return x.hwnd == h; }), t.end());
}

// Keeps each timer's remaining time when the clock's base changes. With oldNow 1000 and newNow 50,
// a timer due at 1300 moves to 350, and one overdue since 900 becomes due at 50.
void RebaseTimers(uint64_t oldNow, uint64_t newNow) {
    for (auto& t : L().timers) t.due = newNow + (t.due > oldNow ? t.due - oldNow : 0);
}

// Looks at the timers of every window, without a filter. With no timers, *due is left unwritten.
bool NextTimerDue(uint64_t* due) {
    auto& timers = L().timers;
    if (timers.empty()) return false;
    uint64_t best = timers.front().due;
    for (auto& t : timers) best = std::min(best, t.due);
    *due = best;
    return true;
}

}  // namespace vx::wm

using namespace vx::wm;

// ---- send and post ---------------------------------------------------------------------

LRESULT SendMessageA(HWND h, UINT m, WPARAM wp, LPARAM lp) {
    Window* w = Find(h);
    if (!w) return 0;
    // The procedure is copied out first, since the call may destroy the window; w is not used
    // afterwards. Nothing is queued: the handler runs on the caller's stack.
    WNDPROC proc = w->proc;
    return proc ? proc(h, m, wp, lp) : DefWindowProcA(h, m, wp, lp);
}

namespace {

BOOL PostImpl(HWND h, UINT m, WPARAM wp, LPARAM lp, void (*deleter)(void*)) {
    Loop& l = L();
    MSG msg{h, m, wp, lp, GetTickCount(), {0, 0}};
    {
        std::lock_guard<std::mutex> lock(Mutex());
        // The target check and the append share one hold of the lock. A null window is accepted as
        // a message without a target. On FALSE the payload is not released here; that is left to
        // PostOwnedMessage.
        if (h && !IsPostTargetLocked(h)) return FALSE;
        l.queue.push_back(Posted{msg, deleter});
        ++l.postCount;
    }
    l.cv.notify_one();
    return TRUE;
}

}  // namespace

BOOL PostMessageA(HWND h, UINT m, WPARAM wp, LPARAM lp) { return PostImpl(h, m, wp, lp, nullptr); }

void PostQuitMessage(int exitCode) {
    Loop& l = L();
    {
        std::lock_guard<std::mutex> lock(Mutex());
        l.quit = true;
        l.quitCode = exitCode;
        ++l.postCount;
    }
    l.cv.notify_one();
}

BOOL GetMessageA(LPMSG msg, HWND h, UINT lo, UINT hi) {
    if (!msg) return FALSE;
    for (;;) {
        // On WM_QUIT the message is still filled in, with the exit code in wParam, though the
        // result is FALSE.
        if (Retrieve(msg, h, lo, hi, true, true)) return msg->message != WM_QUIT;
        WaitForWork(h, lo, hi, true, nullptr);
    }
}

BOOL PeekMessageA(LPMSG msg, HWND h, UINT lo, UINT hi, UINT flags) {
    MSG tmp;
    // A null msg is allowed: the message goes into a local, and the result only tells whether
    // there was one.
    if (!msg) msg = &tmp;
    return Retrieve(msg, h, lo, hi, (flags & PM_REMOVE) != 0, true) ? TRUE : FALSE;
}

LRESULT DispatchMessageA(const MSG* m) {
    if (!m) return 0;
    Loop& l = L();
    // A timer with a callback carries it in lParam, put there by Retrieve, and it is called
    // directly without passing the window procedure.
    if (m->message == WM_TIMER && m->lParam) {
        reinterpret_cast<TIMERPROC>(m->lParam)(m->hwnd, WM_TIMER, m->wParam, GetTickCount());
        return 0;
    }
    // An owned payload passes to the receiver here; if the receiver died since the
    // message was taken, it is released instead.
    for (auto it = l.retrievedOwned.begin(); it != l.retrievedOwned.end(); ++it) {
        if (it->msg.hwnd == m->hwnd && it->msg.message == m->message && it->msg.lParam == m->lParam) {
            // Copied because the erase invalidates the iterator. With the record gone before the
            // handler runs, the payload belongs to the receiver alone.
            Posted p = *it;
            l.retrievedOwned.erase(it);
            if (!IsWindow(m->hwnd)) {
                p.deleter(reinterpret_cast<void*>(p.msg.lParam));
                return 0;
            }
            break;
        }
    }
    if (!m->hwnd) return 0;
    Window* w = Find(m->hwnd);
    if (!w) return 0;
    if (m->message == WM_PAINT) {
        LRESULT r = SendMessageA(m->hwnd, WM_PAINT, 0, 0);
        // Looked up again because the paint handler may have destroyed the window.
        if ((w = Find(m->hwnd)) != nullptr) w->needsPaint = false;  // painted once, taken or not
        return r;
    }
    return SendMessageA(m->hwnd, m->message, m->wParam, m->lParam);
}

// Makes no character messages out of key messages: WM_CHAR arrives only when someone posts or
// sends it.
BOOL TranslateMessage(const MSG*) { return FALSE; }

// ---- timers --------------------------------------------------------------------------

UINT_PTR SetTimer(HWND h, UINT_PTR id, UINT elapseMs, TIMERPROC proc) {
    Loop& l = L();
    if (h && !IsWindow(h)) return 0;
    // Only a timer without a window gets a generated id. A window timer with id 0 stays filed
    // under 0, and SetTimer returns 1 for it merely to signal success; KillTimer must still be
    // given 0.
    if (!h && id == 0) id = l.nextThreadTimerId++;
    UINT elapse = std::max<UINT>(elapseMs, USER_TIMER_MINIMUM);
    uint64_t due = NowTicks() + elapse;
    for (auto& t : l.timers) {
        // Setting an existing timer again restarts its period and replaces its callback, but keeps
        // its sequence number.
        if (t.hwnd == h && t.id == id) {
            t.elapse = elapse;
            t.proc = proc;
            t.due = due;
            return h ? (id ? id : 1) : id;
        }
    }
    l.timers.push_back(Timer{h, id, elapse, proc, due, l.timerSeq++});
    return h ? (id ? id : 1) : id;
}

BOOL KillTimer(HWND h, UINT_PTR id) {
    auto& t = L().timers;
    auto it = std::find_if(t.begin(), t.end(), [&](const Timer& x) { return x.hwnd == h && x.id == id; });
    if (it == t.end()) return FALSE;
    t.erase(it);
    return TRUE;
}

// ---- modal runs ----------------------------------------------------------------------

BOOL EndDialog(HWND h, INT_PTR result) {
    Window* w = Find(h);
    if (!w) return FALSE;
    // Searched from the innermost run outwards. The first result given to a run sticks; later
    // calls return TRUE and change nothing.
    auto& runs = L().modalRuns;
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
        if ((*it)->hwnd == h) {
            if (!(*it)->ended) {
                (*it)->ended = true;
                (*it)->result = result;
            }
            return TRUE;
        }
    }
    // No run exists yet, so the result waits in the window for RunModalLoop to pick up. Here a
    // later call overwrites an earlier one.
    w->pendingEnd = true;
    w->pendingResult = result;
    return TRUE;
}

namespace vx {

namespace {
// The idle hook, once per idle time: a hook that pumps does not idle again.
void RunIdle() {
    Loop& l = L();
    if (!l.idleHook || l.inIdle) return;
    IdleHook hook = l.idleHook;  // a copy: the hook may replace itself
    l.inIdle = true;
    hook();
    l.inIdle = false;
}
}  // namespace

IdleHook SetIdleHook(IdleHook hook) {
    IdleHook old = std::move(L().idleHook);
    L().idleHook = std::move(hook);
    return old;
}

int PumpMessages() {
    int n = 0;
    MSG m;
    // Counts messages the pre-translate hook consumed as well. The idle hook runs once between the
    // two drains, so messages it posts are handled but bring no second idle time.
    auto drain = [&] {
        while (Retrieve(&m, nullptr, 0, 0, true, false)) {
            DispatchOne(&m);
            ++n;
        }
    };
    drain();
    RunIdle();
    drain();
    return n;
}

INT_PTR RunModalLoop(HWND h) {
    Window* w = Find(h);
    if (!w) return -1;
    Loop& l = L();
    ModalRun run{h};
    // Taking the pending end clears it, so a later run on the same window starts fresh.
    if (w->pendingEnd) {
        run.ended = true;
        run.result = w->pendingResult;
        w->pendingEnd = false;
    }
    l.modalRuns.push_back(&run);
    // Tested between messages, since any handler may end the run, destroy the window or ask to
    // quit.
    auto live = [&] { return !run.ended && IsWindow(h) && !QuitPending(); };
    MSG m;
    while (live() && Retrieve(&m, nullptr, 0, 0, true, false)) DispatchOne(&m);
    if (live() && l.modalHook) {
        ModalHook hook = l.modalHook;  // a copy: the hook may replace itself
        hook(h);
    }
    // Messages are taken without WM_QUIT, while the wait is woken by it; live() then turns false
    // and the quit stays for the outer loop. The idle hook is not called from this loop.
    while (live()) {
        if (Retrieve(&m, nullptr, 0, 0, true, false)) DispatchOne(&m);
        else WaitForWork(nullptr, 0, 0, true, nullptr);
    }
    l.modalRuns.erase(std::find(l.modalRuns.begin(), l.modalRuns.end(), &run));
    // A result given by EndDialog counts even if the window has been destroyed since.
    return run.ended ? run.result : -1;
}

bool RunLoopUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    // The deadline is looked at only in WaitForWork, so a steady flow of messages can carry the
    // loop past it.
    uint64_t deadline = NowTicks() + timeoutMs;
    const uint64_t* dl = timeoutMs == INFINITE ? nullptr : &deadline;
    MSG m;
    for (;;) {
        if (done()) return true;
        if (QuitPending()) return false;
        if (Retrieve(&m, nullptr, 0, 0, true, false)) {
            DispatchOne(&m);
            continue;
        }
        RunIdle();
        if (done()) return true;
        // The idle hook may have posted something or asked to quit; this look sends the loop back
        // to the top instead of waiting.
        if (Retrieve(&m, nullptr, 0, 0, false, true)) continue;
        if (!WaitForWork(nullptr, 0, 0, true, dl)) return done();
    }
}

BOOL PostOwnedMessage(HWND h, UINT msg, WPARAM wParam, void* payload, void (*deleter)(void*)) {
    if (!deleter) return PostImpl(h, msg, wParam, reinterpret_cast<LPARAM>(payload), nullptr);
    // With a deleter a null window counts as a failure, and the payload is released before
    // returning. Without one, the call is a plain post that accepts a null window.
    if (!h || !PostImpl(h, msg, wParam, reinterpret_cast<LPARAM>(payload), deleter)) {
        deleter(payload);
        return FALSE;
    }
    return TRUE;
}

void ClearMessageQueue() {
    // As in DropMessagesFor, payloads are released outside the lock. Timers, dirty windows and
    // modal runs stay as they are.
    std::vector<Posted> dropped;
    {
        std::lock_guard<std::mutex> lock(Mutex());
        for (auto& p : L().queue)
            if (p.deleter) dropped.push_back(p);
        L().queue.clear();
        L().quit = false;
    }
    for (auto& p : dropped) p.deleter(reinterpret_cast<void*>(p.msg.lParam));
}

ModalHook SetModalHook(ModalHook hook) {
    ModalHook old = std::move(L().modalHook);
    L().modalHook = std::move(hook);
    return old;
}

PreTranslateHook SetPreTranslateHook(PreTranslateHook hook) {
    PreTranslateHook old = L().preTranslate;
    L().preTranslate = hook;
    return old;
}

}  // namespace vx
