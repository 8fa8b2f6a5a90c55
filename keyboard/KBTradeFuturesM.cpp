/*
 * Lets a two-month futures spread be typed in one row, whose side, product, month and lots fields
 * each have two parts. Changes arrive through OnFieldChanged and OnSubFieldChanged: side and lots
 * fill their own second part, a product refills both month lists, and a month moves the other one
 * when needed so that the first stays the earlier. A change of months also rebuilds the key the
 * panel quotes from and empties lots and price. UI2Order reads the row into an order; the Order2UI
 * methods go the other way and choose the months before anything else.
 */
#include "keyboard/KBTradeFuturesM.h"

#include "keyboard/KBTradeBar.h"

#include "markets/FuturesOrderRules.h"
#include "markets/SpreadRules.h"

#include "frame/LibEntry.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "ridavuv/StockKey.h"

IMPLEMENT_DYNCREATE(CKBTradeFuturesM, CKBTradeFutures)

BOOL CKBTradeFuturesM::CreateLegFields()
{
    // The chain stops at the first field that cannot be made and returns FALSE, so the fields
    // after it keep the pointers they had. This is why the methods below test a field before using
    // it.
    return (m_pCtrlSpreadBS = MakeField<CKBTradeCtrlDoubleText>(IDF_BS)) &&
           (m_pCtrlSpreadProduct = MakeField<CKBTradeCtrlDoubleTypedCombo>(IDF_PRODUCT)) &&
           (m_pCtrlSpreadMonth = MakeField<CKBTradeCtrlDoubleTypedCombo>(IDF_MONTH)) &&
           (m_pCtrlSpreadVolume = MakeField<CKBTradeCtrlDoubleText>(IDF_VOLUME));
}

BOOL CKBTradeFuturesM::SetupLegFields()
{
    if (!m_pCtrlSpreadProduct || !m_pCtrlSpreadMonth || !m_pCtrlSpreadVolume) return FALSE;
    // The product's second part only shows the same product.
    m_pCtrlSpreadProduct->SetSubEnable(FALSE);
    PrepareLegFields();
    m_pCtrlSpreadProduct->SetCurSel(-1);
    FillProductItems(m_pCtrlSpreadProduct);
    m_pCtrlSpreadProduct->SetCurSel(-1);
    return TRUE;
}

int CKBTradeFuturesM::InitFields()
{
    // A spread's price is the far month's less the near month's, and the
    // exchange takes it below zero too: its field takes the "-" as every
    // price field does, and the order reads the text as a spread's price.
    return CKBTradeFutures::InitFields() ? 1 : 0;
}

// Takes the code in any case and returns it in upper case: "b" gives "B", or "S" with bOpposite.
// Any other text, an empty one included, gives an empty string, which clears the second part of
// the side field.
CString CKBTradeFuturesM::GetSideText(const CString& strSide, BOOL bOpposite)
{
    if (strSide.CompareNoCase("B") == 0) return bOpposite ? "S" : "B";
    if (strSide.CompareNoCase("S") == 0) return bOpposite ? "B" : "S";
    return CString();
}

// The side of the spread is the second month's, so it is read from the second part and not from
// the typed one. With "B" typed, the second part shows "S" and the panel's side is a sell.
NX_BS CKBTradeFuturesM::GetUiBS() { return m_pCtrlSpreadBS ? SideOfCode(m_pCtrlSpreadBS->GetSubText()) : NX_BS_NONE; }

// Empties both parts of the lots as well as the price. It runs after a change of months, so that
// neither is carried over to another spread; code that fills the row must therefore set the months
// before lots and price.
void CKBTradeFuturesM::ClearPrice()
{
    if (m_pCtrlSpreadVolume) {
        m_pCtrlSpreadVolume->SetText("");
        m_pCtrlSpreadVolume->SetSubText("");
        Repaint(m_pCtrlSpreadVolume);
    }
    if (m_pCtrlPrice) {
        m_pCtrlPrice->SetPrice(0, "", 0);
        Repaint(m_pCtrlPrice);
    }
}

