// The provider of instrument data that the order code uses in the library:
// the stock key library, the stock manager, the symbol table and symbol list,
// the data service's extended attributes and the deal manager's settings.
// Before the singletons exist (or after they are gone) it knows nothing.
#include "order/OrderMarketData.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDProxy.h"

namespace {

// Answers the order code's questions about instruments and settings by passing them to the stock
// key, the stock manager and its symbol table, the data service or the deal manager. The object
// keeps no state: managers are looked up again at each use, so no pointer to them is held between
// calls. A null key or an absent manager gives a neutral answer, such as 0, false, NO_VALUE or the
// price unchanged. The fit-price methods do more: they choose a field, fall back to field 6 and
// let ToPrice scale the result.
class COrderMarketDataLive : public COrderMarketData
{
public:
    LONG GetField(CStockKey* k, int f) override { return k ? k->GetField(f) : NO_VALUE; }
    CString GetFieldString(CStockKey* k, int f) override
    {
        CString s = "--";
        if (k) k->GetFieldString(f, s, 0);
        return s;
    }
    int GetDecimalPt(CStockKey* k) override { return k ? k->GetDecimalPt() : 0; }
    int GetExchID(CStockKey* k) override { return k ? k->GetExchID() : 0; }
    LONG CheckUpperPrice(CStockKey* k, LONG n) override { return k ? k->CheckUpperPrice(n) : n; }
    LONG CheckLowerPrice(CStockKey* k, LONG n) override { return k ? k->CheckLowerPrice(n) : n; }
    LONG FindUpperPrice(CStockKey* k, LONG n) override { return k ? k->FindUpperPrice(n) : n; }
    LONG FindUpperPrice1(CStockKey* k, LONG n) override { return k ? k->FindUpperPrice1(n) : n; }
    LONG FindUpperPrice2(CStockKey* k, LONG n) override { return k ? k->FindUpperPrice2(n) : n; }
    LONG FindLowerPrice(CStockKey* k, LONG n) override { return k ? k->FindLowerPrice(n) : n; }
    LONG FindSpread(CStockKey* k, LONG price, int& d) override
    {
        // Set before the key is tested, so a null key still gives a defined decimal count.
        d = 0;
        return k ? k->FindSpread(price, &d) : 1;
    }
    LONG FindSpread1(CStockKey* k, LONG price, LONG& low, LONG& high, int& index) override
    {
        return k ? k->FindSpread1(price, &low, &high, &index) : 1;
    }
    const COrderInfoRows& GetInfoArray(int kind) override
    {
        // The method returns a reference, so the empty answer has to outlive the call.
        static const COrderInfoRows none;
        const InfoTable* t = CStockKey::GetInfoArray(kind);
        return t ? *t : none;
    }
    CString GetStaticFieldString(const char* id, int f) override
    {
        CString out;
        StaticKeyGetString(id, f, out);
        return out;
    }

    LONG GetDecimalBase(CStockKey* k, int decimals) override { return CStockMgr2::GetDecimalBase(k, decimals); }
    int GetProdLotSize(CStockKey* k, int& lot, int& minOnly, const char* id) override
    {
        CStockMgr2* sm = StockMgr();
        if (!sm) return 0;
        // The manager takes a long by reference, so the value goes in and out through a local.
        // Without a manager the method returns first and lot keeps the caller's value.
        long l = lot;
        int r = sm->GetProdLotSize(k, l, minOnly, id);
        lot = static_cast<int>(l);
        return r;
    }
    int GetProdUpDowmLimit(CStockKey* k, LONG& up, LONG& down) override
    {
        CStockMgr2* sm = StockMgr();
        if (!sm || !k) return 0;
        long u = up, d = down;
        int fromTable = 0;
        int r = sm->GetProdUpDowmLimit(k, u, d, fromTable, k->GetID());
        up = static_cast<LONG>(u);
        down = static_cast<LONG>(d);
        return r;
    }
    LONG FindNearestPrice(CStockKey* k, LONG n) override
    {
        return k ? static_cast<LONG>(CStockMgr2::FindNearestPrice(static_cast<long>(n), k)) : n;
    }
    CStockKey* GetNewStockKey(const char* id) override
    {
        CStockMgr2* sm = StockMgr();
        CStockKey* key = nullptr;
        // The key handed out belongs to the caller, who gives it back through DeleteStockKey. Null
        // means there is no manager or the manager did not make one.
        if (!sm || !sm->GetNewStockKey(id, &key, 1, false)) return nullptr;
        return key;
    }
    void DeleteStockKey(CStockKey* k) override { delete k; }

    int GetTradeLotSize(const char* id, NX_DEAL deal) override
    {
        CSymbolTableMgr* table = Table();
        // Only a stock deal with a symbol table present uses the table form. Other deals,
        // including the NX_DEAL_NONE that OrderLotSize passes, go by the deal type.
        if (deal == NX_DEAL_STOCK && table) return static_cast<int>(CZARazeveListMgr::GetTradeLotSize(id, table, 0));
        return static_cast<int>(CZARazeveListMgr::GetTradeLotSize(id, deal));
    }
    bool HasSymbolTable() override { return Table() != nullptr; }
    bool LookUpSymbolGetString(int f, const char* id, CString& out) override
    {
        CSymbolTableMgr* t = Table();
        return t && t->LookUpSymbolGetString(f, id, "", out);
    }
    bool LookUpSymbolGetInt(int f, const char* id, int& out) override
    {
        CSymbolTableMgr* t = Table();
        return t && t->LookUpSymbolGetInt(f, id, "", out);
    }
    bool LookUpSymbolGetValue(int f, const char* id, int& out) override
    {
        CSymbolTableMgr* t = Table();
        return t && t->LookUpSymbolGetValue(f, id, "", out);
    }
    bool StaticKeyGetString(const char* text, int f, CString& out) override
    {
        CStaticKey key;
        key.GetFieldString(text, f, out, 0);
        // The key library writes "--" for a missing value. Emptying it makes the result false, and
        // lets GetStaticFieldString return an empty text without checking that result.
        if (out == "--") out.Empty();
        return !out.IsEmpty();
    }
    CString GetExtendAttr(const char* id, int kind, const char* name) override
    {
        ExtAttrRecord* data = nullptr;
        int count = 0;
        CString value;
        // Only the first record is parsed, and only after the call succeeded with a count above 0.
        if (QDGetExtendAttr(id, kind, &data, &count) && data && count > 0) CStockKey::ParseExtAttr(data[0].szText, name, value);
        // The array is the caller's to free. This runs on failure too, which is harmless while the
        // pointer is still null.
        delete[] data;
        return value;
    }

