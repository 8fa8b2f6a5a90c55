// The quote strip's columns and cell values: the column table of each market,
// the building and relabelling of the columns, the fitting of their widths,
// the cell texts and their refresh from the data service's notices, and the
// question whether a cell carries its value into the order.
#include "orderbar/TradeBar.h"

#include "common/TradeUtility.h"
#include "frame/LibEntry.h"
#include "markets/OverseasRules.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "orderbar/TradeBarStockHK.h"
#include "ridavuv/StockKey.h"
#include "win/DC.h"
#include "xtp/XtpManagers.h"

#include <algorithm>
#include <cstring>

namespace {

// The fewest columns a freshly built strip gets. Relabelling for another market adds no columns,
// so this must not be less than the longest table, which is 15 rows for kStock and kOdd; a longer
// table would lose its last headers on a strip built for a shorter one.
constexpr int kMinColumns = 15;
constexpr UINT kEmptyTitle = 50500;  // no such string: the header stays empty

// The tables: header, alignment, width, field, order flag.
constexpr BarFieldFormat kStock[] = {
    {49071, 0, 75, 1, 0},  {49072, 1, 60, 49, 1}, {49073, 1, 60, 50, 1}, {49074, 1, 60, 48, 1},
    {49075, 1, 60, 78, 0}, {49076, 1, 66, 79, 0}, {49077, 1, 45, 51, 0}, {49078, 1, 54, 52, 0},
    {49086, 1, 54, 10, 1}, {49087, 1, 45, 11, 1}, {49081, 1, 54, 6, 1},  {49082, 1, 75, 80, 0},
    {49083, 1, 54, 77, 0}, {49084, 1, 56, 129, 0}, {49085, 1, 54, 130, 0},
};
// The odd lot strip has its own bid, ask and price fields. IsOrderField knows 226 and 227 by
// number for the side, so a change of those numbers here must be made there too.
constexpr BarFieldFormat kOdd[] = {
    {49071, 0, 90, 1, 0},   {51101, 1, 60, 226, 1}, {51102, 1, 80, 227, 1}, {51103, 1, 80, 228, 1},
    {51104, 1, 80, 863, 0}, {51105, 1, 90, 864, 0}, {51106, 1, 80, 229, 0}, {51107, 1, 80, 860, 0},
    {51109, 1, 80, 853, 1}, {51110, 1, 80, 854, 1}, {51108, 1, 80, 850, 1}, {49082, 1, 75, 80, 0},
    {49083, 1, 54, 77, 0},  {49084, 1, 56, 129, 0}, {49085, 1, 54, 130, 0},
};
constexpr BarFieldFormat kOverseas[] = {
    {49071, 0, 75, 1, 0},  {49072, 1, 60, 49, 1}, {49073, 1, 60, 50, 1}, {49074, 1, 60, 48, 1},
    {49075, 1, 60, 78, 0}, {49076, 1, 66, 79, 0}, {49077, 1, 45, 51, 0}, {49078, 1, 54, 52, 0},
    {49081, 1, 54, 6, 1},  {49082, 1, 75, 80, 0}, {49083, 1, 54, 77, 0}, {49084, 1, 56, 129, 0},
    {49085, 1, 54, 130, 0},
};
constexpr BarFieldFormat kEmerge[] = {
    {49071, 0, 75, 1, 0},  {49072, 1, 60, 49, 1}, {49073, 1, 60, 50, 1}, {49074, 1, 60, 48, 1},
    {49075, 1, 60, 78, 0}, {49076, 1, 66, 79, 0}, {49077, 1, 45, 51, 0}, {49078, 1, 54, 52, 0},
    {49081, 1, 54, 6, 1},  {49082, 1, 75, 80, 0}, {49083, 1, 54, 77, 0}, {49084, 1, 56, 129, 0},
    {49085, 1, 54, 130, 0},
};
constexpr BarFieldFormat kFutures[] = {
    {49091, 0, 63, 1, 0},  {49092, 1, 63, 48, 1}, {49093, 1, 63, 49, 1}, {49094, 1, 63, 50, 1},
    {49102, 1, 63, 10, 1}, {49103, 1, 63, 11, 1}, {49097, 1, 63, 78, 0}, {49098, 1, 63, 79, 0},
    {49099, 1, 63, 52, 0}, {49100, 1, 63, 6, 1},  {49101, 1, 63, 37, 0},
};
constexpr BarFieldFormat kOption[] = {
    {49111, 0, 63, 1, 0},  {49112, 1, 63, 48, 1}, {49113, 1, 63, 49, 1},  {49114, 1, 63, 50, 1},
    {49124, 1, 63, 10, 1}, {49125, 1, 63, 11, 1}, {49117, 1, 63, 78, 0},  {49118, 1, 63, 52, 0},
    {49123, 1, 63, 6, 1},  {49119, 1, 63, 37, 0}, {49120, 1, 63, 142, 0}, {49121, 1, 63, 147, 0},
    {49122, 1, 63, 146, 0},
};
// Close to kOption, but fields 10 and 11 carry order flag 0, so a cell of either does not pass its
// value into a combination order.
constexpr BarFieldFormat kOptionM[] = {
    {49111, 0, 73, 1, 0},  {49112, 1, 63, 48, 1}, {49113, 1, 63, 49, 1},  {49114, 1, 63, 50, 1},
    {49124, 1, 63, 10, 0}, {49125, 1, 63, 11, 0}, {49117, 1, 63, 78, 0},  {49118, 1, 63, 52, 0},
    {49123, 1, 63, 6, 1},  {49119, 1, 63, 37, 0}, {49120, 1, 90, 142, 0}, {49121, 1, 63, 147, 0},
    {49122, 1, 63, 146, 0},
};

struct TableOf {
    const BarFieldFormat* p;
    int n;
};
// Taking the table by reference lets the compiler deduce the row count, so a row added to a table
// needs no second edit.
template <size_t N>
constexpr TableOf T(const BarFieldFormat (&t)[N])
{
    return {t, static_cast<int>(N)};
}
// Indexed by the TRADE_TYPE value, so the order is fixed: 0 is kStock, 4 kOptionM, 6 kOverseas, 7
// kOdd. Types 1 and 2 share the futures table. A new entry also needs the upper bound in
// GetFieldFormat raised.
constexpr TableOf kTables[8] = {T(kStock), T(kFutures), T(kFutures), T(kOption),
                                T(kOptionM), T(kEmerge), T(kOverseas), T(kOdd)};

int Fmt(int nAlign) { return nAlign == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT; }

// Measures with the font now selected in dc and draws nothing. DT_NOPREFIX makes an ampersand in a
// name count as a character instead of an underline mark.
int TextWidth(CDC& dc, const CString& text)
{
    CRect rc(0, 0, 0, 0);
    dc.DrawText(text, &rc, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    return rc.Width();
}

// Prefers the bar's own bold font once it has been created and otherwise borrows the paint
// manager's, setting a theme first if no manager exists yet. The caller does not own the result.
CFont* BoldQuoteFont(CFont& own)
{
    if (own.m_hObject) return &own;
    if (!CXTPPaintManager::s_pInstance) CXTPPaintManager::SetTheme(xtpThemeOffice2000);
    return XTPPaintManager()->GetRegularBoldFont();
}

}  // namespace

// Returns 0 for a type outside 0 to 7 and then leaves pTable and nCount as they were, so callers
// must test the result before using either.
int CTradeBar::GetFieldFormat(TRADE_TYPE eType, const BarFieldFormat*& pTable, int& nCount)
{
    if (eType < 0 || eType > 7) return 0;
    pTable = kTables[eType].p;
    nCount = kTables[eType].n;
    return 1;
}

// Works in two ways. A strip that already has columns gets new header texts while widths and
// alignment stay; AdjustColWidth can fit the widths later. A strip without columns is built from
// the table. Returns 0 when the type has no table or the list has no window.
int CTradeBar::ReBuildQuoteColumn()
{
    const BarFieldFormat* table = nullptr;
    int count = 0;
    // The header is reached by its window: the list's header object is the
    // bar's own header class, which the list does not know.
    HWND header = m_listQuote.GetSafeHwnd() ? reinterpret_cast<HWND>(m_listQuote.SendMessage(LVM_GETHEADER)) : nullptr;
    const int items = header ? static_cast<int>(::SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
    if (items > 0) {
        if (!GetFieldFormat(m_eTrade, table, count)) return 0;
        for (int i = 0; i < items; ++i) {
            char buf[256] = {};
            HDITEM hd{};
            hd.mask = HDI_TEXT;
            hd.pszText = buf;
            hd.cchTextMax = sizeof buf;
            ::SendMessageA(header, HDM_GETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&hd));
            // Columns past the present table are blanked. A 15-column strip switched to futures,
            // with 11 rows in its table, keeps columns 11 to 14 with an empty header.
            CString title = LoadResString(i < count ? static_cast<UINT>(table[i].nTitleID) : kEmptyTitle);
            if (title.GetLength() > 255) title = title.Left(255);
            std::strncpy(buf, title, sizeof buf - 1);
            // Set again because HDM_GETITEM may have pointed pszText at the control's own text
            // instead of filling the buffer.
            hd.pszText = buf;
            ::SendMessageA(header, HDM_SETITEM, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&hd));
        }
        return 1;
    }
    if (!GetFieldFormat(m_eTrade, table, count)) return 0;
    if (!m_listQuote.GetSafeHwnd()) return 0;
    ResetQuoteListItems();
    // Column 0 is deleted until the call fails, since the remaining columns move down after each
    // deletion.
    while (m_listQuote.DeleteColumn(0)) {}
    for (int i = 0; i < count; ++i)
        m_listQuote.InsertColumn(i, LoadResString(static_cast<UINT>(table[i].nTitleID)), Fmt(table[i].nAlign),
                                 CTradeUtility::ScaleByDPI(table[i].nWidth));
    // Pads up to kMinColumns with the name column's width and alignment, so a later relabelling
    // finds enough columns.
    for (int i = count; i < kMinColumns; ++i)
        m_listQuote.InsertColumn(i, LoadResString(kEmptyTitle), Fmt(table[0].nAlign),
                                 CTradeUtility::ScaleByDPI(table[0].nWidth));
    return 1;
}

