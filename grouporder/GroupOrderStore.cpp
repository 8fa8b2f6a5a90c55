// The group-order store: groups in memory, their accounts, the pseudo accounts
// of the order bar. Reading and writing GroupOrder.xml is in GroupOrderFile.cpp.
#include "grouporder/GroupOrderStore.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeService.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

// A fixed text field of an account record read within its bounds.
template <size_t N>
CString FieldText(const char (&field)[N])
{
    // A field filled to its last byte carries no terminator, so strnlen stops at N and the text is
    // cut there.
    return CString(std::string(field, strnlen(field, N)).c_str());
}

}  // namespace

// ---- CGroupOrderGroup ----------------------------------------------------------

CGroupOrderGroup::CGroupOrderGroup(const CGroupOrderGroup& other)
    : m_bValid(other.m_bValid), m_nAllocType(other.m_nAllocType)
{
    // Members are cloned because each group deletes its own. The serial and key are not copied: a
    // copied group needs SetSerial, which InsertGroup calls, before it can be found by its key.
    for (INT_PTR i = 0; i < other.m_arrMember.GetSize(); ++i)
        m_arrMember.Add(new CGroupOrderData(*other.m_arrMember.GetAt(i)));
}

CGroupOrderGroup::~CGroupOrderGroup()
{
    for (INT_PTR i = 0; i < m_arrMember.GetSize(); ++i) delete m_arrMember.GetAt(i);
    m_arrMember.RemoveAll();
}

// Compares display texts only, so an empty text finds the first member that has no display text.
CGroupOrderData* CGroupOrderGroup::FindMember(const CString& strAccUI) const
{
    for (INT_PTR i = 0; i < m_arrMember.GetSize(); ++i)
        if (m_arrMember.GetAt(i)->GetAccUI() == strAccUI) return m_arrMember.GetAt(i);
    return nullptr;
}

// Stores a new member object built from the values. A duplicate gives 0 and leaves the existing
// member's quantity and type as they were.
int CGroupOrderGroup::AddMember(const CString& strAccUI, const CString& strAccID, int nVol, int nAccType)
{
    for (INT_PTR i = 0; i < m_arrMember.GetSize(); ++i) {
        const CGroupOrderData* m = m_arrMember.GetAt(i);
        // Members the active service does not list all have an empty display
        // text; they are told apart by their account ids so none is lost.
        if (strAccUI.IsEmpty() ? (m->GetAccUI().IsEmpty() && m->GetAccID() == strAccID)
                               : m->GetAccUI() == strAccUI)
            return 0;
    }
    m_arrMember.Add(new CGroupOrderData(strAccUI, strAccID, nVol, nAccType));
    return 1;
}

// Takes ownership of the CGroupOrderData pointers in the list, so each may appear only once. An
// empty list is refused with 0 and the group stays as it was.
int CGroupOrderGroup::SetMembers(const CPtrArray& arrMembers)
{
    if (arrMembers.GetSize() == 0) return 0;
    std::set<const void*> kept;
    // The list may hold pointers that are already members, as GetMembers hands them out. Those
    // must survive the replacement: with members A and B and a list of B and C, only A is deleted,
    // then B and C are stored.
    for (INT_PTR i = 0; i < arrMembers.GetSize(); ++i) kept.insert(arrMembers.GetAt(i));
    for (INT_PTR i = 0; i < m_arrMember.GetSize(); ++i)
        if (!kept.count(m_arrMember.GetAt(i))) delete m_arrMember.GetAt(i);
    m_arrMember.RemoveAll();
    for (INT_PTR i = 0; i < arrMembers.GetSize(); ++i)
        if (arrMembers.GetAt(i)) m_arrMember.Add(static_cast<CGroupOrderData*>(arrMembers.GetAt(i)));
    return 1;
}

// Appends to the array without clearing it. The group still owns the objects, so the caller must
// not delete them.
void CGroupOrderGroup::GetMembers(CPtrArray& arrMembers) const
{
    for (INT_PTR i = 0; i < m_arrMember.GetSize(); ++i) arrMembers.Add(m_arrMember.GetAt(i));
}

