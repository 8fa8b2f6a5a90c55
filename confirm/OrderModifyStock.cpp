/*
 * Lets the user either cancel part of a stock order or give it a new price, in the mode held by
 * m_nModifyType. OnInitDialog builds the summary first, because InitInfo settles the unit m_nUnit
 * by which later quantities are divided, then the inputs, then the caption and size. The base
 * class orders those steps and calls back into the overrides here. OK goes through CheckModeData
 * to the check of the active mode, which writes the order's change fields only after everything
 * typed has been accepted.
 */
#include "confirm/OrderModifyStock.h"

#include "common/SpinTable.h"
#include "common/StockWarning.h"
#include "common/TradeSymbolUtil.h"
#include "common/TradeUtility.h"
#include "common/VxtPricePicker2.h"
#include "common/VxtVolPicker.h"
#include "confirm/OrderModifyShared.h"
#include "frame/DealMgr.h"
#include "frame/DealRecords.h"
#include "frame/LibEntry.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "vxutil/VxLogMgr.h"
#include "win/MessageMap.h"

#include <cstring>

namespace {
using S = COrderModifyShared;
CString Str(UINT id) { return LoadResString(id); }

std::vector<Field> Fields(std::initializer_list<int> ids)
{
    std::vector<Field> out;
    for (int id : ids) out.push_back(static_cast<Field>(id));
    return out;
}

// What a price change would write, kept until every check has passed.
struct PriceChange {
    NX_PT pt = NX_PT_LIMIT;
    double price = 0.0;
    int32_t vol = 0;
    bool withCond = false;
    NX_COND cond = NX_COND_ROD;
};
}  // namespace

int COrderModifyStock::m_nModifyType = 0;

BEGIN_MESSAGE_MAP(COrderModifyStock, COrderModifyTwBase)
    ON_COMMAND_RANGE(746, 750, OnRadioPriceType)
    ON_COMMAND_RANGE(743, 744, OnRadioModifyType)
    ON_MESSAGE(WM_USER + 100, OnQDSDataNotify)
END_MESSAGE_MAP()

COrderModifyStock::COrderModifyStock(COrder* pOrder, CWnd* pParent)
    : COrderModifyTwBase(IDD, pOrder, pParent, S::KIND_STOCK, NX_DEAL_STOCK, m_nModifyType,
                         {IDC_MODE_VOL, IDC_MODE_PRICE, IDC_DATE, IDC_TIME, IDC_ORDERNO, IDC_CANCEL_VOL, IDC_PT_PRICE})
{
    // An emerging-board order below one lot is an odd-lot order.
    if (m_pOrder && m_pOrder->eType == 5) {
        CDealMgr* deal = DealMgr();
        long lot = S::LotOrOne(deal ? deal->GetLotSize(m_pOrder->strProdID, nullptr) : 1, "COrderModifyStock",
                               m_pOrder->strProdID);
        // Whole lots by integer division: with a lot of 1000, a volume of 300 gives 0 and so eETT
        // 1, while 2000 gives 2 and eETT 0. LotOrOne keeps the divisor at 1 or more. This goes
        // into the caller's order as soon as the dialog object is built, not at OK.
        m_pOrder->eETT = static_cast<NX_ETT>(m_pOrder->nVol / lot < 1 ? 1 : 0);
    }
}

COrderModifyStock::~COrderModifyStock() = default;

void COrderModifyStock::DoDataExchange(CDataExchange* pDX)
{
    COrderModifyTwBase::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_PRICE_LABEL, m_stcPriceLabel);
    DDX_Control(pDX, IDC_OLD_PRICE, m_stcOldPrice);
    DDX_Control(pDX, IDC_NEW_PRICE_LABEL, m_stcNewPriceLabel);
    DDX_Control(pDX, IDC_COND_LABEL, m_stcCondLabel);
    DDX_Control(pDX, IDC_CANCEL_LABEL, m_stcCancelLabel);
    DDX_Control(pDX, IDC_PRICE_VOL, m_editPriceVol);
    DDX_Control(pDX, IDC_MODIFY_SPIN3, m_spinPriceVol);
    // The index doubles as the price type: CheckPriceDataValid casts 1 to 4 straight to NX_PT, so
    // the ids must stay consecutive and in this order.
    for (int i = 0; i < 5; ++i) DDX_Control(pDX, IDC_PT_PRICE + i, m_btnPT[i]);
}

