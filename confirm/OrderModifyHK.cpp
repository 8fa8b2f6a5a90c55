/*
 * Runs the life of one change dialog: OnInitDialog takes the symbol into the stock manager's pool,
 * fills the controls from the order and places the spins, the price spin calls back into
 * GetTableValue while the user edits, and OnOK reads the fields back. The pool entry has to exist
 * before the controls are filled, because lot sizes and tick prices are looked up through it. OnOK
 * gathers the new values in locals and assigns them to the order after the last check, so a
 * refused entry leaves the order as it was. OK, cancel, a failed start and the destructor all go
 * through ReleaseKey.
 */
#include "confirm/OrderModifyHK.h"

#include "confirm/OrderModify.h"
#include "confirm/OrderModifyShared.h"
#include "frame/LibEntry.h"
#include "markets/OverseasRules.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"

#include <climits>

namespace {
using S = COrderModifyShared;
CString Str(UINT id) { return LoadResString(id); }
// The largest 32-bit int as a double. Both spins use it with either sign, and OnOK reads these
// limits back to check the quantity entry.
constexpr double kRange = 2147483647.0;
}  // namespace

COrderModifyHK::COrderModifyHK(COrder* pOrder, CWnd* pParent) : CDialog(IDD, pParent), m_pOrder(pOrder) {}

COrderModifyHK::~COrderModifyHK() { ReleaseKey(); }

void COrderModifyHK::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_MODIFY_TITLE, m_stcTitle);
    DDX_Control(pDX, IDC_VOL_ENTRY_LABEL, m_stcVolEntry);
    DDX_Control(pDX, IDC_PRICE_ENTRY_LABEL, m_stcPriceEntry);
    DDX_Control(pDX, IDC_VOL_ENTRY, m_editVol);
    DDX_Control(pDX, IDC_MODIFY_SPIN, m_spinVol);
    DDX_Control(pDX, IDC_PRICE_ENTRY, m_editPrice);
    DDX_Control(pDX, IDC_MODIFY_SPIN2, m_spinPrice);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
}

// Tests one bit, so other flags may be set in dwOFT as well; without an order the answer is false.
bool COrderModifyHK::IsPreOrder() const { return m_pOrder && (m_pOrder->dwOFT & 0x02); }

// Gives back the pool entry at most once: the flag is cleared before the call, so the destructor
// can run this again after OnOK or OnCancel without a second delete. While the flag is set the
// order must still be alive, since its symbol names the entry.
void COrderModifyHK::ReleaseKey()
{
    if (!m_bPooled) return;
    m_bPooled = false;
    if (CStockMgr2* mgr = StockMgr()) mgr->DelPoolStockKey(m_pOrder->strProdID);
}

CString COrderModifyHK::GetPriceTextNew(CString strSymbol, int nVol, int nUnit, CString strUnit, CString strCond,
                                        CString strOffset)
{
    return m_pOrder ? COrderModify::PriceTextNew(*m_pOrder, true, strSymbol, nVol, nUnit, strUnit, strCond, strOffset)
                    : CString();
}

CString COrderModifyHK::GetPriceText(CString strSymbol, int nVol, int nUnit, CString strUnit, CString strCond,
                                     CString strOffset)
{
    return m_pOrder ? COrderModify::PriceText(*m_pOrder, strSymbol, nVol, nUnit, strUnit, strCond, strOffset)
                    : CString();
}

