// The message-map entry macros (ON_...) and the thunks that call handlers with
// the framework's signatures. Included by Wnd.h; use the macros between
// BEGIN_MESSAGE_MAP and END_MESSAGE_MAP.
#pragma once

#include "win/CmdUI.h"
#include "win/Wnd.h"

namespace vx::msgthunk {

// Turns each ON_ macro into one initializer of a message-map table: message, notification code,
// first and last id, and the address of a thunk. The thunk is a function template instantiated for
// the class and its handler, so entries with different handler signatures share one function type.
// When called, it casts the target to the class, unpacks wParam and lParam into the handler's
// arguments, and passes back a result. Since the arguments are spelled out in the thunk, a handler
// with parameters that do not fit fails to compile.
template <class T>
T* Self(CCmdTarget* t) {
    return static_cast<T*>(t);
}
// Each half goes through short to keep its sign: a low word of 0xFFF6 becomes -10, not 65526.
// Points left of or above the origin depend on this.
inline CPoint PointOf(LPARAM l) { return CPoint(static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l))); }
// The two overloads differ only in the parameter type, so a thunk can pass whichever message
// parameter holds the window handle.
inline CWnd* WndOf(WPARAM w) { return CWnd::FromHandle(reinterpret_cast<HWND>(w)); }
inline CWnd* WndOf(LPARAM l) { return CWnd::FromHandle(reinterpret_cast<HWND>(l)); }

// F is the member pointer itself, fixed at compile time, so the table needs no extra field for it.
// A body is a single macro argument: a comma outside parentheses would split it and break the
// expansion. The void casts silence warnings in bodies that use neither parameter.
#define VX_THUNK(name, body)                                            \
    template <class T, auto F>                                          \
    LRESULT name(CCmdTarget* t, AFX_MSGCALL& c, BOOL& handled) {        \
        (void)c;                                                        \
        (void)handled;                                                  \
        T* p = Self<T>(t);                                              \
        body                                                            \
    }

// Most kinds leave handled as the caller set it; the Ex kinds and UpdateUI write it, which is how
// a handler declines a message. The notify kinds return 0 and leave their real result to the
// handler, through pResult. Among the reflected item kinds, drawing and measuring return TRUE,
// whereas their parent-side forms return 0.
VX_THUNK(Message, return (p->*F)(c.wParam, c.lParam);)
VX_THUNK(Void, (p->*F)(); return 0;)
VX_THUNK(Id, (p->*F)(c.nID); return 0;)
VX_THUNK(VoidEx, handled = (p->*F)() ? TRUE : FALSE; return handled;)
VX_THUNK(IdEx, handled = (p->*F)(c.nID) ? TRUE : FALSE; return handled;)
VX_THUNK(Notify, (p->*F)(reinterpret_cast<NMHDR*>(c.lParam), c.pResult); return 0;)
VX_THUNK(NotifyRange, (p->*F)(c.nID, reinterpret_cast<NMHDR*>(c.lParam), c.pResult); return 0;)
VX_THUNK(NotifyEx, handled = (p->*F)(c.nID, reinterpret_cast<NMHDR*>(c.lParam), c.pResult) ? TRUE : FALSE;
         return handled;)
VX_THUNK(NotifyReflectEx, handled = (p->*F)(reinterpret_cast<NMHDR*>(c.lParam), c.pResult) ? TRUE : FALSE;
         return handled;)
VX_THUNK(Create, return (p->*F)(reinterpret_cast<LPCREATESTRUCT>(c.lParam));)
VX_THUNK(Size, (p->*F)(static_cast<UINT>(c.wParam), static_cast<short>(LOWORD(c.lParam)),
                       static_cast<short>(HIWORD(c.lParam)));
         return 0;)
VX_THUNK(Move, (p->*F)(static_cast<short>(LOWORD(c.lParam)), static_cast<short>(HIWORD(c.lParam))); return 0;)
VX_THUNK(EraseBkgnd, return (p->*F)(AfxDCFromHandle(reinterpret_cast<HDC>(c.wParam)));)
VX_THUNK(Timer, (p->*F)(static_cast<UINT_PTR>(c.wParam)); return 0;)
VX_THUNK(Mouse, (p->*F)(static_cast<UINT>(c.wParam), PointOf(c.lParam)); return 0;)
VX_THUNK(MouseWheel, return (p->*F)(static_cast<UINT>(LOWORD(c.wParam)), static_cast<short>(HIWORD(c.wParam)),
                                    PointOf(c.lParam));)
