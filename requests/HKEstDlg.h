// HKEstDlg: the estimate of an overseas stock order in Taiwan dollars
// (template 50574). The caller gives the account, the symbol's currency code,
// the quantity, the price and the side before the modal run; the dialog checks
// them itself and refuses a missing value with its message.
#pragma once

#include "nxproxy/NXTypes.h"
#include "win/Dialog.h"
#include "win/String.h"

struct AccInfo;

class HKEstDlg : public CDialog {
public:
    enum { IDD = 50574, IDC_FOREIGN = 650, IDC_TWD = 651 };
    explicit HKEstDlg(CWnd* pParent);

    void SetAccInfo(AccInfo* pAcc) { m_pAcc = pAcc; }
    void SetCurrency(const CString& strCurrency) { m_strCurrency = strCurrency; }
    void SetVolPrice(double dVol, double dPrice) { m_dVol = dVol, m_dPrice = dPrice; }
    void SetBS(NX_BS eBS) { m_eBS = eBS; }

    // The refusal of the inputs: the string id of the first missing value, 0 when all are given.
    UINT CheckInputs() const;

    AccInfo* m_pAcc = nullptr;
    CString m_strCurrency;
    double m_dVol = 0.0;
    double m_dPrice = 0.0;
    NX_BS m_eBS = NX_BS('N');

protected:
    BOOL OnInitDialog() override;
};
