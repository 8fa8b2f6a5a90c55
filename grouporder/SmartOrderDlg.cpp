/*
 * Turns an order into a conditional order through a property sheet with three pages: touch price,
 * touch volume and time-sliced quantity. The sheet hands one order to the pages; on OK the active
 * page's OnApply takes the date, the time window and the condition in that order, adding display
 * rows as it goes, and FillRecords then copies order and condition into the stock or the futures
 * record. A failing step clears the rows, so the next try starts empty. The free functions ahead
 * of the pages read numbers, check prices and build the texts and rows.
 */
#include "grouporder/SmartOrderDlg.h"

#include "confirm/ConfirmGrid.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "markets/OrderInputCheck.h"
#include "order/Order.h"
#include "order/OrderUtil.h"
#include "order/StockMgr2.h"
#include "qdproxy/QDProxy.h"
#include "ridavuv/StockKey.h"
#include "nxproxy/NXPRecordText.h"
#include "win/DC.h"
#include "win/Time.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>

namespace {

bool IsStockDeal(NX_DEAL d) { return d == NX_DEAL_STOCK || d == NX_DEAL_EMERGE; }
bool IsFutOptDeal(NX_DEAL d)
{
    return d == NX_DEAL_FUTURE || d == NX_DEAL_OPTION || d == NX_DEAL_OPTION_M || d == NX_DEAL_FUTURE_M;
}

int Lots(const COrder* o)
{
    // Whole units only: 3500 with a unit of 1000 gives 3. Without a positive unit the raw quantity
    // is taken.
    const int unit = o->GetVolUnit();
    return unit > 0 ? o->nVol / unit : o->nVol;
}

// Cuts trailing zeros after a '.', then a '.' left at the end.
CString Normalise(CString s)
{
    // The test for a point comes first so that "100" keeps its zeros; "25.500" becomes "25.5", and
    // "25.000" becomes "25." and then "25".
    if (s.Find('.') >= 0) {
        s.TrimRight('0');
        if (!s.IsEmpty() && s[s.GetLength() - 1] == '.') s = s.Left(s.GetLength() - 1);
    }
    return s;
}

// A row of {text, gap} segments, added to the array; FALSE (and nothing
// kept) without an array.
BOOL AddRow(CPtrArray* pRows, std::initializer_list<std::pair<CString, int>> segs)
{
    if (!pRows) return FALSE;
    auto* row = new CPtrArray;
    // AddRainbowSeg drops empty texts, so a caller may pass an empty string for an optional
    // segment.
    for (const auto& [text, gap] : segs) AddRainbowSeg(row, text, 0, 1, gap, 0);
    return AddRainbowRow(pRows, row);
}

}  // namespace

// ---- helpers -------------------------------------------------------------------------