VX_THUNK(Focus, (p->*F)(WndOf(c.wParam)); return 0;)
// WM_CTLCOLOR entries get wParam = HDC, lParam = the control, nCode = CTLCOLOR_*.
VX_THUNK(CtlColor, return reinterpret_cast<LRESULT>(
                       (p->*F)(AfxDCFromHandle(reinterpret_cast<HDC>(c.wParam)), WndOf(c.lParam), c.nCode));)
VX_THUNK(CtlColorReflect,
         return reinterpret_cast<LRESULT>((p->*F)(AfxDCFromHandle(reinterpret_cast<HDC>(c.wParam)), c.nCode));)
VX_THUNK(DrawItem, (p->*F)(static_cast<int>(c.wParam), reinterpret_cast<LPDRAWITEMSTRUCT>(c.lParam)); return 0;)
VX_THUNK(MeasureItem, (p->*F)(static_cast<int>(c.wParam), reinterpret_cast<LPMEASUREITEMSTRUCT>(c.lParam));
         return 0;)
VX_THUNK(CompareItem, return (p->*F)(static_cast<int>(c.wParam), reinterpret_cast<LPCOMPAREITEMSTRUCT>(c.lParam));)
VX_THUNK(DeleteItem, (p->*F)(static_cast<int>(c.wParam), reinterpret_cast<LPDELETEITEMSTRUCT>(c.lParam));
         return 0;)
VX_THUNK(DrawItemReflect, (p->*F)(reinterpret_cast<LPDRAWITEMSTRUCT>(c.lParam)); return TRUE;)
VX_THUNK(MeasureItemReflect, (p->*F)(reinterpret_cast<LPMEASUREITEMSTRUCT>(c.lParam)); return TRUE;)
VX_THUNK(CompareItemReflect, return (p->*F)(reinterpret_cast<LPCOMPAREITEMSTRUCT>(c.lParam));)
VX_THUNK(SysCommand, (p->*F)(static_cast<UINT>(c.wParam), c.lParam); return 0;)
VX_THUNK(QueryDragIcon, return reinterpret_cast<LRESULT>((p->*F)());)
VX_THUNK(ShowWindow, (p->*F)(static_cast<BOOL>(c.wParam), static_cast<UINT>(c.lParam)); return 0;)
VX_THUNK(Enable, (p->*F)(static_cast<BOOL>(c.wParam)); return 0;)
VX_THUNK(Key, (p->*F)(static_cast<UINT>(c.wParam), static_cast<UINT>(LOWORD(c.lParam)),
                      static_cast<UINT>(HIWORD(c.lParam)));
         return 0;)
VX_THUNK(SetCursor, return (p->*F)(WndOf(c.wParam), static_cast<UINT>(static_cast<short>(LOWORD(c.lParam))),
                                   static_cast<UINT>(HIWORD(c.lParam)));)
VX_THUNK(Scroll, (p->*F)(static_cast<UINT>(LOWORD(c.wParam)),
                         static_cast<UINT>(static_cast<int>(static_cast<short>(HIWORD(c.wParam)))),
                         AfxScrollBarFromHandle(reinterpret_cast<HWND>(c.lParam)));
         return 0;)
VX_THUNK(ContextMenu, (p->*F)(WndOf(c.wParam), PointOf(c.lParam)); return 0;)
VX_THUNK(NcHitTest, return static_cast<LRESULT>((p->*F)(PointOf(c.lParam)));)
VX_THUNK(MinMaxInfo, (p->*F)(reinterpret_cast<MINMAXINFO*>(c.lParam)); return 0;)
VX_THUNK(CaptureChanged, (p->*F)(WndOf(c.lParam)); return 0;)
VX_THUNK(GetDlgCode, return static_cast<LRESULT>((p->*F)());)
VX_THUNK(InitMenuPopup, (p->*F)(AfxMenuFromHandle(reinterpret_cast<HMENU>(c.wParam)), static_cast<UINT>(LOWORD(c.lParam)),
                                static_cast<BOOL>(HIWORD(c.lParam)));
         return 0;)
// An update handler took the item unless it asked the route to go on.
VX_THUNK(UpdateUI, auto* ui = reinterpret_cast<CCmdUI*>(c.lParam); ui->m_bContinueRouting = FALSE; (p->*F)(ui);
         handled = ui->m_bContinueRouting ? FALSE : TRUE; return handled;)

#undef VX_THUNK

}  // namespace vx::msgthunk

// ThisClass must name the class at the point of use. The expansion ends in a comma, so entries are
// written one after another without separators. An overloaded handler name does not compile,
// because the template argument cannot tell which overload is meant.
#define VX_ENTRY(msg, code, id, last, kind, fn) \
    {static_cast<UINT>(msg), static_cast<UINT>(code), static_cast<UINT>(id), static_cast<UINT>(last), \
     &vx::msgthunk::kind<ThisClass, &ThisClass::fn>},
