// Small system helpers of the utility library: the MD5 digest of a text and the
// workstation's local IPv4 addresses.
#pragma once

#include "win/WinTypes.h"

class CVxcUtil {
public:
    // MD5 of the text's bytes (up to its zero) into out[16]; FALSE for a null
    // text or when the digest cannot be made.
    static BOOL EncryptMD5(LPCSTR text, unsigned char out[16]);
    // The local IPv4 addresses "a.b.c.d", joined by single spaces, of the
    // interfaces that are up; loopback addresses only when there is nothing
    // else. FALSE (and an empty text) when there is none. out holds 128 bytes:
    // addresses that would not fit are left out.
    static BOOL GetLocalIP(char out[128]);

    // For tests: a fixed answer for GetLocalIP ("" answers none); nullptr goes
    // back to the system's interfaces.
    static void SetLocalIPForTest(LPCSTR ip);
};
