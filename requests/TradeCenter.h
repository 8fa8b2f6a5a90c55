// CTradeCenter: the asynchronous road to the trading-service proxy, a member
// object of the deal manager with a hidden child window of its own (id 9977).
// Every request it sends gets a sequence number (1 ... 999, then 0), is kept
// with copies of its orders and the handle of the window that asked, and is
// watched by a 60-second timer. A window that closes before its answer is told
// nothing: the answer goes by the handle, never to a freed window. The proxy's notice (WM_USER+313, cookie = sequence) is
// answered by a posted WM_USER+400, where the answer is fetched and handed to
// the handler of the request's kind; the asking window hears of it with
// WM_USER+310, the registered windows of refreshed query lists with
// WM_USER+312. It also keeps the caches of the active service's orders and
// fills, and re-queries them every 200 ms (timer 1001) once trade-service
// notices marked them stale and a window is registered.
#pragma once

#include "frame/DealRecords.h"
#include "nxproxy/NXProxy.h"
#include "nxproxy/NXTypes.h"
#include "vxsproxy/VXSProxy.h"
#include "vxutil/CRequestTracker.h"
#include "win/Collections.h"
#include "win/String.h"
#include "win/Wnd.h"

#include <functional>

class CDealMgr;
class COrder;
class CStockKey;
struct IAccountMgr;

using COrderList = CTypedPtrArray<CPtrArray, COrder*>;

// Messages of the trade center.
enum : UINT {
    WM_TC_RESULT = WM_USER + 310,      // to the asking window
    WM_TC_QUERY = WM_USER + 312,       // to every registered window
    WM_TC_NOTIFY = WM_USER + 313,      // the proxy's notice of a finished request
    WM_TC_DONOTIFY = WM_USER + 400,    // the posted step that reads the answer
    WM_TC_NXNOTIFY = WM_USER + 150,    // a trade-service notice relayed by the stock manager
};

// wParam of WM_USER+310 for an order request (lParam: the request's order copies).
enum : WPARAM {
    TC_RESULT_GENAPI = 6,      // lParam: a new CGenAPIResult the receiver owns
    TC_RESULT_FAILED = 100,    // the proxy reported an error (orders failed), or no answer
                               // came in time (orders of unknown state, not failed)
    TC_RESULT_UNPARSED = 101,  // the answer was not taken into the orders (refusals marked)
    TC_RESULT_PARSED = 102,    // the answer was taken into the orders
};

// Which handler reads a request's answer.
enum TradeRequestKind : int {
    TRK_ORDER = 0,          // order actions: ParseOrderResult, +310 101/102
    TRK_IORDER_CANCEL = 1,  // cancels of conditional orders
    TRK_QUERY = 2,          // order and fill queries: the caches, +312
    TRK_WISDOM = 3,         // conditional orders of one order: +310 with the answer
    TRK_HOLDING = 4,        // holdings and open interest: +312 with a list
    TRK_NOTHING = 5,        // answer read and dropped
    TRK_GENAPI = 6,         // general query by name: +310 6
};

// One outstanding request.
class CRequestInfo
{
public:
    CRequestInfo() = default;
    CRequestInfo(const CRequestInfo&) = delete;
    CRequestInfo& operator=(const CRequestInfo&) = delete;
    // Deletes every order copy and the list, releases the request.
    virtual ~CRequestInfo();

    CComPtr<ITSRequest> m_spRequest;
    int m_nSeqNo = -1;
    // The asking window, by its handle: a window may close before its answer,
    // and a closed one is told nothing (handles are never reused). Null:
    // nobody is told.
    HWND m_hWnd = nullptr;
    AUTH_OPTION m_eAction = AUTH_NONE;
    COrderList* m_pArrOrder = nullptr; // owned copies, in the caller's order
    int m_nKind = TRK_ORDER;
    CString m_strName;                // general-query name
    DWORD m_dwDeadline = 0;           // tick count at which it times out
};

// What WM_USER+310 wParam 6 carries (CGenAPIResult, frame/DealRecords.h): the
// receiver deletes it.

class CTradeCenter : public CWnd
{
public:
    enum : UINT {
        kPollTimer = 1001,
        kPollMs = 200,
        kWindowID = 9977,
        kTimeoutMs = 60000,
        kSeqCount = 1000,
    };

