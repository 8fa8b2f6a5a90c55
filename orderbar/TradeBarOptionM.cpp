/*
 * Runs the order form for a two-leg option combination, from choosing the legs to filling in the
 * order. Legs come from the picker dialog or from an order handed over; both ways lead to two
 * stock keys, a strategy object and an underlying key, which the form deletes itself. The net
 * price is worked out from the keys and leg sides, the estimate from the strategy object, so the
 * legs are keyed before the price is refreshed and the strategy is built before the last estimate.
 * Quote notices update the keys and, while following is on, the price too.
 */
#include "orderbar/TradeBarOptionM.h"

#include "orderbar/TradeBar.h"

#include "common/SpinTable.h"
#include "common/TradeSymbolUtil.h"
#include "common/TradeUtility.h"
#include "common/VxtVolPicker.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "frame/TradePriceSetting.h"
#include "markets/OptionComboRules.h"
#include "markets/OptionOrderRules.h"
#include "markets/OptionTreeLists.h"
#include "markets/SelectEdit.h"
#include "nxproxy/NXPRecords.h"
#include "order/FutOptSymbol.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "strategy/OptionLegItem.h"
#include "strategy/StrategyClass.h"
#include "strategy/StrategyObj.h"
#include "strategy/SymbolDlgOptionM.h"
#include "strategy/SymbolDlgOptionM2.h"
#include "vxcommon/vxCommon.h"
#include "vxutil/VxLogMgr.h"
#include "xtp/XTPPropExchange.h"

#include <cstring>
#include <memory>

IMPLEMENT_DYNCREATE(CTradeBarOptionM, CTradeBarCtxBase)

namespace {

constexpr const char* kLogClass = "CTradeBarOptionM";

bool HasWindow(const CWnd& w) { return w.GetSafeHwnd() != nullptr; }

// The read stops at N, so an array filled to its last character with no terminating zero still
// gives a proper string.
template <size_t N>
CString TextOf(const char (&f)[N])
{
    return CString(f, static_cast<int>(strnlen(f, N)));
}

CString KeyId(const CStockKey* key) { return CTradeBarCtxBase::StockKeyId(key); }

// With no deal manager the state counts as 0, which is not connected. States 2 and 3 both pass.
bool Connected()
{
    CDealMgr* mgr = DealMgr();
    const int state = mgr ? static_cast<int>(mgr->GetConnState()) : 0;
    return state == 2 || state == 3;
}

// Null when the manager, its settings or the entry for this deal type is absent, so the caller
// tests the result before using it.
CTPSettingType* OptionMSetting()
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* s = mgr ? mgr->GetTradeSetting() : nullptr;
    return s ? s->GetTPSettingType(NX_DEAL_OPTION_M) : nullptr;
}

CSymbolInfoFutOpt* OptionRecord(const CString& id) { return markets::OptionRecordOfId(id); }

}  // namespace

// Messages not listed here go on to the base class's map.
BEGIN_MESSAGE_MAP(CTradeBarOptionM, CTradeBarCtxBase)
    ON_CBN_SELCHANGE(CTradeBarOptionM::IDC_COND, OnCondChange)
    ON_CBN_SELCHANGE(CTradeBarOptionM::IDC_OFFSET, OnOffsetChange)
    ON_BN_CLICKED(CTradeBarOptionM::IDC_SINGLE, OnBtnSingle)
    ON_BN_CLICKED(CTradeBarOptionM::IDC_COMBO, OnBtnCombo)
    ON_BN_CLICKED(CTradeBarOptionM::IDC_KIND_LIMIT, OnBtnLimit)
    ON_BN_CLICKED(CTradeBarOptionM::IDC_KIND_MARKET, OnBtnMarket)
    ON_BN_CLICKED(CTradeBarOptionM::IDC_MARKET_SEND, OnBtnMarketSend)
    ON_BN_CLICKED(IDC_TB_ORDERBOX, OnBtnBucket)
    ON_BN_CLICKED(CTradeBarOptionM::IDC_FOLLOW, OnBtnFollow)
    ON_MESSAGE(WM_TRADEBAR_CMD, OnTradeCtxCommand)
    ON_MESSAGE(WM_VXT_SELECT_NOTIFY, OnSelectNotify)
    ON_MESSAGE(WM_USER + 100, OnQuoteNotify)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CTradeBarOptionM::CTradeBarOptionM() = default;

// After OnDestroy both pointers are null and these deletes do nothing. They matter for an object
// whose window was never created.
CTradeBarOptionM::~CTradeBarOptionM()
{
    delete m_pStrategy;
    delete m_pUnderlying;
}

void CTradeBarOptionM::DoDataExchange(CDataExchange* pDX)
{
    CTradeBarCtxBase::DoDataExchange(pDX);
    BindControls(pDX, {{IDC_STRATEGY, &m_lblStrategy}, {IDC_ORDERTEXT, &m_lblOrderText}, {IDC_LEG1, &m_lblLeg1},
                       {IDC_LEG2, &m_lblLeg2}, {IDC_COND, &m_cbCond}, {IDC_OFFSET, &m_cbOffset},
                       {IDC_EST_LABEL, &m_lblEstimate}, {IDC_EST_GRID, &m_gridEstimate}, {IDC_FOLLOW, &m_chkFollow},
                       {IDC_SINGLE, &m_btnSingle}, {IDC_COMBO, &m_btnCombo}, {IDC_KIND_LIMIT, &m_btnKind[0]},
                       {IDC_KIND_MARKET, &m_btnKind[1]}, {IDC_MARKET_SEND, &m_btnMarketSend}});
}