// Fits each table column to the widest of its table width, its header and its present value. Just
// one key is measured, the first leg's or, if that is missing, the second's, so a longer text in
// the other row does not widen a column.
void CTradeBar::AdjustColWidth()
{
    CTradeBarCtxBase* ctx = GetActiveTradeDlg();
    if (!ctx || !m_listQuote.GetSafeHwnd()) return;
    CStockKey* key = ctx->m_pStockKey[0] ? ctx->m_pStockKey[0] : ctx->m_pStockKey[1];
    const BarFieldFormat* table = nullptr;
    int count = 0;
    if (!key || !GetFieldFormat(m_eTrade, table, count)) return;

    CClientDC dc(&m_listQuote);
    const double m = dc.GetTextExtent(CString("S")).cx;
    // With a table width of 60, an m of 7, a header measuring 40 and a measured value of 62.6, the
    // candidates are 60, 47 and 62.6; the cast cuts the result to 62 before DPI scaling.
    auto fit = [&](int col, double measured) {
        const double header = TextWidth(dc, LoadResString(static_cast<UINT>(table[col].nTitleID))) + m;
        const int width = static_cast<int>(std::max({static_cast<double>(table[col].nWidth), header, measured}));
        m_listQuote.SetColumnWidth(col, CTradeUtility::ScaleByDPI(width) & 0xFFFF);
    };

    // The name column measures its header in the list's own font and the name
    // in the bold quote font it is drawn with.
    const double header0 = TextWidth(dc, LoadResString(static_cast<UINT>(table[0].nTitleID))) + m;
    CFont* old = dc.SelectObject(BoldQuoteFont(m_fontBold));
    CString name;
    key->GetName(name);
    const double name0 = TextWidth(dc, name) + 1.8 * m;
    // The earlier font goes back before the other columns are measured, and the bold font must not
    // stay selected when dc is destroyed.
    dc.SelectObject(old);
    const int width0 = static_cast<int>(std::max({static_cast<double>(table[0].nWidth), header0, name0}));
    m_listQuote.SetColumnWidth(0, CTradeUtility::ScaleByDPI(width0) & 0xFFFF);

    for (int c = 1; c < count; ++c) fit(c, TextWidth(dc, AdjustColValue(key, table[c].eField)) + 1.8 * m);
    m_listQuote.Invalidate(TRUE);
    m_listQuote.UpdateWindow();
}

