/*
 * Turns XML replies of the trade service into field lists and a cost amount. The quota and mark
 * queries fetch a reply from the active service object and share ParseResultRowXml, which copies
 * attributes in the order of a field table. GetStockEstCost sends no query: it works on a credit
 * reply the caller already holds and takes the quantity and price from ParseCreditInfoXml. Outputs
 * are cleared first, so a result of 0 never leaves values of an earlier stock behind.
 */
#include "common/QueryResultParser.h"

#include "common/XmlLoad.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "markets/OrderInputCheck.h"
#include "nxproxy/NXProxy.h"
#include "order/OrderUtil.h"
#include "ridavuv/StockKey.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

namespace {

// The order is part of the interface: results are found by position, so Marge1 is entry 3. A name
// inserted in the middle shifts those after it.
const char* const kQuotaFields[] = {"ID",    "Qty1", "Qty2",  "Marge1",  "Marge2",   "Stop1",    "Stop2",
                                    "MarkShortSell", "TDate", "SFID", "WarnMsg", "Stop9801", "Stop9802", "CRQty"};
const char* const kMarkFields[] = {"StockID", "markt",     "markt_msg", "marku",    "marku_msg",
                                   "markw",   "markw_msg", "marks",     "marks_msg"};

}  // namespace

int ParseResultRowXml(const CString& strReply, const char* const* fields, int nFields, CStringArray& arrOut)
{
    arrOut.RemoveAll();
    IXMLDOMDocument2Ptr doc;
    if (!LoadXmlString(strReply, doc)) return 0;
    IXMLDOMElementPtr result = doc->selectSingleNode("/Result");
    if (!result || !result->getAttributeNode("Code")) return 0;
    // A Code that is not a 16-bit number is a broken reply, not a crash.
    int16_t code = 0;
    if (!result->getAttribute("Code").ToInt16(code) || code == -1) return 0;
    IXMLDOMElementPtr row = result->selectSingleNode("Data/Row");
    if (!row) return 0;
    // One entry is added per name whatever the row holds, which keeps the positions fixed.
    for (int i = 0; i < nFields; ++i) arrOut.Add(row->getAttribute(fields[i]).Text());
    return 1;
}

int GetStockQuotaData(CString, CString& strStockID, CString& strAccount, CStringArray& arrOut)
{
    arrOut.RemoveAll();
    CDealMgr* mgr = DealMgr();
    CComPtr<ITSObject> object = mgr ? mgr->GetTSObject() : CComPtr<ITSObject>();
    if (!object) return 0;
    CString reply;
    object->QueryStockQuotaXml(strStockID, strAccount, reply);
    return ParseResultRowXml(reply, kQuotaFields, static_cast<int>(std::size(kQuotaFields)), arrOut);
}

int GetStockMarkMsg(const CString& strStockID, CStringArray& arrOut)
{
    arrOut.RemoveAll();
    CDealMgr* mgr = DealMgr();
    CComPtr<ITSObject> object = mgr ? mgr->GetTSObject() : CComPtr<ITSObject>();
    if (!object) return 0;
    CString reply;
    object->QueryStockMarkXml(strStockID, reply);
    return ParseResultRowXml(reply, kMarkFields, static_cast<int>(std::size(kMarkFields)), arrOut);
}

int GetStockEstCost(StockEst est, CString& strAmount, CString, CString strUnread, CString strCreditXml)
{
    strAmount.Empty();
    if (!est.pKey) return 0;
    CString qtyText, priceText;
    if (!ParseCreditInfoXml(est, &qtyText, &priceText, &strUnread, strCreditXml)) return 0;
    // The quantity and price as the order's send reads them: a text it
    // refuses ("1e2", "12abc", "2.5" lots) is no order, and so no cost.
    double qty = 0, price = 0;
    if (markets::ReadQuantity(qtyText, 0, &qty) != markets::INPUT_OK) return 0;
    if (markets::ReadPrice(priceText, NX_DEAL_STOCK, &price) != markets::INPUT_OK) return 0;
    CString id0, id1;
    est.pKey->GetID(id0, 0);
    est.pKey->GetID(id1, 1);
    int unit = COrderUtil::GetVolUnit(NX_DEAL_STOCK, static_cast<NX_TT>(est.nTT), id0, NX_ETT_NONE);

    CString marge1, marge2;
    IXMLDOMDocument2Ptr doc;
    // A cash order can do without a readable reply. Once a reply loads, though, it must hold a row
    // for this very stock, whatever the order kind.
    if (LoadXmlString(strCreditXml, doc)) {
        IXMLDOMNodePtr data = doc->selectSingleNode("/Info/Data");
        if (!data) return 0;
        IXMLDOMElementPtr row = data->selectSingleNode("Row");
        if (!row) return 0;
        if (row->getAttribute("StockID").Text().CompareNoCase(id1) != 0) return 0;
        marge1 = row->getAttribute("Marge1").Text();
        marge2 = row->getAttribute("Marge2").Text();
    } else if (est.nOT != NX_OT_CASH) {
        return 0;
    }

    double amount = 0;
    switch (est.nOT) {
    case NX_OT_CASH:
        // Board-lot quantities are multiplied by the unit, odd-lot ones are not: 300 at a price of
        // 50 gives 15000.
        if (est.nTT == NX_TT_STOCK || est.nTT == NX_TT_FIXED) amount = price * qty * unit;
        else if (est.nTT == NX_TT_ODD || est.nTT == NX_TT_ODD_INTRADAY) amount = price * qty;
        else return 0;
        break;
    case NX_OT_MARGIN:
        if (marge1.IsEmpty()) return 0;
        // The buyer pays the part the rate does not cover: rate 60, price 50, 2 lots of 1000 gives
        // 40 * 50 * 2 * 1000 / 100 = 40000.
        amount = (100 - std::atof(marge1)) * price * qty * unit / 100;
        break;
    case NX_OT_SHORT:
        if (marge2.IsEmpty()) return 0;
        // Here the rate itself is the part to pay: 90 with the same price and lots gives 90000.
        amount = std::atof(marge2) * price * qty * unit / 100;
        break;
    default:
        return 0;
    }
    // Taking off 0.001 keeps floating-point noise from adding a dollar: 15000.0000001 stays 15000,
    // while 15000.25 becomes 15001. An amount of zero yields a negative zero here, which the next
    // line replaces.
    double rounded = std::ceil(std::max(0.0, amount) - 0.001);
    if (rounded == 0) rounded = 0;  // never "-0"
    strAmount.Format("%.0f", rounded);
    return 1;
}
