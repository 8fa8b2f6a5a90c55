// The toolkit's header control and its themes. A CXTHeaderCtrl paints itself
// through its theme: the band (OnDrawBackground), then per column its background
// (OnDrawItemBackground, pressed columns with ODS_SELECTED), its caption
// (OnDrawItemText) and the sort arrow of the sorted column (drawn by the caption
// step when the theme's draw style has the arrow flag). HDM_LAYOUT goes to the
// theme's Layout. The header owns its theme.
#pragma once

#include "xtp/XtpColor.h"
#include "win/Controls.h"

// Draw-style flags of a header theme.
#define XTTHEME_WINXPTHEMES 0x0001
#define XTTHEME_HOTTRACKING 0x0002
#define XTTHEME_SORTARROW 0x0004

class CXTHeaderCtrl;

class CXTHeaderCtrlTheme {
public:
    CXTHeaderCtrlTheme();
    virtual ~CXTHeaderCtrlTheme() = default;

    virtual void RefreshMetrics();
    virtual void DrawHeader(CDC* dc, CXTHeaderCtrl* header);
    virtual BOOL Layout(HDLAYOUT* layout, CXTHeaderCtrl* header);
    virtual void OnDrawBackground(LPDRAWITEMSTRUCT lpDIS);
    virtual void OnDrawItemBackground(LPDRAWITEMSTRUCT lpDIS);
    virtual void OnDrawItemSortArrow(LPDRAWITEMSTRUCT lpDIS, BOOL ascending);
    virtual void OnDrawItemText(LPDRAWITEMSTRUCT lpDIS, CXTHeaderCtrl* header);

    DWORD GetDrawStyle() const { return m_dwDrawStyle; }
    void SetDrawStyle(DWORD style) { m_dwDrawStyle = style; }
    BOOL UseSortArrow() const { return (m_dwDrawStyle & XTTHEME_SORTARROW) != 0; }

    DWORD m_dwDrawStyle = 0;
    CXTPPaintManagerColor m_crText;
    CXTPPaintManagerColor m_cr3DFace;
    CXTPPaintManagerColor m_cr3DHighLight;
    CXTPPaintManagerColor m_cr3DShadow;
    CXTPPaintManagerColor m_crBorderLit;     // the lit edge of the sort arrow
    CXTPPaintManagerColor m_crBorderShaded;  // its shaded edges
    int m_iArrowPadding = 3;   // room between caption and arrow
    CSize m_sizeArrow{6, 7};   // width, height of the sort arrow
    int m_iTextMargin = 6;     // left and right of a caption
    CRect m_rcArrow;           // where the last sort arrow went (item coordinates)

    // The toolkit's bitmap drawing of a column image.
    void DrawBitmap(CDC* dc, CXTHeaderCtrl* header, const CRect& rc, HBITMAP bitmap);

protected:
    // The header's row: its font's height, the usual padding and `extraHeight` more,
    // taken off the top of the layout's rectangle.
    BOOL LayoutRow(HDLAYOUT* layout, CXTHeaderCtrl* header, int extraHeight);

    CXTHeaderCtrl* m_pHeader = nullptr;  // the header being drawn
};

class CXTHeaderCtrlThemeOffice2003 : public CXTHeaderCtrlTheme {
public:
    CXTHeaderCtrlThemeOffice2003();
    void RefreshMetrics() override;
    void DrawHeader(CDC* dc, CXTHeaderCtrl* header) override;
    void OnDrawBackground(LPDRAWITEMSTRUCT lpDIS) override;
    void OnDrawItemBackground(LPDRAWITEMSTRUCT lpDIS) override;
};

class CXTHeaderCtrlThemeExplorer : public CXTHeaderCtrlThemeOffice2003 {
public:
    CXTHeaderCtrlThemeExplorer();
    void DrawHeader(CDC* dc, CXTHeaderCtrl* header) override;
    void OnDrawItemBackground(LPDRAWITEMSTRUCT lpDIS) override;
};

class CXTHeaderCtrl : public CHeaderCtrl {
    DECLARE_DYNAMIC(CXTHeaderCtrl)
public:
    CXTHeaderCtrl();
    ~CXTHeaderCtrl() override;

    void SetTheme(CXTHeaderCtrlTheme* theme);  // takes ownership; null: the default theme
    CXTHeaderCtrlTheme* GetTheme() const { return m_pTheme; }
    // The sorted column (-1: none) and its direction.
    int SetSortImage(int column, BOOL ascending);
    int GetSortedCol(BOOL* ascending = nullptr) const;
    int GetPressedItem() const { return m_nPressed; }
    void SetPressedItem(int item);
    CString GetItemText(int item) const;
    int GetItemFormat(int item) const;
    HBITMAP GetItemBitmap(int item) const;

protected:
    CXTHeaderCtrlTheme* m_pTheme = nullptr;
    int m_nSortedCol = -1;
    BOOL m_bAscending = TRUE;
    int m_nPressed = -1;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()
};
