// CProgressDlg: the small modal dialog of a general query started from a
// menu. The user picks one of their ids, starts the query (the button turns
// into "取消" and the bar steps every 100 ms), may stop it again, and on the
// trade center's WM_USER+310 the dialog hands the result on to the window
// that asked and closes with 1. A query that no answer ends in 60 seconds
// ends the same way: the trade center reports its time-out as a failed result,
// and the dialog's own guard (61 s) ends it should no result come at all.
#pragma once

#include "nxproxy/NXProxy.h"
#include "vxsproxy/VXSProxy.h"
#include "win/Controls.h"
#include "win/Dialog.h"
#include "win/String.h"

struct IAccountMgr;

class CProgressDlg : public CDialog
{
public:
    enum { IDD = 50085, IDC_PROGRESS = 50970, IDC_IDS = 670, IDC_START = 743, IDC_INFO = 651, kStepTimer = 4, kGuardTimer = 5,
           kGuardMs = 61000 };

    explicit CProgressDlg(CWnd* pParent = nullptr);
    ~CProgressDlg() override;

    void SetQueryParam(CWnd* pNotify, const CString& strName, CComPtr<ITSParam> spParam, VxsAccType eType,
                       IAccountMgr* pAccounts);
    void SetCaption(const CString& strCaption) { m_strCaption = strCaption; }
    // The trade center that runs the query (default: the deal manager's).
    void SetTradeCenter(class CTradeCenter* pCenter) { m_pCenter = pCenter; }
    int GetState() const { return m_nState; }
    int GetSeqNo() const { return m_nSeqNo; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnStart();
    void OnTimer(UINT_PTR nIDEvent);
    LRESULT OnResult(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    void Stop();
    DECLARE_MESSAGE_MAP()

    CProgressCtrl m_ctlProgress;
    CComboBox m_cboIDs;
    CButton m_btnStart;
    CStatic m_stcInfo;
    class CTradeCenter* Center() const;
    CTradeCenter* m_pCenter = nullptr;
    CWnd* m_pNotify = nullptr;
    IAccountMgr* m_pAccounts = nullptr;
    int m_nState = 0;  // 0 idle, 1 a query runs
    CString m_strCaption;
    CString m_strName;
    CComPtr<ITSParam> m_spParam;
    VxsAccType m_eType = 0;
    int m_nSeqNo = -1;
};
