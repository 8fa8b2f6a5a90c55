/*
 * Runs an order form that sends two option legs as one combination. The legs come from the
 * strategy dialog or from an order handed to the form, and both paths fill the same state: two
 * owned leg keys, a side letter for each leg, the combination's side and text, a strategy object
 * and the underlying's key. The price buttons and the clears write their choice into the record
 * m_info first and then bring the controls in line with it. UI2Order turns keys, sides, record and
 * fields into an order, while EstimateMargin hands much the same values to the strategy object.
 * Leg sides must be stored before labels are drawn or a notice goes out, because both read them.
 */
#include "mini/MiniHVRTradeOptionM.h"

#include "mini/MiniFormParts.h"

#include "common/SpinTable.h"
#include "frame/DealMgr.h"
#include "frame/DealRecords.h"
#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "frame/TradePriceSetting.h"
#include "markets/FuturesMonths.h"
#include "markets/OptionComboRules.h"
#include "markets/OptionOrderRules.h"
#include "markets/OrderIntake.h"
#include "nxproxy/NXPRecords.h"
#include "order/FutOptSymbol.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "strategy/OptionLegItem.h"
#include "strategy/StrategyClass.h"
#include "strategy/StrategyObj.h"
#include "strategy/SymbolDlgOptionM.h"
#include "strategy/SymbolDlgOptionM2.h"
#include "vxcommon/vxCommon.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CMiniHVRTradeOptionM, CMiniOptionForm)

namespace {

constexpr NX_TT kTT = NX_TT_OPTION_M;
// Sides are kept as the letters B, S and N in plain ints and cast to NX_BS where a call needs it;
// N stands for no side.
constexpr NX_BS kNoSide = static_cast<NX_BS>('N');
// Marks a net price that could not be worked out. Zero cannot do this job, since a combination
// with one bought and one sold leg can net to zero or less.
constexpr double kNoPrice = -2147483648.0;

bool HasWindow(const CWnd& w) { return ::IsWindow(w.GetSafeHwnd()) != 0; }

// Reads a fixed-size character field that may be filled to its last byte without a terminator:
// strnlen stops at N, so the text never runs into the next field.
template <size_t N>
CString FieldText(const char (&f)[N])
{
    return CString(f, static_cast<int>(strnlen(f, N)));
}

// A null key gives an empty id.
CString KeyId(const CStockKey* key)
{
    CString id;
    if (key) key->GetID(id, 0);
    return id;
}

}  // namespace

BEGIN_MESSAGE_MAP(CMiniHVRTradeOptionM, CMiniOptionForm)
    ON_BN_CLICKED(CMiniHVRTradeOptionM::IDC_STRATEGY_BTN, OnBtnStrategy)
    ON_BN_CLICKED(CMiniHVRTradeOptionM::IDC_KIND_LIMIT, OnBtnLimit)
    ON_BN_CLICKED(CMiniHVRTradeOptionM::IDC_KIND_MARKET, OnBtnMarket)
    ON_MESSAGE(WM_USER + 100, OnQuoteNotify)
END_MESSAGE_MAP()

CMiniHVRTradeOptionM::CMiniHVRTradeOptionM() : CMiniOptionForm(4, IDC_EST_LABEL, IDC_EST_GRID) {}

// The window goes first, while the keys and the strategy still exist, because messages sent during
// DestroyWindow can still reach handlers that use them.
CMiniHVRTradeOptionM::~CMiniHVRTradeOptionM()
{
    if (GetSafeHwnd()) DestroyWindow();
    ReleaseLegs();
    delete m_pUnderlying;
    m_pUnderlying = nullptr;
    delete m_pStrategy;
    m_pStrategy = nullptr;
}

void CMiniHVRTradeOptionM::DoDataExchange(CDataExchange* pDX)
{
    CMiniOptionForm::DoDataExchange(pDX);
    Bind(pDX, IDC_LEG1, m_stcLeg[0]);
    Bind(pDX, IDC_LEG2, m_stcLeg[1]);
    // Index 0 is the limit button and index 1 the market button; SetPriceKind relies on this
    // order.
    Bind(pDX, IDC_KIND_LIMIT, m_btnKind[0]);
    Bind(pDX, IDC_KIND_MARKET, m_btnKind[1]);
}

