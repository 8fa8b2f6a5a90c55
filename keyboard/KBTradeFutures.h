// The keyboard panels of the futures market. CKBTradeFutureBase holds what the
// futures panel and the futures-spread panel share: the account, type, price,
// condition and day-trade fields with their codes, the key of the chosen
// symbol and its quotes, the tip box, the move between fields, the checks of
// the account, price, condition and day trade, and the hand-over of an order
// to the keyboard bar. CKBTradeFutures is the panel of one futures contract
// (deal 1): account, type, B/S, product, month, lots, price, condition and
// day trade typed in one row. Type code "2" hands the form over to the spread
// panel (CKBTradeFuturesM, deal 6).
//
// The product and month items hold positions in the panel's own copies of
// the futures symbol tree's entries (markets/FuturesMonths.h), never the
// tree's records: the stock manager frees those when it rebuilds the tree,
// and a panel is not told.
#pragma once

#include "keyboard/KBTradeBase.h"
#include "keyboard/KBTradeCtrlCombo.h"
#include "keyboard/KBTradeCtrlText.h"
#include "keyboard/KBTradeFieldRules.h"
#include "keyboard/KBTradeInterface.h"

#include "markets/FuturesMonths.h"
#include "win/Map.h"

#include <vector>

class COrder;
class CStockKey;

class CKBTradeFutureBase : public CKBTradeBase, public CKBTradeInterface {
    DECLARE_DYNAMIC(CKBTradeFutureBase)
public:
    enum : UINT {
        IDF_ACCOUNT = 50245, IDF_TYPE = 50251, IDF_BS = 50252, IDF_PRODUCT = 50253, IDF_MONTH = 50254,
        IDF_VOLUME = 49193, IDF_PRICE = 50256, IDF_COND = 50257, IDF_DAYTRADE = 49028,
    };

    CKBTradeFutureBase();
    ~CKBTradeFutureBase() override;

    // ---- CKBTradeBase ----
    void OnDraw(CDC* pDC) override;
    void FocusFirstField() override { FocusField(IDF_TYPE); }
    int Order2UI_BSID(COrder*, int, DWORD) override { return 1; }
    void EnableDeal(LPCSTR lpszTSID, int a, int b) override;
    void OnOrder(char cBS) override;

    // ---- what each futures panel fills in ----
    virtual int InitFields();
    virtual int CreateFields() = 0;
    virtual void FillBackground(CDC* pDC);
    virtual void DrawExtra(CDC* pDC, const CRect& rc) { (void)pDC, (void)rc; }
    virtual void DrawCaptions(CDC* pDC, const CRect& rc);
    virtual void ClearPrice() = 0;
    virtual BOOL IsSupportAccType(int nAccType) { return nAccType == 0 || nAccType == 2 || nAccType == 4; }
    virtual void OnOrderKindChanged(CString strOld, CString strNew) = 0;
    virtual int FocusField(UINT nID);
    virtual int UI2Order(COrder* pOrder) = 0;

    // ---- CKBTradeInterface (the parts both panels share) ----
    BOOL OnFieldKey(UINT nID, UINT nVK) override;
    BOOL GetQuoteText(int nField, CString& strText) override;
    void OnFieldFocus(UINT nID, BOOL bActive) override;

    // ---- shared operations ----
    CString GetTypeText(const CString& strCode) const;
    void MoveFocus(UINT nID, BOOL bBackward, BOOL bWrap);
    void UpdateCondByPrice(const CString& strOld, const CString& strNew);
    void SetCondCodes(BOOL bMarket);
    void FillPriceItems(const CString& strSide) { KBFillPriceItems(m_pCtrlPrice, strSide); }
    void ResetDayTrade();
    NX_COND GetUiCond() const;
    NX_OFFSET GetUiOffset() const;
    int GetPriceKind() const { return m_pCtrlPrice ? m_pCtrlPrice->GetPriceType() : 0; }
    void FillAccountList(CKBTradeCtrlCombo* pField, const CString& strTSID, int bFill);
    BOOL SelectAccount(const CString& strAccID, CKBTradeCtrlCombo* pField);
    BOOL SelectCond(NX_COND eCond);
    BOOL SelectOffset(NX_OFFSET eOffset);

