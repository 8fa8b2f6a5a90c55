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
    virtual BOOL OnIdle(LONG lCount);  // drops temporary window wrappers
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
