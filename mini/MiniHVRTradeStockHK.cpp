/*
 * Runs a dialog form that takes one overseas stock order: market, account, symbol, side, quantity
 * mode, quantity and price. The selected market drives the rest, since OnMarketChange sets
 * decimals, picker and modes and empties the symbol, while a symbol edit replaces the owned
 * m_pStockKey that decimals, lots and currency are read from. BuildOrder checks the fields in turn
 * and yields a COrder or null, and OnBtnSend hands it to the notify window. The Order2UI methods
 * go the other way, from an order to the fields. Combo items hold raw pointers into m_arrMarket,
 * so list and combo must be emptied together.
 */
#include "mini/MiniHVRTradeStockHK.h"
#include "mini/MiniFormParts.h"

#include "common/SendButtonTheme.h"
#include "common/TradeSymbolUtil.h"
#include "common/TradeUtility.h"
#include "common/VxtVolPicker.h"
#include "frame/DealMgr.h"
#include "frame/DealRecords.h"
#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "markets/AccountRecordFit.h"
#include "markets/OrderInputCheck.h"
#include "markets/OverseasRules.h"
#include "nxproxy/NXPRecords.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "requests/HKEstDlg.h"
#include "ridavuv/StockKey.h"
#include "vxcommon/vxCommon.h"
#include "vxutil/VxLogMgr.h"
#include "win/DC.h"

#include <cmath>
#include <cstring>

IMPLEMENT_DYNCREATE(CMiniHVRTradeStockHK, CMiniTradeBase)

BEGIN_MESSAGE_MAP(CMiniHVRTradeStockHK, CMiniTradeBase)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_EN_CHANGE(IDC_MINI_SYMBOL, OnSymbolChange)
    ON_CBN_SELCHANGE(IDC_MINI_ACCOUNT, OnAccountSelChange)
    ON_CBN_SELCHANGE(CMiniHVRTradeStockHK::IDC_MARKET, OnMarketChange)
    ON_CBN_SELCHANGE(CMiniHVRTradeStockHK::IDC_MODE, OnModeChange)
    ON_BN_CLICKED(CMiniHVRTradeStockHK::IDC_MARKETPRICE, OnBtnMarketPrice)
    ON_BN_CLICKED(CMiniHVRTradeStockHK::IDC_SEARCH, OnBtnSearch)
    ON_BN_CLICKED(IDC_MINI_BUY, OnBtnBuy)
    ON_BN_CLICKED(IDC_MINI_SELL, OnBtnSell)
    ON_BN_CLICKED(IDC_MINI_SEND, OnBtnSend)
    ON_BN_CLICKED(CMiniHVRTradeStockHK::IDC_TRIAL, OnBtnTrial)
    ON_BN_CLICKED(CMiniHVRTradeStockHK::IDC_BUYPOWER, OnBtnBuyPower)
    ON_BN_CLICKED(CMiniHVRTradeStockHK::IDC_TWDEST, OnBtnTwdEstimate)
    ON_BN_CLICKED(IDC_MINI_CLEAR, OnBtnClear)
    ON_MESSAGE(WM_USER + 100, OnDataNotify)
    ON_MESSAGE(WM_VXT_SELECT_NOTIFY, OnPriceTyped)
    ON_MESSAGE(WM_USER + 310, OnTradeResult)
    ON_MESSAGE(WM_USER + 450, OnOptionNotify)
END_MESSAGE_MAP()

namespace {

constexpr const char* kWhere = "CMiniHVRTradeStockHK";

// A control member stays without a window when the dialog template lacks that control or the
// window is already gone, so code asks here before it touches one.
bool HasWindow(const CWnd& w) { return ::IsWindow(w.GetSafeHwnd()) != FALSE; }

// Reads at most n characters, so a fixed-size field that is filled to its last byte and has no
// terminator is not read past its end.
CString Bounded(const char* s, size_t n) { return CString(s, static_cast<int>(strnlen(s, n))); }

using miniform::BrokerType;

void ShowEnable(CWnd& w, bool bShow, bool bEnable)
{
    // A control that was not bound is passed over, so callers need no test of their own.
    if (!HasWindow(w)) return;
    w.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    w.EnableWindow(bEnable ? TRUE : FALSE);
}

// Attaches a control once. DDX_Control fails on an ID the dialog lacks, and DoDataExchange can run
// again later, so both a missing control and one already attached are skipped.
template <class T>
void Bind(CDataExchange* pDX, CWnd* dlg, UINT id, T& ctrl)
{
    if (dlg->GetDlgItem(static_cast<int>(id)) && !ctrl.GetSafeHwnd()) DDX_Control(pDX, static_cast<int>(id), ctrl);
}

struct SideColors {
    COLORREF text, face, hilite, shadow;
};

// The side is compared by its character value: 'B' gives the red set, 'S' the blue one, and
// anything else, no side included, the grey one.
SideColors ColorsOfSide(NX_BS eBS)
{
    switch (static_cast<char>(eBS)) {
    case 'B': return {RGB(255, 255, 255), RGB(230, 0, 62), RGB(175, 98, 119), RGB(75, 0, 20)};
    case 'S': return {RGB(255, 255, 255), RGB(0, 160, 233), RGB(98, 142, 195), RGB(0, 43, 94)};
    default: return {RGB(89, 87, 87), RGB(230, 230, 230), RGB(182, 182, 182), RGB(82, 82, 82)};
    }
}

}  // namespace

CMiniHVRTradeStockHK::CMiniHVRTradeStockHK()
{
    // The trade type of 100 set below is what BuildOrder and NotifyProductChange copy into an
    // order's eTT, and what Order2UI_ID puts in place of an order's type 0.
    m_eDlgType = 6;
    m_tradeInfo.m_nTradeType = 100;
}

CMiniHVRTradeStockHK::~CMiniHVRTradeStockHK()
{
    // The window goes first, while the object is still of this class, so OnDestroy runs with its
    // members alive and the edits are gone before their font is deleted.
    if (GetSafeHwnd()) DestroyWindow();
    // After OnDestroy the list is already empty and this does nothing; it matters when the window
    // was never created or went earlier.
    FreeMarkets();
    delete m_pStockKey;
    m_pStockKey = nullptr;
    m_fontEdit.DeleteObject();
}

void CMiniHVRTradeStockHK::DoDataExchange(CDataExchange* pDX)
{
    CMiniTradeBase::DoDataExchange(pDX);
    Bind(pDX, this, IDC_MINI_ACCOUNT, m_cbAccount);
    Bind(pDX, this, IDC_MARKET, m_cbMarket);
    Bind(pDX, this, IDC_MODE, m_cbMode);
    Bind(pDX, this, IDC_SETTLE, m_cbSettle);
    Bind(pDX, this, IDC_GTC, m_chkGTC);
    Bind(pDX, this, IDC_MINI_SYMBOL, m_editSymbol);
    Bind(pDX, this, IDC_NAME, m_lblName);
    Bind(pDX, this, IDC_MINI_BUY, m_btnBuy);
    Bind(pDX, this, IDC_MINI_SELL, m_btnSell);
    Bind(pDX, this, IDC_MARKETPRICE, m_btnMarketPrice);
    Bind(pDX, this, IDC_MINI_SEND, m_btnSend);
    Bind(pDX, this, IDC_TRIAL, m_btnTrial);
    Bind(pDX, this, IDC_BUYPOWER, m_btnBuyPower);
    Bind(pDX, this, IDC_TWDEST, m_btnTwdEst);
    Bind(pDX, this, IDC_LOT, m_lblLot);
    Bind(pDX, this, IDC_CURRENCY, m_lblCurrency);
    Bind(pDX, this, IDC_BUYPOWER_GRID, m_gridBuyPower);
    Bind(pDX, this, IDC_BALANCE, m_gridBalance);
    Bind(pDX, this, IDC_MINI_QTY, m_ctrlSelQ);
    Bind(pDX, this, IDC_MINI_PRICE, m_ctrlSelP);
}

// ---- set-up and tear-down ---------------------------------------------------------------