bool COrderModifyStock::IsFixedPrice() const { return m_pOrder && m_pOrder->eTT == NX_TT_FIXED; }

bool COrderModifyStock::IsSimTrading() const
{
    CDealMgr* deal = DealMgr();
    return deal && deal->IsTradeSimType(0) == 0;
}

BOOL COrderModifyStock::FillData(CVxtPicker* pPicker)
{
    // The picker's real class decides what it is filled with, and a class that is neither of the
    // two gets FALSE. Orders with eTT 1 or 11 read their prices from a separate set of quote
    // fields.
    if (auto* price = dynamic_cast<CVxtPricePicker2*>(pPicker)) {
        if (m_pOrder && (m_pOrder->eTT == 1 || m_pOrder->eTT == 11))
            return CTradeUtility::FillPriceData(price, m_pStockKey, Fields({827, 828, 829, 830, 831}),
                                                Fields({832, 833, 834, 835, 836}), Fields({837, 838, 839, 840, 841}),
                                                Fields({842, 843, 844, 845, 846}),
                                                Fields({853, 854, 228, 850, 174, 175, 48}));
        return CTradeUtility::FillPriceData(price, m_pStockKey, Fields({17, 18, 19, 20, 21}),
                                            Fields({22, 23, 24, 25, 26}), Fields({27, 28, 29, 30, 31}),
                                            Fields({32, 33, 34, 35, 36}), Fields({10, 11, 48, 6, 174, 175}));
    }
    if (dynamic_cast<CVxtVolPicker*>(pPicker)) return FillVolPicker(pPicker);
    return FALSE;
}

BOOL COrderModifyStock::OnInitDialog()
{
    CDialog::OnInitDialog();
    S::ButtonLook(m_btnOK);
    S::ButtonLook(m_btnCancel);
    S::SetLabelColor(m_stcPriceLabel, S::LabelColor());
    S::SetLabelColor(m_stcCancelLabel, S::LabelColor());
    S::SetLabelColor(m_stcCondLabel, S::LabelColor());
    S::SetLabelColor(m_stcOldPrice, S::LabelColor());
    S::SetLabelColor(m_stcNewPriceLabel, RGB(255, 0, 0));
    if (m_pOrder && (m_pOrder->eTT == 1 || m_pOrder->eTT == 11 || m_pOrder->eTT == 9))
        SetDlgItemText(IDC_CANCEL_LABEL, Str(50176));
    for (auto& b : m_btnPT) S::ButtonLook(b);
    S::ButtonLook(m_btnModeVol);
    S::ButtonLook(m_btnModePrice);
    // Without an order, or when the summary can't be built (a deal type other than 0 or 5, no
    // instrument key), the dialog ends as cancelled before any input is set up.
    if (!m_pOrder || !InitDataInfo()) {
        EndDialog(IDCANCEL);
        return TRUE;
    }
    InitInputs();
    // Comes after InitInputs, whose InitPT runs SetPriceByKind, so that the entry opens empty
    // whatever that put there. The text is blanked too, because ReadLimitPrice judges the text and
    // refuses an empty one.
    m_ctrlSelP.SetValue(0.0);
    m_ctrlSelP.SetValueText("");
    OpenDone();
    ChangeDlgSizeAndButtonPosition();
    // ChangeUILayout has already placed the focus; TRUE would let Windows move it to the default
    // control.
    return FALSE;
}

