// CDealMgr: the trading module's deal manager, one per process (DealMgr()).
// A hidden child window of the host's frame that starts and stops the
// trading-service proxy, keeps one record per trade service with its accounts,
// knows the active service and hands out each service's service object and
// configuration object. It also keeps the registry of windows that want its
// broadcasts, runs trading requests in place (telling the host when a wait
// starts and ends), runs the library's modal dialogs, and keeps the account
// tables (sales ids, id maps, stock types, emerging-board brokers).
//
// Members of other parts of the module are declared in blocks of their own
// below and defined in those parts' files.
#pragma once

#include "frame/DealMgrConfigState.h"
#include "frame/DealRecords.h"
#include "frame/FooterInfo.h"
#include "frame/TradeService.h"
#include "nxproxy/NXProxy.h"
#include "nxproxy/NXTypes.h"
#include "requests/TradeCenter.h"
#include "vxsproxy/VXSProxy.h"
#include "vxutil/CRequestTracker.h"
#include "win/Collections.h"
#include "win/String.h"
#include "win/Wnd.h"

#include <array>
#include <ctime>
#include <map>
#include <memory>
#include <vector>

class CDialog;
class COrder;
class CTradePriceSetting;
class CMainAcctMgr;
class CGroupOrderStore;
class CXTPPropExchange;
class CStockMgr2;
class CStockKey;
class CObject;
struct ITSRequest;
struct SymbolInfo;
namespace markets {
struct ValueCheck;
}

using ConnectState = int32_t;   // 0 not connected; 2 and 3 count as connected

// ---- lot-size callbacks (order; defined in DealMgrLotSize.cpp) ---------------
// What the trading-service proxy family asks the deal manager about symbols.
class CSelEditParam;
struct INXLotSize {
    virtual LONG GetLotSize(const char* lpszSymbol, int* pFound) = 0;
    virtual CString GetCID(const char* lpszSymbol) = 0;
    virtual CString GetData(const char* lpszJson) = 0;

protected:
    ~INXLotSize() = default;
};

class CDealMgr : public CWnd, public INXLotSize
{
public:
    CDealMgr();
    ~CDealMgr() override;

    // ---- lot-size callbacks and spin values (order; DealMgrLotSize.cpp) ----------
    LONG GetLotSize(const char* lpszSymbol, int* pFound) override;
    CString GetCID(const char* lpszSymbol) override;
    CString GetData(const char* lpszJson) override;
    double GetTableValue(NX_DEAL eDeal, CSelEditParam* pParam);

    // ---- lifetime (host) ------------------------------------------------------
    int Init(CWnd* pParent, UINT nID, LPCSTR lpszConfig, int bProxyStarted);
    int Term();

    // ---- trusted-URL window (host; defined in common/TrustUrlDlg.cpp) -------------
    int OpenTrustUrlDlg(const CString& strUrl, const CString& strCaption, CWnd* pParent);

    // ---- trade services --------------------------------------------------------
    int GetTradeServiceCount() const { return static_cast<int>(m_arrTradeService.GetSize()); }
    CTradeServiceDat* GetTradeService(int nIndex) const;
    CTradeServiceDat* GetTradeService(const CString& strTSID) const;
    CTradeServiceDat* GetTradeService() const;
    int TSID2Index(const CString& strTSID) const;
    CString Index2TSID(LONG nIndex) const;
    CString GetActServiceTSID() const;
    int GetActService() const { return m_nActService; }
    int SetActService(LONG nIndex);
    int SetActService(const CString& strTSID);
    void ClearTS();

    CComPtr<ITSObject> GetTSObject(LONG nIndex);
    CComPtr<ITSObject> GetTSObject(const CString& strTSID);
    CComPtr<ITSObject> GetTSObject();
    CComPtr<ITSConfig> GetConfigObject(LONG nIndex);
    CComPtr<ITSConfig> GetConfigObject(const CString& strTSID);
    CComPtr<ITSConfig> GetConfigObject();

    DWORD GetSupportTrade(const CString& strTSID);
    DWORD GetAccountSupportTrade(int nIndex) const;
    DWORD GetAccountSupportTrade(const CString& strTSID) const;
    DWORD GetAccountSupportTrade() const;
    CString FindTradeExeName(const CString& strTSID) const;
    CString GetTradeExe(LONG nIndex) const;
    CString GetTradeExe(const CString& strTSID) const;
    CString GetTradeExe() const;
    ConnectState TradeConnState(LONG nIndex);
    ConnectState TradeConnState(const CString& strTSID);
    ConnectState TradeConnState();
    int IsTradeLogin(const CString& strTSID, VxsAccType nAccType);

