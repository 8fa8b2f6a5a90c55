// The leg rules of the strategies: which cells can be picked first and second,
// the order of the two legs and the description of the combination.
#include "strategy/StrategyObj.h"

#include "order/StockMgr2.h"
#include "strategy/SymbolDlgOptionM.h"

#include <functional>

namespace {

using CellRule = std::function<bool(const OptionLegItem&)>;
using PairRule = std::function<bool(const OptionLegItem& first, const OptionLegItem& cell)>;

// Any nonzero bBuy counts as bought. The contract is not looked at, so this also answers for a
// cell whose pSymbol is null.
bool Bought(const OptionLegItem& c) { return c.bBuy != 0; }
// A cell without a contract is neither a call nor a put, so IsPut is not the negation of IsCall.
// The rules below rely on this to turn such cells away.
bool IsCall(const OptionLegItem& c) { return c.pSymbol && c.pSymbol->m_bCall != 0; }
bool IsPut(const OptionLegItem& c) { return c.pSymbol && c.pSymbol->m_bCall == 0; }
// Reads pSymbol without a test, as SameStrike and SameMonth do. MarkSecond and OrderBy check both
// contracts before they run a rule, so a new caller has to do the same.
double Strike(const OptionLegItem& c) { return CStockMgr2::Str2Dbl(c.pSymbol->m_strStrike); }
// Compares the strike texts, while Strike compares numbers. Two spellings of one value would count
// as different strikes here.
bool SameStrike(const OptionLegItem& a, const OptionLegItem& b) { return a.pSymbol->m_strStrike == b.pSymbol->m_strStrike; }
// Year and month alone decide. A weekly and a monthly contract of June 2024 are in the same month
// for this test; rules that must tell them apart go through Keys.
bool SameMonth(const OptionLegItem& a, const OptionLegItem& b) {
    return a.pSymbol->m_nYear == b.pSymbol->m_nYear && a.pSymbol->m_nMonth == b.pSymbol->m_nMonth;
}
bool Opposite(const OptionLegItem& a, const OptionLegItem& b) { return Bought(a) != Bought(b); }

// Expiry keys of a pair, with the pair's week codes.
void Keys(const OptionLegItem& a, const OptionLegItem& b, int& ka, int& kb) {
    // The codes are settled for the pair, so a key may only be compared with its partner from the
    // same call. A monthly March 2024 leg beside a week 2 leg gives 2024036 and 2024032, so the
    // monthly one is later; beside a week 4 leg its code drops to 0, and 2024030 comes before
    // 2024034.
    int ca = 6, cb = 6;
    CStrategyObj::GetLegWeekCodes(&a, &b, &ca, &cb);
    ka = CStrategyObj::ExpiryKey(&a, ca);
    kb = CStrategyObj::ExpiryKey(&b, cb);
}

// Writes 0 into cells that may be picked and 2 into the others, overwriting whatever an earlier
// pick left there. Null entries are skipped, and an empty array still returns 1.
int MarkCells(CPtrArray* cells, const CellRule& ok) {
    if (!cells) return 0;
    for (INT_PTR i = 0; i < cells->GetSize(); ++i) {
        auto* c = static_cast<OptionLegItem*>(cells->GetAt(i));
        if (c) c->nState = ok(*c) ? 0 : 2;
    }
    return 1;
}

// The first pick is recognised by its address, so it must be the very object held in the array;
// its own nState stays as it is. The result says that the marking ran, not that a partner was
// found.
int MarkSecond(OptionLegItem* first, CPtrArray* cells, const PairRule& ok) {
    if (!first || !cells) return 0;
    for (INT_PTR i = 0; i < cells->GetSize(); ++i) {
        auto* c = static_cast<OptionLegItem*>(cells->GetAt(i));
        if (!c || c == first) continue;
        // The contract tests stand before ok because the pair rules dereference both symbols. If
        // either contract is missing the cell gets 2 and the rule is not called.
        c->nState = first->pSymbol && c->pSymbol && ok(*first, *c) ? 0 : 2;
    }
    return 1;
}

// Verticals: the class's option type, same month, opposite side; `higher`
// says whether a bought first leg wants the second strike above its own.
PairRule Vertical(bool calls, bool higher) {
    // The flags are captured by value because the rule is used after this function has returned.
    return [calls, higher](const OptionLegItem& f, const OptionLegItem& c) {
        if ((calls ? !IsCall(c) : !IsPut(c)) || !SameMonth(f, c) || !Opposite(f, c)) return false;
        const bool above = Strike(c) > Strike(f), below = Strike(c) < Strike(f);
        // One comparison serves both pick orders. With higher true, a bought 18000 wants a sold
        // strike above it, while a sold 18000 wants a bought strike below it; with higher false
        // both directions turn round. Equal strikes fail either way.
        return Bought(f) == higher ? above : below;
    };
}

// Calendars: the class's option type, same strike, opposite side; `earlier`
// says whether a bought first leg wants the second to expire before it.
PairRule Calendar(bool calls, bool earlier) {
    return [calls, earlier](const OptionLegItem& f, const OptionLegItem& c) {
        if ((calls ? !IsCall(c) : !IsPut(c)) || !SameStrike(f, c) || !Opposite(f, c)) return false;
        int kf = 0, kc = 0;
        Keys(f, c, kf, kc);
        // With earlier true, a bought June 2024 monthly (2024066) accepts a sold May monthly
        // (2024056); had May been sold first, the bought leg would have to be the later one. Equal
        // keys are refused, so the legs never share an expiry.
        return Bought(f) == earlier ? kc < kf : kc > kf;
    };
}

// Swap helpers of GetOrderLegs.
int OrderBy(OptionLegItem** leg1, OptionLegItem** leg2, const PairRule& swap) {
    // These tests let the swap rules read both contracts freely. On 0 the pointers are untouched;
    // 1 means the order is now right, whether or not a swap was needed.
    if (!leg1 || !leg2 || !*leg1 || !*leg2 || !(*leg1)->pSymbol || !(*leg2)->pSymbol) return 0;
    // Exchanges the caller's two pointers; the cells themselves do not move or change.
    if (swap(**leg1, **leg2)) std::swap(*leg1, *leg2);
    return 1;
}
// The comparison is strict, so equal strikes keep the order they came in. LowerFirst behaves the
// same way.
int HigherFirst(OptionLegItem** a, OptionLegItem** b) {
    return OrderBy(a, b, [](const OptionLegItem& x, const OptionLegItem& y) { return Strike(y) > Strike(x); });
}
int LowerFirst(OptionLegItem** a, OptionLegItem** b) {
    return OrderBy(a, b, [](const OptionLegItem& x, const OptionLegItem& y) { return Strike(x) > Strike(y); });
}
// Looks at the second leg alone, which is enough for one call and one put: a call in second place
// moves to the front, and a repeated call changes nothing. Two calls would be swapped every time.
int CallFirst(OptionLegItem** a, OptionLegItem** b) {
    return OrderBy(a, b, [](const OptionLegItem&, const OptionLegItem& y) { return IsCall(y); });
}
// Keys is called on the pair rather than on single legs, so a monthly leg beside a week 4 leg of
// its month is ordered as the nearer one. Equal keys leave the order alone.
int NearerFirst(OptionLegItem** a, OptionLegItem** b) {
    return OrderBy(a, b, [](const OptionLegItem& x, const OptionLegItem& y) {
        int kx = 0, ky = 0;
        Keys(x, y, kx, ky);
        return ky < kx;
    });
}

// The three description forms.
enum class Form { ByStrike, ByMonthStrike, ByExpiry };

// The legs are printed in the order given, so GetOrderLegs has to run first if the text is to show
// the strategy's order. When a leg or contract is missing the text is empty and *pSide keeps its
// old value.
CString Describe(Form form, char side, OptionLegItem* leg1, OptionLegItem* leg2, NX_BS* pSide) {
    if (!leg1 || !leg2 || !leg1->pSymbol || !leg2->pSymbol) return CString();
    // The side belongs to the strategy and is passed in as a constant; it is not worked out from
    // the two legs, whose own sides go into the text as sa and sb.
    if (pSide) *pSide = static_cast<NX_BS>(side);
    const CSymbolInfoFutOpt *a = leg1->pSymbol, *b = leg2->pSymbol;
    const char sa = Bought(*leg1) ? 'B' : 'S', sb = Bought(*leg2) ? 'B' : 'S';
    const char* ta = a->m_bCall ? "CALL" : "PUT";
    const char* tb = b->m_bCall ? "CALL" : "PUT";
    CString text;
    switch (form) {
        case Form::ByStrike:
            // The month is taken from the first leg only, as this form serves pairs that share it:
            // "202406 S 18200CALL - B 18000CALL".
            text.Format("%04d%02d %c %s%s - %c %s%s", a->m_nYear, a->m_nMonth, sa, a->m_strStrike.GetString(), ta, sb,
                        b->m_strStrike.GetString(), tb);
            break;
        case Form::ByMonthStrike:
            // Month and strike are common to both legs and appear once: "202406-18000 B CALL - B
            // PUT".
            text.Format("%04d%02d-%s %c %s - %c %s", a->m_nYear, a->m_nMonth, a->m_strStrike.GetString(), sa, ta, sb, tb);
            break;
        case Form::ByExpiry:
            // Strike and type come from the first leg and stand for both, the months differ:
            // "18000CALL S 202405 - B 202406".
            text.Format("%s%s %c %04d%02d - %c %04d%02d", a->m_strStrike.GetString(), ta, sa, a->m_nYear, a->m_nMonth, sb,
                        b->m_nYear, b->m_nMonth);
            break;
    }
    return text;
}

}  // namespace