    CTradeCenter();
    ~CTradeCenter() override;

    // 0 when the deal manager is null or has no window, or the window or the
    // tracker cannot be made.
    int Init(CDealMgr* pDealMgr, UINT nID);
    // Abandons and frees every outstanding request, empties the caches, ends
    // the window and its timers. 1.
    int Term();

    // Windows that get WM_USER+312 (0 when already listed / not listed).
    int AddNotifyWnd(HWND hWnd);
    int RemoveNotifyWnd(HWND hWnd);
    INT_PTR GetNotifyWndCount() const { return m_arrNotifyWnd.GetSize(); }
    // wParam is pointer-sized: the holding lists go in it.
    void SendNotfiy(int nMsg, WPARAM wParam, LPARAM lParam);

    // ---- order actions (the direct road) --------------------------------------
    // 1 when the request was sent; owner: owner of message boxes (null: this
    // window); resultWnd: the window that gets WM_USER+310.
    int SendOrder(COrderList& arrOrder, AUTH_OPTION eAction, CWnd* pOwner, CWnd* pResultWnd);
    int SendOrder(COrder* pOrder, AUTH_OPTION eAction, CWnd* pOwner, CWnd* pResultWnd);
    // As SendOrder without the market-order prompt.
    int SendSpeicalOrder(COrderList& arrOrder, AUTH_OPTION eAction, CWnd* pOwner, CWnd* pResultWnd);
    // What turns the orders into a signed request on the direct road (the deal
    // manager's rearrangement, builders and signing). A test or a host may put
    // its own in; 1 with a request, 0 when it reported a failure itself.
    using RequestPreparer = std::function<int(COrderList& arrOrder, AUTH_OPTION& eAction, CWnd* pOwner,
                                              CComPtr<ITSRequest>& spRequest, int bConditional)>;
    void SetRequestPreparer(RequestPreparer fn) { m_fnPrepare = std::move(fn); }
    // 1 when an outstanding request of that sequence was abandoned.
    int CancelRequest(int nSeqNo);

    // ---- queries ------------------------------------------------------------------
    int QueryStockOrder();
    int QueryStockMatch();
    int QueryFutoptOrder();
    int QueryFutoptMatch();
    int QueryFutOptOI();
    int QueryStockHolding();
    int QueryHoldingHK();
    int QueryAllData();
    int SetQueryData(int bOn);
    int GetQueryDataSwitch() const { return m_bQueryData; }
    int QueryWisdomNotify(COrder* pOrder, CWnd* pAsking);
    // The request's sequence number (0-999), or -1.
    int QueryGenAPI(CWnd* pAsking, const CString& strName, CComPtr<ITSParam> spParam, VxsAccType eType,
                    CString& strUID, CString& strAccount);
    int QueryGenAPIMenuDB(CWnd* pAsking, CWnd* pParent, const CString& strName, CComPtr<ITSParam> spParam,
                          VxsAccType eType, IAccountMgr* pAccounts, const CString& strText);
    int QueryHKBalance(CString strAccount, CWnd* pAsking, int nValue);
    // Copies of the cached orders of an account (all when empty) and symbol id;
    // the caller owns them. 0 for a null list or a deal type without a cache.
    int GetQueryData(CPtrArray* pOut, CString strAccount, NX_DEAL eDeal, int bFills, CString strID);
    static NX_DEAL GetDealType(CStockKey* pKey);

    // ---- inspection ---------------------------------------------------------------
    CRequestTracker* GetRequestTracker() { return &m_RequestTracker; }
    int GetLastSeqNo() const { return m_nLastSeqNo; }
    INT_PTR GetPendingCount() const { return m_mapRequest.GetCount(); }
    const CRequestInfo* FindRequest(int nSeqNo) const;
    int IsStockStale() const { return m_bStockStale; }
    int IsFutOptStale() const { return m_bFutOptStale; }
    // The four caches: stock orders, stock fills, futures/options orders, fills.
    const CMapStringToPtr& GetCache(int nIndex) const;

