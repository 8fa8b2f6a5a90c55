/*
 * Filters the trading layout and menu documents by a trade-type mask and copies what remains into
 * fresh output nodes, returned as XML text. The overloads that take a name or a resource id only
 * fetch the source and pass it to the overload that takes the text. InitAppData runs the builder
 * twice, layout first, because a "SupportTrade" value in the layout replaces the mask used for the
 * menu.
 */
#include "frame/LayoutBuilder.h"

#include "frame/LibEntry.h"
#include "nxproxy/NXObj.h"
#include "win/Module.h"
#include "win/ResourceFiles.h"

namespace {

// The bytes of a "FILE" resource as text; empty when it is missing or empty.
CString ResourceText(UINT id, HMODULE module)
{
    if (!module) module = TradeGetModuleInstance();
    // Linked rather than loaded (no attach yet): the module holding this code.
    if (!module) module = vx::ModuleOfAddress(reinterpret_cast<const void*>(&ResourceText));
    // The id travels in the name pointer, as MAKEINTRESOURCE does; the WORD cast keeps the upper
    // bits zero, since a larger value would be read as the address of a string.
    LPCSTR name = reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(id)));
    HRSRC res = FindResourceA(module, name, "FILE");
    if (!res) return CString();
    HGLOBAL data = LoadResource(module, res);
    if (!data) return CString();
    DWORD size = SizeofResource(module, res);
    const char* bytes = static_cast<const char*>(LockResource(data));
    // The size is passed because resource data need not end in a null character.
    CString text = bytes && size ? CString(bytes, static_cast<int>(size)) : CString();
    FreeResource(data);
    return text;
}

// Loads a source document into a loading "WQConfig" node in compact mode.
bool OpenSource(CXTPPropExchangeXMLNode& src, const CString& text)
{
    if (!src.LoadFromString(text) || !src.OnBeforeExchange()) return false;
    src.SetCompactMode(TRUE);
    return true;
}

// Removes the menu items whose type misses the mask, level by level; an item
// without a type ends the walk of its level, leaving it and its followers.
void FilterMenuItems(CXTPPropExchange* section, DWORD mask)
{
    CXTPPropExchangeEnumeratorPtr items(section->GetEnumerator("MenuItem"));
    POSITION pos = items->GetPosition(0, TRUE);
    while (pos) {
        CXTPPropExchangeSection item(items->GetNext(pos));
        DWORD type = 0;
        PX_DWord(&item, "type", type, 0);
        if (type == 0) break;
        // A kept item is filtered in turn, while a removed one takes its whole subtree along. With
        // mask 2, an item of type 3 stays (3 & 2 = 2) but its child of type 1 goes. GetNext has
        // moved pos on before the removal.
        if (type & mask) FilterMenuItems(&item, mask);
        else section->RemoveSection(&item);
    }
}

// Calls fn(section) for each child section of that name whose "type" meets the mask.
template <class Fn>
void ForEachOfType(CXTPPropExchange* parent, LPCTSTR name, DWORD mask, Fn fn)
{
    CXTPPropExchangeEnumeratorPtr sections(parent->GetEnumerator(name));
    POSITION pos = sections->GetPosition(0, TRUE);
    while (pos) {
        CXTPPropExchangeSection section(sections->GetNext(pos));
        DWORD type = 0;
        PX_DWord(&section, "type", type, 0);
        // A section without a type reads as 0 and is passed over; unlike in FilterMenuItems, the
        // walk goes on to its followers.
        if (type & mask) fn(&section);
    }
}

// A menu or menu group's "Text", read with its default, written to the output.
void CopyText(CXTPPropExchange* in, CXTPPropExchange* out, LPCTSTR fallback)
{
    CString text;
    PX_String(in, "Text", text, fallback);
    PX_String(out, "Text", text, "");
}

}  // namespace