// ---- set-up and tear-down -------------------------------------------------------------

BOOL CMiniHVRTradeOptionM::OnInitDialog()
{
    CMiniTradeBase::OnInitDialog();
    InitBtnBuySell();
    for (COptionMStatic& leg : m_stcLeg)
        if (HasWindow(leg)) leg.Clear();
    // The full clear before the lists exist; they are built below.
    ResetInput(1);
    InitSendAndFonts();
    if (miniform::BrokerType() == 11 && HasWindow(m_btnKind[0])) m_btnKind[0].SetWindowText(LoadResString(49013));
    FillOffsetList();
    FillCondList();
    ReadOptions();
    InitFields(kTT);
    FinishSetUp();
    // FALSE keeps the dialog manager from moving the focus to the first control.
    return FALSE;
}

// The form keeps ownership of the returned key. The pointer goes stale as soon as ReleaseLegs
// runs, so callers must not delete it or hold on to it.
CStockKey* CMiniHVRTradeOptionM::GetStockKey(int nLeg)
{
    return nLeg == 0 ? m_pLegKey[0] : nLeg == 1 ? m_pLegKey[1] : nullptr;
}

NX_BS CMiniHVRTradeOptionM::GetBuySell() { return static_cast<NX_BS>(m_nSide); }

// The send button takes the side's colours; the combination's side is its own.
void CMiniHVRTradeOptionM::SetBuySell(NX_BS eBS)
{
    miniform::ApplySendButtonSide(m_btnSend, eBS);
    ChangeColor();
}

// ---- strategy and legs ------------------------------------------------------------------

void CMiniHVRTradeOptionM::ShowLeg(int n, const CSymbolInfoFutOpt* pLeg)
{
    // Reads the leg's side and the combination's side from the members, so both must be stored
    // before this call. A null leg blanks the label.
    if (!HasWindow(m_stcLeg[n])) return;
    const CString name = pLeg ? FieldText(pLeg->szText3) : CString();
    m_stcLeg[n].SetText(name, static_cast<NX_BS>(m_nLegSide[n]), GetSideBackColor(GetBuySell()));
}

void CMiniHVRTradeOptionM::ClearLegLabels()
{
    for (COptionMStatic& leg : m_stcLeg)
        if (HasWindow(leg)) leg.SetText("", kNoSide, GetSideBackColor(GetBuySell()));
}

// Setting the pointers to null is what tells the other methods that no legs are chosen. The
// combination text is left alone here, so a text by itself does not prove that there are legs.
void CMiniHVRTradeOptionM::ReleaseLegs()
{
    for (CStockKey*& key : m_pLegKey) {
        delete key;
        key = nullptr;
    }
}

