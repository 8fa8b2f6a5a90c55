// The futures and options symbol tree: products (CStrikeMonth) with their
// series filed by month (strikes ascending, put before call) and by strike
// (months ascending, put before call), contract data from information data 12,
// and option strategy packs.
//
// Records are shared-owned: a product entry holds its records, and a holder
// that must outlive a rebuild takes CSymbolInfoFutOpt::Hold(). Every Clean and
// Refresh of a tree raises its generation and the stock manager sends
// WM_USER+311 (-6, 5 or 10); holders then re-resolve by symbol id (see
// CStrategyPack::Rebind). A stale holder so reads an old but valid record.
#pragma once

#include "win/Collections.h"
#include "win/String.h"
#include "zarazeve/ZARazeve.h"

#include <cfloat>
#include <cstring>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

// Symbol ids compared and hashed without regard to case (ASCII letters only,
// stepping over double-byte characters, as CompareNoCase does), so that the
// id index needs no upper-case copy of each id.
struct FutOptIdHash {
    using is_transparent = void;
    size_t operator()(std::string_view id) const;
};
struct FutOptIdEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
};

template <class T>
struct CPairData {
    T first{};
    T second{};
};


class CSymbolInfoFutOpt : public SymbolInfo, public std::enable_shared_from_this<CSymbolInfoFutOpt> {
public:
    CSymbolInfoFutOpt();
    explicit CSymbolInfoFutOpt(const SymbolInfo* info);
    CSymbolInfoFutOpt(const CSymbolInfoFutOpt& o);
    int operator=(const CSymbolInfoFutOpt& o);
    bool operator==(const CSymbolInfoFutOpt& o) const;
    int SameMonth(const CSymbolInfoFutOpt* o) const;
    const char* GetID() const { return szSymbolID; }
    // Keeps the record alive beyond its tree's next rebuild.
    std::shared_ptr<const CSymbolInfoFutOpt> Hold() const;

    int32_t m_nType = 0;
    int32_t m_nYear = 0;
    int32_t m_nMonth = 0;
    int32_t m_nKind = 3;
    CString m_strFutures;
    int32_t m_bCall = 0;
    CString m_strStrike;
    CString m_strProduct;
};

class COptSymbolList : public CTypedPtrList<CPtrList, CSymbolInfoFutOpt*> {
public:
    COptSymbolList() = default;
    explicit COptSymbolList(int kind) : m_nKind(kind) {}
    void InsertSymbol(CSymbolInfoFutOpt* rec);
    // The same, for a record whose strike text has already been read.
    void InsertSymbol(CSymbolInfoFutOpt* rec, double strike);
    CSymbolInfoFutOpt* GetOptSymbolInfo(const char* strike, int call) const;
    CSymbolInfoFutOpt* GetOptSymbolInfo(const char* strike, int year, int month, int call) const;
    CSymbolInfoFutOpt* GetOptSymbolInfo(double strike, int call) const;
    CSymbolInfoFutOpt* GetOptSymbolInfo(double strike, int year, int month, int call) const;
    CSymbolInfoFutOpt* First() const { return GetCount() ? GetHead() : nullptr; }
    CSymbolInfoFutOpt* Last() const { return GetCount() ? GetTail() : nullptr; }

    int32_t m_nKind = 0;  // 0 month list, 1 strike list

private:
    double OrderKey(const CSymbolInfoFutOpt* r, double strike) const;
    // First position (in list order) of each order key, sorted by key:
    // filing is a log-time search with the same result as walking the list.
    // Series arrive nearly in order, so the entry to insert is at or near the
    // end of the vector.
    std::vector<std::pair<double, POSITION>> m_first;
};

class CContract {
public:
    CContract() = default;
    CContract(const CContract&) = default;
    CContract& operator=(const CContract&) = default;
    CString m_strID;
    CString m_strText2;  // the fifth value of the product's line
    CString m_strText3;  // the fourth value
    int32_t m_nValue1 = 0;  // the third value
    int32_t m_nValue2 = 0;  // the second value
};

class CStrikeMonth : public GroupInfo {
public:
    explicit CStrikeMonth(const GroupInfo* info);
    virtual ~CStrikeMonth();

