/*
 * Runs a modal picker and writes the user's choice to the caller's variables once the dialog has
 * ended with IDOK. In the two-leg picker the deal selects the dialog; both dialogs fill the same
 * local pointers and values, and one block at the end copies them out. The strategy picker has a
 * single dialog and reads its result directly.
 */
#include "symbols/SymbolPickers.h"

#include "order/FutOptSymbol.h"
#include "strategy/SymbolDlgOptionM2.h"
#include "symbols/StrategySymbol.h"
#include "symbols/SymbolDlgSearch.h"
#include "vxcommon/vxCommon.h"

#include <cstring>

namespace {

// The id and display name of a picked leg into the caller's record; nothing
// else of it is written.
void CopyLeg(CSymbolInfoFutOpt& out, const SymbolInfo* leg)
{
    // A leg the dialog did not supply leaves the caller's record as it was.
    if (!leg) return;
    std::memcpy(out.szSymbolID, leg->szSymbolID, sizeof out.szSymbolID);
    std::memcpy(out.szText3, leg->szText3, sizeof out.szText3);
}

}  // namespace

int CallSymbolDlgSearchM(CWnd* pParent, NX_DEAL eDeal, CArray<AccInfo*, AccInfo*>& arrAccounts, int& nValue1,
                         int& nValue2, NX_BS& eSide, CSymbolInfoFutOpt& leg1, CSymbolInfoFutOpt& leg2)
{
    (void)arrAccounts;
    CSymbolInfoFutOpt* p1 = nullptr;
    CSymbolInfoFutOpt* p2 = nullptr;
    int v1 = -1, v2 = -1;
    if (eDeal == NX_DEAL_OPTION_M) {
        CSymbolDlgOptionM2 dlg(pParent);
        const INT_PTR result = vxDoModal(&dlg, pParent, 1, 0);
        if (result != IDOK) return static_cast<int>(result);
        dlg.GetSelectedInfo(p1, v1);
        dlg.GetSelectedInfo2(p2, v2);
        CString text;  // the combination's description: not handed back
        dlg.GetStrategyText(text, eSide);
    } else if (eDeal == NX_DEAL_FUTURE_M) {
        CSymbolDlgSearch dlg(NX_DEAL_FUTURE_M, pParent);
        const INT_PTR result = vxDoModal(&dlg, pParent, 1, 0);
        if (result != IDOK) return static_cast<int>(result);
        dlg.GetResultOption1(p1, v1);
        dlg.GetResultOption2(p2, v2);
    } else {
        // 0 differs from IDOK (1) and IDCANCEL (2), so a caller can tell an unsupported deal from
        // a cancelled dialog.
        return 0;
    }
    nValue1 = v1;
    nValue2 = v2;
    CopyLeg(leg1, p1);
    CopyLeg(leg2, p2);
    // Equal to IDOK, in line with the dialog results returned above.
    return 1;
}

int StrategyGetSymbol(NX_DEAL eDeal, int bAskSide, CWnd* pParent, CString& strID, CString& strName, NX_BS& eSide)
{
    CStrategySymbol dlg(eDeal, bAskSide, pParent);
    const INT_PTR result = vxDoModal(&dlg, pParent, 1, 0);
    if (result == IDOK) {
        dlg.GetResult(strID, strName);
        eSide = dlg.GetSide();
    }
    return static_cast<int>(result);
}
