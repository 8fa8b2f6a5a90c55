// The text a user reads for a result the service answered with an error.
#pragma once

#include "nxproxy/NXProxy.h"

// A known error number's text, else the result's own code and message.
CString ResultErrorText(ITSResult* pResult);