// ---- first picks -----------------------------------------------------------------------------------

int CStrategy00::GetInitialLegs(CPtrArray* c) { return MarkCells(c, IsCall); }
// The call spreads and call calendars start from a call of either side, because their second-pick
// rules handle both a bought and a sold first leg.
int CStrategy10::GetInitialLegs(CPtrArray* c) { return MarkCells(c, IsCall); }
int CStrategy32::GetInitialLegs(CPtrArray* c) { return MarkCells(c, IsCall); }
int CStrategy40::GetInitialLegs(CPtrArray* c) { return MarkCells(c, IsCall); }
int CStrategy01::GetInitialLegs(CPtrArray* c) { return MarkCells(c, IsPut); }
int CStrategy11::GetInitialLegs(CPtrArray* c) { return MarkCells(c, IsPut); }
int CStrategy33::GetInitialLegs(CPtrArray* c) { return MarkCells(c, IsPut); }
int CStrategy41::GetInitialLegs(CPtrArray* c) { return MarkCells(c, IsPut); }
int CStrategy02::GetInitialLegs(CPtrArray* c) {
    // A bought call or a sold put may open the pair. FilterAfterFirstPick below depends on this:
    // it reads the first leg's type from its side.
    return MarkCells(c, [](const OptionLegItem& x) { return IsCall(x) ? Bought(x) : IsPut(x) && !Bought(x); });
}
int CStrategy12::GetInitialLegs(CPtrArray* c) {
    // The mirror image of CStrategy02: a sold call or a bought put.
    return MarkCells(c, [](const OptionLegItem& x) { return IsCall(x) ? !Bought(x) : IsPut(x) && Bought(x); });
}
// Only the side counts, so calls and puts both qualify. A cell without a contract is not sorted
// out here but at the second pick, where MarkSecond gives it 2.
int CStrategy20::GetInitialLegs(CPtrArray* c) { return MarkCells(c, Bought); }
int CStrategy21::GetInitialLegs(CPtrArray* c) { return MarkCells(c, Bought); }
int CStrategy30::GetInitialLegs(CPtrArray* c) {
    // Tests for zero or below instead of using Bought, which takes any nonzero value as bought.
    // Straddle and Strangle use the same test for their sold side.
    return MarkCells(c, [](const OptionLegItem& x) { return x.bBuy <= 0; });
}
int CStrategy31::GetInitialLegs(CPtrArray* c) {
    return MarkCells(c, [](const OptionLegItem& x) { return x.bBuy <= 0; });
}
int CStrategyCustom::GetInitialLegs(CPtrArray* c) {
    return MarkCells(c, [](const OptionLegItem&) { return true; });
}

