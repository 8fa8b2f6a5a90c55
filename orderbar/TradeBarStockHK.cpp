/*
 * Runs the order form for overseas stocks (deal type 4): it turns what is typed and chosen into a
 * COrder, and fills the same controls from an order handed in by a quote pick. The selected market
 * record steers the form, since choosing one empties the fields and decides whether the kind combo
 * and the market-price button may be offered. After a side change or a clear, FillKindCombo,
 * UpdateMarketButton and UpdateQuantityMode run in that order, because the later ones read the
 * kind the first one sets. The stock key in slot 0, loaded by LoadSymbol, feeds lots, currency and
 * price steps. MakeOrder reads everything back.
 */
#include "orderbar/TradeBarStockHK.h"

#include "orderbar/TradeBar.h"

#include "common/TradeSymbolUtil.h"
#include "common/TradeUtility.h"
#include "common/VxtPricePicker2.h"
#include "common/VxtVolPicker.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "markets/OrderInputCheck.h"
#include "markets/OverseasRules.h"
#include "markets/SelectEdit.h"
#include "nxproxy/NXPRecords.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDProxy.h"
#include "requests/HKEstDlg.h"
#include "ridavuv/StockKey.h"
#include "symbols/SymbolDlgSearch.h"
#include "symbols/SymbolDlgStock2.h"
#include "vxcommon/vxCommon.h"
#include "vxsproxy/VXSProxy.h"
#include "xtp/XTPPropExchange.h"
#include "zarazeve/ZARazeve.h"

#include <cmath>
#include <cstring>
#include <memory>

IMPLEMENT_DYNCREATE(CTradeBarStockHK, CTradeBarCtxBase)

namespace {

// A null handle marks a control that is not attached to a window. The methods below test this
// before touching a control and skip it, so they can run while parts of the form do not exist.
bool HasWindow(const CWnd& w) { return w.GetSafeHwnd() != nullptr; }

// Reads at most n bytes, so a fixed-size field filled to its last byte, with no terminating zero,
// is not read past its end.
CString Bounded(const char* s, size_t n) { return CString(s, static_cast<int>(strnlen(s, n))); }

// The layout handler's members that not every handler carries: its flags (3
// when it has none: the market-price controls allowed, list 671 shown), its
// caption id for box 735 (-1: the template's text) and its placement of the
// second row.
template <class L>
int LayoutFlags(L* layout)
{
    // The member is looked for at compile time. Inside a template the branch not taken is
    // discarded, so a handler class without m_nFlags still compiles. A null layout gives the same
    // 3 as a class without the member.
    if constexpr (requires { layout->m_nFlags; }) return layout ? layout->m_nFlags : 3;
    else return ((void)layout, 3);
}

template <class L>
int LayoutCaptionID(L* layout)
{
    if constexpr (requires { layout->m_nCaptionID; }) return layout ? layout->m_nCaptionID : -1;
    else return ((void)layout, -1);
}

template <class L>
void LayoutChange(L* layout, CTradeBar* bar)
{
    // Nothing happens for a handler class that has no such method, or when either pointer is null.
    if constexpr (requires { layout->LayoutChange(bar, bar->GetTrade()); }) {
        if (layout && bar) layout->LayoutChange(bar, bar->GetTrade());
    } else {
        (void)layout, (void)bar;
    }
}

// The host's reset flag of the deal manager (3: clear the form when trading
// is disabled, 4: clear it with the default side when enabled); 0 without one.
template <class M = CDealMgr>
int HostResetFlag()
{
    // M is a template parameter only so that the test depends on it. With CDealMgr written out
    // here, a missing dwResetFlag would be a compile error instead of a false condition.
    if constexpr (requires { M::dwResetFlag; }) return static_cast<int>(M::dwResetFlag);
    else return 0;
}

}  // namespace

BEGIN_MESSAGE_MAP(CTradeBarStockHK, CTradeBarCtxBase)
    ON_CBN_SELCHANGE(CTradeBarStockHK::IDC_MARKET, OnMarketChange)
    ON_CBN_SELCHANGE(CTradeBarStockHK::IDC_ORDERTYPE, OnOrderTypeChange)
    ON_CBN_SELCHANGE(CTradeBarStockHK::IDC_KIND, OnKindChange)
    ON_EN_CHANGE(IDC_TB_SYMBOL, OnSymbolEditChange)
    ON_EN_KILLFOCUS(IDC_TB_SYMBOL, OnSymbolKillFocus)
    ON_BN_CLICKED(IDC_TB_BUY, OnBtnBuyHK)
    ON_BN_CLICKED(IDC_TB_SELL, OnBtnSellHK)
    ON_BN_CLICKED(IDC_TB_ORDERBOX, OnBtnBucket)
    ON_BN_CLICKED(IDC_TB_CLEAR, OnBtnClearHK)
    ON_BN_CLICKED(CTradeBarStockHK::IDC_MARKETPRICE, OnBtnMarketPrice)
    ON_BN_CLICKED(CTradeBarStockHK::IDC_TRIAL, OnBtnTrial)
    ON_BN_CLICKED(CTradeBarStockHK::IDC_BUYPOWER, OnBtnBuyPower)
    ON_BN_CLICKED(CTradeBarStockHK::IDC_TWDEST, OnBtnTwdEstimate)
    ON_MESSAGE(WM_VXT_SELECT_NOTIFY, OnSelectNotify)
    ON_MESSAGE(WM_USER + 100, OnQuoteNotify)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTradeBarStockHK::CTradeBarStockHK() = default;
CTradeBarStockHK::~CTradeBarStockHK() = default;

void CTradeBarStockHK::DoDataExchange(CDataExchange* pDX)
{
    CTradeBarCtxBase::DoDataExchange(pDX);
    BindControls(pDX, {{IDC_KIND, &m_cbKind}, {IDC_MARKETPRICE, &m_btnMarketPrice}, {IDC_ORDERTYPE, &m_cbOrderType},
                       {IDC_NAME, &m_lblName}, {IDC_CURRENCY, &m_lblCurrency}, {IDC_UNIT, &m_lblUnit},
                       {IDC_MARKET, &m_cbMarket}, {IDC_UNITCAPTION, &m_lblUnitCaption}, {IDC_TRIAL, &m_btnTrial},
                       {IDC_BUYPOWER, &m_btnBuyPower}, {IDC_RESULT, &m_gridResult}, {IDC_TWDEST, &m_btnTwdEst},
                       {IDC_TB_SYMBOL, &m_editSymbol}});
}

// ---- set-up ---------------------------------------------------------------------

