// The confirmation of a conditional order: the order in three coloured lines,
// its side and the condition rows. OK builds the proxy's conditional-order
// request from the record the sheet's page filled, signs it, sends it and
// waits in place in the deal manager's request tracker, Cancel staying live
// (it abandons the request). The dialog ends with IDOK only when the broker
// accepted the order; a broker's refusal is shown and leaves the dialog with a
// single "關閉" button.
#pragma once

#include "common/ColorCtrl.h"
#include "nxproxy/NXProxy.h"
#include "win/Dialog.h"

class COrder;
class CRainbowTextCtrl;

class CSmartAuthConfirmDlg : public CDialog {
    DECLARE_DYNAMIC(CSmartAuthConfirmDlg)
public:
    explicit CSmartAuthConfirmDlg(CWnd* pParent);
    ~CSmartAuthConfirmDlg() override;

    void SetHeadLine1(CString s) { m_strHead[0] = s; }
    void SetHeadLine2(CString s) { m_strHead[1] = s; }
    void SetHeadLine3(CString s) { m_strHead[2] = s; }
    void SetHeadLine4(CString s) { m_strHead[3] = s; }
    void AddCondTexts(CStringArray& arr);
    // Keeps a copy of the order (the caller keeps its own).
    void SetOrder(COrder* pOrder);
    void SetIOrderInfo(const NXP_IORDER_INFO* pInfo);
    void SetTFXIOrderInfo(const NXP_TFX_IORDER_INFO* pInfo);
    // The rows stay the caller's.
    void SetRainbowRows(CPtrArray* pRows) {
        if (pRows) m_pRows = pRows;
    }

    CString m_strHead[4];
    CString m_strText[3];  // kept for the dialog's callers; nothing sets them
    CStringArray m_arrCond;
    CString m_strServerMsg;
    int m_bAttempted = 0;
    int m_bMaySend = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    afx_msg void OnPaint();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // Non-zero when the broker accepted the order.
    int Send();
    int SendStock(COrder* pOrder, const NXP_IORDER_INFO& rec);
    int SendFutOpt(COrder* pOrder, const NXP_TFX_IORDER_INFO& rec);
    int SendRequest(COrder* pOrder, bool bFutOpt, const void* pRec);
    void ReleaseRequest();

    COrder* m_pOrder = nullptr;
    CComPtr<ITSRequest> m_spRequest;
    NXP_IORDER_INFO m_IOrderInfo{};
    NXP_TFX_IORDER_INFO m_TFXIOrderInfo{};
    CPtrArray* m_pRows = nullptr;
    CRainbowTextCtrl* m_pRainbow = nullptr;
    CColorCtrl<CFontCtrlEx<CStatic, 1, 13>> m_stHead1, m_stHead2, m_stHead3, m_stSide;
};
