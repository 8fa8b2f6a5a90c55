// The texts of the shared controls: loaded by id from the library's string
// table, with the control's own wording when the table lacks the id.
#pragma once

#include "frame/LibEntry.h"

inline CString LoadResTextOr(UINT id, const char* fallback) {
    CString s = LoadResString(id);
    return s.IsEmpty() ? CString(fallback) : s;
}
