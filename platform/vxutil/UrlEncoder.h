// URL encoding of texts put into addresses and form bodies: the bytes of RFC
// 3986's unreserved set (A-Z a-z 0-9 - . _ ~) stay, every other byte (Big5 bytes
// included) becomes %XX with upper-case hex digits.
#pragma once

#include "win/WinTypes.h"

class CUrlEncoder {
public:
    // A new zero-terminated buffer that the caller frees with delete[]; a null
    // text gives an empty one.
    static char* Encode(LPCSTR text);
    // The reverse: %XX becomes its byte and '+' a space (form bodies); a '%'
    // not followed by two hex digits stays as it is. Freed with delete[].
    static char* Decode(LPCSTR text);
};