// Works in whole price units: the value is scaled by the symbol's decimal base, moved tick by tick
// and scaled back. A step count of zero or less counts as one, so only direction 0 asks for the
// nearest price. Direction -1 with 3 steps calls FindLowerPrice1 three times, each from the price
// just found, so the tick size may change on the way. Without a pooled key the result is 0.
double COrderModifyHK::GetTableValue(int nDirection, int nSteps, unsigned long, double value)
{
    CStockMgr2* mgr = StockMgr();
    CStockKey* key = mgr && m_pOrder ? mgr->GetPoolStockKey(m_pOrder->strProdID) : nullptr;
    if (!key) return 0.0;
    long base = CStockMgr2::GetDecimalBase(key, 0);
    if (base <= 0) base = 1;
    // The 0.1 absorbs binary rounding before the cast cuts the fraction: with base 100, 12.34 may
    // come out as 1233.9999 and would otherwise become 1233 instead of 1234.
    long p = static_cast<long>(base * value + 0.1);
    int count = nDirection * (nSteps > 0 ? nSteps : 1);
    if (nDirection == 0) count = 0;
    if (count > 0)
        for (int i = 0; i < count; ++i) p = key->FindUpperPrice1(p);
    else if (count < 0)
        for (int i = 0; i < -count; ++i) p = key->FindLowerPrice1(p);
    else
        p = CStockMgr2::FindNearestPrice(p, key);
    return static_cast<double>(p) / base;
}

int COrderModifyHK::GetTableIndex(double) { return 0; }
int COrderModifyHK::GetTableDecimals(unsigned long) { return m_pOrder ? PriceDecimals() : -1; }

// The market's decimals of the order, by the rule every overseas face follows.
int COrderModifyHK::PriceDecimals() const { return markets::OverseasOrderPriceDecimals(*m_pOrder); }

BOOL COrderModifyHK::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches the control members; nothing below may
    // touch them earlier.
    CDialog::OnInitDialog();
    S::ButtonLook(m_btnOK);
    S::ButtonLook(m_btnCancel);
    // Only a nonzero result sets the flag, so ReleaseKey deletes just what was added here. This
    // comes before InitOrderInfo because its lot size lookup reads the pooled key.
    if (m_pOrder && StockMgr()) m_bPooled = StockMgr()->AddPoolStockKey(m_pOrder->strProdID, 0) != 0;
    if (!m_pOrder || !InitOrderInfo()) {
        ReleaseKey();
        EndDialog(IDCANCEL);
        return TRUE;
    }
    if (m_pOrder->eType == 4 && IsPreOrder()) SetDlgItemText(IDC_ORDERNO_LABEL, Str(49370));
    // The rows are moved before the spins are placed. MoveSpinBtn takes the position of the edit
    // as it stands, and LayoutPreOrder does not move the spins, so the reverse order would leave
    // them beside the old rows.
    if (IsPreOrder()) LayoutPreOrder();
    MoveSpinBtn(IDC_VOL_ENTRY);
    MoveSpinBtn2(IDC_PRICE_ENTRY);
    S::OpenOnField(this, m_pOrder->strAccUI, IDC_VOL_ENTRY);
    // FALSE tells the framework that the focus was already set, here by OpenOnField; TRUE would
    // move it to the first control.
    return FALSE;
}

