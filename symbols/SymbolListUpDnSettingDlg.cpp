// CSymbolListUpDnSettingDlg: the risk warning, the account, and the three
// actions with their confirmations.
#include "symbols/SymbolListUpDnSettingDlg.h"

#include "common/XmlLoad.h"
#include "confirm/AnnounceDlg.h"
#include "frame/DealMgr.h"
#include "frame/LibEntry.h"
#include "msxml/XmlFile.h"
#include "symbols/SymbolListTransferDlg.h"
#include "symbols/UpDnConfirmDlg.h"
#include "vxcommon/vxCommon.h"
#include "vxutil/VxLogMgr.h"
#include "win/AtomicFile.h"
#include "win/Path.h"
#include "zarazeve/ZARazeve.h"

#include <cstring>

namespace {

constexpr const char* kClass = "CSymbolListUpDnSettingDlg";
constexpr int kSymbolsShown = 4;  // symbols shown per list in the confirmation

enum : UINT {
    IDS_UPLOADED = 49548,        // "上傳成功!!"
    IDS_DOWNLOADED = 49549,      // "下載成功!!"
    IDS_RESTORED = 49550,        // "回復成功!!"
    IDS_NO_ACCOUNT = 49551,      // no account of the user: nothing is transferred
    IDS_NO_BACKUP = 49552,       // the backup file is missing
    IDS_BROKEN_BACKUP = 49553,   // the backup file cannot be read
    IDS_BACKUP_FAILED = 49554,   // the current lists could not be backed up
};

void Log(const char* tag, const char* text)
{
    // Without a log manager the text is dropped and the action goes on.
    if (CVxLogMgr* log = LogMgr()) log->WriteLog(kClass, tag, text);
}

// One spelling serves the confirmations, the transfer maps and the key test.
// CSymbolListTransferDlg formats its keys itself, so both must give the same text or the lookups
// in DownloadLists find nothing.
CString ListKey(int n) { return CZARazeveListMgr::SystemListKey(n); }

// The six lists of two maps into a confirmation (each text empty when absent).
void FillConfirm(CUpDnConfirmDlg& dlg, const CMapStringToString& ids, const CMapStringToString& names)
{
    for (int n = 1; n <= CZARazeveListMgr::kSystemListCount; ++n) {
        const CString key = ListKey(n);
        // Declared inside the loop, so a list missing from a map shows as empty and not with the
        // text of the list before it.
        CString text, name;
        ids.Lookup(key, text);
        names.Lookup(key, name);
        dlg.AddListIDs(key, text);
        dlg.SetListName(key, name);
    }
}

}  // namespace

// Shared by all instances: 1 while the warning is still to be accepted, 0 once it was. An
// acceptance therefore outlives the dialog, until ArmRiskWarning sets the flag again.
int CSymbolListUpDnSettingDlg::s_bRiskWarning = 1;

IMPLEMENT_DYNAMIC(CSymbolListUpDnSettingDlg, CXTResizeDialog)

CSymbolListUpDnSettingDlg::CSymbolListUpDnSettingDlg(CWnd* pParent) : CXTResizeDialog(IDD, pParent)
{
    m_Account.Clear();
}

CSymbolListUpDnSettingDlg::~CSymbolListUpDnSettingDlg() = default;

// ---- risk warning ------------------------------------------------------------------------

