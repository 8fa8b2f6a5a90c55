// The account queries of the demo host: the trading quota of the stock account
// in its popup, as the service answers it for the account (a cash account has
// no margin or short-sale quota), the buying power of the overseas account in
// US dollars, the margin-purchase and short-sale quota of one stock in its
// dialog, and the cost of an overseas order in Taiwan dollars. The simulated
// broker is given the answers a trade service would send where it has none of
// its own.
#include "host/Demo.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXSim.h"
#include "orderbar/TradeBarCalender.h"
#include "requests/HKEstDlg.h"
#include "requests/QueryQuotaDlg.h"
#include "vxcommon/UiScript.h"
#include "win/Big5.h"
#include "win/MessageLoop.h"
#include "win/Wnd.h"

#include <cstdio>
#include <cstring>

namespace {

std::string Item(HWND dlg, int id)
{
    char buf[512] = {};
    if (HWND item = GetDlgItem(dlg, id)) GetWindowTextA(item, buf, sizeof buf);
    return Utf8(buf);
}

void Copy(char* field, size_t size, const char* utf8)
{
    std::snprintf(field, size, "%s", vx::big5::FromUtf8(utf8).c_str());
}

void GiveAnswers(vx::nxsim::Service& svc)
{
    svc.queries["eHKBankBalance"] =
        "<Info><Data><Row Currency=\"HKD\" BuyingPower=\"85000\"/><Row Currency=\"USD\" BuyingPower=\"12500.50\"/>"
        "</Data></Info>";
    // The quota dialog's rows come from the broker's credit terms of the
    // stock, as the order windows' quotas do.
    NXP_HKCURRENCYRATE_REC rate{};
    rate.nDate = 20261225;
    rate.nTime = 150000;
    Copy(rate.szCurrency, sizeof rate.szCurrency, "USD");
    rate.fRate1 = 31.2;
    rate.fRate2 = 31.4;
    svc.currencyRates = {rate};
}

}  // namespace

void ShowQueries(HostSession& s)
{
    std::puts("queries (the account's quotas, buying power and an overseas estimate):");
    CDealMgr* mgr = DealMgr();
    auto svc = mgr ? vx::nxsim::Sim().Find(mgr->GetActServiceTSID().GetString()) : nullptr;
    const AccInfo* stock = s.Account(1);
    const AccInfo* oversea = s.Account(3);
    if (!svc || !stock || !oversea) {
        std::puts("  UNEXPECTED: no active service with a stock and an overseas account");
        ++s.failures;
        return;
    }
    GiveAnswers(*svc);
    AccInfo stockAcc = *stock, overseaAcc = *oversea;

    {
        vx::UiScript user;  // the user looks at the popup and closes it
        bool shown = false;
        user.OnDialog([&](HWND h) {
            shown = true;
            std::printf("  quota popup of %s: %s\n", Utf8(stockAcc.GetAccUI()).c_str(),
                        Item(h, CTradeBarCalender::IDC_NOTE).c_str());
            SnapWindow(s, h, "quota-popup");
            EndDialog(h, IDOK);
        });
        mgr->DoQueryAmountDlg(s.mainWnd.get(), &stockAcc);
        for (const std::string& box : user.BoxTexts()) std::printf("  message: %s\n", box.c_str());
        if (!shown) {
            std::puts("  UNEXPECTED: the quota popup did not open");
            ++s.failures;
        }
    }

    const CString power = mgr->GetHKBuyPower(&overseaAcc, "", "USD");
    std::printf("  buying power of %s in USD: %s\n", Utf8(overseaAcc.GetAccUI()).c_str(),
                power.IsEmpty() ? "(none)" : Utf8(power).c_str());
    if (power.IsEmpty()) ++s.failures;

    {
        vx::UiScript user;
        CQueryQuotaDlg dlg(s.mainWnd.get());
        dlg.SetSymbolID("2330.TW");
        dlg.SetSymbolName(vx::big5::FromUtf8(reinterpret_cast<const char*>(u8"台積電")).c_str());
        user.OnDialog([&](HWND h) {
            vx::PumpMessages();  // the broker's answer comes to the dialog
            auto& g = dlg.GetGrid();
            std::printf("  quota of %s: %s %s, %s %s\n", Utf8(dlg.GetHeader()).c_str(), Utf8(g.GetGridString(0, 0)).c_str(),
                        Utf8(g.GetGridString(1, 0)).c_str(), Utf8(g.GetGridString(0, 1)).c_str(),
                        Utf8(g.GetGridString(1, 1)).c_str());
            SnapWindow(s, h, "quota-dialog");
            EndDialog(h, IDOK);
        });
        dlg.DoModal();
    }

    {
        vx::UiScript user;
        HKEstDlg dlg(s.mainWnd.get());
        dlg.SetAccInfo(&overseaAcc);
        dlg.SetCurrency("USD");
        dlg.SetVolPrice(100, 185.5);
        dlg.SetBS(NX_BS_BUY);
        user.OnDialog([&](HWND h) {
            vx::PumpMessages();
            std::printf("  estimate of buying 100 shares at 185.5 USD: %s / %s\n",
                        Item(h, HKEstDlg::IDC_FOREIGN).c_str(), Item(h, HKEstDlg::IDC_TWD).c_str());
            SnapWindow(s, h, "estimate-dialog");
            EndDialog(h, IDOK);
        });
        dlg.DoModal();
        for (const std::string& box : user.BoxTexts()) std::printf("  message: %s\n", box.c_str());
    }
}
