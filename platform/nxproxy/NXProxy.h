// The trading-service proxy: trade services with their service objects,
// accounts and configuration, and the requests carried to the trading servers.
// Objects are reference-counted (AddRef/Release; hold them in CComPtr). A
// finished request, or a service object handed over later, is reported by a
// message posted to the window of the notify record given with it (see
// NXPRecords.h). In this build the proxy is a simulated broker configured from
// a data file (NXSim.h).
#pragma once

#include "nxproxy/NXPRecords.h"
#include "nxproxy/NXComPtr.h"
#include "win/String.h"

#define NXP_API __attribute__((visibility("default")))

struct INXUnknown {
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    virtual ~INXUnknown() = default;
};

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
};

struct ITSParam : INXUnknown {
    virtual HRESULT SetCount(int count) = 0;
    virtual HRESULT SetValue(int index, LPCSTR text) = 0;
};

struct ITSResult : INXUnknown {
    virtual int GetErrorCode() = 0;         // 0 success
    virtual CString GetErrorNo() = 0;       // error number text
    virtual CString GetErrorMsg() = 0;      // error message text
    virtual CString GetText() = 0;          // answer text of a general query (XML)
};

struct ITSRequest : INXUnknown {
    virtual int SetAccount(const NXP_ACCOUNT_INFO* acc) = 0;  // negative: refused
    // Negative: not sent. Otherwise the answer is posted as notify->uMsg to
    // notify->hWnd, wParam 0, lParam the cookie.
    virtual int Send(const NXP_NOTIFYPARAM* notify) = 0;
    virtual void Abandon() = 0;                               // no answer will come
    virtual BOOL GetResult(ITSResult** result) = 0;          // non-zero once answered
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