// A message number wins over the text; strText is used when nMsg is 0. MakeOrder returns this
// result as its own, so a refusal has to come back as 0.
int CTradeBarOptionM::Fail(LPCSTR tag, UINT nMsg, const CString& strText, UINT nFocus)
{
    return RefuseOrder(kLogClass, tag, nMsg ? LoadResString(nMsg) : strText, nFocus);
}

// ---- set-up and tear-down -------------------------------------------------------------

BOOL CTradeBarOptionM::OnInitDialog()
{
    CTradeBarCtxBase::OnInitDialog();
    // Stays 0 until the last step of the set-up, so the clear and the list selections below run
    // with the flag down.
    m_bSetupDone = 0;
    OpenForm(1, 0);

    CheckMarketButton(522);
    StyleToggleButtons({&m_btnSingle, &m_btnCombo}, 1);
    if (HasWindow(m_btnCombo)) m_btnCombo.SetChecked(TRUE);
    StyleToggleButtons({&m_btnKind[0], &m_btnKind[1]}, 0);
    if (HasWindow(m_btnKind[0])) m_btnKind[0].SetChecked(TRUE);

    SetStatusText(BarModeStatus(49037));

    markets::FillOrderList(m_cbOffset, markets::OffsetItems(markets::OffsetMaskOfDeal(NX_DEAL_OPTION_M)),
                           NX_OFFSET_AUTO);
    markets::FillOrderList(m_cbCond, markets::ComboCondItems(), NX_COND_IOC);
    SetupEstimateGrid(m_gridEstimate, 0x826);
    SetupVolumeField(4);
    ShowMarketSendButton(m_btnMarketSend);
    if (HasWindow(m_chkFollow)) {
        // For these two broker types the follow box is both hidden and disabled, so the keyboard
        // cannot reach it either.
        const bool hide = m_nBrokerType == 8 || m_nBrokerType == 10;
        m_chkFollow.ShowWindow(hide ? SW_HIDE : SW_SHOW);
        m_chkFollow.EnableWindow(!hide);
    }
    // The net price is typed or spun, never picked; a combination may cost nothing.
    SetupPriceField(-1, 0);
    if (HasWindow(m_ctrlPrice)) m_ctrlPrice.SetCanZero(1);
    const COLORREF text = GetColor(19);
    m_lblStrategy.m_clrText = text;
    for (auto* l : {&m_lblOrderText, &m_lblLeg1, &m_lblLeg2}) {
        l->m_clrText = text;
        l->SetFontHeight(15);
        l->RebuildFont(TRUE);
    }
    // The full clear, once the lists it selects in are filled.
    OnOrderSent(1);

    // Registers this window for the stock manager's notices. OnDestroy takes it off again, so the
    // two calls must stay paired.
    if (CStockMgr2* stocks = StockMgr()) stocks->AddNotifyWnd(GetSafeHwnd(), 1);
    FocusMarketButton(522);
    // Mode 5 opens with the order box on. The flag is set before the button update, which works
    // from the form's state and not from its argument.
    if (m_nBarMode == 5) m_bOrderBox = 1;
    UpdateBucketButton(m_bOrderBox);
    m_bSetupDone = 1;
    // FALSE tells the dialog manager that the focus has been placed already; TRUE would let it
    // move the focus to the first control.
    return FALSE;
}

void CTradeBarOptionM::OnDestroy()
{
    // Done here and not in the destructor, because the window handle is still valid at this point
    // and is needed to find the registration.
    if (CStockMgr2* stocks = StockMgr()) stocks->RemoveNotifyWnd(GetSafeHwnd());
    // The strategy object and the underlying go with the window, as the legs do.
    delete m_pStrategy;
    // Nulled after the delete so that the destructor, which deletes the same pointer, finds
    // nothing left to free.
    m_pStrategy = nullptr;
    delete m_pUnderlying;
    m_pUnderlying = nullptr;
    CTradeBarCtxBase::OnDestroy();
}

// ---- net price and price kinds ----------------------------------------------------------

int CTradeBarOptionM::CalcNetPrice(CStockKey* pKey1, CStockKey* pKey2, int nSide1, int nSide2, double& dNet)
{
    return markets::CalcNetPrice(pKey1, pKey2, nSide1, nSide2, dNet);
}

// Drops the success flag: a failed calculation gives 0.0, the same as a combination whose net
// price really is zero. Use the other overload where the difference matters.
double CTradeBarOptionM::CalcNetPrice(CStockKey* pKey1, CStockKey* pKey2, int nSide1, int nSide2)
{
    double net = 0.0;
    CalcNetPrice(pKey1, pKey2, nSide1, nSide2, net);
    return net;
}

// Falls back to 0, the limit kind, when neither button is checked or the buttons have no window
// yet.
int CTradeBarOptionM::GetPriceKind() const
{
    if (HasWindow(m_btnKind[0]) && m_btnKind[0].GetChecked()) return 0;
    if (HasWindow(m_btnKind[1]) && m_btnKind[1].GetChecked()) return 1;
    return 0;
}