    // ---- member accessors ------------------------------------------------------
    CRequestTracker* GetRequestTracker() { return &m_RequestTracker; }
    CTradeCenter* GetTradeCenter() { return &m_TradeCenter; }
    CWnd* GetFrameMgr() const { return m_pParent; }
    CMainAcctMgr* GetMainAccMgr() const { return m_pMainAcctMgr; }
    CTradePriceSetting* GetTradeSetting() const { return m_pTradeSetting; }
    CGroupOrderStore* GetGroupOrderStore() const { return m_pGroupOrder; }
    IAccountMgr* GetAccMgrIF() const { return m_pAccMgr; }
    int SetAccMgrIF(IAccountMgr* pAccMgr) { m_pAccMgr = pAccMgr; return 1; }
    ConnectState GetConnState() const { return m_nConnState; }
    void SetConnState(ConnectState nState) { m_nConnState = nState; }
    int GetMsgstate() const { return m_nMsgState; }
    void SetMsgstate(int nState) { m_nMsgState = nState; }
    int GetTradeFilter() const { return m_nTradeFilter; }
    void SetTradeFilter(int nFilter) { m_nTradeFilter = nFilter; }
    CString GetCAErrorMsg() const { return m_strCAErrorMsg; }

    // ---- window registry, request waits and host relays --------------------------
    int AddNotifyWnd(HWND hWnd);
    int RemoveNotifyWnd(HWND hWnd);
    int SendNotifyWndMsg(UINT nMsg, WPARAM wParam, LPARAM lParam);
    void ActReportNotify(COrder* pOrder);
    // *pSent (may be null) tells whether the service took the request: a wait
    // that fails after it did leaves the request's outcome unknown.
    int HandleRequest(CComPtr<ITSRequest> spRequest, ITSResult** ppResult, int nUnused, int bShowErrors,
                      int* pSent = nullptr);
    void CancelRequest();
    void EnableDeal(int bEnable);
    static int XferErrorCode(int nErrorNo, CString& strText);
    int SetParam(const DealMgrParam* pParam);
    int GetParam(DealMgrParam* pParam) const;
    void SetPath(const CString& strPath) { m_strPath = strPath; }
    CString GetPath();
    CDialog* GetRunningModalDlg() const { return m_pRunningDlg; }

    // ---- account ids, sales ids and trading dates --------------------------------
    int UpdateAccount(const CString& strTSID, int bClearOnly);
    int SetIDMapping(const CString& strXml);
    void ClearIDMapping();
    int LookUpID(const CString& strID, CString& strOut, int nDirection) const;
    int FillSalesID(CTypedPtrArray<CPtrArray, COrder*>& arrOrders);
    int QuerySalesID(const CString& strAccID, CString& strSalesID) const;
    void SetSalesID(CString strAccID, CString strSalesID);
    static void SetGrobalAccLastTradeID(const AccInfo* pAcc);
    static void SetGrobalAccLastTradeID(VxsAccType nType, const CString& strAccID);
    static void ClearGrobalLastTradeID();
    int GetLastTDate(int nTT);
    int GetOrderTDate(COrder* pOrder);
    int GetOrderLastTDate(COrder* pOrder);
    static int ConvertTT2TDateType(int nTT)
    {
        switch (nTT) {
        case 0: case 1: case 2: return nTT;
        case 5: case 10: return 3;
        case 6: case 8: return 4;
        case 9: return 5;
        case 11: return 7;
        default: return (nTT >= 100 && nTT <= 199) ? nTT : -1;
        }
    }
    int GetOptKey(int nDeal, const CString& strSymbol, CString& strKey);
    static int IsStockTT(int nTT) { return nTT <= 4 ? 1 : 0; }
    static int TransDealTypeToTradeType(int nDeal);
    int GetBrokerName(CString strKey, CString& strName, int& nNumber) const;
    CTypedPtrArray<CPtrArray, CMarketInfo*>& GetActServiceMarketInfo();

    // ---- account stock types and emerging-board brokers ---------------------------
    int GetStockTypeName(int nListID, CString& strListName, const CString& strItemID, CString& strItemName,
                         NXP_ACCOUNT_INFO accInfo);
    int GetEmergeBrokerInfo(const AccInfo* pAcc);
    static int GetEMGBrokerName(const CString& strBrokerID, CString& strName);
    const CMapStringToString& GetEmergeStockBrokers() const { return m_mapEmgStockBroker; }

    // ---- the send pipeline's small members ----------------------------------------
    int BuildRequestAccInfo(ITSObject* pObject, NXP_ACCOUNT_INFO& info, const CString& strAccID,
                            const CString& strAccKey, const CString& strCode, VxsAccType nAccType);

