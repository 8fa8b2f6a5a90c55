// The stock manager's lifetime, window, registry and notice relay.
#include "order/StockMgr2.h"

#include "frame/LibEntry.h"
#include "vxutil/VxLogMgr.h"

#include "qdproxy/QDProxy.h"
#include "vxsproxy/VXSProxy.h"
#include "win/WinApi.h"
#include "win/Wnd.h"
#include "xtp/XTPPropExchange.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <exception>


// The two trees below are refreshed from this map, so a notice that changes the data rebuilds the
// map first and the trees after it.
CMapStringToString CStockMgr2::mapInfodata;
CFutOptSymbolArray CStockMgr2::arrOption;
CFutOptSymbolArray CStockMgr2::arrFutures;
int CStockMgr2::bInOptionTrade = 1;

namespace {

// A function-local static is built on first use, so a sink can be set or a line logged before any
// manager exists.
CStockMgr2::LogSink& Sink() {
    static CStockMgr2::LogSink sink;
    return sink;
}

// Reads "%d %s" from a notice text bounded by its field: the number, then a
// word of at most 63 characters (a longer word is cut, never overflowed).
bool ReadStateText(const char* text, size_t size, int& state) {
    // One byte more than AppNotifyParam::szText, so a field filled to its end without a zero still
    // becomes a terminated string.
    char buf[437] = {};
    std::memcpy(buf, text, std::min(size, sizeof buf - 1));
    char word[64] = {};
    // The number alone is enough: "3 Ready" and "3" both give 3. When no number can be read, state
    // is left untouched.
    return std::sscanf(buf, "%d %63s", &state, word) >= 1;
}

}  // namespace

CStockMgr2::CStockMgr2() { m_mapFarCool.InitHashTable(17); }