BOOL CTradeBarStockHK::OnInitDialog()
{
    CTradeBarCtxBase::OnInitDialog();
    // The GTC box starts disabled and hidden; ApplyMarket shows it again when the selected market,
    // the trade defaults and the broker type allow it.
    if (CWnd* gtc = GetDlgItem(IDC_GTC)) {
        gtc->EnableWindow(FALSE);
        gtc->ShowWindow(SW_HIDE);
    }
    // The flag comes from ApplyAccountDefault and is read here while the dialog is being set up,
    // so it has to be stored before this point for this step to show the combo.
    if (m_bHKDirt && HasWindow(m_cbOrderType)) {
        m_cbOrderType.EnableWindow(TRUE);
        m_cbOrderType.ShowWindow(SW_SHOW);
    }
    CreateFonts();
    SetupVolumePicker();
    SetupPricePicker();
    SetupResultGrid();
    CTradeBar* bar = GetTradeBar();
    if (bar) LayoutChange(bar->GetLayoutHandler(), bar);
    // EnableDeal(0) empties the market combo, so it has to stay ahead of the FillMarketList call
    // below; the other way round the form would start without a market.
    EnableDeal(0, nullptr);
    OnOrderSent(1);
    for (int i = 0; i < 6; ++i)
        if (s_marketIDs[i] == 524 && HasWindow(m_btnMarket[i])) m_btnMarket[i].SetChecked(TRUE);
    SetStatusText(LoadResString(m_nBarMode == 1 ? 49356 : 49355));
    for (auto* label : {&m_lblName, &m_lblUnit, &m_lblCurrency}) label->m_clrText = GetColor(19);
    m_lblUnitCaption.m_clrText = GetColor(0);
    if (HasWindow(m_lblName)) {
        m_lblName.SetFontHeight(16);
        m_lblName.RebuildFont(TRUE);
    }
    // This selects and applies the first market, which clears the form. The three calls after it
    // read that market's decimals and market-price flag, so they must follow.
    FillMarketList();
    FillKindCombo();
    UpdateMarketButton();
    UpdateQuantityMode();
    for (int i = 0; i < 6; ++i)
        if (s_marketIDs[i] == 524 && HasWindow(m_btnMarket[i])) m_btnMarket[i].SetFocus();
    // The item data are the values MakeOrder stores in eOT: 12 is refused without a price, while
    // 10 has its price selector turned off by OnOrderTypeChange. Using the index AddString returns
    // keeps each value with its own text even in a sorted combo.
    if (HasWindow(m_cbOrderType)) {
        m_cbOrderType.ResetContent();
        m_cbOrderType.SetItemData(m_cbOrderType.AddString(LoadResString(49013)), 12);
        m_cbOrderType.SetItemData(m_cbOrderType.AddString(LoadResString(49019)), 10);
        m_cbOrderType.SetCurSel(0);
    }
    if (const int caption = bar ? LayoutCaptionID(bar->GetLayoutHandler()) : -1; caption != -1 && HasWindow(m_btnOrderBox))
        m_btnOrderBox.SetWindowText(LoadResString(static_cast<UINT>(caption)));
    // Bar mode 5 starts with the order box on. The flag is stored before the button is synced,
    // because UpdateBucketButton does not use its argument.
    if (m_nBarMode == 5) m_bOrderBox = 1;
    UpdateBucketButton(m_bOrderBox);
    // Registers this window with the stock manager; OnDestroy removes it again while the handle is
    // still valid.
    if (CStockMgr2* stocks = StockMgr()) stocks->AddNotifyWnd(GetSafeHwnd(), 1);
    // FALSE keeps the focus where the steps above left it. With TRUE the dialog manager would set
    // it to its own default control.
    return FALSE;
}

// Prepares one row of two cells: OnBtnBuyPower writes the amount into the first and the currency
// name into the second.
void CTradeBarStockHK::SetupResultGrid()
{
    if (!HasWindow(m_gridResult)) return;
    m_gridResult.SetGridSize(1, 2);
    m_gridResult.SetLineType(1);
    m_gridResult.SetColWidth(0, CTradeUtility::ScaleByDPI(130));
    m_gridResult.SetColWidth(1, 0);
    const UINT format = 0x826;  // right-aligned, vertically centred, one line, no prefix
    m_gridResult.SetTextFormat(0, format);
    m_gridResult.SetTextFormat(1, format);
    m_gridResult.SetGridColor(0xB1B3B6, 0xFFFFFF);
    m_gridResult.SetFontHeight(DialogFontHeight());
}

void CTradeBarStockHK::SetupVolumePicker()
{
    if (!HasWindow(m_ctrlVol)) return;
    // The form acts as provider twice: the picker asks it for data through FillData, and the spin
    // asks GetTableValue and GetTableDecimals, so quantity steps can follow the symbol's lot
    // instead of a fixed amount.
    auto* picker = new CVxtVolPicker(&m_ctrlVol, 6, 1);
    picker->SetProvider(this);
    m_ctrlVol.SetPicker(picker, 1);
    m_ctrlVol.SetSpinTableProvider(this);
    m_ctrlVol.SetSpinRange(-32767, 32767, 1);
    ClearVolume();
}

void CTradeBarStockHK::SetupPricePicker() { SetupPriceField(6, 0); }

void CTradeBarStockHK::CreateFonts()
{
    // Only broker types 5 and 11 get the larger edit font. It is kept in a member because a window
    // does not own the font it is given, so the font must outlive the three edits.
    if (m_nBrokerType != 5 && m_nBrokerType != 11) return;
    LOGFONT lf{};
    if (CFont* font = GetFont()) font->GetLogFont(&lf);
    // A negative height asks for the character height rather than the cell height.
    lf.lfHeight = -CTradeUtility::ScaleByDPI(16);
    // Frees any earlier font first, since a CFont that still holds a handle must not be created a
    // second time.
    m_fontEdit.DeleteObject();
    m_fontEdit.CreateFontIndirect(&lf);
    if (HasWindow(m_ctrlVol)) m_ctrlVol.GetEdit()->SetFont(&m_fontEdit, TRUE);
    if (HasWindow(m_ctrlPrice)) m_ctrlPrice.GetEdit()->SetFont(&m_fontEdit, TRUE);
    if (HasWindow(m_editSymbol)) m_editSymbol.SetFont(&m_fontEdit, TRUE);
}

void CTradeBarStockHK::DoPropExchange(CXTPPropExchange* pPX)
{
    ExchangeInSection(pPX, "TradeHK");
}

int CTradeBarStockHK::ApplyAccountDefault(int bHKDirt)
{
    // Chooses how MakeOrder settles price and order type: when set, the order-type combo decides;
    // when clear, the market-price flag does.
    m_bHKDirt = bHKDirt;
    return 1;
}

void CTradeBarStockHK::OnDestroy()
{
    // The steps that need live windows come before the base class call: the notice is removed by
    // handle, and the combo is emptied while it still exists.
    if (CStockMgr2* stocks = StockMgr()) stocks->RemoveNotifyWnd(GetSafeHwnd());
    ClearMarketCombo();
    CTradeBarCtxBase::OnDestroy();
}

// ---- small helpers ---------------------------------------------------------------

void CTradeBarStockHK::ClearPrice() { ClearPriceField(); }

// The text is emptied after the value is set, so the field ends blank whatever SetValue displays
// for 0.
void CTradeBarStockHK::ClearVolume()
{
    if (!HasWindow(m_ctrlVol)) return;
    m_ctrlVol.SetValue(0);
    m_ctrlVol.SetValueText("");
}

void CTradeBarStockHK::ClearResultGrid()
{
    if (!HasWindow(m_gridResult)) return;
    m_gridResult.SetGridString("", 0, 0);
    m_gridResult.SetGridString("", 0, 1);
    m_gridResult.RedrawGrid();
}

// Returns 0 so that a check can refuse and leave in one statement. A non-zero nMsg takes
// precedence over strText, and nFocus 0 leaves the focus alone.
int CTradeBarStockHK::Fail(UINT nMsg, const CString& strText, UINT nFocus)
{
    if (nMsg) ShowMessageID(nMsg);
    else ShowMessageText(strText);
    if (nFocus) FocusField(nFocus);
    return 0;
}

