// The window-manager surface of the platform layer: windows, the message queue,
// timers, focus and the clock. It is one process-wide window manager shared by the
// host and the module (this library is built shared for that reason).
//
// Messages are delivered on the thread that pumps the queue; PostMessage is the one
// call that is safe from another thread. A modal run (DialogBox-style, or
// RunModalLoop) pumps a nested loop until EndDialog, so handlers keep running while
// it waits, as Windows does.
#pragma once

#include "win/CursorApi.h"
#include "win/WinTypes.h"

#include <functional>

// ---- messages ---------------------------------------------------------------
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_SHOWWINDOW 0x0018
#define WM_CTLCOLOR 0x0019
#define WM_SETCURSOR 0x0020
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_DELETEITEM 0x002D
#define WM_COMPAREITEM 0x0039
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_CONTEXTMENU 0x007B
#define WM_NOTIFY 0x004E
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_CTLCOLOREDIT 0x0133
#define WM_CTLCOLORLISTBOX 0x0134
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORDLG 0x0136
#define WM_CTLCOLORSTATIC 0x0138
#define WM_QUERYDRAGICON 0x0037
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_MOUSEWHEEL 0x020A
#define WM_CAPTURECHANGED 0x0215
#define WM_USER 0x0400
#define WM_APP 0x8000

// ---- window styles ------------------------------------------------------------
#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)

#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_APPWINDOW 0x00040000L

// ---- ShowWindow, SetWindowPos ---------------------------------------------------
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_SHOW 5
#define SW_SHOWNA 8
#define SW_RESTORE 9

#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOOWNERZORDER 0x0200

#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)
#define HWND_TOPMOST ((HWND)-1)
#define HWND_NOTOPMOST ((HWND)-2)

#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

// ---- dialog results and message boxes ------------------------------------------
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_ICONHAND 0x00000010L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_TOPMOST 0x00040000L

struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void (*)(HWND, UINT, UINT_PTR, DWORD);

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

// ---- window classes ------------------------------------------------------------
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_CLASSDC 0x0040
#define CS_SAVEBITS 0x0800

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
};
using WNDCLASS = WNDCLASSA;

struct CREATESTRUCTA {
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;  // the control id for a child window
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};
using CREATESTRUCT = CREATESTRUCTA;
using LPCREATESTRUCT = CREATESTRUCTA*;

#define GWL_WNDPROC (-4)
#define GWL_HINSTANCE (-6)
#define GWL_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_USERDATA (-21)
#define GWLP_HWNDPARENT (-8)
#define GWLP_WNDPROC GWL_WNDPROC
#define GWLP_ID GWL_ID
#define GWLP_USERDATA GWL_USERDATA

#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
#define SM_CXVSCROLL 2
#define SM_CYHSCROLL 3
#define SM_CYCAPTION 4
#define SM_CXBORDER 5
#define SM_CYBORDER 6
#define SM_CXDLGFRAME 7
#define SM_CYDLGFRAME 8
#define SM_CYVTHUMB 9
#define SM_CXHTHUMB 10
#define SM_CXICON 11
#define SM_CYICON 12
#define SM_CXSIZE 30
#define SM_CYSIZE 31
#define SM_CXFRAME 32
#define SM_CYFRAME 33
#define SM_CXEDGE 45
#define SM_CYEDGE 46
#define SM_CXSMICON 49
#define SM_CYSMICON 50

// ---- the API (implemented by the window manager) -------------------------------

using ATOM = WORD;

ATOM RegisterClassA(const WNDCLASSA* wc);  // a second registration of a name fails with 0
BOOL GetClassInfoA(HINSTANCE inst, LPCSTR className, WNDCLASSA* out);
BOOL UnregisterClassA(LPCSTR className, HINSTANCE inst);
#define RegisterClass RegisterClassA
#define GetClassInfo GetClassInfoA
#define UnregisterClass UnregisterClassA

HWND CreateWindowExA(DWORD exStyle, LPCSTR className, LPCSTR text, DWORD style, int x, int y, int cx, int cy,
                     HWND parent, HMENU idOrMenu, HINSTANCE inst, LPVOID param);
