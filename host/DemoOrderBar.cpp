// The order-bar part of the demo host: a small bar in the main window for one
// stock, with the price field (select control) and its price picker filled from
// the stock's quote, and the quantity field with its volume picker, as an order
// bar lays them out. The host presses the price field's drop button, takes a
// snapshot of the open picker, picks the best ask and writes snapshots of the
// main window and the bar. Then it embeds the module's order bar in a pane of
// its own, enters a stock order and receives it from the bar, moves the pointer
// along the quote strip (the order cursor over the bid), switches the bar to
// futures with the context's market button, writes a PNG of each market, and
// opens its own market menu, where the bar checks its market, to switch back.
#include "host/Demo.h"
#include "host/DemoSteps.h"

#include "common/TradeUtility.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXPRecords.h"
#include "order/Order.h"
#include "orderbar/TradeBar.h"
#include "common/VxtPricePicker2.h"
#include "common/VxtSelectCtrl.h"
#include "common/VxtVolPicker.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "win/Controls.h"
#include "win/DialogTemplate.h"
#include "win/Gdi.h"
#include "win/Menu.h"
#include "win/Mouse.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr const char* kStock = "2330.TW";
enum { IDC_PRICE = 501, IDC_VOL = 502, IDC_SEND = 503 };

// Fills the price picker each time it opens, from the stock's current quote.
class QuoteProvider : public CPickerDataProvider {
public:
    explicit QuoteProvider(CStockKey* key) : m_key(key) {}
    BOOL FillData(CVxtPicker* picker) override {
        auto* p = dynamic_cast<CVxtPricePicker2*>(picker);
        if (!p) return FALSE;
        std::vector<Field> bidP, bidV, askP, askV;
        for (int i = 0; i < 5; ++i) {
            bidP.push_back(Field(FLD_BID1 + i));
            bidV.push_back(Field(FLD_BIDVOL1 + i));
            askP.push_back(Field(FLD_ASK1 + i));
            askV.push_back(Field(FLD_ASKVOL1 + i));
        }
        // Limit up, limit down, last, previous close; the data service has no
        // estimate of tomorrow's limits, so those two cells show "--".
        const Field kNone = Field(0);
        std::vector<Field> limits{FLD_UP, FLD_DOWN, FLD_LAST, FLD_REF, kNone, kNone};
        return CTradeUtility::FillPriceData(p, m_key, bidP, bidV, askP, askV, limits);
    }

private:
    CStockKey* m_key;
};

class CHostOrderBar : public CWnd {
public:
    CStatic m_symbol, m_priceLabel, m_volLabel;
    CVxtSelectCtrl m_price, m_vol;
    CButton m_send;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_VXT_SELECT_NOTIFY) {
            auto* ctrl = reinterpret_cast<HWND>(lParam) == m_price.GetSafeHwnd() ? &m_price : &m_vol;
            std::printf("  [order bar] %s field notice %d: value %s\n", ctrl == &m_price ? "price" : "quantity",
                        static_cast<int>(wParam), Utf8(ctrl->GetValueText()).c_str());
            return 0;
        }
        if (msg == WM_ERASEBKGND) return demo::FillFace(this, wParam);
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

bool Build(CHostOrderBar& bar, CWnd* parent, CStockKey* key, QuoteProvider& quotes) {
    if (!bar.CreateEx(WS_EX_CLIENTEDGE, nullptr, "order bar", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 8, 60, 600, 44,
                      parent->GetSafeHwnd(), nullptr))
        return false;
    CString name, id;
    key->GetName(name);
    id = COrderUtil::FormatSymbolString(kStock, name, 1);
    bar.m_symbol.Create(id, WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(8, 10, 120, 30), &bar);
    bar.m_priceLabel.Create("價格", WS_CHILD | WS_VISIBLE | SS_RIGHT, CRect(124, 10, 164, 30), &bar);
    if (!bar.m_price.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(168, 8, 300, 30), &bar, IDC_PRICE)) return false;
    auto* picker = new CVxtPricePicker2(&bar.m_price, PRICE_PICKER_FULL);  // the field owns it
    picker->SetProvider(&quotes);
    bar.m_price.SetPicker(picker, 1);
    bar.m_price.SetNotifyWindow(bar.GetSafeHwnd());
    CString last;
    key->GetFieldString(FLD_LAST, last, 0);
    bar.m_price.SetValueText(last);

    bar.m_volLabel.Create("張數", WS_CHILD | WS_VISIBLE | SS_RIGHT, CRect(304, 10, 344, 30), &bar);
    if (!bar.m_vol.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(348, 8, 450, 30), &bar, IDC_VOL)) return false;
    bar.m_vol.SetPicker(new CVxtVolPicker(&bar.m_vol, 0, 1), 1);
    bar.m_vol.SetNotifyWindow(bar.GetSafeHwnd());
    bar.m_vol.SetValue(2);
    // The order button, ready once price and quantity are filled.
    bar.m_send.Create("買進", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(470, 6, 580, 32), &bar,
                      IDC_SEND);
    return true;
}