int ReadComboNumber(CComboBox* pBox, int& nError, BOOL bStrict)
{
    // The result is -1 on failure, with nError telling why: 1 no control or no text, 2 a character
    // that is no digit, 3 more than two characters.
    nError = 0;
    if (!pBox || !pBox->GetSafeHwnd()) {
        nError = 1;
        return -1;
    }
    // The list index itself is the value, which holds only while a box is filled with consecutive
    // numbers from 0. With no selection, or in strict mode, the text is parsed instead.
    if (!bStrict) {
        const int sel = pBox->GetCurSel();
        if (sel >= 0) return sel;
    }
    CString text;
    pBox->GetWindowText(text);
    if (text.IsEmpty()) {
        nError = 1;
        return -1;
    }
    // Two digits at most keep the value within 0..99, so the loop below cannot overflow.
    if (text.GetLength() > 2) {
        nError = 3;
        return -1;
    }
    int value = 0;
    for (int i = 0; i < text.GetLength(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') {
            nError = 2;
            return -1;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

int ReadComboNumbers(CUIntArray& arrValues, CPtrArray& arrBoxes, int& nError, int& nIndex, BOOL bStrict)
{
    // Values keep the order of the boxes. The first bad box stops the loop: nIndex names it, and
    // the values read before it stay in the array. On success nIndex is not written.
    arrValues.RemoveAll();
    for (INT_PTR i = 0; i < arrBoxes.GetSize(); ++i) {
        const int v = ReadComboNumber(static_cast<CComboBox*>(arrBoxes[i]), nError, bStrict);
        if (v < 0) {
            nIndex = static_cast<int>(i);
            return 0;
        }
        arrValues.Add(static_cast<UINT>(v));
    }
    return 1;
}

int IsValidHourMinute(int nHour, int nMinute, int& nPart)
{
    // nPart is written only on failure, 0 for the hour and 1 for the minute, so that the caller
    // can focus the box at fault.
    if (nHour < 0 || nHour >= 24) {
        nPart = 0;
        return 0;
    }
    if (nMinute < 0 || nMinute >= 61) {
        nPart = 1;
        return 0;
    }
    return 1;
}

int IsValidPriceText(CString strText, COrder* pOrder)
{
    // The text as every form reads a price, and that reading alone decides
    // whether it is one: "+25.5" and "025.5" are 25.5, "1e2" and "12a" none,
    // and "-5" none where the market's prices are not differences.
    const NX_DEAL deal = pOrder ? pOrder->eType : NX_DEAL_STOCK;
    if (markets::ReadPrice(strText, deal, nullptr) != markets::INPUT_OK) return 0;
    // A blank left at the end would keep Normalise from cutting the zeros and would be counted as
    // a decimal.
    strText.Trim();
    const CString text = Normalise(strText);
    // Stock prices may have two decimals, other deals three, and without an order none. "25.500"
    // counts as one decimal because Normalise has cut it to "25.5".
    const int allowed = pOrder ? (IsStockDeal(pOrder->eType) ? 2 : 3) : 0;
    const int dot = text.Find('.');
    const int decimals = dot < 0 ? 0 : text.GetLength() - dot - 1;
    return decimals <= allowed ? 1 : 0;
}

RainbowTextSeg* AddRainbowSeg(CPtrArray* pRow, const CString& strText, COLORREF clrText, int nValue, int nGap,
                              UINT nFormat)
{
    // Nothing is added for an empty text, so later segments move up one place. Code that finds
    // segments by index relies on its texts not being empty.
    if (!pRow || strText.IsEmpty()) return nullptr;
    auto* seg = new RainbowTextSeg(strText, clrText, static_cast<DWORD>(nValue), nGap, nFormat);
    pRow->Add(seg);
    return seg;
}

int AddRainbowRow(CPtrArray* pRows, CPtrArray* pRow)
{
    // On success the row belongs to pRows and is freed by ClearRainbowRows; on 0 it stays with the
    // caller.
    if (!pRows || !pRow) return 0;
    pRows->Add(pRow);
    return 1;
}

void ClearRainbowRows(CPtrArray* pRows)
{
    // The arrays hold plain pointers, so segments and rows must be deleted by hand, inner level
    // first. The outer array is emptied but stays the caller's.
    if (!pRows) return;
    for (INT_PTR i = 0; i < pRows->GetSize(); ++i) {
        auto* row = static_cast<CPtrArray*>(pRows->GetAt(i));
        if (!row) break;
        for (INT_PTR j = 0; j < row->GetSize(); ++j) {
            auto* seg = static_cast<RainbowTextSeg*>(row->GetAt(j));
            if (!seg) break;
            delete seg;
        }
        row->RemoveAll();
        delete row;
    }
    pRows->RemoveAll();
}

CString GetVolUnitText(COrder* pOrder)
{
    if (!pOrder) return CString();
    switch (pOrder->GetVolUnitType()) {
    case 0: return LoadResString(49011);
    case 1: return LoadResString(49012);
    case 2: return LoadResString(49401);
    default: return CString();
    }
}

CString GetVolText(COrder* pOrder)
{
    if (!pOrder) return CString();
    CString s;
    s.Format("%d%s", Lots(pOrder), GetVolUnitText(pOrder).GetString());
    return s;
}

BOOL GetOrderDate(COrder* pOrder, int& nYear, int& nMonth, int& nDay)
{
    // Without a usable date the three outputs are left untouched, so callers must test the result.
    if (!pOrder || pOrder->DealTime <= 0) return FALSE;
    // The deal manager keeps the trading date as yyyymmdd; a time value
    // (seconds) is read as a local time.
    const int64_t v = pOrder->DealTime;
    // 20250107 splits into 2025, 1 and 7. Present-day times in seconds have ten digits, lie above
    // this range and take the other branch.
    if (v >= 19000101 && v <= 99991231) {
        nYear = static_cast<int>(v / 10000);
        nMonth = static_cast<int>(v / 100 % 100);
        nDay = static_cast<int>(v % 100);
    } else {
        const CTime t(v);
        nYear = t.GetYear();
        nMonth = t.GetMonth();
        nDay = t.GetDay();
    }
    return TRUE;
}

CString FormatOrderDate(int nYear, int nMonth, int nDay)
{
    CString s;
    s.Format(LoadResString(50181), nYear, nMonth, nDay);
    return s;
}

CString GetReservedOrderNotice(COrder* pOrder)
{
    CString text = LoadResString(50180);
    int y = 0, m = 0, d = 0;
    // Without a date the resource text is returned unchanged.
    if (GetOrderDate(pOrder, y, m, d)) text.Replace("次一交易日", FormatOrderDate(y, m, d));
    return text;
}

CString GetSymbolText(COrder* pOrder)
{
    if (!pOrder) return CString();
    if (IsStockDeal(pOrder->eType)) return pOrder->FormatSymbolString(1);
    if (!IsFutOptDeal(pOrder->eType)) return CString();
    // These two trade types are shown as one merged id built from both legs; holding slots 0 and 5
    // carry the side of the first and the second leg.
    if (pOrder->eTT == NX_TT(8) || pOrder->eTT == NX_TT(10)) {
        CString id;
        char side = 0;
        pOrder->MergeOptFutID(id, side, pOrder->eType, pOrder->strProdID, static_cast<char>(pOrder->nHolding[0]),
                              pOrder->strProdID2, static_cast<char>(pOrder->nHolding[5]));
        return id;
    }
    return pOrder->FormatSymbolString(0);
}

CString GetOrderDesc(COrder* pOrder)
{
    if (!pOrder) return CString();
    CString parts[4];
    if (IsStockDeal(pOrder->eType)) {
        static const std::pair<int, UINT> kTT[] = {{0, 48900}, {1, 48901}, {2, 48902}, {5, 48905},
                                                   {6, 48906}, {8, 48908}, {9, 48909}, {10, 48910}};
        for (const auto& [tt, id] : kTT)
            if (static_cast<int>(pOrder->eTT) == tt) parts[0] = LoadResString(id);
        parts[1] = pOrder->FormatOTString(1, 1, 0);
    } else if (IsFutOptDeal(pOrder->eType)) {
        static const UINT kOffset[] = {49026, 49027, 49196, 49028};
        // The offset is used as an index into the table, so a value outside 0..3 leaves this part
        // empty instead of reading past the end.
        const int off = static_cast<int>(pOrder->eOffset);
        if (off >= 0 && off < 4) parts[0] = LoadResString(kOffset[off]);
        switch (static_cast<char>(pOrder->eCond)) {
        case 'R': parts[1] = LoadResString(49977); break;
        case 'I': parts[1] = LoadResString(49976); break;
        case 'F': parts[1] = LoadResString(49975); break;
        default: break;
        }
    } else {
        return CString();
    }
    parts[2] = GetVolText(pOrder);
    parts[3] = CConfirmGrid::GetPriceText(pOrder, pOrder->fPrice, static_cast<int>(pOrder->ePT), 0);
    // Empty parts are skipped without a double blank; each part that is used, the last included,
    // is followed by one blank.
    CString out;
    for (const CString& p : parts)
        if (!p.IsEmpty()) out += p + " ";
    return out;
}

namespace {

// The price has no more decimals than the symbol's price base allows.
bool PriceFitsKey(CStockKey* key, COrder* pOrder)
{
    // A null key fails without setting a message, unlike the decimals test below.
    if (!key) return false;
    CString s;
    // The scaled price must be a whole number. With a base of 100, 25.5 gives "2550.000000", cut
    // to "2550.", and passes; 25.505 ends as "2550.5" and fails. Rounding to six places hides
    // binary noise, so 0.29 times 100 still reads as 29.
    s.Format("%f", pOrder->fPrice * static_cast<double>(CStockMgr2::GetDecimalBase(key, 0)));
    s.TrimRight('0');
    if (s.IsEmpty() || s[s.GetLength() - 1] != '.') {
        pOrder->m_strCheckMsg = LoadResString(49348);
        return false;
    }
    return true;
}

bool HasTradeId(const CString& id)
{
    // Only the success of the lookup counts; the id written to the buffer is dropped.
    char out[21] = {};
    return QDGetTradeID(id, out) != 0;
}

// Pools the symbol, runs the price check on its key and removes it again.
bool PooledPriceCheck(const CString& id, COrder* pOrder)
{
    CStockMgr2* stocks = StockMgr();
    if (!stocks) return false;
    // The key is used only between this add and the delete below, which goes by key when one was
    // found and by id otherwise, so the symbol is taken out again on both paths.
    stocks->AddPoolStockKey(id, 0);
    CStockKey* key = stocks->GetPoolStockKey(id);
    const bool ok = PriceFitsKey(key, pOrder);
    if (key) stocks->DelPoolStockKey(key);
    else stocks->DelPoolStockKey(id);
    return ok;
}

}  // namespace

int CheckSmartOrderData(COrder* pOrder)
{
    // Returns 1 when symbol and price pass. A failed symbol or decimals test leaves its reason in
    // the order's m_strCheckMsg; a missing order, stock manager or key returns 0 without setting
    // one.
    if (!pOrder) return 0;
    const CString noSymbol = COrderUtil::OrderCheckErrorString(ORDER_CHECK_ERROR(-2), CString(), NX_TT(999));
    const NX_DEAL deal = pOrder->eType;
    if (deal == NX_DEAL_FUTURE_M || deal == NX_DEAL_OPTION_M) {
        if (!HasTradeId(pOrder->strProdID) || !HasTradeId(pOrder->strProdID2)) {
            pOrder->m_strCheckMsg = noSymbol;
            return 0;
        }
        if (deal == NX_DEAL_FUTURE_M) {
            // A futures spread has a symbol of its own, so its price is checked once, against the
            // key of the combined id.
            CString spread;
            COrderUtil::MakeFutureMProdID(pOrder->strProdID, pOrder->strProdID2, spread);
            return PooledPriceCheck(spread, pOrder) ? 1 : 0;
        }
        // Two-leg options have the one order price checked against each leg; a first leg that
        // fails ends the check.
        return PooledPriceCheck(pOrder->strProdID, pOrder) && PooledPriceCheck(pOrder->strProdID2, pOrder) ? 1 : 0;
    }
    CStockMgr2* stocks = StockMgr();
    if (!stocks) return 0;
    stocks->AddPoolStockKey(pOrder->strProdID, 0);
    CStockKey* key = stocks->GetPoolStockKey(pOrder->strProdID);
    int ok = 0;
    // The symbol is already pooled here, so a failure only sets the message and still runs on to
    // the removal below.
    if (!HasTradeId(pOrder->strProdID)) pOrder->m_strCheckMsg = noSymbol;
    else ok = PriceFitsKey(key, pOrder) ? 1 : 0;
    if (key) stocks->DelPoolStockKey(key);
    else stocks->DelPoolStockKey(pOrder->strProdID);
    return ok;
}

// ---- the pages' common part ------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSmartOrderPage, CPropertyPage)

BEGIN_MESSAGE_MAP(CSmartOrderPage, CPropertyPage)
    ON_WM_PAINT()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CSmartOrderPage::CSmartOrderPage(UINT nIDTemplate, int nKind) : CPropertyPage(nIDTemplate), m_nKind(nKind) {}

// OnDestroy sets the pointer to null after freeing, so this delete matters only when that handler
// did not run.
CSmartOrderPage::~CSmartOrderPage() { delete m_pHtml; }

void CSmartOrderPage::DoDataExchange(CDataExchange* pDX)
{
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, 50930, m_stAccount);
    DDX_Control(pDX, 50931, m_stSymbol);
    DDX_Control(pDX, 50945, m_stDesc);
    DDX_Control(pDX, 670, m_cbBeginHour);
    DDX_Control(pDX, 671, m_cbBeginMinute);
    DDX_Control(pDX, 672, m_cbEndHour);
    DDX_Control(pDX, 673, m_cbEndMinute);
}

CSmartOrderDlg* CSmartOrderPage::GetSmartSheet() const { return dynamic_cast<CSmartOrderDlg*>(GetSheet()); }

BOOL CSmartOrderPage::IsActiveSmartPage() const
{
    // The sheet's OK also reaches pages that were opened but are not in front; the OnApply methods
    // use this test to keep those from adding rows or stopping the close.
    CPropertySheet* sheet = GetSheet();
    return sheet && sheet->GetActivePage() == this;
}

void CSmartOrderPage::GetCondTexts(CStringArray& arr)
{
    arr.RemoveAll();
    // Orders of trade type 1 or 2 do not list the time window among the condition texts, though
    // WindowStep still checks it and adds its row.
    const bool windowShown = !(m_pOrder && (m_pOrder->eTT == NX_TT(1) || m_pOrder->eTT == NX_TT(2)));
    if (windowShown && !m_strWindow.IsEmpty()) arr.Add(m_strWindow);
    for (const CString& c : m_strCond)
        if (!c.IsEmpty()) arr.Add(c);
}

void CSmartOrderPage::Message(UINT nID, int nFocusID)
{
    MsgBoxStr(LoadResString(nID), this, 0);
    // The focus moves after the box has closed, so it lands on the field to correct; an id of 0
    // leaves the focus alone.
    if (nFocusID)
        if (CWnd* w = GetDlgItem(nFocusID)) w->SetFocus();
}

// Steps that succeeded before the failing one have already added rows; left in place, they would
// show twice after the next try.
void CSmartOrderPage::Fail() { ClearRainbowRows(m_pRows); }

BOOL CSmartOrderPage::ApplyTouch(int condKind, const std::function<BOOL()>& conditionStep)
{
    // TRUE lets the sheet close although this page did nothing.
    if (!IsActiveSmartPage()) return TRUE;
    if (CSmartOrderDlg* sheet = GetSmartSheet()) sheet->m_nCondKind = condKind;
    // The steps run left to right and stop at the first failure, so the user sees one message at a
    // time. FALSE then keeps the sheet open for a correction.
    if (!OrderDateStep() || !WindowStep() || !conditionStep()) {
        Fail();
        return FALSE;
    }
    // Must come last: it reads the dates, times and condition values that the steps have just
    // stored.
    FillRecords();
    return TRUE;
}

BOOL CSmartOrderPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_strHead[0] = m_pOrder ? m_pOrder->strAccUI : CString();
    m_strHead[1] = GetSymbolText(m_pOrder);
    m_strHead[2] = GetOrderDesc(m_pOrder);
    m_stAccount.m_clrText = 0x804000;
    m_stSymbol.m_clrText = 0x2720DA;
    m_stDesc.m_clrText = 0xFF8000;
    m_stAccount.m_clrBack = m_stSymbol.m_clrBack = m_stDesc.m_clrBack = 0;
    m_stAccount.SetWindowText(m_strHead[0]);
    m_stSymbol.SetWindowText(m_strHead[1]);
    m_stDesc.SetWindowText(m_strHead[2]);
    m_stAccount.RebuildFont(FALSE);
    m_stSymbol.RebuildFont(FALSE);
    m_stDesc.RebuildFont(FALSE);

    CString item;
    // Filled from 0 without gaps, so that list index and value agree; ReadComboNumber and the
    // SetCurSel calls below depend on it.
    for (int h = 0; h < 24; ++h) {
        item.Format("%d", h);
        m_cbBeginHour.AddString(item);
        m_cbEndHour.AddString(item);
    }
    for (int m = 0; m < 60; ++m) {
        item.Format("%02d", m);  // 9 : 00, as a clock shows it
        m_cbBeginMinute.AddString(item);
        m_cbEndMinute.AddString(item);
    }
    const bool fut = m_pOrder && IsFutOptDeal(m_pOrder->eType);
    // The window starts as 8:45 to 13:45 for futures and options and as 9:00 to 13:30 otherwise.
    m_cbBeginHour.SetCurSel(fut ? 8 : 9);
    m_cbBeginMinute.SetCurSel(fut ? 45 : 0);
    m_cbEndHour.SetCurSel(13);
    m_cbEndMinute.SetCurSel(fut ? 45 : 30);

    if (CWnd* sep = GetDlgItem(653)) sep->ShowWindow(SW_HIDE);

    if (!m_pHtml) {
        CRect rc(0, 0, 0, 0);
        // The placeholder control only lends its rectangle; it is hidden and disabled so that it
        // neither shows nor takes the focus under the message window.
        if (CWnd* place = GetDlgItem(655)) {
            place->GetWindowRect(&rc);
            ScreenToClient(&rc);
            place->ShowWindow(SW_HIDE);
            place->EnableWindow(FALSE);
        }
        m_pHtml = new CHtmlMessageWnd;
        // When the window cannot be made the page works without it; the null pointer keeps
        // OnDestroy from touching it.
        if (!m_pHtml->Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rc, this, 50527)) {
            delete m_pHtml;
            m_pHtml = nullptr;
        } else if (CDealMgr* mgr = DealMgr()) {
            CString url, text;
            int height = 0, width = 0;
            mgr->GetHtmlTextMessage(mgr->GetActServiceTSID(), 10006, "WisMsg", url, text, height, width);
            // A page address wins over the message text when the deal manager supplies both.
            if (!url.IsEmpty()) m_pHtml->SetHtmlUrl(url, CString());
            else m_pHtml->SetHtmlText(text);
        }
    }
    return TRUE;
}

