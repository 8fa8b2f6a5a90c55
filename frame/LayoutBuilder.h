// The trading layout and menu descriptions handed to the host: the trading
// object library's layout document ("WQConfig") filtered by a trade-support
// mask, so that only the documents, menus and menu items of the markets the
// user may trade remain. CVxtAppProp keeps the filtered layout (itself) and
// menu (GetMenuProp, a node named after the menu element it holds) and
// remembers the mask and name it loaded them for.
#pragma once

#include "xtp/XTPPropExchange.h"

// The library's own "FILE" resources (resources/files/<id>.xml): the default
// layout with its menu in the 2007 form, and the same layout with the menu in
// the classic Trade / Query / Book form.
enum : UINT {
    IDR_TRADE_LAYOUT = 50900,
    IDR_TRADE_LAYOUT_CLASSIC = 50901,
};

class CLayoutBuilder
{
public:
    CLayoutBuilder() = default;
    virtual ~CLayoutBuilder() = default;

    // The filtered "GroupDocs" element; empty when the source does not parse.
    CString GetLayoutXML(const CString& strSource, DWORD dwMask);
    CString GetLayoutXML(DWORD dwMask, LPCTSTR lpszName);
    // From the "FILE" resource nResID (low 16 bits) of the module (0: this
    // library); empty when there is no such resource or it is empty.
    CString GetLayoutXML(DWORD dwMask, UINT nResID, HMODULE hModule);
    // The filtered "TradeMenu2007" (or "TradeMenu") element; empty when the
    // source does not parse.
    CString GetMenuXML(const CString& strSource, DWORD dwMask);
    CString GetMenuXML(DWORD dwMask, LPCTSTR lpszName);
    CString GetMenuXML(DWORD dwMask, UINT nResID, HMODULE hModule);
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
