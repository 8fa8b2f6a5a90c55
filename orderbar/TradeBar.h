// CTradeBar: the order bar the host embeds in its windows. A resizable dialog
// (template 50530) that owns one market context per TRADE_TYPE (0 to 7, made
// from the row's run-time class on first use), shows exactly one of them, owns
// the quote strip under the contexts, and relays the contexts' WM_USER+311
// commands to its owner window, the host. The bar never submits an order: a
// context hands its orders to the bar (-13, -14) and the bar forwards them.
//
// The host sets the bar up through CTradeUtility::SetupTradeBar (market list,
// layout handler, support bits, bar mode, quote and indicator switches, start
// market, creation, then the active context's key and state). Markets switch
// by command id (ChangeTrade (UINT), the market buttons and menus), by market
// (the force form and the key form) and by template (ChangeTradeBarDlg).
#pragma once

#include "orderbar/TradeBarCtxBase.h"
#include "orderbar/TradeBarLayout.h"
#include "orderbar/TradeBarQuote.h"

#include "win/Collections.h"
#include "win/Gdi.h"
#include "xtp/XtpHeaderCtrl.h"
#include "xtp/XtpListCtrl.h"
#include "xtp/XtpResizeDialog.h"

class CDealMgr;
class CMarketInfo;
class CStockKey;
class CXTPPropExchange;
using TRADE_TYPE = int32_t;

#define IDD_TRADEBAR 50530
#define IDC_TB_QUOTELIST 50920
#define TRADE_TYPE_NONE 99
#define TRADEBAR_CMD_NONE 528
#define IDC_TB_ORDER_CURSOR 50800  // the cursor over a quote that carries its price into the order

// One row of the bar's context table.
struct TradeBarCtx {
    UINT nIDTemplate = 0;
    UINT nIDTemplateAlt = 0;
    CRuntimeClass* pClass = nullptr;
    LPCSTR lpszClassName = nullptr;  // the class by name, found when the row is filled or created
    CTradeBarCtxBase* pDlg = nullptr;
};

// A text buffer of one quote row (the quote strip's drawing fills it).
struct TradeBarQuoteText {
    CString strText;
    CString strPair[2];
    CString strExtra1, strExtra2;
};

class CTradeBar : public CXTResizeDialog {
    DECLARE_DYNAMIC(CTradeBar)
public:
    explicit CTradeBar(CWnd* pParent = nullptr);
    ~CTradeBar() override;

    // ---- set-up ----
    // Empties the market list; for a key fills it from the service (the count read), else 0.
    int SetupMarketInfo(CDealMgr* pMgr, const CString& strTSID);
    void ResetMarketInfo();
    CMarketInfo* GetMarketInfo(int nIndex) const;
    int GetMarketInfoCount() const { return static_cast<int>(m_arrMarket.GetSize()); }
    // Takes ownership; the previous handler is deleted.
    void SetLayoutHandler(CTradeBarLayout* pHandler, const CString& strName);
    CTradeBarLayout* GetLayoutHandler() const { return m_pLayout; }
    // Stores the markets the service offers and fills the futures and options
    // trees when they are empty.
    void SetSupportTrade(DWORD dwSupport);
    DWORD GetSupportTrade() const { return m_dwSupportTrade; }
    int GetBarMode() const { return TRADEBAR_MODE; }
    void SetBarMode(int nMode) { TRADEBAR_MODE = nMode; }
    void EnableQuote(int bEnable) { m_bQuote = bEnable; }
    void EnableIndicator(int bEnable) { m_bIndicator = bEnable; }
    void SetTrade(TRADE_TYPE eType) { m_eTrade = eType; }
    TRADE_TYPE GetTrade() const { return m_eTrade; }
    NX_DEAL GetDealType() const;
    // The modeless dialog from template 50530 under the parent.
    BOOL TradeBarCreate(CWnd* pParent);

    // ---- market switching ----
    void ChangeTrade(UINT nID);
    void ChangeTrade(TRADE_TYPE eType, BOOL bForce);
    void ChangeTrade(TRADE_TYPE eType, CString strTSID);
    void ChangeTradeBarDlg(UINT nID);
    int BarWrap(int bAlternate);

    static UINT TransTradeTypeToID(TRADE_TYPE eType);
    static TRADE_TYPE TransIDToTradeType(UINT nID);
    static BOOL IsValidTrade(UINT nID) { return nID >= 520 && nID <= 527; }
    UINT TradeCmdID() const { return TransTradeTypeToID(m_eTrade); }
    static UINT TradeCmdID(TRADE_TYPE eType) { return TransTradeTypeToID(eType); }

