// The short traditional-Chinese texts of order codes shown in order lists,
// confirmations and reports: side, condition, offset, listing market, the
// composed type texts of stock and futures/options orders, a command's process
// word, and the quantity scaled by the order's unit. Texts come from the
// library's string table; an unmatched code gives an empty text.
#pragma once

#include "nxproxy/NXTypes.h"
#include "win/String.h"

class COrder;

class CTradeFormatUtil {
public:
    static CString FormatBSString(NX_BS eBS);
    static CString GetCondString(NX_COND eCond);
    static CString GetOffserString(NX_OFFSET eOffset);
    static CString ConvertPurchaseType(char cMarket);
    // Mode 1: the credit words (融資, 融券); other modes: one word per order type.
    static CString FormatOTBSString(NX_OT eOT, NX_BS eBS, int nMode, NX_COND eCond);
    // Mask bits: 1 type, 2 side, 4 session, 8 condition (simulated trading only).
    static CString FormatStockTypeString(const COrder* pOrder, uint32_t nMask);
    // As above, with 16 and 32 for the two kind parts.
    static CString FormatStockTypeString2(const COrder* pOrder, uint32_t nMask);
    // Mask bits: 1 short offset, 8 long offset, 2 short side, 16 long side, 4 condition.
    static CString FormatFutOptTypeString(const COrder* pOrder, int nBS, uint32_t nMask);
    // The two legs merged into one id and side; 105 for no order.
    static int FormatFutOpt2FootToOne(COrder* pOrder, CString& strID, char& cBS);
    static CString GetProcessString(int nCommand);
    static int GetTT1(COrder* pOrder, int nVol);
    static int GetTT3(COrder* pOrder, int nVol);
};