// Presses the field's drop button as a click would; the field opens its picker.
void PressDropButton(CVxtSelectCtrl& field) {
    CPoint at = field.GetButtonRect().CenterPoint();
    field.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    field.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    vx::PumpMessages();
}

// Clicks the picker's first selectable cell with this text.
bool PickCell(CVxtPicker* picker, const CString& text) {
    for (const auto& cell : picker->m_arrCells) {
        if (cell.strText != text || !cell.CanPick()) continue;
        CPoint at = cell.rect.CenterPoint();
        picker->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        vx::PumpMessages();
        return true;
    }
    return false;
}

bool EmbedOrderBar(HostSession& s);

}  // namespace

bool ShowOrderBar(HostSession& s) {
    CStockKey* key = InstrumentKey(s, kStock);
    if (!key || !s.mainWnd) {
        std::puts("order bar: no instrument data for the price field");
        ++s.failures;
        return false;
    }
    QuoteProvider quotes(key);
    CHostOrderBar bar;
    if (!Build(bar, s.mainWnd.get(), key, quotes)) {
        std::puts("order bar: cannot make its window");
        ++s.failures;
        return false;
    }
    vx::PumpMessages();
    std::printf("order bar: %s, price field %s, quantity field %s\n", kStock,
                Utf8(bar.m_price.GetValueText()).c_str(), Utf8(bar.m_vol.GetValueText()).c_str());
    SnapWindow(s, s.mainWnd->GetSafeHwnd(), "main-window");
    SnapWindow(s, bar.GetSafeHwnd(), "order-bar");

    PressDropButton(bar.m_price);
    CVxtPicker* picker = bar.m_price.GetPicker();
    if (!picker || !picker->IsPickerShown()) {
        std::puts("order bar: the price picker did not open");
        ++s.failures;
    } else {
        std::printf("order bar: price picker open with %d cells\n", static_cast<int>(picker->m_arrCells.size()));
        SnapWindow(s, picker->GetSafeHwnd(), "price-picker");
        CString ask;
        key->GetFieldString(FLD_ASK1, ask, 0);
        if (!PickCell(picker, ask)) {
            std::printf("order bar: no cell for the best ask %s\n", ask.GetString());
            ++s.failures;
        }
        std::printf("order bar: picked the best ask; price field %s, picker %s\n",
                    Utf8(bar.m_price.GetValueText()).c_str(), picker->IsPickerShown() ? "still open" : "closed");
    }
    bar.DestroyWindow();
    vx::PumpMessages();
    return EmbedOrderBar(s);
}

// ---- the embedded order bar --------------------------------------------------------