void CKBTradeFuturesM::ClearLegFields()
{
    if (m_pCtrlSpreadBS) {
        m_pCtrlSpreadBS->SetText("");
        m_pCtrlSpreadBS->SetSubText("");
        Repaint(m_pCtrlSpreadBS);
    }
    if (m_pCtrlSpreadProduct) {
        // The caption shows the chosen product's name after a choice, so it has to go back to the
        // general text along with the selection.
        m_pCtrlSpreadProduct->SetCaption(LoadResString(50253));
        m_pCtrlSpreadProduct->SetCurSel(-1);
        m_pCtrlSpreadProduct->SetSubCurSel(-1);
        Repaint(m_pCtrlSpreadProduct);
    }
    if (m_pCtrlSpreadMonth) {
        m_pCtrlSpreadMonth->SetCurSel(-1);
        m_pCtrlSpreadMonth->SetSubCurSel(-1);
        Repaint(m_pCtrlSpreadMonth);
    }
    if (m_pCtrlSpreadVolume) {
        m_pCtrlSpreadVolume->SetText("");
        m_pCtrlSpreadVolume->SetSubText("");
        Repaint(m_pCtrlSpreadVolume);
    }
}

void CKBTradeFuturesM::OnFieldChanged(UINT nID, CString strOld, CString strNew)
{
    if (strOld.IsEmpty() && strNew.IsEmpty()) return;
    switch (nID) {
    case IDF_VOLUME: OnVolumeChanged(strOld, strNew); break;
    case IDF_TYPE:
        if (Changed(strOld, strNew)) OnOrderKindChanged(Trimmed(strOld), Trimmed(strNew));
        break;
    case IDF_BS:
        // OnBSChanged must run first: it writes the opposite side into the second part, which is
        // then read for the colors. In the other order the second part would be painted for the
        // previous side.
        OnBSChanged(strOld, strNew);
        if (m_pCtrlSpreadBS) UpdateBSColors(m_pCtrlSpreadBS->GetText(), m_pCtrlSpreadBS->GetSubText());
        break;
    case IDF_PRODUCT: OnProductChanged(strOld, strNew); break;
    case IDF_MONTH: OnMonthChanged(strOld, strNew); break;
    case IDF_PRICE: UpdateCondByPrice(strOld, strNew); break;
    default: break;
    }
}

BOOL CKBTradeFuturesM::OnSubFieldChanged(UINT nID, CString strOld, CString strNew)
{
    // The month is the one field whose second part is handled on its own; the second parts of
    // side, product and lots follow their first part. OnMonthChanged finds out which part was
    // edited.
    if (nID != IDF_MONTH) return FALSE;
    OnMonthChanged(strOld, strNew);
    return TRUE;
}

void CKBTradeFuturesM::OnOrderKindChanged(CString strOld, CString strNew)
{
    // Code "1" hands the form to the single-contract panel, and "2" is this panel's own code.
    HandOverOnType(strOld, strNew, "1", NX_DEAL_FUTURE, "2");
}

// ---- sides and lots -------------------------------------------------------------------

void CKBTradeFuturesM::OnBSChanged(const CString& strOld, const CString& strNew)
{
    if (!Changed(strOld, strNew) || !m_pCtrlSpreadBS) return;
    const CString side = m_pCtrlSpreadBS->GetText();
    // The price items follow the typed side, the first month's, and not the opposite one that
    // GetUiBS reports.
    FillPriceItems(side);
    m_pCtrlSpreadBS->SetSubText(GetSideText(side, TRUE));
    Repaint(m_pCtrlSpreadBS);
    Repaint(this);
}

