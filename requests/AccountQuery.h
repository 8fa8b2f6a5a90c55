// The account queries of the deal manager that are run in place through
// HandleRequest ("eQueryQuota", "eHKBankBalance"): shared by the overseas
// buying power here and by the quota popup of the order bar.
#pragma once

#include "msxml/XmlDom.h"
#include "nxproxy/NXProxy.h"

class CDealMgr;
struct AccInfo;

namespace vx::query {

using RequestMaker = BOOL (*)(ITSObject*, ITSRequest**, LPCSTR, ITSParam*);

// Runs a general query for the account with nValues empty parameters; the
// answer's "/Info/Data" node, or a null node on any failure (the request run
// has shown its own message where it has one).
vx::xml::XmlNode RunAccountQuery(CDealMgr* pMgr, const AccInfo* pAcc, LPCSTR lpszName, int nValues,
                                 RequestMaker make, vx::xml::XmlDocument& doc);

}  // namespace vx::query
