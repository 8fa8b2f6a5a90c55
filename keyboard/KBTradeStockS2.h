// CKBTradeStockS2: the listed-stock panel of the second keyboard layout, the
// one panel of CKBTradeBarS2. One row of seven typed fields (account, stock,
// session, trade kind, condition, quantity, price), a hint strip under it
// with the codes of the active field, and a one-row grid with the stock's
// day-trade permission, the account's margin and short quotas, its marks, the
// day-trade quantity and the limit prices. Keypad + buys, keypad - sells,
// Esc clears, PgUp and PgDn move the price a tick. Unlike the other panels it
// submits its orders itself through the deal manager, and clears what the
// user's settings say after an accepted send.
//
// The grid's answers come from general queries through the trade center; a
// reply is shown only while it is the latest of its kind and for the stock in
// the field: a stale or foreign reply leaves the grid as it is.
#pragma once

#include "keyboard/KBTradeFieldRules.h"
#include "keyboard/KBStockKey.h"
#include "keyboard/KBTradeBase.h"
#include "keyboard/KBTradeCtrlCombo.h"
#include "keyboard/KBTradeInterface.h"

#include "win/Map.h"

#include <memory>

class CRegularGrid;
class CTradePriceSetting;

class CKBTradeStockS2 : public CKBTradeBaseS2, public CKBTradeInterface {
    DECLARE_DYNCREATE(CKBTradeStockS2)
public:
    enum : UINT {
        IDC_SESSION = 50286,
        IDC_TRADEKIND = 50251,
        IDC_COND = 50257,
        IDC_ACCOUNT = 51140,
        IDC_STOCK = 51141,
        IDC_VOLUME = 51142,
        IDC_PRICE = 51139,
        IDC_GRID = 950,
    };
    // The host's settings notice: lParam the new CTradePriceSetting.
    static constexpr int kSettingsChanged = -31;

    CKBTradeStockS2();
    ~CKBTradeStockS2() override;

    // CKBTradeBaseS2
    void OnDraw(CDC* pDC) override;
    void ClearInput() override;
    void FocusFirstField() override;
    int Order2UI_default(COrder* pOrder, int nArg, DWORD dwFlags) override;
    int Order2UI_ID(COrder* pOrder, int nArg, DWORD dwFlags) override;
    int Order2UI_BSID(COrder* pOrder, int nArg, DWORD dwFlags) override;
    void EnableDeal(LPCSTR lpszTSID, int nFill, int nThird) override;
    NX_BS GetUiBS() override;
    void OnOrder(char cBS) override;
    void StepPrice(int nDirection) override;
    void LayoutFields() override;
    virtual BOOL IsSupportAccType(int nAccType) const;

    // CKBTradeInterface
    void OnFieldChanged(UINT nID, CString strOld, CString strNew) override;
    BOOL OnSubFieldChanged(UINT nID, CString strOld, CString strNew) override;
    BOOL OnFieldKey(UINT nID, UINT nVK) override;
    BOOL GetQuoteText(int nField, CString& strText) override;
    void OnFieldFocus(UINT nID, BOOL bActive) override;

    int UI2Order(COrder* pOrder);
    NX_TT GetTradeType() const;
    NX_OT GetOrderType() const;
    NX_COND GetCondition() const;
    static CString GetSessionName(const CString& strCode);
    int FocusField(UINT nID);
    int MoveFocus(UINT nID, BOOL bBackward, BOOL bWrap);
    int IsAccount98Selected() const;
    CStockKey* GetStockKey() const { return m_key.Get(); }
    CRegularGrid* GetGrid() const { return m_pGrid.get(); }
    const CRect& CellRect(int i) const { return m_rcCells[i]; }
    // The hint of the active field, as the strip shows it.
    CString HintText() const;

    // The queries and the grid.
    void QueryQuota();
    void QueryDayTrade();
    void QueryQuantity(const CString& strSymbolID);
    void ShowQuotaResult(const CString& strReply);
    void ShowDayTradeResult(const CString& strReply);
    void ClearInfoGrid();
    void RefreshLimitPrices();
    int PendingQuota() const { return m_nQuotaSeq; }
    int PendingDayTrade() const { return m_nDayTradeSeq; }

    CKBTradeCtrlText* m_pCtrlSession = nullptr;
    CKBTradeCtrlTextSTkDeal* m_pCtrlTradeKind = nullptr;
    CKBTradeCtrlText* m_pCtrlCond = nullptr;
    CKBTradeCtrlCombo* m_pCtrlAccount = nullptr;
    CKBTradeCtrlTextHor* m_pCtrlStock = nullptr;
    CKBTradeCtrlText* m_pCtrlVolume = nullptr;
    CKBTradeCtrlPrice* m_pCtrlPrice = nullptr;

protected:
    std::unique_ptr<CRegularGrid> m_pGrid;
    CRect m_rcCells[7];
    CMapStringToString m_mapSessionCode{10};
    CMapStringToString m_mapTradeKindCode{10};
    CMapStringToString m_mapCondCode{10};
    CKBAccountList m_accounts;
    CKBStockKey m_key;
    int m_nQuantitySeq = -1;
    int m_nQuotaSeq = -1;
    int m_nDayTradeSeq = -1;
    CStringArray m_arrQuantity;
    int m_bLimitPending = 0;
    CString m_strQuotaReply;
    CString m_strDayTradeReply;

    int CreateFields();
    int InitFields();
    BOOL CreateInfoGrid();
    void SetupTradeKindField();
    void SetupConditionField();
    void RefreshPriceItems(const CString& strCode);
    void RefreshCondition(const CString& strOld, const CString& strNew);
    void OnAccountChanged(int bForce);
    void OnTradeKindChanged(CString strOld, CString strNew);
    void OnSessionChanged(const CString& strOld, const CString& strNew);
    void OnStockChanged(const CString& strNew);
    BOOL OnSessionKey(UINT nVK);
    BOOL OnPriceKey(UINT nVK);
    void ClearAfterSend();
    void SetGridCell(int nCol, const CString& strText);
    const AccInfo* SelectedAccount() const { return m_accounts.Chosen(m_pCtrlAccount); }
    static BOOL IsSimTrading();
    // The borrow-sell setting the panel is laid out with: the deal manager's
    // at creation, then the one each settings notice brings.
    int ShowBorrowSell() const { return m_nBorrowSell; }
    int m_nBorrowSell = 0;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnQueryResult(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnTradeCommand(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
