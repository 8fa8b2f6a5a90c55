// CTradeUtility: order-list copies, market conversions, the server-time text,
// the margin forwarders, DPI scaling and list column widths.
#include "common/TradeUtility.h"

#include "order/Order.h"
#include "ridavuv/GuaranteeCalc.h"
#include "win/Gdi.h"
#include "win/Wnd.h"
#include "xtp/XtpListCtrl.h"
#include "xtp/XtpManagers.h"
#include "win/DC.h"

#include <algorithm>
#include <cstring>
#include <memory>

// Appends to dst instead of replacing its content, and either all of src arrives or nothing does.
// The caller owns the copies and can release them with DeleteOrderArrayCopy.
int CTradeUtility::DupOrderArray(COrderPtrArray& src, COrderPtrArray& dst)
{
    const INT_PTR before = dst.GetSize();
    try {
        for (INT_PTR i = 0; i < src.GetSize(); ++i) {
            COrder* from = src[i];
            // Held until the array has taken it: a failed Add must not leak the copy.
            std::unique_ptr<COrder> copy(from ? new COrder(*from) : nullptr);
            // Null entries are carried over as null, which keeps the order and number of the
            // source entries.
            dst.Add(copy.get());
            copy.release();
        }
    } catch (...) {
        // Only this call's copies go; what the caller had stays as it was.
        for (INT_PTR i = before; i < dst.GetSize(); ++i) delete dst[i];
        // Follows the deletes, so that no pointer to a deleted order stays in the array.
        dst.SetSize(before);
        return 0;
    }
    return 1;
}

bool CTradeUtility::DeleteOrderArrayCopy(COrderPtrArray& arr)
{
    for (INT_PTR i = 0; i < arr.GetSize(); ++i) delete arr[i];
    // Empties the array after the deletes, which makes a second call on it harmless.
    arr.RemoveAll();
    return true;
}

TRADE_TYPE CTradeUtility::TransTTToTradeType(NX_TT tt)
{
    switch (static_cast<int>(tt)) {
    case 0: case 2: return 0;
    case 1: case 11: return 7;
    case 5: return 1;
    case 6: return 3;
    case 8: return 4;
    case 9: return 5;
    case 10: return 2;
    // The range test catches codes 100 to 198 as overseas; everything else not listed above, such
    // as 7 or 99, becomes 99, which means no market.
    default: return (tt >= 100 && tt <= 198) ? 6 : 99;
    }
}

NX_DEAL CTradeUtility::TransTypeToDeal(TRADE_TYPE type)
{
    static const NX_DEAL table[] = {NX_DEAL_STOCK,  NX_DEAL_FUTURE, NX_DEAL_FUTURE_M, NX_DEAL_OPTION,
                                    NX_DEAL_OPTION_M, NX_DEAL_EMERGE, NX_DEAL_HK,     NX_DEAL_STOCK};
    // The bounds check comes before the table access, so 99 (no market) and negative values give
    // NX_DEAL_NONE. The 8 must follow the table's length.
    return (type >= 0 && type < 8) ? table[type] : NX_DEAL_NONE;
}

CString CTradeUtility::ParseServerTime(int nTime, long nDate)
{
    // Each part is what remains after the higher digits are removed: the month after the year, the
    // day after year and month together. Nothing is range-checked, so a date and time of 0 print
    // as "00000000-000000".
    long year = nDate / 10000, month = (nDate - year * 10000) / 100, day = nDate - (year * 100 + month) * 100;
    int hour = nTime / 10000, minute = nTime / 100 - hour * 100, second = nTime - (nTime / 100) * 100;
    CString s;
    s.Format("%.4d%.2d%.2d-%.2d%.2d%.2d", static_cast<int>(year), static_cast<int>(month), static_cast<int>(day),
             hour, minute, second);
    return s;
}

double CTradeUtility::CalcGuaranteeMoneyFutures(const CStockKey* pKey, int bFlag, double dValue)
{
    // The cast drops const only to match the engine's signature; the calculation and the treatment
    // of a null key are left to the engine.
    return CGuaranteeCalcEngine::CalcGuaranteeMoneyFutures(const_cast<CStockKey*>(pKey), bFlag != 0, dValue);
}

double CTradeUtility::CalcGuaranteeMoneyFuturesM(const CStockKey* pKey, CString& strID1, CString& strID2, int bFlag,
                                                 double dValue)
{
    // The two IDs are passed by non-const reference, so the caller's strings may be changed by the
    // call.
    return CGuaranteeCalcEngine::CalcGuaranteeMoneyFuturesM(const_cast<CStockKey*>(pKey), strID1, strID2, bFlag != 0,
                                                            dValue);
}

double CTradeUtility::CalcGuaranteeMoneyOption(const CStockKey* pKey, const CStockKey* pKey2, NX_OFFSET eOffset,
                                               NX_BS eBS, NX_PT ePT, double d1, double d2)
{
    return CGuaranteeCalcEngine::CalcGuaranteeMoneyOption(const_cast<CStockKey*>(pKey), const_cast<CStockKey*>(pKey2),
                                                          eOffset, eBS, static_cast<double>(ePT), d1, d2);
}

int CTradeUtility::ScaleByDPI(int nLength)
{
    HDC dc = GetDC(nullptr);
    int dpi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc) ReleaseDC(nullptr, dc);
    // MulDiv rounds to the nearest whole number: 10 at 120 dpi is 12.5 and gives 13, where integer
    // division would give 12. A density of 0 or less is replaced by 96.
    return MulDiv(nLength, dpi > 0 ? dpi : 96, 96);
}

void CTradeUtility::AdjustListColWidth(CXTListCtrl& list)
{
    if (!list.GetSafeHwnd()) return;
    CHeaderCtrl* header = list.GetHeaderCtrl();
    if (!header) return;
    // This check has to precede the font request below, which relies on an existing paint manager.
    if (!CXTPPaintManager::s_pInstance) CXTPPaintManager::SetTheme(xtpThemeOffice2000);
    CClientDC dc(&list);
    CFont* old = dc.SelectObject(XTPPaintManager()->GetRegularFont());
    constexpr int kMargin = 12;
    const int rows = list.GetItemCount();
    for (int col = 0; col < header->GetItemCount(); ++col) {
        char text[257] = {};
        HDITEM item{};
        item.mask = HDI_TEXT;
        item.pszText = text;
        item.cchTextMax = 256;
        if (!header->GetItem(col, &item) || !text[0]) continue;
        // Starts from the header's width, so a column with no items or only empty cells still fits
        // its title.
        int width = dc.GetTextExtent(text, static_cast<int>(std::strlen(text))).cx;
        for (int row = 0; row < rows; ++row) {
            CString cell = list.GetItemText(row, col);
            if (!cell.IsEmpty()) width = std::max(width, static_cast<int>(dc.GetTextExtent(cell).cx));
        }
        list.SetColumnWidth(col, width + kMargin);
    }
    // The DC must not be destroyed with the toolkit's font still selected, as that font belongs to
    // the paint manager.
    dc.SelectObject(old);
}
