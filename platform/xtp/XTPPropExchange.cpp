/*
 * Moves named values between program variables and an XML tree. A PX_ function hands its
 * converters to Exchange, which calls ReadValue or WriteValue on a node; the node first calls
 * OnBeforeExchange, which finds its element, or when storing makes it, and keeps it for later
 * calls. Child sections and enumerators copy the document and element handles, so they work on the
 * same tree as the node that made them. A missing section is still an object, one whose reads
 * fail, so callers get their defaults without testing for null.
 */
#include "xtp/XTPPropExchange.h"


#include <charconv>
#include <cstdlib>
#include <cstring>

namespace {

using vx::xml::XmlNode;

// The first child element of parent with that name, or null.
IXMLDOMElementPtr FindChildElement(const IXMLDOMNodePtr& parent, const char* name) {
    if (!parent || !name) return {};
    for (XmlNode c = parent.firstChild(); c; c = c.nextSibling()) {
        if (c.nodeType() == vx::xml::NODE_ELEMENT && c.nodeName() == name) return IXMLDOMElementPtr(c);
    }
    return {};
}

// The next sibling element of n with the same name, or null.
XmlNode NextNamed(const XmlNode& n, const CString& name) {
    for (XmlNode c = n.nextSibling(); c; c = c.nextSibling()) {
        if (c.nodeType() == vx::xml::NODE_ELEMENT && c.nodeName() == name) return c;
    }
    return {};
}

}  // namespace

// ---- the enumerator

class CXTPXMLNodeEnumerator : public CXTPPropExchangeEnumerator {
public:
    CXTPXMLNodeEnumerator(CXTPPropExchangeXMLNode* owner, LPCTSTR name)
        : m_bLoading(owner->IsLoading()), m_doc(owner->m_doc), m_element(owner->m_element), m_name(name) {}

    POSITION GetPosition(DWORD dwCount, BOOL bCompactMode) override {
        // The sections handed out take this mode, not the owner's. The declared default is TRUE,
        // so walking element-mode sections needs an explicit FALSE.
        m_bCompact = bCompactMode;
        if (!m_element) return nullptr;
        if (m_bLoading) {
            m_cur = FindChildElement(m_element, m_name);
            return m_cur ? reinterpret_cast<POSITION>(m_cur.raw()) : nullptr;
        }
        // Storing has no node to point at yet, so the enumerator's own address serves as a
        // non-null position. A count of 0 gives null.
        m_remaining = dwCount;
        return m_remaining ? reinterpret_cast<POSITION>(this) : nullptr;
    }

    CXTPPropExchange* GetNext(POSITION& pos) override {
        // A null position still yields an object, one without an element: its reads and writes
        // return FALSE, and the caller deletes it as usual.
        if (!pos || !m_element) {
            pos = nullptr;
            return new CXTPPropExchangeXMLNode(m_bLoading, m_doc, IXMLDOMElementPtr(), m_name, m_bCompact);
        }
        if (m_bLoading) {
            // pos is the node the enumerator handed out as next; it is kept
            // in m_cur, so the pointer itself is never dereferenced.
            XmlNode item = m_cur;
            // The following item is found before this one is handed out, because the caller may
            // unlink it with RemoveSection, and an unlinked node has no next sibling.
            m_cur = NextNamed(item, m_name);
            pos = m_cur ? reinterpret_cast<POSITION>(m_cur.raw()) : nullptr;
            return new CXTPPropExchangeXMLNode(TRUE, m_doc, IXMLDOMElementPtr(item), m_name, m_bCompact);
        }
        // Storing appends a new element each time, even beside existing ones of this name. With a
        // count of 3 the position turns null on the third call.
        IXMLDOMElementPtr e(m_element.appendChild(m_doc.createElement(m_name)));
        if (--m_remaining == 0) pos = nullptr;
        return new CXTPPropExchangeXMLNode(FALSE, m_doc, e, m_name, m_bCompact);
    }

private:
    BOOL m_bLoading;
    IXMLDOMDocumentPtr m_doc;
    IXMLDOMElementPtr m_element;
    CString m_name;
    BOOL m_bCompact = TRUE;
    XmlNode m_cur;
    DWORD m_remaining = 0;
};