// Starts from the key's own text for the field and reworks it just for certain fields and markets.
// A null key gives an empty text, and a key whose field 3 is 0 gives a dash in whichever column is
// asked for.
CString CTradeBar::AdjustColValue(CStockKey* pKey, int eField)
{
    if (!pKey) return CString();
    if (pKey->GetField(3) == 0) return CString("-");
    CString text;
    const LONG number = pKey->GetFieldString(eField, text, 0);
    // Past this point number is a real value, so the sums below never work on the no-value mark.
    if (number == kStockNoValue) return text;
    // An overseas price reads with the decimals its market gives it in
    // every face, the price field below the strip included.
    if (m_eTrade == 6 && (eField == 48 || eField == 49 || eField == 50 || eField == 6 || eField == 78))
        if (auto* hk = dynamic_cast<CTradeBarStockHK*>(GetActiveTradeDlg())) {
            // The raw number is an integer scaled by the base: 12345 with base 100 becomes 123.45
            // before the decimals are applied. A base of 0 or less keeps the key's own text and
            // avoids the division.
            const long base = CStockMgr2::GetDecimalBase(pKey, 0);
            if (base > 0) text = markets::OverseasPriceText(static_cast<double>(number) / base, hk->PriceDecimals());
        }
    switch (eField) {
    case 78:
    case 863:
        // A change, of the board lots or of the odd lots: a rise carries its
        // sign, which the drawing makes the rise's colour and triangle, the
        // same in every strip.
        if (number != 0 && text.Left(1) != "-" && text.Left(1) != "+") text = "+" + text;
        return text;
    case 80: {
        // A volume without a number counts as none, so the ratio stays a
        // fraction between 0 and 1.
        const LONG inside = pKey->GetField(14), outside = pKey->GetField(15);
        const double i = (inside == kStockNoValue || inside < 0) ? 0.0 : static_cast<double>(inside);
        const double o = (outside == kStockNoValue || outside < 0) ? 0.0 : static_cast<double>(outside);
        // With no volume on either side there is no ratio, and the empty text avoids dividing by
        // zero. With 300 inside and 100 outside the cell text is 0.75000000.
        if (i + o == 0) return CString();
        text.Format("%.8f", i / (i + o));
        return text;
    }
    case 51:
    case 52:
    case 22:
    case 32:
        if (m_eTrade == 6) {
            long lot = 1;
            int minOnly = 0;
            if (CStockMgr2* stocks = StockMgr()) stocks->GetProdLotSize(pKey, lot, minOnly, "");
            // Overseas volumes are multiplied by the lot size unless minOnly is set: 25 with a lot
            // of 500 gives 12500. Without a stock manager the lot stays 1 and the number passes
            // unchanged.
            const double value = static_cast<double>(number) * (minOnly ? 1.0 : static_cast<double>(lot));
            COrderUtil::FormatKMLabel(value, text, 0);
        }
        return text;
    default: return text;
    }
}

