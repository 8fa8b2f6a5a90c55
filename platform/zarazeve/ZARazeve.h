// The symbol table and symbol-list library: the host's symbol groups (the
// futures and options products by group type), table look-ups of a symbol's
// fields (lot size, limits, reference price ...), trading lot sizes, the
// merging of two legs' trade ids into one combination id, and watch lists.
// Simulated over the data service's instrument store.
#pragma once

#include "qdproxy/QDProxy.h"
#include "win/Map.h"
#include "win/String.h"

#include <cstddef>

#pragma pack(push, 1)
// A symbol group record.
struct GroupInfo {
    WORD wGroupType;   // 0
    char szName[17];   // 2: at most 16 characters
    char szText[49];   // 19: at most 48 characters
    DWORD dwValue;     // 68
};
static_assert(sizeof(GroupInfo) == 72 && offsetof(GroupInfo, szName) == 2 && offsetof(GroupInfo, szText) == 19 &&
              offsetof(GroupInfo, dwValue) == 68);

// A watch list of GetZARazeveListInfo.
struct ZAListInfo {
    int32_t nListID;
    char szName[64];
};
#pragma pack(pop)

using ZAGroupHandle = void*;

class CSymbolTableMgr {
public:
    // Field look-ups of a symbol id (or its trade id): 110 symbol type, 111 sub
    // type, 186 lot, 187 minimum-only flag, 170/171 daily limits (scaled), 179
    // reference price (scaled as a value, text as a string), 1 id, 2 name,
    // 81 currency, 176 trade id, 184 product code. Non-zero when found.
    BOOL LookUpSymbolGetInt(int field, const char* id, const char* key2, int& out) const;
    BOOL LookUpSymbolGetValue(int field, const char* id, const char* key2, int& out) const;
    BOOL LookUpSymbolGetString(int field, const char* id, const char* key2, CString& out) const;
    BOOL LookUpNameGetSymbolID(const char* name, CString& out) const;
};

class CZARazeveListMgr {
public:
    CZARazeveListMgr() = default;
    virtual ~CZARazeveListMgr() = default;

    CSymbolTableMgr* GetSymbolTableMgr() { return &m_table; }

    // Trading lot size of a symbol; deal 99 any market. 1 for an unknown symbol
    // in the deal forms, 0 when the symbol is not known at all.
    static long GetTradeLotSize(const char* id, int deal);
    static long GetTradeLotSize(const char* id, CSymbolTableMgr* table, int deal);

    // Symbol groups by type (5 options products, 10 futures products); a null
    // parent is the top level.
    int GetGroupCount(int type, ZAGroupHandle parent) const;
    BOOL GetGroupInfo(int type, ZAGroupHandle parent, int index, GroupInfo* out) const;
    ZAGroupHandle GetGroupHandle(int type, const char* name) const;
    int GetGroupSymbolCount(ZAGroupHandle group) const;
    const SymbolInfo* GetGroupSymbolInfo(ZAGroupHandle group, int index);

    // Watch lists of a kind (1: the user's lists).
    int GetZARazeveListCount(int kind) const;
    BOOL GetZARazeveListInfo(int index, ZAListInfo* out, int kind) const;
    BOOL IsSystemList(int listId, int kind) const;
    BOOL GetSymbolListIDs(int kind, int listId, CString& ids, void* reserved) const;

    // The six system lists, known by their keys "ZKSYSLIST1" to "ZKSYSLIST6"
    // (compared without case): system list n is the n-th watch list marked as a
    // system list. Kind 1 only; FALSE (out text empty) for another key.
    static constexpr int kSystemListCount = 6;
    static CString SystemListKey(int n);  // "ZKSYSLIST<n>"
    BOOL GetSymoblIDList(const char* key, CString& ids, int kind) const;
    BOOL GetZARazeveListName(const char* key, CString& name, int kind) const;
    // Replaces the six system lists from two maps keyed by list key: a list gets
    // the ids under its key (empty when absent) and the name under its key (its
    // own name when absent); a system list that does not exist yet is made.
    // FALSE with a null map.
    BOOL UpdateSystemList(const CMapStringToString* ids, const CMapStringToString* names);
    // Saves the six system lists to the backup file (replacing it whole, or not
    // at all): <Result><SymbolList><List ID= Name= Value=/>... in Big5.
    BOOL BackupSymbolList();
    // The backup file's path: SymbolListBackup.xml in the backup folder (the
    // folder User/Data beside this library unless SetBackupFolder chose one).
    CString GetBackSymbolListPath() const;
    void SetBackupFolder(const char* folder) { m_strBackupFolder = folder ? folder : ""; }
    // Why the last BackupSymbolList failed (empty after a success).
    CString GetLastBackupError() const { return m_strBackupError; }

    // The symbol-list dialog. Headless here: it counts the calls and returns 1.
    static int DoSymbolListUI(CZARazeveListMgr* mgr, CSymbolTableMgr* table, HWND owner);
    static int SymbolListUICalls();

private:
    CSymbolTableMgr m_table;
    SymbolInfo m_symbol{};  // the record GetGroupSymbolInfo hands out
    CString m_strBackupFolder;
    CString m_strBackupError;
};

// Merges the trade ids of two legs into one combination id. m_nError holds the
// reason of the last refusal (0 none, 1 a leg empty, 2 products differ, 3 the
// same leg twice, 4 not a valid pair).
class COptFutID {
public:
    int m_nError = 0;
    // Options strategy: two options of one product. The id is
    // "<leg1>:<leg2>" with legs ordered by month then strike; side is the
    // side of the first leg after ordering. Non-zero on success.
    BOOL MergeID2(const char* id1, int bs1, const char* id2, int bs2, int flag, CSymbolTableMgr* table,
                  CString& out, int& outBs);
    // Futures spread: two months of one futures product, "<near>/<far month>"
    // (TAIFEX form TXFA7/B7); buying the spread buys the far month.
    BOOL MergeFuturID(const char* id1, int bs1, const char* id2, int bs2, CString& out, int& outBs);
};
