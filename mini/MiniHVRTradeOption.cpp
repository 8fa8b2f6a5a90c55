/*
 * Runs the order form of a single option contract: it owns the key of the option and that of its
 * underlying, and turns the form into an order and back. A contract comes from the symbol search
 * or from an order and goes through SetProduct; KeyUnderlying has to follow, because it finds the
 * underlying through the option's key. The side lives in the two buttons, while price kind,
 * condition and offset live in m_info, which RefreshOptions shows in the lists and reads back.
 * Quote notices refresh the option and, if the follow box is checked, the price field. Most
 * changes end in UpdateEstimate, so the amount shown follows the fields.
 */
#include "mini/MiniHVRTradeOption.h"

#include "mini/MiniFormParts.h"

#include "common/SendButtonTheme.h"
#include "common/SpinTable.h"
#include "common/TradeUtility.h"
#include "frame/DealMgr.h"
#include "frame/DealRecords.h"
#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "frame/TradePriceSetting.h"
#include "markets/OptionOrderRules.h"
#include "markets/QuoteFollow.h"
#include "nxproxy/NXPRecords.h"
#include "order/FutOptSymbol.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "rivu/VxtButtonTheme.h"
#include "vxutil/VxLogMgr.h"
#include "win/DC.h"

#include <cstring>

// The runtime class serves more than creation here: UI2Order passes its class name to the shared
// account, volume and price checks.
IMPLEMENT_DYNCREATE(CMiniHVRTradeOption, CMiniOptionForm)

namespace {

constexpr NX_TT kTT = NX_TT_OPTION;
constexpr NX_BS kNoSide = static_cast<NX_BS>('N');

bool HasWindow(const CWnd& w) { return ::IsWindow(w.GetSafeHwnd()) != 0; }

// A null key gives an empty id, which callers use as the sign that there is no option.
CString KeyId(const CStockKey* key)
{
    CString id;
    if (key) key->GetID(id, 0);
    return id;
}

// Null when the deal manager, its settings or the option entry is missing, so callers test only
// the one result.
CTPSettingType* OptionSetting()
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* s = mgr ? mgr->GetTradeSetting() : nullptr;
    return s ? s->GetTPSettingType(NX_DEAL_OPTION) : nullptr;
}

// The mark the base's symbol synchronisation puts on its orders: TRUE in the fourth value slot.
bool SyncMark(const COrder& order)
{
    // The pointer form of boost::get yields null when the slot holds another type instead of
    // throwing. An int must be exactly 1 and a bool must be true; any other content counts as no
    // mark.
    if (const int* v = boost::get<int>(&order.varValue[3])) return *v == 1;
    if (const bool* b = boost::get<bool>(&order.varValue[3])) return *b;
    return false;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMiniHVRTradeOption, CMiniOptionForm)
    ON_BN_CLICKED(CMiniHVRTradeOption::IDC_PRODUCT_BTN, OnBtnProduct)
    ON_BN_CLICKED(CMiniHVRTradeOption::IDC_KIND_LIMIT, OnBtnLimit)
    ON_BN_CLICKED(CMiniHVRTradeOption::IDC_KIND_MARKET, OnBtnMarket)
    ON_BN_CLICKED(CMiniHVRTradeOption::IDC_KIND_RANGE, OnBtnRangeMarket)
    ON_BN_CLICKED(IDC_MINI_BUY, OnBtnBuy)
    ON_BN_CLICKED(IDC_MINI_SELL, OnBtnSell)
    ON_MESSAGE(WM_USER + 100, OnQuoteNotify)
END_MESSAGE_MAP()

CMiniHVRTradeOption::CMiniHVRTradeOption() : CMiniOptionForm(3, IDC_EST_LABEL, IDC_EST_GRID) {}

