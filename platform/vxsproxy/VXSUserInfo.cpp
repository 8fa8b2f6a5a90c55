/*
 * Keeps numbered text items in one in-process map and a count of writes per item beside it. Only
 * VXSSetUserInfo raises the count; vx::vxs::SetUserInfo stores text without counting, and
 * ClearUserInfo leaves the count alone.
 */
#include "vxsproxy/VXSUserInfo.h"

#include <cstring>
#include <map>

namespace {
struct UserInfo {
    std::map<int, std::string> items;
    std::map<int, int> writes;
};
UserInfo& Info()
{
    static UserInfo info;
    return info;
}
}  // namespace

BOOL VXSGetUserInfo(int item, char* buf, int size)
{
    if (!buf || size <= 0) return FALSE;
    buf[0] = 0;
    auto it = Info().items.find(item);
    // The terminator needs a byte too: a 4-character text fits a size of 5, not 4. On refusal buf
    // stays an empty string.
    if (it == Info().items.end() || static_cast<int>(it->second.size()) >= size) return FALSE;
    std::memcpy(buf, it->second.c_str(), it->second.size() + 1);
    return TRUE;
}

BOOL VXSSetUserInfo(int item, const char* text)
{
    if (!text) return FALSE;
    Info().items[item] = text;
    ++Info().writes[item];
    return TRUE;
}

namespace vx::vxs {
void SetUserInfo(int item, const std::string& text) { Info().items[item] = text; }
void ClearUserInfo(int item) { Info().items.erase(item); }
void ResetUserInfo()
{
    Info().items.clear();
    Info().writes.clear();
}
int UserInfoWrites(int item)
{
    auto it = Info().writes.find(item);
    return it == Info().writes.end() ? 0 : it->second;
}
}  // namespace vx::vxs
