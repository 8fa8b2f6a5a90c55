// The user's main account of each account type (1 stocks, 2 futures and
// options, 3 overseas): the account that account lists show and pick first.
// Kept in the MainAccount element of "TradeSetting.xml".
#pragma once

#include "msxml/XmlDom.h"
#include "win/String.h"

#include <map>

class CMainAcctMgr
{
public:
    CMainAcctMgr() = default;
    virtual ~CMainAcctMgr() = default;

    // The id of that type; a type the table lacks is entered with an empty id.
    // A negative type gives the empty text and enters nothing.
    CString GetAcctID(int32_t nType);
    void SetAcctID(int32_t nType, const CString& strID);
    // "<MainAccount>\n...\n</MainAccount>", one Item per entry in type order.
    CString GetSaveData() const;
    // Adds the Items of every /Result/MainAccount element (later ones win).
    int LoadSaveData(const IXMLDOMDocument2Ptr& doc);

    const std::map<int32_t, CString>& Entries() const { return m_map; }

private:
    std::map<int32_t, CString> m_map;  // ascending type order, as the file lists them
};