CMiniHVRTradeOption::~CMiniHVRTradeOption()
{
    // The window goes first: messages sent while it is being destroyed still reach this class and
    // may use the keys, so these are deleted only afterwards.
    if (GetSafeHwnd()) DestroyWindow();
    delete m_pOptionKey;
    m_pOptionKey = nullptr;
    delete m_pUnderlying;
    m_pUnderlying = nullptr;
}

void CMiniHVRTradeOption::DoDataExchange(CDataExchange* pDX)
{
    CMiniOptionForm::DoDataExchange(pDX);
    Bind(pDX, IDC_PRODUCT, m_stcProduct);
    Bind(pDX, IDC_MINI_BUY, m_btnBuy);
    Bind(pDX, IDC_MINI_SELL, m_btnSell);
    // The three kind buttons sit in the order limit, market, range market. SetPriceKind and
    // GetNextCond rely on these indexes.
    Bind(pDX, IDC_KIND_LIMIT, m_btnKind[0]);
    Bind(pDX, IDC_KIND_MARKET, m_btnKind[1]);
    Bind(pDX, IDC_KIND_RANGE, m_btnKind[2]);
}

// ---- set-up and tear-down -------------------------------------------------------------

BOOL CMiniHVRTradeOption::OnInitDialog()
{
    // The steps have an order: the side buttons are prepared before the clear sets a side on them,
    // and the lists are built after the clear, so that their first selection is made from a form
    // already at its defaults.
    CMiniTradeBase::OnInitDialog();
    InitBtnBuySell();
    // The full clear before the lists exist; they are built below.
    ResetInput(1);
    InitSendAndFonts();
    if (HasWindow(m_btnKind[2])) {
        auto* theme = new CVxtButtonTheme(1);
        theme->SetTextSPBorder(1);
        m_btnKind[2].SetTheme(theme);
    }
    InitOptionLists();
    InitFields(kTT);
    FinishSetUp();
    if (HasWindow(m_stcProduct)) m_stcProduct.SetText("", GetSideBackColor(GetBuySell()));
    // FALSE tells the dialog manager to leave the focus alone instead of moving it to the first
    // control.
    return FALSE;
}

void CMiniHVRTradeOption::InitOptionLists()
{
    if (miniform::BrokerType() == 11 && HasWindow(m_btnKind[0])) m_btnKind[0].SetWindowText(LoadResString(49013));
    // Both lists need their entries before ReadOptions takes the selected values into m_info.
    FillOffsetList();
    FillCondList();
    ReadOptions();
}

// ---- the base's slots ----------------------------------------------------------------

CStockKey* CMiniHVRTradeOption::GetStockKey(int nLeg) { return nLeg == 0 ? m_pOptionKey : nullptr; }

int CMiniHVRTradeOption::SyncMyID()
{
    const CString id = KeyId(m_pOptionKey);
    if (id.IsEmpty()) return 0;
    SyncQuoteID(nullptr, NX_DEAL_OPTION, id, "");
    return 1;
}

NX_BS CMiniHVRTradeOption::GetBuySell()
{
    // The buttons themselves are the only store of the side; with neither checked, or before they
    // exist, the answer is 'N'.
    if (HasWindow(m_btnBuy) && m_btnBuy.GetCheck()) return static_cast<NX_BS>('B');
    if (HasWindow(m_btnSell) && m_btnSell.GetCheck()) return static_cast<NX_BS>('S');
    return kNoSide;
}

// Any value other than 'B' or 'S' releases both buttons, which is how the clears remove the side.
// The caption and colours follow here but the amount does not, so a caller that needs a new amount
// calls UpdateEstimate afterwards.
void CMiniHVRTradeOption::SetBuySell(NX_BS eBS)
{
    if (HasWindow(m_btnBuy)) m_btnBuy.SetCheck(eBS == 'B');
    if (HasWindow(m_btnSell)) m_btnSell.SetCheck(eBS == 'S');
    miniform::ApplySendButtonSide(m_btnSend, eBS);
    if (HasWindow(m_stcProduct)) m_stcProduct.SetSideColor(eBS);
    // The caption follows every change of side: a clear or a fill as well as the buttons.
    UpdateEstimateLabel();
    ChangeColor();
}

