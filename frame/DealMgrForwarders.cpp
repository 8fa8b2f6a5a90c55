// The deal manager's exported members that hand over to the trade utilities:
// quota and cost queries, disposal marks, symbol search and margins.
#include "frame/DealMgr.h"

#include "common/QueryResultParser.h"
#include "common/StockWarning.h"
#include "common/TradeUtility.h"
#include "frame/LibEntry.h"
#include "frame/PooledKey.h"
#include "order/Order.h"
#include "order/StockMgr2.h"

#include <cstring>

namespace {

void CopyAccounts(CPtrArray* pAccounts, CAccInfoArray& out)
{
    // Only the pointers are taken from the list, through an unchecked cast, so each element must
    // be an AccInfo. The callers test pAccounts for null before coming here.
    for (INT_PTR i = 0; i < pAccounts->GetSize(); ++i) out.Add(static_cast<AccInfo*>(pAccounts->GetAt(i)));
}

}  // namespace

int CDealMgr::GetStockQuotaData(StockQuotaData& rec)
{
    CStringArray out;
    // Success needs a result of exactly 1 and at least five texts, because indexes 1 to 4 are read
    // below; the text at 0 is not used. The four result fields are set only then.
    if (::GetStockQuotaData(rec.strData0, rec.strStockID, rec.strAccount, out) != 1 || out.GetSize() < 5) return 0;
    rec.strQty1 = out[1];
    rec.strQty2 = out[2];
    rec.strMarge1 = out[3];
    rec.strMarge2 = out[4];
    return 1;
}

int CDealMgr::GetStockEstCost(StockEst est, CString& strAmount, CString& strText2, CString& strText3, CString strXml)
{
    // The :: is essential: without it the name would find this member, which takes the same five
    // arguments, and the call would recurse without end.
    return ::GetStockEstCost(est, strAmount, strText2, strText3, strXml);
}

int CDealMgr::CheckDisposalStock(COrder* pOrder, AUTH_OPTION eAction)
{
    // The text and count are required by the fuller method but are discarded here; the caller gets
    // only the result.
    CString text;
    int count = 0;
    return CheckDisposalStock2(pOrder, eAction, text, count, 0);
}

int CDealMgr::CheckDisposalStock2(COrder* pOrder, AUTH_OPTION, CString& strText, int& nCount, DWORD)
{
    // The action and the last argument are unnamed and play no part: the answer depends on the
    // order's type and product id alone.
    if (!pOrder) return 0;
    PooledKey key(pOrder->strProdID);
    return GetDisposalStockMsg(pOrder->eType, key.get(), strText, nCount);
}

int CDealMgr::SymbolDlgSearchStock(CWnd* pParent, CPtrArray* pAccounts, CString& strSymbol, CString& strName)
{
    // 0 is neither IDOK nor IDCANCEL, so a caller can tell missing arguments from a dialog the
    // user closed.
    if (!pParent || !pAccounts) return 0;
    CAccInfoArray accounts;
    CopyAccounts(pAccounts, accounts);
    return CTradeUtility::SymbolDlgSearchStock(pParent, accounts, strSymbol, strName);
}

int CDealMgr::SymbolDlgSearchFuture(CWnd* pParent, CPtrArray* pAccounts, CString& strSymbol, CString& strName)
{
    if (!pParent || !pAccounts) return 0;
    CAccInfoArray accounts;
    CopyAccounts(pAccounts, accounts);
    return CTradeUtility::SymbolDlgSearchFuture(pParent, accounts, strSymbol, strName);
}

int CDealMgr::SymbolDlgSearchOption(CWnd* pParent, CPtrArray* pAccounts, CString& strSymbol, CString& strName,
                                    int& nValue)
{
    if (!pParent || !pAccounts) return 0;
    CAccInfoArray accounts;
    CopyAccounts(pAccounts, accounts);
    CSymbolInfoFutOpt info;
    int result = CTradeUtility::SymbolDlgSearchOption(pParent, accounts, info, nValue);
    // The symbol and name are copied out only after IDOK, so any other result leaves the caller's
    // strings as they were.
    if (result == IDOK) {
        // The length is bounded by the field size, so a text that fills its field with no
        // terminating zero is not read past the end.
        strSymbol = CString(info.szSymbolID, static_cast<int>(strnlen(info.szSymbolID, sizeof info.szSymbolID)));
        strName = CString(info.szText3, static_cast<int>(strnlen(info.szText3, sizeof info.szText3)));
    }
    return result;
}

double CDealMgr::CalcGuaranteeMoneyFutures(const CString& strID, int bFlag, double dValue)
{
    TradeDefaultSetting defaults;
    GetTradeDefault(defaults);
    PooledKey key(strID);
    return CTradeUtility::CalcGuaranteeMoneyFutures(key.get(), bFlag, dValue);
}

double CDealMgr::CalcGuaranteeMoneyFuturesM(const CString& strID, CString& strID1, CString& strID2, int bFlag,
                                            double dValue)
{
    PooledKey key(strID);
    return CTradeUtility::CalcGuaranteeMoneyFuturesM(key.get(), strID1, strID2, bFlag, dValue);
}

double CDealMgr::CalcGuaranteeMoneyOption(const CString& strID, const CString& strID2, NX_OFFSET eOffset, NX_BS eBS,
                                          NX_PT ePT, double d1, double d2)
{
    PooledKey key(strID);
    // Each id has its own named key object, and both stay alive until the calculation returns.
    PooledKey key2(strID2);
    return CTradeUtility::CalcGuaranteeMoneyOption(key.get(), key2.get(), eOffset, eBS, ePT, d1, d2);
}
