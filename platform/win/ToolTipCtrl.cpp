// The tool-tip control: tools kept in the object, the shown tip chosen from the
// relayed mouse messages.
#include "win/ToolTipCtrl.h"

// Keeps a list of tool rectangles and works out which one the pointer is over. The owner passes
// mouse messages to RelayEvent, which sends them to the control's own window, where WindowProc
// updates m_nShown. That index into m_tools, or -1 for no tip, is what GetShownTool reads.
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
    // A popup owned by the window it explains, as Windows makes it.
    return CreateEx(0, nullptr, "", WS_POPUP | dwStyle, 0, 0, 0, 0, pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr,
                    nullptr);
}

void CToolTipCtrl::Activate(BOOL bActivate) {
    // With a window the change goes through WindowProc, which also drops the shown tip when
    // switching off.
    if (::IsWindow(m_hWnd)) SendMessage(TTM_ACTIVATE, bActivate);
    else m_bActive = bActivate;
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    if (!pWnd || !lpRectTool) return FALSE;
    // The window's handle is stored, not the CWnd pointer, and relayed messages are matched
    // against it.
    m_tools.push_back(Tool{pWnd->GetSafeHwnd(), nIDTool, CRect(lpRectTool), CString(lpszText ? lpszText : "")});
    return TRUE;
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
    const HWND h = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    for (size_t i = 0; i < m_tools.size(); ++i) {
        if (m_tools[i].hWnd == h && m_tools[i].nID == nIDTool) {
            m_tools.erase(m_tools.begin() + static_cast<std::ptrdiff_t>(i));
            // Erasing shifts later tools down one place, so an old index could name the wrong
            // tool.
            m_nShown = -1;
            return;
        }
    }
}

void CToolTipCtrl::RelayEvent(LPMSG lpMsg) {
    if (::IsWindow(m_hWnd)) SendMessage(TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(lpMsg));
}

LRESULT CToolTipCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case TTM_ACTIVATE:
            m_bActive = wParam != 0;
            if (!m_bActive) m_nShown = -1;
            return 0;
        case TTM_SETDELAYTIME:
            m_nDelay = LOWORD(static_cast<uintptr_t>(lParam));
            return 0;
        case TTM_RELAYEVENT: {
            const MSG* msg = reinterpret_cast<const MSG*>(lParam);
            if (!msg || !m_bActive) return 0;
            if (msg->message == WM_MOUSEMOVE) {
                const auto lp = static_cast<uintptr_t>(msg->lParam);
                // The casts to short keep the sign: a low word of 0xFFFF is x = -1, not 65535.
                const POINT pt{static_cast<short>(LOWORD(lp)), static_cast<short>(HIWORD(lp))};
                // Cleared before the search, so moving off every tool hides the tip. Where
                // rectangles overlap, the tool added first wins.
                m_nShown = -1;
                for (size_t i = 0; i < m_tools.size(); ++i) {
                    if (m_tools[i].hWnd == msg->hwnd && m_tools[i].rect.PtInRect(pt)) {
                        m_nShown = static_cast<int>(i);
                        break;
                    }
                }
            } else if (msg->message == WM_LBUTTONDOWN || msg->message == WM_RBUTTONDOWN) {
                m_nShown = -1;  // a click hides the tip, as Windows does
            }
            return 0;
        }
        default:
            return CWnd::WindowProc(message, wParam, lParam);
    }
}
