// CTradeServiceDat: the accounts of one trade service.
#include "frame/TradeService.h"

#include <cstring>
#include <string>

CTradeServiceDat::~CTradeServiceDat()
{
    m_mapFooter.Clear();
    m_accounts.Clear();
}

int CTradeServiceDat::AccCreditType(const CString& accId) const
{
    for (INT_PTR i = 0; i < m_accounts.GetSize(); ++i) {
        const AccInfo* acc = m_accounts.GetAt(i);
        // The id is read within its field: a record filled to the last byte has no terminator.
        if (acc && accId == CString(std::string(acc->szAccID, strnlen(acc->szAccID, sizeof acc->szAccID)).c_str()))
            return acc->nCreditType;
    }
    return 0;
}

DWORD CTradeServiceDat::AccountSupportTrade() const
{
    DWORD bits = 0;
    for (INT_PTR i = 0; i < m_accounts.GetSize(); ++i) {
        const AccInfo* acc = m_accounts.GetAt(i);
        if (!acc) continue;
        switch (acc->nType) {
        case 1: bits |= TRADE_SUPPORT_STOCK | TRADE_SUPPORT_EMERGING | TRADE_SUPPORT_ODDLOT; break;
        case 2: bits |= TRADE_SUPPORT_FUTURES | TRADE_SUPPORT_OPTION | TRADE_SUPPORT_OPTCOMB; break;
        case 3: bits |= TRADE_SUPPORT_OVERSEAS; break;
        default: break;
        }
    }
    // No account tells: every market but overseas.
    return bits ? bits : 0xAF;
}
