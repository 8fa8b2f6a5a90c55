// The owner-drawn list of contract months of the futures-spread order context:
// each entry shows a month (the third text of the symbol record in its item
// data) and may carry a grey separator caption above it (the second line of its
// list text); the closed box shows the chosen side after the month.
#pragma once

#include "win/Controls.h"

class CFutureSelectCombox : public CComboBox {
    DECLARE_DYNAMIC(CFutureSelectCombox)
public:
    CFutureSelectCombox() = default;

    void SetBuySell(int side);
    int GetBuySell() const { return m_nSide; }
    void GetCurSelID(CString& text);
    int GetTextHeight() const { return m_nTextHeight; }

    void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
    void MeasureItem(LPMEASUREITEMSTRUCT) override {}
    int CompareItem(LPCOMPAREITEMSTRUCT) override { return 0; }

protected:
    int m_nTextHeight = 0;
    int m_nSide = 'N';

    void PreSubclassWindow() override;
};
