#include "win/WinApp.h"

#include "win/WinApi.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {
CWinApp* g_app = nullptr;
HINSTANCE g_hInstance = nullptr;
HINSTANCE g_hResource = nullptr;

// Whatever pumps the queue (the host's loop, a wait in place) goes idle the
// framework's way: the main window's command bars follow their commands.
// Temporary wrappers are dropped only by Run's OnIdle, at the outermost loop,
// since a caller of a nested pump may still hold one.
[[maybe_unused]] const bool g_idleHooked = (vx::SetIdleHook([] {
                               if (g_app) g_app->IdleUpdateCmdUI();
                           }),
                           true);
}  // namespace

BOOL CWinThread::PumpMessage() {
    MSG msg{};
    if (!::GetMessageA(&msg, nullptr, 0, 0)) return FALSE;
    if (!PreTranslateMessage(&msg)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return TRUE;
}

void CWinThread::IdleUpdateCmdUI() {
    CWnd* main = m_pMainWnd;
    if (!main || !::IsWindow(main->GetSafeHwnd())) return;
    main->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    if (::IsWindow(main->GetSafeHwnd())) main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE);
}

BOOL CWinThread::OnIdle(LONG) {
    IdleUpdateCmdUI();
    CWnd::DeleteTempMap();
    return FALSE;
}

int CWinThread::Run() {
    for (;;) {
        MSG peek{};
        if (!::PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE)) OnIdle(0);
        if (!PumpMessage()) break;
    }
    return ExitInstance();
}

CWinApp::CWinApp(LPCTSTR lpszAppName) {
    if (lpszAppName) m_appName = lpszAppName;
    m_pszAppName = m_appName;
    if (!g_app) g_app = this;
}

CWinApp::~CWinApp() {
    if (g_app == this) g_app = nullptr;
}

CWinApp* AfxGetApp() {
    if (!g_app) {
        static CWinApp fallback;  // registers itself as g_app
        if (!g_app) g_app = &fallback;
    }
    return g_app;
}
CWinThread* AfxGetThread() { return AfxGetApp(); }
CWnd* AfxGetMainWnd() { return AfxGetThread()->GetMainWnd(); }
LPCTSTR AfxGetAppName() { return AfxGetApp()->m_pszAppName; }
HINSTANCE AfxGetInstanceHandle() { return g_hInstance; }
HINSTANCE AfxGetResourceHandle() { return g_hResource ? g_hResource : g_hInstance; }
void AfxSetInstanceHandle(HINSTANCE h) { g_hInstance = h; }
void AfxSetResourceHandle(HINSTANCE h) { g_hResource = h; }
