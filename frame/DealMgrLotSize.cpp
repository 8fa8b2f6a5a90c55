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

namespace {

// Whether the stock may be day-traded in odd lots: its odd-lot day-trade field
// reads 1 (both ways: 2) or 2 (sell first only: 1); anything else 0.
int OddLotHedge(const CString& strSymbol)
{
    if (strSymbol.IsEmpty()) return 0;
    CStockMgr2* sm = StockMgr();
    CStockKey* key = nullptr;
    if (!sm || !sm->GetNewStockKey(strSymbol, &key, 1, false) || !key) return 0;
    CString text;
    LONG v = key->GetFieldString(878, text, 0);
    delete key;
    return v == 1 ? 2 : v == 2 ? 1 : 0;
}

}  // namespace

// The proxy family's data command: {"CMD":"GetOddCanHedge","StockID":..,
// "TradeID":..} asks whether the stock may be day-traded in odd lots; the
// answer is 2, 1 or 0 as text. Anything else (broken JSON, another command,
// no service object) gets an empty answer.
CString CDealMgr::GetData(const char* lpszJson)
{
    if (!lpszJson) return CString();
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    const char* end = lpszJson + std::strlen(lpszJson);
    if (!reader->parse(lpszJson, end, &root, &errors) || !root.isObject()) return CString();
    auto text = [&](const char* name) {
        const Json::Value& v = root[name];
        return v.isString() ? CString(v.asCString()) : CString();
    };
    if (text("CMD").CompareNoCase("GetOddCanHedge") != 0) return CString();
    CString symbol, name, tradeID = text("TradeID");
    COrderUtil::ConvertSymbol(text("StockID"), NX_DEAL_STOCK, symbol, name);
    CComPtr<ITSObject> obj = GetTSObject();
    if (!obj) return CString();
    // The account is looked for as the question names it; the answer does not
    // depend on it.
    AccInfo rec;
    rec.Clear();
    int count = obj->GetAccountCount();
    for (int i = 0; i < count; ++i) {
        if (obj->GetAccount(i, &rec) && tradeID == CString(rec.szAccID, static_cast<int>(strnlen(rec.szAccID, sizeof rec.szAccID)))) break;
    }
    CString answer;
    answer.Format("%d", OddLotHedge(symbol));
    return answer;
}

double CDealMgr::GetTableValue(NX_DEAL eDeal, CSelEditParam* pParam) { return ::GetTableValue(eDeal, pParam); }
