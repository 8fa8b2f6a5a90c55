// The trading-service proxy: trade services with their service objects,
// accounts and configuration, and the requests carried to the trading servers.
// Objects are reference-counted (AddRef/Release; hold them in CComPtr). A
// finished request, or a service object handed over later, is reported by a
// message posted to the window of the notify record given with it (see
// NXPRecords.h). In this build the proxy is a simulated broker configured from
// a data file (NXSim.h).
#pragma once

#include "nxproxy/NXPOrderRecords.h"
#include "nxproxy/NXPRecords.h"
#include "nxproxy/NXPResultRecords.h"
#include "nxproxy/NXComPtr.h"
#include "win/Collections.h"
#include "win/String.h"
#include "win/WinApi.h"  // GetMessage names the same member in every file

#define NXP_API __attribute__((visibility("default")))

struct INXUnknown {
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~INXUnknown() = default;
};

struct NXP_CA_INFO;
// ---- certificate signing (CAPlugin.h) --------------------------------------------
struct ICAPlugin;
struct NXP_CAINFO;
// What a signature covers: plain order records, futures and options records,
// or the grouped records of one broker's multi-account requests.
enum NXP_CADataType : int32_t { NXP_CADATA_ORDER = 0, NXP_CADATA_TFX = 1, NXP_CADATA_GROUPED = 4 };

// The per-service configuration: layout, per-market settings and named sections.
struct ITSConfig : INXUnknown {
    virtual HRESULT GetLayout(NXP_LAYOUT_INFO* info) = 0;
    virtual HRESULT GetStockSetting(NXP_STOCK_SETTING* rec) = 0;
    virtual HRESULT GetFutureSetting(NXP_FUTURE_SETTING* rec) = 0;
    virtual HRESULT GetOptionSetting(NXP_OPTION_SETTING* rec) = 0;
    virtual HRESULT GetHKSetting(NXP_HK_SETTING* rec) = 0;
    // name: a 16-byte field with a zero-terminated name. *text is owned by the
    // object (valid while it lives); null when there is no such section.
    virtual HRESULT GetSection(const char name[16], const char16_t** text) = 0;
};

// One trade service.
struct ITSObject : INXUnknown {
    virtual HRESULT GetConfig(ITSConfig** config) = 0;
    virtual HRESULT GetConnState(int* state) = 0;  // 0 not connected
    virtual BOOL GetLoginInfo(NXP_LOGIN_INFO* info) = 0;
    virtual int GetAccountCount() = 0;
    virtual BOOL GetAccount(int index, AccInfo* acc) = 0;
    // Synchronous per-stock answers ("Result" documents with Data/Row rows).
    virtual BOOL QueryStockQuotaXml(LPCSTR stockId, LPCSTR account, CString& reply) = 0;
    virtual BOOL QueryStockMarkXml(LPCSTR stockId, CString& reply) = 0;
    // The certificate status the service was told, and its certificate
    // information for an account type and user id (non-zero: read).
    virtual void SetCAStatus(int status) = 0;
    virtual BOOL GetCAInfo(int accType, NXP_CAINFO* info, LPCSTR userId) = 0;
};

struct ICAPlugin;  // the certificate plug-in

struct ITSParam : INXUnknown {
    virtual HRESULT SetCount(int count) = 0;
    virtual HRESULT SetValue(int index, LPCSTR text) = 0;
};

struct ITSResult : INXUnknown {
    virtual int GetErrorCode() = 0;         // 0 success
    virtual CString GetErrorNo() = 0;       // error number text
    virtual CString GetErrorMsg() = 0;      // error message text
    virtual CString GetText() = 0;          // answer text of a general query (XML)
    virtual CString GetOrderID() = 0;       // the order id an answer names (a refusal's too)
};

struct ITSRequest : INXUnknown {
    virtual int SetAccount(const NXP_ACCOUNT_INFO* acc) = 0;  // negative: refused
    // Negative: not sent. Otherwise the answer is posted as notify->uMsg to
    // notify->hWnd, wParam 0, lParam the cookie.
    virtual int Send(const NXP_NOTIFYPARAM* notify) = 0;
    virtual void Abandon() = 0;                               // no answer will come
    virtual BOOL GetResult(ITSResult** result) = 0;          // non-zero once answered
    // Signing (0 or more: signed) of the whole request or of one account group;
    // a simulated request signs without a plug-in.
    virtual int SignGroup(ICAPlugin* plugin, LPCSTR data1, LPCSTR data2, LPCSTR module, BYTE* flag,
                          NXP_CADataType type, int group) = 0;
    virtual int SignAll(ICAPlugin* plugin, LPCSTR data1, LPCSTR data2, LPCSTR module, BYTE* flag,
                        NXP_CADataType type) = 0;
    virtual CString GetErrorText() = 0;  // of the last refused call
    virtual int GetErrorCode() = 0;
    // Account groups of a multi-account request and their account records (0: read).
    virtual int GetGroupCount() = 0;
    virtual int GetGroupAccount(int index, NXP_ACCOUNT_INFO* acc) = 0;
};