// TBC_QUOTE_REFRESH rebuilds the rows from the active context's keys. Codes 3, 4 and 5 with a body
// go to the keys, and just the row whose key accepts the notice is refreshed. Any other call
// refreshes the cells of both rows without rebuilding them.
void CTradeBar::UpdateQuote(WPARAM wParam, LPARAM lParam)
{
    CTradeBarCtxBase* ctx = GetActiveTradeDlg();
    if (!ctx || !m_listQuote.GetSafeHwnd()) return;
    CStockKey* k1 = ctx->m_pStockKey[0];
    CStockKey* k2 = ctx->m_pStockKey[1];
    const int code = static_cast<int>(static_cast<INT_PTR>(wParam));
    const char* body = reinterpret_cast<const char*>(lParam);
    bool r1 = true, r2 = true;

    if (code == TBC_QUOTE_REFRESH) {
        m_listQuote.DeleteAllItems();
        ResetStkKeyInfo();
        for (int row = 0; row < 2; ++row) {
            CStockKey* key = row == 0 ? k1 : k2;
            if (!key) continue;
            CString id, name;
            key->GetID(id, 0);
            key->GetName(name);
            m_stkInfo[row].strID = id;
            m_listQuote.InsertItem(LVIF_TEXT | LVIF_IMAGE, row, name, 0, 0, 0, 0);
        }
    } else if (code == 3 && body) {
        // Each key takes a trade notice of its own symbol; a one-row strip too.
        auto takes = [&](CStockKey* key) {
            // The symbol is compared before the key sees the notice, so a trade of another symbol
            // never reaches OnQDSDataNotify here.
            CString id;
            return key && key->GetID(id, 1) && id == body && key->OnQDSDataNotify(3, body);
        };
        if (takes(k1)) r2 = false;
        else if (takes(k2)) r1 = false;
        else return;
    } else if ((code == 4 || code == 5) && body) {
        // For these codes the key itself decides by its return value. The second key is asked when
        // the first declines, and a notice neither takes ends the call with no repaint.
        if (k1 && k1->OnQDSDataNotify(code, body)) r2 = false;
        else if (k2 && k2->OnQDSDataNotify(code, body)) r1 = false;
        else return;
    }

    const int rows = m_listQuote.GetItemCount();
    const BarFieldFormat* table = nullptr;
    int count = 0;
    if (GetFieldFormat(m_eTrade, table, count)) {
        // Starts at 1 because column 0 holds the name, which is written when the row is inserted.
        for (int c = 1; c < count; ++c) {
            if (r1 && k1 && rows >= 1) m_listQuote.SetItemText(0, c, AdjustColValue(k1, table[c].eField));
            if (r2 && k2 && rows >= 2) m_listQuote.SetItemText(1, c, AdjustColValue(k2, table[c].eField));
        }
    }
    if (r1 && k1) UpdateQuoteInfo(k1, 0);
    if (r2 && k2) UpdateQuoteInfo(k2, 1);
}