BOOL CSymbolListUpDnSettingDlg::ShowWarnningMsg(CWnd* pParent)
{
    if (!s_bRiskWarning) return TRUE;
    CString url, text;
    int height = 0, width = 0;
    // Without a deal manager both texts stay empty and both sizes 0, yet the dialog still opens
    // and still has to be accepted.
    if (CDealMgr* mgr = DealMgr())
        mgr->GetHtmlTextMessage(mgr->GetActServiceTSID(), kWarningFooter, "ListUpDnMsg", url, text, height, width);
    CAnnounceDlg dlg(pParent, width, height);
    // The address wins when the message carries both an address and a text.
    if (!url.IsEmpty())
        dlg.SetHtmlUrl(url);
    else if (!text.IsEmpty())
        dlg.SetHtmlText(text);
    // Only IDOK counts as acceptance. Any other result leaves the flag set, so the next call asks
    // again.
    if (vxDoModal(&dlg, nullptr, 1, 0) == IDOK) {
        Log("ShowWarnningMsg", "User Accept The Risk Warning");
        s_bRiskWarning = 0;
        return TRUE;
    }
    Log("ShowWarnningMsg", "User Unaccept The Risk Warning");
    return FALSE;
}

void CSymbolListUpDnSettingDlg::ArmRiskWarning(BOOL bKeep)
{
    // Zero makes the next ShowWarnningMsg ask again; non-zero leaves the flag as it is, accepted
    // or not.
    if (!bKeep) s_bRiskWarning = 1;
}

BOOL CSymbolListUpDnSettingDlg::IsSystemListKey(const CString& strKey)
{
    for (int n = 1; n <= CZARazeveListMgr::kSystemListCount; ++n) {
        // Case is ignored, so "zksyslist2" passes as the key of list 2. A caller that files
        // something under the key must bring it to one spelling first, as RestoreSymbolList does.
        if (strKey.CompareNoCase(ListKey(n)) == 0) return TRUE;
    }
    return FALSE;
}

// ---- start ----------------------------------------------------------------------------------

BOOL CSymbolListUpDnSettingDlg::OnInitDialog()
{
    CXTResizeDialog::OnInitDialog();
    SetResize(IDC_ACCOUNT, SZ_TOP_LEFT, SZ_TOP_RIGHT);
    SetResize(IDOK, SZ_BOTTOM_RIGHT, SZ_BOTTOM_RIGHT);
    SetResize(IDCANCEL, SZ_BOTTOM_RIGHT, SZ_BOTTOM_RIGHT);
    CDealMgr* mgr = DealMgr();
    CComPtr<ITSObject> ts = mgr ? mgr->GetTSObject(mgr->GetActServiceTSID()) : CComPtr<ITSObject>();
    // An empty user id must not start the search, as it would match an account whose own user id
    // is empty.
    if (ts && !m_strUserID.IsEmpty()) {
        const int count = ts->GetAccountCount();
        for (int i = 0; i < count; ++i) {
            AccInfo acc;
            // Cleared on each turn, so nothing of the account read before can remain in the
            // record.
            acc.Clear();
            if (!ts->GetAccount(i, &acc)) continue;
            // The comparison is exact, and the first account of the user wins; later ones are not
            // looked at.
            if (m_strUserID == acc.szUserID) {
                m_Account = acc;
                break;
            }
        }
    }
    CheckRadioButton(IDC_UPLOAD, IDC_RESTORE, IDC_UPLOAD);
    SetDlgItemText(IDC_ACCOUNT, HasAccount() ? m_Account.szAccID : "");
    return TRUE;
}

// ---- the three actions -------------------------------------------------------------------

void CSymbolListUpDnSettingDlg::ShowText(UINT nID) { ShowText(LoadResString(nID)); }

void CSymbolListUpDnSettingDlg::ShowText(const CString& strText) { vxShowMessageStr(GetSafeHwnd(), strText, 0); }

// Runs the chosen action instead of closing. The handlers close the dialog themselves through the
// base OnOK; a missing account or a cancelled confirmation returns without it, so the user can
// choose again.
void CSymbolListUpDnSettingDlg::OnOK()
{
    if (IsDlgButtonChecked(IDC_UPLOAD) == BST_CHECKED)
        OnUpload();
    else if (IsDlgButtonChecked(IDC_DOWNLOAD) == BST_CHECKED)
        OnDownload();
    else if (IsDlgButtonChecked(IDC_RESTORE) == BST_CHECKED)
        OnRestore();
    else
        CXTResizeDialog::OnOK();
}

