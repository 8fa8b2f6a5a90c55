// The deal manager's record of one trade service: its TSID, its accounts (as
// the service object gives them), the trade program's executable name and its
// footer items. Also the trade-support bits that accounts and services allow.
#pragma once

#include "frame/FooterInfo.h"
#include "nxproxy/NXPRecords.h"
#include "win/Collections.h"
#include "win/String.h"

// Trade-support bits (shared meaning with the order bar).
enum : DWORD {
    TRADE_SUPPORT_STOCK = 0x01,
    TRADE_SUPPORT_FUTURES = 0x02,   // futures and futures spreads
    TRADE_SUPPORT_OPTION = 0x04,
    TRADE_SUPPORT_OPTCOMB = 0x08,
    TRADE_SUPPORT_OVERSEAS = 0x10,
    TRADE_SUPPORT_EMERGING = 0x20,
    TRADE_SUPPORT_ODDLOT = 0x80,
};

class CTradeService
{
public:
    explicit CTradeService(const CString& tsid = CString()) : m_strTSID(tsid) {}
    virtual ~CTradeService() = default;

    // A non-empty text replaces the TSID; returns the (new) TSID.
    CString TSID(const CString& tsid = CString())
    {
        if (!tsid.IsEmpty()) m_strTSID = tsid;
        return m_strTSID;
    }
    // The TSID in place, for look-ups that run for every order.
    const CString& GetTSID() const { return m_strTSID; }

protected:
    CString m_strTSID;
};

// The accounts of a service; owns its records (null entries are skipped).
class CAccVector : public CTypedPtrArray<CPtrArray, AccInfo*>
{
public:
    CAccVector() = default;
    virtual ~CAccVector() { Clear(); }
    void Clear()
    {
        for (INT_PTR i = 0; i < GetSize(); ++i) delete GetAt(i);
        RemoveAll();
    }
};

class CTradeServiceDat : public CTradeService
{
public:
    explicit CTradeServiceDat(const CString& tsid) : CTradeService(tsid) {}
    ~CTradeServiceDat() override;

    void ClearAccount() { m_accounts.Clear(); }
    // Credit type of the first account whose id equals the text exactly; 0 when none.
    int AccCreditType(const CString& accId) const;
    // The support bits the accounts allow (0xAF when none gives any).
    DWORD AccountSupportTrade() const;

    CAccVector m_accounts;
    CString m_strExeName;
    CFooterMap m_mapFooter;
    int m_bFooterBuilt = 0;
};