int COrderModifyHK::InitOrderInfo()
{
    COrder& o = *m_pOrder;
    m_nUnit = o.GetVolUnit();
    // The unit later divides the filled quantity and multiplies the entry, so it must be at least
    // 1.
    if (m_nUnit <= 0) m_nUnit = 1;
    m_spinVol.SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(m_editVol.GetSafeHwnd()), 0);
    m_spinPrice.SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(m_editPrice.GetSafeHwnd()), 0);

    if (::IsWindow(m_spinVol.GetSafeHwnd())) {
        const long lot = S::SpinLot(o, "COrderModifyHK");
        m_spinVol.SetFormat("%.0f");
        m_spinVol.SetRangeAndDelta(-kRange, kRange, lot);
        m_spinVol.SetPos(o.nVol, TRUE);
    }
    // The price before the change and the new price read in the market's own
    // decimals, side by side.
    CString priceFormat;
    // The doubled percent sign survives the first formatting: 3 decimals give "%.3f", which then
    // formats both the old price and the spin.
    priceFormat.Format("%%.%df", PriceDecimals());
    if (::IsWindow(m_spinPrice.GetSafeHwnd())) {
        m_spinPrice.SetFormat(priceFormat);
        m_spinPrice.SetTableProvider(this);
        m_spinPrice.SetRangeAndDelta(-kRange, kRange, 1);
        m_spinPrice.SetPos(o.fPrice, TRUE);
    }

    CString unitWords = o.GetVolUnitTypeString(1);
    S::FormatLabels(this, {IDC_VOL_LABEL, IDC_MATCH_LABEL, IDC_VOL_ENTRY_LABEL, IDC_PRICE_ENTRY_LABEL}, unitWords);

    CString title;
    COLORREF color = 0;
    if (!S::BuildTitle(S::KIND_HK, o, m_nCreditType, title, color)) return 0;
    S::SetLabelColor(m_stcTitle, color);
    m_stcTitle.RefreshText(title + " " + S::SymbolText(S::KIND_HK, o));
    S::SetLabelColor(m_stcVolEntry, S::LabelColor());
    S::SetLabelColor(m_stcPriceEntry, S::LabelColor());

    CString unitWord = o.GetVolUnitTypeString(0);
    S::ShowStamp(this, o, o.OrderDateTime, IDC_DATE, IDC_TIME, IDC_ORDERNO);
    SetDlgItemText(IDC_VOL, S::QtyText(o.nVol, 1, unitWord));
    SetDlgItemText(IDC_MATCH, S::QtyText(o.nVolMatch, m_nUnit, unitWord));
    if (o.eOT == 10) {
        // An order without a price: no price row and no price entry.
        SetDlgItemText(IDC_OLD_PRICE, "");
        SetDlgItemText(IDC_PRICE_ENTRY, "");
        GetDlgItem(IDC_OLD_PRICE)->EnableWindow(FALSE);
        m_editPrice.EnableWindow(FALSE);
        m_spinPrice.EnableWindow(FALSE);
    } else {
        CString price;
        price.Format(priceFormat, o.fPrice);
        SetDlgItemText(IDC_OLD_PRICE, price);
    }
    return 1;
}

// Hides the old price row of a pre-order and pulls the controls below it up by the height of that
// row. A height of 0 means that a control of the row was not found or is empty, and the layout
// then keeps its size.
void COrderModifyHK::LayoutPreOrder()
{
    const int height = S::SpanHeight(this, IDC_OLD_PRICE_LABEL, IDC_OLD_PRICE);
    S::ShowItem(this, IDC_OLD_PRICE_LABEL, FALSE);
    S::ShowItem(this, IDC_OLD_PRICE, FALSE);
    if (height)
        S::CloseGap(this, height, {IDC_OLD_PRICE_LABEL, IDC_OLD_PRICE, IDC_PRICE_ENTRY_LABEL, IDC_VOL_ENTRY_LABEL,
                                   IDC_VOL_ENTRY, IDC_PRICE_ENTRY, IDOK, IDCANCEL});
}

void COrderModifyHK::MoveSpinBtn(int nEditId) { S::MoveSpinBtn(this, nEditId, &m_spinVol); }
void COrderModifyHK::MoveSpinBtn2(int nEditId) { S::MoveSpinBtn(this, nEditId, &m_spinPrice); }