void CSmartOrderPage::OnDestroy()
{
    if (m_pHtml) {
        // The window goes before its C++ object, since messages of the destruction are still
        // delivered to that object.
        if (m_pHtml->GetSafeHwnd()) m_pHtml->DestroyWindow();
        delete m_pHtml;
        m_pHtml = nullptr;
    }
    // Runs before the base handler, while the page's child windows still exist, so a page can take
    // its own controls down in order.
    OnPageDestroy();
    CPropertyPage::OnDestroy();
}

void PaintEtchedSeparator(CWnd* pOwner, CDC& dc, int nID)
{
    CWnd* sep = pOwner ? pOwner->GetDlgItem(nID) : nullptr;
    if (!sep) return;
    CRect rc, client;
    sep->GetWindowRect(&rc);
    pOwner->ScreenToClient(&rc);
    pOwner->GetClientRect(&client);
    // Two one-pixel lines, dark above light, give the etched look. A control from 100 to 104 puts
    // them at 101 and 102, running from its left edge to 7 pixels short of the client edge.
    const int y = (rc.top + rc.bottom) / 2 - 1;
    const int width = client.right - 7 - rc.left;
    if (width <= 0) return;
    dc.FillSolidRect(rc.left, y, width, 1, ::GetSysColor(COLOR_BTNSHADOW));
    dc.FillSolidRect(rc.left, y + 1, width, 1, ::GetSysColor(COLOR_BTNHIGHLIGHT));
}

