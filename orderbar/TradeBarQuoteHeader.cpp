#include "orderbar/TradeBarQuote.h"

#include "win/CursorApi.h"

IMPLEMENT_DYNAMIC(CVxtQuoteHeader, CXTHeaderCtrl)

BEGIN_MESSAGE_MAP(CVxtQuoteHeader, CXTHeaderCtrl)
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

BOOL CVxtQuoteHeader::OnSetCursor(CWnd*, UINT, UINT)
{
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    return TRUE;
}

