// CCreateMiniDialog: the host's one way to open a compact order window. It
// makes the window class of a TRADE_TYPE from its run-time class (found by
// name, so a market whose window is not in the module gives none) and creates
// its child dialog from the market's template, with the library's resources
// current while it does.
//
//   TRADE_TYPE  window class               template  deal
//   0           CMiniHVRTradeStockBoard    50637     0 listed stocks
//   1           CMiniHVRTradeFuture        50631     1 futures
//   2           CMiniHVRTradeFutureM       50632     6 futures spreads
//   3           CMiniHVRTradeOption        50633     2 options
//   4           CMiniHVRTradeOptionM       50634     3 option strategies
//   5           CMiniHVRTradeEmerge        50635     5 emerging board
//   6           CMiniHVRTradeStockHK       50636     4 overseas stocks
//   7           CMiniHVRTradeStockOdd      50638     0 odd lots
//
// Editions 0 and 1 give the same classes and templates; any other edition, and
// a type outside the table, gives no window. The caller owns what it gets:
// it destroys the window and deletes the object when done.
#pragma once

#include "mini/MiniTradeBase.h"

struct CRuntimeClass;

class CCreateMiniDialog {
public:
    CCreateMiniDialog() = default;

    // The window of the type under the parent; null when the type or edition
    // is outside the table, the class is not in the module, or the window
    // could not be created (the object is then deleted). The resource handle
    // is the caller's again on every path.
    CMiniTradeBase* CreateMiniDlg(CWnd* pParent, TRADE_TYPE eType, int nEdition);

    // The class name and template of a type and edition; null name outside the table.
    static LPCSTR GetDlgClassName(TRADE_TYPE eType, int nEdition, UINT& nTemplate);
    // The run-time class of a type and edition (null when none, or not in the module).
    static CRuntimeClass* GetDlgRTC(TRADE_TYPE eType, int nEdition, UINT& nTemplate);
    // Makes a window of the class from the template under the parent: null,
    // with nothing left behind, when the class is not a compact window or the
    // window could not be created.
    static CMiniTradeBase* CreateFromClass(CRuntimeClass* pClass, UINT nTemplate, CWnd* pParent);
};