// ---- the node

CXTPPropExchangeXMLNode::CXTPPropExchangeXMLNode(BOOL bLoading, const IXMLDOMNodePtr* pParent, LPCTSTR lpszSection)
    : CXTPPropExchange(bLoading), m_strSection(lpszSection ? lpszSection : "") {
    if (pParent && *pParent) m_parent = *pParent;
}

// m_bAbsent is worked out from the m_element member, so it must stay declared after it: members
// are initialised in declaration order, whatever the order written here.
CXTPPropExchangeXMLNode::CXTPPropExchangeXMLNode(BOOL bLoading, IXMLDOMDocumentPtr doc, IXMLDOMElementPtr element,
                                                 LPCTSTR lpszSection, BOOL bCompact)
    : CXTPPropExchange(bLoading),
      m_doc(std::move(doc)),
      m_element(std::move(element)),
      m_strSection(lpszSection ? lpszSection : ""),
      m_bCompact(bCompact),
      m_bAbsent(!m_element) {}

BOOL CXTPPropExchangeXMLNode::LoadFromString(const CString& strXml) {
    m_doc = IXMLDOMDocumentPtr::Create();
    return StartAtDocument(m_doc.loadXML(strXml));
}

BOOL CXTPPropExchangeXMLNode::LoadFromFile(const CString& strPath) {
    m_doc = IXMLDOMDocumentPtr::Create();
    return StartAtDocument(m_doc.load(strPath));
}

BOOL CXTPPropExchangeXMLNode::StartAtDocument(bool loaded) {
    // The cached element belongs to the former document, and OnBeforeExchange would return it at
    // once if it were kept.
    m_element = {};
    m_bAbsent = FALSE;
    if (!loaded) {
        // With no parent a loading node's lookup finds nothing, so after a failed load its PX_
        // calls return FALSE and apply their defaults.
        m_parent = {};
        return FALSE;
    }
    m_parent = m_doc.AsNode();
    return TRUE;
}

BOOL CXTPPropExchangeXMLNode::SaveToFile(const CString& strPath) {
    // OnBeforeExchange has to come first, since a storing node that has written nothing gets its
    // document and root there. The whole document is saved, even when this node is a nested
    // section.
    if (!OnBeforeExchange() || !m_doc) return FALSE;
    return m_doc.save(strPath) ? TRUE : FALSE;
}

BOOL CXTPPropExchangeXMLNode::OnBeforeExchange() {
    if (m_element) return TRUE;
    // An absent section has no parent set, so without this test a storing one would go on to find
    // or make an element of its name at the top of the document.
    if (m_bAbsent || m_strSection.IsEmpty()) return FALSE;
    if (IsLoading()) {
        m_element = FindChildElement(m_parent, m_strSection);
        return m_element ? TRUE : FALSE;
    }
    if (!m_parent) {
        if (!m_doc) m_doc = IXMLDOMDocumentPtr::Create();
        m_parent = m_doc.AsNode();
    }
    m_element = FindChildElement(m_parent, m_strSection);
    if (!m_element) {
        if (!m_doc) return FALSE;  // a parent of a document this node does not know
        IXMLDOMElementPtr e = m_doc.createElement(m_strSection);
        m_element = IXMLDOMElementPtr(m_parent.appendChild(e));
    }
    return m_element ? TRUE : FALSE;
}

CXTPPropExchange* CXTPPropExchangeXMLNode::GetSection(LPCTSTR pszSection) {
    IXMLDOMElementPtr child;
    if (pszSection && *pszSection && OnBeforeExchange()) {
        child = FindChildElement(m_element, pszSection);
        // Storing makes the element at once, even if no value follows. Asking twice for one name
        // gives the same element; repeated sections come from an enumerator or PutSection.
        if (!child && IsStoring()) child = IXMLDOMElementPtr(m_element.appendChild(m_doc.createElement(pszSection)));
    }
    return new CXTPPropExchangeXMLNode(IsLoading(), m_doc, child, pszSection, m_bCompact);
}

