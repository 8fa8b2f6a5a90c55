/*
 * Prices and checks a two-leg option order from its sides and quotes, and finds the legs an order
 * names. Sides are the characters 'B' and 'S' held as ints, and the price rules turn on whether
 * the two are equal: equal sides add premiums, different sides subtract them. Nothing is kept
 * between calls; leg records are looked up in the stock manager's options tree each time, so the
 * pointers handed out last only until that tree is rebuilt.
 */
#include "markets/OptionComboRules.h"

#include "markets/OptionTreeLists.h"

#include "frame/LibEntry.h"

#include "order/FutOptSymbol.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"

#include <cstring>

namespace markets {

namespace {
// The smallest LONG: a bid or ask field equal to it counts as no quote.
constexpr LONG kNoNumber = static_cast<LONG>(0x80000000u);
// Exact powers of ten: a scale of 2 decimals is exactly 100.0.
constexpr double kPow10[10] = {1.0, 10.0, 100.0, 1000.0, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};

// A symbol id up to its first "." (a "." in first place is kept).
CString NoticeId(const CString& text)
{
    const int dot = text.Find('.');
    return dot > 0 ? text.Left(dot) : text;
}
}  // namespace

int CalcNetPrice(CStockKey* pKey1, CStockKey* pKey2, int nSide1, int nSide2, double& dNet)
{
    dNet = 0.0;
    if (!pKey1 || !pKey2) return 0;
    CStockKey* keys[2] = {pKey1, pKey2};
    const int sides[2] = {nSide1, nSide2};
    long long n[2] = {0, 0};
    int d[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        // The fit price brings the key's quote up to date first: the leg's number is read after it.
        COrderUtil::GetFitPriceLong3(keys[i], static_cast<NX_BS>(sides[i]), d[i], NX_DEAL_OPTION_M);
        // Held to 0..9 so that each count, and the difference of the two, stays an index of
        // kPow10.
        if (d[i] < 0) d[i] = 0;
        if (d[i] > 9) d[i] = 9;
        if (sides[i] == 'B' || sides[i] == 'S') {
            const LONG v = keys[i]->GetField(sides[i] == 'B' ? FLD_ASK : FLD_BID);
            // A leg without its bid or ask has no price: no net price either.
            if (v == kNoNumber) return 0;
            n[i] = v;
        }
    }
    // Both numbers must stand at the larger scale before they are combined. Leg 1 bought at 125
    // with 1 decimal and leg 2 sold at 1025 with 2: n[0] becomes 1250, the sum is 1025 - 1250 =
    // -225, and dNet is -2.25. Both bought would give 2275, so 22.75.
    if (d[0] < d[1]) n[0] = static_cast<long long>(static_cast<double>(n[0]) * kPow10[d[1] - d[0]]);
    else if (d[1] < d[0]) n[1] = static_cast<long long>(static_cast<double>(n[1]) * kPow10[d[0] - d[1]]);
    const int dec = d[0] > d[1] ? d[0] : d[1];
    const long long sum = nSide1 == nSide2 ? n[0] + n[1] : n[1] - n[0];
    dNet = static_cast<double>(sum) / kPow10[dec];
    return 1;
}

bool ComboPriceMissing(int nSide1, int nSide2, NX_PT ePT, double dPrice, bool bTextEmpty)
{
    // An empty text counts as missing even when dPrice is not zero.
    return nSide1 == nSide2 && ePT == NX_PT_LIMIT && (dPrice == 0.0 || bTextEmpty);
}

InputCheck CheckComboPrice(int nSide1, int nSide2, double dPrice)
{
    // For this deal CheckPrice lets negative numbers through and refuses only those that are not
    // finite, so the sign rule for equal sides has to follow here.
    const InputCheck c = CheckPrice(dPrice, NX_DEAL_OPTION_M);
    if (c != INPUT_OK) return c;
    return nSide1 == nSide2 && dPrice < 0 ? INPUT_NEGATIVE : INPUT_OK;
}

void OrderLegSides(const COrder& order, int& nSide1, int& nSide2)
{
    nSide1 = order.nHolding[0] ? order.nHolding[0] : order.varData.dsOptM.eBS1;
    nSide2 = order.nHolding[5] ? order.nHolding[5] : order.varData.dsOptM.eBS2;
}

int NoticeLegs(CStockKey* pKey1, CStockKey* pKey2, int nCode, const char* pszNotice)
{
    if (nCode < 3 || nCode > 6 || !pszNotice || !*pszNotice) return 0;
    const CString id = NoticeId(CString(pszNotice));
    int legs = 0;
    CStockKey* keys[2] = {pKey1, pKey2};
    for (int i = 0; i < 2; ++i) {
        CString own;
        // Each leg is tested on its own, so two legs with the same id give 3.
        if (keys[i] && keys[i]->GetID(own, 1) && NoticeId(own) == id) legs |= 1 << i;
    }
    return legs;
}

CString ComboMonthName(const CSymbolInfoFutOpt* pLeg)
{
    const CStrikeMonth* month = pLeg ? CStockMgr2::arrOption.GetStrikeMonth(pLeg) : nullptr;
    if (!month) return CString();
    // The length is bounded because the fixed field may be filled to its end without a terminator.
    if (month->szText[0]) return CString(month->szText, static_cast<int>(strnlen(month->szText, sizeof month->szText)));
    return month->m_strProdName;
}

OrderLegs OrderLegRecords(const COrder& order, CSymbolInfoFutOpt*& pLeg1, CSymbolInfoFutOpt*& pLeg2, int& nSide1,
                          int& nSide2)
{
    pLeg1 = OptionRecordOfId(order.strProdID);
    pLeg2 = OptionRecordOfId(order.strProdID2);
    // On this return the sides are left as the caller had them, and one of the two pointers may
    // still be set: go by the result, not by a pointer.
    if (!pLeg1 || !pLeg2) return LEGS_NOT_LISTED;
    OrderLegSides(order, nSide1, nSide2);
    const auto isSide = [](int side) { return side == 'B' || side == 'S'; };
    return isSide(nSide1) && isSide(nSide2) ? LEGS_OK : LEGS_NO_SIDE;
}

CString OrderLegsText(OrderLegs eLegs)
{
    switch (eLegs) {
    case LEGS_NOT_LISTED: return LoadResString(50060);
    case LEGS_NO_SIDE: return LoadResString(49137);
    default: return CString();
    }
}

}  // namespace markets
