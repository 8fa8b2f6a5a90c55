/*
 * Decides whether a stock order has a usable price and, for order kinds 5 and 6, whether the
 * credit reply lets it through. ParseCreditInfoXml copies the two texts out of its own copy of the
 * order, checks the reply's row, then has GetPriceKindText keep the price or replace it with a
 * quote field. The outputs are written before the later checks, so a caller must go by the result
 * and not by their contents.
 */
#include "common/CreditInfo.h"

#include "common/XmlLoad.h"
#include "ridavuv/StockKey.h"

int GetPriceKindText(CStockKey* pKey, int nTT, int nPriceKind, CString* pPrice)
{
    if (!pKey || !pPrice) return 0;
    // The quote field each price kind reads; 0 for the price the caller has.
    int field = -1;
    if (nTT == 2) {
        field = 48;  // fixed-price trading has one price
    } else {
        static const int kFields[] = {0, 10, 11, 6, 48};
        if (nPriceKind < 0 || nPriceKind > 4) return 0;
        field = kFields[nPriceKind];
    }
    if (field == 0) return pPrice->IsEmpty() ? 0 : 1;
    pKey->GetFieldString(field, *pPrice);
    return *pPrice == "--" ? 0 : 1;
}

int ParseCreditInfoXml(StockEst est, CString* pText1, CString* pPrice, void* /*pUnused*/, CString strXml)
{
    if (!est.pKey || !pText1 || !pPrice) return 0;
    *pText1 = est.strText1;
    *pPrice = est.strPrice;
    if (est.nOT == 5 || est.nOT == 6) {
        IXMLDOMDocument2Ptr doc;
        if (!LoadXmlString(strXml, doc)) return 0;
        IXMLDOMNodePtr data = doc->selectSingleNode("/Info/Data");
        if (!data) return 0;
        IXMLDOMElementPtr row = data->selectSingleNode("Row");
        if (!row) return 0;
        CString marge = row->getAttribute(est.nOT == 5 ? "Marge1" : "Marge2").Text();
        CString stop = row->getAttribute(est.nOT == 5 ? "Stop1" : "Stop2").Text();
        // A stop mark of Y in either case, or an empty rate, refuses the order.
        if (stop.CompareNoCase("Y") == 0 || marge.IsEmpty()) return 0;
    }
    return (!pText1->IsEmpty() && GetPriceKindText(est.pKey, est.nTT, est.nPriceKind, pPrice) == 1) ? 1 : 0;
}
