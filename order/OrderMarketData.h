// COrderMarketData: what the order record's checks, units, conversions and the
// spin tables ask of the instrument services and the user's settings: stock-key
// fields and ticks, the stock manager's lot sizes, limits and decimal bases, the
// symbol table and symbol list, the data service's extended attributes and the
// deal manager's trade settings and unit converters.
//
// The order code reaches them only through OrderMarketData(): the library's
// own provider (OrderMarketDataLive.cpp) unless another one is installed, as
// tests do. The base class answers "nothing known" (no key data, lot 0, no
// settings), which every caller treats as "the test passes" and a lot of 1.
#pragma once

#include "nxproxy/NXTypes.h"
#include "win/String.h"

#include <vector>

class CStockKey;

using COrderInfoRows = std::vector<std::vector<CString>>;

class COrderMarketData
{
public:
    static constexpr LONG NO_VALUE = static_cast<LONG>(0x80000000);

    virtual ~COrderMarketData() = default;

    // Stock key (instrument handle). Scaled integer prices throughout.
    virtual LONG GetField(CStockKey*, int /*field*/) { return NO_VALUE; }
    virtual CString GetFieldString(CStockKey*, int /*field*/) { return "--"; }
    virtual int GetDecimalPt(CStockKey*) { return 0; }
    virtual int GetExchID(CStockKey*) { return 0; }
    // The nearest valid tick at or above / at or below n (n itself when on a tick).
    virtual LONG CheckUpperPrice(CStockKey*, LONG n) { return n; }
    virtual LONG CheckLowerPrice(CStockKey*, LONG n) { return n; }
    // One tick up or down.
    virtual LONG FindUpperPrice(CStockKey*, LONG n) { return n + 1; }
    virtual LONG FindUpperPrice1(CStockKey*, LONG n) { return n + 1; }
    virtual LONG FindUpperPrice2(CStockKey*, LONG n) { return n + 1; }
    virtual LONG FindLowerPrice(CStockKey*, LONG n) { return n - 1; }
    // Tick at a price and its decimal count.
    virtual LONG FindSpread(CStockKey*, LONG /*price*/, int& decimals) { decimals = 0; return 1; }
    // Tick at a price with the bounds of its band (NO_VALUE when open).
    virtual LONG FindSpread1(CStockKey*, LONG /*price*/, LONG& low, LONG& high, int& index) { low = high = NO_VALUE; index = 0; return 1; }
    // Rows of an information table of the stock library (12: product rows).
    virtual const COrderInfoRows& GetInfoArray(int /*kind*/) { static const COrderInfoRows none; return none; }
    // A field of the static (table) key of a symbol id; empty when none.
    virtual CString GetStaticFieldString(const char* /*id*/, int /*field*/) { return CString(); }

    // Stock manager.
    virtual LONG GetDecimalBase(CStockKey* key, int decimals);
    // Lot and minimum-only flag of a product (key may be null: by symbol id).
    virtual int GetProdLotSize(CStockKey*, int& /*lot*/, int& /*minOnly*/, const char* /*id*/) { return 0; }
    virtual int GetProdUpDowmLimit(CStockKey*, LONG& /*up*/, LONG& /*down*/) { return 0; }
    virtual LONG FindNearestPrice(CStockKey*, LONG n) { return n; }
    virtual CStockKey* GetNewStockKey(const char* /*id*/) { return nullptr; }
    virtual void DeleteStockKey(CStockKey*) {}

    // Symbol list and symbol table.
    virtual int GetTradeLotSize(const char* /*id*/, NX_DEAL /*deal*/) { return 0; }
    virtual bool HasSymbolTable() { return false; }
    virtual bool LookUpSymbolGetString(int /*field*/, const char* /*id*/, CString& /*out*/) { return false; }
    virtual bool LookUpSymbolGetInt(int /*field*/, const char* /*id*/, int& /*out*/) { return false; }
    virtual bool LookUpSymbolGetValue(int /*field*/, const char* /*id*/, int& /*out*/) { return false; }
    // Field of the stock library's static key for a text (a trade code or id).
    virtual bool StaticKeyGetString(const char* /*text*/, int /*field*/, CString& /*out*/) { return false; }

    // Data service: one named value of a symbol's extended attributes of a kind.
    virtual CString GetExtendAttr(const char* /*id*/, int /*kind*/, const char* /*name*/) { return CString(); }

    // Deal manager: trade settings and defaults, trade-unit converters.
    virtual bool HasTradeSetting() { return false; }
    virtual int GetSplitOdd() { return 0; }
    virtual int GetRTBSType(NX_DEAL, int& /*type*/) { return 0; }  // 0: no setting
    virtual int GetOverseaETFUnit() { return 0; }
    // A converter for the symbol: the quantity 1 of its big unit in small units,
    // and its query unit names. False without one.
    virtual bool GetTradeUnit(const char* /*id*/, double& /*bigInSmall*/, CString& /*smallUnit*/, CString& /*bigUnit*/) { return false; }

    // Fit prices of a key (the default order prices).
    virtual double GetFitPrice(CStockKey*, NX_BS) { return 0.0; }
    virtual double GetFitPrice4(CStockKey*, NX_TT, NX_BS) { return 0.0; }
};

COrderMarketData& OrderMarketData();
// Installs a provider (not owned); null restores the library's own, which reads
// the stock and deal managers and knows nothing while they do not exist.
void SetOrderMarketData(COrderMarketData* provider);
COrderMarketData& OrderMarketDataLive();
