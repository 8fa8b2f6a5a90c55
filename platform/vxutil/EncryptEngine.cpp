/*
 * Derives a key from a text seed and runs AES-256-CBC through OpenSSL, on raw bytes or on base64
 * text. Init has to succeed first, because it sets the m_ready flag that the hashing and cipher
 * calls test. Both directions go through Crypt, which leaves its result in m_out. The data calls
 * hand out a pointer into that buffer, whereas the message calls copy the result into a string and
 * free the buffer.
 */
#include "vxutil/EncryptEngine.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Shared by the whole process but read only in Init, so an engine that is already initialised
// keeps working after the switch is set.
std::atomic<bool> g_failInit{false};
constexpr size_t kIvLen = 16;

bool Sha256(const void* data, size_t len, unsigned char out[32]) {
    unsigned int n = 0;
    return EVP_Digest(data, len, out, &n, EVP_sha256(), nullptr) == 1 && n == 32;
}

CString Hex(const unsigned char* p, size_t n) {
    static const char kHex[] = "0123456789abcdef";
    std::string s;
    s.reserve(n * 2);
    for (size_t i = 0; i < n; ++i) {
        s += kHex[p[i] >> 4];
        s += kHex[p[i] & 0xF];
    }
    return CString(std::move(s));
}

CString HexSha256(const void* data, size_t len) {
    unsigned char d[32];
    return Sha256(data, len, d) ? Hex(d, sizeof d) : CString();
}

}  // namespace

CEncryptEngine::~CEncryptEngine() { FreeData(); }

void CEncryptEngine::FailInitForTest(bool fail) { g_failInit = fail; }

int CEncryptEngine::Init() {
    // Cleared first, so a failed second Init also disables an engine that was ready before.
    m_ready = false;
    if (g_failInit) return -1;
    if (!EVP_aes_256_cbc() || !EVP_sha256()) return -2;
    if (RAND_status() != 1) return -3;
    m_ready = true;
    return 0;
}

CString CEncryptEngine::GenSeed(int first, int second) {
    if (!m_ready) return CString();
    // Two 32-bit numbers take at most 11 characters each, so with the dash and terminator 24 bytes
    // are enough. GenSeed(12, -3) hashes "12--3".
    char text[32];
    int n = std::snprintf(text, sizeof text, "%d-%d", first, second);
    return HexSha256(text, static_cast<size_t>(n));
}

CString CEncryptEngine::GenSeed(LPCSTR text) {
    if (!m_ready || !text) return CString();
    return HexSha256(text, std::strlen(text));
}

CString CEncryptEngine::HashMessage(LPCSTR text) {
    if (!m_ready || !text) return CString();
    return HexSha256(text, std::strlen(text));
}

void CEncryptEngine::FreeData() {
    m_out.clear();
    // clear alone would keep the allocation; this asks for the memory to be given back.
    m_out.shrink_to_fit();
}

bool CEncryptEngine::Crypt(bool encrypt, LPCSTR seed, const BYTE* data, size_t len) {
    // Runs before any check, so a failed call leaves no old result behind. It also ends earlier
    // output pointers, so data must not point into m_out.
    FreeData();
    if (!m_ready || !seed || !*seed || (!data && len)) return false;
    unsigned char key[32];
    if (!Sha256(seed, std::strlen(seed), key)) return false;

    unsigned char iv[kIvLen];
    if (encrypt) {
        if (RAND_bytes(iv, sizeof iv) != 1) return false;
    } else {
        // The shortest valid input is the IV plus one padded block, 32 bytes. A length of 40 is
        // refused, since the remaining 24 is not a multiple of 16.
        if (len < kIvLen + 16 || (len - kIvLen) % 16 != 0) return false;
        std::memcpy(iv, data, kIvLen);
        data += kIvLen;
        len -= kIvLen;
    }

    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1) return false;
    // Padding adds 1 to 16 bytes. Encrypting 5 bytes reserves 16 + 5 + 16 = 37 and uses 32; the
    // resize below cuts the rest.
    std::vector<BYTE> out((encrypt ? kIvLen : 0) + len + 16);
    size_t pos = 0;
    if (encrypt) {
        std::memcpy(out.data(), iv, kIvLen);
        pos = kIvLen;
    }
    int n = 0;
    // For an empty text the update is skipped and n stays 0; the final step then writes one whole
    // block of padding.
    if (len && EVP_CipherUpdate(ctx.get(), out.data() + pos, &n, data, static_cast<int>(len)) != 1) return false;
    pos += static_cast<size_t>(n);
    // When decrypting, this step checks the padding, which is where a wrong seed usually shows.
    // The bytes are still in the local out, so a failure exposes no partial text.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + pos, &n) != 1) return false;
    pos += static_cast<size_t>(n);
    out.resize(pos);
    m_out = std::move(out);
    return true;
}

BOOL CEncryptEngine::EncryptData(LPCSTR seed, const void* data, UINT len, BYTE** out, UINT* outLen) {
    if (!out || !outLen || !Crypt(true, seed, static_cast<const BYTE*>(data), len)) return FALSE;
    *out = m_out.data();
    *outLen = static_cast<UINT>(m_out.size());
    return TRUE;
}

BOOL CEncryptEngine::DecryptData(LPCSTR seed, const void* data, UINT len, BYTE** out, UINT* outLen) {
    if (!out || !outLen || !Crypt(false, seed, static_cast<const BYTE*>(data), len)) return FALSE;
    *out = m_out.data();
    *outLen = static_cast<UINT>(m_out.size());
    return TRUE;
}

CString CEncryptEngine::EncryptMessage(LPCSTR seed, LPCSTR text) {
    if (!text || !Crypt(true, seed, reinterpret_cast<const BYTE*>(text), std::strlen(text))) return CString();
    // 32 bytes become 4 * 11 = 44 characters. The extra byte is for the terminator EVP_EncodeBlock
    // writes, and the resize below drops it.
    std::string b64(4 * ((m_out.size() + 2) / 3) + 1, '\0');
    int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()), m_out.data(), static_cast<int>(m_out.size()));
    FreeData();
    if (n < 0) return CString();
    b64.resize(static_cast<size_t>(n));
    return CString(std::move(b64));
}

BOOL CEncryptEngine::DecryptMessage(LPCSTR seed, LPCSTR encrypted, CString& text) {
    if (!m_ready || !encrypted) return FALSE;
    size_t len = std::strlen(encrypted);
    if (len == 0 || len % 4 != 0) return FALSE;
    std::vector<BYTE> raw(len / 4 * 3);
    int n = EVP_DecodeBlock(raw.data(), reinterpret_cast<const unsigned char*>(encrypted), static_cast<int>(len));
    if (n < 0) return FALSE;
    // EVP_DecodeBlock counts each '=' as a zero byte: 44 characters with one '=' give 33, of which
    // 32 are real. Left in, the extra byte would break the block-length check in Crypt.
    size_t pad = (encrypted[len - 1] == '=') + (len > 1 && encrypted[len - 2] == '=');
    raw.resize(static_cast<size_t>(n) - pad);
    if (!Crypt(false, seed, raw.data(), raw.size())) return FALSE;
    text = CString(std::string(reinterpret_cast<const char*>(m_out.data()), m_out.size()));
    FreeData();
    return TRUE;
}