int COrderModifyStock::InitDataInfo()
{
    CString price;
    // Must come first: it runs InitInfo, which sets the m_nUnit that the quantity texts below
    // depend on.
    if (!InitSummary(price)) return 0;
    COrder& o = *m_pOrder;

    bool priceMode = m_nModifyType != 1;
    bool onlyCurrent = o.dwOFT == 2;
    CString word = o.GetVolUnitTypeString(0);
    // Not yet divided by the unit: 10000 ordered, 2000 cancelled and 3000 filled leave 5000, which
    // QtyText shows as 5 when the unit is 1000.
    int open = o.nVol - o.nVolCancel - o.nVolMatch;
    // The fixed-price session trades at the close alone: nothing of its order
    // is open to a price change.
    const int repriceable = IsFixedPrice() ? 0 : open;
    auto label = [&](int id, UINT strId) {
        CString text;
        text.Format(Str(strId), word.GetString());
        SetDlgItemText(id, text);
    };
    label(IDC_VOL_LABEL, priceMode ? 50172 : (onlyCurrent ? 50195 : 50194));
    label(IDC_MATCH_LABEL, priceMode ? 50173 : 50196);
    label(IDC_CANCELLED_LABEL, priceMode ? 50174 : 50197);
    label(IDC_OPEN_LABEL, 50198);
    // Under "原委託" stands what was ordered, so that the price mode's rows add
    // up; what is left shows as the current order in the quantity mode only.
    SetDlgItemText(IDC_VOL, S::QtyText(onlyCurrent && !priceMode ? open : o.nVol, m_nUnit, word));
    SetDlgItemText(IDC_MATCH, S::QtyText(o.nVolMatch, m_nUnit, word));
    SetDlgItemText(IDC_CANCELLED, S::QtyText(o.nVolCancel, m_nUnit, word));
    SetDlgItemText(IDC_OPEN, S::QtyText(repriceable, m_nUnit, word));
    SetDlgItemText(IDC_REST, S::QtyText(repriceable, m_nUnit, word));
    SetDlgItemText(IDC_REST_UNIT, word);
    // In quantity mode with dwOFT 2 the first row already shows what is left, so the filled and
    // cancelled rows would not add up with it and are hidden.
    bool rows = !(m_nModifyType == 1 && onlyCurrent);
    for (int id : std::initializer_list<int>{IDC_MATCH_LABEL, IDC_MATCH, IDC_CANCELLED_LABEL, IDC_CANCELLED}) S::ShowItem(this, id, rows);
    for (int id : std::initializer_list<int>{IDC_OPEN_LABEL, IDC_OPEN}) S::ShowItem(this, id, priceMode);
    return 1;
}

int COrderModifyStock::InitInfo(CString& strPrice)
{
    COrder& o = *m_pOrder;
    if (o.eType != 0 && o.eType != 5) return 0;
    m_nUnit = o.GetVolUnit();
    // The unit is a divisor here, in InitVolSpin and in the quantity texts, so it must never be 0.
    if (m_nUnit <= 0) m_nUnit = 1;
    int remaining = (o.dwOFT & 0x02) ? o.nVol - o.nVolCancel : o.nVol - o.nVolCancel - o.nVolMatch;
    static const UINT kPtWords[] = {0, 49014, 49015, 49016, 49017};
    if (o.eTT == 2) {
        strPrice = Str(49018);
    } else if (o.fPrice == 0 && o.ePT >= 1 && o.ePT <= 4) {
        // An order without a price shows the word for its price type. The range test keeps the
        // index inside the table, whose entry 0 is only a filler.
        strPrice = Str(kPtWords[o.ePT]);
    } else {
        CString number;
        number.Format("%.3f", o.fPrice);
        strPrice = S::TrimPrice(number) + Str(49164);
    }
    m_stcOldPrice.RefreshText(strPrice);
    CString line;
    line.Format("%s %d%s", strPrice.GetString(), remaining / m_nUnit, o.GetVolUnitTypeString(0).GetString());
    if (IsSimTrading()) line += " " + S::CondWord(o.eCond);
    S::SetLabelColor(m_stcPrice, S::LabelColor());
    m_stcPrice.RefreshText(line);
    return 1;
}

int COrderModifyStock::ChangeStockey()
{
    COrder& o = *m_pOrder;
    if (o.eType != 0 && o.eType != 5) return 0;
    return OpenStockKey({o.strProdID});
}

// Gives both spins the same range in whole units and starts them at the top, so the dialog
// proposes to cancel all that is open. With 5500 open and a unit of 1000 the maximum is 5, and the
// remaining 500 can't be entered. CheckPriceDataValid reads both ranges back later.
void COrderModifyStock::InitVolSpin()
{
    COrder& o = *m_pOrder;
    int max = (o.nVol - o.nVolCancel - o.nVolMatch) / m_nUnit;
    m_spinCancel.SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(m_editCancel.GetSafeHwnd()), 0);
    m_spinPriceVol.SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(m_editPriceVol.GetSafeHwnd()), 0);
    for (CNumSpinCtrl* spin : {&m_spinCancel, &m_spinPriceVol}) {
        if (!::IsWindow(spin->GetSafeHwnd())) continue;
        spin->SetFormat("%.0f");
        spin->SetRangeAndDelta(0, max, 1);
        spin->SetPos(max);
    }
    MoveSpinBtn(IDC_CANCEL_VOL, m_spinCancel);
}

// Starts from the order's own price type. OnPrice also selects a condition, so the condition list
// must be filled before this runs; InitInputs keeps that order.
void COrderModifyStock::InitPT()
{
    if (m_pOrder->ePT == NX_PT_LIMIT) OnPrice();
    else OnPriceMarket(m_pOrder->ePT);
}

