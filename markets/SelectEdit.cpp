/*
 * Fills, checks and reads the two entry fields of an order form. The init calls hang pickers and
 * spins on the controls and name this object as their provider, so later requests for rows and
 * decimals come back here and are answered from the owner's GetStockKey. SetPriceByKind then
 * writes the price field, using GetDefaultPrice for a limit price. The free functions at the end
 * read the displayed text through the shared input rules and treat a field without a window as
 * empty.
 */
#include "markets/SelectEdit.h"

#include "common/TradeUtility.h"
#include "common/VxtPricePicker2.h"
#include "common/VxtVolPicker.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "markets/OptionComboRules.h"
#include "markets/OrderInputCheck.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"

#include <cmath>
#include <cstdint>

namespace {
// Says that a net price could not be made, where 0 would be a real price. The number is exact in a
// double, so comparing it with == is reliable.
constexpr double kNoPrice = -2147483648.0;
// Sign and decimal point count too: "-12345.67" just fits.
constexpr int kMaxPriceChars = 9;

// A missing manager counts as not connected, and SetPriceByKind then asks for no default price.
bool Connected()
{
    CDealMgr* deal = DealMgr();
    if (!deal) return false;
    ConnectState s = deal->TradeConnState();
    return s == 2 || s == 3;
}

std::vector<Field> Fields(std::initializer_list<int> ids)
{
    std::vector<Field> out;
    for (int id : ids) out.push_back(static_cast<Field>(id));
    return out;
}

}  // namespace

double CSelectEdit::GetTableValue(int, int, unsigned long, double) { return 0.0; }
int CSelectEdit::GetTableIndex(double) { return 0; }

// Both fields name this object as spin provider, so leg 0 sets the decimals of both; -1 means
// there is no instrument.
int CSelectEdit::GetTableDecimals(unsigned long)
{
    CStockKey* key = GetStockKey(0);
    return key ? key->GetDecimalPt() : -1;
}

int CSelectEdit::PricePickerLayout(NX_TT eTT)
{
    switch (eTT) {
    case 1: case 11: return 1;
    case 5: case 10: return 2;
    case 6: return 4;
    case 9: return 7;
    case 100: return 6;
    // The only negative answer: InitPriceSelect creates no picker for it, while unlisted types
    // still get layout 0.
    case 8: return -1;
    default: return 0;
    }
}

int CSelectEdit::VolPickerLayout(NX_TT eTT)
{
    switch (eTT) {
    case 1: case 11: return 1;
    case 5: case 10: return 2;
    case 6: case 8: return 4;
    case 9: return 9;
    case 100: return 6;
    default: return 0;
    }
}

void CSelectEdit::InitVolSelect(NX_TT eTT)
{
    m_ctrlSelQ.SetPicker(new CVxtVolPicker(&m_ctrlSelQ, VolPickerLayout(eTT), 1), 0);
    m_ctrlSelQ.SetSpinTableProvider(this);
    // The picker and provider are set either way, but range, value and text need a live window, so
    // the control must be created before this call for them to take effect.
    if (!::IsWindow(m_ctrlSelQ.GetSafeHwnd())) return;
    m_ctrlSelQ.SetSpinRange(-32767, 32767, 1);
    // The value goes first and the text second: SetValueText leaves the value alone, so the field
    // holds 0 but shows blank. In the other order SetValue could write a number over the blank.
    m_ctrlSelQ.SetValue(0.0);
    m_ctrlSelQ.SetValueText("");
    // The edit takes every key: a digits-only edit would make 25 lots of a
    // typed "2.5" and 3 of "-3" before any check reads the text; the shared
    // reading of the quantity refuses them instead (CheckVolume).
}

