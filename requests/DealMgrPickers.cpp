// The deal manager's two-leg pickers: the futures spread (the symbol search
// dialog's spread page) and the option strategy (the option combination dialog,
// whose legs are classified into a strategy object for the margin calculators).
#include "frame/DealMgr.h"

#include "order/FutOptSymbol.h"
#include "strategy/StrategyObj.h"
#include "strategy/SymbolDlgOptionM.h"
#include "strategy/SymbolDlgOptionM2.h"
#include "symbols/SymbolDlgSearch.h"
#include "vxcommon/vxCommon.h"

#include <memory>

// Runs a picker dialog and copies its two legs to the caller, for a futures spread or for an
// option strategy. Both methods return 0 and leave the caller's variables alone when the dialog is
// cancelled or a leg is missing. The option picker goes on to classify its legs and create the
// matching strategy object.
int CDealMgr::SymbolDlgSearchFutureM(CWnd* pParent, SymbolInfo*& pLeg1, int& nValue1, SymbolInfo*& pLeg2,
                                     int& nValue2)
{
    CSymbolDlgSearch dlg(NX_DEAL_FUTURE_M, pParent);
    if (vxDoModal(&dlg, pParent, 1, 0) != IDOK) return 0;
    CSymbolInfoFutOpt* leg1 = nullptr;
    CSymbolInfoFutOpt* leg2 = nullptr;
    int value1 = -1, value2 = -1;
    dlg.GetResultOption1(leg1, value1);
    dlg.GetResultOption2(leg2, value2);
    if (!leg1 || !leg2) return 0;
    pLeg1 = leg1;
    nValue1 = value1;
    pLeg2 = leg2;
    nValue2 = value2;
    return 1;
}

int CDealMgr::SymbolDlgSearchOptionM(CWnd* pParent, SymbolInfo*& pLeg1, int& bBuy1, SymbolInfo*& pLeg2, int& bBuy2,
                                     CString& strText, NX_BS& eSide, CObject*& pStrategy)
{
    CSymbolDlgOptionM2 dlg(pParent);
    if (vxDoModal(&dlg, pParent, 1, 0) != IDOK) return 0;
    CSymbolInfoFutOpt* leg1 = nullptr;
    CSymbolInfoFutOpt* leg2 = nullptr;
    int value1 = -1, value2 = -1;
    dlg.GetSelectedInfo(leg1, value1);
    dlg.GetSelectedInfo2(leg2, value2);
    if (!leg1 || !leg2) return 0;
    // From here on the legs, text and side are already written, so a 0 returned below for an
    // unclassified pair leaves them changed and pStrategy untouched. Callers must go by the return
    // value.
    pLeg1 = leg1;
    bBuy1 = value1;
    pLeg2 = leg2;
    bBuy2 = value2;
    CString orderText, line1, line2;
    int side = NX_BS_NONE;
    dlg.GetResult(strText, side, orderText, line1, line2);
    eSide = static_cast<NX_BS>(side);

    OptionLegItem a(leg1, value1), b(leg2, value2);
    const int id = CSymbolDlgOptionM::IdentifyStrategy(&a, &b);
    CSymbolDlgOptionM page(nullptr);
    page.BuildStrategyTable(0);
    void* cls = nullptr;
    if (!id || !page.GetStrategyClassMap()->Lookup(reinterpret_cast<void*>(static_cast<INT_PTR>(id)), cls) || !cls)
        return 0;
    std::unique_ptr<CObject> made(static_cast<CRuntimeClass*>(cls)->CreateObject());
    if (!made) return 0;
    if (auto* obj = dynamic_cast<CStrategyObj*>(made.get())) obj->m_nStrategyID = id;
    // Ownership passes to the caller, who has to delete the object; on the earlier returns the
    // unique_ptr frees whatever was made.
    pStrategy = made.release();
    return 1;
}
