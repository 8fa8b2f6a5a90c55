// The simulated symbol table and symbol-list library.
#include "zarazeve/ZARazeve.h"

#include "msxml/XmlText.h"
#include "qdproxy/QDSim.h"
#include "win/AtomicFile.h"
#include "win/Big5.h"
#include "win/Path.h"
#include "win/Module.h"


#include <algorithm>
#include <cstring>

namespace {

namespace fld = vx::qds::fld;
// Answers symbol, group and watch-list queries from the stores of vx::qds, and joins two legs into
// one combination id. Symbol look-ups and both merges resolve their ids through FindAny, so a
// symbol id and a trade id are interchangeable there. Group handles are plain pointers to the
// store's Group records, which callers pass back as parent or group. System lists are flagged
// watch lists found by position, so the readers, UpdateSystemList and the backup work on the same
// records. UpdateSystemList changes the store alone; BackupSymbolList must be called to write the
// file.
int g_listUICalls = 0;

// Tries the symbol id first and then scans the trade ids, which must match exactly, case included.
// Null and empty ids give null. The result points into the store and is not the caller's to free.
const vx::qds::Instrument* FindAny(const char* id) {
    if (!id || !*id) return nullptr;
    if (const auto* in = vx::qds::Find(id)) return in;
    for (auto& in : vx::qds::Instruments()) {
        if (in->tradeId == id) return in.get();
    }
    return nullptr;
}

// Copies at most size - 1 bytes, which keeps room for the terminator: the 17-byte szName takes 16.
// The size must be at least 1, since size - 1 is unsigned and would wrap at 0.
void Put(char* dst, size_t size, const std::string& s) {
    size_t n = vx::big5::SafePrefixLen(s, size - 1);
    std::memcpy(dst, s.data(), n);
    dst[n] = 0;
}

// The list is rebuilt in store order on each call, so an index given to GetGroupInfo is a position
// among the groups of this type and parent, not in the whole store.
std::vector<const vx::qds::Group*> Children(int type, ZAGroupHandle parent) {
    std::vector<const vx::qds::Group*> v;
    for (auto& g : vx::qds::Groups()) {
        if (g->type == type && g->parent == static_cast<vx::qds::Group*>(parent)) v.push_back(g.get());
    }
    return v;
}

}  // namespace

// On FALSE `out` keeps its old value, so the result has to be tested before `out` is read.
BOOL CSymbolTableMgr::LookUpSymbolGetInt(int field, const char* id, const char*, int& out) const {
    const auto* in = FindAny(id);
    if (!in) return FALSE;
    switch (field) {
        case fld::SymbolType: out = in->symbolType; return TRUE;
        case fld::SubType: out = in->subType; return TRUE;
        case fld::Lot: out = in->lot; return TRUE;
        case fld::MinOnly: out = in->minOnly; return TRUE;
        case fld::TableUp:
        case fld::TableDown: {
            int f = field == fld::TableUp ? fld::Up : fld::Down;
            auto it = in->quote.find(f);
            // A missing limit still counts as found: without a positive limitPct or a quote for
            // the side, `out` is 0 and the result TRUE.
            out = (in->limitPct > 0 && it != in->quote.end()) ? it->second : 0;
            return TRUE;
        }
        case fld::RefText: {
            auto it = in->quote.find(fld::Ref);
            out = it == in->quote.end() ? 0 : it->second;
            return TRUE;
        }
        case fld::Expiry: out = in->expiry; return TRUE;
        default: return FALSE;
    }
}

BOOL CSymbolTableMgr::LookUpSymbolGetValue(int field, const char* id, const char* key2, int& out) const {
    return LookUpSymbolGetInt(field, id, key2, out);
}

BOOL CSymbolTableMgr::LookUpSymbolGetString(int field, const char* id, const char*, CString& out) const {
    const auto* in = FindAny(id);
    if (!in) return FALSE;
    switch (field) {
        case 1: out = in->id.c_str(); return TRUE;
        case fld::Name: out = in->name.c_str(); return TRUE;
        // An empty currency reports FALSE although the symbol was found, and `out` has been
        // overwritten with the empty text by then.
        case fld::Currency: out = in->currency.c_str(); return !in->currency.empty();
        case 176: out = in->tradeId.c_str(); return TRUE;
        case fld::Product: out = in->product.c_str(); return TRUE;
        default: break;
    }
    auto it = in->text.find(field);
    if (it == in->text.end()) return FALSE;
    out = it->second.c_str();
    return TRUE;
}

