// Every compact order window and every keyboard panel as the trader reads
// them, on the broker's own accounts (whose names are as long as a trader's
// are): opened, with a product keyed and a side, a quantity and a price
// typed key by key, each field of a keyboard panel active in turn and each of
// its drop lists open. No two visible controls lie on top of each other, none
// leaves its window, and no caption, value, list entry or grid cell is cut,
// shortened or drawn in the disabled grey by a control that is enabled.
#include "FormsEnv.h"

#include "keyboard/KBTradePanel.h"
#include "keyboard/KBTradeCtrlCombo.h"
#include "order/Order.h"

using namespace formstest;

namespace {

struct Compact {
    TRADE_TYPE type;
    const char* name;
    const char* typed;   // the code typed into the symbol field, or null
    const char* id;      // else the product a quote window hands over
    const char* id2;     // and its second leg
    const char* qty;
    const char* price;
};

const Compact kCompact[] = {
    {0, "listed stocks", "2330", nullptr, nullptr, "2", "1065.00"},
    {1, "futures", nullptr, "TXFA7.TF", nullptr, "2", "23000"},
    {2, "futures spreads", nullptr, "TXFA7.TF", "TXFB7.TF", "1", "35"},
    {3, "options", nullptr, "TXO23000A7.TF", nullptr, "1", "438.0"},
    {4, "option strategies", nullptr, "TXO23000A7.TF", "TXO23100A7.TF", "1", "40"},
    {5, "emerging board", "6741", nullptr, nullptr, "2", "121.5"},
    {6, "overseas stocks", "AAPL", nullptr, nullptr, "3", "231.5"},
    {7, "odd lots", "2330", nullptr, nullptr, "35", "1065.00"},
};

// The host gives the emerging-board window the height of every control it
// holds: its quota button and unit cell lie below its template. Every other
// window holds its controls at its own size, the listed-stock windows'
// information grid with its cost line included.
void GiveRoom(CWnd* wnd, TRADE_TYPE type)
{
    if (type != 5) return;
    CRect rc;
    wnd->GetWindowRect(&rc);
    LONG bottom = 0;
    for (CWnd* c = wnd->GetWindow(GW_CHILD); c; c = c->GetWindow(GW_HWNDNEXT)) {
        if (!(c->GetStyle() & WS_VISIBLE)) continue;
        CRect cr;
        c->GetWindowRect(&cr);
        bottom = std::max(bottom, cr.bottom - rc.top);
    }
    wnd->SetWindowPos(nullptr, 0, 0, rc.Width(), std::max<LONG>(rc.Height(), bottom + 4), SWP_NOMOVE | SWP_NOZORDER);
    vx::PumpMessages();
}

// The account whose name is the longest, chosen as a click would choose it.
void ChooseLongest(CWnd* wnd, int id)
{
    auto* list = static_cast<CComboBox*>(wnd->GetDlgItem(id));
    if (!list) return;
    int pick = -1, longest = -1;
    for (int i = 0; i < list->GetCount(); ++i) {
        CString text;
        list->GetLBText(i, text);
        if (text.GetLength() > longest) longest = text.GetLength(), pick = i;
    }
    if (pick < 0) return;
    list->SetCurSel(pick);
    wnd->SendMessage(WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(list->GetSafeHwnd()));
    vx::PumpMessages();
}

// The edit of a select control, where its value is typed.
HWND EditOf(CWnd* wnd, int id)
{
    CWnd* sel = wnd->GetDlgItem(id);
    return sel ? ::GetDlgItem(sel->GetSafeHwnd(), 1) : nullptr;
}

void Click(CWnd* wnd, int id)
{
    if (CWnd* b = wnd->GetDlgItem(id))
        wnd->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(b->GetSafeHwnd()));
    vx::PumpMessages();
}

}  // namespace

class CompactFormsTest : public FormsEnv {};

