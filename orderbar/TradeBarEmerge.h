// CTradeBarEmerge: the order bar's context for emerging-board stocks (market 5,
// command 525, template 536). The user types a symbol code, chooses board lots
// or odd lots, a quantity, a price and a recommending broker; the base
// context's order road calls MakeOrder.
#pragma once

#include "orderbar/TradeBarCtxBase.h"

#include "rivu/RegularGrid.h"

class CTradeBarEmerge : public CTradeBarCtxBase {
    DECLARE_DYNCREATE(CTradeBarEmerge)
public:
    CTradeBarEmerge();
    ~CTradeBarEmerge() override;

    enum : UINT {
        IDC_NAME = 653, IDC_BROKER_LABEL = 654, IDC_UNIT = 671, IDC_BROKER = 673, IDC_FITPRICE = 720, IDC_FOLLOW = 739,
        IDC_INFO = 660, IDC_VOL_LABEL = 650,
    };

    // ---- the base's operations, as the emerging board does them ----
    void DoPropExchange(CXTPPropExchange* pPX) override;
    int MakeOrder(COrder* pOrder, int bCheck) override;
    void OnOrderSent(int nCode) override;
    void ResetInput() override;
    void FillQuoteGrid(int nReason) override;
    void PickSymbol() override;
    int SymbolChange(CString strSymbol) override;
    void CreateFonts() override;
    int SaveSwitchState() override { return m_nSwitchState; }
    int GetCurrentSymbol() override;
    int OnQuotePickSymbol(COrder* pOrder, int nFlag, int nParam) override;
    int OnQuotePickPrice(COrder* pOrder, int nFlag, int nParam) override;
    int OnQuotePickVolume(COrder* pOrder, int nFlag, int nParam) override;
    int SetBarMode(int nMode) override;
    int UpdateBucketButton(int bEnable) override;
    int AccAdd(AccInfo* pAcc, int bApplyShared) override;
    double GetTableValue(int nDirection, int nSteps, unsigned long userData, double value) override;
    int GetTableIndex(double value) override;
    // Prices are written with the symbol's decimals, quantities whole.
    int GetTableDecimals(unsigned long userData) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Loads the typed symbol: key, name, broker list, defaults.
    void LoadSymbol();
    // The quantity label, the unit lock and the volume picker for a unit
    // (item data 0 board lots, 1 odd lots) and a symbol.
    void ApplyUnit(int nUnitData, const CString& strID, int bApplyDefault);
    void RefillBrokers();
    void RefreshInfoGrid();
    int GetUnitData() const;  // the selected unit entry's data, 0 when none
    CString ResolveTyped(int nSymbolType) const;  // the symbol edit's text as a full id

    CColorCtrl<CFontCtrlEx<CStatic, 1, 13>> m_lblName;
    int m_nSwitchState = 9;
    int m_nFlags = 0;  // bit 0x02: the volume picker of layout 9
    CComboBox m_cbUnit;
    CXTButton m_btnFitPrice;
    CEdit m_editSymbol;
    CButton m_chkFollow;
    CRegularGrid m_gridInfo;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    afx_msg void OnChangeSymbol();
    afx_msg void OnKillFocusSymbol() {}
    afx_msg void OnSelchangeUnit();
    afx_msg void OnBtnOrderBox();
    afx_msg void OnBtnFitPrice();
    afx_msg LRESULT OnQuoteNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSelectNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    void SetupInfoGrid();
    void ClearBrokers();
    void ApplyFollowPrice();
    void ClearPrice();
    void NewVolPicker();
    void WriteLog(LPCSTR tag, const CString& text);
    int Fail(LPCSTR tag, UINT nMsg, const CString& strText, UINT nFocus);
};
