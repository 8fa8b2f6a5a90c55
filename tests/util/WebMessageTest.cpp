// Web-message encryption: headers, seeds the receiver rebuilds, buffer ownership.
#include "common/TradeUtility.h"
#include "common/WebMessageSetting.h"
#include "vxutil/EncryptEngine.h"
#include "vxutil/UrlEncoder.h"
#include "win/Clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Runs the CTradeUtility encryption calls and then plays the receiver, rebuilding each seed with a
// CEncryptEngine from the values the call gave back and decrypting with it. The clock is set by
// hand where exact time text is checked, because seeds and headers are derived from it. The
// engine's forced-failure switch is static, so the fixture resets it after each test.
CString Decode(const CString& s)
{
    // The decoded array is owned here and freed on return; CString has copied the text by then, up
    // to its first zero.
    std::unique_ptr<char[]> buf(CUrlEncoder::Decode(s));
    return CString(buf.get());
}

class WebMessageTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT as well, so a forced failure can't leak into the next test.
    void TearDown() override { CEncryptEngine::FailInitForTest(false); }
    vx::ManualClock clock;
};

TEST_F(WebMessageTest, EncryptDataAppendsHeadersAndHandsOverItsBuffer)
{
    clock.SetLocalTime(2024, 3, 5, 10, 59, 59);
    CString header = "Host: x\r\n";
    BYTE* buf = nullptr;
    unsigned long len = 0;
    ASSERT_EQ(CTradeUtility::EncryptData("hello web", header, buf, len), 1);
    std::unique_ptr<BYTE[]> owned(buf);  // the caller frees with delete[]
    EXPECT_STREQ(header, "Host: x\r\nX-WQ-EncMethod: M1\r\nX-WQ-EncKey: 20240305-118\r\n");
    ASSERT_GT(len, 16u);
    EXPECT_EQ(buf[len], 0);  // one zero byte beyond the data

    CEncryptEngine engine;
    ASSERT_GE(engine.Init(), 0);
    BYTE* plain = nullptr;
    UINT plainLen = 0;
    // The seed comes from nothing but the two numbers of the X-WQ-EncKey header, 20240305 and 118.
    ASSERT_TRUE(engine.DecryptData(engine.GenSeed(20240305, 118), buf, static_cast<UINT>(len), &plain, &plainLen));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(plain), plainLen), "hello web");

    // One second later the number after the date falls from 118 to 0, while the date stays.
    clock.SetLocalTime(2024, 3, 5, 11, 0, 0);
    CString h2;
    BYTE* b2 = nullptr;
    ASSERT_EQ(CTradeUtility::EncryptData("x", h2, b2, len), 1);
    delete[] b2;
    EXPECT_NE(h2.Find("X-WQ-EncKey: 20240305-0\r\n"), -1);
}

TEST_F(WebMessageTest, EngineFailuresAreReported)
{
    CEncryptEngine::FailInitForTest(true);
    // Marker values: a failing call that wrote to the checked outputs would change them.
    CString header = "keep", time = "t", seed = "s", out = "o";
    BYTE* buf = nullptr;
    unsigned long len = 7;
    EXPECT_EQ(CTradeUtility::EncryptData("x", header, buf, len), 0);
    EXPECT_STREQ(header, "keep");
    EXPECT_EQ(buf, nullptr);
    EXPECT_EQ(len, 7u);
    EXPECT_EQ(CTradeUtility::EncryptWebMessage("a", "b", "m", time, seed, out), 0);
    EXPECT_STREQ(out, "o");
    EXPECT_EQ(CTradeUtility::GenSeed("a", "b", "c", out), 0);
    EXPECT_EQ(CTradeUtility::EncryptMessage("m", time, "", out), 0);
}

TEST_F(WebMessageTest, WebMessageSeedIsRebuiltFromIdsAndMinute)
{
    clock.SetLocalTime(2024, 3, 5, 9, 7, 8);
    CString time, seed, out;
    ASSERT_EQ(CTradeUtility::EncryptWebMessage("ID1", "ID2", "secret text", time, seed, out), 1);
    // Cut to the minute: the 8 seconds of 09:07:08 are dropped.
    EXPECT_STREQ(time, "202403050907");
    CString rebuilt;
    ASSERT_EQ(CTradeUtility::GenSeed("ID1", "ID2", "202403050907", rebuilt), 1);
    CEncryptEngine engine;
    ASSERT_GE(engine.Init(), 0);
    // The hashed text is salt, both ids and the minute, joined by commas in that order.
    EXPECT_EQ(rebuilt, engine.HashMessage(GetWebMessageSetting().strSeedSalt + ",ID1,ID2,202403050907"));
    // The seed, like the message, leaves URL-encoded and must be decoded before it is compared or
    // used.
    EXPECT_EQ(Decode(seed), rebuilt);
    CString plain;
    ASSERT_TRUE(engine.DecryptMessage(rebuilt, Decode(out), plain));
    EXPECT_STREQ(plain, "secret text");
}

TEST_F(WebMessageTest, MessageWithoutKeyUsesTheDefaultKey)
{
    CString time, out;
    ASSERT_EQ(CTradeUtility::EncryptMessage("msg", time, "", out), 1);
    // Asserted first, so that index 8 below is within the text.
    ASSERT_EQ(time.GetLength(), 15);
    EXPECT_EQ(time[8], '-');
    CEncryptEngine engine;
    ASSERT_GE(engine.Init(), 0);
    CString plain;
    // The returned time goes in front of the key text, so the receiver needs it unchanged.
    ASSERT_TRUE(engine.DecryptMessage(engine.GenSeed(time + "5D29E0C4-B813-4f67-9D1E-26A8C4F05B71"), Decode(out), plain));
    EXPECT_STREQ(plain, "msg");
}

}  // namespace
