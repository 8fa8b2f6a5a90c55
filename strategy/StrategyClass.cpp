/*
 * Builds a picker page just to read its class map, then creates the object through its MFC
 * run-time class and returns it only if it is a strategy.
 */
#include "strategy/StrategyClass.h"

#include "strategy/StrategyObj.h"
#include "strategy/SymbolDlgOptionM.h"

#include <memory>

CStrategyObj* NewStrategyObj(int nStrategyID)
{
    if (!nStrategyID) return nullptr;
    CSymbolDlgOptionM page(nullptr);
    page.BuildStrategyTable(0);
    void* cls = nullptr;
    if (!page.GetStrategyClassMap()->Lookup(reinterpret_cast<void*>(static_cast<INT_PTR>(nStrategyID)), cls) || !cls)
        return nullptr;
    std::unique_ptr<CObject> made(static_cast<CRuntimeClass*>(cls)->CreateObject());
    auto* obj = dynamic_cast<CStrategyObj*>(made.get());
    if (!obj) return nullptr;
    // Until this point a failed cast deletes the object.
    made.release();
    obj->m_nStrategyID = nStrategyID;
    return obj;
}
