// The keyboard fields with a drop list (CKBTradeComboMenu):
//   CKBTradeCtrlCombo       chooses from its items only
//   CKBTradeCtrlTypedCombo  also takes a typed code (upper-cased) and chooses the item equal to it
//   CKBTradeCtrlPrice       a typed price, or one picked from quote prices and named prices
#pragma once

#include "keyboard/KBTradeComboMenu.h"
#include "keyboard/KBTradeCtrlText.h"

#include "markets/OrderInputCheck.h"

#include <vector>

struct KBComboItem {
    CString strText;
    DWORD dwData = 0;
};

// What the item fields and the price field draw and keep alike: the value
// with the drop button beside it, and the list that drops under the field.
// Each says itself what its value, its button and its list are.
class CKBTradeCtrlDropField : public CKBTradeCtrlText {
public:
    CKBTradeComboMenu& GetMenu() { return m_wndMenu; }

    virtual void DrawItemText(CDC* pDC, const CRect& rc) = 0;
    virtual void DrawDropButton(CDC* pDC, const CRect& rc) = 0;
    virtual void DropMenu() = 0;
    virtual void GetButtonRect(CRect& rc) = 0;
    void OnDraw(CDC* pDC) override;

protected:
    CKBTradeComboMenu m_wndMenu;
    BOOL m_bBtnDown = FALSE;

    void DrawDropButtonPart(CDC* pDC, const CRect& rc) override { DrawDropButton(pDC, rc); }
    void DrawItemTextPart(CDC* pDC, const CRect& rc) override { DrawItemText(pDC, rc); }
};

class CKBTradeCtrlCombo : public CKBTradeCtrlDropField {
    DECLARE_DYNCREATE(CKBTradeCtrlCombo)
public:
    ~CKBTradeCtrlCombo() override;

    int AddItem(const CString& strText, DWORD dwData);
    int FindItem(const CString& strText) const;
    int GetCount() const { return static_cast<int>(m_arrItems.size()); }
    DWORD GetItemData(int nIndex) const;
    int GetCurSel() const { return m_nCurSel; }
    int SetCurSel(int nIndex);
    void ResetContent();

    void DrawItemText(CDC* pDC, const CRect& rc) override;
    void DrawDropButton(CDC* pDC, const CRect& rc) override;
    void DropMenu() override;
    void GetButtonRect(CRect& rc) override;
    void HandleKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;

protected:
    std::vector<KBComboItem*> m_arrItems;
    int m_nCurSel = -1;