// Keeps a copy of the limits, reference price and flags beside the row, so it has to run whenever
// the row's cells change. A key whose field 3 is 0 clears the copy, so no values of an earlier
// state remain.
void CTradeBar::UpdateQuoteInfo(CStockKey* pKey, int nRow)
{
    if (!pKey || nRow < 0 || nRow > 1) return;
    StkKeyInfo& info = m_stkInfo[nRow];
    if (pKey->GetField(3) == 0) {
        info.Reset();
        return;
    }
    pKey->GetFieldString(10, info.strLimitUp, 0);
    pKey->GetFieldString(11, info.strLimitDown, 0);
    info.nLastVolFlag = pKey->GetField(53);
    info.nStatusFlag = pKey->GetField(5);
    info.nTickRef = pKey->GetFieldString(82, info.strTickRef, 0);
    info.nRefPrice = pKey->GetFieldString(6, info.strRefPrice, 0);
    info.nTrendFlag = pKey->GetField(12);
}

// The rows and the copied key values are cleared together because both are indexed by row; the
// copies are cleared even when the list has no window.
void CTradeBar::ResetQuoteListItems()
{
    if (m_listQuote.GetSafeHwnd()) m_listQuote.DeleteAllItems();
    ResetStkKeyInfo();
}

void CTradeBar::ResetStkKeyInfo()
{
    m_stkInfo[0].Reset();
    m_stkInfo[1].Reset();
}

// Returns the table's order flag for the cell and hands back its text and side. In kStock, column
// 1 is field 49 and gives B with 1, column 3 is field 48 and gives N with 1, and column 4 is field
// 78 and gives 0. Column 0, the name, is refused, and a bad column empties the price.
int CTradeBar::IsOrderField(TRADE_TYPE eType, CStockKey* pKey, int nColumn, CString* pPrice, NX_BS& eBS)
{
    if (!pKey) return 0;
    const BarFieldFormat* table = nullptr;
    int count = 0;
    if (!GetFieldFormat(eType, table, count) || nColumn < 1 || nColumn >= count) {
        if (pPrice) pPrice->Empty();
        return 0;
    }
    const int field = table[nColumn].eField;
    CString text;
    pKey->GetFieldString(field, text, 0);
    if (pPrice) *pPrice = text;
    // On this exit pPrice already holds the two dashes and eBS is untouched, so callers must look
    // at the return value first.
    if (text == "--") return 0;
    eBS = (field == 49 || field == 226) ? NX_BS('B') : (field == 50 || field == 227) ? NX_BS('S') : NX_BS('N');
    return table[nColumn].bOrderField;
}