    // The fields the panels share and the ones each panel makes of its own kind.
    CKBTradeCtrlText* TypeField() const { return m_pCtrlType; }
    CKBTradeCtrlCombo* AccountField() const { return m_pCtrlAccount; }
    CKBTradeCtrlPrice* PriceField() const { return m_pCtrlPrice; }
    CKBTradeCtrlText* CondField() const { return m_pCtrlCond; }
    CKBTradeCtrlText* DayTradeField() const { return m_pCtrlDayTrade; }
    virtual CKBTradeCtrlText* BSField() const = 0;
    virtual CKBTradeCtrlTypedCombo* ProductField() const = 0;
    virtual CKBTradeCtrlTypedCombo* MonthField() const = 0;
    virtual CKBTradeCtrlText* VolumeField() const = 0;
    CStockKey* GetFuturesKey() const { return m_pFuturesKey; }
    // The copies behind the product items and the chosen product's month items.
    const std::vector<markets::FuturesProduct>& Products() const { return m_vecProducts; }
    const std::vector<markets::FuturesMonth>& Months() const { return m_vecMonths; }

protected:
    CKBTradeCtrlCombo* m_pCtrlAccount = nullptr;
    CKBTradeCtrlText* m_pCtrlType = nullptr;
    CKBTradeCtrlPrice* m_pCtrlPrice = nullptr;
    CKBTradeCtrlText* m_pCtrlCond = nullptr;
    CKBTradeCtrlText* m_pCtrlDayTrade = nullptr;
    CRect m_rcFields[9];
    CStockKey* m_pFuturesKey = nullptr;
    CMapStringToString m_mapTypeCode;
    CMapStringToString m_mapCondCode;
    CMapStringToString m_mapDayTradeCode;
    CMap<CString, LPCSTR, CString, LPCSTR> m_mapTypeText{10};
    CMap<CString, LPCSTR, NX_COND, NX_COND> m_mapCond{10};
    CMap<CString, LPCSTR, NX_OFFSET, NX_OFFSET> m_mapOffset{10};
    CKBAccountList m_accounts;
    std::vector<markets::FuturesProduct> m_vecProducts;
    std::vector<markets::FuturesMonth> m_vecMonths;

    // The change handlers act only on a value that really changed (trimmed, any case).
    static CString Trimmed(CString s);
    static bool Changed(const CString& strOld, const CString& strNew);
    // Invalidated and painted at once.
    static void Repaint(CWnd* pWnd);
    // The string id of the active field's code table (0: none).
    virtual UINT TipTextID() const;
    // Makes a field control of the given kind as a visible child with its id.
    template <class T>
    T* MakeField(UINT nID);
    // The forwarded keys (Left, Right, Enter) and the owner, set on a field.
    void PrepareField(CKBTradeCtrlText* pField, UINT nCaption);
    // A one-character field of the codes 1 and 2 shown as the texts given.
    void PrepareCodeField(CKBTradeCtrlText* pField, UINT nCaption, CMapStringToString& mapCode, LPCSTR lpszFirst,
                          LPCSTR lpszSecond);
    int SetupAccountField();
    int SetupTypeField();
    int SetupBSField(CKBTradeCtrlText* pField, CMapStringToString& mapCode, CMap<CString, LPCSTR, NX_BS, NX_BS>& mapBS);
    int SetupPriceField();
    int SetupCondField();
    int SetupDayTradeField();

    // The product item's copy, null without a valid choice.
    const markets::FuturesProduct* ChosenProduct() const;
    // The month item's copy for an item's data, null when it stands for none.
    const markets::FuturesMonth* MonthOfItem(DWORD dwData) const;
    // The product items from the tree (copies), none chosen.
    void FillProductItems(CKBTradeCtrlTypedCombo* pField);
    // The type field's word: the other panel's code hands the form over to it
    // (with that code, and the bar remembering it for the futures market);
    // any other value keeps this panel, and its own code names it.
    void HandOverOnType(const CString& strOld, const CString& strNew, LPCSTR lpszOtherCode, NX_DEAL eOther,
                        LPCSTR lpszOwnCode);
    // The key of the symbol the panel quotes from: replaced (and the old one deleted).
    void SetKey(CStockKey* pKey);

