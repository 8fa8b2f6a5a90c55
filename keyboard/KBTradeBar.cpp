/*
 * Sets the two trade bars apart: each supplies its panel table, the base class its panels must
 * have and the order of markets to fall back on, and the shared core does the rest. Each also
 * filters WM_KB_TRADE_CMD, passing on an order and its own settings code and answering other codes
 * with 1. The second bar also takes a host command for its shown panel. The tables are static, so
 * the references handed out stay valid.
 */
#include "keyboard/KBTradeBar.h"

#include "keyboard/KBTradeBase.h"

IMPLEMENT_DYNCREATE(CKBTradeBar, CKBTradeBarCore)
IMPLEMENT_DYNCREATE(CKBTradeBarS2, CKBTradeBarCore)

BEGIN_MESSAGE_MAP(CKBTradeBar, CKBTradeBarCore)
ON_MESSAGE(WM_KB_TRADE_CMD, CKBTradeBar::OnTradeCtxCommand)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CKBTradeBarS2, CKBTradeBarCore)
ON_MESSAGE(WM_KB_TRADE_CMD, CKBTradeBarS2::OnTradeCtxCommand)
END_MESSAGE_MAP()

const std::vector<KBPanelRow>& CKBTradeBar::PanelTable() const
{
    static const std::vector<KBPanelRow> rows{
        {"CKBTradeStock", 50243, NX_DEAL_STOCK},     {"CKBTradeFutures", 50244, NX_DEAL_FUTURE},
        {"CKBTradeFuturesM", 50245, NX_DEAL_FUTURE_M}, {"CKBTradeOption", 50246, NX_DEAL_OPTION},
        {"CKBTradeOptionM", 50247, NX_DEAL_OPTION_M}, {"CKBTradeStockHK", 50248, NX_DEAL_HK},
    };
    return rows;
}

CRuntimeClass* CKBTradeBar::PanelBaseClass() const { return RUNTIME_CLASS(CKBTradeBase); }

const std::vector<NX_DEAL>& CKBTradeBar::FallbackOrder() const
{
    static const std::vector<NX_DEAL> order{NX_DEAL_STOCK,  NX_DEAL_FUTURE,   NX_DEAL_FUTURE_M,
                                            NX_DEAL_OPTION, NX_DEAL_OPTION_M, NX_DEAL_HK};
    return order;
}

LRESULT CKBTradeBar::OnTradeCtxCommand(WPARAM wParam, LPARAM lParam)
{
    // The codes are negative and WPARAM is unsigned; the cast through INT_PTR turns the value back
    // into, say, -1 before the comparison.
    const int code = static_cast<int>(static_cast<INT_PTR>(wParam));
    if (code == KBC_ORDER || code == KBC_SETTINGS) return ForwardToNotify(wParam, lParam);
    return 1;
}

const std::vector<KBPanelRow>& CKBTradeBarS2::PanelTable() const
{
    static const std::vector<KBPanelRow> rows{{"CKBTradeStockS2", 50243, NX_DEAL_STOCK}};
    return rows;
}

CRuntimeClass* CKBTradeBarS2::PanelBaseClass() const { return RUNTIME_CLASS(CKBTradeBaseS2); }

const std::vector<NX_DEAL>& CKBTradeBarS2::FallbackOrder() const
{
    static const std::vector<NX_DEAL> order{NX_DEAL_STOCK,  NX_DEAL_FUTURE,   NX_DEAL_FUTURE_M, NX_DEAL_OPTION,
                                            NX_DEAL_OPTION_M, NX_DEAL_EMERGE, NX_DEAL_HK};
    return order;
}

LRESULT CKBTradeBarS2::OnTradeCtxCommand(WPARAM wParam, LPARAM lParam)
{
    const int code = static_cast<int>(static_cast<INT_PTR>(wParam));
    if (code == KBC_ORDER || code == KBC_SETTINGS_S2) return ForwardToNotify(wParam, lParam);
    if (code == KBC_HOST_S2) {
        // Without a shown panel of this bar's kind the host command does nothing, and the answer
        // is still 1.
        if (CKBTradePanel* panel = ActivePanel()) {
            if (lParam == 0) panel->FocusFirstField();
            if (lParam == 1) panel->ClearInput();
        }
    }
    return 1;
}
