#include "xtp/XtpManagers.h"

#include "win/DC.h"

#include <cstring>

CXTAuxData& XTAuxData() {
    static CXTAuxData data;
    return data;
}

CXTPResourceManager* XTPResourceManager() {
    static CXTPResourceManager manager;
    return &manager;
}

COLORREF CXTPColorManager::GetColor(int index) const {
    if (index >= 0 && index <= 30) return GetSysColor(index);
    // The toolkit's own colours: tints between the button face and the window.
    COLORREF face = GetSysColor(COLOR_BTNFACE), win = GetSysColor(COLOR_WINDOW);
    auto mix = [](int a, int b) { return (a + b) / 2; };
    return RGB(mix(GetRValue(face), GetRValue(win)), mix(GetGValue(face), GetGValue(win)),
               mix(GetBValue(face), GetBValue(win)));
}

CXTPColorManager* XTPColorManager() {
    static CXTPColorManager manager;
    return &manager;
}

COLORREF GetXtremeColor(UINT index) { return XTPColorManager()->GetColor(static_cast<int>(index)); }

CXTPPaintManager* CXTPPaintManager::s_pInstance = nullptr;

CXTPPaintManager::CXTPPaintManager() { RefreshMetrics(); }

void CXTPPaintManager::RefreshMetrics() {
    // The menu font of Traditional Chinese Windows: 9 points.
    LOGFONTA lf{};
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = CHINESEBIG5_CHARSET;
    std::strncpy(lf.lfFaceName, "新細明體", LF_FACESIZE - 1);
    m_fontRegular.DeleteObject();
    m_fontRegular.CreateFontIndirect(&lf);
    lf.lfWeight = FW_BOLD;
    m_fontRegularBold.DeleteObject();
    m_fontRegularBold.CreateFontIndirect(&lf);
}

void CXTPPaintManager::SetTheme(XTPPaintTheme theme) {
    XTPPaintManager()->m_theme = theme;
}

CXTPPaintManager* XTPPaintManager() {
    if (!CXTPPaintManager::s_pInstance) CXTPPaintManager::s_pInstance = new CXTPPaintManager;
    return CXTPPaintManager::s_pInstance;
}

void CXTPPaintManager::DrawRectangle(CDC* pDC, CRect rc, BOOL bSelected, BOOL bPressed, BOOL bEnabled, BOOL bChecked) {
    if (!pDC || (!bSelected && !bPressed && !bChecked)) return;
    // The Office look: a light amber face for a hot command, a deeper one while
    // it is pressed or checked, framed in navy.
    COLORREF face = RGB(255, 238, 194);
    if (bPressed || bChecked) face = bSelected ? RGB(254, 128, 62) : RGB(255, 192, 111);
    if (!bEnabled) face = GetXtremeColor(COLOR_BTNFACE);
    pDC->FillSolidRect(&rc, face);
    pDC->Draw3dRect(&rc, RGB(0, 0, 128), RGB(0, 0, 128));
}
