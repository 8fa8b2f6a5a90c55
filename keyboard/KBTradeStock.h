// CKBTradeStock: the keyboard trade bar's panel for Taiwan-listed stocks. One
// row of six typed fields (session, account, trade type, stock code,
// quantity, price) with a tip box under it that lists the codes of the active
// field. A one-letter session code and a one-digit trade-type code (which
// fixes side and cash, margin or short sale) are typed with the stock code,
// the quantity in lots and a price; F1 or F12 hands one COrder to the bar,
// which passes it to the host. The panel never sends on Enter, and keeps its
// fields after an order went up.
#pragma once

#include "keyboard/KBTradeFieldRules.h"
#include "keyboard/KBStockKey.h"
#include "keyboard/KBTradeBase.h"
#include "keyboard/KBTradeCtrlCombo.h"
#include "keyboard/KBTradeInterface.h"

#include "win/Map.h"

class CKBTradeStock : public CKBTradeBase, public CKBTradeInterface {
    DECLARE_DYNCREATE(CKBTradeStock)
public:
    enum : UINT {
        IDC_SESSION = 50286,
        IDC_ACCOUNT = 50245,
        IDC_TRADETYPE = 50251,
        IDC_STOCKID = 50263,
        IDC_VOLUME = 50255,
        IDC_PRICE = 50256,
    };

    CKBTradeStock();
    ~CKBTradeStock() override;

    // CKBTradeBase
    void OnDraw(CDC* pDC) override;
    void ClearInput() override;
    void FocusFirstField() override;
    int Order2UI_default(COrder* pOrder, int nArg, DWORD dwFlags) override;
    int Order2UI_ID(COrder* pOrder, int nArg, DWORD dwFlags) override;
    int Order2UI_BSID(COrder* pOrder, int nArg, DWORD dwFlags) override;
    void EnableDeal(LPCSTR lpszTSID, int nFill, int nThird) override;
    NX_BS GetUiBS() override;
    void OnOrder(char cBS) override;
    void LayoutFields() override;
    virtual BOOL IsSupportAccType(int nAccType) const;

    // CKBTradeInterface
    void OnFieldChanged(UINT nID, CString strOld, CString strNew) override;
    BOOL OnSubFieldChanged(UINT nID, CString strOld, CString strNew) override;
    BOOL OnFieldKey(UINT nID, UINT nVK) override;
    BOOL GetQuoteText(int nField, CString& strText) override;
    void OnFieldFocus(UINT nID, BOOL bActive) override;

    // Fills and checks an order; 0 after the failure was shown.
    int UI2Order(COrder* pOrder);
    NX_TT GetUiTT() const;
    NX_OT GetUiOT() const;
    static CString GetSessionText(const CString& strCode);
    int FocusField(UINT nID);
    int MoveFocus(UINT nID, BOOL bBackward, BOOL bWrap);
    CStockKey* GetStockKey() const { return m_key.Get(); }
    const CRect& FieldRect(int i) const { return m_rcFields[i]; }

    CKBTradeCtrlText* m_pCtrlSession = nullptr;
    CKBTradeCtrlText* m_pCtrlTradeType = nullptr;
    CKBTradeCtrlCombo* m_pCtrlAccount = nullptr;
    CKBTradeCtrlText* m_pCtrlStockID = nullptr;
    CKBTradeCtrlText* m_pCtrlVolume = nullptr;
    CKBTradeCtrlPrice* m_pCtrlPrice = nullptr;

protected:
    CRect m_rcFields[6];
    CMapStringToString m_mapSessionCode{10};
    CMapStringToString m_mapTradeTypeCode{10};
    CKBAccountList m_accounts;
    CKBStockKey m_key;

    int CreateFields();
    int InitFields();
    void FillPriceItems(const CString& strCode);
    void ClearPriceAndVolume();
    BOOL OnSessionKey(UINT nVK);
    void OnSessionChanged();
    void OnStockCodeChanged(const CString& strNew);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
