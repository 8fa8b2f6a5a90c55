// The common tool-tip control as the pickers use it: tools are rectangles of a
// window with an id and a text; RelayEvent hands it the mouse messages of that
// window, and the tip of the tool under the pointer becomes the shown one (no
// timer: a headless tip shows at once and hides when the pointer leaves).
#pragma once

#include "win/Wnd.h"

#include <vector>

#define TTM_ACTIVATE (WM_USER + 1)
#define TTM_SETDELAYTIME (WM_USER + 3)
#define TTM_RELAYEVENT (WM_USER + 7)
#define TTS_ALWAYSTIP 0x01
#define TTS_NOPREFIX 0x02
#define TTDT_AUTOMATIC 0
#define TOOLTIPS_CLASS "tooltips_class32"

class CToolTipCtrl : public CWnd {
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    struct Tool {
        HWND hWnd;
        UINT_PTR nID;
        CRect rect;
        CString text;
    };

    CToolTipCtrl() = default;
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    void Activate(BOOL bActivate);
    BOOL IsActive() const { return m_bActive; }
    void SetDelayTime(UINT nDelay) { m_nDelay = nDelay; }
    BOOL AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool);
    void DelAllTools() { m_tools.clear(); m_nShown = -1; }
    int GetToolCount() const { return static_cast<int>(m_tools.size()); }
    const Tool* GetTool(int i) const { return i >= 0 && i < GetToolCount() ? &m_tools[i] : nullptr; }
    // Mouse messages of a tool's window update the shown tip.
    void RelayEvent(LPMSG lpMsg);
    // The tool whose tip shows, or null.
    const Tool* GetShownTool() const { return GetTool(m_nShown); }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    std::vector<Tool> m_tools;
    BOOL m_bActive = FALSE;
    UINT m_nDelay = 0;
    int m_nShown = -1;
};
