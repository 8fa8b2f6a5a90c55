#include "orderbar/TwoStateBtn.h"

IMPLEMENT_DYNAMIC(CVXTwoStateBtn, CXTButton)

void CVXTwoStateBtn::SetImages(UINT nBitmapID, int cx, int cy, int nImage)
{
    m_nBitmapID = nBitmapID;
    m_cxImage = cx;
    m_cyImage = cy;
    m_nImage = nImage;
    if (GetSafeHwnd()) Invalidate();
}

void CVXTwoStateBtn::SetCheck(int nCheck)
{
    SetChecked(nCheck ? TRUE : FALSE);
    if (GetSafeHwnd()) Invalidate();
}

LRESULT CVXTwoStateBtn::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case BM_GETCHECK: return GetChecked() ? BST_CHECKED : BST_UNCHECKED;
    case BM_SETCHECK: SetCheck(wParam == BST_CHECKED ? 1 : 0); return 0;
    case WM_GETDLGCODE:
        if (m_bSkipKeyboard) return DLGC_STATIC;
        break;
    case WM_SETFOCUS:
        if (m_bSkipFocus) return 0;
        break;
    default: break;
    }
    return CXTButton::WindowProc(message, wParam, lParam);
}