void CSymbolListUpDnSettingDlg::OnCancel() { CXTResizeDialog::OnCancel(); }

void CSymbolListUpDnSettingDlg::OnUpload()
{
    // Without the user's account the service would be asked to file the lists
    // under an empty account: nothing is sent.
    if (!HasAccount()) {
        ShowText(IDS_NO_ACCOUNT);
        return;
    }
    CUpDnConfirmDlg confirm(this, 0, 0);
    confirm.SetMaxShown(kSymbolsShown);
    confirm.SetMode(CUpDnConfirmDlg::MODE_UPLOAD);
    for (int n = 1; n <= CZARazeveListMgr::kSystemListCount; ++n) {
        const CString key = ListKey(n);
        CString ids, name;
        if (m_pListMgr) {
            m_pListMgr->GetSymoblIDList(key, ids, 1);
            m_pListMgr->GetZARazeveListName(key, name, 1);
        }
        confirm.AddListIDs(key, ids);
        confirm.SetListName(key, name);
    }
    // Cancelling leaves this dialog open with nothing sent.
    if (confirm.DoModal() == IDCANCEL) return;
    // Only success is reported here, because a failed transfer shows its reason in its own dialog.
    // This dialog closes in both cases.
    if (UploadLists()) ShowText(IDS_UPLOADED);
    CXTResizeDialog::OnOK();
}

void CSymbolListUpDnSettingDlg::OnDownload()
{
    if (!HasAccount()) {
        ShowText(IDS_NO_ACCOUNT);
        return;
    }
    // The download lands in local maps first. The user's own lists stay untouched until the
    // confirmation is accepted and the backup is written.
    CMapStringToString ids, names;
    if (!DownloadLists(&ids, &names)) {
        CXTResizeDialog::OnOK();
        return;
    }
    CUpDnConfirmDlg confirm(this, 0, 0);
    confirm.SetMaxShown(kSymbolsShown);
    confirm.SetMode(CUpDnConfirmDlg::MODE_DOWNLOAD);
    FillConfirm(confirm, ids, names);
    if (confirm.DoModal() == IDCANCEL) return;
    if (m_pListMgr) {
        // The lists are replaced only once the old ones are safe in the backup:
        // without it "restore" could not give them back.
        if (!m_pListMgr->BackupSymbolList()) {
            Log("BackupSymbolList", m_pListMgr->GetLastBackupError());
            ShowText(IDS_BACKUP_FAILED);
            CXTResizeDialog::OnOK();
            return;
        }
        m_pListMgr->UpdateSystemList(&ids, &names);
        ShowText(IDS_DOWNLOADED);
    }
    CXTResizeDialog::OnOK();
}

void CSymbolListUpDnSettingDlg::OnRestore()
{
    CMapStringToString ids, names;
    if (!RestoreSymbolList(&ids, &names)) {
        // The reason is empty when RestoreSymbolList stopped for want of a list manager; the
        // dialog then closes without a message.
        if (!m_strRestoreError.IsEmpty()) ShowText(m_strRestoreError);
        CXTResizeDialog::OnOK();
        return;
    }
    CUpDnConfirmDlg confirm(this, 0, 0);
    confirm.SetMaxShown(kSymbolsShown);
    confirm.SetMode(CUpDnConfirmDlg::MODE_RESTORE);
    FillConfirm(confirm, ids, names);
    if (confirm.DoModal() == IDCANCEL) return;
    // The list manager needs no test here: RestoreSymbolList returns FALSE without one, so this
    // line is not reached.
    m_pListMgr->UpdateSystemList(&ids, &names);
    ShowText(IDS_RESTORED);
    CXTResizeDialog::OnOK();
}

// ---- transfers and the backup ------------------------------------------------------------

