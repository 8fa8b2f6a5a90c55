// CKBTradeBarCore: what the two keyboard trade bars share (CKBTradeBar with the
// six market panels, CKBTradeBarS2 with the second-layout stock panel): the
// panels by deal type, the active deal, the notify window, the two switches
// that remember the futures-spread and option-strategy panels, the support
// test by trade service and accounts, the key routing to the shown panel's hot
// keys and the order-to-form calls.
//
// The bar makes each panel from the run-time class its table names. A panel
// class that the module does not hold yet makes no panel: the bar logs it and
// shows nothing for that deal. SetPanelClass lets a caller name the class of a
// row (a host trying a panel of its own, the tests' panels).
#pragma once

#include "keyboard/KBTradePanel.h"

#include "win/Map.h"

#include <vector>

class COrder;

struct KBPanelRow {
    LPCSTR lpszClass;  // the panel's run-time class
    UINT nID;          // its control id in the bar
    NX_DEAL eDeal;
};

class CKBTradeBarCore : public CWnd {
    DECLARE_DYNAMIC(CKBTradeBarCore)
public:
    explicit CKBTradeBarCore(NX_DEAL eDeal);
    ~CKBTradeBarCore() override;

    int Init();
    void SetNotifyWnd(CWnd* pWnd) { m_pNotifyWnd = pWnd; }
    CWnd* GetNotifyWnd() const { return m_pNotifyWnd; }
    void EnableDeal(LPCSTR lpszTSID, int a, int b);
    void SetLastFutureM(int n) { m_nLastFutureM = n; }
    void SetLastOptionM(int n) { m_nLastOptionM = n; }
    int IsLastFutureM() const { return m_nLastFutureM; }
    int IsLastOptionM() const { return m_nLastOptionM; }

    void ChangeTrade(NX_DEAL eDeal);
    NX_DEAL GetCurrentDealType() const { return m_eDeal; }
    CWnd* GetTradeWnd(NX_DEAL eDeal) const;
    CWnd* GetActiveTradeWnd() const { return GetTradeWnd(m_eDeal); }
    int IsSupportedTradeDealType(NX_DEAL eDeal) const;
    static int Deal2NXPType(NX_DEAL eDeal);
    NX_BS GetUiBS();
    CSize GetMinMaxSize() const;
    int Order2Ui(COrder* pOrder, int nArg, DWORD dwArg);

    virtual void OnDraw(CDC* pDC);
    virtual void DrawBackground(CDC* pDC);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    int CreateTradeWnd();
    void ClearTradeWnd();

    // The class a row of the table is made from instead of the one it names
    // (null: back to the table's own); process-wide, by the table's class name.
    static void SetPanelClass(LPCSTR lpszTableClass, CRuntimeClass* pClass);

protected:
    CMap<int, int, CWnd*, CWnd*> m_mapTrade;
    NX_DEAL m_eDeal;
    CWnd* m_pNotifyWnd = nullptr;
    int32_t m_nLastFutureM = 0;
    int32_t m_nLastOptionM = 0;

    virtual const std::vector<KBPanelRow>& PanelTable() const = 0;
    // The run-time class every panel of this bar derives from.
    virtual CRuntimeClass* PanelBaseClass() const = 0;
    // The deals EnableDeal tries, in order, when the active one is not supported.
    virtual const std::vector<NX_DEAL>& FallbackOrder() const = 0;
    // The active panel, when it is of this bar's panel kind.
    CKBTradePanel* ActivePanel() const;
    int Order2UI_default(COrder* pOrder, int nArg, DWORD dwArg);
    int Order2UI_ID(COrder* pOrder, int nArg, DWORD dwArg);
    int Order2UI_BSID(COrder* pOrder, int nArg, DWORD dwArg);
    // Sends a code on to the notify window. Nobody to take an order: 0, so the
    // sender does not count it as taken; other codes 1.
    LRESULT ForwardToNotify(WPARAM wParam, LPARAM lParam);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    // Painted only where no panel covers the bar: a market whose panel the
    // module lacks says so instead of showing an empty area.
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
