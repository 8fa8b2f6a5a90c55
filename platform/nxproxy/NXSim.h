// The simulated broker behind the trading-service proxy. It holds the trade
// services with their accounts, login, settings, configuration sections and
// canned answers, loaded from a broker document (data/broker/broker.xml is the
// built-in default), and lets tests change any of it in code and choose how the
// broker behaves: hand a service object over at once, later or never, refuse it,
// answer a request at once, late (on the platform clock), never, or with an
// error code and text. Every request taken is logged for inspection.
#pragma once

#include "nxproxy/NXProxy.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace vx::nxsim {

struct Service {
    std::string tsid;          // Big5, as every narrow text here
    std::string name;
    bool infoReadable = true;  // NXPGetTSInfo fails for it when false
    bool typeKnown = true;     // NXGetTSServiceType fails for it when false
    DWORD supportBits = 0;
    int connState = 0;
    NXP_LOGIN_INFO login{};
    std::vector<AccInfo> accounts;
    std::vector<int> unreadableAccounts;  // indices GetAccount refuses
    NXP_STOCK_SETTING stock{};
    NXP_FUTURE_SETTING future{};
    NXP_OPTION_SETTING option{};
    NXP_HK_SETTING hk{};
    std::string layout;
    std::map<std::string, std::u16string> sections;
    std::map<std::string, std::string> queries;   // general query name -> answer
    std::map<std::string, std::string> quota;     // "stock|account" (or "stock") -> reply
    std::map<std::string, std::string> mark;      // stock -> reply
    int accountCalls = 0;      // GetAccountCount and GetAccount calls seen

    // Adds an account record built from the usual fields (texts in Big5).
    AccInfo& AddAccount(int type, const std::string& id, const std::string& display = {},
                        const std::string& salesId = {});
};

// How NXPGetTSObject hands the service object over.
enum class ObjectDelivery {
    Immediate,  // filled in at once
    Posted,     // posted to the notify window after delayMs (0: at once)
    Never,      // accepted, never delivered
    Refuse,     // the call fails
};

// How the broker answers a request.
struct Answer {
    enum Mode { Reply, Never, RefuseSend, RefuseAccount, RefuseMake } mode = Reply;
    DWORD delayMs = 0;     // Reply: posted after this long on the platform clock
    int errorCode = 0;     // non-zero: the result carries this error
    std::string errorNo;   // error number text (defaults to the code)
    std::string errorMsg;
    bool hasText = false;  // replace the configured answer text
    std::string text;
};

// What the broker saw of one request.
struct RequestRecord {
    std::string tsid;
    std::string kind;  // "MIXQueryData"
    std::string name;
    std::vector<std::string> params;
    bool accountSet = false;
    NXP_ACCOUNT_INFO account{};
    bool sent = false;
    bool abandoned = false;
    bool answered = false;  // the notice was posted
    NXP_NOTIFYPARAM notify{};
};

class Broker
{
public:
    // Replaces everything with the broker document given: XML text (starting
    // with '<'), "default" for the built-in one, or the path of a file. False
    // (and the old state kept) when it cannot be read; *error says why.
    bool Load(const std::string& config, std::string* error = nullptr);
    // Forgets every service, answer, request record and setting.
    void Reset();

    std::vector<std::shared_ptr<Service>>& Services() { return services_; }
    std::shared_ptr<Service> Find(const std::string& tsid) const;  // exact TSID
    Service& AddService(const std::string& tsid, const std::string& name = {});

    void SetObjectDelivery(ObjectDelivery mode, DWORD delayMs = 0) { delivery_ = mode; deliveryDelay_ = delayMs; }
    ObjectDelivery GetObjectDelivery() const { return delivery_; }
    DWORD GetObjectDelay() const { return deliveryDelay_; }

    // The answer to requests named so ("" for every name without its own).
    void SetAnswer(const std::string& name, const Answer& answer) { answers_[name] = answer; }
    Answer AnswerFor(const std::string& name) const;

    std::vector<RequestRecord>& Requests() { return requests_; }
    std::map<std::string, std::string>& TradeConfig() { return tradeConfig_; }  // "kind:name" -> text

    // Set by NXPInit and NXPFini.
    bool started = false;
    HWND owner = nullptr;
    int initCount = 0;
    int finiCount = 0;
    std::string lastConfig;

private:
    std::vector<std::shared_ptr<Service>> services_;
    std::map<std::string, Answer> answers_;
    std::vector<RequestRecord> requests_;
    std::map<std::string, std::string> tradeConfig_;
    ObjectDelivery delivery_ = ObjectDelivery::Immediate;
    DWORD deliveryDelay_ = 0;
};

// The one simulated broker of the process.
NXP_API Broker& Sim();

// The built-in broker document (UTF-8).
extern const char* const kDefaultBroker;

}  // namespace vx::nxsim
