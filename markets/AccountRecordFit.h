// Whether an account's id and key fit the order record that carries them to
// the trading service. The record's fields have fixed lengths and a longer
// text would be cut there, so that the order would go to another account:
// the forms refuse such an account instead (49133) and never cut it.
#pragma once

#include "win/String.h"

namespace markets {

bool AccountFitsOrderRecord(const CString& strAccID, const CString& strAccKey);

}  // namespace markets