// The record is borrowed through the combo's item data, so callers must not delete it. The result
// is null when there is no combo window or no selection, and callers have to allow for that.
CMarketInfo* CTradeBarStockHK::GetSelectedMarket() const
{
    if (!HasWindow(m_cbMarket)) return nullptr;
    const int sel = m_cbMarket.GetCurSel();
    return sel >= 0 ? static_cast<CMarketInfo*>(m_cbMarket.GetItemDataPtr(sel)) : nullptr;
}

AccInfo* CTradeBarStockHK::GetSelectedAccount() const
{
    if (!HasWindow(m_cbAccount)) return nullptr;
    const int sel = m_cbAccount.GetCurSel();
    return sel >= 0 ? static_cast<AccInfo*>(m_cbAccount.GetItemDataPtr(sel)) : nullptr;
}

CString CTradeBarStockHK::GetMarketID() const
{
    const CMarketInfo* m = GetSelectedMarket();
    return m ? m->m_strID : CString();
}

CString CTradeBarStockHK::GetMarketTradeExch() const
{
    const CMarketInfo* m = GetSelectedMarket();
    return m ? m->m_strTradeExch : CString();
}

// CB_ERR (-1) means no combo window or no selection.
int CTradeBarStockHK::GetOrderTypeData() const
{
    if (!HasWindow(m_cbOrderType)) return CB_ERR;
    const int sel = m_cbOrderType.GetCurSel();
    return sel >= 0 ? static_cast<int>(m_cbOrderType.GetItemData(sel)) : CB_ERR;
}

CString CTradeBarStockHK::LookUpField(int nField, const CString& strID) const
{
    return markets::SymbolFieldText(nField, strID);
}

// ---- the symbol and currency rules ---------------------------------------------------

void CTradeBarStockHK::ResolveSymbol(CString& strID, CString& strName) const
{
    CString typed;
    if (HasWindow(m_editSymbol)) m_editSymbol.GetWindowText(typed);
    markets::OverseasOrderSymbol(typed, GetSelectedMarket(), 1, strID, strName);
}

// A field that is empty or holds only blanks gives an empty id without asking the symbol rules;
// LoadSymbol takes that as no symbol and drops its key.
CString CTradeBarStockHK::GetInputSymbolID() const
{
    CString typed;
    if (HasWindow(m_editSymbol)) m_editSymbol.GetWindowText(typed);
    typed.Trim();
    if (typed.IsEmpty()) return CString();
    CString id, name;
    ResolveSymbol(id, name);
    return id;
}

CString CTradeBarStockHK::ResolveCurrency() const
{
    return markets::OverseasCurrency(m_pStockKey[0], GetInputSymbolID(), false);
}

// ---- the order ---------------------------------------------------------------------

int CTradeBarStockHK::MakeOrder(COrder* pOrder, int bCheck)
{
    // Fills the order in the sequence account, symbol, side, market, price, quantity, currency.
    // With bCheck the first refusal shows its message and returns 0; what was written before that
    // stays in the order, so a caller must not use it then. Without bCheck the price block is
    // skipped, so this method itself sets neither fPrice nor ePT.
    if (!pOrder) return 0;
    pOrder->eType = static_cast<NX_DEAL>(4);
    pOrder->strTSID = m_strTSID;
    CTradeBar* bar = GetTradeBar();
    CTradeBarLayout* layout = bar ? bar->GetLayoutHandler() : nullptr;
    pOrder->SubMode = LayoutFlags(layout);

    // Accounts: the overseas form's refusals are shown, not logged.
    if (!TakeOrderAccount(pOrder, bCheck, nullptr)) return 0;

    // Symbol.
    CString typed;
    if (HasWindow(m_editSymbol)) m_editSymbol.GetWindowText(typed);
    typed.Trim();
    // The text is trimmed first, so blanks alone count as no symbol. Selecting the whole edit
    // after a refusal lets the next key typed replace what is there.
    if (bCheck && typed.IsEmpty()) {
        Fail(49134, CString(), IDC_TB_SYMBOL);
        if (HasWindow(m_editSymbol)) m_editSymbol.SetSel(0, -1);
        return 0;
    }
    if (bCheck) {
        const CMarketInfo* market = GetSelectedMarket();
        const CString symbol = markets::OverseasSymbolRefusal(typed, market ? market->m_strID : CString());
        if (!symbol.IsEmpty()) {
            Fail(0, symbol, IDC_TB_SYMBOL);
            if (HasWindow(m_editSymbol)) m_editSymbol.SetSel(0, -1);
            return 0;
        }
    }
    ResolveSymbol(pOrder->strProdID, pOrder->strProdName);

    // Side.
    if (bCheck && m_eBS == NX_BS('N')) return Fail(49137, CString(), 0);
    pOrder->eBS = m_eBS;
    // This is the starting order type; the price step replaces it with the combo's value when
    // bCheck and m_bHKDirt are both set.
    pOrder->eOT = static_cast<NX_OT>(10);

    // Market.
    if (const CMarketInfo* market = GetSelectedMarket()) markets::ApplyMarketToOrder(*pOrder, *market, true);

    // Price.
    if (bCheck) {
        // A price is read only where one is typed: not for a market-price order.
        const bool typed = m_bHKDirt || m_bMarketPrice == 0;
        const double price = typed ? ShownPrice(NX_DEAL_HK) : HasWindow(m_ctrlPrice) ? m_ctrlPrice.GetValue() : 0.0;
        // An empty price field does not go to CheckPriceInput. It is left to the zero tests below,
        // because some orders are allowed to have no price.
        if (typed && HasWindow(m_ctrlPrice) && !m_ctrlPrice.GetValueText().IsEmpty() &&
            !CheckPriceInput("CTradeBarStockHK", NX_DEAL_HK))
            return 0;
        // With m_bHKDirt set, a price of 0 is refused only for order type 12, so type 10 passes
        // without one. Otherwise the market-price flag gives price type 4, which accepts 0; with
        // the flag off, 0 is refused unless eTT is 2.
        if (m_bHKDirt) {
            pOrder->ePT = static_cast<NX_PT>(0);
            pOrder->eOT = static_cast<NX_OT>(GetOrderTypeData());
            pOrder->fPrice = price;
            if (price == 0.0 && pOrder->eOT == static_cast<NX_OT>(12)) return Fail(49136, CString(), IDC_TB_PRICE);
        } else {
            pOrder->ePT = static_cast<NX_PT>(m_bMarketPrice ? 4 : 0);
            pOrder->fPrice = price;
            if (price == 0.0 && pOrder->eTT != static_cast<NX_TT>(2) && pOrder->ePT != static_cast<NX_PT>(4))
                return Fail(49136, CString(), IDC_TB_PRICE);
        }
    }

    // Kind and quantity.
    pOrder->Kind = static_cast<NX_KIND>(m_nKind < 0 ? 0 : m_nKind);
    pOrder->OddDP = m_nOddDP;
    // The typed text is read first, by the rule of every face: the fixed-amount
    // kind takes an amount with the market's decimals, whole shares otherwise,
    // and "-3" is a quantity below zero, not a number too large to hold.
    if (bCheck && !CheckVolumeInput("CTradeBarStockHK", pOrder->Kind == 1 ? m_nOddDP : 0)) return 0;
    // The shares go where the checks and the converters read them, whole shares included.
    if (!markets::SetOverseasQuantity(*pOrder, TypedQuantityValue())) {
        // A quantity the order cannot hold is refused when checking. Without checking, both
        // quantity fields are set to zero, so they agree and hold no partial result.
        if (bCheck) return Fail(0, markets::QuantityCheckText(markets::INPUT_TOO_LARGE), IDC_TB_VOLUME);
        pOrder->dVol = 0.0;
        pOrder->nVol = 0;
    }
    if (bCheck && pOrder->dVol <= 0.0) return Fail(0, LoadResString(49135), IDC_TB_VOLUME);
    if (bCheck) {
        // The markets' size rules under the brokers that ask them in every face,
        // and the symbol's lots, which the confirmation asks: the direct road,
        // which asks nothing, must not take what the confirmed road refuses.
        const CMarketInfo* market = GetSelectedMarket();
        // One message at most is shown: the size rules are asked first, under the brokers that
        // want them, and the lot refusal is asked only while the text is still empty.
        CString text;
        if (market && markets::BrokerChecksOverseasSize(m_nBrokerType)) text = markets::OverseasSizeRuleText(pOrder, market);
        if (text.IsEmpty()) text = markets::OverseasQuantityRefusal(*pOrder, m_pStockKey[0]);
        if (!text.IsEmpty()) return Fail(0, text, IDC_TB_VOLUME);
    }

    pOrder->strCurrencyName = ResolveCurrency();
    return 1;
}

