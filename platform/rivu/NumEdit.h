// The control library's numeric edits: edits whose text is a number, with
// helpers to read and write it. They take any typed text (a letter typed after
// digits reads as the leading number), so pasted and typed values behave alike.
#pragma once

#include "win/Controls.h"

class CNumEdit : public CEdit {
    DECLARE_DYNAMIC(CNumEdit)
public:
    double GetValue() const;  // the text's leading number; 0 for none
    void SetValue(double value, int decimals);
};

// The variant the select control embeds.
class CNumEdit2 : public CNumEdit {
    DECLARE_DYNAMIC(CNumEdit2)
};
