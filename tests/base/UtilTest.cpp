/*
 * Checks the URL encoder, the MD5 and local address helpers and the encryption engine with known
 * results and round trips. The engine needs a successful Init before its other calls give results;
 * after a failed one they return empty texts or false. SetLocalIPForTest and FailInitForTest are
 * set on the class, not on an object, so a test that uses them sets them back for the tests that
 * follow.
 */
#include "vxutil/EncryptEngine.h"
#include "vxutil/UrlEncoder.h"
#include "vxutil/VxcUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {
std::string Encoded(const char* text) {
    // The caller owns the returned array. The unique_ptr frees it with delete[] once the text has
    // been copied into the result.
    std::unique_ptr<char[]> p(CUrlEncoder::Encode(text));
    return p.get();
}
std::string Decoded(const char* text) {
    std::unique_ptr<char[]> p(CUrlEncoder::Decode(text));
    return p.get();
}
}  // namespace

TEST(UrlEncoder, KeepsTheUnreservedSetAndEscapesEverythingElse) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b+c", "a%20b%2Bc"},
        {"k=v&x=\"<y>\"", "k%3Dv%26x%3D%22%3Cy%3E%22"},
        {"/?#[]@!$'()*,;:%", "%2F%3F%23%5B%5D%40%21%24%27%28%29%2A%2C%3B%3A%25"},
        {"\r\n", "%0D%0A"},
        {"許", "%B3%5C"},  // Big5 bytes, the trail byte a backslash
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // Each pair is checked in both directions, so a new row must be an exact round trip.
        // One-way cases such as "+" for a space stand below the loop.
        EXPECT_EQ(Encoded(c.in), c.out);
        EXPECT_EQ(Decoded(c.out), c.in);
    }
    EXPECT_EQ(Encoded(nullptr), "");
    EXPECT_EQ(Decoded("a+b%2"), "a b%2");   // '+' is a space; a cut escape stays
    // "%zz" is no hex escape and stays as it is, and decoding picks up again at "%41", which is
    // "A".
    EXPECT_EQ(Decoded("%zz%41"), "%zzA");
}

TEST(VxcUtil, Md5AndLocalAddress) {
    unsigned char d[16];
    ASSERT_TRUE(CVxcUtil::EncryptMD5("abc", d));
    std::string hex;
    for (unsigned char b : d) {
        // Two hex digits and the terminator; the precision keeps the leading zero of bytes below
        // 0x10.
        char two[3];
        std::snprintf(two, sizeof two, "%.2x", b);
        hex += two;
    }
    EXPECT_EQ(hex, "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_FALSE(CVxcUtil::EncryptMD5(nullptr, d));

    char ip[128];
    ASSERT_TRUE(CVxcUtil::GetLocalIP(ip));  // at least the loopback address
    unsigned a, b, c, e;
    // Only the first address is parsed, as the text may hold several separated by spaces.
    EXPECT_EQ(std::sscanf(ip, "%u.%u.%u.%u", &a, &b, &c, &e), 4);
    CVxcUtil::SetLocalIPForTest("10.0.0.5 192.168.1.2");
    ASSERT_TRUE(CVxcUtil::GetLocalIP(ip));
    EXPECT_STREQ(ip, "10.0.0.5 192.168.1.2");
    CVxcUtil::SetLocalIPForTest("");
    EXPECT_FALSE(CVxcUtil::GetLocalIP(ip));
    EXPECT_STREQ(ip, "");
    CVxcUtil::SetLocalIPForTest(nullptr);
}

TEST(EncryptEngine, RoundTripsAndRefusesTheWrongSeed) {
    CEncryptEngine engine;
    ASSERT_GE(engine.Init(), 0);
    // The seeds and the hash are SHA-256 hex, as the receiving service rebuilds them.
    EXPECT_EQ(engine.HashMessage("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The two-number form joins its values with "-" and gives the same seed as that text.
    EXPECT_EQ(engine.GenSeed(20261226, 118), engine.GenSeed("20261226-118"));
    CString seed = engine.GenSeed(20261226, 118);
    EXPECT_EQ(seed.GetLength(), 64);

    const std::string data = "<Data ID=\"許\"/>";
    BYTE* out = nullptr;
    UINT len = 0;
    ASSERT_TRUE(engine.EncryptData(seed, data.data(), static_cast<UINT>(data.size()), &out, &len));
    // In Big5 the data is 15 bytes long, which padding fills up to one block of 16.
    EXPECT_EQ(len, 16u + 16u);  // IV + one padded block
    // Copied first, because the next call puts its result into the same out and len.
    std::string cipher(reinterpret_cast<char*>(out), len);
    ASSERT_TRUE(engine.DecryptData(seed, cipher.data(), len, &out, &len));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), len), data);

    CString message = engine.EncryptMessage(seed, "hello web");
    EXPECT_NE(message, engine.EncryptMessage(seed, "hello web"));  // a fresh IV each time
    CString back;
    ASSERT_TRUE(engine.DecryptMessage(seed, message, back));
    EXPECT_EQ(back, "hello web");
    // A wrong seed can by chance still produce valid padding, so a true result is accepted as long
    // as the text is not the original.
    EXPECT_FALSE(engine.DecryptMessage(engine.GenSeed("other"), message, back) && back == "hello web");
    EXPECT_FALSE(engine.DecryptMessage(seed, "not base64!", back));
    // An empty text must still produce a real message, because an empty result stands for a
    // refused call.
    ASSERT_TRUE(engine.DecryptMessage(seed, engine.EncryptMessage(seed, ""), back));
    EXPECT_EQ(back, "");

    EXPECT_EQ(engine.EncryptMessage("", "x"), "");  // no seed, no message
}

TEST(EncryptEngine, FailedInitRefusesEveryCall) {
    CEncryptEngine::FailInitForTest(true);
    CEncryptEngine engine;
    EXPECT_LT(engine.Init(), 0);
    // Switched off before the calls below: this engine stays unusable because its own Init failed,
    // while a fresh one works again.
    CEncryptEngine::FailInitForTest(false);
    BYTE* out = nullptr;
    UINT len = 0;
    EXPECT_EQ(engine.GenSeed(1, 2), "");
    EXPECT_EQ(engine.HashMessage("abc"), "");
    EXPECT_EQ(engine.EncryptMessage("seed", "x"), "");
    EXPECT_FALSE(engine.EncryptData("seed", "x", 1, &out, &len));
    CEncryptEngine fresh;
    EXPECT_GE(fresh.Init(), 0);
}