namespace {

// A market the module has no context class for gets the shared controls' plain
// form, so that every market of the bar can be shown.
class CDemoMarketForm : public CTradeBarCtxBase {
public:
    static CObject* Make() { return new CDemoMarketForm; }
    // The market's own template where the module has one, else the shared controls'.
    BOOL Create(UINT nIDTemplate, CWnd* parent) override {
        vx::DialogTemplate own;
        return CTradeBarCtxBase::Create(vx::LoadDialogTemplate(MAKEINTRESOURCE(nIDTemplate), own) ? nIDTemplate : 544,
                                        parent);
    }
    BOOL OnInitDialog() override {
        CTradeBarCtxBase::OnInitDialog();
        const UINT own = GetTradeBar() ? GetTradeBar()->TradeCmdID() : 0;
        for (int i = 0; i < 6; ++i) m_btnMarket[i].SetChecked(s_marketIDs[i] == own);
        return TRUE;
    }
    int MakeOrder(COrder* order, int check) override {
        CTradeBar* bar = GetTradeBar();
        order->eType = bar ? bar->GetDealType() : NX_DEAL_STOCK;
        order->strTSID = m_strTSID;
        GetDlgItemText(IDC_TB_SYMBOL, order->strProdID);
        order->eBS = m_eBS;
        order->nVol = static_cast<int>(m_ctrlVol.GetValue());
        order->fPrice = m_ctrlPrice.GetValue();
        const int sel = m_cbAccount.GetCurSel();
        if (auto* acc = sel >= 0 ? static_cast<AccInfo*>(m_cbAccount.GetItemDataPtr(sel)) : nullptr) {
            order->strAccDeal = acc->szAccID;
            order->strAccUI = acc->GetAccUI();
        }
        if (!check) return 1;
        const UINT refusal = order->strAccDeal.IsEmpty() ? 49131
                             : order->strProdID.IsEmpty() ? 49134
                             : order->nVol <= 0           ? 49135
                             : order->eBS == NX_BS('N')   ? 49137
                                                          : 0;
        if (refusal) ShowMessageID(refusal);
        return refusal == 0;
    }
};

struct DemoForms {
    std::vector<std::unique_ptr<CRuntimeClass>> records;
    DemoForms() {
        for (const char* name : {"CTradeBarStockBoard", "CTradeBarFutures", "CTradeBarFuturesM", "CTradeBarOption",
                                 "CTradeBarOptionM", "CTradeBarEmerge", "CTradeBarStockHK", "CTradeBarStockOdd"}) {
            if (CRuntimeClass::FromName(name)) continue;
            records.push_back(std::make_unique<CRuntimeClass>(CRuntimeClass{
                name, static_cast<int>(sizeof(CDemoMarketForm)), 0xFFFF, &CDemoMarketForm::Make,
                [] { return RUNTIME_CLASS(CTradeBarCtxBase); }, nullptr}));
            AFX_CLASSINIT add(records.back().get());
        }
    }
    ~DemoForms() {
        for (auto& r : records) AfxRemoveRuntimeClass(r.get());
    }
};

const char* MarketName(TRADE_TYPE t) {
    static const char* names[8] = {"listed stocks", "futures", "futures spreads", "options",
                                   "option combinations", "emerging board", "overseas stocks", "odd lots"};
    return t >= 0 && t < 8 ? names[t] : "none";
}

// The host's pane under which the bar sits: it receives every command the bar forwards.
class CBarPane : public CWnd {
protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_TRADEBAR_CMD) {
            const int code = static_cast<int>(static_cast<INT_PTR>(wParam));
            if (code == TBC_ORDERS || code == TBC_ORDER_BOX) {
                auto* list = reinterpret_cast<COrderPtrArray*>(lParam);
                std::printf("  [host] the order bar hands over %d order(s)%s:\n", static_cast<int>(list->GetSize()),
                            code == TBC_ORDER_BOX ? " for the order box" : "");
                for (INT_PTR i = 0; i < list->GetSize(); ++i) {
                    COrder* o = list->GetAt(i);
                    std::printf("    account %s, %s %s, %d at %g\n", Utf8(o->strAccDeal).c_str(),
                                o->eBS == NX_BS('B') ? "buy" : "sell", Utf8(o->strProdID).c_str(), o->nVol, o->fPrice);
                }
                return 1;
            }
            if (code == TBC_MARKET_CHANGED) {
                auto* bar = reinterpret_cast<CTradeBar*>(lParam);
                std::printf("  [host] the order bar now shows %s\n", MarketName(bar->GetTrade()));
                return 1;
            }
            if (code == TBC_PRICE_TO_ORDER) delete reinterpret_cast<COrder*>(lParam);
            std::printf("  [host] order bar command %d (%s)\n", code, BarCommandName(code));
            return 1;
        }
        if (msg == WM_ERASEBKGND) return demo::FillFace(this, wParam);
        return CWnd::WindowProc(msg, wParam, lParam);
    }
};

