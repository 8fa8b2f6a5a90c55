// The strategy base: leg keys, order lines and symbols, week codes.
#include "strategy/StrategyObj.h"

#include "order/StockMgr2.h"
#include "qdproxy/QDProxy.h"
#include "ridavuv/StockKey.h"

#include <cstdlib>
#include <cstring>

// Creation through a run-time class, as in NewStrategyObj, needs this macro and a default
// constructor in each strategy class.
IMPLEMENT_SERIAL(CStrategyObj, CObject, 0)
IMPLEMENT_SERIAL(CStrategy00, CStrategyObj, 0)
IMPLEMENT_SERIAL(CStrategy01, CStrategyObj, 0)
IMPLEMENT_SERIAL(CStrategy02, CStrategyObj, 0)
IMPLEMENT_SERIAL(CStrategy10, CStrategyObj, 0)
IMPLEMENT_SERIAL(CStrategy11, CStrategyObj, 0)
IMPLEMENT_SERIAL(CStrategy12, CStrategyObj, 0)
IMPLEMENT_SERIAL(CStrategy20, CStrategyObj, 0)
IMPLEMENT_SERIAL(CStrategy21, CStrategyObj, 0)
IMPLEMENT_SERIAL(CStrategy30, CStrategyObj, 0)
IMPLEMENT_SERIAL(CStrategy31, CStrategyObj, 0)
IMPLEMENT_SERIAL(CStrategy32, CStrategyObj, 0)
IMPLEMENT_SERIAL(CStrategy33, CStrategyObj, 0)
IMPLEMENT_SERIAL(CStrategy40, CStrategyObj, 0)
IMPLEMENT_SERIAL(CStrategy41, CStrategyObj, 0)
IMPLEMENT_SERIAL(CStrategyCustom, CStrategyObj, 0)

namespace {

// The extended attribute text (kind 3) of a symbol, when the data service has
// exactly one record for it.
bool ExtAttrText(const char* id, CString& text) {
    ExtAttrRecord* data = nullptr;
    int count = 0;
    const BOOL ok = id && *id && QDGetExtendAttr(id, 3, &data, &count);
    // Several records would leave open which one applies, so they count as none.
    const bool one = ok && data && count == 1;
    if (one) {
        char buf[sizeof(data->szText) + 1] = {};
        std::memcpy(buf, data->szText, sizeof(data->szText));  // bounded: the record may lack its terminator
        text = buf;
    }
    // The array is freed on every path, a rejected count included; delete[] on null does nothing.
    delete[] data;
    return one;
}

}  // namespace

CStrategyObj::CStrategyObj() = default;

CStrategyObj::~CStrategyObj() {
    // Gives back the two pooled leg keys; the target key isn't released here.
    ReleaseLegKeys();
    m_nStrategyID = 0;
}

// ---- the rules of no strategy ----------------------------------------------------------

int CStrategyObj::GetInitialLegs(CPtrArray*) { return 0; }
int CStrategyObj::FilterAfterFirstPick(OptionLegItem*, CPtrArray*) { return 0; }
int CStrategyObj::GetAnalysisText(OptionLegItem*, OptionLegItem*, CStringArray*, int) { return 0; }
int CStrategyObj::GetOrderLegs(OptionLegItem**, OptionLegItem**) { return 0; }

CString CStrategyObj::GetDescription(OptionLegItem*, OptionLegItem*, NX_BS* pSide) {
    if (pSide) *pSide = NX_BS_NONE;
    return CString();
}

double CStrategyObj::EvaluateNet(CStockKey*, NX_BS, CStockKey*, NX_BS, double, int, NX_PT, CStockKey*) { return 0.0; }

// Folds the leg prices into one net price for strategies that have only the net rule. Equal sides
// add up; opposite sides give leg 2 minus leg 1, so a sold leg 1 at 30 and a bought leg 2 at 70
// give 40. The net is negative when leg 1 is the dearer one.
double CStrategyObj::EvaluateLegs(CStockKey* key1, NX_BS side1, double dPrice1, CStockKey* key2, NX_BS side2,
                                  double dPrice2, int nQty, NX_PT priceType, CStockKey* pTarget) {
    const double net = side1 == side2 ? dPrice1 + dPrice2 : dPrice2 - dPrice1;
    return EvaluateNet(key1, side1, key2, side2, net, nQty, priceType, pTarget);
}

// ---- leg keys ------------------------------------------------------------------------------

void CStrategyObj::ReleaseLegKeys() {
    CStockMgr2* mgr = StockMgr();
    if (mgr) {
        if (m_pLegKey1) mgr->DelPoolStockKey(m_pLegKey1);
        if (m_pLegKey2) mgr->DelPoolStockKey(m_pLegKey2);
    }
    // Cleared even without a manager, so a second call can't give the same key back twice.
    m_pLegKey1 = nullptr;
    m_pLegKey2 = nullptr;
}

int CStrategyObj::SubscribeLegKeys(const char* id1, const char* id2) {
    // The old pair goes back first, since the members are overwritten below and its pool entries
    // could no longer be released.
    ReleaseLegKeys();
    CStockMgr2* mgr = StockMgr();
    if (!mgr || !id1 || !id2) return 0;
    // Each pooled key is taken once per add, so a failed add takes nothing.
    if (mgr->AddPoolStockKey(id1, 0)) m_pLegKey1 = mgr->GetPoolStockKey(id1);
    if (mgr->AddPoolStockKey(id2, 0)) m_pLegKey2 = mgr->GetPoolStockKey(id2);
    // One key without the other is a failure; the one that was taken stays in its member until the
    // next ReleaseLegKeys.
    if (!m_pLegKey1 || !m_pLegKey2) return 0;
    for (CStockKey* k : {m_pLegKey1, m_pLegKey2}) {
        k->UpdateDBData(2, "");
        k->UpdateQuote();
    }
    for (CStockKey* k : {m_pLegKey1, m_pLegKey2}) k->AddTickID(21);
    return 1;
}

