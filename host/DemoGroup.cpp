// The group-order part of the demo host: the user keeps a group of his two stock
// accounts, sharing an order two to one; the group is saved as GroupOrder.xml
// (in the settings folder, so the demo writes nowhere else), read back as the
// host reads it at log-in, offered to the order bar as one more account, and a
// buy of three lots placed on it becomes one order per account. A second group
// fills its accounts in turn, so that one of them gets nothing and the user is
// asked whether to send the rest.
#include "host/Demo.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "grouporder/GroupOrderStore.h"
#include "msxml/XmlFile.h"
#include "order/Order.h"

#include <cstdio>
#include <filesystem>

namespace {

// Fills a group with the active service's accounts of one kind.
int FillGroup(CGroupOrderStore* store, const char* name, int method, int kind, std::initializer_list<int> figures) {
    CDealMgr* mgr = DealMgr();
    CTradeServiceDat* active = mgr ? mgr->GetTradeService() : nullptr;
    int added = 0;
    auto figure = figures.begin();
    for (INT_PTR k = 0; active && k < active->m_accounts.GetSize() && figure != figures.end(); ++k) {
        const AccInfo* acc = active->m_accounts[k];
        if (acc->nType != kind) continue;
        store->AddGroupAccount(name, method, CGroupOrderData(acc->GetAccUI(), acc->szAccID, *figure++, kind), -1);
        ++added;
    }
    return added;
}

void SendOnGroup(HostSession& s, const char* what, const char* key, int lots) {
    COrder order;
    order.eType = NX_DEAL_STOCK;
    order.eTT = NX_TT_STOCK;
    order.eBS = NX_BS_BUY;
    order.ePT = NX_PT_LIMIT;
    order.strProdID = "2330.TW";
    order.fPrice = 600;
    order.strAccKey = key;
    order.nVol = lots * 1000;
    CDealMgr::COrderList list;
    std::printf("group: a buy of %d lots of 2330 on %s\n", lots, what);
    int ok = DealMgr()->Group2Orders(&list, &order, s.mainWnd.get());
    if (!ok) {
        std::puts("  nothing is sent");
    } else {
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            std::printf("  becomes an order of %d shares on account %s\n", list[i]->GetVol(),
                        Utf8(list[i]->GetAccUI()).c_str());
    }
    for (INT_PTR i = 0; i < list.GetSize(); ++i) delete list[i];
}

}  // namespace

void ShowGroupOrders(HostSession& s) {
    CDealMgr* mgr = DealMgr();
    CGroupOrderStore* store = mgr ? mgr->GetGroupOrderStore() : nullptr;
    if (!store) return;
    store->SetBaseFolder(s.settingsDir.c_str());
    store->SetUserID("demo");
    CString path;
    store->GetFilePath(path);
    const std::string file = vx::xml::NativePath(path);

    // The user's groups are read before the demo changes them: the save then
    // writes them back, and keeps a file that cannot be read beside the new one.
    const char* shared = "共有帳戶";
    store->Reload();
    if (store->IsFileBroken()) {
        std::printf("group: %s cannot be read (%s): no groups of it; the save keeps it as %s.bad\n", file.c_str(),
                    Utf8(store->GetLastError()).c_str(), file.c_str());
    } else if (store->GetGroupCount()) {
        std::printf("group: %d groups of user demo read from %s; the demo makes its two anew, the others stay\n",
                    store->GetGroupCount(), file.c_str());
    }
    const bool broken = store->IsFileBroken();
    store->DeleteGroup(shared);
    store->DeleteGroup("InTurn");
    if (FillGroup(store, shared, GROUP_ALLOC_PROPORTIONAL, 1, {2, 1}) < 2 ||
        FillGroup(store, "InTurn", GROUP_ALLOC_SEQUENTIAL, 1, {2, 1}) < 2) {
        std::puts("group: the active service has fewer than two stock accounts");
        ++s.failures;
        return;
    }
    if (!store->Save()) {
        std::printf("group: saving the groups failed: %s\n", Utf8(store->GetLastError()).c_str());
        ++s.failures;
        return;
    }
    std::error_code ec;
    std::printf("group: two groups saved to %s (%ju bytes)\n", file.c_str(),
                static_cast<uintmax_t>(std::filesystem::file_size(file, ec)));
    if (broken) {
        const bool kept = std::filesystem::is_regular_file(file + ".bad", ec);
        std::printf("  %s %s.bad\n", kept ? "the unreadable file it replaced is kept as" : "UNEXPECTED: no", file.c_str());
        if (!kept) ++s.failures;
    }

    // What the host does at log-in: the user's groups, read and checked.
    store->Clear();
    int checked = mgr->LoadGroupAccount(1, "demo");
    std::printf("group: read back %d groups for user demo, %s\n", store->GetGroupCount(),
                checked ? "every member is an account of the active service" : "UNEXPECTED: a member is unknown");
    if (!checked) ++s.failures;

    CPtrArray offered;
    mgr->GetGroupList(&offered);
    for (INT_PTR i = 0; i < offered.GetSize(); ++i) {
        const auto* acc = static_cast<const AccInfo*>(offered[i]);
        std::printf("  the order bar offers \"%s\" as an account with the key %s\n", Utf8(acc->GetAccUI()).c_str(),
                    acc->szAccKey);
    }

    CGroupOrderGroup* g = store->FindGroup(shared);
    CGroupOrderGroup* turn = store->FindGroup("InTurn");
    if (!g || !turn) {
        ++s.failures;
        return;
    }
    SendOnGroup(s, "the proportional group (each account takes its figure, 2 or 1, times the order)", g->GetGroupKey(),
                3);
    // Sequential: the first account takes up to 2 lots, the second up to 1, in
    // turn; 2 lots all go to the first, and the user is asked about the second.
    SendOnGroup(s, "the group that fills its accounts in turn (up to 2 lots, then 1)", turn->GetGroupKey(), 2);
    std::puts("  (the question took its default answer, Yes: the account that got nothing is left out)");
}