CString CLayoutBuilder::GetLayoutXML(const CString& strSource, DWORD dwMask)
{
    CXTPPropExchangeXMLNode src(TRUE, nullptr, "WQConfig");
    if (!OpenSource(src, strSource)) return CString();
    // FALSE makes this a storing node, so the same PX_ calls that read from the source write here.
    CXTPPropExchangeXMLNode out(FALSE, nullptr, "GroupDocs");
    out.SetCompactMode(TRUE);
    CXTPPropExchangeSection docs(src.GetSection("GroupDocs"));
    // The trade bar is copied whole, whatever the mask.
    if (docs->IsSectionExists("TradeBar")) {
        CXTPPropExchangeSection bar(docs->GetSection("TradeBar"));
        out.PutSection(&bar);
    }
    DWORD support = 0xFFFFFFFF;
    PX_DWord(&docs, "SupportTrade", support, 0xFFFFFFFF);
    PX_DWord(&out, "SupportTrade", support, 0xFFFFFFFF);
    // 0xFFFFFFFF stands for "no mask given". If the caller passes 1 and the document says 3,
    // documents of type 2 are kept as well.
    if (support != 0xFFFFFFFF) dwMask = support;  // the document's own mask wins

    DWORD initDoc = 0xFFFFFFFF;
    bool first = true;
    ForEachOfType(&docs, "GroupDoc", dwMask, [&](CXTPPropExchange* doc) {
        // The first document that passes the mask becomes the initial one. If it has no ID,
        // initDoc stays 0xFFFFFFFF and later documents are not tried.
        if (first) {
            PX_DWord(doc, "ID", initDoc, 0xFFFFFFFF);
            first = false;
        }
        out.PutSection(doc);
    });

    DWORD bmpBar = 1;
    int colorBase = 1, disableIndicator = 0;
    CSize iconSize, buttonSize;
    CString handler;
    PX_DWord(&docs, "BmpBar", bmpBar, 1);
    PX_Int(&docs, "ColorBase", colorBase, 1);
    PX_Int(&docs, "DisableIndicator", disableIndicator, 0);
    // These read defaults apply when the source lacks the value, so the output describes a
    // complete bar even for a sparse document.
    PX_Size(&docs, "IconSize", iconSize, CSize(76, 24));
    PX_Size(&docs, "ButtonSize", buttonSize, CSize(82, 32));
    PX_String(&docs, "ClassBarLayoutHandler", handler, "CTradeBarLayout");
    PX_DWord(&out, "BmpBar", bmpBar, 1);
    PX_Int(&out, "ColorBase", colorBase, 1);
    PX_Int(&out, "DisableIndicator", disableIndicator, 0);
    // Compact mode leaves out values equal to the default given, so the sizes are written against
    // 0,0: a size of 76,24 still reaches the output although it is the read default.
    PX_Size(&out, "IconSize", iconSize, CSize(0, 0));
    PX_Size(&out, "ButtonSize", buttonSize, CSize(0, 0));
    PX_String(&out, "ClassBarLayoutHandler", handler, "");
    // With no initial document, 0xFFFFFFFF turns into -1, the default of the write below.
    int init = static_cast<int>(initDoc);
    PX_Int(&out, "InitDoc", init, -1);
    return out.GetXML(FALSE);
}

CString CLayoutBuilder::GetMenuXML(const CString& strSource, DWORD dwMask)
{
    CXTPPropExchangeXMLNode src(TRUE, nullptr, "WQConfig");
    if (!OpenSource(src, strSource)) return CString();
    // The 2007 menu, when the document has one, is filtered item by item;
    // the classic one popup by popup in its three groups.
    bool menu2007 = src.IsSectionExists("TradeMenu2007");
    LPCTSTR name = menu2007 ? "TradeMenu2007" : "TradeMenu";
    CXTPPropExchangeXMLNode out(FALSE, nullptr, name);
    out.SetCompactMode(TRUE);
    CXTPPropExchangeSection menu(src.GetSection(name));
    CopyText(&menu, &out, "Trade Menu");
    if (menu2007) {
        FilterMenuItems(&menu, dwMask);
        // The filtered items become the output menu's own.
        IXMLDOMElementPtr target = out.GetSectionNode();
        // Appending a node takes it from its old parent, so the items leave the source tree, which
        // is discarded on return. Of the menu element's own attributes only "Text" is carried
        // over, by CopyText above.
        for (const IXMLDOMNodePtr& child : menu->GetSectionNode()->childNodes()) target->appendChild(child);
        return out.GetXML(FALSE);
    }
    for (LPCTSTR group : {"Trade", "Query", "Book"}) {
        // Without this test an absent group would still be asked for in the output node and given
        // its fallback text.
        if (!menu->IsSectionExists(group)) continue;
        CXTPPropExchangeSection in(menu->GetSection(group));
        CXTPPropExchangeSection outGroup(out.GetSection(group));
        CopyText(&in, &outGroup, group);
        // A popup is kept or dropped as a whole; the types of the items inside it are not looked
        // at.
        ForEachOfType(&in, "PopupMenu", dwMask, [&](CXTPPropExchange* popup) { outGroup->PutSection(popup); });
    }
    return out.GetXML(FALSE);
}

