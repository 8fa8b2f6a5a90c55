// CKBTradePanel: what both keyboard panel bases share (the panels of the
// keyboard trade bar, CKBTradeBase, and the one of the second layout,
// CKBTradeBaseS2): the owning bar, the field list in tab order, the tip box
// and the information area, flicker-free painting, the stock manager's
// notices, the context menu, and the virtual operations the bars call.
#pragma once

#include "nxproxy/NXTypes.h"
#include "win/Array.h"
#include "win/Wnd.h"

class COrder;
class CKBTradeBarCore;

// The code of WM_USER+311 that keyboard panels and bars send up.
#define WM_KB_TRADE_CMD (WM_USER + 311)
enum KBTradeCmd {
    KBC_ORDER = -1,          // lParam: one COrder, the sender deletes it when the send returns
    KBC_SETTINGS = -19,      // lParam 1: the settings page, 0: the safety settings
    KBC_SETTINGS_S2 = -29,   // lParam: KBSettingsRequest on the sender's stack
    KBC_HOST_S2 = -30,       // from the host: lParam 0 focus the first field, 1 clear the form
};

// The record that the second layout sends with KBC_SETTINGS_S2.
struct KBSettingsRequest {
    int32_t m_nPage;   // 1 settings page, 0 safety-settings page
    CWnd* m_pPanel;    // the asking panel
};

class CKBTradePanel : public CWnd {
    DECLARE_DYNAMIC(CKBTradePanel)
public:
    CWnd* m_pTradeBar = nullptr;

    virtual void OnDraw(CDC* pDC) { (void)pDC; }
    virtual BOOL OnHotKey(UINT nVK) { (void)nVK; return FALSE; }
    virtual void ClearInput() {}
    virtual void FocusFirstField() { SetFocus(); }
    virtual void FocusActiveField() = 0;
    virtual int Order2UI_default(COrder* pOrder, int nArg, DWORD dwArg) { (void)pOrder, (void)nArg, (void)dwArg; return 0; }
    virtual int Order2UI_ID(COrder* pOrder, int nArg, DWORD dwArg) { (void)pOrder, (void)nArg, (void)dwArg; return 0; }
    virtual int Order2UI_BSID(COrder* pOrder, int nArg, DWORD dwArg) { (void)pOrder, (void)nArg, (void)dwArg; return 0; }
    virtual void EnableDeal(LPCSTR lpszTSID, int a, int b);
    virtual NX_BS GetUiBS() { return NX_BS_NONE; }
    virtual void OnOrder(char cBS) { (void)cBS; }
    virtual void LayoutFields() {}

    // With -1 decimals "%g"; else that many fixed decimals; trimmed of trailing
    // zeros and a trailing point when asked.
    static CString FormatPrice(double dPrice, int nDecimals, BOOL bTrim);
    static CString FormatPrice(const CString& strPrice, int nDecimals, BOOL bTrim);
    // A stop box (0x10010) owned by the window given, or the main window.
    static void ShowErrorMsg(UINT nID, CWnd* pOwner);
    static void ShowErrorMsg(const CString& strText, CWnd* pOwner);

    void ClearAndFocus();
    void DestroyFields();
    // The bar as its common part, when the owner pointer is a bar of the kind
    // this panel lives in.
    CKBTradeBarCore* GetBarCore() const;
    void ChangeTrade(NX_DEAL eDeal);

    const CRect& GetTipRect() const { return m_rcTip; }
    const CRect& GetInfoRect() const { return m_rcInfo; }
    const CUIntArray& GetFieldIDs() const { return m_arrFieldID; }
    // The field of that id when the field list holds it.
    class CKBTradeCtrlText* FieldOfID(UINT nID) const;
    // Makes the field of that id the active one; 0 for an id not in the list
    // or a missing control, else 1.
    int ActivateField(UINT nID);
    // The market-command id range 50243..50249 as a deal type.
    virtual NX_DEAL MarketIdToDeal(UINT nID) const;

protected:
    CRect m_rcTip{0, 0, 0, 0};
    CRect m_rcInfo{0, 0, 0, 0};
    CUIntArray m_arrFieldID;

    // The bar's run-time class this panel lives in.
    virtual CRuntimeClass* BarClass() const = 0;
    virtual BOOL CreateButtons() = 0;
    virtual void LayoutButtons() = 0;
    // The market buttons' deals and ids, in the order EnableDeal walks them.
    virtual int MarketCount() const = 0;
    virtual NX_DEAL MarketDeal(int i) const = 0;
    virtual UINT MarketButtonId(int i) const = 0;
    virtual int* MarketFlags() = 0;
    // Information area: (left, 4, client right - 4, H + 29), H 75 on the two-leg deals.
    void SetInfoRect(int nLeft);
    // Creates a toolkit button captioned from the string table by its id.
    BOOL CreateCmdButton(class CXTButton& btn, UINT nID, DWORD dwXStyle, BOOL bRedraw);
    // The field list's control at position i, when it is a field.
    class CKBTradeCtrlText* FieldAt(INT_PTR i) const;
    // The client area filled with the panels' toolkit colour 41.
    void FillPanelBackground(CDC* pDC);
    // The tip box outlined; the inside of the outline.
    CRect DrawTipFrame(CDC* pDC) const;
    // Makes the field next to nID in the tab order active (backwards or
    // forwards, wrapping or stopping at the ends); 0 when none is made active.
    int ActivateNextField(UINT nID, BOOL bBackward, BOOL bWrap);
    // The width of each of nFields cells in one row across the client area:
    // what is left of it after 282 pixels, shared out, between 20 and 80.
    int RowFieldWidth(int nFields) const;
    // Cells of that width left to right from x 4, y 4 down to nBottom, each
    // one pixel left of the last one's right edge; the right edge of the last.
    static int LayoutCells(CRect* pCells, int nCells, int nWidth, int nBottom);
    // Moves the field list's controls onto the first nCells cells, in tab order.
    void MoveFieldsTo(const CRect* pCells, int nCells);
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint pos);
    afx_msg void OnMarketCommand(UINT nID);
    // The command buttons and the settings items (mapped by each base to its ids).
    afx_msg void OnBuy() { OnOrder('B'); }
    afx_msg void OnSell() { OnOrder('S'); }
    afx_msg void OnClear() { ClearAndFocus(); }
    afx_msg void OnSettings() { SendSettings(1); }
    afx_msg void OnSafetySettings() { SendSettings(0); }
    // Asks the bar for a settings page: 1 the settings, 0 the safety settings.
    virtual void SendSettings(int nPage) = 0;
    DECLARE_MESSAGE_MAP()
};
