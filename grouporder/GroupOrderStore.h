// Group orders: a user's named groups of his own trading accounts, each with an
// allocation method. One order placed on a group is sent as one order per member
// account (GroupOrderSplit.h).
//
// CGroupOrderStore, owned by the deal manager, keeps the groups in memory,
// reads and writes them as GroupOrder.xml in the user's data folder
// (<host folder>/User/Data/<user id>), checks their members against the
// accounts of the active trade service, offers each group to the order bar as a
// pseudo account whose key is "GRPACC_<serial>", and tells the expansion which
// accounts, with which quantities, stand behind such a key.
#pragma once

#include "nxproxy/NXPRecords.h"
#include "win/Collections.h"
#include "win/String.h"

#include <map>

class CAccVector;
class CDealMgr;

// Allocation methods of a group.
enum GroupAllocType : int {
    GROUP_ALLOC_EQUAL = 0,         // every member gets the order's quantity
    GROUP_ALLOC_PROPORTIONAL = 1,  // every member gets its figure times the quantity
    GROUP_ALLOC_SEQUENTIAL = 2,    // members filled in turn up to figure x lot
    GROUP_ALLOC_UNSET = 3,         // a constructed group before its creator sets one
};

// The key of every group pseudo account starts with this text.
inline constexpr const char* kGroupAccKeyPrefix = "GRPACC_";
// Serials run 0..kGroupSerialCount-1.
inline constexpr int kGroupSerialCount = 1000;

// One member account of a group.
class CGroupOrderData
{
public:
    CGroupOrderData() = default;
    CGroupOrderData(const CString& strAccUI, const CString& strAccID, int nVol, int nAccType)
        : m_nVol(nVol), m_strAccUI(strAccUI), m_strAccID(strAccID), m_nAccType(nAccType) {}

    int GetVol() const { return m_nVol; }
    void SetVol(int n) { m_nVol = n; }
    const CString& GetAccUI() const { return m_strAccUI; }
    void SetAccUI(const CString& s) { m_strAccUI = s; }
    const CString& GetAccID() const { return m_strAccID; }
    void SetAccID(const CString& s) { m_strAccID = s; }
    int GetAccType() const { return m_nAccType; }
    void SetAccType(int n) { m_nAccType = n; }

private:
    int m_nVol = 1;        // not used by the equal method; multiplier; lots
    CString m_strAccUI;    // display text in the active service; empty when unknown
    CString m_strAccID;
    int m_nAccType = 0;    // VxsAccType: 1 stock, 2 futures and options, 3 overseas
};

// One group: its members (owned) and its allocation method, serial and key.
class CGroupOrderGroup
{
public:
    CGroupOrderGroup() = default;
    // Copies the valid flag, the allocation type and the members (deeply); the
    // serial and key are given anew when the copy is inserted.
    CGroupOrderGroup(const CGroupOrderGroup& other);
    CGroupOrderGroup& operator=(const CGroupOrderGroup&) = delete;
    ~CGroupOrderGroup();

    // 0 and nothing added when a member with this display text exists (or, for a
    // member not known to the active service, with this account id); else 1.
    int AddMember(const CString& strAccUI, const CString& strAccID, int nVol, int nAccType);
    // Takes over the array's members (replacing and deleting the old ones) when
    // it is not empty: 1; else 0 and nothing changes.
    int SetMembers(const CPtrArray& arrMembers);
    // The member pointers, still owned by the group.
    void GetMembers(CPtrArray& arrMembers) const;
    // Removes (and deletes) the first member with this display text: 1; else 0.
    int RemoveMember(const CString& strAccUI);
    INT_PTR GetMemberCount() const { return m_arrMember.GetSize(); }
    CGroupOrderData* GetMember(INT_PTR i) const { return m_arrMember.GetAt(i); }
    CGroupOrderData* FindMember(const CString& strAccUI) const;

    int IsValid() const { return m_bValid; }
    void SetValid(int b) { m_bValid = b; }
    int GetAllocType() const { return m_nAllocType; }
    void SetAllocType(int n) { m_nAllocType = n; }
    int GetSerial() const { return m_nSerial; }
    // Sets the serial and rebuilds the group account key from it.
    void SetSerial(int n);
    const CString& GetGroupKey() const { return m_strKey; }
    void SetGroupKey(const CString& s) { m_strKey = s; }

private:
    int m_bValid = 1;
    CTypedPtrArray<CPtrArray, CGroupOrderData*> m_arrMember;
    int m_nAllocType = GROUP_ALLOC_UNSET;
    CString m_strKey;
    int m_nSerial = 0;
};

// An account behind a group account key, with the member's quantity figure.
// Made by the store, freed by the caller.
struct GroupAccountPair {
    AccInfo* pAcc;
    int nVol;
};

class CGroupOrderStore
{
public:
    // Groups by name, in unsigned byte order of the (Big5) names.
    using GroupMap = std::map<CString, CGroupOrderGroup*>;

    // The deal manager whose active service's accounts the store checks against;
    // null: the library's deal manager.
    explicit CGroupOrderStore(CDealMgr* pDealMgr = nullptr);
    virtual ~CGroupOrderStore();
    CGroupOrderStore(const CGroupOrderStore&) = delete;
    CGroupOrderStore& operator=(const CGroupOrderStore&) = delete;

