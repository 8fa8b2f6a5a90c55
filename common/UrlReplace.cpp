/*
 * Fills the bracketed placeholders of a parameter text and an address with one account's values.
 * UrlReplace splits the account id, takes the local date and time and computes the check codes; it
 * completes the parameter text first, because several address values are calculated from the
 * finished text. The multipliers and constants come from one setting shared by the whole process,
 * so SetSetting has to run before the codes that depend on it are made.
 */
#include "common/UrlReplace.h"

#include "frame/LibEntry.h"
#include "nxproxy/NXPRecords.h"
#include "vxutil/UrlEncoder.h"
#include "vxutil/VxLogMgr.h"
#include "vxutil/VxcUtil.h"
#include "win/WinApi.h"

#include <cstring>
#include <memory>

namespace {

UrlCheckSetting& Setting()
{
    // Built on first use, so the defaults are in place even when SetSetting has not been called.
    static UrlCheckSetting s;
    return s;
}

// A text field of the account record, never read past its width.
template <size_t N>
CString Field(const char (&f)[N])
{
    return CString(f, static_cast<int>(strnlen(f, N)));
}

CString Encode(const CString& s)
{
    // The encoder's buffer is owned here and freed with delete[]; a null result becomes an empty
    // text.
    std::unique_ptr<char[]> buf(CUrlEncoder::Encode(s));
    return buf ? CString(buf.get()) : CString();
}

CString Decimal(long long v)
{
    CString s;
    s.Format("%lld", v);
    return s;
}

// The sum of the text's bytes as signed 8-bit values, less the skipped ones.
long long ByteSum(const CString& s, const char* skip)
{
    long long sum = 0;
    for (int i = 0; i < s.GetLength(); ++i) {
        char c = s[i];
        // strchr also matches the terminating zero of skip, so the test of c keeps a zero byte
        // from counting as a listed character.
        if (std::strchr(skip, c) && c) continue;
        // The cast fixes the sign whatever the compiler's plain char is: byte 0xA4 counts as -92.
        // Double-byte text depends on this.
        sum += static_cast<signed char>(c);
    }
    return sum;
}

// The workstation's address as it goes into pages: the first one listed.
CString LocalIP()
{
    char buf[128] = {};
    if (!CVxcUtil::GetLocalIP(buf)) return CString();
    CString ip(buf, static_cast<int>(strnlen(buf, sizeof buf)));
    ip.TrimLeft();
    int blank = ip.Find(' ');
    if (blank >= 0) ip = ip.Left(blank);
    ip.TrimRight();
    return ip;
}

void Log(const char* message)
{
    if (CVxLogMgr* log = LogMgr()) log->WriteLog("CUrlReplace", "EncryptSpecialCode", message);
}

void ReplaceAll(CString& text, const char* placeholder, const CString& value)
{
    if (text.Find(placeholder) >= 0) text.Replace(placeholder, value);
}

}  // namespace

const UrlCheckSetting& CUrlReplace::GetSetting() { return Setting(); }
void CUrlReplace::SetSetting(const UrlCheckSetting& setting) { Setting() = setting; }

CString CUrlReplace::AccountCheckSum(const CString& s)
{
    long long sum = 0;
    for (int i = 0; i < s.GetLength(); ++i) {
        char c = s[i];
        // Each digit is weighted by its position from 1, and other characters still use up a
        // position: "12-3" gives 1*1 + 2*2 + 3*4 = 17, returned reversed as "71".
        if (c >= '0' && c <= '9') sum += static_cast<long long>(c - '0') * (i + 1);
    }
    CString out = Decimal(sum);
    // Reversed as text, so a sum of 20 becomes "02" and keeps its zero.
    out.MakeReverse();
    return out;
}

CString CUrlReplace::CalcCheckSum(const CString& s) { return Decimal(ByteSum(s, ",")); }

CString CUrlReplace::EncryptCheckSum(const CString& a, const CString& b)
{
    // With the default multiplier 7, "1" and "2" give (49 + 50) * 7 = 693. Blanks and line breaks
    // do not count.
    return Decimal(ByteSum(a + b, "\r\n ") * Setting().nCheckSumMultiplier);
}

