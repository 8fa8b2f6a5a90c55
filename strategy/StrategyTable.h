// The strategy table: the two-leg strategies under five market outlooks, each
// item with its name's string id, its picture index, its run-time class and
// the strategy type its class passes to the statistics. The custom item
// stands in every group with the same id and class.
#pragma once

#include "strategy/OptionCalcEng.h"
#include "win/Object.h"
#include "win/WinTypes.h"

#include <functional>

class CMapPtrToPtr;
class CXTPTaskPanel;
class CXTPTaskPanelGroupItem;

struct StrategyTableItem {
    UINT nID;                            // string id of the name
    int nImage;                          // picture index
    CRuntimeClass* (*pfnClass)();        // the class's run-time record
    OptionCalcEng::StrategyType nType;   // ST_NONE for the custom item
};

struct StrategyTableGroup {
    UINT nID;  // string id of the outlook's caption
    const StrategyTableItem* pItems;
    int nItems;
};

// The five groups in table order.
const StrategyTableGroup* GetStrategyTableGroups(int* pCount);
// The item of a strategy string id; null when no item has it.
const StrategyTableItem* FindStrategyTableItem(UINT nID);
// Enters each item's class in the map by its id (an id already there keeps its
// class) and, given a panel, adds the groups with their links to it, drawn
// once when all are in; onLink hears each link with its item and group index.
using StrategyLinkAdded = std::function<void(CXTPTaskPanelGroupItem*, const StrategyTableItem&, int)>;
void FillStrategyTable(CXTPTaskPanel* panel, CMapPtrToPtr& classes, const StrategyLinkAdded& onLink);

// String ids of the strategies' names.
enum StrategyStringId : UINT {
    IDS_STRATEGY_BULL_CALL = 49231,
    IDS_STRATEGY_BULL_PUT = 49232,
    IDS_STRATEGY_REVERSAL = 49233,
    IDS_STRATEGY_BEAR_CALL = 49240,
    IDS_STRATEGY_BEAR_PUT = 49242,
    IDS_STRATEGY_CONVERSION = 49243,
    IDS_STRATEGY_LONG_STRADDLE = 49250,
    IDS_STRATEGY_LONG_STRANGLE = 49251,
    IDS_STRATEGY_SHORT_STRADDLE = 49260,
    IDS_STRATEGY_SHORT_STRANGLE = 49261,
    IDS_STRATEGY_LONG_CALL_CALENDAR = 49262,
    IDS_STRATEGY_LONG_PUT_CALENDAR = 49263,
    IDS_STRATEGY_SHORT_CALL_CALENDAR = 49270,
    IDS_STRATEGY_SHORT_PUT_CALENDAR = 49271,
    IDS_STRATEGY_CUSTOM = 49280,
};
