// The composite value field of the order windows: a numeric edit, a table spin
// beside it and a drop button at the right edge that opens a picker (price or
// volume). It keeps the value as a double, tells its notify window about edits
// and picks with WM_USER+308 (lParam: the control's own window), and re-posts the
// edit's change notice to its parent as a plain edit would.
//
// WM_USER+308 codes: 1 the value changed from the edit or a pick, 2 a pick of the
// market-price marker (the edit was emptied), 256 the edit got the focus, any
// other a picker's own code, passed on.
//
// CVxtSelectCtrl2 ("VxtSelectControl2") makes its children in WM_CREATE, uses a
// plain numeric edit and unscaled metrics, sends no focus code and never turns a
// pick into code 2.
#pragma once

#include "rivu/NumEdit.h"
#include "rivu/TableNumSpinCtrl.h"
#include "rivu/VxtPicker.h"

#define WM_VXT_SELECT_NOTIFY (WM_USER + 308)
#define VXT_SELECT_MARKET_PRICE 999999999  // the price picker's market-price marker

class CVxtSelectCtrl : public CWnd {
    DECLARE_DYNAMIC(CVxtSelectCtrl)
public:
    enum { IDC_SELECT_EDIT = 1, IDC_SELECT_SPIN = 2 };
    static constexpr const char* kClassName = "VxtSelectControl";

    CVxtSelectCtrl();
    ~CVxtSelectCtrl() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    static BOOL RegisterWindowClass(HINSTANCE instance);
    static BOOL RegisterWindowClass();

    BOOL SetPicker(CVxtPicker* picker, int enableSpin);
    CVxtPicker* GetPicker() const { return m_pPicker; }
    CTableNumSpinCtrl* GetSpin() { return &m_wndSpin; }
    CNumEdit2* GetEdit() { return &m_wndEdit; }
    void SetNotifyWindow(HWND wnd) { m_hNotifyWnd = wnd; }
    BOOL SetSpinRange(double minimum, double maximum, double step);
    void SetSpinTableProvider(CSpinTableProvider* provider);
    void SetCanZero(int canZero) { m_wndSpin.SetCanZero(canZero); }
    void SetLimitText(int chars);
    void SetPickerDropDir(int dir) { m_nDropDir = dir; }
    void SetValue(double value);
    void SetValueText(const CString& text);
    double GetValue() const { return m_dValue; }
    CString GetValueText() const;
    BOOL IsFocuseOnEdit(HWND wnd) const;
    void EnableSelector(int enable);
    CRect GetButtonRect() const;

    // The drop-button and spin width: the system's thumb size, scaled to the screen.
    static int ButtonWidth();

protected:
    CVxtPicker* m_pPicker = nullptr;
    CTableNumSpinCtrl m_wndSpin;
    CNumEdit2 m_wndEdit;
    int m_bPressed = 0;
    int m_bChanging = 0;
    int m_nDropDir = 0;
    double m_dValue = 0.0;
    HWND m_hNotifyWnd = nullptr;

    void PreSubclassWindow() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Steps 1 to 4 of attaching: grow by a pixel, edges, the edit and the spin.
    void CreateChildren(CWnd* edit, int buttonWidth);
    void Notify(WPARAM code);
    // The edit's text changed: the value, the spin, the picker and the owner follow.
    void EditUpdated();
    virtual int GetButtonWidth() const { return ButtonWidth(); }
    virtual CNumEdit& Edit() { return m_wndEdit; }
    const CNumEdit& EditConst() const { return const_cast<CVxtSelectCtrl*>(this)->Edit(); }

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg LRESULT OnDatPickerNotify(WPARAM wParam, LPARAM lParam);
    afx_msg void OnChangeEdit();
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()
};

class CVxtSelectCtrl2 : public CVxtSelectCtrl {
    DECLARE_DYNAMIC(CVxtSelectCtrl2)
public:
    static constexpr const char* kClassName = "VxtSelectControl2";

    CVxtSelectCtrl2();
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    static BOOL RegisterWindowClass(HINSTANCE instance);
    static BOOL RegisterWindowClass();
    CNumEdit* GetEdit() { return &m_wndEdit2; }

protected:
    CNumEdit m_wndEdit2;

    void PreSubclassWindow() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int GetButtonWidth() const override;
    CNumEdit& Edit() override { return m_wndEdit2; }

    afx_msg int OnCreate(LPCREATESTRUCT cs);
    afx_msg LRESULT OnDatPickerNotify2(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