void COrderModifyStock::ChangeUILayout()
{
    bool price = m_nModifyType != 1;
    // A fixed-price order shows its price ("定價") and offers no new one: no
    // entry, and no OK to send a change; Cancel closes the dialog.
    const bool newPrice = price && !IsFixedPrice();
    for (int id : std::initializer_list<int>{IDC_PRICE_LABEL, IDC_OLD_PRICE}) S::ShowItem(this, id, price);
    for (int id : std::initializer_list<int>{IDC_NEW_PRICE_LABEL, IDC_SEL_PRICE}) S::ShowItem(this, id, newPrice);
    S::ShowItem(this, IDC_PT_PRICE, newPrice && IsSimTrading());
    // Hidden in both modes but not idle: CheckPriceDataValid still reads the check marks of the
    // price type buttons and the text of IDC_PRICE_VOL.
    for (int id : std::initializer_list<int>{IDC_PT_UP, IDC_PT_DOWN, IDC_PT_FLAT, IDC_PT_MARKET, IDC_COND_LABEL, IDC_MODIFY_COND, IDC_REST_LABEL,
                   IDC_REST, IDC_REST_WORD, IDC_REST_UNIT, IDC_PRICE_VOL, IDC_MODIFY_SPIN3})
        S::ShowItem(this, id, FALSE);
    for (int id : std::initializer_list<int>{IDC_CANCEL_LABEL, IDC_CANCEL_VOL, IDC_MODIFY_SPIN2}) S::ShowItem(this, id, !price);
    m_btnOK.EnableWindow(!price || newPrice);
    if (price && !newPrice) {
        m_btnCancel.SetFocus();
    } else if (price) {
        if (CNumEdit2* edit = m_ctrlSelP.GetEdit(); edit && edit->GetSafeHwnd()) edit->SetFocus();
        else m_ctrlSelP.SetFocus();
    } else {
        S::FocusField(this, IDC_CANCEL_VOL);
    }
}

// Fits the dialog to its contents, up to the right edge of IDC_REST_UNIT and 30 pixels below
// Cancel. IDC_REST_UNIT is hidden by now, but a hidden window keeps its rectangle and can still
// mark the edge.
void COrderModifyStock::ChangeDlgSizeAndButtonPosition()
{
    CWnd* right = GetDlgItem(IDC_REST_UNIT);
    CWnd* cancel = GetDlgItem(IDCANCEL);
    if (!right || !cancel) return;
    CRect rcRight, rcCancel, rcWnd, rcClient;
    right->GetWindowRect(&rcRight);
    ScreenToClient(&rcRight);
    cancel->GetWindowRect(&rcCancel);
    ScreenToClient(&rcCancel);
    GetWindowRect(&rcWnd);
    GetClientRect(&rcClient);
    // SetWindowPos takes the outer size, so the frame is added back: a window 406 wide with a
    // client area of 400 adds 6.
    int extraW = rcWnd.Width() - rcClient.Width(), extraH = rcWnd.Height() - rcClient.Height();
    SetWindowPos(&CWnd::wndTop, 0, 0, rcRight.right + extraW, rcCancel.bottom + 30 + extraH, SWP_NOMOVE);
}

void COrderModifyStock::SetCheckedPT(int nId)
{
    for (int i = 0; i < 5; ++i) m_btnPT[i].SetChecked(IDC_PT_PRICE + i == nId);
}

void COrderModifyStock::OnPrice()
{
    SetCheckedPT(IDC_PT_PRICE);
    SetPriceByKind(m_pOrder->eTT, NX_PT_LIMIT, m_pOrder->eBS, static_cast<NX_BS>('N'));
    if (SelectedCond() != NX_COND_ROD) CondSelect(NX_COND_ROD);
}

void COrderModifyStock::OnPriceMarket(NX_PT ePT)
{
    // Types 1 to 4 map to ids 747 to 750, so type 2 checks 748. Another value leaves the check
    // marks as they are.
    if (ePT >= 1 && ePT <= 4) SetCheckedPT(IDC_PT_PRICE + static_cast<int>(ePT));
    SetPriceByKind(m_pOrder->eTT, ePT, m_pOrder->eBS, static_cast<NX_BS>('N'));
}

void COrderModifyStock::OnRadioPriceType(UINT nId)
{
    if (nId == IDC_PT_PRICE) OnPrice();
}