// The manager must not be destroyed from inside a relay: the records are deleted here whatever
// m_nRelayDepth says, while SendNotifyWndMsg would still read them. Fini is the call that allows
// for a running relay.
CStockMgr2::~CStockMgr2() {
    // Fini has deleted the records; whatever is left (no Fini) goes too.
    for (auto* r : m_arrNotifyWnd) delete r;
    m_arrNotifyWnd.clear();
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

// An empty sink switches the output back to the library's log manager.
void CStockMgr2::SetLogSink(LogSink sink) { Sink() = std::move(sink); }

void CStockMgr2::WriteLog(int level, const char* where, const char* tag, const char* msg) {
    if (Sink()) {
        Sink()(level, where, tag, msg);
    } else {
        // With neither a sink nor a log manager the line is dropped.
        if (CVxLogMgr* log = LogMgr()) log->WriteLog(level, where, tag, msg);
    }
}

// WM_STOCKMGR_CMD has no entry because this window only sends it, from RebuildTree.
BEGIN_MESSAGE_MAP(CStockMgr2, CWnd)
    ON_MESSAGE(WM_STOCKMGR_QDS, OnQDSDataNotify)
    ON_MESSAGE(WM_STOCKMGR_VXS, OnVXSDataNotify)
    ON_MESSAGE(WM_STOCKMGR_MSG, OnMsgNotify)
    ON_MESSAGE(WM_STOCKMGR_NX, OnNXMsgNotify)
    ON_MESSAGE(WM_STOCKMGR_SEND, OnSendMessage)
END_MESSAGE_MAP()

int CStockMgr2::Create(CWnd* parent, UINT id) { return Create(parent ? parent->GetSafeHwnd() : nullptr, id); }

int CStockMgr2::Create(HWND parent, UINT id) {
    if (m_hWnd && ::IsWindow(m_hWnd)) return 0;
    // For a child window the menu argument carries the control id, hence the cast of a number to
    // HMENU.
    return CWnd::CreateEx(0, nullptr, "", WS_CHILD, 0, 0, 0, 0, parent,
                          reinterpret_cast<HMENU>(static_cast<uintptr_t>(id)))
               ? 1
               : 0;
}

int CStockMgr2::Init(const CString& appId, const CString& vxsConfig, const CString& qdsConfig, int startedElsewhere,
                     CZARazeveListMgr* listMgr) {
    m_bStartedElsewhere = startedElsewhere;
    // The window has to exist before Init, because its handle is what the services started below
    // are given for their notices.
    if (!m_hWnd || !::IsWindow(m_hWnd) || !listMgr) return 0;
    m_pListMgr = listMgr;
    if (appId.IsEmpty()) return 0;
    m_strAppID = appId;
    // Only the side that started the services fills these tables and closes them again. Fini tests
    // the same flag, so it must keep its value between the two calls.
    if (!startedElsewhere) {
        if (vxsConfig.IsEmpty() || !VXSPInit(m_hWnd, 0, vxsConfig)) return 0;
        if (qdsConfig.IsEmpty() || !QDSInit(m_hWnd, 0, m_strAppID, qdsConfig, 1)) return 0;
        CStockAttr::SetSpreadInfo();
        CStockKey::SetExchInfo();
        CStockKey::SetSymbolTypeInfo();
        CStockKey::AddInfoData(2);
    }
    CStockKey::AddInfoData(12);
    m_nVxsID = VXSGetNewID(m_strAppID);
    if (!VXSRegister(m_strAppID, m_nVxsID)) return 0;
    CreateXmlRoots();
    m_pool.Init(m_strAppID);
    WriteLog(64, "CStockMgr2", "Init", "Start");
    mapInfodata.RemoveAll();
    BuildInfoData();
    return 1;
}

// Teardown frees the tables in the reverse of the order Init filled them, then closes the
// services, and destroys the window last because the services were given its handle.
void CStockMgr2::Fini() {
    FreeXmlRoots();
    m_pool.ClearPoolStockKey();
    // The marked records are freed by PurgeRemoved once the outermost relay returns, so the
    // manager has to outlive that call.
    if (m_nRelayDepth > 0) {
        // Called from inside a relay: the walk still reads the records.
        for (auto* r : m_arrNotifyWnd) r->m_bRemoved = true;
    } else {
        for (auto* r : m_arrNotifyWnd) delete r;
        m_arrNotifyWnd.clear();
    }
    riDavuvFini();
    CStockKey::RemoveInfoData(12);
    if (!m_bStartedElsewhere) {
        CStockKey::RemoveInfoData(2);
        CStockKey::FreeSymbolTypeInfo();
        CStockKey::FreeExchInfo();
        CStockAttr::FreeSpreadInfo();
        VXSPFini();
        QDSFini();
    }
    m_pListMgr = nullptr;
    if (m_hWnd && ::IsWindow(m_hWnd)) DestroyWindow();
}

// A window has at most one live record. A second call returns 0 and keeps the first mask, so
// changing a mask takes a removal first. A record marked as removed does not count, which lets a
// window register again during a relay.
int CStockMgr2::AddNotifyWnd(HWND wnd, int mask) {
    for (auto* r : m_arrNotifyWnd) {
        if (r && !r->m_bRemoved && r->m_hWnd == wnd) return 0;
    }
    m_arrNotifyWnd.push_back(new CStockMgrNHR(mask, wnd));
    return 1;
}

int CStockMgr2::RemoveNotifyWnd(HWND wnd) {
    for (size_t i = 0; i < m_arrNotifyWnd.size(); ++i) {
        CStockMgrNHR* r = m_arrNotifyWnd[i];
        if (!r || r->m_bRemoved || r->m_hWnd != wnd) continue;
        // Erasing here would shift later records under a running walk and make it miss one, so the
        // record is only marked.
        if (m_nRelayDepth > 0) {
            r->m_bRemoved = true;  // freed when the outermost relay ends
        } else {
            delete r;
            m_arrNotifyWnd.erase(m_arrNotifyWnd.begin() + static_cast<std::ptrdiff_t>(i));
        }
        return 1;
    }
    return 0;
}

int CStockMgr2::GetNotifyWndCount() const {
    return static_cast<int>(std::count_if(m_arrNotifyWnd.begin(), m_arrNotifyWnd.end(),
                                          [](const CStockMgrNHR* r) { return r && !r->m_bRemoved; }));
}

// Call this only with no relay running. remove_if tests each element exactly once, so each marked
// record is deleted once; the erase then drops the leftover slots without touching what they
// pointed to.
void CStockMgr2::PurgeRemoved() {
    auto it = std::remove_if(m_arrNotifyWnd.begin(), m_arrNotifyWnd.end(), [](CStockMgrNHR* r) {
        if (r && r->m_bRemoved) {
            delete r;
            return true;
        }
        return r == nullptr;
    });
    m_arrNotifyWnd.erase(it, m_arrNotifyWnd.end());
}

// The return value is 1 whatever the receivers answer. Calls may nest, since a receiver can cause
// another notice while handling this one.
long CStockMgr2::SendNotifyWndMsg(UINT msg, WPARAM wParam, LPARAM lParam, int cls) {
    // The walk covers the records registered when it starts: a window that
    // registers meanwhile gets the next notice, one that unregisters is skipped
    // from then on, and no record is freed while any walk runs.
    const size_t n = m_arrNotifyWnd.size();
    ++m_nRelayDepth;
    // The walk goes by index because a receiver that registers makes the vector grow, which may
    // move its storage and would break an iterator.
    for (size_t i = 0; i < n && i < m_arrNotifyWnd.size(); ++i) {
        CStockMgrNHR* r = m_arrNotifyWnd[i];
        if (!r || r->m_bRemoved) continue;
        // The mask must share a bit with cls or be exactly 1. Mask 4 gets class 4 alone, mask 1
        // gets every class, but mask 5 gets classes 1 and 4 and misses 8, because it is no longer
        // equal to 1.
        if (!(r->m_nMask & cls) && r->m_nMask != 1) continue;
        // A window destroyed without unregistering is passed over; its record stays until it is
        // removed.
        if (!r->m_hWnd || !::IsWindow(r->m_hWnd)) continue;
        ::SendMessageA(r->m_hWnd, msg, wParam, lParam);
    }
    if (--m_nRelayDepth == 0) PurgeRemoved();
    return 1;
}

long CStockMgr2::OnMsgNotify(WPARAM wParam, LPARAM lParam) { return SendNotifyWndMsg(WM_STOCKMGR_MSG, wParam, lParam, 1); }
long CStockMgr2::OnNXMsgNotify(WPARAM wParam, LPARAM lParam) { return SendNotifyWndMsg(WM_STOCKMGR_NX, wParam, lParam, 4); }
long CStockMgr2::OnSendMessage(WPARAM wParam, LPARAM lParam) { return SendNotifyWndMsg(WM_STOCKMGR_SEND, wParam, lParam, 8); }

int CStockMgr2::CheckVXSIsLogin() { return VXSIsLogin(); }

// Item 18 carries the connection state as the number at the start of its text. Other items are
// ignored, and nothing is relayed from here.
long CStockMgr2::OnAppNotify(AppNotifyParam* param) {
    int state = 0;
    if (param && param->nItem == 18 && ReadStateText(param->szText, sizeof param->szText, state)) m_nConnectState = state;
    return 1;
}

long CStockMgr2::OnVXSDataNotify(WPARAM wParam, LPARAM lParam) {
    const int code = static_cast<int>(wParam);
    VXS_NOTIFY body{};
    // The flag decides what lParam means: the address of a finished record when the services were
    // started elsewhere, otherwise a value that VXSGetNotify turns into one.
    if (m_bStartedElsewhere) {
        if (!lParam) return 0;
        std::memcpy(&body, reinterpret_cast<const void*>(lParam), sizeof body);
    } else {
        // Starting at -1 keeps a fetch that delivers nothing from matching an ordinary code; on a
        // mismatch the notice is dropped and not relayed.
        int got = -1;
        VXSGetNotify(lParam, &body, &got);
        if (got != code) return 0;
    }
    int state = 0;
    if (code == 3 && body.nItem == 18 && ReadStateText(body.szText, sizeof body.szText, state)) m_nConnectState = state;
    // Receivers get the address of this local copy, which is valid only while the message is being
    // handled. That holds because the relay uses SendMessage; a receiver that needs the data later
    // must copy it.
    return SendNotifyWndMsg(WM_STOCKMGR_VXS, static_cast<WPARAM>(code), reinterpret_cast<LPARAM>(&body), 1);
}

// Exceptions end here, so a failed rebuild is logged and the notice that caused it still reaches
// the windows.
bool CStockMgr2::RebuildInfoData(const char* where, const char* tag) {
    try {
        ClearInfoData();
        BuildInfoData();
        return true;
    } catch (const std::exception&) {
        WriteLog(64, where, tag, "Fail");
    } catch (...) {
        WriteLog(64, where, tag, "Fail");
    }
    return false;
}

// The tree is refreshed from mapInfodata, so RebuildInfoData has to run first. With clean set the
// old content is dropped beforehand; only code 1 refreshes on top of it.
bool CStockMgr2::RebuildTree(CFutOptSymbolArray& tree, int kind, const char* where, const char* tag, bool clean) {
    try {
        if (clean) tree.Clean();
        tree.Refresh(&mapInfodata);
        // Sent only after Refresh has succeeded, and before the caller relays the notice itself:
        // the windows learn of the new tree first.
        SendNotifyWndMsg(WM_STOCKMGR_CMD, static_cast<WPARAM>(-6), kind, 1);
        return true;
    } catch (...) {
        WriteLog(64, where, tag, "Fail");
    }
    return false;
}

long CStockMgr2::OnQDSDataNotify(WPARAM wParam, LPARAM lParam) {
    const int code = static_cast<int>(static_cast<intptr_t>(wParam));
    // These two codes go out with lParam untouched, without a record being fetched or copied.
    if (code == 32 || code == 34) return SendNotifyWndMsg(WM_STOCKMGR_QDS, wParam, lParam, 1);

    QDS_NOTIFY body{};
    if (m_bStartedElsewhere) {
        if (!lParam) return 0;
        std::memcpy(&body, reinterpret_cast<const void*>(lParam), sizeof body);
    } else {
        int got = -1;
        QDGetNotify(lParam, &body, &got, code);
        if (got != code) return 0;
    }
    WORD kind = 0;
    // The same leading bytes mean different things by code: a 16-bit kind here, a 32-bit number
    // for code 2, a symbol id for codes 3 to 6. memcpy reads them without relying on alignment.
    std::memcpy(&kind, body.data, 2);
    // An id may fill all 20 bytes without a zero, so the terminator is added in a 21st.
    auto symbolId = [&](char (&id)[21]) {
        std::memcpy(id, body.data, 20);
        id[20] = 0;
    };
    const char* const kWhere = "CStockMgr2::OnQDSDataNotify";
    // The manager's own data is brought up to date first and the relay comes last, so a receiver
    // that asks the manager during the notice finds the new state. Codes without a case are
    // relayed too.
    switch (code) {
        case 1:
            m_pool.DoQDSDataNotify(code, &body);
            if (kind == 3) {
                const char* w = "CStockMgr2::OnQDSDataNotify QDS_ExchChange";
                RebuildInfoData(w, "ClearInfoData  BuildInfoData");
                RebuildTree(arrOption, 5, w, "arrOption", false);
                RebuildTree(arrFutures, 10, w, "arrFutures", false);
            }
            break;
        case 2: {
            int32_t v = 0;
            std::memcpy(&v, body.data, 4);
            // A leading number of 0 keeps the notice from the pool, but the windows still get it.
            if (v != 0) m_pool.DoQDSDataNotify(code, &body);
            break;
        }
        case 3:
        case 4:
        case 5:
        case 6: {
            // For code 3 an empty id means there is no key to look up.
            if (code == 3 && body.data[0] == 0) break;
            char id[21];
            symbolId(id);
            // The lookup can come back null; then no key is updated and the notice is still
            // relayed.
            if (CStockKey* key = GetPoolStockKey(id)) key->OnQDSDataNotify(code, &body);
            break;
        }
        case 11:
            CStockKey::SetInfoData(kind);
            WriteLog(64, kWhere, "$QDS_InfoDataChange", "Start");
            // SetInfoData gets every kind, but the map and the trees are rebuilt for kind 12
            // alone.
            if (kind == 12) {
                const char* w = "CStockMgr2::OnQDSDataNotify QDS_InfoDataChange";
                RebuildInfoData(w, "ClearInfoData BuildInfoData");
                RebuildTree(arrOption, 5, w, "arrOption", true);
                RebuildTree(arrFutures, 10, w, "arrFutures", true);
            }
            break;
        case 13:
        case 14: {
            WriteLog(64, kWhere, code == 13 ? "$QDS_GropTypeChange" : "$QDS_GroupChange", "Start");
            const char* base = code == 13 ? "CStockMgr2::OnQDSDataNotify QDS_GropTypeChange"
                                          : "CStockMgr2::OnQDSDataNotify QDS_GroupChange";
            char name[383] = {};
            // The group name follows the two bytes of kind. One byte less than the buffer is
            // copied, so the zero from its initialisation ends the text.
            std::memcpy(name, body.data + 2, sizeof name - 1);
            // Kind 5 belongs to the option tree and 10 to the futures tree. Code 13 rebuilds the
            // tree whatever the name; code 14 does so only when the named group is the one the
            // tree holds.
            if (kind == 5 && (code == 13 || vx::big5::CompareNoCase(name, arrOption.m_GroupInfo.szName) == 0)) {
                CString w = CString(base) + " $GType_OPT";
                RebuildInfoData(w, "ClearInfoData BuildInfoData");
                RebuildTree(arrOption, 5, w, "arrOption", true);
            } else if (kind == 10 && (code == 13 || vx::big5::CompareNoCase(name, arrFutures.m_GroupInfo.szName) == 0)) {
                CString w = CString(base) + " $GType_TFX";
                RebuildInfoData(w, "ClearInfoData BuildInfoData");
                RebuildTree(arrFutures, 10, w, "arrFutures", true);
            }
            break;
        }
        case 15:
            CStockAttr::SetSpreadInfo();
            break;
        case 36:
            if (kind == 3) {
                const char* w = "CStockMgr2::OnQDSDataNotify QDS_ExchChangeEnd";
                WriteLog(64, w, "$QDS_ExchChangeEnd", "Start");
                RebuildInfoData(w, "ClearInfoData  BuildInfoData");
                RebuildTree(arrOption, 5, w, "arrOption", true);
                RebuildTree(arrFutures, 10, w, "arrFutures", true);
                WriteLog(64, w, "$QDS_ExchChangeEnd", "End");
            }
            break;
        default:
            break;
    }
    return SendNotifyWndMsg(WM_STOCKMGR_QDS, wParam, reinterpret_cast<LPARAM>(&body), 1);
}

CString CStockMgr2::GetUserDataFolder() {
    // The folder of the host's executable, then User/Data.
    char path[MAX_PATH + 1] = {};
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // Without a module path the result is "./User/Data", relative to the current directory.
    CString dir = n > 0 ? CString(path, static_cast<int>(n)) : CString(".");
    int slash = dir.ReverseFind('/');
    // The cut drops the slash as well, since the text added below brings its own: "/a/b/host"
    // gives "/a/b/User/Data".
    if (slash >= 0) dir = dir.Left(slash);
    return dir + "/User/Data";
}
