// The account service's per-user information items, as the trading dialogs read
// and write them: item 17 is the stored trading password, item 18 the
// remember-password flag ("0" or "1"). The service keeps them for the logged-in
// user; the simulation keeps them in memory until Reset.
#pragma once

#include "win/WinTypes.h"

#include <string>

// Copies item's text into buf (size bytes, always terminated); FALSE when the
// item is not set, the buffer is null or too small for the text.
BOOL VXSGetUserInfo(int item, char* buf, int size);
// Sets item's text; FALSE for a null text.
BOOL VXSSetUserInfo(int item, const char* text);

namespace vx::vxs {
// The simulation's side: give or take an item, and forget all of them.
void SetUserInfo(int item, const std::string& text);
void ClearUserInfo(int item);
void ResetUserInfo();
// How many times an item was written since the last reset.
int UserInfoWrites(int item);
}  // namespace vx::vxs
