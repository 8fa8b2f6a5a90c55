/*
 * Runs an order bar in a host window and lets tests act on it through window messages. HostProc
 * copies each forwarded command into static storage, which Codes, Count and the tests read
 * afterwards. SetUp starts the services and creates the bar, SetUpBar then attaches it to a
 * market, and only after that do the helpers that press, select or point have a form to work on.
 * TearDown undoes this in reverse and resets the state that outlives a test.
 */
#include "CtxTestEnv.h"

#include "common/TradeUtility.h"
#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "nxproxy/NXProxy.h"
#include "order/FutOptSymbol.h"
#include "qdproxy/QDSim.h"
#include "win/Big5.h"
#include "win/MessageLoop.h"
#include "win/Mouse.h"
#include "vxsproxy/VXSUserInfo.h"
#include "win/WindowManager.h"
#include "win/Wnd.h"

#include "support/SendRoad.h"

#include <cstdio>
#include <cstdlib>

namespace ctxtest {

// Static because HostProc is a plain callback with no fixture to reach. The values therefore
// survive from test to test until SetUp resets them.
std::vector<HostCmd> CtxEnv::s_received;
LRESULT CtxEnv::s_answer = 1;
bool CtxEnv::s_sendOrders = false;

std::string U8(const CString& big5) { return vx::big5::ToUtf8(big5.view()); }

std::string ItemText(HWND dlg, int id)
{
    // Zeroed so that a missing item reads as an empty string; text past 511 bytes is cut.
    char buf[512] = {};
    if (HWND item = GetDlgItem(dlg, id)) GetWindowTextA(item, buf, sizeof buf);
    return U8(buf);
}

void AnswerSendRoad(vx::UiScript& ui)
{
    // Each handler decides when its dialog opens, so password and wait dialogs may come in any
    // order.
    for (int i = 0; i < 4; ++i)
        ui.OnDialog([](HWND h) {
            // rfind from position 0 tests for a prefix, so text after the label does not matter. A
            // dialog without item 650 reads as empty and takes the other branch.
            if (ItemText(h, 650).rfind(S(u8"下單密碼"), 0) == 0) {
                SetWindowTextA(GetDlgItem(h, 710), "1234");
                vx::PressButton(h, IDOK);
            } else {
                vx::PressButton(h, 8);
            }
        });
}

namespace {
LRESULT CALLBACK HostProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_TRADEBAR_CMD) {
        // The codes are negative, so the unsigned WPARAM goes through INT_PTR to get its sign
        // back: -13 arrives as a huge positive number and becomes -13 again.
        HostCmd cmd{static_cast<int>(static_cast<INT_PTR>(wParam)), lParam, {}};
        const bool orders = cmd.code == TBC_ORDERS || cmd.code == TBC_ORDER_BOX;
        LRESULT answer = CtxEnv::s_answer;
        if (orders) {
            auto* list = reinterpret_cast<COrderPtrArray*>(lParam);
            if (CtxEnv::s_sendOrders && cmd.code == TBC_ORDERS) {
                // Replaces s_answer for this command. One failed order turns it to 0, but the loop
                // still sends the rest.
                answer = 1;
                for (INT_PTR i = 0; i < list->GetSize(); ++i) {
                    int outcome = 0;
                    COrder* o = list->GetAt(i);
                    CWnd* owner = CWnd::FromHandle(wnd);
                    // dwOFT is looked at after the send, so an order whose call succeeded still
                    // counts as refused when bit 0x80 is set.
                    if (!DealMgr()->SendOrder(o, AUTH_NEW, &outcome, owner, owner, vxtest::DirectArg()) || (o->dwOFT & 0x80)) answer = 0;
                }
            }
            for (INT_PTR i = 0; i < list->GetSize(); ++i) cmd.copy.push_back(*list->GetAt(i));
        }
        if (cmd.code == TBC_PRICE_TO_ORDER) {
            auto* order = reinterpret_cast<COrder*>(lParam);
            // Copied before the delete; value then points at a freed order, so tests must read
            // copy.
            cmd.copy.push_back(*order);
            delete order;  // the receiver's
        }
        CtxEnv::s_received.push_back(std::move(cmd));
        return orders ? answer : 1;
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}
}  // namespace