// ---- the option and its underlying ----------------------------------------------------

void CMiniHVRTradeOption::OnBtnProduct()
{
    CAccInfoArray accounts;
    // The accounts of the form's own list are handed to the search dialog; entries without account
    // data are left out.
    for (int i = 0; HasWindow(m_cbAccount) && i < m_cbAccount.GetCount(); ++i)
        if (auto* acc = static_cast<AccInfo*>(m_cbAccount.GetItemDataPtr(i))) accounts.Add(acc);
    CSymbolInfoFutOpt chosen;
    int unused = 0;
    CTradeUtility::SymbolDlgSearchOption(this, accounts, chosen, unused);
    // An empty product means nothing was chosen, and the form keeps its option.
    if (chosen.m_strProduct.IsEmpty()) return;
    SetProduct(chosen.GetID());
    KeyUnderlying();
    UpdateEstimate();
    // SetProduct does not reset the fields when the same option is picked again, so the reset is
    // made here for both cases.
    ResetForProduct();
    ResetDefaultVol(0, 1, 0);
}

// Has four outcomes: an empty id drops the option, the id already keyed only repeats the notice,
// an id that cannot be keyed leaves the form without an option, and a new id replaces the key and
// resets the fields. The underlying is not touched; the callers that set an option renew it with
// KeyUnderlying.
void CMiniHVRTradeOption::SetProduct(CString strSymbol)
{
    if (strSymbol.IsEmpty()) {
        delete m_pOptionKey;
        m_pOptionKey = nullptr;
        if (HasWindow(m_stcProduct)) m_stcProduct.SetText("", GetSideBackColor(GetBuySell()));
        return;
    }
    if (m_pOptionKey && m_pOptionKey->IsMyID(strSymbol)) {
        NotifyProductChange();
        return;
    }
    // The old key is deleted and its pointer nulled before the new one is asked for, so a failure
    // cannot leave a freed key behind or the old option ready to be sent.
    delete m_pOptionKey;
    m_pOptionKey = nullptr;
    CStockMgr2* stocks = StockMgr();
    CStockKey* key = nullptr;
    if (!stocks || !stocks->GetNewStockKey(strSymbol, &key, 1, false) || !key) {
        // No key: no option, and the label does not keep the old one's name.
        if (HasWindow(m_stcProduct)) m_stcProduct.SetText("", GetSideBackColor(GetBuySell()));
        return;
    }
    // Stored before the notice below, because NotifyProductChange reads id and name from the
    // member.
    m_pOptionKey = key;
    key->UpdateDBData(2, "");
    key->UpdateQuote();
    CString name;
    key->GetName(name);
    if (HasWindow(m_stcProduct)) m_stcProduct.SetText(name, GetSideBackColor(GetBuySell()));
    NotifyProductChange();
    ResetForProduct();
    const CString id = KeyId(key);
    if (!id.IsEmpty()) SyncQuoteID(nullptr, NX_DEAL_OPTION, id, "");
}

void CMiniHVRTradeOption::KeyUnderlying()
{
    // Without an option there is nothing to look up. Otherwise the old underlying is deleted
    // first, and every early return below leaves it null.
    if (!m_pOptionKey) return;
    delete m_pUnderlying;
    m_pUnderlying = nullptr;
    CStockMgr2* stocks = StockMgr();
    CStringArray ids;
    if (!stocks || !stocks->GetRelationIDs(m_pOptionKey, 3, &ids) || ids.GetSize() < 1) return;
    CStockKey* key = nullptr;
    // Only the first related id is used.
    if (!stocks->GetNewStockKey(ids[0], &key, 1, true) || !key) return;
    m_pUnderlying = key;
    key->UpdateQuote();
    // The follow box goes back to the configured value each time an underlying is keyed, so a
    // choice made by hand lasts until the next one.
    if (CTPSettingType* t = OptionSetting(); t && HasWindow(m_chkFollow))
        m_chkFollow.SetCheck(t->GetShowBarRTPrice() ? BST_CHECKED : BST_UNCHECKED);
    // With following on, the price is filled at once instead of waiting for the next quote notice.
    if (KeyedRTPrice()) SetPriceField(static_cast<NX_PT>(m_info.m_nPriceType));
}

