// CSymbolListUpDnSettingDlg: the cloud watch-list settings dialog. The user
// picks one of three actions on the six system watch lists of the symbol-list
// library: upload them to the watch-list service, download the service's copy
// in their place, or restore the lists as they were before the last download.
// Every action is confirmed first (CUpDnConfirmDlg); the two transfers run in
// CSymbolListTransferDlg with the account of the active trade service whose
// user id is the dialog's. CDealMgr::SymbolListUpDn is the only way in: it shows
// the risk warning (ShowWarnningMsg) until the user accepts it, and again after
// each ArmRiskWarning(FALSE). The acceptance lives in memory only: a new run of
// the program asks again.
#pragma once

#include "nxproxy/NXPRecords.h"
#include "win/Map.h"
#include "win/String.h"
#include "xtp/XtpResizeDialog.h"

class CZARazeveListMgr;

class CSymbolListUpDnSettingDlg : public CXTResizeDialog
{
    DECLARE_DYNAMIC(CSymbolListUpDnSettingDlg)
public:
    enum { IDD = 50647, IDC_ACCOUNT = 651, IDC_UPLOAD = 50916, IDC_DOWNLOAD = 50917, IDC_RESTORE = 50918 };
    // Texts of the risk warning: footer 10016 of the active service.
    static constexpr DWORD kWarningFooter = 10016;

    explicit CSymbolListUpDnSettingDlg(CWnd* pParent = nullptr);
    ~CSymbolListUpDnSettingDlg() override;

    void SetUserID(const CString& strUserID) { m_strUserID = strUserID; }
    void SetListMgr(CZARazeveListMgr* pListMgr) { m_pListMgr = pListMgr; }
    // The account whose lists are transferred (type -1 when none matched).
    const AccInfo& GetAccount() const { return m_Account; }

    // Non-zero when the transfer may go on: at once while the warning is not
    // armed, else after the user accepted it (which disarms it).
    static BOOL ShowWarnningMsg(CWnd* pParent);
    // FALSE arms the warning again (it shows at the next transfer); TRUE leaves it.
    static void ArmRiskWarning(BOOL bKeep);
    static BOOL IsRiskWarningArmed() { return s_bRiskWarning != 0; }

    // The key is one of "ZKSYSLIST1" to "ZKSYSLIST6" (without case).
    static BOOL IsSystemListKey(const CString& strKey);

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    void OnUpload();
    void OnDownload();
    void OnRestore();
    // The downloaded lists into ids and names, keyed by list key; 0 when the
    // transfer failed (the transfer dialog showed why).
    BOOL DownloadLists(CMapStringToString* pIDs, CMapStringToString* pNames);
    // The six lists to the service; 0 when there is no list manager or the
    // transfer failed.
    BOOL UploadLists();
    // The lists of the backup file into ids and names; 0 (with the reason in
    // m_strRestoreError) when there is no readable backup.
    BOOL RestoreSymbolList(CMapStringToString* pIDs, CMapStringToString* pNames);
    // Shows a text of the string table in a message box owned by this dialog.
    void ShowText(UINT nID);
    void ShowText(const CString& strText);
    BOOL HasAccount() const { return m_Account.nType != -1; }

    CString m_strUserID;
    AccInfo m_Account{};
    CZARazeveListMgr* m_pListMgr = nullptr;
    CString m_strRestoreError;

    static int s_bRiskWarning;  // set at start: the warning shows before the dialog
};