// -1 is the fallback for no selection. Callers test for a negative value before casting it to a
// condition.
int CTradeBarOptionM::GetCondData() const { return markets::SelectedOrderListValue(m_cbCond, -1); }

int CTradeBarOptionM::GetOffsetData() const { return markets::SelectedOrderListValue(m_cbOffset, -1); }

void CTradeBarOptionM::SelectCondItem(int nCond) { markets::SelectOrderListValue(m_cbCond, nCond); }

// Checks one button and unchecks the other, then adjusts the condition. For the market kind a
// selected 'R' becomes 'I', while 'F' stays 'F'. Neither the price field nor the estimate is
// touched, so callers refresh those themselves.
void CTradeBarOptionM::SetPriceKind(int nKind)
{
    for (int i = 0; i < 2; ++i)
        if (HasWindow(m_btnKind[i])) m_btnKind[i].SetChecked(i == nKind);
    const int c = GetCondData();
    // The list holds no ROD entry: the limit kind keeps IOC or FOK as it was.
    if (nKind == 0) SelectCondItem('R');
    else SelectCondItem(c == 'R' ? 'I' : c);
}

void CTradeBarOptionM::ClearPrice() { ClearPriceField(); }

// Fills in the current net price of the legs. Without a connection, or when the net price cannot
// be worked out, the field is emptied so that no stale figure stays in it.
void CTradeBarOptionM::OnBtnLimit()
{
    double net = 0.0;
    if (Connected() && HasWindow(m_ctrlPrice) &&
        CalcNetPrice(m_pStockKey[0], m_pStockKey[1], m_nLegSide[0], m_nLegSide[1], net))
        m_ctrlPrice.SetValue(net);
    else
        ClearPrice();
    SetPriceKind(0);
    UpdateCalcGrid();
}

void CTradeBarOptionM::OnBtnMarket()
{
    if (HasWindow(m_ctrlPrice)) {
        double net = 0.0;
        // The number goes in before the caption: under the market kind EstimateMargin reads this
        // number back, while the user sees the text.
        if (m_pStockKey[0] && CalcNetPrice(m_pStockKey[0], m_pStockKey[1], m_nLegSide[0], m_nLegSide[1], net))
            m_ctrlPrice.SetValue(net);
        m_ctrlPrice.SetValueText(LoadResString(49017));
    }
    const int c = GetCondData();
    if (c >= 0 && c != 'R') SelectCondItem('R');
    SetPriceKind(1);
    UpdateCalcGrid();
}

void CTradeBarOptionM::OnBtnMarketSend()
{
    // The kind is switched first, because MakeOrder reads the price kind from the buttons.
    OnBtnMarket();
    OnBtnOrder();
}

// Goes through the button handlers, so it also sets the kind again and renews the estimate. It
// overwrites whatever price stands in the field.
void CTradeBarOptionM::RefreshPrice()
{
    if (GetPriceKind() == 1) OnBtnMarket();
    else OnBtnLimit();
}

bool CTradeBarOptionM::Following() const
{
    return HasWindow(m_chkFollow) && m_chkFollow.GetCheck() == BST_CHECKED;
}

// ---- the order ----------------------------------------------------------------------------

