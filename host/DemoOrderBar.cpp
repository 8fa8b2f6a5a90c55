// The order-bar part of the demo host: a small bar in the main window for one
// stock, with the price field (select control) and its price picker filled from
// the stock's quote, and the quantity field with its volume picker, as an order
// bar lays them out. The host presses the price field's drop button, takes a
// snapshot of the open picker, picks the best ask and writes snapshots of the
// main window and the bar.
#include "host/Demo.h"

#include "common/TradeUtility.h"
#include "common/VxtPricePicker2.h"
#include "common/VxtSelectCtrl.h"
#include "common/VxtVolPicker.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "win/Controls.h"
#include "win/Gdi.h"

#include <cstdio>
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
        if (msg == WM_ERASEBKGND) {
            CRect rc;
            GetClientRect(&rc);
            ::FillRect(reinterpret_cast<HDC>(wParam), &rc, ::GetSysColorBrush(COLOR_BTNFACE));
            return 1;
        }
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
    // Submission is not built yet: the button is shown, not enabled.
    bar.m_send.Create("買進", WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_PUSHBUTTON, CRect(470, 6, 580, 32), &bar,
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
    return true;
}
