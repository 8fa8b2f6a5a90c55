// Configuration sections: the access to a section's text, the footer items of
// each trade service, HTML messages, broker names, extra addresses, view
// settings, the message special reference and the home layout.
#include "frame/DealMgrConfig.h"

#include <cstdlib>
#include <cstring>

using vx::config::ForEachItem;
using vx::config::OpenSection;

// Each failure gives an empty string, so callers can't tell a missing service from a missing or
// empty section.
CString CDealMgr::GetConfigExtraXml(const CString& strTSID, const CString& strSection)
{
    CString result;
    // The configuration object takes the name in a 16-byte field: a longer
    // name cannot be asked for and gives no section.
    if (strTSID.IsEmpty() || strSection.IsEmpty() || strSection.GetLength() > 15) return result;
    CComPtr<ITSConfig> config = GetConfigObject(strTSID);
    if (!config) return result;
    // The zero fill supplies the terminator: a name of 15 characters takes bytes 0 to 14 and byte
    // 15 stays 0.
    char name[16] = {};
    std::memcpy(name, strSection.GetString(), static_cast<size_t>(strSection.GetLength()));
    const char16_t* text = nullptr;
    config->GetSection(name, &text);
    if (text && *text) result = CString(vx::big5::FromUtf16(text));
    return result;
}

// Rebuilds the footers of each loaded service and returns 1 whatever the single builds gave;
// unlike the overloads below, the result is not a count.
int CDealMgr::BuildFooterMap()
{
    for (INT_PTR i = 0; i < m_arrTradeService.GetSize(); ++i) {
        if (CTradeServiceDat* dat = m_arrTradeService.GetAt(i)) BuildFooterMap(dat);
    }
    return 1;
}

// An unknown service arrives in the overload below as a null record and gives 0.
int CDealMgr::BuildFooterMap(const CString& strTSID)
{
    return BuildFooterMap(GetTradeService(TSID2Index(strTSID)));
}

// Empties the service's footer map and fills it from the Remark section, returning the number of
// items accepted. The built flag is set once the section has been opened, even if it holds no
// usable item. If it can't be opened, a flag not yet set stays unset and GetFooterInfo tries again
// on its next call.
int CDealMgr::BuildFooterMap(CTradeServiceDat* pDat)
{
    if (!pDat) return 0;
    pDat->m_mapFooter.Clear();
    CXTPPropExchangeXMLNode px(TRUE, nullptr, "Remark");
    if (!OpenSection(*this, pDat->TSID(), "Remark", px)) return 0;
    int count = 0;
    ForEachItem(&px, "Item", true, [&](CXTPPropExchange* item) {
        DWORD id = 0, height = 0;
        CString version, force;
        PX_DWord(item, "FooterID", id, 0);
        PX_DWord(item, "Height", height, 0);
        PX_String(item, "Version", version, "");
        PX_String(item, "ForceUpdate", force, "");
        // Missing values read as 0, so an item without an id or a height is dropped here.
        if (id == 0 || height == 0) return;
        // The item is kept as XML text because GetHtmlTextMessage parses it again later to reach
        // the messages inside.
        CString text = item->GetXML(TRUE);
        // The numeric id itself serves as the pointer key and is never dereferenced. GetFooterInfo
        // must build its key by the same casts to find the record.
        void* key = reinterpret_cast<void*>(static_cast<uintptr_t>(id));
        CFooterInfo* info = nullptr;
        // A repeated id updates the record already in the map instead of allocating a second one,
        // and still adds to the count.
        if (pDat->m_mapFooter.Lookup(key, info) && info) {
            info->m_dwHeight = height;
            info->m_strText = text;
        } else {
            pDat->m_mapFooter.SetAt(key, new CFooterInfo(id, height, text, std::atof(version), force));
        }
        ++count;
    });
    pDat->m_bFooterBuilt = 1;
    return count;
}

// Builds the map on first use, then looks the id up. The result is the map's own record, not a
// copy, so don't keep it across a rebuild; null means no such service or footer.
CFooterInfo* CDealMgr::GetFooterInfo(const CString& strTSID, DWORD dwFooterID)
{
    CTradeServiceDat* dat = GetTradeService(TSID2Index(strTSID));
    if (!dat) return nullptr;
    if (!dat->m_bFooterBuilt && BuildFooterMap(dat) == 0) return nullptr;
    CFooterInfo* info = nullptr;
    dat->m_mapFooter.Lookup(reinterpret_cast<void*>(static_cast<uintptr_t>(dwFooterID)), info);
    return info;
}