    // ---- send pipeline (requests/DealMgrSend*.cpp) -----------------------------------
    // What the int at a SendOrder result address says once the call (or the wait
    // dialog it ran) is over, on both roads: the request went out (the direct
    // road) or was answered with at least one order taken, it did not go out or
    // was refused, or its answer did not come in time (ask the service). The
    // orders themselves carry each one's outcome.
    enum SendOutcome : int { SEND_NOT_SENT = 0, SEND_SENT = 1, SEND_UNKNOWN = 2 };
    using COrderList = CTypedPtrArray<CPtrArray, COrder*>;
    // Checks, prompts and the road choice; 1 when the list was handed on (on
    // the confirmed road: a request of it went out), 0 when nothing was sent.
    int SendOrder(COrderList& arrOrders, AUTH_OPTION eAction, int* pResult, CWnd* pNotify, CWnd* pResultWnd,
                  int bDirect);
    int SendOrder(COrder* pOrder, AUTH_OPTION eAction, int* pResult, CWnd* pNotify, CWnd* pResultWnd, int bDirect);
    // The confirmed road without the checks.
    int SendOrder(COrderList& arrOrders, AUTH_OPTION eAction, int* pResult, CWnd* pParent);
    int SendOrder(COrder* pOrder, AUTH_OPTION eAction, int* pResult, CWnd* pParent);
    int SendOrderConfirm(COrderList& arrOrders, CString& strPwd, int& bUserForced, AUTH_OPTION eAction, CWnd* pParent);
    // The doors of the send road date every new order they take (frame/DealMgrOrders.cpp).
    void DateNewOrders(COrderList& arrOrders, AUTH_OPTION eAction);
    // Dates new orders again at the moment they leave, after the confirmation
    // that showed their day and session. When the day or session is no longer
    // the one shown, the trader is asked before they go, the new one named,
    // and they are dated again after his answer: a day that moved while the
    // question was open is asked about again (three questions at most, then
    // the send is refused with the reason). 0 when they do not go. Other
    // actions pass as they are.
    int DateLeavingOrders(COrderList& arrOrders, AUTH_OPTION eAction, CWnd* pOwner);
    // The same for one order whose day and session the trader saw as
    // strShownDate and strShownTiming (the confirmation's texts).
    int DateLeavingOrder(COrder* pOrder, const CString& strShownDate, const CString& strShownTiming, CWnd* pOwner);
    // The question of both: the new days and sessions, one a line; 1 for Yes.
    int AskDayMoved(const CString& strDays, CWnd* pOwner);
    // Builds the request, sets its accounts and signs it; the caller owns the
    // reference left in *ppRequest on every path.
    int SendOrderPrepareRequest(COrderList& arrOrders, const CString& strPwd, int nFlag, ITSRequest** ppRequest,
                                AUTH_OPTION eAction, CWnd* pParent, int bConditional);
    // Pre-send checks (requests/DealMgrSendChecks.cpp).
    int ISTradeSafeSettingOK(COrder* pOrder, AUTH_OPTION eAction);
    int CheckVolOther(COrder* pOrder, CWnd* pOwner);
    int CheckPriceOther(COrderList& arrOrders, CWnd* pOwner);
    int CheckFarCoolProd(COrderList& arrOrders, CWnd* pWnd);
    int CheckFarCoolProd(COrder* pOrder, CWnd* pWnd);
    int CheckPreOrder(COrderList& arrOrders);
    int CheckPreOrder(COrder* pOrder);
    int CanHedge(const CString& strStockID, const AccInfo* pAcc, int bOdd);
    int ISNoComfirmDB(COrder* pOrder);
    // The door of every road to the broker: 0, after "下單錯誤 (%s)" with the
    // reason (owner: the window given, else the deal manager) and a log line,
    // when an order of the list carries a price or quantity no order may
    // (markets::CheckOrderValues); else 1.
    int CheckOrderValues(COrderList& arrOrders, AUTH_OPTION eAction, CWnd* pOwner);
    // The order split of a lone new order; 0 when the send ends (see the .cpp).
    int SplitOrder(COrderList& arrOrders);
    // The account of a new order: known to the active service and allowed to trade.
    int CheckOrderAccount(COrder* pOrder);
    // What no new order may carry, whichever form made it: a margin or short
    // sale on an account that does not trade on credit, a market order of the
    // TAIFEX markets with ROD, an overseas order without a market's trade
    // type, a quantity in board lots of a symbol whose lot is not known.
    int CheckOrderSound(COrder* pOrder, CWnd* pOwner);
    // Broker rearrangement (requests/DealMgrSendRearrange.cpp).
    int RearrangeOrder(COrderList* pOrders, AUTH_OPTION& eAction);
    // Signing and the certificate status (requests/DealMgrSendSign.cpp).
    int RequestSign(COrderList& arrOrders, AUTH_OPTION eAction, LPCSTR lpszCAUserID, ITSRequest* pRequest,
                    CWnd* pParent);
    int RequestDoSign(const CString& strTSID, LPCSTR lpszUID, ITSRequest* pRequest, VxsAccType eTypeCA,
                      CWnd* pParent, int nGroup, NXP_CADataType eDataType);
    int RequestDoSignMulti(const CString& strTSID, ITSRequest* pRequest, CWnd* pParent, NXP_CADataType eDataType);
    int CAStatusCheck(CComPtr<ITSObject> spTSObj, LPCSTR lpszUID, int nAccType);
    int CAStatusCheck(LPCSTR lpszUID, int nAccType);
    // Special sends, group expansion, cancel sequence numbers (requests/DealMgrSendSpecial.cpp).
    int SendWisdomOrder2(COrderList& arrOrders, AUTH_OPTION eAction, int* pResult, CWnd* pParent);
    int SendWisdomOrder(CWnd* pWnd, COrder* pOrder);
    int SendSpecialOrder(COrderList& arrOrders, AUTH_OPTION eAction, int* pResult, CWnd* pOwner, CWnd* pResultWnd);
    int Group2Orders(COrderList* pOut, COrder* pOrder, CWnd* pOwner);
    int SetCancelSeqNo(const CString& strSeqNo);
    int IsCancelSeqNo(const CString& strSeqNo) const;
    void RemoveAllCancelSeqNo();
    // Symbol functions (requests/DealMgrSendSymbol.cpp).
    CString GetTfxNID(const CString& strSymbol);
    static int IsInGroup(const CString& strSymbol, int nKind, const CString& strValue, const CString& strName);
    int IsSupportedTradeSymbolType(const CString& strTSID, int nSymbolType);
    int IsTibPsbProd(const CString& strSymbol);
    // Gives the trade center the send road's request preparation: the broker
    // rearrangement, sales ids, builders, account records and signing.
    void InstallSendPreparer();
    // Runs a send-road dialog modally as the running dialog (order reports reach it).
    int RunSendDialog(CDialog* pDlg) { return DoModalDlg(pDlg); }
    // Signing attempts of one request before the send gives up.
    enum : int { kMaxSignAttempts = 3 };

protected:
    int QOMRRearrangeOrder(COrderList* pOrders, AUTH_OPTION& eAction);
    int PEVRearrangeOrder(COrderList* pOrders, AUTH_OPTION& eAction);
    int QovRearrangeOrder(COrderList* pOrders, AUTH_OPTION& eAction);
    int HVRRearrangeOrder(COrderList* pOrders, AUTH_OPTION& eAction);
    int ROXURearrangeOrder(COrderList* pOrders, AUTH_OPTION& eAction);
    int PELORearrangeOrder(COrderList* pOrders, AUTH_OPTION& eAction);
    // SendOrder after the split: the checks, the prompts and the road.
    int SendCheckedOrders(COrderList& arrOrders, AUTH_OPTION eAction, int* pResult, CWnd* pNotify, CWnd* pResultWnd,
                          int bDirect);
    // The direct road: the trade center takes the list.
    int SendOrderDirect(COrderList& arrOrders, AUTH_OPTION eAction, CWnd* pNotify, CWnd* pResultWnd);
    // The market-order prompts of the checked road; 0 when the user cancelled.
    int AskMarketOrderOver50(COrderList& arrOrders, CWnd* pNotify);
    int AskFarCoolProd(COrderList& arrOrders, CWnd* pNotify);
    // The refusal of an order's price or quantity (markets::ValueCheck): the
    // send-road failure box with its reason and a log line; returns 0.
    int RefuseOrderValue(const markets::ValueCheck& check, const COrder& order, INT_PTR nIndex, CWnd* pOwner);
    // A send-road failure box: "下單錯誤 (%s)" with the text of nDetailID.
    void ShowSendError(UINT nDetailID, CWnd* pOwner, LPCSTR lpszTag = nullptr);
    // The day and session of each order as the trader last saw them (the
    // confirmation's texts), and the dating of the orders as they leave until
    // no day has moved since: the questions of DateLeavingOrders.
    struct ShownDay;
    int SettleLeavingDays(COrderList& arrOrders, std::vector<ShownDay>& shown, CWnd* pOwner);
public:

