// The simulated watch-list service of a broker: it keeps each account's six
// watch groups in memory and answers the two form posts of the watch-list
// transfer on "/quote_product_service.jsp" (body "Source=WQ&Type=...&Param=..."
// with the parameter text URL-encoded as a whole):
//   Type "query_eaccount", Param "EACCOUNT=<account>": the account's groups,
//     <dataset><group group_no=".." group_name=".."><product product_type="S|F|X">
//     <id/><trade/><mth/><cp/><s_price/></product>...</group>...</dataset>;
//   Type "set_group", Param "EACCOUNT=..&GROUP_NO=n&GROUP_NAME=..&PRODUCTS=..":
//     replaces group n with the fixed-width product records joined by "^", and
//     answers <dataset id=".." group_no="n"><result>success</result><message/></dataset>.
// Replies are UTF-8; group names are kept as the UTF-8 bytes received. Every
// request is recorded as received. Faults on demand: an HTTP error status, a
// reply that is not XML, an empty reply, a slow reply, a refused upload.
//
// A test or the demo host starts one, points the trade service's "ListUpDnUrl"
// message (or the transfer dialog's configured host) at HostPort(), and reads
// Requests() and Groups() afterwards.
#pragma once

#include "wlsim/HttpServer.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace vx::wlsim {

// One product of a group, as its record carries it.
struct Product {
    std::string type;   // "S", "F", "X"
    std::string id;     // stock code or root (blank-trimmed)
    std::string trade;  // market or kind
    std::string mth;    // month, month word, two months, or a whole symbol id
    std::string cp;     // options: "C" or "P"
    std::string price;  // options: the strike without its leading zeros
    bool operator==(const Product&) const = default;
};

struct Group {
    std::string name;  // UTF-8
    std::vector<Product> products;
};

// One request as the service received it.
struct Received {
    std::string method, target, contentType, body;
    std::string source, type;   // the form's Source and Type
    std::string param;          // the Param field, decoded once
    std::map<std::string, std::string> fields;  // EACCOUNT, GROUP_NO, GROUP_NAME, PRODUCTS of param
};

enum class Fault {
    None,
    HttpError,     // the given status with a small HTML page
    MalformedXml,  // status 200, a body that is not XML
    NoBody,        // status 200, an empty body
    Slow,          // the normal reply after the given delay
    Refused,       // upload: a parsed reply whose result is "fail"
    NoDataset,     // status 200, well-formed XML of another root
};

class WatchListService {
public:
    WatchListService();
    ~WatchListService();
    WatchListService(const WatchListService&) = delete;
    WatchListService& operator=(const WatchListService&) = delete;

    bool IsListening() const { return m_server && m_server->IsListening(); }
    int Port() const { return m_server ? m_server->Port() : 0; }
    std::string HostPort() const { return "127.0.0.1:" + std::to_string(Port()); }

    // The groups kept for an account (group n at index n - 1).
    void SetGroups(const std::string& account, std::vector<Group> groups);
    std::vector<Group> Groups(const std::string& account) const;

    std::vector<Received> Requests() const;
    void ClearRequests();

    // A fault for every later request (groupNo 0) or only for the uploads of
    // one group; status for HttpError, delayMs for Slow.
    void SetFault(Fault fault, int groupNo = 0, int status = 500, int delayMs = 0);
    void ClearFaults();

    // A fixed-width upload record to its product; false when it is too short
    // for its type.
    static bool ParseRecord(const std::string& record, Product& out);
    static std::string DownloadReply(const std::vector<Group>& groups);

private:
    struct FaultSpec {
        Fault fault = Fault::None;
        int status = 500;
        int delayMs = 0;
    };
    HttpReply Answer(const HttpRequest& req);

    mutable std::mutex m_mutex;
    std::map<std::string, std::vector<Group>> m_groups;
    std::vector<Received> m_requests;
    std::map<int, FaultSpec> m_faults;
    std::unique_ptr<HttpServer> m_server;  // last: stopped before the rest goes
};

}  // namespace vx::wlsim
