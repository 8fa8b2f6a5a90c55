/*
 * Two kinds of step share these helpers. One kind plays the user: it registers handlers on a
 * UiScript before an order is sent, and they answer the confirmation and the wait dialog as those
 * appear. The other kind plays the host: it builds an order, passes it to the deal manager's
 * SendOrder and traces the result. CRoadPane joins them, since a bar's WM_TRADEBAR_CMD leads
 * through Describe to SendAndReport, which the free function SendOnRoad reaches too. Handlers
 * therefore have to be registered before the press that sets off the send.
 */
#include "host/DemoSteps.h"

#include "confirm/AuthConfirm.h"
#include "confirm/ConfirmGrid.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "orderbar/TradeBar.h"
#include "ridavuv/StockKey.h"
#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include <cstdio>
#include <unistd.h>

namespace demo {

std::string ItemText(HWND dlg, int id) {
    char buf[512] = {};
    // The buffer starts zeroed, so a missing control reads as "" and a text beyond 511 bytes is
    // cut.
    if (HWND item = ::GetDlgItem(dlg, id)) ::GetWindowTextA(item, buf, sizeof buf);
    return Utf8(buf);
}

std::string Selected(CComboBox& combo) {
    CString text;
    // GetCurSel is negative while nothing is chosen; the text then stays empty.
    if (combo.GetSafeHwnd() && combo.GetCurSel() >= 0) combo.GetLBText(combo.GetCurSel(), text);
    return Utf8(text);
}

void Press(CWnd* dlg, UINT id) {
    // As a click does: the notice names the button's window.
    CWnd* item = dlg->GetDlgItem(static_cast<int>(id));
    // SendMessage returns only after the dialog has handled the click; the pump that follows
    // delivers what the handler posted.
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(item ? item->GetSafeHwnd() : nullptr));
    vx::PumpMessages();
}

void RunUntilAnswered(HWND dlg) {
    // The text on entry is the baseline, so call this while the dialog still shows its sending
    // text. An answer already on display would not count as a change, and the loop would use up
    // its turns.
    const std::string sending = ItemText(dlg, 650);
    // The status line is read again before each message, so the loop stops at the change and
    // leaves later messages queued. An idle turn sleeps 10 ms, and 200 of them make the two
    // seconds.
    for (int i = 0; i < 200 && ItemText(dlg, 650) == sending; ++i) {
        MSG msg{};
        if (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
            continue;
        }
        ::usleep(10000);
    }
}

void ConfirmThenClose(vx::UiScript& user, const std::string& password) {
    // The password is captured by value because the handler runs after this function has returned.
    user.OnDialog([password](HWND dlg) {
        std::printf("  [user] the order confirmation \"%s\" shows; the user types the password and confirms\n",
                    vx::GetWindowTextUtf8(dlg).c_str());
        TraceConfirmationDay(dlg);
        if (HWND pwd = ::GetDlgItem(dlg, CAuthConfirm::IDC_PWD_EDIT)) ::SetWindowTextA(pwd, password.c_str());
        ::SendMessageA(dlg, WM_COMMAND, IDOK, 0);
    });
    user.OnDialog([](HWND dlg) {
        vx::PumpMessages();
        std::printf("  [user] the wait dialog \"%s\" shows; the user closes it\n", vx::GetWindowTextUtf8(dlg).c_str());
        ::SendMessageA(dlg, WM_COMMAND, IDOK, 0);
    });
}

void TypePasswordThenCloseWait(vx::UiScript& user, const char* password) {
    // Copied into a string, so the handler does not depend on the caller's buffer when the dialog
    // shows.
    const std::string pwd = password;
    const auto answer = [pwd](HWND dlg) {
        // The controls tell the dialogs apart: a status line (650) without a password box (710) is
        // the wait dialog. Whatever else shows is answered as the confirmation.
        if (!::GetDlgItem(dlg, 710) && ::GetDlgItem(dlg, 650)) {
            std::printf("  dialog \"%s\": %s\n", vx::GetWindowTextUtf8(dlg).c_str(), ItemText(dlg, 650).c_str());
            vx::PressButton(dlg, 8);
            return;
        }
        std::printf("  dialog \"%s\": the user types the trading password and confirms\n",
                    vx::GetWindowTextUtf8(dlg).c_str());
        TraceConfirmationDay(dlg);
        if (HWND edit = ::GetDlgItem(dlg, 710)) ::SetWindowTextA(edit, pwd.c_str());
        vx::PressButton(dlg, IDOK);
    };
    // Registered twice, once for each dialog; as the handler itself decides which one it has,
    // their order does not matter.
    user.OnDialog(answer);
    user.OnDialog(answer);
}

