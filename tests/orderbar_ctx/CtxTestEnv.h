// The futures and emerging-board contexts on the library's own services: the
// module attached as the host loads it, the stock manager on the simulated data
// service (its futures tree built as the bar builds it), the deal manager on the
// simulated broker with one active service "T1" (a stock account "A1" and a
// futures account "A2"), the order bar set up by SetupTradeBar on a host window
// that records every WM_USER+311 the bar forwards, and the manual clock.
#pragma once

#include "frame/DealMgr.h"
#include "nxproxy/NXSim.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "orderbar/TradeBar.h"
#include "orderbar/TradeBarCtxBase.h"
#include "win/Clock.h"
#include "win/WinApi.h"
#include "vxcommon/UiScript.h"
#include "zarazeve/ZARazeve.h"

#include "support/Keys.h"
#include "support/LiveServices.h"
#include "support/TypedFaces.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ctxtest {

// A market as a test reaches it: the host's starting market, then a bar
// command (0 for none).
struct MarketStart {
    const char* name;
    unsigned long start;
    UINT command;
};
inline std::string MarketName(const MarketStart& m) { return m.name; }

// One forwarded command as the host received it.
struct HostCmd {
    int code;
    LPARAM value;
    std::vector<COrder> copy;  // the orders of -13 and -14, the order of -18
};

class CtxEnv : public vxtest::LiveServices {
protected:
    void SetUp() override;
    void TearDown() override;
    // The accounts and configuration sections of service "T1" beyond its two
    // accounts, before the deal manager starts: by default the emerging
    // board's trading units.
    virtual void SetUpService();
    // The bar set up as the host does it, starting in a market (host codes: 2
    // stocks, 3 futures, 4 emerging board, 6 odd lots), with the accounts
    // handled; layout names the layout handler's class ("" for none).
    void SetUpBar(unsigned long start, int mode = 0, const char* layout = "");
    // The bar set up on a market, then its active context (null when none).
    CTradeBarCtxBase* OpenMarket(const MarketStart& market, const char* layout = "");
    // The set-up bar switched to a bar command's market, its active context
    // given T1's accounts (null when none).
    CTradeBarCtxBase* ShowTrade(UINT command);
    // Futures and options orders confirmed with the password row, the
    // trading password "1234" on file.
    void ConfirmWithPassword();
    // A section of the service's configuration (Big5 XML), read afresh.
    void SetSection(const std::string& name, const CString& big5Xml);
    std::vector<int> Codes() const;
    int Count(int code) const;

    void Press(CWnd* dlg, UINT id) const;
    void SelectCombo(CWnd* dlg, UINT id, int index) const;  // as the user does: CBN_SELCHANGE follows
    CString ComboText(CWnd* dlg, UINT id) const;
    std::vector<std::string> ComboTexts(CWnd* dlg, UINT id) const;  // UTF-8
    int Checked(CWnd* dlg, UINT id) const;
    // A double click on a cell of the quote strip's first row, as the list reports it.
    void DoubleClickQuote(int column) const;
    // The pointer moved onto the middle of a cell of the quote strip (column
    // -1: onto the strip's header over column 1), as the user's hand moves it
    // there; the cursor then shown: the module cursor's resource id, or the
    // stock shape's id (IDC_ARROW_ID ...).
    int PointAtQuote(int row, int column) const;
    // The same for the middle of a window of the form.
    static int PointAt(HWND wnd);
    // The quote service's connection state as the account service reports it.
    void SetQuoteConnection(int state) const;
    // A quote pick of a product the context does not trade: refused, with
    // the box "無效的商品" the only one the script has seen.
    void ExpectPickRefused(vx::UiScript& ui, CTradeBarCtxBase* ctx, COrder& pick) const;
    // The entry of a combo box whose item data is the value; -1 for none.
    int ItemWithData(CWnd* dlg, UINT id, int data) const;
    // The table of typed numbers through a context of the bar: its quantity
    // and price fields typed over key by key or given the text, its order
    // button, and the host handing what it gets to the send road. fill makes
    // a sound form of the rest.
    vxtest::TypedFace BarFace(const char* name, CTradeBarCtxBase* ctx, std::function<void()> fill)
    {
        vxtest::TypedFace face;
        face.name = name;
        face.fill = std::move(fill);
        face.type = [ctx](bool price, const char* text) {
            CVxtSelectCtrl& field = price ? ctx->m_ctrlPrice : ctx->m_ctrlVol;
            field.SetValueText("");
            vxtest::TypeInto(field.GetEdit()->GetSafeHwnd(), text);
        };
        face.set = [ctx](bool price, const char* text) { (price ? ctx->m_ctrlPrice : ctx->m_ctrlVol).SetValueText(text); };
        face.send = [this, ctx] {
            s_sendOrders = true;
            Press(ctx, IDC_TB_ORDER);
            vx::PumpMessages();
            s_sendOrders = false;
        };
        return face;
    }
    std::unique_ptr<CTradeBar> bar;

public:
    static std::vector<HostCmd> s_received;
    static LRESULT s_answer;  // what the host answers -13 and -14
    // When set, the host hands every order of -13 to the deal manager's send
    // road (as the workstation does) and answers whether all were accepted;
    // the copies are taken after the send, with the broker's answer in them.
    static bool s_sendOrders;
};

std::string U8(const CString& big5);
// A dialog item's text, UTF-8.
std::string ItemText(HWND dlg, int id);
// The next four dialogs of the send road answered as the user does: the
// confirmation that asks the trading password gets "1234" and OK, the
// send-and-wait dialog its OK (8).
void AnswerSendRoad(vx::UiScript& ui);
// A UTF-8 literal of the test sources (narrow literals are Big5 in the binary).
inline std::string S(const char8_t* utf8) { return reinterpret_cast<const char*>(utf8); }

}  // namespace ctxtest
