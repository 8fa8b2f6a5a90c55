// The confirmation part of the demo host: for one order of each market the
// order confirmation dialog opens as the send road opens it (the grid view of
// the default broker, the orders checked once more), its picture is written,
// and the user confirms it. What the user would read in the list is printed.
#include "host/Demo.h"
#include "host/DemoSteps.h"

#include "confirm/AuthConfirm.h"
#include "confirm/ConfirmGrid.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "strategy/OptionLegItem.h"
#include "strategy/StrategyClass.h"
#include "strategy/StrategyObj.h"
#include "strategy/SymbolDlgOptionM.h"
#include "vxcommon/UiScript.h"
#include "win/WindowManager.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>

namespace {

struct ConfirmOrder {
    const char* market;
    const char* snap;
    NX_DEAL deal;
    NX_TT tt;
    const char* id;   // null: the day's TAIFEX contract `contract`
    const char* id2;  // second leg of a two-leg order
    int account;
    NX_BS bs;
    int lots;
    // The day's TAIFEX contracts of a futures or options order, its second leg's too.
    std::string DemoContracts::*contract = nullptr;
    std::string DemoContracts::*contract2 = nullptr;
};

const ConfirmOrder kConfirmOrders[] = {
    {"Taiwan stock", "confirm-stock", NX_DEAL_STOCK, NX_TT_STOCK, "2330.TW", nullptr, 1, NX_BS_BUY, 2},
    {"Taiwan odd lot", "confirm-odd-lot", NX_DEAL_STOCK, NX_TT_ODD_INTRADAY, "2330.TW", nullptr, 1, NX_BS_BUY, 300},
    {"emerging board", "confirm-emerging", NX_DEAL_EMERGE, NX_TT_EMERGE, "6741.TE", nullptr, 1, NX_BS_SELL, 1},
    {"TAIFEX future", "confirm-future", NX_DEAL_FUTURE, NX_TT_FUTURE, nullptr, nullptr, 2, NX_BS_SELL, 1,
     &DemoContracts::nearFutures},
    // The near month against the next.
    {"futures spread", "confirm-futures-spread", NX_DEAL_FUTURE_M, NX_TT_FUTURE_M, nullptr, nullptr, 2, NX_BS_BUY, 1,
     &DemoContracts::nearFutures, &DemoContracts::nextFutures},
    {"TAIFEX option", "confirm-option", NX_DEAL_OPTION, NX_TT_OPTION, nullptr, nullptr, 2, NX_BS_BUY, 2,
     &DemoContracts::call},
    // A bull call spread: the call at the money bought, the next strike's call sold.
    {"option spread", "confirm-option-spread", NX_DEAL_OPTION_M, NX_TT_OPTION_M, nullptr, nullptr, 2, NX_BS_BUY, 1,
     &DemoContracts::call, &DemoContracts::callAbove},
    {"Hong Kong stock", "confirm-hk", NX_DEAL_HK, NX_TT_HK, "0700.HK", nullptr, 3, NX_BS_BUY, 200},
    {"US stock", "confirm-us", NX_DEAL_HK, static_cast<NX_TT>(102), "AAPL.US", nullptr, 3, NX_BS_BUY, 10},
};

double LastPrice(HostSession& s, const char* id, CString* name, int* dp)
{
    CStockKey* key = InstrumentKey(s, id);
    if (!key) return 0;
    if (name) key->GetName(*name);
    if (dp) *dp = key->GetDecimalPt();
    LONG last = key->GetField(FLD_LAST);
    if (last == static_cast<LONG>(0x80000000)) last = key->GetField(FLD_REF);
    return static_cast<double>(last) / static_cast<double>(CStockMgr2::GetDecimalBase(key, 0));
}

// The legs of an option spread in the order the module's strategy tools give
// them: the strategy the two legs form orders them, and the second leg's side
// is the combination's. The first id is bought when the side is a buy.
bool StrategyLegs(HostSession& s, const ConfirmOrder& d, COrder& o)
{
    const std::unique_ptr<CSymbolInfoFutOpt> rec1 = OptionContract(InstrumentKey(s, d.id));
    const std::unique_ptr<CSymbolInfoFutOpt> rec2 = OptionContract(InstrumentKey(s, d.id2));
    if (!rec1 || !rec2) return false;
    OptionLegItem a(rec1.get(), d.bs == NX_BS_BUY), b(rec2.get(), d.bs != NX_BS_BUY);
    OptionLegItem *leg1 = &a, *leg2 = &b;
    std::unique_ptr<CStrategyObj> strategy(NewStrategyObj(CSymbolDlgOptionM::IdentifyStrategy(&a, &b)));
    if (!strategy) return false;
    strategy->GetOrderLegs(&leg1, &leg2);
    CStringArray lines;
    NX_BS side = NX_BS_NONE;
    if (!strategy->GetOrderText(&lines, leg1, leg2, &side, nullptr, nullptr)) return false;
    o.strProdID = leg1->pSymbol->GetID();
    o.strProdID2 = leg2->pSymbol->GetID();
    o.eBS = side;
    o.nHolding[0] = o.varData.dsOptM.eBS1 = leg1->bBuy ? 'B' : 'S';
    o.nHolding[5] = o.varData.dsOptM.eBS2 = leg2->bBuy ? 'B' : 'S';
    return true;
}

bool Build(HostSession& s, const ConfirmOrder& d, COrder& o)
{
    if (!InstrumentKey(s, d.id) || (d.id2 && !InstrumentKey(s, d.id2))) return false;
    o.eType = d.deal;
    o.eTT = d.tt;
    o.eBS = d.bs;
    o.ePT = NX_PT_LIMIT;
    o.eCond = d.deal == NX_DEAL_OPTION_M ? NX_COND_IOC : NX_COND_ROD;
    o.eOT = NX_OT_CASH;
    o.strProdID = d.id;
    int dp = 0;
    o.fPrice = LastPrice(s, d.id, &o.strProdName, &dp);
    if (d.id2) {
        o.strProdID2 = d.id2;
        // A bought calendar spread sells the near month and buys the far one.
        const bool spread = d.deal == NX_DEAL_FUTURE_M;
        o.varData.dsOptM.eBS1 = spread ? 'S' : 'B';
        o.varData.dsOptM.eBS2 = spread ? 'B' : 'S';
        if (!spread && !StrategyLegs(s, d, o)) return false;
        o.fPrice = LastPrice(s, o.strProdID, &o.strProdName, &dp) - LastPrice(s, o.strProdID2, &o.strProdName2, nullptr);
        if (o.fPrice < 0) o.fPrice = -o.fPrice;
        if (spread) {
            char merged = 0;
            o.MergeOptFutID(o.strProdName, merged, NX_DEAL_FUTURE_M, o.strProdID,
                            static_cast<char>(o.varData.dsOptM.eBS1), o.strProdID2,
                            static_cast<char>(o.varData.dsOptM.eBS2));
        }
    }
    if (d.deal == NX_DEAL_FUTURE || d.deal == NX_DEAL_FUTURE_M || d.deal == NX_DEAL_OPTION ||
        d.deal == NX_DEAL_OPTION_M)
        o.eOffset = NX_OFFSET_OPEN;
    if (d.deal == NX_DEAL_EMERGE) o.eETT = NX_ETT_0;
    if (d.deal == NX_DEAL_HK) {
        o.dVol = d.lots;
        o.nVol = d.lots;
        const bool us = std::string(d.id).ends_with(".US");
        o.strCurrencyName = us ? "USD" : "HKD";
        o.strMarketName = us ? "US" : "HK";
    } else {
        o.nVol = d.lots * (o.GetVolUnit() > 0 ? o.GetVolUnit() : 1);
    }
    if (CDealMgr* mgr = DealMgr()) {
        o.strTSID = mgr->GetActServiceTSID();
        mgr->GetOrderTDate(&o);  // the trading date, as the order windows give their orders
    }
    if (const AccInfo* acc = s.Account(d.account)) {
        o.strAccDeal = acc->szAccID;
        o.strAccKey = acc->szAccKey;
        o.strAccUI = acc->GetAccUI();
    }
    return true;
}

}  // namespace

