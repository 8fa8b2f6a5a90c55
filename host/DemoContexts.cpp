// The order bar's futures and emerging-board forms in the demo host. The host
// embeds the bar in a pane, starting in the futures market; the user picks the
// first TXF month, buys one lot at the last price and presses the order
// button. The bar hands the order to the host, which gives it to the deal
// manager's send road: the confirmation with the trading password, the
// send-and-wait dialog, the simulated broker's answer. Then the user switches
// to the emerging board and types a symbol, whose recommending brokers and
// trading unit the form shows. A snapshot is taken of each step.
#include "host/Demo.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXPRecords.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "orderbar/TradeBar.h"
#include "orderbar/TradeBarEmerge.h"
#include "orderbar/TradeBarFutures.h"
#include "common/TradeUtility.h"
#include "ridavuv/StockKey.h"
#include "order/StockMgr2.h"
#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include <cstdio>
#include <unistd.h>

namespace {

// The trading password of the demo account on the simulated account service.
constexpr const char* kDemoTradingPassword = "0000";

std::string ItemText(HWND dlg, int id) {
    char buf[512] = {};
    if (HWND item = ::GetDlgItem(dlg, id)) ::GetWindowTextA(item, buf, sizeof buf);
    return Utf8(buf);
}

// Lets the wait dialog run until its status line changes (the broker's answer
// has been read) or two seconds have passed, one message at a time.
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

// The host's pane under the bar: the orders the bar hands over go to the send road.
class CRoadPane : public CWnd {
public:
    HostSession* session = nullptr;
    int accepted = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_TRADEBAR_CMD) {
            const int code = static_cast<int>(static_cast<INT_PTR>(wParam));
            if (code == TBC_PRICE_TO_ORDER) delete reinterpret_cast<COrder*>(lParam);  // the host's to delete
            if (code != TBC_ORDERS) return 1;
            auto* list = reinterpret_cast<COrderPtrArray*>(lParam);
            LRESULT all = 1;
            for (INT_PTR i = 0; i < list->GetSize(); ++i) {
                COrder* o = list->GetAt(i);
                std::printf("  [host] the bar hands over: %s %d lot(s) of %s (%s) at %g, account %s; to the send road\n",
                            o->eBS == NX_BS('B') ? "buy" : "sell", o->nVol, Utf8(o->strProdID).c_str(),
                            Utf8(o->strProdName).c_str(), o->fPrice, Utf8(o->strAccUI).c_str());
                int outcome = 0;
                CDealMgr* mgr = DealMgr();
                const int handed = mgr ? mgr->SendOrder(o, AUTH_NEW, &outcome, this, this, 0) : 0;
                if (handed && !(o->dwOFT & 0x80) && (o->dwOFT & 0x01) && !o->strOrderNo.IsEmpty()) {
                    std::printf("  [host] the broker accepted it: order number %s\n", Utf8(o->strOrderNo).c_str());
                    ++accepted;
                } else {
                    std::printf("  [host] not accepted: %s\n",
                                o->strActionDesc.IsEmpty() ? "(no answer)" : Utf8(o->strActionDesc).c_str());
                    all = 0;
                }
            }
            return all;
        }
        if (msg == WM_ERASEBKGND) {
            CRect rc;
            GetClientRect(&rc);
            ::FillRect(reinterpret_cast<HDC>(wParam), &rc, ::GetSysColorBrush(COLOR_BTNFACE));
            return 1;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

void Press(CWnd* dlg, UINT id) {
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0);
    vx::PumpMessages();
}

std::string Selected(CComboBox& combo) {
    CString text;
    if (combo.GetSafeHwnd() && combo.GetCurSel() >= 0) combo.GetLBText(combo.GetCurSel(), text);
    return Utf8(text);
}

}  // namespace

