// The checks an order window or the send road runs before an order goes out:
// the warning prompt for a stock whose credit or disposal status the user asked
// to hear about, the text of a stock's disposal and abnormal marks, order
// validation with a "send anyway" question for price faults, the overseas
// quantity check and the market name of an overseas trade type.
#pragma once

#include "nxproxy/NXTypes.h"
#include "win/String.h"

class CWnd;
class CStockKey;
class COrder;
class CDealMgr;

// 1 go on (no warning, or OK), -1 the user cancelled, 0 no trade settings.
int CheckStockWarning(CWnd* pOwner, CStockKey* pKey, CString strStockID, CString strAccount);
// Appends one "message\r\n" per set mark and counts it; 1 when the counter is non-zero.
int GetDisposalStockMsg(int nDeal, CStockKey* pKey, CString& strText, int& nCount);
// 1 valid, or a price fault the user chose to send anyway (bAccepted = 1).
// Any other fault is shown and refused.
int IsOrderValid(COrder* pOrder, AUTH_OPTION eAction, CWnd* pOwner, int& bAccepted);
int CheckHKOrderVol(COrder* pOrder, CDealMgr* pMgr);
int GetExchMarketName(int nTT, CDealMgr* pMgr, CString& strName);