    // The drop list with these rows, highlight and top row, at the field.
    void OpenMenu(CKBTradeComboMenu& menu, const CStringArray& rows, int nSel);
    BOOL OnTypedChar(const CString& strChar) override;
    virtual CString ItemText() const;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMenuClose(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

class CKBTradeCtrlTypedCombo : public CKBTradeCtrlCombo {
    DECLARE_DYNCREATE(CKBTradeCtrlTypedCombo)
public:
    // Chooses the item equal to the code (ignoring case), or none; the value
    // becomes the code. Returns the choice.
    int SelectByCode(const CString& strCode);
    void SetValueText(const CString& strValue) override { m_strValue = strValue; }
    void HandleKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    CString ItemText() const override { return m_strValue; }
    // A typed character upper-cased in the message itself; TRUE when it is accepted.
    BOOL TakeTypedChar(MSG* pMsg, UINT& nChar);
    // The code after typing onto a value: appended while shorter than the maximum.
    CString CodeWith(const CString& strValue, UINT nChar) const;
    // Backspace and Delete on one part's value.
    static BOOL EditCode(UINT nChar, const CString& strValue, CString& strCode);
};

// Two typed values in one field (two-leg orders: first and second month or
// strike), each with its own list; m_nEditPart says which part takes typing,
// the editing keys and the drops.
class CKBTradeCtrlDoubleTypedCombo : public CKBTradeCtrlTypedCombo {
    DECLARE_DYNCREATE(CKBTradeCtrlDoubleTypedCombo)
public:
    ~CKBTradeCtrlDoubleTypedCombo() override;

    int AddSubItem(const CString& strText, DWORD dwData);
    DWORD GetSubItemData(int nIndex) const;
    int GetSubCount() const { return static_cast<int>(m_arrSubItems.size()); }
    int GetSubCurSel() const { return m_nSubCurSel; }
    int SetSubCurSel(int nIndex);
    int SelectSubByCode(const CString& strCode);
    void ResetSubContent();
    void SetSubValueText(const CString& s) { m_strSubValue = s; }
    CString GetSubValueText() const { return m_strSubValue; }
    void SetSubEnable(BOOL b) { m_bSubEnable = b; }
    void SetSubTypeable(BOOL b) { m_bSubTypeable = b; }
    void SetEditPart(int n) {
        if (n == 0 || n == 1) m_nEditPart = n;
    }
    int GetEditPart() const { return m_nEditPart; }
    void SetSubValueColor(COLORREF clr, BOOL bRepaint);
    void CopyItemsAfter(int nIndex);
    void CopyItemsBefore(int nIndex);
    CKBTradeComboMenu& GetSubMenu() { return m_wndSubMenu; }

    virtual void DrawSubBackground(CDC* pDC, const CRect& rc, BOOL bMain);
    void OnDraw(CDC* pDC) override;
    void DropMenu() override;
    void HandleKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    CString m_strSubValue;
    BOOL m_bSubBtnDown = FALSE;
    BOOL m_bSubEnable = TRUE;
    BOOL m_bSubTypeable = TRUE;
    std::vector<KBComboItem*> m_arrSubItems;
    int m_nSubCurSel = -1;
    CKBTradeComboMenu m_wndSubMenu;
    int m_nEditPart = 0;
    COLORREF m_clrSubValue = ::GetSysColor(COLOR_INFOTEXT);

    BOOL SubEditable() const { return m_nEditPart == 1 && m_bSubEnable && m_bSubTypeable; }
    // The two halves of the drop button, over the lower two rows.
    void GetButtonRects(CRect& rcFirst, CRect& rcSecond);

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg LRESULT OnMenuClose(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};

struct KBPriceItem {
    CString strName;
    int nKind;    // 0 a quote price, 1..4 a named price
    int nField;   // the quote field of kind 0
};

struct KBPriceEntry {
    CString strPrice;
    CString strName;
    int nKind;
    int nField;
};

class CKBTradeCtrlPrice : public CKBTradeCtrlDropField {
    DECLARE_DYNCREATE(CKBTradeCtrlPrice)
public:
    int AddPriceItem(const CString& strName, int nKind, int nField);
    void ClearPriceItems() { m_vecPriceItems.clear(); }
    void SetPrice(double dPrice, const CString& strText, int nKind);
    double GetPrice() const { return m_dPrice; }
    int GetPriceType() const { return m_nPriceType; }
    // The price as every order form reads one (markets/OrderInputCheck): a
    // named price (kinds 1 to 4) has none of its own and reads 0; a plain one
    // is the text the field shows, read by the shared rule for the deal,
    // whatever number came with it ("98..75" is no price, nor an order's NaN
    // that the field shows as "nan"). *pValue (may be null) gets a sound price.
    markets::InputCheck ReadTypedPrice(NX_DEAL eDeal, double* pValue) const;
    void SetDropEnable(BOOL b) { m_bDropEnable = b; }
    void ShowDropButton(BOOL b) { m_bShowButton = b; }
    const std::vector<KBPriceEntry>& GetMenuEntries() const { return m_vecMenuEntries; }

    // Backspace takes back the last character typed, or the whole of a picked
    // price; the arrow keys drop the list while it may drop.
    void HandleKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
    void DrawItemText(CDC* pDC, const CRect& rc) override;
    void DrawDropButton(CDC* pDC, const CRect& rc) override;
    void DropMenu() override;
    void GetButtonRect(CRect& rc) override;

protected:
    double m_dPrice = 0.0;
    std::vector<KBPriceItem> m_vecPriceItems;
    std::vector<KBPriceEntry> m_vecMenuEntries;
    int m_nPriceType = 0;
    BOOL m_bDropEnable = TRUE;
    BOOL m_bShowButton = TRUE;

    BOOL OnTypedChar(const CString& strChar) override;

    afx_msg int OnCreate(LPCREATESTRUCT lpcs);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg LRESULT OnMenuClose(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
