/*
 * Draws a busy block whose place follows from the time since Start, with no timer or stored
 * progress. Start and End switch the running flag and ask for a repaint; OnPaint takes the offset
 * from BusyPos and wraps the block at the right edge.
 */
#include "rivu/ProgressCtrlEx.h"

#include "win/DC.h"
#include "win/WinApi.h"

namespace {
constexpr DWORD kTickMs = 50;  // one step of the animation
}

IMPLEMENT_DYNAMIC(CProgressCtrlEx, CWnd)

BEGIN_MESSAGE_MAP(CProgressCtrlEx, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CProgressCtrlEx::CProgressCtrlEx(int nStep, int) : m_nStep(nStep > 0 ? nStep : 16) {}

CProgressCtrlEx::~CProgressCtrlEx() = default;

void CProgressCtrlEx::Start()
{
    m_bRunning = TRUE;
    m_dwStart = ::GetTickCount();
    if (GetSafeHwnd()) Invalidate();
}

void CProgressCtrlEx::End()
{
    m_bRunning = FALSE;
    if (GetSafeHwnd()) Invalidate();
}

int CProgressCtrlEx::BusyPos() const
{
    if (!GetSafeHwnd()) return m_nBusyOffset;
    CRect rc;
    GetClientRect(&rc);
    const int width = rc.Width();
    if (width <= 0) return 0;
    // Unsigned subtraction stays right when the tick count wraps to 0. After 220 ms there are 4
    // steps, or 64 pixels at 16 a step.
    const DWORD steps = m_bRunning ? (::GetTickCount() - m_dwStart) / kTickMs : 0;
    const long long pos = m_nBusyOffset + static_cast<long long>(steps) * m_nStep;
    return static_cast<int>(pos % width);
}

BOOL CProgressCtrlEx::OnEraseBkgnd(CDC*) { return TRUE; }

void CProgressCtrlEx::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, m_crBack);
    if (m_bRunning && rc.Width() > 2 && rc.Height() > 2) {
        CRect inner = rc;
        inner.DeflateRect(1, 1);
        // The percentage applies to a quarter of the bar: 200 pixels at 80 give 40.
        const int block = inner.Width() * (m_nBusyWidth > 0 ? m_nBusyWidth : 80) / 100 / 4;
        // Reduced again because BusyPos wraps at the client width, which is 2 pixels more than the
        // inner one.
        const int left = inner.left + BusyPos() % inner.Width();
        CRect part(left, inner.top, left + block, inner.bottom);
        if (part.right > inner.right) {
            // The block wraps round to the left edge.
            dc.FillSolidRect(CRect(inner.left, inner.top, inner.left + part.right - inner.right, inner.bottom),
                             m_crBusy);
            part.right = inner.right;
        }
        if (m_bBusyFill)
            dc.FillSolidRect(&part, m_crBusy);
        else
            dc.Draw3dRect(&part, m_crBusy, m_crBusy);
    }
    CBrush frame(m_crFrame);
    dc.FrameRect(&rc, &frame);
}