CString CUrlReplace::EncryptCheckSum2(const CString& a, const CString& b)
{
    return Decimal(ByteSum(a + b, "\r\n ") * Setting().nCheckSum2Multiplier);
}

CString CUrlReplace::EncryptLogic(const CString& s)
{
    std::string out(s.str());
    const auto k = static_cast<unsigned char>(Setting().nLogicConstant);
    // The subtraction wraps at 256, so applying it twice restores the text: with 0xAA, 'A' (0x41)
    // becomes 0x69 and back. The result can hold bytes that are not printable, which UrlReplace
    // percent-encodes.
    for (char& c : out) c = static_cast<char>(static_cast<unsigned char>(k - static_cast<unsigned char>(c)));
    return CString(out);
}

CString CUrlReplace::EncryptMD5(const CString& s)
{
    unsigned char digest[16];
    // A failed digest gives an empty text; otherwise the result is 32 lowercase hex digits.
    if (!CVxcUtil::EncryptMD5(s, digest)) return CString();
    CString out;
    for (unsigned char b : digest) out.AppendFormat("%.2x", b);
    return out;
}

CString CUrlReplace::EncryptSelMasterKey(const CString& s)
{
    const UrlCheckSetting& k = Setting();
    // A modulus of zero or less becomes 1, which avoids a division by zero and makes the result 0.
    long long mod = k.nSelMasterModulus > 0 ? k.nSelMasterModulus : 1;
    CString text = k.strSelMasterPrefix + s;
    long long v = 0;
    // The remainder is taken before the addend and the byte are added, so v does not grow with the
    // text's length, and the return needs one more remainder. With the defaults, 'V' gives 0 + 7 +
    // 86 = 93, then 'X' gives 2883 + 7 + 88 = 2978.
    for (int i = 0; i < text.GetLength(); ++i)
        v = (v * k.nSelMasterMultiplier) % mod + k.nSelMasterAddend + static_cast<signed char>(text[i]);
    return Decimal(v % mod);
}

CString CUrlReplace::EncryptSpecialCode(const CString& strUserID, int nDate, int nTime)
{
    CString ip = LocalIP();
    if (ip.IsEmpty()) {
        Log("Error IP");
        return CString();
    }
    if (strUserID.GetLength() < 4) {
        Log("Error strCutID");
        return CString();
    }
    CString cut = strUserID.Right(4);
    long long part[4] = {0, 0, 0, 0};
    int start = 0;
    // Address parts that are not there stay 0 and add nothing to the sum.
    for (int i = 0; i < 4 && start <= ip.GetLength(); ++i) {
        int dot = ip.Find('.', start);
        CString piece = dot < 0 ? ip.Mid(start) : ip.Mid(start, dot - start);
        part[i] = std::atoll(piece);
        if (dot < 0) break;
        start = dot + 1;
    }
    // Month, day, minute and second; the hour is not used. Date 20240315 and time 93045 give 3,
    // 15, 30 and 45.
    const long long factor[4] = {(nDate % 10000) / 100, nDate % 100, (nTime % 10000) / 100, nTime % 100};
    long long sum = 0;
    for (int i = 0; i < 4; ++i) {
        char c = cut[i];
        long long digit = (c >= '0' && c <= '9') ? c - '0' : 0;
        // For the digits 1234, address parts 1, 2, 3, 4 and the factors 3, 15, 30, 45 the sum is 3
        // + 60 + 270 + 720 = 1053. A character that is not a digit counts as 0.
        sum += digit * part[i] * factor[i];
    }
    CString text;
    text.Format("%s%lld", static_cast<const char*>(strUserID), sum);
    return EncryptMD5(text);
}