BOOL CXTPPropExchangeXMLNode::IsSectionExists(LPCTSTR pszSection) {
    if (!pszSection || !OnBeforeExchange()) return FALSE;
    return FindChildElement(m_element, pszSection) ? TRUE : FALSE;
}

CXTPPropExchangeEnumerator* CXTPPropExchangeXMLNode::GetEnumerator(LPCTSTR pszSection) {
    // The result is not needed: with no element the enumerator's GetPosition returns null. The
    // call must precede the constructor, which copies m_element.
    OnBeforeExchange();
    return new CXTPXMLNodeEnumerator(this, pszSection ? pszSection : "");
}

BOOL CXTPPropExchangeXMLNode::PutSection(CXTPPropExchange* pSource) {
    if (!pSource || !OnBeforeExchange()) return FALSE;
    IXMLDOMElementPtr src = pSource->GetSectionNode();
    if (!src) return FALSE;
    // A copy first, so that a section of this same document is copied, not moved.
    XmlNode copy = src.cloneNode(true);
    // The copy keeps the source's element name and is added after the existing children, so
    // putting the same section twice gives two. If cloning yields nothing, the source element
    // itself is moved here.
    return m_element.appendChild(copy ? copy : XmlNode(src)) ? TRUE : FALSE;
}

BOOL CXTPPropExchangeXMLNode::RemoveSection(CXTPPropExchange* pChild) {
    if (!pChild || !OnBeforeExchange()) return FALSE;
    IXMLDOMElementPtr e = pChild->GetSectionNode();
    if (!e) return FALSE;
    return m_element.removeChild(e) ? TRUE : FALSE;
}

CString CXTPPropExchangeXMLNode::GetXML(BOOL bFormatted) {
    if (!OnBeforeExchange()) return CString();
    return m_element.xml(bFormatted != FALSE);
}

IXMLDOMElementPtr CXTPPropExchangeXMLNode::GetSectionNode() {
    OnBeforeExchange();
    return m_element;
}

BOOL CXTPPropExchangeXMLNode::ReadValue(LPCTSTR pszName, CString& value) {
    if (!pszName || !OnBeforeExchange()) return FALSE;
    // The mode must match the one used for storing: a Width of 120 is an attribute in compact mode
    // and a child element otherwise, and the wrong mode finds it absent.
    if (m_bCompact) {
        vx::xml::XmlValue v = m_element.getAttribute(pszName);
        if (!v.IsPresent()) return FALSE;
        value = v.Text();
        return TRUE;
    }
    IXMLDOMElementPtr e = FindChildElement(m_element, pszName);
    if (!e) return FALSE;
    value = e.text();
    return TRUE;
}

BOOL CXTPPropExchangeXMLNode::WriteValue(LPCTSTR pszName, const CString& value) {
    if (!pszName || !*pszName || !OnBeforeExchange()) return FALSE;
    if (m_bCompact) return m_element.setAttribute(pszName, value) ? TRUE : FALSE;
    // Reusing the child keeps one element per value when storing twice. A value named like a
    // section would write into that section's element.
    IXMLDOMElementPtr e = FindChildElement(m_element, pszName);
    if (!e) e = IXMLDOMElementPtr(m_element.appendChild(m_doc.createElement(pszName)));
    return e && e.put_text(value) ? TRUE : FALSE;
}

CRuntimeClass* CXTPPropExchange::FindRuntimeClass(LPCSTR lpszClassName) {
    return lpszClassName ? CRuntimeClass::FromName(lpszClassName) : nullptr;
}

// ---- PX_ functions

namespace {

template <class T, class Parse, class Print>
BOOL Exchange(CXTPPropExchange* pPX, LPCTSTR name, T& value, const T* def, Parse parse, Print print) {
    if (!pPX) return FALSE;
    if (pPX->IsStoring()) return pPX->WriteValue(name, print(value));
    CString text;
    // Parsing goes into a temporary, so text that fails halfway cannot leave value half changed.
    // With "abc" for an int and a default of 5, value becomes 5 and the result is FALSE.
    T loaded{};
    if (pPX->ReadValue(name, text) && parse(vx::xml::XmlValue(text), loaded)) {
        value = loaded;
        return TRUE;
    }
    if (def) value = *def;
    return FALSE;
}

// long long holds the full range of both int and DWORD, so 4294967295 is not written as -1.
CString Num(long long v) { return CString(std::to_string(v)); }

// to_chars writes the shortest text that reads back as the same double, whatever the locale. That
// takes at most 24 characters, so the buffer cannot run out.
CString Dbl(double d) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d);
    return CString(std::string(buf, r.ptr));
}

