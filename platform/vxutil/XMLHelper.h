// The utility library's XML helper: a text to a DOM document in one call.
#pragma once

#include "msxml/XmlDom.h"
#include "win/String.h"

class CXMLHelper {
public:
    // A new document holding the Big5 text; non-zero when the text was
    // well-formed XML (on failure doc is an empty document).
    static int ParseXML(const CString& strXml, IXMLDOMDocument2Ptr& doc);
};
