// Web-message encryption: the seed inputs, header lines and text formats that
// the broker's web service rebuilds; the cipher work is the encryption engine's.
#include "common/TradeUtility.h"
#include "common/WebMessageSetting.h"
#include "markets/ExchangeDate.h"

#include "qdproxy/QDProxy.h"
#include "vxutil/EncryptEngine.h"
#include "vxutil/UrlEncoder.h"
#include "win/WinApi.h"

#include <cstring>
#include <memory>

namespace {

// The one setting shared by all functions here. It is built on first use, and a replacement
// applies to every later call.
WebMessageSetting& Setting()
{
    static WebMessageSetting s;
    return s;
}

CString Encode(const CString& s)
{
    // The encoder's buffer is owned here and freed with delete[]; a null result becomes an empty
    // string.
    std::unique_ptr<char[]> buf(CUrlEncoder::Encode(s));
    return buf ? CString(buf.get()) : CString();
}

}  // namespace

const WebMessageSetting& GetWebMessageSetting() { return Setting(); }
void SetWebMessageSetting(const WebMessageSetting& setting) { Setting() = setting; }

int CTradeUtility::EncryptData(CString strData, CString& strHeader, BYTE*& pBuffer, unsigned long& nLength)
{
    CEncryptEngine engine;
    if (engine.Init() < 0) return 0;
    SYSTEMTIME st{};
    GetLocalTime(&st);
    const int date = st.wYear * 10000 + st.wMonth * 100 + st.wDay;
    // The sum of minute and second, 0 to 118: minute 59 and second 30 give 89. The header must
    // carry this same number, because the seed was generated from it.
    const int second = st.wMinute + st.wSecond;
    CString seed = engine.GenSeed(date, second);
    if (seed.IsEmpty()) return 0;
    BYTE* out = nullptr;
    UINT outLen = 0;
    if (!engine.EncryptData(seed, strData.GetString(), static_cast<UINT>(strData.GetLength()), &out, &outLen) ||
        !out)
        return 0;
    // The copy outlives FreeData and can be released by the caller with delete[]. Its extra zero
    // byte ends the data but isn't counted in nLength.
    auto* copy = new BYTE[outLen + 1];
    std::memset(copy, 0, outLen + 1);
    std::memcpy(copy, out, outLen);
    engine.FreeData();
    // Lines are appended, so headers that the caller already has are kept. No output is touched
    // before encryption has succeeded.
    strHeader.AppendFormat("X-WQ-EncMethod: %s\r\n", static_cast<const char*>(Setting().strMethod));
    strHeader.AppendFormat("X-WQ-EncKey: %d-%d\r\n", date, second);
    pBuffer = copy;
    nLength = outLen;
    return 1;
}

// The seed is made from the time text followed by the key, so strTime is handed back for use with
// the message. It is set before the engine starts and is therefore filled even when 0 is returned.
int CTradeUtility::EncryptMessage(CString strMessage, CString& strTime, CString strKey, CString& strOut)
{
    if (strKey.IsEmpty()) strKey = Setting().strDefaultKey;
    // The server's time with the server's date: one moment whatever the
    // machine's time zone.
    strTime = ParseServerTime(QDGetServerTime(), markets::ExchangeDate());
    CEncryptEngine engine;
    if (engine.Init() < 0) return 0;
    CString seed = engine.GenSeed(strTime + strKey);
    if (seed.IsEmpty()) return 0;
    strOut = engine.EncryptMessage(seed, strMessage);
    if (strOut.IsEmpty()) return 0;
    strOut = Encode(strOut);
    return 1;
}

int CTradeUtility::EncryptWebMessage(const CString& strID1, const CString& strID2, const CString& strMessage,
                                     CString& strTime, CString& strSeed, CString& strOut)
{
    CEncryptEngine engine;
    if (engine.Init() < 0) return 0;
    SYSTEMTIME st{};
    GetLocalTime(&st);
    // The time stops at the minute, so the same IDs within one minute lead to the same seed text.
    // It must be formatted before GenSeed, which takes it as its third part.
    strTime.Format("%4d%02d%02d%02d%02d", st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute);
    CString seed;
    // A seed or cipher failure is reported: the receiver could not read the message.
    if (!GenSeed(strID1, strID2, strTime, seed) || seed.IsEmpty()) return 0;
    CString encrypted = engine.EncryptMessage(seed, strMessage);
    if (encrypted.IsEmpty()) return 0;
    // Both results are URL-encoded only after encryption, which needs the raw seed.
    strOut = Encode(encrypted);
    strSeed = Encode(seed);
    return 1;
}

int CTradeUtility::GenSeed(const CString& s1, const CString& s2, const CString& s3, CString& strOut)
{
    CString text;
    // The salt comes first and the parts are joined by commas; their order matters, since the hash
    // covers the whole text.
    text.Format("%s,%s,%s,%s", static_cast<const char*>(Setting().strSeedSalt), static_cast<const char*>(s1),
                static_cast<const char*>(s2), static_cast<const char*>(s3));
    CEncryptEngine engine;
    if (engine.Init() < 0) return 0;
    strOut = engine.HashMessage(text);
    // Reports only that the engine started. The hash may still be empty, which is why
    // EncryptWebMessage tests the seed as well.
    return 1;
}
