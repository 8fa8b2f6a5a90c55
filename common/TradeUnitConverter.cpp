/*
 * Holds a factor for each unit name in a hash map and converts a quantity by multiplying with the
 * source factor and dividing by the target factor. Conversion uses the same lookup that callers
 * use, so both names must be registered first. A failure is reported by a 0 return and leaves the
 * output argument alone.
 */
#include "common/TradeUnitConverter.h"

CTradeUnitConverter::CTradeUnitConverter(const CTradeUnitConverter& src)
    : m_strID(src.m_strID),
      m_strTBarBigUnit(src.m_strTBarBigUnit),
      m_strTBarSmallUnit(src.m_strTBarSmallUnit),
      m_strQueryBigUnit(src.m_strQueryBigUnit),
      m_strQuerySmallUnit(src.m_strQuerySmallUnit),
      m_strNormalShowUnit(src.m_strNormalShowUnit),
      m_strBigTradeUnit(src.m_strBigTradeUnit),
      m_strSmallTradeUnit(src.m_strSmallTradeUnit),
      m_strSymbolGroupName(src.m_strSymbolGroupName),
      m_strST(src.m_strST),
      m_strSST(src.m_strSST)
{
    // The table is sized while it is still empty, before the first SetAt.
    m_mapUnit.InitHashTable(17);
    POSITION pos = src.m_mapUnit.GetStartPosition();
    while (pos) {
        CString name;
        double factor = 0;
        src.m_mapUnit.GetNextAssoc(pos, name, factor);
        m_mapUnit.SetAt(name, factor);
    }
}

CTradeUnitConverter::~CTradeUnitConverter() { m_mapUnit.RemoveAll(); }

void CTradeUnitConverter::SetUnit(LPCTSTR name, double factor) { m_mapUnit.SetAt(name ? name : "", factor); }

int CTradeUnitConverter::GetUnit(LPCTSTR name, double& factor) const
{
    double f = 0;
    if (!m_mapUnit.Lookup(name ? name : "", f)) return 0;
    factor = f;
    return 1;
}

int CTradeUnitConverter::UnitConvert(LPCTSTR from, LPCTSTR to, double value, double& result) const
{
    double fFrom = 0, fTo = 0;
    if (!GetUnit(from, fFrom) || !GetUnit(to, fTo)) return 0;
    // A zero source factor is refused as well as a zero divisor. With factors 1000 and 1, the
    // value 2 becomes 1000 * 2 / 1 = 2000.
    if (fFrom == 0 || fTo == 0) return 0;
    result = fFrom * value / fTo;
    return 1;
}
