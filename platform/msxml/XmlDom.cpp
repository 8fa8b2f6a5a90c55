#include "msxml/XmlDom.h"

#include "msxml/XmlFile.h"
#include "msxml/XmlText.h"

#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/tree.h>
#include <libxml/xpath.h>
#include <libxml/xpathInternals.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <mutex>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace vx::xml {

// One parsed content: the libxml2 document and the nodes unlinked from it,
// which live until the content dies so that handles to them stay valid.
struct DocContent {
    xmlDocPtr doc = nullptr;
    std::unordered_set<xmlNodePtr> detached;

    ~DocContent() {
        // Free only the roots of detached subtrees (their descendants go with
        // them); collect them first, since freeing one frees others in the set.
        std::vector<xmlNodePtr> roots;
        for (xmlNodePtr n : detached) {
            if (n->parent == nullptr) roots.push_back(n);
        }
        for (xmlNodePtr n : roots) xmlFreeNode(n);
        if (doc) xmlFreeDoc(doc);
    }
};

// What a document handle shares: the current content and the last load error.
struct DocBox {
    std::shared_ptr<DocContent> content;
    std::string error;
};

namespace {

void InitLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

// Big5 and UTF-8 agree on ASCII, which nearly every name and most values are:
// those skip the converter (and its set-up per call), and the conversions
// below only run on texts that hold a multibyte character.
bool IsAscii(std::string_view s) {
    const char* p = s.data();
    size_t n = s.size();
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t w;
        std::memcpy(&w, p, 8);
        if (w & 0x8080808080808080ull) return false;
    }
    for (; n > 0; ++p, --n) {
        if (static_cast<unsigned char>(*p) >= 0x80) return false;
    }
    return true;
}

// Big5 text as UTF-8, the ASCII stretches copied as they are and only runs
// of characters code page 950 maps handed to the converter. Every other byte
// above 0x7F (one that starts no character, a lead byte without its trail, a
// pair left unmapped) becomes its byte character (kByteCharBase), so that the
// text converts back to the very bytes it was. A value the module writes
// (bKeepBytes) does so for the pairs whose character converts back to another
// pair too; what is read from a file or a reply keeps the characters it names.
std::string Big5ToUtf8(std::string_view big5, bool bKeepBytes = false) {
    std::string out;
    out.reserve(big5.size() + big5.size() / 2);
    size_t i = 0;
    const size_t n = big5.size();
    auto at = [&big5](size_t k) { return static_cast<unsigned char>(big5[k]); };
    auto isText = bKeepBytes ? big5::IsRoundTripPair : big5::IsMappedPair;
    auto byteChar = [&out](unsigned char byte) {
        const unsigned cp = kByteCharBase + byte;
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    };
    while (i < n) {
        size_t ascii = i;
        while (ascii < n && at(ascii) < 0x80) ++ascii;
        out.append(big5.data() + i, ascii - i);
        if (ascii == n) break;
        size_t end = ascii;
        while (end + 1 < n && isText(at(end), at(end + 1))) end += 2;
        if (end > ascii) {
            out += big5::ToUtf8(big5.substr(ascii, end - ascii));
        } else if (bKeepBytes && end + 1 < n && big5::IsMappedPair(at(end), at(end + 1))) {
            // A pair that shares its character goes as its two bytes, whole.
            byteChar(at(end++));
            byteChar(at(end++));
        } else {
            byteChar(at(end++));
        }
        i = end;
    }
    return out;
}