NXP_API BOOL NXPInit(HWND hWnd, LPCSTR config, int reserved);
NXP_API void NXPFini();
NXP_API int NXPGetTSCount();
NXP_API BOOL NXPGetTSInfo(int index, NXP_TSINFO* info);
// Non-zero when accepted. The object comes back in *obj at once, or later as
// notify->uMsg posted to notify->hWnd with wParam the object (one reference the
// receiver owns) and lParam the cookie.
NXP_API BOOL NXPGetTSObject(LPCSTR tsid, ITSObject** obj, const NXP_NOTIFYPARAM* notify);
NXP_API BOOL NXPCreateTSParam(ITSParam** param);
NXP_API BOOL NXPRequest_MIXQueryData(ITSObject* obj, ITSRequest** request, LPCSTR name, ITSParam* param);
// The same general query on the overseas channel.
NXP_API BOOL NXPRequest_MIXHKQueryData(ITSObject* obj, ITSRequest** request, LPCSTR name, ITSParam* param);

// ---- orders and their queries ---------------------------------------------------

#pragma pack(push, 1)
// The order and fill queries of stocks (104 bytes): date YYYYMMDD, trade type
// (4: all stocks), 1, two empty texts, 1 for orders and 0 for fills.
struct NXP_QUERY_INFO {
    int32_t nDate;           // 0
    int32_t nTT;             // 4
    int32_t nValue8;         // 8
    char szText1[32];        // 12
    char szText2[32];        // 44
    int32_t nOrders;         // 76: 1 orders, 0 fills
    char _r80[24];
};
static_assert(sizeof(NXP_QUERY_INFO) == 104);
NXP_AT(NXP_QUERY_INFO, nTT, 4); NXP_AT(NXP_QUERY_INFO, szText1, 12); NXP_AT(NXP_QUERY_INFO, nOrders, 76);

// The order and fill queries of futures and options (80 bytes).
struct NXP_TFX_QUERY_INFO {
    int32_t nOrders;         // 0: 1 orders, 0 fills
    int32_t nTT;             // 4: 8 all futures and options
    int32_t nValue8;         // 8
    char szText1[32];        // 12
    char szText2[32];        // 44
    int32_t nValue76;        // 76
};
static_assert(sizeof(NXP_TFX_QUERY_INFO) == 80);
NXP_AT(NXP_TFX_QUERY_INFO, szText2, 44); NXP_AT(NXP_TFX_QUERY_INFO, nValue76, 76);

// The row filter of the order and fill query views; all zero keeps every row.
struct NXP_FILTER_INFO {
    char bytes[104];
};
#pragma pack(pop)

// A typed view of an answer: its records (one for a single order, one per
// order of a multi-order request, one per row of a query) and, per record,
// whether the service accepted it with the code and message of a refusal.
// The records live as long as the view.
template <class R>
struct ITSResultRecords : INXUnknown {
    virtual int GetCount() = 0;
    virtual const R* GetRecord(int index = 0) = 0;  // null outside the records
    virtual BOOL IsAccepted(int index = 0) = 0;
    virtual CString GetCode(int index = 0) = 0;
    virtual CString GetMessage(int index = 0) = 0;
};
using ITSResultOrder = ITSResultRecords<NXP_ORDER>;
using ITSResultTFXOrder = ITSResultRecords<NXP_TFX_ORDER>;
using ITSResultMultiOrder = ITSResultRecords<NXP_ORDER>;
using ITSResultTFXMultiOrder = ITSResultRecords<NXP_TFX_ORDER>;
using ITSResultQueryOrder = ITSResultRecords<NXP_QUERYORDER_RECORD>;
using ITSResultQueryMatch = ITSResultRecords<NXP_QUERYMATCH_RECORD>;
using ITSResultTFXQueryOrder = ITSResultRecords<NXP_TFX_QUERYORDER_RECORD>;
using ITSResultTFXQueryMatch = ITSResultRecords<NXP_TFX_QUERYMATCH_RECORD>;

