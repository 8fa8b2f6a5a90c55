/*
 * Runs the order form of a futures spread: it keeps two leg ids, their names and one spread key in
 * step, and turns the form into a two-leg order and back. A spread enters through the symbol
 * search or through a filled order; both paths go through KeySpread, which swaps the key and sends
 * the product-change notice. The choices for price kind, condition and offset live in m_info,
 * while side, lots and price are read from the controls. UI2Order does the checks before a send,
 * and ResetInput clears the form by mode. The leg sides follow from the spread's side and are
 * worked out again for the labels and for each order.
 */
#include "mini/MiniHVRTradeFutureM.h"

#include "mini/MiniFormParts.h"

#include "common/SpinTable.h"
#include "common/TradeUtility.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "frame/TradePriceSetting.h"
#include "markets/FormDefaults.h"
#include "markets/FuturesOrderRules.h"
#include "markets/SpreadRules.h"
#include "order/FutOptSymbol.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "symbols/SymbolDlgSearch.h"
#include "vxcommon/vxCommon.h"
#include "vxutil/VxLogMgr.h"

#include <cstring>

// Runtime creation goes through the default constructor, which fixes template 50632 and no parent
// window.
IMPLEMENT_DYNCREATE(CMiniHVRTradeFutureM, CMiniHVRFutForm)

BEGIN_MESSAGE_MAP(CMiniHVRTradeFutureM, CMiniHVRFutForm)
    ON_BN_CLICKED(CMiniHVRTradeFutureM::IDC_PRODUCT, OnBtnProduct)
END_MESSAGE_MAP()

namespace {

constexpr const char* kWhere = "CMiniHVRTradeFutureM";
const NX_BS kNone = static_cast<NX_BS>('N');

// False both before a control is created and after it is destroyed, so methods that run early,
// such as the clears, can skip controls that do not exist yet.
bool HasWindow(const CWnd& w) { return ::IsWindow(w.GetSafeHwnd()) != 0; }

CString RecordName(const CSymbolInfoFutOpt* rec)
{
    // The length is bounded by the field's size because a name that fills the whole field has no
    // terminating zero. A null record gives an empty name, which KeySpread replaces by the leg's
    // id.
    return rec ? CString(rec->szText3, static_cast<int>(strnlen(rec->szText3, sizeof rec->szText3))) : CString();
}

// The side the far leg shows for a spread side ('N' shows as a sell).
NX_BS FarShown(NX_BS side) { return side == NX_BS_BUY ? NX_BS_BUY : NX_BS_SELL; }

}  // namespace

CMiniHVRTradeFutureM::CMiniHVRTradeFutureM() : CMiniHVRTradeFutureM(50632, nullptr) {}

CMiniHVRTradeFutureM::CMiniHVRTradeFutureM(UINT nIDTemplate, CWnd* pParentWnd) : CMiniHVRFutForm(nIDTemplate, pParentWnd)
{
    m_eDlgType = 2;
}

CMiniHVRTradeFutureM::~CMiniHVRTradeFutureM() = default;

void CMiniHVRTradeFutureM::DoDataExchange(CDataExchange* pDX)
{
    CMiniHVRFutForm::DoDataExchange(pDX);
    // Data exchange can run more than once and the template may lack the second label, so it is
    // bound only if it exists and has no window yet.
    if (GetDlgItem(IDC_LEG2) && !m_lblLeg2.GetSafeHwnd()) DDX_Control(pDX, IDC_LEG2, m_lblLeg2);
}

void CMiniHVRTradeFutureM::InitLabels()
{
    if (HasWindow(m_lblProduct)) m_lblProduct.Clear();
    if (HasWindow(m_lblLeg2)) m_lblLeg2.Clear();
    // Control 653 takes no part in this form; where the template has it, it is hidden and also
    // disabled so that it takes no input.
    if (CWnd* box = GetDlgItem(653)) {
        box->ShowWindow(SW_HIDE);
        box->EnableWindow(FALSE);
    }
}

