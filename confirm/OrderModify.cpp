/*
 * An order is turned into a summary on screen, and a typed number of units into a cancel quantity
 * on the order. OnInitDialog runs InitOrderInfo first, because it sets m_nUnit and m_nMax, which
 * OnOK later uses to bound the entry and to convert units back to shares. The static price-line
 * functions hold no state and take their quantity in shares. The order is written only at the end
 * of OnOK, once each check has passed.
 */
#include "confirm/OrderModify.h"

#include "confirm/OrderModifyShared.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "markets/OrderInputCheck.h"
#include "order/StockMgr2.h"
#include "win/MessageMap.h"

#include <climits>

namespace {
using S = COrderModifyShared;
CString Str(UINT id) { return LoadResString(id); }

// Gives 0 when there is no deal manager or it can't fill the parameters, so broker-specific
// branches are then not taken.
int BrokerType()
{
    DealMgrParam p{};
    CDealMgr* deal = DealMgr();
    return deal && deal->GetParam(&p) ? p.nBrokerType : 0;
}

bool IsFutOptDeal(int deal) { return deal == 1 || deal == 2 || deal == 3 || deal == 6; }

// Under hkRule there are just two words: 1 gives the first and every other value the second.
// Without it, a value outside 1 to 3 gives an empty word.
CString PtWord(int pt, bool hkRule)
{
    if (hkRule) return Str(pt == 1 ? 49014 : 49015);
    switch (pt) {
    case 1: return Str(49014);
    case 2: return Str(49015);
    case 3: return Str(49016);
    default: return "";
    }
}

// The general row: the price and its unit word, the quantity, and for futures
// and options the condition and open/close words.
CString PriceRow(const COrder& o, int n, const CString& unit, const CString& cond, const CString& offset)
{
    CString price, priceUnit, text;
    // For eTT 2 both price and priceUnit stay empty, so the row holds the quantity and the words
    // after it, with no price.
    if (o.eTT != 2) {
        if (IsFutOptDeal(o.eType)) {
            price.Format("%.3f", o.fPrice);
            priceUnit = Str(49472);
        } else {
            // Type 4 keeps three decimals, so 1.235 is not rounded to two; the other types in this
            // branch use two. TrimPrice then works on the formatted text.
            price.Format(o.eType == 4 ? "%.3f" : "%.2f", o.fPrice);
            priceUnit = Str(49164);
        }
        price = S::TrimPrice(price);
    }
    if (IsFutOptDeal(o.eType))
        text.Format("%s%s %d%s %s %s", price.GetString(), priceUnit.GetString(), n, unit.GetString(), cond.GetString(),
                    offset.GetString());
    else
        text.Format("%s%s %d%s", price.GetString(), priceUnit.GetString(), n, unit.GetString());
    return text;
}
}  // namespace

COrderModify::COrderModify(COrder* pOrder, CWnd* pParent) : CDialog(IDD, pParent), m_pOrder(pOrder) {}
COrderModify::~COrderModify() = default;

void COrderModify::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MODIFY_TITLE, m_stcTitle);
    DDX_Control(pDX, IDC_MODIFY_SYMBOL, m_stcSymbol);
    DDX_Control(pDX, IDC_MODIFY_PRICE_LINE, m_stcPrice);
    DDX_Control(pDX, IDC_ENTRY_LABEL, m_stcEntry);
    DDX_Control(pDX, IDC_ENTRY, m_editVol);
    DDX_Control(pDX, IDC_MODIFY_SPIN, m_spinVol);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
}

bool COrderModify::IsPreOrder() const { return m_pOrder && (m_pOrder->dwOFT & 0x02); }

