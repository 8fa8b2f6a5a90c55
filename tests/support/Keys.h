// Keys as a trader presses them. Each character goes to the window that has
// the focus at that moment through the message queue, as the keyboard's own
// messages do: WM_KEYDOWN with the key's virtual code, the WM_CHAR that
// Windows' TranslateMessage makes of it, then WM_KEYUP. So a form's
// PreTranslateMessage, its fields' key filters and their WM_CHAR handlers all
// see the key, and a field that swallows a character shows it in the test.
//
// Setting a field's text or value skips every one of those steps; a test of
// what a trader types goes through these.
#pragma once

#include "win/Big5.h"
#include "win/MessageLoop.h"
#include "win/WinApi.h"

#include <cctype>

namespace vxtest {

// The virtual key that makes the character on a US keyboard; numpad: the
// digits, '.', '+', '-' of the numeric pad instead of the main block.
inline UINT VirtualKeyOf(char c, bool numpad = false)
{
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= '0' && u <= '9') return numpad ? VK_NUMPAD0 + (u - '0') : u;
    if (std::isalpha(u)) return static_cast<UINT>(std::toupper(u));
    switch (c) {
    case '.': return numpad ? VK_DECIMAL : VK_OEM_PERIOD;
    case '-': return numpad ? VK_SUBTRACT : VK_OEM_MINUS;
    case '+': return numpad ? VK_ADD : VK_OEM_PLUS;
    case ',': return VK_OEM_COMMA;
    case ' ': return VK_SPACE;
    default: return 0;  // no key of its own: the character alone
    }
}

// One key without a character of its own (Enter, Tab, Delete, F1, an arrow).
inline void PressKey(UINT vk)
{
    PostMessageA(GetFocus(), WM_KEYDOWN, vk, 1);
    vx::PumpMessages();
    PostMessageA(GetFocus(), WM_KEYUP, vk, 0xC0000001);
    vx::PumpMessages();
}

// Types text key by key into whatever has the focus as each key goes down. A
// double-byte character (a full-width digit from an input method) comes as
// Windows hands it to a window of code page 950: its lead byte, then its
// trail byte, each a WM_CHAR of its own, with no key of the keyboard behind
// either (a trail byte such as the 'D' of the full-width period is no D key).
inline void TypeKeys(const char* text, bool numpad = false)
{
    for (const char* p = text; p && *p; ++p) {
        if (vx::big5::CharLen(p, 0) == 2) {
            PostMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(p[0]), 1);
            vx::PumpMessages();
            ++p;
            PostMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(*p), 1);
            vx::PumpMessages();
            continue;
        }
        const UINT vk = VirtualKeyOf(*p, numpad);
        if (vk) {
            PostMessageA(GetFocus(), WM_KEYDOWN, vk, 1);
            vx::PumpMessages();
        }
        PostMessageA(GetFocus(), WM_CHAR, static_cast<unsigned char>(*p), 1);
        vx::PumpMessages();
        if (vk) {
            PostMessageA(GetFocus(), WM_KEYUP, vk, 0xC0000001);
            vx::PumpMessages();
        }
    }
}

// Gives the window the focus, as a click into it would, then types.
inline void TypeInto(HWND wnd, const char* text, bool numpad = false)
{
    SetFocus(wnd);
    vx::PumpMessages();
    TypeKeys(text, numpad);
}

}  // namespace vxtest
