// CDealMgr: symbol questions of the send road and the host: the proxy
// family's data command, futures and options trade codes, extended-attribute
// groups, supported symbol types and the board of a listed product.
#include "frame/DealMgr.h"

#include "order/OrderMarketData.h"
#include "order/OrderUtil.h"
#include "qdproxy/QDProxy.h"
#include "ridavuv/StockKey.h"

#include <json/json.h>

#include <cstring>
#include <memory>

// Answers a single command, GetOddCanHedge, with a number as text. An empty string is the answer
// to everything else: null or overlong input, text that does not parse, another command, or no
// service object.
CString CDealMgr::GetData(const char* lpszJson)
{
    if (!lpszJson) return CString();
    // Bounded: the host's command is a few short texts.
    const size_t len = std::strlen(lpszJson);
    if (len > 4096) return CString();
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    // The root must be an object, because JsonCpp does not allow a lookup by name on an array or a
    // plain value.
    if (!reader->parse(lpszJson, lpszJson + len, &root, &errors) || !root.isObject()) return CString();
    // A missing member comes back as a null value, which is not a string, so missing and wrongly
    // typed members both read as empty text.
    auto text = [&root](const char* name) {
        const Json::Value& v = root[name];
        return v.isString() ? CString(v.asCString()) : CString();
    };
    if (text("CMD").CompareNoCase("GetOddCanHedge") != 0) return CString();
    CString symbol, name;
    COrderUtil::ConvertSymbol(text("StockID"), NX_DEAL_STOCK, symbol, name);
    const CString tradeId = text("TradeID");
    CComPtr<ITSObject> obj = GetTSObject();
    if (!obj) return CString();
    AccInfo acc;
    const AccInfo* found = nullptr;
    const int count = obj->GetAccountCount();
    for (int i = 0; i < count && !found; ++i) {
        acc.Clear();
        // found points into acc, which the next round would clear; the loop condition ends the
        // loop as soon as found is set. With no match CanHedge gets a null account.
        if (obj->GetAccount(i, &acc) && tradeId == NXPGetText(acc.szAccID)) found = &acc;
    }
    CString answer;
    answer.Format("%d", CanHedge(symbol, found, 1));
    return answer;
}

// When the second lookup leaves its buffer empty, the symbol itself is returned. The buffers hold
// 20 characters and the ending zero.
CString CDealMgr::GetTfxNID(const CString& strSymbol)
{
    CString result = strSymbol;
    char tradeId[21] = {};
    char own[21] = {};
    QDGetTradeID(strSymbol, tradeId);
    QDGetZKID(3, tradeId, own);
    if (own[0]) result = CString(own);
    return result;
}

int CDealMgr::IsInGroup(const CString& strSymbol, int nKind, const CString& strValue, const CString& strName)
{
    ExtAttrRecord* data = nullptr;
    int count = 0;
    int result = 0;
    if (QDGetExtendAttr(strSymbol, nKind, &data, &count) && data && count == 1) {
        CString value;
        // One byte longer than the field and zeroed, so a field filled to its last byte still ends
        // in a zero for the parser.
        char text[sizeof data->szText + 1] = {};
        std::memcpy(text, data->szText, sizeof data->szText);
        if (CStockKey::ParseExtAttr(text, strName, value) && !value.IsEmpty() && value.CompareNoCase(strValue) == 0)
            result = 1;
    }
    // The array belongs to this method once the lookup returns, and it is released whether or not
    // the record matched; deleting a null pointer does nothing.
    delete[] data;
    return result;
}

int CDealMgr::IsSupportedTradeSymbolType(const CString& strTSID, int nSymbolType)
{
    DWORD bit = 0;
    switch (nSymbolType) {
    case 1: bit = 0x01; break;
    case 6: bit = 0x02; break;
    case 9: bit = 0x04; break;
    case 16: bit = 0x10; break;
    case 12: bit = 0x20; break;
    default: return 0;
    }
    // Type 9 tests bit 0x04, for example: a mask of 0x06 gives 1 and a mask of 0x03 gives 0.
    return (GetSupportTrade(strTSID) & bit) ? 1 : 0;
}

int CDealMgr::IsTibPsbProd(const CString& strSymbol)
{
    COrderMarketData& md = OrderMarketData();
    if (!md.HasSymbolTable()) return 0;
    int flag = 0, kind = 0;
    if (!md.LookUpSymbolGetInt(110, strSymbol, flag)) return 0;
    if (!md.LookUpSymbolGetValue(111, strSymbol, kind)) return 0;
    if (flag == 1 && kind == 9) return 1;
    if (flag == 1 && kind == 10) return 2;
    return 0;
}
