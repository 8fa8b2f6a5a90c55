// The message loop: the one queue of posted messages, the pump, timers and
// nested modal runs.
//
// The module runs on one thread (the host's UI thread); windows are created,
// sent to and destroyed there. PostMessage and PostOwnedMessage are the calls
// that are safe from any thread. What a loop retrieves, in order: posted
// messages (first in, first out), WM_QUIT (after the posted ones), WM_PAINT for
// windows marked by InvalidateRect, and WM_TIMER for timers that are due.
//
// A modal run (RunModalLoop) stacks another loop on top of the current one, so
// handlers keep running while it waits; EndDialog ends the innermost run of its
// window and outer runs continue once the inner one has returned. Under the
// manual clock (Clock.h) a loop that would block with nothing to do moves the
// clock on to the next due timer instead, so waits and time-outs finish at once.
//
// Included by WinApi.h; include WinApi.h rather than this file.
#pragma once

#include "win/WinTypes.h"

#include <functional>

struct MSG;

namespace vx {

// Runs until nothing is pending now: posted messages (also those posted while it
// runs), paints and due timers. Does not wait and does not take WM_QUIT. Returns
// the number of messages dispatched.
int PumpMessages();

// Runs a nested loop until EndDialog(hwnd, result) ends it and returns that
// result; -1 when the window is destroyed first or a WM_QUIT is pending (the quit
// stays pending for the outer loop). An EndDialog that came before the run
// started ends it at once. Once the loop is first idle it calls the modal hook
// (SetModalHook) with hwnd: that is where the scripted user of the tests, or the
// host, acts on the dialog.
INT_PTR RunModalLoop(HWND hwnd);

// Runs the loop until done() is true (checked before each wait and after each
// message); false when timeoutMs (INFINITE: none) passed or a WM_QUIT is pending.
bool RunLoopUntil(const std::function<bool()>& done, DWORD timeoutMs = 0xFFFFFFFF);

// Posts msg with lParam = payload, which the receiver owns once the message is
// dispatched to it. The deleter runs instead when the message is never
// delivered: the window is destroyed first, the queue is cleared, or the post
// itself fails (a dead or null window), in which case the result is FALSE. The
// caller never frees the payload after this call.
BOOL PostOwnedMessage(HWND hwnd, UINT msg, WPARAM wParam, void* payload, void (*deleter)(void*));

// Drops every posted message (owned payloads are released) and a pending quit.
void ClearMessageQueue();

// The loop's idle time: called when PumpMessages has run out of messages (what
// the call posts is pumped after it) and each time RunLoopUntil is about to
// wait; never from inside itself. The framework brings the main window's
// command bars up to date there (win/WinApp.h).
using IdleHook = std::function<void()>;
IdleHook SetIdleHook(IdleHook hook);  // returns the previous hook

// Called with the HWND of each modal run once its loop is first idle.
using ModalHook = std::function<void(HWND)>;
ModalHook SetModalHook(ModalHook hook);  // returns the previous hook

// Called by every loop of this layer with each retrieved message before it is
// translated and dispatched; TRUE means consumed (the framework's
// PreTranslateMessage walk, dialog keyboard handling).
using PreTranslateHook = BOOL (*)(MSG*);
PreTranslateHook SetPreTranslateHook(PreTranslateHook hook);  // returns the previous hook

}  // namespace vx

#ifndef INFINITE
#define INFINITE 0xFFFFFFFF
#endif
