// The exported two-leg and strategy-target pickers, for the host and for the
// library's own two-leg order windows.
//
// CallSymbolDlgSearchM runs the option combination dialog (deal 3) or the
// symbol search dialog's futures-spread page (deal 6) and hands back the two
// legs: their values (buy flags), the combination side (deal 3 only) and, of
// each leg record, its symbol id and display name; no other field of the
// caller's records is written. Any other deal shows nothing and returns 0; a
// dialog that does not end with IDOK returns its result and touches nothing.
//
// StrategyGetSymbol runs the strategy target picker (CStrategySymbol) and, on
// IDOK, copies its id, name and side; it returns the dialog's result.
#pragma once

#include "nxproxy/NXTypes.h"
#include "win/Array.h"
#include "win/String.h"

class CWnd;
class CSymbolInfoFutOpt;
struct AccInfo;

int CallSymbolDlgSearchM(CWnd* pParent, NX_DEAL eDeal, CArray<AccInfo*, AccInfo*>& arrAccounts, int& nValue1,
                         int& nValue2, NX_BS& eSide, CSymbolInfoFutOpt& leg1, CSymbolInfoFutOpt& leg2);

int StrategyGetSymbol(NX_DEAL eDeal, int bAskSide, CWnd* pParent, CString& strID, CString& strName, NX_BS& eSide);
