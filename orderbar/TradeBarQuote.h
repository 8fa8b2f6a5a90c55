// The order bar's quote strip: the records its column tables are made of, the
// per-row quote records the drawing reads, and the header of the quote list.
// The strip's operations are members of CTradeBar (TradeBarQuote*.cpp).
#pragma once

#include "win/GdiObject.h"
#include "win/String.h"
#include "xtp/XtpHeaderCtrl.h"

// One column of a quote table.
struct BarFieldFormat {
    int32_t nTitleID;     // header string
    int32_t nAlign;       // 0 left, 1 right
    int32_t nWidth;       // before scaling for the screen
    int32_t eField;       // the stock library's quote field
    int32_t bOrderField;  // 1: a double-click carries the cell's value into the order
};

// The quote record of one strip row, filled from the row's stock key.
struct StkKeyInfo {
    CString strID;
    CString strLimitUp;
    CString strLimitDown;
    CString strTickRef;
    CString strRefPrice;
    int32_t nTickRef = 0;
    int32_t nRefPrice = 0;
    int32_t nLastVolFlag = 0;
    int32_t nStatusFlag = 0;
    int32_t nTrendFlag = 0;
    void Reset() { *this = StkKeyInfo(); }
};

// What the drawing keeps from one row to the next: the value font and the
// description it was made from, so that rows drawn with the same font reuse
// it instead of making it again. It is a font of its own, never the list's.
struct QuoteDrawCache {
    LOGFONT lfFrom{};
    bool bValid = false;
    CFont fontValue;
};

// The header of the quote list: the toolkit's header that never shows the
// column dividers' sizing cursor.
class CVxtQuoteHeader : public CXTHeaderCtrl {
    DECLARE_DYNAMIC(CVxtQuoteHeader)
public:
    CVxtQuoteHeader() = default;

protected:
    afx_msg BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