// Nothing in the form changes until the dialog is confirmed, both legs are there and GetResult
// succeeds. After that the text and the sides are stored first, because ShowLeg, SetLegs and the
// price lookups below work from them.
void CMiniHVRTradeOptionM::OnBtnStrategy()
{
    CSymbolDlgOptionM2 dlg(nullptr);
    if (vxDoModal(&dlg, nullptr, 1, 0) != IDOK) return;
    CSymbolInfoFutOpt *pLeg1 = nullptr, *pLeg2 = nullptr;
    int bBuy1 = -1, bBuy2 = -1;
    dlg.GetSelectedInfo(pLeg1, bBuy1);
    dlg.GetSelectedInfo2(pLeg2, bBuy2);
    if (!pLeg1 || !pLeg2) return;
    CString desc, product, line1, line2;
    int side = 'N';
    if (!dlg.GetResult(desc, side, product, line1, line2)) return;
    m_strCombo = desc;
    // Just the value 1 counts as a buy; the starting value -1, or any other, gives S.
    m_nLegSide[0] = bBuy1 == 1 ? 'B' : 'S';
    m_nLegSide[1] = bBuy2 == 1 ? 'B' : 'S';
    m_nSide = side;
    ShowLeg(0, pLeg1);
    ShowLeg(1, pLeg2);
    SetLegs(pLeg1, pLeg2);
    SetBuySell(static_cast<NX_BS>(m_nSide));
    miniform::EmptyField(m_ctrlSelQ);
    miniform::EmptyField(m_ctrlSelP);
    ResetDefaultVol(2, 0, 0);
    // The record is set before SetPriceKind, which takes the kind from its argument for the
    // buttons but from the record for the condition and the estimate.
    m_info.m_nPriceType = NX_PT_LIMIT;
    SetPriceKind(NX_PT_LIMIT);
    PutNetPrice();

    // The estimate run inside SetPriceKind above still used the previous strategy object. The new
    // object and the new underlying must both be in place before UpdateEstimate is called again
    // below.
    delete m_pStrategy;
    m_pStrategy = nullptr;
    OptionLegItem a(pLeg1, bBuy1 == 1), b(pLeg2, bBuy2 == 1);
    m_pStrategy = NewStrategyObj(CSymbolDlgOptionM::IdentifyStrategy(&a, &b));
    RefreshUnderlying();
    UpdateEstimate();
    UpdateEstimateLabel();
    ResetDefaultVol(0, 1, 0);
}

void CMiniHVRTradeOptionM::PutNetPrice()
{
    if (!HasWindow(m_ctrlSelP)) return;
    const double net = GetDefaultPrice(kTT, NX_PT_LIMIT, static_cast<NX_BS>(m_nLegSide[0]),
                                       static_cast<NX_BS>(m_nLegSide[1]));
    // A leg quote without a value gives no net price: the field stays empty and the price check stops the order.
    if (net == kNoPrice) miniform::EmptyField(m_ctrlSelP);
    else m_ctrlSelP.SetValue(net);
}

// The leg records are used here for their ids; the form builds its own keys from them. If either
// record is null, both keys are dropped and no notice is sent.
void CMiniHVRTradeOptionM::SetLegs(CSymbolInfoFutOpt* pLeg1, CSymbolInfoFutOpt* pLeg2, BOOL bNotify)
{
    if (!pLeg1 || !pLeg2) {
        ReleaseLegs();
        return;
    }
    const CString ids[2] = {pLeg1->GetID(), pLeg2->GetID()};
    // Keys are kept only when both ids match in the same position. With A and B held, a request
    // for B and A rebuilds both, because the sides are stored by index and must stay paired with
    // their keys.
    const bool same = m_pLegKey[0] && m_pLegKey[1] && m_pLegKey[0]->IsMyID(ids[0]) && m_pLegKey[1]->IsMyID(ids[1]);
    if (!same) {
        ReleaseLegs();
        for (int i = 0; i < 2; ++i) m_pLegKey[i] = markets::NewLoadedKey(ids[i], 1);
    }
    if (bNotify) NotifyProductChange();
}

// Needs the first leg's key, so it runs after SetLegs; without that key the old underlying stays.
// Otherwise the old key is deleted before the lookup, and a failed lookup leaves null. The first
// related id is taken, and the form owns the resulting key.
void CMiniHVRTradeOptionM::RefreshUnderlying()
{
    if (!m_pLegKey[0]) return;
    delete m_pUnderlying;
    m_pUnderlying = nullptr;
    CStockMgr2* stocks = StockMgr();
    CStringArray ids;
    if (!stocks || !stocks->GetRelationIDs(m_pLegKey[0], 3, &ids) || ids.GetSize() < 1) return;
    CStockKey* key = nullptr;
    if (stocks->GetNewStockKey(ids[0], &key, 1, false) && key) m_pUnderlying = key;
}

