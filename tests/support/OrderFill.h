// Order records that tests and benchmarks fill alike: every text field numbered,
// and a plain buy of a listed stock.
#pragma once

#include "order/Order.h"

#include <memory>
#include <vector>

// Every text field of the order, in field order.
inline std::vector<CString*> OrderTextFields(COrder& o)
{
    return {&o.strTSID, &o.strAccCreator, &o.strAccDeal, &o.strAccUI, &o.strAccKey, &o.strEmergeBroker,
            &o.strEmergeBrokerName, &o.strProdID, &o.strProdName, &o.strProdLongName, &o.strProdID2,
            &o.strProdName2, &o.strProdLongName2, &o.strOID, &o.strOMID, &o.strODID, &o.strOrderNo,
            &o.strStatusDesc, &o.strActionDesc, &o.strActionCmd, &o.strOrderSource, &o.strOrderKey,
            &o.strCurrencyID, &o.strCurrencyName, &o.strMarketName, &o.m_strExchCode, &o.strAccSSID};
}

// Sets each text field of the order to prefix and its number in field order, so
// that a copy or a round trip that drops or swaps one shows.
inline void NumberOrderTexts(COrder& o, const char* prefix)
{
    int i = 0;
    for (CString* s : OrderTextFields(o)) s->Format("%s%d", prefix, i++);
}

// A buy of `lots` board lots (1,000 shares each) of a listed stock.
inline COrder StockBuy(const char* id, const char* name, int lots, double price)
{
    COrder o;
    o.eType = NX_DEAL_STOCK;
    o.eTT = NX_TT_STOCK;
    o.eBS = NX_BS_BUY;
    o.strProdID = id;
    o.strProdName = name;
    o.nVol = lots * 1000;
    o.fPrice = price;
    return o;
}

// An order of one market at a limit price for the day (ROD): what every
// order a test makes says, the rest as a new record has it (cash, no offset).
inline COrder LimitOrder(NX_DEAL deal, NX_TT tt, NX_BS bs, const char* id, int vol, double price)
{
    COrder o;
    o.eType = deal;
    o.eTT = tt;
    o.eBS = bs;
    o.eOT = NX_OT_CASH;
    o.ePT = NX_PT_LIMIT;
    o.eCond = NX_COND_ROD;
    o.strProdID = id;
    o.nVol = vol;
    o.fPrice = price;
    return o;
}

// A cash limit order (ROD) of a listed stock on service "T1" with deal account
// acc, whose key is "<acc>-KEY"; the product is named "Name".
inline std::unique_ptr<COrder> CashLimitOrder(const char* id, int vol, double price, NX_BS bs, const char* acc)
{
    auto o = std::make_unique<COrder>(LimitOrder(NX_DEAL_STOCK, NX_TT_STOCK, bs, id, vol, price));
    o->strProdName = "Name";
    o->strTSID = "T1";
    o->strAccDeal = acc;
    o->strAccKey = CString(acc) + "-KEY";
    return o;
}