void ShowConfirmations(HostSession& s)
{
    std::puts("confirmation (the order confirmation dialog, one order of each market):");
    for (ConfirmOrder d : kConfirmOrders) {
        if (d.contract) d.id = (s.contracts.*d.contract).c_str();
        if (d.contract2) d.id2 = (s.contracts.*d.contract2).c_str();
        COrder o;
        if (!Build(s, d, o)) {
            std::printf("  %-16s %s: no such instrument\n", d.market, d.id);
            ++s.failures;
            continue;
        }
        vx::UiScript user;  // the user reads the dialog, keeps a picture of it and confirms
        CAuthConfirm dlg(s.mainWnd.get());
        dlg.SetNewOrder(1);
        dlg.SetShowPassword(0);
        dlg.SetAction(AUTH_NEW);
        dlg.AddOrder(&o);
        std::string dealDate, shownDay;
        bool dealDateShown = false;
        user.OnDialog([&](HWND h) {
            HWND date = ::GetDlgItem(h, CAuthConfirm::IDC_DEAL_DATE);
            dealDateShown = date && ::IsWindowVisible(date);
            if (dealDateShown) dealDate = vx::GetWindowTextUtf8(date);
            shownDay = demo::ConfirmationDay(h);
            SnapWindow(s, h, d.snap);
            vx::PressButton(h, IDOK);
        });
        INT_PTR r = dlg.DoModal();
        std::printf("  %-16s %s %s, quantity %s, price %s\n", d.market, Utf8(CConfirmGrid::GetSideWord(&o)).c_str(),
                    Utf8(CConfirmGrid::GetProductText(&o)).c_str(),
                    Utf8(CConfirmGrid::GetQuantityText(&o, AUTH_NEW)).c_str(),
                    Utf8(CConfirmGrid::GetPriceCellText(&o, AUTH_NEW)).c_str());
        std::printf("      for %s\n", shownDay.c_str());
        // The badge shows the order's side (a two-leg order's is its second
        // leg's): the side the order was built as.
        if (CConfirmGrid::GetShowSide(&o) != static_cast<char>(d.bs)) {
            std::printf("  UNEXPECTED: the badge says %s for an order built as a %s\n",
                        Utf8(CConfirmGrid::GetSideWord(&o)).c_str(), d.bs == NX_BS_BUY ? "buy" : "sell");
            ++s.failures;
        }
        if (dealDateShown) {
            // The settlement date line names the trading date: a label alone says nothing.
            std::printf("      %s\n", dealDate.c_str());
            if (dealDate.empty() || !std::isdigit(static_cast<unsigned char>(dealDate.back()))) ++s.failures;
        }
        if (!o.strActionDesc.IsEmpty())
            std::printf("      the dialog's check says: %s\n", Utf8(o.strActionDesc).c_str());
        for (const std::string& box : user.BoxTexts()) std::printf("      message: %s\n", box.c_str());
        std::printf("      the user %s\n", r == IDOK ? "confirmed: the order would be sent"
                                                     : "did not confirm: nothing would be sent");
        if (r != IDOK) ++s.failures;
    }
}
