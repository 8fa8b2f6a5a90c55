// The toolkit's property exchange: named values moved between an object and an
// XML node, in one direction per exchange (loading reads into the object,
// storing writes out of it).
//
// A section is an XML element; sections nest (GetSection) and repeat
// (GetEnumerator). In compact mode a value is an attribute of the section's
// element; otherwise it is a child element whose text is the value. A child
// section takes its parent's mode when made; a fresh node is in element mode.
// Loading an absent value gives the default passed to the PX_ function (without
// a default the variable keeps what it held); a present value that does not
// convert is treated the same way and the PX_ function returns FALSE. Storing
// always writes the value. Nothing here throws.
#pragma once

#include "msxml/XmlDom.h"
#include "win/Geometry.h"
#include "win/Object.h"
#include "win/Position.h"
#include "win/String.h"

#include <memory>

class CXTPPropExchangeEnumerator;

class CXTPPropExchange {
public:
    virtual ~CXTPPropExchange() = default;

    BOOL IsLoading() const { return m_bLoading; }
    BOOL IsStoring() const { return !m_bLoading; }
    void SetLoading(BOOL bLoading) { m_bLoading = bLoading ? TRUE : FALSE; }

    // Finds (loading) or creates (storing) this node's element; FALSE when a
    // loading node has none. The other members call it when needed.
    virtual BOOL OnBeforeExchange() = 0;
    virtual void SetCompactMode(BOOL bCompact) = 0;
    virtual BOOL IsCompactMode() const = 0;

    // Child sections; the caller deletes what these return (CXTPPropExchangeSection
    // and CXTPPropExchangeEnumeratorPtr do so).
    virtual CXTPPropExchange* GetSection(LPCTSTR pszSection) = 0;
    virtual BOOL IsSectionExists(LPCTSTR pszSection) = 0;
    virtual CXTPPropExchangeEnumerator* GetEnumerator(LPCTSTR pszSection) = 0;
    // Appends a copy of a source section's element (storing nodes).
    virtual BOOL PutSection(CXTPPropExchange* pSource) = 0;
    // Unlinks a child section's element from this node, also while an
    // enumerator walks this node's children.
    virtual BOOL RemoveSection(CXTPPropExchange* pChild) = 0;
    // The markup of this node's element; empty when it has none.
    virtual CString GetXML(BOOL bFormatted = FALSE) = 0;
    virtual IXMLDOMElementPtr GetSectionNode() = 0;

    // One value as text: Read gives FALSE when it is absent; Write stores it.
    virtual BOOL ReadValue(LPCTSTR pszName, CString& value) = 0;
    virtual BOOL WriteValue(LPCTSTR pszName, const CString& value) = 0;

    // The framework's run-time class of that name, or NULL.
    static CRuntimeClass* FindRuntimeClass(LPCSTR lpszClassName);

protected:
    explicit CXTPPropExchange(BOOL bLoading) : m_bLoading(bLoading ? TRUE : FALSE) {}
    BOOL m_bLoading;
};

// Walks the child sections of one name: GetPosition gives the first, GetNext
// hands out the section at pos (caller deletes) and moves pos on, NULL at the
// end. When storing, GetPosition(count) gives count new sections in turn.
class CXTPPropExchangeEnumerator {
public:
    virtual ~CXTPPropExchangeEnumerator() = default;
    virtual POSITION GetPosition(DWORD dwCount = 0, BOOL bCompactMode = TRUE) = 0;
    virtual CXTPPropExchange* GetNext(POSITION& pos) = 0;
};
using CXTPPropExchangeEnumeratorPtr = std::unique_ptr<CXTPPropExchangeEnumerator>;

// Owns a section for one scope; &section and section-> reach the section.
class CXTPPropExchangeSection {
public:
    explicit CXTPPropExchangeSection(CXTPPropExchange* p) : m_p(p) {}
    CXTPPropExchangeSection(const CXTPPropExchangeSection&) = delete;
    CXTPPropExchangeSection& operator=(const CXTPPropExchangeSection&) = delete;
    ~CXTPPropExchangeSection() { delete m_p; }
    CXTPPropExchange* operator->() const { return m_p; }
    CXTPPropExchange* operator&() const { return m_p; }
    operator CXTPPropExchange*() const { return m_p; }
    CXTPPropExchange* Get() const { return m_p; }

private:
    CXTPPropExchange* m_p;
};

// The XML node: a document of its own (LoadFromString, LoadFromFile, or made
// when storing starts) or a section of another node.
class CXTPPropExchangeXMLNode : public CXTPPropExchange {
public:
    // pParent: the node under which the section lives; NULL for the document.
    CXTPPropExchangeXMLNode(BOOL bLoading, const IXMLDOMNodePtr* pParent, LPCTSTR lpszSection);
    ~CXTPPropExchangeXMLNode() override = default;

    // Replaces the document; the section is then looked up by OnBeforeExchange
    // (the root element must carry the section name). FALSE when not XML.
    BOOL LoadFromString(const CString& strXml);
    BOOL LoadFromFile(const CString& strPath);
    // Writes the document (Big5, big5 declaration) through a temporary file.
    BOOL SaveToFile(const CString& strPath);

