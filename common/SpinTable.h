// Spin-table values: the next valid price or quantity that a select control's
// spin step or typed value asks for, by deal type (tick rules, limit clamps, lot
// snapping and the largest quantity per order), and the product look-ups that
// raise the quantity bound.
#pragma once

#include "frame/DealRecords.h"
#include "nxproxy/NXTypes.h"
#include "win/String.h"

class CStockKey;
class COrder;

double GetTableValue(NX_DEAL deal, CSelEditParam* q);
double GetStockTableValue(CSelEditParam* q);
double GetFutTableValue(CSelEditParam* q);
double GetOptTableValue(CSelEditParam* q);
double GetOptMTableValue(CSelEditParam* q);
double GetFutMTableValue(CSelEditParam* q);
double GetEmergeTableValue(CSelEditParam* q);

// The next valid spread price below a scaled price; 0 for a null key.
LONG FindLowerSpreadPrice(LONG price, CStockKey* key);
// 1 when the product's information row carries the flag "S" for the deal.
int CheckProdInfoFlagS(NX_DEAL deal, CStockKey* key);
// The largest order quantity of a futures or options product.
int GetFutOptMaxVol(const CString& id, NX_DEAL deal);
