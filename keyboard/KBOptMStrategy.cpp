/*
 * Works out the second leg of a two-leg option order from the first. Each change handler looks up
 * the rule row of its strategy code, writes or lists leg 2's matching part and clears the fields
 * that depend on it, so the fields are meant to be filled in the order side, call or put, product,
 * month, strike. The filled fields are then read back and matched to a leg pattern, which gives
 * the strike list its direction and the combination its side. The subclasses differ only in the
 * code they pass to the base.
 */
#include "keyboard/KBOptMStrategy.h"

#include "keyboard/KBTradeOptionM.h"

#include "frame/LibEntry.h"
#include "markets/ComboLegPrice.h"
#include "markets/OptionTreeLists.h"
#include "order/FutOptSymbol.h"

IMPLEMENT_DYNCREATE(CKBOptMStrategySpread, CObject)
IMPLEMENT_DYNCREATE(CKBOptMStrategyTimeSpread, CKBOptMStrategySpread)
IMPLEMENT_DYNCREATE(CKBOptMStrategyStraddle, CKBOptMStrategySpread)
IMPLEMENT_DYNCREATE(CKBOptMStrategyStrangle, CKBOptMStrategySpread)
IMPLEMENT_DYNCREATE(CKBOptMStrategyRevConv, CKBOptMStrategySpread)

namespace {

// The part of leg 2 left for the user to choose; the rest follows from leg 1.
enum FreePart { FREE_NONE, FREE_STRIKE, FREE_MONTH };
// How leg 2 gets its strike: from a list on one side of leg 1's strike, as a plain copy of it, or
// as the same strike looked up in leg 2's own month.
enum Leg2Strike { STRIKE_LIST, STRIKE_SAME, STRIKE_IN_MONTH2 };
enum SideRule { SIDE_OF_LEG2, SIDE_COMMON, SIDE_OF_PUT };

// One leg pair of a pattern: leg 1's side and call/put, leg 2's.
struct LegRow {
    char side1;
    bool call1;
    char side2;
    bool call2;
    // An index into sides and lowerForPattern. Two rows may share one, as in code 6, where buying
    // the call and selling the put is pattern 0 whichever leg comes first.
    int pattern;
};

// The rules of a strategy code, as the panel's second leg follows them.
struct StrategyRule {
    int code;
    bool oppositeSide;   // leg 2's side against leg 1's
    bool oppositeCP;     // leg 2's call or put against leg 1's
    bool listMonths;     // leg 2's month chosen from the later months
    Leg2Strike strike;
    FreePart free;
    // Must lead IsValidLegs to no side: 4 lies outside the patterns 0 to 3, and the 2 of code 6
    // finds an 'N' in sides.
    int noPattern;       // the pattern when no row matches
    LegRow rows[4];
    int rowCount;
    char sides[4];       // the combination side of patterns 0 to 3
    bool spreadCaption;  // "價差" (a difference) or "價和" (a sum)
    // In code 2, selling a 17000 call against a bought call is pattern 0, so the strikes below
    // 17000 are listed.
    bool lowerForPattern[4];  // the strike list of a pattern: the strikes below leg 1's (else above)
};

// The strangle's price is the sum of a call and a put, as the straddle's is,
// so its caption names a sum ("價和") as the straddle's does.
const StrategyRule kRules[5] = {
    {2, true, false, false, STRIKE_LIST, FREE_STRIKE, 4,
     {{'S', true, 'B', true, 0}, {'B', true, 'S', true, 1}, {'S', false, 'B', false, 2}, {'B', false, 'S', false, 3}},
     4, {'B', 'S', 'B', 'S'}, true, {true, true, false, false}},
    {3, true, false, true, STRIKE_IN_MONTH2, FREE_MONTH, 4,
     {{'S', true, 'B', true, 0}, {'B', true, 'S', true, 1}, {'S', false, 'B', false, 2}, {'B', false, 'S', false, 3}},
     4, {'B', 'S', 'B', 'S'}, true, {false, false, false, false}},
    {4, false, true, false, STRIKE_SAME, FREE_NONE, 4,
     {{'B', true, 'B', false, 0}, {'B', false, 'B', true, 1}, {'S', true, 'S', false, 2}, {'S', false, 'S', true, 3}},
     4, {'B', 'B', 'S', 'S'}, false, {false, false, false, false}},
    {5, false, true, false, STRIKE_LIST, FREE_STRIKE, 4,
     {{'B', false, 'B', true, 0}, {'B', true, 'B', false, 1}, {'S', false, 'S', true, 2}, {'S', true, 'S', false, 3}},
     4, {'B', 'B', 'S', 'S'}, false, {false, true, false, true}},
    {6, true, true, false, STRIKE_SAME, FREE_NONE, 2,
     {{'B', true, 'S', false, 0}, {'S', false, 'B', true, 0}, {'S', true, 'B', false, 1}, {'B', false, 'S', true, 1}},
     4, {'S', 'B', 'N', 'N'}, true, {false, false, false, false}},
};

// Gives null for a code outside the table; the callers then do nothing or report no result.
const StrategyRule* RuleOf(int code)
{
    for (const StrategyRule& r : kRules)
        if (r.code == code) return &r;
    return nullptr;
}

// Loaded at the first call and kept. The same text is written into leg 2 and compared with field
// text that Upper has trimmed and capitalised, so the resource must hold no small letters or outer
// blanks, or no leg would match. The put text follows the same rule.
const CString& CallText()
{
    static const CString s = LoadResString(49188);
    return s;
}
const CString& PutText()
{
    static const CString s = LoadResString(49189);
    return s;
}

// Works on its own copy, so the caller's text stays as typed.
CString Upper(CString s)
{
    s.Trim();
    s.MakeUpper();
    return s;
}

}  // namespace

