// CSymbolListTransferDlg: the form posts to the watch-list service and its replies.
#include "symbols/SymbolListTransferDlg.h"

#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "nxproxy/NXPRecords.h"
#include "order/StockMgr2.h"
#include "ridavuv/StockKey.h"
#include "vxutil/HttpContent.h"
#include "vxutil/UrlEncoder.h"
#include "vxutil/VxLogMgr.h"
#include "vxutil/XMLHelper.h"
#include "win/Big5.h"
#include "win/MemFile.h"

#include <cstring>
#include <memory>

namespace {

constexpr DWORD kUrlFooter = 10015;
constexpr const char* kServicePage = "quote_product_service.jsp";
constexpr UINT kReadChunk = 1024;
constexpr UINT kErrorChars = 512;

CString g_strHost;
uint16_t g_nPort = 8080;
BOOL g_bSecure = FALSE;
}  // namespace

void CSymbolListTransferDlg::SetConfiguredHost(const CString& strHost, uint16_t nPort, BOOL bSecure)
{
    g_strHost = strHost;
    g_nPort = nPort;
    g_bSecure = bSecure;
}
CString CSymbolListTransferDlg::GetConfiguredHost() { return g_strHost; }
uint16_t CSymbolListTransferDlg::GetConfiguredPort() { return g_nPort; }
BOOL CSymbolListTransferDlg::IsConfiguredSecure() { return g_bSecure; }

CString CSymbolListTransferDlg::ListKey(int n)
{
    CString key;
    key.Format("ZKSYSLIST%d", n);
    return key;
}

void CSymbolListTransferDlg::SetAccount(AccInfo* pAccInfo)
{
    m_pAccInfo = pAccInfo;
    m_strAccount.Empty();
    if (!pAccInfo) return;
    CString id(pAccInfo->szAccID, static_cast<int>(strnlen(pAccInfo->szAccID, sizeof(pAccInfo->szAccID))));
    id.Remove('-');
    m_strAccount = id;
}

BOOL CSymbolListTransferDlg::SetListIDs(const CString& strKey, const CString& strIDs)
{
    if (strKey.IsEmpty()) return FALSE;
    m_mapListIDs.SetAt(strKey, strIDs);
    return TRUE;
}

BOOL CSymbolListTransferDlg::SetListName(const CString& strKey, const CString& strName)
{
    if (strKey.IsEmpty()) return FALSE;
    m_mapListName.SetAt(strKey, strName);
    return TRUE;
}

BOOL CSymbolListTransferDlg::GetListIDs(const CString& strKey, CString& strIDs) const
{
    return !strKey.IsEmpty() && m_mapListIDs.Lookup(strKey, strIDs);
}

BOOL CSymbolListTransferDlg::GetListName(const CString& strKey, CString& strName) const
{
    return !strKey.IsEmpty() && m_mapListName.Lookup(strKey, strName);
}

void CSymbolListTransferDlg::SetStatusText(const CString& strText)
{
    m_strStatus = strText;
    if (::IsWindow(m_stStatus.m_hWnd)) m_stStatus.RefreshText(strText);
}

// ---- endpoint ---------------------------------------------------------------------

void CSymbolListTransferDlg::LoadListUpDnUrl()
{
    CDealMgr* mgr = DealMgr();
    if (!mgr) return;
    CString url, text;
    int height = 0, width = 0;
    mgr->GetHtmlTextMessage(mgr->GetActServiceTSID(), kUrlFooter, "ListUpDnUrl", url, text, height, width);
    const int colon = url.Find(':');
    if (url.IsEmpty() || colon < 0) return;
    m_strHost = url.Left(colon);
    // The decimal number at the start of the rest; none, or one no port can
    // be, gives 0, the protocol's default port.
    unsigned long port = 0;
    const CString rest = url.Mid(colon + 1);
    int i = 0;
    for (; i < rest.GetLength() && rest[i] >= '0' && rest[i] <= '9' && port <= 65535; ++i)
        port = port * 10 + static_cast<unsigned long>(rest[i] - '0');
    m_nPort = port <= 65535 ? static_cast<uint16_t>(port) : 0;
}

// ---- one request ------------------------------------------------------------------

void CSymbolListTransferDlg::WriteLog(LPCSTR lpszTag, const CString& strText) const
{
    if (CVxLogMgr* log = LogMgr()) log->WriteLog("CSymbolListTransferDlg", lpszTag, strText);
}