LRESULT FillFace(CWnd* pane, WPARAM hdc) {
    CRect rc;
    pane->GetClientRect(&rc);
    ::FillRect(reinterpret_cast<HDC>(hdc), &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    // Nonzero tells Windows that the background is erased.
    return 1;
}

void DescribeOrder(const COrder& o) {
    std::printf("  [host] the bar hands over: %s %d lot(s) of %s%s%s (%s) at %g, account %s; to the send road\n",
                o.eBS == NX_BS('B') ? "buy" : "sell", o.nVol, Utf8(o.strProdID).c_str(),
                o.strProdID2.IsEmpty() ? "" : " against ", Utf8(o.strProdID2).c_str(), Utf8(o.strProdName).c_str(),
                o.fPrice, Utf8(o.strAccUI).c_str());
}

void CRoadPane::Describe(const COrder& o) { DescribeOrder(o); }

std::string ConfirmationDay(HWND dlg) {
    // A window without a permanent CWnd, or of another class, gives null here and so an empty day,
    // which TraceConfirmationDay passes over in silence.
    auto* confirm = dynamic_cast<CAuthConfirm*>(CWnd::FromHandlePermanent(dlg));
    COrder* o = confirm && confirm->GetOrderCount() > 0 ? confirm->GetOrder(0) : nullptr;
    if (!o) return {};
    const std::string date = Utf8(CConfirmGrid::GetDateText(o));
    return (date.empty() ? "no date" : date) + " " + Utf8(CConfirmGrid::GetTimingText(o));
}

void TraceConfirmationDay(HWND dlg) {
    const std::string day = ConfirmationDay(dlg);
    if (!day.empty()) std::printf("      it shows the order for %s\n", day.c_str());
}

void TraceBookedDay(const CString& orderNo) {
    CDealMgr* mgr = DealMgr();
    auto svc = mgr ? vx::nxsim::Sim().Find(mgr->GetActServiceTSID().str()) : nullptr;
    const vx::nxsim::BookOrder* b = svc ? svc->book.Find(orderNo.str()) : nullptr;
    if (!b) return;
    // tradeDate is a decimal yyyymmdd: 20261229 / 10000 is 2026, 20261229 / 100 % 100 is 12, and
    // 20261229 % 100 is 29.
    std::printf("      the broker books it for %04d/%02d/%02d, %s\n", b->tradeDate / 10000, b->tradeDate / 100 % 100,
                b->tradeDate % 100, b->preOrder ? "held for the session to come" : "in the open session");
}

// The order to the deal manager's send road and the broker's answer in the trace.
bool SendAndReport(CWnd* owner, COrder* o) {
    int outcome = 0;
    CDealMgr* mgr = DealMgr();
    const int handed = mgr ? mgr->SendOrder(o, AUTH_NEW, &outcome, owner, owner, 0) : 0;
    // A nonzero return alone does not count as acceptance: the order itself must also carry a
    // number and be free of the failure bit 0x80. Both are read from the caller's object, so it
    // must outlive the call.
    if (handed && !(o->dwOFT & 0x80) && !o->strOrderNo.IsEmpty()) {
        std::printf("  [host] the broker accepted it: order number %s\n", Utf8(o->strOrderNo).c_str());
        TraceBookedDay(o->strOrderNo);
        return true;
    }
    std::printf("  [host] not accepted: %s\n", o->strActionDesc.IsEmpty() ? "(no answer)" : Utf8(o->strActionDesc).c_str());
    return false;
}

LRESULT CRoadPane::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_TRADEBAR_CMD) {
        const int code = static_cast<int>(static_cast<INT_PTR>(wParam));
        if (code == TBC_PRICE_TO_ORDER) delete reinterpret_cast<COrder*>(lParam);  // the host's to delete
        if (code != TBC_ORDERS) return 1;
        auto* list = reinterpret_cast<COrderPtrArray*>(lParam);
        // One refused order turns the result to 0, but the rest of the list is still sent. The
        // orders are not deleted here, unlike the single one of TBC_PRICE_TO_ORDER.
        LRESULT all = 1;
        for (INT_PTR i = 0; i < list->GetSize(); ++i) {
            COrder* o = list->GetAt(i);
            Describe(*o);
            if (SendAndReport(this, o)) ++accepted;
            else all = 0;
        }
        return all;
    }
    if (msg == WM_ERASEBKGND) return FillFace(this, wParam);
    return CWnd::WindowProc(msg, wParam, lParam);
}

TradingPassword::TradingPassword() {
    VXSSetUserInfo(17, kTradingPassword);
    VXSSetUserInfo(18, "0");
}

TradingPassword::~TradingPassword() { VXSSetUserInfo(17, ""); }

// The current answer is saved before the slow one replaces it, and the slow one is a copy, so only
// the delay differs.
SlowBroker::SlowBroker() : usual_(vx::nxsim::Sim().AnswerFor("")) {
    vx::nxsim::Answer slow = usual_;
    slow.delayMs = 300;
    vx::nxsim::Sim().SetAnswer("", slow);
}

SlowBroker::~SlowBroker() { vx::nxsim::Sim().SetAnswer("", usual_); }