// UTF-8 as Big5, byte characters back to their bytes; in markup (what the
// layer writes) as their character references, which load again where a raw
// control byte would not.
std::string Utf8ToBig5(std::string_view utf8, bool markup = false) {
    // U+10FE00..U+10FEFF: F4 8F B8..BB 80..BF.
    size_t p = utf8.find("\xF4\x8F");
    if (p == std::string_view::npos) return big5::FromUtf8(utf8);
    std::string out;
    size_t from = 0;
    auto at = [&utf8](size_t k) { return static_cast<unsigned char>(utf8[k]); };
    for (; p != std::string_view::npos; p = utf8.find("\xF4\x8F", p + 1)) {
        if (p + 3 >= utf8.size() || at(p + 2) < 0xB8 || at(p + 2) > 0xBB || (at(p + 3) & 0xC0) != 0x80) continue;
        out += big5::FromUtf8(utf8.substr(from, p - from));
        const auto byte = static_cast<unsigned char>(((at(p + 2) - 0xB8) << 6) | (at(p + 3) & 0x3F));
        if (markup) {
            char ref[16];
            std::snprintf(ref, sizeof ref, "&#x%X;", kByteCharBase + byte);
            out += ref;
        } else {
            out += static_cast<char>(byte);
        }
        from = p + 4;
        p += 3;
    }
    out += big5::FromUtf8(utf8.substr(from));
    return out;
}

// A Big5 argument as the UTF-8 libxml2 wants, held for one call. A value
// (bValue) keeps every byte it holds; a name or an expression keeps the
// characters its pairs name.
class Utf8 {
public:
    explicit Utf8(const char* big5, bool bValue = false) : m_p(big5 ? big5 : "") {
        std::string_view v(m_p);
        if (!IsAscii(v)) {
            m_conv = Big5ToUtf8(v, bValue);
            m_p = m_conv.c_str();
        }
    }
    Utf8(const Utf8&) = delete;
    Utf8& operator=(const Utf8&) = delete;
    const xmlChar* x() const { return reinterpret_cast<const xmlChar*>(m_p); }

private:
    const char* m_p;
    std::string m_conv;
};

// A value with the characters XML 1.0 does not allow left out (the C0 control
// characters other than tab, line feed and carriage return; in UTF-8 their
// bytes are never part of a longer character): libxml2 would write them as
// character references that no parser reads back.
class XmlChars {
public:
    explicit XmlChars(const xmlChar* utf8) : m_p(utf8) {
        const unsigned char* p = utf8;
        while (*p && (*p >= 0x20 || *p == '\t' || *p == '\n' || *p == '\r')) ++p;
        if (!*p) return;
        for (p = utf8; *p; ++p)
            if (*p >= 0x20 || *p == '\t' || *p == '\n' || *p == '\r') m_clean += static_cast<char>(*p);
        m_p = reinterpret_cast<const xmlChar*>(m_clean.c_str());
    }
    const xmlChar* x() const { return m_p; }

private:
    const xmlChar* m_p;
    std::string m_clean;
};

bool IsXmlName(const xmlChar* utf8) { return xmlValidateName(utf8, 0) == 0; }

// The attribute of that (UTF-8) name, as xmlHasProp finds it: the element's
// own first; only a document with an internal DTD subset can add a declared
// default.
xmlAttrPtr FindAttribute(xmlNodePtr node, const xmlChar* name) {
    for (xmlAttrPtr a = node->properties; a; a = a->next) {
        if (a->name && a->name[0] == name[0] &&
            std::strcmp(reinterpret_cast<const char*>(a->name), reinterpret_cast<const char*>(name)) == 0)
            return a;
    }
    if (node->doc && node->doc->intSubset) return xmlHasProp(node, name);
    return nullptr;
}

// UTF-8 from libxml2 as Big5.
CString B(std::string_view utf8) { return IsAscii(utf8) ? CString(utf8) : CString(Utf8ToBig5(utf8)); }
CString B(const xmlChar* utf8) { return utf8 ? B(std::string_view(reinterpret_cast<const char*>(utf8))) : CString(); }

// The content is UTF-8 whatever the source declared, so that serialising
// writes characters, not character references.
void MarkUtf8(xmlDocPtr doc) {
    if (!doc) return;
    if (doc->encoding) xmlFree(const_cast<xmlChar*>(doc->encoding));
    doc->encoding = xmlStrdup(BAD_CAST "UTF-8");
}

