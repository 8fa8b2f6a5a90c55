#include "host/DemoSteps.h"

#include "confirm/AuthConfirm.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "order/Order.h"
#include "orderbar/TradeBar.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include <cstdio>
#include <unistd.h>

namespace demo {

std::string ItemText(HWND dlg, int id) {
    char buf[512] = {};
    if (HWND item = ::GetDlgItem(dlg, id)) ::GetWindowTextA(item, buf, sizeof buf);
    return Utf8(buf);
}

std::string Selected(CComboBox& combo) {
    CString text;
    if (combo.GetSafeHwnd() && combo.GetCurSel() >= 0) combo.GetLBText(combo.GetCurSel(), text);
    return Utf8(text);
}

void Press(CWnd* dlg, UINT id) {
    // As a click does: the notice names the button's window.
    CWnd* item = dlg->GetDlgItem(static_cast<int>(id));
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(item ? item->GetSafeHwnd() : nullptr));
    vx::PumpMessages();
}

void RunUntilAnswered(HWND dlg) {
    const std::string sending = ItemText(dlg, 650);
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
    user.OnDialog([password](HWND dlg) {
        std::printf("  [user] the order confirmation \"%s\" shows; the user types the password and confirms\n",
                    vx::GetWindowTextUtf8(dlg).c_str());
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
    const std::string pwd = password;
    const auto answer = [pwd](HWND dlg) {
        if (!::GetDlgItem(dlg, 710) && ::GetDlgItem(dlg, 650)) {
            std::printf("  dialog \"%s\": %s\n", vx::GetWindowTextUtf8(dlg).c_str(), ItemText(dlg, 650).c_str());
            vx::PressButton(dlg, 8);
            return;
        }
        std::printf("  dialog \"%s\": the user types the trading password and confirms\n",
                    vx::GetWindowTextUtf8(dlg).c_str());
        if (HWND edit = ::GetDlgItem(dlg, 710)) ::SetWindowTextA(edit, pwd.c_str());
        vx::PressButton(dlg, IDOK);
    };
    user.OnDialog(answer);
    user.OnDialog(answer);
}

LRESULT FillFace(CWnd* pane, WPARAM hdc) {
    CRect rc;
    pane->GetClientRect(&rc);
    ::FillRect(reinterpret_cast<HDC>(hdc), &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    return 1;
}

void DescribeOrder(const COrder& o) {
    std::printf("  [host] the bar hands over: %s %d lot(s) of %s%s%s (%s) at %g, account %s; to the send road\n",
                o.eBS == NX_BS('B') ? "buy" : "sell", o.nVol, Utf8(o.strProdID).c_str(),
                o.strProdID2.IsEmpty() ? "" : " against ", Utf8(o.strProdID2).c_str(), Utf8(o.strProdName).c_str(),
                o.fPrice, Utf8(o.strAccUI).c_str());
}

void CRoadPane::Describe(const COrder& o) { DescribeOrder(o); }

// The order to the deal manager's send road and the broker's answer in the trace.
bool SendAndReport(CWnd* owner, COrder* o) {
    int outcome = 0;
    CDealMgr* mgr = DealMgr();
    const int handed = mgr ? mgr->SendOrder(o, AUTH_NEW, &outcome, owner, owner, 0) : 0;
    if (handed && !(o->dwOFT & 0x80) && !o->strOrderNo.IsEmpty()) {
        std::printf("  [host] the broker accepted it: order number %s\n", Utf8(o->strOrderNo).c_str());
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

}  // namespace demo

bool SendOnRoad(CWnd* owner, COrder* order) {
    demo::DescribeOrder(*order);
    return demo::SendAndReport(owner, order);
}