int CStrategyObj::OwnsKeyID(const char* id) {
    // All three keys must exist, so even the target's id isn't recognised until both legs are
    // subscribed.
    if (!id || !m_pTargetKey || !m_pLegKey1 || !m_pLegKey2) return 0;
    for (CStockKey* k : {m_pTargetKey, m_pLegKey1, m_pLegKey2}) {
        CString own;
        k->GetID(own, 0);
        if (own == id) return 1;
    }
    return 0;
}

// ---- order symbols and lines -----------------------------------------------------------------

CString CStrategyObj::GetOrderSymbol(CString strSymbolID, CString* pProduct) {
    CString result, text;
    if (!ExtAttrText(strSymbolID, text)) return result;
    CString v5, v6, v7;
    // Both parts or nothing: "W" and "2" give "W2 " with a trailing space, while a symbol lacking
    // either gives an empty text.
    if (CStockKey::ParseExtAttr(text, "V5", v5) && CStockKey::ParseExtAttr(text, "V6", v6))
        result.Format("%s%s ", v5.GetString(), v6.GetString());
    // pProduct is written only when V7 leads to a known entry; otherwise it keeps its value. A V7
    // of "ABC" is looked up as "ABC00.TF".
    if (pProduct && CStockKey::ParseExtAttr(text, "V7", v7)) {
        CString target;
        target.Format("%s00.TF", v7.GetString());
        if (CStrikeMonth* month = CStockMgr2::arrOption.LookupFromTargetID(target))
            pProduct->Format("%s", month->m_strProdName.GetString());
    }
    return result;
}

int CStrategyObj::GetOrderText(CStringArray* out, OptionLegItem* leg1, OptionLegItem* leg2, NX_BS* pSide,
                               CStringArray* pIDs, CString* pProduct) {
    if (pIDs && pIDs->GetSize() == 2) {
        // Called for the product alone, so the returned text is dropped. The second id overwrites
        // the first where both resolve, and the product may be filled even when missing legs make
        // the function return 0.
        GetOrderSymbol(pIDs->GetAt(0), pProduct);
        GetOrderSymbol(pIDs->GetAt(1), pProduct);
    }
    if (!out || !leg1 || !leg2 || !leg1->pSymbol || !leg2->pSymbol) return 0;
    // The second leg's side stands for the whole combination. An unset side of -1 counts as a buy,
    // here and in the lines below.
    if (pSide) *pSide = leg2->bBuy != 0 ? NX_BS_BUY : NX_BS_SELL;
    for (OptionLegItem* leg : {leg1, leg2}) {
        const CSymbolInfoFutOpt* s = leg->pSymbol;
        const char side = leg->bBuy != 0 ? 'B' : 'S';
        // Year 2025 and month 3 give 202503.
        const int ym = s->m_nYear * 100 + s->m_nMonth;
        const char* type = s->m_bCall ? "CALL" : "PUT";
        CString line;
        if (leg->szProduct[0]) {
            line.Format("%c %06d%s%s %s %s", side, ym, "", GetOrderSymbol(s->GetID(), nullptr).GetString(),
                        s->m_strStrike.GetString(), type);
        } else {
            line.Format("%c %06d%s %s %s", side, ym, "", s->m_strStrike.GetString(), type);
        }
        // Appended, so entries already in the list stay.
        out->Add(line);
    }
    return 1;
}

// ---- expiry keys -----------------------------------------------------------------------------------

int CStrategyObj::GetWeekCode(const CSymbolInfoFutOpt* symbol) {
    CString text, v5, v6;
    // 6 stands for no week code, which GetLegWeekCodes takes as a monthly contract. V5 must be
    // present too, although only V6 is converted.
    if (!symbol || !ExtAttrText(symbol->GetID(), text)) return 6;
    if (!CStockKey::ParseExtAttr(text, "V5", v5) || !CStockKey::ParseExtAttr(text, "V6", v6)) return 6;
    return std::atoi(v6);
}

void CStrategyObj::GetLegWeekCodes(const OptionLegItem* a, const OptionLegItem* b, int* codeA, int* codeB) {
    int ca = a ? GetWeekCode(a->pSymbol) : 6;
    int cb = b ? GetWeekCode(b->pSymbol) : 6;
    // Only legs of the same month need care; otherwise the year and month digits of the expiry key
    // decide the order first.
    if (a && b && a->pSymbol && b->pSymbol && a->pSymbol->m_nYear == b->pSymbol->m_nYear &&
        a->pSymbol->m_nMonth == b->pSymbol->m_nMonth) {
        // A monthly contract counts before the week-4 contract of its month.
        if (ca == 6 && cb == 4) {
            // For March 2025 the keys become 2025030 for the monthly contract and 2025034 for week
            // 4. Beside a week-2 contract the 6 stays, and the monthly 2025036 follows 2025032.
            ca = 0;
        } else if (cb == 6 && ca == 4) {
            cb = 0;
        }
    }
    if (codeA) *codeA = ca;
    if (codeB) *codeB = cb;
}

// Packs year, month and week code into one number that sorts by expiry: 2025, 3 and 4 give 202503
// * 10 + 4 = 2025034. The week code must stay a single digit or it would run into the month. A
// missing leg or symbol gives 0.
int CStrategyObj::ExpiryKey(const OptionLegItem* leg, int weekCode) {
    if (!leg || !leg->pSymbol) return 0;
    return (leg->pSymbol->m_nYear * 100 + leg->pSymbol->m_nMonth) * 10 + weekCode;
}
