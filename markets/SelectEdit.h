// CSelectEdit: the quantity and price fields of an order window (select controls
// 690 and 691), set up by trade type: the pickers they open, their spins, the
// price kinds a one-click button or an order puts into the price field, the
// default (fit) price, the picker data and the check of a typed quantity.
//
// An owner (a mini order window or an order change dialog) derives from it,
// makes the two controls windows through its data exchange, calls the
// initialisations from its dialog set-up, answers GetStockKey with its
// instrument (leg 0) and second leg (leg 1), and calls DestroySelectCtrls from
// its WM_DESTROY handler.
#pragma once

#include "common/VxtSelectCtrl.h"
#include "markets/OrderInputCheck.h"
#include "nxproxy/NXTypes.h"

class CStockKey;

class CSelectEdit : public CSpinTableProvider, public CPickerDataProvider {
public:
    enum { IDC_SEL_QTY = 690, IDC_SEL_PRICE = 691 };

    CSelectEdit() = default;
    ~CSelectEdit() override = default;

    // CSpinTableProvider: owners override the two answers.
    double GetTableValue(int nDirection, int nSteps, unsigned long userData, double value) override;
    int GetTableIndex(double value) override;
    int GetTableDecimals(unsigned long userData) override;
    // The instrument of leg 0, the second leg's for leg 1.
    virtual CStockKey* GetStockKey(int nLeg) = 0;

    // CPickerDataProvider: quote rows for a price picker; a volume picker needs none.
    BOOL FillData(CVxtPicker* pPicker) override;
    // The rows of an order form's pickers from the instrument: limits,
    // reference and the five best bids and asks for a price picker; nothing for
    // a volume picker (TRUE); FALSE for any other picker.
    static BOOL FillPickerData(CVxtPicker* pPicker, CStockKey* pKey);

    void InitVolSelect(NX_TT eTT);
    void InitPriceSelect(CWnd* pNotify, NX_TT eTT);
    void SetPriceByKind(NX_TT eTT, NX_PT ePT, NX_BS eBS, NX_BS eBS2);
    // -2147483648.0 when there is no price to give.
    double GetDefaultPrice(NX_TT eTT, NX_PT ePT, NX_BS eBS, NX_BS eBS2);
    // An error text; empty when the typed quantity is acceptable: first the
    // shared rule's reading of the text (QuantityRefusal), then a whole,
    // positive number of lots.
    CString CheckVolume(NX_TT eTT, const CString& strSymbol);
    // TRUE when the price field's text is a number as the shared rule reads
    // one (not a price kind's name).
    BOOL IsPriceTextNumeric();
    // 0 the price field, 1 the quantity field, 2 neither.
    int GetSelectCtrlType(CWnd* pWnd) const;
    void DestroySelectCtrls();
    BOOL FillVolPicker(CVxtPicker* pPicker);

    // The picker layout of a trade type, for the price and the quantity field;
    // -1: no price picker (option strategies).
    static int PricePickerLayout(NX_TT eTT);
    static int VolPickerLayout(NX_TT eTT);

    CVxtSelectCtrl m_ctrlSelQ;
    CVxtSelectCtrl m_ctrlSelP;
};

namespace markets {

// A field's typed text read by the rule every order form shares
// (markets/OrderInputCheck), not by the field's own value, which is the
// text's leading number ("12abc" holds 12): the rule's message, or empty
// when the text is sound or empty (an empty field is each form's own check).
// bDecimal takes the decimals of a fixed-amount quantity.
CString QuantityRefusal(const CVxtSelectCtrl& field, int bDecimal);
CString PriceRefusal(const CVxtSelectCtrl& field, NX_DEAL eDeal);
// The same reading of a field's typed price, with the price it reads: the
// one number an order takes from the field ("+1060", " 1060" and "01060" are
// 1060), where the field's own value is the text's leading number. A field
// of blanks alone is INPUT_EMPTY, as an emptied one is.
InputCheck ReadTypedPrice(const CVxtSelectCtrl& field, NX_DEAL eDeal, double* pValue);
// The typed limit price of two option legs with these sides: as PriceRefusal,
// and for legs on one side, whose price is a sum of premiums, never below
// zero (CheckComboPrice).
CString ComboPriceRefusal(const CVxtSelectCtrl& field, int nSide1, int nSide2);

// The quantity field as a quote click of the form's own symbol and side
// meets it. The click keeps what the trader typed, but only what the shared
// rule reads as a sound quantity: a text it refuses ("1e2", "2.5" of whole
// units) is left exactly as typed, so that the send refuses it with the
// rule's message, and never becomes another, sound number.
struct TypedQuantity {
    enum Kind {
        NONE,     // nothing typed (an empty field, or 0): the click's own quantity
        SOUND,    // value: the typed quantity, above 0 and within what an order holds
        UNSOUND,  // text: the typed text, to stay in the field as it is
    };
    Kind kind = NONE;
    double value = 0;
    CString text;  // the field's text, whatever its kind
};
// nDecimals as ReadAmount: 0 for whole units, the market's decimals for a fixed amount.
TypedQuantity ReadTypedQuantity(const CVxtSelectCtrl& field, int nDecimals);

// The typed quantity as a send counts it: the rule's reading of the text the
// trader sees (ReadAmount with nDecimals), never the field's own value, so
// that what is checked and what is counted are one. *pValue (may be null)
// gets it when sound; a field without a window is INPUT_EMPTY.
InputCheck ReadTypedAmount(const CVxtSelectCtrl& field, int nDecimals, double* pValue);
// Writes a text into the field as keys do, through its edit: the field's
// value follows the text and its owner hears of the change. A form that puts
// back what the trader typed writes it so; the field's SetValueText writes
// the text alone and leaves the value as it was.
void RetypeField(CVxtSelectCtrl& field, const CString& strText);

// What an estimate beside the fields (a margin, a premium) is made for: the
// typed quantity or limit price as the shared rule reads it, 0 for an empty
// field. 0 is answered when the rule refuses the text: the estimate is then
// left empty, since no order of that text could be sent.
int EstimateQuantity(const CVxtSelectCtrl& field, double* pValue);
int EstimatePrice(const CVxtSelectCtrl& field, NX_DEAL eDeal, double* pValue);

}  // namespace markets
