// CDealMgr: the lot-size callbacks of the proxy family and the spin values.
#include "frame/DealMgr.h"

#include "common/SpinTable.h"
#include "order/OrderLotSize.h"
#include "order/OrderMarketData.h"

LONG CDealMgr::GetLotSize(const char* lpszSymbol, int* pFound)
{
    return OrderLotSize(lpszSymbol ? lpszSymbol : "", pFound);
}

CString CDealMgr::GetCID(const char* lpszSymbol)
{
    CString id = lpszSymbol ? lpszSymbol : "";
    COrderMarketData& md = OrderMarketData();
    if (!md.HasSymbolTable()) return id;
    CString cid;
    md.LookUpSymbolGetString(184, id, cid);
    return cid;
}

// The proxy family's data command (the odd-lot hedging question) is answered by
// the send checks, which are not in the tree yet: no answer until then.
CString CDealMgr::GetData(const char*) { return CString(); }

double CDealMgr::GetTableValue(NX_DEAL eDeal, CSelEditParam* pParam) { return ::GetTableValue(eDeal, pParam); }
