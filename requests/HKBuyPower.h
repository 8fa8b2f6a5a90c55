// The buying power of an overseas account in one currency, asked of the
// active trade service ("eHKBankBalance") and waited for in place.
#pragma once

#include "win/String.h"

class CDealMgr;
struct AccInfo;

namespace tradebar {

// The buying power text of the answer's row in the wanted currency (case
// matters); an empty text without an account or service, on any failure of
// the request, and when no row names the currency. Shows nothing itself.
CString GetHKBuyPower(CDealMgr* pMgr, AccInfo* pAcc, const CString& strUnused, const CString& strCurrency);

}  // namespace tradebar