int CTradeBarOptionM::MakeOrder(COrder* pOrder, int bCheck)
{
    // With bCheck 0 the order is filled from the form as far as it goes and gaps are passed over.
    // With bCheck set, the first gap or bad value is reported, the field to correct is named, and
    // 0 is returned.
    if (!pOrder) return 0;
    pOrder->eType = NX_DEAL_OPTION_M;
    pOrder->strTSID = m_strTSID;
    if (!TakeOrderAccount(pOrder, bCheck, kLogClass)) return 0;
    m_strCombo.Trim();
    if (bCheck && m_strCombo.IsEmpty()) return Fail("CHECK_PROD0", 49134, CString(), IDC_ORDERTEXT);
    // ClearLegs drops the keys but leaves m_strCombo as it was, so the name alone does not prove
    // that legs are chosen.
    if (bCheck && (!m_pStockKey[0] || !m_pStockKey[1])) return Fail("CHECK_PROD1", 49134, CString(), IDC_ORDERTEXT);
    pOrder->strProdName = m_strCombo;
    // The two IDs are written together or not at all; an unchecked order with one leg keyed gets
    // neither.
    if (m_pStockKey[0] && m_pStockKey[1]) {
        pOrder->strProdID = KeyId(m_pStockKey[0]);
        pOrder->strProdID2 = KeyId(m_pStockKey[1]);
    }
    pOrder->nHolding[0] = m_nLegSide[0];
    pOrder->nHolding[5] = m_nLegSide[1];
    // The order model's request export and price checks read the legs' sides from its result slots 0 and 5.
    pOrder->varData.dsOptM.eBS1 = m_nLegSide[0];
    pOrder->varData.dsOptM.eBS2 = m_nLegSide[1];
    // 'N' stands for no side chosen. An unchecked order takes it over as it is.
    if (bCheck && m_eBS == NX_BS('N')) return Fail("CHECK_BS", 49137, CString(), 0);
    pOrder->eBS = m_eBS;
    pOrder->eTT = NX_TT_OPTION_M;
    pOrder->eOT = static_cast<NX_OT>(0);

    const int cond = GetCondData();
    if (cond < 0) {
        if (bCheck) return Fail("CHECK_COND", 49138, CString(), IDC_COND);
    } else {
        pOrder->eCond = static_cast<NX_COND>(cond);
    }
    const int offset = GetOffsetData();
    if (offset < 0) {
        if (bCheck) return Fail("CHECK_OFFSET", 49138, CString(), IDC_OFFSET);
    } else {
        // Both offset fields of the order get the same value and must be kept in step.
        pOrder->eOffset = pOrder->OffsetTrade = static_cast<NX_OFFSET>(offset);
    }

    const double v = TypedQuantityValue();
    // The check below gets the typed value as well as the count, since the count alone no longer
    // shows what was typed.
    pOrder->nVol = TypedQuantityCount();
    if (bCheck && !CheckLotVolume(pOrder, v, NX_TT_OPTION_M, kLogClass)) return 0;
    pOrder->ePT = GetPriceKind() == 1 ? NX_PT_MARKET : NX_PT_LIMIT;
    // An unchecked call ends here with the price type set but fPrice left as the caller had it.
    if (!bCheck) return 1;
    if (pOrder->ePT == NX_PT_MARKET) {
        // A market order carries 0, not the number that lies under the market caption in the price
        // field.
        pOrder->fPrice = 0.0;
        return 1;
    }
    // The text as the shared rule reads it comes first, so a text gets the
    // answer it gets in every face. Both legs bought or both sold: a sum of
    // premiums, never below zero.
    const CString sum = markets::ComboPriceRefusal(m_ctrlPrice, pOrder->nHolding[0], pOrder->nHolding[5]);
    if (!sum.IsEmpty()) return RefuseOrder(kLogClass, "CHECK_PRICE", sum, IDC_TB_PRICE);
    if (!CheckLimitPriceText(kLogClass, NX_DEAL_OPTION_M)) return 0;
    // Read after the text has passed both checks above, so the number comes from a text already
    // accepted as a price.
    pOrder->fPrice = ShownPrice(NX_DEAL_OPTION_M);
    // Both legs bought or both sold: the combination costs or pays something.
    if (markets::ComboPriceMissing(pOrder->nHolding[0], pOrder->nHolding[5], pOrder->ePT, pOrder->fPrice,
                                   m_ctrlPrice.GetValueText().IsEmpty()))
        return Fail("CHECK_PRICE", 49136, CString(), IDC_TB_PRICE);
    return 1;
}

// ---- legs, strategy and take-over ---------------------------------------------------------

int CTradeBarOptionM::IsWeeklyIndexMonth(const CStrikeMonth* pMonth)
{
    if (!pMonth) return 0;
    const CString product = TextOf(pMonth->szName);
    // The group is the product's index family, the first two letters of its code.
    if (product.Left(2) != "TX") return 0;
    // Index products other than the two standard names count as weekly: "TX1" gives 1, "TXO" and
    // "TXON" give 0. A name such as "TEO" has already left above with 0.
    return product != "TXO" && product != "TXON";
}

// The product stays an empty string unless the leg belongs to a weekly index month. A leg without
// a symbol is accepted and gives the empty string too.
void CTradeBarOptionM::FillLegProduct(OptionLegItem& leg)
{
    std::memset(leg.szProduct, 0, sizeof leg.szProduct);
    const CStrikeMonth* month = leg.pSymbol ? CStockMgr2::arrOption.GetStrikeMonth(leg.pSymbol) : nullptr;
    if (!IsWeeklyIndexMonth(month)) return;
    std::strncpy(leg.szProduct, month->szName, 20);
    // strncpy writes no terminator when the name has 20 characters or more, so the last place is
    // set by hand and at most 19 characters remain.
    leg.szProduct[19] = 0;
}

// Replaces the object the form owns. The new one may be null, and EstimateMargin then reports 0.
void CTradeBarOptionM::MakeStrategyObj(int nID)
{
    delete m_pStrategy;
    m_pStrategy = NewStrategyObj(nID);
    if (m_pStrategy) m_pStrategy->m_nStrategyID = nID;
}

// Returns 1 when both keys are open. If both already match, nothing is reopened, even with
// bReplaceAll set. Otherwise bReplaceAll reopens both, while 0 keeps a leg that matches: with A
// and B keyed and A and C asked for, only the second key is replaced.
int CTradeBarOptionM::KeyLegs(const CString& strID1, const CString& strID2, int bReplaceAll)
{
    if (m_pStockKey[0] && m_pStockKey[1] && m_pStockKey[0]->IsMyID(strID1) && m_pStockKey[1]->IsMyID(strID2))
        return 1;
    const CString ids[2] = {strID1, strID2};
    for (int i = 0; i < 2; ++i) {
        if (!bReplaceAll && m_pStockKey[i] && m_pStockKey[i]->IsMyID(ids[i])) continue;
        delete m_pStockKey[i];
        m_pStockKey[i] = OpenStockKey(ids[i]);
    }
    return m_pStockKey[0] && m_pStockKey[1];
}