void CtxEnv::SetUp()
{
    if (!OpenServices("CtxTestHost", HostProc, 900, 300)) return;
    svc->supportBits = 0xBF;
    SignIn("login-pw");
    SetUpService();
    StartDeals();
    // A fatal assertion in a called method ends only that method, so it is checked here before
    // deal is used.
    if (HasFatalFailure()) return;
    ASSERT_EQ(deal->UpdateAccount("T1", 0), 1);
    deal->GetTradeSetting()->Init();
    // These last-used accounts are static; left filled, they would carry one test's choice into
    // the next.
    CDealMgr::strAccLastTradeID.Empty();
    CDealMgr::strAccLastTradeIDFutOpt.Empty();
    CDealMgr::strAccLastTradeIDHK.Empty();
    s_received.clear();
    s_answer = 1;
    s_sendOrders = false;
    bar = std::make_unique<CTradeBar>();
}

// EmergeTest relies on these numbers: 2 units of 7584 become an order of 2000 shares, while 6741
// falls under the group without factors and shows no ratio. An override replaces this section
// unless it calls this method too.
void CtxEnv::SetUpService()
{
    // Trading units: 7584.TE counts in units of 1000 shares; the rest of the
    // emerging board has a group whose units name no factor.
    SetSection("TradeUnit", "<TradeUnit><Item ID='7584.TE' BigTradeUnit='單位' SmallTradeUnit='股' TBarBigUnit='單位數'"
                            " SymbolGroupName='興櫃'><Unit Name='單位' TradeUnit='1000'/><Unit Name='股' TradeUnit='1'/>"
                            "</Item><Item ID='12_1' BigTradeUnit='張' SmallTradeUnit='股' SymbolGroupName='興櫃'/></TradeUnit>");
}

void CtxEnv::SetUpBar(unsigned long start, int mode, const char* layout)
{
    ASSERT_EQ(CTradeUtility::SetupTradeBar("T1", bar.get(), CWnd::FromHandle(host), mode, 1, layout, start), 1);
    // The helper belongs to the active context, so it can be asked for only once the bar is set
    // up.
    if (CDealHelper* helper = bar->GetActiveTradeDlgDealHelper()) helper->HandleAccount("T1", 1, 1);
    vx::PumpMessages();
}

CTradeBarCtxBase* CtxEnv::OpenMarket(const MarketStart& market, const char* layout)
{
    SetUpBar(market.start, 0, layout);
    // The accounts went to the starting market's context in SetUpBar; ShowTrade is the one that
    // hands them over again after a change.
    if (market.command) bar->ChangeTrade(market.command);
    vx::PumpMessages();
    return bar->GetActiveTradeDlg();
}

CTradeBarCtxBase* CtxEnv::ShowTrade(UINT command)
{
    bar->ChangeTrade(command);
    vx::PumpMessages();
    if (CDealHelper* helper = bar->GetActiveTradeDlgDealHelper()) helper->HandleAccount("T1", 1, 1);
    vx::PumpMessages();
    return bar->GetActiveTradeDlg();
}

void CtxEnv::ConfirmWithPassword()
{
    // Must match the password AnswerSendRoad types.
    vx::vxs::SetUserInfo(17, "1234");
    vx::vxs::SetUserInfo(18, "0");
    svc->future.nValue[0] = 1;
    svc->future.nValue[2] = 1;
}

void CtxEnv::ExpectPickRefused(vx::UiScript& ui, CTradeBarCtxBase* ctx, COrder& pick) const
{
    EXPECT_EQ(ctx->OnQuotePick(&pick, 0, 0), 0);
    EXPECT_EQ(ui.BoxTexts(), (std::vector<std::string>{S(u8"無效的商品")}));
}

void CtxEnv::SetSection(const std::string& name, const CString& big5Xml)
{
    svc->sections[name] = vx::big5::ToUtf16(big5Xml.view());
}

std::vector<int> CtxEnv::Codes() const
{
    std::vector<int> out;
    for (const auto& c : s_received) out.push_back(c.code);
    return out;
}

int CtxEnv::Count(int code) const
{
    int n = 0;
    for (const auto& c : s_received) n += c.code == code;
    return n;
}

void CtxEnv::Press(CWnd* dlg, UINT id) const
{
    // Sent straight to the dialog, so the handler has run when this returns, and the command
    // arrives even if the button is disabled.
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dlg->GetSafeHwnd(), static_cast<int>(id))));
}

void CtxEnv::SelectCombo(CWnd* dlg, UINT id, int index) const
{
    HWND combo = ::GetDlgItem(dlg->GetSafeHwnd(), static_cast<int>(id));
    ::SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // CB_SETCURSEL raises no notification itself. Because neither message depends on the box being
    // enabled, EmergeTest can use this to check that a locked unit stays at 0.
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

CString CtxEnv::ComboText(CWnd* dlg, UINT id) const
{
    HWND combo = ::GetDlgItem(dlg->GetSafeHwnd(), static_cast<int>(id));
    const int sel = static_cast<int>(::SendMessageA(combo, CB_GETCURSEL, 0, 0));
    // CB_GETCURSEL gives -1 when nothing is selected.
    if (sel < 0) return CString();
    char buf[256] = {};
    ::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(sel), reinterpret_cast<LPARAM>(buf));
    return CString(buf);
}

