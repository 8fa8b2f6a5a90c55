// Reading a service's accounts without copying them: an account record is
// large, and the send road looks one up for every order it sends.
#pragma once

#include "nxproxy/NXProxy.h"

// Account index of the service read in place where the proxy keeps it, else
// read into *copy (ITSObject::GetAccount); null where GetAccount would fail.
// A record read in place stays valid until the service's accounts change:
// read it at once.
NXP_API const AccInfo* NXPPeekAccount(ITSObject* obj, int index, AccInfo* copy);