// Up to n integers separated by commas and/or blanks; all n must be there.
bool Ints(const vx::xml::XmlValue& v, int n, LONG* out) {
    const char* s = v.Text().GetString();
    for (int i = 0; i < n; ++i) {
        while (*s == ' ' || *s == ',' || *s == '\t') ++s;
        char* end = nullptr;
        long long x = std::strtoll(s, &end, 10);
        // No digits leaves end at s, as in "10, x". strtoll clamps numbers too large for 64 bits
        // to its limits, so the range test rejects those as well.
        if (end == s || x < INT32_MIN || x > INT32_MAX) return false;
        out[i] = static_cast<LONG>(x);
        s = end;
    }
    while (*s == ' ' || *s == '\t') ++s;
    // Only blanks may follow the last number: for n = 2, "10, 20 " passes, while "10, 20, 30" and
    // "10, 20," fail.
    return *s == '\0';
}

auto ParseI32 = [](const vx::xml::XmlValue& v, auto& out) {
    int32_t x = 0;
    if (!v.ToInt32(x)) return false;
    out = x;
    return true;
};

}  // namespace

BOOL PX_String(CXTPPropExchange* pPX, LPCTSTR name, CString& value) {
    return Exchange<CString>(pPX, name, value, nullptr,
                             [](const vx::xml::XmlValue& v, CString& o) { o = v.Text(); return true; },
                             [](const CString& s) { return s; });
}
BOOL PX_String(CXTPPropExchange* pPX, LPCTSTR name, CString& value, LPCTSTR def) {
    // A null default counts as an empty string, so an absent value clears the variable here, while
    // the overload without a default keeps it.
    CString d(def ? def : "");
    return Exchange<CString>(pPX, name, value, &d,
                             [](const vx::xml::XmlValue& v, CString& o) { o = v.Text(); return true; },
                             [](const CString& s) { return s; });
}

#define VX_PX_INT(Fn, T, parse)                                                             \
    BOOL Fn(CXTPPropExchange* pPX, LPCTSTR name, T& value) {                                \
        return Exchange<T>(pPX, name, value, nullptr, parse, [](T x) { return Num(x); });  \
    }                                                                                       \
    BOOL Fn(CXTPPropExchange* pPX, LPCTSTR name, T& value, T def) {                         \
        return Exchange<T>(pPX, name, value, &def, parse, [](T x) { return Num(x); });     \
    }

VX_PX_INT(PX_Int, int, ParseI32)
VX_PX_INT(PX_Long, LONG, ParseI32)
VX_PX_INT(PX_DWord, DWORD, ([](const vx::xml::XmlValue& v, DWORD& o) { return v.ToUInt32(o); }))
VX_PX_INT(PX_Short, short, ([](const vx::xml::XmlValue& v, short& o) {
              int16_t x = 0;
              if (!v.ToInt16(x)) return false;
              o = x;
              return true;
          }))
#undef VX_PX_INT

