// The change dialogs on an order the demo placed: three board lots of 2330.TW
// go to the simulated broker through the confirmed road, the quantity-reduction
// dialog takes one lot off and the deal manager sends that change (its request
// is the order's change record), the stock change dialog is shown in price mode
// with a new price, the futures and overseas change dialogs are shown on orders
// of their markets, and the order is then cancelled. The demo's user answers
// every dialog; a snapshot is taken of each change dialog.
#include "host/Demo.h"
#include "host/DemoSteps.h"

#include "confirm/OrderModify.h"
#include "confirm/OrderModifyFutOpt.h"
#include "confirm/OrderModifyHK.h"
#include "confirm/OrderModifyStock.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXPOrderRecords.h"
#include "nxproxy/NXSim.h"
#include "nxproxy/NXSimBook.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include <cstdio>
#include <cstring>
#include <functional>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kStock = "2330.TW";

std::string Text(HWND dlg, int id) { return demo::ItemText(dlg, id); }

void Type(HWND dlg, int id, const char* text) {
    HWND item = ::GetDlgItem(dlg, id);
    if (id == 691 && item) item = ::GetDlgItem(item, 1);  // the price field's own edit
    if (item) ::SetWindowTextA(item, text);
}

// The demo's user at every dialog: the confirmation gets the password and is
// confirmed, the wait dialog is left to show the broker's answer and closed,
// and any other dialog (a change dialog) gets the step the demo has set.
struct DemoUser {
    vx::UiScript script;
    std::function<void(HWND)> changeStep;

    DemoUser() {
        for (int i = 0; i < 32; ++i) script.OnDialog([this](HWND dlg) { Act(dlg); });
    }
    void Act(HWND dlg) {
        std::string title = vx::GetWindowTextUtf8(dlg);
        if (title.find(reinterpret_cast<const char*>(u8"委託確認")) != std::string::npos) {
            if (HWND edit = ::GetDlgItem(dlg, 710)) ::SetWindowTextA(edit, demo::kTradingPassword);
            vx::PressButton(dlg, IDOK);
        } else if (title.find(reinterpret_cast<const char*>(u8"委託執行")) != std::string::npos) {
            demo::RunUntilAnswered(dlg);
            std::printf("    the broker's answer: %s %s\n", Text(dlg, 650).c_str(), Text(dlg, 651).c_str());
            if (::IsWindowVisible(dlg)) vx::PressButton(dlg, 8);
        } else if (changeStep) {
            auto step = std::move(changeStep);
            changeStep = nullptr;
            step(dlg);
        }
        if (::IsWindow(dlg) && ::IsWindowVisible(dlg)) vx::PressButton(dlg, IDCANCEL);
    }
};

void ShowLines(HWND dlg, const std::vector<int>& ids) {
    for (int id : ids) {
        std::string t = Text(dlg, id);
        if (!t.empty()) std::printf("    %s\n", t.c_str());
    }
}

// Places an order on the simulated broker on an account of the kind (1 stocks,
// 2 futures and options, 3 overseas), confirmed by the demo's user (a DemoUser
// in scope); false (and said so) when the broker did not take it.
bool Place(HostSession& s, COrder& o, int accountKind) {
    CDealMgr* mgr = DealMgr();
    const AccInfo* acc = s.Account(accountKind);
    if (!mgr || !acc) {
        std::puts("  no deal manager or account of the order's market: not placed");
        return false;
    }
    demo::OnAccount(o, mgr->GetActServiceTSID(), *acc);
    o.strAccUI = acc->GetAccUI();
    o.ShowConfirm = 1;
    mgr->GetOrderTDate(&o);  // the trading date, as the order windows give their orders
    int outcome = 0;
    std::printf("  place: %s %g of %s at %g on %s\n", o.eBS == NX_BS_SELL ? "sell" : "buy", o.dVol > 0 ? o.dVol : o.nVol,
                Utf8(o.FormatSymbolString(1)).c_str(), o.fPrice, Utf8(o.strAccUI).c_str());
    mgr->SendOrder(&o, AUTH_NEW, &outcome, s.mainWnd.get(), s.mainWnd.get(), 0);
    if (!(o.dwOFT & 0x01) || (o.dwOFT & 0x80) || o.strOrderNo.IsEmpty()) {
        std::printf("  not placed: %s\n", Utf8(o.strActionDesc).c_str());
        return false;
    }
    std::printf("    placed as order number %s\n", Utf8(o.strOrderNo).c_str());
    return true;
}

