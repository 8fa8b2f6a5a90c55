// The update-command-UI route: how the framework asks the code behind a command
// whether its menu item or button is enabled, checked or relabelled.
//
// Before a popup menu shows (CFrameWnd on WM_INITMENUPOPUP, FrameWnd.h) and when
// the host asks its command bars (WM_IDLEUPDATECMDUI, xtp/XtpCommandBars.h), the
// framework fills one CCmdUI per item and calls DoUpdate with the command target:
// the CCmdUI goes through the target's OnCmdMsg as CN_UPDATE_COMMAND_UI, where an
// ON_UPDATE_COMMAND_UI (or _RANGE) entry of the id takes it and calls Enable,
// SetCheck or SetText; a handler that calls ContinueRouting lets the search go on.
// An item that no update handler enabled or disabled is disabled, when the caller
// asks for it, unless some command handler for its id is found along the same
// route, as MFC does. A target that routes commands on (a frame to the bar it
// hosts) passes both on through its OnCmdMsg override.
#pragma once

#include "win/CmdTarget.h"

class CMenu;
class CWnd;

#ifndef CN_UPDATE_COMMAND_UI
#define CN_UPDATE_COMMAND_UI (static_cast<UINT>(-1))
#endif

// What OnCmdMsg fills when it is asked only whether a handler exists.
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget = nullptr;
};

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;             // the item's position in its menu
    CMenu* m_pMenu = nullptr;      // the menu of the item, or null
    CMenu* m_pSubMenu = nullptr;   // the submenu the item opens, or null
    CWnd* m_pOther = nullptr;      // the window of the item (a button), or null
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;
    UINT m_nIndexMax = 0;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);  // 0 clear, 1 checked
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCTSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks the target; TRUE when an update handler took the item.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};
