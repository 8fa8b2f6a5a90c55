// The pictures of the order forms' bitmap resources, drawn in code as the
// strategy pictures are (see vx::RegisterPicture): the side buttons' strip
// (bitmap 50826: two pieces of 50 x 26, the buy button's then the sell
// button's) and the compact windows' quote button (bitmap 50823: one piece of
// 16 x 16). They are registered while the library is loaded.
#pragma once

#include "win/WinTypes.h"

namespace markets {

constexpr UINT kSidePictures = 50826;
constexpr UINT kQuotePicture = 50823;

}  // namespace markets