// The forms without a service id, here and in the getters below, ask for the active service.
DWORD CDealMgr::GetFooterHeight(DWORD dwFooterID) { return GetFooterHeight(GetActServiceTSID(), dwFooterID); }
DWORD CDealMgr::GetFooterHeight(const CString& strTSID, DWORD dwFooterID)
{
    CFooterInfo* info = GetFooterInfo(strTSID, dwFooterID);
    // BuildFooterMap drops items of height 0, so 0 here means there is no record.
    return info ? info->m_dwHeight : 0;
}
CString CDealMgr::GetFooterText(DWORD dwFooterID) { return GetFooterText(GetActServiceTSID(), dwFooterID); }
CString CDealMgr::GetFooterText(const CString& strTSID, DWORD dwFooterID)
{
    CFooterInfo* info = GetFooterInfo(strTSID, dwFooterID);
    return info ? info->m_strText : CString();
}
CString CDealMgr::GetForceUpdate(DWORD dwFooterID) { return GetForceUpdate(GetActServiceTSID(), dwFooterID); }
CString CDealMgr::GetForceUpdate(const CString& strTSID, DWORD dwFooterID)
{
    CFooterInfo* info = GetFooterInfo(strTSID, dwFooterID);
    return info ? info->m_strForceUpdate : CString();
}
double CDealMgr::GetVersion(DWORD dwFooterID) { return GetVersion(GetActServiceTSID(), dwFooterID); }
double CDealMgr::GetVersion(const CString& strTSID, DWORD dwFooterID)
{
    CFooterInfo* info = GetFooterInfo(strTSID, dwFooterID);
    // 0.0 stands for a missing footer as well as for one whose Version is absent or not a number,
    // since atof gives 0 for both.
    return info ? info->m_dVersion : 0.0;
}

// Reads the message named Footer inside the footer item and drops its size, which this caller has
// no use for.
int CDealMgr::GetFooter(const CString& strTSID, DWORD dwFooterID, CString& strUrl, CString& strText)
{
    int height = 0, width = 0;
    return GetHtmlTextMessage(strTSID, dwFooterID, "Footer", strUrl, strText, height, width);
}

// Parses the stored footer item again and reads the child section strName. If the item has no such
// section, its own text becomes the message, with an empty address and a size of 0 by 0. On a
// result of 0 the outputs are left as they were.
int CDealMgr::GetHtmlTextMessage(const CString& strTSID, DWORD dwFooterID, const CString& strName, CString& strUrl,
                                 CString& strText, int& nHeight, int& nWidth)
{
    CString xml = GetFooterText(strTSID, dwFooterID);
    if (xml.IsEmpty()) return 0;
    CXTPPropExchangeXMLNode px(TRUE, nullptr, "Item");
    if (!px.LoadFromString(xml) || !px.OnBeforeExchange()) return 0;
    if (px.IsSectionExists(strName)) {
        CXTPPropExchangeSection msg(px.GetSection(strName));
        // The mode governs how properties are laid out in the XML, so it must be set before the
        // reads below.
        msg->SetCompactMode(FALSE);
        PX_String(&msg, "Url", strUrl, "");
        // Strips leading line breaks and tabs left by the layout of the XML. Spaces are not in the
        // set, so the trim stops at the first one.
        strUrl.TrimLeft("\r\n\t");
        PX_String(&msg, "Text", strText, "");
        PX_Int(&msg, "Height", nHeight, 0);
        PX_Int(&msg, "Width", nWidth, 0);
    } else {
        strText = px.GetSectionNode()->text();
        strUrl.Empty();
        nHeight = 0;
        nWidth = 0;
    }
    return 1;
}

// Reads the message straight from a section of the service's configuration, without going through
// the footer map. Missing properties give empty strings and zeros, and the result is still 1.
int CDealMgr::GetHtmlTextMessage(const CString& strTSID, const CString& strSection, CString& strUrl, CString& strText,
                                 int& nHeight, int& nWidth)
{
    CXTPPropExchangeXMLNode px(TRUE, nullptr, strSection);
    if (!OpenSection(*this, strTSID, strSection, px)) return 0;
    PX_String(&px, "Url", strUrl, "");
    PX_String(&px, "Text", strText, "");
    PX_Int(&px, "Height", nHeight, 0);
    PX_Int(&px, "Width", nWidth, 0);
    return 1;
}

