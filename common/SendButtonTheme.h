// The send-button look of the order windows: the toolkit button's face with a
// border in a highlight and a shadow colour that the owner sets (for example to
// the side's colour).
#pragma once

#include "xtp/XtpButton.h"

class CSendButtonTheme : public CXTButtonTheme {
public:
    CSendButtonTheme() = default;
    ~CSendButtonTheme() override = default;

    BOOL DrawButtonThemeBackground(LPDRAWITEMSTRUCT lpDIS, CXTButton* button) override;
    void SetColor3DHilite(COLORREF c) override;
    void SetColor3DShadow(COLORREF c) override;
};