    // Statics of the last traded account (exported).
    static AccInfo accInfo;
    static VxsAccType nAccLastType;
    static CString strAccLastTradeID;
    static CString strAccLastTradeIDFutOpt;
    static CString strAccLastTradeIDHK;
    static CMapStringToString statBrokerID;

    // ---- intraday odd-lot hint and symbol ids (frame/DealMgrSymbols.cpp) ---------
    // Offers the service's intraday odd-lot hint, at most once a run.
    void ShowTT11Hint(CWnd* pParent);
    // The regular symbol of an all-day-trading symbol (mode 3, option strategies).
    int IsAllDayTradeSymbol(int nMode, const CString& strSymbol, CString& strRegular);
    CString GetSymbolFullID(CStockMgr2* pMgr, const CString& strSymbol, const CString& strExch, int32_t eType);
    CString GetSymbolFullID(const CString& strSymbol, const CString& strExch, int32_t eType);
    CString GetTradeSymbolName(const CString& strSymbol, int32_t eType);
    // Runs the hint's two-button announcement and returns the button that
    // closed it (1 the first); the announcement dialog unless a test sets another.
    using HintDialogRunner = int (*)(CWnd* pParent, int nWidth, int nHeight, const CString& strHtml,
                                     const CString& strButton1, const CString& strButton2);
    static HintDialogRunner s_pfnHintDialog;

