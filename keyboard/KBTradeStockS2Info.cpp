// The second-layout stock panel's information grid and the general queries
// behind it: "eQuota2" (the account's margin and short quotas, rates, stops
// and marks for the stock), "eDayTrade" (the day-trade short quantity) and
// "eQuantity"; the limit prices come from the stock's own key.
#include "keyboard/KBTradeStockS2.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "frame/TradePriceSetting.h"
#include "markets/StockInfo.h"
#include "nxproxy/NXComPtr.h"
#include "nxproxy/NXPRecordText.h"
#include "nxproxy/NXProxy.h"
#include "requests/TradeCenter.h"
#include "rivu/RegularGrid.h"
#include "ridavuv/StockKey.h"
#include "vxutil/VxLogMgr.h"
#include "xtp/XtpManagers.h"

#include <climits>
#include <memory>

namespace {

enum : int { kCols = 11, COL_DAYTRADE = 0, COL_DAYTRADE_QTY = 1, COL_MARGIN = 2, COL_MARGIN_QTY = 3, COL_SHORT = 4,
             COL_SHORT_QTY = 5, COL_MARKS = 6, COL_LIMIT_UP = 8, COL_REFERENCE = 9, COL_LIMIT_DOWN = 10 };

const char kLogClass[] = "CKBTradeStockS2";

// The price cells: label and quote field, board lots and odd lots.
struct LimitCell {
    int col;
    UINT label;
    int field, oddField;
};
constexpr LimitCell kLimitCells[] = {
    {COL_LIMIT_UP, 49014, 10, 853},   // "漲停"
    {COL_REFERENCE, 49016, 6, 850},   // "平盤"
    {COL_LIMIT_DOWN, 49015, 11, 854}, // "跌停"
};

}  // namespace

BOOL CKBTradeStockS2::CreateInfoGrid()
{
    m_pGrid = std::make_unique<CRegularGrid>();
    if (!m_pGrid->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, IDC_GRID)) {
        m_pGrid.reset();
        return FALSE;
    }
    m_pGrid->SetLineType(1);
    m_pGrid->SetGridSize(1, kCols);
    m_pGrid->SetBkColor(XTPColorManager()->GetColor(41));
    static const int kWidths[kCols] = {0, 70, 70, 0, 0, 0, 0, 0, 70, 70, 70};
    CUIntArray widths, formats;
    for (int w : kWidths) {
        widths.Add(static_cast<UINT>(w));
        formats.Add(0x825);  // centred on one line, no prefix
    }
    m_pGrid->SetColWidth(widths);
    m_pGrid->SetGridTextFormatArray(formats);
    return TRUE;
}

void CKBTradeStockS2::SetGridCell(int nCol, const CString& strText)
{
    if (m_pGrid) m_pGrid->SetGridString(strText, 0, nCol);
}

void CKBTradeStockS2::ClearInfoGrid()
{
    m_strQuotaReply.Empty();
    if (!m_pGrid) return;
    m_pGrid->SetGridStringArray(CStringArray());
    m_pGrid->Refresh();
}

void CKBTradeStockS2::QueryQuota()
{
    CStockKey* key = m_key.Get();
    if (!key || !m_pCtrlAccount) return;
    CString id;
    key->GetID(id, 1);
    if (GetOrderType() == NX_OT(0)) {
        // Cash kinds need no quota: the permission is all the grid shows.
        SetGridCell(COL_DAYTRADE, markets::DayTradePermissionText(key));
        if (m_pGrid) m_pGrid->Refresh();
        return;
    }
    const AccInfo* selected = SelectedAccount();
    if (!selected) return;
    AccInfo acc = *selected;
    m_nQuotaSeq = markets::SendStockGenQuery(this, "eQuota2", &acc, id);
}

void CKBTradeStockS2::QueryDayTrade()
{
    SetGridCell(COL_DAYTRADE_QTY, CString());
    if (!m_key.Get() || !m_pCtrlStock || !m_pCtrlAccount || m_pCtrlAccount->GetCount() == 0) return;
    const AccInfo* selected = SelectedAccount();
    if (!selected) return;
    AccInfo acc = *selected;
    m_nDayTradeSeq = markets::SendStockGenQuery(this, "eDayTrade", &acc, markets::DayTradeQueryID(m_pCtrlStock->GetText()));
}

void CKBTradeStockS2::QueryQuantity(const CString& strSymbolID)
{
    CDealMgr* mgr = DealMgr();
    const CTradePriceSetting* settings = mgr ? mgr->GetTradeSetting() : nullptr;
    if (m_pCtrlAccount && settings && settings->GetRTQuantity()) {
        CTradeCenter* center = mgr->GetTradeCenter();
        const AccInfo* acc = SelectedAccount();
        if (mgr->GetTSObject() && center && acc) {
            ITSParam* raw = nullptr;
            if (!NXPCreateTSParam(&raw) || !raw) return;
            CComPtr<ITSParam> param;
            param.Attach(raw);
            param->SetCount(1);
            param->SetValue(0, strSymbolID);
            // This query names the account only, no user.
            CString noUser, account = NXPGetText(acc->szAccID);
            m_nQuantitySeq = center->QueryGenAPI(this, "eQuantity", param, VxsAccType(acc->nType), noUser, account);
        }
    }
    m_arrQuantity.RemoveAll();
    QueryQuota();
}