// ---- after a hand-on, the clear button ------------------------------------------------

void CTradeBarStockHK::OnOrderSent(int nCode)
{
    // Code 2 follows the user's clear settings and may keep market, symbol and price. The other
    // codes empty the form: 1 at set-up and from the clear button, 4 after a market change or by
    // the host's flag, 3 when trading is disabled. The result grid is emptied in each case.
    if (nCode == 2) ResetInput();
    else ClearForm(nCode);
    ClearResultGrid();
}

void CTradeBarStockHK::ClearForm(int nMode)
{
    ClearVolume();
    if (HasWindow(m_ctrlPrice)) m_ctrlPrice.SetValue(0);
    SymbolChange("");
    if (nMode == 3) {
        // The class name is needed: an unqualified call would come back through this class's
        // OnOrderSent to ClearForm(3) and never end.
        CTradeBarCtxBase::OnOrderSent(3);
    } else if (nMode == 1 || nMode == 4) {
        if (CWnd* gtc = GetDlgItem(IDC_GTC)) gtc->SendMessage(BM_SETCHECK, BST_UNCHECKED);
        ApplyDefaultBS(nMode, 0);
    }
}

void CTradeBarStockHK::ResetInput()
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    if (settings) {
        // The bits of hk overlap. 0x01 clears both symbol and price, 0x80 the symbol only, 0x200
        // the price only, and 0x04 returns to the first market. With hk = 0x81, for example,
        // symbol and price are emptied, and the market moves only if bit 0x01 of the stock setting
        // is on.
        const int hk = settings->GetHKClearType();
        if (((hk & 0x04) || (settings->GetSTOCKClearType() & 0x01)) && HasWindow(m_cbMarket) && m_cbMarket.GetCount() > 0)
            m_cbMarket.SetCurSel(0);
        ApplyDefaultBS(2, 0);
        if (hk & (0x80 | 0x01)) SymbolChange("");
        ApplyDefaultVolume(2, 0, 0);
        if (hk & 0x201) ClearPrice();
    } else {
        ApplyDefaultBS(2, 0);
        ApplyDefaultVolume(2, 0, 0);
    }
    // SetCurSel sends no CBN_SELCHANGE, so the controls that depend on the market are brought up
    // to date here. If RefreshKindControls had nothing to do, the kind is reset only when Sell is
    // not pressed; with Sell pressed the chosen kind stays.
    if (!RefreshKindControls() && !(HasWindow(m_btnSell) && m_btnSell.GetCheck())) {
        FillKindCombo();
        UpdateMarketButton();
        UpdateQuantityMode();
    }
    ReadMarketDecimals();
}

// OnOrderSent(1) may change the side through the default side, and the kind, the market-price
// button and the quantity form all depend on the side, so they are rebuilt after it.
void CTradeBarStockHK::OnBtnClearHK()
{
    OnOrderSent(1);
    FillKindCombo();
    UpdateMarketButton();
    UpdateQuantityMode();
    ReadMarketDecimals();
}

// ---- market price, order box, Enter ------------------------------------------------------

void CTradeBarStockHK::OnBtnMarketPrice()
{
    // The button only switches market price on; a second click does not switch it off. It goes off
    // in OnSelectNotify, UpdateMarketButton and LoadSymbol.
    m_bMarketPrice = 1;
    if (HasWindow(m_btnMarketPrice)) m_btnMarketPrice.SetChecked(TRUE);
    ApplyMarketFlag();
}

void CTradeBarStockHK::ApplyMarketFlag()
{
    if (!HasWindow(m_ctrlPrice)) return;
    // The value is set to 0 before the text, so with market price on the field shows a caption
    // while MakeOrder reads 0 from the control. With it off the field is left blank, and a typed
    // price is lost either way.
    m_ctrlPrice.SetValue(0);
    m_ctrlPrice.SetValueText(m_bMarketPrice ? LoadResString(49017) : CString());
}

LRESULT CTradeBarStockHK::OnSelectNotify(WPARAM wParam, LPARAM)
{
    if (wParam == 1) {
        m_bMarketPrice = 0;
        if (HasWindow(m_btnMarketPrice)) m_btnMarketPrice.SetChecked(FALSE);
    }
    return 1;
}

void CTradeBarStockHK::OnBtnBucket()
{
    if (!HasWindow(m_btnOrderBox)) return;
    m_bOrderBox = m_btnOrderBox.GetCheck() == BST_CHECKED;
    RefreshLabels();
    if (!m_btnOrderBox.IsPlain()) SendOrderToBar(TBC_ORDER_BOX);
}

int CTradeBarStockHK::UpdateBucketButton(int)
{
    return SyncOrderBoxButton();
}

BOOL CTradeBarStockHK::PreTranslateMessage(MSG* pMsg)
{
    // Enter moves on instead of pressing a default button: from the symbol to the volume, from the
    // volume to the price. The loop starts at the position of the focused field, so at = 0 tries
    // volume and then price, at = 1 tries price alone, and at = 2 finds nothing and leaves the key
    // to the base class. Disabled fields are passed over.
    if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        const HWND focus = ::GetFocus();
        int at = -1;
        if (HasWindow(m_editSymbol) && focus == m_editSymbol.GetSafeHwnd()) at = 0;
        else if (HasWindow(m_ctrlVol) && m_ctrlVol.IsFocuseOnEdit(focus)) at = 1;
        else if (HasWindow(m_ctrlPrice) && m_ctrlPrice.IsFocuseOnEdit(focus)) at = 2;
        // The symbol is loaded before the focus moves. LoadSymbol also empties volume and price,
        // so Enter in the symbol field discards what was typed in them.
        if (at == 0) LoadSymbol();
        CVxtSelectCtrl* next[3] = {&m_ctrlVol, &m_ctrlPrice, nullptr};
        for (int i = at; at >= 0 && i < 2; ++i) {
            CVxtSelectCtrl* ctrl = next[i];
            if (!HasWindow(*ctrl) || !ctrl->IsWindowEnabled()) continue;
            if (ctrl->GetEdit()->GetSafeHwnd()) ctrl->GetEdit()->SetFocus();
            else ctrl->SetFocus();
            return TRUE;
        }
    }
    return CTradeBarCtxBase::PreTranslateMessage(pMsg);
}

