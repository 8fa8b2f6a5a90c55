// Certificate signing through the trading-service proxy. A trade service says
// per account type and user whether its requests must be signed and which
// certificate plug-in signs them (GetCAInfo); NXPGetCAObject hands out that
// plug-in by its module name from the proxy's table of built-in plug-ins (no
// library is ever loaded by a name a service returns); the request then signs
// itself with the plug-in's two data texts (ITSRequest::SignAll, SignGroup).
// The certificate status check is a request of its own.
//
// The simulated broker's side (vx::nxsim::CA) lets tests and the demo say
// whether a service wants signatures, which module it names, what the status
// check answers and how the next signing attempts end.
#pragma once

#include "nxproxy/NXProxy.h"

#include <map>
#include <string>
#include <vector>

#pragma pack(push, 1)
// The certificate information of an account type and user (ITSObject::GetCAInfo).
struct NXP_CAINFO {
    int32_t nAccType;         // 0
    int32_t nRequired;        // 4: 0 = the service needs no signature
    char szModule[256];       // 8: the certificate plug-in's module name
};
static_assert(sizeof(NXP_CAINFO) == 264);
NXP_AT(NXP_CAINFO, nRequired, 4); NXP_AT(NXP_CAINFO, szModule, 8);

// The certificate status request: user id (at most 255 characters), account type.
struct NXP_CASTATUSCHECK {
    char szUserID[256];       // 0
    int32_t nAccType;         // 256
};
static_assert(sizeof(NXP_CASTATUSCHECK) == 260);
NXP_AT(NXP_CASTATUSCHECK, nAccType, 256);
#pragma pack(pop)

// A certificate plug-in. InitData loads the user's certificate data; 0 = failure.
// The two data texts are what the signing operations are given; the first is
// empty while the plug-in holds no certificate for the user.
struct ICAPlugin : INXUnknown {
    virtual int InitData() = 0;
    virtual LPCSTR GetData1() = 0;
    virtual LPCSTR GetData2() = 0;
};

// The typed answer of a certificate status check: the status of an account
// type (0 = unusable).
struct ITSResultCAStatus : INXUnknown {
    virtual int GetStatus(int accType) = 0;
};

// Non-zero with a plug-in in *plugin when module names a built-in plug-in.
NXP_API BOOL NXPGetCAObject(LPCSTR module, ICAPlugin** plugin);
NXP_API BOOL NXPRequest_CAStatusCheck(ITSObject* obj, ITSRequest** request, const NXP_CASTATUSCHECK* rec);
NXP_API BOOL NXPResult_CAStatusCheck(ITSResult* answer, ITSResultCAStatus** view);

namespace vx::nxsim {

// A service's certificate set-up in the simulated broker.
struct CASetup {
    bool infoReadable = true;        // GetCAInfo fails when false
    bool required = false;           // its requests must be signed
    std::string module = "VXSIMCA";  // the plug-in it names ("" none)
    int status = 1;                  // what the status check answers (0 unusable)
    // How the next signing attempts end, in turn: 0 signed, a negative code a
    // refusal with signErrorText. Once used up, every attempt signs.
    std::vector<int> signScript;
    std::string signErrorText = "certificate refused";
    int lastStatusSet = -1;          // what SetCAStatus last received
    int lastInfoAccType = -1;        // the account type GetCAInfo was last asked for
};

// One signing attempt as the broker saw it.
struct SignCall {
    std::string tsid;
    int group = -1;                  // -1 the whole request
    int dataType = 0;
    std::string data1, module;
    int result = 0;
};

NXP_API CASetup& CA(const std::string& tsid);
NXP_API std::vector<SignCall>& SignCalls();
NXP_API void ResetCA();

// The built-in plug-ins by module name: "VXSIMCA" signs; "VXSIMCA-NOCERT" holds
// no certificate (its first data text is empty); "VXSIMCA-BROKEN" cannot start
// (InitData fails).
NXP_API const std::vector<std::string>& BuiltInCAModules();

// Used by the simulated service objects and requests.
BOOL SimGetCAInfo(const std::string& tsid, int accType, NXP_CAINFO* info);
void SimSetCAStatus(const std::string& tsid, int status);
int SimSign(const std::string& tsid, ICAPlugin* plugin, LPCSTR module, int group, int dataType,
            std::string& errorText, int& errorCode);

}  // namespace vx::nxsim
