// The keyboard panels' frame on the library's own services: the module
// attached as a host loads it, the deal manager on the simulated broker with
// one active service "T1", a host window that records what reaches it with
// WM_USER+311, and two small panels (one per panel base) that stand in for
// the market panels: a code field, a typed combo and a price field in tab
// order, Enter moving to the next field, and F1/F12 handing one order up.
#pragma once

#include "keyboard/KBTradeBar.h"
#include "keyboard/KBTradeBase.h"
#include "keyboard/KBTradeCtrlCombo.h"
#include "keyboard/KBTradeCtrlText.h"

#include "frame/DealMgr.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "win/Clock.h"
#include "win/WinApi.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kbtest {

enum : UINT { IDF_CODE = 901, IDF_COMBO = 902, IDF_PRICE = 903 };

struct Call {
    std::string what;  // "changed", "sub", "key", "focus"
    UINT nID;
    std::string a, b;  // old and new text; or the key / state as text
};

// What both test panels do; T is the panel base.
template <class T>
class TestPanelT : public T, public CKBTradeInterface {
public:
    std::vector<Call> calls;
    std::vector<char> orders;  // sides of OnOrder
    int clears = 0;
    int steps[2] = {0, 0};
    CMapStringToString codes;
    CKBTradeCtrlText m_code;
    CKBTradeCtrlTypedCombo m_combo;
    CKBTradeCtrlPrice m_price;
    LRESULT lastAnswer = -99;

    void OnFieldChanged(UINT nID, CString o, CString n) override { calls.push_back({"changed", nID, o.GetString(), n.GetString()}); }
    BOOL OnSubFieldChanged(UINT nID, CString o, CString n) override {
        calls.push_back({"sub", nID, o.GetString(), n.GetString()});
        return TRUE;
    }
    BOOL OnFieldKey(UINT nID, UINT nVK) override {
        calls.push_back({"key", nID, std::to_string(nVK), ""});
        if (nVK == VK_RETURN) NextField(nID);
        return TRUE;
    }
    BOOL GetQuoteText(int nField, CString& s) override {
        if (nField != 7) return FALSE;
        s = "12.5";
        return TRUE;
    }
    void OnFieldFocus(UINT nID, BOOL b) override { calls.push_back({"focus", nID, b ? "1" : "0", ""}); }

    void ClearInput() override { ++clears; }
    void FocusFirstField() override {
        if (m_code.GetSafeHwnd()) m_code.SetActive(TRUE);
    }
    void OnOrder(char cBS) override {
        orders.push_back(cBS);
        auto* order = new COrder;
        order->eBS = cBS == 'B' ? NX_BS_BUY : NX_BS_SELL;
        order->strProdID = m_code.GetText();
        if (CWnd* parent = this->GetParent())
            lastAnswer = parent->SendMessage(WM_KB_TRADE_CMD, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(order));
        delete order;
    }
    void LayoutFields() override {
        this->m_rcTip = CRect(4, 64, 300, 94);
        if (m_code.GetSafeHwnd()) m_code.MoveWindow(4, 4, 90, 40);
        if (m_combo.GetSafeHwnd()) m_combo.MoveWindow(98, 4, 90, 40);
        if (m_price.GetSafeHwnd()) m_price.MoveWindow(192, 4, 100, 40);
    }
    void NextField(UINT nID) {
        for (INT_PTR i = 0; i + 1 < this->m_arrFieldID.GetSize(); ++i)
            if (this->m_arrFieldID[i] == nID)
                if (CKBTradeCtrlText* f = this->FieldAt(i + 1)) f->SetActive(TRUE);
    }
    using T::FieldAt;

protected:
    int OnCreatePanel(LPCREATESTRUCT lpcs) {
        if (T::OnCreate(lpcs) == -1) return -1;
        CUIntArray enter;
        enter.Add(VK_RETURN);
        codes.SetAt("1", "現股");
        struct F { CKBTradeCtrlText* f; UINT id; const char* cap; };
        for (F x : {F{&m_code, IDF_CODE, "代碼"}, F{&m_combo, IDF_COMBO, "條件"}, F{&m_price, IDF_PRICE, "價格"}}) {
            x.f->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, x.id);
            x.f->SetOwner(this);
            x.f->SetCaption(x.cap);
            x.f->SetForwardKeys(enter, TRUE);
            this->m_arrFieldID.Add(x.id);
        }
        m_code.SetAcceptRange('0', '9', TRUE);
        m_code.SetCodeMap(&codes);
        m_combo.SetAcceptRange('A', 'Z', TRUE);
        m_combo.SetAcceptRange('0', '9', TRUE);
        m_price.SetAcceptRange('0', '9', TRUE);
        CUIntArray point;
        point.Add('.');
        m_price.SetAcceptChars(point, TRUE);
        return 0;
    }
};

class TestPanel : public TestPanelT<CKBTradeBase> {
    DECLARE_DYNCREATE(TestPanel)
protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs) { return OnCreatePanel(lpcs); }
    DECLARE_MESSAGE_MAP()
};

class TestPanelS2 : public TestPanelT<CKBTradeBaseS2> {
    DECLARE_DYNCREATE(TestPanelS2)
public:
    void StepPrice(int n) override { ++steps[n ? 1 : 0]; }
protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs) { return OnCreatePanel(lpcs); }
    DECLARE_MESSAGE_MAP()
};

struct HostCmd {
    int code = 0;
    LPARAM lParam = 0;
    std::string prodID;  // of a -1 order
    char side = 0;
    int page = -1;       // of a -29 record
    CWnd* panel = nullptr;
};

class KBTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Service bits and accounts (1 stock, 2 futures, 3 overseas) of T1, then the deal manager.
    void Service(DWORD bits, std::vector<int> accountTypes);
    // A bar over the host with the test panel for the given rows of its table.
    void MakeBar(std::vector<const char*> panelRows, NX_DEAL start = NX_DEAL_STOCK);
    void MakeBarS2();
    TestPanel* Panel(NX_DEAL d) const { return dynamic_cast<TestPanel*>(bar->GetTradeWnd(d)); }
    // A key press through the message loop, as the user's keyboard sends it.
    void Key(HWND to, UINT vk);
    void Char(HWND to, UINT ch);

    HMODULE module = nullptr;
    std::unique_ptr<vx::ManualClock> clock;
    HWND host = nullptr;
    CDealMgr* deal = nullptr;
    vx::nxsim::Service* svc = nullptr;
    std::unique_ptr<CKBTradeBarCore> bar;

public:
    static std::vector<HostCmd> s_received;
    static LRESULT s_answer;
};

}  // namespace kbtest
