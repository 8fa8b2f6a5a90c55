// Filling a broker web page's address and parameter templates for one account:
// bracketed placeholders become the account's ids, today's date and time, the
// workstation's address, fixed service words and check codes that the broker's
// server recomputes. The check codes are plain arithmetic that anyone knowing
// the constants can forge: they guard against typing errors, not attackers.
//
// Every value put into the address is percent-encoded (RFC 3986 unreserved
// bytes stay), which is safe in any part of a URL; the parameter text keeps its
// values as they are, since it is the input of the check codes and the host
// sends it as its own encoded body.
#pragma once

#include "win/String.h"

struct AccInfo;

// The constants the check codes share with the broker's server: a setting of
// this component (the same values on both sides).
struct UrlCheckSetting {
    int32_t nCheckSumMultiplier = 7;     // EncryptCheckSum
    int32_t nCheckSum2Multiplier = 13;   // EncryptCheckSum2
    int32_t nLogicConstant = 0xAA;       // EncryptLogic: each byte c becomes this - c
    CString strSelMasterPrefix = "VXSM"; // EncryptSelMasterKey: four characters put first
    int32_t nSelMasterMultiplier = 31;
    int32_t nSelMasterModulus = 1000003;
    int32_t nSelMasterAddend = 7;
};

class CUrlReplace {
public:
    // Fills the parameter text first, then the address text. A null account
    // leaves both unchanged.
    static void UrlReplace(const AccInfo* pAcc, CString& strUrl, CString& strParam);

    static CString AccountCheckSum(const CString& s);
    static CString CalcCheckSum(const CString& s);
    static CString EncryptCheckSum(const CString& a, const CString& b);
    static CString EncryptCheckSum2(const CString& a, const CString& b);
    static CString EncryptLogic(const CString& s);
    static CString EncryptMD5(const CString& s);
    static CString EncryptSelMasterKey(const CString& s);
    static CString EncryptSpecialCode(const CString& strUserID, int nDate, int nTime);

    static const UrlCheckSetting& GetSetting();
    static void SetSetting(const UrlCheckSetting& setting);
};
