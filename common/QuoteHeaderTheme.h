// The column-header look of the quote and order lists: a vertical gradient band,
// a sunken orange gradient for the pressed column, thin separators, a small
// outlined sort triangle and single-line ellipsised captions, in colours of the
// trade colour table; the header is as high as its font plus 6 and an extra
// height chosen by the owner.
#pragma once

#include "win/GdiObject.h"
#include "xtp/XtpHeaderCtrl.h"

class CQuoteHeaderTheme : public CXTHeaderCtrlThemeExplorer {
public:
    explicit CQuoteHeaderTheme(int extraHeight = 0);
    ~CQuoteHeaderTheme() override = default;

    void RefreshMetrics() override;
    void DrawHeader(CDC* dc, CXTHeaderCtrl* header) override;
    BOOL Layout(HDLAYOUT* layout, CXTHeaderCtrl* header) override;
    void OnDrawBackground(LPDRAWITEMSTRUCT lpDIS) override;
    void OnDrawItemBackground(LPDRAWITEMSTRUCT lpDIS) override;
    void OnDrawItemSortArrow(LPDRAWITEMSTRUCT lpDIS, BOOL ascending) override;
    void OnDrawItemText(LPDRAWITEMSTRUCT lpDIS, CXTHeaderCtrl* header) override;

    void Line(CDC* dc, int x, int y, int dx, int dy, CPen* pen);
    int GetExtraHeight() const { return m_nExtraHeight; }

protected:
    int m_nExtraHeight;
};
