/*
 * Asks the service for an account's bank balances and picks the buying power of one currency out
 * of the XML answer. The query goes out with two empty parameters and an account record built from
 * the caller's account, and the manager sends it and hands back the result. Each step needs the
 * one before it, so a failure returns an empty string, as does a currency that is not in the
 * answer.
 */
#include "requests/HKBuyPower.h"

#include "frame/DealMgr.h"
#include "msxml/XmlDom.h"
#include "nxproxy/NXPRecords.h"
#include "nxproxy/NXProxy.h"

#include <cstring>

namespace tradebar {

CString GetHKBuyPower(CDealMgr* pMgr, AccInfo* pAcc, const CString&, const CString& strCurrency)
{
    if (!pMgr || !pAcc) return {};
    CComPtr<ITSObject> obj = pMgr->GetTSObject();
    if (!obj) return {};
    CComPtr<ITSParam> param;
    if (!NXPCreateTSParam(&param) || !param) return {};
    param->SetCount(2);
    param->SetValue(0, "");
    param->SetValue(1, "");
    CComPtr<ITSRequest> request;
    if (!NXPRequest_MIXQueryData(obj, &request, "eHKBankBalance", param) || !request) return {};
    NXP_ACCOUNT_INFO info{};
    // The length is bounded by the field size, so an id that fills the field without an ending
    // zero is read correctly.
    const CString id(pAcc->szAccID, static_cast<int>(strnlen(pAcc->szAccID, sizeof pAcc->szAccID)));
    const CString key(pAcc->szAccKey, static_cast<int>(strnlen(pAcc->szAccKey, sizeof pAcc->szAccKey)));
    if (!pMgr->BuildRequestAccInfo(obj, info, id, key, "", static_cast<VxsAccType>(pAcc->nType))) return {};
    if (request->SetAccount(&info) < 0) return {};
    CComPtr<ITSResult> result;
    if (!pMgr->HandleRequest(request, &result, 0, 0) || !result) return {};
    vx::xml::XmlDocument doc = vx::xml::XmlDocument::Create();
    if (!doc.loadXML(result->GetText())) return {};
    vx::xml::XmlNode data = doc.selectSingleNode("/Info/Data");
    if (!data) return {};
    CString currency, power, answer;
    for (const auto& row : data.childNodes()) {
        if (row.nodeType() != vx::xml::NODE_ELEMENT) continue;
        // A row without one of the values keeps the previous row's.
        if (auto v = row.getAttribute("Currency"); v.IsPresent()) currency = v.Text();
        if (auto v = row.getAttribute("BuyingPower"); v.IsPresent()) power = v.Text();
        // No break here: if several rows match the currency, the last one wins.
        if (currency == strCurrency) answer = power;
    }
    return answer;
}

}  // namespace tradebar