// Order requests: non-zero with a request in *request. A new order, a change
// (the record's first 32-bit field: 1 takes quantity off, 2 changes the price)
// and the cancel of count orders (each cancels what remains of it).
NXP_API BOOL NXPRequest_NewOrder(ITSObject* obj, ITSRequest** request, const NXP_NEWORDER_INFO* rec);
NXP_API BOOL NXPRequest_TFXNewOrder(ITSObject* obj, ITSRequest** request, const NXP_TFX_NEWORDER_INFO* rec);
NXP_API BOOL NXPRequest_ChangeOrder(ITSObject* obj, ITSRequest** request, const NXP_CHANGEORDER_INFO* rec);
NXP_API BOOL NXPRequest_TFXChangeOrder(ITSObject* obj, ITSRequest** request, const NXP_TFX_CHANGEORDER_INFO* rec);
NXP_API BOOL NXPRequest_TFXChangeOrderPrice(ITSObject* obj, ITSRequest** request, const NXP_TFX_CHANGEORDER_INFO* rec);
NXP_API BOOL NXPRequest_DelMultiOrderAll(ITSObject* obj, ITSRequest** request, int count, const NXP_CHANGEORDER_INFO* recs);
NXP_API BOOL NXPRequest_TFXDelMultiOrder(ITSObject* obj, ITSRequest** request, int count, const NXP_TFX_CHANGEORDER_INFO* recs);
// Queries of the orders and fills of the accounts set on the request (every
// account of the service when none is set).
NXP_API BOOL NXPRequest_QueryAll(ITSObject* obj, ITSRequest** request, const NXP_QUERY_INFO* rec);
NXP_API BOOL NXPRequest_QueryMatch(ITSObject* obj, ITSRequest** request, const NXP_QUERY_INFO* rec);
NXP_API BOOL NXPRequest_TFXQueryAll(ITSObject* obj, ITSRequest** request, const NXP_TFX_QUERY_INFO* rec);
NXP_API BOOL NXPRequest_TFXQueryMatch(ITSObject* obj, ITSRequest** request, const NXP_TFX_QUERY_INFO* rec);

// Views of an answer: non-zero with a view in *view when the answer is one of
// the request the view is named after.
NXP_API BOOL NXPResult_NewOrder(ITSResult* answer, ITSResultOrder** view);
NXP_API BOOL NXPResult_TFXNewOrder(ITSResult* answer, ITSResultTFXOrder** view);
NXP_API BOOL NXPResult_ChangeOrder(ITSResult* answer, ITSResultOrder** view);
NXP_API BOOL NXPResult_TFXChangeOrder(ITSResult* answer, ITSResultTFXOrder** view);
NXP_API BOOL NXPResult_TFXChangeOrderPrice(ITSResult* answer, ITSResultTFXOrder** view);
NXP_API BOOL NXPResult_DelMultiOrderAll(ITSResult* answer, ITSResultMultiOrder** view);
NXP_API BOOL NXPResult_TFXDelMultiOrder(ITSResult* answer, ITSResultTFXMultiOrder** view);
NXP_API BOOL NXPResult_QueryAll(ITSResult* answer, ITSResultQueryOrder** view, const NXP_FILTER_INFO* filter);
NXP_API BOOL NXPResult_QueryMatch(ITSResult* answer, ITSResultQueryMatch** view, const NXP_FILTER_INFO* filter);
NXP_API BOOL NXPResult_TFXQueryAll(ITSResult* answer, ITSResultTFXQueryOrder** view, const NXP_FILTER_INFO* filter);
NXP_API BOOL NXPResult_TFXQueryMatch(ITSResult* answer, ITSResultTFXQueryMatch** view, const NXP_FILTER_INFO* filter);

// ---- signing, multi-account, overseas, combination and holding requests ---------

// The certificate information of an account type and user id.
#pragma pack(push, 1)
struct NXP_CA_INFO {
    int32_t nValue0;          // 0
    int32_t bRequired;        // 4: 0 the service needs no signature
    char szModule[256];       // 8: the certificate module name
};
static_assert(sizeof(NXP_CA_INFO) == 264);
#pragma pack(pop)

// Which server a multi-account request goes to: 2 overseas, 1 every other.
enum NXP_SERVER_CHANNEL : int32_t { NXP_CHANNEL_DOMESTIC = 1, NXP_CHANNEL_STOCK = 1, NXP_CHANNEL_OVERSEA = 2 };

