// The toolkit's process-wide managers, as far as the module uses them: the
// auxiliary data set up at load, the resource manager (which only records the
// resource file it is pointed at: the toolkit's own texts are not needed), the
// colour manager and the paint manager with its regular and bold fonts.
//
// The colour manager answers the system colours for indexes up to 30 (30 is the
// menu bar) and toolkit colours above; it is usable during static
// initialisation, since the trade colour table asks it for colour 30 then.
#pragma once

#include "win/GdiObject.h"
#include "win/Geometry.h"
#include "win/String.h"

class CDC;

class CXTAuxData {
public:
    void UpdateSysColors() {}
    void UpdateSysMetrics() {}
    BOOL InitResources(HINSTANCE) { return TRUE; }
    int iComCtlVersion = 0x60000;
};
CXTAuxData& XTAuxData();

class CXTPResourceManager {
public:
    void SetResourceFile(const CString& path) { m_file = path; }
    const CString& GetResourceFile() const { return m_file; }

private:
    CString m_file;
};
CXTPResourceManager* XTPResourceManager();

class CXTPColorManager {
public:
    COLORREF GetColor(int index) const;
    void RefreshColors() {}
};
CXTPColorManager* XTPColorManager();
COLORREF GetXtremeColor(UINT index);

enum XTPPaintTheme {
    xtpThemeOffice2000 = 0,
    xtpThemeOfficeXP = 1,
    xtpThemeOffice2003 = 2,
    xtpThemeNativeWinXP = 3,
};

class CXTPPaintManager {
public:
    // Creates the manager when there is none and sets its theme.
    static void SetTheme(XTPPaintTheme theme);
    static CXTPPaintManager* s_pInstance;  // null until first used

    XTPPaintTheme GetCurrentTheme() const { return m_theme; }
    CFont* GetRegularFont() { return &m_fontRegular; }
    CFont* GetRegularBoldFont() { return &m_fontRegularBold; }
    CFont* GetIconFont() { return &m_fontRegular; }
    COLORREF GetXtremeColor(UINT index) const { return ::GetXtremeColor(index); }
    void RefreshMetrics();
    // A command's face: hot (selected), pressed or checked, as the toolkit's bars
    // draw a button under the pointer.
    void DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled = TRUE, BOOL bChecked = FALSE);

    CXTPPaintManager();

private:
    XTPPaintTheme m_theme = xtpThemeOffice2000;
    CFont m_fontRegular;
    CFont m_fontRegularBold;
};
CXTPPaintManager* XTPPaintManager();