BOOL CSymbolListTransferDlg::PostRequest(LPCSTR lpszType, const CString& strParam, CString& strReply,
                                         CString& strError, LPCSTR lpszTag)
{
    strReply.Empty();
    strError.Empty();
    if (m_strHost.IsEmpty()) {
        strError = LoadResString(49532);
        WriteLog(lpszTag, "No service address");
        return FALSE;
    }
    // The parameter text is encoded as a whole: its own "&" and "=" cannot
    // make fields of the form.
    std::unique_ptr<char[]> encoded(CUrlEncoder::Encode(strParam));
    CString body;
    body.Format("Source=%s&Type=%s&Param=%s", "WQ", lpszType, encoded.get());
    const CString headers = "Content-Type: application/x-www-form-urlencoded";

    CInternetSession session(nullptr, 1, 0, nullptr, nullptr, 0);
    std::unique_ptr<CHttpConnection> connection;
    std::unique_ptr<CHttpFile> file;
    try {
        connection.reset(session.GetHttpConnection(m_strHost, m_nPort, nullptr, nullptr));
        const DWORD flags = INTERNET_FLAG_EXISTING_CONNECT | (m_bSecure ? INTERNET_FLAG_SECURE : 0);
        file.reset(connection->OpenRequest("POST", kServicePage, nullptr, 1, nullptr, nullptr, flags));
        file->SendRequest(headers, static_cast<DWORD>(headers.GetLength()), body.GetString(),
                          static_cast<DWORD>(body.GetLength()));
    } catch (CException* e) {
        char message[kErrorChars] = {};
        e->GetErrorMessage(message, kErrorChars);
        e->Delete();
        strError = message;
        CString line;
        line.Format("Exception:%s", message);
        WriteLog(lpszTag, line);
        return FALSE;
    }
    // An error page is no reply of the service, however well-formed it is.
    DWORD status = 0;
    if (!file->QueryInfoStatusCode(status) || status < 200 || status > 299) {
        strError.Format("HTTP status %u", static_cast<unsigned>(status));
        CString line;
        line.Format("Exception:%s", strError.GetString());
        WriteLog(lpszTag, line);
        file->Close();
        return FALSE;
    }
    CMemFile memFile(kReadChunk);
    ReadHttpReply(file.get(), &memFile);
    file->Close();
    Utf8ToBig5(MemFileToString(&memFile), strReply);
    return TRUE;
}

BOOL CSymbolListTransferDlg::ReadHttpReply(CHttpFile* pFile, CMemFile* pMemFile)
{
    if (!pFile || !pMemFile) return FALSE;
    char buf[kReadChunk];
    for (UINT n; (n = pFile->Read(buf, kReadChunk)) != 0;) pMemFile->Write(buf, n);
    pMemFile->Flush();
    pMemFile->SeekToBegin();
    return TRUE;
}

CString CSymbolListTransferDlg::MemFileToString(CMemFile* pMemFile)
{
    if (!pMemFile || pMemFile->GetLength() == 0) return {};
    return CString(reinterpret_cast<const char*>(pMemFile->GetBuffer()), static_cast<int>(pMemFile->GetLength()));
}

BOOL CSymbolListTransferDlg::Utf8ToBig5(const CString& strIn, CString& strOut)
{
    const std::string big5 = vx::big5::FromUtf8(std::string_view(strIn.GetString(), strIn.GetLength()));
    strOut = CString(big5.data(), static_cast<int>(big5.size()));
    return TRUE;
}

BOOL CSymbolListTransferDlg::AnsiToUtf8(const CString& strIn, CString& strOut)
{
    const std::string utf8 = vx::big5::ToUtf8(std::string_view(strIn.GetString(), strIn.GetLength()));
    strOut = CString(utf8.data(), static_cast<int>(utf8.size()));
    return TRUE;
}

CString CSymbolListTransferDlg::CutListName(const CString& strName)
{
    const std::string_view name(strName.GetString(), strName.GetLength());
    return CString(name.data(), static_cast<int>(vx::big5::SafePrefixLen(name, kMaxNameBytes)));
}

// ---- download ---------------------------------------------------------------------

BOOL CSymbolListTransferDlg::DnLoadSymbolList(AccInfo*)
{
    m_strError.Empty();
    CString param;
    param.Format("EACCOUNT=%s", m_strAccount.GetString());
    CString reply, error;
    if (!PostRequest("query_eaccount", param, reply, error, "DnLoadSymbolList")) {
        m_strError = error;
        return FALSE;
    }
    if (!ParseDnloadResult(&m_mapListIDs, &m_mapListName, reply)) {
        m_strError = LoadResString(49531);
        return FALSE;
    }
    return TRUE;
}

namespace {

// An id from the service goes into a list joined by ",": one holding ",", a
// control byte, or ending in ":" (a group heading there) would change the list.
bool IsListableID(const CString& id)
{
    if (id.IsEmpty() || id[id.GetLength() - 1] == ':') return false;
    for (int i = 0; i < id.GetLength(); ++i) {
        const unsigned char c = static_cast<unsigned char>(id[i]);
        if (c == ',' || c < 0x20 || c == 0x7F) return false;
    }
    return true;
}

}  // namespace

