/*
 * Each loader replaces the caller's document with a fresh one, turns validation and asynchronous
 * loading off, then parses and reduces the result to 1 or 0.
 */
#include "common/XmlLoad.h"

int LoadXmlString(const CString& strXml, IXMLDOMDocument2Ptr& doc)
{
    doc = IXMLDOMDocument2Ptr::Create();
    doc->put_validateOnParse(FALSE);
    doc->put_async(FALSE);
    return doc->loadXML(strXml) ? 1 : 0;
}

int LoadXmlFile(const CString& strPath, IXMLDOMDocument2Ptr& doc)
{
    doc = IXMLDOMDocument2Ptr::Create();
    doc->put_validateOnParse(FALSE);
    doc->put_async(FALSE);
    return doc->load(strPath) ? 1 : 0;
}