void CSmartOrderPage::PaintSeparator(CDC& dc, int nID) { PaintEtchedSeparator(this, dc, nID); }

void CSmartOrderPage::PaintSeparators(CDC& dc) { PaintSeparator(dc, 653); }

void CSmartOrderPage::OnPaint()
{
    CPaintDC dc(this);
    PaintSeparators(dc);
}

BOOL CSmartOrderPage::OrderDateStep()
{
    if (!m_pOrder) return FALSE;
    // The deal manager sets the trading date on the order first; the lines below only read it
    // back.
    if (CDealMgr* mgr = DealMgr()) mgr->GetOrderTDate(m_pOrder);
    int year = 0, month = 0, day = 0;
    if (!GetOrderDate(m_pOrder, year, month, day)) {
        const CTime t(0);  // no date: the time value 0, as the date-time reads
        year = t.GetYear();
        month = t.GetMonth();
        day = t.GetDay();
    }
    m_strHead[3] = FormatOrderDate(year, month, day);
    if (!AddRow(m_pRows, {{LoadResString(50067), 3}, {m_strHead[3], 3}})) return FALSE;
    // Begin and end are the same day, so the condition runs for one trading date. The form is
    // yyyymmdd: 2025, 1 and 7 give 20250107.
    m_nBeginDate = m_nEndDate = year * 10000 + month * 100 + day;
    return TRUE;
}

