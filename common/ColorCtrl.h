// Coloured and resized labels, edits and buttons without owner drawing.
//
// CFontCtrl<Base> gives a control a font of its own derived from the window's
// font: bold, italic, underline, strike-out added or removed (removing wins),
// and a height in pixels at 96 DPI scaled to the screen. A rebuild starts from
// the font made before, so settings pile up. CFontCtrlEx<Base, Bold, Height>
// fixes the bold flag and the height. CColorCtrl<Base> answers the control's
// colour request itself (text colour, background colour, transparent
// background), and colours a child of the control (the edit of a combo box) the
// same way.
#pragma once

#include "win/Controls.h"
#include "win/DC.h"

#include <cstring>

// A template class's message map.
#define VX_BEGIN_TEMPLATE_MESSAGE_MAP(theTemplate, theClass, baseClass)                       \
    theTemplate const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    theTemplate const AFX_MSGMAP* theClass::GetThisMessageMap() {                              \
        using ThisClass = theClass;                                                            \
        using TheBaseClass = baseClass;                                                        \
        static const AFX_MSGMAP_ENTRY _messageEntries[] = {

enum FontCtrlFlags : DWORD { FONT_BOLD = 1, FONT_ITALIC = 2, FONT_UNDERLINE = 4, FONT_STRIKEOUT = 8 };

template <class Base>
class CFontCtrl : public Base {
public:
    CFontCtrl() = default;

    // Takes a copy of the font's description; rebuilds when the window exists.
    void SetFont(CFont* font, BOOL redraw = TRUE) {
        LOGFONTA lf{};
        if (font && font->GetLogFont(&lf)) {
            CFont made;
            made.CreateFontIndirect(&lf);
            m_font.DeleteObject();
            m_font.Attach(made.Detach());
        }
        if (::IsWindow(this->m_hWnd)) RebuildFont(redraw);
    }

    void RebuildFont(BOOL redraw) {
        if (!::IsWindow(this->m_hWnd)) return;
        if (m_dwAddFlags == 0 && m_dwRemoveFlags == 0 && m_nHeight == 0) {
            if (m_font.m_hObject)
                this->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_font.m_hObject), redraw);
            return;
        }
        LOGFONTA lf{};
        if (m_font.m_hObject) {
            m_font.GetLogFont(&lf);
        } else {
            auto h = reinterpret_cast<HFONT>(this->SendMessage(WM_GETFONT));
            if (!h || !::GetObjectA(h, sizeof lf, &lf)) return;
        }
        if (m_dwAddFlags & FONT_BOLD) lf.lfWeight = FW_BOLD;
        if (m_dwAddFlags & FONT_ITALIC) lf.lfItalic = 1;
        if (m_dwRemoveFlags & FONT_BOLD) lf.lfWeight = FW_NORMAL;
        if (m_dwRemoveFlags & FONT_ITALIC) lf.lfItalic = 0;
        if (m_dwRemoveFlags & FONT_UNDERLINE) lf.lfUnderline = 0;
        else if (m_dwAddFlags & FONT_UNDERLINE) lf.lfUnderline = 1;
        if (m_dwRemoveFlags & FONT_STRIKEOUT) lf.lfStrikeOut = 0;
        else if (m_dwAddFlags & FONT_STRIKEOUT) lf.lfStrikeOut = 1;
        if (m_nHeight != 0) lf.lfHeight = ::MulDiv(m_nHeight, ::GetDeviceCaps(nullptr, LOGPIXELSY), 96);
        // The new font is set before the old one goes, so the window never
        // holds a deleted font.
        CFont made;
        if (!made.CreateFontIndirect(&lf)) return;
        this->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(made.m_hObject), redraw);
        m_font.DeleteObject();
        m_font.Attach(made.Detach());
    }

    void SetFontFlags(DWORD add, DWORD remove) { m_dwAddFlags = add; m_dwRemoveFlags = remove; }
    void SetFontHeight(int height) { m_nHeight = height; }
    CFont* GetOwnFont() { return &m_font; }

    CFont m_font;
    DWORD m_dwAddFlags = 0;
    DWORD m_dwRemoveFlags = 0;
    int m_nHeight = 0;
    int m_nSpare = 0;

