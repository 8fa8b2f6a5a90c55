/*
 * Supplies the order-change dialogs with their common steps: turning order fields into words,
 * titles and colours, checking typed quantities and prices, and moving or hiding controls. The
 * functions keep no state of their own between calls; the dialog, order or control to work on is
 * passed in each time. Input checks return 1 to go on, or 0 after the user has seen a message, so
 * a caller only has to stop on 0. The layout helpers change what they measure, so running one
 * twice shifts or shrinks the controls twice.
 */
#include "confirm/OrderModifyShared.h"

#include "rivu/VxtButtonTheme.h"
#include "frame/LibEntry.h"
#include "frame/TradeColor.h"
#include "markets/OrderInputCheck.h"
#include "order/Order.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "rivu/NumSpinCtrl.h"
#include "vxutil/VxLogMgr.h"
#include "win/DC.h"
#include "qdproxy/QDProxy.h"
#include "xtp/XtpButton.h"

#include <cstring>
#include <ctime>

namespace {
CString Str(UINT id) { return LoadResString(id); }

// Formats in the local time zone of the machine. A failed conversion gives an empty text, and so
// does a result too long for the buffer, because strftime then returns 0.
CString TimeText(int64_t t, const char* format)
{
    if (t <= 0) return "";  // 0 and -1: no time
    time_t tt = static_cast<time_t>(t);
    struct tm lt {};
    if (!localtime_r(&tt, &lt)) return "";
    char buf[128];
    size_t n = std::strftime(buf, sizeof buf, format, &lt);
    return CString(buf, static_cast<int>(n));
}

// The stock dialog has its own word for type 1 and is the only one with a word for type 11. Other
// types give an empty text, which leaves only the order-kind part in the title.
CString TradeTypeWord(COrderModifyShared::Kind kind, int tt)
{
    switch (tt) {
    case 0: return Str(48900);
    case 1: return Str(kind == COrderModifyShared::KIND_STOCK ? 48912 : 48901);
    case 2: return Str(48902);
    case 11: return kind == COrderModifyShared::KIND_STOCK ? Str(48911) : CString();
    default: return "";
    }
}
}  // namespace

// Any value but 'B' and 'S' gives an empty word, so a title built from it simply lacks the side.
CString COrderModifyShared::SideWord(int bs)
{
    if (bs == 'B') return Str(48950);
    if (bs == 'S') return Str(48951);
    return "";
}

CString COrderModifyShared::CondWord(int cond)
{
    switch (cond) {
    case 'R': return Str(49029);
    case 'F': return Str(49032);
    case 'I': return Str(49033);
    default: return "";
    }
}

CString COrderModifyShared::OffsetWord(int offset)
{
    switch (offset) {
    case 0: return Str(49026);
    case 1: return Str(49027);
    case 3: return Str(49028);
    case 2: return Str(49196);
    default: return "";
    }
}

// Every side other than 'B' gets colour 1, even one for which SideWord has no word.
COLORREF COrderModifyShared::SideColor(int bs) { return GetColor(bs == 'B' ? 0 : 1); }
COLORREF COrderModifyShared::LabelColor() { return GetColor(24); }

