// CKBTradeOption: the keyboard panel for Taiwan options. One row of eleven
// typed fields (account, strategy type, B/S, C/P, product, month, strike,
// lots, price, condition, position) and a tip box with the code table of the
// active field. The option is chosen by product, month, strike and call or put
// from the stock manager's options tree; F1 or F12 hands one order to the bar.
// A strategy code 2 to 6 typed into the type field hands the form over to the
// option-strategy panel (CKBTradeOptionM), which derives from this class.
//
// The product, month and strike lists hold ids and texts, never pointers into
// the tree: the tree is rebuilt (and its records freed) whenever the data
// service renews the product list, and the panel finds its records again by
// id when it needs them. The chosen option and its underlying are pooled stock
// keys, one use each, so that another panel holding the same option keeps its
// key when this one lets go of it.
#pragma once

#include "keyboard/KBTradeBase.h"
#include "keyboard/KBTradeCtrlCombo.h"
#include "keyboard/KBTradeFieldRules.h"
#include "keyboard/KBTradeInterface.h"

#include "win/Map.h"

#include <vector>

class CStockKey;
class CStrikeMonth;
class COptSymbolList;
class CSymbolInfoFutOpt;
struct AccInfo;

class CKBTradeOption : public CKBTradeBase, public CKBTradeInterface {
    DECLARE_DYNCREATE(CKBTradeOption)
public:
    enum : UINT {
        IDF_ACCOUNT = 50245,
        IDF_TYPE = 50251,
        IDF_BS = 50252,
        IDF_PRODUCT = 50253,
        IDF_MONTH = 50254,
        IDF_PRICE = 50256,
        IDF_COND = 50257,
        IDF_STRIKE = 50258,
        IDF_CALLPUT = 50259,
        IDF_OFFSET = 50260,
        IDF_VOLUME = 49193,
    };

    CKBTradeOption();
    ~CKBTradeOption() override;

    // ---- the base's slots ----
    void OnDraw(CDC* pDC) override;
    void ClearInput() override;
    void FocusFirstField() override;
    int Order2UI_default(COrder* pOrder, int nArg, DWORD dwFlags) override;
    int Order2UI_ID(COrder* pOrder, int nArg, DWORD dwFlags) override;
    int Order2UI_BSID(COrder* pOrder, int nArg, DWORD dwFlags) override;
    void EnableDeal(LPCSTR lpszTSID, int bEnable, int nThird) override;
    NX_BS GetUiBS() override;
    void OnOrder(char cBS) override;
    void LayoutFields() override;

    // ---- this panel's own slots ----
    virtual void InitTypeField();
    virtual void ClearBS();
    virtual void ClearCallPut();
    virtual void ClearProduct();
    virtual void ClearMonth();
    virtual void ClearStrike();
    virtual void ClearVolume();
    virtual void ClearPrice();
    virtual void ClearCond();
    virtual void ResetOffset();
    virtual BOOL IsSupportAccType(int nAccType);
    virtual int UI2Order(COrder* pOrder);
    virtual void FillProductList();
    virtual void FillMonthList(int bFill);
    virtual void FillStrikeList(int bFill);
    virtual void RedrawCallPut();
    virtual void RedrawProduct();
    virtual void RedrawMonth();
    virtual void RedrawStrike();
    virtual void RedrawPrice();
    virtual void OnTypeChanged(CString strOld, CString strNew);
    virtual void OnBSChanged(CString strOld, CString strNew);
    virtual void OnCallPutChanged(CString strOld, CString strNew);
    virtual void OnProductChanged(CString strOld, CString strNew);
    virtual void OnMonthChanged(CString strOld, CString strNew);
    virtual void OnStrikeChanged(CString strOld, CString strNew);
    virtual void UpdateCondByPrice(CString strOld, CString strNew);
    virtual void OnVolumeChanged(CString strOld, CString strNew);
    virtual int CreateFields();
    virtual void InitPriceField();
    virtual void InitCondField();
    virtual void FillBackground(CDC* pDC);
    virtual void DrawExtra(CDC* pDC, const CRect& rc);
    virtual void DrawCaptions(CDC* pDC, const CRect& rc);
    virtual int FindSelectedSymbol();
    virtual void ReleaseStockKey();
    virtual void UpdateBSColor();

    // ---- CKBTradeInterface ----
    void OnFieldChanged(UINT nID, CString strOld, CString strNew) override;
    BOOL OnSubFieldChanged(UINT nID, CString strOld, CString strNew) override;
    BOOL OnFieldKey(UINT nID, UINT nVK) override;
    BOOL GetQuoteText(int nField, CString& strText) override;
    void OnFieldFocus(UINT nID, BOOL bActive) override;

    // ---- shared with the strategy panel ----
    CString GetTypeText(const CString& strCode) const;
    int FocusField(UINT nID);
    void MoveFocus(UINT nID, BOOL bBackward, BOOL bWrap);
    int SetOptionSymbol(const CString& strID);
    void SubscribeTarget();
    NX_COND GetUiCond() const;
    NX_OFFSET GetUiOffset() const;
    int FillAccountList(CKBTradeCtrlCombo* pField, LPCSTR lpszTSID, int bFill);
    int SetOrderAccount(COrder* pOrder);
    int SelectSymbol(const CSymbolInfoFutOpt* pRecord);
    int SelectProduct(const CString& strProductId);
    int SelectMonth(int nYear, int nMonth);
    int SelectStrike(const CString& strStrike);
    int SelectCallPut(const CString& strSymbolID);
    int SelectAccount(const CString& strAccID, CKBTradeCtrlCombo* pField);
    int SelectCond(NX_COND eCond);
    int SelectOffset(NX_OFFSET eOffset);

