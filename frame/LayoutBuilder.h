// The trading layout and menu descriptions handed to the host: the trading
// object library's layout document ("WQConfig") filtered by a trade-support
// mask, so that only the documents, menus and menu items of the markets the
// user may trade remain. CVxtAppProp keeps the filtered layout (itself) and
// menu (GetMenuProp, a node named after the menu element it holds) and
// remembers the mask and name it loaded them for.
#pragma once

#include "xtp/XTPPropExchange.h"

class CLayoutBuilder
{
public:
    CLayoutBuilder() = default;
    virtual ~CLayoutBuilder() = default;

    // The filtered "GroupDocs" element; empty when the source does not parse.
    CString GetLayoutXML(const CString& strSource, DWORD dwMask);
    CString GetLayoutXML(DWORD dwMask, LPCTSTR lpszName);
    // The filtered "TradeMenu2007" (or "TradeMenu") element; empty when the
    // source does not parse.
    CString GetMenuXML(const CString& strSource, DWORD dwMask);
    CString GetMenuXML(DWORD dwMask, LPCTSTR lpszName);
    // The other configuration documents, unchanged.
    CString GetTradeBookXML(LPCTSTR lpszName);
    CString GetTradeViewSetXML(LPCTSTR lpszName);
    CString GetTradeTypeBarXML(LPCTSTR lpszName);
};

class CVxtAppProp : public CXTPPropExchangeXMLNode
{
public:
    explicit CVxtAppProp(BOOL bLoading = TRUE);
    ~CVxtAppProp() override;

    // 1 when loaded, or already loaded for the same mask and name.
    int InitAppData(DWORD dwLayoutType, LPCTSTR lpszName);
    DWORD GetSupportTrade() const { return m_dwSupportTrade; }
    DWORD GetLayoutType() const { return m_dwLayoutType; }
    CXTPPropExchangeXMLNode* GetMenuProp() const { return m_pMenu; }

private:
    DWORD m_dwSupportTrade = 0xFFFFFFFF;
    DWORD m_dwLayoutType = 0xFFFFFFFF;
    CString m_strName;
    CXTPPropExchangeXMLNode* m_pMenu;
};