// Chooses the wording by whether a price is present, not by price type as PriceText does. The
// tests run from special to general, and eTT 2 must come before the zero-price test because such
// an order is worded the same with or without a price.
CString COrderModify::PriceTextNew(const COrder& o, bool hkRule, const CString& strSymbol, int nVol, int nUnit,
                                   const CString& strUnit, const CString& strCond, const CString& strOffset)
{
    // Integer division drops a part unit: 5500 shares at 1000 per unit show as 5. A unit of zero
    // or less counts as 1, which avoids dividing by zero.
    int n = nVol / (nUnit > 0 ? nUnit : 1);
    CString text;
    if (o.eType == 4 && o.fPrice == 0) {
        text.Format("%s%s%d%s", strSymbol.GetString(), Str(49017).GetString(), n, strUnit.GetString());
    } else if (IsFutOptDeal(o.eType) && o.fPrice == 0) {
        text.Format("%s %d%s %s %s", Str(49017).GetString(), n, strUnit.GetString(), strCond.GetString(),
                    strOffset.GetString());
    } else if (o.eType == 0 && o.eTT == 2) {
        // A fixed-price session order has one price, whatever the record carries.
        text.Format("%s %d%s", Str(49018).GetString(), n, strUnit.GetString());
    } else if (o.eType == 0 && o.fPrice == 0) {
        text.Format("%s %d%s", PtWord(o.ePT, hkRule).GetString(), n, strUnit.GetString());
    } else {
        text = PriceRow(o, n, strUnit, strCond, strOffset);
    }
    return text;
}

// Chooses the wording by ePT. A stock order of kind 1 or 2 that also carries a price shows both
// the price and the word, where PriceTextNew would show the price alone.
CString COrderModify::PriceText(const COrder& o, const CString& strSymbol, int nVol, int nUnit, const CString& strUnit,
                                const CString& strCond, const CString& strOffset)
{
    int n = nVol / (nUnit > 0 ? nUnit : 1);
    CString text;
    if (o.eType == 4 && o.ePT == 4) {
        text.Format("%s%s%d%s", strSymbol.GetString(), Str(49017).GetString(), n, strUnit.GetString());
    } else if (IsFutOptDeal(o.eType) && (o.ePT == 4 || o.ePT == 24)) {
        // Kinds 4 and 24 have their own words and drop any price the order carries.
        text.Format("%s %d%s %s %s", Str(o.ePT == 4 ? 49017 : 49023).GetString(), n, strUnit.GetString(),
                    strCond.GetString(), strOffset.GetString());
    } else if (o.eType == 0 && (o.ePT == 1 || o.ePT == 2) && o.fPrice == 0) {
        text.Format("%s %d%s", PtWord(o.ePT, false).GetString(), n, strUnit.GetString());
    } else if (o.eType == 0 && (o.ePT == 1 || o.ePT == 2)) {
        text.Format("%.2f%s%s %d%s", o.fPrice, Str(49164).GetString(), PtWord(o.ePT, false).GetString(), n,
                    strUnit.GetString());
    } else {
        text = PriceRow(o, n, strUnit, strCond, strOffset);
    }
    return text;
}

// Uses the wording without hkRule, so kind 3 has its own word too. Without an order the text is
// empty.
CString COrderModify::GetPriceTextNew(CString strSymbol, int nVol, int nUnit, CString strUnit, CString strCond,
                                      CString strOffset)
{
    return m_pOrder ? PriceTextNew(*m_pOrder, false, strSymbol, nVol, nUnit, strUnit, strCond, strOffset) : CString();
}

CString COrderModify::GetPriceText(CString strSymbol, int nVol, int nUnit, CString strUnit, CString strCond,
                                   CString strOffset)
{
    return m_pOrder ? PriceText(*m_pOrder, strSymbol, nVol, nUnit, strUnit, strCond, strOffset) : CString();
}

