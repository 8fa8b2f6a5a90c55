// CWinThread and CWinApp: the framework's thread and application objects.
//
// The host owns the application: it constructs its CWinApp (or uses the
// default one that AfxGetApp makes on first use) and sets m_pMainWnd, which
// is the default owner of dialogs and message boxes. The instance and resource
// handles are settable, as the module swaps the resource handle while it
// creates windows from a patch module's templates.
#pragma once

#include "win/Wnd.h"

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    CWinThread() = default;
    CWnd* m_pMainWnd = nullptr;
    CWnd* m_pActiveWnd = nullptr;

    virtual CWnd* GetMainWnd() { return m_pActiveWnd ? m_pActiveWnd : m_pMainWnd; }
    virtual BOOL InitInstance() { return TRUE; }
    virtual int ExitInstance() { return 0; }
    // One message of the queue: pre-translated (AfxPreTranslateMessage), then
    // dispatched. FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    virtual BOOL PreTranslateMessage(MSG* pMsg) { return AfxPreTranslateMessage(pMsg); }
    // The idle time's work: the main window's command bars brought up to
    // date (IdleUpdateCmdUI), then the temporary window wrappers dropped.
    virtual BOOL OnIdle(LONG lCount);
    // The main window (m_pMainWnd) and every window under it get
    // WM_IDLEUPDATECMDUI (TRUE), as a frame's control bars do when the loop
    // goes idle: a command bar then presses and greys its buttons as the
    // update-command-UI route says. The platform's loops call it whenever
    // they run out of messages (vx::SetIdleHook), so a bar never keeps
    // showing a state its commands have left.
    void IdleUpdateCmdUI();
    virtual int Run();                 // pumps until WM_QUIT; returns its exit code
};

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCTSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCTSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance = nullptr;

private:
    CString m_appName;
};

CWinThread* AfxGetThread();
CWinApp* AfxGetApp();       // the constructed application, else a default one
CWnd* AfxGetMainWnd();      // the thread's main window (null when none)
LPCTSTR AfxGetAppName();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
void AfxSetInstanceHandle(HINSTANCE hInst);
void AfxSetResourceHandle(HINSTANCE hRes);