LRESULT CKBTradeStockS2::OnQueryResult(WPARAM wParam, LPARAM lParam)
{
    if (wParam != TC_RESULT_GENAPI || !lParam) return 1;
    std::unique_ptr<CGenAPIResult> result(reinterpret_cast<CGenAPIResult*>(lParam));
    CVxLogMgr* log = LogMgr();
    // Only the latest request of a kind is shown; a request that could not be
    // sent (-1) is answered by nothing.
    if (m_nQuotaSeq >= 0 && result->nSeq == m_nQuotaSeq && result->strName == "eQuota2") {
        if (log) log->WriteLog(kLogClass, "ParseResult Quota", markets::ReplyLogText(result->strText));
        ShowQuotaResult(result->strText);
    } else if (m_nDayTradeSeq >= 0 && result->nSeq == m_nDayTradeSeq && result->strName == "eDayTrade") {
        if (log) log->WriteLog(kLogClass, "ParseResult OT6", markets::ReplyLogText(result->strText));
        ShowDayTradeResult(result->strText);
    }
    return 1;
}

void CKBTradeStockS2::ShowQuotaResult(const CString& strReply)
{
    if (!m_pCtrlTradeKind || !m_pGrid) return;
    const int ot = GetOrderType();
    if (ot == 0 || ot == 16) return;
    CStockKey* key = m_key.Get();
    if (!key) {
        m_pGrid->SetGridStringArray(CStringArray());
        m_pGrid->Refresh();
        return;
    }
    CString id;
    key->GetID(id, 1);
    const NX_TT tt = GetTradeType();
    markets::StockQuotaLines lines;
    switch (markets::ReadStockQuotaReply(strReply, id, tt == NX_TT(1), lines)) {
    case markets::QUOTA_NO_ROW: return;
    case markets::QUOTA_OTHER_STOCK:
        // A reply about a stock no longer in the field: the grid stays as it
        // is, and the reply is not kept to be shown again.
        if (m_strQuotaReply == strReply) m_strQuotaReply.Empty();
        return;
    case markets::QUOTA_ROW: break;
    }
    m_strQuotaReply = strReply;
    SetGridCell(COL_DAYTRADE, markets::DayTradePermissionText(key));
    SetGridCell(COL_MARGIN, lines.strMarginRatio);
    SetGridCell(COL_MARGIN_QTY, lines.strMarginQuota);
    SetGridCell(COL_SHORT, lines.strShortRatio);
    SetGridCell(COL_SHORT_QTY, lines.strShortQuota);
    SetGridCell(COL_MARKS, lines.strMarkCell);
    RefreshLimitPrices();
}

void CKBTradeStockS2::RefreshLimitPrices()
{
    CStockKey* key = m_key.Get();
    if (!key || !m_pGrid) return;
    key->UpdateQuote();
    const bool odd = GetTradeType() == NX_TT(1) || GetTradeType() == NX_TT(11);
    bool allThere = true;
    LONG limitUp = 0;
    for (const LimitCell& c : kLimitCells) {
        CString value;
        const LONG v = key->GetFieldString(odd ? c.oddField : c.field, value, 0);
        if (c.col == COL_LIMIT_UP) limitUp = v;
        if (v == LONG(INT_MIN) || v <= 0) allThere = false;
        CString cell;
        cell.Format("%s %s", static_cast<LPCSTR>(LoadResString(c.label)), static_cast<LPCSTR>(value));
        SetGridCell(c.col, cell);
    }
    // Until the quote brings the limits, every notice of the stock tries again.
    if (limitUp == LONG(INT_MIN) || limitUp <= 0) m_bLimitPending = 1;
    if (allThere) m_bLimitPending = 0;
    m_pGrid->Refresh();
}

void CKBTradeStockS2::ShowDayTradeResult(const CString& strReply)
{
    if (m_pCtrlTradeKind) {
        const int ot = GetOrderType();
        if (ot != 0 && ot != 16) return;
    }
    if (!m_pGrid) return;
    SetGridCell(COL_DAYTRADE_QTY, CString());
    m_pGrid->Refresh();
    m_strDayTradeReply = strReply;
    if (!m_key.Get()) {
        m_pGrid->SetGridStringArray(CStringArray());
        m_pGrid->Refresh();
        return;
    }
    SetGridCell(COL_DAYTRADE_QTY, markets::LastDayTradeQty(strReply));
    m_pGrid->Refresh();
}
