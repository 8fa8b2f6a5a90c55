// What every order form of single options and option combinations shares:
// the time-condition and open/close lists by the trade service's masks, the
// coupling of a price kind with the time condition, the fields that the
// user's options clear word empties after an order was handed on, and the
// caption and text of the premium or margin estimate. The order bar's option
// and option-combination contexts and the compact option and strategy windows
// call these; each keeps only how it shows the result.
#pragma once

#include "nxproxy/NXTypes.h"
#include "win/String.h"
#include "win/WinTypes.h"

#include <vector>

class CComboBox;

namespace markets {

// One entry of a condition or open/close list: its item data and its text id.
struct OrderListItem {
    int value;
    UINT text;
};

// The masks of the active trade service's order-bar record for the deal:
// conditions (1 ROD, 2 IOC, 4 FOK) and open/close (1 open, 2 close, 4
// automatic, 8 day trade); 7 for either when the service has no record.
int CondMaskOfDeal(NX_DEAL eDeal);
int OffsetMaskOfDeal(NX_DEAL eDeal);
// Whether the service's record for the deal turns an IOC (or a FOK) back into
// ROD when the limit kind is chosen; false without a record.
bool CondReturnsToRod(NX_DEAL eDeal, NX_COND eCond);

// ROD, IOC and FOK whose bits are in the mask; ROD only for the limit kind.
std::vector<OrderListItem> CondItems(int nMask, bool bLimit);
// Option combinations are traded IOC or FOK only, whatever the settings say.
std::vector<OrderListItem> ComboCondItems();
// Automatic, open, close and day trade, in that order, whose bits are in the mask.
std::vector<OrderListItem> OffsetItems(int nMask);

// Empties the list and adds the entries; the entry whose value is nSelect is
// selected, else the first. The index selected, -1 for an empty list.
int FillOrderList(CComboBox& list, const std::vector<OrderListItem>& items, int nSelect);
// Selects the first entry whose value is nValue; -1 (selection kept) when there is none.
int SelectOrderListValue(CComboBox& list, int nValue);
// The value of the selected entry; nNone when nothing is selected.
int SelectedOrderListValue(const CComboBox& list, int nNone);

// The condition a price kind leaves: the limit kind ROD; market and range
// market take IOC instead of ROD and keep IOC or FOK.
NX_COND CondForPriceKind(NX_PT ePT, NX_COND eCond);

// What the options clear word t (with the trade service's TradeBarClearType)
// empties after an order was handed on.
struct OptionClears {
    bool product = false;    // 0x80: the option or the legs
    bool side = false;       // 0x02, or 0x800 with the service's 4
    bool priceKind = false;  // 0x40: back to the limit kind
    bool cond = false;       // 0x10
    bool offset = false;     // 0x20
    bool price = false;      // 0x200
    bool volume = false;     // 0x100, or 0x800 with the service's 1
};
// Bit 0x01 of the word clears everything.
OptionClears OptionClearsAfterSend(int nClearType, int nTradeBarClearType);
// The user's options clear word (0 without trade settings) and the active
// service's TradeBarClearType.
int OptionClearType();
int TradeBarClearType();

// The estimate's caption: the margin of a sell, the premium otherwise.
UINT EstimateCaptionOfSide(int nSide);
// A whole number grouped by the user's locale; empty for a negative estimate.
CString EstimateText(double dEstimate);

}  // namespace markets