#define CreateWindowEx CreateWindowExA
BOOL DestroyWindow(HWND);  // WM_DESTROY to the window, then to its children; WM_NCDESTROY last
BOOL IsWindow(HWND);       // FALSE for null and destroyed handles
LRESULT DefWindowProcA(HWND, UINT, WPARAM, LPARAM);
#define DefWindowProc DefWindowProcA
LRESULT CallWindowProcA(WNDPROC, HWND, UINT, WPARAM, LPARAM);
#define CallWindowProc CallWindowProcA

LRESULT SendMessageA(HWND, UINT, WPARAM, LPARAM);   // synchronous; 0 for a dead window
BOOL PostMessageA(HWND, UINT, WPARAM, LPARAM);      // queued; FALSE for a dead window; thread-safe
#define SendMessage SendMessageA
#define PostMessage PostMessageA
BOOL GetMessageA(LPMSG, HWND, UINT filterMin, UINT filterMax);  // FALSE on WM_QUIT
BOOL PeekMessageA(LPMSG, HWND, UINT filterMin, UINT filterMax, UINT removeFlags);
LRESULT DispatchMessageA(const MSG*);
BOOL TranslateMessage(const MSG*);
void PostQuitMessage(int exitCode);
#define GetMessage GetMessageA
#define PeekMessage PeekMessageA
#define DispatchMessage DispatchMessageA

UINT_PTR SetTimer(HWND, UINT_PTR id, UINT elapseMs, TIMERPROC);
BOOL KillTimer(HWND, UINT_PTR id);
DWORD GetTickCount();
void GetLocalTime(SYSTEMTIME*);

HWND GetParent(HWND);
HWND SetParent(HWND child, HWND parent);
HWND GetWindow(HWND, UINT cmd);
HWND GetDlgItem(HWND, int id);
int GetDlgCtrlID(HWND);
HWND GetDesktopWindow();
BOOL IsChild(HWND parent, HWND child);
LONG_PTR GetWindowLongPtrA(HWND, int index);
LONG_PTR SetWindowLongPtrA(HWND, int index, LONG_PTR value);
#define GetWindowLongPtr GetWindowLongPtrA
#define SetWindowLongPtr SetWindowLongPtrA
#define GetWindowLong(h, i) static_cast<LONG>(GetWindowLongPtrA((h), (i)))
#define SetWindowLong(h, i, v) static_cast<LONG>(SetWindowLongPtrA((h), (i), (v)))
int GetClassNameA(HWND, LPSTR buf, int max);
#define GetClassName GetClassNameA

BOOL SetWindowTextA(HWND, LPCSTR);
int GetWindowTextA(HWND, LPSTR buf, int max);
int GetWindowTextLengthA(HWND);
#define SetWindowText SetWindowTextA
#define GetWindowText GetWindowTextA
#define GetWindowTextLength GetWindowTextLengthA
BOOL SetDlgItemTextA(HWND, int id, LPCSTR);
UINT GetDlgItemTextA(HWND, int id, LPSTR buf, int max);
#define SetDlgItemText SetDlgItemTextA
#define GetDlgItemText GetDlgItemTextA

