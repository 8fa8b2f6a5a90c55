// CKBTradeStockHK: the keyboard trade bar's panel for overseas stocks (the Hong
// Kong and US markets, deal 4). One row of eight typed fields (market,
// account, side code, settlement-currency code, stock code, quantity in
// shares, lot size and the symbol's currency, price) with a tip box under it
// that shows the code table of the side or currency field, or else the
// account's available balance. F1 buys and F12 sells: the key must agree with
// the side typed in the form.
//
// The overseas rules (code padding, lot and currency, order type by broker,
// the size rules, the lot-multiple rule, the quantity written into the order)
// are the markets' (markets/OverseasRules.h); the panel keeps how it shows them.
#pragma once

#include "keyboard/KBTradeBase.h"
#include "keyboard/KBTradeCtrlCombo.h"
#include "keyboard/KBTradeCtrlText.h"
#include "keyboard/KBTradeFieldRules.h"
#include "keyboard/KBTradeInterface.h"

#include "win/Map.h"

#include <memory>
#include <vector>

class CMarketInfo;
class CStockKey;
struct AccInfo;

class CKBTradeStockHK : public CKBTradeBase, public CKBTradeInterface {
    DECLARE_DYNCREATE(CKBTradeStockHK)
public:
    enum : UINT {
        IDF_MARKET = 50261, IDF_ACCOUNT = 50245, IDF_SIDE = 50251, IDF_CURRENCY = 50262,
        IDF_STOCK = 50263, IDF_VOLUME = 50255, IDF_LOTSIZE = 50264, IDF_PRICE = 50256,
    };

    CKBTradeStockHK();
    ~CKBTradeStockHK() override;

    // ---- the bar's operations ----
    void OnDraw(CDC* pDC) override;
    void ClearInput() override;
    void FocusFirstField() override;
    int Order2UI_default(COrder* pOrder, int nArg, DWORD dwFlags) override;
    int Order2UI_ID(COrder* pOrder, int nArg, DWORD dwFlags) override;
    int Order2UI_BSID(COrder* pOrder, int nArg, DWORD dwFlags) override;
    void EnableDeal(LPCSTR lpszTSID, int a, int b) override;
    NX_BS GetUiBS() override;
    void OnOrder(char cBS) override;
    void LayoutFields() override;

    // ---- the fields' owner ----
    void OnFieldChanged(UINT nID, CString strOld, CString strNew) override;
    BOOL OnSubFieldChanged(UINT nID, CString strOld, CString strNew) override;
    BOOL OnFieldKey(UINT nID, UINT nVK) override;
    BOOL GetQuoteText(int nField, CString& strText) override;
    void OnFieldFocus(UINT nID, BOOL bActive) override;

    // ---- the panel's own ----
    // Fills and checks the order: 1 when it may be sent; 0 after a refusal
    // (its message shown, the field at fault active) or a missing field.
    int UI2Order(COrder* pOrder);
    void FillMarketList(LPCSTR lpszTSID);
    void FillAccountList(LPCSTR lpszTSID, int bFill);
    int SelectAccount(const CString& strAccID);
    // The order's settlement currency of the currency code; -1 for no code.
    int GetSettleCurrency() const;
    // "1" when the user's default settlement currency is set, else "2".
    CString DefaultCurrencyCode() const;
    void ResetSettleCurrency();
    // The full id of the typed stock code in the chosen market (empty when none resolves).
    CString GetOrderSymbolID() const;
    CString GetMarketID() const;
    const CMarketInfo* GetSelectedMarket() const;
    // The decimals of the symbol's prices in the chosen market, by the rule
    // of every overseas face.
    int PriceDecimals() const;
    // The first market item of that trade type (0 counts as 100); -1 when the list has none.
    int MarketItemOfTT(int nTT) const;
    AccInfo* GetSelectedAccount() const;
    int SetStockKey(const CString& strID);
    void RefreshCurrencyLot();
    int FocusField(UINT nID);
    int MoveFocus(UINT nID, BOOL bBackward, BOOL bWrap);
    CString GetBalanceText() const { return m_strBalance; }
    // The tip text the box shows now.
    CString GetTipText() const;
    CStockKey* GetStockKey() const { return m_pStockKey; }

    CKBTradeCtrlCombo* m_pCtrlMarket = nullptr;
    CKBTradeCtrlCombo* m_pCtrlAccount = nullptr;
    CKBTradeCtrlText* m_pCtrlTradeType = nullptr;
    CKBTradeCtrlText* m_pCtrlCurrency = nullptr;
    CKBTradeCtrlText* m_pCtrlStockID = nullptr;
    CKBTradeCtrlText* m_pCtrlVolume = nullptr;
    CKBTradeCtrlText* m_pCtrlLotSize = nullptr;
    CKBTradeCtrlPrice* m_pCtrlPrice = nullptr;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTradeResult(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    int CreateFields();
    int InitFields();
    void OnBSChanged(const CString& strOld, const CString& strNew);
    void UpdateBSColor(NX_BS eBS);
    void OnMarketChanged(const CString& strOld, const CString& strNew);
    void OnStockCodeChanged(const CString& strOld, const CString& strNew);
    void ClearField(CKBTradeCtrlText* pField);
    void ClearPriceField();
    CString LotText() const;
    CString PriceCaption() const;
    CString CurrencyCode() const;
    int Refuse(const CString& strText, const char* lpszTag, const CString& strLog, bool bPanelOwner, UINT nField);

    CStockKey* m_pStockKey = nullptr;
    CMapStringToString m_mapTradeTypeCode;
    CMapStringToString m_mapCurrencyCode;
    CMap<CString, LPCSTR, NX_BS, NX_BS> m_mapBS;
    CMap<CString, LPCSTR, int, int> m_mapCurrency;
    CString m_strBalance;
    CString m_strPriceCurrency;  // the chosen stock's currency by the service's name, empty without one
    // The market items' records (the panel's copies), by item data, and the
    // accounts, held by id: the trade service's records are looked up when
    // an order is made, so that reading the accounts again leaves nothing
    // pointing at records that are gone.
    std::vector<std::unique_ptr<CMarketInfo>> m_arrMarket;
    CKBAccountList m_accounts;
};