void CMiniHVRTradeFutureM::ShowSideColor(NX_BS eBS)
{
    // The base colours its own controls; the second leg label belongs to this class and has to be
    // coloured here.
    CMiniHVRForm::ShowSideColor(eBS);
    if (HasWindow(m_lblLeg2)) m_lblLeg2.SetSideColor(eBS);
}

// Writes both labels from the stored names and one spread side. For a bought spread the near label
// shows a sell and the far label a buy. With side 'N', or with both names empty, the side passed
// on is 'N', so FarShown's sell for 'N' never reaches a label.
void CMiniHVRTradeFutureM::ShowLegSides(NX_BS eSide)
{
    m_eLabelSide = eSide;
    const NX_BS far = FarShown(eSide);
    const COLORREF color = GetSideBackColor(eSide);
    // Without legs, or before a side is chosen, the labels name no side.
    const bool legs = (!m_strName1.IsEmpty() || !m_strName2.IsEmpty()) && eSide != kNone;
    if (HasWindow(m_lblProduct)) m_lblProduct.SetText(m_strName1, legs ? markets::SpreadLegSide(0, far) : kNone, color);
    if (HasWindow(m_lblLeg2)) m_lblLeg2.SetText(m_strName2, legs ? far : kNone, color);
}

// Tries two routes. The stored legs are compared first, ignoring case; if they differ, the id
// built from the two given legs is put to the key itself. Empty stored legs never match by the
// first route, so two empty ids are not taken for the shown spread there. Without a key the answer
// is FALSE.
BOOL CMiniHVRTradeFutureM::IsShownSpread(const CString& strID1, const CString& strID2) const
{
    if (!m_pKey) return FALSE;
    if (!m_strLeg1.IsEmpty() && m_strLeg1.CompareNoCase(strID1) == 0 && m_strLeg2.CompareNoCase(strID2) == 0) return TRUE;
    CString id;
    return COrderUtil::MakeFutureMProdID(strID1, strID2, id) && m_pKey->IsMyID(id);
}

void CMiniHVRTradeFutureM::ClearSpread()
{
    // Key, ids and names go together, since UI2Order takes the ids only when a key is present.
    // Side, lots, price and options are left alone; callers that want those cleared do it
    // themselves.
    ReplaceKey(nullptr);
    m_strLeg1.Empty();
    m_strLeg2.Empty();
    m_strName1.Empty();
    m_strName2.Empty();
    const COLORREF color = GetSideBackColor(GetBuySell());
    if (HasWindow(m_lblProduct)) m_lblProduct.SetText("", kNone, color);
    if (HasWindow(m_lblLeg2)) m_lblLeg2.SetText("", kNone, color);
}

// ---- lists and margin ----------------------------------------------------------------

void CMiniHVRTradeFutureM::FillOffsetList()
{
    // Automatic, open and close: a spread has no day-trade entry.
    markets::FillOffsetList(&m_cbOffset, markets::FutBarSetting(NX_DEAL_FUTURE_M, 7, nullptr).Offset, 3, -1);
}

void CMiniHVRTradeFutureM::UpdateMargin()
{
    m_strLeg1.Trim();
    m_strLeg2.Trim();
    // The margin of the lots the send would read; none for a text it refuses.
    double vol = 0;
    // An unsound quantity text gives 0 here, and then, as with a missing key, -1 goes to
    // MarginText in place of a margin.
    const int sound = markets::EstimateQuantity(m_ctrlSelQ, &vol);
    // The calculation gets copies, so the stored legs cannot change through the call.
    CString id1 = m_strLeg1, id2 = m_strLeg2;
    const double margin = m_pKey && sound ? CTradeUtility::CalcGuaranteeMoneyFuturesM(
                                       m_pKey, id1, id2, m_info.m_nOffset == NX_OFFSET_DAYTRADE ? 1 : 0, vol)
                                 : -1.0;
    ShowMargin(markets::MarginText(margin));
}

// ---- the spread ----------------------------------------------------------------------

