/*
 * Reads the edit's text through strtod and writes numbers in fixed-point form, taking a negative
 * decimal count as 0.
 */
#include "rivu/NumEdit.h"

#include <cstdlib>

IMPLEMENT_DYNAMIC(CNumEdit, CEdit)
IMPLEMENT_DYNAMIC(CNumEdit2, CNumEdit)

double CNumEdit::GetValue() const {
    CString text;
    GetWindowText(text);
    return std::strtod(text, nullptr);
}

void CNumEdit::SetValue(double value, int decimals) {
    CString text;
    text.Format("%.*f", decimals < 0 ? 0 : decimals, value);
    SetWindowText(text);
}