// ---- second picks ------------------------------------------------------------------------------------

int CStrategy00::FilterAfterFirstPick(OptionLegItem* f, CPtrArray* c) { return MarkSecond(f, c, Vertical(true, true)); }
// The flags are the option type and the direction for a bought first leg. A bull put spread buys
// the lower put and sells the higher one, hence puts and higher; the bear spreads pass false for
// the second flag.
int CStrategy01::FilterAfterFirstPick(OptionLegItem* f, CPtrArray* c) { return MarkSecond(f, c, Vertical(false, true)); }
int CStrategy10::FilterAfterFirstPick(OptionLegItem* f, CPtrArray* c) { return MarkSecond(f, c, Vertical(true, false)); }
int CStrategy11::FilterAfterFirstPick(OptionLegItem* f, CPtrArray* c) { return MarkSecond(f, c, Vertical(false, false)); }
// The long calendars sell the near expiry and buy the far one, so a bought first leg looks for an
// earlier partner. The short calendars pass false and look for a later one.
int CStrategy32::FilterAfterFirstPick(OptionLegItem* f, CPtrArray* c) { return MarkSecond(f, c, Calendar(true, true)); }
int CStrategy33::FilterAfterFirstPick(OptionLegItem* f, CPtrArray* c) { return MarkSecond(f, c, Calendar(false, true)); }
int CStrategy40::FilterAfterFirstPick(OptionLegItem* f, CPtrArray* c) { return MarkSecond(f, c, Calendar(true, false)); }
int CStrategy41::FilterAfterFirstPick(OptionLegItem* f, CPtrArray* c) { return MarkSecond(f, c, Calendar(false, false)); }

