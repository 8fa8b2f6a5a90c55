// Small records the library exchanges with the host and between its parts:
// the host's parameters, account stock-type lists, general-query results,
// stock quota answers, spin-table questions and the order windows' callback
// interface.
#pragma once

#include "win/Collections.h"
#include "win/String.h"

struct AccInfo;
class CStockKey;

// The host's parameters: which broker's rules apply, and a value kept for it.
struct DealMgrParam {
    int32_t nBrokerType = 0;  // 5 QOV, 7 DRQ, 8 QOMR, 10 PEV, 11 HVR, 12 PELO, 13 ROXU; else none
    int32_t nValue2 = 0;      // kept and returned for the host
};

// Broker types with rules of their own.
enum : int32_t {
    BROKER_QOV = 5,
    BROKER_DRQ = 7,
    BROKER_QOMR = 8,
    BROKER_PEV = 10,
    BROKER_HVR = 11,
    BROKER_PELO = 12,
    BROKER_ROXU = 13,
};

// One named list of an account's stock types: item id -> item name.
class CStockType
{
public:
    CStockType() = default;
    virtual ~CStockType() { m_mapItems.RemoveAll(); }
    CStockType(const CStockType&) = delete;
    CStockType& operator=(const CStockType&) = delete;

    CString m_strName;
    CMapStringToString m_mapItems{10};
};

// The result of a general query handed to the window that asked.
class CGenAPIResult
{
public:
    CGenAPIResult() = default;
    int32_t nStatus;    // 0 success, 1 error; set by the producer
    int32_t nSeq;       // the request's sequence number; set by the producer
    CString strName;    // the query's name
    CString strText;    // the answer's text, or the error text
};

// A stock quota question and its answer.
struct StockQuotaData {
    CString strData0;     // not read by the quota query
    CString strStockID;   // input
    CString strAccount;   // input
    CString strQty1;      // the answer's Qty1, Qty2, Marge1, Marge2
    CString strQty2;
    CString strMarge1;
    CString strMarge2;
    CString strData7;     // not set by the query
};

// The question a spin-table provider asks of the deal manager's table.
class CSelEditParam
{
public:
    CSelEditParam() = default;
    CSelEditParam(const CSelEditParam&) = default;
    CSelEditParam& operator=(const CSelEditParam&) = default;
    virtual ~CSelEditParam() = default;

    CStockKey* pStockKey = nullptr;
    int32_t nValue1 = 0;   // kept for the provider
    int32_t nKind = 2;     // 0 price, 1 quantity
    int32_t nBS = 'B';     // side character
    int32_t nTT = 0;       // trade type
    int32_t nValue2 = 0;   // kept for the provider
    int32_t nSteps = 0;    // ticks or units to move; 0 to the nearest valid value
    double dCurrent = 0.0; // the value the control shows
    int32_t nValue3 = 0;   // kept for the provider
};

// Callbacks that order windows give the host; the base does nothing.
class CDealHelper
{
public:
    virtual int AccAdd(AccInfo* /*acc*/, int /*flag*/) { return 0; }
    virtual int AccClear() { return 0; }
    virtual void EnableDeal(int /*enable*/, void* /*data*/) {}
    virtual void HandleAccount(const CString& /*accId*/, int /*a*/, int /*b*/) {}
    virtual int AccountAct() { return 0; }
    virtual ~CDealHelper() = default;
};

// The host's account manager.
struct IAccountMgr {
    virtual int GetState() = 0;                                  // not used by the library
    virtual int GetAccount(CString& strAccount, LPCSTR lpszKind) = 0;  // the account of a kind ("S", "F", "H")
    virtual int GetAccountList(CStringArray& arrIDs) = 0;        // the user's account ids, host's order
    virtual ~IAccountMgr() = default;
};

struct TRADEDRQ_TRADESETTING_PARAM {
    int32_t nValue1 = 0;
    int32_t nValue2 = 0;
};
