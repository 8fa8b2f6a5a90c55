/*
 * Supplies a stock order form with texts, queries and order fields. XML replies and mark arrays
 * become display lines, typed ids become full symbols, account records are copied into orders, and
 * lots become a range-checked share count. StockCondMask yields the bits by which FillCondList
 * filters its rows. SendStockGenQuery returns a request number that the caller keeps and hands to
 * CancelGenQuery. Nothing is remembered between calls, so each reply is parsed afresh.
 */
#include "markets/StockInfo.h"

#include "common/TradeSymbolUtil.h"
#include "common/XmlLoad.h"
#include "frame/DealMgr.h"  // and its trade center
#include "frame/LibEntry.h"
#include "frame/TradeConfigInfo.h"
#include "nxproxy/NXPRecords.h"
#include "nxproxy/NXProxy.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "win/Big5.h"
#include "win/Controls.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace markets {
namespace {

// Record fields have a fixed size; strnlen stops at n, so one filled to its last byte without a
// null is not read past its end.
CString Text(const char* s, size_t n) { return CString(s, static_cast<int>(strnlen(s, n))); }

bool IsYes(const CString& s) { return s.CompareNoCase("Y") == 0; }

// A mark is set only by a text that is there and not "0".
bool MarkSet(const CString& s) { return !s.IsEmpty() && s != "0"; }

struct CondRow {
    int bit;
    UINT text;
    char cond;
};
// The bits add up to 7, the mask StockCondMask falls back to, so without a stored setting every
// row is offered.
constexpr CondRow kCondRows[] = {{1, 49029, 'R'}, {2, 49033, 'I'}, {4, 49032, 'F'}};

struct MarkLabel {
    int index;  // in the texts of GetStockMarkMsg
    UINT text;
};
constexpr MarkLabel kFlagMarks[] = {{1, 51011}, {3, 51012}};
constexpr UINT kDisposal[] = {51008, 51028, 51029};  // markw 1, 2, 3
constexpr int kBrokerMark = 7;

}  // namespace

int StockCondMask()
{
    CDealMgr* mgr = DealMgr();
    if (!mgr) return 7;
    TradeBarSetting rec;
    return mgr->GetTradeBarSetting(mgr->GetActServiceTSID(), NX_DEAL_STOCK, rec) ? rec.Cond : 7;
}

void FillCondList(CComboBox* pList, int nMask)
{
    if (!pList || !pList->GetSafeHwnd()) return;
    int keep = -1;
    // Remembers the condition and not its position, because a new mask moves the rows: 'F' is the
    // third row under mask 7 but the second under mask 5. This must be read before ResetContent
    // clears the list.
    if (pList->GetCurSel() >= 0) keep = static_cast<int>(pList->GetItemData(pList->GetCurSel()));
    pList->ResetContent();
    int sel = 0;
    for (const CondRow& r : kCondRows) {
        if (!(nMask & r.bit)) continue;
        const int item = pList->AddString(LoadResString(r.text));
        pList->SetItemData(item, static_cast<DWORD_PTR>(r.cond));
        if (r.cond == keep) sel = item;
    }
    if (pList->GetCount() > 0) pList->SetCurSel(sel);
}

CString DayTradePermissionText(CStockKey* pKey)
{
    if (!pKey) return CString();
    CString flag;
    pKey->GetFieldString(452, flag);
    flag.Trim();
    if (flag == "1") return LoadResString(51001);
    if (flag == "2") return LoadResString(51002);
    if (flag == "0") return LoadResString(51003);
    return CString();
}

