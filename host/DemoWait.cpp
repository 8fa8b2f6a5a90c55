// The first whole road of an order in the demo host: one board lot of 2330.TW
// handed to the deal manager's send road as an order window hands it over. The
// road checks it, asks for the confirmation with the trading password, and the
// send-and-wait dialog submits it to the simulated broker and shows the answer.
// The demo's user types the password, and a snapshot is taken of each dialog.
#include "host/Demo.h"
#include "host/DemoSteps.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXPRecords.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "vxcommon/UiScript.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include <cstdio>
#include <unistd.h>

namespace {

constexpr const char* kStock = "2330.TW";
// The trading password of the demo account on the simulated account service.
constexpr const char* kDemoTradingPassword = "0000";

using demo::ItemText;
using demo::RunUntilAnswered;

}  // namespace

bool SendFirstOrder(HostSession& s) {
    std::puts("send: one board lot of 2330.TW through the confirmed road (checks, confirmation, "
              "send-and-wait dialog, simulated broker)");
    CDealMgr* mgr = DealMgr();
    CStockKey* key = InstrumentKey(s, kStock);
    const AccInfo* acc = s.Account(1);
    if (!mgr || !key || !acc) {
        std::puts("  no deal manager, instrument or stock account: nothing sent");
        ++s.failures;
        return false;
    }
    COrder o;
    o.eType = NX_DEAL_STOCK;
    o.eTT = NX_TT_STOCK;
    o.eBS = NX_BS_BUY;
    o.ePT = NX_PT_LIMIT;
    o.eCond = NX_COND_ROD;
    o.eOT = NX_OT_CASH;
    o.strProdID = kStock;
    key->GetName(o.strProdName);
    o.nDP = key->GetDecimalPt();
    o.nVol = 1 * o.GetVolUnit();
    LONG last = key->GetField(FLD_LAST);
    if (last == static_cast<LONG>(0x80000000)) last = key->GetField(FLD_REF);
    o.fPrice = static_cast<double>(last) / static_cast<double>(CStockMgr2::GetDecimalBase(key, 0));
    o.strTSID = mgr->GetActServiceTSID();
    o.strAccDeal = acc->szAccID;
    o.strAccKey = acc->szAccKey;
    o.strAccUI = acc->GetAccUI();
    o.ShowConfirm = 1;
    std::printf("  order: buy 1 lot of %s at %.2f on account %s\n", Utf8(o.FormatSymbolString(1)).c_str(), o.fPrice,
                Utf8(o.strAccUI).c_str());

    VXSSetUserInfo(17, kDemoTradingPassword);
    VXSSetUserInfo(18, "0");

    vx::UiScript user;  // the demo's user answers every box and dialog of the road
    user.OnDialog([&](HWND dlg) {
        std::printf("  dialog \"%s\": the user types the trading password and confirms\n",
                    vx::GetWindowTextUtf8(dlg).c_str());
        SnapWindow(s, dlg, "send-confirm");
        if (HWND edit = ::GetDlgItem(dlg, 710)) ::SetWindowTextA(edit, kDemoTradingPassword);
        vx::PressButton(dlg, IDOK);
    });
    user.OnDialog([&](HWND dlg) {
        std::printf("  dialog \"%s\": %s\n", vx::GetWindowTextUtf8(dlg).c_str(), ItemText(dlg, 650).c_str());
        SnapWindow(s, dlg, "send-wait-sending");
        RunUntilAnswered(dlg);
        std::printf("  the answer: %s %s\n", ItemText(dlg, 650).c_str(), ItemText(dlg, 651).c_str());
        SnapWindow(s, dlg, "send-wait-answer");
        // With auto-close on (the service's setting) the dialog closes by itself.
        if (::IsWindowVisible(dlg)) vx::PressButton(dlg, 8);
    });
    // The broker takes a moment to answer, so that the waiting dialog is seen.
    const vx::nxsim::Answer usual = vx::nxsim::Sim().AnswerFor("");
    vx::nxsim::Answer slow = usual;
    slow.delayMs = 300;
    vx::nxsim::Sim().SetAnswer("", slow);
    int outcome = 0;
    int handed = mgr->SendOrder(&o, AUTH_NEW, &outcome, s.mainWnd.get(), s.mainWnd.get(), 0);
    for (const auto& box : user.Boxes()) std::printf("  message: %s\n", box.utf8.c_str());
    bool accepted = handed && !(o.dwOFT & 0x80) && (o.dwOFT & 0x01) && !o.strOrderNo.IsEmpty();
    if (accepted) {
        std::printf("  the broker accepted it: order number %s\n", Utf8(o.strOrderNo).c_str());
    } else {
        std::printf("  not accepted: %s\n", o.strActionDesc.IsEmpty() ? "(no answer)" : Utf8(o.strActionDesc).c_str());
        ++s.failures;
    }
    vx::nxsim::Sim().SetAnswer("", usual);
    VXSSetUserInfo(17, "");
    return accepted;
}
