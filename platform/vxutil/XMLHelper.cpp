/*
 * Parses text into a new document, with validation and asynchronous loading switched off
 * beforehand.
 */
#include "vxutil/XMLHelper.h"

int CXMLHelper::ParseXML(const CString& strXml, IXMLDOMDocument2Ptr& doc)
{
    doc = vx::xml::XmlDocument::Create();
    if (!doc) return 0;
    doc->put_validateOnParse(FALSE);
    doc->put_async(FALSE);
    return doc->loadXML(strXml) ? 1 : 0;
}