int CMiniHVRTradeOptionM::ApplyOrderLegs(COrder* pOrder)
{
    // Every step that can refuse the order comes before SelectAccountById, so a result of 0 leaves
    // account, legs and strategy as they were. A result of 1 means the legs were taken.
    if (!pOrder) return 0;
    // An order of another market, or for an account the window does not
    // list, changes nothing; legs it cannot show are told.
    const markets::OrderIntake intake = markets::CheckOrderIntake(*pOrder, NX_DEAL_OPTION_M);
    if (intake == markets::INTAKE_MARKET || !TakesOrderAccount(&m_cbAccount, pOrder->strAccDeal)) return 0;
    CSymbolInfoFutOpt* rec1 = nullptr;
    CSymbolInfoFutOpt* rec2 = nullptr;
    int side1 = 'N', side2 = 'N';
    const markets::OrderLegs legs = markets::OrderLegRecords(*pOrder, rec1, rec2, side1, side2);
    if (legs != markets::LEGS_OK) {
        MsgBoxStr(markets::OrderLegsText(legs), this, 0);
        return 0;
    }
    OptionLegItem leg1(rec1, side1 == 'B'), leg2(rec2, side2 == 'B');
    // GetOrderLegs receives the addresses of these pointers and may exchange them. From then on l1
    // and l2 give the order of the legs, so sides and symbols are read through them and not from
    // side1, side2, rec1 or rec2.
    OptionLegItem* l1 = &leg1;
    OptionLegItem* l2 = &leg2;
    const int id = CSymbolDlgOptionM::IdentifyStrategy(l1, l2);
    // The new strategy replaces the old one only once it takes the legs.
    std::unique_ptr<CStrategyObj> strategy(NewStrategyObj(id));
    CString desc;
    if (strategy) {
        strategy->GetOrderLegs(&l1, &l2);
        CStringArray lines;
        // A copy goes in because the call takes the side by address; the order's own side must not
        // change. The description below gets a fresh copy for the same reason.
        NX_BS side = pOrder->eBS;
        if (!strategy->GetOrderText(&lines, l1, l2, &side, nullptr, nullptr)) return 0;
        NX_BS descSide = pOrder->eBS;
        desc = strategy->GetDescription(l1, l2, &descSide);
    }
    SelectAccountById(&m_cbAccount, pOrder->strAccDeal);
    delete m_pStrategy;
    m_pStrategy = strategy.release();
    m_nLegSide[0] = l1->bBuy == 1 ? 'B' : 'S';
    m_nLegSide[1] = l2->bBuy == 1 ? 'B' : 'S';
    // The combination takes the second leg's side: legs S and B give B. In OnBtnStrategy the
    // dialog supplies this side instead.
    m_nSide = m_nLegSide[1];
    // Without a strategy the description is empty and the text ends in a blank, which the trims in
    // UI2Order and NotifyProductChange remove.
    m_strCombo.Format("%s %s", markets::ComboMonthName(l1->pSymbol).GetString(), desc.GetString());
    // FALSE holds the notice back, since options, price and volume are not filled yet;
    // Order2UI_default sends it once they are.
    SetLegs(l1->pSymbol, l2->pSymbol, FALSE);
    SetBuySell(static_cast<NX_BS>(m_nSide));
    ClearFields();
    RefreshUnderlying();
    UpdateEstimateLabel();
    ShowLeg(0, l1->pSymbol);
    ShowLeg(1, l2->pSymbol);
    return 1;
}

void CMiniHVRTradeOptionM::ClearFields()
{
    miniform::EmptyField(m_ctrlSelQ);
    miniform::EmptyField(m_ctrlSelP);
    ResetDefaultVol(2, 0, 0);
    // Changes the record alone; the buttons follow when the caller runs SetPriceKind.
    m_info.m_nPriceType = NX_PT_LIMIT;
}

// Builds a separate order that carries account, product, leg sides and options but no price or
// volume, and gives up its ownership with the move. The result is 1 even when missing text or legs
// mean that nothing is sent.
int CMiniHVRTradeOptionM::NotifyProductChange()
{
    auto order = std::make_unique<COrder>();
    order->eType = NX_DEAL_OPTION_M;
    miniform::FillNoticeAccount(m_cbAccount, order.get());
    CString text = m_strCombo;
    text.Trim();
    if (text.IsEmpty() || !m_pLegKey[0] || !m_pLegKey[1]) return 1;
    order->strProdName = text;
    order->strProdID = KeyId(m_pLegKey[0]);
    order->strProdID2 = KeyId(m_pLegKey[1]);
    // Slots 0 and 5 carry the leg sides here and in UI2Order; change them in both places together.
    order->nHolding[0] = m_nLegSide[0];
    order->nHolding[5] = m_nLegSide[1];
    FillOrderOptions(order.get(), kTT);
    NotifyProductOrder(std::move(order));
    return 1;
}

