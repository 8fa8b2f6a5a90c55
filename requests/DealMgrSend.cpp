// CDealMgr: the send road. The six-argument SendOrder runs the split, the
// account and safety checks and the market-order prompts, then takes the
// direct road (the trade center sends and reports later with WM_USER+310) or
// the confirmed road (rearrangement, sales ids, the confirmation with the
// trading password, then one send-and-wait dialog). The trading password is
// held only in locals of the confirmed road and wiped when they end.
#include "frame/DealMgr.h"

#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "common/StockWarning.h"
#include "confirm/AuthConfirm.h"
#include "confirm/ConfirmGrid.h"
#include "markets/OrderInputCheck.h"
#include "order/Order.h"
#include "requests/DealMgrSendDialogs.h"
#include "requests/OrderRequestBuilder.h"
#include "requests/TradeCenter.h"
#include "vxcommon/vxCommon.h"
#include "vxutil/VxLogMgr.h"

#include <cstring>
#include <map>
#include <vector>

namespace {

using vx::send::Dialogs;

// Overwrites the secret text before it is let go, as the password dialog does.
struct PasswordGuard {
    CString& text;
    ~PasswordGuard() { CAuthConfirm::WipeText(text); }
};

void SetOutcome(int* pResult, int value)
{
    if (pResult) *pResult = value;
}

constexpr UINT IDS_DAY_MOVED = 58880;  // the day or session changed while the confirmation was open
constexpr UINT IDS_DAY_UNSETTLED = 58881;  // it changed again while each question was open
// The questions a send asks before it gives up on a day that keeps moving
// while they are open: each one stayed open across a boundary of a session.
constexpr int kDayQuestions = 3;

bool IsNewOrderAction(AUTH_OPTION a) { return a == AUTH_NEW || a == AUTH_MULTI_NEW; }

}  // namespace

// An order's trading day and session in the confirmation's own words.
struct CDealMgr::ShownDay {
    CString date, timing;
    explicit ShownDay(COrder* o) : date(CConfirmGrid::GetDateText(o)), timing(CConfirmGrid::GetTimingText(o)) {}
    ShownDay(const CString& d, const CString& t) : date(d), timing(t) {}
    // A day the trader was not shown (an undated order) is no day he saw.
    bool Moved(const ShownDay& now) const { return timing != now.timing || (!date.IsEmpty() && date != now.date); }
    CString Text() const { return date.IsEmpty() ? timing : date + " " + timing; }
};

void CDealMgr::ShowSendError(UINT nDetailID, CWnd* pOwner, LPCSTR lpszTag)
{
    CString detail = LoadDealString(nDetailID);
    MsgBoxByIdText(49139, detail, pOwner ? pOwner : this, MB_ICONHAND);
    if (lpszTag) DealLog(lpszTag, detail);
}

int CDealMgr::SendOrder(COrder* pOrder, AUTH_OPTION eAction, int* pResult, CWnd* pNotify, CWnd* pResultWnd,
                        int bDirect)
{
    if (!pOrder) return 0;
    COrderList list;
    list.Add(pOrder);
    return SendOrder(list, eAction, pResult, pNotify, pResultWnd, bDirect);
}

int CDealMgr::SendOrder(COrder* pOrder, AUTH_OPTION eAction, int* pResult, CWnd* pParent)
{
    if (!pOrder) return 0;
    COrderList list;
    list.Add(pOrder);
    return SendOrder(list, eAction, pResult, pParent);
}

int CDealMgr::SendOrder(COrderList& arrOrders, AUTH_OPTION eAction, int* pResult, CWnd* pNotify, CWnd* pResultWnd,
                        int bDirect)
{
    SetOutcome(pResult, SEND_NOT_SENT);
    if ((eAction == AUTH_NEW || eAction == AUTH_MULTI_NEW) && arrOrders.GetSize() == 1 && arrOrders.GetAt(0)) {
        COrder* original = arrOrders.GetAt(0);
        int r = SplitOrder(arrOrders) ? SendCheckedOrders(arrOrders, eAction, pResult, pNotify, pResultWnd, bDirect) : 0;
        // The pieces of a split live for this call only (the wait dialogs are
        // over and the trade center keeps copies): the caller gets its list back
        // as it gave it, its own order in it, never deleted.
        if (arrOrders.GetSize() != 1 || arrOrders.GetAt(0) != original) {
            for (INT_PTR i = 0; i < arrOrders.GetSize(); ++i)
                if (arrOrders.GetAt(i) != original) delete arrOrders.GetAt(i);
            arrOrders.RemoveAll();
            arrOrders.Add(original);
        }
        return r;
    }
    return SendCheckedOrders(arrOrders, eAction, pResult, pNotify, pResultWnd, bDirect);
}

