// The volume picker: a fixed grid of preset quantities under a quantity field's
// drop button, chosen by a layout type and multiplied by a unit; cells below the
// instrument's minimum lot are disabled. The cells are made on the first opening
// and kept; a new unit or minimum lot updates them in place.
#pragma once

#include "rivu/VxtPicker.h"

class CVxtVolPicker : public CVxtPicker {
    DECLARE_DYNCREATE(CVxtVolPicker)
public:
    CVxtVolPicker();
    CVxtVolPicker(CWnd* parent, int layoutType, int unit);
    ~CVxtVolPicker() override;

    BOOL OnPick(const CRect& buttonRect, const CString& text) override;
    void SetMinLotSize(int minLot);
    virtual void SetVolUnit(int unit);
    // The table of the layout type and its length; null (count untouched) for others.
    const WORD* GetVolDefine(int& count) const;

    int GetColumns() const { return m_nColumns; }
    int GetRows() const { return m_nRows; }
    int GetVolUnit() const { return m_nUnit; }
    int GetMinLotSize() const { return m_nMinLot; }

    static int CellWidth();   // 56 at 96 DPI
    static int CellHeight();  // 28 at 96 DPI
    static int s_nMargin;

protected:
    int m_nColumns = 0;
    int m_nRows = 0;
    int m_nUnit = 0;
    int m_nMinLot = 0;
};