void CSelectEdit::InitPriceSelect(CWnd* pNotify, NX_TT eTT)
{
    m_ctrlSelP.SetPickerDropDir(1);
    m_ctrlSelP.SetNotifyWindow(pNotify ? pNotify->GetSafeHwnd() : nullptr);
    int layout = PricePickerLayout(eTT);
    CVxtPricePicker2* picker = nullptr;
    if (layout >= 0) {
        picker = new CVxtPricePicker2(&m_ctrlSelP, layout);
        picker->SetProvider(this);
    }
    // Without a picker the second argument changes from 0 to 1, so the two arguments must be kept
    // in step.
    m_ctrlSelP.SetPicker(picker, picker ? 0 : 1);
    m_ctrlSelP.SetSpinTableProvider(this);
    if (!::IsWindow(m_ctrlSelP.GetSafeHwnd())) return;
    m_ctrlSelP.SetLimitText(kMaxPriceChars);
    m_ctrlSelP.SetSpinRange(-32767, 32767, 1);
    m_ctrlSelP.SetValue(0.0);
    m_ctrlSelP.SetValueText("");
    // Option-strategy and spread prices may be zero or negative.
    m_ctrlSelP.SetCanZero(eTT == 8 || eTT == 10);
}

// Only the first group of types looks at ePT and gives 0 for anything but a limit price; the later
// groups take their price from the quotes whatever the kind.
double CSelectEdit::GetDefaultPrice(NX_TT eTT, NX_PT ePT, NX_BS eBS, NX_BS eBS2)
{
    CStockKey* key = GetStockKey(0);
    switch (eTT) {
    case 0: case 1: case 2: case 3: case 4: case 9: case 11: case 100:
        if (!key) return 0.0;
        return ePT == NX_PT_LIMIT ? COrderUtil::GetFitPrice4(key, eTT, eBS) : 0.0;
    case 5:
    case 6:
        if (!key) return 0.0;
        return COrderUtil::GetFitPrice2(key, eBS, eTT == 5 ? NX_DEAL_FUTURE : NX_DEAL_OPTION);
    case 8: {
        CStockKey* key2 = GetStockKey(1);
        if (!key || !key2) return 0.0;
        // A leg quote without a value gives no net price, never a number made of it.
        double net = 0.0;
        // Two leg prices can net to 0 or less, so a failed calculation needs a value of its own
        // for SetPriceByKind to recognise.
        return markets::CalcNetPrice(key, key2, eBS, eBS2, net) ? net : kNoPrice;
    }
    case 10:
        if (!key) return 0.0;
        return COrderUtil::GetFitPriceFutureM2(key, eBS, NX_DEAL_FUTURE_M);
    default:
        return 0.0;
    }
}

void CSelectEdit::SetPriceByKind(NX_TT eTT, NX_PT ePT, NX_BS eBS, NX_BS eBS2)
{
    if (eTT == NX_TT_FIXED) {
        m_ctrlSelP.EnableSelector(0);
        m_ctrlSelP.SetValue(0.0);
        m_ctrlSelP.SetValueText("");
        return;
    }
    // Undoes the lock of an earlier fixed type; without it the field would stay disabled after a
    // change of type.
    m_ctrlSelP.EnableSelector(1);
    switch (static_cast<int>(ePT)) {
    case 0: {
        double price = Connected() ? GetDefaultPrice(eTT, NX_PT_LIMIT, eBS, eBS2) : 0.0;
        bool none = price == kNoPrice;
        // For these two types 0 is a real price and is shown; for the others 0 means no price and
        // the field is blanked.
        if (eTT == 8 || eTT == 10) {
            if (none) {
                m_ctrlSelP.SetValue(0.0);
                m_ctrlSelP.SetValueText("");
            } else {
                m_ctrlSelP.SetValue(price);
            }
        } else if (none || price == 0.0) {
            m_ctrlSelP.SetValue(0.0);
            m_ctrlSelP.SetValueText("");
        } else {
            m_ctrlSelP.SetValue(price);
        }
        break;
    }
    // A named kind stores 0 and shows its name. The name does not read as a number, which is how
    // IsPriceTextNumeric tells it from a typed price.
    case 1: m_ctrlSelP.SetValue(0.0); m_ctrlSelP.SetValueText(LoadResString(49014)); break;
    case 2: m_ctrlSelP.SetValue(0.0); m_ctrlSelP.SetValueText(LoadResString(49015)); break;
    case 4: m_ctrlSelP.SetValue(0.0); m_ctrlSelP.SetValueText(LoadResString(49017)); break;
    case 24: m_ctrlSelP.SetValue(0.0); m_ctrlSelP.SetValueText(LoadResString(49023)); break;
    case 3: {
        CStockKey* key = GetStockKey(0);
        double value = 0.0;
        if (key) {
            // The reference in units of the decimal base; the field's text is
            // already a price, which the base would divide a second time.
            const LONG scaled = key->GetField(6);  // INT32_MIN: no number
            const long base = CStockMgr2::GetDecimalBase(key, 0);
            // A scaled 10605 with base 100 gives 106.05. Without the INT32_MIN test a missing
            // number would appear as -21474836.48, and without the base test a zero base would be
            // a divisor.
            if (scaled != 0 && scaled != INT32_MIN && base > 0)
                value = static_cast<double>(scaled) / static_cast<double>(base);
        }
        m_ctrlSelP.SetValue(value);
        break;
    }
    // An unlisted kind leaves the value and text as they were; only the selector has been enabled.
    default:
        break;
    }
}

