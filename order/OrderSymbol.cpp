// COrder: the order seen through the instrument data. The combined id and side
// of a two-leg order, the legs' contract data that the futures request record
// carries, member ids, order-type texts, the US price rules, a market price for
// an overseas order and the money values of a stock holding row.
#include "common/TradeFormatUtil.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "order/Order.h"
#include "order/OrderStrings.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDProxy.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr LONG kNoValue = static_cast<LONG>(0x80000000);

// A named value of a symbol's extended attributes of one kind; count receives
// how many records the data service gave.
bool ExtAttr(const char* id, int kind, const char* name, CString& out, int* count = nullptr)
{
    ExtAttrRecord* data = nullptr;
    int n = 0;
    bool found = false;
    if (QDGetExtendAttr(id, kind, &data, &n) && data && n > 0) {
        CString v;
        found = CStockKey::ParseExtAttr(data[0].szText, name, v) && !v.IsEmpty();
        if (found) out = v;
    }
    delete[] data;
    if (count) *count = n;
    return found;
}

}  // namespace

int COrder::MergeOptFutID(CString& id, char& side, NX_DEAL deal, const char* id1, char bs1, const char* id2, char bs2)
{
    static COptFutID merger;  // kept for the whole run, as the symbol library expects
    id.Format("%s - %s", id1 ? id1 : "", id2 ? id2 : "");
    char trade1[20] = {}, trade2[20] = {};
    if (!QDGetTradeID(id1, trade1) || !QDGetTradeID(id2, trade2)) return 105;

    CStockMgr2* sm = StockMgr();
    CString merged;
    int mergedSide = 0;
    BOOL ok = FALSE;
    if (deal == NX_DEAL_OPTION_M)
        ok = merger.MergeID2(trade1, bs1, trade2, bs2, 1, sm ? sm->GetSymbolTableMgr() : nullptr, merged, mergedSide);
    else if (deal == NX_DEAL_FUTURE_M)
        ok = merger.MergeFuturID(trade1, bs1, trade2, bs2, merged, mergedSide);
    else
        return 105;
    if (!ok) return merger.m_nError;
    id = merged;
    side = static_cast<char>(mergedSide);

    // The product part of the merged id becomes the product's own name.
    const bool strategy = deal == NX_DEAL_OPTION_M;
    CString prefix = merged.Left(3);
    CStringArray related;
    if (sm) sm->GetRelationIDs(CString(id1), 3, &related);
    CString value, base;
    int count = 0;
    bool haveAttr = ExtAttr(id1, strategy ? 3 : 2, strategy ? "V7" : "V5", value, &count);
    if (haveAttr && (!strategy || count == 1)) {
        base.Format("%s00.TF", static_cast<const char*>(value));
    } else if (related.GetSize() > 0) {
        base = related.GetAt(0);
    } else if (strategy) {
        base.Format("%s00.TF", static_cast<const char*>(prefix));
    } else {
        CSymbolTableMgr* table = sm ? sm->GetSymbolTableMgr() : nullptr;
        if (!table) return 0;
        CString field;
        table->LookUpSymbolGetString(184, id1, "", field);
        base.Format("%s00.TF", static_cast<const char*>(field));
    }
    // The product's name comes from the symbol service's product tree. The
    // tree is filled here when no window has filled it yet, so that a spread
    // or a combination is named the same whatever was opened before it.
    CFutOptSymbolArray& tree = strategy ? CStockMgr2::arrOption : CStockMgr2::arrFutures;
    if (tree.GetSize() == 0) {
        tree.m_nGroupType = strategy ? 5 : 10;
        tree.Refresh(&CStockMgr2::mapInfodata);
    }
    if (CStrikeMonth* entry = tree.LookupFromTargetID(base)) id.Replace(prefix, entry->m_strProdName);
    return 0;
}

int COrder::GetLinkTradeData()
{
    CString conID, ym, cp, strike;
    CString leg = strProdID, regular;
    CDealMgr* dm = DealMgr();
    if (dm && dm->IsAllDayTradeSymbol(eType, strProdID, regular)) leg = regular;
    if (!DoGetLinkTradeData(leg, conID, ym, cp, strike)) return 0;
    mapExtAttr["ConID1"] = conID;
    mapExtAttr["YM1"] = ym;
    mapExtAttr["CP1"] = cp;
    mapExtAttr["Price1"] = strike;
    if (strProdID2.IsEmpty()) return 1;

    leg = strProdID2;
    if (dm && dm->IsAllDayTradeSymbol(eType, strProdID2, regular)) leg = regular;
    conID.Empty(), ym.Empty(), cp.Empty(), strike.Empty();
    if (!DoGetLinkTradeData(leg, conID, ym, cp, strike)) return 0;
    mapExtAttr["ConID2"] = conID;
    mapExtAttr["YM2"] = ym;
    mapExtAttr["CP2"] = cp;
    mapExtAttr["Price2"] = strike;
    return 1;
}