// The shape the pointer shows now, for the trace.
std::string CursorName() {
    const HCURSOR shown = ::GetCursor();
    if (const int id = vx::CursorResourceId(shown)) return "the module's cursor " + std::to_string(id);
    switch (StockCursorId(shown)) {
    case IDC_ARROW_ID: return "the arrow";
    case IDC_IBEAM_ID: return "the I-beam";
    default: return "no cursor of its own";
    }
}

// The user moves the pointer along the quote strip: over the bid the order
// cursor says a double click carries the price into the order, over the total
// volume the arrow says nothing does. The picture shows the pointer over the bid.
void PointAtStrip(HostSession& s, CTradeBar& bar) {
    struct Cell {
        int column;
        const char* title;
        bool snap;
    };
    for (const Cell& c : {Cell{7, "總量", false}, Cell{1, "買進", true}}) {
        CRect cell;
        if (!bar.m_listQuote.GetSubItemRect(0, c.column, LVIR_LABEL, cell)) {
            std::puts("order bar: the quote strip has no row to point at");
            ++s.failures;
            return;
        }
        vx::MoveMouseTo(bar.m_listQuote.GetSafeHwnd(), cell.CenterPoint());
        vx::PumpMessages();
        std::printf("order bar: the pointer over %s %s shows %s\n", Utf8(c.title).c_str(),
                    Utf8(bar.m_listQuote.GetItemText(0, c.column)).c_str(), CursorName().c_str());
        if ((vx::CursorResourceId(::GetCursor()) == IDC_TB_ORDER_CURSOR) != c.snap) {
            std::puts("order bar: the order cursor shows over the wrong cells");
            ++s.failures;
        }
        if (c.snap) SnapWindow(s, s.mainWnd->GetSafeHwnd(), "tradebar-order-cursor", true);
    }
}

// The host's menu bar on its main window: a market menu of the order bar's
// commands, in the bar's own order of markets.
HMENU MarketMenuBar() {
    struct Item {
        UINT id;
        const char* text;
    };
    static const Item items[] = {{520, "上市櫃股票"}, {521, "期貨"},   {526, "期貨價差"}, {522, "選擇權"},
                                 {523, "選擇權組合"}, {525, "興櫃"},   {524, "海外股票"}, {527, "零股"}};
    HMENU bar = ::CreateMenu();
    HMENU markets = ::CreatePopupMenu();
    for (const Item& it : items) ::AppendMenuA(markets, MF_STRING, it.id, it.text);
    ::AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(markets), "市場");
    return bar;
}

