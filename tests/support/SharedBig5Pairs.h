// The Big5 codes whose character code page 950 gives another code as well:
// A2CC and A2CE (U+5341, U+5345, also A451 and A4CA) and the box-drawing
// pairs F9E9 to F9EB and F9F9 to F9FD (also A2A4 to A2A7, A27E and A2A1 to
// A2A3). Written as characters, each reads back as that other code; every file
// that keeps what a user typed must give these back byte for byte.
#pragma once

#include <string>
#include <vector>

namespace vxtest {

struct SharedPair {
    std::string bytes;  // the code as typed
    std::string other;  // the code its character converts back to
};

inline const std::vector<SharedPair>& SharedCharacterPairs()
{
    static const std::vector<SharedPair> pairs = {
        {"\xA2\xCC", "\xA4\x51"}, {"\xA2\xCE", "\xA4\xCA"}, {"\xF9\xE9", "\xA2\xA5"}, {"\xF9\xEA", "\xA2\xA6"},
        {"\xF9\xEB", "\xA2\xA7"}, {"\xF9\xF9", "\xA2\xA4"}, {"\xF9\xFA", "\xA2\x7E"}, {"\xF9\xFB", "\xA2\xA1"},
        {"\xF9\xFC", "\xA2\xA2"}, {"\xF9\xFD", "\xA2\xA3"},
    };
    return pairs;
}

}  // namespace vxtest