int CMiniHVRTradeOption::KeyedRTPrice() const
{
    // A form without the box counts as not following.
    return HasWindow(m_chkFollow) && m_chkFollow.GetCheck() == BST_CHECKED;
}

void CMiniHVRTradeOption::ResetForProduct()
{
    // Quantity and price belong to the earlier option and are emptied before the default quantity
    // is applied. RefreshOptions comes last, as it shows the limit kind and the condition that
    // SetPriceKind has settled.
    miniform::EmptyField(m_ctrlSelQ);
    miniform::EmptyField(m_ctrlSelP);
    ResetDefaultVol(2, 0, 0);
    m_info.m_nPriceType = NX_PT_LIMIT;
    SetPriceKind(NX_PT_LIMIT);
    RefreshOptions();
}

int CMiniHVRTradeOption::NotifyProductChange()
{
    // The notice needs neither a side nor a quantity. Without a key it goes out with no product
    // id, and its ownership passes to NotifyProductOrder.
    auto order = std::make_unique<COrder>();
    order->eType = NX_DEAL_OPTION;
    miniform::FillNoticeAccount(m_cbAccount, order.get());
    if (m_pOptionKey) {
        order->strProdID = KeyId(m_pOptionKey);
        m_pOptionKey->GetName(order->strProdName);
    }
    FillOrderOptions(order.get(), kTT);
    NotifyProductOrder(std::move(order));
    return 1;
}

// ---- price kinds and the lists --------------------------------------------------------

void CMiniHVRTradeOption::SetPriceKind(int nPT)
{
    const int kinds[3] = {NX_PT_LIMIT, NX_PT_MARKET, NX_PT_RANGE_MARKET};
    for (int i = 0; i < 3; ++i)
        if (HasWindow(m_btnKind[i])) m_btnKind[i].SetChecked(kinds[i] == nPT);
    // A kind outside the three leaves all buttons released but keeps the stored kind, and the
    // condition below is then matched to that stored kind.
    if (nPT == NX_PT_LIMIT || nPT == NX_PT_MARKET || nPT == NX_PT_RANGE_MARKET) m_info.m_nPriceType = nPT;
    // The condition is tied to the kind, so switching the kind can change it. A caller that wants
    // its own condition must set it after this call.
    m_info.m_nCond = markets::CondForPriceKind(static_cast<NX_PT>(m_info.m_nPriceType),
                                               static_cast<NX_COND>(m_info.m_nCond));
}

void CMiniHVRTradeOption::SetPriceField(NX_PT ePT) { SetPriceByKind(kTT, ePT, GetBuySell(), kNoSide); }

// The three kind handlers share one order of steps. The kind goes first because SetPriceKind also
// settles the condition, which RefreshOptions then selects in the list; the price field is set for
// the new kind before the estimate reads it.
void CMiniHVRTradeOption::OnBtnLimit()
{
    m_info.m_nPriceType = NX_PT_LIMIT;
    SetPriceKind(NX_PT_LIMIT);
    SetPriceField(NX_PT_LIMIT);
    RefreshOptions();
    UpdateEstimate();
}

void CMiniHVRTradeOption::OnBtnMarket()
{
    m_info.m_nPriceType = NX_PT_MARKET;
    SetPriceKind(NX_PT_MARKET);
    SetPriceField(NX_PT_MARKET);
    RefreshOptions();
    UpdateEstimate();
}

