// CDealMgr lifetime (construction, Init, Term, destruction) and the trade
// services: records, the active service, service and configuration objects,
// support bits and connection state.
#include "frame/DealMgr.h"

#include "frame/MainAcctMgr.h"
#include "frame/TradePriceSetting.h"
#include "grouporder/GroupOrderStore.h"
#include "nxproxy/NXObj.h"
#include "win/Big5.h"
#include "win/WinApi.h"

namespace {
CString TsidKey(const CString& tsid)
{
    return CString(vx::big5::ToUpper(tsid.GetString()));
}
}  // namespace

AccInfo CDealMgr::accInfo = [] {
    AccInfo a;
    a.Clear();
    return a;
}();
VxsAccType CDealMgr::nAccLastType = 1;
CString CDealMgr::strAccLastTradeID;
CString CDealMgr::strAccLastTradeIDFutOpt;
CString CDealMgr::strAccLastTradeIDHK;
CMapStringToString CDealMgr::statBrokerID{10};

CDealMgr::CDealMgr() = default;

CDealMgr::~CDealMgr()
{
    m_arrNotifyWnd.RemoveAll();
    delete m_pTradeSetting;
    m_pTradeSetting = nullptr;
    delete m_pGroupOrder;
    m_pGroupOrder = nullptr;
    delete m_pMainAcctMgr;
    m_pMainAcctMgr = nullptr;
    DestroyTrustUrlDlg();
    ClearActServiceMarketInfo();
    ClearStockType();
    ForgetTSObjects();
    // The trade-service records are deleted by Term (ClearTS); a manager that
    // was never terminated still frees them here rather than leak them.
    ClearTS();
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyDealWindow();
}

int CDealMgr::Init(CWnd* pParent, UINT nID, LPCSTR lpszConfig, int bProxyStarted)
{
    m_bProxyStarted = bProxyStarted;
    OpenLog();

    if (pParent && !::IsWindow(pParent->GetSafeHwnd())) return 0;
    if (!pParent) pParent = MainWindow();
    m_pParent = pParent;

    // A second Init (after a failed one) keeps the window and the proxy it has.
    if (!m_hWnd || !::IsWindow(m_hWnd)) {
        if (!CreateDealWindow(pParent ? pParent->GetSafeHwnd() : nullptr, nID)) return 0;
    }

    if (!m_bProxyStarted && !m_bProxyRunning) {
        if (!lpszConfig || !*lpszConfig) return 0;
        if (!NXPInit(m_hWnd, lpszConfig, 0)) return 0;
        m_bProxyRunning = true;
        ForgetTSObjects();  // objects of an earlier proxy run are not asked again
    }

    if (!m_RequestTracker.Init(m_hWnd, 1)) return 0;
    if (!m_TradeCenter.Init(this, CTradeCenter::kWindowID)) return 0;
    InstallSendPreparer();  // the direct road's requests are built by the send road

    ClearTS();  // a second Init reads the services again instead of adding them twice
    int count = NXPGetTSCount();
    for (int i = 0; i < count; ++i) {
        NXP_TSINFO info{};
        if (!NXPGetTSInfo(i, &info)) continue;
        info.szTSID[sizeof info.szTSID - 1] = 0;
        CString tsid(info.szTSID);
        auto* rec = new CTradeServiceDat(tsid);
        rec->m_strExeName = FindTradeExeName(tsid);
        m_arrTradeService.Add(rec);
        InitTradeBarType(tsid);  // each service overwrites it: the last one decides
    }
    if (m_arrTradeService.GetSize() == 0) return 0;

    // The settings get their per-deal-type entries when LoadSetting runs.
    if (!m_pTradeSetting) m_pTradeSetting = new CTradePriceSetting;
    if (!m_pGroupOrder) m_pGroupOrder = new CGroupOrderStore(this);
    if (!m_pMainAcctMgr) m_pMainAcctMgr = new CMainAcctMgr;

    // No service is active yet: these find no TSID and keep their values.
    InitActServiceMarketInfo();
    InitDefaultTradeSimType();
    ClearStockType();
    return 1;
}