// ---- price kinds and the lists --------------------------------------------------------

void CMiniHVRTradeOptionM::SetPriceKind(int nPT)
{
    // The argument drives the buttons alone. Condition and estimate go by m_info.m_nPriceType, so
    // callers store the kind there first.
    if (HasWindow(m_btnKind[0])) m_btnKind[0].SetChecked(nPT == NX_PT_LIMIT);
    if (HasWindow(m_btnKind[1])) m_btnKind[1].SetChecked(nPT == NX_PT_MARKET);
    // The limit kind asks for ROD, which a combination's list does not hold:
    // the list's first entry, IOC, is chosen instead.
    m_info.m_nCond = markets::CondForPriceKind(static_cast<NX_PT>(m_info.m_nPriceType),
                                               static_cast<NX_COND>(m_info.m_nCond));
    SelectCond(m_info.m_nCond);
    SelectCond(m_info.m_nCond);
    SelectOffset(m_info.m_nOffset);
    UpdateEstimate();
    ReadOptions();
}

void CMiniHVRTradeOptionM::OnBtnLimit()
{
    m_info.m_nPriceType = NX_PT_LIMIT;
    SetPriceKind(NX_PT_LIMIT);
    SetPriceByKind(kTT, NX_PT_LIMIT, static_cast<NX_BS>(m_nLegSide[0]), static_cast<NX_BS>(m_nLegSide[1]));
    SelectCond(m_info.m_nCond);
    SelectOffset(m_info.m_nOffset);
    // SetPriceKind already ran an estimate, but with the price that stood in the field before
    // SetPriceByKind replaced it.
    UpdateEstimate();
    ReadOptions();
}

void CMiniHVRTradeOptionM::OnBtnMarket()
{
    m_info.m_nPriceType = NX_PT_MARKET;
    SetPriceKind(NX_PT_MARKET);
    if (m_pLegKey[0] && HasWindow(m_ctrlSelP)) {
        // The limit price is asked for even though the kind is market: it gives the field a
        // number, which EstimateMargin reads for a market order, and the market text is put over
        // it afterwards. UI2Order ignores that number and sends 0.0.
        const double net = GetDefaultPrice(kTT, NX_PT_LIMIT, static_cast<NX_BS>(m_nLegSide[0]),
                                           static_cast<NX_BS>(m_nLegSide[1]));
        // The marker for no price must not reach the estimate as a huge negative number, so it
        // becomes 0.0.
        m_ctrlSelP.SetValue(net == kNoPrice ? 0.0 : net);
        m_ctrlSelP.SetValueText(LoadResString(49017));
    } else {
        SetPriceByKind(kTT, NX_PT_MARKET, static_cast<NX_BS>(m_nLegSide[0]), static_cast<NX_BS>(m_nLegSide[1]));
    }
    SelectCond(m_info.m_nCond);
    SelectOffset(m_info.m_nOffset);
    UpdateEstimate();
    ReadOptions();
}

void CMiniHVRTradeOptionM::FillCondList() { markets::FillOrderList(m_cbCond, markets::ComboCondItems(), -1); }

void CMiniHVRTradeOptionM::FillOffsetList()
{
    markets::FillOrderList(m_cbOffset, markets::OffsetItems(markets::OffsetMaskOfDeal(NX_DEAL_OPTION_M)),
                           NX_OFFSET_AUTO);
}

// ---- the estimate -------------------------------------------------------------------------