// Each failed check returns with the dialog still open. The order pointer needs no test here,
// because OnInitDialog ends the dialog when it is null.
void COrderModifyHK::OnOK()
{
    COrder& o = *m_pOrder;
    CStockMgr2* mgr = StockMgr();
    int64_t newVol = o.nVolUserCancel;
    double newPrice = o.fPrice;
    int newDP = o.nDP;

    if (::IsWindow(m_spinVol.GetSafeHwnd())) {
        CString text;
        GetDlgItemText(IDC_VOL_ENTRY, text);
        text.Trim();
        // The entry is the order's new total: an empty or zero total is no change.
        if (text.IsEmpty()) {
            S::FieldMessage(this, Str(59190), IDC_VOL_ENTRY);
            return;
        }
        BOOL number = FALSE;
        int n = static_cast<int>(GetDlgItemInt(IDC_VOL_ENTRY, &number, TRUE));
        double lo = 0, hi = 0, step = 0;
        m_spinVol.GetRangeAndDelta(lo, hi, step);
        if (!number || n < lo || n > hi) {
            CString range;
            range.Format(Str(49181), lo, hi);
            S::FieldMessage(this, range, IDC_VOL_ENTRY);
            return;
        }
        if (n == 0) {
            S::FieldMessage(this, Str(59191), IDC_VOL_ENTRY);
            return;
        }
        long lot = 1;
        int minOnly = 0;
        if (mgr) mgr->GetProdLotSize(mgr->GetPoolStockKey(o.strProdID), lot, minOnly, o.strProdID);
        lot = S::LotOrOne(lot, "COrderModifyHK", o.strProdID);
        // An odd lot is a question, not a refusal: with a lot of 100 an entry of 250 leaves 50,
        // and the user may still go on. LotOrOne has made the lot positive, so the remainder never
        // divides by zero.
        if (n % lot != 0) {
            CString ask;
            ask.Format(Str(49950), static_cast<int>(lot));
            if (MessageBox(ask, nullptr, MB_YESNO) != IDYES) return;
        }
        // Multiplied in 64 bits so that the INT_MAX test below sees the true product: unit 1000
        // and entry 3000000 give 3000000000, which an int cannot hold.
        newVol = int64_t(m_nUnit) * n;
        // The new total may equal the filled quantity but not go below it: with unit 100 and 300
        // filled, an entry of 3 passes and 2 is refused.
        if (newVol < o.nVolMatch) {
            MessageBox(Str(49460), nullptr, MB_OK);
            return;
        }
        if (newVol > INT_MAX) {
            CString range;
            range.Format(Str(49181), lo, hi);
            S::FieldMessage(this, range, IDC_VOL_ENTRY);
            return;
        }
    }
    if (::IsWindow(m_spinPrice.GetSafeHwnd())) {
        CString typed;
        GetDlgItemText(IDC_PRICE_ENTRY, typed);
        if (!typed.Trim().IsEmpty() && !S::CheckPriceInput(this, typed, o.eType)) {
            S::FocusField(this, IDC_PRICE_ENTRY);
            return;
        }
        double p = m_editPrice.GetValue();
        // CheckPriceInput does not refuse zero here by itself; this test does, except for order
        // kind 10, whose price entry was disabled in InitOrderInfo.
        if (p <= 0 && o.eOT != 10) {
            MsgBoxStr(Str(49136), this, 0);
            return;
        }
        newPrice = p;
        // The order rules are tried on a copy that carries the new price and quantity, so
        // answering No leaves the caller's order unchanged. If no new quantity was read and
        // nVolUserCancel is zero, the copy keeps the order's present one.
        COrder copy(o);
        copy.fPrice = p;
        copy.nVol = static_cast<int32_t>(newVol > 0 ? newVol : o.nVol);
        copy.dVol = copy.nVol;
        CStockKey* key = mgr ? mgr->GetPoolStockKey(o.strProdID) : nullptr;
        if (copy.IsValid(key, nullptr, static_cast<AUTH_OPTION>(8)) != 1) {
            // No is the default button, so pressing Enter does not accept a change the rules
            // rejected. Going on despite them sets nDP to -1 in the order.
            if (MsgBoxStr(Str(49490), this, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
            newDP = -1;
        }
    }
    // The old price must be saved before fPrice is overwritten: a change from 50 to 52 leaves 50
    // in fPriceRT and 52 in fPrice.
    o.fPriceRT = o.fPrice;
    o.nVolUserCancel = static_cast<int32_t>(newVol);
    o.fPrice = newPrice;
    o.nDP = newDP;
    ReleaseKey();
    EndDialog(IDOK);
}

void COrderModifyHK::OnCancel()
{
    ReleaseKey();
    CDialog::OnCancel();
}
