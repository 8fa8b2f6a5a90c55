// CKBTradeBar: the exported keyboard trade bar, one panel per market (stocks,
// futures, futures spreads, options, option strategies, overseas stocks), of
// which one is shown and takes the keys. CKBTradeBarS2: the second bar, which
// holds the second-layout stock panel only.
#pragma once

#include "keyboard/KBTradeBarCore.h"

class CKBTradeBar : public CKBTradeBarCore {
    DECLARE_DYNCREATE(CKBTradeBar)
public:
    CKBTradeBar() : CKBTradeBar(NX_DEAL_NONE) {}
    explicit CKBTradeBar(NX_DEAL eDeal) : CKBTradeBarCore(eDeal) {}

protected:
    const std::vector<KBPanelRow>& PanelTable() const override;
    CRuntimeClass* PanelBaseClass() const override;
    const std::vector<NX_DEAL>& FallbackOrder() const override;

    // -1 (one order) and -19 (a settings page) go on to the notify window.
    afx_msg LRESULT OnTradeCtxCommand(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class CKBTradeBarS2 : public CKBTradeBarCore {
    DECLARE_DYNCREATE(CKBTradeBarS2)
public:
    CKBTradeBarS2() : CKBTradeBarS2(NX_DEAL_NONE) {}
    explicit CKBTradeBarS2(NX_DEAL eDeal) : CKBTradeBarCore(eDeal) {}

protected:
    const std::vector<KBPanelRow>& PanelTable() const override;
    CRuntimeClass* PanelBaseClass() const override;
    const std::vector<NX_DEAL>& FallbackOrder() const override;

    // -1 and -29 go on to the notify window; -30 from the host focuses (0) or
    // clears (1) the shown panel.
    afx_msg LRESULT OnTradeCtxCommand(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