int CMiniHVRTradeFutureM::KeySpread(const CString& strID1, const CString& strName1, const CString& strID2,
                                    const CString& strName2)
{
    // Ids and names are stored before the key is tried, and the failure branch below takes them
    // out again. An empty name falls back to the id, so a keyed leg's label is not blank for want
    // of a name.
    m_strLeg1 = strID1;
    m_strLeg2 = strID2;
    m_strName1 = strName1.IsEmpty() ? strID1 : strName1;
    m_strName2 = strName2.IsEmpty() ? strID2 : strName2;
    CStockKey* key = markets::CreateSpreadKey(strID1, strID2, 0);
    if (!key) {
        // The old spread's key, quotes and price never stand beside new legs.
        ClearSpread();
        ClearField(m_ctrlSelP);
        UpdateMargin();
        return 0;
    }
    ReplaceKey(key);
    // The notice names the new legs: it goes out once their key is the window's.
    NotifyProductChange();
    SetFollowFromSetting(NX_DEAL_FUTURE_M);
    // Runs after the follow setting has been read for this deal type, and needs the new key in
    // place: the price must belong to the spread just keyed.
    if (IsFollowing()) SetPriceByCurrentKind();
    return 1;
}

void CMiniHVRTradeFutureM::OnBtnProduct()
{
    CSymbolDlgSearch dlg(NX_DEAL_FUTURE_M, nullptr);
    // A cancelled dialog, or a result with only one leg, returns before anything is changed, so
    // the current spread stays on the form.
    if (vxDoModal(&dlg, nullptr, 1, 0) != IDOK) return;
    CSymbolInfoFutOpt* leg1 = nullptr;
    CSymbolInfoFutOpt* leg2 = nullptr;
    int value1 = 0, value2 = 0;
    dlg.GetResultOption1(leg1, value1);
    dlg.GetResultOption2(leg2, value2);
    if (!leg1 || !leg2) return;
    // The second leg's result value decides the spread's side, because the far leg trades on the
    // same side as the spread: non-zero is a buy, zero a sell.
    const NX_BS side = value2 != 0 ? NX_BS_BUY : NX_BS_SELL;
    // The side first: the product-change notice of the new spread carries it.
    SetBuySell(side);
    const int keyed = KeySpread(leg1->GetID(), RecordName(leg1), leg2->GetID(), RecordName(leg2));
    // Stands before the test of the result on purpose: after a failed keying the names are empty,
    // and this call leaves the labels without a side.
    ShowLegSides(side);
    if (!keyed) return;
    ResetForProduct();
    const CString id = KeyId(m_pKey);
    // Other quote views are told only after the form has been reset for the new spread, and only
    // if the key yields an id.
    if (!id.IsEmpty()) SyncQuoteID(nullptr, NX_DEAL_FUTURE_M, id, "");
    ResetDefaultVol(0, 1, 0);
}

void CMiniHVRTradeFutureM::ResetForProduct()
{
    // Lots and price typed for the earlier spread must not carry over to a new one. The default
    // quantity is applied after the field is emptied, and the lists are refreshed last, once the
    // price kind is back at limit.
    ClearField(m_ctrlSelQ);
    ClearField(m_ctrlSelP);
    ResetDefaultVol(2, 0, 0);
    m_info.m_nPriceType = NX_PT_LIMIT;
    SetPriceKind(NX_PT_LIMIT);
    RefreshOptions();
}

BOOL CMiniHVRTradeFutureM::LegNames(const CString& strID1, const CString& strID2, CString& strName1, CString& strName2)
{
    CStockMgr2* stocks = StockMgr();
    if (!stocks) return FALSE;
    // Both ids are put in the pool first, then looked up, and field 2 of each key is copied out as
    // the name before the ids are released again. The key pointers are not used after that
    // release.
    stocks->AddPoolStockKey(strID1, 1);
    stocks->AddPoolStockKey(strID2, 1);
    CStockKey* key1 = stocks->GetPoolStockKey(strID1);
    CStockKey* key2 = stocks->GetPoolStockKey(strID2);
    // Both keys are needed for TRUE. With one missing, the names are still filled, by the id if
    // need be, but the callers here treat FALSE as no fill.
    const BOOL found = key1 && key2;
    if (key1) key1->GetFieldString(2, strName1);
    if (key2) key2->GetFieldString(2, strName2);
    // The pool's keys are released on every path.
    stocks->DelPoolStockKey(strID1);
    stocks->DelPoolStockKey(strID2);
    if (strName1.IsEmpty()) strName1 = strID1;
    if (strName2.IsEmpty()) strName2 = strID2;
    return found;
}