CString CSelectEdit::CheckVolume(NX_TT eTT, const CString& strSymbol)
{
    // An empty field passes here, since QuantityRefusal gives no message for it; its value then
    // stays 0 and the last test refuses it.
    const CString typed = markets::QuantityRefusal(m_ctrlSelQ, 0);
    if (!typed.IsEmpty()) return typed;
    // Without a symbol there is nothing to look up, so one lot counts as 1 share for types 1 and
    // 11 and as 1000 for the rest.
    int unit = strSymbol.IsEmpty() ? ((eTT == 1 || eTT == 11) ? 1 : 1000)
                                   : COrderUtil::GetVolUnit(NX_DEAL_STOCK, eTT, strSymbol, static_cast<NX_ETT>(-1));
    // The lots as the rule read them above, not the field's own value.
    double value = 0;
    markets::ReadTypedAmount(m_ctrlSelQ, 0, &value);
    double shares = std::trunc(value) * unit;
    // Compares whole lots with the amount as read: 2 lots of 1000 give 2000 on both sides, while
    // 2.5 would give 2000 against 2500.
    if (shares != unit * value) return COrderUtil::OrderCheckErrorString(static_cast<ORDER_CHECK_ERROR>(-12), "", static_cast<NX_TT>(999));
    if (shares <= 0) return LoadResString(49135);
    return "";
}

BOOL CSelectEdit::IsPriceTextNumeric()
{
    // A number as the rule every form shares reads one, its sign aside (the
    // market decides at the send whether it may be below zero): "+1060" and
    // "01060" are numbers as "1060" is, a price kind's name is none.
    return markets::ReadPrice(m_ctrlSelP.GetValueText(), NX_DEAL_FUTURE_M, nullptr) == markets::INPUT_OK ? TRUE : FALSE;
}

int CSelectEdit::GetSelectCtrlType(CWnd* pWnd) const
{
    // By identity: the spins hand back the control they belong to.
    if (pWnd && pWnd == &m_ctrlSelP) return 0;
    if (pWnd && pWnd == &m_ctrlSelQ) return 1;
    return 2;
}

// Each handle is tested first, so a repeated call, or a field that never became a window, does
// nothing.
void CSelectEdit::DestroySelectCtrls()
{
    if (::IsWindow(m_ctrlSelQ.GetSafeHwnd())) m_ctrlSelQ.DestroyWindow();
    if (::IsWindow(m_ctrlSelP.GetSafeHwnd())) m_ctrlSelP.DestroyWindow();
}

BOOL CSelectEdit::FillVolPicker(CVxtPicker*) { return TRUE; }

BOOL CSelectEdit::FillData(CVxtPicker* pPicker) { return FillPickerData(pPicker, GetStockKey(0)); }

BOOL CSelectEdit::FillPickerData(CVxtPicker* pPicker, CStockKey* pKey)
{
    // The picker's run-time type decides, and a null picker fails both casts and gets FALSE. The
    // field lists are passed by position, so their order matters as much as their numbers.
    if (auto* price = dynamic_cast<CVxtPricePicker2*>(pPicker)) {
        return CTradeUtility::FillPriceData(price, pKey, Fields({17, 18, 19, 20, 21}), Fields({22, 23, 24, 25, 26}),
                                            Fields({27, 28, 29, 30, 31}), Fields({32, 33, 34, 35, 36}),
                                            Fields({10, 11, 48, 6, 174, 175}));
    }
    if (dynamic_cast<CVxtVolPicker*>(pPicker)) return TRUE;
    return FALSE;
}

