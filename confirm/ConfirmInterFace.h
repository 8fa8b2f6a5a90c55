// CConfirmInterFace: what the confirmation and send-and-wait dialogs do with
// their order list. Two views implement it: CConfirmGrid (a button grid of
// painted items, every broker but 5 and 11) and CConfirmWnd (an owner-drawn
// table with columns, brokers 5 and 11). The dialogs call them in this order:
//
//   1. create the view (id 50921) over the placeholder 50920;
//   2. SetAuthOption (action; 10 given as 0, 11 as 1), SetResultMode(0);
//   3. with a window: SetMaskColor, SetIcons, MeasureOrder (first order),
//      MeasureOrders (all orders);
//   4. with a window: SetGridStyle(1, 0, 0), SetHeightRatio, InitGrid(1, n),
//      EnableWarnIcon(1);
//   5. SetGridInfo(i, "", order i, 0) from the last order to the first;
//   6. SetFocus, Redraw;
//   7. while sending one order after another: EnsureVisible, SetCurSel, Invalidate;
//   8. when results arrive: SetResultMode(1), Invalidate;
//   9. layout: GetRatio, MoveWindow, GetWindowRect;
//  10. on WM_DESTROY: Term; the dialog deletes a CConfirmGrid, a CConfirmWnd
//      deletes itself when its window goes.
//
// The views never own the orders.
#pragma once

#include "win/Array.h"
#include "win/Geometry.h"
#include "win/String.h"
#include "win/WinTypes.h"

class COrder;
class CWnd;

using COrderPtrList = CTypedPtrArray<CPtrArray, COrder*>;

class CConfirmInterFace {
public:
    virtual ~CConfirmInterFace() = default;

    // 0 to 10: the interface's own defaults do nothing (or answer 1 / 0).
    virtual void SetMaskColor(COLORREF clr) { (void)clr; }
    virtual void SetIcons(UINT nIDBitmap, const UINT* ids, int count, CSize size, int state)
    {
        (void)nIDBitmap, (void)ids, (void)count, (void)size, (void)state;
    }
    virtual void SetGridStyle(int a, int b, int c) { (void)a, (void)b, (void)c; }
    virtual void SetHeightRatio(int ratio) { (void)ratio; }
    virtual void InitGrid(int cols, int count) { (void)cols, (void)count; }
    virtual void EnableWarnIcon(int enable) { (void)enable; }
    virtual int SetGridInfo(int row, LPCTSTR text, void* data, int flag)
    {
        (void)row, (void)text, (void)data, (void)flag;
        return 1;
    }
    virtual int MeasureOrder(COrder* order) { (void)order; return 0; }
    virtual int MeasureOrders(COrderPtrList* orders) { (void)orders; return 0; }
    virtual void EnsureVisible(int row, int partialOK) { (void)row, (void)partialOK; }
    virtual void SetCurSel(int row) { (void)row; }

    // 11 to 23: every view gives its own.
    virtual float GetRatio() = 0;  // 0.0 the grid, 1.0 the owner-drawn list
    virtual void Term() = 0;
    virtual HWND GetViewHwnd() = 0;
    virtual int SetCreditType(int type) = 0;
    virtual int SetAuthOption(int action) = 0;
    virtual int GetAuthOption() = 0;
    virtual int SetResultMode(int mode) = 0;  // 1 results, 0 orders
    virtual BOOL GetWindowRect(LPRECT rect) = 0;
    virtual void Invalidate() = 0;
    virtual CWnd* SetFocus() = 0;
    virtual void Redraw() = 0;
    virtual BOOL ShowWindow(int nCmdShow) = 0;
    virtual void MoveWindow(int x, int y, int cx, int cy) = 0;
};
