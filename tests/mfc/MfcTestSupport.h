// Shared pieces of the framework tests: a fixture that cleans the window manager
// up, and a recorder of the notifications a parent window receives.
#pragma once

#include "win/Clock.h"
#include "win/Controls.h"
#include "win/Dialog.h"
#include "win/WinApi.h"
#include "win/WinApp.h"
#include "win/WindowManager.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// A top-level window that records WM_COMMAND, WM_NOTIFY and scroll messages.
class RecordingWnd : public CWnd {
public:
    struct Note {
        UINT message;
        UINT id;
        UINT code;
    };
    std::vector<Note> notes;
    LRESULT refuseNotify = 0;  // what WM_NOTIFY answers

    BOOL CreateTop() {
        return CreateEx(0, nullptr, "top", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr);
    }
    std::vector<UINT> Codes(UINT message) const {
        std::vector<UINT> v;
        for (const Note& n : notes)
            if (n.message == message) v.push_back(n.code);
        return v;
    }

protected:
    BOOL OnCommand(WPARAM w, LPARAM l) override {
        notes.push_back({WM_COMMAND, LOWORD(w), HIWORD(w)});
        return CWnd::OnCommand(w, l);
    }
    BOOL OnNotify(WPARAM, LPARAM l, LRESULT* r) override {
        auto* h = reinterpret_cast<NMHDR*>(l);
        notes.push_back({WM_NOTIFY, static_cast<UINT>(h->idFrom), h->code});
        *r = refuseNotify;
        return TRUE;
    }
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
        if (m == WM_VSCROLL || m == WM_HSCROLL) notes.push_back({m, 0, LOWORD(w)});
        return CWnd::WindowProc(m, w, l);
    }
};

class MfcTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_savedHook = vx::SetModalHook(nullptr);
        AfxRegisterWindowClasses();
    }
    void TearDown() override {
        vx::DestroyAllWindows();
        vx::ClearMessageQueue();
        CWnd::DeleteTempMap();
        vx::SetModalHook(m_savedHook);
    }
    vx::ManualClock m_clock;
    vx::ModalHook m_savedHook;
};
