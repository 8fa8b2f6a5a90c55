// Expansion of an order placed on a group pseudo account into one order per
// member account, each with the quantity that the group's allocation method
// gives it. The deal manager's Group2Orders calls SplitGroupOrder and then
// CheckGroupOrderZeroVol; the copies belong to the order list's owner.
#pragma once

#include "win/Collections.h"

class COrder;
class CWnd;
class CGroupOrderStore;

// 1 expanded into the list; 0 when an argument is null, the key names no group
// or a member is not among the active service's accounts (nothing is added, a
// message says so), or the quantities cannot be allocated (the copies are
// deleted again and a message says why).
int SplitGroupOrder(CTypedPtrArray<CPtrArray, COrder*>* pOrders, COrder* pOrder, CGroupOrderStore* pStore,
                    CWnd* pOwner = nullptr);

// One copy of the order per account pair (GroupAccountPair pointers), then the
// quantities by AllocGroupOrderVol; its result.
int MakeGroupAccountOrders(CTypedPtrArray<CPtrArray, COrder*>* pOrders, int nAllocType, CPtrArray* pPairs,
                           COrder* pOrder);

// Sets the quantity of every order in the list from the pairs: equal,
// proportional or sequential (GroupAllocType). 1 when every quantity could be
// worked out; 0 when one would not fit in 32 bits (nothing is allocated) or the
// sequential method found no member able to take what was left (what was placed
// stays).
int AllocGroupOrderVol(CTypedPtrArray<CPtrArray, COrder*>* pOrders, int nAllocType, CPtrArray* pPairs, int nVol,
                       int nVolUnit);

// When some orders got no quantity, lists their accounts and asks whether to go
// on: Yes removes and deletes them and gives 1, No gives 0 (the list unchanged).
// Nothing to ask: 1.
int CheckGroupOrderZeroVol(CTypedPtrArray<CPtrArray, COrder*>* pOrders, CWnd* pOwner);