void CMiniHVRTradeOption::OnBtnRangeMarket()
{
    m_info.m_nPriceType = NX_PT_RANGE_MARKET;
    SetPriceKind(NX_PT_RANGE_MARKET);
    SetPriceField(NX_PT_RANGE_MARKET);
    RefreshOptions();
    UpdateEstimate();
}

// Carries m_info into the lists and reads the result back, so that what is stored is what the user
// sees even if a list lacks the wanted entry.
void CMiniHVRTradeOption::RefreshOptions()
{
    SelectCond(m_info.m_nCond);
    if (markets::OptionClearType() & (0x01 | 0x10)) {
        // The condition must be selected before the list is rebuilt, because FillCondList asks
        // GetNextCond, which starts from the selected entry and not from m_info.
        SelectCond(m_info.m_nCond);
        FillCondList();
    }
    SelectOffset(m_info.m_nOffset);
    UpdateEstimate();
    ReadOptions();
}

// Gives the condition to select after a rebuild. Under limit, a condition that the rule sends back
// becomes ROD; under market or range market, ROD becomes IOC and anything else stays. Example: ROD
// selected and market pressed gives IOC. With no kind pressed the selection is kept.
int CMiniHVRTradeOption::GetNextCond()
{
    const int c = markets::SelectedOrderListValue(m_cbCond, NX_COND_NONE);
    const bool limit = HasWindow(m_btnKind[0]) && m_btnKind[0].GetChecked();
    const bool market = (HasWindow(m_btnKind[1]) && m_btnKind[1].GetChecked()) ||
                        (HasWindow(m_btnKind[2]) && m_btnKind[2].GetChecked());
    if (limit) return markets::CondReturnsToRod(NX_DEAL_OPTION, static_cast<NX_COND>(c)) ? NX_COND_ROD : c;
    if (market) return c == NX_COND_ROD ? NX_COND_IOC : c;
    return c;
}

void CMiniHVRTradeOption::FillCondList()
{
    // Taken before the fill, which replaces the entries the selection is read from.
    const int next = GetNextCond();
    const bool limit = HasWindow(m_btnKind[0]) && m_btnKind[0].GetChecked();
    markets::FillOrderList(m_cbCond, markets::CondItems(markets::CondMaskOfDeal(NX_DEAL_OPTION), limit), next);
}

void CMiniHVRTradeOption::FillOffsetList()
{
    markets::FillOrderList(m_cbOffset, markets::OffsetItems(markets::OffsetMaskOfDeal(NX_DEAL_OPTION)),
                           NX_OFFSET_AUTO);
}

// ---- the estimate -------------------------------------------------------------------------

void CMiniHVRTradeOption::UpdateEstimate()
{
    // The price behind the estimate depends on the side. A sell uses the option's current price
    // whatever was typed: with 120 typed and the option at 95, it is worked out from 95. Otherwise
    // a limit uses the typed price and the market kinds a fitting market price. With no side
    // chosen it is worked out like a buy.
    const NX_BS side = GetBuySell();
    // The calculation is told of two kinds only, so range market counts as market.
    const NX_PT pt = m_info.m_nPriceType == NX_PT_LIMIT ? NX_PT_LIMIT : NX_PT_MARKET;
    // The estimate of what the send would read of the fields: none for a
    // typed quantity, or a typed limit price of a buy, that the rule refuses.
    double price = 0.0;
    int sound = 1;
    if (side == 'S') {
        price = m_pOptionKey ? CStockMgr2::GetPriceNow(m_pOptionKey, nullptr, "", 0) : 0.0;
    } else if (m_info.m_nPriceType == NX_PT_LIMIT) {
        sound = markets::EstimatePrice(m_ctrlSelP, NX_DEAL_OPTION, &price);
    } else {
        price = COrderUtil::GetFitPrice2(m_pOptionKey, side, NX_DEAL_OPTION);
    }
    // The underlying's quote is refreshed just before the calculation, which takes it as an input.
    if (m_pUnderlying) m_pUnderlying->UpdateQuote();
    double vol = 0.0;
    // An unsound quantity overrides a sound price; -1 is then shown in place of an amount.
    if (!markets::EstimateQuantity(m_ctrlSelQ, &vol)) sound = 0;
    ShowEstimate(sound ? CTradeUtility::CalcGuaranteeMoneyOption(m_pOptionKey, m_pUnderlying,
                                                                 static_cast<NX_OFFSET>(m_info.m_nOffset), side, pt,
                                                                 vol, price)
                       : -1.0);
}

