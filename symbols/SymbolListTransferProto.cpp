// CSymbolListTransferDlg: the form posts to the watch-list service and its replies.
#include "symbols/SymbolListTransferDlg.h"

#include "nxproxy/NXPRecords.h"

namespace {
// These are process-wide defaults. Each dialog copies them through its member initialisers when it
// is built, so a later SetConfiguredHost reaches only dialogs made after the call.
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

// Only formats: ListKey(3) gives "ZKSYSLIST3", and n is not checked against the range 1 to 6.
CString CSymbolListTransferDlg::ListKey(int n)
{
    CString key;
    key.Format("ZKSYSLIST%d", n);
    return key;
}

void CSymbolListTransferDlg::SetAccount(AccInfo* pAccInfo)
{
    m_pAccInfo = pAccInfo;
    // Emptied before the null test, so a null record leaves no account text from an earlier call.
    m_strAccount.Empty();
    if (!pAccInfo) return;
    // strnlen stops at the size of the field, so an id that fills the whole array without a
    // closing zero is still read within its bounds. An id "12-345" is kept as "12345".
    CString id(pAccInfo->szAccID, static_cast<int>(strnlen(pAccInfo->szAccID, sizeof(pAccInfo->szAccID))));
    id.Remove('-');
    m_strAccount = id;
}

BOOL CSymbolListTransferDlg::SetListIDs(const CString& strKey, const CString& strIDs)
{
    if (strKey.IsEmpty()) return FALSE;
    // A second call with the same key replaces the text. An empty id text is still stored, as a
    // list without symbols.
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
    // An empty key ends the test before the lookup, so strIDs is left as the caller passed it.
    return !strKey.IsEmpty() && m_mapListIDs.Lookup(strKey, strIDs);
}

BOOL CSymbolListTransferDlg::GetListName(const CString& strKey, CString& strName) const
{
    return !strKey.IsEmpty() && m_mapListName.Lookup(strKey, strName);
}

void CSymbolListTransferDlg::SetStatusText(const CString& strText)
{
    m_strStatus = strText;
    // The control has a window only after DoDataExchange has attached it; before that only the
    // stored copy changes.
    if (::IsWindow(m_stStatus.m_hWnd)) m_stStatus.RefreshText(strText);
}

void CSymbolListTransferDlg::LoadListUpDnUrl() {}
BOOL CSymbolListTransferDlg::DnLoadSymbolList(AccInfo*) { return FALSE; }
BOOL CSymbolListTransferDlg::UploadSymbolList(AccInfo*, CMapStringToString*, CMapStringToString*) { return FALSE; }
BOOL CSymbolListTransferDlg::ParseDnloadResult(CMapStringToString*, CMapStringToString*, const CString&) { return FALSE; }
BOOL CSymbolListTransferDlg::ParseUploadResult(const CString&) { return FALSE; }
BOOL CSymbolListTransferDlg::ReadHttpReply(CHttpFile*, CMemFile*) { return FALSE; }
CString CSymbolListTransferDlg::MemFileToString(CMemFile*) { return {}; }
BOOL CSymbolListTransferDlg::Utf8ToBig5(const CString&, CString& strOut) { strOut.Empty(); return TRUE; }
BOOL CSymbolListTransferDlg::AnsiToUtf8(const CString&, CString& strOut) { strOut.Empty(); return TRUE; }
CString CSymbolListTransferDlg::CutListName(const CString& strName) { return strName; }
BOOL CSymbolListTransferDlg::PostRequest(LPCSTR, const CString&, CString&, CString&, LPCSTR) { return FALSE; }
void CSymbolListTransferDlg::WriteLog(LPCSTR, const CString&) const {}
CStockKey* CSymbolListTransferDlg::NewKey(const CString&) const { return nullptr; }
void CSymbolListTransferDlg::ReleaseKey(CStockKey*) {}
