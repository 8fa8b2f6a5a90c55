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
    // A multi-account answer: one group per add call of the request.
    struct Group {
        int market = 0;
        std::vector<Entry> entries;
    };
    std::vector<Group> groups;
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
// Several orders in one request: each is taken or refused on its own.
BookReply BookNewOrders(Service& svc, const std::vector<NXP_NEWORDER_INFO>& recs, bool overseas);
BookReply BookNewOrders(Service& svc, const std::vector<NXP_TFX_NEWORDER_INFO>& recs);
BookReply BookNewOrderHK(Service& svc, const NXP_NEWORDER_INFO& rec);
BookReply BookChangeHK(Service& svc, const NXP_CHANGEORDER_INFO& rec);
BookReply BookCancelHK(Service& svc, const std::vector<NXP_CHANGEORDER_INFO>& recs);
BookReply BookCancelPreOrder(Service& svc, const NXP_CANCEL_PREORDERDEL_INFO& rec);
BookReply BookPurchase(Service& svc, const NXP_PURCHASEORDER_PARAM& rec);
// Combination and close-position requests: one futures answer record.
BookReply BookPositions(Service& svc, int vol);
BookReply BookCancelConditional(Service& svc, const std::vector<NXP_IEXE_INFO>& recs);
// A new conditional order: taken with an OID of its own, or refused when it
// names no symbol, no quantity or an account the service does not have.
BookReply BookNewConditional(Service& svc, const std::string& symbol, int qty, const std::string& account);
// The configured rows of a holding, open-interest or conditional-order query.
template <class R>
BookReply BookRows(const std::vector<R>& rows)
{
    BookReply r;
    for (const auto& row : rows) {
        BookReply::Entry e;
        e.record.assign(reinterpret_cast<const char*>(&row), sizeof row);
        r.entries.push_back(std::move(e));
    }
    return r;
}
// Rows of the orders (or fills) of one family, of the accounts given (all when
// none). A query of the service is a look at its book: the fixed-price orders
// whose session has opened are priced first. The const form reads the book as
// it stands.
BookReply BookQuery(Service& svc, bool futures, bool fills, const std::vector<std::string>& accounts);
BookReply BookQuery(const Service& svc, bool futures, bool fills, const std::vector<std::string>& accounts);

}  // namespace vx::nxsim