void CKBTradeFuturesM::UpdateBSColors(const CString& strFirst, const CString& strSecond)
{
    const COLORREF one = KBSideColor(static_cast<char>(SideOfCode(strFirst)));
    const COLORREF two = KBSideColor(static_cast<char>(SideOfCode(strSecond)));
    // Every field of the panel takes the first side's color, the single ones too. Just the two
    // kinds of double field have a second part to color, hence the casts.
    for (INT_PTR i = 0; i < m_arrFieldID.GetSize(); ++i) {
        CKBTradeCtrlText* field = FieldAt(i);
        if (!field) continue;
        field->SetColors(::GetSysColor(COLOR_INFOTEXT), one, TRUE);
        if (auto* combo = dynamic_cast<CKBTradeCtrlDoubleTypedCombo*>(field)) combo->SetSubValueColor(two, TRUE);
        else if (auto* text = dynamic_cast<CKBTradeCtrlDoubleText*>(field)) text->SetSubColor(two, TRUE);
    }
}

void CKBTradeFuturesM::OnVolumeChanged(const CString& strOld, const CString& strNew)
{
    if (!Changed(strOld, strNew) || !m_pCtrlSpreadVolume) return;
    // Both legs trade the same number of lots. The second part is a display copy, as UI2Order
    // checks the first part alone.
    m_pCtrlSpreadVolume->SetSubText(strNew);
    Repaint(m_pCtrlSpreadVolume);
}

// ---- product and months --------------------------------------------------------------

const markets::FuturesMonth* CKBTradeFuturesM::FirstMonth() const
{
    const int sel = m_pCtrlSpreadMonth ? m_pCtrlSpreadMonth->GetCurSel() : -1;
    if (sel < 0 || sel >= m_pCtrlSpreadMonth->GetCount()) return nullptr;
    return MonthOfItem(m_pCtrlSpreadMonth->GetItemData(sel));
}

// The item's data, not its place in the list, is the position in m_vecMonths: item 0 of the second
// list carries 1. The pointer goes into m_vecMonths and is invalid once that is refilled.
const markets::FuturesMonth* CKBTradeFuturesM::SecondMonth() const
{
    const int sel = m_pCtrlSpreadMonth ? m_pCtrlSpreadMonth->GetSubCurSel() : -1;
    if (sel < 0 || sel >= m_pCtrlSpreadMonth->GetSubCount()) return nullptr;
    return MonthOfItem(m_pCtrlSpreadMonth->GetSubItemData(sel));
}

void CKBTradeFuturesM::OnProductChanged(const CString& strOld, const CString& strNew)
{
    if (!Changed(strOld, strNew) || !m_pCtrlSpreadProduct) return;
    const markets::FuturesProduct* product = ChosenProduct();
    m_pCtrlSpreadProduct->SetCaption(product ? product->Name() : LoadResString(50253));
    m_pCtrlSpreadProduct->SetSubValueText(m_pCtrlSpreadProduct->GetText());
    // The first list has to be filled before the second, because it reloads m_vecMonths, from
    // which the second takes its items. Without a product both lists are emptied.
    FillFirstMonthList(product ? 1 : 0);
    FillSecondMonthList(product ? 1 : 0);
}

void CKBTradeFuturesM::FillFirstMonthList(int bFill)
{
    if (!m_pCtrlSpreadProduct || !m_pCtrlSpreadMonth) return;
    // The text is read before the reset, since it is what finds the same month again under the new
    // product.
    const CString shown = m_pCtrlSpreadMonth->GetText();
    m_pCtrlSpreadMonth->ResetContent();
    const markets::FuturesProduct* product = ChosenProduct();
    m_vecMonths = bFill && product ? markets::FuturesMonthsOf(product->strCode) : std::vector<markets::FuturesMonth>();
    if (bFill && product) {
        int keep = -1;
        // The last month is left out because no later one could follow it. With months 0, 1 and 2
        // the first list offers 0 and 1, the second 1 and 2. Writing the test as i + 1 also keeps
        // an empty vector from wrapping around below zero.
        for (size_t i = 0; i + 1 < m_vecMonths.size(); ++i) {
            const CString text = m_vecMonths[i].Text();
            m_pCtrlSpreadMonth->AddItem(text, static_cast<DWORD>(i));
            if (m_bKeepMonths && keep < 0 && text.CompareNoCase(shown) == 0) keep = static_cast<int>(i);
        }
        m_pCtrlSpreadMonth->SetCurSel(keep);
    }
    // The second list still holds its earlier items at this point. When a product is chosen,
    // FillSecondMonthList checks the order of the months and builds the key again.
    KeepSecondAfterFirst();
    SetSpreadSymbol();
    Repaint(m_pCtrlSpreadMonth);
    ClearPrice();
}