// The caller takes ownership of the new object. Code 2 is the base class itself, which holds the
// behaviour of every code.
CKBOptMStrategySpread* CreateKBOptMStrategy(int nCode, CKBTradeOptionM* pPanel)
{
    switch (nCode) {
    case 2: return new CKBOptMStrategySpread(pPanel, 2);
    case 3: return new CKBOptMStrategyTimeSpread(pPanel);
    case 4: return new CKBOptMStrategyStraddle(pPanel);
    case 5: return new CKBOptMStrategyStrangle(pPanel);
    case 6: return new CKBOptMStrategyRevConv(pPanel);
    default: return nullptr;
    }
}

// ---- the free part ----------------------------------------------------------------------

void CKBOptMStrategySpread::OpenFreePart()
{
    const StrategyRule* rule = RuleOf(m_nStrategyType);
    if (!m_pPanel || !rule || rule->free == FREE_NONE) return;
    // The rule decides the field: codes 2 and 5 open the strike, code 3 the month. Codes 4 and 6
    // have returned above, as all of their leg 2 follows from leg 1.
    CKBTradeCtrlDoubleTypedCombo* field = rule->free == FREE_STRIKE ? m_pPanel->StrikeField2() : m_pPanel->MonthField2();
    if (!field) return;
    // Chosen from its list, never typed.
    field->SetSubEnable(TRUE);
    field->SetSubTypeable(FALSE);
    if (m_pPanel->GetSafeHwnd()) m_pPanel->Invalidate();
}

// Opens the strike without asking the rule; the month handler calls it for codes with a strike
// list, once leg 2 has its month.
void CKBOptMStrategySpread::OpenLeg2Strike()
{
    CKBTradeCtrlDoubleTypedCombo* field = m_pPanel ? m_pPanel->StrikeField2() : nullptr;
    if (!field) return;
    field->SetSubEnable(TRUE);
    field->SetSubTypeable(FALSE);
    if (m_pPanel->GetSafeHwnd()) m_pPanel->Invalidate();
}