TEST_F(CompactFormsTest, EveryWindowReadsWholeOpenedAndWithAnOrderTyped)
{
    for (const Compact& m : kCompact) {
        SCOPED_TRACE(m.name);
        std::unique_ptr<CMiniTradeBase> wnd = OpenMini(m.type);
        ASSERT_TRUE(wnd);
        ChooseLongest(wnd.get(), IDC_MINI_ACCOUNT);
        GiveRoom(wnd.get(), m.type);
        EXPECT_READS_WELL(wnd->GetSafeHwnd(), "as opened");

        if (m.typed) {
            vxtest::TypeInto(wnd->GetDlgItem(IDC_MINI_SYMBOL)->GetSafeHwnd(), m.typed);
        } else {
            COrder o;
            o.strProdID = m.id;
            if (m.id2) o.strProdID2 = m.id2;
            o.eBS = NX_BS('B');
            o.FillMode = 1;  // the product only, as a quote window hands it over
            wnd->Order2UI(&o, 0);
        }
        vx::PumpMessages();
        Click(wnd.get(), IDC_MINI_BUY);
        if (HWND qty = EditOf(wnd.get(), IDC_MINI_QTY)) {
            ::SendMessageA(qty, EM_SETSEL, 0, -1);
            vxtest::TypeInto(qty, m.qty);
        }
        if (HWND price = EditOf(wnd.get(), IDC_MINI_PRICE); price && ::IsWindowEnabled(price)) {
            ::SendMessageA(price, EM_SETSEL, 0, -1);
            vxtest::TypeInto(price, m.price);
        }
        ::SetFocus(wnd->GetSafeHwnd());
        vx::PumpMessages();
        GiveRoom(wnd.get(), m.type);
        EXPECT_READS_WELL(wnd->GetSafeHwnd(), "with an order typed");
        wnd->DestroyWindow();
        vx::PumpMessages();
    }
}

namespace {

constexpr UINT kAccountField = 50245;  // the account field of every keyboard panel

struct Keyboard {
    NX_DEAL deal;
    const char* name;
};

const Keyboard kKeyboard[] = {
    {NX_DEAL_STOCK, "listed stocks"}, {NX_DEAL_FUTURE, "futures"},         {NX_DEAL_FUTURE_M, "futures spreads"},
    {NX_DEAL_OPTION, "options"},      {NX_DEAL_OPTION_M, "option strategies"}, {NX_DEAL_HK, "overseas stocks"},
};

}  // namespace

class KeyboardFormsTest : public FormsEnv {};

TEST_F(KeyboardFormsTest, EveryPanelReadsWholeWithEachFieldActiveAndEachListOpen)
{
    for (const Keyboard& k : kKeyboard) {
        SCOPED_TRACE(k.name);
        std::unique_ptr<CKBTradeBar> bar = OpenKeyboard(k.deal);
        ASSERT_TRUE(bar);
        auto* panel = dynamic_cast<CKBTradePanel*>(bar->GetTradeWnd(k.deal));
        ASSERT_NE(panel, nullptr);
        // The account of the longest name, chosen from the field's list.
        if (auto* accounts = dynamic_cast<CKBTradeCtrlCombo*>(panel->FieldOfID(kAccountField))) {
            int pick = -1, longest = -1;
            for (int i = 0; i < accounts->GetCount(); ++i) {
                accounts->SetCurSel(i);
                if (accounts->GetText().GetLength() > longest) longest = accounts->GetText().GetLength(), pick = i;
            }
            accounts->SetCurSel(pick);
            vx::PumpMessages();
        }
        EXPECT_READS_WELL(bar->GetSafeHwnd(), "as opened");
        const CUIntArray& ids = panel->GetFieldIDs();
        for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
            CKBTradeCtrlText* field = panel->FieldOfID(ids[i]);
            if (!field || !(field->GetStyle() & WS_VISIBLE)) continue;
            SCOPED_TRACE("field " + std::to_string(ids[i]));
            field->SetActive(TRUE);
            vx::PumpMessages();
            EXPECT_READS_WELL(bar->GetSafeHwnd(), "with the field active");
            auto* drop = dynamic_cast<CKBTradeCtrlDropField*>(field);
            if (!drop) continue;
            drop->DropMenu();
            vx::PumpMessages();
            if (drop->GetMenu().GetSafeHwnd() && drop->GetMenu().IsWindowVisible()) {
                EXPECT_EQ(FaultsOf(drop->GetMenu().GetSafeHwnd()), "") << "with its list open";
            }
            drop->GetMenu().CancelAndClose();
            vx::PumpMessages();
            if (auto* twin = dynamic_cast<CKBTradeCtrlDoubleTypedCombo*>(field); twin && twin->GetSubMenu().GetSafeHwnd()) {
                twin->SetEditPart(1);
                twin->DropMenu();
                vx::PumpMessages();
                if (twin->GetSubMenu().IsWindowVisible()) {
                    EXPECT_EQ(FaultsOf(twin->GetSubMenu().GetSafeHwnd()), "") << "with its second list open";
                }
                twin->GetSubMenu().CancelAndClose();
                twin->SetEditPart(0);
                vx::PumpMessages();
            }
        }
        bar->DestroyWindow();
        vx::PumpMessages();
    }
}