void ConfirmAndWatch(HostSession& s, vx::UiScript& user, const char* confirmPng, const char* sendingPng,
                     const char* answerPng) {
    // The PNG names are captured as bare pointers and the session by reference, so they must live
    // until the dialogs have been answered; string literals do.
    user.OnDialog([&s, confirmPng](HWND dlg) {
        std::printf("  dialog \"%s\": the user types the trading password and confirms\n",
                    vx::GetWindowTextUtf8(dlg).c_str());
        TraceConfirmationDay(dlg);
        SnapWindow(s, dlg, confirmPng);
        if (HWND edit = ::GetDlgItem(dlg, 710)) ::SetWindowTextA(edit, kTradingPassword);
        vx::PressButton(dlg, IDOK);
    });
    user.OnDialog([&s, sendingPng, answerPng](HWND dlg) {
        std::printf("  dialog \"%s\": %s\n", vx::GetWindowTextUtf8(dlg).c_str(), ItemText(dlg, 650).c_str());
        if (sendingPng) SnapWindow(s, dlg, sendingPng);
        // Runs after the sending snapshot, since it pumps the messages that replace the sending
        // text.
        RunUntilAnswered(dlg);
        std::printf("  the answer: %s %s\n", ItemText(dlg, 650).c_str(), ItemText(dlg, 651).c_str());
        TraceConfirmationDay(dlg);
        SnapWindow(s, dlg, answerPng);
        // With auto-close on (the service's setting) the dialog closes by itself.
        if (::IsWindowVisible(dlg)) vx::PressButton(dlg, 8);
    });
}

void ShowBoxes(const vx::UiScript& user) {
    for (const auto& box : user.Boxes()) std::printf("  message: %s\n", box.utf8.c_str());
}

bool MakePane(HostSession& s, CWnd& pane, const char* name, const CRect& rc) {
    // The main window must exist already, as it is dereferenced for the parent handle.
    if (pane.CreateEx(0, nullptr, name, WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rc.left, rc.top, rc.Width(),
                      rc.Height(), s.mainWnd->GetSafeHwnd(), nullptr))
        return true;
    std::puts("  cannot make the host's pane");
    ++s.failures;
    return false;
}

bool NotShown(HostSession& s, CWnd& pane, const char* what) {
    std::printf("  the %s did not show\n", what);
    ++s.failures;
    pane.DestroyWindow();
    return false;
}

bool TradeConnected(CDealMgr& mgr) {
    const int state = static_cast<int>(mgr.TradeConnState());
    return state == 2 || state == 3;
}

void OfferIntradayOddLots(CDealMgr& mgr) {
    TradeDefaultSetting rec;
    // The whole record is read first, so that writing it back changes the odd-lot mark alone.
    mgr.GetTradeDefault(rec);
    rec.IntradayOddLot = 1;
    mgr.SetTradeDefault(rec);
}

double FieldPrice(CStockKey* key, int field) {
    // Both sides become double before the division: 58050 over a base of 100 gives 580.5, where
    // integers would give 580. The key must not be null.
    return static_cast<double>(key->GetField(field)) / static_cast<double>(CStockMgr2::GetDecimalBase(key, 0));
}

// Price, volume and account are left for the caller to fill.
void LimitOrder(COrder& o, NX_DEAL type, NX_TT tt, NX_BS side, const char* id) {
    o.eType = type;
    o.eTT = tt;
    o.eBS = side;
    o.ePT = NX_PT_LIMIT;
    o.eCond = NX_COND_ROD;
    o.strProdID = id;
}

void CashLimitBuy(COrder& o, const char* id) {
    LimitOrder(o, NX_DEAL_STOCK, NX_TT_STOCK, NX_BS_BUY, id);
    o.eOT = NX_OT_CASH;
}

void OnAccount(COrder& o, const CString& tsid, const AccInfo& acc) {
    o.strTSID = tsid;
    o.strAccDeal = acc.szAccID;
    o.strAccKey = acc.szAccKey;
}

CStockKey* BuyBoardLots(HostSession& s, const char* id, int lots, COrder& o, const char* notDone) {
    CStockKey* key = InstrumentKey(s, id);
    // Checked before the order is touched, so a null return leaves it as it was.
    if (!DealMgr() || !key || !s.Account(1)) {
        std::printf("  no deal manager, instrument or stock account: %s\n", notDone);
        ++s.failures;
        return nullptr;
    }
    CashLimitBuy(o, id);
    key->GetName(o.strProdName);
    o.nDP = key->GetDecimalPt();
    // The volume is counted in units, not lots: 2 lots at a unit of 1000 give 2000. The price and
    // the account are still the caller's to set.
    o.nVol = lots * o.GetVolUnit();
    return key;
}

bool SendCopies(CWnd* pane, const std::vector<const COrder*>& orders) {
    CDealMgr::COrderList copies;
    // The copies belong to this function, which deletes them after SendOrder returns, whether it
    // sent them or not. The deal manager must exist, as it is not checked here.
    for (const COrder* o : orders) copies.Add(new COrder(*o));
    int outcome = -1;
    const int r = DealMgr()->SendOrder(copies, AUTH_NEW, &outcome, pane, pane, 0);
    std::printf("  [host] the deal manager %s the order\n", r ? "sent" : "did not send");
    for (INT_PTR i = 0; i < copies.GetSize(); ++i) delete copies[i];
    return r != 0;
}

}  // namespace demo

bool SendOnRoad(CWnd* owner, COrder* order) {
    demo::DescribeOrder(*order);
    return demo::SendAndReport(owner, order);
}