int CMiniHVRTradeStockHK::OnCreate(LPCREATESTRUCT)
{
    // Registers this window with the stock manager; OnDestroy takes it off again, so that no
    // notice goes to a dead window.
    if (CStockMgr2* stocks = StockMgr()) stocks->AddNotifyWnd(GetSafeHwnd(), 1);
    return 0;
}

// The order counts: the quantity and price selectors are set up before LoadMarkets, because that
// selects the first market and runs OnMarketChange, which gives the quantity selector its picker
// and sets the decimals of both.
BOOL CMiniHVRTradeStockHK::OnInitDialog()
{
    CMiniTradeBase::OnInitDialog();
    if (CStockMgr2* stocks = StockMgr()) stocks->AddNotifyWnd(GetSafeHwnd(), 1);  // again is harmless
    InitBtnBuySell();
    UpdateGTCBox();
    m_lblName.SetAlign(4);
    ResetInput(1);

    if (HasWindow(m_btnSend)) {
        m_btnSend.SetXButtonStyle(0x11, FALSE);
        m_btnSend.ModifyStyle(0, BS_CENTER);
        // The pointer is kept so that SetSendColors can recolour the theme later. Until it is set
        // that method returns at once, so the side chosen by the reset above gets its colours only
        // from the call below.
        m_pSendTheme = new CSendButtonTheme();
        m_btnSend.SetTheme(m_pSendTheme);
        SetSendColors(GetBuySell());
    }
    InitQuoteBtn();
    if (BrokerType() == 5) {
        LOGFONT lf{};
        if (CFont* f = GetFont(); f && f->GetLogFont(&lf)) {
            // A negative height asks for a character height of 16 pixels, not a cell height. The
            // controls only refer to the font, so m_fontEdit must live as long as they do.
            lf.lfHeight = -16;
            if (m_fontEdit.CreateFontIndirect(&lf))
                for (CWnd* w : {static_cast<CWnd*>(&m_editSymbol), static_cast<CWnd*>(&m_ctrlSelQ),
                                static_cast<CWnd*>(&m_ctrlSelP)})
                    if (HasWindow(*w)) w->SetFont(&m_fontEdit);
        }
    }
    InitVolSelect(static_cast<NX_TT>(100));
    InitPriceSelect(this, static_cast<NX_TT>(100));
    FillSettleList();
    if (HasWindow(m_gridBalance)) {
        // Two rows and one column: OnTradeResult writes the TWD balance to row 0 and the balance
        // in the symbol's own currency to row 1.
        m_gridBalance.SetGridSize(2, 1);
        m_gridBalance.SetLineType(1);
    }
    LayoutSendButton();
    if (HasWindow(m_gridBuyPower)) {
        // One row and two columns: the buying power amount, then its currency, as OnBtnBuyPower
        // writes them.
        m_gridBuyPower.SetGridSize(1, 2);
        m_gridBuyPower.SetColWidth(0, 100);
        m_gridBuyPower.SetColWidth(1, 40);
        m_gridBuyPower.SetLineType(1);
    }
    LoadMarkets();
    m_lblName.SetText("", GetSideBackColor(GetBuySell()));
    if (HasWindow(m_editSymbol)) m_editSymbol.SetWindowText("");
    // The quantity selector reports to this window; OnPriceTyped tells such notices apart by the
    // window handle in lParam.
    m_ctrlSelQ.SetNotifyWindow(GetSafeHwnd());
    m_ctrlSelQ.SetLimitText(9);
    if (CWnd* spare = GetDlgItem(IDC_SPARE)) {
        spare->EnableWindow(FALSE);
        spare->ShowWindow(SW_HIDE);
    }
    InitSim();
    RefreshPriceDecimals();
    return TRUE;
}

void CMiniHVRTradeStockHK::OnDestroy()
{
    // The combo's items still point at the markets freed here, so the combo is emptied directly
    // after, before other code can ask GetSelectedMarket. The child controls still exist while the
    // parent handles WM_DESTROY.
    FreeMarkets();
    if (HasWindow(m_cbMarket)) m_cbMarket.ResetContent();
    if (CStockMgr2* stocks = StockMgr()) stocks->RemoveNotifyWnd(GetSafeHwnd());
    DestroySelectCtrls();
    CMiniTradeBase::OnDestroy();
}

// Claims the erase as done, because OnPaint fills the whole client area itself; a second fill here
// would flicker.
BOOL CMiniHVRTradeStockHK::OnEraseBkgnd(CDC*) { return TRUE; }

void CMiniHVRTradeStockHK::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    FillFormColor(&dc, rc);
}

// The form owns the markets. Clearing the list after the deletes makes a repeated call harmless,
// which the destructor relies on when OnDestroy has run before it.
void CMiniHVRTradeStockHK::FreeMarkets()
{
    for (CMarketInfo* m : m_arrMarket) delete m;
    m_arrMarket.clear();
}

void CMiniHVRTradeStockHK::LoadMarkets()
{
    // The old markets go first. The combo still holds pointers to them until its ResetContent
    // below, so GetSelectedMarket must not be called in between.
    FreeMarkets();
    CDealMgr* mgr = DealMgr();
    const CString tsid = mgr ? mgr->GetActServiceTSID() : CString();
    if (mgr && !tsid.IsEmpty()) {
        CTypedPtrArray<CPtrArray, CMarketInfo*> list;
        mgr->GetSupportMarket(tsid, list);
        // Ownership moves to m_arrMarket here, and RemoveAll only drops the pointers from the
        // temporary list.
        for (INT_PTR i = 0; i < list.GetSize(); ++i) m_arrMarket.push_back(list[i]);
        list.RemoveAll();
    }
    if (!HasWindow(m_cbMarket)) return;
    m_cbMarket.ResetContent();
    for (CMarketInfo* m : m_arrMarket) {
        // A market of another deal type is not offered, but it stays in m_arrMarket so that
        // FreeMarkets deletes it too.
        if (!m || m->m_eDealType != 4) continue;
        // The pointer is attached at the index AddString returns, because a sorted combo may
        // insert the text anywhere.
        m_cbMarket.SetItemDataPtr(m_cbMarket.AddString(m->m_strDisplay), m);
    }
    if (m_cbMarket.GetCount() > 0) {
        // SetCurSel sends no CBN_SELCHANGE, so the handler is called by hand; without it the form
        // would show a market but keep old decimals, picker and modes.
        m_cbMarket.SetCurSel(0);
        OnMarketChange();
    }
}

// Each item's data, not its position, is the value an order carries in SettleCurrency. In an
// unsorted list a default of 1 picks item 0, while a value found in neither item leaves item 1
// selected.
void CMiniHVRTradeStockHK::FillSettleList()
{
    if (!HasWindow(m_cbSettle)) return;
    m_cbSettle.ResetContent();
    m_cbSettle.SetItemData(m_cbSettle.AddString(LoadResString(50035)), 1);
    m_cbSettle.SetItemData(m_cbSettle.AddString(LoadResString(50036)), 0);
    const int wanted = markets::DefaultSettleCurrency();
    int pick = 1;  // the item of data 0
    for (int i = 0; i < m_cbSettle.GetCount(); ++i)
        if (static_cast<int>(m_cbSettle.GetItemData(i)) == wanted) pick = i;
    m_cbSettle.SetCurSel(pick);
}

void CMiniHVRTradeStockHK::EnableDeal(CString strTSID, int bFill)
{
    // The accounts are filled first, because HideAccountQueries does nothing while no account is
    // selected.
    FillAccountList(&m_cbAccount, strTSID, bFill, 0);
    HideAccountQueries();
    FillSettleList();
    LayoutSendButton();
}

void CMiniHVRTradeStockHK::LayoutSendButton()
{
    miniform::WidenSendButton(this, m_btnSend);
    CDealMgr* mgr = DealMgr();
    if (mgr && !mgr->IsTradeSimType(0)) InitSim();
}