int CGroupOrderGroup::RemoveMember(const CString& strAccUI)
{
    for (INT_PTR i = 0; i < m_arrMember.GetSize(); ++i) {
        if (m_arrMember.GetAt(i)->GetAccUI() == strAccUI) {
            delete m_arrMember.GetAt(i);
            m_arrMember.RemoveAt(i);
            return 1;
        }
    }
    return 0;
}

// Serial and key change together, because FindGroupBySerial and FindGroupByKey must lead to the
// same group.
void CGroupOrderGroup::SetSerial(int n)
{
    m_nSerial = n;
    m_strKey = CGroupOrderStore::MakeGroupKey(n);
}

// ---- CGroupOrderStore: groups ----------------------------------------------------

CGroupOrderStore::CGroupOrderStore(CDealMgr* pDealMgr) : m_pDealMgr(pDealMgr) {}

CGroupOrderStore::~CGroupOrderStore()
{
    Clear();
    FreeGroupList();
    delete m_pGroupList;
    m_pGroupList = nullptr;
}

CDealMgr* CGroupOrderStore::Mgr() const { return m_pDealMgr ? m_pDealMgr : DealMgr(); }

CString CGroupOrderStore::MakeGroupKey(int nSerial)
{
    // The format comes from the string table and must take exactly one integer. With the fallback,
    // serial 3 gives the key "GRPACC_3".
    CString fmt = LoadResString(50076);
    if (fmt.IsEmpty()) fmt = "GRPACC_%d";
    CString key;
    key.Format(fmt, nSerial);
    return key;
}

// Every group pointer handed out earlier is dangling after this. The pseudo account records stay
// until GetGroupList or the destructor replaces or frees them.
void CGroupOrderStore::Clear()
{
    for (auto& [name, group] : m_mapGroup) delete group;
    m_mapGroup.clear();
}

int CGroupOrderStore::Reload()
{
    // Load adds to whatever the map holds, and an account already in a group keeps its old
    // quantity, so the edited groups must go before the file is read again.
    Clear();
    return Load();
}

CGroupOrderGroup* CGroupOrderStore::FindGroup(const CString& strName) const
{
    auto it = m_mapGroup.find(strName);
    return it == m_mapGroup.end() ? nullptr : it->second;
}

CGroupOrderGroup* CGroupOrderStore::FindGroupBySerial(int nSerial) const
{
    for (const auto& [name, group] : m_mapGroup)
        if (group->GetSerial() == nSerial) return group;
    return nullptr;
}

CGroupOrderGroup* CGroupOrderStore::FindGroupByKey(const CString& strKey) const
{
    for (const auto& [name, group] : m_mapGroup)
        if (group->GetGroupKey() == strKey) return group;
    return nullptr;
}

// Gives the lowest unused serial: with 0, 1 and 3 taken the result is 2. When all
// kGroupSerialCount serials are in use it gives -1, which the callers treat as a refusal to add a
// group.
int CGroupOrderStore::GetFreeSerial() const
{
    std::vector<bool> taken(kGroupSerialCount, false);
    for (const auto& [name, group] : m_mapGroup) {
        int s = group->GetSerial();
        if (s >= 0 && s < kGroupSerialCount) taken[static_cast<size_t>(s)] = true;
    }
    for (int s = 0; s < kGroupSerialCount; ++s)
        if (!taken[static_cast<size_t>(s)]) return s;
    return -1;
}

// The new group is not in the map yet; the caller must store it there or delete it.
CGroupOrderGroup* CGroupOrderStore::NewGroup(int nAllocType, int nSerial) const
{
    auto* group = new CGroupOrderGroup;
    group->SetAllocType(nAllocType);
    group->SetSerial(nSerial);
    return group;
}