    // ---- the file ----------------------------------------------------------------
    // Adds the groups of GroupOrder.xml for the user id (the caller clears first).
    // A missing or broken file adds nothing and is left as it is. 1 when the file
    // was read (even without groups for this user), 0 otherwise.
    int Load();
    // Writes every group to GroupOrder.xml, replacing the old file only once the
    // new one is whole. 1 written; 0 when the user id is refused, the folder
    // cannot be made or the write failed (the old file then stays as it was;
    // GetLastError() says why).
    int Save();
    // Clear, then Load.
    int Reload();
    void Clear();
    // Why the last Load or Save failed (Big5); empty after a success.
    const CString& GetLastError() const { return m_strLastError; }
    // The last Load found GroupOrder.xml but could not read it. The next Save
    // first keeps the unreadable file's bytes as GroupOrder.xml.bad.
    bool IsFileBroken() const { return m_bFileBroken; }

    // ---- the user --------------------------------------------------------------
    const CString& GetUserID() const { return m_strLoginID; }
    void SetUserID(const CString& strUserID) { m_strLoginID = strUserID; }
    // A user id may name a folder only when it holds no path separator, no
    // drive colon, no control character and is not "." or "..".
    static bool IsPlainUserID(const CString& strUserID);
    // The data folder and the file of the user id (Windows-style texts); false
    // when the id is not a plain id or the host folder is unknown.
    bool GetDataFolder(CString& strFolder) const;
    bool GetFilePath(CString& strPath) const;
    // The folder under which User/Data lies; empty: the host application's folder.
    void SetBaseFolder(const CString& strFolder) { m_strBaseFolder = strFolder; }

    // ---- groups ----------------------------------------------------------------
    CGroupOrderGroup* FindGroup(const CString& strName) const;
    CGroupOrderGroup* FindGroupBySerial(int nSerial) const;
    CGroupOrderGroup* FindGroupByKey(const CString& strKey) const;
    int AddGroupAccount(const CString& strName, int nAllocType, const CGroupOrderData& member, int nSerial);
    // 1 updated, 0 created. Serial -1: the smallest free one. Creates nothing
    // (and returns -1) when a new group needs a serial and none is free.
    int SetGroup(const CString& strName, int nAllocType, const CPtrArray& arrMembers, int nSerial);
    // 1 inserted (the store then owns the group), 0 the name is taken or no
    // serial is free (the caller keeps the group).
    int InsertGroup(const CString& strName, CGroupOrderGroup* pGroup, int nSerial);
    void DeleteGroup(const CString& strName);
    // The smallest serial no group has; -1 when all are taken.
    int GetFreeSerial() const;
    int GetGroupNames(CStringArray& arrNames) const;
    int GetGroupCount() const { return static_cast<int>(m_mapGroup.size()); }
    const GroupMap& GetGroups() const { return m_mapGroup; }
    int GetGroupKeyMap(CMapStringToString& mapKeys) const;
    static CString MakeGroupKey(int nSerial);

    // ---- accounts --------------------------------------------------------------
    // Sets every group's valid flag; 0 when there is no account list or no group.
    int CheckGroupAccounts();
    // The pseudo accounts of the groups (owned by the store; see the source for
    // how long they stay valid); 0 for a null array.
    int GetGroupList(CPtrArray* pArray);
    // The member accounts behind a group account key with their quantity figures
    // (new GroupAccountPair records the caller frees) and the allocation type;
    // 1 found, 0 not (pairs appended so far stay the caller's).
    int GetGroupAccounts(const CString& strKey, CPtrArray& arrPairs, int* pAllocType);
    AccInfo* FindAccountByUI(const CString& strAccUI);
    CString GetAccUIByID(const CString& strAccID);
    CString GetAccIDByUI(const CString& strAccUI);
    int GetGroupCreditType(const CString& strName);
    GroupAccountPair* MakeAccountPair(const CString& strAccUI, int nVol);
    // Binds the store to the trade service active now when it is bound to none
    // yet, and gives that service's accounts (null with no such service). The
    // store keeps the service's id, not its record, so a re-read of the services
    // never leaves it pointing at freed accounts.
    CAccVector* BindAccountList();
    // The bound accounts, without binding (null when unbound).
    CAccVector* GetAccountList() const;
    // Replaces the account list only when one is already bound.
    void SetAccountList(CAccVector* pList);

private:
    CGroupOrderGroup* NewGroup(int nAllocType, int nSerial) const;
    void BuildGroupList(CPtrArray& arr);
    void FreeGroupList();
    CString BuildXml() const;

    CDealMgr* Mgr() const;

    GroupMap m_mapGroup;
    CDealMgr* m_pDealMgr = nullptr;
    bool m_bBound = false;
    CString m_strBoundTSID;
    CAccVector* m_pAccList = nullptr;  // given by SetAccountList; else the bound service's
    CPtrArray* m_pGroupList = nullptr;
    CString m_strLoginID;
    CString m_strBaseFolder;
    CString m_strLastError;
    bool m_bFileBroken = false;
};
