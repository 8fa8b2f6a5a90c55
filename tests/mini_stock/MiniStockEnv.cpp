/*
 * Drives a compact stock window through its own messages and controls while a small child window
 * plays the host. The base set-up runs first because the sink needs its parent, and the teardown
 * destroys the board before the sink, so the board never outlives the window it notifies. A
 * command reaches the sink's WindowProc, which records a copy of the order, may keep it or send it
 * on through the deal manager, and returns the configured answer. Settings are changed by reading
 * the current record, altering one field and writing it back, so the other fields survive.
 */
#include "MiniStockEnv.h"

#include "frame/DealRecords.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "win/Big5.h"
#include "win/MessageLoop.h"

#include "support/SendRoad.h"

#include <algorithm>
#include <cstdlib>

namespace ministock {

BOOL CNotifySink::Make(HWND parent)
{
    return CreateEx(0, "StockTestHost", "", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr);
}

int CNotifySink::Count(int code) const
{
    return static_cast<int>(std::count_if(got.begin(), got.end(), [code](const Got& g) { return g.code == code; }));
}

const COrder* CNotifySink::Last(int code) const
{
    // Searches from the newest entry back. The pointer refers into got, so a later command or a
    // clear invalidates it.
    for (auto it = got.rbegin(); it != got.rend(); ++it)
        if (it->code == code) return &it->order;
    return nullptr;
}

LRESULT CNotifySink::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg != WM_MINI_CMD) return CWnd::WindowProc(msg, wParam, lParam);
    const int code = static_cast<int>(static_cast<INT_PTR>(wParam));
    auto* order = reinterpret_cast<COrder*>(lParam);
    // A command without an order is not recorded, so Count does not see it.
    if (order) got.push_back({code, *order});
    // A nonzero answer means the host takes the order, so the sink owns the pointer from here;
    // with answer 0 it stays with the sender.
    if (code == MTC_SYMBOL_SYNC && order && answer) kept.emplace_back(order);
    if (code == MTC_ORDER && order && send) {
        // As a host does: a copy goes to the deal manager, which confirms and submits it.
        CDealMgr::COrderList list;
        list.Add(new COrder(*order));
        int outcome = -1;
        sendResult = DealMgr()->SendOrder(list, AUTH_NEW, &outcome, this, this, vxtest::DirectArg());
        // The list holds raw pointers and the copies are still this function's, so they are
        // deleted once the call returns.
        for (INT_PTR i = 0; i < list.GetSize(); ++i) delete list[i];
    }
    return answer;
}

void MiniStockTest::SetUp()
{
    stocktest::StockCtxTest::SetUp();
    ASSERT_TRUE(sink.Make(host));
    ui = std::make_unique<vx::UiScript>();
}

void MiniStockTest::TearDown()
{
    wnd.reset();
    if (sink.GetSafeHwnd()) sink.DestroyWindow();
    ui.reset();
    stocktest::StockCtxTest::TearDown();
}

CMiniHVRTradeStockBoard* MiniStockTest::Open(int eType)
{
    CCreateMiniDialog factory;
    // The new window is built before reset destroys the previous one, so both exist for a moment.
    // A dialog of another class gives null.
    wnd.reset(dynamic_cast<CMiniHVRTradeStockBoard*>(factory.CreateMiniDlg(CWnd::FromHandle(host), eType, 0)));
    if (!wnd) return nullptr;
    wnd->SetNotifyWnd(&sink);
    wnd->EnableDeal("T1", 1);
    // Commands sent while the window was being attached and enabled are dropped, so a test counts
    // from zero.
    sink.got.clear();
    return wnd.get();
}

void MiniStockTest::Type(const char* symbol) { wnd->m_editSymbol.SetWindowText(symbol); }

void MiniStockTest::Click(UINT id)
{
    CWnd* item = wnd->GetDlgItem(static_cast<int>(id));
    // The command is sent directly, so its handler has finished on return and runs even for a
    // disabled or hidden button.
    wnd->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(item ? item->GetSafeHwnd() : nullptr));
}

void MiniStockTest::Form(const char* symbol, double qty, const char* price, char side)
{
    // The symbol goes first because a symbol change empties the price; a price set earlier would
    // be lost.
    Type(symbol);
    if (side == 'B') Click(IDC_MINI_BUY);
    if (side == 'S') Click(IDC_MINI_SELL);
    wnd->m_ctrlSelQ.SetValue(qty);
    if (price) {
        // The control keeps its text and its number apart, so both are set.
        wnd->m_ctrlSelP.SetValueText(price);
        wnd->m_ctrlSelP.SetValue(std::atof(price));
    }
}

std::string MiniStockTest::Cell(int row, int col) const { return Utf8(wnd->GetInfoCell(row, col)); }

std::string MiniStockTest::ItemText(UINT id) const
{
    CString text;
    if (CWnd* item = wnd->GetDlgItem(static_cast<int>(id))) item->GetWindowText(text);
    return Utf8(text);
}

bool MiniStockTest::Shown(UINT id) const
{
    CWnd* item = wnd->GetDlgItem(static_cast<int>(id));
    // Reads the item's own style bit; IsWindowVisible would also depend on its parents.
    return item && (item->GetStyle() & WS_VISIBLE);
}

bool MiniStockTest::Enabled(UINT id) const
{
    CWnd* item = wnd->GetDlgItem(static_cast<int>(id));
    return item && item->IsWindowEnabled();
}

bool MiniStockTest::ButtonChecked(UINT id) const
{
    CWnd* item = wnd->GetDlgItem(static_cast<int>(id));
    auto* b = item ? dynamic_cast<CXTButton*>(CWnd::FromHandlePermanent(item->GetSafeHwnd())) : nullptr;
    return b && b->GetChecked();
}

void MiniStockTest::Intraday(int on)
{
    TradeDefaultSetting rec;
    deal->GetTradeDefault(rec);
    rec.IntradayOddLot = on;
    deal->SetTradeDefault(rec);
}

void MiniStockTest::SetBroker(int broker)
{
    DealMgrParam p{};
    deal->GetParam(&p);
    p.nBrokerType = broker;
    deal->SetParam(&p);
}

void MiniStockTest::SetClearType(int stock, int tradeBar)
{
    deal->GetTradeSetting()->SetSTOCKClearType(stock);
    TradeDefaultSetting rec;
    deal->GetTradeDefault(rec);
    rec.TradeBarClearType = tradeBar;
    deal->SetTradeDefault(rec);
}

size_t MiniStockTest::Queries(const char* name) const
{
    const auto& reqs = vx::nxsim::Sim().Requests();
    return static_cast<size_t>(std::count_if(reqs.begin(), reqs.end(), [name](const auto& r) { return r.name == name; }));
}

void MiniStockTest::AnswerQuery(const char* name, const std::string& xml)
{
    vx::nxsim::Answer a;
    a.hasText = true;
    a.text = xml;
    vx::nxsim::Sim().SetAnswer(name, a);
}

}  // namespace ministock
