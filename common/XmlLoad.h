// Loading XML into a DOM document, from a text (query replies) or from a file
// (the settings files, the group orders, the watch-list backup).
#pragma once

#include "msxml/XmlDom.h"
#include "win/String.h"

// 1 when the text parsed; doc is then the parsed document (else an empty one).
int LoadXmlString(const CString& strXml, IXMLDOMDocument2Ptr& doc);
// 1 when the file was read and parsed.
int LoadXmlFile(const CString& strPath, IXMLDOMDocument2Ptr& doc);
