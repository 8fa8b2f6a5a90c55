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
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include <cstdio>
#include <unistd.h>

namespace {

constexpr const char* kStock = "2330.TW";

}  // namespace

bool SendFirstOrder(HostSession& s) {
    std::puts("send: one board lot of 2330.TW through the confirmed road (checks, confirmation, "
              "send-and-wait dialog, simulated broker)");
    COrder o;
    CStockKey* key = demo::BuyBoardLots(s, kStock, 1, o, "nothing sent");
    if (!key) return false;
    CDealMgr* mgr = DealMgr();
    LONG last = key->GetField(FLD_LAST);
    o.fPrice = demo::FieldPrice(key, last == kStockNoValue ? FLD_REF : FLD_LAST);
    demo::OnAccount(o, mgr->GetActServiceTSID(), *s.Account(1));
    o.strAccUI = s.Account(1)->GetAccUI();
    o.ShowConfirm = 1;
    std::printf("  order: buy 1 lot of %s at %.2f on account %s\n", Utf8(o.FormatSymbolString(1)).c_str(), o.fPrice,
                Utf8(o.strAccUI).c_str());

    demo::TradingPassword password;
    vx::UiScript user;  // the demo's user answers every box and dialog of the road
    demo::ConfirmAndWatch(s, user, "send-confirm", "send-wait-sending", "send-wait-answer");
    // The broker takes a moment to answer, so that the waiting dialog is seen.
    demo::SlowBroker slow;
    int outcome = 0;
    int handed = mgr->SendOrder(&o, AUTH_NEW, &outcome, s.mainWnd.get(), s.mainWnd.get(), 0);
    demo::ShowBoxes(user);
    bool accepted = handed && !(o.dwOFT & 0x80) && (o.dwOFT & 0x01) && !o.strOrderNo.IsEmpty();
    if (accepted) {
        std::printf("  the broker accepted it: order number %s\n", Utf8(o.strOrderNo).c_str());
        demo::TraceBookedDay(o.strOrderNo);
    } else {
        std::printf("  not accepted: %s\n", o.strActionDesc.IsEmpty() ? "(no answer)" : Utf8(o.strActionDesc).c_str());
        ++s.failures;
    }
    return accepted;
}