    // ---- group orders (grouporder/DealMgrGroup.cpp) ------------------------------
    // Non-zero load: takes the user id (when not empty), reloads the user's
    // groups and checks them against the active service's accounts, giving that
    // check's result; zero: drops the groups, 1.
    int LoadGroupAccount(int bLoad, CString strUserID);
    // The groups as pseudo accounts for the order bar's account lists.
    void GetGroupList(CPtrArray* pArray);
    // Runs the group order settings dialog; 1 when the user ended it with OK and
    // the groups were saved.
    int SetGroupOrderSetting(CWnd* pParent);

    // ---- watch-list transfer (requests/DealMgrListUpDn.cpp) -------------------------
    // The cloud watch-list settings dialog for the user's six system lists, after
    // the risk warning unless the user has accepted it since the last arming
    // (EnableDeal(0) arms it again).
    void SymbolListUpDn(CWnd* pParent, CString strUserID, class CZARazeveListMgr* pListMgr);

    // ---- account queries, calendar page, margins and launchers (requests/DealMgrQuery.cpp,
    // requests/DealMgrMargin.cpp; the members that open a form's window beside that form:
    // orderbar/DealMgrQuotaWnd.cpp, orderbar/DealMgrCalendarWnd.cpp, keyboard/DealMgrQuickType.cpp) ----
    // The account's trading, margin-purchase and short-sale quota in a popup, or a message.
    void DoQueryAmountDlg(CWnd* pParent, AccInfo* pAcc);
    // The buying power of an overseas account in one currency (exact code); empty on any failure.
    CString GetHKBuyPower(AccInfo* pAcc, const CString& strUnused, const CString& strCurrency);
    // A stock's event calendar page (symbol CODE.EXCH) in the calendar popup.
    void DoCalendarDlg(CWnd* pParent, const CString& strSymbol);
    // The scheme and host of the data service's web site the calendar page comes from.
    void SetQDWebHost(const CString& strHost) { m_strQDWebHost = strHost; }
    const CString& GetQDWebHost() const { return m_strQDWebHost; }
    // The margin of one option leg; -1.0 when its key or parameter row is missing.
    double CalcOptionGM(CStockKey* pKey, NX_BS eBS, NX_PT ePT, double dPrice, double dQty);
    // The margin of a two-leg option strategy by the strategy class the legs form.
    double CalcOptionMGM(CStockKey* pKey1, CStockKey* pKey2, NX_BS eBS1, NX_BS eBS2, NX_PT ePT, double dPrice1,
                         double dPrice2, double dQty);
    // The net evaluation of a strategy object over pooled keys; 0.0 without an object.
    double CalcGuaranteeMoneyOptionM(CObject* pStrategy, const CString& strID1, NX_BS eBS1, const CString& strID2,
                                     NX_BS eBS2, double dNetPrice, int nQty, NX_PT ePT, const CString& strTarget);
    // The keyboard order test dialog, run modally; 1 whatever the user did.
    int QuickTypeTest(CWnd* pParent);
protected:
    // The warning texts for overseas orders entered outside trading hours, numbered.
    void GetHKPreOrderWaringMsg(COrderList& arrOrders, CStringArray& arrText);
    // The key of an option's underlying with a fresh quote (the caller deletes it), or null.
    CStockKey* GetTargetKey(CStockKey* pKey);
    CString m_strQDWebHost{"https://qds.vxtrade.example"};
public:

    // ---- two-leg pickers (requests/DealMgrPickers.cpp) ----
    // The futures spread picker: on OK with both legs picked, the legs' records
    // (the futures tree's) and values (buy flags); 1, else 0 with the outputs untouched.
    int SymbolDlgSearchFutureM(CWnd* pParent, SymbolInfo*& pLeg1, int& nValue1, SymbolInfo*& pLeg2, int& nValue2);
    // The option strategy picker: the legs with their buy flags, the strategy text
    // and side, and a new object of the legs' strategy class (the caller owns it);
    // 1 when the class was found, 0 otherwise (the leg, text and side outputs are
    // set once the dialog ended with OK and both legs).
    int SymbolDlgSearchOptionM(CWnd* pParent, SymbolInfo*& pLeg1, int& bBuy1, SymbolInfo*& pLeg2, int& bBuy2,
                               CString& strText, NX_BS& eSide, CObject*& pStrategy);

    // ---- forwarders to the trade utilities (frame/DealMgrForwarders.cpp) ----
    int GetStockQuotaData(StockQuotaData& rec);
    int GetStockEstCost(struct StockEst est, CString& strAmount, CString& strText2, CString& strText3, CString strXml);
    int CheckDisposalStock(COrder* pOrder, AUTH_OPTION eAction);
    int CheckDisposalStock2(COrder* pOrder, AUTH_OPTION eAction, CString& strText, int& nCount, DWORD dwFlags);
    int SymbolDlgSearchStock(CWnd* pParent, CPtrArray* pAccounts, CString& strSymbol, CString& strName);
    int SymbolDlgSearchFuture(CWnd* pParent, CPtrArray* pAccounts, CString& strSymbol, CString& strName);
    int SymbolDlgSearchOption(CWnd* pParent, CPtrArray* pAccounts, CString& strSymbol, CString& strName, int& nValue);
    double CalcGuaranteeMoneyFutures(const CString& strID, int bFlag, double dValue);
    double CalcGuaranteeMoneyFuturesM(const CString& strID, CString& strID1, CString& strID2, int bFlag, double dValue);
    double CalcGuaranteeMoneyOption(const CString& strID, const CString& strID2, NX_OFFSET eOffset, NX_BS eBS, NX_PT ePT,
                                    double d1, double d2);