#pragma pack(push, 1)
// A subscription (or its cancel): the symbol at byte 4.
struct NXP_PURCHASEORDER_PARAM {
    union {
        int32_t nCancel;      // 0
        int32_t nFlag;
    };
    char szSymbol[20];        // 4
    char _r24[40];
};
static_assert(sizeof(NXP_PURCHASEORDER_PARAM) == 64);
NXP_AT(NXP_PURCHASEORDER_PARAM, szSymbol, 4);

// A combination of option positions (kind 1 one combination order, 3 two options).
struct NXP_TFX_COMORDER_INFO {
    int32_t nKind;            // 0
    int32_t nVol;             // 4
    int32_t nOI1;             // 8
    char szOrderNo1[32];      // 12
    char szOMID1[32];         // 44
    char szOID1[32];          // 76
    int32_t nOI2;             // 108
    char szOrderNo2[32];      // 112
    char szOMID2[32];         // 144
    char szOID2[32];          // 176
};
static_assert(sizeof(NXP_TFX_COMORDER_INFO) == 208);
NXP_AT(NXP_TFX_COMORDER_INFO, nOI2, 108); NXP_AT(NXP_TFX_COMORDER_INFO, szOID2, 176);

// The close of futures or options positions.
struct NXP_TFX_CLOSEDPOS_INFO {
    char szSymbol[20];        // 0
    int32_t nVol;             // 20
    int32_t nOI1;             // 24
    char szOrderNo1[32];      // 28
    char szOMID1[32];         // 60
    char szOID1[32];          // 92
    int32_t nOI2;             // 124
    char szOrderNo2[32];      // 128
    char szOMID2[32];         // 160
    char szOID2[32];          // 192
    int32_t nMarket;          // 224: 0 futures, 1 options, 2 option combinations, 3 spreads
};
static_assert(sizeof(NXP_TFX_CLOSEDPOS_INFO) == 228);
NXP_AT(NXP_TFX_CLOSEDPOS_INFO, nOI2, 124); NXP_AT(NXP_TFX_CLOSEDPOS_INFO, nMarket, 224);

// The cancel of one conditional order.
struct NXP_IEXE_INFO {
    int32_t nValue0;          // 0
    int32_t nDate;            // 4: trading date YYYYMMDD
    int32_t nMarket;          // 8: 0 stocks, 1 futures and options
    char szOID[32];           // 12
    union {
        char16_t szCode[2];   // 44: u"5"
        char16_t wCode[2];
    };
};
static_assert(sizeof(NXP_IEXE_INFO) == 48);
NXP_AT(NXP_IEXE_INFO, szOID, 12); NXP_AT(NXP_IEXE_INFO, szCode, 44);

// The holding query: date, market (0 stocks, 1 overseas).
struct NXP_QUERY_INFO2 {
    int32_t nDate;
    int32_t nMarket;
    int32_t nValue8;
    int32_t nValue12;
};
static_assert(sizeof(NXP_QUERY_INFO2) == 16);

// The open-interest query: date, 1, 5, 1, 0, 0.
struct NXP_TFX_QUERYOI_INFO {
    int32_t nDate;
    int32_t nValue4;
    int32_t nValue8;
    int32_t nValue12;
    int32_t nValue16;
    int32_t nValue20;
};
static_assert(sizeof(NXP_TFX_QUERYOI_INFO) == 24);

// The conditional orders of one order: trading date and the order's OID.
struct NXP_QUERYI_INFO {
    int32_t nDate;
    char szOID[32];
};
static_assert(sizeof(NXP_QUERYI_INFO) == 36);
#pragma pack(pop)

// A multi-account answer: per account group its records, their market (1
// stocks, 2 futures and options, 3 overseas) and per record the outcome.
struct ITSResultXMultiOrder : INXUnknown {
    virtual int GetCount() = 0;  // groups
    // Fills records with the group's records (valid while the view lives).
    virtual BOOL GetGroupRecords(CPtrArray* records, int* market, int group) = 0;
    virtual BOOL IsAccepted(int group, int index) = 0;
    virtual CString GetCode(int group, int index) = 0;
    virtual CString GetMessage(int group, int index) = 0;
};
using ITSResultHKOrder = ITSResultRecords<NXP_ORDER>;
using ITSResultHKMultiOrder = ITSResultRecords<NXP_ORDER>;
using ITSResultPurchaseOrder = ITSResultRecords<NXP_ORDER>;
using ITSResultHolding = ITSResultRecords<NXP_HOLDING>;
using ITSResultHKHolding = ITSResultRecords<NXP_HOLDING>;
using ITSResultTFXQueryOI = ITSResultRecords<NXP_TFX_QUERYOI_REC>;
using ITSResultIMultiOrder = ITSResultRecords<NXP_IORDER>;
using ITSResultQueryIOrder = ITSResultRecords<NXP_QUERYIORDER_RECORD>;
using ITSResultTFXQueryIOrder = ITSResultRecords<NXP_TFX_QUERYIORDER_RECORD>;