    BOOL OnBeforeExchange() override;
    void SetCompactMode(BOOL bCompact) override { m_bCompact = bCompact ? TRUE : FALSE; }
    BOOL IsCompactMode() const override { return m_bCompact; }
    CXTPPropExchange* GetSection(LPCTSTR pszSection) override;
    BOOL IsSectionExists(LPCTSTR pszSection) override;
    CXTPPropExchangeEnumerator* GetEnumerator(LPCTSTR pszSection) override;
    BOOL PutSection(CXTPPropExchange* pSource) override;
    BOOL RemoveSection(CXTPPropExchange* pChild) override;
    CString GetXML(BOOL bFormatted = FALSE) override;
    IXMLDOMElementPtr GetSectionNode() override;
    BOOL ReadValue(LPCTSTR pszName, CString& value) override;
    BOOL WriteValue(LPCTSTR pszName, const CString& value) override;

    const CString& GetSectionName() const { return m_strSection; }

private:
    friend class CXTPXMLNodeEnumerator;
    // A section over a known element (or none, for an absent loading section).
    CXTPPropExchangeXMLNode(BOOL bLoading, IXMLDOMDocumentPtr doc, IXMLDOMElementPtr element, LPCTSTR lpszSection,
                            BOOL bCompact);
    // After m_doc read a string or a file: the node starts again at the document
    // (at nothing when it did not read).
    BOOL StartAtDocument(bool loaded);

    IXMLDOMDocumentPtr m_doc;     // the document this node's tree lives in
    IXMLDOMNodePtr m_parent;      // where the section is looked up or made
    IXMLDOMElementPtr m_element;  // the section's element once known
    CString m_strSection;
    BOOL m_bCompact = FALSE;
    BOOL m_bAbsent = FALSE;  // a loading section that the document does not have
};

// The PX_ functions: exchange one named value in the direction of pPX. Each
// returns TRUE when the value was stored or loaded from a present, well-formed
// value; FALSE for a null pPX, an absent value or one that does not convert.
BOOL PX_String(CXTPPropExchange* pPX, LPCTSTR pszPropName, CString& strValue);
BOOL PX_String(CXTPPropExchange* pPX, LPCTSTR pszPropName, CString& strValue, LPCTSTR lpszDefault);
BOOL PX_Int(CXTPPropExchange* pPX, LPCTSTR pszPropName, int& nValue);
BOOL PX_Int(CXTPPropExchange* pPX, LPCTSTR pszPropName, int& nValue, int nDefault);
BOOL PX_Long(CXTPPropExchange* pPX, LPCTSTR pszPropName, LONG& nValue);
BOOL PX_Long(CXTPPropExchange* pPX, LPCTSTR pszPropName, LONG& nValue, LONG nDefault);
BOOL PX_DWord(CXTPPropExchange* pPX, LPCTSTR pszPropName, DWORD& nValue);
BOOL PX_DWord(CXTPPropExchange* pPX, LPCTSTR pszPropName, DWORD& nValue, DWORD nDefault);
BOOL PX_Short(CXTPPropExchange* pPX, LPCTSTR pszPropName, short& nValue);
BOOL PX_Short(CXTPPropExchange* pPX, LPCTSTR pszPropName, short& nValue, short nDefault);
BOOL PX_Bool(CXTPPropExchange* pPX, LPCTSTR pszPropName, BOOL& bValue);
BOOL PX_Bool(CXTPPropExchange* pPX, LPCTSTR pszPropName, BOOL& bValue, BOOL bDefault);
BOOL PX_Double(CXTPPropExchange* pPX, LPCTSTR pszPropName, double& dValue);
BOOL PX_Double(CXTPPropExchange* pPX, LPCTSTR pszPropName, double& dValue, double dDefault);
BOOL PX_Float(CXTPPropExchange* pPX, LPCTSTR pszPropName, float& fValue);
BOOL PX_Float(CXTPPropExchange* pPX, LPCTSTR pszPropName, float& fValue, float fDefault);
// Rectangles are spelled "left, top, right, bottom", sizes "cx, cy" and points
// "x, y"; reading takes commas or blanks between the numbers.
BOOL PX_Rect(CXTPPropExchange* pPX, LPCTSTR pszPropName, CRect& rcValue);
BOOL PX_Rect(CXTPPropExchange* pPX, LPCTSTR pszPropName, CRect& rcValue, const CRect& rcDefault);
BOOL PX_Size(CXTPPropExchange* pPX, LPCTSTR pszPropName, CSize& szValue);
BOOL PX_Size(CXTPPropExchange* pPX, LPCTSTR pszPropName, CSize& szValue, const CSize& szDefault);
BOOL PX_Point(CXTPPropExchange* pPX, LPCTSTR pszPropName, CPoint& ptValue);
BOOL PX_Point(CXTPPropExchange* pPX, LPCTSTR pszPropName, CPoint& ptValue, const CPoint& ptDefault);
