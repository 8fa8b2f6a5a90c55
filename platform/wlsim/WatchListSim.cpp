/*
 * Answers the watch-list requests that HttpServer hands to Answer on its worker threads. Answer
 * splits the form body, decodes and splits Param, records the request, applies a configured fault
 * and then either renders the account's groups as XML or stores an uploaded group. The groups,
 * requests and faults are shared with the caller's thread through the public accessors, so m_mutex
 * guards all three. Uploaded records pass through ParseRecord into Product values, which
 * DownloadReply later writes out.
 */
#include "wlsim/WatchListSim.h"

#include "vxutil/UrlEncoder.h"

#include <cstdlib>

namespace vx::wlsim {

namespace {

// The buffer CUrlEncoder returns is owned here and freed on return; null becomes an empty string.
std::string Decode(const std::string& text)
{
    std::unique_ptr<char[]> out(CUrlEncoder::Decode(text.c_str()));
    return out ? std::string(out.get()) : std::string();
}

std::string TrimRight(std::string s)
{
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Works byte by byte on the input, so its own output is not escaped again. UTF-8 multibyte
// characters pass unchanged, as none of their bytes equals one of these five characters.
std::string Escape(const std::string& s)
{
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        default: out += c;
        }
    }
    return out;
}

// The form's own fields: "a=1&b=2" split at every "&" and the first "=".
std::map<std::string, std::string> FormFields(const std::string& body)
{
    std::map<std::string, std::string> fields;
    // For "a=1&b=2" the pairs start at 0 and 4, then at becomes 8, past the size of 7, and the
    // loop ends.
    for (size_t at = 0; at <= body.size();) {
        size_t end = body.find('&', at);
        if (end == std::string::npos) end = body.size();
        const std::string pair = body.substr(at, end - at);
        const size_t eq = pair.find('=');
        // Values stay URL-encoded, so an encoded "&" inside Param does not split it. A piece
        // without "=" is skipped, and a repeated name keeps its last value.
        if (eq != std::string::npos) fields[pair.substr(0, eq)] = pair.substr(eq + 1);
        at = end + 1;
    }
    return fields;
}

// The decoded parameter text. Its values are not escaped on their own, so a
// list name may hold "&" or "=": the names are found in their known order, the
// name running up to the last "&PRODUCTS=".
std::map<std::string, std::string> ParamFields(const std::string& param)
{
    std::map<std::string, std::string> f;
    auto value = [&](const std::string& key, size_t from, size_t to) {
        f[key] = param.substr(from, to == std::string::npos ? std::string::npos : to - from);
    };
    // A starts-with test. The offsets 9, 10, 12 and 10 below are the lengths of the four markers,
    // including "&" and "=".
    if (param.rfind("EACCOUNT=", 0) != 0) return f;
    const size_t group = param.find("&GROUP_NO=");
    if (group == std::string::npos) {
        value("EACCOUNT", 9, std::string::npos);
        return f;
    }
    value("EACCOUNT", 9, group);
    const size_t name = param.find("&GROUP_NAME=", group);
    const size_t products = param.rfind("&PRODUCTS=");
    // The account found so far is kept even when the upload fields are incomplete.
    if (name == std::string::npos || products == std::string::npos || products < name) return f;
    value("GROUP_NO", group + 10, name);
    // With "&GROUP_NAME=A&B&PRODUCTS=" the name becomes "A&B" and the products are empty.
    value("GROUP_NAME", name + 12, products);
    value("PRODUCTS", products + 10, std::string::npos);
    return f;
}

}  // namespace

// The server may call Answer as soon as it is constructed, so the mutex and maps must exist first;
// m_server being the last member ensures that. The handler captures this, so the object must stay
// in place.
WatchListService::WatchListService()
    : m_server(std::make_unique<HttpServer>([this](const HttpRequest& req) { return Answer(req); }))
{
}

WatchListService::~WatchListService()
{
    if (m_server) m_server->Stop();
}

void WatchListService::SetGroups(const std::string& account, std::vector<Group> groups)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_groups[account] = std::move(groups);
}

// Returns a copy that the caller can read without the lock. An unknown account gives an empty list
// and is not added.
std::vector<Group> WatchListService::Groups(const std::string& account) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_groups.find(account);
    return it == m_groups.end() ? std::vector<Group>() : it->second;
}

std::vector<Received> WatchListService::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

void WatchListService::ClearRequests()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.clear();
}

// Each groupNo holds one fault, and a later call replaces it. Since a group's entry overrides
// entry 0 for uploads, Fault::None for group 3 exempts group 3 from a general fault.
void WatchListService::SetFault(Fault fault, int groupNo, int status, int delayMs)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults[groupNo] = FaultSpec{fault, status, delayMs};
}

void WatchListService::ClearFaults()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.clear();
}

// Columns from 0: type at 3, id 4 to 11, trade at 12, mth 13 to 30, cp at 31, price 32 to 47;
// columns 0 to 2 are not read. The minimum length is therefore 13 for "S", 31 for others and 48
// for "F" with trade "O". On false, out may already be partly filled.
bool WatchListService::ParseRecord(const std::string& r, Product& out)
{
    out = Product{};
    if (r.size() < 13) return false;
    out.type = r.substr(3, 1);
    out.id = TrimRight(r.substr(4, 8));
    out.trade = r.substr(12, 1);
    if (out.type == "S") return true;
    if (r.size() < 31) return false;
    out.mth = TrimRight(r.substr(13, 18));
    // An "X" record is identified by its mth text alone; whatever stood in the id columns is
    // dropped.
    if (out.type == "X") out.id.clear();
    if (out.type != "F" || out.trade != "O") return true;
    if (r.size() < 48) return false;
    out.cp = r.substr(31, 1);
    const size_t digit = r.find_first_not_of('0', 32);
    // "0000000000012500" has its first nonzero digit at 43, so 48 - 43 = 5 characters remain:
    // "12500". All zeros give "0", and the check against 48 keeps text after the field from being
    // taken as the price.
    out.price = digit == std::string::npos || digit >= 48 ? "0" : r.substr(digit, 48 - digit);
    return true;
}

