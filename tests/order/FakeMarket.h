// A table-driven instrument-data provider for the order tests: keys are small
// records of fields, ticks, lots and limits; symbols, settings and attributes
// are maps the test fills. Installed for the life of the object.
#pragma once

#include "order/OrderMarketData.h"

#include <map>
#include <string>

// Serves instrument data to order code from records and maps that a test fills beforehand.
// Constructing a FakeMarket registers it as the current provider, and destroying it clears that
// registration. The CStockKey pointers it hands out and takes back are really FakeKey records,
// cast both ways, so a key from any other source must never reach it. Per-instrument answers come
// from the record, while answers by symbol come from the maps, whose keys are joined strings.
// Absent entries give a sentinel, an empty string, zero or false.
struct FakeKey {
    std::map<int, LONG> fields;         // scaled numbers (10, 11, 853, 854 ...)
    std::map<int, CString> texts;       // field texts (10, 11, 184 ...)
    int decimals = 2;
    int exch = 0;
    LONG tick = 1;                      // scaled tick of the grid
    LONG spreadTick = 1;                // FindSpread answer and its decimals
    int spreadDecimals = 0;
    int lot = 1, minOnly = 0;           // GetProdLotSize
    // These two limits are reported only when hasLimits is set as well.
    LONG up = COrderMarketData::NO_VALUE, down = COrderMarketData::NO_VALUE;
    bool hasLimits = false;
    LONG bandLow = COrderMarketData::NO_VALUE, bandHigh = COrderMarketData::NO_VALUE;

    CStockKey* key() { return reinterpret_cast<CStockKey*>(this); }
};

class FakeMarket : public COrderMarketData
{
public:
    FakeMarket() { SetOrderMarketData(this); }
    // Clears the provider instead of restoring an earlier one, so keep just one FakeMarket alive
    // at a time.
    ~FakeMarket() override { SetOrderMarketData(nullptr); }

    // Dereferences without a check, so a null key is not allowed in the methods that go through
    // here.
    static FakeKey& K(CStockKey* k) { return *reinterpret_cast<FakeKey*>(k); }

    LONG GetField(CStockKey* k, int f) override
    {
        auto& m = K(k).fields;
        auto it = m.find(f);
        return it == m.end() ? NO_VALUE : it->second;
    }
    CString GetFieldString(CStockKey* k, int f) override
    {
        auto& m = K(k).texts;
        auto it = m.find(f);
        return it == m.end() ? CString("--") : it->second;
    }
    int GetDecimalPt(CStockKey* k) override { return K(k).decimals; }
    int GetExchID(CStockKey* k) override { return K(k).exch; }
    // Rounds down to the tick grid, also below zero, where C++ leaves a negative remainder: -3 on
    // a tick of 5 gives -3, corrected to 2, hence -5. The tick must not be 0.
    static LONG FloorTo(LONG n, LONG t) { LONG m = n % t; if (m < 0) m += t; return n - m; }
    // Stays put on the grid and otherwise rounds up: with tick 5, 1060 stays 1060 and 1062 becomes
    // 1065.
    LONG CheckUpperPrice(CStockKey* k, LONG n) override { LONG f = FloorTo(n, K(k).tick); return f == n ? n : f + K(k).tick; }
    LONG CheckLowerPrice(CStockKey* k, LONG n) override { return FloorTo(n, K(k).tick); }
    // Moves strictly upwards even from a grid price: with tick 5, both 1060 and 1062 give 1065.
    LONG FindUpperPrice(CStockKey* k, LONG n) override { return FloorTo(n, K(k).tick) + K(k).tick; }
    LONG FindUpperPrice1(CStockKey* k, LONG n) override { return FindUpperPrice(k, n); }
    LONG FindUpperPrice2(CStockKey* k, LONG n) override { return FindUpperPrice(k, n); }
    // Strictly downwards: with tick 5, 1062 is first raised to 1065 and gives 1060, while 1060
    // gives 1055.
    LONG FindLowerPrice(CStockKey* k, LONG n) override { return CheckUpperPrice(k, n) - K(k).tick; }
    LONG FindSpread(CStockKey* k, LONG, int& d) override { d = K(k).spreadDecimals; return K(k).spreadTick; }
    LONG FindSpread1(CStockKey* k, LONG, LONG& low, LONG& high, int& index) override
    {
        low = K(k).bandLow; high = K(k).bandHigh; index = 0;
        return K(k).tick;
    }
    const COrderInfoRows& GetInfoArray(int kind) override { return kind == 12 ? info12 : none; }
    CString GetStaticFieldString(const char* id, int f) override { return Find(staticFields, Key(id, f)); }