namespace markets {

CString QuantityRefusal(const CVxtSelectCtrl& field, int bDecimal)
{
    if (!::IsWindow(field.GetSafeHwnd())) return CString();
    const InputCheck c = ReadQuantity(field.GetValueText(), bDecimal, nullptr);
    return c == INPUT_EMPTY ? CString() : QuantityCheckText(c);
}

CString PriceRefusal(const CVxtSelectCtrl& field, NX_DEAL eDeal)
{
    if (!::IsWindow(field.GetSafeHwnd())) return CString();
    const InputCheck c = ReadPrice(field.GetValueText(), eDeal, nullptr);
    return c == INPUT_EMPTY ? CString() : PriceCheckText(c);
}

InputCheck ReadTypedPrice(const CVxtSelectCtrl& field, NX_DEAL eDeal, double* pValue)
{
    if (!::IsWindow(field.GetSafeHwnd())) return INPUT_EMPTY;
    return ReadPrice(field.GetValueText(), eDeal, pValue);
}

CString ComboPriceRefusal(const CVxtSelectCtrl& field, int nSide1, int nSide2)
{
    if (!::IsWindow(field.GetSafeHwnd())) return CString();
    double price = 0;
    InputCheck c = ReadPrice(field.GetValueText(), NX_DEAL_OPTION_M, &price);
    // The leg rule runs only on a price that was read; otherwise it would judge the initial 0 of
    // an empty or refused text.
    if (c == INPUT_OK) c = CheckComboPrice(nSide1, nSide2, price);
    return c == INPUT_EMPTY ? CString() : PriceCheckText(c);
}

TypedQuantity ReadTypedQuantity(const CVxtSelectCtrl& field, int nDecimals)
{
    // As many units as an order's volume holds; a larger count is the send's to refuse.
    constexpr double kMaxVol = 2147483647.0;
    TypedQuantity typed;
    if (!::IsWindow(field.GetSafeHwnd())) return typed;
    typed.text = field.GetValueText();
    double value = 0;
    const InputCheck c = ReadAmount(typed.text, nDecimals, &value);
    // Must come before the SOUND test, which a typed 0 would pass. The text is already stored, so
    // even a NONE result carries what the field shows.
    if (c == INPUT_EMPTY || (c == INPUT_OK && value == 0)) return typed;
    // 3000000000 reads as a number but exceeds the limit, so it becomes UNSOUND and value stays 0.
    if (c == INPUT_OK && value <= kMaxVol) {
        typed.kind = TypedQuantity::SOUND;
        typed.value = value;
    } else {
        typed.kind = TypedQuantity::UNSOUND;
    }
    return typed;
}

InputCheck ReadTypedAmount(const CVxtSelectCtrl& field, int nDecimals, double* pValue)
{
    if (!::IsWindow(field.GetSafeHwnd())) return INPUT_EMPTY;
    return ReadAmount(field.GetValueText(), nDecimals, pValue);
}

void RetypeField(CVxtSelectCtrl& field, const CString& strText)
{
    if (!::IsWindow(field.GetSafeHwnd())) return;
    // The edit by its id: the field's kinds keep it in members of their own.
    if (CWnd* edit = field.GetDlgItem(CVxtSelectCtrl::IDC_SELECT_EDIT)) edit->SetWindowText(strText);
}

// A result of 1 with *pValue at 0 means nothing to count, while 0 means refused; callers must test
// the result before using the number.
int EstimateQuantity(const CVxtSelectCtrl& field, double* pValue)
{
    *pValue = 0;
    if (!::IsWindow(field.GetSafeHwnd())) return 1;
    const InputCheck c = ReadQuantity(field.GetValueText(), 0, pValue);
    return c == INPUT_OK || c == INPUT_EMPTY;
}

int EstimatePrice(const CVxtSelectCtrl& field, NX_DEAL eDeal, double* pValue)
{
    *pValue = 0;
    if (!::IsWindow(field.GetSafeHwnd())) return 1;
    const InputCheck c = ReadPrice(field.GetValueText(), eDeal, pValue);
    return c == INPUT_OK || c == INPUT_EMPTY;
}

}  // namespace markets