// Keeps the low 16 bits, so negative ids and codes take the form they have in a message word: -1
// becomes 65535 and -2 becomes 65534. Whatever is compared with an entry has to be reduced the
// same way.
#define VX_WORD(code) static_cast<UINT>(static_cast<WORD>(static_cast<int>(code)))

// ---- messages, commands and notifications ----------------------------------------
#define ON_MESSAGE(message, memberFxn) VX_ENTRY(message, 0, 0, 0, Message, memberFxn)
// A single id is stored as a range whose ends are equal.
#define ON_COMMAND(id, memberFxn) VX_ENTRY(WM_COMMAND, CN_COMMAND, VX_WORD(id), VX_WORD(id), Void, memberFxn)
// The handler receives the id and returns a BOOL; FALSE reports the command as not handled.
#define ON_COMMAND_EX(id, memberFxn) VX_ENTRY(WM_COMMAND, CN_COMMAND, VX_WORD(id), VX_WORD(id), IdEx, memberFxn)
// Both ends are cut to 16 bits separately, so the range has to lie within 0 to 65535 to keep its
// order. The handler receives the id, to tell the commands apart.
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
    VX_ENTRY(WM_COMMAND, CN_COMMAND, VX_WORD(id), VX_WORD(idLast), Id, memberFxn)
// Same message as a command, but with the control's notification code in place of CN_COMMAND. The
// handler gets no arguments.
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
    VX_ENTRY(WM_COMMAND, VX_WORD(wNotifyCode), VX_WORD(id), VX_WORD(id), Void, memberFxn)
// One handler for several controls, which receives the id of the one that notified.
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
    VX_ENTRY(WM_COMMAND, VX_WORD(wNotifyCode), VX_WORD(id), VX_WORD(idLast), Id, memberFxn)
// For a control's own class. The offset WM_REFLECT_BASE keeps these entries apart from
// notifications the class gets from its children, and the ids are 0 because the control is its own
// sender.
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn) \
    VX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, VX_WORD(wNotifyCode), 0, 0, Void, memberFxn)
// As above, but the handler returns a BOOL, and FALSE reports the notification as not handled.
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn) \
    VX_ENTRY(WM_REFLECT_BASE + WM_COMMAND, VX_WORD(wNotifyCode), 0, 0, VoidEx, memberFxn)
// Notification codes of common controls are negative, hence VX_WORD on the code too. The handler
// receives the NMHDR and the result pointer, but not the id.
#define ON_NOTIFY(wNotifyCode, id, memberFxn) \
    VX_ENTRY(WM_NOTIFY, VX_WORD(wNotifyCode), VX_WORD(id), VX_WORD(id), Notify, memberFxn)
// Here the id comes first in the handler's arguments, before the NMHDR.
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn) \
    VX_ENTRY(WM_NOTIFY, VX_WORD(wNotifyCode), VX_WORD(id), VX_WORD(idLast), NotifyRange, memberFxn)
// Takes a single id yet still passes it to the handler, whose BOOL result decides whether the
// notification counts as handled.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn) \
    VX_ENTRY(WM_NOTIFY, VX_WORD(wNotifyCode), VX_WORD(id), VX_WORD(id), NotifyEx, memberFxn)
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn) \
    VX_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, VX_WORD(wNotifyCode), 0, 0, Notify, memberFxn)
// Unlike ON_NOTIFY_EX, the handler gets no id, only the NMHDR and the result pointer.
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn) \
    VX_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, VX_WORD(wNotifyCode), 0, 0, NotifyReflectEx, memberFxn)

// The update-command-UI route (CmdUI.h): handler void (CCmdUI*), the id in m_nID.
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    VX_ENTRY(VX_MSG_UPDATE_COMMAND_UI, 0, VX_WORD(id), VX_WORD(id), UpdateUI, memberFxn)
// Uses the same thunk as the single form, so the handler's only argument is the CCmdUI, with the
// id inside it.
#define ON_UPDATE_COMMAND_UI_RANGE(id, idLast, memberFxn) \
    VX_ENTRY(VX_MSG_UPDATE_COMMAND_UI, 0, VX_WORD(id), VX_WORD(idLast), UpdateUI, memberFxn)