BOOL CMiniHVRTradeStockHK::IsSupportAccType(int nAccType) { return IsAccTypeOfDeal(nAccType, NX_DEAL_HK); }

// ---- the form's sources ------------------------------------------------------------------

CMarketInfo* CMiniHVRTradeStockHK::GetSelectedMarket() const
{
    if (!HasWindow(m_cbMarket)) return nullptr;
    const int sel = m_cbMarket.GetCurSel();
    // GetCurSel gives -1 when nothing is selected. The returned market belongs to m_arrMarket and
    // is valid only until the next LoadMarkets or FreeMarkets, so callers fetch it again instead
    // of storing it.
    return sel >= 0 ? static_cast<CMarketInfo*>(m_cbMarket.GetItemDataPtr(sel)) : nullptr;
}

// Null stands for no combo, no selection, or an item without a record, so callers must test it;
// BuildOrder separates the cases to give each its own message.
AccInfo* CMiniHVRTradeStockHK::GetSelectedAccount() const
{
    if (!HasWindow(m_cbAccount)) return nullptr;
    const int sel = m_cbAccount.GetCurSel();
    return sel >= 0 ? static_cast<AccInfo*>(m_cbAccount.GetItemDataPtr(sel)) : nullptr;
}

CString CMiniHVRTradeStockHK::GetMarketID() const
{
    const CMarketInfo* m = GetSelectedMarket();
    return m ? m->m_strID : CString();
}

CString CMiniHVRTradeStockHK::GetTypedCode() const
{
    CString typed;
    if (HasWindow(m_editSymbol)) m_editSymbol.GetWindowText(typed);
    // Blanks around the code are dropped, so a field with nothing but spaces counts as empty in
    // OnSymbolChange and BuildOrder.
    typed.Trim();
    return typed;
}

CString CMiniHVRTradeStockHK::GetInputSymbolID() const { return markets::OverseasFullID(GetTypedCode(), GetMarketID()); }

// True only if the market allows market prices, the sell button is checked and the quantity mode
// is 1. A buy is therefore read in whole shares, and the decimals, limits, spin steps and
// market-price button follow this one answer.
bool CMiniHVRTradeStockHK::IsFixedAmount() const
{
    const CMarketInfo* m = GetSelectedMarket();
    return m && m->m_nMarketPrice && HasWindow(m_btnSell) && m_btnSell.GetCheck() && GetQuantityMode() == 1;
}

CString CMiniHVRTradeStockHK::SymbolCurrencyCode() const
{
    return markets::SymbolFieldText(markets::kFieldCurrencyCode, GetInputSymbolID());
}

// The form keeps ownership, and OnSymbolChange deletes the key when another symbol is typed, so a
// caller must not hold the pointer across a symbol edit. Legs other than 0 have no key.
CStockKey* CMiniHVRTradeStockHK::GetStockKey(int nLeg) { return nLeg == 0 ? m_pStockKey : nullptr; }

// ---- market, mode, market price, GTC ----------------------------------------------------

void CMiniHVRTradeStockHK::OnMarketChange()
{
    const CMarketInfo* market = GetSelectedMarket();
    if (!market) return;
    // Both decimal counts are stored before the refreshes below, which read m_nOddDP for the
    // quantity field and the lot label.
    m_nDP = market->m_nDP;
    m_nOddDP = market->m_nOddDP;
    m_ctrlSelQ.SetPicker(new CVxtVolPicker(&m_ctrlSelQ, market->m_nTT == 102 ? 10 : 6, 1), 0);
    // Makes this form answer the quantity spin through GetTableValue and GetTableDecimals.
    m_ctrlSelQ.SetSpinTableProvider(this);
    UpdateGTCBox();
    // A code belongs to its market, so the symbol is emptied. That edit comes back through
    // OnSymbolChange and drops the old stock key, so the decimals worked out in the last step do
    // not rest on the previous stock.
    ResetInput(4);
    FillModeList();
    RefreshMarketButton();
    RefreshQuantityMode();
    RefreshPriceDecimals();
}

// The box would offer good-till-cancelled orders (a market with GTC, the
// service's EnableGTC, a broker other than 11 and 13), but no field of an
// order carries the user's choice: a shown box would be a choice silently
// dropped. So it stays hidden and unchecked.
void CMiniHVRTradeStockHK::UpdateGTCBox()
{
    if (!HasWindow(m_chkGTC)) return;
    m_chkGTC.SetCheck(0);
    ShowEnable(m_chkGTC, false, false);
}

void CMiniHVRTradeStockHK::FillModeList()
{
    // The stored mode and the combo's first item are both 0 after this, so the two agree; a caller
    // that needs mode 1 must select it afterwards, as Order2UI_default does.
    m_tradeInfo.m_nETT = 0;
    if (!HasWindow(m_cbMode)) return;
    m_cbMode.ResetContent();
    m_cbMode.SetItemData(m_cbMode.AddString(LoadResString(51170)), 0);
    m_cbMode.SetItemData(m_cbMode.AddString(LoadResString(51171)), 1);
    m_cbMode.SetCurSel(0);
    const CMarketInfo* market = GetSelectedMarket();
    const bool offered = market && market->m_nMarketPrice;
    // The combo is visible for either side where the market has market prices, but can be used
    // only while sell is checked.
    ShowEnable(m_cbMode, offered, offered && HasWindow(m_btnSell) && m_btnSell.GetCheck());
}

void CMiniHVRTradeStockHK::OnModeChange()
{
    const int sel = HasWindow(m_cbMode) ? m_cbMode.GetCurSel() : -1;
    // With no selection or no combo the mode falls back to 0, whole shares.
    m_tradeInfo.m_nETT = sel >= 0 ? static_cast<int>(m_cbMode.GetItemData(sel)) : 0;
    RefreshMarketButton();
    RefreshLotLabel();
    RefreshQuantityMode();
}

void CMiniHVRTradeStockHK::RefreshMarketButton()
{
    if (HasWindow(m_btnMarketPrice)) m_btnMarketPrice.SetXButtonStyle(0x1010, FALSE);
    // The price type goes back to 0 before the window test, so it is reset even on a form without
    // these buttons. With them, the price field is emptied as well: a caller that wants a price or
    // type kept must write it after this call.
    m_tradeInfo.m_nPriceType = 0;
    if (!HasWindow(m_btnSell) || !HasWindow(m_btnMarketPrice)) return;
    m_btnMarketPrice.SetChecked(FALSE);
    m_ctrlSelP.SetValue(0.0);
    m_ctrlSelP.SetValueText("");
    const CMarketInfo* market = GetSelectedMarket();
    if (market && market->m_nMarketPrice) {
        // Shown wherever the market has market prices, but enabled only in the fixed-amount form,
        // that is for a sell in mode 1.
        ShowEnable(m_btnMarketPrice, true, IsFixedAmount());
    } else {
        m_btnMarketPrice.ShowWindow(SW_HIDE);
        if (HasWindow(m_cbMode)) m_cbMode.EnableWindow(FALSE);
    }
}

void CMiniHVRTradeStockHK::RefreshQuantityMode()
{
    if (!HasWindow(m_ctrlSelQ)) return;
    // Either kind's edit takes every key; the typed text is read as a whole
    // number of shares, or as an amount with the market's decimals.
    if (IsFixedAmount()) {
        // An amount needs room for a decimal point and its decimals, so the limit is 16 characters
        // and the spin shows m_nOddDP decimals.
        m_ctrlSelQ.SetLimitText(16);
        m_ctrlSelQ.GetSpin()->SetDecimals(m_nOddDP);
    } else {
        // Nine digits allow at most 999999999 shares, and the spin shows no decimals.
        m_ctrlSelQ.SetLimitText(9);
        m_ctrlSelQ.GetSpin()->SetDecimals(0);
    }
}

void CMiniHVRTradeStockHK::RefreshPriceDecimals()
{
    if (HasWindow(m_ctrlSelP)) m_ctrlSelP.GetSpin()->SetDecimals(PriceDecimals());
}

