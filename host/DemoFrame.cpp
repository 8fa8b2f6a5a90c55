// The host's application object and main window. The main window is the
// thread's main window (the default owner of the module's dialogs and message
// boxes) and the deal manager's parent, which tells it about waits in place.
#include "host/Demo.h"

#include "frame/LibEntry.h"
#include "orderbar/TradeBar.h"
#include "vxcommon/vxCommon.h"
#include "vxutil/VxLogMgr.h"

#include "win/Controls.h"
#include "win/FrameWnd.h"
#include "win/Gdi.h"
#include "win/WinApp.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT kRequestWait = WM_USER + 309;  // wParam 1: a wait in place starts, 0: it ends

// The main window is the workstation's frame: its menus' market commands go
// to the order bar it shows first, and their items are brought up to date by
// the bar before a menu opens.
class CHostFrame : public CFrameWnd {
public:
    CStatic m_title;
    HostSession* m_session = nullptr;

    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) override {
        CTradeBar* bar = m_session ? m_session->tradeBar : nullptr;
        if (bar && bar->GetSafeHwnd() && bar->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
        return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
    }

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
            return CFrameWnd::WindowProc(msg, wParam, lParam);
        }
    }
};

HostSession* g_boxSession = nullptr;

// A message box as the user would see it, drawn for its picture on a window of
// the main window's class: the caption, the text line by line and the buttons
// of its type.
void PictureBox(HWND owner, LPCSTR text, UINT type, LPCSTR caption) {
    HostSession* s = g_boxSession;
    if (!s || !s->mainWnd) return;
    std::vector<std::string> lines;
    std::string line;
    for (const char* p = text; ; ++p) {
        if (*p == '\n' || *p == 0) {
            lines.push_back(line);
            line.clear();
            if (*p == 0) break;
        } else if (*p != '\r') {
            line += *p;
        }
    }
    LOGFONTA lf{};
    lf.lfHeight = -12;
    int widest = 0;
    for (const std::string& l : lines) widest = std::max<int>(widest, vx::MeasureText(lf, l.c_str()).cx);
    std::vector<const char*> buttons;
    switch (type & 0x0F) {
    case MB_OKCANCEL: buttons = {"確定", "取消"}; break;
    case MB_YESNOCANCEL: buttons = {"是", "否", "取消"}; break;
    case MB_YESNO: buttons = {"是", "否"}; break;
    case MB_RETRYCANCEL: buttons = {"重試", "取消"}; break;
    default: buttons = {"確定"}; break;
    }
    const int lineH = 16, buttonW = 72, buttonH = 24;
    const int w = std::max<int>({widest + 40, static_cast<int>(buttons.size()) * (buttonW + 8) + 32, 200});
    const int textH = static_cast<int>(lines.size()) * lineH;
    const int h = textH + buttonH + 48 + ::GetSystemMetrics(SM_CYCAPTION);
    CHostFrame box;
    const char* title = caption && *caption ? caption : "vxhost";
    if (!box.CreateEx(0, nullptr, title, WS_POPUP | WS_CAPTION | WS_VISIBLE, 40, 40, w, h,
                      owner ? owner : s->mainWnd->GetSafeHwnd(), nullptr))
        return;
    CRect client;
    box.GetClientRect(&client);
    CStatic label;
    label.Create(text, WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(16, 14, client.right - 16, 14 + textH), &box);
    std::vector<std::unique_ptr<CButton>> made;
    int x = (client.right - static_cast<int>(buttons.size()) * (buttonW + 8) + 8) / 2;
    for (const char* b : buttons) {
        auto button = std::make_unique<CButton>();
        button->Create(b, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                       CRect(x, client.bottom - buttonH - 12, x + buttonW, client.bottom - 12), &box, 1);
        made.push_back(std::move(button));
        x += buttonW + 8;
    }
    char name[32];
    std::snprintf(name, sizeof name, "message-box-%02d", ++s->boxes);
    SnapWindow(*s, box.GetSafeHwnd(), name);
    box.DestroyWindow();
}

}  // namespace

bool CreateMainWindow(HostSession& s) {
    g_boxSession = &s;
    vx::SetBoxObserver(PictureBox);
    s.app = std::make_unique<CWinApp>("vxhost");
    auto frame = std::make_unique<CHostFrame>();
    frame->m_session = &s;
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
    vx::SetBoxObserver(nullptr);
    g_boxSession = nullptr;
    if (s.app) s.app->m_pMainWnd = nullptr;
    if (s.mainWnd && ::IsWindow(s.mainWnd->GetSafeHwnd())) s.mainWnd->DestroyWindow();
    s.mainWnd.reset();
    vx::PumpMessages();
    CWnd::DeleteTempMap();
    s.app.reset();
}

bool SnapWindow(HostSession& s, HWND wnd, const char* name, bool withPointer) {
    // A name the clean-up does not know would outlive the run that made it.
    if (!IsPictureName(name)) {
        std::printf("  snapshot %s: not one of the picture names the host clears before a run, not written\n", name);
        ++s.failures;
        return false;
    }
    std::string path = s.pngDir + "/" + name + ".png";
    CRect rc;
    ::GetWindowRect(wnd, &rc);
    if (!::IsWindow(wnd) || !vx::RenderWindowToPng(wnd, path, withPointer)) {
        std::printf("  snapshot %s: cannot write %s\n", name, path.c_str());
        ++s.failures;
        return false;
    }
    s.pngs.push_back(path);
    std::printf("  snapshot %s: %s (%d x %d)\n", name, path.c_str(), rc.Width(), rc.Height());
    return true;
}