// Load calls this once per account line, so the first line of a name creates the group and later
// ones only add members. For an existing group the method and serial passed in are ignored, and
// the result is 1 even when the account was already a member.
int CGroupOrderStore::AddGroupAccount(const CString& strName, int nAllocType, const CGroupOrderData& member,
                                      int nSerial)
{
    if (CGroupOrderGroup* group = FindGroup(strName)) {
        group->AddMember(member.GetAccUI(), member.GetAccID(), member.GetVol(), member.GetAccType());
        return 1;
    }
    // A serial outside the range or one that another group already has would
    // give two groups one account key, and an order meant for one of them could
    // go to the other's accounts: such a group takes a free serial instead.
    if (nSerial < 0 || nSerial >= kGroupSerialCount || FindGroupBySerial(nSerial)) nSerial = GetFreeSerial();
    if (nSerial < 0) return 0;
    CGroupOrderGroup* group = NewGroup(nAllocType, nSerial);
    group->AddMember(member.GetAccUI(), member.GetAccID(), member.GetVol(), member.GetAccType());
    m_mapGroup[strName] = group;
    return 1;
}

// Gives 1 when the group existed and its members were replaced, 0 when a new group was made, and
// -1 when no serial is free. An existing group keeps its allocation method and serial. The store
// takes over the member objects except on -1, where they remain the caller's.
int CGroupOrderStore::SetGroup(const CString& strName, int nAllocType, const CPtrArray& arrMembers, int nSerial)
{
    if (CGroupOrderGroup* group = FindGroup(strName)) {
        group->SetMembers(arrMembers);
        return 1;
    }
    if (nSerial < 0 || nSerial >= kGroupSerialCount || FindGroupBySerial(nSerial)) nSerial = GetFreeSerial();
    if (nSerial < 0) return -1;
    CGroupOrderGroup* group = NewGroup(nAllocType, nSerial);
    group->SetMembers(arrMembers);
    m_mapGroup[strName] = group;
    return 0;
}

// The store owns the group only when this gives 1. On 0 (null group, name in use or no free
// serial) the caller still has to delete it.
int CGroupOrderStore::InsertGroup(const CString& strName, CGroupOrderGroup* pGroup, int nSerial)
{
    if (!pGroup || FindGroup(strName)) return 0;
    if (nSerial < 0 || nSerial >= kGroupSerialCount || FindGroupBySerial(nSerial)) nSerial = GetFreeSerial();
    if (nSerial < 0) return 0;
    pGroup->SetSerial(nSerial);
    m_mapGroup[strName] = pGroup;
    return 1;
}

void CGroupOrderStore::DeleteGroup(const CString& strName)
{
    auto it = m_mapGroup.find(strName);
    if (it == m_mapGroup.end()) return;
    delete it->second;
    m_mapGroup.erase(it);
}

// Leaves out groups that CheckGroupAccounts marked invalid, whereas GetGroupKeyMap includes them.
int CGroupOrderStore::GetGroupNames(CStringArray& arrNames) const
{
    for (const auto& [name, group] : m_mapGroup)
        if (group->IsValid()) arrNames.Add(name);
    return 1;
}

int CGroupOrderStore::GetGroupKeyMap(CMapStringToString& mapKeys) const
{
    for (const auto& [name, group] : m_mapGroup) mapKeys.SetAt(name, group->GetGroupKey());
    return 1;
}

// ---- accounts --------------------------------------------------------------------

CAccVector* CGroupOrderStore::GetAccountList() const
{
    // A list set explicitly wins over the bound service. The service is looked up by its id on
    // each call instead of keeping a pointer, so one that can no longer be found gives null.
    if (m_pAccList) return m_pAccList;
    if (!m_bBound) return nullptr;
    CDealMgr* mgr = Mgr();
    CTradeServiceDat* dat = mgr ? mgr->GetTradeService(m_strBoundTSID) : nullptr;
    return dat ? &dat->m_accounts : nullptr;
}