NXP_API BOOL NXPRequest_NewMultiOrder(ITSObject* obj, ITSRequest** request, int count, const NXP_NEWORDER_INFO* recs);
NXP_API BOOL NXPRequest_TFXNewMultiOrder(ITSObject* obj, ITSRequest** request, int count, const NXP_TFX_NEWORDER_INFO* recs);
NXP_API BOOL NXPRequest_HKNewOrder(ITSObject* obj, ITSRequest** request, const NXP_NEWORDER_INFO* rec);
NXP_API BOOL NXPRequest_HKNewMultiOrder(ITSObject* obj, ITSRequest** request, int count, const NXP_NEWORDER_INFO* recs);
NXP_API BOOL NXPRequest_HKChangeOrder(ITSObject* obj, ITSRequest** request, const NXP_CHANGEORDER_INFO* rec);
NXP_API BOOL NXPRequest_HKDelMultiOrder(ITSObject* obj, ITSRequest** request, int count, const NXP_CHANGEORDER_INFO* recs);
NXP_API BOOL NXPRequest_HKCancelPreOrderDel(ITSObject* obj, ITSRequest** request, const NXP_CANCEL_PREORDERDEL_INFO* rec);
NXP_API BOOL NXPRequest_PurchaseOrder(ITSObject* obj, ITSRequest** request, const NXP_PURCHASEORDER_PARAM* rec);
// The same with the cancel flag given apart from the record.
NXP_API BOOL NXPRequest_PurchaseOrder(ITSObject* obj, ITSRequest** request, const NXP_PURCHASEORDER_PARAM* rec,
                                      int bCancel);
// Multi-account requests: an empty request, then one add call per account group.
NXP_API BOOL NXPRequest_MIXNewRequest(ITSObject* obj, ITSRequest** request, NXP_SERVER_CHANNEL channel);
NXP_API BOOL NXPRequest_MIXDelRequest(ITSObject* obj, ITSRequest** request, NXP_SERVER_CHANNEL channel);
NXP_API BOOL NXPRequest_MultiOrderX(ITSObject* obj, ITSRequest* multi, int count, const NXP_NEWORDER_INFO* recs,
                                    const NXP_ACCOUNT_INFO* acc, int groupKey);
NXP_API BOOL NXPRequest_HKMultiOrderX(ITSObject* obj, ITSRequest* multi, int count, const NXP_NEWORDER_INFO* recs,
                                      const NXP_ACCOUNT_INFO* acc, int groupKey);
NXP_API BOOL NXPRequest_TFXMultiOrderX(ITSObject* obj, ITSRequest* multi, int count, const NXP_TFX_NEWORDER_INFO* recs,
                                       const NXP_ACCOUNT_INFO* acc, int groupKey);
NXP_API BOOL NXPRequest_DelMultiOrderAllX(ITSObject* obj, ITSRequest* multi, int count, const NXP_CHANGEORDER_INFO* recs,
                                          const NXP_ACCOUNT_INFO* acc, int groupKey);
NXP_API BOOL NXPRequest_HKDelMultiOrderX(ITSObject* obj, ITSRequest* multi, int count, const NXP_CHANGEORDER_INFO* recs,
                                         const NXP_ACCOUNT_INFO* acc, int groupKey);
NXP_API BOOL NXPRequest_TFXDelMultiOrderX(ITSObject* obj, ITSRequest* multi, int count,
                                          const NXP_TFX_CHANGEORDER_INFO* recs, const NXP_ACCOUNT_INFO* acc, int groupKey);
NXP_API BOOL NXPRequest_TFXComOrder(ITSObject* obj, ITSRequest** request, int count, const NXP_TFX_COMORDER_INFO* recs);
NXP_API BOOL NXPRequest_TFXClosedPos(ITSObject* obj, ITSRequest** request, int count, const NXP_TFX_CLOSEDPOS_INFO* recs);
NXP_API BOOL NXPRequest_IMultiCancelOrder(ITSObject* obj, ITSRequest** request, int count, const NXP_IEXE_INFO* recs);
NXP_API BOOL NXPRequest_TFXIMultiCancelOrder(ITSObject* obj, ITSRequest** request, int count, const NXP_IEXE_INFO* recs);
NXP_API BOOL NXPRequest_QueryHolding(ITSObject* obj, ITSRequest** request, const NXP_QUERY_INFO2* rec);
NXP_API BOOL NXPRequest_HKQueryHolding(ITSObject* obj, ITSRequest** request, const NXP_QUERY_INFO2* rec);
NXP_API BOOL NXPRequest_TFXQueryOI(ITSObject* obj, ITSRequest** request, const NXP_TFX_QUERYOI_INFO* rec);
NXP_API BOOL NXPRequest_QueryIOrder(ITSObject* obj, ITSRequest** request, const NXP_QUERYI_INFO* rec);
NXP_API BOOL NXPRequest_TFXQueryIOrder(ITSObject* obj, ITSRequest** request, const NXP_QUERYI_INFO* rec);

