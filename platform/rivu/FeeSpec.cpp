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

// A plain decimal text ("0.001425", "3", ".5") as units / 10^digits; false for
// any other form (exponents) or more digits than the arithmetic carries.
bool ToDecimal(const std::string& s, long long& units, int& digits)
{
    units = 0;
    digits = 0;
    bool point = false, any = false;
    for (char c : s) {
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return false;
        any = true;
        if (units > 99999999999LL) return false;  // twelve significant digits at most
        units = units * 10 + (c - '0');
        if (point) ++digits;
    }
    return any && digits <= 12;
}

constexpr long long kMicro = 1000000;
__extension__ typedef __int128 Wide;

Wide Pow10(int n)
{
    Wide v = 1;
    while (n-- > 0) v *= 10;
    return v;
}

// amount x rate on exact decimals: the amount in millionths times the rate's
// units, divided back as one step so a whole result stays whole.
double ExactProduct(double amount, long long rateUnits, int rateDigits)
{
    // Beyond a millionth's reach of a 64-bit count the double product is all there is.
    if (!(amount < 9.0e12)) return amount * (static_cast<double>(rateUnits) / static_cast<double>(Pow10(rateDigits)));
    Wide micro = std::llround(amount * static_cast<double>(kMicro));
    Wide product = micro * rateUnits;
    Wide scale = Pow10(rateDigits) * kMicro;
    Wide whole = product / scale, rest = product % scale;
    return static_cast<double>(whole) + static_cast<double>(rest) / static_cast<double>(scale);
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
                if (name == "rate") {
                    hasRate = true;
                    if (!ToDecimal(value, r.rateUnits, r.rateDigits)) {
                        // An exponent form: its value to twelve decimals.
                        if (n >= 9.0e6) return 0;  // no fee or tax rate is that large
                        r.rateDigits = 12;
                        r.rateUnits = std::llround(n * 1e12);
                    }
                }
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
        double v = ExactProduct(amount, r.rateUnits, r.rateDigits);
        if (v < r.min) v = r.min;
        if (r.max > 0 && v > r.max) v = r.max;
        return v;
    }
    return 0.0;
}
