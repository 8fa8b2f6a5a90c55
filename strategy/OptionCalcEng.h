// The series of the option pricing engine that the exported records hand out:
// one curve of Greek values or of profit and loss over the underlying's price.
// The engine that computes them comes with the option strategies.
#pragma once

#include <vector>

namespace OptionCalcEng {

struct GreekSeries {
    GreekSeries() = default;
    ~GreekSeries();
    std::vector<double> x;  // the underlying's prices
    std::vector<double> y;  // the value at each price
};

struct PLSeries {
    PLSeries() = default;
    ~PLSeries();
    std::vector<double> x;
    std::vector<double> y;
};

}  // namespace OptionCalcEng
