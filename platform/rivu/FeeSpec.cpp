// Fee and tax rules: parsing their text and charging amounts.
#include "rivu/FeeSpec.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <strings.h>

namespace {

bool ToNumber(const std::string& s, double& out)
{
    if (s.empty()) return false;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == 0 && std::isfinite(out);
}

}  // namespace

int CFeeSpec::Setup(const char* text, const char* key)
{
    m_rules.clear();
    if (!text) return 0;
    std::string all(text);
    for (char& c : all)
        if (c == ';' || c == '\r') c = '\n';
    std::vector<Rule> rules;
    std::istringstream lines(all);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string word;
        Rule r;
        bool any = false, hasRate = false, skip = false;
        while (words >> word) {
            if (!any && word[0] == '#') break;
            any = true;
            size_t eq = word.find('=');
            if (eq == std::string::npos || eq == 0) return 0;
            std::string name = word.substr(0, eq), value = word.substr(eq + 1);
            double n = 0;
            if (name == "key") {
                skip = !key || strcasecmp(value.c_str(), key) != 0;
            } else if (name == "deal") {
                if (value == "*") r.deal = -1;
                else if (ToNumber(value, n) && n >= 0 && n == std::floor(n)) r.deal = static_cast<int>(n);
                else return 0;
            } else if (name == "bs") {
                if (value == "*") r.bs = 0;
                else if (value == "B" || value == "S" || value == "N") r.bs = value[0];
                else return 0;
            } else if (name == "id") {
                r.id = value == "*" ? std::string() : value;
            } else if (name == "rate" || name == "min" || name == "max") {
                if (!ToNumber(value, n) || n < 0) return 0;
                (name == "rate" ? r.rate : name == "min" ? r.min : r.max) = n;
                hasRate |= name == "rate";
            } else {
                return 0;
            }
        }
        if (!any) continue;
        if (!hasRate) return 0;
        if (!skip) rules.push_back(r);
    }
    if (rules.empty()) return 0;
    m_rules = std::move(rules);
    return 1;
}

double CFeeSpec::Calculate(double amount, NX_DEAL deal, NX_BS bs, const char* id) const
{
    if (!(amount > 0)) return 0.0;
    std::string sym = id ? id : "";
    for (const Rule& r : m_rules) {
        if (r.deal >= 0 && r.deal != deal) continue;
        if (r.bs && r.bs != bs) continue;
        if (!r.id.empty()) {
            if (r.id.back() == '*') {
                if (sym.compare(0, r.id.size() - 1, r.id, 0, r.id.size() - 1) != 0) continue;
            } else if (r.id != sym) {
                continue;
            }
        }
        double v = amount * r.rate;
        if (v < r.min) v = r.min;
        if (r.max > 0 && v > r.max) v = r.max;
        return v;
    }
    return 0.0;
}