QuotaReply ReadStockQuotaReply(const CString& strReply, const CString& strStockID, bool bOddLot,
                               StockQuotaLines& lines)
{
    // Cleared before any early return, so a failed or foreign reply cannot leave an earlier
    // stock's lines behind.
    lines = StockQuotaLines();
    IXMLDOMDocument2Ptr doc;
    if (!LoadXmlString(strReply, doc)) return QUOTA_NO_ROW;
    IXMLDOMElementPtr data = doc->selectSingleNode("/Info/Data");
    if (!data) return QUOTA_NO_ROW;
    IXMLDOMElementPtr row = data->selectSingleNode("Row");
    if (!row) return QUOTA_NO_ROW;
    auto attr = [&](const char* name) { return CString(row->getAttribute(name).Text()); };
    // Tells a reply for another stock apart from an empty one, so the caller can treat the two
    // differently.
    if (attr("StockID").CompareNoCase(strStockID) != 0) return QUOTA_OTHER_STOCK;

    const CString stop1 = attr("Stop1"), stop2 = attr("Stop2");
    auto ratio = [](const CString& stop, UINT stopText, UINT label, const CString& marge) {
        // A stop replaces the ratio even when one was sent. Otherwise "60" becomes the label, a
        // colon and "60%"; the percent sign is added after Format, where it would start a
        // conversion.
        if (IsYes(stop)) return LoadResString(stopText);
        if (marge.IsEmpty()) return CString();
        CString s;
        s.Format("%s:%s", static_cast<LPCSTR>(LoadResString(label)), static_cast<LPCSTR>(marge));
        return s + "%";
    };
    auto quota = [](UINT label, const CString& qty) {
        if (qty.IsEmpty()) return CString();
        // Only a numeric quantity is formatted and followed by text 49011; other text stands
        // behind the label as it came.
        if (IsNumberString(qty)) return LoadResString(label) + COrderUtil::ConvertNumber(qty, -1) + LoadResString(49011);
        return LoadResString(label) + qty;
    };
    CString markShort = attr("MarkShortSell");
    if (!bOddLot) {
        lines.strMarginRatio = ratio(stop1, 49981, 48925, attr("Marge1"));
        lines.strShortRatio = ratio(stop2, 49982, 48926, attr("Marge2"));
        lines.strMarginQuota = quota(51014, attr("Qty1"));
        lines.strShortQuota = quota(51015, attr("Qty2"));
    } else {
        markShort.Empty();
    }
    // Must follow the block above, since it overrides the ratios and quotas already filled in
    // there.
    lines.bNoCredit = IsYes(attr("Credit"));
    if (lines.bNoCredit) {
        lines.strMarginRatio.Empty();
        lines.strShortRatio.Empty();
        lines.strMarginQuota.Empty();
        lines.strShortQuota.Empty();
        lines.strMarkCell = LoadResString(51030);
    } else if (!(IsYes(stop1) && IsYes(stop2))) {
        const CString dayTrade = attr("DayTrade");
        lines.strMarkCell = markShort;
        if (!dayTrade.IsEmpty()) lines.strMarkCell += (markShort.IsEmpty() ? "" : "/") + dayTrade;
    }
    return QUOTA_ROW;
}

CString StockMarkText(const CStringArray& arrMarks)
{
    // An index past the end reads as empty and so as unset, which lets a short array through.
    auto at = [&](int i) { return i < arrMarks.GetSize() ? arrMarks[i] : CString(); };
    CStringArray parts;
    for (const MarkLabel& m : kFlagMarks)
        if (MarkSet(at(m.index))) parts.Add(LoadResString(m.text));
    if (MarkSet(at(5))) {
        const int w = atoi(at(5));
        // atoi gives 0 for text that is no number, so the range test also guards the table index:
        // "2" takes the second entry, "4" adds nothing.
        if (w >= 1 && w <= 3) parts.Add(LoadResString(kDisposal[w - 1]));
    }
    if (MarkSet(at(kBrokerMark))) parts.Add(LoadResString(51027));
    CString joined;
    for (INT_PTR i = 0; i < parts.GetSize(); ++i) joined += (i ? "/" : "") + parts[i];
    return joined;
}

CString LastDayTradeQty(const CString& strReply)
{
    IXMLDOMDocument2Ptr doc;
    if (!LoadXmlString(strReply, doc)) return CString();
    CString qty;
    auto rows = doc->selectNodes("/Info/Data/Row");
    for (long i = 0; i < rows.length(); ++i) {
        IXMLDOMElementPtr row = rows.item(i);
        // Each row overwrites the one before: quantities 3 and then 5 give 5.
        if (row) qty = CString(row->getAttribute("Qty").Text());
    }
    return qty;
}

CString PadCreditLine(const CString& strRatio, const CString& strQuota, int nColWidth, int nBlankWidth,
                      int nRatioWidth, int nQuotaWidth)
{
    const int blank = std::max(1, nBlankWidth);
    // With a column of 200, quota 60, ratio 70 and blank 5, 70 / 5 - 2 gives 12 blanks. A column
    // too narrow still gets one, so the two texts never touch.
    const int n = (nColWidth - nQuotaWidth - nRatioWidth) / blank - 2;
    return strRatio + CString(' ', std::max(1, n)) + strQuota;
}

bool IsEstimateExcludedOrder(NX_BS eBS, NX_OT eOT)
{
    return (eBS == NX_BS_SELL && (eOT == NX_OT_CASH || eOT == NX_OT_MARGIN)) ||
           (eBS == NX_BS_BUY && eOT == NX_OT_SHORT);
}

