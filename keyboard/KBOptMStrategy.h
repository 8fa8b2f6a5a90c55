// The rules of the second leg on the option-strategy keyboard panel, one class
// per strategy code: CKBOptMStrategySpread (2, price spread, and the base of
// the others), CKBOptMStrategyTimeSpread (3), CKBOptMStrategyStraddle (4),
// CKBOptMStrategyStrangle (5) and CKBOptMStrategyRevConv (6). The panel owns
// one object at a time and calls it whenever a first-leg field changes; the
// object writes the second parts of the panel's two-part fields (fixed values,
// or a list the user chooses the free part from), clears what depends on the
// change, tells which pairs of legs form the strategy and the side of the
// combination, proposes the combined price and names the combination.
//
// An object keeps nothing but its panel and its code: every answer is worked
// out from the panel's fields and keys at the moment of the call. Its rules are
// one row of a table per code.
#pragma once

#include "nxproxy/NXTypes.h"
#include "win/Object.h"
#include "win/String.h"

class CKBTradeOptionM;
class CStockKey;

class CKBOptMStrategySpread : public CObject {
    DECLARE_DYNCREATE(CKBOptMStrategySpread)
public:
    CKBOptMStrategySpread() = default;
    CKBOptMStrategySpread(CKBTradeOptionM* pPanel, int nStrategyType)
        : m_pPanel(pPanel), m_nStrategyType(nStrategyType) {}
    ~CKBOptMStrategySpread() override = default;

    virtual void RefreshLeg2();
    virtual void OnLeg1BSChanged(const CString& strSide);
    virtual void OnLeg1CallPutChanged(const CString& strCallPut);
    virtual void OnLeg1ProductChanged();
    virtual void OnLeg1MonthChanged();
    virtual void OnLeg1StrikeChanged();
    // 1 with the row of the leg table the four texts match (4, or 2 for a
    // reversal or conversion, when none) when the panel and its B/S and C/P
    // fields exist; else 0.
    virtual int GetLegPattern(int& nPattern);
    // The side of the combination; 'N' when the legs form none of the strategy's pairs.
    virtual NX_BS IsValidLegs();
    // 1 when the combined price is a difference ("價差"), 0 when a sum ("價和").
    virtual int IsSpreadPrice();
    // Writes the combined price of the two legs into the price field: 1 when written.
    virtual int UpdateComboPrice();
    // The combination as the order names it, after the product ("202406 S 17000CALL - B 16900CALL").
    virtual int FormatComboText(CString& strText);

    void SetLeg2BS(const CString& strSide, int bOpposite);
    void SetLeg2CallPut(const CString& strCallPut, int bOpposite);
    void SetLeg2Product();
    void OpenLeg2Strike();
    // The combined price of key A and key B (see markets/ComboLegPrice.h) into the price field.
    int SetComboPrice(CStockKey* pKeyA, CStockKey* pKeyB);

    int GetStrategyType() const { return m_nStrategyType; }
    CKBTradeOptionM* GetPanel() const { return m_pPanel; }

protected:
    CKBTradeOptionM* m_pPanel = nullptr;  // not owned
    int32_t m_nStrategyType = 2;

    // Opens the free part of the code: the strike (2, 5) or the month (3).
    void OpenFreePart();
    // Leg 2 takes leg 1's chosen item of a field as its one item.
    int CopyLeg1Item(class CKBTradeCtrlDoubleTypedCombo* pField);
};

class CKBOptMStrategyTimeSpread : public CKBOptMStrategySpread {
    DECLARE_DYNCREATE(CKBOptMStrategyTimeSpread)
public:
    CKBOptMStrategyTimeSpread() : CKBOptMStrategySpread(nullptr, 3) {}
    explicit CKBOptMStrategyTimeSpread(CKBTradeOptionM* pPanel) : CKBOptMStrategySpread(pPanel, 3) {}
};

class CKBOptMStrategyStraddle : public CKBOptMStrategySpread {
    DECLARE_DYNCREATE(CKBOptMStrategyStraddle)
public:
    CKBOptMStrategyStraddle() : CKBOptMStrategySpread(nullptr, 4) {}
    explicit CKBOptMStrategyStraddle(CKBTradeOptionM* pPanel) : CKBOptMStrategySpread(pPanel, 4) {}
};

class CKBOptMStrategyStrangle : public CKBOptMStrategySpread {
    DECLARE_DYNCREATE(CKBOptMStrategyStrangle)
public:
    CKBOptMStrategyStrangle() : CKBOptMStrategySpread(nullptr, 5) {}
    explicit CKBOptMStrategyStrangle(CKBTradeOptionM* pPanel) : CKBOptMStrategySpread(pPanel, 5) {}
};

class CKBOptMStrategyRevConv : public CKBOptMStrategySpread {
    DECLARE_DYNCREATE(CKBOptMStrategyRevConv)
public:
    CKBOptMStrategyRevConv() : CKBOptMStrategySpread(nullptr, 6) {}
    explicit CKBOptMStrategyRevConv(CKBTradeOptionM* pPanel) : CKBOptMStrategySpread(pPanel, 6) {}
};

// The object of a strategy code 2 to 6 for the panel; null for any other code.
CKBOptMStrategySpread* CreateKBOptMStrategy(int nCode, CKBTradeOptionM* pPanel);
