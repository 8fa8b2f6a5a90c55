// The futures-spread and options contexts on the set-up of the futures and
// emerging-board contexts' tests (tests/orderbar_ctx/CtxTestEnv.h), with two
// helpers of their own.
#pragma once

#include "CtxTestEnv.h"
#include "order/FutOptSymbol.h"

#include <cstring>

namespace opttest {

using namespace ctxtest;
using OptEnv = ctxtest::CtxEnv;

// The symbol id of a tree record, empty for none.
inline CString SymbolOf(const CSymbolInfoFutOpt* rec)
{
    return rec ? CString(rec->szSymbolID, static_cast<int>(strnlen(rec->szSymbolID, sizeof rec->szSymbolID)))
               : CString();
}
// The window text of a dialog item.
inline CString GetItemText(CWnd* dlg, int id)
{
    char buf[256] = {};
    if (HWND item = ::GetDlgItem(dlg->GetSafeHwnd(), id)) ::GetWindowTextA(item, buf, sizeof buf);
    return CString(buf);
}

}  // namespace opttest