int CDealMgr::Term()
{
    m_RequestTracker.Fini();
    SaveSetting();
    m_arrNotifyWnd.RemoveAll();
    ClaerTradeBarSetting();
    ClearTS();
    // The service objects belong to this run of the proxy: one started again
    // (by the host or by a later Init) hands out new ones for its services.
    ForgetTSObjects();
    if (!m_bProxyStarted && m_bProxyRunning) {
        NXPFini();
        m_bProxyRunning = false;
    }
    m_TradeCenter.Term();
    DestroyTrustUrlDlg();
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyDealWindow();
    return 1;
}

// ---- trade services ------------------------------------------------------------

CTradeServiceDat* CDealMgr::GetTradeService(int nIndex) const
{
    if (nIndex < 0 || nIndex >= GetTradeServiceCount()) return nullptr;
    return m_arrTradeService.GetAt(nIndex);
}

CTradeServiceDat* CDealMgr::GetTradeService(const CString& strTSID) const
{
    return GetTradeService(TSID2Index(strTSID));
}

CTradeServiceDat* CDealMgr::GetTradeService() const
{
    return GetTradeService(m_nActService);
}

int CDealMgr::TSID2Index(const CString& strTSID) const
{
    for (int i = 0; i < GetTradeServiceCount(); ++i) {
        CTradeServiceDat* rec = m_arrTradeService.GetAt(i);
        if (rec && rec->TSID().CompareNoCase(strTSID) == 0) return i;
    }
    return -1;
}

CString CDealMgr::Index2TSID(LONG nIndex) const
{
    CTradeServiceDat* rec = GetTradeService(static_cast<int>(nIndex));
    return rec ? rec->TSID() : CString();
}

CString CDealMgr::GetActServiceTSID() const
{
    return Index2TSID(m_nActService);
}

int CDealMgr::SetActService(LONG nIndex)
{
    if (nIndex < 0 || nIndex >= GetTradeServiceCount()) return 0;
    m_nActService = static_cast<int>(nIndex);
    m_pActTSObject = nullptr;
    OnActServiceChanged();
    return 1;
}

int CDealMgr::SetActService(const CString& strTSID)
{
    return SetActService(static_cast<LONG>(TSID2Index(strTSID)));
}

void CDealMgr::ClearTS()
{
    for (INT_PTR i = 0; i < m_arrTradeService.GetSize(); ++i) {
        CTradeServiceDat* rec = m_arrTradeService.GetAt(i);
        if (!rec) continue;
        rec->m_mapFooter.Clear();
        delete rec;
    }
    m_arrTradeService.SetSize(0);
    m_pActTSObject = nullptr;  // the active index may name another service next
}

CComPtr<ITSObject> CDealMgr::GetTSObject(const CString& strTSID)
{
    return KeptTSObject(strTSID);
}

ITSObject* CDealMgr::KeptTSObject(const CString& strTSID)
{
    // The keys are TSIDs in capitals: a TSID given so (as the services name
    // theirs) is a key already, and finds its object without one made for it.
    if (auto it = m_mapTSObject.find(strTSID); it != m_mapTSObject.end() && it->second) return it->second;
    CString key = TsidKey(strTSID);
    auto it = m_mapTSObject.find(key);
    if (it != m_mapTSObject.end() && it->second) return it->second;
    if (strTSID.IsEmpty()) return nullptr;

    CComPtr<ITSObject> obj;
    ITSObject* raw = nullptr;
    if (NXPGetTSObject(strTSID, &raw, m_RequestTracker.GetNotifyParam())) {
        obj.Attach(raw);
        if (!obj) {
            // Handed over later through the tracker's notify record.
            int status = 0;
            if (m_RequestTracker.Wait(nullptr, 120, &status) && status == 0) {
                ITSObject* got = nullptr;
                if (m_RequestTracker.TakeTSObject(&got)) obj.Attach(got);
            }
        }
    }
    if (!obj) return nullptr;  // an empty answer is asked again next time
    CComPtr<ITSObject>& kept = m_mapTSObject[key];
    kept = obj;
    return kept;
}

CComPtr<ITSObject> CDealMgr::GetTSObject(LONG nIndex)
{
    return GetTSObject(Index2TSID(nIndex));
}

