// POSITION: the framework's opaque iterator of lists and maps. A list position
// is its node; a map position is its association (or BEFORE_START_POSITION
// before the first step). A null position means "no more".
#pragma once

#include <cstdint>

struct __POSITION {};
using POSITION = __POSITION*;

#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(static_cast<intptr_t>(-1)))