int CStrategy02::FilterAfterFirstPick(OptionLegItem* f, CPtrArray* c) {
    return MarkSecond(f, c, [](const OptionLegItem& first, const OptionLegItem& x) {
        // A bought first leg is taken to be the call and a sold one to be the put, without
        // checking its type again. This holds as long as the first pick obeyed GetInitialLegs.
        const bool fits = Bought(first) ? IsPut(x) && !Bought(x) : IsCall(x) && Bought(x);
        return fits && SameMonth(first, x) && SameStrike(first, x);
    });
}
int CStrategy12::FilterAfterFirstPick(OptionLegItem* f, CPtrArray* c) {
    return MarkSecond(f, c, [](const OptionLegItem& first, const OptionLegItem& x) {
        // Here a bought first leg stands for the put, so the partner is a sold call; otherwise it
        // is a bought put.
        const bool fits = Bought(first) ? IsCall(x) && !Bought(x) : IsPut(x) && Bought(x);
        return fits && SameMonth(first, x) && SameStrike(first, x);
    });
}

namespace {
// Straddles: the other option type, same month and strike; strangles: the
// other type, same month, the call's strike above the put's.
PairRule Straddle(bool buy) {
    return [buy](const OptionLegItem& f, const OptionLegItem& x) {
        const bool side = buy ? Bought(x) : x.bBuy <= 0;
        // Both contracts exist when this runs, so unequal IsCall answers mean one call and one
        // put. The first leg's side is not tested again; GetInitialLegs has settled it.
        return side && IsCall(x) != IsCall(f) && SameMonth(f, x) && SameStrike(f, x);
    };
}
PairRule Strangle(bool buy) {
    return [buy](const OptionLegItem& f, const OptionLegItem& x) {
        const bool side = buy ? Bought(x) : x.bBuy <= 0;
        if (!side || IsCall(x) == IsCall(f) || !SameMonth(f, x)) return false;
        // Sorts the two picks into their roles so that the strike test works for either pick
        // order. A 17800 put with an 18200 call passes, a 17800 call with an 18200 put does not,
        // and equal strikes fail.
        const OptionLegItem& call = IsCall(x) ? x : f;
        const OptionLegItem& put = IsCall(x) ? f : x;
        return Strike(call) > Strike(put);
    };
}
}  // namespace

