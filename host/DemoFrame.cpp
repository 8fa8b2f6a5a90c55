// The host's application object and main window. The main window is the
// thread's main window (the default owner of the module's dialogs and message
// boxes) and the deal manager's parent, which tells it about waits in place.
#include "host/Demo.h"

#include "frame/LibEntry.h"
#include "vxutil/VxLogMgr.h"

#include "win/Controls.h"
#include "win/Gdi.h"
#include "win/WinApp.h"

#include <cstdio>

namespace {

constexpr UINT kRequestWait = WM_USER + 309;  // wParam 1: a wait in place starts, 0: it ends

class CHostFrame : public CWnd {
public:
    CStatic m_title;

protected:
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
        switch (msg) {
        case kRequestWait:
            // Every request the module waits on brings a pair of these: the log
            // keeps them, the trace would drown in them.
            if (CVxLogMgr* log = LogMgr())
                log->WriteLog("vxhost", "main window", wParam ? "request wait started" : "request wait ended");
            return 0;
        case WM_ERASEBKGND: {
            CRect rc;
            GetClientRect(&rc);
            ::FillRect(reinterpret_cast<HDC>(wParam), &rc, ::GetSysColorBrush(COLOR_BTNFACE));
            return 1;
        }
        default:
            return CWnd::WindowProc(msg, wParam, lParam);
        }
    }
};

}  // namespace

bool CreateMainWindow(HostSession& s) {
    s.app = std::make_unique<CWinApp>("vxhost");
    auto frame = std::make_unique<CHostFrame>();
    if (!frame->CreateEx(0, nullptr, "vxhost", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 240, nullptr, nullptr)) {
        std::puts("host: cannot make the main window");
        ++s.failures;
        return false;
    }
    frame->m_title.Create("vxTrade 示範主程式：模擬券商、報價與帳務服務", WS_CHILD | WS_VISIBLE | SS_LEFT,
                          CRect(12, 10, 620, 30), frame.get());
    s.app->m_pMainWnd = frame.get();
    s.mainWnd = std::move(frame);
    std::printf("host: main window made (the application's main window: %s)\n",
                AfxGetMainWnd() == s.mainWnd.get() ? "yes" : "no");
    return true;
}

void DestroyMainWindow(HostSession& s) {
    if (s.app) s.app->m_pMainWnd = nullptr;
    if (s.mainWnd && ::IsWindow(s.mainWnd->GetSafeHwnd())) s.mainWnd->DestroyWindow();
    s.mainWnd.reset();
    vx::PumpMessages();
    CWnd::DeleteTempMap();
    s.app.reset();
}

bool SnapWindow(HostSession& s, HWND wnd, const char* name) {
    std::string path = s.pngDir + "/" + name + ".png";
    CRect rc;
    ::GetWindowRect(wnd, &rc);
    if (!::IsWindow(wnd) || !vx::RenderWindowToPng(wnd, path)) {
        std::printf("  snapshot %s: cannot write %s\n", name, path.c_str());
        ++s.failures;
        return false;
    }
    s.pngs.push_back(path);
    std::printf("  snapshot %s: %s (%d x %d)\n", name, path.c_str(), rc.Width(), rc.Height());
    return true;
}
