// What a scripted user (the tests' responder, the host) needs to act on a modal
// dialog. The hook itself belongs to the message loop: vx::SetModalHook
// (MessageLoop.h) is called with the dialog's window once its modal loop is idle,
// i.e. after WM_INITDIALOG and the show. From there the responder finds the
// dialog's template and controls, fills them and presses a button (BM_CLICK,
// or WM_COMMAND IDOK), which ends the run through EndDialog.
#pragma once

#include "win/WinApi.h"

namespace vx {

// The id of the template a dialog window was made from (0 for a named or
// in-code template without a numeric id, or for a window that is no dialog).
UINT DialogTemplateId(HWND hDlg);
// The template's name: its id as a decimal text, or its name ("" if none).
const char* DialogTemplateName(HWND hDlg);

}  // namespace vx
