// CStockMgr2: the module's single contact with the quote and symbol data service
// and the account service. It is a hidden child window (a CWnd the host creates
// with Create) that both services post their notices to; its message map sends
// them to the handlers, which update the shared stock-key pool and the
// instrument data and relay every notice synchronously to the windows
// registered with it (mask 1 gets everything; bits 4 and 8 select WM_USER+150
// and WM_USER+355).
//
// The relay is safe against receivers that register or unregister while it
// sends: it walks a snapshot of the records and skips those removed meanwhile;
// records are freed only when no relay is running.
#pragma once

#include "order/FutOptSymbol.h"
#include "ridavuv/StockKey.h"
#include "ridavuv/StockkeyPool.h"
#include "win/Collections.h"
#include "win/String.h"
#include "win/WinTypes.h"
#include "win/Wnd.h"
#include "zarazeve/ZARazeve.h"

#include <boost/shared_ptr.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CStockMgr2;
class CXTPPropExchangeXMLNode;

CStockMgr2* StockMgr();  // the library's one instance (defined by the library entry)

// Messages of the relay.
#define WM_STOCKMGR_QDS (0x0400 + 100)
#define WM_STOCKMGR_VXS (0x0400 + 110)
#define WM_STOCKMGR_MSG (0x0400 + 120)
#define WM_STOCKMGR_NX (0x0400 + 150)
#define WM_STOCKMGR_SEND (0x0400 + 355)
#define WM_STOCKMGR_CMD (0x0400 + 311)  // wParam -6: a product tree was rebuilt (lParam 5 or 10)

using ConnectState = int32_t;

// A notify record: the mask, then the window (pointer-sized here).
class CStockMgrNHR {
public:
    CStockMgrNHR(int mask, HWND wnd) : m_nMask(mask), m_hWnd(wnd) {}
    virtual ~CStockMgrNHR() = default;
    int32_t m_nMask;
    HWND m_hWnd;
    bool m_bRemoved = false;  // unregistered while a relay was running
};

// The host's notice record (item at 72, text at 76).
#pragma pack(push, 1)
struct AppNotifyParam {
    BYTE head[72];
    int32_t nItem;
    char szText[436];
};
#pragma pack(pop)
static_assert(sizeof(AppNotifyParam) == 512 && offsetof(AppNotifyParam, nItem) == 72);

// Extended attributes of a symbol: Type, V1 .. V4, read from the compact
// element <Ext Type=".." V1=".." .../> (missing or unreadable ones empty).
struct ExtendAttrInfo {
    CString Type, V1, V2, V3, V4;
};
void LoadExtAttrXml(ExtendAttrInfo& info, const char* text);

// The six symbol-dialog XML roots (StockRoot, EmergeRoot, FutureRoot,
// OptionRoot, OptionMRoot, StockHKRoot), from the first Init to Fini.
void CreateXmlRoots();
void FreeXmlRoots();
CXTPPropExchangeXMLNode* GetXmlRoot(int deal);

// Information data 12 as lines "V1 V2 V3 V4 V5", one per Item of
// <Result><Data><Item V1=".." .../>...</Data></Result>; text that is not
// XML gives no lines.
class CInfoData12Parser : public CStringArray {
public:
    explicit CInfoData12Parser(const char* xml);
    explicit CInfoData12Parser(const CString& xml);
};

class CStockMgr2 : public CWnd {
public:
    CStockMgr2();
    ~CStockMgr2() override;

    // ---- lifetime and relay ----
    // The hidden child window: no title, WS_CHILD only, an empty rectangle.
    // 0 when the window already exists (a second one would orphan the first).
    int Create(CWnd* parent, UINT id);  // the host's form
    int Create(HWND parent, UINT id);
    int Init(const CString& appId, const CString& vxsConfig, const CString& qdsConfig, int startedElsewhere,
             CZARazeveListMgr* listMgr);
    void Fini();
    int AddNotifyWnd(HWND wnd, int mask);
    int RemoveNotifyWnd(HWND wnd);
    ConnectState GetConnectState() const { return m_nConnectState; }
    int CheckVXSIsLogin();
    CString GetAppID() const { return m_strAppID; }
    long GetVxsID() const { return m_nVxsID; }
    CZARazeveListMgr* GetZARazeveListMgr() const { return m_pListMgr; }
    long OnAppNotify(AppNotifyParam* param);
    // The message handlers (the message map calls them; tests may too).
    long OnQDSDataNotify(WPARAM wParam, LPARAM lParam);
    long OnVXSDataNotify(WPARAM wParam, LPARAM lParam);
    long OnMsgNotify(WPARAM wParam, LPARAM lParam);
    long OnNXMsgNotify(WPARAM wParam, LPARAM lParam);
    long OnSendMessage(WPARAM wParam, LPARAM lParam);
    int GetNotifyWndCount() const;