// Control notifications by id
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
// This and the following shorthands only fix the notification code, so their handlers take no
// arguments. A handler that must know which control spoke needs ON_CONTROL_RANGE.
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
// Codes are only unique within one kind of control: in Windows, LBN_SELCHANGE and CBN_SELCHANGE
// are both 1. The id is what keeps a list box's entry apart from a combo box's.
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
// Give the static control an id of its own: with the customary -1, the entry is stored as 65535
// and fits every static that has it.
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)

// ---- window messages ------------------------------------------------------------
#define ON_WM_CREATE() VX_ENTRY(WM_CREATE, 0, 0, 0, Create, OnCreate)
// The handler's name is fixed from here on: the class or one of its bases must have a member
// called exactly that, with the arguments the thunk passes.
#define ON_WM_DESTROY() VX_ENTRY(WM_DESTROY, 0, 0, 0, Void, OnDestroy)
#define ON_WM_NCDESTROY() VX_ENTRY(WM_NCDESTROY, 0, 0, 0, Void, OnNcDestroy)
#define ON_WM_SIZE() VX_ENTRY(WM_SIZE, 0, 0, 0, Size, OnSize)
// Both coordinates keep their sign, so a window at x = -8, sent as 0xFFF8, is reported at -8.
#define ON_WM_MOVE() VX_ENTRY(WM_MOVE, 0, 0, 0, Move, OnMove)
#define ON_WM_PAINT() VX_ENTRY(WM_PAINT, 0, 0, 0, Void, OnPaint)
// The handler's own result is returned, so it tells the sender whether the background was erased.
#define ON_WM_ERASEBKGND() VX_ENTRY(WM_ERASEBKGND, 0, 0, 0, EraseBkgnd, OnEraseBkgnd)
// Receives only the timer id. A timer set with a callback does not arrive here through
// DispatchMessageA, which calls the callback instead.
#define ON_WM_TIMER() VX_ENTRY(WM_TIMER, 0, 0, 0, Timer, OnTimer)
#define ON_WM_LBUTTONDOWN() VX_ENTRY(WM_LBUTTONDOWN, 0, 0, 0, Mouse, OnLButtonDown)
#define ON_WM_LBUTTONUP() VX_ENTRY(WM_LBUTTONUP, 0, 0, 0, Mouse, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() VX_ENTRY(WM_LBUTTONDBLCLK, 0, 0, 0, Mouse, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() VX_ENTRY(WM_RBUTTONDOWN, 0, 0, 0, Mouse, OnRButtonDown)
#define ON_WM_RBUTTONUP() VX_ENTRY(WM_RBUTTONUP, 0, 0, 0, Mouse, OnRButtonUp)
#define ON_WM_MOUSEMOVE() VX_ENTRY(WM_MOUSEMOVE, 0, 0, 0, Mouse, OnMouseMove)
// The wheel distance is the signed high word of wParam: 0xFF88 gives -120, a turn of one notch
// backwards. The handler's result is returned.
#define ON_WM_MOUSEWHEEL() VX_ENTRY(WM_MOUSEWHEEL, 0, 0, 0, MouseWheel, OnMouseWheel)
#define ON_WM_SETFOCUS() VX_ENTRY(WM_SETFOCUS, 0, 0, 0, Focus, OnSetFocus)
#define ON_WM_KILLFOCUS() VX_ENTRY(WM_KILLFOCUS, 0, 0, 0, Focus, OnKillFocus)
// The code column is 0 although the handler receives the kind of control: that value comes from
// the call, not from the entry. The brush handle it returns becomes the message result.
#define ON_WM_CTLCOLOR() VX_ENTRY(WM_CTLCOLOR, 0, 0, 0, CtlColor, OnCtlColor)
// The handler is named CtlColor, without the prefix, and gets no window argument, since it runs in
// the control itself.
#define ON_WM_CTLCOLOR_REFLECT() VX_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, 0, 0, 0, CtlColorReflect, CtlColor)
#define ON_WM_DRAWITEM() VX_ENTRY(WM_DRAWITEM, 0, 0, 0, DrawItem, OnDrawItem)
#define ON_WM_MEASUREITEM() VX_ENTRY(WM_MEASUREITEM, 0, 0, 0, MeasureItem, OnMeasureItem)
#define ON_WM_COMPAREITEM() VX_ENTRY(WM_COMPAREITEM, 0, 0, 0, CompareItem, OnCompareItem)
#define ON_WM_DELETEITEM() VX_ENTRY(WM_DELETEITEM, 0, 0, 0, DeleteItem, OnDeleteItem)
// Reflected item handlers drop the control id that OnDrawItem takes first, and their names lose
// the prefix.
#define ON_WM_DRAWITEM_REFLECT() VX_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM, 0, 0, 0, DrawItemReflect, DrawItem)
#define ON_WM_MEASUREITEM_REFLECT() \
    VX_ENTRY(WM_REFLECT_BASE + WM_MEASUREITEM, 0, 0, 0, MeasureItemReflect, MeasureItem)
