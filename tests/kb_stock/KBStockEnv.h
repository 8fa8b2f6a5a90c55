// The listed-stock keyboard panels on the library's own services: the module
// attached as a host loads it, the stock manager on the simulated data
// service, the deal manager on the simulated broker with one active service
// "T1" (a stock account "A1", a futures account "A2"), a keyboard trade bar of
// either layout over a host window that records every order handed up and,
// when asked, sends it through the deal manager as a host does. Keys and
// characters reach the focused window through the message loop, as the
// user's keyboard sends them.
#pragma once

#include "keyboard/KBTradeBar.h"
#include "keyboard/KBTradeCtrlCombo.h"

#include "frame/DealMgr.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "win/Clock.h"
#include "win/WinApi.h"
#include "zarazeve/ZARazeve.h"

#include "support/LiveServices.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

namespace kbstock {

inline std::string U8(const char8_t* s) { return reinterpret_cast<const char*>(s); }
std::string Utf8(const CString& big5);
// The rows the price field's list offers now (UTF-8).
std::vector<std::string> PriceItems(CKBTradeCtrlPrice* pPrice);
// The fields a form carries: symbol, side, order, trade and price types, price, volume.
void ExpectSameOrder(const COrder& got, const COrder& want);
// The first of the panel's fields that is active; 0 when none is.
UINT ActiveField(CWnd* pPanel, std::initializer_list<UINT> ids);

class KBStockEnv : public vxtest::LiveServices {
protected:
    void SetUp() override;
    void TearDown() override;
    // The bar of the first layout (false) or the second (true), filled with
    // the accounts of T1 and shown on its stock panel.
    void MakeBar(bool bS2 = false);
    CWnd* Panel() const { return bar ? bar->GetTradeWnd(NX_DEAL_STOCK) : nullptr; }
    // Characters and keys to the window that has the focus.
    void Type(const char* text);
    void Key(UINT vk);
    // The panel's active field (0 when none); each panel's test names its fields.
    virtual UINT Active() const { return 0; }
    // Keys in turn, each followed by the field it should leave active.
    struct KeyStep {
        UINT vk;
        UINT active;
    };
    void ExpectWalk(std::initializer_list<KeyStep> steps);
    std::vector<std::string> LogLines() const;  // UTF-8, since the fixture began
    // Lines of the log with this tag.
    std::vector<std::string> LogTagged(const char* tag) const;

    std::unique_ptr<CKBTradeBarCore> bar;

public:
    static std::vector<COrder> s_orders;  // copies of the -1 orders the host received
    static bool s_send;                   // the host sends each through the deal manager
    static int s_sendResult;
};

}  // namespace kbstock
