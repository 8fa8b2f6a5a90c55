// The encryption engine behind the web-message helpers. The receiving web
// service rebuilds the seed from what travels with the message and decrypts
// with the same rules, which are fixed here:
//   - seed: GenSeed(a, b) is the SHA-256 of the decimal text "a-b", GenSeed(text)
//     the SHA-256 of the text's bytes, each as 64 lower-case hex digits;
//   - key: the SHA-256 (32 bytes) of the seed text;
//   - cipher: AES-256-CBC with PKCS#7 padding and a random 16-byte IV that is
//     put in front of the cipher text. EncryptData gives IV + cipher text as
//     bytes; EncryptMessage gives them in standard base64 (with '=' padding, no
//     line breaks);
//   - HashMessage: SHA-256 of the text as 64 lower-case hex digits.
// Use one engine per call: Init first (negative on failure); every other member
// fails (FALSE or an empty text) until Init succeeded. The engine owns the
// buffer EncryptData hands out, until the next call, FreeData or its end.
#pragma once

#include "win/String.h"
#include "win/WinTypes.h"

#include <vector>

class CEncryptEngine {
public:
    CEncryptEngine() = default;
    CEncryptEngine(const CEncryptEngine&) = delete;
    CEncryptEngine& operator=(const CEncryptEngine&) = delete;
    ~CEncryptEngine();

    int Init();

    CString GenSeed(int first, int second);
    CString GenSeed(LPCSTR text);

    BOOL EncryptData(LPCSTR seed, const void* data, UINT len, BYTE** out, UINT* outLen);
    BOOL DecryptData(LPCSTR seed, const void* data, UINT len, BYTE** out, UINT* outLen);
    void FreeData();

    CString EncryptMessage(LPCSTR seed, LPCSTR text);
    // The text EncryptMessage was given; FALSE when it does not decrypt with seed.
    BOOL DecryptMessage(LPCSTR seed, LPCSTR encrypted, CString& text);

    CString HashMessage(LPCSTR text);

    // For tests: makes every Init fail (as when the system has no random source).
    static void FailInitForTest(bool fail);

private:
    bool Crypt(bool encrypt, LPCSTR seed, const BYTE* data, size_t len);

    bool m_ready = false;
    std::vector<BYTE> m_out;
};