int CMiniHVRTradeFutureM::SyncMyID()
{
    // Returns 0 without a spread or when its key gives no id, and sends no synchronisation in that
    // case.
    const CString id = KeyId(m_pKey);
    if (id.IsEmpty()) return 0;
    SyncQuoteID(nullptr, NX_DEAL_FUTURE_M, id, "");
    return 1;
}

// ---- the order ---------------------------------------------------------------------

int CMiniHVRTradeFutureM::UI2Order(COrder* pOrder)
{
    // The checks run in a fixed order: account, product, side, merged name, lots, condition,
    // price. The first that fails ends the method with 0, and the order then holds only what was
    // filled so far, so a caller may use it only on 1.
    if (!pOrder) return 0;
    pOrder->eType = NX_DEAL_FUTURE_M;
    if (CDealMgr* mgr = DealMgr()) pOrder->strTSID = mgr->GetActServiceTSID();
    if (!CheckAccount(pOrder, kWhere, kWhere, kWhere)) return 0;
    m_strLeg1.Trim();
    m_strLeg2.Trim();
    if (m_pKey) {
        pOrder->strProdID = m_strLeg1;
        pOrder->strProdID2 = m_strLeg2;
    }
    // Legs without the spread's key are no product.
    if (m_strLeg1.IsEmpty() || m_strLeg2.IsEmpty() || !m_pKey)
        return Refuse(kWhere, "CHECK_PROD0", LoadResString(49134), 0);
    const NX_BS side = GetBuySell();
    if (side == kNone) return Refuse(kWhere, "CHECK_BS", LoadResString(49137), 0);
    pOrder->eBS = side;
    pOrder->eTT = NX_TT_FUTURE_M;
    pOrder->eOT = static_cast<NX_OT>(0);
    // The leg sides must stand before the merge below, which reads them from the order's variable
    // data. Buying the spread gives leg one a sell and leg two a buy; selling it turns both round.
    markets::SetOrderLegSides(*pOrder, markets::SpreadLegSide(0, side), markets::SpreadLegSide(1, side));
    char merged = 0;
    // Builds the combined product name from both ids and both sides; a non-zero result means the
    // pair does not form a product and the order is refused.
    if (pOrder->MergeOptFutID(pOrder->strProdName, merged, NX_DEAL_FUTURE_M, pOrder->strProdID,
                              static_cast<char>(pOrder->varData.dsOptM.eBS1), pOrder->strProdID2,
                              static_cast<char>(pOrder->varData.dsOptM.eBS2)) != 0)
        return Refuse(kWhere, "CHECK_PROD",
                      COrderUtil::OrderCheckErrorString(static_cast<ORDER_CHECK_ERROR>(-2), "", NX_TT_NONE), 0);
    pOrder->eCond = static_cast<NX_COND>(m_info.m_nCond);
    pOrder->ePT = static_cast<NX_PT>(m_info.m_nPriceType);
    pOrder->eOffset = pOrder->OffsetTrade = static_cast<NX_OFFSET>(m_info.m_nOffset);

    // Lots are read before the price because a market order leaves the method early and would
    // otherwise skip this check.
    if (!ReadLots(pOrder, kWhere)) return 0;

    if (pOrder->ePT == NX_PT_MARKET || pOrder->ePT == NX_PT_RANGE_MARKET) {
        // A list that offers the market kind no condition leaves ROD, which no market order carries.
        const CString cond = markets::MarketOrderCondText(NX_DEAL_FUTURE_M, pOrder->ePT, pOrder->eCond);
        if (!cond.IsEmpty()) return Refuse(kWhere, "CHECK_COND", cond, IDC_COND);
        // Any number left in the price field is dropped: a market or range-market order carries 0.
        pOrder->fPrice = 0.0;
        return 1;
    }
    if (!HasWindow(m_ctrlSelP)) return 0;
    if (!CheckTypedPrice(kWhere, NX_DEAL_FUTURE_M)) return 0;
    // The rule's reading alone decides ("+35" is 35, "-5" a difference): what
    // is left to refuse is an empty field, blanks alone too, never sent as 0.
    double price = 0;
    if (markets::ReadTypedPrice(m_ctrlSelP, NX_DEAL_FUTURE_M, &price) != markets::INPUT_OK)
        return Refuse(kWhere, nullptr, LoadResString(49136), IDC_MINI_PRICE);
    pOrder->fPrice = price;
    // Tests the text and not the number. A spread price is a difference between two months, so a 0
    // that the rule accepts goes through here, while an empty field is refused.
    if (m_ctrlSelP.GetValueText().IsEmpty()) return Refuse(kWhere, "CHECK_PRICE", LoadResString(49136), IDC_MINI_PRICE);
    return 1;
}

