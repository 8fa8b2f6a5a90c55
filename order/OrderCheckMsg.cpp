// COrderUtil: the message shown for a refused order check.
#include "common/SpinTable.h"
#include "frame/LibEntry.h"
#include "order/OrderMarketData.h"
#include "order/OrderStrings.h"
#include "order/OrderUtil.h"

namespace {

// The text behind id must hold exactly one int placeholder, since n is passed to Format as an int.
CString WithNumber(UINT id, int n)
{
    CString s;
    s.Format(LoadResString(id), n);
    return s;
}

bool IsOdd(NX_TT tt) { return tt == NX_TT_ODD || tt == NX_TT_ODD_INTRADAY; }

// 499 when the product carries the "S" flag, else the ordinary bound; the key
// is made for the look-up only.
int FlaggedMax(const CString& id, NX_DEAL deal, int plain)
{
    COrderMarketData& md = OrderMarketData();
    CStockKey* key = md.GetNewStockKey(id);
    // An id without a key still gets a message, with the ordinary bound.
    if (!key) return plain;
    int flagged = CheckProdInfoFlagS(deal, key);
    // The key belongs to this function, so it is released before either return value is chosen.
    md.DeleteStockKey(key);
    return flagged ? 499 : plain;
}

// Works from the trade type because the order itself is not at hand. The numbers repeat those of
// COrder::GetMaxVol, so a changed bound has to be changed in both places.
CString VolMaxString(const CString& id, NX_TT tt)
{
    if (IsOdd(tt)) {
        // The same rule as in the check: a lot of 1000 shows 999, and a lot of 1 or less also
        // shows 999.
        int lot = OrderMarketData().GetTradeLotSize(id, NX_DEAL_NONE) - 1;
        return WithNumber(ids::CHK_VOL_MAX_SHARES, lot > 0 ? lot : 999);
    }
    if (tt == NX_TT_FUTURE || tt == NX_TT_FUTURE_M)
        return WithNumber(ids::CHK_VOL_MAX_CONTRACTS,
                          FlaggedMax(id, tt == NX_TT_FUTURE ? NX_DEAL_FUTURE : NX_DEAL_FUTURE_M, 100));
    if (tt == NX_TT_OPTION || tt == NX_TT_OPTION_M)
        return WithNumber(ids::CHK_VOL_MAX_CONTRACTS, FlaggedMax(id, NX_DEAL_OPTION_M, 200));
    return LoadResString(ids::CHK_VOL_MAX_499);
}

}  // namespace

// Gets only the code, the product id and the trade type, so any number in the text is looked up
// again here and reflects the data at the time of the call.
CString COrderUtil::OrderCheckErrorString(ORDER_CHECK_ERROR code, const CString& id, NX_TT tt)
{
    switch (code) {
    case ORDER_ERR_DEALTYPE: return LoadResString(ids::CHK_DEALTYPE);
    case ORDER_ERR_SYMBOL:
        // Stock trade types: the code may have been typed in full-width characters.
        return LoadResString((tt >= 0 && tt <= 4) || tt == NX_TT_EMERGE || tt == NX_TT_ODD_INTRADAY
                                  ? ids::CHK_SYMBOL_HALF : ids::CHK_SYMBOL);
    case ORDER_ERR_VOL_ZERO: return LoadResString(ids::CHK_VOL_ZERO);
    case ORDER_ERR_PRICE_STEP: return LoadResString(ids::CHK_PRICE_STEP);
    case ORDER_ERR_PRICE_ZERO: return LoadResString(ids::CHK_PRICE_ZERO);
    case ORDER_ERR_BS: return LoadResString(ids::CHK_BS);
    case ORDER_ERR_VOL_MIN:
    case ORDER_ERR_VOL_MULTIPLE: {
        int lot = 1, minOnly = 0;
        // Looked up by id with no key. lot starts at 1, and a result of 0 or less is shown as 1,
        // matching the lot that IsValidVolStockHK tests with.
        OrderMarketData().GetProdLotSize(nullptr, lot, minOnly, id);
        return WithNumber(code == ORDER_ERR_VOL_MIN ? ids::CHK_VOL_MIN : ids::CHK_VOL_MULTIPLE, lot > 0 ? lot : 1);
    }
    case ORDER_ERR_PRICE_LIMIT: return LoadResString(ids::CHK_PRICE_LIMIT);
    case ORDER_ERR_VOL_MAX: return VolMaxString(id, tt);
    case ORDER_ERR_VOL_INPUT: return LoadResString(ids::CHK_VOL_INPUT);
    // Codes without a text of their own end here, ORDER_VALID included, so the result does not
    // tell whether the check passed.
    default: return LoadResString(ids::CHK_ORDER);
    }
}

// Differs from OrderCheckErrorString only for ORDER_ERR_VOL_MAX. n is read only for NX_TT_EMERGE,
// where it selects the text: 0 for lots, 1 for shares, other values for the fixed 499 text.
CString COrderUtil::OrderCheckErrorString2(ORDER_CHECK_ERROR code, const CString& id, NX_TT tt, int n)
{
    if (code != ORDER_ERR_VOL_MAX) return OrderCheckErrorString(code, id, tt);
    if (tt == NX_TT_EMERGE) {
        if (n == 0) return WithNumber(ids::CHK_VOL_MAX_LOTS, 499000);
        if (n == 1) return WithNumber(ids::CHK_VOL_MAX_SHARES, 999);
        return LoadResString(ids::CHK_VOL_MAX_499);
    }
    // Futures and options take their bound from GetFutOptMaxVol, not from the FlaggedMax look-up
    // used by the shorter form.
    if (tt == NX_TT_FUTURE || tt == NX_TT_FUTURE_M)
        return WithNumber(ids::CHK_VOL_MAX_CONTRACTS,
                          GetFutOptMaxVol(id, tt == NX_TT_FUTURE ? NX_DEAL_FUTURE : NX_DEAL_FUTURE_M));
    if (tt == NX_TT_OPTION || tt == NX_TT_OPTION_M)
        return WithNumber(ids::CHK_VOL_MAX_CONTRACTS,
                          GetFutOptMaxVol(id, tt == NX_TT_OPTION ? NX_DEAL_OPTION : NX_DEAL_OPTION_M));
    // The remaining trade types, odd lots among them, get the bound from VolMaxString.
    return OrderCheckErrorString(code, id, tt);
}