// ---- markets -----------------------------------------------------------------------

void CTradeBarStockHK::ClearMarketCombo()
{
    // The records belong to the bar, so they are only detached from the items here and not
    // deleted.
    if (!HasWindow(m_cbMarket)) return;
    for (int i = 0; i < m_cbMarket.GetCount(); ++i) m_cbMarket.SetItemDataPtr(i, nullptr);
    m_cbMarket.ResetContent();
}

int CTradeBarStockHK::FillMarketCombo()
{
    ClearMarketCombo();
    if (!HasWindow(m_cbMarket)) return 1;
    CTradeBar* bar = GetTradeBar();
    if (!bar) return 0;
    int added = 0;
    for (int i = 0; i < bar->GetMarketInfoCount(); ++i) {
        CMarketInfo* market = bar->GetMarketInfo(i);
        // Only markets of deal type 4 are listed, the type MakeOrder gives its orders.
        if (!market || market->m_eDealType != 4) continue;
        const int item = m_cbMarket.AddString(market->m_strDisplay);
        m_cbMarket.SetItemDataPtr(item, market);
        ++added;
    }
    if (!added) return 0;
    m_cbMarket.SetCurSel(0);
    return 1;
}

int CTradeBarStockHK::FillMarketList()
{
    // FillMarketCombo also returns 1 when there is no combo window, so the selection is tested as
    // well before a market is applied.
    if (!FillMarketCombo() || !GetSelectedMarket()) return 0;
    ApplyMarket();
    return 1;
}

void CTradeBarStockHK::ApplyMarket()
{
    CMarketInfo* market = GetSelectedMarket();
    if (!market) return;
    if (HasWindow(m_ctrlVol)) {
        // A new picker takes the old one's place. Lot size and unit are set on whichever picker
        // UpdateLotUnit finds, so they have to be set again for this one.
        auto* picker = new CVxtVolPicker(&m_ctrlVol, market->m_nTT == 102 ? 10 : 6, 1);
        picker->SetProvider(this);
        m_ctrlVol.SetPicker(picker, 1);
    }
    if (CWnd* gtc = GetDlgItem(IDC_GTC)) {
        TradeDefaultSetting defaults;
        CDealMgr* mgr = DealMgr();
        if (mgr) mgr->GetTradeDefault(defaults);
        // GTC is offered only if three things agree: the market's flag is 1, the trade defaults
        // enable it, and the broker type is not 11.
        const bool show = market->m_nGTC == 1 && defaults.EnableGTC && m_nBrokerType != 11;
        gtc->EnableWindow(show);
        gtc->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
    // The symbol, price and quantity were entered for the former market, and the result grid may
    // show an amount in its currency, so all of them are cleared.
    OnOrderSent(4);
    // The record belongs to the bar and may be freed when the bar refills its
    // market list; the host is told the market's position in that list, which
    // it looks up with CTradeBar::GetMarketInfo when the notice arrives.
    if (CTradeBar* bar = GetTradeBar()) {
        for (int i = 0; i < bar->GetMarketInfoCount(); ++i) {
            if (bar->GetMarketInfo(i) != market) continue;
            bar->PostMessage(WM_TRADEBAR_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(TBC_MARKET_COMBO)), i);
            break;
        }
    }
}

// Does two jobs: it copies the selected market's decimals into the form, and it returns whether
// that market allows market price. With no market selected it returns 0 and leaves the earlier
// decimals in place.
int CTradeBarStockHK::ReadMarketDecimals()
{
    const CMarketInfo* market = GetSelectedMarket();
    if (!market) return 0;
    m_nOddDP = market->m_nOddDP;
    m_nDP = market->m_nDP;
    return market->m_nMarketPrice != 0;
}

void CTradeBarStockHK::OnMarketChange()
{
    ApplyMarket();
    RefreshKindControls();
    ReadMarketDecimals();
}

void CTradeBarStockHK::OnOrderTypeChange()
{
    if (!HasWindow(m_ctrlPrice)) return;
    m_ctrlPrice.SetValue(0);
    // Order type 10 takes no price, so its field is blanked and the selector turned off; another
    // type turns the selector on again. The value goes to 0 in both cases, so a price does not
    // carry over between types.
    if (GetOrderTypeData() == 10) {
        m_ctrlPrice.SetValueText("");
        m_ctrlPrice.EnableSelector(0);
    } else {
        m_ctrlPrice.EnableSelector(1);
    }
}

// ---- kind, market price, quantity form ------------------------------------------------

int CTradeBarStockHK::IsFixedAmount() const
{
    // Kind 1 means an amount only while Sell is pressed in a market that allows market price.
    // MakeOrder looks at m_nKind alone, so FillKindCombo has to put the kind back to 0 when side
    // or market changes.
    const CMarketInfo* market = GetSelectedMarket();
    return market && market->m_nMarketPrice && HasWindow(m_btnSell) && m_btnSell.GetCheck() && m_nKind == 1;
}

void CTradeBarStockHK::FillKindCombo()
{
    if (!HasWindow(m_cbKind)) return;
    m_cbKind.ResetContent();
    m_cbKind.SetItemData(m_cbKind.AddString(LoadResString(51170)), 0);
    m_cbKind.SetItemData(m_cbKind.AddString(LoadResString(51171)), 1);
    m_cbKind.SetCurSel(0);
    if (!HasWindow(m_btnSell)) return;
    if (!ReadMarketDecimals()) {
        m_cbKind.EnableWindow(FALSE);
        m_cbKind.ShowWindow(SW_HIDE);
        m_bKindShown = 0;
    } else {
        // The combo is shown only while Sell is pressed, even where the market allows market
        // price.
        const BOOL down = m_btnSell.GetCheck() ? TRUE : FALSE;
        m_cbKind.ShowWindow(down ? SW_SHOW : SW_HIDE);
        m_cbKind.EnableWindow(down);
        m_bKindShown = down;
    }
    // Matches the first entry, selected above. UpdateMarketButton and UpdateQuantityMode read this
    // field, so they have to run after this method.
    m_nKind = 0;
}

void CTradeBarStockHK::OnKindChange()
{
    m_nKind = 0;
    if (HasWindow(m_cbKind)) {
        const int sel = m_cbKind.GetCurSel();
        if (sel >= 0) m_nKind = static_cast<int>(m_cbKind.GetItemData(sel));
    }
    UpdateMarketButton();
    UpdateLotUnit();
    UpdateQuantityMode();
}