double CMiniHVRTradeOptionM::EstimateMargin()
{
    // Three results are possible: 0.0 when there is no strategy or the order closes a position,
    // -1.0 when the typed input is refused, and otherwise the strategy's own figure.
    if (!m_pStrategy || m_info.m_nOffset == NX_OFFSET_CLOSE) return 0.0;
    if (m_pUnderlying) m_pUnderlying->UpdateQuote();
    // The estimate of what the send would read of the fields: none for a
    // typed quantity, or a typed limit price, that the rule refuses.
    const bool limit = m_info.m_nPriceType != NX_PT_MARKET;  // as the send reads the price
    // A market order takes the number already in the field, with no check of typed input; a limit
    // price starts at zero and is filled by EstimatePrice below.
    double price = !limit && HasWindow(m_ctrlSelP) ? m_ctrlSelP.GetValue() : 0.0;
    if (limit && (!markets::ComboPriceRefusal(m_ctrlSelP, m_nLegSide[0], m_nLegSide[1]).IsEmpty() ||
                  !markets::EstimatePrice(m_ctrlSelP, NX_DEAL_OPTION_M, &price)))
        return -1.0;
    double qty = 0.0;
    if (!markets::EstimateQuantity(m_ctrlSelQ, &qty)) return -1.0;
    // Converting a double outside the int range is undefined, so such a quantity becomes 0. For
    // example, 3000000000 gives 0, while 2.9 is cut to 2.
    const int vol = qty > 0.0 && qty < 2147483647.0 ? static_cast<int>(qty) : 0;
    return m_pStrategy->EvaluateNet(m_pLegKey[0], static_cast<NX_BS>(m_nLegSide[0]), m_pLegKey[1],
                                    static_cast<NX_BS>(m_nLegSide[1]), price, vol,
                                    m_info.m_nPriceType == NX_PT_MARKET ? NX_PT_MARKET : NX_PT_LIMIT, m_pUnderlying);
}

void CMiniHVRTradeOptionM::UpdateEstimate()
{
    ShowEstimate(EstimateMargin());
    UpdateEstimateLabel();
}

// The caption goes by the second leg's side: a sold second leg asks for margin.
void CMiniHVRTradeOptionM::UpdateEstimateLabel() { ShowEstimateCaption(m_nLegSide[1]); }

// ---- the order ----------------------------------------------------------------------------

int CMiniHVRTradeOptionM::UI2Order(COrder* pOrder)
{
    // Checks run in the order account, product, side, volume, price, and the first failure ends
    // the method. The order may then be partly filled, so the caller must go by the result.
    if (!pOrder) return 0;
    pOrder->eType = NX_DEAL_OPTION_M;
    if (!miniform::FillOrderAccount(this, GetRuntimeClass()->m_lpszClassName, m_cbAccount, pOrder)) return 0;
    m_strCombo.Trim();
    if (m_strCombo.IsEmpty()) return Fail("CHECK_PROD0", 49134, CString(), nullptr);
    // Tested apart from the text because the clears drop the keys and leave m_strCombo in place;
    // after a product clear this is the check that stops the send.
    if (!m_pLegKey[0] || !m_pLegKey[1]) return Fail("CHECK_PROD1", 49134, CString(), nullptr);
    pOrder->strProdName = m_strCombo;
    pOrder->strProdID = KeyId(m_pLegKey[0]);
    pOrder->strProdID2 = KeyId(m_pLegKey[1]);
    pOrder->nHolding[0] = m_nLegSide[0];
    pOrder->nHolding[5] = m_nLegSide[1];
    // The order model's request export and price checks read the legs' sides from its result slots 0 and 5.
    pOrder->varData.dsOptM.eBS1 = m_nLegSide[0];
    pOrder->varData.dsOptM.eBS2 = m_nLegSide[1];
    if (m_nSide == 'N') return Fail("CHECK_BS", 49137, CString(), nullptr);
    // Must come before the price part, which branches on the ePT of the order.
    FillOrderOptions(pOrder, kTT);
    if (!miniform::FillOrderVolume(this, GetRuntimeClass()->m_lpszClassName, m_ctrlSelQ, pOrder, m_pLegKey[0], kTT))
        return 0;
    if (pOrder->ePT == NX_PT_MARKET) {
        pOrder->fPrice = 0.0;
        return 1;
    }
    if (!HasWindow(m_ctrlSelP)) return 0;
    // Legs on one side cost or pay a sum of premiums: never below zero.
    const CString typed = markets::ComboPriceRefusal(m_ctrlSelP, m_nLegSide[0], m_nLegSide[1]);
    // The refusal brings its own wording, so the message number is 0.
    if (!typed.IsEmpty()) return Fail("CHECK_PRICE", 0, typed, &m_ctrlSelP);
    // The rule's reading alone decides ("+205" is 205): what is left to refuse is an empty field.
    double price = 0;
    if (markets::ReadTypedPrice(m_ctrlSelP, NX_DEAL_OPTION_M, &price) != markets::INPUT_OK)
        return Fail(nullptr, 49136, CString(), &m_ctrlSelP);
    pOrder->fPrice = price;
    if (m_ctrlSelP.GetValueText().IsEmpty()) return Fail("CHECK_PRICE", 49136, CString(), &m_ctrlSelP);
    // Whether a price counts as missing depends on the legs' sides and the price kind as well as
    // the number, so a plain test for zero would not replace this.
    if (markets::ComboPriceMissing(m_nLegSide[0], m_nLegSide[1], pOrder->ePT, pOrder->fPrice, false))
        return Fail("CHECK_PRICE", 49136, CString(), &m_ctrlSelP);
    return 1;
}

