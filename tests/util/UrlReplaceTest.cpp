// URL placeholders: order, encoding of values in the address, check codes.
#include "common/UrlReplace.h"
#include "nxproxy/NXPRecords.h"
#include "vxutil/VxcUtil.h"
#include "win/Clock.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Holds the clock, local address and account that the placeholders draw on at fixed values, so
// texts and check codes can be compared literally.
class UrlReplaceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        clock.SetLocalTime(2024, 3, 5, 9, 7, 8);
        // Two addresses separated by a blank; the [IP] placeholder takes the first.
        CVxcUtil::SetLocalIPForTest("10.1.2.3 192.168.0.9");
        acc.nType = 1;
        std::strcpy(acc.szAccID, "9A00-123");
        std::strcpy(acc.szUserID, "A123456789");
        // The name repeats the account id in front, which [NAME] drops. The "&" and "=" show where
        // encoding takes place.
        std::strcpy(acc.szName, "9A00-123-Lee&Co=1");
        std::strcpy(acc.szSSID, "S S");
        std::strcpy(acc.szSalesID, "77");
    }
    // The test address is kept outside the fixture and would otherwise reach later tests.
    void TearDown() override { CVxcUtil::SetLocalIPForTest(nullptr); }
    vx::ManualClock clock;
    AccInfo acc{};
};

TEST_F(UrlReplaceTest, CheckCodes)
{
    // Each digit is multiplied by its position: 1 + 4 + 9 = 14, and the result is written in
    // reverse as "41".
    EXPECT_STREQ(CUrlReplace::AccountCheckSum("123"), "41");
    EXPECT_STREQ(CUrlReplace::AccountCheckSum("1a3"), "01");  // 1 + 0 + 9 = 10, reversed
    // The comma is left out of the sum: 65 + 66 = 131.
    EXPECT_STREQ(CUrlReplace::CalcCheckSum("A,B"), "131");
    EXPECT_STREQ(CUrlReplace::EncryptCheckSum("A B", "\r\nC"), "1386");   // (65+66+67) * 7
    EXPECT_STREQ(CUrlReplace::EncryptCheckSum2("A", "B"), "1703");        // 131 * 13
    EXPECT_STREQ(CUrlReplace::EncryptMD5(""), "d41d8cd98f00b204e9800998ecf8427e");
    CString logic = CUrlReplace::EncryptLogic("Ab9,");
    EXPECT_EQ(logic.GetLength(), 4);
    // The transformation is its own inverse, so applying it twice gives back the text.
    EXPECT_STREQ(CUrlReplace::EncryptLogic(logic), "Ab9,");
    EXPECT_FALSE(CUrlReplace::EncryptSelMasterKey("U1").IsEmpty());

    // 1, 2, 3 and 4 (the id's last four) times 10, 1, 2, 3 times month, day,
    // minute and second: 1*10*3 + 2*1*5 + 3*2*7 + 4*3*8 = 178.
    EXPECT_STREQ(CUrlReplace::EncryptSpecialCode("U1234", 20240305, 90708), CUrlReplace::EncryptMD5("U1234178"));
    // An id with fewer than four characters to use, or a missing local address, gives an empty
    // code.
    EXPECT_TRUE(CUrlReplace::EncryptSpecialCode("U12", 20240305, 90708).IsEmpty());
    CVxcUtil::SetLocalIPForTest("");
    EXPECT_TRUE(CUrlReplace::EncryptSpecialCode("U1234", 20240305, 90708).IsEmpty());
}

TEST_F(UrlReplaceTest, SettingsChangeTheConstants)
{
    // The settings are shared by all callers, so the old ones are put back at the end. With a
    // multiplier of 2, "A" gives 65 x 2 = 130.
    UrlCheckSetting saved = CUrlReplace::GetSetting();
    UrlCheckSetting s = saved;
    s.nCheckSumMultiplier = 2;
    CUrlReplace::SetSetting(s);
    EXPECT_STREQ(CUrlReplace::EncryptCheckSum("A", ""), "130");
    CUrlReplace::SetSetting(saved);
}

TEST_F(UrlReplaceTest, ParameterTextKeepsValuesAddressEncodesThem)
{
    CString param = "a=[AID]&b=[BID]&n=[NAME]&c=[CODE]&t=[TYPE]&d=[DATE]&h=[TIME]&k=[ChkSum3]&s=[CheckSum]";
    CString url = "https://x/p?n=[NAME]&u=[UID]&ip=[IP]&ssid=[SSID]&sid=[SID]&src=[Src]&dev=[Device]&t=[TYPE]"
                  "&m=[ENCURYPT3]&cs=[CheckSum]&e2=[ENCURYPT2]";
    // The parameter text is completed first, since the address's [ENCURYPT3] and [CheckSum] are
    // computed from its final form.
    CUrlReplace::UrlReplace(&acc, url, param);
    // Values stay unencoded here, and the hour loses its leading zero: 09:07:08 becomes 90708.
    // [CheckSum] is not replaced in this text, just as [TYPE] is not in the address.
    EXPECT_STREQ(param, "a=123&b=9A00&n=Lee&Co=1&c=41&t=S&d=20240305&h=90708&k=" +
                            CUrlReplace::EncryptCheckSum2("A123456789", "") + "&s=[CheckSum]");
    CString want = "https://x/p?n=Lee%26Co%3D1&u=A123456789&ip=10.1.2.3&ssid=S%20S&sid=77&src=QZ&dev=&t=[TYPE]&m=" +
                   CUrlReplace::EncryptMD5(param) + "&cs=" + CUrlReplace::CalcCheckSum(param) + "&e2=";
    EXPECT_EQ(url.Left(want.GetLength()), want);
    EXPECT_EQ(url.Find("&", want.GetLength()), -1);  // the encrypted text adds no parameter

    CString untouchedUrl = "[AID]", untouchedParam = "[AID]";
    CUrlReplace::UrlReplace(nullptr, untouchedUrl, untouchedParam);
    EXPECT_STREQ(untouchedUrl, "[AID]");
}

TEST_F(UrlReplaceTest, AccountIdsWithoutOrWithSeveralDashes)
{
    std::strcpy(acc.szAccID, "9A001234567");
    acc.nType = 3;
    CString url = "[BID]/[AID]", param = "[BID]|[AID]|[TYPE]";
    CUrlReplace::UrlReplace(&acc, url, param);
    // Without a dash the first four characters are the branch and the rest the account.
    EXPECT_STREQ(param, "9A00|1234567|[TYPE]");
    EXPECT_STREQ(url, "9A00/1234567");
    std::strcpy(acc.szAccID, "9A00-12-34");
    url = "[AID]";
    param = "";
    CUrlReplace::UrlReplace(&acc, url, param);
    // Only the first dash splits the id; later ones stay in the account part.
    EXPECT_STREQ(url, "12-34");
}

}  // namespace
