/*
 * Gives the two panel families their buttons, hot keys and settings commands on top of
 * CKBTradePanel. Button commands arrive through the message maps, while keys come from the bar's
 * PreTranslateMessage through OnHotKey, and both can lead to the same order and clear actions.
 * Markets are addressed by an index into parallel tables of deals and button ids, so the order of
 * those tables must agree with each other and with m_bMarketEnable. Settings requests go to the
 * parent bar as WM_KB_TRADE_CMD, each family with its own code.
 */
#include "keyboard/KBTradeBase.h"

#include "keyboard/KBKeys.h"
#include "keyboard/KBTradeBar.h"
#include "keyboard/KBTradeCtrlText.h"

#include "rivu/VxtButtonTheme.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "frame/TradePriceSetting.h"

namespace {

// The high bit means the key is down; the low bit is only the toggle state.
bool CtrlDown() { return (::GetKeyState(VK_CONTROL) & 0x8000) != 0; }

// The price-to-order switch flipped; the trade settings when there are any.
CTradePriceSetting* FlipPriceToOrder()
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    if (settings) settings->SetPriceToOrder(settings->GetPriceToOrder() ? 0 : 1);
    return settings;
}

}  // namespace

IMPLEMENT_DYNCREATE(CKBTradeBase, CKBTradePanel)
IMPLEMENT_DYNCREATE(CKBTradeBaseS2, CKBTradePanel)

BEGIN_MESSAGE_MAP(CKBTradeBase, CKBTradePanel)
ON_COMMAND(50240, OnBuy)
ON_COMMAND(50241, OnSell)
ON_COMMAND(50242, OnClear)
ON_COMMAND(50201, OnTogglePriceToOrder)
ON_COMMAND(50200, OnSettings)
ON_COMMAND(50202, OnSafetySettings)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CKBTradeBaseS2, CKBTradePanel)
ON_COMMAND(51120, OnBuy)
ON_COMMAND(51121, OnSell)
ON_COMMAND(51122, OnClear)
ON_COMMAND(51123, OnStepUp)
ON_COMMAND(51124, OnStepDown)
ON_COMMAND(50201, OnTogglePriceToOrder)
ON_COMMAND(50200, OnSettings)
ON_COMMAND(50202, OnSafetySettings)
END_MESSAGE_MAP()

// ---- CKBTradeBase ----------------------------------------------------------------

namespace {
// The first three are commands and the last four markets, in the order of kBaseMarkets; the offset
// 3 used below depends on this.
constexpr UINT kBaseButtons[7] = {50240, 50241, 50242, 50243, 50244, 50246, 50248};
constexpr NX_DEAL kBaseMarkets[4] = {NX_DEAL_STOCK, NX_DEAL_FUTURE, NX_DEAL_OPTION, NX_DEAL_HK};
}  // namespace

CRuntimeClass* CKBTradeBase::BarClass() const { return RUNTIME_CLASS(CKBTradeBar); }

// The cast is not checked here: GetBarCore has to give null or a bar of the class named by
// BarClass.
CKBTradeBar* CKBTradeBase::GetTradeBar() const { return static_cast<CKBTradeBar*>(GetBarCore()); }

NX_DEAL CKBTradeBase::MarketDeal(int i) const { return kBaseMarkets[i]; }

// Market 2, options, gives kBaseButtons[5], which is 50246.
UINT CKBTradeBase::MarketButtonId(int i) const { return kBaseButtons[3 + i]; }

BOOL CKBTradeBase::CreateButtons()
{
    for (int i = 0; i < 7; ++i)
        if (!CreateCmdButton(m_btnCmd[i], kBaseButtons[i], 0x1000, TRUE)) return FALSE;
    return TRUE;
}

BOOL CKBTradeBase::OnHotKey(UINT nVK)
{
    // F1 and F12 order with or without Ctrl, since they are tested before it. They return TRUE, so
    // the key goes no further; the Ctrl keys below act and still return FALSE, which lets normal
    // handling follow.
    if (nVK == VK_F1) {
        OnOrder('B');
        return TRUE;
    }
    if (nVK == VK_F12) {
        OnOrder('S');
        return TRUE;
    }
    if (!CtrlDown()) return FALSE;
    if (nVK == 'C') {
        ClearAndFocus();
        return FALSE;
    }
    for (int i = 0; i < 4; ++i) {
        // The digit is the market's fixed place, whichever others are enabled: Ctrl+3, on the main
        // row or the number pad, gives index 2, options. A disabled market ignores its key.
        if ((nVK == static_cast<UINT>('1' + i) || nVK == static_cast<UINT>(VK_NUMPAD1 + i)) && m_bMarketEnable[i]) {
            ChangeTrade(kBaseMarkets[i]);
            return FALSE;
        }
    }
    return FALSE;
}

void CKBTradeBase::FocusActiveField()
{
    // An active field is left alone, without setting the focus again; only when there is none does
    // the first field get it.
    for (INT_PTR i = 0; i < m_arrFieldID.GetSize(); ++i)
        if (CKBTradeCtrlText* field = FieldAt(i); field && field->IsActive()) return;
    FocusFirstField();
}

