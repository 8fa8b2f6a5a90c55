// CMiniHVRForm: what the futures, futures-spread and emerging-board compact
// windows share on top of CMiniTradeBase: the quantity and price fields
// (CSelectEdit) and the account list (CTradeBarAgent), the owned instrument
// key, the order-option record, the send button whose look follows the side,
// the side buttons and the product label, the 16-pixel font of the edits, the
// broker's send-button width, the form painted in the side's colour, the
// registrations with the deal and stock managers, the refusal of an order
// (log line, message box, focus) and the send itself: the order is built by
// the window's UI2Order, handed to the notify window with -1 and, when taken,
// the form is cleared with mode 2.
#pragma once

#include "mini/MiniTradeBase.h"
#include "mini/MiniTradeInfo.h"

#include "markets/OptionMStatic.h"
#include "markets/SelectEdit.h"
#include "markets/TradeBarAgent.h"
#include "orderbar/TwoStateBtn.h"
#include "win/Controls.h"
#include "xtp/XtpButton.h"

class CMiniHVRForm : public CMiniTradeBase, public CSelectEdit, public CTradeBarAgent {
    DECLARE_DYNAMIC(CMiniHVRForm)
public:
    CMiniHVRForm(UINT nIDTemplate, CWnd* pParentWnd);
    ~CMiniHVRForm() override;

    // ---- the base's slots, as these windows answer them ----
    void EnableDeal(CString strTSID, int bFill) override;
    CStockKey* GetStockKey(int nLeg) override;  // the instrument for leg 0, null otherwise
    int AccountChange(AccInfo* pAcc) override;
    NX_BS GetBuySell() override;
    // The side buttons, the send button's colours, the label's colour, a repaint.
    void SetBuySell(NX_BS eBS) override;
    int m_ctrlSelQGetValueTextIsEmpty() override;
    void m_ctrlSelQSetValue(double value) override;
    void m_ctrlSelQSetValueText(LPCSTR text) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Prices with the instrument's decimals, quantities whole.
    int GetTableDecimals(unsigned long userData) override;
    int GetTableIndex(double) override { return 0; }

    // ---- the windows' own operations ----
    virtual void ResetInput(int nMode) = 0;
    virtual int NotifyProductChange() = 0;
    // Fills and checks the order: 1 when it may be sent, 0 after a refusal was shown.
    virtual int UI2Order(COrder* pOrder) = 0;
    void OnBtnOrder();

    // The selected account's record, null without one.
    AccInfo* GetSelectedAccount() const;
    // The account fields of an order from the selected account (the SSID too with bSSID).
    void FillAccountFields(COrder* pOrder, int bSSID) const;
    // The three account checks of an order build, each with the where-text of
    // its log line; 1 when an account with a record is selected.
    int CheckAccount(COrder* pOrder, LPCSTR whereNone, LPCSTR whereSel, LPCSTR whereInfo);
    // A refused order: logged under where and tag (no line without a tag), shown
    // in the window's error box, the field made active (0: none); returns 0.
    int Refuse(LPCSTR where, LPCSTR tag, const CString& strText, UINT nFocus);
    // The typed quantity and price by the rule every order form shares: 1 when
    // sound or empty (an empty field is the window's own check), else refused
    // under the tag with the rule's message.
    int CheckTypedVolume(LPCSTR where);
    int CheckTypedPrice(LPCSTR where, NX_DEAL eDeal);
    // The typed quantity as the rule reads the field's text (0 for an empty
    // field or a text it refuses, which CheckTypedVolume answers), and that
    // quantity cut to a whole number that an order can hold (0 for one out of
    // its range).
    double TypedVolume() const;
    int32_t VolumeValue() const;
    static int BrokerType();
    // The key's symbol id (form 0); empty without a key.
    static CString KeyId(const CStockKey* pKey);
    // The mark of an order from a quote window's symbol sync: true (or 1) in its fourth value slot.
    static bool IsSyncOrder(const COrder& order);
    // The user's clear-after-send word of the window's deal, and the trade service's TradeBarClearType.
    int ClearType() const;
    int TradeBarClearType() const;
    // The spin step of a select control (userData) by the deal's table: the
    // window's key, side 'B' and the trade type word of the table.
    double TableValue(NX_DEAL eDeal, int nTT, int nDirection, int nSteps, unsigned long userData, double value);

    CStockKey* m_pKey = nullptr;  // the instrument, owned
    CMiniTradeInfo m_info;        // the order options
    CComboBox m_cbAccount;
    CVXTwoStateBtn m_btnBuy, m_btnSell;
    CXTButton m_btnSend;
    COptionMStatic m_lblProduct;  // 651
    CButton m_chkFollow;          // 739, hidden: the price follows the quotes while checked
    CFont m_fontEdit;
    CFont m_fontSend;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Esc and Enter; Enter walks the quantity and the price field.
    virtual BOOL TranslateFormKeys(MSG* pMsg);
    // The product labels take the side's colour.
    virtual void ShowSideColor(NX_BS eBS);
    // A side button was pressed (after SetBuySell).
    virtual void OnSideChosen(NX_BS) {}

    // Set-up steps every one of these windows runs.
    void InitSendButton();
    void InitFonts(int bSymbol);
    void LayoutForBroker();
    int IsFollowing() const;  // the follow box is checked
    void SetFollowFromSetting(NX_DEAL eDeal);
    void ReplaceKey(CStockKey* pKey);
    void ClearField(CVxtSelectCtrl& field);

    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnDestroy();
    afx_msg void OnSelchangeAccount();
    afx_msg void OnBtnBuy();
    afx_msg void OnBtnSell();
    afx_msg void OnBtnClear() { ResetInput(1); }
    DECLARE_MESSAGE_MAP()
};