int CMiniHVRTradeStockHK::PriceDecimals() const
{
    // Without a market -1 is passed for its decimals. The stock key may be null, so this can be
    // called before a symbol is typed.
    const CMarketInfo* market = GetSelectedMarket();
    return markets::OverseasPriceDecimals(market ? market->m_nDP : -1,
                                          market && market->m_strID.CompareNoCase("US") == 0, m_pStockKey);
}

void CMiniHVRTradeStockHK::RefreshLotLabel()
{
    // The text starts empty and is written in any case, so a symbol whose lot is not found clears
    // the label of the one before.
    long lot = 1;
    int minOnly = 0;
    CString text;
    if (markets::OverseasLot(m_pStockKey, GetInputSymbolID(), lot, minOnly)) {
        m_lblLot.m_clrText = GetColor(minOnly ? 0 : 19);
        const int sel = HasWindow(m_cbMode) ? m_cbMode.GetCurSel() : -1;
        text = markets::LotLabelText(lot, sel >= 0 && m_cbMode.GetItemData(sel) == 1, m_nOddDP);
        // The cast gives null when the selector has no picker or one of another type. With a lot
        // of 100, minOnly set gives a minimum of 100 and a unit of 100; minOnly at 0 gives a
        // minimum of 0 and the same unit.
        if (auto* picker = dynamic_cast<CVxtVolPicker*>(m_ctrlSelQ.GetPicker())) {
            picker->SetMinLotSize(minOnly ? static_cast<int>(lot) : 0);
            picker->SetVolUnit(static_cast<int>(lot));
        }
    }
    if (HasWindow(m_lblLot)) m_lblLot.RefreshText(text);
}

void CMiniHVRTradeStockHK::OnBtnMarketPrice()
{
    // Type 4 goes into the order's ePT when it is built. The field then shows a word instead of a
    // number, with a value of 0, and a key typed in the price field undoes all this through
    // OnPriceTyped.
    m_tradeInfo.m_nPriceType = 4;
    if (HasWindow(m_btnMarketPrice)) m_btnMarketPrice.SetChecked(TRUE);
    m_ctrlSelP.SetValue(0.0);
    m_ctrlSelP.SetValueText(LoadResString(49017));
}

LRESULT CMiniHVRTradeStockHK::OnPriceTyped(WPARAM wParam, LPARAM lParam)
{
    // Only the price selector's notice counts. A typed price ends a market-price choice, and
    // m_bPriceEntered then stops OnDataNotify from writing quotes over what the trader typed.
    if (wParam == 1 && reinterpret_cast<HWND>(lParam) == m_ctrlSelP.GetSafeHwnd()) {
        m_tradeInfo.m_nPriceType = 0;
        if (HasWindow(m_btnMarketPrice)) m_btnMarketPrice.SetChecked(FALSE);
        m_bPriceEntered = true;
    }
    return 1;
}

// ---- side -----------------------------------------------------------------------------

NX_BS CMiniHVRTradeStockHK::GetBuySell()
{
    // The side lives in the two check buttons and is stored nowhere else in this form, so other
    // methods ask here. Neither checked means no side, which BuildOrder refuses.
    if (HasWindow(m_btnBuy) && m_btnBuy.GetCheck()) return NX_BS_BUY;
    if (HasWindow(m_btnSell) && m_btnSell.GetCheck()) return NX_BS_SELL;
    return NX_BS_NONE;
}

void CMiniHVRTradeStockHK::SetSendColors(NX_BS eBS)
{
    if (!m_pSendTheme) return;
    const SideColors c = ColorsOfSide(eBS);
    m_pSendTheme->m_crText.SetCustomValue(c.text);
    m_pSendTheme->m_crBack.SetCustomValue(c.face);
    m_pSendTheme->SetColor3DHilite(c.hilite);
    m_pSendTheme->SetColor3DShadow(c.shadow);
    if (HasWindow(m_btnSend)) m_btnSend.Invalidate();
}

// Both buttons are written on each call, so at most one is left checked, and NX_BS_NONE clears
// both. The colours are then taken from the buttons, to match what an order would read.
void CMiniHVRTradeStockHK::SetBuySell(NX_BS eBS)
{
    if (HasWindow(m_btnBuy)) m_btnBuy.SetCheck(eBS == NX_BS_BUY ? 1 : 0);
    if (HasWindow(m_btnSell)) m_btnSell.SetCheck(eBS == NX_BS_SELL ? 1 : 0);
    SetSendColors(GetBuySell());
    if (HasWindow(m_lblName)) m_lblName.SetSideColor(GetBuySell());
    ChangeColor();
}

void CMiniHVRTradeStockHK::AfterSideClick()
{
    // Must come first: it puts the mode back to 0, which the next two steps read through
    // IsFixedAmount. A click on either side therefore starts again in whole shares and without a
    // market price.
    FillModeList();
    RefreshMarketButton();
    RefreshQuantityMode();
    RefreshPriceDecimals();
}

void CMiniHVRTradeStockHK::OnBtnBuy()
{
    SetBuySell(NX_BS_BUY);
    AfterSideClick();
}

void CMiniHVRTradeStockHK::OnBtnSell()
{
    SetBuySell(NX_BS_SELL);
    AfterSideClick();
}

// ---- symbol ---------------------------------------------------------------------------

void CMiniHVRTradeStockHK::ClearQuantityAndPrice()
{
    // The selector's value and its text are set apart from each other, so both are cleared.
    // ResetDefaultVol comes after, since a default quantity put in before would be wiped.
    m_ctrlSelQ.SetValue(0.0);
    m_ctrlSelQ.SetValueText("");
    m_ctrlSelP.SetValue(0.0);
    m_ctrlSelP.SetValueText("");
    ResetDefaultVol(2, 0, 0);
    m_tradeInfo.m_nPriceType = 0;
    if (HasWindow(m_btnMarketPrice)) m_btnMarketPrice.SetChecked(FALSE);
    // Lets arriving quotes fill the price again until the trader types one.
    m_bPriceEntered = false;
}

void CMiniHVRTradeStockHK::OnSymbolChange()
{
    // Writing the edit from inside (a reset) comes back here: once is enough.
    if (m_bInSymbolChange) return;
    // The flag is cleared only on the last line, so no return may be added between the two, or
    // later symbol changes would be ignored.
    m_bInSymbolChange = true;
    const CString id = GetInputSymbolID();
    if (id.IsEmpty()) {
        // An empty code has no stock: name and key are dropped, and the steps below still run to
        // clear currency, lot, quantity and price.
        m_lblName.SetText("", GetSideBackColor(GetBuySell()));
        delete m_pStockKey;
        m_pStockKey = nullptr;
    } else if (!m_pStockKey || !m_pStockKey->IsMyID(id)) {
        // Reached only when the key is missing or belongs to another symbol, so typing that leads
        // to the same ID keeps the key. The pointer is nulled at once because the lookup may fail,
        // and null is the state for an unknown symbol.
        delete m_pStockKey;
        m_pStockKey = nullptr;
        CStockMgr2* stocks = StockMgr();
        CStockKey* key = nullptr;
        if (stocks && stocks->GetNewStockKey(id, &key, 1, false) && key) {
            // The form now owns the key; it is deleted at the next different symbol, at an empty
            // one or in the destructor.
            m_pStockKey = key;
            m_pStockKey->UpdateDBData(2, "");
            m_pStockKey->UpdateQuote();
        }
        m_lblName.SetText(GetTradeSymbolName(StockMgr(), id, static_cast<SymbolType>(markets::kOverseasSymbolType)),
                          GetSideBackColor(GetBuySell()));
    }
    CString currency;
    if (m_pStockKey) {
        m_pStockKey->UpdateQuote();
        m_pStockKey->GetCurrency(currency);
        if (CWnd* parent = GetParent())
            parent->SendMessage(WM_MINI_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(MTC_PRODUCT)), 0);
    }
    // The key's own currency comes first; without a key, or when it has none, the currency is
    // looked up by the symbol's ID.
    if (currency.IsEmpty()) currency = markets::CurrencyDisplay(SymbolCurrencyCode(), true);
    if (HasWindow(m_gridBalance)) {
        // The balance shown belongs to the previous symbol's currency, so both rows are emptied.
        m_gridBalance.SetGridString("", 0, 0);
        m_gridBalance.SetGridString("", 1, 0);
    }
    // The overseas balance: the trade center sends no such request, so no answer comes.
    if (!SymbolCurrencyCode().IsEmpty())
        if (CDealMgr* mgr = DealMgr()) mgr->GetTradeCenter()->QueryHKBalance("", this, 0);
    if (HasWindow(m_lblCurrency)) m_lblCurrency.RefreshText(currency);
    RefreshLotLabel();
    // The product notice carries no quantity or price, so it does not matter that the two fields
    // are cleared only after it.
    NotifyProductChange();
    ClearQuantityAndPrice();
    if (m_pStockKey) SyncQuoteID(&m_editSymbol, NX_DEAL_HK, id, "");
    m_bInSymbolChange = false;
}

