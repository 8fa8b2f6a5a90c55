/*
 * Moves account, symbol and volume from a form into order fields, and turns a volume back into
 * lots. FillOrderAccount asks AccountFitsRequest before it writes anything. ReadStockVolume passes
 * the typed text through ReadQuantity and then StockOrderShares, and StockVolumeText turns its
 * answer into the message to show. Nothing is remembered between calls.
 */
#include "markets/StockOrderFill.h"

#include "common/TradeSymbolUtil.h"
#include "frame/LibEntry.h"
#include "markets/OrderInputCheck.h"
#include "markets/StockInfo.h"
#include "nxproxy/NXPOrderRecords.h"
#include "nxproxy/NXPRecordText.h"
#include "nxproxy/NXPRecords.h"
#include "order/Order.h"

#include <cstring>

namespace markets {
namespace {

enum : UINT {
    IDS_NEED_VOL = 49135,   // "請輸入商品數量"
    IDS_VOL_INPUT = 49440,  // "數量輸入錯誤"
};

// The text of a fixed field of the account record, as the request reads it.
template <size_t N>
size_t FieldLength(const char (&field)[N])
{
    // A field filled to its last byte has no terminating zero; the bound N keeps the count inside
    // the array.
    return strnlen(field, N);
}

}  // namespace

bool AccountFitsRequest(const AccInfo& acc)
{
    // The new-order record carries the account in 32 bytes and the key in 512,
    // each with its terminating zero.
    constexpr size_t kAccount = sizeof(NXP_NEWORDER_INFO::szAccount) - 1;
    constexpr size_t kKey = sizeof(NXP_NEWORDER_INFO::szAccKey) - 1;
    return FieldLength(acc.szAccID) <= kAccount && FieldLength(acc.szAccKey) <= kKey;
}

bool FillOrderAccount(COrder& order, const AccInfo& acc)
{
    if (!AccountFitsRequest(acc)) return false;
    order.strAccSSID = NXPGetText(acc.szSSID);
    order.strAccDeal = NXPGetText(acc.szAccID);
    order.strAccUI = acc.GetAccUI();
    order.strAccKey = NXPGetText(acc.szAccKey);
    return true;
}

bool ListedOrderSymbol(const CString& strTyped, CString& strID, CString& strName)
{
    CString typed = strTyped;
    typed.Trim();
    const CString padded = TransStockID(typed);
    // The lookup takes the padded code, while the untrimmed input is no longer used: on failure
    // the caller still gets usable texts in both outputs.
    const CString full = GetSymbolFullID(StockMgr(), padded, "TW", 1);
    if (full.IsEmpty()) {
        strID = padded;
        strName = typed;
        return false;
    }
    strID = full;
    strName = GetTradeSymbolName(StockMgr(), full, 1);
    return true;
}

StockVolume ReadStockVolume(const CString& strLots, int nUnit, int* pVol)
{
    if (nUnit < 1) return STOCKVOL_NOT_WHOLE;
    double lots = 0;
    switch (ReadQuantity(strLots, FALSE, &lots)) {
    case INPUT_OK: break;
    case INPUT_EMPTY: return STOCKVOL_NONE;
    case INPUT_NEGATIVE: return STOCKVOL_NEGATIVE;
    default: return STOCKVOL_NOT_WHOLE;  // a fraction, no number ("12abc", "1,000"), too many digits
    }
    // Written as a negated test so that a value that compares false with everything is refused
    // together with zero.
    if (!(lots > 0)) return STOCKVOL_NONE;
    int shares = 0;
    // With a unit of 1000, 3 lots become 3000 shares; *pVol is written only after this succeeds.
    if (!StockOrderShares(lots, nUnit, &shares)) return STOCKVOL_NOT_WHOLE;
    if (pVol) *pVol = shares;
    return STOCKVOL_OK;
}

CString StockVolumeText(StockVolume eCheck)
{
    switch (eCheck) {
    case STOCKVOL_OK: return CString();
    case STOCKVOL_NONE: return LoadResString(IDS_NEED_VOL);
    case STOCKVOL_NEGATIVE: return QuantityCheckText(INPUT_NEGATIVE);
    default: return LoadResString(IDS_VOL_INPUT);
    }
}

bool OrderLots(const COrder& order, int* pLots)
{
    const int unit = order.GetVolUnit();
    if (unit < 1) return false;
    // Integer division drops a part lot: 2500 shares at a unit of 1000 show as 2.
    if (pLots) *pLots = order.nVol / unit;
    return true;
}

}  // namespace markets
