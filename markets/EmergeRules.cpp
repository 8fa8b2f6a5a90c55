/*
 * Finds the full id, name, brokers and unit text of symbols looked up under exchange "TE" and type
 * 12, and turns an entered value into a share count. The functions keep no state; they read the
 * shared stock manager, the deal manager's unit converters and the stock key's info table. An
 * empty code or null key gives an empty result, while EmergeOrderShares reports failure through
 * its return value.
 */
#include "markets/EmergeRules.h"

#include "common/TradeSymbolUtil.h"
#include "common/TradeUnitConverter.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"

#include <cmath>
#include <limits>

namespace markets {
namespace {
constexpr const char* kExch = "TE";
constexpr int kSymbolType = 12;
}  // namespace

CString EmergeFullID(const CString& strCode, int bPad)
{
    CString code = strCode;
    code.Trim();
    if (code.IsEmpty()) return CString();
    if (bPad) code = TransStockID(code);
    return GetSymbolFullID(StockMgr(), code, kExch, static_cast<SymbolType>(kSymbolType));
}

CString EmergeSymbolName(const CString& strFullID)
{
    if (strFullID.IsEmpty()) return CString();
    return GetTradeSymbolName(StockMgr(), strFullID, static_cast<SymbolType>(kSymbolType));
}

std::vector<boost::shared_ptr<CBrokerInfoData>> EmergeBrokers(CStockKey* pKey)
{
    std::vector<boost::shared_ptr<CBrokerInfoData>> out;
    if (!pKey) return out;
    const InfoTable* rows = CStockKey::GetInfoData(1);
    CString id;
    pKey->GetID(id, 1);
    if (!rows || id.IsEmpty()) return out;
    for (const StringRow& row : *rows) {
        // The row's fifth column is searched for the id, so shorter rows are skipped before it is
        // read.
        if (row.size() < 5 || row[4].Find(id) < 0) continue;
        out.push_back(boost::shared_ptr<CBrokerInfoData>(new CBrokerInfoData(row[0], row[1], row[2], row[3])));
    }
    return out;
}

CString EmergeUnitText(CStockKey* pKey)
{
    if (!pKey) return CString();
    CString id;
    pKey->GetID(id, 1);
    const CString full = GetSymbolFullID(StockMgr(), id, kExch, static_cast<SymbolType>(kSymbolType));
    CDealMgr* mgr = DealMgr();
    CTradeUnitConverter* conv = (mgr && !full.IsEmpty()) ? mgr->GetTradeUnitConverter(full) : nullptr;
    double small = 0;
    CString text;
    if (conv && !conv->GetSymbolGroupName().IsEmpty()) {
        // A conversion that fails leaves the text empty.
        if (conv->UnitConvert(conv->GetBigTradeUnit(), conv->GetSmallTradeUnit(), 1.0, small))
            text.Format("%.0f%s/單位", small, conv->GetSmallTradeUnit().GetString());
        return text;
    }
    // A stock counted in no units of a group of its own trades in board lots:
    // one unit is its lot of shares.
    long lot = 1;
    int minOnly = 0;
    CStockMgr2* stocks = StockMgr();
    // The starting lot of 1 is never shown by itself: if the lookup fails or the lot is not
    // positive, the text stays empty.
    if (stocks && stocks->GetProdLotSize(pKey, lot, minOnly, pKey->GetID()) && lot > 0)
        text.Format("%ld%s/單位", lot, LoadResString(49012).GetString());
    return text;
}

// Fractions of a share are dropped toward zero: 0.0015 with a unit of 1000 is 1.5 and gives 1. On
// 0, *pShares is left untouched.
int EmergeOrderShares(double dValue, int nUnit, int32_t* pShares)
{
    const double shares = std::trunc(dValue * static_cast<double>(nUnit));
    // The range is checked while the value is still a double, because casting NaN or an
    // out-of-range value to int32_t is undefined.
    if (!std::isfinite(shares) || shares > std::numeric_limits<int32_t>::max() ||
        shares < std::numeric_limits<int32_t>::min())
        return 0;
    if (pShares) *pShares = static_cast<int32_t>(shares);
    return 1;
}

}  // namespace markets