    // ---- contexts ----
    CTradeBarCtxBase* GetActiveTradeDlg() const { return GetTradeDlg(m_eTrade); }
    CTradeBarCtxBase* GetTradeDlg(TRADE_TYPE eType) const;
    CDealHelper* GetActiveTradeDlgDealHelper() const { return GetTradeDlgDealHelper(m_eTrade); }
    CDealHelper* GetTradeDlgDealHelper(TRADE_TYPE eType) const;
    CTradeBarCtxInterface* GetActiveTradeDlgInterface() const { return GetTradeDlgInterface(m_eTrade); }
    CTradeBarCtxInterface* GetTradeDlgInterface(TRADE_TYPE eType) const;
    // A row of the context table (null outside 0 to 7 or before initialisation).
    const TradeBarCtx* GetTradeBarCtx(int nRow) const;

    // ---- broadcasts to every context that has a window ----
    virtual void DoPropExchange(CXTPPropExchange* pPX);
    void VXQTabChanged();
    void SetBucket();

    // ---- quote strip, gallery, sizing ----
    void InitFont();
    int InitQuoteList();
    void ReCalcLayout();
    int CalcQuoteItemHeight();
    CSize GetMinMaxSize();
    // Bar modes 1, 2 and 4 size the bar to its forms; a form made or laid out
    // later can need more, so the bar grows to it (never shrinks under the host).
    void GrowToForms();
    int TrackFuturesGallery(HWND hAnchor, CString& strID, CString& strName);
    void UpdateActiveFutOptProduct(int bFutures);

    // ---- the quote strip (TradeBarQuote*.cpp) ----
    void UpdateQuote(WPARAM wParam, LPARAM lParam);
    void UpdateQuoteInfo(CStockKey* pKey, int nRow);
    void ResetQuoteListItems();
    void ResetStkKeyInfo();
    int ReBuildQuoteColumn();
    void AdjustColWidth();
    CString AdjustColValue(CStockKey* pKey, int eField);
    void DrawItem(LPDRAWITEMSTRUCT lpDIS);
    int IsOrderField(TRADE_TYPE eType, CStockKey* pKey, int nColumn, CString* pPrice, NX_BS& eBS);
    static int GetFieldFormat(TRADE_TYPE eType, const BarFieldFormat*& pTable, int& nCount);
    void DrawItemStock(CDC* pDC, CRect& rcName, int nRow);
    void DrawItemHK(CDC* pDC, CRect& rcName, int nRow);
    void DrawItemEmerge(CDC* pDC, CRect& rcName, int nRow);
    void DrawItemFutures(CDC* pDC, CRect& rcName, int nRow);
    void DrawItemOption(CDC* pDC, CRect& rcName, int nRow);
    void DrawItemOptionM(CDC* pDC, CRect& rcName, int nRow);
    StkKeyInfo m_stkInfo[2];
    QuoteDrawCache m_quoteDraw;
    // ---- end of the quote strip ----

    // ---- the context table ----
    void InitTradeContext();
    static int SetTradeBarCtxContent(TradeBarCtx* pRow, UINT nID);
    BOOL CreateBarDlg(TradeBarCtx* pRow, int bAlternate);

    // Fields the set-up and the layout handler read and write.
    int TRADEBAR_MODE = 0;
    TRADE_TYPE m_eTrade = TRADE_TYPE_NONE;
    DWORD m_dwSupportTrade = 0xBF;
    int m_bQuote = 1;
    int m_bIndicator = 1;

    CXTListCtrl m_listQuote;
    CVxtQuoteHeader m_headerQuote;
    CFont m_fontRegular;
    CFont m_fontBold;
    TradeBarQuoteText m_quoteText[2];

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnTradeCmd(UINT nID);
    afx_msg LRESULT OnTradeCtxCommand(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnQDSDataNotify(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
    afx_msg void OnUpdateTradeCmd(CCmdUI* pCmdUI);
    afx_msg void OnDblclkQuoteList(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    DECLARE_MESSAGE_MAP()

    CWnd* ResolveOwner() const;
    // The key of a quote row whose cells may carry a price into the active
    // form: the row is 0 or 1 and holds a key, the quote service is up, the
    // market is no option combination, and the form takes picks (not the
    // fixed-price session, not an overseas auction order); null otherwise.
    CStockKey* PickableQuoteRow(int nRow) const;
    // Steps 2 to 12 of a switch by command id.
    void SwitchTo(UINT nID);

    CTypedPtrArray<CPtrArray, TradeBarCtx*> m_arrCtx;
    CTypedPtrArray<CPtrArray, CMarketInfo*> m_arrMarket;
    CTradeBarLayout* m_pLayout = nullptr;
};

// The bar's context of a market; null for a null bar.
CTradeBarCtxBase* GetBarTradeDlg(CTradeBar* pBar, TRADE_TYPE eType);
