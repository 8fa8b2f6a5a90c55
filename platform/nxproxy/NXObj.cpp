// The trading object library over the simulated broker.
#include "nxproxy/NXObj.h"
#include "nxproxy/NXSim.h"

#include "win/Big5.h"

using namespace vx::nxsim;

// Names match without regard to case, and the first match decides. *bits is written only on
// success, so a caller keeps its old value otherwise.
BOOL NXGetTSServiceType(LPCSTR tsid, DWORD* bits)
{
    if (!tsid || !bits) return FALSE;
    for (const auto& s : Sim().Services()) {
        if (vx::big5::CompareNoCase(s->tsid, tsid) == 0) {
            if (!s->typeKnown) return FALSE;
            *bits = s->supportBits;
            return TRUE;
        }
    }
    return FALSE;
}

// Documents are keyed as kind:name, so kind 2 with name A looks up "2:A", and a null name looks up
// "2:".
CString NXGetTradeConfig(int kind, LPCSTR name)
{
    auto& docs = Sim().TradeConfig();
    auto it = docs.find(std::to_string(kind) + ":" + (name ? name : ""));
    return it == docs.end() ? CString() : CString(it->second.c_str());
}
