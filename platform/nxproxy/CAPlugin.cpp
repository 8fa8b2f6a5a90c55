// The proxy's built-in certificate plug-ins and the simulated broker's
// certificate set-up: which services want signatures, what the status check
// answers, and how signing attempts end.
#include "nxproxy/CAPlugin.h"

#include "nxproxy/NXSimUtil.h"

#include <atomic>
#include <cstring>
#include <functional>

namespace vx::nxsim {
namespace {

// The count starts at 0, so a new object belongs to nobody until its first AddRef; the Release
// that brings it back to 0 deletes it.
class BuiltInPlugin final : public ICAPlugin
{
public:
    BuiltInPlugin(bool starts, bool holdsCert) : starts_(starts), holdsCert_(holdsCert) {}
    ULONG AddRef() override { return ++refs_; }
    ULONG Release() override
    {
        // The count is kept in a local because refs_ is gone once the object deletes itself.
        ULONG r = --refs_;
        if (r == 0) delete this;
        return r;
    }
    // Both data texts are empty until this succeeds, and stay empty for a plug-in that does not
    // start.
    int InitData() override
    {
        if (!starts_) return 0;
        // The data texts name the certificate only; they never carry key material.
        data1_ = holdsCert_ ? "SIMCERT" : "";
        data2_ = "SIMCA-1";
        return 1;
    }
    LPCSTR GetData1() override { return data1_.c_str(); }
    LPCSTR GetData2() override { return data2_.c_str(); }

private:
    std::atomic<ULONG> refs_{0};
    bool starts_, holdsCert_;
    std::string data1_, data2_;
};

struct ModuleEntry {
    const char* name;
    bool starts;
    bool holdsCert;
};
// NXPGetCAObject and BuiltInCAModules both read this table, so a new row is enough to offer and
// list another module.
const ModuleEntry kModules[] = {
    {"VXSIMCA", true, true},
    {"VXSIMCA-NOCERT", true, false},
    {"VXSIMCA-BROKEN", false, false},
};

struct CAState {
    std::map<std::string, CASetup> setups;
    std::vector<SignCall> calls;
};
CAState& State()
{
    static CAState st;
    return st;
}

}  // namespace

// An unknown tsid gets a default set-up on first use. The reference stays good while other
// services are added, until ResetCA clears the map.
CASetup& CA(const std::string& tsid) { return State().setups[tsid]; }
std::vector<SignCall>& SignCalls() { return State().calls; }

void ResetCA()
{
    State().setups.clear();
    State().calls.clear();
}

const std::vector<std::string>& BuiltInCAModules()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        for (const auto& m : kModules) v.emplace_back(m.name);
        return v;
    }();
    return names;
}

// A non-null info is zeroed before any failure can return, and the account type asked for is
// recorded even when the information is unreadable.
BOOL SimGetCAInfo(const std::string& tsid, int accType, NXP_CAINFO* info)
{
    if (!info) return FALSE;
    std::memset(info, 0, sizeof *info);
    CASetup& ca = CA(tsid);
    ca.lastInfoAccType = accType;
    if (!ca.infoReadable) return FALSE;
    info->nAccType = accType;
    info->nRequired = ca.required ? 1 : 0;
    CopyField(info->szModule, sizeof info->szModule, ca.module);
    return TRUE;
}

void SimSetCAStatus(const std::string& tsid, int status) { CA(tsid).lastStatusSet = status; }

// Each attempt is recorded, refused ones included. With signScript {0, -5} the first call signs,
// the second returns -5 with signErrorText, and the third signs because the script is used up.
int SimSign(const std::string& tsid, ICAPlugin* plugin, LPCSTR module, int group, int dataType,
            std::string& errorText, int& errorCode)
{
    CASetup& ca = CA(tsid);
    SignCall call;
    call.tsid = tsid;
    call.group = group;
    call.dataType = dataType;
    call.module = module ? module : "";
    if (plugin) call.data1 = plugin->GetData1() ? plugin->GetData1() : "";
    int result = 0;
    if (!plugin) {
        // Without a plug-in the script is left alone, so its next entry waits for an attempt that
        // has one.
        result = -1;
        errorText = "no certificate plug-in";
    } else if (!ca.signScript.empty()) {
        result = ca.signScript.front();
        ca.signScript.erase(ca.signScript.begin());
        if (result < 0) errorText = ca.signErrorText;
    }
    errorCode = result < 0 ? result : 0;
    if (result >= 0) errorText.clear();
    call.result = result;
    SignCalls().push_back(call);
    return result;
}

}  // namespace vx::nxsim

// The name must match exactly, case included. On success the caller owns one reference and still
// has to call InitData; on failure *plugin is null, provided plugin itself is not.
BOOL NXPGetCAObject(LPCSTR module, ICAPlugin** plugin)
{
    if (!plugin) return FALSE;
    *plugin = nullptr;
    if (!module || !*module) return FALSE;
    for (const auto& m : vx::nxsim::kModules) {
        if (std::strcmp(m.name, module) != 0) continue;
        *plugin = new vx::nxsim::BuiltInPlugin(m.starts, m.holdsCert);
        (*plugin)->AddRef();
        return TRUE;
    }
    return FALSE;
}