// The second part is emptied first, so when leg 1 has nothing chosen, leg 2 shows nothing either
// and the 0 tells the caller to stop.
int CKBOptMStrategySpread::CopyLeg1Item(CKBTradeCtrlDoubleTypedCombo* pField)
{
    if (!pField) return 0;
    pField->ResetSubContent();
    pField->SetSubCurSel(-1);
    const int sel = pField->GetCurSel();
    if (sel < 0) return 0;
    // The item data goes along with the text, so that a lookup by leg 2's item finds the same
    // entry as leg 1's.
    pField->AddSubItem(pField->GetText(), pField->GetItemData(sel));
    pField->SetSubCurSel(0);
    return 1;
}

// ---- leg 1 changes ------------------------------------------------------------------------

void CKBOptMStrategySpread::RefreshLeg2()
{
    if (!m_pPanel) return;
    m_pPanel->ClearBS();
    m_pPanel->ClearCallPut();
    m_pPanel->ClearProduct();
    m_pPanel->ClearMonth();
    m_pPanel->ClearStrike();
    m_pPanel->ClearVolume();
    m_pPanel->ClearPrice();
    m_pPanel->ClearCond();
    m_pPanel->ResetOffset();
    if (m_pPanel->GetSafeHwnd()) m_pPanel->Invalidate();
    // Done after the clears, the order the other handlers keep as well.
    OpenFreePart();
}

// Any text but B or S empties leg 2's side. With the opposite rule of code 2, "b " becomes B and
// gives leg 2 an S; a straddle, which has no such rule, gives it a B.
void CKBOptMStrategySpread::SetLeg2BS(const CString& strSide, int bOpposite)
{
    CKBTradeCtrlDoubleText* field = m_pPanel ? m_pPanel->BSField2() : nullptr;
    if (!field) return;
    const CString side = Upper(strSide);
    CString leg2;
    if (side == "B") leg2 = bOpposite ? "S" : "B";
    else if (side == "S") leg2 = bOpposite ? "B" : "S";
    field->SetSubText(leg2);
    field->Invalidate();
}

// Works as SetLeg2BS does, with the call and put texts: a straddle's CALL gives leg 2 the put, a
// price spread's CALL another call. Any other text leaves leg 2 empty.
void CKBOptMStrategySpread::SetLeg2CallPut(const CString& strCallPut, int bOpposite)
{
    CKBTradeCtrlDoubleTypedCombo* field = m_pPanel ? m_pPanel->CallPutField2() : nullptr;
    if (!field) return;
    const CString cp = Upper(strCallPut);
    CString leg2;
    if (cp == CallText()) leg2 = bOpposite ? PutText() : CallText();
    else if (cp == PutText()) leg2 = bOpposite ? CallText() : PutText();
    field->SetSubValueText(leg2);
    field->Invalidate();
}

void CKBOptMStrategySpread::OnLeg1BSChanged(const CString& strSide)
{
    const StrategyRule* rule = RuleOf(m_nStrategyType);
    if (!m_pPanel || !rule) return;
    SetLeg2BS(strSide, rule->oppositeSide);
    // What was chosen further on rested on the old side, as the pattern and the strike list depend
    // on it. The product does not, and is left standing.
    m_pPanel->ClearCallPut();
    m_pPanel->ClearMonth();
    m_pPanel->ClearStrike();
    m_pPanel->ClearVolume();
    m_pPanel->ClearPrice();
    OpenFreePart();
}

void CKBOptMStrategySpread::OnLeg1CallPutChanged(const CString& strCallPut)
{
    const StrategyRule* rule = RuleOf(m_nStrategyType);
    if (!m_pPanel || !rule) return;
    // Written before the clears, and the clears leave it alone, since GetLegPattern needs it when
    // the strike is chosen.
    SetLeg2CallPut(strCallPut, rule->oppositeCP);
    m_pPanel->ClearMonth();
    m_pPanel->ClearStrike();
    m_pPanel->ClearVolume();
    m_pPanel->ClearPrice();
    OpenFreePart();
}

