// The quantity units of one symbol group: the names of its big and small trade
// units, of the units the order bar and the query views show, and a factor for
// every unit name, through which a quantity converts between any two names
// (each factor expresses its unit in one common base unit).
#pragma once

#include "win/Collections.h"
#include "win/String.h"

class CTradeUnitConverter
{
public:
    CTradeUnitConverter() = default;
    CTradeUnitConverter(const CTradeUnitConverter& src);
    CTradeUnitConverter& operator=(const CTradeUnitConverter&) = delete;
    virtual ~CTradeUnitConverter();

    CString GetID() const { return m_strID; }
    void SetID(const CString& s) { m_strID = s; }
    CString GetTBarBigUnit() const { return m_strTBarBigUnit; }
    void SetTBarBigUnit(const CString& s) { m_strTBarBigUnit = s; }
    CString GetTBarSmallUnit() const { return m_strTBarSmallUnit; }
    void SetTBarSmallUnit(const CString& s) { m_strTBarSmallUnit = s; }
    CString GetQueryBigUnit() const { return m_strQueryBigUnit; }
    void SetQueryBigUnit(const CString& s) { m_strQueryBigUnit = s; }
    CString GetQuerySmallUnit() const { return m_strQuerySmallUnit; }
    void SetQuerySmallUnit(const CString& s) { m_strQuerySmallUnit = s; }
    CString GetNormalShowUnit() const { return m_strNormalShowUnit; }
    void SetNormalShowUnit(const CString& s) { m_strNormalShowUnit = s; }
    CString GetBigTradeUnit() const { return m_strBigTradeUnit; }
    void SetBigTradeUnit(const CString& s) { m_strBigTradeUnit = s; }
    CString GetSmallTradeUnit() const { return m_strSmallTradeUnit; }
    void SetSmallTradeUnit(const CString& s) { m_strSmallTradeUnit = s; }
    CString GetSymbolGroupName() const { return m_strSymbolGroupName; }
    void SetSymbolGroupName(const CString& s) { m_strSymbolGroupName = s; }
    CString GetST() const { return m_strST; }
    void SetST(const CString& s) { m_strST = s; }
    CString GetSST() const { return m_strSST; }
    void SetSST(const CString& s) { m_strSST = s; }

    // Adds the name or replaces its factor. Names compare exactly (case counts).
    void SetUnit(LPCTSTR name, double factor);
    // 1 and the factor when the name is known, else 0 and factor untouched.
    int GetUnit(LPCTSTR name, double& factor) const;
    // result = factor(from) * value / factor(to); 0 with result untouched when
    // either name is unknown or has the factor 0.
    int UnitConvert(LPCTSTR from, LPCTSTR to, double value, double& result) const;

private:
    CString m_strID;
    CString m_strTBarBigUnit;
    CString m_strTBarSmallUnit;
    CString m_strQueryBigUnit;
    CString m_strQuerySmallUnit;
    CString m_strNormalShowUnit;
    CString m_strBigTradeUnit;
    CString m_strSmallTradeUnit;
    CString m_strSymbolGroupName;
    CString m_strST;
    CString m_strSST;
    CMap<CString, LPCTSTR, double, double> m_mapUnit{10};
};
