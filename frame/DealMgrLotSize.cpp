// CDealMgr: the lot-size callbacks of the proxy family and the spin values.
#include "frame/DealMgr.h"

#include "common/SpinTable.h"
#include "order/OrderLotSize.h"
#include "order/OrderMarketData.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"

#include <json/json.h>

#include <cstring>
#include <memory>
#include <string>

LONG CDealMgr::GetLotSize(const char* lpszSymbol, int* pFound)
{
    // A null symbol is passed as an empty string, while pFound goes through unchanged.
    return OrderLotSize(lpszSymbol ? lpszSymbol : "", pFound);
}

CString CDealMgr::GetCID(const char* lpszSymbol)
{
    CString id = lpszSymbol ? lpszSymbol : "";
    COrderMarketData& md = OrderMarketData();
    // Without a symbol table the given symbol is returned as its own id. With one, the result is
    // whatever the lookup leaves in cid, which starts out empty.
    if (!md.HasSymbolTable()) return id;
    CString cid;
    md.LookUpSymbolGetString(184, id, cid);
    return cid;
}


double CDealMgr::GetTableValue(NX_DEAL eDeal, CSelEditParam* pParam) { return ::GetTableValue(eDeal, pParam); }