CComPtr<ITSObject> CDealMgr::GetTSObject()
{
    return KeptTSObject();
}

ITSObject* CDealMgr::KeptTSObject()
{
    // Asked for every order sent: the active service's object is looked up
    // once, not by its TSID again for every order.
    if (m_pActTSObject) return m_pActTSObject;
    static const CString kNone;
    const CTradeServiceDat* rec = GetTradeService(m_nActService);
    m_pActTSObject = KeptTSObject(rec ? rec->GetTSID() : kNone);
    return m_pActTSObject;
}

void CDealMgr::ForgetTSObjects()
{
    m_pActTSObject = nullptr;
    m_mapTSObject.clear();
}

CComPtr<ITSConfig> CDealMgr::GetConfigObject(const CString& strTSID)
{
    CComPtr<ITSConfig> config;
    CComPtr<ITSObject> obj = GetTSObject(strTSID);
    if (obj) obj->GetConfig(&config);
    return config;
}

CComPtr<ITSConfig> CDealMgr::GetConfigObject(LONG nIndex)
{
    return GetConfigObject(Index2TSID(nIndex));
}

CComPtr<ITSConfig> CDealMgr::GetConfigObject()
{
    return GetConfigObject(GetActServiceTSID());
}

DWORD CDealMgr::GetSupportTrade(const CString& strTSID)
{
    CComPtr<ITSConfig> config = GetConfigObject(strTSID);
    if (!config) return 0;
    DWORD bits = 0;
    if (!NXGetTSServiceType(strTSID, &bits)) bits = 0;
    return bits;
}

DWORD CDealMgr::GetAccountSupportTrade(int nIndex) const
{
    CTradeServiceDat* rec = GetTradeService(nIndex);
    return rec ? rec->AccountSupportTrade() : 0;
}

DWORD CDealMgr::GetAccountSupportTrade(const CString& strTSID) const
{
    return GetAccountSupportTrade(TSID2Index(strTSID));
}

DWORD CDealMgr::GetAccountSupportTrade() const
{
    return GetAccountSupportTrade(m_nActService);
}

CString CDealMgr::FindTradeExeName(const CString& strTSID) const
{
    // Entries "TSID:executable" in string ids 50580..50599; the first empty id ends the list.
    for (UINT id = 50580; id <= 50599; ++id) {
        CString text = LoadDealString(id, 128);
        if (text.IsEmpty()) break;
        int colon = text.Find(':');
        if (colon < 0) continue;
        if (text.Left(colon).CompareNoCase(strTSID) == 0) return text.Mid(colon + 1);
    }
    return CString();
}

CString CDealMgr::GetTradeExe(LONG nIndex) const
{
    CTradeServiceDat* rec = GetTradeService(static_cast<int>(nIndex));
    return rec ? rec->m_strExeName : CString();
}

CString CDealMgr::GetTradeExe(const CString& strTSID) const
{
    return GetTradeExe(static_cast<LONG>(TSID2Index(strTSID)));
}

CString CDealMgr::GetTradeExe() const
{
    return GetTradeExe(static_cast<LONG>(m_nActService));
}

ConnectState CDealMgr::TradeConnState(const CString& strTSID)
{
    int state = 0;
    CComPtr<ITSObject> obj = GetTSObject(strTSID);
    if (obj) obj->GetConnState(&state);
    return state;
}

ConnectState CDealMgr::TradeConnState(LONG nIndex)
{
    return TradeConnState(Index2TSID(nIndex));
}

ConnectState CDealMgr::TradeConnState()
{
    if (m_nActService < 0) return 0;
    return TradeConnState(GetActServiceTSID());
}

int CDealMgr::IsTradeLogin(const CString& strTSID, VxsAccType nAccType)
{
    if (TradeConnState(strTSID) == 0) return 0;
    CComPtr<ITSObject> obj = GetTSObject(strTSID);
    if (!obj) return 0;
    AccInfo rec;
    rec.Clear();
    int answer = 0;
    int count = obj->GetAccountCount();
    for (int i = 0; i < count; ++i) {
        if (obj->GetAccount(i, &rec) && rec.nType == nAccType) answer = 1;
    }
    return answer;
}