void CMiniHVRTradeStockHK::OnBtnSearch()
{
    CAccInfoArray accounts;
    for (int i = 0; HasWindow(m_cbAccount) && i < m_cbAccount.GetCount(); ++i)
        accounts.Add(static_cast<AccInfo*>(m_cbAccount.GetItemDataPtr(i)));
    CString symbol, name;
    // Any result but 1 leaves the form as it was.
    if (CTradeUtility::SymbolDlgSearchStockHK(this, accounts, symbol, name, GetSelectedMarket()) != 1) return;
    m_lblName.SetText(name, GetSideBackColor(GetBuySell()));
    // Only the part after the last dot is cut, so "AB.C.US" becomes "AB.C" and a code without a
    // dot is kept whole. Writing it to the edit runs OnSymbolChange, which looks up the key.
    const int dot = symbol.ReverseFind('.');
    if (HasWindow(m_editSymbol)) m_editSymbol.SetWindowText(dot >= 0 ? symbol.Left(dot) : symbol);
    ClearQuantityAndPrice();
}

LRESULT CMiniHVRTradeStockHK::OnDataNotify(WPARAM wParam, LPARAM lParam)
{
    const int code = static_cast<int>(wParam);
    if (code >= 3 && code <= 6) {
        const char* id = reinterpret_cast<const char*>(lParam);
        // For codes 3 to 6 lParam is the symbol's ID text. The window may be told of other
        // symbols, so a notice is used only when it names the current key's.
        if (m_pStockKey && id && m_pStockKey->GetID() == id) {
            m_pStockKey->OnQDSDataNotify(code, reinterpret_cast<const void*>(lParam));
            CDealMgr* mgr = DealMgr();
            CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
            CTPSettingType* type = settings ? settings->GetTPSettingType(4) : nullptr;
            // A quote moves the price field only if the setting allows it, the price type is 0 and
            // no price was typed since the fields were last cleared, so the trader's own price is
            // not replaced.
            if (type && type->GetShowBarRTPrice() && m_tradeInfo.m_nPriceType == 0 && !m_bPriceEntered)
                SetPriceByKind(static_cast<NX_TT>(m_tradeInfo.m_nTradeType), NX_PT_LIMIT, GetBuySell(), NX_BS_NONE);
        }
    } else if (code == 31 || code == 32) {
        RefreshLotLabel();
    }
    return 1;
}

LRESULT CMiniHVRTradeStockHK::OnOptionNotify(WPARAM, LPARAM lParam) { return lParam != 0; }

// ---- accounts -----------------------------------------------------------------------

void CMiniHVRTradeStockHK::HideAccountQueries()
{
    // Without a selected account the controls are left as they are.
    if (!GetSelectedAccount()) return;
    ShowEnable(m_gridBuyPower, false, false);
    ShowEnable(m_btnBuyPower, false, false);
    ShowEnable(m_btnTrial, false, false);
}

void CMiniHVRTradeStockHK::OnAccountSelChange()
{
    HideAccountQueries();
    OnAccountChanged(&m_cbAccount);
}

int CMiniHVRTradeStockHK::AccountChange(AccInfo* pAcc)
{
    if (!pAcc) return 0;
    // The account is matched by its ID text, not by pointer, so a record from another list can be
    // used too.
    return SelectAccountById(&m_cbAccount, Bounded(pAcc->szAccID, sizeof pAcc->szAccID));
}

// ---- spins and pickers -----------------------------------------------------------------

double CMiniHVRTradeStockHK::GetTableValue(int nDirection, int nSteps, unsigned long userData, double value)
{
    // The value names the selector that asks. It is only compared with the addresses of the form's
    // own two selectors and not followed as a pointer.
    auto* ctrl = reinterpret_cast<CVxtSelectCtrl*>(static_cast<uintptr_t>(userData));
    // Direction and count become one signed step: -1 and 5 give -5.
    const int step = nDirection * nSteps;
    if (ctrl == &m_ctrlSelP) return markets::OverseasPriceStep(m_pStockKey, GetSelectedMarket(), GetBuySell(), value, step);
    if (ctrl == &m_ctrlSelQ) {
        long lot = 1;
        int minOnly = 0;
        // The lot starts at 1, and the symbol's ID is passed only when there is no key to ask.
        markets::OverseasLot(m_pStockKey, m_pStockKey ? CString() : GetInputSymbolID(), lot, minOnly);
        return markets::OverseasQuantityStep(lot, minOnly, IsFixedAmount(), m_nOddDP, value, step);
    }
    return 0.0;
}

int CMiniHVRTradeStockHK::GetTableDecimals(unsigned long userData)
{
    auto* ctrl = reinterpret_cast<CVxtSelectCtrl*>(static_cast<uintptr_t>(userData));
    // Gives the same decimals as RefreshPriceDecimals and RefreshQuantityMode set on the spins, so
    // a stepped value and the field agree.
    if (ctrl == &m_ctrlSelP) return PriceDecimals();
    if (ctrl == &m_ctrlSelQ) return IsFixedAmount() ? m_nOddDP : 0;
    return 0;
}

BOOL CMiniHVRTradeStockHK::FillData(CVxtPicker* pPicker)
{
    // A volume picker needs no data from here and is reported as done; any other picker is filled
    // with prices.
    if (dynamic_cast<CVxtVolPicker*>(pPicker)) return TRUE;
    return markets::FillOverseasPriceData(pPicker, m_pStockKey, m_pStockKey ? CString() : GetInputSymbolID());
}

int CMiniHVRTradeStockHK::m_ctrlSelQGetValueTextIsEmpty() { return m_ctrlSelQ.GetValueText().IsEmpty(); }
void CMiniHVRTradeStockHK::m_ctrlSelQSetValue(double value) { m_ctrlSelQ.SetValue(value); }
void CMiniHVRTradeStockHK::m_ctrlSelQSetValueText(LPCSTR text) { m_ctrlSelQ.SetValueText(text); }

BOOL CMiniHVRTradeStockHK::PreTranslateMessage(MSG* pMsg)
{
    // The form's key handling gets the message first for the three edit fields, and the base class
    // sees it only if that did not take it.
    return PreTranslateFormKeys(pMsg, {IDC_MINI_SYMBOL, IDC_MINI_QTY, IDC_MINI_PRICE}) ||
           CMiniTradeBase::PreTranslateMessage(pMsg);
}

// ---- the order -------------------------------------------------------------------------

int CMiniHVRTradeStockHK::Fail(UINT nMsg, const CString& strText, const char* lpszTag, UINT nFocus)
{
    // A resource number wins over the text, so callers that pass their own text give 0. A null tag
    // means the message is shown but not logged, and a focus of 0 leaves the focus where it is.
    const CString text = nMsg ? LoadResString(nMsg) : strText;
    if (lpszTag)
        if (CVxLogMgr* log = LogMgr()) log->WriteLog(kWhere, lpszTag, text);
    BarErrMsg(text);
    if (nFocus == IDC_MINI_SYMBOL) SetCtrlFocus(this, static_cast<int>(nFocus));
    else if (nFocus)
        if (CWnd* w = GetDlgItem(static_cast<int>(nFocus))) w->SetFocus();
    return 0;
}

