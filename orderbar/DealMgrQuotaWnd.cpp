// CDealMgr::DoQueryAmountDlg: the account's trading quota ("eQueryQuota"),
// shown in the order bar's calendar popup as an HTML table with the time of
// the query; a reply with "errorMsg" is shown as a message instead.
#include "frame/DealMgr.h"

#include "common/TradeUtility.h"
#include "frame/LibEntry.h"
#include "markets/ExchangeDate.h"
#include "orderbar/TradeBarCalender.h"
#include "qdproxy/QDProxy.h"
#include "requests/AccountQuery.h"

#include <cstdlib>

namespace {

constexpr UINT IDS_QUOTA_NO_ACCOUNT = 50323;  // 查詢額度帳號錯誤
constexpr UINT IDS_QUOTA_ERROR = 50324;       // 查詢額度帳號錯誤，錯誤訊息：%s
constexpr UINT IDS_QUOTA_TABLE = 50325;       // the popup's HTML table
constexpr UINT IDS_QUOTA_TIME = 50326;        // 查詢時間：%s
constexpr UINT IDS_APP_TITLE = 57344;

// "20240308-093015" -> "2024/03/08-09:30:15": the server's time with the
// server's date, so that the two belong to one moment on any machine's clock.
CString QueryTimeText()
{
    CString text = CTradeUtility::ParseServerTime(QDGetServerTime(), markets::ExchangeDate());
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
    vx::xml::XmlNode data =
        vx::query::RunAccountQuery(this, pAcc, "eQueryQuota", 0, &NXPRequest_MIXQueryData, doc);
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
