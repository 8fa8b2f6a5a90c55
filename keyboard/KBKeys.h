// Virtual-key codes of the keypad that the keyboard panels' hot keys use.
#pragma once

#include "win/ControlDefs.h"

#ifndef VK_NUMPAD0
#define VK_NUMPAD0 0x60
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#endif
#ifndef VK_ADD
#define VK_ADD 0x6B
#endif
#ifndef VK_SUBTRACT
#define VK_SUBTRACT 0x6D
#endif
#ifndef WHEEL_DELTA
#define WHEEL_DELTA 120
#endif
