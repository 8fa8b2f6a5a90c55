// CDealMgr: the account queries outside the order road. Both general queries
// ("eQueryQuota" for the quota popup, "eHKBankBalance" for an overseas
// account's buying power) are run in place through HandleRequest and answer
// with an "/Info/Data" element whose child elements are rows of attributes.
// Also the numbered warnings for overseas orders entered outside trading hours.
#include "frame/DealMgr.h"

#include "common/TradeUtility.h"
#include "frame/LibEntry.h"
#include "msxml/XmlDom.h"
#include "nxproxy/NXProxy.h"
#include "order/Order.h"
#include "orderbar/TradeBarCalender.h"
#include "qdproxy/QDProxy.h"
#include "win/Time.h"

#include <cstdlib>
#include <cstring>
#include <set>

namespace {

constexpr UINT IDS_QUOTA_NO_ACCOUNT = 50323;  // 查詢額度帳號錯誤
constexpr UINT IDS_QUOTA_ERROR = 50324;       // 查詢額度帳號錯誤，錯誤訊息：%s
constexpr UINT IDS_QUOTA_TABLE = 50325;       // the popup's HTML table
constexpr UINT IDS_QUOTA_TIME = 50326;        // 查詢時間：%s
constexpr UINT IDS_APP_TITLE = 57344;

using RequestMaker = BOOL (*)(ITSObject*, ITSRequest**, LPCSTR, ITSParam*);

CString FieldText(const char* field, size_t width)
{
    return CString(field, static_cast<int>(strnlen(field, width)));
}

// Runs a general query for the account with nValues empty parameters; the
// answer's "/Info/Data" node, or a null node on any failure (the request run
// has shown its own message where it has one).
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

// "20240308-093015" -> "2024/03/08-09:30:15".
CString QueryTimeText()
{
    CTime now = CTime::GetCurrentTime();
    std::tm tm{};
    long date = 0;
    if (now.GetLocalTm(&tm)) date = (tm.tm_year + 1900) * 10000L + (tm.tm_mon + 1) * 100L + tm.tm_mday;
    CString text = CTradeUtility::ParseServerTime(QDGetServerTime(), date);
    if (text.GetLength() >= 15) {
        text.Insert(13, ':');
        text.Insert(11, ':');
        text.Insert(6, '/');
        text.Insert(4, '/');
    }
    return text;
}

}  // namespace

void CDealMgr::DoQueryAmountDlg(CWnd* pParent, AccInfo* pAcc)
{
    if (!pAcc) {
        MsgBoxStr(LoadResString(IDS_QUOTA_NO_ACCOUNT), this, MB_OK);
        return;
    }
    CTradeBarCalender popup(pParent, 370, 260);
    CString note;
    note.Format(LoadResString(IDS_QUOTA_TIME), QueryTimeText().GetString());

    vx::xml::XmlDocument doc = vx::xml::XmlDocument::Create();
    vx::xml::XmlNode data = RunAccountQuery(this, pAcc, "eQueryQuota", 0, &NXPRequest_MIXQueryData, doc);
    if (!data) return;
    double eAmt = 0, mAmt = 0, sAmt = 0;
    CString error;
    // A later row overrides what an earlier one gave; a missing attribute keeps it.
    for (const auto& row : data.childNodes()) {
        if (row.nodeType() != vx::xml::NODE_ELEMENT) continue;
        if (auto v = row.getAttribute("eAmt"); v.IsPresent()) eAmt = std::atof(v.Text());
        if (auto v = row.getAttribute("mAmt"); v.IsPresent()) mAmt = std::atof(v.Text());
        if (auto v = row.getAttribute("sAmt"); v.IsPresent()) sAmt = std::atof(v.Text());
        if (auto v = row.getAttribute("errorMsg"); v.IsPresent()) error = v.Text();
    }
    if (!error.IsEmpty()) {
        CString text;
        text.Format(LoadResString(IDS_QUOTA_ERROR), error.GetString());
        MessageBox(text, LoadResString(IDS_APP_TITLE), MB_OK);
        return;
    }
    CString html;
    html.Format(LoadResString(IDS_QUOTA_TABLE), eAmt / 10000, mAmt / 10000, sAmt / 10000);
    popup.SetHtmlText(html);
    popup.SetTitle(pAcc->GetAccUI());
    popup.SetNoteText(note);
    popup.DoModal();
}

CString CDealMgr::GetHKBuyPower(AccInfo* pAcc, const CString&, const CString& strCurrency)
{
    if (!pAcc) return {};
    vx::xml::XmlDocument doc = vx::xml::XmlDocument::Create();
    vx::xml::XmlNode data = RunAccountQuery(this, pAcc, "eHKBankBalance", 2, &NXPRequest_MIXHKQueryData, doc);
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