BOOL COrderModify::OnInitDialog()
{
    CDialog::OnInitDialog();
    S::ButtonLook(m_btnOK);
    S::ButtonLook(m_btnCancel);
    // A zero from InitOrderInfo means there is nothing to reduce or no title could be built; the
    // dialog then ends as cancelled before any input is possible.
    if (!m_pOrder || !InitOrderInfo()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if (m_pOrder->eType == 4 && IsPreOrder()) SetDlgItemText(IDC_ORDERNO_LABEL, Str(49370));
    if (IsPreOrder()) LayoutPreOrder();
    MoveSpinBtn(IDC_ENTRY);
    S::OpenOnField(this, m_pOrder->strAccUI, IDC_ENTRY);
    // FALSE tells Windows not to give the focus to the default control, which would undo the focus
    // chosen for the entry field.
    return FALSE;
}

// Fills the dialog from the order and returns 1, or 0 when it should not open. The unit is settled
// first, since the limit, the spin range and the quantity texts are all derived from it.
int COrderModify::InitOrderInfo()
{
    COrder& o = *m_pOrder;
    m_nUnit = o.GetVolUnit();
    if (m_nUnit <= 0) m_nUnit = 1;
    // The subtraction is done in 64 bits. With 10000 ordered, 3000 matched and 2000 cancelled,
    // 5000 remain, and at 1000 per unit m_nMax becomes 5.
    int64_t remaining = int64_t(o.nVol) - o.nVolMatch - o.nVolCancel;
    if (remaining <= 0) return 0;  // nothing left to cancel
    // This is the quantity displayed, not the limit: a pre-order leaves out what was cancelled,
    // any other order shows its full original quantity.
    int shown = IsPreOrder() ? o.nVol - o.nVolCancel : o.nVol;
    m_nMax = static_cast<int>(remaining / m_nUnit);

    if (::IsWindow(m_spinVol.GetSafeHwnd())) {
        m_spinVol.SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(m_editVol.GetSafeHwnd()), 0);
        const long lot = S::SpinLot(o, "COrderModify");
        m_spinVol.SetFormat("%.0f");
        m_spinVol.SetRangeAndDelta(0, m_nMax, lot);
        m_spinVol.SetPos(m_nMax);
    }

    CString unitWords = o.GetVolUnitTypeString(1);
    // A pre-order's quantity is its own, not the matched one's.
    if (IsPreOrder()) SetDlgItemText(IDC_VOL_LABEL, Str(49199));
    S::FormatLabels(this, {IDC_VOL_LABEL, IDC_MATCH_LABEL, IDC_CANCELLED_LABEL, IDC_ENTRY_LABEL}, unitWords);
    // For broker 8, orders other than type 0 show nVolQcurrent less the matched quantity. The
    // label changes to match and the cancelled pair is hidden. The limit in m_nMax is not
    // affected.
    bool effective = BrokerType() == 8 && o.eType != 0;
    if (effective) {
        SetDlgItemText(IDC_VOL_LABEL, Str(49471));
        S::ShowItem(this, IDC_CANCELLED_LABEL, FALSE);
        S::ShowItem(this, IDC_CANCELLED, FALSE);
    }

    CString title;
    COLORREF color = 0;
    if (!S::BuildTitle(S::KIND_MODIFY, o, m_nCreditType, title, color)) return 0;
    S::SetLabelColor(m_stcTitle, color);
    m_stcTitle.RefreshText(title);
    CString symbol = S::SymbolText(S::KIND_MODIFY, o);
    S::SetLabelColor(m_stcSymbol, S::LabelColor());
    m_stcSymbol.RefreshText(symbol);
    S::FitTextWidth(m_stcSymbol);

    CString unitWord = o.GetVolUnitTypeString(0);
    S::SetLabelColor(m_stcPrice, S::LabelColor());
    S::SetLabelColor(m_stcEntry, S::LabelColor());
    m_stcPrice.RefreshText(GetPriceTextNew(symbol, shown, m_nUnit, unitWord, S::CondWord(o.eCond),
                                           S::OffsetWord(o.eOffset)));

    S::ShowStamp(this, o, o.OrderDateTime, IDC_DATE, IDC_TIME, IDC_ORDERNO);
    SetDlgItemText(IDC_VOL, S::QtyText(effective ? o.nVolQcurrent - o.nVolMatch : shown, m_nUnit, unitWord));
    SetDlgItemText(IDC_MATCH, S::QtyText(o.nVolMatch, m_nUnit, unitWord));
    SetDlgItemText(IDC_CANCELLED, S::QtyText(o.nVolCancel, m_nUnit, unitWord));
    return 1;
}