// ---- the clears -----------------------------------------------------------------------

void CMiniHVRTradeOptionM::ResetInput(int nMode)
{
    // Mode 2 follows the user's clear settings after a send; other modes empty the whole form.
    // Both write condition and offset into the record, and the calls below bring the lists in line
    // with it.
    if (nMode == 2) ClearAfterSend();
    else ClearForm(nMode);
    SelectCond(m_info.m_nCond);
    SelectCond(m_info.m_nCond);
    SelectOffset(m_info.m_nOffset);
    UpdateEstimate();
    ReadOptions();
}

void CMiniHVRTradeOptionM::ClearAfterSend()
{
    CDealMgr* mgr = DealMgr();
    // Without trade settings no single field is cleared, but the estimate and the default side and
    // volume below are still refreshed.
    if (mgr && mgr->GetTradeSetting()) {
        const markets::OptionClears c =
            markets::OptionClearsAfterSend(markets::OptionClearType(), markets::TradeBarClearType());
        if (c.product) {
            ClearLegLabels();
            ReleaseLegs();
        }
        if (c.priceKind) {
            m_info.m_nPriceType = NX_PT_LIMIT;
            SetPriceKind(NX_PT_LIMIT);
        }
        // Comes after the price kind, because SetPriceKind recalculates the condition and would
        // overwrite a value stored earlier.
        if (c.cond) m_info.m_nCond = NX_COND_IOC;
        if (c.offset) m_info.m_nOffset = NX_OFFSET_OPEN;
        if (c.price) miniform::EmptyField(m_ctrlSelP);
        if (c.volume) miniform::EmptyField(m_ctrlSelQ);
    }
    UpdateEstimate();
    if (HasWindow(m_gridEstimate)) m_gridEstimate.RedrawGrid();
    ResetDefaultBS(2, 0);
    ResetDefaultVol(2, 0, 0);
}

void CMiniHVRTradeOptionM::ClearForm(int nMode)
{
    // Modes 1 and 4 colour the send button by the default side from the trade settings, or as no
    // side when that is neither B nor S. The combination's own side, m_nSide, is not touched here.
    if (nMode == 1 || nMode == 4) {
        TradeDefaultSetting rec;
        CDealMgr* mgr = DealMgr();
        NX_BS side = kNoSide;
        if (mgr && mgr->GetTradeDefault(rec)) side = static_cast<NX_BS>(rec.BS);
        SetBuySell(side == 'B' || side == 'S' ? side : kNoSide);
    }
    ClearLegLabels();
    ReleaseLegs();
    m_info.m_nPriceType = NX_PT_LIMIT;
    SetPriceKind(NX_PT_LIMIT);
    // Stored after SetPriceKind for the same reason as in ClearAfterSend: that call rewrites the
    // condition.
    m_info.m_nCond = NX_COND_IOC;
    m_info.m_nOffset = NX_OFFSET_OPEN;
    miniform::EmptyField(m_ctrlSelQ);
    miniform::EmptyField(m_ctrlSelP);
    if (HasWindow(m_gridEstimate)) {
        m_gridEstimate.ClearAll();
        m_gridEstimate.RedrawGrid();
    }
    ResetDefaultVol(nMode, 1, 0);
}


