// CKBTradeBase: the base of the keyboard trade bar's market panels: seven
// command buttons (buy, sell, clear and four market switches), the hot keys
// (F1 buy, F12 sell, Ctrl+C clear, Ctrl+1..4 the markets) and the context menu.
// CKBTradeBaseS2: the base of the second layout's panel: five buttons driven by
// the keypad and the page keys (+ buy, - sell, Esc clear, PgUp/PgDn one tick).
#pragma once

#include "keyboard/KBTradePanel.h"

#include "xtp/XtpButton.h"

class CKBTradeBar;

class CKBTradeBase : public CKBTradePanel {
    DECLARE_DYNCREATE(CKBTradeBase)
public:
    BOOL OnHotKey(UINT nVK) override;
    void FocusActiveField() override;
    CKBTradeBar* GetTradeBar() const;
    void LayoutButtons() override;
    int IsMarketEnabled(int i) const { return m_bMarketEnable[i]; }

protected:
    CXTButton m_btnCmd[7];
    int m_bMarketEnable[4] = {1, 1, 1, 1};

    CRuntimeClass* BarClass() const override;
    BOOL CreateButtons() override;
    int MarketCount() const override { return 4; }
    NX_DEAL MarketDeal(int i) const override;
    UINT MarketButtonId(int i) const override;
    int* MarketFlags() override { return m_bMarketEnable; }

    // Item 50201: the price-to-order switch, saved at once with the rest of
    // the settings file (main accounts included).
    afx_msg void OnTogglePriceToOrder();
    void SendSettings(int nPage) override;
    DECLARE_MESSAGE_MAP()
};

class CKBTradeBarS2;

class CKBTradeBaseS2 : public CKBTradePanel {
    DECLARE_DYNCREATE(CKBTradeBaseS2)
public:
    BOOL OnHotKey(UINT nVK) override;
    void FocusActiveField() override;
    virtual void StepPrice(int nDirection) { (void)nDirection; }
    CKBTradeBarS2* GetTradeBar() const;
    void LayoutButtons() override;
    NX_DEAL MarketIdToDeal(UINT nID) const override;

protected:
    CXTButton m_btnCmd[5];
    int m_bMarketEnable[5] = {1, 1, 1, 1, 1};

    CRuntimeClass* BarClass() const override;
    BOOL CreateButtons() override;
    int MarketCount() const override { return 5; }
    NX_DEAL MarketDeal(int i) const override;
    UINT MarketButtonId(int i) const override;
    int* MarketFlags() override { return m_bMarketEnable; }

    afx_msg void OnStepUp() { StepPrice(0); }
    afx_msg void OnStepDown() { StepPrice(1); }
    // Item 50201 here only flips the switch; it is written with the settings.
    afx_msg void OnTogglePriceToOrder();
    void SendSettings(int nPage) override;
    DECLARE_MESSAGE_MAP()
};