namespace {
bool ParseBool(const vx::xml::XmlValue& v, BOOL& o) {
    CString t = v.Text();
    t.Trim();
    if (t.CompareNoCase("true") == 0) return o = TRUE, true;
    if (t.CompareNoCase("false") == 0) return o = FALSE, true;
    // Text other than the two words must be an integer, and anything non-zero counts: 2 gives
    // TRUE. PrintBool's 1 and 0 come back this way.
    int32_t x = 0;
    if (!v.ToInt32(x)) return false;
    o = x ? TRUE : FALSE;
    return true;
}
CString PrintBool(BOOL b) { return CString(b ? "1" : "0"); }
bool ParseDouble(const vx::xml::XmlValue& v, double& o) { return v.ToDouble(o); }
bool ParseFloat(const vx::xml::XmlValue& v, float& o) {
    double d = 0;
    if (!v.ToDouble(d)) return false;
    o = static_cast<float>(d);
    return true;
}
// Going through Dbl would widen the value first, and 0.1f would print as 0.10000000149011612
// instead of 0.1.
CString PrintFloat(float f) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, f);
    return CString(std::string(buf, r.ptr));
}
bool ParseRect(const vx::xml::XmlValue& v, CRect& o) {
    LONG n[4];
    // All four must parse before o is set. "10, 20, 110, 70" gives a rectangle 100 wide and 50
    // high.
    if (!Ints(v, 4, n)) return false;
    o = CRect(n[0], n[1], n[2], n[3]);
    return true;
}
CString PrintRect(const CRect& r) {
    CString s;
    s.Format("%d, %d, %d, %d", r.left, r.top, r.right, r.bottom);
    return s;
}
bool ParseSize(const vx::xml::XmlValue& v, CSize& o) {
    LONG n[2];
    if (!Ints(v, 2, n)) return false;
    o = CSize(n[0], n[1]);
    return true;
}
CString PrintSize(const CSize& z) {
    CString s;
    s.Format("%d, %d", z.cx, z.cy);
    return s;
}
bool ParsePoint(const vx::xml::XmlValue& v, CPoint& o) {
    LONG n[2];
    if (!Ints(v, 2, n)) return false;
    o = CPoint(n[0], n[1]);
    return true;
}
CString PrintPoint(const CPoint& p) {
    CString s;
    s.Format("%d, %d", p.x, p.y);
    return s;
}
}  // namespace

// Each pair below shares one parser and one printer, which must stay inverse so that a stored
// value loads unchanged.
BOOL PX_Bool(CXTPPropExchange* pPX, LPCTSTR name, BOOL& value) { return Exchange<BOOL>(pPX, name, value, nullptr, ParseBool, PrintBool); }
BOOL PX_Bool(CXTPPropExchange* pPX, LPCTSTR name, BOOL& value, BOOL def) { return Exchange<BOOL>(pPX, name, value, &def, ParseBool, PrintBool); }
BOOL PX_Double(CXTPPropExchange* pPX, LPCTSTR name, double& value) { return Exchange<double>(pPX, name, value, nullptr, ParseDouble, Dbl); }
BOOL PX_Double(CXTPPropExchange* pPX, LPCTSTR name, double& value, double def) { return Exchange<double>(pPX, name, value, &def, ParseDouble, Dbl); }
BOOL PX_Float(CXTPPropExchange* pPX, LPCTSTR name, float& value) { return Exchange<float>(pPX, name, value, nullptr, ParseFloat, PrintFloat); }
BOOL PX_Float(CXTPPropExchange* pPX, LPCTSTR name, float& value, float def) { return Exchange<float>(pPX, name, value, &def, ParseFloat, PrintFloat); }
BOOL PX_Rect(CXTPPropExchange* pPX, LPCTSTR name, CRect& value) { return Exchange<CRect>(pPX, name, value, nullptr, ParseRect, PrintRect); }
BOOL PX_Rect(CXTPPropExchange* pPX, LPCTSTR name, CRect& value, const CRect& def) { return Exchange<CRect>(pPX, name, value, &def, ParseRect, PrintRect); }
BOOL PX_Size(CXTPPropExchange* pPX, LPCTSTR name, CSize& value) { return Exchange<CSize>(pPX, name, value, nullptr, ParseSize, PrintSize); }
BOOL PX_Size(CXTPPropExchange* pPX, LPCTSTR name, CSize& value, const CSize& def) { return Exchange<CSize>(pPX, name, value, &def, ParseSize, PrintSize); }
BOOL PX_Point(CXTPPropExchange* pPX, LPCTSTR name, CPoint& value) { return Exchange<CPoint>(pPX, name, value, nullptr, ParsePoint, PrintPoint); }
BOOL PX_Point(CXTPPropExchange* pPX, LPCTSTR name, CPoint& value, const CPoint& def) { return Exchange<CPoint>(pPX, name, value, &def, ParsePoint, PrintPoint); }
