// The orders part of the demo host: one order per market the order record
// knows, filled as an order window would fill it (account of the active
// service, symbol and name from the data service, price on the last trade),
// checked with IsValidOrder against the simulated instrument data. Two orders
// are wrong on purpose, so that the trace shows the check's refusal and its
// message as the user would read it.
#include "host/Demo.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"

#include <cstdio>
#include <string>

namespace {

struct DemoOrder {
    const char* market;
    NX_DEAL deal;
    NX_TT tt;
    const char* id;    // null: the day's TAIFEX contract of `contract`
    int account;       // 1 stocks, 2 futures and options, 3 overseas
    NX_BS bs;
    double quantity;   // in the market's unit: lots, shares, contracts
    double priceMove;  // added to the last price
    ORDER_CHECK_ERROR expected;
    const char* why;   // what the invalid ones get wrong
    std::string DemoContracts::*contract = nullptr;
};

const DemoOrder kOrders[] = {
    {"Taiwan board lot", NX_DEAL_STOCK, NX_TT_STOCK, "2330.TW", 1, NX_BS_BUY, 2, 0, ORDER_VALID, nullptr},
    {"Taiwan odd lot", NX_DEAL_STOCK, NX_TT_ODD_INTRADAY, "2330.TW", 1, NX_BS_BUY, 300, 0, ORDER_VALID, nullptr},
    {"emerging board", NX_DEAL_EMERGE, NX_TT_EMERGE, "6741.TE", 1, NX_BS_SELL, 1, 0, ORDER_VALID, nullptr},
    {"TAIFEX future", NX_DEAL_FUTURE, NX_TT_FUTURE, nullptr, 2, NX_BS_BUY, 1, 0, ORDER_VALID, nullptr,
     &DemoContracts::nearFutures},
    {"TAIFEX option", NX_DEAL_OPTION, NX_TT_OPTION, nullptr, 2, NX_BS_SELL, 2, 0, ORDER_VALID, nullptr,
     &DemoContracts::call},
    {"futures spread", NX_DEAL_FUTURE_M, NX_TT_FUTURE_M, nullptr, 2, NX_BS_BUY, 1, 0, ORDER_VALID, nullptr,
     &DemoContracts::spread},
    {"Hong Kong stock", NX_DEAL_HK, NX_TT_HK, "0700.HK", 3, NX_BS_BUY, 200, 0, ORDER_VALID, nullptr},
    {"US stock", NX_DEAL_HK, NX_TT_HK, "AAPL.US", 3, NX_BS_BUY, 10, 0, ORDER_VALID, nullptr},
    {"Taiwan board lot", NX_DEAL_STOCK, NX_TT_STOCK, "2330.TW", 1, NX_BS_BUY, 2, 1, ORDER_ERR_PRICE_STEP,
     "one dollar above the last price, off the 5.00 tick"},
    {"Hong Kong stock", NX_DEAL_HK, NX_TT_HK, "0700.HK", 3, NX_BS_BUY, 150, 0, ORDER_ERR_VOL_MULTIPLE,
     "150 shares where the board lot is 100"},
};

bool Overseas(NX_DEAL deal) { return deal == NX_DEAL_HK; }

// Fills the order as the order window of its market does.
const char* IdOf(const HostSession& s, const DemoOrder& d) { return d.id ? d.id : (s.contracts.*d.contract).c_str(); }

bool Build(HostSession& s, const DemoOrder& d, COrder& o, CStockKey*& key) {
    key = InstrumentKey(s, IdOf(s, d));
    if (!key) return false;
    o.eType = d.deal;
    o.eTT = d.tt;
    o.eBS = d.bs;
    o.ePT = NX_PT_LIMIT;
    o.eCond = NX_COND_ROD;
    o.eOT = NX_OT_CASH;
    if (d.deal == NX_DEAL_FUTURE || d.deal == NX_DEAL_OPTION || d.deal == NX_DEAL_FUTURE_M)
        o.eOffset = NX_OFFSET_AUTO;
    if (d.deal == NX_DEAL_EMERGE) o.eETT = NX_ETT_0;
    o.strProdID = IdOf(s, d);
    key->GetName(o.strProdName);
    o.nDP = key->GetDecimalPt();
    if (Overseas(d.deal)) {
        o.dVol = d.quantity;
    } else {
        o.nVol = static_cast<int32_t>(d.quantity) * o.GetVolUnit();
    }
    LONG last = key->GetField(FLD_LAST);
    if (last == static_cast<LONG>(0x80000000)) last = key->GetField(FLD_REF);
    o.fPrice = static_cast<double>(last) / static_cast<double>(CStockMgr2::GetDecimalBase(key, 0)) + d.priceMove;
    if (CDealMgr* mgr = DealMgr()) o.strTSID = mgr->GetActServiceTSID();
    if (const AccInfo* acc = s.Account(d.account)) {
        o.strAccDeal = acc->szAccID;
        o.strAccKey = acc->szAccKey;
        o.strAccUI = acc->GetAccUI();
    }
    return true;
}

CString Quantity(COrder& o) {
    CString text;
    if (o.eType == NX_DEAL_HK) {
        text.Format("%g ", o.dVol);
        text += o.GetVolUnitTypeString(0);
        return text;
    }
    int unit = o.GetVolUnit() > 0 ? o.GetVolUnit() : 1;
    text.Format("%d ", static_cast<int>(o.nVol / unit));
    text += o.GetVolUnitTypeString(0);
    if (unit > 1) {
        CString shares;
        shares.Format(" (%d)", static_cast<int>(o.nVol));
        text += shares;
    }
    return text;
}

}  // namespace

void CheckOrders(HostSession& s) {
    std::puts("orders (built as an order window does, checked with COrderUtil's IsValidOrder):");
    int n = 0;
    for (const DemoOrder& d : kOrders) {
        ++n;
        COrder o;
        CStockKey* key = nullptr;
        if (!Build(s, d, o, key)) {
            std::printf("  %2d. %-17s %s: no such instrument\n", n, d.market, IdOf(s, d));
            ++s.failures;
            continue;
        }
        CString price;
        price.Format("%.*f", static_cast<int>(o.nDP), o.fPrice);
        CString tt = o.FormatTTString(o.eTT);  // overseas trade types have no text of their own
        if (!tt.IsEmpty()) tt += " ";
        std::printf("  %2d. %-17s %s%s %s %s @ %s ROD, account %s\n", n, d.market, Utf8(tt).c_str(),
                    Utf8(o.FormatBSString(o.eBS)).c_str(), Utf8(o.FormatSymbolString(1)).c_str(),
                    Utf8(Quantity(o)).c_str(), price.GetString(),
                    o.strAccDeal.IsEmpty() ? "(none)" : Utf8(o.strAccUI).c_str());
        ORDER_CHECK_ERROR r = o.IsValidOrder(key, nullptr);
        bool asExpected = r == d.expected;
        if (!asExpected) ++s.failures;
        const char* note = asExpected ? (d.why ? "  (invalid on purpose)" : "") : "  UNEXPECTED";
        if (r == ORDER_VALID) {
            std::printf("      check result %d: valid%s\n", static_cast<int>(r), note);
        } else {
            CString msg = COrderUtil::OrderCheckErrorString(r, o.strProdID, o.eTT);
            std::printf("      check result %d: %s%s\n", static_cast<int>(r), Utf8(msg).c_str(), note);
            if (d.why) std::printf("      (the order is %s)\n", d.why);
        }
    }
}