int COrder::DoGetLinkTradeData(const char* id, CString& conID, CString& ym, CString& cp, CString& strike)
{
    CStockMgr2* sm = StockMgr();
    if (!sm || !id || !*id) return 0;
    CStockKey* key = sm->GetPoolStockKey(id);
    if (!key && sm->AddPoolStockKey(id, 0)) key = sm->GetPoolStockKey(id);
    if (!key) return 0;
    key->GetFieldString(184, conID, 0);
    CString v1, v2, v3, v4;
    bool option = key->GetSymbolType() == 9 && (key->GetSubType() == 6 || key->GetSubType() == 7);
    int kind = option ? 3 : 2;
    ExtAttr(id, kind, "V1", v1);
    ExtAttr(id, kind, "V2", v2);
    bool has3 = ExtAttr(id, kind, "V3", v3), has4 = ExtAttr(id, kind, "V4", v4);
    ym.Format("%s%s", static_cast<const char*>(v1), static_cast<const char*>(v2));
    if (option) {
        strike = v3;
        cp = v4;
    } else if (has3 && has4) {
        CString v5;
        ExtAttr(id, kind, "V5", v5);
        conID = v5 + v4;
    }
    return 1;
}

CString COrder::ConvertZKID(const char* id)
{
    char zk[20] = {};
    if (id && QDGetZKID(-1, id, zk) && zk[0]) return CString(std::string_view(zk, strnlen(zk, sizeof zk)));
    return CString(id);
}

CString COrder::FormatOTString(int mode, int withSide, int withCond) const
{
    CString text;
    if (mode != 1) {
        text = LoadResString(48920 + eOT);
    } else if (eOT == 1 || eOT == 3 || eOT == 5) {
        text = LoadResString(ids::OT_MARGIN);
    } else if (eOT == 2 || eOT == 4 || eOT == 6) {
        text = LoadResString(ids::OT_SHORT);
    } else {
        CDealMgr* dm = DealMgr();
        // A symbol of unknown lot (0) is never called an odd lot.
        LONG lot = dm ? dm->GetLotSize(strProdID, nullptr) : 0;
        if (eTT == NX_TT_EMERGE && lot > 0 && nVol / lot == 0) text = LoadResString(48919);
        else text = LoadResString(eOT == NX_OT_SELLFIRST ? ids::OT_16 : ids::OT_0);
    }
    if (withSide) {
        if (eBS == NX_BS_BUY) text += LoadResString(ids::BS_BUY);
        else if (eBS == NX_BS_SELL) text += LoadResString(ids::BS_SELL);
        else text += LoadResString(48954);
    }
    if (withCond) {
        CDealMgr* dm = DealMgr();
        if (dm && !dm->IsTradeSimType(0)) text += CTradeFormatUtil::GetCondString(eCond);
    }
    return text;
}

int COrder::CheckHKUSStatus()
{
    CDealMgr* dm = DealMgr();
    if (!dm) return 0;
    auto& markets = dm->GetActServiceMarketInfo();
    for (INT_PTR i = 0; i < markets.GetSize(); ++i) {
        const CMarketInfo* m = markets.GetAt(i);
        if (m && m->m_strID.CompareNoCase("US") == 0 && m->m_nTT == eTT) return 1;
    }
    return 0;
}

int COrder::CheckHKUSPriceDPERRORStatus()
{
    if (!CheckHKUSStatus()) return 0;
    // Above one dollar a US price has cents; at or below it, four decimals.
    double v = fPrice * std::pow(10.0, fPrice > 1.0 ? 2 : 4);
    char a[64], b[64];
    std::snprintf(a, sizeof a, "%lf", v);
    std::snprintf(b, sizeof b, "%lf", std::floor(v + 0.5));
    return std::strcmp(a, b) != 0 ? 1 : 0;
}

int COrder::CalcPricePT4HK(CStockKey* key, double& price, int buy)
{
    if (!key) return 0;
    auto quote = [key](int field, int alt) {
        LONG v = key->GetField(field);
        return v == kNoValue ? key->GetField(alt) : v;
    };
    auto has = [](LONG v) { return v != 0 && v != kNoValue; };
    LONG ask = quote(27, 50), bid = quote(17, 49), n = 0;
    if (buy) {
        if (has(ask)) n = ask;
        else if (has(bid)) n = key->FindUpperPrice1(bid);
    } else {
        if (has(bid)) n = bid;
        else if (has(ask)) n = key->FindLowerPrice1(ask);
    }
    if (!has(n)) n = key->GetField(6);
    long base = CStockMgr2::GetDecimalBase(key, 0);
    price = base ? static_cast<double>(n) / base : 0.0;
    return 1;
}

// Holding values from the slots of a stock holding row. Sums are taken in 64
// bits: the slots are money amounts that may add up past 32 bits.
int COrder::CalcHoldPrice(double f, double& out)
{
    auto s = [this](int i) { return static_cast<int64_t>(GetSlot(i)); };
    int64_t v = s(11) - s(5) + s(7) + s(3) + s(0) - std::llabs(s(12) - s(17)) + std::llabs(s(10) - s(19));
    out = static_cast<double>(v) * f;
    return 1;
}

int COrder::CalcHoldBrrowMoney(double f, double& out)
{
    out = GetSlot(8) * f;
    return 1;
}

int COrder::CalcHoldBorrowStockValue(double f, double& out)
{
    out = GetSlot(15) * f;
    return 1;
}

int COrder::CalcHKHoldPrice(double f, double& out)
{
    out = (GetSlotDouble(6) + GetSlotDouble(0) - GetSlotDouble(10)) * f;
    return 1;
}

int COrder::CalcHKHoldPrice2(double f, double& out)
{
    out = (GetSlot(1) % 1000) * f;
    return 1;
}