// ---- the form from an order -----------------------------------------------------------

int CMiniHVRTradeOptionM::Order2UI_default(COrder* pOrder, DWORD dwFlags)
{
    // The legs go first, since they decide whether the order is taken and since ApplyOrderLegs
    // empties the fields that are filled below.
    if (!pOrder || !ApplyOrderLegs(pOrder)) return 0;
    m_info.m_nCond = pOrder->eCond;
    m_info.m_nOffset = pOrder->eOffset;
    SelectCond(m_info.m_nCond);
    SelectOffset(m_info.m_nOffset);
    UpdateEstimate();
    ReadOptions();
    // A kind other than market is shown as limit.
    const int pt = pOrder->ePT == NX_PT_MARKET ? NX_PT_MARKET : NX_PT_LIMIT;
    m_info.m_nPriceType = pt;
    SetPriceKind(pt);
    // The order's condition wins over the limit kind's: an FOK order stays FOK.
    if (markets::SelectOrderListValue(m_cbCond, pOrder->eCond) >= 0) m_info.m_nCond = pOrder->eCond;
    // Bit 0x01 asks for a price from the quotes instead of the order's own. A limit order at 12.5
    // with flags 0x02 shows 12.5; with 0x03 SetPriceByKind fills the field, unless the first leg
    // has no key. A market order goes to SetPriceByKind whatever the flags.
    if (pt != NX_PT_MARKET && (!(dwFlags & 0x01) || !m_pLegKey[0])) {
        if (HasWindow(m_ctrlSelP)) m_ctrlSelP.SetValue(pOrder->fPrice);
    } else {
        SetPriceByKind(kTT, static_cast<NX_PT>(pt), static_cast<NX_BS>(m_nLegSide[0]),
                       static_cast<NX_BS>(m_nLegSide[1]));
    }
    m_ctrlSelQSetValue(pOrder->nVol);
    // An order without a volume gets the default volume in place of a zero.
    if (pOrder->nVol == 0) ResetDefaultVol(0, 1, 0);
    if (HasWindow(m_ctrlSelQ)) m_ctrlSelQ.SetFocus();
    // Price and volume were filled after the earlier estimates, so the figure is worked out once
    // more.
    UpdateEstimate();
    // The product notice tells the host what the form now holds: the order's
    // legs, its combination and its options.
    NotifyProductChange();
    return 1;
}

// This form does not take over a product alone, with or without a side; 0 reports that nothing was
// filled.
int CMiniHVRTradeOptionM::Order2UI_ID(COrder*, DWORD) { return 0; }
int CMiniHVRTradeOptionM::Order2UI_BSID(COrder*, DWORD) { return 0; }

// ---- notices and keys -------------------------------------------------------------------

// Each price notice goes once to the leg it is for; the price field does not follow.
LRESULT CMiniHVRTradeOptionM::OnQuoteNotify(WPARAM wParam, LPARAM lParam)
{
    if (!m_pLegKey[0] || !m_pLegKey[1]) return 1;
    const int code = static_cast<int>(wParam);
    const char* body = reinterpret_cast<const char*>(lParam);
    // The result is a bit mask: 1 is the first leg, 2 the second, 3 both. The notice updates the
    // leg keys, and the estimate is not worked out again here.
    const int legs = markets::NoticeLegs(m_pLegKey[0], m_pLegKey[1], code, body);
    for (int i = 0; i < 2; ++i)
        if (legs & (1 << i)) m_pLegKey[i]->OnQDSDataNotify(code, body);
    return 1;
}
