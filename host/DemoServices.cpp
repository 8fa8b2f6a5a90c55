// The demo's change of trade service: what the deal manager keeps of a service
// (its markets, its simulated-trading mark, its fee and tax rules) follows the
// service the user makes active, and comes back when the first one is active
// again. Fees and taxes are computed on exact amounts.
#include "host/Demo.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "order/Order.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

void PrintActive(CDealMgr* mgr) {
    auto& markets = mgr->GetActServiceMarketInfo();
    std::string names;
    for (INT_PTR i = 0; i < markets.GetSize(); ++i) {
        if (!names.empty()) names += ", ";
        names += Utf8(markets[i]->m_strDisplay);
    }
    // A sell of 15,000 shares at NT$8.20 (NT$123,000) with the active service's rules.
    COrder fill;
    fill.eType = NX_DEAL_STOCK;
    fill.eBS = NX_BS_SELL;
    fill.strOrderNo = "D1";
    fill.strProdID = "2409.TW";
    fill.fPrice = 8.2;
    fill.nVol = 15000;
    std::vector<COrder> fills{fill};
    int rules = mgr->InitTaxAndFee();
    double net = 0;
    COrderUtil::CalculateMatchNet(fills, net);
    std::printf("  active %s: markets [%s], simulated trading %s, %s: tax %.0f, fee %.0f, net NT$%.0f\n",
                Utf8(mgr->GetActServiceTSID()).c_str(), names.empty() ? "none listed" : names.c_str(),
                mgr->IsTradeSimType(0) ? "off" : "on",
                rules ? "its fee and tax rules on a sell of 15,000 at 8.20" : "no fee or tax rules of its own",
                COrderUtil::CalculateMatchTax(fills), COrderUtil::CalculateMatchFee(fills), net);
}

}  // namespace

void SwitchServices(HostSession& s) {
    CDealMgr* mgr = DealMgr();
    if (!mgr || mgr->GetTradeServiceCount() < 2) return;
    std::puts("services: each trade service brings its own markets, simulated-trading mark and fee and tax rules");
    for (LONG index : {0L, 1L, 0L}) {
        if (!mgr->SetActService(index)) {
            std::printf("  UNEXPECTED: service %ld cannot be made active\n", static_cast<long>(index));
            ++s.failures;
            return;
        }
        PrintActive(mgr);
    }
}