int CDealMgr::SendCheckedOrders(COrderList& arrOrders, AUTH_OPTION eAction, int* pResult, CWnd* pNotify,
                                CWnd* pResultWnd, int bDirect)
{
    CWnd* owner = pNotify ? pNotify : this;
    if (arrOrders.GetSize() == 0) {
        ShowSendError(49140, owner);
        return 0;
    }
    if (!CheckOrderValues(arrOrders, eAction, owner)) return 0;
    // Dated first: the checks after this and the confirmation read the day
    // and its flags (the disposal notice is skipped for a pre-order).
    DateNewOrders(arrOrders, eAction);
    // The replacement order of a price change is a new order too: it passes
    // the account and safety checks like one.
    if (eAction == AUTH_NEW || eAction == AUTH_MULTI_NEW || eAction == AUTH_REPLACE_PRICE) {
        for (INT_PTR i = 0; i < arrOrders.GetSize(); ++i) {
            COrder* o = arrOrders.GetAt(i);
            if (!o) continue;
            if (!CheckOrderAccount(o)) return 0;
            if (!CheckOrderSound(o, owner)) return 0;
            if (!ISTradeSafeSettingOK(o, eAction)) return 0;
        }
    }
    for (INT_PTR i = 0; i < arrOrders.GetSize(); ++i) {
        COrder* o = arrOrders.GetAt(i);
        if (o && !CheckVolOther(o, owner)) return 0;
    }
    if (!CheckPriceOther(arrOrders, owner)) return 0;
    // A price change is a cancel and a new order: the user always confirms it.
    const bool confirmed = eAction == AUTH_REPLACE_PRICE ||
                           (!bDirect && (arrOrders.GetSize() > 1 ||
                                         (arrOrders.GetSize() == 1 && arrOrders.GetAt(0) &&
                                          arrOrders.GetAt(0)->ShowConfirm != 0)));
    // Large market orders are asked about once on either road: here before the
    // confirmation, by the trade center on the direct road.
    if (confirmed && eAction == AUTH_NEW && !AskMarketOrderOver50(arrOrders, owner)) return 0;
    if (!AskFarCoolProd(arrOrders, owner)) return 0;
    if (confirmed) return SendOrder(arrOrders, eAction, pResult, owner);

    int r = SendOrderDirect(arrOrders, eAction, owner, pResultWnd);
    // On the direct road the request has gone out when the trade center took
    // it; its answer reaches the result window with WM_USER+310.
    SetOutcome(pResult, r ? SEND_SENT : SEND_NOT_SENT);
    return r;
}

int CDealMgr::SendOrderDirect(COrderList& arrOrders, AUTH_OPTION eAction, CWnd* pNotify, CWnd* pResultWnd)
{
    auto& direct = Dialogs().direct;
    if (!direct) {
        DealLog("CHECK_DIRECT", "No direct road");
        return 0;
    }
    return direct(arrOrders, eAction, pNotify, pResultWnd);
}

int CDealMgr::SendOrder(COrderList& arrOrders, AUTH_OPTION eAction, int* pResult, CWnd* pParent)
{
    if (!pParent) pParent = this;
    SetOutcome(pResult, SEND_NOT_SENT);
    if (arrOrders.GetSize() == 0 || !arrOrders.GetAt(0)) {
        ShowSendError(49140, pParent);
        return 0;
    }
    if (!CheckOrderValues(arrOrders, eAction, pParent)) return 0;
    // A host may take this road without the checks of the six-argument one:
    // what no order may carry is refused here all the same.
    if (eAction == AUTH_NEW || eAction == AUTH_MULTI_NEW || eAction == AUTH_REPLACE_PRICE)
        for (INT_PTR i = 0; i < arrOrders.GetSize(); ++i)
            if (arrOrders.GetAt(i) && !CheckOrderSound(arrOrders.GetAt(i), pParent)) return 0;
    switch (m_Param.nBrokerType) {
    case 8: QOMRRearrangeOrder(&arrOrders, eAction); break;
    case 10: PEVRearrangeOrder(&arrOrders, eAction); break;
    case 5: QovRearrangeOrder(&arrOrders, eAction); break;
    case 11: HVRRearrangeOrder(&arrOrders, eAction); break;
    case 13: ROXURearrangeOrder(&arrOrders, eAction); break;
    case 12: PELORearrangeOrder(&arrOrders, eAction); break;
    default: break;
    }
    FillSalesID(arrOrders);
    DateNewOrders(arrOrders, eAction);
    if (!GetTSObject(arrOrders.GetAt(0)->strTSID)) {
        ShowSendError(49141, pParent);
        return 0;
    }
    CString pwd;
    PasswordGuard guard{pwd};
    int bForced = 0;
    if (!SendOrderConfirm(arrOrders, pwd, bForced, eAction, pParent)) return 0;
    // The confirmation may have stayed open across the close or an opening:
    // what leaves carries the day of the moment it leaves, as the broker dates
    // it, and the trader hears of a change before it goes.
    if (!DateLeavingOrders(arrOrders, eAction, pParent)) return 0;

    const int autoClose = m_TradeDefault.ConfirmAC;
    auto& dlg = Dialogs();
    if (eAction == AUTH_REPLACE_PRICE) {
        if (dlg.wait3) dlg.wait3(arrOrders, pParent, pResult, eAction, autoClose, pwd);
        return 1;
    }
    // The dialog writes the outcome; nothing handed to the service is a send
    // that did not happen.
    if (arrOrders.GetSize() == 1) {
        CComPtr<ITSRequest> request;
        ITSRequest* raw = nullptr;
        int ok = SendOrderPrepareRequest(arrOrders, pwd, bForced, &raw, eAction, pParent, 0);
        request.Attach(raw);
        if (!ok) return 0;
        if (dlg.wait && dlg.wait(arrOrders, pParent, pResult, request, eAction, 0, autoClose) == IDABORT) return 0;
        return 1;
    }
    if (dlg.wait2 && dlg.wait2(arrOrders, pParent, pResult, eAction, autoClose, pwd) == IDABORT) return 0;
    return 1;
}