void CTradeBarOptionM::RefreshUnderlying()
{
    // Without a first leg there is nothing to look up, and the present underlying key is left
    // alone.
    if (!m_pStockKey[0]) return;
    delete m_pUnderlying;
    m_pUnderlying = nullptr;
    CStockMgr2* stocks = StockMgr();
    CStringArray ids;
    if (stocks) stocks->GetRelationIDs(m_pStockKey[0], 3, &ids);
    // A data service that relates no underlying to the option: the spot of its product.
    if (ids.GetSize() < 1)
        if (const CStrikeMonth* month = CStockMgr2::arrOption.GetStrikeMonth(OptionRecord(KeyId(m_pStockKey[0]))))
            if (!month->m_strSpotID.IsEmpty()) ids.Add(month->m_strSpotID);
    if (!stocks || ids.GetSize() < 1) return;
    CStockKey* key = nullptr;
    if (!stocks->GetNewStockKey(ids[0], &key, 1, m_nBarMode != 3) || !key) return;
    // The form owns this key from here on and deletes it on the next refresh or with the window.
    m_pUnderlying = key;
    key->UpdateQuote();
    // Each newly keyed underlying puts the follow box back to the user's setting, so a tick
    // changed by hand does not outlive a change of legs.
    if (CTPSettingType* s = OptionMSetting(); s && HasWindow(m_chkFollow))
        m_chkFollow.SetCheck(s->GetShowBarRTPrice() ? BST_CHECKED : BST_UNCHECKED);
    if (Following()) RefreshPrice();
}

void CTradeBarOptionM::PickSymbol()
{
    CSymbolDlgOptionM2 dlg(this);
    dlg.m_nStrategyID = m_nStrategyID;
    dlg.m_nGroup = m_nGroup;
    // On cancel the form keeps its former strategy, legs and price.
    if (vxDoModal(&dlg, this, 1, 0) != IDOK) return;
    m_nStrategyID = dlg.m_nStrategyID;
    m_nGroup = dlg.m_nGroup;
    CString groupCaption, strategyCaption;
    dlg.GetSelectedSymbol(groupCaption, strategyCaption);
    if (HasWindow(m_lblStrategy)) m_lblStrategy.RefreshText(strategyCaption);
    CSymbolInfoFutOpt *pLeg1 = nullptr, *pLeg2 = nullptr;
    int bBuy1 = 0, bBuy2 = 0;
    dlg.GetSelectedInfo(pLeg1, bBuy1);
    dlg.GetSelectedInfo2(pLeg2, bBuy2);
    if (!pLeg1 || !pLeg2) return;

    CString desc, orderText, leg1, leg2;
    // 'N' is the starting value until GetResult puts in the side of the combination.
    int side = 'N';
    if (!dlg.GetResult(desc, side, orderText, leg1, leg2)) return;
    if (orderText.IsEmpty() && CStockMgr2::arrOption.GetStrikeMonth(pLeg1)) {
        // No product name of the order lines: the product of the legs' month.
        orderText = markets::ComboMonthName(pLeg1);
        desc = orderText + " " + desc;
    }
    m_strCombo = desc;
    ShowSide(static_cast<NX_BS>(side));
    // The flags of the dialog become the letters used for sides: 1 gives 'B', 0 gives 'S'. This
    // must come before RefreshPrice, which needs the sides for the net price.
    m_nLegSide[0] = bBuy1 ? 'B' : 'S';
    m_nLegSide[1] = bBuy2 ? 'B' : 'S';
    if (HasWindow(m_lblOrderText)) m_lblOrderText.RefreshText(orderText);
    if (HasWindow(m_lblLeg1)) m_lblLeg1.RefreshText(leg1);
    if (HasWindow(m_lblLeg2)) m_lblLeg2.RefreshText(leg2);

    KeyLegs(pLeg1->GetID(), pLeg2->GetID(), 1);
    SendToBar(TBC_QUOTE_REFRESH, 0);
    UpdateEstimateLabel();
    RefreshPrice();
    ApplyDefaultVolume(0, 1, 0);

    OptionLegItem a(pLeg1, bBuy1), b(pLeg2, bBuy2);
    // The strategy is identified again from the two legs, and not taken from the ID the dialog
    // returned.
    MakeStrategyObj(CSymbolDlgOptionM::IdentifyStrategy(&a, &b));
    RefreshUnderlying();
    // RefreshPrice above already made an estimate, but with the former strategy object and
    // underlying. This call replaces it with one for the new legs.
    UpdateCalcGrid();
}

