/*
 * Runs the entry form for a two-leg option combination on top of the single-option panel: the
 * inherited fields hold leg 1, and a second part in six of them holds leg 2. A typed strategy code
 * builds the strategy object, which is told of leg 1 edits, names the combination's side and
 * proposes its price. Leg 2 edits look up a second pooled stock key. The flags m_bProposing,
 * m_bPriceTyped and m_bComboPriceSet record whether the price field belongs to the strategy or to
 * the trader. UI2Order finally checks the form and writes both legs into one order, which needs
 * the strategy and both keys in place.
 */
#include "keyboard/KBTradeOptionM.h"

#include "keyboard/KBOptMStrategy.h"
#include "keyboard/KBTradeBarCore.h"
#include "keyboard/KBTradeFieldRules.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "markets/SpreadRules.h"
#include "markets/OptionComboRules.h"
#include "markets/OptionTreeLists.h"
#include "order/FutOptSymbol.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"

#include <cstdlib>
#include <cstring>
#include <utility>

IMPLEMENT_DYNCREATE(CKBTradeOptionM, CKBTradeOption)

BEGIN_MESSAGE_MAP(CKBTradeOptionM, CKBTradeOption)
ON_MESSAGE(WM_USER + 100, CKBTradeOptionM::OnLegDataNotify)
END_MESSAGE_MAP()

namespace {

// Takes its argument by value, so the trimming works on a copy and the caller's text keeps its
// blanks.
CString Trimmed(CString s)
{
    s.Trim();
    return s;
}

// Case and outer blanks do not count: "b" against "B " is no difference, so the change handlers
// that test this take no action on it.
bool Differ(const CString& a, const CString& b) { return Trimmed(a).CompareNoCase(Trimmed(b)) != 0; }

// The symbol a key stands for; empty without a key.
CString KeyIdOf(const CStockKey* pKey)
{
    CString id;
    if (pKey) pKey->GetID(id, 0);
    return id;
}

// Any text but B or S, an empty one included, gives NX_BS_NONE, which the validity checks read as
// a leg without a side.
NX_BS SideOfText(const CString& text)
{
    const CString t = Trimmed(text);
    if (t.CompareNoCase("B") == 0) return NX_BS_BUY;
    if (t.CompareNoCase("S") == 0) return NX_BS('S');
    return NX_BS_NONE;
}

COLORREF LegColor(const CString& side) { return KBSideColor(static_cast<char>(SideOfText(side))); }

bool IsCallOrPut(const CString& text)
{
    const CString t = Trimmed(text);
    return t.CompareNoCase(LoadResString(49188)) == 0 || t.CompareNoCase(LoadResString(49189)) == 0;
}

// Gives null both for a field not yet created and for one of another class, so callers test the
// result before use.
template <class T>
T* As(CKBTradeCtrlText* field)
{
    return dynamic_cast<T*>(field);
}

}  // namespace

CKBTradeOptionM::~CKBTradeOptionM()
{
    // The key is handed back to the pool instead of being deleted, since another panel may hold
    // the same one; the strategy object belongs to this panel alone and is deleted.
    if (m_pLeg2Key)
        if (CStockMgr2* stocks = StockMgr()) stocks->DelPoolStockKey(m_pLeg2Key);
    m_pLeg2Key = nullptr;
    delete m_pStrategy;
    m_pStrategy = nullptr;
}

// The base keeps this field as a plain text control; the cast succeeds because NewFieldControl
// made it a two-part one.
CKBTradeCtrlDoubleText* CKBTradeOptionM::BSField2() const { return As<CKBTradeCtrlDoubleText>(m_pCtrlBS); }
CKBTradeCtrlDoubleText* CKBTradeOptionM::VolumeField2() const { return As<CKBTradeCtrlDoubleText>(m_pCtrlVolume); }
CKBTradeCtrlDoubleTypedCombo* CKBTradeOptionM::CallPutField2() const
{
    return As<CKBTradeCtrlDoubleTypedCombo>(m_pCtrlCallPut);
}
CKBTradeCtrlDoubleTypedCombo* CKBTradeOptionM::ProductField2() const
{
    return As<CKBTradeCtrlDoubleTypedCombo>(m_pCtrlProduct);
}
CKBTradeCtrlDoubleTypedCombo* CKBTradeOptionM::MonthField2() const
{
    return As<CKBTradeCtrlDoubleTypedCombo>(m_pCtrlMonth);
}
CKBTradeCtrlDoubleTypedCombo* CKBTradeOptionM::StrikeField2() const
{
    return As<CKBTradeCtrlDoubleTypedCombo>(m_pCtrlStrike);
}