void CMiniHVRTradeOption::UpdateEstimateLabel() { ShowEstimateCaption(GetBuySell()); }

void CMiniHVRTradeOption::OnBtnBuy()
{
    SetBuySell(static_cast<NX_BS>('B'));
    // SetBuySell renews the caption but not the amount, and the amount depends on the side.
    UpdateEstimate();
    UpdateEstimateLabel();
}

void CMiniHVRTradeOption::OnBtnSell()
{
    SetBuySell(static_cast<NX_BS>('S'));
    UpdateEstimate();
    UpdateEstimateLabel();
}

// ---- the order ----------------------------------------------------------------------------

int CMiniHVRTradeOption::UI2Order(COrder* pOrder)
{
    // Checks in turn the account, product, side, volume and price, and stops with 0 at the first
    // failure. The order is then only partly filled and must not be used.
    if (!pOrder) return 0;
    pOrder->eType = NX_DEAL_OPTION;
    if (!miniform::FillOrderAccount(this, GetRuntimeClass()->m_lpszClassName, m_cbAccount, pOrder)) return 0;
    if (m_pOptionKey) {
        pOrder->strProdID = KeyId(m_pOptionKey);
        m_pOptionKey->GetName(pOrder->strProdName);
    }
    if (pOrder->strProdID.IsEmpty()) return Fail("CHECK_PROD0", 49134, CString(), nullptr);
    const NX_BS side = GetBuySell();
    if (side == kNoSide) return Fail(nullptr, 49137, CString(), nullptr);
    FillOrderOptions(pOrder, kTT);

    // The volume comes before the price, so market orders, which return early below, are checked
    // for it too.
    if (!miniform::FillOrderVolume(this, GetRuntimeClass()->m_lpszClassName, m_ctrlSelQ, pOrder, m_pOptionKey, kTT))
        return 0;

    if (pOrder->ePT == NX_PT_MARKET || pOrder->ePT == NX_PT_RANGE_MARKET) {
        // A market order carries price 0, whatever text the field still shows.
        pOrder->fPrice = 0.0;
        return 1;
    }
    if (!HasWindow(m_ctrlSelP)) return 0;
    // A premium is a plain number above zero: "nan", "inf" or "-5" is none.
    if (!miniform::CheckTypedPrice(this, GetRuntimeClass()->m_lpszClassName, m_ctrlSelP, NX_DEAL_OPTION)) return 0;
    // The rule's reading alone decides ("+120" is 120): what is left to refuse is an empty field.
    double price = 0;
    if (markets::ReadTypedPrice(m_ctrlSelP, NX_DEAL_OPTION, &price) != markets::INPUT_OK)
        return Fail(nullptr, 49136, CString(), &m_ctrlSelP);
    pOrder->fPrice = price;
    // A premium of 0 is refused together with an empty field; only a market kind may leave this
    // method with price 0.
    if (pOrder->fPrice == 0.0 || m_ctrlSelP.GetValueText().IsEmpty())
        return Fail("CHECK_PRICE", 49136, CString(), &m_ctrlSelP);
    return 1;
}

// ---- the clears -----------------------------------------------------------------------

void CMiniHVRTradeOption::ResetInput(int nMode)
{
    // Both clears write condition and offset only into m_info, so the refresh afterwards is what
    // brings them into the lists.
    if (nMode == 2) ClearAfterSend();
    else ClearForm(nMode);
    RefreshOptions();
}