CAccVector* CGroupOrderStore::BindAccountList()
{
    // Binding happens once: a later change of the active service does not move the store to other
    // accounts. While there is no manager or active service nothing is recorded, so the next call
    // tries again.
    if (!m_pAccList && !m_bBound) {
        CDealMgr* mgr = Mgr();
        if (!mgr) return nullptr;
        CString tsid = mgr->GetActServiceTSID();
        if (tsid.IsEmpty() || !mgr->GetTradeService(tsid)) return nullptr;
        m_strBoundTSID = tsid;
        m_bBound = true;
    }
    return GetAccountList();
}

// Takes effect only when an account list is already available. Passing null drops the explicit
// list, and the bound service is used again.
void CGroupOrderStore::SetAccountList(CAccVector* pList)
{
    if (GetAccountList()) m_pAccList = pList;
}

AccInfo* CGroupOrderStore::FindAccountByUI(const CString& strAccUI)
{
    CAccVector* accs = BindAccountList();
    // An empty text is what members unknown to the service carry: it names no account.
    if (!accs || strAccUI.IsEmpty()) return nullptr;
    for (INT_PTR i = 0; i < accs->GetSize(); ++i) {
        AccInfo* acc = accs->GetAt(i);
        if (acc && acc->GetAccUI() == strAccUI) return acc;
    }
    return nullptr;
}

// Load stores this result as the member's display text, so an account the service does not list
// becomes a member with an empty text.
CString CGroupOrderStore::GetAccUIByID(const CString& strAccID)
{
    CAccVector* accs = BindAccountList();
    if (!accs || strAccID.IsEmpty()) return CString();
    for (INT_PTR i = 0; i < accs->GetSize(); ++i) {
        AccInfo* acc = accs->GetAt(i);
        if (acc && FieldText(acc->szAccID) == strAccID) return acc->GetAccUI();
    }
    return CString();
}

CString CGroupOrderStore::GetAccIDByUI(const CString& strAccUI)
{
    AccInfo* acc = FindAccountByUI(strAccUI);
    return acc ? FieldText(acc->szAccID) : CString();
}

// A single member whose id is not in the list makes its whole group invalid. Without an account
// list or groups the result is 0 and the flags stay as they were; a group without members also
// keeps its flag.
int CGroupOrderStore::CheckGroupAccounts()
{
    CAccVector* accs = GetAccountList();
    if (!accs || m_mapGroup.empty()) return 0;
    for (auto& [name, group] : m_mapGroup) {
        if (group->GetMemberCount() == 0) continue;
        int valid = 1;
        for (INT_PTR m = 0; m < group->GetMemberCount() && valid; ++m) {
            const CString& id = group->GetMember(m)->GetAccID();
            bool found = false;
            for (INT_PTR i = 0; i < accs->GetSize() && !found; ++i) {
                const AccInfo* acc = accs->GetAt(i);
                if (!acc) break;
                found = FieldText(acc->szAccID) == id;
            }
            if (!found) valid = 0;
        }
        group->SetValid(valid);
    }
    return 1;
}

// Gives 1 only when every member is found and has a nonzero credit type; an empty or unknown group
// gives 0.
int CGroupOrderStore::GetGroupCreditType(const CString& strName)
{
    CGroupOrderGroup* group = FindGroup(strName);
    if (!group || group->GetMemberCount() == 0) return 0;
    for (INT_PTR m = 0; m < group->GetMemberCount(); ++m) {
        AccInfo* acc = FindAccountByUI(group->GetMember(m)->GetAccUI());
        if (!acc || acc->nCreditType == 0) return 0;
    }
    return 1;
}

GroupAccountPair* CGroupOrderStore::MakeAccountPair(const CString& strAccUI, int nVol)
{
    AccInfo* acc = FindAccountByUI(strAccUI);
    return acc ? new GroupAccountPair{acc, nVol} : nullptr;
}