// Sets the title and colour, or returns FALSE when this kind of dialog does not handle the deal
// type. The colour is set and the title emptied before the type is looked at, so both are changed
// even on FALSE.
BOOL COrderModifyShared::BuildTitle(Kind kind, COrder& order, int nCreditType, CString& title, COLORREF& color)
{
    int deal = order.eType;
    int bs = order.eBS;
    // A strategy order is named after its second side: with eBS 'B' and eBS2 'S' both the word and
    // the colour are those of 'S'.
    if (deal == NX_DEAL_OPTION_M || deal == NX_DEAL_FUTURE_M) bs = order.varData.dsOptM.eBS2;
    color = SideColor(bs);
    title.Empty();
    switch (kind) {
    case KIND_MODIFY:
    case KIND_HK:
    case KIND_FUTOPT:
        switch (deal) {
        case NX_DEAL_STOCK:
            if (kind == KIND_FUTOPT) return FALSE;
            title = TradeTypeWord(kind, order.eTT) + order.FormatOTString(nCreditType, 1, 0);
            return TRUE;
        case NX_DEAL_FUTURE: title.Format("%s%s", Str(49035).GetString(), SideWord(bs).GetString()); return TRUE;
        case NX_DEAL_OPTION: title.Format("%s%s", Str(49036).GetString(), SideWord(bs).GetString()); return TRUE;
        case NX_DEAL_OPTION_M:
        case NX_DEAL_FUTURE_M: title.Format("%s%s", Str(49194).GetString(), SideWord(bs).GetString()); return TRUE;
        case 4:
            if (kind == KIND_FUTOPT) return FALSE;
            title = SideWord(bs);
            return TRUE;
        case 5:
            if (kind == KIND_FUTOPT) return FALSE;
            title = Str(48909) + SideWord(bs);
            return TRUE;
        default:
            // An unlisted deal type is refused only by the futures and options dialog; the other
            // two open with an empty title.
            return kind == KIND_FUTOPT ? FALSE : TRUE;
        }
    case KIND_STOCK:
        if (deal == NX_DEAL_STOCK) {
            title = TradeTypeWord(kind, order.eTT) + order.FormatOTString(nCreditType, 1, 0);
            return TRUE;
        }
        if (deal == 5) {
            title = Str(48909) + order.FormatOTString(nCreditType, 1, 0);
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

// Deal types 1, 2, 3 and 6 are formatted with flag 0 in every dialog; the flag is 1 only for other
// types in the general and overseas dialogs. The result may then be replaced or extended below.
CString COrderModifyShared::SymbolText(Kind kind, COrder& order)
{
    int deal = order.eType;
    bool futopt = deal == 1 || deal == 2 || deal == 3 || deal == 6;
    int flag = (kind == KIND_MODIFY || kind == KIND_HK) ? (futopt ? 0 : 1) : 0;
    CString text = order.FormatSymbolString(flag);
    // For trade types 8 and 10 one merged symbol, built from both product ids and both sides,
    // replaces the formatted text.
    if (kind != KIND_STOCK && (order.eTT == 8 || order.eTT == 10)) {
        CString merged;
        char side = 0;
        order.MergeOptFutID(merged, side, order.eType, order.strProdID, static_cast<char>(order.eBS),
                            order.strProdID2, static_cast<char>(order.varData.dsOptM.eBS2));
        text = merged;
    }
    if (kind == KIND_STOCK) {
        char tradeId[20] = {};
        QDGetTradeID(order.strProdID, tradeId);
        text += "(" + CString(tradeId) + ")";
    }
    return text;
}

// The time zone is the local one: in UTC, 86400 gives 1970/01/02.
CString COrderModifyShared::DateText(int64_t t) { return TimeText(t, "%Y/%m/%d"); }
CString COrderModifyShared::DateTimeText(int64_t t) { return TimeText(t, "%Y/%m/%d %H:%M:%S"); }

// Falls back to strOID as long as the order has no order number.
CString COrderModifyShared::OrderNoText(const COrder& order)
{
    return order.strOrderNo.IsEmpty() ? order.strOID : order.strOrderNo;
}

// Without the test for a point, "100" would lose its zeros and become "1". With it, "12.500"
// becomes "12.5", and "100.00" first becomes "100." and then "100".
CString COrderModifyShared::TrimPrice(CString text)
{
    if (text.Find('.') < 0) return text;
    text.TrimRight('0');
    text.TrimRight('.');
    return text;
}

// Whole units only, the remainder is dropped: 2500 with a unit of 1000 shows 2. A unit of zero or
// less is taken as 1, which avoids a division by zero.
CString COrderModifyShared::QtyText(int qty, int unit, const CString& word)
{
    CString s;
    s.Format("%d %s", qty / (unit > 0 ? unit : 1), word.GetString());
    return s;
}

// Callers use the lot as a spin step and as a divisor, so a lot of zero or less must not reach
// them. The replacement by 1 is logged under the caller's name with the symbol.
long COrderModifyShared::LotOrOne(long lot, const char* who, const CString& symbol)
{
    if (lot > 0) return lot;
    if (CVxLogMgr* log = LogMgr()) {
        CString text;
        text.Format("Lot Size %ld of %s Taken As 1", lot, symbol.GetString());
        log->WriteLog(who, "CHECK_LOTSIZE", text);
    }
    return 1;
}

void COrderModifyShared::ButtonLook(CXTButton& button)
{
    if (!::IsWindow(button.GetSafeHwnd())) return;
    button.SetXButtonStyle(0x1010, FALSE);
    button.SetTheme(new CVxtButtonTheme(1));
}

// Places the spin over the last 16 pixels of the edit and narrows the edit by the same amount: an
// edit from 100 to 180 ends at 164, where the spin begins. Each call takes another 16 pixels, so
// call it once per edit, after the edit has reached its final place.
void COrderModifyShared::MoveSpinBtn(CWnd* dlg, int editId, CWnd* spin)
{
    CWnd* edit = dlg ? dlg->GetDlgItem(editId) : nullptr;
    if (!edit || !spin || !::IsWindow(spin->GetSafeHwnd())) return;
    spin->SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(edit->GetSafeHwnd()), 0);
    CRect rc;
    edit->GetWindowRect(&rc);
    dlg->ScreenToClient(&rc);
    spin->SetWindowPos(&CWnd::wndTop, rc.right - 16, rc.top, 16, rc.Height(), SWP_SHOWWINDOW);
    edit->MoveWindow(rc.left, rc.top, rc.Width() - 16, rc.Height());
}

void COrderModifyShared::SetCaption(CWnd* dlg, const CString& caption, const CString& account)
{
    CString text;
    text.Format("%s [%s]", caption.GetString(), account.GetString());
    dlg->SetWindowText(text);
    dlg->CenterWindow(nullptr);
}

// Selects the whole text so that the next key typed replaces the entry.
void COrderModifyShared::FocusField(CWnd* dlg, int fieldId)
{
    CWnd* field = dlg ? dlg->GetDlgItem(fieldId) : nullptr;
    if (!field) return;
    field->SetFocus();
    field->SendMessage(EM_SETSEL, 0, -1);
    field->SendMessage(EM_SCROLLCARET, 0, 0);
}

// The focus is set after the message box has closed, so the user lands in the field to correct.
void COrderModifyShared::FieldMessage(CWnd* dlg, const CString& text, int fieldId)
{
    MsgBoxStr(text, dlg, 0);
    FocusField(dlg, fieldId);
}

// Offers the time conditions this order may still take. The list differs in length from order to
// order, so the condition is kept as item data and an index must not be read as a condition. When
// dwOFT is 2, ROD is the only choice.
void COrderModifyShared::FillConditions(CComboBox& combo, const COrder& order)
{
    combo.ResetContent();
    auto add = [&](const char* text, NX_COND cond) {
        int i = combo.AddString(text);
        combo.SetItemData(i, static_cast<DWORD_PTR>(cond));
    };
    add("ROD", NX_COND_ROD);
    if (order.dwOFT != 2) {
        add("IOC", NX_COND_IOC);
        // A partly filled order can no longer be filled or killed whole.
        if (order.nVolMatch == 0) add("FOK", NX_COND_FOK);
    }
    combo.SetCurSel(0);
}

NX_COND COrderModifyShared::SelectedCond(const CComboBox& combo)
{
    int i = combo.GetCurSel();
    return i < 0 ? NX_COND_NONE : static_cast<NX_COND>(combo.GetItemData(i));
}

// If the condition is not in the list, the selection stays: asking for FOK on a partly filled
// order changes nothing.
void COrderModifyShared::SelectCond(CComboBox& combo, NX_COND cond)
{
    for (int i = 0; i < combo.GetCount(); ++i)
        if (static_cast<NX_COND>(combo.GetItemData(i)) == cond) {
            combo.SetCurSel(i);
            return;
        }
}

// Reads the number of units to cancel. On success it returns 1 and stores the number; on 0 the
// user has seen a message, the field has the focus and *pUnits is unchanged. The range message is
// shown as passed in, so the caller must have filled in its limits.
int COrderModifyShared::ReadCancelUnits(CWnd* dlg, int fieldId, CNumSpinCtrl& spin, const CString& rangeMsg,
                                        UINT* pUnits)
{
    CString text;
    dlg->GetDlgItemText(fieldId, text);
    text.Trim();
    if (text.IsEmpty()) {
        FieldMessage(dlg, LoadResString(49480), fieldId);
        return 0;
    }
    BOOL number = FALSE;
    // Read as unsigned, so an entry such as "-3" does not count as a number and gets the range
    // message.
    UINT n = dlg->GetDlgItemInt(fieldId, &number, FALSE);
    if (!number) {
        FieldMessage(dlg, rangeMsg, fieldId);
        return 0;
    }
    // Zero is tested before the range to get its own message: with limits of 1 and 5, an entry of
    // 0 and one of 6 are answered differently.
    if (n == 0) {
        FieldMessage(dlg, LoadResString(49191), fieldId);
        return 0;
    }
    double lo = 0, hi = 0, step = 0;
    spin.GetRangeAndDelta(lo, hi, step);
    if (n < lo || n > hi) {
        FieldMessage(dlg, rangeMsg, fieldId);
        return 0;
    }
    *pUnits = n;
    return 1;
}

// Refreshes the key's stored data and then its quote, but only for notices 3 to 6 that name this
// symbol; others are ignored. The body is read during the call and no pointer to it is kept.
void COrderModifyShared::RefreshOnNotice(CStockKey* key, WPARAM wParam, LPARAM lParam)
{
    const char* body = reinterpret_cast<const char*>(lParam);
    if (!key || !body || wParam < 3 || wParam > 6) return;
    // The body starts with the symbol id, in a field of 20 bytes.
    char id[21] = {};
    // An id that fills all 20 bytes has no terminator, so the length is bounded, and the zeroed
    // 21st byte ends the string.
    std::memcpy(id, body, strnlen(body, 20));
    if (key->GetID() != id) return;
    key->UpdateDBData(2, "");
    key->UpdateQuote();
}

// An empty text passes, so the caller must deal with a missing price itself. Unlike FieldMessage
// this does not move the focus; the caller does that after a 0.
int COrderModifyShared::CheckPriceInput(CWnd* dlg, const CString& text, NX_DEAL deal)
{
    const markets::InputCheck c = markets::ReadPrice(text, deal, nullptr);
    if (c == markets::INPUT_OK || c == markets::INPUT_EMPTY) return 1;  // the dialog names an empty field
    const CString message = markets::PriceCheckText(c);
    if (CVxLogMgr* log = LogMgr()) log->WriteLog("CModifyPrice", "CHECK_PRICE", message);
    MsgBoxStr(message, dlg, 0);
    return 0;
}

void COrderModifyShared::ShowItem(CWnd* dlg, int id, BOOL show)
{
    CWnd* w = dlg ? dlg->GetDlgItem(id) : nullptr;
    if (!w) return;
    w->ShowWindow(show ? SW_SHOW : SW_HIDE);
    // A hidden control is disabled too, which keeps it out of keyboard use.
    w->EnableWindow(show);
}

// The date field comes from the order's DealTime, while the time field shows the moment passed in,
// so the two can show different days.
void COrderModifyShared::ShowStamp(CWnd* dlg, const COrder& order, int64_t time, int dateId, int timeId, int orderNoId)
{
    dlg->SetDlgItemText(dateId, DateText(order.DealTime));
    dlg->SetDlgItemText(timeId, DateTimeText(time));
    dlg->SetDlgItemText(orderNoId, OrderNoText(order));
}

// Each label's own text is the format and has room for one text argument. The result overwrites
// that format, so this is meant to run once per dialog.
void COrderModifyShared::FormatLabels(CWnd* dlg, std::initializer_list<int> ids, const CString& words)
{
    for (int id : ids) {
        CString format, text;
        dlg->GetDlgItemText(id, format);
        text.Format(format, words.GetString());
        dlg->SetDlgItemText(id, text);
    }
}

// Appends the account to the present caption; a second call would append it again.
void COrderModifyShared::OpenOnField(CWnd* dlg, const CString& account, int fieldId)
{
    CString caption;
    dlg->GetWindowText(caption);
    SetCaption(dlg, caption, account);
    FocusField(dlg, fieldId);
}

// Only deal type 4 has its lot looked up, through the pooled key, so the symbol must be in the
// pool by then. A lot of 100 gives steps of 100, but steps of 1 when minOnly is set; other deal
// types step by 1.
long COrderModifyShared::SpinLot(const COrder& order, const char* who)
{
    long lot = 1;
    int minOnly = 0;
    if (order.eType == 4 && StockMgr()) {
        CStockMgr2* mgr = StockMgr();
        mgr->GetProdLotSize(mgr->GetPoolStockKey(order.strProdID), lot, minOnly, order.strProdID);
        lot = LotOrOne(lot, who, order.strProdID);
    }
    return minOnly ? 1 : lot;
}

// Measures from the top of the first control to the bottom of the second: 100 and 122 give 22. A
// missing or empty control gives 0, which callers take as nothing to close.
int COrderModifyShared::SpanHeight(CWnd* dlg, int topId, int bottomId)
{
    CWnd* top = dlg->GetDlgItem(topId);
    CWnd* bottom = dlg->GetDlgItem(bottomId);
    CRect rcTop, rcBottom;
    if (top) top->GetWindowRect(&rcTop);
    if (bottom) bottom->GetWindowRect(&rcBottom);
    if (rcTop.IsRectEmpty() || rcBottom.IsRectEmpty()) return 0;
    return rcBottom.bottom - rcTop.top;
}

// Moves the listed controls up, then shortens the frame and the dialog by the same height: for 22,
// a control at 150 goes to 128 and a dialog 300 high becomes 278. Controls not listed stay where
// they are.
void COrderModifyShared::CloseGap(CWnd* dlg, int height, std::initializer_list<int> moved)
{
    for (int id : moved) {
        CWnd* w = dlg->GetDlgItem(id);
        if (!w) continue;
        CRect rc;
        w->GetWindowRect(&rc);
        // A child window is positioned in client coordinates, while GetWindowRect gives screen
        // coordinates.
        dlg->ScreenToClient(&rc);
        w->SetWindowPos(nullptr, rc.left, rc.top - height, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    }
    if (CWnd* frame = dlg->GetDlgItem(IDC_MODIFY_FRAME)) {
        CRect rc;
        frame->GetWindowRect(&rc);
        frame->SetWindowPos(nullptr, 0, 0, rc.Width(), rc.Height() - height, SWP_NOMOVE | SWP_NOZORDER);
    }
    CRect rc;
    dlg->GetWindowRect(&rc);
    dlg->SetWindowPos(nullptr, 0, 0, rc.Width(), rc.Height() - height, SWP_NOMOVE | SWP_NOZORDER);
}

int COrderModifyShared::TextWidth(CWnd& ctl)
{
    CString text;
    ctl.GetWindowText(text);
    CClientDC dc(&ctl);
    CFont* font = ctl.GetFont();
    // A new device context does not carry the control's font, so it is selected first; otherwise
    // the width would be that of the default font. The old font is put back before the context
    // goes away.
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    CSize size = dc.GetTextExtent(text);
    if (old) dc.SelectObject(old);
    return size.cx;
}
