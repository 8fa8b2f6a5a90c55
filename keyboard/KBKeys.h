// Virtual-key codes of the keypad that the keyboard panels' hot keys use
// (the platform defines them with the other key codes).
#pragma once

#include "win/ControlDefs.h"