    int Refresh(CMapStringToString* info);
    void Clean();
    void AddMonth(CSymbolInfoFutOpt* rec);
    void AddStrike(CSymbolInfoFutOpt* rec);
    void InfoDataChange(CMapStringToString* info);
    void InfoDataUpdate(const char* contractId, CMapStringToString* info);
    CSymbolInfoFutOpt* GetFutOptSymbolInfo(const char* id) const;
    COptSymbolList* GetStrikeListOnMonth(int year, int month) const;
    COptSymbolList* GetNearestStrikeList(double price) const;
    CSymbolInfoFutOpt* GetNearestStrikeListOnMonth(double price, int year, int month) const;
    CString GetNearestStrikePriceOnMonth(double price, int year, int month) const;
    int GetStrikeDimension(CPairData<double>& out) const;
    int GetStrikeDimension(CPairData<int> yearMonth, CPairData<double>& out) const;
    const char* GetName() const { return szName; }

    CTypedPtrList<CPtrList, COptSymbolList*> m_lstMonth;
    CTypedPtrList<CPtrList, COptSymbolList*> m_lstStrike;
    CContract m_Contract;
    int32_t m_nQuoteHandle = 0;
    CString m_strSpotID;
    CString m_strProdName;
    CTypedPtrArray<CPtrArray, CSymbolInfoFutOpt*> m_arrSymbol;

private:
    // Filing with the strike read once from the record's text.
    void AddMonth(CSymbolInfoFutOpt* rec, double strike);
    void AddStrike(CSymbolInfoFutOpt* rec, double strike);
    void Own(std::shared_ptr<CSymbolInfoFutOpt> rec);
    std::vector<std::shared_ptr<CSymbolInfoFutOpt>> m_owned;
    std::map<long long, COptSymbolList*> m_monthIndex;
    std::map<double, COptSymbolList*> m_strikeIndex;
    std::map<long long, POSITION> m_monthPos;
    std::map<double, POSITION> m_strikePos;
    // id (any case) -> first record: an open-addressed table of the records
    // themselves (a power of two of slots, at most half of them used), so
    // that a look-up reads a slot and the record, not a chain of nodes.
    void IndexId(CSymbolInfoFutOpt* rec);
    void ReserveIds(size_t count);
    std::vector<CSymbolInfoFutOpt*> m_idSlots;
    size_t m_idCount = 0;
};

class CFutOptSymbolArray : public CTypedPtrArray<CPtrArray, CStrikeMonth*> {
public:
    CFutOptSymbolArray() { std::memset(&m_GroupInfo, 0, sizeof m_GroupInfo); }
    ~CFutOptSymbolArray() override { Clean(); }

    void Refresh(CMapStringToString* info);
    void Clean();
    void InfoDataChange(CMapStringToString* info);
    CStrikeMonth* Lookup(const char* name) const;
    CStrikeMonth* LookupFromTargetID(const char* id) const;
    CSymbolInfoFutOpt* GetFutOptSymbolInfo(const char* id) const;
    CStrikeMonth* GetStrikeMonth(const CSymbolInfoFutOpt* rec) const;
    CStrikeMonth* GetStrikeMonth(const char* id, CSymbolInfoFutOpt** out) const;
    int GetMinMaxStrike(const CSymbolInfoFutOpt* rec, CPairData<double>& out) const;
    int GetMinMaxStrike(const char* spotId, CPairData<double>& out) const;
    // Raised by every Clean and Refresh: a holder that saw another value
    // re-resolves its records by id.
    unsigned GetGeneration() const { return m_nGeneration; }

    int32_t m_nGroupType = 0;
    GroupInfo m_GroupInfo;

private:
    unsigned m_nGeneration = 0;
};

class CStrategyPack : public CTypedPtrArray<CPtrArray, CSymbolInfoFutOpt*> {
public:
    CStrategyPack();
    CStrategyPack(const CStrategyPack&) = delete;
    int operator=(const CStrategyPack& o);
    int operator==(const CStrategyPack& o) const;
    int FindSymbol(const CSymbolInfoFutOpt* rec) const;
    int FindSymbol(const char* id) const;
    // Adds a leg (kept alive by the pack) with its side.
    void AddLeg(CSymbolInfoFutOpt* rec, int bs);
    // Re-resolves the legs by id in a rebuilt tree; legs no longer there are
    // dropped. Returns the number of legs left.
    int Rebind(const CFutOptSymbolArray& tree);

    int32_t m_nValue = 0;
    CArray<int, int> m_arrBS;
    CString m_strID;
    unsigned m_nGeneration = 0;

private:
    std::vector<std::shared_ptr<const CSymbolInfoFutOpt>> m_keep;
};

class CStrategyPackVector : public CTypedPtrArray<CPtrArray, CStrategyPack*> {
public:
    CStrategyPackVector() = default;
    ~CStrategyPackVector() override;
    void RemoveAllPacks();
};