std::shared_ptr<DocContent> NewContent() {
    auto c = std::make_shared<DocContent>();
    c->doc = xmlNewDoc(BAD_CAST "1.0");
    MarkUtf8(c->doc);
    return c;
}

// Entities: only the predefined five; declarations are dropped unread.
xmlEntityPtr OnlyPredefined(void*, const xmlChar* name) { return xmlGetPredefinedEntity(name); }
xmlEntityPtr NoParameterEntity(void*, const xmlChar*) { return nullptr; }
void IgnoreEntityDecl(void*, const xmlChar*, int, const xmlChar*, const xmlChar*, xmlChar*) {}
void KeepError(void* user, xmlErrorPtr err) {
    auto* ctxt = static_cast<xmlParserCtxtPtr>(user);
    auto* out = static_cast<std::string*>(ctxt->_private);
    if (out && err && err->level >= XML_ERR_ERROR && out->empty() && err->message) {
        *out = err->message;
        while (!out->empty() && (out->back() == '\n' || out->back() == '\r')) out->pop_back();
        *out += " (line " + std::to_string(err->line) + ")";
    }
}
void SilentXPathError(void*, xmlErrorPtr) {}

// The evaluation context of a selection: one per thread, set up once (setting
// one up costs more than most selections) and pointed at the document and
// node of each selection afresh. It keeps no node between selections (its
// cache holds only emptied results).
xmlXPathContextPtr SelectionContext(xmlDocPtr doc, xmlNodePtr node) {
    struct Holder {
        xmlXPathContextPtr ctx = nullptr;
        ~Holder() {
            if (ctx) xmlXPathFreeContext(ctx);
        }
    };
    thread_local Holder h;
    if (!h.ctx) {
        h.ctx = xmlXPathNewContext(nullptr);
        if (!h.ctx) return nullptr;
        h.ctx->error = SilentXPathError;
    }
    h.ctx->doc = doc;
    h.ctx->node = node;
    h.ctx->contextSize = -1;
    h.ctx->proximityPosition = -1;
    return h.ctx;
}

// Parses utf8 (forced: the declared encoding is ignored) or raw bytes in the
// encoding they declare.
xmlDocPtr Parse(std::string_view bytes, bool forceUtf8, std::string& error) {
    InitLibrary();
    error.clear();
    if (bytes.size() > kMaxDocumentBytes || bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
        error = "document too large";
        return nullptr;
    }
    xmlParserCtxtPtr ctxt = xmlCreateMemoryParserCtxt(bytes.data(), static_cast<int>(bytes.size()));
    if (!ctxt) {
        error = "cannot parse";
        return nullptr;
    }
    int options = XML_PARSE_NONET | XML_PARSE_NOBLANKS | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    if (forceUtf8) options |= XML_PARSE_IGNORE_ENC;
    xmlCtxtUseOptions(ctxt, options);
    ctxt->_private = &error;
    ctxt->sax->serror = KeepError;
    ctxt->sax->getEntity = OnlyPredefined;
    ctxt->sax->getParameterEntity = NoParameterEntity;
    ctxt->sax->entityDecl = IgnoreEntityDecl;
    ctxt->sax->externalSubset = nullptr;
    ctxt->sax->resolveEntity = nullptr;
    ctxt->replaceEntities = 0;
    ctxt->loadsubset = 0;
    ctxt->validate = 0;
    if (forceUtf8) xmlSwitchEncoding(ctxt, XML_CHAR_ENCODING_UTF8);
    xmlParseDocument(ctxt);
    xmlDocPtr doc = ctxt->myDoc;
    bool ok = ctxt->wellFormed && doc && xmlDocGetRootElement(doc);
    ctxt->myDoc = nullptr;
    xmlFreeParserCtxt(ctxt);
    if (!ok) {
        if (doc) xmlFreeDoc(doc);
        if (error.empty()) error = "no document element";
        return nullptr;
    }
    MarkUtf8(doc);
    return doc;
}

