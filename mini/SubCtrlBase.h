// CSubCtrlBase and the option sub-panels of the compact windows: small child
// dialogs, one per market, that show a market's order options as radio
// buttons, check boxes or a combo and report every change to a target window
// as a fresh CMiniTradeInfo with WM_USER+450 (wParam the panel's template id,
// lParam the record, deleted when the send returns; the receiver copies what
// it keeps). Without a target nothing is sent. Enter and Esc do not close a
// panel.
//
//   CNorStock    50090  session 整股/定盤/零股 and trade class 現股/融資/融券
//   CNorFuture   50091  open or close and the time condition
//   CNorEmerge   50092  the recommending broker
//   CNorOption   50093  the time condition and open or close
//   CNorStockHK  50094  the market, market price and good till cancelled
#pragma once

#include "mini/MiniTradeInfo.h"
#include "win/Dialog.h"

#include <boost/shared_ptr.hpp>

#include <initializer_list>
#include <vector>

class CMarketInfo;
class CBrokerInfoData;

#define WM_SUBCTRL_REPORT (WM_USER + 450)

class CSubCtrlBase : public CDialog {
    DECLARE_DYNCREATE(CSubCtrlBase)
public:
    CSubCtrlBase() = default;
    CSubCtrlBase(UINT nIDTemplate, CWnd* pParentWnd);

    virtual void SetTradeInfo(CMiniTradeInfo* pInfo);
    virtual void SetOptionValue(int nMask, int nValue);

    void SetTargetWnd(CWnd* pWnd) { m_pTargetWnd = pWnd; }
    CWnd* GetTargetWnd() const { return m_pTargetWnd; }

protected:
    void OnOK() override {}
    void OnCancel() override {}
    // Sends a copy of the record to the target window.
    void Report(const CMiniTradeInfo& info);
    // The checked button of a group (0 when none) and checking one of a group.
    UINT CheckedOf(std::initializer_list<UINT> group) const;
    void CheckOne(UINT nID, std::initializer_list<UINT> group);
    void Enable(UINT nID, BOOL bEnable);
    BOOL IsEnabled(UINT nID) const;

    CWnd* m_pTargetWnd = nullptr;
    UINT m_nTemplate = 0;
};

// The price-type rule of the futures and option panels: a market price takes
// no ROD; a limit price puts back ROD where the target window's market does
// not act on IOC or FOK.
class CNorCondPanel : public CSubCtrlBase {
public:
    using CSubCtrlBase::CSubCtrlBase;
    void ApplyPriceType(int nPriceType);
    int GetCond() const;  // 'R', 'I', 'F'; ' ' when none is checked

protected:
    void CheckCond(int nCond);
};

class CNorStock : public CSubCtrlBase {
    DECLARE_DYNCREATE(CNorStock)
public:
    explicit CNorStock(CWnd* pParentWnd = nullptr) : CSubCtrlBase(50090, pParentWnd) {}
    void SetTradeInfo(CMiniTradeInfo* pInfo) override;
    void ReportState();

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnClick(UINT nID);
    DECLARE_MESSAGE_MAP()

    int m_bCredit = 1;  // credit trading offered (no account record, or one that allows it)
};

class CNorFuture : public CNorCondPanel {
    DECLARE_DYNCREATE(CNorFuture)
public:
    explicit CNorFuture(CWnd* pParentWnd = nullptr) : CNorCondPanel(50091, pParentWnd) {}
    void SetTradeInfo(CMiniTradeInfo* pInfo) override;
    void SetOptionValue(int nMask, int nValue) override;
    void ReportState();

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnClick(UINT nID);
    DECLARE_MESSAGE_MAP()
};

class CNorOption : public CNorCondPanel {
    DECLARE_DYNCREATE(CNorOption)
public:
    explicit CNorOption(CWnd* pParentWnd = nullptr) : CNorCondPanel(50093, pParentWnd) {}
    void SetTradeInfo(CMiniTradeInfo* pInfo) override;
    void ReportState();

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnClick(UINT nID);
    DECLARE_MESSAGE_MAP()
};

class CNorEmerge : public CSubCtrlBase {
    DECLARE_DYNCREATE(CNorEmerge)
public:
    explicit CNorEmerge(CWnd* pParentWnd = nullptr) : CSubCtrlBase(50092, pParentWnd) {}
    void SetTradeInfo(CMiniTradeInfo* pInfo) override;
    void ReportState();

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnSelChange();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // The brokers the combo shows, held while they are listed.
    std::vector<boost::shared_ptr<CBrokerInfoData>> m_arrBroker;
};

class CNorStockHK : public CSubCtrlBase {
    DECLARE_DYNCREATE(CNorStockHK)
public:
    explicit CNorStockHK(CWnd* pParentWnd = nullptr) : CSubCtrlBase(50094, pParentWnd) {}
    ~CNorStockHK() override;
    void SetTradeInfo(CMiniTradeInfo* pInfo) override;
    void ReportState();

protected:
    BOOL OnInitDialog() override;
    afx_msg void OnSelChange();
    afx_msg void OnClick(UINT nID);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
    void ShowMarketButtons();
    CMarketInfo* SelectedMarket() const;
    void ReleaseMarkets();

    std::vector<CMarketInfo*> m_arrMarket;  // the panel's own
};
