// What every listed-stock order form shows of the broker's answers about a
// stock for an account, and the stock rules its order build shares: the
// condition list by the service's mask, the day-trade permission of the
// stock, the margin and short-sale lines of an "eQuota2" reply, the warning
// and disposal marks, the day-trade short quantity of an "eDayTrade" reply,
// which orders get no cost estimate, the general queries themselves, and the
// quantity of an order in shares. The order bar's stock contexts and the
// compact stock windows call these; each face only places the texts in its
// own grid.
#pragma once

#include "nxproxy/NXTypes.h"
#include "win/Collections.h"
#include "win/String.h"
#include "win/WinTypes.h"

class CComboBox;
class COrder;
class CStockKey;
class CWnd;
struct AccInfo;

namespace markets {

// The time conditions the active service offers for stocks (TradeBarSetting
// "Cond" of deal 0: 1 ROD, 2 IOC, 4 FOK; 7 without a setting).
int StockCondMask();
// Refills a condition list with the rows of the mask, in the order ROD, IOC,
// FOK, the condition character as item data; the condition chosen before stays
// chosen when it is offered again, else the first row is.
void FillCondList(CComboBox* pList, int nMask);

// The stock's day-trade permission (field 452): "可現股當沖", "僅可先買後賣沖",
// "不可現股當沖"; empty for any other value or no stock.
CString DayTradePermissionText(CStockKey* pKey);

// The texts of the first row of an "eQuota2" reply.
struct StockQuotaLines {
    CString strMarginRatio;  // "融資:60%" or "停資"
    CString strShortRatio;   // "融券:90%" or "停券"
    CString strMarginQuota;  // "資:1,200張"
    CString strShortQuota;   // "券:50張"
    CString strMarkCell;     // "無信用交易", or the short-sale and day-trade marks
    bool bNoCredit = false;  // "Credit" is "Y": the credit lines stay empty
};
enum QuotaReply : int {
    QUOTA_NO_ROW = 0,   // not XML, no "/Info/Data" or no row: what is shown stays
    QUOTA_OTHER_STOCK,  // a reply for another stock: what is shown goes
    QUOTA_ROW,
};
// Reads a reply for the stock (ids compared without case). In an odd-lot
// session the ratios, the quotas and the short-sale mark are left empty.
QuotaReply ReadStockQuotaReply(const CString& strReply, const CString& strStockID, bool bOddLot,
                               StockQuotaLines& lines);

// The labels of the stock's marks (the nine texts of GetStockMarkMsg) joined
// with "/". A mark counts only when its text is present and not "0": a reply
// without the mark warns of nothing.
CString StockMarkText(const CStringArray& arrMarks);

// The "Qty" of the last row of an "eDayTrade" reply; empty without rows.
CString LastDayTradeQty(const CString& strReply);

// One credit line of a grid column: the ratio, blanks, the quota, so that the
// quota ends near the column's right edge; at least one blank. Widths in
// pixels; a blank measured as 0 counts as 1.
CString PadCreditLine(const CString& strRatio, const CString& strQuota, int nColWidth, int nBlankWidth,
                      int nRatioWidth, int nQuotaWidth);

// Orders whose cost the forms do not estimate: a cash or margin sale and a
// short-sale cover.
bool IsEstimateExcludedOrder(NX_BS eBS, NX_OT eOT);

// The symbol of the "eDayTrade" query: the typed text resolved as a listed
// stock when it has four characters or more, without its exchange.
CString DayTradeQueryID(const CString& strTyped);
// Sends a general query with one value for the account through the trade
// center; the answer comes to the window as WM_USER+310 wParam 6. The request
// number, -1 when nothing could be sent.
int SendStockGenQuery(CWnd* pAsking, LPCSTR szName, AccInfo* pAcc, const CString& strValue);
// Gives up a general query still out (a window that closes forgets what it
// asked) and leaves *pSeq at -1, a number no request takes.
void CancelGenQuery(int* pSeq);
// A reply as the log keeps it: at most this many bytes, never half a character.
constexpr int kMaxLoggedReply = 2048;
CString ReplyLogText(const CString& strReply);

// The symbol of a stock order from the typed text (trimmed, not empty): the
// listed stock's id and trade name of the code padded to four digits, or the
// typed text as both when it names no stock.
void SetStockOrderSymbol(COrder* pOrder, const CString& strTyped);
// The account fields of an order: id, display text and key; with bSSID its SSID too.
void SetOrderAccount(COrder* pOrder, const AccInfo* pAcc, bool bSSID);

// A margin purchase or a short sale (order types 5 and 6) borrows from the
// broker: it goes only on an account that trades on credit (its credit
// mark). The refusal's text for such an order on any other account, with the
// account's id; empty when the order may go on it.
bool IsCreditOrderType(NX_OT eOT);
CString CreditOrderRefusal(const AccInfo& acc, NX_OT eOT);

// The shares of a typed quantity: the whole quantity times the unit. False
// when the quantity is not a number or the shares do not fit an order's
// volume; nothing is converted then.
bool StockOrderShares(double dQuantity, int nUnit, int* pShares);

}  // namespace markets