// Takes the order's row from the simulated broker's order list, as the order
// list hands an order to the change dialogs: the trading date and whether the
// broker holds it for a later session, the order and confirmation times and
// the quantities after the changes the broker took.
// False (and said so) when the broker lists no such order.
bool Refresh(COrder& o) {
    CDealMgr* mgr = DealMgr();
    auto svc = mgr ? vx::nxsim::Sim().Find(mgr->GetActServiceTSID().GetString()) : nullptr;
    const bool futures = o.eType == NX_DEAL_FUTURE || o.eType == NX_DEAL_OPTION;
    if (svc) {
        for (const auto& e : vx::nxsim::BookQuery(*svc, futures, false, {o.strAccDeal.GetString()}).entries) {
            COrder row;
            if (futures) {
                NXP_TFX_QUERYORDER_RECORD r;
                if (e.record.size() != sizeof r) continue;
                std::memcpy(&r, e.record.data(), sizeof r);
                row.ImportQueryFutOptData(r);
            } else {
                NXP_QUERYORDER_RECORD r;
                if (e.record.size() != sizeof r) continue;
                std::memcpy(&r, e.record.data(), sizeof r);
                row.ImportQueryResData(r);
            }
            if (row.strOrderNo != o.strOrderNo) continue;
            o.dwOFT = row.dwOFT;  // a pre-order is laid out as one
            o.DealTime = row.DealTime;
            o.OrderDateTime = row.OrderDateTime;
            o.ConfirmDateTime = row.ConfirmDateTime;
            o.nVol = row.nVol;
            o.nVolMatch = row.nVolMatch;
            o.nVolCancel = row.nVolCancel;
            o.nVolQcurrent = row.nVolQcurrent;
            o.nVolUserCancel = 0;
            return true;
        }
    }
    std::printf("  order %s is not in the broker's order list\n", Utf8(o.strOrderNo).c_str());
    return false;
}

// The change dialog's trading date and order time, said; a failure when
// either is empty.
void ShowDates(HostSession& s, HWND dlg, int dateId, int timeId) {
    const std::string date = Text(dlg, dateId), time = Text(dlg, timeId);
    std::printf("    trading date %s, order time %s\n", date.empty() ? "(none)" : date.c_str(),
                time.empty() ? "(none)" : time.c_str());
    if (date.empty() || time.empty()) ++s.failures;
}

// The change dialog `Dlg` shown on an order and closed: the lines of `ids`
// and its dates said, and a snapshot taken as `png`.
template <class Dlg>
void ShowAndClose(HostSession& s, DemoUser& user, COrder& o, std::initializer_list<int> ids, const char* png) {
    user.changeStep = [&s, lines = std::vector<int>(ids), png](HWND dlg) {
        std::printf("  dialog \"%s\": shown and closed\n", vx::GetWindowTextUtf8(dlg).c_str());
        ShowLines(dlg, lines);
        ShowDates(s, dlg, Dlg::IDC_DATE, Dlg::IDC_TIME);
        SnapWindow(s, dlg, png);
        vx::PressButton(dlg, IDCANCEL);
    };
    Dlg dlg(&o, s.mainWnd.get());
    dlg.DoModal();
}

}  // namespace