BOOL CSmartOrderPage::WindowStep()
{
    CComboBox* boxes[4] = {&m_cbBeginHour, &m_cbBeginMinute, &m_cbEndHour, &m_cbEndMinute};
    CPtrArray arr;
    for (CComboBox* b : boxes) arr.Add(b);
    CUIntArray values;
    int error = 0, index = 0;
    // index counts in the same order as boxes, so it leads straight to the control that failed.
    if (!ReadComboNumbers(values, arr, error, index, FALSE)) {
        Message(50041, boxes[index]->GetDlgCtrlID());
        return FALSE;
    }
    const int bh = static_cast<int>(values[0]), bm = static_cast<int>(values[1]);
    const int eh = static_cast<int>(values[2]), em = static_cast<int>(values[3]);
    int part = 0;
    if (!IsValidHourMinute(bh, bm, part)) {
        Message(50041, part == 0 ? 670 : 671);
        return FALSE;
    }
    if (!IsValidHourMinute(eh, em, part)) {
        Message(50041, part == 0 ? 672 : 673);
        return FALSE;
    }
    // Times are kept as hhmmss with zero seconds: 9:00 gives 90000 and 13:30 gives 133000, so a
    // plain comparison orders them. Equal times pass.
    m_nBeginTime = (bh * 100 + bm) * 100;
    m_nEndTime = (eh * 100 + em) * 100;
    if (m_nBeginTime > m_nEndTime) {
        Message(50041);
        return FALSE;
    }
    m_strWindow.Format(LoadResString(50182), bh, bm, eh, em);
    return AddRow(m_pRows, {{LoadResString(50042), 3}, {m_strWindow, 3}});
}

void CSmartOrderPage::FillRecords()
{
    // Both records are zeroed, so nothing from an earlier try survives and the record for the
    // other market stays blank.
    std::memset(&m_IOrderInfo, 0, sizeof m_IOrderInfo);
    std::memset(&m_TFXIOrderInfo, 0, sizeof m_TFXIOrderInfo);
    COrder* o = m_pOrder;
    if (!o) return;
    const int qty = Lots(o);
    // The stock and the futures record carry these under the same names: the
    // window, the product, price and quantity, the code, the account and key,
    // and the page's condition (a touch volume in the record's units).
    auto fillCommon = [&](auto& r, int volume) {
        r.nBeginDate = m_nBeginDate;
        r.nEndDate = m_nEndDate;
        r.nBeginTime = m_nBeginTime;
        r.nEndTime = m_nEndTime;
        r.nTT = COrderUtil::Transform(o->GetTT());
        NXPSetText(r.szSymbol, o->GetProdID());
        r.nPT = COrderUtil::Transform(o->GetPT());
        r.fPrice = o->GetPrice();
        r.nQty = qty;
        NXPSetText(r.szCode, "5");
        NXPSetText(r.szAccount, o->GetAccDeal());
        NXPSetText(r.szAccKey, o->GetAccKey());
        // m_nKind comes from the page's constructor and decides which condition fields are filled;
        // those of the other kinds stay zero.
        if (m_nKind == 0) {
            r.upPrice = {m_bUp ? 1 : 0, 11, m_fUp};
            r.dnPrice = {m_bDn ? 1 : 0, 21, m_fDn};
        } else if (m_nKind == 1) {
            r.bUseVol = 1;
            r.nVolCompare = 11;
            r.nVol = volume;
        } else {
            r.nSliceQty = m_nSliceQty;
            r.nSliceSec = m_nSliceSec;
        }
    };
    if (IsStockDeal(o->eType)) {
        NXP_IORDER_INFO& r = m_IOrderInfo;
        // The threshold on an emerging stock is multiplied by 1000 for the record, so an entry of
        // 5 is sent as 5000. Other stocks pass it on as entered.
        fillCommon(r, o->eType == NX_DEAL_EMERGE ? m_nVolume * 1000 : m_nVolume);
        r.nBS = COrderUtil::Transform(o->GetBS());
        r.nOT = COrderUtil::Transform2(o->GetOT());
        // "TSE" also remains when there is no stock manager or no key for the symbol; only a key
        // of symbol type 1 with sub-exchange "O" changes it to "OTC".
        const char* market = "TSE";
        if (o->eType == NX_DEAL_EMERGE) {
            market = "EMG";
        } else if (CStockMgr2* stocks = StockMgr()) {
            stocks->AddPoolStockKey(o->strProdID, 0);
            if (CStockKey* key = stocks->GetPoolStockKey(o->strProdID)) {
                CString sub;
                key->GetSubExchange(sub);
                if (key->GetSymbolType() == 1 && sub == "O") market = "OTC";
                stocks->DelPoolStockKey(key);
            } else {
                stocks->DelPoolStockKey(o->strProdID);
            }
        }
        NXPSetText(r.szMarket, market);
    } else if (IsFutOptDeal(o->eType)) {
        NXP_TFX_IORDER_INFO& r = m_TFXIOrderInfo;
        const bool twoLegs = o->eType == NX_DEAL_OPTION_M || o->eType == NX_DEAL_FUTURE_M;
        fillCommon(r, m_nVolume);
        // A two-leg order takes the sides from its holding data, slot 0 for the first leg and slot
        // 5 for the second, not from its own buy/sell field.
        r.nBS = COrderUtil::Transform(twoLegs ? NX_BS(o->GetHoldingData(0)) : o->GetBS());
        r.nOffset = COrderUtil::Transform(o->GetOffset());
        r.nCond = COrderUtil::Transform(o->GetCond());
        if (twoLegs) {
            NXPSetText(r.szSymbol2, o->GetProdID2());
            r.nBS2 = COrderUtil::Transform(NX_BS(o->GetHoldingData(5)));
        }
        NXPSetText(r.szMarket, "FEX");
    }
}

// ---- touch price ----------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CSmartOrderDlgTab_1, CSmartOrderPage)

CSmartOrderDlgTab_1::CSmartOrderDlgTab_1() : CSmartOrderPage(50565, 0) {}

void CSmartOrderDlgTab_1::DoDataExchange(CDataExchange* pDX)
{
    CSmartOrderPage::DoDataExchange(pDX);
    DDX_Control(pDX, 711, m_edAtLeast);
    DDX_Control(pDX, 712, m_edAtMost);
}