// Group numbers come from the position, so empty groups are written too; leaving one out would
// renumber those after it.
std::string WatchListService::DownloadReply(const std::vector<Group>& groups)
{
    std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dataset>";
    for (size_t n = 0; n < groups.size(); ++n) {
        x += "<group group_no=\"" + std::to_string(n + 1) + "\" group_name=\"" + Escape(groups[n].name) + "\">";
        for (const Product& p : groups[n].products) {
            x += "<product product_type=\"" + Escape(p.type) + "\"><id>" + Escape(p.id) + "</id><trade>" +
                 Escape(p.trade) + "</trade>";
            if (p.type != "S") x += "<mth>" + Escape(p.mth) + "</mth>";
            if (!p.cp.empty()) x += "<cp>" + Escape(p.cp) + "</cp><s_price>" + Escape(p.price) + "</s_price>";
            x += "</product>";
        }
        x += "</group>";
    }
    return x + "</dataset>";
}

HttpReply WatchListService::Answer(const HttpRequest& req)
{
    Received got;
    got.method = req.method;
    got.target = req.target;
    got.contentType = req.Header("Content-Type");
    got.body = req.body;
    const auto form = FormFields(req.body);
    auto field = [&](const char* name) {
        auto it = form.find(name);
        return it == form.end() ? std::string() : it->second;
    };
    got.source = field("Source");
    got.type = field("Type");
    got.param = Decode(field("Param"));
    got.fields = ParamFields(got.param);

    // Held to the end, so the fault lookup and the group change form one step for other threads. A
    // slow reply does not hold it, since HttpServer waits after Answer has returned.
    std::lock_guard<std::mutex> lock(m_mutex);
    // Recorded before any check, so requests answered with an error appear in Requests() too.
    m_requests.push_back(got);
    if (req.method != "POST" || req.target != "/quote_product_service.jsp")
        return HttpReply{404, "<html>not found</html>", "text/html", 0, false};

    // A missing or non-numeric GROUP_NO gives 0, which the upload branch refuses.
    const int groupNo = std::atoi(got.fields["GROUP_NO"].c_str());
    FaultSpec fault;
    if (auto it = m_faults.find(0); it != m_faults.end()) fault = it->second;
    // For an upload, a fault set for its group replaces the general one. Group 0 is excluded
    // because that key holds the general fault.
    if (got.type == "set_group")
        if (auto it = m_faults.find(groupNo); groupNo > 0 && it != m_faults.end()) fault = it->second;
    HttpReply reply;
    reply.delayMs = fault.fault == Fault::Slow ? fault.delayMs : 0;
    // The faults that return here do so before any group is stored, so such an upload changes
    // nothing. Slow and Refused go on to the normal handling.
    switch (fault.fault) {
    case Fault::HttpError: return HttpReply{fault.status, "<html><body>error</body></html>", "text/html", 0, false};
    case Fault::MalformedXml: reply.body = "<dataset><group group_name=\"x\">"; return reply;
    case Fault::NoBody: return reply;
    case Fault::NoDataset: reply.body = "<html><body>maintenance</body></html>"; return reply;
    default: break;
    }

    const std::string account = got.fields["EACCOUNT"];
    if (got.type == "query_eaccount") {
        auto it = m_groups.find(account);
        reply.body = DownloadReply(it == m_groups.end() ? std::vector<Group>() : it->second);
        return reply;
    }
    if (got.type == "set_group") {
        std::string result = "success", message;
        if (fault.fault == Fault::Refused) {
            result = "fail";
            message = "refused";
        } else if (groupNo < 1 || groupNo > 6) {
            result = "fail";
            message = "bad group";
        } else {
            Group g;
            g.name = got.fields["GROUP_NAME"];
            const std::string& records = got.fields["PRODUCTS"];
            for (size_t at = 0; at < records.size();) {
                size_t end = records.find('^', at);
                if (end == std::string::npos) end = records.size();
                Product p;
                // Records that are empty or too short are skipped without failing the upload.
                if (ParseRecord(records.substr(at, end - at), p)) g.products.push_back(p);
                at = end + 1;
            }
            auto& groups = m_groups[account];
            // Uploading group 3 to a new account makes three groups, 1 and 2 empty, and stores it
            // at index 2. The list never shrinks here.
            if (groups.size() < static_cast<size_t>(groupNo)) groups.resize(static_cast<size_t>(groupNo));
            groups[static_cast<size_t>(groupNo - 1)] = std::move(g);
        }
        // A refused or badly numbered upload is still answered with status 200; only the result
        // element tells it apart.
        reply.body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<dataset id=\"" + Escape(account) +
                     "\" group_no=\"" + std::to_string(groupNo) + "\"><result>" + result + "</result><message>" +
                     Escape(message) + "</message></dataset>";
        return reply;
    }
    return HttpReply{400, "<html>bad type</html>", "text/html", 0, false};
}

}  // namespace vx::wlsim
