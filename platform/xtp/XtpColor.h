// A toolkit theme colour: the standard value follows the system colours; a
// custom value set by the owner wins until it is cleared.
#pragma once

#include "win/Gdi.h"

class CXTPPaintManagerColor {
public:
    CXTPPaintManagerColor() = default;
    explicit CXTPPaintManagerColor(COLORREF standard) : m_standard(standard) {}
    operator COLORREF() const { return m_custom != CLR_INVALID ? m_custom : m_standard; }
    void SetStandardValue(COLORREF c) { m_standard = c; }
    void SetCustomValue(COLORREF c) { m_custom = c; }
    void SetDefaultValue() { m_custom = CLR_INVALID; }
    BOOL IsCustomValue() const { return m_custom != CLR_INVALID; }
    COLORREF GetStandardColor() const { return m_standard; }

private:
    COLORREF m_standard = 0;
    COLORREF m_custom = CLR_INVALID;
};
