// The conditional-order part of the demo host: from the order bar's listed-stock
// context the user opens the conditional-order sheet with the conditional-order
// button, sets a touch price (buy 2 lots of 2330 once the last price is at
// least 1000), confirms it, and the confirmation signs and sends the order to
// the simulated broker and waits for its answer. Pictures of the sheet and the
// confirmation.
#include "host/Demo.h"
#include "host/DemoSteps.h"

#include "common/TradeUtility.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeService.h"
#include "grouporder/SmartOrderDlg.h"
#include "nxproxy/NXSim.h"
#include "orderbar/TradeBar.h"
#include "order/Order.h"
#include "orderbar/TradeBarStock.h"
#include "win/WindowManager.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"

#include <cstdio>
#include <cstring>

namespace {

// Stands in for the host window that owns the order bar. It answers the bar's command messages
// itself and leaves the other messages to CWnd.
class CCondPane : public CWnd {
protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_TRADEBAR_CMD) {
            // Only this command's lParam is treated as a COrder, and the pane owns that order once
            // it arrives, so it is deleted here. Other commands leave lParam untouched, because
            // casting it would be wrong for them.
            if (static_cast<int>(static_cast<INT_PTR>(wParam)) == TBC_PRICE_TO_ORDER)
                delete reinterpret_cast<COrder*>(lParam);
            return 1;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

// Prints one record as the broker got it. Side 1 reads as buy and 2 as sell; another value is
// printed as unknown next to its number.
void PrintRecord(const NXP_IORDER_INFO& r) {
    std::printf("  the broker received a stock conditional order: %s, side %d (%s), %d lots at %g, valid %d to %d\n",
                r.szSymbol, r.nBS, r.nBS == 1 ? "buy" : r.nBS == 2 ? "sell" : "unknown", r.nQty, r.fPrice,
                r.nBeginDate, r.nEndDate);
    // The times are whole numbers padded to six digits, so 90000 prints as 090000. The lower
    // bound's value is printed even when its flag is off.
    std::printf("    executed between %06d and %06d; price at least %s %g; price at most %s; market %s; account %s\n",
                r.nBeginTime, r.nEndTime, r.upPrice.bUse ? "yes," : "no", r.upPrice.fValue,
                r.dnPrice.bUse ? "yes" : "no", r.szMarket, r.szAccount);
}

}  // namespace

void ShowConditionalOrder(HostSession& s) {
    CDealMgr* mgr = DealMgr();
    if (!mgr || !s.mainWnd) return;
    std::puts("conditional order: a touch-price order from the order bar's conditional-order button");
    CTradeServiceDat* service = mgr->GetTradeService();
    // Consent is set on each account before the bar is built. Without a trade service the loop
    // does not run.
    for (INT_PTR i = 0; service && i < service->m_accounts.GetSize(); ++i)
        service->m_accounts[i]->nCondConsent = 1;  // the user signed the conditional-order disclosure

    // Declared before the bar, so on an early return the bar is destroyed first and its pane after
    // it.
    CCondPane pane;
    if (!demo::MakePane(s, pane, "conditional pane", CRect(0, 110, 1000, 240))) return;
    CTradeBar bar;
    const CString tsid = mgr->GetActServiceTSID();
    if (!CTradeUtility::SetupTradeBar(tsid, &bar, &pane, 0, 1, "CTradeBarLayout", 2)) {
        std::puts("  the set-up found no market context");
        ++s.failures;
        return;
    }
    bar.ShowWindow(SW_SHOW);
    // SendMessage returns only after the bar has handled the command, so the active form can be
    // fetched right after it.
    bar.SendMessage(WM_COMMAND, MAKEWPARAM(520, BN_CLICKED), 0);
    auto* ctx = dynamic_cast<CTradeBarStockBoard*>(bar.GetActiveTradeDlg());
    // Null covers both cases: no active form, or a form of another type.
    if (!ctx) {
        std::puts("  no listed-stock context");
        ++s.failures;
        return;
    }
    ctx->HandleAccount(tsid, 1, 1);
    ctx->SetDlgItemText(IDC_TB_SYMBOL, "2330");
    ctx->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TB_BUY, BN_CLICKED), 0);
    ctx->m_ctrlVol.SetValue(2);
    // This is the order's own price; the trigger of 1000 is entered later, on the sheet.
    ctx->m_ctrlPrice.SetValue(1060);
    vx::PumpMessages();
    std::puts("  the form: buy 2 lots of 2330 at 1060; the user presses the conditional-order button");

    // The simulator's request list may already hold earlier orders. Remembering its length lets
    // the check below look only at what this order adds.
    const size_t before = vx::nxsim::Sim().Requests().size();
    vx::UiScript user;
    // Both answers are registered before the button press that opens the dialogs: first the
    // sheet's, then the confirmation's.
    user.OnDialog([&s](HWND dlg) {
        auto* sheet = dynamic_cast<CSmartOrderDlg*>(CDialog::FromHandleDialog(dlg));
        CWnd* page = sheet ? sheet->GetActivePage() : nullptr;
        if (!page) return;
        std::printf("  [user] the sheet \"%s\" shows %d pages; on the touch-price page the user asks for\n"
                    "         a last price at least 1000 and presses OK\n",
                    vx::GetWindowTextUtf8(dlg).c_str(), sheet->GetPageCount());
        // The condition's controls belong to the active page, while OK is pressed on the sheet
        // around it.
        page->CheckDlgButton(732, BST_CHECKED);
        page->SetDlgItemText(711, "1000");
        vx::PumpMessages();
        SnapWindow(s, dlg, "conditional-sheet");
        vx::PressButton(dlg, IDOK);
    });
    user.OnDialog([&s](HWND dlg) {
        vx::PumpMessages();
        std::printf("  [user] the confirmation \"%s\" shows the order and its conditions; the user presses OK\n",
                    vx::GetWindowTextUtf8(dlg).c_str());
        SnapWindow(s, dlg, "conditional-confirm");
        vx::PressButton(dlg, IDOK);
    });
    ctx->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_TB_SMART, BN_CLICKED), 0);
    vx::PumpMessages();
    for (const std::string& box : user.BoxTexts())
        std::printf("  message (the reserved order is accepted and waits for the day it names): %s\n", box.c_str());

    const auto& requests = vx::nxsim::Sim().Requests();
    bool sent = false;
    for (size_t i = before; i < requests.size(); ++i) {
        // The test for an empty record list also guards the access to records[0] below.
        if (requests[i].kind != "IOrder" || requests[i].records.empty()) continue;
        NXP_IORDER_INFO rec;
        // The bytes are copied into a real struct, so the stored record needs no particular
        // alignment, but it must hold at least sizeof rec bytes.
        std::memcpy(&rec, requests[i].records[0].data(), sizeof rec);
        PrintRecord(rec);
        // With several matching requests the last one decides; an unanswered one leaves this false
        // and counts as a failure.
        sent = requests[i].answered;
        std::printf("  the broker %s it\n", sent ? "accepted" : "did not answer");
    }
    if (!sent) {
        std::puts("  UNEXPECTED: no conditional order reached the broker");
        ++s.failures;
    }
    // The bar goes before the pane it was set up in, and the final pump handles messages still
    // queued.
    bar.DestroyWindow();
    pane.DestroyWindow();
    vx::PumpMessages();
}