    // ---- trade settings, main accounts, configuration sections, trade units and layout
    // (frame/DealMgrSettings.cpp, frame/DealMgrConfig*.cpp)
    int LoadSetting(CString strPath);
    int SaveSetting();
    int SaveTradeSetting();
    int SetMaintAcct(CWnd* pOwner);
    static CTradeColor oColor;
    CString GetConfigExtraXml(const CString& strTSID, const CString& strSection);
    int BuildFooterMap();
    int BuildFooterMap(const CString& strTSID);
    int BuildFooterMap(CTradeServiceDat* pDat);
    CFooterInfo* GetFooterInfo(const CString& strTSID, DWORD dwFooterID);
    DWORD GetFooterHeight(DWORD dwFooterID);
    DWORD GetFooterHeight(const CString& strTSID, DWORD dwFooterID);
    CString GetForceUpdate(DWORD dwFooterID);
    CString GetForceUpdate(const CString& strTSID, DWORD dwFooterID);
    double GetVersion(DWORD dwFooterID);
    double GetVersion(const CString& strTSID, DWORD dwFooterID);
    int GetFooter(const CString& strTSID, DWORD dwFooterID, CString& strUrl, CString& strText);
    int GetHtmlTextMessage(const CString& strTSID, DWORD dwFooterID, const CString& strName, CString& strUrl,
                           CString& strText, int& nHeight, int& nWidth);
    int GetHtmlTextMessage(const CString& strTSID, const CString& strSection, CString& strUrl, CString& strText,
                           int& nHeight, int& nWidth);
    int GetBrokerInfo(const CString& strTSID, CMapStringToString* pMap);
    int GetExtraConfig(const CString& strTSID, CMapStringToString* pMap);
    int GetViewSetting(const CString& strTSID, CMapWordToPtr* pMap);
    int GetMsgSpecialRefSetting(const CString& strTSID, CString& strMsgID, int& nKeyLen);
    CString GetHomeLayout(const CString& strTSID);
    int GetSupportCurrency(const CString& strTSID, CTypedPtrArray<CPtrArray, CCurrencyInfo*>& arr);
    int GetSupportExchange(const CString& strTSID, CTypedPtrArray<CPtrArray, CExchangeInfo*>& arr);
    int GetSupportMarket(const CString& strTSID, CTypedPtrArray<CPtrArray, CMarketInfo*>& arr);
    int GetSourceList(const CString& strTSID, CMapWordToPtr* pMap);
    int GetCloudeSymbolList(const CString& strTSID, CMapWordToPtr* pMap, bool bDirection);
    int GetRate(const CString& strTSID, const CString& strSection, CString& strText);
    void GetOffSetAry(NX_DEAL eDeal, CArray<NX_OFFSET, NX_OFFSET>& arrOffset, CStringArray& arrText);
    int DoGetActReportInfo(CXTPPropExchange* pPX, CActReportList& list);
    int GetActReportInfo(const CString& strTSID, CActReportList& list);
    int GetActReportInfoList(const CString& strTSID, CMapWordToPtr* pMap);
    int GetActionList(const CString& strTSID, CMap<int, int, CString, LPCTSTR>* pMap);
    int GetConfirmOption(NX_DEAL eDeal, int& nOption);
    int GetShowPwdOption(NX_DEAL eDeal, int& nOption);
    int GetCreditType();
    int GetPwdSetting(const CString& strTSID, int& nMin, int& nMax);
    int GetCASetting(const CString& strTSID, int& nDays);
    int GetTradeDefaultSetting(const CString& strTSID, TradeDefaultSetting& rec);
    int GetTradeDefault(TradeDefaultSetting& rec);
    int SetTradeDefault(TradeDefaultSetting rec);
    int UpdateTradeDefault(CString strTSID);
    int GetDefaultSimType(int nEnableSim);
    int IsTradeSimType(int nType);
    void SetTradeSimType(int nType) { m_nTradeSimType = nType; }
    int InitTradeBarType(const CString& strTSID);
    int32_t GetTradeBarType() const { return m_nTradeBarType; }
    int GetTradeBarSetting(const CString& strTSID, NX_DEAL eDeal, TradeBarSetting& rec);
    int GetTradeBarSeq(const CString& strTSID, CUIntArray* pSeq);
    int InitTaxAndFee();
    int InitTradeUnitSetting(const CString& strTSID);
    CTradeUnitConverter* GetTradeUnitConverter(const CString& strSymbolID);
    int UnitConvert(const CString& strSymbolID, const CString& strFrom, const CString& strTo, double dValue,
                    double& dResult);
    int TradeUnitConvertBig2Small(const CString& strSymbolID, double dValue, double& dResult);
protected:
    CString GetFooterText(DWORD dwFooterID);
    CString GetFooterText(const CString& strTSID, DWORD dwFooterID);
    int InitDefaultTradeSimType();
    int InitTradeBarSetting(const CString& strTSID);
    void ClaerTradeBarSetting() { m_arrTradeBarSetting.Clear(); }
    TradeDefaultSetting m_TradeDefault;
    int m_nTradeSimType = 0;
    int32_t m_nTradeBarType = 0;
    CTradeBarSettingArray m_arrTradeBarSetting;
    CString m_strTradeBarTSID;
    CTradeUnitMap m_mapTradeUnit{10};
    int m_bTradeUnitLoaded = 0;
    static int s_bTaxFeeSet;
    // Each service's data follows it: the converters of the services that are
    // not active wait here by TSID (upper-cased), so no pointer handed out
    // dangles; the fee and tax rules remember the TSID they are of.
    CString m_strTradeUnitTSID;
    std::map<CString, std::unique_ptr<CTradeUnitMap>> m_mapTradeUnitKept;
    static CString s_strTaxFeeTSID;
    static int s_bTaxFeeUsed;  // InitTaxAndFee was asked for: a change of service reads them again
    void SwitchTradeUnits(const CString& strTSID);
public:

protected:
    int DoModalDlg(CDialog* pDlg);
    int GetTDate(int nTT, VXS_TDATE& rec, const CString& strKey);
    // The account service's trading day of a date kind and product key at a
    // moment (seconds), looked up once a moment; null when it gives none.
    const VXS_TDATE* LookTDate(int nKind, const CString& strKey, std::time_t at);
    void InitActServiceMarketInfo();
    void ClearActServiceMarketInfo();
    int GetStockTypeInfo(NXP_ACCOUNT_INFO accInfo);
    void ClearStockType();

    // The hidden window, the host's main window, the library's own texts.
    BOOL CreateDealWindow(HWND hParent, UINT nID);
    void DestroyDealWindow();
    static CWnd* MainWindow();
    static CString LoadDealString(UINT nID, int nMax = 1023);
    // A message box owned by this window: the format of string nFormatID
    // filled with strDetail, or the string itself when it has no detail.
    int ShowDealMessage(UINT nFormatID, const CString& strDetail, UINT nType);
    void DealLog(LPCSTR lpszTag, LPCSTR lpszMessage);
    void OpenLog();
    // The folder of the host application's executable, without a separator at the end.
    static CString HostFolder();
    // The service's object as this manager keeps it (made on first use), for
    // a member that reads through it and lets go before it returns: no
    // reference of its own is taken. Null when there is none.
    ITSObject* KeptTSObject(const CString& strTSID);
    ITSObject* KeptTSObject();  // the active service's
    // Lets go of every kept service object.
    void ForgetTSObjects();
    // The active service's markets from its configuration.
    void ReadActServiceMarkets(const CString& strTSID);
    // What follows a change of the active service.
    void OnActServiceChanged();
    // Destroys and deletes the trusted-URL dialog when there is one.
    void DestroyTrustUrlDlg();

