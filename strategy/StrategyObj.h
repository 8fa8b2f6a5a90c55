// The option strategy classes: one class per two-leg strategy a user can pick
// (CStrategy00 to CStrategy41) and CStrategyCustom, whose legs are free and
// whose strategy the two-leg classifier names afterwards. An object knows its
// strategy's rules: which cells may be picked first and second, in which order
// the two legs stand, how the combination is described and how its order lines
// read; it writes the analysis texts with the pricing engine and works out the
// margin of the combination from the margin table.
//
// Owners create the objects from the strategy table's run-time classes and
// drive them through the virtual operations. Most of them read only their
// arguments, so any instance of a class answers them; the analysis keeps the
// pooled stock keys of the two legs (released by the destructor) and the
// statistics of its last run.
#pragma once

#include "nxproxy/NXTypes.h"
#include "strategy/OptionCalcEng.h"
#include "strategy/OptionLegItem.h"
#include "win/Array.h"
#include "win/Object.h"
#include "win/String.h"

class CStockKey;

class CStrategyObj : public CObject {
    DECLARE_SERIAL(CStrategyObj)
public:
    CStrategyObj();
    ~CStrategyObj() override;

    // Sets nState of every cell for the first pick; 0 when cells is null.
    virtual int GetInitialLegs(CPtrArray* cells);
    // Sets nState of every other cell for the second pick; 0 when either is null.
    virtual int FilterAfterFirstPick(OptionLegItem* first, CPtrArray* cells);
    // The five analysis lines; 1 with the lines in out, 0 when they cannot be made.
    virtual int GetAnalysisText(OptionLegItem* leg1, OptionLegItem* leg2, CStringArray* out, int bRefresh);
    // Swaps the two pointers when the strategy wants the other order.
    virtual int GetOrderLegs(OptionLegItem** leg1, OptionLegItem** leg2);
    // The description of the combination; writes its side.
    virtual CString GetDescription(OptionLegItem* leg1, OptionLegItem* leg2, NX_BS* pSide);
    // One order line per leg; 0 when out or a leg is missing.
    virtual int GetOrderText(CStringArray* out, OptionLegItem* leg1, OptionLegItem* leg2, NX_BS* pSide,
                             CStringArray* pIDs, CString* pProduct);
    // The margin of the combination from its net price; -1 when the margin table
    // refuses the product, 0 when an input is missing.
    virtual double EvaluateNet(CStockKey* key1, NX_BS side1, CStockKey* key2, NX_BS side2, double dNetPrice,
                               int nQty, NX_PT priceType, CStockKey* pTarget);
    // The margin from the two legs' prices.
    virtual double EvaluateLegs(CStockKey* key1, NX_BS side1, double dPrice1, CStockKey* key2, NX_BS side2,
                                double dPrice2, int nQty, NX_PT priceType, CStockKey* pTarget);

    void SetTargetKey(CStockKey* key) { m_pTargetKey = key; }
    // Returns both leg keys to the stock-key pool.
    void ReleaseLegKeys();
    // Takes pooled keys of the two legs (quote subscriptions with tick kind 21);
    // 1 when both exist.
    int SubscribeLegKeys(const char* id1, const char* id2);
    // 1 when id is the symbol of the target key or one of the leg keys.
    int OwnsKeyID(const char* id);
    // The leg's short order symbol ("V5V6 "), empty when the data service has
    // none; writes the product name into pProduct when one is found.
    CString GetOrderSymbol(CString strSymbolID, CString* pProduct);

    // The strategy statistics of the two legs into m_dMaxProfit .. m_dBreakEven2.
    int CalcStatistics(OptionLegItem* leg1, OptionLegItem* leg2, OptionCalcEng::StrategyType type);
    CString GetThetaText(OptionLegItem* leg1, OptionLegItem* leg2);
    CString GetVegaText(OptionLegItem* leg1, OptionLegItem* leg2);

    // The margin of one sold option: premium x m + max(A - out of the money, B).
    static double CalcShortMargin(CStockKey* pOption, CStockKey* pTarget, int nMultiplier, double dA, double dB);
    // One number of the margin table, read through the product's margin class.
    static double GetMarginTableValue(CStockKey* pKey, int nColumn);

    // The week code of a contract: 6 for a monthly one, the "V6" attribute for a
    // weekly one (below 6).
    static int GetWeekCode(const CSymbolInfoFutOpt* symbol);
    // The codes of two legs; in the same year and month a 6 becomes 0 when the
    // other leg's code is 4.
    static void GetLegWeekCodes(const OptionLegItem* a, const OptionLegItem* b, int* codeA, int* codeB);
    // (year x 100 + month) x 10 + week code.
    static int ExpiryKey(const OptionLegItem* leg, int weekCode);

    CStockKey* m_pLegKey1 = nullptr;
    CStockKey* m_pLegKey2 = nullptr;
    CStockKey* m_pTargetKey = nullptr;  // set by the owner, never released here
    double m_dTargetPrice = 0;
    double m_dMaxProfit = 0;
    double m_dMaxLoss = 0;
    double m_dBreakEven1 = 0;
    double m_dBreakEven2 = 0;
    int32_t m_nStrategyID = 0;  // the string id of the strategy item that made the object

