/*
 * Draws the entries of a combo box whose item data points at symbol records, and reads the
 * selected month back. PreSubclassWindow measures the text height, on which the row split and the
 * vertical centring in DrawItem depend. SetBuySell only stores the side and repaints; DrawItem
 * turns it into a suffix. Nothing here copies the records, so they must live as long as the
 * entries that point at them.
 */
#include "common/FutureSelectCombox.h"

#include "frame/LibEntry.h"
#include "qdproxy/QDProxy.h"
#include "win/DC.h"

#include <cstdint>
#include <cstring>

IMPLEMENT_DYNAMIC(CFutureSelectCombox, CComboBox)

namespace {
// The month of an entry: the record's third text, read within its field.
CString MonthOf(const void* data) {
    if (!data) return CString();
    const auto* info = static_cast<const SymbolInfo*>(data);
    // The length stops at the field's size, so a text that fills szText3 without a terminator is
    // not read past its end.
    return CString(info->szText3, static_cast<int>(strnlen(info->szText3, sizeof info->szText3)));
}
}  // namespace

void CFutureSelectCombox::PreSubclassWindow() {
    CClientDC dc(this);
    CFont* old = dc.SelectObject(GetFont());
    m_nTextHeight = dc.GetTextExtent(CString("國")).cy;
    if (old) dc.SelectObject(old);
    // Index -1 means the selection field, not a list row. A text height of 16 makes it 18 high.
    SetItemHeight(-1, static_cast<UINT>(m_nTextHeight + 2));
    CComboBox::PreSubclassWindow();
}

void CFutureSelectCombox::SetBuySell(int side) {
    m_nSide = side;
    Invalidate(TRUE);
}

void CFutureSelectCombox::GetCurSelID(CString& text) {
    if (GetCount() <= 0) return;
    // No selection (or no record behind it) answers CB_ERR as the item data:
    // the text stays as it was rather than reading through that value.
    const int sel = GetCurSel();
    if (sel < 0) return;
    void* data = GetItemDataPtr(sel);
    if (!data || data == reinterpret_cast<void*>(static_cast<intptr_t>(CB_ERR))) return;
    text = MonthOf(data);
}

void CFutureSelectCombox::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    CDC* dc = CDC::FromHandle(lpDIS->hDC);
    if (!dc) return;
    COLORREF oldText = dc->GetTextColor(), oldBack = dc->GetBkColor();
    const bool edit = (lpDIS->itemState & ODS_COMBOBOXEDIT) != 0;
    const int index = static_cast<int>(lpDIS->itemID);
    CString caption;
    if (index != -1) {
        CString listText;
        GetLBText(index, listText);
        // Substring 1 is the part after the first line break; a list text without one leaves the
        // caption empty, and the row is drawn plain.
        AfxExtractSubString(caption, listText, 1, '\n');
    }
    const bool withCaption = !edit && !caption.IsEmpty();
    CRect item(lpDIS->rcItem), month = item, captionArea;
    if (withCaption) {
        captionArea = CRect(item.left, item.top, item.right, item.bottom - m_nTextHeight);
        // The two bands meet exactly when the row is twice the text height: 32 with a text height
        // of 16 gives 16 for the caption and 16 for the month.
        month.top += m_nTextHeight;
    }
    if (lpDIS->itemState & ODS_SELECTED) {
        dc->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
        dc->SetBkColor(::GetSysColor(COLOR_HIGHLIGHT));
        dc->FillSolidRect(&month, ::GetSysColor(COLOR_HIGHLIGHT));
    } else {
        dc->FillSolidRect(&month, oldBack);
    }
    CString text = index != -1 ? MonthOf(reinterpret_cast<const void*>(lpDIS->itemData)) : CString();
    if (edit && (m_nSide == 'B' || m_nSide == 'S'))
        text += m_nSide == 'B' ? LoadResString(49960) : LoadResString(49961);
    dc->ExtTextOut(month.left + 2, month.top + (month.Height() - m_nTextHeight) / 2, ETO_CLIPPED, &month, text, nullptr);

    if (withCaption) {
        dc->SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
        // The selection colours may still be set from the month band; the caption is drawn in the
        // normal background even when its entry is selected.
        dc->SetBkColor(oldBack);
        dc->FillSolidRect(&captionArea, oldBack);
        CSize size = dc->GetTextExtent(caption);
        int x = captionArea.left + (captionArea.Width() - size.cx) / 2;
        int y = captionArea.top + (captionArea.Height() - m_nTextHeight) / 2;
        dc->ExtTextOut(x, y, ETO_CLIPPED, &captionArea, caption, nullptr);
        CPen pen(PS_SOLID, 1, ::GetSysColor(COLOR_GRAYTEXT));
        CPen* oldPen = dc->SelectObject(&pen);
        int mid = captionArea.top + captionArea.Height() / 2;
        dc->MoveTo(captionArea.left + 1, mid);
        dc->LineTo(x - 1, mid);
        dc->MoveTo(x + size.cx + 1, mid);
        dc->LineTo(captionArea.right - 1, mid);
        // The pen must leave the DC before it is destroyed at the end of this block.
        dc->SelectObject(oldPen);
    }
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
    if ((lpDIS->itemState & ODS_FOCUS) && ::GetFocus() == m_hWnd) dc->DrawFocusRect(&month);
}
