/*
 * Builds a deal manager on one simulated trade service and records what its trade center tells two
 * windows. Send hands a test's orders to the trade center, which calls Prepare to turn them into a
 * broker request. The outcome comes back as WM_TC_RESULT to the asking window, and news of the
 * queries as WM_TC_QUERY to the host. One message hook copies both into results, queries and
 * lists, which the tests read after pumping messages or advancing the clock.
 */
#include "TradeCenterEnv.h"

#include "frame/LibEntry.h"
#include "order/StockMgr2.h"
#include "win/MessageLoop.h"

#include <cstring>
#include <filesystem>

namespace tctest {

void TradeCenterEnv::SetUp()
{
    DealEnv::SetUp();
    // The library is loaded only when no stock manager is there yet. module stays null otherwise,
    // so TearDown frees only what was loaded here.
    module = StockMgr() ? nullptr : LoadLibraryA("libvxTrade.so");
    svc = &AddService("TS1", {1, 2, 3});
    // The process id keeps test programs that run side by side out of each other's folder.
    folder = (std::filesystem::temp_directory_path() / ("vxtc_" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(folder);
    mgr = std::make_unique<CDealMgr>();
    mgr->SetPath(folder.c_str());
    ASSERT_EQ(mgr->Init(hostWnd, 100, "", 1), 1);
    ASSERT_EQ(mgr->SetActService("TS1"), 1);
    tc = mgr->GetTradeCenter();
    // A test that wants the deal manager's own way of building requests calls InstallSendPreparer
    // afterwards.
    tc->SetRequestPreparer(&TradeCenterEnv::Prepare);
    asker = MakeRecorder();
    askerWnd = CWnd::FromHandle(asker);
    g_onMessage = [this](const Received& r) {
        if (r.hwnd == asker && r.msg == WM_TC_RESULT) {
            Result res;
            res.wParam = r.wParam;
            if (r.wParam == TC_RESULT_GENAPI) {
                auto* gen = reinterpret_cast<CGenAPIResult*>(r.lParam);
                res.gen = true;
                res.genStatus = gen->nStatus;
                res.genSeq = gen->nSeq;
                res.genText = gen->strText.GetString();
                res.genName = gen->strName.GetString();
                // Everything needed has been copied into res above; gen must not be read after
                // this.
                delete gen;  // the receiver owns it
            } else if (r.wParam >= 100 && r.wParam <= 102 && r.lParam) {
                // The orders are copied while the message is being handled, and the array is left
                // to its sender. Null entries are skipped.
                auto* arr = reinterpret_cast<COrderList*>(r.lParam);
                for (INT_PTR i = 0; i < arr->GetSize(); ++i)
                    if (arr->GetAt(i)) res.orders.push_back(*arr->GetAt(i));
            }
            results.push_back(std::move(res));
        } else if (r.hwnd == host && r.msg == WM_TC_QUERY) {
            queries.emplace_back(r.wParam, r.lParam);
            // wParam carries either a small number, as in the pair {0, 1}, or the address of a
            // list. A list is sent with lParam 0, and the test against 10 keeps small numbers from
            // being read as addresses.
            if (r.lParam == 0 && r.wParam > 10) {
                auto* arr = reinterpret_cast<COrderList*>(r.wParam);
                std::vector<COrder> copy;
                for (INT_PTR i = 0; i < arr->GetSize(); ++i) copy.push_back(*arr->GetAt(i));
                lists.push_back(std::move(copy));
            }
        }
    };
}

void TradeCenterEnv::TearDown()
{
    // The hook writes into this fixture, so it goes before Term can cause more messages. The
    // library is freed last, after all that may use it. A test may have called Term already, so
    // Term has to bear a second call.
    g_onMessage = nullptr;
    if (mgr) mgr->Term();
    mgr.reset();
    std::filesystem::remove_all(folder);
    DealEnv::TearDown();
    if (module) FreeLibrary(module);
}

// The volume is in shares: the default 3000 is 3 board lots.
COrder TradeCenterEnv::StockOrder(int vol, const char* symbol)
{
    COrder o;
    o.eType = NX_DEAL_STOCK;
    o.eTT = NX_TT_STOCK;
    o.eBS = NX_BS_BUY;
    o.eOT = NX_OT_CASH;
    o.ePT = NX_PT_LIMIT;
    o.eCond = NX_COND_ROD;
    o.fPrice = 1065.0;
    o.nVol = vol;
    o.strProdID = symbol;
    o.strAccDeal = "A1";
    o.strTSID = "TS1";
    return o;
}

COrder TradeCenterEnv::FutOrder(int vol, NX_PT pt)
{
    COrder f;
    f.eType = NX_DEAL_FUTURE;
    f.eTT = NX_TT_FUTURE;
    f.eBS = NX_BS_SELL;
    f.ePT = pt;
    f.eCond = NX_COND_ROD;
    f.eOffset = NX_OFFSET_AUTO;
    f.fPrice = 23010;
    f.nVol = vol;
    f.strProdID = "TXFA7";
    f.strAccDeal = "A2";
    f.strTSID = "TS1";
    return f;
}

int TradeCenterEnv::Prepare(COrderList& arr, AUTH_OPTION& action, CWnd*, CComPtr<ITSRequest>& req, int)
{
    CComPtr<ITSObject> obj;
    NXPGetTSObject("TS1", &obj, nullptr);
    if (!obj || arr.GetSize() == 0) return 0;
    // The first order alone decides the kind of request and record. A mixed list that starts with
    // a stock order goes out whole as stock records.
    COrder& first = *arr.GetAt(0);
    bool fut = first.eType != NX_DEAL_STOCK && first.eType != NX_DEAL_EMERGE && first.eType != NX_DEAL_HK;
    int n = static_cast<int>(arr.GetSize());
    switch (action) {
    case AUTH_NEW:
        if (fut) {
            std::vector<NXP_TFX_NEWORDER_INFO> recs(n);
            for (int i = 0; i < n; ++i) arr.GetAt(i)->ExportNewOrderReqData(recs[i]);
            // One order and several make requests of different kinds, so a test must set its
            // answer for the kind its list will produce.
            return n == 1 ? NXPRequest_TFXNewOrder(obj, &req, recs.data())
                          : NXPRequest_TFXNewMultiOrder(obj, &req, n, recs.data());
        } else {
            std::vector<NXP_NEWORDER_INFO> recs(n);
            for (int i = 0; i < n; ++i) arr.GetAt(i)->ExportNewOrderReqData(recs[i]);
            if (first.eType == NX_DEAL_HK)
                return n == 1 ? NXPRequest_HKNewOrder(obj, &req, recs.data())
                              : NXPRequest_HKNewMultiOrder(obj, &req, n, recs.data());
            return n == 1 ? NXPRequest_NewOrder(obj, &req, recs.data()) : NXPRequest_NewMultiOrder(obj, &req, n, recs.data());
        }
    case AUTH_CANCEL:
        if (fut) {
            std::vector<NXP_TFX_CHANGEORDER_INFO> recs(n);
            for (int i = 0; i < n; ++i) arr.GetAt(i)->ExportChangeTXFOrderReqData(recs[i], 1);
            // Cancels use the multi-order request even for a single order.
            return NXPRequest_TFXDelMultiOrder(obj, &req, n, recs.data());
        } else {
            std::vector<NXP_CHANGEORDER_INFO> recs(n);
            for (int i = 0; i < n; ++i) arr.GetAt(i)->ExportChangeOrderReqData(recs[i], 1);
            return NXPRequest_DelMultiOrderAll(obj, &req, n, recs.data());
        }
    case AUTH_CHANGE_VOL: {
        if (fut) {
            NXP_TFX_CHANGEORDER_INFO rec;
            // A change takes only the first order of the list; the others are ignored.
            first.ExportChangeTXFOrderReqData(rec, 0);
            return NXPRequest_TFXChangeOrder(obj, &req, &rec);
        }
        NXP_CHANGEORDER_INFO rec;
        first.ExportChangeOrderReqData(rec, 0);
        int32_t kind = 1;
        // Writes 1 over the first four bytes of the record. It has to follow the export, which
        // fills the same record.
        std::memcpy(&rec, &kind, sizeof kind);
        return NXPRequest_ChangeOrder(obj, &req, &rec);
    }
    default: return 0;
    }
}

int TradeCenterEnv::Send(std::vector<COrder*> orders, AUTH_OPTION action, bool special)
{
    // The list holds pointers to the caller's orders and ends with this call, while the answer
    // comes later.
    COrderList arr;
    for (COrder* o : orders) arr.Add(o);
    return special ? tc->SendSpeicalOrder(arr, action, nullptr, askerWnd) : tc->SendOrder(arr, action, nullptr, askerWnd);
}

}  // namespace tctest