int CStrategy20::FilterAfterFirstPick(OptionLegItem* f, CPtrArray* c) { return MarkSecond(f, c, Straddle(true)); }
int CStrategy30::FilterAfterFirstPick(OptionLegItem* f, CPtrArray* c) { return MarkSecond(f, c, Straddle(false)); }
int CStrategy21::FilterAfterFirstPick(OptionLegItem* f, CPtrArray* c) { return MarkSecond(f, c, Strangle(true)); }
int CStrategy31::FilterAfterFirstPick(OptionLegItem* f, CPtrArray* c) { return MarkSecond(f, c, Strangle(false)); }

int CStrategyCustom::FilterAfterFirstPick(OptionLegItem* f, CPtrArray* c) {
    return MarkSecond(f, c, [](const OptionLegItem& first, const OptionLegItem& x) {
        const bool together = CSymbolDlgOptionM::IsSameExpiry(&first, &x) != 0;
        // Two options of one type need opposite sides and must differ in exactly one respect:
        // strike when they expire together, expiry when the strikes match. A pair that differs in
        // both is refused.
        if (IsCall(x) == IsCall(first)) {
            if (!Opposite(first, x)) return false;
            return together ? !SameStrike(first, x) : SameStrike(first, x);
        }
        // From here on the legs are a call and a put, with sides and strikes free. A weekly first
        // leg accepts any expiry; a monthly one needs a partner with the same expiry or a weekly
        // one. So a June monthly call refuses a July monthly put but accepts a July weekly one.
        if (GetWeekCode(first.pSymbol) < 6) return true;
        return together || GetWeekCode(x.pSymbol) < 6;
    });
}

// ---- leg order ---------------------------------------------------------------------------------------

int CStrategy00::GetOrderLegs(OptionLegItem** a, OptionLegItem** b) { return HigherFirst(a, b); }
// The call spreads put the higher strike first and the put spreads the lower, for bull and bear
// alike. The legs' sides play no part, so the leading leg is sold in one strategy and bought in
// its counterpart.
int CStrategy10::GetOrderLegs(OptionLegItem** a, OptionLegItem** b) { return HigherFirst(a, b); }
int CStrategy01::GetOrderLegs(OptionLegItem** a, OptionLegItem** b) { return LowerFirst(a, b); }
int CStrategy11::GetOrderLegs(OptionLegItem** a, OptionLegItem** b) { return LowerFirst(a, b); }
int CStrategy02::GetOrderLegs(OptionLegItem** a, OptionLegItem** b) { return CallFirst(a, b); }
int CStrategy12::GetOrderLegs(OptionLegItem** a, OptionLegItem** b) { return CallFirst(a, b); }
int CStrategy20::GetOrderLegs(OptionLegItem** a, OptionLegItem** b) { return CallFirst(a, b); }
int CStrategy21::GetOrderLegs(OptionLegItem** a, OptionLegItem** b) { return CallFirst(a, b); }
int CStrategy30::GetOrderLegs(OptionLegItem** a, OptionLegItem** b) { return CallFirst(a, b); }
int CStrategy31::GetOrderLegs(OptionLegItem** a, OptionLegItem** b) { return CallFirst(a, b); }
int CStrategy32::GetOrderLegs(OptionLegItem** a, OptionLegItem** b) { return NearerFirst(a, b); }
int CStrategy33::GetOrderLegs(OptionLegItem** a, OptionLegItem** b) { return NearerFirst(a, b); }
int CStrategy40::GetOrderLegs(OptionLegItem** a, OptionLegItem** b) { return NearerFirst(a, b); }
int CStrategy41::GetOrderLegs(OptionLegItem** a, OptionLegItem** b) { return NearerFirst(a, b); }
// Until m_pStrategy is set this returns 0 and leaves the legs in the order they were picked.
int CStrategyCustom::GetOrderLegs(OptionLegItem** a, OptionLegItem** b) {
    return m_pStrategy ? m_pStrategy->GetOrderLegs(a, b) : 0;
}