// ---- fields ---------------------------------------------------------------------------------

CKBTradeCtrlText* CKBTradeOptionM::NewFieldControl(UINT nID)
{
    // The classes chosen here must match the casts in BSField2 to StrikeField2. With another class
    // those return null, and the leg 2 code skips its work without any message.
    switch (nID) {
    case IDF_BS:
    case IDF_VOLUME: return new CKBTradeCtrlDoubleText;
    case IDF_CALLPUT:
    case IDF_PRODUCT:
    case IDF_MONTH:
    case IDF_STRIKE: return new CKBTradeCtrlDoubleTypedCombo;
    default: return CKBTradeOption::NewFieldControl(nID);
    }
}

// The six leg fields (B/S to lots, tab positions 3 to 8) hold two rows of values.
int CKBTradeOptionM::FieldBottom(int nTab) const { return nTab >= 2 && nTab <= 7 ? 79 : 54; }

void CKBTradeOptionM::InitPriceField()
{
    if (!m_pCtrlPrice) return;
    SetupPriceTyping();
    m_pCtrlPrice->SetCaption(LoadResString(IDF_PRICE));
    m_pCtrlPrice->ClearPriceItems();
    // No named or quote prices to offer: no drop button either.
    m_pCtrlPrice->ShowDropButton(FALSE);
    m_pCtrlPrice->SetPrice(0, CString(), 0);
}

// TRUE asks SetCondCodes for the codes of a market price, which are the two wanted here, although
// UI2Order sends the order as a limit order.
void CKBTradeOptionM::InitCondField()
{
    if (!m_pCtrlCond) return;
    m_pCtrlCond->SetCaption(LoadResString(IDF_COND));
    m_pCtrlCond->SetMaxLength(1);
    // Combination orders take IOC and FOK only.
    SetCondCodes(TRUE);
    m_pCtrlCond->SetText("");
}

// Combination orders take IOC and FOK only, whatever the price.
UINT CKBTradeOptionM::CondTipId() const { return 50285; }

// ---- clears ---------------------------------------------------------------------------------

void CKBTradeOptionM::ClearSubPart(CKBTradeCtrlDoubleTypedCombo* pField)
{
    if (!pField) return;
    pField->SetSubCurSel(-1);
    pField->SetSubEnable(FALSE);
    // Editing goes back to the first part, since the second has just been disabled.
    pField->SetEditPart(0);
}

void CKBTradeOptionM::ClearBS()
{
    CKBTradeOption::ClearBS();
    if (CKBTradeCtrlDoubleText* f = BSField2()) f->SetSubText("");
}

void CKBTradeOptionM::ClearVolume()
{
    CKBTradeOption::ClearVolume();
    if (CKBTradeCtrlDoubleText* f = VolumeField2()) f->SetSubText("");
}

void CKBTradeOptionM::ClearCallPut()
{
    CKBTradeOption::ClearCallPut();
    ClearSubPart(CallPutField2());
}

void CKBTradeOptionM::ClearProduct()
{
    CKBTradeOption::ClearProduct();
    ClearSubPart(ProductField2());
}

void CKBTradeOptionM::ClearMonth()
{
    CKBTradeOption::ClearMonth();
    ClearSubPart(MonthField2());
}

void CKBTradeOptionM::ClearStrike()
{
    CKBTradeOption::ClearStrike();
    ClearSubPart(StrikeField2());
}

void CKBTradeOptionM::ClearPrice()
{
    CKBTradeOption::ClearPrice();
    // Done after the base call, so that whatever the base does to the drop list, it ends up
    // disabled; this panel has no price items to offer.
    if (m_pCtrlPrice) m_pCtrlPrice->SetDropEnable(FALSE);
}