std::vector<std::string> CtxEnv::ComboTexts(CWnd* dlg, UINT id) const
{
    std::vector<std::string> out;
    HWND combo = ::GetDlgItem(dlg->GetSafeHwnd(), static_cast<int>(id));
    const int n = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
        // CB_GETLBTEXT takes no buffer size, so an entry must stay under 256 bytes.
        char buf[256] = {};
        ::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(buf));
        out.push_back(vx::big5::ToUtf8(buf));
    }
    return out;
}

int CtxEnv::Checked(CWnd* dlg, UINT id) const
{
    return static_cast<int>(::SendMessageA(::GetDlgItem(dlg->GetSafeHwnd(), static_cast<int>(id)), BM_GETCHECK, 0, 0));
}

void CtxEnv::DoubleClickQuote(int column) const
{
    NMITEMACTIVATE nm{};
    nm.hdr.hwndFrom = bar->m_listQuote.GetSafeHwnd();
    nm.hdr.idFrom = IDC_TB_QUOTELIST;
    nm.hdr.code = NM_DBLCLK;
    nm.iItem = 0;
    nm.iSubItem = column;
    bar->SendMessage(WM_NOTIFY, IDC_TB_QUOTELIST, reinterpret_cast<LPARAM>(&nm));
    vx::PumpMessages();
}

namespace {
int ShownCursor()
{
    const HCURSOR shown = ::GetCursor();
    const int resource = vx::CursorResourceId(shown);
    // A resource id of 0 means the cursor is not one of the module's, so the stock shapes are
    // tried.
    return resource ? resource : StockCursorId(shown);
}
}  // namespace

int CtxEnv::PointAtQuote(int row, int column) const
{
    // The strip shows on the host's screen, as the workstation shows it.
    ::ShowWindow(host, SW_SHOW);
    bar->ShowWindow(SW_SHOW);
    vx::PumpMessages();
    CRect cell;
    HWND over = bar->m_listQuote.GetSafeHwnd();
    if (column < 0) {
        // The header is a window of its own and HDM_GETITEMRECT answers in its coordinates, so the
        // pointer's target window changes along with the rectangle. The row is not used here.
        over = reinterpret_cast<HWND>(bar->m_listQuote.SendMessage(LVM_GETHEADER));
        if (!::SendMessageA(over, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&cell))) return -1;
    } else if (!bar->m_listQuote.GetSubItemRect(row, column, LVIR_LABEL, cell)) {
        return -1;
    }
    ::SetCursor(nullptr);
    // The cursor was cleared just before, so a shape left from an earlier move cannot pass for the
    // answer to this one.
    vx::MoveMouseTo(over, cell.CenterPoint());
    vx::PumpMessages();
    return ShownCursor();
}

int CtxEnv::PointAt(HWND wnd)
{
    CRect rc;
    ::GetClientRect(wnd, &rc);
    ::SetCursor(nullptr);
    vx::MoveMouseTo(wnd, rc.CenterPoint());
    vx::PumpMessages();
    return ShownCursor();
}

void CtxEnv::SetQuoteConnection(int state) const
{
    AppNotifyParam p{};
    p.nItem = 18;
    // The state travels as the leading number of the text: 0 gives "0 state".
    std::snprintf(p.szText, sizeof p.szText, "%d state", state);
    stocks->OnAppNotify(&p);
}

int CtxEnv::ItemWithData(CWnd* dlg, UINT id, int data) const
{
    HWND combo = ::GetDlgItem(dlg->GetSafeHwnd(), static_cast<int>(id));
    const int n = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
    // With duplicate data the first entry wins.
    for (int i = 0; i < n; ++i)
        if (static_cast<int>(::SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0)) == data) return i;
    return -1;
}

void CtxEnv::TearDown()
{
    // The null checks here and below cover a SetUp that stopped early.
    if (stocks) SetQuoteConnection(0);
    // The bar goes while the services it was set up on still run.
    bar.reset();
    DealMgrParam plain;  // the broker type is the process's: back to none
    if (deal) deal->SetParam(&plain);
    // Both trees are static and outlast the services; emptied and with group type 0, they leave
    // nothing of this test's symbols to the next.
    for (CFutOptSymbolArray* tree : {&CStockMgr2::arrFutures, &CStockMgr2::arrOption}) {
        tree->Clean();
        tree->m_nGroupType = 0;
    }
    StopServices();
}

}  // namespace ctxtest