NXP_API BOOL NXPResult_NewMultiOrder(ITSResult* answer, ITSResultMultiOrder** view);
NXP_API BOOL NXPResult_TFXNewMultiOrder(ITSResult* answer, ITSResultTFXMultiOrder** view);
NXP_API BOOL NXPResult_HKNewOrder(ITSResult* answer, ITSResultHKOrder** view);
NXP_API BOOL NXPResult_HKNewMultiOrder(ITSResult* answer, ITSResultHKMultiOrder** view);
NXP_API BOOL NXPResult_HKChangeOrder(ITSResult* answer, ITSResultHKOrder** view);
NXP_API BOOL NXPResult_HKDelMultiOrder(ITSResult* answer, ITSResultHKMultiOrder** view);
NXP_API BOOL NXPResult_HKCancelPreOrderDel(ITSResult* answer, ITSResultHKOrder** view);
NXP_API BOOL NXPResult_PurchaseOrder(ITSResult* answer, ITSResultPurchaseOrder** view);
NXP_API BOOL NXPResult_MIXMultiOrder(ITSResult* answer, ITSResultXMultiOrder** view);
NXP_API BOOL NXPResult_MIXDelMultiOrder(ITSResult* answer, ITSResultXMultiOrder** view);
NXP_API BOOL NXPResult_TFXComOrder(ITSResult* answer, ITSResultTFXMultiOrder** view);
NXP_API BOOL NXPResult_TFXClosedPos(ITSResult* answer, ITSResultTFXMultiOrder** view);
NXP_API BOOL NXPResult_IMultiCancelOrder(ITSResult* answer, ITSResultIMultiOrder** view);
NXP_API BOOL NXPResult_TFXIMultiCancelOrder(ITSResult* answer, ITSResultIMultiOrder** view);
NXP_API BOOL NXPResult_QueryHolding(ITSResult* answer, ITSResultHolding** view);
NXP_API BOOL NXPResult_HKQueryHolding(ITSResult* answer, ITSResultHKHolding** view);
NXP_API BOOL NXPResult_TFXQueryOI(ITSResult* answer, ITSResultTFXQueryOI** view);
NXP_API BOOL NXPResult_QueryIOrder(ITSResult* answer, ITSResultQueryIOrder** view);
NXP_API BOOL NXPResult_TFXQueryIOrder(ITSResult* answer, ITSResultTFXQueryIOrder** view);

// ---- the quota and currency-rate queries of the query dialogs -----------------------

#pragma pack(push, 1)
// The margin and short-sale quota of one stock: the symbol id (zero-terminated)
// and whether this is the dialog's opening query (1) or one the user asked for (0).
struct NXP_QUOTA_INFO {
    char szSymbol[20];        // 0
    int32_t nFirst;           // 20
};
static_assert(sizeof(NXP_QUOTA_INFO) == 24);
NXP_AT(NXP_QUOTA_INFO, nFirst, 20);

// A row of the quota answer; texts zero-terminated.
struct NXP_QUOTA_RESULT {
    char szSymbol[20];        // 0
    char szName[49];          // 20
    char szMargin[512];       // 69: margin-purchase quota ("-1": stopped)
    char szShort[512];        // 581: short-sale quota ("-1": stopped)
};
static_assert(sizeof(NXP_QUOTA_RESULT) == 1093);
NXP_AT(NXP_QUOTA_RESULT, szName, 20); NXP_AT(NXP_QUOTA_RESULT, szMargin, 69); NXP_AT(NXP_QUOTA_RESULT, szShort, 581);

