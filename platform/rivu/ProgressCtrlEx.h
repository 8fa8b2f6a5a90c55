// The control library's busy indicator: a bar in which a block runs from left
// to right while the caller is busy. It takes the place of a control of a
// dialog (SubclassDlgItem) and animates by itself between Start and End: each
// paint places the block by the clock, so a caller that blocks the thread
// needs no further calls (and a snapshot shows where the block is).
#pragma once

#include "win/Wnd.h"

class CProgressCtrlEx : public CWnd {
    DECLARE_DYNAMIC(CProgressCtrlEx)
public:
    // nStep: how far the block moves per tick of the animation (pixels);
    // nStyle: reserved, 0.
    explicit CProgressCtrlEx(int nStep = 16, int nStyle = 0);
    ~CProgressCtrlEx() override;

    // Appearance: the block's width (percent of the bar), its colour, the
    // background, the frame, and the block's starting offset (pixels).
    int m_nBusyWidth = 80;
    COLORREF m_crBusy = 0xC4C4C4;
    COLORREF m_crBack = 0xFFFFFF;
    COLORREF m_crFrame = 0x808080;
    int m_nBusyOffset = 0;

    void SetMode(int nMode) { m_nMode = nMode; }          // 1: busy (no position)
    void SetBusyType(int nType) { m_nBusyType = nType; }  // 2: the block wraps round
    void SetBusyFill(BOOL bFill) { m_bBusyFill = bFill; }  // non-zero: a filled block
    int GetMode() const { return m_nMode; }
    int GetBusyType() const { return m_nBusyType; }
    BOOL GetBusyFill() const { return m_bBusyFill; }

    void Start();
    void End();
    BOOL IsRunning() const { return m_bRunning; }
    // Where the block starts now (pixels from the left of the client area).
    int BusyPos() const;

protected:
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    int m_nStep;
    int m_nMode = 0;
    int m_nBusyType = 0;
    BOOL m_bBusyFill = FALSE;
    BOOL m_bRunning = FALSE;
    DWORD m_dwStart = 0;
};
