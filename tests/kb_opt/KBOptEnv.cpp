/*
 * Runs a keyboard trade bar on the host window, with a popup window of its own as the receiver of
 * the bar's orders. SetUp creates that popup before the bar and resets the two statics, which are
 * how the popup's window procedure and a test share state. An order key in a panel ends in
 * NotifyProc, which may first pass the order to the deal manager and then keeps a copy in
 * s_orders. The typing helpers post their messages and pump the loop, so a test can check the
 * outcome as soon as they return.
 */
#include "KBOptEnv.h"

#include "frame/LibEntry.h"
#include "qdproxy/QDSim.h"
#include "win/MessageLoop.h"
#include "win/Wnd.h"

#include "support/SendRoad.h"
#include "support/TestWindow.h"

#include <cstring>

namespace kbopt {

std::vector<COrder> KBOptEnv::s_orders;
bool KBOptEnv::s_send = false;

namespace {

LRESULT CALLBACK NotifyProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_KB_TRADE_CMD && static_cast<int>(static_cast<INT_PTR>(wParam)) == KBC_ORDER && lParam) {
        auto* order = reinterpret_cast<COrder*>(lParam);
        LRESULT answer = 1;
        if (KBOptEnv::s_send) {
            int outcome = 0;
            CWnd* owner = CWnd::FromHandle(wnd);
            // The send works on the sender's own order, so the flags it writes into dwOFT are in
            // the copy stored below. The answer falls to 0 when the call fails or when bit 0x80 is
            // set after it.
            if (!DealMgr()->SendOrder(order, AUTH_NEW, &outcome, owner, owner, vxtest::DirectArg()) || (order->dwOFT & 0x80)) answer = 0;
        }
        KBOptEnv::s_orders.push_back(*order);  // the sender deletes its order
        return answer;
    }
    return DefWindowProcA(wnd, msg, wParam, lParam);
}

}  // namespace

void KBOptEnv::SetUp()
{
    CtxEnv::SetUp();
    s_orders.clear();
    s_send = false;
    notify = vxtest::CreateTestWindow("KBOptNotify", NotifyProc, 10, 10, WS_POPUP, "notify");
    kbbar = std::make_unique<CKBTradeBar>(NX_DEAL_OPTION);
    ASSERT_TRUE(kbbar->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1400, 110), CWnd::FromHandle(host), 50570));
    kbbar->SetNotifyWnd(CWnd::FromHandle(notify));
    ASSERT_EQ(kbbar->Init(), 1);
    kbbar->EnableDeal("T1", 1, 0);
    kbbar->ChangeTrade(NX_DEAL_OPTION);
    vx::PumpMessages();
    ASSERT_NE(Option(), nullptr);
    ASSERT_NE(Strategy(), nullptr);
}

void KBOptEnv::TearDown()
{
    // The bar goes first, while the notify window and the host it refers to still exist. TearDown
    // also runs after a failed assertion in SetUp, hence the window check below.
    kbbar.reset();
    if (IsWindow(notify)) DestroyWindow(notify);
    vx::PumpMessages();
    CtxEnv::TearDown();
}

CKBTradeOption* KBOptEnv::Option() const
{
    return dynamic_cast<CKBTradeOption*>(kbbar->GetTradeWnd(NX_DEAL_OPTION));
}

CKBTradeOptionM* KBOptEnv::Strategy() const
{
    return dynamic_cast<CKBTradeOptionM*>(kbbar->GetTradeWnd(NX_DEAL_OPTION_M));
}

void KBOptEnv::Type(CWnd* field, const char* text)
{
    // The cast keeps a byte above 0x7F from being sign-extended into a huge WPARAM.
    for (const char* p = text; *p; ++p) PostMessageA(field->GetSafeHwnd(), WM_CHAR, static_cast<unsigned char>(*p), 1);
    vx::PumpMessages();
}

void KBOptEnv::Key(CWnd* to, UINT vk)
{
    PostMessageA(to->GetSafeHwnd(), WM_KEYDOWN, vk, 1);
    vx::PumpMessages();
}

void KBOptEnv::TypeInto(CKBTradeOption* panel, UINT nID, const char* text)
{
    // A failed assertion leaves only this function; the caller goes on with its next field.
    ASSERT_EQ(panel->FocusField(nID), 1) << nID;
    CWnd* field = panel->GetDlgItem(static_cast<int>(nID));
    // A list field keeps what it shows and appends what is typed: Delete empties it first.
    auto* combo = dynamic_cast<CKBTradeCtrlTypedCombo*>(CWnd::FromHandlePermanent(field->GetSafeHwnd()));
    if (combo && !combo->GetText().IsEmpty()) Key(field, VK_DELETE);
    Type(field, text);
}

CKBTradeOptionM* KBOptEnv::Leg1(const char* code, const char* side, const char* cp, const char* strike)
{
    CKBTradeOptionM* p = Strategy();
    kbbar->ChangeTrade(NX_DEAL_OPTION_M);
    TypeInto(p, CKBTradeOption::IDF_TYPE, code);
    TypeInto(p, CKBTradeOption::IDF_BS, side);
    TypeInto(p, CKBTradeOption::IDF_CALLPUT, cp);
    TypeInto(p, CKBTradeOption::IDF_PRODUCT, "TXO");
    p->FocusField(CKBTradeOption::IDF_MONTH);
    TypeInto(p, CKBTradeOption::IDF_STRIKE, strike);
    return p;
}

const CSymbolInfoFutOpt* KBOptEnv::Record(int nMonth, const char* strike, bool call) const
{
    CStrikeMonth* product = CStockMgr2::arrOption.Lookup("TXO");
    if (!product) return nullptr;
    // nMonth counts from 0, and an index past the end gives a null position, so the result is
    // null.
    POSITION pos = product->m_lstMonth.FindIndex(nMonth);
    COptSymbolList* month = pos ? product->m_lstMonth.GetAt(pos) : nullptr;
    return month ? month->GetOptSymbolInfo(strike, call ? 1 : 0) : nullptr;
}

CString KBOptEnv::IdOf(const CSymbolInfoFutOpt* rec)
{
    // The length is bounded by the array, so an id that fills it without a terminator is still
    // read correctly.
    return rec ? CString(rec->szSymbolID, static_cast<int>(strnlen(rec->szSymbolID, sizeof rec->szSymbolID)))
               : CString();
}

void KBOptEnv::SetQuote(const CString& id, int field, int32_t value)
{
    vx::qds::SetQuoteField(id, field, value);
    vx::PumpMessages();
}

}  // namespace kbopt