// Takes over account, legs, sides and texts; price, quantity, condition and offset are left to
// OnQuotePickSymbol. A return of 0 can come after the account has already been changed.
int CTradeBarOptionM::ApplyOrderLegs(COrder* pOrder)
{
    if (!pOrder) return 0;
    if (!pOrder->strAccDeal.IsEmpty()) SetAccount(pOrder->strAccDeal);
    // An order of the order model (a saved form, a result row) carries the sides in its result slots.
    CSymbolInfoFutOpt *rec1 = nullptr, *rec2 = nullptr;
    int side1 = 'N', side2 = 'N';
    const markets::OrderLegs legs = markets::OrderLegRecords(*pOrder, rec1, rec2, side1, side2);
    if (legs != markets::LEGS_OK) {
        MsgBoxStr(markets::OrderLegsText(legs), this, 0);
        return 0;
    }
    // The unique pointers keep the two items alive to the end of the method; l1 and l2 below only
    // point at them.
    auto leg1 = std::make_unique<OptionLegItem>(rec1, side1 == 'B' ? 1 : 0);
    auto leg2 = std::make_unique<OptionLegItem>(rec2, side2 == 'B' ? 1 : 0);
    FillLegProduct(*leg1);
    FillLegProduct(*leg2);
    m_strLegProduct[0] = leg1->szProduct;
    m_strLegProduct[1] = leg2->szProduct;

    const int id = CSymbolDlgOptionM::IdentifyStrategy(leg1.get(), leg2.get());
    // Legs that match no strategy give 0. The last strategy ID is then kept for the next opening
    // of the picker, while the label goes blank.
    m_nStrategyID = id ? id : m_nStrategyID;
    if (HasWindow(m_lblStrategy)) m_lblStrategy.RefreshText(id ? LoadResString(static_cast<UINT>(id)) : CString());

    OptionLegItem* l1 = leg1.get();
    OptionLegItem* l2 = leg2.get();
    MakeStrategyObj(id);
    CStringArray lines;
    CString name, desc;
    if (m_pStrategy) {
        // Gets the addresses of l1 and l2 and can make them point elsewhere, for instance in
        // swapped order. The code below therefore reads l1 and l2, not leg1 and leg2.
        m_pStrategy->GetOrderLegs(&l1, &l2);
        CStringArray ids;
        ids.Add(l1->pSymbol->GetID());
        ids.Add(l2->pSymbol->GetID());
        NX_BS side = pOrder->eBS;
        if (!m_pStrategy->GetOrderText(&lines, l1, l2, &side, &ids, &name)) return 0;
        NX_BS descSide = pOrder->eBS;
        desc = m_pStrategy->GetDescription(l1, l2, &descSide);
    }
    m_nLegSide[0] = l1->bBuy ? 'B' : 'S';
    m_nLegSide[1] = l2->bBuy ? 'B' : 'S';
    ShowSide(static_cast<NX_BS>(m_nLegSide[1]));

    // Passes 0, so a leg that is already keyed keeps its key and the quotes it holds.
    KeyLegs(l1->pSymbol->GetID(), l2->pSymbol->GetID(), 0);
    RefreshUnderlying();
    SendToBar(TBC_QUOTE_REFRESH, 0);

    if (name.IsEmpty()) name = markets::ComboMonthName(l1->pSymbol);
    m_strCombo.Format("%s %s", name.GetString(), desc.GetString());
    if (HasWindow(m_lblOrderText)) m_lblOrderText.RefreshText(name);
    // Legs that form no strategy of the table show their symbols.
    if (HasWindow(m_lblLeg1)) m_lblLeg1.RefreshText(lines.GetSize() > 0 ? lines[0] : CString(l1->pSymbol->GetID()));
    if (HasWindow(m_lblLeg2)) m_lblLeg2.RefreshText(lines.GetSize() > 1 ? lines[1] : CString(l2->pSymbol->GetID()));
    return 1;
}

int CTradeBarOptionM::OnQuotePickSymbol(COrder* pOrder, int nFlag, int nParam)
{
    if (!pOrder) return 0;
    // A saved form without legs (or with legs the tree no longer lists) brings
    // nothing back, and says so only in the log.
    if (nFlag == 1 && (!OptionRecord(pOrder->strProdID) || !OptionRecord(pOrder->strProdID2))) {
        if (!pOrder->strAccDeal.IsEmpty()) SetAccount(pOrder->strAccDeal);
        if (CVxLogMgr* log = LogMgr())
            log->WriteLog(kLogClass, "OnQuotePickSymbol", "saved legs not in the options tree");
        return 0;
    }
    // Comes before the price is set: keying the legs may refresh the price while following is on,
    // and the order's own price must be the one that stays.
    if (!ApplyOrderLegs(pOrder)) return 0;
    // An offset that the list does not hold leaves the selection as it was.
    for (int i = 0; HasWindow(m_cbOffset) && i < m_cbOffset.GetCount(); ++i)
        if (static_cast<int>(m_cbOffset.GetItemData(i)) == static_cast<int>(pOrder->eOffset)) {
            m_cbOffset.SetCurSel(i);
            break;
        }
    SelectCondItem(static_cast<int>(pOrder->eCond));
    SetPriceKind(pOrder->ePT == NX_PT_MARKET ? 1 : 0);
    if (HasWindow(m_ctrlPrice)) {
        if (pOrder->ePT == NX_PT_MARKET) {
            m_ctrlPrice.SetValue(pOrder->fPrice);
            m_ctrlPrice.SetValueText(LoadResString(49017));
        } else {
            if (PickTakesFitPrice(nParam, m_pStockKey[0]))
                pOrder->fPrice = COrderUtil::GetFitPriceFutureM(m_pStockKey[0], NX_BS(pOrder->nHolding[5]));
            m_ctrlPrice.SetValue(pOrder->fPrice);
        }
    }
    PickVolumeField(pOrder->nVol);
    UpdateCalcGrid();
    return 1;
}

// Logs the symbol and returns 0, so the form stays unchanged.
int CTradeBarOptionM::SymbolChange(CString strSymbol)
{
    // Combinations are chosen in the picker, never typed.
    if (CVxLogMgr* log = LogMgr()) log->WriteLog(kLogClass, "SymbolChange", strSymbol);
    return 0;
}