// Fills the same product and option fields as UI2Order but neither lots nor price, and it does not
// insist on a side. The merge only supplies the name here; its result does not hold back the
// notice.
int CMiniHVRTradeFutureM::FillProductOrder(COrder* pOrder)
{
    pOrder->eType = NX_DEAL_FUTURE_M;
    if (CDealMgr* mgr = DealMgr()) pOrder->strTSID = mgr->GetActServiceTSID();
    FillAccountFields(pOrder, 0);
    m_strLeg1.Trim();
    m_strLeg2.Trim();
    if (m_pKey) {
        pOrder->strProdID = m_strLeg1;
        pOrder->strProdID2 = m_strLeg2;
    }
    if (m_strLeg1.IsEmpty() || m_strLeg2.IsEmpty()) {
        if (CVxLogMgr* log = LogMgr()) log->WriteLog(kWhere, "CHECK_PROD0", LoadResString(49134));
        BarErrMsg(49134);
        return 0;
    }
    const NX_BS side = GetBuySell();
    // The side may still be 'N' here, since a spread can be picked or filled in before a side is
    // chosen.
    pOrder->eBS = side;
    pOrder->eTT = NX_TT_FUTURE_M;
    pOrder->eOT = static_cast<NX_OT>(0);
    // Without a side the far leg has none and the near leg is bought.
    markets::SetOrderLegSides(*pOrder, side == NX_BS_BUY ? NX_BS_SELL : NX_BS_BUY, side);
    char merged = 0;
    pOrder->MergeOptFutID(pOrder->strProdName, merged, NX_DEAL_FUTURE_M, pOrder->strProdID,
                          static_cast<char>(pOrder->varData.dsOptM.eBS1), pOrder->strProdID2,
                          static_cast<char>(pOrder->varData.dsOptM.eBS2));
    pOrder->eCond = static_cast<NX_COND>(m_info.m_nCond);
    pOrder->ePT = static_cast<NX_PT>(m_info.m_nPriceType);
    pOrder->eOffset = pOrder->OffsetTrade = static_cast<NX_OFFSET>(m_info.m_nOffset);
    return 1;
}

int CMiniHVRTradeFutureM::NotifyProductChange()
{
    // The order is created for this one notice and its ownership moves to NotifyProductOrder. If
    // the legs are missing it is freed here and no notice goes out; the result is 1 either way.
    auto order = std::make_unique<COrder>();
    if (FillProductOrder(order.get())) NotifyProductOrder(std::move(order));
    return 1;
}

// ---- clears and the default side ------------------------------------------------------

