// The stock key library: CStockKey is the handle of one instrument with its
// static data and live quote fields; CStockAttr its attributes and tick-grid
// price checks; CStaticKey reads static fields without a live key.
//
// Numbers are scaled integers (price x 10^decimals); a field without value reads
// as 0x80000000 and as the text "--". Keys copy what they show from the data
// service and follow it on the notices 3 to 6 of their own symbol.
#pragma once

#include "qdproxy/QDSim.h"
#include "win/String.h"
#include "win/WinTypes.h"

#include <vector>

using StringRow = std::vector<CString>;  // one row of information data
using InfoTable = std::vector<StringRow>;

constexpr LONG kStockNoValue = static_cast<LONG>(0x80000000u);

// Field numbers of the library (those the module reads).
enum Field : int {
    FLD_NAME = 2, FLD_KIND = 5, FLD_REF = 6, FLD_UP = 10, FLD_DOWN = 11, FLD_BID1 = 17, FLD_BIDVOL1 = 22,
    FLD_ASK1 = 27, FLD_ASKVOL1 = 32, FLD_ALT = 39, FLD_LAST = 48, FLD_BID = 49, FLD_ASK = 50, FLD_CURRENCY = 81,
    FLD_SYMBOLTYPE = 110, FLD_SUBTYPE = 111, FLD_HV = 141, FLD_REFTEXT = 179, FLD_EXPIRY = 183, FLD_PRODUCT = 184,
    FLD_LOT = 186, FLD_MINONLY = 187, FLD_ODDLAST = 228, FLD_DAYTRADE = 452, FLD_ODDREF = 850,
    FLD_ODDUP = 853, FLD_ODDDOWN = 854,
};

class CStockAttr {
public:
    CStockAttr() = default;
    virtual ~CStockAttr() = default;

    BOOL GetID(CString& out, int form = 0) const;  // form 0 and 1: the symbol id
    CString GetID() const { return CString(m_inst.id); }
    int GetReadID(CString& out, int form = 0) const;  // positive when there is a display id
    BOOL GetName(CString& out) const;
    BOOL IsMyID(const char* id) const;
    BOOL GetCurrency(CString& out) const;
    BOOL GetSubExchange(CString& out) const;
    CString GetSpotID() const { return CString(m_inst.spotId); }
    int GetDecimalPt() const { return m_inst.decimals; }
    int GetExchID() const { return m_inst.exch; }
    int GetSymbolType() const { return m_inst.symbolType; }
    int GetSubType() const { return m_inst.subType; }
    BOOL GetPriceString(LONG price, CString& out, int flag = 0) const;

    // Tick grid. Check*: the nearest valid price at or above / at or below
    // (the price itself when it is on the grid). Find*: one tick up or down.
    LONG CheckUpperPrice(LONG price) const;
    LONG CheckLowerPrice(LONG price) const;
    LONG FindUpperPrice(LONG price) const { return FindUpperPrice1(price); }
    LONG FindUpperPrice1(LONG price) const;
    LONG FindUpperPrice2(LONG price) const { return FindUpperPrice1(price); }  // spreads may be negative
    LONG FindLowerPrice(LONG price) const { return FindLowerPrice1(price); }
    LONG FindLowerPrice1(LONG price) const;
    LONG FindSpread(LONG price, int* decimals) const;  // tick size at the price
    LONG FindSpread1(LONG price, LONG* low, LONG* high, int* index) const;  // with its band

    static void SetSpreadInfo();   // (re)load the tick tables
    static void FreeSpreadInfo();
    static bool HasSpreadInfo();

protected:
    vx::qds::Instrument m_inst;  // a copy: the key never points into the service
};

class CStockKey : public CStockAttr {
public:
    CStockKey() = default;
    ~CStockKey() override = default;

    BOOL Setup(const char* id, int flags, CStockAttr* base, const char* appId, int mode, bool quote);
    BOOL IsSetup() const { return !m_inst.id.empty(); }

    LONG GetField(int field) const;
    LONG GetFieldString(int field, CString& out, int flag = 0) const;
    BOOL UpdateDBData(int kind, const char* text);
    BOOL UpdateQuote();
    BOOL PassiveUpdate() { return UpdateQuote(); }
    BOOL UpdateTick(int, int, int) { return TRUE; }
    BOOL AddTickID(int kind);
    int GetDBItemCount(int kind, const char* text = "") const;
    const StringRow* GetDBItemStringArrayAt(int kind, int index, const char* text = "") const;
    BOOL GetExtAttrField(int kind, const char* name, CString& out) const;

    // A relayed data-service notice: codes 3 to 6 naming this key's symbol
    // refresh its quote; non-zero when a field changed.
    virtual BOOL OnQDSDataNotify(int code, const void* body);

    // Information data tables by kind (1 brokers, 12 products, 14 risk-free rate,
    // 15 option decimal rules ...); null when the service has none.
    static const InfoTable* GetInfoData(int kind);
    static const InfoTable* GetInfoArray(int kind) { return GetInfoData(kind); }
    static const StringRow* GetInfoStringArray(int kind, const char* code);
    static void SetInfoData(int kind);  // reload after an information-data notice
    static void AddInfoData(int kind);
    static void RemoveInfoData(int kind);
    static void SetExchInfo();
    static void FreeExchInfo();
    static void SetSymbolTypeInfo();
    static void FreeSymbolTypeInfo();
    // One named attribute of an extended-attribute text (<Ext V1=".." .../>).
    static BOOL ParseExtAttr(const char* text, const char* name, CString& out);

private:
    std::vector<int> m_ticks;
    std::vector<StringRow> m_db;
};

// Static fields of a symbol without a quote registration.
class CStaticKey {
public:
    CStaticKey() = default;
    LONG GetFieldString(const char* id, int field, CString& out, int flag = 0);
    int GetSymbolType() const { return m_type; }
    int GetSubType() const { return m_subType; }
    // The symbol's id on the exchange's trading network (an all-day-trading
    // twin's id for a regular symbol that has one); FALSE for an unknown symbol.
    BOOL GetNID(const char* id, CString& out);

private:
    int m_type = 0, m_subType = 0;
};

// Frees the library's shared tables (at the stock manager's Fini).
void riDavuvFini();