// Adds to pMap without clearing it. An item without an ID is skipped, while one without a Display
// is stored with an empty string. A repeated ID overwrites the entry but is counted again, so the
// result can exceed the number of entries.
int CDealMgr::GetBrokerInfo(const CString& strTSID, CMapStringToString* pMap)
{
    if (!pMap) return 0;
    CXTPPropExchangeXMLNode px(TRUE, nullptr, "BrokerInfo");
    if (!OpenSection(*this, strTSID, "BrokerInfo", px)) return 0;
    int count = 0;
    ForEachItem(&px, "Item", false, [&](CXTPPropExchange* item) {
        CString id, display;
        PX_String(item, "ID", id, "");
        if (id.IsEmpty()) return;
        PX_String(item, "Display", display, "");
        pMap->SetAt(id, display);
        ++count;
    });
    return count;
}

// Follows the same rules as GetBrokerInfo, with Name as the key and Url as the value. A result of
// 0 can mean no section or no named item.
int CDealMgr::GetExtraConfig(const CString& strTSID, CMapStringToString* pMap)
{
    if (!pMap) return 0;
    CXTPPropExchangeXMLNode px(TRUE, nullptr, "ExtraConfig");
    if (!OpenSection(*this, strTSID, "ExtraConfig", px)) return 0;
    int count = 0;
    ForEachItem(&px, "Item", false, [&](CXTPPropExchange* item) {
        CString name, url;
        PX_String(item, "Name", name, "");
        if (name.IsEmpty()) return;
        PX_String(item, "Url", url, "");
        pMap->SetAt(name, url);
        ++count;
    });
    return count;
}

// Fills pMap with heap records that pass to the caller, who must delete them as ViewSetting.
// Entries already in the map must be such records or null, since a matching key deletes them.
int CDealMgr::GetViewSetting(const CString& strTSID, CMapWordToPtr* pMap)
{
    if (!pMap) return 0;
    CXTPPropExchangeXMLNode px(TRUE, nullptr, "ViewSetting");
    if (!OpenSection(*this, strTSID, "ViewSetting", px)) return 0;
    int count = 0;
    ForEachItem(&px, "Item", true, [&](CXTPPropExchange* item) {
        int id = 0;
        PX_Int(item, "ID", id, 0);
        if (id == 0) return;
        auto* rec = new ViewSetting;
        rec->ID = id;
        // Range, Refresh and Scope fall back to -1, which keeps an absent value apart from a
        // configured 0.
        PX_Int(item, "Range", rec->Range, -1);
        PX_String(item, "Url", rec->Url, "");
        PX_Int(item, "Refresh", rec->Refresh, -1);
        PX_String(item, "ExtraData", rec->ExtraData, "");
        PX_Int(item, "Scope", rec->Scope, -1);
        // The key is 16-bit: a later id with the same key replaces the record,
        // which is freed rather than lost.
        WORD key = static_cast<WORD>(id);
        void* old = nullptr;
        if (pMap->Lookup(key, old)) delete static_cast<ViewSetting*>(old);
        pMap->SetAt(key, rec);
        ++count;
    });
    return count;
}

// A result of 1 says the section was opened, not that it held values: strMsgID may be empty and
// nKeyLen 0. If it can't be opened, both outputs stay as they were.
int CDealMgr::GetMsgSpecialRefSetting(const CString& strTSID, CString& strMsgID, int& nKeyLen)
{
    CXTPPropExchangeXMLNode px(TRUE, nullptr, "MsgSpecialRef");
    if (!OpenSection(*this, strTSID, "MsgSpecialRef", px)) return 0;
    px.SetCompactMode(TRUE);
    PX_String(&px, "MsgID", strMsgID, "");
    PX_Int(&px, "MsgKeyLen", nKeyLen, 0);
    return 1;
}

CString CDealMgr::GetHomeLayout(const CString& strTSID)
{
    CString result;
    CComPtr<ITSConfig> config = GetConfigObject(strTSID);
    if (!config) return result;
    NXP_LAYOUT_INFO info{};
    // The request kind goes in before the call, and the text starts empty, so a call that writes
    // nothing yields an empty layout.
    info.nKind = 1;
    info.szText[0] = '\0';
    config->GetLayout(&info);
    // The length is capped at the size of the field, so text that fills it without a terminator is
    // taken whole and nothing beyond it is read.
    return CString(info.szText, static_cast<int>(strnlen(info.szText, sizeof info.szText)));
}