void CMiniHVRTradeFutureM::ResetDefaultBS(int nMode, int bKeepPressed)
{
    // The default is a buy when no settings are found, otherwise the configured side. If that is
    // 'N', mode 4 takes the side of the default record and the other modes keep the present one.
    // Example: mode 3, configured 'N', sell pressed: the form stays on sell.
    if (nMode < 1 || nMode > 4) return;
    CDealMgr* mgr = DealMgr();
    CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    NX_BS side = NX_BS_BUY;
    if (CTPSettingType* t = settings ? settings->GetTPSettingType(NX_DEAL_FUTURE_M) : nullptr) {
        side = static_cast<NX_BS>(t->GetDefBuySell());
        if (side == kNone) {
            if (nMode == 4) {
                TradeDefaultSetting rec;
                if (mgr) mgr->GetTradeDefaultSetting(mgr->GetActServiceTSID(), rec);
                side = static_cast<NX_BS>(rec.BS);
            } else {
                side = GetBuySell();
            }
        }
    }
    // After a send (mode 2) the default is applied only if the clear settings include the side;
    // otherwise the side just used stays pressed.
    if (nMode == 2 && !markets::ClearsSide(ClearType(), TradeBarClearType())) return;
    if (!HasWindow(m_btnBuy) || !HasWindow(m_btnSell)) return;
    // With bKeepPressed a side that is already pressed wins over the default.
    if (bKeepPressed && (m_btnBuy.GetCheck() || m_btnSell.GetCheck())) return;
    SetBuySell(side);
    ShowLegSides(side);
}

// Mode 2 is the clear after a send and touches only what the clear bits name; the other modes
// clear the whole form. Bit 0x01 stands for everything, and 0x800 hands side and quantity to the
// trade bar's own bits, 4 and 1. Example: type 0x42 clears the side (0x02) and puts the kind back
// to limit (0x40), but keeps spread, price and lots.
void CMiniHVRTradeFutureM::ResetInput(int nMode)
{
    const int t = ClearType();
    const int d = TradeBarClearType();
    const auto has = [t](int bits) { return (t & bits) != 0; };
    CDealMgr* mgr = DealMgr();
    if (nMode == 2) {
        // Without price settings no field is cleared, yet the margin and the default side and
        // quantity below are still renewed.
        if (mgr && mgr->GetTradeSetting()) {
            if (has(0x02 | 0x01) || (has(0x800) && (d & 4))) SetBuySell(kNone);
            // The legs go with the key: a cleared spread is no product.
            if (has(0x80 | 0x01)) ClearSpread();
            if (has(0x40 | 0x01)) {
                m_info.m_nPriceType = NX_PT_LIMIT;
                SetPriceKind(NX_PT_LIMIT);
            }
            if (has(0x10 | 0x01)) m_info.m_nCond = NX_COND_ROD;
            if (has(0x20 | 0x01)) m_info.m_nOffset = NX_OFFSET_AUTO;
            if (has(0x200 | 0x01)) {
                m_info.m_nPriceType = NX_PT_LIMIT;
                SetPriceKind(NX_PT_LIMIT);
                ClearField(m_ctrlSelP);
            }
            if (has(0x100 | 0x01) || (has(0x800) && (d & 1))) ClearField(m_ctrlSelQ);
        }
        UpdateMargin();
        if (HasWindow(m_gridMargin)) m_gridMargin.RedrawGrid();
        // The defaults come after the clears, so a side or quantity just emptied can be filled
        // again.
        ResetDefaultBS(2, 0);
        ResetDefaultVol(2, 0, 0);
    } else {
        if (nMode == 1 || nMode == 4) {
            TradeDefaultSetting rec;
            if (mgr) mgr->GetTradeDefaultSetting(mgr->GetActServiceTSID(), rec);
            // The record's side goes in first, because ResetDefaultBS keeps the present side when
            // the configured default is 'N'.
            SetBuySell(static_cast<NX_BS>(rec.BS));
            ResetDefaultBS(nMode, 0);
        }
        ClearSpread();
        m_info.m_nPriceType = NX_PT_LIMIT;
        SetPriceKind(NX_PT_LIMIT);
        m_info.m_nCond = NX_COND_ROD;
        m_info.m_nOffset = NX_OFFSET_AUTO;
        ClearField(m_ctrlSelQ);
        ClearField(m_ctrlSelP);
        if (HasWindow(m_gridMargin)) {
            m_gridMargin.ClearAll();
            m_gridMargin.RedrawGrid();
        }
        ResetDefaultVol(nMode, 1, 0);
    }
    RefreshOptions();
}

