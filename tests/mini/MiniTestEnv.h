// The compact-window tests: the library set-up of the change dialogs (module
// attached, service "T1" with stock account "A1" and futures account "A2",
// simulated instruments, manual clock, scripted user) and a test window made
// from a template that holds every control the base and the shared fields
// know. The test window records what the base asks of its slots.
#pragma once

#include "change/ChangeTestEnv.h"

#include "mini/MiniTradeBase.h"
#include "order/Order.h"

#include <memory>
#include <vector>

namespace minitest {

using changetest::U8;
using changetest::Utf8;

// The template of the test window (in memory, not a file of the library).
constexpr UINT kTestTemplate = 59990;

class CTestMini : public CMiniTradeBase {
    DECLARE_DYNCREATE(CTestMini)
public:
    CTestMini() { m_eDlgType = 0; }
    explicit CTestMini(TRADE_TYPE eType) { m_eDlgType = eType; }

    NX_BS GetBuySell() override { return m_eSide; }
    void SetBuySell(NX_BS eBS) override { m_eSide = eBS; sides.push_back(eBS); }
    int AccountChange(AccInfo* pAcc) override { accounts.push_back(pAcc); return 1; }
    int Order2UI_default(COrder*, DWORD) override { fills.push_back(0); return 1; }
    int Order2UI_ID(COrder*, DWORD) override { fills.push_back(1); return 1; }
    int Order2UI_BSID(COrder*, DWORD) override { fills.push_back(2); return 1; }
    int m_ctrlSelQGetValueTextIsEmpty() override { return qtyText.IsEmpty(); }
    void m_ctrlSelQSetValue(double v) override { qtyValue = v; ++qtyWrites; }
    void m_ctrlSelQSetValueText(LPCSTR t) override { qtyText = t; }
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        return PreTranslateFormKeys(pMsg, {IDC_MINI_SYMBOL, IDC_MINI_QTY, IDC_MINI_PRICE}) ||
               CMiniTradeBase::PreTranslateMessage(pMsg);
    }

    NX_BS m_eSide = static_cast<NX_BS>('N');
    std::vector<NX_BS> sides;
    std::vector<AccInfo*> accounts;
    std::vector<int> fills;
    double qtyValue = -1;
    int qtyWrites = 0;
    CString qtyText = "x";
};

// The window's own visible flag (the test host itself is never shown).
bool Shown(CWnd* wnd);

class MiniEnv : public changetest::ChangeEnv {
protected:
    void SetUp() override;
    void TearDown() override;
    // A test window of the type, created as a child of the host window.
    std::unique_ptr<CTestMini> Open(TRADE_TYPE eType);
    CWnd* Host() { return CWnd::FromHandle(host); }
};

}  // namespace minitest
