// CTradeBarCtxBase: the base of the order bar's market contexts. A context is
// a modeless child dialog of the bar (CTradeBar), made from its run-time class
// and a market template; it owns the controls every market shares (market
// buttons, account combo, sides, volume and price fields, order, clear,
// conditional-order, calendar and quota buttons, order-box check box, status
// label), builds COrder records from its form through MakeOrder and hands them
// to the bar with WM_USER+311 -13 (submit) or -14 (order box). The bar forwards
// them to the host; a context never submits an order itself.
//
// The market contexts override the virtual operations below; what the base
// does for each is the behaviour of a context that has no market of its own.
// The host reaches a context through two interfaces, CTradeBarCtxInterface and
// CDealHelper (account callbacks); the base implements both.
#pragma once

#include "orderbar/TradeBarControls.h"

#include "common/ColorCtrl.h"
#include "frame/DealRecords.h"
#include "common/VxtSelectCtrl.h"
#include "nxproxy/NXTypes.h"
#include "markets/OrderInputCheck.h"
#include "rivu/TableNumSpinCtrl.h"
#include "orderbar/TwoStateBtn.h"
#include "rivu/VxtPicker.h"
#include "win/Collections.h"
#include "win/Controls.h"
#include "win/Dialog.h"
#include "win/Gdi.h"
#include "xtp/XtpButton.h"

#include <initializer_list>

class COrder;
class CRegularGrid;
class CStockKey;
class CSymbolDlgSearch;
class CTradeBar;
class CXTPPropExchange;
class CDC;
struct AccInfo;
using TRADE_TYPE = int32_t;
using COrderPtrArray = CTypedPtrArray<CPtrArray, COrder*>;

// The order bar's commands to its contexts and to the host (wParam of WM_USER+311).
#define WM_TRADEBAR_CMD (WM_USER + 311)
enum TradeBarCmd : int {
    TBC_QUOTE_REFRESH = -3,    // quote columns and refresh (the bar's own)
    TBC_HOST_BAR = -4,         // forwarded with the bar pointer
    TBC_MARKET_CHANGED = -5,   // to the owner after a market command, lParam the bar
    TBC_PRODUCTS_REBUILT = -6, // lParam 5 options, 10 futures
    TBC_MARKET_COMBO = -7,     // posted; the market's place in the bar's list (CTradeBar::GetMarketInfo)
    TBC_VARIANT_BUTTON = -8,   // button 748
    TBC_BITMAP_BUTTON = -9,    // button 789
    TBC_ACCOUNT_MENU = -10,    // heap TradeBarMenuPick, the receiver deletes it
    TBC_ORDERS = -13,          // COrderPtrArray*, alive during the call only
    TBC_ORDER_BOX = -14,       // the same, every order marked for the order box
    TBC_NO_ACCOUNTS = -15,
    TBC_ACCOUNT_SYNC = -16,    // AccInfo*
    TBC_REFILL_ACCOUNTS = -17,
    TBC_PRICE_TO_ORDER = -18,  // heap COrder, the receiver deletes it
    TBC_SETTINGS = -19,        // 1 settings page, 0 safety settings
    TBC_EMERGENCY = -21,       // button 790
    TBC_OVERSEAS = -26,
};

// Control ids of the context templates.
enum TradeBarCtrl : UINT {
    IDC_TB_ACCOUNT = 670,
    IDC_TB_VOLUME = 690,
    IDC_TB_PRICE = 691,
    IDC_TB_BUY = 695,
    IDC_TB_SELL = 696,
    IDC_TB_SYMBOL = 711,
    IDC_TB_ORDERBOX = 735,
    IDC_TB_PICK = 740,
    IDC_TB_ORDER = 744,
    IDC_TB_CLEAR = 745,
    IDC_TB_VARIANT = 748,
    IDC_TB_CALENDAR = 779,
    IDC_TB_QUOTA = 780,
    IDC_TB_ACCMENU = 786,
    IDC_TB_SMART = 788,
    IDC_TB_BITMAP = 789,
    IDC_TB_EMERGENCY = 790,
    IDC_TB_SIMLABEL = 791,
    IDC_TB_STATUS = 792,
};