// ---- the strategy ---------------------------------------------------------------------------

void CKBTradeOptionM::CreateStrategy()
{
    if (!m_pCtrlType) return;
    const CString code = Trimmed(m_pCtrlType->GetText());
    if (code.IsEmpty()) return;
    delete m_pStrategy;
    // Set to null at once: the factory call below is outside the try block, and a throw there must
    // not leave a pointer to the deleted strategy. With no strategy for the code the member also
    // stays null, and GetUiBS answers NX_BS_NONE.
    m_pStrategy = nullptr;
    CKBOptMStrategySpread* strategy = CreateKBOptMStrategy(std::atoi(code.GetString()), this);
    if (!strategy) return;
    try {
        // The member is set before the refresh, so that panel methods reached from RefreshLeg2
        // find the new strategy and not null.
        m_pStrategy = strategy;
        m_pStrategy->RefreshLeg2();
    } catch (...) {
        // A failed refresh is not passed on: the object is freed and the panel goes on as if no
        // strategy had been chosen.
        delete strategy;
        m_pStrategy = nullptr;
    }
}

void CKBTradeOptionM::OnTypeChanged(CString strOld, CString strNew)
{
    strOld.Trim();
    strNew.Trim();
    CKBTradeBarCore* bar = GetBarCore();
    if (!m_pCtrlType || !Differ(strOld, strNew) || !bar) return;
    if (strNew == "1") {
        // The single option is the option panel's: it takes the code and shows itself.
        m_pCtrlType->SetValueText(strOld);
        // This class derives from CKBTradeOption, so the cast alone would also accept this panel;
        // the test against this keeps the "1" from being written back here.
        auto* single = dynamic_cast<CKBTradeOption*>(bar->GetTradeWnd(NX_DEAL_OPTION));
        if (single && single != this && single->TypeField()) {
            single->TypeField()->SetValueText("1");
            single->TypeField()->SetCaption(GetTypeText("1"));
        }
        // 0 notes the single-option panel as the last one used, 1 the combination panel.
        bar->SetLastOptionM(0);
        ChangeTrade(NX_DEAL_OPTION);
        return;
    }
    bar->SetLastOptionM(1);
    // "3" builds a strategy and sets its caption; "7", "23" or an emptied field leaves both as
    // they are, and IsTypeValid judges the text when an order is made.
    if (strNew.GetLength() == 1 && strNew[0] >= '2' && strNew[0] <= '6') {
        CreateStrategy();
        m_pCtrlType->SetCaption(GetTypeText(strNew));
    }
}

// Despite its name IsValidLegs returns a side: that of the whole combination, which need not be
// leg 1's, or NX_BS_NONE when the legs give none.
NX_BS CKBTradeOptionM::GetUiBS() { return m_pStrategy ? m_pStrategy->IsValidLegs() : NX_BS_NONE; }

NX_BS CKBTradeOptionM::GetLeg1BS() const
{
    CKBTradeCtrlDoubleText* f = BSField2();
    return f ? SideOfText(f->GetText()) : NX_BS_NONE;
}

NX_BS CKBTradeOptionM::GetLeg2BS() const
{
    CKBTradeCtrlDoubleText* f = BSField2();
    return f ? SideOfText(f->GetSubText()) : NX_BS_NONE;
}

// ---- first-part changes -----------------------------------------------------------------------

void CKBTradeOptionM::OnBSChanged(CString strOld, CString strNew)
{
    if (!Differ(strOld, strNew)) return;
    // The base handler is not called here. The strategy gets leg 1's new side to work from;
    // without a strategy leg 2's side is emptied, so that no side from an earlier choice stays.
    if (m_pStrategy) m_pStrategy->OnLeg1BSChanged(Trimmed(strNew));
    else if (CKBTradeCtrlDoubleText* f = BSField2()) f->SetSubText("");
    if (m_pCtrlBS) m_pCtrlBS->Invalidate();
}