BOOL CSymbolTableMgr::LookUpNameGetSymbolID(const char* name, CString& out) const {
    if (!name || !*name) return FALSE;
    std::string n = vx::big5::ToUpper(name);
    for (auto& in : vx::qds::Instruments()) {
        // Trade id and id match without regard to case, the name only exactly. The first hit in
        // store order wins, and the caller gets the symbol id whichever of the three matched.
        if (vx::big5::ToUpper(in->tradeId) == n || vx::big5::ToUpper(in->id) == n || in->name == name) {
            out = in->id.c_str();
            return TRUE;
        }
    }
    return FALSE;
}

long CZARazeveListMgr::GetTradeLotSize(const char* id, int) {
    const auto* in = FindAny(id);
    return in ? in->lot : 0;
}

long CZARazeveListMgr::GetTradeLotSize(const char* id, CSymbolTableMgr*, int deal) { return GetTradeLotSize(id, deal); }

int CZARazeveListMgr::GetGroupCount(int type, ZAGroupHandle parent) const {
    return static_cast<int>(Children(type, parent).size());
}

BOOL CZARazeveListMgr::GetGroupInfo(int type, ZAGroupHandle parent, int index, GroupInfo* out) const {
    auto v = Children(type, parent);
    if (!out || index < 0 || index >= static_cast<int>(v.size())) return FALSE;
    std::memset(out, 0, sizeof *out);
    out->wGroupType = static_cast<WORD>(v[static_cast<size_t>(index)]->type);
    Put(out->szName, sizeof out->szName, v[static_cast<size_t>(index)]->name);
    Put(out->szText, sizeof out->szText, v[static_cast<size_t>(index)]->text);
    out->dwValue = v[static_cast<size_t>(index)]->value;
    return TRUE;
}

// Searches the groups of the type at every level, whatever their parent, and returns the first
// whose name matches without case.
ZAGroupHandle CZARazeveListMgr::GetGroupHandle(int type, const char* name) const {
    if (!name) return nullptr;
    for (auto& g : vx::qds::Groups()) {
        if (g->type == type && vx::big5::CompareNoCase(g->name, name) == 0) return g.get();
    }
    return nullptr;
}

int CZARazeveListMgr::GetGroupSymbolCount(ZAGroupHandle group) const {
    return group ? static_cast<int>(static_cast<vx::qds::Group*>(group)->symbols.size()) : 0;
}

// The record lives in m_symbol and the next successful call overwrites it, so a caller comparing
// two symbols must copy the first one.
const SymbolInfo* CZARazeveListMgr::GetGroupSymbolInfo(ZAGroupHandle group, int index) {
    if (!group) return nullptr;
    auto* g = static_cast<vx::qds::Group*>(group);
    if (index < 0 || index >= static_cast<int>(g->symbols.size())) return nullptr;
    if (!QDGetSymbolInfo(g->symbols[static_cast<size_t>(index)].c_str(), &m_symbol)) return nullptr;
    return &m_symbol;
}

int CZARazeveListMgr::GetZARazeveListCount(int kind) const {
    return kind == 1 ? static_cast<int>(vx::qds::WatchLists().size()) : 0;
}

BOOL CZARazeveListMgr::GetZARazeveListInfo(int index, ZAListInfo* out, int kind) const {
    auto& w = vx::qds::WatchLists();
    if (kind != 1 || !out || index < 0 || index >= static_cast<int>(w.size())) return FALSE;
    std::memset(out, 0, sizeof *out);
    out->nListID = w[static_cast<size_t>(index)].id;
    Put(out->szName, sizeof out->szName, w[static_cast<size_t>(index)].name);
    return TRUE;
}

BOOL CZARazeveListMgr::IsSystemList(int listId, int kind) const {
    if (kind != 1) return FALSE;
    for (auto& l : vx::qds::WatchLists()) {
        if (l.id == listId) return l.system ? TRUE : FALSE;
    }
    return FALSE;
}