// The checks run in a fixed order: account, symbol, market, side, price, quantity, lots. The first
// failure is shown and ends the build. Fail returns an int, so each refusal uses the comma form to
// return a null pointer, and the half-filled order is freed with its owner.
std::unique_ptr<COrder> CMiniHVRTradeStockHK::BuildOrder()
{
    auto order = std::make_unique<COrder>();
    COrder& o = *order;
    CDealMgr* mgr = DealMgr();
    o.eType = NX_DEAL_HK;
    o.strTSID = mgr ? mgr->GetActServiceTSID() : CString();
    o.SetCID("5");
    const int broker = BrokerType();

    if (!HasWindow(m_cbAccount) || m_cbAccount.GetCount() == 0) return Fail(49131, {}, "CHECK_ACC", 0), nullptr;
    if (m_cbAccount.GetCurSel() < 0) return Fail(49132, {}, "CHECK_ACCSEL", IDC_MINI_ACCOUNT), nullptr;
    AccInfo* acc = GetSelectedAccount();
    if (!acc) return Fail(49133, {}, "CHECK_ACCINFO", IDC_MINI_ACCOUNT), nullptr;
    // Copies the account's fields into the order, so the order does not depend on the combo's
    // record later.
    o.strAccDeal = Bounded(acc->szAccID, sizeof acc->szAccID);
    o.strAccUI = acc->GetAccUI();
    o.strAccKey = Bounded(acc->szAccKey, sizeof acc->szAccKey);
    o.strAccSSID = Bounded(acc->szSSID, sizeof acc->szSSID);
    if (!markets::AccountFitsOrderRecord(o.strAccDeal, o.strAccKey))
        return Fail(49133, {}, "CHECK_ACCINFO", IDC_MINI_ACCOUNT), nullptr;

    const CString typed = GetTypedCode();
    if (typed.IsEmpty()) return Fail(49134, {}, "CHECK_NAME", IDC_MINI_SYMBOL), nullptr;
    // Without a market the order would name no exchange and no trade type of its own.
    const CMarketInfo* market = GetSelectedMarket();
    if (!market) return Fail(49421, {}, "CHECK_MARKET", IDC_MARKET), nullptr;
    if (const CString symbol = markets::OverseasSymbolRefusal(typed, market->m_strID); !symbol.IsEmpty())
        return Fail(0, symbol, "CHECK_NAME", IDC_MINI_SYMBOL), nullptr;
    // Needs the market just checked, and gives the order its product ID and name; the currency and
    // lot steps below work from that ID.
    markets::OverseasOrderSymbol(typed, market, 1, o.strProdID, o.strProdName);

    o.eBS = GetBuySell();
    if (o.eBS == NX_BS_NONE) return Fail(49137, {}, nullptr, 0), nullptr;

    o.eTT = static_cast<NX_TT>(m_tradeInfo.m_nTradeType);
    o.eOT = static_cast<NX_OT>(m_tradeInfo.m_nTradeClass);
    o.ePT = static_cast<NX_PT>(m_tradeInfo.m_nPriceType);
    // Comes after the form's own trade fields, so whatever the market sets stands over them, and
    // before the price rule, which reads eTT.
    markets::ApplyMarketToOrder(o, *market, true);

    // A typed price must be a number and never below zero; 0 only for a market
    // price or the fixed-price session. An empty field is no price, whatever
    // the field's value.
    o.fPrice = o.ePT == NX_PT_MARKET ? m_ctrlSelP.GetValue() : 0.0;
    const CString priceText = m_ctrlSelP.GetValueText();
    // For a market price the field holds a word, not a number, so it is not parsed.
    if (o.ePT != NX_PT_MARKET && !priceText.IsEmpty()) {
        double typedPrice = 0;
        const markets::InputCheck check = markets::ReadPrice(priceText, NX_DEAL_HK, &typedPrice);
        if (check != markets::INPUT_OK) return Fail(0, markets::PriceCheckText(check), nullptr, IDC_MINI_PRICE), nullptr;
        o.fPrice = typedPrice;
    }
    // A limit order with an empty field arrives here with 0 and is refused, while the same 0
    // passes for trade type 2 or a market price.
    if (markets::CheckPrice(o.fPrice, NX_DEAL_HK) != markets::INPUT_OK ||
        (o.fPrice == 0.0 && o.eTT != static_cast<NX_TT>(2) && o.ePT != NX_PT_MARKET))
        return Fail(49136, {}, nullptr, IDC_MINI_PRICE), nullptr;

    o.Kind = static_cast<NX_KIND>(GetQuantityMode());
    o.OddDP = m_nOddDP;
    // Whole shares, or a fixed amount with the market's decimals, as the rule
    // reads the text; an empty field is no quantity, whatever the field's value.
    double shares = 0;
    const markets::InputCheck qtyCheck = markets::ReadTypedAmount(m_ctrlSelQ, o.Kind == 1 ? m_nOddDP : 0, &shares);
    // An empty field is let through here, because the dVol test below has a message of its own for
    // a missing quantity.
    if (qtyCheck != markets::INPUT_OK && qtyCheck != markets::INPUT_EMPTY)
        return Fail(0, markets::QuantityCheckText(qtyCheck), nullptr, IDC_MINI_QTY), nullptr;
    if (!markets::SetOverseasQuantity(o, shares))
        return Fail(0, markets::QuantityCheckText(markets::INPUT_TOO_LARGE), nullptr, IDC_MINI_QTY), nullptr;
    // Written as a negation so that a quantity that is not a number is refused along with 0 and
    // negative ones.
    if (!(o.dVol > 0)) return Fail(49135, {}, nullptr, IDC_MINI_QTY), nullptr;
    if (market && markets::BrokerChecksOverseasSize(broker)) {
        const CString text = markets::OverseasSizeRuleText(&o, market);
        if (!text.IsEmpty()) return Fail(0, text, nullptr, IDC_MINI_QTY), nullptr;
    }

    o.strCurrencyName = markets::OverseasCurrency(m_pStockKey, o.strProdID, true);
    const int settle = HasWindow(m_cbSettle) ? m_cbSettle.GetCurSel() : -1;
    // No selection counts as 0, the same value as the second settlement item.
    o.SettleCurrency = settle >= 0 ? static_cast<int>(m_cbSettle.GetItemData(settle)) : 0;

    if (!o.CheckVolValid(nullptr))
        return Fail(0, COrderUtil::OrderCheckErrorString(ORDER_ERR_VOL_MAX, o.strProdID, o.eTT), "CHECK_VOL", IDC_MINI_QTY),
               nullptr;
    // The symbol's lots, as the confirmation asks them: the direct road, which
    // asks nothing, must not take what the confirmed road refuses.
    const CString lots = markets::OverseasQuantityRefusal(o, m_pStockKey);
    if (!lots.IsEmpty()) return Fail(0, lots, nullptr, IDC_MINI_QTY), nullptr;
    return order;
}

void CMiniHVRTradeStockHK::OnBtnSend()
{
    // Without a live window to receive the order nothing is checked or shown.
    if (!m_pNotifyWnd || !::IsWindow(m_pNotifyWnd->GetSafeHwnd())) return;
    std::unique_ptr<COrder> order = BuildOrder();
    if (!order) return;
    // The fields are reset only when the order was taken over; after a refusal they stay for the
    // trader to correct. The order is moved, so it must not be used after this line.
    if (HandOrderToNotify(std::move(order))) ResetInput(2);
}

