// What the four order change dialogs share: the texts of an order's summary
// (title by deal type, side, condition and open/close words, symbol text, data
// lines, trimmed prices), the button look, the spin placed over its edit, the
// caption with the account, and the message about an entry field.
//
// COrderModify (quantity reduction), COrderModifyHK (overseas change),
// COrderModifyStock and COrderModifyFutOpt show one existing order and write
// the change into it only when OK ends the dialog: every check runs first, so
// a refused OK leaves the caller's order as it was.
#pragma once

#include "common/ColorCtrl.h"
#include "nxproxy/NXTypes.h"
#include "win/Controls.h"
#include "win/String.h"

#include <initializer_list>

class COrder;
class CXTButton;
class CDialog;
class CNumSpinCtrl;
class CStockKey;

// The controls of the summary that all four templates share.
enum OrderModifyCtrl : int {
    IDC_MODIFY_TITLE = 650,
    IDC_MODIFY_SYMBOL = 651,
    IDC_MODIFY_PRICE_LINE = 659,
    IDC_MODIFY_FRAME = 664,
    IDC_MODIFY_SPIN = 50910,
    IDC_MODIFY_SPIN2 = 50911,
    IDC_MODIFY_SPIN3 = 50912,
    IDC_MODIFY_COND = 50955,
};

class COrderModifyShared {
public:
    // Which dialog asks: the title and symbol rules differ by dialog.
    enum Kind { KIND_MODIFY, KIND_HK, KIND_STOCK, KIND_FUTOPT };

    static CString SideWord(int bs);                 // 買進, 賣出, else empty
    static CString CondWord(int cond);               // ROD, FOK, IOC, else empty
    static CString OffsetWord(int offset);           // 新倉, 平倉, 自動, 當沖, else empty
    static COLORREF SideColor(int bs);               // buy colour for 'B', sell colour otherwise
    static COLORREF LabelColor();                    // symbol, price line and entry labels

    // The title of the order for that dialog and its colour; FALSE when the
    // dialog does not take the order's deal type.
    static BOOL BuildTitle(Kind kind, COrder& order, int nCreditType, CString& title, COLORREF& color);
    static CString SymbolText(Kind kind, COrder& order);

    // "%Y/%m/%d" and "%Y/%m/%d %H:%M:%S" of a local time; 0 (and -1, none) print empty.
    static CString DateText(int64_t t);
    static CString DateTimeText(int64_t t);
    static CString OrderNoText(const COrder& order);  // OrderNo, or OID when empty
    // "25.500" -> "25.5", "25.000" -> "25".
    static CString TrimPrice(CString text);
    static CString QtyText(int qty, int unit, const CString& word);  // "%d %s" of qty / unit

    // A lot size from the symbol data that is 0 or less counts as 1 (logged).
    static long LotOrOne(long lot, const char* who, const CString& symbol);

    static void ButtonLook(CXTButton& button);
    // The spin over the right 16 pixels of its edit, the edit narrowed by them.
    static void MoveSpinBtn(CWnd* dlg, int editId, CWnd* spin);
    // "%s [%s]" of the caption and the account, then centred.
    static void SetCaption(CWnd* dlg, const CString& caption, const CString& account);
    // A message owned by the dialog, then the focus and a selection in the field.
    static void FieldMessage(CWnd* dlg, const CString& text, int fieldId);
    static void FocusField(CWnd* dlg, int fieldId);
    // A typed new price by the rule every order form shares (markets/
    // OrderInputCheck.h): 1 when sound, else its message is logged and shown
    // (never a question) and 0 returned.
    static int CheckPriceInput(CWnd* dlg, const CString& text, NX_DEAL deal);
    // The time conditions a change may ask for: ROD, and for an order that is
    // not of the fixed-price session IOC, and FOK while nothing is filled.
    static void FillConditions(CComboBox& combo, const COrder& order);
    static NX_COND SelectedCond(const CComboBox& combo);
    static void SelectCond(CComboBox& combo, NX_COND cond);
    // The units typed to cancel, checked against the spin's range: the message
    // of an empty field, of a text that is no number or out of range (the
    // caller's), of 0; 1 with the units when sound.
    static int ReadCancelUnits(CWnd* dlg, int fieldId, CNumSpinCtrl& spin, const CString& rangeMsg, UINT* pUnits);
    // A data notice about the dialog's own symbol refreshes its key.
    static void RefreshOnNotice(CStockKey* key, WPARAM wParam, LPARAM lParam);
    // Shows or hides and enables or disables a control together.
    static void ShowItem(CWnd* dlg, int id, BOOL show);
    // The label's font shrinks a pixel at a time until its text fits.
    template <class Base>
    static void FitTextWidth(CFontCtrl<Base>& ctl) { FitTextWidthOf(ctl, ctl.m_nHeight, [&](int h) { ctl.m_nHeight = h; ctl.RebuildFont(TRUE); }); }
    // The order's title in its colour on the dialog's title label; FALSE when
    // the dialog does not take the order's deal type.
    template <class Label>
    static BOOL ShowTitle(Label& label, Kind kind, COrder& order, int nCreditType)
    {
        CString title;
        COLORREF color = 0;
        if (!BuildTitle(kind, order, nCreditType, title, color)) return FALSE;
        SetLabelColor(label, color);
        label.RefreshText(title);
        return TRUE;
    }
    // The order's symbol text on the symbol label, shrunk to fit.
    template <class Label>
    static void ShowSymbol(Label& label, Kind kind, COrder& order)
    {
        SetLabelColor(label, LabelColor());
        label.RefreshText(SymbolText(kind, order));
        FitTextWidth(label);
    }
    // The order's date, the time given (of the order or of its confirmation)
    // and its number on the three summary lines.
    static void ShowStamp(CWnd* dlg, const COrder& order, int64_t time, int dateId, int timeId, int orderNoId);
    // Each label's own text is a format that takes the unit words.
    static void FormatLabels(CWnd* dlg, std::initializer_list<int> ids, const CString& words);
    // The template's caption with the account, then the focus on the entry field.
    static void OpenOnField(CWnd* dlg, const CString& account, int fieldId);
    // The overseas lot the quantity spin steps by (1 where only the minimum
    // lot may be ordered); 1 for other markets.
    static long SpinLot(const COrder& order, const char* who);
    // The height from the top of one control to the bottom of another, or 0
    // when either is missing or empty.
    static int SpanHeight(CWnd* dlg, int topId, int bottomId);
    // Rows taken out: the controls below move up by the height, and the frame
    // and the dialog shrink by it.
    static void CloseGap(CWnd* dlg, int height, std::initializer_list<int> moved);
    // A coloured label: text colour, no background.
    template <class Base>
    static void SetLabelColor(CColorCtrl<Base>& ctl, COLORREF color) { ctl.m_clrText = color; ctl.m_clrBack = 0; }

private:
    template <class F>
    static void FitTextWidthOf(CWnd& ctl, int height, F setHeight);
    static int TextWidth(CWnd& ctl);
};

template <class F>
void COrderModifyShared::FitTextWidthOf(CWnd& ctl, int height, F setHeight)
{
    if (!::IsWindow(ctl.GetSafeHwnd())) return;
    CRect rc;
    ctl.GetClientRect(&rc);
    while (height > 1 && TextWidth(ctl) > rc.Width()) setHeight(--height);
}
