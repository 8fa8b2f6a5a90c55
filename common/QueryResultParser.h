// Per-stock answers of the active trade service, read into plain texts for the
// order windows: the credit quota of a stock, its mark flags with their
// messages, and the estimated cost of a stock order. The first two read the
// "/Result" form (a Code attribute, -1 failed, and one Data/Row element).
#pragma once

#include "common/CreditInfo.h"
#include "win/Collections.h"
#include "win/String.h"

// 1 with the 14 fields ID, Qty1, Qty2, Marge1, Marge2, Stop1, Stop2,
// MarkShortSell, TDate, SFID, WarnMsg, Stop9801, Stop9802, CRQty in arrOut.
int GetStockQuotaData(CString strUnused, CString& strStockID, CString& strAccount, CStringArray& arrOut);
// 1 with the 9 fields StockID, markt, markt_msg, marku, marku_msg, markw,
// markw_msg, marks, marks_msg in arrOut.
int GetStockMarkMsg(const CString& strStockID, CStringArray& arrOut);
// 1 with the estimated amount (whole dollars, rounded up) in strAmount; 0,
// and no amount, for a quantity or price text that the order forms' shared
// rule refuses (markets/OrderInputCheck).
int GetStockEstCost(StockEst est, CString& strAmount, CString strUnused, CString strUnread, CString strCreditXml);
// The "/Result" form of a reply: the fields of its first row, 0 on failure.
int ParseResultRowXml(const CString& strReply, const char* const* fields, int nFields, CStringArray& arrOut);