void COrderModifyStock::OnRadioModifyType(UINT) {}

LRESULT COrderModifyStock::OnQDSDataNotify(WPARAM wParam, LPARAM lParam)
{
    // Only a notice about the dialog's own symbol changes what it shows.
    if (m_pOrder && m_pOrder->eType != NX_DEAL_OPTION_M) S::RefreshOnNotice(m_pStockKey, wParam, lParam);
    return 1;
}

void COrderModifyStock::OnOK()
{
    // Enter triggers OnOK from an edit field too; in the price mode's quantity field it moves on
    // to the price entry instead of ending the dialog.
    CWnd* focus = CWnd::GetFocus();
    if (focus && focus->GetSafeHwnd() == m_editPriceVol.GetSafeHwnd()) {
        m_ctrlSelP.SetFocus();
        return;
    }
    if (CheckModeData()) EndDialog(IDOK);
}

// Returns the string id of the refusal, or 0 when the price may go on. A negative price with eType
// 0 passes here and is left to the market check that ReadLimitPrice runs afterwards.
UINT COrderModifyStock::PriceRefusal(double dPrice) const
{
    if (dPrice == 0) return 49206;
    if (dPrice == m_pOrder->fPrice) return 49497;
    if (m_pOrder->eType != 0 && dPrice <= 0) return 49499;
    return 0;
}

int COrderModifyStock::CheckVolDataValid()
{
    double lo = 0, hi = 0, step = 0;
    m_spinCancel.GetRangeAndDelta(lo, hi, step);
    CString range;
    range.Format(Str(49181), 1.0, hi);
    UINT n = 0;
    if (!S::ReadCancelUnits(this, IDC_CANCEL_VOL, m_spinCancel, range, &n)) return 0;
    // The order holds the full quantity, so 3 units of 1000 become 3000. Since n has passed the
    // spin's range, the product can't exceed the open quantity and fits the 32-bit field.
    m_pOrder->nVolUserCancel = static_cast<int32_t>(int64_t(m_nUnit) * n);
    return 1;
}

// Collects the change in a local PriceChange, so that each early return leaves the order
// untouched.
int COrderModifyStock::CheckPriceDataValid()
{
    if (IsFixedPrice()) return 0;  // its price is the session's close: nothing to change
    COrder& o = *m_pOrder;
    PriceChange c;
    int checked = -1;
    for (int i = 1; i < 5; ++i)
        if (m_btnPT[i].GetChecked()) checked = i;
    // Buttons 1 to 4 are price types without a figure of their own: the entry is not read and the
    // price is stored as 0. With none of them checked the change is a limit price.
    if (checked > 0) {
        c.pt = static_cast<NX_PT>(checked);
        c.price = 0.0;
    } else {
        c.pt = NX_PT_LIMIT;
        if (!ReadCheckedLimitPrice(c.price, 18, false)) return 0;

        BOOL number = FALSE;
        UINT n = GetDlgItemInt(IDC_PRICE_VOL, &number, FALSE);
        double lo = 0, hi = 0, step = 0;
        m_spinCancel.GetRangeAndDelta(lo, hi, step);
        if (::IsWindow(m_spinCancel.GetSafeHwnd()) && (n < lo || n > hi)) {
            CString range;
            range.Format(Str(49181), 1.0, hi);
            S::FieldMessage(this, range, IDC_PRICE_VOL);
            return 0;
        }
        double lo2 = 0, hi2 = 0;
        m_spinPriceVol.GetRangeAndDelta(lo2, hi2, step);
        // An empty field or one that is no number reads as 0, which passes the range test because
        // the range starts at 0, and then means the maximum: with 5 units of 1000 it gives 5000,
        // while 3 gives 3000.
        c.vol = static_cast<int32_t>(int64_t(m_nUnit) * (number && n != 0 ? n : static_cast<UINT>(hi2)));
    }
    if (IsSimTrading()) {
        c.withCond = true;
        c.cond = SelectedCond();
    }
    // No check follows, so the order takes the whole change or nothing. Its fPrice keeps the old
    // price, while ePT is overwritten along with the requested type.
    o.eUserPT = c.pt;
    o.UserPrice = c.price;
    // For the other price types nVolUserCancel keeps the value it had.
    if (c.pt == NX_PT_LIMIT) o.nVolUserCancel = c.vol;
    if (c.withCond) o.eUserCond = c.cond;
    o.ePT = c.pt;
    return 1;
}