// The caller deletes the pairs whatever the result, since a member that is not found ends the loop
// with 0 after earlier pairs were added. The accounts they point to belong to the account list. A
// group without members gives 1 and no pairs, which SplitGroupOrder then refuses.
int CGroupOrderStore::GetGroupAccounts(const CString& strKey, CPtrArray& arrPairs, int* pAllocType)
{
    CGroupOrderGroup* group = FindGroupByKey(strKey);
    if (!group) return 0;
    if (pAllocType) *pAllocType = group->GetAllocType();
    for (INT_PTR m = 0; m < group->GetMemberCount(); ++m) {
        const CGroupOrderData* member = group->GetMember(m);
        AccInfo* acc = FindAccountByUI(member->GetAccUI());
        if (!acc) return 0;
        arrPairs.Add(new GroupAccountPair{acc, member->GetVol()});
    }
    return 1;
}

// ---- pseudo accounts -----------------------------------------------------------------

void CGroupOrderStore::BuildGroupList(CPtrArray& arr)
{
    for (const auto& [name, group] : m_mapGroup) {
        auto* rec = new AccInfo;
        // Fields not set below, such as the account id, read as zero or empty.
        std::memset(rec, 0, sizeof *rec);
        // The first member stands for the whole group; a group without members counts as type 1.
        rec->nType = group->GetMemberCount() > 0 ? group->GetMember(0)->GetAccType() : 1;
        std::snprintf(rec->szDisplay, 256, "%s", name.GetString());
        // This key is the way back to the group: SplitGroupOrder passes the order's account key to
        // GetGroupAccounts, which compares it with the group's.
        std::snprintf(rec->szAccKey, sizeof rec->szAccKey, "%s", group->GetGroupKey().GetString());
        rec->nCreditType = GetGroupCreditType(name) ? 1 : 0;
        arr.Add(rec);
    }
}

void CGroupOrderStore::FreeGroupList()
{
    if (!m_pGroupList) return;
    for (INT_PTR i = 0; i < m_pGroupList->GetSize(); ++i) delete static_cast<AccInfo*>(m_pGroupList->GetAt(i));
    m_pGroupList->RemoveAll();
}

// The array receives pointers that the store still owns. They stay valid until a later call finds
// a different set of groups, or the store is destroyed.
int CGroupOrderStore::GetGroupList(CPtrArray* pArray)
{
    if (!pArray) return 0;
    pArray->RemoveAll();
    if (!m_pGroupList) m_pGroupList = new CPtrArray;

    CPtrArray fresh;
    BuildGroupList(fresh);

    // Name and key together identify a record, for example "Fund-GRPACC_3". Renaming a group or
    // giving it another serial therefore counts as a change and rebuilds the list.
    auto text = [](const AccInfo* a) { return FieldText(a->szDisplay) + "-" + FieldText(a->szAccKey); };
    bool same = fresh.GetSize() == m_pGroupList->GetSize() && m_pGroupList->GetSize() > 0;
    std::map<CString, AccInfo*> kept;
    if (same) {
        for (INT_PTR i = 0; i < m_pGroupList->GetSize(); ++i) {
            auto* a = static_cast<AccInfo*>(m_pGroupList->GetAt(i));
            kept[text(a)] = a;
        }
        // Keys differ between groups, so equal sizes plus every new text being found means both
        // lists name the same groups.
        for (INT_PTR i = 0; i < fresh.GetSize() && same; ++i)
            same = kept.count(text(static_cast<AccInfo*>(fresh.GetAt(i)))) > 0;
    }

    if (same) {
        // The order bar holds these records: they stay where they are, and take
        // the account type and credit type that the groups have now.
        for (INT_PTR i = 0; i < fresh.GetSize(); ++i) {
            auto* f = static_cast<AccInfo*>(fresh.GetAt(i));
            AccInfo* k = kept[text(f)];
            k->nType = f->nType;
            k->nCreditType = f->nCreditType;
            // The new record only carried the current values; the kept one lives on, so this one
            // has to be freed here.
            delete f;
        }
    } else {
        // The old records are deleted, so pointers from earlier calls must be replaced by those
        // returned now. Append copies only pointers, which makes the member list the owner of the
        // new records.
        FreeGroupList();
        m_pGroupList->Append(fresh);
    }
    pArray->Append(*m_pGroupList);
    return 1;
}