BOOL MoveWindow(HWND, int x, int y, int cx, int cy, BOOL repaint);
BOOL SetWindowPos(HWND, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL GetWindowRect(HWND, LPRECT);   // screen coordinates
BOOL GetClientRect(HWND, LPRECT);   // origin 0,0
BOOL ScreenToClient(HWND, LPPOINT);
BOOL ClientToScreen(HWND, LPPOINT);
int MapWindowPoints(HWND from, HWND to, LPPOINT pts, UINT count);
BOOL ShowWindow(HWND, int cmd);
BOOL IsWindowVisible(HWND);
BOOL EnableWindow(HWND, BOOL enable);
BOOL IsWindowEnabled(HWND);
HWND SetFocus(HWND);
HWND GetFocus();
HWND SetCapture(HWND);
BOOL ReleaseCapture();
HWND GetCapture();
HWND SetActiveWindow(HWND);
HWND GetActiveWindow();
BOOL InvalidateRect(HWND, const RECT*, BOOL erase);
BOOL UpdateWindow(HWND);
BOOL RedrawWindow(HWND, const RECT*, HRGN, UINT flags);
int GetSystemMetrics(int index);
int MulDiv(int number, int numerator, int denominator);  // rounded; -1 when denominator is 0

// Modal runs: EndDialog ends the innermost run of that dialog with its result.
BOOL EndDialog(HWND, INT_PTR result);

// ---- additions of this layer ------------------------------------------------------
#define CW_USEDEFAULT ((int)0x80000000)
#define USER_TIMER_MINIMUM 10  // shorter timer periods are raised to this, as Windows does
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWDEFAULT 10
#define SC_CLOSE 0xF060

#define RDW_INVALIDATE 0x0001
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800

#define MB_ICONMASK 0x000000F0L
#define MB_TYPEMASK 0x0000000FL
#define MB_DEFMASK 0x00000F00L
#define MB_CANCELTRYCONTINUE 0x00000006L
#define MB_SETFOREGROUND 0x00010000L
#define IDCLOSE 8
#define IDTRYAGAIN 10
#define IDCONTINUE 11

#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B

#ifndef VX_HAVE_WINDOWPOS
#define VX_HAVE_WINDOWPOS
struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    UINT flags;
};
using LPWINDOWPOS = WINDOWPOS*;
#endif

using WNDENUMPROC = BOOL (*)(HWND, LPARAM);

// Frames. A window's client area is its rectangle less the frame that its styles
// give it (GetSystemMetrics sizes): a caption bar (WS_CAPTION), a sizing frame
// (WS_THICKFRAME, 4), else a dialog frame (WS_DLGFRAME or WS_EX_DLGMODALFRAME,
// 3), else a thin border (WS_BORDER, 1); plus WS_EX_CLIENTEDGE (2) and
// WS_EX_STATICEDGE (1). A window without these has client rect = window rect.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL menu, DWORD exStyle);
BOOL GetUpdateRect(HWND, LPRECT, BOOL erase);  // client coordinates; FALSE when nothing is pending
BOOL ValidateRect(HWND, const RECT*);          // clears the whole pending update (rect ignored)
BOOL EnumChildWindows(HWND parent, WNDENUMPROC, LPARAM);  // every descendant, parents first
HWND GetTopWindow(HWND);
SHORT GetKeyState(int vk);  // high bit set while down (see vx::SetKeyDown)

// ---- modules and resources (Module.cpp, Resources.cpp) ----------------------------
// A module handle is the address the shared object is mapped at. LoadLibraryA
// finds a bare name beside the executable first, maps "Name.dll" to
// "libName.so", and calls the module's exported
//   extern "C" BOOL DllMain(HINSTANCE, DWORD reason, LPVOID)
// with DLL_PROCESS_ATTACH after its first load and DLL_PROCESS_DETACH before its
// last FreeLibrary (reference counted). A FALSE attach fails the load.
#define DLL_PROCESS_DETACH 0
#define DLL_PROCESS_ATTACH 1
#define DLL_THREAD_ATTACH 2
#define DLL_THREAD_DETACH 3
using FARPROC = void (*)();  // cast to the real type (no cast-function-type warning)

HMODULE LoadLibraryA(LPCSTR path);
BOOL FreeLibrary(HMODULE);
FARPROC GetProcAddress(HMODULE, LPCSTR name);
HMODULE GetModuleHandleA(LPCSTR name);                  // NULL: the executable
DWORD GetModuleFileNameA(HMODULE, LPSTR buf, DWORD size);  // NULL: the executable; '/' separators
#define LoadLibrary LoadLibraryA
#define GetModuleHandle GetModuleHandleA
#define GetModuleFileName GetModuleFileNameA

// The text of a string id in the module's table, cut to max-1 bytes without
// splitting a double-byte character; 0 and an empty text when the id is missing.
// NULL: the executable's table. (No LoadString macro: it would rename
// CString::LoadString.)
int LoadStringA(HINSTANCE, UINT id, LPSTR buf, int max);

#include "win/MessageLoop.h"
#include "win/ScrollBar.h"