void CKBTradeOptionM::OnCallPutChanged(CString strOld, CString strNew)
{
    // The base runs first, and even when the text is unchanged, so that the strategy meets leg 1
    // in its new state.
    CKBTradeOption::OnCallPutChanged(strOld, strNew);
    if (m_pStrategy && Differ(strOld, strNew)) m_pStrategy->OnLeg1CallPutChanged(Trimmed(strNew));
}

void CKBTradeOptionM::OnProductChanged(CString strOld, CString strNew)
{
    CKBTradeOption::OnProductChanged(strOld, strNew);
    // The strategy gets no value here and has to read leg 1 from the panel, which is why the base
    // must have handled the change before this call. The month and strike handlers keep the same
    // order.
    if (m_pStrategy && Differ(strOld, strNew)) m_pStrategy->OnLeg1ProductChanged();
}

void CKBTradeOptionM::OnMonthChanged(CString strOld, CString strNew)
{
    CKBTradeOption::OnMonthChanged(strOld, strNew);
    if (m_pStrategy && Differ(strOld, strNew)) m_pStrategy->OnLeg1MonthChanged();
}

void CKBTradeOptionM::OnStrikeChanged(CString strOld, CString strNew)
{
    CKBTradeOption::OnStrikeChanged(strOld, strNew);
    if (m_pStrategy && Differ(strOld, strNew)) m_pStrategy->OnLeg1StrikeChanged();
}

void CKBTradeOptionM::UpdateCondByPrice(CString, CString strNew)
{
    // What is not the strategy's proposal is the trader's: a price entered
    // stays, an emptied field waits for the next proposal.
    if (!m_bProposing) {
        // Typing 12.5 sets this to 1 and holds back proposals; emptying the field sets both flags
        // to 0, so a later quote notice may fill it again. The condition is left alone, as its
        // codes do not depend on the price here.
        m_bPriceTyped = Trimmed(strNew).IsEmpty() ? 0 : 1;
        if (!m_bPriceTyped) m_bComboPriceSet = 0;
    }
    RedrawPrice();
}

void CKBTradeOptionM::OnVolumeChanged(CString strOld, CString strNew)
{
    CKBTradeCtrlDoubleText* f = VolumeField2();
    if (!f || !Differ(strOld, strNew)) return;
    // Both legs trade the same number of lots.
    f->SetSubText(f->GetText());
    f->Invalidate();
}

void CKBTradeOptionM::UpdateLegColors(const CString& strSide1, const CString& strSide2)
{
    const COLORREF c1 = LegColor(strSide1), c2 = LegColor(strSide2);
    for (INT_PTR i = 0; i < m_arrFieldID.GetSize(); ++i) {
        CKBTradeCtrlText* field = FieldAt(i);
        if (!field) continue;
        field->SetColors(::GetSysColor(COLOR_INFOTEXT), c1, FALSE);
        // Only two-part fields pass one of these casts and take leg 2's colour; the others, such
        // as account and price, show leg 1's alone.
        if (auto* text = dynamic_cast<CKBTradeCtrlDoubleText*>(field)) text->SetSubColor(c2, FALSE);
        if (auto* combo = dynamic_cast<CKBTradeCtrlDoubleTypedCombo*>(field)) combo->SetSubValueColor(c2, FALSE);
        field->Invalidate();
    }
}

void CKBTradeOptionM::UpdateBSColor()
{
    CKBTradeCtrlDoubleText* f = BSField2();
    if (f) UpdateLegColors(f->GetText(), f->GetSubText());
}

// ---- legs ------------------------------------------------------------------------------------

