// A market context for the order bar's tests: the shared controls of template
// 544 whatever market it stands for, a form that MakeOrder reads (symbol,
// quantity, price, side, account), and a record of what the bar and the host
// asked of it. ScopedContextClass puts it into the program under a market
// context's class name while a test runs.
#pragma once

#include "orderbar/TradeBar.h"
#include "orderbar/TradeBarCtxBase.h"
#include "nxproxy/NXPRecords.h"
#include "order/Order.h"

#include "win/DialogTemplate.h"

#include "support/Module.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace bartest {

inline std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// The test contexts' template (tests/orderbar/TestContext.dlg): the shared
// controls alone, whatever market the context stands for, so that the tests do
// not depend on what a market's own template holds. Registered on first use.
inline UINT TestTemplateId()
{
    constexpr UINT kId = 59544;
    static const bool registered = [] {
        std::ifstream in(vxtest::SourceDir() + "/tests/orderbar/TestContext.dlg", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        vx::DialogTemplate t;
        if (!vx::ParseDialogTemplate(text.str(), t)) return false;
        vx::RegisterDialogTemplate(t);
        return true;
    }();
    (void)registered;
    return kId;
}

class CTestContext : public CTradeBarCtxBase {
public:
    static CObject* Make() { return new CTestContext; }
    static int s_makeResult;    // what MakeOrder answers with the check flag (1 fills the form)
    static int s_failCreate;    // non-zero: the dialog is not created
    NX_DEAL m_eDeal = NX_DEAL_STOCK;

    BOOL Create(UINT nIDTemplate, CWnd* parent) override
    {
        Calls().push_back("Create " + std::to_string(nIDTemplate));
        if (s_failCreate) return FALSE;
        return CTradeBarCtxBase::Create(TestTemplateId(), parent);
    }
    void SetTSID(CString s) override
    {
        Calls().push_back("SetTSID " + std::string(s));
        CTradeBarCtxBase::SetTSID(s);
    }
    int RestoreSwitchState(int n) override
    {
        Calls().push_back("RestoreSwitchState " + std::to_string(n));
        return 0;
    }
    int SaveSwitchState() override { return 77; }
    void SetHostParam(int a, int b) override
    {
        Calls().push_back("SetHostParam " + std::to_string(a) + " " + std::to_string(b));
    }
    int ApplyDefaultSetting(int autoOffset) override
    {
        Calls().push_back("ApplyDefaultSetting " + std::to_string(autoOffset));
        return 1;
    }
    int SetBarMode(int mode) override
    {
        Calls().push_back("SetBarMode " + std::to_string(mode));
        return CTradeBarCtxBase::SetBarMode(mode);
    }
    int GetCurrentSymbol() override
    {
        Calls().push_back("GetCurrentSymbol");
        return 1;
    }
    void PickSymbol() override { Calls().push_back("PickSymbol"); }
    int OnQuotePickSymbol(COrder* o, int a, int) override
    {
        Calls().push_back("PickSymbol " + std::string(o->strProdID) + " " + std::to_string(a));
        return 1;
    }
    int OnQuotePickPrice(COrder*, int, int) override
    {
        Calls().push_back("PickPrice");
        return 1;
    }
    int OnQuotePickVolume(COrder*, int, int) override
    {
        Calls().push_back("PickVolume");
        return 1;
    }
    int MakeOrder(COrder* order, int check) override
    {
        if (check && !s_makeResult) {
            ShowMessageID(49134);
            return 0;
        }
        order->eType = m_eDeal;
        order->strTSID = m_strTSID;
        GetDlgItemText(IDC_TB_SYMBOL, order->strProdID);
        order->eBS = m_eBS;
        order->nVol = static_cast<int>(m_ctrlVol.GetValue());
        order->fPrice = m_ctrlPrice.GetValue();
        const int sel = m_cbAccount.GetCurSel();
        if (auto* acc = sel >= 0 ? static_cast<AccInfo*>(m_cbAccount.GetItemDataPtr(sel)) : nullptr) {
            order->strAccDeal = acc->szAccID;
            order->strAccKey = acc->szAccKey;  // a group's key names the group
        }
        return 1;
    }
};
inline int CTestContext::s_makeResult = 1;
inline int CTestContext::s_failCreate = 0;

// A context class under a market context's name, for as long as it lives.
class ScopedContextClass {
public:
    explicit ScopedContextClass(const char* name, CObject* (*make)() = &CTestContext::Make)
        : m_rc{name, static_cast<int>(sizeof(CTestContext)), 0xFFFF, make, &Base, nullptr}
    {
        AFX_CLASSINIT add(&m_rc);
    }
    ~ScopedContextClass() { AfxRemoveRuntimeClass(&m_rc); }
    ScopedContextClass(const ScopedContextClass&) = delete;
    ScopedContextClass& operator=(const ScopedContextClass&) = delete;

private:
    static CRuntimeClass* Base() { return RUNTIME_CLASS(CTradeBarCtxBase); }
    CRuntimeClass m_rc;
};

// Every market context of the bar, by its class name.
struct AllMarketContexts {
    ScopedContextClass c0{"CTradeBarStockBoard"}, c1{"CTradeBarFutures"}, c2{"CTradeBarFuturesM"},
        c3{"CTradeBarOption"}, c4{"CTradeBarOptionM"}, c5{"CTradeBarEmerge"}, c6{"CTradeBarStockHK"},
        c7{"CTradeBarStockOdd"};
};

}  // namespace bartest
