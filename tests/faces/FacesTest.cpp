// Every compact window and keyboard panel, given an order it cannot serve:
// for an account its list does not hold (one of no service, or one of
// another market's kind), of another market, or for a symbol the system does
// not know. Each face first takes an order it can serve, so that it has
// something to lose; then each such order is refused (answer 0), leaves every
// field as it was and sends nothing to the host.
#include "change/ChangeTestEnv.h"
#include "mini_hk/OverseasSetup.h"

#include "keyboard/KBTradeBar.h"
#include "keyboard/KBTradeCtrlCombo.h"
#include "keyboard/KBTradePanel.h"
#include "keyboard/KBTradeStockS2.h"
#include "mini/CreateMiniDlg.h"
#include "mini/MiniHVRTradeStock.h"
#include "order/FutOptSymbol.h"
#include "order/StockMgr2.h"
#include "requests/QueryQuotaDlg.h"
#include "ridavuv/StockKey.h"
#include "support/Keys.h"
#include "support/OrderFill.h"
#include "vxcommon/UiScript.h"
#include "win/MessageLoop.h"
#include "win/WindowManager.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using changetest::U8;
using changetest::Utf8;

// The host of the faces: it counts the orders handed to it (-1 from both families).
class CFaceHost : public CWnd {
public:
    int orders = 0;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override
    {
        if (msg == WM_USER + 311 && static_cast<int>(static_cast<INT_PTR>(wParam)) == -1) {
            ++orders;
            return 1;
        }
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

std::string Text(HWND h)
{
    char buf[512] = {};
    ::GetWindowTextA(h, buf, sizeof buf);
    return Utf8(buf);
}

// What a compact window shows: every control's text, check and selection, and
// the instruments it holds.
std::string WindowState(CMiniTradeBase* wnd)
{
    std::string out;
    std::function<void(HWND)> walk = [&](HWND parent) {
        for (HWND c = ::GetWindow(parent, GW_CHILD); c; c = ::GetWindow(c, GW_HWNDNEXT)) {
            char cls[64] = {};
            ::GetClassNameA(c, cls, sizeof cls);
            out += std::to_string(::GetDlgCtrlID(c)) + cls + "[" + Text(c) + "]";
            if (std::string(cls) == "Button") out += "c" + std::to_string(::SendMessageA(c, BM_GETCHECK, 0, 0));
            if (std::string(cls) == "ComboBox") out += "s" + std::to_string(::SendMessageA(c, CB_GETCURSEL, 0, 0));
            out += ";";
            walk(c);
        }
    };
    walk(wnd->GetSafeHwnd());
    for (int leg = 0; leg < 2; ++leg) {
        CString id;
        if (CStockKey* key = wnd->GetStockKey(leg)) key->GetID(id, 0);
        out += " key" + std::to_string(leg) + "=" + Utf8(id);
    }
    return out;
}

// What a keyboard panel shows: every field's caption and value, and the choice of its lists.
std::string PanelState(CKBTradePanel* panel)
{
    std::string out;
    for (INT_PTR i = 0; i < panel->GetFieldIDs().GetSize(); ++i) {
        const UINT id = panel->GetFieldIDs()[i];
        CKBTradeCtrlText* field = panel->FieldOfID(id);
        if (!field) continue;
        out += std::to_string(id) + "[" + Utf8(field->GetCaption()) + "|" + Utf8(field->GetText()) + "]";
        if (auto* combo = dynamic_cast<CKBTradeCtrlCombo*>(field)) out += "s" + std::to_string(combo->GetCurSel());
        out += ";";
    }
    return out;
}

std::string Option(int strike, bool call) { return "TXO" + std::to_string(strike) + (call ? "A" : "M") + "7.TF"; }

// One face: what it is, how to make it, an order it serves and the accounts
// and symbols it cannot.
struct Face {
    const char* name;
    int mini;      // the TRADE_TYPE of a compact window, -1 for a keyboard panel
    NX_DEAL deal;  // the keyboard panel's deal; 99 for the second layout's stock panel
    std::function<COrder()> order;
    const char* otherKindAccount;  // an account of the service this face does not list
    const char* unknownSymbol;
    bool fills = true;  // the option-strategy keyboard panel is never filled from an order
};

COrder On(COrder o, const char* account)
{
    o.strTSID = "T1";
    o.strAccDeal = account;
    return o;
}

COrder Stock(NX_TT tt, int vol) { return On(LimitOrder(NX_DEAL_STOCK, tt, NX_BS_BUY, "2330.TW", vol, 1060), "A1"); }

COrder Future() { return On(LimitOrder(NX_DEAL_FUTURE, NX_TT_FUTURE, NX_BS_SELL, "TXFA7.TF", 2, 23000), "A2"); }

COrder Spread()
{
    COrder o = On(LimitOrder(NX_DEAL_FUTURE_M, NX_TT_FUTURE_M, NX_BS_BUY, "TXFA7.TF", 1, 5), "A2");
    o.strProdID2 = "TXFB7.TF";
    o.nHolding[0] = 'S';
    o.nHolding[5] = 'B';
    return o;
}

COrder OptionOrder() { return On(LimitOrder(NX_DEAL_OPTION, NX_TT_OPTION, NX_BS_BUY, Option(23000, true).c_str(), 1, 300), "A2"); }

COrder Strategy()
{
    COrder o = On(LimitOrder(NX_DEAL_OPTION_M, NX_TT_OPTION_M, NX_BS_BUY, Option(23000, true).c_str(), 1, 100), "A2");
    o.strProdID2 = Option(23200, true).c_str();
    o.nHolding[0] = 'B';
    o.nHolding[5] = 'S';
    o.eCond = NX_COND_IOC;
    return o;
}

COrder Emerge() { return On(LimitOrder(NX_DEAL_EMERGE, NX_TT_EMERGE, NX_BS_BUY, "6741.TE", 2000, 120), "A1"); }

COrder Overseas()
{
    COrder o = On(LimitOrder(NX_DEAL_HK, static_cast<NX_TT>(100), NX_BS_BUY, "0700.HK", 200, 512), "A3");
    o.m_strExchCode = "HK";
    return o;
}

const std::vector<Face>& Faces()
{
    static const std::vector<Face> faces = {
        {"compact board lots", 0, NX_DEAL_STOCK, [] { return Stock(NX_TT_STOCK, 2000); }, "A2", "9999.TW"},
        {"compact odd lots", 7, NX_DEAL_STOCK, [] { return Stock(NX_TT(11), 100); }, "A2", "9999.TW"},
        {"compact futures", 1, NX_DEAL_FUTURE, Future, "A1", "TXFZ9.TF"},
        {"compact spread", 2, NX_DEAL_FUTURE_M, Spread, "A1", "TXFZ9.TF"},
        {"compact options", 3, NX_DEAL_OPTION, OptionOrder, "A1", "TXO99999A7.TF"},
        {"compact strategy", 4, NX_DEAL_OPTION_M, Strategy, "A1", "TXO99999A7.TF"},
        {"compact emerging board", 5, NX_DEAL_EMERGE, Emerge, "A2", "9999.TE"},
        {"compact overseas", 6, NX_DEAL_HK, Overseas, "A1", "9999.HK"},
        {"keyboard stocks", -1, NX_DEAL_STOCK, [] { return Stock(NX_TT_STOCK, 2000); }, "A2", "9999.TW"},
        {"keyboard stocks, second layout", -1, NX_DEAL(99), [] { return Stock(NX_TT_STOCK, 2000); }, "A2", "9999.TW"},
        {"keyboard futures", -1, NX_DEAL_FUTURE, Future, "A1", "TXFZ9.TF"},
        {"keyboard spread", -1, NX_DEAL_FUTURE_M, Spread, "A1", "TXFZ9.TF"},
        {"keyboard options", -1, NX_DEAL_OPTION, OptionOrder, "A1", "TXO99999A7.TF"},
        {"keyboard strategy", -1, NX_DEAL_OPTION_M, Strategy, "A1", "TXO99999A7.TF", false},
        {"keyboard overseas", -1, NX_DEAL_HK, Overseas, "A1", "9999.HK"},
    };
    return faces;
}

// The orders no face may take, made from the order it serves; false for a
// row that does not concern the face.
struct Unserved {
    const char* what;
    std::function<bool(COrder&, const Face&)> make;
};

const std::vector<Unserved>& UnservedOrders()
{
    static const std::vector<Unserved> rows = {
        {"an account of no service", [](COrder& o, const Face&) {
             o.strAccDeal = "ZZ9";
             return true;
         }},
        {"an account of another market's kind", [](COrder& o, const Face& f) {
             o.strAccDeal = f.otherKindAccount;
             return true;
         }},
        {"another market", [](COrder& o, const Face& f) {
             o.eType = f.deal == NX_DEAL_STOCK || f.deal == NX_DEAL(99) ? NX_DEAL_FUTURE : NX_DEAL_STOCK;
             return true;
         }},
        {"an overseas market the service does not offer", [](COrder& o, const Face& f) {
             o.eTT = static_cast<NX_TT>(150);
             return f.deal == NX_DEAL_HK;
         }},
        {"a symbol the system does not know", [](COrder& o, const Face& f) {
             o.strProdID = f.unknownSymbol;
             return true;
         }},
        {"a second leg the system does not know", [](COrder& o, const Face& f) {
             o.strProdID2 = f.deal == NX_DEAL_FUTURE_M ? "TXFZ8.TF" : Option(99999, false).c_str();
             return f.deal == NX_DEAL_FUTURE_M || f.deal == NX_DEAL_OPTION_M;
         }},
    };
    return rows;
}

class FacesTest : public changetest::ChangeEnv {
protected:
    void SetUp() override
    {
        ChangeEnv::SetUp();
        if (HasFatalFailure()) return;
        svc->AddAccount(3, "A3", "A3-overseas");
        svc->supportBits = 0xBF;
        hksetup::OverseasMarkets(svc);
        ASSERT_EQ(deal->UpdateAccount("T1", 0), 1);
        deal->SetConnState(static_cast<ConnectState>(2));
        CStockMgr2::arrOption.m_nGroupType = 5;
        CStockMgr2::arrOption.Refresh(&CStockMgr2::mapInfodata);
        CStockMgr2::arrFutures.m_nGroupType = 10;
        CStockMgr2::arrFutures.Refresh(&CStockMgr2::mapInfodata);
        ASSERT_TRUE(faceHost.CreateEx(0, nullptr, "faces", WS_POPUP | WS_VISIBLE, 0, 0, 1100, 400, nullptr, nullptr,
                                      nullptr));
    }
    void TearDown() override
    {
        if (faceHost.GetSafeHwnd()) faceHost.DestroyWindow();
        vx::PumpMessages();
        CStockMgr2::arrOption.Clean();
        CStockMgr2::arrOption.m_nGroupType = 0;
        CStockMgr2::arrFutures.Clean();
        CStockMgr2::arrFutures.m_nGroupType = 0;
        ChangeEnv::TearDown();
    }

    // A live face: its fill and its state.
    struct Live {
        std::function<int(COrder&)> fill;
        std::function<std::string()> state;
        std::function<void()> close;
    };
    Live Open(const Face& f)
    {
        if (f.mini >= 0) {
            CCreateMiniDialog factory;
            CMiniTradeBase* wnd = factory.CreateMiniDlg(&faceHost, f.mini, 0);
            if (!wnd) return {};
            wnd->SetNotifyWnd(&faceHost);
            wnd->EnableDeal("T1", 1);
            vx::PumpMessages();
            return {[wnd](COrder& o) { return wnd->Order2UI(&o, 0); }, [wnd] { return WindowState(wnd); },
                    [wnd] {
                        wnd->DestroyWindow();
                        delete wnd;
                    }};
        }
        const bool second = f.deal == NX_DEAL(99);
        const NX_DEAL deal = second ? NX_DEAL_STOCK : f.deal;
        std::shared_ptr<CKBTradeBarCore> bar;
        if (second) bar = std::make_shared<CKBTradeBarS2>(NX_DEAL_STOCK);
        else bar = std::make_shared<CKBTradeBar>(NX_DEAL_STOCK);
        if (!bar->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1100, 140), &faceHost, 50570)) return {};
        bar->SetNotifyWnd(&faceHost);
        if (bar->Init() != 1) return {};
        bar->EnableDeal("T1", 1, 0);
        bar->ChangeTrade(deal);
        vx::PumpMessages();
        auto* panel = dynamic_cast<CKBTradePanel*>(bar->GetTradeWnd(deal));
        if (!panel) return {};
        return {[bar](COrder& o) { return bar->Order2Ui(&o, 0, 0); }, [panel] { return PanelState(panel); },
                [bar] { bar->DestroyWindow(); }};
    }