void CKBOptMStrategySpread::SetLeg2Product()
{
    // Both legs are always on one product. Without one in leg 1 the copy fails and the later
    // fields are left as they are.
    if (!m_pPanel || !CopyLeg1Item(m_pPanel->ProductField2())) return;
    m_pPanel->ClearMonth();
    m_pPanel->ClearStrike();
    m_pPanel->ClearVolume();
    m_pPanel->ClearPrice();
}

void CKBOptMStrategySpread::OnLeg1ProductChanged()
{
    SetLeg2Product();
    OpenFreePart();
}

void CKBOptMStrategySpread::OnLeg1MonthChanged()
{
    const StrategyRule* rule = RuleOf(m_nStrategyType);
    CKBTradeCtrlDoubleTypedCombo* month = m_pPanel ? m_pPanel->MonthField2() : nullptr;
    if (!rule || !month) return;
    if (rule->listMonths) {
        // The later months of the product, the next one preset.
        month->ResetSubContent();
        month->SetSubCurSel(-1);
        // With leg 1 on the second of four months, leg 2 is offered the third and fourth and
        // starts on the third.
        month->CopyItemsAfter(month->GetCurSel());
        month->SetSubCurSel(0);
        m_pPanel->ClearStrike();
        m_pPanel->ClearVolume();
        m_pPanel->ClearPrice();
        return;
    }
    // Every code but the time spread keeps both legs in one month, so leg 2 gets leg 1's month as
    // its only item.
    if (!CopyLeg1Item(month)) return;
    m_pPanel->ClearStrike();
    m_pPanel->ClearVolume();
    m_pPanel->ClearPrice();
    // Opened after the clear above, ready for the list that OnLeg1StrikeChanged fills.
    if (rule->strike == STRIKE_LIST) OpenLeg2Strike();
    else m_pPanel->ClearStrike();
}

// Leg 2's month, side and call or put must be in place by now: the time spread looks the strike up
// in that month, and the strike list takes its direction from the leg pattern.
void CKBOptMStrategySpread::OnLeg1StrikeChanged()
{
    const StrategyRule* rule = RuleOf(m_nStrategyType);
    CKBTradeCtrlDoubleTypedCombo* strike = m_pPanel ? m_pPanel->StrikeField2() : nullptr;
    if (!rule || !strike) return;
    if (rule->strike == STRIKE_SAME) {
        strike->ResetSubContent();
        strike->SetSubValueText("");
        const int sel = strike->GetCurSel();
        // Without a strike in leg 1, leg 2 stays empty and the volume and price are not touched.
        if (sel < 0) return;
        strike->AddSubItem(strike->GetText(), strike->GetItemData(sel));
        strike->SetSubCurSel(0);
        m_pPanel->ClearVolume();
        m_pPanel->ClearPrice();
        return;
    }
    strike->ResetSubContent();
    strike->SetSubCurSel(-1);
    int preset = 0;
    if (rule->strike == STRIKE_IN_MONTH2) {
        // Leg 1's strike in the month leg 2 stands in.
        CKBTradeCtrlDoubleTypedCombo* month = m_pPanel->MonthField2();
        if (!month || month->GetSubCurSel() < 0) return;
        const COptSymbolList* month2 = m_pPanel->GetMonthOfItem(month->GetSubItemData(month->GetSubCurSel()));
        if (!month2) return;
        // A negative position means that leg 2's month does not list this strike; the list then
        // stays empty rather than offering a strike that cannot be traded there.
        const int pos = markets::OptionStrikePos(month2, strike->GetText());
        // The data is the position in leg 2's month, not in leg 1's: the same strike may be sixth
        // in one month and fourth in the other.
        if (pos >= 0) strike->AddSubItem(markets::OptionRecordAt(month2, pos)->m_strStrike, static_cast<DWORD>(pos));
    } else {
        const int i = strike->GetCurSel();
        if (i < 0 || i >= strike->GetCount()) return;
        int pattern = 0;
        if (!GetLegPattern(pattern)) return;
        // Legs that match no pattern give neither direction, so nothing is listed.
        if (pattern >= 0 && pattern < 4) {
            // The list runs from the lowest strike up; the strike proposed is
            // leg 1's neighbour on either side, as a spread is mostly made.
            if (rule->lowerForPattern[pattern]) {
                strike->CopyItemsBefore(i);
                // Of 16800, 16900, 17000 and 17100 with leg 1 on 17000, the lower list is 16800
                // and 16900 and the preset is 1, that is 16900. The upper list starts at 17100, so
                // its preset stays 0. With leg 1 on the lowest strike the lower list is empty and
                // the preset is -1, nothing chosen.
                preset = strike->GetSubCount() - 1;
            } else {
                strike->CopyItemsAfter(i);
            }
        }
    }
    strike->SetSubCurSel(preset);
    strike->Invalidate();
    m_pPanel->ClearVolume();
    m_pPanel->ClearPrice();
}