// Unlike the look-ups by key, this leaves `ids` as it was when the kind or list is unknown.
BOOL CZARazeveListMgr::GetSymbolListIDs(int kind, int listId, CString& ids, void*) const {
    if (kind != 1) return FALSE;
    for (auto& l : vx::qds::WatchLists()) {
        if (l.id == listId) {
            ids = l.ids.c_str();
            return TRUE;
        }
    }
    return FALSE;
}

int CZARazeveListMgr::DoSymbolListUI(CZARazeveListMgr* mgr, CSymbolTableMgr*, HWND) {
    if (!mgr) return 0;
    ++g_listUICalls;
    return 1;
}

int CZARazeveListMgr::SymbolListUICalls() { return g_listUICalls; }

// ---- the six system lists and their backup ---------------------------------------------
namespace {

constexpr const char* kBackupFileName = "SymbolListBackup.xml";

// System list n (1..6) of the key, 0 for any other text.
int SystemListNumber(const char* key)
{
    if (!key) return 0;
    for (int n = 1; n <= CZARazeveListMgr::kSystemListCount; ++n) {
        if (CZARazeveListMgr::SystemListKey(n).CompareNoCase(key) == 0) return n;
    }
    return 0;
}

// The n-th watch list marked as a system list, null when there are fewer.
vx::qds::WatchList* SystemList(int n)
{
    int seen = 0;
    for (auto& l : vx::qds::WatchLists()) {
        // Lists without the system flag are not counted: with flags no, yes, no, yes, number 2 is
        // the fourth list. Number 0, which SystemListNumber gives for an unknown key, matches
        // nothing because the count starts at 1.
        if (l.system && ++seen == n) return &l;
    }
    return nullptr;
}

// A text of the system list of the key (kind 1 only) into `out`; "" and FALSE
// without such a list.
BOOL SystemListText(const char* key, int kind, std::string vx::qds::WatchList::*text, CString& out)
{
    out.Empty();
    const vx::qds::WatchList* l = kind == 1 ? SystemList(SystemListNumber(key)) : nullptr;
    if (!l) return FALSE;
    out = (l->*text).c_str();
    return TRUE;
}

std::string LibraryFolder()
{
    // The address of a function of this library serves to find the library's own folder, rather
    // than that of the host program.
    const std::string folder = vx::FolderOfAddress(reinterpret_cast<const void*>(&SystemListNumber));
    return folder.empty() ? "." : folder;
}

}  // namespace

CString CZARazeveListMgr::SystemListKey(int n)
{
    CString key;
    key.Format("ZKSYSLIST%d", n);
    return key;
}

BOOL CZARazeveListMgr::GetSymoblIDList(const char* key, CString& ids, int kind) const
{
    return SystemListText(key, kind, &vx::qds::WatchList::ids, ids);
}

BOOL CZARazeveListMgr::GetZARazeveListName(const char* key, CString& name, int kind) const
{
    return SystemListText(key, kind, &vx::qds::WatchList::name, name);
}

BOOL CZARazeveListMgr::UpdateSystemList(const CMapStringToString* ids, const CMapStringToString* names)
{
    if (!ids || !names) return FALSE;
    // The ascending order matters: when list n is missing, lists 1 to n - 1 already exist, so the
    // one appended at the end becomes exactly the n-th system list.
    for (int n = 1; n <= kSystemListCount; ++n) {
        const CString key = SystemListKey(n);
        CString text, name;
        ids->Lookup(key, text);
        const bool named = names->Lookup(key, name) != FALSE;
        vx::qds::WatchList* l = SystemList(n);
        if (!l) {
            auto& all = vx::qds::WatchLists();
            int id = 1;
            // The new id is one above the highest in use, user lists included: ids 1 and 4 give 5,
            // and an empty store gives 1.
            for (auto& w : all) id = std::max(id, w.id + 1);
            all.push_back({id, std::string(), true, std::string()});
            // Taken after push_back, since growing the container may move its elements.
            l = &all.back();
        }
        l->ids = text.GetString();
        if (named) l->name = name.GetString();
    }
    return TRUE;
}