    // Order steps both panels take. Each returns 0 after showing its refusal.
    // The head of an order: deal, service, account, the type code the panel
    // takes, the side, trade and order type. bFutures: the futures panel's
    // way (account checks logged, the side's box owned by the main window).
    int OrderHead(COrder* pOrder, NX_DEAL eDeal, LPCSTR lpszType, NX_TT eTT, bool bFutures);
    int AccountToOrder(COrder* pOrder, bool bLog);
    int PriceToOrder(COrder* pOrder, NX_DEAL eDeal, bool bLog);
    int CondToOrder(COrder* pOrder, bool bPanelOwnsBox);
    // Shows a refusal, logs it under a tag when one is given, makes the field active; returns 0.
    int Refuse(const CString& strText, UINT nField, LPCSTR lpszTag, bool bPanelOwnsBox);
    int Refuse(UINT nText, UINT nField, LPCSTR lpszTag, bool bPanelOwnsBox);
    // Fills the lots and the price from an order (shared by both panels' Order2UI_default).
    int LotsFromOrder(COrder* pOrder);
    int PriceFromOrder(COrder* pOrder, DWORD dwFlags);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnDataNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class CKBTradeFutures : public CKBTradeFutureBase {
    DECLARE_DYNCREATE(CKBTradeFutures)
public:
    void ClearInput() override;
    int Order2UI_default(COrder* pOrder, int nArg, DWORD dwArg) override;
    int Order2UI_ID(COrder* pOrder, int nArg, DWORD dwArg) override;
    NX_BS GetUiBS() override;
    void LayoutFields() override;

    int CreateFields() override;
    int InitFields() override;
    void ClearPrice() override;
    void OnOrderKindChanged(CString strOld, CString strNew) override;
    int FocusField(UINT nID) override;
    int UI2Order(COrder* pOrder) override;

    void OnFieldChanged(UINT nID, CString strOld, CString strNew) override;
    BOOL OnSubFieldChanged(UINT, CString, CString) override { return TRUE; }

    BOOL SelectFuturesSymbol(const CString& strID);
    int SetFuturesSymbol(const CString& strID);

    CKBTradeCtrlText* BSField() const override { return m_pCtrlBS; }
    CKBTradeCtrlTypedCombo* ProductField() const override { return m_pCtrlProduct; }
    CKBTradeCtrlTypedCombo* MonthField() const override { return m_pCtrlMonth; }
    CKBTradeCtrlText* VolumeField() const override { return m_pCtrlVolume; }

protected:
    CKBTradeCtrlText* m_pCtrlBS = nullptr;
    CKBTradeCtrlTypedCombo* m_pCtrlProduct = nullptr;
    CKBTradeCtrlTypedCombo* m_pCtrlMonth = nullptr;
    CKBTradeCtrlText* m_pCtrlVolume = nullptr;
    CMapStringToString m_mapBSCode;
    CMap<CString, LPCSTR, NX_BS, NX_BS> m_mapBS{10};

    // The B/S field's table first, then the shared ones.
    UINT TipTextID() const override;

    // The B/S, product, month and lots fields, made, set up and emptied the
    // way each panel has them; PrepareLegFields is what both set up alike.
    virtual BOOL CreateLegFields();
    virtual BOOL SetupLegFields();
    virtual void ClearLegFields();
    void PrepareLegFields();
    // The field rectangles: the row of nine, nTall of them (from the third on) reaching y2.
    void LayoutRow(int nTallFirst, int nTallLast, int nTallBottom, int nTipTop);
    void OnBSChanged(const CString& strOld, const CString& strNew);
    void UpdateBSColor(NX_BS eBS);
    void OnProductChanged(const CString& strOld, const CString& strNew);
    void FillMonthList(int bFill);
    void OnMonthChanged(const CString& strOld, const CString& strNew);
    // The side of a B/S code through the side map; 'N' for none.
    NX_BS SideOfCode(const CString& strCode) const;
    // The shared part of FocusField: the month and condition pre-fills; FALSE for an id of no field.
    BOOL PrefillAndActivate(UINT nID);

};