void CMiniHVRTradeOption::ClearAfterSend()
{
    // The option's own clear type and the trade bar's are merged into one flag per field, and
    // fields without a flag keep their value for the next order.
    const markets::OptionClears c =
        markets::OptionClearsAfterSend(markets::OptionClearType(), markets::TradeBarClearType());
    if (c.product) SetProduct("");
    if (c.side) SetBuySell(kNoSide);
    if (c.priceKind) {
        m_info.m_nPriceType = NX_PT_LIMIT;
        SetPriceKind(NX_PT_LIMIT);
    }
    if (c.cond) m_info.m_nCond = NX_COND_ROD;
    if (c.offset) m_info.m_nOffset = NX_OFFSET_OPEN;
    // Clearing the price also returns the kind to limit, even if the flag for the kind itself is
    // not set.
    if (c.price) {
        m_info.m_nPriceType = NX_PT_LIMIT;
        SetPriceKind(NX_PT_LIMIT);
        miniform::EmptyField(m_ctrlSelP);
    }
    if (c.volume) miniform::EmptyField(m_ctrlSelQ);
    UpdateEstimate();
    if (HasWindow(m_gridEstimate)) m_gridEstimate.RedrawGrid();
    // Side and quantity defaults are applied after the clears, so an emptied field can take its
    // default again.
    ResetDefaultBS(2, 0);
    ResetDefaultVol(2, 0, 0);
}

void CMiniHVRTradeOption::ClearForm(int nMode)
{
    // Only modes 1 and 4 touch the side; other full clears keep the one that is pressed.
    if (nMode == 1 || nMode == 4) {
        NX_BS side = kNoSide;
        // With bit 0x4 of the trade bar's clear type set, the stored default is not read and the
        // side starts empty. Without it the record's side is used, but only if it is 'B' or 'S'.
        // Example: bit not set and the record at 'S' presses sell before ResetDefaultBS has its
        // turn.
        if (!(markets::TradeBarClearType() & 0x4)) {
            TradeDefaultSetting rec;
            if (CDealMgr* mgr = DealMgr(); mgr && mgr->GetTradeDefault(rec)) side = static_cast<NX_BS>(rec.BS);
            if (side != 'B' && side != 'S') side = kNoSide;
        }
        SetBuySell(side);
        ResetDefaultBS(nMode, 0);
    }
    // The option goes in every full clear, whatever the mode.
    SetProduct("");
    m_info.m_nPriceType = NX_PT_LIMIT;
    SetPriceKind(NX_PT_LIMIT);
    m_info.m_nCond = NX_COND_ROD;
    m_info.m_nOffset = NX_OFFSET_OPEN;
    miniform::EmptyField(m_ctrlSelP);
    ResetDefaultVol(nMode, 1, 0);
}


// ---- the form from an order -----------------------------------------------------------