    // The common steps of the fixed strategies' analysis before their lines:
    // the target price, the leg order, the leg keys and the statistics.
    int PrepareAnalysis(OptionLegItem*& leg1, OptionLegItem*& leg2, CStringArray* out, int bRefresh,
                        OptionCalcEng::StrategyType type);
};

// The fixed strategies: each overrides the rules it has.
#define VX_DECLARE_STRATEGY(name)                                                                                 \
    class name : public CStrategyObj {                                                                            \
        DECLARE_SERIAL(name)                                                                                      \
    public:                                                                                                       \
        int GetInitialLegs(CPtrArray* cells) override;                                                            \
        int FilterAfterFirstPick(OptionLegItem* first, CPtrArray* cells) override;                                \
        int GetAnalysisText(OptionLegItem* leg1, OptionLegItem* leg2, CStringArray* out, int bRefresh) override;  \
        int GetOrderLegs(OptionLegItem** leg1, OptionLegItem** leg2) override;                                    \
        CString GetDescription(OptionLegItem* leg1, OptionLegItem* leg2, NX_BS* pSide) override;                  \
        double EvaluateNet(CStockKey* key1, NX_BS side1, CStockKey* key2, NX_BS side2, double dNetPrice, int nQty, \
                           NX_PT priceType, CStockKey* pTarget) override;                                         \
        VX_STRATEGY_EXTRA_##name                                                                                  \
    };

// Three strategies compute the margin from the two leg prices themselves.
#define VX_STRATEGY_LEGS_OVERRIDE                                                                              \
    double EvaluateLegs(CStockKey* key1, NX_BS side1, double dPrice1, CStockKey* key2, NX_BS side2,            \
                        double dPrice2, int nQty, NX_PT priceType, CStockKey* pTarget) override;
#define VX_STRATEGY_EXTRA_CStrategy00 VX_STRATEGY_LEGS_OVERRIDE
#define VX_STRATEGY_EXTRA_CStrategy01
#define VX_STRATEGY_EXTRA_CStrategy02
#define VX_STRATEGY_EXTRA_CStrategy10
#define VX_STRATEGY_EXTRA_CStrategy11 VX_STRATEGY_LEGS_OVERRIDE
#define VX_STRATEGY_EXTRA_CStrategy12
#define VX_STRATEGY_EXTRA_CStrategy20 VX_STRATEGY_LEGS_OVERRIDE
#define VX_STRATEGY_EXTRA_CStrategy21
#define VX_STRATEGY_EXTRA_CStrategy30
#define VX_STRATEGY_EXTRA_CStrategy31
#define VX_STRATEGY_EXTRA_CStrategy32
#define VX_STRATEGY_EXTRA_CStrategy33
#define VX_STRATEGY_EXTRA_CStrategy40
#define VX_STRATEGY_EXTRA_CStrategy41

VX_DECLARE_STRATEGY(CStrategy00)  // bull call spread
VX_DECLARE_STRATEGY(CStrategy01)  // bull put spread
VX_DECLARE_STRATEGY(CStrategy02)  // reversal
VX_DECLARE_STRATEGY(CStrategy10)  // bear call spread
VX_DECLARE_STRATEGY(CStrategy11)  // bear put spread
VX_DECLARE_STRATEGY(CStrategy12)  // conversion
VX_DECLARE_STRATEGY(CStrategy20)  // long straddle
VX_DECLARE_STRATEGY(CStrategy21)  // long strangle
VX_DECLARE_STRATEGY(CStrategy30)  // short straddle
VX_DECLARE_STRATEGY(CStrategy31)  // short strangle
VX_DECLARE_STRATEGY(CStrategy32)  // long call calendar spread
VX_DECLARE_STRATEGY(CStrategy33)  // long put calendar spread
VX_DECLARE_STRATEGY(CStrategy40)  // short call calendar spread
VX_DECLARE_STRATEGY(CStrategy41)  // short put calendar spread

// A user-defined pair: the rules of the first pick are free; once the
// classifier has named the two legs, m_pStrategy (owned) stands for them.
class CStrategyCustom : public CStrategyObj {
    DECLARE_SERIAL(CStrategyCustom)
public:
    CStrategyCustom();
    ~CStrategyCustom() override;
    int GetInitialLegs(CPtrArray* cells) override;
    int FilterAfterFirstPick(OptionLegItem* first, CPtrArray* cells) override;
    int GetAnalysisText(OptionLegItem* leg1, OptionLegItem* leg2, CStringArray* out, int bRefresh) override;
    int GetOrderLegs(OptionLegItem** leg1, OptionLegItem** leg2) override;
    CString GetDescription(OptionLegItem* leg1, OptionLegItem* leg2, NX_BS* pSide) override;

    CStrategyObj* m_pStrategy = nullptr;
};