// ---- descriptions ------------------------------------------------------------------------------------

CString CStrategy00::GetDescription(OptionLegItem* a, OptionLegItem* b, NX_BS* s) { return Describe(Form::ByStrike, 'B', a, b, s); }
CString CStrategy11::GetDescription(OptionLegItem* a, OptionLegItem* b, NX_BS* s) { return Describe(Form::ByStrike, 'B', a, b, s); }
CString CStrategy21::GetDescription(OptionLegItem* a, OptionLegItem* b, NX_BS* s) { return Describe(Form::ByStrike, 'B', a, b, s); }
// Sold as a combination, although one leg of each spread is bought: in a bull put spread the sold
// higher put brings in more than the bought lower one costs.
CString CStrategy01::GetDescription(OptionLegItem* a, OptionLegItem* b, NX_BS* s) { return Describe(Form::ByStrike, 'S', a, b, s); }
CString CStrategy10::GetDescription(OptionLegItem* a, OptionLegItem* b, NX_BS* s) { return Describe(Form::ByStrike, 'S', a, b, s); }
CString CStrategy31::GetDescription(OptionLegItem* a, OptionLegItem* b, NX_BS* s) { return Describe(Form::ByStrike, 'S', a, b, s); }
CString CStrategy12::GetDescription(OptionLegItem* a, OptionLegItem* b, NX_BS* s) { return Describe(Form::ByMonthStrike, 'B', a, b, s); }
CString CStrategy20::GetDescription(OptionLegItem* a, OptionLegItem* b, NX_BS* s) { return Describe(Form::ByMonthStrike, 'B', a, b, s); }
CString CStrategy02::GetDescription(OptionLegItem* a, OptionLegItem* b, NX_BS* s) { return Describe(Form::ByMonthStrike, 'S', a, b, s); }
CString CStrategy30::GetDescription(OptionLegItem* a, OptionLegItem* b, NX_BS* s) { return Describe(Form::ByMonthStrike, 'S', a, b, s); }
CString CStrategy32::GetDescription(OptionLegItem* a, OptionLegItem* b, NX_BS* s) { return Describe(Form::ByExpiry, 'B', a, b, s); }
CString CStrategy33::GetDescription(OptionLegItem* a, OptionLegItem* b, NX_BS* s) { return Describe(Form::ByExpiry, 'B', a, b, s); }
CString CStrategy40::GetDescription(OptionLegItem* a, OptionLegItem* b, NX_BS* s) { return Describe(Form::ByExpiry, 'S', a, b, s); }
CString CStrategy41::GetDescription(OptionLegItem* a, OptionLegItem* b, NX_BS* s) { return Describe(Form::ByExpiry, 'S', a, b, s); }
// Without a named strategy the text is empty and the side is not written, so the caller should not
// read it then.
CString CStrategyCustom::GetDescription(OptionLegItem* a, OptionLegItem* b, NX_BS* s) {
    return m_pStrategy ? m_pStrategy->GetDescription(a, b, s) : CString();
}

// ---- the custom pair ----------------------------------------------------------------------------------

CStrategyCustom::CStrategyCustom() = default;

CStrategyCustom::~CStrategyCustom() {
    // Deleting through the base pointer is sound because CStrategyObj's destructor is virtual.
    // Code that replaces m_pStrategy must delete the old object itself, as nothing else here does.
    delete m_pStrategy;
    m_pStrategy = nullptr;
}

int CStrategyCustom::GetAnalysisText(OptionLegItem* a, OptionLegItem* b, CStringArray* out, int bRefresh) {
    // Cleared before the test so that lines of an earlier pair do not remain when no strategy has
    // been named yet.
    if (out) out->RemoveAll();
    // The inner object works with its own target key, leg keys and statistics. Nothing but the
    // arguments is handed on, so the figures of the run end up in m_pStrategy and not in this
    // object's fields.
    return m_pStrategy ? m_pStrategy->GetAnalysisText(a, b, out, bRefresh) : 0;
}