bool IsBig5Name(std::string enc) {
    for (char& c : enc) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return enc == "big5" || enc == "cp950" || enc == "ms950" || enc == "windows-950" || enc == "x-big5" ||
           enc == "big5-hkscs" || enc == "csbig5";
}

// The encoding named in the XML declaration at the start of bytes, or empty.
std::string DeclaredEncoding(std::string_view bytes) {
    if (bytes.substr(0, 5) != "<?xml") return {};
    size_t end = bytes.find("?>");
    if (end == std::string_view::npos || end > 512) return {};
    std::string_view decl = bytes.substr(0, end);
    size_t at = decl.find("encoding");
    if (at == std::string_view::npos) return {};
    size_t q = decl.find_first_of("'\"", at);
    if (q == std::string_view::npos) return {};
    size_t q2 = decl.find(decl[q], q + 1);
    if (q2 == std::string_view::npos) return {};
    return std::string(decl.substr(q + 1, q2 - q - 1));
}

bool StrictLong(const CString& text, long long& out) {
    const char* s = text.GetString();
    while (*s == ' ' || *s == '\t' || *s == '\r' || *s == '\n') ++s;
    if (!*s) return false;
    char* end = nullptr;
    errno = 0;
    long long v = std::strtoll(s, &end, 10);
    bool ok = end != s && errno == 0;
    while (ok && (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n')) ++end;
    if (ok && *end == '\0') {
        out = v;
        return true;
    }
    double d = 0;
    if (!XmlValue(text).ToDouble(d) || !std::isfinite(d) || std::fabs(d) > 9.0e18) return false;
    out = static_cast<long long>(std::nearbyint(d));
    return true;
}

std::string Dump(xmlDocPtr doc, xmlNodePtr node, bool formatted) {
    xmlBufferPtr buf = xmlBufferCreate();
    if (!buf) return {};
    xmlNodeDump(buf, doc, node, 0, formatted ? 1 : 0);
    std::string out(reinterpret_cast<const char*>(xmlBufferContent(buf)), static_cast<size_t>(xmlBufferLength(buf)));
    xmlBufferFree(buf);
    return out;
}

}  // namespace

// ---- XmlValue

bool XmlValue::ToDouble(double& out) const {
    if (!m_present) return false;
    const char* s = m_text.GetString();
    while (*s == ' ' || *s == '\t' || *s == '\r' || *s == '\n') ++s;
    if (!*s) return false;
    char* end = nullptr;
    double v = std::strtod(s, &end);
    if (end == s) return false;
    while (*end == ' ' || *end == '\t' || *end == '\r' || *end == '\n') ++end;
    if (*end != '\0') return false;
    out = v;
    return true;
}

bool XmlValue::ToInt16(int16_t& out) const {
    long long v = 0;
    if (!m_present || !StrictLong(m_text, v) || v < -32768 || v > 32767) return false;
    out = static_cast<int16_t>(v);
    return true;
}

bool XmlValue::ToInt32(int32_t& out) const {
    long long v = 0;
    if (!m_present || !StrictLong(m_text, v) || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int32_t>(v);
    return true;
}

bool XmlValue::ToUInt32(uint32_t& out) const {
    long long v = 0;
    if (!m_present || !StrictLong(m_text, v) || v < INT32_MIN || v > static_cast<long long>(UINT32_MAX)) return false;
    out = static_cast<uint32_t>(v);
    return true;
}

// ---- XmlNode

XmlNode::XmlNode(std::shared_ptr<DocContent> doc, _xmlNode* node) : m_doc(std::move(doc)), m_node(node) {
    if (!m_node) m_doc.reset();
}

NodeType XmlNode::nodeType() const {
    if (!m_node) return NODE_INVALID;
    switch (m_node->type) {
    case XML_ELEMENT_NODE: return NODE_ELEMENT;
    case XML_ATTRIBUTE_NODE: return NODE_ATTRIBUTE;
    case XML_TEXT_NODE: return NODE_TEXT;
    case XML_CDATA_SECTION_NODE: return NODE_CDATA_SECTION;
    case XML_ENTITY_REF_NODE: return NODE_ENTITY_REFERENCE;
    case XML_PI_NODE: return NODE_PROCESSING_INSTRUCTION;
    case XML_COMMENT_NODE: return NODE_COMMENT;
    case XML_DOCUMENT_NODE: return NODE_DOCUMENT;
    default: return NODE_INVALID;
    }
}

CString XmlNode::nodeName() const {
    if (!m_node) return CString();
    switch (m_node->type) {
    case XML_TEXT_NODE: return CString("#text");
    case XML_CDATA_SECTION_NODE: return CString("#cdata-section");
    case XML_COMMENT_NODE: return CString("#comment");
    case XML_DOCUMENT_NODE: return CString("#document");
    default: return B(m_node->name);
    }
}

CString XmlNode::text() const {
    if (!m_node) return CString();
    xmlChar* c = xmlNodeGetContent(m_node);
    CString out = B(c);
    xmlFree(c);
    return out;
}

CString XmlNode::xml(bool formatted) const {
    if (!m_node) return CString();
    if (m_node->type == XML_DOCUMENT_NODE) {
        std::string out;
        for (xmlNodePtr c = m_node->children; c; c = c->next) {
            if (c->type == XML_DTD_NODE) continue;
            out += Dump(m_doc->doc, c, formatted);
            out += "\r\n";
        }
        return IsAscii(out) ? CString(std::move(out)) : CString(Utf8ToBig5(out, true));
    }
    std::string out = Dump(m_doc->doc, m_node, formatted);
    return IsAscii(out) ? CString(std::move(out)) : CString(Utf8ToBig5(out, true));
}

XmlNodeList XmlNode::childNodes() const {
    std::vector<XmlNode> out;
    if (m_node && m_node->type != XML_ATTRIBUTE_NODE) {
        for (xmlNodePtr c = m_node->children; c; c = c->next) {
            if (c->type == XML_DTD_NODE) continue;
            out.emplace_back(m_doc, c);
        }
    }
    return XmlNodeList(std::move(out));
}

XmlNode XmlNode::firstChild() const {
    if (!m_node || m_node->type == XML_ATTRIBUTE_NODE) return {};
    xmlNodePtr c = m_node->children;
    while (c && c->type == XML_DTD_NODE) c = c->next;
    return XmlNode(m_doc, c);
}

XmlNode XmlNode::nextSibling() const {
    if (!m_node || m_node->type == XML_ATTRIBUTE_NODE) return {};
    xmlNodePtr c = m_node->next;
    while (c && c->type == XML_DTD_NODE) c = c->next;
    return XmlNode(m_doc, c);
}

XmlNode XmlNode::parentNode() const {
    if (!m_node || m_node->type == XML_ATTRIBUTE_NODE) return {};
    return XmlNode(m_doc, m_node->parent);
}

XmlNodeList XmlNode::attributes() const {
    std::vector<XmlNode> out;
    if (m_node && m_node->type == XML_ELEMENT_NODE) {
        for (xmlAttrPtr a = m_node->properties; a; a = a->next) out.emplace_back(m_doc, reinterpret_cast<xmlNodePtr>(a));
    }
    return XmlNodeList(std::move(out));
}

namespace {

// A path of plain element names, "/Result/DealType/Item" or "Item" (the
// module's settings and answers ask for nothing else by the dozen), walked
// directly: the elements of no namespace named so at each step, in document
// order, as XPath selects them. False for any other path, which goes to
// XPath.
bool SelectPlainPath(xmlDocPtr doc, xmlNodePtr from, std::string_view path, std::vector<xmlNodePtr>& out) {
    const bool absolute = !path.empty() && path[0] == '/';
    if (absolute) path.remove_prefix(1);
    if (path.empty()) return false;
    std::vector<std::string_view> steps;
    for (size_t at = 0; at <= path.size();) {
        const size_t slash = std::min(path.find('/', at), path.size());
        const std::string_view step = path.substr(at, slash - at);
        if (step.empty()) return false;
        auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
        if (!letter(step[0])) return false;
        for (char c : step) {
            if (!(letter(c) || (c >= '0' && c <= '9') || c == '-' || c == '.')) return false;
        }
        steps.push_back(step);
        at = slash + 1;
    }
    std::vector<xmlNodePtr> level{absolute ? reinterpret_cast<xmlNodePtr>(doc) : from};
    for (const std::string_view step : steps) {
        std::vector<xmlNodePtr> next;
        for (xmlNodePtr parent : level) {
            if (!parent || (parent->type != XML_ELEMENT_NODE && parent->type != XML_DOCUMENT_NODE)) continue;
            for (xmlNodePtr c = parent->children; c; c = c->next) {
                if (c->type == XML_ELEMENT_NODE && !c->ns && c->name &&
                    step == reinterpret_cast<const char*>(c->name))
                    next.push_back(c);
            }
        }
        level.swap(next);
        if (level.empty()) break;
    }
    out = std::move(level);
    return true;
}

}  // namespace

XmlNodeList XmlNode::selectNodes(const char* xpath) const {
    std::vector<XmlNode> out;
    if (!m_node || !xpath) return XmlNodeList();
    std::vector<xmlNodePtr> plain;
    if (m_doc && m_doc->doc && SelectPlainPath(m_doc->doc, m_node, xpath, plain)) {
        out.reserve(plain.size());
        for (xmlNodePtr n : plain) out.emplace_back(m_doc, n);
        return XmlNodeList(std::move(out));
    }
    xmlXPathContextPtr ctx = SelectionContext(m_doc->doc, m_node);
    if (!ctx) return XmlNodeList();
    Utf8 expr(xpath);
    xmlXPathObjectPtr res = xmlXPathEvalExpression(expr.x(), ctx);
    if (res && res->type == XPATH_NODESET && res->nodesetval) {
        for (int i = 0; i < res->nodesetval->nodeNr; ++i) {
            xmlNodePtr n = res->nodesetval->nodeTab[i];
            if (n && n->type != XML_NAMESPACE_DECL) out.emplace_back(m_doc, n);
        }
    }
    if (res) xmlXPathFreeObject(res);
    ctx->doc = nullptr;
    ctx->node = nullptr;
    return XmlNodeList(std::move(out));
}

XmlNode XmlNode::selectSingleNode(const char* xpath) const { return selectNodes(xpath).item(0); }

XmlNode XmlNode::appendChild(const XmlNode& child) const {
    if (!m_node || !child || (m_node->type != XML_ELEMENT_NODE && m_node->type != XML_DOCUMENT_NODE)) return {};
    xmlNodePtr c = child.m_node;
    if (c->type == XML_ATTRIBUTE_NODE || c->type == XML_DOCUMENT_NODE) return {};
    if (m_node->type == XML_DOCUMENT_NODE && c->type == XML_ELEMENT_NODE && xmlDocGetRootElement(m_doc->doc)) return {};
    if (child.m_doc != m_doc || c->type == XML_TEXT_NODE) {
        // Copies: a node of another content, and texts (libxml2 may merge an
        // appended text into its neighbour and free it).
        xmlNodePtr copy = xmlDocCopyNode(c, m_doc->doc, 1);
        if (!copy) return {};
        xmlNodePtr added = xmlAddChild(m_node, copy);
        return XmlNode(m_doc, added ? added : m_node->last);
    }
    // A move within the content; refuse to append a node to itself or its descendants.
    for (xmlNodePtr p = m_node; p; p = p->parent) {
        if (p == c) return {};
    }
    xmlUnlinkNode(c);
    xmlAddChild(m_node, c);
    return XmlNode(m_doc, c);
}

XmlNode XmlNode::removeChild(const XmlNode& child) const {
    if (!m_node || !child || child.m_node->parent != m_node || child.m_node->type == XML_ATTRIBUTE_NODE) return {};
    xmlUnlinkNode(child.m_node);
    m_doc->detached.insert(child.m_node);
    return child;
}

XmlNode XmlNode::cloneNode(bool deep) const {
    if (!m_node || m_node->type == XML_DOCUMENT_NODE) return {};
    xmlNodePtr copy = xmlDocCopyNode(m_node, m_doc->doc, deep ? 1 : 2);
    if (!copy) return {};
    m_doc->detached.insert(copy);
    return XmlNode(m_doc, copy);
}

XmlValue XmlNode::getAttribute(const char* name) const {
    if (!m_node || m_node->type != XML_ELEMENT_NODE || !name) return {};
    Utf8 n(name);
    xmlAttrPtr a = FindAttribute(m_node, n.x());
    if (!a) return {};
    // The usual attribute holds one text: read it in place rather than
    // through a copy of the content (which gives the same text).
    xmlNodePtr c = a->type == XML_ATTRIBUTE_NODE ? a->children : nullptr;
    if (a->type == XML_ATTRIBUTE_NODE && (!c || (!c->next && (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE))))
        return XmlValue(c ? B(c->content) : CString());
    xmlChar* v = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(a));
    XmlValue out(B(v));
    xmlFree(v);
    return out;
}

XmlValue XmlNode::getAttributeFrom(const char* name, const void*& cursor) const {
    if (!m_node || m_node->type != XML_ELEMENT_NODE || !name) return {};
    Utf8 n(name);
    const xmlChar* want = n.x();
    auto same = [want](xmlAttrPtr a) {
        return a->name && a->name[0] == want[0] &&
               std::strcmp(reinterpret_cast<const char*>(a->name), reinterpret_cast<const char*>(want)) == 0;
    };
    xmlAttrPtr from = cursor ? static_cast<xmlAttrPtr>(const_cast<void*>(cursor))->next : m_node->properties;
    xmlAttrPtr found = nullptr;
    for (xmlAttrPtr a = from; a && !found; a = a->next)
        if (same(a)) found = a;
    for (xmlAttrPtr a = m_node->properties; a != from && !found; a = a->next)
        if (same(a)) found = a;
    if (!found) return getAttribute(name);  // a declared default, or nothing
    cursor = found;
    xmlNodePtr c = found->children;
    if (!c || (!c->next && (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE)))
        return XmlValue(c ? B(c->content) : CString());
    xmlChar* v = xmlNodeGetContent(reinterpret_cast<xmlNodePtr>(found));
    XmlValue out(B(v));
    xmlFree(v);
    return out;
}

XmlNode XmlNode::getAttributeNode(const char* name) const {
    if (!m_node || m_node->type != XML_ELEMENT_NODE || !name) return {};
    Utf8 n(name);
    return XmlNode(m_doc, reinterpret_cast<xmlNodePtr>(FindAttribute(m_node, n.x())));
}

bool XmlNode::setAttribute(const char* name, const char* value) const {
    if (!m_node || m_node->type != XML_ELEMENT_NODE || !name || !*name) return false;
    Utf8 n(name), v(value, true);
    if (!IsXmlName(n.x())) return false;
    XmlChars clean(v.x());
    return xmlSetProp(m_node, n.x(), clean.x()) != nullptr;
}

bool XmlNode::removeAttribute(const char* name) const {
    if (!m_node || m_node->type != XML_ELEMENT_NODE || !name) return false;
    Utf8 n(name);
    xmlAttrPtr a = FindAttribute(m_node, n.x());
    if (!a) return false;
    xmlUnlinkNode(reinterpret_cast<xmlNodePtr>(a));
    m_doc->detached.insert(reinterpret_cast<xmlNodePtr>(a));
    return true;
}

bool XmlNode::put_text(const char* value) const {
    if (!m_node || m_node->type != XML_ELEMENT_NODE) return false;
    while (xmlNodePtr c = m_node->children) {
        xmlUnlinkNode(c);
        m_doc->detached.insert(c);
    }
    Utf8 v(value, true);
    XmlChars clean(v.x());
    xmlNodePtr t = xmlNewDocText(m_doc->doc, clean.x());
    return t && xmlAddChild(m_node, t);
}

XmlElement::XmlElement(const XmlNode& n) : XmlNode(n.raw() && n.nodeType() == NODE_ELEMENT ? n : XmlNode()) {}

// ---- XmlDocument

XmlDocument XmlDocument::Create() {
    XmlDocument d;
    d.m_box = std::make_shared<DocBox>();
    d.m_box->content = NewContent();
    return d;
}

XmlNode XmlDocument::AsNode() const {
    if (!m_box || !m_box->content) return {};
    return XmlNode(m_box->content, reinterpret_cast<xmlNodePtr>(m_box->content->doc));
}

bool XmlDocument::loadXML(const CString& big5Text) const {
    if (!m_box) return false;
    std::string converted;
    std::string_view utf8 = big5Text.view();
    if (!IsAscii(utf8)) utf8 = converted = Big5ToUtf8(utf8);
    auto c = std::make_shared<DocContent>();
    c->doc = Parse(utf8, true, m_box->error);
    if (!c->doc) {
        m_box->content = NewContent();
        return false;
    }
    m_box->content = std::move(c);
    return true;
}

bool XmlDocument::load(const CString& path) const {
    if (!m_box) return false;
    std::string bytes;
    m_box->content = NewContent();
    if (!ReadWholeFile(NativePath(path), bytes, kMaxDocumentBytes)) {
        m_box->error = "cannot read the file";
        return false;
    }
    auto c = std::make_shared<DocContent>();
    bool bom8 = bytes.size() >= 3 && bytes.compare(0, 3, "\xEF\xBB\xBF") == 0;
    if (!bom8 && IsBig5Name(DeclaredEncoding(bytes))) {
        // Plain ASCII reads the same in UTF-8: no converted copy.
        c->doc = IsAscii(bytes) ? Parse(bytes, true, m_box->error) : Parse(Big5ToUtf8(bytes), true, m_box->error);
    } else {
        c->doc = Parse(bytes, false, m_box->error);
    }
    if (!c->doc) return false;
    m_box->content = std::move(c);
    return true;
}

CString XmlDocument::parseErrorReason() const { return m_box ? B(std::string_view(m_box->error)) : CString(); }

XmlElement XmlDocument::documentElement() const {
    if (!m_box) return {};
    return XmlElement(XmlNode(m_box->content, xmlDocGetRootElement(m_box->content->doc)));
}

XmlElement XmlDocument::createElement(const char* name) const {
    if (!m_box || !name || !*name) return {};
    Utf8 n(name);
    if (!IsXmlName(n.x())) return {};
    xmlNodePtr e = xmlNewDocNode(m_box->content->doc, nullptr, n.x(), nullptr);
    if (!e) return {};
    m_box->content->detached.insert(e);
    return XmlElement(XmlNode(m_box->content, e));
}

XmlNode XmlDocument::appendChild(const XmlNode& child) const { return AsNode().appendChild(child); }

CString XmlDocument::xml() const { return AsNode().xml(); }

bool XmlDocument::save(const CString& path) const {
    if (!m_box) return false;
    std::string out = "<?xml version=\"1.0\" encoding=\"big5\"?>\r\n";
    out += AsNode().xml(true).str();
    // A file that would not load again is not written: the old one stays.
    std::string error;
    xmlDocPtr check = Parse(Big5ToUtf8(out), true, error);
    if (!check) {
        m_box->error = "not saved, the text would not load again: " + error;
        return false;
    }
    xmlFreeDoc(check);
    return WriteFileAtomically(path, out);
}

}  // namespace vx::xml
