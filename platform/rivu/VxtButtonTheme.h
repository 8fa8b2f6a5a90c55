// The control library's button theme: the toolkit's button face in one of the
// library's looks (1 the raised look of the search and query buttons).
#pragma once

#include "xtp/XtpButton.h"

class CVxtButtonTheme : public CXTButtonTheme {
public:
    explicit CVxtButtonTheme(int nLook) : m_nLook(nLook) {}
    int GetLook() const { return m_nLook; }

private:
    int m_nLook;
};