int CKBTradeOptionM::FindLeg2Symbol()
{
    CKBTradeCtrlDoubleTypedCombo* cp = CallPutField2();
    CKBTradeCtrlDoubleTypedCombo* month = MonthField2();
    CKBTradeCtrlDoubleTypedCombo* strike = StrikeField2();
    if (!cp || !month || !strike) return 0;
    // Anything but the call text, an empty part included, looks up the put; IsCallPutValid checks
    // the text itself before an order is made.
    const int call = Trimmed(cp->GetSubValueText()).CompareNoCase(LoadResString(49188)) == 0 ? 1 : 0;
    // -1 means nothing is chosen, and it must not reach GetSubItemData as an index.
    if (month->GetSubCurSel() < 0 || strike->GetSubCurSel() < 0) return 0;
    // The item value is an index into m_vecMonths, not a pointer. The month is looked up again in
    // the current tree, and null means it is not found there.
    const COptSymbolList* month2 = GetMonthOfItem(month->GetSubItemData(month->GetSubCurSel()));
    if (!month2) return 0;
    // The leg-2 strike found by its text in leg 2's month as the tree holds it now.
    const int pos = markets::OptionStrikePos(month2, strike->GetSubValueText());
    const CSymbolInfoFutOpt* rec = markets::OptionOfStrike(month2, pos, call);
    if (!rec) return 0;
    // Only the id is kept from the record, because a rebuild of the tree frees the record.
    const CString id = markets::OptionSymbolId(rec);
    // The same contract keeps its key, which saves loading its data, quote and ticks again.
    if (m_pLeg2Key && m_pLeg2Key->IsMyID(id)) return 1;
    // Tested before the old key is given up, so a return here leaves m_pLeg2Key untouched.
    if (!StockMgr()) return 0;
    ReturnPooledKey(m_pLeg2Key);
    m_pLeg2Key = TakePooledKey(id, 0);
    return m_pLeg2Key ? 1 : 0;
}

int CKBTradeOptionM::ProposeComboPrice()
{
    if (!m_pStrategy) return 0;
    // While this is set, UpdateCondByPrice does not take the strategy's own writing into the price
    // field for an entry by the trader.
    m_bProposing = true;
    const int written = m_pStrategy->UpdateComboPrice();
    m_bProposing = false;
    return written;
}

int CKBTradeOptionM::FindSelectedSymbol()
{
    const int leg1 = CKBTradeOption::FindSelectedSymbol();
    // Looked up even when leg 1 was not found, so that leg 2's key follows its fields in either
    // case.
    const int leg2 = FindLeg2Symbol();
    // Reset because the legs may have changed: if no price can be proposed now, OnLegDataNotify
    // may still write one when quotes arrive.
    m_bComboPriceSet = 0;
    if (!leg1 || !leg2) return 0;
    if (!m_bPriceTyped) m_bComboPriceSet = ProposeComboPrice();
    return 1;
}

void CKBTradeOptionM::ReleaseStockKey()
{
    CKBTradeOption::ReleaseStockKey();
    ReturnPooledKey(m_pLeg2Key);
}

BOOL CKBTradeOptionM::OnSubFieldChanged(UINT nID, CString, CString)
{
    // The second parts of B/S and lots do not choose a contract, so they only cause a repaint.
    if (nID == IDF_CALLPUT || nID == IDF_PRODUCT || nID == IDF_MONTH || nID == IDF_STRIKE) {
        // The id is copied as text because FindLeg2Symbol may hand the key back, after which the
        // old pointer could not be used for comparing.
        const CString before = KeyIdOf(m_pLeg2Key);
        if (FindLeg2Symbol()) {
            // The price follows the legs as they stand: a new second leg takes
            // its own proposal, and until its quotes give one no price of the
            // leg it replaced stays; the same leg keeps what the field holds.
            if (KeyIdOf(m_pLeg2Key) != before) {
                m_bPriceTyped = 0;
                m_bComboPriceSet = ProposeComboPrice();
                if (!m_bComboPriceSet) ClearPrice();
            } else if (!m_bPriceTyped) {
                // The flag is only raised here, never lowered: if no new proposal comes, the price
                // written earlier stays and still counts as set.
                if (ProposeComboPrice()) m_bComboPriceSet = 1;
            }
        } else {
            // Without a contract for leg 2 the old key must go, or UI2Order could name a contract
            // the fields no longer show.
            ReturnPooledKey(m_pLeg2Key);
        }
    }
    if (GetSafeHwnd()) Invalidate();
    return TRUE;
}

