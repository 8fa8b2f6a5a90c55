// CFrameWnd: the framework's frame window, as far as the host's main window
// needs it: a menu bar whose popups are brought up to date before they show.
//
// On WM_INITMENUPOPUP the frame runs the update-command-UI route (CmdUI.h) over
// the popup's items with itself as the command target: an item no update
// handler takes is disabled unless a command handler for it is found
// (m_bAutoMenuEnable, on by default; system commands from 0xF000 are left
// alone), and a submenu's own item stays as it is until the submenu opens. A
// frame that hosts other command targets (an embedded order bar) routes
// commands on to them by overriding OnCmdMsg; updates follow the same road.
// Command bars under the frame are brought up to date by WM_IDLEUPDATECMDUI
// sent to the frame's descendants: whenever the loop goes idle while the
// frame is the application's main window (CWinThread::IdleUpdateCmdUI), and
// when the host asks (UpdateCommandBars).
#pragma once

#include "win/Wnd.h"

class CFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() = default;
    BOOL m_bAutoMenuEnable = TRUE;

    // What the idle time of the host's loop does: every command bar under
    // the frame brings its buttons up to date (disabling the unhandled ones).
    void UpdateCommandBars();

protected:
    afx_msg void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
    DECLARE_MESSAGE_MAP()
};
