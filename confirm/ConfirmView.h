// CConfirmView: what both confirmation list views (the button grid and the
// self-painted table) answer alike through CConfirmInterFace: the three modes
// they keep and the window calls, which do nothing before the window exists.
#pragma once

#include "confirm/ConfirmInterFace.h"
#include "win/Wnd.h"

template <class TWnd>
class CConfirmView : public TWnd, public CConfirmInterFace {
public:
    HWND GetViewHwnd() override { return this->m_hWnd; }
    int SetCreditType(int type) override { return m_nCreditType = type; }
    int SetAuthOption(int action) override { return m_nAction = action; }
    int GetAuthOption() override { return m_nAction; }
    int SetResultMode(int mode) override { return m_nResultMode = mode; }
    BOOL GetWindowRect(LPRECT rect) override
    {
        if (!this->m_hWnd || !rect) return FALSE;
        CWnd::GetWindowRect(rect);
        return TRUE;
    }
    void Invalidate() override
    {
        if (this->m_hWnd) CWnd::InvalidateRect(nullptr, TRUE);
    }
    CWnd* SetFocus() override { return this->m_hWnd ? CWnd::SetFocus() : nullptr; }
    void Redraw() override
    {
        if (this->m_hWnd) CWnd::RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    }
    BOOL ShowWindow(int nCmdShow) override { return this->m_hWnd ? CWnd::ShowWindow(nCmdShow) : FALSE; }
    void MoveWindow(int x, int y, int cx, int cy) override
    {
        if (this->m_hWnd) CWnd::MoveWindow(x, y, cx, cy, TRUE);
    }

protected:
    int m_nCreditType = 1;
    int m_nResultMode = 0;
    int m_nAction = 0;
};
