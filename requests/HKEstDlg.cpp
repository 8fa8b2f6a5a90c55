/*
 * Prices an overseas order inside a modal dialog: the amount in its own currency appears at once,
 * the Taiwan dollar amount after the trade service answers a rate request. Opening the dialog
 * checks the inputs, sends the request and starts a timer; the proxy's notice stops the timer and
 * posts a second message, whose handler reads the rates and writes the estimate. The request and
 * the answer's view are members because they must outlive the handler that obtained them. A
 * refused input, a failed send, a bad result or a time-out closes the dialog with code 2.
 */
#include "requests/HKEstDlg.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/ResultError.h"
#include "frame/TradeConfigInfo.h"
#include "nxproxy/NXPRecordText.h"
#include "order/OrderUtil.h"
#include "vxutil/VxLogMgr.h"

#include <cstring>

namespace {

constexpr UINT WM_PROXY_NOTICE = WM_USER + 313;
constexpr UINT WM_ANSWER = WM_USER + 400;
constexpr UINT kStopBox = 0x10010;  // stop icon, set-foreground

CString FieldText(const char* field, size_t width)
{
    // The width bounds the scan, so a field filled to its last byte, with no terminator, is still
    // read correctly.
    return CString(field, static_cast<int>(strnlen(field, width)));
}

// An amount of money in its currency's own form, grouped as the user's locale
// groups: a foreign currency to the cent, New Taiwan dollars whole, each
// rounded half away from zero on the amount's third decimal.
constexpr int kForeignDecimals = 2;
constexpr int kTaiwanDollarDecimals = 0;

CString Amount(double value, int decimals)
{
    // The three-decimal text is what gets rounded, not the double: 12.3449 becomes 12.345 here and
    // then 12.35 at two decimals.
    CString text;
    text.Format("%.3f", value);
    return COrderUtil::ConvertNumber(text, decimals);
}

}  // namespace

BEGIN_MESSAGE_MAP(HKEstDlg, CDialog)
ON_WM_TIMER()
ON_MESSAGE(WM_PROXY_NOTICE, HKEstDlg::OnProxyNotice)
ON_MESSAGE(WM_ANSWER, HKEstDlg::OnAnswer)
END_MESSAGE_MAP()

HKEstDlg::HKEstDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

HKEstDlg::~HKEstDlg() { Release(); }

void HKEstDlg::Release()
{
    if (m_spRequest) m_spRequest.Release();
    if (m_spView) m_spView.Release();
}

// The unset quantity and price are -1, so the tests for zero or less catch both a missing and a
// zero value. The account is not tested here; SendRateRequest refuses a null one.
UINT HKEstDlg::CheckInputs() const
{
    if (m_strCurrency.IsEmpty()) return 49134;  // 請選擇交易商品
    if (m_eBS == NX_BS_NONE) return 49137;      // 請選擇買賣類別
    if (m_dVol <= 0.0) return 49135;            // 請輸入商品數量
    if (m_dPrice <= 0.0) return 49136;          // 請輸入商品價格
    return 0;
}

BOOL HKEstDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    if (const UINT refusal = CheckInputs()) {
        MsgBoxStr(LoadResString(refusal), GetParent(), kStopBox);
        EndDialog(2);
        return TRUE;
    }
    CDealMgr* mgr = DealMgr();
    CString name = m_strCurrency;
    if (mgr) {
        CTypedPtrArray<CPtrArray, CCurrencyInfo*> list;
        mgr->GetSupportCurrency(mgr->GetActServiceTSID(), list);
        bool found = false;
        // The list hands over its entries, so the loop runs on after a match to delete them; the
        // first match gives the name. Without a match the currency code itself is shown.
        for (INT_PTR i = 0; i < list.GetSize(); ++i) {
            if (!found && list[i] && list[i]->m_strID == m_strCurrency) {
                name = list[i]->m_strDisplay;
                found = true;
            }
            delete list[i];
        }
        list.RemoveAll();
    }
    const double own = (m_dVol < 0 || m_dPrice < 0) ? 0.0 : m_dVol * m_dPrice;
    SetDlgItemText(IDC_FOREIGN, name + "：" + Amount(own, kForeignDecimals) + LoadResString(49164));
    SetDlgItemText(IDC_TWD, LoadResString(51033) + LoadResString(51034));
    if (SendRateRequest()) {
        SetTimer(TIMER_WAIT, WAIT_MS, nullptr);
        return TRUE;
    }
    // A request that did not go out gets no answer and no time-out: say that
    // it failed, as the time-out would, instead of fetching for ever.
    Release();
    MsgBoxStr(LoadResString(49143), GetParent(), kStopBox);
    EndDialog(2);
    return TRUE;
}