// The user opens the market menu, where the bar checks its market, and clicks
// another market (0: none); returns the text of the checked item.
std::string OpenMarketMenu(HostSession& s, UINT click, const char* png) {
    std::string checked = "nothing";
    vx::SetMenuChooser([&](vx::MenuTrack& t) {
        for (int i = 0; i < ::GetMenuItemCount(t.Menu()); ++i)
            if (::GetMenuState(t.Menu(), static_cast<UINT>(i), MF_BYPOSITION) & MF_CHECKED) {
                char text[64] = {};
                ::GetMenuStringA(t.Menu(), static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
                checked = Utf8(text);
            }
        if (png) SnapWindow(s, t.Window(), png);
        return click;
    });
    if (!vx::OpenMenuBarItem(s.mainWnd->GetSafeHwnd(), 0)) {
        std::puts("order bar: the host's market menu did not open");
        ++s.failures;
    }
    vx::PumpMessages();
    vx::SetMenuChooser(nullptr);
    return checked;
}

bool EmbedOrderBar(HostSession& s) {
    CDealMgr* mgr = DealMgr();
    if (!mgr || !s.mainWnd) return false;
    const CString tsid = mgr->GetActServiceTSID();
    DemoForms forms;
    CBarPane pane;
    if (!pane.CreateEx(0, nullptr, "order bar pane", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 110, 640, 130,
                       s.mainWnd->GetSafeHwnd(), nullptr)) {
        std::puts("order bar: cannot make the host's pane");
        ++s.failures;
        return false;
    }
    CTradeBar bar;
    std::printf("order bar: the host sets the order bar up on service %s, starting in the stock market\n",
                Utf8(tsid).c_str());
    if (!CTradeUtility::SetupTradeBar(tsid, &bar, &pane, 0, 1, "CTradeBarLayout", 2)) {
        std::puts("order bar: the set-up found no market context");
        ++s.failures;
        return false;
    }
    bar.ShowWindow(SW_SHOW);
    // The pane and the main window make room for the whole bar, its quote
    // strip included, as the workstation lays its bars out, and for the
    // pointer below the strip.
    CRect rcBar, rcMain, rcClient;
    bar.GetWindowRect(&rcBar);
    s.mainWnd->GetWindowRect(&rcMain);
    s.mainWnd->GetClientRect(&rcClient);
    pane.SetWindowPos(nullptr, 0, 0, 640, rcBar.Height(), SWP_NOMOVE | SWP_NOZORDER);
    const int missing = std::max<int>(0, 110 + rcBar.Height() + 24 - rcClient.Height());
    s.mainWnd->SetWindowPos(nullptr, 0, 0, rcMain.Width(), rcMain.Height() + missing, SWP_NOMOVE | SWP_NOZORDER);
    const bool connected = demo::TradeConnected(*mgr);
    if (CDealHelper* helper = bar.GetActiveTradeDlgDealHelper()) helper->HandleAccount(tsid, connected, 1);
    CTradeBarCtxBase* ctx = bar.GetActiveTradeDlg();
    std::printf("order bar: %s shown, %d account(s) in its list\n", MarketName(bar.GetTrade()),
                ctx->m_cbAccount.GetCount());

    // The user types an order and presses the order button.
    CStockKey* key = InstrumentKey(s, kStock);
    CString last = "600";
    if (key) key->GetFieldString(FLD_LAST, last, 0);
    ctx->SetDlgItemText(IDC_TB_SYMBOL, kStock);
    ctx->m_ctrlVol.SetValue(2);
    ctx->m_ctrlPrice.SetValue(std::atof(last));
    demo::Press(ctx, IDC_TB_BUY);
    vx::PumpMessages();
    SnapWindow(s, bar.GetSafeHwnd(), "tradebar-stocks");
    std::printf("order bar: buy 2 lots of %s at %s, order button pressed\n", kStock, last.GetString());
    demo::Press(ctx, IDC_TB_ORDER);
    PointAtStrip(s, bar);

    // A market button of the context switches the bar.
    std::puts("order bar: the user presses the futures market button");
    demo::Press(ctx, 521);
    CTradeBarCtxBase* futures = bar.GetActiveTradeDlg();
    if (!futures || bar.GetTrade() != 1) {
        std::puts("order bar: the futures market did not show");
        ++s.failures;
    } else {
        futures->HandleAccount(tsid, connected, 1);
        futures->SetDlgItemText(IDC_TB_SYMBOL, s.contracts.nearFutures.c_str());
        std::printf("order bar: futures shown, %d account(s) in its list\n", futures->m_cbAccount.GetCount());
        vx::PumpMessages();
        SnapWindow(s, bar.GetSafeHwnd(), "tradebar-futures");
    }

    // The host's market menu: the bar checks the market it shows, and the
    // check follows the user's pick.
    s.tradeBar = &bar;
    ::SetMenu(s.mainWnd->GetSafeHwnd(), MarketMenuBar());
    const std::string before = OpenMarketMenu(s, 520, "tradebar-market-menu");
    std::printf("order bar: the host's market menu checks %s; the user picks %s\n", before.c_str(),
                Utf8("上市櫃股票").c_str());
    std::printf("order bar: %s shown; the market menu now checks %s\n", MarketName(bar.GetTrade()),
                OpenMarketMenu(s, 0, nullptr).c_str());
    if (bar.GetTrade() != 0) {
        std::puts("order bar: the market menu's pick did not reach the bar");
        ++s.failures;
    }
    ::DestroyMenu(::GetMenu(s.mainWnd->GetSafeHwnd()));
    ::SetMenu(s.mainWnd->GetSafeHwnd(), nullptr);
    s.tradeBar = nullptr;
    bar.DestroyWindow();
    pane.DestroyWindow();
    s.mainWnd->SetWindowPos(nullptr, 0, 0, rcMain.Width(), rcMain.Height(), SWP_NOMOVE | SWP_NOZORDER);
    vx::PumpMessages();
    return true;
}

}  // namespace