int CDealMgr::DateLeavingOrders(COrderList& arrOrders, AUTH_OPTION eAction, CWnd* pOwner)
{
    if (!IsNewOrderAction(eAction)) return 1;
    std::vector<ShownDay> shown;
    for (INT_PTR i = 0; i < arrOrders.GetSize(); ++i) shown.emplace_back(arrOrders.GetAt(i));
    return SettleLeavingDays(arrOrders, shown, pOwner);
}

int CDealMgr::DateLeavingOrder(COrder* pOrder, const CString& strShownDate, const CString& strShownTiming,
                               CWnd* pOwner)
{
    if (!pOrder) return 0;
    COrderList list;
    list.Add(pOrder);
    std::vector<ShownDay> shown{ShownDay(strShownDate, strShownTiming)};
    return SettleLeavingDays(list, shown, pOwner);
}

// The orders are dated at the moment they leave. A day or session other than
// the one the trader saw is named in a question, and his answer is a moment
// later still: the orders are dated again after it, and a day that moved
// while the question was open is asked about again, against the day the
// question named. A day that keeps moving through every question is not
// sent, with the reason.
int CDealMgr::SettleLeavingDays(COrderList& arrOrders, std::vector<ShownDay>& shown, CWnd* pOwner)
{
    for (int asked = 0;; ++asked) {
        DateNewOrders(arrOrders, AUTH_NEW);
        std::vector<CString> days;
        for (INT_PTR i = 0; i < arrOrders.GetSize(); ++i) {
            COrder* o = arrOrders.GetAt(i);
            if (!o) continue;
            const ShownDay now(o);
            ShownDay& seen = shown[static_cast<size_t>(i)];
            if (!seen.Moved(now)) continue;
            seen = now;
            // Each new day once: a group order's orders all move alike.
            const CString line = now.Text();
            bool listed = false;
            for (const CString& d : days) listed = listed || d == line;
            if (!listed) days.push_back(line);
        }
        if (days.empty()) return 1;
        if (asked == kDayQuestions) {
            ShowSendError(IDS_DAY_UNSETTLED, pOwner, "CHECK_TDATE");
            return 0;
        }
        CString moved;
        for (const CString& d : days) moved += moved.IsEmpty() ? d : "\n" + d;
        if (!AskDayMoved(moved, pOwner)) return 0;
    }
}