BOOL CSmartOrderDlgTab_1::ReadPrice(CNumEdit& edit, double& fValue, CString& strText)
{
    CString text;
    edit.GetWindowText(text);
    UINT msg = 0;
    int dots = 0;
    // An empty text or a second point gets one message, a text that is no price or has too many
    // decimals another. Either way the field is cleared and focused, and fValue and strText stay
    // as they were.
    for (int i = 0; i < text.GetLength(); ++i) dots += text[i] == '.';
    if (text.IsEmpty() || dots > 1) msg = 50043;
    else if (!IsValidPriceText(text, m_pOrder)) msg = 50065;
    if (msg) {
        MsgBoxStr(LoadResString(msg), this, 0);
        edit.SetWindowText("");
        edit.SetFocus();
        return FALSE;
    }
    fValue = std::atof(text);
    // The row shows a fixed number of decimals: 25.5 becomes "25.50" for stocks and "25.500" for
    // other deals.
    strText.Format(m_pOrder && IsStockDeal(m_pOrder->eType) ? "%.2f" : "%.3f", fValue);
    return TRUE;
}

BOOL CSmartOrderDlgTab_1::TouchPriceStep()
{
    m_bUp = IsDlgButtonChecked(732) != 0;
    m_bDn = IsDlgButtonChecked(733) != 0;
    // At least one of the two limits must be ticked; the value of an unticked one goes into the
    // record as 0.0 with its flag off.
    if (!m_bUp && !m_bDn) {
        Message(50063);
        return FALSE;
    }
    CString upText, dnText;
    m_fAtMost = 0.0;
    if (m_bDn && !ReadPrice(m_edAtMost, m_fAtMost, dnText)) return FALSE;
    m_fAtLeast = 0.0;
    if (m_bUp) {
        if (!ReadPrice(m_edAtLeast, m_fAtLeast, upText)) return FALSE;
        // This test needs both numbers, so it waits until both have been read. Equal limits pass.
        if (m_bDn && m_fAtLeast > m_fAtMost) {
            Message(50045);
            return FALSE;
        }
    }
    m_fUp = m_fAtLeast;
    m_fDn = m_fAtMost;
    // Emptied first, so a limit unticked since the last try does not linger in the condition
    // texts.
    m_strCond[0].Empty();
    m_strCond[1].Empty();
    if (m_bUp) {
        m_strCond[0] = LoadResString(50046);
        if (!AddRow(m_pRows, {{m_strCond[0], 3}, {upText, 3}})) return FALSE;
    }
    if (m_bDn) {
        m_strCond[1] = LoadResString(50044);
        // The joining word is wanted only when both limits are set; otherwise the empty string is
        // dropped and the row starts with the label.
        if (!AddRow(m_pRows, {{m_bUp ? LoadResString(50064) : CString(), 3}, {m_strCond[1], 3}, {dnText, 3}}))
            return FALSE;
    }
    return TRUE;
}

BOOL CSmartOrderDlgTab_1::OnApply() { return ApplyTouch(0, [this] { return TouchPriceStep(); }); }

// ---- touch volume ---------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CSmartOrderDlgTab_3, CSmartOrderPage)

CSmartOrderDlgTab_3::CSmartOrderDlgTab_3() : CSmartOrderPage(50572, 1) {}

BOOL CSmartOrderDlgTab_3::OnInitDialog()
{
    CSmartOrderPage::OnInitDialog();
    // Emerging stocks get a fixed unit text here, whatever the order's own unit type; FillRecords
    // scales their volume by 1000 to match.
    SetDlgItemText(50948, m_pOrder && m_pOrder->eType == NX_DEAL_EMERGE ? LoadResString(49011)
                                                                         : GetVolUnitText(m_pOrder));
    return TRUE;
}

BOOL CSmartOrderDlgTab_3::TouchVolumeStep()
{
    CString text;
    GetDlgItemText(713, text);
    // atoi gives 0 for an empty field or one that does not start with a number, so the test below
    // covers those as well as a typed 0.
    m_nThreshold = std::atoi(text);
    if (m_nThreshold == 0) {
        Message(50047);
        return FALSE;
    }
    m_nVolume = m_nThreshold;
    m_strCond[2] = LoadResString(50048);
    CString unit, value;
    // The unit is read back from the label set in OnInitDialog, so the row names the same unit the
    // user saw.
    GetDlgItemText(50948, unit);
    value.Format(LoadResString(50183), m_nThreshold, unit.GetString());
    return AddRow(m_pRows, {{m_strCond[2], 3}, {value, 3}});
}

BOOL CSmartOrderDlgTab_3::OnApply() { return ApplyTouch(1, [this] { return TouchVolumeStep(); }); }

// ---- time-sliced quantity -------------------------------------------------------------

IMPLEMENT_DYNCREATE(CSmartOrderDlg_tab2, CSmartOrderPage)

BEGIN_MESSAGE_MAP(CSmartOrderDlg_tab2, CSmartOrderPage)
    ON_CBN_SELCHANGE(674, OnMinuteSel)
    ON_CBN_SELCHANGE(675, OnSecondSel)
    ON_CBN_EDITCHANGE(674, OnMinuteEdit)
    ON_CBN_EDITCHANGE(675, OnSecondEdit)
    ON_EN_CHANGE(711, OnQtyChange)
END_MESSAGE_MAP()

CSmartOrderDlg_tab2::CSmartOrderDlg_tab2() : CSmartOrderPage(50566, 2) {}

CSmartOrderDlg_tab2::~CSmartOrderDlg_tab2()
{
    // The rows have one owner at a time: the summary control once it was created, the page before
    // that. After OnPageDestroy both pointers are null and nothing is left to free.
    if (m_pSummary) {
        delete m_pSummary;  // frees the rows it was given
    } else {
        ClearRainbowRows(m_pSummaryRows);
        delete m_pSummaryRows;
    }
}

int CSmartOrderDlg_tab2::OrderLots() const { return m_pOrder ? Lots(m_pOrder) : 0; }

