// The price picker: the popup beside a price field's drop button that shows the
// instrument's limit prices, previous close, last price, best five asks and bids
// with their volumes and the labelled reference prices of its database, coloured
// by their relation to the previous close and the limits. A picked price cell
// becomes the select control's value.
//
// The cell width and height are shared by every price picker of the process and
// are updated (the height only grows) each time one opens.
#pragma once

#include "rivu/VxtPicker.h"
#include "win/Array.h"

enum PRICE_PICKER_LAYOUT : int32_t { PRICE_PICKER_FULL = 0, PRICE_PICKER_COMPACT = 1 };

class CVxtPricePicker2 : public CVxtPicker {
    DECLARE_DYNCREATE(CVxtPricePicker2)
public:
    CVxtPricePicker2();
    CVxtPricePicker2(CWnd* parent, int layoutType);
    ~CVxtPricePicker2() override;

    void SetUpDowmPricePreClose(const CStringArray& limits);
    void SetBest5BidAsk(const CStringArray& bids, const CStringArray& asks);
    void SetUserData(const CStringArray& user);
    void SetLayoutType(PRICE_PICKER_LAYOUT layout) { m_nCompact = layout; }
    void ResetDataArray();
    BOOL OnPick(const CRect& buttonRect, const CString& text) override;

    const CStringArray& GetLimits() const { return m_arrLimits; }
    const CStringArray& GetBids() const { return m_arrBid; }
    const CStringArray& GetAsks() const { return m_arrAsk; }
    const CStringArray& GetUser() const { return m_arrUser; }

    // The price colouring: 1 when the price is usable (present, within the limits).
    int AdjustTextBackColor(const CString& price, COLORREF& text, COLORREF& back) const;
    static void SplitPairToken(const CString& pair, CString& first, CString& second);
    BOOL SetupLayout();

    static int s_nCellWidth;
    static int s_nCellHeight;
    static int s_nMargin;

protected:
    CStringArray m_arrLimits;
    CStringArray m_arrBid;
    CStringArray m_arrAsk;
    CStringArray m_arrUser;
    PRICE_PICKER_LAYOUT m_nCompact = PRICE_PICKER_FULL;
    int m_nLabelExtra = 0;  // extra width of the caption column

    CString Limit(int index) const;  // "--" when the caller gave fewer texts
    CRect CellRect(int x, int row, int width) const;
    void AddPriceCell(const CString& text, const CRect& rc, COLORREF color, COLORREF back);
    BOOL SetupCompact();
    BOOL SetupFull();
};
