// CUpDnConfirmDlg: the confirmation of a watch-list transfer. Before anything
// is sent or replaced it lists the lists about to be uploaded, downloaded or
// restored, one block each (position, name, the first symbols with their names
// and the symbol count), with the reminder of what will be replaced, and asks
// Yes (1) or No (2).
#pragma once

#include "win/Collections.h"
#include "win/Map.h"
#include "win/String.h"
#include "xtp/XtpResizeDialog.h"

class CUpDnConfirmDlg : public CXTResizeDialog
{
    DECLARE_DYNAMIC(CUpDnConfirmDlg)
public:
    enum { IDD = 50646, IDC_GROUP = 651, IDC_LISTS = 652, IDC_REMINDER = 653 };
    enum TransferMode : int { MODE_UPLOAD = 0, MODE_DOWNLOAD = 1, MODE_RESTORE = 2 };
    // A list counts at most this many symbols (the service keeps 50 a list).
    static constexpr int kMaxListSymbols = 50;
    // A list's name is shown with at most this many bytes.
    static constexpr int kMaxNameBytes = 20;

    explicit CUpDnConfirmDlg(CWnd* pParent = nullptr, int nUnused1 = 0, int nUnused2 = 0);
    ~CUpDnConfirmDlg() override;

    // 0 for an empty key; a new key is appended to the blocks' order.
    BOOL AddListIDs(const CString& strKey, const CString& strIDs);
    BOOL SetListName(const CString& strKey, const CString& strName);
    void SetMaxShown(int nCount) { m_nMaxShown = nCount; }
    void SetMode(int nMode) { m_nMode = static_cast<TransferMode>(nMode); }

    // The symbol texts of a list's ids: the first nMaxLookUp with their names
    // (looked up in the stock manager), every other token as it stands.
    static void FormatSymbolTexts(const CString& strIDs, CStringArray& arrTexts, int nMaxLookUp);
    // One list's block (position from 1).
    static CString FormatListText(int nPos, const CString& strName, const CStringArray& arrTexts, int nMaxShown);
    // The text of static 652: the blocks of the lists that have ids.
    CString BuildListsText() const;

protected:
    BOOL OnInitDialog() override;

    TransferMode m_nMode = MODE_UPLOAD;
    CStringArray m_arrKeys;
    CMapStringToString m_mapIDs;
    CMapStringToString m_mapNames;
    int m_nMaxShown = 0;
};
