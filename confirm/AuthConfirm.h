// CAuthConfirm: the modal confirmation of the confirmed send road. It lists the
// orders about to be sent (CConfirmWnd for brokers 5 and 11, CConfirmGrid for
// the others), checks new orders once more against the instrument data and
// warns about those that fail, asks for the trading password unless it is
// remembered or the service does not ask for it, and ends with IDOK (send) or
// IDCANCEL (send nothing).
//
// The caller constructs it with its parent, calls SetCreditType, sets the
// new-order flag, the show-password flag and the action, adds the orders in list
// order and runs it with vxDoModal. After IDOK it reads GetSendPassword() and
// IsUserForced(). An empty list never opens: DoModal gives IDCANCEL at once.
// The dialog never owns the orders; what the checks write into them (failure
// bit, notice bit, action text) stays.
//
// The send-and-wait dialogs derive from it: they reuse the template 50550, the
// view, the checks, the layout, the keys and the handlers, and hide the
// password row.
#pragma once

#include "common/ColorCtrl.h"
#include "confirm/ConfirmInterFace.h"
#include "nxproxy/NXTypes.h"
#include "win/Dialog.h"
#include "win/Map.h"
#include "xtp/XtpButton.h"

class COrder;

class CAuthConfirm : public CDialog {
    DECLARE_DYNAMIC(CAuthConfirm)
public:
    enum {
        IDD = 50550,
        IDC_LIST_PLACE = 50920,
        IDC_LIST_VIEW = 50921,
        IDC_PWD_LABEL = 650,
        IDC_PWD_EDIT = 710,
        IDC_REMEMBER = 730,
        IDC_DETAIL_LINE = 651,
        IDC_DEAL_DATE = 652,
        IDC_NOTE_LINE = 653,
        IDC_CANCEL_BTN = 8,
        USERINFO_PASSWORD = 17,
        USERINFO_REMEMBER = 18,
    };

    explicit CAuthConfirm(CWnd* pParent = nullptr);
    ~CAuthConfirm() override;

    // ---- what the send road sets ----------------------------------------------
    int AddOrder(COrder* order);            // 0 for null
    void SetCreditType(int type);           // kept, and handed to the view when it is made
    void SetNewOrder(int flag) { m_nNewOrder = flag; }        // 1 for actions 0 and 10
    void SetShowPassword(int flag) { m_bShowPwd = flag; }     // the service's show-password option
    void SetAction(AUTH_OPTION action) { m_eAction = action; }
    void RemoveAllOrders() { m_arrOrders.RemoveAll(); }

    // ---- what it reads back on IDOK --------------------------------------------
    const CString& GetSendPassword() const { return m_strPwdSend; }
    int IsUserForced() const { return m_bUserForced; }

    INT_PTR DoModal() override;

    // ---- state, for the send-and-wait dialogs and the tests --------------------
    CConfirmInterFace* GetView() const { return m_pView; }
    int GetFailedCount() const { return m_nFailed; }
    int GetPriceDecimalWarning() const { return m_nPriceDPWarn; }
    int GetOrderHeight() const { return m_nOrderHeight; }
    int GetListWidth() const { return m_nListWidth; }
    INT_PTR GetOrderCount() const { return m_arrOrders.GetSize(); }
    COrder* GetOrder(INT_PTR i) const { return m_arrOrders.GetAt(i); }
    AUTH_OPTION GetAction() const { return m_eAction; }
    int GetShowPassword() const { return m_bShowPwd; }
    const CRect& GetGripperRect() const { return m_rcGripper; }
    int GetBottomMargin(int id) const;  // -1 when none is recorded

    // ---- pieces of the dialog ---------------------------------------------------
    int CheckOrders();
    static CString GetTickRangeText(class CStockKey* key, double price);
    int IsSingleFutOptOrder() const;
    int ShowDealDateLine();
    int ShowMultiOrderNote();
    double CalcLinesPerOrder() const;
    void FitToOrders();
    void RecordLayout();
    void RecordTemplateMargins();  // the bottom row's distances as the template has them
    void LayoutControls(int cx, int cy);
    // Puts an information line (the deal date, the multi-order note) whole
    // above the controls of the bottom row it would cover, growing the dialog
    // when the list leaves it no room.
    void RaiseInfoLine(CWnd& line);

    // ---- the trading password, also kept by the futures change dialog --------
    // Zeroes the text's characters before emptying it.
    static void WipeText(CString& text);
    // The remember-password option (user information 18) as 1 or 0.
    static void StoreRemember(int flag);
    // A remembered password shows as the mask in a disabled edit, else the edit
    // is empty and open; turning the option off is stored at once.
    static void ShowRemembered(CWnd* pwdEdit, int flag);
    // The account service's stored password (hasStored set when it gives one)
    // and the remember flag, 0 when no stored password stands behind it.
    static int ReadStoredPassword(CString& stored, int& hasStored);

protected:
    HBRUSH m_hInfoBrush = nullptr;
    int m_nNewOrder = 0;
    int m_bUserForced = 0;
    int m_bShowPwd = 0;
    AUTH_OPTION m_eAction = AUTH_NEW;
    CString m_strPwdSend;
    CString m_strPwdUse;
    CString m_strPwdStored;
    int m_bHasStoredPwd = 0;  // the account service gave a stored password
    CConfirmInterFace* m_pView = nullptr;
    int m_nCreditType = 0;
    int m_nOrderHeight = 0;
    int m_nListWidth = 0;
    CFont m_fontButton;
    CXTButton m_btnOK;
    CXTButton m_btnCancel;
    CRect m_rcGripper;
    CColorCtrl<CFontCtrlEx<CStatic, 1, 16>> m_stDealDate;
    CColorCtrl<CFontCtrlEx<CStatic, 1, 12>> m_stNote;
    int m_nFailed = 0;
    int m_nPriceDPWarn = 0;
    int m_bAskedFailed = 0;  // the failed-orders question was asked
    CTypedPtrArray<CPtrArray, COrder*> m_arrOrders;
    CMap<int, int, int, int> m_mapBottom;
    int m_nRaisedLine = 0;    // the information line placed above the bottom row, 0 when none
    int m_nRaisedMargin = 0;  // its bottom's distance from the client area's bottom

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    virtual void CreateView();
    void InitViewImages();
    void SetupView();
    void ShowPasswordRow();
    void ApplyRememberState(int flag);
    int ReadPassword(CString& out);
    // Asks once whether orders that failed the checks go anyway (default No);
    // No ends the dialog with IDCANCEL and gives 0.
    int AskFailedOrders();
    void SetButtonText(int id, UINT strId);
    void WriteRemember(int flag);
    void LogLine(LPCSTR tag, LPCSTR text) const;

    afx_msg void OnDestroy();
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg void OnClickRemember();
    afx_msg void OnClickCancel();
    afx_msg LRESULT OnNcHitTest(CPoint point);
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()
};