CString CZARazeveListMgr::GetBackSymbolListPath() const
{
    std::string folder = m_strBackupFolder.IsEmpty() ? vx::path::Join(LibraryFolder(), "User/Data")
                                                     : std::string(m_strBackupFolder.GetString());
    return CString(vx::path::Join(folder, kBackupFileName).c_str());
}

BOOL CZARazeveListMgr::BackupSymbolList()
{
    m_strBackupError.Empty();
    std::string xml = "<?xml version=\"1.0\" encoding=\"big5\" ?>\n<Result>\n\t<SymbolList>\n";
    for (int n = 1; n <= kSystemListCount; ++n) {
        // A missing list is written with an empty name and value, so the file has six entries
        // either way.
        const vx::qds::WatchList* l = SystemList(n);
        xml += "\t\t<List ID=\"" + std::string(SystemListKey(n).GetString()) + "\" Name=\"" +
               vx::xml::EscapeText(l ? l->name : std::string()) + "\" Value=\"" + vx::xml::EscapeText(l ? l->ids : std::string()) + "\"/>\n";
    }
    xml += "\t</SymbolList>\n</Result>\n";
    const std::string path = GetBackSymbolListPath().GetString();
    std::string error;
    // When the folders cannot be made the write is not tried and `error` stays empty, which is how
    // the message below tells the two failures apart.
    if (!vx::path::CreateFolders(vx::path::Folder(path)) || !vx::WriteFileAtomically(path, xml, &error)) {
        m_strBackupError.Format("%s: %s", path.c_str(), error.empty() ? "the folder cannot be made" : error.c_str());
        return FALSE;
    }
    return TRUE;
}

// ---- id merging ------------------------------------------------------------------------
namespace {
// Keeps an instrument with its side, so that swapping two legs into order moves both together.
struct Leg {
    const vx::qds::Instrument* in;
    int bs;
};
}  // namespace

BOOL COptFutID::MergeID2(const char* id1, int bs1, const char* id2, int bs2, int, CSymbolTableMgr*, CString& out,
                         int& outBs) {
    m_nError = 0;
    Leg a{FindAny(id1), bs1}, b{FindAny(id2), bs2};
    if (!a.in || !b.in) return m_nError = 1, FALSE;
    if (a.in->product != b.in->product) return m_nError = 2, FALSE;
    // Comparing records rather than texts also catches one instrument given once by symbol id and
    // once by trade id.
    if (a.in == b.in) return m_nError = 3, FALSE;
    if (a.in->symbolType != 9 || b.in->symbolType != 9) return m_nError = 4, FALSE;
    // Sorts by expiry, then by the number that follows the product code in the trade id. Expiry
    // 202701 and digits 18000 give 20270118000; expiry decides as long as that number stays below
    // 100000. Equal keys keep the caller's order.
    auto key = [](const Leg& l) {
        return l.in->expiry * 100000LL + std::atoll(l.in->tradeId.c_str() + l.in->product.size());
    };
    if (key(b) < key(a)) std::swap(a, b);
    out = (a.in->tradeId + ":" + b.in->tradeId).c_str();
    outBs = a.bs;
    return TRUE;
}

BOOL COptFutID::MergeFuturID(const char* id1, int bs1, const char* id2, int bs2, CString& out, int& outBs) {
    m_nError = 0;
    Leg a{FindAny(id1), bs1}, b{FindAny(id2), bs2};
    if (!a.in || !b.in) return m_nError = 1, FALSE;
    if (a.in->product != b.in->product) return m_nError = 2, FALSE;
    if (a.in == b.in) return m_nError = 3, FALSE;
    // The legs of a spread must have opposite sides; MergeID2 makes no such demand.
    if (a.in->symbolType != 6 || b.in->symbolType != 6 || a.in->subType != 1 || b.in->subType != 1 ||
        a.bs == b.bs)
        return m_nError = 4, FALSE;
    if (b.in->expiry < a.in->expiry) std::swap(a, b);
    // The far leg drops its product code, so TXFA7 and TXFB7 of product TXF give TXFA7/B7. This
    // relies on the trade id beginning with the product code.
    out = (a.in->tradeId + "/" + b.in->tradeId.substr(a.in->product.size())).c_str();
    outBs = b.bs;  // the spread's side is the far month's
    return TRUE;
}