void CMiniHVRTradeStockHK::NotifyProductChange()
{
    // Builds a partial order with account, symbol, side and types, for windows that follow the
    // form's product. Unlike BuildOrder it refuses nothing: an empty code leaves the product
    // empty, and the market passed on may be null.
    if (!m_pNotifyWnd) return;
    auto order = std::make_unique<COrder>();
    CDealMgr* mgr = DealMgr();
    order->eType = NX_DEAL_HK;
    order->strTSID = mgr ? mgr->GetActServiceTSID() : CString();
    if (AccInfo* acc = GetSelectedAccount()) {
        order->strAccDeal = Bounded(acc->szAccID, sizeof acc->szAccID);
        order->strAccUI = acc->GetAccUI();
        order->strAccKey = Bounded(acc->szAccKey, sizeof acc->szAccKey);
    }
    const CString typed = GetTypedCode();
    if (!typed.IsEmpty()) markets::OverseasOrderSymbol(typed, GetSelectedMarket(), 1, order->strProdID, order->strProdName);
    order->eBS = GetBuySell();
    order->eTT = static_cast<NX_TT>(m_tradeInfo.m_nTradeType);
    order->eOT = static_cast<NX_OT>(m_tradeInfo.m_nTradeClass);
    order->ePT = static_cast<NX_PT>(m_tradeInfo.m_nPriceType);
    NotifyProductOrder(std::move(order));
}

// ---- side functions -----------------------------------------------------------------------

void CMiniHVRTradeStockHK::OnBtnTrial()
{
    // The owner window is preferred, and the notify window is used only when no owner is set.
    CWnd* to = m_pOwnerWnd ? m_pOwnerWnd : m_pNotifyWnd;
    if (to && ::IsWindow(to->GetSafeHwnd()))
        to->SendMessage(WM_MINI_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(-26)), 0x50004);
}

void CMiniHVRTradeStockHK::OnBtnBuyPower()
{
    const CMarketInfo* market = GetSelectedMarket();
    AccInfo* acc = GetSelectedAccount();
    if (!market || !acc) return;
    // The button is off while the query runs and is enabled again whether or not an answer came.
    if (HasWindow(m_btnBuyPower)) m_btnBuyPower.EnableWindow(FALSE);
    CDealMgr* mgr = DealMgr();
    // The query waits in place for at most its own time-out; no answer is "--".
    const CString answer = mgr ? mgr->GetHKBuyPower(acc, CString(), market->m_strCurrency) : CString();
    if (HasWindow(m_btnBuyPower)) m_btnBuyPower.EnableWindow(TRUE);
    if (!HasWindow(m_gridBuyPower)) return;
    m_gridBuyPower.SetGridString(markets::BuyPowerText(answer), 0, 0);
    m_gridBuyPower.SetGridString(markets::CurrencyRecordDisplay(market->m_strCurrency, false), 0, 1);
    m_gridBuyPower.RedrawGrid();
}

void CMiniHVRTradeStockHK::OnBtnTwdEstimate()
{
    HKEstDlg dlg(this);
    dlg.SetAccInfo(GetSelectedAccount());
    dlg.SetCurrency(SymbolCurrencyCode());
    // The estimate is of what the send reads: a text the rule refuses is no
    // quantity or price (0), which the dialog asks for.
    double vol = 0, price = 0;
    // Uses the same decimals rule as the send: with two decimals "1500.25" is an amount in the
    // fixed-amount form, but no quantity in whole shares.
    markets::ReadTypedAmount(m_ctrlSelQ, IsFixedAmount() ? m_nOddDP : 0, &vol);
    markets::ReadTypedPrice(m_ctrlSelP, NX_DEAL_HK, &price);
    dlg.SetVolPrice(vol, price);
    dlg.SetBS(GetBuySell());
    vxDoModal(&dlg, nullptr, 1, 0);
}

LRESULT CMiniHVRTradeStockHK::OnTradeResult(WPARAM wParam, LPARAM lParam)
{
    if (wParam != 5 || !lParam) return 0;
    const CString code = SymbolCurrencyCode();
    // The list and its orders are only read here and stay with the sender.
    auto* list = reinterpret_cast<CTypedPtrArray<CPtrArray, COrder*>*>(lParam);
    for (INT_PTR i = 0; i < list->GetSize(); ++i) {
        COrder* o = list->GetAt(i);
        // Skips empty entries and other currencies, ignoring case. An unknown symbol currency
        // matches nothing, and the first match ends the loop, so later entries of the same
        // currency are not shown.
        if (!o || code.IsEmpty() || o->strCurrencyID.CompareNoCase(code) != 0) continue;
        CString twd, own;
        // UserPrice carries the TWD amount and fPrice the one in the own currency: 1234.5 gives
        // "TWD:1234.50".
        twd.Format("TWD:%.2f", o->UserPrice);
        own.Format("%s:%.2f", code.GetString(), o->fPrice);
        if (HasWindow(m_gridBalance)) {
            m_gridBalance.SetGridString(twd, 0, 0);
            m_gridBalance.SetGridString(own, 1, 0);
        }
        break;
    }
    return 1;
}

// ---- filling from an order ----------------------------------------------------------------

int CMiniHVRTradeStockHK::MarketItemOfTT(int nTT) const
{
    // The array follows the combo's order, so the index found in it can go straight to SetCurSel.
    // A negative result means that the market is not listed.
    std::vector<const CMarketInfo*> items;
    for (int i = 0; HasWindow(m_cbMarket) && i < m_cbMarket.GetCount(); ++i)
        items.push_back(static_cast<const CMarketInfo*>(m_cbMarket.GetItemDataPtr(i)));
    return markets::MarketIndexOfTT(items.data(), static_cast<int>(items.size()), nTT);
}

int CMiniHVRTradeStockHK::TakesOverseasOrder(const COrder& order) const
{
    // Besides the market's deal, the order's own market must be one the
    // window lists: its symbol means another stock, or none, in any other.
    const int tt = order.eTT == static_cast<NX_TT>(0) ? 100 : static_cast<int>(order.eTT);
    return TakesOrder(order, &m_cbAccount) && MarketItemOfTT(tt) >= 0;
}

int CMiniHVRTradeStockHK::Order2UI_ID(COrder* pOrder, DWORD)
{
    if (!pOrder || !TakesOverseasOrder(*pOrder)) return 0;
    // Changes the caller's order as well, so the market comparison below and later readers of the
    // order see type 100 instead of 0.
    if (pOrder->eTT == static_cast<NX_TT>(0)) pOrder->eTT = static_cast<NX_TT>(100);
    const CMarketInfo* market = GetSelectedMarket();
    // The market is switched only when it differs, because OnMarketChange empties the fields.
    if (!market || market->m_nTT != static_cast<int>(pOrder->eTT)) {
        const int at = MarketItemOfTT(static_cast<int>(pOrder->eTT));
        if (at >= 0) {
            // As SetCurSel sends no notice, OnMarketChange must follow it, and both must come
            // before the symbol is written, since the change of market would clear it again.
            m_cbMarket.SetCurSel(at);
            OnMarketChange();
        }
    }
    for (int i = 0; HasWindow(m_cbSettle) && i < m_cbSettle.GetCount(); ++i)
        if (static_cast<int>(m_cbSettle.GetItemData(i)) == pOrder->SettleCurrency) m_cbSettle.SetCurSel(i);
    m_lblName.SetText(pOrder->strProdName, GetSideBackColor(pOrder->eBS));
    const int dot = pOrder->strProdID.ReverseFind('.');
    // The write below runs OnSymbolChange with its quote sync, so m_bSyncQuote is 0 for just that
    // time and set to 1 again after it.
    m_bSyncQuote = 0;
    if (HasWindow(m_editSymbol)) m_editSymbol.SetWindowText(dot >= 0 ? pOrder->strProdID.Left(dot) : pOrder->strProdID);
    m_bSyncQuote = 1;
    return 1;
}

