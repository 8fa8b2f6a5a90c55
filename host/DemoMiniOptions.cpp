// The compact options and option-strategy windows in the demo host. The host
// opens each window through the library's factory beside its quote windows and
// is its notify window. In the options window the user picks the near month's
// call at the money in the options symbol search, sells one lot at the premium
// the window offers and presses the send button; in the strategy window the
// user picks a bull call spread (buy that call, sell the call two strikes above
// it) in the combination picker, takes the net price of the legs' quotes for one lot and
// sends it. The host hands each order to the deal manager's send road: the
// confirmation with the trading password, the send-and-wait dialog, the
// simulated broker's answer. A snapshot is taken of each window before it sends.
#include "host/Demo.h"
#include "host/DemoSteps.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "mini/CreateMiniDlg.h"
#include "mini/MiniHVRTradeOption.h"
#include "mini/MiniHVRTradeOptionM.h"
#include "order/FutOptSymbol.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "strategy/StrategyTable.h"
#include "strategy/SymbolDlgOptionM2.h"
#include "symbols/SymbolDlgSearch.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include <cstdio>
#include <memory>
#include <string>

namespace {

// The host's pane beside its quote windows: the compact windows' orders go to the send road.
class CMiniPane : public CWnd {
public:
    int accepted = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_MINI_CMD) {
            const int code = static_cast<int>(static_cast<INT_PTR>(wParam));
            auto* o = reinterpret_cast<COrder*>(lParam);
            if (code == MTC_PRODUCT && o)
                std::printf("  [host] product change: %s%s%s\n", Utf8(o->strProdID).c_str(),
                            o->strProdID2.IsEmpty() ? "" : " / ", Utf8(o->strProdID2).c_str());
            if (code == MTC_SYMBOL_SYNC && o) {
                std::printf("  [host] the quote windows follow %s\n", Utf8(o->strProdID).c_str());
                delete o;  // the host's once it answers
                return 1;
            }
            if (code != MTC_ORDER || !o) return 1;
            if (o->eType == NX_DEAL_OPTION_M)
                std::printf("  [host] the window hands over %s: leg 1 %s %s, leg 2 %s %s, %d lot(s) at a net %g, "
                            "condition %c; to the send road\n",
                            Utf8(o->strProdName).c_str(), o->nHolding[0] == 'B' ? "buy" : "sell",
                            Utf8(o->strProdID).c_str(), o->nHolding[5] == 'B' ? "buy" : "sell",
                            Utf8(o->strProdID2).c_str(), o->nVol, o->fPrice, static_cast<char>(o->eCond));
            else
                std::printf("  [host] the window hands over %s %s: %d lot(s) at %g, %s, condition %c; to the send "
                            "road\n",
                            o->eBS == 'B' ? "buy" : "sell", Utf8(o->strProdID).c_str(), o->nVol, o->fPrice,
                            PriceKindName(o->ePT), static_cast<char>(o->eCond));
            int outcome = 0;
            CDealMgr* mgr = DealMgr();
            const int handed = mgr ? mgr->SendOrder(o, AUTH_NEW, &outcome, this, this, 0) : 0;
            if (handed && !(o->dwOFT & 0x80) && !o->strOrderNo.IsEmpty()) {
                std::printf("  [host] the broker accepted it: order number %s\n", Utf8(o->strOrderNo).c_str());
                demo::TraceBookedDay(o->strOrderNo);
                ++accepted;
                return 1;
            }
            std::printf("  [host] not accepted: %s\n",
                        o->strActionDesc.IsEmpty() ? "(no answer)" : Utf8(o->strActionDesc).c_str());
            return 0;
        }
        if (msg == WM_ERASEBKGND) return demo::FillFace(this, wParam);
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

using demo::Press;

void ChooseFirstAccount(CWnd* dlg) {
    HWND list = ::GetDlgItem(dlg->GetSafeHwnd(), IDC_MINI_ACCOUNT);
    if (!list || ::SendMessageA(list, CB_GETCOUNT, 0, 0) <= 0) return;
    ::SendMessageA(list, CB_SETCURSEL, 0, 0);
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MINI_ACCOUNT, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
    vx::PumpMessages();
}

void TypeInto(CWnd* dlg, int id, const char* text) {
    HWND field = ::GetDlgItem(dlg->GetSafeHwnd(), id);
    if (HWND edit = field ? ::GetDlgItem(field, 1) : nullptr) ::SetWindowTextA(edit, text);
    vx::PumpMessages();
}

std::string Label(CWnd* dlg, int id) {
    CString text;
    dlg->GetDlgItemText(id, text);
    return Utf8(text);
}

// The user sends: the trading password in the confirmation, then the send-and-wait dialog's answer.
void SendAsUser(HostSession&, CWnd* wnd) {
    vx::UiScript user;
    demo::TypePasswordThenCloseWait(user, demo::kTradingPassword);
    std::puts("  the user presses the send button");
    Press(wnd, IDC_MINI_SEND);
    demo::ShowBoxes(user);
}

// A compact window from the library's factory in the pane, on the service, with its first account.
std::unique_ptr<CMiniTradeBase> OpenWindow(CMiniPane& pane, TRADE_TYPE type, const CString& tsid) {
    CCreateMiniDialog factory;
    std::unique_ptr<CMiniTradeBase> wnd(factory.CreateMiniDlg(&pane, type, 0));
    if (!wnd) return wnd;
    wnd->SetNotifyWnd(&pane);
    wnd->SetOwnerWnd(&pane);
    wnd->EnableDeal(tsid, 1);
    wnd->MoveWindow(4, 4, 320, 210);
    wnd->ShowWindow(SW_SHOW);
    ChooseFirstAccount(wnd.get());
    return wnd;
}

// The user sends the window's order; true when the broker accepted it.
bool SendAndClose(HostSession& s, CMiniPane& pane, CMiniTradeBase* wnd) {
    const int before = pane.accepted;
    SendAsUser(s, wnd);
    wnd->DestroyWindow();
    vx::PumpMessages();
    return pane.accepted > before;
}

bool OptionOrder(HostSession& s, CMiniPane& pane, const CString& tsid) {
    std::unique_ptr<CMiniTradeBase> made = OpenWindow(pane, 3, tsid);
    auto* wnd = dynamic_cast<CMiniHVRTradeOption*>(made.get());
    if (!wnd) {
        std::puts("  the compact options window did not open");
        return false;
    }
    std::printf("  options window: account %s, open/close %s, condition %s\n", Label(wnd, IDC_MINI_ACCOUNT).c_str(),
                Label(wnd, CMiniHVRTradeOption::IDC_OFFSET).c_str(), Label(wnd, CMiniHVRTradeOption::IDC_COND).c_str());

    const std::string id = s.contracts.call;
    CSymbolInfoFutOpt* call = CStockMgr2::arrOption.GetFutOptSymbolInfo(id.c_str());
    CSymbolDlgSearch::SetChooser([call, id](CSymbolDlgSearch& dlg) -> INT_PTR {
        std::printf("  options symbol search: the user chooses %s\n", id.c_str());
        dlg.SetResultOption(1, call, 0);
        return call ? IDOK : IDCANCEL;
    });
    std::puts("  the user presses the product button");
    Press(wnd, CMiniHVRTradeOption::IDC_PRODUCT_BTN);
    CSymbolDlgSearch::SetChooser(nullptr);
    std::puts("  the user presses sell");
    Press(wnd, IDC_MINI_SELL);
    TypeInto(wnd, IDC_MINI_QTY, "1");
    Press(wnd, CMiniHVRTradeOption::IDC_KIND_LIMIT);  // the premium the window offers for a sell
    if (wnd->m_ctrlSelP.GetValueText().IsEmpty()) {
        std::puts("  no premium to offer: the user types 120");
        TypeInto(wnd, IDC_MINI_PRICE, "120");
    }
    std::printf("  option \"%s\", 1 lot at %s; %s %s\n", Utf8(wnd->m_stcProduct.GetText()).c_str(),
                Utf8(wnd->m_ctrlSelP.GetValueText()).c_str(), Label(wnd, CMiniHVRTradeOption::IDC_EST_LABEL).c_str(),
                Utf8(wnd->m_gridEstimate.GetGridString(0, 0)).c_str());
    SnapWindow(s, wnd->GetSafeHwnd(), "mini-option-order");
    return SendAndClose(s, pane, wnd);
}

bool StrategyOrder(HostSession& s, CMiniPane& pane, const CString& tsid) {
    std::unique_ptr<CMiniTradeBase> made = OpenWindow(pane, 4, tsid);
    auto* wnd = dynamic_cast<CMiniHVRTradeOptionM*>(made.get());
    if (!wnd) {
        std::puts("  the compact strategy window did not open");
        return false;
    }
    {
        const std::string buyLeg = s.contracts.call, sellLeg = s.contracts.callTwoAbove;
        vx::UiScript user;
        user.OnDialog([buyLeg, sellLeg](HWND dlg) {
            auto* picker = dynamic_cast<CSymbolDlgOptionM2*>(CWnd::FromHandlePermanent(dlg));
            if (picker) {
                picker->ClickStrategy(IDS_STRATEGY_BULL_CALL);
                picker->ClickLeg(buyLeg.c_str(), 1);
                picker->ClickLeg(sellLeg.c_str(), 0);
            }
            std::printf("  picker \"%s\": the user chooses %s, buying %s and selling %s\n",
                        vx::GetWindowTextUtf8(dlg).c_str(), Utf8(LoadResString(IDS_STRATEGY_BULL_CALL)).c_str(),
                        buyLeg.c_str(), sellLeg.c_str());
            vx::PressButton(dlg, IDOK);
        });
        std::puts("  the user presses the strategy button");
        Press(wnd, CMiniHVRTradeOptionM::IDC_STRATEGY_BTN);
    }
    std::printf("  strategy window: %s; leg 1 \"%s\" (%c), leg 2 \"%s\" (%c), condition %s\n",
                Utf8(wnd->m_strCombo).c_str(), Utf8(wnd->m_stcLeg[0].GetText()).c_str(),
                static_cast<char>(wnd->m_nLegSide[0]), Utf8(wnd->m_stcLeg[1].GetText()).c_str(),
                static_cast<char>(wnd->m_nLegSide[1]), Label(wnd, CMiniHVRTradeOptionM::IDC_COND).c_str());
    if (wnd->m_ctrlSelP.GetValueText().IsEmpty()) {
        std::puts("  the legs have no quotes to price the combination: the user types a net price of 50");
        TypeInto(wnd, IDC_MINI_PRICE, "50");
    } else {
        std::printf("  the window prices the combination from the legs' quotes: net %s\n",
                    Utf8(wnd->m_ctrlSelP.GetValueText()).c_str());
    }
    TypeInto(wnd, IDC_MINI_QTY, "1");
    std::printf("  1 lot; %s %s\n", Label(wnd, CMiniHVRTradeOptionM::IDC_EST_LABEL).c_str(),
                Utf8(wnd->m_gridEstimate.GetGridString(0, 0)).c_str());
    SnapWindow(s, wnd->GetSafeHwnd(), "mini-strategy-order");
    return SendAndClose(s, pane, wnd);
}

}  // namespace

bool ShowMiniOptionOrders(HostSession& s) {
    CDealMgr* mgr = DealMgr();
    if (!mgr || !s.mainWnd) return false;
    const CString tsid = mgr->GetActServiceTSID();
    std::printf("compact options and option-strategy windows on service %s:\n", Utf8(tsid).c_str());
    if (CStockMgr2::arrOption.GetSize() == 0) {
        // The options tree, as the order bar builds it when the session trades options.
        CStockMgr2::arrOption.m_nGroupType = 5;
        CStockMgr2::arrOption.Refresh(&CStockMgr2::mapInfodata);
    }
    CMiniPane pane;
    if (!demo::MakePane(s, pane, "compact window pane", CRect(0, 110, 340, 340))) return false;
    demo::TradingPassword password;
    const bool option = OptionOrder(s, pane, tsid);
    const bool strategy = StrategyOrder(s, pane, tsid);
    if (!option) ++s.failures;
    if (!strategy) ++s.failures;
    pane.DestroyWindow();
    vx::PumpMessages();
    return option && strategy;
}
