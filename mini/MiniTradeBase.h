// CMiniTradeBase: the base of the compact order windows, small child dialogs
// that build one order at a time for one market and hand it to the host. The
// host makes a window with CCreateMiniDialog::CreateMiniDlg, sets its notify
// and owner windows and calls EnableDeal with the active trade service; from
// then on it talks to the window through the virtual operations below.
//
// The base holds what every window shares: the notify and owner windows, the
// window's TRADE_TYPE, the simulated-trading (or board) badge, the quote
// button, the look of the buy and sell buttons, the account broadcast of the
// deal manager's notify list (-16, filtered by account type), the default side
// and quantity after a reset, the symbol synchronisation with the quote
// windows (-18), the hand-over of an order (-1), the keys Esc and Enter, the
// error box and the form colour by side. The price and quantity fields and the
// account list are the windows' second and third bases (CSelectEdit,
// CTradeBarAgent); the base reaches the quantity field only through its three
// m_ctrlSelQ slots.
//
// An order handed on with -1 stays the window's: it is deleted when the send
// returns. The -18 order is the receiver's when it answers non-zero; an answer
// of 0 (nobody took it) leaves it with the window, which frees it.
#pragma once

#include "xtp/XtpButton.h"
#include "xtp/XtpImageManager.h"

#include "common/ColorCtrl.h"
#include "nxproxy/NXTypes.h"
#include "win/Dialog.h"
#include "win/Gdi.h"

#include <initializer_list>
#include <memory>

class CComboBox;
class COrder;
class CStockKey;
class CDC;
struct AccInfo;
using TRADE_TYPE = int32_t;

// The compact windows' commands to their notify window (wParam of WM_USER+311).
#define WM_MINI_CMD (WM_USER + 311)
#define WM_MINI_QUOTE (WM_USER + 380)
enum MiniTradeCmd : int {
    MTC_ORDER = -1,         // one COrder, the sender's; deleted when the send returns
    MTC_PRODUCT = -3,       // a partial COrder after the product changed, the sender's
    MTC_ESCAPE = -12,       // posted, lParam 0
    MTC_ACCOUNT_SYNC = -16, // AccInfo*, to every window of the deal manager's notify list
    MTC_SYMBOL_SYNC = -18,  // a heap COrder, the receiver's when it answers non-zero
};

// Control ids that every compact window's template shares.
enum MiniTradeCtrl : UINT {
    IDC_MINI_ACCOUNT = 670,
    IDC_MINI_QTY = 690,
    IDC_MINI_PRICE = 691,
    IDC_MINI_BUY = 695,
    IDC_MINI_SELL = 696,
    IDC_MINI_SYMBOL = 711,
    IDC_MINI_SEND = 741,
    IDC_MINI_QUOTE = 745,
    IDC_MINI_PRICEBTN = 746,
    IDC_MINI_CLEAR = 760,
    IDC_MINI_BADGE = 791,
};

class CMiniTradeBase : public CDialog {
    DECLARE_DYNCREATE(CMiniTradeBase)
public:
    CMiniTradeBase();
    CMiniTradeBase(UINT nIDTemplate, CWnd* pParentWnd);
    ~CMiniTradeBase() override;

    // ---- the host's interface to any window, in slot order ----
    virtual void InitSim();
    // bFill non-zero: list that service's accounts; 0: leave the list empty.
    virtual void EnableDeal(CString strTSID, int bFill);
    // 0 the instrument, 1 the second leg.
    virtual CStockKey* GetStockKey(int nLeg);
    virtual int Order2UI(COrder* pOrder, DWORD dwFlags);
    virtual int Order2Quote(CString strID, CString strID2);
    virtual int AccountChange(AccInfo* pAcc);
    virtual void SetQuoteEnable(int bShow);
    virtual void FillFormColor(CDC* pDC, CRect rc);
    virtual int SyncMyID();
    // nMode 1 cleared or opened, 2 after an order was handed on, 4 the trade service changed.
    virtual void ResetDefaultBS(int nMode, int bNoApply);
    virtual void ResetDefaultVol(int nMode, int bForce, int bOnlyIfEmpty);
    virtual NX_BS GetBuySell();
    virtual void InitQuoteBtn();
    virtual void InitBtnBuySell();
    virtual int Order2UI_default(COrder* pOrder, DWORD dwFlags);
    virtual int Order2UI_ID(COrder* pOrder, DWORD dwFlags);
    virtual int Order2UI_BSID(COrder* pOrder, DWORD dwFlags);
    virtual void SetBuySell(NX_BS eBS);
    virtual int m_ctrlSelQGetValueTextIsEmpty();
    virtual void m_ctrlSelQSetValue(double value);
    virtual void m_ctrlSelQSetValueText(LPCSTR text);

    // ---- exported ----
    void SetNotifyWnd(CWnd* pWnd) { m_pNotifyWnd = pWnd; }
    void SetOwnerWnd(CWnd* pWnd) { m_pOwnerWnd = pWnd; }
    CWnd* GetNotifyWnd() const { return m_pNotifyWnd; }
    CWnd* GetOwnerWnd() const { return m_pOwnerWnd; }
    TRADE_TYPE GetDlgType() const { return m_eDlgType; }
    NX_DEAL GetDealType() const;
    int IsQuoteEnable() const { return m_bQuoteEnable; }

    // ---- shared by the windows ----
    // The window's own error box: the text, the host's application title, stop icon, foreground.
    int BarErrMsg(UINT nID);
    int BarErrMsg(LPCSTR text);
    void ChangeColor();
    int SyncQuoteID(CWnd* pRefocus, NX_DEAL eDeal, CString strID, CString strID2);
    // Whether the window takes an order handed to it: of its market, for a
    // symbol the system knows and an account its list holds (or none). An
    // order it does not take is not put into the form at all (markets/OrderIntake.h).
    int TakesOrder(const COrder& order, const CComboBox* pAccounts) const;
    // Hands one order to the notify window (-1) and deletes it when the send
    // returns; the notify window's answer (non-zero: taken), 0 without one.
    LRESULT HandOrderToNotify(std::unique_ptr<COrder> order);
    // The partial order of a changed product (-3), deleted when the send returns.
    LRESULT NotifyProductOrder(std::unique_ptr<COrder> order);
    // Esc and Enter of the form, with the window's Enter list of field ids (its
    // fields in Enter order). TRUE when the key was consumed; the windows call
    // it from their PreTranslateMessage before the base's.
    BOOL PreTranslateFormKeys(MSG* pMsg, std::initializer_list<UINT> enterList);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    int m_bQuoteEnable = 1;
    int m_bSyncQuote = 1;
    CBitmap m_bmpQuote;     // bitmap 50823, the quote button's picture
    CImageList m_imgQuote;  // its image list; image 0 is the button's icon
    CXTButton m_btnQuoteOwn;  // the quote button of a window that binds none of its own
    CWnd* m_pNotifyWnd = nullptr;
    CWnd* m_pOwnerWnd = nullptr;
    TRADE_TYPE m_eDlgType = 99;
    CColorCtrl<CStatic> m_stcSim;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override {}
    void SetQuoteWnd(int bShow);

    afx_msg void OnDestroy();
    afx_msg void OnBtnQuote();
    afx_msg LRESULT OnTradeCtxCommand(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ShowBadge(const CString& text);
    CFont m_fontSim;      // the badge's font while it shows
    CString m_strSimText;  // the badge's template text ("擬真"), kept while it shows a board
};