// The record of an account-menu pick (-10), posted; the receiver deletes it.
struct TradeBarMenuPick {
    int nTradeType;  // the bar's active market
    int nKind;       // 0 orders, 1 fills, 2 account
};

// The host's handle on a context for the bar's set-up and the quote windows.
class CTradeBarCtxInterface {
public:
    virtual ~CTradeBarCtxInterface() = default;
    virtual HWND GetCtxHwnd() = 0;
    virtual int ApplySharedAccount() = 0;
    virtual int MakeOrder(COrder* pOrder, int bCheck) = 0;
    virtual int OnQuotePick(COrder* pOrder, int nFlag, int nParam) = 0;
    virtual NX_BS GetBS() = 0;
    virtual void SetTSID(CString strTSID) = 0;
    virtual int RestoreSwitchState(int nState) = 0;
    virtual void SetHostParam(int nParam1, int nParam2) = 0;
    virtual int FillMarketCombo() = 0;
};


class CTradeBarCtxBase : public CDialog,
                         public CDealHelper,
                         public CPickerDataProvider,
                         public CSpinTableProvider,
                         public CTradeBarCtxInterface {
    DECLARE_DYNCREATE(CTradeBarCtxBase)
public:
    CTradeBarCtxBase();
    ~CTradeBarCtxBase() override;

    // Creates the dialog from the template found first in the resource-patch
    // module, then in the normal resource chain.
    BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr) override;
    using CDialog::Create;

    // ---- the market contexts' virtual operations, in their order ----
    virtual void SetStatusText(CString strText);                          // 1
    virtual void DoPropExchange(CXTPPropExchange* pPX);                   // 2
    int MakeOrder(COrder* pOrder, int bCheck) override;                   // 3
    int OnQuotePick(COrder* pOrder, int nFlag, int nParam) override;      // 4
    virtual void OnOrderSent(int nCode);                                  // 5
    virtual void ResetInput();                                            // 6
    virtual void FillQuoteGrid(int nReason);                              // 7
    virtual int ApplyDefaultSetting(int bAutoOffset);                     // 8
    virtual int ApplyAccountDefault(int bHKDirt);                         // 9
    virtual int OnFieldChange(UINT nID, CString* pTitle, CString* pText); // 10
    virtual void PickSymbol();                                            // 11
    virtual int SymbolChange(CString strSymbol);                          // 12
    virtual CString GetDropDownText(CString strSymbol);                   // 13
    virtual void ApplyModeLayout(int nMode);                              // 14
    virtual void CreateFonts();                                           // 15
    int RestoreSwitchState(int nState) override;                          // 16
    virtual int SaveSwitchState();                                        // 17
    void SetHostParam(int nParam1, int nParam2) override;                 // 18
    int FillMarketCombo() override;                                       // 19
    virtual void OnQuoteTabChanged();                                     // 20
    virtual void FillAccountList();                                       // 21
    virtual void OnAccountChanged();                                      // 22
    virtual int SetBS(NX_BS eBS);                                         // 23
    virtual void OnSetBucket();                                           // 24
    virtual int GetCurrentSymbol();                                       // 25
    virtual void ApplyDefaultBS(int nReason, int bOnlyIfUnset);           // 26
    virtual void ApplyDefaultVolume(int nReason, int bForce, int bOnlyIfEmpty);  // 27
    virtual void InitSimTradeLabel();                                     // 28
    virtual void PaintSideMarker(CDC* pDC);                               // 29
    virtual double GetFitPrice(CStockKey* pKey, NX_BS eBS);               // 30
    virtual LONG GetFitPriceLong(CStockKey* pKey, NX_BS eBS, int& nDecimals);  // 31
    virtual void SetupControls();                                         // 32
    virtual void RefreshLabels();                                         // 33
    virtual void InitSideButtons();                                       // 34
    virtual int OnQuotePickSymbol(COrder* pOrder, int nFlag, int nParam); // 35
    virtual int OnQuotePickPrice(COrder* pOrder, int nFlag, int nParam);  // 36
    virtual int OnQuotePickVolume(COrder* pOrder, int nFlag, int nParam); // 37
    virtual void SetupOrderButton();                                      // 38
    virtual int SetAccount(CString strAccID);                             // 39
    virtual int GetAccountItemData(int nIndex);                           // 40
    virtual int SetBarMode(int nMode);                                    // 41
    virtual void UpdateCalcGrid();                                        // 42
    virtual int UpdateBucketButton(int bEnable);                          // 43

    // ---- CTradeBarCtxInterface ----
    HWND GetCtxHwnd() override { return GetSafeHwnd(); }
    int ApplySharedAccount() override;
    NX_BS GetBS() override { return m_eBS; }
    void SetTSID(CString strTSID) override { m_strTSID = strTSID; }

    // ---- CDealHelper ----
    int AccAdd(AccInfo* pAcc, int bApplyShared) override;
    int AccClear() override;
    // The order given (a COrder or null) fills the form.
    void EnableDeal(int bEnable, void* pOrder) override;
    void HandleAccount(const CString& strTSID, int bConnected, int bApplyDefaults) override;
    int AccountAct() override;

    // ---- CPickerDataProvider, CSpinTableProvider ----
    BOOL FillData(CVxtPicker* pPicker) override;
    double GetTableValue(int nDirection, int nSteps, unsigned long userData, double value) override;
    int GetTableIndex(double value) override;
    int GetTableDecimals(unsigned long userData) override;

    // ---- the order road ----
    void OnBtnOrder();
    // Makes the order, expands group accounts and sends the list to the bar
    // with -13 or -14; the bar's answer, or 0 when nothing was sent.
    LRESULT SendOrderToBar(int nCode);
    void OnBtnSmartOrder();

    // ---- accounts, sides, defaults, bar mode ----
    void ShowSide(NX_BS eBS);
    int PriceToOrder(CWnd* pFocus, NX_DEAL eDeal, CString strID, CString strID2);
    int SymbolChangeNoSync(CString strSymbol);
    void PlaceCornerButtons();
    void ShowStatusLabel(int bShow);
    void SetIndicatorFlag(int bFlag);
    CSize GetMinSize();
    // The symbol the calendar command asks for: the symbol field's text with
    // the suffix of the checked market button.
    CString GetCalendarSymbol();
    // The clear-type word of the bar's deal kind (STOCK, TFX, OPT, HK); 0
    // without settings. bVolume picks OPT for option combinations too.
    int GetClearType(int bVolume) const;

    // ---- helpers ----
    void ShowMessageID(UINT nID);
    void ShowMessageText(const CString& strText);
    // An order check that failed: the text is logged under the context's log
    // class and the tag, shown, and the field at fault made active (nFocus 0:
    // none). Returns 0, the failed build's result.
    int RefuseOrder(LPCSTR logClass, LPCSTR tag, const CString& strText, UINT nFocus);
    // The typed quantity and price by the rule every order form shares
    // (markets/OrderInputCheck.h): 1 when the text is sound, else the order is
    // refused with the rule's message (nDecimals: the decimals a fixed-amount
    // order's quantity may carry, 0 for whole units). An empty field is left
    // to the context's own check, which names the missing field.
    int CheckVolumeInput(LPCSTR logClass, int nDecimals);
    // The quantity field's text as the user left it, and how the send reads
    // it (the decimals of TypedQuantityDecimals); *pValue (may be null) gets
    // a sound quantity. INPUT_EMPTY without a field.
    CString TypedQuantityText();
    markets::InputCheck ReadTypedQuantity(double* pValue);
    // The quantity an order of the form counts: the rule's reading of the
    // text, never the field's own value; 0 for an empty field or a text the
    // rule refuses (which CheckVolumeInput answers).
    double TypedQuantityValue();
    // That quantity as the whole count of an order's volume: 0 for one beyond
    // what the volume holds, which the send then refuses as no count.
    int32_t TypedQuantityCount();
    // The decimals the form's quantity takes: none but for a fixed amount.
    virtual int TypedQuantityDecimals() const { return 0; }
    // A text put back into the quantity field as the user's keys put it
    // there: the field reads its value from it and tells the form, which
    // follows it as it follows typing (its estimates).
    void RetypeQuantity(const CString& strText);
    // A spin step of the price, quantity or other select control (userData
    // names it) by the market's shared step table, from the instrument of the
    // first leg and the side chosen.
    double TableStep(NX_DEAL eDeal, NX_TT eTT, int nDirection, int nSteps, unsigned long userData, double value);
    // The decimals a spin shows: the instrument's for the price field (-1
    // without one), none for the others.
    int PriceFieldDecimals(unsigned long userData);
    // The order-box button checked as the form's order-box flag says, and the
    // labels that follow it; 1.
    int SyncOrderBoxButton();
    // The form's own settings under its section of the bar's settings.
    void ExchangeInSection(CXTPPropExchange* pPX, LPCSTR lpszSection);
    // The bar's "no accounts" word: passed back to the bar once the account
    // service is logged in and the account list is still empty.
    void ReportNoAccounts();
    // The layout handler lays the form out again for the bar's mode.
    void RelayoutForBarMode();
    int CheckPriceInput(LPCSTR logClass, NX_DEAL eDeal);
    // The price the field shows: its text as the shared rule reads it where
    // that is a sound price of the market, else the value the field holds
    // (a named price's, or none). What the form shows is what leaves.
    double ShownPrice(NX_DEAL eDeal) const;
    // Binds a control of the form when the form's template holds it and it is
    // not bound yet (the markets' templates differ in the controls they hold).
    void BindIfPresent(CDataExchange* pDX, UINT nID, CWnd& ctrl);
    CString GetStockSymbolFullID(CString strSymbol, CString strExch, int nSymbolType);
    CString GetStockTradeSymbolName(CString strTradeSymbol, int nSymbolType);
    int FocusField(UINT nID);
    void InitAccountMenu();
    CTradeBar* GetTradeBar() const;  // the parent bar, null when the parent is not one
    // The checked market button's command id, 0 when none is checked.
    UINT GetCheckedMarket() const;
    // The bar's layout handler lays the bar's market out again (the second
    // row's optional controls, then the conditional-order button over the
    // order button); nothing without a bar or a handler. Every context runs it
    // in its set-up, and whenever a second-row control may come or go.
    void RelayOut();
    // Whether a quote pick replaces the order's price by the market's fit
    // price: bit 0x01 of the pick's flags word (its third argument), and a key
    // to price from. The saved form and the quote strip leave the bit clear,
    // so the price they carry stays; a host sets it to ask for the market's.
    static bool PickTakesFitPrice(int nFlags, const CStockKey* pKey) { return (nFlags & 0x01) && pKey; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // ---- members (the market contexts read and write them) ----
    int m_nLabelShift = 0;
    CXTButton m_btnMarket[6];     // 520, 521, 522, 524, 525, 527
    CRect m_rcMarket[6];
    int m_nMarketRects = 0;
    CComboBox m_cbAccount;
    CVXTwoStateBtn m_btnBuy;
    CVXTwoStateBtn m_btnSell;
    CVxtSelectCtrl m_ctrlVol;
    CVxtSelectCtrl m_ctrlPrice;
    CXTButton m_btnOrder, m_btnClear, m_btnSmart, m_btnEmergency, m_btnPick, m_btnCalendar, m_btnQuota;
    CDropDownButton<void, CTradeBarCtxBase> m_btnAccMenu;
    CColorCtrl<CStatic> m_lblPlain;
    CVariantButton m_btnVariant;
    CXTButton m_btnBitmap;
    CBktButton m_btnOrderBox;
    CFont m_fontEdit;
    CFont m_fontOrder;
    CFont m_fontSimLabel;  // label 791's "Arial" 16-point font, made on first use
    CColorCtrl<CFontCtrlEx<CStatic, 1, 20>> m_lblStatus;
    NX_BS m_eBS = NX_BS('N');
    int m_nCornerLimit = 0;
    int m_bIndicator = 1;
    CString m_strStatus;
    int m_nMinWidth = 0, m_nMinHeight = 0;
    CString m_strTSID;
    int m_nInitWidth = 0, m_nInitHeight = 0;
    CStockKey* m_pStockKey[2] = {nullptr, nullptr};
    int m_bOrderBox = 0;
    int m_nBarMode = 0;
    int m_bQuoteSync = 1;
    int m_nBrokerType = 0;

    static const UINT s_marketIDs[6];

    // The layout handler's: how far it last moved the first control row left.
    int m_nLayoutShift = 0;

    // ---- what the market contexts share in their set-up, orders and events ----
    // The two-state look of the market's mode or price-kind buttons (bCentre:
    // the caption centred); buttons the template lacks are passed over. The
    // framed button (the range-market kind) draws its caption inside a frame
    // of the caption's colour, which tells it from the kinds beside it.
    void StyleToggleButtons(std::initializer_list<CXTButton*> buttons, int bCentre, CXTButton* pFramed = nullptr);
    // The market button with that command id checked, the others not; focused.
    void CheckMarketButton(UINT nID);
    void FocusMarketButton(UINT nID);
    // The status line of a market: several orders in bar mode 1, quick orders
    // otherwise, then the market's own text.
    CString BarModeStatus(UINT nMarketText) const;
    // The quantity field in lots: the volume picker of the layout, this form's
    // spin steps, the default quantity, digits only.
    void SetupVolumeField(int nLayout);
    // The price field: the price picker of the layout (none for a negative
    // one), this form's spin steps, nine characters, empty (bDropUp: the
    // picker opens upwards).
    void SetupPriceField(int nLayout, int bDropUp);
    void ClearPriceField();
    // Brokers 5, 7, 10, 11 and 13 offer no market-price send button.
    void ShowMarketSendButton(CXTButton& btn);
    // The height of the form's font, for the grids beside the fields.
    int DialogFontHeight();
    // The one-cell estimate or margin grid of the futures and options forms.
    void SetupEstimateGrid(CRegularGrid& grid, UINT nFormat);
    static void ClearGrid(CRegularGrid& grid);
    // The estimate or margin in its one-cell grid; the grid empty for a close.
    static void ShowEstimateText(CRegularGrid& grid, const CString& strText, int bClose);
    // The first entry of a list selected, when it has any.
    static void SelectFirstEntry(CComboBox& list);
    // The order-box check box clicked: the flag and the labels follow it, and
    // a styled box hands the order to the order box at once.
    void OrderBoxClicked();
    // The side a clear leaves: the base's clear of code 3, the default side of
    // codes 1 and 4.
    void ApplyClearSide(int nReason);
    // The follow-the-quote check box as the user's settings for the deal say;
    // left as it is without settings.
    void FollowSettingCheck(CButton& follow, NX_DEAL eDeal);
    // The account of an order: refused (and, with a log class, logged) when
    // checked and there is none or none is chosen; else its ids are copied.
    int TakeOrderAccount(COrder* pOrder, int bCheck, LPCSTR logClass);
    // A quantity in whole lots: typed soundly, whole, above zero and within
    // the instrument's bounds; 0 once refused.
    int CheckLotVolume(COrder* pOrder, double dValue, NX_TT eTT, LPCSTR logClass);
    // A limit price's text, as the shared rule reads it: not empty and sound
    // (ShownPrice then gives its price); 0 once refused (and without a price
    // field).
    int CheckLimitPriceText(LPCSTR logClass, NX_DEAL eDeal);
    // The search dialog's holdings of the listed accounts and the watch lists.
    void AddSearchNodes(CSymbolDlgSearch& dlg);
    // The select-control notice: true when the price field reports a value
    // entered (wParam 1), which takes the limit kind; an entered price ends
    // the following of the quote, and so does the price field's focus (256)
    // where the box shows.
    bool PriceFieldPicked(WPARAM wParam, LPARAM lParam, CButton& follow);
    // A quote notice (codes 3 to 6) of the symbol strID while the form
    // follows the quote: the key takes it and true is answered, so that the
    // form prices again.
    bool FollowQuoteNotice(WPARAM wParam, LPARAM lParam, const CString& strID, const CButton& follow);
    // Enter in the quantity field moves to an enabled price field, Enter in
    // the price field clicks the order button (bButtonParam: with the
    // button's handle); bVolumeKeepsEnter: the quantity field keeps the key
    // even when the price field is disabled. TRUE when the key was taken.
    BOOL EnterInOrderFields(MSG* pMsg, int bButtonParam, int bVolumeKeepsEnter);
    // The bar's mode set, the layout and the accounts following it.
    int SetBarModeAndRelayout(int nMode);
    // A key's symbol id in the form asked (empty without a key).
    static CString StockKeyId(const CStockKey* pKey, int nForm = 0);
    // Whether the trade service is connected (states 2 and 3).
    static bool TradeConnected();
    // The start of a market's set-up: the bar's mode read (bReadBarMode), the
    // layout handler run, trading off until the accounts come, and the full
    // clear (bClear).
    void OpenForm(int bReadBarMode, int bClear);
    // The bar's spread market (command 526, which has no market button of the
    // base) made active; the new form passes its symbol on.
    void OpenSpreadMarket();
    // An account of the service listed when it is of kind nKind (or of kind
    // 0; any kind for a negative nKind); with bApplyShared the shared account
    // strShared is chosen, else the first (bReadFirst: its record read).
    int AddAccountOfKind(AccInfo* pAcc, int bApplyShared, int nKind, const CString& strShared, int bReadFirst);
    // The price kinds of the futures and options forms (0 limit, 1 market, 2
    // range market) and the price types they send.
    static NX_PT PriceTypeOfKind(int nKind);
    static int KindOfPriceType(NX_PT ePT);
    // A quote pick's price into the price field: the kind's caption for a
    // market or range-market price, else the pick's price, the market's fit
    // price when the pick asks for it (nFlags), empty for none.
    void PickPriceField(COrder* pOrder, int nFlags);
    // A quote pick's quantity into the quantity field (the default for none),
    // which takes the focus.
    void PickVolumeField(int nVol);
    // A market or range-market kind chosen: the field shows the kind's
    // caption over the market's fit price for the side.
    void ShowMarketPriceText(UINT nText, NX_BS eBS);
    // The text of a list's selected entry; empty without a selection.
    static CString SelectedEntryText(CComboBox& list);
    // A new key of the symbol, its database fields and quote asked for (the
    // quote stays unregistered in the bar's mode 3); null when there is none.
    CStockKey* OpenStockKey(const CString& strID);
    // A form's own controls bound in the order given, each one its template holds.
    struct ControlBinding {
        UINT nID;
        CWnd* pCtrl;
    };
    void BindControls(CDataExchange* pDX, std::initializer_list<ControlBinding> controls);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnBtnMarket(UINT nID);
    afx_msg void OnBtnBuy();
    afx_msg void OnBtnSell();
    afx_msg void OnBtnClear();
    afx_msg void OnBtnPick();
    afx_msg void OnBtnVariant();
    afx_msg void OnBtnBitmap();
    afx_msg void OnBtnEmergency();
    afx_msg void OnBtnCalendar();
    afx_msg void OnBtnQuota();
    afx_msg void OnBtnAccMenu();
    afx_msg void OnSettings();
    afx_msg void OnSafeSettings();
    afx_msg void OnTogglePriceToOrder();
    afx_msg void OnSelchangeAccount();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // The account-menu items' handlers: post -10 with their kind.
    void OnMenuOrders();
    void OnMenuFills();
    void OnMenuAccount();
    void PostMenuPick(int nKind);
    LRESULT SendToBar(int nCode, LPARAM lParam);
};

class CZARazeveListMgr;
// Lists the user's own symbol lists as the private nodes of a search dialog.
void AddPrivateListNodes(CSymbolDlgSearch& dlg, CZARazeveListMgr* lists);