// ---- the form from an order ------------------------------------------------------------

int CMiniHVRTradeFutureM::Order2UI_default(COrder* pOrder, DWORD dwFlags)
{
    // The account test and the leg names come before any change, so an order refused at either
    // point leaves the form untouched.
    if (!pOrder || !TakesOrder(*pOrder, &m_cbAccount)) return 0;
    CString name1, name2;
    if (!LegNames(pOrder->strProdID, pOrder->strProdID2, name1, name2)) return 0;
    SelectAccountById(&m_cbAccount, pOrder->strAccDeal);
    // Must run before KeySpread and ResetForProduct: it compares the order with the spread and
    // side still on the form, and reads the quantity that the reset will empty.
    const markets::TypedQuantity typed =
        KeepTypedLots(pOrder, IsShownSpread(pOrder->strProdID, pOrder->strProdID2) && pOrder->eBS == GetBuySell());
    const NX_BS side = pOrder->eBS;
    if (!KeySpread(pOrder->strProdID, name1, pOrder->strProdID2, name2)) return 0;
    ShowLegSides(side);
    if (m_pKey) m_pKey->PassiveUpdate();
    ResetForProduct();
    // The order's options are written after ResetForProduct, which puts the kind back to limit and
    // would overwrite them.
    SetPriceKind(pOrder->ePT);
    m_info.m_nPriceType = pOrder->ePT;
    m_info.m_nTradeType = pOrder->eTT;
    m_info.m_nTradeClass = pOrder->eOT;
    m_info.m_nCond = pOrder->eCond;
    m_info.m_nOffset = pOrder->eOffset;
    RefreshOptions();
    if (HasWindow(m_ctrlSelP) && !miniform::ShowMarketPrice(m_ctrlSelP, pOrder->ePT, pOrder->fPrice)) {
        // With bit 0x01 set the price is taken from the quotes by the order's kind and side;
        // otherwise the order's own price is shown. A price that ShowMarketPrice has already dealt
        // with skips both.
        if ((dwFlags & 0x01) && m_pKey) SetPriceByKind(NX_TT_FUTURE_M, pOrder->ePT, side, kNone);
        else m_ctrlSelP.SetValue(pOrder->fPrice);
    }
    EndFill(pOrder->nVol, side, typed);
    return 1;
}

int CMiniHVRTradeFutureM::Order2UI_ID(COrder* pOrder, DWORD)
{
    CString spreadId;
    if (!pOrder || !TakesOrder(*pOrder, &m_cbAccount)) return 0;
    if (!COrderUtil::MakeFutureMProdID(pOrder->strProdID, pOrder->strProdID2, spreadId)) return 0;
    // The spread is already on the form, so this counts as a fill, and typed lots and price are
    // left alone.
    if (IsShownSpread(pOrder->strProdID, pOrder->strProdID2)) return 1;
    // Quote synchronisation is off while the order's spread is keyed, and goes back on below
    // whether or not the keying succeeds.
    m_bSyncQuote = 0;
    CString name1, name2;
    int keyed = 0;
    if (LegNames(pOrder->strProdID, pOrder->strProdID2, name1, name2)) {
        keyed = KeySpread(pOrder->strProdID, name1, pOrder->strProdID2, name2);
        // The form's own side is used for the labels, since this fill takes only the product from
        // the order.
        ShowLegSides(GetBuySell());
        if (keyed) {
            RefreshOptions();
            ResetForProduct();
            UpdateMargin();
        }
    }
    m_bSyncQuote = 1;
    // The form shows the order's spread now: that is a fill.
    return keyed;
}

// ---- spin steps ---------------------------------------------------------------------

double CMiniHVRTradeFutureM::GetTableValue(int nDirection, int nSteps, unsigned long userData, double value)
{
    return TableValue(NX_DEAL_FUTURE_M, 0, nDirection, nSteps, userData, value);
}