CString DayTradeQueryID(const CString& strTyped)
{
    CString text = strTyped;
    text.Trim();
    if (text.GetLength() < 4) return CString();
    CString id = GetSymbolFullID(StockMgr(), text, "TW", static_cast<SymbolType>(1));
    // "2330.TW" becomes "2330"; an id without a dot is returned whole.
    const int dot = id.Find('.');
    return dot >= 0 ? id.Left(dot) : id;
}

int SendStockGenQuery(CWnd* pAsking, LPCSTR szName, AccInfo* pAcc, const CString& strValue)
{
    CDealMgr* mgr = DealMgr();
    CTradeCenter* center = mgr ? mgr->GetTradeCenter() : nullptr;
    // -1 is also the number CancelGenQuery takes as nothing to cancel, so a failed send can be
    // stored like any other result.
    if (!pAsking || !pAcc || !center) return -1;
    ITSParam* raw = nullptr;
    if (!NXPCreateTSParam(&raw) || !raw) return -1;
    CComPtr<ITSParam> param;
    // Attach takes over the reference already held in raw; an assignment would add a second one
    // that nobody releases.
    param.Attach(raw);
    param->SetCount(1);
    param->SetValue(0, strValue);
    CString uid = Text(pAcc->szUserID, sizeof pAcc->szUserID);
    CString account = Text(pAcc->szAccID, sizeof pAcc->szAccID);
    return center->QueryGenAPI(pAsking, szName, param, VxsAccType(pAcc->nType), uid, account);
}

void CancelGenQuery(int* pSeq)
{
    if (!pSeq) return;
    CDealMgr* mgr = DealMgr();
    if (*pSeq >= 0 && mgr) mgr->GetTradeCenter()->CancelRequest(*pSeq);
    *pSeq = -1;
}

CString ReplyLogText(const CString& strReply)
{
    const std::string_view s(strReply.GetString(), static_cast<size_t>(strReply.GetLength()));
    if (s.size() <= static_cast<size_t>(kMaxLoggedReply)) return strReply;
    // A Big5 character can take two bytes, so a plain cut at the limit could leave half of one at
    // the end.
    const size_t keep = vx::big5::SafePrefixLen(s, kMaxLoggedReply);
    return CString(s.data(), static_cast<int>(keep));
}

void SetStockOrderSymbol(COrder* pOrder, const CString& strTyped)
{
    if (!pOrder) return;
    const CString id = GetSymbolFullID(StockMgr(), TransStockID(strTyped), "TW", static_cast<SymbolType>(1));
    // When the lookup finds nothing, the typed text itself becomes both id and name, so the order
    // still shows what was entered.
    pOrder->strProdID = id.IsEmpty() ? strTyped : id;
    pOrder->strProdName = id.IsEmpty() ? strTyped : GetTradeSymbolName(StockMgr(), id, static_cast<SymbolType>(1));
}

bool IsCreditOrderType(NX_OT eOT) { return eOT == NX_OT_MARGIN || eOT == NX_OT_SHORT; }

CString CreditOrderRefusal(const AccInfo& acc, NX_OT eOT)
{
    if (!IsCreditOrderType(eOT) || acc.nCreditType != 0) return CString();
    CString text;
    text.Format(LoadResString(51175), static_cast<LPCSTR>(Text(acc.szAccID, sizeof acc.szAccID)));
    return text;
}

void SetOrderAccount(COrder* pOrder, const AccInfo* pAcc, bool bSSID)
{
    if (!pOrder || !pAcc) return;
    pOrder->strAccDeal = Text(pAcc->szAccID, sizeof pAcc->szAccID);
    pOrder->strAccUI = pAcc->GetAccUI();
    pOrder->strAccKey = Text(pAcc->szAccKey, sizeof pAcc->szAccKey);
    // Without bSSID the field is left untouched, so a reused order keeps its earlier value.
    if (bSSID) pOrder->strAccSSID = Text(pAcc->szSSID, sizeof pAcc->szSSID);
}

bool StockOrderShares(double dQuantity, int nUnit, int* pShares)
{
    if (!std::isfinite(dQuantity)) return false;
    // Truncated before multiplying: 2.7 lots of 1000 make 2000 shares, not 2700.
    const double whole = std::trunc(dQuantity) * static_cast<double>(nUnit);
    // Tested as a double, because converting one outside int's range is undefined: 2147484 lots of
    // 1000 exceed 2147483647 and are refused, leaving *pShares unchanged.
    if (!std::isfinite(whole) || whole > static_cast<double>(INT_MAX) || whole < static_cast<double>(INT_MIN))
        return false;
    if (pShares) *pShares = static_cast<int>(whole);
    return true;
}

}  // namespace markets
