// The simulated broker's order books as the proxy's requests reach them: each
// call takes one request's records, changes the service's book and returns
// what the broker answers (records laid out as the result views hand them out).
#pragma once

#include "nxproxy/NXSim.h"

#include <string>
#include <vector>

namespace vx::nxsim {

struct BookReply {
    // One per order of the request, or one per row of a query.
    struct Entry {
        std::string record;  // the bytes of one result record
        bool accepted = true;
        std::string code, message;  // a refusal's code and message texts (Big5)
    };
    std::vector<Entry> entries;
    // The answer's own outcome: set when every order of the request was refused.
    int errorCode = 0;
    std::string errorNo, errorMsg;
};

BookReply BookNewOrder(Service& svc, const NXP_NEWORDER_INFO& rec);
BookReply BookNewOrder(Service& svc, const NXP_TFX_NEWORDER_INFO& rec);
BookReply BookChange(Service& svc, const NXP_CHANGEORDER_INFO& rec);
BookReply BookChange(Service& svc, const NXP_TFX_CHANGEORDER_INFO& rec, bool price);
BookReply BookCancel(Service& svc, const std::vector<NXP_CHANGEORDER_INFO>& recs);
BookReply BookCancel(Service& svc, const std::vector<NXP_TFX_CHANGEORDER_INFO>& recs);
// Rows of the orders (or fills) of one family, of the accounts given (all when none).
BookReply BookQuery(const Service& svc, bool futures, bool fills, const std::vector<std::string>& accounts);

}  // namespace vx::nxsim