void CKBTradeFuturesM::FillSecondMonthList(int bFill)
{
    if (!m_pCtrlSpreadProduct || !m_pCtrlSpreadMonth) return;
    const CString shown = m_pCtrlSpreadMonth->GetSubValueText();
    m_pCtrlSpreadMonth->ResetSubContent();
    const int sel = m_pCtrlSpreadProduct->GetCurSel();
    const bool inList = sel >= 0 && sel < m_pCtrlSpreadProduct->GetCount();
    if (bFill && inList) {
        if (ChosenProduct()) {
            int keep = -1;
            // Starts at month 1, as the earliest month cannot be the later leg. That shifts the
            // list by one against m_vecMonths, so the item number returned by AddSubItem is kept
            // for the selection and not i.
            for (size_t i = 1; i < m_vecMonths.size(); ++i) {
                const CString text = m_vecMonths[i].Text(false);
                const int item = m_pCtrlSpreadMonth->AddSubItem(text, static_cast<DWORD>(i));
                if (m_bKeepMonths && keep < 0 && text.CompareNoCase(shown) == 0) keep = item;
            }
            m_pCtrlSpreadMonth->SetSubCurSel(keep);
        } else {
            m_pCtrlSpreadMonth->SetSubCurSel(-1);
        }
    }
    // A month kept in the second list may now lie at or before the first, so it goes through the
    // same steps as a typed change.
    if (inList) OnSecondMonthChanged();
}

void CKBTradeFuturesM::OnMonthChanged(const CString& strOld, const CString& strNew)
{
    if (!Changed(strOld, strNew) || !m_pCtrlSpreadMonth) return;
    // Both parts report under the same field id, so the part being edited tells which month was
    // changed and which one has to give way.
    switch (m_pCtrlSpreadMonth->GetEditPart()) {
    case 0: OnFirstMonthChanged(); break;
    case 1: OnSecondMonthChanged(); break;
    default: break;
    }
}

void CKBTradeFuturesM::OnFirstMonthChanged()
{
    KeepSecondAfterFirst();
    SetSpreadSymbol();
    Repaint(m_pCtrlSpreadMonth);
    ClearPrice();
}

void CKBTradeFuturesM::OnSecondMonthChanged()
{
    KeepFirstBeforeSecond();
    SetSpreadSymbol();
    Repaint(m_pCtrlSpreadMonth);
    ClearPrice();
}

// Returns true when there is nothing to put in order; without a product it also drops both
// selections, so no month outlives its product.
bool CKBTradeFuturesM::NoMonthsWithoutProduct()
{
    if (!m_pCtrlSpreadMonth) return true;
    if (ChosenProduct()) return false;
    m_pCtrlSpreadMonth->SetCurSel(-1);
    m_pCtrlSpreadMonth->SetSubCurSel(-1);
    return true;
}

void CKBTradeFuturesM::KeepSecondAfterFirst()
{
    if (NoMonthsWithoutProduct()) return;
    const int first = m_pCtrlSpreadMonth->GetCurSel();
    if (first < 0) return;
    // Item j of the second list is the product's month j + 1.
    const int second = m_pCtrlSpreadMonth->GetSubCurSel();
    // Compares month positions: with first 2 and second 1, the second stands for month 2, which is
    // not later. It is then set to item 2, month 3, the next one after the first. A second month
    // not yet chosen is filled in the same way.
    if (second >= 0 && second + 1 > first) return;
    m_pCtrlSpreadMonth->SetSubCurSel(first);
}

