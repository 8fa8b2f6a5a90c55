// CSymbolDlgOptionM2: the stand-alone option combination picker (template
// 50579). A caller presets the strategy and outlook group it opens on, runs it
// modally and, after IDOK, reads the choice: the group's and the strategy's
// captions, the two legs (contract and buy flag, in the strategy's own order)
// and the texts of the combination through GetResult.
#pragma once

#include "nxproxy/NXTypes.h"
#include "strategy/OptionLegItem.h"
#include "win/Dialog.h"
#include "win/String.h"

class CSymbolInfoFutOpt;

class CSymbolDlgOptionM2 : public CDialog {
public:
    enum { IDD = 50579 };
    explicit CSymbolDlgOptionM2(CWnd* pParent = nullptr);
    ~CSymbolDlgOptionM2() override;

    // The user's pick: a strategy of the table and its two legs, which the
    // strategy puts into its own order. 0 (nothing kept but the strategy id
    // and group) when the strategy is not in the table.
    int SetChoice(UINT nStrategyID, CSymbolInfoFutOpt* pLeg1, int bBuy1, CSymbolInfoFutOpt* pLeg2, int bBuy2);

    // The chosen combination: "product description", its side ('B' or 'S'),
    // the order text (the product), the two legs' order lines. 0 without two legs.
    int GetResult(CString& strDescription, int& nSide, CString& strOrderText, CString& strLeg1, CString& strLeg2);

    // ---- leg results, as the deal manager's strategy picker reads them ----
    virtual void GetSelectedInfo(CSymbolInfoFutOpt*& pLeg, int& nValue) { pLeg = m_pLeg1; nValue = m_bBuy1; }
    virtual void GetSelectedInfo2(CSymbolInfoFutOpt*& pLeg, int& nValue) { pLeg = m_pLeg2; nValue = m_bBuy2; }
    // ----

    int m_nStrategyID = 49231;
    int m_nGroup = 0;  // outlook group 0 to 4
    CString m_strGroupCaption;
    CString m_strStrategyCaption;
    CSymbolInfoFutOpt* m_pLeg1 = nullptr;
    int m_bBuy1 = 0;
    CSymbolInfoFutOpt* m_pLeg2 = nullptr;
    int m_bBuy2 = 0;

protected:
    BOOL OnInitDialog() override;
};