// ---- patterns and sides ----------------------------------------------------------------------

int CKBOptMStrategySpread::GetLegPattern(int& nPattern)
{
    const StrategyRule* rule = RuleOf(m_nStrategyType);
    CKBTradeCtrlDoubleText* bs = m_pPanel ? m_pPanel->BSField2() : nullptr;
    CKBTradeCtrlDoubleTypedCombo* cp = m_pPanel ? m_pPanel->CallPutField2() : nullptr;
    if (!rule || !bs || !cp) return 0;
    // Set before the search, so legs that match no row still return 1 with this value; the return
    // only tells whether the fields could be read.
    nPattern = rule->noPattern;
    const CString s1 = Upper(bs->GetText()), s2 = Upper(bs->GetSubText());
    const CString c1 = Upper(cp->GetText()), c2 = Upper(cp->GetSubValueText());
    auto isCP = [](const CString& text, bool call) { return text == (call ? CallText() : PutText()); };
    for (int i = 0; i < rule->rowCount; ++i) {
        const LegRow& row = rule->rows[i];
        // All four texts must match, so a leg still missing its side or its call or put matches no
        // row.
        if (s1 == CString(row.side1) && s2 == CString(row.side2) && isCP(c1, row.call1) && isCP(c2, row.call2)) {
            nPattern = row.pattern;
            break;
        }
    }
    return 1;
}

// For code 6, buying the call and selling the put matches pattern 0, whose side is 'S'; selling
// the call and buying the put gives pattern 1 and 'B'. Two bought legs match no row, give pattern
// 2 and so 'N', which is no side.
NX_BS CKBOptMStrategySpread::IsValidLegs()
{
    const StrategyRule* rule = RuleOf(m_nStrategyType);
    int pattern = 0;
    if (!rule || !GetLegPattern(pattern) || pattern < 0 || pattern > 3) return NX_BS_NONE;
    const char side = rule->sides[pattern];
    return side == 'B' || side == 'S' ? static_cast<NX_BS>(side) : NX_BS_NONE;
}

int CKBOptMStrategySpread::IsSpreadPrice()
{
    const StrategyRule* rule = RuleOf(m_nStrategyType);
    return rule && rule->spreadCaption ? 1 : 0;
}

// ---- the combined price -------------------------------------------------------------------------

int CKBOptMStrategySpread::SetComboPrice(CStockKey* pKeyA, CStockKey* pKeyB)
{
    CKBTradeCtrlPrice* field = m_pPanel ? m_pPanel->PriceField() : nullptr;
    if (!field || !pKeyA || !pKeyB) return 0;
    // The side is found by the key itself and not by its place, so it stays with its leg when
    // UpdateComboPrice passes the keys in the other order. A key of neither leg has no side.
    auto sideOf = [this](CStockKey* key) {
        if (key == m_pPanel->GetOptionKey()) return m_pPanel->GetLeg1BS();
        if (key == m_pPanel->GetLeg2Key()) return m_pPanel->GetLeg2BS();
        return NX_BS_NONE;
    };
    double price = 0;
    // Tried before the field is touched: without a combined price the old caption and price
    // remain.
    if (!markets::ComboFitPrice(pKeyA, sideOf(pKeyA), pKeyB, sideOf(pKeyB), &price)) return 0;
    field->SetCaption(LoadResString(IsSpreadPrice() ? 49380 : 49381));
    CString text;
    text.Format("%f", price);
    // The last argument is the price type; 0 means a plain price and not a named one.
    field->SetPrice(price, CKBTradePanel::FormatPrice(text, 3, TRUE), 0);
    field->Invalidate();
    return 1;
}