    // ---- instrument data ----
    int GetNewStockKey(const char* id, CStockKey** out, int flags, bool quote);
    int AddPoolStockKey(const char* id, int flag);
    CStockKey* GetPoolStockKey(const char* id);
    int DelPoolStockKey(CStockKey* key);
    int DelPoolStockKey(const char* id);
    int RenewPoolStockKey(const char* id);
    void ReclaimPoolStockKey();
    void ClearPoolStockKey();
    bool SetStcokkeykeep(const char* id, bool keep);
    boost::shared_ptr<CStockKey> AddThreadUseStockkey(const std::string& id);
    bool RemoveThreadUseStockkey(const std::string& id);
    long StockKeyRefCount(CStockKey* key);
    static long GetStockKeyRefCount(CStockKey* key);

    int GetProdLotSize(CStockKey* key, long& lot, int& minOnly, const char* id);
    int GetProdUpDowmLimit(CStockKey* key, long& up, long& down, int& fromTable, const char* id);
    static long FindNearestPrice(long price, CStockKey* key);
    static double FindNearestPrice(double price, CStockKey* key);
    static double GetPriceNow(CStockKey* key, CString* text, const char* id, int alternate);
    static double GetPriceNow(const char* id, CString* text);
    static long GetDecimalBase(CStockKey* key, int decimals);
    static double StkFieldDouble(CStockKey* key, int field);
    static double Str2Dbl(const char* s);
    // Whole calendar days from the quote server's date to the expiry date
    // (field 183), plus bInOptionTrade: the same in every time zone.
    static int RemainDay(CStockKey* key);
    // The time left to expiry in days, with its fraction: RemainDay before
    // the expiry day; on it the day's count runs down with the expiring
    // contract's last session (08:45 to 13:30 on the server's clock) to 0 at
    // its close; 0 once the contract has expired or without dates.
    static double RemainTime(CStockKey* key);
    static double GetRisklessRData();
    static double GetOptionDPS(const char* product, int a, int b);
    int GetRelationIDs(const CString& id, int relationType, CStringArray* out);
    int GetRelationIDs(CStockKey* key, int relationType, CStringArray* out);
    void CreateFarCoolProdMap(int unused, int mode);
    int IsCoolProdID(CStrikeMonth* entry);
    int IsFarCoolProd(const CString& id, int deal);
    static int BuildInfoData();
    static void ClearInfoData();
    // Reads an information data 12 line "word int int word word". Words longer
    // than 15 characters make the line unreadable (skipped and logged under `where`).
    static bool ScanInfoData12Line(const char* line, CString& w1, int& n2, int& n3, CString& w4, CString& w5,
                                   const char* where);
    CSymbolTableMgr* GetSymbolTableMgr();
    int DoSymbolListUI(HWND owner);

    // ---- class-wide data ----
    static CMapStringToString mapInfodata;
    static CFutOptSymbolArray arrOption;
    static CFutOptSymbolArray arrFutures;
    static int bInOptionTrade;

    // The log of the manager ("where", "tag", "message" at a level): the
    // library's log manager, unless a sink is set (tests read the lines there).
    using LogSink = std::function<void(int level, const char* where, const char* tag, const char* msg)>;
    static void SetLogSink(LogSink sink);
    static void WriteLog(int level, const char* where, const char* tag, const char* msg);

protected:
    long SendNotifyWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, int cls);
    CString GetUserDataFolder();

    DECLARE_MESSAGE_MAP()

private:
    bool RebuildInfoData(const char* where, const char* tag);
    bool RebuildTree(CFutOptSymbolArray& tree, int kind, const char* where, const char* tag, bool clean);
    void PurgeRemoved();

    std::vector<CStockMgrNHR*> m_arrNotifyWnd;  // registration order; owned
    int m_nRelayDepth = 0;                      // relays running (nested sends)
    CZARazeveListMgr* m_pListMgr = nullptr;
    CStockkeyPoolMgr m_pool;
    CString m_strAppID;
    int32_t m_nVxsID = -1;
    int32_t m_bStartedElsewhere = 0;
    CMap<CString, LPCTSTR, int, int> m_mapFarCool;
    ConnectState m_nConnectState = 0;
};
