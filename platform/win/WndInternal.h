// Internal links between the framework's window procedures (not for the module).
#pragma once

#include "win/Wnd.h"

namespace vx::detail {

// Installs the creation hook (binds the CWnd being created to its window before
// the window's first message) and the pre-translate hook; once.
void InstallFrameworkHooks();
// The temporary wrapper class FromHandle makes for a window class (so that a
// cast of GetDlgItem's result to CEdit* and the like is a real CEdit).
void RegisterTempWrapper(LPCSTR className, CWnd* (*make)());

// Reads and writes the window manager's own text of a window, bypassing any
// class procedure (the controls keep their text there).
CString GetOwnText(HWND hWnd);
void SetOwnText(HWND hWnd, LPCSTR text);
// WM_COMMAND (code << 16 | id, hWnd) to the control's parent.
LRESULT NotifyParent(HWND hWnd, UINT code);
// WM_NOTIFY to the parent with the header filled in.
LRESULT NotifyParent(HWND hWnd, UINT code, NMHDR* hdr);

}  // namespace vx::detail