CString CLayoutBuilder::GetLayoutXML(DWORD dwMask, LPCTSTR lpszName)
{
    // The layout and the menu are both cut from document 0; a null name is passed on as the empty
    // text.
    return GetLayoutXML(NXGetTradeConfig(0, lpszName ? lpszName : ""), dwMask);
}

CString CLayoutBuilder::GetMenuXML(DWORD dwMask, LPCTSTR lpszName)
{
    return GetMenuXML(NXGetTradeConfig(0, lpszName ? lpszName : ""), dwMask);
}

CString CLayoutBuilder::GetLayoutXML(DWORD dwMask, UINT nResID, HMODULE hModule)
{
    CString source = ResourceText(nResID, hModule);
    return source.IsEmpty() ? CString() : GetLayoutXML(source, dwMask);
}

CString CLayoutBuilder::GetMenuXML(DWORD dwMask, UINT nResID, HMODULE hModule)
{
    CString source = ResourceText(nResID, hModule);
    return source.IsEmpty() ? CString() : GetMenuXML(source, dwMask);
}

// These three documents differ only in the number given to NXGetTradeConfig, and no mask is
// applied to them.
CString CLayoutBuilder::GetTradeBookXML(LPCTSTR lpszName) { return NXGetTradeConfig(2, lpszName ? lpszName : ""); }
CString CLayoutBuilder::GetTradeViewSetXML(LPCTSTR lpszName) { return NXGetTradeConfig(3, lpszName ? lpszName : ""); }
CString CLayoutBuilder::GetTradeTypeBarXML(LPCTSTR lpszName) { return NXGetTradeConfig(4, lpszName ? lpszName : ""); }

// ---- CVxtAppProp

CVxtAppProp::CVxtAppProp(BOOL bLoading)
    : CXTPPropExchangeXMLNode(bLoading, nullptr, "GroupDocs"), m_pMenu(new CXTPPropExchangeXMLNode(bLoading, nullptr, "TradeMenu"))
{
}

CVxtAppProp::~CVxtAppProp() { delete m_pMenu; }

int CVxtAppProp::InitAppData(DWORD dwLayoutType, LPCTSTR lpszName)
{
    CString name(lpszName ? lpszName : "");
    if (dwLayoutType == m_dwLayoutType && name == m_strName) return 1;
    if (!m_pMenu) return 0;
    CLayoutBuilder builder;
    CString layout = builder.GetLayoutXML(dwLayoutType, name);
    if (layout.IsEmpty() || !LoadFromString(layout) || !OnBeforeExchange()) return 0;
    SetCompactMode(TRUE);
    DWORD support = 0xFFFFFFFF;
    PX_DWord(this, "SupportTrade", support, 0xFFFFFFFF);
    m_dwSupportTrade = support;
    // The menu must follow the mask the layout was really filtered by: for a dwLayoutType of 1 and
    // a SupportTrade of 3, both use 3.
    DWORD menuMask = support != 0xFFFFFFFF ? support : dwLayoutType;
    CString menu = builder.GetMenuXML(menuMask, name);
    if (menu.IsEmpty()) return 0;
    // The node takes the name of the menu element the document holds.
    LPCTSTR section = menu.Find("<TradeMenu2007") == 0 ? "TradeMenu2007" : "TradeMenu";
    // The new menu is loaded completely before the old one is deleted, so a menu that does not
    // parse leaves m_pMenu as it was.
    auto* node = new CXTPPropExchangeXMLNode(m_pMenu->IsLoading(), nullptr, section);
    if (!node->LoadFromString(menu) || !node->OnBeforeExchange()) {
        delete node;
        return 0;
    }
    // A pointer obtained earlier from GetMenuProp is invalid from here on; callers must fetch it
    // again after a load.
    delete m_pMenu;
    m_pMenu = node;
    m_dwLayoutType = menuMask;
    m_strName = name;
    return 1;
}