void CKBTradeFuturesM::KeepFirstBeforeSecond()
{
    if (NoMonthsWithoutProduct()) return;
    const int second = m_pCtrlSpreadMonth->GetSubCurSel();
    if (second < 0) return;
    const int first = m_pCtrlSpreadMonth->GetCurSel();
    // Item numbers can be compared directly: first <= second means month first lies before month
    // second + 1. With first 3 and second 1 (month 2), the first becomes item 1, the month just
    // before.
    if (first >= 0 && first <= second) return;
    m_pCtrlSpreadMonth->SetCurSel(second);
}

int CKBTradeFuturesM::SetSpreadSymbol()
{
    // The panel owns its key, and SetKey deletes the old one. Dropping it first means no key of
    // the previous months is left if a new one cannot be made; a month not chosen goes in as an
    // empty id.
    SetKey(nullptr);
    const markets::FuturesMonth* first = FirstMonth();
    const markets::FuturesMonth* second = SecondMonth();
    CStockKey* key = markets::CreateSpreadKey(first ? first->strID : CString(), second ? second->strID : CString(), 0);
    SetKey(key);
    return key ? 1 : 0;
}

int CKBTradeFuturesM::FocusField(UINT nID)
{
    const int done = PrefillAndActivate(nID);
    // The product's second part is disabled, so typing has to start in the first.
    if (done && nID == IDF_PRODUCT && m_pCtrlSpreadProduct) m_pCtrlSpreadProduct->SetEditPart(0);
    return done;
}

BOOL CKBTradeFuturesM::SelectSpreadMonths(const CString& strFirstID, const CString& strSecondID)
{
    if (!m_pCtrlSpreadProduct || !m_pCtrlSpreadMonth) return FALSE;
    // The product that lists the first leg before the second: without a
    // match on the first leg no product is taken for the order.
    for (int i = 0; i < m_pCtrlSpreadProduct->GetCount() && !strFirstID.IsEmpty(); ++i) {
        const DWORD n = m_pCtrlSpreadProduct->GetItemData(i);
        if (n >= m_vecProducts.size()) continue;
        const std::vector<markets::FuturesMonth> months = markets::FuturesMonthsOf(m_vecProducts[n].strCode);
        const int first = markets::FindFuturesMonth(months, strFirstID);
        const int second = markets::FindFuturesMonth(months, strSecondID);
        // Drops a product that lacks either month, and also one that lists them in reverse: a
        // second leg not found is -1 and so never above first.
        if (first < 0 || second <= first) continue;
        // While this is 0, a refill of the lists does not select the months shown before, which
        // could otherwise get in the way of the order's own.
        m_bKeepMonths = 0;
        m_pCtrlSpreadProduct->SetCurSel(i);
        // Positions in the lists as filled now (the tree may have changed since).
        const int near = markets::FindFuturesMonth(m_vecMonths, strFirstID);
        const int far = markets::FindFuturesMonth(m_vecMonths, strSecondID);
        m_pCtrlSpreadMonth->SetCurSel(near);
        // The second list begins at month 1, so its item is one less than the month's position:
        // near 0 and far 2 select items 0 and 1.
        m_pCtrlSpreadMonth->SetSubCurSel(far - 1);
        m_bKeepMonths = 1;
        if (near >= 0 && far > near) return TRUE;
        break;
    }
    MsgBoxStr(LoadResString(50060), this, MB_OK);
    return FALSE;
}

// ---- the order ------------------------------------------------------------------------

