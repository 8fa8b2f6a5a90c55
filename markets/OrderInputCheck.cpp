#include "markets/OrderInputCheck.h"

#include "frame/LibEntry.h"
#include "nxproxy/NXProxy.h"
#include "order/Order.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace markets {
namespace {

enum : UINT {
    IDS_NEED_VOL = 49135,        // "請輸入商品數量"
    IDS_NEED_PRICE = 49136,      // "請輸入商品價格"
    IDS_PRICE_INPUT = 49206,     // "委託價格有誤"
    IDS_VOL_INPUT = 49440,       // "數量輸入錯誤"
    IDS_PRICE_NEGATIVE = 59421,  // "委託價格不可為負數"
    IDS_VOL_NEGATIVE = 59422,    // "委託數量不可為負數"
};

// Digits beyond these cannot be told apart in a double, and no order has them.
constexpr int kMaxDigits = 15;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Parsed {
    InputCheck check = INPUT_OK;
    bool negative = false;
    bool fraction = false;  // digits after the point that are not all zero
    int decimals = 0;       // digits after the point up to the last one that is not 0
    double value = 0;
};

// The one reading of a typed number: [blanks][sign]digits[.digits][blanks].
Parsed Parse(const CString& text)
{
    Parsed p;
    const std::string s(text.GetString(), static_cast<size_t>(text.GetLength()));
    size_t i = 0, end = s.size();
    while (i < end && IsBlank(s[i])) ++i;
    while (end > i && IsBlank(s[end - 1])) --end;
    if (i == end) {
        p.check = INPUT_EMPTY;
        return p;
    }
    if (s[i] == '+' || s[i] == '-') p.negative = s[i++] == '-';
    std::string plain;
    int digits = 0;
    bool point = false;
    int after = 0;
    for (; i < end; ++i) {
        const char c = s[i];
        if (IsDigit(c)) {
            if (digits > 0 || c != '0' || point) ++digits;
            if (point) ++after;
            if (point && c != '0') {
                p.fraction = true;
                p.decimals = after;
            }
            plain += c;
        } else if (c == '.' && !point) {
            point = true;
            plain += c;
        } else {
            p.check = INPUT_NOT_NUMBER;
            return p;
        }
    }
    if (plain.find_first_of("0123456789") == std::string::npos) {
        p.check = INPUT_NOT_NUMBER;
        return p;
    }
    if (digits > kMaxDigits) {
        p.check = INPUT_TOO_LARGE;
        return p;
    }
    p.value = std::strtod(plain.c_str(), nullptr);
    if (p.negative) p.value = -p.value;
    if (!std::isfinite(p.value)) p.check = INPUT_NOT_NUMBER;
    return p;
}

}  // namespace

int NegativePriceAllowed(NX_DEAL eDeal) { return eDeal == NX_DEAL_FUTURE_M || eDeal == NX_DEAL_OPTION_M ? 1 : 0; }

InputCheck CheckPrice(double dPrice, NX_DEAL eDeal)
{
    if (!std::isfinite(dPrice)) return INPUT_NOT_NUMBER;
    if (dPrice < 0 && !NegativePriceAllowed(eDeal)) return INPUT_NEGATIVE;
    return INPUT_OK;
}

InputCheck ReadPrice(const CString& strText, NX_DEAL eDeal, double* pValue)
{
    const Parsed p = Parse(strText);
    if (p.check != INPUT_OK) return p.check;
    if (p.negative && p.value != 0 && !NegativePriceAllowed(eDeal)) return INPUT_NEGATIVE;
    const InputCheck c = CheckPrice(p.value, eDeal);
    if (c == INPUT_OK && pValue) *pValue = p.value == 0 ? 0.0 : p.value;
    return c;
}

InputCheck ReadQuantity(const CString& strText, int bDecimal, double* pValue)
{
    // A decimal quantity may carry as many decimals as a number has digits.
    return ReadAmount(strText, bDecimal ? kMaxDigits : 0, pValue);
}