protected:
    void PreSubclassWindow() override {
        RebuildFont(FALSE);
        Base::PreSubclassWindow();
    }
    afx_msg int OnCreate(LPCREATESTRUCT cs) {
        if (Base::OnCreate(cs) == -1) return -1;
        RebuildFont(FALSE);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

VX_BEGIN_TEMPLATE_MESSAGE_MAP(template <class Base>, CFontCtrl<Base>, Base)
    ON_WM_CREATE()
END_MESSAGE_MAP()

template <class Base, int Bold, int Height>
class CFontCtrlEx : public CFontCtrl<Base> {
public:
    CFontCtrlEx() {
        this->m_dwAddFlags = Bold ? DWORD{FONT_BOLD} : DWORD{0};
        this->m_nHeight = Height;
    }
};

template <class Base>
class CColorCtrl : public Base {
public:
    CColorCtrl() = default;

    // Sets the text and repaints the control's place in its parent, so that a
    // transparent label leaves no trace of its old text.
    void RefreshText(const CString& text) {
        if (!::IsWindow(this->m_hWnd)) return;
        this->SetWindowText(text);
        this->UpdateWindow();
        CWnd* parent = this->GetParent();
        if (!parent) return;
        CRect rc;
        this->GetWindowRect(&rc);
        parent->ScreenToClient(&rc);
        parent->InvalidateRect(&rc, TRUE);
        parent->UpdateWindow();
    }

    COLORREF m_clrText = ::GetSysColor(COLOR_BTNTEXT);
    COLORREF m_clrBack = ::GetSysColor(COLOR_BTNFACE);
    COLORREF m_clrDisabledText = ::GetSysColor(COLOR_GRAYTEXT);
    COLORREF m_clrDisabledBack = ::GetSysColor(COLOR_BTNFACE);
    int m_bTransparent = 1;

    // The control's own colour request, reflected by its parent.
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT) {
        if (pDC) {
            pDC->SetTextColor(m_clrText);
            pDC->SetBkColor(m_clrBack);
            if (m_bTransparent) pDC->SetBkMode(TRANSPARENT);
        }
        return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
    }

protected:
    // A child of the control asks: answered as the control's own request.
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
        if (pWnd && pWnd->GetSafeHwnd() != this->m_hWnd) return CtlColor(pDC, nCtlColor);
        return Base::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    DECLARE_MESSAGE_MAP()
};

VX_BEGIN_TEMPLATE_MESSAGE_MAP(template <class Base>, CColorCtrl<Base>, Base)
    ON_WM_CTLCOLOR_REFLECT()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// A DC wrapper that does not own its handle.
class CDCHandler : public CDC {
public:
    explicit CDCHandler(HDC h = nullptr) { Attach(h); }
    ~CDCHandler() override { Detach(); }
};

// A scoped selection of a GDI object into a DC wrapper: the previous object is
// selected back when the scope ends, if one was selected and the DC is valid.
template <class TObject, class TDC>
class CContextObjHandler {
public:
    CContextObjHandler(TDC& dc, TObject* obj) : m_dc(dc), m_obj(obj) {
        if (m_dc.m_hDC && m_obj && m_obj->m_hObject) {
            m_prev = ::SelectObject(m_dc.m_hDC, m_obj->m_hObject);
            m_selected = m_prev != nullptr;
        }
    }
    ~CContextObjHandler() {
        if (m_selected && m_dc.m_hDC && ::GetObjectType(m_dc.m_hDC)) ::SelectObject(m_dc.m_hDC, m_prev);
    }
    CContextObjHandler(const CContextObjHandler&) = delete;
    CContextObjHandler& operator=(const CContextObjHandler&) = delete;

private:
    TDC& m_dc;
    TObject* m_obj;
    bool m_selected = false;
    HGDIOBJ m_prev = nullptr;
};