int CDealMgr::AskDayMoved(const CString& strDays, CWnd* pOwner)
{
    CString text;
    text.Format(LoadDealString(IDS_DAY_MOVED), strDays.GetString());
    DealLog("CHECK_TDATE", text);
    // Sending is the trader's choice, and not the default: an order does not
    // go to another day or session on a key pressed out of habit.
    return MsgBoxStr(text, pOwner ? pOwner : this, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES ? 1 : 0;
}

int CDealMgr::SendOrderConfirm(COrderList& arrOrders, CString& strPwd, int& bUserForced, AUTH_OPTION eAction,
                               CWnd* pParent)
{
    if (!pParent) pParent = this;
    if (arrOrders.GetSize() == 0 || !arrOrders.GetAt(0)) {
        ShowSendError(49140, pParent);
        return 0;
    }
    NX_DEAL deal = arrOrders.GetAt(0)->eType;
    if (deal == NX_DEAL_OPTION_M) deal = NX_DEAL_OPTION;
    if (deal == NX_DEAL_FUTURE_M) deal = NX_DEAL_FUTURE;

    vx::send::ConfirmArgs args;
    args.eAction = eAction;
    args.bNewOrder = eAction == AUTH_NEW || eAction == AUTH_MULTI_NEW;
    args.nCreditType = GetCreditType();
    int confirm = 1;
    if (!GetConfirmOption(deal, confirm)) {
        ShowSendError(49142, pParent, "CHECK_CMOPT");
        args.bShowPwd = 0;
        confirm = 1;
    } else {
        int show = 1;
        if (GetShowPwdOption(deal, show)) args.bShowPwd = show;
    }
    if (confirm == 0) {
        for (INT_PTR i = 0; i < arrOrders.GetSize(); ++i) {
            COrder* o = arrOrders.GetAt(i);
            if (!o) continue;
            // Without a confirmation a change goes with the password the change
            // dialog took (or the host put into the order).
            if (eAction == AUTH_CHANGE_VOL || eAction == AUTH_CHANGE_PRICE) strPwd = o->TradePwd;
            if (eAction == AUTH_CHANGE_PRICE) continue;
            if (!IsOrderValid(o, eAction, pParent, bUserForced)) return 0;
        }
        return 1;
    }
    auto& run = Dialogs().confirm;
    CString typed;
    PasswordGuard guard{typed};
    int forced = 0;
    if (!run || run(arrOrders, pParent, args, typed, forced) != IDOK) return 0;
    strPwd = typed;
    bUserForced = forced;
    return 1;
}

int CDealMgr::SendOrderPrepareRequest(COrderList& arrOrders, const CString& strPwd, int, ITSRequest** ppRequest,
                                      AUTH_OPTION eAction, CWnd* pParent, int bConditional)
{
    if (!pParent) pParent = this;
    if (ppRequest) *ppRequest = nullptr;
    if (arrOrders.GetSize() == 0 || !arrOrders.GetAt(0)) {
        ShowSendError(49140, pParent, "CHECK_ORDER");
        return 0;
    }
    // Every request built here passes this door, whichever road and dialog asked.
    if (!CheckOrderValues(arrOrders, eAction, pParent)) return 0;
    COrder* first = arrOrders.GetAt(0);
    CComPtr<ITSObject> obj = GetTSObject(first->strTSID);
    if (!obj) {
        ShowSendError(49141, pParent, "CHECK_TS");
        return 0;
    }
    if (!ppRequest) return 0;
    int built = bConditional
                    ? BuildIOrderCancelRequest(eAction, obj, arrOrders, ppRequest, 0)
                    : BuildOrderRequest(eAction, obj, arrOrders, ppRequest, 0,
                                        first->eType == NX_DEAL_HK ? NXP_CHANNEL_OVERSEA : NXP_CHANNEL_STOCK);
    if (built != BUILD_OK) {
        // A record refused to carry a part of a board lot: the trader hears why.
        for (INT_PTR i = 0; i < arrOrders.GetSize(); ++i) {
            const COrder* o = arrOrders.GetAt(i);
            if (!o) continue;
            if (const markets::ValueCheck c = markets::CheckWholeLots(*o, eAction); !c.ok())
                return RefuseOrderValue(c, *o, i, pParent);
        }
        DealLog("CHECK_BUDREQ", "Build request fail!!");
        return 0;
    }
    NXP_ACCOUNT_INFO acc{};
    std::map<CString, int> handled;
    int result = 1;
    for (INT_PTR i = 0; i < arrOrders.GetSize() && result; ++i) {
        COrder* o = arrOrders.GetAt(i);
        if (!o || handled.count(o->strAccDeal)) continue;
        handled[o->strAccDeal] = 1;
        if (!BuildRequestAccInfo(obj, acc, o->strAccDeal, o->strAccKey, "5", -1)) {
            ShowSendError(49132, pParent, "CHECK_BUDACC");
            result = 0;
            break;
        }
        if (!strPwd.IsEmpty()) NXPSetText(acc.szPassword, strPwd);
        if ((*ppRequest)->SetAccount(&acc) < 0) {
            ShowSendError(49147, pParent, "CHECK_SETACC");
            result = 0;
        }
    }
    CString caUser = NXPGetText(acc.szCAUserID);
    std::memset(acc.szPassword, 0, sizeof acc.szPassword);
    if (!result) return 0;
    return RequestSign(arrOrders, eAction, caUser, *ppRequest, pParent) ? 1 : 0;
}

void CDealMgr::InstallSendPreparer()
{
    m_TradeCenter.SetRequestPreparer([this](COrderList& arrOrders, AUTH_OPTION& eAction, CWnd* pOwner,
                                            CComPtr<ITSRequest>& spRequest, int bConditional) {
        RearrangeOrder(&arrOrders, eAction);
        FillSalesID(arrOrders);
        ITSRequest* raw = nullptr;
        int ok = SendOrderPrepareRequest(arrOrders, CString(), 0, &raw, eAction, pOwner, bConditional);
        spRequest.Attach(raw);
        return ok;
    });
}
