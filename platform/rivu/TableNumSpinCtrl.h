// The control library's table spin: an up-down control that steps a double value
// through a range (or through the owner's table of valid values, such as price
// ticks) and writes it into its buddy edit.
//
// While the spin itself writes the buddy's text, IsWritingBuddy() is TRUE: the
// owner's edit-change handling reads that to avoid writing the value straight
// back into the spin.
#pragma once

#include "win/Controls.h"

// What an owner gives a table spin: the next valid value from a value, and the
// index of a value in its table. The user data is the spin's own user data, so
// that one provider can serve several spins.
class CSpinTableProvider {
public:
    virtual ~CSpinTableProvider() = default;
    // nDirection +1 (up) or -1 (down), nSteps how many steps at once.
    virtual double GetTableValue(int nDirection, int nSteps, unsigned long userData, double value) = 0;
    virtual int GetTableIndex(double value) = 0;
    // Decimals of the values written into the buddy for that user data.
    virtual int GetTableDecimals(unsigned long userData) = 0;
};

class CTableNumSpinCtrl : public CSpinButtonCtrl {
    DECLARE_DYNAMIC(CTableNumSpinCtrl)
public:
    enum { SPIN_WRITE_BUDDY = 1, SPIN_NOTIFY = 2 };

    CTableNumSpinCtrl() = default;

    void SetRange(double minimum, double maximum) { m_dMin = minimum; m_dMax = maximum; }
    void GetRange(double& minimum, double& maximum) const { minimum = m_dMin; maximum = m_dMax; }
    void SetStep(double step) { m_dStep = step; }
    double GetStep() const { return m_dStep; }
    void SetTableProvider(CSpinTableProvider* provider) { m_pProvider = provider; }
    CSpinTableProvider* GetTableProvider() const { return m_pProvider; }
    void SetUserData(unsigned long data) { m_userData = data; }
    unsigned long GetUserData() const { return m_userData; }
    void SetCanZero(BOOL canZero) { m_bCanZero = canZero; }
    BOOL GetCanZero() const { return m_bCanZero; }
    void SetDecimals(int decimals) { m_nDecimals = decimals; }  // -1: from the step

    // Stores the value; SPIN_WRITE_BUDDY writes it into the buddy, SPIN_NOTIFY
    // tells the parent (WM_VSCROLL, SB_THUMBPOSITION) as a press does.
    void SetValue(double value, UINT flags);
    double GetValue() const { return m_dValue; }
    BOOL IsWritingBuddy() const { return m_bWritingBuddy; }
    HWND GetBuddyHwnd() const { return m_hBuddy; }

    // One press of an arrow: +1 up, -1 down; the acceleration step applies.
    void Spin(int direction);
    CString FormatValue(double value) const;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    double m_dMin = 0, m_dMax = 0, m_dStep = 1, m_dValue = 0;
    CSpinTableProvider* m_pProvider = nullptr;
    unsigned long m_userData = 0;
    BOOL m_bCanZero = TRUE;
    BOOL m_bWritingBuddy = FALSE;
    int m_nDecimals = -1;
    UINT m_nAccelStep = 1;
    HWND m_hBuddy = nullptr;

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