bool ChangeOrders(HostSession& s) {
    std::puts("change: an order placed on the simulated broker, reduced by one lot through the quantity-reduction "
              "dialog, shown in the other change dialogs, then cancelled");
    COrder o;
    CStockKey* key = demo::BuyBoardLots(s, kStock, 3, o, "nothing changed");
    if (!key) return false;
    CDealMgr* mgr = DealMgr();
    o.fPrice = demo::FieldPrice(key, FLD_REF);
    demo::TradingPassword password;

    DemoUser user;
    int outcome = 0;
    if (!Place(s, o, 1) || !Refresh(o)) {
        ++s.failures;
        return false;
    }

    // Quantity reduction: one lot off.
    user.changeStep = ([&](HWND dlg) {
        std::printf("  dialog \"%s\": the user takes one lot off\n", vx::GetWindowTextUtf8(dlg).c_str());
        ShowLines(dlg, {650, 651, 659, 654});
        ShowDates(s, dlg, COrderModify::IDC_DATE, COrderModify::IDC_TIME);
        SnapWindow(s, dlg, "change-reduce");
        Type(dlg, COrderModify::IDC_ENTRY, "1");
        vx::PressButton(dlg, IDOK);
    });
    COrderModify reduce(&o, s.mainWnd.get());
    bool changed = false;
    if (reduce.DoModal() == IDOK) {
        NXP_CHANGEORDER_INFO rec{};
        o.ExportChangeOrderReqData(rec, 0);
        std::printf("    to cancel: %d shares; the change record takes off %d lot(s) of order %s\n", o.nVolUserCancel,
                    rec.nChangeVol, rec.szOrderNo);
            o.dwOFT &= ~DWORD{0x40};
        mgr->SendOrder(&o, AUTH_CHANGE_VOL, &outcome, s.mainWnd.get(), s.mainWnd.get(), 0);
        changed = (o.dwOFT & 0x40) && !(o.dwOFT & 0x80);
        std::printf("    %s\n", changed ? "the broker took the change" : "the change was not taken");
        if (!changed) ++s.failures;
        if (changed && !Refresh(o)) ++s.failures;  // the order list after the broker's change
    } else {
        std::puts("    the dialog was cancelled");
        ++s.failures;
    }

    // Price change of a copy: the dialog writes the new price into the change fields.
    COrder priced = o;
    COrderModifyStock::m_nModifyType = 0;
    user.changeStep = ([&](HWND dlg) {
        std::printf("  dialog \"%s\": the user types a price one tick up\n", vx::GetWindowTextUtf8(dlg).c_str());
        CString price;
        price.Format("%.2f", o.fPrice + 5);
        Type(dlg, 691, price);
        ShowDates(s, dlg, COrderModifyStock::IDC_DATE, COrderModifyStock::IDC_TIME);
        // The quantities after the reduction the broker took: one lot cancelled.
        const std::string cancelled = Text(dlg, COrderModifyStock::IDC_CANCELLED);
        const std::string open = Text(dlg, COrderModifyStock::IDC_OPEN);
        std::printf("    cancelled %s, still open %s\n", cancelled.c_str(), open.c_str());
        if (changed && (cancelled.rfind("1 ", 0) != 0 || open.rfind("2 ", 0) != 0)) ++s.failures;
        SnapWindow(s, dlg, "change-stock-price");
        vx::PressButton(dlg, IDOK);
    });
    COrderModifyStock stockDlg(&priced, s.mainWnd.get());
    if (stockDlg.DoModal() == IDOK)
        std::printf("    the change fields now ask for %.2f (price kind %d: %s)\n", priced.UserPrice,
                    static_cast<int>(priced.eUserPT), PriceKindName(priced.eUserPT));

    // The futures and the overseas change dialogs, shown on orders placed on
    // accounts of their markets.
    COrder fut;
    demo::LimitOrder(fut, NX_DEAL_FUTURE, NX_TT_FUTURE, NX_BS_SELL, s.contracts.nearFutures.c_str());
    fut.strProdName = s.contracts.nearName.c_str();
    fut.nVol = 2;
    fut.fPrice = s.contracts.futuresPrice;
    if (!Place(s, fut, 2) || !Refresh(fut)) ++s.failures;
    COrderModifyFutOpt::m_nModifyType = 0;
    ShowAndClose<COrderModifyFutOpt>(s, user, fut, {650, 651, 659}, "change-futopt");

    COrder hk;
    demo::LimitOrder(hk, static_cast<NX_DEAL>(4), static_cast<NX_TT>(100), NX_BS_BUY, "0700.HK");
    hk.strProdName = "騰訊控股";
    hk.nVol = 500;
    hk.dVol = 500;
    hk.fPrice = 512;
    hk.nDP = 3;
    if (!Place(s, hk, 3) || !Refresh(hk)) ++s.failures;
    ShowAndClose<COrderModifyHK>(s, user, hk, {650, 654}, "change-overseas");

    // Cancel what is left of the order.
    std::puts("  cancel: what is left of the order");
    o.dwOFT &= ~DWORD{0x40};
    mgr->SendOrder(&o, AUTH_CANCEL, &outcome, s.mainWnd.get(), s.mainWnd.get(), 0);
    bool cancelled = (o.dwOFT & 0x40) && !(o.dwOFT & 0x80);
    std::printf("    %s\n", cancelled ? "the broker took the cancel" : "the cancel was not taken");
    if (!cancelled) ++s.failures;
    demo::ShowBoxes(user.script);
    return changed && cancelled;
}