LRESULT CKBTradeOptionM::OnLegDataNotify(WPARAM wParam, LPARAM lParam)
{
    OnDataNotify(wParam, lParam);
    const int code = static_cast<int>(wParam);
    const char* body = reinterpret_cast<const char*>(lParam);
    // lParam is read as text only for codes 3 to 6; for other codes this handler does not touch
    // what it points to.
    if (code < 3 || code > 6 || !body || !m_pLeg2Key) return 1;
    CString id;
    m_pLeg2Key->GetID(id, 0);
    if (id.IsEmpty() || std::strcmp(body, id) != 0) return 1;
    // The key takes the notice before a price is proposed, so that the proposal can draw on the
    // new quote.
    m_pLeg2Key->OnQDSDataNotify(code, body);
    // A combined price that wanted for quotes is written once, by the first
    // notice after which both legs have one; what the user typed stays.
    if (!m_bComboPriceSet && !m_bPriceTyped) m_bComboPriceSet = ProposeComboPrice();
    return 1;
}

// ---- the order --------------------------------------------------------------------------------

// The panel is never filled from an order; it says so rather than answering
// as if the order were in the form.
int CKBTradeOptionM::Order2UI_default(COrder*, int, DWORD) { return 0; }
int CKBTradeOptionM::Order2UI_ID(COrder*, int, DWORD) { return 0; }

int CKBTradeOptionM::IsTypeValid()
{
    if (!m_pCtrlType) return 0;
    const CString code = Trimmed(m_pCtrlType->GetText());
    // GetTypeText is compared with the field's own caption, which stands for a code without a text
    // of its own; "1" is refused because it is the single option.
    return !code.IsEmpty() && code != "1" && GetTypeText(code) != LoadResString(IDF_TYPE);
}

// Asks only that each leg has a side; whether the two sides fit the strategy is left to
// IsValidLegs.
int CKBTradeOptionM::IsBSValid() { return GetLeg1BS() != NX_BS_NONE && GetLeg2BS() != NX_BS_NONE; }

int CKBTradeOptionM::IsCallPutValid()
{
    CKBTradeCtrlDoubleTypedCombo* cp = CallPutField2();
    return cp && IsCallOrPut(cp->GetText()) && IsCallOrPut(cp->GetSubValueText());
}

int CKBTradeOptionM::GetSelectedProduct(CStrikeMonth*& pProduct)
{
    // The product points into the options tree, so the caller may use it only until the tree is
    // next rebuilt.
    pProduct = GetChosenProduct();
    return pProduct ? 1 : 0;
}

int CKBTradeOptionM::IsMonthValid()
{
    CKBTradeCtrlDoubleTypedCombo* f = MonthField2();
    // Text and selection are both required in each part, since a text that matches no list item
    // has no contract behind it.
    return f && !f->GetText().IsEmpty() && f->GetCurSel() != -1 && !f->GetSubValueText().IsEmpty() &&
           f->GetSubCurSel() != -1;
}

int CKBTradeOptionM::IsStrikeValid()
{
    CKBTradeCtrlDoubleTypedCombo* f = StrikeField2();
    return f && !f->GetText().IsEmpty() && f->GetCurSel() != -1 && !f->GetSubValueText().IsEmpty() &&
           f->GetSubCurSel() != -1;
}

int CKBTradeOptionM::CallLegFirst()
{
    CKBTradeCtrlDoubleTypedCombo* cp = CallPutField2();
    if (!m_pStrategy || !cp) return 0;
    const int code = m_pStrategy->GetStrategyType();
    // Answers 1 when the call stands in leg 2 and the legs must be swapped. With code 4, put then
    // call gives 1, and call then put gives 0; codes 2 and 3 give 0 whatever the legs.
    return (code == 4 || code == 5 || code == 6) && cp->GetSubValueText().CompareNoCase(LoadResString(49188)) == 0;
}