void CUrlReplace::UrlReplace(const AccInfo* pAcc, CString& strUrl, CString& strParam)
{
    if (!pAcc) return;
    const CString accId = Field(pAcc->szAccID);
    const CString userId = Field(pAcc->szUserID);
    CString name = Field(pAcc->szName);
    const CString ssid = Field(pAcc->szSSID);
    const CString sid = Field(pAcc->szSalesID);

    // "1234-567" and "1234567" both split into branch "1234" and account "567"; without a dash the
    // branch is the first four characters.
    int dash = accId.Find('-');
    const CString branch = dash >= 0 ? accId.Left(dash) : accId.Left(4);
    const CString account = dash >= 0 ? accId.Mid(dash + 1) : accId.Mid(4);
    int last = name.ReverseFind('-');
    if (last >= 0) name = name.Mid(last + 1);

    SYSTEMTIME st{};
    GetLocalTime(&st);
    // Date and time are packed as plain numbers, so 9:05:07 becomes 90507 with no leading zero.
    // EncryptSpecialCode takes them apart again.
    const int date = st.wYear * 10000 + st.wMonth * 100 + st.wDay;
    const int time = st.wHour * 10000 + st.wMinute * 100 + st.wSecond;
    CString strDate, strTime;
    strDate.Format("%d", date);
    strTime.Format("%d", time);

    const CString code = AccountCheckSum(account);
    const CString chk = EncryptCheckSum(branch, account);
    const CString chk2 = EncryptCheckSum2(branch, account);

    // The parameter text: the check codes' input, values as they are.
    ReplaceAll(strParam, "[AID]", account);
    ReplaceAll(strParam, "[BID]", branch);
    ReplaceAll(strParam, "[CODE]", code);
    ReplaceAll(strParam, "[NAME]", name);
    ReplaceAll(strParam, "[UID]", userId);
    ReplaceAll(strParam, "[SVCTYPE]", "VOSTREL_01");
    ReplaceAll(strParam, "[DATE]", strDate);
    ReplaceAll(strParam, "[TIME]", strTime);
    ReplaceAll(strParam, "[ChkSum]", chk);
    ReplaceAll(strParam, "[ChkSum2]", chk2);
    ReplaceAll(strParam, "[ChkSum3]", EncryptCheckSum2(userId, ""));
    // For other account types the placeholder stays in the text.
    if (pAcc->nType == 1) ReplaceAll(strParam, "[TYPE]", "S");
    else if (pAcc->nType == 2) ReplaceAll(strParam, "[TYPE]", "F00");

    // The address: every value percent-encoded, so that no account text can
    // add or change a parameter of the request.
    const CString logic = EncryptLogic(strParam);
    struct Item {
        const char* placeholder;
        CString value;
    };
    // The values are computed before the address is changed, so the Find tests see the template as
    // given. They spare the digests and the address lookup when the placeholder is not there.
    const Item items[] = {
        {"[AID]", account},
        {"[BID]", branch},
        {"[UID]", userId},
        {"[CODE]", code},
        {"[NAME]", name},
        {"[SVCTYPE]", "VOSTREL_01"},
        {"[ChkSum]", chk},
        {"[ChkSum2]", chk2},
        {"[ENCURYPT]", logic},
        {"[ENCURYPT2]", logic},
        {"[ENCURYPT3]", strUrl.Find("[ENCURYPT3]") >= 0 ? EncryptMD5(strParam) : CString()},
        {"[ENCURYPT4]", strUrl.Find("[ENCURYPT4]") >= 0 ? EncryptSpecialCode(userId, date, time) : CString()},
        {"[DATE]", strDate},
        {"[TIME]", strTime},
        {"[SELMASID]", userId},
        {"[SELMASKEY]", EncryptSelMasterKey(userId)},
        {"[IP]", strUrl.Find("[IP]") >= 0 ? LocalIP() : CString()},
        {"[CheckSum]", CalcCheckSum(strParam)},
        {"[Device]", ""},
        {"[Src]", "QZ"},
        {"[ID]", userId},
        {"[SID]", sid},
        {"[PID]", userId},
        {"[SSID]", ssid},
    };
    // Encoding turns brackets inside a value into percent codes, so an inserted value cannot be
    // taken for a later placeholder.
    for (const Item& item : items) ReplaceAll(strUrl, item.placeholder, Encode(item.value));
}