int CKBTradeFuturesM::UI2Order(COrder* pOrder)
{
    if (!OrderHead(pOrder, NX_DEAL_FUTURE_M, "2", NX_TT_FUTURE_M, false)) return 0;
    const NX_BS side = pOrder->eBS;
    markets::SetOrderLegSides(*pOrder, markets::SpreadLegSide(0, side), markets::SpreadLegSide(1, side));
    if (!m_pCtrlSpreadProduct || !m_pCtrlSpreadMonth) return 0;
    if (!ChosenProduct() || m_pCtrlSpreadProduct->GetText().IsEmpty()) return Refuse(49134, IDF_PRODUCT, nullptr, true);
    const markets::FuturesMonth* first = FirstMonth();
    const markets::FuturesMonth* second = SecondMonth();
    if (!first || m_pCtrlSpreadMonth->GetText().IsEmpty() || !second || m_pCtrlSpreadMonth->GetSubValueText().IsEmpty())
        return Refuse(50283, IDF_MONTH, nullptr, true);
    pOrder->strProdID = first->strID;
    pOrder->strProdID2 = second->strID;
    char merged = 0;
    // The merged name is built from both ids and both leg sides, so these have to be on the order
    // already. A result other than 0 is refused at the month field.
    if (pOrder->MergeOptFutID(pOrder->strProdName, merged, NX_DEAL_FUTURE_M, pOrder->strProdID,
                              static_cast<char>(pOrder->varData.dsOptM.eBS1), pOrder->strProdID2,
                              static_cast<char>(pOrder->varData.dsOptM.eBS2)) != 0)
        return Refuse(COrderUtil::OrderCheckErrorString(static_cast<ORDER_CHECK_ERROR>(-2), "", static_cast<NX_TT>(999)),
                      IDF_MONTH, nullptr, true);
    if (!m_pCtrlSpreadVolume) return 0;
    // The check answers with the text of its refusal; an empty text means the lots are accepted.
    const CString lots = markets::FuturesLotsCheck(*pOrder, m_pCtrlSpreadVolume->GetText(), m_pFuturesKey);
    if (!lots.IsEmpty()) return Refuse(lots, IDF_VOLUME, nullptr, true);
    if (!PriceToOrder(pOrder, NX_DEAL_FUTURE_M, false)) return 0;
    if (!CondToOrder(pOrder, true)) return 0;
    pOrder->eOffset = GetUiOffset();
    return 1;
}

int CKBTradeFuturesM::Order2UI_default(COrder* pOrder, int, DWORD dwFlags)
{
    if (!pOrder || !m_pCtrlType || !KBTakesOrder(*pOrder, NX_DEAL_FUTURE_M, m_accounts, false)) return 0;
    // Comes before lots and price, because a change of months empties both. If the months are not
    // found, the rest of the row is left as it was.
    if (!SelectSpreadMonths(pOrder->strProdID, pOrder->strProdID2)) return 0;
    SelectAccount(pOrder->strAccDeal, m_pCtrlAccount);
    m_pCtrlType->SetText("2");
    if (!m_pCtrlSpreadBS) return 0;
    // The typed part is the first month's side, and the order's own side is
    // the second month's: the opposite of the order's side goes there, so
    // that the panel sends the order's side again (the first leg's side
    // serves for an order without a side of its own).
    const int leg1 = pOrder->varData.dsOptM.eBS1;
    char first = static_cast<char>(markets::SpreadLegSide(0, pOrder->eBS));
    if (first != 'B' && first != 'S') first = leg1 == 'B' || leg1 == 'S' ? static_cast<char>(leg1) : 0;
    // An order to sell gives 'B' for the first month, so "b" is typed here and the second part
    // becomes "S", which GetUiBS reads as a sell again. With no side on the order or its first
    // leg, the field keeps its text.
    if (first) m_pCtrlSpreadBS->SetText(first == 'B' ? "b" : "s");
    if (!LotsFromOrder(pOrder) || !PriceFromOrder(pOrder, dwFlags)) return 0;
    // Set after the price, since a changed price runs UpdateCondByPrice, which could replace the
    // order's own condition.
    SelectCond(pOrder->eCond);
    SelectOffset(pOrder->eOffset);
    return 1;
}

// Takes over just the months and the type; account, side, condition and day trade are not set from
// the order.
int CKBTradeFuturesM::Order2UI_ID(COrder* pOrder, int, DWORD)
{
    if (!pOrder || !m_pCtrlType || !KBTakesOrder(*pOrder, NX_DEAL_FUTURE_M, m_accounts, false)) return 0;
    if (!SelectSpreadMonths(pOrder->strProdID, pOrder->strProdID2)) return 0;
    m_pCtrlType->SetText("2");
    return 1;
}