// ---- quotes and estimate ------------------------------------------------------------------

LRESULT CTradeBarOptionM::OnQuoteNotify(WPARAM wParam, LPARAM lParam)
{
    const int code = static_cast<int>(wParam);
    const char* body = reinterpret_cast<const char*>(lParam);
    if (!m_pStockKey[0] || !m_pStockKey[1]) return 1;
    // A bit mask of the legs the notice concerns: 1 is the first, 2 the second, 3 both. With 3
    // each key gets the same notice.
    const int legs = markets::NoticeLegs(m_pStockKey[0], m_pStockKey[1], code, body);
    for (int i = 0; i < 2; ++i)
        if (legs & (1 << i)) m_pStockKey[i]->OnQDSDataNotify(code, body);
    // Runs once after both keys are updated, so the net price is not worked out from one new and
    // one old quote.
    if (legs && Following()) RefreshPrice();
    return 1;
}

double CTradeBarOptionM::EstimateMargin()
{
    // Without a strategy, or with offset 1, the estimate is 0. That is distinct from the -1 below,
    // which stands for a quantity or price that cannot be read.
    if (!m_pStrategy || GetOffsetData() == 1) return 0.0;
    if (m_pUnderlying) m_pUnderlying->UpdateQuote();
    // The quantity and price the send reads: no estimate for a text it refuses.
    // A market price shows its caption over the market's price.
    double price = 0.0, lots = 0.0;
    if (!markets::EstimateQuantity(m_ctrlVol, &lots)) return -1.0;
    if (GetPriceKind() == 1) price = HasWindow(m_ctrlPrice) ? m_ctrlPrice.GetValue() : 0.0;
    else if (!markets::EstimatePrice(m_ctrlPrice, NX_DEAL_OPTION_M, &price)) return -1.0;
    const int vol = static_cast<int>(lots);
    return m_pStrategy->EvaluateNet(m_pStockKey[0], static_cast<NX_BS>(m_nLegSide[0]), m_pStockKey[1],
                                    static_cast<NX_BS>(m_nLegSide[1]), price, vol,
                                    GetPriceKind() == 1 ? NX_PT_MARKET : NX_PT_LIMIT, m_pUnderlying);
}

void CTradeBarOptionM::UpdateCalcGrid()
{
    const double est = EstimateMargin();
    const CString text = markets::EstimateText(est);
    // Passes on the same offset test that made the estimate 0, so the grid can tell this case from
    // a calculated zero.
    ShowEstimateText(m_gridEstimate, text, GetOffsetData() == 1);
}

void CTradeBarOptionM::UpdateEstimateLabel()
{
    if (!HasWindow(m_lblEstimate)) return;
    m_lblEstimate.SetWindowText(LoadResString(markets::EstimateCaptionOfSide(m_eBS)));
    // The window rectangle is in screen coordinates and has to be converted before this dialog can
    // repaint that area.
    CRect rc;
    m_lblEstimate.GetWindowRect(&rc);
    ScreenToClient(&rc);
    InvalidateRect(&rc, TRUE);
}

// ---- after a hand-on and the clears ------------------------------------------------------

void CTradeBarOptionM::ClearLegs()
{
    for (auto* l : {static_cast<CWnd*>(&m_lblStrategy), static_cast<CWnd*>(&m_lblOrderText),
                    static_cast<CWnd*>(&m_lblLeg1), static_cast<CWnd*>(&m_lblLeg2)})
        if (HasWindow(*l)) l->SetWindowText("");
    UpdateEstimateLabel();
    delete m_pStockKey[0];
    delete m_pStockKey[1];
    // Nulled before the bar is told to refresh, so a host that asks for the keys in reply does not
    // get deleted ones.
    m_pStockKey[0] = m_pStockKey[1] = nullptr;
    SendToBar(TBC_QUOTE_REFRESH, 0);
    m_nLegSide[0] = m_nLegSide[1] = 'N';
}

// Code 2 leads to the clear the user can configure; the other codes lead to the full one.
void CTradeBarOptionM::OnOrderSent(int nCode)
{
    if (nCode == 2) ResetInput();
    else ClearForm(nCode);
}

void CTradeBarOptionM::ResetInput()
{
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    // Without settings the form keeps its legs, price and lists; the default quantity and the
    // estimate are still renewed.
    if (settings) {
        const markets::OptionClears clear = markets::OptionClearsAfterSend(settings->GetOPTIONClearType(), 0);
        if (clear.product) ClearLegs();
        if (clear.priceKind) SetPriceKind(0);
        if (clear.cond) SelectFirstEntry(m_cbCond);
        if (clear.offset) SelectFirstEntry(m_cbOffset);
        if (clear.price) ClearPrice();
    }
    ApplyDefaultVolume(2, 0, 0);
    UpdateCalcGrid();
    if (HasWindow(m_gridEstimate)) m_gridEstimate.RedrawGrid();
}

// Goes straight to the full clear, so code 2 is not sent to ResetInput as it is in OnOrderSent.
void CTradeBarOptionM::FillQuoteGrid(int nReason) { ClearForm(nReason); }

