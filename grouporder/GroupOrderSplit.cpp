// One order on a group pseudo account becomes one order per member account.
#include "grouporder/GroupOrderSplit.h"

#include "frame/LibEntry.h"
#include "grouporder/GroupOrderStore.h"
#include "order/Order.h"
#include "win/Wnd.h"

#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

template <size_t N>
CString FieldText(const char (&field)[N])
{
    return CString(std::string(field, strnlen(field, N)).c_str());
}

void FreePairs(CPtrArray& pairs)
{
    for (INT_PTR i = 0; i < pairs.GetSize(); ++i) delete static_cast<GroupAccountPair*>(pairs.GetAt(i));
    pairs.RemoveAll();
}

void DeleteOrders(CTypedPtrArray<CPtrArray, COrder*>* pOrders)
{
    for (INT_PTR i = 0; i < pOrders->GetSize(); ++i) delete pOrders->GetAt(i);
    pOrders->RemoveAll();
}

struct AllocEntry {
    CString strAccID;
    int64_t nVol;    // the member's figure
    int64_t nAlloc;  // what it gets
};

bool Fits(int64_t v) { return v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max(); }

}  // namespace

int AllocGroupOrderVol(CTypedPtrArray<CPtrArray, COrder*>* pOrders, int nAllocType, CPtrArray* pPairs, int nVol,
                       int nVolUnit)
{
    if (!pOrders || !pPairs || nVol < 0 || nVolUnit < 0) return 1;

    std::vector<AllocEntry> entries;
    for (INT_PTR i = 0; i < pPairs->GetSize(); ++i) {
        auto* pair = static_cast<GroupAccountPair*>(pPairs->GetAt(i));
        if (!pair) continue;
        entries.push_back({pair->pAcc ? FieldText(pair->pAcc->szAccID) : CString(), pair->nVol, 0});
    }

    int result = 1;
    const int64_t q = nVol;
    switch (nAllocType) {
    case GROUP_ALLOC_EQUAL:
        for (auto& e : entries) e.nAlloc = q;
        break;
    case GROUP_ALLOC_PROPORTIONAL:
        // A member figure below 1 takes nothing (the settings keep them at 1..499).
        for (auto& e : entries) e.nAlloc = e.nVol > 0 ? e.nVol * q : 0;
        for (const auto& e : entries)
            if (!Fits(e.nAlloc)) result = 0;
        if (!result)
            for (auto& e : entries) e.nAlloc = 0;
        break;
    case GROUP_ALLOC_SEQUENTIAL: {
        // Members are filled in turn, each by at most its cap (figure x lot) per
        // pass, until the quantity is placed. Whole passes are given at once;
        // the last pass hands out what is left, the member where it runs out
        // getting exactly the remainder. Members whose cap is not above 0 take
        // nothing; when no member can take anything the rest stays unplaced.
        int64_t total = 0;
        for (const auto& e : entries)
            if (e.nVol > 0 && nVolUnit > 0) total += e.nVol * nVolUnit;
        int64_t rest = q;
        if (rest > 0 && total > 0) {
            int64_t passes = rest / total;
            for (auto& e : entries)
                if (e.nVol > 0 && nVolUnit > 0) e.nAlloc = passes * e.nVol * nVolUnit;
            rest -= passes * total;
            for (auto& e : entries) {
                if (rest == 0) break;
                if (e.nVol <= 0 || nVolUnit <= 0) continue;
                int64_t cap = e.nVol * nVolUnit;
                int64_t take = cap >= rest ? rest : cap;
                e.nAlloc += take;
                rest -= take;
            }
        }
        if (rest > 0) result = 0;
        break;
    }
    default:
        break;
    }

    for (INT_PTR i = 0; i < pOrders->GetSize(); ++i) {
        COrder* order = pOrders->GetAt(i);
        if (!order) continue;
        for (const auto& e : entries)
            if (e.strAccID == order->GetAccDeal()) order->SetVol(static_cast<int>(e.nAlloc));
    }
    return result;
}

int MakeGroupAccountOrders(CTypedPtrArray<CPtrArray, COrder*>* pOrders, int nAllocType, CPtrArray* pPairs,
                           COrder* pOrder)
{
    if (!pOrders || !pPairs || !pOrder) return 1;
    int nVol = pOrder->GetVol();
    int nUnit = pOrder->GetVolUnit();
    for (INT_PTR i = 0; i < pPairs->GetSize(); ++i) {
        auto* pair = static_cast<GroupAccountPair*>(pPairs->GetAt(i));
        if (!pair || !pair->pAcc) continue;
        auto* copy = new COrder;
        *copy = *pOrder;
        copy->SetAccDeal(FieldText(pair->pAcc->szAccID));
        copy->SetAccUI(pair->pAcc->GetAccUI());
        copy->SetAccKey(FieldText(pair->pAcc->szAccKey));
        copy->SetVol(0);
        pOrders->Add(copy);
    }
    return AllocGroupOrderVol(pOrders, nAllocType, pPairs, nVol, nUnit);
}

int SplitGroupOrder(CTypedPtrArray<CPtrArray, COrder*>* pOrders, COrder* pOrder, CGroupOrderStore* pStore,
                    CWnd* pOwner)
{
    if (!pOrders || !pOrder || !pStore) return 0;
    CPtrArray pairs;
    int nAllocType = GROUP_ALLOC_UNSET;
    if (!pStore->GetGroupAccounts(pOrder->GetAccKey(), pairs, &nAllocType)) {
        FreePairs(pairs);
        // The group is gone or one of its accounts is not offered by the active
        // service: nothing is sent, and the user is told why.
        MsgBoxStr(LoadResString(50135), pOwner, MB_OK | MB_ICONHAND);
        return 0;
    }
    // The copies are made in a list of their own, so the allocation (which
    // matches orders by account id) never touches orders the list already held.
    CTypedPtrArray<CPtrArray, COrder*> made;
    int ok = MakeGroupAccountOrders(&made, nAllocType, &pairs, pOrder);
    FreePairs(pairs);
    if (!ok || made.GetSize() == 0) {
        DeleteOrders(&made);
        MsgBoxStr(LoadResString(50137), pOwner, MB_OK | MB_ICONHAND);
        return 0;
    }
    pOrders->Append(made);
    return 1;
}

int CheckGroupOrderZeroVol(CTypedPtrArray<CPtrArray, COrder*>* pOrders, CWnd* pOwner)
{
    if (!pOrders) return 1;
    CString lines;
    int n = 0;
    for (INT_PTR i = 0; i < pOrders->GetSize(); ++i) {
        COrder* order = pOrders->GetAt(i);
        if (!order || order->GetVol() != 0) continue;
        CString line;
        line.Format("%d.%s\n", ++n, order->GetAccUI().GetString());
        lines += line;
    }
    if (n == 0) return 1;
    CString text = LoadResString(50079) + lines + LoadResString(50081);
    if (MsgBoxStr(text, pOwner, MB_YESNO) != IDYES) return 0;
    for (INT_PTR i = pOrders->GetSize() - 1; i >= 0; --i) {
        COrder* order = pOrders->GetAt(i);
        if (order && order->GetVol() == 0) {
            delete order;
            pOrders->RemoveAt(i);
        }
    }
    return 1;
}