void CTradeBarStockHK::UpdateMarketButton()
{
    if (HasWindow(m_btnMarketPrice)) m_btnMarketPrice.SetXButtonStyle(0x1010);
    // Market price is switched off on each call, and ApplyMarketFlag then blanks the price field.
    // A caller that wants the flag on or a price shown must set it afterwards, as PriceAndKindStep
    // does.
    m_bMarketPrice = 0;
    if (HasWindow(m_btnSell) && HasWindow(m_btnMarketPrice)) {
        if (ReadMarketDecimals()) {
            const BOOL offer = m_btnSell.GetCheck() && m_nKind == 1;
            m_btnMarketPrice.ShowWindow(offer ? SW_SHOW : SW_HIDE);
            m_btnMarketPrice.EnableWindow(offer);
        } else {
            if (HasWindow(m_cbKind)) m_cbKind.EnableWindow(FALSE);
            m_btnMarketPrice.ShowWindow(SW_HIDE);
        }
    }
    if (HasWindow(m_btnMarketPrice)) m_btnMarketPrice.SetChecked(FALSE);
    ApplyMarketFlag();
}

void CTradeBarStockHK::UpdateQuantityMode()
{
    if (!HasWindow(m_btnSell) || !HasWindow(m_ctrlVol)) return;
    // A number of shares and an amount cannot stand for each other, so the typed quantity is
    // dropped. A caller that has a quantity to show must set it after this call.
    ClearVolume();
    // Either kind's edit takes every key; the typed text is read as a whole
    // number of shares, or as an amount with the market's decimals.
    if (IsFixedAmount()) {
        m_ctrlVol.SetLimitText(16);
        m_ctrlVol.GetSpin()->SetDecimals(m_nOddDP);
    } else {
        // Nine characters hold at most 999,999,999, which fits a 32-bit integer; the longer limit
        // above leaves room for an amount with decimals.
        m_ctrlVol.SetLimitText(9);
        m_ctrlVol.GetSpin()->SetDecimals(4);
    }
}

int CTradeBarStockHK::RefreshKindControls()
{
    if (!HasWindow(m_cbKind)) return 0;
    const int allowed = ReadMarketDecimals();
    // The combo's own style bit is read because IsWindowVisible would also answer no while a
    // parent window is hidden. The bit is compared with the market's flag and not with the side,
    // so under Buy in a market that allows market price the combo stays hidden, and each call
    // rebuilds the controls and returns 1.
    const bool shown = (m_cbKind.GetStyle() & WS_VISIBLE) != 0;
    if (shown == (allowed != 0)) return 0;
    FillKindCombo();
    UpdateMarketButton();
    CTradeBar* bar = GetTradeBar();
    if (bar) LayoutChange(bar->GetLayoutHandler(), bar);
    UpdateQuantityMode();
    Invalidate();
    return 1;
}

void CTradeBarStockHK::UpdateLotUnit()
{
    long lot = 1;
    int minOnly = 0;
    CString text;
    if (markets::OverseasLot(m_pStockKey[0], GetInputSymbolID(), lot, minOnly)) {
        m_lblUnit.m_clrText = GetColor(minOnly ? 0 : 19);
        const int sel = HasWindow(m_cbKind) ? m_cbKind.GetCurSel() : -1;
        text = markets::LotLabelText(lot, sel >= 0 && m_cbKind.GetItemData(sel) == 1, m_nOddDP);
        if (auto* picker = HasWindow(m_ctrlVol) ? dynamic_cast<CVxtVolPicker*>(m_ctrlVol.GetPicker()) : nullptr) {
            // With a lot of 100, minOnly 0 gives a minimum of 0 and a unit of 100, while minOnly 1
            // makes both 100. The cast is tested because the control may hold no picker of this
            // class.
            picker->SetMinLotSize(minOnly ? static_cast<int>(lot) : 0);
            picker->SetVolUnit(static_cast<int>(lot));
        }
    }
    if (HasWindow(m_lblUnit)) m_lblUnit.RefreshText(text);
}

// ---- symbol ------------------------------------------------------------------------

void CTradeBarStockHK::LoadSymbol()
{
    const CString id = GetInputSymbolID();
    // The reference stands for the slot itself, so deleting and refilling key updates what the
    // other methods read. The form owns this object and frees it before taking another.
    CStockKey*& key = m_pStockKey[0];
    bool same = false;
    if (id.IsEmpty()) {
        if (HasWindow(m_lblName)) {
            CString shown;
            m_lblName.GetWindowText(shown);
            if (!shown.IsEmpty()) m_lblName.RefreshText("");
        }
        delete key;
        key = nullptr;
    } else if (key && key->IsMyID(id)) {
        // The loaded key is kept for an unchanged symbol, which saves a new request, but volume,
        // price and market price are still cleared below.
        same = true;
    } else {
        delete key;
        key = nullptr;
        // The name comes from the symbol table before a key is asked for, so it can be shown even
        // when no key is obtained.
        if (HasWindow(m_lblName))
            m_lblName.RefreshText(GetTradeSymbolName(StockMgr(), id, static_cast<SymbolType>(kSymbolType)));
        CStockMgr2* stocks = StockMgr();
        if (stocks && stocks->GetNewStockKey(id, &key, 1, m_nBarMode != 3) && key) {
            key->UpdateQuote();
            key->UpdateDBData(2, "");
        } else {
            // The slot has to end up null on failure, because the other methods test it to decide
            // whether to fall back on the typed symbol.
            key = nullptr;
        }
    }
    if (!same) ShowSymbolCurrency();
    ClearVolume();
    ClearPrice();
    m_bMarketPrice = 0;
    if (HasWindow(m_btnMarketPrice)) m_btnMarketPrice.SetChecked(FALSE);
    if (key) PriceToOrder(&m_editSymbol, static_cast<NX_DEAL>(4), id, "");
}

void CTradeBarStockHK::ShowSymbolCurrency()
{
    CString currency;
    if (CStockKey* key = m_pStockKey[0]) {
        key->UpdateQuote();
        key->GetCurrency(currency);
    }
    SendToBar(TBC_QUOTE_REFRESH, 0);
    // The key's own currency comes first; the symbol table is asked only when there is no key or
    // the key has no currency. UpdateLotUnit follows because the lot depends on the symbol too.
    if (currency.IsEmpty()) currency = markets::CurrencyDisplay(LookUpField(kFieldCurrency, GetInputSymbolID()), false);
    if (HasWindow(m_lblCurrency)) m_lblCurrency.RefreshText(currency);
    UpdateLotUnit();
}

int CTradeBarStockHK::SymbolChange(CString strSymbol)
{
    // Cuts at the last dot only: "AB.C.US" becomes "AB.C", and a text without a dot stays as it
    // is.
    const int dot = strSymbol.ReverseFind('.');
    if (dot >= 0) strSymbol = strSymbol.Left(dot);
    if (HasWindow(m_editSymbol)) m_editSymbol.SetWindowText(strSymbol);
    return 1;
}

int CTradeBarStockHK::GetCurrentSymbol()
{
    if (!m_pStockKey[0]) return 0;
    PriceToOrder(&m_editSymbol, static_cast<NX_DEAL>(4), GetInputSymbolID(), "");
    return 1;
}

