// The DOM documents, nodes, node lists and XPath selections of the system's XML
// component, over libxml2.
//
// Handles are small values with the component's look (`doc->selectSingleNode(...)`,
// `if (node)`); every node handle keeps the content it came from alive, so no
// node dangles after its document is gone or reloaded. Narrow texts in and out
// are Big5 (CString); libxml2 holds UTF-8 inside. Text given to loadXML is Big5
// whatever it declares; files are read in the encoding they declare (big5 and
// cp950 through the one Big5 converter; none declared means UTF-8). Parsing
// never touches the network and never loads a DTD or expands an entity of its
// own: only the five predefined entities and character references are decoded.
#pragma once

#include "win/String.h"

#include <cstdint>
#include <memory>
#include <vector>

struct _xmlNode;

namespace vx::xml {

struct DocContent;
struct DocBox;

// DOM node types, numbered as the component numbers them.
enum NodeType {
    NODE_INVALID = 0,
    NODE_ELEMENT = 1,
    NODE_ATTRIBUTE = 2,
    NODE_TEXT = 3,
    NODE_CDATA_SECTION = 4,
    NODE_ENTITY_REFERENCE = 5,
    NODE_PROCESSING_INSTRUCTION = 7,
    NODE_COMMENT = 8,
    NODE_DOCUMENT = 9,
};

// An attribute value as getAttribute gives it: present or absent, with checked
// conversions that report failure instead of throwing. Integers accept blanks
// around an optional sign and digits, or a decimal number rounded to the
// nearest integer (halves to even); an empty text or a value outside the
// target range fails and leaves out alone.
class XmlValue {
public:
    XmlValue() = default;
    explicit XmlValue(CString text) : m_present(true), m_text(std::move(text)) {}

    bool IsPresent() const { return m_present; }
    bool IsNull() const { return !m_present; }
    const CString& Text() const { return m_text; }  // empty when absent
    operator CString() const { return m_text; }

    bool ToInt16(int16_t& out) const;
    bool ToInt32(int32_t& out) const;
    bool ToUInt32(uint32_t& out) const;  // -2^31 .. 2^32-1; negatives wrap as a DWORD cast does
    bool ToDouble(double& out) const;    // the whole text must be a number

private:
    bool m_present = false;
    CString m_text;
};

class XmlNodeList;

// Any node: element, attribute, text, document... A default-constructed handle
// is null (false in a test); members of a null handle do nothing.
class XmlNode {
public:
    XmlNode() = default;
    XmlNode(std::shared_ptr<DocContent> doc, _xmlNode* node);

    explicit operator bool() const { return m_node != nullptr; }
    const XmlNode* operator->() const { return this; }
    bool operator==(const XmlNode& o) const { return m_node == o.m_node; }

    NodeType nodeType() const;
    CString nodeName() const;
    CString text() const;                      // all descendant text, joined
    CString xml(bool formatted = false) const;  // outer markup

    XmlNodeList childNodes() const;
    XmlNode firstChild() const;
    XmlNode nextSibling() const;
    XmlNode parentNode() const;
    XmlNodeList attributes() const;

    // XPath from this node (absolute paths start at the document). An invalid
    // expression selects nothing.
    XmlNode selectSingleNode(const char* xpath) const;
    XmlNodeList selectNodes(const char* xpath) const;

    // Appends child, which is moved when it belongs to the same content and
    // copied otherwise; gives the appended node.
    XmlNode appendChild(const XmlNode& child) const;
    // Unlinks child from this node; the removed node stays valid (detached)
    // until its content dies. Null when child is not a child of this node.
    XmlNode removeChild(const XmlNode& child) const;
    // A detached copy in the same content (deep: with its descendants).
    XmlNode cloneNode(bool deep) const;

    // Element members; on other nodes they read as absent and change nothing.
    XmlValue getAttribute(const char* name) const;
    // getAttribute for a caller that reads many attributes of one element,
    // mostly in document order (the columns of a view row): the search starts
    // after the attribute found last (`cursor`, null at first) and wraps, so
    // reading them all in order costs one pass rather than a scan each.
    XmlValue getAttributeFrom(const char* name, const void*& cursor) const;
    XmlNode getAttributeNode(const char* name) const;
    bool setAttribute(const char* name, const char* value) const;
    bool removeAttribute(const char* name) const;
    bool put_text(const char* value) const;  // replaces the children by one text

    _xmlNode* raw() const { return m_node; }
    const std::shared_ptr<DocContent>& content() const { return m_doc; }

protected:
    std::shared_ptr<DocContent> m_doc;
    _xmlNode* m_node = nullptr;
};

// An element handle: null when made from a node that is not an element.
class XmlElement : public XmlNode {
public:
    XmlElement() = default;
    XmlElement(const XmlNode& n);  // the component's query-interface assignment
    const XmlElement* operator->() const { return this; }
};

// A node list in document order.
class XmlNodeList {
public:
    XmlNodeList() = default;
    explicit XmlNodeList(std::vector<XmlNode> nodes) : m_nodes(std::move(nodes)) {}
    const XmlNodeList* operator->() const { return this; }
    explicit operator bool() const { return true; }
    long length() const { return static_cast<long>(m_nodes.size()); }
    XmlNode item(long i) const { return (i >= 0 && i < length()) ? m_nodes[static_cast<size_t>(i)] : XmlNode(); }
    auto begin() const { return m_nodes.begin(); }
    auto end() const { return m_nodes.end(); }

private:
    std::vector<XmlNode> m_nodes;
};

// A document. Create() gives an empty one; loadXML and load replace its content
// (a failed load leaves it empty). Copies of the handle share the document.
class XmlDocument {
public:
    XmlDocument() = default;
    static XmlDocument Create();
    explicit operator bool() const { return m_box != nullptr; }
    const XmlDocument* operator->() const { return this; }

    void put_validateOnParse(BOOL) const {}  // nothing is ever validated against a DTD
    void put_async(BOOL) const {}            // loads are always synchronous
    bool loadXML(const CString& big5Text) const;
    bool load(const CString& path) const;
    CString parseErrorReason() const;  // of the last failed load

    XmlElement documentElement() const;
    XmlElement createElement(const char* name) const;
    XmlNode appendChild(const XmlNode& child) const;  // a new root element
    XmlNode selectSingleNode(const char* xpath) const { return AsNode().selectSingleNode(xpath); }
    XmlNodeList selectNodes(const char* xpath) const { return AsNode().selectNodes(xpath); }
    XmlNodeList childNodes() const { return AsNode().childNodes(); }
    XmlNode firstChild() const { return AsNode().firstChild(); }
    CString text() const { return AsNode().text(); }
    CString xml() const;
    // Writes the document as Big5 with a big5 declaration, through a temporary
    // file renamed over the target.
    bool save(const CString& path) const;

    XmlNode AsNode() const;  // the document node of the current content

private:
    std::shared_ptr<DocBox> m_box;
};

// Inputs larger than this are refused unread.
constexpr size_t kMaxDocumentBytes = 64u << 20;

}  // namespace vx::xml

// The component's own names for the handles.
using IXMLDOMNodePtr = vx::xml::XmlNode;
using IXMLDOMElementPtr = vx::xml::XmlElement;
using IXMLDOMAttributePtr = vx::xml::XmlNode;
using IXMLDOMNodeListPtr = vx::xml::XmlNodeList;
using IXMLDOMDocumentPtr = vx::xml::XmlDocument;
using IXMLDOMDocument2Ptr = vx::xml::XmlDocument;