int CKBTradeOptionM::UI2Order(COrder* pOrder)
{
    // Returns 1 only for a complete order. After a 0 the order may be partly filled and must not
    // be sent.
    if (!pOrder || !m_pCtrlVolume || !m_pCtrlPrice) return 0;
    if (!SetOrderAccount(pOrder)) return 0;
    if (!IsTypeValid()) return Refuse(50281, this, IDF_TYPE);
    if (!IsBSValid()) return Refuse(49137, this, IDF_BS);
    if (!IsCallPutValid()) return Refuse(50282, this, IDF_CALLPUT);
    CStrikeMonth* product = nullptr;
    if (!GetSelectedProduct(product)) return Refuse(49134, this, IDF_PRODUCT);
    if (!IsMonthValid()) return Refuse(50283, this, IDF_MONTH);
    if (!IsStrikeValid()) return Refuse(50284, this, IDF_STRIKE);
    // Items can be chosen while a key is missing, for instance when the lookup found no contract;
    // this ends without a message.
    if (!m_pStrategy || !m_pOptionKey || !m_pLeg2Key) return 0;
    // Both legs have a side by now, but the pair may still not fit the strategy, for which the B/S
    // field is refused a second time.
    const NX_BS side = m_pStrategy->IsValidLegs();
    if (side == NX_BS_NONE) return Refuse(49137, this, IDF_BS);

    CString combo;
    if (!m_pStrategy->FormatComboText(combo)) return 0;
    pOrder->SetBS(side);
    pOrder->SetTT(NX_TT_OPTION_M);
    pOrder->SetOT(static_cast<NX_OT>(0));
    pOrder->SetProdName(markets::OptionProductCode(product) + markets::OptionProductName(product) + " " + combo);
    pOrder->SetDealType(NX_DEAL_OPTION_M);
    if (CDealMgr* mgr = DealMgr()) pOrder->SetTSID(mgr->GetActServiceTSID());
    pOrder->SetProdID(OrderSymbolOf(m_pOptionKey));
    pOrder->SetProdID2(OrderSymbolOf(m_pLeg2Key));
    markets::SetOrderLegSides(*pOrder, GetLeg1BS(), GetLeg2BS());
    if (CallLegFirst()) {
        // A straddle, strangle, reversal or conversion names its call first,
        // as the strategy tools order these legs: its second leg is then the
        // put, whose side is the combination's, and every confirmation and
        // order list shows a two-leg order by its second leg's side.
        CString first = pOrder->strProdID;
        // The ids and the sides have to change places together, or each contract would carry the
        // other's side: put S with call B becomes call B with put S.
        pOrder->SetProdID(pOrder->strProdID2);
        pOrder->SetProdID2(first);
        markets::SetOrderLegSides(*pOrder, pOrder->varData.dsOptM.eBS2, pOrder->varData.dsOptM.eBS1);
    }
    pOrder->SetPT(NX_PT_LIMIT);
    pOrder->SetCond(GetUiCond());
    pOrder->SetOffset(GetUiOffset());
    // The volume is the lots of each leg (a combination's volume unit is 1).
    if (!CheckLots(pOrder, m_pOptionKey)) return 0;
    double price = 0;
    const markets::InputCheck read = m_pCtrlPrice->ReadTypedPrice(NX_DEAL_OPTION_M, &price);
    // An unreadable price is refused with the text for its own fault; an empty field gets the
    // separate message for a missing price below.
    if (read != markets::INPUT_OK && read != markets::INPUT_EMPTY)
        return Refuse(markets::PriceCheckText(read), this, IDF_PRICE);
    if (read == markets::INPUT_EMPTY) return Refuse(49136, this, IDF_PRICE);
    // Legs of one side (straddle, strangle) are priced by their sum, which is
    // never 0 nor below; a difference may be either.
    const int leg1 = pOrder->varData.dsOptM.eBS1, leg2 = pOrder->varData.dsOptM.eBS2;
    if (markets::ComboPriceMissing(leg1, leg2, NX_PT_LIMIT, price, m_pCtrlPrice->GetText().IsEmpty()))
        return Refuse(49136, this, IDF_PRICE);
    // A price that reads well may still be wrong for this pair of sides, so it is checked again
    // before it goes into the order.
    const markets::InputCheck sum = markets::CheckComboPrice(leg1, leg2, price);
    if (sum != markets::INPUT_OK) return Refuse(markets::PriceCheckText(sum), this, IDF_PRICE);
    pOrder->SetPrice(price);
    // SetCond above may already have stored NX_COND_NONE; returning 0 here tells the caller that
    // the order is not complete.
    if (GetUiCond() == NX_COND_NONE) return Refuse(49138, nullptr, IDF_COND);
    return 1;
}
