// Trade utilities shared by the order windows (static members of CTradeUtility).
// Here: filling a price picker from a stock key.
#pragma once

#include "ridavuv/StockKey.h"
#include "win/WinTypes.h"

#include <vector>

class CVxtPricePicker2;

// ---- order-bar set-up, launchers, order lists, web messages ----
#include "nxproxy/NXTypes.h"
#include "win/Collections.h"
#include "win/String.h"
class CWnd;
class CTradeBar;
class COrder;
class CMarketInfo;
class CSymbolInfoFutOpt;
class CXTListCtrl;
struct AccInfo;
using TRADE_TYPE = int32_t;  // the order bar's market: 0 stocks, 1 futures, 2 spreads, 3 options,
                             // 4 option combinations, 5 emerging, 6 overseas, 7 odd lots, 99 none
using CAccInfoArray = CArray<AccInfo*, AccInfo*>;
using COrderPtrArray = CTypedPtrArray<CPtrArray, COrder*>;

class CTradeUtility {
public:
    // Best five bids and asks ("price;volume"), the limit texts in the picker's
    // order, and the labelled reference prices of the key's database (highest
    // first). FALSE for a null picker or key.
    static BOOL FillPriceData(CVxtPricePicker2* picker, CStockKey* key, const std::vector<Field>& bidPrice,
                              const std::vector<Field>& bidVolume, const std::vector<Field>& askPrice,
                              const std::vector<Field>& askVolume, const std::vector<Field>& limits);

    // ---- order-bar set-up (orderbar/TradeUtilityBar.cpp), symbol-search
    // launchers (symbols/TradeUtilitySearch.cpp), order lists
    // (common/TradeUtilityOrders.cpp), web messages (common/TradeUtilityWeb.cpp) ----
    static int SetupTradeBar(const char* lpszTSID, CTradeBar* pBar, CWnd* pParent, int nBarMode, int nQuote,
                             CString strLayoutClass, unsigned long nStartMarket);
    static int SymbolDlgSearchStock(CWnd* pParent, CAccInfoArray& arrAcc, CString& strSymbol, CString& strName);
    static int SymbolDlgSearchEmerge(CWnd* pParent, CAccInfoArray& arrAcc, CString& strSymbol, CString& strName);
    static int SymbolDlgSearchFuture(CWnd* pParent, CAccInfoArray& arrAcc, CString& strSymbol, CString& strName);
    static int SymbolDlgSearchOption(CWnd* pParent, CAccInfoArray& arrAcc, CSymbolInfoFutOpt& info, int& nValue);
    static int SymbolDlgSearchStockHK(CWnd* pParent, CAccInfoArray& arrAcc, CString& strSymbol, CString& strName,
                                      CMarketInfo* pMarket);
    // Appends deep copies; on a failed copy removes only what this call appended.
    static int DupOrderArray(COrderPtrArray& src, COrderPtrArray& dst);
    static bool DeleteOrderArrayCopy(COrderPtrArray& arr);
    static TRADE_TYPE TransTTToTradeType(NX_TT tt);
    static NX_DEAL TransTypeToDeal(TRADE_TYPE type);
    static CString ParseServerTime(int nTime, long nDate);
    static double CalcGuaranteeMoneyFutures(const CStockKey* pKey, int bFlag, double dValue);
    static double CalcGuaranteeMoneyFuturesM(const CStockKey* pKey, CString& strID1, CString& strID2, int bFlag,
                                             double dValue);
    static double CalcGuaranteeMoneyOption(const CStockKey* pKey, const CStockKey* pKey2, NX_OFFSET eOffset,
                                           NX_BS eBS, NX_PT ePT, double d1, double d2);
    static int ScaleByDPI(int nLength);
    // Widens each column with a header text to fit that text and every item
    // of the column (in the toolkit's regular font), plus a margin.
    static void AdjustListColWidth(CXTListCtrl& list);

    // Web messages: see common/WebMessageSetting.h for the secrets they use.
    // EncryptData hands out a new[] buffer of len + 1 bytes (delete[] it).
    static int EncryptData(CString strData, CString& strHeader, BYTE*& pBuffer, unsigned long& nLength);
    static int EncryptMessage(CString strMessage, CString& strTime, CString strKey, CString& strOut);
    static int EncryptWebMessage(const CString& strID1, const CString& strID2, const CString& strMessage,
                                 CString& strTime, CString& strSeed, CString& strOut);
    static int GenSeed(const CString& s1, const CString& s2, const CString& s3, CString& strOut);

    // ---- price rule of an order (common/TradeUtilityPriceRule.cpp) ----
    // out: 1 when a connected order without a price goes at the market; 0 for a null order.
    static int GetPriceRuleOpt(COrder* pOrder, int32_t nConnectState, DWORD& dwOut);
};

// The host's symbol search: deal 1 futures, 2 options (symbol id and name of
// the chosen option); 0 and opens nothing for any other deal.
int CallSymbolDlgSearch(CWnd* pParent, NX_DEAL eDeal, CAccInfoArray& arrAcc, CString& strSymbol, CString& strName);
