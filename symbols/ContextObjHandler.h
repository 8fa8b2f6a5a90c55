// CContextObjHandler<CFont, CDCHandler>: selects a font into a device context
// for one scope and selects the previous font back when it ends.
#pragma once

#include "win/DC.h"

class CDCHandler;

template <class TObj, class TDC>
class CContextObjHandler;

template <>
class CContextObjHandler<CFont, CDCHandler> {
public:
    CContextObjHandler(CDC* pDC, CFont* pFont) : m_pDC(pDC)
    {
        if (m_pDC && pFont) m_pOld = m_pDC->SelectObject(pFont);
    }
    ~CContextObjHandler()
    {
        if (m_pDC && m_pOld) m_pDC->SelectObject(m_pOld);
    }
    CContextObjHandler(const CContextObjHandler&) = delete;
    CContextObjHandler& operator=(const CContextObjHandler&) = delete;

private:
    CDC* m_pDC;
    CFont* m_pOld = nullptr;
};