int CMiniHVRTradeOption::Order2UI_default(COrder* pOrder, DWORD dwFlags)
{
    // An option that cannot be keyed is no fill: the form stays as it was.
    if (!pOrder || !TakesOrder(*pOrder, &m_cbAccount)) return 0;
    SelectAccountById(&m_cbAccount, pOrder->strAccDeal);
    // A quote click of the form's own option and side keeps a sound typed
    // quantity; an unsound one stays as typed, for the send to refuse.
    markets::TypedQuantity typed;
    // Has to be decided before SetProduct and SetBuySell below, since it compares the order with
    // the option and side the form shows now. Without a match the typed quantity stays unread and
    // the order's own volume is used.
    if (SyncMark(*pOrder) && m_pOptionKey && m_pOptionKey->IsMyID(pOrder->strProdID) && pOrder->eBS == GetBuySell())
        typed = markets::ReadTypedQuantity(m_ctrlSelQ, 0);
    // The kept quantity is written into the caller's order. Example: 3 typed and an order of 1 lot
    // leaves nVol at 3.
    if (typed.kind == markets::TypedQuantity::SOUND) pOrder->nVol = static_cast<int32_t>(typed.value);
    // Synchronisation is off while the option is keyed, because SetProduct would otherwise send
    // the symbol on through SyncQuoteID.
    m_bSyncQuote = 0;
    SetProduct(pOrder->strProdID);
    KeyUnderlying();
    m_bSyncQuote = 1;
    SetPriceKind(pOrder->ePT);
    // The order's condition wins over the coupling of its price kind.
    m_info.m_nPriceType = pOrder->ePT;
    m_info.m_nCond = pOrder->eCond;
    m_info.m_nOffset = pOrder->eOffset;
    RefreshOptions();
    if (HasWindow(m_ctrlSelP) && !miniform::ShowMarketPrice(m_ctrlSelP, pOrder->ePT, pOrder->fPrice)) {
        // The order's side is passed explicitly, as the buttons still show the old side until
        // SetBuySell further down.
        if ((dwFlags & 0x01) && m_pOptionKey) SetPriceByKind(kTT, pOrder->ePT, pOrder->eBS, kNoSide);
        else m_ctrlSelP.SetValue(pOrder->fPrice);
    }
    if (typed.kind == markets::TypedQuantity::UNSOUND) {
        // The text is put back exactly as typed, so the user sees what has to be corrected.
        markets::RetypeField(m_ctrlSelQ, typed.text);
    } else {
        m_ctrlSelQSetValue(pOrder->nVol);
        // An order without a volume gets the form's default quantity instead of standing at 0.
        if (pOrder->nVol == 0) ResetDefaultVol(0, 1, 0);
    }
    if (HasWindow(m_ctrlSelQ)) m_ctrlSelQ.SetFocus();
    SetBuySell(pOrder->eBS);
    // The last step, because the amount depends on the side set just above as well as on price and
    // quantity.
    UpdateEstimate();
    return 1;
}

int CMiniHVRTradeOption::Order2UI_ID(COrder* pOrder, DWORD)
{
    if (!pOrder || !TakesOrder(*pOrder, &m_cbAccount)) return 0;
    // The option is already on the form, so the fill succeeds at once and typed price and quantity
    // stay.
    if (m_pOptionKey && m_pOptionKey->IsMyID(pOrder->strProdID)) return 1;
    m_bSyncQuote = 0;
    SetProduct(pOrder->strProdID);
    KeyUnderlying();
    m_bSyncQuote = 1;
    // Only the product is taken from the order; side and options remain the form's own, and the
    // estimate is worked out again for the new option.
    UpdateEstimate();
    // A form fill that keyed its product has filled the form.
    return m_pOptionKey ? 1 : 0;
}

// This form takes no fill through this slot: it returns 0 without looking at the order.
int CMiniHVRTradeOption::Order2UI_BSID(COrder*, DWORD) { return 0; }

// ---- notices and keys -------------------------------------------------------------------

LRESULT CMiniHVRTradeOption::OnQuoteNotify(WPARAM wParam, LPARAM lParam)
{
    if (!m_pOptionKey) return 1;
    // Every notice is passed to the key, whatever symbol it is for; only the price field below is
    // limited to notices of this option.
    m_pOptionKey->OnQDSDataNotify(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam));
    m_pOptionKey->UpdateQuote();
    // Another symbol's quote says nothing of this option's price.
    if (KeyedRTPrice() && markets::IsQuoteNoticeOf(wParam, lParam, KeyId(m_pOptionKey)))
        SetPriceField(static_cast<NX_PT>(m_info.m_nPriceType));
    return 1;
}

// Typing a price chooses the limit kind, with its condition.
void CMiniHVRTradeOption::OnPriceTyped()
{
    // The base deals with the typing first; the refresh then brings the lists and the estimate
    // into line with m_info.
    CMiniOptionForm::OnPriceTyped();
    RefreshOptions();
}
