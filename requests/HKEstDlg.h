// HKEstDlg: what an overseas stock order costs, in its own currency and in
// Taiwan dollars (template 50574). The caller gives the account, the symbol's
// currency code, the quantity, the price and the side before the modal run;
// the dialog checks them, asks the trade service for its currency rates
// itself (the proxy's notice comes to the dialog) and waits at most 60 s.
#pragma once

#include "nxproxy/NXProxy.h"
#include "nxproxy/NXTypes.h"
#include "win/Dialog.h"
#include "win/String.h"

#include <map>

struct AccInfo;

class HKEstDlg : public CDialog {
public:
    enum { IDD = 50574, IDC_TWD = 651, IDC_NOTE = 652, IDC_FOREIGN = 653, TIMER_WAIT = 1, WAIT_MS = 60000 };
    explicit HKEstDlg(CWnd* pParent);
    ~HKEstDlg() override;

    void SetAccInfo(AccInfo* pAcc) { m_pAcc = pAcc; }
    void SetCurrency(const CString& strCurrency) { m_strCurrency = strCurrency; }
    void SetVolPrice(double dVol, double dPrice) { m_dVol = dVol, m_dPrice = dPrice; }
    void SetBS(NX_BS eBS) { m_eBS = eBS; }

    // The refusal of the inputs, in the order they are checked: the string id
    // of the first missing value, 0 when all are given.
    UINT CheckInputs() const;

    AccInfo* m_pAcc = nullptr;
    CString m_strCurrency;
    double m_dVol = -1.0;
    double m_dPrice = -1.0;
    NX_BS m_eBS = NX_BS_NONE;

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg LRESULT OnProxyNotice(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnAnswer(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    int SendRateRequest();
    // Keeps the newest record of each currency (by its two integers).
    void ReadRates(ITSResultHKQueryCurrencyRate* pView);
    void ShowEstimate();
    void Release();

    CComPtr<ITSRequest> m_spRequest;
    CComPtr<ITSResultHKQueryCurrencyRate> m_spView;
    std::map<CString, NXP_HKCURRENCYRATE_REC> m_mapNewest;
    std::map<CString, std::pair<double, double>> m_mapRates;
};
