// The strategy table.
#include "strategy/StrategyTable.h"

#include "frame/LibEntry.h"
#include "strategy/StrategyObj.h"
#include "win/Map.h"
#include "xtp/XtpTaskPanel.h"

namespace {

using namespace OptionCalcEng;

// Stores the address of GetThisClass rather than its result, so the tables need no call while they
// are being initialised. The order of the values follows the fields of StrategyTableItem.
#define VX_ITEM(id, image, cls, type) {id, image, &cls::GetThisClass, type}
#define VX_CUSTOM VX_ITEM(IDS_STRATEGY_CUSTOM, 14, CStrategyCustom, ST_NONE)

// The picture index runs on from group to group, 0 to 13, and the custom item uses 14. A new row
// needs its own string id, because the class map and the search go by id.
const StrategyTableItem kRise[] = {
    VX_ITEM(IDS_STRATEGY_BULL_CALL, 0, CStrategy00, ST_BULL_CALL_SPREAD),
    VX_ITEM(IDS_STRATEGY_BULL_PUT, 1, CStrategy01, ST_BULL_PUT_SPREAD),
    VX_ITEM(IDS_STRATEGY_REVERSAL, 2, CStrategy02, ST_REVERSAL),
    VX_CUSTOM,
};
const StrategyTableItem kFall[] = {
    VX_ITEM(IDS_STRATEGY_BEAR_CALL, 3, CStrategy10, ST_BEAR_CALL_SPREAD),
    VX_ITEM(IDS_STRATEGY_BEAR_PUT, 4, CStrategy11, ST_BEAR_PUT_SPREAD),
    VX_ITEM(IDS_STRATEGY_CONVERSION, 5, CStrategy12, ST_CONVERSION),
    VX_CUSTOM,
};
const StrategyTableItem kBreakout[] = {
    VX_ITEM(IDS_STRATEGY_LONG_STRADDLE, 6, CStrategy20, ST_LONG_STRADDLE),
    VX_ITEM(IDS_STRATEGY_LONG_STRANGLE, 7, CStrategy21, ST_LONG_STRANGLE),
    VX_CUSTOM,
};
const StrategyTableItem kRange[] = {
    VX_ITEM(IDS_STRATEGY_SHORT_STRADDLE, 8, CStrategy30, ST_SHORT_STRADDLE),
    VX_ITEM(IDS_STRATEGY_SHORT_STRANGLE, 9, CStrategy31, ST_SHORT_STRANGLE),
    VX_ITEM(IDS_STRATEGY_LONG_CALL_CALENDAR, 10, CStrategy32, ST_LONG_CALL_CALENDAR),
    VX_ITEM(IDS_STRATEGY_LONG_PUT_CALENDAR, 11, CStrategy33, ST_LONG_PUT_CALENDAR),
    VX_CUSTOM,
};
const StrategyTableItem kSmallMoves[] = {
    VX_ITEM(IDS_STRATEGY_SHORT_CALL_CALENDAR, 12, CStrategy40, ST_SHORT_CALL_CALENDAR),
    VX_ITEM(IDS_STRATEGY_SHORT_PUT_CALENDAR, 13, CStrategy41, ST_SHORT_PUT_CALENDAR),
    VX_CUSTOM,
};

// The count comes from the array's size, so added rows are included by themselves. It works on
// true arrays only, not on pointers.
#define VX_GROUP(id, items) {id, items, static_cast<int>(sizeof(items) / sizeof(items[0]))}
const StrategyTableGroup kGroups[] = {
    VX_GROUP(49220, kRise),       // 預期上漲作多
    VX_GROUP(49221, kFall),       // 預期下跌作空
    VX_GROUP(49222, kBreakout),   // 預期突破盤整
    VX_GROUP(49223, kRange),      // 預期進入盤整
    VX_GROUP(49224, kSmallMoves), // 預期小漲小跌
};

}  // namespace

// The result points to static data that callers must not free; pCount may be null.
const StrategyTableGroup* GetStrategyTableGroups(int* pCount) {
    if (pCount) *pCount = static_cast<int>(sizeof(kGroups) / sizeof(kGroups[0]));
    return kGroups;
}

const StrategyTableItem* FindStrategyTableItem(UINT nID) {
    for (const auto& g : kGroups) {
        for (int i = 0; i < g.nItems; ++i) {
            // The first match in table order wins. For the custom id 49280 that is the last row of
            // kRise, which equals the custom rows of the other groups.
            if (g.pItems[i].nID == nID) return &g.pItems[i];
        }
    }
    return nullptr;
}

// With a null panel only the class map is filled and onLink is not called.
void FillStrategyTable(CXTPTaskPanel* panel, CMapPtrToPtr& classes, const StrategyLinkAdded& onLink)
{
    int count = 0;
    const StrategyTableGroup* groups = GetStrategyTableGroups(&count);
    // Paired with UnlockRedraw at the end; an early return added between them would leave the
    // panel locked.
    if (panel) panel->LockRedraw();
    for (int g = 0; g < count; ++g) {
        CXTPTaskPanelGroup* group = nullptr;
        if (panel) {
            group = panel->AddGroup(groups[g].nID);
            group->SetIconSize(CSize(96, 48));
            group->SetCaption(LoadResString(groups[g].nID));
            group->ShowCaption(TRUE);
        }
        for (int i = 0; i < groups[g].nItems; ++i) {
            const StrategyTableItem& item = groups[g].pItems[i];
            if (group) {
                CXTPTaskPanelGroupItem* link = group->AddLinkItem(item.nID, item.nImage);
                link->SetCaption(LoadResString(item.nID));
                // Calling an empty std::function throws, hence the test. The index passed on is
                // the group's place in the table, not its string id.
                if (onLink) onLink(link, item, g);
            }
            // The id itself serves as the key and is never dereferenced. Lookups elsewhere must
            // build it with the same cast.
            void* key = reinterpret_cast<void*>(static_cast<INT_PTR>(item.nID));
            void* existing = nullptr;
            // The custom item comes round once per group, so from the second group on its id is
            // found and skipped. Classes the caller entered beforehand are kept too.
            if (!classes.Lookup(key, existing)) classes.SetAt(key, item.pfnClass());
        }
    }
    if (panel) panel->UnlockRedraw();
}
