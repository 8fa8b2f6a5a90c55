// The lot size of a symbol as the deal manager answers it (CDealMgr::GetLotSize
// and the proxy family's lot-size callback): a service's trade-unit converter
// decides when it has one, else the symbol list's trading lot.
#pragma once

#include "win/WinTypes.h"

// found (may be null) is set to 1 when the converter gives a lot above 1, and
// to the symbol-table test of the id when there is no converter.
LONG OrderLotSize(const char* id, int* found);