// Hides the matched and cancelled rows and moves the controls below them up by the freed height.
// The height is taken before the rows are hidden, and a height of zero moves nothing.
void COrderModify::LayoutPreOrder()
{
    const int height = S::SpanHeight(this, IDC_MATCH, IDC_CANCELLED);
    for (int id : std::initializer_list<int>{IDC_MATCH, IDC_MATCH_LABEL, IDC_CANCELLED_LABEL, IDC_CANCELLED}) S::ShowItem(this, id, FALSE);
    if (height) S::CloseGap(this, height, {IDC_ENTRY_LABEL, IDC_ENTRY, IDOK, IDCANCEL});
}

void COrderModify::MoveSpinBtn(int nEditId) { S::MoveSpinBtn(this, nEditId, &m_spinVol); }

// The checks go from text to number, then limit, then lot. Each failure returns without EndDialog,
// so the user can correct the entry. m_pOrder needs no null test here because OnInitDialog ends
// the dialog without one.
void COrderModify::OnOK()
{
    COrder& o = *m_pOrder;
    CString text;
    GetDlgItemText(IDC_ENTRY, text);
    text.Trim();
    CString range;
    range.Format(Str(49181), 1.0, static_cast<double>(m_nMax));
    if (text.IsEmpty()) {
        S::FieldMessage(this, Str(49480), IDC_ENTRY);
        return;
    }
    // The entry is read as every order form reads a quantity: "1e2", "0x10",
    // "12abc" or "1,000" are no number of units, and a negative one says so.
    double value = 0;
    const markets::InputCheck check = markets::ReadQuantity(text, 0, &value);
    if (check == markets::INPUT_NEGATIVE) {
        S::FieldMessage(this, markets::QuantityCheckText(check), IDC_ENTRY);
        return;
    }
    // The upper bound is tested while the value is still a double, because converting a double too
    // large for UINT is undefined in C++.
    if (check != markets::INPUT_OK || value > static_cast<double>(UINT_MAX)) {
        S::FieldMessage(this, range, IDC_ENTRY);
        return;
    }
    const UINT n = static_cast<UINT>(value);
    // Zero is refused for every broker: a change of no units is no change.
    if (n == 0) {
        S::FieldMessage(this, Str(49191), IDC_ENTRY);
        return;
    }
    // What remains bounds the entry whether or not the spin is there to hold
    // it: an order smaller than one lot skips the lot test below, and nothing
    // else would keep it from cancelling more than is left.
    if (n < 1 || n > static_cast<UINT>(m_nMax)) {
        S::FieldMessage(this, range, IDC_ENTRY);
        return;
    }
    // Back from units to shares: 3 units of 1000 give 3000. As n is at most m_nMax, the result
    // can't exceed the remaining quantity found by InitOrderInfo, so the later narrowing to 32
    // bits holds it.
    int64_t shares = int64_t(m_nUnit) * n;
    if (o.eType == 5) {
        CDealMgr* deal = DealMgr();
        long lot = deal ? deal->GetLotSize(o.strProdID, nullptr) : 1;
        lot = S::LotOrOne(lot, "COrderModify", o.strProdID);
        // With a lot of 1000 and an order of 5000, cancelling 1500 is refused because 500 is left
        // over. An order of 800 gives 800 / 1000 = 0 and may be cut by any number of units within
        // the limit.
        if (o.nVol / lot > 0 && shares % lot != 0) {
            MsgBoxStr(Str(49197), this, 0);
            return;
        }
    }
    o.nVolUserCancel = static_cast<int32_t>(shares);
    EndDialog(IDOK);
}
