#include "orderbar/TradeBarQuote.h"

#include "win/CursorApi.h"
#include "win/DC.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CVxtQuoteHeader, CXTHeaderCtrl)

BEGIN_MESSAGE_MAP(CVxtQuoteHeader, CXTHeaderCtrl)
    ON_WM_SETCURSOR()
    ON_WM_PAINT()
END_MESSAGE_MAP()

// The strip shows whole columns (see DrawValueColumns): the caption of a
// column the header's width cuts is left out, and the header's band fills
// its place.
void CVxtQuoteHeader::OnPaint()
{
    CPaintDC dc(this);
    if (!m_pTheme) return;
    CRect client;
    GetClientRect(&client);
    int cut = client.right;
    for (int i = 0; i < GetItemCount(); ++i) {
        CRect item;
        if (GetItemRect(i, &item) && item.right > client.right) {
            cut = std::max<int>(client.left, item.left);
            break;
        }
    }
    const int saved = dc.SaveDC();
    dc.IntersectClipRect(client.left, client.top, cut, client.bottom);
    m_pTheme->DrawHeader(&dc, this);
    dc.RestoreDC(saved);
    if (cut < client.right) {
        DRAWITEMSTRUCT band{ODT_HEADER, static_cast<UINT>(GetDlgCtrlID()), static_cast<UINT>(-1), ODA_DRAWENTIRE, 0,
                            m_hWnd, dc.m_hDC, CRect(cut, client.top, client.right, client.bottom), 0};
        m_pTheme->OnDrawBackground(&band);
    }
}

BOOL CVxtQuoteHeader::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    return TRUE;
}
