// The option combination page: strategy table and two-leg classifier.
#include "strategy/SymbolDlgOptionM.h"

#include "frame/LibEntry.h"
#include "order/StockMgr2.h"
#include "strategy/StrategyObj.h"
#include "strategy/StrategyTable.h"

CSymbolDlgOptionM::CSymbolDlgOptionM(CWnd* pParent) : m_pParentWnd(pParent) {}

CSymbolDlgOptionM::~CSymbolDlgOptionM() = default;

int CSymbolDlgOptionM::BuildStrategyTable(int bFillPanel) {
    int count = 0;
    const StrategyTableGroup* groups = GetStrategyTableGroups(&count);
    for (int g = 0; g < count; ++g) {
        if (bFillPanel) m_arrPanel.Add(PanelEntry{groups[g].nID, -1, 1, LoadResString(groups[g].nID)});
        for (int i = 0; i < groups[g].nItems; ++i) {
            const StrategyTableItem& item = groups[g].pItems[i];
            if (bFillPanel) m_arrPanel.Add(PanelEntry{item.nID, item.nImage, 0, LoadResString(item.nID)});
            void* key = reinterpret_cast<void*>(static_cast<INT_PTR>(item.nID));
            void* existing = nullptr;
            if (!m_mapStrategyClass.Lookup(key, existing)) m_mapStrategyClass.SetAt(key, item.pfnClass());
        }
    }
    return 1;
}

int CSymbolDlgOptionM::IsSameExpiry(const OptionLegItem* a, const OptionLegItem* b) {
    if (!a || !b || !a->pSymbol || !b->pSymbol) return 0;
    int ca = 6, cb = 6;
    CStrategyObj::GetLegWeekCodes(a, b, &ca, &cb);
    return CStrategyObj::ExpiryKey(a, ca) == CStrategyObj::ExpiryKey(b, cb) ? 1 : 0;
}

// The decision tree reads only the properties it tests, so two given legs
// always name a strategy.
int CSymbolDlgOptionM::IdentifyStrategy(OptionLegItem* leg1, OptionLegItem* leg2) {
    if (!leg1 || !leg2 || !leg1->pSymbol || !leg2->pSymbol) return 0;
    OptionLegItem* A = leg1;
    OptionLegItem* B = leg2;
    const bool buyA = A->bBuy != 0, buyB = B->bBuy != 0;
    const bool callA = A->pSymbol->m_bCall != 0, callB = B->pSymbol->m_bCall != 0;
    if (A->pSymbol->m_strStrike == B->pSymbol->m_strStrike) {
        if (IsSameExpiry(A, B)) {
            if (buyA == buyB) return buyA ? IDS_STRATEGY_LONG_STRADDLE : IDS_STRATEGY_SHORT_STRADDLE;
            const bool boughtIsCall = buyA ? callA : callB;
            return boughtIsCall ? IDS_STRATEGY_REVERSAL : IDS_STRATEGY_CONVERSION;
        }
        int ca = 6, cb = 6;
        CStrategyObj::GetLegWeekCodes(A, B, &ca, &cb);
        OptionLegItem* N = CStrategyObj::ExpiryKey(A, ca) < CStrategyObj::ExpiryKey(B, cb) ? A : B;
        const bool callN = N->pSymbol->m_bCall != 0;
        if (N->bBuy != 0) return callN ? IDS_STRATEGY_SHORT_CALL_CALENDAR : IDS_STRATEGY_SHORT_PUT_CALENDAR;
        return callN ? IDS_STRATEGY_LONG_CALL_CALENDAR : IDS_STRATEGY_LONG_PUT_CALENDAR;
    }
    if (buyA == buyB) return buyA ? IDS_STRATEGY_LONG_STRANGLE : IDS_STRATEGY_SHORT_STRANGLE;
    if (callA != callB) {
        const bool boughtIsCall = buyA ? callA : callB;
        return boughtIsCall ? IDS_STRATEGY_REVERSAL : IDS_STRATEGY_CONVERSION;
    }
    const double kA = CStockMgr2::Str2Dbl(A->pSymbol->m_strStrike), kB = CStockMgr2::Str2Dbl(B->pSymbol->m_strStrike);
    OptionLegItem* L = kB < kA ? B : A;
    const bool buyL = L->bBuy != 0, callL = L->pSymbol->m_bCall != 0;
    if (buyL) return callL ? IDS_STRATEGY_BULL_CALL : IDS_STRATEGY_BULL_PUT;
    return callL ? IDS_STRATEGY_BEAR_CALL : IDS_STRATEGY_BEAR_PUT;
}

CXTPImageManagerIcon* CSymbolDlgOptionM::GetStrategyItemInfo(CStrategyObj* pStrategy, CString* pCaption) {
    if (pCaption) pCaption->Empty();
    if (!pStrategy) return nullptr;
    const UINT id = static_cast<UINT>(pStrategy->m_nStrategyID);
    for (INT_PTR i = 0; i < m_arrPanel.GetSize(); ++i) {
        const PanelEntry& e = m_arrPanel[i];
        if (e.bGroup || e.nID != id) continue;
        if (pCaption) *pCaption = e.strCaption;
        auto& icon = m_icons[id];
        if (!icon) icon = std::make_unique<CXTPImageManagerIcon>(id, e.nImage, 96);
        return icon.get();
    }
    return nullptr;
}
