#include "win/WinApp.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {
CWinApp* g_app = nullptr;
HINSTANCE g_hInstance = nullptr;
HINSTANCE g_hResource = nullptr;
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

BOOL CWinThread::OnIdle(LONG) {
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