// A currency rate: the two integers (date YYYYMMDD and time HHMMSS) order the
// records in time; the first rate is used for sells, the second for buys.
struct NXP_HKCURRENCYRATE_REC {
    int32_t nDate;            // 0
    char _r4[32];
    char szCurrency[12];      // 36
    int32_t nTime;            // 48
    char _r52[4];
    double fRate1;            // 56
    double fRate2;            // 64
};
static_assert(sizeof(NXP_HKCURRENCYRATE_REC) == 72);
NXP_AT(NXP_HKCURRENCYRATE_REC, szCurrency, 36); NXP_AT(NXP_HKCURRENCYRATE_REC, nTime, 48);
NXP_AT(NXP_HKCURRENCYRATE_REC, fRate1, 56); NXP_AT(NXP_HKCURRENCYRATE_REC, fRate2, 64);
#pragma pack(pop)
using ITSResultQuota = ITSResultRecords<NXP_QUOTA_RESULT>;
using ITSResultHKQueryCurrencyRate = ITSResultRecords<NXP_HKCURRENCYRATE_REC>;

NXP_API BOOL NXPRequest_Quota(ITSObject* obj, ITSRequest** request, const NXP_QUOTA_INFO* rec);
NXP_API BOOL NXPResult_Quota(ITSResult* answer, ITSResultQuota** view);
NXP_API BOOL NXPRequest_HKQueryCurrencyRate(ITSObject* obj, ITSRequest** request);
NXP_API BOOL NXPResult_HKQueryCurrencyRate(ITSResult* answer, ITSResultHKQueryCurrencyRate** view);

// ---- trade-service notices --------------------------------------------------------
// The record of WM_USER+150 (wParam the notice kind): the service's TSID at
// byte 0; kind 1 (a fill) has a non-zero flag at byte 32; kinds 1, 4 (an
// order accepted) and 5 (an order changed) name the market at byte 64 (1
// stocks, 2 futures and options); kind 0 carries a code at byte 72 (300: every
// list of the service changed).
#pragma pack(push, 1)
struct NXP_TS_NOTICE {
    char szTSID[32];          // 0
    uint8_t bFlag;            // 32
    char _r33[31];
    int32_t nMarket;          // 64
    int32_t nValue68;         // 68
    int32_t nCode;            // 72
    char szOrderNo[32];       // 76
    char _r108[20];
};
static_assert(sizeof(NXP_TS_NOTICE) == 128);
NXP_AT(NXP_TS_NOTICE, bFlag, 32); NXP_AT(NXP_TS_NOTICE, nMarket, 64); NXP_AT(NXP_TS_NOTICE, nCode, 72);
#pragma pack(pop)
enum NXP_NOTICE_KIND : int32_t {
    NXP_NOTICE_SERVICE = 0,
    NXP_NOTICE_FILL = 1,
    NXP_NOTICE_ORDER = 4,
    NXP_NOTICE_CHANGE = 5,
};
#define NXP_WM_TSNOTICE (0x0400 + 150)

// ---- conditional orders ------------------------------------------------------------

#pragma pack(push, 1)
// A condition slot: whether it was chosen, its comparison (11 at least, 21 at
// most) and its value.
struct NXP_ICOND_PRICE {
    int32_t bUse;
    int32_t nCompare;
    double fValue;
};
static_assert(sizeof(NXP_ICOND_PRICE) == 16);

// A stock or emerging-board conditional order (touch price, touch volume or
// time-sliced quantity); texts zero-terminated Big5, every other byte zero.
struct NXP_IORDER_INFO {
    int32_t nBeginDate;       // 0: yyyymmdd
    int32_t nEndDate;         // 4
    int32_t nTT;              // 8: NXP_TTType
    char szSymbol[20];        // 12
    int32_t nBS;              // 32: NXP_BSType
    int32_t nOT;              // 36: NXP_IOTType
    int32_t nPT;              // 40: NXP_PTType
    char _r44[4];
    double fPrice;            // 48
    int32_t nQty;             // 56: lots
    char szCode[4];           // 60: "5"
    char szText64[32];        // 64
    int32_t nValue96;         // 96
    char szAccount[32];       // 100
    char szAccKey[512];       // 132
    int32_t nBeginTime;       // 644: HHMMSS
    int32_t nEndTime;         // 648
    char _r652[4];
    NXP_ICOND_PRICE upPrice;  // 656: at least
    NXP_ICOND_PRICE dnPrice;  // 672: at most
    int32_t bUseVol;          // 688
    int32_t nVolCompare;      // 692
    int32_t nVol;             // 696
    int32_t nSliceQty;        // 700
    int32_t nSliceSec;        // 704
    char szMarket[6];         // 708: "TSE", "OTC", "EMG"
    char _r714[6];
};
static_assert(sizeof(NXP_IORDER_INFO) == 720);
NXP_AT(NXP_IORDER_INFO, nTT, 8); NXP_AT(NXP_IORDER_INFO, szSymbol, 12); NXP_AT(NXP_IORDER_INFO, nBS, 32);
NXP_AT(NXP_IORDER_INFO, fPrice, 48); NXP_AT(NXP_IORDER_INFO, nQty, 56); NXP_AT(NXP_IORDER_INFO, szCode, 60);
NXP_AT(NXP_IORDER_INFO, nValue96, 96); NXP_AT(NXP_IORDER_INFO, szAccount, 100); NXP_AT(NXP_IORDER_INFO, szAccKey, 132);
NXP_AT(NXP_IORDER_INFO, nBeginTime, 644); NXP_AT(NXP_IORDER_INFO, upPrice, 656); NXP_AT(NXP_IORDER_INFO, dnPrice, 672);
NXP_AT(NXP_IORDER_INFO, bUseVol, 688); NXP_AT(NXP_IORDER_INFO, nVol, 696); NXP_AT(NXP_IORDER_INFO, nSliceQty, 700);
NXP_AT(NXP_IORDER_INFO, nSliceSec, 704); NXP_AT(NXP_IORDER_INFO, szMarket, 708);