void CTradeBarStockHK::PickSymbol()
{
    CSymbolDlgSearch dlg(static_cast<NX_DEAL>(4), this);
    CDealMgr* mgr = DealMgr();
    if (mgr) dlg.SetTradeFilter(mgr->GetTradeFilter());
    AddSearchNodes(dlg);
    dlg.InitSymbolDlgTemplate();
    const CMarketInfo* market = GetSelectedMarket();
    if (auto* page = market ? dynamic_cast<CSymbolDlgHK*>(dlg.GetSearchBar(NX_DEAL_HK)) : nullptr) {
        // The search page is set up from the selected market before the dialog runs, since
        // vxDoModal returns only after the user has finished.
        page->m_bAllGroup = market->m_nAddAllGroup == 1;
        QDS_EXCH* exch = nullptr;
        int count = 0;
        // Looks for the exchange whose code or name equals the market id, ignoring case, and takes
        // the first match. If none matches, the page's exchange number is left unchanged.
        if (QDGetExch(&exch, &count, 1) && exch) {
            for (int i = 0; i < count; ++i) {
                if (market->m_strID.CompareNoCase(Bounded(exch[i].szCode, sizeof exch[i].szCode)) != 0 &&
                    market->m_strID.CompareNoCase(Bounded(exch[i].szName, sizeof exch[i].szName)) != 0)
                    continue;
                page->m_nExch = exch[i].wExch;
                break;
            }
        }
        // The array filled in by QDGetExch is freed here, also when the call failed, since
        // deleting a null pointer does nothing.
        delete[] exch;
        page->m_nValue16 = kSymbolType;
        page->m_nSymbolGroup = market->m_nSymbolGroup;
        page->m_nSymbolCol = market->m_nSymbolCol;
    }
    if (vxDoModal(&dlg, this, 1, 0) != IDOK) return;
    CString symbol, name;
    dlg.GetResult(symbol, name);
    // The picked symbol is written into the edit but not loaded by this method. The focus goes
    // there with the text selected, so pressing Enter loads it.
    SymbolChange(symbol);
    ClearVolume();
    ClearPrice();
    FocusField(IDC_TB_SYMBOL);
    if (HasWindow(m_editSymbol)) m_editSymbol.SetSel(0, -1);
    Invalidate();
}

LRESULT CTradeBarStockHK::OnQuoteNotify(WPARAM wParam, LPARAM)
{
    if (wParam == 31 || wParam == 32) UpdateLotUnit();
    return 1;
}

// ---- sides, accounts, bar mode, tips ---------------------------------------------------

void CTradeBarStockHK::AfterSideChange()
{
    // The side must be shown before this is called, because these steps read the Sell button's
    // check state and not m_eBS.
    FillKindCombo();
    UpdateMarketButton();
    UpdateQuantityMode();
    UpdateCalcGrid();
}

void CTradeBarStockHK::OnBtnBuyHK()
{
    ShowSide(NX_BS('B'));
    AfterSideChange();
}

void CTradeBarStockHK::OnBtnSellHK()
{
    ShowSide(NX_BS('S'));
    AfterSideChange();
}

int CTradeBarStockHK::AccAdd(AccInfo* pAcc, int bApplyShared)
{
    return AddAccountOfKind(pAcc, bApplyShared, 3, CDealMgr::strAccLastTradeIDHK, 1);
}

void CTradeBarStockHK::EnableDeal(int bEnable, void* pOrder)
{
    const int resetFlag = HostResetFlag();
    if (!bEnable) {
        if (resetFlag == 3) OnOrderSent(3);
        ClearMarketCombo();
    } else {
        // The market list is refilled only when nothing is selected, so enabling again keeps a
        // market the user has already chosen.
        if (HasWindow(m_cbMarket) && m_cbMarket.GetCurSel() < 0) FillMarketList();
        if (resetFlag == 4) OnOrderSent(4);
        OnAccountChanged();
    }
    CTradeBarCtxBase::EnableDeal(bEnable, pOrder);
}

void CTradeBarStockHK::OnAccountChanged()
{
    if (!GetSelectedAccount()) return;
    for (CWnd* w : std::initializer_list<CWnd*>{&m_gridResult, &m_btnBuyPower, &m_btnTrial}) {
        if (!HasWindow(*w)) continue;
        w->ShowWindow(SW_HIDE);
        w->EnableWindow(FALSE);
    }
}

int CTradeBarStockHK::GetAccountItemData(int nIndex) { return CTradeBarCtxBase::GetAccountItemData(nIndex); }

int CTradeBarStockHK::SetBarMode(int nMode) { return SetBarModeAndRelayout(nMode); }

void CTradeBarStockHK::OnQuoteTabChanged() { ClearResultGrid(); }

int CTradeBarStockHK::OnFieldChange(UINT nID, CString* pTitle, CString* pText)
{
    // The title is emptied even for an id not handled here, so no earlier text stays in it. Either
    // pointer may be null.
    if (pTitle) pTitle->Empty();
    switch (nID) {
    case IDC_TB_PICK:
        if (CWnd* pick = GetDlgItem(IDC_TB_PICK); pick && pTitle) pick->GetWindowText(*pTitle);
        if (pText) *pText = LoadResString(49420);
        return 1;
    case IDC_MARKETTIP:
        if (pText) *pText = LoadResString(49421);
        return 1;
    case IDC_GTC:
        if (pText) *pText = LoadResString(49422);
        return 1;
    default: return 0;
    }
}

// ---- pickers and spin steps ------------------------------------------------------------

BOOL CTradeBarStockHK::FillData(CVxtPicker* pPicker)
{
    if (auto* price = dynamic_cast<CVxtPricePicker2*>(pPicker)) return FillPriceData(price);
    // The volume picker is accepted without being given any data; an unknown picker class gets 0.
    if (dynamic_cast<CVxtVolPicker*>(pPicker)) return 1;
    return 0;
}

int CTradeBarStockHK::FillPriceData(CVxtPicker* pPicker)
{
    CStockMgr2* stocks = StockMgr();
    // Prices need either a loaded key or the symbol table. When a key exists the symbol id is
    // passed empty, since the key already identifies the stock.
    if (!m_pStockKey[0] && (!stocks || !stocks->GetSymbolTableMgr())) return 0;
    return markets::FillOverseasPriceData(pPicker, m_pStockKey[0], m_pStockKey[0] ? CString() : GetInputSymbolID());
}

double CTradeBarStockHK::GetTableValue(int nDirection, int nSteps, unsigned long userData, double value)
{
    // userData tells which control is being stepped, so one provider serves price and volume. The
    // sign and size of the move are combined: direction -1 with 5 steps gives -5.
    auto* ctrl = reinterpret_cast<CVxtSelectCtrl*>(static_cast<uintptr_t>(userData));
    const int step = nDirection * nSteps;
    CStockKey* key = m_pStockKey[0];
    if (ctrl == &m_ctrlPrice) return markets::OverseasPriceStep(key, GetSelectedMarket(), m_eBS, value, step);
    if (ctrl == &m_ctrlVol) {
        // Starting at 1 makes a step count in single shares where OverseasLot leaves the value
        // alone.
        long lot = 1;
        int minOnly = 0;
        markets::OverseasLot(key, key ? CString() : GetInputSymbolID(), lot, minOnly);
        if (value != 0.0 && IsFixedAmount() && !HasWindow(m_cbMarket)) return value;
        return markets::OverseasQuantityStep(lot, minOnly, IsFixedAmount() != 0, m_nOddDP, value, step);
    }
    return 0.0;
}

int CTradeBarStockHK::GetTableIndex(double) { return 0; }

int CTradeBarStockHK::GetTableDecimals(unsigned long userData)
{
    auto* ctrl = reinterpret_cast<CVxtSelectCtrl*>(static_cast<uintptr_t>(userData));
    if (ctrl == &m_ctrlPrice) return PriceDecimals();
    if (ctrl == &m_ctrlVol) return IsFixedAmount() ? m_nOddDP : 0;
    return 0;
}

