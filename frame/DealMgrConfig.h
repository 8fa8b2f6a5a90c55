// How the deal manager's readers open a trade service's configuration section:
// fetch its text, load it into a property node named after the section, and
// walk its items in compact mode. Shared by the DealMgrConfig*.cpp files.
#pragma once

#include "frame/DealMgr.h"
#include "xtp/XTPPropExchange.h"

namespace vx::config {

// Loads the section text into px (a loading node named after the section);
// false when the section is empty or does not parse.
inline bool OpenSection(CDealMgr& mgr, const CString& strTSID, LPCTSTR section, CXTPPropExchangeXMLNode& px)
{
    CString xml = mgr.GetConfigExtraXml(strTSID, section);
    if (xml.IsEmpty()) return false;
    return px.LoadFromString(xml) && px.OnBeforeExchange();
}

// Calls fn(item) for each child section of that name, in document order, each
// switched to compact mode. An exception while one item is handled skips that
// item when skipFailed is set; otherwise it goes to the caller.
template <class Fn>
void ForEachItem(CXTPPropExchange* px, LPCTSTR name, bool skipFailed, Fn fn)
{
    if (!px) return;
    CXTPPropExchangeEnumeratorPtr items(px->GetEnumerator(name));
    POSITION pos = items->GetPosition(0, TRUE);
    while (pos) {
        CXTPPropExchangeSection item(items->GetNext(pos));
        item->SetCompactMode(TRUE);
        if (!skipFailed) {
            fn(&item);
            continue;
        }
        try {
            fn(&item);
        } catch (const std::exception&) {
        }
    }
}

}  // namespace vx::config
