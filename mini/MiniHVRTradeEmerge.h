// CMiniHVRTradeEmerge: the compact order window for emerging-board stocks
// (TRADE_TYPE 5, template 50635). The user types a stock code (or picks one
// in the search), chooses board lots or odd lots, a side, a quantity, a price
// and optionally a recommending broker, and sends: the window builds one
// limit order of deal type 5 and trade type 9, checks it and hands it to its
// notify window with -1. The quantity counts lots or shares; the order
// carries shares.
#pragma once

#include "mini/MiniHVRForm.h"

#include "rivu/RegularGrid.h"

class CMiniHVRTradeEmerge : public CMiniHVRForm {
    DECLARE_DYNCREATE(CMiniHVRTradeEmerge)
public:
    CMiniHVRTradeEmerge();
    CMiniHVRTradeEmerge(UINT nIDTemplate, CWnd* pParentWnd);
    ~CMiniHVRTradeEmerge() override;

    enum : UINT {
        IDC_QTY_CAPTION = 650, IDC_LOT_GROUP = 653, IDC_BROKER_LABEL = 654, IDC_BROKER = 673,
        IDC_BOARD_LOT = 743, IDC_ODD_LOT = 744, IDC_SEARCH = 740, IDC_CURRENT = 746,
        IDC_QUOTA = 780, IDC_UNIT = 660,
    };

    // ---- the base's slots ----
    int SyncMyID() override;
    int Order2UI_default(COrder* pOrder, DWORD dwFlags) override;
    int Order2UI_ID(COrder* pOrder, DWORD dwFlags) override;
    double GetTableValue(int nDirection, int nSteps, unsigned long userData, double value) override;
    BOOL IsSupportAccType(int nAccType) override { return nAccType == 0 || nAccType == 1 || nAccType == 4; }

    // ---- the window's own ----
    void ResetInput(int nMode) override;
    int NotifyProductChange() override;
    int UI2Order(COrder* pOrder) override;

    void OnSymbolChange();
    int KeyProduct(const CString& strFullID);
    void LoadBrokers();
    void FillBrokerList();
    void SelectBroker();
    void RefillBrokerCombo();
    void SetLotKind(int nKind);  // 0 board lots, 1 odd lots
    int GetLotKind() const;      // 0 while the board-lot button is checked
    void UpdateQtyCaption(const CString& strID);
    void UpdateUnitGrid();
    void RefreshPrice();
    void ResetForProduct();
    void OnBtnProduct();
    void OnBtnCurrent();
    void OnBtnQuota();
    // The typed code (trimmed) and the order's id and name for it: its full id
    // and trading name, or the code padded to four characters for both.
    CString GetTypedCode() const;
    void OrderSymbol(const CString& strCode, CString& strID, CString& strName) const;

    CEdit m_editSymbol;
    CXTButton m_btnLot[2];  // 743 board lots, 744 odd lots
    CComboBox m_cbBroker;
    CRegularGrid m_gridUnit;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL TranslateFormKeys(MSG* pMsg) override;
    void InitUnitGrid();
    void SetSymbolText(const CString& strText);
    void ClearBrokers();

    afx_msg void OnChangeSymbol() { OnSymbolChange(); }
    afx_msg void OnKillFocusSymbol() {}
    afx_msg void OnBrokerChange();
    afx_msg void OnBtnBoardLot();
    afx_msg void OnBtnOddLot();
    afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelectNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSubPanelNotify(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