// A futures or options conditional order.
struct NXP_TFX_IORDER_INFO {
    int32_t nBeginDate;       // 0
    int32_t nEndDate;         // 4
    int32_t nTT;              // 8
    char szSymbol[20];        // 12: the first leg of a two-leg order
    int32_t nBS;              // 32
    int32_t nPT;              // 36
    double fPrice;            // 40
    int32_t nQty;             // 48
    int32_t nOffset;          // 52: NXP_FOffsetType
    int32_t nCond;            // 56: NXP_FCondType
    char szSymbol2[20];       // 60
    int32_t nBS2;             // 80
    char szCode[4];           // 84: "5"
    char szAccount[32];       // 88
    char szAccKey[512];       // 120
    int32_t nBeginTime;       // 632
    int32_t nEndTime;         // 636
    char _r640[8];
    NXP_ICOND_PRICE upPrice;  // 648
    NXP_ICOND_PRICE dnPrice;  // 664
    int32_t bUseVol;          // 680
    int32_t nVolCompare;      // 684
    int32_t nVol;             // 688
    int32_t nSliceQty;        // 692
    int32_t nSliceSec;        // 696
    char szMarket[6];         // 700: "FEX"
    char _r706[6];
};
static_assert(sizeof(NXP_TFX_IORDER_INFO) == 712);
NXP_AT(NXP_TFX_IORDER_INFO, nPT, 36); NXP_AT(NXP_TFX_IORDER_INFO, fPrice, 40); NXP_AT(NXP_TFX_IORDER_INFO, nQty, 48);
NXP_AT(NXP_TFX_IORDER_INFO, nCond, 56); NXP_AT(NXP_TFX_IORDER_INFO, szSymbol2, 60); NXP_AT(NXP_TFX_IORDER_INFO, nBS2, 80);
NXP_AT(NXP_TFX_IORDER_INFO, szCode, 84); NXP_AT(NXP_TFX_IORDER_INFO, szAccount, 88); NXP_AT(NXP_TFX_IORDER_INFO, szAccKey, 120);
NXP_AT(NXP_TFX_IORDER_INFO, nBeginTime, 632); NXP_AT(NXP_TFX_IORDER_INFO, upPrice, 648);
NXP_AT(NXP_TFX_IORDER_INFO, dnPrice, 664); NXP_AT(NXP_TFX_IORDER_INFO, bUseVol, 680); NXP_AT(NXP_TFX_IORDER_INFO, nVol, 688);
NXP_AT(NXP_TFX_IORDER_INFO, nSliceQty, 692); NXP_AT(NXP_TFX_IORDER_INFO, nSliceSec, 696);
NXP_AT(NXP_TFX_IORDER_INFO, szMarket, 700);
#pragma pack(pop)

// The answer to a new conditional order: one NXP_IORDER with the OID the
// broker gave it.
using ITSResultIOrder = ITSResultRecords<NXP_IORDER>;
NXP_API BOOL NXPRequest_IOrder(ITSObject* obj, ITSRequest** request, const NXP_IORDER_INFO* rec);
NXP_API BOOL NXPRequest_TFXIOrder(ITSObject* obj, ITSRequest** request, const NXP_TFX_IORDER_INFO* rec);
NXP_API BOOL NXPResult_IOrder(ITSResult* answer, ITSResultIOrder** view);
NXP_API BOOL NXPResult_TFXIOrder(ITSResult* answer, ITSResultIOrder** view);