    // What the chosen items stand for, found again in the tree as it stands.
    CStrikeMonth* GetChosenProduct() const;
    COptSymbolList* GetMonthOfItem(DWORD dwItem) const;
    COptSymbolList* GetChosenMonth() const;

    CStockKey* GetOptionKey() const { return m_pOptionKey; }
    CStockKey* GetTargetKey() const { return m_pTargetKey; }
    CKBTradeCtrlCombo* AccountField() const { return m_pCtrlAccount; }
    CKBTradeCtrlText* TypeField() const { return m_pCtrlType; }
    CKBTradeCtrlText* BSField() const { return m_pCtrlBS; }
    CKBTradeCtrlTypedCombo* CallPutField() const { return m_pCtrlCallPut; }
    CKBTradeCtrlTypedCombo* ProductField() const { return m_pCtrlProduct; }
    CKBTradeCtrlTypedCombo* MonthField() const { return m_pCtrlMonth; }
    CKBTradeCtrlTypedCombo* StrikeField() const { return m_pCtrlStrike; }
    CKBTradeCtrlText* VolumeField() const { return m_pCtrlVolume; }
    CKBTradeCtrlPrice* PriceField() const { return m_pCtrlPrice; }
    CKBTradeCtrlText* CondField() const { return m_pCtrlCond; }
    CKBTradeCtrlText* OffsetField() const { return m_pCtrlOffset; }

protected:
    CKBTradeCtrlCombo* m_pCtrlAccount = nullptr;
    CKBTradeCtrlText* m_pCtrlType = nullptr;
    CKBTradeCtrlText* m_pCtrlBS = nullptr;
    CKBTradeCtrlTypedCombo* m_pCtrlProduct = nullptr;
    CKBTradeCtrlTypedCombo* m_pCtrlMonth = nullptr;
    CKBTradeCtrlTypedCombo* m_pCtrlStrike = nullptr;
    CKBTradeCtrlTypedCombo* m_pCtrlCallPut = nullptr;
    CKBTradeCtrlText* m_pCtrlVolume = nullptr;
    CKBTradeCtrlPrice* m_pCtrlPrice = nullptr;
    CKBTradeCtrlText* m_pCtrlCond = nullptr;
    CKBTradeCtrlText* m_pCtrlOffset = nullptr;
    CRect m_rcFields[11];
    CStockKey* m_pOptionKey = nullptr;
    CStockKey* m_pTargetKey = nullptr;

    CMapStringToString m_mapTypeCode;
    CMapStringToString m_mapBSCode;
    CMapStringToString m_mapCondCode;
    CMapStringToString m_mapOffsetCode;
    CMap<CString, LPCTSTR, CString, LPCTSTR> m_mapTypeText;
    CMap<CString, LPCTSTR, NX_BS, NX_BS> m_mapBS;
    CMap<CString, LPCTSTR, NX_COND, NX_COND> m_mapCond;
    CMap<CString, LPCTSTR, NX_OFFSET, NX_OFFSET> m_mapOffset;

    // What the list items stand for: a product item's value is its index in
    // m_vecProductIds, a month item's its index in m_vecMonths, a strike
    // item's the list position of the strike's first record (found again by
    // the strike's text); the accounts are listed by id in m_accounts.
    struct MonthRef {
        CString strProduct;
        int nYear = 0;
        int nMonth = 0;
    };
    std::vector<CString> m_vecProductIds;
    std::vector<MonthRef> m_vecMonths;
    CKBAccountList m_accounts;

    // The control of one field, created by CreateFields; the strategy panel
    // makes two-part controls for its leg fields.
    virtual CKBTradeCtrlText* NewFieldControl(UINT nID);
    // The field's bottom edge; the strategy panel's two-part fields are taller.
    virtual int FieldBottom(int nTab) const;
    virtual int TipTop() const { return 53; }
    // The tip of the condition field: IOC and FOK for a market price, else ROD, IOC and FOK.
    virtual UINT CondTipId() const;
    int InitFields();
    // Fills a month field's items from a product (remembering its text).
    void FillMonthItems(CKBTradeCtrlTypedCombo* pField, const CStrikeMonth* pProduct);
    // The price field takes digits and one point, at most 8 characters.
    void SetupPriceTyping();
    // Refills the condition codes for a market price (IOC, FOK) or any other (ROD, IOC, FOK).
    void SetCondCodes(BOOL bMarket);
    void SetupCodeField(CKBTradeCtrlText* pField, UINT nCaption, const char* lpszCaption, UINT nFirst, UINT nLast,
                        int nMaxLen);
    CString PriceItemText(UINT nID) const;
    // A key of the pool for an id (one use), with its data, quote and ticks loaded.
    static CStockKey* TakePooledKey(const CString& strID, int nTickID);
    static void ReturnPooledKey(CStockKey*& pKey);
    // A failed check: the message, the field made active, 0.
    int Refuse(UINT nMsg, CWnd* pOwner, UINT nField);
    int Refuse(const CString& strMsg, CWnd* pOwner, UINT nField);
    // The lots into the order in its volume unit, checked; 0 after the refusal.
    int CheckLots(COrder* pOrder, CStockKey* pKey);
    // The symbol id an order carries for a key.
    static CString OrderSymbolOf(CStockKey* pKey);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