BOOL CSymbolListUpDnSettingDlg::DownloadLists(CMapStringToString* pIDs, CMapStringToString* pNames)
{
    if (!pIDs || !pNames) return FALSE;
    CSymbolListTransferDlg dlg(this);
    // The transfer dialog keeps this pointer and does not copy the record. The member outlives the
    // local dialog, which a temporary record might not.
    dlg.SetAccount(&m_Account);
    dlg.SetUpload(0);
    const INT_PTR result = dlg.DoModal();
    // The maps are filled whatever the result, with an empty text for each list that did not
    // arrive. Callers must test the return value before using them, or a failed download would
    // look like six empty lists.
    for (int n = 1; n <= CZARazeveListMgr::kSystemListCount; ++n) {
        const CString key = ListKey(n);
        CString ids, name;
        dlg.GetListIDs(key, ids);
        dlg.GetListName(key, name);
        pIDs->SetAt(key, ids);
        pNames->SetAt(key, name);
    }
    return result == IDOK;
}

BOOL CSymbolListUpDnSettingDlg::UploadLists()
{
    if (!m_pListMgr) return FALSE;
    CSymbolListTransferDlg dlg(this);
    for (int n = 1; n <= CZARazeveListMgr::kSystemListCount; ++n) {
        const CString key = ListKey(n);
        CString ids, name;
        // The lists are read from the manager again, not taken from the confirmation, which was
        // told to show only a few symbols of each.
        m_pListMgr->GetSymoblIDList(key, ids, 1);
        m_pListMgr->GetZARazeveListName(key, name, 1);
        dlg.SetListIDs(key, ids);
        dlg.SetListName(key, name);
    }
    dlg.SetAccount(&m_Account);
    dlg.SetUpload(1);
    // A failed transfer (IDFAILED) and a cancelled one both come back as FALSE.
    return dlg.DoModal() == IDOK;
}

BOOL CSymbolListUpDnSettingDlg::RestoreSymbolList(CMapStringToString* pIDs, CMapStringToString* pNames)
{
    // Cleared first, so a return for a missing argument or manager cannot leave the reason of an
    // earlier attempt for OnRestore to show.
    m_strRestoreError.Empty();
    if (!pIDs || !pNames || !m_pListMgr) return FALSE;
    const CString path = m_pListMgr->GetBackSymbolListPath();
    // What interrupted backups left beside the file goes; the file itself is only read.
    if (!path.IsEmpty()) vx::RemoveStaleTemporaries(vx::xml::NativePath(path));
    if (path.IsEmpty() || !vx::path::Exists(vx::xml::NativePath(path))) {
        m_strRestoreError = LoadResString(IDS_NO_BACKUP);
        Log("RestoreSymbolList", "no backup file");
        return FALSE;
    }
    IXMLDOMDocument2Ptr doc;
    // A file that is not XML, or has no list section at all, is no backup of
    // the lists: restoring it would empty all six.
    if (!LoadXmlFile(path, doc) || !doc->selectSingleNode("/Result/SymbolList")) {
        m_strRestoreError = LoadResString(IDS_BROKEN_BACKUP);
        Log("RestoreSymbolList", "the backup file is not readable");
        return FALSE;
    }
    for (const auto& list : doc->selectNodes("/Result/SymbolList/List")) {
        const CString id = list.getAttribute("ID").Text();
        // Entries with other ids are skipped, so a backup can only touch the system lists. A
        // system list missing from the file gets no entry in the maps, unlike in DownloadLists,
        // where each key is set.
        if (!IsSystemListKey(id)) continue;
        // Filed under the key as the library spells it, so that a key written
        // in other case still finds its list.
        CString key = id;
        // "zksyslist4" is filed as "ZKSYSLIST4", where FillConfirm looks for it. If two entries
        // differ only in case, the later one replaces the earlier.
        key.MakeUpper();
        pIDs->SetAt(key, list.getAttribute("Value").Text());
        pNames->SetAt(key, list.getAttribute("Name").Text());
    }
    return TRUE;
}