    // The message handlers (public so that the window procedure and tests reach them).
    LRESULT OnNotifyMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDoNotifyMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnNXNotify(WPARAM wParam, LPARAM lParam);
    void OnTimer(UINT_PTR nIDEvent);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    int HandleRequest(CComPtr<ITSRequest> spRequest, AUTH_OPTION eAction, COrderList& arrOrder, CWnd* pAsking,
                      int nKind, CString strName);
    int DoSendOrder(COrderList& arrOrder, AUTH_OPTION eAction, CWnd* pOwner, CWnd* pResultWnd, int bAskMarket);
    int SendPrepared(COrderList& arrOrder, AUTH_OPTION eAction, CWnd* pBoxOwner, CWnd* pResultWnd);
    int PrepareOrderRequest(COrderList& arrOrder, AUTH_OPTION& eAction, CWnd* pOwner, CComPtr<ITSRequest>& spRequest,
                            int bConditional);
    int DoResult(CComPtr<ITSResult> spResult, CRequestInfo* pInfo);
    int NormalResult(CComPtr<ITSResult> spResult, CRequestInfo* pInfo);
    int IOrderCancelResult(CComPtr<ITSResult> spResult, CRequestInfo* pInfo);
    int QueryResult(CComPtr<ITSResult> spResult, CRequestInfo* pInfo);
    int QueryWisdomNotifyResult(CComPtr<ITSResult> spResult, CRequestInfo* pInfo);
    int HoldingResult(CComPtr<ITSResult> spResult, CRequestInfo* pInfo);
    int GenAPIResult(CComPtr<ITSResult> spResult, CRequestInfo* pInfo);
    // Tells the asking window that its request ended without an answer.
    void ReportNoAnswer(CRequestInfo* pInfo, const CString& strText);
    // The record's asking window while it is open (not this window's own
    // queries), else null.
    HWND AskingWindow(const CRequestInfo* pInfo) const;
    // WM_USER+310 to the asking window: the one place that decides whether it
    // is still there. A general-query result it can no longer take is freed
    // here; the orders of the record are the record's.
    void TellAsking(CRequestInfo* pInfo, WPARAM wParam, LPARAM lParam);
    // A general query's result (status 0: answered, 1: failed) to the asking window.
    void TellGenAPI(CRequestInfo* pInfo, int nStatus, const CString& strText);
    void AdjustFailedOrder(COrder* pOrder, CTypedPtrArray<CPtrArray, class CMarketInfo*>& arrMarket);
    int SetAccounts(CComPtr<ITSObject> spObject, CComPtr<ITSRequest> spRequest, VxsAccType eType, CString& strTSID);
    int SetOneAccount(CComPtr<ITSObject> spObject, CComPtr<ITSRequest> spRequest, CString& strTSID, VxsAccType eType,
                      CString& strUID, CString& strAccount);
    int SendQuery(const char* lpszKind, CComPtr<ITSRequest> spRequest, VxsAccType eType, NX_DEAL eDeal,
                  DWORD dwOFT, int nChkUI, int nKind);
    // A query request made on the active service's object by `make` (the
    // proxy's maker with its record), then sent as SendQuery sends it; 0 when
    // there is no service object or the request cannot be made.
    int SendMadeQuery(const char* lpszKind, const std::function<BOOL(ITSObject*, ITSRequest**)>& make,
                      VxsAccType eType, NX_DEAL eDeal, DWORD dwOFT, int nChkUI, int nKind);
    static void CleanMap(CMapStringToPtr* pMap);
    void AbandonAll();
    // Abandons what is outstanding, empties the caches and closes the window.
    void ReleaseAll();

    CMapStringToPtr m_mapStockOrder{10};
    CMapStringToPtr m_mapStockMatch{10};
    CMapStringToPtr m_mapFutOptOrder{10};
    CMapStringToPtr m_mapFutOptMatch{10};
    int m_bStockStale = 0;
    int m_bFutOptStale = 0;
    CPtrArray m_arrNotifyWnd;
    CRequestTracker m_RequestTracker;
    CDealMgr* m_pDealMgr = nullptr;
    CMap<int, int, CRequestInfo*, CRequestInfo*> m_mapRequest;
    int m_nLastSeqNo = 0;
    int m_bQueryData = 0;
    RequestPreparer m_fnPrepare;
};