BOOL CSymbolListTransferDlg::ParseDnloadResult(CMapStringToString* pMapIDs, CMapStringToString* pMapNames,
                                               const CString& strXml)
{
    if (!pMapIDs || !pMapNames) return FALSE;
    IXMLDOMDocument2Ptr doc;
    if (!CXMLHelper::ParseXML(strXml, doc)) {
        WriteLog("ParseDnloadResult", "ParseXML Error!!");
        return FALSE;
    }
    // Another document (an error or maintenance page) is no answer: taking it
    // as "no groups" would empty every list of the user.
    if (!doc->selectSingleNode("/dataset")) {
        WriteLog("ParseDnloadResult", "Get Groups Error!!");
        return FALSE;
    }
    IXMLDOMNodeListPtr groups = doc->selectNodes("/dataset/group");
    int n = 0;
    for (const IXMLDOMNodePtr& group : groups) {
        ++n;
        IXMLDOMElementPtr element = group;
        const CString name = element->getAttribute("group_name").Text();
        CString ids;
        for (const IXMLDOMNodePtr& product : group->selectNodes("product")) {
            IXMLDOMElementPtr p = product;
            const CString type = p->getAttribute("product_type").Text();
            CString id;
            if (type == "S") ReadStockProduct(product, id);
            else if (type == "F") ReadFutoptProduct(product, id);
            else if (type == "X") ReadOtherProduct(product, id);
            if (!IsListableID(id)) continue;
            if (!ids.IsEmpty()) ids += ",";
            ids += id;
        }
        pMapIDs->SetAt(ListKey(n), ids);
        pMapNames->SetAt(ListKey(n), name);
    }
    return TRUE;
}

// ---- upload -----------------------------------------------------------------------

BOOL CSymbolListTransferDlg::ParseUploadResult(const CString& strXml)
{
    IXMLDOMDocument2Ptr doc;
    if (!CXMLHelper::ParseXML(strXml, doc) || !doc->selectSingleNode("/dataset")) {
        WriteLog("CXMLHelper::ParseXML", "Error!!");
        return FALSE;
    }
    CString result, message;
    if (IXMLDOMNodePtr node = doc->selectSingleNode("/dataset/result")) result = node->text();
    if (IXMLDOMNodePtr node = doc->selectSingleNode("/dataset/message")) message = node->text();
    IXMLDOMElementPtr dataset = doc->selectSingleNode("/dataset");
    const CString id = dataset->getAttribute("id").Text();
    const CString groupNo = dataset->getAttribute("group_no").Text();
    if (result == "success") return TRUE;
    // The service refused the list: it is not stored there, so it counts as
    // failed and the dialog stays open with the failure lines.
    CString line;
    line.Format("%s %s %s", id.GetString(), groupNo.GetString(), message.GetString());
    SetStatusText(line);
    return FALSE;
}

BOOL CSymbolListTransferDlg::UploadSymbolList(AccInfo*, CMapStringToString* pMapIDs, CMapStringToString* pMapNames)
{
    m_strError.Empty();
    int failed = 0;
    CString summary;
    for (int n = 1; n <= kListCount; ++n) {
        const CString key = ListKey(n);
        CString ids, name;
        if (pMapIDs) pMapIDs->Lookup(key, ids);
        if (pMapNames) pMapNames->Lookup(key, name);
        name = CutListName(name);
        CString products;
        TransSymbolList(ids, products);
        CString line;
        line.Format("%s:%s", key.GetString(), products.GetString());
        WriteLog("UploadSymbolList", line);
        CString utf8Name;
        AnsiToUtf8(name, utf8Name);
        CString param;
        param.Format("EACCOUNT=%s&GROUP_NO=%d&GROUP_NAME=%s&PRODUCTS=%s", m_strAccount.GetString(), n,
                     utf8Name.GetString(), products.GetString());
        CString reply, error;
        const BOOL ok = PostRequest("set_group", param, reply, error, "UploadSymbolList") && ParseUploadResult(reply);
        if (!ok) ++failed;
        CString outcome;
        outcome.Format(LoadResString(ok ? 49533 : 49534), key.GetString());
        if (!summary.IsEmpty()) summary += "\n";
        summary += outcome;
    }
    if (failed == 0) return TRUE;
    m_strError = failed == kListCount ? LoadResString(49535) : summary;
    return FALSE;
}

// ---- stock keys -------------------------------------------------------------------

CStockKey* CSymbolListTransferDlg::NewKey(const CString& strID) const
{
    CStockMgr2* mgr = StockMgr();
    CStockKey* key = nullptr;
    if (!mgr || strID.IsEmpty() || !mgr->GetNewStockKey(strID, &key, 0, false)) return nullptr;
    return key;
}

void CSymbolListTransferDlg::ReleaseKey(CStockKey* pKey) { delete pKey; }