int CTradeBarStockHK::PriceDecimals() const
{
    const CMarketInfo* market = GetSelectedMarket();
    // -1 stands for no selected market, which keeps it apart from a market with 0 decimals.
    return markets::OverseasPriceDecimals(market ? market->m_nDP : -1,
                                          market && market->m_strID.CompareNoCase("US") == 0, m_pStockKey[0]);
}

// ---- quote picks ---------------------------------------------------------------------

CMarketInfo* CTradeBarStockHK::PickCommon(COrder* pOrder)
{
    if (!pOrder->strAccDeal.IsEmpty()) SetAccount(pOrder->strAccDeal);
    // An order without a trade type (0) is looked up as type 100.
    const int tt = pOrder->eTT == static_cast<NX_TT>(0) ? 100 : static_cast<int>(pOrder->eTT);
    CMarketInfo* market = GetSelectedMarket();
    // A market that already fits is returned as it is, so the form is not cleared. Switching to
    // another one goes through ApplyMarket, which empties the fields, so callers must use this
    // before they write symbol, side or price.
    if (market && market->m_nTT == tt) return market;
    CMarketInfo* last = nullptr;
    for (int i = 0; HasWindow(m_cbMarket) && i < m_cbMarket.GetCount(); ++i) {
        last = static_cast<CMarketInfo*>(m_cbMarket.GetItemDataPtr(i));
        if (!last || last->m_nTT != tt) continue;
        m_cbMarket.SetCurSel(i);
        ApplyMarket();
        return last;
    }
    return last;
}

void CTradeBarStockHK::PriceAndKindStep(COrder* pOrder, CMarketInfo* pMarket)
{
    // A non-zero result means the kind controls were just rebuilt, so the block below does not do
    // it again.
    const int acted = RefreshKindControls();
    bool priceShown = false;
    if (pMarket && pMarket->m_nMarketPrice) {
        if (!acted) {
            FillKindCombo();
            UpdateMarketButton();
        }
        if (static_cast<int>(pOrder->Kind) == 1) {
            if (HasWindow(m_cbKind)) m_cbKind.SetCurSel(1);
            // SetCurSel sends no notification, so the field is set by hand. UpdateMarketButton
            // then runs again because it reads the kind, and only after it can market price be
            // switched on, since it clears that flag.
            m_nKind = 1;
            UpdateMarketButton();
            if (static_cast<int>(pOrder->ePT) == 4) {
                m_bMarketPrice = 1;
                if (HasWindow(m_btnMarketPrice)) m_btnMarketPrice.SetChecked(TRUE);
                ApplyMarketFlag();
                priceShown = true;
            }
        }
    }
    // Comes after the steps that blank the price field, and is skipped when the market-price
    // caption is shown, which a number would overwrite.
    if (!priceShown && HasWindow(m_ctrlPrice)) m_ctrlPrice.SetValue(pOrder->fPrice);
    UpdateLotUnit();
    UpdateQuantityMode();
    ReadMarketDecimals();
}

int CTradeBarStockHK::OnQuotePickSymbol(COrder* pOrder, int, int)
{
    if (!pOrder) return 0;
    CMarketInfo* market = PickCommon(pOrder);
    SymbolChange(pOrder->strProdID);
    // The side is shown before PriceAndKindStep, which decides from the Sell button whether kind
    // and market price are offered.
    ShowSide(pOrder->eBS);
    if (HasWindow(m_ctrlVol)) m_ctrlVol.SetValue(static_cast<double>(pOrder->nVol));
    if (HasWindow(m_cbOrderType) && m_cbOrderType.IsWindowEnabled() && !m_cbOrderType.IsWindowVisible())
        for (int i = 0; i < m_cbOrderType.GetCount(); ++i)
            if (static_cast<int>(m_cbOrderType.GetItemData(i)) == static_cast<int>(pOrder->eOT)) m_cbOrderType.SetCurSel(i);
    // The focus goes to the value still missing: the volume when the order has none, otherwise the
    // price.
    FocusField(pOrder->nVol == 0 ? IDC_TB_VOLUME : IDC_TB_PRICE);
    PriceAndKindStep(pOrder, market);
    // Setting the quantity form up empties the field; the picked quantity
    // is what the user asked for, so it is put back.
    if (HasWindow(m_ctrlVol) && pOrder->nVol != 0) m_ctrlVol.SetValue(static_cast<double>(pOrder->nVol));
    return 1;
}

int CTradeBarStockHK::OnQuotePickPrice(COrder* pOrder, int, int)
{
    if (!pOrder) return 0;
    CMarketInfo* market = PickCommon(pOrder);
    SymbolChange(pOrder->strProdID);
    // The side is left as it is, and the quantity field is emptied along the way by
    // UpdateQuantityMode.
    PriceAndKindStep(pOrder, market);
    return 1;
}

int CTradeBarStockHK::OnQuotePickVolume(COrder* pOrder, int, int)
{
    if (!pOrder) return 0;
    PickCommon(pOrder);
    SymbolChange(pOrder->strProdID);
    ShowSide(pOrder->eBS);
    return 1;
}

// ---- calculation buttons ---------------------------------------------------------------

void CTradeBarStockHK::OnBtnTrial()
{
    // The command is posted, so the bar handles it after this click handler has returned.
    if (CTradeBar* bar = GetTradeBar())
        bar->PostMessage(WM_TRADEBAR_CMD, static_cast<WPARAM>(static_cast<INT_PTR>(TBC_OVERSEAS)), 0x50004);
}

void CTradeBarStockHK::OnBtnBuyPower()
{
    const CMarketInfo* market = GetSelectedMarket();
    if (!market) return;
    // The button stays disabled while the answer is fetched, so it cannot be clicked again for a
    // second request meanwhile. Without a deal manager the answer is empty.
    if (HasWindow(m_btnBuyPower)) m_btnBuyPower.EnableWindow(FALSE);
    CDealMgr* deal = DealMgr();
    const CString answer = deal ? deal->GetHKBuyPower(GetSelectedAccount(), CString(), market->m_strCurrency) : CString();
    if (HasWindow(m_btnBuyPower)) m_btnBuyPower.EnableWindow(TRUE);
    const CString name = markets::CurrencyRecordDisplay(market->m_strCurrency, false);
    const CString shown = markets::BuyPowerText(answer);
    if (!HasWindow(m_gridResult)) return;
    m_gridResult.SetGridString(shown, 0, 0);
    m_gridResult.SetGridString(name, 0, 1);
    m_gridResult.RedrawGrid();
}

void CTradeBarStockHK::OnBtnTwdEstimate()
{
    // Takes the currency as the symbol table holds it, not the display form shown in the label.
    const CString currency = LookUpField(kFieldCurrency, GetInputSymbolID());
    HKEstDlg dlg(this);
    dlg.SetAccInfo(GetSelectedAccount());
    dlg.SetCurrency(currency);
    // The estimate is of what the send reads: a text the rule refuses is no
    // quantity or price (0), which the dialog asks for.
    double price = 0;
    markets::ReadTypedPrice(m_ctrlPrice, NX_DEAL_HK, &price);
    dlg.SetVolPrice(TypedQuantityValue(), price);
    dlg.SetBS(m_eBS);
    vxDoModal(&dlg, nullptr, 1, 0);
}
