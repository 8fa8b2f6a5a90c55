// The request builders: a list of orders and an action become one request of
// the trading-service proxy, made on a trade-service object. BuildOrderRequest
// picks the builder by action; each builder converts the orders into the
// proxy's records (the first order's deal type chooses the stock, overseas or
// futures form) and makes its one proxy call. BuildIOrderCancelRequest makes
// the cancel of conditional orders.
//
// BuildOrderRequest and BuildIOrderCancelRequest hold their own reference to
// the service object for the call; the builders BuildOrderRequest picks use
// that one. Every builder hands the request back through *ppRequest with one
// reference for the caller.
// The account records and the signature are added afterwards by the send road
// (CDealMgr::SendOrderPrepareRequest).
#pragma once

#include "nxproxy/NXProxy.h"
#include "nxproxy/NXTypes.h"
#include "vxsproxy/VXSProxy.h"
#include "win/Collections.h"

class COrder;
using COrderBuildList = CTypedPtrArray<CPtrArray, COrder*>;

// Builder results.
enum : int {
    BUILD_NONE = 0,        // no builder for the action, or a list that does not fit it
    BUILD_OK = 1,
    BUILD_EMPTY = 2,       // no orders
    BUILD_NO_SERVICE = 3,  // no service object
    BUILD_BAD_DEAL = 4,    // a deal type the builder does not handle
    BUILD_FAILED = 5,      // the proxy made no request
};

int BuildOrderRequest(AUTH_OPTION eAction, CComPtr<ITSObject> spObj, COrderBuildList& arrOrders,
                      ITSRequest** ppRequest, int nPassThrough, NXP_SERVER_CHANNEL eChannel);
int BuildIOrderCancelRequest(AUTH_OPTION eAction, CComPtr<ITSObject> spObj, COrderBuildList& arrOrders,
                             ITSRequest** ppRequest, int nReserved);

int BuildNewOrderRequest(const CComPtr<ITSObject>& spObj, COrderBuildList& arrOrders, ITSRequest** ppRequest,
                         int nPassThrough);
int BuildCancelRequest(const CComPtr<ITSObject>& spObj, COrderBuildList& arrOrders, ITSRequest** ppRequest);
int BuildChangeVolRequest(const CComPtr<ITSObject>& spObj, COrderBuildList& arrOrders, ITSRequest** ppRequest);
int BuildPurchaseRequest(const CComPtr<ITSObject>& spObj, COrderBuildList& arrOrders, ITSRequest** ppRequest, int bCancel);
int BuildHKPreOrderDelRequest(const CComPtr<ITSObject>& spObj, COrderBuildList& arrOrders, ITSRequest** ppRequest);
int BuildHKModifyRequest(const CComPtr<ITSObject>& spObj, COrderBuildList& arrOrders, ITSRequest** ppRequest);
int BuildMultiAccNewRequest(const CComPtr<ITSObject>& spObj, COrderBuildList& arrOrders, ITSRequest** ppRequest,
                            int nPassThrough, NXP_SERVER_CHANNEL eChannel);
int BuildMultiAccCancelRequest(const CComPtr<ITSObject>& spObj, COrderBuildList& arrOrders, ITSRequest** ppRequest,
                               NXP_SERVER_CHANNEL eChannel);
int BuildChangePriceRequest(const CComPtr<ITSObject>& spObj, COrderBuildList& arrOrders, ITSRequest** ppRequest);
int BuildComOrderRequest(const CComPtr<ITSObject>& spObj, COrderBuildList& arrOrders, ITSRequest** ppRequest);
int BuildComKindRequest(const CComPtr<ITSObject>& spObj, COrderBuildList& arrOrders, ITSRequest** ppRequest);
int BuildClosedPosRequest(const CComPtr<ITSObject>& spObj, COrderBuildList& arrOrders, ITSRequest** ppRequest);

// The account record of a request: the account's ids, texts and SSID from the
// service's account list (empty when the list lacks it), the login password,
// the account key and the order code. 0 without a service object or with an
// incomplete login record.
int FillRequestAccount(ITSObject* pObject, NXP_ACCOUNT_INFO& info, const CString& strAccID, const CString& strAccKey,
                       const CString& strCode, VxsAccType nAccType);

// The group key of an order (its fourth value slot), as the broker
// rearrangement sets it; 0 when the slot holds no integer, so that a list no
// rearrangement has marked goes out as one group.
int OrderGroupKey(const COrder& order);
void SetOrderGroupKey(COrder& order, int nKey);
