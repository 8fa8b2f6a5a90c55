// The strategy object of a strategy id: made from the run-time class that the
// option combination picker's strategy table names for it, with the id set.
// The caller owns the object; null when the table has no class for the id.
#pragma once

class CStrategyObj;

CStrategyObj* NewStrategyObj(int nStrategyID);