    bool HasTradeSetting() override { return Setting() != nullptr; }
    int GetSplitOdd() override
    {
        CTradePriceSetting* s = Setting();
        return s ? s->GetSplitOdd() : 0;
    }
    int GetRTBSType(NX_DEAL deal, int& type) override
    {
        CTradePriceSetting* s = Setting();
        CTPSettingType* t = s ? s->GetTPSettingType(deal) : nullptr;
        // 0 tells the caller there is no setting, and type is then left as it was.
        if (!t) return 0;
        type = t->GetRTBSType();
        return 1;
    }
    int GetOverseaETFUnit() override
    {
        CDealMgr* dm = DealMgr();
        TradeDefaultSetting rec;
        return (dm && dm->GetTradeDefault(rec)) ? rec.OverseaETFUnit : 0;
    }
    bool GetTradeUnit(const char* id, double& bigInSmall, CString& small, CString& big) override
    {
        CDealMgr* dm = DealMgr();
        CTradeUnitConverter* conv = dm ? dm->GetTradeUnitConverter(id) : nullptr;
        if (!conv) return false;
        bigInSmall = 0;
        // Asks how many small units one big unit holds, for example 1000. A failed conversion
        // gives 0 but the method still returns true, because a converter exists; OrderLotSize then
        // answers 1.
        if (!dm->UnitConvert(id, conv->GetBigTradeUnit(), conv->GetSmallTradeUnit(), 1.0, bigInSmall)) bigInSmall = 0;
        small = conv->GetQuerySmallUnit();
        big = conv->GetQueryBigUnit();
        return true;
    }

    // Default order prices: the last trade (or the reference price), or the
    // field the user's order-bar price type picks for the side.
    double GetFitPrice(CStockKey* k, NX_BS) override
    {
        if (!k) return 0.0;
        k->PassiveUpdate();
        LONG v = k->GetField(48);
        // The test is for above zero because NO_VALUE is negative in a 32-bit LONG, so a missing
        // price falls back just as 0 does.
        if (!(v > 0)) v = k->GetField(6);
        return ToPrice(k, v);
    }
    double GetFitPrice4(CStockKey* k, NX_TT tt, NX_BS side) override
    {
        if (!k) return 0.0;
        k->PassiveUpdate();
        bool odd = tt == NX_TT_ODD || tt == NX_TT_ODD_INTRADAY;
        int field = -1;
        CTradePriceSetting* s = Setting();
        CTPSettingType* t = s ? s->GetTPSettingType(COrderUtil::Convert(tt)) : nullptr;
        if (t) {
            // Type 1 takes the price of the order's own side and type 2 that of the opposite side.
            // A buy with type 1 reads field 49, or 226 for an odd lot; with type 2 it reads 50 or
            // 227. With no setting, another type or another side, field stays -1 and field 6 is
            // used.
            int last = odd ? 228 : 48, bid = odd ? 226 : 49, ask = odd ? 227 : 50;
            switch (t->GetBarPriceType()) {
            case 0: field = last; break;
            case 1: field = side == NX_BS_BUY ? bid : side == NX_BS_SELL ? ask : -1; break;
            case 2: field = side == NX_BS_BUY ? ask : side == NX_BS_SELL ? bid : -1; break;
            default: break;
            }
        }
        LONG v = field >= 0 ? k->GetField(field) : 0;
        if (!(v > 0)) v = k->GetField(6);
        return ToPrice(k, v);
    }

private:
    static CSymbolTableMgr* Table()
    {
        CStockMgr2* sm = StockMgr();
        return sm ? sm->GetSymbolTableMgr() : nullptr;
    }
    static CTradePriceSetting* Setting()
    {
        CDealMgr* dm = DealMgr();
        return dm ? dm->GetTradeSetting() : nullptr;
    }
    static double ToPrice(CStockKey* k, LONG v)
    {
        LONG base = CStockMgr2::GetDecimalBase(k, 0);
        // Turns the scaled whole number into a price: 2550 with base 100 gives 25.5, and the cast
        // keeps the fraction. A zero base, NO_VALUE or a zero price goes on to the symbol table's
        // text for field 179, and to 0.0 if there is none.
        if (base != 0 && v != NO_VALUE && static_cast<double>(v) / base != 0) return static_cast<double>(v) / base;
        CSymbolTableMgr* t = Table();
        CString text;
        if (t && t->LookUpSymbolGetString(179, k->GetID(), "", text)) return CStockMgr2::Str2Dbl(text);
        return 0.0;
    }
};

}  // namespace

COrderMarketData& OrderMarketDataLive()
{
    // Built on the first call and shared from then on. It may exist before the managers do, since
    // it looks them up only when asked.
    static COrderMarketDataLive live;
    return live;
}