bool ShowMarketContexts(HostSession& s) {
    CDealMgr* mgr = DealMgr();
    if (!mgr || !s.mainWnd) return false;
    const CString tsid = mgr->GetActServiceTSID();
    std::printf("market forms: the order bar on service %s, starting in the futures market\n", Utf8(tsid).c_str());
    CRoadPane pane;
    pane.session = &s;
    if (!pane.CreateEx(0, nullptr, "market forms pane", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 110, 640, 160,
                       s.mainWnd->GetSafeHwnd(), nullptr)) {
        std::puts("  cannot make the host's pane");
        ++s.failures;
        return false;
    }
    CTradeBar bar;
    bool ok = CTradeUtility::SetupTradeBar(tsid, &bar, &pane, 0, 1, "CTradeBarLayout", 3) != 0;
    auto* futures = ok ? dynamic_cast<CTradeBarFutures*>(bar.GetActiveTradeDlg()) : nullptr;
    if (!futures) {
        std::puts("  the futures form did not show");
        ++s.failures;
        pane.DestroyWindow();
        return false;
    }
    bar.ShowWindow(SW_SHOW);
    const int state = static_cast<int>(mgr->TradeConnState());
    futures->HandleAccount(tsid, state == 2 || state == 3, 1);
    vx::PumpMessages();
    std::printf("  futures form: %d product(s), product %s, month %s, condition %s, offset %s, %d account(s)\n",
                futures->m_cbProduct.GetCount(), Selected(futures->m_cbProduct).c_str(),
                Selected(futures->m_cbMonth).c_str(), Selected(futures->m_cbCond).c_str(),
                Selected(futures->m_cbOffset).c_str(), futures->m_cbAccount.GetCount());

    // The user buys one lot at the last price.
    double price = 23000;
    if (CStockKey* key = futures->m_pStockKey[0]) {
        const LONG last = key->GetField(FLD_LAST);
        if (last != kStockNoValue)
            price = static_cast<double>(last) / static_cast<double>(CStockMgr2::GetDecimalBase(key, 0));
    }
    futures->m_ctrlVol.SetValue(1);
    futures->m_ctrlPrice.SetValue(price);
    Press(futures, IDC_TB_BUY);
    futures->UpdateCalcGrid();
    std::printf("  the user buys 1 lot at %g; estimated margin %s\n", price,
                Utf8(futures->m_gridMargin.GetGridString(0, 0)).c_str());
    SnapWindow(s, bar.GetSafeHwnd(), "ctx-futures-order");

    VXSSetUserInfo(17, kDemoTradingPassword);
    VXSSetUserInfo(18, "0");
    {
        vx::UiScript user;  // the demo's user answers the confirmation and watches the wait dialog
        user.OnDialog([&](HWND dlg) {
            std::printf("  dialog \"%s\": the user types the trading password and confirms\n",
                        vx::GetWindowTextUtf8(dlg).c_str());
            SnapWindow(s, dlg, "ctx-futures-confirm");
            if (HWND edit = ::GetDlgItem(dlg, 710)) ::SetWindowTextA(edit, kDemoTradingPassword);
            vx::PressButton(dlg, IDOK);
        });
        user.OnDialog([&](HWND dlg) {
            std::printf("  dialog \"%s\": %s\n", vx::GetWindowTextUtf8(dlg).c_str(), ItemText(dlg, 650).c_str());
            RunUntilAnswered(dlg);
            std::printf("  the answer: %s %s\n", ItemText(dlg, 650).c_str(), ItemText(dlg, 651).c_str());
            SnapWindow(s, dlg, "ctx-futures-result");
            if (::IsWindowVisible(dlg)) vx::PressButton(dlg, 8);
        });
        vx::nxsim::Answer slow;
        slow.delayMs = 300;  // the broker takes a moment, so that the waiting dialog is seen
        vx::nxsim::Sim().SetAnswer("", slow);
        std::puts("  the user presses the order button");
        Press(futures, IDC_TB_ORDER);
        for (const auto& box : user.Boxes()) std::printf("  message: %s\n", box.utf8.c_str());
        vx::nxsim::Sim().SetAnswer("", vx::nxsim::Answer{});
    }
    VXSSetUserInfo(17, "");
    if (!pane.accepted) ++s.failures;
    std::printf("  after the order the form shows price \"%s\" and quantity \"%s\"\n",
                Utf8(futures->m_ctrlPrice.GetValueText()).c_str(), Utf8(futures->m_ctrlVol.GetValueText()).c_str());

    // The emerging board by its market button.
    std::puts("  the user presses the emerging-board market button and types 7584");
    Press(futures, 525);
    auto* emerge = dynamic_cast<CTradeBarEmerge*>(bar.GetActiveTradeDlg());
    if (!emerge) {
        std::puts("  the emerging-board form did not show");
        ++s.failures;
    } else {
        emerge->HandleAccount(tsid, state == 2 || state == 3, 1);
        emerge->SetDlgItemText(IDC_TB_SYMBOL, "7584");
        vx::PumpMessages();
        CString name, label;
        emerge->m_lblName.GetWindowText(name);
        emerge->GetDlgItemText(CTradeBarEmerge::IDC_VOL_LABEL, label);
        CWnd* brokers = emerge->GetDlgItem(CTradeBarEmerge::IDC_BROKER);
        const int n = brokers ? static_cast<int>(brokers->SendMessage(CB_GETCOUNT)) : 0;
        std::printf("  emerging-board form: %s, %d broker entr%s, quantity label %s, %d account(s)\n",
                    Utf8(name).c_str(), n, n == 1 ? "y" : "ies", Utf8(label).c_str(), emerge->m_cbAccount.GetCount());
        for (int i = 0; i < n; ++i) {
            char text[128] = {};
            brokers->SendMessage(CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            std::printf("    broker: %s\n", Utf8(text).c_str());
        }
        SnapWindow(s, bar.GetSafeHwnd(), "ctx-emerging");
    }
    bar.DestroyWindow();
    pane.DestroyWindow();
    vx::PumpMessages();
    return pane.accepted > 0;
}
