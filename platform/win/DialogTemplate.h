// Dialog templates: the resource that says what a dialog looks like, in dialog
// units, and the conversion of dialog units to pixels.
//
// A template is a UTF-8 text file, one per template, named after its id or name:
// <resources>/dialogs/<id>.dlg (e.g. dialogs/50160.dlg). <resources> is
// $VX_RESOURCE_DIR when set, else the "resources" folder beside this library
// (the build copies resources/ there). Texts are converted to Big5 on load.
//
//     # a comment
//     DIALOG 50160
//     CAPTION "委託確認"
//     STYLE DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
//     EXSTYLE 0
//     FONT 10, "新細明體"
//     SIZE 0, 0, 200, 120
//     CONTROL "Static", -1, "帳號", 7, 7, 40, 10, WS_VISIBLE | SS_LEFT
//     CONTROL "Edit", 1001, "", 50, 7, 80, 12, WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE
//
// Lines are a keyword and comma-separated fields; texts are in double quotes
// (\" \\ \n escapes). SIZE is x, y, cx, cy of the client area in dialog units.
// A CONTROL is class, id, text, x, y, cx, cy, style [, ex-style]; WS_CHILD is
// implied. Styles are numbers (decimal or 0x) and style names joined by |.
// FONT is point size, face [, weight, italic].
//
// Dialog units become pixels through the dialog font's base units (average
// character width and height, as the drawing layer measures them, see
// vx::GetDialogBaseUnits in Gdi.h): x * baseX / 4 and y * baseY / 8, rounded.
// A template without a font uses the system font's 8 x 16.
#pragma once

#include "win/String.h"
#include "win/WinTypes.h"

#include <string>
#include <string_view>
#include <vector>

#ifndef MAKEINTRESOURCE
#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA
#endif
#ifndef IS_INTRESOURCE
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)
#endif

namespace vx {

struct DialogItemTemplate {
    CString className;  // "Edit", "Button", ... or a registered class
    int id = 0;
    CString text;       // Big5
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    DWORD style = 0;    // WS_CHILD included
    DWORD exStyle = 0;
};

struct DialogTemplate {
    CString name;       // the id as a decimal text, or the template's name
    CString caption;    // Big5
    DWORD style = 0;
    DWORD exStyle = 0;
    CString fontFace;   // Big5; empty without DS_SETFONT
    int pointSize = 0;
    int weight = 400;
    BOOL italic = FALSE;
    int x = 0, y = 0, cx = 0, cy = 0;  // dialog units
    std::vector<DialogItemTemplate> items;

    UINT Id() const;    // the numeric id, 0 for a named template
};

// Parses a template text (UTF-8). On failure *error says which line and why.
bool ParseDialogTemplate(std::string_view utf8, DialogTemplate& out, std::string* error = nullptr);
// Finds a template: one registered in memory first, then the file. FALSE when
// absent or unreadable (the reason goes to stderr).
bool LoadDialogTemplate(LPCSTR nameOrId, DialogTemplate& out);
// In-memory templates, for tests and for templates built in code.
void RegisterDialogTemplate(const DialogTemplate& t);
void UnregisterDialogTemplate(LPCSTR name);
// The folder that holds dialogs/ (see above).
std::string ResourceFolder();

// The template's font (null without one); the caller deletes it (DeleteObject).
HFONT CreateDialogFont(const DialogTemplate& t);
// Base units of a dialog font (see above); null: the system font's.
SIZE DialogBaseUnits(HFONT font);
// Dialog units to pixels with given base units.
void DialogUnitsToPixels(SIZE baseUnits, RECT* rect);

}  // namespace vx
