// CFeeSpec: the fee or tax rules of a trade service, loaded from its "FeeRate"
// or "TaxRate" configuration text and asked for the charge on a trade amount.
//
// The text holds one rule a line (";" also ends a rule); blank lines and lines
// starting with "#" are skipped. A rule is a list of name=value words:
//   key=<name>   the rule set it belongs to ("FeeRate", "TaxRate"); a rule
//                with another key is skipped, one without a key always counts
//   deal=<n>     deal type (0 stocks, 1 futures, ... 99 none) or * (default)
//   bs=<c>       side B, S or N, or * (default)
//   id=<text>    symbol id, a prefix ending in * ("00*"), or * (default)
//   rate=<r>     charge as a fraction of the amount (required; 0.001425)
//   min=<m>      least charge on a non-zero amount (default 0)
//   max=<m>      greatest charge, 0 for none (default 0)
// Example: "key=FeeRate deal=0 rate=0.001425 min=20" and
//          "key=TaxRate deal=99 id=00* rate=0.001" then "key=TaxRate deal=99 rate=0.003".
// The first rule that matches deal, side and id decides; no rule charges 0.
// Charges are computed on exact decimals: the amount is taken to the millionth
// (an amount such as 15000 x 8.2, which a double holds as 122999.99999999999,
// is 123000 again) and the rate as the decimal it is written as, so a charge
// that is a whole number comes back as that whole number.
#pragma once

#include "nxproxy/NXTypes.h"

#include <string>
#include <vector>

class CFeeSpec
{
public:
    // Non-zero when the text parsed whole and gave at least one rule; on
    // failure the rules are left empty.
    int Setup(const char* text, const char* key);
    double Calculate(double amount, NX_DEAL deal, NX_BS bs, const char* id) const;
    bool IsEmpty() const { return m_rules.empty(); }

private:
    struct Rule {
        int deal = -1;      // -1 any
        int bs = 0;         // 0 any
        std::string id;     // empty any; a trailing * matches a prefix
        double rate = 0, min = 0, max = 0;
        // The rate as written: rateUnits / 10^rateDigits.
        long long rateUnits = 0;
        int rateDigits = 0;
    };
    std::vector<Rule> m_rules;
};
