// The result parsers: the proxy's answers taken into the orders of a request.
// Order parsers write each order's outcome: an accepted order imports its
// answer record; a refused one is marked failed (OFT bit 0x80, action text
// "message(code)"). Query parsers turn the rows of an order, fill, holding or
// open-interest answer into new orders. Every parser releases the answer.
#pragma once

#include "nxproxy/NXProxy.h"
#include "nxproxy/NXTypes.h"
#include "win/Collections.h"
#include "win/String.h"

class COrder;
using COrderList = CTypedPtrArray<CPtrArray, COrder*>;

// Non-zero when the answer was taken into the orders. *value (may be null)
// gets the 32-bit value of the last accepted order's record.
int ParseOrderResult(AUTH_OPTION eAction, COrderList* pOrders, CComPtr<ITSResult> spResult, int* pValue);

// The parsers ParseOrderResult chooses from (callable on their own).
int ParseNewOrderResult(COrderList* pOrders, CComPtr<ITSResult> spResult, int* pValue);
int ParseTFXNewOrderResult(COrderList* pOrders, CComPtr<ITSResult> spResult, int* pValue);
int ParseHKNewOrderResult(COrderList* pOrders, CComPtr<ITSResult> spResult, int* pValue);
int ParseDelMultiOrderAllResult(COrderList* pOrders, CComPtr<ITSResult> spResult, int* pValue);
int ParseTFXDelMultiOrderResult(COrderList* pOrders, CComPtr<ITSResult> spResult, int* pValue);
int ParseHKDelMultiOrderResult(COrderList* pOrders, CComPtr<ITSResult> spResult, int* pValue);
int ParseHKCancelPreOrderDelResult(COrderList* pOrders, CComPtr<ITSResult> spResult, int* pValue);
int ParseChangeOrderResult(COrderList* pOrders, CComPtr<ITSResult> spResult, int* pValue);
int ParseTFXChangeOrderResult(COrderList* pOrders, CComPtr<ITSResult> spResult, int* pValue);
int ParseHKChangeOrderResult(COrderList* pOrders, CComPtr<ITSResult> spResult, int* pValue);
int ParseTFXChangeOrderPriceResult(COrderList* pOrders, CComPtr<ITSResult> spResult, int* pValue);
int ParsePurchaseOrderResult(COrderList* pOrders, CComPtr<ITSResult> spResult);
int ParseMIXMultiOrderResult(COrderList* pOrders, CComPtr<ITSResult> spResult, int* pValue);
int ParseMIXDelMultiOrderResult(COrderList* pOrders, CComPtr<ITSResult> spResult, int* pValue);
int ParseTFXComOrderResult(COrderList* pOrders, CComPtr<ITSResult> spResult);
int ParseTFXClosedPosResult(COrderList* pOrders, CComPtr<ITSResult> spResult);
// Cancels of conditional orders: per order accepted or marked failed; 1 when
// every order was accepted. *pValue (may be null) gets the first 32-bit field
// of the last accepted order's record.
int ParseIMultiCancelOrderResult(NX_DEAL eDeal, COrderList* pOrders, CComPtr<ITSResult> spResult,
                                 int* pValue = nullptr);

// An order the answer says nothing about (a multi-order answer with fewer
// records than orders, a wait that ended without an answer): it may be live at
// the exchange, so it is neither failed nor sent. Its action text says so
// ("狀態不明，請查詢委託") and carries the mark.
void MarkStateUnknown(COrder* pOrder);
int IsStateUnknown(const COrder* pOrder);

// Query answers into a cache (key -> COrder*, owned by the cache; an entry of
// the same key is replaced and its order deleted). 1 when the view was read.
int DoStockQueryOrder(CComPtr<ITSResult> spResult, CMapStringToPtr* pCache);
int DoStockQueryMatch(CComPtr<ITSResult> spResult, CMapStringToPtr* pCache);
int DoTFXQueryOrder(CComPtr<ITSResult> spResult, CMapStringToPtr* pCache);
int DoTFXQueryMatch(CComPtr<ITSResult> spResult, CMapStringToPtr* pCache);
// Holding and open-interest answers into a list of new orders the list owns
// (the list is emptied first; its old orders are the caller's to free).
int DoStockHolding(COrderList* pOrders, CComPtr<ITSResult> spResult);
int DoHKHolding(COrderList* pOrders, CComPtr<ITSResult> spResult);
int DoTFXQueryOI(COrderList* pOrders, CComPtr<ITSResult> spResult);

// The cache keys of the four caches.
CString StockOrderKey(const COrder& o);
CString StockMatchKey(const COrder& o);
CString TFXOrderKey(const COrder& o);
CString TFXMatchKey(const COrder& o);