void CKBTradeBase::LayoutButtons()
{
    const int x0 = m_rcTip.right + 4;
    for (int i = 0; i < 3; ++i)
        if (m_btnCmd[i].GetSafeHwnd()) m_btnCmd[i].MoveWindow(x0, 4 + 30 * i, 90, 30);
    const int x1 = x0 + 94;
    // Enabled markets fill these slots in turn, so a disabled one leaves no gap. With
    // m_rcTip.right at 200, x0 is 204 and x1 is 298; stock and options alone then take 298 and 392
    // in the top row, right becomes 482 and the info area starts at 486.
    const POINT slots[4] = {{x1, 4}, {x1 + 94, 4}, {x1, 34}, {x1 + 94, 34}};
    int used = 0;
    int right = x1 - 4;  // no market button: the area starts where the grid would
    for (int i = 0; i < 4; ++i) {
        CXTButton& btn = m_btnCmd[3 + i];
        if (!btn.GetSafeHwnd() || !m_bMarketEnable[i]) continue;
        btn.MoveWindow(slots[used].x, slots[used].y, 90, 30);
        right = slots[used].x + 90;
        ++used;
    }
    SetInfoRect(right + 4);
}

void CKBTradeBase::OnTogglePriceToOrder()
{
    // A non-null result also proves that DealMgr() is there for the save below.
    if (!FlipPriceToOrder()) return;
    // The whole settings file, so the user's main accounts stay in it; written
    // to a new file that replaces the old one only once it is complete.
    DealMgr()->SaveTradeSetting();
}

void CKBTradeBase::SendSettings(int nPage)
{
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_KB_TRADE_CMD, static_cast<WPARAM>(KBC_SETTINGS), nPage);
}

// ---- CKBTradeBaseS2 ----------------------------------------------------------------

namespace {
// Buy, sell, one tick up, one tick down, clear, with their colour indexes.
constexpr UINT kS2Buttons[5] = {51120, 51121, 51123, 51124, 51122};
// Entry i colours button i of kS2Buttons, so the two lists must be changed together.
constexpr int kS2Colors[5] = {0, 1, 13, 13, 13};
constexpr NX_DEAL kS2Markets[5] = {NX_DEAL_STOCK, NX_DEAL_FUTURE, NX_DEAL_OPTION, NX_DEAL_HK, NX_DEAL_EMERGE};
// Runs parallel to kS2Markets: the same index has to mean the same market in both.
constexpr UINT kS2MarketIds[5] = {50243, 50244, 50246, 50248, 50249};
}  // namespace

CRuntimeClass* CKBTradeBaseS2::BarClass() const { return RUNTIME_CLASS(CKBTradeBarS2); }

CKBTradeBarS2* CKBTradeBaseS2::GetTradeBar() const { return static_cast<CKBTradeBarS2*>(GetBarCore()); }

NX_DEAL CKBTradeBaseS2::MarketDeal(int i) const { return kS2Markets[i]; }

UINT CKBTradeBaseS2::MarketButtonId(int i) const { return kS2MarketIds[i]; }

NX_DEAL CKBTradeBaseS2::MarketIdToDeal(UINT nID) const
{
    // Only the id 50249 is added here; the others are resolved by the base class.
    return nID == 50249 ? NX_DEAL_EMERGE : CKBTradePanel::MarketIdToDeal(nID);
}

BOOL CKBTradeBaseS2::CreateButtons()
{
    for (int i = 0; i < 5; ++i) {
        if (!CreateCmdButton(m_btnCmd[i], kS2Buttons[i], 0x1010, FALSE)) return FALSE;
        auto* theme = new CVxtButtonTheme(1);
        // One text colour for the normal, highlighted and pushed faces.
        theme->m_crText.SetCustomValue(GetColor(static_cast<ColorIndexVxt>(kS2Colors[i])));
        m_btnCmd[i].SetTheme(theme);
    }
    return TRUE;
}

BOOL CKBTradeBaseS2::OnHotKey(UINT nVK)
{
    switch (nVK) {
    case VK_ESCAPE: ClearAndFocus(); return FALSE;
    // Page keys and the number pad's plus and minus are used up here, so no sign is typed into a
    // field by an order key. The main row's plus and minus have other key codes and pass through,
    // as Escape does after clearing.
    case VK_PRIOR: StepPrice(0); return TRUE;
    case VK_NEXT: StepPrice(1); return TRUE;
    case VK_ADD: OnOrder('B'); return TRUE;
    case VK_SUBTRACT: OnOrder('S'); return TRUE;
    default: return FALSE;
    }
}

void CKBTradeBaseS2::FocusActiveField()
{
    for (INT_PTR i = 0; i < m_arrFieldID.GetSize(); ++i) {
        if (CKBTradeCtrlText* field = FieldAt(i); field && field->IsActive()) {
            // Unlike in CKBTradeBase, the active field is given the focus again.
            field->SetFocus();
            return;
        }
    }
    FocusFirstField();
}

void CKBTradeBaseS2::LayoutButtons()
{
    const int x0 = m_rcTip.right;
    // In button order: buy and sell on top, the two price steps below them, clear to the right.
    // With m_rcTip.right at 200 the columns start at 204, 298 and 392.
    const POINT at[5] = {{x0 + 4, 4}, {x0 + 98, 4}, {x0 + 4, 34}, {x0 + 98, 34}, {x0 + 192, 4}};
    for (int i = 0; i < 5; ++i)
        if (m_btnCmd[i].GetSafeHwnd()) m_btnCmd[i].MoveWindow(at[i].x, at[i].y, 90, 30);
    SetInfoRect(4);
}

// The switch is changed in the settings object only; this handler does not call SaveTradeSetting.
void CKBTradeBaseS2::OnTogglePriceToOrder() { FlipPriceToOrder(); }

void CKBTradeBaseS2::SendSettings(int nPage)
{
    // The request lives on the stack and goes by address, which works because SendMessage returns
    // only after it was handled; a receiver must not keep the pointer.
    KBSettingsRequest req{nPage, this};
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_KB_TRADE_CMD, static_cast<WPARAM>(KBC_SETTINGS_S2), reinterpret_cast<LPARAM>(&req));
}