int CKBOptMStrategySpread::UpdateComboPrice()
{
    if (!m_pPanel) return 0;
    // In these codes both legs are calls or both are puts, so leg 1 simply comes first.
    if (m_nStrategyType == 2 || m_nStrategyType == 3) return SetComboPrice(m_pPanel->GetOptionKey(), m_pPanel->GetLeg2Key());
    CKBTradeCtrlDoubleTypedCombo* cp = m_pPanel->CallPutField2();
    if (!cp) return 0;
    // The call leg first: a reversal or conversion is priced the put less the call.
    if (Upper(cp->GetSubValueText()) == CallText()) return SetComboPrice(m_pPanel->GetLeg2Key(), m_pPanel->GetOptionKey());
    return SetComboPrice(m_pPanel->GetOptionKey(), m_pPanel->GetLeg2Key());
}

int CKBOptMStrategySpread::FormatComboText(CString& strText)
{
    CKBTradeCtrlDoubleText* bs = m_pPanel ? m_pPanel->BSField2() : nullptr;
    CKBTradeCtrlDoubleTypedCombo* month = m_pPanel ? m_pPanel->MonthField2() : nullptr;
    CKBTradeCtrlDoubleTypedCombo* strike = m_pPanel ? m_pPanel->StrikeField2() : nullptr;
    CKBTradeCtrlDoubleTypedCombo* cp = m_pPanel ? m_pPanel->CallPutField2() : nullptr;
    if (!bs || !month || !strike || !cp) return 0;
    struct Leg {
        CString side, month, strike, cp;
    };
    const Leg leg1{Upper(bs->GetText()), month->GetText(), strike->GetText(), Upper(cp->GetText())};
    const Leg leg2{Upper(bs->GetSubText()), month->GetSubValueText(), strike->GetSubValueText(),
                   Upper(cp->GetSubValueText())};
    // The call leg is named first where the legs differ by call and put.
    const bool leg2First = leg2.cp == CallText();
    const Leg& a = leg2First ? leg2 : leg1;
    const Leg& b = leg2First ? leg1 : leg2;
    switch (m_nStrategyType) {
    case 2:
        strText.Format("%s %s %s%s - %s %s%s", leg1.month.GetString(), leg1.side.GetString(), leg1.strike.GetString(),
                       leg1.cp.GetString(), leg2.side.GetString(), leg2.strike.GetString(), leg2.cp.GetString());
        return 1;
    // A put bought at 16800 as leg 1 and a call bought at 17200 as leg 2 read "202406 B 17200CALL
    // - B 16800PUT". The month is named once, as both legs share it.
    case 5:
        strText.Format("%s %s %s%s - %s %s%s", leg1.month.GetString(), a.side.GetString(), a.strike.GetString(),
                       a.cp.GetString(), b.side.GetString(), b.strike.GetString(), b.cp.GetString());
        return 1;
    // The strike and the call or put are common here and the months differ: "17000CALL S 202406 -
    // B 202407".
    case 3:
        strText.Format("%s%s %s %s - %s %s", leg1.strike.GetString(), leg1.cp.GetString(), leg1.side.GetString(),
                       leg1.month.GetString(), leg2.side.GetString(), leg2.month.GetString());
        return 1;
    // Month and strike are common to both legs, so only side and call or put are repeated:
    // "202406-17000 B CALL - B PUT".
    case 4:
    case 6:
        strText.Format("%s-%s %s %s - %s %s", leg1.month.GetString(), leg1.strike.GetString(), a.side.GetString(),
                       a.cp.GetString(), b.side.GetString(), b.cp.GetString());
        return 1;
    default: return 0;
    }
}
