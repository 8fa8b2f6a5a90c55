// The compact futures, spread and emerging-board windows as the host makes
// them: from the factory on their own templates, with a notify window that
// records every command it gets (a copy of each order) and answers -1 as the
// test says, on the compact windows' library set-up (service "T1" with stock
// account "A1" and futures account "A2", simulated instruments, manual clock).
#pragma once

#include "MiniTestEnv.h"

#include "frame/TradeConfigInfo.h"
#include "mini/MiniTradeBase.h"
#include "vxcommon/UiScript.h"

#include <memory>
#include <string>
#include <vector>

namespace minifut {

using changetest::Big5;
using changetest::U8;
using changetest::Utf8;

struct Received {
    int code;
    std::vector<COrder> order;  // the order of -1, -3 and -18
};

class FutEnv : public minitest::MiniEnv {
protected:
    void SetUp() override;
    void TearDown() override;

    // A window of the TRADE_TYPE from the factory, its notify window set and
    // its account list filled from "T1".
    template <class T>
    std::unique_ptr<T> Make(TRADE_TYPE eType)
    {
        std::unique_ptr<CMiniTradeBase> base(OpenWindow(eType));
        auto* typed = dynamic_cast<T*>(base.get());
        if (typed) base.release();
        return std::unique_ptr<T>(typed);
    }
    CMiniTradeBase* OpenWindow(TRADE_TYPE eType);
    // A configuration section of "T1" (Big5, as the sources' literals are) that the next reads see.
    void SetSection(const char* name, const char* big5Xml);
    void SetBrokerType(int nBroker);
    int Count(int code) const;
    const COrder* Last(int code) const;
    // The log lines written since the test began, UTF-8.
    std::vector<std::string> LogLines() const;
    void Press(CWnd* wnd, UINT id) const;
    void SelectCombo(CWnd* wnd, UINT id, int index) const;
    std::vector<std::string> ComboTexts(CWnd* wnd, UINT id) const;
    std::string ComboText(CWnd* wnd, UINT id) const;

    CWnd* Notify() { return CWnd::FromHandle(notify); }
    HWND notify = nullptr;
    std::unique_ptr<vx::UiScript> boxes;  // answers and records the message boxes

public:
    static std::vector<Received> s_got;
    static LRESULT s_answer;  // what the notify window answers -1
    // When set, the notify window hands each -1 order to the deal manager's
    // send road and answers whether the broker accepted it; the copy is taken
    // after the send, with the broker's answer in it.
    static bool s_sendOrders;
    // The trade center's answers of the direct road to the notify window, as
    // the host reads them: each order copy with the broker's answer in it.
    static std::vector<COrder> s_told;
};

}  // namespace minifut