int CMiniHVRTradeStockHK::Order2UI_default(COrder* pOrder, DWORD dwFlags)
{
    if (!pOrder || !TakesOverseasOrder(*pOrder)) return 0;
    SelectAccountById(&m_cbAccount, pOrder->strAccDeal);
    // A quote click of the form's own symbol and side moves the price and
    // keeps what the trader typed: whole shares, or in the fixed-amount form
    // the amount with the market's decimals and the fixed-amount mode with
    // it. A text the rule refuses ("400.5" shares) stays as typed, for the
    // send to refuse.
    const int* mark = boost::get<int>(&pOrder->varValue[3]);
    markets::TypedQuantity typed;
    if (mark && *mark != 0 && m_pStockKey && m_pStockKey->IsMyID(pOrder->strProdID) && GetBuySell() == pOrder->eBS) {
        // The mode and the typed text are read before Order2UI_ID runs, because a market change or
        // the symbol write in there clears the quantity and may reset the mode.
        const bool fixedAmount = IsFixedAmount();
        typed = markets::ReadTypedQuantity(m_ctrlSelQ, fixedAmount ? m_nOddDP : 0);
        // Marks the order as a fixed amount, so that the branch further down selects mode 1 again
        // after FillModeList has set it to 0.
        if (fixedAmount) pOrder->Kind = NX_KIND_ODD;
    }
    Order2UI_ID(pOrder, dwFlags);
    m_tradeInfo.m_nPriceType = static_cast<int>(pOrder->ePT);
    const int unit = pOrder->GetVolUnit();
    // A unit below 1 gives 0 and avoids a division by zero. The division comes before the cast, so
    // in whole numbers 2500 at a unit of 1000 gives 2.
    const double shares = unit >= 1 ? static_cast<double>(pOrder->nVol / unit) : 0.0;
    // What was typed and sound comes first, then the order's dVol, then the count from nVol: with
    // "300" typed and a dVol of 1000 the result is 300.
    const double volume = typed.kind == markets::TypedQuantity::SOUND ? typed.value
                          : pOrder->dVol > 0                          ? pOrder->dVol
                                                                      : shares;
    // Called twice, before the focus moves and again after the last refresh. With nothing typed
    // and no volume it writes nothing, so the default from ResetDefaultVol stays.
    const auto writeQuantity = [&] {
        if (typed.kind != markets::TypedQuantity::NONE) {
            markets::RetypeField(m_ctrlSelQ, typed.text);  // as typed, in either mode's decimals
        } else if (volume > 0) {
            m_ctrlSelQ.SetValue(volume);
        }
    };
    writeQuantity();
    if (typed.kind == markets::TypedQuantity::NONE && !(volume > 0)) ResetDefaultVol(0, 1, 0);
    if (HasWindow(m_ctrlSelQ)) m_ctrlSelQ.SetFocus();
    // Side first, then mode and button, because both depend on whether sell is checked.
    SetBuySell(pOrder->eBS);
    FillModeList();
    RefreshMarketButton();
    const CMarketInfo* market = GetSelectedMarket();
    if (market && market->m_nMarketPrice && static_cast<int>(pOrder->Kind) == 1) {
        if (HasWindow(m_cbMode)) m_cbMode.SetCurSel(1);
        // Selecting the combo item by code does not run OnModeChange, so the stored mode is set
        // here, and the market-price button is refreshed again because IsFixedAmount may now be
        // true.
        m_tradeInfo.m_nETT = 1;
        RefreshMarketButton();
        if (static_cast<int>(pOrder->ePT) == 4) {
            // The refresh just above put the price type back to 0 and emptied the price, so the
            // button's own handler restores type 4 and its text.
            OnBtnMarketPrice();
        } else if (pOrder->ePT == NX_PT_LIMIT && (dwFlags & 1) && m_pStockKey) {
            // With the lowest flag bit set, a limit price is worked out by the form for the
            // order's side, and the order's own fPrice is not used.
            SetPriceByKind(static_cast<NX_TT>(m_tradeInfo.m_nTradeType), NX_PT_LIMIT, pOrder->eBS, NX_BS_NONE);
        } else {
            m_ctrlSelP.SetValue(pOrder->fPrice);
        }
    } else {
        m_ctrlSelP.SetValue(pOrder->fPrice);
    }
    RefreshLotLabel();
    // Runs once the mode is final, so that the limit and decimals fit the quantity written last.
    RefreshQuantityMode();
    RefreshPriceDecimals();
    writeQuantity();  // the mode refresh leaves the amount as it was
    return 1;
}

int CMiniHVRTradeStockHK::Order2UI_BSID(COrder*, DWORD) { return 0; }

int CMiniHVRTradeStockHK::SyncMyID()
{
    // Returns 0 when there is no stock to sync; an empty code with a key still returns 1 but sends
    // nothing.
    if (!m_pStockKey) return 0;
    const CString typed = GetTypedCode();
    if (!typed.IsEmpty())
        SyncQuoteID(&m_editSymbol, NX_DEAL_HK,
                    GetSymbolFullID(StockMgr(), typed, GetMarketID(), static_cast<SymbolType>(markets::kOverseasSymbolType)),
                    "");
    return 1;
}

// ---- clearing ----------------------------------------------------------------------------

void CMiniHVRTradeStockHK::OnBtnClear()
{
    // The reset also sets the default side, which the mode list and the button below depend on, so
    // they are refreshed after it.
    ResetInput(1);
    FillModeList();
    RefreshMarketButton();
    RefreshQuantityMode();
    RefreshPriceDecimals();
}

// Mode 2 follows a sent order and clears what the user's settings say; the other modes empty the
// input outright. Modes 1 and 4 also bring back the default side, and mode 3 leaves no side
// checked.
void CMiniHVRTradeStockHK::ResetInput(int nMode)
{
    CDealMgr* mgr = DealMgr();
    if (nMode == 2) {
        if (CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr) {
            const int hk = settings->GetHKClearType();
            // Back to the first market, with what a change of market brings
            // (its symbol lookup, decimals, lot and quantity mode): the form
            // never shows one market while its order goes out on another.
            if (((hk & 0x4) || (settings->GetSTOCKClearType() & 0x1)) && HasWindow(m_cbMarket) &&
                m_cbMarket.GetCount() > 0 && m_cbMarket.GetCurSel() != 0) {
                // OnMarketChange calls this method again with mode 4, which does not touch the
                // market, so the calls end there.
                m_cbMarket.SetCurSel(0);
                OnMarketChange();
            }
            // The settings are bit flags: 0x1 clears both symbol and price, 0x80 the symbol and
            // 0x200 the price. An emptied symbol also clears quantity and price through
            // OnSymbolChange.
            if ((hk & 0x80) || (hk & 0x1))
                if (HasWindow(m_editSymbol)) m_editSymbol.SetWindowText("");
            if ((hk & 0x200) || (hk & 0x1)) {
                m_ctrlSelP.SetValue(0.0);
                m_ctrlSelP.SetValueText("");
            }
        }
        ResetDefaultBS(2, 0);
        ResetDefaultVol(2, 0, 0);
        FillModeList();
        RefreshMarketButton();
        RefreshQuantityMode();
        RefreshPriceDecimals();
    } else {
        if (nMode == 3) SetBuySell(NX_BS_NONE);
        if (nMode == 1 || nMode == 4) {
            if (HasWindow(m_chkGTC)) m_chkGTC.SetCheck(0);
            m_tradeInfo.m_nPriceType = 0;
            ResetDefaultBS(nMode, 0);
        }
        m_tradeInfo.m_nTradeClass = 10;
        // Runs OnSymbolChange, which may put in a default quantity, so the quantity is emptied
        // after the symbol and not before.
        if (HasWindow(m_editSymbol)) m_editSymbol.SetWindowText("");
        m_ctrlSelQ.SetValue(0.0);
        m_ctrlSelQ.SetValueText("");
        // The price field is off for trade type 2, for which BuildOrder accepts a price of 0.
        if (HasWindow(m_ctrlSelP)) m_ctrlSelP.EnableWindow(m_tradeInfo.m_nTradeType != 2);
        m_ctrlSelP.SetValue(0.0);
        m_ctrlSelP.SetValueText("");
    }
    if (HasWindow(m_gridBuyPower)) {
        // In any mode the buying power shown is from an earlier query, so amount and currency are
        // both emptied.
        m_gridBuyPower.SetGridString("", 0, 0);
        m_gridBuyPower.SetGridString("", 0, 1);
    }
}
