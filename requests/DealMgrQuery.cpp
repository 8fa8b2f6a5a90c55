// CDealMgr: the account queries outside the order road. Both general queries
// ("eQueryQuota" for the quota popup, orderbar/DealMgrQuotaWnd.cpp, and
// "eHKBankBalance" for an overseas account's buying power) are run in place
// through HandleRequest and answer with an "/Info/Data" element whose child
// elements are rows of attributes. Also the numbered warnings for overseas
// orders entered outside trading hours.
#include "frame/DealMgr.h"

#include "frame/LibEntry.h"
#include "msxml/XmlDom.h"
#include "nxproxy/NXProxy.h"
#include "order/Order.h"
#include "requests/AccountQuery.h"

#include <cstring>
#include <set>

namespace {

CString FieldText(const char* field, size_t width)
{
    return CString(field, static_cast<int>(strnlen(field, width)));
}

}  // namespace

namespace vx::query {

vx::xml::XmlNode RunAccountQuery(CDealMgr* pMgr, const AccInfo* pAcc, LPCSTR lpszName, int nValues,
                                 RequestMaker make, vx::xml::XmlDocument& doc)
{
    CComPtr<ITSObject> obj = pMgr->GetTSObject();
    if (!obj) return {};
    CComPtr<ITSParam> param;
    if (!NXPCreateTSParam(&param) || !param) return {};
    param->SetCount(nValues);
    for (int i = 0; i < nValues; ++i) param->SetValue(i, "");
    CComPtr<ITSRequest> request;
    if (!make(obj, &request, lpszName, param) || !request) return {};
    NXP_ACCOUNT_INFO info{};
    pMgr->BuildRequestAccInfo(obj, info, FieldText(pAcc->szAccID, sizeof pAcc->szAccID),
                              FieldText(pAcc->szAccKey, sizeof pAcc->szAccKey), "5", static_cast<VxsAccType>(-1));
    if (request->SetAccount(&info) < 0) return {};
    CComPtr<ITSResult> result;
    if (!pMgr->HandleRequest(request, &result, 0, 1) || !result) return {};
    if (!doc.loadXML(result->GetText())) return {};
    return doc.selectSingleNode("/Info/Data");
}

}  // namespace vx::query

CString CDealMgr::GetHKBuyPower(AccInfo* pAcc, const CString&, const CString& strCurrency)
{
    if (!pAcc) return {};
    vx::xml::XmlDocument doc = vx::xml::XmlDocument::Create();
    vx::xml::XmlNode data =
        vx::query::RunAccountQuery(this, pAcc, "eHKBankBalance", 2, &NXPRequest_MIXHKQueryData, doc);
    if (!data) return {};
    CString currency, power, answer;
    for (const auto& row : data.childNodes()) {
        if (row.nodeType() != vx::xml::NODE_ELEMENT) continue;
        // A row without one of the values keeps the previous row's.
        if (auto v = row.getAttribute("Currency"); v.IsPresent()) currency = v.Text();
        if (auto v = row.getAttribute("BuyingPower"); v.IsPresent()) power = v.Text();
        if (currency == strCurrency) answer = power;
    }
    return answer;
}

void CDealMgr::GetHKPreOrderWaringMsg(COrderList& arrOrders, CStringArray& arrText)
{
    static const char* const kKeys[] = {"HKPreOrder",    "HKPreOrderJP", "HKPreOrderUSA", "HKPreOrderEN",
                                        "HKPreOrderGE",  "HKPreOrderTAI", "HKPreOrderSIN"};
    // The order in which the messages are numbered.
    static const int kVisit[] = {102, 104, 101, 106, 103, 100, 105};
    std::set<int> types;
    for (INT_PTR i = 0; i < arrOrders.GetSize(); ++i) {
        const COrder* order = arrOrders[i];
        if (order && order->eTT >= 100 && order->eTT <= 106) types.insert(static_cast<int>(order->eTT));
    }
    const CString tsid = GetActServiceTSID();
    int n = 0;
    for (int tt : kVisit) {
        if (!types.count(tt)) continue;
        CString url, text;
        int height = 0, width = 0;
        GetHtmlTextMessage(tsid, static_cast<DWORD>(10100 + (tt - 100)), kKeys[tt - 100], url, text, height, width);
        if (text.IsEmpty()) continue;
        ++n;
        CString line;
        if (types.size() == 1) line = text;
        else line.Format("%d．%s", n, text.GetString());
        arrText.Add(line);
    }
}
