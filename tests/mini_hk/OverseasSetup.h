// What the overseas compact-window and keyboard-panel tests set up alike: the
// service's Hong Kong and US markets (a futures market beside them, which no
// overseas form lists) with their currencies, the broker type, and the user
// who confirms an order with the trading password on the send road.
#pragma once

#include "frame/DealMgr.h"
#include "nxproxy/NXSim.h"
#include "vxcommon/UiScript.h"
#include "win/Big5.h"
#include "win/WindowManager.h"

#include <cstdio>

namespace hksetup {

// Hong Kong (no market orders), a futures market, the US (market orders, four
// decimals of a fixed amount, GTC allowed).
inline void OverseasMarkets(vx::nxsim::Service* svc)
{
    svc->sections["Market"] = vx::big5::ToUtf16(
        CString("<Market><Item ID='HK' Code='HK' Display='港股' DealType='4' DP='3' TradeExch='HK' Currency='HKD' TT='100'"
                " MarketPrice='0'/><Item ID='TF' Display='期貨' DealType='1'/><Item ID='US' Code='US' Display='美股'"
                " DealType='4' DP='2' TradeExch='US' Currency='USD' TT='102' MarketPrice='1' OddDP='4' GTC='1'/></Market>")
            .view());
    svc->sections["Currency"] =
        vx::big5::ToUtf16(CString("<Currency><Item ID='HKD' Display='港幣'/><Item ID='USD' Display='美元'/></Currency>").view());
}

// The service's login, which every request of the send road carries.
inline void Login(vx::nxsim::Service* svc)
{
    std::snprintf(svc->login.szUserID, sizeof svc->login.szUserID, "U1");
    std::snprintf(svc->login.szPassword, sizeof svc->login.szPassword, "login-pw");
}

inline void SetBroker(CDealMgr* deal, int type)
{
    DealMgrParam p{};
    deal->GetParam(&p);
    p.nBrokerType = type;
    deal->SetParam(&p);
}

// The confirmation with the trading password, then the send-and-wait dialog.
inline void ConfirmWithPassword(vx::UiScript& ui, const char* password)
{
    for (int i = 0; i < 3; ++i)
        ui.OnDialog([password](HWND h) {
            if (HWND edit = GetDlgItem(h, 710)) SetWindowTextA(edit, password);
            if (GetDlgItem(h, IDOK)) vx::PressButton(h, IDOK);
            else vx::PressButton(h, 8);
        });
}

}  // namespace hksetup