    int m_nTradeFilter = 1;
    int m_bProxyStarted = 0;
    CRequestTracker m_RequestTracker;
    CTradeCenter m_TradeCenter;
    CTypedPtrArray<CPtrArray, CTradeServiceDat*> m_arrTradeService;
    int m_nActService = -1;
    DealMgrParam m_Param;
    CTradePriceSetting* m_pTradeSetting = nullptr;
    CMainAcctMgr* m_pMainAcctMgr = nullptr;
    CGroupOrderStore* m_pGroupOrder = nullptr;
    IAccountMgr* m_pAccMgr = nullptr;
    ConnectState m_nConnState = 0;
    int m_nMsgState = 0;
    CPtrArray m_arrNotifyWnd;
    CString m_strPath;
    // One service object per TSID (upper-cased), so that with several trade
    // services each one's requests and configuration reach that service.
    std::map<CString, CComPtr<ITSObject>> m_mapTSObject;
    // The active service's object as the map above keeps it, once asked for:
    // null again when the active service or the kept objects change.
    ITSObject* m_pActTSObject = nullptr;
    CTypedPtrArray<CPtrArray, CMarketInfo*> m_arrActMarket;
    CString m_strCAErrorMsg;
    int m_bShowTT11Hint = 1;
    CWnd* m_pTrustUrlDlg = nullptr;  // the modeless trusted-URL dialog (a CTrustUrlDlg)
    // The running modal dialog, and the ones it interrupted (innermost last).
    CDialog* m_pRunningDlg = nullptr;
    std::vector<CDialog*> m_arrOuterDlg;
    CMap<int32_t, int32_t, CStockType*, CStockType*> m_mapStockType{10};
    CMapStringToString m_mapEmgStockBroker{10};
    CMapStringToString m_mapBrokerName{10};
    CMapStringToString m_mapCancelSeqNo{10};
    CMapStringToString m_mapFixToQuote{10};
    CMapStringToString m_mapQuoteToFix{10};
    CMapStringToString m_mapSalesID{10};
    CWnd* m_pParent = nullptr;
    bool m_bProxyRunning = false;  // started by this manager and not stopped yet
    // The trading days the account service gave, each for its service, date
    // kind, product key and moment (the second), and the process's time zone
    // (its time values are local midnights): a send dates every order of a
    // list, and those of one market share one answer. A moment that moves on
    // looks again, so no day outlives the second it was given for.
    struct TDateLook {
        CString tsid, key;
        int kind = -1;
        std::time_t at = 0;
        long zoneWest = 0;
        int zoneDaylight = 0;
        const char* zoneNames[2] = {nullptr, nullptr};
        VXS_TDATE rec{};
        bool Is(int nKind, const CString& strKey, std::time_t t, const CString& strTSID) const
        {
            return at == t && kind == nKind && zoneWest == ::timezone && zoneDaylight == ::daylight &&
                   zoneNames[0] == ::tzname[0] && zoneNames[1] == ::tzname[1] && key == strKey && tsid == strTSID;
        }
    };
    std::array<TDateLook, 6> m_arrTDateLook;
    size_t m_nNextTDateLook = 0;
    size_t m_nLastTDateLook = 0;  // the one looked up last
    // The active service's TSID, or an empty text when none is active.
    const CString& ActTSIDRef() const
    {
        static const CString kNone;
        const CTradeServiceDat* svc = m_nActService >= 0 && m_nActService < m_arrTradeService.GetSize()
                                          ? m_arrTradeService.GetAt(m_nActService)
                                          : nullptr;
        return svc ? svc->GetTSID() : kNone;
    }
};

// ---- send pipeline: the sell-first re-send (requests/DealMgrSendSpecial.cpp) ------
// Called with the answer of a send: re-sends each refused cash sell of an
// account that may sell first as a sell-first order, once, after the user's
// reconfirmation. 0 without an answer or service object, or when refused.
int ResendOrdersAsOT16(CWnd* pWnd, CDealMgr::COrderList& arrOrders, CComPtr<ITSResult> spResult, int bClose);
