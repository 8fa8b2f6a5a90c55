// The control library's number spin: a table spin without a table, stepping its
// buddy edit's number through a range with a fixed step and a printf format
// ("%.0f" for whole units). Its position is the whole value: positions are not
// cut to 16 bits, so quantities in shares keep their size.
#pragma once

#include "rivu/TableNumSpinCtrl.h"

#include <cstdio>
#include <cstring>

class CNumSpinCtrl : public CTableNumSpinCtrl {
public:
    // "%.Nf": N decimals in the buddy.
    void SetFormat(const char* format)
    {
        int decimals = 0;
        if (format && std::sscanf(format, "%%.%df", &decimals) == 1) SetDecimals(decimals);
    }
    void SetRangeAndDelta(double minimum, double maximum, double delta)
    {
        SetRange(minimum, maximum);
        SetStep(delta);
    }
    void GetRangeAndDelta(double& minimum, double& maximum, double& delta) const
    {
        GetRange(minimum, maximum);
        delta = GetStep();
    }
    // The value, written into the buddy; with notify the parent hears of it.
    void SetPos(double value, BOOL notify = FALSE)
    {
        SetValue(value, SPIN_WRITE_BUDDY | (notify ? SPIN_NOTIFY : 0));
    }
    double GetPos() const { return GetValue(); }
};