void CTradeBarOptionM::ClearForm(int nCode)
{
    ApplyDefaultVolume(nCode, 1, 0);
    if (GetPriceKind() == 1) SetPriceKind(0);
    ClearPrice();
    SelectFirstEntry(m_cbCond);
    SelectFirstEntry(m_cbOffset);
    ClearGrid(m_gridEstimate);
    ClearLegs();
    // The base is called by its qualified name; a plain call would come back through OnOrderSent
    // to this method without end. Codes other than 1, 3 and 4 leave the side as it is.
    if (nCode == 3) CTradeBarCtxBase::OnOrderSent(3);
    else if (nCode == 1 || nCode == 4) ShowSide(NX_BS('N'));
}

// ---- accounts, bar mode, order box, persistence, messages ---------------------------------

int CTradeBarOptionM::AccAdd(AccInfo* pAcc, int bApplyShared)
{
    if (!HasWindow(m_cbAccount)) return 1;
    // Accounts of other types are passed over. A null pAcc is allowed, so a call can just apply
    // the shared selection.
    if (pAcc && (pAcc->nType == 0 || pAcc->nType == 2)) {
        const int item = m_cbAccount.AddString(pAcc->GetAccUI());
        // The entry holds the bare pointer, so the account record must outlive it. The index comes
        // from AddString because a sorted list may place the text anywhere.
        m_cbAccount.SetItemDataPtr(item, pAcc);
    }
    if (bApplyShared) {
        if (!CDealMgr::strAccLastTradeIDFutOpt.IsEmpty()) SetAccount(CDealMgr::strAccLastTradeIDFutOpt);
        // The first account is taken only when the shared one has left nothing selected.
        if (m_cbAccount.GetCount() > 0 && m_cbAccount.GetCurSel() < 0) m_cbAccount.SetCurSel(0);
    }
    return 1;
}

void CTradeBarOptionM::EnableDeal(int bEnable, void* pOrder)
{
    if (HasWindow(m_btnMarketSend)) {
        const bool accounts = HasWindow(m_cbAccount) && m_cbAccount.GetCount() > 0;
        if (bEnable && accounts) {
            // Mode 4 keeps the market send button off even when dealing is enabled; the base still
            // gets bEnable as it came.
            m_btnMarketSend.EnableWindow(m_nBarMode != 4);
        } else {
            m_btnMarketSend.EnableWindow(FALSE);
            // Without accounts the base is told to disable as well, whatever the caller asked for.
            bEnable = 0;
        }
    }
    CTradeBarCtxBase::EnableDeal(bEnable, pOrder);
}

int CTradeBarOptionM::SetBarMode(int nMode) { return SetBarModeAndRelayout(nMode); }

// The argument is ignored; callers set m_bOrderBox first.
int CTradeBarOptionM::UpdateBucketButton(int)
{
    return SyncOrderBoxButton();
}

void CTradeBarOptionM::OnBtnBucket()
{
    if (!HasWindow(m_btnOrderBox)) return;
    m_bOrderBox = m_btnOrderBox.GetCheck() == BST_CHECKED;
    RefreshLabels();
    if (!m_btnOrderBox.IsPlain()) SendOrderToBar(TBC_ORDER_BOX);
}

// The class name is needed: this class's own OnBtnMarket, which takes no argument, hides the
// base's.
void CTradeBarOptionM::OnBtnSingle() { CTradeBarCtxBase::OnBtnMarket(522); }

void CTradeBarOptionM::OnBtnCombo()
{
    CTradeBar* bar = GetTradeBar();
    if (!bar) return;
    // SendMessage returns after the bar has handled the switch, so the active dialog asked for
    // next is the one for 523. With PostMessage the picker could open on the dialog being left.
    bar->SendMessage(WM_COMMAND, MAKEWPARAM(523, BN_CLICKED), 0);
    if (CTradeBarCtxBase* active = bar->GetActiveTradeDlg()) active->PickSymbol();
}

void CTradeBarOptionM::OnOffsetChange() { UpdateCalcGrid(); }

void CTradeBarOptionM::DoPropExchange(CXTPPropExchange* pPX)
{
    ExchangeInSection(pPX, "TradeOptionM");
}

LRESULT CTradeBarOptionM::OnTradeCtxCommand(WPARAM wParam, LPARAM)
{
    // The cast through INT_PTR keeps the sign of a negative command. Commands other than this one
    // are answered with 1 and ignored.
    if (static_cast<int>(static_cast<INT_PTR>(wParam)) != TBC_NO_ACCOUNTS) return 1;
    ReportNoAccounts();
    return 1;
}

LRESULT CTradeBarOptionM::OnSelectNotify(WPARAM wParam, LPARAM lParam)
{
    // A picked price means a limit order. The kind is set before the estimate below, which reads
    // it.
    if (PriceFieldPicked(wParam, lParam, m_chkFollow)) SetPriceKind(0);
    if (wParam == 1) UpdateCalcGrid();
    return 1;
}

BOOL CTradeBarOptionM::PreTranslateMessage(MSG* pMsg)
{
    // Enter in the order fields is tried first; the base sees the message only when that did not
    // use it up.
    return EnterInOrderFields(pMsg, 1, 0) || CTradeBarCtxBase::PreTranslateMessage(pMsg);
}

double CTradeBarOptionM::GetTableValue(int nDirection, int nSteps, unsigned long userData, double value)
{
    return TableStep(NX_DEAL_OPTION_M, NX_TT_OPTION_M, nDirection, nSteps, userData, value);
}