BOOL CSmartOrderDlg_tab2::OnInitDialog()
{
    CSmartOrderPage::OnInitDialog();
    m_cbMinutes.SubclassDlgItem(674, this);
    m_cbSeconds.SubclassDlgItem(675, this);

    // The summary: "共分 n 筆 共需 m 分 s 秒", the numbers in a bold font.
    if (CFont* font = GetSheet() ? GetSheet()->GetFont() : GetFont()) {
        LOGFONTA lf{};
        font->GetLogFont(&lf);
        lf.lfWeight = FW_BOLD;
        // CreatePointFontIndirect expects tenths of a point. A height of -12 becomes 12, plus 3 is
        // 15, times 10 is 150, a 15-point font.
        lf.lfHeight = (lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight) + 3;
        lf.lfHeight *= 10;
        m_fontNumber.DeleteObject();
        m_fontNumber.CreatePointFontIndirect(&lf);
    }
    if (!m_pSummaryRows) m_pSummaryRows = new CPtrArray;
    ClearRainbowRows(m_pSummaryRows);
    auto* row = new CPtrArray;
    static const char* const kTexts[] = {"\xa6\x40\xa4\xc0", "0", "\xb5\xa7", "\xa6\x40\xbb\xdd",
                                         "0", "\xa4\xc0", "0", "\xac\xed"};  // 共分 0 筆 共需 0 分 0 秒
    // The numbers sit in slots 1, 4 and 6; UpdateSlicing writes to the same slots, so the two
    // places must change together.
    for (int i = 0; i < 8; ++i) {
        RainbowTextSeg* seg = AddRainbowSeg(row, kTexts[i], 0, 1, 3, 0);
        if (seg && (i == 1 || i == 4 || i == 6) && m_fontNumber.m_hObject) {
            seg->SetFont(&m_fontNumber);
            seg->SetUseFont(TRUE);
        }
    }
    AddRainbowRow(m_pSummaryRows, row);
    if (!m_pSummary) {
        CRect rc(0, 0, 0, 0);
        if (CWnd* place = GetDlgItem(50932)) {
            place->GetWindowRect(&rc);
            ScreenToClient(&rc);
        }
        m_pSummary = new CRainbowTextCtrl;
        m_pSummary->SetRows(m_pSummaryRows);
        if (!m_pSummary->Create(nullptr, "", WS_CHILD | WS_VISIBLE, rc, this, 50571)) {
            // The rows are gone after this call, so the page's pointer is cleared as well, or the
            // destructor would free them again.
            m_pSummary->SetRows(nullptr);  // frees the rows it was given
            m_pSummaryRows = nullptr;
            delete m_pSummary;
            m_pSummary = nullptr;
        }
    }

    CString item;
    // Index and value agree here too, which lets SetCurSel(10) below mean ten seconds.
    for (int i = 0; i <= 60; ++i) {
        item.Format("%d", i);
        m_cbMinutes.AddString(item);
        m_cbSeconds.AddString(item);
    }
    m_cbMinutes.SetCurSel(0);
    m_cbSeconds.SetCurSel(10);
    // Setting the text fires OnQtyChange; the flag keeps it quiet, and the first calculation is
    // made by the explicit call below.
    m_bUpdating = true;
    SetDlgItemText(711, "1");
    m_bUpdating = false;
    if (CheckSlicing(TRUE, FALSE)) UpdateSlicing();
    CString total;
    total.Format("%d", OrderLots());
    SetDlgItemText(50943, total + " " + GetVolUnitText(m_pOrder));
    SetDlgItemText(50944, GetVolUnitText(m_pOrder));
    // The two lines are painted in OnPaint and the summary control covers the text field, so these
    // controls are kept only for their positions and text.
    for (int id : {651, 652, 50932})
        if (CWnd* w = GetDlgItem(id)) w->ShowWindow(SW_HIDE);
    return TRUE;
}

void CSmartOrderDlg_tab2::OnPageDestroy()
{
    // Destroying the window frees the rows; without a window SetRows(nullptr) does it. Clearing
    // both pointers afterwards keeps the destructor from freeing anything twice.
    if (m_pSummary) {
        // The control frees its rows with its window: they are its own.
        if (m_pSummary->GetSafeHwnd()) m_pSummary->DestroyWindow();
        else m_pSummary->SetRows(nullptr);
        delete m_pSummary;
        m_pSummary = nullptr;
        m_pSummaryRows = nullptr;
    }
}

void CSmartOrderDlg_tab2::PaintSeparators(CDC& dc)
{
    PaintSeparator(dc, 651);
    PaintSeparator(dc, 652);
}

BOOL CSmartOrderDlg_tab2::CheckSlicing(BOOL bQuiet, BOOL bStrict)
{
    CComboBox* boxes[2] = {&m_cbMinutes, &m_cbSeconds};
    int values[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        int error = 0;
        values[i] = ReadComboNumber(boxes[i], error, bStrict);
        if (values[i] < 0) {
            if (!bQuiet) Message(50058, boxes[i]->GetDlgCtrlID());
            return FALSE;
        }
    }
    int part = 0;
    for (int i = 0; i < 2; ++i) {
        // Hour 0 always passes, so the check judges only the value; 60, the last entry of both
        // lists, is accepted.
        if (!IsValidHourMinute(0, values[i], part) || values[i] > 60) {
            Message(50041, boxes[i]->GetDlgCtrlID());
            return FALSE;
        }
    }
    // Stored only when both boxes are good, so a half-typed interval leaves the last valid one in
    // place.
    m_nMinutes = values[0];
    m_nSeconds = values[1];
    CString text;
    GetDlgItemText(711, text);
    m_nPerSlice = std::atoi(text);
    if (m_nPerSlice > 0) return TRUE;
    if (!bQuiet) Message(50050, 711);
    return FALSE;
}

void CSmartOrderDlg_tab2::UpdateSlicing()
{
    CString text;
    GetDlgItemText(711, text);
    m_nPerSlice = std::atoi(text);
    const int lots = OrderLots();
    // Rounded up, so the last slice takes the rest: 10 lots at 3 per slice give 4 slices. At 10
    // seconds each the total is 40, shown as 0 minutes 40 seconds. The interval uses the minutes
    // and seconds CheckSlicing stored, so that must have succeeded before.
    m_nSlices = m_nPerSlice > 0 ? lots / m_nPerSlice + (lots % m_nPerSlice ? 1 : 0) : 0;
    m_nInterval = m_nMinutes * 60 + m_nSeconds;
    m_nTotalSec = m_nInterval * m_nSlices;
    m_nTotalMin = m_nTotalSec / 60;
    m_nRemainSec = m_nTotalSec % 60;
    if (m_pSummary) {
        const int slots[3] = {1, 4, 6};
        const int numbers[3] = {m_nSlices, m_nTotalMin, m_nRemainSec};
        for (int i = 0; i < 3; ++i) {
            if (RainbowTextSeg* seg = m_pSummary->GetSegment(0, slots[i])) {
                CString n;
                n.Format("%d", numbers[i]);
                seg->SetText(n);
            }
        }
        if (m_pSummary->GetSafeHwnd()) m_pSummary->Invalidate();
    }
    m_strCond[1].Format(LoadResString(50053), m_nPerSlice, GetVolUnitText(m_pOrder).GetString(), m_nMinutes,
                        m_nSeconds);
    m_strCond[2].Format(LoadResString(50052), m_nSlices, m_nTotalMin, m_nRemainSec);
    SetDlgItemText(50932, m_strCond[2]);
    m_nSliceQty = m_nPerSlice;
    m_nSliceSec = m_nInterval;
    // A total of 0 resets the interval to ten seconds and calculates again. The flag limits this
    // to one extra pass: without it an order of no lots would still total 0 and recurse without
    // end.
    if (m_nTotalSec == 0 && !m_bUpdating) {
        MsgBoxStr(LoadResString(50051), this, 0);
        m_bUpdating = true;
        m_cbMinutes.SetCurSel(0);
        m_cbSeconds.SetCurSel(10);
        m_nMinutes = 0;
        m_nSeconds = 10;
        UpdateSlicing();
        m_bUpdating = false;
    }
}