#define ON_WM_COMPAREITEM_REFLECT() \
    VX_ENTRY(WM_REFLECT_BASE + WM_COMPAREITEM, 0, 0, 0, CompareItemReflect, CompareItem)
// The handler gets lParam whole, not split into coordinates.
#define ON_WM_SYSCOMMAND() VX_ENTRY(WM_SYSCOMMAND, 0, 0, 0, SysCommand, OnSysCommand)
#define ON_WM_QUERYDRAGICON() VX_ENTRY(WM_QUERYDRAGICON, 0, 0, 0, QueryDragIcon, OnQueryDragIcon)
#define ON_WM_CLOSE() VX_ENTRY(WM_CLOSE, 0, 0, 0, Void, OnClose)
#define ON_WM_SHOWWINDOW() VX_ENTRY(WM_SHOWWINDOW, 0, 0, 0, ShowWindow, OnShowWindow)
#define ON_WM_ENABLE() VX_ENTRY(WM_ENABLE, 0, 0, 0, Enable, OnEnable)
// The key handlers share one thunk, which splits lParam into repeat count and flags: 0x00010003
// gives a count of 3 and flags of 1.
#define ON_WM_KEYDOWN() VX_ENTRY(WM_KEYDOWN, 0, 0, 0, Key, OnKeyDown)
#define ON_WM_KEYUP() VX_ENTRY(WM_KEYUP, 0, 0, 0, Key, OnKeyUp)
#define ON_WM_CHAR() VX_ENTRY(WM_CHAR, 0, 0, 0, Key, OnChar)
#define ON_WM_SYSKEYDOWN() VX_ENTRY(WM_SYSKEYDOWN, 0, 0, 0, Key, OnSysKeyDown)
// The hit-test code is widened with its sign, so -2 reaches the handler as 0xFFFFFFFE and still
// equals a negative constant converted to UINT.
#define ON_WM_SETCURSOR() VX_ENTRY(WM_SETCURSOR, 0, 0, 0, SetCursor, OnSetCursor)
// The position is 16 bits wide and signed, but passed as UINT: -5 arrives as 4294967291, and a
// cast to int restores it.
#define ON_WM_HSCROLL() VX_ENTRY(WM_HSCROLL, 0, 0, 0, Scroll, OnHScroll)
#define ON_WM_VSCROLL() VX_ENTRY(WM_VSCROLL, 0, 0, 0, Scroll, OnVScroll)
// Shares the thunk of the parent-side form, so HScroll must accept all three arguments, the scroll
// bar included.
#define ON_WM_HSCROLL_REFLECT() VX_ENTRY(WM_REFLECT_BASE + WM_HSCROLL, 0, 0, 0, Scroll, HScroll)
#define ON_WM_VSCROLL_REFLECT() VX_ENTRY(WM_REFLECT_BASE + WM_VSCROLL, 0, 0, 0, Scroll, VScroll)
// The signed conversion matters for a menu asked for by keyboard, where Windows sends -1 in both
// halves and the handler sees the point (-1, -1).
#define ON_WM_CONTEXTMENU() VX_ENTRY(WM_CONTEXTMENU, 0, 0, 0, ContextMenu, OnContextMenu)
#define ON_WM_NCHITTEST() VX_ENTRY(WM_NCHITTEST, 0, 0, 0, NcHitTest, OnNcHitTest)
// The structure is passed by pointer, and the handler changes the limits in place.
#define ON_WM_GETMINMAXINFO() VX_ENTRY(WM_GETMINMAXINFO, 0, 0, 0, MinMaxInfo, OnGetMinMaxInfo)
// The window comes from lParam here, unlike the focus messages, which carry theirs in wParam.
#define ON_WM_CAPTURECHANGED() VX_ENTRY(WM_CAPTURECHANGED, 0, 0, 0, CaptureChanged, OnCaptureChanged)
#define ON_WM_GETDLGCODE() VX_ENTRY(WM_GETDLGCODE, 0, 0, 0, GetDlgCode, OnGetDlgCode)
// The low word of lParam is the popup's position in its parent menu and the high word the
// system-menu flag: an lParam of 2 means position 2 and FALSE.
#define ON_WM_INITMENUPOPUP() VX_ENTRY(WM_INITMENUPOPUP, 0, 0, 0, InitMenuPopup, OnInitMenuPopup)