int HKEstDlg::SendRateRequest()
{
    CDealMgr* mgr = DealMgr();
    if (!mgr || !m_pAcc) return 0;
    CComPtr<ITSObject> obj = mgr->GetTSObject();
    if (!obj) return 0;
    // The old request and view go first, since CComPtr expects to be empty when its address is
    // taken for output.
    Release();
    if (!NXPRequest_HKQueryCurrencyRate(obj, &m_spRequest) || !m_spRequest) return 0;
    NXP_ACCOUNT_INFO info{};
    mgr->BuildRequestAccInfo(obj, info, FieldText(m_pAcc->szAccID, sizeof m_pAcc->szAccID),
                             FieldText(m_pAcc->szAccKey, sizeof m_pAcc->szAccKey), "5", static_cast<VxsAccType>(-1));
    if (m_spRequest->SetAccount(&info) < 0) return 0;
    NXP_NOTIFYPARAM notify{m_hWnd, WM_PROXY_NOTICE, reinterpret_cast<LPARAM>(this)};
    return m_spRequest->Send(&notify) >= 0 ? 1 : 0;
}

LRESULT HKEstDlg::OnProxyNotice(WPARAM, LPARAM lParam)
{
    // Send was given this dialog's address as the notice's parameter, so a notice carrying another
    // value is ignored.
    if (lParam != reinterpret_cast<LPARAM>(this)) return 0;
    KillTimer(TIMER_WAIT);
    // Posting lets the proxy's notice return before the result is read and a message box can
    // block.
    PostMessage(WM_ANSWER, 0, 0);
    return 0;
}

LRESULT HKEstDlg::OnAnswer(WPARAM, LPARAM)
{
    CComPtr<ITSResult> result;
    if (!m_spRequest || !m_spRequest->GetResult(&result) || !result) {
        MessageBox(LoadResString(49143), nullptr, MB_OK);
        EndDialog(2);
        return 0;
    }
    if (result->GetErrorCode()) {
        MessageBox(ResultErrorText(result), nullptr, MB_OK);
        EndDialog(2);
        return 0;
    }
    CComPtr<ITSResultHKQueryCurrencyRate> view;
    // If the result offers no such view, m_spView stays null: ReadRates then empties both maps and
    // ShowEstimate shows dashes.
    if (NXPResult_HKQueryCurrencyRate(result, &view) && view) m_spView = view;
    ReadRates(m_spView);
    ShowEstimate();
    m_spRequest.Release();
    return 0;
}

void HKEstDlg::ReadRates(ITSResultHKQueryCurrencyRate* pView)
{
    m_mapNewest.clear();
    m_mapRates.clear();
    if (!pView) return;
    for (int i = 0; i < pView->GetCount(); ++i) {
        const NXP_HKCURRENCYRATE_REC* rec = pView->GetRecord(i);
        if (!rec) continue;
        const CString code = FieldText(rec->szCurrency, sizeof rec->szCurrency);
        auto it = m_mapNewest.find(code);
        // Date decides first, then time: of (5, 900), (5, 930) and (4, 1000) the second is kept.
        // On a full tie the earlier record in the answer stays.
        const bool newer = it == m_mapNewest.end() || rec->nDate > it->second.nDate ||
                           (rec->nDate == it->second.nDate && rec->nTime > it->second.nTime);
        if (!newer) continue;
        m_mapNewest[code] = *rec;
        m_mapRates[code] = {rec->fRate1, rec->fRate2};
    }
}

void HKEstDlg::ShowEstimate()
{
    auto it = m_mapRates.find(m_strCurrency);
    if (it == m_mapRates.end()) {
        SetDlgItemText(IDC_TWD, LoadResString(51033) + "--");
        return;
    }
    // A buy is priced with the record's second rate, any other side with the first.
    const double rate = m_eBS == NX_BS_BUY ? it->second.second : it->second.first;
    if (rate <= 0) {
        CString line;
        line.Format("Error Exchange rate : %.3f", rate);
        if (CVxLogMgr* log = LogMgr()) log->WriteLog("HKEstDlg", "AddRecords", line);
        SetDlgItemText(IDC_TWD, LoadResString(51033) + "--");
        return;
    }
    TradeDefaultSetting defaults;
    if (CDealMgr* mgr = DealMgr()) mgr->GetTradeDefault(defaults);
    // For example 100 units at 50 with rate 4.1 and a modify rate of 0.05 give 100 * 50 * 4.1 *
    // 1.05 = 21525.
    const double estimate = (m_dVol < 0 || m_dPrice < 0 || rate < 0)
                                ? 0.0
                                : m_dVol * m_dPrice * rate * (1 + defaults.CreditLoadModifyRate);
    SetDlgItemText(IDC_TWD, LoadResString(51033) + Amount(estimate, kTaiwanDollarDecimals) + LoadResString(49164));
}

void HKEstDlg::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != TIMER_WAIT) {
        CDialog::OnTimer(nIDEvent);
        return;
    }
    // The pending notice names this window and this object, so the request is abandoned before its
    // reference is dropped and the dialog closes.
    if (m_spRequest) m_spRequest->Abandon();
    Release();
    KillTimer(TIMER_WAIT);
    MsgBoxStr(LoadResString(49145), GetParent(), kStopBox);
    EndDialog(2);
}
