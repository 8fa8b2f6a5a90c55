/*
 * Holds one account id per account type and converts the table to and from the MainAccount element
 * of the settings. Loading merges into the table: types the document does not name keep their ids.
 */
#include "frame/MainAcctMgr.h"

#include "frame/SettingsLog.h"
#include "frame/TradePriceSetting.h"

CString CMainAcctMgr::GetAcctID(int32_t nType)
{
    if (nType < 0) return CString();
    // Reading an unknown type adds it to the map, so GetSaveData will then write an Item with an
    // empty ID for it.
    return m_map[nType];
}

void CMainAcctMgr::SetAcctID(int32_t nType, const CString& strID) { m_map[nType] = strID; }

CString CMainAcctMgr::GetSaveData() const
{
    CString items, line;
    for (const auto& [type, id] : m_map) {
        // Ids are escaped: a quote or '&' in one must not break the whole file.
        line.Format("<Item Type ='%d' ID='%s'/>\n", type, EscapeSettingText(id).GetString());
        items += line;
    }
    return "<MainAccount>\n" + items + "\n</MainAccount>";
}

int CMainAcctMgr::LoadSaveData(const IXMLDOMDocument2Ptr& doc)
{
    if (!doc) return 0;
    for (const IXMLDOMNodePtr& acct : doc->selectNodes("/Result/MainAccount")) {
        for (const IXMLDOMNodePtr& node : acct->selectNodes("Item")) {
            IXMLDOMElementPtr item(node);
            vx::xml::XmlValue type = item->getAttribute("Type");
            vx::xml::XmlValue id = item->getAttribute("ID");
            int32_t nType = 0;
            // An Item without a readable Type or without ID names no account.
            if (!type.ToInt32(nType) || !id.IsPresent()) {
                LogSettingsProblem("CMainAcctMgr", "LoadSaveData",
                                   CString("MainAccount Item skipped: Type='") + type.Text() + "'");
                continue;
            }
            m_map[nType] = id.Text();
        }
    }
    // Skipped Items do not count as failure; 0 is returned only when there is no document.
    return 1;
}