    CFaceHost faceHost;
};

TEST_F(FacesTest, AnOrderAFaceCannotServeFillsNothingAndSendsNothing)
{
    const size_t booked = svc->book.orders.size();
    for (const Face& f : Faces()) {
        SCOPED_TRACE(f.name);
        Live face = Open(f);
        ASSERT_TRUE(face.fill) << "the face did not open";
        COrder served = f.order();
        EXPECT_EQ(face.fill(served), f.fills ? 1 : 0);
        const std::string shown = face.state();
        for (const Unserved& u : UnservedOrders()) {
            SCOPED_TRACE(u.what);
            COrder o = f.order();
            if (!u.make(o, f)) continue;
            EXPECT_EQ(face.fill(o), 0);
            EXPECT_EQ(face.state(), shown);
        }
        EXPECT_EQ(faceHost.orders, 0);
        EXPECT_EQ(svc->book.orders.size(), booked);
        face.close();
        vx::PumpMessages();
    }
}

// The broker's credit terms of a stock, as each window that shows them asks:
// the compact stock window and the second-layout keyboard panel for the
// account chosen, the quota dialog for the stock. Each shows the same lots on
// an account that trades on credit, and neither order form shows a quota on
// one that does not.
TEST_F(FacesTest, EveryWindowShowsTheBrokersQuotasOfAStock)
{
    vx::nxsim::Service::CreditTerms terms;
    terms.stockId = "2330.TW";
    terms.qty1 = "1200";
    terms.qty2 = "350";
    terms.marge1 = "60";
    terms.marge2 = "90";
    svc->credit = {terms};
    svc->AddAccount(1, "A5", "A5-credit").nCreditType = 1;
    SignIn("loginpw", "CAU1");  // the queries name the account of a signed-in user
    ASSERT_EQ(deal->UpdateAccount("T1", 0), 1);
    const std::string margin = U8(u8"資:1,200張");
    const std::string shortSale = U8(u8"券:350張");
    struct Case {
        const char* account;
        int item;  // in the keyboard panel's list of stock accounts
        bool credit;
    };
    for (const Case& c : {Case{"A5", 1, true}, Case{"A1", 0, false}}) {
        SCOPED_TRACE(c.account);
        // The compact window: the account, then the stock typed, a margin buy and a short sale.
        CCreateMiniDialog factory;
        auto* wnd = dynamic_cast<CMiniHVRTradeStockBoard*>(factory.CreateMiniDlg(&faceHost, 0, 0));
        ASSERT_NE(wnd, nullptr);
        wnd->SetNotifyWnd(&faceHost);
        wnd->EnableDeal("T1", 1);
        vx::PumpMessages();
        wnd->m_cbAccount.SetCurSel(CTradeBarAgent::FindAccountItem(&wnd->m_cbAccount, c.account));
        wnd->SendMessage(WM_COMMAND, MAKEWPARAM(IDC_MINI_ACCOUNT, CBN_SELCHANGE), 0);
        vxtest::TypeInto(wnd->m_editSymbol.GetSafeHwnd(), "2330");
        auto click = [wnd](UINT id) {
            CWnd* item = wnd->GetDlgItem(static_cast<int>(id));
            wnd->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(item ? item->GetSafeHwnd() : nullptr));
            vx::PumpMessages();
        };
        click(IDC_MINI_BUY);
        click(IDC_MS_MARGIN);
        const std::string compactMargin = Utf8(wnd->GetInfoCell(0, 0));
        click(IDC_MINI_SELL);
        click(IDC_MS_SHORT);
        const std::string compactShort = Utf8(wnd->GetInfoCell(0, 1));
        wnd->DestroyWindow();
        delete wnd;

        // The keyboard panel: the account, then the stock and a margin buy typed.
        auto bar = std::make_shared<CKBTradeBarS2>(NX_DEAL_STOCK);
        ASSERT_TRUE(bar->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1100, 140), &faceHost, 50570));
        bar->SetNotifyWnd(&faceHost);
        ASSERT_EQ(bar->Init(), 1);
        bar->EnableDeal("T1", 1, 0);
        bar->ChangeTrade(NX_DEAL_STOCK);
        vx::PumpMessages();
        auto* panel = dynamic_cast<CKBTradeStockS2*>(bar->GetTradeWnd(NX_DEAL_STOCK));
        ASSERT_NE(panel, nullptr);
        panel->m_pCtrlAccount->SetCurSel(c.item);
        panel->FocusField(CKBTradeStockS2::IDC_STOCK);
        vxtest::TypeKeys("2330");
        vxtest::PressKey(VK_RETURN);
        vxtest::PressKey(VK_RETURN);  // the session as it is
        vxtest::TypeKeys("3");        // a margin buy, which asks for the quota
        vx::PumpMessages();
        const std::string panelMargin = Utf8(panel->GetGrid()->GetGridString(0, 3));
        const std::string panelShort = Utf8(panel->GetGrid()->GetGridString(0, 5));
        bar->DestroyWindow();
        vx::PumpMessages();

        if (c.credit) {
            EXPECT_NE(compactMargin.find(margin), std::string::npos) << compactMargin;
            EXPECT_NE(compactShort.find(shortSale), std::string::npos) << compactShort;
            EXPECT_EQ(panelMargin, margin);
            EXPECT_EQ(panelShort, shortSale);
        } else {
            for (const std::string& cell : {compactMargin, compactShort, panelMargin, panelShort}) {
                EXPECT_EQ(cell.find(U8(u8"張")), std::string::npos) << cell;
            }
        }
    }
    // The quota dialog asks for the stock itself: the same lots.
    vx::UiScript ui;
    CQueryQuotaDlg dlg(&faceHost);
    dlg.SetSymbolID("2330.TW");
    dlg.SetSymbolName("Name");
    std::string cells[2];
    ui.OnDialog([&](HWND h) {
        vx::PumpMessages();
        cells[0] = Utf8(dlg.GetGrid().GetGridString(1, 0));
        cells[1] = Utf8(dlg.GetGrid().GetGridString(1, 1));
        EndDialog(h, IDOK);
    });
    dlg.DoModal();
    EXPECT_EQ(cells[0], "1,200");
    EXPECT_EQ(cells[1], "350");
    EXPECT_TRUE(ui.Boxes().empty());
}

}  // namespace