    int GetProdLotSize(CStockKey* k, int& lot, int& minOnly, const char* id) override
    {
        // A key takes precedence over the id. Without one the id is looked up and just the lot is
        // written, so minOnly keeps the caller's value.
        if (k) { lot = K(k).lot; minOnly = K(k).minOnly; return 1; }
        auto it = prodLot.find(id);
        if (it == prodLot.end()) return 0;
        lot = it->second;
        return 1;
    }
    int GetProdUpDowmLimit(CStockKey* k, LONG& up, LONG& down) override
    {
        // Returning 0 leaves both outputs untouched.
        if (!K(k).hasLimits) return 0;
        up = K(k).up; down = K(k).down;
        return 1;
    }
    LONG FindNearestPrice(CStockKey* k, LONG n) override
    {
        LONG lo = FloorTo(n, K(k).tick);
        // A tie goes up: with tick 10, 1065 becomes 1070, and with tick 5, 1062 falls back to
        // 1060.
        return (n - lo) * 2 < K(k).tick ? lo : lo + K(k).tick;
    }
    CStockKey* GetNewStockKey(const char* id) override
    {
        auto it = keysById.find(id);
        if (it == keysById.end()) return nullptr;
        // The record still belongs to the test and must outlive its use. Only successful requests
        // are counted, so keysMade can be compared with keysDeleted.
        ++keysMade;
        return it->second->key();
    }
    // Frees nothing, because the record was never allocated here.
    void DeleteStockKey(CStockKey*) override { ++keysDeleted; }

    int GetTradeLotSize(const char* id, NX_DEAL) override
    {
        auto it = tradeLot.find(id);
        return it == tradeLot.end() ? 0 : it->second;
    }
    bool HasSymbolTable() override { return symbolTable; }
    bool LookUpSymbolGetString(int f, const char* id, CString& out) override
    {
        auto it = table.find(Key(id, f));
        if (it == table.end()) return false;
        out = it->second;
        return true;
    }
    bool LookUpSymbolGetInt(int f, const char* id, int& out) override { return LookUpInt(f, id, out); }
    bool LookUpSymbolGetValue(int f, const char* id, int& out) override { return LookUpInt(f, id, out); }
    // Reads the same map as GetStaticFieldString, but reports a missing entry as false and leaves
    // the output alone.
    bool StaticKeyGetString(const char* text, int f, CString& out) override
    {
        auto it = staticFields.find(Key(text, f));
        if (it == staticFields.end()) return false;
        out = it->second;
        return true;
    }
    CString GetExtendAttr(const char* id, int kind, const char* name) override
    {
        return Find(extAttr, std::string(id) + "/" + std::to_string(kind) + "/" + name);
    }
    bool HasTradeSetting() override { return hasSettings; }
    int GetSplitOdd() override { return splitOdd; }
    // The type is written even when hasSettings is false, and only the return value tells the two
    // cases apart.
    int GetRTBSType(NX_DEAL, int& type) override { type = rtbsType; return hasSettings; }
    int GetOverseaETFUnit() override { return etfUnit; }
    bool GetTradeUnit(const char* id, double& bigInSmall, CString& small, CString& big) override
    {
        auto it = units.find(id);
        if (it == units.end()) return false;
        bigInSmall = it->second;
        small = "Small";
        big = "Big";
        return true;
    }
    double GetFitPrice(CStockKey*, NX_BS) override { return fitPrice; }
    double GetFitPrice4(CStockKey*, NX_TT, NX_BS) override { return fitPrice; }

    static std::string Key(const char* id, int f) { return std::string(id) + "#" + std::to_string(f); }
    // Also switches the symbol table on, which writing to the map directly would not do.
    void SetTable(const char* id, int f, const char* v) { symbolTable = true; table[Key(id, f)] = v; }
    void SetStatic(const char* id, int f, const char* v) { staticFields[Key(id, f)] = v; }
    void SetExt(const char* id, int kind, const char* name, const char* v)
    {
        extAttr[std::string(id) + "/" + std::to_string(kind) + "/" + name] = v;
    }

    std::map<std::string, int> tradeLot, prodLot;
    std::map<std::string, double> units;
    std::map<std::string, CString> table, staticFields, extAttr;
    std::map<std::string, FakeKey*> keysById;
    COrderInfoRows info12, none;
    bool symbolTable = false, hasSettings = false;
    int splitOdd = 0, rtbsType = 0, etfUnit = 0, keysMade = 0, keysDeleted = 0;
    double fitPrice = 0;

private:
    static CString Find(const std::map<std::string, CString>& m, const std::string& k)
    {
        auto it = m.find(k);
        return it == m.end() ? CString() : it->second;
    }
    bool LookUpInt(int f, const char* id, int& out)
    {
        CString s;
        if (!LookUpSymbolGetString(f, id, s)) return false;
        // Text that is not a number reads as 0 and still counts as found.
        out = std::atoi(s);
        return true;
    }
};