namespace {

ValueCheck Price(InputCheck c) { return {c, true}; }
ValueCheck Quantity(InputCheck c) { return {c, false}; }

// A quantity held as a number: finite, not below zero, whole when asked.
InputCheck CheckQuantity(double dValue, bool bWhole)
{
    if (!std::isfinite(dValue)) return INPUT_NOT_NUMBER;
    if (dValue < 0) return INPUT_NEGATIVE;
    if (bWhole && dValue != std::trunc(dValue)) return INPUT_NOT_WHOLE;
    return INPUT_OK;
}

bool IsOddLot(NX_TT eTT) { return eTT == NX_TT_ODD || eTT == NX_TT_ODD_INTRADAY; }

// The shares of a listed stock's board-lot order go out as lots: a part of a
// lot would be dropped on the way.
InputCheck CheckLots(const COrder& o, int64_t nShares)
{
    if (o.eType == NX_DEAL_STOCK && !IsOddLot(o.eTT) && nShares % o.GetVolUnit() != 0) return INPUT_NOT_WHOLE;
    return INPUT_OK;
}

InputCheck CheckNewQuantity(const COrder& o)
{
    if (o.eType == NX_DEAL_HK) return CheckQuantity(o.dVol, o.Kind != NX_KIND_ODD);
    return o.nVol < 0 ? INPUT_NEGATIVE : INPUT_OK;
}

ValueCheck CheckTouch(NX_DEAL eDeal, const NXP_ICOND_PRICE& touch)
{
    return touch.bUse ? Price(CheckPrice(touch.fValue, eDeal)) : ValueCheck{};
}

template <class Rec>
ValueCheck CheckConditional(NX_DEAL eDeal, const Rec& rec)
{
    for (ValueCheck c : {Price(CheckPrice(rec.fPrice, eDeal)), CheckTouch(eDeal, rec.upPrice), CheckTouch(eDeal, rec.dnPrice)})
        if (!c.ok()) return c;
    for (int32_t n : {rec.nQty, rec.nVol, rec.nSliceQty})
        if (n < 0) return Quantity(INPUT_NEGATIVE);
    return {};
}

}  // namespace

ValueCheck CheckOrderValues(const COrder& o, AUTH_OPTION eAction)
{
    // Every request record carries these, whatever the action.
    if (!std::isfinite(o.fPrice) || !std::isfinite(o.UserPrice)) return Price(INPUT_NOT_NUMBER);
    if (!std::isfinite(o.dVol)) return Quantity(INPUT_NOT_NUMBER);
    switch (eAction) {
    case AUTH_NEW:
    case AUTH_MULTI_NEW:
        if (InputCheck c = CheckPrice(o.fPrice, o.eType); c != INPUT_OK) return Price(c);
        return Quantity(CheckNewQuantity(o));
    case AUTH_CHANGE_PRICE:
    case AUTH_REPLACE_PRICE:
        // The new price; a replacement goes out as a new order at it.
        return Price(CheckPrice(o.UserPrice, o.eType));
    case AUTH_MODIFY:
        if (InputCheck c = CheckPrice(o.fPrice, o.eType); c != INPUT_OK) return Price(c);
        return Quantity(o.nVolUserCancel < 0 ? INPUT_NEGATIVE : INPUT_OK);
    case AUTH_CHANGE_VOL:
        return Quantity(o.nVolUserCancel < 0 ? INPUT_NEGATIVE : INPUT_OK);
    default:
        return {};
    }
}

ValueCheck CheckWholeLots(const COrder& o, AUTH_OPTION eAction)
{
    switch (eAction) {
    case AUTH_NEW:
    case AUTH_MULTI_NEW: return Quantity(CheckLots(o, o.nVol));
    case AUTH_CHANGE_VOL:
    case AUTH_CHANGE_PRICE: return Quantity(CheckLots(o, o.nVolUserCancel));
    default: return {};
    }
}

ValueCheck CheckConditionalValues(NX_DEAL eDeal, const NXP_IORDER_INFO& rec) { return CheckConditional(eDeal, rec); }
ValueCheck CheckConditionalValues(NX_DEAL eDeal, const NXP_TFX_IORDER_INFO& rec)
{
    return CheckConditional(eDeal, rec);
}

InputCheck ReadAmount(const CString& strText, int nDecimals, double* pValue)
{
    const Parsed p = Parse(strText);
    if (p.check != INPUT_OK) return p.check;
    if (p.negative && p.value != 0) return INPUT_NEGATIVE;
    if (p.fraction && nDecimals <= 0) return INPUT_NOT_WHOLE;
    if (p.decimals > nDecimals) return INPUT_TOO_FINE;
    if (pValue) *pValue = p.value == 0 ? 0.0 : p.value;
    return INPUT_OK;
}

CString PriceCheckText(InputCheck eCheck)
{
    switch (eCheck) {
    case INPUT_OK: return CString();
    case INPUT_EMPTY: return LoadResString(IDS_NEED_PRICE);
    case INPUT_NEGATIVE: return LoadResString(IDS_PRICE_NEGATIVE);
    // A price was typed, and it is no price: the trader is told it is wrong,
    // not asked for one he has entered.
    default: return LoadResString(IDS_PRICE_INPUT);
    }
}

CString QuantityCheckText(InputCheck eCheck)
{
    switch (eCheck) {
    case INPUT_OK: return CString();
    case INPUT_EMPTY: return LoadResString(IDS_NEED_VOL);
    case INPUT_NEGATIVE: return LoadResString(IDS_VOL_NEGATIVE);
    default: return LoadResString(IDS_VOL_INPUT);
    }
}

}  // namespace markets