void CSmartOrderDlg_tab2::ZeroSummary()
{
    CString s;
    s.Format(LoadResString(50052), 0, 0, 0);
    SetDlgItemText(50932, s);
}

void CSmartOrderDlg_tab2::OnIntervalChange(BOOL bStrict)
{
    if (m_bUpdating) return;
    if (CheckSlicing(TRUE, bStrict)) UpdateSlicing();
    else ZeroSummary();
}

// While CBN_SELCHANGE is handled the edit part still holds the old text, so the selected index is
// read instead.
void CSmartOrderDlg_tab2::OnMinuteSel() { OnIntervalChange(FALSE); }
void CSmartOrderDlg_tab2::OnSecondSel() { OnIntervalChange(FALSE); }
// Typed input is read from the text, in strict mode, and not from the list selection.
void CSmartOrderDlg_tab2::OnMinuteEdit() { OnIntervalChange(TRUE); }
void CSmartOrderDlg_tab2::OnSecondEdit() { OnIntervalChange(TRUE); }

void CSmartOrderDlg_tab2::OnQtyChange()
{
    // The change message can come before OnInitDialog has attached the combo boxes; reading them
    // then would fail.
    if (m_bUpdating || !m_cbMinutes.GetSafeHwnd()) return;
    if (!CheckSlicing(TRUE, TRUE)) {
        ZeroSummary();
        return;
    }
    // A slice larger than the order is reported at once and the last summary is left standing;
    // OnApply repeats the test before anything is filled.
    if (m_nPerSlice > OrderLots()) {
        Message(50068, 711);
        return;
    }
    UpdateSlicing();
}

BOOL CSmartOrderDlg_tab2::OnApply()
{
    if (!IsActiveSmartPage()) return TRUE;
    // Unlike the quiet checks during typing, this one shows its messages and reads the boxes'
    // text.
    if (!OrderDateStep() || !WindowStep() || !CheckSlicing(FALSE, TRUE)) {
        Fail();
        return FALSE;
    }
    if (m_nPerSlice > OrderLots()) {
        Message(50068, 711);
        Fail();
        return FALSE;
    }
    // Recalculated before the row is built, because an interval of 0 is replaced by ten seconds in
    // there and row and record must both show the replaced value.
    UpdateSlicing();
    CString n[3];
    n[0].Format("%d", m_nSlices);
    n[1].Format("%d", m_nTotalMin);
    n[2].Format("%d", m_nRemainSec);
    if (!AddRow(m_pRows, {{LoadResString(50188), 3}, {n[0], 3}, {LoadResString(50190), 3}, {LoadResString(50191), 6},
                          {n[1], 3}, {LoadResString(50186), 3}, {n[2], 3}, {LoadResString(50187), 3},
                          {LoadResString(50189), 3}})) {
        Fail();
        return FALSE;
    }
    FillRecords();
    // Set only after success here, while ApplyTouch sets it before its steps.
    if (CSmartOrderDlg* sheet = GetSmartSheet()) sheet->m_nCondKind = 2;
    return TRUE;
}

void CSmartOrderDlg_tab2::GetCondTexts(CStringArray& arr)
{
    arr.RemoveAll();
    // No test for trade types 1 and 2 as in the base method: the sheet's SetOrder removes this
    // page for them.
    if (!m_strWindow.IsEmpty()) arr.Add(m_strWindow);
    for (const CString& c : m_strCond)
        if (!c.IsEmpty()) arr.Add(c);
}

// ---- the sheet ------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CSmartOrderDlg, CPropertySheet)

CSmartOrderDlg::CSmartOrderDlg(LPCTSTR pszCaption, CWnd* pParentWnd, UINT iSelectPage)
    : CPropertySheet(pszCaption, pParentWnd, iSelectPage)
{
    // The order of the pages matches their kinds 0, 1 and 2, the numbers GetKindPage takes.
    AddPage(&m_tabTouchPrice);
    AddPage(&m_tabTouchVolume);
    AddPage(&m_tabTimeSliced);
    m_dwFlags |= PSH_NOAPPLYNOW;
}

int CSmartOrderDlg::SetOrder(COrder* pOrder)
{
    if (!pOrder) return 0;
    CString price;
    // Six decimals are harmless because IsValidPriceText cuts the trailing zeros: 25.5 becomes
    // "25.500000" and counts as one decimal. A refused price returns 0 before the pages get the
    // order.
    price.Format("%f", pOrder->fPrice);
    if (!IsValidPriceText(price, pOrder)) {
        MsgBoxStr(LoadResString(50065), this, 0);
        return 0;
    }
    m_tabTouchPrice.SetOrder(pOrder);
    m_tabTouchVolume.SetOrder(pOrder);
    m_tabTimeSliced.SetOrder(pOrder);
    // Orders of these two trade types cannot be time-sliced, so the sheet opens with the two touch
    // pages only.
    if (pOrder->eTT == NX_TT(1) || pOrder->eTT == NX_TT(2)) RemovePage(&m_tabTimeSliced);
    return 1;
}

CSmartOrderPage* CSmartOrderDlg::GetKindPage(int nKind)
{
    // A kind other than 1 or 2 gives the touch-price page, so the result is never null.
    switch (nKind) {
    case 1: return &m_tabTouchVolume;
    case 2: return &m_tabTimeSliced;
    default: return &m_tabTouchPrice;
    }
}
